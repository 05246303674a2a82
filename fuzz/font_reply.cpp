// The child's reply as the font guard reads it: any bytes at all, as a child that went wrong might send.
#include <cstddef>
#include <cstdint>
#include <span>

#include "atlas_check.hpp"
#include "font_codepoints.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::vector<int> asked = font_codepoints();
    check_atlas(decode_reply(std::span<const unsigned char>(data, size), asked), asked);
    return 0;
}
