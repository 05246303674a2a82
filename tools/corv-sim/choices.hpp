// corv-sim's one argument: the perk row the autopilot takes after route 0 (low 32 bits) and after
// route 1 (high 32 bits), written in C notation (12, 0x100000001, 017).
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

// The choices, or nothing when the text is not a whole non-negative number whose two halves are each
// row 0 or row 1: any other row would leave the autopilot pressing Down on the Perk screen for ever.
inline std::optional<uint64_t> parse_choices(const char *text) {
    // strtoull would quietly negate a minus sign
    if (*text == '\0' || std::strchr(text, '-'))
        return std::nullopt;
    char *end = nullptr;
    errno = 0;
    const uint64_t choices = std::strtoull(text, &end, 0);
    if (*end != '\0' || errno != 0)
        return std::nullopt;
    if ((choices & 0xFFFFFFFFu) > 1 || (choices >> 32) > 1)
        return std::nullopt;
    return choices;
}
