// Hammer and nails' tree, its levels, its designer data, its icon and its registration.
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/meshes.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "games/action/hammernail/hammernail.h"
#include "games/action/hammernail/hammernail_art.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"

namespace games::hammernail {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

constexpr float kStickOut = 0.9f;  // how far a new nail stands out of its board

struct Layout {
    int board;
    std::vector<Vector2> nails;
};

// The designed levels, from one nail to six.
const std::vector<Layout>& Designed() {
    static const std::vector<Layout> levels = {
        {0, {{0, 0.6f}}},
        {1, {{-0.9f, 0.6f}, {0.9f, 0.6f}}},
        {2, {{0, 1.5f}, {-0.9f, 0}, {0.9f, 0}}},
        {3, {{-1.1f, 1.6f}, {0, 0.6f}, {1.1f, -0.4f}}},
        {4, {{-0.9f, 1.4f}, {0.9f, 1.4f}, {-0.9f, -0.2f}, {0.9f, -0.2f}}},
        {5, {{-1.f, 1.6f}, {1.f, 1.6f}, {0, 0.6f}, {-1.f, -0.4f}, {1.f, -0.4f}}},
        {0, {{-0.8f, 1.8f}, {0.8f, 1.8f}, {-0.8f, 0.7f}, {0.8f, 0.7f}, {-0.8f, -0.4f}, {0.8f, -0.4f}}},
    };
    return levels;
}

// The templates of the random levels that follow.
const std::vector<Layout>& Templates() {
    static const std::vector<Layout> levels = {
        {1, {{-1.2f, 0.6f}, {0, 0.6f}, {1.2f, 0.6f}}},
        {2, {{0, 1.8f}, {0, 0.6f}, {0, -0.6f}}},
        {3, {{0, 1.7f}, {-1.1f, 0.6f}, {0, 0.6f}, {1.1f, 0.6f}, {0, -0.5f}}},
        {4, {{-1.2f, 1.4f}, {-0.4f, 0.2f}, {0.4f, 1.4f}, {1.2f, 0.2f}}},
        {5, {{0, 1.9f}, {1.1f, 1.2f}, {1.1f, 0}, {0, -0.6f}, {-1.1f, 0}, {-1.1f, 1.2f}}},
        {0, {{-1.2f, 1.9f}, {1.2f, 1.9f}, {-1.2f, -0.6f}, {1.2f, -0.6f}}},
    };
    return levels;
}

GameObject* BuildNail(GameObject* level, const std::string& name, Vector2 at) {
    auto* go = GameObject::Create(name, level->transform());
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    go->SetTag("Nail");
    // Its first child is the visible nail, pointing out of the board at the player.
    auto* visible = kit::MeshPart(go, "Visible", nullptr, nullptr);
    kit::MeshPart(visible, "Head", Meshes::Cylinder(0.16f, 0.06f, 20), art::Steel(),
                  {.at = {0, 0, -kStickOut}, .turn = Quaternion::Euler(90, 0, 0)});
    kit::MeshPart(visible, "Shank", Meshes::Cylinder(0.045f, kStickOut + 0.6f, 10), art::Steel(),
                  {.at = {0, 0, -kStickOut / 2 + 0.3f}, .turn = Quaternion::Euler(90, 0, 0)});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({0.42f, 0.42f, kStickOut});
    box->SetCenter({0, 0, -kStickOut / 2});
    auto* nail = go->AddComponent<NailController>();
    nail->nail = visible->transform();
    nail->nailPuchMat = art::SunkSteel();
    return go;
}

GameObject* BuildLevel(GameObject* parent, const std::string& name, const Layout& layout) {
    auto* level = GameObject::Create(name, parent->transform());
    kit::MeshPart(level, "Board", Meshes::Box({3.8f, 3.6f, 0.12f}), art::Board(layout.board),
                  {.at = {0, 0.7f, -0.06f}});
    int k = 0;
    for (Vector2 at : layout.nails) BuildNail(level, "Nail" + std::to_string(k++), at);
    level->AddComponent<NailCounter>()->totalNail = static_cast<int>(layout.nails.size());
    level->SetActive(false);
    return level;
}

// The hammer under its pivot: the pivot goes to the tapped point, the hammer swings about its own
// origin 2 units below it, its head striking at the pivot.
HammerController* BuildHammer(GameObject* root) {
    auto* pivot = GameObject::Create("HammerPivot", root->transform());
    pivot->transform()->SetLocalPosition({0.8f, -0.6f, -1.2f});
    pivot->AddComponent<HammerRotator>();
    auto* hammer = GameObject::Create("Hammer", pivot->transform());
    hammer->transform()->SetLocalPosition({0, -2, 0});
    kit::MeshPart(hammer, "HammerHandle", Meshes::Cylinder(0.09f, 2.2f, 14), art::Handle(), {.at = {0, 0.9f, -0.3f}});
    kit::MeshPart(hammer, "HammerHead", Meshes::RoundedBox({0.34f, 0.34f, 1.1f}, 0.05f, 3),
                  art::Lit(Color(0.3f, 0.31f, 0.35f), 0.8f), {.at = {0, 2.f, -0.3f}});
    kit::MeshPart(hammer, "HammerFace", Meshes::Cylinder(0.19f, 0.1f, 20), art::Steel(),
                  {.at = {0, 2.f, 0.05f}, .turn = Quaternion::Euler(90, 0, 0)});
    auto* box = hammer->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter({0, 2, 0.05f});
    box->SetSize({0.36f, 0.36f, 0.4f});
    auto* rb = hammer->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);

    // The swing: raised back towards the player, down onto the point, and back up.
    auto clip = engine::AnimationClip::Create("hammerAnim");
    clip->SetCurve<engine::Transform>("", "localEulerAngles.x",
                                      engine::AnimationCurve{{0, -35}, {0.12f, 0}, {0.2f, -6}, {0.4f, -35}});
    clip->loop = false;
    clip->SetLength(0.4f);
    clip->AddEvent({0.38f, "WaitForParticles"});
    auto controller = engine::AnimatorController::Create("Hammer");
    controller->AddState("hammerAnim", clip);
    auto* animator = hammer->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    hammer->transform()->SetLocalRotation(Quaternion::Euler(-35, 0, 0));

    auto* hc = hammer->AddComponent<HammerController>();
    hc->animator = animator;
    hc->box = box;
    hc->hammerCol = box;
    return hc;
}

engine::ParticleSystem* Puffs(GameObject* parent, const char* name, Color a, Color b, int count, float speed) {
    kit::PuffBurst look;
    look.lifetime = engine::MinMaxCurve(0.3f, 0.7f);
    look.speed = engine::MinMaxCurve(speed * 0.5f, speed);
    look.size = engine::MinMaxCurve(0.08f, 0.25f);
    look.colour = engine::MinMaxGradient(a, b);
    look.gravity = 0.4f;
    look.maxParticles = count * 2;
    look.count = engine::MinMaxCurve(static_cast<float>(count), static_cast<float>(count));
    look.radius = 0.15f;
    look.growTo = 1.5f;
    look.fadeKey = {0.8f, 0.5f};
    look.playOnAwake = false;
    auto* ps = kit::AddPuffBurst(parent->transform(), name, {0, 0, -0.2f}, look);
    ps->main.loop = false;
    return ps;
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("HammerNail");
    engine::Tags::Define("Nail");
    engine::Tags::Define("wall");

    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    // Straight at the wall: the raised hammer shows below the point it struck, clear of the nail.
    camGo->transform()->SetLocalPosition({0, 0.4f, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 48;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.2f, 0.14f, 0.1f);
    cam->depth = 1;
    auto* bgGo = GameObject::Create("BackgroundCamera", root->transform());
    bgGo->transform()->SetLocalPosition({3.5f, 4.f, -9});
    bgGo->transform()->SetLocalRotation(Quaternion::LookRotation(Vector3{0, 0.5f, 0} - Vector3{3.5f, 4.f, -9}));
    auto* bg = bgGo->AddComponent<engine::Camera>();
    bg->fieldOfView = 50;
    bg->clearFlags = engine::CameraClearFlags::SolidColor;
    bg->backgroundColor = Color(0.25f, 0.17f, 0.1f);
    bg->depth = 1;
    bgGo->SetActive(false);

    auto* sunGo = GameObject::Create("Lamp", root->transform());
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(35, -25, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1, 0.95f, 0.85f);
    sun->intensity = 1.1f;
    kit::SceneLighting(root, Color(0.55f, 0.52f, 0.5f), Color(0.45f, 0.4f, 0.36f), Color(0.25f, 0.2f, 0.16f), sun);

    auto* wall = kit::MeshPart(root, "Wall", Meshes::Quad(14, 14), art::Planks(), {.at = {0, 0, 0.05f}});
    wall->SetTag("wall");
    auto* wallBox = wall->AddComponent<engine::BoxCollider>();
    wallBox->SetSize({14, 14, 0.3f});
    wallBox->SetCenter({0, 0, 0.1f});

    auto* gm = root->AddComponent<GameManager_Vessik>();
    gm->mainCam = camGo;
    gm->bgCam = bgGo;
    gm->nailHit = kit::AddSound(root, art::NailRing());
    gm->wallHit = kit::AddSound(root, art::WallKnock());
    auto* levels = GameObject::Create("Levels", root->transform());
    int k = 0;
    for (const Layout& l : Designed()) gm->Levels.push_back(BuildLevel(levels, "Level" + std::to_string(k++), l));
    auto* templates = GameObject::Create("RandomLevels", root->transform());
    templates->SetActive(false);
    k = 0;
    for (const Layout& l : Templates())
        gm->randomLevels.push_back(BuildLevel(templates, "Random" + std::to_string(k++), l));

    HammerController* hammer = BuildHammer(root);
    hammer->wall = wall;
    auto* sparks = GameObject::Create("Sparks", root->transform());
    hammer->nailSparks = Puffs(sparks, "NailSparks", Color(1, 0.95f, 0.6f), Color(1, 0.7f, 0.3f), 10, 3.f);
    hammer->particles = sparks;
    auto* crack =
        kit::MakeSprite("Crack", root->transform(), {0, 0, -0.02f}, {0.9f, 0.9f}, art::Crack(), Color::white, 1);
    crack->gameObject()->SetActive(false);
    hammer->crack = crack->gameObject();
    hammer->dust =
        Puffs(crack->gameObject(), "Dust", Color(0.85f, 0.75f, 0.6f, 0.8f), Color(0.7f, 0.6f, 0.45f, 0.7f), 18, 1.5f);

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    gm->scoreText = ui::MakeLabel(canvas.canvas->transform(), "Score", ui::At({0.5f, 1}, {0, -130}, {500, 180}), "0",
                                  120, {.color = Color(1, 0.9f, 0.4f), .fontStyle = engine::FontStyle::Bold});
    gm->scoreText->raycastTarget = false;
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Hammer Nail",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::hammernail
