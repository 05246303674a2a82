// raylib for the interface's own drawing files: its GOLD macro is dropped for the palette's GOLD, and the
// handles kept in Ui turn back into raylib's types.
#pragma once

#include <cstddef>

#include <raylib.h>
#undef GOLD

#include "game/bit_cast.hpp"
#include "ui/palette.hpp"
#include "ui/ui.hpp"

static_assert(sizeof(FontHandle) == sizeof(Font) && offsetof(FontHandle, texture) == offsetof(Font, texture) &&
              offsetof(FontHandle, recs) == offsetof(Font, recs) &&
              offsetof(FontHandle, glyphs) == offsetof(Font, glyphs));
static_assert(sizeof(TextureHandle) == sizeof(Texture2D) &&
              offsetof(TextureHandle, format) == offsetof(Texture2D, format));

inline Font font_of(const FontHandle &face) { return bit_cast<Font>(face); }
inline FontHandle handle_of(const Font &font) { return bit_cast<FontHandle>(font); }
inline Texture2D texture_of(const TextureHandle &picture) { return bit_cast<Texture2D>(picture); }
inline TextureHandle handle_of(const Texture2D &texture) { return bit_cast<TextureHandle>(texture); }

// A raylib colour from 0xRRGGBB and an opacity.
inline Color color(uint32_t rgb, uint8_t alpha) {
    return {static_cast<unsigned char>((rgb >> 16) & 0xff), static_cast<unsigned char>((rgb >> 8) & 0xff),
            static_cast<unsigned char>(rgb & 0xff), alpha};
}
inline Rectangle rect(float x, float y, float w, float h) { return {x, y, w, h}; }
inline Vector2 point(float x, float y) { return {x, y}; }
