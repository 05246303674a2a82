// Shapes that are flat in exact arithmetic give the same triangles on every target: a fused multiply-add
// in a cross product of equal edges leaves a rounding error where there must be zero, and the face survives.
#include "draw/geometry.hpp"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

TEST(Degenerate, FlatShapesGiveTheSameTrianglesEverywhere) {
    struct Case {
        const char *name;
        Geometry g;
        size_t want;
    };
    Case cases[] = {{"tube", {}, 0}, {"ellipsoid", {}, 0}, {"box", {}, 12}};
    // Off every axis, with radii and angles that round, so the equal edges carry inexact products.
    add_tube(cases[0].g, {0.3f, -1.7f, 2.1f}, {1.9f, 0.6f, -0.35f}, 1, 0, 0.73f, 0.41f);
    add_ellipsoid(cases[1].g, {-2.2f, 0.9f, 4.3f}, {0.61f, 1.37f, 0.83f}, 1, 7, 0);
    // Zero width: only the two faces across the missing width have area.
    add_box(cases[2].g, {1.3f, 0.7f, -3.1f}, {0.0f, 1.9f, 0.77f}, {0.37f, 1.13f, -0.71f}, 0);

    std::string line = "degenerate vertex counts:";
    for (const Case &c : cases) {
        EXPECT_EQ(c.g.vertices.size(), c.want) << c.name;
        line += " " + std::string(c.name) + "=" + std::to_string(c.g.vertices.size());
    }
    // scripts/test compares this line between the x86-64 and aarch64 builds.
    std::printf("%s\n", line.c_str());
}
