#include "asset/asset_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// A folder with one asset of each shape a damaged card can hold under an asset's name.
struct AssetFolder : testing::Test {
    fs::path root = fs::temp_directory_path() / ("corv-assets-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "folder.wav");
        std::ofstream(root / "tap.wav") << "RIFF";
        std::ofstream(root / "empty.wav");
        fs::create_symlink(root / "tap.wav", root / "linked.wav");
        fs::create_symlink("/dev/zero", root / "zero.mp3");
        fs::create_symlink(root / "nowhere.wav", root / "dangling.wav");
        ASSERT_EQ(mkfifo((root / "fifo.png").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string at(const char *name) const { return (root / name).string(); }
};

TEST_F(AssetFolder, OnlyARegularFileIsRead) {
    EXPECT_EQ(read_asset(at("tap.wav").c_str()), (std::vector<unsigned char>{'R', 'I', 'F', 'F'}));
    EXPECT_EQ(read_asset(at("linked.wav").c_str())->size(), 4u);
    // A FIFO without a writer, a device that never ends, a folder, an empty file, a dangling link and no
    // file at all are all missing files, and none of them holds up the caller.
    for (const char *name : {"fifo.png", "zero.mp3", "folder.wav", "empty.wav", "dangling.wav", "missing.wav"})
        EXPECT_FALSE(read_asset(at(name).c_str())) << name;
    EXPECT_FALSE(read_asset(nullptr));
}

TEST_F(AssetFolder, FileLargerThanItsKindIsRefused) {
    std::ofstream(root / "big.wav") << std::string(1000, 'x');
    EXPECT_TRUE(read_asset(at("big.wav").c_str(), 1000));
    EXPECT_FALSE(read_asset(at("big.wav").c_str(), 999));
    // A sparse file past the effects' limit costs no disk and is never read.
    fs::resize_file(root / "big.wav", asset_limit(AssetKind::Effect) + 1);
    EXPECT_FALSE(read_asset(at("big.wav").c_str()));
    fs::resize_file(root / "big.wav", asset_limit(AssetKind::Effect));
    EXPECT_TRUE(read_asset(at("big.wav").c_str()));
}

TEST(AssetKinds, ExtensionNamesTheKind) {
    struct Case {
        const char *path;
        AssetKind kind;
    };
    for (auto [path, kind] :
         {Case{"assets/sound/home.mp3", AssetKind::Music}, Case{"assets/sound/TAP.WAV", AssetKind::Effect},
          Case{"assets/title.png", AssetKind::Picture}, Case{"QuendleSans-Bold.ttf", AssetKind::Face},
          Case{"assets/notes.txt", AssetKind::Other}, Case{"mp3", AssetKind::Other}, Case{"", AssetKind::Other}})
        EXPECT_EQ(asset_kind(path), kind) << path;
}
