// Kind 0: the red crab-like walker. A squat oval shell on four legs, eyes on stalks, two claws.
#include "cast/bots.hpp"

using glm::vec3;

static void walker_leg(Sculpt &s, float side, float z, bool raised) {
    const float lift = raised ? 0.16f : 0.0f;
    const vec3 root{side * 0.38f, -0.22f, z};
    const vec3 knee{side * 0.63f, -0.12f + lift, z * 1.45f};
    const vec3 ankle{side * 0.70f, -0.58f + lift, z * 1.7f};
    const vec3 foot{side * 0.72f, -0.78f + lift, z * 1.75f};
    tube(s, root, knee, 8, 0x15223E, 0.062f, 0.05f);
    tube(s, knee, ankle, 7, 0xFF5837, 0.05f, 0.038f);
    tube(s, ankle, foot, 6, 0xB52738, 0.038f, 0.0f);
}

static void walker_stalk(Sculpt &s, float side, bool charging) {
    const vec3 eye{side * 0.2f, 0.36f, 0.2f};
    // The stalk ends inside the eye housing built next, so its open join is covered.
    tube(s, {side * 0.13f, 0.08f, 0.14f}, {eye.x, eye.y - 0.04f, eye.z - 0.02f}, 6, 0xAF1C35, 0.04f, 0.03f);
    const std::array<Ring, 2> rings{{{eye.x, eye.y, eye.z - 0.06f, 0.085f, 0.09f, 0xAF1C35},
                                     {eye.x, eye.y, eye.z + 0.05f, 0.08f, 0.085f, 0xFFDFA4}}};
    loft(s, Axis::Z, ngon(9), rings, 0xFFDFA4);
    // The eye sits 0.002 in front of the housing's cap at eye.z + 0.05, clear of its surface.
    bot_eye(s, {eye.x, eye.y, eye.z + 0.052f}, {0.066f, 0.07f}, side, charging, 0.026f);
}

static void walker_claw(Sculpt &s, float side, int variant) {
    vec3 c{side * 0.56f, -0.22f, 0.30f};
    // Charging is tested first, so both claws come up and forward together and limb_raised is not
    // consulted. In other variants a raised claw only gains 0.13 in height.
    if (variant == 2)
        c = {side * 0.51f, 0.26f, 0.57f};
    else if (limb_raised(variant, side))
        c.y += 0.13f;
    tube(s, {side * 0.36f, -0.1f, 0.2f}, {c.x, c.y, c.z - 0.07f}, 8, 0xE63242, 0.06f, 0.05f);
    const std::array<Ring, 3> claw{{{c.x, c.y, c.z - 0.1f, 0.09f, 0.08f, 0xAF1C35},
                                    {c.x, c.y, c.z, 0.12f, 0.1f, 0xE63242},
                                    {c.x, c.y, c.z + 0.08f, 0.1f, 0.085f, 0xE63242}}};
    loft_a(s, ROUNDED_RECT, claw, 0xE63242);
    // The pincers open above and below a dark palm with a gold centre.
    for (float up : {1.0f, -1.0f}) {
        // Each pincer closes in steps: its offset from the claw's centre shrinks from 0.06 to
        // 0.045 and then 0.025, leaving 0.05 between the points.
        const vec3 base{c.x, c.y + up * 0.06f, c.z + 0.07f};
        const vec3 tip{c.x - side * 0.015f, c.y + up * 0.045f, c.z + 0.17f};
        tube(s, base, tip, 6, 0xE63242, 0.035f, 0.028f);
        tube(s, tip, {tip.x - side * 0.01f, tip.y - up * 0.02f, tip.z + 0.05f}, 6, 0xFFDFA4, 0.028f, 0.0f);
    }
    // The palm and its gold centre lie at 0.081 and 0.084, just ahead of the claw's cap at 0.08.
    flat_shape(s, {c.x, c.y, c.z + 0.081f}, ngon(10), {0.05f, 0.03f}, 0x15223E);
    flat_shape(s, {c.x, c.y, c.z + 0.084f}, ngon(6), {0.022f, 0.018f}, 0xFFB52E);
}

void build_walker(Sculpt &s, int variant) {
    const bool charging = variant == 2;
    s.region = "body";
    // The shell: dark underside, a cream band, then red up to a low dome.
    constexpr std::array<Ring, 6> shell{{{0, -0.326f, 0, 0.3f, 0.24f, 0x254266},
                                         {0, -0.25f, 0, 0.44f, 0.35f, 0x254266},
                                         {0, -0.2f, 0, 0.475f, 0.375f, 0xFFDFA4},
                                         {0, -0.1f, 0, 0.483f, 0.382f, 0xAF1C35},
                                         {0, 0.05f, 0, 0.43f, 0.34f, 0xE63242},
                                         {0, 0.13f, 0, 0.27f, 0.22f, 0xE63242}}};
    loft_d(s, shell, 0xE63242);
    s.region = "lens";
    // The lens is centred 0.006 inside the shell's front, which reaches z 0.382 at this height.
    lens_eye(s, {0, -0.098f, 0.376f}, 0.165f, 0xAE2739, charging);
    s.region = "teeth";
    for (float side : {-1.0f, 1.0f}) {
        box(s, {side * 0.045f, -0.265f, 0.325f}, {0.05f, 0.06f, 0.04f}, {0, side * 0.61f, -side * 0.25f}, 0xFFC076);
        // The outer teeth sit 0.025 further back to follow the curve of the shell.
        box(s, {side * 0.125f, -0.255f, 0.3f}, {0.05f, 0.06f, 0.04f}, {0, side * 0.61f, -side * 0.25f}, 0xFFC076);
    }
    s.region = "legs";
    // Variant 2 keeps all four feet down. Otherwise the answer depends on side alone, so the front
    // and back legs of one side lift together.
    for (float side : {-1.0f, 1.0f})
        for (float z : {0.14f, -0.14f})
            walker_leg(s, side, z, variant != 2 && limb_raised(variant, side));
    s.region = "eyes";
    for (float side : {-1.0f, 1.0f})
        walker_stalk(s, side, charging);
    s.region = "claws";
    for (float side : {-1.0f, 1.0f})
        walker_claw(s, side, variant);
}
