// A file descriptor that closes itself when it goes out of scope, keeping errno for the caller's report.
#pragma once

#include <cerrno>

#include <unistd.h>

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
