// The one way out for programming errors and broken tables: a message on standard error, then abort.
#pragma once

#include <string_view>

[[noreturn]] void fatal(std::string_view message);
