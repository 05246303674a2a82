// The consoles' own controls: rows that give a console's built-in node the meaning of its key codes and
// of its axes where they are not where a gamepad has them (BTN_TRIGGER_HAPPY buttons, a stick on
// ABS_Z). A row names the node by its kernel name and, because generic drivers such as gpio-keys give
// every console the same name, by key codes the node must carry. The known consoles come with the
// library; a mapping file may add its own rows.
//
// A row's meaning is the row's: a code it names means what the row says; a code it leaves out keeps the
// standard meaning unless the row gives that position to another of the node's codes, and then does
// nothing, so two buttons never land on one position through a row that lists only some of them. Axes
// follow the same rule with their roles, and a row that names no axis leaves every axis standard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The key codes an event device's state covers, and its absolute axes.
constexpr size_t CONSOLE_KEY_CODES = 768;
constexpr size_t CONSOLE_AXIS_CODES = 64;

// What an axis drives: one component of a stick (x positive right, y positive down), a trigger, or the
// d-pad's horizontal or vertical pair.
enum class AxisRole : uint8_t {
    LeftX = 0,
    LeftY = 1,
    RightX = 2,
    RightY = 3,
    LeftTrigger = 4,
    RightTrigger = 5,
    DpadX = 6,
    DpadY = 7,
};

constexpr size_t AXIS_ROLE_COUNT = 8;

// A row writes a role by this name; a minus before it says the axis runs the other way.
constexpr std::array<std::string_view, AXIS_ROLE_COUNT> AXIS_ROLE_NAMES{
    "left_x", "left_y", "right_x", "right_y", "left_trigger", "right_trigger", "dpad_x", "dpad_y",
};

std::optional<AxisRole> axis_role(std::string_view name);

struct ConsoleButton {
    uint16_t code; // Linux key code, below CONSOLE_KEY_CODES
    uint8_t pad;   // PadButton code
};

struct ConsoleAxis {
    uint8_t code; // Linux absolute-axis code, below CONSOLE_AXIS_CODES
    AxisRole role;
    bool reversed = false; // the reported maximum is the left, up or released end
};

struct ConsoleRow {
    std::string name;                   // the kernel's device name, matched whole
    std::vector<uint16_t> keys;         // codes the node must all carry; empty: the name alone decides
    std::vector<ConsoleButton> buttons; // what the node's codes mean, one entry per code
    std::vector<ConsoleAxis> axes{};    // what the node's axes mean, one entry per axis
};

// The table compiled into the program (spec/consoles.json), built once on first use; a broken text
// stops the program with the file's name.
const std::vector<ConsoleRow> &known_consoles();
std::vector<ConsoleRow> consoles_from_text(std::string_view text);

// The table as shipped beside the program's assets, so that a console can be added without a rebuild;
// the compiled-in table when that file is missing or is not a version 1 table. A row that cannot be
// used is left out and said on standard error, naming the file.
std::vector<ConsoleRow> console_table(const char *path);
// `problems` receives one line per row left out, without the file's name.
std::optional<std::vector<ConsoleRow>> shipped_table_from_text(std::string_view text,
                                                               std::vector<std::string> *problems = nullptr);

// Says each problem on standard error as "FILE: PROBLEM".
void report_row_problems(std::string_view file, std::span<const std::string> problems);

// The first row that fits a node with this name and these key capabilities, or none.
const ConsoleRow *match_console(std::span<const ConsoleRow> rows, std::string_view name,
                                const bool *carries /* CONSOLE_KEY_CODES flags */);
