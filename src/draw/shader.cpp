/*
 * Supplies the GLSL source of the two stages that draw the scene. The vertex stage does all the
 * lighting, tint and fog and passes one finished colour, `ink`, to a fragment stage that writes it
 * out opaque. Each function puts the header for its GL flavour in front of a shared body; the
 * header has to lead, because a body starts with a line break and `#version` must come first. For
 * the held launcher, depth -1..1 becomes -0.99..-0.59.
 */
#include "draw/shader.hpp"

#include <string_view>

namespace {

// The four `rows` are the columns of model-to-clip. Normals arrive in the mesh's own frame, and so do
// `sun` and `effect`, so nothing here transforms or renormalises them.
constexpr std::string_view VERTEX_BODY = R"(
in vec3 vertexPosition;
in vec3 vertexNormal;
in vec3 vertexColor;
uniform vec4 rows[4];
uniform vec4 sun;
uniform vec4 mist;
uniform vec4 effect;
out vec3 ink;
void main() {
    mat4 clip = mat4(rows[0], rows[1], rows[2], rows[3]);
    vec4 at = clip * vec4(vertexPosition, 1.0);
    vec3 n = vertexNormal;
    float ndl = dot(n, sun.xyz);
    float lit = smoothstep(-0.12, 0.14, ndl) * 0.56 + max(ndl, 0.0) * 0.44;
    vec3 shade = vec3(0.56, 0.68, 0.83) + 0.10 * n.y;
    vec3 glow = vec3(1.15, 1.08, 0.96);
    vec3 colour = vertexColor * mix(shade, glow, lit) + vec3(0.012, 0.018, 0.042);
    float rim = 1.0 - abs(dot(n, vec3(effect.x, 0.0, effect.y)));
    colour += max(0.0, ndl + 0.18) * pow(max(rim, 0.0), 4.0) * sun.w * vec3(0.54, 0.68, 0.72);
    colour = mix(colour, colour * vec3(0.81, 0.84, 1.13) + vec3(0.025, 0.012, 0.03), mist.w);
    colour = mix(colour, vec3(1.0, 0.95, 0.78), effect.z);
    float f = smoothstep(14.0, 62.0, at.w);
    ink = mix(colour, mist.rgb, f * 0.89);
    // The held launcher keeps its own depth order but lies in front of nearly all scenery.
    if (effect.w > 0.5) at.z = at.z * 0.20 - at.w * 0.79;
    gl_Position = at;
}
)";

constexpr std::string_view FRAGMENT_BODY = R"(
in vec3 ink;
out vec4 finalColor;
void main() {
    finalColor = vec4(ink, 1.0);
}
)";

} // namespace

std::string coast_vertex_source(bool gles) {
    std::string s = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330\n";
    s += VERTEX_BODY;
    return s;
}

std::string coast_fragment_source(bool gles) {
    // GLSL ES gives fragment floats no default precision, so without this line the ES stage would
    // not compile.
    std::string s = gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330\n";
    s += FRAGMENT_BODY;
    return s;
}
