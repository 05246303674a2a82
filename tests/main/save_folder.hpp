// Scratch save folders for the record tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

// One folder per test process, so that two runs of the suite at once (two build trees) keep apart.
inline std::filesystem::path scratch_dir(const char *name) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// A fresh, empty save folder that the game's record goes to, with the language left to the record.
inline std::filesystem::path fresh_save_dir(const char *name) {
    const auto dir = scratch_dir(name);
    std::filesystem::create_directories(dir);
    setenv("QUENDLE_SAVE_DIR", dir.c_str(), 1);
    unsetenv("QUENDLE_LANG");
    return dir;
}

inline std::string read_whole(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
