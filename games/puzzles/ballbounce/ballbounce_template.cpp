// Ball bounce's tree and its designer data: the lit box with its walls, the five collector slots on
// the shelf, the ball, the twelve collector templates and the burst, the vibration toggle, the sounds.
#include <string>

#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "games/common/kit.h"
#include "games/puzzles/ballbounce/ballbounce.h"
#include "games/puzzles/ballbounce/ballbounce_art.h"

namespace games::ballbounce {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

constexpr float kOrthoSize = 5.6f;
// Walls and balls take no touches, so a tap on a cup reaches it even where the counter or a ball is.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kMaxColors = 4;
constexpr int kSlots = kMaxColors + 1;
const Color kSky(0.1f, 0.1f, 0.2f);

// The four walls just outside the box, so a ball's rim meets the box's edge.
void BuildWalls(TemplateBuilder& b, GameObject* root) {
    auto bouncy = std::make_shared<engine::PhysicsMaterial2D>();
    bouncy->name = "BallBounceWall";
    bouncy->friction = 0.f;
    bouncy->bounciness = 0.9f;
    GameObject* walls = b.Child(root, "Walls");
    const float midY = (art::kTop + art::kBottom) / 2, height = art::kTop - art::kBottom + 2.f;
    const struct {
        const char* name;
        Vector2 centre, size;
    } sides[] = {{"Left", {art::kLeft - 0.5f, midY}, {1.f, height}},
                 {"Right", {art::kRight + 0.5f, midY}, {1.f, height}},
                 {"Counter", {0, art::kShelfTop - 1.f}, {art::kRight - art::kLeft + 2.f, 2.f}},
                 {"Lid", {0, art::kTop + 0.5f}, {art::kRight - art::kLeft + 2.f, 1.f}}};
    for (const auto& side : sides) {
        GameObject* wall = b.Child(walls, side.name);
        wall->SetLayer(kIgnoreRaycastLayer);
        wall->transform()->SetLocalPosition({side.centre.x, side.centre.y, 0});
        auto* box = wall->AddComponent<engine::BoxCollider2D>();
        box->SetSize(side.size);
        box->SetSharedMaterial(bouncy);
    }
}

// One ball: a kinematic body until its first kick, no spin (its shine stays up-left), a halo as its
// first child for when its collector calls it.
GameObject* BuildBall(TemplateBuilder& b, GameObject* templates) {
    auto lively = std::make_shared<engine::PhysicsMaterial2D>();
    lively->name = "BallBounceBall";
    lively->friction = 0.f;
    lively->bounciness = 0.9f;
    GameObject* ball = b.Child(templates, "Ball");
    ball->SetLayer(kIgnoreRaycastLayer);
    GameObject* halo = b.Child(ball, "Called");
    auto* glow = halo->AddComponent<engine::SpriteRenderer>();
    glow->SetSprite(art::Halo());
    glow->sortingOrder = 9;
    halo->SetActive(false);
    auto* sprite = ball->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(art::Ball(0));
    sprite->sortingOrder = 10;
    auto* collider = ball->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(art::kBallRadius);
    collider->SetSharedMaterial(lively);
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.f);
    body->SetDrag(0.6f);
    body->SetFreezeRotation(true);
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    ball->AddComponent<BallMovement>();
    return ball;
}

// One collector per colour: the cup, its tap and catch area, and its number on a small world canvas.
GameObject* BuildCollector(TemplateBuilder& b, GameObject* templates, int colour) {
    const std::string name(kColourNames[static_cast<size_t>(colour)]);
    GameObject* cup = b.Child(templates, name);
    auto* sprite = cup->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(art::Cup(colour));
    sprite->sortingOrder = 20;
    auto* area = cup->AddComponent<engine::BoxCollider2D>();
    // Flush with the counter's top, so only a ball from above meets it.
    area->SetSize({art::kCollectorSize, 0.5f});
    area->SetOffset({0, art::kShelfTop - art::kCupY - 0.25f});
    // The whole cup answers a tap; balls pass through this part.
    auto* tap = cup->AddComponent<engine::BoxCollider2D>();
    tap->SetSize({art::kCollectorSize, art::kCollectorSize});
    tap->SetIsTrigger(true);
    auto* collector = cup->AddComponent<Collector>();

    GameObject* label = b.Child(cup, "Label");
    label->transform()->SetLocalPosition({0, -0.075f, -0.01f});
    label->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    label->AddComponent<engine::RectTransform>()->SetSizeDelta({60, 30});
    auto* canvas = label->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->sortingOrder = 30;
    collector->valueText =
        ui::MakeLabel(label, "Value", ui::Fill(), "", 24,
                      {.color = art::TintOf(colour).label, .fontStyle = engine::FontStyle::Bold, .minSize = 12});
    return cup;
}

// The burst where a full collector stood: sparks in its colour and a chime; it clears itself away.
GameObject* BuildBurst(TemplateBuilder& b, GameObject* templates) {
    GameObject* burst = b.Child(templates, "CollectorBurst");
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.f;
    ps->main.loop = false;
    ps->main.playOnAwake = true;
    ps->main.startLifetime = engine::MinMaxCurve(0.45f, 0.9f);
    ps->main.startSpeed = engine::MinMaxCurve(1.5f, 4.5f);
    ps->main.startSize = engine::MinMaxCurve(0.1f, 0.26f);
    ps->main.gravityModifier = 0.4f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 80;
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, engine::MinMaxCurve(50.f, 60.f))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.25f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.2f));
    ps->colorOverLifetime.enabled = true;
    engine::Gradient fade;
    fade.SetKeys({{Color::white, 0.f}, {Color::white, 1.f}}, {{1.f, 0.f}, {1.f, 0.6f}, {0.f, 1.f}});
    ps->colorOverLifetime.color = engine::MinMaxGradient(fade);
    auto* r = burst->AddComponent<engine::ParticleSystemRenderer>();
    auto mat = engine::Material::Create("Particles/Alpha");
    mat->SetTexture("_MainTex", art::Halo()->texture());
    r->SetSharedMaterial(mat);
    r->sortingOrder = 40;
    kit::AddSound(burst, art::FullSound(), {.volume = 0.8f, .playOnAwake = true});
    return burst;
}

GameManager_BallBounce* BuildWorld(TemplateBuilder& b, GameObject* root) {
    kit::MakeCamera(root, kOrthoSize, kSky);
    kit::MakeSprite("Backdrop", root->transform(), {0, 0, 5}, {7.2f, 12.f}, art::Backdrop(7.2f, 12.f), Color::white,
                    -100);
    BuildWalls(b, root);

    auto* gm = root->AddComponent<GameManager_BallBounce>();
    gm->MaxColors = kMaxColors;
    GameObject* slots = b.Child(root, "Slots");
    for (int i = 0; i < kSlots; ++i) {
        GameObject* slot = b.Child(slots, "Slot" + std::to_string(i));
        const float x = (i - (kSlots - 1) / 2.f) * (art::kRight - art::kLeft) / kSlots;
        slot->transform()->SetLocalPosition({x, art::kCupY, 0});
        gm->ButtonsPos.emplace_back(slot);
    }
    gm->BallParent = b.Child(root, "Balls");

    GameObject* templates = b.Child(root, "Templates");
    templates->SetActive(false);
    gm->BallPrefab = BuildBall(b, templates);
    for (int c = 0; c < kColourCount; ++c) {
        gm->ColorButtons.emplace_back(BuildCollector(b, templates, c));
        gm->Colors.push_back(art::Ball(c));
        gm->burstColours.emplace_back(art::TintOf(c).a, art::TintOf(c).b);
    }
    gm->DestroyEffect = BuildBurst(b, templates);
    gm->callSound = kit::AddSound(root, art::CallSound(), {.volume = 0.7f});
    gm->catchSound = kit::AddSound(gm->BallParent.get(), art::CatchSound(), {.volume = 0.5f});
    return gm;
}

void BuildInterface(GameObject* root, GameManager_BallBounce* gm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // Between the home and next-game buttons, so it never covers the box.
    gm->_vibrate =
        kit::AddVibrationToggle(canvas.rect, ui::At({1, 1}, {-290, -120}, {kit::kTopButtonSize, kit::kTopButtonSize}));
}

GameObject* Build(TemplateBuilder& b) {
    for (std::string_view colour : kColourNames) engine::Tags::Define(colour);
    GameObject* root = b.Object("BallBounce");
    GameManager_BallBounce* gm = BuildWorld(b, root);
    BuildInterface(root, gm);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Ball Bounce",
    .prefab = "BallBounce",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::ballbounce
