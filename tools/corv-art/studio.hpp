// A photo studio on top of the Painter: the game's shader and resident meshes seen through a free camera
// at any resolution, for the title art and the portrait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "draw/painter.hpp"

// One mesh in the shot, placed like the renderer places objects: position, heading about +y, scale.
struct Placed {
    uint32_t mesh = 0; // a MESH_ index
    glm::vec3 at{0.0f};
    float heading = 0.0f;
    glm::vec3 scale{1.0f};
};

struct Shot {
    uint32_t route = 0;
    glm::vec3 eye{0.0f, 1.35f, 4.0f};
    glm::vec3 look{0.0f, 1.35f, 0.0f}; // the point the camera looks at
    float fov_degrees = 49.0f;         // vertical
    int width = 1600;
    int height = 900;
    int supersample = 3; // rendered this many times larger and scaled down, for clean edges
    bool scenery = true; // the route's scenery mesh, or only the sky behind the props
    std::vector<Placed> props;
};

// Renders the shot and writes it as a PNG; false when the image could not be written.
bool photograph(const Painter &painter, const Shot &shot, const std::string &path);
