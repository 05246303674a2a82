/*
 * Cuts text into fields at Unicode white space, decoding one code point at a time so that
 * multi-byte spaces such as U+3000 separate fields too. The fields are views into the caller's
 * text, which must outlive them. A malformed sequence gives an empty list, not the fields found
 * before it.
 */
#include "main/utf8.hpp"

#include <cstdint>

namespace {

// Decodes one code point at text[i], advancing i; returns -1 on a malformed sequence.
int32_t decode(std::string_view text, size_t &i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    int length;
    int32_t code;
    if (lead < 0x80) {
        i += 1;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and 0xF5 upwards cannot start a sequence.
        return -1;
    }
    if (i + length > text.size())
        return -1;
    for (int k = 1; k < length; ++k) {
        const uint8_t next = byte(i + k);
        if ((next & 0xC0) != 0x80)
            return -1;
        // Each continuation byte adds six bits: C2 A0 gives (0x02 << 6) | 0x20 = 0xA0, the
        // no-break space.
        code = (code << 6) | (next & 0x3F);
    }
    // overlong forms, surrogates and values beyond U+10FFFF
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return -1;
    i += length;
    return code;
}

bool white_space(int32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

} // namespace

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = std::string_view::npos;
    for (size_t i = 0; i < text.size();) {
        // Decoding moves i past the code point, so its start is kept to end a field just before
        // the separator.
        const size_t at = i;
        const int32_t c = decode(text, i);
        if (c < 0)
            return {};
        if (white_space(c)) {
            if (start != std::string_view::npos)
                fields.push_back(text.substr(start, at - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = at;
        }
    }
    // A last field with no white space after it is still open here.
    if (start != std::string_view::npos)
        fields.push_back(text.substr(start));
    return fields;
}
