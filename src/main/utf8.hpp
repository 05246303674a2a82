// Just enough UTF-8 for the record file: validation and splitting at white space.
#pragma once

#include <string_view>
#include <vector>

bool valid_utf8(std::string_view text);

// Splits valid UTF-8 at runs of Unicode white space, dropping leading and trailing white space.
std::vector<std::string_view> split_white_space(std::string_view text);
