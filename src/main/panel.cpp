/*
 * Settles how the upright picture lies on a console's panel and words the start-up line about it.
 * choose_mount picks a mounting and records the reason as text, turn_for derives the frame's size
 * and placement from that mounting, and panel_line reports both. Nothing here keeps state, so the
 * same mode and mounting give the same turn on each call.
 */
#include "main/panel.hpp"

#include <cstdio>

// The match is exact, so "Normal" or a word with a trailing space gives nothing.
std::optional<PanelMount> parse_mount(std::string_view word) {
    if (word == "normal")
        return PanelMount::Normal;
    if (word == "upside_down")
        return PanelMount::UpsideDown;
    if (word == "left_side_up")
        return PanelMount::LeftSideUp;
    if (word == "right_side_up")
        return PanelMount::RightSideUp;
    return std::nullopt;
}

const char *mount_name(PanelMount mount) {
    switch (mount) {
    case PanelMount::Normal:
        return "Normal";
    case PanelMount::UpsideDown:
        return "Upside Down";
    case PanelMount::LeftSideUp:
        return "Left Side Up";
    case PanelMount::RightSideUp:
        return "Right Side Up";
    }
    return "Normal";
}

PanelChoice choose_mount(const char *override_value, int property, int mode_width, int mode_height) {
    std::string unusable;
    if (override_value && *override_value) {
        if (const std::optional<PanelMount> mount = parse_mount(override_value))
            return {*mount, std::string("from ") + PANEL_OVERRIDE};
        // A bad override does not stop the search; this note travels in source, so the start-up
        // line shows it.
        unusable = std::string("; ") + PANEL_OVERRIDE + "=" + override_value +
                   " is not one of normal, upside_down, left_side_up, right_side_up";
    }
    // The range check keeps the cast within the four enumerators; -1 falls through to the mode's
    // shape.
    if (property >= 0 && property <= 3)
        return {PanelMount(property), "from the connector's panel orientation" + unusable};
    // A square mode is not portrait and stays Normal.
    if (mode_height > mode_width)
        return {PanelMount::LeftSideUp, "for a portrait mode without a panel orientation" + unusable};
    return {PanelMount::Normal, "without a panel orientation" + unusable};
}

PanelTurn turn_for(PanelMount mount, int mode_width, int mode_height) {
    const float w = float(mode_width), h = float(mode_height);
    switch (mount) {
    case PanelMount::Normal:
        break;
    case PanelMount::UpsideDown:
        return {mode_width, mode_height, w, h, 180.0f};
    case PanelMount::LeftSideUp: // the frame's top runs down the panel's left edge
        // A 720x1280 mode gets a 1280x720 frame with its corner at (0, 1280); turned by -90, its
        // width runs up the panel and its height to the right.
        return {mode_height, mode_width, 0.0f, h, -90.0f};
    case PanelMount::RightSideUp: // the frame's top runs up the panel's right edge
        return {mode_height, mode_width, w, 0.0f, 90.0f};
    }
    return {mode_width, mode_height, 0.0f, 0.0f, 0.0f};
}

std::string panel_line(const char *connector, const char *device, int mode_width, int mode_height, int millihertz,
                       const PanelChoice &choice) {
    const PanelTurn turn = turn_for(choice.mount, mode_width, mode_height);
    char line[512];
    // The rate is cut, not rounded: 59947 millihertz prints as 59.94. Text beyond 511 characters
    // is dropped.
    std::snprintf(line, sizeof line, "panel: %s on %s, %dx%d at %d.%02d Hz, %s %s",
                  connector && *connector ? connector : "?", device && *device ? device : "?", mode_width, mode_height,
                  millihertz / 1000, (millihertz % 1000) / 10, mount_name(choice.mount), choice.source.c_str());
    std::string text = line;
    if (choice.mount != PanelMount::Normal)
        text += ", drawn upright at " + std::to_string(turn.width) + "x" + std::to_string(turn.height) + " and turned";
    return text;
}
