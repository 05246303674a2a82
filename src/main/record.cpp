#include "main/record.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "main/descriptor.hpp"
#include "main/utf8.hpp"

namespace {

// The longest record is 35 bytes; a file longer than this is not a record, and no more of it is read.
constexpr size_t RECORD_LIMIT = 4096;
constexpr const char *RECORD = "record.sav";

int32_t parse_best(std::string_view field) {
    // from_chars takes a minus but no plus, so a plus is taken off first and may not meet a second sign
    const bool plus = !field.empty() && field.front() == '+';
    if (plus)
        field.remove_prefix(1);
    if (field.empty() || (plus && field.front() == '-'))
        return 0;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return 0;
    return value;
}

// The record's text, or nothing when it is missing, not a regular file, unreadable or too long to be
// a record. Never waits: a FIFO or a device in the record's place is not opened for reading.
std::string read_record(const std::string &path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    // O_NONBLOCK in case the name became a FIFO since the look above
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0 || fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > static_cast<off_t>(RECORD_LIMIT))
        return {};
    std::string text(RECORD_LIMIT + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(file.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    if (got > RECORD_LIMIT)
        return {};
    text.resize(got);
    return text;
}

} // namespace

std::string save_dir() {
    // an empty QUENDLE_SAVE_DIR names no folder, so it counts as unset
    if (const char *dir = std::getenv("QUENDLE_SAVE_DIR"); dir && *dir)
        return dir;
    if (const char *home = std::getenv("HOME"))
        return (std::filesystem::path(home) / ".corvane-relay").string();
    return ".corvane-relay";
}

Prefs default_prefs() {
    Prefs prefs;
    prefs.best = 0;
    prefs.music = true;
    prefs.sound = true;
    prefs.motion = true;
    const char *lang = std::getenv("QUENDLE_LANG");
    const std::string_view text = lang ? lang : "";
    prefs.chinese = lang && text.size() >= 2 && valid_utf8(text) && text.substr(0, 2) == "zh";
    return prefs;
}

Prefs parse_record(std::string_view text) {
    if (!valid_utf8(text))
        return default_prefs();
    const auto fields = split_white_space(text);
    if (fields.size() != 5)
        return default_prefs();
    Prefs prefs = default_prefs();
    prefs.best = parse_best(fields[0]);
    prefs.chinese = fields[1] == "true";
    prefs.music = fields[2] == "true";
    prefs.sound = fields[3] == "true";
    prefs.motion = fields[4] == "true";
    return prefs;
}

std::string format_record(const Prefs &prefs) {
    const auto word = [](bool on) { return on ? "true" : "false"; };
    char line[96];
    std::snprintf(line, sizeof line, "%d %s %s %s %s", static_cast<int>(prefs.best), word(prefs.chinese),
                  word(prefs.music), word(prefs.sound), word(prefs.motion));
    return line;
}

Prefs load_prefs() { return parse_record(read_record((std::filesystem::path(save_dir()) / RECORD).string())); }
