// The three landmark sets, one per route, appended by add_landmarks.
#pragma once

#include "draw/geometry.hpp"
#include "port/palette.hpp"

// Sunlit Quay: the lighthouse island, the seaside town, palms, sailboats, jetties and rope garlands.
void add_sunlit_quay(Geometry &g, const Palette &palette);
// Mango Port: the container wall, harbour office, wharves, gantry cranes, freighters and palm islands.
void add_mango_port(Geometry &g, const Palette &palette);
// Star Reef: reef islands, the neon gate, lantern towers, coral trees and the glowing markers.
void add_star_reef(Geometry &g, const Palette &palette);
