// The record file: the best score and the four switches, one line in "record.sav".
#pragma once

#include <string>
#include <string_view>

#include "game/game.hpp"

// QUENDLE_SAVE_DIR, else HOME joined with ".corvane-relay", else ".corvane-relay".
std::string save_dir();

// best 0, every switch on but Chinese, which follows QUENDLE_LANG ("zh..." means Chinese).
Prefs default_prefs();

// The five fields of a record line, or the defaults when the text does not hold exactly five.
Prefs parse_record(std::string_view text);
std::string format_record(const Prefs &prefs);

Prefs load_prefs();
// Writes through "record.tmp" and a rename; a failure is reported on standard error and play goes on.
// Returns whether the record was written.
bool save_prefs(const Prefs &prefs);
