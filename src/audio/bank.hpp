// The compiled-in sound bank: one effect per cue, with its voices, loudness, rumble and music duck, and the three
// music files.
#pragma once

#include "audio/rumble.hpp"
#include "audio/track.hpp"
#include "game/cue.hpp"

#include <array>

// The music level in force when nothing ducks it, and how fast it climbs back after a duck.
constexpr float MUSIC_LEVEL = 0.67f;
constexpr float MUSIC_CLIMB = 0.42f; // level per second
// Every effect already played in a frame makes the next one quieter by this share of its base volume.
constexpr float CROWD_STEP = 0.23f;

constexpr int MAX_VOICES = 3;

struct EffectSpec {
    const char *path = "";
    float volume = 0.0f;                     // base volume
    std::array<float, MAX_VOICES> pitches{}; // one pitch per voice
    int voices = 0;                          // how many of the pitches are used
    RumbleRequest rumble{};                  // a duration of 0 means no rumble
    float duck = MUSIC_LEVEL;                // music level while this effect sounds
};

constexpr std::array<EffectSpec, CUE_COUNT> BANK{{
    {"assets/sound/tap.wav", 0.48f, {1.0f}, 1, {}, 0.67f},
    {"assets/sound/start.wav", 0.50f, {1.0f}, 1, {}, 0.46f},
    {"assets/sound/fire.wav", 0.35f, {1.0f, 1.054f, 0.963f}, 3, {}, 0.67f},
    {"assets/sound/hit.wav", 0.33f, {1.0f, 1.08f}, 2, {29, 0.09f, 0.26f}, 0.67f},
    {"assets/sound/critical.wav", 0.36f, {1.0f, 1.0f}, 2, {63, 0.46f, 0.56f}, 0.67f},
    {"assets/sound/break.wav", 0.38f, {1.0f, 0.93f, 1.06f}, 3, {82, 0.58f, 0.32f}, 0.67f},
    {"assets/sound/dash.wav", 0.41f, {1.0f}, 1, {48, 0.06f, 0.38f}, 0.67f},
    {"assets/sound/pulse.wav", 0.44f, {1.0f}, 1, {135, 0.82f, 0.54f}, 0.46f},
    {"assets/sound/hurt.wav", 0.46f, {1.0f}, 1, {105, 0.49f, 0.37f}, 0.46f},
    {"assets/sound/heal.wav", 0.40f, {1.0f}, 1, {}, 0.67f},
    {"assets/sound/talk.wav", 0.41f, {1.0f, 1.08f, 0.955f}, 3, {}, 0.46f},
    {"assets/sound/alert.wav", 0.32f, {1.0f}, 1, {}, 0.67f},
    {"assets/sound/clear.wav", 0.52f, {1.0f}, 1, {}, 0.19f},
    {"assets/sound/win.wav", 0.55f, {1.0f}, 1, {}, 0.19f},
    {"assets/sound/lose.wav", 0.54f, {1.0f}, 1, {}, 0.19f},
}};

constexpr std::array<const char *, TRACK_COUNT> TRACK_FILES{
    "assets/sound/home.mp3",
    "assets/sound/run.mp3",
    "assets/sound/boss.mp3",
};

constexpr bool bank_is_sound() {
    int total = 0;
    for (const EffectSpec &e : BANK) {
        if (e.voices < 1 || e.voices > MAX_VOICES || e.volume <= 0.0f || e.duck > MUSIC_LEVEL)
            return false;
        total += e.voices;
    }
    return total == 23;
}
static_assert(bank_is_sound(), "the sound bank needs 23 voices, 1 to 3 per effect, and ducks no louder than the music");
// An alert keeps to one voice, so whether it still sounds is a question about that one voice.
static_assert(BANK[static_cast<int>(Cue::Alert)].voices == 1);
