// corv-sim: plays a whole delivery headless with the autopilot, exactly as the capture mode does, and
// prints the run's summary and how fast the rules ran.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "choices.hpp"
#include "game/fatal.hpp"
#include "replay/delivery.hpp"

int main(int argc, char **argv) {
    // no argument is row 0 after both routes; a second one has no meaning
    std::optional<uint64_t> parsed = 0;
    if (argc > 2)
        parsed.reset();
    else if (argc == 2)
        parsed = parse_choices(argv[1]);
    if (!parsed) {
        std::fprintf(stderr, "usage: corv-sim [choices]: the perk rows after route 0 (low 32 bits) and route 1 "
                             "(high 32 bits), each 0 or 1, as in 0, 1, 0x100000000 or 0x100000001\n");
        return 2;
    }
    const uint64_t choices = *parsed;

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
