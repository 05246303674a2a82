// Where the interface finds its faces and pictures, relative to the working directory.
#pragma once

#include <string>

inline constexpr const char *TEXT_FACE_FILE = "QuendleSans-Bold.ttf";
inline constexpr const char *DEFAULT_TEXT_FACE = "assets/fonts/QuendleSans-Bold.ttf";
inline constexpr const char *HERO_FACE = "assets/fonts/Montserrat-BlackItalic.ttf";
inline constexpr const char *COVER_PICTURE = "assets/title.png";
inline constexpr const char *VUV_PICTURE = "assets/vuv.png";

// The text face: the platform's own in the font folder when that names an existing regular file
// (symbolic links followed), else the one the setup made. `font_dir` is QUENDLE_FONT_DIR or null.
std::string text_face_path(const char *font_dir);
