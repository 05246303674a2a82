// The inventory of controller LEDs under "/sys/class/leds", taken once at start-up, and the step that
// turns lit ones off at exit.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "evdev/os.hpp"

constexpr uint8_t LED_RED = 0;
constexpr uint8_t LED_GREEN = 1;
constexpr uint8_t LED_BLUE = 2;
constexpr uint8_t LED_OTHER = 3;

constexpr uint8_t SIDE_NONE = 0;
constexpr uint8_t SIDE_LEFT = 1;
constexpr uint8_t SIDE_RIGHT = 2;
constexpr uint8_t SIDE_CENTRE = 3;

struct MultiLed {
    std::string brightness_path;
    std::string intensity_path;    // the "multi_intensity" file
    std::vector<uint8_t> channels; // colours from "multi_index"
    bool writable = false;
    bool lit = false;
};

struct LedChannel {
    uint8_t colour = LED_OTHER;
    std::string brightness_path;
    uint32_t max_brightness = 1;
    bool writable = false;
    bool lit = false;
};

struct Led {
    uint8_t side = SIDE_NONE;
    std::string key; // lower-case name without its colour word, the other words joined with ':'
    std::variant<MultiLed, std::vector<LedChannel>> body;
    uint16_t max_brightness = 1; // a group: the smallest of its members'
    bool is_rgb = false;
    bool writable = false;
};

// Lists `dir` (the LED class folder) and keeps the controller lights, sorted by side and key.
std::vector<Led> discover_leds(const Os &os, const std::string &dir);

// Writes zero to every lit, writable LED and clears its lit flag; write errors are ignored.
void leds_off(const Os &os, std::vector<Led> &leds);
