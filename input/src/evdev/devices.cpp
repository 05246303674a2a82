#include "evdev/devices.hpp"

#include <fcntl.h>
#include <linux/input.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "lib/text.hpp"

constexpr int8_t NO = -1;
constexpr int8_t pad(PadButton b) { return static_cast<int8_t>(b); }

constexpr std::array<ButtonRow, 20> BUTTON_ROWS{{
    {BTN_DPAD_UP, pad(PadButton::DpadUp), NO},     {BTN_DPAD_DOWN, pad(PadButton::DpadDown), NO},
    {BTN_DPAD_LEFT, pad(PadButton::DpadLeft), NO}, {BTN_DPAD_RIGHT, pad(PadButton::DpadRight), NO},
    {BTN_EAST, pad(PadButton::East), NO},          {BTN_SOUTH, pad(PadButton::South), NO},
    {BTN_NORTH, pad(PadButton::North), NO},        {BTN_WEST, pad(PadButton::West), NO},
    {BTN_TL, pad(PadButton::LeftShoulder), NO},    {BTN_TR, pad(PadButton::RightShoulder), NO},
    {BTN_TL2, pad(PadButton::LeftTrigger), NO},    {BTN_TR2, pad(PadButton::RightTrigger), NO},
    {BTN_SELECT, pad(PadButton::Back), NO},        {BTN_START, pad(PadButton::Start), NO},
    {BTN_MODE, pad(PadButton::Guide), NO},         {BTN_THUMBL, pad(PadButton::LeftStick), NO},
    {BTN_THUMBR, pad(PadButton::RightStick), NO},  {KEY_VOLUMEUP, NO, SYSTEM_VOLUME_UP},
    {KEY_VOLUMEDOWN, NO, SYSTEM_VOLUME_DOWN},      {KEY_POWER, NO, SYSTEM_POWER},
}};

// Only gamepads read these two; on a remote or a keyboard they mean something else.
constexpr std::array<ButtonRow, 2> GAMEPAD_ROWS{{
    {KEY_BACK, pad(PadButton::Back), NO},
    {KEY_HOMEPAGE, pad(PadButton::Guide), NO},
}};

constexpr const char *VOLUME_KEYS_LINK = "/dev/input/quendle-volume-keys";
constexpr size_t KEY_BYTES = 96;
constexpr size_t EVENTS_PER_READ = 64;

static bool bit(const uint8_t *bits, size_t n) { return (bits[n / 8] >> (n % 8)) & 1; }

static const ButtonRow *find_row(const EventDevice &device, uint16_t code) {
    for (const ButtonRow &row : device.buttons)
        if (row.code == code)
            return &row;
    return nullptr;
}

static bool resolves_to(const Os &os, const char *path, const std::string &device_path) {
    std::string resolved;
    return os.realpath(path, resolved) == 0 && same_path(resolved, device_path);
}

// The platform names its volume-keys node through the environment or with a fixed link.
static bool is_volume_keys_device(const Os &os, const std::string &path) {
    const char *named = std::getenv("QUENDLE_VOLUME_KEYS_DEVICE");
    if (named != nullptr && named[0] != '\0') {
        if (path == named || resolves_to(os, named, path))
            return true;
    }
    return path == VOLUME_KEYS_LINK || resolves_to(os, VOLUME_KEYS_LINK, path);
}

// Touchscreens, touchpads, tablets, mice and accelerometers report ABS_X and ABS_Y too.
static bool is_pointer(const uint8_t *key_bits, const uint8_t *abs_bits, const uint8_t *props) {
    bool multitouch = false;
    for (size_t axis = ABS_MT_SLOT; axis <= ABS_MT_TOOL_Y; ++axis)
        multitouch = multitouch || bit(abs_bits, axis);
    return multitouch || bit(key_bits, BTN_TOUCH) || bit(props, INPUT_PROP_DIRECT) || bit(props, INPUT_PROP_POINTER) ||
           bit(props, INPUT_PROP_ACCELEROMETER);
}

// The node's button table: the console row's codes that the node carries, then the button table's rows for
// the codes the row leaves out, but not for a position the row gives to another code: a row that lists
// only some codes never puts two buttons on one position.
static std::vector<ButtonRow> button_table(const ConsoleRow *console, const std::array<bool, EVENT_KEY_CODES> &carries,
                                           bool gamepad) {
    std::vector<ButtonRow> rows;
    std::array<bool, PAD_BUTTON_COUNT> given{};
    if (console != nullptr)
        for (const ConsoleButton &button : console->buttons)
            if (carries[button.code]) {
                rows.push_back(ButtonRow{button.code, static_cast<int8_t>(button.pad), NO});
                given[button.pad] = true;
            }
    const size_t named = rows.size();
    auto add = [&](const ButtonRow &row) {
        const bool renamed = std::any_of(rows.begin(), rows.begin() + static_cast<ptrdiff_t>(named),
                                         [&](const ButtonRow &r) { return r.code == row.code; });
        if (!renamed && (row.pad == NO || !given[static_cast<size_t>(row.pad)]))
            rows.push_back(row);
    };
    for (const ButtonRow &row : BUTTON_ROWS)
        add(row);
    if (gamepad)
        for (const ButtonRow &row : GAMEPAD_ROWS)
            add(row);
    return rows;
}

// Where a gamepad has its axes, then the console row's axes, by the same rule as the buttons: an axis the
// row leaves out keeps its role unless the row gives that role to another of the node's axes.
static void axis_table(EventDevice &device, const ConsoleRow *console) {
    const auto &present = device.abs_present;
    auto role = [&](size_t axis, AxisRole r) { device.axis_roles[axis] = static_cast<int8_t>(r); };
    device.axis_roles.fill(NO_ROLE);
    // Some pads report their right stick on Z/RZ and their triggers as brake and gas.
    const bool pedals = present[ABS_BRAKE] && present[ABS_GAS] && !present[ABS_RX] && !present[ABS_RY];
    role(ABS_X, AxisRole::LeftX);
    role(ABS_Y, AxisRole::LeftY);
    role(pedals ? ABS_Z : ABS_RX, AxisRole::RightX);
    role(pedals ? ABS_RZ : ABS_RY, AxisRole::RightY);
    role(pedals ? ABS_BRAKE : ABS_Z, AxisRole::LeftTrigger);
    role(pedals ? ABS_GAS : ABS_RZ, AxisRole::RightTrigger);
    role(ABS_HAT0X, AxisRole::DpadX);
    role(ABS_HAT0Y, AxisRole::DpadY);
    if (console == nullptr)
        return;
    std::array<bool, AXIS_ROLE_COUNT> given{};
    std::array<bool, EVENT_ABS_CODES> named{};
    for (const ConsoleAxis &axis : console->axes)
        if (present[axis.code]) {
            given[static_cast<size_t>(axis.role)] = true;
            named[axis.code] = true;
        }
    for (size_t axis = 0; axis < EVENT_ABS_CODES; ++axis)
        if (!named[axis] && device.axis_roles[axis] != NO_ROLE && given[static_cast<size_t>(device.axis_roles[axis])])
            device.axis_roles[axis] = NO_ROLE;
    for (const ConsoleAxis &axis : console->axes)
        if (present[axis.code]) {
            role(axis.code, axis.role);
            device.axis_reversed[axis.code] = axis.reversed;
        }
}

// `unopenable` tells a node that could not be opened at all from one that was looked at and refused.
static std::optional<EventDevice> open_device(const EventDevices &scanner, const std::string &path, bool &unopenable) {
    const Os &os = *scanner.os;
    const int fd = os.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    unopenable = fd < 0;
    if (fd < 0)
        return std::nullopt;
    uint8_t key_bits[KEY_BYTES] = {};
    // Full keyboards are the window system's.
    if (os.ioctl(fd, EVIOCGBIT(EV_KEY, sizeof key_bits), key_bits) < 0 || bit(key_bits, KEY_A)) {
        os.close(fd);
        return std::nullopt;
    }
    bool gamepad = false;
    for (size_t code = BTN_SOUTH; code <= BTN_THUMBR; ++code)
        gamepad = gamepad || bit(key_bits, code);
    for (size_t code = BTN_DPAD_UP; code <= BTN_DPAD_RIGHT; ++code)
        gamepad = gamepad || bit(key_bits, code);
    const bool system = bit(key_bits, KEY_VOLUMEDOWN) || bit(key_bits, KEY_VOLUMEUP) || bit(key_bits, KEY_POWER);
    const bool no_keys = std::all_of(std::begin(key_bits), std::end(key_bits), [](uint8_t b) { return b == 0; });

    EventDevice device;
    char name[256] = {};
    if (os.ioctl(fd, EVIOCGNAME(255), name) >= 0)
        device.name = lossy_utf8(std::string_view(name, strnlen(name, 255)));
    uint8_t abs_bits[8] = {};
    const bool abs_read = os.ioctl(fd, EVIOCGBIT(EV_ABS, sizeof abs_bits), abs_bits) >= 0;
    if (!abs_read)
        std::fill(std::begin(abs_bits), std::end(abs_bits), 0);
    std::array<bool, EVENT_KEY_CODES> carries{};
    for (size_t code = 0; code < EVENT_KEY_CODES; ++code)
        carries[code] = bit(key_bits, code);
    const ConsoleRow *console = match_console(scanner.consoles, device.name, carries.data());
    // The console's row makes the node a gamepad when it gives a meaning to one of its codes or axes.
    const bool row_buttons = console != nullptr && std::any_of(console->buttons.begin(), console->buttons.end(),
                                                               [&](const ConsoleButton &b) { return carries[b.code]; });
    const bool row_axes =
        console != nullptr && std::any_of(console->axes.begin(), console->axes.end(),
                                          [&](const ConsoleAxis &a) { return bit(abs_bits, a.code); });

    // The sticks of a split console: a node with axes and no key at all. A node with joystick or mouse
    // buttons (a DirectInput pad, a virtual machine's tablet) is left to the window system as before.
    bool sticks_only = false;
    const bool stick_pair =
        (bit(abs_bits, ABS_X) && bit(abs_bits, ABS_Y)) || (bit(abs_bits, ABS_RX) && bit(abs_bits, ABS_RY));
    if (!gamepad && !system && !row_buttons && no_keys && row_axes) {
        sticks_only = true;
    } else if (!gamepad && !system && !row_buttons && no_keys && stick_pair) {
        uint8_t props[4] = {}; // a failed query: no properties
        if (os.ioctl(fd, EVIOCGPROP(sizeof props), props) < 0)
            std::fill(std::begin(props), std::end(props), 0);
        sticks_only = !is_pointer(key_bits, abs_bits, props);
    }
    if (!(gamepad || system || sticks_only || row_buttons || row_axes)) {
        os.close(fd);
        return std::nullopt;
    }

    device.path = path;
    device.fd = fd;
    device.is_gamepad = gamepad || sticks_only || row_buttons || row_axes;
    device.sticks_only = sticks_only;
    device.buttons = button_table(console, carries, device.is_gamepad);
    for (size_t axis = 0; abs_read && axis < EVENT_ABS_CODES; ++axis) {
        if (!bit(abs_bits, axis))
            continue;
        input_absinfo info{};
        if (os.ioctl(fd, EVIOCGABS(axis), &info) < 0)
            continue;
        device.abs[axis] = AbsAxis{info.value, info.minimum, info.maximum, info.flat, info.value};
        device.abs_present[axis] = true;
    }
    axis_table(device, console);

    uint8_t key_state[KEY_BYTES] = {};
    if (os.ioctl(fd, EVIOCGKEY(sizeof key_state), key_state) >= 0)
        for (size_t code = 0; code < EVENT_KEY_CODES; ++code)
            device.keys[code] = bit(key_state, code);

    device.is_volume_keys = is_volume_keys_device(os, path);
    return device;
}

// True when the node could not be opened at all, so that it is worth another try later.
static bool try_device(EventDevices &scanner, const std::string &path) {
    bool unopenable = false;
    if (auto device = open_device(scanner, path, unopenable))
        scanner.devices.push_back(std::move(*device));
    return unopenable;
}

static void rescan(EventDevices &scanner, double now) {
    if (scanner.last_scan && now - *scanner.last_scan <= 2.0)
        return;
    scanner.last_scan = now;
    const Os &os = *scanner.os;
    if (!dir_changed(os, INPUT_DIR, scanner.dir_stamp)) {
        // udev creates a node for root alone and opens it up a moment later, which leaves the
        // directory's time stamp as it was: a node that could not be opened is tried again.
        std::erase_if(scanner.unopened, [&](const std::string &path) { return !try_device(scanner, path); });
        return;
    }
    list_event_paths(os, INPUT_DIR, scanner.paths);
    scanner.unopened.clear();
    for (const std::string &path : scanner.paths) {
        const bool open = std::any_of(scanner.devices.begin(), scanner.devices.end(),
                                      [&](const EventDevice &d) { return d.path == path; });
        if (!open && try_device(scanner, path))
            scanner.unopened.push_back(path);
    }
}

static void press(const EventDevice &device, uint16_t code, EventPoll &out) {
    const ButtonRow *row = find_row(device, code);
    if (row == nullptr)
        return;
    if (row->pad == pad(PadButton::LeftTrigger))
        out.presses.axes[4] = 1.0f;
    else if (row->pad == pad(PadButton::RightTrigger))
        out.presses.axes[5] = 1.0f;
    else if (row->pad != NO)
        out.presses.buttons[static_cast<size_t>(row->pad)] = true;
    else if (!(device.is_volume_keys && row->system != SYSTEM_POWER))
        out.system_pressed[static_cast<size_t>(row->system)] = true;
}

// The axis as its console row says it runs: reversed, the reported maximum is the left, up or released end.
static AbsAxis oriented(const EventDevice &device, size_t code) {
    AbsAxis axis = device.abs[code];
    if (device.axis_reversed[code])
        std::swap(axis.minimum, axis.maximum);
    return axis;
}

static bool is_dpad(int8_t role) {
    return role == static_cast<int8_t>(AxisRole::DpadX) || role == static_cast<int8_t>(AxisRole::DpadY);
}

static void apply_event(EventDevice &device, const input_event &event, EventPoll &out) {
    if (event.type == EV_KEY && event.code < EVENT_KEY_CODES) {
        if (event.value == 2) // auto-repeat
            return;
        if (event.value == 1 && !device.keys[event.code])
            press(device, event.code, out);
        device.keys[event.code] = event.value != 0;
    } else if (event.type == EV_ABS && event.code < EVENT_ABS_CODES) {
        const int8_t role = device.axis_roles[event.code];
        const int old_way = is_dpad(role) ? dpad_axis(oriented(device, event.code)) : 0;
        device.abs[event.code].value = event.value;
        // A move into a direction the d-pad did not already point is a press.
        const int way = is_dpad(role) ? dpad_axis(oriented(device, event.code)) : 0;
        if (way != 0 && way != old_way) {
            const bool x = role == static_cast<int8_t>(AxisRole::DpadX);
            const PadButton button = x ? (way < 0 ? PadButton::DpadLeft : PadButton::DpadRight)
                                       : (way < 0 ? PadButton::DpadUp : PadButton::DpadDown);
            out.presses.buttons[static_cast<size_t>(button)] = true;
        }
    }
}

// False when the device is gone: a read error other than "no more events", or an end of file.
static bool read_events(const Os &os, EventDevice &device, EventPoll &out) {
    input_event events[EVENTS_PER_READ];
    for (;;) {
        const ssize_t n = os.read(device.fd, events, sizeof events);
        if (n == -EAGAIN || n == -EWOULDBLOCK)
            return true;
        if (n <= 0)
            return false;
        const size_t count = static_cast<size_t>(n) / sizeof(input_event);
        for (size_t i = 0; i < count; ++i)
            apply_event(device, events[i], out);
        if (static_cast<size_t>(n) != sizeof events)
            return true;
    }
}

// Some device trees give a stick's range the other way round and older kernels report it so, minimum
// above maximum: the reported maximum is still the right or down end, so the half-range keeps its sign.
float stick_axis(const AbsAxis &axis) {
    // In 64 bits, so that a device reporting the whole 32-bit range cannot overflow.
    const double h = static_cast<double>(static_cast<int64_t>(axis.maximum) - axis.minimum) / 2.0;
    if (h == 0.0)
        return 0.0f;
    const double offset = axis.value - (axis.minimum + h);
    if (std::abs(offset) <= axis.flat)
        return 0.0f;
    return static_cast<float>(std::clamp(offset / h, -1.0, 1.0));
}

// A trigger rests at its minimum and reads from there to its maximum; a reversed range reads the same way
// as a stick's, the reported maximum fully pressed. An axis that rested mid-range when its device was
// opened is a stick's, whatever a table says: it reads 0 from its rest down and rises from its rest to
// its maximum, so a stick taken for a trigger never holds the trigger while nobody touches the pad. A
// trigger already held when its device was opened rested near an end, and still reads from its minimum.
float trigger_axis(const AbsAxis &axis) {
    const int64_t range = static_cast<int64_t>(axis.maximum) - axis.minimum;
    if (range == 0)
        return 0.0f;
    const double rest =
        static_cast<double>(static_cast<int64_t>(axis.rest) - axis.minimum) / static_cast<double>(range);
    const int64_t floor = rest > 0.25 && rest < 0.75 ? axis.rest : axis.minimum;
    const int64_t travel = static_cast<int64_t>(axis.maximum) - floor;
    if (travel == 0)
        return 0.0f;
    const double v = static_cast<double>(static_cast<int64_t>(axis.value) - floor) / static_cast<double>(travel);
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// A hat reports -1, 0 or 1; any other axis given the d-pad points a way past half its travel. An axis
// without a range (its query failed) points the way of its value's sign, as a hat does.
int dpad_axis(const AbsAxis &axis) {
    const double h = static_cast<double>(static_cast<int64_t>(axis.maximum) - axis.minimum) / 2.0;
    if (h == 0.0)
        return (axis.value > 0) - (axis.value < 0);
    const double t = (axis.value - (axis.minimum + h)) / h;
    return t >= 0.5 ? 1 : t <= -0.5 ? -1 : 0;
}

static void held_buttons(const EventDevice &device, const ButtonRow &row, PadState &state, EventPoll &out) {
    if (!device.keys[row.code])
        return;
    if (row.pad == pad(PadButton::LeftTrigger))
        state.axes[4] = 1.0f;
    else if (row.pad == pad(PadButton::RightTrigger))
        state.axes[5] = 1.0f;
    else if (row.pad != NO)
        state.buttons[static_cast<size_t>(row.pad)] = true;
    else if (device.is_volume_keys && row.system != SYSTEM_POWER)
        out.volume_keys_held[static_cast<size_t>(row.system)] = true;
    else
        out.system_held[static_cast<size_t>(row.system)] = true;
}

// `report`: the device's pad state goes out as one of the poll's gamepads.
static void held_state(const EventDevice &device, bool report, EventPoll &out) {
    PadState state;
    for (const ButtonRow &row : device.buttons)
        held_buttons(device, row, state, out);

    for (size_t code = 0; code < EVENT_ABS_CODES; ++code) {
        const int8_t role = device.axis_roles[code];
        if (!device.abs_present[code] || role == NO_ROLE)
            continue;
        const AbsAxis axis = oriented(device, code);
        const auto slot = static_cast<size_t>(role); // the sticks' and triggers' place in the pad's axes
        switch (static_cast<AxisRole>(role)) {
        case AxisRole::LeftX:
        case AxisRole::LeftY:
        case AxisRole::RightX:
        case AxisRole::RightY:
            // Two axes a row gives one role: the one pushed further.
            if (const float v = stick_axis(axis); std::fabs(v) > std::fabs(state.axes[slot]))
                state.axes[slot] = v;
            break;
        case AxisRole::LeftTrigger:
        case AxisRole::RightTrigger:
            state.axes[slot] = std::max(trigger_axis(axis), state.axes[slot]);
            break;
        case AxisRole::DpadX:
            if (const int way = dpad_axis(axis); way != 0)
                state.buttons[static_cast<size_t>(way < 0 ? PadButton::DpadLeft : PadButton::DpadRight)] = true;
            break;
        case AxisRole::DpadY:
            if (const int way = dpad_axis(axis); way != 0)
                state.buttons[static_cast<size_t>(way < 0 ? PadButton::DpadUp : PadButton::DpadDown)] = true;
            break;
        }
    }

    if (!report)
        return;
    out.pad_states.push_back(state);
    if (out.pad_names.size() <= out.pad_count)
        out.pad_names.emplace_back();
    out.pad_names[out.pad_count++].assign(device.name);
}

EventDevices EventDevices::create(const Os &os, std::vector<ConsoleRow> consoles) {
    EventDevices scanner;
    scanner.os = &os;
    scanner.consoles = std::move(consoles);
    return scanner;
}

const EventPoll &EventDevices::poll(double now) {
    rescan(*this, now);
    EventPoll &out = result;
    out.pad_states.clear();
    out.presses = PadState{};
    out.system_held = {};
    out.system_pressed = {};
    out.volume_keys_held = {};
    out.pad_count = 0;

    bool dropped = false;
    for (EventDevice &device : devices) {
        if (!read_events(*os, device, out)) {
            os->close(device.fd);
            device.fd = -1;
            dropped = true;
        }
    }
    if (dropped) {
        std::erase_if(devices, [](const EventDevice &d) { return d.fd < 0; });
        dir_stamp.nsec = -1;
    }
    // Sticks alone cannot play: they join the pads with buttons, and on their own leave the frame to
    // the window system and the keyboard.
    const bool buttons = std::any_of(devices.begin(), devices.end(),
                                     [](const EventDevice &d) { return d.is_gamepad && !d.sticks_only; });
    for (const EventDevice &device : devices)
        held_state(device, device.is_gamepad && (buttons || !device.sticks_only), out);
    out.pad_names.resize(out.pad_count);
    return out;
}

void EventDevices::release() {
    for (EventDevice &device : devices)
        os->close(device.fd);
    devices.clear();
}

EventDevices::EventDevices(EventDevices &&other) noexcept { *this = std::move(other); }

EventDevices &EventDevices::operator=(EventDevices &&other) noexcept {
    if (this == &other)
        return *this;
    release();
    os = other.os;
    last_scan = other.last_scan;
    devices = std::exchange(other.devices, {});
    dir_stamp = other.dir_stamp;
    result = std::move(other.result);
    paths = std::move(other.paths);
    unopened = std::move(other.unopened);
    consoles = std::move(other.consoles);
    return *this;
}

EventDevices::~EventDevices() { release(); }
