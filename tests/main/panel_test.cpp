// How the game reads a console's panel mounting and turns its upright frame onto the panel's mode.
#include <gtest/gtest.h>

#include <cmath>

#include "main/panel.hpp"

namespace {

// The panel pixel that shows upright pixel (u, v) for each mounting, as a screen grab of the panel shows it.
struct PanelPixel {
    int x = 0, y = 0;
};

PanelPixel panel_pixel(PanelMount mount, int mode_width, int mode_height, int u, int v) {
    switch (mount) {
    case PanelMount::Normal:
        break;
    case PanelMount::UpsideDown:
        return {mode_width - 1 - u, mode_height - 1 - v};
    case PanelMount::LeftSideUp:
        return {v, mode_height - 1 - u};
    case PanelMount::RightSideUp:
        return {mode_width - 1 - v, u};
    }
    return {u, v};
}

} // namespace

TEST(Panel, ChoosesTheMounting) {
    struct Case {
        const char *override_value;
        int property, width, height;
        PanelMount want;
        const char *source;
    };
    const Case cases[] = {
        {nullptr, -1, 640, 480, PanelMount::Normal, "without a panel orientation"},
        {nullptr, -1, 720, 720, PanelMount::Normal, "without a panel orientation"},
        // the vendor kernels give no property, only the portrait mode
        {nullptr, -1, 320, 480, PanelMount::LeftSideUp, "for a portrait mode without a panel orientation"},
        {nullptr, -1, 480, 640, PanelMount::LeftSideUp, "for a portrait mode without a panel orientation"},
        {nullptr, 2, 320, 480, PanelMount::LeftSideUp, "from the connector's panel orientation"},
        {nullptr, 3, 1152, 1920, PanelMount::RightSideUp, "from the connector's panel orientation"},
        {nullptr, 1, 640, 480, PanelMount::UpsideDown, "from the connector's panel orientation"},
        // a property that says Normal wins over a portrait mode
        {nullptr, 0, 480, 854, PanelMount::Normal, "from the connector's panel orientation"},
        {"right_side_up", 2, 320, 480, PanelMount::RightSideUp, "from CORV_PANEL_ORIENTATION"},
        {"normal", -1, 480, 640, PanelMount::Normal, "from CORV_PANEL_ORIENTATION"},
        {"", -1, 480, 640, PanelMount::LeftSideUp, "for a portrait mode without a panel orientation"},
        {"Left Side Up", -1, 640, 480, PanelMount::Normal,
         "without a panel orientation; CORV_PANEL_ORIENTATION=Left Side Up is not one of normal, upside_down, "
         "left_side_up, right_side_up"},
        {"sideways", 3, 320, 480, PanelMount::RightSideUp,
         "from the connector's panel orientation; CORV_PANEL_ORIENTATION=sideways is not one of normal, upside_down, "
         "left_side_up, right_side_up"},
    };
    for (const Case &c : cases) {
        const PanelChoice choice = choose_mount(c.override_value, c.property, c.width, c.height);
        EXPECT_EQ(choice.mount, c.want) << (c.override_value ? c.override_value : "-") << " " << c.property;
        EXPECT_EQ(choice.source, c.source);
    }
}

// The turn handed to DrawTexturePro (top-left corner and clockwise degrees about it, y down) must put every upright
// pixel where panel_pixel says, and cover the panel's mode exactly.
TEST(Panel, TurnsTheUprightFrameOntoTheMode) {
    const PanelMount mounts[] = {PanelMount::Normal, PanelMount::UpsideDown, PanelMount::LeftSideUp,
                                 PanelMount::RightSideUp};
    const int mode_w = 320, mode_h = 480;
    for (PanelMount mount : mounts) {
        const PanelTurn turn = turn_for(mount, mode_w, mode_h);
        const bool quarter = mount == PanelMount::LeftSideUp || mount == PanelMount::RightSideUp;
        EXPECT_EQ(turn.width, quarter ? mode_h : mode_w) << mount_name(mount);
        EXPECT_EQ(turn.height, quarter ? mode_w : mode_h) << mount_name(mount);
        const float a = turn.degrees * 3.14159265f / 180.0f;
        for (int u : {0, 7, turn.width - 1})
            for (int v : {0, 5, turn.height - 1}) {
                // the centre of upright pixel (u, v), turned as raylib turns its quad
                const float cu = float(u) + 0.5f, cv = float(v) + 0.5f;
                const float x = turn.x + cu * std::cos(a) - cv * std::sin(a);
                const float y = turn.y + cu * std::sin(a) + cv * std::cos(a);
                const PanelPixel want = panel_pixel(mount, mode_w, mode_h, u, v);
                EXPECT_EQ(int(std::floor(x)), want.x) << mount_name(mount) << " " << u << "," << v;
                EXPECT_EQ(int(std::floor(y)), want.y) << mount_name(mount) << " " << u << "," << v;
                EXPECT_TRUE(want.x >= 0 && want.x < mode_w && want.y >= 0 && want.y < mode_h);
            }
    }
    // Left Side Up: the frame's top row runs down the panel's left edge, its left column along the panel's bottom
    EXPECT_EQ(panel_pixel(PanelMount::LeftSideUp, mode_w, mode_h, 0, 0).x, 0);
    EXPECT_EQ(panel_pixel(PanelMount::LeftSideUp, mode_w, mode_h, 0, 0).y, mode_h - 1);
}

TEST(Panel, SaysHowItDrivesThePanel) {
    EXPECT_EQ(panel_line("DSI-1", "/dev/dri/card0", 320, 480, 59940, choose_mount(nullptr, 2, 320, 480)),
              "panel: DSI-1 on /dev/dri/card0, 320x480 at 59.94 Hz, Left Side Up from the connector's panel "
              "orientation, drawn upright at 480x320 and turned");
    EXPECT_EQ(panel_line("HDMI-A-1", "/dev/dri/card1", 1280, 800, 60000, choose_mount(nullptr, -1, 1280, 800)),
              "panel: HDMI-A-1 on /dev/dri/card1, 1280x800 at 60.00 Hz, Normal without a panel orientation");
}
