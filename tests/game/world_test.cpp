#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "fixture.hpp"

constexpr float PI = std::numbers::pi_v<float>;

TEST(World, HeadingsAndWrap) {
    EXPECT_NEAR(forward(0.0f).x, 0.0f, 1e-6f);
    EXPECT_NEAR(forward(0.0f).y, -1.0f, 1e-6f);
    EXPECT_NEAR(forward(PI / 2).x, 1.0f, 1e-6f);
    for (float a : {-3.0f, -1.0f, 0.0f, 0.5f, 2.5f})
        EXPECT_NEAR(angle(forward(a)), a, 1e-5f) << a;

    struct Case {
        float in, want;
    };
    for (auto [in, want] : {Case{0.0f, 0.0f}, Case{PI, -PI}, Case{-PI, -PI}, Case{3 * PI / 2, -PI / 2},
                            Case{-3 * PI / 2, PI / 2}, Case{7 * PI + 0.25f, -PI + 0.25f}}) {
        const float got = wrap(in);
        EXPECT_NEAR(got, want, 1e-4f) << in;
        EXPECT_GE(got, -PI);
        EXPECT_LT(got, PI);
    }
}

TEST(World, BlockedBySegments) {
    const std::vector<Block> walls{{0.0f, 0.0f, 1.0f, 1.0f}};
    struct Case {
        glm::vec2 a, b;
        float grow;
        bool want;
    };
    for (auto [a, b, grow, want] : {
             Case{{-3, 0}, {3, 0}, 0, true},            // straight through
             Case{{-3, 2}, {3, 2}, 0, false},           // passes beside
             Case{{-3, 2}, {3, 2}, 1.1f, true},         // ... but not beside a grown block
             Case{{-3, 0}, {-1, 0}, 0, false},          // only touches the face at its end
             Case{{-3, 0}, {-0.99f, 0}, 0, true},       // reaches just inside
             Case{{5, 5}, {5, 5}, 0, false},            // a point outside
             Case{{0.5f, 0.5f}, {0.5f, 0.5f}, 0, true}, // a point inside
             Case{{2, -3}, {2, 3}, 0, false},           // parallel to a face, outside
             Case{{-1, -3}, {-1, 3}, 0, true},          // along the face itself
         })
        EXPECT_EQ(blocked(walls, a, b, grow), want) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    EXPECT_TRUE(visible(walls, {-3, 2}, {3, 2}));
}

TEST(World, SlideStopsAtFacesAndEdges) {
    const std::vector<Block> walls{{0.0f, 0.0f, 1.0f, 1.0f}};
    const float r = 0.5f;
    // From the -x side into the block: stops exactly at x - hx - r.
    glm::vec2 p = slide(walls, {-3.0f, 0.0f}, {5.0f, 0.0f}, r);
    EXPECT_FLOAT_EQ(p.x, -1.5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    // Pressed against the face, moving along it is not hindered.
    p = slide(walls, {-1.5f, 0.0f}, {0.3f, 0.8f}, r);
    EXPECT_FLOAT_EQ(p.x, -1.5f);
    EXPECT_FLOAT_EQ(p.y, 0.8f);
    // From the +z side.
    p = slide(walls, {0.2f, 4.0f}, {0.0f, -5.0f}, r);
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    // The arena edge holds the body's rim inside.
    p = slide({}, {11.0f, -11.0f}, {5.0f, -5.0f}, r);
    EXPECT_FLOAT_EQ(p.x, ARENA - r);
    EXPECT_FLOAT_EQ(p.y, -(ARENA - r));
    // A body already inside a block is not pushed out.
    p = slide(walls, {0.2f, 0.2f}, {0.1f, 0.0f}, r);
    EXPECT_FLOAT_EQ(p.x, 0.3f);
}

TEST(World, RandomSequenceAndSparkCap) {
    Game g = Game::create(Prefs{});
    const float first = g.next_random();
    EXPECT_EQ(g.seed, 13u * 1664525u + 1013904223u);
    EXPECT_FLOAT_EQ(first, static_cast<float>(g.seed >> 8) / 16777216.0f);
    for (int i = 0; i < 1000; ++i) {
        const float r = g.next_random();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }

    g.fx.assign(86, Spark{});
    const uint32_t before = g.seed;
    g.burst({1, 2, 3}, 4, 3.0f, 0x123456);
    EXPECT_EQ(g.fx.size(), 88u);
    EXPECT_EQ(g.fx.back().color, 0x123456u);
    EXPECT_GE(g.fx.back().life, 0.18f);
    EXPECT_LE(g.fx.back().life, 0.51f);
    const uint32_t after = g.seed;
    EXPECT_NE(before, after);
    g.burst({1, 2, 3}, 4, 3.0f, 0x123456);
    EXPECT_EQ(g.fx.size(), 88u);
    EXPECT_EQ(g.seed, after); // a full list draws no random numbers
}

TEST(World, SayRaisesTalkOnlyForNewAlerts) {
    Game g = empty_deck();
    g.say(6);
    g.say(6);
    EXPECT_EQ(count_cue(g, Cue::Talk), 1);
    EXPECT_EQ(g.message, 6u);
    EXPECT_FLOAT_EQ(g.toast, TOAST_TIME);
    g.toast = 0.0f; // the toast has gone: the same alert speaks again
    g.say(6);
    EXPECT_EQ(count_cue(g, Cue::Talk), 2);
    g.say(8);
    g.say(3);
    EXPECT_EQ(count_cue(g, Cue::Talk), 2);
    EXPECT_EQ(g.message, 3u);
}
