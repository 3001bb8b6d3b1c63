/*
 * Holds the GLSL for lit meshes, the depth-only passes, the sky gradient and the 2D layer, and
 * joins a version header to a body. A vertex body and its fragment body meet through equal in and
 * out names, so renaming one side breaks the link. The lit and depth vertex bodies must keep the
 * same position arithmetic, or their depths drift apart.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

// GLSL wants the version directive ahead of any code, so the header goes first. ES gives
// sampler2DShadow no default precision, nor floats in fragment shaders, hence the extra lines.
std::string ShaderSource(const char* body, bool es) {
    std::string source = es ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                            : "#version 330 core\n";
    return source + body;
}

// One world position feeds the lighting, the shadow lookup and the clip position. Normals take
// their own matrix because a non-uniform scale in u_Model would tilt them; the fragment shader
// normalizes them after interpolation.
const char* const LIT_VERTEX = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat3 u_NormalMatrix;
uniform mat4 u_LightViewProjection;
uniform vec2 u_Tiling;
invariant gl_Position; // the depth pass must land on the very same depths
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out vec4 v_ShadowPosition;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv * u_Tiling;
    v_Color = a_Color;
    v_ShadowPosition = u_LightViewProjection * world;
    gl_Position = u_ViewProjection * world;
}
)";

// Sunlight, scaled by SunVisibility, and point lights add to the ambient term, which multiplies
// the base colour; emission is added afterwards and alpha stays unlit. Positions outside the
// shadow map count as fully sunlit, and the bias keeps a surface from shadowing itself. A point
// light of range 10 at distance 5 has fade 0.5, so a face square to it gets 0.25 of its colour; at
// the full range it gets none. Ranges must be above zero, and a u_PointCount over 8 adds nothing,
// as the arrays end there.
const char* const LIT_FRAGMENT = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_ShadowPosition;
uniform sampler2D u_Texture;
uniform sampler2DShadow u_ShadowMap;
uniform vec4 u_Color;
uniform vec3 u_Emissive;
uniform int u_Lit;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPosition;
uniform int u_HasSun;
uniform vec3 u_SunDirection;
uniform vec3 u_SunColor;
uniform int u_ReceiveShadows;
uniform float u_ShadowTexel;
uniform int u_PointCount;
uniform vec3 u_PointPosition[8];
uniform vec3 u_PointColor[8];
uniform float u_PointRange[8];
out vec4 o_Color;

float SunVisibility() {
    vec3 p = v_ShadowPosition.xyz / v_ShadowPosition.w * 0.5 + 0.5;
    if (u_ReceiveShadows == 0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) {
        return 1.0;
    }
    float bias = 0.0015;
    // Each lookup compares a bilinear 2x2 already; four of them half a texel apart soften over 3x3 texels.
    float sum = 0.0;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            vec2 offset = (vec2(float(x), float(y)) - 0.5) * u_ShadowTexel;
            sum += texture(u_ShadowMap, vec3(p.xy + offset, p.z - bias));
        }
    }
    return sum / 4.0;
}

void main() {
    vec4 base = u_Color * v_Color * texture(u_Texture, v_Uv);
    vec3 color = base.rgb;
    if (u_Lit != 0) {
        vec3 n = normalize(v_Normal);
        // Faces draw from both sides: a face seen from behind is lit as its back.
        if (dot(n, u_CameraPosition - v_WorldPosition) < 0.0) {
            n = -n;
        }
        vec3 light = u_Ambient;
        if (u_HasSun != 0) {
            float facing = dot(n, -u_SunDirection);
            // A face turned from the sun is in its own shadow: no lookups.
            if (facing > 0.0) {
                light += u_SunColor * facing * SunVisibility();
            }
        }
        for (int i = 0; i < 8; ++i) {
            if (i >= u_PointCount) {
                break;
            }
            vec3 toLight = u_PointPosition[i] - v_WorldPosition;
            float dist = length(toLight);
            float fade = clamp(1.0 - dist / u_PointRange[i], 0.0, 1.0);
            float facing = max(dot(n, toLight / max(dist, 0.0001)), 0.0);
            light += u_PointColor[i] * facing * fade * fade;
        }
        color *= light;
    }
    o_Color = vec4(color + u_Emissive, base.a);
}
)";

// Needs no invariant position: the lit shader compares these depths with a bias, not for equality.
const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_LightModelViewProjection;
void main() {
    gl_Position = u_LightModelViewProjection * vec4(a_Position, 1.0);
}
)";

// The lit vertex shader's placement alone, for the depth pass before the shaded one.
const char* const DEPTH_VERTEX = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
invariant gl_Position;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    gl_Position = u_ViewProjection * world;
}
)";

// Depth comes from the rasterized position, so an empty main is enough.
const char* const DEPTH_ONLY_FRAGMENT = R"(
void main() {
}
)";

// Needs no vertex buffer: vertex IDs 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole screen. Depth is 1, the far plane. v_Height runs from 0 at the
// bottom edge to 1 at the top.
const char* const SKY_VERTEX = R"(
out float v_Height;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    v_Height = corner.y;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Halfway up the view both colours weigh 0.5.
const char* const SKY_FRAGMENT = R"(
in float v_Height;
uniform vec4 u_Top;
uniform vec4 u_Bottom;
out vec4 o_Color;
void main() {
    o_Color = mix(u_Bottom, u_Top, clamp(v_Height, 0.0, 1.0));
}
)";

// Positions run from (0,0) at the bottom left to u_ScreenSize at the top right: x = 400 on a width
// of 800 lands at 0, the middle. Neither size may be zero.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A white texel leaves the vertex colour as it is.
const char* const UI_FRAGMENT = R"(
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    o_Color = texture(u_Texture, v_Uv) * v_Color;
}
)";

} // namespace engine::gl
