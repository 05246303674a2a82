/*
 * Drives the autopilot with hand-made game states and checks the buttons and stick it answers
 * with, then plays whole deliveries. Where the effect matters as well as the input, the frame goes
 * through read_controls into Game::update, with the latch carried from one frame to the next.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/game.hpp"
#include "replay/autopilot.hpp"
#include "replay/delivery.hpp"

static bool held(const InputFrame &f, LogicalButton b) { return f.merged.held[index_of(b)]; }

// Route 0 just started, with the walls removed so that they play no part in these cases.
static Game on_deck() {
    Game g = Game::create(Prefs{});
    g.start_route(0);
    g.walls.clear();
    return g;
}

TEST(Autopilot, PicksThePerkRowItWants) {
    Game g = on_deck();
    g.screen = Screen::Perk;
    uint16_t latch = 0;
    // Wanted 0 on row 0: START in the first frame.
    InputFrame f = autopilot(g, 0, 0);
    EXPECT_TRUE(held(f, LogicalButton::Start));
    EXPECT_FALSE(held(f, LogicalButton::Down));
    g.update(read_controls(f, latch), 1.0f / 60.0f);
    EXPECT_TRUE(g.perks[RAPID_TIDE]);
    EXPECT_EQ(g.stage, 1u);

    // After route 1 the high half counts: wanted 1 takes DOWN, then START.
    g.screen = Screen::Perk;
    g.menu = 0;
    latch = 0;
    // The choice for the second perk sits from bit 32 up; the low half stays 0, as the first perk
    // used.
    const uint64_t choices = uint64_t{1} << 32;
    f = autopilot(g, 1, choices);
    EXPECT_TRUE(held(f, LogicalButton::Down));
    g.update(read_controls(f, latch), 1.0f / 60.0f);
    EXPECT_EQ(g.menu, 1);
    f = autopilot(g, 2, choices);
    EXPECT_TRUE(held(f, LogicalButton::Start));
    g.update(read_controls(f, latch), 1.0f / 60.0f);
    // Perks are stored two to a route, so row 1 after route 1 is index 3.
    EXPECT_TRUE(g.perks[2 * 1 + 1]);
    EXPECT_EQ(g.stage, 2u);
    EXPECT_TRUE(f.pads.empty());
}

TEST(Autopilot, WalksToTheMarkAndFacesThreats) {
    Game g = on_deck();
    for (float yaw : {0.0f, 1.0f, -2.5f}) {
        g.yaw = yaw;
        uint16_t latch = 0;
        const Controls c = read_controls(autopilot(g, 0, 0), latch);
        EXPECT_TRUE(c.fire);
        // Turns the stick back into a world direction, sideways plus forward, so the same walk is
        // expected at every yaw.
        const glm::vec2 w = c.move.x * glm::vec2{std::cos(yaw), std::sin(yaw)} + c.move.y * forward(yaw);
        EXPECT_NEAR(w.x, 0.0f, 1e-5f) << yaw;
        EXPECT_NEAR(w.y, -1.0f, 1e-5f) << yaw; // from (0, 8) towards (0, 3)
    }
    // Within 1 of the mark the stick shortens, so the walk slows to a stop.
    g.player = {0.3f, 3.4f};
    const InputFrame near = autopilot(g, 1, 0);
    // The offset to the mark is (0.3, 0.4), whose length is 0.5.
    EXPECT_NEAR(std::hypot(near.merged.left[0], near.merged.left[1]), 0.5f, 1e-5f);

    g.focus.reset();
    // Without a focus, Y is down on frame 30 and up again on 31, so it is a tap and not a hold.
    EXPECT_TRUE(held(autopilot(g, 30, 0), LogicalButton::Y));
    EXPECT_FALSE(held(autopilot(g, 31, 0), LogicalButton::Y));
    g.focus = 0;
    EXPECT_FALSE(held(autopilot(g, 30, 0), LogicalButton::Y));
}

// A pulse needs the full 100 energy and a reason: an orb not yet returned, or two bots near. The
// bot here stands 4 away from the player.
TEST(Autopilot, PulsesOnlyWhenItPays) {
    Game g = on_deck();
    g.player = {0.0f, 3.0f};
    g.energy = 100.0f;
    g.bots.resize(1);
    g.bots[0].at = {0.0f, -1.0f};
    g.orbs = {{{0, 1, 0}, {0, 0, 1}, true}};
    EXPECT_FALSE(held(autopilot(g, 0, 0), LogicalButton::X)); // a returned orb and one bot near
    g.orbs[0].returned = false;
    EXPECT_TRUE(held(autopilot(g, 0, 0), LogicalButton::X));
    g.orbs.clear();
    g.bots.push_back(g.bots[0]);
    EXPECT_TRUE(held(autopilot(g, 0, 0), LogicalButton::X)); // two bots near
    g.energy = 99.0f;
    EXPECT_FALSE(held(autopilot(g, 0, 0), LogicalButton::X));
}

TEST(AutopilotDeathTest, StopsOnAScreenItCannotPlay) {
    // Stage and wave differ, so the message also shows that they are printed in the right order.
    // EXPECT_DEATH runs the call in a child process.
    Game g = on_deck();
    g.screen = Screen::Lost;
    g.stage = 2;
    g.wave = 1;
    EXPECT_DEATH(autopilot(g, 0, 0), "unexpected Lost on route 2 wave 1");
}

TEST(Delivery, PlaysFromHomeToWonTheSameEveryTime) {
    const Delivery first = play_delivery(0);
    EXPECT_EQ(first.game.screen, Screen::Won);
    // Asserted, because the next line dereferences the optional.
    ASSERT_TRUE(first.boss_frame);
    EXPECT_LT(*first.boss_frame, first.won_frame);
    EXPECT_TRUE(first.game.perks[RAPID_TIDE]);
    EXPECT_TRUE(first.game.perks[HIGH_TIDE]);
    EXPECT_GT(first.game.hp, 0);
    const Delivery again = play_delivery(0);
    EXPECT_EQ(again.won_frame, first.won_frame);
    EXPECT_EQ(again.game.score, first.game.score);
    // An equal seed at the end shows that the random state also finished the same.
    EXPECT_EQ(again.game.seed, first.game.seed);
}
