// The record file: the best score and the four switches, one line in "record.sav".
#pragma once

#include <string>
#include <string_view>

#include "game/game.hpp"

// QUENDLE_SAVE_DIR when set and not empty, else HOME joined with ".corvane-relay", else ".corvane-relay".
std::string save_dir();

// best 0, every switch on but Chinese, which follows QUENDLE_LANG ("zh..." means Chinese).
Prefs default_prefs();

// The five fields of a record line, or the defaults when the text does not hold exactly five. Any bytes
// at all may come in: this is the whole parser of the record file's contents.
Prefs parse_record(std::string_view text);
std::string format_record(const Prefs &prefs);

// Never blocks, never fails: a record that is missing, unreadable, not a regular file or far longer than
// any record gives the defaults.
Prefs load_prefs();
// Writes through "record.tmp" and a rename while holding the save folder's lock, so that two running
// copies never tear the record; a failure is reported on standard error and play goes on.
// Returns whether the record was written.
bool save_prefs(const Prefs &prefs);
