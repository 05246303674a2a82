/*
 * Reads gamepads and keyboard through raylib and offers the two readers as the function pointers
 * of a WindowInput. Pads come out packed at the front of the list with their values in PadState's
 * ranges. The caller keeps trigger_seen between calls, as it remembers which triggers have moved.
 */
#include "lib/window.hpp"

#include <raylib.h>

#include <algorithm>
#include <cstdio>

#include "lib/keys.hpp"
#include "lib/text.hpp"

struct PadMapping {
    int raylib_button;
    PadButton button;
};

// The analog triggers are absent because they are read as axes; raylib's TRIGGER_1 buttons are the
// shoulders.
constexpr std::array<PadMapping, 15> WINDOW_BUTTONS{{
    {GAMEPAD_BUTTON_RIGHT_FACE_DOWN, PadButton::South},
    {GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, PadButton::East},
    {GAMEPAD_BUTTON_RIGHT_FACE_LEFT, PadButton::West},
    {GAMEPAD_BUTTON_RIGHT_FACE_UP, PadButton::North},
    {GAMEPAD_BUTTON_MIDDLE_LEFT, PadButton::Back},
    {GAMEPAD_BUTTON_MIDDLE, PadButton::Guide},
    {GAMEPAD_BUTTON_MIDDLE_RIGHT, PadButton::Start},
    {GAMEPAD_BUTTON_LEFT_THUMB, PadButton::LeftStick},
    {GAMEPAD_BUTTON_RIGHT_THUMB, PadButton::RightStick},
    {GAMEPAD_BUTTON_LEFT_TRIGGER_1, PadButton::LeftShoulder},
    {GAMEPAD_BUTTON_RIGHT_TRIGGER_1, PadButton::RightShoulder},
    {GAMEPAD_BUTTON_LEFT_FACE_UP, PadButton::DpadUp},
    {GAMEPAD_BUTTON_LEFT_FACE_DOWN, PadButton::DpadDown},
    {GAMEPAD_BUTTON_LEFT_FACE_LEFT, PadButton::DpadLeft},
    {GAMEPAD_BUTTON_LEFT_FACE_RIGHT, PadButton::DpadRight},
}};

static void raylib_read_pads(WindowPads &out, uint8_t &trigger_seen) {
    out.count = 0;
    uint8_t seen = trigger_seen;
    for (int i = 0; i < static_cast<int>(WINDOW_PAD_SLOTS); ++i) {
        // Each pad owns two bits: pad 0 has 1 and 2, pad 1 has 4 and 8. A byte has room for four
        // pads.
        const auto left_bit = static_cast<uint8_t>(1u << (2 * i));
        const auto right_bit = static_cast<uint8_t>(1u << (2 * i + 1));
        if (!IsGamepadAvailable(i)) {
            // Forgets the triggers of an empty slot, so that a pad connected there later starts as
            // untouched.
            seen = static_cast<uint8_t>(seen & ~(left_bit | right_bit));
            continue;
        }
        // Pads in slots 0 and 2 land at places 0 and 1, while raylib calls, trigger bits and the
        // fallback name go by the slot.
        WindowPad &pad = out.pads[out.count++];
        // The entry is reused between calls, so old state is cleared first.
        pad.state = PadState{};
        for (const PadMapping &m : WINDOW_BUTTONS)
            pad.state.buttons[static_cast<size_t>(m.button)] = IsGamepadButtonDown(i, m.raylib_button);
        for (int axis = 0; axis < 4; ++axis)
            pad.state.axes[axis] = std::clamp(GetGamepadAxisMovement(i, axis), -1.0f, 1.0f);
        pad.state.axes[4] = window_trigger(GetGamepadAxisMovement(i, GAMEPAD_AXIS_LEFT_TRIGGER), seen, left_bit);
        pad.state.axes[5] = window_trigger(GetGamepadAxisMovement(i, GAMEPAD_AXIS_RIGHT_TRIGGER), seen, right_bit);
        const char *name = GetGamepadName(i);
        if (name != nullptr && name[0] != '\0') {
            lossy_utf8(name, pad.name);
        } else {
            char fallback[16];
            std::snprintf(fallback, sizeof fallback, "Gamepad %d", i + 1);
            pad.name.assign(fallback);
        }
    }
    trigger_seen = seen;
}

static KeyMask raylib_read_keyboard() {
    KeyMask mask = 0;
    // The bit is the position in KEYS, not the raylib code: KeyB is 66 to raylib but bit 1 here.
    for (size_t i = 0; i < KEYS.size(); ++i)
        if (IsKeyDown(KEYS[i].raylib_code))
            mask |= key_bit(i);
    return mask;
}

const WindowInput &raylib_window_input() {
    static constexpr WindowInput input{raylib_read_pads, raylib_read_keyboard};
    return input;
}
