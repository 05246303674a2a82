// Kind 2: the orange horned brute. A heavy hunched body, a low head with horns, short legs and big fists.
#include "cast/bots.hpp"

using glm::vec3;

// Builds one arm from shoulder to fist. The fist is placed first and the rest follows it: a
// walking frame raises it by 0.14, the wind-up brings it inward, up and forward, and the elbow and
// hand are worked out from the result.
static void brute_arm(Sculpt &s, float side, int variant) {
    vec3 fist{side * 0.56f, -0.26f, 0.26f};
    if (variant == 2)
        fist = {side * 0.406f, 0.102f, 0.51f};
    else if (limb_raised(variant, side))
        fist.y += 0.14f;
    const vec3 shoulder{side * 0.48f, 0.02f, -0.12f};
    // The elbow takes 0.4 of the fist's rise: its height is -0.1 at rest, -0.044 with the fist
    // raised and about 0.045 in the wind-up. In depth it sits 0.04 behind the midpoint of shoulder
    // and fist.
    const vec3 elbow{side * 0.62f, -0.1f + (fist.y + 0.26f) * 0.4f, (shoulder.z + fist.z) * 0.5f - 0.04f};
    ball(s, shoulder, {0.15f, 0.14f, 0.15f}, 8, 4, 0xE47B19);
    tube(s, shoulder, elbow, 8, 0xFF8025, 0.11f, 0.09f);
    // The forearm ends between the hand's first two rings, at -0.13 and -0.07, so arm and fist
    // overlap.
    tube(s, elbow, {fist.x, fist.y, fist.z - 0.1f}, 8, 0xFF8025, 0.09f, 0.08f);
    const std::array<Ring, 5> rings{{{fist.x, fist.y, fist.z - 0.13f, 0.09f, 0.08f, 0xAA4525},
                                     {fist.x, fist.y, fist.z - 0.07f, 0.13f, 0.12f, 0xFF8025},
                                     {fist.x, fist.y, fist.z + 0.02f, 0.14f, 0.13f, 0xFF8025},
                                     {fist.x, fist.y, fist.z + 0.09f, 0.13f, 0.115f, 0xFFDFA4},
                                     {fist.x, fist.y, fist.z + 0.12f, 0.1f, 0.085f, 0xFFDFA4}}};
    loft_a(s, ROUNDED_RECT, rings, 0xFFDFA4);
    for (float x : {-0.055f, 0.055f})
        box(s, {fist.x + x, fist.y + 0.085f, fist.z + 0.08f}, {0.07f, 0.04f, 0.06f}, {0, 0, 0}, 0xFFB52E);
    // The thumb lies on the side of the fist nearer the body's centre and tapers to a point.
    tube(s, {fist.x - side * 0.12f, fist.y - 0.02f, fist.z}, {fist.x - side * 0.13f, fist.y + 0.02f, fist.z + 0.13f}, 6,
         0xFFDFA4, 0.04f, 0.0f);
}

void build_brute(Sculpt &s, int variant) {
    const bool charging = variant == 2;
    // Each region is named before its shapes are built, so moving a shape across one of these
    // assignments builds it under another name.
    s.region = "body";
    // Hunched: the back rides high, the chest leans forward and down towards the head.
    constexpr std::array<Ring, 7> body{{{0, 0.02f, -0.617f, 0.22f, 0.2f, 0xAA4525},
                                        {0, 0.04f, -0.5f, 0.4f, 0.36f, 0xAA4525},
                                        {0, 0.03f, -0.33f, 0.5f, 0.43f, 0xFF8025},
                                        {0, 0.0f, -0.12f, 0.53f, 0.44f, 0xFF8025},
                                        {0, -0.05f, 0.04f, 0.48f, 0.4f, 0xE47B19},
                                        {0, -0.1f, 0.13f, 0.4f, 0.32f, 0xFFDFA4},
                                        {0, -0.12f, 0.17f, 0.3f, 0.24f, 0xFFDFA4}}};
    loft_b(s, dodecagon(), body, 0xFFDFA4);
    for (float side : {-1.0f, 1.0f})
        tube(s, {side * 0.12f, 0.4f, -0.38f}, {side * 0.16f, 0.6f, -0.52f}, 6, 0xFF8025, 0.07f, 0.0f);

    s.region = "head";
    // The head starts at z 0.1, behind the chest's last ring at 0.17, so the two overlap.
    constexpr std::array<Ring, 5> head{{{0, -0.2f, 0.1f, 0.22f, 0.16f, 0xAA4525},
                                        {0, -0.19f, 0.2f, 0.3f, 0.22f, 0xFF8025},
                                        {0, -0.19f, 0.33f, 0.31f, 0.23f, 0xFF8025},
                                        {0, -0.2f, 0.42f, 0.28f, 0.21f, 0xE47B19},
                                        {0, -0.21f, 0.46f, 0.22f, 0.16f, 0xFFDFA4}}};
    loft_a(s, ROUNDED_RECT, head, 0xFFDFA4);
    for (float side : {-1.0f, 1.0f})
        tube(s, {side * 0.24f, -0.06f, 0.28f}, {side * 0.4f, 0.2f, 0.36f}, 8, 0xFFDFA4, 0.065f, 0.0f);
    lens_eye(s, {0, -0.284f, 0.473f}, 0.144f, 0xE47B19, charging);
    const float slit = charging ? 0.016f : 0.03f;
    for (float side : {-1.0f, 1.0f}) {
        bot_eye(s, {side * 0.15f, -0.13f, 0.47f}, {0.085f, 0.06f}, side, charging, slit);
        box(s, {side * 0.15f, -0.06f, 0.45f}, {0.16f, 0.035f, 0.06f}, {0, 0, side * 0.205f}, 0xFFCF44);
        tube(s, {side * 0.1f, -0.38f, 0.42f}, {side * 0.09f, -0.28f, 0.47f}, 6, 0xFFF4D9, 0.03f, 0.0f);
    }

    s.region = "legs";
    for (float side : {-1.0f, 1.0f}) {
        // Legs and arms ask limb_raised about the same side, so variant 0 lifts the left foot and
        // left fist together. The hip stays put while the leg's lower end rises from -0.72 to
        // -0.62, and the foot takes the same lift to stay attached.
        const float lift = variant != 2 && limb_raised(variant, side) ? 0.1f : 0.0f;
        tube(s, {side * 0.26f, -0.3f, -0.22f}, {side * 0.3f, -0.72f + lift, -0.16f}, 8, 0xAA4525, 0.12f, 0.1f);
        box(s, {side * 0.3f, -0.765f + lift, -0.1f}, {0.22f, 0.06f, 0.3f}, {0, 0, 0}, 0xE47B19);
    }

    s.region = "arms";
    for (float side : {-1.0f, 1.0f})
        brute_arm(s, side, variant);
}
