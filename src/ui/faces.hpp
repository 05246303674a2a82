// Loading the interface's two faces through the font guard: the files are read, the faces are parsed
// apart in a reader process while the pictures load, and only what came back whole reaches the GPU.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ui/font_guard.hpp"
#include "ui/ui.hpp"

struct FaceLoads {
    std::vector<int> glyphs; // the glyph list; the hero face takes its first 95 entries
    bool platform = false;   // the first face is the platform's own text face, the third the bundled one
    std::vector<unsigned char> text, hero, bundled;
    FaceReading reading{};
};

// Reads the face files (the platform's text face when QUENDLE_FONT_DIR names one) and starts the reader.
FaceLoads start_faces(std::span<const int32_t> glyphs);
// Collects the faces and loads `regular` and `hero`. A platform face that is damaged or lacks any glyph
// of the list gives way to the bundled one (a Latin-only platform face still beats no face at all); a
// face that cannot be read safely stays unloaded, and the interface then measures and draws with
// raylib's built-in face.
void finish_faces(FaceLoads &loads, Ui &ui);
