// The interface palette, 0xRRGGBB. raylib defines GOLD as a macro: files that include raylib.h include
// "ui/raylib_side.hpp" instead, which removes it before these names are seen.
#pragma once

#include <cstdint>

inline constexpr uint32_t AQUA = 0x55ffed;  // energy, friendly shots, key names, secondary text
inline constexpr uint32_t GOLD = 0xffdc58;  // selection, titles, score highlights, full charge
inline constexpr uint32_t CORAL = 0xff593e; // danger
inline constexpr uint32_t INK = 0x06233a;   // dark panels, text on light fills, the clear colour
inline constexpr uint32_t PAPER = 0xfff7dc; // light body text
