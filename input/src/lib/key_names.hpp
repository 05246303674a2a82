// What a player reads on a key: the short names that prompts show for the keys of the bindings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/config.hpp"

// The printed name of KEYS[key] ("Enter", "A", "Up", "1"), ASCII only; empty for an index out of range.
std::string_view key_label(uint8_t key);

// The name of the first key bound to a keyboard binding slot, or empty when the slot has no key.
std::string_view binding_label(const InputConfig &config, size_t slot);
