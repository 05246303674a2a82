// raylib's side of the asset reader. Once routed, every file raylib's own loaders read (LoadSound's wave,
// LoadTexture's picture, LoadFontEx's face) comes from read_asset, so a FIFO, a device or a huge file under an
// asset's name is a missing file to them, with the warning raylib gives for one.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <raylib.h>

// Hands raylib's file loads to the asset reader; safe to call again.
void route_asset_reads();

// read_asset, with raylib's missing-file warning when the file is refused.
std::optional<std::vector<unsigned char>> load_asset(const char *path);

// A PNG file's picture, decoded as raylib's LoadImage would; an image without data when the bytes are not a
// PNG file or its picture is empty or larger than a texture may be.
Image decode_picture(std::span<const unsigned char> bytes);

// The picture in a PNG file, read through the asset reader; an image without data when there is none.
Image read_picture(const char *path);

// A WAV file's sound, decoded as raylib's LoadWave would; a wave without data when the bytes are not a WAV
// file whose shape wave_shape accepts.
Wave decode_effect(std::span<const unsigned char> bytes);

// The sound in a WAV file, read through the asset reader; a wave without data when there is none.
Wave read_effect(const char *path);
