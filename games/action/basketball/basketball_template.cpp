// Basketball's tree, its designer data, its icon and its registration.
#include <array>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/basketball/basketball.h"
#include "games/action/basketball/basketball_art.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"

namespace games::basketball {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The court seen from the side: the camera at the origin, the floor's top at kFloorY, the two hoop
// spots near the screen's edges, the ring turned to face the court's middle.
constexpr float kFloorY = -1.45f;
constexpr float kBallRadius = 0.11f;
// The rim colliders built below have a radius of 0.014 * 1.5 = 0.021, so the opening between them
// is 0.149 either side of the centre. A ball of radius 0.11 has 0.039 to spare on each side; a
// larger ball or a smaller ring uses that up quickly.
constexpr float kRingRadius = 0.17f, kRingTube = 0.014f;
// z is 0 at both spots because the ball is frozen in the plane z = 0 and could not meet a hoop
// outside it.
const Vector3 kDefaultSpot{-0.7f, 0.3f, 0};
const Vector3 kNewSpot{0.7f, 0.3f, 0};

struct Court {
    engine::Camera* camera;
    engine::Light* sun;
};

Court BuildCourt(GameObject* root) {
    auto* cam = kit::MakeCamera(root, 1.9f, art::kWallTop);
    cam->gameObject()->AddComponent<engine::AudioSource>();

    auto* sunGo = GameObject::Create("Directional Light", root->transform());
    // This is the pose for the hoop on the left. The light turns to a yaw of 55 when the hoop goes
    // right and comes back to -17, so a change here has to agree with the code that turns it.
    sunGo->transform()->SetEulerAngles({65, -17, 0});
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1, 0.96f, 0.88f);
    sun->intensity = 1.1f;
    kit::SceneLighting(root, Color(0.55f, 0.57f, 0.65f), Color(0.45f, 0.45f, 0.5f), Color(0.35f, 0.3f, 0.26f), sun);

    kit::MeshPart(root, "Wall", Meshes::Quad(6, 6), art::GymWall(), {.at = {0, 1.2f, 1.5f}});
    // The box is centred half its thickness below kFloorY, at -1.7, which puts its top at -1.45.
    // The collider repeats the mesh's size and must change with it.
    auto* floor =
        kit::MeshPart(root, "Court", Meshes::Box({6, 0.5f, 3}), art::Parquet(), {.at = {0, kFloorY - 0.25f, 0}});
    auto* ground = floor->AddComponent<engine::BoxCollider>();
    ground->SetSize({6, 0.5f, 3});
    auto bouncy = std::make_shared<engine::PhysicMaterial>();
    bouncy->bounciness = 0.55f;
    // Maximum takes the livelier of the two touching surfaces, so the court's 0.55 counts although
    // the ball gets no material of its own. A ball landing at speed 2 leaves at about 1.1.
    bouncy->bounceCombine = engine::PhysicMaterialCombine::Maximum;
    ground->SetSharedMaterial(bouncy);
    return {cam, sun};
}

// The hoop: the backboard behind the ring, the ring's two rims that the ball can hit, the net with
// its trigger and the goal trigger inside it. Built facing +z; turned a quarter either way.
GameObject* BuildHoop(GameObject* root, BasketBallShooter* shooter) {
    engine::Tags::Define("GoalModel");
    engine::Tags::Define("Net");
    engine::Tags::Define("Goal");
    auto* hoop = GameObject::Create("GoalModel", root->transform());
    hoop->transform()->SetPosition(kDefaultSpot);
    // The board lies on the hoop's local +z, and this turn points that side to world -x, towards
    // the left edge. The board's centre comes to x = -0.7 - 0.24 = -0.94.
    hoop->transform()->SetEulerAngles({0, -90, 0});
    hoop->AddComponent<Wobble>();

    auto* board = kit::MeshPart(hoop, "Board", Meshes::Box({0.62f, 0.42f, 0.03f}), art::Backboard(),
                                {.at = {0, 0.15f, kRingRadius + 0.07f}});
    board->SetTag("GoalModel");
    board->AddComponent<engine::BoxCollider>()->SetSize({0.62f, 0.42f, 0.03f});
    kit::MeshPart(hoop, "Bracket", Meshes::Box({0.05f, 0.03f, 0.08f}), art::Pole(),
                  {.at = {0, 0, kRingRadius + 0.03f}});
    // With its centre 1.4 below the ring, the pole reaches 2.9 down. Even with the hoop at a
    // height of 0.65 it ends at -2.25, well under the court, so no gap shows.
    kit::MeshPart(hoop, "Pole", Meshes::Cylinder(0.035f, 3.f), art::Pole(), {.at = {0, -1.4f, kRingRadius + 0.14f}});
    kit::MeshPart(hoop, "Arm", Meshes::Box({0.04f, 0.04f, 0.14f}), art::Pole(),
                  {.at = {0, 0.05f, kRingRadius + 0.14f}});
    auto* ring = kit::MeshPart(hoop, "Ring", Meshes::Torus(kRingRadius, kRingTube, 32, 10), art::RingMetal());
    ring->SetTag("GoalModel");
    // Two small spheres stand in for the whole ring. After the hoop's quarter turn local z runs
    // along world x, so they sit at x = -0.87 and -0.53, in the plane the ball is held to; the
    // rest of the ring needs no collider.
    for (float side : {-1.f, 1.f}) {
        auto* rim = GameObject::Create(side < 0 ? "RimFront" : "RimBack", ring->transform());
        rim->SetTag("GoalModel");
        rim->transform()->SetLocalPosition({0, 0, side * kRingRadius});
        rim->AddComponent<engine::SphereCollider>()->SetRadius(kRingTube * 1.5f);
    }

    // The net narrows from 0.17 at the ring to 0.102 at the bottom, slightly less than the ball's
    // radius. The ball still falls through, because the net carries only triggers.
    const std::array<Vector2, 3> profile = {Vector2{kRingRadius * 0.6f, -0.24f}, Vector2{kRingRadius * 0.8f, -0.12f},
                                            Vector2{kRingRadius, 0}};
    auto* net = kit::MeshPart(hoop, "Net", Meshes::Revolve(profile, 24), art::Net());
    net->SetTag("Net");
    net->AddComponent<Wobble>();
    auto* netTrigger = net->AddComponent<engine::BoxCollider>();
    netTrigger->SetIsTrigger(true);
    netTrigger->SetCenter({0, -0.1f, 0});
    netTrigger->SetSize({0.24f, 0.16f, 0.24f});
    // The goal has to stay a child of the net, since SetGoalColliders reaches the net's collider
    // as the goal's parent. Its thin slab spans -0.075 to -0.045, inside the net trigger's -0.18
    // to -0.02, so a falling ball touches the net's trigger first.
    auto* goal = GameObject::Create("GoalPointInNet", net->transform());
    goal->SetTag("Goal");
    goal->transform()->SetLocalPosition({0, -0.06f, 0});
    auto* goalTrigger = goal->AddComponent<engine::BoxCollider>();
    goalTrigger->SetIsTrigger(true);
    goalTrigger->SetSize({0.2f, 0.03f, 0.2f});

    shooter->GoalModel = hoop;
    shooter->NetModel = net;
    shooter->GoalPointInNet = goal;
    return hoop;
}

// Makes the ball resting on the court, its centre one radius above kFloorY at -1.34, together with
// its shadow and the puff that hops copy. It fills the shooter's rb and jumpParticlePrefab.
GameObject* BuildBall(GameObject* root, BasketBallShooter* shooter) {
    auto* ball = kit::MeshPart(root, "Ball", Meshes::Sphere(kBallRadius, 24, 16), art::Ball(),
                               {.at = {0, kFloorY + kBallRadius, 0}});
    ball->SetLayer(kBallLayer);
    auto* col = ball->AddComponent<engine::SphereCollider>();
    col->SetRadius(kBallRadius);
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.6f);
    // Frozen z keeps the ball in line with the rims. Frozen rotation means contacts can't turn it,
    // so its spin has to come from code.
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotation);
    // Sweeps the ball between physics steps, so that a fast one doesn't pass through the tiny rims
    // or the thin board.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    ball->AddComponent<BasketBall>();
    shooter->rb = rb;

    // Parented to the root, not to the ball, so the shadow stays flat while the ball spins.
    auto* shadow = kit::MakeSprite("Shadow", root->transform(), {0, kFloorY + 0.01f, 0}, {0.3f, 0.06f}, art::Shadow(),
                                   Color::white, 1);
    auto* follow = shadow->gameObject()->AddComponent<BlobShadow>();
    follow->target = ball->transform();
    follow->shadowObject = shadow->gameObject();
    follow->shadowHeight = kFloorY + 0.03f;  // the flat ellipse sits on the court

    auto* templates = GameObject::Create("Templates", root->transform());
    // Switched off before the puff is added, so the original stays hidden and its fade doesn't
    // run; only copies placed outside this branch come alive.
    templates->SetActive(false);
    auto* puff =
        kit::MakeSprite("JumpPuff", templates->transform(), {}, {0.22f, 0.22f}, art::Puff(), Color(1, 1, 1, 0.9f), 2);
    puff->gameObject()->AddComponent<JumpParticleFade>()->sr = puff;
    shooter->jumpParticlePrefab = puff->gameObject();
    return ball;
}

// The score label goes to the ball, which counts the goals, and the hint goes to the shooter as a
// whole object that can be switched off at the first tap.
void BuildInterface(GameObject* root, BasketBallShooter* shooter, BasketBall* ball) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    ball->Score = ui::MakeLabel(canvas.rect, "Score", ui::At({0.5f, 1}, {0, -150}, {400, 200}), "0", 150,
                                {.fontStyle = engine::FontStyle::Bold});
    auto* hint = ui::MakeLabel(canvas.rect, "TapToStart", ui::At({0.5f, 0.5f}, {0, 250}, {900, 140}), "Tap to start",
                               90, {.fontStyle = engine::FontStyle::Bold});
    shooter->tapToStartText = hint->gameObject();
}

// The shooter is made after the court, whose camera and light it takes, and before the hoop and
// the ball, whose builders write their objects into it.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("Basketball");
    Court court = BuildCourt(root);
    auto* controller = GameObject::Create("BasketBallShooter", root->transform());
    auto* shooter = controller->AddComponent<BasketBallShooter>();
    shooter->gameCamera = court.camera;
    shooter->DirectionalLight = court.sun;
    shooter->forwardSpeed = 1.2f;
    // A hop rises about 3.2 * 3.2 / (2 * 9.81) = 0.52, from -1.34 to -0.82 off the court. That is
    // below even the lowest hoop height of -0.2, so a basket takes several taps.
    shooter->jumpForce = 3.2f;
    shooter->rotationSpeed = 260;
    // The same constant places the hoop in BuildHoop, so the hoop starts on the spot it later
    // returns to.
    shooter->defaultGoalPosition = kDefaultSpot;
    shooter->newGoalPosition = kNewSpot;
    shooter->ScoreSound = kit::AddSound(controller, art::Swish());
    shooter->bounceSFX = kit::AddSound(controller, art::Bounce());
    shooter->airTapSFX = kit::AddSound(controller, art::AirTap());
    BuildHoop(root, shooter);
    GameObject* ball = BuildBall(root, shooter);
    BuildInterface(root, shooter, ball->GetComponent<BasketBall>());
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Basketball",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::basketball
