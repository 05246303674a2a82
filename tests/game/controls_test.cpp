#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "fixture.hpp"

static InputFrame holding(std::initializer_list<LogicalButton> buttons) {
    InputFrame f;
    for (LogicalButton b : buttons)
        f.merged.held[index_of(b)] = true;
    return f;
}

TEST(Controls, HeldButtonsPressOnceAndTapsComeThroughPressed) {
    uint16_t latch = 0;
    Controls c = read_controls(holding({LogicalButton::A}), latch);
    EXPECT_TRUE(c.fire);
    EXPECT_TRUE(c.confirm);
    EXPECT_EQ(latch, 1u << index_of(LogicalButton::A));
    c = read_controls(holding({LogicalButton::A}), latch);
    EXPECT_TRUE(c.fire);
    EXPECT_FALSE(c.confirm);

    // A tap that came and went between two polls: only its press event is left.
    latch = 0;
    InputFrame tap;
    tap.pressed[index_of(LogicalButton::B)] = true;
    c = read_controls(tap, latch);
    EXPECT_TRUE(c.back);
    EXPECT_EQ(latch, 0u); // press events never enter the latch

    // L2 repels as X does; R2 and the analog trigger fire.
    latch = 0;
    EXPECT_TRUE(read_controls(holding({LogicalButton::L2}), latch).repel);
    InputFrame trigger;
    trigger.merged.r2 = 0.4f;
    EXPECT_TRUE(read_controls(trigger, latch).fire);
    trigger.merged.r2 = 0.3f;
    EXPECT_FALSE(read_controls(trigger, latch).fire);
}

TEST(Controls, AxesAndMenuSteps) {
    uint16_t latch = 0;
    Controls c = read_controls(holding({LogicalButton::Up, LogicalButton::Down}), latch);
    EXPECT_FLOAT_EQ(c.move.y, 0.0f);
    EXPECT_EQ(c.step, 1); // down is tested first

    latch = 0;
    c = read_controls(holding({LogicalButton::Left}), latch);
    EXPECT_EQ(c.step, -1);
    EXPECT_FLOAT_EQ(c.turn, -1.0f);
    c = read_controls(holding({LogicalButton::Left}), latch);
    EXPECT_EQ(c.step, 0); // held, no new step

    // Stick up and R1 together walk diagonally, cut to unit length; stick y is positive downwards.
    latch = 0;
    InputFrame f = holding({LogicalButton::R1});
    f.merged.left = {0.0f, -1.0f};
    f.merged.right = {0.5f, -0.25f};
    c = read_controls(f, latch);
    EXPECT_NEAR(c.move.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(c.move.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_FLOAT_EQ(c.turn, 0.5f);
    EXPECT_FLOAT_EQ(c.look, 0.25f);
}

// The shell splits a long frame into steps and only the first sees the presses.
TEST(Controls, PressInASplitFrameActsOnceWhileFireHolds) {
    Game g = empty_deck();
    g.bots.push_back(make_bot(0, {0.0f, 2.0f}));
    g.screen = Screen::Pause;
    uint16_t latch = 0;
    const Controls first = read_controls(holding({LogicalButton::A}), latch);
    Controls later = first;
    later.confirm = false;
    g.update(first, 0.015f); // resumes
    g.update(later, 0.015f); // fires: the held A is also the trigger
    g.update(later, 0.015f);
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_EQ(count_cue(g, Cue::Tap), 1);
    EXPECT_EQ(count_cue(g, Cue::Fire), 1); // reload 0.173 s holds back the third step's shot
    g.reload = 0.0f;
    g.update(later, 0.015f);
    EXPECT_EQ(count_cue(g, Cue::Fire), 2);
}

// A pad or driver that hands out NaN or infinity must not spoil the heading, the view or the position.
TEST(Controls, BrokenAxisReadingsCountAsRest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf}) {
        for (size_t axis = 0; axis < 5; ++axis) {
            InputFrame f = holding({LogicalButton::Up});
            f.merged.left = {0.0f, 0.0f};
            f.merged.right = {0.5f, -0.5f};
            float *slots[] = {&f.merged.left[0], &f.merged.left[1], &f.merged.right[0], &f.merged.right[1],
                              &f.merged.r2};
            *slots[axis] = bad;
            uint16_t latch = 0;
            const Controls c = read_controls(f, latch);
            const std::string what = std::to_string(bad) + " on axis " + std::to_string(axis);
            ASSERT_TRUE(std::isfinite(c.move.x) && std::isfinite(c.move.y) && std::isfinite(c.turn) &&
                        std::isfinite(c.look))
                << what;
            EXPECT_FLOAT_EQ(c.move.y, 1.0f) << what << ": the d-pad still walks";
            EXPECT_FLOAT_EQ(c.turn, axis == 2 ? 0.0f : 0.5f) << what << ": the good axes keep their values";
            EXPECT_FLOAT_EQ(c.look, axis == 3 ? 0.0f : 0.5f) << what;
            EXPECT_FALSE(c.fire) << what;

            Game g = empty_deck();
            for (int step = 0; step < 30; ++step)
                g.update(c, 1.0f / 60.0f);
            EXPECT_TRUE(std::isfinite(g.yaw) && std::isfinite(g.pitch) && std::isfinite(g.player.x) &&
                        std::isfinite(g.player.y) && std::isfinite(g.stride) && std::isfinite(g.pace))
                << what;
        }
    }
}
