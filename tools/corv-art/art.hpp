// The two images of the interface: the wide title art behind the Home menu and the square portrait of Vuv
// in the tip toast.
#pragma once

#include <string>

#include "draw/painter.hpp"

// Writes "title.png" and "vuv.png" into `folder`; false when either could not be written.
bool make_art(const Painter &painter, const std::string &folder);
