// The sound bank and the music: opened once at start-up, run once a frame by the shell, released at teardown.
// No sound device is no error: the game then runs silent, and the cues still give their rumble.
#pragma once

#include "audio/mixer.hpp"
#include "audio/rumble.hpp"
#include "audio/track.hpp"
#include "game/cue.hpp"

#include <memory>
#include <optional>
#include <span>

// The raylib sounds and music streams, kept out of this header.
struct AudioDevice;

struct Audio {
    Mixer mixer{};
    bool owns_device = false; // this record opened the audio device and must close it
    std::unique_ptr<AudioDevice> device;

    // Opens the device (unless one is open already), the three tracks and the fifteen effects. With `wanted` false,
    // or when no device opens, the result is silent.
    static Audio open(bool wanted);

    // Once a frame, after the game has advanced: the music for the screen and the player's two sound switches.
    void update(Track track, bool pause_screen, bool music_on, bool sfx_on);

    // Right after update: plays the frame's cues in queue order and returns the frame's rumble, if any.
    std::optional<RumbleRequest> play_cues(std::span<const Cue> cues, bool motion_on);

    // At teardown, after the interface has released its fonts and before the window closes.
    void release();

    Audio();
    Audio(Audio &&) noexcept;
    Audio &operator=(Audio &&) noexcept;
    ~Audio();
};
