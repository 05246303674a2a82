// Face and beam helpers for the scenery props and landmarks.
#include "port/props.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

void add_triangle(Geometry &g, glm::vec3 a, glm::vec3 b, glm::vec3 c, uint32_t colour) {
    add_face(g, {a, b, c, glm::vec3{}}, 3, colour);
}

void add_quad(Geometry &g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, uint32_t colour) {
    add_face(g, {a, b, c, d}, 4, colour);
}

void add_panel(Geometry &g, glm::vec3 centre, glm::vec3 half_u, glm::vec3 half_v, uint32_t colour) {
    add_quad(g, centre - half_u - half_v, centre + half_u - half_v, centre + half_u + half_v, centre - half_u + half_v,
             colour);
}

void add_quad_out(Geometry &g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside, uint32_t colour) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const glm::vec3 middle = (a + b + c + d) * 0.25f;
    if (glm::dot(n, middle - inside) < 0.0f)
        add_quad(g, a, d, c, b, colour);
    else
        add_quad(g, a, b, c, d, colour);
}

void add_beam(Geometry &g, glm::vec3 a, glm::vec3 b, float width, float depth, uint32_t colour) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    if (!(length > 0.0f))
        return;
    // The box's own x axis, turned first about y and then about z, comes to lie along a -> b.
    const float about_y = -std::asin(std::clamp(d.z / length, -1.0f, 1.0f));
    const float about_z = std::atan2(d.y, d.x);
    add_box(g, (a + b) * 0.5f, {length, width, depth}, {0.0f, about_y, about_z}, colour);
}

float heading_to(float x, float z) { return std::atan2(x, -z); }
