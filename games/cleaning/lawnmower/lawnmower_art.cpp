/*
 * Paints the textures and sprites, builds the meshes, sets up the materials and synthesises the
 * two sound loops in code. Most makers hand kit::Cached a key and a lambda, so the costly work
 * sits behind that key under kArt; the roof and the materials are made anew on each call. Scatter
 * comes from Hash01 with fixed seeds instead of a random generator, so a given key stands for the
 * same picture or mesh. Blades registers its own shader before it creates a material from it.
 */
#include "games/cleaning/lawnmower/lawnmower_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "games/common/procedural.h"

namespace games::lawnmower::art {

namespace {

using kit::Hash01;

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "gofarming";

// Normals are turned to world space here for the lighting below. The vertex colour is passed on
// and blended across the triangle, which gives a blade its run from dark root to pale tip.
const char* kBladesVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
out vec3 v_normal;
out vec4 v_color;
void main() {
    vec3 world = ObjectToWorldPos(a_position);
    gl_Position = _MatrixVP * vec4(world, 1.0);
    v_normal = ObjectToWorldNormal(a_normal);
    v_color = a_color;
}
)";

// Blades lit like soft leaves: darker at the root, light through the tip, the same from both sides.
const char* kBladesFragment = R"(
#pragma include engine
in vec3 v_normal;
in vec4 v_color;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = abs(dot(n, normalize(_LightDir.xyz)));
    vec3 albedo = _Color.rgb * v_color.rgb;
    o_color = vec4(albedo * (AmbientTrilight(vec3(0.0, 1.0, 0.0)) + _LightColor.rgb * (0.35 + 0.65 * ndl)), 1.0);
}
)";

void RegisterBladesShader() {
    // Blades calls this for every material it makes, so a shader already registered under the name
    // is left alone.
    if (engine::Shader::Exists("GoFarming/Blades")) return;
    engine::ShaderDesc d;
    d.name = "GoFarming/Blades";
    engine::ShaderPassDesc p;
    p.vertex = kBladesVertex;
    p.fragment = kBladesFragment;
    // A blade is a single triangle; with culling on it would vanish when seen from behind.
    p.cull = engine::CullMode::Off;
    d.passes.push_back(p);
    d.properties = {{"_Color", engine::ShaderPropertyDefault::Kind::Color, engine::Vector4(1, 1, 1, 1), ""}};
    engine::Shader::Register(d);
}

// Names the texture and picks its wrap mode. Repeat is needed wherever a material tiles the
// texture more than once, since Clamp would smear the edge pixels over the rest of the surface.
std::shared_ptr<Texture2D> Finish(Painter& p, bool repeat, const std::string& name) {
    auto t = p.ToTexture();
    t->name = name;
    t->SetWrapMode(repeat ? engine::TextureWrapMode::Repeat : engine::TextureWrapMode::Clamp);
    return t;
}

}  // namespace

std::shared_ptr<engine::Mesh> Tuft(int seed, float side, float height) {
    // The key holds the seed alone, so one seed must go with one side and height throughout. The
    // field keeps to this by using seeds 0 to 3 at a single size.
    return kit::Cached<engine::Mesh>(kArt, "tuft" + std::to_string(seed), [seed, side, height] {
        std::vector<Vector3> v, n;
        std::vector<Color> c;
        std::vector<int> tris;
        // Spreads neighbouring seeds apart: 0, 1, 2 and 3 become 5, 18, 31 and 44. The second
        // argument of Hash01 then separates the traits of a blade, so its place, angle, width and
        // height do not move together.
        const uint32_t s = static_cast<uint32_t>(seed) * 13u + 5u;
        const int blades = 14;
        for (int k = 0; k < blades; ++k) {
            // Roots stay within 0.45 of the side from the centre, so a tile 0.45 wide has them at
            // most about 0.2 out.
            float x = (Hash01(k, 1, s) - 0.5f) * side * 0.9f, z = (Hash01(k, 2, s) - 0.5f) * side * 0.9f;
            float a = Hash01(k, 3, s) * 6.2832f;
            float w = side * (0.07f + 0.04f * Hash01(k, 4, s));
            // Heights run from 0.7 to 1.15 times the asked height: 0.32 gives blades of about 0.22
            // to 0.37.
            float h = height * (0.7f + 0.45f * Hash01(k, 5, s));
            Vector3 across(std::cos(a) * w, 0, std::sin(a) * w);
            // The lean is at right angles to the blade's width, so the tip bends out of the flat
            // of the blade. Taking 0.3 from the hash lets some bend back, though more of them bend
            // forward.
            Vector3 lean(std::sin(a) * h * 0.25f * (Hash01(k, 6, s) - 0.3f), 0,
                         -std::cos(a) * h * 0.25f * (Hash01(k, 6, s) - 0.3f));
            Vector3 base(x, 0, z);
            // Each blade adds three vertices of its own, so this is the index of its first corner
            // and no normal or colour is shared with a neighbour.
            int i = static_cast<int>(v.size());
            v.push_back(base - across);
            v.push_back(base + across);
            v.push_back(base + lean + Vector3(0, h, 0));
            // One flat normal for the whole blade. Its sign has no effect on the light, because
            // the fragment shader takes the absolute value of the dot product.
            Vector3 normal = Vector3::Cross(across, Vector3(0, h, 0) + lean).normalized();
            for (int j = 0; j < 3; ++j) n.push_back(normal);
            float tint = 0.85f + 0.3f * Hash01(k, 7, s);
            c.push_back(Color(0.2f * tint, 0.4f * tint, 0.14f * tint, 1));
            c.push_back(Color(0.2f * tint, 0.4f * tint, 0.14f * tint, 1));
            c.push_back(Color(0.55f * tint, 0.85f * tint, 0.3f * tint, 1));
            tris.insert(tris.end(), {i, i + 2, i + 1});
        }
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "GrassTuft";
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetColors(std::move(c));
        mesh->SetTriangles(std::move(tris));
        return mesh;
    });
}

// Not cached: each call returns a mesh of its own.
std::shared_ptr<engine::Mesh> Roof(float length, float width, float height) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "BarnRoof";
    const float hl = length * 0.5f, hw = width * 0.5f;
    // A prism has six corners, but each face lists its own, fourteen in all. Shared corners would
    // make RecalculateNormals average across the ridge and gable edges and round them off.
    std::vector<Vector3> v = {
        // two slopes
        {-hl, 0, -hw},
        {hl, 0, -hw},
        {hl, height, 0},
        {-hl, height, 0},
        {hl, 0, hw},
        {-hl, 0, hw},
        {-hl, height, 0},
        {hl, height, 0},
        // two gables
        {-hl, 0, hw},
        {-hl, 0, -hw},
        {-hl, height, 0},
        {hl, 0, -hw},
        {hl, 0, hw},
        {hl, height, 0},
    };
    std::vector<Vector2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1},    {0, 0}, {1, 0}, {1, 1},
                               {0, 1}, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {1, 0}, {0.5f, 1}};
    mesh->SetVertices(v);
    mesh->SetUV(uv);
    // Four triangles for the slopes and two for the gables, wound to face outward. There is no
    // underside, so the roof needs something beneath it.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6, 8, 10, 9, 11, 13, 12});
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Texture2D> MownField() {
    return kit::Cached<Texture2D>(kArt, "mown", [] {
        const int w = 256, h = 256;
        Painter p(w, h, Color(0.7f, 0.76f, 0.42f, 1));
        // Eight stripes of 32 pixels, alternating in shade. The even number keeps light next to
        // dark where the texture repeats, and the height of 0.6 either side of the middle runs
        // past the edges so no base colour shows there.
        for (int s = 0; s < 8; ++s)
            p.RoundedRect({(s + 0.5f) * w / 8.f, h * 0.5f}, {w / 16.f, h * 0.6f}, 0,
                          Paint::Solid(s % 2 ? Color(0.78f, 0.82f, 0.48f) : Color(0.68f, 0.75f, 0.4f)));
        // Short, nearly upright strokes, half of them light and half dark on average, break up the
        // flat stripes.
        for (int k = 0; k < 1500; ++k) {
            Vector2 c(Hash01(k, 1, 3) * w, Hash01(k, 2, 3) * h);
            p.Line(c, c + Vector2(1.5f * (Hash01(k, 3, 3) - 0.5f), 2.5f), 1.f,
                   Paint::Solid(Hash01(k, 4, 3) > 0.5f ? Color(0.66f, 0.75f, 0.4f, 0.6f)
                                                       : Color(0.4f, 0.5f, 0.24f, 0.6f)));
        }
        // Half-transparent specks of bare soil, 2 to 4 pixels in radius. They use hash columns 5
        // to 7, so they do not fall on the strokes' positions.
        for (int k = 0; k < 40; ++k)
            p.Circle({Hash01(k, 5, 3) * w, Hash01(k, 6, 3) * h}, 2.f + 2.f * Hash01(k, 7, 3),
                     Paint::Solid(Color(0.48f, 0.38f, 0.24f, 0.5f)));
        return Finish(p, true, "MownField");
    });
}

std::shared_ptr<Texture2D> Meadow() {
    return kit::Cached<Texture2D>(kArt, "meadow", [] {
        const int w = 256, h = 256;
        Painter p(w, h, Color(0.3f, 0.56f, 0.22f, 1));
        for (int k = 0; k < 2400; ++k) {
            Vector2 c(Hash01(k, 1, 7) * w, Hash01(k, 2, 7) * h);
            float t = Hash01(k, 3, 7);
            p.Line(c, c + Vector2(3.f * (Hash01(k, 4, 7) - 0.5f), 6.f), 1.2f,
                   Paint::Solid(t > 0.5f ? Color(0.42f, 0.68f, 0.28f, 0.8f) : Color(0.2f, 0.42f, 0.16f, 0.7f)));
        }
        // Flowers take their colour from k modulo 3, which gives twenty each of yellow, white and
        // violet.
        for (int k = 0; k < 60; ++k) {
            Vector2 c(Hash01(k, 5, 7) * w, Hash01(k, 6, 7) * h);
            p.Circle(c, 2.2f,
                     Paint::Solid(k % 3 == 0 ? Color(1, 0.95f, 0.4f)
                                             : (k % 3 == 1 ? Color(1, 1, 1) : Color(0.85f, 0.5f, 0.95f))));
        }
        return Finish(p, true, "Meadow");
    });
}

std::shared_ptr<Texture2D> Planks(Color paint) {
    char key[64];
    // The colour is part of the key, so each paint gets its own texture. Two paints that agree to
    // two decimals share one.
    std::snprintf(key, sizeof key, "planks-%.2f-%.2f-%.2f", paint.r, paint.g, paint.b);
    return kit::Cached<Texture2D>(kArt, key, [paint] {
        const int w = 128, h = 128;
        Painter p(w, h, paint);
        // Eight boards of 16 pixels, each with a dark gap at its left edge. The grain stays 3 to
        // 13 pixels in, clear of the gaps on both sides, and its shades are fractions of the paint
        // so that any colour works.
        for (int k = 0; k < 8; ++k) {
            float x = k * 16.f;
            p.RoundedRect({x + 0.5f, h * 0.5f}, {1.f, h * 0.6f}, 0,
                          Paint::Solid(Color(paint.r * 0.6f, paint.g * 0.6f, paint.b * 0.6f)));
            for (int g = 0; g < 6; ++g)
                p.Line({x + 3 + 10 * Hash01(k, g, 9), Hash01(k, g + 7, 9) * h},
                       {x + 3 + 10 * Hash01(k, g, 9), Hash01(k, g + 7, 9) * h + 20}, 0.8f,
                       Paint::Solid(Color(paint.r * 0.82f, paint.g * 0.82f, paint.b * 0.82f, 0.7f)));
        }
        return Finish(p, true, "Planks");
    });
}

std::shared_ptr<Texture2D> Clipping() {
    return kit::Cached<Texture2D>(kArt, "clipping", [] {
        Painter p(32, 32);
        p.UseUnits();
        // Left white so that the particle system's start colours can tint it.
        p.Ellipse({0.5f, 0.5f}, {0.42f, 0.12f}, Paint::Solid(Color::white), 35.f);
        return p.ToTexture();
    });
}

std::shared_ptr<Texture2D> Shadow() {
    return kit::Cached<Texture2D>(kArt, "shadow", [] {
        Painter p(64, 64);
        p.UseUnits();
        // Fades to fully clear at radius 0.48, just inside the picture's edge, so the square that
        // carries it does not show an outline.
        p.Circle({0.5f, 0.5f}, 0.48f, Paint::Radial({0.5f, 0.5f}, 0.48f, Color(0, 0, 0, 0.5f), Color(0, 0, 0, 0)));
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Material> Lit(Color colour, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor("_Color", colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A tiling above 1 counts on the texture having been finished with Repeat.
std::shared_ptr<engine::Material> LitTexture(std::shared_ptr<Texture2D> texture, Vector2 tiling, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetMainTexture(std::move(texture));
    m->SetMainTextureScale(tiling);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> Blades(Color colour) {
    // Must come before Create, which looks the shader up by name.
    RegisterBladesShader();
    auto m = engine::Material::Create("GoFarming/Blades");
    m->SetColor("_Color", colour);
    return m;
}

std::shared_ptr<engine::Sprite> VibrationIcon() {
    return kit::Cached<engine::Sprite>(kArt, "vibration", [] {
        Painter p(160, 160);
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.44f,
                 Paint::Radial({0.42f, 0.62f}, 0.6f, Color(1.f, 0.85f, 0.4f), Color(0.9f, 0.55f, 0.1f)));
        p.RoundedRect({0.5f, 0.5f}, {0.13f, 0.22f}, 0.04f, Paint::Solid(Color(0.2f, 0.2f, 0.24f)));
        p.RoundedRect({0.5f, 0.52f}, {0.1f, 0.16f}, 0.02f, Paint::Solid(Color(0.55f, 0.8f, 1.f)));
        // Two arcs on each side of the phone, at radii 0.2 and 0.26: from -30 to 30 degrees on the
        // right and from 150 to 210 on the left.
        for (float side : {-1.f, 1.f})
            for (int k = 0; k < 2; ++k)
                p.Arc({0.5f, 0.5f}, 0.2f + 0.06f * k, 0.025f, side > 0 ? -30.f : 150.f, side > 0 ? 30.f : 210.f,
                      Paint::Solid(Color::white));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> VibrationOffMark() {
    return kit::Cached<engine::Sprite>(kArt, "vibration-off", [] {
        Painter p(160, 160);
        p.UseUnits();
        // The wider white line goes first and stays visible as a rim round the red one. The canvas
        // has the icon's size, so the slash lines up when laid over it.
        p.Line({0.24f, 0.24f}, {0.76f, 0.76f}, 0.09f, Paint::Solid(Color::white));
        p.Line({0.24f, 0.24f}, {0.76f, 0.76f}, 0.055f, Paint::Solid(Color(0.9f, 0.15f, 0.12f)));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::AudioClip> EngineLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "engine", [] {
        const int rate = engine::synth::kSampleRate;
        // Two seconds hold whole cycles of both tones, 60 firings and 170 turns of the hum, so
        // they meet without a jump where the clip loops. A new length or pitch should keep the
        // product whole.
        const float seconds = 2.f;
        auto rumble = engine::synth::NoiseBed({.color = engine::synth::Noise::Brown,
                                               .seconds = seconds,
                                               .volume = 0.5f,
                                               .lowpassHz = 700.f,
                                               .seed = 121})
                          ->data();
        std::vector<float> out(static_cast<size_t>(rate * seconds));
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            // A small four-stroke putting at 30 firings a second over an 85 Hz hum.
            float firing = std::pow(0.5f + 0.5f * std::cos(2.f * engine::Mathf::PI * 30.f * t), 6.f);
            float hum = 0.f;
            // Four harmonics, 85 to 340 Hz, each weaker in proportion to its number.
            for (int h = 1; h <= 4; ++h) hum += std::sin(2.f * engine::Mathf::PI * 85.f * h * t) / h;
            // Each firing lifts the hum from half to full strength and the rumble from 0.4 to 1.4.
            // The size test covers a noise bed that comes out shorter than the clip.
            out[n] =
                0.35f * hum * (0.5f + 0.5f * firing) + (n < rumble.size() ? 0.6f * rumble[n] * (0.4f + firing) : 0.f);
        }
        return engine::synth::Normalised("MowerEngine", std::move(out), 0.7f);
    });
}

std::shared_ptr<engine::AudioClip> CuttingLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "cutting", [] {
        const int rate = engine::synth::kSampleRate;
        auto hiss = engine::synth::NoiseBed({.color = engine::synth::Noise::White,
                                             .seconds = 2.f,
                                             .volume = 0.5f,
                                             .lowpassHz = 7000.f,
                                             .seed = 122})
                        ->data();
        // Sized from the noise itself, so the loop below can index both without a bounds test.
        std::vector<float> out(hiss.size());
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            // The blade slicing through stalks: a whirr at 60 turns a second with crisp snips.
            float whirr = 0.5f + 0.5f * std::sin(2.f * engine::Mathf::PI * 60.f * t);
            // Time is cut into 180 slots a second, three to each turn of the blade. About four
            // slots in ten pass at full strength and the rest drop to 0.35, the same way on each
            // run of the loop.
            float snip = Hash01(static_cast<int>(t * 180.f), 1, 123) > 0.6f ? 1.f : 0.35f;
            out[n] = hiss[n] * (0.3f + 0.7f * whirr) * snip;
        }
        return engine::synth::Normalised("MowerCutting", std::move(out), 0.6f);
    });
}

}  // namespace games::lawnmower::art
