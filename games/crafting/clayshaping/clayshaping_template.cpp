// Clay shaping's tree: the potter's wheel, the lump of clay with its ten ring colliders, the eight
// targets shown above it, the fade and the confetti, the icon and the registration.
#include <array>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "games/common/confetti.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/crafting/clayshaping/clayshaping.h"
#include "games/crafting/clayshaping/clayshaping_art.h"

namespace games::clayshaping {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector3;
namespace ui = engine::ui;

// Used twice in Build: as the ring colliders' layer and, shifted to a bit, as the mask for
// InputMan's raycast.
constexpr int kRingLayer = 9;

// Turns its object about y at a steady rate.
class Spin : public engine::Behaviour {
public:
    float degreesPerSecond = 0;
    void Update() override { transform()->Rotate(Vector3::up, degreesPerSecond * engine::Time::deltaTime()); }
};

// What Build copies into an InputMan Shape: height becomes y_Pos and rings, from the bottom up,
// become BlendShapes.
struct Target {
    const char* name;
    float height;
    std::array<float, kBlendShapes> rings;
};
// Played in this order. Heights must be reachable within MoveVertically's -0.31 to 1.25 and
// weights within SetBlendShape's -80 to 140. A fresh lump has weight 50 everywhere and height
// -0.026, so a target close to both would finish at the first touch. Cone's height already fits at
// the start; only its rings need work.
const Target kTargets[] = {
    {"Vase", 0.3f, {30, 20, 0, -20, -20, 10, 60, 100, 90, 40}},
    {"Column", 0.9f, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
    {"Hourglass", 0.2f, {0, 20, 50, 90, 110, 110, 90, 50, 20, 0}},
    {"Bowl", -0.2f, {100, 80, 50, 20, 0, -20, -40, -50, -60, -60}},
    {"Bottle", 0.6f, {0, 0, 0, 0, 10, 40, 90, 120, 120, 110}},
    {"Onion", 0.1f, {60, 20, -20, -50, -60, -50, -20, 30, 90, 120}},
    {"Totem", 0.5f, {0, 80, 0, 80, 0, 80, 0, 80, 0, 80}},
    {"Cone", 0.f, {-20, 0, 20, 40, 60, 80, 90, 100, 110, 120}},
};

// InputMan is added first and its fields are filled in as the parts come into being. Nothing is
// played here: InputMan's Start later reads the finished Shapes list.
GameObject* Build(engine::TemplateBuilder& b) {
    engine::LayerMask::Define(kRingLayer, "ClayRing");
    GameObject* root = b.Object("ClayShaping");
    auto* gm = root->AddComponent<InputMan>();
    kit::Stage stage = kit::MakeStage(b, root,
                                      {.distance = 8.5f,
                                       .fieldOfView = 55.f,
                                       .sunEuler = {40.f, -35.f, 0.f},
                                       .top = Color(0.96f, 0.9f, 0.8f),
                                       .bottom = Color(0.82f, 0.7f, 0.58f)});
    const Vector3 eye(0, 3.6f, -8.5f), look(0, 1.6f, 0);
    stage.camera->transform()->SetLocalPosition(eye);
    // Looks down by 2 over a distance of 8.5, about 13 degrees, so the top of the wheel is seen.
    stage.camera->transform()->SetLocalRotation(Quaternion::LookRotation(look - eye));
    gm->camera = stage.camera;

    // The wheel: its stand and the head that turns.
    kit::MeshPart(root, "Stand", Meshes::Cylinder(2.3f, 1.2f, 40), art::Lit(Color(0.3f, 0.32f, 0.36f), 0.3f),
                  {.at = {0, -1.05f, 0}});
    GameObject* head = kit::MeshPart(root, "WheelHead", Meshes::Cylinder(1.9f, 0.18f, 40),
                                     art::Lit(Color(0.62f, 0.64f, 0.68f), 0.7f), {.at = {0, -0.36f, 0}});
    kit::MeshPart(head, "Mark", Meshes::Box({1.4f, 0.04f, 0.12f}), art::Lit(Color(0.4f, 0.42f, 0.46f), 0.5f),
                  {.at = {0.9f, 0.1f, 0}});
    // 112.5 degrees a second, one full turn in 3.2 seconds.
    head->AddComponent<Spin>()->degreesPerSecond = 90.f / 0.8f;
    gm->WoodHolder = head->transform();

    GameObject* base = b.Child(root, "BaseWood");
    // ResetLevelRoutine puts the clay back to this same height, and its rings to the 50 set below;
    // change them together, or the first lump will differ from later ones.
    base->transform()->SetLocalPosition({0, -0.026f, 0});
    gm->BaseWood = base->transform();
    GameObject* clay = b.Child(base, "Clay");
    auto* skin = clay->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(art::Clay());
    skin->SetSharedMaterial(art::ClayMaterial());
    for (int k = 0; k < kBlendShapes; ++k) skin->SetBlendShapeWeight(k, 50.f);
    clay->AddComponent<Spin>()->degreesPerSecond = -90.f / 0.8f;
    gm->Renderer = skin;
    for (int k = 0; k < kBlendShapes; ++k) {
        // The name is data: IdCollider reads the ring's number from it, so renaming these objects
        // breaks the choice of ring. They hang from BaseWood beside the turning lump, not under
        // it, so they rise and fall with the clay but don't spin.
        GameObject* ring = b.Child(base, std::to_string(k + 1));
        ring->SetLayer(kRingLayer);
        ring->transform()->SetLocalPosition({0, art::RingHeight(k), 0});
        auto* box = ring->AddComponent<engine::BoxCollider>();
        // Each box is 0.26 high, just the distance between rings, so the ten stack without gaps
        // from 0 to 2.6. The width of 3.9 reaches 0.7 past the clay on either side, so a drag may
        // begin slightly beside it.
        box->SetSize({2.f * art::kClayRadius + 1.4f, art::kClayHeight * 0.1f, 2.f * art::kClayRadius});
        // The raycast in SetBlend_keyIndex asks for triggers explicitly, so it still finds these.
        box->SetIsTrigger(true);
        ring->AddComponent<IdCollider>();
    }
    gm->BlendShapeLayer = 1 << kRingLayer;

    // The targets: a small lump of clay in each shape on a pedestal above the wheel.
    auto clayMaterial = art::ClayMaterial();
    for (const Target& t : kTargets) {
        GameObject* show = b.Child(root, std::string("Target") + t.name);
        // All targets share this spot, which is why only one may be active at a time.
        show->transform()->SetLocalPosition({0, 4.3f, 0.5f});
        kit::MeshPart(show, "Pedestal", Meshes::Cylinder(0.55f, 0.1f, 32), art::Lit(Color(0.95f, 0.95f, 0.93f), 0.4f),
                      {.at = {0, -0.05f, 0}});
        GameObject* lump = b.Child(show, "Lump");
        // A tenth of the target height, as a small hint of how high the clay must go: 0.9 lifts
        // Column's lump by 0.09.
        lump->transform()->SetLocalPosition({0, 0.1f * t.height, 0});
        lump->transform()->SetLocalScale(Vector3::one * 0.3f);
        auto* r = lump->AddComponent<engine::SkinnedMeshRenderer>();
        r->SetSharedMesh(art::Clay());
        r->SetSharedMaterial(clayMaterial);
        // The lump's weights are not set yet. InputMan's Start sets them from the list below,
        // searching inactive objects too.
        show->SetActive(false);
        gm->Shapes.push_back({show, t.height, t.rings});
    }
    gm->MinMax_yAxis = 0.1f;
    gm->MinMax_BlendShapes = 12.f;
    gm->ConfettiSound = kit::AddSound(root, art::Cheer());

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    ui::MakeLabel(canvas.rect, "TargetLabel", ui::At({0.5f, 1}, {0, -110}, {600, 90}), "Target", 56)->color =
        Color(0.45f, 0.27f, 0.16f);
    auto* confetti = kit::AddConfetti(canvas.rect);
    // Stays off until CheckIsShapeCompleted turns it on and plays it; ResetLevelRoutine turns it
    // off again.
    confetti->gameObject()->SetActive(false);
    gm->Confetti = confetti->gameObject();
    // Black with alpha 0, so it starts invisible; FadeTo changes only the alpha.
    auto* fade = ui::MakeImage(canvas.rect, "Fade", ui::Fill(), nullptr, Color(0, 0, 0, 0), false);
    gm->Fade = fade;
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Clay Shaping",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::clayshaping
