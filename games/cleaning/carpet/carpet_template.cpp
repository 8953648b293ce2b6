// The carpet-washing yard: five rugs on a tiled floor under a tilted camera, the four machines, the
// tutorial hand, and the game's registration.
#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/lighting.h"
#include "games/cleaning/carpet/carpet.h"
#include "games/cleaning/carpet/carpet_art.h"
#include "games/common/builders.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"

namespace games::carpet {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Shared by every roll built below and by the floor's height, so changing it moves the floor and
// the puddles as well.
constexpr float kRollRadius = 0.55f;
// The flat carpet lies at y = 0, so the floor is at -0.55 - 0.01 = -0.56. That leaves a gap of
// 0.01 under anything that reaches one roll radius below the carpet's plane.
constexpr float kFloorY = -kRollRadius - 0.01f;
// The paint texture's size for each layer. The width also decides how finely coverage is measured:
// 256 texels give a grid of 64 cells a side.
constexpr int kLayerWidth = 256, kLayerHeight = 384;
// The four layers lie at 0.012, 0.014, 0.016 and 0.018. The machines' shadows and the water stop
// are both at 0.022, so a higher lift or a bigger step must raise those too or they sink under the
// top layer.
constexpr float kLayerLift = 0.012f;  // the first layer's height over the carpet; each next one 0.002 higher

// A soft shadow lying on the carpet under a machine.
void Shadow(GameObject* machine, float lift, Vector2 size) {
    // The quad stands upright by default, so the quarter turn about x lays it flat. Order 6 draws
    // it over the layers, which use 1 to 4, and under the particles, which start at 11. The lift
    // is local to the machine, so callers subtract the machine's own height.
    kit::MeshPart(machine, "Shadow", Meshes::Quad(size.x, size.y),
                  art::Transparent(art::SoftDot(Color(0.05f, 0.04f, 0.03f, 0.55f)), Color::white),
                  {.at = Vector3(0, lift, 0), .turn = Quaternion::Euler(90, 0, 0), .sortingOrder = 6});
}

// Makes a child with an emitter and its renderer and hands back the emitter, which belongs to that
// child. Position and rotation are local to the parent. Callers set the emission, shape and curves
// themselves; anything they leave alone keeps the engine's default.
engine::ParticleSystem* Particles(TemplateBuilder& b, GameObject* parent, const std::string& name, Vector3 position,
                                  Quaternion rotation, std::shared_ptr<engine::Texture2D> sprite, bool additive,
                                  int order) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(rotation);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Building or switching on the object must not start the effect by itself; some other code has
    // to play it.
    ps->main.playOnAwake = false;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSharedMaterial(art::Particles(std::move(sprite), additive));
    r->sortingOrder = order;
    return ps;
}

// Gives the machine a brush and the trigger that fires it, and stores both on the controller. The
// brush has no target yet: Build points it at a layer of the first carpet once all the machines
// exist.
void Brush(GameObject* machine, CarpetMachine* m, float radius, float opacity, float hardness) {
    auto* sphere = machine->AddComponent<engine::SphereBrush>();
    sphere->radius = radius;
    sphere->opacity = opacity;
    sphere->hardness = hardness;
    sphere->color = Color::white;
    auto* trigger = machine->AddComponent<engine::BrushTrigger>();
    // The trigger shares the very brush kept in hitSphere, so setting a new target on that brush
    // redirects the trigger's paint as well.
    trigger->brush = sphere;
    m->hitSphere = sphere;
    m->hitNearbyBrush = trigger;
}

// What BuildLayers returns for one carpet. The index is the order of the passes: 0 soap, 1
// brushed, 2 wet, 3 clean. The pointers own nothing; the components belong to the carpet's
// objects.
struct Layers {
    engine::PaintableTexture* texture[4];
    engine::PaintableMesh* mesh[4];
    // The soap layer's mesh, from which Build lets the carpet's visualizer take its samples.
    engine::MeshFilter* firstFilter;
};

// Builds one rug's four paintable sheets as children of its roll, stacked in the order of the
// passes so that each later one covers those before it. The style must be the rug's own, because
// the wet and clean layers show that rug's pattern.
Layers BuildLayers(TemplateBuilder& b, GameObject* roll, int style) {
    Layers out{};
    // One mesh serves all four layers. It has the same width and length as the carpet, so a point
    // on a layer lies over the same point of the rug.
    auto sheet = art::Sheet(art::kCarpetWidth, art::kCarpetLength, 8, 12, "CarpetLayer");
    // Dividing each side by the same length keeps the foam unstretched: it repeats every 1.1 units
    // both ways, so a side of 4.4 units would hold 4 repeats. The lather below repeats every 0.9
    // units.
    const Vector2 foamTiling(art::kCarpetWidth / 1.1f, art::kCarpetLength / 1.1f);
    const Vector2 latherTiling(art::kCarpetWidth / 0.9f, art::kCarpetLength / 0.9f);
    // The order must match the names below and the fields Build fills from the result. The wet and
    // clean looks use the rug's pattern once over the whole sheet, so that it lines up with the
    // rug beneath; they differ in tint and in the third argument.
    std::shared_ptr<engine::Material> looks[4] = {
        art::Layer(art::Foam(), Color::white, 0.f, foamTiling),
        art::Layer(art::Lather(), Color::white, 0.f, latherTiling),
        art::Layer(art::RugPattern(style), Color(0.44f, 0.45f, 0.52f, 1.f), 1.f,
                   Vector2::one),  // wet: darker, glistening
        art::Layer(art::RugPattern(style), Color(1.04f, 1.03f, 1.02f, 1.f), 0.f, Vector2::one),
    };
    const char* names[4] = {"SoapLayer", "BrushedLayer", "WetLayer", "CleanLayer"};
    // The index sets look, name, height and drawing order together. For k = 3 that is the clean
    // layer at 0.012 + 0.006 = 0.018 with order 4, on top of the rest.
    for (int k = 0; k < 4; ++k) {
        GameObject* go = kit::MeshPart(roll, names[k], sheet, looks[k],
                                       {.at = Vector3(0, kLayerLift + 0.002f * k, 0),
                                        .turn = Quaternion::identity,
                                        .scale = Vector3::one,
                                        .sortingOrder = 1 + k});
        auto* layer = go->AddComponent<engine::PaintableTexture>();
        layer->width = kLayerWidth;
        layer->height = kLayerHeight;
        // The material property that receives the painted texture, so the layer's material has to
        // read the mask under this exact name.
        layer->propertyName = "_PaintTex";
        auto* mesh = go->AddComponent<engine::PaintableMesh>();
        go->AddComponent<CarpetLayerLook>();
        // Switched on at the layer's threshold: the rest of the layer fades in.
        GameObject* fill = b.Child(go, "Fill");
        // This must stay the layer's first child, since it is looked up as child 0.
        fill->AddComponent<CarpetLayerFill>();
        // The fill needs its own switch. Were it left on, it would start as soon as the layer is
        // shown for its pass, before any threshold is reached.
        fill->SetActive(false);
        // Each layer begins hidden, so a fresh rug shows its dirty look until the pass that uses
        // the layer begins.
        go->SetActive(false);
        out.texture[k] = layer;
        out.mesh[k] = mesh;
        if (k == 0) out.firstFilter = go->GetComponent<engine::MeshFilter>();
    }
    return out;
}

// A single puff at the carpet's far end. It is a child of the roll and so travels with it until it
// is played.
engine::ParticleSystem* Dust(TemplateBuilder& b, GameObject* roll) {
    auto* ps = Particles(b, roll, "Dust", Vector3(0, 0.15f, 2.0f), Quaternion::Euler(-90, 0, 0),
                         art::SoftDot(Color(0.78f, 0.7f, 0.58f, 0.7f)), false, 12);
    ps->main.duration = 1.f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.9f, 1.6f);
    ps->main.startSpeed = engine::MinMaxCurve(0.3f, 1.1f);
    ps->main.startSize = engine::MinMaxCurve(0.35f, 0.9f);
    ps->main.startColor = engine::MinMaxGradient(Color(0.8f, 0.72f, 0.6f, 0.55f), Color(0.7f, 0.62f, 0.5f, 0.35f));
    // A slightly negative pull makes the dust drift upward instead of settling.
    ps->main.gravityModifier = -0.01f;
    // Particles already in the air stay where they are in the world, even if the carpet they came
    // from moves on.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // With no steady rate and no loop, the burst of 30 to 40 at time 0 is everything one play
    // gives off.
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, engine::MinMaxCurve(30.f, 40.f))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Box;
    ps->shape.scale = Vector3(3.6f, 0.8f, 0.1f);
    ps->shape.angle = 40.f;
    ps->sizeOverLifetime.enabled = true;
    // Each puff swells while it fades: one that starts at size 0.9 is drawn at 0.54 when born and
    // at 1.44 when it ends.
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 0.6f, 1.f, 1.6f));
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    return ps;
}

// Builds the glitter for a finished rug and returns its object rather than the emitter, because
// the carpet's record keeps something that can be switched on and off.
GameObject* Sparkles(TemplateBuilder& b, GameObject* roll) {
    auto* ps = Particles(b, roll, "CleanSparkles", Vector3(0, 0.25f, 0), Quaternion::Euler(-90, 0, 0), art::Sparkle(),
                         true, 14);
    ps->main.duration = 1.2f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.45f, 0.9f);
    ps->main.startSpeed = engine::MinMaxCurve(0.1f, 0.5f);
    ps->main.startSize = engine::MinMaxCurve(0.18f, 0.42f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 45.f);
    ps->main.startColor = engine::MinMaxGradient(Color(1.f, 0.98f, 0.85f, 1.f), Color(1.f, 0.9f, 0.55f, 1.f));
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // One play gives off 45 at once and 70 x 1.2 = 84 over its duration, 129 in all, so the cap of
    // 160 cuts none. Check this sum when changing the rate, the burst or the duration.
    ps->main.maxParticles = 160;
    ps->emission.rateOverTime = 70.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 45.f)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Box;
    // The emitter is turned a quarter about x, so this box's x and y lie along the carpet's width
    // and length, and the thin z is its height.
    ps->shape.scale = Vector3(3.5f, 5.3f, 0.1f);
    ps->sizeOverLifetime.enabled = true;
    // Each sparkle grows from nothing, peaks at 30 % of its life and shrinks away again. One that
    // lives 0.9 s is largest after 0.27 s.
    engine::AnimationCurve twinkle;
    twinkle.AddKey(0.f, 0.f);
    twinkle.AddKey(0.3f, 1.f);
    twinkle.AddKey(1.f, 0.f);
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, twinkle);
    // Hidden until its carpet is finished.
    ps->gameObject()->SetActive(false);
    return ps->gameObject();
}

// ---- the machines ----

SoapMachineController* SoapMachine(TemplateBuilder& b, GameObject* parent, engine::Camera* cam, Vector3 rest) {
    GameObject* go = b.Child(parent, "SoapMachine");
    go->transform()->SetLocalPosition(rest);
    auto* m = go->AddComponent<SoapMachineController>();
    m->mainCam = cam;
    // Radius, opacity and hardness of the strokes. The brush sits at the machine's origin, which
    // is why the nozzle is built straight above that point.
    Brush(go, m, 0.42f, 0.32f, 0.45f);
    const Color blue(0.16f, 0.46f, 0.86f), white(0.95f, 0.96f, 0.98f), dark(0.12f, 0.13f, 0.16f);
    kit::MeshPart(go, "Tank", Meshes::RoundedBox(Vector3(0.62f, 0.78f, 0.42f), 0.14f, 6), art::Plastic(blue, 0.7f),
                  {.at = Vector3(0, 1.2f, 0)});
    kit::MeshPart(go, "Label", Meshes::RoundedBox(Vector3(0.5f, 0.3f, 0.02f), 0.01f, 2), art::Plastic(white, 0.3f),
                  {.at = Vector3(0, 1.18f, -0.215f)});
    kit::MeshPart(go, "LabelBubble", Meshes::Sphere(0.12f, 16, 10), art::Plastic(Color(0.55f, 0.8f, 1.f), 0.9f),
                  {.at = Vector3(-0.1f, 1.2f, -0.225f), .turn = Quaternion::identity, .scale = Vector3(1, 1, 0.2f)});
    kit::MeshPart(go, "LabelBubble2", Meshes::Sphere(0.07f, 12, 8), art::Plastic(Color(0.55f, 0.8f, 1.f), 0.9f),
                  {.at = Vector3(0.1f, 1.26f, -0.225f), .turn = Quaternion::identity, .scale = Vector3(1, 1, 0.2f)});
    kit::MeshPart(go, "Cap", Meshes::Cylinder(0.13f, 0.16f, 20), art::Plastic(white, 0.6f),
                  {.at = Vector3(0, 1.66f, 0)});
    kit::MeshPart(go, "Pump", Meshes::Cylinder(0.04f, 0.3f, 12), art::Plastic(dark, 0.5f),
                  {.at = Vector3(0, 1.85f, 0)});
    kit::MeshPart(go, "PumpHandle", Meshes::Capsule(0.05f, 0.36f, 12, 4), art::Plastic(dark, 0.5f),
                  {.at = Vector3(0, 2.0f, 0), .turn = Quaternion::Euler(0, 0, 90)});
    kit::MeshPart(go, "Neck", Meshes::Cylinder(0.08f, 0.18f, 16), art::Plastic(dark, 0.4f),
                  {.at = Vector3(0, 0.74f, 0)});
    kit::MeshPart(go, "Nozzle", Meshes::Cone(0.13f, 0.2f, 16), art::Plastic(Color(0.95f, 0.78f, 0.2f), 0.6f),
                  {.at = Vector3(0, 0.56f, 0), .turn = Quaternion::Euler(180, 0, 0)});
    // The machine rests at y = 0.05, so taking 0.05 off again puts the shadow at 0.022, just over
    // the clean layer at 0.018. If the rest height changes, this must follow.
    Shadow(go, -0.05f + 0.022f, Vector2(0.95f, 0.95f));
    // Turned 90 degrees about x, the emitter's forward axis points straight down from the nozzle's
    // tip.
    engine::ParticleSystem* spray = Particles(b, go, "SoapSpray", Vector3(0, 0.48f, 0), Quaternion::Euler(90, 0, 0),
                                              art::SoftDot(Color(1, 1, 1, 0.95f)), false, 11);
    spray->main.startLifetime = engine::MinMaxCurve(0.2f, 0.32f);
    spray->main.startSize = engine::MinMaxCurve(0.1f, 0.22f);
    spray->main.startColor = engine::MinMaxGradient(Color(1, 1, 1, 0.9f), Color(0.88f, 0.93f, 1.f, 0.8f));
    spray->main.gravityModifier = 0.3f;
    spray->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    spray->main.maxParticles = 200;
    // Nothing is sprayed at a rate of zero, even while the system plays, until the rate is raised.
    spray->emission.rateOverTime = 0.f;
    spray->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    spray->shape.angle = 20.f;
    spray->shape.radius = 0.05f;
    spray->sizeOverLifetime.enabled = true;
    spray->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 0.5f, 1.f, 1.4f));
    m->soapSpray = spray;
    engine::ParticleSystem* bubbles =
        Particles(b, go, "BubbleBurst", Vector3(0, 0.15f, 0), Quaternion::identity, art::BubbleRing(), false, 13);
    bubbles->main.startSize = engine::MinMaxCurve(0.2f, 0.8f);
    bubbles->main.startColor = Color(1, 1, 1, 0.9f);
    bubbles->colorOverLifetime.enabled = true;
    bubbles->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    m->bubbleBurst = bubbles;
    // The loop starts at volume 0, so the machine is silent until its volume is raised. The other
    // three machines' sounds are set up the same way.
    m->machineAudio = kit::AddSound(go, art::SprayLoop(), {.volume = 0.f, .loop = true});
    return m;
}

SoapRubberController* RubberMachine(TemplateBuilder& b, GameObject* parent, engine::Camera* cam, Vector3 rest) {
    GameObject* go = b.Child(parent, "RubberMachine");
    go->transform()->SetLocalPosition(rest);
    auto* m = go->AddComponent<SoapRubberController>();
    m->mainCam = cam;
    Brush(go, m, 0.5f, 0.3f, 0.4f);
    const Color orange(0.96f, 0.48f, 0.12f), grey(0.34f, 0.36f, 0.4f), dark(0.1f, 0.1f, 0.11f),
        steel(0.75f, 0.77f, 0.8f);
    kit::MeshPart(go, "Housing", Meshes::Cylinder(0.5f, 0.2f, 32), art::Plastic(orange, 0.6f),
                  {.at = Vector3(0, 0.17f, 0)});
    kit::MeshPart(go, "Skirt", Meshes::Cylinder(0.53f, 0.07f, 32), art::Plastic(dark, 0.2f),
                  {.at = Vector3(0, 0.035f, 0)});
    kit::MeshPart(go, "Motor", Meshes::Cylinder(0.3f, 0.24f, 28), art::Plastic(grey, 0.5f),
                  {.at = Vector3(0, 0.39f, 0)});
    kit::MeshPart(go, "Grille", Meshes::Torus(0.26f, 0.03f, 28, 8), art::Plastic(steel, 0.8f),
                  {.at = Vector3(0, 0.52f, 0)});
    // The mount carries the tilt that lays the fan flat. The blower below keeps an unrotated pose
    // of its own, so it can turn about its local z without upsetting that tilt.
    GameObject* mount = b.Child(go, "BlowerMount");
    mount->transform()->SetLocalPosition(Vector3(0, 0.52f, 0));
    mount->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto fan = engine::Material::Create("Standard");
    fan->SetMainTexture(art::FanBlades());
    fan->SetFloat("_Glossiness", 0.6f);
    GameObject* blower = kit::MeshPart(mount, "Blower", Meshes::Quad(0.48f, 0.48f), fan, {.at = Vector3::zero});
    m->blower = blower->transform();
    kit::MeshPart(go, "Handle", Meshes::Cylinder(0.035f, 1.5f, 12), art::Plastic(steel, 0.8f),
                  {.at = Vector3(0, 0.98f, 0.42f), .turn = Quaternion::Euler(35, 0, 0)});
    kit::MeshPart(go, "Grip", Meshes::Capsule(0.06f, 0.7f, 12, 4), art::Plastic(dark, 0.3f),
                  {.at = Vector3(0, 1.6f, 0.86f), .turn = Quaternion::Euler(0, 0, 90)});
    kit::MeshPart(go, "Switch", Meshes::Box(Vector3(0.12f, 0.06f, 0.08f)),
                  art::Plastic(Color(0.85f, 0.15f, 0.12f), 0.6f), {.at = Vector3(0, 1.66f, 0.86f)});
    Shadow(go, -0.05f + 0.022f, Vector2(1.3f, 1.3f));
    engine::ParticleSystem* rub = Particles(b, go, "Rubbing", Vector3(0, 0.05f, 0), Quaternion::Euler(90, 0, 0),
                                            art::SoftDot(Color(0.92f, 0.88f, 0.8f, 0.95f)), false, 11);
    rub->main.startLifetime = engine::MinMaxCurve(0.3f, 0.55f);
    rub->main.startSpeed = engine::MinMaxCurve(0.6f, 1.5f);
    rub->main.startSize = engine::MinMaxCurve(0.05f, 0.13f);
    rub->main.startColor = engine::MinMaxGradient(Color(0.95f, 0.92f, 0.86f, 0.9f), Color(0.7f, 0.64f, 0.55f, 0.85f));
    rub->main.gravityModifier = 0.6f;
    rub->main.maxParticles = 160;
    rub->emission.rateOverTime = 0.f;
    rub->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    // Just inside the skirt's radius of 0.53, and with a thickness of 0 the flecks leave from the
    // circle's edge alone, so they appear to fly out from under the rim.
    rub->shape.radius = 0.52f;
    rub->shape.radiusThickness = 0.f;
    m->rubbingParticle = rub;
    m->machineAudio = kit::AddSound(go, art::ScrubLoop(), {.volume = 0.f, .loop = true});
    return m;
}

WaterCanController* WaterCan(TemplateBuilder& b, GameObject* parent, engine::Camera* cam, CarpetMeshVisualizer* frame,
                             Vector3 rest, engine::Transform* waterStop) {
    GameObject* go = b.Child(parent, "WateringCan");
    go->transform()->SetLocalPosition(rest);
    // Spout along the can's -z, turned to point left: the pouring tilt about x dips it.
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    auto* m = go->AddComponent<WaterCanController>();
    m->mainCam = cam;
    m->carpetVisualizer = frame;
    // The can's origin lies almost beneath the end of the spout, while the body stands 0.62 behind
    // it along z. Paint therefore lands where the water falls and not under the body.
    Brush(go, m, 0.46f, 0.34f, 0.45f);
    const Color green(0.18f, 0.6f, 0.36f), deep(0.1f, 0.42f, 0.24f), brass(0.82f, 0.66f, 0.3f);
    kit::MeshPart(go, "Body", Meshes::Cylinder(0.32f, 0.56f, 28), art::Plastic(green, 0.75f),
                  {.at = Vector3(0, 1.02f, 0.62f)});
    kit::MeshPart(go, "Rim", Meshes::Torus(0.3f, 0.035f, 28, 8), art::Plastic(deep, 0.6f),
                  {.at = Vector3(0, 1.3f, 0.62f)});
    kit::MeshPart(go, "Handle", Meshes::Torus(0.24f, 0.04f, 24, 8), art::Plastic(deep, 0.6f),
                  {.at = Vector3(0, 1.36f, 0.66f), .turn = Quaternion::Euler(0, 0, 90), .scale = Vector3(1, 1, 0.85f)});
    Vector3 spoutFrom(0, 0.9f, 0.34f), spoutTo(0, 0.8f, -0.02f);
    // The spout runs by (0, -0.1, -0.36), mostly forward and a little down. The rose and the water
    // are placed along this same direction, so they follow when either end is moved.
    Vector3 spoutDir = (spoutTo - spoutFrom).normalized();
    kit::MeshPart(go, "Spout", Meshes::Cylinder(0.045f, (spoutTo - spoutFrom).magnitude() * 0.5f + 0.1f, 12),
                  art::Plastic(green, 0.75f),
                  {.at = (spoutFrom + spoutTo) * 0.5f, .turn = Quaternion::FromToRotation(Vector3::up, spoutDir)});
    kit::MeshPart(go, "Rose", Meshes::Cone(0.1f, 0.12f, 16), art::Plastic(brass, 0.85f),
                  {.at = spoutTo + spoutDir * 0.04f, .turn = Quaternion::FromToRotation(Vector3::up, -spoutDir)});
    Shadow(go, 0.022f, Vector2(1.0f, 1.0f));
    // At 100 degrees the emitter points 10 degrees past straight down, towards the can's -z, so
    // the water leaves slightly forward, away from the body.
    engine::ParticleSystem* water =
        Particles(b, go, "Water", spoutTo + spoutDir * 0.08f, Quaternion::Euler(100, 0, 0), art::Droplet(), false, 11);
    water->main.startSize = engine::MinMaxCurve(0.05f, 0.1f);
    water->main.startColor = engine::MinMaxGradient(Color(0.85f, 0.94f, 1.f, 0.85f), Color(0.6f, 0.78f, 0.95f, 0.7f));
    water->main.maxParticles = 1200;
    water->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    water->shape.angle = 9.f;
    water->shape.radius = 0.07f;
    // Drops end where they meet the carpet.
    water->collision.enabled = true;
    // The plane is given as a transform, so that object has to live as long as the can. Its y sets
    // the height at which drops stop.
    water->collision.AddPlane(waterStop);
    // A loss of 1 takes a drop's whole lifetime at its first touch, so no drop slides or gathers
    // on the plane.
    water->collision.lifetimeLoss = 1.f;
    water->collision.bounce = 0.f;
    m->waterParticle = water;
    m->machineAudio = kit::AddSound(go, art::PourLoop(), {.volume = 0.f, .loop = true});
    return m;
}

WiperController* Wiper(TemplateBuilder& b, GameObject* parent, engine::Camera* cam, CarpetMeshVisualizer* frame,
                       Vector3 rest) {
    GameObject* go = b.Child(parent, "Wiper");
    go->transform()->SetLocalPosition(rest);
    auto* m = go->AddComponent<WiperController>();
    m->mainCam = cam;
    m->carpetVisualizer = frame;
    // The radius of 0.55 nearly matches half the blade's width, 1.16 / 2 = 0.58, so the wiped
    // stripe is about as wide as the blade looks.
    Brush(go, m, 0.55f, 0.45f, 0.5f);
    const Color yellow(0.98f, 0.76f, 0.14f), rubber(0.08f, 0.08f, 0.09f), steel(0.78f, 0.8f, 0.83f);
    kit::MeshPart(go, "Holder", Meshes::RoundedBox(Vector3(1.2f, 0.12f, 0.16f), 0.04f, 4), art::Plastic(yellow, 0.6f),
                  {.at = Vector3(0, 0.12f, 0)});
    kit::MeshPart(go, "Blade", Meshes::Box(Vector3(1.16f, 0.07f, 0.05f)), art::Plastic(rubber, 0.3f),
                  {.at = Vector3(0, 0.035f, -0.03f)});
    // The pole leans back from the holder's middle; the grip carries on from its top.
    const Vector3 foot(0, 0.16f, 0.03f), top(0, 1.45f, 0.78f);
    const Vector3 along = (top - foot).normalized();
    // Turns the mesh's up axis onto the pole's line, which leans about 30 degrees from vertical.
    // The grip uses the same turn and so stays in line with the pole.
    const Quaternion lean = Quaternion::FromToRotation(Vector3::up, along);
    const float poleLength = (top - foot).magnitude();
    // A cylinder of height 1, so that its y scale is directly the pole's length, here about 1.49.
    auto pole = Meshes::Cylinder(0.035f, 1.f, 12);
    kit::MeshPart(go, "Pole", pole, art::Plastic(steel, 0.85f),
                  {.at = (foot + top) * 0.5f, .turn = lean, .scale = Vector3(1, poleLength, 1)});
    kit::MeshPart(go, "Grip", Meshes::Capsule(0.055f, 0.42f, 12, 4), art::Plastic(Color(0.2f, 0.35f, 0.8f), 0.4f),
                  {.at = top + along * 0.18f, .turn = lean});
    Shadow(go, -0.05f + 0.022f, Vector2(1.5f, 0.6f));
    m->machineAudio = kit::AddSound(go, art::WipeLoop(), {.volume = 0.f, .loop = true});
    return m;
}

// ---- the tree ----

GameObject* Build(TemplateBuilder& b) {
    // Builds the whole tree and wires the controller. The order matters: the camera and the water
    // stop come before the machines that use them, and the carpets before the machines, whose
    // frames and paint targets come from the first carpet.
    GameObject* root = b.Object("CarpetWashing");
    auto* gc = root->AddComponent<CarpetGameController>();

    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    Quaternion look = Quaternion::Euler(48, 0, 0);
    camGo->transform()->SetLocalRotation(look);
    // Backs the camera off 30 units along its own line of sight, so the point (0, 0, 0.25) is in
    // the middle of the screen. With an orthographic view the distance does not alter the size of
    // things; it just has to keep the scene between the near and far planes.
    camGo->transform()->SetLocalPosition(Vector3(0, 0, 0.25f) - (look * Vector3::forward) * 30.f);
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    // Half the height of the view, so 9.8 units fit from top to bottom. On a 1080 x 1920 screen
    // that leaves 9.8 x 9 / 16, about 5.5 units, across.
    cam->orthographicSize = 4.9f;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 70.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.5f, 0.54f, 0.56f, 1.f);
    gc->mainCamera = cam;

    GameObject* sunGo = b.Child(root, "Sun");
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(58, -30, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1.f, 0.97f, 0.92f);
    sun->intensity = 0.62f;
    kit::SceneLighting(root, Color(0.6f, 0.62f, 0.66f), Color(0.5f, 0.5f, 0.52f), Color(0.3f, 0.28f, 0.26f), sun);

    auto floorMat = engine::Material::Create("Standard");
    floorMat->SetMainTexture(art::FloorTiles());
    // 40 repeats over 36 units make one repeat of the tile texture 0.9 units wide.
    floorMat->SetMainTextureScale(Vector2(40.f, 40.f));
    floorMat->SetFloat("_Glossiness", 0.25f);
    kit::MeshPart(root, "Floor", Meshes::Plane(36.f, 36.f, 1), floorMat, {.at = Vector3(0, kFloorY, 2.f)});

    // The drops of the watering can end at this plane, just over the carpet's layers.
    GameObject* waterStop = b.Child(root, "WaterStop");
    // At 0.012 + 0.01 = 0.022 it is 0.004 above the clean layer, so the drops vanish before they
    // pass through any layer.
    waterStop->transform()->SetLocalPosition(Vector3(0, kLayerLift + 0.01f, 0));

    GameObject* carpetsGo = b.Child(root, "Carpets");
    // The puddles are kept apart from the rolls, so a puddle stays on the floor when its carpet
    // slides away.
    GameObject* puddles = b.Child(root, "Puddles");
    // The sheet that rolls up, shared by all the rugs. It is cut far finer along its length, 180
    // against the layers' 12, because it has to bend that way.
    auto rollSheet = art::Sheet(art::kCarpetWidth, art::kCarpetLength, 12, 180, "CarpetSheet");
    for (int i = 0; i < art::kRugStyles; ++i) {
        GameObject* rollGo = kit::MeshPart(carpetsGo, "Carpet" + std::to_string(i + 1), rollSheet, art::DirtyRug(i, i),
                                           {.at = Vector3::zero});
        auto* roll = rollGo->AddComponent<CarpetRollOptimized>();
        roll->rollRadius = kRollRadius;
        roll->thickness = 0.02f;
        // Progress runs from 0, rolled up, to 1, laid flat, so a new carpet starts as a roll with
        // a small part already open.
        roll->progress = 0.05f;
        roll->edgeFlareStrength = 0.008f;
        roll->audioSource = rollGo->AddComponent<engine::AudioSource>();
        roll->audioSource->playOnAwake = false;
        roll->rollOutClip = art::RollOut();
        roll->dustParticle = Dust(b, rollGo);
        Layers layers = BuildLayers(b, rollGo, i);
        auto* frame = rollGo->AddComponent<CarpetMeshVisualizer>();
        // The frame is taken from the flat soap sheet and not from the roll's own mesh.
        // BuildLayers must therefore have run before this.
        frame->sourceMeshFilter = layers.firstFilter;
        frame->vertexSampleStride = 1;

        CarpetSet set;
        set.carpetRoll = roll;
        set.soapLayer = layers.texture[0], set.brushedLayer = layers.texture[1];
        set.wetLayer = layers.texture[2], set.cleanLayer = layers.texture[3];
        set.soapMesh = layers.mesh[0], set.brushedMesh = layers.mesh[1];
        set.wetMesh = layers.mesh[2], set.cleanMesh = layers.mesh[3];
        set.meshVisualizer = frame;
        // Already a child of this roll, built switched off, and each rug has its own.
        set.cleanCarpetParticlePrefab = Sparkles(b, rollGo);
        set.cleanCarpetParticleDelay = 0.9f;
        // The puddle's scale when the whole rug is wiped. With 1, a rug that is 30 % wiped has a
        // puddle at scale 0.3.
        set.maxWaterScale = 1.f;
        set.hasShownTutorial = false;
        // The water the wiper pushes off gathers on the floor past the carpet's far end.
        GameObject* puddle = kit::MeshPart(puddles, "Puddle" + std::to_string(i + 1), Meshes::Quad(2.6f, 1.5f),
                                           art::Transparent(art::Puddle(), Color::white),
                                           {.at = Vector3(0.6f, kFloorY + 0.01f, 3.5f),
                                            .turn = Quaternion::Euler(90, 0, 0),
                                            .scale = Vector3::zero,
                                            .sortingOrder = 2});
        // Hidden, and of zero scale as well, so that it grows from nothing once it is shown.
        puddle->SetActive(false);
        set.waterVisual = puddle;
        // Adding to the vector can move the records already in it, so no reference to one may be
        // held until this loop has ended.
        gc->carpets.push_back(std::move(set));
    }

    GameObject* machines = b.Child(root, "Machines");
    // Needs at least one carpet in the list; with none, this reads past its end.
    CarpetMeshVisualizer* firstFrame = gc->carpets[0].meshVisualizer.get();
    auto* soap = SoapMachine(b, machines, cam, Vector3(0.f, 0.05f, -0.4f));
    soap->carpetVisualizer = firstFrame;
    auto* rubber = RubberMachine(b, machines, cam, Vector3(0.f, 0.05f, -0.3f));
    rubber->carpetVisualizer = firstFrame;
    auto* can = WaterCan(b, machines, cam, firstFrame, Vector3(0.3f, 0.f, -0.6f), waterStop->transform());
    auto* wiper = Wiper(b, machines, cam, firstFrame, Vector3(0.f, 0.05f, -1.2f));
    // The first carpet is not retargeted: the brushes point at its layers here.
    const CarpetSet& first = gc->carpets[0];
    // Each machine paints the layer whose coverage its pass measures. If two were swapped, the
    // measured layer would stay empty and the pass would not end by scrubbing.
    soap->hitSphere->SetTarget(first.soapLayer, first.soapMesh);
    rubber->hitSphere->SetTarget(first.brushedLayer, first.brushedMesh);
    can->hitSphere->SetTarget(first.wetLayer, first.wetMesh);
    wiper->hitSphere->SetTarget(first.cleanLayer, first.cleanMesh);
    gc->soapMachine = soap;
    gc->rubberMachine = rubber;
    gc->waterMachine = can;
    gc->wiperMachine = wiper;

    // The finishing sound has its own source on the root, apart from the one each roll uses for
    // unrolling.
    gc->audioSource = root->AddComponent<engine::AudioSource>();
    gc->audioSource->playOnAwake = false;
    gc->carpetCompleteClip = art::CarpetComplete();

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // Start and end share x = 70 from the bottom centre and differ in height, 420 and 1000. The
    // hand thus travels 580 straight up, which is the swipe that unrolls a carpet.
    gc->handStartPosition = ui::MakeRect(canvas.rect, "HandStart", ui::At({0.5f, 0.f}, {70, 420}, {10, 10}));
    gc->handEndPosition = ui::MakeRect(canvas.rect, "HandEnd", ui::At({0.5f, 0.f}, {70, 1000}, {10, 10}));
    gc->handTutorialImage = ui::MakeImage(canvas.rect, "TutorialHand", ui::At({0.5f, 0.f}, {70, 420}, {230, 230}),
                                          art::Hand(), Color::white, false);
    return root;
}

// A rug half scrubbed: grimy on the left, bright on the right, a squeegee on the line between.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.55f, 0.85f, 0.9f), Color(0.2f, 0.52f, 0.7f));
    using engine::Paint;
    const Color red(0.75f, 0.14f, 0.16f), navy(0.13f, 0.17f, 0.4f), ivory(0.96f, 0.91f, 0.8f), gold(0.93f, 0.7f, 0.25f);
    // The rectangles get this angle directly, while points and polygons are turned by the helper
    // below. Both must use the same value or the parts of the rug drift apart.
    const float angle = -8.f;
    const float c = std::cos(angle * engine::Mathf::Deg2Rad), s = std::sin(angle * engine::Mathf::Deg2Rad);
    // A point of the rug (its centre at 0, 0) on the icon.
    auto at = [&](float x, float y) { return Vector2(0.5f + x * c - y * s, 0.5f + x * s + y * c); };
    kit::SoftShadow(p, {0.5f, 0.16f}, {0.34f, 0.06f});
    // The sizes are half extents from the centre: the rug spans -0.3 to 0.3 across and -0.36 to
    // 0.36 upward, the same edges the grime polygon uses.
    p.RoundedRect(at(0, 0), {0.3f, 0.36f}, 0.02f, Paint::Solid(navy), angle);
    p.RoundedRect(at(0, 0), {0.23f, 0.29f}, 0.01f, Paint::Solid(red), angle);
    // Seven dots from -0.24 to 0.24 in steps of 0.08, at each end. At 0.33 they sit in the navy
    // border, between the red field's edge at 0.29 and the rug's at 0.36.
    for (float y : {-0.33f, 0.33f})
        for (int i = 0; i < 7; ++i) p.Circle(at(-0.24f + 0.08f * i, y), 0.014f, Paint::Solid(ivory));
    p.Polygon({at(0, 0.22f), at(0.15f, 0), at(0, -0.22f), at(-0.15f, 0)}, Paint::Solid(navy), 0.01f);
    p.Polygon({at(0, 0.12f), at(0.08f, 0), at(0, -0.12f), at(-0.08f, 0)}, Paint::Solid(gold), 0.005f);
    p.Circle(at(0, 0), 0.03f, Paint::Solid(ivory));
    // Grime over the part not yet wiped, with stains.
    p.Polygon({at(-0.3f, -0.36f), at(-0.03f, -0.36f), at(-0.03f, 0.36f), at(-0.3f, 0.36f)},
              Paint::Solid(Color(0.36f, 0.27f, 0.17f, 0.62f)), 0.004f);
    p.Circle(at(-0.18f, -0.14f), 0.06f, Paint::Solid(Color(0.24f, 0.17f, 0.1f, 0.5f)), 0.01f);
    p.Circle(at(-0.12f, 0.2f), 0.04f, Paint::Solid(Color(0.24f, 0.17f, 0.1f, 0.45f)), 0.01f);
    // Foam along the wiped line, then the squeegee on it with its pole.
    for (int i = 0; i < 9; ++i)
        p.Circle(at(-0.045f + 0.01f * (i % 2), -0.33f + 0.083f * i), 0.028f + 0.008f * (i % 3),
                 Paint::Solid(Color(1, 1, 1, 0.95f)));
    p.RoundedRect(at(0.015f, 0), {0.028f, 0.32f}, 0.02f, Paint::Solid(Color(0.98f, 0.78f, 0.15f)), angle);
    p.RoundedRect(at(-0.008f, 0), {0.01f, 0.31f}, 0.008f, Paint::Solid(Color(0.1f, 0.1f, 0.1f)), angle);
    p.Line(at(0.04f, 0.02f), at(0.3f, 0.14f), 0.028f, Paint::Solid(Color(0.82f, 0.84f, 0.87f)));
    // Starts exactly where the pole ends, so the thicker grip carries on the same stroke.
    p.Line(at(0.3f, 0.14f), at(0.38f, 0.18f), 0.045f, Paint::Solid(Color(0.2f, 0.35f, 0.8f)));
    // Sparkles on the clean side.
    p.Star(at(0.2f, 0.26f), 0.06f, 0.015f, 4, Paint::Solid(Color(1, 1, 0.92f, 1)));
    p.Star(at(0.22f, -0.2f), 0.045f, 0.012f, 4, Paint::Solid(Color(1, 1, 0.92f, 1)));
}

}  // namespace

// The registry finds the game under its name, spaces included, while the prefab matches the name
// of the root object that Build creates. Renaming one does not rename the other.
PLENIVO_GAME({
    .name = "Carpet Washing",
    .prefab = "CarpetWashing",
    .build = Build,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::carpet
