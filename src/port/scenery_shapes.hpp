// Small helpers the scenery layers share: flat faces turned to a wanted side.
#pragma once

#include <array>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "draw/geometry.hpp"

// A triangle or quad whose winding is flipped where needed so that its front faces `towards`.
inline void add_face_towards(Geometry &g, std::array<glm::vec3, 4> p, int count, uint32_t colour, glm::vec3 towards) {
    if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), towards) < 0.0f) {
        if (count == 4)
            std::swap(p[1], p[3]);
        else
            std::swap(p[1], p[2]);
    }
    add_face(g, p, count, colour);
}

// A ground-parallel rectangle facing up.
inline void add_flat_rect(Geometry &g, float x0, float x1, float z0, float z1, float y, uint32_t colour) {
    add_face_towards(g, {glm::vec3{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, 4, colour, {0, 1, 0});
}

// A flat polygon given as (x, z) corners at height y, facing up.
inline void add_flat(Geometry &g, std::array<float, 8> xz, int count, float y, uint32_t colour) {
    std::array<glm::vec3, 4> p{};
    for (int i = 0; i < count; ++i)
        p[size_t(i)] = {xz[size_t(2 * i)], y, xz[size_t(2 * i + 1)]};
    add_face_towards(g, p, count, colour, {0, 1, 0});
}
