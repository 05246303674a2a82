// The audio's decisions without a sound device: which track runs, paused or resumed or restarted, the music level
// and its ducking, which voice of which effect plays at what volume, and the frame's rumble. The device side
// (audio.cpp) carries out the steps these functions return.
#pragma once

#include "audio/bank.hpp"
#include "audio/rumble.hpp"
#include "audio/track.hpp"
#include "game/cue.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

struct Mixer {
    bool on = false;                         // the bank was loaded: a device is open
    float level = MUSIC_LEVEL;               // the music volume now in force
    uint16_t played = 0;                     // bit n: cue n has played in this frame
    bool paused = false;                     // the current track is paused
    bool sfx = false;                        // effects are on
    Track current = Track::Silence;          // the track now selected
    std::array<bool, TRACK_COUNT> loaded{};  // which music files opened
    std::array<uint8_t, CUE_COUNT> voices{}; // voices each effect has; 0 when its file failed
    std::array<uint8_t, CUE_COUNT> next{};   // the voice each effect plays next
};

// How the track of this frame gets going.
enum class MusicStart : uint8_t {
    None,     // nothing runs this frame
    Continue, // it already plays
    Resume,   // it was paused and goes on where it stopped
    Restart,  // it starts from its beginning
};

struct MusicStep {
    bool stop_effects = false;   // the SFX switch went off: silence every voice
    std::optional<Track> stop;   // the track that is left behind
    std::optional<Track> pause;  // the track to pause
    Track feed = Track::Silence; // the track to set, start and refill
    MusicStart start = MusicStart::None;
    float volume = 0.0f; // its volume for this frame
};

// One frame of music. `requested_playing` is whether the device still plays `track`'s stream (false when the
// track has no stream); `frame_time` is the last frame's length in seconds.
MusicStep step_music(Mixer &mixer, Track track, bool pause_screen, bool music_on, bool sfx_on, bool requested_playing,
                     float frame_time);

// The device stopped `track` because its data could not be decoded: it counts as a track that failed to load,
// so its screens are silent and it is never started again.
void drop_track(Mixer &mixer, Track track);

struct VoicePlay {
    Cue cue = Cue::Tap;
    uint8_t voice = 0;
    float volume = 0.0f;
};

struct CueStep {
    std::array<VoicePlay, CUE_COUNT> plays{}; // each cue plays at most once a frame
    int count = 0;
    std::optional<RumbleRequest> rumble;
};

// The frame's cues, in queue order. `alert_sounding` is whether the alert's voice is still heard.
CueStep step_cues(Mixer &mixer, std::span<const Cue> cues, bool motion_on, bool alert_sounding);

// The volume of an effect when `others` effects have already played in the same frame.
float crowded_volume(float base, int others);
