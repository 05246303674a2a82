// Star Reef's lantern towers: stacked tiers with lit windows, pink corner posts and hanging lamps.
#include "port/props.hpp"

#include <cmath>

namespace {

constexpr uint32_t POSTS = 0xFF6198;
constexpr uint32_t LEDGES = 0x882F68;
constexpr uint32_t LAMPS = 0xFFC574;
constexpr uint32_t SPIRE = 0xFFDE84;
constexpr uint32_t BALL = 0xFF6198;

constexpr float TIER_HEIGHT = 2.6f;
constexpr float PLINTH = 0.9f;

} // namespace

void add_lantern_tower(Geometry &g, glm::vec3 foot, const TowerColours &colours, float size, int tiers) {
    const float s = size;
    auto at = [&](float x, float y, float z) { return foot + s * glm::vec3{x, y, z}; };
    auto block = [&](float y, glm::vec3 dims, uint32_t colour) { add_box(g, at(0, y, 0), s * dims, {}, colour); };
    block(0.35f, {3.4f, 0.7f, 3.4f}, colours.lower_walls);
    block(0.8f, {3.0f, 0.2f, 3.0f}, LEDGES);
    // The door faces the deck: the side whose outward axis points most nearly back to the centre.
    glm::vec3 out{0.0f, 0.0f, foot.z > 0.0f ? -1.0f : 1.0f};
    if (std::fabs(foot.x) > std::fabs(foot.z))
        out = {foot.x > 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f};
    const glm::vec3 across{out.z, 0.0f, -out.x}; // across x up = out
    add_panel(g, at(0, 1.55f, 0) + s * 1.32f * out, s * 0.35f * across, s * glm::vec3{0.0f, 0.65f, 0.0f},
              colours.windows);
    float width = 2.6f;
    for (int k = 0; k < tiers; ++k) {
        width = 2.6f - 0.3f * float(k);
        const float base = PLINTH + float(k) * TIER_HEIGHT, middle = base + TIER_HEIGHT * 0.5f, h = width * 0.5f;
        block(middle, {width, TIER_HEIGHT, width}, k % 2 == 0 ? colours.lower_walls : colours.upper_walls);
        // Two lit windows on each face.
        const glm::vec3 sides[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
        for (glm::vec3 n : sides) {
            const glm::vec3 u{n.z, 0.0f, -n.x};
            for (float offset : {-0.27f, 0.27f})
                add_panel(g, at(0, middle + 0.1f, 0) + s * ((h + 0.02f) * n + offset * width * u),
                          s * 0.11f * width * u, s * glm::vec3{0.0f, 0.5f, 0.0f}, colours.windows);
        }
        // The corner posts run into the ledges above and below, so their ends never lie flush with the walls'.
        for (float cx : {-h, h})
            for (float cz : {-h, h})
                add_box(g, at(cx, middle, cz), s * glm::vec3{0.28f, TIER_HEIGHT + 0.1f, 0.28f}, {}, POSTS);
        const float ledge = base + TIER_HEIGHT;
        block(ledge, {width + 0.55f, 0.2f, width + 0.55f}, LEDGES);
        // Lamps hang under two opposite corners of the ledge, alternating from tier to tier.
        const float turn = k % 2 == 0 ? 1.0f : -1.0f, reach = h + 0.2f;
        for (float c : {-1.0f, 1.0f})
            add_ellipsoid(g, at(c * reach, ledge - 0.42f, c * turn * reach), s * glm::vec3{0.2f, 0.26f, 0.2f}, 4, 2,
                          LAMPS);
    }
    const float top = PLINTH + float(tiers) * TIER_HEIGHT + 0.1f;
    block(top + 0.12f, {width - 0.2f, 0.24f, width - 0.2f}, LEDGES);
    block(top + 0.74f, {1.2f, 1.0f, 1.2f}, LAMPS);
    const float corner = (width - 0.2f) * 0.5f - 0.15f;
    for (float cx : {-corner, corner})
        for (float cz : {-corner, corner})
            add_tube(g, at(cx, top + 0.24f, cz), at(cx, top + 0.95f, cz), 4, POSTS, s * 0.16f, 0.0f);
    add_tube(g, at(0, top + 1.24f, 0), at(0, top + 1.44f, 0), 4, SPIRE, s * 0.78f, s * 0.74f);
    add_tube(g, at(0, top + 1.44f, 0), at(0, top + 3.6f, 0), 8, SPIRE, s * 0.55f, 0.0f);
    add_ellipsoid(g, at(0, top + 3.78f, 0), s * glm::vec3{0.3f, 0.3f, 0.3f}, 6, 3, BALL);
}
