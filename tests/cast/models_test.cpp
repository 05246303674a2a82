/*
 * Builds the character and weapon models in memory and checks their geometry, with no window or
 * drawing. One set of tests walks every model for size, winding and triangle count, so a model
 * added to the shared list is covered by the winding and bounds tests at once. The others build
 * variants or poses of one model and compare them vertex by vertex, which works only while both
 * builds emit their vertices in the same order. Colours, turned back into hex codes, serve as
 * markers for finding eyes, cuffs and palms in the mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "cast/cast.hpp"
#include "cast/sculpt.hpp"

using glm::vec3;

struct Named {
    std::string name;
    Sculpt model;
};

// Gives 16 models: 3 poses, 4 kinds of bot in 3 variants each, and the launcher. The name prefixes
// matter, since the bounds test picks its limits by them.
static std::vector<Named> all_models() {
    std::vector<Named> models;
    for (int pose = 0; pose < 3; ++pose)
        models.push_back({"vuv " + std::to_string(pose), sculpt_vuv(pose)});
    for (int kind = 0; kind < 4; ++kind)
        for (int variant = 0; variant < 3; ++variant)
            models.push_back(
                {"bot " + std::to_string(kind) + "." + std::to_string(variant), sculpt_bot(kind, variant)});
    models.push_back({"launcher", sculpt_launcher()});
    return models;
}

// Rounds instead of truncating, so a channel stored as 172/255 comes back as 0xAC even when the
// float lands just under 172. Channels must lie in 0 to 1: a larger value would spill into its
// neighbour's bits.
static uint32_t hex(vec3 c) {
    auto byte = [](float f) { return uint32_t(std::lround(f * 255.0f)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

TEST(Models, StayWithinTheirTriangleBudgets) {
    struct Case {
        const char *name;
        size_t triangles, target, ceiling;
    };
    std::vector<Case> cases;
    const size_t vuv[3] = {5308, 5340, 5408};
    for (int pose = 0; pose < 3; ++pose)
        cases.push_back({"vuv", build_vuv(pose).triangles(), vuv[pose], 5500});
    const size_t bots[4] = {926, 890, 944, 1914};
    for (int kind = 0; kind < 4; ++kind)
        for (int variant = 0; variant < 3; ++variant)
            cases.push_back({"bot", build_bot(kind, variant).triangles(), bots[kind], 2000});
    // Integer arithmetic: 2368 * 103 / 100 is 2439, the same 3% that the tolerance below allows.
    cases.push_back({"launcher", build_launcher().triangles(), 2368, 2368 * 103 / 100});
    for (const Case &c : cases) {
        EXPECT_LE(c.triangles, c.ceiling) << c.name << " " << c.target;
        // The 3% works both ways, so a model that loses parts fails too. The ceiling is the
        // tighter limit only for the third pose: 3% over 5408 would let 5570 through, but 5500
        // stops it.
        EXPECT_NEAR(double(c.triangles), double(c.target), 0.03 * double(c.target)) << c.name;
    }
    // A bot's walking frames and wind-up swap in place, so they must match exactly.
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(build_bot(kind, 0).triangles(), build_bot(kind, 1).triangles()) << kind;
        EXPECT_EQ(build_bot(kind, 0).triangles(), build_bot(kind, 2).triangles()) << kind;
    }
}

TEST(Models, EverySolidIsWoundOutwards) {
    // Under back-face culling an inside-out solid shows its far side: its signed volume would be negative.
    for (const Named &m : all_models()) {
        size_t solids = 0;
        for (const Piece &p : m.model.pieces) {
            // An open sheet encloses no volume, so the sign would mean nothing for it.
            if (!p.closed)
                continue;
            ++solids;
            // A closed surface has the same volume measured from any point; measuring from its own
            // middle keeps the terms small and the rounding error low for pieces far from the
            // origin.
            vec3 centre{};
            for (size_t i = p.first; i < p.last; ++i)
                centre += m.model.mesh.vertices[i].position;
            centre /= float(p.last - p.first);
            double volume = 0;
            // Vertices come as a plain triangle list, three to a face. Each face adds the signed
            // volume of the tetrahedron it forms with the centre: corners (1,0,0), (0,1,0),
            // (0,0,1) give +1/6, and swapping two of them gives -1/6.
            for (size_t i = p.first; i < p.last; i += 3) {
                const vec3 a = m.model.mesh.vertices[i].position - centre;
                const vec3 b = m.model.mesh.vertices[i + 1].position - centre;
                const vec3 c = m.model.mesh.vertices[i + 2].position - centre;
                volume += glm::dot(a, glm::cross(b, c)) / 6.0;
            }
            EXPECT_GT(volume, 0.0) << m.name << " " << p.region << " piece at vertex " << p.first;
        }
        // Without a minimum, a model whose pieces were all marked open would pass with nothing
        // measured.
        EXPECT_GT(solids, 20u) << m.name;
    }
}

TEST(Models, FitTheirFrames) {
    for (const Named &m : all_models()) {
        // Starts inverted, so the first vertex sets both corners of the box.
        vec3 lo{1e9f}, hi{-1e9f};
        for (const Vertex &v : m.model.mesh.vertices) {
            // A NaN compares false with everything and could slip through min and max unnoticed,
            // so it is caught here first.
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z))
                << m.name;
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        if (m.name.starts_with("bot")) {
            EXPECT_GE(std::min({lo.x, lo.y, lo.z}), -0.82f) << m.name;
            EXPECT_LE(std::max({hi.x, hi.y, hi.z}), 0.82f) << m.name;
        } else if (m.name == "launcher") {
            const float slack = 0.03f;
            EXPECT_GE(lo.x, -0.11f - slack);
            EXPECT_LE(hi.x, 0.55f + slack);
            EXPECT_GE(lo.y, -0.53f - slack);
            EXPECT_LE(hi.y, -0.10f + slack);
            EXPECT_GE(lo.z, -0.97f - slack);
            EXPECT_LE(hi.z, -0.28f + slack);
        } else {
            // Vuv stands on the ground, about 1.92 tall and 1.65 to 1.87 across the arms.
            EXPECT_NEAR(lo.y, 0.0f, 1e-4f) << m.name;
            EXPECT_NEAR(hi.y, 1.92f, 0.04f) << m.name;
            EXPECT_GE(hi.x - lo.x, 1.6f) << m.name;
            EXPECT_LE(hi.x - lo.x, 1.9f) << m.name;
        }
    }
}

TEST(Bots, WindUpChangesOnlyTheGlowingColours) {
    // Pairs of (walking colour, wind-up colour) each kind may change; the lens highlight always does.
    const std::set<std::pair<uint32_t, uint32_t>> common{{0xFFFFB2, 0xFFFEF8}, {0xFFF737, 0xFFFFB2}};
    const std::set<std::pair<uint32_t, uint32_t>> flier{{0xFFB544, 0xFFF737}, {0xE4A3FF, 0xFFFFB2}};
    for (int kind = 0; kind < 4; ++kind) {
        for (int walking : {0, 1}) {
            const Geometry a = build_bot(kind, walking), b = build_bot(kind, 2);
            // The loop below pairs vertices by index, so unequal sizes must end the test before it
            // reads past the end of b.
            ASSERT_EQ(a.vertices.size(), b.vertices.size());
            std::set<std::pair<uint32_t, uint32_t>> seen;
            for (size_t i = 0; i < a.vertices.size(); ++i) {
                const uint32_t from = hex(a.vertices[i].colour), to = hex(b.vertices[i].colour);
                if (from != to)
                    seen.insert({from, to});
            }
            for (auto pair : seen) {
                const bool allowed = common.contains(pair) || (kind == 1 && flier.contains(pair));
                EXPECT_TRUE(allowed) << "kind " << kind << std::hex << " 0x" << pair.first << " -> 0x" << pair.second;
            }
            EXPECT_TRUE(seen.contains({0xFFFFB2, 0xFFFEF8})) << "kind " << kind << ": lens highlight unchanged";
            EXPECT_TRUE(seen.contains({0xFFF737, 0xFFFFB2})) << "kind " << kind << ": flat eyes unchanged";
            if (kind == 1) {
                // Nothing outside the two common and two flier pairs is allowed, so a count of
                // four means each of them occurred.
                EXPECT_EQ(seen.size(), 4u);
            }
        }
    }
}

// Joins the pieces of that name in model order. An unknown name gives an empty list, and two empty
// lists count as the same.
static std::vector<Vertex> region(const Sculpt &s, std::string_view name) {
    std::vector<Vertex> out;
    for (const Piece &p : s.pieces)
        if (p.region == name)
            out.insert(out.end(), s.mesh.vertices.begin() + long(p.first), s.mesh.vertices.begin() + long(p.last));
    return out;
}

// Compares floats exactly, with no tolerance: a part that a pose leaves alone must come out of the
// same calculation, and the slightest shift counts as movement.
static bool same(const std::vector<Vertex> &a, const std::vector<Vertex> &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].normal != b[i].normal || a[i].colour != b[i].colour)
            return false;
    return true;
}

TEST(Vuv, WaveMovesOnlyTheRightArm) {
    const Sculpt rest = sculpt_vuv(0), wave = sculpt_vuv(1), cheer = sculpt_vuv(2);
    std::set<std::string_view> regions;
    for (const Piece &p : rest.pieces)
        regions.insert(p.region);
    // Makes sure the loop reaches the one region that is expected to differ.
    ASSERT_TRUE(regions.contains("right arm"));
    for (std::string_view name : regions) {
        if (name == "right arm")
            EXPECT_FALSE(same(region(rest, name), region(wave, name)));
        else
            EXPECT_TRUE(same(region(rest, name), region(wave, name))) << name;
    }
    // The waving paw is open with a palm; the resting one is not.
    const auto palm = [](const Sculpt &s) {
        for (const Vertex &v : region(s, "right arm"))
            if (hex(v.colour) == 0xFFAC85)
                return true;
        return false;
    };
    EXPECT_FALSE(palm(rest));
    EXPECT_TRUE(palm(wave));
    // The cheer lifts the tail and the scarf tails, winks and opens the mouth.
    for (std::string_view name : {"tail", "scarf", "face", "left arm"})
        EXPECT_FALSE(same(region(rest, name), region(cheer, name))) << name;
    EXPECT_TRUE(same(region(rest, "head"), region(cheer, "head")));
}

// Whether p lies inside a closed piece; the arms' tubes and balls are convex, so every face must have p behind it.
static bool inside(const Sculpt &s, const Piece &piece, vec3 p) {
    // A point is inside when it lies behind the plane of each face. This relies on outward
    // winding, which the winding test checks for closed pieces.
    for (size_t i = piece.first; i < piece.last; i += 3) {
        const vec3 a = s.mesh.vertices[i].position;
        const vec3 n = glm::cross(s.mesh.vertices[i + 1].position - a, s.mesh.vertices[i + 2].position - a);
        // Faces with almost no area have no usable normal and are skipped. The normal is not
        // scaled to length one, so the tolerance in distance is 1e-7 divided by its length: 0.0001
        // for a normal of length 0.001.
        if (glm::dot(n, n) > 1e-14f && glm::dot(n, p - a) > 1e-7f)
            return false;
    }
    return true;
}

TEST(Vuv, OpenPawsSitOnTheirCuffs) {
    // From the middle of the cream cuff to the middle of the palm, every point must be inside the arm; a gap between
    // sleeve and paw shows daylight, and the paw reads as floating.
    struct Case {
        int pose;
        std::string_view arm;
    };
    for (auto [pose, arm] : {Case{1, "right arm"}, Case{2, "right arm"}, Case{2, "left arm"}}) {
        const Sculpt s = sculpt_vuv(pose);
        // The cuff and the palm are found by colour alone, as the mean of their vertices within
        // the arm's region.
        const auto centre_of = [&, pose = pose, arm = arm](uint32_t colour) {
            vec3 sum{};
            int count = 0;
            for (const Vertex &v : region(s, arm))
                if (hex(v.colour) == colour) {
                    sum += v.position;
                    ++count;
                }
            EXPECT_GT(count, 0) << pose << " " << arm << std::hex << " 0x" << colour;
            // The check above does not stop the test, so a missing colour must not divide by zero
            // here.
            return sum / float(std::max(count, 1));
        };
        const vec3 cuff = centre_of(0xFFF4D9), palm = centre_of(0xFFAC85);
        // Takes 51 points, 0.02 of the way apart, with both ends included.
        for (int k = 0; k <= 50; ++k) {
            const vec3 p = glm::mix(cuff, palm, float(k) / 50.0f);
            bool covered = false;
            // One piece is enough, and it may be a different one at each point: the arm as a whole
            // need not be convex, only its parts.
            for (const Piece &piece : s.pieces)
                covered = covered || (piece.region == arm && piece.closed && inside(s, piece, p));
            EXPECT_TRUE(covered) << "pose " << pose << " " << arm << ": open at " << float(k) / 50.0f;
        }
    }
}

// Each call runs in a child process that must die with the given message. The bad values sit just
// outside the valid ranges: kinds 0 to 3, variants and poses 0 to 2.
TEST(Models, BadIndicesStopTheProgram) {
    EXPECT_DEATH(build_bot(4, 0), "no such bot model");
    EXPECT_DEATH(build_bot(0, 3), "no such bot model");
    EXPECT_DEATH(build_vuv(3), "no such pose of Vuv");
    EXPECT_DEATH(build_vuv(-1), "no such pose of Vuv");
}
