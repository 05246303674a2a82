/*
 * Opens the hub's devices and fills one frame per poll from a single source: the event devices'
 * pads if there are any, else the window's pads, else the keyboard. map_controls then turns that
 * source into the merged, keyboard-only and gamepad-only views. The frame and the pad lists belong
 * to the hub and are reused, so each poll overwrites the previous result.
 */
#include "lib/hub.hpp"

#include <span>

InputHub InputHub::open_with(const Os &os, const WindowInput &window, InputConfig config, const std::string &led_dir,
                             const std::vector<ConsoleRow> &consoles) {
    // Copied before config is moved from below. The mapping file's rows go first because
    // match_console returns the first fit.
    std::vector<ConsoleRow> rows = config.consoles;
    rows.insert(rows.end(), consoles.begin(), consoles.end());
    InputHub hub;
    hub.os = &os;
    hub.window = window;
    hub.config = std::move(config);
    hub.rumble_devices = RumbleDevices::create(os);
    hub.rumble_devices.rescan();
    hub.leds = discover_leds(os, led_dir);
    hub.events = EventDevices::create(os, std::move(rows));
    hub.pads.reserve(8);
    hub.frame.pads.reserve(8);
    return hub;
}

// Copies names into the frame's list, reusing the strings already there.
static void set_name(std::vector<std::string> &names, size_t index, const std::string &name) {
    if (names.size() <= index)
        names.emplace_back();
    names[index].assign(name);
}

const InputFrame &InputHub::poll(double now) {
    // With a scan noted at 10.0, a poll at 12.0 does not scan again and one at 12.1 does.
    if (!rumble_devices.poll_rescan_at || now - *rumble_devices.poll_rescan_at > 2.0) {
        rumble_devices.poll_rescan_at = now;
        rumble_devices.rescan();
    }
    const EventPoll &ev = events.poll(now);
    InputFrame &f = frame;
    // Presses pass through the same bindings as held buttons, with no keys, so they too are
    // counted by logical button.
    f.pressed = map_controls(config, 0, std::span(&ev.presses, 1)).held;
    f.system_held = ev.system_held;
    f.system_pressed = ev.system_pressed;
    f.volume_keys_held = ev.volume_keys_held;

    size_t names = 0;
    for (; names < ev.pad_count; ++names)
        set_name(f.pads, names, ev.pad_names[names]);
    pads.clear();
    KeyMask keys = 0;
    f.keyboard_active = false;
    if (!ev.pad_states.empty()) {
        pads.assign(ev.pad_states.begin(), ev.pad_states.end());
    } else {
        window.read_pads(window_pads, trigger_seen);
        for (size_t i = 0; i < window_pads.count; ++i) {
            pads.push_back(window_pads.pads[i].state);
            set_name(f.pads, names++, window_pads.pads[i].name);
        }
        if (pads.empty()) {
            f.keyboard_active = true;
            keys = window.read_keyboard();
        }
    }
    // Drops names left over from a poll with more pads, since set_name only grows the list.
    f.pads.resize(names);

    f.guide_held = false;
    for (const PadState &pad : pads)
        f.guide_held = f.guide_held || pad.buttons[static_cast<size_t>(PadButton::Guide)];
    f.merged = map_controls(config, keys, pads);
    f.keyboard_only = map_controls(config, keys, {});
    f.gamepad_only = map_controls(config, 0, pads);
    return f;
}

void InputHub::rumble(uint32_t duration_ms, float strong, float weak) {
    rumble_devices.rumble(duration_ms, strong, weak);
}

void InputHub::release() {
    // The destructor also comes here for a default-constructed hub, which has no Os to turn LEDs
    // off with.
    if (os == nullptr) // never opened
        return;
    events.release();
    rumble_devices.release();
    leds_off(*os, leds);
}
