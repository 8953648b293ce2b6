// Can knock-down's tree, its designer data, its icon and its registration.
#include <string>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/canknockdown/canknockdown.h"
#include "games/action/canknockdown/canknockdown_art.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "shell/game_api.h"

namespace games::canknockdown {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector3;
namespace ui = engine::ui;

// The stall's top at y = 0 across x in [-3.5, 3.5]; the aim plane is z = 0 through the cans; the ball
// waits low in front.
constexpr float kCanHeight = 0.8f, kCanRadius = 0.28f;
// Shared by the spawn marker and the ball model, so both sit at the same place: between the camera
// at z = -9.5 and the cans, and below the stall's top.
const Vector3 kSpawnAt{0, -0.6f, -6};

// Adds everything that stays put while levels come and go. The stall's top is the one solid
// collider added here; the catch zone and the side bounds are triggers, which bodies pass through
// while OnTriggerEnter is raised.
void BuildStall(GameObject* root) {
    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 1.3f, -9.5f});
    camGo->transform()->SetEulerAngles({5, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 48;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = art::kSky;
    cam->depth = 1;
    cam->farClipPlane = 80;

    auto* sunGo = GameObject::Create("Sun", root->transform());
    sunGo->transform()->SetEulerAngles({40, -30, 0});
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1, 0.95f, 0.85f);
    sun->intensity = 1.1f;
    // Takes the sun made just above, so the light has to exist before this call.
    kit::SceneLighting(root, Color(0.6f, 0.58f, 0.55f), Color(0.5f, 0.46f, 0.42f), Color(0, 0, 0, 1), sun);

    // A 0.3 thick box centred at -0.15 has its upper face exactly at y = 0, the height from which
    // MakeCan counts its rows. The collider repeats the mesh's size; if one changes without the
    // other, cans float or sink.
    auto* top = kit::MeshPart(root, "Stall", Meshes::Box({7, 0.3f, 2}), art::Stall(), {.at = {0, -0.15f, 0.3f}});
    top->AddComponent<engine::BoxCollider>()->SetSize({7, 0.3f, 2});
    // Reaches from z = -0.9 to -0.7, where the top's front edge begins, and its upper edge at y =
    // -0.3 meets the top's underside.
    kit::MeshPart(root, "Front", Meshes::Box({7.4f, 2.2f, 0.2f}), art::Stall(), {.at = {0, -1.4f, -0.8f}});
    kit::MeshPart(root, "Curtain", Meshes::Quad(16, 9), art::Curtain(), {.at = {0, 1.5f, 4}});
    kit::MeshPart(root, "Canopy", Meshes::Quad(9, 1.2f), art::Canopy(), {.at = {0, 3.5f, -1.5f}});
    for (float side : {-1.f, 1.f})
        kit::MeshPart(root, "Post", Meshes::Cylinder(0.12f, 6), art::Stall(), {.at = {side * 3.9f, 0.6f, -1.4f}});

    // The catch zone below the stall and the bounds at its sides.
    auto* catcher = GameObject::Create("Resetter", root->transform());
    catcher->SetTag("Resetter");
    catcher->transform()->SetPosition({0, -5, 0});
    auto* catchCol = catcher->AddComponent<engine::BoxCollider>();
    catchCol->SetIsTrigger(true);
    // Fills y from -6 to -4 and is 60 wide and deep, so things flung well away from the stall
    // still fall into it.
    catchCol->SetSize({60, 2, 60});
    for (float side : {-1.f, 1.f}) {
        auto* bound = GameObject::Create("Bounds", root->transform());
        bound->SetTag("boundaryCollider");
        // With a width of 6 each bound covers x from 4 to 10 on its side, leaving half a unit free
        // beyond the stall's edge at 3.5.
        bound->transform()->SetPosition({side * 7, 1, 0});
        auto* col = bound->AddComponent<engine::BoxCollider>();
        col->SetIsTrigger(true);
        col->SetSize({6, 8, 12});
    }
}

// The flash is one shared model that every can refers to, not a copy per can. The kind matters for
// ordinary cans only; a bomb ignores it.
GameObject* MakeCan(GameObject* parent, const CanSpot& spot, int kind, GameObject* flash) {
    // The centre sits half a can above its row's floor: row 0 at y = 0.4, row 1 at 1.2, row 2 at
    // 2.0. Stacked cans touch without overlapping, so a level starts at rest.
    auto* can = kit::MeshPart(parent, "Can", Meshes::Cylinder(kCanRadius, kCanHeight, 20),
                              spot.bomb ? art::BombCan() : art::Can(kind),
                              {.at = {spot.x, kCanHeight / 2 + spot.row * kCanHeight, spot.z}});
    can->SetTag("can");
    // The collider is a box 0.56 wide and deep around the round can. Two cans of one row at the
    // same z therefore need x values at least 0.56 apart, or they start inside each other.
    can->AddComponent<engine::BoxCollider>()->SetSize({2 * kCanRadius, kCanHeight, 2 * kCanRadius});
    auto* rb = can->AddComponent<engine::Rigidbody>();
    rb->SetMass(1.2f);
    auto* c = can->AddComponent<Can>();
    c->isBombCan = spot.bomb;
    c->blastFX = flash;
    return can;
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("CanKnockDown");
    // The tags are defined before BuildStall, MakeCan and the ball assign them.
    engine::Tags::Define("can");
    engine::Tags::Define("ball");
    engine::Tags::Define("Resetter");
    engine::Tags::Define("boundaryCollider");
    BuildStall(root);

    auto* gmGo = GameObject::Create("GameManager", root->transform());
    auto* templates = GameObject::Create("Templates", root->transform());
    // Switching off this one parent keeps the flash, the ball and all levels from drawing or
    // simulating, while each stays active in itself. A clone placed under an active parent is
    // therefore live at once.
    templates->SetActive(false);
    auto* flash = kit::MakeSprite("Blast", templates->transform(), {}, {1.2f, 1.2f}, art::Flash(), Color::white, 5);
    flash->gameObject()->AddComponent<BlastFlash>();

    auto* levels = GameObject::Create("Levels", root->transform());
    auto* ballsParent = GameObject::Create("Balls", root->transform());
    auto* spawn = GameObject::Create("BallSpawn", root->transform());
    spawn->transform()->SetPosition(kSpawnAt);
    auto* target =
        kit::MakeSprite("BallTarget", root->transform(), {0, 1, 0}, {0.6f, 0.6f}, art::Crosshair(), Color::white, 10);

    auto* ball = kit::MeshPart(templates, "Ball", Meshes::Sphere(0.22f, 20, 14), art::Ball(), {.at = kSpawnAt});
    ball->SetTag("ball");
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.22f);
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(1);
    // Kinematic, so gravity does not pull the ball down while it waits for the throw.
    rb->SetIsKinematic(true);
    // Sweeps the ball's path between physics steps; otherwise a fast ball could pass through a can
    // only 0.56 deep.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    ball->AddComponent<Ball>();

    auto* gm = gmGo->AddComponent<GameManager_canKnockDown>();
    // Runs on through all the layouts and also counts bombs. If the first layout had four cans,
    // the second would start with kind 4, label 1; adding a can to one layout thus shifts the
    // colours of the later ones.
    int kind = 0;
    int n = 0;
    for (const Layout& layout : Layouts()) {
        // Names count from 1 while indices count from 0: allLevels[0] is "Level1". The order
        // follows Layouts(), so a stored level index means the same in both.
        auto* level = GameObject::Create("Level" + std::to_string(++n), templates->transform());
        for (const CanSpot& spot : layout) MakeCan(level, spot, kind++, flash->gameObject());
        gm->allLevels.push_back(level);
    }
    gm->levelsParent = levels;
    gm->ballPrefab = ball;
    gm->ball = spawn;
    gm->parentObj = ballsParent;
    gm->ballTarget = target->transform();
    gm->ballforce = 8;
    gm->totalBalls = 5;
    gm->blastSound = kit::AddSound(gmGo, art::Bang());
    gm->ballThrowSound = kit::AddSound(gmGo, art::Throw());
    // The two can sources start without a clip; their clips are kept in hittingSound and
    // droppingSound below.
    gm->canHittingSound = kit::AddSound(gmGo, nullptr);
    gm->canDroppingSound = kit::AddSound(gmGo, nullptr);
    gm->hittingSound = art::Clang();
    gm->droppingSound = art::Drop();

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* uiGo = GameObject::Create("UIManager", canvas.rect->transform());
    auto* uiManager = uiGo->AddComponent<UIManager_canKnockDown>();
    uiGo->AddComponent<shell::btnHome>();
    uiManager->enabledBallImg = art::BallIcon(true);
    uiManager->disabledBallImg = art::BallIcon(false);
    // One icon for each of the five balls in totalBalls, at x = -200, -100, 0, 100 and 200. The
    // order counts: with four balls left it is index 4, the rightmost, that shows as spent.
    for (int i = 0; i < 5; ++i)
        uiManager->allBallsImg.push_back(ui::MakeImage(canvas.rect, "BallIcon" + std::to_string(i),
                                                       ui::At({0.5f, 1}, {-200.f + 100.f * i, -290}, {84, 84}),
                                                       uiManager->enabledBallImg, Color::white, false));
    uiManager->scoreText = ui::MakeLabel(canvas.rect, "Score", ui::At({0.5f, 1}, {0, -140}, {400, 160}), "0", 120,
                                         {.fontStyle = engine::FontStyle::Bold});
    ui::MakeLabel(canvas.rect, "LevelCaption", ui::At({0, 1}, {120, -270}, {220, 60}), "LEVEL", 40,
                  {.color = Color(1, 0.95f, 0.8f), .fontStyle = engine::FontStyle::Bold});
    gm->levelNo = ui::MakeLabel(canvas.rect, "LevelNo", ui::At({0, 1}, {120, -340}, {220, 100}), "1", 80,
                                {.color = Color(1, 0.95f, 0.8f), .fontStyle = engine::FontStyle::Bold});
    gm->levelNo->gameObject()->AddComponent<PopLabel>();
    auto* badge = ui::MakeImage(canvas.rect, "ScoreMultiplier", ui::At({0.5f, 1}, {220, -150}, {120, 120}),
                                art::Badge(), Color::white, false);
    uiManager->scoreMultiText =
        ui::MakeLabel(badge->rectTransform(), "Times", ui::Fill(), "2", 60, {.fontStyle = engine::FontStyle::Bold});
    // Hidden at first, matching a scoreMultiplier of 1. The number is a child of the badge, so it
    // hides along with it.
    badge->gameObject()->SetActive(false);
    uiManager->scoreMultiImage = badge->gameObject();

    auto* tutorial = ui::MakeImage(canvas.rect, "Tutorial", ui::At({0.5f, 0.5f}, {0, -380}, {800, 300}),
                                   engine::Shapes::RoundedRect(128, 128, 40), Color(0, 0, 0, 0.45f), false);
    ui::MakeImage(tutorial->rectTransform(), "Hand", ui::At({0, 0.5f}, {130, 0}, {180, 180}), art::Hand(), Color::white,
                  false);
    ui::MakeLabel(tutorial->rectTransform(), "Hint", ui::At({0.5f, 0.5f}, {90, 0}, {560, 240}),
                  "Point at the cans\nand let go to throw", 52);
    // The hand and the hint are children of this panel, so this one switch governs all three.
    tutorial->gameObject()->SetActive(false);
    gm->tutorial = tutorial->gameObject();

    // Made after the other children of the canvas, so that the black is drawn over the score, the
    // icons and the labels.
    auto* fade = ui::MakeImage(canvas.rect, "BlackFade", ui::Fill(), nullptr, Color(0, 0, 0, 1), false);
    fade->gameObject()->SetActive(false);
    uiManager->blackFG = fade->gameObject();
    return root;
}

}  // namespace

// The tests enter the game by this name, so changing it means changing them too.
PLENIVO_GAME({
    .name = "Can Knock Down",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::canknockdown
