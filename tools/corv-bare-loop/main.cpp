// The floor under the benchmark: a raylib window that only clears and presents, timed the same way.
// Usage: corv-bare-loop [frames] [fps] (default 600 frames, after 60 unmeasured ones, unpaced); with fps, raylib's
// frame timer paces it as the game is paced. The window takes the display's size. It prints the frame times, the
// frames per second and the time spent in the present itself (EndDrawing).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "raylib.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::max(std::chrono::duration<double, std::milli>(to - from).count(), 0.0);
}

} // namespace

int main(int argc, char **argv) {
    const long parsed = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    const long fps = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    const size_t count = size_t(std::max(parsed, 1L));
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(0);
    InitWindow(0, 0, "bare loop");
    if (fps > 0)
        SetTargetFPS(int(fps));
    std::vector<double> times, presents;
    times.reserve(count);
    presents.reserve(count);
    Clock::time_point measured{};
    for (size_t j = 0; j < count + 60; ++j) {
        const Clock::time_point start = Clock::now();
        if (j == 60)
            measured = start;
        BeginDrawing();
        ClearBackground(Color{6, 35, 58, 255});
        const Clock::time_point present = Clock::now();
        EndDrawing();
        const Clock::time_point end = Clock::now();
        if (j >= 60) {
            times.push_back(milliseconds(start, end));
            presents.push_back(milliseconds(present, end));
        }
    }
    const double seconds = milliseconds(measured, Clock::now()) / 1000.0;
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(count);
    const double present_mean = std::accumulate(presents.begin(), presents.end(), 0.0) / double(count);
    std::printf("Bare %dx%d n=%zu mean=%.2f ms p95=%.2f ms p99=%.2f ms max=%.2f ms fps=%.1f present=%.2f ms\n",
                GetScreenWidth(), GetScreenHeight(), count, mean, times[count * 95 / 100], times[count * 99 / 100],
                times.back(), seconds > 0.0 ? double(count) / seconds : 0.0, present_mean);
    CloseWindow();
    return 0;
}
