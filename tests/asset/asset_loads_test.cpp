// raylib's own loaders through the asset reader: no window and no sound device needed.
#include "asset/asset_file.hpp"
#include "asset/asset_loads.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

static const fs::path ROOT = CORV_SOURCE_DIR;

struct Folder : testing::Test {
    fs::path root = fs::temp_directory_path() / ("corv-asset-loads-" + std::to_string(::getpid()));
    void SetUp() override {
        SetTraceLogLevel(LOG_NONE);
        fs::remove_all(root);
        fs::create_directories(root);
        route_asset_reads();
    }
    void TearDown() override {
        SetLoadFileDataCallback(nullptr);
        fs::remove_all(root);
    }
    std::string at(const char *name) const { return (root / name).string(); }
};

// LoadWave would block on a FIFO and read /dev/zero until memory ran out; routed, both are missing files.
TEST_F(Folder, RaylibLoadersSeeOnlyRegularFiles) {
    fs::copy_file(ROOT / "assets/sound/tap.wav", root / "tap.wav");
    ASSERT_EQ(mkfifo((root / "fifo.wav").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "zero.wav");

    Wave tap = LoadWave(at("tap.wav").c_str());
    EXPECT_TRUE(IsWaveValid(tap));
    UnloadWave(tap);
    for (const char *name : {"fifo.wav", "zero.wav", "missing.wav"}) {
        Wave wave = LoadWave(at(name).c_str());
        EXPECT_FALSE(IsWaveValid(wave)) << name;
        UnloadWave(wave);
    }
    int size = -1;
    EXPECT_EQ(LoadFileData(at("fifo.wav").c_str(), &size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(Folder, PictureIsAFittingPngOrNothing) {
    Image title = read_picture((ROOT / "assets/title.png").c_str());
    EXPECT_GT(title.width, 0);
    EXPECT_NE(title.data, nullptr);
    UnloadImage(title);

    std::optional<std::vector<unsigned char>> whole = read_asset((ROOT / "assets/vuv.png").c_str());
    ASSERT_TRUE(whole);
    // Cut short, with a header past the texture limit, or not a PNG at all: no picture, and no crash.
    std::vector<unsigned char> cut(whole->begin(), whole->begin() + static_cast<long>(whole->size() / 3));
    std::vector<unsigned char> huge = *whole;
    huge[16] = 0x7f; // a width of about two thousand million pixels
    std::vector<unsigned char> noise(4096, 0xa5);
    for (const std::vector<unsigned char> *bytes : {&huge, &noise}) {
        Image picture = decode_picture(*bytes);
        EXPECT_EQ(picture.data, nullptr);
        UnloadImage(picture);
    }
    UnloadImage(decode_picture(cut));

    ASSERT_EQ(mkfifo((root / "title.png").c_str(), 0600), 0);
    Image fifo = read_picture(at("title.png").c_str());
    EXPECT_EQ(fifo.data, nullptr);
}

TEST_F(Folder, EffectIsAFittingWavOrNothing) {
    Wave tap = read_effect((ROOT / "assets/sound/tap.wav").c_str());
    EXPECT_TRUE(IsWaveValid(tap));
    EXPECT_EQ(tap.channels, 1u);
    EXPECT_GT(tap.frameCount, 0u);
    UnloadWave(tap);

    std::optional<std::vector<unsigned char>> whole = read_asset((ROOT / "assets/sound/tap.wav").c_str());
    ASSERT_TRUE(whole);
    // Cut short, or claiming four thousand million bytes of samples: no sound, and nothing set aside for it.
    std::vector<unsigned char> cut(whole->begin(), whole->begin() + static_cast<long>(whole->size() / 3));
    std::vector<unsigned char> huge = *whole;
    huge[43] = 0xff;
    for (const std::vector<unsigned char> *bytes : {&cut, &huge}) {
        Wave wave = decode_effect(*bytes);
        EXPECT_FALSE(IsWaveValid(wave));
        UnloadWave(wave);
    }
    ASSERT_EQ(mkfifo((root / "tap.wav").c_str(), 0600), 0);
    Wave fifo = read_effect(at("tap.wav").c_str());
    EXPECT_FALSE(IsWaveValid(fifo));
}
