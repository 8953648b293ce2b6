/*
 * Builds the look and sound of the lathe game in code: shaders and materials, textures, sprites,
 * audio clips and the icon. Most functions pass kit::Cached a key and a lambda that paints or
 * synthesises the asset, with Drawn as the shorthand for sprites that take no parameters. The two
 * material functions stand apart: they register the shaders first, then create a material on each
 * call. The painters work in pixels with y pointing up, except for the dust and the icon, which
 * switch to unit coordinates.
 */
#include "games/crafting/woodturning/woodturning_art.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::woodturning::art {

using engine::Color;
using engine::Paint;
using engine::Vector2;

namespace {

// First half of the cache key in every kit::Cached call here. The second half has to tell the
// assets apart, which is why families of pictures carry prefixes such as "blade_", "button_" and
// "pill_".
constexpr std::string_view kArt = "woodturning";

const Color kWoodLight(0.93f, 0.76f, 0.52f), kWoodMid(0.82f, 0.6f, 0.36f), kWoodDark(0.6f, 0.38f, 0.2f);
const Color kSteel(0.78f, 0.8f, 0.84f), kSteelDark(0.42f, 0.45f, 0.5f), kIron(0.2f, 0.34f, 0.36f),
    kIronDark(0.1f, 0.18f, 0.2f);

const char* kWoodVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in vec2 a_uv0;
layout(location = 5) in vec2 a_uv1;
out vec2 v_uv;
out float v_depth;
out vec3 v_normal;
out vec3 v_world;
void main() {
    vec3 world = ObjectToWorldPos(a_position);
    gl_Position = _MatrixVP * vec4(world, 1.0);
    v_world = world;
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv0;
    v_depth = a_uv1.y;
}
)";

// Wood whose inner layers come out a little paler as it is cut down, with the paint laid over it.
const char* kWoodFragment = R"(
#pragma include engine
in vec2 v_uv;
in float v_depth;
in vec3 v_normal;
in vec3 v_world;
uniform sampler2D _MainTex;
uniform sampler2D _PaintTex;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    vec3 wood = texture(_MainTex, v_uv).rgb * _Color.rgb;
    wood *= mix(1.08, 0.94, clamp(v_depth, 0.0, 1.0));
    vec4 paint = texture(_PaintTex, v_uv);
    vec3 albedo = mix(wood, paint.rgb, paint.a);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(_LightDir.xyz);
    float ndl = max(dot(n, l), 0.0);
    vec3 v = normalize(_WorldSpaceCameraPos - v_world);
    vec3 h = normalize(l + v);
    float gloss = mix(0.12, 0.45, paint.a);
    float highlight = pow(max(dot(n, h), 0.0), 24.0) * gloss;
    vec3 lit = albedo * (AmbientTrilight(n) + _LightColor.rgb * ndl) + _LightColor.rgb * highlight * ndl;
    o_color = vec4(lit, 1.0);
}
)";

// Position only: the flat shaders need neither normals nor UVs from their mesh.
const char* kFlatVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
void main() { gl_Position = ObjectToClipPos(a_position); }
)";

const char* kFlatFragment = R"(
#pragma include engine
uniform vec4 _Color;
out vec4 o_color;
void main() { o_color = _Color; }
)";

// Has to run before any Shader::Find on these names, so both material functions call it first.
// Later calls return at once.
void RegisterShaders() {
    // The wood shader stands for all three: they are registered together below, so finding this
    // one means the flat pair is there too. A shader registered elsewhere under this name would
    // keep the other two from being added.
    if (engine::Shader::Exists("WoodTurning/Wood")) return;
    using K = engine::ShaderPropertyDefault::Kind;
    {
        engine::ShaderDesc d;
        d.name = "WoodTurning/Wood";
        engine::ShaderPassDesc p;
        p.vertex = kWoodVertex;
        p.fragment = kWoodFragment;
        // The end faces and the body are wound apart; both sides show.
        p.cull = engine::CullMode::Off;
        d.passes.push_back(p);
        // These names must match the uniforms in the fragment source. WoodMaterial fills in only
        // _MainTex, so _PaintTex stays on its default until other code sets it; the paint's alpha
        // then decides how far it covers the wood and how glossy the spot is.
        d.properties = {{"_MainTex", K::Texture, {}, "white"},
                        {"_PaintTex", K::Texture, {}, "black"},
                        {"_Color", K::Color, engine::Vector4(1, 1, 1, 1), ""}};
        engine::Shader::Register(d);
    }
    // Two variants of one flat, alpha-blended shader. Flat respects depth; Ghost passes the depth
    // test everywhere and sits 10 later in the queue, so it is drawn after Flat and shows through
    // whatever stands in front of it.
    for (bool overAll : {false, true}) {
        engine::ShaderDesc d;
        d.name = overAll ? "WoodTurning/Ghost" : "WoodTurning/Flat";
        d.renderQueue = engine::RenderQueue::Transparent + (overAll ? 10 : 0);
        engine::ShaderPassDesc p;
        p.vertex = kFlatVertex;
        p.fragment = kFlatFragment;
        p.blend = engine::BlendMode::Alpha;
        // Blended surfaces leave the depth buffer alone, so they can't hide something drawn after
        // them.
        p.zWrite = false;
        p.zTest = overAll ? engine::CompareFunction::Always : engine::CompareFunction::LessEqual;
        p.cull = engine::CullMode::Off;
        d.passes.push_back(p);
        d.properties = {{"_Color", K::Color, engine::Vector4(1, 1, 1, 1), ""}};
        engine::Shader::Register(d);
    }
}

// Eased step from 0 at a to 1 at b, flat at both ends. The gap b - a is the divisor, so the two
// must differ. With a = 0.55 and b = 0.95, x = 0.75 gives t = 0.5 and a result of 0.5.
float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Long-grain wood: stripes along the axis that wander a little, with pores and a soft figure.
Color LongGrain(float u, float v) {
    // Shifts the stripes sideways by a slow noise, so that they bend instead of running dead
    // straight along u.
    float wander = 0.06f * kit::Fbm(u * 3.f, v * 2.f, 21);
    // 26 full waves as v goes from 0 to 1. It has to stay a whole number for the sine itself to
    // end where it began.
    float stripes = 0.5f + 0.5f * std::sin((v + wander) * 6.2831853f * 26.f);
    // The noise runs much faster across v than along u (220 against 40), which stretches its
    // specks into fibres along the axis.
    float fine = kit::Fbm(u * 40.f, v * 220.f, 22);
    float figure = kit::Fbm(u * 2.f, v * 5.f, 23);
    // Cubing narrows the stripes: a crest of 1 stays 1, while 0.5 drops to 0.125. The three
    // weights add up to 1.
    float t = 0.35f * std::pow(stripes, 3.f) + 0.3f * fine + 0.35f * figure;
    Color c = Color::Lerp(kWoodLight, kWoodMid, t);
    // The pores. In the 512-pixel wood texture neighbouring pixels fall into different hash cells
    // (900 / 512 is about 1.8 cells per pixel along u), so a pore is a single dark pixel.
    if (kit::Hash01(static_cast<int>(u * 900), static_cast<int>(v * 700), 24) > 0.985f)
        c = Color::Lerp(c, kWoodDark, 0.5f);
    return c;
}

// End grain: growth rings around the pith, slightly off round.
Color EndGrain(Vector2 p, Vector2 centre) {
    // Works in texture coordinates around the given centre, so both end discs can share it.
    Vector2 d = p - centre;
    float angle = std::atan2(d.y, d.x);
    // Distance in units of 0.09, so r is 1 near the rim of the disc. The wobble uses a whole
    // multiple of the angle, which lets it meet itself where atan2 jumps from pi to -pi.
    float r =
        d.magnitude() / 0.09f + 0.04f * std::sin(angle * 3.f + 1.f) + 0.05f * kit::Fbm(p.x * 30.f, p.y * 30.f, 25);
    // Seven rings for each unit of r, so about seven from the pith to the rim.
    float ring = 0.5f + 0.5f * std::cos(r * 6.2831853f * 7.f);
    // Keeps only the crest of each wave: ring values below 0.55 give 0, so the dark bands come out
    // thinner than the pale wood between them.
    float late = Smooth(0.55f, 0.95f, ring);
    Color c = Color::Lerp(kWoodLight, kWoodMid, 0.25f + 0.3f * kit::Fbm(p.x * 60.f, p.y * 60.f, 26));
    c = Color::Lerp(c, kWoodDark, 0.55f * late);
    // Radial checks from the middle.
    float rays = kit::ValueNoise(angle * 9.f, 0.5f, 27);
    // The noise depends on the angle alone, so wherever it passes 0.9 the darkening runs the whole
    // way from the centre to the rim.
    if (rays > 0.9f) c = Color::Lerp(c, kWoodDark, 0.25f);
    return c;
}

// Takes a plain function pointer, so only lambdas without captures fit; pictures that depend on an
// outline or a colour call kit::Cached themselves. Size, pivot and border are not part of the key,
// so a key has to go with one set of them.
std::shared_ptr<engine::Sprite> Drawn(const std::string& key, int w, int h, void (*draw)(engine::Painter&),
                                      Vector2 pivot = {0.5f, 0.5f}, engine::Vector4 border = engine::Vector4::zero) {
    return kit::Cached<engine::Sprite>(kArt, key, [=] {
        engine::Painter p(w, h);
        draw(p);
        return p.ToSprite(100.f, pivot, border);
    });
}

// Scales about the outline's own origin and then moves that origin to "at", so the origin lands
// exactly there at any scale.
std::vector<Vector2> Scaled(const std::vector<Vector2>& outline, float scale, Vector2 at) {
    std::vector<Vector2> out;
    for (const Vector2& q : outline) out.push_back(at + q * scale);
    return out;
}

}  // namespace

// Makes a new material on each call, while the grain texture comes from the cache and is shared.
std::shared_ptr<engine::Material> WoodMaterial() {
    RegisterShaders();
    auto m = engine::Material::Create(engine::Shader::Find("WoodTurning/Wood"));
    m->name = "TurnedWood";
    m->SetTexture("_MainTex", WoodTexture());
    return m;
}

// The flag picks the shader, and with it whether the shape can be hidden by nearer geometry. The
// colour's alpha sets how strongly it blends.
std::shared_ptr<engine::Material> FlatMaterial(Color colour, bool overAll) {
    RegisterShaders();
    auto m = engine::Material::Create(engine::Shader::Find(overAll ? "WoodTurning/Ghost" : "WoodTurning/Flat"));
    m->name = overAll ? "TargetGhost" : "Silhouette";
    m->SetColor("_Color", colour);
    return m;
}

// One texture for the whole piece: the long grain of the body fills v from 0 to 0.8, and two
// end-grain discs sit in the band above, centred at (0.1, 0.9) and (0.9, 0.9). Meshes that use it
// must follow this layout in their UVs.
std::shared_ptr<engine::Texture2D> WoodTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "wood", [] {
        constexpr int kSize = 512;
        auto t = kit::PaintTexture(kSize, kSize, [](float x, float y) {
            const Vector2 p(x / kSize, y / kSize);
            // The radius of 0.095 keeps each disc inside its band, from 0.805 to 0.995 in y. It
            // reaches slightly past the 0.09 that EndGrain scales by, so the rings run on to the
            // edge.
            for (float cx : {0.1f, 0.9f})
                if ((p - Vector2(cx, 0.9f)).magnitude() < 0.095f) return EndGrain(p, {cx, 0.9f});
            // The body band repeats its grain across the seam at v = 0.8.
            const float v = std::min(p.y, 0.8f) / 0.8f;
            // Between the discs v is held at 1, so the last row of the body grain carries on
            // upwards and filtering at the 0.8 line doesn't pull in a foreign colour. A pixel at y
            // = 0.4 gets v = 0.5, one at y = 0.85 gets 1.
            return LongGrain(p.x, v);
        });
        t->name = "WoodGrain";
        return t;
    });
}

std::shared_ptr<engine::Texture2D> WorkshopWall() {
    return kit::Cached<engine::Texture2D>(kArt, "wall", [] {
        constexpr int kW = 270, kH = 480;
        return kit::PaintTexture(kW, kH, [](float x, float y) {
            // Vertical boards with seams, lit from above.
            const float board = x / 45.f;
            // The width of 270 holds six boards of 45 pixels. Truncation works as a floor here
            // because x is not negative.
            const int index = static_cast<int>(board);
            const float inBoard = board - static_cast<float>(index);
            // The noise stretches ten times further along y than along x, for upright grain. The
            // offset of 13 per board reads another stretch of noise, so the grain breaks at each
            // seam.
            float grain = kit::Fbm(x / 6.f + index * 13.f, y / 60.f, 31);
            float shade = 0.78f + 0.18f * grain + 0.08f * kit::Hash01(index, 0, 32);
            // 0.04 of a board is 1.8 pixels, so the dark seam takes roughly two pixels on either
            // side of a joint.
            if (inBoard < 0.04f || inBoard > 0.96f) shade *= 0.55f;
            shade *= 0.75f + 0.25f * (y / kH);
            return Color(0.95f * shade, 0.9f * shade, 0.84f * shade, 1.f);
        });
    });
}

std::shared_ptr<engine::Texture2D> Dust() {
    return kit::Cached<engine::Texture2D>(kArt, "dust", [] {
        engine::Painter p(32, 32);
        p.UseUnits();
        // The clear end of the gradient is white as well, so the puff fades by alpha alone and
        // gets no grey fringe.
        p.Circle({0.5f, 0.5f}, 0.36f, Paint::Radial({0.5f, 0.5f}, 0.4f, Color::white, Color(1, 1, 1, 0)), 0.06f);
        return p.ToTexture();
    });
}

// The key holds the name and not the outline, so a name has to stand for one outline only. The
// lambda keeps its own copy of the points.
std::shared_ptr<engine::Sprite> ChiselBlade(const std::vector<Vector2>& outline, const std::string& name) {
    return kit::Cached<engine::Sprite>(kArt, "blade_" + name, [outline] {
        // 1.6 lathe units tall, 0.6 wide; the tip (the outline's origin) at the top middle.
        constexpr float kPpu = 160.f;
        engine::Painter p(96, 256);
        // The outline's origin goes to this pixel, and the pivot at the end (252 of 256) names the
        // same spot, so placing the sprite places the cutting tip. Change the two together, or the
        // picture drifts away from the outline that cuts.
        const Vector2 tip(48.f, 252.f);
        float left = 0.f, right = 0.f;
        for (const Vector2& q : outline) left = std::min(left, q.x), right = std::max(right, q.x);
        // Convex outline + straight sides: drawn as the outline over a shank rectangle.
        const float half = std::max(-left, right) * kPpu;
        // The shank spans y from 0 to 220, so an outline has to reach at least 32 pixels, or 0.2
        // lathe units, below its origin to join it. The wider side sets the width: x from -0.1 to
        // 0.15 gives half = 24 and a shank about 22 pixels to each side. Beyond 0.3 units the
        // outline would leave the picture.
        p.RoundedRect({48.f, 110.f}, {half * 0.92f, 110.f}, 3.f,
                      Paint::Linear({48.f - half, 0}, kSteelDark, {48.f + half, 0}, kSteel));
        p.Polygon(Scaled(outline, kPpu, tip), Paint::Linear({0, 252.f}, Color::white, {0, 190.f}, kSteel));
        p.Line({48.f - half * 0.4f, 40.f}, {48.f - half * 0.4f, 200.f}, 3.f, Paint::Solid(Color(1, 1, 1, 0.55f)));
        return p.ToSprite(kPpu, {0.5f, 252.f / 256.f});
    });
}

// The pivot is at the top middle, so the handle hangs down from the point where it is placed.
std::shared_ptr<engine::Sprite> ChiselHandle() {
    return Drawn(
        "handle", 96, 320,
        [](engine::Painter& p) {
            // A brass ferrule, then a turned ash handle.
            p.RoundedRect({48, 300}, {26, 18}, 6,
                          Paint::Linear({22, 0}, Color(0.65f, 0.5f, 0.2f), {74, 0}, Color(0.98f, 0.85f, 0.45f)));
            p.RoundedRect({48, 150}, {36, 138}, 30,
                          Paint::Linear({12, 0}, Color(0.5f, 0.24f, 0.1f), {84, 0}, Color(0.86f, 0.52f, 0.28f)));
            for (int k = 0; k < 3; ++k)
                p.RoundedRect({48.f, 240.f - 16.f * k}, {36.f, 2.5f}, 1.f,
                              Paint::Solid(Color(0.35f, 0.16f, 0.06f, 0.7f)));
            p.Ellipse({38, 150}, {6, 110}, Paint::Solid(Color(1, 1, 1, 0.2f)));
        },
        {0.5f, 1.f});
}

// The same blade at a smaller scale for a square button, as a texture instead of a sprite. As with
// the blade, the name alone is the key and must go with one outline.
std::shared_ptr<engine::Texture2D> ChiselButtonPicture(const std::vector<Vector2>& outline, const std::string& name) {
    return kit::Cached<engine::Texture2D>(kArt, "button_" + name, [outline] {
        engine::Painter p(128, 128);
        constexpr float kPpu = 150.f;
        const Vector2 tip(64.f, 112.f);
        float half = 0.f;
        for (const Vector2& q : outline) half = std::max(half, std::abs(q.x));
        half *= kPpu;
        p.RoundedRect({64.f, 64.f}, {half * 0.92f, 48.f}, 3.f,
                      Paint::Linear({64.f - half, 0}, kSteelDark, {64.f + half, 0}, kSteel));
        p.Polygon(Scaled(outline, kPpu, tip), Paint::Linear({0, 112.f}, Color::white, {0, 70.f}, kSteel));
        // Painted last, so the ferrule covers the lower end of the shank, which stops at y = 16
        // inside it.
        p.RoundedRect({64.f, 14.f}, {22.f, 12.f}, 4.f, Paint::Solid(Color(0.86f, 0.7f, 0.35f)));
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Sprite> Headstock() {
    return Drawn("headstock", 220, 420, [](engine::Painter& p) {
        // The motor housing with its chuck, whose jaws hold the piece at the right edge.
        p.RoundedRect({80, 210}, {78, 200}, 22, Paint::Linear({0, 0}, kIronDark, {160, 0}, kIron));
        p.RoundedRect({80, 330}, {58, 40}, 10, Paint::Solid(Color(0, 0, 0, 0.25f)));
        p.Circle({80, 330}, 14, Paint::Solid(Color(0.9f, 0.3f, 0.2f)));
        // Chuck and jaws both end at x = 219, one pixel short of the sprite's edge, so a piece
        // that starts at that edge looks gripped.
        p.RoundedRect({185, 210}, {34, 95}, 10, Paint::Linear({0, 115}, kSteelDark, {0, 305}, kSteel));
        // The jaws are spaced evenly about y = 210, the middle of the picture. The tailstock's
        // point has the same height, so the two sprites line up on one axis when placed level.
        for (float y : {150.f, 210.f, 270.f}) p.RoundedRect({205, y}, {14, 12}, 3, Paint::Solid(kSteelDark));
    });
}

std::shared_ptr<engine::Sprite> Tailstock() {
    return Drawn("tailstock", 220, 420, [](engine::Painter& p) {
        // The tailstock with its live centre pointing left into the piece.
        p.RoundedRect({140, 190}, {78, 170}, 22, Paint::Linear({60, 0}, kIron, {220, 0}, kIronDark));
        p.RoundedRect({60, 210}, {40, 34}, 8, Paint::Linear({0, 176}, kSteelDark, {0, 244}, kSteel));
        // The tip touches x = 0 at y = 210, the left edge at mid-height, opposite the middle jaw
        // of the headstock.
        p.Polygon({{20, 236}, {20, 184}, {0, 210}}, Paint::Solid(kSteel));
        p.Circle({160, 330}, 26, Paint::Solid(kSteelDark));
        p.Line({160, 330}, {205, 372}, 8, Paint::Solid(kSteelDark));
    });
}

std::shared_ptr<engine::Sprite> LatheBed() {
    return Drawn("bed", 512, 96, [](engine::Painter& p) {
        // The body covers y from 22 to 90; the highlight lies inside its top edge and the shadow
        // fills the strip just below it.
        p.RoundedRect({256, 56}, {254, 34}, 10, Paint::Linear({0, 90}, kIron, {0, 22}, kIronDark));
        p.RoundedRect({256, 82}, {250, 5}, 3, Paint::Solid(Color(1, 1, 1, 0.25f)));
        p.RoundedRect({256, 12}, {230, 10}, 4, Paint::Solid(Color(0, 0, 0, 0.35f)));
    });
}

std::shared_ptr<engine::Sprite> ToolRest() {
    return Drawn("rest", 512, 40, [](engine::Painter& p) {
        p.RoundedRect({256, 20}, {254, 12}, 6, Paint::Linear({0, 32}, kSteel, {0, 8}, kSteelDark));
    });
}

// The points give the position along the axis as x and the radius as y, so the picture is the half
// profile and its mirror image. The key holds the shape's name but not the paint, so a name should
// come with the same paint each time.
std::shared_ptr<engine::Sprite> TargetPicture(const PatternShape& shape, Color paint) {
    return kit::Cached<engine::Sprite>(kArt, "picture_" + shape.name, [shape, paint] {
        constexpr int kW = 512, kH = 256;
        engine::Painter p(kW, kH);
        const std::vector<Vector2> t = shape.TransformedPoints();
        constexpr float kPpu = 68.f;
        const Vector2 mid(kW / 2.f, kH / 2.f);
        std::vector<Vector2> outline;
        // At 68 pixels per unit the picture holds about 7.5 units of length and a radius of up to
        // 1.88. The point (1, 0.5) lands at (324, 162) and its mirror image at (324, 94).
        for (const Vector2& q : t) outline.push_back(mid + Vector2(q.x, q.y) * kPpu);
        // The lower half runs backwards so that the points go once round the piece; in forward
        // order the outline would cross itself.
        for (auto it = t.rbegin(); it != t.rend(); ++it) outline.push_back(mid + Vector2(it->x, -it->y) * kPpu);
        // The shadow is drawn before the piece, which then covers all but its offset rim.
        p.Polygon(outline, Paint::Solid(Color(0, 0, 0, 0.25f)), 0, 8, {6, -8});
        // Painted, lit from above: a band of highlight along the top, shade along the bottom.
        p.Polygon(outline, Paint::Linear({0, mid.y + 100}, Color::Lerp(paint, Color::white, 0.45f), {0, mid.y - 100},
                                         Color::Lerp(paint, Color::black, 0.45f)));
        p.Polygon(outline, Paint::Linear({0, mid.y + 60}, Color(1, 1, 1, 0.35f), {0, mid.y + 10}, Color(1, 1, 1, 0)));
        // The grooves of the turning where the outline steps.
        for (size_t k = 1; k + 1 < t.size(); ++k) {
            // The first and last points are left out, being the end faces. The test k + 1 <
            // t.size() also copes with an empty list, where t.size() - 1 would wrap round to a
            // huge number.
            const float x = mid.x + t[k].x * kPpu, r = t[k].y * kPpu;
            p.Line({x, mid.y - r + 2}, {x, mid.y + r - 2}, 1.5f, Paint::Solid(Color(0, 0, 0, 0.12f)));
        }
        // The sprite has 100 pixels per unit while the shape was drawn at 68, so it measures 5.12
        // by 2.56 units and is not to lathe scale.
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> Card() {
    return Drawn("card", 128, 128,
                 [](engine::Painter& p) {
                     // The corners end 30 pixels in (an inset of 2 plus the radius of 28), inside
                     // the 40-pixel border, so stretching the card leaves them round.
                     p.RoundedRect({64, 64}, {62, 62}, 28, Paint::Solid(Color(1.f, 0.98f, 0.94f, 0.94f)));
                 },
                 {0.5f, 0.5f}, {40, 40, 40, 40});
}

std::shared_ptr<engine::Sprite> RoundButton(Color colour) {
    // Each channel is cut down to a whole number from 0 to 255, so 0.5 becomes 127. Colours that
    // agree in all three numbers share one sprite, and alpha doesn't count.
    const std::string key = "round_" + std::to_string(static_cast<int>(colour.r * 255)) + "_" +
                            std::to_string(static_cast<int>(colour.g * 255)) + "_" +
                            std::to_string(static_cast<int>(colour.b * 255));
    return kit::Cached<engine::Sprite>(kArt, key, [colour] {
        engine::Painter p(160, 160);
        // The shadow is the same size as the button but 8 pixels lower, so only a crescent of it
        // shows below.
        p.Circle({80, 74}, 70, Paint::Solid(Color(0, 0, 0, 0.3f)), 6);
        p.Circle({80, 82}, 70, Paint::Linear({0, 150}, Color::Lerp(colour, Color::white, 0.3f), {0, 12}, colour));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> PillButton(Color colour) {
    const std::string key = "pill_" + std::to_string(static_cast<int>(colour.r * 255)) + "_" +
                            std::to_string(static_cast<int>(colour.g * 255)) + "_" +
                            std::to_string(static_cast<int>(colour.b * 255));
    return kit::Cached<engine::Sprite>(kArt, key, [colour] {
        engine::Painter p(128, 128);
        p.RoundedRect({64, 60}, {60, 56}, 50, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 4);
        p.RoundedRect({64, 66}, {60, 58}, 50,
                      Paint::Linear({0, 124}, Color::Lerp(colour, Color::white, 0.3f), {0, 8}, colour));
        // Borders of 56 leave a strip of 16 pixels in the middle to stretch; the round ends, 54
        // pixels deep, stay as drawn.
        return p.ToSprite(100.f, {0.5f, 0.5f}, {56, 56, 56, 56});
    });
}

std::shared_ptr<engine::Sprite> GearSprite() {
    return Drawn("gear", 128, 128, [](engine::Painter& p) {
        p.Star({64, 64}, 50, 38, 8, Paint::Solid(Color::white), 0, 1.5f);
        p.Circle({64, 64}, 38, Paint::Solid(Color::white));
        // The hub is painted grey and not cut out, so the button behind the gear doesn't show
        // through it.
        p.Circle({64, 64}, 16, Paint::Solid(Color(0.3f, 0.3f, 0.3f)));
    });
}

std::shared_ptr<engine::Sprite> ResetSprite() {
    return Drawn("reset", 128, 128, [](engine::Painter& p) {
        // The arc spans 320 degrees and leaves a gap of 40; the triangle sits on its starting end
        // as the arrowhead.
        p.Arc({64, 64}, 36, 12, 60, 380, Paint::Solid(Color::white));
        p.Polygon({{84, 110}, {110, 84}, {76, 78}}, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> NextSprite() {
    return Drawn("next", 128, 128, [](engine::Painter& p) {
        p.Polygon({{40, 24}, {100, 64}, {40, 104}}, Paint::Solid(Color::white), 6);
    });
}

std::shared_ptr<engine::Sprite> Swatch() {
    return Drawn("swatch", 128, 128, [](engine::Painter& p) {
        p.Circle({64, 64}, 56, Paint::Solid(Color::white));
        p.Ellipse({48, 84}, {18, 10}, Paint::Solid(Color(1, 1, 1, 0.5f)), 30);
    });
}

std::shared_ptr<engine::Sprite> SwitchTrack() {
    return Drawn("track", 128, 64,
                 [](engine::Painter& p) {
                     // Drawn as a wide pill whose border of 30 leaves only 4 of the 64 rows to
                     // stretch, so the track is meant to grow in width.
                     p.RoundedRect({64, 32}, {62, 30}, 30, Paint::Solid(Color::white));
                 },
                 {0.5f, 0.5f}, {30, 30, 30, 30});
}

std::shared_ptr<engine::Sprite> SwitchKnob() {
    return Drawn("knob", 64, 64, [](engine::Painter& p) {
        p.Circle({32, 30}, 28, Paint::Solid(Color(0, 0, 0, 0.25f)), 3);
        p.Circle({32, 33}, 27, Paint::Solid(Color::white));
    });
}

// Both states have the same outer size and rim, so swapping them doesn't move the layout. They are
// two lambdas because Drawn accepts none that capture the flag.
std::shared_ptr<engine::Sprite> ToolSlot(bool selected) {
    return selected ? Drawn("slot_on", 160, 160,
                            [](engine::Painter& p) {
                                p.RoundedRect({80, 80}, {76, 76}, 30, Paint::Solid(Color(1.f, 0.8f, 0.3f)));
                                p.RoundedRect({80, 80}, {66, 66}, 24, Paint::Solid(Color(1.f, 0.97f, 0.88f)));
                            })
                    : Drawn("slot_off", 160, 160, [](engine::Painter& p) {
                          p.RoundedRect({80, 80}, {76, 76}, 30, Paint::Solid(Color(0.45f, 0.32f, 0.22f)));
                          p.RoundedRect({80, 80}, {66, 66}, 24, Paint::Solid(Color(0.96f, 0.9f, 0.8f)));
                      });
}

std::shared_ptr<engine::AudioClip> CarvingLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "carving", [] {
        // Shavings peeling off: a hiss that scrapes in quick bursts as the grain passes the edge.
        auto bed = engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 1.f, .lowpassHz = 5200, .seed = 41});
        // A separate copy of the samples, which the loop below can shape freely.
        std::vector<float> s = bed->data();
        const float rate = static_cast<float>(engine::synth::kSampleRate);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            // Over the 2 seconds this swell makes 48 whole cycles and the slower chatter 10, so
            // the loudness matches where the loop starts again. Other rates should keep to whole
            // cycles as well. The scrape runs between 0.55 and 1, the chatter between 0.7 and 1.
            const float scrape = 0.55f + 0.45f * std::pow(0.5f + 0.5f * std::sin(6.2831853f * 24.f * t), 2.f);
            const float chatter = 0.85f + 0.15f * std::sin(6.2831853f * 5.f * t);
            s[i] *= scrape * chatter;
        }
        // The level is set last, because the shaping above has changed the peaks.
        return engine::synth::Normalised("WoodCarving", std::move(s), 0.6f);
    });
}

std::shared_ptr<engine::AudioClip> MotorHum() {
    return kit::Cached<engine::AudioClip>(kArt, "motor", [] {
        // The lathe's motor: a low hum with its harmonics and a little bearing noise; whole cycles so it loops.
        const int rate = engine::synth::kSampleRate;
        // Two seconds of samples, in which the 100 Hz base makes 200 cycles and its overtones 400
        // and 600. A new length or pitch has to keep these whole, or the loop clicks.
        std::vector<float> s(static_cast<size_t>(rate * 2));
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float w = 6.2831853f * 100.f * t;
            s[i] = 0.5f * std::sin(w) + 0.25f * std::sin(2 * w) + 0.12f * std::sin(3 * w + 0.5f) +
                   0.05f * (kit::Hash01(static_cast<int>(i), 0, 42) - 0.5f);
        }
        return engine::synth::Normalised("LatheMotor", std::move(s), 0.25f);
    });
}

std::shared_ptr<engine::AudioClip> FinalizeChime() {
    return kit::Cached<engine::AudioClip>(kArt, "finalize", [] {
        return engine::synth::Melody(engine::synth::Instrument::Bell, {{79, 0.f, 0.f}, {86, 0.08f, 0.f}}, 0.6f,
                                     "WoodTurningFinalize");
    });
}

std::shared_ptr<engine::AudioClip> LevelCompleteJingle() {
    return kit::Cached<engine::AudioClip>(kArt, "complete", [] {
        return engine::synth::Melody(engine::synth::Instrument::Marimba,
                                     {{72, 0.f, 0.f}, {76, 0.12f, 0.f}, {79, 0.24f, 0.f}, {84, 0.36f, 0.6f}}, 0.7f,
                                     "WoodTurningComplete");
    });
}

std::shared_ptr<engine::AudioClip> ButtonClick() {
    return kit::Cached<engine::AudioClip>(kArt, "click", [] {
        return engine::synth::Click({.seconds = 0.02f, .frequency = 2400, .volume = 0.7f, .seed = 43},
                                    "WoodTurningClick");
    });
}

void DrawIcon(engine::Painter& p) {
    // Has to come first, as all positions below are fractions of the icon. The painter belongs to
    // the caller and is left in unit coordinates.
    p.UseUnits();
    kit::IconBackground(p, Color(0.42f, 0.62f, 0.72f), Color(0.16f, 0.3f, 0.4f));
    // A turned vase on the lathe, a gouge under it and curls of shavings.
    p.RoundedRect({0.1f, 0.56f}, {0.08f, 0.18f}, 0.03f, Paint::Solid(kIronDark));
    p.RoundedRect({0.9f, 0.56f}, {0.08f, 0.14f}, 0.03f, Paint::Solid(kIronDark));
    // The lower edge runs from left to right and the upper edge comes back from right to left,
    // which closes the outline without a crossing.
    std::vector<Vector2> vase = {{0.18f, 0.44f}, {0.3f, 0.4f},   {0.45f, 0.42f}, {0.58f, 0.5f},
                                 {0.7f, 0.49f},  {0.82f, 0.46f}, {0.82f, 0.66f}, {0.7f, 0.63f},
                                 {0.58f, 0.62f}, {0.45f, 0.7f},  {0.3f, 0.72f},  {0.18f, 0.68f}};
    p.Polygon(vase, Paint::Linear({0, 0.74f}, Color(1.f, 0.88f, 0.62f), {0, 0.38f}, Color(0.62f, 0.36f, 0.16f)));
    for (float x : {0.3f, 0.45f, 0.58f, 0.7f})
        p.Line({x, 0.44f}, {x, 0.68f}, 0.006f, Paint::Solid(Color(0.45f, 0.25f, 0.1f, 0.5f)));
    p.Polygon({{0.46f, 0.36f}, {0.5f, 0.39f}, {0.54f, 0.36f}, {0.54f, 0.2f}, {0.46f, 0.2f}}, Paint::Solid(kSteel));
    p.RoundedRect({0.5f, 0.11f}, {0.05f, 0.1f}, 0.04f, Paint::Solid(Color(0.55f, 0.28f, 0.12f)));
    // Five curls from x = 0.3 to 0.7. Odd ones sit 0.03 lower and each is turned 20 degrees
    // further, so they don't look stamped: k = 3 lies at (0.6, 0.27) and runs from 60 to 310
    // degrees.
    for (int k = 0; k < 5; ++k)
        p.Arc({0.3f + 0.1f * k, 0.3f - 0.03f * (k % 2)}, 0.03f, 0.012f, 20.f * k, 20.f * k + 250.f,
              Paint::Solid(Color(0.98f, 0.84f, 0.58f)));
}

}  // namespace games::woodturning::art
