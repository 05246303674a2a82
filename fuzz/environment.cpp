// The values the shell reads from its environment: CORV_BENCH's count against a decimal reader that works
// in 128 bits, so any overflow of 64 shows, and the executable path whose grandparent the game settles in.
#include <cstdint>
#include <optional>
#include <string_view>

#include "byte_kernel.hpp"
#include "main/environment.hpp"

namespace {

std::optional<uint64_t> reference_count(std::string_view text) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    unsigned __int128 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > UINT64_MAX)
            return std::nullopt;
    }
    return static_cast<uint64_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (parse_count(text) != reference_count(text))
        fault("parse_count disagrees with the 128-bit reader");
    // the folder two steps up lies within the path it came from
    if (const auto up = grandparent(text); up && (up->empty() || !text.starts_with(*up) || up->size() >= text.size()))
        fault("a grandparent that is not a shorter leading part of the path");
    return 0;
}
