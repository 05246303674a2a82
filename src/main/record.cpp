#include "main/record.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "main/utf8.hpp"

namespace {

// The longest record is 35 bytes; a file longer than this is not a record, and no more of it is read.
constexpr size_t RECORD_LIMIT = 4096;
// How long a save waits for another running copy of the game to finish its own.
constexpr long LOCK_WAIT_MS = 2000;
constexpr const char *TEMPORARY = "record.tmp";
constexpr const char *RECORD = "record.sav";

// Closes its descriptor when it goes out of scope, keeping errno for the caller's report.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int value) : fd(value) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            const int saved = errno;
            close(fd);
            errno = saved;
        }
    }
};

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

long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Two running copies share the save folder: whoever holds the folder's lock is the only one writing
// "record.tmp", so a record is only ever replaced by a whole one. The lock goes with the descriptor.
// A file system without locks is saved to as before; a lock held for too long fails the save.
bool lock_folder(int folder) {
    const long deadline = now_ms() + LOCK_WAIT_MS;
    while (flock(folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return true;
        if (now_ms() >= deadline)
            return false;
        const timespec pause{0, 2'000'000};
        nanosleep(&pause, nullptr);
    }
    return true;
}

// A leftover "record.tmp" of any kind (a file, a link, a FIFO, an empty folder) makes way for the new one.
bool remove_leftover(int folder) {
    if (unlinkat(folder, TEMPORARY, 0) == 0 || errno == ENOENT)
        return true;
    const int refused = errno;
    if (refused != EISDIR && refused != EPERM)
        return false;
    if (unlinkat(folder, TEMPORARY, AT_REMOVEDIR) == 0)
        return true;
    if (errno == ENOTDIR)
        errno = refused;
    return false;
}

// Writes all of `line` to a new "record.tmp" and flushes it to the storage, so that a power cut after
// the rename finds the whole record and never an empty or torn one. The name is created afresh and
// never followed through a link.
bool write_durably(int folder, const std::string &line) {
    Descriptor file(openat(folder, TEMPORARY, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.fd < 0)
        return false;
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(file.fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    if (fsync(file.fd) != 0)
        return false;
    const int fd = file.fd;
    file.fd = -1;
    return close(fd) == 0;
}

void report(const std::string &reason) { std::fprintf(stderr, "Could not save record: %s\n", reason.c_str()); }

void report_errno() { report(std::strerror(errno)); }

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

bool save_prefs(const Prefs &prefs) {
    const std::string line = format_record(prefs);
    const std::filesystem::path dir = save_dir();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        report(error.message());
        return false;
    }
    if (!std::filesystem::is_directory(dir, error)) {
        report(std::strerror(ENOTDIR));
        return false;
    }
    // a folder that may be written but not listed still takes the record, though without a lock
    Descriptor folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0 && errno == EACCES)
        folder.fd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) {
        report_errno();
        return false;
    }
    if (!lock_folder(folder.fd)) {
        report_errno();
        return false;
    }
    if (!remove_leftover(folder.fd) || !write_durably(folder.fd, line) ||
        renameat(folder.fd, TEMPORARY, folder.fd, RECORD) != 0) {
        report_errno();
        return false;
    }
    // the rename itself reaches the storage before the lock is let go
    (void)fsync(folder.fd);
    return true;
}
