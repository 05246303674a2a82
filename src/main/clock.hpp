// The monotonic clock of the unattended modes' frame timings.
#pragma once

#include <ctime>

#include "game/fatal.hpp"

inline double monotonic_ms() {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        fatal("the monotonic clock failed");
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}
