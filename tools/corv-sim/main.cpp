// corv-sim: plays a whole delivery headless with the autopilot, exactly as the capture mode does, and
// prints the run's summary and how fast the rules ran.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/fatal.hpp"
#include "replay/delivery.hpp"

int main(int argc, char **argv) {
    uint64_t choices = 0;
    if (argc > 1) {
        char *end = nullptr;
        errno = 0;
        choices = std::strtoull(argv[1], &end, 0);
        if (end == argv[1] || *end != '\0' || errno != 0 || argv[1][0] == '-')
            fatal("usage: corv-sim [choices]: the perk rows after route 0 (low 32 bits) and route 1 (high 32 bits)");
    }

    const Delivery run = play_delivery(choices);
    if (!run.boss_frame)
        fatal("delivery won without the boss wave");
    const Game &game = run.game;
    std::printf("Full delivery in %.1fs, boss %.1fs, %d letters, %d pts, %d HP.\n",
                static_cast<double>(run.won_frame) / 60.0, static_cast<double>(run.won_frame - *run.boss_frame) / 60.0,
                game.delivered, game.score, game.hp);

    // One delivery is over in milliseconds: replay it until the timing means something.
    uint64_t steps = 0;
    double seconds = 0.0;
    const auto begin = std::chrono::steady_clock::now();
    while (seconds < 0.25) {
        steps += play_delivery(choices).won_frame + 1;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    std::printf("%.0f steps per second (%llu steps in %.2f s)\n", static_cast<double>(steps) / seconds,
                static_cast<unsigned long long>(steps), seconds);
    return 0;
}
