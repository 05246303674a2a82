// The cast's own shape functions on top of the mesh primitives: lofted solids, swept tubes, flat shapes,
// pillow fins and the bots' glowing lens eye.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "draw/geometry.hpp"

// One cross-section of a loft: centre, the two radii across the outline, and the colour of the band ending here.
struct Ring {
    float x = 0, y = 0, z = 0;
    float r1 = 0, r2 = 0;
    uint32_t colour = 0;
};
static_assert(sizeof(Ring) == 24);

// One node of a swept tube.
struct PathNode {
    float x = 0, y = 0, z = 0;
    float radius = 0;
    uint32_t colour = 0;
};
static_assert(sizeof(PathNode) == 20);

// A loft runs along z (rings from back to front) or along y (rings from bottom to top).
enum class Axis { Y, Z };

using Outline = std::span<const glm::vec2>;

constexpr std::array<glm::vec2, 8> ROUNDED_RECT{
    {{1, 0.48f}, {0.73f, 1}, {-0.73f, 1}, {-1, 0.48f}, {-1, -0.48f}, {-0.73f, -1}, {0.73f, -1}, {1, -0.48f}}};
constexpr std::array<glm::vec2, 12> ROUNDED_BOX{{{1, 0.35f},
                                                 {0.82f, 0.766f},
                                                 {0.49f, 1},
                                                 {-0.49f, 1},
                                                 {-0.82f, 0.766f},
                                                 {-1, 0.35f},
                                                 {-1, -0.43f},
                                                 {-0.79f, -0.827f},
                                                 {-0.41f, -1},
                                                 {0.41f, -1},
                                                 {0.79f, -0.827f},
                                                 {1, -0.43f}}};
constexpr std::array<glm::vec2, 4> DIAMOND{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
// A flat eye: round at the top outer corner, pointed towards the nose.
constexpr std::array<glm::vec2, 6> ALMOND{
    {{1, 0.35f}, {0.87f, 1}, {-1, 0.12f}, {-0.69f, -0.69f}, {0.1f, -1}, {0.78f, -0.58f}}};

// Regular outlines with points at k * 360 / N degrees, starting at (1, 0).
Outline ngon(int n); // n is 6, 8, 9, 10, 12, 14, 16 or 20

// A capped solid through the rings; start cap facing back along the axis, end cap forward in `end`.
void loft(Geometry &g, Axis axis, Outline outline, std::span<const Ring> rings, uint32_t end);
// An eight-sided tube along the nodes, capped at both ends. Its rings turn with the path and never spin about
// it; a path running exactly along z has no frame and yields nothing.
void sweep(Geometry &g, std::span<const PathNode> nodes, uint32_t end);
// One flat polygon facing +z; a negative scale on one axis mirrors it and it still faces +z.
void flat_shape(Geometry &g, glm::vec3 centre, Outline outline, glm::vec2 scale, uint32_t colour);
// A quad raised into a low pyramid on both sides, so it reads as a fin from either side.
void pillow(Geometry &g, const std::array<glm::vec3, 4> &corners, float h, uint32_t a, uint32_t b);
// The bots' round glowing eye facing +z; enlarged while the bot winds up to fire.
void lens_eye(Geometry &g, glm::vec3 centre, float r, uint32_t socket, bool enlarged);
