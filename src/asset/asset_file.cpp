#include "asset/asset_file.hpp"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ends_with(std::string_view path, const char *extension) {
    std::string_view tail(extension);
    return path.size() >= tail.size() &&
           strncasecmp(path.data() + path.size() - tail.size(), tail.data(), tail.size()) == 0;
}

} // namespace

AssetKind asset_kind(std::string_view path) {
    if (ends_with(path, ".ttf") || ends_with(path, ".otf"))
        return AssetKind::Face;
    if (ends_with(path, ".png"))
        return AssetKind::Picture;
    if (ends_with(path, ".wav"))
        return AssetKind::Effect;
    if (ends_with(path, ".mp3"))
        return AssetKind::Music;
    return AssetKind::Other;
}

size_t asset_limit(AssetKind kind) {
    // Far above what the game ships (a 0.7 MiB face, a 0.5 MiB picture, 0.2 MiB effects, 0.9 MiB tracks),
    // far below what a handheld can hold decoded.
    switch (kind) {
    case AssetKind::Face:
        return size_t{64} << 20;
    case AssetKind::Picture:
        return size_t{32} << 20;
    case AssetKind::Effect:
        return size_t{16} << 20;
    case AssetKind::Music:
        return size_t{32} << 20;
    case AssetKind::Other:
        break;
    }
    return size_t{16} << 20;
}

std::optional<std::vector<unsigned char>> read_asset(const char *path, size_t most) {
    if (path == nullptr)
        return std::nullopt;
    // Non-blocking, so a FIFO under an asset's name cannot hold up the start; a device is refused below
    // before a byte of it is read.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::vector<unsigned char>> whole;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        static_cast<unsigned long long>(info.st_size) <= most) {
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
            whole = std::move(bytes);
        }
    }
    close(fd);
    return whole;
}

std::optional<std::vector<unsigned char>> read_asset(const char *path) {
    return read_asset(path, asset_limit(asset_kind(path == nullptr ? "" : path)));
}
