// Shader_Sources: the GLSL ES 3.00 bodies of every program the renderer uses. Supports: GLSL ES 3.00
// only, so the same text compiles on OpenGL ES 3.0 (desktop) and WebGL2 (browser). Does not support:
// desktop GLSL dialects.
#pragma once

namespace eng::shaders {

// Lit meshes. Positions and normals arrive in world space for skinned meshes (model = identity).
inline constexpr const char* kMesh_Vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normal_matrix;
uniform mat4 u_view_projection;
out vec3 v_normal;
out vec3 v_world;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(u_normal_matrix) * a_normal;
    v_color = a_color;
    gl_Position = u_view_projection * world;
}
)";

inline constexpr const char* kMesh_Fragment = R"(
in vec3 v_normal;
in vec3 v_world;
in vec4 v_color;
uniform vec4 u_color;
uniform float u_use_vertex_colors;
uniform vec3 u_emission;
uniform float u_lit;
uniform vec3 u_ambient;
uniform int u_light_count;
uniform vec3 u_light_direction[4];
uniform vec3 u_light_color[4];
uniform vec3 u_camera_position;
uniform float u_glow_only;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 tint = mix(vec4(1.0), v_color, u_use_vertex_colors);
    vec4 base = u_color * tint;
    vec3 n = normalize(v_normal);
    vec3 to_eye = normalize(u_camera_position - v_world);
    // Two-sided: thin tubes and quads are seen from both sides.
    if (dot(n, to_eye) < 0.0) n = -n;
    vec3 light = u_ambient;
    vec3 shine = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_light_count) break;
        vec3 l = -u_light_direction[i];
        light += u_light_color[i] * max(dot(n, l), 0.0);
        vec3 h = normalize(l + to_eye);
        shine += u_light_color[i] * pow(max(dot(n, h), 0.0), 40.0) * 0.35;
    }
    // A faint rim where the surface turns away: glass and metal read as rounded.
    float rim = pow(1.0 - max(dot(n, to_eye), 0.0), 3.0) * 0.3;
    vec3 lit = mix(base.rgb, base.rgb * light + shine + rim * (light - u_ambient * 0.5), u_lit);
    // Emission takes the vertex tint, so one lit material shows every painted colour.
    vec3 glow = u_emission * tint.rgb;
    // The glow view's second pass keeps only the emitted light (everything else occludes it).
    o_color = u_glow_only > 0.5 ? vec4(glow, base.a) : vec4(lit + glow, base.a);
}
)";

// Matte surfaces (walls, benches, furniture): lit per vertex, which for a flat face under
// directional lights is exact, and costs a software rasterizer a fraction of per-pixel lighting.
inline constexpr const char* kMatte_Vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normal_matrix;
uniform mat4 u_view_projection;
uniform vec3 u_ambient;
uniform int u_light_count;
uniform vec3 u_light_direction[4];
uniform vec3 u_light_color[4];
uniform vec3 u_camera_position;
uniform vec4 u_color;
uniform float u_use_vertex_colors;
uniform vec3 u_emission;
uniform float u_glow_only;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(u_normal_matrix) * a_normal);
    if (dot(n, u_camera_position - world.xyz) < 0.0) n = -n;
    vec3 light = u_ambient;
    for (int i = 0; i < 4; ++i) {
        if (i >= u_light_count) break;
        light += u_light_color[i] * max(dot(n, -u_light_direction[i]), 0.0);
    }
    vec4 tint = mix(vec4(1.0), a_color, u_use_vertex_colors);
    vec4 base = u_color * tint;
    vec3 glow = u_emission * tint.rgb;
    v_color = u_glow_only > 0.5 ? vec4(glow, base.a) : vec4(base.rgb * light + glow, base.a);
    gl_Position = u_view_projection * world;
}
)";

inline constexpr const char* kMatte_Fragment = R"(
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Camera-facing particles, one instance per particle: a soft round sprite.
inline constexpr const char* kParticle_Vertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 4) in vec4 a_center_size;
layout(location = 5) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec3 p = a_center_size.xyz + (u_right * a_corner.x + u_up * a_corner.y) * a_center_size.w;
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticle_Fragment = R"(
in vec2 v_corner;
in vec4 v_color;
uniform float u_glow_only;
layout(location = 0) out vec4 o_color;
void main() {
    float d = length(v_corner) * 2.0;
    float a = v_color.a * clamp(1.0 - d * d, 0.0, 1.0);
    if (a <= 0.0) discard;
    // Sparks and flames glow a little in the glow view.
    o_color = vec4(v_color.rgb * mix(1.0, 0.5, u_glow_only), a);
}
)";

// A full-screen triangle from gl_VertexID, for the post passes.
inline constexpr const char* kFullscreen_Vertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A rectangle of the viewport from gl_VertexID (two triangles, six vertices): `u_rect` holds its
// corners as shares of the viewport (x0, y0, x1, y1), and v_uv runs over the same shares, so a
// texture of the viewport's size is read texel for texel.
inline constexpr const char* kRect_Vertex = R"(
uniform vec4 u_rect;
out vec2 v_uv;
void main() {
    int i = gl_VertexID;
    vec2 corner = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : 0.0, i == 2 || i == 4 || i == 5 ? 1.0 : 0.0);
    v_uv = mix(u_rect.xy, u_rect.zw, corner);
    gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One direction of a 9-tap Gaussian using bilinear taps (5 fetches).
inline constexpr const char* kBlur_Fragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;
out vec4 o_color;
void main() {
    vec4 c = texture(u_source, v_uv) * 0.227027;
    c += texture(u_source, v_uv + u_step * 1.384615) * 0.316216;
    c += texture(u_source, v_uv - u_step * 1.384615) * 0.316216;
    c += texture(u_source, v_uv + u_step * 3.230769) * 0.070270;
    c += texture(u_source, v_uv - u_step * 3.230769) * 0.070270;
    o_color = c;
}
)";

// Adds the far blur level to the near one: the halo's final shape, at low resolution.
inline constexpr const char* kCombine_Fragment = R"(
in vec2 v_uv;
uniform sampler2D u_near;
uniform sampler2D u_far;
out vec4 o_color;
void main() {
    o_color = vec4(texture(u_near, v_uv).rgb * 1.2 + texture(u_far, v_uv).rgb * 1.4, 1.0);
}
)";

// Downsample by averaging four bilinear taps.
inline constexpr const char* kDownsample_Fragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
out vec4 o_color;
void main() {
    vec4 c = texture(u_source, v_uv + u_texel * vec2(-1.0, -1.0));
    c += texture(u_source, v_uv + u_texel * vec2(1.0, -1.0));
    c += texture(u_source, v_uv + u_texel * vec2(-1.0, 1.0));
    c += texture(u_source, v_uv + u_texel * vec2(1.0, 1.0));
    o_color = c * 0.25;
}
)";

// The glow view's halo, stretched over the picture, which keeps the brighter of the two in each
// channel (blending takes the maximum). Where the halo would pass 1 it is scaled down as a whole,
// so it keeps its hue: clipped per channel, a red tube's halo and core washed out to lavender.
inline constexpr const char* kAdd_Halo_Fragment = R"(
in vec2 v_uv;
uniform sampler2D u_halo;
uniform float u_strength;
out vec4 o_color;
void main() {
    vec3 halo = texture(u_halo, v_uv).rgb * u_strength;
    halo /= max(1.0, max(halo.r, max(halo.g, halo.b)));
    o_color = vec4(halo, 1.0);
}
)";

// The kept picture of the scene, written out texel for texel (the viewport has its size, and the
// texture samples its nearest texel), times `u_keep`: what the black screen dimmers over it leave.
inline constexpr const char* kShow_Scene_Fragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform float u_keep;
out vec4 o_color;
void main() {
    o_color = vec4(texture(u_scene, v_uv).rgb * u_keep, 1.0);
}
)";

// The kept picture with the glow view's halo stretched over it: each channel keeps the brighter of
// the two. Where the halo would pass 1 it is scaled down as a whole, so it keeps its hue: clipped
// per channel, a red tube's halo and core washed out to lavender. Then times `u_keep`, as above.
inline constexpr const char* kShow_Scene_Halo_Fragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_halo;
uniform float u_strength;
uniform float u_keep;
out vec4 o_color;
void main() {
    vec3 halo = texture(u_halo, v_uv).rgb * u_strength;
    halo /= max(1.0, max(halo.r, max(halo.g, halo.b)));
    o_color = vec4(max(texture(u_scene, v_uv).rgb, halo) * u_keep, 1.0);
}
)";

// Widgets in logical pixels: sprites (kind 0), signed-distance-field text (kind 1), flat rects (kind 2).
inline constexpr const char* kUI_Vertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 6) in float a_kind;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites and text have a program each: a branch on the kind would make a software rasterizer
// sample both textures for every pixel.
inline constexpr const char* kUI_Sprite_Fragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_sprites;
out vec4 o_color;
void main() {
    o_color = texture(u_sprites, v_uv) * v_color;
    if (o_color.a <= 0.0) discard;
}
)";

// Untextured rects (dimmers, bars in the plain "White" sprite): the colour alone.
inline constexpr const char* kUI_Flat_Fragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Signed-distance-field text: sharp at any size. Drawn small (a phone-sized window), a stroke
// narrower than a pixel's share of the atlas would fall between samples and drop out (an "n"
// losing its stem), so text that small takes four taps a quarter pixel apart; larger text, which
// is most of the screen's text, keeps the one.
inline constexpr const char* kUI_Text_Fragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_font;
out vec4 o_color;
float coverage(vec2 uv, float w) {
    return smoothstep(0.5 - w, 0.5 + w, texture(u_font, uv).r);
}
void main() {
    float d = texture(u_font, v_uv).r;
    float w = max(fwidth(d), 1.0 / 255.0) * 0.75;
    vec2 texels = fwidth(v_uv) * vec2(textureSize(u_font, 0));
    float a;
    if (max(texels.x, texels.y) > 2.5) {
        vec2 dx = dFdx(v_uv) * 0.25, dy = dFdy(v_uv) * 0.25;
        a = (coverage(v_uv + dx + dy, w) + coverage(v_uv + dx - dy, w) + coverage(v_uv - dx + dy, w) +
             coverage(v_uv - dx - dy, w)) * 0.25;
    } else {
        a = smoothstep(0.5 - w, 0.5 + w, d);
    }
    if (a <= 0.0) discard;
    o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

}  // namespace eng::shaders
