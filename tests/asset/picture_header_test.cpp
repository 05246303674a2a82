/*
 * Checks how a picture's size is read from a PNG's first 24 bytes, and which sizes are accepted,
 * on headers built in memory.
 */
#include "asset/picture_header.hpp"

#include <gtest/gtest.h>

#include <vector>

// A PNG signature and header chunk for a picture of this size, without the rest of the file.
static std::vector<unsigned char> png_head(uint32_t width, uint32_t height) {
    std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores sizes with the high byte first: 1280 is 0x500 and becomes 00 00 05 00.
    for (uint32_t side : {width, height})
        for (int shift : {24, 16, 8, 0})
            bytes.push_back(static_cast<unsigned char>(side >> shift));
    return bytes;
}

TEST(PictureHeader, SizeComesFromTheHeaderChunk) {
    std::optional<PictureSize> size = png_size(png_head(1280, 720));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 1280u);
    EXPECT_EQ(size->height, 720u);

    // With 23 bytes the height lacks its last byte, so there is no size.
    std::vector<unsigned char> cut = png_head(1280, 720);
    cut.pop_back();
    EXPECT_FALSE(png_size(cut));
    std::vector<unsigned char> renamed = png_head(1280, 720);
    renamed[12] = 'X';
    EXPECT_FALSE(png_size(renamed));
    EXPECT_FALSE(png_size(std::vector<unsigned char>{'G', 'I', 'F', '8', '9', 'a'}));
}

TEST(PictureHeader, OnlyAPictureATextureCanHoldFits) {
    struct Case {
        uint32_t width, height;
        bool fits;
    };
    // The limit itself still fits, and each side is tried alone past it and at zero. The last case
    // has sides whose product would wrap to 1 in 32 bits.
    for (auto [width, height, fits] : {Case{1, 1, true}, Case{MAX_PICTURE_SIDE, MAX_PICTURE_SIDE, true},
                                       Case{MAX_PICTURE_SIDE + 1, 1, false}, Case{1, MAX_PICTURE_SIDE + 1, false},
                                       Case{0, 480, false}, Case{640, 0, false}, Case{0xffffffffu, 0xffffffffu, false}})
        EXPECT_EQ(png_fits(png_head(width, height)), fits) << width << "x" << height;
}
