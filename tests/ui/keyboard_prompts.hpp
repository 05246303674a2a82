// The prompts the shell hands the interface while the keyboard feeds the game: every binding slot's
// first key in the given bindings.
#pragma once

#include "lib/config.hpp"
#include "lib/key_names.hpp"
#include "ui/prompts.hpp"

inline Prompts keyboard_prompts(const InputConfig &config) {
    Prompts prompts;
    prompts.keyboard = true;
    for (size_t slot = 0; slot < prompts.keys.size(); ++slot)
        prompts.keys[slot] = binding_label(config, slot);
    return prompts;
}
