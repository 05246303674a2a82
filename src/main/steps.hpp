// How one frame's time becomes game steps.
#pragma once

#include <algorithm>
#include <cmath>

struct StepPlan {
    int count = 1;       // 1 to 6 equal steps
    float length = 0.0f; // seconds each
};

// The frame time is clamped to [0.001, 0.09] s, so a long stall slows the game down instead of making it
// jump, and cut into steps of at most about 1.045 / 60 s.
inline StepPlan plan_steps(double raw_seconds) {
    const float dt = std::clamp(static_cast<float>(raw_seconds), 0.001f, 0.09f);
    const int count = std::max(static_cast<int>(std::ceil(dt * 60.0f - 0.045f)), 1);
    return {count, dt / static_cast<float>(count)};
}
