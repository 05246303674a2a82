// The CPU side of the 23 resident meshes: every geometry by its upload index, with its name.
#pragma once

#include <cstdint>
#include <string>

#include "draw/geometry.hpp"

// Builds mesh `index` (one of the MESH_ indices of scene_plan.hpp); an index past the last stops the program.
Geometry build_mesh(uint32_t index);
// "scenery 0", "bot 2 1", "pose 0", "launcher", "shadow", "letter", "orb", "returned_orb".
std::string mesh_name(uint32_t index);

// The small meshes the renderer makes itself.
Geometry build_shadow();
Geometry build_letter();
Geometry build_orb(bool returned);
