// Mango Port: a wall of containers on the north quay beside the harbour office, wharves to the north-east,
// east, west and south with two gantry cranes and stacked containers, three freighters and four palm islands.
#include "port/landmarks_routes.hpp"

#include <array>

#include "port/props.hpp"

namespace {

constexpr float SEA = -0.62f;
constexpr uint32_t SLAB = 0x373958;
constexpr uint32_t SLAB_TOP = 0xF08A3E;
constexpr uint32_t TRIM = 0x25435E;
constexpr uint32_t CREAM = 0xFFF1CA;

// Container colours, taken in turn by the wall and the stacks.
constexpr std::array<uint32_t, 6> BOX_COLOURS{{0xFF8152, 0x25879A, 0xEFA433, 0xC34445, 0x497FB4, 0x98A343}};

constexpr float CONTAINER_HEIGHT = 1.86f;
constexpr float STACK_STEP = 1.91f;

// A quay or wharf: a dark slab from under the water up to its orange top, given by its corners in (x, z).
struct Wharf {
    float x0, z0, x1, z1, top;
};
constexpr float WHARF_TOP = 0.3f;
constexpr float QUAY_TOP = 3.3f;
constexpr std::array<Wharf, 5> WHARVES{{
    {-21.0f, -25.6f, 5.6f, -20.6f, QUAY_TOP},  // the north quay under the container wall and the office
    {9.0f, -24.5f, 24.0f, -14.0f, WHARF_TOP},  // north-east, under the first crane
    {16.0f, -6.4f, 22.0f, 9.8f, WHARF_TOP},    // east
    {-22.0f, -10.0f, -16.0f, 6.0f, WHARF_TOP}, // west
    {-18.5f, 16.4f, -6.6f, 25.2f, WHARF_TOP},  // south, under the second crane
}};

// Column x of the container wall and its rows' centre heights; the wall steps down towards its ends.
constexpr std::array<float, 4> WALL_COLUMNS{{-10.87f, -6.61f, -2.35f, 1.91f}};
constexpr std::array<float, 3> WALL_ROWS{{4.23f, 6.14f, 8.05f}};
constexpr std::array<int, 4> WALL_HEIGHTS{{2, 3, 2, 1}};

// Stacks on the east and west wharves: (x, z, containers high).
struct Stack {
    float x, z;
    int high;
};
constexpr std::array<Stack, 13> STACKS{{
    {19.0f, -4.8f, 1},
    {19.0f, -2.6f, 2},
    {19.0f, -0.4f, 3},
    {19.0f, 1.8f, 1},
    {19.0f, 4.0f, 2},
    {19.0f, 6.2f, 1},
    {19.0f, 8.4f, 2},
    {-19.0f, -8.4f, 2},
    {-19.0f, -6.2f, 1},
    {-19.0f, -4.0f, 3},
    {-19.0f, -1.8f, 1},
    {-19.0f, 0.4f, 2},
    {-19.0f, 4.8f, 1},
}};

struct Isle {
    float x, z, radius_x, radius_z;
    float palm_height, lean;
};
constexpr float ISLE_TOP = 0.9f;
constexpr std::array<Isle, 4> ISLES{{
    {-23.5f, -14.5f, 3.2f, 2.8f, 4.6f, 0.6f},
    {20.0f, 20.5f, 3.4f, 3.0f, 5.0f, -0.7f},
    {-23.0f, 12.5f, 3.4f, 3.0f, 4.4f, 0.7f},
    {23.5f, -10.0f, 3.2f, 2.6f, 4.8f, -0.6f},
}};

// Bollards along the wharf edges that face the deck, and lamp posts at their corners.
constexpr std::array<glm::vec3, 13> BOLLARDS{{
    {11.0f, WHARF_TOP, -14.4f},
    {17.5f, WHARF_TOP, -14.4f},
    {22.5f, WHARF_TOP, -14.4f},
    {-18.0f, WHARF_TOP, 24.8f},
    {16.4f, WHARF_TOP, -4.0f},
    {16.4f, WHARF_TOP, 3.0f},
    {16.4f, WHARF_TOP, 9.2f},
    {-16.4f, WHARF_TOP, -9.2f},
    {-16.4f, WHARF_TOP, -2.8f},
    {-16.4f, WHARF_TOP, 5.2f},
    {-17.6f, WHARF_TOP, 16.8f},
    {-12.6f, WHARF_TOP, 16.8f},
    {-7.4f, WHARF_TOP, 16.8f},
}};
constexpr std::array<glm::vec3, 6> LAMPS{{
    {9.6f, WHARF_TOP, -14.6f},
    {16.6f, WHARF_TOP, -5.8f},
    {16.6f, WHARF_TOP, 9.2f},
    {-16.6f, WHARF_TOP, -9.4f},
    {-16.6f, WHARF_TOP, 5.4f},
    {-7.2f, WHARF_TOP, 17.0f},
}};

void add_wharf(Geometry &g, const Wharf &w) {
    const float cx = (w.x0 + w.x1) * 0.5f, cz = (w.z0 + w.z1) * 0.5f, dx = w.x1 - w.x0, dz = w.z1 - w.z0;
    const float bottom = -0.95f, lip = w.top - 0.16f;
    add_box(g, {cx, (bottom + lip) * 0.5f, cz}, {dx, lip - bottom, dz}, {}, SLAB);
    add_box(g, {cx, lip + 0.08f, cz}, {dx + 0.1f, 0.16f, dz + 0.1f}, {}, SLAB_TOP);
}

void add_office(Geometry &g, glm::vec3 foot) {
    const float width = 5.2f, depth = 3.8f, height = 4.2f;
    const glm::vec3 middle = foot + glm::vec3{0.0f, 0.5f * height, 0.0f};
    add_box(g, middle, {width, height, depth}, {}, CREAM);
    add_box(g, foot + glm::vec3{0.0f, 0.55f, 0.0f}, {width + 0.08f, 0.4f, depth + 0.08f}, {}, 0x25879A);
    add_box(g, foot + glm::vec3{0.0f, height - 0.45f, 0.0f}, {width + 0.08f, 0.32f, depth + 0.08f}, {}, SLAB_TOP);
    add_box(g, foot + glm::vec3{0.0f, height + 0.12f, 0.0f}, {width + 0.5f, 0.24f, depth + 0.5f}, {}, SLAB);
    // Four windows and a door on the face towards the deck.
    const float face = foot.z + 0.5f * depth + 0.02f;
    for (int k = 0; k < 4; ++k)
        add_panel(g, {foot.x - 1.95f + 1.3f * float(k), foot.y + 2.45f, face}, {0.42f, 0.0f, 0.0f}, {0.0f, 0.45f, 0.0f},
                  TRIM);
    add_panel(g, {foot.x + 1.7f, foot.y + 1.05f, face}, {0.45f, 0.0f, 0.0f}, {0.0f, 0.7f, 0.0f}, 0x25879A);
    const glm::vec3 mast_foot = foot + glm::vec3{-1.6f, height + 0.24f, 0.0f};
    add_tube(g, mast_foot, mast_foot + glm::vec3{0.0f, 2.6f, 0.0f}, 4, TRIM, 0.07f, 0.05f);
    add_pennant(g, mast_foot + glm::vec3{0.0f, 2.55f, 0.0f}, 0xFFCB52, 1.1f);
}

void add_lamp_post(Geometry &g, glm::vec3 foot) {
    add_tube(g, foot, foot + glm::vec3{0.0f, 3.2f, 0.0f}, 4, TRIM, 0.09f, 0.06f);
    add_ellipsoid(g, foot + glm::vec3{0.0f, 3.35f, 0.0f}, {0.24f, 0.2f, 0.24f}, 4, 2, 0xFFE9A8);
}

} // namespace

void add_mango_port(Geometry &g, const Palette &palette) {
    for (const Wharf &w : WHARVES)
        add_wharf(g, w);
    size_t colour = 0;
    for (size_t c = 0; c < WALL_COLUMNS.size(); ++c)
        for (int r = 0; r < WALL_HEIGHTS[c]; ++r)
            add_container(g, {WALL_COLUMNS[c], WALL_ROWS[size_t(r)], -22.3f},
                          BOX_COLOURS[colour++ % BOX_COLOURS.size()]);
    add_office(g, {-15.8f, QUAY_TOP, -23.4f});
    add_crane(g, {14.08f, WHARF_TOP, -19.3f}, 0x25879A, 1, 1.0f);
    add_crane(g, {-10.9f, WHARF_TOP, 20.88f}, 0xFF8152, -1, 0.9f);
    // Three freighters: a big one moored along the north quay, one loading under the southern crane, and a
    // small coaster off the east side.
    add_freighter(g, {-8.2f, SEA, -17.2f}, 0x373958, 0xFF8152, {24.0f, 2.5f, 5.0f});
    add_freighter(g, {5.6f, SEA, 21.2f}, 0x25879A, 0xEFA433, {14.0f, 1.9f, 4.0f});
    add_freighter(g, {12.6f, SEA, 15.4f}, 0xC34445, 0xFFF1CA, {10.0f, 1.4f, 2.6f});
    for (const Stack &s : STACKS)
        for (int k = 0; k < s.high; ++k)
            add_container(g, {s.x, WHARF_TOP + 0.5f * CONTAINER_HEIGHT + STACK_STEP * float(k), s.z},
                          BOX_COLOURS[colour++ % BOX_COLOURS.size()]);
    const uint32_t grass[3] = {palette[13], palette[14], palette[15]};
    for (const Isle &i : ISLES) {
        add_island(g, palette, {i.x, ISLE_TOP, i.z}, i.radius_x, i.radius_z);
        add_palm(g, palette, {i.x - 0.35f * i.radius_x, ISLE_TOP, i.z + 0.2f * i.radius_z}, i.palm_height, i.lean);
        add_grass_tuft(g, {i.x + 0.3f * i.radius_x, ISLE_TOP + 0.1f, i.z + 0.45f * i.radius_z}, grass, 0.7f);
        add_grass_tuft(g, {i.x - 0.5f * i.radius_x, ISLE_TOP + 0.1f, i.z - 0.4f * i.radius_z}, grass, 0.6f);
        add_bush(g, palette, {i.x + 0.35f * i.radius_x, ISLE_TOP, i.z - 0.1f * i.radius_z});
    }
    for (glm::vec3 b : BOLLARDS)
        add_box(g, b + glm::vec3{0.0f, 0.25f, 0.0f}, {0.34f, 0.5f, 0.34f}, {}, TRIM);
    for (glm::vec3 l : LAMPS)
        add_lamp_post(g, l);
}
