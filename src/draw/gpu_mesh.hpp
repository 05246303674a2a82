// Static meshes resident on the GPU, uploaded once through rlgl vertex arrays.
#pragma once

#include <cstdint>

#include "draw/geometry.hpp"

struct GpuMesh {
    uint32_t vertex_array = 0;
    uint32_t vertex_buffer = 0;
    int32_t count = 0; // vertices, always 3 x triangles
};

// Uploads whole triangles (a trailing partial triangle is dropped) and frees the geometry's memory.
GpuMesh upload(Geometry &geometry);
// Draws with the shader and uniforms already set; returns the triangles drawn.
int draw_mesh(const GpuMesh &mesh);
void unload(GpuMesh &mesh);
