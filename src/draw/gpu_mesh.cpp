// Static meshes through rlgl's vertex arrays, with the attributes rebound per draw where VAOs are missing.
#include "draw/gpu_mesh.hpp"

#include <cstddef>

#include "rlgl.h"

namespace {

constexpr int STRIDE = int(sizeof(Vertex));

// raylib binds vertexPosition, vertexNormal and vertexColor to these locations.
void set_attributes() {
    // Offsets into whichever vertex buffer is bound at the time, so the caller binds it first.
    // Within the 36-byte stride they are 0, 12 and 24.
    rlSetVertexAttribute(0, 3, RL_FLOAT, false, STRIDE, int(offsetof(Vertex, position)));
    rlEnableVertexAttribute(0);
    rlSetVertexAttribute(2, 3, RL_FLOAT, false, STRIDE, int(offsetof(Vertex, normal)));
    rlEnableVertexAttribute(2);
    rlSetVertexAttribute(3, 3, RL_FLOAT, false, STRIDE, int(offsetof(Vertex, colour)));
    rlEnableVertexAttribute(3);
}

} // namespace

GpuMesh upload(Geometry &geometry) {
    // Integer division discards a partial triangle: 7 vertices give 2 triangles, so 6 vertices are
    // uploaded.
    const size_t triangles = geometry.vertices.size() / 3;
    GpuMesh mesh;
    mesh.count = int32_t(triangles * 3);
    mesh.vertex_array = rlLoadVertexArray();
    rlEnableVertexArray(mesh.vertex_array);
    mesh.vertex_buffer = rlLoadVertexBuffer(geometry.vertices.data(), int(triangles * 3 * sizeof(Vertex)), false);
    set_attributes();
    // The vertex array is released before the buffer, so later buffer calls cannot alter the state
    // just recorded in it.
    rlDisableVertexArray();
    rlDisableVertexBuffer();
    geometry.vertices.clear();
    geometry.vertices.shrink_to_fit();
    return mesh;
}

int draw_mesh(const GpuMesh &mesh) {
    // False means there is no vertex array support, so nothing remembers the layout and it is
    // bound again for this draw.
    if (!rlEnableVertexArray(mesh.vertex_array)) {
        rlEnableVertexBuffer(mesh.vertex_buffer);
        set_attributes();
    }
    rlDrawVertexArray(0, mesh.count);
    return mesh.count / 3;
}

void unload(GpuMesh &mesh) {
    rlUnloadVertexArray(mesh.vertex_array);
    rlUnloadVertexBuffer(mesh.vertex_buffer);
    // Zeroed ids make a second call harmless, because OpenGL ignores deletion of object 0.
    mesh = {};
}
