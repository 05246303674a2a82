/*
 * Walks UTF-8 text one character at a time and builds the sorted list of glyphs to load from it.
 * One decoder serves both the counting and the listing, so the two agree on where a character
 * ends, even in malformed text. No state is kept between calls.
 */
#include "ui/glyphs.hpp"

#include <algorithm>

// Decodes one character at text[at] and returns its length in bytes (at least 1).
static int decode(std::string_view text, size_t at, int32_t &cp) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, counts as one
    // character of its own value.
    if (length == 0 || at + length > text.size()) {
        cp = lead;
        return 1;
    }
    // The mask strips the length bits from the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6
    // | 0x29 gives 233.
    int32_t value = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        uint8_t next = byte(at + i);
        if ((next & 0xc0) != 0x80) {
            cp = lead;
            return 1;
        }
        value = (value << 6) | (next & 0x3f);
    }
    cp = value;
    return length;
}

std::vector<int32_t> code_points(std::string_view text) {
    std::vector<int32_t> out;
    for (size_t at = 0; at < text.size();) {
        int32_t cp = 0;
        at += decode(text, at, cp);
        out.push_back(cp);
    }
    return out;
}

int count_characters(std::string_view text) {
    int count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        int32_t cp = 0;
        at += decode(text, at, cp);
    }
    return count;
}

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

std::vector<int32_t> glyph_list(std::string_view text) {
    std::vector<int32_t> list;
    for (int32_t cp = 32; cp <= 126; ++cp)
        list.push_back(cp);
    // ASCII below 32, such as a line break, gets no glyph; 127 is left out too.
    for (int32_t cp : code_points(text))
        if (cp >= 128)
            list.push_back(cp);
    std::sort(list.begin(), list.end());
    // unique drops only neighbouring repeats, so the sort must come first.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}
