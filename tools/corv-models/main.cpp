// corv-models <output folder>: renders Vuv's poses, the twelve bot meshes and the launcher on a plain
// background with the coast lighting, each from the front and from three-quarters, as PNG files, plus the
// launcher as the courier sees it and a contact sheet of everything. Run it under a display (Xvfb).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "raylib.h"
#include "rlgl.h"

#include "cast/cast.hpp"
#include "draw/painter.hpp"
#include "game/bit_cast.hpp"
#include "game/game.hpp"

// Draws each mesh on its own into an off-screen square, writes it as a PNG and pastes a half-size
// copy into a contact sheet, then renders a few staged Game scenes through the same Painter. main
// lists the meshes as Shots, rebuilds their geometry on the CPU to measure them, and passes each
// one to draw, which frames it from those bounds. The pixels then come back from the texture and
// go out through save_png. The window has to exist before the Painter and the render textures are
// created, and must outlive them.
constexpr int SIZE = 400;
constexpr uint32_t BACKDROP = 0x8FA3B8;

// The mesh is borrowed from the Painter, so a Shot must not outlive it. lo and hi stay zero until
// main measures the geometry, and draw needs them for every shot that is not held.
struct Shot {
    std::string name;
    const GpuMesh *mesh = nullptr;
    glm::vec3 lo{}, hi{};
    bool held = false; // the launcher in view space, as in play
};

// Splits 0xRRGGBB into channels from 0 to 1 and passes w through: 0x8FA3B8 gives about 0.56, 0.64,
// 0.72.
static glm::vec4 unit_rgb(uint32_t rgb, float w) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, w};
}

// The box starts inside out so that the first vertex replaces both corners; geometry without
// vertices would leave lo above hi.
static void bounds(const Geometry &g, glm::vec3 &lo, glm::vec3 &hi) {
    lo = glm::vec3{1e9f};
    hi = glm::vec3{-1e9f};
    for (const Vertex &v : g.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
}

// Draws one mesh turned by `heading` (its +z swings towards +x as the heading grows), framed to fill the image.
static void draw(const Painter &painter, const Shot &shot, float heading, RenderTexture &target) {
    BeginTextureMode(target);
    ClearBackground(Color{0x8F, 0xA3, 0xB8, 255});
    painter.begin_pass(unit_rgb(BACKDROP, 0));

    glm::mat4 clip;
    glm::vec4 sun, effect;
    if (shot.held) {
        // No view or model matrix here: the vertices already count as view space, so the
        // projection alone places them.
        clip = glm::perspective(glm::radians(62.0f), heading, 0.045f, 96.0f); // heading carries the aspect here
        sun = {LIGHT, 0.52f};
        effect = {0, 1, 0, 1};
    } else {
        const glm::vec3 centre = (shot.lo + shot.hi) * 0.5f;
        const float radius = glm::length(shot.hi - shot.lo) * 0.5f;
        // Half of the 30 degree field of view is 15, so at this distance the view's half-height at
        // the centre is about 1.02 radii, a thin margin around the box's half-diagonal.
        const float distance = radius / std::tan(glm::radians(15.0f)) * 1.02f;
        const glm::mat4 turn = glm::rotate(glm::mat4{1.0f}, -heading, glm::vec3{0, 1, 0});
        const glm::mat4 model = turn * glm::translate(glm::mat4{1.0f}, -centre);
        const glm::mat4 view = glm::lookAt(glm::vec3{0, radius * 0.25f, distance}, glm::vec3{0}, glm::vec3{0, 1, 0});
        // Applied from right to left: centre the mesh on the origin, turn it, look at it, project
        // it. The aspect is 1 because these targets are square.
        clip = glm::perspective(glm::radians(30.0f), 1.0f, 0.045f, 96.0f) * view * model;
        // The transpose of a rotation is its inverse, so this takes the light into the mesh's own
        // axes and it stays put while the mesh turns. The 0 in w keeps it a direction.
        const glm::vec3 light = glm::vec3(glm::transpose(turn) * glm::vec4(LIGHT, 0));
        // The exact comparison works because the front view passes a literal 0.
        sun = {light, heading == 0 ? 0.06f : 0.52f};
        effect = {std::sin(heading), std::cos(heading), 0, 0};
    }
    rlSetUniform(painter.sun_loc, &sun, RL_SHADER_UNIFORM_VEC4, 1);
    rlSetUniform(painter.effect_loc, &effect, RL_SHADER_UNIFORM_VEC4, 1);
    // glm stores a matrix as four consecutive columns, so clip goes up as four vec4 values.
    rlSetUniform(painter.rows_loc, &clip, RL_SHADER_UNIFORM_VEC4, 4);
    draw_mesh(*shot.mesh);
    painter.end_pass();
    EndTextureMode();
}

// A picture that cannot be written ends the run with a failure, so no one looks at an empty folder.
static void save_png(Image picture, const char *path) {
    // The Image struct is passed by value but shares its pixels, so the caller still unloads it.
    if (!ExportImage(picture, path)) {
        std::fprintf(stderr, "corv-models: could not write %s\n", path);
        std::exit(1);
    }
}

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corv-models <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    std::error_code made;
    // A folder that already exists is not an error; only a real failure sets the code.
    std::filesystem::create_directories(out, made);
    if (made) {
        std::fprintf(stderr, "corv-models: could not create %s: %s\n", out.c_str(), made.message().c_str());
        return 1;
    }
    SetTraceLogLevel(LOG_WARNING);
    // raylib reads the flags when the window opens, so they come first. Even hidden, the window
    // supplies the OpenGL context.
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(SIZE * 2, SIZE, "corv-models");
    Painter painter = Painter::create();

    std::vector<Shot> shots;
    for (int pose = 0; pose < 3; ++pose)
        shots.push_back({"vuv-" + std::to_string(pose), &painter.poses[size_t(pose)]});
    for (int kind = 0; kind < 4; ++kind)
        for (int variant = 0; variant < 3; ++variant)
            shots.push_back({"bot-" + std::to_string(kind) + "-" + std::to_string(variant),
                             &painter.bots[size_t(kind * 3 + variant)]});
    shots.push_back({"launcher", &painter.launcher});
    // Relies on the order of the pushes above: 3 poses, 12 bots, the launcher. Shot 7 is bot 4, so
    // kind 4 / 3 = 1 and variant 4 % 3 = 1, matching kind * 3 + variant.
    for (size_t i = 0; i < shots.size(); ++i) {
        const Geometry g = i < 3    ? build_vuv(int(i))
                           : i < 15 ? build_bot(int(i - 3) / 3, int(i - 3) % 3)
                                    : build_launcher();
        bounds(g, shots[i].lo, shots[i].hi);
    }

    RenderTexture target = LoadRenderTexture(SIZE, SIZE);
    const int columns = 6;
    // Two views per shot, rounded up to whole rows: 16 shots give 32 pictures, and (32 + 5) / 6 =
    // 6 rows.
    const int rows = int(shots.size() * 2 + columns - 1) / columns;
    Image sheet = GenImageColor(columns * SIZE / 2, rows * SIZE / 2, Color{0x8F, 0xA3, 0xB8, 255});
    int cell = 0;
    auto keep = [&](const std::string &name) {
        Image picture = LoadImageFromTexture(target.texture);
        // OpenGL textures read back bottom row first.
        ImageFlipVertical(&picture);
        save_png(picture, (out + "/" + name + ".png").c_str());
        // Shrinks the picture in place, so the full-size PNG has to be saved before this.
        ImageResize(&picture, SIZE / 2, SIZE / 2);
        const Rectangle all{0, 0, float(SIZE / 2), float(SIZE / 2)};
        // Cells fill row by row: cell 7 lands in column 1, row 1, at pixel (200, 200).
        ImageDraw(&sheet, picture, all,
                  Rectangle{float(cell % columns * SIZE / 2), float(cell / columns * SIZE / 2), all.width, all.height},
                  WHITE);
        ++cell;
        UnloadImage(picture);
    };
    for (const Shot &shot : shots) {
        draw(painter, shot, 0.0f, target);
        keep(shot.name + "-front");
        draw(painter, shot, 0.75f, target);
        keep(shot.name + "-three-quarter");
    }
    // As the courier holds it, on a 4:3 and a 16:9 screen.
    Shot held = shots.back();
    // A copy of the last shot, so the launcher must stay last in the list.
    held.held = true;
    for (auto [name, width, height] :
         {std::tuple{"launcher-held-4x3", 400, 300}, std::tuple{"launcher-held-16x9", 480, 270}}) {
        RenderTexture view = LoadRenderTexture(width, height);
        // The heading slot carries the aspect: 400 / 300 = 1.33, then 480 / 270 = 1.78.
        draw(painter, held, float(width) / float(height), view);
        Image picture = LoadImageFromTexture(view.texture);
        ImageFlipVertical(&picture);
        save_png(picture, (out + "/" + name + ".png").c_str());
        UnloadImage(picture);
        UnloadRenderTexture(view);
    }
    save_png(sheet, (out + "/sheet.png").c_str());
    UnloadImage(sheet);

    // In place: Vuv on the display spot, and a wave of every kind seen through the courier's eyes.
    auto scene = [&](const Game &game, const std::string &name) {
        painter.render(game, 960, 540);
        // The texture still belongs to the painter; only the copied Image is freed below.
        Image picture = LoadImageFromTexture(bit_cast<Texture>(painter.target.colour));
        ImageFlipVertical(&picture);
        save_png(picture, (out + "/" + name + ".png").c_str());
        UnloadImage(picture);
    };
    Game game = Game::create(Prefs{});
    game.screen = Screen::Guide;
    for (int pose = 0; pose < 3; ++pose) {
        // Makes clock * 1.8 come out at 0.5, 1.5 and 2.5, well away from whole numbers where
        // rounding could tip it over.
        game.clock = (float(pose) + 0.5f) / 1.8f;
        scene(game, "place-guide-" + std::to_string(pose));
    }
    game.screen = Screen::Play;
    game.player = {0, 8};
    game.yaw = 0;
    const float spots[4][2] = {{-2.2f, 5.6f}, {1.6f, 1.6f}, {3.2f, 3.6f}, {-0.8f, 0.8f}};
    for (uint32_t kind = 0; kind < 4; ++kind) {
        Bot bot;
        bot.kind = kind;
        bot.at = {spots[kind][0], spots[kind][1]};
        // Taken after kind is set, since max() is asked of this very bot.
        bot.hp = bot.max();
        bot.volley = kind == 2 ? 0.3f : 2.0f;
        bot.age = 1.0f;
        game.bots.push_back(bot);
    }
    // The game is never updated here, so the bots are drawn exactly where they were placed.
    scene(game, "place-wave");

    // GPU resources go before CloseWindow, which destroys their context.
    UnloadRenderTexture(target);
    painter.release();
    CloseWindow();
    std::printf("%d pictures in %s\n", cell, out.c_str());
    return 0;
}
