/*
 * Takes a PNG's width and height from its first 24 bytes, so a picture can be refused without
 * decoding it. png_fits leaves short or foreign input to png_size, then bounds both sides.
 */
#include "asset/picture_header.hpp"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<unsigned char, 8> HEADER_CHUNK{0, 0, 0, 13, 'I', 'H', 'D', 'R'};

// PNG stores integers high byte first: 0, 0, 4, 0 gives 1024. The caller must pass at least four
// bytes.
uint32_t big_endian(std::span<const unsigned char> at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

} // namespace

std::optional<PictureSize> png_size(std::span<const unsigned char> bytes) {
    // The signature, then the header chunk: its length (13) and name, the width and the height.
    if (bytes.size() < 24 || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin()) ||
        !std::equal(HEADER_CHUNK.begin(), HEADER_CHUNK.end(), bytes.begin() + 8))
        return std::nullopt;
    return PictureSize{big_endian(bytes.subspan(16, 4)), big_endian(bytes.subspan(20, 4))};
}

bool png_fits(std::span<const unsigned char> bytes) {
    std::optional<PictureSize> size = png_size(bytes);
    return size && size->width >= 1 && size->height >= 1 && size->width <= MAX_PICTURE_SIDE &&
           size->height <= MAX_PICTURE_SIDE;
}
