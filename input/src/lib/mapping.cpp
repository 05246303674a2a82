/*
 * Computes a ControlState from a key set and pads, keeping nothing between calls. The pads are
 * first merged into one; each logical button then takes the strongest of its bound keys and pad
 * inputs. A stick follows its bound keys when they push it, and otherwise the merged axes after a
 * radial deadzone.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lib/config.hpp"

static bool any_down(const std::vector<uint8_t> &keys, KeyMask mask) {
    for (uint8_t k : keys)
        if ((mask & key_bit(k)) != 0)
            return true;
    return false;
}

// A driver's value outside its range, or not a number at all, never reaches the game: sticks stay in
// [-1, 1] and triggers in [0, 1], and a value that is not finite counts as at rest.
static float in_range(float value, size_t axis) {
    return std::isfinite(value) ? std::clamp(value, axis < 4 ? -1.0f : 0.0f, 1.0f) : 0.0f;
}

static PadState merge_pads(std::span<const PadState> pads) {
    PadState merged;
    for (const PadState &pad : pads) {
        // The larger deflection wins on each axis separately: -0.8 on one pad and 0.3 on another
        // give -0.8. On a tie the earlier pad stays.
        for (size_t a = 0; a < merged.axes.size(); ++a)
            if (const float v = in_range(pad.axes[a], a); std::fabs(v) > std::fabs(merged.axes[a]))
                merged.axes[a] = v;
        for (size_t b = 0; b < merged.buttons.size(); ++b)
            merged.buttons[b] = merged.buttons[b] || pad.buttons[b];
    }
    return merged;
}

// Radial: the length grows from 0 at the edge of the deadzone to 1 at full deflection.
static std::array<float, 2> apply_deadzone(std::array<float, 2> v, float deadzone) {
    // With a deadzone of 0.2, (0.6, 0) becomes (0.5, 0), as 0.4 / 0.8 is 0.5. The corner (1, 1) is
    // capped at length 1, about (0.71, 0.71). The early return also keeps a stick at rest from
    // dividing by zero.
    const float m = std::hypot(v[0], v[1]);
    if (m <= deadzone)
        return {0.0f, 0.0f};
    const float scale = std::min((m - deadzone) / (1.0f - deadzone), 1.0f) / m;
    return {v[0] * scale, v[1] * scale};
}

static void map_stick(const InputConfig &config, KeyMask keys, size_t first_slot, float pad_x, float pad_y,
                      float deadzone, std::array<float, 2> &raw, std::array<float, 2> &out) {
    // The four slots run up, down, left, right.
    const float x = static_cast<float>(any_down(config.keyboard[first_slot + 3], keys)) -
                    static_cast<float>(any_down(config.keyboard[first_slot + 2], keys));
    const float y = static_cast<float>(any_down(config.keyboard[first_slot + 1], keys)) -
                    static_cast<float>(any_down(config.keyboard[first_slot], keys));
    // Keys give full deflection and skip the deadzone. Opposite keys cancel to 0, and the pad's
    // stick then counts again.
    if (x != 0.0f || y != 0.0f) {
        raw = {x, y};
        out = raw;
        return;
    }
    raw = {pad_x, pad_y};
    out = apply_deadzone(raw, deadzone);
}

ControlState map_controls(const InputConfig &config, KeyMask keys, std::span<const PadState> pads) {
    const PadState pad = merge_pads(pads);
    ControlState state;
    for (size_t i = 0; i < LOGICAL_BUTTON_COUNT; ++i) {
        float v = any_down(config.keyboard[i], keys) ? 1.0f : 0.0f;
        for (uint8_t code : config.gamepad[i]) {
            float candidate = 0.0f;
            // Codes below 15 index the buttons; the triggers are read from axes 4 and 5.
            if (code < static_cast<uint8_t>(PadButton::LeftTrigger))
                candidate = pad.buttons[code] ? 1.0f : 0.0f;
            else
                candidate = pad.axes[code == static_cast<uint8_t>(PadButton::LeftTrigger) ? 4 : 5];
            v = std::max(v, candidate);
        }
        // A trigger at 0.3 leaves L2 not held, yet l2 still reports 0.3; a bound key reports 1.
        state.held[i] = v >= 0.5f;
        if (i == index_of(LogicalButton::L2))
            state.l2 = v;
        if (i == index_of(LogicalButton::R2))
            state.r2 = v;
    }
    map_stick(config, keys, LEFT_STICK_UP, pad.axes[0], pad.axes[1], config.deadzone_left, state.left_raw, state.left);
    map_stick(config, keys, RIGHT_STICK_UP, pad.axes[2], pad.axes[3], config.deadzone_right, state.right_raw,
              state.right);
    return state;
}
