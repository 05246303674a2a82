/*
 * Builds small game states by hand, runs the scene planner on them and checks the resulting draw
 * list, camera and matrices. play_game and bot_at make the state, and plan_for turns it into a
 * ScenePlan. The play tests rely on item order: scenery first, then a shadow and a body for each
 * visible bot, then letters, orbs and, last, the launcher. Ground positions are 2D and their y
 * becomes world z, so yaw 0 looks towards negative y.
 */
#include "draw/scene_plan.hpp"

#include <cmath>
#include <numbers>

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "game/game.hpp"

namespace {

Game play_game() {
    Game g = Game::create(Prefs{});
    g.screen = Screen::Play;
    g.player = {0.0f, 0.0f};
    return g;
}

Bot bot_at(uint32_t kind, glm::vec2 at) {
    Bot b;
    b.kind = kind;
    b.at = at;
    b.hp = 10;
    // Well above the 0.6 that gives variant 2 in BotLookFollowsItsState, so these bots do not show
    // that look unless a test lowers it.
    b.volley = 2.0f;
    b.age = 1.0f;
    return b;
}

ScenePlan plan_for(const Game &g, float w = 640.0f, float h = 480.0f) {
    ScenePlan plan;
    plan_scene(g, w, h, plan);
    return plan;
}

} // namespace

TEST(ScenePlan, TargetSize) {
    struct Case {
        float w, h;
        int tw, th;
    };
    // 640x480 shrinks by 0.7 to 448x336. 1280x720 gets the same 336 lines, and 336 * 16 / 9 =
    // 597.3 gives the width 597. 320x240 stays as it is, and 2000x300 shrinks by 0.319 both ways.
    for (auto c : {Case{640, 480, 448, 336}, Case{1280, 720, 597, 336}, Case{1, 1, 1, 1}, Case{320, 240, 320, 240},
                   Case{2000, 300, 638, 96}}) {
        EXPECT_EQ(target_size(c.w, c.h), glm::ivec2(c.tw, c.th)) << c.w << "x" << c.h;
    }
}

TEST(ScenePlan, DisplayPoseByScreenAndClock) {
    struct Case {
        Screen screen;
        float clock;
        int pose;
    };
    // On Guide and Perk the pose moves through 0, 1 and 2 with the clock and is back at 0 by 1.7.
    // Lost still shows 0 at 0.6, where Guide has reached 1, and Won shows 2 at clock 0.
    for (auto c : {Case{Screen::Lost, 0.6f, 0}, Case{Screen::Won, 0.0f, 2}, Case{Screen::Guide, 0.6f, 1},
                   Case{Screen::Guide, 0.0f, 0}, Case{Screen::Perk, 1.2f, 2}, Case{Screen::Perk, 1.7f, 0}}) {
        Game g = Game::create(Prefs{});
        g.screen = c.screen;
        g.clock = c.clock;
        EXPECT_EQ(display_pose(g), c.pose) << int(c.screen) << " at " << c.clock;
        const ScenePlan plan = plan_for(g);
        ASSERT_EQ(plan.items.size(), 3u);
        EXPECT_EQ(plan.items[1].mesh, MESH_SHADOW);
        EXPECT_EQ(plan.items[2].mesh, MESH_POSES + uint32_t(c.pose));
    }
}

TEST(ScenePlan, PlayDrawsOnlyWhatIsInView) {
    Game g = play_game();
    g.stage = 1;
    ScenePlan empty = plan_for(g);
    ASSERT_EQ(empty.items.size(), 2u) << "scenery and launcher";
    EXPECT_EQ(empty.items[0].mesh, MESH_SCENERY + 1);
    EXPECT_EQ(empty.items[1].mesh, MESH_LAUNCHER);
    EXPECT_EQ(empty.items[1].effect.w, 1.0f) << "the launcher's depth squeeze";

    g.bots = {bot_at(0, {1.0f, -6.0f}), bot_at(2, {-2.0f, -8.0f}), bot_at(1, {0.0f, 9.0f})}; // the last is behind
    g.letters = {Letter{{0.5f, -3.0f}}, Letter{{0.0f, 5.0f}}};
    g.orbs = {Orb{{0.0f, 1.4f, -4.0f}}, Orb{{0.3f, 1.2f, -2.0f}, {}, true}, Orb{{0.0f, 1.4f, 4.0f}}};
    const ScenePlan plan = plan_for(g);
    const size_t k = 2, l = 1, o = 2;
    // A visible bot takes two items, so this is 2 + 2 * 2 + 1 + 2 = 9.
    ASSERT_EQ(plan.items.size(), 2 + 2 * k + l + o);
    // Each bot kind has three meshes in a row, one per variant: kind 2 in variant 0 is MESH_BOTS +
    // 2 * 3 + 0.
    const std::vector<uint32_t> want{MESH_SCENERY + 1, MESH_SHADOW, MESH_BOTS + 0,     MESH_SHADOW,  MESH_BOTS + 6,
                                     MESH_LETTER,      MESH_ORB,    MESH_RETURNED_ORB, MESH_LAUNCHER};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(plan.items[i].mesh, want[i]) << "item " << i;
}

TEST(ScenePlan, SideEdgeOfTheView) {
    // At 4:3, a walker 6 ahead is still drawn 6.16 to the side and skipped at 6.18.
    for (auto [side, drawn] : {std::pair{6.16f, true}, {6.18f, false}, {-6.16f, true}, {-6.18f, false}}) {
        Game g = play_game();
        g.bots = {bot_at(0, {side, -6.0f})};
        EXPECT_EQ(plan_for(g).items.size(), drawn ? 4u : 2u) << side;
    }
}

TEST(ScenePlan, BotLookFollowsItsState) {
    struct Case {
        glm::vec2 at;
        float volley, phase, flash;
        uint32_t variant;
        float rim;
    };
    // The last case keeps the phase of the second, yet its low volley selects variant 2. Its flash
    // of 0.1 must arrive as 8 * 0.1 = 0.8 in effect.z.
    for (auto c : {Case{{0, -6}, 2.0f, 0.1f, 0.0f, 0, RIM_STRAIGHT}, Case{{0.5f, -6}, 2.0f, 0.25f, 0.0f, 1, RIM_TURNED},
                   Case{{0, -6}, 0.6f, 0.25f, 0.1f, 2, RIM_STRAIGHT}}) {
        Game g = play_game();
        Bot b = bot_at(0, c.at);
        b.volley = c.volley;
        b.phase = c.phase;
        b.flash = c.flash;
        g.bots = {b};
        const ScenePlan plan = plan_for(g);
        ASSERT_EQ(plan.items.size(), 4u);
        const DrawItem &body = plan.items[2];
        EXPECT_EQ(body.mesh, MESH_BOTS + c.variant);
        EXPECT_FLOAT_EQ(body.sun.w, c.rim);
        EXPECT_FLOAT_EQ(body.effect.z, 8.0f * c.flash);
        // The body's matrix places the model origin at the bot's centre.
        const glm::vec4 centre = body.rows * glm::vec4{0, 0, 0, 1};
        // The body's rows already include the camera, so they must take the origin to where
        // plan.clip takes the world centre.
        const glm::vec4 want = plan.clip * glm::vec4{b.center(), 1};
        EXPECT_NEAR(centre.x, want.x, 1e-4f);
        EXPECT_NEAR(centre.w, want.w, 1e-4f);
    }
}

TEST(ScenePlan, LightTurnsIntoTheMeshFrame) {
    // A bot due east of the player is turned by -pi/2; the world light seen from the mesh turns with it.
    Game g = play_game();
    // Faces +x, which puts the bot straight ahead; at yaw 0 it would be out of view and have no
    // items.
    g.yaw = std::numbers::pi_v<float> / 2;
    g.bots = {bot_at(0, {6.0f, 0.0f})};
    const ScenePlan plan = plan_for(g);
    ASSERT_EQ(plan.items.size(), 4u);
    const DrawItem &body = plan.items[2];
    const float h = angle(glm::vec2{6.0f, 0.0f});
    EXPECT_NEAR(body.effect.x, std::sin(h), 1e-6f);
    EXPECT_NEAR(body.effect.y, std::cos(h), 1e-6f);
    // turn(h) maps the mesh's +x onto (cos h, 0, sin h): the light's x in the mesh frame is its dot with that.
    EXPECT_NEAR(body.sun.x, LIGHT.x * std::cos(h) + LIGHT.z * std::sin(h), 1e-5f);
    EXPECT_NEAR(body.sun.y, LIGHT.y, 1e-6f);
    // cos h is nearly 0 here, so x and z trade places, one with its sign changed, while y keeps
    // its value.
    EXPECT_NEAR(body.sun.z, -LIGHT.x * std::sin(h) + LIGHT.z * std::cos(h), 1e-5f);
}

TEST(ScenePlan, CameraAndMotionSwitch) {
    Game g = play_game();
    // Sets the shake, dash, recoil and walking values together, so an unmoved camera shows that
    // the switch suppresses them all.
    g.shake = 1.0f;
    g.dash = 0.1f;
    g.recoil = 1.0f;
    g.pace = 1.0f;
    g.stride = 0.4f;
    g.clock = 0.3f;
    g.prefs.motion = false;
    const SceneCamera still = scene_camera(g);
    EXPECT_EQ(still.eye, glm::vec3(0.0f, EYE, 0.0f));
    EXPECT_EQ(still.yaw, g.yaw);
    EXPECT_EQ(still.pitch, g.pitch);
    EXPECT_FLOAT_EQ(still.fov, glm::radians(62.0f));
    g.prefs.motion = true;
    const SceneCamera moving = scene_camera(g);
    EXPECT_NE(moving.eye.y, EYE);
    EXPECT_NE(moving.pitch, g.pitch);
    EXPECT_FLOAT_EQ(moving.fov, glm::radians(62.0f + 5.2f));

    // The launcher kicks and dips whatever the switch says.
    g.prefs.motion = false;
    const ScenePlan plan = plan_for(g);
    const glm::vec4 muzzle = plan.items.back().rows * glm::vec4{0, 0, 0, 1};
    const glm::vec4 rest = plan.projection * glm::vec4{0, 0, 0, 1};
    EXPECT_NE(muzzle.y, rest.y);
}

TEST(ScenePlan, HorizonAndProjection) {
    Game g = play_game();
    const ScenePlan plan = plan_for(g);
    // The 336 lines are the target height for the default 640x480 window, not the window's own
    // height.
    EXPECT_EQ(plan.horizon, -67) << "pitch 0, 62 degrees, 336 lines";
    EXPECT_TRUE(plan.sun_disc.has_value());

    const auto ahead = project_point(plan.clip, {0.0f, EYE, -10.0f});
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(ahead->x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead->y, 0.5f, 1e-5f);
    const auto low_right = project_point(plan.clip, {1.0f, EYE - 1.0f, -3.0f});
    ASSERT_TRUE(low_right.has_value());
    EXPECT_GT(low_right->x, 0.5f);
    // Projected y grows downwards: a point below eye height lands past 0.5.
    EXPECT_GT(low_right->y, 0.5f);
    EXPECT_FALSE(project_point(plan.clip, {0.0f, EYE, 3.0f}).has_value()) << "behind the eye";
    EXPECT_FALSE(project_point(plan.clip, {0.0f, EYE, -0.05f}).has_value()) << "closer than 0.08";
}

TEST(ScenePlanDeath, BrokenIndicesStopTheProgram) {
    Game g = play_game();
    // The death statement runs in a child process, so g survives here and can be reused. The stage
    // must go back to 0 before the second check, or the route would stop the program first.
    g.stage = 3;
    EXPECT_DEATH(plan_for(g), "route 3");
    g.stage = 0;
    g.bots = {bot_at(4, {0.0f, -5.0f})};
    EXPECT_DEATH(plan_for(g), "bot kind 4");
}
