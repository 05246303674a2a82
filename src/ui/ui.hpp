// The interface: an immediate-mode 2D layer drawn over the scene every frame, on a virtual canvas of at
// least 640 by 480 units. It keeps only its faces, its two pictures, the canvas fit and the language.
#pragma once

#include <string>

#include "draw/painter.hpp"
#include "ui/precise_shader.hpp"
#include "ui/prompts.hpp"
#include "ui/texts.hpp"

struct Game;

// A raylib font handle, held without raylib's header (same layout as raylib's Font).
struct FontHandle {
    int base_size = 0;
    int glyph_count = 0;
    int glyph_padding = 0;
    TextureHandle texture{};
    void *recs = nullptr;
    void *glyphs = nullptr;
};

struct Ui {
    FontHandle regular{};  // text face: ordinary text and anything that is not ASCII
    FontHandle hero{};     // display face for headings, numbers and key names; ASCII only
    TextureHandle cover{}; // title art, id 0 when it did not load
    TextureHandle vuv{};   // Vuv's portrait in the tip toast
    ShaderHandle shader{}; // the 2D shader at high precision on OpenGL ES, id 0 elsewhere
    float scale = 1.0f;    // window pixels per canvas unit
    float width = 640.0f;  // canvas size in canvas units
    float height = 480.0f;
    bool chinese = false;
    Prompts prompts{}; // the buttons or keys that hints name, as the shell handed them this frame

    // Loads the faces and the pictures; needs the window's graphics context.
    static Ui create();
    // Draws one frame of the interface between BeginDrawing and EndDrawing; width and height are the
    // window's size in pixels. On every screen but Home the scene must have been rendered this frame.
    // `prompts` says whether hints name the pad's buttons or the keyboard's keys.
    void paint(const Game &game, const Painter &scene, float width, float height, const Prompts &prompts = {});
    // Unloads the text face, the hero face, the title art and the portrait, in that order, then gives
    // raylib back its own 2D shader.
    void release();

    const char *pick(const char *en, const char *zh) const { return chinese ? zh : en; }
    const char *pick(const Text &text) const { return pick(text.en, text.zh); }
    // The chosen language's text with its buttons named for the source that feeds the game.
    std::string prompt(const char *text) const { return expand_prompt(text, prompts); }
    std::string prompt(const Text &text) const { return prompt(pick(text)); }
};
