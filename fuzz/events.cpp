// The event devices and the rumble motors against a kernel that answers with the fuzzer's bytes: any
// listing of "/dev/input", any capability reply, any event stream, any unplugging, and nodes that console
// rows give buttons and axes. Every poll must hand out pad states in range, and releasing both must close
// every descriptor they opened.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <linux/input.h>

#include "byte_kernel.hpp"
#include "evdev/devices.hpp"
#include "feedback/rumble.hpp"
#include "lib/text.hpp"

namespace {

void check_poll(const EventPoll &poll) {
    if (poll.pad_states.size() != poll.pad_count || poll.pad_names.size() != poll.pad_count)
        fault("the pad states, names and count disagree");
    const auto in_range = [](float value, float low) { return std::isfinite(value) && value >= low && value <= 1.0f; };
    for (const PadState &state : poll.pad_states)
        for (size_t axis = 0; axis < state.axes.size(); ++axis)
            if (!in_range(state.axes[axis], axis < 4 ? -1.0f : 0.0f))
                fault("an axis outside its range");
    for (size_t axis = 0; axis < poll.presses.axes.size(); ++axis)
        if (!in_range(poll.presses.axes[axis], axis < 4 ? -1.0f : 0.0f))
            fault("a pressed axis outside its range");
    for (const std::string &name : poll.pad_names)
        if (!valid_utf8(name))
            fault("a pad name that is not UTF-8");
}

// Rows for nodes named "P" and "S", so that the fuzzer reaches console rows: buttons that take a standard
// code's position, axes given every role, one reversed, a d-pad on a stick's axis, and a node of axes alone.
std::vector<ConsoleRow> rows() {
    std::vector<ConsoleRow> out(2);
    out[0].name = "P";
    out[0].buttons = {{BTN_TL, 6}, {BTN_TRIGGER_HAPPY1, 4}, {BTN_TR2, 15}};
    for (uint8_t code = 0; code < 10; ++code)
        out[0].axes.push_back(ConsoleAxis{code, static_cast<AxisRole>(code % AXIS_ROLE_COUNT), code % 3 == 0});
    out[1].name = "S";
    out[1].axes = {{ABS_WHEEL, AxisRole::DpadY, true}, {ABS_MISC, AxisRole::RightTrigger}};
    return out;
}

float magnitude() {
    // now and then a value no motor can take: NaN, infinity, negative, huge
    const uint32_t bits = stream().u32();
    return (bits & 1) != 0 ? std::bit_cast<float>(bits) : static_cast<float>(bits >> 24) / 255.0f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // one node is the console's volume-keys device
    setenv("QUENDLE_VOLUME_KEYS_DEVICE", "/dev/input/event1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    start_kernel(data, size);
    ByteStream &bytes = stream();
    EventDevices events = EventDevices::create(byte_os(), rows());
    RumbleDevices motors = RumbleDevices::create(byte_os());
    double now = 0.0;
    for (int step = 0; step < 64 && !bytes.empty(); ++step) {
        const uint8_t op = bytes.byte();
        now += (op >> 2) * 0.1; // up to 6.3 s, past the two-second rescan now and then
        switch (op & 3) {
        case 0:
        case 1:
            check_poll(events.poll(now));
            break;
        case 2: {
            const uint32_t duration_ms = bytes.u32() >> (bytes.byte() % 32);
            const float strong = magnitude();
            motors.rumble(duration_ms, strong, magnitude());
            break;
        }
        default:
            motors.rescan();
            break;
        }
    }
    events.release();
    motors.release();
    if (open_descriptors() != 0)
        fault("a descriptor left open after release");
    return 0;
}
