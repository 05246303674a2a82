// UTF-8 walking and the glyph list that the text face is loaded with.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The code points of a UTF-8 text; a malformed byte stands for itself so the walk always moves on.
std::vector<int32_t> code_points(std::string_view text);

// Number of Unicode characters (not bytes) in a UTF-8 text.
int count_characters(std::string_view text);

// True when every byte of the text is ASCII.
bool is_ascii(std::string_view text);

// 32 to 126, then every code point of 128 or above in the text; sorted and without repeats.
std::vector<int32_t> glyph_list(std::string_view text);
