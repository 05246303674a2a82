#include "main/window.hpp"

#include <raylib.h>
#include <rlgl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#if CORV_PLATFORM_DRM
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#include <system_error>
#endif

#include "game/fatal.hpp"
#include "main/window_trace.hpp"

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

#if CORV_PLATFORM_DRM
// What stands at one of the device names raylib tries, in a player's words, and whether raylib could open
// it (the first one that opens is the one it used); nothing when the name is missing.
struct DeviceLook {
    std::string problem;
    bool opened = false;
};

static DeviceLook look_at_device(const std::string &device) {
    struct stat status {};
    if (stat(device.c_str(), &status) != 0)
        return {errno == ENOENT ? "" : device + " cannot be looked at (" + std::strerror(errno) + ")"};
    if (S_ISDIR(status.st_mode))
        return {device + " is a folder, not a graphics device"};
    const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
    const int refused = errno;
    if (fd >= 0)
        close(fd);
    if (!S_ISCHR(status.st_mode))
        return {device + (S_ISREG(status.st_mode) ? " is a plain file" : " is not a device node") +
                    ", not a graphics device",
                fd >= 0};
    if (fd >= 0)
        return {device + " opens but gives no usable display: it is in use by another program (a desktop or "
                         "another game), or no panel is connected",
                true};
    if (refused == ENXIO || refused == ENODEV)
        return {device + " has no driver behind it: the kernel runs no graphics driver for it"};
    if (refused == EACCES || refused == EPERM)
        return {device + " is not permitted to this user (" + std::strerror(refused) + ")"};
    if (refused == EBUSY)
        return {device + " is busy (" + std::strerror(refused) + ")"};
    return {device + " cannot be opened (" + std::strerror(refused) + ")"};
}

// The panel is drawn through a KMS device; say what is wrong with the one raylib used, or else with the
// first of the ones it looked for that is there at all.
static std::string graphics_device_problem() {
    const char *devices[] = {"/dev/dri/by-path/platform-gpu-card", "/dev/dri/card1", "/dev/dri/card0",
                             "/dev/dri/card2"};
    std::string first;
    for (const char *device : devices) {
        const DeviceLook look = look_at_device(device);
        if (look.opened)
            return look.problem;
        if (first.empty())
            first = look.problem;
    }
    if (!first.empty())
        return first;
    return "no graphics device: /dev/dri/card0 is missing";
}
#else
// What keeps the window from opening, in a player's words. Only a checkout has scripts/play beside the
// game's folder (the working directory settled at start-up); a player's archive has its launcher instead.
static std::string window_problem() {
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    std::string problem = (x11 && *x11) || (wayland && *wayland)
                              ? "Corvane Relay needs a display with OpenGL 3.3 or OpenGL ES 3.0, and this one "
                                "cannot be reached or offers neither"
                              : "no display is set (DISPLAY and WAYLAND_DISPLAY are empty); start Corvane Relay "
                                "from a desktop session";
    std::error_code error;
    if (std::filesystem::is_regular_file("scripts/play", error) ||
        std::filesystem::is_regular_file("../scripts/play", error))
        problem += " (scripts/play runs an unattended delivery under Xvfb when there is none)";
    return problem;
}
#endif

void open_window(bool paced) {
    send_trace_to_stderr();
    SetConfigFlags(0);
    InitWindow(0, 0, "Corvane Relay");
#if CORV_PLATFORM_DRM
    if (!IsWindowReady())
        fatal("could not start on the panel: " + graphics_device_problem() +
              " (this build draws through DRM/KMS with OpenGL ES 3.0; run it on the console, outside a desktop)");
#else
    if (!IsWindowReady())
        fatal("could not open the game window: " + window_problem());
#endif
    SetExitKey(KEY_NULL);
    if (paced)
        SetTargetFPS(60);
}

void close_window() { CloseWindow(); }
