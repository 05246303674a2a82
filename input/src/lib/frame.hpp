// The vocabulary every input source shares: logical buttons, pad state, control views and the frame
// handed to the game once per poll.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class LogicalButton : uint8_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    A = 4,
    B = 5,
    X = 6,
    Y = 7,
    L1 = 8,
    R1 = 9,
    L2 = 10,
    R2 = 11,
    Select = 12,
    Start = 13,
    L3 = 14,
    R3 = 15,
};

constexpr size_t LOGICAL_BUTTON_COUNT = 16;

constexpr size_t index_of(LogicalButton b) { return static_cast<size_t>(b); }

// Gamepad positions: the index into PadState::buttons and the code stored in gamepad bindings.
enum class PadButton : uint8_t {
    South = 0,
    East = 1,
    West = 2,
    North = 3,
    Back = 4,
    Guide = 5,
    Start = 6,
    LeftStick = 7,
    RightStick = 8,
    LeftShoulder = 9,
    RightShoulder = 10,
    DpadUp = 11,
    DpadDown = 12,
    DpadLeft = 13,
    DpadRight = 14,
    LeftTrigger = 15,  // analog: reads PadState::axes[4]
    RightTrigger = 16, // analog: reads PadState::axes[5]
};

constexpr size_t PAD_BUTTON_COUNT = 17;

// A set of KEYS indices; bit i is key i. Only bits 0 to 75 are ever set.
using KeyMask = unsigned __int128;

struct PadState {
    // left x, left y, right x, right y, left trigger, right trigger; sticks in [-1, 1] with y down,
    // triggers in [0, 1]
    std::array<float, 6> axes{};
    std::array<bool, PAD_BUTTON_COUNT> buttons{};
};

struct ControlState {
    std::array<bool, LOGICAL_BUTTON_COUNT> held{};
    std::array<float, 2> left_raw{};
    std::array<float, 2> right_raw{};
    std::array<float, 2> left{};
    std::array<float, 2> right{};
    float l2 = 0.0f;
    float r2 = 0.0f;
};

struct InputFrame {
    std::vector<std::string> pads; // names of the gamepads read in this poll, in device order
    ControlState merged;           // keyboard and every pad together; the view the game uses
    ControlState keyboard_only;
    ControlState gamepad_only;
    std::array<bool, LOGICAL_BUTTON_COUNT> pressed{}; // press events from event devices this poll
    std::array<bool, 3> system_held{};                // volume up, volume down, power
    std::array<bool, 3> system_pressed{};
    std::array<bool, 2> volume_keys_held{}; // volume up, volume down on the dedicated device
    bool guide_held = false;
    bool keyboard_active = false;
};
