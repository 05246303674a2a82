// The force-feedback motors: every event node that can rumble, opened read-write apart from the input
// devices, with one effect per device that each rumble updates in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evdev/os.hpp"
#include "evdev/scan.hpp"

struct RumbleDevice {
    std::string path;
    uint64_t rdev = 0; // device number of the node when it was opened
    uint64_t ino = 0;  // inode of the node when it was opened
    bool has_effect = false;
    int16_t effect_id = -1;
    int fd = -1;
};

struct RumbleDevices {
    const Os *os = nullptr;
    std::optional<double> poll_rescan_at; // poll time of the hub's last rescan tick
    std::vector<RumbleDevice> devices;
    DirStamp dir_stamp;
    std::optional<int64_t> rescan_clock; // monotonic nanoseconds of the last rescan, by either path
    std::vector<std::string> paths;      // the listing of the last rescan, kept for its capacity
    std::vector<std::string> unopened;   // listed nodes that could not be opened, tried again at every rescan

    static RumbleDevices create(const Os &os);
    // Brings the devices up to date with "/dev/input" and restarts the rescan clock.
    void rescan();
    // Starts a rumble on every device; a zero duration or no positive magnitude stops all rumble.
    void rumble(uint32_t duration_ms, float strong, float weak);
    // Stops and removes every uploaded effect and closes the devices; again is harmless.
    void release();

    // The set owns its descriptors and effects: a moved-from one holds none, and dropping one
    // releases it, so no effect is left playing on a pad.
    RumbleDevices() = default;
    RumbleDevices(RumbleDevices &&other) noexcept;
    RumbleDevices &operator=(RumbleDevices &&other) noexcept;
    ~RumbleDevices();
};

// A magnitude in [0, 1] as the kernel's 16-bit strength; non-finite values count as 0.
uint16_t rumble_magnitude(float magnitude);
