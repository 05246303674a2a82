#include "asset/wave_header.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr uint16_t WHOLE_SAMPLES = 1;
constexpr uint16_t FLOAT_SAMPLES = 3;
constexpr uint16_t EXTENSIBLE = 0xfffe;
// The rest of the extensible format's sub-format GUID after its first two bytes, the format number.
constexpr std::array<unsigned char, 14> SUBFORMAT_TAIL{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
constexpr uint32_t MOST_FRAMES_A_SECOND = 384000;

uint16_t little16(std::span<const unsigned char> at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

uint32_t little32(std::span<const unsigned char> at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

bool named(std::span<const unsigned char> at, const char (&name)[5]) { return std::equal(name, name + 4, at.begin()); }

// The format chunk's shape, frames not yet counted; nothing when no decoder of the game's effects plays it.
std::optional<WaveShape> format_of(std::span<const unsigned char> chunk) {
    if (chunk.size() < 16)
        return std::nullopt;
    WaveShape shape;
    shape.format = little16(chunk.subspan(0, 2));
    shape.channels = little16(chunk.subspan(2, 2));
    shape.sample_rate = little32(chunk.subspan(4, 4));
    const uint16_t frame_bytes = little16(chunk.subspan(12, 2));
    shape.sample_bits = little16(chunk.subspan(14, 2));
    if (shape.format == EXTENSIBLE) {
        // Its size word, the valid bits, the channel mask, then the sub-format GUID.
        if (chunk.size() < 40 || !std::equal(SUBFORMAT_TAIL.begin(), SUBFORMAT_TAIL.end(), chunk.begin() + 26))
            return std::nullopt;
        shape.format = little16(chunk.subspan(24, 2));
    }
    const bool whole = shape.format == WHOLE_SAMPLES && (shape.sample_bits == 8 || shape.sample_bits == 16 ||
                                                         shape.sample_bits == 24 || shape.sample_bits == 32);
    const bool floats = shape.format == FLOAT_SAMPLES && (shape.sample_bits == 32 || shape.sample_bits == 64);
    if (!whole && !floats)
        return std::nullopt;
    if (shape.channels < 1 || shape.channels > 8 || shape.sample_rate < 1 || shape.sample_rate > MOST_FRAMES_A_SECOND ||
        frame_bytes != shape.channels * (shape.sample_bits / 8))
        return std::nullopt;
    return shape;
}

} // namespace

std::optional<WaveShape> wave_shape(std::span<const unsigned char> bytes) {
    if (bytes.size() < 12 || !named(bytes, "RIFF") || !named(bytes.subspan(8), "WAVE"))
        return std::nullopt;
    std::optional<WaveShape> shape;
    size_t at = 12;
    // Chunks follow one another, each padded to an even length; the sound is the data chunk after the format.
    while (bytes.size() - at >= 8) {
        std::span<const unsigned char> head = bytes.subspan(at, 8);
        const size_t length = little32(head.subspan(4));
        const size_t left = bytes.size() - at - 8;
        if (length > left)
            return std::nullopt;
        std::span<const unsigned char> chunk = bytes.subspan(at + 8, length);
        if (named(head, "fmt ")) {
            if (shape)
                return std::nullopt;
            shape = format_of(chunk);
            if (!shape)
                return std::nullopt;
        } else if (named(head, "data")) {
            if (!shape)
                return std::nullopt;
            // A part of a frame at the end is not played.
            shape->frames = static_cast<uint32_t>(length / (size_t{shape->channels} * (shape->sample_bits / 8)));
            if (shape->frames == 0)
                return std::nullopt;
            return shape;
        }
        at += 8 + length + (length & 1);
        if (at > bytes.size())
            return std::nullopt;
    }
    return std::nullopt;
}
