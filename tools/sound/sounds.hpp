// The game's sounds as the generator makes them: the effects as WAV files, the music loops as WAV masters that
// lame turns into MP3.
#pragma once

#include "synth.hpp"

#include <string>
#include <vector>

struct Clip {
    std::string file; // name in assets/sound
    Buffer buffer;
};

std::vector<Clip> make_effects();
// Stereo loops whose last frame runs straight into the first.
std::vector<Clip> make_music();
