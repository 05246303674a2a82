// The frame's camera, sky and draw list, from the game state alone.
#include "draw/scene_plan.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "game/fatal.hpp"
#include "game/game.hpp"

namespace {

constexpr float SHADOW_HEIGHT = 0.012f;

bool courier_view(Screen screen) { return screen == Screen::Play || screen == Screen::Pause; }

// Turns a mesh about +y so that its +x points along (cos h, 0, sin h) and its +z along -forward(h).
glm::mat4 turn(float heading) { return glm::rotate(glm::mat4{1.0f}, -heading, glm::vec3{0, 1, 0}); }

void add_object(ScenePlan &plan, uint32_t mesh, glm::vec3 at, float heading, glm::vec3 scale, float flash = 0.0f) {
    const glm::mat4 turned = turn(heading);
    // Scale applies first, then the turn, then the move. `turned` is kept without scale because
    // only a pure rotation has its transpose as its inverse, which the light below depends on.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4{1.0f}, at) * turned, scale);
    // The shader takes the light and the world's +z in the mesh's own frame.
    const glm::vec3 light = glm::transpose(glm::mat3{turned}) * LIGHT;
    // Scenery and shadows pass a heading of 0 and get the faint rim.
    const float rim = heading != 0.0f ? RIM_TURNED : RIM_STRAIGHT;
    plan.items.push_back(
        {mesh, plan.clip * model, glm::vec4{light, rim}, glm::vec4{std::sin(heading), std::cos(heading), flash, 0.0f}});
}

int floor_mod(float value, int n) {
    // The remainder in C++ keeps the sign: -0.5 floors to -1 and -1 % 3 is -1, which the next line
    // lifts to 2.
    const int k = int(std::floor(value)) % n;
    return k < 0 ? k + n : k;
}

void plan_display(const Game &game, float aspect, ScenePlan &plan) {
    // The projection divides x by the aspect, so multiplying by it here cancels out: the figure
    // stands about 47 % of the way from the centre to the right edge at every window shape.
    const glm::vec3 spot{aspect * 0.254f * 2.66f, 0.012f, 1.0f};
    add_object(plan, MESH_SHADOW, spot, 0.0f, glm::vec3{0.78f});
    const float c = game.clock;
    // Only the height breathes, between about 0.971 and 0.999.
    const float breathe = 0.985f * (1.0f + 0.014f * std::sin(4.4f * c));
    add_object(plan, MESH_POSES + uint32_t(display_pose(game)), spot, 0.39f - 0.07f * std::sin(2.7f * c),
               glm::vec3{0.985f, breathe, 0.985f});
}

void plan_play(const Game &game, ScenePlan &plan) {
    for (const Bot &b : game.bots) {
        // An unchecked kind would run into the next meshes: kind 4 gives 3 + 4 * 3 = 15, the first
        // pose.
        if (b.kind >= BOT_KINDS.size())
            fatal("bot kind " + std::to_string(b.kind) + " has no mesh");
        const glm::vec3 p = b.center();
        // One test decides for both the bot and its shadow.
        if (!in_view(plan.clip, plan.projection, p, 1.3f * b.size()))
            continue;
        // A newly spawned bot grows from 15 % to full size in its first 0.2 s.
        const float grow = std::clamp(5.0f * b.age, 0.15f, 1.0f);
        const float size = b.size() * grow;
        add_object(plan, MESH_SHADOW, {b.at.x, SHADOW_HEIGHT, b.at.y}, 0.0f, glm::vec3{size * 0.86f});
        // Variant 2 is the charging pose; otherwise 0 and 1 alternate. Phase 0.3 gives 1.5 and
        // variant 1, phase 0.5 gives 2.5 and variant 0.
        const int variant = b.charging() ? 2 : floor_mod(5.0f * b.phase, 2);
        // A hit squashes the bot wide and low for its flash.
        const glm::vec3 squash{1.0f + 1.55f * b.flash, 1.0f - 1.55f * b.flash, 1.0f};
        // A flash of 0.2 makes the bot 1.31 times as wide and 0.69 times as high, and sends 1.6 as
        // the shader's flash.
        add_object(plan, MESH_BOTS + b.kind * 3 + uint32_t(variant), p, angle(b.at - game.player), size * squash,
                   8.0f * b.flash);
    }
    // Bob and rock depend on the clock alone, so the letters move in step, between heights 0.44
    // and 0.64.
    const float bob = 0.54f + 0.1f * std::sin(4.3f * game.clock);
    const float rock = 0.56f * std::sin(3.3f * game.clock);
    for (const Letter &l : game.letters) {
        const glm::vec3 p{l.pos.x, bob, l.pos.y};
        if (in_view(plan.clip, plan.projection, p, 0.5f))
            add_object(plan, MESH_LETTER, p, angle(l.pos - game.player) - rock, glm::vec3{1.0f});
    }
    // Orbs take the camera's yaw, not the bearing from the player, which turns the pale nose on +z
    // back against the viewing direction.
    for (const Orb &o : game.orbs) {
        if (in_view(plan.clip, plan.projection, o.pos, 0.5f))
            add_object(plan, o.returned ? MESH_RETURNED_ORB : MESH_ORB, o.pos, plan.camera.yaw, glm::vec3{1.0f});
    }

    // The launcher lives in view space: it kicks, sways and dips whatever the motion switch says.
    const glm::vec3 offset{0.012f * game.pace * std::cos(game.stride),
                           0.008f * game.pace * std::sin(2.0f * game.stride) - 0.012f * game.recoil - 0.32f * game.dash,
                           0.033f * game.recoil};
    const glm::mat4 held =
        glm::rotate(glm::translate(glm::mat4{1.0f}, offset), 0.025f * game.recoil, glm::vec3{1, 0, 0});
    // Multiplied by the projection without the view, so the launcher stays put on screen as the
    // camera turns. It is the only item with 1 in the last effect component; the others leave it
    // 0.
    plan.items.push_back({MESH_LAUNCHER, plan.projection * held, glm::vec4{LIGHT, RIM_TURNED},
                          glm::vec4{0.0f, 1.0f, 1.3f * game.muzzle, 1.0f}});
}

} // namespace

glm::ivec2 target_size(float width, float height) {
    // The tighter limit wins. A 1920 x 1080 window scales by 336 / 1080 = 0.311 to 597 x 336; at
    // 3440 x 1440 the width decides and gives 638 x 267. The cap of 1 leaves small windows at
    // their own size.
    const float s = std::min({TARGET_LINES / height, TARGET_WIDTH / width, 1.0f});
    return {std::max(int(std::round(width * s)), 1), std::max(int(std::round(height * s)), 1)};
}

SceneCamera scene_camera(const Game &game) {
    if (!courier_view(game.screen))
        return {{0.0f, 1.35f, 4.0f}, 0.0f, -0.12f, glm::radians(49.0f)};
    // A factor of 0 removes bob, shake, recoil and the dash's widening from the camera, leaving
    // the player's own position, yaw and pitch.
    const float m = game.prefs.motion ? 1.0f : 0.0f;
    SceneCamera cam;
    cam.eye = {game.player.x, EYE + m * 0.039f * game.pace * std::sin(2.0f * game.stride), game.player.y};
    cam.yaw = game.yaw + m * 0.025f * game.shake * std::sin(113.0f * game.clock);
    cam.pitch = game.pitch + m * (0.018f * game.recoil + 0.035f * game.shake * std::cos(83.0f * game.clock));
    // A full dash of 1 opens the view from 62 to 114 degrees.
    cam.fov = glm::radians(62.0f) + m * glm::radians(52.0f) * game.dash;
    return cam;
}

int display_pose(const Game &game) {
    if (game.screen == Screen::Lost)
        return 0;
    if (game.screen == Screen::Won)
        return 2;
    // Each pose lasts 1 / 1.8 = 0.56 s; at clock 1.2 the value 2.16 selects pose 2.
    return floor_mod(1.8f * game.clock, 3);
}

bool in_view(const glm::mat4 &clip, const glm::mat4 &projection, glm::vec3 centre, float radius) {
    const glm::vec4 c = clip * glm::vec4{centre, 1.0f};
    // c.w is the depth in front of the eye, so a sphere is kept until it lies wholly behind it.
    // The projection's diagonal entries convert the radius to the scale of clip x and y.
    return c.w > -radius && std::fabs(c.x) < projection[0][0] * radius + c.w &&
           std::fabs(c.y) < projection[1][1] * radius + c.w;
}

std::optional<glm::vec2> project_point(const glm::mat4 &clip, glm::vec3 point) {
    const glm::vec4 c = clip * glm::vec4{point, 1.0f};
    // Dividing by a depth near 0 would throw the point far off, and a negative depth would mirror
    // it.
    if (c.w < 0.08f)
        return std::nullopt;
    // Clip y points up and image y down, hence the minus: y / w = 1 lands on 0, the top edge.
    return glm::vec2{c.x / c.w * 0.5f + 0.5f, 0.5f - c.y / c.w * 0.5f};
}

void plan_scene(const Game &game, float width, float height, ScenePlan &plan) {
    // Guards the SKIES lookup and the scenery index alike; route 3 would select mesh 3, a bot.
    if (game.stage >= SKIES.size())
        fatal("route " + std::to_string(game.stage) + " has no scenery");
    plan.size = target_size(width, height);
    plan.camera = scene_camera(game);
    const SceneCamera &cam = plan.camera;
    // Uses the window's aspect, not that of the rounded image, so shapes stay true once `compose`
    // stretches the image over the window.
    plan.projection = glm::perspective(cam.fov, width / height, NEAR_PLANE, FAR_PLANE);
    const glm::mat4 view = glm::rotate(glm::mat4{1.0f}, -cam.pitch, glm::vec3{1, 0, 0}) *
                           glm::rotate(glm::mat4{1.0f}, cam.yaw, glm::vec3{0, 1, 0}) *
                           glm::translate(glm::mat4{1.0f}, -cam.eye);
    plan.clip = plan.projection * view;

    plan.sky = SKIES[game.stage];
    const float lines = float(plan.size.y);
    const float f = 1.0f / std::tan(cam.fov * 0.5f);
    // Looking up (positive pitch) moves the horizon down the image. At pitch 0 with 336 lines it
    // sits at 168, and subtracting the gradient's 235.2 lines gives a start of -67.
    plan.horizon = int((f * std::tan(cam.pitch) * 0.5f + 0.5f) * lines - 0.7f * lines);
    // The evening sun of Mango Port hangs lower.
    const glm::vec3 sun_at = cam.eye + glm::vec3{19.0f, game.stage == 1 ? 11.0f : 18.0f, -48.0f};
    // The sun is placed relative to the eye, so walking never brings it nearer. It stays empty
    // while behind the camera, and `draw_sky` then skips the disc.
    plan.sun_disc = project_point(plan.clip, sun_at);
    if (plan.sun_disc)
        *plan.sun_disc *= glm::vec2{float(plan.size.x), lines};

    // clear() keeps the vector's storage, so a frame allocates only if it needs more items than
    // any before it.
    plan.items.clear();
    add_object(plan, MESH_SCENERY + game.stage, glm::vec3{0.0f}, 0.0f, glm::vec3{1.0f});
    if (courier_view(game.screen))
        plan_play(game, plan);
    else
        plan_display(game, width / height, plan);
}
