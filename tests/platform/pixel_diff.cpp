// Compares two screenshots pixel by pixel and prints how far apart they are: the pixels that differ at
// all, those that differ by more than a tolerance in some channel, and the largest channel difference.
// Usage: corv-pixel-diff A.png B.png [TOLERANCE [DIFF.png]]; with DIFF.png it also writes the pixels
// beyond the tolerance in white over a dimmed copy of A. Exits 2 when an image cannot be read or the
// sizes differ.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "raylib.h"

namespace {

bool load(const char *path, Image &image) {
    image = LoadImage(path);
    if (image.data == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: corv-pixel-diff A.png B.png [TOLERANCE [DIFF.png]]\n");
        return 2;
    }
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 0;
    SetTraceLogLevel(LOG_WARNING);
    Image a{}, b{};
    const bool loaded = load(argv[1], a) && load(argv[2], b);
    if (loaded && (a.width != b.width || a.height != b.height))
        std::fprintf(stderr, "%s is %dx%d, %s is %dx%d\n", argv[1], a.width, a.height, argv[2], b.width, b.height);
    if (!loaded || a.width != b.width || a.height != b.height) {
        UnloadImage(a);
        UnloadImage(b);
        return 2;
    }
    const auto *pa = static_cast<unsigned char *>(a.data);
    const auto *pb = static_cast<unsigned char *>(b.data);
    const long count = long(a.width) * a.height;
    long differ = 0, beyond = 0;
    int largest = 0;
    for (long i = 0; i < count; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(pa[i * 4 + c]) - int(pb[i * 4 + c])));
        differ += worst > 0;
        beyond += worst > tolerance;
        largest = std::max(largest, worst);
    }
    if (argc > 4 && beyond > 0) {
        Image diff = ImageCopy(a);
        auto *pd = static_cast<unsigned char *>(diff.data);
        for (long i = 0; i < count; ++i) {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(pa[i * 4 + c]) - int(pb[i * 4 + c])));
            for (int c = 0; c < 3; ++c)
                pd[i * 4 + c] = worst > tolerance ? 255 : pd[i * 4 + c] / 4;
            pd[i * 4 + 3] = 255;
        }
        ExportImage(diff, argv[4]);
        UnloadImage(diff);
    }
    std::printf("pixels=%ld differ=%ld beyond=%ld max=%d\n", count, differ, beyond, largest);
    UnloadImage(a);
    UnloadImage(b);
    return 0;
}
