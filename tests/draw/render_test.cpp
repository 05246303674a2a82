// Pixel checks of the coast lighting and the frame, under a real GL context.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "raylib.h"
#include "rlgl.h"

#include "draw/painter.hpp"
#include "game/bit_cast.hpp"
#include "game/game.hpp"

namespace {

constexpr int PROBE = 64;

// Painter and probe are static because the suite shares one window. Both are created after
// InitWindow has made the GL context and released before CloseWindow destroys it.
class Render : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        InitWindow(640, 480, "render test");
        painter = Painter::create();
        probe = LoadRenderTexture(PROBE, PROBE);
    }
    static void TearDownTestSuite() {
        UnloadRenderTexture(probe);
        painter.release();
        CloseWindow();
    }
    static Painter painter;
    static RenderTexture probe;
};
Painter Render::painter;
RenderTexture Render::probe;

// Shader inputs as coast_light reads them: sun is a direction with the rim strength in w, and mist
// is a colour with the night tint in w. effect holds the x and z of the rim's view direction, then
// the flash amount, then the switch for the launcher's depth squeeze.
struct Uniforms {
    glm::mat4 rows{1.0f};
    glm::vec4 sun{0.0f}, mist{0.0f}, effect{0.0f};
};

// A square facing +z at view depth `depth`, wide enough to fill a 60 degree view.
GpuMesh wall(float depth, uint32_t colour) {
    Geometry g;
    // A 60 degree view needs a half width of depth * tan(30), about 0.58 * depth, so 2 * depth
    // overfills it and the centre pixel is sure to hit.
    const float s = depth * 2.0f;
    add_face(g, {glm::vec3{-s, -s, -depth}, {s, -s, -depth}, {s, s, -depth}, {-s, s, -depth}}, 4, colour);
    // upload empties the Geometry. The caller owns the returned mesh and must unload it while the
    // context lives.
    return upload(g);
}

// Used without a view matrix, so the eye sits at the origin looking down -z. Aspect 1 matches the
// square probe, and depths in these tests must stay between 0.045 and 96.
const glm::mat4 VIEW = glm::perspective(glm::radians(60.0f), 1.0f, 0.045f, 96.0f);

void begin_probe(const Painter &p, const RenderTexture &target) {
    BeginTextureMode(target);
    ClearBackground(BLACK);
    // Flushes whatever raylib has batched before the GL state changes beneath it. Blending then
    // goes off so that the pixel read back is the shader's own output.
    rlDrawRenderBatchActive();
    rlDisableColorBlend();
    rlEnableDepthTest();
    rlEnableShader(p.shader_id);
}

void draw_with(const Painter &p, const GpuMesh &mesh, const Uniforms &u) {
    // Uniforms go to the bound shader, so begin_probe must have run first.
    rlSetUniform(p.mist_loc, &u.mist, RL_SHADER_UNIFORM_VEC4, 1);
    rlSetUniform(p.sun_loc, &u.sun, RL_SHADER_UNIFORM_VEC4, 1);
    rlSetUniform(p.effect_loc, &u.effect, RL_SHADER_UNIFORM_VEC4, 1);
    // glm stores a matrix by columns, so the four vectors sent are the columns of u.rows.
    rlSetUniform(p.rows_loc, &u.rows, RL_SHADER_UNIFORM_VEC4, 4);
    draw_mesh(mesh);
}

Color end_probe_centre(const RenderTexture &target) {
    // Puts back the state raylib's own drawing expects before EndTextureMode flushes its batch and
    // leaves the target.
    rlDisableVertexArray();
    rlDisableShader();
    rlDisableDepthTest();
    rlEnableColorBlend();
    EndTextureMode();
    Image img = LoadImageFromTexture(target.texture);
    const Color c = GetImageColor(img, img.width / 2, img.height / 2);
    UnloadImage(img);
    return c;
}

glm::vec3 mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
float smooth(float e0, float e1, float x) {
    // Smoothstep: 0 below e0, 1 above e1. For example smooth(14, 62, 38) has t = 0.5 and gives
    // 0.5.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The lighting as the game's art direction defines it, for a vertex of colour c and normal n at view depth w.
glm::vec3 coast_light(glm::vec3 c, glm::vec3 n, const Uniforms &u, float w) {
    const float ndl = glm::dot(n, glm::vec3{u.sun});
    // For the test wall ndl is 0.34, past the soft edge at 0.14, so lit = 0.56 + 0.34 * 0.44 =
    // 0.71.
    const float lit = smooth(-0.12f, 0.14f, ndl) * 0.56f + std::max(ndl, 0.0f) * 0.44f;
    const glm::vec3 shade = glm::vec3{0.56f, 0.68f, 0.83f} + 0.10f * n.y;
    glm::vec3 colour = c * mix(shade, {1.15f, 1.08f, 0.96f}, lit) + glm::vec3{0.012f, 0.018f, 0.042f};
    // The rim is 0 when the normal lies along the view direction and 1 when it is square to it.
    // With effect (1, 0) and a +z normal it is 1, which adds 0.52 * 0.52 = 0.27 of the rim colour.
    const float rim = 1.0f - std::fabs(glm::dot(n, glm::vec3{u.effect.x, 0.0f, u.effect.y}));
    colour +=
        std::max(0.0f, ndl + 0.18f) * std::pow(std::max(rim, 0.0f), 4.0f) * u.sun.w * glm::vec3{0.54f, 0.68f, 0.72f};
    colour = mix(colour, colour * glm::vec3{0.81f, 0.84f, 1.13f} + glm::vec3{0.025f, 0.012f, 0.03f}, u.mist.w);
    colour = mix(colour, {1.0f, 0.95f, 0.78f}, u.effect.z);
    // Mist is mixed in last, so it also covers the flash. It stops at 0.89, leaving some surface
    // colour at any distance.
    return mix(colour, glm::vec3{u.mist}, smooth(14.0f, 62.0f, w) * 0.89f);
}

void expect_colour(Color got, glm::vec3 want, const std::string &what) {
    // The target stores 8 bits per channel, so the expected colour is clamped and scaled likewise.
    // The tolerance of 2 steps absorbs rounding.
    const glm::vec3 clamped = glm::clamp(want, 0.0f, 1.0f) * 255.0f;
    EXPECT_NEAR(got.r, clamped.r, 2.0f) << what;
    EXPECT_NEAR(got.g, clamped.g, 2.0f) << what;
    EXPECT_NEAR(got.b, clamped.b, 2.0f) << what;
}

} // namespace

TEST_F(Render, CoastLightingFogTintAndFlash) {
    struct Case {
        float depth;
        glm::vec2 effect_xz;
        float night, flash;
    };
    const glm::vec3 base{0xCC / 255.0f, 0x99 / 255.0f, 0x66 / 255.0f};
    // Each case brings in one term: plain light, the rim just short of the mist at 14, mist at its
    // midpoint, full mist, night, and half flash.
    for (auto c : {Case{10, {0, 1}, 0, 0}, Case{13.5f, {1, 0}, 0, 0}, Case{38, {0, 1}, 0, 0}, Case{70, {0, 1}, 0, 0},
                   Case{10, {0, 1}, 1, 0}, Case{10, {0, 1}, 0, 0.5f}}) {
        GpuMesh mesh = wall(c.depth, 0xCC9966);
        Uniforms u;
        u.rows = VIEW;
        u.sun = {-0.48f, 0.81f, 0.34f, 0.52f};
        u.mist = {0.2f, 0.4f, 0.9f, c.night};
        u.effect = {c.effect_xz.x, c.effect_xz.y, c.flash, 0.0f};
        begin_probe(painter, probe);
        draw_with(painter, mesh, u);
        const Color got = end_probe_centre(probe);
        expect_colour(got, coast_light(base, {0, 0, 1}, u, c.depth),
                      "depth " + std::to_string(c.depth) + " night " + std::to_string(c.night) + " flash " +
                          std::to_string(c.flash));
        unload(mesh);
    }
}

TEST_F(Render, HeldLauncherStaysInFrontOfWalls) {
    // A wall right in front of the eye, and the launcher behind it (or far out) with the depth squeeze on:
    // the launcher wins, whichever is drawn first.
    struct Case {
        float wall_depth, held_depth;
        bool held_first;
    };
    // The first two cases differ only in draw order. The third puts the launcher at 95, close to
    // the far plane at 96.
    for (auto c : {Case{0.5f, 3.0f, false}, Case{0.5f, 3.0f, true}, Case{20.0f, 95.0f, true}}) {
        GpuMesh near = wall(c.wall_depth, 0xFF0000), held = wall(c.held_depth, 0x00FF00);
        Uniforms plain, squeezed;
        plain.rows = squeezed.rows = VIEW;
        squeezed.effect.w = 1.0f;
        begin_probe(painter, probe);
        if (c.held_first)
            draw_with(painter, held, squeezed);
        draw_with(painter, near, plain);
        if (!c.held_first)
            draw_with(painter, held, squeezed);
        const Color got = end_probe_centre(probe);
        // The walls are pure red and pure green, so comparing channels tells which one won even
        // where mist has darkened it.
        EXPECT_GT(got.g, got.r) << c.wall_depth << " / " << c.held_depth;
        unload(near);
        unload(held);
    }
}

TEST_F(Render, FrameTargetSkyAndCounters) {
    Game g = Game::create(Prefs{});
    g.start_route(0);
    // Without bots the frame holds just the scenery and the launcher, which the draw and triangle
    // counts below depend on.
    g.bots.clear();
    g.player = {0.0f, 0.0f};
    g.yaw = 0.0f;

    painter.render(g, 640, 480);
    // The image is held to 336 rows and the width follows the window's shape: 640 / 480 * 336 =
    // 448, and below 1280 / 720 * 336 = 597. A 1 by 1 window is not enlarged.
    EXPECT_EQ(painter.target.colour.width, 448);
    EXPECT_EQ(painter.target.colour.height, 336);
    EXPECT_EQ(painter.draws, 2u) << "scenery and launcher";
    EXPECT_EQ(painter.triangles, uint64_t(painter.scenery[0].count + painter.launcher.count) / 3);

    // Looking up at the limit the horizon line sinks into the image and the top rows are plain sky.
    auto top_left = [&] {
        Image img = LoadImageFromTexture(bit_cast<Texture>(painter.target.colour));
        const Color c = GetImageColor(img, 2, img.height - 3); // stored upside down
        UnloadImage(img);
        return c;
    };
    const Color sky_top{0x06, 0x7E, 0xC9, 255};
    g.pitch = 0.76f;
    painter.render(g, 640, 480);
    const Color up = top_left();
    // Compared exactly, as plain sky has no gradient or lighting to round.
    EXPECT_EQ(std::tie(up.r, up.g, up.b), std::tie(sky_top.r, sky_top.g, sky_top.b));
    g.pitch = 0.0f;
    painter.render(g, 640, 480);
    const Color level = top_left();
    EXPECT_GT(level.g, sky_top.g) << "level view: the gradient starts above the image";

    painter.render(g, 1280, 720);
    EXPECT_EQ(painter.target.colour.width, 597);
    EXPECT_EQ(painter.target.colour.height, 336);
    painter.render(g, 1, 1);
    EXPECT_EQ(painter.target.colour.width, 1);
    EXPECT_EQ(painter.target.colour.height, 1);
}

TEST_F(Render, UploadKeepsWholeTrianglesOnly) {
    Geometry g;
    add_box(g, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0xFFFFFF);
    // Two stray vertices make 38, of which upload must keep 36, the 12 whole triangles.
    g.vertices.resize(g.vertices.size() + 2, g.vertices.front());
    GpuMesh box = upload(g);
    EXPECT_EQ(box.count, 36);
    EXPECT_TRUE(g.vertices.empty()) << "the CPU copy is freed";
    Geometry none;
    GpuMesh empty = upload(none);
    EXPECT_EQ(empty.count, 0);
    // Drawing needs the probe's bound shader, but only the triangle counts returned by draw_mesh
    // matter here, so the pixel is ignored.
    begin_probe(painter, probe);
    EXPECT_EQ(draw_mesh(empty), 0);
    EXPECT_EQ(draw_mesh(box), 12);
    end_probe_centre(probe);
    unload(box);
    unload(empty);
}
