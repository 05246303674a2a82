/*
 * Picks one of three landmark builders by route; a negative route also gets the last.
 */
#include "port/landmarks.hpp"

#include "port/landmarks_routes.hpp"

void add_landmarks(Geometry &g, const Palette &palette, int route) {
    if (route == 0)
        add_sunlit_quay(g, palette);
    else if (route == 1)
        add_mango_port(g, palette);
    else
        add_star_reef(g, palette);
}
