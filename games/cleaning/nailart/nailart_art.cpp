/*
 * Draws and synthesises the nail game's art and sounds in code: table, hand, bare nail, star,
 * sparkle, tools, buttons and brush noises. One table of fingers drives both the drawn hand and
 * the nail angle, size and centre functions, so nails placed through them land on the painted nail
 * beds. The pictures and sounds go through a cache under a shared group name and a key of their
 * own, while nail materials are made anew at each call. The nail shader is registered on the first
 * request for a material.
 */
#include "games/cleaning/nailart/nailart_art.h"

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

namespace games::nailart::art {

namespace {

using kit::Hash01;

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Texture2D;
using engine::Vector2;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "nailart";

// Each entry gives base, tip and width in world units, with the base at the knuckle end. Angles,
// nail sizes, nail centres, creases and highlights are worked out from these numbers, so moving a
// finger here moves its nail as well. Keep the order, because callers pick fingers by index.
const Finger kHand[kFingers] = {
    {{-2.55f, -3.0f}, {-3.15f, 0.9f}, 1.05f},  // pinky
    {{-1.2f, -2.6f}, {-1.45f, 2.55f}, 1.22f},  // ring
    {{0.3f, -2.5f}, {0.32f, 3.15f}, 1.3f},     // middle
    {{1.75f, -2.7f}, {2.05f, 2.45f}, 1.24f},   // index
    {{2.1f, -5.6f}, {3.85f, -1.45f}, 1.36f},   // thumb
};

// Passes the mesh's first UV set through unchanged. The fragment stage reads the bare nail and the
// paint layer at that same coordinate, so both textures must share one layout over the nail.
const char* kNailVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_uv = a_uv0;
}
)";

// Polish laid over the bare nail by the layer's alpha, with a wet shine down one side and at the tip.
const char* kNailFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _PaintMap;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    vec4 bare = texture(_MainTex, v_uv);
    vec4 polish = texture(_PaintMap, v_uv);
    float a = clamp(polish.a, 0.0, 1.0);
    vec3 c = mix(bare.rgb, polish.rgb * (0.82 + 0.18 * v_uv.y), a);
    float streak = exp(-pow((v_uv.x - 0.3 - 0.08 * v_uv.y) / 0.07, 2.0)) * smoothstep(0.15, 0.55, v_uv.y) * (1.0 - smoothstep(0.8, 0.95, v_uv.y));
    float rim = smoothstep(0.3, 0.5, abs(v_uv.x - 0.5)) * 0.25;
    c = mix(c, vec3(1.0), a * (0.55 * streak + rim * 0.4));
    c *= 1.0 - a * rim * 0.5;
    o_color = vec4(c, bare.a * _Color.a);
}
)";

// Registers the shader under the name that NailMaterial asks for, so the two strings must match.
// The early return makes repeated calls harmless, which matters because each new material comes
// through here.
void RegisterNailShader() {
    if (engine::Shader::Exists("NailArt/Nail")) return;
    engine::ShaderDesc d;
    d.name = "NailArt/Nail";
    d.renderQueue = engine::RenderQueue::Transparent;
    engine::ShaderPassDesc p;
    p.vertex = kNailVertex;
    // Every polish term in this stage is scaled by the layer's alpha, so where it is 0 the bare
    // nail shows unchanged. Output alpha comes from the bare nail texture, so polish that lands
    // outside the nail's outline stays invisible. Full polish is darkened to 0.82 at the base and
    // reaches its own colour at the tip.
    p.fragment = kNailFragment;
    p.blend = engine::BlendMode::Alpha;
    // Blended surfaces leave depth alone, so the see-through corners of a nail's texture do not
    // hide what is drawn behind them later.
    p.zWrite = false;
    p.cull = engine::CullMode::Off;
    d.passes.push_back(p);
    // These names must match the uniforms in the fragment source. NailMaterial sets only the main
    // texture, so the paint layer keeps its default until something else assigns one.
    d.properties = {{"_Color", engine::ShaderPropertyDefault::Kind::Color, engine::Vector4(1, 1, 1, 1), ""},
                    {"_MainTex", engine::ShaderPropertyDefault::Kind::Texture, engine::Vector4(), "white"},
                    {"_PaintMap", engine::ShaderPropertyDefault::Kind::Texture, engine::Vector4(), "black"}};
    engine::Shader::Register(d);
}

// Clamping matters for art that reaches near its border: with a repeating texture, filtering at
// one edge would blend in pixels from the opposite edge.
std::shared_ptr<Texture2D> Finish(Painter& p, const std::string& name) {
    auto t = p.ToTexture();
    t->name = name;
    t->SetWrapMode(engine::TextureWrapMode::Clamp);
    return t;
}

// The rounded nail outline in a unit square (y up, the free edge at the top).
float NailDistance(Vector2 q) {
    // Negative inside, positive outside, as with the painter's other distances. The box covers x
    // 0.1 to 0.9 and y 0.06 to 0.78.
    float body = Painter::BoxDistance(q, {0.5f, 0.42f}, {0.4f, 0.36f}, 0.16f);
    // Multiplying the height by 1.35 squashes the circle into an ellipse 0.4 / 1.35 = 0.296 high
    // above its centre, so the nail ends at about y 0.916. Its half width of 0.4 matches the box,
    // which lets the sides run on without a step.
    float tip =
        Painter::CircleDistance({(q.x - 0.5f) / 1.f + 0.5f, (q.y - 0.62f) * 1.35f + 0.62f}, {0.5f, 0.62f}, 0.4f);
    // The smaller distance gives the union of the two shapes. The zero line is exact, but values
    // away from it are only approximate because of the squashed circle.
    return std::min(body, tip);
}

}  // namespace

// An index out of range is pulled to the nearest end: -1 gives the pinky and a too large one the
// last finger. The reference points into a constant table and stays valid for the whole run.
const Finger& FingerAt(int index) { return kHand[std::clamp(index, 0, kFingers - 1)]; }

// Degrees anticlockwise from straight up, hence the swapped arguments and the minus on x. The
// pinky runs by (-0.6, 3.9), which gives about 8.7, and the thumb by (1.75, 4.15), which gives
// about -22.9.
float NailAngle(int finger) {
    const Finger& f = FingerAt(finger);
    Vector2 d = f.tip - f.base;
    return std::atan2(-d.x, d.y) * engine::Mathf::Rad2Deg;
}

Vector2 NailSize(int finger) {
    float w = FingerAt(finger).width;
    return {w * 0.74f, w * 1.0f};
}

// Steps back from the tip along the finger by half the nail's height plus 12% of the finger's
// width, which leaves that strip of skin beyond the nail. For the pinky this is 0.525 + 0.126 =
// 0.651, so the centre falls near (-3.05, 0.26).
Vector2 NailCentre(int finger) {
    const Finger& f = FingerAt(finger);
    Vector2 d = (f.tip - f.base).normalized();
    return f.tip - d * (NailSize(finger).y * 0.5f + f.width * 0.12f);
}

// In a row across the top of the table, between the home and next-game buttons and below the screen's top.
Vector2 BottleCentre(int bottle) { return {0.35f + 0.15f * bottle, 960.f / 540.f - 0.2f}; }

// Clamped like the finger lookup, so a bad index gives the first or last bottle's colour.
Color BottleColour(int bottle) {
    static const Color colours[kBottles] = {Color(0.9f, 0.15f, 0.35f), Color(0.35f, 0.3f, 0.85f),
                                            Color(1.f, 0.6f, 0.2f)};
    return colours[std::clamp(bottle, 0, kBottles - 1)];
}

std::shared_ptr<engine::Sprite> Table() {
    return kit::Cached<engine::Sprite>(kArt, "table", [] {
        Painter p(540, 960);
        // From here the picture is 1 wide and 960 / 540 = 1.78 high, with y pointing up. Sizes of
        // rectangles are half extents, so the first one fills the whole canvas.
        p.UseUnits();
        const float top = 960.f / 540.f;
        p.RoundedRect({0.5f, top * 0.5f}, {0.5f, top * 0.5f}, 0.f,
                      Paint::Linear({0, top}, Color(0.98f, 0.86f, 0.9f), {0, 0}, Color(0.9f, 0.72f, 0.82f)));
        // A folded towel under the hand, with its ribbing and hem.
        p.RoundedRect({0.5f, top * 0.32f}, {0.47f, 0.5f}, 0.04f, Paint::Solid(Color(0, 0, 0, 0.12f)), -4.f, 0.03f,
                      {0.01f, -0.015f});
        p.RoundedRect({0.5f, top * 0.32f}, {0.47f, 0.5f}, 0.04f,
                      Paint::Linear({0, top * 0.6f}, Color(1.f, 0.97f, 0.98f), {0, 0}, Color(0.92f, 0.88f, 0.92f)),
                      -4.f);
        // Each rib drops 0.06 over a run of 0.88, about 3.9 degrees, to follow the towel's turn of
        // -4. The 22 ribs start 0.46 below the towel's centre and end 0.464 above it, just inside
        // its half height of 0.5. Change the towel's angle and both the ribs and the hem need the
        // same change.
        for (int k = 0; k < 22; ++k) {
            float y = top * 0.32f - 0.46f + 0.044f * k;
            p.Line({0.06f, y + 0.03f}, {0.94f, y - 0.03f}, 0.006f, Paint::Solid(Color(0.8f, 0.74f, 0.82f, 0.35f)));
        }
        p.Line({0.05f, top * 0.32f + 0.43f}, {0.95f, top * 0.32f + 0.37f}, 0.02f,
               Paint::Solid(Color(0.93f, 0.6f, 0.75f)));
        // Polish bottles and cotton pads round the towel.
        for (int k = 0; k < kBottles; ++k) {
            // The place and size come from the shared bottle layout instead of local numbers, so
            // code that asks for a bottle's position agrees with the picture.
            const Vector2 at = BottleCentre(k), half = kBottleHalfSize;
            const Color colour = BottleColour(k);
            p.RoundedRect(at + Vector2(0.01f, -0.012f), half, 0.025f, Paint::Solid(Color(0, 0, 0, 0.18f)), 0.f, 0.02f);
            p.RoundedRect(at, half, 0.025f,
                          Paint::Linear({0, at.y + half.y}, colour * 1.15f, {0, at.y - half.y}, colour * 0.7f));
            // The cap's centre lies one half height, 0.035, under the cap-top constant, so its
            // upper edge meets that height exactly.
            p.RoundedRect(at + Vector2(0, kBottleCapTop - 0.035f), {0.025f, 0.035f}, 0.008f,
                          Paint::Solid(Color(0.12f, 0.12f, 0.14f)));
            p.Ellipse(at + Vector2(-0.025f, 0.02f), {0.012f, 0.03f}, Paint::Solid(Color(1, 1, 1, 0.45f)));
        }
        // The specks are placed by hashing their number, not by a random generator, so the table
        // looks the same in each run. The second hash argument separates x, y and radius, which
        // would otherwise rise and fall together.
        for (int k = 0; k < 40; ++k)
            p.Circle({Hash01(k, 1, 3), top * Hash01(k, 2, 3)}, 0.003f + 0.004f * Hash01(k, 3, 3),
                     Paint::Solid(Color(1, 1, 1, 0.5f)));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> Hand() {
    return kit::Cached<engine::Sprite>(kArt, "hand", [] {
        const float ppu = 80.f;
        // The canvas covers exactly the hand's world rectangle at 80 pixels a unit. Anything drawn
        // beyond those four bounds is cut off, so widen them if a finger is moved outward.
        const int w = static_cast<int>((kHandRight - kHandLeft) * ppu),
                  h = static_cast<int>((kHandTop - kHandBottom) * ppu);
        Painter p(w, h);
        // This painter stays in pixels, so positions go through this conversion, while lengths and
        // radii must be multiplied by the scale by hand.
        auto px = [&](Vector2 world) { return Vector2((world.x - kHandLeft) * ppu, (world.y - kHandBottom) * ppu); };
        const Color skin(0.97f, 0.78f, 0.66f), shade(0.86f, 0.6f, 0.5f), light(1.f, 0.87f, 0.77f);
        // Shadow, then the palm and wrist, then each finger as a thick rounded line.
        auto body = [&](Paint paint, float grow, float soft, Vector2 off) {
            // The growth is in pixels on each side. Rectangles take half extents and add it once,
            // while a finger line takes its full thickness and adds it twice, so all parts swell
            // or shrink evenly.
            p.RoundedRect(px({0.15f, -4.8f}), {3.05f * ppu + grow, 2.7f * ppu + grow}, 1.4f * ppu, paint, -4.f, soft,
                          off);
            p.RoundedRect(px({0.3f, -8.6f}), {2.25f * ppu + grow, 2.2f * ppu + grow}, 0.6f * ppu, paint, 0.f, soft,
                          off);
            for (const Finger& f : kHand) p.Line(px(f.base), px(f.tip), f.width * ppu + grow * 2.f, paint, soft, off);
        };
        body(Paint::Solid(Color(0.35f, 0.15f, 0.2f, 0.22f)), 6.f, 22.f, {10.f, -16.f});
        // The whole hand is laid down in the dark shade before any of it gets the light skin,
        // which is 5 pixels smaller on each side. That leaves a thin dark outline round the hand,
        // while the light pass covers the dark edges where fingers overlap the palm. Finishing one
        // finger at a time would leave seams there.
        body(Paint::Solid(shade), 0.f, 0.f, {0, 0});
        body(Paint::Radial(px({-0.5f, -2.f}), 7.f * ppu, light, skin), -5.f, 2.f, {0, 0});
        // Knuckle creases and the lines of the finger joints.
        for (const Finger& f : kHand) {
            // The second vector is the finger's direction turned a quarter anticlockwise, so it
            // points to the left of a finger that stands upright. Subtracting it, as the highlight
            // does, moves to the right.
            Vector2 d = (f.tip - f.base).normalized(), n(-d.y, d.x);
            float len = (f.tip - f.base).magnitude();
            // Fractions of the distance from base to tip, so joints scale with the finger. The
            // pinky is about 3.95 long, which puts its creases at roughly 1.26 and 2.37.
            for (float at : {0.32f, 0.6f}) {
                Vector2 c = f.base + d * (len * at);
                p.Line(px(c - n * (f.width * 0.28f)), px(c + n * (f.width * 0.28f) + d * 0.04f), 3.f,
                       Paint::Solid(Color(0.75f, 0.5f, 0.42f, 0.55f)), 1.5f);
            }
            // A soft highlight down each finger.
            p.Line(px(f.base + d * (len * 0.3f) - n * (f.width * 0.18f)),
                   px(f.tip - d * (f.width * 0.7f) - n * (f.width * 0.18f)), f.width * ppu * 0.22f,
                   Paint::Solid(Color(1.f, 0.92f, 0.85f, 0.45f)), 10.f);
        }
        // The palm's crease and the thumb's fold.
        p.Arc(px({0.2f, -6.4f}), 2.6f * ppu, 3.f, 55.f, 110.f, Paint::Solid(Color(0.75f, 0.5f, 0.42f, 0.45f)));
        p.Arc(px({3.3f, -6.2f}), 1.6f * ppu, 3.f, 110.f, 170.f, Paint::Solid(Color(0.75f, 0.5f, 0.42f, 0.45f)));
        // A bracelet at the wrist.
        p.RoundedRect(
            px({0.3f, -8.9f}), {2.35f * ppu, 0.16f * ppu}, 0.1f * ppu,
            Paint::Linear(px({0, -8.75f}), Color(1.f, 0.86f, 0.45f), px({0, -9.05f}), Color(0.8f, 0.58f, 0.2f)));
        // Nine beads from x -1.7 to 2.3, centred on the bracelet's own middle at 0.3.
        for (int k = 0; k < 9; ++k)
            p.Circle(px({-1.7f + 0.5f * k, -8.9f}), 0.07f * ppu, Paint::Solid(Color(1.f, 1.f, 0.9f, 0.8f)));
        // The skin round each nail, a little darker, so the nail sits in its bed.
        for (int k = 0; k < kFingers; ++k) {
            // The same functions that give callers the nail's place are used for the bed. Its half
            // extents of 0.56 and 0.55 make it 12% wider and 10% taller than the nail size, so a
            // darker margin shows all round.
            Vector2 c = NailCentre(k), s = NailSize(k);
            p.RoundedRect(px(c), {s.x * 0.56f * ppu, s.y * 0.55f * ppu}, s.x * 0.4f * ppu,
                          Paint::Solid(Color(0.88f, 0.62f, 0.55f, 0.8f)), NailAngle(k), 3.f);
        }
        // With the pivot at the bottom left, the sprite lines up with the finger table only when
        // its origin stands at the world point (kHandLeft, kHandBottom).
        return p.ToSprite(ppu, {0.f, 0.f});
    });
}

std::shared_ptr<Texture2D> BareNail() {
    return kit::Cached<Texture2D>(kArt, "nail", [] {
        Painter p(128, 160);
        const float sx = 128.f, sy = 160.f;
        // The outline is defined in a unit square, so pixels are divided by the texture's size on
        // the way in, and the distance is scaled back by the width on the way out.
        p.Fill(
            [&](Vector2 q) {
                return NailDistance({q.x / sx, q.y / sy}) * sx;
            },
            {0, 0, sx, sy}, Paint::Linear({0, 0}, Color(0.96f, 0.72f, 0.72f), {0, sy}, Color(1.f, 0.86f, 0.84f)));
        // The pale free edge at the top and the half-moon at the base.
        p.Fill(
            [&](Vector2 q) {
                // The larger of two distances keeps only their overlap: inside the nail and above
                // 0.78 of the height, which is pixel row 124.8.
                return std::max(NailDistance({q.x / sx, q.y / sy}) * sx, 0.78f * sy - q.y);
            },
            {0, 0, sx, sy}, Paint::Solid(Color(1.f, 0.97f, 0.94f)));
        p.Ellipse({0.5f * sx, 0.14f * sy}, {0.24f * sx, 0.1f * sy}, Paint::Solid(Color(1.f, 0.93f, 0.92f, 0.7f)), 0.f,
                  4.f);
        // Has to come last. The half-moon reaches down to 0.04 of the height while the nail starts
        // at 0.06, so without this cut it would stick out under the base.
        p.Mask([&](Vector2 q) { return NailDistance({q.x / sx, q.y / sy}) * sx; });
        return Finish(p, "BareNail");
    });
}

// Gives a new material on each call, so nails can carry separate paint layers, though they all
// share the one cached bare nail texture.
std::shared_ptr<engine::Material> NailMaterial() {
    RegisterNailShader();
    auto m = engine::Material::Create("NailArt/Nail");
    m->name = "Nail";
    m->SetMainTexture(BareNail());
    return m;
}

// Drawn only in whites and greys, so a tint multiplied over it sets the hue and keeps the shading.
std::shared_ptr<Texture2D> Star() {
    return kit::Cached<Texture2D>(kArt, "star", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.42f, Paint::Radial({0.5f, 0.5f}, 0.42f, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.f)));
        p.Star({0.5f, 0.5f}, 0.4f, 0.17f, 5, Paint::Solid(Color(0.55f, 0.55f, 0.55f, 1.f)), 0.f, 0.01f);
        // Smaller than the grey star beneath and raised by 0.01, so the grey shows as a rim that
        // is thinner at the top point, 0.03 there.
        p.Star({0.5f, 0.51f}, 0.36f, 0.15f, 5,
               Paint::Radial({0.42f, 0.6f}, 0.4f, Color::white, Color(0.78f, 0.78f, 0.78f)));
        p.Circle({0.42f, 0.6f}, 0.05f, Paint::Solid(Color::white));
        return Finish(p, "GlitterStar");
    });
}

std::shared_ptr<Texture2D> Sparkle() {
    return kit::Cached<Texture2D>(kArt, "sparkle", [] {
        Painter p(32, 32);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.45f, Paint::Radial({0.5f, 0.5f}, 0.45f, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)));
        p.Star({0.5f, 0.5f}, 0.48f, 0.08f, 4, Paint::Solid(Color::white));
        return Finish(p, "Sparkle");
    });
}

std::shared_ptr<engine::Sprite> BrushBody() {
    return kit::Cached<engine::Sprite>(kArt, "brushbody", [] {
        // 1.3 x 4.2 world units at 100 px a unit; the pivot at the bristles' tip.
        Painter p(130, 420);
        p.UseUnits();
        // Width is the unit, so the height is 3.23 and vertical places are written as fractions of
        // it.
        const float H = 420.f / 130.f;
        p.RoundedRect({0.56f, H * 0.62f}, {0.3f, H * 0.36f}, 0.12f, Paint::Solid(Color(0, 0, 0, 0.2f)), 0.f, 0.05f);
        // The cap: a tall glossy black handle with ribs, its collar silver.
        p.RoundedRect({0.5f, H * 0.64f}, {0.27f, H * 0.33f}, 0.1f,
                      Paint::Linear({0.23f, 0}, Color(0.1f, 0.1f, 0.12f), {0.77f, 0}, Color(0.32f, 0.32f, 0.36f)));
        for (int k = 0; k < 8; ++k)
            p.Line({0.3f, H * (0.45f + 0.06f * k)}, {0.7f, H * (0.45f + 0.06f * k)}, 0.012f,
                   Paint::Solid(Color(0.45f, 0.45f, 0.5f, 0.5f)));
        p.RoundedRect({0.38f, H * 0.66f}, {0.04f, H * 0.28f}, 0.03f, Paint::Solid(Color(1, 1, 1, 0.3f)));
        p.RoundedRect({0.5f, H * 0.3f}, {0.2f, H * 0.025f}, 0.02f,
                      Paint::Linear({0.3f, 0}, Color(0.7f, 0.72f, 0.76f), {0.7f, 0}, Color(0.95f, 0.96f, 0.98f)));
        // The stem down to the bristles.
        p.RoundedRect({0.5f, H * 0.2f}, {0.045f, H * 0.09f}, 0.03f, Paint::Solid(Color(0.2f, 0.2f, 0.22f)));
        return p.ToSprite(100.f, {0.5f, 0.f});
    });
}

std::shared_ptr<Texture2D> Bristles() {
    return kit::Cached<Texture2D>(kArt, "bristles", [] {
        // White so the polish colour tints it; fanned with a rounded end, wet at the tip.
        Painter p(64, 96);
        p.UseUnits();
        const float H = 1.5f;
        p.Polygon({{0.36f, H}, {0.64f, H}, {0.8f, 0.2f}, {0.2f, 0.2f}},
                  Paint::Linear({0, H}, Color(0.82f, 0.82f, 0.82f), {0, 0}, Color::white), 0.06f);
        // Rounds off the flat lower edge of the fan. It reaches down to 0.06 and is slightly wider
        // than the fan, so no corners show.
        p.Ellipse({0.5f, 0.24f}, {0.32f, 0.18f}, Paint::Solid(Color::white));
        // The strands spread from 0.08 apart at the top to 0.12 apart at the bottom, following the
        // fan's slanted sides.
        for (int k = 0; k < 5; ++k)
            p.Line({0.34f + 0.08f * k, H * 0.9f}, {0.26f + 0.12f * k, 0.3f}, 0.015f,
                   Paint::Solid(Color(0.7f, 0.7f, 0.7f, 0.6f)));
        p.Ellipse({0.4f, 0.5f}, {0.06f, 0.25f}, Paint::Solid(Color(1, 1, 1, 0.8f)));
        return Finish(p, "Bristles");
    });
}

std::shared_ptr<engine::Sprite> StampBody() {
    return kit::Cached<engine::Sprite>(kArt, "stampbody", [] {
        // A glitter pen: a pink barrel with sparkles, a silver ferrule; the pivot at its tip.
        Painter p(130, 420);
        p.UseUnits();
        const float H = 420.f / 130.f;
        p.RoundedRect({0.56f, H * 0.6f}, {0.22f, H * 0.36f}, 0.12f, Paint::Solid(Color(0, 0, 0, 0.2f)), 0.f, 0.05f);
        p.RoundedRect({0.5f, H * 0.62f}, {0.2f, H * 0.35f}, 0.18f,
                      Paint::Linear({0.3f, 0}, Color(0.95f, 0.45f, 0.7f), {0.7f, 0}, Color(1.f, 0.75f, 0.88f)));
        // The hash ranges keep each sparkle's centre on the barrel, x 0.36 to 0.64 and 0.35 to
        // 0.95 of the height.
        for (int k = 0; k < 14; ++k)
            p.Star({0.36f + 0.28f * Hash01(k, 1, 9), H * (0.35f + 0.6f * Hash01(k, 2, 9))}, 0.03f, 0.01f, 4,
                   Paint::Solid(Color(1, 1, 1, 0.85f)));
        p.RoundedRect({0.4f, H * 0.64f}, {0.035f, H * 0.28f}, 0.03f, Paint::Solid(Color(1, 1, 1, 0.35f)));
        p.Polygon({{0.3f, H * 0.28f}, {0.7f, H * 0.28f}, {0.56f, H * 0.12f}, {0.44f, H * 0.12f}},
                  Paint::Linear({0.3f, 0}, Color(0.7f, 0.72f, 0.76f), {0.7f, 0}, Color(0.96f, 0.97f, 0.99f)), 0.02f);
        return p.ToSprite(100.f, {0.5f, 0.f});
    });
}

// The cache key spells out both flags, giving four separate pictures. A new parameter must go into
// the key too, or the first variant drawn would be handed out for the others.
std::shared_ptr<engine::Sprite> ToolButton(bool star, bool selected) {
    return kit::Cached<engine::Sprite>(
        kArt, std::string("tool") + (star ? "star" : "brush") + (selected ? "on" : "off"), [star, selected] {
            Painter p(200, 200);
            p.UseUnits();
            p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.04f);
            Color ring = selected ? Color(1.f, 0.45f, 0.7f) : Color(0.85f, 0.82f, 0.86f);
            p.Circle({0.5f, 0.5f}, 0.45f, Paint::Solid(ring));
            p.Circle({0.5f, 0.5f}, 0.39f,
                     Paint::Radial({0.4f, 0.62f}, 0.6f, Color::white,
                                   selected ? Color(1.f, 0.88f, 0.94f) : Color(0.93f, 0.92f, 0.94f)));
            if (star) {
                p.Line({0.32f, 0.2f}, {0.56f, 0.56f}, 0.07f, Paint::Solid(Color(0.95f, 0.45f, 0.7f)));
                p.Star({0.6f, 0.62f}, 0.2f, 0.085f, 5, Paint::Solid(Color(1.f, 0.78f, 0.15f)), -10.f);
                p.Star({0.36f, 0.72f}, 0.06f, 0.02f, 4, Paint::Solid(Color(1.f, 0.78f, 0.15f)));
                p.Star({0.74f, 0.36f}, 0.05f, 0.018f, 4, Paint::Solid(Color(1.f, 0.78f, 0.15f)));
            } else {
                p.RoundedRect({0.58f, 0.62f}, {0.09f, 0.2f}, 0.04f, Paint::Solid(Color(0.15f, 0.15f, 0.18f)), -35.f);
                p.Line({0.44f, 0.42f}, {0.36f, 0.3f}, 0.03f, Paint::Solid(Color(0.25f, 0.25f, 0.28f)));
                p.Ellipse({0.33f, 0.26f}, {0.06f, 0.09f}, Paint::Solid(Color(0.92f, 0.2f, 0.4f)), -35.f);
            }
            // Drawn over the finished icon so that ring, face and tool fade together. Placed
            // earlier, it would leave the tool in full colour.
            if (!selected) p.Circle({0.5f, 0.5f}, 0.45f, Paint::Solid(Color(1, 1, 1, 0.3f)));
            return p.ToSprite(100.f);
        });
}

std::shared_ptr<engine::AudioClip> BrushLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "brushloop", [] {
        const int rate = engine::synth::kSampleRate;
        // Bristles drawn over a smooth nail: a soft, slightly wet rub that swells with each stroke.
        auto rub =
            engine::synth::NoiseBed(
                {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.5f, .lowpassHz = 3800.f, .seed = 281})
                ->data();
        auto hiss = engine::synth::NoiseBed({.color = engine::synth::Noise::White,
                                             .seconds = 2.f,
                                             .volume = 0.2f,
                                             .lowpassHz = 9000.f,
                                             .seed = 282})
                        ->data();
        std::vector<float> out(rub.size());
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            // Swings between 0.2 and 1.0 twice a second. Two seconds hold four whole swings, so
            // the level is the same at both ends and the loop has no jump in loudness; keep a
            // whole number of swings if the length changes.
            float swell = 0.6f + 0.4f * std::sin(2.f * engine::Mathf::PI * 2.f * t);
            // The output takes the rub's length, and a shorter hiss counts as silence past its end
            // instead of being read out of bounds.
            out[n] = (rub[n] + (n < hiss.size() ? hiss[n] : 0.f)) * swell;
        }
        // Levelled after the mix, so changing the swell or the balance of the two noises does not
        // upset the clip's final loudness.
        return engine::synth::Normalised("PolishBrush", std::move(out), 0.45f);
    });
}

std::shared_ptr<engine::AudioClip> BrushDown() {
    return kit::Cached<engine::AudioClip>(kArt, "brushdown", [] {
        return engine::synth::Squish(
            {.seconds = 0.12f, .frequency = 420.f, .wetness = 0.8f, .volume = 0.4f, .seed = 283}, "PolishDown");
    });
}

std::shared_ptr<engine::AudioClip> BrushUp() {
    return kit::Cached<engine::AudioClip>(kArt, "brushup", [] {
        return engine::synth::Whoosh({.seconds = 0.18f, .lowHz = 900.f, .highHz = 3500.f, .volume = 0.3f, .seed = 284},
                                     "PolishUp");
    });
}

}  // namespace games::nailart::art
