// Plays a whole delivery unattended: the input frame a player would give, read from the game state.
#pragma once

#include <cstdint>

#include "game/game.hpp"
#include "lib/frame.hpp"

// `frame` counts from 0 at the start of the run; `choices` holds the wanted perk row after route 0 in
// its low 32 bits and after route 1 in its high 32 bits. Stops the program on a screen it cannot play.
InputFrame autopilot(const Game &game, uint64_t frame, uint64_t choices);
