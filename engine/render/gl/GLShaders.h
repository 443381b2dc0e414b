// GLSL sources of the GL back end, written once as "#version 300 es". For a
// desktop 3.3 core context the loader swaps that first line for
// "#version 330 core" (precision statements are legal there and ignored).
#pragma once

namespace engine::glshaders {

// Meshes: Lambert from the main light plus ambient, in world space. Built
// twice: as it is (placement in uniforms), and with INSTANCED defined, where
// placement and colour come per instance, for many copies of one mesh in
// one draw. The
// colour is texture x material x vertex colour (white unless the mesh has
// colours: merged meshes carry their parts' material colours); `u_lit`
// 0 gives the plain colour (Unlit, Additive); `u_cutoff` discards
// fragments below that alpha (-1 keeps them all).
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
#ifdef INSTANCED
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normalMatrix;
layout(location = 11) in vec4 i_color;
#else
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
#endif
void main() {
#ifdef INSTANCED
    mat4 model = i_model;
    mat3 normalMatrix = i_normalMatrix;
    v_color = a_color * i_color;
#else
    mat4 model = u_model;
    mat3 normalMatrix = u_normalMatrix;
    v_color = a_color;
#endif
    v_normal = normalMatrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;
uniform float u_cutoff;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * u_color * v_color;
    if (c.a < u_cutoff) discard;
    float ndl = max(dot(normalize(v_normal), -u_lightDir), 0.0);
    vec3 light = mix(vec3(1.0), u_ambient + u_lightColor * ndl, u_lit);
    o_color = vec4(c.rgb * light, c.a);
}
)";

// Camera-facing quads (particles) and ground quads (blob shadows): texture
// times vertex colour times material colour.
inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color * u_color;
}
)";

// The interface: screen pixels (origin bottom left) to clip space. With
// u_alphaTexture 1 the texture's alpha is coverage and the colour comes
// from the vertices (glyphs).
inline constexpr const char* kUIVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUIFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaTexture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = mix(t * v_color, vec4(v_color.rgb, v_color.a * t.a), u_alphaTexture);
}
)";

// Ambient occlusion, composited from the opaque pass (colour and depth
// textures) onto the screen. Creases show as depth that bends towards the
// camera: for pairs of opposite samples the mean depth difference is zero
// on any flat surface (orthographic depth is linear on screen) and positive
// in a concave corner, so floors and walls stay clean and their joins darken.
// Pairs whose depths jump by more than the radius (an object standing in
// front of the floor) are ignored. The taps turn from pixel to pixel, which
// trades the banding of a fixed pattern for fine grain. The depth is written
// through, a hair further back (by its slope) so that second-material passes
// drawn over the same surfaces afterwards still pass the depth test.
inline constexpr const char* kFullscreenVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kAOFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D u_colorTex;
uniform sampler2D u_depthTex;
uniform vec2 u_texel;
uniform float u_radiusPx;
uniform float u_radius;
uniform float u_intensity;
uniform float u_near;
uniform float u_far;
uniform float u_ortho;
uniform float u_smooth;
uniform int u_dirs;   // directions around the pixel (6 on a GPU, 4 under a software rasteriser)
uniform int u_steps;  // taps along each (3 on a GPU, 2 under a software rasteriser)
out vec4 o_color;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// Edge smoothing for a picture drawn without multisampling: where the
// corners of a pixel differ in brightness, blend along the edge they
// make (the direction across the luma gradient), a few texels each way.
vec3 Smoothed(vec2 uv, vec3 c) {
    float lnw = Luma(texture(u_colorTex, uv + vec2(-1.0, 1.0) * u_texel).rgb);
    float lne = Luma(texture(u_colorTex, uv + vec2(1.0, 1.0) * u_texel).rgb);
    float lsw = Luma(texture(u_colorTex, uv + vec2(-1.0, -1.0) * u_texel).rgb);
    float lse = Luma(texture(u_colorTex, uv + vec2(1.0, -1.0) * u_texel).rgb);
    float lc = Luma(c);
    float lo = min(lc, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lc, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.04, hi * 0.125)) return c;
    vec2 dir = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-6.0), vec2(6.0)) * u_texel;
    vec3 a = 0.5 * (texture(u_colorTex, uv - dir / 6.0).rgb + texture(u_colorTex, uv + dir / 6.0).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(u_colorTex, uv - dir * 0.5).rgb + texture(u_colorTex, uv + dir * 0.5).rgb);
    float lb = Luma(b);
    return (lb < lo || lb > hi) ? a : b;
}

float ViewDepth(vec2 uv) {
    float z = texture(u_depthTex, uv).r * 2.0 - 1.0;
    if (u_ortho > 0.5) return (z * (u_far - u_near) + (u_far + u_near)) * 0.5;
    return 2.0 * u_far * u_near / ((u_far + u_near) - z * (u_far - u_near));
}

void main() {
    float d = texture(u_depthTex, v_uv).r;
    vec4 c = texture(u_colorTex, v_uv);
    if (u_smooth > 0.5) c.rgb = Smoothed(v_uv, c.rgb);
    // samples of a multisampled pixel sit up to half a pixel off its centre:
    // push back by the depth slope so coplanar redraws pass on every sample
    gl_FragDepth = min(d + 1.0e-6 + min(fwidth(d), 1.0e-3), 1.0);
    if (d >= 1.0) { o_color = c; return; }
    float zc = ViewDepth(v_uv);
    // interleaved gradient noise: a different turn of the pattern per pixel
    float turn = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    const int kDirs = 6;
    const int kSteps = 3;
    float occ = 0.0, total = 0.0;
    for (int i = 0; i < kDirs; ++i) {
        float a = (float(i) + turn) * 3.14159265 / float(kDirs);
        vec2 dir = vec2(cos(a), sin(a)) * u_texel * u_radiusPx;
        for (int s = 0; s < kSteps; ++s) {
            float f = (float(s) + 0.5 + 0.5 * turn) / float(kSteps);
            float d1 = zc - ViewDepth(v_uv + dir * f);
            float d2 = zc - ViewDepth(v_uv - dir * f);
            float bend = 0.5 * (d1 + d2);
            float inRange = 1.0 - smoothstep(0.5 * u_radius, u_radius, max(abs(d1), abs(d2)));
            float w = 1.0 - 0.6 * f;  // near taps matter more
            occ += w * clamp(bend / (0.35 * u_radius), 0.0, 1.0) * inRange;
            total += w;
        }
    }
    float ao = 1.0 - u_intensity * occ / total;
    o_color = vec4(c.rgb * clamp(ao, 0.0, 1.0), c.a);
}
)";

}  // namespace engine::glshaders
