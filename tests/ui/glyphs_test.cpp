#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "cmap.hpp"
#include "ui/fonts.hpp"
#include "ui/glyphs.hpp"
#include "ui_source_text.hpp"

namespace fs = std::filesystem;

static std::string read_file(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every character that any interface source can put on screen is in the glyph list the text face is
// loaded with. Wide characters written outside texts.hpp would miss the list and show as tofu.
TEST(GlyphGuard, EveryInterfaceCharacterIsInTheGlyphList) {
    std::vector<int32_t> list = glyph_list(UI_SOURCE_TEXT);
    int files = 0;
    for (const auto &entry : fs::directory_iterator(fs::path(CORV_SOURCE_DIR) / "src" / "ui")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp")
            continue;
        ++files;
        for (int32_t cp : code_points(read_file(entry.path()))) {
            if (cp < 32 && cp != '\n' && cp != '\t' && cp != '\r')
                ADD_FAILURE() << entry.path() << " holds control character " << cp;
            if (cp >= 32 && !std::binary_search(list.begin(), list.end(), cp))
                ADD_FAILURE() << entry.path() << ": U+" << std::hex << cp << " is not in the glyph list";
        }
    }
    EXPECT_GT(files, 5);
}

// The face that the font step installs has a real glyph for every entry of the list.
TEST(GlyphGuard, InstalledTextFaceCoversTheGlyphList) {
    fs::path face = fs::path(CORV_SOURCE_DIR) / DEFAULT_TEXT_FACE;
    ASSERT_TRUE(fs::is_regular_file(face)) << face << " is missing: run scripts/fonts";
    std::set<int32_t> mapped = mapped_code_points(face.string());
    ASSERT_FALSE(mapped.empty()) << face << " has no readable Unicode cmap";
    for (int32_t cp : glyph_list(UI_SOURCE_TEXT))
        EXPECT_TRUE(mapped.count(cp)) << "U+" << std::hex << cp << " has no glyph in " << face;
}

TEST(GlyphGuard, HeroFaceCoversAscii) {
    fs::path face = fs::path(CORV_SOURCE_DIR) / HERO_FACE;
    ASSERT_TRUE(fs::is_regular_file(face)) << face << " is missing: run scripts/fonts";
    std::set<int32_t> mapped = mapped_code_points(face.string());
    for (int32_t cp = 33; cp <= 126; ++cp)
        EXPECT_TRUE(mapped.count(cp)) << "'" << static_cast<char>(cp) << "' has no glyph in " << face;
}

// The cmap reader itself must be able to say no: a font cut without a character does not map it.
TEST(GlyphGuard, ReaderSeesWhatAFaceLacks) {
    std::set<int32_t> mapped = mapped_code_points((fs::path(CORV_SOURCE_DIR) / DEFAULT_TEXT_FACE).string());
    EXPECT_TRUE(mapped.count(0x6682));  // 暂, used by the pause title
    EXPECT_FALSE(mapped.count(0x9f8d)); // a character no interface text uses
    EXPECT_TRUE(mapped_code_points("/nonexistent/face.ttf").empty());
}
