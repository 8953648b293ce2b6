// The snow games' trees and their designer data, their icons and the registration of both tiles.
#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/lighting.h"
#include "games/cleaning/snow/snow_art.h"
#include "games/cleaning/snow/snow_field.h"
#include "games/cleaning/snow/snow_shovel.h"
#include "games/common/builders.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"

namespace games::snow {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Paint;
using engine::Painter;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

engine::Camera* Camera(TemplateBuilder& b, GameObject* root, float pitch, float size, Vector3 focus) {
    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    Quaternion look = Quaternion::Euler(pitch, 0, 0);
    camGo->transform()->SetLocalRotation(look);
    camGo->transform()->SetLocalPosition(focus - (look * Vector3::forward) * 30.f);
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 80.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.78f, 0.85f, 0.92f);
    return cam;
}

// The light is set up before SceneLighting is called, because that call takes the finished sun as
// its last argument.
void Lighting(TemplateBuilder& b, GameObject* root) {
    GameObject* sunGo = b.Child(root, "Sun");
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(55, -35, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1.f, 0.97f, 0.94f);
    sun->intensity = 0.8f;
    kit::SceneLighting(root, Color(0.75f, 0.8f, 0.9f), Color(0.62f, 0.66f, 0.72f), Color(0.45f, 0.46f, 0.5f), sun);
}

// Builds a white puff emitter that both games share, each with its own rate and size. It doesn't
// play on awake, so whoever receives the pointer has to start it. A rate of 0 gives no steady
// stream, which leaves room for a caller to add a burst instead. Grains come out between half of
// size and size, so 0.4 gives 0.2 to 0.4.
engine::ParticleSystem* Puffs(TemplateBuilder& b, GameObject* parent, const std::string& name, int rate, float size) {
    GameObject* go = b.Child(parent, name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = true;
    ps->main.duration = 1.f;
    ps->main.startLifetime = engine::MinMaxCurve(0.3f, 0.6f);
    ps->main.startSpeed = engine::MinMaxCurve(0.8f, 2.2f);
    ps->main.startSize = engine::MinMaxCurve(size * 0.5f, size);
    ps->main.startColor = engine::MinMaxGradient(Color(1, 1, 1, 0.95f), Color(0.85f, 0.9f, 1.f, 0.8f));
    ps->main.gravityModifier = engine::MinMaxCurve(0.6f);
    // World space leaves the grains where they were thrown when the object carrying the emitter
    // moves on. In local space the whole cloud would slide along with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = static_cast<float>(rate);
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 35.f;
    ps->shape.radius = 0.15f;
    // The cone opens along the object's forward axis; tilting that axis by -60 degrees about x
    // throws the grains up and a little forward, and the gravity of 0.6 then brings them down.
    go->transform()->SetLocalRotation(Quaternion::Euler(-60, 0, 0));
    ps->colorOverLifetime.enabled = true;
    // Both ends are white, so the tint from startColor is kept and only the alpha runs down.
    // Grains fade out instead of vanishing at once.
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create("Particles/Alpha");
    m->SetMainTexture(engine::Shapes::RadialGradient(48, Color::white, Color(1, 1, 1, 0))->texture());
    r->SetSharedMaterial(m);
    return ps;
}

// The slider component sits on the background image and drives the fill through fillRect. The area
// between them is inset by 8, which keeps a rim of the background visible round the fill. The
// slider is not interactable, so a player can't drag the progress; it moves only when code sets
// its value.
engine::Slider* ProgressBar(engine::Transform* parent, const ui::Place& place, Color fill) {
    auto* back = ui::MakeImage(parent, "Progress", place, engine::Shapes::RoundedRect(128, 48, 24),
                               Color(0.1f, 0.2f, 0.35f, 0.45f), false);
    auto* area = ui::MakeRect(back->transform(), "Fill Area", ui::Fill(8));
    auto* bar = ui::MakeImage(area, "Fill", ui::Fill(), engine::Shapes::RoundedRect(128, 48, 20), fill, false);
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = bar->rectTransform();
    slider->SetInteractable(false);
    slider->SetValue(0);
    return slider;
}

// The panel is returned inactive, and children can still be added to it in that state, as the
// plough game does with its button. Showing it is the receiver's job: the shovel game hands it to
// SnowProgressUI, while the plough game activates it from its completion listener.
engine::GameObject* DonePanel(engine::Transform* parent, const char* text) {
    auto* panel = ui::MakeImage(parent, "CompletePanel", ui::At({0.5f, 0.5f}, {0, 380}, {760, 220}),
                                engine::Shapes::RoundedRect(128, 64, 30), Color(1, 1, 1, 0.9f), false);
    ui::MakeLabel(panel->transform(), "Text", ui::Fill(10), text, 84,
                  {.color = Color(0.15f, 0.45f, 0.75f), .fontStyle = engine::FontStyle::Bold});
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// The street past the near end of the scene: a kerbed pavement, the snow pushed against the kerb and
// the road with its lane marks, so the ground goes on down to the screen's bottom edge.
void Street(GameObject* root, float fromZ, float groundY) {
    constexpr float kPavement = 1.4f;
    // All of the street is laid out from fromZ towards negative z. For fromZ -6.2 the pavement
    // covers -6.2 to -7.6 with its centre at -6.9, the kerb is centred on -7.6, and the road, 8
    // deep and centred 4 further on, runs from -7.6 to -15.6.
    const float pavementZ = fromZ - kPavement * 0.5f, kerbZ = fromZ - kPavement;
    kit::MeshPart(root, "Pavement", Meshes::Box({40, 0.06f, kPavement}), art::Lit(Color(0.58f, 0.6f, 0.64f), 0.2f),
                  {.at = {0, groundY + 0.03f, pavementZ}});
    // Thirteen joints, one every 1.4 units from -8.4 to 8.4. Their tops reach 0.062 above groundY
    // against 0.06 for the pavement; at equal heights the two surfaces would flicker.
    for (int i = -6; i <= 6; ++i)
        kit::MeshPart(root, "PavementJoint", Meshes::Box({0.04f, 0.062f, kPavement}),
                      art::Lit(Color(0.42f, 0.44f, 0.48f)), {.at = {i * 1.4f, groundY + 0.031f, pavementZ}});
    kit::MeshPart(root, "StreetKerb", Meshes::Box({40, 0.1f, 0.18f}), art::Lit(Color(0.5f, 0.52f, 0.56f), 0.2f),
                  {.at = {0, groundY + 0.05f, kerbZ}});
    kit::MeshPart(
        root, "KerbSnow", Meshes::Sphere(1.f, 24, 8), art::Lit(Color(0.95f, 0.97f, 1.f), 0.2f),
        {.at = {0, groundY + 0.05f, kerbZ - 0.16f}, .turn = Quaternion::identity, .scale = {20.f, 0.12f, 0.2f}});
    kit::MeshPart(root, "Road", Meshes::Plane(40, 8, 1), art::Lit(Color(0.3f, 0.32f, 0.36f), 0.3f),
                  {.at = {0, groundY + 0.01f, kerbZ - 4.f}});
    // Marks 1.3 long at steps of 2.6 leave gaps as long as themselves. Each spans 0.014 to 0.026
    // above groundY, so it stays clear of the road surface at 0.01.
    for (int i = -3; i <= 3; ++i)
        kit::MeshPart(root, "LaneMark", Meshes::Box({1.3f, 0.012f, 0.14f}), art::Lit(Color(0.97f, 0.97f, 0.92f), 0.3f),
                      {.at = {i * 2.6f, groundY + 0.02f, kerbZ - 1.6f}});
}

// ---------------------------------------------------------------- the shovel game

constexpr float kDriveWidth = 7.f, kDriveLength = 11.f;

// Builds the whole tree under one root and wires the parts together by pointer. The dig controller
// is given the camera, the driveway's collider and painter, the shovel's transforms, the puffs and
// the sound; SnowProgressUI is given the same painter and the widgets to show its progress. The
// driveway must therefore be built before both of them.
GameObject* BuildSnowShovel(TemplateBuilder& b) {
    art::RegisterShaders();
    GameObject* root = b.Object("SnowShovel");
    engine::Camera* cam = Camera(b, root, 58.f, 7.6f, {0, 0, -0.6f});
    Lighting(b, root);

    // The lawn banked with snow round the driveway, and a low fence on each side.
    kit::MeshPart(root, "Lawn", Meshes::Plane(30, 30, 1), art::Lit(Color(0.93f, 0.95f, 1.f), 0.1f, art::SnowTexture()),
                  {.at = {0, -0.05f, 0}});
    // At 3.62 with a width of 0.22 the inner face of a kerb is at 3.51, just outside the
    // driveway's half width of 3.5. A change to kDriveWidth needs these positions moved as well.
    for (float x : {-3.62f, 3.62f})
        kit::MeshPart(root, "Kerb", Meshes::Box({0.22f, 0.16f, kDriveLength + 0.4f}),
                      art::Lit(Color(0.52f, 0.54f, 0.58f), 0.2f), {.at = {x, 0.02f, 0}});
    for (float x : {-4.05f, 4.05f}) {
        for (int i = 0; i < 7; ++i) {
            // The seven posts stand from z -6 to 6 in steps of 2, and the rail of 13 runs half a
            // unit past the last post at either end.
            float z = -6.f + i * 2.f;
            kit::MeshPart(root, "Post", Meshes::Box({0.18f, 0.9f, 0.18f}), art::Lit(Color(0.5f, 0.33f, 0.2f)),
                          {.at = {x, 0.4f, z}});
            kit::MeshPart(root, "Cap", Meshes::Sphere(0.16f, 12, 8), art::Lit(Color(0.97f, 0.98f, 1.f), 0.3f),
                          {.at = {x, 0.88f, z}, .turn = Quaternion::identity, .scale = {1.2f, 0.6f, 1.2f}});
        }
        kit::MeshPart(root, "Rail", Meshes::Box({0.08f, 0.1f, 13.f}), art::Lit(Color(0.55f, 0.37f, 0.22f)),
                      {.at = {x, 0.65f, 0}});
        kit::MeshPart(root, "Bank", Meshes::Sphere(1.f, 24, 12), art::Lit(Color(0.95f, 0.97f, 1.f), 0.2f),
                      {.at = {x * 0.95f, -0.2f, 0}, .turn = Quaternion::identity, .scale = {0.9f, 0.5f, 7.f}});
    }

    // The driveway meets the street at its near end.
    Street(root, -6.2f, -0.05f);

    // The driveway: snow over ice, cleared through the painter's mask.
    GameObject* drive =
        kit::MeshPart(root, "Driveway", Meshes::Plane(kDriveWidth, kDriveLength, 20), nullptr, {.at = {0, 0, 0}});
    // The collider takes its mesh from the driveway's own filter, so the surface that is hit is
    // the one that is drawn. It goes to the dig controller as snowSurfaceCollider further down.
    auto* collider = drive->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(drive->GetComponent<engine::MeshFilter>()->sharedMesh());
    // The driveway was made with a null material; the shader and both textures are given to the
    // painter instead. With paintOnMouse off, the painter is left to the dig controller, which
    // receives it as snowPainter.
    auto* painter = drive->AddComponent<SnowRemovalPainter>();
    painter->snowRemovalShader = art::kMaskShader;
    painter->snowTexture = art::SnowTexture();
    painter->iceTexture = art::IceTexture();
    painter->maskResolution = 512;
    painter->brushRadius = 30;
    painter->paintOnMouse = false;
    // Over a surface of 7 by 11 this makes one repeat 2.8 by 2.75 units, close to square, so the
    // snow pattern isn't stretched. New driveway dimensions need a new tiling.
    painter->textureTiling = {2.5f, 4.f};
    painter->inputCamera = cam;

    // The shovel: a red blade on an ash handle; the tip is the blade's front edge.
    GameObject* shovel = b.Child(root, "Shovel");
    shovel->transform()->SetLocalPosition({0, 0.15f, -4.f});
    // The shovel has two levels: the root, which also carries the controller and the sound, and
    // this child with the visible parts. The controller gets both transforms, so the look can be
    // tilted or shifted without moving the root. The tip hangs under the visual and follows either
    // one.
    GameObject* visual = b.Child(shovel, "Visual");
    kit::MeshPart(visual, "Blade", Meshes::RoundedBox({1.1f, 0.05f, 0.75f}, 0.02f, 4),
                  art::Lit(Color(0.85f, 0.12f, 0.12f), 0.5f), {.at = {0, 0, 0.2f}});
    kit::MeshPart(visual, "Edge", Meshes::Box({1.1f, 0.04f, 0.06f}), art::Lit(Color(0.75f, 0.77f, 0.8f), 0.8f),
                  {.at = {0, -0.01f, 0.58f}});
    kit::MeshPart(visual, "BackWall", Meshes::RoundedBox({1.1f, 0.25f, 0.05f}, 0.02f, 4),
                  art::Lit(Color(0.75f, 0.1f, 0.1f), 0.5f), {.at = {0, 0.12f, -0.16f}});
    kit::MeshPart(visual, "Handle", Meshes::Cylinder(0.045f, 2.f, 12), art::Lit(Color(0.78f, 0.62f, 0.42f), 0.3f),
                  {.at = {0, 0.75f, -0.85f}, .turn = Quaternion::Euler(-40, 0, 0)});
    // The handle is 2 long, centred at (0.75, -0.85) in y and z and leaning back 40 degrees, so
    // its upper end is at about y 1.52, z -1.49. The grip sits there, turned by 90 degrees to lie
    // across the handle. Changing the handle's length, place or angle means working this point out
    // again.
    kit::MeshPart(visual, "Grip", Meshes::Capsule(0.06f, 0.45f, 12, 4), art::Lit(Color(0.12f, 0.12f, 0.14f), 0.4f),
                  {.at = {0, 1.52f, -1.5f}, .turn = Quaternion::Euler(0, 0, 90)});
    GameObject* tip = b.Child(visual, "Tip");
    // With the shovel at height 0.15, the offset of -0.1 puts the tip 0.05 above the driveway's
    // surface at 0. The puffs are parented to it and so start at the blade.
    tip->transform()->SetLocalPosition({0, -0.1f, 0.45f});
    auto* dig = shovel->AddComponent<ShovelMouseDigController>();
    dig->inputCamera = cam;
    dig->snowSurfaceCollider = collider;
    dig->snowPainter = painter;
    dig->shovelRoot = shovel->transform();
    dig->shovelVisual = visual->transform();
    dig->shovelTip = tip->transform();
    dig->digParticles = Puffs(b, tip, "DigPuffs", 60, 0.35f);
    dig->digLoopAudio = kit::AddSound(
        shovel,
        engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Brown, .seconds = 2.f, .volume = 0.45f, .lowpassHz = 1800, .seed = 71}),
        {.volume = 0.5f, .loop = true});

    // This local shares its name with the namespace alias. Before a double colon the compiler
    // ignores variables, so ui::At still means engine::ui, while ui.rect is the canvas made here.
    kit::GameCanvas ui = kit::AddGameCanvas(root);
    auto* progress = root->AddComponent<SnowProgressUI>();
    progress->painter = painter;
    progress->slider = ProgressBar(ui.rect, ui::At({0.5f, 1}, {0, -120}, {560, 64}), Color(0.35f, 0.7f, 1.f));
    progress->percentageText = ui::MakeLabel(ui.rect, "Percent", ui::At({0.5f, 1}, {0, -200}, {300, 80}), "0%", 60,
                                             {.color = Color(0.12f, 0.3f, 0.5f), .fontStyle = engine::FontStyle::Bold});
    progress->completePanel = DonePanel(ui.rect, "All clear!");
    // A second after the surface is cleared: a chime and a burst of sparkles over the driveway.
    auto* cheer = root->AddComponent<engine::AudioSource>();
    cheer->playOnAwake = false;
    cheer->clip =
        engine::synth::Melody(engine::synth::Instrument::Bell, {{76, 0, 0}, {79, 0.12f, 0}, {84, 0.24f, 0.8f}}, 0.6f);
    // A rate of 0 turns off the steady stream, and one burst of 80 at time 0 takes its place. The
    // loop has to be off too, or the burst would come again after each one-second cycle. The
    // radius of 3 spreads it across most of the driveway's width.
    auto* sparkle = Puffs(b, root, "Sparkle", 0, 0.3f);
    sparkle->main.loop = false;
    sparkle->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 80)});
    sparkle->shape.radius = 3.f;
    sparkle->transform()->SetLocalPosition({0, 0.3f, 0});
    // The listener holds Refs instead of raw pointers and asks each one again when it runs, so a
    // component that has been destroyed by then is skipped.
    engine::Ref<engine::AudioSource> cheerRef = cheer;
    engine::Ref<engine::ParticleSystem> sparkleRef = sparkle;
    painter->onShowRemovalCompleteUI.AddPersistentListener([cheerRef, sparkleRef] {
        if (auto* c = cheerRef.get()) c->Play();
        if (auto* s = sparkleRef.get()) s->Play();
    });
    return root;
}

// A red shovel clearing a strip of a snowy driveway.
void DrawShovelIcon(Painter& p) {
    // Later shapes cover earlier ones, so the order matters: the background first, then the snow,
    // the cleared strip over it, and the blade after the handle so that it hides the handle's
    // lower end.
    kit::IconBackground(p, Color(0.8f, 0.88f, 0.97f), Color(0.55f, 0.7f, 0.9f));
    p.RoundedRect({0.5f, 0.42f}, {0.36f, 0.3f}, 0.04f, Paint::Solid(Color(0.97f, 0.98f, 1.f)));
    p.Polygon({{0.3f, 0.12f}, {0.5f, 0.12f}, {0.58f, 0.6f}, {0.42f, 0.6f}},
              Paint::Linear({0, 0.6f}, Color(0.6f, 0.72f, 0.84f), {0, 0.12f}, Color(0.3f, 0.35f, 0.42f)));
    p.Line({0.62f, 0.62f}, {0.82f, 0.9f}, 0.035f, Paint::Solid(Color(0.78f, 0.62f, 0.42f)));
    p.RoundedRect({0.55f, 0.6f}, {0.14f, 0.07f}, 0.03f,
                  Paint::Linear({0, 0.67f}, Color(0.95f, 0.25f, 0.2f), {0, 0.53f}, Color(0.7f, 0.08f, 0.08f)), -30.f);
    for (int i = 0; i < 5; ++i)
        p.Circle({0.2f + 0.15f * i, 0.85f - 0.04f * (i % 2)}, 0.018f, Paint::Solid(Color::white));
}

// ---------------------------------------------------------------- the plough game

GameObject* Wheel(TemplateBuilder& b, GameObject* parent, Vector3 at, std::vector<engine::Ref<TyreSpin>>& tyres) {
    // Builds one wheel round a hub and adds its spin component to tyres, which for the plough is
    // the list held by the vehicle's controls. Tyre and rim are cylinders turned by 90 degrees so
    // that their axis runs sideways. The callers' height of 0.32 equals the tyre's radius, so the
    // wheels touch the vehicle's own zero height.
    GameObject* hub = b.Child(parent, "Wheel");
    hub->transform()->SetLocalPosition(at);
    kit::MeshPart(hub, "Tyre", Meshes::Cylinder(0.32f, 0.26f, 18), art::Lit(Color(0.1f, 0.1f, 0.12f), 0.15f),
                  {.at = {0, 0, 0}, .turn = Quaternion::Euler(0, 0, 90)});
    kit::MeshPart(hub, "Rim", Meshes::Cylinder(0.17f, 0.28f, 12), art::Lit(Color(0.75f, 0.76f, 0.8f), 0.6f),
                  {.at = {0, 0, 0}, .turn = Quaternion::Euler(0, 0, 90)});
    // A turning round tyre looks the same at every angle. This bar is 0.28 wide against 0.26 for
    // the tyre, so it shows 0.01 on each side and makes the turning visible.
    kit::MeshPart(hub, "Tread", Meshes::Box({0.28f, 0.06f, 0.5f}), art::Lit(Color(0.2f, 0.2f, 0.22f), 0.1f),
                  {.at = {0, 0, 0}});
    auto* spin = hub->AddComponent<TyreSpin>();
    // The wheels start at rest; a spin component has to be enabled before it turns its hub.
    spin->SetEnabled(false);
    tyres.emplace_back(spin);
    return hub;
}

// Builds the plough game in the order its parts need one another: the field with its deformer, the
// vehicle with the pusher volume that meets the snow, then the mission manager, which is given the
// deformer to follow and the widgets to fill. The mission's completion event brings up the final
// panel and the chime.
GameObject* BuildSnowPlow(TemplateBuilder& b) {
    art::RegisterShaders();
    engine::Tags::Define("canvasitem");
    GameObject* root = b.Object("SnowPlow");
    engine::Camera* cam = Camera(b, root, 58.f, 8.6f, {0, 0, -0.8f});
    Lighting(b, root);

    // The ground round the field: a wide snowy verge the vehicle may drive onto.
    GameObject* ground =
        kit::MeshPart(root, "Ground", Meshes::Plane(40, 40, 1),
                      art::Lit(Color(0.86f, 0.9f, 0.97f), 0.1f, art::SnowTexture()), {.at = {0, -0.4f, 0}});
    // The drawn plane has no thickness, so a thin box stands in for it in physics, reaching from y
    // -0.41 to -0.39.
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 0.02f, 40});
    // The field's half width is 4 and a pine's radius 0.55, so at 4.6 the branches end at 4.05,
    // just outside the snow.
    for (float x : {-4.6f, 4.6f})
        for (int i = 0; i < 6; ++i) {
            float z = -5.5f + i * 2.2f;
            kit::MeshPart(root, "Pine", Meshes::Cone(0.55f, 1.6f, 14), art::Lit(Color(0.16f, 0.38f, 0.26f), 0.1f),
                          {.at = {x, 0.5f, z}});
            kit::MeshPart(root, "PineSnow", Meshes::Cone(0.4f, 0.7f, 14), art::Lit(Color(0.96f, 0.97f, 1.f), 0.2f),
                          {.at = {x, 1.05f, z}});
        }

    // The road along the field's near side.
    Street(root, -6.3f, -0.4f);

    // The snow field.
    GameObject* field = b.Child(root, "SnowField");
    // Filter and collider are added without a mesh; the field's dimensions go to
    // GridPlaneGenerator. Both are already on the object when the generator and the deformer are
    // added.
    field->AddComponent<engine::MeshFilter>();
    auto fieldMat = engine::Material::Create(art::kFieldShader);
    fieldMat->SetMainTexture(art::SnowTexture());
    fieldMat->SetMainTextureScale({2.5f, 3.5f});
    field->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(fieldMat);
    field->AddComponent<engine::MeshCollider>();
    auto* grid = field->AddComponent<GridPlaneGenerator>();
    grid->width = 8.f;
    grid->length = 12.f;
    // 8 units over 32 segments and 12 over 48 both give cells of 0.25, so dents get the same
    // detail in either direction. Keep the two ratios equal when resizing the field.
    grid->xSegments = 32;
    grid->zSegments = 48;
    auto* deformer = field->AddComponent<SnowSurfaceDeformer>();
    // A radius of 0.95 makes a dent 1.9 across, a little narrower than the pusher volume of 2 and
    // the blade of 2.1. It reaches almost four grid cells from its centre, enough vertices for a
    // smooth slope.
    deformer->deformRadius = 0.95f;
    deformer->deformStrength = 0.14f;
    deformer->maxDeformDepth = 0.3f;
    // Full weight under the blade's middle, none at its ends.
    deformer->falloff = engine::AnimationCurve::EaseInOut(0, 0, 0.45f, 1);
    deformer->deformAudioSource = field->AddComponent<engine::AudioSource>();
    deformer->deformAudioSource->playOnAwake = false;
    // Three variants of the crunch at 220, 260 and 300. The subtraction is unsigned, so a seed
    // below 81 would wrap round to a huge frequency; 81 has to stay the lowest.
    for (uint32_t seed : {81u, 82u, 83u})
        deformer->deformClips.push_back(engine::synth::Squish(
            {.seconds = 0.14f, .frequency = 220.f + 40.f * (seed - 81), .wetness = 0.1f, .volume = 0.5f, .seed = seed},
            "Crunch" + std::to_string(seed)));

    // The plough: an orange truck with a yellow blade; the pressing volume sits under the blade.
    GameObject* car = b.Child(root, "Vehicle");
    car->transform()->SetLocalPosition({0, 0, -7.2f});
    auto* body = car->AddComponent<engine::Rigidbody>();
    // A kinematic body isn't moved by gravity or by collisions, which leaves its motion to code.
    body->SetIsKinematic(true);
    auto* controls = car->AddComponent<CarMovementControls>();
    controls->mainCam = cam;
    controls->movingSpeed = 8.f;
    controls->positionLerpSpeed = 0.4f;
    controls->rotationSpeed = 6.f;
    kit::MeshPart(car, "Chassis", Meshes::Box({1.25f, 0.3f, 2.1f}), art::Lit(Color(0.2f, 0.2f, 0.23f), 0.3f),
                  {.at = {0, 0.42f, 0}});
    kit::MeshPart(car, "Bed", Meshes::RoundedBox({1.2f, 0.55f, 1.1f}, 0.06f, 4),
                  art::Lit(Color(0.95f, 0.48f, 0.1f), 0.4f), {.at = {0, 0.85f, -0.45f}});
    kit::MeshPart(car, "Cab", Meshes::RoundedBox({1.15f, 0.75f, 0.85f}, 0.1f, 4),
                  art::Lit(Color(0.97f, 0.52f, 0.12f), 0.5f), {.at = {0, 0.95f, 0.5f}});
    // The cab's front face is at z 0.925 and this pane reaches from 0.91 to 0.95, so it is sunk
    // into the cab and still stands out enough to be seen.
    kit::MeshPart(car, "Windscreen", Meshes::Box({0.98f, 0.34f, 0.04f}), art::Lit(Color(0.25f, 0.4f, 0.6f), 0.9f),
                  {.at = {0, 1.1f, 0.93f}});
    kit::MeshPart(car, "Beacon", Meshes::Sphere(0.09f, 12, 8), art::Lit(Color(1.f, 0.8f, 0.1f), 0.8f),
                  {.at = {0, 1.36f, 0.5f}});
    kit::MeshPart(car, "Blade", Meshes::RoundedBox({2.1f, 0.55f, 0.12f}, 0.04f, 4),
                  art::Lit(Color(0.98f, 0.82f, 0.12f), 0.5f),
                  {.at = {0, 0.3f, 1.42f}, .turn = Quaternion::Euler(-18, 0, 0)});
    kit::MeshPart(car, "BladeArm", Meshes::Box({0.5f, 0.12f, 0.5f}), art::Lit(Color(0.2f, 0.2f, 0.23f), 0.3f),
                  {.at = {0, 0.35f, 1.1f}});
    for (Vector3 at : {Vector3(-0.66f, 0.32f, 0.65f), Vector3(0.66f, 0.32f, 0.65f), Vector3(-0.66f, 0.32f, -0.65f),
                       Vector3(0.66f, 0.32f, -0.65f)})
        Wheel(b, car, at, controls->_tyres);
    GameObject* pusher = b.Child(car, "Pusher");
    pusher->transform()->SetLocalPosition({0, 0.05f, 1.45f});
    // A trigger reports overlaps without blocking the vehicle. While the vehicle is at height 0
    // the box spans y -0.4 to 0.5, so it still reaches snow already pressed down by the full
    // maxDeformDepth of 0.3.
    auto* volume = pusher->AddComponent<engine::BoxCollider>();
    volume->SetSize({2.f, 0.9f, 0.7f});
    volume->SetIsTrigger(true);
    auto* trigger = pusher->AddComponent<SnowRemoverTrigger>();
    trigger->deformInterval = 0.03f;
    trigger->snowHitParticles = Puffs(b, pusher, "Spray", 90, 0.4f);
    trigger->snowHitParticles->transform()->SetLocalPosition({0, 0.3f, 0.2f});
    // The emitter's own transform doubles as the spawn point, so its offset just ahead of and
    // above the pusher's centre decides where the spray appears.
    GameObject* spray = trigger->snowHitParticles->gameObject();
    trigger->particleSpawnPoint = spray->transform();
    // The motor loop starts with the scene because playOnAwake is set. Its low-pass at 420,
    // against 1800 for the shovel, leaves a much duller rumble.
    controls->machinesound = kit::AddSound(
        car,
        engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Brown, .seconds = 2.f, .volume = 0.4f, .lowpassHz = 420, .seed = 84}),
        {.loop = true, .playOnAwake = true});

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    auto* mission = root->AddComponent<SnowMissionManager>();
    mission->snowSurface = deformer;
    mission->progressSlider = ProgressBar(ui.rect, ui::At({0.5f, 1}, {0, -120}, {560, 64}), Color(0.98f, 0.6f, 0.15f));
    mission->progressText =
        ui::MakeLabel(ui.rect, "ProgressText", ui::At({0.5f, 1}, {0, -200}, {700, 80}), "Snow Cleared: 0%", 56,
                      {.color = Color(0.12f, 0.3f, 0.5f), .fontStyle = engine::FontStyle::Bold});
    GameObject* done = DonePanel(ui.rect, "Road clear!");
    engine::Ref<SnowMissionManager> missionRef = mission;
    // The button is a child of the inactive panel, so it can't be seen or pressed before the
    // mission is complete. The click goes through a Ref and does nothing once the mission manager
    // is gone.
    auto* next = ui::MakeButton(done->transform(), "AdButton", ui::At({0.5f, 0}, {0, -90}, {360, 120}),
                                engine::Shapes::RoundedRect(128, 64, 30), Color(0.98f, 0.6f, 0.15f), [missionRef] {
                                    if (auto* m = missionRef.get()) m->ShowAd();
                                });
    ui::MakeLabel(next->transform(), "Text", ui::Fill(8), "Continue", 56,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    auto* cheer = kit::AddSound(
        root, engine::synth::Melody(engine::synth::Instrument::Bell,
                                    {{72, 0, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}, {84, 0.36f, 0.8f}}, 0.6f));
    engine::Ref<GameObject> doneRef = done;
    engine::Ref<engine::AudioSource> cheerRef = cheer;
    // The panel is activated here because the mission manager is never given it; without this
    // listener it would stay hidden.
    mission->OnMissionCompleted.AddPersistentListener([doneRef, cheerRef] {
        if (auto* d = doneRef.get()) d->SetActive(true);
        if (auto* c = cheerRef.get()) c->Play();
    });
    return root;
}

// An orange plough truck pushing snow off a road.
void DrawPlowIcon(Painter& p) {
    // Painted from back to front: road, snow heap, truck body, cab and window, then the blade, the
    // wheels over the body's lower edge, and the flying snow last.
    kit::IconBackground(p, Color(0.78f, 0.87f, 0.97f), Color(0.5f, 0.66f, 0.88f));
    p.RoundedRect({0.5f, 0.24f}, {0.45f, 0.1f}, 0.03f, Paint::Solid(Color(0.45f, 0.5f, 0.58f)));
    p.Ellipse({0.78f, 0.36f}, {0.16f, 0.1f}, Paint::Solid(Color(0.97f, 0.98f, 1.f)));
    p.RoundedRect({0.4f, 0.42f}, {0.2f, 0.09f}, 0.03f, Paint::Solid(Color(0.95f, 0.5f, 0.1f)));
    p.RoundedRect({0.5f, 0.56f}, {0.1f, 0.08f}, 0.03f, Paint::Solid(Color(0.97f, 0.55f, 0.12f)));
    p.RoundedRect({0.52f, 0.58f}, {0.06f, 0.04f}, 0.01f, Paint::Solid(Color(0.3f, 0.45f, 0.65f)));
    p.Polygon({{0.62f, 0.3f}, {0.68f, 0.3f}, {0.7f, 0.52f}, {0.64f, 0.52f}}, Paint::Solid(Color(0.98f, 0.82f, 0.12f)));
    for (float x : {0.3f, 0.5f}) p.Circle({x, 0.32f}, 0.06f, Paint::Solid(Color(0.12f, 0.12f, 0.14f)));
    for (int i = 0; i < 5; ++i)
        p.Circle({0.72f + 0.04f * i, 0.5f + 0.05f * (i % 2)}, 0.02f, Paint::Solid(Color::white));
}

}  // namespace

// Each entry ties a builder to its icon, and its prefab string is the name that the builder gives
// its root object. Rename both together.
PLENIVO_GAMES(
    {
        .name = "Snow Shovel",
        .prefab = "SnowShovel",
        .build = BuildSnowShovel,
        .icon = DrawShovelIcon,
        .homeCategory = shell::MiniGameData::Category::Satisfy,
    },
    {
        .name = "Snow Plow",
        .prefab = "SnowPlow",
        .build = BuildSnowPlow,
        .icon = DrawPlowIcon,
        .homeCategory = shell::MiniGameData::Category::Satisfy,
    });

}  // namespace games::snow
