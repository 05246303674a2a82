// The few window calls the shell's modes make, kept apart from raylib's header so that the game's
// records and raylib's never meet in one file.
#pragma once

#include <optional>
#include <string>

double window_time();
bool window_should_close();
// The size the game lays out and renders for: the window's, or on a panel mounted rotated the upright size,
// which is turned onto the panel's mode as the frame ends. At least 1 each.
float window_width();
float window_height();
bool window_turned(); // the frame is drawn upright into an image and turned onto the panel
void begin_frame();   // BeginDrawing and the background
void end_frame();
// Saves what has been drawn so far this frame as a PNG, upright; fatal on failure.
void save_screenshot(const std::string &path);
// Why the console's panel can no longer be drawn on, once it cannot (the window then asks to close).
std::optional<std::string> window_fault();

// The one window, the size of the display; no key closes it. Interactive play is paced at 60 fps.
void open_window(bool paced);
void close_window();
