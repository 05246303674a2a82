#include "main/window.hpp"

#include <raylib.h>
#include <rlgl.h>

#include <algorithm>
#include <cstring>

#include "game/fatal.hpp"

double window_time() { return GetTime(); }
bool window_should_close() { return WindowShouldClose(); }
float window_width() { return static_cast<float>(std::max(GetScreenWidth(), 1)); }
float window_height() { return static_cast<float>(std::max(GetScreenHeight(), 1)); }

void begin_frame() {
    BeginDrawing();
    ClearBackground(Color{6, 35, 58, 255});
}

void end_frame() { EndDrawing(); }

void save_screenshot(const std::string &path) {
    if (std::memchr(path.data(), '\0', path.size()))
        fatal("screenshot path holds a NUL byte");
    rlDrawRenderBatchActive();
    Image image = LoadImageFromScreen();
    const bool saved = ExportImage(image, path.c_str());
    UnloadImage(image);
    if (!saved)
        fatal("could not write screenshot " + path);
}

void open_window(bool paced) {
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(0);
    InitWindow(0, 0, "Corvane Relay");
    if (!IsWindowReady())
        fatal("could not open the game window: Corvane Relay needs a display with OpenGL 3.3 or OpenGL ES 3.0 "
              "(scripts/play runs an unattended delivery under Xvfb when there is none)");
    SetExitKey(KEY_NULL);
    if (paced)
        SetTargetFPS(60);
}

void close_window() { CloseWindow(); }
