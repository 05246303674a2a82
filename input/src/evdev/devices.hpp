// The console's built-in controls and attached controllers as Linux input event devices: found under
// "/dev/input", read without blocking, and turned into pad states once per poll.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evdev/os.hpp"
#include "evdev/scan.hpp"
#include "lib/consoles.hpp"
#include "lib/frame.hpp"

constexpr size_t EVENT_KEY_CODES = CONSOLE_KEY_CODES;
constexpr size_t EVENT_ABS_CODES = CONSOLE_AXIS_CODES;

struct AbsAxis {
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t flat = 0;
    int32_t rest = 0; // the value when the device was opened, which tells a trigger from a centred axis
};

// An axis that drives nothing.
constexpr int8_t NO_ROLE = -1;

// One step of the button table: a gamepad position or a system key for a Linux key code.
struct ButtonRow {
    uint16_t code;
    int8_t pad;    // PadButton code, or -1
    int8_t system; // system key, or -1
};

struct EventDevice {
    std::string path; // as listed: the directory, a slash and the entry name
    std::string name; // the kernel's device name
    std::array<bool, EVENT_KEY_CODES> keys{};
    std::array<bool, EVENT_ABS_CODES> abs_present{};
    std::array<AbsAxis, EVENT_ABS_CODES> abs{};
    std::vector<ButtonRow> buttons; // what the node's codes mean: its console row's, then the button table's
    std::array<int8_t, EVENT_ABS_CODES> axis_roles{}; // AxisRole per axis code, or NO_ROLE
    std::array<bool, EVENT_ABS_CODES> axis_reversed{};
    int fd = -1;
    bool is_gamepad = false;
    bool sticks_only = false; // axes and no key at all: the sticks of a console whose buttons are elsewhere
    bool is_volume_keys = false;
};

// System keys: volume up, volume down, power.
constexpr size_t SYSTEM_VOLUME_UP = 0;
constexpr size_t SYSTEM_VOLUME_DOWN = 1;
constexpr size_t SYSTEM_POWER = 2;

struct EventPoll {
    std::vector<PadState> pad_states; // held state of every open gamepad, in device order
    PadState presses;                 // went down this poll on any device; trigger axes 1.0 for a trigger press
    std::array<bool, 3> system_held{};
    std::array<bool, 3> system_pressed{};
    std::array<bool, 2> volume_keys_held{}; // on the dedicated volume-keys device
    std::vector<std::string> pad_names;     // reuses its strings from poll to poll
    size_t pad_count = 0;                   // names filled in this poll
};

struct EventDevices {
    const Os *os = nullptr;
    std::optional<double> last_scan; // poll time of the last rescan attempt
    std::vector<EventDevice> devices;
    DirStamp dir_stamp;
    EventPoll result;
    std::vector<std::string> paths;    // the listing of the last rescan, kept for its capacity
    std::vector<std::string> unopened; // listed nodes that could not be opened, tried again at every rescan
    std::vector<ConsoleRow> consoles;  // rows for the consoles' own nodes, the first that fits a node wins

    static EventDevices create(const Os &os, std::vector<ConsoleRow> consoles = {});
    // Rescans when due, reads every device's queued events and builds the held states.
    const EventPoll &poll(double now);
    void release(); // closes every descriptor; again is harmless

    // The scanner owns its descriptors: a moved-from one holds none, and dropping one releases it.
    EventDevices() = default;
    EventDevices(EventDevices &&other) noexcept;
    EventDevices &operator=(EventDevices &&other) noexcept;
    ~EventDevices();
};

// An absolute axis as a stick in [-1, 1] (0 inside the flat zone), as a trigger in [0, 1] (0 at rest),
// and as a d-pad direction (-1, 0 or 1).
float stick_axis(const AbsAxis &axis);
float trigger_axis(const AbsAxis &axis);
int dpad_axis(const AbsAxis &axis);
