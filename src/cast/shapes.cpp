/*
 * Turns outlines, rings and path nodes into triangles appended to a Geometry. Lofts and sweeps
 * both lay out their points ring after ring with one colour per ring, and skin then joins the
 * rings and caps the ends. Flat shapes and pillows emit their triangles directly, and the lens eye
 * combines a loft with a flat shape. Winding decides which way a face looks, so outlines must run
 * counter-clockwise and rings must advance along the axis.
 */
#include "cast/shapes.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/fatal.hpp"

static void triangle(Geometry &g, glm::vec3 a, glm::vec3 b, glm::vec3 c, uint32_t colour) {
    // The fourth point only fills the array; a count of 3 leaves it out of the face.
    add_face(g, {a, b, c, glm::vec3{}}, 3, colour);
}

template <int N> static std::array<glm::vec2, N> regular() {
    std::array<glm::vec2, N> points{};
    for (int k = 0; k < N; ++k) {
        // Worked out in double and narrowed at the end; for N = 8, k = 2 gives a quarter turn,
        // about (0, 1).
        const double a = double(k) * 2.0 * std::numbers::pi / double(N);
        points[k] = {float(std::cos(a)), float(std::sin(a))};
    }
    return points;
}

Outline ngon(int n) {
    // An Outline is a span that owns nothing, so the tables are static to outlive the call.
    static const auto six = regular<6>();
    static const auto eight = regular<8>();
    static const auto nine = regular<9>();
    static const auto ten = regular<10>();
    static const auto twelve = regular<12>();
    static const auto fourteen = regular<14>();
    static const auto sixteen = regular<16>();
    static const auto twenty = regular<20>();
    switch (n) {
    case 6:
        return six;
    case 8:
        return eight;
    case 9:
        return nine;
    case 10:
        return ten;
    case 12:
        return twelve;
    case 14:
        return fourteen;
    case 16:
        return sixteen;
    case 20:
        return twenty;
    }
    fatal("the cast has no outline with " + std::to_string(n) + " points");
}

// Caps and bands shared by lofts and sweeps: ring k holds points[k * n .. k * n + n).
static void skin(Geometry &g, const std::vector<glm::vec3> &points, size_t n, std::span<const uint32_t> colours,
                 uint32_t end) {
    const size_t m = points.size() / n;
    if (m == 0 || n < 3)
        return;
    // The index wraps, so the last side of a ring joins point n - 1 back to point 0.
    auto at = [&](size_t k, size_t i) { return points[k * n + i % n]; };
    // The start cap is a fan from point 0 with its last two corners swapped, which makes it face
    // backwards. An eight-point outline gives six triangles here and six more in the end cap.
    for (size_t i = 1; i + 1 < n; ++i)
        triangle(g, at(0, 0), at(0, i + 1), at(0, i), colours[0]);
    // Ring k colours the band from ring k - 1 up to itself, so the first ring's colour is left for
    // the start cap.
    for (size_t k = 1; k < m; ++k)
        for (size_t i = 0; i < n; ++i)
            add_face(g, {at(k - 1, i), at(k - 1, i + 1), at(k, i + 1), at(k, i)}, 4, colours[k]);
    for (size_t i = 1; i + 1 < n; ++i)
        triangle(g, at(m - 1, 0), at(m - 1, i), at(m - 1, i + 1), end);
}

void loft(Geometry &g, Axis axis, Outline outline, std::span<const Ring> rings, uint32_t end) {
    std::vector<glm::vec3> points;
    std::vector<uint32_t> colours;
    points.reserve(rings.size() * outline.size());
    for (const Ring &r : rings) {
        for (glm::vec2 o : outline) {
            if (axis == Axis::Z)
                points.push_back({r.x + r.r1 * o.x, r.y + r.r2 * o.y, r.z});
            else
                points.push_back({r.x + r.r1 * o.x, r.y, r.z - r.r2 * o.y});
        }
        colours.push_back(r.colour);
    }
    skin(g, points, outline.size(), colours, end);
}

// Turns u by the smallest rotation that takes the unit direction `from` to `to`, so a ring frame carried
// along a path never spins about the path itself.
static glm::vec3 carry(glm::vec3 u, glm::vec3 from, glm::vec3 to) {
    const float c = glm::dot(from, to);
    if (1.0f + c < 1e-6f)
        return u; // the path turns straight back: u is already across both directions
    const glm::vec3 axis = glm::cross(from, to);
    // Rodrigues' rotation without trigonometry: c is the cosine and the unnormalised axis already
    // has the sine as its length. Turning x to y gives c = 0 and axis z, so u = x becomes y.
    return u * c + glm::cross(axis, u) + axis * (glm::dot(axis, u) / (1.0f + c));
}

void sweep(Geometry &g, std::span<const PathNode> nodes, uint32_t end) {
    const size_t m = nodes.size();
    auto at = [&](size_t j) { return glm::vec3{nodes[j].x, nodes[j].y, nodes[j].z}; };
    std::vector<glm::vec3> directions(m);
    for (size_t j = 0; j < m; ++j) {
        // An inner node takes the direction from its previous to its next neighbour, so its ring
        // halves the bend; the end nodes use their single segment. If both neighbours coincide,
        // the direction stays zero until step fills it in.
        const glm::vec3 d = at(std::min(j + 1, m - 1)) - at(j > 0 ? j - 1 : 0);
        const float length = glm::length(d);
        directions[j] = length > 0 ? d / length : glm::vec3{};
    }
    // The frame starts at the first node whose direction leaves the z axis, as u = (-d.y, d.x, 0), and is
    // carried from ring to ring in both directions from there. A path along z has no frame at all: its
    // rings collapse and their faces are dropped.
    size_t start = 0;
    while (start < m && directions[start].x == 0.0f && directions[start].y == 0.0f)
        ++start;
    std::vector<glm::vec3> across(m, glm::vec3{});
    if (start < m) {
        const glm::vec3 d = directions[start];
        // This u is perpendicular to d, as -d.y * d.x + d.x * d.y is 0, and the search above
        // ensures the divisor is not zero.
        across[start] = glm::vec3{-d.y, d.x, 0} / std::hypot(d.x, d.y);
        auto step = [&](size_t from, size_t to) {
            if (directions[to] == glm::vec3{})
                directions[to] = directions[from]; // where the path doubles back, the ring keeps its neighbour's
            glm::vec3 u = carry(across[from], directions[from], directions[to]);
            // Removes the part along the path that rounding lets in, so that u stays across the
            // direction and errors do not build up from ring to ring.
            u -= directions[to] * glm::dot(u, directions[to]);
            across[to] = glm::normalize(u);
        };
        for (size_t j = start + 1; j < m; ++j)
            step(j - 1, j);
        // The test comes before the decrement, so the unsigned index runs from start - 1 down to 0
        // without wrapping.
        for (size_t j = start; j-- > 0;)
            step(j + 1, j);
    }
    std::vector<glm::vec3> points;
    std::vector<uint32_t> colours;
    points.reserve(m * 8);
    for (size_t j = 0; j < m; ++j) {
        // This order of the cross product makes u, v and the direction right-handed, so the ring
        // runs counter-clockwise seen from ahead, as skin expects. It reads the directions after
        // step has replaced the zero ones.
        const glm::vec3 u = across[j], v = glm::cross(directions[j], u);
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * std::numbers::pi_v<float> / 4;
            points.push_back(at(j) + nodes[j].radius * (std::cos(a) * u + std::sin(a) * v));
        }
        colours.push_back(nodes[j].colour);
    }
    skin(g, points, 8, colours, end);
}

void flat_shape(Geometry &g, glm::vec3 c, Outline outline, glm::vec2 scale, uint32_t colour) {
    auto at = [&](size_t i) { return glm::vec3{c.x + scale.x * outline[i].x, c.y + scale.y * outline[i].y, c.z}; };
    // One negative scale reverses the winding, so the corners are emitted backwards to keep facing
    // +z. Two negative scales amount to a half turn and need no swap.
    const bool mirrored = scale.x * scale.y < 0;
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        if (mirrored)
            triangle(g, at(i + 1), at(i), at(0), colour);
        else
            triangle(g, at(0), at(i), at(i + 1), colour);
    }
}

void pillow(Geometry &g, const std::array<glm::vec3, 4> &c, float h, uint32_t a, uint32_t b) {
    const glm::vec3 m = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    // The peaks are offset along z whatever the tilt of the quad, so the corners should run
    // counter-clockwise seen from +z.
    const glm::vec3 front = m + glm::vec3{0, 0, h}, back = m - glm::vec3{0, 0, h};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = c[i], q = c[(i + 1) % 4];
        // The front changes colour after two edges, while the back is entirely in a. The back
        // triangle takes the same edge in reverse, which closes the solid along the rim.
        triangle(g, p, q, front, i < 2 ? a : b);
        triangle(g, q, p, back, a);
    }
}

void lens_eye(Geometry &g, glm::vec3 c, float r, uint32_t socket, bool enlarged) {
    // Either factor stays below the 0.8 of the ring before it, so the lens still narrows towards
    // the front.
    const float k = enlarged ? 0.79f : 0.62f;
    const std::array<Ring, 4> rings{{{c.x, c.y, c.z - 0.46f * r, 0.94f * r, 0.94f * r, 0x15223E},
                                     {c.x, c.y, c.z, r, r, socket},
                                     {c.x, c.y, c.z + 0.14f * r, 0.8f * r, 0.8f * r, 0x15223E},
                                     {c.x, c.y, c.z + 0.2f * r, k * r, k * r, 0xFFB52E}}};
    loft(g, Axis::Z, ngon(10), rings, 0xFFF737);
    // Sits 0.02 r in front of the end cap, so the two flat faces do not share a plane. It must
    // come after the loft, because the Sculpt overload splits the pieces by counting back from the
    // end.
    flat_shape(g, {c.x, c.y, c.z + 0.22f * r}, DIAMOND, {0.36f * r, 0.51f * r}, enlarged ? 0xFFFEF8 : 0xFFFFB2);
}
