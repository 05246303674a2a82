// raylib's music stream on tracks it cannot decode, on a real ALSA device (the file plugin, paced like a card).
#include "alsa_file.hpp"
#include "watchdog.hpp"

#include <raylib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

static std::vector<unsigned char> home_track() {
    std::ifstream file(fs::path(CORV_SOURCE_DIR) / "assets/sound/home.mp3", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// ALSA reads its configuration once per process, from the HOME it finds then.
static std::unique_ptr<AlsaFile> open_device() {
    std::unique_ptr<AlsaFile> device = AlsaFile::start();
    ::setenv("HOME", device->home.c_str(), 1);
    ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    SetTraceLogLevel(LOG_WARNING);
    InitAudioDevice();
    return device;
}

// Plays the track as the game does (looping, refilled once a frame at 60 frames a second) for up to `frames`
// frames; the frames after which the stream stopped by itself, or `frames` when it kept playing.
static int frames_played(Music music, int frames, float seek_to = -1.0f) {
    int played = 0;
    within(5s, "UpdateMusicStream", [&] {
        PlayMusicStream(music);
        UpdateMusicStream(music);
        if (seek_to >= 0.0f)
            SeekMusicStream(music, seek_to);
        for (; played < frames && IsMusicStreamPlaying(music); ++played) {
            UpdateMusicStream(music);
            std::this_thread::sleep_for(16667us);
        }
    });
    return played;
}

// A track cut short still has the header that promises some 2 million frames. Before the fix, the update decoded
// nothing, went back to the start and tried again for ever; now the stream stops and the caller goes on.
TEST(MusicStream, TrackThatCannotBeDecodedStops) {
    std::unique_ptr<AlsaFile> device = open_device();
    ASSERT_TRUE(IsAudioDeviceReady());
    const std::vector<unsigned char> whole = home_track();
    ASSERT_GT(whole.size(), 100000u);

    struct Case {
        const char *name;
        size_t kept;      // bytes of the file kept
        size_t zeroes;    // zero bytes after them: a file that breaks off part-way
        int fewest, most; // frames (of 60 a second) the part that decodes lasts, give or take the buffering
    };
    for (auto [name, kept, zeroes, fewest, most] :
         {Case{"800 bytes", 800, 0, 0, 1}, Case{"1500 bytes", 1500, 0, 0, 1}, Case{"4000 bytes", 4000, 0, 0, 1},
          Case{"40000 bytes", 40000, 0, 60, 150}, Case{"40000 bytes then zeroes", 40000, 100000, 60, 150}}) {
        std::vector<unsigned char> bytes(whole.begin(), whole.begin() + static_cast<long>(kept));
        bytes.resize(kept + zeroes, 0);
        Music music = LoadMusicStreamFromMemory(".mp3", bytes.data(), static_cast<int>(bytes.size()));
        ASSERT_TRUE(IsMusicValid(music)) << name;
        music.looping = true;
        int played = frames_played(music, 240);
        EXPECT_GE(played, fewest) << name;
        EXPECT_LE(played, most) << name;
        UnloadMusicStream(music);
    }
    CloseAudioDevice();
    device->finish();
}

// A whole track still starts again from its beginning when it ends.
TEST(MusicStream, WholeTrackLoopsPastItsEnd) {
    std::unique_ptr<AlsaFile> device = open_device();
    ASSERT_TRUE(IsAudioDeviceReady());
    std::vector<unsigned char> bytes = home_track();
    Music music = LoadMusicStreamFromMemory(".mp3", bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_TRUE(IsMusicValid(music));
    music.looping = true;
    EXPECT_EQ(frames_played(music, 60, GetMusicTimeLength(music) - 0.25f), 60);
    EXPECT_LT(GetMusicTimePlayed(music), 2.0f);
    UnloadMusicStream(music);
    CloseAudioDevice();
    std::vector<int16_t> heard = device->finish();
    EXPECT_GT(rms(heard, heard.size() / 4, heard.size() / 2), 0.01) << "the loop went quiet";
}
