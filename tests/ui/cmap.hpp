// Reads which code points a TrueType/OpenType file maps to a glyph, from its cmap table.
#pragma once

#include <cstdint>
#include <set>
#include <string>

// Every code point with a non-zero glyph in the file's Unicode cmap subtables (formats 4 and 12).
// Empty when the file cannot be read or holds no such table.
std::set<int32_t> mapped_code_points(const std::string &path);
