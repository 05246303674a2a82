/*
 * Checks how a Game sets up its routes and waves and what it carries from one to the next.
 * start_route fills in health, energy, walls and the first wave. spawn_wave also runs alone on the
 * fixture's empty deck, so a test can place the player first and see the cues of that one call.
 * The last cases return to the home screen and pass numbers outside the tables.
 */
#include <gtest/gtest.h>

#include "fixture.hpp"

TEST(Route, FirstRouteStartsFresh) {
    Game g = Game::create(Prefs{});
    g.start_route(0);
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_EQ(g.hp, 100);
    EXPECT_EQ(g.max_hp, 100);
    EXPECT_FLOAT_EQ(g.energy, 50.0f);
    EXPECT_FLOAT_EQ(g.reload, 0.17f);
    EXPECT_TRUE(g.orbs.empty() && g.fx.empty() && g.letters.empty() && g.pop.empty());
    ASSERT_EQ(g.bots.size(), 3u);
    EXPECT_EQ(g.bots[0].kind, 0u);
    EXPECT_EQ(g.bots[1].kind, 0u);
    EXPECT_EQ(g.bots[2].kind, 1u);
    EXPECT_EQ(g.message, 0u);
    EXPECT_FLOAT_EQ(g.toast, 2.55f);
    EXPECT_EQ(g.cues, cues_of({Cue::Alert, Cue::Start}));
    EXPECT_EQ(g.walls.size(), QUAY_BLOCKS.size());
    // From (0, 8) the three bots take the first three spawn points.
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(g.bots[j].at, SPAWN_POINTS[j]) << j;
        // Phase and volley grow with the bot's index, so no two bots of the wave start alike: the
        // third has phase 3.06 and volley 2.66.
        EXPECT_FLOAT_EQ(g.bots[j].phase, 1.53f * j);
        EXPECT_FLOAT_EQ(g.bots[j].volley, 1.8f + 0.43f * j);
    }
}

TEST(Route, LaterRoutesKeepTheDeliveryAndTakeTheVest) {
    Game g = Game::create(Prefs{});
    g.perks[SHELL_VEST] = true;
    g.score = 1234;
    g.delivered = 11;
    g.elapsed = 30.0f;
    g.seed = 99;
    g.start_route(1);
    EXPECT_EQ(g.hp, 140);
    EXPECT_EQ(g.max_hp, 140);
    EXPECT_FLOAT_EQ(g.energy, 100.0f);
    EXPECT_EQ(g.score, 1234);
    // The route fields take the running values as the route starts, here score 1234 and delivered
    // 11.
    EXPECT_EQ(g.route_score, 1234);
    EXPECT_EQ(g.route_delivered, 11);
    EXPECT_FLOAT_EQ(g.elapsed, 30.0f);
    EXPECT_EQ(g.message, 1u);
    EXPECT_EQ(g.bots.size(), 4u);
    EXPECT_EQ(g.walls.size(), PORT_BLOCKS.size());
}

TEST(Route, SpawnPointsAvoidThePlayerAndEachOther) {
    // A player standing on point 0: the first bot skips it.
    Game g = empty_deck(0);
    g.player = {0.0f, -3.0f};
    g.spawn_wave();
    ASSERT_EQ(g.bots.size(), 3u);
    for (const Bot &b : g.bots)
        EXPECT_GT(glm::distance(b.at, g.player), 5.0f);
    EXPECT_EQ(g.bots[0].at, SPAWN_POINTS[3]); // 1 and 2 are within 5 of the player
    EXPECT_EQ(g.bots[1].at, SPAWN_POINTS[4]);
    EXPECT_EQ(g.bots[2].at, SPAWN_POINTS[5]); // 3 and 4 are taken
    EXPECT_EQ(g.cues, cues_of({Cue::Alert}));

    // The boss wave: the Zedud Erada on point 0, the others from base 6.
    g = empty_deck(2);
    g.wave = 2;
    g.spawn_wave();
    ASSERT_EQ(g.bots.size(), 3u);
    EXPECT_EQ(g.bots[0].kind, BOSS);
    EXPECT_EQ(g.bots[0].hp, 900);
    EXPECT_EQ(g.bots[0].at, SPAWN_POINTS[0]);
    // The bot's index is added to the base: 6 + 1 gives point 7, and 6 + 2 gives point 8, which is
    // passed over for 9.
    EXPECT_EQ(g.bots[1].at, SPAWN_POINTS[7]);
    EXPECT_EQ(g.bots[2].at, SPAWN_POINTS[9]); // point 8 is within 5 of the player
}

TEST(Route, BackToPortKeepsOnlyPrefsAndClock) {
    Game g = empty_deck(1);
    g.prefs.best = 500;
    g.prefs.chinese = true;
    g.unsaved = true;
    g.clock = 42.0f;
    g.score = 300;
    g.perks[HIGH_TIDE] = true;
    g.cues.push_back(Cue::Fire);
    g.back_to_port();
    EXPECT_EQ(g.screen, Screen::Home);
    EXPECT_EQ(g.prefs.best, 500);
    EXPECT_TRUE(g.prefs.chinese);
    EXPECT_TRUE(g.unsaved);
    EXPECT_FLOAT_EQ(g.clock, 42.0f);
    EXPECT_EQ(g.score, 0);
    EXPECT_FALSE(g.perks[HIGH_TIDE]);
    EXPECT_EQ(g.seed, 13u);
    // The Fire queued above is gone with the rest of the old game, and the return itself leaves
    // one Tap.
    EXPECT_EQ(g.cues, cues_of({Cue::Tap}));
}

TEST(RouteDeathTest, OutOfTableCallsStopTheProgram) {
    Game g = empty_deck(0);
    // A death test runs its statement in a child process, so g is unchanged here and the next
    // check can go on with it.
    EXPECT_DEATH(g.start_route(3), "no such route");
    g.wave = 3;
    EXPECT_DEATH(g.spawn_wave(), "no such wave");
    g = empty_deck(2);
    g.screen = Screen::Perk;
    Controls c;
    c.confirm = true;
    EXPECT_DEATH(g.update(c, 0.1f), "perk choice outside the offer");
}
