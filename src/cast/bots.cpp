/*
 * Picks the body plan that builds a bot's model, and draws the flat eye that a plan such as the
 * brute adds to its head.
 */
#include "cast/bots.hpp"

#include "cast/cast.hpp"
#include "game/fatal.hpp"

void bot_eye(Sculpt &s, glm::vec3 c, glm::vec2 size, float side, bool charging, float pupil_width) {
    flat_shape(s, c, ALMOND, {side * size.x, size.y}, charging ? 0xFFFFB2 : 0xFFF737);
    // Each layer sits 0.003 further along +z, in front of the one beneath. The pupil shifts
    // against `side`, the highlight with it.
    flat_shape(s, {c.x - side * 0.1f * size.x, c.y - 0.05f * size.y, c.z + 0.003f}, ngon(10),
               {pupil_width, 0.78f * size.y}, 0x171A34);
    flat_shape(s, {c.x + side * 0.3f * size.x, c.y + 0.4f * size.y, c.z + 0.006f}, ngon(10),
               {0.22f * size.x, 0.2f * size.y}, 0xFFFEF8);
}

Sculpt sculpt_bot(int kind, int variant) {
    if (kind < 0 || kind > 3 || variant < 0 || variant > 2)
        fatal("no such bot model");
    Sculpt s;
    switch (kind) {
    case 0:
        build_walker(s, variant);
        break;
    case 1:
        build_flier(s, variant);
        break;
    case 2:
        build_brute(s, variant);
        break;
    default:
        build_erada(s, variant);
        break;
    }
    return s;
}
