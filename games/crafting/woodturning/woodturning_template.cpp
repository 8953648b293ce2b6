// Wood Turning's tree and its designer data: the workshop, the lathe with its work-piece, the chisels,
// the target card, the ten target shapes, the HUD with its settings panel, the sounds, the icon and
// the registration.
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/assets/meshes.h"
#include "engine/paint/paint.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/lighting.h"
#include "engine/ui/toggle.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"
#include "games/crafting/woodturning/woodturning.h"
#include "games/crafting/woodturning/woodturning_art.h"
#include "games/crafting/woodturning/woodturning_flow.h"
#include "games/crafting/woodturning/woodturning_hud.h"

namespace games::woodturning {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// ---- designer data

constexpr float kPieceWidth = 6.4f, kPieceHeight = 1.4f;
constexpr int kSegments = 50;
// Below the wood and the tool rest: the rest sits at -1.4 - 0.35 = -1.75, so a fresh chisel at
// -2.4 starts clear of the piece.
const Vector3 kChiselSpawn(0.f, -2.4f, 0.f);
const Vector3 kCardCentre(0.f, 6.1f, 0.f);
const Vector3 kSilhouetteAt(2.35f, 6.1f, 0.f);
// The target card hangs under the silhouette and would shrink with it, so its offset and size are
// divided by this scale: a width of 10 is stored as about 16.1 and shows as 10 again.
constexpr float kSilhouetteScale = 0.62f;
constexpr float kCameraY = 0.6f;

// One outline serves three uses: the shape that cuts, the drawn blade and the button picture. No
// point lies above y = 0, so the tip is the first part to meet the wood when the chisel moves up.
struct ChiselDesign {
    const char* name;
    std::vector<Vector2> outline;  // around the tip, which is the chisel's origin
};

// Builds a half-round nose as nine points, 22.5 degrees apart, from right to left, then the two
// lower corners. The arc is moved down by its radius so that its top lies at the origin: for
// radius 0.16 it runs from (0.16, -0.16) through (0, 0) to (-0.16, -0.16). depth has to be larger
// than radius, or the sides would fold back up into the arc.
std::vector<Vector2> RoundNose(float radius, float depth) {
    std::vector<Vector2> out;
    for (int i = 0; i <= 8; ++i) {
        float a = 3.14159265f * static_cast<float>(i) / 8.f;
        out.emplace_back(radius * std::cos(a), -radius + radius * std::sin(a));
    }
    out.emplace_back(-radius, -depth);
    out.emplace_back(radius, -depth);
    return out;
}

// The order here is the chisel's index: ChiselTemplates fills its table in this order, and
// Interface makes one slot for each entry. All four outlines run anticlockwise, and a new one is
// best drawn the same way.
const std::vector<ChiselDesign>& Chisels() {
    static const std::vector<ChiselDesign> chisels = {
        {"Gouge", RoundNose(0.16f, 0.6f)},
        {"Parting", {{0.045f, 0.f}, {-0.045f, 0.f}, {-0.045f, -0.6f}, {0.045f, -0.6f}}},
        {"Spear", {{0.f, 0.f}, {-0.2f, -0.24f}, {-0.2f, -0.6f}, {0.2f, -0.6f}, {0.2f, -0.24f}}},
        {"Scraper", {{0.22f, 0.f}, {-0.22f, 0.f}, {-0.25f, -0.05f}, {-0.25f, -0.6f}, {0.25f, -0.6f}, {0.25f, -0.05f}}},
    };
    return chisels;
}

// The ten target shapes, (position along the axis, radius) from left to right.
std::vector<PatternShape> Patterns() {
    // n is written by hand and has to match the place in the list, because Lathe pairs pictures
    // and colours with patterns by position.
    auto shape = [](int n, std::vector<Vector2> points) {
        PatternShape p;
        p.name = "Patterns/" + std::to_string(n);
        p.points = std::move(points);
        return p;
    };
    // Each shape fits in the uncut piece: positions stay within half its width, 3.2, and radii
    // below its height, 1.4, the largest being 1.36. Turning only takes wood away, so a larger
    // target could not be reached. Positions increase from point to point, and a shape may be
    // shorter than the piece, as the spinning top's -2 to 2 is.
    return {
        // A table leg: a square-shouldered top, a long taper and a foot.
        shape(1, {{-3.1f, 1.2f},
                  {-2.3f, 1.2f},
                  {-2.1f, 0.8f},
                  {-1.7f, 0.95f},
                  {-1.3f, 0.75f},
                  {1.8f, 0.5f},
                  {2.2f, 0.85f},
                  {2.6f, 0.85f},
                  {3.1f, 0.6f}}),
        // A vase: a round belly, a slim neck and a flared lip.
        shape(2, {{-3.f, 0.7f},
                  {-2.4f, 1.1f},
                  {-1.6f, 1.3f},
                  {-0.6f, 1.2f},
                  {0.4f, 0.8f},
                  {1.4f, 0.45f},
                  {2.2f, 0.5f},
                  {2.7f, 0.85f},
                  {3.f, 0.9f}}),
        // A bowl lying on its side: a small foot, then the wall sweeping out to the rim.
        shape(3, {{-2.6f, 0.55f},
                  {-2.1f, 0.6f},
                  {-1.9f, 0.75f},
                  {-1.f, 1.f},
                  {0.f, 1.2f},
                  {1.f, 1.32f},
                  {1.8f, 1.36f},
                  {2.2f, 1.36f}}),
        // A chess pawn: base, collar, waist and ball.
        shape(4, {{-2.6f, 1.2f},
                  {-1.9f, 1.2f},
                  {-1.7f, 0.8f},
                  {-1.f, 0.6f},
                  {-0.1f, 0.42f},
                  {0.1f, 0.8f},
                  {0.35f, 0.45f},
                  {0.9f, 0.75f},
                  {1.4f, 0.85f},
                  {1.9f, 0.7f},
                  {2.2f, 0.3f}}),
        // A candlestick: a wide foot, beads along the stem and a cup.
        shape(5, {{-3.f, 1.3f},
                  {-2.5f, 1.3f},
                  {-2.3f, 0.5f},
                  {-1.6f, 0.7f},
                  {-0.9f, 0.45f},
                  {-0.2f, 0.7f},
                  {0.5f, 0.45f},
                  {1.8f, 0.5f},
                  {2.2f, 0.95f},
                  {2.9f, 1.f}}),
        // A rook: base, tower and battlement.
        shape(6,
              {{-2.4f, 1.3f}, {-1.8f, 1.3f}, {-1.6f, 0.95f}, {0.8f, 0.8f}, {1.f, 1.15f}, {1.9f, 1.15f}, {2.1f, 0.9f}}),
        // A rolling pin: two handles and the barrel.
        shape(7, {{-3.1f, 0.45f},
                  {-2.2f, 0.5f},
                  {-2.f, 0.35f},
                  {-1.8f, 1.1f},
                  {1.8f, 1.1f},
                  {2.f, 0.35f},
                  {2.2f, 0.5f},
                  {3.1f, 0.45f}}),
        // A bat: knob, handle and the swelling barrel.
        shape(8, {{-3.1f, 0.7f}, {-2.8f, 0.7f}, {-2.6f, 0.38f}, {-0.8f, 0.45f}, {1.f, 1.f}, {2.6f, 1.2f}, {3.1f, 1.f}}),
        // A spinning top: the point, the crown and the stem.
        shape(9, {{-2.f, 0.1f}, {-0.8f, 0.9f}, {0.f, 1.35f}, {0.4f, 1.35f}, {0.6f, 0.5f}, {1.8f, 0.35f}, {2.f, 0.2f}}),
        // A goblet on its side: foot, stem, knop and cup.
        shape(10, {{-2.8f, 1.25f},
                   {-2.5f, 1.25f},
                   {-2.3f, 0.3f},
                   {-1.4f, 0.3f},
                   {-1.2f, 0.55f},
                   {-1.f, 0.3f},
                   {-0.4f, 0.5f},
                   {0.6f, 1.1f},
                   {1.8f, 1.3f},
                   {2.4f, 1.3f}}),
    };
}

// Paint of each level's picture.
const Color kPictureColours[] = {Color(0.93f, 0.66f, 0.4f),  Color(0.25f, 0.55f, 0.85f), Color(0.9f, 0.3f, 0.3f),
                                 Color(0.95f, 0.95f, 0.9f),  Color(0.95f, 0.8f, 0.25f),  Color(0.35f, 0.3f, 0.3f),
                                 Color(0.92f, 0.75f, 0.55f), Color(0.55f, 0.35f, 0.2f),  Color(0.95f, 0.45f, 0.65f),
                                 Color(0.45f, 0.8f, 0.55f)};
// The workshop wall's tint by level.
const std::vector<Color> kWallTints = {Color(1.f, 0.93f, 0.84f),  Color(0.86f, 0.93f, 1.f),   Color(1.f, 0.88f, 0.88f),
                                       Color(0.9f, 1.f, 0.9f),    Color(1.f, 0.97f, 0.8f),    Color(0.92f, 0.88f, 1.f),
                                       Color(1.f, 0.9f, 0.8f),    Color(0.85f, 0.97f, 0.97f), Color(1.f, 0.9f, 0.96f),
                                       Color(0.95f, 0.95f, 0.92f)};
// Interface makes one swatch per paint, 120 apart from -420, so these eight end at 420 on a row
// 1000 wide. A ninth would sit at 540, past the row's edge at 500.
const std::vector<ColorInfo> kPaints = {
    {"Red", Color(0.9f, 0.18f, 0.2f)},     {"Orange", Color(1.f, 0.55f, 0.12f)},  {"Yellow", Color(1.f, 0.86f, 0.2f)},
    {"Green", Color(0.25f, 0.72f, 0.35f)}, {"Blue", Color(0.2f, 0.48f, 0.92f)},   {"Purple", Color(0.58f, 0.3f, 0.82f)},
    {"Pink", Color(1.f, 0.5f, 0.72f)},     {"White", Color(0.98f, 0.98f, 0.96f)},
};

// The silhouette is opaque. The other two are see-through because they are drawn over something
// that has to stay visible: the outline over the silhouette, the ghost over the piece.
const Color kWoodSilhouette(0.88f, 0.66f, 0.42f, 1.f), kTargetOutline(0.2f, 0.55f, 0.3f, 0.45f),
    kGhost(0.35f, 0.95f, 0.5f, 0.2f);

// ---- the world

GameObject* MeshObject(const std::string& name, engine::Transform* parent, Vector3 at,
                       std::shared_ptr<engine::Material> m, int order, Vector3 scale = Vector3::one) {
    // The mesh filter gets no mesh here; the geometry is supplied at run time. The caller's
    // sorting order settles which of the overlapping layers is in front.
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>();
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::move(m));
    r->sortingOrder = order;
    return go;
}

// The camera stands at z = -10 and looks towards larger z, so smaller values are nearer to the
// player: the chisels' sprites at -2.5, the piece at 0, the lathe bed at 4.
void Workshop(GameObject* root) {
    auto* cam = kit::MakeCamera(root, 9.6f, Color(0.6f, 0.5f, 0.4f));
    cam->transform()->SetLocalPosition({0.f, kCameraY, -10.f});
    GameObject* sunGo = GameObject::Create("Sun", root->transform());
    sunGo->transform()->SetLocalRotation(engine::Quaternion::Euler(35.f, 25.f, 0.f));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->intensity = 0.85f;
    sun->color = Color(1.f, 0.96f, 0.88f);
    kit::SceneLighting(root, Color(0.62f, 0.6f, 0.58f), Color(0.46f, 0.44f, 0.42f), Color(0.3f, 0.26f, 0.24f), sun);

    auto wall = engine::Material::Create("Unlit/Texture");
    wall->name = "WorkshopWall";
    wall->SetMainTexture(art::WorkshopWall());
    GameObject* back = kit::MeshPart(root, "Background", engine::Meshes::Quad(1.f, 1.f), wall, {.sortingOrder = -100});
    // BackgroundFitCamera scales the quad to the view, which is why the mesh is 1 by 1. At 40 from
    // the camera it stands at z = 30, behind everything else here, and its sorting order of -100
    // is the lowest as well.
    back->AddComponent<BackgroundFitCamera>()->distanceToCamera = 40.f;
    back->AddComponent<BackgroundColor>()->colorCache = kWallTints;
}

void LatheFurniture(engine::Transform* lathe) {
    kit::MakeSprite("Bed", lathe, {0.f, -1.9f, 4.f}, {10.4f, 1.95f}, art::LatheBed(), Color::white, -20);
    // Each stock's centre is 1 outside the piece's end and its sprite is 2.2 wide, so it reaches
    // 0.1 past that end: from -5.3 to -3.1, against a piece starting at -3.2. The overlap leaves
    // no gap, and order -10 puts the stock behind the wood.
    kit::MakeSprite("Headstock", lathe, {-kPieceWidth / 2 - 1.f, -0.2f, 3.f}, {2.2f, 4.2f}, art::Headstock(),
                    Color::white, -10);
    kit::MakeSprite("Tailstock", lathe, {kPieceWidth / 2 + 1.f, -0.4f, 3.f}, {2.2f, 4.2f}, art::Tailstock(),
                    Color::white, -10);
}

// Puts the whole work-piece on one object: the turning data and mesh builder, the paint layer with
// its surface, and the animation for the change of stage. The painting controller reaches the
// layer and the surface through the references set here.
GameObject* Piece(engine::Transform* lathe) {
    GameObject* piece = MeshObject("WoodPiece", lathe, Vector3::zero, art::WoodMaterial(), 0);
    auto* turning = piece->AddComponent<TurningController>();
    turning->width = kPieceWidth;
    turning->height = kPieceHeight;
    turning->circumferenceSegmentCount = kSegments;
    piece->AddComponent<TurningMeshBuilder>();
    auto* paint = piece->AddComponent<engine::PaintableTexture>();
    paint->width = paint->height = PaintingController::textureSize;
    paint->clearColor = Color(1.f, 1.f, 1.f, 0.f);
    paint->propertyName = "_PaintTex";
    auto* surface = piece->AddComponent<engine::PaintableMesh>();
    auto* controller = piece->AddComponent<PaintingController>();
    controller->layer = paint;
    controller->surface = surface;

    // Into painting the piece swells a little towards the player.
    auto clip = engine::AnimationClip::Create("TurningToPainting");
    clip->loop = false;
    engine::AnimationCurve s;
    // Grows to 1.16 in 0.35 s, then settles at 1.12 by 0.6 s, and keeps that size because the clip
    // does not loop. The same curve drives all three axes, so the turned proportions stay as they
    // are.
    s.AddKey(0.f, 1.f), s.AddKey(0.35f, 1.16f), s.AddKey(0.6f, 1.12f);
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
        clip->SetCurve<engine::Transform>("", axis, s);
    auto states = engine::AnimatorController::Create("WoodPiece");
    states->AddState("Idle");
    states->AddState("TurningToPainting", clip);
    auto* animator = piece->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(states);
    // Kept off during turning, so that the animator does not write the piece's scale;
    // AnimationControllerProxy can switch it on through SetEnabled.
    animator->SetEnabled(false);
    piece->AddComponent<AnimationControllerProxy>();
    return piece;
}

GameObject* DustEmitter(engine::Transform* tip) {
    GameObject* go = GameObject::Create("Dust", tip);
    // A little nearer than the blade at z = -2.5, and with sorting order 30 against the tool's 20
    // and 21, so the dust flies in front of the chisel.
    go->transform()->SetLocalPosition({0.f, 0.05f, -2.6f});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = true;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f, 0.8f);
    ps->main.startSpeed = engine::MinMaxCurve(1.5f, 3.5f);
    ps->main.startSize = engine::MinMaxCurve(0.05f, 0.14f);
    ps->main.startColor = engine::MinMaxGradient(Color(0.95f, 0.8f, 0.55f), Color(0.8f, 0.58f, 0.34f));
    ps->main.gravityModifier = 0.9f;
    // In world space the specks already thrown stay on their own path when the chisel is dragged
    // on, instead of moving along with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // At 90 a second and at most 0.8 s of life there are about 72 specks alive at once, so steady
    // emission stays under this cap.
    ps->main.maxParticles = 120;
    ps->emission.rateOverTime = 90.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 35.f;
    ps->shape.radius = 0.05f;
    // Turns the cone's axis from forward to up, so the dust leaves the tip towards the wood before
    // gravity brings it down.
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(-90.f, 0.f, 0.f));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create("Particles/Alpha");
    m->SetMainTexture(art::Dust());
    r->SetSharedMaterial(m);
    r->sortingOrder = 30;
    return go;
}

// The chisels' templates, kept switched off inside the tree; the stage clones the chosen one.
ChiselTable ChiselTemplates(engine::Transform* holder) {
    ChiselTable table;
    for (const ChiselDesign& d : Chisels()) {
        GameObject* chisel = GameObject::Create(std::string("Chisel_") + d.name, holder);
        auto* shape = chisel->AddComponent<ChiselShape>();
        shape->points = d.outline;
        auto* drag = chisel->AddComponent<TouchDragChisel>();
        drag->dragRadius = 1.1f;
        // The range goes 0.9 past both ends of the piece, to 3.2 + 0.9 = 4.1, which leaves room to
        // work the ends and to draw the tool clear.
        drag->Range_X = {-kPieceWidth / 2 - 0.9f, kPieceWidth / 2 + 0.9f};
        drag->Range_Y = {-6.f, 1.f};
        auto* cutter = chisel->AddComponent<TurningChisel>();
        // The steel and its handle are drawn in front of the piece; the chisel itself cuts in its plane.
        kit::MakeSprite("Blade", chisel->transform(), {0.f, 0.f, -2.5f}, {0.6f, 1.6f},
                        art::ChiselBlade(d.outline, d.name), Color::white, 20);
        kit::MakeSprite("Handle", chisel->transform(), {0.f, -1.5f, -2.5f}, {0.6f, 2.f}, art::ChiselHandle(),
                        Color::white, 21);
        cutter->particleSystem = DustEmitter(chisel->transform())->GetComponent<engine::ParticleSystem>();
        table.chiselInfos.push_back({d.name, art::ChiselButtonPicture(d.outline, d.name), chisel});
    }
    return table;
}

// Carries what Lathe made over to Interface. The pointers own nothing, since the objects belong to
// the tree, and they serve only while the game is being built; the button handlers hold a Ref
// instead.
struct World {
    GameManager_WoodTunning* gm = nullptr;
    WoodTunning_Manager* app = nullptr;
    GameObject* piece = nullptr;
};

// Builds the play objects and connects them. The piece comes before the silhouette, which needs
// its controller, and the chisel table is filled before Interface copies it.
World Lathe(GameObject* root) {
    World w;
    GameObject* system = GameObject::Create("PlaySystem", root->transform());
    w.gm = system->AddComponent<GameManager_WoodTunning>();
    w.gm->TwitterLink = "https://social.plenivo.example/woodturning";
    w.gm->PolicyLink = "https://plenivo.example/privacy";
    GameObject* levels = GameObject::Create("LevelManager", root->transform());
    levels->AddComponent<LevelManager_WoodTunning>()->patterns = Patterns();

    LatheFurniture(system->transform());
    w.piece = Piece(system->transform());
    kit::MakeSprite("ToolRest", system->transform(), {0.f, -kPieceHeight - 0.35f, 2.f}, {kPieceWidth + 1.f, 0.22f},
                    art::ToolRest(), Color::white, -5);
    GameObject* targetSpawn = GameObject::Create("TargetSpawn", system->transform());
    GameObject* chiselSpawn = GameObject::Create("ChiselSpawn", system->transform());
    chiselSpawn->transform()->SetLocalPosition(kChiselSpawn);
    GameObject* painter = GameObject::Create("Painter", root->transform());
    painter->AddComponent<Painter>()->brushSize = 90.f;

    // The target card: the finished piece's picture, and the piece's outline over the target's.
    GameObject* proj = MeshObject("TargetProjection", root->transform(), kSilhouetteAt,
                                  art::FlatMaterial(kWoodSilhouette, false), -20, Vector3::one * kSilhouetteScale);
    proj->AddComponent<TurningMeshProjectionBuilder>()->controller = w.piece->GetComponent<TurningController>();
    // The card behind them shows and hides with the piece's outline.
    kit::MakeSprite("TargetCard", proj->transform(),
                    (kCardCentre - kSilhouetteAt + Vector3(0, 0, 6.f)) / kSilhouetteScale,
                    Vector2(10.f, 3.9f) / kSilhouetteScale, art::Card(), Color(1, 1, 1, 0.92f), -30);
    GameObject* pattern2 = MeshObject("PatternProjection2", root->transform(), kSilhouetteAt,
                                      art::FlatMaterial(kTargetOutline, true), -19);
    // The ghost shares the piece's parent and position, so it lies right over the wood: order 5 is
    // above the piece's 0 and below the chisel's 20.
    GameObject* pattern1 =
        MeshObject("PatternProjection1", system->transform(), Vector3::zero, art::FlatMaterial(kGhost, true), 5);

    GameObject* chiselHolder = GameObject::Create("ChiselTemplates", root->transform());
    // Switched off before the templates are added, so that their dragging and cutting behaviours
    // do not run inside the holder.
    chiselHolder->SetActive(false);
    w.gm->chiselTable = ChiselTemplates(chiselHolder->transform());
    // Both fields have the same type, so the compiler would not notice a swap: first comes the
    // piece's place, then the chisel's.
    w.gm->startValueCache = {targetSpawn->transform(), chiselSpawn->transform()};
    w.gm->patternProjGo_1 = pattern1;
    w.gm->patternProjGo_2 = pattern2;
    w.gm->targetProjGo = proj;
    w.gm->targetGo = w.piece;
    w.gm->painterGo = painter;

    w.app = system->AddComponent<WoodTunning_Manager>();
    w.app->m_GameManager = w.gm;
    w.app->ChaselStartPosition = chiselSpawn->transform();
    w.app->CuttingSound = kit::AddSound(system, art::MotorHum(), {.volume = 0.5f, .loop = true, .playOnAwake = true});
    w.app->FinalizeSound = kit::AddSound(system, art::FinalizeChime(), {.volume = 0.8f});
    w.app->LevelCompleteSound = kit::AddSound(system, art::LevelCompleteJingle(), {.volume = 0.8f});
    // Patterns, colours and Shapes are matched by index, so kPictureColours needs at least as many
    // entries as there are patterns. The object names count from 1 while Shapes counts from 0:
    // Picture1 is Shapes[0].
    const std::vector<PatternShape> patterns = Patterns();
    for (size_t i = 0; i < patterns.size(); ++i) {
        auto* picture =
            kit::MakeSprite("Picture" + std::to_string(i + 1), root->transform(), {-2.45f, kCardCentre.y, 0.5f},
                            {4.6f, 2.3f}, art::TargetPicture(patterns[i], kPictureColours[i]), Color::white, -25);
        picture->gameObject()->SetActive(false);
        w.app->Shapes.push_back(picture->gameObject());
    }

    GameObject* soundGo = GameObject::Create("SoundManager", root->transform());
    auto* sounds = soundGo->AddComponent<SoundManager_WoodTunning>();
    // No clip is given: this adds the AudioSource that the sound service looks up on its own
    // object in Start. A separate object keeps that lookup from finding the motor's source.
    kit::AddSound(soundGo, nullptr, {.volume = 0.9f});
    sounds->button.clip = art::ButtonClick();
    sounds->craving.clip = art::CarvingLoop();
    return w;
}

// ---- the interface

engine::Button* HudButton(engine::Transform* parent, const std::string& name, const ui::Place& place,
                          std::shared_ptr<engine::Sprite> face, Color colour, std::shared_ptr<engine::Sprite> glyph,
                          std::function<void()> onClick) {
    engine::Button* b = ui::MakeButton(parent, name, place, std::move(face), colour, std::move(onClick));
    if (glyph)
        ui::MakeImage(b->transform(), "Glyph", ui::Centre(place.size * 0.55f), std::move(glyph), Color::white, false);
    return b;
}

// Wraps a button's action so that the click is heard first. If the HUD is gone the sound is
// skipped but the action still runs. then must not be empty, as calling an empty std::function
// throws.
std::function<void()> Click(engine::Ref<UIManager_WoodTunning> hud, std::function<void()> then) {
    return [hud, then] {
        if (auto* h = hud.get()) h->ButtonClickSound();
        then();
    };
}

// Rows are built at hiddenX, off to the side, because the panel opens by sliding them to x = 0.
engine::RectTransform* SettingRow(engine::Transform* card, const std::string& name, float y, const std::string& label,
                                  float hiddenX) {
    engine::RectTransform* row = ui::MakeRect(card, name, ui::At({0.5f, 1.f}, {hiddenX, y}, {720, 130}));
    ui::MakeImage(row, "Plate", ui::Fill(), art::PillButton(Color(0.97f, 0.92f, 0.84f)), Color::white, false);
    ui::MakeLabel(row, "Label", ui::At({0.f, 0.5f}, {230, 0}, {380, 100}), label, 54,
                  {.color = Color(0.35f, 0.22f, 0.12f), .alignment = engine::TextAnchor::MiddleLeft});
    return row;
}

SwitchToggle* Switch(engine::RectTransform* row, SwitchToggle::Type type) {
    GameObject* go = ui::MakeRect(row, "Switch", ui::At({1.f, 0.5f}, {-130, 0}, {170, 84}))->gameObject();
    auto* track = ui::AddImage(go, art::SwitchTrack(), Color(0.72f, 0.68f, 0.64f));
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->targetGraphic = track;
    // Off is at x = 42 and on at -42. With half the knob's width of 74 added, it reaches 79,
    // inside the track's half width of 85. The knob has to be a direct child of the track, since
    // SwitchToggle takes the background image from the knob's parent.
    engine::RectTransform* knob = ui::MakeRect(go->transform(), "Knob", ui::Centre({74, 74}, {42, 0}));
    ui::AddImage(knob->gameObject(), art::SwitchKnob(), Color(0.95f, 0.95f, 0.95f), false);
    auto* sw = go->AddComponent<SwitchToggle>();
    sw->type = type;
    sw->uiHandleRectTransform = knob;
    sw->backgroundActiveColor = Color(0.4f, 0.78f, 0.42f);
    engine::Ref<SwitchToggle> ref = sw;
    // The new value is ignored: the switch flips the stored preference and then sets the toggle
    // from it, so the preference decides what is shown.
    toggle->onValueChanged.AddPersistentListener([ref](bool) {
        if (auto* s = ref.get()) {
            if (s->type == SwitchToggle::Type::Vibration)
                s->ToggleVibration();
            else
                s->ToggleMute();
        }
    });
    return sw;
}

void Settings(kit::GameCanvas& canvas, UIManager_WoodTunning* hud, GameManager_WoodTunning* gm) {
    engine::Ref<UIManager_WoodTunning> h = hud;
    engine::Ref<GameManager_WoodTunning> g = gm;
    auto* backdrop =
        ui::MakeImage(canvas.rect, "SettingBackGround", ui::Fill(), nullptr, Color(0.1f, 0.06f, 0.03f, 0.7f));
    hud->settingBackGround = backdrop->gameObject();
    engine::Transform* card = backdrop->transform();
    // Also the end value of the MoveUI entries below; with two different numbers the rows would
    // slide out to another place than the one they were built in.
    constexpr float kHidden = 1400.f;
    auto* header = ui::MakeRect(card, "SettingHeader", ui::At({0.5f, 1.f}, {kHidden, -420}, {720, 150}));
    ui::MakeLabel(header, "Title", ui::Fill(), "Settings", 80,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    hud->settingHeader = header;
    hud->sound = SettingRow(card, "Sound", -600, "Sound", kHidden);
    Switch(hud->sound.get(), SwitchToggle::Type::Sound);
    hud->vibration = SettingRow(card, "Vibration", -760, "Vibration", kHidden);
    Switch(hud->vibration.get(), SwitchToggle::Type::Vibration);
    hud->twitter = SettingRow(card, "Twitter", -920, "Follow us", kHidden);
    // Covers the whole row with an invisible button, so that a tap anywhere on it opens the link.
    auto linkButton = [&](engine::RectTransform* row, std::function<void()> open) {
        engine::Button* b = ui::MakeButton(row, "Open", ui::Fill(), nullptr, Color(1, 1, 1, 0), std::move(open));
        ui::MakeLabel(b->transform(), "Arrow", ui::At({1.f, 0.5f}, {-90, 0}, {100, 100}), ">", 60,
                      {.color = Color(0.45f, 0.3f, 0.18f)});
    };
    linkButton(hud->twitter.get(), Click(h, [g] {
                   if (auto* m = g.get()) m->OpenTwitter();
               }));
    hud->policy = SettingRow(card, "Policy", -1080, "Privacy Policy", kHidden);
    linkButton(hud->policy.get(), Click(h, [g] {
                   if (auto* m = g.get()) m->OpenPolicy();
               }));
    auto* back = HudButton(card, "Back", ui::At({0.5f, 1.f}, {kHidden, -1280}, {420, 140}),
                           art::PillButton(Color(0.95f, 0.55f, 0.2f)), Color::white, nullptr, Click(h, [h] {
                               if (auto* u = h.get()) u->HideSetting();
                           }));
    ui::MakeLabel(back->transform(), "Label", ui::Fill(), "Back", 60, {.color = Color::white});
    hud->Back = back->rectTransform();
    backdrop->gameObject()->SetActive(false);

    // The slides' object sits beside the backdrop and not under it, so MoveUIManager stays active
    // while the panel is hidden.
    GameObject* slides = GameObject::Create("MoveUI", canvas.rect->transform());
    auto* move = slides->AddComponent<MoveUIManager>();
    float delay = 0.f;
    // The names must match those passed by ShowSetting and HideSetting, or the row will not move.
    // The rows set off together, but each takes 0.05 s longer than the one before, from 0.3 to
    // 0.55 s, so they arrive one after another.
    for (const char* name : {"SettingHeader", "Sound", "Vibration", "Twitter", "Policy", "Back"}) {
        move->moveUI.push_back({name, 0.f, kHidden, 0.3f + delay, engine::Ease::OutBack});
        delay += 0.05f;
    }
}

void Interface(GameObject* root, World& w) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    GameObject* hudGo = GameObject::Create("HUD", canvas.rect->transform());
    auto* hud = hudGo->AddComponent<UIManager_WoodTunning>();
    engine::Ref<UIManager_WoodTunning> h = hud;
    engine::Ref<GameManager_WoodTunning> g = w.gm;
    engine::Ref<WoodTunning_Manager> app = w.app;

    auto* money = ui::MakeLabel(canvas.rect, "Money", ui::At({0.5f, 1.f}, {0, -120}, {420, 110}), "$0", 64,
                                {.color = Color(1.f, 0.97f, 0.85f), .fontStyle = engine::FontStyle::Bold});
    hud->moneyText = money;
    HudButton(canvas.rect, "SettingsButton", ui::At({1.f, 1.f}, {-300, -120}, {130, 130}),
              art::RoundButton(Color(0.45f, 0.32f, 0.22f)), Color::white, art::GearSprite(), Click(h, [h] {
                  if (auto* u = h.get()) u->ShowSetting();
              }));

    // The tool rows above the banner: chisels while turning, paints while painting.
    auto* tools = ui::MakeImage(canvas.rect, "TurningTools", ui::At({0.5f, 0}, {0, 250}, {900, 210}), art::Card(),
                                Color(0.35f, 0.24f, 0.16f, 0.85f));
    kit::KeepAboveBanner(tools->rectTransform());
    auto* chisels = tools->gameObject()->AddComponent<ChiselButtonGroup>();
    chisels->chiselTabel = w.gm->chiselTable;
    for (size_t i = 0; i < Chisels().size(); ++i) {
        // Slot centres run -300, -100, 100, 300, which suits four chisels on a row 900 wide; a
        // fifth at 500 would fall outside. This handler only plays the click, and choosing the
        // tool is left to the group.
        auto* slot = ui::MakeButton(tools->transform(), std::string("Chisel") + std::to_string(i),
                                    ui::Centre({170, 170}, {-300.f + 200.f * static_cast<float>(i), 0}),
                                    art::ToolSlot(false), Color::white, [h] {
                                        if (auto* u = h.get()) u->ButtonClickSound();
                                    });
        ui::MakeImage(slot->transform(), "Picture", ui::Centre({140, 140}), nullptr, Color::white, false);
        chisels->UnSelectedSprited.push_back(art::ToolSlot(false));
        chisels->SelectedSprited.push_back(art::ToolSlot(true));
    }
    hud->turningToolsGroup = tools->gameObject();

    // Takes the same spot as the chisel row, so only one of the two should be active: OnStartLevel
    // hides both, and each stage shows its own.
    auto* paints = ui::MakeImage(canvas.rect, "ColorPaintingTools", ui::At({0.5f, 0}, {0, 250}, {1000, 210}),
                                 art::Card(), Color(0.35f, 0.24f, 0.16f, 0.85f));
    kit::KeepAboveBanner(paints->rectTransform());
    auto* colours = paints->gameObject()->AddComponent<ColorPaintButtonGroup>();
    colours->colorTable.colorInfoList = kPaints;
    for (size_t i = 0; i < kPaints.size(); ++i) {
        auto* slot = ui::MakeButton(paints->transform(), "Paint" + std::to_string(i),
                                    ui::Centre({112, 112}, {-420.f + 120.f * static_cast<float>(i), 0}), art::Swatch(),
                                    Color::white, [h] {
                                        if (auto* u = h.get()) u->ButtonClickSound();
                                    });
        ui::MakeImage(slot->transform(), "Colour", ui::Centre({88, 88}), art::Swatch(), Color::white, false);
    }
    hud->colorPaintingToolsGroup = paints->gameObject();

    auto* reset = HudButton(canvas.rect, "ResetButton", ui::At({0, 0}, {120, 500}, {150, 150}),
                            art::RoundButton(Color(0.9f, 0.45f, 0.2f)), Color::white, art::ResetSprite(), Click(h, [g] {
                                if (auto* m = g.get()) m->ResetState();
                            }));
    kit::KeepAboveBanner(reset->rectTransform());
    hud->resetStateButton = reset->gameObject();
    auto* next = HudButton(canvas.rect, "NextStateButton", ui::At({1, 0}, {-120, 500}, {150, 150}),
                           art::RoundButton(Color(0.3f, 0.6f, 0.9f)), Color::white, art::NextSprite(), Click(h, [g] {
                               if (auto* m = g.get()) m->CreateOrChangeToNextState();
                           }));
    kit::KeepAboveBanner(next->rectTransform());
    hud->nextStateButton = next->gameObject();
    auto* finalize = HudButton(canvas.rect, "FinalizeTunningButton", ui::At({0.5f, 0.5f}, {0, 240}, {380, 140}),
                               art::PillButton(Color(0.3f, 0.72f, 0.35f)), Color::white, nullptr, Click(h, [app] {
                                   if (auto* m = app.get()) m->FinalizeTurning();
                               }));
    ui::MakeLabel(finalize->transform(), "Label", ui::Fill(), "Done!", 64,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    // Starts hidden; WoodTunning_Manager gets the reference next and controls when the button is
    // shown.
    finalize->gameObject()->SetActive(false);
    w.app->FinalizeTunningButton = finalize->gameObject();

    auto* result = ui::MakeLabel(canvas.rect, "ResultText", ui::At({0.5f, 0.5f}, {0, 300}, {900, 160}), "Beautiful!",
                                 90, {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    result->gameObject()->SetActive(false);
    hud->resultText = result->gameObject();
    auto* evaluating = ui::MakeImage(canvas.rect, "EvaluatingPanel", ui::Fill(), nullptr, Color(0, 0, 0, 0.4f), false);
    evaluating->gameObject()->SetActive(false);
    hud->evaluatingPanel = evaluating->gameObject();
    auto* again = ui::MakeLabel(canvas.rect, "TryAgain", ui::At({0.5f, 0.5f}, {0, 120}, {900, 140}), "Try again", 70);
    again->gameObject()->SetActive(false);
    hud->tryAgain = again->gameObject();

    // Added last, so that the settings panel is drawn over everything made earlier on the canvas.
    Settings(canvas, hud, w.gm);
}

// The order matters: Lathe fills the World that Interface wires its buttons to, and both hang
// their objects under the root returned here.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("WoodTurning");
    Workshop(root);
    World w = Lathe(root);
    Interface(root, w);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Wood Turning",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::woodturning
