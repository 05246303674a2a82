// The button names in hints and key chips. Prompt texts name their buttons by binding slot in braces
// ("{a}   Confirm"); with a pad they read as the pad's buttons ("A   Confirm"), and while the keyboard
// feeds the game as the keys bound first to those slots ("Space   Confirm").
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lib/keys.hpp"

// What the shell hands the interface about the controls: the source that fed this frame and, for the
// keyboard, the name of the first key of every binding slot in the loaded bindings (empty when unbound).
struct Prompts {
    bool keyboard = false;
    std::array<std::string_view, KEYBOARD_SLOT_COUNT> keys{};
};

// The name a prompt shows for a key's printed name: its keycap abbreviation where the printed name is too
// wide for a key chip ("Backspace" reads "Bksp"), else the name itself. Every hint, chip and gauge shows
// keys through it, so a key reads the same wherever it is named.
std::string_view shown_key(std::string_view name);

// The text with every "{slot}" replaced by its button or key; "{dpad}" names the four directions at once.
// A token that names no slot is left as it stands.
std::string expand_prompt(std::string_view text, const Prompts &prompts);
