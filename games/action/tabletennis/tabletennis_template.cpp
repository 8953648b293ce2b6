// Table tennis's tree, its designer data, its icon and its registration.
#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/tabletennis/tabletennis.h"
#include "games/action/tabletennis/tabletennis_art.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"

namespace games::tabletennis {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector3;
namespace ui = engine::ui;

// The table's top at y = 0, across x in [-4.5, 4.5] and along z in [-12, 12], the net at z = 0; the
// player's end is the near one (-z), the computer's the far one.
constexpr float kHalfWidth = 4.5f, kHalfLength = 12, kTableLegs = 7;
constexpr float kNetHeight = 0.8f;
// Used for both the mesh and the collider, so the ball bounces where it is seen to touch.
constexpr float kBallRadius = 0.22f;
const Vector3 kServeAt{0, 2.2f, -11};
const Vector3 kPlayerAt{0, 1.6f, -13};
const Vector3 kAiAt{0, 1.6f, 13.5f};

std::shared_ptr<engine::PhysicMaterial> Bouncy() {
    auto m = std::make_shared<engine::PhysicMaterial>();
    m->bounciness = 0.85f;
    // With Maximum the livelier surface of a pair decides. Ball and table both have 0.85, so a
    // ball landing at a downward speed of 10 leaves at about 8.5.
    m->bounceCombine = engine::PhysicMaterialCombine::Maximum;
    m->dynamicFriction = m->staticFriction = 0.1f;
    return m;
}

engine::Camera* BuildHall(GameObject* root) {
    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 16, -29});
    camGo->transform()->SetEulerAngles({28, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 55;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = art::kHall;
    cam->depth = 1;
    cam->farClipPlane = 200;

    auto* sunGo = GameObject::Create("Sun", root->transform());
    sunGo->transform()->SetEulerAngles({60, 20, 0});
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1, 0.97f, 0.92f);
    sun->intensity = 1.05f;
    kit::SceneLighting(root, Color(0.6f, 0.62f, 0.7f), Color(0.45f, 0.45f, 0.5f), Color(0.3f, 0.28f, 0.26f), sun);

    kit::MeshPart(root, "Floor", Meshes::Plane(80, 120, 1), art::Floor(), {.at = {0, -kTableLegs, 0}});
    kit::MeshPart(root, "HallWall", Meshes::Quad(120, 40), art::HallWall(), {.at = {0, 13, 55}});
    // The box is 0.4 thick and centred at -0.2, which puts its upper face at y = 0, the height the
    // net, the finger's plane and the marker are placed from.
    auto* top = kit::MeshPart(root, "Table", Meshes::Box({2 * kHalfWidth, 0.4f, 2 * kHalfLength}), art::TableTop(),
                              {.at = {0, -0.2f, 0}});
    auto* topCol = top->AddComponent<engine::BoxCollider>();
    topCol->SetSize({2 * kHalfWidth, 0.4f, 2 * kHalfLength});
    topCol->SetSharedMaterial(Bouncy());
    kit::MeshPart(root, "Apron", Meshes::Box({2 * kHalfWidth - 0.4f, 0.6f, 2 * kHalfLength - 0.4f}), art::TableSide(),
                  {.at = {0, -0.7f, 0}});
    // A leg is 6.6 long and centred at -3.7, so it runs from the table's underside at -0.4 down to
    // the floor at -7.
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            kit::MeshPart(root, "Leg", Meshes::Cylinder(0.22f, kTableLegs - 0.4f), art::Metal(),
                          {.at = {sx * (kHalfWidth - 0.8f), -(kTableLegs + 0.4f) / 2, sz * (kHalfLength - 1.5f)}});

    auto* net = kit::MeshPart(root, "Net", Meshes::Box({2 * kHalfWidth + 0.6f, kNetHeight, 0.04f}), art::Net(),
                              {.at = {0, kNetHeight / 2, 0}});
    // The same size as the mesh, standing on the table from y = 0 to 0.8 and reaching 0.3 past
    // each side, where the posts are.
    net->AddComponent<engine::BoxCollider>()->SetSize({2 * kHalfWidth + 0.6f, kNetHeight, 0.04f});
    for (float sx : {-1.f, 1.f})
        kit::MeshPart(root, "NetPost", Meshes::Cylinder(0.07f, kNetHeight + 0.1f), art::Metal(),
                      {.at = {sx * (kHalfWidth + 0.3f), (kNetHeight + 0.1f) / 2, 0}});

    // The surface the finger is projected on, and the out zones: the floor, both ends and both sides.
    auto* plane = GameObject::Create("PlayerMovementPlane", root->transform());
    // The layer has to match the mask 1 << kMovementPlaneLayer that PlayerMovement_TableTennis and
    // SpriteCasterOnGround cast their rays with. As a trigger, the plane lets the ball pass
    // through.
    plane->SetLayer(kMovementPlaneLayer);
    auto* planeCol = plane->AddComponent<engine::BoxCollider>();
    planeCol->SetIsTrigger(true);
    planeCol->SetSize({60, 0.02f, 80});
    struct Zone {
        Vector3 at, size;
    };
    // The lowest zone's top is at y = -4.5, 2.5 above the floor that is drawn, so a falling ball
    // is taken out before it reaches the floor. The near wall at z = -25 lies behind the paddle's
    // furthest retreat of -20.
    const Zone zones[] = {{{0, -5, 0}, {80, 1, 120}},
                          {{0, 0, -25}, {80, 30, 1}},
                          {{0, 0, 23}, {80, 30, 1}},
                          {{-16, 0, 0}, {1, 30, 120}},
                          {{16, 0, 0}, {1, 30, 120}}};
    for (const Zone& z : zones) {
        auto* out = GameObject::Create("OutZone", root->transform());
        out->transform()->SetPosition(z.at);
        out->SetLayer(2);  // Ignore Raycast
        auto* col = out->AddComponent<engine::BoxCollider>();
        col->SetIsTrigger(true);
        col->SetSize(z.size);
        out->AddComponent<DestrouBall>();
    }
    return cam;
}

// A paddle: a wooden blade with its rubber facing the net, a handle below; the trigger it strikes with.
GameObject* BuildPaddle(GameObject* parent, const char* name, const char* tag, bool red) {
    auto* paddle = GameObject::Create(name, parent->transform());
    paddle->SetTag(tag);
    // The cylinder is turned a quarter about x so that its flat faces look along z, towards the
    // net and the camera. Each rubber, 0.06 thick and 0.08 out, rests exactly on the face of the
    // 0.1 thick blade.
    kit::MeshPart(paddle, "Blade", Meshes::Cylinder(1.f, 0.1f, 32), art::Blade(),
                  {.turn = Quaternion::Euler(90, 0, 0)});
    // Red rubber on one face, black on the other; the player's red face is the one towards the camera.
    kit::MeshPart(paddle, "Rubber", Meshes::Cylinder(0.96f, 0.06f, 32), art::Rubber(red),
                  {.at = {0, 0, -0.08f}, .turn = Quaternion::Euler(90, 0, 0)});
    kit::MeshPart(paddle, "Rubber", Meshes::Cylinder(0.96f, 0.06f, 32), art::Rubber(!red),
                  {.at = {0, 0, 0.08f}, .turn = Quaternion::Euler(90, 0, 0)});
    kit::MeshPart(paddle, "Handle", Meshes::Box({0.3f, 1.1f, 0.25f}), art::Blade(), {.at = {0, -1.4f, 0}});
    // The trigger sits on the tagged object itself because BallController reads the tag from the
    // collider's own object. It is far deeper than the blade: a ball at speed 16 takes about 0.09
    // seconds to cross its 1.5, which leaves time to notice the touch.
    auto* trigger = paddle->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({2.4f, 2.4f, 1.5f});
    auto* body = paddle->AddComponent<engine::Rigidbody>();
    // Scripts place the paddle through its transform, so the body must not answer to forces or
    // gravity.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return paddle;
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("TableTennis");
    // These names must match the ones BallController and DestrouBall compare with, and they are
    // defined before any object here takes them.
    engine::Tags::Define("Player");
    engine::Tags::Define("Ai");
    engine::Tags::Define("Ball");
    engine::Camera* cam = BuildHall(root);

    auto* managerGo = GameObject::Create("TennisManager", root->transform());
    auto* sounds = managerGo->AddComponent<SoundHapticManager>();
    sounds->BallHitSource = kit::AddSound(managerGo, art::Hit(), {.playOnAwake = false});

    // The ball, hanging at its serving place until it is shown.
    auto* ball = kit::MeshPart(root, "Ball", Meshes::Sphere(kBallRadius, 20, 14), art::Ball(), {.at = kServeAt});
    ball->SetTag("Ball");
    auto* ballCol = ball->AddComponent<engine::SphereCollider>();
    ballCol->SetRadius(kBallRadius);
    ballCol->SetSharedMaterial(Bouncy());
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.05f);
    rb->SetUseGravity(false);
    // The net is only 0.04 thick; a fast ball checked just at the ends of its steps could skip
    // over it, so its path is swept.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    auto* controller = ball->AddComponent<BallController>();
    controller->rb = rb;
    // These values replace the class defaults. A straight player's shot leaves at (0, 4, 16); the
    // computer's keeps 5 up and 15 back towards the player, with only its x worked out at the hit.
    controller->force = 16;
    controller->ForceDirection = {0, 0.25f, 1};
    controller->VelocityForAi = {0, 5, -15};
    auto* trail = ball->AddComponent<engine::TrailRenderer>();
    trail->time = 0.18f;
    trail->minVertexDistance = 0.05f;
    trail->startWidth = 0.3f;
    trail->endWidth = 0;
    trail->SetStartColor(Color(1, 1, 1, 0.55f));
    trail->SetEndColor(Color(1, 1, 1, 0));
    trail->SetSharedMaterial(engine::Material::Create("Sprites/Default"));
    controller->m_TrailRenderer = trail;
    // The marker hangs from the root, not from the ball, so it takes on neither the ball's spin
    // nor its height; SpriteCasterOnGround sets its position. The quarter turn below lays it flat.
    auto* marker = kit::MakeSprite("BallMarker", root->transform(), {0, 0.1f, kServeAt.z}, {0.9f, 0.9f}, art::Marker(),
                                   Color::white, 1);
    marker->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto* caster = ball->AddComponent<SpriteCasterOnGround>();
    caster->SpriteToPlace = marker->gameObject();
    // Hidden until TennisManager::ShowBall; its transform can still be read, which is how the
    // manager's Start saves this serving pose.
    ball->SetActive(false);

    // Moving and tilting are split between two objects: PlayerMovement_TableTennis slides the rig,
    // and RacketRotationHandler turns the paddle inside it. The paddle's world position includes
    // the rig's motion, so its travel and speed can be measured on the child.
    auto* rig = GameObject::Create("PlayerRig", root->transform());
    rig->transform()->SetPosition(kPlayerAt);
    auto* move = rig->AddComponent<PlayerMovement_TableTennis>();
    move->objectToPlace = rig->transform();
    move->gameCamera = cam;
    auto* player = BuildPaddle(rig, "PlayerPaddle", "Player", true);
    auto* tilt = player->AddComponent<RacketRotationHandler>();
    tilt->_playerMovement = move;
    player->AddComponent<VelocityCalculator>();

    auto* aiPaddle = BuildPaddle(root, "AiPaddle", "Ai", false);
    aiPaddle->transform()->SetPosition(kAiAt);
    auto* ai = aiPaddle->AddComponent<AiPositionController>();
    // Gives -4 to 4, half a unit inside the table's sides. At those ends AiTilt gives about 57 and
    // -57 degrees, so its full 85 is not reached in play.
    ai->RangePos_X = {-kHalfWidth + 0.5f, kHalfWidth - 0.5f};

    auto* gm = managerGo->AddComponent<TennisManager>();
    gm->Ball = ball;
    gm->m_AiPositionController = ai;

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The starting text has the form UpdateScoreUi writes, so nothing changes on screen when the
    // manager's Start refreshes it.
    gm->ScoreDisplay = ui::MakeLabel(canvas.rect, "Score", ui::At({0.5f, 1}, {0, -140}, {600, 180}), "0 : 0", 120,
                                     {.fontStyle = engine::FontStyle::Bold});
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Table Tennis",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::tabletennis
