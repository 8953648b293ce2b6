// The bulb toy's tree and its designer data: warm glowing bulbs fall through a dark room at the rate
// of the frequency ring and shatter into glass shards under the finger.
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/toys/bulbpop/bulbpop.h"

namespace games::bulbpop {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
using poppers::BalloonManager;
namespace ui = engine::ui;

namespace {

// Half the height of the view: 11 units from top to bottom, and about 6.19 across at 9:16.
constexpr float kOrthoSize = 5.5f;
// The 200 x 300 pixel bulb picture comes out 1.33 units wide and 2 high.
constexpr float kBulbPpu = 150.f;
// A tint's index picks the bulb picture, its shards and its template, and BuildBulbPop makes one
// template per entry, so a new colour needs no other change.
const Color kTints[] = {Color(1.f, 0.85f, 0.45f), Color(1.f, 0.55f, 0.65f), Color(0.55f, 0.85f, 1.f),
                        Color(0.6f, 1.f, 0.6f)};

// A lit bulb with its halo: a glass globe glowing around the filament on a screw base. The globe's
// centre sits kGlobeY above the sprite's middle.
constexpr float kGlobeY = 40.f / kBulbPpu;
// Both globe constants repeat what BulbSprite draws and must change with it. The radius of 0.33 of
// 200 pixels is 66, and the centre at 0.95 * 200 = 190 pixels from the bottom is 40 above the
// picture's middle at 150.
constexpr float kGlobeRadius = 66.f / kBulbPpu;

std::shared_ptr<engine::Sprite> BulbSprite(int tint) {
    // The picture is painted on the first request for its key and shared afterwards. Whatever
    // changes the drawing has to be part of the key, or two different pictures would share one
    // entry.
    return engine::Assets::GetOrCreate<engine::Sprite>("bulbpop/bulb/" + std::to_string(tint), [tint] {
        Color c = kTints[tint];
        engine::Painter p(200, 300);
        // One unit is the 200-pixel width, so on this canvas y runs up to 1.5.
        p.UseUnits();
        const Vector2 globe{0.5f, 0.95f};
        // The halo fades to nothing at radius 0.5, just where it meets the left and right edges,
        // so no hard cut shows.
        p.Circle(globe, 0.5f, Paint::Radial(globe, 0.5f, Color(c.r, c.g, c.b, 0.4f), Color(c.r, c.g, c.b, 0.f)));
        // The neck goes down before the globe, which then covers its upper edge.
        p.Polygon({{0.34f, 0.78f}, {0.39f, 0.53f}, {0.61f, 0.53f}, {0.66f, 0.78f}},
                  Paint::Linear({0.35f, 0}, Color::Lerp(c, Color::white, 0.3f), {0.65f, 0},
                                Color::Lerp(c, Color::black, 0.08f)));
        p.Circle(globe, 0.33f,
                 Paint::Radial(globe + Vector2(0, -0.02f), 0.33f, Color(1.f, 1.f, 0.94f),
                               Color(c.r * 0.95f, c.g * 0.9f, c.b * 0.85f)));
        // Filament on its two wires.
        Paint wire = Paint::Solid({0.45f, 0.42f, 0.38f, 0.8f});
        p.Line({0.45f, 0.53f}, {0.44f, 0.92f}, 0.01f, wire);
        p.Line({0.55f, 0.53f}, {0.56f, 0.92f}, 0.01f, wire);
        std::vector<Vector2> zig;
        // Nine points run from x 0.44 to 0.56, with the odd ones raised by 0.035. The first and
        // last are even, so the zigzag ends exactly on the tips of the two wires at height 0.92.
        for (int i = 0; i <= 8; ++i) zig.push_back({0.44f + 0.12f * i / 8.f, 0.92f + (i % 2 ? 0.035f : 0.f)});
        for (size_t i = 1; i < zig.size(); ++i)
            p.Line(zig[i - 1], zig[i], 0.014f, Paint::Solid({1.f, 1.f, 0.85f, 1.f}));
        p.Circle({0.5f, 0.94f}, 0.09f,
                 Paint::Radial({0.5f, 0.94f}, 0.09f, Color(1, 1, 1, 0.9f), Color(1, 1, 0.8f, 0.f)));
        // Glass gloss.
        p.Ellipse(globe + Vector2(-0.15f, 0.14f), {0.07f, 0.12f}, Paint::Solid({1, 1, 1, 0.55f}), 35.f, 0.01f);
        // The screw base: three metal bands and the contact.
        for (int i = 0; i < 3; ++i) {
            // Bands sit at 0.49, 0.43 and 0.37. Each is 0.056 high on a step of 0.06, which leaves
            // a thin dark line between them, and each is slightly narrower than the one above.
            float y = 0.49f - 0.06f * i;
            p.RoundedRect({0.5f, y}, {0.12f - 0.005f * i, 0.028f}, 0.02f,
                          Paint::Linear({0.38f, 0}, Color(0.85f, 0.86f, 0.88f), {0.62f, 0}, Color(0.45f, 0.46f, 0.5f)));
        }
        p.RoundedRect({0.5f, 0.3f}, {0.06f, 0.03f}, 0.02f, Paint::Solid(Color(0.2f, 0.2f, 0.22f)));
        return p.ToSprite(kBulbPpu);
    });
}

// A curved splinter of tinted glass.
std::shared_ptr<engine::Sprite> ShardSprite(int tint, int shape) {
    return engine::Assets::GetOrCreate<engine::Sprite>(
        "bulbpop/shard/" + std::to_string(tint) + "/" + std::to_string(shape), [tint, shape] {
            Color c = kTints[tint];
            engine::Painter p(64, 64);
            p.UseUnits();
            // Any shape other than 0 or 1 gets the last outline. An outline needs at least three
            // points, because the gradient ends at pts[2].
            std::vector<Vector2> pts =
                shape == 0   ? std::vector<Vector2>{{0.15f, 0.2f}, {0.85f, 0.35f}, {0.4f, 0.85f}}
                : shape == 1 ? std::vector<Vector2>{{0.2f, 0.15f}, {0.8f, 0.25f}, {0.7f, 0.8f}, {0.3f, 0.7f}}
                             : std::vector<Vector2>{{0.5f, 0.1f}, {0.85f, 0.6f}, {0.35f, 0.9f}, {0.15f, 0.45f}};
            p.Polygon(pts, Paint::Linear(pts[0], Color(1, 1, 0.95f, 0.95f), pts[2], Color(c.r, c.g, c.b, 0.85f)));
            p.Line(pts[0], pts[1], 0.03f, Paint::Solid({1, 1, 1, 0.8f}));
            return p.ToSprite(kBulbPpu);
        });
}

std::shared_ptr<engine::Sprite> BaseShardSprite() {
    // The metal base has no tint, so a single picture serves bulbs of every colour.
    return engine::Assets::GetOrCreate<engine::Sprite>("bulbpop/baseshard", [] {
        engine::Painter p(64, 64);
        p.UseUnits();
        for (int i = 0; i < 3; ++i)
            p.RoundedRect({0.5f, 0.65f - 0.17f * i}, {0.36f, 0.08f}, 0.06f,
                          Paint::Linear({0.14f, 0}, Color(0.85f, 0.86f, 0.88f), {0.86f, 0}, Color(0.45f, 0.46f, 0.5f)));
        return p.ToSprite(kBulbPpu);
    });
}

// A dark, cosy room with out-of-focus string lights.
std::shared_ptr<engine::Sprite> Backdrop() {
    return engine::Assets::GetOrCreate<engine::Sprite>("bulbpop/backdrop", [] {
        const int w = 270, h = 480;
        // The callback gives one pixel's colour, with y counted in pixels from the floor upwards.
        auto tex = kit::PaintTexture(w, h, [](float x, float y) {
            float t = y / h;
            Color c = Color::Lerp(Color(0.16f, 0.1f, 0.22f), Color(0.05f, 0.07f, 0.16f), t);
            // Fourteen lights spaced 19 pixels apart reach from x = 10 to 257 within the 270-pixel
            // width. The distance is measured in light radii of 11 pixels, so a light has opacity
            // 0.28 in its middle and fades to 0 where d reaches 1.
            for (int i = 0; i < 14; ++i) {
                float lx = 10.f + i * 19.f, ly = 400.f - 25.f * std::sin(i * 0.5f) - 8.f * (i % 3);
                float d = std::sqrt((x - lx) * (x - lx) + (y - ly) * (y - ly)) / 11.f;
                const Color bulbs[3] = {Color(1.f, 0.75f, 0.35f), Color(1.f, 0.45f, 0.55f), Color(0.5f, 0.75f, 1.f)};
                if (d < 1.f) c = Over(c, Color(bulbs[i % 3].r, bulbs[i % 3].g, bulbs[i % 3].b, 0.28f * (1.f - d * d)));
            }
            // Full at the floor and gone at 120 pixels up; the clamp keeps the opacity from
            // turning negative above that.
            float floorGlow = std::max(0.f, 1.f - y / 120.f);
            c = Over(c, Color(0.45f, 0.25f, 0.2f, 0.25f * floorGlow));
            return c;
        });
        // 480 pixels over 11 units, about 43.6 per unit, makes the picture exactly as high as the
        // view.
        return engine::Sprite::Create(tex, h / (2.f * kOrthoSize));
    });
}

GameObject* BulbTemplate(TemplateBuilder& b, GameObject* parent, int tint, const poppers::Clips& clips) {
    GameObject* go = b.Child(parent, "Bulb" + std::to_string(tint));
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(BulbSprite(tint));
    sr->sortingOrder = 10;
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    // The touch circle is about 0.51 in radius against the globe's 0.44 and sits 0.08 lower, so a
    // tap slightly beside the globe or on the neck still counts.
    col->SetRadius(kGlobeRadius * 1.15f);
    col->SetOffset({0, kGlobeY - 0.08f});
    auto* bulb = go->AddComponent<BulbScript>();
    bulb->PopClips = clips;
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // Shards 0 to 5 are glass, set every 60 degrees from 15 on a circle of 0.3 around the globe's
    // centre, with each outline used twice. Shard 6 is the metal base. The burst pushes from the
    // object's origin, below the globe's centre, so most of the glass starts above that point. The
    // base at -0.3 is pushed down with 0.85 of the force but lifted with 1.15, so it still rises.
    for (int i = 0; i < 7; ++i) {
        GameObject* shard = b.Child(go, "Shard" + std::to_string(i));
        bool base = i == 6;
        float a = (i * 60.f + 15.f) * engine::Mathf::Deg2Rad;
        Vector3 at = base ? Vector3(0, -0.3f, 0) : Vector3(std::cos(a) * 0.3f, kGlobeY + std::sin(a) * 0.3f, 0);
        shard->transform()->SetLocalPositionAndRotation(at, engine::Quaternion::Euler(0, 0, i * 47.f));
        auto* ssr = shard->AddComponent<engine::SpriteRenderer>();
        ssr->SetSprite(base ? BaseShardSprite() : ShardSprite(tint, i % 3));
        ssr->sortingOrder = 11;
        auto* body = shard->AddComponent<engine::Rigidbody2D>();
        body->SetAngularVelocity(0);
        body->SetAngularDrag(0.2f);
        // Off until the burst, so the shards neither show nor fall away from the whole bulb.
        shard->SetActive(false);
        bulb->BulbChilds.emplace_back(shard);
    }
    return go;
}

}  // namespace

GameObject* BuildBulbPop(TemplateBuilder& b) {
    GameObject* root = b.Object("BulbPop");
    auto* manager = root->AddComponent<BalloonManager>();
    // Upper limit on live bulbs, which the long-play test holds the spawner to at its fastest
    // rate.
    manager->maxLiveItems = 40;

    kit::MakeCamera(root, kOrthoSize, Color(0.08f, 0.07f, 0.16f));
    auto* bg = kit::MakeSprite("Backdrop", root->transform(), {0, 0, 10},
                               {kOrthoSize * 2.f * 9.f / 16.f, kOrthoSize * 2.f}, Backdrop(), Color::white, -100);
    // Replaces the scale set by MakeSprite. The picture is about 6.19 x 11 units by itself, so
    // this stretches it to about 12.4 x 12.1 and leaves room for screens wider than 9:16.
    bg->transform()->SetLocalScale({2.f, 1.1f, 1.f});

    GameObject* spots = b.Child(root, "SpawnPoints");
    // Five points from x = -2.2 to 2.2. At height 6.8 the lower end of a bulb picture is at 5.8,
    // above the view's top edge at 5.5, so bulbs appear out of sight and drift in.
    for (int i = 0; i < 5; ++i) {
        GameObject* spot = b.Child(spots, "SpawnPoint" + std::to_string(i));
        spot->transform()->SetLocalPosition({-2.2f + 1.1f * i, 6.8f, 0});
        manager->BalloonPos.emplace_back(spot);
    }

    GameObject* templates = b.Child(root, "Templates");
    // The inactive parent keeps the templates from falling, showing or taking taps; they serve as
    // patterns for the manager to spawn from.
    templates->SetActive(false);
    poppers::Clips clips;
    // Three shatter sounds of 0.16, 0.19 and 0.22 seconds with rising low ends. All the templates
    // get the same three, and Burst picks one at random.
    for (int i = 0; i < 3; ++i)
        clips.push_back(engine::synth::Whoosh({.seconds = 0.16f + 0.03f * i,
                                               .lowHz = 2600.f + 500.f * i,
                                               .highHz = 9500.f,
                                               .volume = 0.75f,
                                               .seed = 80u + i},
                                              "BulbShatter" + std::to_string(i)));
    for (int t = 0; t < static_cast<int>(std::size(kTints)); ++t)
        manager->BalloonPrefabs.emplace_back(BulbTemplate(b, templates, t, clips));

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    // The slowest slider setting, 1, less the random 0.5 taken in Start still leaves 0.5, so no
    // bulb stands still or rises.
    poppers::MakeControls(ui.rect->transform(), manager,
                          {.accent = Color(1.f, 0.75f, 0.3f),
                           .panel = Color(1, 1, 1, 0.7f),
                           .frequency = 60,
                           .speedMin = 1,
                           .speedMax = 6,
                           .speed = 2.5f});
    return root;
}

namespace {

// A glowing bulb with a shard flying off.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.2f, 0.14f, 0.32f), Color(0.06f, 0.07f, 0.18f));
    p.Circle({0.5f, 0.58f}, 0.36f,
             Paint::Radial({0.5f, 0.58f}, 0.36f, Color(1.f, 0.85f, 0.45f, 0.5f), Color(1.f, 0.85f, 0.45f, 0.f)));
    p.Polygon({{0.4f, 0.48f}, {0.43f, 0.34f}, {0.57f, 0.34f}, {0.6f, 0.48f}}, Paint::Solid(Color(1.f, 0.85f, 0.45f)));
    p.Circle({0.5f, 0.6f}, 0.2f, Paint::Radial({0.5f, 0.6f}, 0.2f, Color(1.f, 1.f, 0.92f), Color(1.f, 0.8f, 0.4f)));
    p.Ellipse({0.42f, 0.67f}, {0.04f, 0.07f}, Paint::Solid({1, 1, 1, 0.6f}), 35.f);
    // Each lower band is 0.1 darker, which rounds off the screw base without gradients.
    for (int i = 0; i < 3; ++i)
        p.RoundedRect({0.5f, 0.31f - 0.045f * i}, {0.075f, 0.018f}, 0.015f,
                      Paint::Solid(Color(0.75f - 0.1f * i, 0.76f - 0.1f * i, 0.8f - 0.1f * i)));
    p.Polygon({{0.74f, 0.74f}, {0.82f, 0.78f}, {0.76f, 0.84f}}, Paint::Solid(Color(1.f, 0.9f, 0.6f, 0.9f)));
    p.Polygon({{0.22f, 0.8f}, {0.28f, 0.76f}, {0.27f, 0.85f}}, Paint::Solid(Color(1.f, 0.9f, 0.6f, 0.8f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "Bulb Pop",
    .prefab = "BulbPop",
    .build = BuildBulbPop,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::bulbpop
