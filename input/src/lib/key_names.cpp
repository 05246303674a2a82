/*
 * Gives the short label of a key index, and for a binding slot the label of its first key.
 * KEY_LABELS runs parallel to KEYS, so a key added, removed or moved there needs the same change
 * here.
 */
#include "lib/key_names.hpp"

#include <array>

// In the order of KEYS.
constexpr std::array<std::string_view, KEY_COUNT> KEY_LABELS{
    "A",   "B",     "C",       "D",    "E",      "F",    "G",     "H",     "I",       "J",   "K",
    "L",   "M",     "N",       "O",    "P",      "Q",    "R",     "S",     "T",       "U",   "V",
    "W",   "X",     "Y",       "Z",    "0",      "1",    "2",     "3",     "4",       "5",   "6",
    "7",   "8",     "9",       "Up",   "Down",   "Left", "Right", "Enter", "Space",   "Esc", "Backspace",
    "Tab", "-",     "=",       "[",    "]",      "\\",   ";",     "'",     "`",       ",",   ".",
    "/",   "Shift", "R-Shift", "Ctrl", "R-Ctrl", "Alt",  "R-Alt", "Super", "R-Super", "F1",  "F2",
    "F3",  "F4",    "F5",      "F6",   "F7",     "F8",   "F9",    "F10",   "F11",     "F12",
};

// Index 40 gives "Enter"; 76 and above give an empty view. The views point at string literals and
// stay valid for the whole run.
std::string_view key_label(uint8_t key) { return key < KEY_LABELS.size() ? KEY_LABELS[key] : std::string_view{}; }

std::string_view binding_label(const InputConfig &config, size_t slot) {
    if (slot >= config.keyboard.size() || config.keyboard[slot].empty())
        return {};
    return key_label(config.keyboard[slot].front());
}
