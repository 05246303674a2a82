// Builds every resident mesh on the CPU, without a window, and prints "{name} {triangles}" in upload order.
#include <cstdio>

#include "draw/meshes.hpp"
#include "draw/scene_plan.hpp"

int main() {
    for (uint32_t i = 0; i < MESH_COUNT; ++i)
        std::printf("%s %zu\n", mesh_name(i).c_str(), build_mesh(i).triangles());
    return 0;
}
