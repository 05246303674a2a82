// The font guard reads faces in a child process: damaged faces come back Unsafe instead of crashing the
// test, a whole face comes back exactly as raylib builds it, and the reply is checked before it is used.
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <raylib.h>
#include <signal.h>

#include "ui/font_guard.hpp"
#include "ui/fonts.hpp"
#include "ui/glyphs.hpp"
#include "ui_source_text.hpp"

static std::vector<unsigned char> face_file(const std::string &path) {
    std::optional<std::vector<unsigned char>> bytes = read_face_file(path);
    return bytes ? *bytes : std::vector<unsigned char>{};
}

struct GuardedFaces : testing::Test {
    static inline std::vector<unsigned char> text, hero;
    static inline std::vector<int> glyphs, ascii;
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        text = face_file(std::string(CORV_SOURCE_DIR) + "/" + DEFAULT_TEXT_FACE);
        hero = face_file(std::string(CORV_SOURCE_DIR) + "/" + HERO_FACE);
        std::vector<int32_t> list = glyph_list(UI_SOURCE_TEXT);
        glyphs.assign(list.begin(), list.end());
        ascii.assign(list.begin(), list.begin() + 95);
    }
    void SetUp() override {
        ASSERT_FALSE(text.empty());
        ASSERT_FALSE(hero.empty());
    }
};

// The child's atlas and glyph records are those raylib makes in-process from the same whole face.
TEST_F(GuardedFaces, WholeFaceComesBackAsRaylibBuildsIt) {
    struct Case {
        const std::vector<unsigned char> *face;
        const std::vector<int> *codepoints;
        int pixels;
    };
    for (auto [face, codepoints, pixels] : {Case{&text, &glyphs, 50}, Case{&hero, &ascii, 96}}) {
        FaceReading reading = start_reading({FaceJob{*face, *codepoints, pixels}});
        FaceAtlas atlas = next_face(reading);
        end_reading(reading);
        ASSERT_EQ(atlas.verdict, FaceVerdict::Usable) << pixels;
        ASSERT_EQ(atlas.glyphs.size(), codepoints->size());

        int count = 0;
        GlyphInfo *want = LoadFontData(face->data(), static_cast<int>(face->size()), pixels, codepoints->data(),
                                       static_cast<int>(codepoints->size()), FONT_DEFAULT, &count);
        Rectangle *boxes = nullptr;
        Image picture = GenImageFontAtlas(want, &boxes, count, pixels, 4, 0);
        ASSERT_EQ(count, static_cast<int>(atlas.glyphs.size()));
        EXPECT_EQ(atlas.width, picture.width);
        EXPECT_EQ(atlas.height, picture.height);
        ASSERT_EQ(atlas.pixels.size(), static_cast<size_t>(picture.width * picture.height * 2));
        EXPECT_EQ(std::memcmp(atlas.pixels.data(), picture.data, atlas.pixels.size()), 0);
        for (int i = 0; i < count; i++) {
            const FaceGlyph &got = atlas.glyphs[static_cast<size_t>(i)];
            EXPECT_EQ(got.value, want[i].value);
            EXPECT_EQ(got.advance_x, want[i].advanceX) << got.value;
            EXPECT_EQ(got.offset_x, want[i].offsetX) << got.value;
            EXPECT_EQ(got.offset_y, want[i].offsetY) << got.value;
            EXPECT_EQ(got.x, static_cast<int>(boxes[i].x)) << got.value;
            EXPECT_EQ(got.y, static_cast<int>(boxes[i].y)) << got.value;
            EXPECT_EQ(got.width, static_cast<int>(boxes[i].width)) << got.value;
            EXPECT_EQ(got.height, static_cast<int>(boxes[i].height)) << got.value;
        }
        UnloadImage(picture);
        MemFree(boxes);
        UnloadFontData(want, count);
    }
}

// Cut-short faces crash or misread raylib's parser in-process; here each one only comes back Unsafe.
TEST_F(GuardedFaces, DamagedFacesAreUnsafe) {
    struct Case {
        const std::vector<unsigned char> *face;
        const std::vector<int> *codepoints;
        int pixels;
        const char *name;
    };
    for (auto [face, codepoints, pixels, name] : {Case{&text, &glyphs, 50, "text"}, Case{&hero, &ascii, 96, "hero"}}) {
        for (size_t length : {size_t{12}, size_t{500}, size_t{2000}, size_t{10000}, size_t{20000}, size_t{40000}}) {
            std::vector<unsigned char> cut(face->begin(), face->begin() + static_cast<long>(length));
            EXPECT_EQ(check_face(cut, *codepoints, pixels), FaceVerdict::Unsafe) << name << " cut to " << length;
        }
        // Random bytes after the header and table directory send every table offset astray. Where the
        // stray reads land differs from one process to the next, so the verdict may be either refusal.
        for (unsigned seed = 1; seed <= 4; seed++) {
            std::mt19937 random(seed);
            std::vector<unsigned char> scrambled = *face;
            for (size_t i = 12 + 16 * 16; i < scrambled.size(); i++)
                scrambled[i] = static_cast<unsigned char>(random());
            EXPECT_NE(check_face(scrambled, *codepoints, pixels), FaceVerdict::Usable) << name << " seed " << seed;
        }
    }
    std::vector<unsigned char> half(text.begin(), text.begin() + static_cast<long>(text.size() / 2));
    EXPECT_EQ(check_face(half, glyphs), FaceVerdict::Unsafe);
}

TEST_F(GuardedFaces, LatinOnlyFaceLacksTheChineseGlyphs) {
    std::vector<unsigned char> lato = face_file("/usr/share/fonts/truetype/lato/Lato-Bold.ttf");
    ASSERT_FALSE(lato.empty()) << "fonts-lato is part of the setup";
    EXPECT_EQ(check_face(lato, glyphs), FaceVerdict::LacksGlyphs);
    EXPECT_EQ(check_face(lato, ascii), FaceVerdict::Usable);
}

TEST_F(GuardedFaces, NothingToReadIsUnsafe) {
    std::vector<int> none;
    EXPECT_EQ(check_face({}, glyphs), FaceVerdict::Unsafe);
    // raylib reads 95 code points from an empty list it is handed.
    EXPECT_EQ(check_face(text, none), FaceVerdict::Unsafe);
    EXPECT_EQ(check_face(text, glyphs, 0), FaceVerdict::Unsafe);
}

// A face that kills the reader costs only itself: the faces after it are read by a new reader.
TEST_F(GuardedFaces, DamagedFaceLeavesTheOthersWhole) {
    // Cut inside its table directory: the reader runs into the fence after the bytes and dies.
    std::vector<unsigned char> cut(text.begin(), text.begin() + 100);
    FaceReading reading = start_reading({{cut, glyphs, 50}, {hero, ascii, 96}, {cut, glyphs, 50}, {text, glyphs, 50}});
    int first = reading.reader;
    for (FaceVerdict want : {FaceVerdict::Unsafe, FaceVerdict::Usable, FaceVerdict::Unsafe, FaceVerdict::Usable})
        EXPECT_EQ(next_face(reading).verdict, want);
    EXPECT_NE(reading.reader, first);
    end_reading(reading);
    EXPECT_EQ(next_face(reading).verdict, FaceVerdict::Unsafe) << "nothing is left to read";
}

// A reader past its time is killed and reaped, and the caller gets Unsafe soon after the limit.
TEST_F(GuardedFaces, SlowReadingIsCutOffAtItsLimit) {
    auto began = std::chrono::steady_clock::now();
    FaceReading reading = start_reading({{text, glyphs, 400}}, 0.002);
    int pid = reading.reader;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(next_face(reading).verdict, FaceVerdict::Unsafe);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 0.5);
    EXPECT_EQ(reading.reader, -1);
    EXPECT_EQ(kill(pid, 0), -1) << "the reader is gone, not a zombie";
}

// A reply of one glyph 'A' in a 4 by 4 atlas, in the child's layout: a head of four 32-bit words, the
// glyph records, then two bytes a pixel.
static std::vector<unsigned char> reply(int count, int width, int height, std::vector<FaceGlyph> glyphs) {
    std::vector<unsigned char> out(16);
    uint32_t magic = 0x41465643;
    int32_t head[3] = {count, width, height};
    std::memcpy(out.data(), &magic, 4);
    std::memcpy(out.data() + 4, head, 12);
    for (const FaceGlyph &g : glyphs) {
        const unsigned char *at = reinterpret_cast<const unsigned char *>(&g);
        out.insert(out.end(), at, at + sizeof g);
    }
    out.resize(out.size() + static_cast<size_t>(width * height * 2), 0x7f);
    return out;
}

TEST(FaceReply, IsCheckedBeforeUse) {
    std::vector<int> asked{'A', 'B'};
    FaceGlyph a{'A', 0, 1, 3, 0, 0, 2, 2};
    struct Case {
        const char *name;
        std::vector<unsigned char> bytes;
        FaceVerdict want;
    };
    std::vector<unsigned char> longer = reply(1, 4, 4, {a});
    longer.push_back(0);
    std::vector<unsigned char> shorter = reply(1, 4, 4, {a});
    shorter.pop_back();
    std::vector<unsigned char> wrong_magic = reply(1, 4, 4, {a});
    wrong_magic[0] ^= 1;
    const Case cases[] = {
        {"one of two glyphs", reply(1, 4, 4, {a}), FaceVerdict::LacksGlyphs},
        {"both glyphs", reply(2, 4, 4, {a, FaceGlyph{'B', 0, 0, 3, 2, 0, 2, 2}}), FaceVerdict::Usable},
        {"glyph not asked for", reply(1, 4, 4, {FaceGlyph{'C', 0, 0, 3, 0, 0, 2, 2}}), FaceVerdict::Unsafe},
        {"no glyphs", reply(0, 4, 4, {}), FaceVerdict::Unsafe},
        {"more glyphs than asked", reply(3, 4, 4, {a, a, a}), FaceVerdict::Unsafe},
        {"one glyph twice, the other missing", reply(2, 4, 4, {a, a}), FaceVerdict::Unsafe},
        {"atlas past a texture", reply(1, 9000, 1, {a}), FaceVerdict::Unsafe},
        {"empty atlas", reply(1, 0, 4, {a}), FaceVerdict::Unsafe},
        {"a byte too many", longer, FaceVerdict::Unsafe},
        {"a byte short", shorter, FaceVerdict::Unsafe},
        {"wrong magic", wrong_magic, FaceVerdict::Unsafe},
        {"head cut short", std::vector<unsigned char>(longer.begin(), longer.begin() + 10), FaceVerdict::Unsafe},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode_reply(c.bytes, asked).verdict, c.want) << c.name;

    // A box reaching out of the atlas is cut back to its edge; raylib would copy it out unchecked.
    FaceAtlas kept = decode_reply(reply(1, 4, 4, {FaceGlyph{'A', 0, 0, 3, 3, -2, 5, 9}}), asked);
    ASSERT_EQ(kept.glyphs.size(), 1u);
    const FaceGlyph &box = kept.glyphs[0];
    EXPECT_EQ((std::vector<int>{box.x, box.y, box.width, box.height}), (std::vector<int>{3, 0, 1, 4}));
}
