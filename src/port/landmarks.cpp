#include "port/landmarks.hpp"

void add_landmarks(Geometry &, const Palette &, int) {}
