/*
 * Sculpts the courier's trunk, tail, satchel, scarf and legs, and assembles the complete figure in
 * one of three display poses. sculpt_vuv checks the pose, then hands a single Sculpt by reference
 * to one builder after another, naming the region before each call. The builders pass nothing else
 * between them, so neighbouring parts meet only because their literal coordinates agree: -x is the
 * left, y rises from the soles at 0 and +z is the front. Pose 1 differs from pose 0 only in the
 * right arm, while pose 2 also changes the tail, scarf and face.
 */
#include "cast/vuv.hpp"

#include "cast/cast.hpp"
#include "game/fatal.hpp"

using glm::vec3;

// Arms per pose, the left (-x) first: hanging, waving with the right, both raised in a cheer.
constexpr std::array<std::array<ArmPose, 2>, 3> ARMS{{
    {{{{-0.53f, 0.6f, 0.02f}, {-0.69f, 0.45f, 0.05f}, {-0.745f, 0.38f, 0.06f}, false},
      {{0.53f, 0.6f, 0.02f}, {0.69f, 0.45f, 0.05f}, {0.745f, 0.38f, 0.06f}, false}}},
    {{{{-0.53f, 0.6f, 0.02f}, {-0.69f, 0.45f, 0.05f}, {-0.745f, 0.38f, 0.06f}, false},
      {{0.55f, 0.84f, 0.1f}, {0.68f, 1.03f, 0.2f}, {0.711f, 1.139f, 0.245f}, true}}},
    {{{{-0.56f, 0.83f, 0.1f}, {-0.72f, 0.96f, 0.2f}, {-0.779f, 1.045f, 0.257f}, true},
      {{0.56f, 0.83f, 0.1f}, {0.72f, 0.96f, 0.2f}, {0.779f, 1.045f, 0.257f}, true}}},
}};

void vuv_tail(Sculpt &s, int pose) {
    // From the dark tip out at the right back, curling in to the root under the body.
    std::array<Ring, 7> tail{{{0.657f, 0.248f, -0.659f, 0.039f, 0.034f, 0x763D32},
                              {0.6f, 0.215f, -0.58f, 0.072f, 0.066f, 0x763D32},
                              {0.5f, 0.21f, -0.48f, 0.105f, 0.098f, 0xB96B3A},
                              {0.37f, 0.24f, -0.38f, 0.13f, 0.124f, 0xEA9B55},
                              {0.23f, 0.3f, -0.28f, 0.143f, 0.137f, 0x0796A6},
                              {0.1f, 0.37f, -0.19f, 0.146f, 0.14f, 0xEA9B55},
                              {0, 0.416f, -0.11f, 0.139f, 0.134f, 0xB96B3A}}};
    // The lift fades linearly from tip to root: ring 0 rises by 0.18, ring 3 by 0.09 and ring 6
    // not at all, so the root stays joined to the body. Since k stays below size(), the unsigned
    // subtraction cannot wrap.
    if (pose == 2)
        for (size_t k = 0; k < tail.size(); ++k)
            tail[k].y += 0.18f * float(tail.size() - 1 - k) / float(tail.size() - 1);
    loft_a(s, ROUNDED_RECT, tail, 0xB96B3A);
    // Read after the lift, so the three tufts follow the raised tip. They start slightly inside
    // the tail and taper to points, with k spreading the ends 0.03 apart in height.
    const Ring &tip = tail[0];
    for (float k : {-1.0f, 0.0f, 1.0f})
        tube(s, {tip.x - 0.03f, tip.y, tip.z + 0.03f}, {tip.x + 0.05f, tip.y + 0.03f * k, tip.z - 0.06f}, 8, 0x763D32,
             0.03f, 0.0f);
}

void vuv_body(Sculpt &s) {
    constexpr std::array<Ring, 8> body{{{0, 0.291f, 0, 0.175f, 0.14f, 0x15223E},
                                        {0, 0.37f, 0, 0.265f, 0.205f, 0x254266},
                                        {0, 0.421f, 0, 0.302f, 0.23f, 0x09607B},
                                        {0, 0.451f, 0, 0.305f, 0.233f, 0x13D6CE},
                                        {0, 0.641f, 0, 0.281f, 0.217f, 0x0796A6},
                                        {0, 0.803f, 0, 0.307f, 0.204f, 0x0796A6},
                                        {0, 0.878f, 0, 0.251f, 0.179f, 0x13D6CE},
                                        {0, 0.965f, 0, 0.173f, 0.145f, 0x09607B}}};
    loft_e(s, body, 0x15223E);
    // The body reaches 0.305 to each side at this height, so a radius of 0.312 keeps the belt just
    // outside it.
    tube(s, {0, 0.43f, 0}, {0, 0.47f, 0}, 20, 0x763D32, 0.312f, 0.31f);
    box(s, {0.12f, 0.45f, 0.21f}, {0.07f, 0.05f, 0.03f}, {0, 0.5f, 0}, 0xFFB52E);

    // This replaces the caller's "body" and holds for the bib, buttons and strap, until sculpt_vuv
    // names the satchel.
    s.region = "chest";
    constexpr std::array<Ring, 2> bib{
        {{0, 0.63f, 0.126f, 0.2f, 0.15f, 0xC3E6EC}, {0, 0.63f, 0.222f, 0.17f, 0.13f, 0xFFF4D9}}};
    loft_b(s, dodecagon(), bib, 0xFFF4D9);
    // The bib's front lies at z 0.222, so the buttons start behind it and stand out by 0.023.
    for (float y : {0.69f, 0.57f})
        tube(s, {0.09f, y, 0.215f}, {0.09f, y, 0.245f}, 7, 0xFFB52E, 0.024f, 0.02f);
    // The satchel strap runs from the left hip up over the right shoulder.
    box(s, {0.0f, 0.62f, 0.232f}, {0.075f, 0.66f, 0.03f}, {0, 0, -0.811f}, 0x763D32);
    // The stripe and the gold buckle share the strap's tilt, and their centres step forward from
    // 0.232 to 0.248 and 0.255 so that each shows on top of the one before.
    box(s, {0.0f, 0.62f, 0.248f}, {0.03f, 0.64f, 0.01f}, {0, 0, -0.811f}, 0xBB622D);
    // The strap leans about 46.5 degrees, so moving 0.07 to the left along it also means dropping
    // about 0.066, which gives y 0.555.
    box(s, {-0.07f, 0.555f, 0.255f}, {0.1f, 0.08f, 0.025f}, {0, 0, -0.811f}, 0xFFB52E);
    box(s, {0.0f, 0.62f, -0.21f}, {0.075f, 0.66f, 0.03f}, {0, 0, 0.811f}, 0x763D32);
}

void vuv_satchel(Sculpt &s) {
    constexpr std::array<Ring, 4> bag{{{-0.239f, 0.48f, 0.08f, 0.12f, 0.1f, 0x763D32},
                                       {-0.239f, 0.48f, 0.12f, 0.15f, 0.12f, 0xBB622D},
                                       {-0.239f, 0.475f, 0.32f, 0.15f, 0.12f, 0xBB622D},
                                       {-0.239f, 0.47f, 0.35f, 0.13f, 0.105f, 0x763D32}}};
    loft_a(s, ROUNDED_RECT, bag, 0xBB622D);
    // The flap is a little wider than the bag, 0.16 to 0.165 against 0.15, and ends at z 0.365
    // against 0.35, so it overhangs the sides and front.
    constexpr std::array<Ring, 3> flap{{{-0.239f, 0.555f, 0.1f, 0.16f, 0.05f, 0x763D32},
                                        {-0.239f, 0.56f, 0.3f, 0.165f, 0.055f, 0xB96B3A},
                                        {-0.239f, 0.545f, 0.365f, 0.15f, 0.045f, 0x763D32}}};
    loft_a(s, ROUNDED_RECT, flap, 0x763D32);
    box(s, {-0.27f, 0.44f, 0.352f}, {0.12f, 0.07f, 0.02f}, {0, 0, 0}, 0xFFDFA4);
    box(s, {-0.27f, 0.44f, 0.365f}, {0.03f, 0.03f, 0.012f}, {0, 0, 0}, 0xE63242);
    // A letter peeking out of the top, behind the flap.
    const float z = 0.23f;
    // The flap's top is near y 0.61 here, so only the upper 0.05 of the letter shows and its lower
    // edge stays hidden.
    face(s, {vec3{-0.33f, 0.57f, z}, vec3{-0.17f, 0.57f, z}, vec3{-0.17f, 0.66f, z}, vec3{-0.33f, 0.66f, z}}, 4,
         0xFFF4D9);
    // Two triangles meet at (-0.25, 0.61) to form the envelope's folded point, 0.002 in front of
    // the paper so the surfaces don't fight for depth. With a count of 3, the empty fourth corner
    // is only filler.
    face(s, {vec3{-0.33f, 0.66f, z + 0.002f}, vec3{-0.25f, 0.61f, z + 0.002f}, vec3{-0.25f, 0.66f, z + 0.002f}, vec3{}},
         3, 0xE63242);
    face(s, {vec3{-0.25f, 0.61f, z + 0.002f}, vec3{-0.17f, 0.66f, z + 0.002f}, vec3{-0.25f, 0.66f, z + 0.002f}, vec3{}},
         3, 0xE63242);
    tube(s, {-0.2f, 0.53f, 0.35f}, {-0.2f, 0.53f, 0.39f}, 10, 0xFFB52E, 0.03f, 0.026f);
    flat_shape(s, {-0.2f, 0.53f, 0.392f}, ngon(10), {0.016f, 0.016f}, 0xE63242);
}

void vuv_scarf(Sculpt &s, int pose) {
    constexpr std::array<Ring, 5> wrap{{{0, 0.81f, 0.01f, 0.23f, 0.19f, 0x9D2137},
                                        {0, 0.85f, 0.02f, 0.275f, 0.225f, 0xE63242},
                                        {0, 0.93f, 0.02f, 0.27f, 0.22f, 0xFF5837},
                                        {0, 0.99f, 0.02f, 0.245f, 0.205f, 0xE63242},
                                        {0, 1.015f, 0.02f, 0.21f, 0.18f, 0xC3223B}}};
    loft_f(s, wrap, 0x9D2137);
    ball(s, {-0.283f, 0.916f, 0.089f}, {0.085f, 0.075f, 0.08f}, 12, 8, 0xE63242);
    // Two tails hang from the knot; in the cheer they fly out sideways.
    const float fly = pose == 2 ? 0.16f : 0.0f;
    // The first and last corners stay at the knot and only the two lower ones take fly. In the
    // cheer the second corner moves from (-0.4, 0.7) to (-0.56, 0.796).
    pillow(s,
           {vec3{-0.33f, 0.9f, 0.13f}, vec3{-0.4f - fly, 0.7f + fly * 0.6f, 0.17f},
            vec3{-0.33f - fly, 0.66f + fly, 0.18f}, vec3{-0.27f, 0.88f, 0.14f}},
           0.018f, 0xE63242, 0xC3223B);
    pillow(s,
           {vec3{-0.26f, 0.88f, 0.15f}, vec3{-0.24f - fly * 0.5f, 0.72f + fly, 0.22f}, vec3{-0.17f, 0.7f + fly, 0.23f},
            vec3{-0.21f, 0.88f, 0.16f}},
           0.018f, 0xFF5837, 0x9D2137);
    // Tassels at t = 0, 0.5 and 1 hang along the lower edges. For the first tail, a runs from the
    // pillow's second corner to its third in x and y, repeating their formulas, so a change to
    // those corners must be made here too.
    for (int i = 0; i < 3; ++i) {
        const float t = float(i) / 2.0f;
        const vec3 a{-0.4f - fly + t * (0.07f), 0.7f + fly * 0.6f + t * (fly * 0.4f - 0.04f), 0.17f};
        const vec3 b{-0.24f - fly * 0.5f + t * 0.07f, 0.72f + fly - t * 0.02f, 0.22f};
        tube(s, a, a + vec3{-0.01f, -0.05f, 0.005f}, 6, 0xFFB52E, 0.012f, 0.0f);
        tube(s, b, b + vec3{0.0f, -0.05f, 0.005f}, 6, 0xFFB52E, 0.012f, 0.0f);
    }
}

void vuv_legs(Sculpt &s) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.15f;
        tube(s, {x, 0.36f, 0}, {x * 1.05f, 0.22f, 0.01f}, 9, 0x15223E, 0.11f, 0.09f);
        // The fur band spans y 0.24 to 0.2, overlapping the trouser end at 0.22 and sinking into
        // the boot cuff at 0.217, so the leg has no gap.
        tube(s, {x * 1.05f, 0.24f, 0.01f}, {x * 1.05f, 0.2f, 0.015f}, 10, 0xEA9B55, 0.1f, 0.1f);
        // The boot: a broad sole stepping forward, narrowing up to a cream cuff.
        const std::array<Ring, 7> boot{{{x * 1.05f, 0.0f, 0.06f, 0.11f, 0.17f, 0x15223E},
                                        {x * 1.05f, 0.03f, 0.065f, 0.125f, 0.18f, 0x15223E},
                                        {x * 1.05f, 0.07f, 0.055f, 0.125f, 0.17f, 0x254266},
                                        {x * 1.05f, 0.12f, 0.03f, 0.11f, 0.13f, 0x0796A6},
                                        {x * 1.05f, 0.16f, 0.02f, 0.1f, 0.1f, 0x09607B},
                                        {x * 1.05f, 0.19f, 0.015f, 0.11f, 0.11f, 0x13D6CE},
                                        {x * 1.05f, 0.217f, 0.015f, 0.105f, 0.105f, 0xFFF4D9}}};
        loft_d(s, boot, 0xFFF4D9);
        box(s, {x * 1.05f, 0.1f, 0.195f}, {0.07f, 0.05f, 0.025f}, {-0.5f, 0, 0}, 0xFFB52E);
        box(s, {x * 1.05f, 0.012f, 0.07f}, {0.2f, 0.024f, 0.32f}, {0, 0, 0}, 0x09607B);
    }
}

Sculpt sculpt_vuv(int pose) {
    // The pose indexes the three rows of ARMS further down, so it has to be checked before
    // anything is built.
    if (pose < 0 || pose > 2)
        fatal("no such pose of Vuv");
    Sculpt s;
    s.region = "tail";
    vuv_tail(s, pose);
    s.region = "body";
    vuv_body(s);
    s.region = "satchel";
    vuv_satchel(s);
    s.region = "scarf";
    vuv_scarf(s, pose);
    s.region = "legs";
    vuv_legs(s);
    s.region = "left arm";
    // The side sign must match the column: -1 goes with column 0 and 1 with column 1, because the
    // shoulder is placed from side while the other joints come from the table.
    vuv_arm(s, -1, ARMS[pose][0]);
    s.region = "right arm";
    vuv_arm(s, 1, ARMS[pose][1]);
    s.region = "head";
    vuv_head(s);
    s.region = "face";
    vuv_face(s, pose);
    s.region = "ears";
    vuv_ears(s);
    s.region = "cap";
    vuv_cap(s);
    return s;
}
