// Screenshots of every route's scenery from the courier's view and from the display camera, the scene image
// alone stretched over the window. Usage: corv-scene-shots <output directory>, or corv-scene-shots --time <frames>
// to time the scene and its stretch alone (no interface) in the benchmark's three fights; needs a display.
// The interface is created as in the game, though it draws nothing, so the scene's 2D parts (sky, sun,
// stretch) go through the game's own 2D shader; the OpenGL ES comparison relies on that.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "raylib.h"
#include "rlgl.h"

#include "draw/painter.hpp"
#include "game/game.hpp"
#include "main/window_trace.hpp"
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
    std::printf("%s: %llu triangles in %llu draws\n", path.c_str(), (unsigned long long)painter.triangles,
                (unsigned long long)painter.draws);
}

void time_scene(Painter &painter, Game &game, size_t count) {
    const std::array<std::pair<uint32_t, uint32_t>, 3> fights{{{0, 1}, {1, 1}, {2, 2}}};
    for (auto [route, wave] : fights) {
        game.start_route(route);
        game.bots.clear();
        game.wave = wave;
        game.spawn_wave();
        std::vector<double> times;
        times.reserve(count);
        for (size_t j = 0; j < count + 60; ++j) {
            const auto start = std::chrono::steady_clock::now();
            game.update(Controls{}, 1.0f / 60.0f);
            game.hp = 100;
            game.yaw = std::sin(0.027f * float(j)) * 0.55f;
            game.cues.clear();
            const float w = float(GetScreenWidth()), h = float(GetScreenHeight());
            painter.render(game, w, h);
            BeginDrawing();
            ClearBackground(Color{6, 35, 58, 255});
            painter.compose(w, h);
            EndDrawing();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            if (j >= 60)
                times.push_back(took.count());
        }
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times)
            sum += t;
        std::printf("Scene %u %dx%d n=%zu mean=%.2f ms p95=%.2f ms\n", route + 1, GetScreenWidth(), GetScreenHeight(),
                    count, sum / double(count), times[count * 95 / 100]);
    }
}

} // namespace

int main(int argc, char **argv) {
    const bool timing = argc > 2 && std::string(argv[1]) == "--time";
    const std::string dir = argc > 1 ? argv[1] : ".";
    // raylib's warnings (a font or picture missing outside the checkout) stay off the shot list on stdout
    send_trace_to_stderr();
    InitWindow(timing ? 0 : 1280, timing ? 0 : 720, "scene shots");
    Painter painter = Painter::create();
    Ui ui = Ui::create();
    Game game = Game::create(Prefs{});
    if (timing) {
        time_scene(painter, game, size_t(std::max(std::atol(argv[2]), 1L)));
        ui.release();
        painter.release();
        CloseWindow();
        return 0;
    }
    for (uint32_t route = 0; route < 3; ++route) {
        game.start_route(route);
        // Let the wave close in and open fire, with the courier kept alive.
        for (int step = 0; step < 200; ++step) {
            game.update(Controls{}, 1.0f / 60.0f);
            game.hp = 100;
            game.cues.clear();
        }
        game.letters.push_back(Letter{{game.player.x + 0.6f, game.player.y - 3.0f}});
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
    ui.release();
    painter.release();
    CloseWindow();
    return 0;
}
