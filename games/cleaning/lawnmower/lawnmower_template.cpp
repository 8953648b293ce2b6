// Go farming: a field of grass tiles on a farm (meadow, fence, barn and trees), the mower with its
// tyres, clippings and sounds, the metre counter and the vibration switch, and the registration.
#include <cmath>
#include <string>

#include "engine/anim/anim.h"
#include "engine/assets/meshes.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/lighting.h"
#include "games/cleaning/lawnmower/lawnmower.h"
#include "games/cleaning/lawnmower/lawnmower_art.h"
#include "games/common/builders.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/procedural.h"
#include "games/common/sounds.h"

namespace games::lawnmower {

namespace {

using kit::Hash01;

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Paint;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Side of one square tile. It sets the mesh size, the trigger boxes, the spacing and, through the
// field's size, the fence.
constexpr float kTile = 0.45f;
// The field measures 24 x 0.45 = 10.8 by 18 x 0.45 = 8.1. It is placed with a turn of -90 degrees,
// so the long side runs away from the camera along world z. Changing either count also changes
// when cubechase adds a metre, since that depends on the number of tiles left.
constexpr int kAlong = 24, kAcross = 18;  // tiles along the field's local x and z
// Used for the first field and handed to cubechase as the place of later ones, so they land on the
// same spot. The camera in Build aims at the same point through a literal of its own, which has to
// be changed along with this.
const Vector3 kFieldAt(0, 0, 0.8f);

// Builds a controller with a single state whose clip moves one transform property in a straight
// line. Despite the name it repeats only if loop is true: the tyres pass true, the cut passes
// false.
std::shared_ptr<engine::AnimatorController> Looping(const char* name, const char* property, float seconds, float from,
                                                    float to, bool loop) {
    auto clip = engine::AnimationClip::Create(name);
    clip->loop = loop;
    clip->SetCurve<engine::Transform>("", property, engine::AnimationCurve::Linear(0.f, from, seconds, to));
    auto controller = engine::AnimatorController::Create(name);
    controller->AddState(name, clip);
    return controller;
}

// A field laid out along its local x: the mown ground under it and kAlong x kAcross grass tiles.
GameObject* Field(engine::Transform* parent, const std::string& name) {
    GameObject* field = GameObject::Create(name, parent);
    const float length = kAlong * kTile, width = kAcross * kTile;
    GameObject* ground =
        kit::MeshPart(field->transform(), "FieldGround", Meshes::Plane(length, width, 1),
                      art::LitTexture(art::MownField(), {length / 2.5f, width / 2.5f}), {.at = {0, 0.005f, 0}});
    // Lets LookForward tell bare ground from grass: while the pointer's ray lands here, the
    // cutting sound is muted.
    ground->SetTag("farmingplane");
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    // With its centre at -0.1 the box's top lies at y = 0, level with the roots. It gives the
    // steering ray something to hit where the tiles are gone.
    floor->SetSize({length, 0.2f, width});
    floor->SetCenter({0, -0.1f, 0});
    // Three materials and one cut controller are made here and shared by all tiles of the field,
    // rather than one for each tile.
    std::shared_ptr<engine::Material> greens[3] = {art::Blades(Color(0.75f, 1.f, 0.7f)),
                                                   art::Blades(Color(0.68f, 0.95f, 0.6f)),
                                                   art::Blades(Color(0.82f, 1.05f, 0.72f))};
    // Squashes a tile to 0.15 of its height in 0.15 s, once.
    auto cut = Looping("Cut", "localScale.y", 0.15f, 1.f, 0.15f, false);
    for (int i = 0; i < kAlong; ++i)
        for (int j = 0; j < kAcross; ++j) {
            // Running number of the tile. Its remainder by 4 picks both the tuft mesh and the
            // quarter turn, so rows do not look alike: i = 1, j = 0 gives 18, remainder 2, hence
            // tuft 2 turned by 180 degrees.
            int k = i * kAcross + j;
            // Half a tile is added and half the field taken off, which centres the grid: along x
            // the tiles run from -5.175 to 5.175. The factor 2.99 keeps the material index at 2 or
            // below even for a hash of 1.
            GameObject* tile =
                kit::MeshPart(field->transform(), "Grass", art::Tuft(k % 4, kTile, 0.32f),
                              greens[static_cast<int>(Hash01(i, j, 3) * 2.99f)],
                              {.at = {(i + 0.5f) * kTile - length * 0.5f, 0.f, (j + 0.5f) * kTile - width * 0.5f},
                               .turn = Quaternion::Euler(0, 90.f * (k % 4), 0)});
            // Contact, the count in Cut and the empty-field test in Update all go by this tag.
            tile->SetTag("grass");
            auto* box = tile->AddComponent<engine::BoxCollider>();
            // A trigger, so the mower drives through the tile and the contact arrives in
            // OnTriggerEnter.
            box->SetIsTrigger(true);
            box->SetSize({kTile, 0.3f, kTile});
            box->SetCenter({0, 0.15f, 0});
            auto* animator = tile->AddComponent<engine::Animator>();
            animator->SetRuntimeAnimatorController(cut);
            // Contact enables it when the mower arrives; left on, the grass would shrink as soon
            // as the field appears.
            animator->SetEnabled(false);
        }
    return field;
}

engine::ParticleSystem* Clippings(engine::Transform* mower) {
    GameObject* go = GameObject::Create("Clippings", mower);
    go->transform()->SetLocalPosition({0.55f, 0.15f, -0.1f});
    // Points the cone to the mower's right and 30 degrees upward, away from the deck.
    go->transform()->SetLocalRotation(Quaternion::Euler(-30, 90, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Contact starts the system for each tile it cuts.
    ps->main.playOnAwake = false;
    ps->main.duration = 0.6f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.4f, 0.8f);
    ps->main.startSpeed = engine::MinMaxCurve(1.5f, 3.5f);
    ps->main.startSize = engine::MinMaxCurve(0.06f, 0.14f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.startColor = engine::MinMaxGradient(Color(0.45f, 0.75f, 0.3f), Color(0.7f, 0.85f, 0.35f));
    ps->main.gravityModifier = 0.8f;
    // Particles are simulated in the world, so clippings already thrown stay behind instead of
    // travelling with the mower.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 200;
    // One full play gives about 60 x 0.6 = 36 particles on top of the burst of 12. That leaves
    // room under the limit of 200, even though the system is restarted tile after tile.
    ps->emission.rateOverTime = 60.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 12.f)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 35.f;
    ps->shape.radius = 0.1f;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create("Particles/Alpha");
    m->SetMainTexture(art::Clipping());
    r->SetSharedMaterial(m);
    return ps;
}

GameObject* Mower(engine::Transform* parent, cubechase*& cutterOut) {
    // An empty parent holds the starting place, so HomeBtnPressed can bring the mower back by
    // zeroing its local position. At z = -5.6 the mower's box ends at -4.975, short of the field's
    // near edge at -4.6, and nothing is cut before it moves.
    GameObject* start = GameObject::Create("MowerStart", parent);
    start->transform()->SetLocalPosition({0, 0, -5.6f});
    GameObject* mower = GameObject::Create("Mower", start->transform());
    auto* body = mower->AddComponent<engine::Rigidbody>();
    // LookForward writes the transform directly, so forces and gravity must not move the body as
    // well.
    body->SetIsKinematic(true);
    auto* box = mower->AddComponent<engine::BoxCollider>();
    // At 0.95 wide the box covers a little over two tiles, and from y = 0 to 0.5 it overlaps the
    // grass triggers, which reach 0.3.
    box->SetSize({0.95f, 0.5f, 1.25f});
    box->SetCenter({0, 0.25f, 0});
    const Color red(0.88f, 0.16f, 0.12f), dark(0.12f, 0.12f, 0.13f), steel(0.72f, 0.74f, 0.78f),
        bag(0.22f, 0.45f, 0.22f);
    engine::Transform* t = mower->transform();
    kit::MeshPart(t, "Deck", Meshes::RoundedBox({0.9f, 0.22f, 1.f}, 0.08f, 4), art::Lit(red, 0.5f),
                  {.at = {0, 0.22f, 0.05f}});
    kit::MeshPart(t, "Motor", Meshes::Cylinder(0.22f, 0.3f, 20), art::Lit(dark, 0.4f), {.at = {0, 0.45f, 0.15f}});
    kit::MeshPart(t, "MotorCap", Meshes::Cylinder(0.18f, 0.08f, 20), art::Lit(red, 0.6f), {.at = {0, 0.62f, 0.15f}});
    kit::MeshPart(t, "Bag", Meshes::RoundedBox({0.6f, 0.35f, 0.45f}, 0.1f, 4), art::Lit(bag, 0.1f),
                  {.at = {0, 0.38f, -0.62f}});
    for (float side : {-1.f, 1.f})
        kit::MeshPart(t, "HandleBar", Meshes::Cylinder(0.025f, 0.55f, 8), art::Lit(steel, 0.7f),
                      {.at = {side * 0.28f, 0.6f, -0.75f}, .turn = Quaternion::Euler(-55, 0, 0)});
    kit::MeshPart(t, "Grip", Meshes::Capsule(0.04f, 0.7f, 10, 3), art::Lit(dark, 0.3f),
                  {.at = {0, 0.82f, -0.98f}, .turn = Quaternion::Euler(0, 0, 90)});
    // Lies at 0.02, above the field's ground at 0.005, so the two surfaces do not flicker through
    // each other.
    kit::MeshPart(t, "Shadow", Meshes::Plane(1.3f, 1.7f, 1),
                  [] {
                      auto m = engine::Material::Create("Unlit/Transparent");
                      m->SetMainTexture(art::Shadow());
                      return m;
                  }(),
                  {.at = {0.06f, 0.02f, -0.1f}});
    // Made before the tyres, because the loop below adds each tyre's animator to it.
    auto* steer = mower->AddComponent<LookForward>();
    steer->movingSpeed = 3.f;
    // One turn in 0.45 s. The clip ends at 360 degrees, the same pose as 0, so the repeat does not
    // show.
    auto spin = Looping("TyreSpin", "localEulerAngles.x", 0.45f, 0.f, 360.f, true);
    for (float x : {-0.47f, 0.47f})
        for (float z : {-0.35f, 0.42f}) {
            // The animation turns this empty hub about x. The cylinders hang below it with their
            // own turn of 90 degrees, which lays them on their side and would be disturbed if the
            // clip drove them directly.
            GameObject* hub = GameObject::Create("Tyre", t);
            hub->transform()->SetLocalPosition({x, 0.14f, z});
            kit::MeshPart(hub->transform(), "Wheel", Meshes::Cylinder(0.14f, 0.1f, 18), art::Lit(dark, 0.15f),
                          {.at = Vector3::zero, .turn = Quaternion::Euler(0, 0, 90)});
            kit::MeshPart(hub->transform(), "Hub", Meshes::Cylinder(0.06f, 0.11f, 12), art::Lit(steel, 0.6f),
                          {.at = Vector3::zero, .turn = Quaternion::Euler(0, 0, 90)});
            auto* tyre = hub->AddComponent<engine::Animator>();
            tyre->SetRuntimeAnimatorController(spin);
            tyre->SetEnabled(false);
            steer->_tyres.emplace_back(tyre);
        }
    auto* cutter = mower->AddComponent<cubechase>();
    cutter->ps = Clippings(t);
    // Runs from the start but muted. The cutting sound is then switched through the mute flag
    // alone, without starting or stopping the source.
    cutter->audiosource =
        kit::AddSound(mower, art::CuttingLoop(), {.volume = 0.5f, .loop = true, .playOnAwake = true, .mute = true});
    cutter->machinesound =
        kit::AddSound(mower, art::EngineLoop(), {.volume = 0.6f, .loop = true, .playOnAwake = true, .mute = false});
    // Equal to the engine sound's starting volume, so leaving the grass brings back the level the
    // mower began with.
    cutter->machineSoundHighValue = 0.6f;
    cutter->machineSoundLowValue = 0.35f;
    // Both components hold the same source, so this must follow the assignment of audiosource
    // above.
    steer->_grasscuttingSound = cutter->audiosource;
    // Handed back so that Build can fill in the template, the field, the meter and the switch,
    // which do not exist inside this function.
    cutterOut = cutter;
    return mower;
}

// Round the field: a fence, a red barn beyond it and trees either side (nothing to steer to).
void Farm(engine::Transform* root) {
    // The fence stands 0.35 outside the field. With the present sizes that gives x = -4.4 to 4.4
    // and z = -4.95 to 6.55; the width uses kAcross because the field is turned by a quarter.
    const float halfX = kAcross * kTile * 0.5f + 0.35f, z0 = kFieldAt.z - kAlong * kTile * 0.5f - 0.35f,
                z1 = kFieldAt.z + kAlong * kTile * 0.5f + 0.35f;
    auto wood = art::LitTexture(art::Planks(Color(0.72f, 0.55f, 0.36f)), {1, 1}, 0.05f);
    GameObject* fence = GameObject::Create("Fence", root);
    auto post = Meshes::Box({0.12f, 0.6f, 0.12f});
    // Posts stand 1.2 apart, ten along each side. The extra 0.01 keeps a last post that rounding
    // would otherwise push just past the end.
    for (float z = z0; z <= z1 + 0.01f; z += 1.2f)
        for (float x : {-halfX, halfX}) kit::MeshPart(fence->transform(), "Post", post, wood, {.at = {x, 0.3f, z}});
    for (float x = -halfX; x <= halfX + 0.01f; x += 1.2f)
        kit::MeshPart(fence->transform(), "Post", post, wood, {.at = {x, 0.3f, z1}});
    // Rails run at two heights along both sides and the far end. The near end has none, which
    // leaves the fence open where the mower starts.
    for (float y : {0.25f, 0.48f}) {
        for (float x : {-halfX, halfX})
            kit::MeshPart(fence->transform(), "Rail", Meshes::Box({0.06f, 0.08f, z1 - z0}), wood,
                          {.at = {x, y, (z0 + z1) * 0.5f}});
        kit::MeshPart(fence->transform(), "Rail", Meshes::Box({halfX * 2.f, 0.08f, 0.06f}), wood, {.at = {0, y, z1}});
    }
    GameObject* barn = GameObject::Create("Barn", root);
    barn->transform()->SetLocalPosition({-2.3f, 0, z1 + 2.2f});
    // LookForward does not drive toward a hit with this tag, so touching the barn does not pull
    // the mower out of the field.
    barn->SetTag("canvasitem");
    auto* barnBox = barn->AddComponent<engine::BoxCollider>();
    // One box stands in for the whole barn, because the ray needs a collider to find the tag. Its
    // height of 4.2 covers the walls at 2.4 and the roof's 1.3 on top.
    barnBox->SetSize({4.2f, 4.2f, 2.6f});
    barnBox->SetCenter({0, 2.1f, 0});
    kit::MeshPart(barn->transform(), "Walls", Meshes::Box({4.f, 2.4f, 2.4f}),
                  art::LitTexture(art::Planks(Color(0.75f, 0.18f, 0.14f)), {3, 2}, 0.05f), {.at = {0, 1.2f, 0}});
    // Starts at the top of the walls and reaches 0.2 past them on each side.
    kit::MeshPart(barn->transform(), "Roof", art::Roof(4.4f, 2.8f, 1.3f), art::Lit(Color(0.35f, 0.32f, 0.3f), 0.2f),
                  {.at = {0, 2.4f, 0}});
    kit::MeshPart(barn->transform(), "Door", Meshes::Box({1.3f, 1.6f, 0.05f}),
                  art::Lit(Color(0.95f, 0.92f, 0.85f), 0.1f), {.at = {0, 0.8f, -1.21f}});
    // Its front lies at -1.25, slightly ahead of the door frame at -1.235 and the wall at -1.2, so
    // the layers stay apart.
    kit::MeshPart(barn->transform(), "DoorPanel", Meshes::Box({1.1f, 1.4f, 0.06f}),
                  art::LitTexture(art::Planks(Color(0.7f, 0.16f, 0.12f)), {1, 1}, 0.05f), {.at = {0, 0.8f, -1.22f}});
    // All of these lie outside the fence. Only the fifth follows z1; the others are fixed and need
    // checking if the field grows.
    const Vector3 trees[] = {{-6.1f, 0, -3.5f}, {6.2f, 0, -1.f},      {-6.2f, 0, 3.2f},
                             {6.1f, 0, 5.5f},   {3.6f, 0, z1 + 2.3f}, {-5.6f, 0, 9.f}};
    for (const Vector3& at : trees) {
        GameObject* tree = GameObject::Create("Tree", root);
        tree->transform()->SetLocalPosition(at);
        tree->SetTag("canvasitem");
        auto* trunkBox = tree->AddComponent<engine::BoxCollider>();
        trunkBox->SetSize({1.8f, 3.2f, 1.8f});
        trunkBox->SetCenter({0, 1.6f, 0});
        kit::MeshPart(tree->transform(), "Trunk", Meshes::Cylinder(0.16f, 1.4f, 10),
                      art::Lit(Color(0.45f, 0.3f, 0.18f), 0.05f), {.at = {0, 0.7f, 0}});
        kit::MeshPart(tree->transform(), "Crown", Meshes::Sphere(1.7f, 18, 12),
                      art::Lit(Color(0.22f, 0.5f, 0.2f), 0.05f), {.at = {0, 2.0f, 0}});
        kit::MeshPart(tree->transform(), "Crown2", Meshes::Sphere(1.1f, 16, 10),
                      art::Lit(Color(0.3f, 0.6f, 0.24f), 0.05f), {.at = {0.35f, 2.5f, -0.3f}});
    }
}

GameObject* Build(engine::TemplateBuilder& b) {
    // Defines the tags before the objects below are given them and before the game looks them up.
    for (const char* tag : {"grass", "farmingplane", "canvasitem", "FarmingGameNew"}) engine::Tags::Define(tag);
    GameObject* root = b.Object("GoFarming");

    GameObject* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    Quaternion look = Quaternion::Euler(55, 0, 0);
    camGo->transform()->SetLocalRotation(look);
    // Steps 30 units back along the line of sight from the field's centre, to about (0, 24.6,
    // -16.4), so the centre sits mid-screen. The clip range of 1 to 80 and the steering ray of 100
    // both reach well past the ground.
    camGo->transform()->SetLocalPosition(Vector3(0, 0, 0.8f) - (look * Vector3::forward) * 30.f);
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9.6f;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 80.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // The same colour as the meadow texture's base.
    cam->backgroundColor = Color(0.3f, 0.56f, 0.22f);
    cam->depth = 1;

    GameObject* sunGo = GameObject::Create("Sun", root->transform());
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(50, -35, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1.f, 0.97f, 0.9f);
    sun->intensity = 0.75f;
    kit::SceneLighting(root, Color(0.62f, 0.68f, 0.75f), Color(0.5f, 0.55f, 0.5f), Color(0.3f, 0.32f, 0.25f), sun);

    kit::MeshPart(root->transform(), "Meadow", Meshes::Plane(44.f, 44.f, 1),
                  art::LitTexture(art::Meadow(), {12, 12}, 0.f), {.at = {0, -0.01f, 2.f}});
    Farm(root->transform());

    GameObject* holder = GameObject::Create("FarmingGameNew", root->transform());
    // LayOutField finds the parent for new fields by this tag; without it no field can be laid
    // out.
    holder->SetTag("FarmingGameNew");
    // Hangs under the root and is switched off, so its tiles neither show nor count as grass.
    // cubechase copies it and must never cut or destroy it.
    GameObject* fieldTemplate = Field(root->transform(), "FieldTemplate");
    fieldTemplate->SetActive(false);
    // Laid out already active, with the same place and turn that LayOutField gives later ones, so
    // play begins without a copy being made.
    GameObject* first = Field(holder->transform(), "Field");
    first->transform()->SetLocalPosition(kFieldAt);
    first->transform()->SetLocalRotation(Quaternion::Euler(0, -90, 0));

    cubechase* cutter = nullptr;
    Mower(root->transform(), cutter);
    cutter->fieldTemplates.emplace_back(fieldTemplate);
    cutter->vec = kFieldAt;
    // Without this the emptied first field would not be destroyed when the second one is laid out.
    cutter->currentField = first;

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* pill = ui::MakeImage(canvas.rect, "MeterPill", ui::At({0.5f, 1}, {0, -120}, {300, 120}),
                               engine::Shapes::RoundedRect(128, 64, 30), Color(0.1f, 0.2f, 0.08f, 0.55f), false);
    cutter->_cuttingMeter = ui::MakeLabel(pill->transform(), "CuttingMeter", ui::Fill(), "0 m", 64,
                                          {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 30});
    auto* toggleGo = GameObject::Create("VibrationToggle", canvas.rect->transform());
    ui::PlaceRect(toggleGo, ui::At({0, 0}, {130, 250}, {140, 140}));
    auto* back = ui::AddImage(toggleGo, art::VibrationIcon(), Color::white, true);
    auto* cross = ui::MakeImage(toggleGo, "Off", ui::Fill(), art::VibrationOffMark(), Color::white, false);
    auto* toggle = toggleGo->AddComponent<engine::Toggle>();
    toggle->targetGraphic = back;
    toggle->graphic = cross;
    // The switch starts off, so HapticSequence passes false to the buzz until the player turns it
    // on.
    toggle->SetIsOnWithoutNotify(false);
    kit::KeepAboveBanner(toggleGo->GetComponent<engine::RectTransform>());
    cutter->_vibrate = toggle;
    return root;
}

// A red mower on a field half mown, stripes behind it and tall grass ahead.
void DrawIcon(engine::Painter& p) {
    // What is drawn later covers what came before, so the order runs from background and grass
    // through the shadow to the mower.
    kit::IconBackground(p, Color(0.6f, 0.86f, 0.45f), Color(0.3f, 0.6f, 0.22f));
    // Stripe centres are 0.1 apart and each reaches 0.05 to either side, so the four meet without
    // gaps.
    for (int s = 0; s < 4; ++s)
        p.RoundedRect({0.28f + 0.1f * s, 0.36f}, {0.05f, 0.22f}, 0.f,
                      Paint::Solid(s % 2 ? Color(0.62f, 0.8f, 0.4f) : Color(0.54f, 0.74f, 0.34f)));
    // Blades are scattered over x from 0.62 to 0.9 only, which leaves the left side looking mown.
    for (int k = 0; k < 40; ++k) {
        float x = 0.62f + 0.28f * Hash01(k, 1, 5), y = 0.18f + 0.6f * Hash01(k, 2, 5);
        p.Line({x, y}, {x + 0.01f, y + 0.06f}, 0.012f, Paint::Solid(Color(0.2f, 0.5f + 0.2f * Hash01(k, 3, 5), 0.18f)));
    }
    kit::SoftShadow(p, {0.5f, 0.44f}, {0.16f, 0.05f});
    p.RoundedRect({0.5f, 0.55f}, {0.13f, 0.09f}, 0.04f,
                  Paint::Linear({0, 0.64f}, Color(0.98f, 0.3f, 0.22f), {0, 0.46f}, Color(0.72f, 0.1f, 0.08f)));
    p.Circle({0.5f, 0.6f}, 0.06f, Paint::Solid(Color(0.15f, 0.15f, 0.16f)));
    p.Circle({0.5f, 0.62f}, 0.04f, Paint::Solid(Color(0.9f, 0.2f, 0.15f)));
    for (float x : {0.38f, 0.62f}) p.Circle({x, 0.47f}, 0.045f, Paint::Solid(Color(0.1f, 0.1f, 0.1f)));
    p.Line({0.42f, 0.62f}, {0.34f, 0.84f}, 0.02f, Paint::Solid(Color(0.75f, 0.77f, 0.8f)));
    p.Line({0.58f, 0.62f}, {0.5f, 0.84f}, 0.02f, Paint::Solid(Color(0.75f, 0.77f, 0.8f)));
    p.Line({0.32f, 0.84f}, {0.52f, 0.84f}, 0.03f, Paint::Solid(Color(0.15f, 0.15f, 0.16f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "Go Farming",
    .prefab = "GoFarming",
    .build = Build,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
    .onHomeButton =
        [](engine::GameObject* game) {
            // The cutter sits on the mower, below the root, hence the search through the children.
            // A null game or one without a cutter is passed over.
            if (auto* cutter = game ? game->GetComponentInChildren<cubechase>() : nullptr) cutter->HomeBtnPressed();
        },
});

}  // namespace games::lawnmower
