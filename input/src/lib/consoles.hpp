// The consoles' own controls: rows that give a console's built-in node the meaning of key codes the
// button table does not know (BTN_TRIGGER_HAPPY and the like). A row names the node by its kernel
// name and, because generic drivers such as gpio-keys give every console the same name, by key codes
// the node must carry. The known consoles come with the library; a mapping file may add its own rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The key codes an event device's state covers.
constexpr size_t CONSOLE_KEY_CODES = 768;

struct ConsoleButton {
    uint16_t code; // Linux key code, below CONSOLE_KEY_CODES
    uint8_t pad;   // PadButton code
};

struct ConsoleRow {
    std::string name;                   // the kernel's device name, matched whole
    std::vector<uint16_t> keys;         // codes the node must all carry; empty: the name alone decides
    std::vector<ConsoleButton> buttons; // what the node's codes mean, one entry per code
};

// The table compiled into the program (spec/consoles.json), built once on first use; a broken text
// stops the program with the file's name.
const std::vector<ConsoleRow> &known_consoles();
std::vector<ConsoleRow> consoles_from_text(std::string_view text);

// The table as shipped beside the program's assets, so that a console can be added without a rebuild;
// the compiled-in table when that file is missing or is not a version 1 table.
std::vector<ConsoleRow> console_table(const char *path);
std::optional<std::vector<ConsoleRow>> shipped_table_from_text(std::string_view text);

// The first row that fits a node with this name and these key capabilities, or none.
const ConsoleRow *match_console(std::span<const ConsoleRow> rows, std::string_view name,
                                const bool *carries /* CONSOLE_KEY_CODES flags */);
