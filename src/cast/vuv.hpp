// Vuv, the courier, built in regions from the tail forwards to the cap.
#pragma once

#include "cast/sculpt.hpp"

// Where one arm's joints are in a display pose; `open` spreads the fingers into a wave and adds the palm.
struct ArmPose {
    glm::vec3 elbow{}, wrist{}, hand{};
    bool open = false;
};

void vuv_tail(Sculpt &s, int pose);
void vuv_body(Sculpt &s);
void vuv_satchel(Sculpt &s);
void vuv_scarf(Sculpt &s, int pose);
void vuv_legs(Sculpt &s);
void vuv_arm(Sculpt &s, float side, const ArmPose &arm);
void vuv_head(Sculpt &s);
void vuv_face(Sculpt &s, int pose);
void vuv_ears(Sculpt &s);
void vuv_cap(Sculpt &s);
