// Sound cues the game raises during a step; the audio plays them and derives the frame's rumble.
#pragma once

#include <cstdint>

enum class Cue : uint8_t {
    Tap = 0,
    Start = 1,
    Fire = 2,
    Hit = 3,
    Critical = 4,
    Break = 5,
    Dash = 6,
    Pulse = 7,
    Hurt = 8,
    Heal = 9,
    Talk = 10,
    Alert = 11,
    Clear = 12,
    Win = 13,
    Lose = 14,
};

constexpr int CUE_COUNT = 15;
