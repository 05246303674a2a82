// The 3D scene renderer: the coast-lighting shader, the 23 resident meshes, and the per-frame scene drawn
// into a small off-screen image that the interface stretches over the window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "draw/gpu_mesh.hpp"
#include "draw/scene_plan.hpp"

struct Game;

// A raylib texture handle, held without raylib's header (same layout as raylib's Texture).
struct TextureHandle {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    int mipmaps = 0;
    int format = 0;
};

// A raylib render texture handle (same layout as raylib's RenderTexture).
struct TargetHandle {
    unsigned id = 0;
    TextureHandle colour{};
    TextureHandle depth{};
};

struct Painter {
    unsigned shader_id = 0;
    int *shader_locs = nullptr;
    int rows_loc = -1; // "rows[0]"
    int sun_loc = -1;
    int mist_loc = -1;
    int effect_loc = -1;

    glm::mat4 clip{1.0f};   // model-to-clip of the last rendered frame; `project` reads it
    uint64_t triangles = 0; // of the last rendered frame
    uint64_t draws = 0;

    std::array<GpuMesh, 3> scenery{}; // per route
    std::array<GpuMesh, 12> bots{};   // kind * 3 + variant
    std::array<GpuMesh, 3> poses{};   // Vuv on the display screens
    GpuMesh launcher{};
    GpuMesh shadow{};
    GpuMesh letter{};
    GpuMesh orb{};
    GpuMesh returned_orb{};

    TargetHandle target{}; // created on the first rendered frame
    ScenePlan plan{};      // reused every frame, so drawing allocates nothing

    // Mesh by its upload index (the MESH_ indices of scene_plan.hpp).
    const GpuMesh &mesh(uint32_t index) const;

    // Builds and uploads every mesh and creates the shader; needs the window's GL context.
    static Painter create();
    // Draws the 3D scene for `game` into the off-screen image; width and height are the window's, each >= 1.
    void render(const Game &game, float width, float height);
    // The shader pass of a scene inside an open texture mode: the pending 2D batch flushed, blending off, depth
    // on, the coast lighting bound with its fog colour. `end_pass` puts the 2D state back.
    void begin_pass(glm::vec4 mist) const;
    void end_pass() const;
    // Stretches the scene image over (0, 0, width, height) of the current frame.
    void compose(float width, float height) const;
    // Where a world point lands on the scene image, (0, 0) top left to (1, 1) bottom right; none behind the eye.
    std::optional<glm::vec2> project(glm::vec3 point) const;
    // Frees the render texture, the shader and every mesh; call while the window still exists.
    void release();
};
