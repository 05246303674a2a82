// The interface's faces at start-up, with whatever the platform and the install hand it: damaged faces
// and Latin-only platform faces give way, and text without any face is still measured.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <raylib.h>
#undef GOLD

#include "ui/fonts.hpp"
#include "ui/glyphs.hpp"
#include "ui/raylib_side.hpp"
#include "ui/toolkit.hpp"
#include "ui_source_text.hpp"

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

static Bytes source_file(const char *relative) {
    std::optional<Bytes> bytes = read_face_file(std::string(CORV_SOURCE_DIR) + "/" + relative);
    return bytes ? *bytes : Bytes{};
}

static Bytes cut(const Bytes &face, size_t length) { return Bytes(face.begin(), face.begin() + long(length)); }

static Bytes scrambled(const Bytes &face, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out = face;
    for (size_t i = 12 + 16 * 16; i < out.size(); i++)
        out[i] = static_cast<unsigned char>(random());
    return out;
}

static void put(const fs::path &path, const Bytes &bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), long(bytes.size()));
}

// Each case builds a working directory with its own assets/fonts and a platform font folder, then
// starts the interface there the way the game does.
struct StartupFaces : testing::Test {
    static inline Bytes text, hero;
    static inline size_t glyph_count = 0;
    fs::path before = fs::current_path();
    fs::path root = fs::temp_directory_path() / ("corv-ui-faces-" + std::to_string(::getpid()));
    fs::path platform = root / "platform";

    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_ERROR);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(640, 480, "faces test");
        text = source_file(DEFAULT_TEXT_FACE);
        hero = source_file(HERO_FACE);
        glyph_count = glyph_list(UI_SOURCE_TEXT).size();
    }
    static void TearDownTestSuite() { CloseWindow(); }
    void SetUp() override {
        ASSERT_FALSE(text.empty());
        ASSERT_FALSE(hero.empty());
        fs::remove_all(root);
        fs::create_directories(platform);
        setenv("QUENDLE_FONT_DIR", platform.c_str(), 1);
    }
    void TearDown() override {
        fs::current_path(before);
        unsetenv("QUENDLE_FONT_DIR");
        fs::remove_all(root);
    }
    // The interface as it starts in `root` with the bundled faces given (empty: not there).
    Ui start(const Bytes &text_face, const Bytes &hero_face) {
        if (!text_face.empty())
            put(root / DEFAULT_TEXT_FACE, text_face);
        if (!hero_face.empty())
            put(root / HERO_FACE, hero_face);
        fs::current_path(root);
        Ui ui = Ui::create();
        fs::current_path(before);
        return ui;
    }
    static bool whole_text_face(const Ui &ui) {
        return ui.regular.texture.id != 0 && static_cast<size_t>(ui.regular.glyph_count) == glyph_count;
    }
};

TEST_F(StartupFaces, DamagedPlatformFaceGivesWayToTheBundledOne) {
    std::vector<Bytes> damaged{cut(text, 500),     cut(text, 10000),  cut(text, 40000), cut(text, text.size() / 2),
                               scrambled(text, 1), scrambled(text, 2)};
    for (size_t i = 0; i < damaged.size(); i++) {
        put(platform / TEXT_FACE_FILE, damaged[i]);
        Ui ui = start(text, hero);
        EXPECT_TRUE(whole_text_face(ui)) << "damaged face " << i;
        EXPECT_NE(ui.hero.texture.id, 0u);
        ui.release();
    }
}

static Bytes lato() { return read_face_file("/usr/share/fonts/truetype/lato/Lato-Bold.ttf").value_or(Bytes{}); }

TEST_F(StartupFaces, LatinOnlyPlatformFaceGivesWayToTheBundledOne) {
    ASSERT_FALSE(lato().empty()) << "fonts-lato is part of the setup";
    put(platform / TEXT_FACE_FILE, lato());
    Ui ui = start(text, hero);
    EXPECT_TRUE(whole_text_face(ui));
    ui.release();
}

// Over a bundled face that cannot be read, the platform's is taken: whole, or Latin-only for want of better.
TEST_F(StartupFaces, PlatformFaceIsTakenOverADamagedBundledOne) {
    ASSERT_FALSE(lato().empty()) << "fonts-lato is part of the setup";
    put(platform / TEXT_FACE_FILE, text);
    Ui whole = start(cut(text, 40000), hero);
    EXPECT_TRUE(whole_text_face(whole));
    whole.release();

    put(platform / TEXT_FACE_FILE, lato());
    Ui latin = start(cut(text, 40000), hero);
    EXPECT_NE(latin.regular.texture.id, 0u);
    EXPECT_GE(latin.regular.glyph_count, 95);
    latin.release();
}

// A face that cannot be read safely stays unloaded, and its texts are measured in the built-in face.
TEST_F(StartupFaces, DamagedBundledFacesStayUnloaded) {
    unsetenv("QUENDLE_FONT_DIR");
    struct Case {
        Bytes text, hero;
    };
    const Case cut_short[] = {{cut(text, 500), cut(hero, 500)},
                              {cut(text, 40000), cut(hero, 40000)},
                              {cut(text, text.size() / 2), cut(hero, 20000)}};
    for (const Case &c : cut_short) {
        Ui ui = start(c.text, c.hero);
        EXPECT_EQ(ui.regular.texture.id, 0u);
        EXPECT_EQ(ui.hero.texture.id, 0u);
        EXPECT_GT(text_length(ui, "D-PAD", 20.0f, true), 0.0f);
        ui.release();
    }
    // Scrambled faces may or may not yield some glyphs, depending on where the stray reads land; the start
    // survives them either way.
    Ui ui = start(scrambled(text, 4), scrambled(hero, 3));
    EXPECT_GT(text_length(ui, "D-PAD", 20.0f, true), 0.0f);
    ui.release();
}

TEST_F(StartupFaces, WithoutFacesTextIsMeasuredInTheBuiltInFace) {
    Ui ui = start({}, {});
    ASSERT_EQ(ui.regular.texture.id, 0u);
    ASSERT_EQ(ui.hero.texture.id, 0u);
    Font builtin = GetFontDefault();
    for (bool hero_face : {true, false}) {
        EXPECT_FLOAT_EQ(text_length(ui, "D-PAD", 20.0f, hero_face), MeasureTextEx(builtin, "D-PAD", 20.0f, 0.0f).x);
        EXPECT_GT(text_length(ui, "D-PAD", 20.0f, hero_face), 0.0f);
    }
    EXPECT_GT(text_length(ui, "暂停派送", 20.0f, false), 0.0f);
    ui.release();
}

// Read apart and uploaded, the bundled faces are the fonts raylib's own loader makes of the same files.
TEST_F(StartupFaces, LoadedFacesMatchRaylibsOwn) {
    unsetenv("QUENDLE_FONT_DIR");
    Ui ui = start(text, hero);
    std::vector<int32_t> glyphs = glyph_list(UI_SOURCE_TEXT);
    struct Case {
        FontHandle got;
        const char *file;
        int pixels, count;
    };
    for (auto [handle, file, pixels, count] :
         {Case{ui.regular, DEFAULT_TEXT_FACE, 50, int(glyphs.size())}, Case{ui.hero, HERO_FACE, 96, 95}}) {
        Font got = font_of(handle);
        Font want = LoadFontEx((std::string(CORV_SOURCE_DIR) + "/" + file).c_str(), pixels, glyphs.data(), count);
        ASSERT_EQ(got.glyphCount, want.glyphCount) << file;
        EXPECT_EQ(got.baseSize, want.baseSize);
        EXPECT_EQ(got.glyphPadding, want.glyphPadding);
        EXPECT_EQ(got.texture.width, want.texture.width);
        EXPECT_EQ(got.texture.height, want.texture.height);
        EXPECT_EQ(got.texture.format, want.texture.format);
        for (int i = 0; i < got.glyphCount; i++) {
            const GlyphInfo &g = got.glyphs[i], &w = want.glyphs[i];
            EXPECT_EQ((std::vector<int>{g.value, g.offsetX, g.offsetY, g.advanceX, g.image.width, g.image.height}),
                      (std::vector<int>{w.value, w.offsetX, w.offsetY, w.advanceX, w.image.width, w.image.height}))
                << file << " glyph " << i;
            EXPECT_EQ(std::memcmp(&got.recs[i], &want.recs[i], sizeof(Rectangle)), 0) << file << " glyph " << i;
        }
        UnloadFont(want);
    }
    ui.release();
}
