// Writing the record: a whole new file, flushed, renamed over the old one while the save folder is locked.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "main/descriptor.hpp"
#include "main/record.hpp"

namespace {

constexpr const char *TEMPORARY = "record.tmp";
constexpr const char *RECORD = "record.sav";
// When "record.tmp" is taken by something the game may not remove (a folder with files in it), the
// record is written under "record.tmp." and six letters or digits instead, and renamed just the same.
constexpr std::string_view SPARE_PREFIX = "record.tmp.";
constexpr size_t SPARE_TAIL = 6;
constexpr std::string_view SPARE_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A spare holds one record line (35 bytes at most); a bigger file of that name is not the game's.
constexpr off_t SPARE_LIMIT = 64;

long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

enum class Lock { Held, Busy, Unsupported };

// Two running copies share the save folder: whoever holds the folder's lock is the only one writing its
// temporary file, so a record is only ever replaced by a whole one. The lock goes with the descriptor.
// Another program that holds the lock makes the save wait at most `wait_ms`, looking every 2 ms.
Lock lock_folder(int folder, long wait_ms) {
    const long deadline = now_ms() + wait_ms;
    while (flock(folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // a file system without locks (or a folder opened only as a path) is saved to unlocked
        if (errno != EWOULDBLOCK)
            return Lock::Unsupported;
        if (now_ms() >= deadline)
            return Lock::Busy;
        const timespec pause{0, 2'000'000};
        nanosleep(&pause, nullptr);
    }
    return Lock::Held;
}

// A leftover "record.tmp" of any kind (a file, a link, a FIFO, an empty folder) makes way for the new one.
// A folder with something in it stays as it is: the save then goes through a spare name.
bool remove_leftover(int folder) {
    if (unlinkat(folder, TEMPORARY, 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    return unlinkat(folder, TEMPORARY, AT_REMOVEDIR) == 0;
}

bool is_spare_name(std::string_view name) {
    if (name.size() != SPARE_PREFIX.size() + SPARE_TAIL || !name.starts_with(SPARE_PREFIX))
        return false;
    return name.substr(SPARE_PREFIX.size()).find_first_not_of(SPARE_LETTERS) == std::string_view::npos;
}

// A save killed between writing a spare and renaming it leaves the spare behind. Under the lock no other
// copy is writing one, so every short regular file of a spare's name is the game's own and goes; nothing
// else in the folder is touched. A folder that cannot be listed keeps its leftovers.
void remove_spares(int folder) {
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = fdopendir(listing);
    if (!entries) {
        close(listing);
        return;
    }
    while (const dirent *entry = readdir(entries)) {
        struct stat status {};
        if (is_spare_name(entry->d_name) && fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_size <= SPARE_LIMIT)
            (void)unlinkat(folder, entry->d_name, 0);
    }
    closedir(entries);
}

// Writes all of `line` to the new file `name` and flushes it to the storage, so that a power cut after
// the rename finds the whole record and never an empty or torn one. The name is created afresh and never
// followed through a link.
bool write_durably(int folder, const char *name, const std::string &line) {
    Descriptor file(openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.fd < 0)
        return false;
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(file.fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (fsync(file.fd) != 0)
        return false;
    const int fd = file.fd;
    file.fd = -1;
    return close(fd) == 0;
}

// Writes the record under a spare name nobody else has and renames it over the record.
bool write_through_spare(int folder, const std::string &line) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long seed = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 20);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name(SPARE_PREFIX);
        for (size_t i = 0; i < SPARE_TAIL; ++i) {
            seed = seed * 6364136223846793005ul + 1442695040888963407ul;
            name += SPARE_LETTERS[(seed >> 33) % SPARE_LETTERS.size()];
        }
        if (write_durably(folder, name.c_str(), line)) {
            if (renameat(folder, name.c_str(), folder, RECORD) == 0)
                return true;
            const int refused = errno;
            (void)unlinkat(folder, name.c_str(), 0);
            errno = refused;
            return false;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void report(const char *reason) { std::fprintf(stderr, "Could not save record: %s\n", reason); }

} // namespace

SaveResult save_prefs(const Prefs &prefs, long wait_ms) {
    const std::string line = format_record(prefs);
    const std::filesystem::path dir = save_dir();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        report(error.message().c_str());
        return SaveResult::Failed;
    }
    if (!std::filesystem::is_directory(dir, error)) {
        report(std::strerror(ENOTDIR));
        return SaveResult::Failed;
    }
    // a folder that may be written but not listed still takes the record, though without a lock
    Descriptor folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0 && errno == EACCES)
        folder.fd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) {
        report(std::strerror(errno));
        return SaveResult::Failed;
    }
    const Lock lock = lock_folder(folder.fd, wait_ms);
    if (lock == Lock::Busy)
        return SaveResult::Busy;
    if (lock == Lock::Held)
        remove_spares(folder.fd);
    const bool written = remove_leftover(folder.fd) ? write_durably(folder.fd, TEMPORARY, line) &&
                                                          renameat(folder.fd, TEMPORARY, folder.fd, RECORD) == 0
                                                    : write_through_spare(folder.fd, line);
    if (!written) {
        report(std::strerror(errno));
        return SaveResult::Failed;
    }
    // the rename itself reaches the storage before the lock is let go
    (void)fsync(folder.fd);
    return SaveResult::Saved;
}
