// Brick pouring's trees: the restart host of the catalogue's entry and the game's copy it holds (the
// table and wall, the mould with its fills, the bowl with its stream, the finished bricks, the target
// displays, the settings panel and the appreciation pop-up), the icon and the registration.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/audio/audio_source.h"
#include "games/common/effects.h"
#include "games/common/families/poppers.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/crafting/brickpouring/brickpouring.h"
#include "games/crafting/brickpouring/brickpouring_art.h"

namespace games::brickpouring {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector3;
namespace ui = engine::ui;

// Used both to register the game's tree and to look it up for the host, so the two cannot drift
// apart.
constexpr const char* kGameTemplate = "BrickPouringGame";
constexpr float kFillSeconds = 4.f;  // of pouring once the mould's fill runs

// The order matters: kFluidOfKind indexes this table for the finished bricks, and BuildGame copies
// it unchanged into ColorsToMake, so moving an entry recolours both.
const Color kFluids[] = {Color(1.f, 1.f, 1.f),      Color(0.95f, 0.55f, 0.3f), Color(0.45f, 0.8f, 1.f),
                         Color(0.95f, 0.85f, 0.3f), Color(1.f, 1.f, 1.f),      Color(0.5f, 0.85f, 0.5f),
                         Color(0.55f, 0.6f, 1.f),   Color(1.f, 0.78f, 0.25f),  Color(1.f, 0.42f, 0.62f),
                         Color(1.f, 0.75f, 0.85f)};
// Becomes BrickMaterials in this order, one material for each entry, so a position here is an
// index there.
const Color kBrickColours[] = {Color(0.6f, 0.6f, 0.6f),    Color(0.6f, 0.6f, 0.6f),    Color(0.3f, 0.55f, 0.45f),
                               Color(0.45f, 0.75f, 0.55f), Color(0.35f, 0.4f, 0.7f),   Color(0.6f, 0.65f, 0.95f),
                               Color(0.7f, 0.45f, 0.2f),   Color(0.9f, 0.65f, 0.3f),   Color(0.6f, 0.6f, 0.6f),
                               Color(0.36f, 0.6f, 0.45f),  Color(0.4f, 0.45f, 0.75f),  Color(0.75f, 0.5f, 0.25f),
                               Color(0.55f, 0.62f, 0.75f), Color(0.85f, 0.88f, 0.95f), Color(0.9f, 0.8f, 0.65f)};
const Color kWalls[] = {Color(0.98f, 0.86f, 0.9f), Color(0.84f, 0.95f, 0.88f), Color(0.86f, 0.88f, 1.f),
                        Color(1.f, 0.92f, 0.8f)};
// The brick each kind sets into: its shape's prism in the kind's liquid colour.
const int kFluidOfKind[kKinds] = {8, 7, 5, 7, 8, 5, 7, 6};

// Makes a material on each call, so parts of the same colour can be recoloured one at a time
// without changing each other.
std::shared_ptr<engine::Material> Lit(Color c, float gloss = 0.3f) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

GameObject* Part(GameObject* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh, Color c,
                 const kit::PartPose& pose = {}, float gloss = 0.3f) {
    return kit::MeshPart(parent, name, std::move(mesh), Lit(c, gloss), pose);
}

// A stream of drops falling from the top of its object, shown only while its player runs.
GameObject* Stream(GameObject* parent, const char* name, Vector3 at, float length, float width, int drops) {
    // The holder has no mesh of its own; the drops are its children and the player on it moves
    // them over the given length.
    GameObject* go = kit::MeshPart(parent, name, nullptr, nullptr, {.at = at});
    // The sideways offset cycles through -0.02, 0 and 0.02 as i % 3 - 1 runs through -1, 0 and 1,
    // so the drops do not fall in one exact line.
    for (int i = 0; i < drops; ++i)
        Part(go, "Drop" + std::to_string(i), art::Drop(), Color::white,
             {.at = {0.02f * static_cast<float>(i % 3 - 1), 0, 0}, .scale = Vector3(width, width * 1.8f, width)}, 0.8f);
    auto* player = go->AddComponent<StreamPlayer>();
    player->length = length;
    player->SetEnabled(false);
    // The player starts disabled, so the drops have to start hidden too. This runs after the loop
    // because it can only reach drops that already exist; the true includes inactive children.
    for (auto* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
    return go;
}

// Builds one liquid shape as a nearly flat prism, 0.02 of its height, for its FillPlayer to raise.
// The UpdateFluid passed in is handed to that player, so it must exist before the mould is built.
// The object starts inactive and its player disabled, so a pour has to switch on both.
GameObject* Fill(GameObject* parent, const char* name, FillShape shape, UpdateFluid* drives) {
    GameObject* go =
        Part(parent, name, art::Prism(shape, 1.9f), Color::white, {.at = {0, 0.05f, 0}, .scale = {1, 0.02f, 1}}, 0.75f);
    auto* f = go->AddComponent<FillPlayer>();
    f->seconds = kFillSeconds;
    f->height = 0.4f;
    f->fluid = drives;
    f->SetEnabled(false);
    go->SetActive(false);
    return go;
}

// A one-shot burst in which count is both the burst size and the particle limit, so the whole
// burst fits. It plays on awake: one built with active false stays silent until its object is
// activated, which is how the stars and the celebration are triggered.
engine::ParticleSystem* Puffs(GameObject* parent, const char* name, Vector3 at, Color c, int count, float gravity,
                              bool active) {
    return kit::AddPuffBurst(parent->transform(), name, at,
                             {.lifetime = {0.5f, 1.f},
                              .speed = {1.f, 3.f},
                              .size = {0.08f, 0.2f},
                              .colour = engine::MinMaxGradient(c),
                              .gravity = gravity,
                              .maxParticles = count,
                              .count = static_cast<float>(count),
                              .radius = 0.3f,
                              .growTo = 1.f,
                              .fadeKey = {0.8f, 0.6f},
                              .playOnAwake = true,
                              .active = active});
}

// What BuildMould hands back: the filler object and the table of elements. The table is sized up
// front with nulls so that parts can be stored by index in whatever order they are built;
// BuildGame and BuildScreen fill in the rest before it is copied to BricksData.
struct Mould {
    GameObject* filler = nullptr;
    std::vector<GameObject*> elements = std::vector<GameObject*>(kElementCount, nullptr);
};

// The mould on the table: its tray and cavity, the pieces the stream splashes, the fills.
Mould BuildMould(GameObject* root, BowlController* bowl, UpdateFluid* fluid) {
    Mould m;
    auto& e = m.elements;
    m.filler = kit::MeshPart(root, "Filler", nullptr, nullptr, {.at = {0, 0, 0}});
    GameObject* f = m.filler;
    // The shake is set up here but left disabled, so the mould sits still until something enables
    // the player.
    auto* shake = f->AddComponent<MotionPlayer>();
    shake->shake = 4.f;
    shake->seconds = 0.8f;
    shake->SetEnabled(false);
    // Fifteen children; the pour pieces (0, 1, 5, 7, 8, 11, 12, 13, 14) go when the brick sets.
    const Color liquid = Color::white;
    // The parts are created in index order, so an index here is also the part's place among the
    // filler's first fifteen children. A new part belongs after them, or the numbers in the hiding
    // loop and the element table below must change with it.
    GameObject* c[15];
    c[0] = Part(f, "SplashBits", Meshes::Sphere(0.5f, 10, 8), liquid,
                {.at = {0.3f, 0.42f, -0.2f}, .scale = {0.12f, 0.06f, 0.12f}});
    c[1] = Part(f, "Ripple", Meshes::Torus(0.3f, 0.03f, 24, 8), liquid, {.at = {0, 0.08f, 0}});
    // The body is 0.4 high around y = -0.2, so it reaches from -0.4 to 0: its underside meets the
    // table top, and its upper face is the zero level that the pieces above it are measured from.
    c[2] = Part(f, "Body", Meshes::RoundedBox({3.2f, 0.4f, 2.6f}, 0.12f, 4), Color::white, {.at = {0, -0.2f, 0}});
    // All three walls are built under the body whatever the kind, in this order. Their size 1.9 is
    // the one Fill gives its prism, so each liquid shape matches its own wall.
    const FillShape shapes[] = {FillShape::Heart, FillShape::Star, FillShape::Tile};
    const char* wallNames[] = {"HeartWall", "StarWall", "TileWall"};
    for (int i = 0; i < 3; ++i)
        Part(c[2], wallNames[i], art::Wall(shapes[i], 1.9f, 2.25f), Color::white,
             {.at = {0, 0.2f, 0}, .scale = {1, 0.45f, 1}});
    c[3] = Part(f, "Well", Meshes::RoundedBox({2.6f, 0.05f, 2.0f}, 0.02f, 2), Color::white, {.at = {0, 0.01f, 0}});
    c[4] = Part(f, "Rim", Meshes::RoundedBox({3.3f, 0.08f, 0.14f}, 0.03f, 2), Color::white, {.at = {0, 0.02f, -1.27f}});
    c[5] = Part(f, "Puddle", Meshes::Cylinder(0.28f, 0.02f), liquid, {.at = {0, 0.045f, 0}});
    c[6] = Part(f, "HandleLeft", Meshes::RoundedBox({0.3f, 0.18f, 0.8f}, 0.06f, 2), Color(0.5f, 0.5f, 0.55f),
                {.at = {-1.75f, -0.1f, 0}});
    c[7] = Part(f, "RimDrops", Meshes::Sphere(0.5f, 10, 8), liquid,
                {.at = {-0.2f, 0.05f, 0.25f}, .scale = {0.1f, 0.05f, 0.1f}});
    c[8] = Part(f, "Ripple2", Meshes::Torus(0.45f, 0.02f, 24, 8), liquid, {.at = {0, 0.07f, 0}});
    c[9] = Part(f, "HandleRight", Meshes::RoundedBox({0.3f, 0.18f, 0.8f}, 0.06f, 2), Color(0.5f, 0.5f, 0.55f),
                {.at = {1.75f, -0.1f, 0}});
    c[10] = Part(f, "Cavity", Meshes::Cylinder(0.1f, 0.01f), Color(0.2f, 0.2f, 0.22f), {.at = {0, 0.03f, 0}});
    c[11] = Puffs(f, "DripsA", {0, 0.1f, 0}, liquid, 14, 1.f, true)->gameObject();
    c[12] = Puffs(f, "DripsB", {0.1f, 0.1f, 0.1f}, liquid, 10, 1.f, true)->gameObject();
    c[13] = Puffs(f, "Splash", {0, 0.1f, 0}, liquid, 16, 0.6f, true)->gameObject();
    c[14] = Part(f, "Foam", Meshes::Torus(0.2f, 0.025f, 20, 8), Color(1, 1, 1, 0.9f), {.at = {0, 0.09f, 0}});
    // The named slots through which other code reaches these pieces. They follow the element
    // indices and not the child indices: child 8, for example, is stored under kRipple.
    e[kMouldBody] = c[2];
    e[kMouldWell] = c[3];
    e[kMouldRim] = c[4];
    e[kPuddle] = c[5];
    e[kRimDrops] = c[7];
    e[kSplash] = c[13];
    e[kDripsA] = c[11];
    e[kDripsB] = c[12];
    e[kRipple] = c[8];
    // The splash pieces wait for the pour; the drips and the splash burst play when shown.
    for (int i : {0, 1, 5, 7, 8, 11, 12, 13, 14}) c[i]->SetActive(false);

    // The fills: each kind's shape rising in the cavity, with a short stream running into it.
    bowl->FluidHeart = Fill(f, "FluidHeart", FillShape::Heart, fluid);
    bowl->FluidStar = Fill(f, "FluidStar", FillShape::Star, fluid);
    bowl->FillTileAnim1 = Fill(f, "FillTileAnim1", FillShape::Tile, fluid);
    // The tile has three fills. The first is a field of the bowl, like the heart and the star,
    // while these two are reached only through the element table.
    e[kTileFillB] = Fill(f, "FillTileAnim1B", FillShape::Tile, fluid);
    e[kTileFillC] = Fill(f, "FillTileAnim1C", FillShape::Tile, fluid);
    // The short streams start at y = 1.2 and are 1.1 long, so they end at 0.1, just above the
    // bottom of the cavity.
    bowl->FluidHeart2 = Stream(f, "FluidHeart2", {0, 1.2f, 0}, 1.1f, 0.12f, 6);
    bowl->FluidStar2 = Stream(f, "FluidStar2", {0, 1.2f, 0}, 1.1f, 0.12f, 6);
    bowl->FillTileAnim2 = Stream(f, "FillTileAnim2", {0, 1.2f, 0}, 1.1f, 0.12f, 6);
    for (GameObject* go : {bowl->FluidHeart2.get(), bowl->FluidStar2.get(), bowl->FillTileAnim2.get()})
        go->SetActive(false);
    return m;
}

// The bowl behind the mould, its mouth toward the player; it tilts forward to pour.
BowlController* BuildBowl(GameObject* root, Mould& m) {
    // The pivot carries the 0.75 scale, so positions of its children are in bowl units: the lip
    // piece at z = -1.25 lies about 0.94 in front of the pivot. What hangs from the pivot tilts
    // with the bowl; what hangs from the root does not.
    GameObject* pivot =
        kit::MeshPart(root, "Bowl", nullptr, nullptr, {.at = {0, 3.0f, 1.8f}, .scale = {0.75f, 0.75f, 0.75f}});
    auto* bowl = pivot->AddComponent<BowlController>();
    Part(pivot, "Shell", art::Bowl(), Color(0.93f, 0.94f, 0.97f), {}, 0.7f);
    Part(pivot, "Liquid", Meshes::Cylinder(1.05f, 0.04f, 40), Color::white, {.at = {0, -0.18f, 0}}, 0.8f);
    // The liquid at the lip, on the side toward the camera; it is hidden until the bowl pours.
    bowl->BowlFluid = Part(pivot, "BowlFluid", Meshes::RoundedBox({0.5f, 0.03f, 0.3f}, 0.015f, 2), Color::white,
                           {.at = {0, 0.0f, -1.25f}}, 0.8f);
    bowl->BowlFluid->SetActive(false);
    // The stream from the lip down into the mould, and the slosh in the bowl.
    bowl->Fluid1 = Stream(root, "Fluid1", {0, 2.7f, 0.4f}, 2.7f, 0.13f, 22);
    // An unturned object at the same point as Fluid1, which gives LerpRotation a fixed rotation to
    // turn toward. It has to stay outside the pivot, or it would tilt with the bowl and the stream
    // would follow it.
    GameObject* rest = kit::MeshPart(root, "Fluid1Rest", nullptr, nullptr, {.at = {0, 2.7f, 0.4f}});
    bowl->Fluid1->AddComponent<LerpRotation>()->Target = rest->transform();
    auto* pour = kit::AddSound(bowl->Fluid1.get(), art::Pour());
    // The sound loops because a hold has no fixed length, and it must not play on awake, since the
    // stream object is active from the start with only its player disabled.
    pour->loop = true;
    pour->playOnAwake = false;
    bowl->Fluid2 = Stream(pivot, "Fluid2", {0, 0.1f, -0.6f}, 0.3f, 0.1f, 4);
    bowl->LiquidDropsS = Stream(root, "LiquidDropsS", {0.35f, 2.6f, 0.2f}, 2.4f, 0.08f, 5);
    // Unlike the other streams, the two drip streams have their player enabled at once and are
    // held back by the inactive object, so activating the object is enough to start them.
    bowl->LiquidDropsS->GetComponent<StreamPlayer>()->SetEnabled(true);
    bowl->LiquidDropsS->SetActive(false);
    bowl->LiquidDropsN = Stream(root, "LiquidDropsN", {-0.35f, 2.5f, 0.1f}, 2.3f, 0.07f, 5);
    bowl->LiquidDropsN->GetComponent<StreamPlayer>()->SetEnabled(true);
    bowl->LiquidDropsN->SetActive(false);
    (void)m;
    return bowl;
}

// The finished bricks, one per kind, where the fill set: hidden until the mould is full.
void BuildBricks(GameObject* root, BrickRandomization* gm) {
    // Pushed in order of kind, so Bricks[kind] is the brick for that kind. Kind 0, for example, is
    // a heart and takes kFluids[8], the pink.
    for (int kind = 0; kind < kKinds; ++kind) {
        GameObject* brick = Part(root, "Brick" + std::to_string(kind), art::Prism(FillOf(kind), 1.95f),
                                 kFluids[kFluidOfKind[kind]], {.at = {0, 0.05f, 0}, .scale = {1, 0.38f, 1}}, 0.45f);
        // The lift that raises the finished brick and tips it by 35 degrees; disabled, so that
        // showing the brick and lifting it stay separate steps.
        auto* lift = brick->AddComponent<MotionPlayer>();
        lift->move = {0, 0.9f, -0.4f};
        lift->turn = {-35.f, 0, 0};
        lift->seconds = 1.2f;
        lift->SetEnabled(false);
        brick->SetActive(false);
        gm->Bricks.push_back(brick);
    }
}

// The target displays at the top, three brick places each, and the controls.
void BuildScreen(GameObject* root, BrickRandomization* gm, Mould& m, UpdateFluid* fluid) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    engine::Transform* screen = canvas.rect;
    // The callbacks below outlive this function and run later, so they hold a Ref and test it
    // before each use: once the game object is gone, a press does nothing.
    engine::Ref<BrickRandomization> ref = gm;
    const FillShape targetShapes[kTargets] = {FillShape::Tile, FillShape::Heart, FillShape::Star};
    const Color targetColours[kTargets] = {Color(0.95f, 0.6f, 0.3f), Color(1.f, 0.45f, 0.65f), Color(0.6f, 0.6f, 1.f)};
    // Cards are pushed in order, so target n is Targets[n - 1]. All of them start hidden, because
    // the stored progress decides which one is shown.
    for (int t = 0; t < kTargets; ++t) {
        auto* card = ui::MakeImage(screen, "Target" + std::to_string(t + 1), ui::At({0.5f, 1}, {0, -300}, {640, 220}),
                                   art::Card(), Color::white);
        for (int i = 0; i < kBricksPerTarget; ++i) {
            const std::string n = std::to_string(i);
            // The faint slot is there from the start and marks an empty place; the full-colour
            // picture at the same spot is shown once the brick counts. The centres lie at -200, 0
            // and 200, which leaves 40 between pictures 160 wide.
            ui::MakeImage(card->transform(), "Slot" + n, ui::Centre({160, 160}, {-200.f + 200.f * i, 0}),
                          art::BrickPicture(targetShapes[t], targetColours[t]), Color(0.2f, 0.2f, 0.25f, 0.18f), false);
            auto* place = ui::MakeImage(card->transform(), "Place" + n, ui::Centre({160, 160}, {-200.f + 200.f * i, 0}),
                                        art::BrickPicture(targetShapes[t], targetColours[t]), Color::white, false);
            auto* pop = place->gameObject()->AddComponent<MotionPlayer>();
            pop->popFrom = 0.2f;
            pop->seconds = 0.5f;
            pop->SetEnabled(false);
            place->gameObject()->SetActive(false);
            // Places fill elements 19 to 27, three to a target: the second place of target 2 has t
            // = 1 and i = 1 and lands at 19 + 3 + 1 = 23. FirstPlace in the rules uses the same
            // numbering, so the two must change together.
            m.elements[static_cast<size_t>(19 + 3 * t + i)] = place->gameObject();
        }
        card->gameObject()->SetActive(false);
        gm->Targets.push_back(card->gameObject());
    }

    // The pour bar under the targets.
    auto* track = ui::MakeImage(screen, "BarTrack", ui::At({0.5f, 1}, {0, -445}, {560, 44}), art::Pill(),
                                Color(0.1f, 0.12f, 0.2f, 0.3f));
    auto* fill = ui::MakeImage(track->transform(), "Bar", ui::Fill(6), art::Pill(), Color(1.f, 0.55f, 0.7f), false);
    // Drawn as a horizontal fill so that progress is just fillAmount from 0 to 1, with no
    // resizing.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.f;
    // Bar is the whole track, so hiding it takes the fill along; Fillimg is only the part that
    // grows.
    fluid->Bar = track->gameObject();
    fluid->Fillimg = fill;

    auto* restart = ui::MakeButton(screen, "Restart", ui::At({1, 1}, {-100, -560}, {140, 140}), art::RestartPicture(),
                                   Color::white, [ref] {
                                       if (auto* g = ref.get()) g->OnClickRestart();
                                   });
    (void)restart;
    ui::MakeButton(screen, "Settings", ui::At({0, 1}, {100, -560}, {140, 140}), art::GearPicture(), Color::white,
                   [ref] {
                       if (auto* g = ref.get()) g->settingBtnFun();
                   });

    // The settings panel: the vibration switch and the vibration's length.
    auto* panel = ui::MakeImage(screen, "SettingPanel", ui::Fill(), engine::Shapes::Square(4), Color(0, 0, 0, 0.5f));
    auto* card = ui::MakeImage(panel->transform(), "Card", ui::Centre({800, 620}),
                               engine::Shapes::RoundedRect(128, 128, 40), Color(1, 1, 1, 0.96f));
    ui::MakeLabel(card->transform(), "Title", ui::At({0.5f, 1}, {0, -80}, {700, 90}), "Settings", 64,
                  {.color = Color(0.3f, 0.3f, 0.4f), .fontStyle = engine::FontStyle::Bold});
    ui::MakeLabel(card->transform(), "MuteLabel", ui::At({0.5f, 1}, {-90, -220}, {420, 80}), "Mute vibration", 44,
                  {.color = Color(0.3f, 0.3f, 0.4f)});
    auto* toggle = poppers::MakeVibrateToggle(card->transform(), ui::At({0.5f, 1}, {220, -220}, {120, 120}));
    // On means muted, as the label says, so the value passed on is the mute state and not whether
    // vibration is enabled.
    toggle->onValueChanged.AddPersistentListener([ref](bool on) {
        if (auto* g = ref.get()) g->toggleBtnFun(on);
    });
    gm->_vibrate = toggle;
    ui::MakeLabel(card->transform(), "LengthLabel", ui::At({0.5f, 1}, {0, -340}, {700, 70}), "Vibration length", 40,
                  {.color = Color(0.3f, 0.3f, 0.4f)});
    // The range is 0 to 5, starting at 1. The rules turn the value into hundreds of milliseconds,
    // so it starts at 100 and ends at 500.
    gm->vibrationSliderValue =
        poppers::MakeSlider(card->transform(), "VibrationSlider", ui::At({0.5f, 1}, {0, -420}, {600, 80}), 0.f, 5.f,
                            1.f, Color(1.f, 0.55f, 0.3f));
    engine::Ref<GameObject> panelRef = panel->gameObject();
    ui::MakeButton(card->transform(), "Close", ui::At({0.5f, 0}, {0, 90}, {300, 110}),
                   engine::Shapes::RoundedRect(64, 64, 30), Color(0.3f, 0.7f, 0.45f), [ref, panelRef] {
                       if (auto* g = ref.get()) g->settingCloseBtnFun(panelRef.get());
                   });
    panel->gameObject()->SetActive(false);
    gm->settingPanel = panel->gameObject();

    // The appreciation pop-up: a picture that springs up from nothing.
    auto* praise = ui::MakeRect(screen, "Appreciation", ui::Centre({460, 460}, {0, 200}));
    ui::MakeImage(praise, "Picture", ui::Fill(), art::AppreciationPictures()[0], Color::white, false);
    // Starts at zero width and height so that it can grow into view; z stays 1 because the picture
    // is flat.
    praise->SetLocalScale({0, 0, 1});
    praise->gameObject()->SetActive(false);
    m.elements[kAppreciation] = praise->gameObject();
    // The whole list goes to the game, while the picture above starts with entry 0, so the list
    // must have at least one entry.
    gm->appreciateImages = art::AppreciationPictures();
}

GameObject* BuildGame(TemplateBuilder& b) {
    GameObject* root = b.Object(kGameTemplate);
    auto* gm = root->AddComponent<BrickRandomization>();
    gm->brickController = gm;
    kit::Stage stage = kit::MakeStage(b, root, {.distance = 9.f, .fieldOfView = 50.f, .sunEuler = {50.f, -25.f, 0.f}});
    const Vector3 eye(0, 6.6f, -8.4f), look(0, 1.5f, 0.6f);
    stage.camera->transform()->SetLocalPosition(eye);
    // The rotation comes from the line between the two points, so moving the eye keeps the camera
    // aimed at the same spot above the mould.
    stage.camera->transform()->SetLocalRotation(Quaternion::LookRotation(look - eye));
    auto* nudge = stage.camera->gameObject()->AddComponent<MotionPlayer>();
    nudge->move = {0, -0.25f, 0.6f};
    nudge->seconds = 0.6f;
    nudge->SetEnabled(false);
    auto* party =
        Puffs(stage.camera->gameObject(), "Celebration", {0, -1.5f, 5.f}, Color(1.f, 0.8f, 0.3f), 60, 0.8f, false);
    // Replaces the single colour given to Puffs with a range between pink and blue.
    party->main.startColor = engine::MinMaxGradient(Color(1.f, 0.5f, 0.6f), Color(0.5f, 0.8f, 1.f));
    // Makes the celebration the camera's child 0. It is found by that index, so nothing may be
    // placed before it.
    party->transform()->SetAsFirstSibling();

    // The wall behind and the table.
    gm->BG = Part(root, "Wall", Meshes::Box({30.f, 16.f, 0.2f}), Color::white, {.at = {0, 4.f, 6.f}});
    // The table top is at -0.55 + 0.15 = -0.4, the level on which the mould, the cloth and the
    // charms rest.
    gm->BG2 = Part(root, "Table", Meshes::Box({30.f, 0.3f, 14.f}), Color::white, {.at = {0, -0.55f, 0.f}});
    for (const Color& c : kWalls) gm->BGMaterial.push_back(Lit(c, 0.1f));
    for (const Color& c : kBrickColours) gm->BrickMaterials.push_back(Lit(c, 0.4f));
    gm->ColorsToMake.assign(std::begin(kFluids), std::end(kFluids));

    // Made before the mould because each fill takes this pointer. Its own references are set as
    // the parts appear: the filler and the bowl right after they are built, the stars further
    // down, and the bar in BuildScreen.
    auto* fluidGo = b.Child(root, "UpdateFluid");
    auto* fluid = fluidGo->AddComponent<UpdateFluid>();
    // The bowl first so the mould's fills can be its fields.
    GameObject* bowlHolder = b.Child(root, "BowlHolder");
    Mould scratch;
    BowlController* bowl = BuildBowl(bowlHolder, scratch);
    Mould m = BuildMould(root, bowl, fluid);
    gm->bowlController = bowl;
    fluid->Filler = m.filler;
    fluid->Bowl = bowl->gameObject();
    BuildBricks(root, gm);

    // Dressing on the table: a spatula, a cloth, charms and a stack of made bricks.
    m.elements[kSpatula] =
        Part(root, "Spatula", Meshes::RoundedBox({0.3f, 0.05f, 1.8f}, 0.02f, 2), Color(0.75f, 0.55f, 0.35f),
             {.at = {-2.8f, -0.37f, -0.8f}, .turn = Quaternion::Euler(0, 30, 0)});
    m.elements[kCloth] = Part(root, "Cloth", Meshes::Box({4.2f, 0.04f, 3.4f}), Color::white, {.at = {0, -0.39f, 0}});
    m.elements[kHeartCharm] = Part(root, "HeartCharm", art::Prism(FillShape::Heart, 0.6f), Color(1.f, 0.45f, 0.6f),
                                   {.at = {2.8f, -0.38f, -0.9f}, .scale = {1, 0.15f, 1}});
    m.elements[kStarCharm] = Part(root, "StarCharm", art::Prism(FillShape::Star, 0.7f), Color(1.f, 0.8f, 0.3f),
                                  {.at = {2.8f, -0.38f, -0.9f}, .scale = {1, 0.15f, 1}});
    m.elements[kCharm] = Part(root, "Charm", art::Prism(FillShape::Tile, 0.5f), Color::white,
                              {.at = {-2.6f, -0.38f, 1.2f}, .scale = {1, 0.2f, 1}});
    m.elements[kBrickStack] = Part(root, "BrickStack", art::Prism(FillShape::Tile, 0.9f), Color(0.7f, 0.45f, 0.2f),
                                   {.at = {2.9f, -0.38f, 1.3f}, .scale = {1, 0.5f, 1}});
    // The heart and star charms share one spot, so at most one of them should be shown at a time.
    // The spatula and the cloth are left visible.
    for (int e : {kHeartCharm, kStarCharm, kCharm, kBrickStack}) m.elements[static_cast<size_t>(e)]->SetActive(false);
    // No visible part uses indices 10 and 18; empty objects hold them, so code that reads those
    // entries does not meet a null.
    m.elements[10] = b.Child(root, "Spare10");
    m.elements[18] = b.Child(root, "Spare18");

    // The stars when the brick is done, the small and the big burst.
    fluid->Stars = Puffs(root, "Stars", {0, 1.f, 0}, Color(1.f, 0.9f, 0.4f), 24, -0.2f, false)->gameObject();
    fluid->Stars2 = Puffs(root, "Stars2", {0, 1.f, 0}, Color(1.f, 0.85f, 0.3f), 48, -0.2f, false)->gameObject();
    kit::AddSound(fluid->Stars.get(), art::Ding());
    kit::AddSound(fluid->Stars2.get(), art::Ding());

    BuildScreen(root, gm, m, fluid);
    // Has to come after BuildScreen, which stores the brick places and the praise picture in the
    // table; copied any earlier, those entries would still be null. The order is kept, so the
    // element indices hold in BricksData.
    for (GameObject* go : m.elements) gm->BricksData.push_back(go);
    return root;
}

// The catalogue's entry: the restart host holding the running copy.
GameObject* BuildHost(TemplateBuilder& b) {
    // The host holds only the template of the game, so a restart can replace the running copy
    // while the host, which is what the catalogue opened, stays in place.
    GameObject* root = b.Object("BrickPouring");
    auto* host = root->AddComponent<shell::instantiateGame>();
    host->gamePrefab = engine::Assets::Template(kGameTemplate);
    return root;
}

}  // namespace

PLENIVO_REGISTER_GAMES() {
    // The game's tree is registered under its own name beside the catalogue entry, because
    // BuildHost looks it up by that name when the host is built.
    engine::Assets::RegisterTemplate(kGameTemplate, BuildGame);
    kit::RegisterGame({.name = "Brick Pouring",
                       .prefab = "BrickPouring",
                       .build = BuildHost,
                       .icon = art::DrawIcon,
                       .homeCategory = shell::MiniGameData::Category::Satisfy},
                      PLENIVO_GAME_FOLDER);
}

}  // namespace games::brickpouring
