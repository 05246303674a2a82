// The JSON form of console rows, shared by the console table and the mapping file's "consoles" section.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "lib/consoles.hpp"

// Reads a JSON array of rows, appending the usable ones; a row that cannot be used whole is skipped.
// Returns how many rows were skipped.
size_t read_console_rows(const nlohmann::json &rows, std::vector<ConsoleRow> &out);
