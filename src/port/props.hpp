// The small scenery shapes the landmarks are made of: islands and their plants, boats, harbour gear and the
// reef's lantern towers. Each appends flat-shaded triangles to the route's mesh; colours given as indices are
// taken from the route palette.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "draw/geometry.hpp"
#include "port/palette.hpp"

// A low nine-sided mound with its top at centre.y: rock foot, sand, grass slope and a flat grassy top. 63 triangles.
void add_island(Geometry &g, const Palette &palette, glm::vec3 centre, float radius_x, float radius_z);
// A palm of height `height` whose crown leans `lean` along +x, with a grass tuft at its foot. 113 triangles.
void add_palm(Geometry &g, const Palette &palette, glm::vec3 foot, float height, float lean);
// A shrub of three foliage blobs with three flowers, turned to show its flowers to the deck. 96 triangles.
void add_bush(Geometry &g, const Palette &palette, glm::vec3 centre);
// Nine single-sided blades in a row, facing the deck; blade i takes colours[2i mod 3]. 9 triangles.
void add_grass_tuft(Geometry &g, glm::vec3 centre, const uint32_t (&colours)[3], float size);
// A small sailing boat lying along x with its bow towards +x, floating at `waterline`, closed from above as
// well as from the water. 56 triangles.
void add_sailboat(Geometry &g, glm::vec3 waterline, uint32_t stripe, float size);
// A swallow-tailed flag streaming towards +x from the mast top, seen alike from both sides. 10 triangles.
void add_pennant(Geometry &g, glm::vec3 mast_top, uint32_t colour, float length);
// A shipping container 4.19 long along x, with dark trim and cream labels on its faces. 56 triangles.
void add_container(Geometry &g, glm::vec3 centre, uint32_t colour);
// A gantry crane whose boom reaches about 14 * scale towards -x (facing +1) or +x (facing -1), with a
// container of the given colour hanging from its spreader. 524 triangles.
void add_crane(Geometry &g, glm::vec3 foot, uint32_t container, int facing, float scale);

// Hull size of a freighter: length along x, height of the deck above the waterline, beam along z.
struct FreighterSize {
    float length = 16.0f;
    float height = 1.6f;
    float beam = 3.6f;
};
// A cargo ship with its bow towards +x: hull, deck, bridge with funnel, and three blocks of deck load. 110 triangles.
void add_freighter(Geometry &g, glm::vec3 waterline, uint32_t hull, uint32_t load, FreighterSize size);

struct TowerColours {
    uint32_t lower_walls = 0x202653;
    uint32_t upper_walls = 0x382259;
    uint32_t windows = 0x57FFF0;
};
// A square lantern tower of `tiers` stacked tiers (2, or 3 for the tallest) on a plinth, under a gold spire and
// a pink ball. 124 + 104 per tier triangles: 332 with two tiers, 436 with three.
void add_lantern_tower(Geometry &g, glm::vec3 foot, const TowerColours &colours, float size, int tiers);

// Face helpers shared by the props and the landmarks.
void add_triangle(Geometry &g, glm::vec3 a, glm::vec3 b, glm::vec3 c, uint32_t colour);
void add_quad(Geometry &g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, uint32_t colour);
// A flat rectangle centre +- half_u +- half_v facing along half_u x half_v.
void add_panel(Geometry &g, glm::vec3 centre, glm::vec3 half_u, glm::vec3 half_v, uint32_t colour);
// A quad that faces away from `inside`, whatever the order of its corners.
void add_quad_out(Geometry &g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside, uint32_t colour);
// A square-section box from a to b, `width` across and `depth` deep, for beams, struts and rails.
void add_beam(Geometry &g, glm::vec3 a, glm::vec3 b, float width, float depth, uint32_t colour);
// The heading from the deck centre towards a ground point, atan2(x, -z): 0 looks towards -z.
float heading_to(float x, float z);
