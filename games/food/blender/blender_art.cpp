/*
 * Draws and synthesises what the blender game shows and plays, with no image, model or sound files
 * read here. Apart from Lit, Clear, Glow, JuiceColour and DrawIcon, each public function hands
 * kit::Cached a key and a lambda that builds the asset, all under the one group name kArt, so the
 * key has to tell one asset from another. Solid shapes start as a height profile turned about the
 * y axis or as a primitive; where their vertices are moved afterwards, Finish closes the job.
 * Pictures are painted back to front, so the order of the calls in them is the order of depth.
 */
#include "games/food/blender/blender_art.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/audio/synth.h"
#include "engine/core/random.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::blender::art {

using engine::Color;
using engine::Mesh;
using engine::Meshes;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "blender";

// Has to come after the last vertex edit: until then the normals and bounds still belong to the
// unbent primitive, which would light the shape wrongly and could cull it while it is in view. It
// returns the mesh it was given, so a builder can end with it.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    mesh->MarkModified();
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A profile of n points from a radius function of the height fraction, bottom to top.
std::vector<Vector2> Profile(int n, float height, const std::function<float(float)>& radius) {
    std::vector<Vector2> out;
    // Both ends are included, so n = 18 gives 19 points, and n must be above zero because it
    // divides. With a height of 0.72 the first point lies at y = -0.36 and the last at 0.36, which
    // puts the pivot halfway up.
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        out.push_back({std::max(0.f, radius(t)), (t - 0.5f) * height});
    }
    return out;
}

// Both colour tables are indexed by the Fruit values, so their rows must stay in the order apple,
// banana, strawberry, pear. FruitSkin, FruitPicture and the two juice materials index them without
// a range check and need a fruit from 0 to 3.
const Color kSkin[kFruitKinds] = {Color(0.86f, 0.08f, 0.12f), Color(1.f, 0.86f, 0.25f), Color(0.93f, 0.1f, 0.16f),
                                  Color(0.72f, 0.86f, 0.3f)};
const Color kJuice[kFruitKinds] = {Color(0.98f, 0.78f, 0.38f), Color(1.f, 0.93f, 0.6f), Color(0.95f, 0.2f, 0.35f),
                                   Color(0.8f, 0.9f, 0.45f)};

}  // namespace

// ---------------------------------------------------------------- fruits

std::shared_ptr<Mesh> FruitMesh(int fruit) {
    // The number in the key keeps the four shapes apart. An index outside the enum takes the
    // default branch and yields the apple's shape.
    return kit::Cached<Mesh>(kArt, "fruit" + std::to_string(fruit), [fruit]() -> std::shared_ptr<Mesh> {
        switch (fruit) {
            case kBanana: {
                // A tapered rod of many rings bent along an arc, its tips blunt.
                auto profile = Profile(
                    24, 1.1f, [](float t) { return 0.17f * std::pow(std::max(0.f, std::sin(kPi * t)), 0.35f); });
                auto mesh = Meshes::Revolve(profile, 10);
                // The bend has to stay larger than the rod's own radius of 0.17, or the inner side
                // of the curve would fold through itself.
                const float bend = 0.55f;  // radius of the arc
                for (Vector3& p : mesh->verticesMutable()) {
                    // Height along the rod becomes an angle on the arc, so the centre line keeps
                    // its length. The tip at y = 0.55 gets a = 1 radian and lands near (-0.25,
                    // 0.46), while the middle stays at the origin: the tips curl towards negative
                    // x.
                    const float a = p.y / bend;
                    p = Vector3((bend + p.x) * std::cos(a) - bend, (bend + p.x) * std::sin(a), p.z);
                }
                return Finish(mesh);
            }
            case kStrawberry: {
                // Widest just under the crown, rounding to a blunt tip.
                auto profile = Profile(18, 0.74f, [](float t) {
                    // The power pushes the widest ring upwards: t^1.8 reaches 0.5 at t = 0.68,
                    // about two thirds of the way up. The inner max matters at the top, where the
                    // sine of a rounded pi can fall just below zero and its square root would be
                    // NaN.
                    return 0.34f * std::sqrt(std::max(0.f, std::sin(kPi * std::pow(t, 1.8f))));
                });
                // Pins the last point to the axis, so that the closed top doesn't hang on how the
                // sine rounds.
                profile.back().x = 0.f;
                return Meshes::Revolve(profile, 24);
            }
            case kPear: {
                auto profile = Profile(18, 0.92f, [](float t) {
                    // The bulb is widest where 1.4t = 0.5, at t = 0.36, and is gone from t = 0.71
                    // upwards, where the min holds the angle at pi.
                    const float bulb = 0.36f * std::sqrt(std::max(0.f, std::sin(kPi * std::min(1.f, t * 1.4f))));
                    const float neck = 0.2f * std::sqrt(std::max(0.f, std::sin(kPi * t)));
                    // At t = 0.5 the fading factor is still 1, so the outline has no step there:
                    // both sides give 0.32. Above it the larger radius wins: at 0.6 the bulb's
                    // 0.215 beats the neck's 0.195, and by 0.7 the neck has taken over.
                    return t < 0.5f ? bulb : std::max(neck, bulb * (1.f - (t - 0.5f) * 1.4f));
                });
                profile.front().x = 0.f;
                profile.back().x = 0.f;
                return Meshes::Revolve(profile, 22);
            }
            default: {
                // The apple: round with a dimple at the stem and the flower end.
                auto profile = Profile(18, 0.72f, [](float t) {
                    const float r = 0.4f * std::sqrt(std::max(0.f, std::sin(kPi * t)));
                    // The cosine widens the middle by 8 percent, to 0.432, and narrows the rings
                    // near the ends by nearly as much.
                    return r * (1.f - 0.08f * std::cos(2 * kPi * t));
                });
                // Both end points are pulled in from y = -0.36 and 0.36 and set on the axis. At
                // the top the centre at 0.3 then lies below its neighbouring ring at 0.32, which
                // sinks the hollow the stem stands in.
                profile.front() = {0.f, -0.32f};
                profile.back() = {0.f, 0.3f};
                return Meshes::Revolve(profile, 24);
            }
        }
    });
}

std::shared_ptr<engine::Material> FruitSkin(int fruit) {
    return kit::Cached<engine::Material>(kArt, "skin" + std::to_string(fruit), [fruit] {
        auto m = engine::Material::Create("Standard");
        m->SetFloat("_Glossiness", fruit == kBanana ? 0.35f : 0.75f);
        const Color base = kSkin[fruit];
        std::shared_ptr<engine::Texture2D> tex;
        if (fruit == kStrawberry) {
            // Seeds in rows over the red flesh, paler near the crown.
            tex = kit::PaintTexture(128, 128, [base](float x, float y) {
                // Divides the texture into 14 columns and 9 rows of cells, one seed to a cell. An
                // even number of columns keeps the stagger alternating across the left and right
                // edges, where column 13 meets column 0.
                const float u = x / 128.f * 14.f, v = y / 128.f * 9.f;
                // Distances from the cell's centre, in cells. Each column is shifted by half a
                // cell more than the one before, so odd columns sit half a row off; in column 2
                // the shift is a whole cell and can't be seen.
                const float du = u - std::floor(u) - 0.5f,
                            dv = v + 0.5f * std::floor(u) - std::floor(v + 0.5f * std::floor(u)) - 0.5f;
                const bool seed = du * du + dv * dv < 0.05f;
                const float top = y / 128.f;
                // The paling starts at four fifths of the height and reaches 0.2 * 3 = 0.6 at the
                // very top.
                Color c = Color::Lerp(base, Color(1.f, 0.55f, 0.5f), std::max(0.f, top - 0.8f) * 3.f);
                return seed ? Color(1.f, 0.9f, 0.45f) : c;
            });
        } else {
            // A blush and a few freckles over the skin's colour.
            tex = kit::PaintTexture(128, 128, [base, fruit](float x, float y) {
                // Each texel seeds its own generator from its position, so the freckles don't
                // depend on the order of painting and come out the same on every run. Adding the
                // fruit's number gives each fruit a different seed at the same texel.
                engine::Rng rng(static_cast<uint32_t>(x * 131 + y * 7919 + fruit));
                const float v = y / 128.f;
                Color c = base;
                // The blush is strongest at the bottom edge, 0.35 * 1.6 = 0.56, and ends at v =
                // 0.35.
                if (fruit == kApple) c = Color::Lerp(base, Color(0.98f, 0.72f, 0.2f), std::max(0.f, 0.35f - v) * 1.6f);
                if (fruit == kPear)
                    c = Color::Lerp(base, Color(0.95f, 0.6f, 0.25f),
                                    std::max(0.f, std::sin(x / 128.f * 2 * kPi)) * 0.3f * v);
                // The eighth power keeps the green to the two tips: at v = 0.9 the weight is 0.8^8
                // = 0.17, at the middle zero and at the ends one.
                if (fruit == kBanana)
                    c = Color::Lerp(base, Color(0.55f, 0.6f, 0.15f), std::pow(std::abs(v - 0.5f) * 2.f, 8.f));
                // Roughly one texel in fifty is darkened halfway to brown.
                if (rng.Range(0.f, 1.f) < 0.02f) c = Color::Lerp(c, Color(0.35f, 0.25f, 0.1f), 0.5f);
                return c;
            });
        }
        m->SetMainTexture(tex);
        return m;
    });
}

std::shared_ptr<Mesh> StemMesh() {
    return kit::Cached<Mesh>(kArt, "stem", [] { return Meshes::Cylinder(0.025f, 0.2f, 8); });
}

std::shared_ptr<Mesh> LeafMesh() {
    return kit::Cached<Mesh>(kArt, "leaf", [] {
        auto mesh = Meshes::Sphere(0.5f, 12, 8);
        // The sphere is squashed and then moved by half its new length, so the leaf runs from x =
        // 0 to 0.32 and turns about its base when it is placed on a fruit. The term with abs(p.x)
        // lifts both ends a little above the middle.
        for (Vector3& p : mesh->verticesMutable())
            p = Vector3(p.x * 0.32f, p.y * 0.03f, p.z * 0.14f) + Vector3(0.16f, 0.03f * std::abs(p.x), 0);
        return Finish(mesh);
    });
}

std::shared_ptr<Mesh> CalyxMesh() {
    return kit::Cached<Mesh>(kArt, "calyx", [] {
        auto mesh = Meshes::Disc(0.3f, 8);
        for (Vector3& p : mesh->verticesMutable()) {
            // The disc lies in the xy plane here; the new position puts its y into z and lays it
            // flat. Five points come from abs(cos(2.5a)), which repeats every 72 degrees and is
            // zero on both sides of the jump atan2 makes at 180 degrees, so no seam shows.
            const float a = std::atan2(p.y, p.x);
            const float r = std::sqrt(p.x * p.x + p.y * p.y) / 0.3f;
            // Scales the radius between 0.55 in a notch and 1 at a point; the cube narrows the
            // points. The droop below grows with r squared, from nothing at the centre to 0.05 at
            // the rim.
            const float spike = 0.55f + 0.45f * std::pow(std::abs(std::cos(a * 2.5f)), 3.f);
            p = Vector3(p.x * spike, -0.05f * r * r, p.y * spike);
        }
        return Finish(mesh);
    });
}

std::shared_ptr<engine::Material> LeafMaterial() {
    return kit::Cached<engine::Material>(kArt, "leafMat", [] { return Lit(Color(0.25f, 0.62f, 0.2f), 0.5f); });
}

std::shared_ptr<engine::Material> StemMaterial() {
    return kit::Cached<engine::Material>(kArt, "stemMat", [] { return Lit(Color(0.42f, 0.28f, 0.14f), 0.2f); });
}

std::shared_ptr<engine::Sprite> FruitPicture(int fruit) {
    return kit::Cached<engine::Sprite>(kArt, "picture" + std::to_string(fruit), [fruit] {
        Painter p(160, 160);
        p.UseUnits();
        const Color skin = kSkin[fruit];
        const Color dark = Color::Lerp(skin, Color::black, 0.35f);
        const Color light = Color::Lerp(skin, Color::white, 0.45f);
        kit::SoftShadow(p, {0.5f, 0.14f}, {0.3f, 0.05f}, 0.22f);
        switch (fruit) {
            case kBanana:
                p.Arc({0.62f, 0.72f}, 0.42f, 0.16f, 190.f, 300.f,
                      Paint::Linear({0.3f, 0.5f}, light, {0.6f, 0.2f}, skin));
                p.Circle({0.22f, 0.6f}, 0.04f, Paint::Solid(Color(0.4f, 0.3f, 0.12f)));
                // The two circles cap the arc's ends, so they must move with it. This end lies at
                // 300 degrees: 0.62 + 0.42 * 0.5 = 0.83 and 0.72 - 0.42 * 0.87 = 0.36.
                p.Circle({0.83f, 0.35f}, 0.035f, Paint::Solid(Color(0.35f, 0.25f, 0.1f)));
                break;
            case kStrawberry:
                p.Polygon(
                    {{0.5f, 0.12f}, {0.84f, 0.55f}, {0.78f, 0.74f}, {0.5f, 0.78f}, {0.22f, 0.74f}, {0.16f, 0.55f}},
                    Paint::Radial({0.42f, 0.6f}, 0.5f, light, skin), 0.1f);
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 6; ++col) {
                        const float y = 0.26f + 0.1f * row, x = 0.25f + 0.1f * col + (row % 2) * 0.05f;
                        // Drops the seeds that would fall outside the berry, whose sides open
                        // upwards from its tip at y = 0.12. In the lowest row, y = 0.26, the limit
                        // is 0.057 and two seeds stay; in the top row it is 0.305 and all six do.
                        if (std::abs(x - 0.5f) < (y - 0.12f) * 0.62f - 0.03f)
                            p.Ellipse({x, y}, {0.012f, 0.02f}, Paint::Solid(Color(1.f, 0.9f, 0.5f)));
                    }
                p.Star({0.5f, 0.78f}, 0.17f, 0.06f, 6, Paint::Solid(Color(0.25f, 0.65f, 0.2f)));
                break;
            case kPear:
                p.Circle({0.5f, 0.36f}, 0.26f, Paint::Radial({0.42f, 0.42f}, 0.32f, light, skin));
                p.Circle({0.5f, 0.62f}, 0.16f, Paint::Radial({0.45f, 0.66f}, 0.2f, light, skin));
                p.Line({0.5f, 0.76f}, {0.54f, 0.88f}, 0.025f, Paint::Solid(Color(0.42f, 0.28f, 0.14f)));
                p.Ellipse({0.63f, 0.82f}, {0.09f, 0.04f}, Paint::Solid(Color(0.3f, 0.65f, 0.25f)), 25.f);
                break;
            default:
                p.Circle({0.38f, 0.45f}, 0.27f, Paint::Radial({0.32f, 0.55f}, 0.34f, light, skin));
                p.Circle({0.62f, 0.45f}, 0.27f, Paint::Radial({0.56f, 0.55f}, 0.34f, light, skin));
                // Painted over the two lobes to join them below, fading from the skin to its
                // darker shade, while the lobes leave a notch for the stem at the top.
                p.Circle({0.5f, 0.36f}, 0.26f, Paint::Radial({0.45f, 0.5f}, 0.32f, skin, dark));
                p.Line({0.5f, 0.66f}, {0.53f, 0.82f}, 0.03f, Paint::Solid(Color(0.42f, 0.28f, 0.14f)));
                p.Ellipse({0.64f, 0.78f}, {0.1f, 0.045f}, Paint::Solid(Color(0.3f, 0.65f, 0.25f)), 30.f);
                p.Ellipse({0.34f, 0.56f}, {0.06f, 0.03f}, Paint::Solid(Color(1, 1, 1, 0.5f)), 40.f);
                break;
        }
        return p.ToSprite();
    });
}

// ---------------------------------------------------------------- juices

Color JuiceColour(int fruit) { return kJuice[std::clamp(fruit, 0, kFruitKinds - 1)]; }

std::shared_ptr<engine::Material> JugJuice(int fruit) {
    return kit::Cached<engine::Material>(kArt, "jugJuice" + std::to_string(fruit), [fruit] {
        Color c = kJuice[fruit];
        // The alpha has an effect because Clear uses the transparent shader; GlassJuice is opaque
        // and gets a faint glow of its own colour instead.
        c.a = 0.93f;
        return Clear(c, 0.6f);
    });
}

std::shared_ptr<engine::Material> GlassJuice(int fruit) {
    return kit::Cached<engine::Material>(kArt, "glassJuice" + std::to_string(fruit), [fruit] {
        auto m = Lit(Color::Lerp(kJuice[fruit], Color::white, 0.08f), 0.7f);
        m->SetColor("_EmissionColor", kJuice[fruit] * 0.15f);
        return m;
    });
}

// ---------------------------------------------------------------- the blender and the glass

std::shared_ptr<Mesh> JuiceColumn(float radius) {
    // The radius is part of the key, printed to six decimals: the jug asks for "juice1.067000" and
    // the glass for "juice0.600000".
    return kit::Cached<Mesh>(kArt, "juice" + std::to_string(radius), [radius] {
        // The outline starts and ends on the axis, so the column is closed at both ends. Being 1
        // high, its y scale is the depth of the juice, which is what the fill animations drive.
        // The taper keeps it inside the jug: at the jug's radius its foot is 0.918 wide against
        // the wall's 0.935.
        const Vector2 profile[] = {
            {0.f, 0.f}, {radius * 0.86f, 0.f}, {radius * 0.92f, 0.5f}, {radius, 1.f}, {0.f, 1.f}};
        return Meshes::Revolve(profile, 32);
    });
}

std::shared_ptr<Mesh> JugWall() {
    return kit::Cached<Mesh>(kArt, "jugWall", [] {
        // Heights count from the jug's floor, so the mesh has to be placed at kJugFloor. The
        // profile never touches the axis, which leaves the wall open at the top and the bottom.
        const float h = kJugTop - kJugFloor;
        const Vector2 profile[] = {{kJugRadius * 0.85f, 0.f},
                                   {kJugRadius * 0.92f, h * 0.5f},
                                   {kJugRadius, h},
                                   {kJugRadius + 0.06f, h + 0.04f}};
        return Meshes::Revolve(profile, 40);
    });
}

std::shared_ptr<Mesh> JugHandle() {
    return kit::Cached<Mesh>(kArt, "jugHandle", [] {
        auto mesh = Meshes::Torus(0.8f, 0.14f, 24, 10);
        // Half a ring standing on its side, flattened into a grip.
        for (Vector3& p : mesh->verticesMutable()) p = Vector3(std::abs(p.x) * 0.7f, p.z * 1.6f, p.y);
        return Finish(mesh);
    });
}

std::shared_ptr<Mesh> LidMesh() {
    return kit::Cached<Mesh>(kArt, "lid", [] {
        // The pivot is the lid's underside. Its brim of 1.2 reaches past the jug's lip, which is
        // 1.16.
        const Vector2 profile[] = {{0.f, 0.f},
                                   {kJugRadius + 0.1f, 0.f},
                                   {kJugRadius + 0.1f, 0.22f},
                                   {kJugRadius * 0.9f, 0.3f},
                                   {0.35f, 0.36f},
                                   {0.32f, 0.62f},
                                   {0.f, 0.66f}};
        return Meshes::Revolve(profile, 40);
    });
}

std::shared_ptr<Mesh> BaseMesh() {
    return kit::Cached<Mesh>(kArt, "base", [] {
        // The top face lies at kJugFloor, so the block meets the jug by itself when that constant
        // changes, as long as it stays above the 1.4 of the ring below.
        const Vector2 profile[] = {{0.f, 0.f},   {1.45f, 0.f},     {1.5f, 0.12f},   {1.42f, 0.9f},
                                   {1.2f, 1.4f}, {1.f, kJugFloor}, {0.f, kJugFloor}};
        return Meshes::Revolve(profile, 6);  // six flat faces: a hexagonal motor block
    });
}

std::shared_ptr<Mesh> BladeMesh() {
    return kit::Cached<Mesh>(kArt, "blade", [] {
        auto mesh = Meshes::Box({1.5f, 0.04f, 0.22f});
        // Tips swept up on one side and down on the other.
        for (Vector3& p : mesh->verticesMutable()) p.y += 0.12f * p.x * std::abs(p.x);
        return Finish(mesh);
    });
}

std::shared_ptr<Mesh> SwirlMesh() {
    return kit::Cached<Mesh>(kArt, "swirl", [] {
        const Vector2 profile[] = {{0.05f, 0.f}, {0.25f, 0.45f}, {0.6f, 0.8f}, {0.85f, 1.f}};
        auto mesh = Meshes::Revolve(profile, 24);
        for (Vector3& p : mesh->verticesMutable()) {
            // Each ring turns by an angle that grows with its height, from none at the bottom to
            // 2.5 radians, about 143 degrees, at the top. The new point is built whole before it
            // is stored, since both x and z need the old pair.
            const float a = p.y * 2.5f;
            p = Vector3(p.x * std::cos(a) - p.z * std::sin(a), p.y, p.x * std::sin(a) + p.z * std::cos(a));
        }
        return Finish(mesh);
    });
}

std::shared_ptr<Mesh> GlassWall() {
    return kit::Cached<Mesh>(kArt, "glassWall", [] {
        // Starts on the axis, so the glass has a bottom, and ends at the rim, so it is open above.
        const Vector2 profile[] = {{0.f, 0.f}, {0.48f, 0.f}, {0.5f, 0.1f}, {0.62f, 1.9f}, {0.65f, 1.95f}};
        return Meshes::Revolve(profile, 36);
    });
}

std::shared_ptr<Mesh> StrawMesh() {
    return kit::Cached<Mesh>(kArt, "straw", [] {
        auto mesh = Meshes::Cylinder(0.06f, 2.4f, 12);
        // The shift grows from zero at 0.8, so the straw doesn't break there: a vertex at y = 1.2
        // moves 0.4 * 0.35 = 0.14 sideways.
        for (Vector3& p : mesh->verticesMutable())
            if (p.y > 0.8f) p.x += (p.y - 0.8f) * 0.35f;  // a bend at the top
        return Finish(mesh);
    });
}

// Not cached: each call makes a new material, so callers such as GlassJuice and StrawMaterial can
// go on to set more on theirs without touching anyone else's.
std::shared_ptr<engine::Material> Lit(Color colour, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> Clear(Color colour, float gloss) {
    auto m = engine::Material::Create("Standard/Transparent");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> Glow(Color colour) {
    auto m = Lit(colour, 0.9f);
    m->SetColor("_EmissionColor", colour);
    return m;
}

std::shared_ptr<engine::Material> StrawMaterial() {
    return kit::Cached<engine::Material>(kArt, "strawMat", [] {
        // White, so that the base colour doesn't tint the painted stripes; the counter and the
        // tiles do the same.
        auto m = Lit(Color::white, 0.6f);
        m->SetMainTexture(kit::PaintTexture(16, 64, [](float, float y) {
            // Red for 8 rows and white for 8, which gives four stripes of each over the 64 rows.
            return std::fmod(y, 16.f) < 8.f ? Color(1.f, 0.3f, 0.4f) : Color(1.f, 1.f, 1.f);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> CounterMaterial() {
    return kit::Cached<engine::Material>(kArt, "counter", [] {
        auto m = Lit(Color::white, 0.35f);
        m->SetMainTexture(kit::PaintTexture(128, 128, [](float x, float y) {
            // Light wood with soft grain.
            const float grain = 0.5f + 0.5f * std::sin(y * 0.35f + 3.f * std::sin(x * 0.05f));
            return Color::Lerp(Color(0.88f, 0.72f, 0.52f), Color(0.78f, 0.6f, 0.4f), grain * 0.6f);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> TileMaterial() {
    return kit::Cached<engine::Material>(kArt, "tiles", [] {
        auto m = Lit(Color::white, 0.5f);
        m->SetMainTexture(kit::PaintTexture(128, 128, [](float x, float y) {
            // The grout covers only the low edges of each 32 pixel tile. Repeated side by side,
            // that leaves one line of 2 pixels between neighbours rather than two lines touching.
            const float gx = std::fmod(x, 32.f), gy = std::fmod(y, 32.f);
            const bool grout = gx < 2.f || gy < 2.f;
            return grout ? Color(0.86f, 0.88f, 0.9f) : Color(0.72f, 0.9f, 0.92f);
        }));
        m->SetTextureScale("_MainTex", {4.f, 4.f});
        return m;
    });
}

// ---------------------------------------------------------------- UI pictures

std::shared_ptr<engine::Sprite> RoundButton(Color colour) {
    // Packs red, green and blue into one number, a byte each, for the key. Color(1, 0.45, 0.35)
    // gives the bytes 255, 114 and 89, so 16740953; colours that truncate to the same bytes share
    // a sprite.
    const int key = static_cast<int>(colour.r * 255) << 16 | static_cast<int>(colour.g * 255) << 8 |
                    static_cast<int>(colour.b * 255);
    return kit::Cached<engine::Sprite>(kArt, "round" + std::to_string(key), [colour] {
        Painter p(200, 200);
        p.UseUnits();
        // The shadow is a second disc, a little lower and with a soft edge, and has to be painted
        // before the face that covers it.
        p.Circle({0.5f, 0.47f}, 0.44f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.44f,
                 Paint::Linear({0.5f, 0.95f}, Color::Lerp(colour, Color::white, 0.35f), {0.5f, 0.05f}, colour));
        p.Ring({0.5f, 0.5f}, 0.41f, 0.025f, Paint::Solid(Color(1, 1, 1, 0.6f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Pill(Color colour) {
    return kit::Cached<engine::Sprite>(kArt, "pill", [colour] {
        Painter p(256, 96);
        // In pixels, as UseUnits isn't called. The corner radius equals half the height, so the
        // ends are half circles, and 4 pixels stay free all round.
        p.RoundedRect({128, 48}, {124, 44}, 44, Paint::Solid(colour));
        return p.ToSprite(100.f, {0.5f, 0.5f}, {48, 48, 48, 48});
    });
}

std::shared_ptr<engine::Sprite> BlenderPicture() {
    return kit::Cached<engine::Sprite>(kArt, "blenderPicture", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Polygon({{0.3f, 0.38f}, {0.7f, 0.38f}, {0.76f, 0.88f}, {0.24f, 0.88f}}, Paint::Solid(Color(1, 1, 1, 0.95f)),
                  0.03f);
        p.Polygon({{0.34f, 0.42f}, {0.66f, 0.42f}, {0.7f, 0.7f}, {0.3f, 0.7f}}, Paint::Solid(Color(1.f, 0.45f, 0.5f)),
                  0.02f);
        p.RoundedRect({0.5f, 0.24f}, {0.26f, 0.13f}, 0.05f, Paint::Solid(Color(1, 1, 1, 0.95f)));
        p.Circle({0.5f, 0.24f}, 0.05f, Paint::Solid(Color(1.f, 0.45f, 0.5f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> PourPicture() {
    return kit::Cached<engine::Sprite>(kArt, "pourPicture", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Polygon({{0.2f, 0.62f}, {0.52f, 0.9f}, {0.66f, 0.74f}, {0.36f, 0.46f}}, Paint::Solid(Color(1, 1, 1, 0.95f)),
                  0.03f);
        p.Line({0.62f, 0.68f}, {0.66f, 0.4f}, 0.05f, Paint::Solid(Color(1.f, 0.85f, 0.4f)));
        p.Polygon({{0.52f, 0.1f}, {0.8f, 0.1f}, {0.84f, 0.42f}, {0.48f, 0.42f}}, Paint::Solid(Color(1, 1, 1, 0.95f)),
                  0.02f);
        p.Polygon({{0.54f, 0.14f}, {0.78f, 0.14f}, {0.8f, 0.3f}, {0.52f, 0.3f}}, Paint::Solid(Color(1.f, 0.85f, 0.4f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> HandPicture() {
    return kit::Cached<engine::Sprite>(kArt, "hand", [] {
        Painter p(128, 160);
        p.UseUnits();
        const Paint skin = Paint::Solid(Color(1.f, 0.86f, 0.74f));
        p.RoundedRect({0.5f, 0.42f}, {0.28f, 0.26f}, 0.14f, skin);
        // The pointing finger runs from y = 0.6 to 1.2. Going past 1 works because the canvas is
        // taller than it is wide: 160 / 128 = 1.25 widths.
        p.RoundedRect({0.42f, 0.9f}, {0.09f, 0.3f}, 0.09f, skin);
        p.RoundedRect({0.6f, 0.66f}, {0.08f, 0.14f}, 0.08f, skin);
        p.RoundedRect({0.75f, 0.62f}, {0.07f, 0.12f}, 0.07f, skin);
        p.RoundedRect({0.24f, 0.56f}, {0.07f, 0.14f}, 0.07f, skin, -30.f);
        p.Ring({0.42f, 1.16f}, 0.1f, 0.025f, Paint::Solid(Color(1, 1, 1, 0.9f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> VibrationPicture() {
    return kit::Cached<engine::Sprite>(kArt, "vibration", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(1, 1, 1, 0.95f)));
        p.RoundedRect({0.5f, 0.5f}, {0.13f, 0.22f}, 0.04f, Paint::Solid(Color(0.35f, 0.4f, 0.5f)));
        p.RoundedRect({0.5f, 0.52f}, {0.1f, 0.16f}, 0.02f, Paint::Solid(Color(0.7f, 0.9f, 1.f)));
        // Draws the shaking lines on both sides of the phone by mirroring their distance from the
        // middle: x = 0.28 and 0.72, then 0.2 and 0.8.
        for (float s : {-1.f, 1.f}) {
            p.Line({0.5f + s * 0.22f, 0.4f}, {0.5f + s * 0.22f, 0.6f}, 0.025f, Paint::Solid(Color(0.35f, 0.4f, 0.5f)));
            p.Line({0.5f + s * 0.3f, 0.44f}, {0.5f + s * 0.3f, 0.56f}, 0.025f, Paint::Solid(Color(0.35f, 0.4f, 0.5f)));
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> SparkSprite() {
    return kit::Cached<engine::Sprite>(kArt, "spark", [] {
        Painter p(64, 64);
        p.UseUnits();
        // Kept white so that the particles using it take their hue from their own start colour.
        p.Star({0.5f, 0.5f}, 0.48f, 0.18f, 4, Paint::Radial({0.5f, 0.5f}, 0.5f, Color::white, Color(1, 1, 1, 0.6f)));
        return p.ToSprite();
    });
}

// ---------------------------------------------------------------- sounds

std::shared_ptr<engine::AudioClip> MotorHum() {
    return kit::Cached<engine::AudioClip>(kArt, "motor", [] {
        // The fixed seed gives the same noise on every run. The blender's motor loops this clip of
        // two seconds, so its length is not how long the motor can run.
        return engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Brown, .seconds = 2.f, .volume = 0.55f, .lowpassHz = 900.f, .seed = 27},
            "BlenderMotor");
    });
}

std::shared_ptr<engine::AudioClip> FruitThud() {
    return kit::Cached<engine::AudioClip>(kArt, "thud", [] {
        return engine::synth::Thump({.seconds = 0.22f, .frequency = 120.f, .noise = 0.45f, .volume = 0.8f, .seed = 31},
                                    "FruitThud");
    });
}

std::shared_ptr<engine::AudioClip> PourSound() {
    return kit::Cached<engine::AudioClip>(kArt, "pour", [] {
        return engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.35f, .lowpassHz = 1800.f, .seed = 33},
            "JuicePour");
    });
}

std::shared_ptr<engine::AudioClip> Cheer() {
    return kit::Cached<engine::AudioClip>(kArt, "cheer", [] {
        return engine::synth::Melody(engine::synth::Instrument::Marimba,
                                     {{72, 0.f, 0.f}, {76, 0.12f, 0.f}, {79, 0.24f, 0.f}, {84, 0.36f, 0.5f}}, 0.7f,
                                     "JuiceReady");
    });
}

// ---------------------------------------------------------------- the home tile

void DrawIcon(Painter& p) {
    // Draws straight into the caller's painter and caches nothing. The background has to come
    // first, as everything after it covers what is already there.
    kit::IconBackground(p, Color(1.f, 0.9f, 0.72f), Color(1.f, 0.62f, 0.5f));
    kit::SoftShadow(p, {0.42f, 0.14f}, {0.28f, 0.05f});
    // The motor base.
    p.RoundedRect({0.4f, 0.22f}, {0.2f, 0.08f}, 0.04f,
                  Paint::Linear({0, 0.3f}, Color(0.95f, 0.95f, 1.f), {0, 0.14f}, Color(0.7f, 0.72f, 0.8f)));
    p.Circle({0.4f, 0.22f}, 0.03f, Paint::Solid(Color(0.4f, 0.9f, 0.5f)));
    // The jug with strawberry juice.
    p.Polygon({{0.26f, 0.3f}, {0.54f, 0.3f}, {0.6f, 0.8f}, {0.2f, 0.8f}}, Paint::Solid(Color(0.85f, 0.95f, 1.f, 0.7f)),
              0.02f);
    p.Polygon({{0.27f, 0.32f}, {0.53f, 0.32f}, {0.57f, 0.62f}, {0.23f, 0.62f}},
              Paint::Linear({0, 0.62f}, Color(1.f, 0.4f, 0.5f), {0, 0.32f}, Color(0.85f, 0.1f, 0.25f)));
    // The juice's surface, laid on the upper edge of the juice at y = 0.62.
    p.Ellipse({0.4f, 0.62f}, {0.17f, 0.025f}, Paint::Solid(Color(1.f, 0.75f, 0.8f)));
    p.RoundedRect({0.4f, 0.82f}, {0.22f, 0.03f}, 0.02f, Paint::Solid(Color(0.3f, 0.32f, 0.4f)));
    p.Arc({0.2f, 0.58f}, 0.1f, 0.03f, 90.f, 270.f, Paint::Solid(Color(0.85f, 0.95f, 1.f, 0.9f)));
    // The glass with a straw, and a strawberry.
    p.Polygon({{0.68f, 0.14f}, {0.84f, 0.14f}, {0.87f, 0.48f}, {0.65f, 0.48f}},
              Paint::Solid(Color(0.9f, 0.97f, 1.f, 0.75f)), 0.02f);
    p.Polygon({{0.69f, 0.16f}, {0.83f, 0.16f}, {0.85f, 0.4f}, {0.67f, 0.4f}}, Paint::Solid(Color(0.95f, 0.2f, 0.35f)));
    p.Line({0.8f, 0.3f}, {0.86f, 0.62f}, 0.025f, Paint::Solid(Color(1.f, 1.f, 1.f)));
    p.Polygon({{0.8f, 0.56f}, {0.9f, 0.7f}, {0.88f, 0.77f}, {0.8f, 0.79f}, {0.72f, 0.77f}, {0.7f, 0.7f}},
              Paint::Radial({0.78f, 0.72f}, 0.14f, Color(1.f, 0.45f, 0.45f), Color(0.88f, 0.08f, 0.16f)), 0.035f);
    for (Vector2 seed : {Vector2(0.76f, 0.72f), Vector2(0.84f, 0.72f), Vector2(0.8f, 0.66f), Vector2(0.77f, 0.62f),
                         Vector2(0.83f, 0.62f)})
        p.Ellipse(seed, {0.006f, 0.01f}, Paint::Solid(Color(1.f, 0.9f, 0.5f)));
    p.Star({0.8f, 0.79f}, 0.06f, 0.022f, 6, Paint::Solid(Color(0.25f, 0.65f, 0.2f)));
}

}  // namespace games::blender::art
