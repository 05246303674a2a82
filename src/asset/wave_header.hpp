// What a WAV file says about its sound before any of it is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct WaveShape {
    uint16_t format = 0; // 1 whole-number samples, 3 floating-point samples
    uint16_t channels = 0;
    uint32_t sample_rate = 0; // frames a second
    uint16_t sample_bits = 0;
    uint32_t frames = 0; // the frames its data chunk holds
};

// The shape in a RIFF WAVE file's format and data chunks: samples as numbers or floats (also within the
// extensible format), 1 to 8 channels, a frame as long as its channels' samples, and a data chunk of at least
// one frame that lies within the bytes. Nothing otherwise: the decoder would set aside memory for as many frames as the
// data chunk's length word or a compressed format's header claims, however few bytes follow.
std::optional<WaveShape> wave_shape(std::span<const unsigned char> bytes);
