// How a console's panel is mounted in its case, and how the game turns its upright frame onto the panel's mode.
// Seven popular consoles carry a portrait panel turned a quarter: the kernel reports a portrait mode, and the
// picture must be turned so that it reads the way the kernel's own text console reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The connector's "panel orientation" values, in the kernel's order.
enum class PanelMount { Normal = 0, UpsideDown = 1, LeftSideUp = 2, RightSideUp = 3 };

// The variable a porter sets for a panel that neither the connector nor the mode describes rightly.
constexpr const char *PANEL_OVERRIDE = "CORV_PANEL_ORIENTATION";

// The kernel's command-line words for a mounting: "normal", "upside_down", "left_side_up", "right_side_up".
std::optional<PanelMount> parse_mount(std::string_view word);
const char *mount_name(PanelMount mount); // the property's own names: "Normal", "Left Side Up", ...

struct PanelChoice {
    PanelMount mount = PanelMount::Normal;
    std::string source; // where the mounting came from, for the start-up line
};

// The override when it names a mounting; else the connector's property (-1 when it has none); else a portrait
// mode is a panel mounted left side up, the way the firmwares without the property turn those panels.
PanelChoice choose_mount(const char *override_value, int property, int mode_width, int mode_height);

// The upright frame drawn onto the panel's mode: its size, and where the frame's top-left corner lands on the
// mode and how far it is turned, clockwise in degrees, as raylib's DrawTexturePro takes them.
struct PanelTurn {
    int width = 1, height = 1; // the upright size the game lays out and renders for
    float x = 0.0f, y = 0.0f;
    float degrees = 0.0f;
};

PanelTurn turn_for(PanelMount mount, int mode_width, int mode_height);

// The one line the game prints on start-up on a console's panel.
std::string panel_line(const char *connector, const char *device, int mode_width, int mode_height, int millihertz,
                       const PanelChoice &choice);
