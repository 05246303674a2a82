// The surroundings of each route as one static mesh: sea, wave streaks, hills, clouds and birds, the deck with
// its boards, markings, rim and posts, the freight boxes on the route's blocks, and finally the landmarks.
#pragma once

#include <span>

#include "draw/geometry.hpp"
#include "game/tables.hpp"
#include "port/palette.hpp"

// The whole scenery of a route (0..2; larger values build route 2).
Geometry build_scenery(int route);

// The layers one by one, in build order, for the tests and the tools.
void add_sea(Geometry &g, const Palette &palette);
void add_wave_streaks(Geometry &g, const Palette &palette);
// A closed ring of 64 hill segments facing the deck: 256 triangles.
void add_hill_ring(Geometry &g, uint32_t colour, std::span<const float, 16> heights, float radius);
void add_sky_life(Geometry &g, const Palette &palette, int route);
// Returns the number of boards laid.
int add_deck(Geometry &g, const Palette &palette, int route);
void add_markings(Geometry &g, const Palette &palette, int route);
void add_rim(Geometry &g, const Palette &palette, int route);
// One freight box dressed on a route block; `index` is its place in the route's block table.
void add_freight(Geometry &g, const Palette &palette, int route, const Block &block, size_t index);
