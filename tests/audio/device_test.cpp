// The audio on a real ALSA device (the file plugin, paced like a card): what the player would hear.
#include "alsa_file.hpp"
#include "watchdog.hpp"

#include "audio/audio.hpp"

#include <raylib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

// ALSA reads its configuration once per process, from the HOME it finds then.
static std::unique_ptr<AlsaFile> attach_device() {
    std::unique_ptr<AlsaFile> device = AlsaFile::start();
    ::setenv("HOME", device->home.c_str(), 1);
    ::setenv("PULSE_SERVER", "unix:/nonexistent", 1); // keep a desktop's sound server out of it
    fs::current_path(CORV_SOURCE_DIR);
    return device;
}

struct Frame {
    Track track = Track::Silence;
    bool pause_screen = false;
    std::vector<Cue> cues;
    int frames = 100;
};

// Runs `first.frames` frames at 60 per second, with `first`'s cues on the first of them only.
static void run(Audio &audio, const Frame &first) {
    for (int k = 0; k < first.frames; ++k) {
        audio.update(first.track, first.pause_screen, true, true);
        audio.play_cues(k == 0 ? first.cues : std::vector<Cue>{}, true);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

TEST(Device, PlaysMusicAndEffectsAsThePlayerHearsThem) {
    std::unique_ptr<AlsaFile> device = attach_device();
    Audio audio = Audio::open(true);
    ASSERT_TRUE(audio.owns_device);
    ASSERT_TRUE(audio.mixer.on);
    int voices = 0;
    for (uint8_t v : audio.mixer.voices)
        voices += v;
    EXPECT_EQ(voices, 23);
    EXPECT_EQ(audio.mixer.loaded, (std::array<bool, TRACK_COUNT>{true, true, true}));

    // Phases of about 1.7 s (the Win stinger's, 3 s); what is played reaches the file a few tenths of a second later.
    const Frame phases[] = {
        {Track::Home, false, {}},                 // the quay menus
        {Track::Run, false, {}},                  // a route
        {Track::Run, true, {}},                   // the Pause screen
        {Track::Run, false, {}},                  // back to play
        {Track::Boss, false, {}},                 // the Zedud Erada's wave
        {Track::Silence, false, {Cue::Win}, 180}, // Won: the music stops, the stinger sounds
        {Track::Silence, false, {}},              // and then quiet
    };
    std::vector<size_t> marks{device->frames()};
    for (const Frame &phase : phases) {
        run(audio, phase);
        marks.push_back(device->frames());
    }
    audio.release();
    EXPECT_FALSE(IsAudioDeviceReady());
    std::vector<int16_t> heard = device->finish();

    const size_t settle = AlsaFile::RATE * 6 / 10;
    auto level = [&](int phase) { return rms(heard, marks[phase] + settle, marks[phase + 1]); };
    EXPECT_GT(level(0), 0.02) << "no music on Home";
    EXPECT_GT(level(1), 0.02) << "no music during the route";
    EXPECT_LT(level(2), 0.001) << "music on the Pause screen";
    EXPECT_GT(level(3), 0.02) << "the music did not come back after Pause";
    EXPECT_GT(level(4), 0.02) << "no boss music";
    EXPECT_GT(rms(heard, marks[5] + settle, marks[5] + settle + AlsaFile::RATE / 2), 0.01) << "no Win stinger";
    EXPECT_LT(level(6), 0.001) << "sound after Won";
}

TEST(Device, MissingFilesPlayNothingAndStillRumble) {
    std::unique_ptr<AlsaFile> device = attach_device();
    fs::path empty = device->home / "no-assets";
    fs::create_directories(empty);
    fs::current_path(empty);
    Audio audio = Audio::open(true);
    fs::current_path(CORV_SOURCE_DIR);
    ASSERT_TRUE(audio.mixer.on);
    EXPECT_EQ(audio.mixer.loaded, (std::array<bool, TRACK_COUNT>{}));

    size_t from = device->frames();
    std::optional<RumbleRequest> rumble;
    for (int k = 0; k < 60; ++k) {
        audio.update(k < 30 ? Track::Home : Track::Boss, false, true, true);
        std::vector<Cue> cues{Cue::Fire, Cue::Hurt, Cue::Alert, Cue::Clear};
        if (auto r = audio.play_cues(cues, true))
            rumble = r;
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    audio.release();
    std::vector<int16_t> heard = device->finish();
    ASSERT_TRUE(rumble);
    EXPECT_EQ(rumble->duration_ms, 105u);
    EXPECT_LT(rms(heard, from, heard.size() / 2), 0.001);
}

// What a damaged card holds: a track cut short, a track that is a link to /dev/zero, an effect that is a FIFO.
// The start never blocks or runs out of memory, the cut track plays nothing and is never started again, and the
// rest of the sound goes on.
TEST(Device, DamagedFilesAreSilentAndNeverHang) {
    using namespace std::chrono_literals;
    std::unique_ptr<AlsaFile> device = attach_device();
    fs::path app = device->home / "damaged";
    fs::create_directories(app / "assets");
    fs::copy(fs::path(CORV_SOURCE_DIR) / "assets/sound", app / "assets/sound");
    fs::resize_file(app / "assets/sound/home.mp3", 800);
    fs::remove(app / "assets/sound/boss.mp3");
    fs::create_symlink("/dev/zero", app / "assets/sound/boss.mp3");
    fs::remove(app / "assets/sound/tap.wav");
    ASSERT_EQ(::mkfifo((app / "assets/sound/tap.wav").c_str(), 0600), 0);
    fs::current_path(app);
    Audio audio;
    within(10s, "Audio::open", [&] { audio = Audio::open(true); });
    fs::current_path(CORV_SOURCE_DIR);
    ASSERT_TRUE(audio.mixer.on);
    // The cut track's header still reads; the link to a device does not count as a file.
    EXPECT_EQ(audio.mixer.loaded, (std::array<bool, TRACK_COUNT>{true, true, false}));
    EXPECT_EQ(audio.mixer.voices[static_cast<int>(Cue::Tap)], 0);
    EXPECT_EQ(audio.mixer.voices[static_cast<int>(Cue::Fire)], 3);

    const Frame phases[] = {
        {Track::Home, false, {Cue::Tap}, 60},  // cut: silent
        {Track::Run, false, {Cue::Fire}, 100}, // whole: heard
        {Track::Boss, false, {}, 60},          // not a file: silent
    };
    std::vector<size_t> marks{device->frames()};
    within(20s, "the frame loop", [&] {
        for (const Frame &phase : phases) {
            run(audio, phase);
            marks.push_back(device->frames());
        }
    });
    EXPECT_FALSE(audio.mixer.loaded[static_cast<int>(Track::Home)]) << "the cut track was kept";
    audio.release();
    std::vector<int16_t> heard = device->finish();

    const size_t settle = AlsaFile::RATE * 6 / 10;
    EXPECT_LT(rms(heard, marks[0] + settle, marks[1]), 0.001) << "sound from the cut track";
    EXPECT_GT(rms(heard, marks[1] + settle, marks[2]), 0.02) << "no music after the cut track";
}

TEST(Device, AudioNotWantedOpensNothing) {
    Audio audio = Audio::open(false);
    EXPECT_FALSE(IsAudioDeviceReady());
    EXPECT_FALSE(audio.owns_device);
    audio.update(Track::Home, false, true, true);
    std::vector<Cue> cues{Cue::Tap, Cue::Pulse};
    std::optional<RumbleRequest> rumble = audio.play_cues(cues, true);
    ASSERT_TRUE(rumble);
    EXPECT_EQ(rumble->duration_ms, 135u);
    EXPECT_FALSE(audio.play_cues(cues, false));
    audio.release();
}

TEST(Device, ADeviceOpenedElsewhereStaysOpen) {
    std::unique_ptr<AlsaFile> device = attach_device();
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    Audio audio = Audio::open(true);
    EXPECT_FALSE(audio.owns_device);
    EXPECT_TRUE(audio.mixer.on);
    audio.update(Track::Home, false, true, true);
    audio.release();
    EXPECT_TRUE(IsAudioDeviceReady());
    CloseAudioDevice();
    device->finish();
}

// In a fresh process, so that ALSA reads this configuration and not one an earlier test left behind.
TEST(DeviceDeathTest, NoCardRunsSilentAndStillRumbles) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::path home = fs::temp_directory_path() / ("corv-nocard-" + std::to_string(::getpid()));
    fs::create_directories(home);
    std::ofstream(home / ".asoundrc") << "pcm.!default { type hw card 7 }\nctl.!default { type hw card 7 }\n";
    auto silent_game = [&] {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);
        Audio audio = Audio::open(true);
        bool ok = !IsAudioDeviceReady() && !audio.owns_device && !audio.mixer.on;
        audio.update(Track::Run, false, true, true);
        std::vector<Cue> cues{Cue::Fire, Cue::Break};
        std::optional<RumbleRequest> rumble = audio.play_cues(cues, true);
        ok = ok && rumble && rumble->duration_ms == 82;
        audio.release();
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(silent_game(), ::testing::ExitedWithCode(0), "");
    fs::remove_all(home);
}
