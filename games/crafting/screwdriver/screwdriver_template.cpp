// Screwdriver's tree: the workbench with its three sockets, the electric driver with its two buttons and
// its shadow, the change button, the icon and the registration.
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/crafting/screwdriver/screwdriver.h"
#include "games/crafting/screwdriver/screwdriver_art.h"
#include "games/crafting/screwdriver/screwdriver_rules.h"

namespace games::screwdriver {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

const Color kPlastic(0.96f, 0.96f, 0.94f);
const Color kSteel(0.78f, 0.8f, 0.84f);

// One socket's layout: its plate, the screws along it and what sits between them.
struct Layout {
    // Also the name of the socket's object in the tree.
    const char* name;
    float width;
    // Offsets in x from the plate's centre, like the two lists below.
    std::vector<float> screws;
    std::vector<float> outlets;   // round power outlets
    std::vector<float> switches;  // rocker switches
};
const Layout kLayouts[] = {
    {"SingleSocket", 13.f, {-4.8f, 4.8f}, {0.f}, {}},
    {"DoubleSocket", 22.5f, {-9.6f, 0.f, 9.6f}, {-4.8f, 4.8f}, {}},
    {"SwitchRow", 23.5f, {-10.f, -3.4f, 3.4f, 10.f}, {-6.7f, 6.7f}, {0.f}},
};

// Made once per Build and passed by reference, since each call of art::Lit creates another
// material.
struct Materials {
    std::shared_ptr<engine::Material> plate = art::Lit(kPlastic, 0.45f);
    std::shared_ptr<engine::Material> recess = art::Lit(Color(0.86f, 0.86f, 0.84f), 0.3f);
    std::shared_ptr<engine::Material> hole = art::Lit(Color(0.08f, 0.08f, 0.09f), 0.1f);
    std::shared_ptr<engine::Material> rocker = art::Lit(Color(0.92f, 0.92f, 0.9f), 0.6f);
    std::shared_ptr<engine::Material> steel = art::Lit(kSteel, 0.85f);
    std::shared_ptr<engine::Material> slot = art::Lit(Color(0.25f, 0.26f, 0.28f), 0.3f);
};

void Outlet(GameObject* plate, float x, const Materials& m) {
    // The plate's top is at 0.75; this disc spans 0.74 to 0.86 and the pins reach 0.92, so each
    // layer shows above the one below.
    kit::MeshPart(plate, "Outlet", Meshes::Cylinder(2.4f, 0.12f, 32), m.recess, {.at = {x, 0.8f, 0}});
    for (float side : {-0.9f, 0.9f})
        kit::MeshPart(plate, "Pin", Meshes::Cylinder(0.32f, 0.1f, 12), m.hole, {.at = {x + side, 0.87f, 0}});
}

// A screw in its holder: the holder travels between out (3) and in (1.25); the zone over its head
// catches the driver's tip.
Screw* MakeScrew(engine::TemplateBuilder& b, GameObject* socket, float x, const Materials& m, GameObject* root,
                 engine::AudioSource* attach) {
    GameObject* holder = b.Child(socket, "ScrewHolder");
    // Screws start fully out. Fully in, at 1.25, the head's underside is at 1.25 - 0.42 = 0.83,
    // just clear of the plate's top at 0.75.
    holder->transform()->SetLocalPosition({x, kScrewOut, 0});
    GameObject* screwGo = b.Child(holder, "Screw");
    auto* screw = screwGo->AddComponent<Screw>();
    // The turning part is a child of its own, beside the snap zone, so spinning it leaves the zone
    // and the driver's seat unturned.
    GameObject* graphic = kit::MeshPart(screwGo, "Graphic", art::ScrewMesh(), m.steel);
    kit::MeshPart(graphic, "Cross", art::CrossSlot(), m.slot);
    screw->graphic = graphic->transform();
    screw->rotationsPerMinute = 6.f;
    screw->movementPerMinute = 1.2f;
    GameObject* zoneGo = b.Child(screwGo, "SnapZone");
    auto* zone = zoneGo->AddComponent<ScrewCollider>();
    GameObject* reference = b.Child(zoneGo, "DriverSeat");
    // The bit's tip is 9 below the driver's pivot, so a seat at 9.05 leaves the tip 0.05 above the
    // screw's origin. With the holder out at 3 the pivot rests at 12.05, and with it in at 1.25 at
    // 10.3.
    reference->transform()->SetLocalPosition({0, 9.05f, 0});
    zone->Screwdriver_ReferencePos = reference->transform();
    zone->ScrewGraphicForRotation = graphic->transform();
    zone->LevelManager = root->transform();
    zone->ScrewAttachSound = attach;
    screw->m_ScrewCollider = zone;
    return screw;
}

SocketManager* MakeSocket(engine::TemplateBuilder& b, GameObject* sockets, const Layout& layout, const Materials& m,
                          GameObject* root, engine::AudioSource* attach) {
    GameObject* go = b.Child(sockets, layout.name);
    // All the sockets start parked at the same spot on the right. The nearest screw there is at 45
    // - 10 = 35, far beyond the driver's limit of 11.5, so none can catch it before being moved
    // in.
    go->transform()->SetLocalPosition({45.f, 0, 0});
    auto* socket = go->AddComponent<SocketManager>();
    kit::MeshPart(go, "Plate", Meshes::RoundedBox({layout.width, 0.75f, 9.f}, 0.3f, 6), m.plate,
                  {.at = {0, 0.375f, 0}});
    for (float x : layout.outlets) Outlet(go, x, m);
    for (float x : layout.switches) {
        kit::MeshPart(go, "SwitchFrame", Meshes::RoundedBox({4.2f, 0.2f, 6.f}, 0.15f, 4), m.recess,
                      {.at = {x, 0.85f, 0}});
        // The tilt of 6 degrees lifts one end by about 0.26, like a switch pressed on one side.
        kit::MeshPart(go, "Rocker", Meshes::RoundedBox({3.4f, 0.6f, 5.f}, 0.25f, 6), m.rocker,
                      {.at = {x, 1.05f, 0}, .turn = Quaternion::Euler(6, 0, 0)});
    }
    // Needs the materials and the click source ready; the driver's rotator is set later, in Build.
    for (float x : layout.screws) socket->_Screws.push_back(MakeScrew(b, go, x, m, root, attach));
    GameObject* seat = b.Child(go, "PlayerPos");
    // The same height as the driver's own starting position, 18.
    seat->transform()->SetLocalPosition({0, 18.f, 0});
    socket->PlayerPos = seat->transform();
    return socket;
}

ScrewDriverButton* MakeButton(engine::TemplateBuilder& b, GameObject* driver, bool in, float y, PlayerMovement* move,
                              ScrewDriverRotator* rotator) {
    GameObject* go = b.Child(driver, in ? "TightenButton" : "LoosenButton");
    // Towards the camera, which looks from negative z, so that the key stands out at the front of
    // the housing.
    go->transform()->SetLocalPosition({0, y, -1.5f});
    auto* box = go->AddComponent<engine::BoxCollider>();
    // The box sits on the button's parent object and not on the key, so it stays put while the key
    // sinks. It is a little larger than the key, yet the two buttons, 2.2 apart and 1.7 high, keep
    // a gap of 0.5 and a press cannot hit both.
    box->SetSize({2.2f, 1.7f, 1.2f});
    auto* button = go->AddComponent<ScrewDriverButton>();
    button->isTieScrew = in;
    button->m_PlayerMovement = move;
    button->m_ScrewDriverRotator = rotator;
    GameObject* cap = kit::MeshPart(go, "Key", Meshes::RoundedBox({1.9f, 1.4f, 0.6f}, 0.22f, 6),
                                    art::Lit(in ? Color(0.2f, 0.72f, 0.3f) : Color(0.88f, 0.24f, 0.2f), 0.55f));
    // Hung on the key so that it sinks along with it, and 0.02 in front of its face at -0.3 so the
    // two surfaces don't flicker.
    kit::MakeSprite("Arrow", cap->transform(), {0, 0, -0.32f}, {1.1f, 1.1f}, art::ButtonArrow(in), Color::white, 5);
    button->cap = cap->transform();
    auto* sound = kit::AddSound(go, art::MotorWhirr(in));
    sound->loop = true;
    button->ScrewingSound = sound;
    return button;
}

// Builds in order of need: the click source before the sockets that share it, the bit's rotator
// before the buttons that take it, and the link from screws to rotator once both exist.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("Screwdriver");
    auto* gm = root->AddComponent<ScrewdriverGameplayMan>();
    kit::Stage stage = kit::MakeStage(b, root,
                                      {.distance = 46.f,
                                       .fieldOfView = 60.f,
                                       .sunEuler = {55.f, -25.f, 0.f},
                                       .top = Color(0.94f, 0.9f, 0.84f),
                                       .bottom = Color(0.8f, 0.7f, 0.58f)});
    const Vector3 eye(0, 30.f, -36.f), look(0, 5.f, 3.f);
    stage.camera->transform()->SetLocalPosition(eye);
    // Aims along (0, -25, 39), about 33 degrees downwards over some 46 units.
    stage.camera->transform()->SetLocalRotation(Quaternion::LookRotation(look - eye));

    // One unit thick and centred at -0.5, which puts the bench top at y = 0, where the plates
    // stand.
    kit::MeshPart(root, "Bench", Meshes::Box({80.f, 1.f, 60.f}), art::BenchWood(), {.at = {0, -0.5f, 10.f}});

    const Materials m;
    gm->MeshScrew = art::ScrewMesh();
    gm->MaterialsScrew = {m.steel};
    auto* attach = kit::AddSound(root, art::ScrewAttach());
    GameObject* sockets = b.Child(root, "Sockets");
    for (const Layout& layout : kLayouts)
        gm->Sockets.push_back(MakeSocket(b, sockets, layout, m, root, attach)->gameObject());

    // The driver, its pivot in the housing nine units above the bit's tip.
    GameObject* driver = b.Child(root, "ScrewDriver");
    driver->transform()->SetLocalPosition({0, 18.f, 0});
    auto* move = driver->AddComponent<PlayerMovement>();
    move->objectToPlace = driver->transform();
    move->PlayerLimit_X = {-11.5f, 11.5f};
    // The lowest drag height of 11 holds the tip at 2. That is above a driven screw at 1.25 but
    // still under the top of its snap zone at 1.25 + 1.8 = 3.05, so a tightened screw can be
    // caught again and loosened.
    move->PlayerLimit_Y = {11.f, 26.f};
    kit::MeshPart(driver, "Housing", art::DriverBody(), art::Lit(Color(1.f, 0.76f, 0.12f), 0.6f));
    kit::MeshPart(driver, "Grip", art::DriverGrip(), art::Lit(Color(0.16f, 0.16f, 0.18f), 0.2f));
    kit::MeshPart(driver, "Chuck", art::Chuck(), art::Lit(Color(0.1f, 0.1f, 0.11f), 0.5f));
    // Separate from the housing, grip and chuck, so the rotator turns the bit while they keep
    // still.
    GameObject* bit = b.Child(driver, "Bit");
    auto* rotator = bit->AddComponent<ScrewDriverRotator>();
    rotator->rotationsPerMinute = 8.f;
    kit::MeshPart(bit, "BitSteel", art::Bit(), m.steel);
    move->RotatorScrewDriverGraphics = rotator;
    // Tighten first, then loosen: code that indexes Buttons relies on this order.
    gm->Buttons.push_back(MakeButton(b, driver, true, 2.4f, move, rotator));
    gm->Buttons.push_back(MakeButton(b, driver, false, 0.2f, move, rotator));
    gm->ScrewDriver = driver->transform();
    // The screws were made before the bit existed, so they get its rotator here; without this loop
    // the reference would stay empty.
    for (auto& s : gm->Sockets)
        for (auto& screw : s->GetComponent<SocketManager>()->_Screws) screw->m_ScrewDriverRotator = rotator;

    GameObject* shadowGo = b.Child(root, "DriverShadow");
    // Just above the plates' top at 0.75, so that the shadow isn't buried in them.
    shadowGo->transform()->SetLocalPosition({0, 0.8f, 0});
    auto* shadow = shadowGo->AddComponent<ScrewdriverShadow>();
    shadow->ToFollow = driver->transform();
    // The sprite is a child laid flat by its own quarter turn about x, which leaves the parent's
    // transform free for ScrewdriverShadow.
    kit::MakeSprite("ShadowBlob", shadowGo->transform(), Vector3::zero, {3.2f, 4.6f}, art::Shadow(), Color::white, -5)
        ->transform()
        ->SetLocalRotation(Quaternion::Euler(90, 0, 0));

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The click handler holds a Ref and tests it, so a press with no manager behind it does
    // nothing.
    engine::Ref<ScrewdriverGameplayMan> ref = gm;
    auto* change = ui::MakeButton(canvas.rect, "ChangeSocket", ui::At({0.5f, 0}, {0, 330}, {260, 260}),
                                  art::ChangeButton(), Color::white, [ref] {
                                      if (auto* g = ref.get()) g->ChangeLevel();
                                  });
    kit::KeepAboveBanner(change->GetComponent<engine::RectTransform>());
    gm->SocketChangeButton = change->gameObject();
    return root;
}

}  // namespace

// Build and DrawIcon are handed over as functions; the tree exists only once Build is called.
PLENIVO_GAME({
    .name = "Screwdriver",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::screwdriver
