#include <cmath>

#include <gtest/gtest.h>

#include "fixture.hpp"

TEST(Bots, AnUnseenBotHoldsItsFireAndPathsRoundTheBlock) {
    Game g = empty_deck();
    g.player = {0.0f, 5.0f};
    g.walls = {{0.0f, 0.0f, 2.0f, 1.0f}};
    Bot b = make_bot(0, {0.0f, -4.0f});
    b.volley = 0.1f;
    g.bots.push_back(b);
    for (int i = 0; i < 30; ++i) {
        g.bot_phase(1.0f / 60.0f);
        ASSERT_TRUE(blocked(g.walls, g.player, g.bots[0].at, 0.0f));
        EXPECT_GE(g.bots[0].volley, 0.58f);
    }
    EXPECT_TRUE(g.orbs.empty());
    // It walks to a corner, sideways, not into the freight.
    EXPECT_GT(std::fabs(g.bots[0].at.x), 0.5f);
    EXPECT_LT(g.bots[0].at.y, -1.0f - 0.53f + 0.001f);

    // In sight again it fires 0.58 s later at the earliest.
    g.walls.clear();
    int frames = 0;
    while (g.orbs.empty() && frames < 100) {
        g.bot_phase(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 35); // 0.58 s at 60 steps a second
    EXPECT_EQ(g.orbs.size(), 1u);
    EXPECT_EQ(count_cue(g, Cue::Alert), 1);
}

TEST(Bots, VolleysSpreadAndSinkTowardsTheEye) {
    Game g = empty_deck(2);
    g.wards = 1;
    Bot b = make_bot(BOSS, {0.0f, -2.0f});
    b.volley = 0.001f;
    g.bots.push_back(b);
    g.bot_phase(1.0f / 60.0f);
    ASSERT_EQ(g.orbs.size(), 7u); // 2 * (2 + wards) + 1
    const float s = 6.4f + 0.34f * 2;
    for (const Orb &o : g.orbs) {
        EXPECT_FALSE(o.returned);
        EXPECT_NEAR(glm::length(glm::vec2(o.dir.x, o.dir.z)), s, 1e-4f);
        EXPECT_LT(o.dir.y, 0.0f); // from 2.45 m down to the eye
    }
    EXPECT_NEAR(g.bots[0].volley, 1.82f - 0.24f - 0.18f, 1e-5f);
    // One Alert per queue however many bots fire.
    EXPECT_EQ(count_cue(g, Cue::Alert), 1);
}

TEST(Bots, TheZedudEradaRaisesOneShieldPerStep) {
    Game g = empty_deck(2);
    g.player = {0.0f, 8.0f};
    g.energy = 10.0f;
    Bot boss = make_bot(BOSS, {0.0f, -3.0f});
    boss.hp = 250; // fell from 650 in one blow
    g.bots.push_back(boss);
    g.bot_phase(1.0f / 60.0f);
    EXPECT_EQ(g.wards, 1u);
    EXPECT_FLOAT_EQ(g.ward, WARD_TIME);
    EXPECT_FLOAT_EQ(g.energy, 100.0f);
    EXPECT_EQ(g.message, 9u);
    EXPECT_EQ(count_cue(g, Cue::Talk), 1);
    ASSERT_EQ(g.bots.size(), 3u);
    EXPECT_EQ(g.bots[1].kind, 1u);
    EXPECT_EQ(g.bots[1].at, glm::vec2(-10.0f, -8.0f));
    EXPECT_EQ(g.bots[2].kind, 0u);
    EXPECT_FLOAT_EQ(g.bots[0].volley, 0.85f);
    EXPECT_FLOAT_EQ(g.bots[1].age, 0.0f); // escorts wait for the next step

    g.bot_phase(1.0f / 60.0f);
    EXPECT_EQ(g.wards, 2u);
    EXPECT_EQ(g.bots.size(), 5u);
    g.bot_phase(1.0f / 60.0f);
    EXPECT_EQ(g.wards, 2u); // never a third

    // With five bots on the deck no escorts come.
    g = empty_deck(2);
    g.bots.push_back(make_bot(BOSS, {0.0f, -3.0f}));
    g.bots[0].hp = 590;
    for (int i = 0; i < 4; ++i)
        g.bots.push_back(make_bot(0, {-9.0f + 4.5f * i, -9.0f}));
    g.bot_phase(1.0f / 60.0f);
    EXPECT_EQ(g.wards, 1u);
    EXPECT_EQ(g.bots.size(), 5u);
}

TEST(Bots, ShieldRunsOutWithAWarningUnlessTheBossFell) {
    Game g = empty_deck(2);
    g.ward = 0.01f;
    g.shield_timer(1.0f / 60.0f);
    EXPECT_EQ(g.message, 7u);
    EXPECT_FLOAT_EQ(g.toast, TOAST_TIME);
    EXPECT_EQ(count_cue(g, Cue::Talk), 0);

    // Killed under its shield by a returned orb: the shield drops with it, silently.
    g = empty_deck(2);
    Bot boss = make_bot(BOSS, {0.0f, 0.0f});
    boss.hp = 50;
    g.bots.push_back(boss);
    g.ward = 2.0f;
    g.orbs.push_back({{0.0f, 2.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, true});
    g.orb_phase(1.0f / 60.0f);
    EXPECT_TRUE(g.bots.empty());
    EXPECT_TRUE(g.boss_down);
    EXPECT_FLOAT_EQ(g.ward, 0.0f);
    g.shield_timer(1.0f / 60.0f);
    EXPECT_EQ(g.message, 2u);
}

TEST(Bots, ContactHurtsOutsideGuard) {
    Game g = empty_deck();
    g.player = {0.0f, 0.0f};
    g.bots.push_back(make_bot(0, {0.0f, -1.0f}));
    g.bot_phase(1.0f / 60.0f);
    EXPECT_EQ(g.hp, 86);
    EXPECT_FLOAT_EQ(g.guard, HURT_GUARD);
    g.bot_phase(1.0f / 60.0f);
    EXPECT_EQ(g.hp, 86);
    // Too close: the bot backs off.
    EXPECT_LT(g.bots[0].at.y, -1.0f);
}

TEST(Waves, ClearedWavesLullThenAdvanceAndTheLastWins) {
    Game g = empty_deck(2);
    g.wave = 1;
    const Controls c;
    g.update(c, 1.0f / 60.0f);
    EXPECT_EQ(count_cue(g, Cue::Clear), 1);
    EXPECT_EQ(g.message, 3u);
    EXPECT_GT(g.lull, 1.5f);
    int frames = 1;
    while (g.wave == 1 && frames < 200) {
        g.update(c, 1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 93, 1); // 1.55 s
    ASSERT_EQ(g.wave, 2u);      // the boss wave
    EXPECT_EQ(g.bots.size(), 3u);
    EXPECT_EQ(g.message, 4u);
    EXPECT_FLOAT_EQ(g.lull, 0.0f);

    // The last wave of route 2 cleared with 40 hp: 280 points, then the win.
    g = empty_deck(2);
    g.wave = 2;
    g.hp = 40;
    g.score = 1000;
    g.prefs.best = 900;
    while (g.screen == Screen::Play)
        g.update(c, 1.0f / 60.0f);
    EXPECT_EQ(g.screen, Screen::Won);
    EXPECT_EQ(g.score, 1280);
    EXPECT_EQ(g.prefs.best, 1280);
    EXPECT_TRUE(g.unsaved);
    EXPECT_EQ(count_cue(g, Cue::Win), 1);

    // Routes 0 and 1 lead to the perk choice.
    g = empty_deck(0);
    g.wave = 2;
    while (g.screen == Screen::Play)
        g.update(c, 1.0f / 60.0f);
    EXPECT_EQ(g.screen, Screen::Perk);
    EXPECT_EQ(g.score, 700);
    EXPECT_EQ(count_cue(g, Cue::Talk), 1);
}
