/*
 * Builds the look and the set for a filmed clip: two shaders registered by name, materials made
 * from them, and meshes hung as objects under the stage's root. RegisterClipShaders has to run
 * first, because Glossy and Flat ask for their shader by name. Mesh goes through Object for its
 * parent, and ContactShadow and Table go through Mesh, so placing things relies on root being set,
 * just as Look relies on camera. Smooth stands apart as a plain easing function.
 */
#include "tools/clipmaker/stage.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/render/texture.h"

namespace clipmaker {

using namespace engine;

namespace {

const char* kGlossyVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _MainTex_ST;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec3 world = ObjectToWorldPos(a_position);
    gl_Position = _MatrixVP * vec4(world, 1.0);
    v_world = world;
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
)";

// The wrap term carries light past the edge of the lit side: a surface at right angles to the
// light still gets 0.3 / 1.3 = 0.23, and it reaches zero only where the dot product is -0.3. Gloss
// both tightens and strengthens the highlight: at 0.5 the exponent is 12 + 130 = 142, at 0 the
// highlight vanishes. Metallic blends only diffuse against reflection; highlight and rim are added
// afterwards for both.
const char* kGlossyFragment = R"(
#pragma include engine
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Glossiness;
uniform float _Metallic;
uniform float _Rim;
uniform vec4 _EnvTop;
uniform vec4 _EnvBottom;
out vec4 o_color;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(_WorldSpaceCameraPos - v_world);
    vec3 l = normalize(_LightDir.xyz);
    float wrap = max((dot(n, l) + 0.3) / 1.3, 0.0);
    float fill = max(dot(n, normalize(vec3(-0.7, 0.35, -0.6))), 0.0) * 0.22;
    vec3 r = reflect(-v, n);
    vec3 env = mix(_EnvBottom.rgb, _EnvTop.rgb, clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
    float fres = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), 12.0 + 260.0 * _Glossiness) * _Glossiness * 1.6;
    vec3 diffuse = albedo.rgb * (AmbientTrilight(n) + _LightColor.rgb * wrap + fill);
    vec3 metal = albedo.rgb * (env * 1.1 + 0.15) + env * 0.25 * fres;
    vec3 c = mix(diffuse, metal, _Metallic) + _LightColor.rgb * spec + env * fres * _Rim;
    o_color = vec4(c, albedo.a);
}
)";

const char* kFlatVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv0;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
)";

const char* kFlatFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_color;
void main() { o_color = texture(_MainTex, v_uv) * _Color; }
)";

// A float default travels in the first component of v; only texture properties pass a name in tex.
ShaderPropertyDefault Prop(const char* name, ShaderPropertyDefault::Kind kind, Vector4 v, const char* tex = "") {
    return {name, kind, v, tex};
}

}  // namespace

void RegisterClipShaders() {
    // One test covers both shaders, since they are registered together; a shader added below is
    // skipped too once this one exists.
    if (Shader::Exists("Clip/Glossy")) return;
    using K = ShaderPropertyDefault::Kind;
    ShaderDesc glossy;
    glossy.name = "Clip/Glossy";
    ShaderPassDesc p;
    p.vertex = kGlossyVertex;
    p.fragment = kGlossyFragment;
    glossy.passes = {p};
    glossy.properties = {Prop("_Color", K::Color, Vector4(1, 1, 1, 1)), Prop("_MainTex", K::Texture, {}, "white"),
                         Prop("_Glossiness", K::Float, Vector4(0.5f, 0, 0, 0)), Prop("_Metallic", K::Float, {}),
                         Prop("_Rim", K::Float, Vector4(0.25f, 0, 0, 0))};
    Shader::Register(glossy);

    ShaderDesc flat;
    flat.name = "Clip/Flat";
    ShaderPassDesc f;
    f.vertex = kFlatVertex;
    f.fragment = kFlatFragment;
    // See-through pixels must not write depth, or they would hide what is drawn later behind them.
    // With culling off, a quad shows whichever way it faces.
    f.blend = BlendMode::Alpha;
    f.zWrite = false;
    f.cull = CullMode::Off;
    flat.passes = {f};
    flat.renderQueue = RenderQueue::Transparent;
    flat.properties = {Prop("_Color", K::Color, Vector4(1, 1, 1, 1)), Prop("_MainTex", K::Texture, {}, "white")};
    Shader::Register(flat);
}

std::shared_ptr<Material> Stage::Glossy(Color albedo, float gloss, float metallic, float rim) {
    auto m = Material::Create("Clip/Glossy");
    m->SetColor("_Color", albedo);
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Rim", rim);
    return m;
}

std::shared_ptr<Material> Stage::Flat(Color colour, std::shared_ptr<Texture> texture) {
    auto m = Material::Create("Clip/Flat");
    m->SetColor("_Color", colour);
    // Without a texture the shader's "white" default stays, so the result is the plain colour.
    if (texture) m->SetTexture("_MainTex", std::move(texture));
    return m;
}

// A null parent means the stage's root, which must already be set then because it is dereferenced
// here.
GameObject* Stage::Object(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, (parent ? parent : root)->transform());
}

// Position, rotation and scale are local to the parent, so a child moves along with it. The
// parameter type is spelled engine::Mesh because inside Stage the bare name means this method.
MeshRenderer* Stage::Mesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<Material> material, Vector3 position, Vector3 scale, Quaternion rotation,
                          GameObject* parent) {
    GameObject* go = Object(name, parent);
    go->transform()->SetLocalPositionAndRotation(position, rotation);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
}

MeshRenderer* Stage::ContactShadow(Vector3 at, float width, float depth, float strength, GameObject* parent) {
    // Built on the first call and shared by later shadows; strength lives in the separate material
    // each call makes.
    static std::shared_ptr<Texture2D> blob = [] {
        auto s = Shapes::RadialGradient(128, Color(0, 0, 0, 1), Color(0, 0, 0, 0));
        return s->texture();
    }();
    // The turn about x lays the quad flat, so its local y, scaled by depth, runs along the floor.
    // The 0.004 lift keeps it from flickering against a surface at the same height; at should
    // therefore lie on the floor.
    auto* r = Mesh("ContactShadow", Meshes::Shared("Quad"), Flat(Color(0, 0, 0, strength), blob),
                   at + Vector3(0, 0.004f, 0), Vector3(width, depth, 1), Quaternion::Euler(90, 0, 0), parent);
    return r;
}

void Stage::Table(Color top, Color backdrop0, Color backdrop1, float y) {
    // A soft linen top: fine noise over the colour, so the surface reads as cloth, not plastic.
    constexpr int kSize = 256;
    auto cloth = Texture2D::Create(kSize, kSize);
    std::vector<Color32> px(kSize * kSize);
    uint32_t seed = 7;
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i) {
            // The fixed seed gives the same grain on every run, and the unsigned product is meant
            // to wrap. The noise is taken from bits 9 to 16 because the lowest bits of such a
            // generator repeat after very few steps.
            seed = seed * 1664525u + 1013904223u;
            float n = ((seed >> 9) & 255) / 255.f;
            float weave = 0.5f + 0.25f * std::sin(i * 1.6f) + 0.25f * std::sin(j * 1.6f);
            // Weave and n both span 0 to 1, so k runs from 0.93 to 1.02: the cloth strays only
            // slightly from the top colour.
            float k = 0.93f + 0.05f * weave + 0.04f * n;
            px[static_cast<size_t>(j) * kSize + i] = Color32(Color(top.r * k, top.g * k, top.b * k, 1));
        }
    cloth->SetPixels32(px);
    cloth->Apply();
    // White, because the texture already holds the top colour and the shader would otherwise
    // multiply it in twice.
    auto tableMat = Glossy(Color::white, 0.08f, 0, 0.05f);
    tableMat->SetTexture("_MainTex", cloth);
    tableMat->SetTextureScale("_MainTex", {6, 6});
    Mesh("Table", Meshes::Shared("Plane"), tableMat, {0, y, 0}, {3, 1, 3});
    auto back = Shapes::Gradient(4, 256, backdrop0, backdrop1);
    Mesh("Backdrop", Meshes::Shared("Quad"), Flat(Color::white, back->texture()), {0, y + 6, 14}, {60, 20, 1});
}

void Stage::Look(Vector3 from, Vector3 at, float fieldOfView) {
    camera->transform()->SetPosition(from);
    // The two points must differ, or there is no direction to look along.
    camera->transform()->SetRotation(Quaternion::LookRotation(at - from));
    camera->fieldOfView = fieldOfView;
}

float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace clipmaker
