// Screenshots of every route's scenery from the courier's view and from the display camera, the scene image
// alone stretched over the window. Usage: corv-scene-shots <output directory>; needs a display.
#include <cstdio>
#include <string>

#include "raylib.h"
#include "rlgl.h"

#include "draw/painter.hpp"
#include "game/game.hpp"

namespace {

void shoot(Painter &painter, const Game &game, const std::string &path) {
    const float w = float(GetScreenWidth()), h = float(GetScreenHeight());
    painter.render(game, w, h);
    BeginDrawing();
    ClearBackground(Color{6, 35, 58, 255});
    painter.compose(w, h);
    rlDrawRenderBatchActive();
    Image shot = LoadImageFromScreen();
    ExportImage(shot, path.c_str());
    UnloadImage(shot);
    EndDrawing();
    std::printf("%s: %llu triangles in %llu draws\n", path.c_str(), (unsigned long long)painter.triangles,
                (unsigned long long)painter.draws);
}

} // namespace

int main(int argc, char **argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(1280, 720, "scene shots");
    Painter painter = Painter::create();
    Game game = Game::create(Prefs{});
    for (uint32_t route = 0; route < 3; ++route) {
        game.start_route(route);
        game.update(Controls{}, 1.0f / 60.0f);
        shoot(painter, game, dir + "/route" + std::to_string(route) + "-play.png");
        Game look = game;
        look.yaw = 2.4f;
        look.pitch = 0.1f;
        look.bots.clear();
        shoot(painter, look, dir + "/route" + std::to_string(route) + "-behind.png");
        Game display = game;
        display.screen = Screen::Guide;
        display.clock = 0.6f;
        shoot(painter, display, dir + "/route" + std::to_string(route) + "-display.png");
    }
    painter.release();
    CloseWindow();
    return 0;
}
