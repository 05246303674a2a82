#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "fixture.hpp"

constexpr float PI = std::numbers::pi_v<float>;

TEST(Play, DashCoversThreeAndAHalfUnits) {
    for (glm::vec2 move : {glm::vec2{0.0f, 0.0f}, glm::vec2{1.0f, 0.0f}}) {
        Game g = empty_deck();
        g.player = {0.0f, 0.0f};
        Controls c;
        c.back = true;
        c.move = move * 0.05f; // too slight to count as a direction: straight ahead
        if (move.x != 0.0f)
            c.move = move;
        g.update(c, 0.001f);
        EXPECT_EQ(count_cue(g, Cue::Dash), 1);
        EXPECT_GE(g.guard, 0.28f);
        Controls still;
        for (int i = 0; i < 400; ++i)
            g.update(still, 0.001f);
        const glm::vec2 want = move.x != 0.0f ? glm::vec2{1.0f, 0.0f} : forward(0.0f);
        EXPECT_NEAR(glm::dot(g.player, want), 3.6f, 0.03f) << move.x;
        EXPECT_FLOAT_EQ(g.dash, 0.0f);
    }
    // Jet fins shorten the cooldown; a second dash inside it is refused.
    Game g = empty_deck();
    g.perks[JET_FINS] = true;
    Controls c;
    c.back = true;
    g.update(c, 0.01f);
    EXPECT_NEAR(g.dash_cd, 0.63f, 1e-6f);
    g.update(c, 0.01f);
    EXPECT_EQ(count_cue(g, Cue::Dash), 1);
}

TEST(Play, NoShotDuringTheLull) {
    Game g = empty_deck();
    g.bots.push_back(make_bot(0, {0.0f, 2.0f}));
    g.lull = 1.0f;
    Controls c;
    c.fire = true;
    g.update(c, 1.0f / 60.0f);
    EXPECT_EQ(count_cue(g, Cue::Fire), 0);
    EXPECT_FLOAT_EQ(g.muzzle, 0.0f);
    EXPECT_EQ(g.bots[0].hp, 55);
}

TEST(Play, SlowMotionRunsOutInTheThirdFrame) {
    Game g = empty_deck();
    g.bots.push_back(make_bot(0, {0.0f, -6.0f})); // keeps the wave from clearing
    g.slow = 0.041f;
    const Controls c;
    for (int frame = 0; frame < 3; ++frame) {
        const float before = g.elapsed;
        g.update(c, 1.0f / 60.0f);
        EXPECT_NEAR(g.elapsed - before, 0.003f, 1e-6f) << frame;
    }
    EXPECT_FLOAT_EQ(g.slow, 0.0f);
    const float before = g.elapsed;
    g.update(c, 1.0f / 60.0f);
    EXPECT_NEAR(g.elapsed - before, 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(g.clock, 4.0f / 60.0f, 1e-6f); // the real clock is never slowed
}

TEST(Play, CriticalWindowOfACharging) {
    struct Case {
        float error;  // heading error towards the bot, radians
        float volley; // below 0.61 it is charging
        bool crit;
    };
    // A kind-0 bot 10 units away: the window is 1.05 * 0.062 = 0.0651 rad.
    for (auto [error, volley, crit] :
         {Case{0.0f, 0.5f, true}, Case{0.064f, 0.5f, true}, Case{0.067f, 0.5f, false}, Case{0.0f, 0.7f, false}}) {
        Game g = empty_deck();
        g.player = {0.0f, 8.0f};
        Bot b = make_bot(0, g.player + forward(error) * 10.0f);
        b.volley = volley;
        g.bots.push_back(b);
        g.fire_shot();
        ASSERT_EQ(g.bots.size(), 1u);
        EXPECT_EQ(g.bots[0].hp, 55 - (crit ? 38 : 17)) << error << " " << volley;
        EXPECT_EQ(g.critical, crit);
        EXPECT_EQ(count_cue(g, crit ? Cue::Critical : Cue::Hit), 1);
        EXPECT_FLOAT_EQ(g.slow, crit ? 0.028f : 0.0f);
    }
}

TEST(Play, ShotsWithoutATarget) {
    struct Case {
        float pitch;
        float reach; // ground distance to the impact
        bool sparks;
    };
    // A block whose near face is 3 units ahead of the gun.
    for (auto [pitch, reach, sparks] :
         {Case{0.0f, 3.0f, true}, Case{0.3f, 30.0f, false}, Case{-0.5f, -EYE / std::tan(-0.5f), true}}) {
        Game g = empty_deck();
        g.player = {0.0f, 8.0f};
        g.walls = {{0.0f, 4.0f, 1.0f, 1.0f}};
        g.pitch = pitch;
        g.fire_shot();
        EXPECT_NEAR(8.0f - g.impact.z, reach, 1e-4f) << pitch;
        EXPECT_NEAR(g.impact.x, 0.0f, 1e-5f);
        EXPECT_GE(g.impact.y, 0.06f);
        EXPECT_EQ(g.fx.size(), sparks ? 4u : 0u) << pitch;
        EXPECT_EQ(count_cue(g, Cue::Fire), 1);
        EXPECT_FLOAT_EQ(g.reload, SHOT_INTERVAL);
    }
}

TEST(Play, TidePulseNeedsAFullGauge) {
    Game g = empty_deck();
    g.energy = 99.9f;
    Controls c;
    c.repel = true;
    g.update(c, 1.0f / 60.0f);
    EXPECT_EQ(count_cue(g, Cue::Pulse), 0);
    EXPECT_FLOAT_EQ(g.energy, 99.9f);

    g = empty_deck();
    g.energy = 100.0f;
    g.update(c, 1.0f / 60.0f);
    EXPECT_EQ(count_cue(g, Cue::Pulse), 1);
    EXPECT_FLOAT_EQ(g.energy, 0.0f);
    EXPECT_EQ(count_cue(g, Cue::Talk), 0); // no orb turned back
}

TEST(Play, TidePulseReturnsOrbsAndStrikesVisibleBots) {
    Game g = empty_deck();
    g.player = {0.0f, 0.0f};
    g.perks[HIGH_TIDE] = true;
    g.walls = {{4.0f, 0.0f, 0.5f, 2.0f}};
    g.bots = {make_bot(2, {-3.0f, 0.0f}), make_bot(2, {6.0f, 0.0f}), make_bot(0, {0.0f, 7.0f}),
              make_bot(2, {0.0f, -9.0f})};
    g.orbs = {{{0.0f, 1.0f, -3.0f}, {0.0f, 0.0f, 5.0f}, false}, {{1, 1, 1}, {1, 0, 0}, true}};
    g.tide_pulse();
    EXPECT_TRUE(g.orbs[0].returned);
    EXPECT_NEAR(g.orbs[0].dir.z, -19.0f, 1e-5f);
    EXPECT_EQ(g.orbs[1].dir, glm::vec3(1, 0, 0)); // already returned: left alone
    EXPECT_EQ(g.message, 5u);
    EXPECT_EQ(count_cue(g, Cue::Talk), 1);
    EXPECT_FLOAT_EQ(g.guard, PULSE_GUARD);
    // The near kind-2 bot takes 99; the one behind the block and the one beyond 8 are spared; the kind-0
    // bot breaks.
    ASSERT_EQ(g.bots.size(), 3u);
    int struck = 0;
    for (const Bot &b : g.bots)
        if (b.hp == 115 - 99)
            ++struck;
    EXPECT_EQ(struck, 1);
    EXPECT_EQ(g.delivered, 1);
}

TEST(Play, FaceAThreat) {
    // No bots: a turn-around at 15 rad/s, done in about 0.21 s.
    Game g = empty_deck();
    g.pitch = 0.4f;
    Controls c;
    c.face = true;
    g.update(c, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(g.pitch, 0.0f);
    const Controls none;
    int frames = 1;
    while (g.turn_to && frames < 60) {
        g.update(none, 1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 13);
    EXPECT_NEAR(std::cos(g.yaw), -1.0f, 1e-5f);

    // A nearer bot behind freight costs 30 more than a farther one in the open.
    g = empty_deck();
    g.player = {0.0f, 0.0f};
    g.walls = {{2.0f, 0.0f, 0.5f, 0.5f}};
    g.bots = {make_bot(0, {4.0f, 0.0f}), make_bot(0, {0.0f, 9.0f})};
    g.face_threat();
    ASSERT_TRUE(g.turn_to);
    EXPECT_NEAR(wrap(*g.turn_to - PI), 0.0f, 1e-5f);
}
