/*
 * Walks a font file's table directory to its cmap table and gathers the code points of each
 * Unicode subtable into one set, so duplicates between subtables merge. Every read goes through
 * Bytes, which yields 0 past the end.
 */
#include "cmap.hpp"

#include <fstream>
#include <iterator>
#include <vector>

struct Bytes {
    std::vector<uint8_t> data;
    // Subtracting only after at is known to be in range keeps the size from wrapping round.
    bool has(size_t at, size_t n) const { return at <= data.size() && n <= data.size() - at; }
    uint32_t u16(size_t at) const { return has(at, 2) ? (data[at] << 8) | data[at + 1] : 0; }
    uint32_t u32(size_t at) const { return has(at, 4) ? (u16(at) << 16) | u16(at + 2) : 0; }
};

static void format4(const Bytes &b, size_t at, std::set<int32_t> &out) {
    uint32_t segments = b.u16(at + 6) / 2;
    // Four arrays of 16-bit values follow one another, with two bytes of padding after the end
    // codes.
    size_t ends = at + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
           offsets = deltas + segments * 2;
    for (uint32_t s = 0; s < segments; ++s) {
        uint32_t end = b.u16(ends + s * 2), start = b.u16(starts + s * 2);
        uint32_t delta = b.u16(deltas + s * 2), offset = b.u16(offsets + s * 2);
        for (uint32_t cp = start; cp <= end && cp != 0xffff; ++cp) {
            // A zero offset means glyph = code point + delta, modulo 65536: 65 + 65507 gives 36.
            // Otherwise the offset counts from its own position in the file.
            uint32_t glyph = offset == 0 ? (cp + delta) & 0xffff : b.u16(offsets + s * 2 + offset + (cp - start) * 2);
            if (offset != 0 && glyph != 0)
                glyph = (glyph + delta) & 0xffff;
            if (glyph != 0)
                out.insert(static_cast<int32_t>(cp));
        }
    }
}

static void format12(const Bytes &b, size_t at, std::set<int32_t> &out) {
    uint32_t groups = b.u32(at + 12);
    // The bounds check ends the loop at the end of the data, however large the stated group count.
    for (uint32_t g = 0; g < groups && b.has(at + 16 + g * 12, 12); ++g) {
        size_t group = at + 16 + g * 12;
        uint32_t start = b.u32(group), end = b.u32(group + 4), glyph = b.u32(group + 8);
        for (uint32_t cp = start; cp <= end && cp <= 0x10ffff; ++cp)
            if (glyph + (cp - start) != 0)
                out.insert(static_cast<int32_t>(cp));
    }
}

std::set<int32_t> mapped_code_points(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    Bytes b{std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {})};
    std::set<int32_t> out;
    // An unreadable file leaves no bytes, so this is 0 and the set stays empty.
    uint32_t tables = b.u16(4);
    for (uint32_t t = 0; t < tables; ++t) {
        size_t record = 12 + t * 16;
        if (b.u32(record) != 0x636d6170) // 'cmap'
            continue;
        size_t cmap = b.u32(record + 8);
        for (uint32_t s = 0; s < b.u16(cmap + 2); ++s) {
            uint32_t platform = b.u16(cmap + 4 + s * 8), encoding = b.u16(cmap + 6 + s * 8);
            bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            size_t at = cmap + b.u32(cmap + 8 + s * 8);
            if (!unicode)
                continue;
            if (b.u16(at) == 4)
                format4(b, at, out);
            else if (b.u16(at) == 12)
                format12(b, at, out);
        }
    }
    return out;
}
