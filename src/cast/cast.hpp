// The meshes that move: Vuv in three display poses, the four bot kinds in three variants each, and the
// courier's launcher held in first person. Built once at start-up; deterministic, no input files.
#pragma once

#include "draw/geometry.hpp"

// Vuv standing on y = 0, facing +z. pose 0 arms down, 1 waving with the right hand, 2 cheering with both arms.
Geometry build_vuv(int pose);
// A bot centred on its origin, facing +z, before its kind's size scale. kind 0 walker, 1 flier, 2 brute,
// 3 the Zedud Erada; variants 0 and 1 are the two walking frames, 2 the wind-up while charging.
Geometry build_bot(int kind, int variant);
// The launcher in view space: eye at the origin looking along -z, held in the lower right.
Geometry build_launcher();
