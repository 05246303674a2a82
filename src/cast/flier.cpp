// Kind 1: the purple spiked flier. A round body ringed with spines, side fins, and a snout with its lens.
#include "cast/bots.hpp"

#include <cmath>
#include <numbers>

using glm::vec3;

// The pieces are placed from the same `puff` as the body where they must stay attached to it, so a
// new part on the flank or rim needs that factor too.
void build_flier(Sculpt &s, int variant) {
    const bool charging = variant == 2;
    const float puff = charging ? 1.12f : 1.0f; // the wind-up swells width and height, not depth
    s.region = "body";
    constexpr std::array<Ring, 8> body{{{0, -0.441f, 0, 0.2f, 0.19f, 0x432278},
                                        {0, -0.36f, 0, 0.38f, 0.365f, 0x432278},
                                        {0, -0.22f, 0, 0.49f, 0.47f, 0x682BAE},
                                        {0, -0.06f, 0, 0.521f, 0.501f, 0x9B55ED},
                                        {0, 0.1f, 0, 0.515f, 0.495f, 0xB775FF},
                                        {0, 0.26f, 0, 0.45f, 0.43f, 0xE4A3FF},
                                        {0, 0.39f, 0, 0.32f, 0.31f, 0xEFBEFF},
                                        {0, 0.471f, 0, 0.12f, 0.115f, 0xEFBEFF}}};
    // The table is constant, so the wind-up scales a copy.
    std::array<Ring, 8> rings = body;
    for (Ring &r : rings) {
        // The rings are stacked along y, so scaling y stretches the height and r1 the width. In
        // the wind-up the top ring moves from 0.471 to about 0.528, while the depth radius keeps
        // its value.
        r.y *= puff;
        r.r1 *= puff;
    }
    loft_e(s, rings, 0xEFBEFF);

    s.region = "spines";
    for (int i = 0; i < 10; ++i) {
        // Ten spines stand 36 degrees apart, and the half step starts them at 18 degrees. None
        // points straight sideways, where the fins are rooted.
        const float a = (float(i) + 0.5f) * 2.0f * std::numbers::pi_v<float> / 10.0f;
        const vec3 dir{std::cos(a) * puff, std::sin(a) * puff, 0};
        // The base at 0.44 lies inside the body, which hides the joint. As `dir` already carries
        // the puff, the spines move out with the skin: the tips go from 0.69 to about 0.77.
        const vec3 base = dir * 0.44f + vec3{0, 0, -0.058f};
        const vec3 mid = dir * 0.58f + vec3{0, 0, -0.058f};
        const vec3 tip = dir * 0.69f + vec3{0, 0, -0.058f};
        tube(s, base, mid, 6, 0x432278, 0.05f, 0.04f);
        tube(s, mid, tip, 6, charging ? 0xFFF737 : 0xFFB544, 0.04f, 0.0f);
    }

    s.region = "fins";
    for (float side : {-1.0f, 1.0f}) {
        // Walking frames flap the fins up and down; the wind-up holds them half raised.
        const float lift = charging ? 0.09f : (limb_raised(variant, side) ? 0.18f : 0.0f);
        // The root follows the swollen flank, from 0.5 to 0.56, but the tip's x stays at 0.76, so
        // the fin looks shorter in the wind-up.
        const vec3 root{side * 0.5f * puff, -0.05f, 0.12f};
        const vec3 tip{side * 0.76f, 0.06f + lift, 0.2f};
        // The lower corner gets 0.6 of the lift, so the fin tilts as it flaps: a raised tip climbs
        // 0.18 and this corner 0.108. The order of corners below is reversed on the left to keep
        // the winding the same on both sides.
        const vec3 low{side * 0.7f, -0.2f + lift * 0.6f, 0.2f};
        const vec3 high{root.x, 0.12f, 0.14f};
        if (side > 0)
            pillow(s, {root + vec3{0, -0.1f, 0}, low, tip, high}, 0.03f, 0x682BAE, 0xE26DEC);
        else
            pillow(s, {root + vec3{0, -0.1f, 0}, high, tip, low}, 0.03f, 0x682BAE, 0xE26DEC);
        tube(s, root, tip, 6, 0xE4A3FF, 0.022f, 0.012f);
        ball(s, {side * 0.47f * puff, 0.16f * puff, 0.2f}, {0.045f, 0.045f, 0.045f}, 8, 3, 0xFFB52E);
    }

    s.region = "horns";
    for (float side : {-1.0f, 1.0f})
        for (float x : {0.09f, 0.22f}) {
            // A larger x gives a lower base that lies further back, following the round body: 0.09
            // gives y 0.324 and z 0.293, while 0.22 gives y 0.272 and z 0.254.
            const vec3 base{side * x * puff, (0.36f - x * 0.4f) * puff, 0.22f + 0.1f - x * 0.3f};
            tube(s, base, base + vec3{side * 0.05f, 0.1f, 0.05f}, 8, charging ? 0xFFFFB2 : 0xE4A3FF, 0.04f, 0.0f);
        }
    s.region = "tail";
    for (float side : {-1.0f, 1.0f})
        tube(s, {side * 0.06f, 0.02f, -0.46f}, {side * 0.2f, 0.18f, -0.72f}, 2, 0x9B55ED, 0.1f, 0.04f);

    s.region = "face";
    constexpr std::array<Ring, 3> plate{{{0, 0.08f, 0.36f, 0.28f, 0.17f, 0x682BAE},
                                         {0, 0.08f, 0.44f, 0.3f, 0.19f, 0xE4A3FF},
                                         {0, 0.08f, 0.47f, 0.26f, 0.16f, 0xEFBEFF}}};
    loft_a(s, ROUNDED_RECT, plate, 0xEFBEFF);
    const float slit = charging ? 0.015f : 0.028f;
    for (float side : {-1.0f, 1.0f})
        bot_eye(s, {side * 0.13f, 0.09f, 0.472f}, {0.1f, 0.09f}, side, charging, slit);
    for (float side : {-1.0f, 1.0f})
        tube(s, {side * 0.08f, -0.08f, 0.46f}, {side * 0.075f, -0.19f, 0.49f}, 5, 0xFFF4D9, 0.028f, 0.0f);

    s.region = "lens";
    const float lens = charging ? 0.19f : 0.146f;
    const float snout = charging ? 0.57f : 0.565f;
    // The snout ends 0.3 of a lens size behind the lens centre and is 1.02 times as wide, so its
    // rim frames the lens at either size. In the wind-up it ends at z 0.513 with radius 0.194.
    tube(s, {0, -0.144f, 0.4f}, {0, -0.144f, snout - 0.3f * lens}, 10, 0x432278, 0.12f, lens * 1.02f);
    lens_eye(s, {0, -0.144f, snout}, lens, 0xFF77A9, charging);
}
