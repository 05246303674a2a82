/*
 * Asset reads pass through load_asset, which applies read_asset's limits and logs a warning for a
 * refused file. raylib's own loaders reach it through a callback once route_asset_reads has run;
 * read_picture and read_effect call it directly, then have the header checked before raylib
 * decodes the bytes. A refused file comes back as a null pointer, an empty optional, or an Image
 * or Wave without data.
 */
#include "asset/asset_loads.hpp"

#include <climits>
#include <cstring>

#include "asset/asset_file.hpp"
#include "asset/picture_header.hpp"
#include "asset/wave_header.hpp"

namespace {

// raylib's LoadFileData: the bytes in memory raylib's UnloadFileData frees.
unsigned char *read_for_raylib(const char *path, int *size) {
    *size = 0;
    std::optional<std::vector<unsigned char>> bytes = load_asset(path);
    if (!bytes || bytes->size() > static_cast<size_t>(INT_MAX))
        return nullptr;
    // raylib frees this block itself, so it comes from MemAlloc and not from the vector. The size
    // is at least 1, as read_asset never returns an empty vector.
    auto *data = static_cast<unsigned char *>(MemAlloc(static_cast<unsigned int>(bytes->size())));
    if (data == nullptr)
        return nullptr;
    std::memcpy(data, bytes->data(), bytes->size());
    *size = static_cast<int>(bytes->size());
    return data;
}

} // namespace

void route_asset_reads() { SetLoadFileDataCallback(read_for_raylib); }

std::optional<std::vector<unsigned char>> load_asset(const char *path) {
    std::optional<std::vector<unsigned char>> bytes = read_asset(path);
    if (!bytes)
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open file", path == nullptr ? "" : path);
    return bytes;
}

Image decode_picture(std::span<const unsigned char> bytes) {
    if (!png_fits(bytes) || bytes.size() > static_cast<size_t>(INT_MAX))
        return Image{};
    return LoadImageFromMemory(".png", bytes.data(), static_cast<int>(bytes.size()));
}

Image read_picture(const char *path) {
    std::optional<std::vector<unsigned char>> bytes = load_asset(path);
    if (!bytes)
        return Image{};
    Image picture = decode_picture(*bytes);
    // Covers both a refused header and a failed decode; a missing file has already returned above
    // with load_asset's warning.
    if (picture.data == nullptr)
        TraceLog(LOG_WARNING, "IMAGE: [%s] Not a picture the game can show", path);
    return picture;
}

Wave decode_effect(std::span<const unsigned char> bytes) {
    if (!wave_shape(bytes) || bytes.size() > static_cast<size_t>(INT_MAX))
        return Wave{};
    return LoadWaveFromMemory(".wav", bytes.data(), static_cast<int>(bytes.size()));
}

Wave read_effect(const char *path) {
    std::optional<std::vector<unsigned char>> bytes = load_asset(path);
    if (!bytes)
        return Wave{};
    Wave effect = decode_effect(*bytes);
    if (!IsWaveValid(effect))
        TraceLog(LOG_WARNING, "WAVE: [%s] Not a sound the game can play", path);
    return effect;
}
