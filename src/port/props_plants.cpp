// Islands and what grows on them: palms, bushes and grass tufts.
#include "port/props.hpp"

#include <cmath>
#include <numbers>

namespace {

constexpr float DEGREE = std::numbers::pi_v<float> / 180.0f;

// Sideways axis L and the axis D pointing back towards the deck centre, for shapes that turn to the deck.
struct DeckFacing {
    glm::vec3 side{};
    glm::vec3 back{};
};

// The sine and cosine of the heading come to x / r and -z / r, so back is the unit vector from (x,
// z) to the origin and side is at right angles to it. At (3, -4) side is (0.8, 0, 0.6) and back is
// (-0.6, 0, 0.8).
DeckFacing facing_deck(float x, float z) {
    const float phi = heading_to(x, z);
    return {{std::cos(phi), 0.0f, std::sin(phi)}, {-std::sin(phi), 0.0f, std::cos(phi)}};
}

} // namespace

void add_island(Geometry &g, const Palette &palette, glm::vec3 centre, float radius_x, float radius_z) {
    const float x = centre.x, h = centre.y, z = centre.z;
    // The wobble o, between 0.91 and 1.09, depends on theta but not on y, so all layers bulge at
    // the same places and neighbouring quads share their edges. The centre's x shifts the pattern,
    // so islands differ.
    auto ring = [&](float theta, float k, float y) {
        const float o = 1.0f + 0.09f * std::sin(x + 4.0f * theta);
        return glm::vec3{x + radius_x * k * o * std::cos(theta), y, z + radius_z * k * o * std::sin(theta)};
    };
    // For h = 1 the layers sit at -0.95, 0.37, 0.68 and 1. With h below about 0.26 this one would
    // rise above h - 0.32 and the wall would fold over.
    const float y1 = 0.58f * h - 0.21f;
    for (int i = 0; i < 9; ++i) {
        const float a = float(i) * 40.0f * DEGREE;
        const float b = i == 8 ? 0.0f : float(i + 1) * 40.0f * DEGREE; // the ring closes exactly
        add_quad(g, ring(a, 1.18f, -0.95f), ring(a, 1.01f, y1), ring(b, 1.01f, y1), ring(b, 1.18f, -0.95f), palette[2]);
        add_quad(g, ring(a, 1.01f, y1), ring(a, 0.98f, h - 0.32f), ring(b, 0.98f, h - 0.32f), ring(b, 1.01f, y1),
                 palette[3]);
        add_quad(g, ring(a, 0.98f, h - 0.32f), ring(a, 0.82f, h), ring(b, 0.82f, h), ring(b, 0.98f, h - 0.32f),
                 palette[14]);
        // Taking b before a turns the normal upwards.
        add_triangle(g, centre, ring(b, 0.82f, h), ring(a, 0.82f, h), palette[15]);
    }
}

void add_palm(Geometry &g, const Palette &palette, glm::vec3 foot, float height, float lean) {
    // The lower tube takes a third of the lean and the upper one the rest, which bends the trunk.
    // The upper starts at 0.51 of the height, inside the lower one's end at 0.53, so the joint
    // shows no gap. Thickness scales with height, while lean is a plain distance.
    const float x = foot.x, y = foot.y, z = foot.z, e = height, a = lean;
    add_tube(g, {x, y - 0.04f * e, z}, {x + 0.33f * a, y + 0.53f * e, z + 0.0924f}, 5, 0x864934, 0.057f * e,
             0.036f * e);
    const glm::vec3 crown{x + a, y + e, z + 0.28f};
    add_tube(g, {x + 0.31f * a, y + 0.51f * e, z + 0.0868f}, crown, 5, 0xBD7441, 0.037f * e, 0.026f * e);
    // Each frond half is emitted twice, the second time wound the other way, so it shows from both sides.
    auto both_sides = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, uint32_t colour) {
        add_triangle(g, p0, p1, p2, colour);
        add_triangle(g, p0, p2, p1, colour);
    };
    for (int i = 0; i < 9; ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, spread successive fronds around the crown.
        const float psi = x + 2.4f * float(i);
        const int r = i % 3;
        // Three frond shapes alternate: w = 0, 0.07 and 0.14 cut the reach to 0.58, 0.51 and 0.44
        // of the height, while the tip goes from 0.28 of it below the crown to about 0.05 above.
        const float w = 0.07f * float(r);
        const glm::vec3 u{std::cos(psi), 0.0f, std::sin(psi)};
        const glm::vec3 v{-std::sin(psi), 0.0f, std::cos(psi)};
        const glm::vec3 rib = crown + 0.28f * e * u + glm::vec3{0.0f, e * (w + 0.09f), 0.0f};
        const glm::vec3 tip = crown + (0.58f - w) * e * u + glm::vec3{0.0f, e * (2.35f * w - 0.28f), 0.0f};
        const glm::vec3 lift{0.0f, e * (w + 0.025f), 0.0f};
        const glm::vec3 left = crown + 0.24f * e * u - 0.119f * e * v + lift;
        const glm::vec3 right = crown + 0.24f * e * u + 0.119f * e * v + lift;
        both_sides(crown, rib, left, palette[size_t(13 + r)]);
        both_sides(left, rib, tip, palette[size_t(13 + r)]);
        both_sides(crown, rib, right, palette[14]);
        both_sides(right, rib, tip, palette[14]);
    }
    add_grass_tuft(g, foot, {palette[13], palette[14], palette[15]}, 0.25f * e);
}

void add_bush(Geometry &g, const Palette &palette, glm::vec3 centre) {
    const auto [side, back] = facing_deck(centre.x, centre.z);
    auto blob = [&, side = side](float along, float up, float k, uint32_t colour) {
        add_ellipsoid(g, centre + along * side + glm::vec3{0.0f, up, 0.0f}, {k, 0.9f * k, k}, 6, 3, colour);
    };
    blob(-0.86f, 0.26f, 0.76f, palette[13]);
    blob(0.06f, 0.49f, 0.97f, palette[14]);
    blob(0.88f, 0.24f, 0.68f, palette[15]);
    // The shift along back puts the flowers on the side of the bush that the deck sees.
    auto flower = [&, side = side, back = back](float along, float up, uint32_t colour) {
        add_ellipsoid(g, centre + along * side + 0.79f * back + glm::vec3{0.0f, up, 0.0f}, {0.21f, 0.21f, 0.21f}, 4, 2,
                      colour);
    };
    flower(-0.87f, 0.56f, 0xEF4938);
    flower(-0.22f, 0.94f, 0xFFBD39);
    flower(0.56f, 0.67f, 0xFFF1CA);
}

void add_grass_tuft(Geometry &g, glm::vec3 centre, const uint32_t (&colours)[3], float size) {
    const auto [side, back] = facing_deck(centre.x, centre.z);
    const float t = size;
    const glm::vec3 base = centre - glm::vec3{0.0f, 0.16f, 0.0f};
    for (int i = 0; i < 9; ++i) {
        // Blades are 0.19 t apart but 0.52 t wide at the base, so neighbours overlap without gaps.
        const float m = 0.19f * t * float(i - 4);
        const float depth = 0.048f * float(i);
        const float d = std::sin(centre.x + 2.25f * float(i));
        const glm::vec3 left = base + (m - 0.26f * t) * side + depth * back;
        const glm::vec3 right = base + (m + 0.26f * t) * side + depth * back;
        const glm::vec3 tip = centre + (1.37f * m + t * (0.23f * d + 0.29f)) * side + (depth - 0.17f) * back +
                              glm::vec3{0.0f, t * (0.12f * float(i % 2) + 0.28f * d + 0.73f), 0.0f};
        // Left, right, tip gives a normal towards the deck; each blade is emitted once, for that
        // side only.
        add_triangle(g, left, right, tip, colours[(2 * i) % 3]);
    }
}
