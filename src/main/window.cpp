#include "main/window.hpp"

#include <raylib.h>
#include <rlgl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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
#include "main/panel.hpp"
#include "main/window_trace.hpp"

namespace {

constexpr Color BACKGROUND{6, 35, 58, 255};

// A panel mounted rotated gets its frame drawn upright into this target, then turned onto the panel's mode;
// a landscape panel and a desktop window draw straight to the screen.
struct Upright {
    bool turned = false;
    PanelTurn turn;
    RenderTexture target{};
};

Upright upright;
bool interactive = false;

} // namespace

double window_time() { return GetTime(); }
bool window_should_close() { return WindowShouldClose(); }
float window_width() { return static_cast<float>(upright.turned ? upright.turn.width : std::max(GetScreenWidth(), 1)); }
float window_height() {
    return static_cast<float>(upright.turned ? upright.turn.height : std::max(GetScreenHeight(), 1));
}

bool window_turned() { return upright.turned; }

void begin_frame() {
    BeginDrawing();
    if (upright.turned)
        BeginTextureMode(upright.target);
    ClearBackground(BACKGROUND);
}

void end_frame() {
    if (upright.turned) {
        EndTextureMode();
        ClearBackground(BACKGROUND);
        const Texture &frame = upright.target.texture;
        // The frame is copied as it is, not blended: where the interface drew translucent shapes into it, its
        // alpha is below one, and blending would let the background through where the window shows none.
        rlDrawRenderBatchActive();
        rlDisableColorBlend();
        // a render texture's rows run bottom-up, so its source is read upside down
        DrawTexturePro(frame, Rectangle{0.0f, 0.0f, float(frame.width), -float(frame.height)},
                       Rectangle{upright.turn.x, upright.turn.y, float(frame.width), float(frame.height)},
                       Vector2{0.0f, 0.0f}, upright.turn.degrees, WHITE);
        rlDrawRenderBatchActive();
        rlEnableColorBlend();
    }
    EndDrawing();
#if CORV_PLATFORM_DRM
    // The unattended modes have no one to tell later: a panel that went away ends them here
    if (!interactive)
        if (const char *fault = GetDisplayFault())
            fatal(std::string("the panel stopped: ") + fault);
#endif
}

void save_screenshot(const std::string &path) {
    if (std::memchr(path.data(), '\0', path.size()))
        fatal("screenshot path holds a NUL byte");
    rlDrawRenderBatchActive();
    Image image{};
    if (upright.turned) { // the upright frame, as a player holding the console sees it
        image = LoadImageFromTexture(upright.target.texture);
        ImageFlipVertical(&image);
        // opaque, as a grab of the screen is: translucent shapes leave the frame's alpha below one
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        unsigned char *pixels = static_cast<unsigned char *>(image.data);
        for (int i = 0; pixels && i < image.width * image.height; ++i)
            pixels[4 * i + 3] = 255;
    } else {
        image = LoadImageFromScreen();
    }
    const bool saved = ExportImage(image, path.c_str());
    UnloadImage(image);
    if (!saved)
        fatal("could not write screenshot " + path);
}

std::optional<std::string> window_fault() {
#if CORV_PLATFORM_DRM
    if (const char *fault = GetDisplayFault())
        return std::string(fault);
#endif
    return std::nullopt;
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

#if CORV_PLATFORM_DRM
// Lays the game out for the panel as a player holds the console, and says once how it drives the panel.
static void settle_panel() {
    const PanelInfo panel = GetPanelInfo();
    const PanelChoice choice = choose_mount(std::getenv(PANEL_OVERRIDE), panel.orientation, panel.width, panel.height);
    std::fprintf(
        stderr, "%s\n",
        panel_line(panel.connector, panel.device, panel.width, panel.height, panel.millihertz, choice).c_str());
    if (choice.mount == PanelMount::Normal || panel.width <= 0 || panel.height <= 0)
        return;
    upright.turn = turn_for(choice.mount, panel.width, panel.height);
    upright.target = LoadRenderTexture(upright.turn.width, upright.turn.height);
    if (upright.target.id == 0)
        fatal("could not make the upright frame for the panel");
    upright.turned = true;
}
#endif

void open_window(bool paced) {
    interactive = paced;
    send_trace_to_stderr();
    SetConfigFlags(0);
    InitWindow(0, 0, "Corvane Relay");
#if CORV_PLATFORM_DRM
    if (!IsWindowReady()) {
        if (const char *fault = GetDisplayFault())
            fatal(std::string("could not start on the panel: ") + fault);
        fatal("could not start on the panel: " + graphics_device_problem() +
              " (this build draws through DRM/KMS with OpenGL ES 3.0; run it on the console, outside a desktop)");
    }
    settle_panel();
#else
    if (!IsWindowReady())
        fatal("could not open the game window: " + window_problem());
#endif
    SetExitKey(KEY_NULL);
    if (paced)
        SetTargetFPS(60);
}

void close_window() {
    if (upright.turned)
        UnloadRenderTexture(upright.target);
    upright = Upright{};
    CloseWindow();
}
