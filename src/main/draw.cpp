// Drawing one frame: the scene into its small image, then the interface over the window.
#include <raylib.h>
#include <rlgl.h>

#include <cstring>

#include "game/fatal.hpp"
#include "main/shell.hpp"

void draw_frame(Shell& shell, const std::optional<std::string>& shot) {
    BeginDrawing();
    ClearBackground(Color{6, 35, 58, 255});
    if (shot) {
        if (std::memchr(shot->data(), '\0', shot->size()))
            fatal("screenshot path holds a NUL byte");
        rlDrawRenderBatchActive();
        Image image = LoadImageFromScreen();
        const bool saved = ExportImage(image, shot->c_str());
        UnloadImage(image);
        if (!saved)
            fatal("could not write screenshot " + *shot);
    }
    EndDrawing();
}
