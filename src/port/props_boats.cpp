// Boats on the water: sailboats with their pennants, and the freighters of the container port.
#include "port/props.hpp"

namespace {

constexpr uint32_t HULL_DARK = 0x25435E;
constexpr uint32_t CREAM = 0xFFF1CA;
constexpr uint32_t BOAT_DECK = 0xDB8D52;

// A triangle bellied out from its corners: three faces meeting at a point pushed out by `belly`, all two-sided.
void add_sail(Geometry &g, glm::vec3 head, glm::vec3 tack, glm::vec3 clew, glm::vec3 belly, uint32_t colour) {
    const glm::vec3 middle = (head + tack + clew) / 3.0f + belly;
    const glm::vec3 corners[3] = {head, tack, clew};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 a = corners[i], b = corners[(i + 1) % 3];
        add_triangle(g, a, b, middle, colour);
        add_triangle(g, a, middle, b, colour);
    }
}

} // namespace

void add_pennant(Geometry &g, glm::vec3 mast_top, uint32_t colour, float length) {
    const float x = mast_top.x, y = mast_top.y, z = mast_top.z, s = length;
    const glm::vec3 a{x, y, z};
    const glm::vec3 b{x, y - 0.38f * s, z};
    const glm::vec3 c{x + 0.54f * s, y - 0.31f * s, z + 0.14f * s};
    const glm::vec3 d{x + 0.54f * s, y + 0.09f * s, z + 0.14f * s};
    const glm::vec3 e{x + s, y - 0.42f * s, z};
    const glm::vec3 f{x + 0.78f * s, y - 0.16f * s, z + 0.05f * s};
    const glm::vec3 tip{x + s, y, z};
    add_quad(g, b, c, d, a, colour);
    add_quad(g, a, d, c, b, colour);
    add_triangle(g, c, e, f, colour);
    add_triangle(g, f, e, c, colour);
    add_triangle(g, f, tip, d, colour);
    add_triangle(g, d, tip, f, colour);
    add_triangle(g, c, f, d, colour);
    add_triangle(g, d, f, c, colour);
}

void add_sailboat(Geometry &g, glm::vec3 waterline, uint32_t stripe, float size) {
    const float x = waterline.x, y = waterline.y, z = waterline.z, s = size;
    const float top = y + 0.34f * s, keel = y - 0.22f * s;
    // Gunwale outline: a narrow bow at +x, the widest beam at the transom.
    const glm::vec3 bow_port{x + 1.45f * s, top + 0.06f * s, z - 0.08f * s};
    const glm::vec3 bow_star{x + 1.45f * s, top + 0.06f * s, z + 0.08f * s};
    const glm::vec3 stern_port{x - 1.2f * s, top, z - 0.5f * s};
    const glm::vec3 stern_star{x - 1.2f * s, top, z + 0.5f * s};
    const glm::vec3 bow_port_low{x + 1.15f * s, keel, z - 0.03f * s};
    const glm::vec3 bow_star_low{x + 1.15f * s, keel, z + 0.03f * s};
    const glm::vec3 stern_port_low{x - 1.05f * s, keel, z - 0.3f * s};
    const glm::vec3 stern_star_low{x - 1.05f * s, keel, z + 0.3f * s};
    const glm::vec3 inside{x, y, z};
    add_quad_out(g, stern_port_low, bow_port_low, bow_port, stern_port, inside, HULL_DARK);
    add_quad_out(g, stern_star_low, bow_star_low, bow_star, stern_star, inside, HULL_DARK);
    add_quad_out(g, bow_port_low, bow_star_low, bow_star, bow_port, inside, HULL_DARK);
    add_quad_out(g, stern_port_low, stern_star_low, stern_star, stern_port, inside, HULL_DARK);
    // Cream gunwale strips standing just proud of the hull's top edge.
    const glm::vec3 rise{0.0f, 0.09f * s, 0.0f}, out{0.0f, 0.0f, 0.025f * s};
    add_quad_out(g, stern_port - out, bow_port - out, bow_port - out + rise, stern_port - out + rise, inside, CREAM);
    add_quad_out(g, stern_star + out, bow_star + out, bow_star + out + rise, stern_star + out + rise, inside, CREAM);
    // The deck lies 0.03 below the hull's top edge, its corners on the hull's own corner lines so that nothing
    // of it pokes out through the sides.
    auto deck_corner = [&](glm::vec3 upper, glm::vec3 lower) {
        return upper + (lower - upper) * (0.03f * s / (upper.y - lower.y));
    };
    const glm::vec3 deck_bow_port = deck_corner(bow_port, bow_port_low),
                    deck_bow_star = deck_corner(bow_star, bow_star_low);
    const glm::vec3 deck_stern_port = deck_corner(stern_port, stern_port_low),
                    deck_stern_star = deck_corner(stern_star, stern_star_low);
    add_quad_out(g, deck_stern_port, deck_stern_star, deck_bow_star, deck_bow_port, glm::vec3{x, keel, z}, BOAT_DECK);
    // Seen from the deck above, the far side shows its inboard face: the bulwarks from the deck edge up to the
    // gunwales' top (standing a little inboard, as the hull's side quads are not quite flat), and the inside of
    // the bow and the transom.
    const glm::vec3 outboard_port{x, y, z - 2.0f * s}, outboard_star{x, y, z + 2.0f * s}, inset{0.0f, 0.0f, 0.015f * s};
    add_quad_out(g, deck_stern_port + inset, deck_bow_port + inset, bow_port - out + rise, stern_port - out + rise,
                 outboard_port, CREAM);
    add_quad_out(g, deck_stern_star - inset, deck_bow_star - inset, bow_star + out + rise, stern_star + out + rise,
                 outboard_star, CREAM);
    add_quad_out(g, deck_bow_port, deck_bow_star, bow_star, bow_port, glm::vec3{x + 3.0f * s, y, z}, HULL_DARK);
    add_quad_out(g, deck_stern_port, deck_stern_star, stern_star, stern_port, glm::vec3{x - 3.0f * s, y, z}, HULL_DARK);
    // Mast, pennant and two sails bellied out towards +z.
    const glm::vec3 mast_foot{x + 0.25f * s, top - 0.03f * s, z};
    const glm::vec3 mast_top{x + 0.25f * s, y + 3.1f * s, z};
    add_tube(g, mast_foot, mast_top, 4, HULL_DARK, 0.06f * s, 0.04f * s);
    add_pennant(g, mast_top, stripe, 0.55f * s);
    const glm::vec3 belly{-0.05f * s, 0.0f, 0.28f * s};
    add_sail(g, {x + 0.19f * s, y + 2.95f * s, z}, {x + 0.19f * s, top + 0.22f * s, z},
             {x - 1.05f * s, top + 0.3f * s, z + 0.25f * s}, belly, CREAM);
    add_sail(g, {x + 0.33f * s, y + 2.7f * s, z}, {x + 1.38f * s, top + 0.12f * s, z},
             {x + 0.42f * s, top + 0.35f * s, z + 0.32f * s}, belly, stripe);
}

void add_freighter(Geometry &g, glm::vec3 waterline, uint32_t hull, uint32_t load, FreighterSize size) {
    const float x = waterline.x, y = waterline.y, z = waterline.z;
    const float l = size.length, h = size.height, b = size.beam;
    const float bottom = y - 0.5f, shoulder = x + 0.32f * l, bow = x + 0.5f * l;
    // The hull from the stern to the bow shoulder, then a closed wedge out to the stem.
    add_box(g, {x - 0.09f * l, (bottom + y + h) * 0.5f, z}, {0.82f * l, y + h - bottom, b}, {}, hull);
    const glm::vec3 stem_top{bow, y + h + 0.25f, z}, stem_low{bow - 0.06f * l, bottom, z};
    const glm::vec3 port_top{shoulder, y + h, z - 0.5f * b}, port_low{shoulder, bottom, z - 0.5f * b};
    const glm::vec3 star_top{shoulder, y + h, z + 0.5f * b}, star_low{shoulder, bottom, z + 0.5f * b};
    const glm::vec3 inside{shoulder + 0.05f * l, y, z};
    add_quad_out(g, port_low, stem_low, stem_top, port_top, inside, hull);
    add_quad_out(g, star_low, stem_low, stem_top, star_top, inside, hull);
    add_triangle(g, port_top, star_top, stem_top, load);
    add_triangle(g, port_low, stem_low, star_low, hull);
    // Deck, then the bridge block at the stern with its window band, roof and funnel.
    const float deck = y + h;
    add_box(g, {x - 0.09f * l, deck + 0.06f, z}, {0.8f * l, 0.12f, b - 0.3f}, {}, 0xB0544A);
    const float bridge_x = x - 0.38f * l, bridge_w = 0.13f * l, bridge_h = 0.55f * b;
    add_box(g, {bridge_x, deck + 0.12f + bridge_h * 0.5f, z}, {bridge_w, bridge_h, 0.8f * b}, {}, CREAM);
    const float band = deck + 0.12f + bridge_h * 0.78f, band_h = 0.1f * b;
    add_panel(g, {bridge_x + bridge_w * 0.5f + 0.02f, band, z}, {0.0f, band_h, 0.0f}, {0.0f, 0.0f, 0.38f * b},
              HULL_DARK);
    add_panel(g, {bridge_x - bridge_w * 0.5f - 0.02f, band, z}, {0.0f, 0.0f, 0.38f * b}, {0.0f, band_h, 0.0f},
              HULL_DARK);
    add_panel(g, {bridge_x, band, z + 0.4f * b + 0.02f}, {0.48f * bridge_w, 0.0f, 0.0f}, {0.0f, band_h, 0.0f},
              HULL_DARK);
    add_panel(g, {bridge_x, band, z - 0.4f * b - 0.02f}, {0.0f, band_h, 0.0f}, {0.48f * bridge_w, 0.0f, 0.0f},
              HULL_DARK);
    const float roof = deck + 0.12f + bridge_h;
    add_box(g, {bridge_x, roof + 0.08f, z}, {bridge_w + 0.3f, 0.16f, b * 0.9f}, {}, hull);
    add_box(g, {bridge_x - 0.2f * bridge_w, roof + 0.16f + 0.35f * b, z}, {0.45f * bridge_w, 0.7f * b, 0.22f * b}, {},
            load);
    // Deck load: three blocks between the bridge and the bow.
    for (int k = 0; k < 3; ++k) {
        const float cx = x - 0.2f * l + float(k) * 0.17f * l;
        const float tall = (0.34f + 0.08f * float(k % 2)) * b;
        add_box(g, {cx, deck + 0.12f + tall * 0.5f, z}, {0.15f * l, tall, 0.78f * b}, {}, load);
    }
}
