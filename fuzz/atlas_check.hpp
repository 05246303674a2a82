// What any atlas the font guard hands out must satisfy, whatever face or reply it came from.
#pragma once

#include <vector>

#include "ui/font_guard.hpp"

// Either refused, or a picture of the size it claims with every glyph box inside it and only glyphs that
// were asked for; a face called usable has a glyph for every code point asked for.
void check_atlas(const FaceAtlas &atlas, const std::vector<int> &asked);
