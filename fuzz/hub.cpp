// The whole input hub over the byte kernel and a window system that answers with the fuzzer's bytes,
// now and then with stick and trigger values that are not finite or far out of range: opening it,
// polls and rumbles in any order, then dropping it with or without a release. Every view of the
// controls stays finite and in range, and once the hub is gone no descriptor is left open.
#include <cmath>
#include <cstdint>

#include "byte_kernel.hpp"
#include "lib/hub.hpp"

namespace {

// Mostly a value in range; one time in sixteen one that no driver should give: not finite, or far out.
float axis_value(uint16_t bits, float low) {
    if ((bits >> 12) == 0xF) {
        constexpr float odd[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 1.0000001f, -2.0f, 0.0f};
        return odd[bits % 8];
    }
    return low + (1.0f - low) * static_cast<float>(bits) / 65535.0f;
}

void read_pads(WindowPads &out, uint8_t &trigger_seen) {
    ByteStream &bytes = stream();
    out.count = bytes.byte() % (WINDOW_PAD_SLOTS + 1);
    trigger_seen = bytes.byte();
    for (size_t i = 0; i < out.count; ++i) {
        WindowPad &pad = out.pads[i];
        pad.name = bytes.text(bytes.byte() % 8);
        for (size_t axis = 0; axis < pad.state.axes.size(); ++axis)
            pad.state.axes[axis] = axis_value(bytes.u16(), axis < 4 ? -1.0f : 0.0f);
        const uint32_t held = bytes.u32();
        for (size_t button = 0; button < pad.state.buttons.size(); ++button)
            pad.state.buttons[button] = (held >> button) & 1;
    }
}

KeyMask read_keyboard() {
    ByteStream &bytes = stream();
    const KeyMask low = bytes.u64();
    const KeyMask high = bytes.u64() & ((uint64_t{1} << (KEY_COUNT - 64)) - 1);
    return low | high << 64;
}

void check_controls(const ControlState &controls) {
    const auto in = [](float value, float low) { return std::isfinite(value) && value >= low && value <= 1.0f; };
    for (const auto *pair : {&controls.left_raw, &controls.right_raw, &controls.left, &controls.right})
        for (float value : *pair)
            if (!in(value, -1.0f))
                fault("a stick outside [-1, 1]");
    if (!in(controls.l2, 0.0f) || !in(controls.r2, 0.0f))
        fault("a trigger outside [0, 1]");
}

float magnitude() { return static_cast<float>(stream().byte()) / 200.0f - 0.1f; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    start_kernel(data, size);
    ByteStream &bytes = stream();
    static constexpr WindowInput window{read_pads, read_keyboard};
    {
        InputHub hub = InputHub::open_with(byte_os(), window, default_config(), "/sys/class/leds");
        double now = 0.0;
        bool released = false;
        for (int step = 0; step < 48 && !bytes.empty(); ++step) {
            const uint8_t op = bytes.byte();
            now += (op >> 2) * 0.1;
            if ((op & 3) == 3) {
                hub.release();
                released = true;
                continue;
            }
            if ((op & 3) == 2 && !released) {
                const uint32_t duration_ms = bytes.u16();
                const float strong = magnitude();
                hub.rumble(duration_ms, strong, magnitude());
                continue;
            }
            if (released)
                continue;
            const InputFrame &frame = hub.poll(now);
            for (const ControlState *view : {&frame.merged, &frame.keyboard_only, &frame.gamepad_only})
                check_controls(*view);
        }
    }
    if (open_descriptors() != 0)
        fault("a descriptor left open once the hub was dropped");
    return 0;
}
