// Byte strings from the kernel, sysfs or the window system turned into text.
#pragma once

#include <string>
#include <string_view>

bool valid_utf8(std::string_view bytes);

// Every ill-formed sequence becomes U+FFFD, as a lossy UTF-8 decoder does.
void lossy_utf8(std::string_view bytes, std::string &out);
std::string lossy_utf8(std::string_view bytes);
