// Where the interface finds its faces and pictures, relative to the working directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

inline constexpr const char *TEXT_FACE_FILE = "QuendleSans-Bold.ttf";
inline constexpr const char *DEFAULT_TEXT_FACE = "assets/fonts/QuendleSans-Bold.ttf";
inline constexpr const char *HERO_FACE = "assets/fonts/Montserrat-BlackItalic.ttf";
inline constexpr const char *COVER_PICTURE = "assets/title.png";
inline constexpr const char *VUV_PICTURE = "assets/vuv.png";

// The text face: the platform's own in the font folder when that names an existing regular file
// (symbolic links followed), else the one the setup made. `font_dir` is QUENDLE_FONT_DIR or null.
std::string text_face_path(const char *font_dir);

// The whole of a face file, or nothing when it is not a readable regular file of a sensible size (a
// folder, a FIFO, an empty file or one past 64 MiB). The bytes are not checked as a face here.
std::optional<std::vector<unsigned char>> read_face_file(const std::string &path);
