// The 3D scene alone, as the game draws it, for the comparison of the OpenGL ES build with the OpenGL 3.3
// one: every route from the courier's view in a fight, looking back over the deck, and from the display
// camera, stretched over a 1280x720 window. The interface is created as in the game, so the scene's 2D
// parts (sky, sun, stretch) use the same 2D shader as there. Usage: corv-scene-frames <output directory>.
#include <cstdio>
#include <string>

#include "raylib.h"
#include "rlgl.h"

#include "draw/painter.hpp"
#include "game/game.hpp"
#include "ui/ui.hpp"

namespace {

void shoot(Painter &painter, const Game &game, const std::string &path) {
    const float w = float(GetScreenWidth()), h = float(GetScreenHeight());
    painter.render(game, w, h);
    BeginDrawing();
    ClearBackground(Color{6, 35, 58, 255});
    painter.compose(w, h);
    rlDrawRenderBatchActive();
    Image shot = LoadImageFromScreen();
    const bool saved = ExportImage(shot, path.c_str());
    UnloadImage(shot);
    EndDrawing();
    if (!saved)
        std::fprintf(stderr, "could not write %s\n", path.c_str());
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corv-scene-frames <output directory>\n");
        return 2;
    }
    const std::string dir = argv[1];
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(1280, 720, "scene frames");
    Painter painter = Painter::create();
    Ui ui = Ui::create();
    Game game = Game::create(Prefs{});
    for (uint32_t route = 0; route < 3; ++route) {
        game.start_route(route);
        // Let the wave close in and open fire, with the courier kept alive.
        for (int step = 0; step < 200; ++step) {
            game.update(Controls{}, 1.0f / 60.0f);
            game.hp = 100;
            game.cues.clear();
        }
        const std::string name = dir + "/route" + std::to_string(route);
        shoot(painter, game, name + "-play.png");
        Game back = game;
        back.yaw = 2.4f;
        back.pitch = 0.1f;
        back.bots.clear();
        shoot(painter, back, name + "-behind.png");
        Game display = game;
        display.screen = Screen::Guide;
        display.clock = 0.6f;
        shoot(painter, display, name + "-display.png");
    }
    ui.release();
    painter.release();
    CloseWindow();
    return 0;
}
