// Creating and releasing the renderer's GPU objects, in the order the shell relies on.
#include "draw/painter.hpp"

#include <string>
#include <utility>

#include "raylib.h"
#include "rlgl.h"

#include "draw/meshes.hpp"
#include "draw/shader.hpp"
#include "game/bit_cast.hpp"
#include "game/fatal.hpp"

// `bit_cast` converts between these pairs, so their sizes have to match; the order of the fields
// is not checked here.
static_assert(sizeof(TextureHandle) == sizeof(Texture) && sizeof(TargetHandle) == sizeof(RenderTexture));

namespace {

// Reuses the index mapping of `Painter::mesh`. Casting const away is valid because `p` itself is a
// mutable reference.
GpuMesh &mesh_slot(Painter &p, uint32_t index) { return const_cast<GpuMesh &>(std::as_const(p).mesh(index)); }

void create_shader(Painter &p) {
    // ES 2.0 and 3.0 come after every desktop flavour in rlgl's list.
    const bool gles = rlGetVersion() > RL_OPENGL_43;
    const std::string vs = coast_vertex_source(gles), fs = coast_fragment_source(gles);
    const Shader shader = LoadShaderFromMemory(vs.c_str(), fs.c_str());
    // raylib hands back its default shader when compiling or linking fails, so that id is the
    // failure signal.
    if (shader.id == rlGetShaderIdDefault())
        fatal("coast lighting unavailable");
    p.shader_id = shader.id;
    p.shader_locs = shader.locs;
    // An array uniform is looked up by its first element; `render` then writes four vec4 from
    // there.
    p.rows_loc = GetShaderLocation(shader, "rows[0]");
    p.sun_loc = GetShaderLocation(shader, "sun");
    p.mist_loc = GetShaderLocation(shader, "mist");
    p.effect_loc = GetShaderLocation(shader, "effect");
}

} // namespace

// Must split the index range exactly as `build_mesh` does, or a mesh lands in another one's slot.
const GpuMesh &Painter::mesh(uint32_t index) const {
    if (index < MESH_BOTS)
        return scenery[index - MESH_SCENERY];
    if (index < MESH_POSES)
        return bots[index - MESH_BOTS];
    if (index < MESH_LAUNCHER)
        return poses[index - MESH_POSES];
    switch (index) {
    case MESH_LAUNCHER:
        return launcher;
    case MESH_SHADOW:
        return shadow;
    case MESH_LETTER:
        return letter;
    case MESH_ORB:
        return orb;
    case MESH_RETURNED_ORB:
        return returned_orb;
    default:
        fatal("no mesh " + std::to_string(index));
    }
}

Painter Painter::create() {
    Painter p;
    // Built ahead of the loop but uploaded after the launcher, which keeps the uploads in MESH_
    // index order from 0 to 22.
    Geometry shadow = build_mesh(MESH_SHADOW);
    // Covers indices 0 to 17. Each geometry lives for one pass only, so the CPU copies never pile
    // up.
    for (uint32_t i = MESH_SCENERY; i < MESH_LAUNCHER; ++i) {
        Geometry g = build_mesh(i);
        mesh_slot(p, i) = upload(g);
    }
    create_shader(p);
    Geometry launcher = build_mesh(MESH_LAUNCHER);
    p.launcher = upload(launcher);
    p.shadow = upload(shadow);
    for (uint32_t i : {MESH_LETTER, MESH_ORB, MESH_RETURNED_ORB}) {
        Geometry g = build_mesh(i);
        mesh_slot(p, i) = upload(g);
    }
    // Room for the scenery, Vuv, a full wave with shadows, a screen of orbs and letters, and the launcher.
    p.plan.items.reserve(256);
    return p;
}

void Painter::release() {
    // The target is made by the first `render`, so its id is still 0 if no frame was drawn.
    if (target.id != 0)
        UnloadRenderTexture(bit_cast<RenderTexture>(target));
    target = {};
    // UnloadShader also frees the location array, which is why the pointer is cleared below along
    // with the id.
    if (shader_id != 0)
        UnloadShader(Shader{shader_id, shader_locs});
    shader_id = 0;
    shader_locs = nullptr;
    for (uint32_t i = 0; i < MESH_COUNT; ++i)
        unload(mesh_slot(*this, i));
}
