// The reader of every file the game takes from assets/. A card restored by hand can put anything under an
// asset's name: a FIFO, a device, a link to /dev/zero, a folder, a file of gigabytes. Only a regular file of a
// size that suits its kind is read, and the open never waits; anything else counts as a missing file.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

enum class AssetKind {
    Face,    // a TrueType face (.ttf)
    Picture, // a PNG picture (.png)
    Effect,  // a sound effect (.wav)
    Music,   // a music track (.mp3)
    Other,   // anything else a loader might ask for
};

// The kind a path's extension names.
AssetKind asset_kind(std::string_view path);

// The largest file of a kind that is read, in bytes.
size_t asset_limit(AssetKind kind);

// The whole of the file, or nothing when it is not a regular file (after links), is empty, is larger than
// `most` bytes or cannot be read.
std::optional<std::vector<unsigned char>> read_asset(const char *path, size_t most);

// The same with the limit of the path's kind.
std::optional<std::vector<unsigned char>> read_asset(const char *path);
