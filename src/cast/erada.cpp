// Kind 3: the Zedud Erada. A crowned mantle over six tentacles, one of them holding a stolen parcel.
#include "cast/bots.hpp"

#include <cmath>

using glm::vec3;

// One tentacle hanging from the mantle's rim, curling out at the tip; `curl` grows in the wind-up.
static void tentacle(Sculpt &s, float side, int nodes, float spread, float z, float lift, float curl) {
    // The array holds eight nodes, so `nodes` may not exceed 8. It must also be at least 2,
    // because `t` divides by nodes - 1. The calls below pass 8, 7 and 6.
    std::array<PathNode, 8> path{};
    // More nodes give a longer tentacle: 8 make 0.72, 6 make 0.59.
    const float length = 0.2f + 0.065f * float(nodes);
    for (int j = 0; j < nodes; ++j) {
        const float t = float(j) / float(nodes - 1);
        // The square of `t` leaves the root hanging straight and puts the curl near the tip. At
        // the tip the bend is 0.16 when walking and 0.30 with the wind-up's curl of 0.14.
        const float bend = t * t * (0.16f + curl);
        const float x = side * (spread + 0.12f * t + bend * 0.7f);
        const float y = -0.12f - length * t + lift * t + bend * 0.55f;
        const float zz = z + 0.06f * t + curl * 0.4f * t * t;
        const float r = 0.085f * (1.0f - 0.78f * t) + 0.012f;
        // With 8 nodes the root is dark, nodes 1 to 3 are plum, 4 to 6 pink, and the tip is pale.
        const uint32_t colour = j == 0 ? 0x432278 : (j < nodes / 2 ? 0x92206F : (j < nodes - 1 ? 0xEF367D : 0xFF7A9C));
        path[j] = {x, y, zz, r, colour};
    }
    // The span covers just the nodes filled above. The whole array would add zeroed nodes at the
    // origin for the shorter tentacles.
    sweep(s, std::span(path.data(), nodes), 0xFF7A9C);
    // Suckers on the underside of the lower half.
    for (int j = nodes / 2; j < nodes - 1; ++j) {
        // The tip is left out, so 8 or 7 nodes carry three suckers and 6 nodes carry two. Offsets
        // and sizes scale with the node's radius, which keeps the suckers seated on the skin as
        // the tentacle thins.
        const PathNode &n = path[j];
        ball(s, {n.x - side * 0.2f * n.radius, n.y - 0.75f * n.radius, n.z + 0.7f * n.radius},
             {0.5f * n.radius, 0.4f * n.radius, 0.5f * n.radius}, 5, 3, j % 2 ? 0xFFF4D9 : 0xFFDFA4);
    }
}

// Variants 0 and 1 raise limbs on opposite sides, while variant 2 keeps both sides level and
// changes the curl, parcel height and pupils.
void build_erada(Sculpt &s, int variant) {
    const bool charging = variant == 2;
    s.region = "mantle";
    constexpr std::array<Ring, 7> mantle{{{0, 0.06f, -0.45f, 0.2f, 0.16f, 0x432278},
                                          {0, 0.08f, -0.36f, 0.44f, 0.27f, 0x452154},
                                          {0, 0.08f, -0.18f, 0.58f, 0.3f, 0x92206F},
                                          {0, 0.07f, 0.03f, 0.6f, 0.3f, 0x92206F},
                                          {0, 0.05f, 0.2f, 0.54f, 0.27f, 0x92206F},
                                          {0, 0.03f, 0.29f, 0.42f, 0.21f, 0x452154},
                                          {0, 0.02f, 0.33f, 0.28f, 0.14f, 0x432278}}};
    loft_a(s, ROUNDED_RECT, mantle, 0x452154);
    for (float side : {-1.0f, 1.0f}) {
        const float flap = variant != 2 && limb_raised(variant, side) ? 0.1f : 0.0f;
        const vec3 root{side * 0.55f, 0.08f, -0.05f};
        const vec3 tip{side * 0.78f, 0.28f + flap, -0.18f};
        // Mirroring x would reverse the winding of the four corners, so the left fin lists them in
        // the opposite order. Both fins then run counter-clockwise seen from +z.
        if (side > 0)
            pillow(s, {root + vec3{0, -0.12f, 0.05f}, vec3{side * 0.78f, -0.04f + flap, -0.1f}, tip, root}, 0.03f,
                   0x92206F, 0xEF367D);
        else
            pillow(s, {root + vec3{0, -0.12f, 0.05f}, root, tip, vec3{side * 0.78f, -0.04f + flap, -0.1f}}, 0.03f,
                   0x92206F, 0xEF367D);
    }

    s.region = "tentacles";
    const float curl = charging ? 0.14f : 0.0f;
    for (float side : {-1.0f, 1.0f}) {
        // The middle pair takes 0.1 - swing, so it moves against the other two. In variant 0 the
        // left outer, left front and right rear tentacles are lifted, and variant 1 mirrors that.
        // In the wind-up swing is 0, which leaves both rear ones lifted.
        const float swing = variant != 2 && limb_raised(variant, side) ? 0.1f : 0.0f;
        tentacle(s, side, 8, 0.36f, 0.12f, swing, curl);
        tentacle(s, side, 7, 0.22f, -0.12f, 0.1f - swing, curl);
        tentacle(s, side, 6, 0.1f, 0.26f, swing, curl);
    }

    s.region = "parcel";
    // Held up in front by the right front tentacle's tip; raised high in the wind-up.
    const vec3 parcel{0.42f, charging ? 0.444f : 0.14f, 0.46f};
    box(s, parcel, {0.276f, 0.168f, 0.032f}, {0, 0, 0}, 0xFF8025);
    // The label lies 0.017 in front of the parcel's centre, just past half the box's 0.032 depth,
    // so the two surfaces do not share a plane. The strips at 0.02 and the seal at 0.026 come
    // further forward in turn.
    face(s,
         {vec3{parcel.x - 0.12f, parcel.y - 0.068f, parcel.z + 0.017f},
          vec3{parcel.x + 0.12f, parcel.y - 0.068f, parcel.z + 0.017f},
          vec3{parcel.x + 0.12f, parcel.y + 0.068f, parcel.z + 0.017f},
          vec3{parcel.x - 0.12f, parcel.y + 0.068f, parcel.z + 0.017f}},
         4, 0xFFF4D9);
    for (float side : {-1.0f, 1.0f})
        box(s, {parcel.x + side * 0.06f, parcel.y + 0.035f, parcel.z + 0.02f}, {0.14f, 0.014f, 0.008f},
            {0, 0, side * 0.5f}, 0xAA4525);
    flat_shape(s, {parcel.x, parcel.y, parcel.z + 0.026f}, ngon(10), {0.026f, 0.026f}, 0xE63242);
    // This arm is a path of its own, so the walking swing does not move the parcel. Its first node
    // stays at the mantle while the others follow parcel.y: the arm stretches when the parcel
    // rises from 0.14 to 0.444.
    const std::array<PathNode, 4> grip{{{0.3f, -0.12f, 0.25f, 0.06f, 0x92206F},
                                        {0.45f, parcel.y - 0.2f, 0.36f, 0.05f, 0xEF367D},
                                        {0.47f, parcel.y - 0.09f, 0.43f, 0.04f, 0xEF367D},
                                        {0.42f, parcel.y - 0.04f, 0.445f, 0.03f, 0xFF7A9C}}};
    sweep(s, grip, 0xFF7A9C);

    s.region = "face";
    for (float side : {-1.0f, 1.0f}) {
        bot_eye(s, {side * 0.14f, 0.06f, 0.332f}, {0.085f, 0.065f}, side, charging, charging ? 0.017f : 0.03f);
        const vec3 root{side * 0.18f, -0.1f, 0.32f};
        const vec3 tip{side * 0.5f, -0.18f, 0.42f};
        tube(s, root, tip, 6, 0xFFB52E, 0.02f, 0.012f);
        tube(s, tip, tip + vec3{side * 0.06f, -0.03f, 0.01f}, 6, 0xFFF737, 0.02f, 0.0f);
    }
    lens_eye(s, {0, -0.184f, 0.377f}, 0.146f, 0xFFB52E, charging);

    s.region = "crown";
    // The lowest ring, at 0.315, is sunk below the mantle's top at about 0.37, so no gap shows
    // under the crown.
    constexpr std::array<Ring, 5> band{{{0, 0.315f, -0.02f, 0.3f, 0.24f, 0xAA4525},
                                        {0, 0.35f, -0.02f, 0.31f, 0.25f, 0xE47B19},
                                        {0, 0.4f, -0.02f, 0.31f, 0.25f, 0xFFF737},
                                        {0, 0.45f, -0.02f, 0.3f, 0.24f, 0xE47B19},
                                        {0, 0.475f, -0.02f, 0.27f, 0.21f, 0xAA4525}}};
    loft_f(s, band, 0xAA4525);
    for (int i = 0; i < 6; ++i) {
        // The half step puts the six spikes at 30, 90, 150 degrees and so on, with one at the
        // middle of the front and one at the back. Their bases use the band's top radii, 0.27 and
        // 0.21, and start just below its upper edge.
        const float a = (float(i) + 0.5f) * 3.14159265f / 3.0f;
        const vec3 base{0.27f * std::cos(a), 0.46f, -0.02f - 0.21f * std::sin(a)};
        const vec3 top{0.3f * std::cos(a), 0.66f, -0.02f - 0.23f * std::sin(a)};
        tube(s, base, top, 6, 0xFFB52E, 0.131f * 0.35f, 0.022f);
        ball(s, top, {0.035f, 0.035f, 0.035f}, 6, 4, 0xFFEB62);
    }
    pillow(s, {vec3{0, 0.33f, 0.25f}, vec3{0.06f, 0.4f, 0.25f}, vec3{0, 0.47f, 0.25f}, vec3{-0.06f, 0.4f, 0.25f}},
           0.03f, 0x0796A6, 0x74FFF0);
    for (float side : {-1.0f, 1.0f})
        ball(s, {side * 0.3f, 0.4f, 0.08f}, {0.035f, 0.035f, 0.035f}, 8, 3, 0x74FFF0);
}
