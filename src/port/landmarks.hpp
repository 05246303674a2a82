// The landmarks beyond the rim that give each route its character: Sunlit Quay's lighthouse and seaside town,
// Mango Port's container port, Star Reef's lantern towers and neon gate. Appended last to the route's scenery.
#pragma once

#include "draw/geometry.hpp"
#include "port/palette.hpp"

// Appends the landmark set of a route (0..2; larger values build route 2) in the route's palette.
void add_landmarks(Geometry &g, const Palette &palette, int route);
