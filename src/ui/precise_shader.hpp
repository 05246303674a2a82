// raylib's own 2D shader runs at mediump on OpenGL ES, which on the handhelds' Mali GPUs means 16-bit
// floats: glyph edges, panel corners and the stretched scene image move by up to a pixel at 1280 wide.
// Where the GPU offers high precision, the interface draws everything 2D with the same shader at highp.
#pragma once

// A raylib shader handle, held without raylib's header (same layout as raylib's Shader).
struct ShaderHandle {
    unsigned id = 0;
    int *locs = nullptr;
};

// On OpenGL ES, loads raylib's 2D shader at the best precision the GPU has and makes it the shader of
// all 2D drawing from now on (the scene's sky and the scene's stretch over the window included). Desktop
// OpenGL already runs raylib's shader at full precision: nothing is loaded there, and the id stays 0, as
// it does when the shader does not build.
ShaderHandle use_precise_2d_shader();

// Gives raylib back its own 2D shader and unloads the precise one.
void release_precise_2d_shader(ShaderHandle &shader);
