// Flat-shaded triangle soup and the four primitives every model and scenery builder is made of.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

// 36 bytes, tightly packed; every triangle owns its three vertices.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal; // unit face normal, the same for the three vertices of a triangle
    glm::vec3 colour; // 0..1, each byte of 0xRRGGBB / 255
};
static_assert(sizeof(Vertex) == 36);

// Whole triangles only: the length of `vertices` is a multiple of 3.
struct Geometry {
    std::vector<Vertex> vertices;
    size_t triangles() const { return vertices.size() / 3; }
};

// A triangle (count 3) or quad (count 4), wound counter-clockwise seen from its front.
void add_face(Geometry &g, const std::array<glm::vec3, 4> &points, int count, uint32_t colour);
// centre, full edge lengths along the box's own axes, rotation angles in radians.
void add_box(Geometry &g, glm::vec3 centre, glm::vec3 size, glm::vec3 rotation, uint32_t colour);
// A frustum or cone from a to b with radius_a at a and radius_b at b.
void add_tube(Geometry &g, glm::vec3 a, glm::vec3 b, unsigned segments, uint32_t colour, float radius_a,
              float radius_b);
// slices around y, stacks from pole to pole.
void add_ellipsoid(Geometry &g, glm::vec3 centre, glm::vec3 radii, unsigned slices, unsigned stacks, uint32_t colour);
