/*
 * Decides when a device directory needs listing again, turns its listing into sorted node paths
 * and compares paths part by part, reaching the system through the caller's Os table and keeping
 * no state of its own.
 */
#include "evdev/scan.hpp"

#include <algorithm>
#include <string_view>

#include "lib/text.hpp"

bool dir_changed(const Os &os, const char *dir, DirStamp &stamp) {
    FileStatus st;
    // A failed query or an impossible nanosecond count discards the held stamp, so the directory
    // counts as changed on each look until a good stamp is stored.
    if (os.stat(dir, st) != 0 || st.mtime_nsec < 0 || st.mtime_nsec >= 1000000000) {
        stamp.nsec = -1;
        return true;
    }
    if (stamp.nsec != -1 && stamp.sec == st.mtime_sec && stamp.nsec == st.mtime_nsec)
        return false;
    stamp.sec = st.mtime_sec;
    stamp.nsec = static_cast<int32_t>(st.mtime_nsec);
    return true;
}

void list_event_paths(const Os &os, const char *dir, std::vector<std::string> &paths) {
    paths.clear();
    std::vector<std::string> names;
    if (os.list_dir(dir, names) != 0)
        return;
    std::string prefix = dir;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    for (const std::string &name : names)
        if (name.size() >= 5 && name.compare(0, 5, "event") == 0)
            paths.push_back(prefix + lossy_utf8(name));
    std::sort(paths.begin(), paths.end());
}

// An empty result means the path has ended, since slashes and "." parts are skipped; ".." comes
// back as an ordinary name and is not resolved.
static std::string_view next_component(std::string_view &rest) {
    for (;;) {
        while (!rest.empty() && rest.front() == '/')
            rest.remove_prefix(1);
        const size_t end = std::min(rest.find('/'), rest.size());
        const std::string_view part = rest.substr(0, end);
        rest.remove_prefix(end);
        if (part != ".")
            return part;
    }
}

bool same_path(const std::string &a, const std::string &b) {
    if (a.empty() || b.empty() || (a.front() == '/') != (b.front() == '/'))
        return false;
    std::string_view ra = a, rb = b;
    for (;;) {
        const std::string_view pa = next_component(ra), pb = next_component(rb);
        if (pa != pb)
            return false;
        if (pa.empty())
            return true;
    }
}
