#include "main/window.hpp"

#include <raylib.h>
#include <rlgl.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#if CORV_PLATFORM_DRM
#include <fcntl.h>
#include <unistd.h>
#endif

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

// raylib's warnings (a missing asset, no audio device) go to standard error, so that standard output
// carries only the game's own summary lines.
static void trace_to_stderr(int level, const char *text, va_list args) {
    const char *tag = level >= LOG_FATAL     ? "FATAL"
                      : level >= LOG_ERROR   ? "ERROR"
                      : level >= LOG_WARNING ? "WARNING"
                                             : "INFO";
    std::fprintf(stderr, "%s: ", tag);
    std::vfprintf(stderr, text, args);
    std::fputc('\n', stderr);
}

#if CORV_PLATFORM_DRM
// The panel is drawn through a KMS device; say which one is missing or refused us, the way raylib looks
// for them.
static std::string graphics_device_problem() {
    const char *devices[] = {"/dev/dri/by-path/platform-gpu-card", "/dev/dri/card1", "/dev/dri/card0",
                             "/dev/dri/card2"};
    std::string refused;
    for (const char *device : devices) {
        const int fd = open(device, O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
            return std::string(device) + " opens but gives no usable display: it is in use by another program "
                                         "(a desktop or another game), or no panel is connected";
        }
        if (errno != ENOENT && refused.empty())
            refused = std::string(device) + " is busy or not permitted (" + std::strerror(errno) + ")";
    }
    if (!refused.empty())
        return refused;
    return "no graphics device: /dev/dri/card0 is missing";
}
#endif

void open_window(bool paced) {
    SetTraceLogCallback(trace_to_stderr);
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(0);
    InitWindow(0, 0, "Corvane Relay");
#if CORV_PLATFORM_DRM
    if (!IsWindowReady())
        fatal("could not start on the panel: " + graphics_device_problem() +
              " (this build draws through DRM/KMS with OpenGL ES 3.0; run it on the console, outside a desktop)");
#else
    if (!IsWindowReady())
        fatal("could not open the game window: Corvane Relay needs a display with OpenGL 3.3 or OpenGL ES 3.0 "
              "(scripts/play runs an unattended delivery under Xvfb when there is none)");
#endif
    SetExitKey(KEY_NULL);
    if (paced)
        SetTargetFPS(60);
}

void close_window() { CloseWindow(); }
