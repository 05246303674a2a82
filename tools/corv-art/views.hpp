// Screenshots of every route as the player sees them: the courier's eyes from the start spot at the four
// headings, and the display camera of the Guide, Perk, Lost and Won screens.
#pragma once

#include <string>

#include "draw/painter.hpp"

// Writes "route{r}-{north|east|south|west}.png" and "route{r}-display.png" into `folder`; false on a failed write.
bool take_route_views(Painter &painter, const std::string &folder, int width, int height);
