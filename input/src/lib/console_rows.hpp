// The JSON form of console rows, shared by the console table and the mapping file's "consoles" section.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/consoles.hpp"

// A key that a row, or its "buttons" or "axes", writes more than once. The JSON reader keeps only the
// last of them, so they are found in the text itself.
struct RepeatedKey {
    size_t row;          // place in the "consoles" list
    std::string section; // empty for the row's own keys, else "buttons" or "axes"
    std::string key;
};

// The repeated keys of the rows in the top-level "consoles" list of a text that parses as JSON.
std::vector<RepeatedKey> repeated_row_keys(std::string_view text);

// Reads a JSON array of rows, appending the usable ones; a row that cannot be used whole is left out,
// and `problems` (when given) receives one line for it naming the row and every word that is wrong.
// Returns how many rows were left out.
size_t read_console_rows(const nlohmann::json &rows, std::span<const RepeatedKey> repeated,
                         std::vector<ConsoleRow> &out, std::vector<std::string> *problems);
