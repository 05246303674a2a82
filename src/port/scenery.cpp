// The route's surroundings beyond the deck: the sea in three colour zones, wave streaks, two rings of hills,
// and clouds with birds. Deterministic: placements follow fixed index arithmetic, no random numbers.
#include "port/scenery.hpp"

#include <cmath>
#include <numbers>

#include "port/landmarks.hpp"
#include "port/scenery_shapes.hpp"

namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
// The wave streaks' height of -0.58 and the hill feet at -1.22 are written out separately and must
// stay above and below this level.
constexpr float SEA_Y = -0.62f;
// Lies beyond the far hill ring, whose crest reaches a radius of 45.7, so the water continues
// behind it.
constexpr float SEA_EDGE = 78.0f;

// The first 16 values shape the far ring and the last 16 the near one; each set is read
// cyclically, so its last value blends back into its first.
constexpr std::array<float, 32> HILL_HEIGHTS{0,  7, 19, 5, 3,  15, 8,  0, 4, 13, 10, 18, 6, 0, 13, 4,
                                             -3, 2, 9,  3, -3, 6,  10, 5, 0, 3,  -3, 5,  7, 2, 6,  -1};

// Angle of step i of n around the deck; the last closes exactly on the first.
float step_angle(int i, int n) { return i % n == 0 ? 0.0f : float(i % n) * TAU / float(n); }

// A point at heading-like angle t (0 is north, -z) and radius r.
glm::vec3 around(float t, float r, float y) { return {r * std::sin(t), y, -r * std::cos(t)}; }

struct Cloud {
    float heading;             // degrees, of the bank's middle seen from the deck centre
    std::array<float, 3> base; // per route
    std::array<float, 3> length;
};
constexpr std::array<Cloud, 7> CLOUDS{{
    {-37.1f, {9.9f, 9.9f, 9.9f}, {42.5f, 42.5f, 42.5f}},
    {0.0f, {5.8f, 3.1f, 4.6f}, {31.9f, 30.7f, 34.2f}}, // heading per route below
    {73.2f, {9.9f, 9.9f, 9.9f}, {28.3f, 28.3f, 28.3f}},
    {131.3f, {6.1f, 6.1f, 6.1f}, {41.3f, 41.3f, 41.3f}},
    {176.7f, {12.1f, 12.1f, 12.1f}, {23.6f, 23.6f, 23.6f}},
    {-128.0f, {7.4f, 7.4f, 7.4f}, {38.9f, 38.9f, 38.9f}},
    {-78.6f, {11.2f, 11.2f, 11.2f}, {21.2f, 21.2f, 21.2f}},
}};
// Replaces the heading of CLOUDS[1], whose own value is not read.
constexpr std::array<float, 3> SECOND_CLOUD_HEADING{24.2f, 25.8f, 29.5f};
constexpr int CLOUD_COLUMNS = 13;

// The bank is a straight strip, 34 from the deck centre at its middle, closed to a point at both
// ends. Its triangles are wound to face the deck and there is no rear side.
void add_cloud(Geometry &g, const Palette &palette, int index, float heading, float base, float length) {
    const glm::vec3 out{std::sin(heading), 0.0f, -std::cos(heading)}; // from the deck towards the bank
    const glm::vec3 along{std::cos(heading), 0.0f, std::sin(heading)};
    const glm::vec3 middle = out * 34.0f + glm::vec3{0, base, 0};
    const glm::vec3 start = middle - along * (0.5f * length), end = middle + along * (0.5f * length);

    // Columns rise to a crest about a third of the way along (further on some banks) and fall to the ends.
    const float crest = 0.33f + 0.12f * std::sin(3.0f * float(index));
    std::array<std::array<glm::vec3, 4>, CLOUD_COLUMNS> cols{};
    for (int k = 0; k < CLOUD_COLUMNS; ++k) {
        // Runs from 1/14 to 13/14, leaving the two ends to start and end, which the triangle fans
        // below join to the outer columns.
        const float s = float(k + 1) / float(CLOUD_COLUMNS + 1);
        // The sine brings the height to zero at both ends, and the cosine factor, between 0.56 and
        // 1, shifts the bulk towards crest. A bank 42.5 long can thus rise at most 0.22 * 42.5,
        // about 9.35.
        const float hump = std::sin(std::numbers::pi_v<float> * s) * (0.78f + 0.22f * std::cos(TAU * (s - crest)));
        const float h = 0.22f * length * hump * (0.93f + 0.07f * std::sin(5.7f * float(k) + float(index)));
        const glm::vec3 foot = start + along * (s * length);
        // Four points from foot to top; the middle two are pushed towards the deck by 0.51 h and
        // 0.31 h, which gives the bank its rounded belly. The three bands of colour lie between
        // them.
        cols[size_t(k)] = {foot, foot + glm::vec3{0, 0.21f * h, 0} - out * (0.51f * h),
                           foot + glm::vec3{0, 0.81f * h, 0} - out * (0.31f * h), foot + glm::vec3{0, h, 0}};
    }
    const std::array<uint32_t, 3> band{palette[12], palette[11], palette[10]};
    auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, uint32_t colour) { add_face(g, {a, b, c, {}}, 3, colour); };
    for (size_t j = 0; j < 3; ++j)
        tri(start, cols[0][j], cols[0][j + 1], band[j]);
    for (size_t k = 0; k + 1 < cols.size(); ++k) {
        for (size_t j = 0; j < 3; ++j) {
            tri(cols[k][j], cols[k + 1][j], cols[k + 1][j + 1], band[j]);
            tri(cols[k][j], cols[k + 1][j + 1], cols[k][j + 1], band[j]);
        }
    }
    for (size_t j = 0; j < 3; ++j)
        tri(cols.back()[j], end, cols.back()[j + 1], band[j]);

    // Two thin wisps drifting beside the bank, seen from below.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 c =
            middle + along * (side * 0.42f * length) - out * 1.5f + glm::vec3{0, -0.9f - 0.4f * side, 0};
        const glm::vec3 a = along * (0.16f * length), b = out * 1.1f;
        add_face_towards(g, {c - a, c + b, c + a, c - b}, 4, palette[11], {0, -1, 0});
    }
}

void add_birds(Geometry &g, uint32_t colour) {
    for (int flock = 0; flock < 4; ++flock) {
        // Flocks are roughly a quarter turn apart, the sine making the spacing uneven.
        const float heading = 0.7f + float(flock) * 1.57f + 0.3f * std::sin(float(flock) * 2.1f);
        const glm::vec3 out{std::sin(heading), 0.0f, -std::cos(heading)};
        const glm::vec3 along{std::cos(heading), 0.0f, std::sin(heading)};
        const glm::vec3 lead = out * (20.0f + float(flock % 2) * 2.0f) + glm::vec3{0, 6.0f + float(flock) * 1.15f, 0};
        for (int bird = 0; bird < 3; ++bird) {
            // A loose V: the leader ahead, two followers behind and to either side.
            const float side = bird == 0 ? 0.0f : (bird == 1 ? -1.0f : 1.0f);
            const glm::vec3 body =
                lead - along * (bird == 0 ? 0.0f : 1.3f) + out * (side * 0.9f) + glm::vec3{0, -0.25f * float(bird), 0};
            const glm::vec3 back = body - along * 0.28f;
            for (float wing : {-1.0f, 1.0f}) {
                const glm::vec3 tip = body + out * (wing * 0.62f) + glm::vec3{0, 0.2f, 0} - along * 0.1f;
                // Each wing is one triangle seen from both sides.
                add_face(g, {body, tip, back, {}}, 3, colour);
                add_face(g, {body, back, tip, {}}, 3, colour);
            }
        }
    }
}

} // namespace

// All three zones lie at one height, so they must meet without overlapping. They do because
// neighbours use the same outline points, and because the shore (15.8 to 19.2) never reaches the
// shelf (25.6 to 31.4). The whole multipliers 7 and 5 bring each outline back to its start after a
// full turn.
void add_sea(Geometry &g, const Palette &palette) {
    auto shore = [](float t) { return 17.5f + 1.7f * std::sin(7.0f * t); };
    auto shelf = [](float t) { return 28.5f + 2.9f * std::sin(5.0f * t); };
    const glm::vec3 centre{0.0f, SEA_Y, 0.0f};
    for (int i = 0; i < 32; ++i) {
        const float t0 = step_angle(i, 32), t1 = step_angle(i + 1, 32);
        // Taking t1 before t0 makes the normal point up; this call, unlike the two below, is given
        // no direction to face.
        add_face(g, {centre, around(t1, shore(t1), SEA_Y), around(t0, shore(t0), SEA_Y), {}}, 3, palette[6]);
        add_face_towards(g,
                         {around(t0, shore(t0), SEA_Y), around(t1, shore(t1), SEA_Y), around(t1, shelf(t1), SEA_Y),
                          around(t0, shelf(t0), SEA_Y)},
                         4, palette[7], {0, 1, 0});
        add_face_towards(g,
                         {around(t0, shelf(t0), SEA_Y), around(t1, shelf(t1), SEA_Y), around(t1, SEA_EDGE, SEA_Y),
                          around(t0, SEA_EDGE, SEA_Y)},
                         4, palette[8], {0, 1, 0});
    }
}

void add_wave_streaks(Geometry &g, const Palette &palette) {
    for (int j = 0; j < 108; ++j) {
        const float t = 2.4f * float(j);
        // 17 and 47 share no factor, so 47 streaks in a row get 47 different radii between 13.7
        // and 36.24. For j = 3, 51 % 47 = 4 gives 15.66.
        const float rho = float((17 * j) % 47) * 0.49f + 13.7f;
        const float half = float(j % 7) * 0.28f + 0.4f;
        const glm::vec2 c{rho * std::sin(t), -rho * std::cos(t)};
        const glm::vec2 tangent{std::cos(t), std::sin(t)}, normal{std::sin(t), -std::cos(t)};
        // A lopsided diamond, long across the line of sight from the centre: p1 bulges 0.32
        // inwards and p3 0.22 outwards, both off the middle.
        const glm::vec2 p0 = c - half * tangent, p1 = c + 0.1f * tangent - 0.32f * normal;
        const glm::vec2 p2 = c + half * tangent, p3 = c - 0.2f * tangent + 0.22f * normal;
        // Sits 0.04 above the sea, since surfaces at the same height would flicker against each
        // other.
        add_flat(g, {p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y}, 4, -0.58f, j % 3 == 0 ? palette[9] : palette[6]);
    }
}

void add_hill_ring(Geometry &g, uint32_t colour, std::span<const float, 16> heights, float radius) {
    constexpr int SEGMENTS = 64;
    // Every point function here takes i = 64 as well as 0 to 63; step_angle and the modulo turn it
    // into 0, so the last segment ends exactly on the first.
    auto crest_radius = [&](int i) { return radius + 2.7f * std::sin(11.0f * step_angle(i, SEGMENTS)); };
    auto crest_height = [&](int i) {
        const int q = (i % SEGMENTS) / 4;
        const float f = float(i % 4) / 4.0f;
        // Each height covers four segments and blends linearly into the next. In the far ring i =
        // 6 gives q = 1 and f = 0.5, halfway between 7 and 19, so 13 before the ripple.
        const float h = heights[size_t(q % 16)] * (1.0f - f) + heights[size_t((q + 1) % 16)] * f;
        // The radius acts as the ripple's phase, so the two rings differ. The lower limit keeps
        // the crest above the foot at -1.22.
        return std::max(h + 1.65f * std::sin(radius + 27.0f * step_angle(i, SEGMENTS)), -0.92f);
    };
    auto foot = [&](int i) { return around(step_angle(i, SEGMENTS), crest_radius(i) - 4.5f, -1.22f); };
    auto shoulder = [&](int i) {
        // The small turn, about a fifth of a segment, skews the facets; it is the same for all
        // shoulders, so the ring still closes.
        return around(step_angle(i, SEGMENTS) + 0.019f, crest_radius(i) - 2.6f, 0.56f * crest_height(i));
    };
    auto crest = [&](int i) { return around(step_angle(i, SEGMENTS), crest_radius(i), crest_height(i)); };
    for (int i = 0; i < SEGMENTS; ++i) {
        const glm::vec3 f0 = foot(i), f1 = foot(i + 1), s0 = shoulder(i), s1 = shoulder(i + 1);
        const glm::vec3 c0 = crest(i), c1 = crest(i + 1);
        // Two triangles from foot to shoulder and two from shoulder to crest, wound to face the
        // deck. Nothing closes the hill from behind.
        add_face(g, {f0, f1, s1, {}}, 3, colour);
        add_face(g, {f0, s1, s0, {}}, 3, colour);
        add_face(g, {s0, s1, c1, {}}, 3, colour);
        add_face(g, {s0, c1, c0, {}}, 3, colour);
    }
}

void add_sky_life(Geometry &g, const Palette &palette, int route) {
    // Indexes the per-route tables directly, so route must be 0 to 2; build_scenery ensures that
    // before calling.
    const size_t r = size_t(route);
    for (size_t i = 0; i < CLOUDS.size(); ++i) {
        const float heading = i == 1 ? SECOND_CLOUD_HEADING[r] : CLOUDS[i].heading;
        add_cloud(g, palette, int(i), heading * std::numbers::pi_v<float> / 180.0f, CLOUDS[i].base[r],
                  CLOUDS[i].length[r]);
    }
    // Route 2 gets clouds but no birds.
    if (route == 0)
        add_birds(g, 0xFFFDF3);
    else if (route == 1)
        add_birds(g, 0x373958);
}

Geometry build_scenery(int route) {
    // Negative routes also become 2. This has to come before the palette and ROUTE_BLOCKS lookups,
    // which use the corrected value.
    if (route < 0 || route > 2)
        route = 2;
    const Palette &palette = route_palette(route);
    Geometry g;
    // Room for 8000 triangles of three vertices; this is capacity only, not a limit.
    g.vertices.reserve(8000 * 3);
    add_sea(g, palette);
    add_wave_streaks(g, palette);
    // The far ring at radius 43 takes the first half of the table and the near ring at 32 the
    // second. The fixed-size spans must stay within its 32 entries.
    add_hill_ring(g, palette[0], std::span<const float, 16>{HILL_HEIGHTS.data(), 16}, 43.0f);
    add_hill_ring(g, palette[1], std::span<const float, 16>{HILL_HEIGHTS.data() + 16, 16}, 32.0f);
    add_sky_life(g, palette, route);
    add_deck(g, palette, route);
    add_markings(g, palette, route);
    add_rim(g, palette, route);
    const std::span<const Block> blocks = ROUTE_BLOCKS[size_t(route)];
    for (size_t i = 0; i < blocks.size(); ++i)
        add_freight(g, palette, route, blocks[i], i);
    add_landmarks(g, palette, route);
    return g;
}
