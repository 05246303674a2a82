// The square deck the fight takes place on: its body and boards, the painted markings, and the rim with
// its stripes and posts.
#include <algorithm>
#include <cmath>

#include "port/scenery.hpp"
#include "port/scenery_shapes.hpp"

namespace {

// How one route's deck is divided into boards. Both counts divide the 24-unit side, so 32 rows are
// 0.75 deep and 4 per row are 6 long.
struct BoardLayout {
    int rows;     // along z
    int per_row;  // along x
    bool stagger; // rows shifted by quarters, like laid planks
};
// Indexed by route, which must be 0 to 2.
constexpr std::array<BoardLayout, 3> BOARDS{{{32, 4, true}, {6, 6, false}, {10, 8, true}}};

// s is 1 or -1 and mirrors x; add_face_towards puts right the winding this reverses. Pieces at
// height 0.009 meet edge to edge instead of overlapping, so coplanar faces don't flicker against
// each other.
void add_lane_side(Geometry &g, const Palette &palette, float s) {
    add_flat_rect(g, 2.445f * s, 2.615f * s, -11.3f, 11.3f, 0.009f, palette[20]);
    for (int k = 0; k <= 10; ++k) {
        // Eleven dashes centred on z -10 to 10, each 1.12 long with gaps of 0.88.
        const float z = -10.0f + 2.0f * float(k);
        add_flat_rect(g, 2.165f * s, 2.375f * s, z - 0.56f, z + 0.56f, 0.010f, palette[21]);
    }
    for (float e : {-1.0f, 1.0f}) {
        add_flat_rect(g, 2.615f * s, 10.945f * s, 11.12f * e, 11.3f * e, 0.009f, palette[20]);
        add_flat_rect(g, 10.755f * s, 10.945f * s, 8.76f * e, 11.12f * e, 0.009f, palette[20]);
        // Chevron halves; with the other side's they point towards the middle of the deck.
        const std::array<float, 4> starts{4.25f, 5.44f, 8.70f, 9.89f};
        const std::array<uint32_t, 4> colours{palette[21], palette[20], palette[21], palette[20]};
        for (size_t i = 0; i < 4; ++i) {
            const float z1 = starts[i];
            // The end at x = 0 lies nearer the middle: a start of 4.25 covers z 3.75 to 4.25
            // there, and 4.508 to 5.008 at the outer edge.
            add_flat(g,
                     {0.0f, z1 * e, 1.33f * s, (z1 + 0.758f) * e, 1.33f * s, (z1 + 0.258f) * e, 0.0f, (z1 - 0.5f) * e},
                     4, 0.009f, colours[i]);
        }
    }
}

// Heights set what covers what: disc and ring share 0.005 without overlapping, and the envelope's
// layers rise above them in steps of 0.003 from 0.008 to 0.017.
void add_emblem(Geometry &g, const Palette &palette) {
    constexpr float STEP = 15.0f * 3.14159265358979f / 180.0f;
    auto ellipse = [](float a, float b, int i) {
        // Step 24 reuses angle 0, so the last segment closes on exactly the first one's corners
        // despite rounding.
        const float t = i % 24 == 0 ? 0.0f : float(i) * STEP;
        return std::array<float, 2>{a * std::cos(t), -b * std::sin(t)};
    };
    for (int i = 0; i < 24; ++i) {
        const auto in0 = ellipse(1.68f, 2.15f, i), in1 = ellipse(1.68f, 2.15f, i + 1);
        const auto out0 = ellipse(1.9f, 2.432f, i), out1 = ellipse(1.9f, 2.432f, i + 1);
        add_flat(g, {in0[0], in0[1], out0[0], out0[1], out1[0], out1[1], in1[0], in1[1]}, 4, 0.005f, palette[20]);
        add_flat(g, {0.0f, 0.0f, in0[0], in0[1], in1[0], in1[1]}, 3, 0.005f, palette[19]);
    }
    // The courier's envelope with its flap and seal.
    add_flat_rect(g, -1.13f, 1.13f, -1.042f, 1.042f, 0.008f, 0xFFF1CA);
    add_flat(g, {-1.13f, -0.941f, 0.0f, 0.437f, 1.13f, -0.941f}, 3, 0.011f, palette[19]);
    // The tip stops at z 0.084, short of the 0.437 of the triangle beneath, which stays visible as
    // a band along both slanted edges.
    add_flat(g, {-1.13f, -1.042f, 0.0f, 0.084f, 1.13f, -1.042f}, 3, 0.014f, 0xFFFDF0);
    add_flat(g, {-0.181f, 0.134f, 0.0f, 0.403f, 0.181f, 0.134f, 0.0f, -0.134f}, 4, 0.017f, 0xEF4938);
}

void add_hazard_strip(Geometry &g, const Palette &palette) {
    add_flat_rect(g, -11.315f, -10.385f, -8.4f, 8.4f, 0.006f, palette[19]);
    for (int k = 0; k <= 18; ++k) {
        // Stripe centres run from z -7.74 to 7.74; with a reach of 0.504 the outermost end at
        // 8.244, inside the base's 8.4.
        const float z = 0.86f * float(k - 9);
        add_flat(g, {-11.27f, z + 0.504f, -10.43f, z - 0.084f, -10.43f, z - 0.504f, -11.27f, z + 0.084f}, 4, 0.013f,
                 palette[21]);
    }
}

} // namespace

// Returns the number of boards laid: 152, 36 and 87 for routes 0, 1 and 2. The body's top is at y
// -0.015, so it shows through the 0.035 seams.
int add_deck(Geometry &g, const Palette &palette, int route) {
    add_box(g, {0.0f, -0.71f, 0.0f}, {24.0f, 1.39f, 24.0f}, {0, 0, 0}, palette[4]);
    const BoardLayout &layout = BOARDS[size_t(route)];
    const float depth = 24.0f / float(layout.rows), length = 24.0f / float(layout.per_row);
    int laid = 0;
    for (int k = 0; k < layout.rows; ++k) {
        const float z = depth * (float(k) + 0.5f) - 12.0f;
        const float half_width = (depth - 0.035f) / 2.0f;
        // Adding 4 keeps the remainder from being negative: rows shift by 0, 0.75, 0.5 and 0.25 of
        // a board, then repeat.
        const float stagger = layout.stagger ? float(((-k) % 4 + 4) % 4) * 0.25f : 0.0f;
        // The extra board fills the end a shift leaves open. On route 0, row 1 starts with a 1.5
        // piece and ends with a 4.5 one; in an unshifted row the extra board has no length and is
        // skipped.
        for (int l = 0; l <= layout.per_row; ++l) {
            const float m = std::max(length * (float(l) - stagger) - 12.0f, -12.0f);
            const float n = std::min(length * (float(l) - stagger) - 12.0f + length, 12.0f);
            if (n <= m)
                continue;
            const float middle = 0.5f * (m + n), half_length = (n - m - 0.035f) / 2.0f;
            // Tones come from palette 16 to 18. Row 0 on route 0 goes 16, 18, 17, 16, while row 1
            // keeps 18 throughout.
            add_flat_rect(g, middle - half_length, middle + half_length, z - half_width, z + half_width, 0.0f,
                          palette[size_t(16 + (11 * k + l * (k + 5)) % 3)]);
            ++laid;
        }
    }
    return laid;
}

void add_markings(Geometry &g, const Palette &palette, int route) {
    add_lane_side(g, palette, -1.0f);
    add_lane_side(g, palette, 1.0f);
    add_emblem(g, palette);
    if (route == 1)
        add_hazard_strip(g, palette);
}

void add_rim(Geometry &g, const Palette &palette, int route) {
    const uint32_t post_colour = route == 0 ? 0x925842 : palette[19];
    // Sides in the order -x, -z, +x, +z; `across` is the side's normal axis, `along` runs beside the deck.
    struct Side {
        glm::vec3 across, along;
        float length;
    };
    // The z sides are 24.96 long, twice the rim's outer edge of 12.48, so they fill the corners
    // and the x sides fit between them.
    const std::array<Side, 4> sides{{{{-1, 0, 0}, {0, 0, 1}, 24.0f},
                                     {{0, 0, -1}, {1, 0, 0}, 24.96f},
                                     {{1, 0, 0}, {0, 0, 1}, 24.0f},
                                     {{0, 0, 1}, {1, 0, 0}, 24.96f}}};
    // abs drops the sign of the side's normal, which would otherwise make the box size negative.
    auto extent = [](const Side &s, float thick, float high, float length) {
        return glm::abs(s.across) * thick + glm::vec3{0, high, 0} + glm::abs(s.along) * length;
    };
    for (const Side &s : sides) {
        add_box(g, s.across * 12.24f + glm::vec3{0, -0.42f, 0}, extent(s, 0.48f, 1.16f, s.length), {0, 0, 0},
                palette[19]);
        for (int k = 0; k <= 10; ++k) {
            // The rim's top is at 0.16, so the stripes lie 0.013 above it.
            const glm::vec3 c = s.across * 12.23f + s.along * (-10.9f + 2.18f * float(k)) + glm::vec3{0, 0.173f, 0};
            const glm::vec3 a = glm::abs(s.across) * 0.165f, b = glm::abs(s.along) * 0.915f;
            // a and b trade axes between the x and z sides, which reverses the corner order;
            // facing the result upwards evens that out.
            add_face_towards(g, {c - a - b, c + a - b, c + a + b, c - a + b}, 4, k % 2 == 0 ? palette[21] : palette[20],
                             {0, 1, 0});
        }
        for (float at : {-9.3f, -3.1f, 3.1f, 9.3f}) {
            const glm::vec3 foot = s.across * 12.57f + s.along * at;
            add_box(g, foot + glm::vec3{0, -0.2f, 0}, {0.5f, 1.63f, 0.5f}, {0, 0, 0}, post_colour);
            // The cap's underside at 0.61 sinks just below the post's top at 0.615, leaving no
            // gap.
            add_box(g, foot + glm::vec3{0, 0.68f, 0}, {0.58f, 0.14f, 0.58f}, {0, 0, 0}, palette[20]);
        }
    }
}
