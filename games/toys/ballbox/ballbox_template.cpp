// The ball box's tree and its designer data: a wooden tray with a felt floor, twelve glossy bouncy
// balls and twelve more that the count ring brings in, the grab handle, and the count ring.
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/common/sounds.h"
#include "games/toys/ballbox/ballbox.h"

namespace games::ballbox {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// The box is drawn and laid out in tray units and shown three times as large, so the tilt's gravity
// (500 world units a second squared) rolls the balls briskly without slamming them into each other.
constexpr float kBoxScale = 3.f;
constexpr float kOrthoSize = 8.f * kBoxScale;
constexpr float kBallRadius = 0.6f;
// The tray's inside, in world units: clear of the top buttons and the bottom bar.
constexpr float kLeft = -4.1f, kRight = 4.1f, kBottom = -4.3f, kTop = 5.4f;
constexpr float kFrame = 0.35f;

const Color kBallColours[24] = {
    Color(0.95f, 0.25f, 0.3f),  Color(0.2f, 0.5f, 0.95f),   Color(1.f, 0.8f, 0.2f),    Color(0.3f, 0.8f, 0.4f),
    Color(0.65f, 0.35f, 0.9f),  Color(1.f, 0.5f, 0.15f),    Color(0.15f, 0.75f, 0.8f), Color(0.98f, 0.45f, 0.7f),
    Color(0.2f, 0.25f, 0.35f),  Color(0.95f, 0.95f, 0.95f), Color(0.55f, 0.8f, 0.2f),  Color(0.9f, 0.2f, 0.55f),
    Color(0.35f, 0.35f, 0.85f), Color(1.f, 0.65f, 0.35f),   Color(0.1f, 0.6f, 0.5f),   Color(0.85f, 0.15f, 0.15f),
    Color(1.f, 0.9f, 0.4f),     Color(0.45f, 0.7f, 1.f),    Color(0.75f, 0.5f, 0.3f),  Color(0.6f, 0.2f, 0.7f),
    Color(0.2f, 0.85f, 0.6f),   Color(1.f, 0.35f, 0.45f),   Color(0.5f, 0.55f, 0.6f),  Color(0.95f, 0.6f, 0.8f)};

// A glossy bouncy ball; every third has a white band, every fourth a star.
std::shared_ptr<engine::Sprite> BallSprite(int i) {
    return engine::Assets::GetOrCreate<engine::Sprite>("ballbox/ball/" + std::to_string(i), [i] {
        Color c = kBallColours[i];
        engine::Painter p(128, 128);
        p.UseUnits();
        const Vector2 o{0.5f, 0.5f};
        p.Circle(o, 0.48f,
                 Paint::Radial({0.38f, 0.64f}, 0.62f, Color::Lerp(c, Color::white, 0.45f),
                               Color::Lerp(c, Color::black, 0.38f)));
        if (i % 3 == 1) {
            p.Fill([](Vector2 q) { return std::fabs(q.y - 0.5f + 0.12f * (q.x - 0.5f)) - 0.11f; },
                   engine::Rect(0, 0, 1, 1),
                   Paint::Linear({0.3f, 0.7f}, Color(1, 1, 1, 0.95f), {0.7f, 0.3f}, Color(0.8f, 0.82f, 0.86f, 0.95f)));
            p.Mask([o](Vector2 q) { return engine::Painter::CircleDistance(q, o, 0.48f); });
        } else if (i % 4 == 2) {
            p.Star({0.5f, 0.5f}, 0.2f, 0.09f, 5, Paint::Solid(Color(1, 1, 1, 0.9f)), 10.f);
        } else if (i % 4 == 3) {
            p.Arc(o, 0.3f, 0.06f, 20.f, 200.f, Paint::Solid(Color::Lerp(c, Color::white, 0.6f)));
        }
        p.Ring(o, 0.46f, 0.05f, Paint::Solid({0, 0, 0, 0.12f}));
        p.Ellipse({0.36f, 0.68f}, {0.13f, 0.08f}, Paint::Solid({1, 1, 1, 0.75f}), 35.f, 0.03f);
        p.Circle({0.62f, 0.3f}, 0.04f, Paint::Solid({1, 1, 1, 0.25f}), 0.02f);
        return p.ToSprite(128.f / (2.f * kBallRadius));
    });
}

// The tray on a table: a felt floor sunk in a wooden frame, with the frame's shadow on the felt.
std::shared_ptr<engine::Sprite> TraySprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("ballbox/tray", [] {
        const float ppu = 40.f;
        const int w = static_cast<int>(9.6f * ppu), h = static_cast<int>(16.f * ppu);
        auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
            float x = px / ppu - 4.8f, y = py / ppu - 8.f;
            // Table: light wood with long grain.
            float grain = 0.5f + 0.5f * std::sin(x * 3.1f + std::sin(y * 0.9f) * 1.7f + std::sin(x * 11.f) * 0.15f);
            Color c = Color::Lerp(Color(0.86f, 0.7f, 0.5f), Color(0.78f, 0.6f, 0.42f), grain);
            float ox = std::max({kLeft - kFrame - x, x - kRight - kFrame, 0.f});
            float oy = std::max({kBottom - kFrame - y, y - kTop - kFrame, 0.f});
            float outside = std::sqrt(ox * ox + oy * oy);
            if (outside > 0.f) {
                // The tray's shadow on the table, below and to the right.
                float sx = std::max({kLeft - kFrame - (x - 0.15f), (x - 0.15f) - kRight - kFrame, 0.f});
                float sy = std::max({kBottom - kFrame - (y + 0.25f), (y + 0.25f) - kTop - kFrame, 0.f});
                float sd = std::sqrt(sx * sx + sy * sy);
                c = Over(c, Color(0.2f, 0.12f, 0.05f, 0.35f * std::max(0.f, 1.f - sd / 0.4f)));
                return c;
            }
            bool inside = x > kLeft && x < kRight && y > kBottom && y < kTop;
            if (!inside) {
                // The frame: darker wood, lit from the top left.
                float g = 0.5f + 0.5f * std::sin((x + y) * 6.f + std::sin(y * 2.f));
                Color wood = Color::Lerp(Color(0.55f, 0.33f, 0.18f), Color(0.45f, 0.26f, 0.14f), g);
                bool lit = (y > kTop) || (x < kLeft);
                return lit ? Color::Lerp(wood, Color::white, 0.12f) : Color::Lerp(wood, Color::black, 0.12f);
            }
            // Felt, with a soft vignette and the frame's shadow along the top and left edges.
            float vx = x / (kRight - kLeft) * 2.f, vy = (y - (kTop + kBottom) * 0.5f) / (kTop - kBottom) * 2.f;
            Color felt = Color::Lerp(Color(0.1f, 0.45f, 0.42f), Color(0.05f, 0.3f, 0.3f),
                                     std::min(1.f, (vx * vx + vy * vy) * 0.6f));
            float edge = std::min(x - kLeft, kTop - y);
            felt = Over(felt, Color(0, 0, 0, 0.3f * std::max(0.f, 1.f - edge / 0.3f)));
            return felt;
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

GameObject* MakeBall(TemplateBuilder& b, GameObject* parent, int i, Vector2 at,
                     const std::shared_ptr<engine::PhysicsMaterial2D>& bouncy,
                     const std::shared_ptr<engine::AudioClip>& clack) {
    GameObject* go = b.Child(parent, "Ball" + std::to_string(i));
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(BallSprite(i));
    sr->sortingOrder = 10;
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    col->SetRadius(kBallRadius);
    col->SetSharedMaterial(bouncy);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetDrag(0.15f);
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);  // a tilt must move even a ball at rest
    body->SetAngularDrag(0.6f);
    go->AddComponent<BallPhysics>();
    kit::AddSound(go, clack, {.volume = 0.6f});
    return go;
}

void Wall(TemplateBuilder& b, GameObject* parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPosition({centre.x, centre.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

}  // namespace

GameObject* BuildBallBox(TemplateBuilder& b) {
    GameObject* root = b.Object("BallBox");
    engine::Camera* cam = kit::MakeCamera(root, kOrthoSize, Color(0.8f, 0.64f, 0.46f));
    auto* drag = cam->gameObject()->AddComponent<DragRigidBody2D>();
    drag->dragDamping = 4.f;

    GameObject* box = b.Child(root, "Box");
    box->transform()->SetLocalScale({kBoxScale, kBoxScale, 1.f});
    kit::MakeSprite("Tray", box->transform(), {0, 0, 10}, {9.6f, 16.f}, TraySprite(), Color::white, -100);
    GameObject* walls = b.Child(box, "Walls");
    Wall(b, walls, "Left", {kLeft - 1.f, (kTop + kBottom) / 2}, {2.f, kTop - kBottom + 4.f});
    Wall(b, walls, "Right", {kRight + 1.f, (kTop + kBottom) / 2}, {2.f, kTop - kBottom + 4.f});
    Wall(b, walls, "Floor", {0, kBottom - 1.f}, {kRight - kLeft + 4.f, 2.f});
    Wall(b, walls, "Lid", {0, kTop + 1.f}, {kRight - kLeft + 4.f, 2.f});

    auto bouncy = std::make_shared<engine::PhysicsMaterial2D>();
    bouncy->name = "Bouncy";
    bouncy->friction = 0.25f;
    bouncy->bounciness = 0.55f;
    auto clack = engine::synth::Click({.seconds = 0.035f, .frequency = 1900, .volume = 0.85f, .seed = 21}, "BallClack");

    GameObject* balls = b.Child(box, "Balls");
    for (int i = 0; i < 24; ++i) {
        // Staggered rows, so the heap settles as it would when poured in.
        Vector2 at{kLeft + 0.75f + 1.25f * (i % 6) + 0.5f * ((i / 6) % 2),
                   kBottom + 0.8f + 1.5f * (i / 6) + 0.1f * std::sin(i * 1.7f)};
        GameObject* ball = MakeBall(b, balls, i, at, bouncy, clack);
        if (i == 0) drag->ExtraBalls.emplace_back(ball);  // entry 0 is one of the twelve that stay
        if (i >= 12) drag->ExtraBalls.emplace_back(ball);
    }

    // The grab handle: a kinematic body that follows the finger, pinning the ball by a hinge.
    GameObject* templates = b.Child(root, "Templates");
    templates->SetActive(false);
    GameObject* handle = b.Child(templates, DragRigidBody2D::kHandleTemplate);
    handle->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    handle->AddComponent<engine::HingeJoint2D>();
    drag->dragPrefab = handle;

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    auto* bar = ui::MakeImage(ui.rect, "CountBar", ui::At({0.5f, 0}, {0, 250}, {520, 300}),
                              engine::Shapes::RoundedRect(128, 128, 56), Color(1, 1, 1, 0.6f));
    kit::KeepAboveBanner(bar->rectTransform());
    drag->SliderBalls = kit::MakeRadialSlider(bar->transform(), "SliderBalls", ui::Centre({250, 250}, {-110, 0}),
                                              {.min = 0,
                                               .max = 12,
                                               .value = 4,
                                               .wholeNumbers = true,
                                               .tint = Color(0.1f, 0.55f, 0.5f),
                                               .track = Color(0.1f, 0.12f, 0.2f, 0.25f)});
    for (int i = 1; i <= 12; ++i) drag->ExtraBalls[i]->SetActive(i <= 4);
    drag->txtInfo = ui::MakeLabel(drag->SliderBalls->transform(), "txtInfo", ui::Centre({160, 100}), "16", 64,
                                  {.color = Color(0.15f, 0.17f, 0.28f), .fontStyle = engine::FontStyle::Bold});
    auto* icon = ui::MakeImage(bar->transform(), "BallIcon", ui::Centre({110, 110}, {140, 0}), BallSprite(0),
                               Color::white, false);
    icon->preserveAspect = true;
    return root;
}

namespace {

// Coloured balls heaped in a wooden tray.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.85f, 0.7f, 0.52f), Color(0.7f, 0.52f, 0.36f));
    p.RoundedRect({0.5f, 0.5f}, {0.36f, 0.36f}, 0.05f, Paint::Solid(Color(0.5f, 0.3f, 0.16f)));
    p.RoundedRect({0.5f, 0.5f}, {0.31f, 0.31f}, 0.03f,
                  Paint::Radial({0.5f, 0.5f}, 0.4f, Color(0.1f, 0.45f, 0.42f), Color(0.05f, 0.3f, 0.3f)));
    const struct {
        Vector2 at;
        int c;
    } balls[] = {{{0.32f, 0.3f}, 0},  {{0.5f, 0.29f}, 1},  {{0.68f, 0.3f}, 2},
                 {{0.41f, 0.45f}, 3}, {{0.59f, 0.45f}, 4}, {{0.5f, 0.6f}, 7}};
    for (const auto& ball : balls) {
        Color c = kBallColours[ball.c];
        p.Circle(ball.at, 0.085f,
                 Paint::Radial(ball.at + Vector2(-0.03f, 0.03f), 0.11f, Color::Lerp(c, Color::white, 0.45f),
                               Color::Lerp(c, Color::black, 0.35f)));
        p.Ellipse(ball.at + Vector2(-0.03f, 0.04f), {0.025f, 0.015f}, Paint::Solid({1, 1, 1, 0.7f}), 35.f);
    }
}

}  // namespace

PLENIVO_GAME({
    .name = "Ball Box",
    .prefab = "BallBox",
    .build = BuildBallBox,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::ballbox
