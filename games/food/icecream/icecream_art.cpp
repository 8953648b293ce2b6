/*
 * Makes the game's meshes, materials, sprites and sounds in code. Pictures are either drawn as
 * shapes with a Painter or computed pixel by pixel through kit::PaintTexture. Nearly all results
 * pass through kit::Cached under kArt and a string key, so the builder runs for the first request
 * and later callers share that object; changing a returned object changes it for all its users.
 * Lit, LitTextured, Unlit and ColourIcon instead make a new object per call. ConeBody and ConeRim
 * both take their size from ConeHeight and ConeRadius, which keeps the two meshes fitted together.
 */
#include "games/food/icecream/icecream_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/assets.h"
#include "engine/assets/meshes.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "engine/render/texture.h"
#include "games/common/families/soft_toys.h"
#include "games/common/procedural.h"

namespace games::icecream::art {

using engine::Color;
using engine::Mathf;
using engine::Paint;
using engine::Painter;
using engine::Rect;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

namespace {

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "icecream";

// Subtracting the floor keeps the result from going negative: -0.25 gives 0.75, where fmod would
// give -0.25. The angle patterns below rely on this, because atan2 returns negative values for
// half of the circle.
float Fract(float v) { return v - std::floor(v); }

// A small deterministic hash in 0..1, for speckles.
float Hash(float x, float y) { return Fract(std::sin(x * 127.1f + y * 311.7f) * 43758.5453f); }

// Clamps t before blending, so callers may pass a ramp that runs past 0 or 1 without getting
// colours outside the range from a to b.
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, Mathf::Clamp01(t)); }

const Color kPink(1.f, 0.55f, 0.72f), kDeepPink(0.9f, 0.3f, 0.52f), kCream(1.f, 0.97f, 0.9f);
const Color kWaffle(0.88f, 0.62f, 0.32f), kWaffleDark(0.62f, 0.38f, 0.16f), kChoco(0.34f, 0.19f, 0.11f);

// The soft serve's outline in units: three stacked ridges and a curled tip above a base at y.
void Swirl(Painter& p, Vector2 base, float width, Color colour) {
    // Both tones come from the one colour passed in, so any flavour keeps the same modelling: the
    // light tone goes 45% of the way to white, the shade keeps 82% of each channel and the same
    // alpha.
    const Color light = Mix(colour, Color::white, 0.45f);
    const Color shade(colour.r * 0.82f, colour.g * 0.82f, colour.b * 0.82f, colour.a);
    const float w = width;
    // Height of the ridge above the base and half its breadth, both as fractions of the swirl's
    // width.
    struct Ridge {
        float y, half;
    } ridges[] = {{0.1f, 0.5f}, {0.32f, 0.4f}, {0.52f, 0.28f}};
    // Goes from the bottom ridge up, so each ridge overlaps the one below it. With base y 0.4 and
    // width 0.52, as in ColourIcon, the centres lie at 0.452, 0.566 and 0.670.
    for (const Ridge& r : ridges) {
        Vector2 c = base + Vector2(0, r.y * w);
        p.Ellipse(c, {r.half * w, 0.14f * w},
                  Paint::Linear(c + Vector2(0, -0.14f * w), shade, c + Vector2(0, 0.14f * w), light));
    }
    // The tip is set 0.03 widths to the right, which gives the curl its lean. It is also the
    // highest point: for base y 0.4 and width 0.52 it ends at about 0.81, inside the unit square.
    p.Circle(base + Vector2(0.03f * w, 0.68f * w), 0.11f * w,
             Paint::Radial(base + Vector2(0.0f, 0.72f * w), 0.14f * w, light, shade));
    p.Ellipse(base + Vector2(-0.16f * w, 0.16f * w), {0.1f * w, 0.04f * w}, Paint::Solid(Color(1, 1, 1, 0.45f)), 10);
}

// The soft edge grows with the horizontal radius, so a shadow 62 wide to each side fades over
// about 22. Call it before the object's own shapes, since later shapes cover earlier ones.
void DropShadow(Painter& p, Vector2 centre, Vector2 radii, float alpha) {
    p.Ellipse(centre, radii, Paint::Solid(Color(0.1f, 0.05f, 0.1f, alpha)), 0, radii.x * 0.35f);
}

// A waffle cone in units: the point at tip, rim of the given half width at top.
void ConeShape(Painter& p, Vector2 tip, float top, float half, bool choco) {
    // The same triangle both fills the body and limits the grooves further down, so a change of
    // outline here carries over to both.
    std::vector<Vector2> body = {tip, {tip.x + half, top}, {tip.x - half, top}};
    p.Polygon(body, Paint::Linear({tip.x - half, top}, kWaffle, {tip.x + half, top}, kWaffleDark), half * 0.04f);
    const float h = top - tip.y;
    // Criss-cross grooves, each cut to the cone's outline.
    const Color groove(kWaffleDark.r, kWaffleDark.g, kWaffleDark.b, 0.6f);
    const float w = half * 0.045f;
    auto grooveLine = [&](Vector2 a, Vector2 b) {
        // The box limits which pixels are tested. It reaches w beyond the line's ends, while the
        // groove is only w / 2 thick to each side, so the groove's edge is not cut by the box.
        Rect box = Rect::MinMaxRect(std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w,
                                    std::max(a.y, b.y) + w);
        p.Fill(
            [&](Vector2 q) {
                // Both terms are signed distances, negative inside their shape. Their maximum is
                // negative only where a point is within w / 2 of the line and also inside the
                // cone, so the lines may start and end outside the outline and still be trimmed to
                // it.
                return std::max(Painter::SegmentDistance(q, a, b) - w * 0.5f, Painter::PolygonDistance(q, body));
            },
            box, Paint::Solid(groove));
    };
    // Nine steps, 0.3 half widths apart, each draw one line per slant. The starts reach 1.2 half
    // widths to either side, beyond the rim, so the slanted lines also cover the corners of the
    // cone.
    for (int k = -4; k <= 4; ++k) {
        float x0 = tip.x + k * half * 0.3f;
        grooveLine({x0 - half * 0.6f, top}, {x0 + half * 0.4f, top - h});
        grooveLine({x0 + half * 0.6f, top}, {x0 - half * 0.4f, top - h});
    }
    // The chocolate coat reaches from 0.18 h below the rim to 0.02 h above it. It has to come
    // after the grooves, which it hides, and before the rim band, which lies on top of it.
    if (choco) p.RoundedRect({tip.x, top - h * 0.08f}, {half * 1.02f, h * 0.1f}, h * 0.05f, Paint::Solid(kChoco));
    p.RoundedRect({tip.x, top}, {half * 1.06f, h * 0.05f}, h * 0.04f,
                  Paint::Solid(choco ? kChoco * 1.15f : kWaffle * 1.05f));
}

// Not cached by itself; callers that want one shared sprite wrap it in kit::Cached. The draw
// callback runs before this returns, so it may capture the caller's locals by reference. UseUnits
// must come first, because the callbacks give coordinates as fractions of the picture.
std::shared_ptr<engine::Sprite> IconSprite(int size, const std::function<void(Painter&)>& draw) {
    Painter p(size, size);
    p.UseUnits();
    draw(p);
    return p.ToSprite(100.f);
}

}  // namespace

// ---------------------------------------------------------------- soft serve and cones

std::shared_ptr<engine::Material> Cream() {
    return kit::Cached<engine::Material>(kArt, "cream", [] {
        // Matte and soft: a faint sheen and a thin rim, so the overlapping pieces read as one swirl.
        auto m = kit::SiliconeMaterial(kCream, 0.3f);
        // A high exponent keeps the rim light close to the silhouette. A lower one would spread it
        // over each piece and make the overlapping pieces stand out from each other again.
        m->SetFloat("_RimPower", 9.f);
        return m;
    });
}

// Measured downward from y = 0: the body's lowest profile point is at -height, and the lip rises a
// few hundredths above zero. Waffle and chocolate cones share the same size.
float ConeHeight(ConeKind kind) { return kind == ConeKind::Cup ? 1.05f : 1.6f; }
float ConeRadius(ConeKind kind) { return kind == ConeKind::Cup ? 0.62f : 0.6f; }

std::shared_ptr<engine::Mesh> ConeBody(ConeKind kind) {
    // The kind's number is part of the key. Without it the first kind asked for would be returned
    // for all the others.
    return kit::Cached<engine::Mesh>(kArt, "cone" + std::to_string(static_cast<int>(kind)), [kind] {
        const float r = ConeRadius(kind), h = ConeHeight(kind);
        // Points are radius and height pairs, listed from the bottom to the lip. The cup starts at
        // radius 0, which closes its base; the cone starts at 0.012, so it ends in a tiny flat
        // ring rather than in a single point.
        std::vector<Vector2> profile;
        if (kind == ConeKind::Cup)
            profile = {{0.f, -h},        {r * 0.62f, -h},    {r, -0.03f},
                       {r + 0.03f, 0.f}, {r + 0.03f, 0.05f}, {r - 0.02f, 0.06f}};
        else
            profile = {
                {0.012f, -h}, {r - 0.02f, -0.06f}, {r + 0.035f, -0.03f}, {r + 0.035f, 0.06f}, {r - 0.03f, 0.08f}};
        return engine::Meshes::Revolve(profile, 40, true);
    });
}

std::shared_ptr<engine::Mesh> ConeRim(ConeKind kind) {
    return kit::Cached<engine::Mesh>(kArt, "rim" + std::to_string(static_cast<int>(kind)), [kind] {
        // The helper below repeats the straight wall of ConeBody, from radius 0.012 at -h to r -
        // 0.02 at -0.06. For r = 0.6 and h = 1.6 it gives 0.58 at y = -0.06, the body's own value.
        // If that wall changes in ConeBody, this formula has to change with it, or the band sinks
        // into the cone or floats off it.
        const float r = ConeRadius(kind), h = ConeHeight(kind);
        // The body's radius at a height below the rim, and a band a little outside it.
        auto radiusAt = [&](float y) { return 0.012f + (r - 0.032f) * (y + h) / (h - 0.06f); };
        std::vector<Vector2> profile;
        if (kind == ConeKind::Cup) {
            profile = {{r * 0.62f + 0.012f, -h + 0.02f}, {r * 0.62f + 0.012f, -h + 0.08f}};  // the cup's foot ring
        } else {
            // The band starts here, 0.46 below the rim, where the wall's radius is about 0.433.
            // Its lower edge stands 0.006 outside the wall and widens to 0.02 within the next
            // 0.04, which forms a small step; from there it follows the wall up and wraps over the
            // lip.
            const float y0 = -0.46f;
            profile = {{radiusAt(y0) + 0.006f, y0},
                       {radiusAt(y0 + 0.04f) + 0.02f, y0 + 0.04f},
                       {radiusAt(-0.1f) + 0.022f, -0.1f},
                       {r + 0.05f, -0.03f},
                       {r + 0.05f, 0.07f},
                       {r - 0.02f, 0.095f}};
        }
        return engine::Meshes::Revolve(profile, 40, false);
    });
}

// Returns a new material on each call, so its colour can be changed without touching other
// objects. Callers that want sharing wrap the call in kit::Cached.
std::shared_ptr<engine::Material> Lit(Color colour, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor("_Color", colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> LitTextured(std::shared_ptr<Texture2D> texture, float gloss) {
    // The tint is white because it multiplies the texture; any other colour would stain the
    // painted pixels.
    auto m = Lit(Color::white, gloss);
    m->SetMainTexture(std::move(texture));
    return m;
}

std::shared_ptr<engine::Material> Chrome() {
    return kit::Cached<engine::Material>(kArt, "chrome", [] { return Lit(Color(0.82f, 0.84f, 0.88f), 0.95f); });
}

std::shared_ptr<engine::Material> Unlit(std::shared_ptr<Texture2D> texture, bool transparent) {
    // The transparent variant blends by the texture's alpha, while the plain one draws the picture
    // as opaque.
    auto m = engine::Material::Create(transparent ? "Unlit/Transparent" : "Unlit/Texture");
    m->SetMainTexture(std::move(texture));
    return m;
}

std::shared_ptr<engine::Material> ConeMaterial(ConeKind kind) {
    // Waffle and chocolate cones get separate materials under separate keys, but both ask for the
    // same "waffletex", so that texture is painted once. The inner kit::Cached call runs while the
    // outer builder is still working, so the cache has to allow nested requests.
    return kit::Cached<engine::Material>(kArt, "conemat" + std::to_string(static_cast<int>(kind)), [kind] {
        if (kind == ConeKind::Cup) {
            auto tex = kit::Cached<Texture2D>(kArt, "cuptex", [] {
                return kit::PaintTexture(256, 64, [](float x, float y) {
                    // Pink and white stripes around, a little shine near the top.
                    float s = Fract(x / 256.f * 12.f);
                    // Turns the position inside one of the twelve repeats into white or pink. Up
                    // to 0.22 from the middle it is white, from 0.245 on it is pink, and the short
                    // ramp between smooths the edge. Twelve whole repeats make the left and right
                    // ends of the texture meet without a break.
                    float stripe = Mathf::Clamp01((std::fabs(s - 0.5f) - 0.22f) * 40.f);
                    Color c = Mix(Color(1.f, 0.98f, 0.97f), kPink, stripe);
                    return Mix(c, Color(1, 1, 1), 0.12f * (y / 64.f));
                });
            });
            return LitTextured(tex, 0.45f);
        }
        auto tex = kit::Cached<Texture2D>(kArt, "waffletex", [] {
            return kit::PaintTexture(128, 128, [](float x, float y) {
                // One diamond cell of the waffle: a raised square with grooves on its diagonals.
                float u = x / 128.f, v = y / 128.f;
                // The two diagonal coordinates each advance by a whole number across the tile, so
                // the pattern matches at all four edges and can be repeated.
                float a = Fract(u + v), b = Fract(u - v);
                // Distance to the nearer groove line, where a fraction equals 0.5. It is 0 in the
                // middle of a groove and grows towards the raised square; the next line reaches
                // the full waffle colour at about 0.11.
                float groove = std::min({std::fabs(a - 0.5f), std::fabs(b - 0.5f)});
                float ridge = Mathf::Clamp01(groove * 9.f);
                Color c = Mix(kWaffleDark, kWaffle, ridge);
                // Runs from 0 on the line a = 0.5 down to -0.05 where a is 0 or 1, so it darkens
                // the tile by up to 5% along one diagonal and never brightens it. That slant gives
                // the flat pattern a lit side.
                float light = 0.1f * (0.5f - std::fabs(a - 0.5f)) - 0.05f;
                c = c * (1.f + light);
                c.a = 1.f;
                float speck = Hash(x, y);
                // The hash exceeds 0.97 for roughly 3% of the pixels. It depends on the pixel's
                // position alone, so the speckles are the same in each run.
                if (speck > 0.97f) c = c * 0.9f;
                return c;
            });
        });
        auto m = LitTextured(tex, 0.25f);
        // Whole repeat counts keep the diamonds unbroken where the end of the texture range meets
        // its start. The two numbers also set how stretched the diamonds look on the cone.
        m->SetMainTextureScale(Vector2(9.f, 6.f));
        return m;
    });
}

std::shared_ptr<engine::Material> RimMaterial(ConeKind kind) {
    if (kind == ConeKind::Cup)
        return kit::Cached<engine::Material>(kArt, "cupfoot", [] { return Lit(Color(1.f, 0.9f, 0.94f), 0.5f); });
    if (kind == ConeKind::Choco)
        return kit::Cached<engine::Material>(kArt, "chocorim", [] { return Lit(kChoco, 0.8f); });
    return kit::Cached<engine::Material>(kArt, "wafflerim", [] { return Lit(kWaffle * 1.02f, 0.3f); });
}

// ---------------------------------------------------------------- sprinkles and fruits

std::shared_ptr<engine::Mesh> RodSprinkle() {
    // One mesh serves all sprinkles of this shape; their colours come from the separate material
    // lists below, so shapes and colours can be combined freely.
    return kit::Cached<engine::Mesh>(kArt, "rod", [] { return engine::Meshes::Capsule(0.022f, 0.15f, 8, 3); });
}

std::shared_ptr<engine::Mesh> PearlSprinkle() {
    return kit::Cached<engine::Mesh>(kArt, "pearl", [] { return engine::Meshes::Sphere(0.04f, 12, 8); });
}

std::shared_ptr<engine::Mesh> ConfettiSprinkle() {
    return kit::Cached<engine::Mesh>(kArt, "confetti", [] { return engine::Meshes::Cylinder(0.045f, 0.014f, 12); });
}

namespace {
// Entry i is stored under the key with i appended, such as "pearl0", which also keeps it apart
// from the mesh named "pearl". The colours and the gloss count only when an entry is first made: a
// second list under a key already used would get the earlier materials back.
std::vector<std::shared_ptr<engine::Material>> Palette(const std::string& key, const std::vector<Color>& colours,
                                                       float gloss) {
    std::vector<std::shared_ptr<engine::Material>> out;
    for (size_t i = 0; i < colours.size(); ++i)
        out.push_back(
            kit::Cached<engine::Material>(kArt, key + std::to_string(i), [&] { return Lit(colours[i], gloss); }));
    return out;
}
}  // namespace

std::vector<std::shared_ptr<engine::Material>> RainbowSprinkles() {
    return Palette("rainbow",
                   {Color(0.95f, 0.25f, 0.35f), Color(1.f, 0.75f, 0.15f), Color(0.35f, 0.8f, 0.4f),
                    Color(0.25f, 0.55f, 0.95f), Color(0.7f, 0.4f, 0.9f), Color(1.f, 0.5f, 0.75f)},
                   0.6f);
}

std::vector<std::shared_ptr<engine::Material>> ChocolateSprinkles() {
    return Palette("chocolate", {Color(0.3f, 0.16f, 0.08f), Color(0.42f, 0.24f, 0.12f), Color(0.22f, 0.12f, 0.07f)},
                   0.55f);
}

std::vector<std::shared_ptr<engine::Material>> PearlColours() {
    return Palette(
        "pearl",
        {Color(1.f, 0.96f, 0.96f), Color(1.f, 0.78f, 0.86f), Color(0.8f, 0.92f, 1.f), Color(0.95f, 0.88f, 0.6f)},
        0.95f);
}

std::vector<std::shared_ptr<engine::Material>> ConfettiColours() {
    return Palette(
        "confetti",
        {Color(1.f, 0.4f, 0.6f), Color(0.3f, 0.8f, 0.95f), Color(1.f, 0.85f, 0.3f), Color(0.55f, 0.9f, 0.5f)}, 0.4f);
}

// The parts are unit-sized meshes, so the last triple of each is the part's size and the two
// before it are its position and its angles in degrees. Meshes and painted skins are cached, while
// parts coloured directly with Lit get a new material on each call. A caller that places many
// fruits can keep the returned list and reuse it.
std::vector<Part> Fruit(FruitKind kind) {
    switch (kind) {
        case FruitKind::Strawberry: {
            auto skin = kit::Cached<engine::Material>(kArt, "strawberry", [] {
                auto tex = kit::PaintTexture(128, 64, [](float x, float y) {
                    // Red skin with rows of small golden seeds.
                    Color c = Mix(Color(0.78f, 0.06f, 0.12f), Color(0.98f, 0.22f, 0.25f), y / 64.f);
                    float cx = std::round(x / 10.f) * 10.f + (static_cast<int>(std::round(y / 8.f)) % 2) * 5.f;
                    float cy = std::round(y / 8.f) * 8.f;
                    // Stretching the vertical distance by 1.6 makes the seeds wider than tall in
                    // the texture. The blend after it is pure gold up to 1.2 from the centre and
                    // pure skin from 2.2 on.
                    float d = std::hypot(x - cx, (y - cy) * 1.6f);
                    return Mix(Color(1.f, 0.85f, 0.35f), c, Mathf::Clamp01(d - 1.2f));
                });
                return LitTextured(tex, 0.75f);
            });
            return {{kit::Cached<engine::Mesh>(kArt, "berry", [] { return engine::Meshes::Sphere(0.5f, 20, 14); }),
                     skin,
                     {0, 0, 0},
                     {0, 0, 0},
                     {0.28f, 0.32f, 0.28f}},
                    {kit::Cached<engine::Mesh>(kArt, "leaf", [] { return engine::Meshes::Cone(0.5f, 0.5f, 7); }),
                     Lit(Color(0.25f, 0.65f, 0.22f), 0.4f),
                     {0, 0.14f, 0},
                     {0, 0, 0},
                     {0.26f, 0.06f, 0.26f}}};
        }
        case FruitKind::Cherry:
            // The stem is a unit cylinder scaled to 0.018 thick and 0.2 long and leaned by 18
            // degrees. Its centre lies at 0.2, so its lower end is at about 0.1, just inside the
            // cherry, whose top is at 0.11.
            return {{kit::Cached<engine::Mesh>(kArt, "cherry", [] { return engine::Meshes::Sphere(0.5f, 20, 14); }),
                     Lit(Color(0.72f, 0.03f, 0.1f), 0.95f),
                     {0, 0, 0},
                     {0, 0, 0},
                     {0.24f, 0.22f, 0.24f}},
                    {kit::Cached<engine::Mesh>(kArt, "stem", [] { return engine::Meshes::Cylinder(0.5f, 1.f, 6); }),
                     Lit(Color(0.35f, 0.45f, 0.15f), 0.3f),
                     {0.03f, 0.2f, 0},
                     {0, 0, -18},
                     {0.018f, 0.2f, 0.018f}}};
        case FruitKind::Blueberry: {
            // The three berries of one call share this material, so recolouring one of them
            // recolours the whole cluster.
            auto skin = Lit(Color(0.22f, 0.28f, 0.58f), 0.55f);
            auto mesh =
                kit::Cached<engine::Mesh>(kArt, "blueberry", [] { return engine::Meshes::Sphere(0.5f, 16, 10); });
            return {{mesh, skin, {-0.07f, -0.02f, 0}, {0, 0, 0}, {0.15f, 0.14f, 0.15f}},
                    {mesh, skin, {0.07f, -0.02f, 0.02f}, {0, 0, 0}, {0.15f, 0.14f, 0.15f}},
                    {mesh, skin, {0.0f, 0.08f, 0.01f}, {0, 0, 0}, {0.15f, 0.14f, 0.15f}}};
        }
        case FruitKind::Kiwi:
        case FruitKind::Banana: {
            // Both fruits are the same slice, a disc in front of a flat cylinder, and share those
            // two meshes. They differ in the painted face and the colour of the edge, so the face
            // needs a key of its own for each fruit.
            const bool kiwi = kind == FruitKind::Kiwi;
            auto face = kit::Cached<engine::Material>(kArt, kiwi ? "kiwiface" : "bananaface", [kiwi] {
                auto tex = kit::PaintTexture(128, 128, [kiwi](float x, float y) {
                    // Maps the tile to -1..1 around its centre. r is 1 at the middle of each edge,
                    // which is where the round disc ends, and a is the angle used for seeds and
                    // rays.
                    float u = (x - 64.f) / 64.f, v = (y - 64.f) / 64.f, r = std::sqrt(u * u + v * v),
                          a = std::atan2(v, u);
                    if (kiwi) {
                        // The pale core ends at r = 0.18 and the flesh is fully green from about
                        // 0.35 on.
                        Color flesh = Mix(Color(0.98f, 0.97f, 0.8f), Color(0.45f, 0.75f, 0.12f),
                                          Mathf::Clamp01((r - 0.18f) * 6.f));
                        // Divides the circle into 22 sectors; a seed fills the middle 32% of each
                        // within the ring from 0.32 to 0.44. The count must stay whole, or a cut
                        // seed would show where the angle jumps from pi to -pi.
                        float seeds = std::fabs(Fract(a / (2 * Mathf::PI) * 22.f) - 0.5f);
                        if (r > 0.32f && r < 0.44f && seeds < 0.16f) flesh = Color(0.1f, 0.08f, 0.05f);
                        if (r > 0.9f) flesh = Color(0.45f, 0.33f, 0.15f);
                        // Changes the brightness by up to 6% in 28 rays. They are absent inside r
                        // = 0.45 and reach full strength at about 0.78, so the core stays plain.
                        float rays = 0.06f * std::sin(a * 28.f) * Mathf::Clamp01((r - 0.45f) * 3.f);
                        return flesh * (1.f + rays);
                    }
                    Color flesh = Mix(Color(1.f, 0.96f, 0.72f), Color(0.98f, 0.9f, 0.55f), r);
                    // The marks lie around the borders of three sectors, taking 30% of each,
                    // between r = 0.08 and 0.2. This makes three short dark strokes around a clear
                    // centre.
                    if (r < 0.2f && std::fabs(Fract(a / (2 * Mathf::PI) * 3.f) - 0.5f) > 0.35f && r > 0.08f)
                        flesh = Color(0.55f, 0.42f, 0.25f);
                    if (r > 0.93f) flesh = Color(0.96f, 0.85f, 0.45f);
                    return flesh;
                });
                return LitTextured(tex, 0.6f);
            });
            // The cylinder is turned 90 degrees about x so that its axis points along z, and is
            // flattened to 0.02. The face lies at z = -0.021, just clear of it, so the two
            // surfaces do not flicker through each other. Making the slice thicker means moving
            // the face as well.
            return {
                {kit::Cached<engine::Mesh>(kArt, "sliceface", [] { return engine::Meshes::Disc(0.5f, 8); }),
                 face,
                 {0, 0, -0.021f},
                 {0, 0, 0},
                 {0.34f, 0.34f, 1.f}},
                {kit::Cached<engine::Mesh>(kArt, "slicerim", [] { return engine::Meshes::Cylinder(0.5f, 1.f, 24); }),
                 Lit(kiwi ? Color(0.45f, 0.33f, 0.15f) : Color(0.98f, 0.9f, 0.55f), 0.3f),
                 {0, 0, 0},
                 {90, 0, 0},
                 {0.34f, 0.02f, 0.34f}}};
        }
    }
    // Reached when the value matches none of the kinds above; the caller then gets an empty list
    // and has nothing to place.
    return {};
}

// ---------------------------------------------------------------- the scene's pictures

std::shared_ptr<engine::Sprite> Background(int index) {
    // Clamping comes before the key is built, so an index out of range returns the nearest valid
    // background and shares its cache entry instead of painting a copy.
    index = std::clamp(index, 0, kBackgrounds - 1);
    return kit::Cached<engine::Sprite>(kArt, "bg" + std::to_string(index), [index] {
        const int w = 360, h = 640;
        std::shared_ptr<Texture2D> tex;
        switch (index) {
            case 0:
                tex = kit::PaintTexture(w, h, [](float x, float y) {
                    // Candy stripes over a pale wainscot.
                    float s = Fract(x / 45.f);
                    Color c = Mix(Color(1.f, 0.86f, 0.91f), Color(1.f, 0.76f, 0.85f),
                                  Mathf::Clamp01((std::fabs(s - 0.5f) - 0.25f) * 20.f));
                    // Replaces the stripes in the lower 200 rows by boards 60 pixels wide. The
                    // darker colour starts at 93% of a board's width, which leaves a joint of
                    // about four pixels.
                    if (y < 200.f)
                        c = Mix(Color(0.98f, 0.93f, 0.95f), Color(0.93f, 0.84f, 0.88f),
                                Mathf::Clamp01((Fract(x / 60.f) - 0.93f) * 30.f));
                    // The rail is painted last and covers six rows to either side of y = 200,
                    // which hides the hard change between wall and boards.
                    if (std::fabs(y - 200.f) < 6.f) c = Color(0.95f, 0.55f, 0.7f);
                    // Darkens towards the left and right edges: nothing in the middle, 3% halfway
                    // out and 12% at the edge, since the distance is squared.
                    return c * (1.f - 0.12f * std::pow(std::fabs(x / w - 0.5f) * 2.f, 2.f));
                });
                break;
            case 1:
                tex = kit::PaintTexture(w, h, [](float x, float y) {
                    // Mint with staggered white dots.
                    float row = std::round(y / 40.f);
                    // Odd rows are moved by 20 before rounding and moved back after it, so each
                    // pixel finds the nearest dot of its own row. For x = 55 in row 1: 35 / 40
                    // rounds to 1, and 40 + 20 puts the centre at 60.
                    float cx = std::round((x - (static_cast<int>(row) % 2) * 20.f) / 40.f) * 40.f +
                               (static_cast<int>(row) % 2) * 20.f;
                    float d = std::hypot(x - cx, y - row * 40.f) - 7.f;
                    // d is the signed distance to a dot of radius 7. Adding 0.5 and clamping
                    // spreads the edge over one pixel, which keeps it smooth.
                    Color c = Mix(Color(1, 1, 1), Color(0.7f, 0.92f, 0.85f), Mathf::Clamp01(d + 0.5f));
                    return c * (1.f - 0.1f * std::pow(std::fabs(x / w - 0.5f) * 2.f, 2.f));
                });
                break;
            case 2:
                tex = kit::PaintTexture(w, h, [](float x, float y) {
                    // A summer sky with soft clouds.
                    Color c = Mix(Color(1.f, 0.93f, 0.86f), Color(0.45f, 0.72f, 0.98f), y / 640.f);
                    auto blob = [&](float cx, float cy, float r) {
                        // Full strength inside the radius, then a fade over 10 units. The vertical
                        // distance counts 1.8 times, so the puffs are wider than they are tall.
                        return Mathf::Clamp01(1.f - (std::hypot(x - cx, (y - cy) * 1.8f) - r) / 10.f);
                    };
                    float cloud = 0.f;
                    const float clouds[][3] = {{70, 520, 40},  {115, 530, 46}, {160, 515, 34}, {250, 420, 36},
                                               {295, 430, 42}, {330, 415, 30}, {40, 330, 30},  {80, 338, 36}};
                    // Takes the strongest puff instead of adding them up, so overlapping puffs
                    // merge into one cloud without a bright patch where they meet.
                    for (const auto& k : clouds) cloud = std::max(cloud, blob(k[0], k[1], k[2]));
                    return Mix(c, Color(1, 1, 1), cloud * 0.95f);
                });
                break;
            default:
                tex = kit::PaintTexture(w, h, [](float x, float y) {
                    // Warm wooden planks with a string of lights.
                    float plank = std::floor(x / 52.f);
                    // Hashing the plank's number gives one tone per plank, between 0.9 and 1.02,
                    // so neighbours differ but a plank stays even along its length.
                    float tone = 0.9f + 0.12f * Hash(plank, 3.f);
                    float grain = 0.04f * std::sin(y * 0.09f + plank * 3.f + std::sin(y * 0.013f) * 4.f);
                    Color c = Color(0.72f, 0.5f, 0.33f) * (tone + grain);
                    if (Fract(x / 52.f) < 0.04f) c = c * 0.7f;
                    // The wire is held at y = 560 every 120 pixels and hangs 40 lower halfway
                    // between, at 520.
                    float sag = 560.f - 40.f * std::sin(Fract(x / 120.f) * Mathf::PI);
                    if (std::fabs(y - sag) < 1.5f) c = Color(0.2f, 0.15f, 0.12f);
                    float bulbX = std::round(x / 30.f) * 30.f;
                    // Uses the bulb's own x, not the pixel's, so all pixels around a bulb agree on
                    // its centre and it comes out round. For a bulb at x = 60 the wire is at 520
                    // and the bulb 10 below it, at 510. This repeats the formula for the wire, so
                    // the two have to be changed together.
                    float bulbY = 560.f - 40.f * std::sin(Fract(bulbX / 120.f) * Mathf::PI) - 10.f;
                    float d = std::hypot(x - bulbX, y - bulbY);
                    const Color bulbs[] = {Color(1.f, 0.85f, 0.4f), Color(1.f, 0.55f, 0.7f), Color(0.6f, 0.9f, 1.f)};
                    Color bulb = bulbs[static_cast<int>(std::round(x / 30.f)) % 3];
                    // The halo fades out at 18 pixels and has to be mixed in before the solid
                    // bulb, which then covers its inner 6 pixels.
                    c = Mix(c, bulb * 1.1f, Mathf::Clamp01(1.f - d / 18.f) * 0.35f);
                    if (d < 6.f) c = bulb;
                    // Sets full opacity, whatever the colour scalings above did to alpha.
                    c.a = 1.f;
                    return c;
                });
                break;
        }
        tex->name = std::string("Parlour") + std::to_string(index);
        return engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                      Vector2(0.5f, 0.5f), 100.f);
    });
}

std::shared_ptr<engine::Sprite> Sunburst() {
    return kit::Cached<engine::Sprite>(kArt, "sunburst", [] {
        auto tex = kit::PaintTexture(256, 256, [](float x, float y) {
            float u = (x - 128.f) / 128.f, v = (y - 128.f) / 128.f, r = std::sqrt(u * u + v * v);
            // Counts sixteen rays around the circle. The value jumps from 8 to -8 where the angle
            // wraps, and as both are whole numbers no ray is cut there.
            float a = std::atan2(v, u) / (2 * Mathf::PI) * 16.f;
            float ray = Mathf::Clamp01((std::fabs(Fract(a) - 0.5f) - 0.22f) * 12.f);
            // Fades to nothing at the centre and again at r = 1, so neither the crowded middle nor
            // the square corners of the texture show. The product is highest at r = 0.25, where a
            // ray's alpha reaches 0.75 * 0.38, or about 0.29.
            float fade = Mathf::Clamp01(1.f - r) * Mathf::Clamp01(r * 4.f);
            return Color(1, 1, 1, ray * fade * 0.38f);
        });
        // 256 / 9 pixels per unit makes the picture nine units wide. If the texture size changes,
        // this number has to follow.
        return engine::Sprite::Create(tex, engine::Rect(0, 0, 256, 256), Vector2(0.5f, 0.5f), 256.f / 9.f);
    });
}

std::shared_ptr<engine::Sprite> Counter() {
    return kit::Cached<engine::Sprite>(kArt, "counter", [] {
        const int w = 600, h = 120;
        auto tex = kit::PaintTexture(w, h, [](float x, float y) {
            const float top = 100.f;
            if (y > top) {
                // Marble: white with soft grey veins, a bright front edge.
                float vein = std::fabs(std::sin(x * 0.03f + std::sin(x * 0.011f) * 3.f + y * 0.2f));
                Color c = Mix(Color(0.86f, 0.86f, 0.9f), Color(0.98f, 0.98f, 0.99f), Mathf::Clamp01(vein * 3.f));
                if (y < top + 3.f) c = Color(0.8f, 0.8f, 0.85f);
                return c;
            }
            // The cabinet: pink panels with cream frames.
            float panel = Fract(x / 100.f);
            // The uprights take 6 pixels on either side of each 100-pixel border, and rails of 10
            // rows at the top and 8 at the bottom close the frame.
            bool frame = panel < 0.06f || panel > 0.94f || y > top - 10.f || y < 8.f;
            Color c =
                frame ? Color(1.f, 0.93f, 0.88f) : Mix(Color(0.96f, 0.56f, 0.7f), Color(1.f, 0.68f, 0.8f), y / top);
            // A shadow four rows high right under the top rail. It is applied after the panel and
            // frame colours, so it crosses both.
            if (y > top - 14.f && y <= top - 10.f) c = c * 0.85f;
            return c;
        });
        // The pivot is the middle of the top edge, so placing the sprite sets the height of the
        // worktop. At 50 pixels per unit it measures 12 by 2.4 units.
        return engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                      Vector2(0.5f, 1.f), 50.f);
    });
}

std::shared_ptr<engine::Sprite> SprinkleJar() {
    return kit::Cached<engine::Sprite>(kArt, "jar", [] {
        Painter p(160, 220);
        DropShadow(p, {80, 14}, {62, 10}, 0.25f);
        // Glass body, sprinkles inside, a pink lid.
        p.RoundedRect({80, 95}, {62, 80}, 26, Paint::Solid(Color(0.86f, 0.94f, 1.f, 0.55f)));
        const Color colours[] = {Color(0.95f, 0.25f, 0.35f), Color(1.f, 0.75f, 0.15f), Color(0.35f, 0.8f, 0.4f),
                                 Color(0.25f, 0.55f, 0.95f), Color(0.7f, 0.4f, 0.9f),  Color(1.f, 1.f, 1.f)};
        for (int i = 0; i < 150; ++i) {
            // Hashing the index gives each sprinkle a fixed place, x from 30 to 130 and y from 26
            // to 121, within the glass that spans 18 to 142 and 15 to 175. The jar therefore looks
            // the same in each run.
            float x = 30 + Hash(static_cast<float>(i), 1.f) * 100, y = 26 + Hash(static_cast<float>(i), 2.f) * 95;
            float a = Hash(static_cast<float>(i), 3.f) * 180.f;
            Vector2 d(std::cos(a) * 5.f, std::sin(a) * 5.f);
            p.Line({x - d.x, y - d.y}, {x + d.x, y + d.y}, 4.f, Paint::Solid(colours[i % 6]));
        }
        // A second layer in the shape of the body, drawn over the sprinkles. Its shine fades out
        // at x = 60 and makes them appear to be behind the glass.
        p.RoundedRect({80, 95}, {62, 80}, 26,
                      Paint::Linear({18, 95}, Color(1, 1, 1, 0.35f), {60, 95}, Color(1, 1, 1, 0.f)));
        p.RoundedRect({44, 110}, {6, 50}, 6, Paint::Solid(Color(1, 1, 1, 0.5f)));
        p.RoundedRect({80, 186}, {58, 16}, 8, Paint::Linear({80, 170}, kDeepPink, {80, 202}, kPink));
        p.RoundedRect({80, 206}, {20, 8}, 6, Paint::Solid(kDeepPink));
        // The pivot is the middle of the bottom edge, so the jar stands on the point where it is
        // placed.
        return p.ToSprite(100.f, {0.5f, 0.f});
    });
}

std::shared_ptr<engine::Sprite> MenuBoard() {
    return kit::Cached<engine::Sprite>(kArt, "menu", [] {
        Painter p(180, 230);
        DropShadow(p, {90, 12}, {70, 9}, 0.25f);
        // An A-frame chalkboard with a drawn cone and three dots of price.
        p.Line({40, 6}, {60, 200}, 10, Paint::Solid(Color(0.6f, 0.4f, 0.25f)));
        p.Line({140, 6}, {120, 200}, 10, Paint::Solid(Color(0.6f, 0.4f, 0.25f)));
        p.RoundedRect({90, 130}, {70, 88}, 10, Paint::Solid(Color(0.55f, 0.36f, 0.22f)));
        p.RoundedRect({90, 130}, {60, 78}, 6, Paint::Solid(Color(0.16f, 0.2f, 0.2f)));
        const Paint chalk = Paint::Solid(Color(1, 1, 1, 0.85f));
        p.Line({90, 80}, {72, 130}, 4, chalk);
        p.Line({90, 80}, {108, 130}, 4, chalk);
        p.Line({72, 130}, {108, 130}, 4, chalk);
        p.Arc({90, 132}, 20, 4, 0, 180, Paint::Solid(Color(1.f, 0.7f, 0.8f, 0.9f)));
        p.Arc({90, 150}, 13, 4, 0, 180, Paint::Solid(Color(1.f, 0.7f, 0.8f, 0.9f)));
        p.Circle({90, 168}, 4, Paint::Solid(Color(1.f, 0.7f, 0.8f, 0.9f)));
        for (int i = 0; i < 3; ++i) p.Circle({66.f + 24.f * i, 188}, 4, Paint::Solid(Color(1.f, 0.9f, 0.5f, 0.9f)));
        return p.ToSprite(100.f, {0.5f, 0.f});
    });
}

std::shared_ptr<engine::Sprite> SoftDot() {
    return kit::Cached<engine::Sprite>(kArt, "softdot", [] {
        Painter p(64, 64);
        // The gradient runs out at 28 while the disc has a radius of 24 with a soft edge, so both
        // fades overlap and no outline is visible.
        p.Circle({32, 32}, 24, Paint::Radial({32, 32}, 28, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)), 6);
        return p.ToSprite(64.f);
    });
}

// ---------------------------------------------------------------- the bar

namespace {

// Draws in fractions of the picture, so the painter must already be in unit mode, as IconSprite
// sets it. Numbers other than 0 to 4 give the eraser. FruitIcon also uses picture 2, so a change
// to the strawberry shows in both places.
void CategoryPicture(Painter& p, int category) {
    switch (category) {
        case 0: {  // colours: three drops of cream colour
            const Color c[] = {Color(1.f, 0.5f, 0.7f), Color(0.45f, 0.85f, 0.7f), Color(1.f, 0.85f, 0.35f)};
            const Vector2 at[] = {{0.38f, 0.56f}, {0.62f, 0.56f}, {0.5f, 0.38f}};
            for (int i = 0; i < 3; ++i)
                p.Circle(at[i], 0.15f,
                         Paint::Radial(at[i] + Vector2(-0.04f, 0.05f), 0.18f, Mix(c[i], Color::white, 0.5f), c[i]));
            break;
        }
        case 1: {  // sprinkles
            const Color c[] = {Color(0.95f, 0.25f, 0.35f), Color(1.f, 0.75f, 0.15f), Color(0.35f, 0.8f, 0.4f),
                               Color(0.25f, 0.55f, 0.95f), Color(0.7f, 0.4f, 0.9f),  Color(1.f, 0.5f, 0.75f)};
            for (int i = 0; i < 11; ++i) {
                float x = 0.3f + Hash(static_cast<float>(i), 7.f) * 0.4f,
                      y = 0.3f + Hash(static_cast<float>(i), 9.f) * 0.4f;
                float a = Hash(static_cast<float>(i), 5.f) * 3.f;
                Vector2 d(std::cos(a) * 0.05f, std::sin(a) * 0.05f);
                p.Line(Vector2(x, y) - d, Vector2(x, y) + d, 0.035f, Paint::Solid(c[i % 6]));
            }
            break;
        }
        case 2: {  // a strawberry
            std::vector<Vector2> berry = {{0.5f, 0.24f}, {0.68f, 0.5f},  {0.64f, 0.62f},
                                          {0.5f, 0.66f}, {0.36f, 0.62f}, {0.32f, 0.5f}};
            p.Polygon(berry,
                      Paint::Linear({0.5f, 0.24f}, Color(0.75f, 0.05f, 0.12f), {0.5f, 0.66f}, Color(1.f, 0.3f, 0.3f)),
                      0.06f);
            // Seeds in rows of three, the middle row shifted by half a gap. Seed 4 is column 1 of
            // row 1: x = 0.42 + 0.08 + 0.04 = 0.54 and y = 0.44. The eighth seed leaves the last
            // row one short.
            for (int i = 0; i < 8; ++i)
                p.Ellipse({0.42f + 0.08f * (i % 3) + (i / 3 % 2) * 0.04f, 0.36f + 0.08f * (i / 3)}, {0.012f, 0.018f},
                          Paint::Solid(Color(1.f, 0.88f, 0.4f)));
            p.Star({0.5f, 0.68f}, 0.12f, 0.05f, 5, Paint::Solid(Color(0.25f, 0.65f, 0.22f)), 90);
            break;
        }
        case 3:  // a cone with a swirl
            // The cone comes first and the swirl starts at 0.47, just under the rim at 0.5, so the
            // lowest ridge covers the rim and no gap shows between them.
            ConeShape(p, {0.5f, 0.2f}, 0.5f, 0.15f, false);
            Swirl(p, {0.5f, 0.47f}, 0.36f, kCream);
            break;
        case 4: {  // a framed picture
            p.RoundedRect({0.5f, 0.5f}, {0.25f, 0.2f}, 0.04f, Paint::Solid(Color(0.85f, 0.6f, 0.35f)));
            p.RoundedRect({0.5f, 0.5f}, {0.2f, 0.15f}, 0.02f,
                          Paint::Linear({0.5f, 0.35f}, Color(1.f, 0.9f, 0.8f), {0.5f, 0.65f}, Color(0.5f, 0.75f, 1.f)));
            p.Polygon({{0.31f, 0.36f}, {0.44f, 0.56f}, {0.55f, 0.42f}, {0.62f, 0.5f}, {0.69f, 0.36f}},
                      Paint::Solid(Color(0.4f, 0.75f, 0.45f)));
            p.Circle({0.6f, 0.57f}, 0.04f, Paint::Solid(Color(1.f, 0.85f, 0.3f)));
            break;
        }
        default: {  // the remover: an eraser
            p.RoundedRect({0.5f, 0.5f}, {0.24f, 0.12f}, 0.05f, Paint::Solid(Color(1.f, 0.6f, 0.7f)), 30);
            p.RoundedRect({0.41f, 0.45f}, {0.1f, 0.12f}, 0.04f, Paint::Solid(Color(0.35f, 0.6f, 0.95f)), 30);
            p.Line({0.22f, 0.26f}, {0.5f, 0.26f}, 0.02f, Paint::Solid(Color(0.6f, 0.6f, 0.65f, 0.7f)));
            break;
        }
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> CategoryButton(int category, bool highlighted) {
    // The suffix h or n gives the two states separate entries, so switching a button between them
    // after the first time only swaps sprites.
    return kit::Cached<engine::Sprite>(
        kArt, "cat" + std::to_string(category) + (highlighted ? "h" : "n"), [category, highlighted] {
            return IconSprite(200, [&](Painter& p) {
                p.Circle({0.5f, 0.48f}, 0.45f, Paint::Solid(Color(0.35f, 0.1f, 0.25f, 0.28f)), 0.04f);
                if (highlighted) {
                    p.Circle({0.5f, 0.5f}, 0.45f, Paint::Linear({0.5f, 0.05f}, kDeepPink, {0.5f, 0.95f}, kPink));
                    // The white disc is 0.08 smaller in radius than the pink one under it. What
                    // remains visible of the pink is the ring that marks the chosen category.
                    p.Circle({0.5f, 0.5f}, 0.37f, Paint::Solid(Color(1, 1, 1)));
                } else {
                    p.Circle({0.5f, 0.5f}, 0.45f,
                             Paint::Linear({0.5f, 0.05f}, Color(0.95f, 0.93f, 0.96f), {0.5f, 0.95f}, Color::white));
                }
                CategoryPicture(p, category);
            });
        });
}

std::shared_ptr<engine::Sprite> Card() {
    return kit::Cached<engine::Sprite>(kArt, "card", [] {
        return IconSprite(160, [](Painter& p) {
            p.RoundedRect({0.5f, 0.48f}, {0.44f, 0.44f}, 0.12f, Paint::Solid(Color(0.4f, 0.15f, 0.3f, 0.22f)), 0,
                          0.03f);
            p.RoundedRect({0.5f, 0.5f}, {0.44f, 0.44f}, 0.12f,
                          Paint::Linear({0.5f, 0.06f}, Color(1.f, 0.94f, 0.97f), {0.5f, 0.94f}, Color::white));
        });
    });
}

std::shared_ptr<engine::Sprite> PanelBack() {
    return kit::Cached<engine::Sprite>(kArt, "panel", [] {
        Painter p(128, 128);
        p.RoundedRect({64, 64}, {60, 60}, 40, Paint::Solid(Color(1.f, 0.97f, 0.99f, 0.94f)));
        // The four borders of 44 are the margin of 4 plus the corner radius of 40, so the round
        // corners keep their shape when the panel is stretched. Changing the radius or the margin
        // means changing the borders too.
        return p.ToSprite(100.f, {0.5f, 0.5f}, engine::Vector4(44, 44, 44, 44));
    });
}

std::shared_ptr<engine::Sprite> Glow() {
    return kit::Cached<engine::Sprite>(kArt, "glow", [] {
        Painter p(128, 128);
        // Plain white fading to clear, so the colour can be chosen by tinting the sprite where it
        // is used.
        p.Circle({64, 64}, 58, Paint::Radial({64, 64}, 60, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> ResetButton() {
    return kit::Cached<engine::Sprite>(kArt, "reset", [] {
        return IconSprite(160, [](Painter& p) {
            p.Circle({0.5f, 0.47f}, 0.45f, Paint::Solid(Color(0.3f, 0.1f, 0.2f, 0.3f)), 0.04f);
            p.Circle({0.5f, 0.5f}, 0.45f,
                     Paint::Linear({0.5f, 0.05f}, Color(0.95f, 0.93f, 0.96f), {0.5f, 0.95f}, Color::white));
            // The arc leaves the sixty degrees from 0 to 60 open. The arrow head below is placed
            // at the 60 degree end, near (0.61, 0.69), so the angle and the triangle have to be
            // moved together.
            p.Arc({0.5f, 0.5f}, 0.22f, 0.07f, 60, 360, Paint::Solid(kDeepPink));
            p.Polygon({{0.62f, 0.78f}, {0.8f, 0.64f}, {0.58f, 0.58f}}, Paint::Solid(kDeepPink), 0.01f);
        });
    });
}

// Paints a new sprite on each call, as no cache key is formed from the colour. Keep the result
// instead of asking for it repeatedly.
std::shared_ptr<engine::Sprite> ColourIcon(Color colour) {
    return IconSprite(160, [&](Painter& p) {
        ConeShape(p, {0.5f, 0.12f}, 0.42f, 0.16f, false);
        Swirl(p, {0.5f, 0.4f}, 0.52f, colour);
    });
}

std::shared_ptr<engine::Sprite> SprinkleIcon(int kind) {
    return kit::Cached<engine::Sprite>(kArt, "sprinkleicon" + std::to_string(kind), [kind] {
        return IconSprite(160, [kind](Painter& p) {
            p.Ellipse({0.5f, 0.3f}, {0.3f, 0.08f}, Paint::Solid(Color(0.4f, 0.2f, 0.3f, 0.15f)), 0, 0.03f);
            // These four lists repeat the colours of the sprinkle materials further up, in the
            // same order. An edit to one place needs the same edit in the other, or the icon no
            // longer matches what falls on the ice cream.
            const Color rainbow[] = {Color(0.95f, 0.25f, 0.35f), Color(1.f, 0.75f, 0.15f), Color(0.35f, 0.8f, 0.4f),
                                     Color(0.25f, 0.55f, 0.95f), Color(0.7f, 0.4f, 0.9f),  Color(1.f, 0.5f, 0.75f)};
            const Color choco[] = {Color(0.3f, 0.16f, 0.08f), Color(0.42f, 0.24f, 0.12f), Color(0.22f, 0.12f, 0.07f)};
            const Color pearl[] = {Color(1.f, 0.96f, 0.96f), Color(1.f, 0.78f, 0.86f), Color(0.8f, 0.92f, 1.f),
                                   Color(0.95f, 0.88f, 0.6f)};
            const Color confetti[] = {Color(1.f, 0.4f, 0.6f), Color(0.3f, 0.8f, 0.95f), Color(1.f, 0.85f, 0.3f),
                                      Color(0.55f, 0.9f, 0.5f)};
            for (int i = 0; i < 22; ++i) {
                // Adding the kind to the hash input gives each icon its own scatter. The angle
                // below leaves it out, so sprinkle i is turned the same way in all of them.
                float x = 0.2f + Hash(static_cast<float>(i), 11.f + kind) * 0.6f;
                float y = 0.25f + Hash(static_cast<float>(i), 13.f + kind) * 0.5f;
                float a = Hash(static_cast<float>(i), 17.f) * 3.14f;
                Vector2 c(x, y), d(std::cos(a) * 0.05f, std::sin(a) * 0.05f);
                switch (kind) {
                    case 0:
                        p.Line(c - d, c + d, 0.035f, Paint::Solid(rainbow[i % 6]));
                        break;
                    case 1:
                        p.Line(c - d, c + d, 0.035f, Paint::Solid(choco[i % 3]));
                        break;
                    case 2:
                        p.Circle(c, 0.035f,
                                 Paint::Radial(c + Vector2(-0.01f, 0.012f), 0.04f, Color::white, pearl[i % 4]));
                        break;
                    default:
                        // The angle a is in radians, as the cosine and sine above need, while the
                        // ellipse takes degrees; 57 is a close enough factor for a random turn.
                        p.Ellipse(c, {0.04f, 0.03f}, Paint::Solid(confetti[i % 4]), a * 57.f);
                        break;
                }
            }
        });
    });
}

std::shared_ptr<engine::Sprite> FruitIcon(FruitKind kind) {
    return kit::Cached<engine::Sprite>(kArt, "fruiticon" + std::to_string(static_cast<int>(kind)), [kind] {
        return IconSprite(160, [kind](Painter& p) {
            p.Ellipse({0.5f, 0.2f}, {0.26f, 0.06f}, Paint::Solid(Color(0.4f, 0.2f, 0.3f, 0.18f)), 0, 0.03f);
            // There is no default case: a kind that is added without a picture here shows just the
            // shadow.
            switch (kind) {
                case FruitKind::Strawberry:
                    CategoryPicture(p, 2);
                    break;
                case FruitKind::Cherry:
                    p.Line({0.5f, 0.75f}, {0.38f, 0.45f}, 0.025f, Paint::Solid(Color(0.35f, 0.45f, 0.15f)));
                    p.Line({0.5f, 0.75f}, {0.64f, 0.42f}, 0.025f, Paint::Solid(Color(0.35f, 0.45f, 0.15f)));
                    for (Vector2 c : {Vector2(0.36f, 0.36f), Vector2(0.64f, 0.34f)})
                        p.Circle(c, 0.13f,
                                 Paint::Radial(c + Vector2(-0.04f, 0.05f), 0.16f, Color(1.f, 0.4f, 0.45f),
                                               Color(0.65f, 0.02f, 0.1f)));
                    p.Ellipse({0.5f, 0.77f}, {0.08f, 0.035f}, Paint::Solid(Color(0.3f, 0.65f, 0.25f)), 20);
                    break;
                case FruitKind::Blueberry:
                    for (Vector2 c : {Vector2(0.38f, 0.38f), Vector2(0.62f, 0.38f), Vector2(0.5f, 0.58f)}) {
                        p.Circle(c, 0.13f,
                                 Paint::Radial(c + Vector2(-0.04f, 0.05f), 0.17f, Color(0.5f, 0.55f, 0.85f),
                                               Color(0.16f, 0.2f, 0.45f)));
                        p.Star(c + Vector2(0, 0.05f), 0.035f, 0.015f, 5, Paint::Solid(Color(0.12f, 0.12f, 0.25f)));
                    }
                    break;
                case FruitKind::Kiwi:
                    p.Circle({0.5f, 0.48f}, 0.3f, Paint::Solid(Color(0.45f, 0.33f, 0.15f)));
                    p.Circle({0.5f, 0.48f}, 0.27f,
                             Paint::Radial({0.5f, 0.48f}, 0.27f, Color(0.98f, 0.97f, 0.8f), Color(0.4f, 0.72f, 0.1f)));
                    for (int i = 0; i < 14; ++i) {
                        float a = i / 14.f * 2.f * Mathf::PI;
                        // The seed's longer radius is its vertical one, so 90 degrees are added to
                        // turn it along the line from the centre. The banana's marks below are
                        // longer horizontally and need no such turn.
                        p.Ellipse(Vector2(0.5f, 0.48f) + Vector2(std::cos(a), std::sin(a)) * 0.11f, {0.012f, 0.022f},
                                  Paint::Solid(Color(0.1f, 0.08f, 0.05f)), a * 57.3f + 90.f);
                    }
                    break;
                case FruitKind::Banana:
                    p.Circle({0.5f, 0.48f}, 0.28f, Paint::Solid(Color(0.95f, 0.84f, 0.45f)));
                    p.Circle({0.5f, 0.48f}, 0.25f,
                             Paint::Radial({0.5f, 0.48f}, 0.25f, Color(1.f, 0.97f, 0.78f), Color(0.98f, 0.9f, 0.58f)));
                    for (int i = 0; i < 3; ++i) {
                        float a = i / 3.f * 2.f * Mathf::PI + 0.5f;
                        p.Ellipse(Vector2(0.5f, 0.48f) + Vector2(std::cos(a), std::sin(a)) * 0.06f, {0.025f, 0.012f},
                                  Paint::Solid(Color(0.55f, 0.42f, 0.25f)), a * 57.3f);
                    }
                    break;
            }
        });
    });
}

std::shared_ptr<engine::Sprite> ConeIcon(ConeKind kind) {
    return kit::Cached<engine::Sprite>(kArt, "coneicon" + std::to_string(static_cast<int>(kind)), [kind] {
        return IconSprite(160, [kind](Painter& p) {
            if (kind == ConeKind::Cup) {
                std::vector<Vector2> cup = {{0.36f, 0.16f}, {0.64f, 0.16f}, {0.72f, 0.56f}, {0.28f, 0.56f}};
                p.Polygon(cup, Paint::Solid(Color(1.f, 0.97f, 0.97f)), 0.01f);
                for (int i = 0; i < 4; ++i) {
                    // The cup widens upwards, so the stripes have to fan out: they start 0.07
                    // apart at the foot and 0.11 apart at the rim, and each fills half of its
                    // step. The last one runs from 0.57 at the foot to 0.63 at the rim.
                    float x0 = 0.36f + 0.07f * i, x1 = 0.30f + 0.11f * i;
                    p.Polygon({{x0, 0.16f}, {x0 + 0.035f, 0.16f}, {x1 + 0.055f, 0.56f}, {x1, 0.56f}},
                              Paint::Solid(kPink));
                }
                p.RoundedRect({0.5f, 0.57f}, {0.24f, 0.025f}, 0.02f, Paint::Solid(Color(1.f, 0.9f, 0.94f)));
                // Ends the cup's picture here; without it the cone would be drawn over the cup.
                return;
            }
            ConeShape(p, {0.5f, 0.14f}, 0.62f, 0.22f, kind == ConeKind::Choco);
        });
    });
}

// ---------------------------------------------------------------- sounds

std::shared_ptr<engine::AudioClip> MachineHum() {
    return kit::Cached<engine::AudioClip>(kArt, "hum", [] {
        // Two seconds of the motor (whole cycles of 95 Hz and its partials, so the loop is seamless),
        // a soft whir and the hiss of the cream.
        const int rate = engine::synth::kSampleRate, frames = rate * 2;
        // The hiss is made for the same two seconds as the motor. If no clip comes back, the noise
        // list stays empty and the hum is built without it.
        auto hiss = engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.18f, .lowpassHz = 2500.f, .seed = 29});
        std::vector<float> noise = hiss ? hiss->data() : std::vector<float>{};
        std::vector<float> s(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / rate;
            // Swings the motor's loudness between 0.7 and 1 six times a second, twelve whole
            // swings in the clip. A new rate or length must again give whole numbers here and for
            // the motor's tones, or the loop will click.
            const float tremolo = 0.85f + 0.15f * std::sin(2.f * Mathf::PI * 6.f * t);
            float motor = 0.32f * std::sin(2.f * Mathf::PI * 95.f * t) + 0.16f * std::sin(2.f * Mathf::PI * 190.f * t) +
                          0.07f * std::sin(2.f * Mathf::PI * 285.f * t) + 0.04f * std::sin(2.f * Mathf::PI * 570.f * t);
            // Samples beyond the end of the noise count as silence, so a shorter noise clip cannot
            // be read out of bounds.
            float n = i < static_cast<int>(noise.size()) ? noise[i] : 0.f;
            // The hiss is added after the tremolo, so it flows evenly while the motor throbs. The
            // motor's four tones add up to at most 0.59, which leaves room below full scale for
            // the noise.
            s[i] = motor * tremolo + n;
        }
        return engine::AudioClip::FromSamples("IceCreamMachineHum", std::move(s), 1, rate);
    });
}

std::shared_ptr<engine::AudioClip> Plop() {
    // All plops play this one clip, so variations in pitch or loudness belong on the audio source
    // that plays it.
    return kit::Cached<engine::AudioClip>(kArt, "plop", [] {
        return engine::synth::Pop({.seconds = 0.12f, .frequency = 260, .sweep = 0.55f, .volume = 0.7f, .seed = 31},
                                  "IceCreamPlop");
    });
}

std::shared_ptr<engine::AudioClip> Tick() {
    return kit::Cached<engine::AudioClip>(kArt, "tick", [] {
        return engine::synth::Click({.seconds = 0.02f, .frequency = 2400, .volume = 0.5f, .seed = 33}, "IceCreamTick");
    });
}

}  // namespace games::icecream::art
