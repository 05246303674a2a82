#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ui/fonts.hpp"
#include "ui/glyphs.hpp"

namespace fs = std::filesystem;

// A scratch folder with a font folder that holds the platform face, one whose face is a folder, and a link.
struct FontDirs : testing::Test {
    fs::path root = fs::temp_directory_path() / ("corv-ui-fonts-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "good");
        fs::create_directories(root / "empty");
        fs::create_directories(root / "odd" / TEXT_FACE_FILE);
        fs::create_directories(root / "linked");
        std::ofstream(root / "good" / TEXT_FACE_FILE) << "face";
        fs::create_symlink(root / "good" / TEXT_FACE_FILE, root / "linked" / TEXT_FACE_FILE);
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(FontDirs, PlatformFaceWinsOnlyWhenItIsARegularFile) {
    EXPECT_EQ(text_face_path(nullptr), DEFAULT_TEXT_FACE);
    EXPECT_EQ(text_face_path((root / "good").c_str()), (root / "good" / TEXT_FACE_FILE).string());
    EXPECT_EQ(text_face_path((root / "linked").c_str()), (root / "linked" / TEXT_FACE_FILE).string());
    EXPECT_EQ(text_face_path((root / "empty").c_str()), DEFAULT_TEXT_FACE);
    EXPECT_EQ(text_face_path((root / "odd").c_str()), DEFAULT_TEXT_FACE);
    EXPECT_EQ(text_face_path((root / "missing").c_str()), DEFAULT_TEXT_FACE);
}

TEST_F(FontDirs, EmptyFolderMeansTheWorkingDirectory) {
    fs::path before = fs::current_path();
    fs::current_path(root / "empty");
    EXPECT_EQ(text_face_path(""), DEFAULT_TEXT_FACE);
    fs::current_path(root / "good");
    EXPECT_EQ(text_face_path(""), TEXT_FACE_FILE);
    fs::current_path(before);
}

// Only a regular, non-empty file is read as a face; a FIFO under the face's name must not hold up the start.
TEST_F(FontDirs, FaceFileIsReadOnlyWhenItIsARegularFile) {
    fs::create_directories(root / "fifo");
    ASSERT_EQ(mkfifo((root / "fifo" / TEXT_FACE_FILE).c_str(), 0600), 0);
    std::ofstream(root / "empty" / TEXT_FACE_FILE);
    EXPECT_EQ(read_face_file((root / "good" / TEXT_FACE_FILE).string()),
              (std::vector<unsigned char>{'f', 'a', 'c', 'e'}));
    EXPECT_EQ(read_face_file((root / "linked" / TEXT_FACE_FILE).string())->size(), 4u);
    for (const char *dir : {"fifo", "empty", "odd", "missing"})
        EXPECT_FALSE(read_face_file((root / dir / TEXT_FACE_FILE).string())) << dir;
}

TEST(Glyphs, ListIsAsciiThenSortedUniqueWideCharacters) {
    std::vector<int32_t> list = glyph_list("暂停 ab 暂 « 派");
    ASSERT_EQ(list.size(), 95u + 4u);
    EXPECT_EQ(list.front(), 32);
    EXPECT_EQ(list[94], 126);
    EXPECT_EQ(std::vector<int32_t>(list.begin() + 95, list.end()),
              (std::vector<int32_t>{0xab, 0x505c, 0x6682, 0x6d3e}));
}

TEST(Glyphs, WalkSurvivesBrokenText) {
    EXPECT_EQ(count_characters("按住 A"), 4);
    EXPECT_EQ(count_characters(""), 0);
    // A cut-off sequence and a stray continuation byte each count as one character and the walk goes on.
    EXPECT_EQ(code_points("\xe6\x8c").size(), 2u);
    EXPECT_EQ(code_points("a\x80z"), (std::vector<int32_t>{'a', 0x80, 'z'}));
    EXPECT_TRUE(is_ascii("VUV    /    CORVANE"));
    EXPECT_FALSE(is_ascii("VUV \xc2\xab"));
}
