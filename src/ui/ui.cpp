#include "ui/ui.hpp"

#include <cstdlib>
#include <vector>

#include "game/game.hpp"
#include "ui/fonts.hpp"
#include "ui/glyphs.hpp"
#include "ui/layout.hpp"
#include "ui/raylib_side.hpp"
#include "ui/toolkit.hpp"
#include "ui_source_text.hpp"

static TextureHandle load_picture(const char *path) {
    Texture2D texture = LoadTexture(path);
    if (texture.id != 0)
        SetTextureFilter(texture, TEXTURE_FILTER_BILINEAR);
    return handle_of(texture);
}

static FontHandle load_face(const std::string &path, int pixels, const std::vector<int32_t> &glyphs, size_t count) {
    Font font = LoadFontEx(path.c_str(), pixels, const_cast<int *>(glyphs.data()), static_cast<int>(count));
    SetTextureFilter(font.texture, TEXTURE_FILTER_BILINEAR);
    return handle_of(font);
}

Ui Ui::create() {
    std::vector<int32_t> glyphs = glyph_list(UI_SOURCE_TEXT);
    std::string text_face = text_face_path(std::getenv("QUENDLE_FONT_DIR"));
    Ui ui;
    ui.cover = load_picture(COVER_PICTURE);
    ui.vuv = load_picture(VUV_PICTURE);
    ui.regular = load_face(text_face, 50, glyphs, glyphs.size());
    ui.hero = load_face(HERO_FACE, 96, glyphs, 95);
    return ui;
}

void Ui::paint(const Game &game, const Painter &scene, float pixel_width, float pixel_height) {
    Canvas canvas = fit_canvas(pixel_width, pixel_height);
    scale = canvas.scale;
    width = canvas.width;
    height = canvas.height;
    chinese = game.prefs.chinese;
    if (game.screen != Screen::Home)
        scene.compose(pixel_width, pixel_height);
    switch (game.screen) {
    case Screen::Home:
        home(*this, game);
        break;
    case Screen::Play:
        hud(*this, game, scene);
        break;
    case Screen::Pause:
        pause(*this, game);
        break;
    default:
        story(*this, game);
        break;
    }
}

void Ui::release() {
    UnloadFont(font_of(regular));
    UnloadFont(font_of(hero));
    UnloadTexture(texture_of(cover));
    UnloadTexture(texture_of(vuv));
    *this = Ui{};
}
