// A shift started from Home, drawn as the shell draws it after its start-up warm-up: the scene image is
// already made, and the first frame of play costs what the frames after it cost, whether the frame goes
// straight to the window or is drawn upright into an image and turned onto a panel mounted rotated.
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "raylib.h"

#include "draw/painter.hpp"
#include "game/game.hpp"
#include "main/warm_up.hpp"
#include "ui/ui.hpp"

namespace {

constexpr Color BACKGROUND{6, 35, 58, 255};

// The drawing thread's own time: the graphics driver compiles on it, and other work on the machine does not
// count.
double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Session {
    Painter painter;
    Ui ui;
    Game game;
    float w = 1.0f, h = 1.0f;
    RenderTexture upright{}; // id 0: frames go straight to the window

    // One frame as the shell draws it, and the time it took.
    double frame() {
        const double start = thread_ms();
        if (game.screen != Screen::Home)
            painter.render(game, w, h);
        BeginDrawing();
        if (upright.id != 0)
            BeginTextureMode(upright);
        ClearBackground(BACKGROUND);
        ui.paint(game, painter, w, h);
        if (upright.id != 0) {
            EndTextureMode();
            ClearBackground(BACKGROUND);
            DrawTexturePro(upright.texture, Rectangle{0.0f, 0.0f, w, -h}, Rectangle{h, 0.0f, w, h}, Vector2{0, 0},
                           90.0f, WHITE);
        }
        EndDrawing();
        return thread_ms() - start;
    }
};

} // namespace

TEST(FirstFrame, ShiftFromHomeStartsWithoutAStall) {
    // Mesa keeps compiled shaders on disk, which would hide a missing warm-up from every run but the first.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "upright frame turned onto the panel" : "straight to the window");
        // A fresh window each time, so that the driver has compiled nothing yet.
        InitWindow(1280, 720, "first frame test");
        Session session;
        session.w = turned ? 480.0f : float(std::max(GetScreenWidth(), 1));
        session.h = turned ? 640.0f : float(std::max(GetScreenHeight(), 1));
        if (turned)
            session.upright = LoadRenderTexture(480, 640);
        session.painter = Painter::create();
        session.ui = Ui::create();
        session.game = Game::create(Prefs{});

        warm_up(session.game, session.painter, session.ui, session.w, session.h, turned);
        const TargetHandle target = session.painter.target;
        const glm::ivec2 size = target_size(session.w, session.h);
        EXPECT_NE(target.id, 0u) << "the scene image is made at start-up";
        EXPECT_EQ(target.colour.width, size.x);
        EXPECT_EQ(target.colour.height, size.y);
        EXPECT_EQ(session.game.screen, Screen::Home) << "the warm-up draws a copy of the game";

        for (int k = 0; k < 3; ++k)
            session.frame();
        Controls confirm;
        confirm.confirm = true;
        session.game.update(confirm, 1.0f / 60.0f);
        ASSERT_EQ(session.game.screen, Screen::Play);
        const double first = session.frame();
        double slowest = 0.0;
        for (int k = 0; k < 30; ++k) {
            session.game.update(Controls{}, 1.0f / 60.0f);
            slowest = std::max(slowest, session.frame());
        }
        EXPECT_EQ(session.painter.target.id, target.id) << "no render texture is made in play";
        // Without the warm-up the software driver's compiles make the first frame some fifty times a usual one.
        EXPECT_LT(first, 3.0 * slowest + 15.0)
            << "the first frame of play took " << first << " ms, the slowest of the next thirty " << slowest << " ms";

        if (turned)
            UnloadRenderTexture(session.upright);
        session.painter.release();
        session.ui.release();
        CloseWindow();
    }
}
