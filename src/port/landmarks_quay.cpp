// Sunlit Quay: a lighthouse on its island to the north-west, a seaside town on the islands north and south,
// palms, bushes and grass, sailboats on the water, plank jetties and rope garlands along the rim.
#include "port/landmarks_routes.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "port/props.hpp"
#include "port/quay_town.hpp"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float SEA = -0.62f;

constexpr uint32_t CREAM = 0xFFF1CA;
constexpr uint32_t RED = 0xEF4938;
constexpr uint32_t LAMP = 0xFFDF74;
constexpr uint32_t ROOF = 0x995042;

using quay::House;
using quay::Isle;
using quay::ISLES;

struct Plant {
    float x, z, height, lean;
    int isle;
};
constexpr std::array<Plant, 9> PALMS{{
    {-7.7f, -18.0f, 4.6f, 0.7f, 0},
    {17.4f, -21.2f, 5.2f, -0.6f, 1},
    {18.8f, -27.4f, 4.4f, 0.5f, 2},
    {-8.6f, 25.8f, 4.8f, 0.6f, 3},
    {-1.2f, 26.6f, 5.4f, -0.7f, 4},
    {-1.6f, 23.4f, 4.2f, 0.5f, 4},
    {21.6f, 12.2f, 5.0f, -0.8f, 5},
    {23.6f, 10.6f, 4.0f, 0.6f, 5},
    {-23.0f, -3.8f, 4.8f, 0.7f, 6},
}};
constexpr std::array<Plant, 4> BUSHES{{
    {7.6f, -23.6f, 0, 0, 1},
    {-8.2f, 21.6f, 0, 0, 3},
    {21.4f, 9.8f, 0, 0, 5},
    {-22.4f, -6.2f, 0, 0, 6},
}};

struct Boat {
    float x, z;
    uint32_t stripe;
};
constexpr std::array<Boat, 4> BOATS{{
    {0.9f, -23.6f, 0xEF4938},
    {23.4f, -3.5f, 0xFFBD39},
    {-22.6f, 9.9f, 0x028E9D},
    {8.4f, 21.0f, 0xEF4938},
}};

// Grass tufts scattered over every island: tufts per island, in island order.
constexpr std::array<int, 7> TUFTS{{8, 11, 9, 11, 8, 10, 9}};

void add_lighthouse(Geometry &g, const Palette &palette) {
    const float x = -10.4f, z = -20.2f;
    auto up = [&](float y) { return glm::vec3{x, y, z}; };
    add_tube(g, up(1.02f), up(1.87f), 12, palette[19], 2.46f, 2.46f);
    // Five tapering bands, cream and red, from radius 2.21 at the foot to 1.26 under the gallery.
    auto radius_at = [](float y) { return 2.21f + (1.26f - 2.21f) * (y - 1.87f) / (11.03f - 1.87f); };
    for (int k = 0; k < 5; ++k) {
        const float y0 = 1.87f + float(k) * (11.03f - 1.87f) / 5.0f, y1 = y0 + (11.03f - 1.87f) / 5.0f;
        add_tube(g, up(y0), up(y1), 12, k % 2 == 0 ? CREAM : RED, radius_at(y0), radius_at(y1));
    }
    // Windows in four rows up the tower, looking out over the deck and to either side of it.
    const float towards_deck = std::atan2(-z, -x);
    for (int row = 0; row < 4; ++row) {
        const float y = 3.2f + 2.05f * float(row);
        for (int k = -1; k <= 1; ++k) {
            const float a = towards_deck + 0.95f * float(k) + 0.3f * float(row % 2);
            const glm::vec3 out{std::cos(a), 0.0f, std::sin(a)}, across{out.z, 0.0f, -out.x};
            add_panel(g, up(y) + (radius_at(y) + 0.03f) * out, 0.2f * across, {0.0f, 0.34f, 0.0f}, palette[19]);
        }
    }
    // Flared gallery, its deck and the railing: posts, balusters between them and rails, every 45 degrees.
    add_tube(g, up(11.03f), up(11.5f), 12, palette[19], 1.26f, 1.86f);
    add_tube(g, up(11.5f), up(11.64f), 12, CREAM, 1.92f, 1.92f);
    auto rim_point = [&](float a, float r, float y) { return glm::vec3{x + r * std::cos(a), y, z + r * std::sin(a)}; };
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * PI / 4.0f, b = a + PI / 8.0f, next = a + PI / 4.0f;
        add_box(g, rim_point(a, 1.8f, 12.0f), {0.1f, 0.72f, 0.1f}, {0.0f, -a, 0.0f}, palette[19]);
        add_box(g, rim_point(b, 1.76f, 11.92f), {0.05f, 0.56f, 0.05f}, {0.0f, -b, 0.0f}, palette[19]);
        add_beam(g, rim_point(a, 1.8f, 12.32f), rim_point(next, 1.8f, 12.32f), 0.07f, 0.07f, palette[19]);
    }
    add_tube(g, up(11.64f), up(11.87f), 12, palette[19], 1.3f, 1.24f);
    add_tube(g, up(11.87f), up(13.44f), 12, LAMP, 1.18f, 1.18f);
    add_tube(g, up(13.44f), up(14.83f), 12, RED, 1.46f, 0.0f);
    add_tube(g, up(14.6f), up(16.49f), 4, palette[19], 0.07f, 0.045f);
    add_pennant(g, up(16.45f), RED, 0.95f);
}

void add_house(Geometry &g, const House &h) {
    const float ground = quay::HOUSE_GROUND, base = ground - quay::HOUSE_SINK, top = ground + h.height - 1.0f;
    const float rise = 0.42f * h.depth;
    add_box(g, {h.x, (base + top) * 0.5f, h.z}, {h.width, top - base, h.depth}, {}, h.walls);
    // Two roof slabs meeting at a ridge along x, with gable faces closing the ends.
    const float pitch = std::atan2(rise, 0.5f * h.depth);
    const float slope = std::sqrt(0.25f * h.depth * h.depth + rise * rise) + 0.32f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 lift = 0.07f * glm::vec3{0.0f, std::cos(pitch), side * std::sin(pitch)};
        add_box(g, glm::vec3{h.x, top + 0.5f * rise, h.z + side * 0.25f * h.depth} + lift,
                {h.width + 0.36f, 0.14f, slope}, {side * pitch, 0.0f, 0.0f}, ROOF);
        const float end = h.x + side * 0.5f * h.width;
        const glm::vec3 front{end, top, h.z + 0.5f * h.depth}, back{end, top, h.z - 0.5f * h.depth},
            ridge{end, top + rise, h.z};
        if (side > 0.0f)
            add_triangle(g, front, back, ridge, h.walls);
        else
            add_triangle(g, back, front, ridge, h.walls);
    }
    // Chimney with its cap, standing out of the back slope.
    const glm::vec3 chimney{h.x + 0.28f * h.width, top + rise * 0.75f, h.z - h.front * 0.18f * h.depth};
    add_box(g, chimney, {0.5f, rise + 0.5f, 0.5f}, {}, 0xC86B4E);
    add_box(g, chimney + glm::vec3{0.0f, 0.5f * rise + 0.3f, 0.0f}, {0.66f, 0.14f, 0.66f}, {}, 0x325576);
    // Door and windows on the front, one window on each end wall.
    const float face = h.z + h.front * (0.5f * h.depth + 0.02f);
    auto front_panel = [&](float u, float y, float half_w, float half_h, uint32_t colour) {
        const glm::vec3 across{h.front * half_w, 0.0f, 0.0f};
        add_panel(g, {h.x + u, y, face}, across, {0.0f, half_h, 0.0f}, colour);
    };
    front_panel(-0.18f * h.width, ground + 0.62f, 0.4f, 0.62f, 0x028E9D);
    front_panel(0.24f * h.width, ground + 1.25f, 0.42f, 0.36f, 0x325576);
    front_panel(-0.18f * h.width, top - 0.75f, 0.42f, 0.36f, 0x325576);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 centre{h.x + side * (0.5f * h.width + 0.02f), top - 0.9f, h.z};
        add_panel(g, centre, {0.0f, 0.0f, -side * 0.36f}, {0.0f, 0.36f, 0.0f}, 0x325576);
    }
}

void add_jetty(Geometry &g, float x, float z) {
    add_box(g, {x, -0.2f, z}, {6.8f, 0.25f, 1.9f}, {}, 0xBB7849);
    for (float px : {-2.9f, 2.9f})
        for (float pz : {-0.75f, 0.75f})
            add_tube(g, {x + px, -1.0f, z + pz}, {x + px, -0.02f, z + pz}, 4, 0x7C4635, 0.12f, 0.12f);
}

// A rope that sags from one rim post to the next in four tube segments.
void add_garland(Geometry &g, float from, float to, float z) {
    auto point = [&](int k) {
        const float t = float(k) / 4.0f, sag = 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f);
        return glm::vec3{from + (to - from) * t, 0.52f - 0.23f * sag, z};
    };
    for (int k = 0; k < 4; ++k)
        add_tube(g, point(k), point(k + 1), 4, 0xF8C874, 0.035f, 0.035f);
}

} // namespace

void add_sunlit_quay(Geometry &g, const Palette &palette) {
    for (const Isle &i : ISLES)
        add_island(g, palette, {i.x, i.top, i.z}, i.radius_x, i.radius_z);
    add_lighthouse(g, palette);
    for (const House &h : quay::HOUSES)
        add_house(g, h);
    for (const Plant &p : PALMS)
        add_palm(g, palette, {p.x, ISLES[size_t(p.isle)].top, p.z}, p.height, p.lean);
    for (const Plant &b : BUSHES)
        add_bush(g, palette, {b.x, ISLES[size_t(b.isle)].top, b.z});
    // The grass field: tufts spread over each island's top by a fixed golden-angle walk.
    const uint32_t grass[3] = {palette[13], palette[14], palette[15]};
    for (size_t i = 0; i < ISLES.size(); ++i) {
        const Isle &isle = ISLES[i];
        for (int k = 0; k < TUFTS[i]; ++k) {
            const float a = 2.4f * float(k) + float(i), r = 0.42f + 0.36f * float((k * 5) % 7) / 6.0f;
            add_grass_tuft(
                g,
                {isle.x + r * isle.radius_x * std::cos(a), isle.top + 0.1f, isle.z + r * isle.radius_z * std::sin(a)},
                grass, 0.55f + 0.1f * float(k % 3));
        }
    }
    for (const Boat &b : BOATS)
        add_sailboat(g, {b.x, SEA, b.z}, b.stripe, 1.3f);
    for (float z : {-14.87f, 14.87f})
        for (float x : {-3.9f, 3.9f})
            add_jetty(g, x, z);
    const float posts[4] = {-9.3f, -3.1f, 3.1f, 9.3f};
    for (float z : {-12.57f, 12.57f})
        for (int k = 0; k < 3; ++k)
            add_garland(g, posts[k], posts[k + 1], z);
}
