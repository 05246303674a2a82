/*
 * Builds the landmark geometry of each route and checks its bare triangles: where the vertices
 * lie, how many triangles there are and which routes share a set. The houses are checked by a
 * vertical probe, ground_under, which looks up the island height below each corner from the island
 * triangles alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/vec3.hpp>

#include "port/landmarks.hpp"
#include "port/props.hpp"
#include "port/quay_town.hpp"
#include "port/scenery.hpp"

namespace {

Geometry landmarks(int route) {
    Geometry g;
    add_landmarks(g, route_palette(route), route);
    return g;
}

// The height of the highest upward face of `g` straight above or below the ground point (x, z), if any.
std::optional<float> ground_under(const Geometry &g, float x, float z) {
    std::optional<float> top;
    for (size_t t = 0; t < g.triangles(); ++t) {
        const Vertex *v = &g.vertices[3 * t];
        // Downward faces are no ground, and upright ones must be skipped too: seen from above they
        // have no area, so det would be zero in the divisions below.
        if (v[0].normal.y <= 0.0f)
            continue;
        const glm::vec3 a = v[0].position, b = v[1].position, c = v[2].position;
        // Twice the signed area of the triangle seen from above. Dividing by it turns u and w into
        // the weights of b and c, whatever the winding, and the point is inside when both are at
        // least 0 and their sum is at most 1.
        const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
        const float w = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
        if (u >= 0 && w >= 0 && u + w <= 1) {
            const float y = a.y + u * (b.y - a.y) + w * (c.y - a.y);
            top = top ? std::max(*top, y) : y;
        }
    }
    return top;
}

} // namespace

TEST(Landmarks, NothingStandsOnTheDeck) {
    for (int route = 0; route < 3; ++route) {
        const Geometry g = landmarks(route);
        // Keeps the deck check from passing on an empty or nearly empty geometry.
        ASSERT_GT(g.triangles(), 4000u) << route;
        int on_deck = 0;
        for (const Vertex &v : g.vertices)
            on_deck += std::fabs(v.position.x) < 12.0f && std::fabs(v.position.z) < 12.0f;
        EXPECT_EQ(on_deck, 0) << "route " << route;
    }
}

TEST(Landmarks, EveryQuayHouseStandsOnItsIsland) {
    // Under each base corner of a house the island's ground must rise above the foot of its walls, or the wall
    // ends in mid-air (or over the sea).
    Geometry islands;
    for (const quay::Isle &i : quay::ISLES)
        add_island(islands, route_palette(0), {i.x, i.top, i.z}, i.radius_x, i.radius_z);
    const float foot = quay::HOUSE_GROUND - quay::HOUSE_SINK;
    for (const quay::House &h : quay::HOUSES)
        for (float side : {-0.5f, 0.5f})
            for (float end : {-0.5f, 0.5f}) {
                // The factors of -0.5 and 0.5 step from the house's centre to its four corners.
                const float x = h.x + side * h.width, z = h.z + end * h.depth;
                const std::optional<float> ground = ground_under(islands, x, z);
                // A corner with no island below it counts as ground at -1. The 0.1 asks for clear
                // overlap, not just contact.
                EXPECT_GT(ground.value_or(-1.0f), foot + 0.1f) << "house at " << h.x << ", " << h.z << ": corner " << x
                                                               << ", " << z << (ground ? "" : " over the sea");
            }
}

TEST(Landmarks, StayInsideTheSeaAndAboveTheSeaFloor) {
    for (int route = 0; route < 3; ++route)
        for (const Vertex &v : landmarks(route).vertices) {
            ASSERT_LT(std::hypot(v.position.x, v.position.z), 40.0f) << route; // well inside the hills' far ring
            ASSERT_GE(v.position.y, -1.22f) << route;
            ASSERT_LT(v.position.y, 20.0f) << route;
        }
}

TEST(Landmarks, EachRouteHasItsOwnSetAndLargerRoutesBuildStarReef) {
    const Geometry sunlit = landmarks(0), mango = landmarks(1), reef = landmarks(2);
    EXPECT_NE(sunlit.triangles(), mango.triangles());
    EXPECT_NE(mango.triangles(), reef.triangles());
    // Numbers past the last route use the set of route 2 and do not wrap round, which would give 3
    // the set of route 0 and 7 that of route 1.
    for (int route : {3, 7}) {
        Geometry g;
        add_landmarks(g, route_palette(route), route);
        // Equal counts come first, because the loop indexes both vertex lists with one index.
        ASSERT_EQ(g.triangles(), reef.triangles());
        for (size_t i = 0; i < g.vertices.size(); ++i)
            ASSERT_EQ(g.vertices[i].position, reef.vertices[i].position);
    }
}

TEST(Landmarks, RouteMeshesKeepTheirTriangleBudget) {
    // With the landmarks, each route's one static mesh stays within 2 % of its budget.
    const size_t budget[3] = {7755, 7673, 7760};
    for (int route = 0; route < 3; ++route) {
        const double total = double(build_scenery(route).triangles());
        // For route 0 the allowed difference is 155.1, so 7600 to 7910 triangles pass.
        EXPECT_NEAR(total, double(budget[route]), 0.02 * double(budget[route])) << "route " << route;
    }
}
