/*
 * Builds the art of a cake game in code: meshes, materials, textures, icons and sounds. A cake
 * starts as flat outlines stacked in tiers; Layer raises an outline into a wall with a rounded
 * edge and a top, Pearls sets beads along it, and CakeShape combines them into matching sponge,
 * coat, border and glaze. Decorations and some tools are primitives coloured per vertex and merged
 * into one mesh, so they need a material that reads vertex colours. Finished pieces are kept under
 * kArt by a string key and shared between callers, so a key has to tell apart whatever its builder
 * depends on.
 */
#include "games/food/cake/cake_art.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/meshes.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "engine/core/random.h"
#include "games/common/procedural.h"
#include "games/food/cake/mesh_tools.h"

namespace games::cake::art {

using engine::Color;
using engine::Mathf;
using engine::Mesh;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
using engine::Vector3;

// Indexed by the colour number that IcingMaterial and ColourButton take. Neither checks it, so
// callers must stay within 0 to 3.
const Color kIcing[4] = {Color(0.93f, 0.27f, 0.33f), Color(0.33f, 0.58f, 0.95f), Color(0.42f, 0.8f, 0.42f),
                         Color(1.f, 0.84f, 0.3f)};

namespace {

constexpr float kPi = 3.14159265f;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "cake";

// ---------------------------------------------------------------- outlines

std::vector<Vector2> Circle(float r, int n = 64) {
    // Points run from +x toward +y, 5.625 degrees apart for the default 64. The first point is not
    // repeated at the end: Layer and Pearls close the loop themselves with a modulo.
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Draws just the four corner arcs; the straight sides are the gaps between one arc's last point
// and the next arc's first. For half 6.1 and corner 1.2 the centres lie 4.9 out, so the first arc
// runs from (6.1, 4.9) to (4.9, 6.1) and the second starts at (-4.9, 6.1). That gives 4 x 11 = 44
// points.
std::vector<Vector2> RoundedSquare(float half, float corner, int perCorner = 10) {
    std::vector<Vector2> out;
    // The centres must stay in this order, because corner c covers the quarter turn that starts at
    // c x 90 degrees; swapped centres would make the outline cross itself.
    const Vector2 centres[] = {{half - corner, half - corner},
                               {-(half - corner), half - corner},
                               {-(half - corner), -(half - corner)},
                               {half - corner, -(half - corner)}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= perCorner; ++i) {
            float a = kPi * 0.5f * (c + static_cast<float>(i) / perCorner);
            out.push_back(centres[c] + Vector2(std::cos(a), std::sin(a)) * corner);
        }
    return out;
}

std::vector<Vector2> Heart(float scale, int n = 96) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * i / n;
        float x = 16 * std::pow(std::sin(t), 3.f);
        float z = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The shift of 2.5 brings the curve's middle near the origin, toward which Layer and
        // Pearls pull their points. At t = pi z is -17, so the tip lies at -14.5; at t = 0 it is
        // 5, so the notch lies at 7.5. With scale 0.42 those become -6.09 and 3.15, and the origin
        // stays inside the heart.
        out.push_back({x * scale, (z + 2.5f) * scale});
    }
    return out;
}

// Distance of the farthest point from the origin, not half the width: the rounded square of half
// 6.1 and corner 1.2 gives 4.9 x 1.414 + 1.2, about 8.13, at its corners.
float Radius(const std::vector<Vector2>& outline) {
    float r = 0;
    for (auto p : outline) r = std::max(r, p.magnitude());
    return r;
}

// A cake layer: the outline's wall from y0 up, a rounded top edge and the top, star-shaped from the
// centre. The side maps onto the lower half of the sponge texture, the top onto the upper half.
void Layer(MeshBuilder& b, const std::vector<Vector2>& outline, float y0, float height, float bevel, float texRadius) {
    const int n = static_cast<int>(outline.size());
    // Running length along the outline, with one entry more than there are points: along[n] closes
    // the loop and is the perimeter. Using length instead of the point number keeps the side
    // texture even where points lie close together, as on the square's corners.
    std::vector<float> along(n + 1, 0.f);
    for (int i = 1; i <= n; ++i) along[i] = along[i - 1] + (outline[i % n] - outline[i - 1]).magnitude();
    const int bevelRings = 5;
    // Rings from the bottom: the wall's foot, the bevel's start, then up the bevel.
    struct Ring {
        // inset is how far the ring is pulled toward the origin; y is its height in the mesh, not
        // above the tier's foot.
        float inset, y;
        Vector3 up;  // how far the normal leans up
    };
    std::vector<Ring> rings{{0.f, y0, {0, 0, 0}}, {0.f, y0 + height - bevel, {0, 0, 0}}};
    // Walks a quarter circle of radius bevel, from the wall to the top. For height 5.4 and bevel
    // 0.7 the wall ends at 4.7; the first step, at 18 degrees, goes in by 0.034 and up by 0.216,
    // and the fifth ends 0.7 in at 5.4. The height must therefore exceed the bevel.
    for (int k = 1; k <= bevelRings; ++k) {
        float a = 0.5f * kPi * k / bevelRings;
        rings.push_back({bevel * (1 - std::cos(a)), y0 + height - bevel + bevel * std::sin(a), {0, std::sin(a), 0}});
    }
    // Fits the circle of radius texRadius into the upper half of the texture, centred on (0.5,
    // 0.75). CakeShape passes the lowest tier's radius for every tier, so a narrower upper tier
    // shows the middle of the same crust.
    auto Top = [&](Vector2 xz) {
        return Vector2(0.5f + 0.5f * xz.x / texRadius, 0.5f + 0.25f + 0.25f * xz.y / texRadius);
    };
    std::vector<int> last;
    for (size_t r = 0; r < rings.size(); ++r) {
        std::vector<int> ring;
        // Runs to n inclusive, so the first point gets a second vertex at the seam. Without it the
        // last quad would run u from nearly 4 back to 0 and squeeze the texture in reverse.
        for (int i = 0; i <= n; ++i) {
            Vector2 p = outline[i % n];
            float len = std::max(p.magnitude(), 1e-3f);
            // Shrinks along the line to the origin, not across the edge, so the outline has to lie
            // farther out than the bevel at each point. The heart's notch, at 3.15, is far enough
            // for the largest bevel used, which is 1. The lower bound on len avoids a division by
            // zero.
            Vector2 q = p * ((len - rings[r].inset) / len);
            // Despite its name this is the chord between the two neighbouring points; the next
            // line turns it by 90 degrees to get the sideways direction.
            Vector2 outward = (outline[(i + 1) % n] - outline[(i + n - 1) % n]);
            Vector3 side = Vector3(outward.y, 0, -outward.x).normalized();
            // Turns a normal that faces the origin around, so the lighting does not depend on
            // which way the outline runs.
            if (Vector3::Dot(side, Vector3(p.x, 0, p.y)) < 0) side = side * -1.f;
            float lean = rings[r].up.y;
            // lean is the sine of the bevel angle, so the sideways share is its cosine: 0 on the
            // wall gives a level normal, 1 on the last ring a vertical one. The max guards the
            // root against a slightly negative value from rounding.
            Vector3 normal = (side * std::sqrt(std::max(0.f, 1 - lean * lean)) + Vector3(0, lean, 0)).normalized();
            // u reaches 4 after one turn, so the side texture has to repeat. v starts at 0.02 and
            // ends, for height 5.4 and bevel 0.7, at 0.02 + 0.44 x 4.7 / 5.4, about 0.40, which
            // stays clear of the top's half starting at 0.5.
            Vector2 uv =
                r < 2 ? Vector2(along[i] / along[n] * 4.f, 0.02f + 0.44f * (rings[r].y - y0) / height) : Top(q);
            ring.push_back(b.Add({q.x, rings[r].y, q.y}, normal, uv));
        }
        if (!last.empty())
            for (int i = 0; i < n; ++i) b.Quad(last[i], last[i + 1], ring[i + 1], ring[i]);
        // The wall's top ring starts the bevel in the top's texture region.
        if (r == 1) {
            // Replaces the ring just drawn by a second one at the same place with the top's
            // texture coordinates. A shared vertex holds one coordinate, so without the copy the
            // first bevel quads would smear the texture between the side and the crust.
            last.clear();
            for (int i = 0; i <= n; ++i) {
                Vector2 p = outline[i % n];
                Vector3 pos(p.x, rings[1].y, p.y);
                last.push_back(b.Add(pos, Vector3(p.x, 0, p.y).normalized(), Top(p)));
            }
            continue;
        }
        last = ring;
    }
    const float yTop = y0 + height;
    // The last ring's normals already point straight up, so the flat top reuses those vertices as
    // a fan and joins the bevel without a visible edge.
    const int centre = b.Add({0, yTop, 0}, Vector3::up, Top({0, 0}));
    for (int i = 0; i < n; ++i) b.Tri(centre, last[i], last[i + 1]);
}

// Spaces squashed beads evenly along the outline, whatever the distance between its points. A
// positive inset moves them toward the origin, a negative one outward.
void Pearls(MeshBuilder& b, const std::vector<Vector2>& outline, float inset, float y, float radius) {
    static const auto pearl = engine::Meshes::Sphere(1.f, 10, 7);
    const int n = static_cast<int>(outline.size());
    float total = 0;
    for (int i = 0; i < n; ++i) total += (outline[(i + 1) % n] - outline[i]).magnitude();
    // Aims at 1.7 radii between beads, less than their width of 2, so neighbours overlap. On the
    // circle of radius 7 with beads of 0.42 the length is about 43.96, and 43.96 / 0.714 gives 61
    // beads. Rounding down widens the step to about 0.721, so the row closes evenly; short
    // outlines still get eight.
    const int count = std::max(8, static_cast<int>(total / (radius * 1.7f)));
    float step = total / count, walked = 0, next = 0;
    for (int i = 0; i < n; ++i) {
        Vector2 a = outline[i], c = outline[(i + 1) % n];
        float seg = (c - a).magnitude();
        // next is the distance of the coming bead from the start and carries over from one segment
        // to the next. A long segment can thus take several beads and a short one none, as happens
        // on the square's sides and corners.
        while (next <= walked + seg && count > 0) {
            Vector2 p = a + (c - a) * ((next - walked) / std::max(seg, 1e-4f));
            float len = std::max(p.magnitude(), 1e-3f);
            p = p * ((len - inset) / len);
            b.Append(*pearl, engine::Matrix4x4::TRS({p.x, y, p.y}, engine::Quaternion::identity,
                                                    Vector3(radius, radius * 0.85f, radius)));
            next += step;
        }
        walked += seg;
    }
}

struct Tier {
    std::vector<Vector2> outline;
    float y0, height;
};

// Lists the tiers from the bottom up: CakeShape takes the texture radius from the first and the
// cake's top from the last. A new kind needs its own case, as CakeShape needs at least one tier.
// In the tiered cake the second starts at 3.6, where the first ends.
std::vector<Tier> Tiers(CakeKind kind) {
    switch (kind) {
        case CakeKind::Round:
            return {{Circle(7.f), 0.f, 5.4f}};
        case CakeKind::Square:
            return {{RoundedSquare(6.1f, 1.2f), 0.f, 5.f}};
        case CakeKind::Heart:
            return {{Heart(0.42f), 0.f, 5.f}};
        case CakeKind::Tiered:
            return {{Circle(7.2f), 0.f, 3.6f}, {Circle(4.7f), 3.6f, 3.0f}};
    }
    return {};
}

}  // namespace

// Makes the four meshes from the same tiers, so sponge, coat, border and glaze fit over each other
// without any placing. Their keys carry the kind's number; the loose values top and spotRadius are
// worked out on each call.
CakeShapeArt CakeShape(CakeKind kind) {
    const std::string key = "shape" + std::to_string(static_cast<int>(kind));
    const auto tiers = Tiers(kind);
    CakeShapeArt art;
    const float texRadius = Radius(tiers.front().outline);
    // The builders capture local variables by reference, which holds because they have to run
    // before Cached can return their mesh.
    art.sponge = kit::Cached<Mesh>(kArt, key + "/sponge", [&] {
        MeshBuilder b;
        for (const Tier& t : tiers) Layer(b, t.outline, t.y0, t.height, 0.7f, texRadius);
        return b.Build("CakeSponge");
    });
    art.coat = kit::Cached<Mesh>(kArt, key + "/coat", [&] {
        MeshBuilder b;
        for (const Tier& t : tiers) {
            std::vector<Vector2> grown;
            // Moves each point 0.18 farther from the origin, and the layer is 0.16 taller, so the
            // coat encloses the sponge: the round cake's 7 by 5.4 becomes 7.18 by 5.56. Equal
            // surfaces would flicker through each other.
            for (auto p : t.outline) grown.push_back(p * ((p.magnitude() + 0.18f) / std::max(p.magnitude(), 1e-3f)));
            Layer(b, grown, t.y0, t.height + 0.16f, 0.85f, texRadius);
        }
        return b.Build("CakeCoat");
    });
    art.border = kit::Cached<Mesh>(kArt, key + "/border", [&] {
        MeshBuilder b;
        for (const Tier& t : tiers) {
            // The upper row sits 0.55 inside the rim; the lower one lies 0.25 outside the wall and
            // hides the foot. On the round cake the upper beads are centred at 5.65 with a half
            // height of 0.357, so they sink into the coat's top at 5.56.
            Pearls(b, t.outline, 0.55f, t.y0 + t.height + 0.25f, 0.42f);
            Pearls(b, t.outline, -0.25f, t.y0 + 0.35f, 0.5f);
        }
        return b.Build("CakeBorder");
    });
    art.glaze = kit::Cached<Mesh>(kArt, key + "/glaze", [&] {
        MeshBuilder b;
        for (const Tier& t : tiers) {
            std::vector<Vector2> grown;
            // The glaze goes 0.62 out against the coat's 0.18 and starts 0.05 below the foot, so
            // it encloses the coat. The round cake's reaches from -0.05 to 5.97, at a radius of
            // 7.62.
            for (auto p : t.outline) grown.push_back(p * ((p.magnitude() + 0.62f) / std::max(p.magnitude(), 1e-3f)));
            Layer(b, grown, t.y0 - 0.05f, t.height + 0.62f, 1.f, texRadius);
        }
        return b.Build("CakeGlaze");
    });
    // Top of the bare sponge, without the coat's extra 0.16: 5.4 for the round cake and 3.6 + 3.0
    // = 6.6 for the tiered one.
    art.top = tiers.back().y0 + tiers.back().height;
    // The tiered cake gets the smallest radius because its upper tier is just 4.7 wide from centre
    // to edge.
    art.spotRadius = kind == CakeKind::Tiered ? 3.f : (kind == CakeKind::Heart ? 3.6f : 4.3f);
    return art;
}

// Radius 0.5 makes the ball one unit across, so an object's scale is its diameter.
std::shared_ptr<Mesh> BallMesh() {
    return kit::Cached<Mesh>(kArt, "ball", [] { return engine::Meshes::Sphere(0.5f, 14, 10); });
}

std::shared_ptr<Mesh> SmoothedMesh() {
    return kit::Cached<Mesh>(kArt, "smoothed", [] { return engine::Meshes::Sphere(0.5f, 16, 8); });
}

// Makes a new material on every call; the callers below put the result in the cache. Without
// vertexColours the colours written into a merged mesh are not asked for and the whole mesh takes
// the one colour.
std::shared_ptr<engine::Material> Lit(Color colour, float gloss, bool vertexColours) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    if (vertexColours) m->EnableKeyword("VERTEX_COLOR");
    return m;
}

std::shared_ptr<engine::Material> Textured(std::shared_ptr<engine::Texture> texture, float gloss) {
    auto m = Lit(Color::white, gloss);
    m->SetMainTexture(std::move(texture));
    return m;
}

// The material is shared by everything of this colour, so changing it on one object changes the
// others too.
std::shared_ptr<engine::Material> IcingMaterial(int colour) {
    return kit::Cached<engine::Material>(kArt, "icing" + std::to_string(colour),
                                         [colour] { return Lit(kIcing[colour], 0.55f); });
}

std::shared_ptr<engine::Material> SpongeMaterial() {
    return kit::Cached<engine::Material>(kArt, "sponge", [] {
        auto tex = kit::PaintTexture(256, 256, [](float x, float y) {
            // Seeding from the pixel's position gives the same grain on every run and does not
            // depend on the order in which pixels are painted.
            engine::Rng rng(static_cast<uint32_t>(x * 7919 + y * 104729));
            const float grain = rng.Range(-0.05f, 0.05f);
            // This split has to match Layer, which maps the side below v 0.5 and the top above it.
            if (y < 128) {
                // The side: golden sponge with a strawberry jam and cream filling through the middle.
                const float v = y / 128.f;
                const Color sponge(0.96f + grain, 0.78f + grain, 0.45f + grain);
                if (v < 0.06f) return Color(0.72f, 0.48f, 0.24f);
                // The narrow jam band is tested before the wider cream band, which leaves the
                // cream as a thin line on either side of the jam. The middle, v 0.5 here, is 0.25
                // in the whole texture; Layer's 0.02 + 0.44 h reaches that at h = 0.52, just above
                // half the cake's height.
                if (std::fabs(v - 0.5f) < 0.045f) return Color(0.86f + grain, 0.2f, 0.28f);
                if (std::fabs(v - 0.5f) < 0.09f) return Color(1.f, 0.96f, 0.88f);
                return sponge;
            }
            // The top: a baked golden crust, darker toward the rim.
            const float u = x / 256.f * 2 - 1, w = (y - 128) / 128.f * 2 - 1;
            // Undoes Layer's mapping, so r is 1 at texRadius. Darkening starts at 0.6 and has gone
            // (1 - 0.6) x 1.6 = 0.64 of the way at the rim.
            const float r = std::sqrt(u * u + w * w);
            return Color::Lerp(Color(0.93f + grain, 0.7f + grain, 0.38f), Color(0.74f, 0.47f, 0.22f),
                               std::clamp((r - 0.6f) * 1.6f, 0.f, 1.f));
        });
        return Textured(tex, 0.15f);
    });
}

std::shared_ptr<engine::Material> GlazeMaterial() {
    return kit::Cached<engine::Material>(kArt, "glaze", [] {
        auto m = engine::Material::Create("Standard/Transparent");
        m->SetColor(Color(1.f, 0.98f, 0.96f, 0.3f));
        m->SetFloat("_Glossiness", 0.92f);
        return m;
    });
}

std::shared_ptr<engine::Material> CreamMaterial() {
    return kit::Cached<engine::Material>(kArt, "cream", [] { return Lit(Color(1.f, 0.96f, 0.9f), 0.5f); });
}

// ---------------------------------------------------------------- decorations

namespace {

// Writes into the mesh it is given and returns the same one, so pass a newly made mesh; a cached
// one would change colour for everybody who uses it.
std::shared_ptr<Mesh> Coloured(std::shared_ptr<Mesh> mesh, Color c) {
    mesh->SetColors(std::vector<Color>(mesh->vertexCount(), c));
    return mesh;
}

// Meshes of one colour each merged into one vertex-coloured mesh.
std::shared_ptr<Mesh> Merge(const std::vector<std::pair<std::shared_ptr<Mesh>, engine::Matrix4x4>>& parts,
                            const char* name) {
    MeshBuilder b;
    std::vector<Color> colours;
    for (const auto& [mesh, m] : parts) {
        b.Append(*mesh, m);
        const auto& c = mesh->colors();
        // Vertices without a colour of their own become white, which keeps one colour per vertex.
        // The colours are gathered in the order the parts are appended, so this loop and Append
        // must stay in step.
        for (int i = 0; i < mesh->vertexCount(); ++i)
            colours.push_back(i < static_cast<int>(c.size()) ? c[i] : Color::white);
    }
    auto out = b.Build(name);
    out->SetColors(std::move(colours));
    return out;
}

// Profile points are a radius and a height, listed from the bottom up.
std::shared_ptr<Mesh> Revolved(std::vector<Vector2> profile, int segments, Color c) {
    return Coloured(engine::Meshes::Revolve(profile, segments, true), c);
}

// Modelled in tiny units, with a fruit 0.019 in radius; ItemScale enlarges it to about half a
// unit. Changing one of the two without the other changes the size on the cake.
std::shared_ptr<Mesh> CherryYUp() {
    auto fruit = Coloured(engine::Meshes::Sphere(0.019f, 18, 12), Color(0.86f, 0.06f, 0.12f));
    auto dimple = Coloured(engine::Meshes::Sphere(0.006f, 8, 6), Color(0.5f, 0.02f, 0.06f));
    auto stem = Coloured(engine::Meshes::Cylinder(0.0016f, 0.03f, 6), Color(0.35f, 0.55f, 0.15f));
    auto shine = Coloured(engine::Meshes::Sphere(0.0045f, 8, 6), Color(1.f, 0.85f, 0.85f));
    using engine::Matrix4x4;
    using engine::Quaternion;
    return Merge({{fruit, Matrix4x4::TRS({0, 0.019f, 0}, Quaternion::identity, {1, 0.92f, 1})},
                  {dimple, Matrix4x4::TRS({0, 0.035f, 0}, Quaternion::identity, {1, 0.4f, 1})},
                  {stem, Matrix4x4::TRS({0.004f, 0.05f, 0}, Quaternion::Euler(0, 0, -16), Vector3::one)},
                  {shine, Matrix4x4::TRS({-0.008f, 0.028f, -0.012f}, Quaternion::identity, Vector3::one)}},
                 "Cherry");
}

std::shared_ptr<Mesh> UmbrellaYUp() {
    std::vector<Vector2> canopy{{0.6f, 0.36f},  {0.58f, 0.37f}, {0.48f, 0.46f},
                                {0.33f, 0.57f}, {0.15f, 0.64f}, {0.f, 0.66f}};
    auto top = engine::Meshes::Revolve(canopy, 48, false);
    std::vector<Color> stripes;
    for (const Vector2& uv : top->uv()) {
        // u runs once around the canopy, so times 8 gives eight bands of alternating colour. With
        // 48 segments a band is six wide; as colours belong to vertices, they blend across one
        // segment between bands.
        int band = static_cast<int>(std::floor(uv.x * 8.f)) % 2;
        stripes.push_back(band ? Color(1.f, 0.45f, 0.62f) : Color(1.f, 0.95f, 0.7f));
    }
    top->SetColors(stripes);
    auto stick = Coloured(engine::Meshes::Cylinder(0.018f, 0.75f, 8), Color(0.85f, 0.66f, 0.42f));
    auto knob = Coloured(engine::Meshes::Sphere(0.045f, 8, 6), Color(0.95f, 0.3f, 0.45f));
    using engine::Matrix4x4;
    using engine::Quaternion;
    return Merge({{top, Matrix4x4::identity},
                  {stick, Matrix4x4::TRS({0, 0.3f, 0}, Quaternion::identity, {1, 0.52f, 1})},
                  {knob, Matrix4x4::TRS({0, 0.68f, 0}, Quaternion::identity, Vector3::one)}},
                 "Umbrella");
}

std::shared_ptr<Mesh> PastryYUp() {
    std::vector<Vector2> shell{{0.f, 0.f},     {0.3f, 0.005f}, {0.42f, 0.04f}, {0.45f, 0.09f},
                               {0.43f, 0.14f}, {0.34f, 0.19f}, {0.f, 0.21f}};
    auto lower = Coloured(engine::Meshes::Revolve(shell, 28, true), Color::white);
    auto upper = Coloured(engine::Meshes::Revolve(shell, 28, true), Color::white);
    auto cream = Coloured(engine::Meshes::Cylinder(0.4f, 0.09f, 28), Color(1.35f, 1.35f, 1.3f));
    using engine::Matrix4x4;
    using engine::Quaternion;
    // The upper shell is the lower one turned over and set at 0.46, so it reaches down to 0.25
    // while the lower one ends at 0.21. The cream, 0.09 thick and halved by the scale, fills
    // 0.2075 to 0.2525 between them. The white shells take on the tint of the chosen look.
    return Merge({{lower, Matrix4x4::identity},
                  {cream, Matrix4x4::TRS({0, 0.23f, 0}, Quaternion::identity, {1, 0.5f, 1})},
                  {upper, Matrix4x4::TRS({0, 0.46f, 0}, Quaternion::Euler(180, 0, 0), Vector3::one)}},
                 "Pastry");
}

std::shared_ptr<Mesh> TreeYUp() {
    auto trunk = Coloured(engine::Meshes::Cylinder(0.08f, 0.3f, 10), Color(0.5f, 0.32f, 0.18f));
    const Color green(0.2f, 0.62f, 0.3f), light(0.35f, 0.75f, 0.38f);
    // A point at a quarter of the height with 0.6 of the radius gives the cone a hollow flank and
    // a spreading skirt: radius 0.45 is down to 0.27 after 0.105.
    auto cone = [&](float r, float h, Color c) { return Revolved({{r, 0.f}, {r * 0.6f, h * 0.25f}, {0.f, h}}, 16, c); };
    auto star = Coloured(engine::Meshes::Sphere(0.07f, 8, 6), Color(1.f, 0.85f, 0.2f));
    using engine::Matrix4x4;
    using engine::Quaternion;
    auto tree = Merge({{trunk, Matrix4x4::TRS({0, 0.12f, 0}, Quaternion::identity, Vector3::one)},
                       {cone(0.45f, 0.42f, green), Matrix4x4::Translate({0, 0.22f, 0})},
                       {cone(0.36f, 0.36f, light), Matrix4x4::Translate({0, 0.44f, 0})},
                       {cone(0.26f, 0.32f, green), Matrix4x4::Translate({0, 0.64f, 0})},
                       {star, Matrix4x4::Translate({0, 0.97f, 0})}},
                      "Tree");
    // Enlarged a hundredfold to go with the hundredth-sized tree entry in ItemScale. The colours
    // are set again by hand on the scaled mesh, which relies on the vertex order staying the same.
    auto scaled = Scaled(*tree, {100, 100, 100});
    scaled->SetColors(tree->colors());
    return scaled;
}

}  // namespace

// The models are built with y up and turned here to z up, so z is the height when they are scaled.
// A new item needs a case of its own, since yUp would otherwise stay null and be dereferenced.
std::shared_ptr<Mesh> ItemMesh(Item item) {
    return kit::Cached<Mesh>(kArt, "item" + std::to_string(static_cast<int>(item)), [item] {
        std::shared_ptr<Mesh> yUp;
        switch (item) {
            case Item::Cherry:
                yUp = CherryYUp();
                break;
            case Item::Umbrella:
                yUp = UmbrellaYUp();
                break;
            case Item::Pastry:
                yUp = PastryYUp();
                break;
            case Item::Tree:
                yUp = TreeYUp();
                break;
        }
        auto out = YUpToZUp(*yUp);
        out->SetColors(yUp->colors());
        return out;
    });
}

// White, because the real colours sit in the mesh's vertices; the cherry merely gets more gloss.
std::shared_ptr<engine::Material> ItemMaterial(Item item) {
    return kit::Cached<engine::Material>(kArt, "itemMat" + std::to_string(static_cast<int>(item)), [item] {
        return Lit(Color::white, item == Item::Cherry ? 0.8f : 0.35f, true);
    });
}

// Returns the five looks in a fixed order, so an index names the same look on each call. The
// materials are cached one by one and the vector is new, which lets a caller rearrange its own
// list.
std::vector<std::shared_ptr<engine::Material>> PastryLooks() {
    const Color looks[] = {Color(1.f, 0.62f, 0.75f), Color(0.7f, 0.9f, 0.6f), Color(0.75f, 0.65f, 1.f),
                           Color(1.f, 0.85f, 0.5f), Color(0.55f, 0.85f, 0.95f)};
    std::vector<std::shared_ptr<engine::Material>> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(kit::Cached<engine::Material>(kArt, "pastry" + std::to_string(i),
                                                    [&, i] { return Lit(looks[i], 0.3f, true); }));
    return out;
}

// The third number stretches the height, as ItemMesh turns its models to z up. The cherry's radius
// becomes 0.019 x 26 = 0.49; the tree, a hundred times enlarged in its mesh, ends about 1.26 times
// its modelled width and 2.05 times its height.
Vector3 ItemScale(Item item) {
    switch (item) {
        case Item::Cherry:
            return {26.f, 26.f, 28.f};
        case Item::Umbrella:
            return {2.25f, 2.25f, 2.25f};
        case Item::Pastry:
            return {1.f, 1.f, 1.f};
        case Item::Tree:
            return {0.01262601f, 0.01262601f, 0.02052377f};
    }
    return Vector3::one;
}

// The tags follow no common pattern in capitals or spelling and differ in wording from those of
// GunTag, as with greenTree and greenLeafGun. One cannot be derived from the other, so a renamed
// tag must be changed wherever it is compared.
const char* SpotTag(Item item) {
    switch (item) {
        case Item::Cherry:
            return "cherry";
        case Item::Umbrella:
            return "Umbrella";
        case Item::Pastry:
            return "Pasteri";
        case Item::Tree:
            return "greenTree";
    }
    return "Untagged";
}

const char* GunTag(Item item) {
    switch (item) {
        case Item::Cherry:
            return "cherryGun";
        case Item::Umbrella:
            return "umbrellaGun";
        case Item::Pastry:
            return "pasteriGun";
        case Item::Tree:
            return "greenLeafGun";
    }
    return "Untagged";
}

// ---------------------------------------------------------------- tools and the stand

std::shared_ptr<Mesh> PipingBagMesh() {
    return kit::Cached<Mesh>(kArt, "bag", [] {
        // Along +y from the coupler to the twisted end, then turned to point its nozzle along +z.
        std::vector<Vector2> bag{{0.55f, 0.f}, {0.9f, 0.6f}, {1.9f, 3.2f},  {2.25f, 5.2f},
                                 {2.1f, 6.6f}, {1.2f, 7.6f}, {0.35f, 8.1f}, {0.f, 8.2f}};
        auto body = engine::Meshes::Revolve(bag, 28, true);
        MeshBuilder b;
        // The same tilt of -25 degrees is used in PipingTipMesh; change both together. The offset
        // of 1.2 runs along the tilted axis, so the bag starts 0.1 inside the tip, which is 1.3
        // long, and leaves no gap.
        const engine::Quaternion up = engine::Quaternion::Euler(-25, 0, 0);
        b.Append(*body, engine::Matrix4x4::TRS(up * Vector3(0, 1.2f, 0), up, Vector3::one));
        return b.Build("PipingBag", true);
    });
}

std::shared_ptr<Mesh> PipingTipMesh() {
    return kit::Cached<Mesh>(kArt, "tip", [] {
        std::vector<Vector2> tip{{0.12f, 0.f}, {0.3f, 0.25f}, {0.62f, 1.2f}, {0.7f, 1.3f}, {0.f, 1.3f}};
        auto cone = engine::Meshes::Revolve(tip, 16, true);
        MeshBuilder b;
        // Turned about the origin, where the nozzle's mouth lies, so the mouth stays at the
        // object's position whatever the tilt.
        b.Append(*cone, engine::Matrix4x4::Rotate(engine::Quaternion::Euler(-25, 0, 0)));
        return b.Build("PipingTip");
    });
}

std::shared_ptr<Mesh> SpatulaMesh() {
    return kit::Cached<Mesh>(kArt, "spatula", [] {
        // The offset palette knife: its blade's edge at the origin facing +z, the handle toward the viewer.
        auto blade = Coloured(engine::Meshes::RoundedBox({3.2f, 0.12f, 6.f}, 0.05f, 3), Color(0.86f, 0.88f, 0.92f));
        auto neck = Coloured(engine::Meshes::Cylinder(0.22f, 2.f, 10), Color(0.7f, 0.72f, 0.76f));
        auto handle = Coloured(engine::Meshes::Capsule(0.55f, 5.5f, 14, 5), Color(0.95f, 0.5f, 0.6f));
        using engine::Matrix4x4;
        using engine::Quaternion;
        // The blade is 6 long and centred at -3, which puts its front edge at z 0. The neck and
        // handle follow behind at -6.6 and -9.2 and rise toward the hand.
        return Merge({{blade, Matrix4x4::TRS({0, 0, -3.f}, Quaternion::identity, Vector3::one)},
                      {neck, Matrix4x4::TRS({0, 0.5f, -6.6f}, Quaternion::Euler(70, 0, 0), Vector3::one)},
                      {handle, Matrix4x4::TRS({0, 2.4f, -9.2f}, Quaternion::Euler(60, 0, 0), Vector3::one)}},
                     "Spatula");
    });
}

std::shared_ptr<Mesh> DispenserMesh(Item item) {
    return kit::Cached<Mesh>(kArt, "dispenser" + std::to_string(static_cast<int>(item)), [item] {
        // Indexed by the item's number, so the colours must stand in the order of the Item values,
        // with one for each.
        const Color cup[] = {Color(0.95f, 0.35f, 0.4f), Color(1.f, 0.6f, 0.75f), Color(0.8f, 0.65f, 1.f),
                             Color(0.4f, 0.75f, 0.45f)};
        auto body =
            Revolved({{0.15f, 0.f}, {0.55f, 0.35f}, {0.7f, 1.1f}, {0.75f, 1.3f}}, 20, cup[static_cast<int>(item)]);
        return body;
    });
}

std::shared_ptr<Mesh> ArmMesh(float length) {
    // The length goes into the key in whole tenths: 4.21 and 4.28 both give arm42 and share one
    // mesh, so arms meant to differ need lengths at least a tenth apart.
    return kit::Cached<Mesh>(kArt, "arm" + std::to_string(static_cast<int>(length * 10)), [length] {
        auto hub = Coloured(engine::Meshes::Cylinder(0.55f, 0.5f, 18), Color(0.85f, 0.87f, 0.9f));
        auto bar = Coloured(engine::Meshes::Box({length, 0.22f, 0.3f}), Color(0.8f, 0.82f, 0.86f));
        auto cup = Revolved({{0.15f, 0.f}, {0.55f, 0.35f}, {0.7f, 1.1f}, {0.75f, 1.3f}}, 20, Color::white);
        using engine::Matrix4x4;
        using engine::Quaternion;
        // The hub stands on the origin and the bar runs from x 0 to length, so turning the object
        // about y swings the cup around the hub.
        return Merge({{hub, Matrix4x4::TRS({0, 1.2f, 0}, Quaternion::identity, Vector3::one)},
                      {bar, Matrix4x4::Translate({length * 0.5f, 1.45f, 0})},
                      {cup, Matrix4x4::Translate({length, 0.45f, 0})}},
                     "DecorationArm");
    });
}

std::shared_ptr<Mesh> PlateMesh() {
    return kit::Cached<Mesh>(kArt, "plate", [] {
        // The profile starts and ends at radius 0, which closes the bottom and the top. The flat
        // part reaches 9.1; the widest glaze, on the square cake's corners, reaches 8.13 + 0.62 =
        // 8.75 in the same units.
        return engine::Meshes::Revolve(
            std::vector<Vector2>{{0.f, 0.f}, {8.6f, 0.f}, {9.4f, 0.35f}, {9.5f, 0.6f}, {9.1f, 0.8f}, {0.f, 0.8f}}, 64,
            false);
    });
}

std::shared_ptr<Mesh> PedestalMesh() {
    return kit::Cached<Mesh>(kArt, "pedestal", [] {
        return engine::Meshes::Revolve(std::vector<Vector2>{{0.f, 0.f},
                                                            {5.2f, 0.f},
                                                            {5.4f, 0.5f},
                                                            {2.f, 1.6f},
                                                            {1.1f, 3.f},
                                                            {0.9f, 9.f},
                                                            {1.6f, 11.8f},
                                                            {3.f, 12.6f},
                                                            {0.f, 12.6f}},
                                       40, false);
    });
}

std::shared_ptr<Mesh> BoardMesh() {
    return kit::Cached<Mesh>(kArt, "board", [] { return engine::Meshes::Cylinder(8.2f, 0.5f, 64); });
}

// ---------------------------------------------------------------- backdrops

std::shared_ptr<engine::Texture2D> KitchenTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "kitchen", [] {
        Painter p(512, 384);
        p.UsePixels();
        // Wall tiles, a window with sky and a hanging shelf line.
        p.RoundedRect({256, 192}, {256, 192}, 0,
                      Paint::Linear({0, 384}, Color(0.99f, 0.93f, 0.86f), {0, 0}, Color(0.95f, 0.85f, 0.76f)));
        // Even rows start at -16 and odd ones at 0, half a tile apart, so the joints are staggered
        // like brickwork. Sizes are half extents: tiles 29 wide in cells of 32 leave joints of 3
        // pixels.
        for (int y = 0; y < 384; y += 32)
            for (int x = (y / 32) % 2 * 16 - 16; x < 512; x += 32)
                p.RoundedRect({x + 16.f, y + 16.f}, {14.5f, 14.5f}, 3, Paint::Solid(Color(1.f, 0.97f, 0.92f, 0.55f)));
        // Painted from back to front: frame, sky, clouds, then the bars. The bars have to come
        // after the clouds, or these would cover them.
        p.RoundedRect({340, 250}, {96, 86}, 10, Paint::Solid(Color(0.96f, 0.98f, 1.f)));
        p.RoundedRect({340, 250}, {84, 74}, 6,
                      Paint::Linear({0, 324}, Color(0.55f, 0.78f, 0.98f), {0, 176}, Color(0.85f, 0.94f, 1.f)));
        p.Ellipse({300, 280}, {34, 12}, Paint::Solid(Color(1, 1, 1, 0.9f)));
        p.Ellipse({372, 230}, {26, 9}, Paint::Solid(Color(1, 1, 1, 0.85f)));
        p.Line({340, 176}, {340, 324}, 6, Paint::Solid(Color(0.96f, 0.98f, 1.f)));
        p.Line({256, 250}, {424, 250}, 6, Paint::Solid(Color(0.96f, 0.98f, 1.f)));
        p.RoundedRect({340, 168}, {104, 8}, 4, Paint::Solid(Color(0.85f, 0.72f, 0.6f)));
        // Hanging utensils on a rail.
        p.Line({40, 300}, {200, 300}, 5, Paint::Solid(Color(0.6f, 0.5f, 0.45f)));
        const Color tools[] = {Color(0.9f, 0.45f, 0.4f), Color(0.45f, 0.7f, 0.9f), Color(0.95f, 0.75f, 0.35f),
                               Color(0.55f, 0.8f, 0.55f)};
        for (int i = 0; i < 4; ++i) {
            float x = 60 + i * 40.f;
            p.Line({x, 300}, {x, 240}, 4, Paint::Solid(Color(0.55f, 0.55f, 0.6f)));
            p.Ellipse({x, 226}, {12, 18}, Paint::Solid(tools[i]));
        }
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Texture2D> PlainBackdropTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "plain", [] {
        return kit::PaintTexture(64, 256, [](float, float y) {
            return Color::Lerp(Color(1.f, 0.8f, 0.86f), Color(0.8f, 0.86f, 1.f), y / 256.f);
        });
    });
}

std::shared_ptr<engine::Texture2D> CounterTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "counter", [] {
        return kit::PaintTexture(256, 256, [](float x, float y) {
            // Pale marble with soft grey veins.
            float vein = std::sin(x * 0.05f + std::sin(y * 0.03f) * 3.f + y * 0.02f);
            // Largest where the sine crosses zero; the sixth power thins it to a line, as a sine
            // of 0.5 leaves just 1/64. The shade thus drops from 0.66 to 0.52 in the middle of a
            // vein and stays nearly even elsewhere.
            float soft = std::pow(std::max(0.f, 1.f - std::fabs(vein)), 6.f);
            float shade = 0.66f - soft * 0.14f;
            return Color(shade, shade * 0.99f, shade * 0.97f);
        });
    });
}

std::shared_ptr<engine::Texture2D> ShelfTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "shelf", [] {
        Painter p(256, 128);
        p.UsePixels();
        p.RoundedRect({128, 20}, {124, 10}, 4, Paint::Solid(Color(0.78f, 0.58f, 0.4f)));
        const Color jars[] = {Color(0.95f, 0.55f, 0.5f), Color(0.6f, 0.8f, 0.95f), Color(0.98f, 0.85f, 0.45f),
                              Color(0.7f, 0.9f, 0.7f)};
        for (int i = 0; i < 4; ++i) {
            float x = 40 + i * 58.f;
            // Glass first, then the filling and the lid over it. The jar's centre at 62 less its
            // half height of 32 is 30, the top edge of the board at 20 + 10, so the jars stand on
            // the shelf.
            p.RoundedRect({x, 62}, {20, 32}, 8, Paint::Solid(Color(0.92f, 0.96f, 1.f, 0.9f)));
            p.RoundedRect({x, 52}, {17, 20}, 6, Paint::Solid(jars[i]));
            p.RoundedRect({x, 96}, {16, 5}, 2, Paint::Solid(Color(0.6f, 0.45f, 0.35f)));
        }
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Texture2D> BuntingTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "bunting", [] {
        Painter p(512, 128);
        p.UsePixels();
        const Color flags[] = {Color(1.f, 0.5f, 0.6f), Color(1.f, 0.85f, 0.4f), Color(0.5f, 0.8f, 1.f),
                               Color(0.6f, 0.9f, 0.6f)};
        std::vector<Vector2> line;
        // Seventeen points make sixteen stretches of 32 pixels. The cord hangs from 110 at both
        // ends to 86 in the middle, and with equal ends copies placed side by side join up.
        for (int i = 0; i <= 16; ++i) {
            float x = i * 32.f;
            line.push_back({x, 110 - 24 * std::sin(kPi * i / 16.f)});
        }
        for (int i = 0; i + 1 < static_cast<int>(line.size()); ++i) {
            p.Line(line[i], line[i + 1], 3, Paint::Solid(Color(0.95f, 0.95f, 0.95f)));
            Vector2 a = line[i], c = line[i + 1];
            // Each flag hangs 46 below the middle of its stretch; the lowest tip is near y 40,
            // well inside the picture.
            p.Polygon({a, c, (a + c) * 0.5f + Vector2(0, -46)}, Paint::Solid(flags[i % 4]));
        }
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Texture2D> GlowTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "glow", [] {
        return kit::PaintTexture(64, 64, [](float x, float y) {
            float d = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32)) / 32.f;
            // The clamp has to come before the squaring: in the corners d reaches about 1.41, and
            // the square of 1 - 1.41 would bring back a faint glow there. The colour stays white
            // and just alpha falls, so the edge does not darken.
            float a = std::clamp(1.f - d, 0.f, 1.f);
            return Color(1, 1, 1, a * a);
        });
    });
}

// ---------------------------------------------------------------- button pictures

namespace {

// Works in units from 0 to 1 across the picture, as Sprite sets up. It paints a soft shadow
// slightly lower, the disc and a highlight, so callers draw it first and their symbol on top.
void Disc(Painter& p, Color c) {
    p.Circle({0.5f, 0.47f}, 0.44f, Paint::Solid(Color(0, 0, 0, 0.22f)), 0.05f);
    p.Circle({0.5f, 0.51f}, 0.43f, Paint::Linear({0, 0.9f}, Color::Lerp(c, Color::white, 0.35f), {0, 0.1f}, c));
    p.Ellipse({0.4f, 0.68f}, {0.17f, 0.08f}, Paint::Solid(Color(1, 1, 1, 0.35f)), -20);
}

std::shared_ptr<engine::Sprite> Sprite(const std::string& key, const std::function<void(Painter&)>& draw) {
    // The prefix keeps pictures apart from other art with the same short name: ItemMesh and
    // ItemButton both use item0 for the first item.
    return kit::Cached<engine::Sprite>(kArt, "sprite/" + key, [&] {
        Painter p(160, 160);
        p.UseUnits();
        draw(p);
        return p.ToSprite();
    });
}

}  // namespace

std::shared_ptr<engine::Sprite> ColourButton(int colour) {
    return Sprite("colour" + std::to_string(colour), [colour](Painter& p) {
        Disc(p, Color::white);
        // A swirl of icing in the colour.
        const Color c = kIcing[colour];
        // Painted from the bottom up, each piece smaller, higher and lighter than the one before
        // and partly covering it, which makes the stack read as a piped swirl.
        p.Ellipse({0.5f, 0.36f}, {0.26f, 0.09f}, Paint::Solid(Color::Lerp(c, Color::black, 0.12f)));
        p.Ellipse({0.5f, 0.45f}, {0.22f, 0.09f}, Paint::Solid(c));
        p.Ellipse({0.5f, 0.54f}, {0.16f, 0.08f}, Paint::Solid(Color::Lerp(c, Color::white, 0.15f)));
        p.Circle({0.5f, 0.65f}, 0.07f, Paint::Solid(Color::Lerp(c, Color::white, 0.3f)));
        p.Ellipse({0.44f, 0.56f}, {0.06f, 0.025f}, Paint::Solid(Color(1, 1, 1, 0.6f)));
    });
}

std::shared_ptr<engine::Sprite> ItemButton(Item item) {
    return Sprite("item" + std::to_string(static_cast<int>(item)), [item](Painter& p) {
        Disc(p, Color(1.f, 0.97f, 0.93f));
        switch (item) {
            case Item::Cherry:
                p.Line({0.5f, 0.5f}, {0.6f, 0.78f}, 0.025f, Paint::Solid(Color(0.35f, 0.6f, 0.2f)));
                p.Line({0.66f, 0.5f}, {0.6f, 0.78f}, 0.025f, Paint::Solid(Color(0.35f, 0.6f, 0.2f)));
                for (float x : {0.44f, 0.64f}) {
                    p.Circle(
                        {x, 0.4f}, 0.13f,
                        Paint::Radial({x - 0.04f, 0.45f}, 0.16f, Color(1.f, 0.35f, 0.4f), Color(0.7f, 0.02f, 0.1f)));
                    p.Circle({x - 0.05f, 0.45f}, 0.025f, Paint::Solid(Color(1, 1, 1, 0.8f)));
                }
                break;
            case Item::Umbrella:
                p.Line({0.5f, 0.62f}, {0.5f, 0.22f}, 0.03f, Paint::Solid(Color(0.8f, 0.6f, 0.4f)));
                for (int i = 0; i < 6; ++i) {
                    // Six panels share the point (0.5, 0.62) and follow half an ellipse. The first
                    // spans 0 to 30 degrees, from (0.82, 0.5) to about (0.78, 0.6).
                    float a0 = kPi * i / 6, a1 = kPi * (i + 1) / 6;
                    p.Polygon({{0.5f, 0.62f},
                               {0.5f + 0.32f * std::cos(a0), 0.5f + 0.2f * std::sin(a0)},
                               {0.5f + 0.32f * std::cos(a1), 0.5f + 0.2f * std::sin(a1)}},
                              Paint::Solid(i % 2 ? Color(1.f, 0.45f, 0.62f) : Color(1.f, 0.92f, 0.6f)));
                }
                break;
            case Item::Pastry:
                p.Ellipse({0.5f, 0.36f}, {0.3f, 0.1f}, Paint::Solid(Color(0.95f, 0.55f, 0.7f)));
                p.Ellipse({0.5f, 0.46f}, {0.28f, 0.05f}, Paint::Solid(Color(1.f, 0.97f, 0.92f)));
                p.Ellipse({0.5f, 0.56f}, {0.3f, 0.12f}, Paint::Solid(Color(1.f, 0.65f, 0.78f)));
                p.Ellipse({0.42f, 0.6f}, {0.08f, 0.03f}, Paint::Solid(Color(1, 1, 1, 0.6f)));
                break;
            case Item::Tree:
                p.RoundedRect({0.5f, 0.22f}, {0.04f, 0.06f}, 0.01f, Paint::Solid(Color(0.5f, 0.32f, 0.18f)));
                // The three tiers rise and narrow, and a later one covers the tip of the one
                // before: the first ends at 0.5, while the second starts at 0.43. The last tip, at
                // 0.78, lies under the star.
                for (int i = 0; i < 3; ++i)
                    p.Polygon({{0.5f - 0.26f + i * 0.06f, 0.28f + i * 0.15f},
                               {0.5f + 0.26f - i * 0.06f, 0.28f + i * 0.15f},
                               {0.5f, 0.5f + i * 0.14f}},
                              Paint::Solid(i % 2 ? Color(0.35f, 0.75f, 0.38f) : Color(0.2f, 0.62f, 0.3f)), 0.01f);
                p.Star({0.5f, 0.8f}, 0.06f, 0.03f, 5, Paint::Solid(Color(1.f, 0.85f, 0.2f)));
                break;
        }
    });
}

std::shared_ptr<engine::Sprite> RoundButton(Color colour) {
    // The key holds the three channels as whole numbers up to 255, parted by underscores so that
    // their digits cannot run together. Alpha is left out, so colours that differ in nothing else
    // share a sprite.
    return Sprite("round" + std::to_string(static_cast<int>(colour.r * 255)) + "_" +
                      std::to_string(static_cast<int>(colour.g * 255)) + "_" +
                      std::to_string(static_cast<int>(colour.b * 255)),
                  [colour](Painter& p) { Disc(p, colour); });
}

std::shared_ptr<engine::Sprite> Pill(Color colour) {
    return kit::Cached<engine::Sprite>(
        kArt,
        "sprite/pill" + std::to_string(static_cast<int>(colour.r * 255)) +
            std::to_string(static_cast<int>(colour.b * 255)),
        [colour] {
            Painter p(256, 96);
            p.UsePixels();
            p.RoundedRect({128, 44}, {124, 40}, 40, Paint::Solid(Color(0, 0, 0, 0.22f)), 0, 6);
            p.RoundedRect({128, 50}, {122, 40}, 40,
                          Paint::Linear({0, 90}, Color::Lerp(colour, Color::white, 0.3f), {0, 10}, colour));
            // The border of 48 on each side lets the pill stretch without bending its ends. The
            // shape starts at x 6 and its corners are 40 round, so the curve ends at 46, inside
            // the fixed border; the 160 pixels between the borders stretch.
            return p.ToSprite(100.f, {0.5f, 0.5f}, engine::Vector4(48, 48, 48, 48));
        });
}

std::shared_ptr<engine::Sprite> CheckIcon() {
    return Sprite("check", [](Painter& p) {
        Disc(p, Color(0.35f, 0.8f, 0.45f));
        p.Polygon({{0.3f, 0.52f}, {0.44f, 0.38f}, {0.72f, 0.68f}, {0.66f, 0.74f}, {0.44f, 0.5f}, {0.36f, 0.58f}},
                  Paint::Solid(Color::white), 0.02f);
    });
}

std::shared_ptr<engine::Sprite> SpatulaIcon() {
    return Sprite("spatulaIcon", [](Painter& p) {
        Disc(p, Color(0.98f, 0.7f, 0.3f));
        p.RoundedRect({0.42f, 0.58f}, {0.08f, 0.2f}, 0.06f, Paint::Solid(Color(0.92f, 0.94f, 0.97f)), 35);
        p.RoundedRect({0.63f, 0.3f}, {0.05f, 0.13f}, 0.04f, Paint::Solid(Color(0.85f, 0.35f, 0.45f)), 35);
    });
}

std::shared_ptr<engine::Sprite> ArrowIcon(bool faster) {
    return Sprite(faster ? "faster" : "slower", [faster](Painter& p) {
        Disc(p, Color(0.45f, 0.65f, 0.98f));
        // Mirrors the chevrons about x 0.5. Their tips lie at 0.5 and 0.68 for faster, and at 0.5
        // and 0.32 for slower.
        const float s = faster ? 1.f : -1.f;
        for (float dx : {-0.1f, 0.08f})
            p.Polygon(
                {{0.5f + s * (dx - 0.08f), 0.68f}, {0.5f + s * (dx + 0.1f), 0.51f}, {0.5f + s * (dx - 0.08f), 0.34f}},
                Paint::Solid(Color::white), 0.02f);
    });
}

std::shared_ptr<engine::Sprite> PictureIcon(bool scenery) {
    return Sprite(scenery ? "scenery" : "plainbg", [scenery](Painter& p) {
        Disc(p, Color::white);
        // Repeats colours of KitchenTexture and PlainBackdropTexture as a small preview; change
        // them together, or the button will no longer match the backdrop.
        p.RoundedRect({0.5f, 0.51f}, {0.26f, 0.2f}, 0.04f,
                      scenery
                          ? Paint::Linear({0, 0.7f}, Color(0.55f, 0.78f, 0.98f), {0, 0.3f}, Color(0.95f, 0.85f, 0.76f))
                          : Paint::Linear({0, 0.7f}, Color(0.8f, 0.86f, 1.f), {0, 0.3f}, Color(1.f, 0.8f, 0.86f)));
        if (scenery) {
            p.Polygon({{0.27f, 0.33f}, {0.42f, 0.52f}, {0.56f, 0.33f}}, Paint::Solid(Color(0.5f, 0.75f, 0.5f)));
            p.Circle({0.64f, 0.6f}, 0.05f, Paint::Solid(Color(1.f, 0.85f, 0.3f)));
        }
    });
}

std::shared_ptr<engine::Sprite> MenuIcon(bool open) {
    return Sprite(open ? "menuOpen" : "menuClose", [open](Painter& p) {
        Disc(p, Color(0.98f, 0.55f, 0.65f));
        if (open) {
            for (float y : {0.38f, 0.51f, 0.64f}) p.Line({0.33f, y}, {0.67f, y}, 0.05f, Paint::Solid(Color::white));
        } else {
            p.Line({0.36f, 0.36f}, {0.64f, 0.66f}, 0.06f, Paint::Solid(Color::white));
            p.Line({0.36f, 0.66f}, {0.64f, 0.36f}, 0.06f, Paint::Solid(Color::white));
        }
    });
}

std::shared_ptr<engine::Sprite> VibrationIcon() {
    return Sprite("vibrate", [](Painter& p) {
        Disc(p, Color(0.6f, 0.55f, 0.95f));
        p.RoundedRect({0.5f, 0.51f}, {0.1f, 0.18f}, 0.03f, Paint::Solid(Color::white));
        // Angles are in degrees from +x: the right arcs centre on 0 and the left ones on 180. The
        // outer arcs span 50 degrees instead of 60 and are fainter, so the waves seem to die away.
        for (float s : {-1.f, 1.f}) {
            p.Arc({0.5f, 0.51f}, 0.2f, 0.025f, s > 0 ? -30.f : 150.f, s > 0 ? 30.f : 210.f, Paint::Solid(Color::white));
            p.Arc({0.5f, 0.51f}, 0.27f, 0.025f, s > 0 ? -25.f : 155.f, s > 0 ? 25.f : 205.f,
                  Paint::Solid(Color(1, 1, 1, 0.8f)));
        }
    });
}

std::shared_ptr<engine::Sprite> SparkleSprite() {
    return kit::Cached<engine::Sprite>(kArt, "sprite/sparkle", [] {
        Painter p(64, 64);
        p.UseUnits();
        // The glow fades to alpha 0 at its own radius, so it leaves no rim; the star goes over it.
        // The picture is plain white and can take a tint, like the confetti below.
        p.Circle({0.5f, 0.5f}, 0.2f, Paint::Radial({0.5f, 0.5f}, 0.2f, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
        p.Star({0.5f, 0.5f}, 0.48f, 0.08f, 4, Paint::Solid(Color(1, 1, 1, 0.95f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> ConfettiSprite() {
    return kit::Cached<engine::Sprite>(kArt, "sprite/confetti", [] {
        Painter p(32, 32);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.5f}, {0.4f, 0.22f}, 0.05f, Paint::Solid(Color::white));
        return p.ToSprite();
    });
}

// ---------------------------------------------------------------- sounds

std::shared_ptr<engine::AudioClip> SquirtSound() {
    return kit::Cached<engine::AudioClip>(kArt, "squirt", [] {
        // The fixed seed makes the clip come out the same on every run.
        return engine::synth::Squish({.seconds = 0.2f, .frequency = 240, .wetness = 0.85f, .volume = 0.8f, .seed = 41},
                                     "IcingSquirt");
    });
}

std::shared_ptr<engine::AudioClip> ScrapeSound() {
    return kit::Cached<engine::AudioClip>(kArt, "scrape", [] {
        return engine::synth::Whoosh({.seconds = 0.32f, .lowHz = 700, .highHz = 2600, .volume = 0.5f, .seed = 42},
                                     "SpatulaScrape");
    });
}

std::shared_ptr<engine::AudioClip> CompletionJingle() {
    return kit::Cached<engine::AudioClip>(kArt, "jingle", [] {
        using engine::synth::NoteEvent;
        // The notes climb a major chord 0.12 s apart: 72, 76, 79. The last two, 84 and 79, start
        // together at 0.36 s, so the tune ends on two notes at once.
        return engine::synth::Melody(engine::synth::Instrument::Bell,
                                     {NoteEvent{72, 0.f, 0.f}, NoteEvent{76, 0.12f, 0.f}, NoteEvent{79, 0.24f, 0.f},
                                      NoteEvent{84, 0.36f, 0.6f}, NoteEvent{79, 0.36f, 0.6f}},
                                     0.8f, "CakeDone");
    });
}

}  // namespace games::cake::art
