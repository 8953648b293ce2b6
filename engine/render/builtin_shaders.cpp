// The engine's own shaders: unlit, simple lit, sprites, UI, particles, blit and the error shader.
#include <string>

#include "engine/render/material.h"
#include "engine/render/render_internal.h"

namespace engine::render {

namespace {

const char* kEnginePrelude = R"(
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _MatrixV;
uniform mat4 _MatrixP;
uniform mat4 _MatrixVP;
uniform mat4 _MatrixMVP;
uniform vec4 _Time;
uniform vec4 _ScreenParams;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _AmbientSky;
uniform vec4 _AmbientEquator;
uniform vec4 _AmbientGround;
uniform vec4 _FogColor;
uniform vec4 _FogParams;
vec4 ObjectToClipPos(vec3 p) { return _MatrixMVP * vec4(p, 1.0); }
vec3 ObjectToWorldPos(vec3 p) { return (_ObjectToWorld * vec4(p, 1.0)).xyz; }
vec3 ObjectToWorldNormal(vec3 n) { return normalize(transpose(mat3(_WorldToObject)) * n); }
vec3 AmbientTrilight(vec3 n) {
    float up = clamp(n.y, -1.0, 1.0);
    return up >= 0.0 ? mix(_AmbientEquator.rgb, _AmbientSky.rgb, up) : mix(_AmbientEquator.rgb, _AmbientGround.rgb, -up);
}
// 1 means no fog.
float FogFactor(float dist) {
    int mode = int(_FogParams.x + 0.5);
    if (mode == 1) return clamp((_FogParams.w - dist) / max(_FogParams.w - _FogParams.z, 1e-4), 0.0, 1.0);
    if (mode == 2) return clamp(exp(-_FogParams.y * dist), 0.0, 1.0);
    if (mode == 3) { float d = _FogParams.y * dist; return clamp(exp(-d * d), 0.0, 1.0); }
    return 1.0;
}
vec3 ApplyFog(vec3 c, float fog) { return mix(_FogColor.rgb, c, fog); }
)";

// Texture coordinates are scaled by _MainTex_ST.xy, then shifted by .zw: 0.5 with scale 2 and
// offset 0.25 becomes 1.25. Fog is worked out per vertex and interpolated, so very large triangles
// get only an approximate fade. In fog mode 1 with _FogParams.z 10 and .w 50, a vertex 20 units
// away gets (50 - 20) / (50 - 10) = 0.75, so three quarters of its own colour remains.
const char* kUnlitVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    v_fog = FogFactor(length(ObjectToWorldPos(a_position) - _WorldSpaceCameraPos));
}
)";

// Vertex colour counts only when VERTEX_COLOR is defined; otherwise v_color is passed along and
// ignored. Fog changes rgb alone, so alpha still carries the surface's opacity into blending.
const char* kUnlitFragment = R"(
#pragma include engine
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color;
#ifdef VERTEX_COLOR
    c *= v_color;
#endif
    c.rgb = ApplyFog(c.rgb, v_fog);
    o_color = c;
}
)";

// The world position is computed once and serves clip space, fog and the fragment's view
// direction. Normals go through the transposed inverse matrix, which keeps them perpendicular to
// the surface under uneven scale.
const char* kStandardVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
out vec4 v_color;
out float v_fog;
void main() {
    vec3 world = ObjectToWorldPos(a_position);
    gl_Position = _MatrixVP * vec4(world, 1.0);
    v_world = world;
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    v_fog = FogFactor(length(world - _WorldSpaceCameraPos));
}
)";

// The interpolated normal is normalized again because interpolation shortens it, and it is flipped
// on back faces so both sides can be lit. _LightDir points towards the light. Ambient depends on
// the normal's y: 0.25 gives a quarter sky and three quarters equator colour. The highlight's
// exponent is 8 + 120 * _Glossiness, so 0.5 gives 68, and its strength is scaled by _Glossiness
// too; multiplying by ndl keeps it off faces turned from the light. Emission is added before fog,
// so glowing surfaces fade with distance as well.
const char* kStandardFragment = R"(
#pragma include engine
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
in vec4 v_color;
in float v_fog;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
out vec4 o_color;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
#ifdef VERTEX_COLOR
    albedo *= v_color;
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(_LightDir.xyz);
    float ndl = max(dot(n, l), 0.0);
    vec3 v = normalize(_WorldSpaceCameraPos - v_world);
    vec3 h = normalize(l + v);
    float highlight = _Glossiness > 0.0 ? pow(max(dot(n, h), 0.0), 8.0 + 120.0 * _Glossiness) * _Glossiness : 0.0;
    vec3 lit = albedo.rgb * (AmbientTrilight(n) + _LightColor.rgb * ndl) + _LightColor.rgb * highlight * ndl;
    lit += _EmissionColor.rgb;
    o_color = vec4(ApplyFog(lit, v_fog), albedo.a);
}
)";

// The tint is multiplied in here, so the paired fragment stage needs no _Color uniform. Texture
// coordinates are used as they come, without _MainTex_ST.
const char* kSpriteVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _Color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_uv = a_uv0;
    v_color = a_color * _Color;
}
)";

const char* kSpriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color;
#ifdef ALPHA_CLIP
    if (c.a < 0.001) discard;
#endif
    o_color = c;
}
)";

// A sprite cut to a world-space rectangle (_ClipRect: x min, y min, x max, y max): what shows through
// a window, a frame or a slot.
const char* kSpriteClipVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _Color;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_world;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_world = (_ObjectToWorld * vec4(a_position, 1.0)).xy;
    v_uv = a_uv0;
    v_color = a_color * _Color;
}
)";

// The test runs on the interpolated world x and y, so the cut follows the world axes even when the
// sprite is rotated. Pixels exactly on an edge are kept, since the comparisons are strict. Unlike
// kSpriteFragment, the alpha discard here depends on no define.
const char* kSpriteClipFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_world;
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;
out vec4 o_color;
void main() {
    if (v_world.x < _ClipRect.x || v_world.y < _ClipRect.y || v_world.x > _ClipRect.z || v_world.y > _ClipRect.w) discard;
    vec4 c = texture(_MainTex, v_uv) * v_color;
    if (c.a < 0.001) discard;
    o_color = c;
}
)";

// Only the particle's own colour is passed on; the material's tint is applied in the fragment
// stages below, which share this vertex stage.
const char* kParticleVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
}
)";

// The factor 2 makes a tint of 0.5 neutral: 2 * 0.5 = 1 leaves vertex colour times texture, while
// a tint of 1 doubles the brightness. The rgb result may exceed 1, but alpha is held to 0..1.
const char* kParticleAdditiveFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
out vec4 o_color;
void main() {
    vec4 c = 2.0 * v_color * _TintColor * texture(_MainTex, v_uv);
    o_color = vec4(c.rgb, clamp(c.a, 0.0, 1.0));
}
)";

// The doubling covers alpha too, so a tint alpha of 0.5 leaves the particle's opacity unchanged
// and 0.25 halves it.
const char* kParticleAlphaFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
out vec4 o_color;
void main() {
    o_color = 2.0 * v_color * _TintColor * texture(_MainTex, v_uv);
}
)";

// Reads nothing but the position, so it asks for no normals, colours or texture coordinates from
// the mesh.
const char* kErrorVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
void main() { gl_Position = ObjectToClipPos(a_position); }
)";

// Constant magenta: no texture or material property can affect it.
const char* kErrorFragment = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// The initializers in these four helpers are positional: name, kind, vector value, texture name.
// Reordering the fields of ShaderPropertyDefault would break them.
ShaderPropertyDefault ColorProp(const char* n, Color c) {
    return {n, ShaderPropertyDefault::Kind::Color, Vector4(c), {}};
}
ShaderPropertyDefault FloatProp(const char* n, float v) {
    // A float travels in the x component of the vector value.
    return {n, ShaderPropertyDefault::Kind::Float, Vector4(v, 0.f, 0.f, 0.f), {}};
}
ShaderPropertyDefault VectorProp(const char* n, Vector4 v) { return {n, ShaderPropertyDefault::Kind::Vector, v, {}}; }
// The default texture is given by name. White is neutral under multiplication, so a material
// without a texture shows its plain colour.
ShaderPropertyDefault TexProp(const char* n, const char* def = "white") {
    return {n, ShaderPropertyDefault::Kind::Texture, Vector4(), def};
}

// Sets the states in which the built-in passes differ; other fields of the description keep their
// own defaults. The depth test is LessEqual unless the caller names another.
ShaderPassDesc Pass(const char* vs, const char* fs, BlendMode blend, bool zWrite, CullMode cull,
                    CompareFunction zTest = CompareFunction::LessEqual) {
    ShaderPassDesc p;
    p.vertex = vs;
    p.fragment = fs;
    p.blend = blend;
    p.zWrite = zWrite;
    p.cull = cull;
    p.zTest = zTest;
    return p;
}

}  // namespace

std::string ExpandIncludes(const std::string& source) {
    static const std::string kPragma = "#pragma include engine";
    std::string out = source;
    size_t at = out.find(kPragma);
    if (at != std::string::npos) out.replace(at, kPragma.size(), kEnginePrelude);
    return out;
}

// Returns the description without registering it. It declares no properties, and culling is off so
// the error colour shows from either side.
ShaderDesc ErrorShaderDesc() {
    ShaderDesc d;
    d.name = "Hidden/InternalErrorShader";
    d.passes.push_back(Pass(kErrorVertex, kErrorFragment, BlendMode::Opaque, true, CullMode::Off));
    return d;
}

// Each block reuses one description for several shaders: whatever is not reassigned carries over
// from the registration before it, so the order of the statements matters.
void RegisterBuiltInShaders() {
    {
        ShaderDesc d;
        d.name = "Unlit/Texture";
        d.passes.push_back(Pass(kUnlitVertex, kUnlitFragment, BlendMode::Opaque, true, CullMode::Back));
        d.properties = {TexProp("_MainTex"), ColorProp("_Color", Color::white)};
        Shader::Register(d);
        // Same pass and properties under a second name; with the default white texture the result
        // is just _Color.
        d.name = "Unlit/Color";
        Shader::Register(d);
        d.name = "Unlit/Transparent";
        d.renderQueue = RenderQueue::Transparent;
        d.passes[0].blend = BlendMode::Alpha;
        // Depth writes go off with blending, so a transparent surface doesn't hide what is drawn
        // behind it later.
        d.passes[0].zWrite = false;
        Shader::Register(d);
    }
    {
        ShaderDesc d;
        d.name = "Standard";
        d.passes.push_back(Pass(kStandardVertex, kStandardFragment, BlendMode::Opaque, true, CullMode::Back));
        d.properties = {TexProp("_MainTex"), ColorProp("_Color", Color::white),
                        ColorProp("_EmissionColor", Color::black), FloatProp("_Glossiness", 0.5f)};
        Shader::Register(d);
        d.name = "Standard/Transparent";
        d.renderQueue = RenderQueue::Transparent;
        d.passes[0].blend = BlendMode::Alpha;
        d.passes[0].zWrite = false;
        Shader::Register(d);
    }
    {
        ShaderDesc d;
        d.name = "Sprites/Default";
        d.renderQueue = RenderQueue::Transparent;
        d.passes.push_back(Pass(kSpriteVertex, kSpriteFragment, BlendMode::Alpha, false, CullMode::Off));
        d.properties = {TexProp("_MainTex"), ColorProp("_Color", Color::white)};
        Shader::Register(d);
        d.name = "Sprites/ClipRect";
        // Replaces the whole pass, so every state starts again from the values given here.
        d.passes[0] = Pass(kSpriteClipVertex, kSpriteClipFragment, BlendMode::Alpha, false, CullMode::Off);
        // The default rectangle spans 1e9 units each way from the origin, so in practice nothing
        // is cut until a material sets its own.
        d.properties = {TexProp("_MainTex"), ColorProp("_Color", Color::white),
                        VectorProp("_ClipRect", Vector4(-1e9f, -1e9f, 1e9f, 1e9f))};
        Shader::Register(d);
        d.name = "UI/Default";
        d.passes[0] = Pass(kSpriteVertex, kSpriteFragment, BlendMode::Alpha, false, CullMode::Off);
        d.properties = {TexProp("_MainTex"), ColorProp("_Color", Color::white)};
        // Must follow the assignment of the pass, which resets the test to LessEqual. Always makes
        // UI draw over the scene whatever its depth.
        d.passes[0].zTest = CompareFunction::Always;
        Shader::Register(d);
        // Starts from the UI pass: the sprite stages, the Always depth test, no depth writes and
        // no culling all carry over. Only the queue and the blend mode change, so a blit
        // overwrites the target instead of mixing with it.
        d.name = "Hidden/Blit";
        d.renderQueue = RenderQueue::Overlay;
        d.passes[0].blend = BlendMode::Opaque;
        Shader::Register(d);
    }
    {
        ShaderDesc d;
        d.name = "Particles/Additive";
        d.renderQueue = RenderQueue::Transparent;
        d.passes.push_back(Pass(kParticleVertex, kParticleAdditiveFragment, BlendMode::Additive, false, CullMode::Off));
        // Half grey with half alpha is the neutral tint for the doubled product in both particle
        // fragment stages.
        d.properties = {TexProp("_MainTex"), ColorProp("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f))};
        Shader::Register(d);
        d.name = "Particles/Alpha";
        // The queue and the properties, including the neutral tint, stay as set for the additive
        // shader.
        d.passes[0] = Pass(kParticleVertex, kParticleAlphaFragment, BlendMode::Alpha, false, CullMode::Off);
        Shader::Register(d);
    }
}

}  // namespace engine::render
