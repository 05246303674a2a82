// A kernel whose every answer comes from the fuzzer's bytes: whether a call fails and with which error,
// the names in a folder, a node's capability bits and name, its queued events, the text of a sysfs file.
// It keeps the books the real kernel keeps, so that a descriptor used after its close, closed twice or
// left open at the end stops the run as the caller's fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "evdev/os.hpp"

// The fuzzer's bytes, read front to back; once they run out every read gives zero, which every call of
// the kernel below takes as "fails" or "nothing more", so each run ends.
struct ByteStream {
    const uint8_t *data = nullptr;
    size_t size = 0;
    size_t at = 0;

    bool empty() const { return at >= size; }
    uint8_t byte();
    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    void fill(void *out, size_t count);
    std::string text(size_t count);
};

ByteStream &stream();

// Starts a fresh kernel over these bytes: no descriptor open, the clock at one second.
void start_kernel(const uint8_t *data, size_t size);
size_t open_descriptors();
const Os &byte_os();

// A broken promise of the code under test: prints the reason and aborts, which the fuzzer reports.
[[noreturn]] void fault(const char *reason);
