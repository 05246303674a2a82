/*
 * Reads the font files, has a separate process parse them, and turns the atlases that come back
 * into raylib fonts. start_faces queues the text face, the hero face and, if the text face is the
 * platform's, the bundled one; finish_faces has to collect them in that order. The jobs only view
 * the bytes and glyph list held in FaceLoads, so it must outlive the reading. The window must be
 * open before finish_faces, which creates textures.
 */
#include "ui/faces.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "ui/fonts.hpp"
#include "ui/raylib_side.hpp"

namespace {

constexpr int TEXT_PIXELS = 50;
constexpr int HERO_PIXELS = 96;
constexpr size_t HERO_GLYPHS = 95; // 32 to 126

std::vector<unsigned char> face_file(const std::string &path) {
    // An unreadable file becomes empty bytes, which next_face turns down while the job keeps its
    // place in the queue.
    return read_face_file(path).value_or(std::vector<unsigned char>{});
}

// The font as raylib's own loader would have built it from the same atlas and glyph records.
FontHandle upload(const FaceAtlas &face, int pixels) {
    if (face.verdict == FaceVerdict::Unsafe)
        return {};
    Image picture{};
    // The image only borrows the atlas's pixels, so it must not be unloaded here.
    picture.data = const_cast<unsigned char *>(face.pixels.data());
    picture.width = face.width;
    picture.height = face.height;
    picture.mipmaps = 1;
    picture.format = PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA;
    Font font{};
    font.texture = LoadTextureFromImage(picture);
    if (font.texture.id == 0)
        return {};
    SetTextureFilter(font.texture, TEXTURE_FILTER_BILINEAR);
    int count = static_cast<int>(face.glyphs.size());
    font.baseSize = pixels;
    font.glyphCount = count;
    font.glyphPadding = FACE_GLYPH_PADDING;
    // Both arrays come from raylib's allocator because UnloadFont frees them with it.
    font.recs = static_cast<Rectangle *>(MemAlloc(static_cast<unsigned>(count * sizeof(Rectangle))));
    font.glyphs = static_cast<GlyphInfo *>(MemAlloc(static_cast<unsigned>(count * sizeof(GlyphInfo))));
    for (int i = 0; i < count; i++) {
        const FaceGlyph &g = face.glyphs[static_cast<size_t>(i)];
        font.recs[i] = rect(static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.width),
                            static_cast<float>(g.height));
        font.glyphs[i].value = g.value;
        font.glyphs[i].offsetX = g.offset_x;
        font.glyphs[i].offsetY = g.offset_y;
        font.glyphs[i].advanceX = g.advance_x;
        // Each glyph gets its own copy of its pixels, so the font needs nothing from the atlas
        // afterwards. decode_reply has already clamped the box to the atlas.
        font.glyphs[i].image = ImageFromImage(picture, font.recs[i]);
    }
    return handle_of(font);
}

} // namespace

FaceLoads start_faces(std::span<const int32_t> glyphs) {
    FaceLoads loads;
    loads.glyphs.assign(glyphs.begin(), glyphs.end());
    std::span<const int> all(loads.glyphs);
    std::string text_face = text_face_path(std::getenv("QUENDLE_FONT_DIR"));
    loads.platform = text_face != DEFAULT_TEXT_FACE;
    loads.text = face_file(text_face);
    loads.hero = face_file(HERO_FACE);
    // A list shorter than 95 is taken whole, since first() must not ask for more than there is.
    std::vector<FaceJob> jobs{{loads.text, all, TEXT_PIXELS},
                              {loads.hero, all.first(std::min(HERO_GLYPHS, all.size())), HERO_PIXELS}};
    // The bundled face is read as well, at no cost to the start, in case the platform's gives way.
    if (loads.platform) {
        loads.bundled = face_file(DEFAULT_TEXT_FACE);
        jobs.push_back({loads.bundled, all, TEXT_PIXELS});
    }
    loads.reading = start_reading(std::move(jobs));
    // A move keeps the vectors' buffers, so the jobs' views stay valid; a copy's jobs would still
    // point into the original.
    return loads;
}

void finish_faces(FaceLoads &loads, Ui &ui) {
    FaceAtlas text = next_face(loads.reading);
    FaceAtlas hero = next_face(loads.reading);
    // The platform's face gives way to the bundled one unless that cannot be read at all.
    if (loads.platform && text.verdict != FaceVerdict::Usable) {
        FaceAtlas bundled = next_face(loads.reading);
        // A platform face that merely lacks glyphs stays if the bundled one is Unsafe.
        if (bundled.verdict != FaceVerdict::Unsafe || text.verdict == FaceVerdict::Unsafe)
            text = std::move(bundled);
    }
    // This kills a reader still busy with an unneeded bundled face; the collected atlases own
    // their data.
    end_reading(loads.reading);
    ui.regular = upload(text, TEXT_PIXELS);
    ui.hero = upload(hero, HERO_PIXELS);
}
