// Checks over every resident mesh as it is uploaded: each triangle faces the way its normal says, and no two
// scenery faces of different colours lie in one plane where they overlap (they would flicker in the depth test).
#include "draw/meshes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "draw/scene_plan.hpp"

namespace {

using glm::vec3;

// A triangle whose corners wind against its normal (an inverted face, or the far half of a bow-tie quad) is lit
// from behind and culled from the side it was meant to show.
std::vector<size_t> wound_against_normal(const Geometry &g) {
    std::vector<size_t> wrong;
    for (size_t t = 0; t < g.triangles(); ++t) {
        const Vertex *v = &g.vertices[t * 3];
        const vec3 n = glm::cross(v[1].position - v[0].position, v[2].position - v[0].position);
        const float length = glm::length(n);
        if (!(length > 0.0f) || glm::dot(n / length, v[0].normal) < 0.5f)
            wrong.push_back(t);
    }
    return wrong;
}

struct Flat {
    vec3 normal;
    float offset; // normal . p for every point p of the plane
    size_t triangle;
};

// Do two triangles of one plane share an area wider than `margin`? Separating axes along the edges' normals.
bool overlap(const Vertex *a, const Vertex *b, vec3 normal, float margin) {
    for (const Vertex *edges : {a, b})
        for (int i = 0; i < 3; ++i) {
            const vec3 axis = glm::cross(normal, edges[(i + 1) % 3].position - edges[i].position);
            const float length = glm::length(axis);
            if (!(length > 0.0f))
                continue;
            float lo_a = 1e30f, hi_a = -1e30f, lo_b = 1e30f, hi_b = -1e30f;
            for (int k = 0; k < 3; ++k) {
                const float pa = glm::dot(axis, a[k].position) / length, pb = glm::dot(axis, b[k].position) / length;
                lo_a = std::min(lo_a, pa), hi_a = std::max(hi_a, pa);
                lo_b = std::min(lo_b, pb), hi_b = std::max(hi_b, pb);
            }
            if (std::min(hi_a, hi_b) - std::max(lo_a, lo_b) < margin)
                return false;
        }
    return true;
}

// Pairs of triangles facing the same way in the same plane (within `gap`), of different colours, overlapping.
std::vector<std::pair<size_t, size_t>> coplanar_overlaps(const Geometry &g, float gap) {
    std::vector<Flat> flats;
    for (size_t t = 0; t < g.triangles(); ++t) {
        const Vertex *v = &g.vertices[t * 3];
        const vec3 n = glm::cross(v[1].position - v[0].position, v[2].position - v[0].position);
        const float length = glm::length(n);
        if (length > 1e-9f)
            flats.push_back({n / length, glm::dot(n / length, v[0].position), t});
    }
    std::sort(flats.begin(), flats.end(), [](const Flat &a, const Flat &b) { return a.offset < b.offset; });
    std::vector<std::pair<size_t, size_t>> found;
    for (size_t i = 0; i < flats.size(); ++i)
        for (size_t j = i + 1; j < flats.size() && flats[j].offset - flats[i].offset <= gap; ++j) {
            const Flat &p = flats[i], &q = flats[j];
            if (glm::dot(p.normal, q.normal) < 0.9999f)
                continue;
            const Vertex *a = &g.vertices[p.triangle * 3], *b = &g.vertices[q.triangle * 3];
            if (a[0].colour == b[0].colour)
                continue;
            bool in_plane = true;
            for (int k = 0; k < 3; ++k)
                in_plane = in_plane && std::fabs(glm::dot(p.normal, b[k].position) - p.offset) <= gap;
            if (in_plane && overlap(a, b, p.normal, 1e-3f))
                found.push_back({std::min(p.triangle, q.triangle), std::max(p.triangle, q.triangle)});
        }
    return found;
}

std::string describe(const Geometry &g, size_t t) {
    const Vertex *v = &g.vertices[t * 3];
    const vec3 c = v[0].colour * 255.0f;
    char text[200];
    std::snprintf(text, sizeof text, "#%zu %06X (%.3f %.3f %.3f) (%.3f %.3f %.3f) (%.3f %.3f %.3f)", t,
                  unsigned(std::lround(c.r)) << 16 | unsigned(std::lround(c.g)) << 8 | unsigned(std::lround(c.b)),
                  v[0].position.x, v[0].position.y, v[0].position.z, v[1].position.x, v[1].position.y, v[1].position.z,
                  v[2].position.x, v[2].position.y, v[2].position.z);
    return text;
}

Geometry two_quads(float lift, uint32_t second) {
    Geometry g;
    add_face(g, {vec3{0, 0, 0}, {0, 0, -1}, {1, 0, -1}, {1, 0, 0}}, 4, 0xFF0000);
    add_face(g, {vec3{0.5f, lift, 0.5f}, {0.5f, lift, -0.5f}, {1.5f, lift, -0.5f}, {1.5f, lift, 0.5f}}, 4, second);
    return g;
}

} // namespace

TEST(MeshChecks, CatchBowTiesAndCoplanarPatches) {
    // A quad whose fourth corner folds back over the first edge: its second triangle winds the other way.
    Geometry bow_tie;
    add_face(bow_tie, {vec3{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0.5f, 0}}, 4, 0xFFFFFF);
    EXPECT_EQ(wound_against_normal(bow_tie), std::vector<size_t>{1});

    EXPECT_FALSE(coplanar_overlaps(two_quads(0.0f, 0x00FF00), 1e-4f).empty()) << "overlapping, two colours";
    EXPECT_TRUE(coplanar_overlaps(two_quads(0.0f, 0xFF0000), 1e-4f).empty()) << "one colour shows no seam";
    EXPECT_TRUE(coplanar_overlaps(two_quads(0.01f, 0x00FF00), 1e-4f).empty()) << "lifted clear of the other";
    Geometry touching = two_quads(0.0f, 0x00FF00);
    for (size_t i = 6; i < 12; ++i)
        touching.vertices[i].position.x += 0.5f;
    EXPECT_TRUE(coplanar_overlaps(touching, 1e-4f).empty()) << "sharing an edge only";
}

TEST(Meshes, EveryUploadedTriangleFacesItsNormal) {
    for (uint32_t index = 0; index < MESH_COUNT; ++index) {
        const Geometry g = build_mesh(index);
        const std::vector<size_t> wrong = wound_against_normal(g);
        EXPECT_TRUE(wrong.empty()) << mesh_name(index) << ": " << wrong.size() << " of " << g.triangles()
                                   << " triangles, first " << (wrong.empty() ? "" : describe(g, wrong[0]));
    }
}

TEST(Meshes, NoSceneryFacesFightInOnePlane) {
    for (uint32_t route = 0; route < 3; ++route) {
        const Geometry g = build_mesh(MESH_SCENERY + route);
        const auto found = coplanar_overlaps(g, 5e-4f);
        EXPECT_TRUE(found.empty()) << mesh_name(MESH_SCENERY + route) << ": " << found.size() << " pairs";
        for (size_t i = 0; i < std::min<size_t>(found.size(), 20); ++i)
            ADD_FAILURE() << describe(g, found[i].first) << "\n  " << describe(g, found[i].second);
    }
}
