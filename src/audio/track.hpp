// The music track for a screen: home on the quay menus, run during a route, boss for the Zedud Erada.
#pragma once

#include <cstdint>

enum class Track : uint8_t {
    Home = 0,
    Run = 1,
    Boss = 2,
    Silence = 3,
};

// Tracks that have a file; Silence has none.
constexpr int TRACK_COUNT = 3;
