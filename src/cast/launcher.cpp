// The courier's launcher seen in first person: a stubby teal blaster low on the right, muzzle forward,
// with a little face on its back plate looking at the player and Vuv's sleeve reaching in to the grip.
#include "cast/cast.hpp"
#include "cast/sculpt.hpp"

using glm::vec3;

// The barrel leans in towards the middle of the view so the muzzle shows beside the housing.
static float barrel_x(float z) { return z < -0.62f ? 0.2f + (z + 0.62f) * 0.45f : 0.2f; }

// Every x here comes from barrel_x, so nozzle, shroud, vents and sight bend along one line. It
// gives 0.2 at z -0.62 and 0.0425 at the muzzle's -0.97. A part with a fixed x would drift off the
// barrel.
static void barrel(Sculpt &s) {
    s.region = "nozzle";
    const std::array<Ring, 4> nozzle{{{barrel_x(-0.97f), -0.165f, -0.97f, 0.052f, 0.05f, 0x15223E},
                                      {barrel_x(-0.955f), -0.165f, -0.955f, 0.062f, 0.06f, 0xFFB52E},
                                      {barrel_x(-0.9f), -0.166f, -0.9f, 0.058f, 0.056f, 0xFF5837},
                                      {barrel_x(-0.83f), -0.167f, -0.83f, 0.064f, 0.062f, 0xC43925}}};
    loft_b(s, dodecagon(), nozzle, 0xC43925);
    // The dark bore inside the muzzle ring.
    tube(s, {barrel_x(-0.975f), -0.165f, -0.975f}, {barrel_x(-0.96f), -0.165f, -0.96f}, 12, 0x15223E, 0.034f, 0.034f);
    s.region = "shroud";
    // The shroud begins at z -0.86 while the nozzle runs back to -0.83, and it is wider there, so
    // the nozzle's rear end is hidden inside it. At the other end it reaches 0.04 past the front
    // of the hull, leaving no gap along the barrel.
    const std::array<Ring, 7> shroud{{{barrel_x(-0.86f), -0.17f, -0.86f, 0.07f, 0.068f, 0x0796A6},
                                      {barrel_x(-0.84f), -0.172f, -0.84f, 0.088f, 0.082f, 0x13D6CE},
                                      {barrel_x(-0.82f), -0.173f, -0.82f, 0.09f, 0.084f, 0x0796A6},
                                      {barrel_x(-0.76f), -0.176f, -0.76f, 0.094f, 0.086f, 0x0796A6},
                                      {barrel_x(-0.72f), -0.178f, -0.72f, 0.095f, 0.087f, 0xC3E6EC},
                                      {barrel_x(-0.68f), -0.18f, -0.68f, 0.092f, 0.084f, 0x0796A6},
                                      {barrel_x(-0.64f), -0.185f, -0.64f, 0.085f, 0.078f, 0xC3E6EC}}};
    loft_b(s, ROUNDED_BOX, shroud, 0xC3E6EC);
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i) {
            // The three vents on each flank stand at z -0.8, -0.755 and -0.71. Their offset of
            // 0.093 is about the shroud's own half width, so they sit half sunk in its surface,
            // and two of the tilts change sign with the side to mirror them.
            const float z = -0.8f + 0.045f * float(i);
            box(s, {barrel_x(z) + side * 0.093f, -0.17f, z}, {0.018f, 0.05f, 0.022f},
                {0.123f, side * 0.32f, side * 0.56f}, 0x15223E);
        }
    s.region = "sight";
    // The sight is centred slightly below the shroud's top, so it rises out of the metal instead
    // of floating over it. The bright bead goes on its front end.
    const std::array<Ring, 3> sight{{{barrel_x(-0.8f), -0.1f, -0.8f, 0.016f, 0.014f, 0xC43925},
                                     {barrel_x(-0.76f), -0.098f, -0.76f, 0.022f, 0.02f, 0xFF8025},
                                     {barrel_x(-0.7f), -0.1f, -0.7f, 0.02f, 0.018f, 0xFF8025}}};
    loft_a(s, ROUNDED_RECT, sight, 0xFF8025);
    box(s, {barrel_x(-0.795f), -0.085f, -0.795f}, {0.014f, 0.02f, 0.014f}, {0, 0, 0}, 0xFFF737);
}

static void body(Sculpt &s) {
    s.region = "body";
    // The centre shifts from x 0.18 at the front to 0.22 at the rear, carrying on the barrel's
    // lean: barrel_x gives about 0.173 where the hull begins. Moving one without the other opens a
    // step at the joint.
    constexpr std::array<Ring, 7> hull{{{0.18f, -0.245f, -0.68f, 0.1f, 0.081f, 0x15223E},
                                        {0.19f, -0.255f, -0.65f, 0.13f, 0.1035f, 0x254266},
                                        {0.2f, -0.265f, -0.6f, 0.145f, 0.1125f, 0x09607B},
                                        {0.21f, -0.27f, -0.54f, 0.15f, 0.117f, 0x0796A6},
                                        {0.215f, -0.275f, -0.5f, 0.15f, 0.117f, 0x04C5E6},
                                        {0.22f, -0.28f, -0.46f, 0.148f, 0.1152f, 0x0796A6},
                                        {0.22f, -0.285f, -0.43f, 0.14f, 0.108f, 0x09607B}}};
    loft_a(s, ROUNDED_RECT, hull, 0x254266);
    // The belly overlaps the hull from below. At z -0.54 its top, about -0.275, is inside the hull
    // and its bottom, -0.445, hangs about 0.06 under the hull's -0.387.
    constexpr std::array<Ring, 7> belly{{{0.21f, -0.34f, -0.64f, 0.07f, 0.05f, 0x15223E},
                                         {0.21f, -0.355f, -0.6f, 0.1f, 0.08f, 0x254266},
                                         {0.212f, -0.358f, -0.57f, 0.104f, 0.084f, 0x04C5E6},
                                         {0.215f, -0.36f, -0.54f, 0.105f, 0.085f, 0x09607B},
                                         {0.218f, -0.36f, -0.51f, 0.104f, 0.084f, 0x04C5E6},
                                         {0.22f, -0.36f, -0.48f, 0.1f, 0.08f, 0x254266},
                                         {0.22f, -0.35f, -0.44f, 0.075f, 0.06f, 0x15223E}}};
    loft_b(s, ROUNDED_BOX, belly, 0x15223E);
    // A grip under the belly and a trigger guard, out of the way of the sleeve.
    tube(s, {0.25f, -0.42f, -0.5f}, {0.27f, -0.5f, -0.46f}, 10, 0x254266, 0.038f, 0.034f);
    // The cap starts at the grip's end point, slightly wider at 0.036 against 0.034, and narrows
    // to nothing, so the grip ends closed.
    tube(s, {0.27f, -0.5f, -0.46f}, {0.272f, -0.515f, -0.455f}, 10, 0x15223E, 0.036f, 0.0f);
    s.region = "gauges";
    // The two gauge tubes slope opposite ways: the left one climbs towards the player and the
    // right one drops.
    tube(s, {0.13f, -0.135f, -0.63f}, {0.13f, -0.1f, -0.5f}, 8, 0x74FFF0, 0.018f, 0.018f);
    tube(s, {0.27f, -0.1f, -0.62f}, {0.27f, -0.145f, -0.52f}, 8, 0x74FFF0, 0.015f, 0.015f);
    // This collar spans z -0.64 to -0.625 and is wider than the tube, so the tube's front end at
    // -0.63 sits inside it.
    tube(s, {0.13f, -0.138f, -0.64f}, {0.13f, -0.138f, -0.625f}, 8, 0x15223E, 0.024f, 0.024f);
    tube(s, {0.13f, -0.142f, -0.505f}, {0.13f, -0.142f, -0.49f}, 8, 0x15223E, 0.024f, 0.024f);
    for (int i = 0; i < 3; ++i)
        ball(s, {0.2f + 0.035f * float(i), -0.145f, -0.56f + 0.02f * float(i)}, {0.016f, 0.012f, 0.016f}, 8, 4,
             i == 1 ? 0xFFFEF8 : 0x74FFF0);
    s.region = "tanks";
    // The tanks press into the hull's sides. At z -0.54 the hull reaches from x 0.06 to 0.36,
    // while the left tank extends in to 0.098 and the right one to 0.317.
    for (float x : {0.04f, 0.375f}) {
        // Colour belongs to a ring, so the red and orange bands are made by rings placed between
        // pale ones. Moving a ring's z moves its band as well.
        const std::array<Ring, 7> tank{{{x, -0.3f, -0.67f, 0.035f, 0.035f, 0xC3E6EC},
                                        {x, -0.3f, -0.655f, 0.055f, 0.055f, 0xC3E6EC},
                                        {x, -0.3f, -0.62f, 0.058f, 0.058f, 0xFFFEF8},
                                        {x, -0.3f, -0.6f, 0.059f, 0.059f, 0xE63242},
                                        {x, -0.3f, -0.54f, 0.058f, 0.058f, 0xFFFEF8},
                                        {x, -0.3f, -0.52f, 0.059f, 0.059f, 0xFF8025},
                                        {x, -0.3f, -0.47f, 0.052f, 0.052f, 0xC3E6EC}}};
        loft_a(s, octagon(), tank, 0xC3E6EC);
        tube(s, {x, -0.3f, -0.47f}, {x, -0.3f, -0.44f}, 8, 0x254266, 0.03f, 0.025f);
    }
}

// The housing closes the rear of the gun and carries the plate the player looks at. Larger z is
// nearer the eye here, so the parts are layered by rising z: housing to -0.39, plate to -0.37,
// then the face.
static void housing(Sculpt &s) {
    s.region = "housing";
    // The first ring lies at -0.46, ahead of the hull's last ring at -0.43, so the two overlap and
    // no seam opens between them.
    constexpr std::array<Ring, 5> rear{{{0.2f, -0.245f, -0.46f, 0.135f, 0.13f, 0x09607B},
                                        {0.2f, -0.25f, -0.445f, 0.1485f, 0.145f, 0x0796A6},
                                        {0.2f, -0.25f, -0.42f, 0.1512f, 0.148f, 0x13D6CE},
                                        {0.2f, -0.25f, -0.4f, 0.1485f, 0.145f, 0x0796A6},
                                        {0.2f, -0.25f, -0.39f, 0.1395f, 0.135f, 0x09607B}}};
    loft_b(s, ROUNDED_BOX, rear, 0x09607B);
    // The plate starts 0.005 inside the housing. From its second ring on, the radii shrink towards
    // the player, from 0.1278 to 0.1062, which bevels the edge.
    constexpr std::array<Ring, 6> plate{{{0.2f, -0.25f, -0.395f, 0.126f, 0.122f, 0x09607B},
                                         {0.2f, -0.25f, -0.387f, 0.1278f, 0.124f, 0x15223E},
                                         {0.2f, -0.25f, -0.38f, 0.1224f, 0.118f, 0xC3E6EC},
                                         {0.2f, -0.25f, -0.375f, 0.117f, 0.112f, 0xC3E6EC},
                                         {0.2f, -0.25f, -0.372f, 0.1116f, 0.106f, 0xFFFEF8},
                                         {0.2f, -0.25f, -0.37f, 0.1062f, 0.1f, 0xFFFEF8}}};
    loft_c(s, plate, 0xFFFEF8);
    for (float side : {-1.0f, 1.0f}) {
        tube(s, {0.2f + side * 0.16f, -0.25f, -0.42f}, {0.2f + side * 0.2f, -0.25f, -0.42f}, 10, 0xE63242, 0.028f,
             0.026f);
        // The second tube takes over the first one's end point and radius of 0.026, then tapers,
        // which rounds off the knob without a step.
        tube(s, {0.2f + side * 0.2f, -0.25f, -0.42f}, {0.2f + side * 0.21f, -0.25f, -0.42f}, 10, 0xC43925, 0.026f,
             0.016f);
    }
    for (int i = 0; i < 3; ++i)
        box(s, {0.17f + 0.05f * float(i), -0.11f, -0.43f}, {0.03f, 0.02f, 0.03f}, {0.2f, 0, 0},
            i == 0 ? 0xFFF737 : 0x74FFF0);

    // The base depth of -0.3695 is 0.0005 nearer the eye than the plate's last ring. Features that
    // cover one another are 0.001 apart, since flat shapes at one depth would flicker where they
    // overlap.
    s.region = "face";
    // Its face: two eyes, red cheeks, a two-part snout with a nose, and a small smile.
    const float z = -0.3695f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = 0.2f + side * 0.05f;
        // An eye is four stacked shapes, each smaller and nearer than the last: dark rim, pale
        // white, dark pupil, highlight. A change in size must keep that nesting or a layer
        // disappears behind the next.
        flat_shape(s, {x, -0.177f, z}, ngon(10), {0.026f, 0.03f}, 0x171A34);
        flat_shape(s, {x, -0.174f, z + 0.001f}, ngon(10), {0.018f, 0.021f}, 0xFFF4D9);
        flat_shape(s, {x, -0.176f, z + 0.002f}, ngon(10), {0.011f, 0.014f}, 0x171A34);
        // The highlight's shift of 0.004 is not multiplied by `side`, so both eyes catch the light
        // from the same direction.
        flat_shape(s, {x + 0.004f, -0.17f, z + 0.003f}, ngon(10), {0.004f, 0.005f}, 0xFFFEF8);
        flat_shape(s, {0.2f + side * 0.09f, -0.215f, z}, ngon(10), {0.02f, 0.012f}, 0xFF5837);
    }
    // The two snout halves overlap at the same depth, which does not show because they have the
    // same colour. Giving them different colours would need different depths too.
    flat_shape(s, {0.2f - 0.012f, -0.217f, z + 0.001f}, ngon(16), {0.022f, 0.016f}, 0xFFDFA4);
    flat_shape(s, {0.2f + 0.012f, -0.217f, z + 0.001f}, ngon(16), {0.022f, 0.016f}, 0xFFDFA4);
    flat_shape(s, {0.2f, -0.207f, z + 0.002f}, ngon(6), {0.008f, 0.006f}, 0x171A34);
    flat_shape(s, {0.19f, -0.23f, z + 0.002f}, ROUNDED_RECT, {0.01f, 0.0025f}, 0x612536);
    flat_shape(s, {0.21f, -0.23f, z + 0.002f}, ROUNDED_RECT, {0.01f, 0.0025f}, 0x612536);
}

// The hose links the left tank to the barrel, and the sleeve comes in from the lower right. Both
// are swept along nodes whose radius shrinks towards the far end.
static void hose_and_sleeve(Sculpt &s) {
    s.region = "hose";
    // The first node lies at the front of the left tank, and the last ends inside the shroud's
    // left flank, which spans x 0.043 to 0.231 at z -0.76. If the tank or barrel moves, these ends
    // must move with it.
    constexpr std::array<PathNode, 6> hose{{{0.049f, -0.292f, -0.661f, 0.042f, 0x254266},
                                            {0.043f, -0.29f, -0.69f, 0.04f, 0x254266},
                                            {0.045f, -0.28f, -0.715f, 0.036f, 0xC3E6EC},
                                            {0.055f, -0.26f, -0.735f, 0.032f, 0x254266},
                                            {0.068f, -0.232f, -0.75f, 0.027f, 0xC3E6EC},
                                            {0.083f, -0.204f, -0.76f, 0.023f, 0xFFFEF8}}};
    sweep(s, hose, 0xFFFEF8);
    // Dark ribs go on the three inner segments, and the last pass reads hose[4], well within the
    // six nodes.
    for (int j = 1; j < 4; ++j) {
        const PathNode &a = hose[j];
        const PathNode &b = hose[j + 1];
        const vec3 p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
        // A rib covers 35 to 60 percent of its segment: for j = 1 that is z -0.69875 to -0.705. As
        // the hose narrows along its length, 1.2 times the nearer node's radius stands clear of
        // the surface throughout the rib.
        tube(s, p + (q - p) * 0.35f, p + (q - p) * 0.6f, 10, 0x15223E, a.radius * 1.2f, a.radius * 1.2f);
    }
    box(s, {0.02f, -0.33f, -0.68f}, {0.006f, 0.04f, 0.03f}, {0, 0, 0.3f}, 0xFFB52E);

    s.region = "sleeve";
    // The sleeve starts closest to the player at z -0.326 and runs up and forward to -0.502. Its
    // last node falls inside the ball added next, which covers the end of the arm.
    constexpr std::array<PathNode, 6> arm{{{0.476f, -0.314f, -0.326f, 0.083f, 0x0796A6},
                                           {0.44f, -0.285f, -0.363f, 0.078f, 0x0796A6},
                                           {0.405f, -0.257f, -0.4f, 0.074f, 0xFF8025},
                                           {0.37f, -0.23f, -0.437f, 0.07f, 0xFFF4D9},
                                           {0.338f, -0.203f, -0.47f, 0.058f, 0x15223E},
                                           {0.309f, -0.179f, -0.502f, 0.05f, 0x254266}}};
    sweep(s, arm, 0x254266);
    ball(s, {0.3f, -0.16f, -0.53f}, {0.045f, 0.04f, 0.045f}, 10, 5, 0x527A96);
    // Vuv's paw wrapped over the grip, fingers curled down the far side.
    ball(s, {0.3f, -0.17f, -0.512f}, {0.052f, 0.045f, 0.05f}, 9, 4, 0xEA9B55);
    // Each finger is set a little further left, lower and forward than the one before, ending at
    // (0.254, -0.204, -0.536) for i = 2.
    for (int i = 0; i < 3; ++i)
        ball(s, {0.262f - 0.004f * float(i), -0.18f - 0.012f * float(i), -0.48f - 0.028f * float(i)},
             {0.018f, 0.026f, 0.016f}, 7, 3, 0xB96B3A);
}

// Unlike the four helpers it is not static, so other source files can call it. Each helper sets a
// region before adding pieces, so none inherits the label left by the one before, and the sculpt
// is returned by value with all parts in view space.
Sculpt sculpt_launcher() {
    Sculpt s;
    barrel(s);
    body(s);
    housing(s);
    hose_and_sleeve(s);
    return s;
}
