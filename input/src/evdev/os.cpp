/*
 * Wraps the Linux calls the input code needs as plain functions and hands them out in one table,
 * which the device scanner calls through. A failure comes back in the return value as a negative
 * errno, so callers test for values such as -EAGAIN and need not read errno; closing and the clock
 * report none. Results beyond a number go into the caller's buffer, string or struct.
 */
#include "evdev/os.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

static int sys_open(const char *path, int flags) {
    const int fd = ::open(path, flags);
    return fd < 0 ? -errno : fd;
}

static int sys_ioctl(int fd, unsigned long request, void *arg) {
    const int r = ::ioctl(fd, request, arg);
    // Passes a non-negative result on unchanged, since some requests return a length: EVIOCGNAME
    // gives the bytes copied.
    return r < 0 ? -errno : r;
}

static ssize_t sys_read(int fd, void *buffer, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0)
            return n;
        // A signal only restarts the read. -EAGAIN must get out, as it tells read_events that a
        // non-blocking device has no more events.
        if (errno != EINTR)
            return -errno;
    }
}

static ssize_t sys_write(int fd, const void *buffer, size_t size) {
    for (;;) {
        const ssize_t n = ::write(fd, buffer, size);
        if (n >= 0)
            return n;
        if (errno != EINTR)
            return -errno;
    }
}

static void sys_close(int fd) { ::close(fd); }

static int sys_stat(const char *path, FileStatus &out) {
    struct stat st {};
    if (::stat(path, &st) != 0)
        return -errno;
    out.mtime_sec = st.st_mtim.tv_sec;
    out.mtime_nsec = st.st_mtim.tv_nsec;
    out.rdev = st.st_rdev;
    out.ino = st.st_ino;
    out.mode = st.st_mode;
    return 0;
}

// Appends to `names` without clearing it, in whatever order the directory yields.
static int sys_list_dir(const char *path, std::vector<std::string> &names) {
    DIR *dir = ::opendir(path);
    if (dir == nullptr)
        return -errno;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return 0;
}

static int sys_realpath(const char *path, std::string &out) {
    // Given null, realpath allocates the result itself, hence the free below.
    char *resolved = ::realpath(path, nullptr);
    if (resolved == nullptr)
        return -errno;
    out = resolved;
    std::free(resolved);
    return 0;
}

static int sys_read_file(const char *path, std::string &out) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    out.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = sys_read(fd, buffer, sizeof buffer);
        if (n < 0) {
            ::close(fd);
            return static_cast<int>(n);
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

static int sys_write_file(const char *path, const char *text, size_t size) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    const ssize_t n = sys_write(fd, text, size);
    ::close(fd);
    return n < 0 ? static_cast<int>(n) : 0;
}

static int64_t sys_monotonic_ns() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before multiplying: 3 s and 5 ns give 3000000005, too large for 32 bits.
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

const Os &linux_os() {
    // Static because EventDevices keeps a pointer to it; entries match the fields of Os by
    // position.
    static constexpr Os os{sys_open,     sys_ioctl,    sys_read,      sys_write,      sys_close,       sys_stat,
                           sys_list_dir, sys_realpath, sys_read_file, sys_write_file, sys_monotonic_ns};
    return os;
}
