/*
 * Replaces raylib's default 2D shader on OpenGL ES 3.0 and later restores it. The handle that the
 * loader returns belongs to the caller and goes back to the release, where id 0 means nothing was
 * replaced.
 */
#include "ui/precise_shader.hpp"

#include <raylib.h>
#include <rlgl.h>

#include "game/bit_cast.hpp"

static_assert(sizeof(ShaderHandle) == sizeof(Shader));

namespace {

// raylib's own 2D shader pair, with its precision raised: vertex shaders always have highp, fragment
// shaders where GL_FRAGMENT_PRECISION_HIGH says so.
constexpr const char *VERTEX = R"(#version 300 es
precision highp float;
in vec3 vertexPosition;
in vec2 vertexTexCoord;
in vec4 vertexColor;
out vec2 fragTexCoord;
out vec4 fragColor;
uniform mat4 mvp;
void main() {
    fragTexCoord = vertexTexCoord;
    fragColor = vertexColor;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

// Attribute and uniform names are raylib's defaults, by which LoadShaderFromMemory finds their
// locations.
constexpr const char *FRAGMENT = R"(#version 300 es
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
in vec2 fragTexCoord;
in vec4 fragColor;
out vec4 finalColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
void main() {
    finalColor = texture(texture0, fragTexCoord) * colDiffuse * fragColor;
}
)";

} // namespace

ShaderHandle use_precise_2d_shader() {
    if (rlGetVersion() != RL_OPENGL_ES_30)
        return {};
    const Shader shader = LoadShaderFromMemory(VERTEX, FRAGMENT);
    // raylib may answer a failed build with its default shader's id, so that counts as failure
    // too.
    if (shader.id == 0 || shader.id == rlGetShaderIdDefault())
        return {};
    rlSetShader(shader.id, shader.locs);
    return bit_cast<ShaderHandle>(shader);
}

void release_precise_2d_shader(ShaderHandle &shader) {
    if (shader.id == 0)
        return;
    // Switching first draws what is still batched before the precise program is deleted.
    rlSetShader(rlGetShaderIdDefault(), rlGetShaderLocsDefault());
    UnloadShader(bit_cast<Shader>(shader));
    shader = {};
}
