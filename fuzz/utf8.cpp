// The UTF-8 check and the record's white-space split against a validator written another way: decode a
// sequence by its lead byte, then accept it only when encoding the code point again gives the same bytes
// (no overlong form) and it is a scalar value (no surrogate, nothing past U+10FFFF).
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_kernel.hpp"
#include "lib/text.hpp"
#include "main/utf8.hpp"

namespace {

std::string encode(uint32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool reference_valid(std::string_view text, std::u32string &codes) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            c = c << 6 | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || encode(c) != text.substr(i, length))
            return false;
        codes += static_cast<char32_t>(c);
        i += length;
    }
    return true;
}

bool white(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

void check_split(std::string_view text, const std::u32string &codes, bool valid) {
    const auto fields = split_white_space(text);
    bool any_word = false;
    for (char32_t c : codes)
        any_word = any_word || !white(c);
    if (!valid || !any_word) {
        if (!fields.empty())
            fault("split_white_space gave fields of invalid or blank text");
        return;
    }
    // the fields lie in the text in order, each without white space, and every byte between two of them is
    // white space; so their count equals the number of runs of non-space code points
    size_t runs = 0;
    bool in_word = false;
    for (char32_t c : codes) {
        if (!white(c) && !in_word)
            ++runs;
        in_word = !white(c);
    }
    if (fields.size() != runs)
        fault("split_white_space gave the wrong number of fields");
    const char *end = text.data();
    for (std::string_view field : fields) {
        std::u32string inside;
        if (field.empty() || field.data() < end || field.data() + field.size() > text.data() + text.size() ||
            !reference_valid(field, inside))
            fault("a field outside the text, out of order or empty");
        for (char32_t c : inside)
            if (white(c))
                fault("a field holds white space");
        std::u32string between;
        reference_valid(std::string_view(end, static_cast<size_t>(field.data() - end)), between);
        for (char32_t c : between)
            if (!white(c))
                fault("split_white_space skipped a word");
        end = field.data() + field.size();
    }
    std::u32string tail;
    reference_valid(std::string_view(end, static_cast<size_t>(text.data() + text.size() - end)), tail);
    for (char32_t c : tail)
        if (!white(c))
            fault("split_white_space dropped the last word");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::u32string codes;
    const bool valid = reference_valid(text, codes);
    if (valid_utf8(text) != valid)
        fault("valid_utf8 disagrees with the reference validator");
    const std::string lossy = lossy_utf8(text);
    std::u32string ignored;
    if (!reference_valid(lossy, ignored) || (valid && lossy != text) || lossy_utf8(lossy) != lossy)
        fault("lossy_utf8 gave invalid text, changed valid text or is not idempotent");
    check_split(text, codes, valid);
    return 0;
}
