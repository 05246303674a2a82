// The floor under the benchmark: a raylib window that only clears and presents, timed the same way.
// Usage: corv-bare-loop [frames] (default 600, after 60 unmeasured ones); the window takes the display's size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "raylib.h"

int main(int argc, char **argv) {
    const long parsed = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    const size_t count = size_t(std::max(parsed, 1L));
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(0);
    InitWindow(0, 0, "bare loop");
    std::vector<double> times;
    times.reserve(count);
    for (size_t j = 0; j < count + 60; ++j) {
        const auto start = std::chrono::steady_clock::now();
        BeginDrawing();
        ClearBackground(Color{6, 35, 58, 255});
        EndDrawing();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (j >= 60)
            times.push_back(std::max(took.count(), 0.0));
    }
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(count);
    std::printf("Bare %dx%d n=%zu mean=%.2f ms p95=%.2f ms p99=%.2f ms max=%.2f ms\n", GetScreenWidth(),
                GetScreenHeight(), count, mean, times[count * 95 / 100], times[count * 99 / 100], times.back());
    CloseWindow();
    return 0;
}
