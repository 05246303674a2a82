#include <gtest/gtest.h>

#include <raylib.h>

#include <cstdlib>
#include <string>

#include "lib/hub.hpp"

// Presses a key on the display with xdotool and polls the hub until it shows in the frame.
static bool frame_shows(InputHub &hub, LogicalButton button, const char *key, bool down) {
    std::system((std::string("xdotool ") + (down ? "keydown " : "keyup ") + key).c_str());
    for (int i = 0; i < 60; ++i) {
        BeginDrawing();
        EndDrawing(); // polls the window's input events
        const InputFrame &f = hub.poll(GetTime());
        if (f.keyboard_active && f.merged.held[index_of(button)] == down)
            return true;
    }
    return false;
}

TEST(WindowKeyboard, DefaultKeysReachTheFrame) {
    if (std::getenv("DISPLAY") == nullptr || std::system("xdotool version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs a display and xdotool";
    unsetenv("QUENDLE_INPUT_CONFIG");
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(320, 240, "input test");
    std::system("xdotool search --name 'input test' windowfocus --sync > /dev/null 2>&1");
    InputHub hub = InputHub::open();
    struct Case {
        const char *key;
        LogicalButton button;
    };
    for (const Case &c :
         {Case{"w", LogicalButton::Up}, Case{"Left", LogicalButton::Left}, Case{"space", LogicalButton::A},
          Case{"Return", LogicalButton::A}, Case{"BackSpace", LogicalButton::B}, Case{"c", LogicalButton::R2},
          Case{"p", LogicalButton::Start}}) {
        EXPECT_TRUE(frame_shows(hub, c.button, c.key, true)) << c.key;
        EXPECT_TRUE(frame_shows(hub, c.button, c.key, false)) << c.key;
    }
    // The numeric keypad is not among the bound keys: nothing is held.
    std::system("xdotool keydown KP_8");
    for (int i = 0; i < 10; ++i) {
        BeginDrawing();
        EndDrawing();
    }
    EXPECT_EQ(hub.poll(GetTime()).merged.held, ControlState{}.held);
    std::system("xdotool keyup KP_8");
    hub.release();
    CloseWindow();
}
