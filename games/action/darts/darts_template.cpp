// Darts' tree, its designer data, its icon and its registration.
#include <string>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/darts/darts.h"
#include "games/action/darts/darts_art.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"

namespace games::darts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kBoardRadius = 1.5f;
const Vector3 kBoardAt{0, 1.0f, 9.f};
constexpr float kWallZ = 9.3f;
const Vector3 kHand{0.35f, -0.72f, 3.2f};
constexpr float kDartScale = 1.8f;  // about a third of the board across

// A dart along its +z, its point at +0.25 (before its scale): children 0 (the metal) and 2 (the flights) are what
// hides while it goes back to the hand.
GameObject* BuildDartModel(engine::Transform* parent, const std::string& name) {
    auto* dart = GameObject::Create(name, parent);
    dart->transform()->SetLocalScale(Vector3::one * kDartScale);
    auto steel = art::Lit(Color(0.78f, 0.79f, 0.82f), 0.8f), tungsten = art::Lit(Color(0.5f, 0.52f, 0.56f), 0.7f);
    const Quaternion along = Quaternion::Euler(90, 0, 0);  // the meshes' +y onto the dart's +z

    auto* metal = kit::MeshPart(dart, "Metal", nullptr, nullptr);
    const Vector2 barrel[] = {{0.008f, 0}, {0.018f, 0.02f}, {0.021f, 0.08f}, {0.02f, 0.14f}, {0.012f, 0.19f}};
    kit::MeshPart(metal, "Barrel", Meshes::Revolve(barrel, 16, true), tungsten, {.at = {0, 0, -0.09f}, .turn = along});
    for (int k = 0; k < 4; ++k)  // the grip's rings
        kit::MeshPart(metal, "Grip" + std::to_string(k), Meshes::Torus(0.0205f, 0.003f, 16, 6), steel,
                      {.at = {0, 0, -0.05f + 0.025f * k}, .turn = along});
    kit::MeshPart(metal, "Point", Meshes::Cone(0.006f, 0.16f, 10), steel, {.at = {0, 0, 0.09f}, .turn = along});

    kit::MeshPart(dart, "Shaft", Meshes::Cylinder(0.007f, 0.13f, 10), art::Lit(Color(0.1f, 0.1f, 0.12f), 0.5f),
                  {.at = {0, 0, -0.155f}, .turn = along});

    auto* flights = kit::MeshPart(dart, "Flights", nullptr, nullptr, {.at = {0, 0, -0.27f}});
    for (int k = 0; k < 2; ++k)
        kit::MeshPart(flights, "Flight" + std::to_string(k), Meshes::Box({0.1f, 0.003f, 0.11f}), art::Flight(),
                      {.turn = Quaternion::Euler(0, 0, 45.f + 90.f * k)});
    return dart;
}

// The board on its wall: the wall is named "Wall", the board named and tagged "Board"; both are
// trigger volumes a dart sticks in.
GameObject* BuildBoard(GameObject* root) {
    engine::Tags::Define("Board");
    auto* wall = kit::MeshPart(root, "Wall", Meshes::Quad(16, 12), art::Wall(), {.at = {0, 0.5f, kWallZ}});
    auto* wallBox = wall->AddComponent<engine::BoxCollider>();
    wallBox->SetSize({16, 12, 1.2f});
    wallBox->SetCenter({0, 0, 0.6f});
    wallBox->SetIsTrigger(true);

    auto* board = kit::MeshPart(root, "Board", Meshes::Disc(kBoardRadius, 32), art::Board(), {.at = kBoardAt});
    board->SetTag("Board");
    const float depth = kWallZ - kBoardAt.z;
    // The board's volume reaches into the wall, so a fast dart is always found in it.
    const float volume = depth + 0.3f;
    kit::MeshPart(board, "Rim", Meshes::Cylinder(kBoardRadius * 1.01f, depth, 48),
                  art::Lit(Color(0.06f, 0.06f, 0.06f), 0.1f),
                  {.at = {0, 0, depth / 2 + 0.002f}, .turn = Quaternion::Euler(90, 0, 0)});
    auto* body = board->AddComponent<engine::MeshCollider>();
    auto shape = Meshes::Cylinder(kBoardRadius, volume, 32);
    // The mesh's axis is y; the collider wants it along z, in the board's own space.
    std::vector<Vector3> turned = shape->vertices();
    for (Vector3& v : turned) v = {v.x, v.z, v.y + volume / 2};
    shape->SetVertices(turned);
    body->SetSharedMesh(shape);
    body->SetConvex(true);
    body->SetIsTrigger(true);
    return board;
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("Darts");

    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 50;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.05f, 0.08f, 0.08f);
    cam->depth = 1;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 40;

    auto* lamp = GameObject::Create("Lamp", root->transform());
    lamp->transform()->SetLocalRotation(Quaternion::Euler(30, -15, 0));
    auto* light = lamp->AddComponent<engine::Light>();
    light->color = Color(1, 0.95f, 0.85f);
    light->intensity = 1.15f;
    kit::SceneLighting(root, Color(0.5f, 0.5f, 0.5f), Color(0.4f, 0.4f, 0.38f), Color(0.25f, 0.22f, 0.2f), light);

    GameObject* board = BuildBoard(root);
    auto* clap = kit::AddSound(board, art::Applause(), {.volume = 0.7f});

    auto* managerGo = GameObject::Create("ArcManager", root->transform());
    auto* line = managerGo->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.02f;
    line->endWidth = 0.06f;
    line->colorGradient = engine::Gradient::TwoColors(Color(1, 1, 1, 0.15f), Color(1, 0.95f, 0.6f, 0.8f));
    line->numCapVertices = 4;
    auto* gm = managerGo->AddComponent<ArcManager>();
    gm->_cam = cam;
    gm->lineRenderer = line;
    gm->source = kit::AddSound(managerGo, nullptr);
    gm->SwishSound = art::Swishes();
    auto point = [&](const char* name, Vector3 at) {
        auto* p = GameObject::Create(name, root->transform());
        p->transform()->SetLocalPosition(at);
        return p;
    };
    gm->Point1 = point("Point1", kHand);
    gm->Point2 = point("Point2", {0, 0, 5});
    gm->Point3 = point("Point3", {0, kBoardAt.y, kWallZ + 0.6f});

    // The dart in the hand, pointing at the board.
    const Quaternion aim = Quaternion::LookRotation(Vector3{0, 1.6f, 7} - kHand);
    GameObject* hand = BuildDartModel(root->transform(), "HandDart");
    hand->transform()->SetLocalPosition(kHand);
    hand->transform()->SetLocalRotation(aim);
    gm->tmpDart = hand;

    // The thrown dart's template: its point is the trigger that meets the board and the wall.
    auto* templates = GameObject::Create("DartTemplate", root->transform());
    GameObject* dart = BuildDartModel(templates->transform(), "Dart");
    dart->transform()->SetLocalRotation(aim);
    auto* tip = dart->AddComponent<engine::SphereCollider>();
    tip->SetRadius(0.05f);
    tip->SetCenter({0, 0, 0.22f});
    auto* rb = dart->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* path = dart->AddComponent<DartPath>();
    path->source = kit::AddSound(dart, nullptr);
    path->HitSound = art::Hit();
    path->ClapSound = clap;
    templates->SetActive(false);
    gm->DartPrefab = path;
    gm->ObjPool = GameObject::Create("Darts", root->transform())->transform();

    kit::AddGameCanvas(root);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Darts",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::darts
