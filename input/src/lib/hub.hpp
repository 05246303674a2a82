// The input library's one object: the configuration, the event devices, the rumble motors and the LED
// inventory, and the choice of the single source that feeds each frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evdev/devices.hpp"
#include "evdev/os.hpp"
#include "feedback/leds.hpp"
#include "feedback/rumble.hpp"
#include "lib/config.hpp"
#include "lib/consoles.hpp"
#include "lib/frame.hpp"
#include "lib/window.hpp"

constexpr const char *LED_CLASS_DIR = "/sys/class/leds";
constexpr const char *CONSOLE_TABLE_FILE = "assets/input/consoles.json";

struct InputHub {
    const Os *os = nullptr;
    WindowInput window{};
    InputConfig config;
    RumbleDevices rumble_devices;
    std::vector<Led> leds;
    EventDevices events;
    uint8_t trigger_seen = 0;
    WindowPads window_pads;
    std::vector<PadState> pads; // the pads of the present poll
    InputFrame frame;           // handed out by poll, rewritten by the next one

    // Opens on the real system: the environment's configuration, "/dev/input", raylib's window input
    // and the LED class folder. Call after InitWindow.
    // The known consoles' table is the one shipped beside the assets (CONSOLE_TABLE_FILE under the working
    // directory, which start-up has settled), else the compiled-in one.
    static InputHub open();
    // The event devices look at the mapping file's console rows first, then at `consoles`.
    static InputHub open_with(const Os &os, const WindowInput &window, InputConfig config, const std::string &led_dir,
                              const std::vector<ConsoleRow> &consoles = known_consoles());

    // One call per frame with the window clock (raylib GetTime); the frame stays valid until the next poll.
    const InputFrame &poll(double now);
    void rumble(uint32_t duration_ms, float strong, float weak);
    // Closes the event devices, stops and removes rumble effects and closes their devices, turns lit LEDs off.
    // Dropping the hub does the same; releasing twice is harmless.
    void release();

    // The device sets hand their descriptors over when a hub moves, and a hub that is replaced lets go of
    // its own (no operation lights an LED, so its inventory has nothing to turn off).
    InputHub() = default;
    InputHub(InputHub &&) noexcept = default;
    InputHub &operator=(InputHub &&) noexcept = default;
    ~InputHub() { release(); }
};
