// corv-art: the game's title art and Vuv's portrait, rendered by the game's own shader and meshes.
//
//   corv-art                 writes assets/title.png and assets/vuv.png (run from the repository root)
//   corv-art views FOLDER    writes screenshots of every route into FOLDER
//
// Needs a display; under Xvfb: `Xvfb :15 -screen 0 1280x720x24 & DISPLAY=:15 corv-art`.
#include <cstdio>
#include <cstring>
#include <string>

#include "raylib.h"

#include "art.hpp"
#include "draw/painter.hpp"
#include "views.hpp"

int main(int argc, char **argv) {
    const bool views = argc == 3 && std::strcmp(argv[1], "views") == 0;
    if (argc != 1 && !views) {
        std::fprintf(stderr, "usage: corv-art [views FOLDER]\n");
        return 2;
    }
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(FLAG_MSAA_4X_HINT);
    InitWindow(1280, 720, "corv-art");
    if (!IsWindowReady()) {
        std::fprintf(stderr, "corv-art needs a display\n");
        return 1;
    }
    Painter painter = Painter::create();
    const bool ok = views ? take_route_views(painter, argv[2], 1280, 720) : make_art(painter, "assets");
    painter.release();
    CloseWindow();
    return ok ? 0 : 1;
}
