#include <gtest/gtest.h>

#include <cmath>

#include "port/landmarks.hpp"
#include "port/scenery.hpp"

namespace {

Geometry landmarks(int route) {
    Geometry g;
    add_landmarks(g, route_palette(route), route);
    return g;
}

} // namespace

TEST(Landmarks, NothingStandsOnTheDeck) {
    for (int route = 0; route < 3; ++route) {
        const Geometry g = landmarks(route);
        ASSERT_GT(g.triangles(), 4000u) << route;
        int on_deck = 0;
        for (const Vertex &v : g.vertices)
            on_deck += std::fabs(v.position.x) < 12.0f && std::fabs(v.position.z) < 12.0f;
        EXPECT_EQ(on_deck, 0) << "route " << route;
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
    for (int route : {3, 7}) {
        Geometry g;
        add_landmarks(g, route_palette(route), route);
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
        EXPECT_NEAR(total, double(budget[route]), 0.02 * double(budget[route])) << "route " << route;
    }
}
