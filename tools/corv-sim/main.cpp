// corv-sim: plays a whole delivery headless with the autopilot, exactly as the capture mode does, and
// prints the run's summary and how fast the rules ran.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "game/fatal.hpp"
#include "game/game.hpp"
#include "replay/autopilot.hpp"

int main(int argc, char **argv) {
    uint64_t choices = 0;
    if (argc > 1) {
        char *end = nullptr;
        errno = 0;
        choices = std::strtoull(argv[1], &end, 0);
        if (end == argv[1] || *end != '\0' || errno != 0 || argv[1][0] == '-')
            fatal("usage: corv-sim [choices]: the perk rows after route 0 (low 32 bits) and route 1 (high 32 bits)");
    }

    const auto begin = std::chrono::steady_clock::now();
    Game game = Game::create(Prefs{});
    uint16_t latch = 0;
    uint64_t k = 0;
    std::optional<uint64_t> boss;
    for (;;) {
        const Controls controls = read_controls(autopilot(game, k, choices), latch);
        game.update(controls, 1.0f / 60.0f);
        if (!boss && game.stage == BOSS_ROUTE && game.wave == BOSS_WAVE)
            boss = k;
        game.cues.clear();
        if (game.screen == Screen::Won)
            break;
        k += 1;
        if (k == 10800)
            fatal("delivery stalled");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!boss)
        fatal("delivery won without the boss wave");

    std::printf("Full delivery in %.1fs, boss %.1fs, %d letters, %d pts, %d HP.\n", static_cast<double>(k) / 60.0,
                static_cast<double>(k - *boss) / 60.0, game.delivered, game.score, game.hp);
    std::printf("%.0f steps per second (%llu steps in %.3f s)\n", static_cast<double>(k + 1) / seconds,
                static_cast<unsigned long long>(k + 1), seconds);
    return 0;
}
