// The four primitives: flat faces, oriented boxes, tubes and ellipsoids, all wound outwards.
#include "draw/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace {

// For 0x725564 the red byte is 0x72 = 114, giving 114 / 255 = 0.447.
glm::vec3 rgb(uint32_t colour) {
    return {float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f, float(colour & 0xFF) / 255.0f};
}

// Angle of step i out of n around a ring; the last step closes exactly on the first point.
float ring_angle(unsigned i, unsigned n) {
    // In floats the sine of a full turn is not exactly 0. Returning angle 0 reproduces the first
    // point bit for bit, so the ring closes without a crack.
    if (i == n)
        return 0.0f;
    return float(i) * 2.0f * std::numbers::pi_v<float> / float(n);
}

// The fourth point only fills the array; with count 3 `add_face` does not read it.
void triangle(Geometry &g, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, uint32_t colour) {
    add_face(g, {p0, p1, p2, glm::vec3{}}, 3, colour);
}

void quad(Geometry &g, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, uint32_t colour) {
    add_face(g, {p0, p1, p2, p3}, 4, colour);
}

} // namespace

void add_face(Geometry &g, const std::array<glm::vec3, 4> &points, int count, uint32_t colour) {
    const glm::vec3 p0 = points[0], p1 = points[1], p2 = points[2];
    // The right-hand rule makes the normal point towards the side from which the points run
    // counter-clockwise. Only the first three points count, so a quad should be flat to be lit
    // correctly.
    glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    const float r = 1.0f / std::sqrt(glm::dot(n, n));
    // Coincident or collinear points give a length of 0 and r = infinity; an overflowing length
    // gives r = 0; NaN stays NaN. All three end here, before anything is appended, so the vertex
    // count remains a multiple of 3.
    if (!std::isfinite(r) || !(r > 0.0f))
        return; // zero-area or non-finite: the face is dropped
    n *= r;
    if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f)
        return;
    const glm::vec3 c = rgb(colour);
    g.vertices.push_back({p0, n, c});
    g.vertices.push_back({p1, n, c});
    g.vertices.push_back({p2, n, c});
    // The quad is split along the p0 to p2 diagonal, adding six vertices in all, with the same
    // winding in both halves.
    if (count == 4) {
        g.vertices.push_back({p0, n, c});
        g.vertices.push_back({p2, n, c});
        g.vertices.push_back({points[3], n, c});
    }
}

void add_box(Geometry &g, glm::vec3 centre, glm::vec3 size, glm::vec3 rotation, uint32_t colour) {
    const glm::vec3 h = size * 0.5f;
    const float cx = std::cos(rotation.x), sx = std::sin(rotation.x);
    const float cy = std::cos(rotation.y), sy = std::sin(rotation.y);
    const float cz = std::cos(rotation.z), sz = std::sin(rotation.z);
    // Columns of Rz * Ry * Rx.
    const glm::vec3 ex{cz * cy, sz * cy, -sy};
    // The box turns about x first, then y, then z. With a z angle alone the axes reduce to (cz,
    // sz, 0), (-sz, cz, 0) and (0, 0, 1).
    const glm::vec3 ey{cz * sy * sx - sz * cx, sz * sy * sx + cz * cx, cy * sx};
    const glm::vec3 ez{cz * sy * cx + sz * sx, sz * sy * cx - cz * sx, cy * cx};
    const glm::vec3 X = ex * h.x, Y = ey * h.y, Z = ez * h.z, c = centre;
    // Faces follow in the order -X, +X, -Y, +Y, -Z, +Z. Their corner orders give outward normals
    // for positive sizes; one negative size would turn them inwards.
    quad(g, c - X + Y - Z, c - X - Y - Z, c - X - Y + Z, c - X + Y + Z, colour);
    quad(g, c + X - Y - Z, c + X + Y - Z, c + X + Y + Z, c + X - Y + Z, colour);
    quad(g, c - X - Y + Z, c - X - Y - Z, c + X - Y - Z, c + X - Y + Z, colour);
    quad(g, c - X + Y - Z, c - X + Y + Z, c + X + Y + Z, c + X + Y - Z, colour);
    quad(g, c + X - Y - Z, c - X - Y - Z, c - X + Y - Z, c + X + Y - Z, colour);
    quad(g, c - X - Y + Z, c + X - Y + Z, c + X + Y + Z, c - X + Y + Z, colour);
}

void add_tube(Geometry &g, glm::vec3 a, glm::vec3 b, unsigned segments, uint32_t colour, float radius_a,
              float radius_b) {
    const glm::vec3 d = b - a;
    const float inv = 1.0f / std::sqrt(glm::dot(d, d));
    // Coincident ends make `inv` infinite, and such a tube adds nothing.
    if (!std::isfinite(inv) || !(inv > 0.0f) || segments == 0)
        return;
    const glm::vec3 u = d * inv;
    // The helper axis must not be parallel to the tube, or the cross product vanishes and
    // normalising it yields NaN. For a vertical tube, u = (0, 1, 0), z is used and side becomes
    // (1, 0, 0).
    const glm::vec3 h = std::fabs(u.y) > 0.9f ? glm::vec3{0, 0, 1} : glm::vec3{0, 1, 0};
    const glm::vec3 side = glm::normalize(glm::cross(u, h));
    const glm::vec3 other = glm::cross(u, side);
    auto offset = [&](float t) { return std::cos(t) * side + std::sin(t) * other; };

    const unsigned n = segments;
    const glm::vec3 a0 = a + radius_a * offset(0.0f), b0 = b + radius_b * offset(0.0f);
    for (unsigned i = 0; i < n; ++i) {
        const glm::vec3 o0 = offset(ring_angle(i, n)), o1 = offset(ring_angle(i + 1, n));
        const glm::vec3 ai = a + radius_a * o0, ai1 = a + radius_a * o1;
        const glm::vec3 bi = b + radius_b * o0, bi1 = b + radius_b * o1;
        // Each side panel is two triangles, one with its edge on ring a and one with its edge on
        // ring b. At a radius of 0 that edge shrinks to a point, so a cone keeps one triangle per
        // panel.
        if (radius_a > 0.0f)
            triangle(g, ai, ai1, bi1, colour);
        if (radius_b > 0.0f)
            triangle(g, ai, bi1, bi, colour);
        // The caps are fans from the first ring point. Steps 0 and n - 1 touch that point
        // themselves and would have no area, so 8 segments give six triangles per cap. The two
        // caps run in opposite directions so that both face outwards.
        if (i >= 1 && i + 2 <= n) {
            if (radius_a > 0.0f)
                triangle(g, a0, ai1, ai, colour);
            if (radius_b > 0.0f)
                triangle(g, b0, bi, bi1, colour);
        }
    }
}

void add_ellipsoid(Geometry &g, glm::vec3 centre, glm::vec3 radii, unsigned slices, unsigned stacks, uint32_t colour) {
    if (slices == 0 || stacks == 0)
        return;
    const float pi = std::numbers::pi_v<float>;
    // Runs from the lower pole to the upper one: 4 stacks give -90, -45, 0, 45 and 90 degrees.
    auto latitude = [&](unsigned k) { return -pi / 2.0f + float(k) * pi / float(stacks); };
    auto point = [&](float theta, float phi) {
        // The float cosine at a pole can come out slightly negative, which would push the point
        // across the axis; clamping puts it exactly on the pole.
        const float m = std::max(std::cos(phi), 0.0f);
        return centre +
               glm::vec3{radii.x * m * std::cos(theta), radii.y * std::sin(phi), radii.z * m * std::sin(theta)};
    };
    const unsigned t = stacks;
    for (unsigned i = 0; i < slices; ++i) {
        const float ta = ring_angle(i, slices), tb = ring_angle(i + 1, slices);
        triangle(g, point(ta, latitude(0)), point(ta, latitude(1)), point(tb, latitude(1)), colour);
        // The bands between the two polar triangles. With 4 stacks k is 1 and 2, so a slice has 1
        // + 4 + 1 = 6 triangles and the 7-slice orb 42. Writing k + 2 <= t avoids the unsigned
        // wrap of t - 2 for a single stack.
        for (unsigned k = 1; k + 2 <= t; ++k)
            quad(g, point(ta, latitude(k)), point(ta, latitude(k + 1)), point(tb, latitude(k + 1)),
                 point(tb, latitude(k)), colour);
        triangle(g, point(ta, latitude(t - 1)), point(ta, latitude(t)), point(tb, latitude(t - 1)), colour);
    }
}
