#include "art.hpp"

#include <cmath>
#include <cstdio>

#include "draw/scene_plan.hpp"
#include "studio.hpp"

namespace {

// Ground heading of a direction, atan2(x, -z), as the game measures it.
float heading_of(glm::vec3 d) { return std::atan2(d.x, -d.z); }

// Sunlit Quay at midday: Vuv waves from the deck with the lighthouse, its island and the sea behind. Vuv stands
// in the right third, where the Home menu leaves the picture alone; the menu's side is deck, sea and sky.
Shot title_shot() {
    Shot shot;
    shot.route = 0;
    shot.width = 1600;
    shot.height = 900;
    shot.fov_degrees = 42.0f;
    // From the south-east of the deck, along the clear lane between the freight boxes to the lighthouse,
    // turned a little west of it so that it stands right of the middle.
    shot.eye = {4.3f, 1.35f, 8.3f};
    const glm::vec3 lighthouse{-10.4f, 0.0f, -20.2f};
    const float yaw = heading_of(lighthouse - shot.eye) - 0.18f;
    const glm::vec3 ahead{std::sin(yaw), 0.0f, -std::cos(yaw)}, right{std::cos(yaw), 0.0f, std::sin(yaw)};
    shot.look = shot.eye + ahead * 10.0f + glm::vec3{0.0f, 1.05f, 0.0f};
    // Vuv in the right third, waving at the camera with the harbour behind.
    const float distance = 5.9f, off_axis = 0.37f;
    const glm::vec3 vuv = shot.eye + ahead * (distance * std::cos(off_axis)) + right * (distance * std::sin(off_axis));
    const float facing = heading_of(vuv - shot.eye) + 0.3f; // turned so the waving arm reads against the sky
    shot.props.push_back({MESH_SHADOW, {vuv.x, 0.012f, vuv.z}, 0.0f, glm::vec3{0.78f}});
    shot.props.push_back({MESH_POSES + 1, {vuv.x, 0.012f, vuv.z}, facing, glm::vec3{1.0f}});
    return shot;
}

// Vuv's face, close up against the Sunlit Quay sky.
Shot portrait_shot() {
    Shot shot;
    shot.route = 0;
    shot.width = 256;
    shot.height = 256;
    shot.fov_degrees = 27.0f;
    shot.scenery = false;
    shot.eye = {0.35f, 1.42f, 3.3f};
    shot.look = {0.0f, 1.36f, 0.0f};
    shot.props.push_back({MESH_POSES + 0, {0.0f, 0.0f, 0.0f}, 0.0f, glm::vec3{1.0f}});
    shot.props.back().heading = heading_of(glm::vec3{0, 0, -1}) + 0.12f;
    return shot;
}

} // namespace

bool make_art(const Painter &painter, const std::string &folder) {
    bool ok = true;
    for (const auto &[name, shot] : {std::pair{"title.png", title_shot()}, std::pair{"vuv.png", portrait_shot()}}) {
        const std::string path = folder + "/" + name;
        if (!photograph(painter, shot, path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}
