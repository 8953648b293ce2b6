/*
 * Builds the look and the sound of soft toys: two shaders made from one lighting source, materials
 * preset on top of them, and a looping squelch mixed from random squishes. Each material function
 * registers the shaders first, so callers need no set-up step. The squelch is computed from its
 * parameters alone, and a new clip is built on every call.
 */
#include "games/common/families/soft_toys.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/audio/synth.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace games::kit {

using engine::Color;
using engine::Vector3;

namespace {

// Passes the world position on because the fragment stage needs the direction to the camera for
// its highlight and rim.
const char* kSoftVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
out float v_fog;
void main() {
    vec3 world = ObjectToWorldPos(a_position);
    gl_Position = _MatrixVP * vec4(world, 1.0);
    v_world = world;
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_fog = FogFactor(length(world - _WorldSpaceCameraPos));
}
)";

// Shared lighting of both surfaces: wrapped diffuse, Blinn highlight, fresnel rim.
const char* kSoftLight = R"(
#pragma include engine
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
in float v_fog;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform float _Glossiness;
out vec4 o_color;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(_LightDir.xyz);
    vec3 v = normalize(_WorldSpaceCameraPos - v_world);
    float ndl = dot(n, l);
    float wrapped = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), 12.0 + 180.0 * _Glossiness) * (0.25 + 1.1 * _Glossiness) * step(0.0, ndl);
    float sheen = pow(max(dot(n, h), 0.0), 6.0) * 0.12 * _Glossiness;
    float fresnel = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), _RimPower);
#ifdef JELLY
    vec3 body = albedo.rgb * (AmbientTrilight(n) * 1.1 + _LightColor.rgb * wrapped * 0.75);
    vec3 glow = albedo.rgb * (0.35 + 0.45 * fresnel);
    vec3 lit = body + glow + _LightColor.rgb * (spec * 1.3 + sheen) + _RimColor.rgb * fresnel * 0.5;
    float alpha = clamp(mix(albedo.a, 1.0, fresnel * 0.8) + spec, 0.0, 1.0);
#else
    vec3 lit = albedo.rgb * (AmbientTrilight(n) + _LightColor.rgb * wrapped) +
               _LightColor.rgb * (spec + sheen) + _RimColor.rgb * fresnel;
    float alpha = albedo.a;
#endif
    o_color = vec4(ApplyFog(lit, v_fog), alpha);
}
)";

engine::ShaderPropertyDefault Prop(const char* name, engine::ShaderPropertyDefault::Kind kind, engine::Vector4 v,
                                   const char* tex = "") {
    return {name, kind, v, tex};
}

}  // namespace

void RegisterSoftToyShaders() {
    static bool done = false;
    // The flag alone is not enough: if either shader is no longer registered, both are registered
    // again.
    if (done && engine::Shader::Exists("Toys/Silicone") && engine::Shader::Exists("Toys/Jelly")) return;
    done = true;
    using K = engine::ShaderPropertyDefault::Kind;
    engine::ShaderDesc d;
    d.properties = {Prop("_MainTex", K::Texture, {}, "white"), Prop("_Color", K::Color, {1, 1, 1, 1}),
                    Prop("_RimColor", K::Color, {0.35f, 0.35f, 0.4f, 1}), Prop("_RimPower", K::Float, {3, 0, 0, 0}),
                    Prop("_Glossiness", K::Float, {0.7f, 0, 0, 0})};
    engine::ShaderPassDesc pass;
    pass.vertex = kSoftVertex;
    // Without JELLY the opaque branch compiles. Its light wraps past the edge of shadow: a surface
    // side-on to the light (ndl = 0) still gets 0.35 / 1.35, about 0.26.
    pass.fragment = kSoftLight;
    pass.cull = engine::CullMode::Back;
    d.name = "Toys/Silicone";
    d.passes = {pass};
    engine::Shader::Register(d);

    // The define goes ahead of the shared source to select the JELLY branch; the properties and
    // back-face culling carry over from the first shader.
    pass.fragment = std::string("#define JELLY\n") + kSoftLight;
    pass.blend = engine::BlendMode::Alpha;
    // A see-through surface that wrote depth would hide whatever is drawn behind it later.
    pass.zWrite = false;
    d.name = "Toys/Jelly";
    d.renderQueue = engine::RenderQueue::Transparent;
    // d.passes holds a copy of the pass, so the changes above count only once it is assigned
    // again.
    d.passes = {pass};
    engine::Shader::Register(d);
}

std::shared_ptr<engine::Material> SiliconeMaterial(Color colour, float glossiness) {
    RegisterSoftToyShaders();
    auto m = engine::Material::Create("Toys/Silicone");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", glossiness);
    // A pale version of the body colour, dimmed: a channel of 0.5 becomes 0.8, then 0.36.
    m->SetColor("_RimColor", Color::Lerp(colour, Color::white, 0.6f) * 0.45f);
    m->SetFloat("_RimPower", 2.6f);
    return m;
}

std::shared_ptr<engine::Material> JellyMaterial(Color colour, float glossiness) {
    RegisterSoftToyShaders();
    auto m = engine::Material::Create("Toys/Jelly");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", glossiness);
    // Not dimmed here, because the jelly branch halves the rim itself.
    m->SetColor("_RimColor", Color::Lerp(colour, Color::white, 0.5f));
    m->SetFloat("_RimPower", 2.2f);
    return m;
}

std::shared_ptr<engine::AudioClip> SquelchLoop(const SquelchParams& p, std::string name) {
    // At least one frame, so the wrap-around modulo below never divides by zero.
    const int frames = std::max(1, static_cast<int>(p.seconds * engine::synth::kSampleRate));
    std::vector<float> out(static_cast<size_t>(frames), 0.f);
    uint32_t state = p.seed * 2654435761u + 1u;
    // A small generator returning [0, 1) from the top 24 bits of its state; unsigned overflow is
    // part of the method. The draws share one state, so adding or reordering calls changes the
    // sound a seed gives.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    const int count = std::max(1, p.squishes);
    for (int k = 0; k < count; ++k) {
        engine::synth::SquishParams sp;
        sp.seconds = 0.22f + 0.25f * next();
        sp.frequency = p.frequency * (0.75f + 0.5f * next());
        sp.wetness = std::clamp(p.wetness + (next() - 0.5f) * 0.2f, 0.f, 1.f);
        sp.volume = 0.6f + 0.4f * next();
        sp.seed = p.seed * 31u + static_cast<uint32_t>(k);
        auto clip = engine::synth::Squish(sp);
        const auto& data = clip->data();
        // Each squish starts in the first 60% of its own slot, which spreads them over the loop.
        // With 7 squishes in 2 s, k = 3 and a draw of 0.5 start at 3.3 / 7 of the loop, about 0.94
        // s.
        const int start = static_cast<int>((static_cast<float>(k) + 0.6f * next()) / count * frames);
        // Samples past the end are added at the beginning, so the loop has no cut-off tail at its
        // seam.
        for (size_t i = 0; i < data.size(); ++i) out[(start + i) % out.size()] += data[i];
    }
    // Overlapping squishes can sum past full scale, so the mix is scaled to make its loudest
    // sample equal volume: a peak of 1.4 with volume 0.7 halves everything. A silent mix is left
    // alone.
    float peak = 0.f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    if (peak > 0.f)
        for (float& s : out) s *= p.volume / peak;
    return engine::AudioClip::FromSamples(std::move(name), std::move(out), 1, engine::synth::kSampleRate);
}

}  // namespace games::kit
