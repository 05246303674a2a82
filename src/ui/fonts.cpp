/*
 * Picks the path of the text face and reads a face's bytes whole, under the asset table's limit
 * for faces; neither step parses the font.
 */
#include "ui/fonts.hpp"

#include <filesystem>
#include <system_error>

#include "asset/asset_file.hpp"

std::string text_face_path(const char *font_dir) {
    if (font_dir != nullptr) {
        std::filesystem::path candidate = std::filesystem::path(font_dir) / TEXT_FACE_FILE;
        std::error_code error;
        // The error code keeps a failed lookup from throwing, so it falls through to the default
        // face.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return DEFAULT_TEXT_FACE;
}

std::optional<std::vector<unsigned char>> read_face_file(const std::string &path) {
    return read_asset(path.c_str(), asset_limit(AssetKind::Face));
}
