// The capture mode: screenshots of every screen and of scripted moments on each route, then a whole
// delivery played by the autopilot, with its high points saved and a timed summary printed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/fatal.hpp"
#include "main/capture_plan.hpp"
#include "main/clock.hpp"
#include "main/record.hpp"
#include "main/shell.hpp"
#include "main/stats.hpp"
#include "replay/autopilot.hpp"

namespace {

// Every picture passes through Capture::save or draw_frame, after the game has been put in the
// wanted state. run_capture sets menu screens directly, steps each route with scripted input, then
// hands over to full_delivery, which starts a fresh game and plays until Won. All stages share the
// one Shell, so each begins with whatever the previous one left there unless it resets it.
// Failures end the program through fatal.
constexpr const char *SCENES[3] = {"quay", "sunset", "reef"};
// These are values of k in scripted_route, so an entry of 210 or more would never be saved. Frames
// 86, 96 and 111 fall while fire is held.
constexpr int CAPTURE_FRAMES[] = {30, 81, 86, 96, 111, 138, 166, 204};

// The shell is held by reference and must outlive this object.
struct Capture {
    Shell &shell;
    std::filesystem::path dir;

    std::string path(const std::string &name) const { return (dir / name).string(); }
    void save(const std::string &name) { draw_frame(shell, path(name)); }
};

void scripted_route(Capture &capture, uint32_t stage) {
    Shell &shell = capture.shell;
    Game &game = shell.game;
    if (stage == 2) // film the Zedud Erada's wave
        stage_fight(game, 2, 2);
    else
        game.start_route(stage);
    for (int k = 0; k < 210; ++k) {
        Controls controls;
        if (k < 38)
            controls.move = {0.0f, 1.0f};
        controls.fire = k >= 84 && k <= 120;
        game.update(controls, UNATTENDED_STEP);
        sound_frame(shell, false);
        // The game and sound advance on every step, but drawing happens just for listed frames.
        // The counts printed below are read after the save, so they belong to that picture.
        if (std::find(std::begin(CAPTURE_FRAMES), std::end(CAPTURE_FRAMES), k) == std::end(CAPTURE_FRAMES))
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "%s-%d.png", SCENES[stage], k);
        capture.save(name);
        std::printf("%s-%d tris=%llu draws=%llu\n", SCENES[stage], k,
                    static_cast<unsigned long long>(shell.painter.triangles),
                    static_cast<unsigned long long>(shell.painter.draws));
    }
}

void full_delivery(Capture &capture) {
    Shell &shell = capture.shell;
    // The scripted routes leave their progress behind, so the delivery starts from a new game with
    // default preferences and a cleared latch.
    shell.game = Game::create(default_prefs());
    shell.latch = 0;
    Game &game = shell.game;

    RunShots shots;
    std::optional<uint64_t> boss_frame;
    std::vector<double> times;
    uint64_t peak_triangles = 0, peak_draws = 0;
    size_t peak_orbs = 0;
    uint64_t k = 0;
    for (;;) {
        const double start = monotonic_ms();
        const Controls controls = read_controls(autopilot(game, k, 0), shell.latch);
        game.update(controls, UNATTENDED_STEP);
        // Tested after the update, and set once, so it keeps the first frame of the boss wave.
        if (!boss_frame && game.stage == 2 && game.wave == 2)
            boss_frame = k;
        sound_frame(shell, false);

        // Asking for a name also moves the earliest time of the next run picture, so this is
        // called once per frame, after the update whose result is drawn.
        const std::optional<std::string> name = shots.name(game, k);
        draw_frame(shell, name ? std::optional(capture.path(*name + ".png")) : std::nullopt);
        // Frames that write a file would distort the timings, and the first 60 are left out as
        // warm-up.
        if (!name && k >= 60)
            times.push_back(monotonic_ms() - start);
        peak_triangles = std::max(peak_triangles, shell.painter.triangles);
        peak_draws = std::max(peak_draws, shell.painter.draws);
        peak_orbs = std::max(peak_orbs, game.orbs.size());

        // Leaving after the draw lets the final "end" picture be saved. Here k is still the index
        // of that last frame.
        if (game.screen == Screen::Won)
            break;
        // The limit is 180 seconds at the 60 frames per second used in the summary.
        if (++k == 10800)
            fatal("delivery stalled");
    }

    std::sort(times.begin(), times.end());
    // The summary dereferences boss_frame, so it must hold a value by then. It cannot exceed k, so
    // the unsigned subtraction does not wrap.
    if (!boss_frame)
        fatal("the delivery never reached the Zedud Erada");
    if (times.empty())
        fatal("no frame of the delivery was timed");
    std::printf("Full delivery in %.1fs, boss %.1fs, %d letters, %d pts, %d HP. Render peak %llu tris, %llu 3D draws, "
                "%zu orbs. p95 %.2fms over %zu frames without exports\n",
                static_cast<double>(k) / 60.0, static_cast<double>(k - *boss_frame) / 60.0, game.delivered, game.score,
                game.hp, static_cast<unsigned long long>(peak_triangles), static_cast<unsigned long long>(peak_draws),
                peak_orbs, percentile(times, 95), times.size());
    std::fflush(stdout);
}

} // namespace

void run_capture(Shell &shell, const std::string &dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // A path that exists as something other than a folder may pass the creation step, so it is
    // checked separately and given an error code for the message.
    if (!error && !std::filesystem::is_directory(dir, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        fatal("could not create the capture folder " + dir + ": " + error.message());

    Capture capture{shell, dir};
    capture.save("title.png");
    shell.game.screen = Screen::Guide;
    capture.save("guide.png");

    for (uint32_t stage = 0; stage < 3; ++stage) {
        scripted_route(capture, stage);
        // The pause and perk pictures use the state in which the first route's script ended.
        if (stage == 0) {
            shell.game.screen = Screen::Pause;
            capture.save("pause.png");
            shell.game.screen = Screen::Perk;
            capture.save("vuv.png");
        }
    }
    shell.game.screen = Screen::Lost;
    capture.save("retry.png");
    // Flushing here puts the route lines out before the long delivery, even when output goes to a
    // pipe.
    std::fflush(stdout);

    full_delivery(capture);
}
