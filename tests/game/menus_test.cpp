#include <gtest/gtest.h>

#include "fixture.hpp"

static Controls press(int step = 0, bool confirm = false, bool back = false, bool start = false, bool select = false) {
    Controls c;
    c.step = step;
    c.confirm = confirm;
    c.back = back;
    c.start = start;
    c.select = select;
    return c;
}

TEST(Menus, HomeRowsWrapAndAct) {
    Game g = Game::create(Prefs{});
    g.update(press(-1), 0.1f);
    EXPECT_EQ(g.menu, 2);
    EXPECT_EQ(g.cues, cues_of({Cue::Tap}));
    g.update(press(+1), 0.1f);
    EXPECT_EQ(g.menu, 0);

    // Step and confirm in one frame: the confirm acts on the new row, the Field guide.
    g.cues.clear();
    g.update(press(+1, true), 0.1f);
    EXPECT_EQ(g.screen, Screen::Guide);
    EXPECT_EQ(g.cues, cues_of({Cue::Tap, Cue::Talk}));
    g.prefs.music = false;
    g.update(press(0, false, true), 0.1f);
    EXPECT_EQ(g.screen, Screen::Home);
    EXPECT_FALSE(g.prefs.music);
    EXPECT_NEAR(g.clock, 0.4f, 1e-6f);
    EXPECT_EQ(g.cues, cues_of({Cue::Tap}));

    g.update(press(0, false, true), 0.1f); // back does nothing on Home
    EXPECT_EQ(g.screen, Screen::Home);
    g.menu = 2;
    g.cues.clear();
    g.update(press(0, false, false, true), 0.1f);
    EXPECT_TRUE(g.quit);
    EXPECT_TRUE(g.cues.empty());

    g = Game::create(Prefs{});
    g.update(press(0, false, false, true), 0.1f); // START works like A
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_EQ(g.stage, 0u);
}

TEST(Menus, PauseSwitchesAndResumes) {
    Game g = empty_deck();
    g.bots.push_back(make_bot(0, {0.0f, -8.0f}));
    g.update(press(0, false, false, true), 0.1f);
    ASSERT_EQ(g.screen, Screen::Pause);
    EXPECT_EQ(g.menu, 0);
    const float elapsed = g.elapsed;

    g.update(press(+1, true), 0.1f); // Music
    EXPECT_FALSE(g.prefs.music);
    EXPECT_TRUE(g.unsaved);
    EXPECT_EQ(g.screen, Screen::Pause);
    EXPECT_FLOAT_EQ(g.elapsed, elapsed); // a pause holds every play timer

    g.unsaved = false;
    g.update(press(0, true, true), 0.1f); // confirm with back resumes without a switch
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_FALSE(g.prefs.music);
    EXPECT_FALSE(g.unsaved);
    EXPECT_EQ(g.menu, 1);

    // Back to port from the fifth row: two Taps, one record write.
    g.screen = Screen::Pause;
    g.menu = 4;
    g.cues.clear();
    g.update(press(0, true), 0.1f);
    EXPECT_EQ(g.screen, Screen::Home);
    EXPECT_TRUE(g.unsaved);
    EXPECT_FALSE(g.prefs.music);
    EXPECT_EQ(g.cues, cues_of({Cue::Tap, Cue::Tap}));
}

TEST(Menus, PerkLostAndWon) {
    // Route 0 cleared, row 1: Shell vest, and route 1 starts at 140/140.
    Game g = empty_deck(0);
    g.screen = Screen::Perk;
    g.update(press(+1, false, false, true), 0.1f);
    EXPECT_TRUE(g.perks[SHELL_VEST]);
    EXPECT_FALSE(g.perks[RAPID_TIDE]);
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_EQ(g.stage, 1u);
    EXPECT_EQ(g.hp, 140);
    EXPECT_EQ(g.max_hp, 140);

    // Retry puts the score and the letters back to the route's start.
    g.score = 5000;
    g.delivered = 20;
    g.route_score = 3000;
    g.route_delivered = 11;
    g.screen = Screen::Lost;
    g.menu = 0;
    g.update(press(0, true), 0.1f);
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_EQ(g.stage, 1u);
    EXPECT_EQ(g.score, 3000);
    EXPECT_EQ(g.delivered, 11);
    EXPECT_TRUE(g.perks[SHELL_VEST]);

    // Confirm with back on Lost goes home, as does back alone.
    for (Controls c : {press(0, true, true), press(0, false, true), press(+1, true)}) {
        g.screen = Screen::Lost;
        g.menu = 0;
        g.update(c, 0.1f);
        EXPECT_EQ(g.screen, Screen::Home);
        g.perks[SHELL_VEST] = true;
    }

    // SELECT switches the language on Won but not on Play.
    g.screen = Screen::Won;
    g.cues.clear();
    g.update(press(0, false, false, false, true), 0.1f);
    EXPECT_TRUE(g.prefs.chinese);
    EXPECT_TRUE(g.unsaved);
    EXPECT_EQ(g.cues, cues_of({Cue::Talk}));
    EXPECT_EQ(g.screen, Screen::Won);
    g.update(press(0, false, true), 0.1f);
    EXPECT_EQ(g.screen, Screen::Home);

    g = empty_deck();
    g.bots.push_back(make_bot(0, {0.0f, -8.0f}));
    g.update(press(0, false, false, false, true), 0.1f);
    EXPECT_FALSE(g.prefs.chinese);
    EXPECT_FALSE(g.unsaved);
}
