// How many descriptors the process holds, so that a target can tell a load that leaves one open.
#pragma once

#include <dirent.h>

#include <cstddef>

inline size_t open_descriptors() {
    size_t count = 0;
    if (DIR *dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}
