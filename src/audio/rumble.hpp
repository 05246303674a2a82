// One controller rumble for a frame, picked from the frame's sound cues and passed on to the feedback library.
#pragma once

#include <cstdint>

struct RumbleRequest {
    uint32_t duration_ms = 0;
    float strong = 0.0f; // 0 to 1
    float weak = 0.0f;   // 0 to 1
};
