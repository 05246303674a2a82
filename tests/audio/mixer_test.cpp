#include "audio/mixer.hpp"

#include <gtest/gtest.h>

#include <vector>

// A mixer as Audio::open leaves it when every file loaded.
static Mixer open_mixer() {
    Mixer mixer;
    mixer.on = true;
    mixer.sfx = true;
    mixer.loaded = {true, true, true};
    for (int c = 0; c < CUE_COUNT; ++c)
        mixer.voices[c] = static_cast<uint8_t>(BANK[c].voices);
    return mixer;
}

static float base(Cue cue) { return BANK[static_cast<int>(cue)].volume; }

// One frame as the shell runs it: the music step, then the cues.
static CueStep frame(Mixer &mixer, std::vector<Cue> cues, bool motion_on = true, bool alert_sounding = false) {
    step_music(mixer, Track::Run, false, true, true, true, 1.0f / 60.0f);
    return step_cues(mixer, cues, motion_on, alert_sounding);
}

TEST(Cues, CrowdedFrameQuietensLaterEffectsAndPlaysEachCueOnce) {
    Mixer mixer = open_mixer();
    CueStep step = frame(mixer, {Cue::Fire, Cue::Fire, Cue::Heal, Cue::Fire, Cue::Tap});
    ASSERT_EQ(step.count, 3);
    EXPECT_EQ(step.plays[0].cue, Cue::Fire);
    EXPECT_FLOAT_EQ(step.plays[0].volume, base(Cue::Fire));
    EXPECT_EQ(step.plays[1].cue, Cue::Heal);
    EXPECT_FLOAT_EQ(step.plays[1].volume, base(Cue::Heal) / 1.23f);
    EXPECT_EQ(step.plays[2].cue, Cue::Tap);
    EXPECT_FLOAT_EQ(step.plays[2].volume, base(Cue::Tap) / 1.46f);

    // The next frame starts uncrowded again.
    step = frame(mixer, {Cue::Tap});
    ASSERT_EQ(step.count, 1);
    EXPECT_FLOAT_EQ(step.plays[0].volume, base(Cue::Tap));
}

TEST(Cues, VoicesRotateFrameByFrame) {
    Mixer mixer = open_mixer();
    std::vector<float> pitches;
    for (int f = 0; f < 4; ++f) {
        CueStep step = frame(mixer, {Cue::Fire});
        ASSERT_EQ(step.count, 1);
        pitches.push_back(BANK[2].pitches[step.plays[0].voice]);
    }
    EXPECT_EQ(pitches, (std::vector<float>{1.0f, 1.054f, 0.963f, 1.0f}));

    // An effect whose aliases failed keeps to the voices it has.
    mixer.voices[static_cast<int>(Cue::Break)] = 1;
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(frame(mixer, {Cue::Break}).plays[0].voice, 0);
}

TEST(Cues, RumbleIsTheLongestOfTheFrame) {
    struct Case {
        std::vector<Cue> cues;
        bool motion_on;
        std::optional<uint32_t> duration_ms;
    };
    const Case cases[] = {
        {{Cue::Hit, Cue::Hurt}, true, 105},
        {{Cue::Hurt, Cue::Hit}, true, 105},
        {{Cue::Pulse, Cue::Break, Cue::Critical}, true, 135},
        {{Cue::Fire, Cue::Tap, Cue::Heal, Cue::Clear}, true, std::nullopt},
        {{Cue::Hit, Cue::Hurt}, false, std::nullopt},
        {{}, true, std::nullopt},
    };
    for (const Case &c : cases) {
        Mixer mixer = open_mixer();
        std::optional<RumbleRequest> rumble = frame(mixer, c.cues, c.motion_on).rumble;
        ASSERT_EQ(rumble.has_value(), c.duration_ms.has_value()) << c.cues.size();
        if (rumble) {
            EXPECT_EQ(rumble->duration_ms, *c.duration_ms);
        }
    }
    Mixer mixer = open_mixer();
    std::optional<RumbleRequest> rumble = frame(mixer, {Cue::Hit, Cue::Hurt}).rumble;
    ASSERT_TRUE(rumble);
    EXPECT_FLOAT_EQ(rumble->strong, 0.49f);
    EXPECT_FLOAT_EQ(rumble->weak, 0.37f);
}

TEST(Cues, SilentAudioStillRumbles) {
    // No device: nothing plays, but the motors still answer the hits.
    Mixer silent;
    step_music(silent, Track::Run, false, true, true, false, 0.016f);
    CueStep step = step_cues(silent, std::vector<Cue>{Cue::Hurt, Cue::Fire}, true, false);
    EXPECT_EQ(step.count, 0);
    ASSERT_TRUE(step.rumble);
    EXPECT_EQ(step.rumble->duration_ms, 105u);

    // SFX off: the same.
    Mixer mixer = open_mixer();
    step_music(mixer, Track::Run, false, true, false, false, 0.016f);
    step = step_cues(mixer, std::vector<Cue>{Cue::Dash}, true, false);
    EXPECT_EQ(step.count, 0);
    ASSERT_TRUE(step.rumble);
    EXPECT_EQ(step.rumble->duration_ms, 48u);
}

TEST(Cues, MissingEffectSilencesOnlyItsCue) {
    Mixer mixer = open_mixer();
    mixer.voices[static_cast<int>(Cue::Hit)] = 0;
    CueStep step = frame(mixer, {Cue::Hit, Cue::Fire});
    ASSERT_EQ(step.count, 1);
    EXPECT_EQ(step.plays[0].cue, Cue::Fire);
    // The missing one is not counted as crowding the frame.
    EXPECT_FLOAT_EQ(step.plays[0].volume, base(Cue::Fire));
    EXPECT_EQ(step.rumble->duration_ms, 29u);
}

TEST(Cues, AlertWaitsUntilItHasFinished) {
    Mixer mixer = open_mixer();
    EXPECT_EQ(frame(mixer, {Cue::Alert, Cue::Alert}).count, 1);
    // Still sounding: raised again, it neither plays nor crowds the others.
    CueStep step = frame(mixer, {Cue::Alert, Cue::Tap}, true, true);
    ASSERT_EQ(step.count, 1);
    EXPECT_EQ(step.plays[0].cue, Cue::Tap);
    EXPECT_FLOAT_EQ(step.plays[0].volume, base(Cue::Tap));
    // Finished: it plays again.
    EXPECT_EQ(frame(mixer, {Cue::Alert}, true, false).count, 1);
}

TEST(Cues, SfxSwitchStopsEverythingAndPlaysOnlyNewCues) {
    Mixer mixer = open_mixer();
    step_cues(mixer, std::vector<Cue>{Cue::Clear}, true, false);
    MusicStep off = step_music(mixer, Track::Run, false, true, false, true, 0.016f);
    EXPECT_TRUE(off.stop_effects);
    EXPECT_FLOAT_EQ(off.volume, MUSIC_LEVEL); // the duck goes with the effect
    EXPECT_EQ(step_cues(mixer, std::vector<Cue>{Cue::Fire}, true, false).count, 0);
    EXPECT_FALSE(step_music(mixer, Track::Run, false, true, false, true, 0.016f).stop_effects);

    step_music(mixer, Track::Run, false, true, true, true, 0.016f);
    CueStep step = step_cues(mixer, std::vector<Cue>{Cue::Tap}, true, false);
    ASSERT_EQ(step.count, 1);
    EXPECT_EQ(step.plays[0].cue, Cue::Tap);
}

TEST(Music, DuckDropsAndClimbsBack) {
    Mixer mixer = open_mixer();
    frame(mixer, {Cue::Clear});
    MusicStep step = step_music(mixer, Track::Run, false, true, true, true, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(step.volume, 0.19f);
    // Back at full level after about 1.14 s of frames.
    int frames = 1;
    while (step.volume < MUSIC_LEVEL && frames < 1000) {
        step = step_music(mixer, Track::Run, false, true, true, true, 1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.48f / 0.42f, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(step.volume, MUSIC_LEVEL);

    // A louder duck than the one in force does not raise the level; a quieter one wins within the frame.
    frame(mixer, {Cue::Start, Cue::Win, Cue::Hurt});
    EXPECT_FLOAT_EQ(step_music(mixer, Track::Run, false, true, true, true, 0.0f).volume, 0.19f);
}

TEST(Music, ScreenChangesPauseResumeAndRestart) {
    struct Frame {
        Track track;
        bool pause_screen;
        bool music_on;
        bool playing; // the device still plays the requested track
        std::optional<Track> stop, pause;
        MusicStart start;
    };
    using enum MusicStart;
    const Frame frames[] = {
        {Track::Home, false, true, false, {}, {}, Restart}, // the game opens on Home
        {Track::Home, false, true, true, {}, {}, Continue},
        {Track::Home, false, false, true, {}, Track::Home, None}, // Music off on Home
        {Track::Home, false, false, false, {}, {}, None},
        {Track::Home, false, true, false, {}, {}, Resume},          // and on again
        {Track::Run, false, true, false, Track::Home, {}, Restart}, // a route starts
        {Track::Run, true, true, true, {}, Track::Run, None},       // Pause
        {Track::Run, true, true, false, {}, {}, None},
        {Track::Run, false, true, false, {}, {}, Resume},           // back to play, where it stopped
        {Track::Boss, false, true, false, Track::Run, {}, Restart}, // the boss wave of Star Reef
        {Track::Boss, true, true, true, {}, Track::Boss, None},     // pausing keeps the boss track
        {Track::Boss, false, true, false, {}, {}, Resume},
        {Track::Silence, false, true, false, Track::Boss, {}, None}, // Lost
        {Track::Silence, false, true, false, {}, {}, None},
        {Track::Run, false, true, false, {}, {}, Restart}, // Retry: from the beginning
        {Track::Run, false, true, false, {}, {}, Restart}, // a stream that ended by itself starts again
        {Track::Run, true, true, true, {}, Track::Run, None},
        {Track::Silence, true, true, false, Track::Run, {}, None}, // a paused track that is left is stopped
        {Track::Home, true, true, false, {}, {}, None},            // a new track wanted while paused waits
        {Track::Home, false, true, false, {}, {}, Restart},
    };
    Mixer mixer = open_mixer();
    int i = 0;
    for (const Frame &f : frames) {
        MusicStep step = step_music(mixer, f.track, f.pause_screen, f.music_on, true, f.playing, 0.016f);
        EXPECT_EQ(step.stop, f.stop) << "frame " << i;
        EXPECT_EQ(step.pause, f.pause) << "frame " << i;
        EXPECT_EQ(step.start, f.start) << "frame " << i;
        if (f.start != None) {
            EXPECT_EQ(step.feed, f.track) << "frame " << i;
        }
        ++i;
    }
}

TEST(Music, MissingTrackSilencesOnlyItsScreens) {
    Mixer mixer = open_mixer();
    mixer.loaded[static_cast<int>(Track::Run)] = false;
    EXPECT_EQ(step_music(mixer, Track::Home, false, true, true, false, 0.016f).start, MusicStart::Restart);
    MusicStep step = step_music(mixer, Track::Run, false, true, true, false, 0.016f);
    EXPECT_EQ(step.stop, Track::Home);
    EXPECT_EQ(step.start, MusicStart::None);
    EXPECT_FALSE(step_music(mixer, Track::Run, true, true, true, false, 0.016f).pause);
    EXPECT_EQ(step_music(mixer, Track::Boss, false, true, true, false, 0.016f).start, MusicStart::Restart);

    // Audio off: no step ever asks the device for anything.
    Mixer silent;
    step = step_music(silent, Track::Home, false, true, false, false, 0.016f);
    EXPECT_EQ(step.start, MusicStart::None);
    EXPECT_FALSE(step.stop_effects || step.stop || step.pause);
}

// A track the device stopped because it could not be decoded is never started again, frame after frame, and is
// neither paused nor stopped afterwards; the other tracks and the effects go on.
TEST(Music, TrackThatFailedWhilePlayingStaysSilent) {
    Mixer mixer = open_mixer();
    ASSERT_EQ(step_music(mixer, Track::Home, false, true, true, false, 0.016f).start, MusicStart::Restart);
    drop_track(mixer, Track::Home);
    for (int f = 0; f < 3; ++f) {
        MusicStep step = step_music(mixer, Track::Home, false, true, true, false, 0.016f);
        EXPECT_EQ(step.start, MusicStart::None) << "frame " << f;
    }
    EXPECT_FALSE(step_music(mixer, Track::Home, true, true, true, false, 0.016f).pause);
    MusicStep step = step_music(mixer, Track::Run, false, true, true, false, 0.016f);
    EXPECT_FALSE(step.stop);
    EXPECT_EQ(step.start, MusicStart::Restart);
    EXPECT_EQ(step_music(mixer, Track::Home, false, true, true, false, 0.016f).start, MusicStart::None);
    EXPECT_EQ(step_cues(mixer, std::vector<Cue>{Cue::Tap}, true, false).count, 1);
}

TEST(CuesDeathTest, CueOutsideTheBankIsAProgrammingError) {
    Mixer mixer = open_mixer();
    std::vector<Cue> cues{static_cast<Cue>(15)};
    EXPECT_DEATH(step_cues(mixer, cues, true, false), "sound cue");
}
