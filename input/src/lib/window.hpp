// The window system's gamepads and keyboard, read through raylib when no event gamepad is open.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/frame.hpp"

constexpr size_t WINDOW_PAD_SLOTS = 4;

struct WindowPad {
    std::string name;
    PadState state;
};

// The available window gamepads in index order; the records keep their strings between polls.
struct WindowPads {
    std::array<WindowPad, WINDOW_PAD_SLOTS> pads{};
    size_t count = 0;
};

// How the hub reaches the window system: raylib in the program, a script in the tests.
struct WindowInput {
    // `trigger_seen`: bit 2i, 2i + 1 say pad i's left, right trigger has moved since it appeared.
    void (*read_pads)(WindowPads &out, uint8_t &trigger_seen);
    KeyMask (*read_keyboard)();
};

// The raylib readers; only the window library defines them.
const WindowInput &raylib_window_input();

// A trigger axis as raylib reports it (-1 at rest once seen, 0 before it ever moved) turned into [0, 1].
float window_trigger(float value, uint8_t &trigger_seen, uint8_t bit);
