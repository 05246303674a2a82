// A scripted kernel for the event devices and the rumble motors: nodes under "/dev/input" with their
// capability bits, names, axes, key state and queued events, links, force-feedback effects, unplugging
// and a monotonic clock that the test moves by hand.
#pragma once

#include <linux/input.h>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "evdev/os.hpp"

struct FakeNode {
    uint64_t ino = 1;
    uint64_t rdev = 0;
    std::string name;
    bool name_fails = false;
    bool key_bits_fail = false;
    int open_error = 0; // non-zero: open fails with this errno
    std::array<bool, 768> key_bits{};
    std::array<bool, 768> key_state{};
    std::array<bool, 64> abs_bits{};
    std::array<input_absinfo, 64> absinfo{};
    std::array<bool, INPUT_PROP_CNT> props{}; // INPUT_PROP_DIRECT, _POINTER, _ACCELEROMETER, ...
    bool props_fail = false;                  // EVIOCGPROP fails, as on kernels that predate it
    bool rumble = false;                      // reports EV_FF with FF_RUMBLE
    std::deque<input_event> queue;
    std::deque<int> upload_errors; // errno values for the next EVIOCSFF calls
    std::set<int> effects;
    int next_effect_id = 0;
    std::vector<ff_effect> uploads;
    std::vector<input_event> writes;
    std::vector<int> removed;
    bool gone = false; // unplugged: descriptors left open get ENODEV
    int open_count = 0;
};

struct FakeFd {
    std::shared_ptr<FakeNode> node;
    int flags = 0;
    std::string path;
};

struct FakeKernel {
    std::map<std::string, std::shared_ptr<FakeNode>> nodes; // by path
    std::map<std::string, std::string> links;               // path -> target
    std::vector<std::string> other_entries;                 // names in /dev/input that are not nodes
    std::map<int, FakeFd> fds;
    int next_fd = 3;
    int64_t dir_sec = 100;
    int64_t dir_nsec = 0;
    bool dir_stat_fails = false;
    int dir_stat_calls = 0;
    int64_t clock_ns = 1'000'000'000;
    std::vector<std::string> log; // "open <path>", "close <path>", in call order
    int open_calls = 0;           // every open, failed ones too
    int bad_closes = 0;           // closes of a descriptor that is not open (closed twice, or never opened)

    FakeKernel();  // becomes the kernel behind fake_os()
    ~FakeKernel(); // and hands it back to the one before
    FakeKernel(const FakeKernel &) = delete;
    FakeKernel &operator=(const FakeKernel &) = delete;
    FakeKernel *previous = nullptr;

    FakeNode &plug(const std::string &path, FakeNode node);
    void unplug(const std::string &path);
    void touch_dir() { ++dir_nsec; }
    void push(const std::string &path, uint16_t type, uint16_t code, int32_t value);
    FakeNode &node(const std::string &path) { return *nodes.at(path); }
    size_t open_fds() const { return fds.size(); }
};

const Os &fake_os();

// Capability helpers for building nodes.
FakeNode named(const std::string &name); // no capabilities yet
FakeNode gamepad_node(const std::string &name);
FakeNode with_keys(FakeNode node, std::initializer_list<int> codes);
FakeNode with_axis(FakeNode node, int axis, int32_t minimum, int32_t maximum, int32_t flat, int32_t value,
                   int32_t fuzz = 0);
