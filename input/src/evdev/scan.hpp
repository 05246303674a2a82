// Looking at "/dev/input": the directory's time stamp that throttles relisting, and the sorted list of
// its event nodes. The event devices and the rumble motors each keep their own stamp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evdev/os.hpp"

constexpr const char *INPUT_DIR = "/dev/input";

struct DirStamp {
    int64_t sec = 0;
    int32_t nsec = -1; // -1: no valid stamp held, so the next look lists the directory
};

// Queries the directory's modification time; true when it must be listed again.
bool dir_changed(const Os &os, const char *dir, DirStamp &stamp);

// The paths of the entries named "event...", as text, sorted by their bytes (event10 before event2).
void list_event_paths(const Os &os, const char *dir, std::vector<std::string> &paths);

// Compares two paths component by component, so "/dev//input/./event3" equals "/dev/input/event3".
bool same_path(const std::string &a, const std::string &b);
