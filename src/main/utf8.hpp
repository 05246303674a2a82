// Splitting the record file's text at white space; validation is the input library's valid_utf8.
#pragma once

#include <string_view>
#include <vector>

#include "lib/text.hpp"

// Splits valid UTF-8 at runs of Unicode white space, dropping leading and trailing white space.
std::vector<std::string_view> split_white_space(std::string_view text);
