#include <gtest/gtest.h>

#include <algorithm>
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

// What a look from `eye` along `look` meets first: 1 a face turned towards it, -1 a face turned away (culled, so
// whatever lies behind shows through), 0 nothing. Of two faces at one spot (a two-sided sail) the front one shows.
int first_face(const Geometry &g, glm::vec3 eye, glm::vec3 look) {
    float nearest = INFINITY;
    int seen = 0;
    for (size_t t = 0; t < g.triangles(); ++t) {
        const glm::vec3 a = g.vertices[3 * t].position, ab = g.vertices[3 * t + 1].position - a,
                        ac = g.vertices[3 * t + 2].position - a;
        const glm::vec3 p = glm::cross(look, ac);
        const float det = glm::dot(ab, p);
        if (std::fabs(det) < 1e-12f)
            continue;
        const glm::vec3 s = eye - a, q = glm::cross(s, ab);
        const float u = glm::dot(s, p) / det, v = glm::dot(look, q) / det, distance = glm::dot(ac, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || distance <= 0 || distance > nearest + 1e-4f)
            continue;
        const int side = glm::dot(g.vertices[3 * t].normal, look) < 0 ? 1 : -1;
        if (distance < nearest - 1e-4f)
            seen = side;
        else
            seen = std::max(seen, side);
        nearest = std::min(nearest, distance);
    }
    return seen;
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
         56},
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

TEST(Props, IslandStaysWithinItsReachAndHeight) {
    struct Case {
        glm::vec3 centre;
        float rx, rz;
    };
    for (const Case &c :
         {Case{{0, 1, 0}, 4, 3}, Case{{-10.4f, 1.02f, -20.2f}, 4.4f, 4.1f}, Case{{7, 0.5f, 30}, 2, 6}}) {
        const Geometry g = build([&](Geometry &g) { add_island(g, sunlit(), c.centre, c.rx, c.rz); });
        float reach_x = 0, reach_z = 0, low = 1e9f, high = -1e9f;
        for (const Vertex &v : g.vertices) {
            reach_x = std::max(reach_x, std::fabs(v.position.x - c.centre.x));
            reach_z = std::max(reach_z, std::fabs(v.position.z - c.centre.z));
            low = std::min(low, v.position.y);
            high = std::max(high, v.position.y);
        }
        EXPECT_LE(reach_x, 1.18f * 1.09f * c.rx + 1e-4f);
        EXPECT_GT(reach_x, 1.18f * 0.91f * c.rx); // the rock foot really spreads out that far
        EXPECT_LE(reach_z, 1.18f * 1.09f * c.rz + 1e-4f);
        EXPECT_FLOAT_EQ(low, -0.95f);
        EXPECT_FLOAT_EQ(high, c.centre.y);
        // Seen from above, every face of the mound points up or outwards, never into the island.
        for (size_t i = 0; i < g.vertices.size(); i += 3) {
            const glm::vec3 mid =
                (g.vertices[i].position + g.vertices[i + 1].position + g.vertices[i + 2].position) / 3.0f;
            const glm::vec3 out{mid.x - c.centre.x, 0, mid.z - c.centre.z};
            EXPECT_GE(glm::dot(g.vertices[i].normal, out) + g.vertices[i].normal.y, 0.0f) << i;
        }
    }
}

TEST(Props, PalmWithoutLeanHasItsCrownAboveItsFoot) {
    const glm::vec3 foot{5, 1, -22};
    const Geometry g = build([&](Geometry &g) { add_palm(g, sunlit(), foot, 4, 0); });
    // The upper trunk tube ends on the crown; its end ring is centred there, so the crown is the ring's middle.
    const glm::vec3 crown{5, 5, -22 + 0.28f};
    float nearest = 1e9f;
    for (const Vertex &v : g.vertices)
        nearest = std::min(nearest, glm::length(v.position - crown));
    EXPECT_NEAR(nearest, 0.0f, 1e-5f); // every frond starts at the crown point itself
    // With a lean the crown moves along +x by exactly the lean.
    const Geometry leaning = build([&](Geometry &g) { add_palm(g, sunlit(), foot, 4, 1.5f); });
    float leaning_nearest = 1e9f;
    for (const Vertex &v : leaning.vertices)
        leaning_nearest = std::min(leaning_nearest, glm::length(v.position - (crown + glm::vec3{1.5f, 0, 0})));
    EXPECT_NEAR(leaning_nearest, 0.0f, 1e-5f);
}

TEST(Props, PennantAndSailsLookTheSameFromBothSides) {
    struct Case {
        const char *name;
        std::function<void(Geometry &)> shape;
        size_t from, to; // the two-sided run of triangles
    };
    const Case cases[] = {
        {"pennant",
         [](Geometry &g) {
             add_pennant(g, {0, 5, 0}, 0xEF4938, 0.6f);
         },
         0, 10},
        {"sails",
         [](Geometry &g) {
             add_sailboat(g, {0, -0.62f, 0}, 0xEF4938, 1.3f);
         },
         44, 56},
    };
    for (const Case &c : cases) {
        const Geometry g = build(c.shape);
        ASSERT_GE(g.triangles(), c.to) << c.name;
        // Seen from either side the same surface shows: for every face, the faces lying in its plane and facing
        // the other way cover exactly as much area as those facing its way (quads may split along either diagonal).
        auto area = [&](size_t t) {
            const Vertex *v = &g.vertices[3 * t];
            return 0.5f * glm::length(glm::cross(v[1].position - v[0].position, v[2].position - v[0].position));
        };
        for (size_t t = c.from; t < c.to; ++t) {
            const Vertex *a = &g.vertices[3 * t];
            float front = 0, back = 0;
            for (size_t u = c.from; u < c.to; ++u) {
                const Vertex *b = &g.vertices[3 * u];
                const float along = glm::dot(a[0].normal, b[0].normal);
                if (std::fabs(glm::dot(a[0].normal, b[0].position - a[0].position)) > 1e-5f)
                    continue; // not in the same plane
                if (along > 0.9999f)
                    front += area(u);
                else if (along < -0.9999f)
                    back += area(u);
            }
            EXPECT_NEAR(front, back, 1e-5f) << c.name << " triangle " << t;
        }
    }
}

TEST(Props, SailboatShowsNoWaterThroughItsHullFromTheDeck) {
    // From the deck, every part of a boat a look is aimed at must show its front first: a face turned away is
    // culled and the sea shows through.
    const glm::vec3 waterline{0.9f, -0.62f, -23.6f};
    const Geometry boat = build([&](Geometry &g) { add_sailboat(g, waterline, 0xEF4938, 1.3f); });
    for (glm::vec3 eye :
         {glm::vec3{0, 1.42f, 0}, glm::vec3{-11, 1.42f, -11}, glm::vec3{11, 1.42f, -11}, glm::vec3{0, 1.42f, -11.5f}}) {
        int through = 0;
        for (size_t t = 0; t < boat.triangles(); ++t) {
            const glm::vec3 middle = (boat.vertices[3 * t].position + boat.vertices[3 * t + 1].position +
                                      boat.vertices[3 * t + 2].position) /
                                     3.0f;
            through += first_face(boat, eye, glm::normalize(middle - eye)) < 0;
        }
        EXPECT_EQ(through, 0) << "from " << eye.x << ", " << eye.z;
    }
}

TEST(Props, TuftsAndBushesTurnTowardsTheDeck) {
    const uint32_t grass[3] = {1, 2, 3};
    for (glm::vec3 at : {glm::vec3{0, 1, -20}, glm::vec3{20, 1, 0}, glm::vec3{-14, 1, 14}, glm::vec3{3, 1, 25}}) {
        const glm::vec3 to_deck = glm::normalize(glm::vec3{-at.x, 0, -at.z});
        const Geometry tuft = build([&](Geometry &g) { add_grass_tuft(g, at, grass, 1.0f); });
        for (size_t i = 0; i < tuft.vertices.size(); i += 3)
            EXPECT_GT(glm::dot(tuft.vertices[i].normal, to_deck), 0.3f) << at.x << "," << at.z << " blade " << i / 3;
        // The flowers sit on the deck side of the bush: their centre is nearer the deck than the bush's.
        const Geometry bush = build([&](Geometry &g) { add_bush(g, sunlit(), at); });
        glm::vec3 flowers{0};
        for (size_t i = 72 * 3; i < bush.vertices.size(); ++i)
            flowers += bush.vertices[i].position;
        flowers /= float(bush.vertices.size() - 72 * 3);
        EXPECT_NEAR(glm::dot(flowers - at, to_deck), 0.79f, 0.05f) << at.x << "," << at.z;
    }
}

TEST(Props, CraneBoomReachesTheWayItFaces) {
    for (int facing : {1, -1}) {
        const glm::vec3 foot{14.08f, 0.3f, -19.3f};
        const Geometry g = build([&](Geometry &g) { add_crane(g, foot, 0x25879A, facing, 1.0f); });
        float towards = 0;
        for (const Vertex &v : g.vertices)
            towards = std::max(towards, -float(facing) * (v.position.x - foot.x));
        EXPECT_NEAR(towards, 14.0f, 0.5f) << facing;
    }
}
