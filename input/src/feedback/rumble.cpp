#include "feedback/rumble.hpp"

#include <fcntl.h>
#include <linux/input.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <utility>

constexpr int64_t RESCAN_NS = 2000000000;

static int send(const Os &os, int fd, int16_t effect_id, int32_t value) {
    input_event event{};
    event.type = EV_FF;
    event.code = static_cast<uint16_t>(effect_id);
    event.value = value;
    const ssize_t n = os.write(fd, &event, sizeof event);
    return n < 0 ? static_cast<int>(n) : 0;
}

// Stops and erases the device's effect; returns the first error, so a caller can see ENODEV.
static int remove_effect(const Os &os, RumbleDevice &device) {
    if (!device.has_effect)
        return 0;
    device.has_effect = false;
    const int stopped = send(os, device.fd, device.effect_id, 0);
    const int removed =
        os.ioctl(device.fd, EVIOCRMFF, reinterpret_cast<void *>(static_cast<intptr_t>(device.effect_id)));
    return stopped < 0 ? stopped : std::min(removed, 0);
}

static void drop(const Os &os, RumbleDevice &device) {
    remove_effect(os, device);
    os.close(device.fd);
    device.fd = -1;
}

static void drop_closed(RumbleDevices &set) {
    if (std::erase_if(set.devices, [](const RumbleDevice &d) { return d.fd < 0; }) > 0)
        set.dir_stamp.nsec = -1;
}

static float clamp_magnitude(float magnitude) {
    return std::isfinite(magnitude) ? std::clamp(magnitude, 0.0f, 1.0f) : 0.0f;
}

uint16_t rumble_magnitude(float magnitude) {
    return static_cast<uint16_t>(std::min(std::round(clamp_magnitude(magnitude) * 65535.0f), 65535.0f));
}

RumbleDevices RumbleDevices::create(const Os &os) {
    RumbleDevices set;
    set.os = &os;
    return set;
}

static bool has_bit(const uint8_t *bits, size_t n) { return (bits[n / 8] >> (n % 8)) & 1; }

// `unopenable` tells a node that could not be opened at all from one that was looked at and refused.
static bool open_rumble(const Os &os, const std::string &path, RumbleDevice &out, bool &unopenable) {
    const int fd = os.open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    unopenable = fd < 0;
    if (fd < 0)
        return false;
    uint8_t types[4] = {};
    uint8_t effects[16] = {};
    FileStatus st;
    const bool ok = os.ioctl(fd, EVIOCGBIT(0, sizeof types), types) >= 0 && has_bit(types, EV_FF) &&
                    os.ioctl(fd, EVIOCGBIT(EV_FF, sizeof effects), effects) >= 0 && has_bit(effects, FF_RUMBLE) &&
                    os.stat(path.c_str(), st) == 0;
    if (!ok) {
        os.close(fd);
        return false;
    }
    out = RumbleDevice{path, st.rdev, st.ino, false, -1, fd};
    return true;
}

// True when the node could not be opened at all, so that it is worth another try later.
static bool try_rumble(RumbleDevices &set, const std::string &path) {
    RumbleDevice device;
    bool unopenable = false;
    if (open_rumble(*set.os, path, device, unopenable))
        set.devices.push_back(std::move(device));
    return unopenable;
}

void RumbleDevices::rescan() {
    rescan_clock = os->monotonic_ns();
    if (!dir_changed(*os, INPUT_DIR, dir_stamp)) {
        // A node that udev has not opened up yet changes without touching the directory's stamp.
        std::erase_if(unopened, [&](const std::string &path) { return !try_rumble(*this, path); });
        return;
    }
    // A node that vanished or was re-created for another device is no longer ours.
    for (RumbleDevice &device : devices) {
        FileStatus st;
        if (os->stat(device.path.c_str(), st) != 0 || st.rdev != device.rdev || st.ino != device.ino)
            drop(*os, device);
    }
    drop_closed(*this);
    list_event_paths(*os, INPUT_DIR, paths);
    unopened.clear();
    for (const std::string &path : paths) {
        const bool known =
            std::any_of(devices.begin(), devices.end(), [&](const RumbleDevice &d) { return d.path == path; });
        if (!known && try_rumble(*this, path))
            unopened.push_back(path);
    }
}

// Uploads (or updates) the device's effect and plays it; the result is 0 or the error that ended it.
static int play(const Os &os, RumbleDevice &device, uint16_t length_ms, uint16_t strong, uint16_t weak) {
    ff_effect effect{};
    effect.type = FF_RUMBLE;
    effect.replay.length = length_ms;
    effect.u.rumble.strong_magnitude = strong;
    effect.u.rumble.weak_magnitude = weak;
    effect.id = device.has_effect ? device.effect_id : -1;
    int result = os.ioctl(device.fd, EVIOCSFF, &effect);
    if (result < 0 && device.has_effect) {
        if (result == -ENODEV)
            return result;
        // The kernel no longer knows the old effect: start over with a new one.
        remove_effect(os, device);
        effect.id = -1;
        result = os.ioctl(device.fd, EVIOCSFF, &effect);
    }
    if (result < 0)
        return result;
    device.effect_id = effect.id;
    device.has_effect = true;
    return send(os, device.fd, device.effect_id, 1);
}

void RumbleDevices::rumble(uint32_t duration_ms, float strong, float weak) {
    if (!rescan_clock || os->monotonic_ns() - *rescan_clock >= RESCAN_NS)
        rescan();
    if (duration_ms != 0 && (clamp_magnitude(strong) > 0.0f || clamp_magnitude(weak) > 0.0f)) {
        const uint16_t length = static_cast<uint16_t>(std::min<uint32_t>(duration_ms, 65535));
        const uint16_t s = rumble_magnitude(strong), w = rumble_magnitude(weak);
        for (RumbleDevice &device : devices)
            if (play(*os, device, length, s, w) == -ENODEV)
                drop(*os, device);
    } else {
        for (RumbleDevice &device : devices)
            if (remove_effect(*os, device) == -ENODEV)
                drop(*os, device);
    }
    drop_closed(*this);
}

void RumbleDevices::release() {
    for (RumbleDevice &device : devices)
        drop(*os, device);
    devices.clear();
}

RumbleDevices::RumbleDevices(RumbleDevices &&other) noexcept { *this = std::move(other); }

RumbleDevices &RumbleDevices::operator=(RumbleDevices &&other) noexcept {
    if (this == &other)
        return *this;
    release();
    os = other.os;
    poll_rescan_at = other.poll_rescan_at;
    devices = std::exchange(other.devices, {});
    dir_stamp = other.dir_stamp;
    rescan_clock = other.rescan_clock;
    paths = std::move(other.paths);
    unopened = std::move(other.unopened);
    return *this;
}

RumbleDevices::~RumbleDevices() { release(); }
