#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <glm/geometric.hpp>

#include "cast/shapes.hpp"

using glm::vec3;

static vec3 normal_of(const Geometry &g, size_t triangle) { return g.vertices[triangle * 3].normal; }

TEST(Loft, CapsAndBandsAlongEitherAxis) {
    // Rings given back to front (z) or bottom to top (y): the start cap must face back, the end cap forward.
    struct Case {
        Axis axis;
        vec3 forward;
    };
    for (auto [axis, forward] : {Case{Axis::Z, {0, 0, 1}}, Case{Axis::Y, {0, 1, 0}}}) {
        const std::array<Ring, 3> rings{
            {{0, 0, 0, 1, 1, 0x111111}, {0, 0.5f, 0.5f, 1.2f, 1.1f, 0x222222}, {0, 1, 1, 0.8f, 0.7f, 0x333333}}};
        Geometry g;
        loft(g, axis, ROUNDED_RECT, rings, 0x444444);
        ASSERT_EQ(g.triangles(), 44u); // 6 at the back, 16 per band, 6 at the front
        for (size_t t = 0; t < 6; ++t) {
            EXPECT_NEAR(glm::dot(normal_of(g, t), forward), -1.0f, 1e-5f) << t;
            EXPECT_NEAR(glm::dot(normal_of(g, 38 + t), forward), 1.0f, 1e-5f) << t;
        }
        // Each band takes the colour of the ring it ends on; the back cap ring 0's, the front the end colour.
        EXPECT_EQ(g.vertices[0].colour, vec3(0x11 / 255.0f));
        EXPECT_EQ(g.vertices[6 * 3].colour, vec3(0x22 / 255.0f));
        EXPECT_EQ(g.vertices[22 * 3].colour, vec3(0x33 / 255.0f));
        EXPECT_EQ(g.vertices[38 * 3].colour, vec3(0x44 / 255.0f));
        // Band faces point away from the axis.
        for (size_t t = 6; t < 38; ++t) {
            const Vertex &v = g.vertices[t * 3];
            vec3 out = v.position -
                       (axis == Axis::Z ? vec3{0, v.position.z, v.position.z} : vec3{0, v.position.y, v.position.y});
            if (axis == Axis::Z)
                out.z = 0;
            else
                out.y = 0;
            EXPECT_GT(glm::dot(v.normal, out), 0.0f) << t;
        }
    }
}

TEST(Sweep, RunsAlongPathsButNotAlongZ) {
    const std::array<PathNode, 3> up{{{0, 0, 0, 0.1f, 1}, {0, 0.5f, 0, 0.1f, 2}, {0, 1, 0, 0.05f, 3}}};
    Geometry g;
    sweep(g, up, 4);
    ASSERT_EQ(g.triangles(), 44u);
    EXPECT_NEAR(normal_of(g, 0).y, -1.0f, 1e-5f); // start cap faces back along the path
    EXPECT_NEAR(normal_of(g, 43).y, 1.0f, 1e-5f); // end cap forward
    for (size_t t = 6; t < 38; ++t) {             // bands face out from the path
        const Vertex &v = g.vertices[t * 3];
        EXPECT_GT(glm::dot(v.normal, vec3{v.position.x, 0, v.position.z}), 0.0f) << t;
    }

    const std::array<PathNode, 3> along_z{{{0, 0, 0, 0.1f, 1}, {0, 0, 0.5f, 0.1f, 2}, {0, 0, 1, 0.05f, 3}}};
    Geometry none;
    sweep(none, along_z, 4);
    EXPECT_EQ(none.triangles(), 0u);
}

TEST(Sweep, RingsTurnNoMoreThanThePathNearTheZAxis) {
    // A path running close to z (the launcher's hose) must not spin its rings about itself: a spinning frame
    // twists the bands into bow-ties lit against their winding.
    using Path = std::vector<PathNode>;
    const Path paths[] = {
        {{0.049f, -0.292f, -0.661f, 0.042f, 1},
         {0.043f, -0.29f, -0.69f, 0.04f, 1},
         {0.045f, -0.28f, -0.715f, 0.036f, 2},
         {0.055f, -0.26f, -0.735f, 0.032f, 1},
         {0.068f, -0.232f, -0.75f, 0.027f, 2},
         {0.083f, -0.204f, -0.76f, 0.023f, 3}},
        {{0, 0, 0, 0.1f, 1}, {0.001f, 0, -1, 0.1f, 1}, {0, 0.002f, -2, 0.1f, 1}, {-0.001f, 0, -3, 0.1f, 1}},
        {{1, 0, 0, 0.1f, 1},
         {0, 0.5f, -0.3f, 0.1f, 1},
         {-0.5f, 0.2f, -1.2f, 0.1f, 1},
         {0, -0.4f, -2, 0.1f, 1},
         {0.6f, 0, -2.4f, 0.1f, 1}},
    };
    for (size_t c = 0; c < std::size(paths); ++c) {
        const Path &path = paths[c];
        const size_t m = path.size();
        Geometry g;
        sweep(g, path, 3);
        ASSERT_EQ(g.triangles(), 12 + 16 * (m - 1)) << "path " << c;
        for (size_t t = 0; t < g.triangles(); ++t) {
            const Vertex *v = &g.vertices[t * 3];
            const vec3 n = glm::normalize(glm::cross(v[1].position - v[0].position, v[2].position - v[0].position));
            EXPECT_GT(glm::dot(n, v[0].normal), 0.5f) << "path " << c << " triangle " << t;
        }
        auto at = [&](size_t j) { return vec3{path[j].x, path[j].y, path[j].z}; };
        auto direction = [&](size_t j) { return glm::normalize(at(std::min(j + 1, m - 1)) - at(j > 0 ? j - 1 : 0)); };
        auto angle = [](vec3 a, vec3 b) { return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)); };
        for (size_t k = 1; k < m; ++k) {
            // Band k starts with the quad from point 0 of ring k - 1 to point 0 of ring k.
            const size_t t = 6 + 16 * (k - 1);
            const vec3 from = (g.vertices[3 * t].position - at(k - 1)) / path[k - 1].radius;
            const vec3 to = (g.vertices[3 * (t + 1) + 2].position - at(k)) / path[k].radius;
            EXPECT_LE(angle(from, to), angle(direction(k - 1), direction(k)) + 1e-3f) << "path " << c << " ring " << k;
        }
    }
}

TEST(FlatShape, MirroredCopiesStillFaceForward) {
    for (glm::vec2 scale :
         {glm::vec2{0.3f, 0.2f}, glm::vec2{-0.3f, 0.2f}, glm::vec2{0.3f, -0.2f}, glm::vec2{-0.3f, -0.2f}}) {
        Geometry g;
        flat_shape(g, {1, 2, 3}, ALMOND, scale, 0xFFF737);
        ASSERT_EQ(g.triangles(), 4u) << scale.x << " " << scale.y;
        for (const Vertex &v : g.vertices) {
            EXPECT_NEAR(v.normal.z, 1.0f, 1e-6f) << scale.x << " " << scale.y;
            EXPECT_EQ(v.position.z, 3.0f);
        }
    }
}

TEST(Pillow, ReadsAsAFinFromBothSides) {
    Geometry g;
    pillow(g, {vec3{0, 0, 0}, vec3{1, 0, 0}, vec3{1, 1, 0}, vec3{0, 1, 0}}, 0.1f, 0xAAAAAA, 0xBBBBBB);
    ASSERT_EQ(g.triangles(), 8u);
    const vec3 a{0xAA / 255.0f}, b{0xBB / 255.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GT(normal_of(g, 2 * i).z, 0.0f) << i;     // front face towards the front apex
        EXPECT_LT(normal_of(g, 2 * i + 1).z, 0.0f) << i; // back face towards the back apex
        EXPECT_EQ(g.vertices[2 * i * 3].colour, i < 2 ? a : b) << i;
        EXPECT_EQ(g.vertices[(2 * i + 1) * 3].colour, a) << i;
    }
}

TEST(LensEye, GlowsForwardAndWidensWhenEnlarged) {
    for (bool enlarged : {false, true}) {
        Geometry g;
        lens_eye(g, {0, 0, 1}, 0.2f, 0xAE2739, enlarged);
        ASSERT_EQ(g.triangles(), 78u); // 10-gon loft of four rings plus the diamond highlight
        // The glowing lens is the end cap, facing +z at the front ring.
        const Vertex &lens = g.vertices[(76 - 8) * 3];
        EXPECT_EQ(lens.colour, (vec3{1.0f, 0xF7 / 255.0f, 0x37 / 255.0f}));
        EXPECT_NEAR(lens.normal.z, 1.0f, 1e-5f);
        EXPECT_NEAR(lens.position.z, 1.04f, 1e-5f);
        float amber = 0;
        for (size_t i = 0; i < 76 * 3; ++i)
            if (g.vertices[i].position.z > 1.039f)
                amber = std::max(amber, std::hypot(g.vertices[i].position.x, g.vertices[i].position.y));
        EXPECT_NEAR(amber, (enlarged ? 0.79f : 0.62f) * 0.2f, 1e-5f);
        const Vertex &shine = g.vertices[76 * 3];
        EXPECT_NEAR(shine.position.z, 1.044f, 1e-5f);
        EXPECT_EQ(shine.colour.b, (enlarged ? 0xF8 : 0xB2) / 255.0f);
    }
}
