/*
 * Looks up a route's palette by number.
 */
#include "port/palette.hpp"

const Palette &route_palette(int route) {
    // Both -1 and 3 become 2; a negative would wrap in the cast.
    if (route < 0 || route > 2)
        route = 2;
    return ROUTE_PALETTES[size_t(route)];
}
