/*
 * Loads the interface's faces, pictures and shader, draws one screen per frame and unloads them
 * again. Each frame, paint stores the canvas fit, language and prompts in the Ui before it passes
 * itself to the function for the game's current screen, which works from those fields. Both create
 * and release need the window's graphics context.
 */
#include "ui/ui.hpp"

#include <vector>

#include "asset/asset_loads.hpp"
#include "game/game.hpp"
#include "ui/faces.hpp"
#include "ui/fonts.hpp"
#include "ui/glyphs.hpp"
#include "ui/layout.hpp"
#include "ui/raylib_side.hpp"
#include "ui/toolkit.hpp"
#include "ui_source_text.hpp"

// A picture that is missing, damaged or not a plain file leaves the texture empty, and the screens skip it.
static TextureHandle load_picture(const char *path) {
    Image picture = read_picture(path);
    if (picture.data == nullptr)
        return {};
    Texture2D texture = LoadTextureFromImage(picture);
    // The upload has copied the pixels, so the image is freed whether or not a texture came of it.
    UnloadImage(picture);
    if (texture.id != 0)
        SetTextureFilter(texture, TEXTURE_FILTER_BILINEAR);
    return handle_of(texture);
}

Ui Ui::create() {
    // Routing comes first, so that raylib's file loads from here on go through the asset reader.
    route_asset_reads();
    std::vector<int32_t> glyphs = glyph_list(UI_SOURCE_TEXT);
    // The faces are read apart while the pictures load.
    FaceLoads faces = start_faces(glyphs);
    Ui ui;
    ui.shader = use_precise_2d_shader();
    ui.cover = load_picture(COVER_PICTURE);
    ui.vuv = load_picture(VUV_PICTURE);
    finish_faces(faces, ui);
    return ui;
}

void Ui::paint(const Game &game, const Painter &scene, float pixel_width, float pixel_height, const Prompts &given) {
    Canvas canvas = fit_canvas(pixel_width, pixel_height);
    scale = canvas.scale;
    width = canvas.width;
    height = canvas.height;
    chinese = game.prefs.chinese;
    prompts = given;
    // The scene goes down before the screen function draws, so the interface lands on top.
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

// The final reset drops the handles whose GPU objects are gone.
void Ui::release() {
    UnloadFont(font_of(regular));
    UnloadFont(font_of(hero));
    UnloadTexture(texture_of(cover));
    UnloadTexture(texture_of(vuv));
    release_precise_2d_shader(shader);
    *this = Ui{};
}
