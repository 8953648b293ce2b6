// The fish tank's tree and its designer data: a lit tank of water over sand with swaying weed and a
// stream of bubbles, five kinds of fish, the spawn and target points, the border and the outer
// walls, and the scare's ripple.
#include <cmath>
#include <string>

#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/toys/fishtank/fishtank.h"

namespace games::fishtank {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kOrthoSize = 8.f;
// Heights in world units, in a view that runs from -8 to 8. The picture, the weed, the bubbles and
// the ceiling of the fish are placed from these two, so they move together.
constexpr float kSandY = -5.6f, kSurfaceY = 6.3f;

// The tank: light water deepening downwards, rays from the surface, the surface's bright band,
// sand with pebbles and two rocks.
std::shared_ptr<engine::Sprite> TankSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("fishtank/tank", [] {
        const float ppu = 60.f;
        // Edges are blended over a pixel by their distance, so they stay smooth when magnified.
        auto cover = [ppu](float distance) { return engine::Mathf::Clamp01(0.5f - distance * ppu); };
        // 576 by 960 texels, which is 9.6 by 16 units. That is wider than the 9 units a 9:16
        // screen shows.
        const int w = static_cast<int>(9.6f * ppu), h = static_cast<int>(16.f * ppu);
        auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
            // From texels to world units with the origin in the middle. The sprite is placed at
            // the root's centre in its own size, so the constants above hold inside the picture as
            // well.
            float x = px / ppu - 4.8f, y = py / ppu - 8.f;
            // 0 at the sand line and 1 at the water line, 11.9 units apart. It goes below 0 under
            // the sand, hence the clamp in the colour.
            float t = (y - kSandY) / (kSurfaceY - kSandY);
            Color c = Color::Lerp(Color(0.02f, 0.22f, 0.42f), Color(0.2f, 0.62f, 0.8f), engine::Mathf::Clamp01(t));
            // Rays slanting down from the surface.
            float ray = std::sin((x + y * 0.35f) * 1.3f) * std::sin((x + y * 0.35f) * 0.47f + 1.f);
            // The rays are constant along x + 0.35y, which slants them, and the product of two
            // sines makes their widths uneven. Negative values are cut to 0 and leave dark gaps;
            // the strength peaks at 9% and fades with depth.
            c = Over(c, Color(0.7f, 0.95f, 1.f, 0.09f * std::max(0.f, ray) * engine::Mathf::Clamp01(t + 0.2f)));
            // Air above the water line: the early return skips the sand and rocks, which lie far
            // below.
            if (y > kSurfaceY)
                return Color::Lerp(Color(0.55f, 0.85f, 0.95f), Color(0.8f, 0.93f, 0.98f), (y - kSurfaceY) / 2.f);
            if (y > kSurfaceY - 0.12f) c = Color::Lerp(c, Color(0.85f, 0.97f, 1.f), 0.6f);
            // Rocks.
            float rock1 = std::sqrt((x + 2.9f) * (x + 2.9f) / 1.7f + (y - kSandY) * (y - kSandY) / 0.9f) - 1.f;
            // Like rock1, this measures an ellipse: negative inside, 0 on the outline. The
            // divisors are squared half-axes, so this rock is about 0.95 by 0.71 units from its
            // centre and the first about 1.3 by 0.95.
            float rock2 =
                std::sqrt((x - 3.1f) * (x - 3.1f) / 0.9f + (y - kSandY - 0.1f) * (y - kSandY - 0.1f) / 0.5f) - 1.f;
            // The sand's top waves by at most 0.37 around kSandY. The factors in the slope below
            // are this line's derivative, 0.25 x 1.1 = 0.275 and 0.12 x 3.7 = 0.444, so a change
            // here has to be carried over there.
            float sandTop = kSandY + 0.25f * std::sin(x * 1.1f) + 0.12f * std::sin(x * 3.7f + 1.f);
            // The sand's edge: its slope turns the height gap into a distance across the edge.
            const float slope = 0.275f * std::cos(x * 1.1f) + 0.444f * std::cos(x * 3.7f + 1.f);
            // cover gives 0.5 on the edge itself, 1 from half a texel inside and 0 from half a
            // texel outside. Without the division the blend would be too narrow on the steeper
            // flanks.
            if (const float sandCover = cover((y - sandTop) / std::sqrt(1.f + slope * slope)); sandCover > 0.f) {
                // Pebbles are a few texels of the 30-per-unit grid the sand was first drawn on.
                const int gx = static_cast<int>(px * 0.5f), gy = static_cast<int>(py * 0.5f);
                // Hashes the cell, so the same pebbles come out whenever the picture is painted.
                // The unsigned casts matter because the products overflow, which wraps for
                // unsigned but is undefined for int. About one cell in 37 becomes a pebble of 2 by
                // 2 texels.
                unsigned hsh = static_cast<unsigned>(gx) * 73856093u ^ static_cast<unsigned>(gy) * 19349663u;
                // The sand darkens with depth below its own top: 2.4 units down, near the lower
                // edge of the picture, the blend is 0.96.
                Color sand = Color::Lerp(Color(0.85f, 0.74f, 0.52f), Color(0.7f, 0.58f, 0.38f), (sandTop - y) / 2.5f);
                if (hsh % 37 == 0) sand = Color::Lerp(sand, Color(0.45f, 0.38f, 0.3f), 0.6f);
                c = Color::Lerp(c, sand, sandCover);
            }
            // The rocks' ellipse measures run about one per world unit across their edges.
            if (const float k = cover(rock1 * 1.1f); k > 0.f)
                c = Color::Lerp(c,
                                Color::Lerp(Color(0.45f, 0.47f, 0.5f), Color(0.3f, 0.31f, 0.35f),
                                            engine::Mathf::Clamp01(-rock1 * 2.f + (y - kSandY) * -0.3f)),
                                k);
            // The rocks are blended after the sand, so they stand in front of it. The factor turns
            // the ellipse measure into a rough distance in units, which cover expects.
            if (const float k = cover(rock2 * 0.8f); k > 0.f)
                c = Color::Lerp(c,
                                Color::Lerp(Color(0.5f, 0.45f, 0.42f), Color(0.35f, 0.3f, 0.3f),
                                            engine::Mathf::Clamp01(-rock2 * 2.f)),
                                k);
            return c;
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

// A frond of weed, its root at the bottom of the sprite.
std::shared_ptr<engine::Sprite> WeedSprite(int kind) {
    // The kind is part of the key because the colour depends on it; one shared key would give the
    // kinds one picture.
    return engine::Assets::GetOrCreate<engine::Sprite>("fishtank/weed/" + std::to_string(kind), [kind] {
        Painter p(96, 384);
        p.UseUnits();
        Color c = kind == 0   ? Color(0.2f, 0.6f, 0.3f)
                  : kind == 1 ? Color(0.35f, 0.7f, 0.25f)
                              : Color(0.15f, 0.5f, 0.4f);
        // Three blades side by side, 0.12 apart and 3.6, 3.1 and 2.6 tall, with shifted waves so
        // that they don't run parallel.
        for (int s = 0; s < 3; ++s) {
            std::vector<Vector2> left, right;
            for (int i = 0; i <= 16; ++i) {
                float v = i / 16.f, y = 0.02f + v * (3.6f - s * 0.5f);
                // v runs from 0 at the root to 1 at the tip. The wave is multiplied by v, so the
                // root stays in place and the bend grows upwards.
                float x = 0.5f + (s - 1) * 0.12f + 0.12f * std::sin(v * 5.f + s * 1.3f) * v;
                // Half the blade's width, tapering from 0.06 at the root to 0.009 at the tip.
                float wdt = 0.06f * (1.f - v * 0.85f);
                left.push_back({x - wdt, y});
                right.push_back({x + wdt, y});
            }
            std::vector<Vector2> poly(left.begin(), left.end());
            // The right side is appended backwards, so the outline goes up one side and down the
            // other; in forward order it would cross itself.
            poly.insert(poly.end(), right.rbegin(), right.rend());
            p.Polygon(poly, Paint::Linear({0, 0}, Color::Lerp(c, Color::black, 0.3f), {0, 3.5f},
                                          Color::Lerp(c, Color::white, 0.25f)));
        }
        // The canvas is 0.9 world units wide and 3.6 tall. The pivot at the bottom centre makes
        // Sway turn the frond about its root.
        return p.ToSprite(96.f / 0.9f, {0.5f, 0.f});
    });
}

// A kind of fish. Speed and turn rate are what its FishController starts with; the first Reset
// replaces them with the calm constants.
struct FishKind {
    const char* name;
    float length;  // world units, nose to tail
    float speed, turn;
};
// The row number is the kind that FishSprite takes, so the order has to match its cases. A new row
// also needs the count in the template loop raised, and without a case of its own it gets the look
// of the last kind.
const FishKind kKinds[] = {{"Clownfish", 1.3f, 1.6f, 90.f},
                           {"BlueTang", 1.6f, 1.4f, 70.f},
                           {"Goldfish", 1.4f, 1.3f, 85.f},
                           {"Angelfish", 1.5f, 1.2f, 75.f},
                           {"NeonTetra", 0.8f, 1.8f, 110.f}};

// A fish in profile, nose up, its back on the left: body, fins, tail and eye, per kind.
std::shared_ptr<engine::Sprite> FishSprite(int kind) {
    return engine::Assets::GetOrCreate<engine::Sprite>("fishtank/fish/" + std::to_string(kind), [kind] {
        // The canvas is 1 unit wide and 2 tall, and the coordinates below use that scale.
        Painter p(128, 256);
        p.UseUnits();
        Color body, fin, belly;
        // Half the body's width and half its length. A kind may override them, and the body,
        // markings and shine follow.
        float rx = 0.27f, ry = 0.62f;
        switch (kind) {
            case 0:
                // The comma operator works left to right, so fin takes the body colour set just
                // before it.
                body = Color(1.f, 0.48f, 0.08f), fin = body, belly = Color(1.f, 0.65f, 0.3f);
                break;
            case 1:
                body = Color(0.1f, 0.3f, 0.9f), fin = Color(0.06f, 0.15f, 0.55f), belly = Color(0.3f, 0.5f, 0.95f),
                rx = 0.32f;
                break;
            case 2:
                body = Color(1.f, 0.62f, 0.1f), fin = Color(1.f, 0.7f, 0.3f), belly = Color(1.f, 0.85f, 0.45f);
                break;
            case 3:
                body = Color(0.88f, 0.88f, 0.84f), fin = Color(0.8f, 0.8f, 0.78f), belly = Color(0.95f, 0.95f, 0.92f),
                rx = 0.3f, ry = 0.5f;
                break;
            default:
                body = Color(0.6f, 0.72f, 0.8f), fin = Color(0.7f, 0.75f, 0.8f), belly = Color(0.9f, 0.25f, 0.25f),
                rx = 0.2f;
                break;
        }
        // The body's middle. With ry at 0.62 the body reaches from 0.5 to 1.74, where the nose is.
        const Vector2 c{0.5f, 1.12f};
        Paint finPaint = Paint::Solid(Color(fin.r, fin.g, fin.b, 0.85f));
        // Tail.
        if (kind == 2) {
            p.Polygon({{0.5f, 0.55f}, {0.1f, 0.02f}, {0.35f, 0.2f}, {0.5f, 0.1f}, {0.65f, 0.2f}, {0.9f, 0.02f}},
                      Paint::Solid(Color(1.f, 0.7f, 0.3f, 0.7f)), 0.03f);
        } else {
            Color tail = kind == 1 ? Color(1.f, 0.85f, 0.1f) : fin;
            // The tail's point at 0.6 reaches into a body that begins at 0.5; the body is painted
            // later and hides the joint.
            p.Polygon({{0.5f, 0.6f}, {0.2f, 0.12f}, {0.5f, 0.25f}, {0.8f, 0.12f}}, Paint::Solid(tail), 0.03f);
        }
        // Fins: the back's on the left, the belly's on the right; the angelfish's are long sails.
        if (kind == 3) {
            p.Polygon({{0.3f, 1.4f}, {0.02f, 0.4f}, {0.28f, 0.8f}}, finPaint, 0.02f);
            p.Polygon({{0.7f, 1.4f}, {0.98f, 0.4f}, {0.72f, 0.8f}}, finPaint, 0.02f);
        } else {
            p.Polygon({{0.3f, 1.45f}, {0.12f, 1.05f}, {0.3f, 0.85f}}, finPaint, 0.02f);
            p.Polygon({{0.7f, 1.0f}, {0.86f, 0.8f}, {0.68f, 0.75f}}, finPaint, 0.02f);
        }
        // Shades across the fish from a darkened back on the left to the belly colour on the
        // right. Coming after tail and fins, it covers their inner edges.
        p.Ellipse(c, {rx, ry},
                  Paint::Linear({c.x - rx, 0}, Color::Lerp(body, Color::black, 0.15f), {c.x + rx, 0}, belly));
        // Markings.
        if (kind == 0) {
            for (float y : {1.52f, 1.12f, 0.72f}) {
                // Half the body's width at this height, from the ellipse equation: 0.27 at the
                // middle stripe and about 0.21 at the outer two. The max keeps the root's argument
                // from going negative.
                float half = std::sqrt(std::max(0.f, 1.f - (y - c.y) * (y - c.y) / (ry * ry))) * rx;
                // Slightly larger than the white stripe painted over it, so a thin dark border
                // remains around the white.
                p.RoundedRect({0.5f, y}, {half + 0.01f, 0.075f}, 0.03f, Paint::Solid(Color(0.08f, 0.08f, 0.08f)));
                p.RoundedRect({0.5f, y}, {half, 0.05f}, 0.03f, Paint::Solid(Color::white));
            }
            // The stripes have straight ends and would stick out past the curved body, so the
            // picture is cut to the fish's silhouette. The smallest of the distances is the union
            // of body, tail and fins. The polygons and their margins repeat those painted above;
            // if a fin changes there but not here, it gets clipped to the old shape.
            p.Mask([=](Vector2 q) {
                float e = Painter::CircleDistance({(q.x - c.x) / rx, (q.y - c.y) / ry}, {0, 0}, 1.f) * rx;
                float tailFin =
                    Painter::PolygonDistance(q, {{0.5f, 0.6f}, {0.2f, 0.12f}, {0.5f, 0.25f}, {0.8f, 0.12f}}) - 0.03f;
                float fins = std::min(Painter::PolygonDistance(q, {{0.3f, 1.45f}, {0.12f, 1.05f}, {0.3f, 0.85f}}),
                                      Painter::PolygonDistance(q, {{0.7f, 1.0f}, {0.86f, 0.8f}, {0.68f, 0.75f}})) -
                             0.02f;
                return std::min({e, tailFin, fins});
            });
        } else if (kind == 1) {
            p.Ellipse({0.36f, 1.05f}, {0.08f, 0.4f}, Paint::Solid(Color(0.05f, 0.06f, 0.15f)), -6.f);
            p.Ellipse({0.4f, 0.78f}, {0.06f, 0.14f}, Paint::Solid(Color(0.05f, 0.06f, 0.15f)), 20.f);
        } else if (kind == 3) {
            for (float y : {1.35f, 1.0f, 0.72f})
                p.RoundedRect({0.5f, y}, {rx * 0.95f, 0.035f}, 0.02f, Paint::Solid(Color(0.15f, 0.15f, 0.18f, 0.85f)));
        } else if (kind == 4) {
            p.RoundedRect({0.43f, 1.2f}, {0.05f, 0.45f}, 0.05f,
                          Paint::Linear({0.4f, 0.7f}, Color(0.1f, 0.9f, 1.f), {0.4f, 1.6f}, Color(0.3f, 0.5f, 1.f)));
            p.Ellipse({0.56f, 0.85f}, {0.1f, 0.3f}, Paint::Solid(Color(0.95f, 0.2f, 0.25f, 0.9f)));
        }
        // Shine along the back, and the eye.
        p.Ellipse({c.x - rx * 0.35f, c.y + ry * 0.25f}, {rx * 0.18f, ry * 0.35f}, Paint::Solid({1, 1, 1, 0.25f}));
        // The eye comes after the markings and the mask: the clownfish's top stripe, at 1.52,
        // passes under it.
        p.Circle({0.42f, 1.55f}, 0.06f, Paint::Solid(Color::white));
        p.Circle({0.41f, 1.56f}, 0.035f, Paint::Solid(Color(0.05f, 0.05f, 0.08f)));
        // The 0.5 and the 2 cancel, so the canvas height of 256 pixels spans the kind's length:
        // 1.3 units for the clownfish, about 197 pixels a unit. The pivot at 0.55 is 1.1 on the
        // canvas, next to the body's middle, so the fish turns about its body and its collider
        // sits there.
        return p.ToSprite(256.f / kKinds[kind].length * 0.5f * 2.f, {0.5f, 0.55f});
    });
}

std::shared_ptr<engine::Sprite> RippleSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("fishtank/ripple", [] {
        Painter p(256, 256);
        p.UseUnits();
        p.Ring({0.5f, 0.5f}, 0.45f, 0.03f, Paint::Solid({1, 1, 1, 0.9f}));
        p.Ring({0.5f, 0.5f}, 0.32f, 0.02f, Paint::Solid({1, 1, 1, 0.6f}));
        p.Ring({0.5f, 0.5f}, 0.2f, 0.015f, Paint::Solid({1, 1, 1, 0.4f}));
        // The sprite is 2.6 units wide, twice the radius of the scare's collider.
        return p.ToSprite(256.f / 2.6f);
    });
}

// Adds an invisible box that reports contacts without pushing the fish back. A null tag leaves the
// object untagged, which suits the border, since FishController knows that one by name.
void Trigger(TemplateBuilder& b, GameObject* parent, const std::string& name, const char* tag, Vector2 at,
             Vector2 size) {
    GameObject* go = b.Child(parent, name);
    if (tag) go->SetTag(tag);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
}

engine::ParticleSystem* Bubbles(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "Bubbles");
    // The cone emits along its local z axis, and -90 degrees about x points that upwards. The
    // source at y = -5 lies within the outline of the left rock, whose top is near -4.65.
    go->transform()->SetLocalPositionAndRotation({-2.9f, kSandY + 0.6f, 0}, engine::Quaternion::Euler(-90, 0, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = true;
    // With the speed below, an average bubble lives 5 s at 2.3 units a second and rises about 11.5
    // units, from -5 to 6.5, close to the water line at 6.3.
    ps->main.startLifetime = engine::MinMaxCurve(4.5f, 5.5f);
    ps->main.startSpeed = engine::MinMaxCurve(2.f, 2.6f);
    ps->main.startSize = engine::MinMaxCurve(0.1f, 0.28f);
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Headroom: 7 bubbles a second living at most 5.5 s make about 39 at once.
    ps->main.maxParticles = 80;
    ps->emission.rateOverTime = 7.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 6.f;
    ps->shape.radius = 0.1f;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.x = engine::MinMaxCurve(-0.3f, 0.3f);
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto mat = engine::Material::Create("Particles/Alpha");
    mat->SetMainTexture(engine::Shapes::Bubble(64)->texture());
    r->SetSharedMaterial(mat);
    // In front of the fish at 10 to 12, behind the near weed at 22.
    r->sortingOrder = 15;
    return ps;
}

}  // namespace

GameObject* BuildFishTank(TemplateBuilder& b) {
    // The tags have to exist before the objects below are given them. The check lets the tree be
    // built again without defining them twice.
    for (const char* tag : {"Fish", "FishTarget", "fishWall"})
        if (!engine::Tags::IsDefined(tag)) engine::Tags::Define(tag);
    GameObject* root = b.Object("FishTank");
    kit::MakeCamera(root, kOrthoSize, Color(0.05f, 0.25f, 0.45f));
    kit::MakeSprite("Tank", root->transform(), {0, 0, 10}, {9.6f, 16.f}, TankSprite(), Color::white, -100);

    GameObject* weed = b.Child(root, "Weed");
    // The last number is the drawing order. Fronds at 5 stand behind the fish and fronds at 22 in
    // front, so the fish swim between them.
    const struct {
        float x, h;
        int kind, order;
    } fronds[] = {{-4.f, 3.2f, 0, 5}, {-3.5f, 2.4f, 1, 22}, {-1.2f, 2.8f, 2, 5},
                  {1.7f, 3.4f, 0, 5}, {2.4f, 2.2f, 1, 22},  {3.9f, 2.9f, 2, 22}};
    for (int i = 0; i < 6; ++i) {
        auto* sr = kit::MakeSprite("Frond" + std::to_string(i), weed->transform(), {fronds[i].x, kSandY - 0.1f, 0},
                                   {0.9f, fronds[i].h}, WeedSprite(fronds[i].kind), Color::white, fronds[i].order);
        auto* sway = sr->gameObject()->AddComponent<Sway>();
        // Neighbouring fronds start 0.37 of a cycle apart and differ in rate, from 0.25 to 0.45
        // swings a second, so they don't sway in step.
        sway->phase = i * 0.37f;
        sway->hertz = 0.25f + 0.04f * i;
    }
    Bubbles(b, root);

    // Where fish come from, where they swim to, the tank they are calmed in and the walls they leave by.
    GameObject* layout = b.Child(root, "Layout");
    // The manager sits below the root, so the fish it makes under its parent stay in the tree.
    auto* manager = b.Child(root, "FishManager")->AddComponent<FishManager>();
    manager->FishGenTime = 1.2f;
    // At 5.8 from the middle even the longest fish, 1.6 units, is still outside the 4.8 half-width
    // of the picture, so it swims into view. The walls begin at 6.7, beyond the spawn points.
    const Vector2 spawns[] = {{-5.8f, -2.f}, {-5.8f, 2.6f}, {5.8f, 0.4f}, {5.8f, 4.f}, {-5.8f, 4.6f}, {5.8f, -3.f}};
    for (int i = 0; i < 6; ++i) {
        GameObject* s = b.Child(layout, "FishPos" + std::to_string(i));
        s->transform()->SetLocalPosition({spawns[i].x, spawns[i].y, 0});
        manager->FishPos.emplace_back(s->transform());
    }
    // Inside the visible water, so the tank has four fish from the start without waiting for the
    // spawn timer.
    const Vector2 starts[] = {{-1.8f, 2.2f}, {1.6f, 3.2f}, {-0.6f, -0.6f}, {1.9f, -2.4f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* s = b.Child(layout, "StartPos" + std::to_string(i));
        s->transform()->SetLocalPosition({starts[i].x, starts[i].y, 0});
        manager->StartPos.emplace_back(s->transform());
    }
    // These lie inside the border and below the lowest ceiling, 5.5 for the blue tang, so a fish
    // can chase them without being turned back at the surface.
    const Vector2 targets[] = {{-2.5f, 3.f}, {2.f, 4.f}, {0.f, 1.f}, {-2.8f, -2.5f}, {2.6f, -1.5f}, {0.5f, -3.8f}};
    for (int i = 0; i < 6; ++i) {
        GameObject* t = b.Child(layout, "Target" + std::to_string(i));
        // FishController::Start collects its targets by this tag; without it a fish has nothing to
        // chase and its Update returns early.
        t->SetTag("FishTarget");
        t->transform()->SetLocalPosition({targets[i].x, targets[i].y, 0});
    }
    // Spans x from -4.3 to 4.3 and y from -5.5 to 6.1. A fish leaving it is calmed at once, so a
    // scare ends early at the edge of the tank.
    Trigger(b, layout, "border", nullptr, {0, 0.3f}, {8.6f, 11.6f});
    // A fish is removed when it leaves a wall's box, not when it enters. The inner faces at 6.7 at
    // the sides and 9.2 above and below are outside the view on a 9:16 screen.
    Trigger(b, layout, "WallLeft", "fishWall", {-7.f, 0}, {0.6f, 20.f});
    Trigger(b, layout, "WallRight", "fishWall", {7.f, 0}, {0.6f, 20.f});
    Trigger(b, layout, "WallTop", "fishWall", {0, 9.5f}, {16.f, 0.6f});
    Trigger(b, layout, "WallBottom", "fishWall", {0, -9.5f}, {16.f, 0.6f});

    GameObject* templates = b.Child(root, "Templates");
    // The inactive parent keeps the templates from swimming or being drawn. The manager puts its
    // copies under its own parent, the root, where they are active.
    templates->SetActive(false);
    for (int k = 0; k < 5; ++k) {
        GameObject* fish = b.Child(templates, kKinds[k].name);
        fish->SetTag("Fish");
        auto* sr = fish->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(FishSprite(k));
        // Orders 10, 11 and 12 in turn, so overlapping fish of different layers have a fixed front
        // and back.
        sr->sortingOrder = 10 + k % 3;
        auto* col = fish->AddComponent<engine::CircleCollider2D>();
        col->SetRadius(kKinds[k].length * 0.3f);
        // As triggers the fish swim through one another, yet still set off the walls and the
        // scare.
        col->SetIsTrigger(true);
        auto* body = fish->AddComponent<engine::Rigidbody2D>();
        // FishController sets velocity and spin itself; gravity would pull the fish down and
        // angular drag would weaken its turns.
        body->SetGravityScale(0.f);
        body->SetAngularDrag(0.f);
        auto* swim = fish->AddComponent<FishController>();
        swim->_moveSpeed = kKinds[k].speed;
        swim->_turnSpeed = kKinds[k].turn;
        // Half a length below the water line, so an upright fish keeps its nose under it: 6.3 -
        // 0.65 = 5.65 for the clownfish.
        swim->ceiling = kSurfaceY - kKinds[k].length * 0.5f;
        swim->rb = body;
        fish->AddComponent<FishLook>();
        manager->FishPrefab.emplace_back(fish);
    }

    GameObject* scare = b.Child(root, "ScaryObject");
    auto* scareCol = scare->AddComponent<engine::CircleCollider2D>();
    // Reaches as far as the ripple's sprite at scale 1. The ripple is a child and scales alone, so
    // the scaring range stays at 1.3 while the rings grow.
    scareCol->SetRadius(1.3f);
    scareCol->SetIsTrigger(true);
    auto* scary = scare->AddComponent<ScaryObjectManager>();
    scary->ripple =
        kit::MakeSprite("Ripple", scare->transform(), {0, 0, 0}, {2.6f, 2.6f}, RippleSprite(), Color::white, 30);
    // Hidden until the first tap; the manager shows and moves this same object instead of making
    // copies.
    scare->SetActive(false);
    manager->ScaryObjectPrefab = scare;

    kit::AddGameCanvas(root);
    return root;
}

namespace {

// A clownfish and a blue tang in blue water over sand and weed.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.25f, 0.65f, 0.85f), Color(0.03f, 0.25f, 0.45f));
    p.Ellipse({0.5f, 0.14f}, {0.45f, 0.08f}, Paint::Solid(Color(0.85f, 0.74f, 0.52f)));
    p.Line({0.2f, 0.15f}, {0.24f, 0.45f}, 0.04f, Paint::Solid(Color(0.2f, 0.6f, 0.3f)));
    p.Line({0.8f, 0.15f}, {0.75f, 0.4f}, 0.04f, Paint::Solid(Color(0.35f, 0.7f, 0.25f)));
    // Clownfish heading right.
    p.Polygon({{0.3f, 0.62f}, {0.2f, 0.7f}, {0.2f, 0.54f}}, Paint::Solid(Color(1.f, 0.48f, 0.08f)));
    // Painted over the tail's inner point, which joins the two.
    p.Ellipse({0.42f, 0.62f}, {0.14f, 0.08f}, Paint::Solid(Color(1.f, 0.48f, 0.08f)));
    for (float x : {0.36f, 0.46f}) p.RoundedRect({x, 0.62f}, {0.015f, 0.07f}, 0.01f, Paint::Solid(Color::white));
    p.Circle({0.51f, 0.64f}, 0.015f, Paint::Solid(Color(0.05f, 0.05f, 0.08f)));
    // Blue tang heading left.
    p.Polygon({{0.78f, 0.38f}, {0.9f, 0.46f}, {0.9f, 0.3f}}, Paint::Solid(Color(1.f, 0.85f, 0.1f)));
    p.Ellipse({0.66f, 0.38f}, {0.15f, 0.1f}, Paint::Solid(Color(0.1f, 0.3f, 0.9f)));
    p.Circle({0.56f, 0.4f}, 0.017f, Paint::Solid(Color::white));
    // Two bubbles on a slant: the upper at x = 0.58, the lower at x = 0.68.
    for (float y : {0.86f, 0.76f}) p.Circle({0.58f + (0.86f - y), y}, 0.02f, Paint::Solid({1, 1, 1, 0.6f}));
}

}  // namespace

// The bench looks the game up by this name.
PLENIVO_GAME({
    .name = "Fish Tank",
    .prefab = "FishTank",
    .build = BuildFishTank,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
});

}  // namespace games::fishtank
