// The four bot body plans. Variants 0 and 1 swap the raised and lowered limbs of a walking cycle;
// variant 2 is the wind-up before a volley.
#pragma once

#include "cast/sculpt.hpp"

// Whether the limbs on `side` (-1 left, +1 right) are up in this variant's walking frame.
inline bool limb_raised(int variant, float side) { return (variant == 0 && side < 0) || (variant == 1 && side > 0); }

// A flat bot eye: the yellow almond that pales while charging, a pupil and a highlight, all facing +z.
void bot_eye(Sculpt &s, glm::vec3 centre, glm::vec2 size, float side, bool charging, float pupil_width);

void build_walker(Sculpt &s, int variant);
void build_flier(Sculpt &s, int variant);
void build_brute(Sculpt &s, int variant);
void build_erada(Sculpt &s, int variant);
