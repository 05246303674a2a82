#include "main/record.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "main/utf8.hpp"

namespace {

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

std::string read_whole(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::string() : text;
}

// Writes all of `line` to a new file at `path` and flushes it to the storage, so that a power cut
// after the rename finds the whole record and never an empty or torn one.
bool write_durably(const std::string &path, const std::string &line) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno;
            close(fd);
            errno = saved;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) {
        const int saved = errno;
        close(fd);
        errno = saved;
        return false;
    }
    return close(fd) == 0;
}

void sync_directory(const std::string &dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)fsync(fd);
    close(fd);
}

void report(const std::string &reason) { std::fprintf(stderr, "Could not save record: %s\n", reason.c_str()); }

} // namespace

std::string save_dir() {
    if (const char *dir = std::getenv("QUENDLE_SAVE_DIR"))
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

Prefs load_prefs() { return parse_record(read_whole((std::filesystem::path(save_dir()) / "record.sav").string())); }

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
    const std::string temporary = (dir / "record.tmp").string();
    const std::string record = (dir / "record.sav").string();
    if (!write_durably(temporary, line)) {
        report(std::strerror(errno));
        return false;
    }
    if (std::rename(temporary.c_str(), record.c_str()) != 0) {
        report(std::strerror(errno));
        return false;
    }
    sync_directory(dir.string());
    return true;
}
