// The operating-system calls the event devices, the rumble motors and the LED inventory make. The
// program uses the real Linux calls; the tests put a scripted kernel in their place. Calls that can
// fail return a negative errno value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct FileStatus {
    int64_t mtime_sec = 0;
    int64_t mtime_nsec = 0;
    uint64_t rdev = 0;
    uint64_t ino = 0;
    uint32_t mode = 0; // st_mode: type and permission bits
};

struct Os {
    int (*open)(const char *path, int flags);                  // a descriptor, or -errno
    int (*ioctl)(int fd, unsigned long request, void *arg);    // >= 0, or -errno
    ssize_t (*read)(int fd, void *buffer, size_t size);        // bytes read, or -errno
    ssize_t (*write)(int fd, const void *buffer, size_t size); // bytes written, or -errno
    void (*close)(int fd);
    int (*stat)(const char *path, FileStatus &out);                     // follows links; 0 or -errno
    int (*list_dir)(const char *path, std::vector<std::string> &names); // entry names but "." and ".."
    int (*realpath)(const char *path, std::string &out);
    int (*read_file)(const char *path, std::string &out);               // the whole file
    int (*write_file)(const char *path, const char *text, size_t size); // without creating or truncating
    int64_t (*monotonic_ns)();
};

const Os &linux_os();
