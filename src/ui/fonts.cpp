#include "ui/fonts.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string text_face_path(const char *font_dir) {
    if (font_dir != nullptr) {
        std::filesystem::path candidate = std::filesystem::path(font_dir) / TEXT_FACE_FILE;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return DEFAULT_TEXT_FACE;
}

std::optional<std::vector<unsigned char>> read_face_file(const std::string &path) {
    constexpr off_t MOST = off_t{64} << 20;
    // Non-blocking, so a FIFO planted under the face's name cannot hold up the start.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::vector<unsigned char>> face;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= MOST) {
        std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        // A file that shrank while it was read is taken as it stood when it ended.
        if (got > 0) {
            bytes.resize(got);
            face = std::move(bytes);
        }
    }
    close(fd);
    return face;
}
