// Vuv's head: the round fur head, the big eyes and muzzle, the ears and the courier's cap.
#include "cast/vuv.hpp"

using glm::vec3;

// The skull starts at y 0.963, just below the body's top ring at 0.965, and the scarf, which
// reaches 1.015, covers that joint. The fringe tufts spread by 1.3 and drift 0.03 to the right:
// roots at -0.12, 0 and 0.12 end at -0.126, 0.03 and 0.186.
void vuv_head(Sculpt &s) {
    constexpr std::array<Ring, 8> head{{{0, 0.963f, 0.035f, 0.191f, 0.159f, 0xB96B3A},
                                        {0, 1.003f, 0.021f, 0.325f, 0.274f, 0xFFDFA4},
                                        {0, 1.092f, 0.006f, 0.451f, 0.361f, 0xFFDFA4},
                                        {0, 1.174f, 0, 0.493f, 0.386f, 0xFFDFA4},
                                        {0, 1.236f, 0, 0.504f, 0.39f, 0xEA9B55},
                                        {0, 1.393f, 0, 0.49f, 0.399f, 0xD88A48},
                                        {0, 1.518f, 0, 0.455f, 0.365f, 0xB96B3A},
                                        {0, 1.638f, 0, 0.332f, 0.31f, 0xB96B3A}}};
    loft_g(s, head, 0xB96B3A);
    // Fur: three tufts of fringe under the brim and two tufts on each cheek.
    for (float x : {-0.12f, 0.0f, 0.12f})
        tube(s, {x, 1.5f, 0.3f}, {x * 1.3f + 0.03f, 1.4f, 0.37f}, 8, 0xD88A48, 0.055f, 0.0f);
    // Each tuft's root at x 0.42 lies inside the head, and only the tapered end at 0.53 comes out
    // through the fur.
    for (float side : {-1.0f, 1.0f})
        for (float k : {0.0f, 1.0f})
            tube(s, {side * 0.42f, 1.12f + 0.07f * k, 0.1f}, {side * 0.53f, 1.06f + 0.07f * k, 0.08f}, 8, 0xEA9B55,
                 0.05f, 0.0f);
}

// Draws the eye as flat discs stacked 0.002 apart in z, since discs in one plane would fight for
// depth. The centre repeats the one in vuv_face, whose socket ends at exactly this z, so the two
// must be moved together.
static void open_eye(Sculpt &s, float side) {
    const vec3 c{side * 0.19f, 1.27f, 0.395f};
    // The radii are 0.016 smaller than the socket's front, 0.088 by 0.104, which leaves an even
    // white margin around the iris.
    flat_shape(s, {c.x, c.y, c.z + 0.002f}, ngon(16), {0.072f, 0.088f}, 0xA5582A);
    flat_shape(s, {c.x, c.y - 0.01f, c.z + 0.004f}, ngon(10), {0.055f, 0.066f}, 0xFFB52E);
    flat_shape(s, {c.x, c.y - 0.005f, c.z + 0.006f}, ngon(16), {0.034f, 0.044f}, 0x171A34);
    // The three highlights can share one z because they don't overlap. Their x offsets are
    // multiplied by side, which makes the two eyes mirror images.
    flat_shape(s, {c.x + side * 0.025f, c.y + 0.03f, c.z + 0.008f}, ngon(10), {0.019f, 0.022f}, 0xFFFEF8);
    flat_shape(s, {c.x - side * 0.022f, c.y - 0.035f, c.z + 0.008f}, ngon(10), {0.01f, 0.011f}, 0xFFFEF8);
    flat_shape(s, {c.x + side * 0.04f, c.y - 0.02f, c.z + 0.008f}, ngon(10), {0.007f, 0.007f}, 0xFFFEF8);
}

void vuv_face(Sculpt &s, int pose) {
    for (float side : {-1.0f, 1.0f}) {
        // The socket: a dark rim pushed into the fur, white in front.
        const vec3 c{side * 0.19f, 1.27f, 0.395f};
        // The rings start at z 0.26, well inside the head, and end at 0.395, a little in front of
        // the fur. A ring colours the band that ends at it, so only the last short band and the
        // cap are white.
        const std::array<Ring, 5> socket{{{c.x, c.y, 0.26f, 0.08f, 0.095f, 0x15223E},
                                          {c.x, c.y, 0.29f, 0.1f, 0.118f, 0x15223E},
                                          {c.x, c.y, 0.37f, 0.102f, 0.12f, 0x15223E},
                                          {c.x, c.y, 0.388f, 0.094f, 0.11f, 0x15223E},
                                          {c.x, c.y, c.z, 0.088f, 0.104f, 0xFFFEF8}}};
        loft(s, Axis::Z, ngon(16), socket, 0xFFFEF8);
        // The white of the socket is already built and stays visible behind the wink. The three
        // tubes share their end points, rising from -0.01 to 0.02, running level and falling
        // again, so they read as one arc.
        if (pose == 2 && side > 0) {
            // The wink: the right eye shut into a dark arc.
            tube(s, {c.x - 0.075f, c.y - 0.01f, c.z + 0.01f}, {c.x - 0.025f, c.y + 0.02f, c.z + 0.012f}, 6, 0x171A34,
                 0.012f, 0.012f);
            tube(s, {c.x - 0.025f, c.y + 0.02f, c.z + 0.012f}, {c.x + 0.025f, c.y + 0.02f, c.z + 0.012f}, 6, 0x171A34,
                 0.012f, 0.012f);
            tube(s, {c.x + 0.025f, c.y + 0.02f, c.z + 0.012f}, {c.x + 0.075f, c.y - 0.01f, c.z + 0.01f}, 6, 0x171A34,
                 0.012f, 0.012f);
        } else {
            open_eye(s, side);
        }
        tube(s, {side * 0.11f, 1.4f, 0.37f}, {side * 0.27f, 1.42f, 0.32f}, 6, 0x763D32, 0.02f, 0.014f);
        // The lashes fan out with k: the lowest runs level at 0.05 above the eye's centre, while
        // the highest climbs from 0.09 to 0.12. They are added for the winking eye as well.
        for (float k : {-1.0f, 0.0f, 1.0f})
            tube(s, {c.x + side * (0.07f + 0.008f * k), c.y + 0.07f + 0.02f * k, c.z - 0.01f},
                 {c.x + side * (0.11f + 0.01f * k), c.y + 0.085f + 0.035f * k, c.z - 0.02f}, 6, 0x15223E, 0.012f, 0.0f);
        ball(s, {side * 0.3f, 1.13f, 0.27f}, {0.065f, 0.034f, 0.035f}, 12, 5, 0xFF9377);
    }

    // The muzzle: two cream cheeks with whisker dots, whiskers and a dark button nose.
    for (float side : {-1.0f, 1.0f})
        ball(s, {side * 0.07f, 1.1f, 0.34f}, {0.105f, 0.075f, 0.075f}, 12, 6, 0xFFF4D9);
    // The middle dot drops to y 1.06 while the outer two stay at 1.1. Comparing a float with 0 is
    // exact here because the list holds a literal 0.0f.
    for (float x : {-0.1f, 0.0f, 0.1f})
        ball(s, {x, 1.1f + (x == 0 ? -0.04f : 0.0f), x == 0 ? 0.405f : 0.405f}, {0.009f, 0.009f, 0.006f}, 6, 3,
             0xBE7942);
    for (float side : {-1.0f, 1.0f})
        for (float k : {0.0f, 1.0f}) {
            // A whisker is two tubes sharing mid and its radius of 0.005, so the bend has no step.
            // The upper one rises from 1.1 to 1.125 and the lower one droops from 1.07 to 1.045.
            const vec3 root{side * 0.16f, 1.1f - 0.03f * k, 0.36f};
            const vec3 mid{side * 0.3f, 1.11f - 0.05f * k, 0.34f};
            tube(s, root, mid, 5, 0x763D32, 0.007f, 0.005f);
            tube(s, mid, {side * 0.4f, 1.125f - 0.08f * k, 0.3f}, 5, 0x763D32, 0.005f, 0.0f);
        }
    constexpr std::array<Ring, 3> nose{{{0, 1.15f, 0.36f, 0.04f, 0.028f, 0x171A34},
                                        {0, 1.152f, 0.405f, 0.045f, 0.032f, 0x15223E},
                                        {0, 1.148f, 0.425f, 0.034f, 0.022f, 0x171A34}}};
    loft_a(s, ROUNDED_RECT, nose, 0x15223E);
    // The glint sits 0.0012 in front of the nose's end cap at 0.425 and must stay ahead of it if
    // the nose is lengthened.
    flat_shape(s, {0.012f, 1.16f, 0.4262f}, ngon(10), {0.012f, 0.007f}, 0xFFFEF8);
    if (pose == 2) {
        // The cheer opens the mouth.
        ball(s, {0, 1.045f, 0.38f}, {0.06f, 0.04f, 0.03f}, 10, 3, 0x612536);
        // The tongue reaches z 0.415, just past the mouth's 0.41, so it shows in front of the dark
        // ball.
        ball(s, {0, 1.03f, 0.395f}, {0.035f, 0.018f, 0.02f}, 6, 2, 0xFF7983);
    }
    // This line and the two below it meet at (0, 1.09, 0.41) and form an upside-down Y under the
    // nose.
    tube(s, {0, 1.135f, 0.41f}, {0, 1.09f, 0.41f}, 6, 0x612536, 0.008f, 0.008f);
    for (float side : {-1.0f, 1.0f})
        tube(s, {0, 1.09f, 0.41f}, {side * 0.05f, 1.075f, 0.4f}, 6, 0x612536, 0.008f, 0.007f);
}

void vuv_ears(Sculpt &s) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.44f;
        // Round, forward-facing ears with a pink inside.
        const std::array<Ring, 6> ear{{{x, 1.53f, -0.07f, 0.05f, 0.07f, 0x763D32},
                                       {x + side * 0.01f, 1.55f, -0.05f, 0.12f, 0.13f, 0xB96B3A},
                                       {x + side * 0.015f, 1.555f, -0.01f, 0.14f, 0.145f, 0xB96B3A},
                                       {x + side * 0.015f, 1.555f, 0.03f, 0.135f, 0.14f, 0xD88A48},
                                       {x + side * 0.01f, 1.555f, 0.05f, 0.115f, 0.12f, 0xB96B3A},
                                       {x + side * 0.01f, 1.555f, 0.06f, 0.095f, 0.1f, 0xB96B3A}}};
        loft_c(s, ear, 0xB96B3A);
        // The pink disc lies only 0.0005 in front of the ear's last ring at 0.06, so moving that
        // ring forward would bury it.
        flat_shape(s, {x + side * 0.01f, 1.55f, 0.0605f}, ngon(10), {0.07f, 0.078f}, 0xF08167);
        // The turn about y changes sign with side, so the two teal boxes mirror each other.
        box(s, {side * 0.533f, 1.317f, 0.205f}, {0.04f, 0.07f, 0.07f}, {0, side * 0.5f, 0}, 0x74FFF0);
    }
}

void vuv_cap(Sculpt &s) {
    constexpr std::array<Ring, 8> cap{{{0, 1.519f, 0, 0.47f, 0.385f, 0x09607B},
                                       {0, 1.56f, 0, 0.478f, 0.39f, 0x09607B},
                                       {0, 1.6f, 0, 0.468f, 0.385f, 0xFF8025},
                                       {0, 1.69f, 0, 0.43f, 0.36f, 0xFF8025},
                                       {0, 1.77f, 0, 0.365f, 0.31f, 0xFF8025},
                                       {0, 1.83f, 0, 0.27f, 0.235f, 0xFF8025},
                                       {0, 1.87f, 0, 0.15f, 0.13f, 0xFF8025},
                                       {0, 1.885f, 0, 0.05f, 0.045f, 0xFF8025}}};
    loft_g(s, cap, 0xFF8025);
    // The brim is a full oval pushed forward rather than a separate peak. Its middle ring spans z
    // from -0.245 to 0.565, so the back is hidden inside the cap, whose depth is about 0.385, and
    // the front juts out.
    constexpr std::array<Ring, 3> brim{{{0, 1.5f, 0.155f, 0.44f, 0.405f, 0x09607B},
                                        {0, 1.52f, 0.16f, 0.45f, 0.405f, 0xFF8025},
                                        {0, 1.535f, 0.15f, 0.42f, 0.38f, 0xFF8025}}};
    loft_g(s, brim, 0xFF8025);
    box(s, {0, 1.56f, -0.39f}, {0.2f, 0.04f, 0.03f}, {0, 0, 0}, 0x09607B);
    ball(s, {-0.052f, 1.89f, -0.02f}, {0.05f, 0.035f, 0.05f}, 12, 6, 0xFFB52E);
    for (float side : {-1.0f, 1.0f})
        ball(s, {side * 0.3f, 1.73f, 0.24f}, {0.03f, 0.03f, 0.03f}, 8, 4, 0xFFB52E);

    // The courier's badge: a gold rim, a teal disc with the folded envelope, and a pair of wings.
    constexpr std::array<Ring, 2> badge{
        {{0, 1.66f, 0.33f, 0.085f, 0.075f, 0xFFB52E}, {0, 1.66f, 0.39f, 0.08f, 0.07f, 0xFFB52E}}};
    // The badge starts inside the cap's front and ends at z 0.39. The teal disc at 0.392 and the
    // envelope strokes at 0.395 are stacked on that face.
    loft_b(s, dodecagon(), badge, 0xFFB52E);
    flat_shape(s, {0, 1.66f, 0.392f}, ngon(10), {0.062f, 0.054f}, 0x0796A6);
    // The strokes tilt in opposite directions and come together at the bottom, drawing the V of
    // the folded flap.
    for (float side : {-1.0f, 1.0f})
        box(s, {side * 0.018f, 1.672f, 0.395f}, {0.05f, 0.008f, 0.004f}, {0, 0, side * 0.58f}, 0xFFFEF8);
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 6; ++i) {
            // Feathers start 0.022 apart but are 0.05 wide, so neighbours overlap.
            const float x0 = side * (0.08f + 0.022f * float(i));
            const float y0 = 1.66f + 0.035f - 0.009f * float(i);
            const vec3 a{x0, y0, 0.37f};
            // The outer corner sinks faster than the root: feather 0 points 0.03 upwards, while
            // feather 5 points 0.03 downwards, which gives the wing its curve.
            const vec3 b{x0 + side * 0.05f, y0 + 0.03f - 0.012f * float(i), 0.36f};
            // Mirroring x would reverse the winding, so the two branches below list b and c in
            // opposite orders. Both wings then run counter-clockwise seen from +z.
            const vec3 c{x0 + side * 0.02f, y0 - 0.05f, 0.37f};
            if (side > 0)
                face(s, {a, c, b, vec3{}}, 3, i % 2 ? 0xFFB52E : 0xFFFEF8);
            else
                face(s, {a, b, c, vec3{}}, 3, i % 2 ? 0xFFB52E : 0xFFFEF8);
        }
}
