// What one rendered frame draws, worked out without touching the GPU: the target size, the camera, the sky
// and, for every visible object, its mesh, matrix and lighting uniforms in draw order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct Game;

// The 23 resident meshes, in the order they are uploaded.
constexpr uint32_t MESH_SCENERY = 0; // + route
constexpr uint32_t MESH_BOTS = 3;    // + kind * 3 + variant
constexpr uint32_t MESH_POSES = 15;  // + pose
constexpr uint32_t MESH_LAUNCHER = 18;
constexpr uint32_t MESH_SHADOW = 19;
constexpr uint32_t MESH_LETTER = 20;
constexpr uint32_t MESH_ORB = 21;
constexpr uint32_t MESH_RETURNED_ORB = 22;
constexpr uint32_t MESH_COUNT = 23;

// Sky colours per route (0xRRGGBB) and whether the night tint is on.
struct Sky {
    uint32_t top;
    uint32_t horizon; // also the fog colour
    uint32_t sun;
    float night;
};
constexpr std::array<Sky, 3> SKIES{{
    {0x067EC9, 0xB0F6F1, 0xFFF5BD, 0.0f},
    {0x804586, 0xFFAF67, 0xFFED9E, 0.0f},
    {0x0D1242, 0x7856AE, 0xB4EEFF, 1.0f},
}};

constexpr float TARGET_LINES = 336.0f;
constexpr float TARGET_WIDTH = 336.0f * 1.9f;
constexpr float NEAR_PLANE = 0.045f;
constexpr float FAR_PLANE = 96.0f;
constexpr glm::vec3 LIGHT{-0.48f, 0.81f, 0.34f}; // towards the sun, deliberately not normalised
constexpr float RIM_TURNED = 0.52f;
constexpr float RIM_STRAIGHT = 0.06f;

struct SceneCamera {
    glm::vec3 eye{0.0f};
    float yaw = 0.0f;
    float pitch = 0.0f;
    float fov = 0.0f; // vertical, radians
};

struct DrawItem {
    uint32_t mesh = 0; // one of the MESH_ indices
    glm::mat4 rows{1.0f};
    glm::vec4 sun{0.0f};
    glm::vec4 effect{0.0f};
};

struct ScenePlan {
    glm::ivec2 size{0, 0}; // of the off-screen image
    SceneCamera camera{};
    glm::mat4 projection{1.0f};
    glm::mat4 clip{1.0f};
    Sky sky{};
    int horizon = 0;                     // first line of the sky gradient, may lie above the image
    std::optional<glm::vec2> sun_disc{}; // centre in image pixels
    std::vector<DrawItem> items{};       // in draw order; its capacity is kept from frame to frame
};

// The off-screen image size for a window: at most 336 lines and 638.4 columns, never upscaled.
glm::ivec2 target_size(float width, float height);
// The display camera on the Guide, Perk, Lost and Won screens, or the courier's eyes on Play and Pause.
SceneCamera scene_camera(const Game &game);
// Which of Vuv's three poses the display screens show.
int display_pose(const Game &game);
// The conservative sphere test against the view: x and y only, no near or far plane.
bool in_view(const glm::mat4 &clip, const glm::mat4 &projection, glm::vec3 centre, float radius);
// Where a world point lands on the image, (0, 0) top left to (1, 1) bottom right; none when behind the eye.
std::optional<glm::vec2> project_point(const glm::mat4 &clip, glm::vec3 point);
// Everything `render` needs for one frame. Stops the program on a route or bot kind outside the tables.
void plan_scene(const Game &game, float width, float height, ScenePlan &plan);
