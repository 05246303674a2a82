// The benchmark mode: three fixed fights, each drawn for a given number of measured frames after sixty
// unmeasured ones, with frame-time statistics per fight.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <numeric>
#include <vector>

#include "game/fatal.hpp"
#include "main/clock.hpp"
#include "main/shell.hpp"
#include "main/stats.hpp"

constexpr uint64_t WARM_UP = 60; // frames drawn before the timing starts

void run_bench(Shell &shell, uint64_t count) {
    // The room for every frame time is taken before the first frame, so that a count too large for this
    // machine stops at once with a clear message instead of after minutes of drawing.
    std::vector<double> times;
    try {
        times.reserve(count);
    } catch (const std::bad_alloc &) {
        fatal("CORV_BENCH: not enough memory to keep the frame times");
    }
    Game &game = shell.game;
    stage_fight(game, 0, 1);
    for (int situation = 1; situation <= 3; ++situation) {
        times.clear();
        uint64_t peak_triangles = 0, peak_draws = 0;
        // j - WARM_UP rather than count + WARM_UP, which could wrap
        for (uint64_t j = 0; j < WARM_UP || j - WARM_UP < count; ++j) {
            const double start = monotonic_ms();
            game.update(Controls{}, UNATTENDED_STEP);
            game.hp = 100; // the courier cannot lose a benchmark
            game.yaw = std::sin(0.027f * static_cast<float>(j)) * 0.55f;
            sound_frame(shell, false);
            draw_frame(shell, std::nullopt);
            if (j >= WARM_UP) {
                times.push_back(std::max(monotonic_ms() - start, 0.0));
                peak_triangles = std::max(peak_triangles, shell.painter.triangles);
                peak_draws = std::max(peak_draws, shell.painter.draws);
            }
        }
        std::sort(times.begin(), times.end());
        const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(count);
        std::printf("Route %d n=%llu mean=%.2f ms p95=%.2f ms p99=%.2f ms max=%.2f ms peak=%llu tris / %llu draws\n",
                    situation, static_cast<unsigned long long>(count), mean, percentile(times, 95),
                    percentile(times, 99), times.back(), static_cast<unsigned long long>(peak_triangles),
                    static_cast<unsigned long long>(peak_draws));
        std::fflush(stdout);
        if (situation < 3)
            stage_fight(game, static_cast<uint32_t>(situation), situation == 2 ? 2 : 1);
    }
}
