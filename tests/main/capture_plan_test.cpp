/*
 * Checks the rules that turn game state into capture names, music tracks and repeated controls,
 * along with the percentile helper. RunShots carries state from call to call: a shot it grants
 * starts a waiting time that the next one must respect, so the order of the calls and their frame
 * numbers matter.
 */
#include <gtest/gtest.h>

#include "main/capture_plan.hpp"
#include "main/frame_rules.hpp"
#include "main/stats.hpp"

TEST(CapturePlan, RunShotsKeepTheirDistance) {
    Game game;
    game.screen = Screen::Play;
    game.stage = 1;
    game.wave = 0;
    game.muzzle = 0.07f;
    RunShots shots;
    EXPECT_EQ(shots.name(game, 412), "run-1-0412");
    // Frame 479 is 67 frames after the last shot and 480 is 68 after it, which is just enough. The
    // refused call does not restart the wait.
    EXPECT_EQ(shots.name(game, 479), std::nullopt);
    EXPECT_EQ(shots.name(game, 480), "run-1-0480");

    game.stage = 2;
    game.wave = 2; // the boss wave: shots may follow after 22 frames
    game.muzzle = 0.0f;
    // With the muzzle at 0, the ward alone is what makes these frames worth a shot.
    game.ward = 1.0f;
    EXPECT_EQ(shots.name(game, 548), "run-2-0548");
    EXPECT_EQ(shots.name(game, 569), std::nullopt);
    EXPECT_EQ(shots.name(game, 570), "run-2-0570");
    EXPECT_EQ(shots.name(game, 12345), "run-2-12345"); // at least four digits, never cut
}

TEST(CapturePlan, QuietMomentsAndOtherScreens) {
    Game game;
    game.screen = Screen::Play;
    RunShots shots;
    game.muzzle = 0.063f; // not quite a flash
    game.pulse = 0.32f;
    EXPECT_EQ(shots.name(game, 100), std::nullopt);
    game.muzzle = 0.1f;
    // The muzzle value would be enough for a shot by itself, so it is the lull that holds it back.
    game.lull = 0.5f; // between waves nothing is filmed
    EXPECT_EQ(shots.name(game, 100), std::nullopt);
    game.screen = Screen::Perk;
    game.stage = 1;
    // The lull is still set: it only holds back shots during play, and the offer is named by its
    // stage, not its frame.
    EXPECT_EQ(shots.name(game, 100), "offer-1");
    game.screen = Screen::Won;
    EXPECT_EQ(shots.name(game, 100), "end");
    game.screen = Screen::Pause;
    EXPECT_EQ(shots.name(game, 100), std::nullopt);
}

TEST(CapturePlan, Percentiles) {
    // Each value equals its index, so the result shows directly which sample was picked.
    std::vector<double> times(100);
    for (size_t i = 0; i < times.size(); ++i)
        times[i] = static_cast<double>(i);
    EXPECT_EQ(percentile(times, 95), 95.0);
    EXPECT_EQ(percentile(times, 99), 99.0);
    const std::vector<double> one{4.5};
    EXPECT_EQ(percentile(one, 95), 4.5);
    EXPECT_EQ(percentile(one, 99), 4.5);
}

TEST(FrameRules, MusicFollowsTheScreen) {
    Game game;
    struct Case {
        Screen screen;
        uint32_t stage, wave;
        Track want;
    };
    // The boss track needs both stage 2 and wave 2; the rows with only one of them keep the run
    // track. A pause keeps the track, while an ended run is silent even with the boss's stage and
    // wave.
    for (auto c : {Case{Screen::Home, 0, 0, Track::Home}, Case{Screen::Guide, 0, 0, Track::Home},
                   Case{Screen::Perk, 1, 0, Track::Home}, Case{Screen::Play, 0, 2, Track::Run},
                   Case{Screen::Play, 2, 1, Track::Run}, Case{Screen::Play, 2, 2, Track::Boss},
                   Case{Screen::Pause, 2, 2, Track::Boss}, Case{Screen::Lost, 2, 2, Track::Silence},
                   Case{Screen::Won, 2, 2, Track::Silence}}) {
        game.screen = c.screen;
        game.stage = c.stage;
        game.wave = c.wave;
        EXPECT_EQ(track_for(game), c.want) << int(c.screen) << " " << c.stage << " " << c.wave;
    }
}

TEST(FrameRules, LaterStepsKeepAxesAndHeldFire) {
    Controls c;
    c.move = {0.5f, 1.0f};
    c.turn = -0.3f;
    c.look = 0.2f;
    c.fire = true;
    c.step = 1;
    // Presses and the step count once, so they must be cleared before the same controls are used
    // again, while axes and held fire stay as they are.
    c.confirm = c.back = c.repel = c.face = c.start = c.select = true;
    const Controls later = without_presses(c);
    EXPECT_EQ(later.move, c.move);
    EXPECT_EQ(later.turn, c.turn);
    EXPECT_EQ(later.look, c.look);
    EXPECT_TRUE(later.fire);
    EXPECT_EQ(later.step, 0);
    EXPECT_FALSE(later.confirm || later.back || later.repel || later.face || later.start || later.select);
}
