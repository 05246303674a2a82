/*
 * Photographs each route in five views, reading every frame back from the window itself.
 * take_route_views sets up a bot-free game per picture, and shoot renders it, composes it and
 * exports the result.
 */
#include "views.hpp"

#include <array>
#include <cstdio>
#include <numbers>

#include "raylib.h"
#include "rlgl.h"

#include "game/game.hpp"

namespace {

constexpr float HALF_TURN = std::numbers::pi_v<float>;

struct View {
    const char *name;
    Screen screen;
    float yaw;
};
constexpr std::array<View, 5> VIEWS{{
    {"north", Screen::Play, 0.0f},
    {"east", Screen::Play, 0.5f * HALF_TURN},
    {"south", Screen::Play, -HALF_TURN},
    {"west", Screen::Play, -0.5f * HALF_TURN},
    {"display", Screen::Guide, 0.0f},
}};

bool shoot(Painter &painter, const Game &game, int width, int height, const std::string &path) {
    painter.render(game, float(width), float(height));
    BeginDrawing();
    ClearBackground(BLACK);
    painter.compose(float(width), float(height));
    // raylib batches its draws, so they are flushed here to reach the framebuffer before it is
    // read; the read comes before EndDrawing swaps the buffers.
    rlDrawRenderBatchActive();
    Image image = LoadImageFromScreen();
    EndDrawing();
    const bool saved = ExportImage(image, path.c_str());
    UnloadImage(image);
    return saved;
}

} // namespace

bool take_route_views(Painter &painter, const std::string &folder, int width, int height) {
    bool all = true;
    for (uint32_t route = 0; route < 3; ++route)
        for (const View &v : VIEWS) {
            // A fresh game per view carries nothing over from the last one.
            Game game = Game::create(Prefs{});
            game.start_route(route);
            // The empty route: no bots in the way of the scenery.
            game.bots.clear();
            game.screen = v.screen;
            game.yaw = v.yaw;
            const std::string path = folder + "/route" + std::to_string(route) + "-" + v.name + ".png";
            if (!shoot(painter, game, width, height, path)) {
                std::fprintf(stderr, "could not write %s\n", path.c_str());
                // A failed file is remembered but the remaining views are still written.
                all = false;
            }
        }
    return all;
}
