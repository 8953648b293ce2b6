// The water ripple's tree and its designer data: a koi pond seen from above (its bottom, the fish,
// lily pads and the dry rocks that the mask keeps still), the three ripple shaders and the mask
// shader, the drop sounds, the tap hint and the vibration toggle; and the registration.
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/render/renderer.h"
#include "games/common/designer_behaviours.h"
#include "games/common/kit.h"
#include "games/toys/waterripple/waterripple.h"

namespace games::waterripple {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// Both the camera and the pond bottom are sized from this, so changing it keeps the backdrop
// covering the view. At 9:16 the view is 19.2 * 0.5625 = 10.8 units wide, and the positions of
// fish, pads and rocks below are plain units that do not follow.
constexpr float kOrtho = 9.6f;  // half the view's height: 19.2 units over a portrait screen

// ---- the shaders -----------------------------------------------------------------------------

const char* kVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
void main() { gl_Position = ObjectToClipPos(a_position); v_uv = a_uv0; }
)";

// What the three styles share: the picture, the three ripples, the mask, the light on the crests.
const char* kCommon = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Ripple1;
uniform vec4 _Ripple2;
uniform vec4 _Ripple3;
#ifdef SR_MASK
uniform sampler2D _MaskTex;
#endif
out vec4 o_color;
float Aspect() { return _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0); }
// From the ripple's centre to here, in screen heights.
vec2 Away(vec4 r, out float dist) {
    vec2 d = (v_uv - r.xy) * vec2(Aspect(), 1.0);
    dist = length(d);
    return dist > 1e-5 ? d / dist : vec2(0.0);
}
vec4 Finish(vec2 offset, float light) {
    float still = 0.0;
#ifdef SR_MASK
    still = texture(_MaskTex, v_uv).r;
#endif
    offset *= 1.0 - still;
    light *= 1.0 - still;
    vec4 c = texture(_MainTex, v_uv + offset / vec2(Aspect(), 1.0));
    return vec4(c.rgb * (1.0 + light * 0.35) + vec3(0.9, 0.97, 1.0) * max(light, 0.0) * 0.22, 1.0);
}
)";

// Style 1: a single bright ring that runs outwards and fades.
const char* kRing = R"(
uniform float _Spread;
uniform float _Amplitude;
uniform float _Gap;
void Ring(vec4 r, inout vec2 offset, inout float light) {
    if (r.z >= 1.0) return;
    float dist;
    vec2 dir = Away(r, dist);
    float radius = r.z * (0.2 + _Spread * 2.2);
    float x = (dist - radius) / max(_Gap, 1e-3);
    float wave = sin(x * 3.14159) * exp(-x * x * 1.5) * (1.0 - r.z);
    offset += dir * wave * _Amplitude * 0.018;
    light += wave * _Amplitude * 0.6;
}
void main() {
    vec2 offset = vec2(0.0);
    float light = 0.0;
    Ring(_Ripple1, offset, light);
    Ring(_Ripple2, offset, light);
    Ring(_Ripple3, offset, light);
    o_color = Finish(offset, light);
}
)";

// Style 2: a train of waves behind a running front, its strength dying away.
const char* kWaves = R"(
uniform float _Spread;
uniform float _Frequence;
uniform float _Velocity;
void Waves(vec4 r, inout vec2 offset, inout float light) {
    if (r.w <= 0.0 || r.z >= 1.2) return;
    float dist;
    vec2 dir = Away(r, dist);
    float front = r.z * _Velocity / max(_Frequence, 1e-3) * 1.2;
    float inside = smoothstep(front + 0.04, front - 0.06, dist);
    float s = sin(dist * _Frequence * 1.6 - r.z * _Velocity * 2.4);
    float amp = r.w * inside * exp(-dist / max(_Spread, 1e-3) * 0.9);
    offset += dir * s * amp;
    light += s * amp * 28.0;
}
void main() {
    vec2 offset = vec2(0.0);
    float light = 0.0;
    Waves(_Ripple1, offset, light);
    Waves(_Ripple2, offset, light);
    Waves(_Ripple3, offset, light);
    o_color = Finish(offset, light);
}
)";

// Style 3: a packet of fine waves whose width is WaveWidth, travelling at Speed.
const char* kPacket = R"(
uniform float _Frequence;
uniform float _Speed;
uniform float _Strength;
uniform float _WaveWidth;
uniform float _Spread;
uniform float _CurWaveDis;
void Packet(vec4 r, float progress, inout vec2 offset, inout float light) {
    if (progress >= 1.0) return;
    float dist;
    vec2 dir = Away(r, dist);
    float radius = progress * _Speed * 0.035;
    float half_ = max(_WaveWidth, 1e-3) * 0.5;
    float x = dist - radius;
    if (abs(x) > half_) return;
    float env = 1.0 - abs(x) / half_;
    env *= env;
    float fade = (1.0 - progress) * exp(-radius * _Spread);
    float s = sin(x * _Frequence) * env * fade * _Strength;
    offset += dir * s * 0.012;
    light += s * 0.8;
}
void main() {
    vec2 offset = vec2(0.0);
    float light = 0.0;
    Packet(_Ripple1, _CurWaveDis, offset, light);
    Packet(_Ripple2, _Ripple2.z, offset, light);
    Packet(_Ripple3, _Ripple3.z, offset, light);
    o_color = Finish(offset, light);
}
)";

// Only the texture's alpha is used, so a masked sprite leaves its silhouette in white whatever its
// own colours are. Finish reads the red channel of that picture as stillness: 1 cancels both the
// bend and the light, and a soft edge gives a value in between, so the ripple fades into the rock
// instead of being cut off.
const char* kMaskFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() { o_color = vec4(1.0, 1.0, 1.0, texture(_MainTex, v_uv).a); }
)";

// All four shaders are registered in one go, so finding the first name is enough to know that the
// others are there too, and building the tree again does no work.
void RegisterShaders() {
    if (engine::Shader::Exists("Hidden/WaterRipple1")) return;
    // The order fixes the numbering: index 0 becomes WaterRipple1, and m_Mat[0] is made from that
    // same name. All three bodies take the centre from xy of a ripple vector. The ring and the
    // packet stop at progress 1, while the waves run until 1.2 or until their strength in w is
    // gone. The packet takes the first ripple's progress from _CurWaveDis and the other two from
    // z.
    const char* bodies[3] = {kRing, kWaves, kPacket};
    for (int i = 0; i < 3; ++i) {
        engine::ShaderDesc d;
        d.name = "Hidden/WaterRipple" + std::to_string(i + 1);
        engine::ShaderPassDesc p;
        p.vertex = kVertex;
        // The shared part must come first, because the bodies call Away and Finish and GLSL needs
        // a function declared before its use.
        p.fragment = std::string(kCommon) + bodies[i];
        // The picture has to land on each pixel it covers whatever depth is already there, and it
        // must leave that depth as it was.
        p.zTest = engine::CompareFunction::Always;
        p.zWrite = false;
        p.cull = engine::CullMode::Off;
        d.passes = {p};
        d.renderQueue = engine::RenderQueue::Overlay;
        engine::Shader::Register(d);
    }
    engine::ShaderDesc mask;
    mask.name = "Hidden/WaterRippleMask";
    engine::ShaderPassDesc p;
    p.vertex = kVertex;
    p.fragment = kMaskFragment;
    // Blending weighs the white by the sprite's alpha, which is what turns a half-transparent edge
    // into a half-still one.
    p.blend = engine::BlendMode::Alpha;
    p.cull = engine::CullMode::Off;
    mask.passes = {p};
    engine::Shader::Register(mask);
}

// ---- the pond ---------------------------------------------------------------------------------

uint32_t Next(uint32_t& s) { return s = s * 1664525u + 1013904223u; }
// The low 8 bits are dropped because they repeat soonest in a generator of this kind. The 24 bits
// left fit a float exactly, and dividing by 2^24 gives a value from 0 up to but not including 1.
// The state moves on with each call, so adding or removing a draw changes everything painted after
// it.
float Unit(uint32_t& s) { return (Next(s) >> 8) / 16777216.f; }

// The bottom: deep teal in the middle, sandy towards the banks, strewn with pebbles and weed.
const std::shared_ptr<engine::Sprite>& PondBottom() {
    // The lambda runs on the first call only; later calls return the same sprite, and the
    // reference stays valid because the static is not torn down before the program ends.
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        // The canvas has the 9:16 shape that the scale at the end counts on.
        constexpr int W = 270, H = 480;
        Painter p(W, H, Color(0.1f, 0.32f, 0.35f));
        p.RoundedRect(
            {W / 2.f, H / 2.f}, {W / 2.f, H / 2.f}, 0,
            Paint::Radial({W * 0.45f, H * 0.5f}, H * 0.62f, Color(0.07f, 0.27f, 0.31f), Color(0.42f, 0.52f, 0.38f)));
        // A fixed seed starts the same sequence on each run, so the pond does not change from one
        // visit to the next. The weed is painted before the pebbles, which therefore lie over it.
        uint32_t seed = 17;
        for (int i = 0; i < 30; ++i) {
            // Braces evaluate their parts from left to right, so x takes the first draw and y the
            // second.
            Vector2 c{Unit(seed) * W, Unit(seed) * H};
            p.Ellipse(c, {10 + Unit(seed) * 24, 5 + Unit(seed) * 10}, Paint::Solid(Color(0.05f, 0.22f, 0.14f, 0.35f)),
                      Unit(seed) * 180, 6);
        }
        for (int i = 0; i < 150; ++i) {
            Vector2 c{Unit(seed) * W, Unit(seed) * H};
            // The radius runs from 2.5 to 9 pixels and the tone from 0.45 to 0.85. The tone scales
            // all three channels, so stones differ mainly in brightness and only slightly in hue.
            const float r = 2.5f + Unit(seed) * 6.5f;
            const float tone = 0.45f + Unit(seed) * 0.4f;
            const Color stone(tone * (0.95f + Unit(seed) * 0.15f), tone * 0.92f, tone * (0.78f + Unit(seed) * 0.15f));
            // The shadow goes down before its stone, which then hides all but the lower right rim.
            // The stone's highlight is shifted to the upper left to agree with it.
            p.Ellipse(c + Vector2(1, -1.5f), {r * 1.2f, r}, Paint::Solid(Color(0, 0, 0, 0.25f)), 0, 1.5f);
            p.Ellipse(c, {r * 1.2f, r},
                      Paint::Radial(c + Vector2(-r * 0.3f, r * 0.35f), r * 1.5f, stone * 1.15f, stone * 0.7f),
                      Unit(seed) * 180);
        }
        // The water over it takes some of the red away with depth.
        p.RoundedRect({W / 2.f, H / 2.f}, {W / 2.f, H / 2.f}, 0, Paint::Solid(Color(0.1f, 0.45f, 0.5f, 0.22f)));
        // Pixels per unit: 270 / 12.42 is about 21.7, which makes the sprite 12.42 by 22.08 units,
        // 15% more than a 9:16 view. The spare width covers the sides up to an aspect of 12.42 /
        // 19.2, about 0.647.
        return p.ToSprite(W / (kOrtho * 2 * 0.5625f * 1.15f));
    }();
    return sprite;
}

// Each pattern is painted once and kept in its slot. Pass 0, 1 or 2: the slot comes from the
// remainder, while the colours below compare the pattern itself.
const std::shared_ptr<engine::Sprite>& Koi(int pattern) {
    static std::shared_ptr<engine::Sprite> sprites[3];
    auto& sprite = sprites[pattern % 3];
    if (sprite) return sprite;
    Painter p(96, 220);
    const Color white(0.98f, 0.96f, 0.92f), orange(0.98f, 0.45f, 0.12f), black(0.1f, 0.1f, 0.12f);
    // Pattern 1 is a white fish with orange patches; 0 and 2 are orange with a white patch, and 2
    // has black spots as well.
    const Color body = pattern == 1 ? white : orange;
    // Tail fin, side fins, then the body tapering to the tail.
    p.Polygon({{48, 40}, {22, 4}, {48, 22}, {74, 4}}, Paint::Solid(Color(body.r, body.g, body.b, 0.75f)), 3);
    // The fins are painted before the body so that it covers their inner ends and they seem to
    // grow out of it.
    p.Ellipse({22, 140}, {16, 9}, Paint::Solid(Color(body.r, body.g, body.b, 0.7f)), 35);
    p.Ellipse({74, 140}, {16, 9}, Paint::Solid(Color(body.r, body.g, body.b, 0.7f)), -35);
    p.Polygon({{48, 212}, {30, 190}, {26, 130}, {40, 60}, {48, 36}, {56, 60}, {70, 130}, {66, 190}},
              Paint::Linear({26, 0}, body * 0.85f, {70, 0}, body), 10);
    if (pattern != 1) p.Ellipse({48, 120}, {12, 26}, Paint::Solid(white), 8, 4);
    if (pattern == 1) {
        p.Ellipse({44, 160}, {12, 18}, Paint::Solid(orange), -10, 3);
        p.Ellipse({54, 95}, {10, 14}, Paint::Solid(orange), 20, 3);
    }
    if (pattern == 2) {
        p.Ellipse({40, 170}, {7, 9}, Paint::Solid(black), 0, 2);
        p.Ellipse({57, 88}, {6, 8}, Paint::Solid(black), 0, 2);
    }
    // The eyes sit near the nose at y 212, with the tail down at y 4, so an unturned koi points up
    // the y axis. Whatever steers the fish has to count its angle from there.
    p.Circle({38, 196}, 3, Paint::Solid(black));
    p.Circle({58, 196}, 3, Paint::Solid(black));
    // The 96 pixels of width become 1.1 units, which makes the fish about 2.5 units long.
    sprite = p.ToSprite(96 / 1.1f);
    return sprite;
}

const std::shared_ptr<engine::Sprite>& LilyPad() {
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        Painter p(160, 160);
        p.Circle({82, 76}, 74, Paint::Solid(Color(0, 0, 0, 0.25f)), 8);
        p.Circle({80, 80}, 74, Paint::Radial({70, 92}, 90, Color(0.45f, 0.75f, 0.3f), Color(0.16f, 0.45f, 0.16f)));
        // Distances are negative inside a shape, so the larger of the disc's and the negated
        // wedge's is negative only in the disc outside the wedge. At (120, 92) the disc gives
        // about -32, but the point lies in the wedge, whose negated distance is positive, so it
        // falls in the notch.
        p.Mask([](Vector2 q) {
            return std::max(Painter::CircleDistance(q, {80, 80}, 74),
                            -Painter::PolygonDistance(q, {{80, 80}, {170, 92}, {170, 124}}));
        });
        for (int i = 0; i < 9; ++i) {
            float a = 0.35f + i * 0.62f;
            // The veins reach 66 pixels from the middle, 8 short of the rim.
            p.Line({80, 80}, {80 + 66 * std::cos(a), 80 + 66 * std::sin(a)}, 1.6f,
                   Paint::Solid(Color(0.65f, 0.88f, 0.45f, 0.5f)));
        }
        // A pad is 2.4 units across before its own scale, so the one placed at scale 1.1 measures
        // 2.64.
        return p.ToSprite(160 / 2.4f);
    }();
    return sprite;
}

const std::shared_ptr<engine::Sprite>& Lotus() {
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        Painter p(128, 128);
        // The outer ring is painted first and the inner one over it. The inner petals are turned
        // by 22.5 degrees, half the 45 between neighbours, and so cover the gaps.
        for (int ring = 0; ring < 2; ++ring)
            for (int i = 0; i < 8; ++i) {
                const float a = (i * 45.f + ring * 22.5f);
                const float r = ring == 0 ? 38 : 26;
                const float rad = a * engine::Mathf::Deg2Rad;
                // A petal's centre lies as far out as the petal is half long, so its inner end
                // touches the middle of the flower. With r = 38 that is 20.9 pixels, and the tip
                // reaches 41.8.
                const Vector2 c{64 + r * 0.55f * std::cos(rad), 64 + r * 0.55f * std::sin(rad)};
                // The gradient follows the petal's own direction, pale at the heart and pink at
                // the tip. The last argument turns the ellipse by the same angle, here in degrees.
                p.Ellipse(
                    c, {r * 0.55f, r * 0.25f},
                    Paint::Linear(c - Vector2(std::cos(rad), std::sin(rad)) * r * 0.5f, Color(1, 0.95f, 0.97f),
                                  c + Vector2(std::cos(rad), std::sin(rad)) * r * 0.5f, Color(0.95f, 0.45f, 0.65f)),
                    a);
            }
        p.Circle({64, 64}, 10, Paint::Radial({62, 66}, 12, Color(1, 0.95f, 0.5f), Color(0.95f, 0.7f, 0.2f)));
        return p.ToSprite(128 / 1.5f);
    }();
    return sprite;
}

const std::shared_ptr<engine::Sprite>& Rock(int shape) {
    static std::shared_ptr<engine::Sprite> sprites[2];
    auto& sprite = sprites[shape % 2];
    if (sprite) return sprite;
    Painter p(200, 160);
    std::vector<Vector2> outline;
    // Each shape has its own seed, so the two outlines differ from each other but stay the same on
    // each run.
    uint32_t seed = 40u + static_cast<uint32_t>(shape);
    // Eleven points at even angles with a radius factor between 0.78 and 0.98. As the angle only
    // grows, the outline cannot cross itself, and the widest reach of about 86 by 65 pixels stays
    // within the 100 by 80 around the centre.
    for (int i = 0; i < 11; ++i) {
        const float a = i * 2 * engine::Mathf::PI / 11;
        const float r = 0.78f + Unit(seed) * 0.2f;
        outline.push_back({100 + 88 * r * std::cos(a), 80 + 66 * r * std::sin(a)});
    }
    p.Polygon(outline, Paint::Solid(Color(0, 0, 0, 0.35f)), 8, 10, {4, -6});
    p.Polygon(outline, Paint::Radial({80, 100}, 120, Color(0.66f, 0.64f, 0.6f), Color(0.3f, 0.3f, 0.3f)), 8);
    p.Ellipse({82, 104}, {30, 12}, Paint::Solid(Color(1, 1, 1, 0.16f)), -15, 6);
    p.Ellipse({130, 60}, {22, 10}, Paint::Solid(Color(0.25f, 0.45f, 0.2f, 0.5f)), 20, 4);  // moss
    sprite = p.ToSprite(200 / 3.4f);
    return sprite;
}

// Nothing is cached here, so each call paints a new sprite. The 160 by 200 canvas has the same 4:5
// shape as the 240 by 300 hint it fills, so the hand is not stretched.
std::shared_ptr<engine::Sprite> HandArt() {
    Painter p(160, 200);
    const Color skin(1.f, 0.86f, 0.72f), edge(0.78f, 0.56f, 0.44f);
    // The ring surrounds the fingertip, which ends at y 162, and is painted first so that the
    // finger lies over it.
    p.Ring({62, 160}, 30, 6, Paint::Solid(Color(1, 1, 1, 0.85f)));
    // The darker shape is 2 pixels larger on each side than the skin painted over it, which leaves
    // a thin outline.
    p.RoundedRect({62, 120}, {13, 42}, 13, Paint::Solid(edge), 0, 0, {0, -2});
    p.RoundedRect({62, 120}, {11, 40}, 11, Paint::Solid(skin));
    p.RoundedRect({92, 60}, {50, 42}, 26, Paint::Solid(edge), 0, 0, {0, -2});
    p.RoundedRect({92, 60}, {48, 40}, 24, Paint::Solid(skin));
    for (int i = 0; i < 3; ++i) p.RoundedRect({82.f + i * 20, 96}, {9, 16}, 9, Paint::Solid(skin));
    return p.ToSprite();
}

// Position and angle are relative to the parent, with the angle in degrees about z. The renderer
// is returned so that callers can reach the new object and add a component or change its layer.
engine::SpriteRenderer* Sprite(TemplateBuilder& b, GameObject* parent, const std::string& name,
                               std::shared_ptr<engine::Sprite> s, Vector3 at, float angle, int order, float scale = 1) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPositionAndRotation(at, engine::Quaternion::Euler(0, 0, angle));
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(s));
    r->sortingOrder = order;
    return r;
}

}  // namespace

GameObject* BuildWaterRipple(TemplateBuilder& b) {
    // This has to run first: the materials and the mask shader below are looked up by the names it
    // registers.
    RegisterShaders();
    GameObject* root = b.Object("WaterRipple");
    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = kOrtho;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // Close to the water's own colour, so a screen too wide for the bottom sprite shows no harsh
    // border.
    cam->backgroundColor = Color(0.08f, 0.3f, 0.33f);
    camGo->AddComponent<FreeCamera_ripple>();  // the designers leave it still: both speeds 0
    auto* ripple = camGo->AddComponent<ScreenClickRipple>();
    ripple->m_Camera = cam;
    for (int i = 0; i < 3; ++i)
        ripple->m_Mat[i] = engine::Material::Create("Hidden/WaterRipple" + std::to_string(i + 1));
    ripple->m_SdrRippleMask = engine::Shader::Find("Hidden/WaterRippleMask");
    // With this on the shaders are used with SR_MASK; without it they take stillness as 0 and the
    // rocks would bend along with the water.
    ripple->m_EnableMaskObjects = true;
    auto* drops = camGo->AddComponent<engine::AudioSource>();
    // Otherwise a drop could sound on entering, before anyone has tapped.
    drops->playOnAwake = false;
    // A ripple plays one of these. They differ in length, pitch and seed so that repeated taps do
    // not sound alike.
    ripple->Clips = {
        engine::synth::Pop({.seconds = 0.22f, .frequency = 380, .sweep = 2.6f, .volume = 0.8f, .seed = 71},
                           "WaterDrop1"),
        engine::synth::Pop({.seconds = 0.18f, .frequency = 520, .sweep = 2.f, .volume = 0.75f, .seed = 72},
                           "WaterDrop2"),
        engine::synth::Pop({.seconds = 0.26f, .frequency = 300, .sweep = 3.f, .volume = 0.8f, .seed = 73},
                           "WaterDrop3"),
    };

    // The pond: its bottom, three koi, floating pads and a lotus, rocks on the banks.
    GameObject* pond = b.Child(root, "Pond");
    // The sorting orders build the pond from below: bottom -10, koi 0, pads 5, lotus 6, rocks 10.
    Sprite(b, pond, "Bottom", PondBottom(), {0, 0, 5}, 0, -10);
    struct Fish {
        int pattern;
        Vector2 centre, radii;
        float turns, phase;
    };
    // Centre plus and minus radii stays inside the 5.4 by 9.6 half view of a 9:16 screen. For the
    // first fish that is x from -3.8 to 2.6 and y from -4.3 to 6.7.
    const Fish fish[] = {{0, {-0.6f, 1.2f}, {3.2f, 5.5f}, 3.6f, 0.1f},
                         {1, {0.8f, -1.5f}, {2.6f, 4.2f}, -4.4f, 0.55f},
                         {2, {0.2f, 3.5f}, {1.8f, 2.4f}, 5.2f, 0.8f}};
    for (int i = 0; i < 3; ++i) {
        auto* koi = Sprite(b, pond, "Koi" + std::to_string(i), Koi(fish[i].pattern), {0, 0, 2}, 0, 0);
        auto* swim = koi->gameObject()->AddComponent<KoiSwim>();
        swim->centre = fish[i].centre;
        swim->radii = fish[i].radii;
        swim->turnsPerMinute = fish[i].turns;
        swim->phase = fish[i].phase;
    }
    Sprite(b, pond, "LilyPad", LilyPad(), {2.7f, 5.6f, 1}, 20, 5, 1.1f);
    Sprite(b, pond, "LilyPad", LilyPad(), {-3.1f, -4.3f, 1}, 140, 5, 0.9f);
    Sprite(b, pond, "LilyPad", LilyPad(), {-2.4f, -6.6f, 1}, 250, 5, 0.7f);
    // Placed almost on the second pad's centre and one order above it, so the flower rests on that
    // pad.
    Sprite(b, pond, "Lotus", Lotus(), {-3.0f, -4.5f, 0.5f}, 10, 6);
    // The dry rocks on the banks stay still: they are drawn into the mask.
    const int maskLayer = engine::LayerMask::NameToLayer("TransparentFX");
    // The centres lie 0.4 to 0.8 units inside the side edges of a 9:16 view, so the rocks run off
    // the screen like a bank. Shape 0 appears twice from one sprite, and the different angles hide
    // that.
    for (auto [x, y, angle, shape] :
         {std::tuple{-4.6f, 8.3f, -15.f, 0}, std::tuple{4.8f, -8.0f, 160.f, 1}, std::tuple{5.0f, 2.6f, 95.f, 0}}) {
        auto* rock = Sprite(b, pond, "Rock", Rock(shape), {x, y, 0}, angle, 10);
        // Only the rocks are moved to this layer, so the fish, pads and lotus still sway with the
        // water.
        rock->gameObject()->SetLayer(maskLayer);
    }

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The tap hint, bobbing over the pond until the first ripple.
    auto* hand = ui::MakeImage(canvas.rect, "Hand", ui::Centre({240, 300}, {40, -120}), HandArt(), Color::white, false);
    auto* bob = hand->gameObject()->AddComponent<shell::ObjectMover>();
    bob->moveAmount = 18;
    bob->moveSpeed = 60;
    bob->zoomAmount = 0.05f;
    bob->zoomSpeed = 0.3f;
    ripple->Hand = hand->gameObject();
    // The vibration toggle, under the next-game button: on means no pulses.
    auto* togRt = ui::MakeRect(canvas.rect, "VibrateToggle", ui::At({1, 1}, {-110, -330}, {150, 150}));
    auto* togBg = togRt->gameObject()->AddComponent<engine::Image>();
    togBg->sprite = engine::Shapes::Circle(128);
    togBg->color = Color(0.02f, 0.12f, 0.14f, 0.55f);
    auto rounded = engine::Shapes::RoundedRect(32, 32, 8);
    ui::MakeImage(togRt->gameObject(), "Phone", ui::Centre({56, 92}, {0, 0}), engine::Shapes::RoundedRect(64, 96, 14),
                  Color::white, false);
    // Stepping by 2 gives just -1 and 1, a bar on each side of the phone. The phone ends 28 from
    // the centre and each bar spans 41 to 51, which leaves a gap.
    for (int side = -1; side <= 1; side += 2)
        ui::MakeImage(togRt->gameObject(), side < 0 ? "WaveL" : "WaveR", ui::Centre({10, 50}, {side * 46.f, 0}),
                      rounded, Color::white, false);
    auto* slash = ui::MakeImage(togRt->gameObject(), "Off", ui::Centre({130, 16}, {0, 0}), rounded,
                                Color(1.f, 0.3f, 0.3f), false);
    slash->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    auto* toggle = togRt->gameObject()->AddComponent<engine::Toggle>();
    // The slash is the mark of the on state, and on means silent: the stored setting is then 1 and
    // a press gives no pulse.
    toggle->graphic = slash;
    toggle->targetGraphic = togBg;
    // The toggle starts off, so pulses are enabled, and setting it this way does not report a
    // change that no player made.
    toggle->SetIsOnWithoutNotify(false);
    ripple->_vibrate = toggle;
    return root;
}

namespace {

// Rings spreading on blue water round a falling drop.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.3f, 0.75f, 0.85f), Color(0.05f, 0.3f, 0.45f));
    for (int i = 0; i < 3; ++i) {
        const float r = 0.12f + 0.1f * i;
        p.Ellipse({0.5f, 0.38f}, {r, r * 0.45f}, Paint::Solid(Color(1, 1, 1, 0.75f - 0.2f * i)));
        p.Ellipse({0.5f, 0.38f}, {r - 0.018f, r * 0.45f - 0.012f}, Paint::Solid(Color(0.15f, 0.55f, 0.7f, 1)));
    }
    p.Ellipse({0.5f, 0.38f}, {0.06f, 0.026f}, Paint::Solid(Color(0.8f, 0.95f, 1, 0.9f)));
    // The point is at the top and the drop is widest at y 0.63. Its centre line at x 0.5 is that
    // of the rings, so it falls into their middle.
    p.Polygon({{0.5f, 0.84f}, {0.43f, 0.63f}, {0.5f, 0.56f}, {0.57f, 0.63f}},
              Paint::Linear({0.45f, 0.8f}, Color(0.9f, 0.98f, 1), {0.55f, 0.56f}, Color(0.45f, 0.8f, 0.95f)), 0.035f);
}

}  // namespace

// The name is also the key by which the tests enter the toy and edit its tree, so renaming it
// means changing them too.
PLENIVO_GAME({
    .name = "Water Ripple",
    .build = BuildWaterRipple,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
});

}  // namespace games::waterripple
