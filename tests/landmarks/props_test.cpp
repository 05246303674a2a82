#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "port/props.hpp"

namespace {

const Palette &sunlit() { return ROUTE_PALETTES[0]; }

Geometry build(const std::function<void(Geometry &)> &shape) {
    Geometry g;
    shape(g);
    return g;
}

} // namespace

TEST(Props, TriangleCounts) {
    const uint32_t grass[3] = {1, 2, 3};
    struct Case {
        const char *name;
        std::function<void(Geometry &)> shape;
        size_t triangles;
    };
    const Case cases[] = {
        {"island",
         [](Geometry &g) {
             add_island(g, sunlit(), {14, 1.1f, -20}, 5, 4);
         },
         63},
        {"palm",
         [](Geometry &g) {
             add_palm(g, sunlit(), {14, 1.1f, -20}, 4.2f, 0.6f);
         },
         113},
        {"bush",
         [](Geometry &g) {
             add_bush(g, sunlit(), {-13, 1, 22});
         },
         96},
        {"tuft",
         [&](Geometry &g) {
             add_grass_tuft(g, {3, 1, 17}, grass, 0.8f);
         },
         9},
        {"sailboat",
         [](Geometry &g) {
             add_sailboat(g, {0.9f, -0.62f, -23.6f}, 0xEF4938, 1.3f);
         },
         48},
        {"pennant",
         [](Geometry &g) {
             add_pennant(g, {0, 5, 0}, 0xEF4938, 0.6f);
         },
         10},
        {"container",
         [](Geometry &g) {
             add_container(g, {-10.87f, 4.23f, -22.3f}, 0xFF8152);
         },
         56},
        {"crane",
         [](Geometry &g) {
             add_crane(g, {14.08f, 0.4f, -19.3f}, 0x25879A, 1, 1.0f);
         },
         524},
        {"mirrored crane",
         [](Geometry &g) {
             add_crane(g, {-10.9f, 0.4f, 20.88f}, 0x25879A, -1, 0.9f);
         },
         524},
        {"freighter",
         [](Geometry &g) {
             add_freighter(g, {20, -0.62f, 30}, 0x25879A, 0xFF8152, {});
         },
         110},
        {"lantern tower",
         [](Geometry &g) {
             add_lantern_tower(g, {-18.8f, 0.8f, -23.1f}, {}, 1.0f, 2);
         },
         332},
        {"tallest tower",
         [](Geometry &g) {
             add_lantern_tower(g, {-2.8f, 0.8f, 24.3f}, {}, 1.0f, 3);
         },
         436},
    };
    for (const Case &c : cases)
        EXPECT_EQ(build(c.shape).triangles(), c.triangles) << c.name;
}
