// Bowling's tree, its designer data, its icon and its registration.
#include <array>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/bowling/bowling.h"
#include "games/action/bowling/bowling_art.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"

namespace games::bowling {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The lane runs along +z with its top at y = 0, x in [-3.6, 3.6]; the ball slides in to the foul line
// at z = -1 and the pins stand from z = 28.
constexpr float kLaneHalf = 3.6f, kLaneStart = -6, kLaneEnd = 34;
// With the lane's top at y = 0, this radius is also the height at which the ball's centre rests,
// so kBallStart, the mesh and the collider all take it from here.
constexpr float kBallRadius = 0.6f;
constexpr float kPinHeight = 2.f;
const Vector3 kBallStart{0, kBallRadius, -3.5f};
// The set starts 2.5 above the lane and is lowered to y = 0 before play.
const Vector3 kPinsStart{0, 2.5f, 28};

// Builds the scenery under root and returns the camera. Lane, gutters and boards each get a
// collider of the same size as their mesh, so a size changed in one has to change in the other.
engine::Camera* BuildAlley(GameObject* root) {
    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 3.6f, -9.5f});
    camGo->transform()->SetEulerAngles({11, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 52;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = art::kBackdrop;
    cam->depth = 1;
    cam->farClipPlane = 120;

    auto* sunGo = GameObject::Create("Sun", root->transform());
    sunGo->transform()->SetEulerAngles({55, -20, 0});
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1, 0.96f, 0.9f);
    sun->intensity = 1.1f;
    kit::SceneLighting(root, Color(0.6f, 0.58f, 0.7f), Color(0.45f, 0.42f, 0.5f), Color(0.3f, 0.26f, 0.24f), sun);

    // From -6 to 34 gives a length of 40 centred on z = 14. The boxes are placed by their centres,
    // which is why the lane sits at y = -0.2: half of its 0.4 thickness brings the top to 0.
    const float length = kLaneEnd - kLaneStart, mid = (kLaneEnd + kLaneStart) / 2;
    auto* lane =
        kit::MeshPart(root, "Lane", Meshes::Box({2 * kLaneHalf, 0.4f, length}), art::Lane(), {.at = {0, -0.2f, mid}});
    lane->AddComponent<engine::BoxCollider>()->SetSize({2 * kLaneHalf, 0.4f, length});
    // The parts meet edge to edge on both sides: the lane ends at 3.6, the gutter covers 3.6 to
    // 4.5 and the board 4.5 to 5. Widening one means moving those outside it. The gutter's top
    // lies at y = -0.45, below the lane.
    for (float side : {-1.f, 1.f}) {
        auto* gutter = kit::MeshPart(root, "Gutter", Meshes::Box({0.9f, 0.2f, length}), art::Gutter(),
                                     {.at = {side * (kLaneHalf + 0.45f), -0.55f, mid}});
        gutter->AddComponent<engine::BoxCollider>()->SetSize({0.9f, 0.2f, length});
        auto* board = kit::MeshPart(root, "SideBoard", Meshes::Box({0.5f, 1.4f, length}), art::SideBoard(),
                                    {.at = {side * (kLaneHalf + 1.15f), 0, mid}});
        board->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.4f, length});
    }
    kit::MeshPart(root, "PitWall", Meshes::Quad(24, 12), art::PitWall(), {.at = {0, 4, kLaneEnd + 3}});
    return cam;
}

// A bowling pin: a surface of revolution from its foot to its crown.
std::shared_ptr<engine::Mesh> PinMesh() {
    // Each point is a radius and a height, from the foot at 0 to the crown at 2, which must agree
    // with kPinHeight. The belly is widest at 0.36 and the neck narrows to 0.15; the tiny radii at
    // both ends close the shape.
    const std::array<Vector2, 11> profile = {Vector2{0.001f, 0},    Vector2{0.2f, 0.02f}, Vector2{0.3f, 0.25f},
                                             Vector2{0.36f, 0.6f},  Vector2{0.3f, 0.95f}, Vector2{0.17f, 1.3f},
                                             Vector2{0.15f, 1.45f}, Vector2{0.19f, 1.7f}, Vector2{0.17f, 1.88f},
                                             Vector2{0.09f, 1.98f}, Vector2{0.001f, 2.f}};
    return Meshes::Revolve(profile, 20);
}

// Builds the set that is cloned for each rack: ten pins sharing one mesh and one clip, all
// reporting to the PinsManager on the set itself, so a rack keeps its own count.
GameObject* BuildPinsSet(GameObject* templates) {
    auto* set = GameObject::Create("PinsSet", templates->transform());
    set->transform()->SetLocalPosition(kPinsStart);
    auto* counter = set->AddComponent<PinsManager>();
    auto mesh = PinMesh();
    auto clip = art::PinHit();
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= row; ++i) {
            // Each row is centred on x = 0 and holds one pin more than the row before. Row 0 is a
            // single pin at x = 0; row 3 has pins at -2.25, -0.75, 0.75 and 2.25, 3.9 behind the
            // first, which still leaves them on the lane.
            const Vector3 at{(static_cast<float>(i) - row * 0.5f) * 1.5f, 0, row * 1.3f};
            auto* pin = kit::MeshPart(set, "Pin", mesh, art::Pin(), {.at = at});
            pin->SetTag("Pin");
            auto* col = pin->AddComponent<engine::BoxCollider>();
            // The mesh has its origin at the foot, so the box is raised by half the pin's height
            // to cover it.
            col->SetCenter({0, kPinHeight / 2, 0});
            col->SetSize({0.66f, kPinHeight, 0.66f});
            // A standing pin is a trigger with no gravity and every axis frozen: it stays put and
            // reports a touch through OnTriggerEnter. The collider turns solid once the pin is
            // knocked.
            col->SetIsTrigger(true);
            auto* rb = pin->AddComponent<engine::Rigidbody>();
            rb->SetMass(1.5f);
            rb->SetUseGravity(false);
            rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
            auto* behaviour = pin->AddComponent<Pin>();
            behaviour->_PinsManager = counter;
            behaviour->rb = rb;
            behaviour->_collider = col;
            behaviour->_HitSound = kit::AddSound(pin, clip, {.volume = 0.8f});
            behaviour->BallScaleSpeed = 2;
        }
    return set;
}

// The rig glides in as a whole while the ball, its child, carries the body and the controls. The
// glide target is passed in from outside the rig, so it does not move along with it.
GameObject* BuildBallRig(GameObject* templates, GameObject* glideTarget) {
    auto* rig = GameObject::Create("BallRig", templates->transform());
    rig->transform()->SetLocalPosition(kBallStart);
    auto* glide = rig->AddComponent<BallTranslateForward>();
    glide->Target = glideTarget->transform();
    glide->speed = 0.5f;
    // The ball has to stay the rig's first child, because the bench reaches it with GetChild(0).
    auto* ball = kit::MeshPart(rig, "Ball", Meshes::Sphere(kBallRadius, 28, 18), art::Ball());
    ball->SetTag("Ball");
    ball->AddComponent<engine::SphereCollider>()->SetRadius(kBallRadius);
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(6);
    rb->SetUseGravity(false);
    // A fast ball is swept between physics steps, so it does not skip over thin colliders.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    auto* spin = ball->AddComponent<BallRotate>();
    spin->speed = 2;
    auto* controller = ball->AddComponent<BallController_BowlingAlley>();
    controller->rb = rb;
    controller->m_BallRotate = spin;
    controller->movementSpeed = 12;
    controller->movement = {0, 0, 40};
    controller->_ShootSound = kit::AddSound(ball, art::Roll(), {.volume = 0.7f});
    auto* drag = ball->AddComponent<DragObject>();
    // Aiming stops at 2 to either side, well inside the lane's half width of 3.6.
    drag->Clamp_X = {-2, 2};
    drag->m_ballController = controller;
    return rig;
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("Bowling");
    // The tags are defined before the ball and the pins are built, since both builders assign
    // them.
    engine::Tags::Define("Ball");
    engine::Tags::Define("Pin");
    BuildAlley(root);

    auto* managerGo = GameObject::Create("BowlingManager", root->transform());
    auto* gm = managerGo->AddComponent<BowlingevelManager>();
    auto* target = GameObject::Create("GlideTarget", root->transform());
    target->transform()->SetPosition({0, 0, 10});
    auto* templates = GameObject::Create("Templates", managerGo->transform());
    // Switched off before anything is built beneath it, so the originals are neither drawn nor
    // played; the manager's clones are the ones in use.
    templates->SetActive(false);
    gm->Ball = BuildBallRig(templates, target);
    gm->PinsSet = BuildPinsSet(templates);
    gm->BallPlacementSpeedFirstTime = 1.2f;
    gm->BallPlacementSpeedAfterwards = 2;
    gm->PinsSetPlacementSpeedForFirstTime = 1.2f;
    gm->PinsSetPlacementSpeed = 1.5f;

    // The zones: steering ends before the pins; the pit behind them takes the ball.
    auto* stop = GameObject::Create("StopJoyStickMovement", root->transform());
    // The zone spans z = 21.75 to 22.25, about six units ahead of the first pin at 28. At 14 wide
    // it reaches past both side boards, so a ball in the gutter crosses it too.
    stop->transform()->SetPosition({0, 1, 22});
    auto* stopCol = stop->AddComponent<engine::BoxCollider>();
    stopCol->SetIsTrigger(true);
    stopCol->SetSize({14, 6, 0.5f});
    gm->Colliders_StopJoyStickMovement.push_back(stop->AddComponent<StopJoyStickMovement>());
    auto* pit = GameObject::Create("BallDestroy", root->transform());
    // Covers z = 35 to 36, between the lane's end at 34 and the back wall at 37.
    pit->transform()->SetPosition({0, 0, kLaneEnd + 1.5f});
    auto* pitCol = pit->AddComponent<engine::BoxCollider>();
    pitCol->SetIsTrigger(true);
    pitCol->SetSize({14, 10, 1});
    pit->AddComponent<BallDestroy>();

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* base = ui::MakeImage(canvas.rect, "Joystick", ui::At({0.5f, 0}, {0, 300}, {640, 170}), art::JoystickBase());
    kit::KeepAboveBanner(base->rectTransform());
    auto* stick = base->gameObject()->AddComponent<Joystick>();
    auto* knob =
        ui::MakeImage(base->rectTransform(), "Knob", ui::Centre({150, 150}), art::JoystickKnob(), Color::white, false);
    stick->knob = knob->rectTransform();
    gm->_JoystickForBall = stick;
    // The button's callback holds a Ref rather than a plain pointer, so it can tell when the
    // manager is gone and do nothing.
    engine::Ref<BowlingevelManager> manager = gm;
    ui::MakeButton(canvas.rect, "Restart", ui::At({0, 1}, {110, -330}, {kit::kTopButtonSize, kit::kTopButtonSize}),
                   art::RestartButton(), Color::white, [manager] {
                       if (manager) manager->Reload();
                   });
    return root;
}

}  // namespace

// The tests and the bench open the game by this name, so a change here has to be made there as
// well.
PLENIVO_GAME({
    .name = "Bowling",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::bowling
