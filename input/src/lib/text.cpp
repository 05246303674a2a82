/*
 * Checks UTF-8 and repairs it. Both jobs step through the bytes by sequence_length: valid_utf8
 * stops at the first ill-formed sequence, while lossy_utf8 writes a replacement character and goes
 * on behind it.
 */
#include "lib/text.hpp"

#include <cstddef>
#include <cstdint>

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is ill-formed; `bad`
// receives how many bytes one replacement character stands for.
static size_t sequence_length(std::string_view s, size_t &bad) {
    auto at = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t b0 = at(0);
    bad = 1;
    if (b0 < 0x80)
        return 1;
    size_t need = 0;
    // These bounds apply to the second byte only. The narrower ones shut out overlong forms (after
    // E0 and F0), surrogates (after ED) and values above U+10FFFF (after F4).
    uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0)
            lo = 0xA0;
        if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0)
            lo = 0x90;
        if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    for (size_t i = 1; i <= need; ++i) {
        if (i >= s.size())
            return 0;
        const uint8_t b = at(i);
        if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF))
            return 0;
        // For E2 82 41 this reaches 2 before 41 fails, so one replacement character stands for E2
        // 82 and the 41 is read again as "A".
        bad = i + 1;
    }
    return need + 1;
}

bool valid_utf8(std::string_view bytes) {
    size_t bad = 0;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = sequence_length(bytes.substr(i), bad);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

void lossy_utf8(std::string_view bytes, std::string &out) {
    // bytes must not be a view of out, whose content is dropped here before bytes is read.
    out.clear();
    size_t bad = 0;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = sequence_length(bytes.substr(i), bad);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
}

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    lossy_utf8(bytes, out);
    return out;
}
