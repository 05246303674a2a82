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

enum class SaveResult {
    Saved,
    Busy,   // another program holds the save folder's lock: nothing was written or reported
    Failed, // reported on standard error
};

// Writes through "record.tmp" (or, when that name holds something the game may not remove, such as a
// folder with files in it, through a spare name "record.tmp.XXXXXX") and a rename while holding the save folder's lock,
// so that two running copies never tear the record. Waits at most `wait_ms` for the lock; with 0 it takes one look and
// never holds up the frame.
SaveResult save_prefs(const Prefs &prefs, long wait_ms = 0);

// The record's part in the frame loop: a change is saved at the end of its frame; a save folder that
// another program holds is looked at again every second, and the player is told once, not every frame.
struct RecordSaver {
    bool pending = false;   // a change that is not on the storage yet
    double retry_at = 0.0;  // seconds on the frame clock before which a busy folder is left alone
    bool told_busy = false; // the busy message has been printed for this spell
};

constexpr double BUSY_RETRY_S = 1.0;
// How long quitting waits for a busy save folder before the last change is given up.
constexpr long QUIT_WAIT_MS = 1000;

// Called every frame with the frame clock; `changed` is Game.unsaved, which the shell clears afterwards.
void keep_record(RecordSaver &saver, const Prefs &prefs, bool changed, double now);
// At quit: one last save of a pending change, waiting at most QUIT_WAIT_MS for a busy folder.
void finish_record(RecordSaver &saver, const Prefs &prefs);
