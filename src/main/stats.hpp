// Frame-time statistics of the unattended modes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The element at floor(count * percent / 100) of the sorted times (the last one at most).
inline double percentile(const std::vector<double> &sorted, size_t percent) {
    if (sorted.empty())
        return 0.0;
    return sorted[std::min(sorted.size() * percent / 100, sorted.size() - 1)];
}
