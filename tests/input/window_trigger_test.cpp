/*
 * Feeds axis values in turn to window_trigger, which reads 0 as released until the trigger's bit
 * in the seen mask is set.
 */
#include <gtest/gtest.h>

#include "lib/window.hpp"

TEST(WindowTrigger, CountsOnlyOnceItHasMoved) {
    struct Step {
        float value;
        float want;
        uint8_t seen_after;
    };
    uint8_t seen = 0;
    // Once the bit is set, -1 to 1 maps to 0 to 1: 0 gives (0 + 1) / 2 = 0.5, and 1.3 is capped at
    // 1.
    for (const Step &s : {Step{0.0f, 0.0f, 0}, Step{-1.0f, 0.0f, 4}, Step{0.0f, 0.5f, 4}, Step{1.0f, 1.0f, 4},
                          Step{1.3f, 1.0f, 4}, Step{-1.0f, 0.0f, 4}}) {
        EXPECT_FLOAT_EQ(window_trigger(s.value, seen, 4), s.want) << s.value;
        EXPECT_EQ(seen, s.seen_after) << s.value;
    }
    uint8_t other = 1;
    EXPECT_FLOAT_EQ(window_trigger(0.0f, other, 2), 0.0f) << "each bit belongs to one trigger";
}
