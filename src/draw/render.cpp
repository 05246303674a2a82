// One frame of the 3D scene into the off-screen image, and the two calls the interface makes with it.
#include <algorithm>

#include "raylib.h"
#include "rlgl.h"

#include "draw/painter.hpp"
#include "game/bit_cast.hpp"
#include "game/game.hpp"

namespace {

// The casts keep the low byte of each shift, so 0x804586 becomes 0x80, 0x45, 0x86.
Color rgba(uint32_t rgb, unsigned char alpha = 255) {
    return Color{(unsigned char)(rgb >> 16), (unsigned char)(rgb >> 8), (unsigned char)rgb, alpha};
}

glm::vec4 unit_rgb(uint32_t rgb, float w) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, w};
}

void ensure_target(TargetHandle &target, glm::ivec2 size) {
    // The image is remade only when its size changes, so a steady window allocates no textures per
    // frame.
    if (target.id != 0 && target.colour.width == size.x && target.colour.height == size.y)
        return;
    if (target.id != 0)
        UnloadRenderTexture(bit_cast<RenderTexture>(target));
    const RenderTexture made = LoadRenderTexture(size.x, size.y);
    SetTextureFilter(made.texture, TEXTURE_FILTER_BILINEAR);
    target = bit_cast<TargetHandle>(made);
}

void draw_sky(const ScenePlan &plan) {
    const int w = plan.size.x, h = plan.size.y;
    const Color top = rgba(plan.sky.top), horizon = rgba(plan.sky.horizon);
    ClearBackground(horizon);
    const int y0 = plan.horizon;
    // A start line at or above the top needs no solid band; one below the image is cut to its
    // height.
    if (y0 >= 1)
        DrawRectangle(0, 0, w, std::min(y0, h), top);
    // `plan_scene` places y0 so that 0.7 of the height below it is the true horizon. The extra
    // line covers rounding, and the cleared horizon colour fills whatever lies beneath.
    DrawRectangleGradientV(0, y0, w, int(0.7f * float(h)) + 1, top, horizon);
    if (plan.sun_disc) {
        const Vector2 c{plan.sun_disc->x, plan.sun_disc->y};
        const Color sun = rgba(plan.sky.sun);
        const float lines = float(h);
        // The halos go from widest to narrowest, so their alphas add up towards the centre and the
        // opaque disc ends on top.
        DrawCircleV(c, 0.184f * lines, Color{sun.r, sun.g, sun.b, 18});
        DrawCircleV(c, 0.127f * lines, Color{sun.r, sun.g, sun.b, 36});
        DrawCircleV(c, 0.083f * lines, Color{sun.r, sun.g, sun.b, 65});
        DrawCircleV(c, 0.074f * lines, sun);
    }
}

} // namespace

void Painter::render(const Game &game, float width, float height) {
    // A minimised or not yet sized window still gets a one-pixel scene rather than a division by zero.
    plan_scene(game, std::max(width, 1.0f), std::max(height, 1.0f), plan);
    // Kept apart from the plan for `project`, which therefore answers for the last rendered frame
    // and uses the identity matrix before the first.
    clip = plan.clip;
    triangles = 0;
    draws = 0;
    // Has to follow `plan_scene`, which sets the size, and precede BeginTextureMode, which binds
    // the image.
    ensure_target(target, plan.size);

    BeginTextureMode(bit_cast<RenderTexture>(target));
    draw_sky(plan);

    begin_pass(unit_rgb(plan.sky.horizon, plan.sky.night));
    for (const DrawItem &item : plan.items) {
        rlSetUniform(sun_loc, &item.sun, RL_SHADER_UNIFORM_VEC4, 1);
        rlSetUniform(effect_loc, &item.effect, RL_SHADER_UNIFORM_VEC4, 1);
        // The matrix is sent as four consecutive vec4, in glm's column order.
        rlSetUniform(rows_loc, &item.rows, RL_SHADER_UNIFORM_VEC4, 4);
        triangles += uint64_t(draw_mesh(mesh(item.mesh)));
        draws += 1;
    }
    end_pass();
    EndTextureMode();
}

void Painter::begin_pass(glm::vec4 mist) const {
    // The sky is still queued in raylib's batch. Drawing it now, before the state changes, puts it
    // behind the meshes and keeps it out of the depth test.
    rlDrawRenderBatchActive();
    rlDisableColorBlend();
    rlEnableDepthTest();
    rlEnableShader(shader_id);
    rlSetUniform(mist_loc, &mist, RL_SHADER_UNIFORM_VEC4, 1);
}

void Painter::end_pass() const {
    // raylib's 2D batch expects its own buffers and shader, so the mesh bindings are dropped
    // before control returns to it.
    rlDisableVertexArray();
    rlDisableVertexBuffer();
    rlDisableShader();
    rlDisableDepthTest();
    rlEnableColorBlend();
}

void Painter::compose(float width, float height) const {
    const Texture texture = bit_cast<Texture>(target.colour);
    // With blending off the image replaces the pixels beneath it, whatever alpha the scene left in
    // it.
    rlDisableColorBlend();
    // Render textures are stored upside down.
    DrawTexturePro(texture, Rectangle{0, 0, float(texture.width), -float(texture.height)},
                   Rectangle{0, 0, width, height}, Vector2{0, 0}, 0.0f, WHITE);
    // DrawTexturePro only queues the quad; without a flush here it would be drawn later, with
    // blending on again.
    rlDrawRenderBatchActive();
    rlEnableColorBlend();
}

std::optional<glm::vec2> Painter::project(glm::vec3 point) const { return project_point(clip, point); }
