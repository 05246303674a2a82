// The input mapping file. Whatever the file holds, the bindings that come out name only known keys and
// gamepad positions, once each, never a reserved key, and the deadzones stay in [0, 0.9]. A file that is
// not standard JSON in every byte (a NUL is never part of one) leaves the defaults untouched.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "byte_kernel.hpp"
#include "lib/config.hpp"

namespace {

bool same(const InputConfig &a, const InputConfig &b) {
    return a.keyboard == b.keyboard && a.gamepad == b.gamepad && a.deadzone_left == b.deadzone_left &&
           a.deadzone_right == b.deadzone_right;
}

template <typename Codes> bool unique_below(const Codes &codes, size_t limit) {
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] >= limit || std::find(codes.begin(), codes.begin() + i, codes[i]) != codes.begin() + i)
            return false;
    return true;
}

void check_config(const InputConfig &config) {
    const KeyMask reserved = reserved_keys();
    for (const auto &keys : config.keyboard) {
        if (!unique_below(keys, KEY_COUNT))
            fault("a keyboard binding with an unknown or repeated key");
        for (uint8_t key : keys)
            if ((reserved & key_bit(key)) != 0)
                fault("a reserved key bound");
    }
    for (const auto &codes : config.gamepad)
        if (!unique_below(codes, PAD_BUTTON_COUNT))
            fault("a gamepad binding with an unknown or repeated position");
    for (float deadzone : {config.deadzone_left, config.deadzone_right})
        if (!std::isfinite(deadzone) || deadzone < 0.0f || deadzone > 0.9f)
            fault("a deadzone outside [0, 0.9]");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    InputConfig config = default_config();
    const bool used = overlay_user_text(config, text);
    if (!used && !same(config, default_config()))
        fault("a mapping file that was refused still changed the bindings");
    if (used && text.find('\0') != std::string_view::npos)
        fault("a mapping file with a NUL byte was used");
    check_config(config);
    return 0;
}
