/*
 * Adds shapes to a model and files the vertices they append as pieces. A wrapper reads the vertex
 * count, lets the Geometry overload of the shape append to the mesh, then passes the old count to
 * note, which ends the range at the new count. This relies on shapes appending at the tail, and on
 * the region being set before the call. The build functions keep the finished mesh and drop the
 * pieces.
 */
#include "cast/sculpt.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cast/cast.hpp"

static void note(Sculpt &s, size_t first, bool closed) {
    // A shape that yields no vertices, such as a sweep running exactly along z, leaves no empty
    // piece behind.
    if (s.mesh.vertices.size() > first)
        s.pieces.push_back({s.region, first, s.mesh.vertices.size(), closed});
}

void box(Sculpt &s, glm::vec3 centre, glm::vec3 size, glm::vec3 rotation, uint32_t colour) {
    const size_t first = s.mesh.vertices.size();
    add_box(s.mesh, centre, size, rotation, colour);
    note(s, first, true);
}

void tube(Sculpt &s, glm::vec3 a, glm::vec3 b, unsigned segments, uint32_t colour, float ra, float rb) {
    const size_t first = s.mesh.vertices.size();
    add_tube(s.mesh, a, b, segments, colour, ra, rb);
    // With fewer than three segments the sides cannot enclose a volume, so the piece is not filed
    // as a solid.
    note(s, first, segments >= 3);
}

void ball(Sculpt &s, glm::vec3 centre, glm::vec3 radii, unsigned slices, unsigned stacks, uint32_t colour) {
    const size_t first = s.mesh.vertices.size();
    add_ellipsoid(s.mesh, centre, radii, slices, stacks, colour);
    note(s, first, true);
}

void face(Sculpt &s, const std::array<glm::vec3, 4> &points, int count, uint32_t colour) {
    const size_t first = s.mesh.vertices.size();
    add_face(s.mesh, points, count, colour);
    note(s, first, false);
}

void loft(Sculpt &s, Axis axis, Outline outline, std::span<const Ring> rings, uint32_t end) {
    const size_t first = s.mesh.vertices.size();
    loft(s.mesh, axis, outline, rings, end);
    note(s, first, true);
}

void sweep(Sculpt &s, std::span<const PathNode> nodes, uint32_t end) {
    const size_t first = s.mesh.vertices.size();
    sweep(s.mesh, nodes, end);
    note(s, first, true);
}

void flat_shape(Sculpt &s, glm::vec3 centre, Outline outline, glm::vec2 scale, uint32_t colour) {
    const size_t first = s.mesh.vertices.size();
    flat_shape(s.mesh, centre, outline, scale, colour);
    note(s, first, false);
}

void pillow(Sculpt &s, const std::array<glm::vec3, 4> &corners, float h, uint32_t a, uint32_t b) {
    const size_t first = s.mesh.vertices.size();
    pillow(s.mesh, corners, h, a, b);
    note(s, first, true);
}

void lens_eye(Sculpt &s, glm::vec3 centre, float r, uint32_t socket, bool enlarged) {
    const size_t first = s.mesh.vertices.size();
    lens_eye(s.mesh, centre, r, socket, enlarged);
    // The lens loft is closed; the diamond highlight after it is a flat sheet.
    const size_t loft_end = s.mesh.vertices.size() - 6;
    if (loft_end > first)
        s.pieces.push_back({s.region, first, loft_end, true});
    note(s, loft_end, false);
}

const std::array<glm::vec2, 8> &octagon() {
    // Copied out of the span once, because loft_a takes a fixed-size array; the static keeps the
    // returned reference valid.
    static const auto points = [] {
        std::array<glm::vec2, 8> a{};
        std::ranges::copy(ngon(8), a.begin());
        return a;
    }();
    return points;
}

const std::array<glm::vec2, 12> &dodecagon() {
    static const auto points = [] {
        std::array<glm::vec2, 12> a{};
        std::ranges::copy(ngon(12), a.begin());
        return a;
    }();
    return points;
}

Geometry build_vuv(int pose) { return std::move(sculpt_vuv(pose).mesh); }
Geometry build_bot(int kind, int variant) { return std::move(sculpt_bot(kind, variant).mesh); }
Geometry build_launcher() { return std::move(sculpt_launcher().mesh); }
