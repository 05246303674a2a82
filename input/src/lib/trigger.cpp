#include <algorithm>

#include "lib/window.hpp"

// raylib reports an untouched trigger as 0 (its middle) until the driver first sends it, and -1 at
// rest afterwards; counting it only once it has moved keeps a fresh pad from reading half-pressed.
float window_trigger(float value, uint8_t &trigger_seen, uint8_t bit) {
    if (value == 0.0f && (trigger_seen & bit) == 0)
        return 0.0f;
    trigger_seen = static_cast<uint8_t>(trigger_seen | bit);
    return std::clamp((value + 1.0f) * 0.5f, 0.0f, 1.0f);
}
