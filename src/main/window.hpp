// The few window calls the shell's modes make, kept apart from raylib's header so that the game's
// records and raylib's never meet in one file.
#pragma once

#include <string>

double window_time();
bool window_should_close();
float window_width();  // at least 1
float window_height(); // at least 1
void begin_frame();    // BeginDrawing and the background
void end_frame();
// Saves what has been drawn so far this frame as a PNG; fatal on failure.
void save_screenshot(const std::string &path);

// The one window, the size of the display; no key closes it. Interactive play is paced at 60 fps.
void open_window(bool paced);
void close_window();
