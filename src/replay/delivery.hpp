// A whole delivery played by the autopilot from a fresh game, frame by frame as the capture mode plays it.
#pragma once

#include <cstdint>
#include <optional>

#include "game/game.hpp"

struct Delivery {
    Game game;                          // the state after the Won frame
    uint64_t won_frame = 0;             // frame index of the Won frame
    std::optional<uint64_t> boss_frame; // first frame on route 2, wave 2
};

constexpr uint64_t DELIVERY_FRAME_LIMIT = 10800; // three minutes of game time

// Fresh game with default prefs, cleared latch, steps of 1/60 s, cues emptied after every frame; stops
// the program with "delivery stalled" when Won is not reached within the limit.
Delivery play_delivery(uint64_t choices);
