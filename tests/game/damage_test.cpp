#include <gtest/gtest.h>

#include "fixture.hpp"

TEST(Damage, DestructionScoresWithTheChain) {
    // A 17-damage shot on a kind-1 bot with 12 hp left.
    Game g = empty_deck();
    g.bots = {make_bot(1, {0.0f, 0.0f}), make_bot(0, {3.0f, 0.0f})};
    g.bots[0].hp = 12;
    g.chain = 2;
    g.strike(0, 17, false);
    EXPECT_EQ(g.score, 17 + 135 * 3);
    EXPECT_EQ(g.chain, 3);
    EXPECT_TRUE(g.critical); // a destroying hit counts as critical for the marker
    EXPECT_FLOAT_EQ(g.hit, 0.17f);
    ASSERT_EQ(g.bots.size(), 1u);
    EXPECT_EQ(g.bots[0].kind, 0u); // the last bot took the hole
    EXPECT_EQ(count_cue(g, Cue::Break), 1);
    EXPECT_FLOAT_EQ(g.slow, 0.041f);
    ASSERT_EQ(g.pop.size(), 1u);
    EXPECT_EQ(g.pop[0].amount, 17);
    EXPECT_EQ(g.fx.size(), 6u + 18u + 10u);

    // Three kind-0 bots in a row: 90, 180 and 270 on top of their damage; the third drops a letter.
    g = empty_deck();
    for (int i = 0; i < 3; ++i)
        g.bots.push_back(make_bot(0, {-3.0f + 3.0f * i, 0.0f}));
    for (int want : {90, 180, 270}) {
        const int before = g.score;
        g.strike(0, 60, true);
        EXPECT_EQ(g.score - before, 60 + want);
    }
    EXPECT_EQ(g.delivered, 3);
    ASSERT_EQ(g.letters.size(), 1u);
    EXPECT_FLOAT_EQ(g.letters[0].life, 11.0f);

    // Every kind-2 bot drops a letter; the chain ran out meanwhile.
    g.chain = 0;
    g.bots = {make_bot(2, {5.0f, 5.0f})};
    g.strike(0, 200, false);
    EXPECT_EQ(g.letters.size(), 2u);
    EXPECT_EQ(g.letters[1].pos, glm::vec2(5.0f, 5.0f));
}

TEST(Damage, HitsFillTheGaugeToExactlyFull) {
    Game g = empty_deck();
    g.bots = {make_bot(2, {0.0f, 0.0f})};
    g.energy = 98.0f;
    g.strike(0, 17, false);
    EXPECT_FLOAT_EQ(g.energy, 100.0f);
    EXPECT_EQ(count_cue(g, Cue::Hit), 1);
    EXPECT_GT(glm::length(g.bots[0].push), 2.3f); // knocked away from the courier
}

TEST(Damage, HostileOrbsAndGuard) {
    // Two orbs in the same step: the first hurts, the second meets the fresh guard.
    Game g = empty_deck(1);
    g.player = {0.0f, 0.0f};
    g.orbs = {{{0.0f, 1.4f, -0.3f}, {0.0f, 0.0f, 1.0f}, false}, {{0.3f, 1.4f, 0.0f}, {-1.0f, 0.0f, 0.0f}, false}};
    g.orb_phase(1.0f / 60.0f);
    EXPECT_TRUE(g.orbs.empty());
    EXPECT_EQ(g.hp, 100 - 13);
    EXPECT_EQ(count_cue(g, Cue::Hurt), 1);
    // The last orb is visited first: the hurt comes from +x.
    EXPECT_NEAR(g.hurt_angle, angle({1.0f, 0.0f}), 1e-5f);

    // Inside a dash's guard an orb just vanishes; returned orbs never hurt.
    g = empty_deck();
    g.player = {0.0f, 0.0f};
    g.guard = 0.29f;
    g.orbs = {{{0.0f, 1.4f, -0.3f}, {0.0f, 0.0f, 1.0f}, false}};
    g.orb_phase(1.0f / 60.0f);
    EXPECT_TRUE(g.orbs.empty());
    EXPECT_EQ(g.hp, 100);
    g.guard = 0.0f;
    g.orbs = {{{0.0f, 1.4f, -0.3f}, {0.0f, 0.0f, 1.0f}, true}};
    g.orb_phase(1.0f / 60.0f);
    EXPECT_EQ(g.hp, 100);
    EXPECT_EQ(g.orbs.size(), 1u);

    // Orbs stop at freight and at the rim.
    g.orbs = {{{0.0f, 1.0f, -2.2f}, {0.0f, 0.0f, 60.0f}, false}, {{11.9f, 1.0f, 0.0f}, {60.0f, 0.0f, 0.0f}, false}};
    g.walls = {{0.0f, -1.5f, 1.0f, 0.2f}};
    g.orb_phase(1.0f / 60.0f);
    EXPECT_TRUE(g.orbs.empty());
}

TEST(Damage, LowHealthCallsForALetter) {
    Game g = empty_deck();
    g.hp = 40;
    g.hurt_player(14, {0.0f, 0.0f});
    EXPECT_EQ(g.hp, 26);
    EXPECT_EQ(g.message, 6u);
    EXPECT_EQ(count_cue(g, Cue::Talk), 1);
    EXPECT_EQ(g.chain, 0);
    g.hurt_player(99, {0.0f, 0.0f});
    EXPECT_EQ(g.hp, 0);
    EXPECT_EQ(count_cue(g, Cue::Talk), 1); // still showing
}

TEST(Damage, ReturnedOrbsHitTheShieldedBoss) {
    for (bool high : {false, true}) {
        Game g = empty_deck(2);
        g.perks[HIGH_TIDE] = high;
        g.ward = 3.0f;
        g.bots = {make_bot(BOSS, {0.0f, -4.0f})};
        g.orbs = {{{0.0f, 2.0f, -2.5f}, {0.0f, 0.0f, -19.0f}, true}};
        g.orb_phase(1.0f / 60.0f);
        EXPECT_TRUE(g.orbs.empty());
        EXPECT_EQ(g.bots[0].hp, 900 - (high ? 105 : 66));
        EXPECT_EQ(count_cue(g, Cue::Critical), 1);

        // A plain shot only sparks on the shield.
        g.cues.clear();
        g.player = {0.0f, 4.0f};
        g.fire_shot();
        EXPECT_EQ(g.bots[0].hp, 900 - (high ? 105 : 66));
        EXPECT_EQ(count_cue(g, Cue::Hit), 1);
        EXPECT_EQ(g.fx.size(), 12u + 6u);
    }
}

TEST(Letters, DrawnInAndPickedUpOnlyInSight) {
    Game g = empty_deck();
    g.bots = {make_bot(0, {0.0f, -9.0f})};
    g.player = {0.0f, 0.0f};
    g.hp = 90;
    g.energy = 95.0f;
    g.letters = {{{0.0f, 3.0f}, 11.0f}};
    g.letter_phase(0.1f);
    EXPECT_NEAR(g.letters[0].pos.y, 2.2f, 1e-5f); // flies at 8 units/s
    g.letters[0].pos = {0.0f, 1.0f};
    g.letter_phase(0.1f);
    EXPECT_TRUE(g.letters.empty());
    EXPECT_EQ(g.hp, 100); // capped at max_hp
    EXPECT_EQ(g.score, 80);
    EXPECT_FLOAT_EQ(g.energy, 100.0f);
    EXPECT_EQ(g.message, 8u);
    EXPECT_EQ(count_cue(g, Cue::Heal), 1);

    // Behind freight a letter at the courier's feet neither moves nor heals, and expires after 11 s.
    g = empty_deck();
    g.player = {0.0f, 0.0f};
    g.hp = 50;
    g.walls = {{0.0f, 0.5f, 1.0f, 0.1f}};
    g.letters = {{{0.0f, 0.9f}, 11.0f}};
    for (int i = 0; i < 109; ++i)
        g.letter_phase(0.1f);
    ASSERT_EQ(g.letters.size(), 1u);
    EXPECT_EQ(g.letters[0].pos, glm::vec2(0.0f, 0.9f));
    EXPECT_EQ(g.hp, 50);
    g.letter_phase(0.2f);
    EXPECT_TRUE(g.letters.empty());
}

TEST(Letters, DefeatSkipsThemAndEndsTheRoute) {
    Game g = empty_deck();
    g.bots = {make_bot(0, {0.0f, -9.0f})};
    g.player = {0.0f, 0.0f};
    g.hp = 5;
    g.score = 400;
    g.prefs.best = 100;
    g.letters = {{{0.0f, 0.5f}, 11.0f}};
    g.orbs = {{{0.0f, 1.4f, -0.3f}, {0.0f, 0.0f, 1.0f}, false}};
    g.update(Controls{}, 1.0f / 60.0f);
    EXPECT_EQ(g.hp, 0);
    EXPECT_EQ(g.letters.size(), 1u);
    EXPECT_FLOAT_EQ(g.letters[0].life, 11.0f);
    EXPECT_EQ(g.screen, Screen::Lost);
    EXPECT_EQ(count_cue(g, Cue::Lose), 1);
    EXPECT_EQ(g.prefs.best, 400);
    EXPECT_TRUE(g.unsaved);
}
