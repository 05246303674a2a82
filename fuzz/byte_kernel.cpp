/*
 * Plays the operating system for code that calls through Os, drawing its answers from one shared
 * stream. start_kernel has to come first in each run, because the stream, the descriptor table,
 * the next number and the clock are file-wide and would carry over. Answers are drawn in call
 * order, so one draw more or less in a function shifts what later calls get. Calls that take a
 * descriptor pass check_open before anything else, and misuse ends the process in fault.
 */
#include "byte_kernel.hpp"

#include <linux/input.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

ByteStream bytes;
std::set<int> open_fds;
int next_fd = 3;
int64_t clock_ns = 1'000'000'000;

// The errors a device node or a sysfs file gives in practice: gone, forbidden, busy, not a device.
constexpr std::array<int, 9> ERRORS{ENOENT, EACCES, ENODEV, EIO, EINVAL, ENOTTY, EBUSY, EPERM, ENXIO};

// One byte decides whether a call fails: below `threshold`, with the error it picks.
bool fails(int threshold, int &error) {
    // The error is set even when the call succeeds, so callers may use it only after true. With
    // threshold 0x20, byte 10 fails with ERRORS[10 % 9], -EACCES; byte 40 passes. An exhausted
    // stream gives 0, hence -ENOENT.
    const uint8_t verdict = bytes.byte();
    error = -ERRORS[verdict % ERRORS.size()];
    return verdict < threshold;
}

void check_open(int fd, const char *call) {
    if (open_fds.count(fd) == 0) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "%s on descriptor %d, which is not open", call, fd);
        fault(reason);
    }
}

int byte_open(const char *path, int) {
    if (path == nullptr)
        fault("open without a path");
    int error;
    if (fails(0x30, error))
        return error;
    // Numbers only go up within a run, so a closed descriptor is never handed out again and a late
    // use of it cannot pass as a newer one.
    const int fd = next_fd++;
    open_fds.insert(fd);
    return fd;
}

int byte_ioctl(int fd, unsigned long request, void *arg) {
    check_open(fd, "ioctl");
    int error;
    if (fails(0x20, error))
        return error;
    // This request only writes to the kernel by its direction bits, so it needs its own branch to
    // hand the slot back through the argument.
    if (request == EVIOCSFF) {
        // the kernel gives a new effect its slot and keeps the slot of one being updated
        auto *effect = static_cast<ff_effect *>(arg);
        if (effect->id == -1)
            effect->id = static_cast<int16_t>(bytes.byte() % 16);
        return 0;
    }
    const unsigned size = _IOC_SIZE(request);
    // The whole buffer is filled and its size returned, so a name read this way need not end in a
    // NUL.
    if ((_IOC_DIR(request) & _IOC_READ) != 0 && size > 0) {
        bytes.fill(arg, size);
        return static_cast<int>(size);
    }
    return 0;
}

// Queued events come as 8 bytes each (type, code, value) with a zero time; now and then a read gives
// a torn, odd number of bytes, as a stray file named "event..." would.
ssize_t byte_read(int fd, void *buffer, size_t size) {
    check_open(fd, "read");
    const uint8_t verdict = bytes.byte();
    switch (verdict) {
    case 0:
        return -EAGAIN;
    case 1:
        return 0;
    case 2:
        return -ENODEV;
    case 3:
        return -EIO;
    case 4: {
        // The length ignores event boundaries but never exceeds the caller's buffer.
        const size_t n = std::min<size_t>(size, bytes.byte());
        bytes.fill(buffer, n);
        return static_cast<ssize_t>(n);
    }
    default:
        break;
    }
    // Verdicts here are 5 or more, so the subtraction cannot wrap. 69 gives 64 events, 70 gives
    // none; the caller's buffer caps the count.
    const size_t count = std::min<size_t>((verdict - 5u) % 65u, size / sizeof(input_event));
    auto *events = static_cast<input_event *>(buffer);
    for (size_t i = 0; i < count; ++i) {
        input_event event{};
        event.type = bytes.u16();
        event.code = bytes.u16();
        event.value = static_cast<int32_t>(bytes.u32());
        events[i] = event;
    }
    // No events means -EAGAIN, as on a drained non-blocking node; a plain 0 comes only from
    // verdict 1.
    return count == 0 ? -EAGAIN : static_cast<ssize_t>(count * sizeof(input_event));
}

ssize_t byte_write(int fd, const void *buffer, size_t size) {
    check_open(fd, "write");
    if (buffer == nullptr && size > 0)
        fault("write from no buffer");
    int error;
    if (fails(0x20, error))
        return error;
    return static_cast<ssize_t>(size);
}

void byte_close(int fd) {
    // Checked before the erase, so a second close of the same number faults. Closing draws no byte
    // and cannot fail.
    check_open(fd, "close");
    open_fds.erase(fd);
}

int byte_stat(const char *path, FileStatus &out) {
    if (path == nullptr)
        fault("stat without a path");
    int error;
    if (fails(0x20, error))
        return error;
    constexpr std::array<uint32_t, 6> TYPES{S_IFCHR, S_IFDIR, S_IFREG, S_IFIFO, S_IFSOCK, S_IFBLK};
    const uint8_t kind = bytes.byte();
    out.mode = TYPES[kind % TYPES.size()] | (bytes.u16() & 07777);
    // small numbers, so that a node or a folder often looks the same twice
    out.mtime_sec = bytes.byte();
    // With the top bit set the nanoseconds take any 64-bit value, even negative or beyond a
    // second.
    out.mtime_nsec = (kind & 0x80) != 0 ? static_cast<int64_t>(bytes.u64()) : bytes.byte();
    out.rdev = bytes.byte();
    out.ino = bytes.byte();
    return 0;
}

int byte_list_dir(const char *path, std::vector<std::string> &names) {
    if (path == nullptr)
        fault("list_dir without a path");
    int error;
    if (fails(0x10, error))
        return error;
    const size_t count = bytes.byte() % 9;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t shape = bytes.byte();
        // Shape 0x12 gives "event" plus two raw bytes, shape 0 an empty name. The bytes may
        // include slashes and NULs.
        std::string name = (shape & 0x10) != 0 ? "event" : "";
        name += bytes.text(shape & 0x0F);
        names.push_back(std::move(name));
    }
    return 0;
}

int byte_realpath(const char *path, std::string &out) {
    const uint8_t verdict = bytes.byte();
    if (verdict < 0x40)
        return -ENOENT;
    if (verdict < 0x80)
        out = path;
    else
        out = "/dev/input/" + bytes.text(bytes.byte() % 16);
    return 0;
}

int byte_read_file(const char *path, std::string &out) {
    if (path == nullptr)
        fault("read_file without a path");
    int error;
    if (fails(0x10, error))
        return error;
    out = bytes.text(bytes.byte());
    return 0;
}

int byte_write_file(const char *path, const char *text, size_t size) {
    if (path == nullptr || (text == nullptr && size > 0))
        fault("write_file without a path or a text");
    int error;
    if (fails(0x20, error))
        return error;
    // The text is dropped, so a later byte_read_file does not give it back.
    return 0;
}

int64_t byte_monotonic_ns() {
    // Steps run from 0 to 12.75 s, so time may stand still but never goes back.
    clock_ns += static_cast<int64_t>(bytes.byte()) * 50'000'000;
    return clock_ns;
}

} // namespace

uint8_t ByteStream::byte() { return empty() ? 0 : data[at++]; }

uint16_t ByteStream::u16() { return static_cast<uint16_t>(byte() | byte() << 8); }

uint32_t ByteStream::u32() { return u16() | static_cast<uint32_t>(u16()) << 16; }

uint64_t ByteStream::u64() { return u32() | static_cast<uint64_t>(u32()) << 32; }

void ByteStream::fill(void *out, size_t count) {
    auto *target = static_cast<uint8_t *>(out);
    // Clamping at keeps the subtraction from wrapping. The copy is skipped when nothing is left,
    // as data may then be null; the rest of the target is zeroed.
    const size_t n = std::min(count, size - std::min(at, size));
    if (n > 0)
        std::memcpy(target, data + at, n);
    std::memset(target + n, 0, count - n);
    at += n;
}

std::string ByteStream::text(size_t count) {
    std::string out(count, '\0');
    fill(out.data(), count);
    return out;
}

ByteStream &stream() { return bytes; }

void start_kernel(const uint8_t *data, size_t size) {
    // The stream only points at the bytes, so they must outlive the run.
    bytes = ByteStream{data, size, 0};
    open_fds.clear();
    next_fd = 3;
    clock_ns = 1'000'000'000;
}

size_t open_descriptors() { return open_fds.size(); }

const Os &byte_os() {
    // Filled by position, so the order must follow the fields of Os. byte_realpath and
    // byte_read_file share a signature, and swapping them would still compile.
    static constexpr Os os{byte_open,     byte_ioctl,    byte_read,      byte_write,      byte_close,       byte_stat,
                           byte_list_dir, byte_realpath, byte_read_file, byte_write_file, byte_monotonic_ns};
    return os;
}

void fault(const char *reason) {
    std::fprintf(stderr, "fault: %s\n", reason);
    std::abort();
}
