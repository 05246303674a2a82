/*
 * Turns a Shot into a PNG by drawing into an off-screen target, reading it back, shrinking it and
 * exporting it. photograph builds one clip matrix and hands it to both paint_sky and draw, so the
 * sun and the meshes share the same view. The sky goes down first with raylib's 2D calls, and the
 * meshes follow inside the painter's pass.
 */
#include "studio.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "raylib.h"
#include "rlgl.h"

#include "draw/gpu_mesh.hpp"
#include "draw/scene_plan.hpp"

namespace {

Color opaque(uint32_t rgb, unsigned char alpha = 255) {
    return Color{(unsigned char)(rgb >> 16), (unsigned char)(rgb >> 8), (unsigned char)rgb, alpha};
}

glm::vec4 unit_rgb(uint32_t rgb, float w) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, w};
}

// The route's sky as the renderer paints it: the top colour fading into the horizon, and the sun's halo.
void paint_sky(const Sky &sky, const glm::mat4 &clip, glm::vec3 eye, uint32_t route, int w, int h, float pitch,
               float fov) {
    ClearBackground(opaque(sky.horizon));
    // The gradient ends on the horizon line, 0.7 of the image height below its top.
    const float f = 1.0f / std::tan(fov * 0.5f);
    // Looking up moves the horizon down the image. At pitch 0 it sits at 0.5 h, so top is -0.2 h
    // and the gradient starts above the image; the solid band appears only once the horizon is
    // lower than 0.7 h.
    const int horizon = int((f * std::tan(pitch) * 0.5f + 0.5f) * float(h));
    const int top = horizon - int(0.7f * float(h));
    if (top >= 1)
        DrawRectangle(0, 0, w, top, opaque(sky.top));
    DrawRectangleGradientV(0, top, w, horizon - top + 1, opaque(sky.top), opaque(sky.horizon));
    // Placed relative to the eye, so the sun keeps its direction wherever the camera stands.
    const glm::vec3 sun_at = eye + glm::vec3{19.0f, route == 1 ? 11.0f : 18.0f, -48.0f};
    if (const auto p = project_point(clip, sun_at)) {
        const Vector2 c{p->x * float(w), p->y * float(h)};
        const float lines = float(h);
        DrawCircleV(c, 0.184f * lines, opaque(sky.sun, 18));
        DrawCircleV(c, 0.127f * lines, opaque(sky.sun, 36));
        DrawCircleV(c, 0.083f * lines, opaque(sky.sun, 65));
        DrawCircleV(c, 0.074f * lines, opaque(sky.sun));
    }
}

void draw(const Painter &painter, const glm::mat4 &clip, const Placed &p) {
    // Heading turns from -z towards +x, opposite to glm's positive rotation about +y, hence the
    // minus.
    const glm::mat4 turned = glm::rotate(glm::mat4{1.0f}, -p.heading, glm::vec3{0, 1, 0});
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4{1.0f}, p.at) * turned, p.scale);
    // The transpose undoes the rotation, bringing the light into the mesh's own axes; scale is
    // left out so its length stays.
    const glm::vec4 sun{glm::transpose(glm::mat3{turned}) * LIGHT, p.heading != 0.0f ? RIM_TURNED : RIM_STRAIGHT};
    const glm::vec4 effect{std::sin(p.heading), std::cos(p.heading), 0.0f, 0.0f};
    const glm::mat4 rows = clip * model;
    rlSetUniform(painter.sun_loc, &sun, RL_SHADER_UNIFORM_VEC4, 1);
    rlSetUniform(painter.effect_loc, &effect, RL_SHADER_UNIFORM_VEC4, 1);
    // glm stores matrices by column, so these four vectors are the columns of the matrix.
    rlSetUniform(painter.rows_loc, &rows, RL_SHADER_UNIFORM_VEC4, 4);
    draw_mesh(painter.mesh(p.mesh));
}

} // namespace

bool photograph(const Painter &painter, const Shot &shot, const std::string &path) {
    const int w = shot.width * shot.supersample, h = shot.height * shot.supersample;
    const Sky &sky = SKIES[shot.route];
    const glm::mat4 projection =
        glm::perspective(glm::radians(shot.fov_degrees), float(w) / float(h), NEAR_PLANE, FAR_PLANE);
    const glm::mat4 clip = projection * glm::lookAt(shot.eye, shot.look, glm::vec3{0, 1, 0});

    const RenderTexture target = LoadRenderTexture(w, h);
    BeginTextureMode(target);
    // At length one, y is the sine of the pitch; eye and look must differ.
    const glm::vec3 dir = glm::normalize(shot.look - shot.eye);
    paint_sky(sky, clip, shot.eye, shot.route, w, h, std::asin(dir.y), glm::radians(shot.fov_degrees));
    painter.begin_pass(unit_rgb(sky.horizon, sky.night));
    if (shot.scenery)
        draw(painter, clip, Placed{MESH_SCENERY + shot.route});
    for (const Placed &p : shot.props)
        draw(painter, clip, p);
    painter.end_pass();
    EndTextureMode();

    Image image = LoadImageFromTexture(target.texture);
    UnloadRenderTexture(target);
    ImageFlipVertical(&image); // render textures are stored upside down
    // The translucent sun halo leaves alpha below opaque in the target, so the channel is dropped.
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8);
    if (shot.supersample > 1)
        ImageResize(&image, shot.width, shot.height);
    const bool saved = ExportImage(image, path.c_str());
    UnloadImage(image);
    return saved;
}
