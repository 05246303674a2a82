// The music's instruments: each renders one note (with its tail) as a mono buffer.
#pragma once

#include "synth.hpp"

Buffer pluck(double hz, double seconds);              // marimba-like mallet
Buffer pad(double hz, double seconds, double bright); // slow detuned strings
Buffer bass(double hz, double seconds, double bright);
Buffer lead(double hz, double seconds, double bright); // square lead with vibrato
Buffer stab(double hz, double seconds);                // short bright chord hit, one note of it
Buffer kick(double punch);
Buffer snare(uint32_t seed);
Buffer hat(double seconds, uint32_t seed);
Buffer tom(double hz);
Buffer surf(double seconds, uint32_t seed); // a wave washing onto the quay
