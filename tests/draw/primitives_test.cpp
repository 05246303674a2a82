/*
 * Pins down the triangles that the shape builders append to a Geometry: corner order, normals,
 * face order, counts and the inputs that must add nothing. Vertices come in threes, so a test
 * finds a given face by its index in the list. The builders append, so a test that reuses one
 * Geometry relies on the earlier calls having left it empty. The shared helpers compare single
 * vectors or walk a whole convex shape.
 */
#include "draw/geometry.hpp"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

void expect_near(glm::vec3 got, glm::vec3 want, const char *what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// Every triangle of a convex shape is flat, unit-normal, wound counter-clockwise seen from its normal, and faces
// away from the shape's inside point.
void expect_flat_and_outward(const Geometry &g, glm::vec3 inside) {
    // A failed ASSERT leaves this helper but not the calling test. It guards the loop, which reads
    // i + 1 and i + 2.
    ASSERT_EQ(g.vertices.size() % 3, 0u);
    for (size_t i = 0; i < g.vertices.size(); i += 3) {
        const Vertex &a = g.vertices[i], &b = g.vertices[i + 1], &c = g.vertices[i + 2];
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-5f);
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, c.normal);
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product is not normalised. Its length is twice the area, so only the sign is
        // tested and small triangles count like large ones.
        EXPECT_GT(glm::dot(n, a.normal), 0.0f) << "triangle " << i / 3;
        const glm::vec3 middle = (a.position + b.position + c.position) / 3.0f;
        // The centroid test holds only for a convex shape with `inside` strictly within it.
        EXPECT_GT(glm::dot(middle - inside, a.normal), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
}

} // namespace

TEST(Face, DropsDegenerateAndSplitsQuads) {
    Geometry g;
    // With a count of 3 the fourth corner is just filler.
    add_face(g, {glm::vec3{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {}}, 3, 0xFFFFFF);
    EXPECT_TRUE(g.vertices.empty()) << "collinear triangle";
    // The second half (p0, p2, p3) does have area here, but the quad must go as a whole when its
    // first three points give no normal.
    add_face(g, {glm::vec3{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, -5}}, 4, 0xFFFFFF);
    EXPECT_TRUE(g.vertices.empty()) << "quad whose first three points are collinear";
    add_face(g, {glm::vec3{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}, {}}, 3, 0xFFFFFF);
    EXPECT_TRUE(g.vertices.empty()) << "non-finite point";

    // The list is still empty after the rejected faces, so the indices below start at this quad.
    add_face(g, {glm::vec3{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 4, 0xFF8000);
    ASSERT_EQ(g.vertices.size(), 6u);
    expect_near(g.vertices[0].normal, {0, 0, 1}, "quad normal");
    expect_near(g.vertices[3].position, {0, 0, 0}, "second half starts at p0");
    expect_near(g.vertices[4].position, {1, 1, 0}, "second half goes through p2");
    expect_near(g.vertices[5].position, {0, 1, 0}, "second half ends at p3");
    expect_near(g.vertices[5].colour, {1, 128.0f / 255.0f, 0}, "colour bytes / 255");
}

TEST(Box, CornersFacesAndRotation) {
    Geometry g;
    add_box(g, {0, 0, 0}, {2, 4, 6}, {0, 0, 0}, 0x123456);
    // 6 faces of 2 triangles with 3 vertices each.
    ASSERT_EQ(g.vertices.size(), 36u);
    expect_flat_and_outward(g, {0, 0, 0});
    for (const Vertex &v : g.vertices) {
        EXPECT_FLOAT_EQ(std::fabs(v.position.x), 1.0f);
        EXPECT_FLOAT_EQ(std::fabs(v.position.y), 2.0f);
        EXPECT_FLOAT_EQ(std::fabs(v.position.z), 3.0f);
    }
    const glm::vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f)
        expect_near(g.vertices[size_t(f) * 6].normal, normals[f], "face order -x +x -y +y -z +z");
    expect_near(g.vertices[0].position, {-1, 2, -3}, "first corner c-X+Y-Z");

    Geometry turned;
    add_box(turned, {0, 0, 0}, {2, 0.5f, 0.5f}, {0, 0, std::numbers::pi_v<float> / 2}, 0);
    // Vertex 6 opens the second face, +x, and a quarter turn about z carries it to +y.
    expect_near(turned.vertices[6].normal, {0, 1, 0}, "box +x turned into world +y");

    Geometry flat;
    add_box(flat, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}, 0);
    EXPECT_EQ(flat.vertices.size(), 12u) << "zero height keeps only the top and bottom";
}

TEST(Tube, FrustumConeAndStrip) {
    Geometry g;
    add_tube(g, {0, 0, 0}, {0, 1, 0}, 4, 0, 1.0f, 0.5f);
    // 4 sides of 2 triangles plus 2 caps of 2 make 12 triangles, or 36 vertices.
    ASSERT_EQ(g.vertices.size(), 36u);
    expect_flat_and_outward(g, {0, 0.5f, 0});
    expect_near(g.vertices[0].position, {1, 0, 0}, "ring starts at +x");
    expect_near(g.vertices[1].position, {0, 0, -1}, "ring runs through -z");

    // Ring start per axis: along +z from -x, along +x from +z.
    struct Case {
        glm::vec3 b, first, second;
    };
    for (auto [b, first, second] : {Case{{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, Case{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}) {
        Geometry t;
        add_tube(t, {0, 0, 0}, b, 4, 0, 1.0f, 1.0f);
        expect_near(t.vertices[0].position, first, "first ring point");
        expect_near(t.vertices[1].position, second, "second ring point");
    }

    Geometry cone;
    add_tube(cone, {0, 0, 0}, {0, 2, 0}, 6, 0, 1.0f, 0.0f);
    // At zero radius one half of each side quad collapses, and so does the tip's cap, leaving 6
    // side triangles and the base cap's 4.
    EXPECT_EQ(cone.triangles(), 6u + 4u) << "n sides plus n-2 cap triangles";
    expect_flat_and_outward(cone, {0, 0.5f, 0});

    Geometry strip;
    // Two segments put the ring points opposite each other, so the sides are two quads back to
    // back and the caps have no area. Vertex 6 opens the second quad.
    add_tube(strip, {0, 0, 0}, {0, 1, 0}, 2, 0, 0.3f, 0.3f);
    ASSERT_EQ(strip.vertices.size(), 12u);
    expect_near(strip.vertices[0].normal, -strip.vertices[6].normal, "two-sided strip");

    Geometry none;
    add_tube(none, {0, 0, 0}, {0, 1, 0}, 1, 0, 1.0f, 1.0f);
    add_tube(none, {0, 0, 0}, {0, 1, 0}, 0, 0, 1.0f, 1.0f);
    add_tube(none, {1, 1, 1}, {1, 1, 1}, 8, 0, 1.0f, 1.0f);
    EXPECT_TRUE(none.vertices.empty()) << "one segment, no segments, zero length";
}

TEST(Ellipsoid, OctahedronAndBands) {
    Geometry g;
    // 4 segments in 2 bands touch a pole in both bands, so each segment gives one triangle per
    // band.
    add_ellipsoid(g, {0, 0, 0}, {1, 1, 1}, 4, 2, 0);
    ASSERT_EQ(g.triangles(), 8u);
    expect_flat_and_outward(g, {0, 0, 0});
    const float face = 1.0f / std::sqrt(3.0f);
    for (const Vertex &v : g.vertices) {
        EXPECT_NEAR(std::fabs(v.normal.x), face, 1e-5f);
        EXPECT_NEAR(std::fabs(v.normal.y), face, 1e-5f);
    }
    expect_near(g.vertices[0].position, {0, -1, 0}, "first point is the bottom pole");

    Geometry banded;
    add_ellipsoid(banded, {1, 2, 3}, {0.5f, 1, 2}, 7, 4, 0);
    // The two pole bands hold 7 triangles each and the two middle bands 14 each, 42 in total.
    EXPECT_EQ(banded.triangles(), 2u * 7 + 2u * 7 * 2);
    expect_flat_and_outward(banded, {1, 2, 3});

    Geometry none;
    add_ellipsoid(none, {0, 0, 0}, {1, 1, 1}, 6, 1, 0);
    add_ellipsoid(none, {0, 0, 0}, {1, 1, 1}, 1, 6, 0);
    add_ellipsoid(none, {0, 0, 0}, {1, 1, 1}, 0, 3, 0);
    EXPECT_TRUE(none.vertices.empty());
}
