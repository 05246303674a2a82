// What a PNG file says about its picture before any of it is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct PictureSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The widest and tallest picture the game turns into a texture: what a handheld's GPU takes in one.
inline constexpr uint32_t MAX_PICTURE_SIDE = 8192;

// The size in a PNG file's header, or nothing when the bytes do not begin as a PNG file does.
std::optional<PictureSize> png_size(std::span<const unsigned char> bytes);

// Whether the bytes are a PNG file whose picture is neither empty nor larger than MAX_PICTURE_SIDE a side;
// the decoder would set aside the whole picture's memory on the header's word alone.
bool png_fits(std::span<const unsigned char> bytes);
