// The bindings of logical buttons to keys and gamepad buttons, with the stick deadzones, and the
// mapping that turns a key set and any number of pads into one view of the controls.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/consoles.hpp"
#include "lib/frame.hpp"
#include "lib/keys.hpp"

struct InputConfig {
    std::array<std::vector<uint8_t>, KEYBOARD_SLOT_COUNT> keyboard{}; // KEYS indices per binding slot
    std::array<std::vector<uint8_t>, LOGICAL_BUTTON_COUNT> gamepad{}; // PadButton codes per logical button
    float deadzone_left = 0.2f;
    float deadzone_right = 0.18f;
    bool from_file = false; // QUENDLE_INPUT_CONFIG named a file, usable or not
    // The mapping file's own console rows, looked at before the known consoles' table.
    std::vector<ConsoleRow> consoles;

    // Reads QUENDLE_INPUT_CONFIG and QUENDLE_SWAP_AB and at most one file; never fails. A console row of
    // the file that cannot be used is said on standard error, once, with the file's name; anything else
    // wrong with the file is silent.
    static InputConfig load();
    // The same rules with the two variables' values given directly (null when unset).
    static InputConfig load_from(const char *config_path, const char *swap_ab);
};

// The compiled-in bindings and reserved keys, each built once on first use.
const InputConfig &default_config();
KeyMask reserved_keys();

// Builders of the two compiled-in files; a broken text stops the program with the file's message.
InputConfig defaults_from_text(std::string_view text);
KeyMask reserved_from_text(std::string_view text);

// Lays a parsed user file over the defaults; false when the text is not a version 1 mapping. `problems`
// receives a line for each console row that is left out (see read_console_rows).
bool overlay_user_text(InputConfig &config, std::string_view text, std::vector<std::string> *problems = nullptr);

// Reads a regular file of at most a megabyte whole; false for anything else.
bool read_small_file(const char *path, std::string &out);

// A compiled-in file of the library that cannot be used (a broken build): the message on standard error,
// and the program stops at once.
[[noreturn]] void broken_builtin_file(const char *message);

ControlState map_controls(const InputConfig &config, KeyMask keys, std::span<const PadState> pads);
