// Knife Throw's tree, its designer data, its icon and its registration: a wooden wall, the turning
// target above, the knife waiting below, the six targets and five knives as templates, the wood
// chips and sparks, the knife count and the level number.
#include <string>

#include "engine/assets/shapes.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/knife/knifethrow/knifethrow.h"
#include "games/knife/knifethrow/knifethrow_art.h"

namespace games::knifethrow {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

constexpr float kTargetRadius = 2.3f;
const Vector3 kTargetAt{0, 3.2f, 0};
const Vector3 kSpawnAt{0, -5.8f, 0};
constexpr float kKnifeLength = 2.2f;
// Matches the largest totalKnives in LevelRecords; a level with more knives would need more icons.
constexpr int kKnifeIcons = 7;
// The knife's order is the lower one, so the target is drawn over it and hides the part of the
// blade that has gone in.
constexpr int kKnifeOrder = 5, kTargetOrder = 10;

// A one-shot burst kept as a template: wood chips, sparks or the shattering of a target.
GameObject* Burst(engine::Transform* templates, const char* name, Color a, Color b, float size, int count, float speed,
                  float gravity) {
    // Speed and size vary between half the given value and the full one. The count also serves as
    // maxParticles, so the whole burst fits at once.
    engine::ParticleSystem* ps = kit::AddPuffBurst(templates, name, Vector3::zero,
                                                   {.lifetime = engine::MinMaxCurve(0.35f, 0.7f),
                                                    .speed = engine::MinMaxCurve(speed * 0.5f, speed),
                                                    .size = engine::MinMaxCurve(size * 0.5f, size),
                                                    .colour = engine::MinMaxGradient(a, b),
                                                    .gravity = gravity,
                                                    .maxParticles = count,
                                                    .count = engine::MinMaxCurve(static_cast<float>(count)),
                                                    .radius = 0.2f,
                                                    .growTo = 0.6f,
                                                    .fadeKey = {0.9f, 0.6f},
                                                    .active = false});
    // A copy of the template removes itself when its particles are done, so whoever spawns it has
    // nothing to clean up.
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    return ps->gameObject();
}

// The three burst templates, filled in by BuildWorld before the knives and targets are built,
// because those store the pointers.
struct Effects {
    GameObject* chips = nullptr;
    GameObject* sparks = nullptr;
    GameObject* shatter = nullptr;
};

// The knives, tip up, ready to be copied to the spawn point.
void BuildKnives(engine::Transform* templates, KnifeThrower* thrower, const Effects& fx) {
    // Scales the 256 pixel canvas to the knife's length: about 116 pixels per unit, which makes
    // the 64 pixel width 0.55 units.
    const float ppu = 256.f / kKnifeLength;
    for (int i = 0; i < art::kKnives; ++i) {
        auto* sr = kit::MakeSprite("Knife" + std::to_string(i), templates, Vector3::zero, {64 / ppu, kKnifeLength},
                                   art::Knife(i, ppu), Color::white, kKnifeOrder);
        GameObject* go = sr->gameObject();
        go->SetTag("Knife");
        // The box is narrower than the 0.55 unit picture, so the clear margins beside the blade
        // and the ends of the guard don't count as a touch.
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, kKnifeLength * 0.96f});
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        // A kinematic body is moved by code and not by forces or gravity. Continuous detection
        // suits a fast knife, which could otherwise pass a collider between two physics steps.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        body->SetFreezeRotation(true);
        auto* knife = go->AddComponent<Knife>();
        knife->body = body;
        knife->knifeHitWood = 0.5f;
        knife->hitTargetEffect = fx.chips;
        knife->hitKnifeEffect = fx.sparks;
        // Added in index order, so position i holds the picture art::Knife(i), the same numbering
        // as knifePrefabIndex in the level records.
        thrower->knifePrefabs.emplace_back(go);
    }
}

// The targets: a turning holder with its face, which takes the knives and breaks on a win.
void BuildTargets(engine::Transform* templates, LevelManager* lm, engine::Camera* camera, const Effects& fx) {
    // The picture's 256 pixels span the target's diameter of 4.6 units, about 55.7 pixels per
    // unit. The collider below uses the same radius, so the picture and the rim that knives hit
    // stay together when kTargetRadius changes.
    const float ppu = art::kTargetPixels / (2 * kTargetRadius);
    // One shake component sits on the camera and is shared by the breakers of all the targets.
    auto* shake = camera->gameObject()->AddComponent<CameraShake>();
    for (int i = 0; i < art::kTargets; ++i) {
        GameObject* holder = GameObject::Create("Target" + std::to_string(i), templates);
        // Turning belongs to the holder, while the sprite, tag, collider and breaker belong to the
        // face beneath it, so the face can be switched on and off apart from the holder.
        auto* rt = holder->AddComponent<RotatingTarget>();
        auto* face =
            kit::MakeSprite("Face" + std::to_string(i), holder->transform(), Vector3::zero,
                            {2 * kTargetRadius, 2 * kTargetRadius}, art::Target(i, ppu), Color::white, kTargetOrder);
        GameObject* go = face->gameObject();
        go->SetTag("Target");
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(kTargetRadius);
        auto* breaker = go->AddComponent<SpriteBreaker>();
        breaker->sourceSprite = face;
        breaker->cameraShake = shake;
        breaker->breakParticles = fx.shatter;
        breaker->breakSound = art::BreakSound();
        // The face shows once the level has set the target up.
        go->SetActive(false);
        rt->enableObjects.emplace_back(go);
        lm->target.emplace_back(holder);
    }
}

// The wall, the target's place, the spawn point, the templates and the managers on the root.
LevelManager* BuildWorld(GameObject* root) {
    // The tags are defined before BuildKnives and BuildTargets put them on their objects.
    engine::Tags::Define("Knife");
    engine::Tags::Define("Target");
    engine::Camera* camera = kit::MakeCamera(root, 9.6f, Color(0.2f, 0.13f, 0.08f));
    // The wall is 19.2 units high, twice the camera's 9.6, and its order of -100 keeps it behind
    // the knives and targets.
    kit::MakeSprite("Wall", root->transform(), {0, 0, 20}, {10.8f, 19.2f}, art::Backdrop(), Color::white, -100);

    auto* lm = root->AddComponent<LevelManager>();
    lm->levels = LevelRecords();
    GameObject* holder = GameObject::Create("RotatingTargetParent", root->transform());
    holder->transform()->SetLocalPosition(kTargetAt);
    lm->rotatingTargetParent = holder->transform();

    auto* thrower = root->AddComponent<KnifeThrower>();
    GameObject* spawn = GameObject::Create("SpawnPoint", root->transform());
    spawn->transform()->SetLocalPosition(kSpawnAt);
    thrower->spawnPoint = spawn->transform();
    thrower->audioSource = kit::AddSound(root, art::ThrowSound());
    lm->thrower = thrower;

    GameObject* templates = GameObject::Create("Templates", root->transform());
    // Switched off before anything is built under it, so the templates don't appear or run in the
    // scene themselves. Done later, the effects' playOnAwake sounds could start during the build.
    templates->SetActive(false);
    Effects fx;
    fx.chips = Burst(templates->transform(), "WoodChips", Color(0.85f, 0.65f, 0.4f), Color(0.55f, 0.36f, 0.2f), 0.18f,
                     12, 4.f, 1.5f);
    fx.sparks =
        Burst(templates->transform(), "Sparks", Color(1.f, 0.95f, 0.6f), Color(1.f, 0.7f, 0.2f), 0.12f, 14, 6.f, 0.5f);
    fx.shatter = Burst(templates->transform(), "Shatter", Color(0.9f, 0.75f, 0.5f), Color(0.5f, 0.33f, 0.18f), 0.35f,
                       30, 7.f, 2.f);
    // The sounds of a knife's end play from its effect: the thunk in wood, the clang of steel.
    kit::AddSound(fx.chips, art::WoodHitSound(), {.playOnAwake = true});
    kit::AddSound(fx.sparks, art::KnifeClangSound(), {.playOnAwake = true});
    // Comes after the effects and their sounds are complete, since the knives keep pointers to the
    // chips and sparks.
    BuildKnives(templates->transform(), thrower, fx);
    BuildTargets(templates->transform(), lm, camera, fx);
    return lm;
}

// The level number at the top, the knife count at the bottom left, the win card.
void BuildInterface(GameObject* root, LevelManager* lm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* um = canvas.canvas->gameObject()->AddComponent<UIManager>();
    const ui::LabelStyle gold{.color = Color(1.f, 0.86f, 0.45f), .fontStyle = engine::FontStyle::Bold};
    ui::MakeLabel(canvas.rect, "LevelCaption", ui::At({0.5f, 1}, {0, -95}, {400, 70}), "LEVEL", 48, gold);
    um->levelnumber = ui::MakeLabel(canvas.rect, "LevelNumber", ui::At({0.5f, 1}, {0, -180}, {400, 120}), "1", 110,
                                    {.color = Color::white, .fontStyle = engine::FontStyle::Bold});

    // Two empty rects mark where the knife count belongs in each orientation. The panel is created
    // at the portrait spot, so the two portrait offsets should be changed together.
    um->potraitPosition = ui::MakeRect(canvas.rect, "PortraitPosition", ui::Centre({10, 10}, {-410, -470}));
    um->landscapePosition = ui::MakeRect(canvas.rect, "LandscapePosition", ui::Centre({10, 10}, {-410, -200}));
    auto* panel = ui::MakeRect(canvas.rect, "KnifeCountPanel", ui::Centre({200, 700}, {-410, -470}));
    um->knifeCountPanel = panel;
    um->knifeSpritefill = art::KnifeIcon(true);
    um->knifeSpriteEmpty = art::KnifeIcon(false);
    for (int i = 0; i < kKnifeIcons; ++i) {
        // Icons run from the top down in steps of 82, from -50 to -542, inside the panel's height
        // of 700. FilledIcons fills the last ones, so spent knives show from the top and the
        // remaining ones gather at the bottom.
        auto* icon =
            ui::MakeImage(panel, "KnifeIcon" + std::to_string(i), ui::At({0.5f, 1}, {0, -50.f - 82.f * i}, {30, 120}),
                          um->knifeSpritefill, Color::white, false);
        // The 30 x 120 image keeps the icon's 1 to 4 shape. Turned on its side it takes 30 of the
        // 82 in height, so the rows don't touch.
        icon->rectTransform()->SetLocalEulerAngles({0, 0, 90});
        um->knifesUI.emplace_back(icon);
    }
    um->knifeText = ui::MakeLabel(panel, "KnifeText", ui::At({0.5f, 0}, {0, -20}, {240, 60}), "Knives: 7", 40,
                                  {.color = Color(1, 1, 1, 0.9f)});

    auto* card =
        ui::MakeImage(canvas.rect, "WinPanel", ui::Centre({680, 200}, {0, -250}), art::Card(), Color::white, false);
    ui::MakeLabel(card->transform(), "WinText", ui::Fill(10), "Target smashed!", 70,
                  {.color = Color(0.35f, 0.15f, 0.05f), .fontStyle = engine::FontStyle::Bold});
    // Hidden from the start; um->winPanel keeps the object so that it can be shown later.
    card->gameObject()->SetActive(false);
    um->winPanel = card->gameObject();

    auto* orientation = root->AddComponent<OrientationLayoutController>();
    orientation->uiManager = um;
    orientation->levelManager = lm;
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("KnifeThrow");
    // The world comes first because the interface needs its LevelManager for the orientation
    // controller.
    LevelManager* lm = BuildWorld(root);
    BuildInterface(root, lm);
    return root;
}

}  // namespace

// The prefab name is the same as the root object's name in Build; keep the two alike when
// renaming.
PLENIVO_GAME({
    .name = "Knife Throw",
    .prefab = "KnifeThrow",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::knifethrow
