// Star Reef at night: ten reef islands crowned with glowing caps, a neon gate to the north, three lantern
// towers, coral trees with pink globe crowns, and small glowing markers bobbing on the water all around.
#include "port/landmarks_routes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "port/props.hpp"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float SEA = -0.62f;

constexpr uint32_t GATE_PINK = 0xFF3E65;
constexpr uint32_t NEON_CYAN = 0x57FFF0;
constexpr uint32_t LANTERN = 0xFFAB58;
constexpr uint32_t GARLAND = 0xFFDD75;
constexpr uint32_t CREAM = 0xFFF1CA;
constexpr uint32_t STEM = 0x2B1F4F;
constexpr std::array<uint32_t, 3> CORAL{{0xD34395, 0xFF6198, 0xFF99BD}};

struct Reef {
    float x, top, z, radius_x, radius_z;
};
// The three lantern-tower islands first, in tower order, then the rest.
constexpr std::array<Reef, 10> REEFS{{
    {-18.8f, 0.8f, -23.1f, 3.4f, 3.2f},
    {23.4f, 0.8f, -10.5f, 3.4f, 3.2f},
    {-2.8f, 0.8f, 24.3f, 3.7f, 3.4f},
    {9.6f, 0.6f, -21.6f, 3.4f, 2.6f},
    {20.6f, 0.6f, 4.2f, 3.0f, 3.6f},
    {15.6f, 0.7f, 18.6f, 3.6f, 2.8f},
    {-13.2f, 0.6f, 19.2f, 3.4f, 2.8f},
    {-22.6f, 0.7f, 5.6f, 2.8f, 3.4f},
    {-21.2f, 0.6f, -9.2f, 3.0f, 2.6f},
    {6.4f, 0.5f, 17.6f, 2.6f, 2.2f},
}};
constexpr int TOWERS = 3;
constexpr float TOWER_SIZE = 0.92f;

// A glowing crown over an island's top: a low nine-sided dome and nine crystal blades around it. 27 triangles.
void add_reef_cap(Geometry &g, const Palette &palette, const Reef &r) {
    auto ring = [&](float a, float k, float y) {
        return glm::vec3{r.x + k * r.radius_x * std::cos(a), y, r.z + k * r.radius_z * std::sin(a)};
    };
    const glm::vec3 apex{r.x, r.top + 0.38f, r.z};
    for (int i = 0; i < 9; ++i) {
        const float a = float(i) * 2.0f * PI / 9.0f, b = i == 8 ? 0.0f : float(i + 1) * 2.0f * PI / 9.0f;
        add_triangle(g, apex, ring(b, 0.8f, r.top), ring(a, 0.8f, r.top), palette[size_t(13 + i % 3)]);
    }
    for (int i = 0; i < 9; ++i) {
        const float a = (float(i) + 0.5f) * 2.0f * PI / 9.0f, spread = 0.12f;
        const glm::vec3 left = ring(a - spread, 0.66f, r.top), right = ring(a + spread, 0.66f, r.top);
        const glm::vec3 tip = ring(a, 0.74f, r.top + 0.8f + 0.35f * float((i * 4) % 3));
        const uint32_t colour = palette[size_t(15 - i % 2)];
        add_triangle(g, left, right, tip, colour);
        add_triangle(g, left, tip, right, colour);
    }
}

// A coral tree: a dark stem forking into two branches, each end under a pink globe. 112 triangles.
void add_coral_tree(Geometry &g, glm::vec3 foot, float size, float turn) {
    const float s = size;
    const glm::vec3 side{std::cos(turn), 0.0f, std::sin(turn)};
    const glm::vec3 fork = foot + glm::vec3{0.0f, 1.2f * s, 0.0f}, crown = foot + glm::vec3{0.0f, 2.0f * s, 0.0f};
    add_tube(g, foot - glm::vec3{0.0f, 0.2f, 0.0f}, crown, 5, STEM, 0.13f * s, 0.08f * s);
    for (float k : {-1.0f, 1.0f}) {
        const glm::vec3 end = fork + glm::vec3{0.0f, 0.9f * s + 0.2f * k * s, 0.0f} + 0.75f * k * s * side;
        add_tube(g, fork, end, 4, STEM, 0.08f * s, 0.05f * s);
        add_ellipsoid(g, end, s * glm::vec3{0.45f, 0.4f, 0.45f}, 6, 3, CORAL[k < 0.0f ? 1 : 2]);
    }
    add_ellipsoid(g, crown + glm::vec3{0.0f, 0.25f * s, 0.0f}, s * glm::vec3{0.58f, 0.5f, 0.58f}, 6, 3, CORAL[0]);
}

// A rope of four sagging tube segments between two points at the same height.
void add_swag(Geometry &g, glm::vec3 from, glm::vec3 to, float sag, uint32_t colour) {
    auto point = [&](int k) {
        const float t = float(k) / 4.0f, u = 2.0f * t - 1.0f;
        return from + (to - from) * t - glm::vec3{0.0f, sag * (1.0f - u * u), 0.0f};
    };
    for (int k = 0; k < 4; ++k)
        add_tube(g, point(k), point(k + 1), 4, colour, 0.05f, 0.05f);
}

void add_neon_gate(Geometry &g, const Palette &palette) {
    const float z = -20.4f, left = -8.9f, right = 0.7f, middle = (left + right) * 0.5f;
    for (float x : {left, right}) {
        add_box(g, {x, -0.3f, z}, {1.7f, 1.4f, 1.7f}, {}, palette[19]);
        add_box(g, {x, 4.0f, z}, {0.8f, 7.2f, 0.8f}, {}, GATE_PINK);
    }
    add_box(g, {middle, 6.3f, z}, {11.6f, 0.45f, 0.7f}, {}, GATE_PINK);
    add_box(g, {middle, 6.85f, z}, {10.6f, 0.65f, 0.55f}, {}, palette[19]);
    add_box(g, {middle, 7.42f, z}, {13.4f, 0.5f, 0.9f}, {}, NEON_CYAN);
    add_box(g, {middle, 8.3f, z}, {3.0f, 1.2f, 0.3f}, {}, palette[19]);
    add_panel(g, {middle, 8.3f, z + 0.17f}, {1.25f, 0.0f, 0.0f}, {0.0f, 0.42f, 0.0f}, NEON_CYAN);
    // Two lantern globes hanging in their frames just inside the pillars.
    for (float x : {left + 1.3f, right - 1.3f}) {
        add_tube(g, {x, 6.1f, z}, {x, 5.75f, z}, 4, palette[19], 0.05f, 0.0f);
        add_box(g, {x, 5.7f, z}, {0.62f, 0.14f, 0.62f}, {}, palette[19]);
        add_box(g, {x, 4.66f, z}, {0.5f, 0.12f, 0.5f}, {}, palette[19]);
        add_ellipsoid(g, {x, 5.18f, z}, {0.4f, 0.46f, 0.4f}, 6, 3, LANTERN);
    }
    // A gold garland across the front of the gate with cream tags hanging from it.
    const glm::vec3 from{left + 0.4f, 6.0f, z + 0.5f}, to{right - 0.4f, 6.0f, z + 0.5f};
    add_swag(g, from, to, 1.1f, GARLAND);
    for (int k = 1; k <= 5; ++k) {
        const float t = float(k) / 6.0f, u = 2.0f * t - 1.0f;
        const glm::vec3 hang = from + (to - from) * t - glm::vec3{0.0f, 1.1f * (1.0f - u * u) + 0.26f, 0.0f};
        add_panel(g, hang, {0.14f, 0.0f, 0.0f}, {0.0f, 0.2f, 0.0f}, CREAM);
        add_panel(g, hang, {0.0f, 0.2f, 0.0f}, {0.14f, 0.0f, 0.0f}, CREAM);
    }
}

} // namespace

void add_star_reef(Geometry &g, const Palette &palette) {
    for (const Reef &r : REEFS) {
        add_island(g, palette, {r.x, r.top, r.z}, r.radius_x, r.radius_z);
        add_reef_cap(g, palette, r);
    }
    add_neon_gate(g, palette);
    for (int t = 0; t < TOWERS; ++t) {
        const Reef &r = REEFS[size_t(t)];
        add_lantern_tower(g, {r.x, r.top, r.z}, {}, TOWER_SIZE, t == TOWERS - 1 ? 3 : 2);
    }
    // Two coral trees on every island's shoulder, and one by the gate.
    for (size_t i = 0; i < REEFS.size(); ++i) {
        const Reef &r = REEFS[i];
        for (int k = 0; k < 2; ++k) {
            const float a = 2.4f * float(i) + 1.0f + PI * float(k) + 0.6f * float(k);
            const float reach = i < size_t(TOWERS) ? 0.72f : 0.5f;
            const glm::vec3 foot{r.x + reach * r.radius_x * std::cos(a), r.top, r.z + reach * r.radius_z * std::sin(a)};
            add_coral_tree(g, foot, 0.8f + 0.25f * float((i + size_t(k)) % 3), a);
        }
    }
    add_coral_tree(g, {-11.2f, SEA + 0.2f, -19.0f}, 1.1f, 0.4f);
    // The glowing markers: a dark float with a lit cone on it, spread over the water by a fixed walk.
    for (int k = 0; k < 32; ++k) {
        // Measured out from the rim's square edge, so no marker drifts in over the deck's corners.
        const float a = 2.4f * float(k);
        const float edge = 12.6f / std::max(std::fabs(std::sin(a)), std::fabs(std::cos(a)));
        const float rho = edge + 1.6f + float((11 * k) % 31) * 0.42f;
        const glm::vec3 at{rho * std::sin(a), SEA + 0.05f, -rho * std::cos(a)};
        add_panel(g, at, {0.0f, 0.0f, 0.22f}, {0.22f, 0.0f, 0.0f}, palette[19]);
        add_tube(g, at, at + glm::vec3{0.0f, 0.7f, 0.0f}, 4, k % 4 == 3 ? CREAM : palette[20], 0.17f, 0.0f);
    }
}
