// A model under construction: the mesh plus a note of every piece that went into it, so the checks can tell
// which vertices form a closed solid and which region of the model they belong to.
#pragma once

#include <string_view>
#include <vector>

#include "cast/shapes.hpp"

struct Piece {
    std::string_view region;    // "tail", "right arm", "claws", ...
    size_t first = 0, last = 0; // vertex range [first, last)
    bool closed = false;        // a capped solid that must be wound outwards
};

struct Sculpt {
    Geometry mesh;
    std::vector<Piece> pieces;
    std::string_view region; // the region new pieces are filed under
};

void box(Sculpt &s, glm::vec3 centre, glm::vec3 size, glm::vec3 rotation, uint32_t colour);
void tube(Sculpt &s, glm::vec3 a, glm::vec3 b, unsigned segments, uint32_t colour, float ra, float rb);
void ball(Sculpt &s, glm::vec3 centre, glm::vec3 radii, unsigned slices, unsigned stacks, uint32_t colour);
void face(Sculpt &s, const std::array<glm::vec3, 4> &points, int count, uint32_t colour);
void loft(Sculpt &s, Axis axis, Outline outline, std::span<const Ring> rings, uint32_t end);
void sweep(Sculpt &s, std::span<const PathNode> nodes, uint32_t end);
void flat_shape(Sculpt &s, glm::vec3 centre, Outline outline, glm::vec2 scale, uint32_t colour);
void pillow(Sculpt &s, const std::array<glm::vec3, 4> &corners, float h, uint32_t a, uint32_t b);
void lens_eye(Sculpt &s, glm::vec3 centre, float r, uint32_t socket, bool enlarged);

// The seven loft forms the models are made of.
inline void loft_a(Sculpt &s, const std::array<glm::vec2, 8> &outline, std::span<const Ring> rings, uint32_t end) {
    loft(s, Axis::Z, outline, rings, end);
}
inline void loft_b(Sculpt &s, const std::array<glm::vec2, 12> &outline, std::span<const Ring> rings, uint32_t end) {
    loft(s, Axis::Z, outline, rings, end);
}
inline void loft_c(Sculpt &s, const std::array<Ring, 6> &rings, uint32_t end) {
    loft(s, Axis::Z, ngon(14), rings, end);
}
inline void loft_d(Sculpt &s, std::span<const Ring> rings, uint32_t end) { loft(s, Axis::Y, ngon(10), rings, end); }
inline void loft_e(Sculpt &s, const std::array<Ring, 8> &rings, uint32_t end) {
    loft(s, Axis::Y, ngon(12), rings, end);
}
inline void loft_f(Sculpt &s, const std::array<Ring, 5> &rings, uint32_t end) {
    loft(s, Axis::Y, ngon(14), rings, end);
}
inline void loft_g(Sculpt &s, std::span<const Ring> rings, uint32_t end) { loft(s, Axis::Y, ngon(20), rings, end); }

// The eight-point outline as an array, for form A lofts that want an octagon.
const std::array<glm::vec2, 8> &octagon();
// The twelve-point outline as an array, for form B lofts that want a round section.
const std::array<glm::vec2, 12> &dodecagon();

// x mirrored to the courier's or bot's other side.
inline glm::vec3 mirror(glm::vec3 p, float side) { return {p.x * side, p.y, p.z}; }

Sculpt sculpt_vuv(int pose);
Sculpt sculpt_bot(int kind, int variant);
Sculpt sculpt_launcher();
