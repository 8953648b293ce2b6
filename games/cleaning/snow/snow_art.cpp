/*
 * Holds the shader sources for the snow surfaces, registers them with the engine, and paints the
 * tiling snow and ice pictures in code. The mask shader blends the two pictures by a mask texture,
 * while the field shader tints one picture by vertex colour. Both textures go through the asset
 * store under fixed keys, and their pseudo-random detail comes from one hash of the pixel
 * position.
 */
#include "games/cleaning/snow/snow_art.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "games/common/procedural.h"

namespace games::snow::art {

using engine::Color;

namespace {

// The texture coordinate is passed on untiled, because the fragment stage reads the mask with it
// directly and applies a separate tiling to snow and to ice.
const char* kVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
void main() {
    vec3 world = ObjectToWorldPos(a_position);
    gl_Position = _MatrixVP * vec4(world, 1.0);
    v_world = world;
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv0;
}
)";

// Snow where the mask is 1, ice where it is 0; the snow's cut edges are shaded as low banks.
const char* kFragment = R"(
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
uniform sampler2D _SnowTex;
uniform sampler2D _IceTex;
uniform sampler2D _MaskTex;
uniform vec4 _SnowTex_ST;
uniform vec4 _IceTex_ST;
uniform vec4 _MaskTex_TexelSize;
uniform vec4 _LightDir;
out vec4 o_color;
void main() {
    float m = texture(_MaskTex, v_uv).r;
    vec2 t = _MaskTex_TexelSize.xy * 2.0;
    float gx = texture(_MaskTex, v_uv + vec2(t.x, 0.0)).r - texture(_MaskTex, v_uv - vec2(t.x, 0.0)).r;
    float gz = texture(_MaskTex, v_uv + vec2(0.0, t.y)).r - texture(_MaskTex, v_uv - vec2(0.0, t.y)).r;
    vec3 n = normalize(vec3(-gx * 2.5, 1.0, -gz * 2.5));
    vec3 l = normalize(_LightDir.xyz + vec3(0.0, 0.001, 0.0));
    float lit = 0.8 + 0.3 * max(dot(n, l), 0.0);
    vec3 snow = texture(_SnowTex, v_uv * _SnowTex_ST.xy + _SnowTex_ST.zw).rgb * lit;
    vec3 ice = texture(_IceTex, v_uv * _IceTex_ST.xy + _IceTex_ST.zw).rgb;
    float cover = smoothstep(0.04, 0.55, m);
    // Thin snow left by a soft brush shows as a frosty veil over the ice.
    vec3 c = mix(ice, mix(ice, snow, 0.55), smoothstep(0.0, 0.3, m));
    c = mix(c, snow, cover);
    o_color = vec4(c, 1.0);
}
)";

const char* kFieldVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
out vec3 v_normal;
out vec4 v_color;
void main() {
    vec3 world = ObjectToWorldPos(a_position);
    gl_Position = _MatrixVP * vec4(world, 1.0);
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv0;
    v_color = a_color;
}
)";

// A face turned away from the light has zero diffuse and keeps just the ambient share. White
// vertex colour leaves the texture as it is.
const char* kFieldFragment = R"(
in vec2 v_uv;
in vec3 v_normal;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _AmbientSky;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, normalize(_LightDir.xyz)), 0.0);
    vec3 light = _AmbientSky.rgb * 0.9 + _LightColor.rgb * diffuse * 0.55;
    vec3 snow = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw).rgb * v_color.rgb;
    o_color = vec4(snow * light, 1.0);
}
)";

// Repeatable noise from 0 to 1, both ends included: the same cell gives the same value on every
// run. The arithmetic is unsigned so that overflow wraps instead of being undefined.
float Hash(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    // Multiplication carries bits upwards only, so the high bits are folded down first; otherwise
    // they could not affect the 16 low bits kept below.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffff) / 65535.f;
}

}  // namespace

void RegisterShaders() {
    // Both shaders are registered together, so finding the mask shader stands for both and a
    // repeated call does nothing.
    if (engine::Shader::Exists(kMaskShader)) return;
    using K = engine::ShaderPropertyDefault::Kind;
    engine::ShaderDesc d;
    d.name = kMaskShader;
    engine::ShaderPassDesc p;
    p.vertex = kVertex;
    p.fragment = kFragment;
    d.passes.push_back(p);
    // With the default white mask m is 1 and cover is 1, so a material given no mask shows full
    // snow.
    d.properties = {{"_SnowTex", K::Texture, {}, "white"},
                    {"_IceTex", K::Texture, {}, "gray"},
                    {"_MaskTex", K::Texture, {}, "white"}};
    engine::Shader::Register(d);
    engine::ShaderDesc f;
    f.name = kFieldShader;
    engine::ShaderPassDesc fp;
    fp.vertex = kFieldVertex;
    fp.fragment = kFieldFragment;
    f.passes.push_back(fp);
    f.properties = {{"_MainTex", K::Texture, {}, "white"}};
    engine::Shader::Register(f);
}

// Fresh snow: bright with a blue tint in its hollows and a scatter of glints.
std::shared_ptr<engine::Texture2D> SnowTexture() {
    return engine::Assets::GetOrCreate<engine::Texture2D>("snow/snowtex", [] {
        auto t = kit::PaintTexture(256, 256, [](float x, float y) {
            // Periodic over the 256 pixels, so the picture tiles without seams.
            const float k = 6.2831853f / 256.f;
            // The waves stay within 0.22 of the middle and the 4-pixel grain within 0.06, so n
            // runs from about 0.22 to 0.78. Whole-number factors on k keep the waves seamless.
            float n =
                0.5f +
                0.22f * std::sin(x * k * 4.f + std::sin(y * k * 3.f) * 2.f) * std::sin(y * k * 5.f - x * k * 2.f) +
                0.12f * (Hash(static_cast<int>(x) / 4, static_cast<int>(y) / 4) - 0.5f);
            Color c = Color::Lerp(Color(0.8f, 0.86f, 0.95f), Color(0.99f, 0.99f, 1.f), std::clamp(n, 0.f, 1.f));
            // Roughly 0.4 % of the pixels pass, some 260 of the 65536.
            if (Hash(static_cast<int>(x), static_cast<int>(y)) > 0.996f) c = Color::white;
            return c;
        });
        t->SetWrapMode(engine::TextureWrapMode::Repeat);
        return t;
    });
}

// Glazed ice over dark asphalt: grey-blue with pale streaks and fine cracks.
std::shared_ptr<engine::Texture2D> IceTexture() {
    return engine::Assets::GetOrCreate<engine::Texture2D>("snow/icetex", [] {
        auto t = kit::PaintTexture(256, 256, [](float x, float y) {
            float grit = Hash(static_cast<int>(x) / 2, static_cast<int>(y) / 2);
            Color asphalt = Color::Lerp(Color(0.2f, 0.23f, 0.28f), Color(0.3f, 0.33f, 0.38f), grit);
            const float k = 6.2831853f / 256.f;
            float streak = 0.5f + 0.5f * std::sin(x * k * 2.f + y * k * 4.f + std::sin(x * k) * 3.f);
            // The ice weight runs from 0.35 to 0.6, so at least 40 % of the asphalt shows through.
            Color c = Color::Lerp(asphalt, Color(0.62f, 0.75f, 0.86f), 0.35f + 0.25f * streak);
            float crack = std::fabs(std::sin(x * k * 3.f + std::sin(y * k * 2.f) * 4.f));
            // Cracks follow the zero crossings of the sine, six to a row. Each is about half a
            // pixel wide there (0.04 / 3k), so it looks broken; a larger threshold makes it solid.
            if (crack < 0.02f) c = Color::Lerp(c, Color(0.85f, 0.92f, 1.f), 0.6f);
            return c;
        });
        t->SetWrapMode(engine::TextureWrapMode::Repeat);
        return t;
    });
}

std::shared_ptr<engine::Material> Lit(Color colour, float gloss, std::shared_ptr<engine::Texture2D> texture) {
    auto m = engine::Material::Create("Standard");
    m->SetColor("_Color", colour);
    m->SetFloat("_Glossiness", gloss);
    // Without a texture the material keeps its default main texture and shows the plain colour.
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

}  // namespace games::snow::art
