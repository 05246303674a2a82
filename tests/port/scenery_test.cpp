/*
 * Builds the scenery of routes 0 to 2 as plain triangle lists and checks their counts, positions,
 * normals and colours without drawing anything. The count test runs the builders one after another
 * over a single Geometry that is emptied between layers, then compares each layer with a table.
 * The other tests build fresh geometry and look closely at one part of it. Several of them find a
 * plank, box or strip by its place in the vertex list, at three vertices a triangle, so they
 * depend on the order in which the builders emit their parts.
 */
#include "port/scenery.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Everything the scenery builds before the landmarks, layer by layer.
struct Layers {
    // The sizes are in triangles. The board count is kept apart and left out of total(), because
    // the planks' triangles are already in deck.
    size_t sea = 0, streaks = 0, hills = 0, sky = 0, deck = 0, markings = 0, rim = 0, freight = 0;
    int boards = 0;
    size_t total() const { return sea + streaks + hills + sky + deck + markings + rim + freight; }
};

constexpr std::array<float, 16> FLAT_HILLS{};

Layers count_layers(int route) {
    const Palette &palette = route_palette(route);
    Layers l;
    Geometry g;
    // Stores what was added since the last call and empties the list. Without the clear, each
    // figure would also hold the layers before it.
    auto take = [&](size_t &into) {
        into = g.triangles();
        g.vertices.clear();
    };
    add_sea(g, palette);
    take(l.sea);
    add_wave_streaks(g, palette);
    take(l.streaks);
    add_hill_ring(g, 1, FLAT_HILLS, 43.0f);
    add_hill_ring(g, 1, FLAT_HILLS, 32.0f);
    take(l.hills);
    add_sky_life(g, palette, route);
    take(l.sky);
    l.boards = add_deck(g, palette, route);
    take(l.deck);
    add_markings(g, palette, route);
    take(l.markings);
    add_rim(g, palette, route);
    take(l.rim);
    // The freight of all the route's blocks piles up and is taken once, so the figure is a sum
    // over the blocks.
    const auto blocks = ROUTE_BLOCKS[size_t(route)];
    for (size_t i = 0; i < blocks.size(); ++i)
        add_freight(g, palette, route, blocks[i], i);
    take(l.freight);
    return l;
}

// With unit normals, 0.999 allows a tilt of about 2.5 degrees. An empty list passes too.
bool faces_up(const Geometry &g) {
    for (const Vertex &v : g.vertices)
        if (v.normal.y < 0.999f)
            return false;
    return true;
}

} // namespace

TEST(Scenery, LayerCountsPerRoute) {
    struct Case {
        int route;
        int boards;
        size_t per_block, sky, markings, before_landmarks;
    };
    // Route 0 adds up as 160 + 216 + 512 + 622 + 316 + 174 + 520, plus four blocks of 106, which
    // makes 2944.
    for (auto c : {Case{0, 152, 106, 7 * 82 + 48, 174, 2944}, Case{1, 36, 130, 7 * 82 + 48, 174 + 40, 2978},
                   Case{2, 87, 90, 7 * 82, 174, 2882}}) {
        const Layers l = count_layers(c.route);
        EXPECT_EQ(l.sea, 160u) << c.route;
        EXPECT_EQ(l.streaks, 216u) << c.route;
        EXPECT_EQ(l.hills, 512u) << c.route;
        EXPECT_EQ(l.sky, c.sky) << c.route;
        EXPECT_EQ(l.boards, c.boards) << c.route;
        // The deck box takes 12 triangles and each plank two, so 152 planks give 316.
        EXPECT_EQ(l.deck, 12u + 2u * size_t(c.boards)) << c.route;
        EXPECT_EQ(l.markings, c.markings) << c.route;
        EXPECT_EQ(l.rim, 4u * 130u) << c.route;
        EXPECT_EQ(l.freight, c.per_block * ROUTE_BLOCKS[size_t(c.route)].size()) << c.route;
        EXPECT_EQ(l.total(), c.before_landmarks) << c.route;
    }
}

TEST(Scenery, BoardsStaggerAndColour) {
    // Route 0's row 1 is shifted by three quarters: its first plank is clipped to -12 .. -10.5.
    Geometry g;
    const Palette &palette = route_palette(0);
    add_deck(g, palette, 0);
    // 36 + 24 = 60, so the plank under test is vertices 60 to 65.
    const size_t first_of_row_1 = 12 * 3 + 4 * 6; // past the deck box and row 0's four planks
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = first_of_row_1; i < first_of_row_1 + 6; ++i) {
        lo = std::min(lo, g.vertices[i].position.x);
        hi = std::max(hi, g.vertices[i].position.x);
        EXPECT_NEAR(g.vertices[i].position.z, -10.875f, 0.37f);
    }
    // The plank is drawn 0.0175 short at both ends, from -11.9825 to -10.5175.
    EXPECT_NEAR(lo, -12.0f + 0.0175f, 1e-4f);
    EXPECT_NEAR(hi, -10.5f - 0.0175f, 1e-4f);
    // Palette entries are packed with red from bit 16 up and blue in the low byte, while vertex
    // colours run from 0 to 1.
    const uint32_t c18 = palette[18];
    EXPECT_NEAR(g.vertices[first_of_row_1].colour.r, float(c18 >> 16) / 255.0f, 1e-6f);
    EXPECT_NEAR(g.vertices[first_of_row_1].colour.b, float(c18 & 0xFF) / 255.0f, 1e-6f);

    Geometry boards(g);
    // The 36 vertices of the deck box go first, since its sides and underside do not face up.
    boards.vertices.erase(boards.vertices.begin(), boards.vertices.begin() + 36);
    EXPECT_TRUE(faces_up(boards));
}

TEST(Scenery, FlatLayersFaceTheSky) {
    for (int route : {0, 1, 2}) {
        Geometry g;
        add_sea(g, route_palette(route));
        add_wave_streaks(g, route_palette(route));
        add_markings(g, route_palette(route), route);
        EXPECT_TRUE(faces_up(g)) << route;
    }
}

TEST(Scenery, FreightSitsOnItsBlock) {
    for (int route : {0, 1, 2}) {
        const auto blocks = ROUTE_BLOCKS[size_t(route)];
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block &b = blocks[i];
            Geometry g;
            add_freight(g, route_palette(route), route, b, i);
            // The base box follows the body box; shadows take 6 triangles, the body 12.
            const size_t base = (6 + 12) * 3;
            float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
            // The base box is vertices 54 to 89. Its extremes must meet the block's own
            // half-sizes, so what is drawn matches the block's footprint.
            for (size_t k = base; k < base + 36; ++k) {
                const glm::vec3 p = g.vertices[k].position;
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
            }
            EXPECT_NEAR(x0, b.x - b.hx, 1e-5f) << route << " " << i;
            EXPECT_NEAR(x1, b.x + b.hx, 1e-5f) << route << " " << i;
            EXPECT_NEAR(z0, b.z - b.hz, 1e-5f) << route << " " << i;
            EXPECT_NEAR(z1, b.z + b.hz, 1e-5f) << route << " " << i;
            // Every marking faces away from the box.
            for (size_t k = base + 72; k < g.vertices.size(); k += 3) {
                const glm::vec3 p = g.vertices[k].position, n = g.vertices[k].normal;
                EXPECT_GT(n.x * (p.x - b.x) + n.z * (p.z - b.z), 0.0f) << route << " " << i;
            }
        }
    }
}

TEST(Scenery, ReefMarkingsGlowByBlock) {
    const glm::vec3 pink{1.0f, 0x61 / 255.0f, 0x98 / 255.0f}, cyan{0x57 / 255.0f, 1.0f, 0xF0 / 255.0f};
    const auto blocks = ROUTE_BLOCKS[2];
    for (size_t i = 0; i < blocks.size(); ++i) {
        Geometry g;
        add_freight(g, route_palette(2), 2, blocks[i], i);
        // Vertex 126 again: 6 shadow triangles and three boxes of 12 come before it.
        const glm::vec3 strip = g.vertices[(6 + 36) * 3].colour; // the first corner strip
        EXPECT_EQ(strip, (i == 0 || i == 3) ? pink : cyan) << i;
    }
}

TEST(Scenery, SeaReachesItsEdgeEverywhere) {
    Geometry g;
    add_sea(g, route_palette(0));
    float far = 0.0f;
    for (const Vertex &v : g.vertices)
        far = std::max(far, std::hypot(v.position.x, v.position.z));
    EXPECT_NEAR(far, 78.0f, 1e-3f);
    // Each outer-band quad has two corners on the edge, one shared by both its triangles.
    size_t on_edge = 0;
    for (const Vertex &v : g.vertices)
        on_edge += std::fabs(std::hypot(v.position.x, v.position.z) - 78.0f) < 1e-3f;
    EXPECT_EQ(on_edge, 32u * 3u);
}

TEST(Scenery, RouteAboveTheLastBuildsTheLast) {
    const Geometry reef = build_scenery(2), beyond = build_scenery(7);
    ASSERT_EQ(reef.vertices.size(), beyond.vertices.size());
    // The equal sizes asserted above keep the index valid in both lists. A step of 97 is not a
    // multiple of 3, so the samples take in all three corners of triangles.
    for (size_t i = 0; i < reef.vertices.size(); i += 97)
        EXPECT_EQ(reef.vertices[i].position, beyond.vertices[i].position);
}
