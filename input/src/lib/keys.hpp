// The names every binding uses: the keyboard keys with their raylib codes, the gamepad positions and
// the binding slots (sixteen logical buttons, then the eight keyboard stick directions).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lib/frame.hpp"

// One entry of KEYS. Bindings and key masks refer to a key by its position there; the raylib code
// serves only to ask the window about it.
struct Key {
    std::string_view name; // the W3C UI Events key code
    int raylib_code;
};

// Must not exceed 128, the number of bits in a KeyMask, and must equal the number of entries
// below: a larger count would leave trailing keys with empty names.
constexpr size_t KEY_COUNT = 76;

// The position is the bit in a KeyMask, the value stored in InputConfig::keyboard and the index
// into KEY_LABELS, so reordering changes all three. KeyA is 0, Digit0 is 26, ArrowUp is 36 and F12
// is 75.
constexpr std::array<Key, KEY_COUNT> KEYS{{
    {"KeyA", 65},      {"KeyB", 66},       {"KeyC", 67},        {"KeyD", 68},         {"KeyE", 69},
    {"KeyF", 70},      {"KeyG", 71},       {"KeyH", 72},        {"KeyI", 73},         {"KeyJ", 74},
    {"KeyK", 75},      {"KeyL", 76},       {"KeyM", 77},        {"KeyN", 78},         {"KeyO", 79},
    {"KeyP", 80},      {"KeyQ", 81},       {"KeyR", 82},        {"KeyS", 83},         {"KeyT", 84},
    {"KeyU", 85},      {"KeyV", 86},       {"KeyW", 87},        {"KeyX", 88},         {"KeyY", 89},
    {"KeyZ", 90},      {"Digit0", 48},     {"Digit1", 49},      {"Digit2", 50},       {"Digit3", 51},
    {"Digit4", 52},    {"Digit5", 53},     {"Digit6", 54},      {"Digit7", 55},       {"Digit8", 56},
    {"Digit9", 57},    {"ArrowUp", 265},   {"ArrowDown", 264},  {"ArrowLeft", 263},   {"ArrowRight", 262},
    {"Enter", 257},    {"Space", 32},      {"Escape", 256},     {"Backspace", 259},   {"Tab", 258},
    {"Minus", 45},     {"Equal", 61},      {"BracketLeft", 91}, {"BracketRight", 93}, {"Backslash", 92},
    {"Semicolon", 59}, {"Quote", 39},      {"Backquote", 96},   {"Comma", 44},        {"Period", 46},
    {"Slash", 47},     {"ShiftLeft", 340}, {"ShiftRight", 344}, {"ControlLeft", 341}, {"ControlRight", 345},
    {"AltLeft", 342},  {"AltRight", 346},  {"MetaLeft", 343},   {"MetaRight", 347},   {"F1", 290},
    {"F2", 291},       {"F3", 292},        {"F4", 293},         {"F5", 294},          {"F6", 295},
    {"F7", 296},       {"F8", 297},        {"F9", 298},         {"F10", 299},         {"F11", 300},
    {"F12", 301},
}};

// In the order of PadButton, because pad_button_code returns the position as the code:
// "left_trigger" stands at 15, which is PadButton::LeftTrigger.
constexpr std::array<std::string_view, PAD_BUTTON_COUNT> PAD_BUTTON_NAMES{
    "south",     "east",       "west",        "north",         "back",           "guide",
    "start",     "left_stick", "right_stick", "left_shoulder", "right_shoulder", "dpad_up",
    "dpad_down", "dpad_left",  "dpad_right",  "left_trigger",  "right_trigger",
};

// Keyboard binding slots: the logical buttons first, in their order, then the stick directions.
constexpr size_t KEYBOARD_SLOT_COUNT = 24;
// map_stick gets the first slot of a stick and adds 1, 2 and 3 for down, left and right, so the
// four slots of each stick must stay adjacent and in this order.
constexpr size_t LEFT_STICK_UP = 16;
constexpr size_t LEFT_STICK_DOWN = 17;
constexpr size_t LEFT_STICK_LEFT = 18;
constexpr size_t LEFT_STICK_RIGHT = 19;
constexpr size_t RIGHT_STICK_UP = 20;
constexpr size_t RIGHT_STICK_DOWN = 21;
constexpr size_t RIGHT_STICK_LEFT = 22;
constexpr size_t RIGHT_STICK_RIGHT = 23;

// The position is the slot number: "a" is 4, as LogicalButton::A, and "right_stick_up" is 20, as
// RIGHT_STICK_UP.
constexpr std::array<std::string_view, KEYBOARD_SLOT_COUNT> BINDING_NAMES{
    "up",
    "down",
    "left",
    "right",
    "a",
    "b",
    "x",
    "y",
    "l1",
    "r1",
    "l2",
    "r2",
    "select",
    "start",
    "l3",
    "r3",
    "left_stick_up",
    "left_stick_down",
    "left_stick_left",
    "left_stick_right",
    "right_stick_up",
    "right_stick_down",
    "right_stick_left",
    "right_stick_right",
};

// The match is exact and case matters: "KeyB" gives 1, "keyb" gives nothing.
constexpr std::optional<uint8_t> key_index(std::string_view name) {
    for (size_t i = 0; i < KEYS.size(); ++i)
        if (KEYS[i].name == name)
            return static_cast<uint8_t>(i);
    return std::nullopt;
}

// "south" gives 0, which is a real code, so callers must test whether there is a result and not
// whether it is zero.
constexpr std::optional<uint8_t> pad_button_code(std::string_view name) {
    for (size_t i = 0; i < PAD_BUTTON_NAMES.size(); ++i)
        if (PAD_BUTTON_NAMES[i] == name)
            return static_cast<uint8_t>(i);
    return std::nullopt;
}

// The one is widened to 128 bits before the shift; a plain int could not reach the keys from 32
// up. The index must be below 128.
constexpr KeyMask key_bit(size_t index) { return KeyMask{1} << index; }
