/*
 * Checks map_controls(), which turns pad states and a mask of held keys into one ControlState.
 * Most tests are tables of inputs with expected results under the default configuration; one
 * rebinds keys on a copy. They cover deadzones, merging several pads, triggers, keys that act as
 * sticks, and driver values outside the normal range. No device or hub takes part, so a failure
 * points at the mapping or its configuration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/config.hpp"

constexpr size_t L2 = 10, R2 = 11, A = 4;

// Sets the left stick only; the other axes and the buttons keep their defaults.
static PadState stick(float x, float y) {
    PadState pad;
    pad.axes[0] = x;
    pad.axes[1] = y;
    return pad;
}

static KeyMask key(const char *name) { return key_bit(*key_index(name)); }

TEST(MapControls, RadialDeadzone) {
    const InputConfig &config = default_config(); // left deadzone 0.2
    struct Case {
        float x, y;
        float want_x, want_y;
    };
    const float d = std::sqrt(0.5f);
    // The length beyond the deadzone is stretched back to the full range: 0.6 gives (0.6 - 0.2) /
    // 0.8 = 0.5, and exactly 0.2 still gives 0. The pair 0.9, 0.9 is about 1.27 long, so it is cut
    // to length 1 with its direction kept, about 0.707 on each axis.
    for (const Case &c : {Case{0.2f, 0.0f, 0.0f, 0.0f}, Case{0.0f, -0.2f, 0.0f, 0.0f}, Case{0.6f, 0.0f, 0.5f, 0.0f},
                          Case{1.0f, 0.0f, 1.0f, 0.0f}, Case{0.0f, -1.0f, 0.0f, -1.0f}, Case{0.9f, 0.9f, d, d},
                          Case{-0.6f, 0.0f, -0.5f, 0.0f}}) {
        const PadState pad = stick(c.x, c.y);
        const ControlState s = map_controls(config, 0, std::span(&pad, 1));
        EXPECT_NEAR(s.left[0], c.want_x, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(s.left[1], c.want_y, 1e-5) << c.x << "," << c.y;
        // The raw values skip the deadzone and its stretching.
        EXPECT_FLOAT_EQ(s.left_raw[0], c.x);
        EXPECT_FLOAT_EQ(s.left_raw[1], c.y);
    }
}

TEST(MapControls, MergesPadsByLargestMagnitudeAndOrsButtons) {
    struct Case {
        float first, second, want;
    };
    // The value further from zero wins with its sign kept, and on a tie such as 0.4 against -0.4
    // the first pad wins.
    for (const Case &c : {Case{0.3f, -0.5f, -0.5f}, Case{0.4f, -0.4f, 0.4f}, Case{0.0f, 0.7f, 0.7f}}) {
        std::vector<PadState> pads{stick(c.first, 0.0f), stick(0.0f, 0.0f)};
        pads[1].axes[0] = c.second;
        EXPECT_FLOAT_EQ(map_controls(default_config(), 0, pads).left_raw[0], c.want) << c.first << " " << c.second;
    }
    // A stick's x and y may come from different pads.
    std::vector<PadState> pads{stick(0.9f, 0.1f), stick(0.1f, -0.8f)};
    pads[1].buttons[static_cast<size_t>(PadButton::East)] = true;
    const ControlState s = map_controls(default_config(), 0, pads);
    EXPECT_FLOAT_EQ(s.left_raw[0], 0.9f);
    EXPECT_FLOAT_EQ(s.left_raw[1], -0.8f);
    EXPECT_TRUE(s.held[A]);
}

TEST(MapControls, TriggersAndTheHalfwayThreshold) {
    struct Case {
        float trigger;
        KeyMask keys;
        float want;
        bool held;
    };
    // The threshold includes 0.5 itself. A held key counts as a full pull, so it beats the pad's
    // 0.3.
    for (const Case &c : {Case{0.49f, 0, 0.49f, false}, Case{0.5f, 0, 0.5f, true}, Case{0.0f, key("KeyZ"), 1.0f, true},
                          Case{0.3f, key("KeyZ"), 1.0f, true}}) {
        PadState pad;
        pad.axes[4] = c.trigger;
        const ControlState s = map_controls(default_config(), c.keys, std::span(&pad, 1));
        EXPECT_FLOAT_EQ(s.l2, c.want) << c.trigger;
        EXPECT_EQ(s.held[L2], c.held) << c.trigger;
        EXPECT_FLOAT_EQ(s.r2, 0.0f);
        EXPECT_FALSE(s.held[R2]);
    }
}

TEST(MapControls, KeysDriveTheSticksUnnormalised) {
    // A copy, so that the new bindings do not reach the shared default configuration.
    InputConfig config = default_config();
    config.keyboard[LEFT_STICK_RIGHT] = {*key_index("KeyL")};
    config.keyboard[LEFT_STICK_LEFT] = {*key_index("KeyH")};
    config.keyboard[LEFT_STICK_DOWN] = {*key_index("KeyN")};
    const PadState pad = stick(0.0f, -0.6f);
    struct Case {
        KeyMask keys;
        float x, y;
    };
    // Held keys replace the whole stick, so the pad's y of -0.6 is absent from the first two rows,
    // and two keys give 1, 1 without being shortened. Opposite keys cancel out, and the pad then
    // shows through as -0.5 after its deadzone.
    for (const Case &c : {Case{key("KeyL"), 1.0f, 0.0f}, Case{key("KeyL") | key("KeyN"), 1.0f, 1.0f},
                          Case{key("KeyL") | key("KeyH"), 0.0f, -0.5f}}) {
        const ControlState s = map_controls(config, c.keys, std::span(&pad, 1));
        EXPECT_FLOAT_EQ(s.left[0], c.x);
        EXPECT_FLOAT_EQ(s.left[1], c.y);
    }
    // The default right-stick keys look up and down.
    const ControlState s = map_controls(default_config(), key("KeyR"), {});
    EXPECT_FLOAT_EQ(s.right[1], -1.0f);
    EXPECT_FLOAT_EQ(s.right_raw[1], -1.0f);
}

TEST(MapControls, DefaultKeysPlayTheGame) {
    struct Case {
        const char *key;
        LogicalButton button;
    };
    for (const Case &c :
         {Case{"ArrowUp", LogicalButton::Up}, Case{"KeyS", LogicalButton::Down}, Case{"KeyA", LogicalButton::Left},
          Case{"ArrowRight", LogicalButton::Right}, Case{"Space", LogicalButton::A}, Case{"Enter", LogicalButton::A},
          Case{"Backspace", LogicalButton::B}, Case{"KeyC", LogicalButton::R2}, Case{"KeyP", LogicalButton::Start},
          Case{"KeyO", LogicalButton::Select}}) {
        const ControlState s = map_controls(default_config(), key(c.key), {});
        EXPECT_TRUE(s.held[index_of(c.button)]) << c.key;
        // Counts all held buttons, so a key that also triggered a second one would fail.
        size_t held = 0;
        for (bool h : s.held)
            held += h;
        EXPECT_EQ(held, 1u) << c.key;
    }
    // Escape is bound to nothing, so the result equals a freshly made state.
    EXPECT_EQ(map_controls(default_config(), key("Escape"), {}).held, ControlState{}.held);
}

// A driver's value that is not finite counts as at rest and one out of range is held to it, so no view
// of the controls ever leaves [-1, 1] or [0, 1].
TEST(MapControls, ValuesOutOfRangeNeverReachTheGame) {
    const float inf = INFINITY, nan = NAN;
    struct Case {
        float value, stick, trigger;
    };
    // Sticks are held to -1 and 1 but triggers to 0 and 1, so -3 gives -1 on a stick and 0 on a
    // trigger.
    for (const Case &c : {Case{inf, 0.0f, 0.0f}, Case{-inf, 0.0f, 0.0f}, Case{nan, 0.0f, 0.0f}, Case{3.0f, 1.0f, 1.0f},
                          Case{-3.0f, -1.0f, 0.0f}}) {
        PadState first;
        first.axes.fill(c.value);
        PadState second = stick(0.0f, 0.3f);
        const PadState pads[] = {first, second};
        const ControlState s = map_controls(default_config(), 0, pads);
        EXPECT_FLOAT_EQ(s.left_raw[0], c.stick) << c.value;
        // The second pad's 0.3 wins wherever the first pad counts as at rest. In the NaN row the
        // result is 0.3, which shows that the bad value did not spread through the merge.
        EXPECT_FLOAT_EQ(s.left_raw[1], std::fabs(c.stick) > 0.3f ? c.stick : 0.3f) << c.value;
        EXPECT_TRUE(std::isfinite(s.left[0]) && std::isfinite(s.left[1])) << c.value;
        EXPECT_TRUE(std::isfinite(s.right[0]) && std::isfinite(s.right[1])) << c.value;
        EXPECT_FLOAT_EQ(s.l2, c.trigger) << c.value;
        EXPECT_FLOAT_EQ(s.r2, c.trigger) << c.value;
    }
}
