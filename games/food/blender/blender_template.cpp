// The fruit blender's trees and designer data: the restart host the catalogue enters (with the
// scene light it keeps while the game runs) and the game it copies under itself (the kitchen, the
// blender with its glass jug, the fruits and their spawn points, the serving glass, the animations
// the manager switches, the screen's buttons), the home-tile icon and the registration.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"
#include "games/food/blender/blender.h"
#include "games/food/blender/blender_art.h"

namespace games::blender {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// BuildHost looks the game up by this name and the registration files it under the same one, so
// both must go through this constant.
constexpr const char* kGameTemplate = "FruitBlenderGame";
constexpr float kBlenderX = -0.8f;  // the blender stands left of centre, the glass comes in on the right
constexpr float kGlassX = 2.35f;
// Both the jug's fill clip and the bar's clip take their length from here, which makes them end
// together when they run for the same time.
constexpr float kBlendSeconds = 4.f;  // holding this long fills the bar and the jug

// ---------------------------------------------------------------- small builders

GameObject* MeshObject(TemplateBuilder& b, GameObject* parent, const std::string& name,
                       std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                       Vector3 position = Vector3::zero, Quaternion rotation = Quaternion::identity,
                       Vector3 scale = Vector3::one) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPositionAndRotation(position, rotation);
    go->transform()->SetLocalScale(scale);
    // The mesh and material are set as shared ones: cached art given to several objects stays a
    // single asset, so a change made to it through one object shows on the others.
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

engine::SpriteRenderer* Glow(TemplateBuilder& b, GameObject* parent, const std::string& name, Vector3 at, float size,
                             Color colour) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({size, size, size});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // White fading to clear, so the renderer's colour alone decides the tint, and animations can
    // drive color.r to color.a directly.
    r->SetSprite(engine::Shapes::RadialGradient(64, Color::white, Color(1, 1, 1, 0)));
    r->color = colour;
    r->sortingOrder = 5;
    return r;
}

// An animator of one state playing clip (looping or not), optionally with a speed parameter.
Animator* OneState(GameObject* go, const std::string& name, std::shared_ptr<AnimationClip> clip, bool enabled,
                   const char* speedParameter = nullptr) {
    auto controller = AnimatorController::Create(name);
    if (speedParameter) {
        // The default of 1 plays the clip at its normal rate until something sets the parameter.
        controller->AddParameter(speedParameter, engine::AnimatorControllerParameterType::Float).defaultFloat = 1.f;
    }
    auto& state = controller->AddState(name, std::move(clip));
    if (speedParameter) state.speedParameter = speedParameter;
    auto* a = go->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(controller);
    // Only Bounce passes true. The others leave the animator off, so the object keeps the pose it
    // was built with until the animator is enabled.
    a->SetEnabled(enabled);
    return a;
}

std::shared_ptr<AnimationClip> Clip(const std::string& name, bool loop) {
    auto clip = AnimationClip::Create(name);
    clip->loop = loop;
    return clip;
}

template <class T>
void Track(AnimationClip& clip, const std::string& path, const std::string& property, AnimationCurve curve) {
    // T is the component that owns the property. The path leads from the animator's object to the
    // target by child names, and an empty path means the animator's own object.
    clip.SetCurve<T>(path, property, std::move(curve));
}

void Vec3Track(AnimationClip& clip, const std::string& path, const std::string& property, float t0, Vector3 a, float t1,
               Vector3 b) {
    // A vector is animated as three separate float curves, one per axis with the same easing.
    // Passing the same vector twice holds a position still for the length of the clip.
    const char* axes[] = {".x", ".y", ".z"};
    for (int i = 0; i < 3; ++i)
        Track<engine::Transform>(clip, path, property + axes[i], AnimationCurve::EaseInOut(t0, a[i], t1, b[i]));
}

engine::ParticleSystem* Particles(TemplateBuilder& b, GameObject* parent, const std::string& name, bool additive) {
    GameObject* go = b.Child(parent, name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // In world space the drops already in the air stay on their own course when the emitter moves,
    // as the confetti does when the camera travels.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto mat = engine::Material::Create(additive ? "Particles/Additive" : "Particles/Alpha");
    mat->SetMainTexture(engine::Shapes::Circle(32)->texture());
    r->SetSharedMaterial(mat);
    return ps;
}

// ---------------------------------------------------------------- the fruits

GameObject* FruitTemplate(TemplateBuilder& b, GameObject* parent, int fruit) {
    // In the order of the Fruit values, like the fruit tables in the art code.
    static const char* kNames[] = {"Apple", "Banana", "Strawberry", "Pear"};
    GameObject* go = b.Child(parent, kNames[fruit]);
    // The tag has to exist by now; BuildGame defines it before it builds anything.
    go->SetTag("Fruit");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(0.2f);
    body->angularDrag = 0.4f;
    // Fruit resting in the jug must feel its floor go when the blend is done.
    body->SetSleepThreshold(0.f);
    GameObject* look = MeshObject(b, go, "Body", art::FruitMesh(fruit), art::FruitSkin(fruit));
    switch (fruit) {
        case art::kBanana: {
            auto* c = go->AddComponent<engine::CapsuleCollider>();
            c->SetRadius(0.2f);
            c->SetHeight(1.1f);
            // Direction 0 is the x axis, which is where the turned mesh below points its length.
            // The height of 1.1 is the length of the banana's rod before it is bent.
            c->SetDirection(0);
            // The curve lies on its back, its middle low, round the collider's centre.
            look->transform()->SetLocalPositionAndRotation({0.f, 0.12f, 0.f}, Quaternion::Euler(0, 0, -90));
            break;
        }
        case art::kStrawberry:
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
            MeshObject(b, go, "Crown", art::CalyxMesh(), art::LeafMaterial(), {0, 0.36f, 0});
            break;
        default: {
            // Just under the top of each mesh, 0.46 for the pear and 0.3 for the apple, so the
            // stem starts inside the flesh and shows no gap.
            const float top = fruit == art::kPear ? 0.44f : 0.28f;
            // A little smaller than the widest part of the mesh, 0.36 and 0.43, so neighbouring
            // fruit press slightly into each other instead of keeping a visible gap.
            go->AddComponent<engine::SphereCollider>()->SetRadius(fruit == art::kPear ? 0.34f : 0.38f);
            MeshObject(b, go, "Stem", art::StemMesh(), art::StemMaterial(), {0.02f, top + 0.08f, 0},
                       Quaternion::Euler(0, 0, -12));
            MeshObject(b, go, "Leaf", art::LeafMesh(), art::LeafMaterial(), {0.04f, top + 0.12f, 0},
                       Quaternion::Euler(0, 30, 25));
            break;
        }
    }
    // These are the patterns the spawner's Fruits list points to. Inactive, they are neither drawn
    // nor pulled down by gravity.
    go->SetActive(false);
    return go;
}

// ---------------------------------------------------------------- the blender

struct Blender {
    // One slot for each item index, null until a builder fills it. The blender, the glass and the
    // screen each fill their own, and BuildGame then copies the array in order, so an index means
    // the same in GameItems.
    GameObject* items[FruitSpawner::kItemCount] = {};
};

// The jug turns about its spout, so that tipping it pours into the glass beside it.
constexpr Vector3 kSpout{art::kJugRadius, art::kJugTop, 0.f};

// The jug's movement after blending runs one way: Shake, then Lift on EndAnim, Pour on Pour and
// Back on Complete, with no way back to Shake. Each clip but the first begins at the lifted or
// resting position where the one before it left the spout.
std::shared_ptr<AnimatorController> JugController() {
    auto controller = AnimatorController::Create("Jug");
    using T = engine::AnimatorControllerParameterType;
    controller->AddParameter("Complete", T::Bool);
    controller->AddParameter("Dir", T::Float).defaultFloat = 1.f;
    controller->AddParameter("Pour", T::Bool);
    controller->AddParameter("EndAnim", T::Bool);

    auto shake = Clip("JugShake", true);
    // The last key equals the first, so the loop closes every 0.12 seconds without a jump.
    Track<engine::Transform>(*shake, "", "localEulerAngles.z",
                             AnimationCurve({{0.f, 0.f}, {0.04f, 0.8f}, {0.08f, -0.6f}, {0.12f, 0.f}}));
    // Curves hold absolute local positions, not offsets, so each key must contain kSpout.x; a bare
    // 0.02 would throw the jug over to the blender's centre line.
    Track<engine::Transform>(*shake, "", "localPosition.x",
                             AnimationCurve({{0.f, kSpout.x}, {0.06f, kSpout.x + 0.02f}, {0.12f, kSpout.x}}));
    // Measured in the blender's own space. The x works out at 2.8, which is 2.0 in the game once
    // kBlenderX is added: 0.35 short of the glass's centre. The y is 5.3 - 1.1 = 4.2, well over
    // the glass.
    const Vector3 lifted = kSpout + Vector3(kGlassX - kBlenderX - kSpout.x - 0.35f, -1.1f, 0.f);
    auto lift = Clip("JugLift", false);
    Vec3Track(*lift, "", "localPosition", 0.f, kSpout, 1.f, lifted);
    // A negative angle about z tips the jug clockwise, to the right, where the glass stands.
    Track<engine::Transform>(*lift, "", "localEulerAngles.z", AnimationCurve::EaseInOut(0.f, 0.f, 1.f, -35.f));
    auto pour = Clip("JugPour", false);
    // Holds the spout still at the lifted point while the tilt goes on from -35 to -100 degrees,
    // so only the jug's body swings up behind it.
    Vec3Track(*pour, "", "localPosition", 0.f, lifted, 1.f, lifted);
    Track<engine::Transform>(*pour, "", "localEulerAngles.z", AnimationCurve::EaseInOut(0.f, -35.f, 1.f, -100.f));
    // The path must match the names given in BuildBlender, and the first key the place where the
    // lid is put there, or the lid would jump as the pour begins.
    Vec3Track(*pour, "Body/Lid", "localPosition", 0.f, {0, art::kJugTop, 0}, 0.5f, {-0.9f, art::kJugTop + 0.5f, 0});
    auto back = Clip("JugBack", false);
    Vec3Track(*back, "", "localPosition", 0.f, lifted, 1.2f, kSpout);
    Track<engine::Transform>(*back, "", "localEulerAngles.z", AnimationCurve::EaseInOut(0.f, -35.f, 1.2f, 0.f));

    auto& s = controller->AddState("Shake", shake);
    s.AddTransition("Lift").When("EndAnim");
    auto& l = controller->AddState("Lift", lift);
    l.AddTransition("Pour").When("Pour");
    auto& p = controller->AddState("Pour", pour);
    // Dir scales the speed of this one state; its default of 1 pours forwards at the clip's own
    // rate.
    p.speedParameter = "Dir";
    // Back starts at -35 degrees, whatever tilt Pour has reached by then; the blend of 0.3 seconds
    // bridges the difference.
    p.AddTransition("Back").When("Complete").Duration(0.3f);
    controller->AddState("Back", back);
    return controller;
}

Blender BuildBlender(TemplateBuilder& b, GameObject* root, FruitSpawner* spawner) {
    Blender out;
    // A short name for the slots; writing through it fills the struct returned at the end. The
    // function also adds the two spawn points to the spawner, so the spawner must exist before it
    // is called.
    auto& it = out.items;
    GameObject* blender = b.Child(root, "Blender");
    blender->transform()->SetLocalPosition({kBlenderX, 0.f, 0.f});

    GameObject* base = MeshObject(b, blender, "Base", art::BaseMesh(), art::Lit(Color(0.93f, 0.94f, 0.97f), 0.8f),
                                  Vector3::zero, Quaternion::Euler(0, 30, 0));
    base->AddComponent<BlendyBaseShake>();
    MeshObject(b, blender, "Collar", engine::Meshes::Cylinder(1.02f, 0.16f, 40),
               art::Lit(Color(0.25f, 0.27f, 0.33f), 0.6f), {0, art::kJugFloor - 0.06f, 0});
    // Turned by 90 degrees so that the dial's flat face looks along z. Negative z is the front, as
    // the camera stands at z = -15.
    MeshObject(b, blender, "Dial", engine::Meshes::Cylinder(0.2f, 0.1f, 24), art::Lit(Color(0.3f, 0.32f, 0.38f), 0.7f),
               {0, 0.7f, -1.36f}, Quaternion::Euler(90, 0, 0));
    // The light ring round the dial pulses while the motor runs; the power light wakes at grinding.
    engine::SpriteRenderer* ring =
        Glow(b, blender, "PowerRing", {0, 0.7f, -1.44f}, 0.7f, Color(0.4f, 0.9f, 1.f, 0.15f));
    // Swaps the soft disc that Glow gave it for a ring and keeps the tint, size and sorting.
    ring->SetSprite(engine::Shapes::Ring(64, 0.2f));
    auto ringPulse = Clip("PowerRingPulse", true);
    // The ring rests at an alpha of 0.15. Once its animator is enabled it swings between 0.35 and
    // 1 every 0.6 seconds.
    Track<engine::SpriteRenderer>(*ringPulse, "", "color.a",
                                  AnimationCurve({{0.f, 0.35f}, {0.3f, 1.f}, {0.6f, 0.35f}}));
    OneState(ring->gameObject(), "PowerRing", ringPulse, false);
    it[kPowerRing] = ring->gameObject();
    engine::SpriteRenderer* led =
        Glow(b, blender, "PowerLight", {0.75f, 0.35f, -1.3f}, 0.3f, Color(0.3f, 0.3f, 0.3f, 0.6f));
    auto ledOn = Clip("PowerLightOn", false);
    // The first keys repeat the grey the light was built with, so enabling the animator causes no
    // jump; within 0.4 seconds it turns bright green. The clip doesn't loop, so the light stays
    // on.
    Track<engine::SpriteRenderer>(*ledOn, "", "color.r", AnimationCurve::Linear(0.f, 0.3f, 0.4f, 0.3f));
    Track<engine::SpriteRenderer>(*ledOn, "", "color.g", AnimationCurve::Linear(0.f, 0.3f, 0.4f, 1.f));
    Track<engine::SpriteRenderer>(*ledOn, "", "color.b", AnimationCurve::Linear(0.f, 0.3f, 0.4f, 0.45f));
    Track<engine::SpriteRenderer>(*ledOn, "", "color.a", AnimationCurve::Linear(0.f, 0.6f, 0.4f, 1.f));
    OneState(led->gameObject(), "PowerLight", ledOn, false);
    it[kPowerLight] = led->gameObject();

    // The jug, pivoting at its spout; its parts hang below the pivot in "Body".
    GameObject* jug = b.Child(blender, "Jug");
    jug->transform()->SetLocalPosition(kSpout);
    auto* jugAnimator = jug->AddComponent<Animator>();
    jugAnimator->SetRuntimeAnimatorController(JugController());
    jugAnimator->SetEnabled(false);
    it[kJug] = jug;
    GameObject* body = b.Child(jug, "Body");
    // Undoes the jug's offset, so at rest the parts below use the blender's own coordinates: a lid
    // at y = kJugTop really is at the top. When the jug turns, everything in Body swings about the
    // spout.
    body->transform()->SetLocalPosition(-kSpout);
    const float floor = art::kJugFloor;

    // Starts as a film 0.02 deep instead of a scale of zero, which would flatten the mesh
    // entirely.
    GameObject* juice =
        MeshObject(b, body, "Juice", art::JuiceColumn(art::kJugRadius * 0.97f), art::JugJuice(art::kStrawberry),
                   {0, floor + 0.02f, 0}, Quaternion::identity, {1.f, 0.02f, 1.f});
    // The column is 1 high, so this scale is a depth: 5.3 - 1.55 - 0.5 = 3.25. The full surface
    // then lies at 4.82, below the rim.
    const float fullJuice = art::kJugTop - floor - 0.5f;
    auto fill = Clip("JugJuiceFill", false);
    Track<engine::Transform>(*fill, "", "localScale.y",
                             AnimationCurve::EaseInOut(0.f, 0.02f, kBlendSeconds, fullJuice));
    OneState(juice, "JugJuice", fill, false, "Dir");
    juice->SetActive(false);
    it[kJugJuice] = juice;
    // A child of the juice, so its height stretches with the fill. From 0.1 to 0.1 + 0.9 = 1 in
    // the column's units, its upper edge stays level with the surface at any depth.
    GameObject* swirl = MeshObject(b, juice, "Swirl", art::SwirlMesh(), art::Clear(Color(1.f, 1.f, 1.f, 0.35f)),
                                   {0, 0.1f, 0}, Quaternion::identity, {0.95f, 0.9f, 0.95f});
    auto spinSwirl = Clip("SwirlSpin", true);
    Track<engine::Transform>(*spinSwirl, "", "localEulerAngles.y", AnimationCurve::Linear(0.f, 0.f, 0.5f, 360.f));
    OneState(swirl, "Swirl", spinSwirl, false);
    it[kVortex] = swirl;
    // At y = 1 in the juice's units the foam rides on the surface as it rises. It is a touch
    // narrower than the juice there, 1.056 against 1.067.
    GameObject* foam = MeshObject(b, juice, "Foam", engine::Meshes::Disc(art::kJugRadius * 0.96f, 10),
                                  art::Lit(Color(1.f, 0.97f, 0.92f), 0.3f), {0, 1.f, 0}, Quaternion::Euler(-90, 0, 0));
    auto bob = Clip("FoamBob", true);
    // The disc was turned to lie flat, so its own x and y are the two directions across the
    // surface. Their different depths of 0.93 and 0.95 make the foam wobble rather than just
    // shrink.
    Track<engine::Transform>(*bob, "", "localScale.x", AnimationCurve({{0.f, 1.f}, {0.2f, 0.93f}, {0.4f, 1.f}}));
    Track<engine::Transform>(*bob, "", "localScale.y", AnimationCurve({{0.f, 1.f}, {0.2f, 0.95f}, {0.4f, 1.f}}));
    OneState(foam, "Foam", bob, false);
    foam->SetActive(false);
    it[kFoam] = foam;

    GameObject* pulp = b.Child(body, "Pulp");
    pulp->transform()->SetLocalPosition({0, floor + 0.5f, 0});
    for (int i = 0; i < 6; ++i) {
        // Spaces six bits 60 degrees apart on a ring of radius 0.6; the i % 3 lifts them by 0,
        // 0.15 and 0.3 in turn so they don't lie in one plane.
        const float a = 2 * 3.14159f * i / 6;
        MeshObject(b, pulp, "Bit" + std::to_string(i), engine::Meshes::Sphere(0.5f, 10, 6),
                   art::Lit(Color(1.f, 0.92f, 0.85f, 1.f), 0.5f),
                   {0.6f * std::cos(a), 0.15f * (i % 3), 0.6f * std::sin(a)}, Quaternion::identity,
                   {0.22f, 0.14f, 0.18f});
    }
    auto churn = Clip("PulpChurn", true);
    Track<engine::Transform>(*churn, "", "localEulerAngles.y", AnimationCurve::Linear(0.f, 0.f, 0.6f, 360.f));
    // The height is absolute, so its first key repeats the floor + 0.5 at which the pulp was
    // placed; change both together.
    Track<engine::Transform>(*churn, "", "localPosition.y",
                             AnimationCurve({{0.f, floor + 0.5f}, {0.3f, floor + 0.9f}, {0.6f, floor + 0.5f}}));
    OneState(pulp, "Pulp", churn, false);
    pulp->SetActive(false);
    it[kPulp] = pulp;

    GameObject* blade = MeshObject(b, body, "Blade", art::BladeMesh(), art::Lit(Color(0.82f, 0.84f, 0.88f), 0.95f),
                                   {0, floor + 0.3f, 0});
    // A second blade at right angles and upside down. As a child it turns with the first, and so
    // does the hub.
    MeshObject(b, blade, "Cross", art::BladeMesh(), art::Lit(Color(0.82f, 0.84f, 0.88f), 0.95f), Vector3::zero,
               Quaternion::Euler(180, 90, 0));
    MeshObject(b, blade, "Hub", engine::Meshes::Cylinder(0.12f, 0.3f, 16), art::Lit(Color(0.5f, 0.52f, 0.58f), 0.8f),
               {0, -0.15f, 0});
    auto* bladeSpin = blade->AddComponent<ConstantRotation>();
    // Four turns a second, once the component is enabled.
    bladeSpin->degreesPerSecond = {0, 1440, 0};
    bladeSpin->SetEnabled(false);
    it[kBlade] = blade;

    // The ice pieces that tumble with the blade: frozen in place until blending lets them go.
    for (int h = 0; h < 2; ++h) {
        GameObject* holder = b.Child(body, h == 0 ? "PiecesA" : "PiecesB");
        holder->transform()->SetLocalPosition({0, floor + 0.35f + 0.3f * h, 0});
        auto* spin = holder->AddComponent<ConstantRotation>();
        // The two rings of ice turn against each other and at different speeds, so their pieces
        // keep meeting in new places.
        spin->degreesPerSecond = {0, h == 0 ? 540.f : -420.f, 0};
        spin->SetEnabled(false);
        for (int i = 0; i < 3; ++i) {
            // Three pieces 120 degrees apart. The 0.5 * h turns the upper ring by 60 degrees,
            // which puts its pieces over the gaps of the lower one.
            const float a = 2 * 3.14159f * (i + 0.5f * h) / 3;
            GameObject* cube =
                MeshObject(b, holder, "Ice" + std::to_string(i), engine::Meshes::RoundedBox(Vector3::one, 0.2f, 3),
                           art::Clear(Color(0.85f, 0.95f, 1.f, 0.7f)), {0.55f * std::cos(a), 0, 0.55f * std::sin(a)},
                           Quaternion::Euler(20.f * i, 35.f * i, 10), {0.28f, 0.28f, 0.28f});
            cube->SetTag("Dont");
            cube->AddComponent<engine::BoxCollider>();
            auto* rb = cube->AddComponent<engine::Rigidbody>();
            rb->SetMass(0.05f);
            // While kinematic, a piece ignores gravity and collisions and simply goes where its
            // holder carries it.
            rb->SetIsKinematic(true);
        }
        it[h == 0 ? kPiecesA : kPiecesB] = holder;
    }

    // A spoon of yoghurt waiting at the bottom of the jug.
    GameObject* masla =
        MeshObject(b, body, "Masla", engine::Meshes::Sphere(0.5f, 16, 10), art::Lit(Color(1.f, 0.98f, 0.94f), 0.4f),
                   {0.2f, floor + 0.12f, 0.3f}, Quaternion::identity, {0.7f, 0.3f, 0.6f});
    masla->AddComponent<engine::Rigidbody>();

    MeshObject(b, body, "Glass", art::JugWall(), art::Clear(Color(0.86f, 0.95f, 1.f, 0.22f), 0.95f), {0, floor, 0});
    // Half a turn brings the grip's bulge to the left, on the side away from the glass.
    GameObject* handle =
        MeshObject(b, body, "Handle", art::JugHandle(), art::Clear(Color(0.8f, 0.9f, 1.f, 0.45f), 0.95f),
                   {-art::kJugRadius, floor + 2.1f, 0}, Quaternion::Euler(0, 180, 0));
    it[kSpare] = handle;
    GameObject* lid =
        MeshObject(b, body, "Lid", art::LidMesh(), art::Lit(Color(0.2f, 0.22f, 0.28f), 0.7f), {0, art::kJugTop, 0});
    // Built in place but hidden; its position is also where the lid's track in JugPour begins.
    lid->SetActive(false);
    it[kLid] = lid;

    // What holds the fruit: the jug's floor with the blade's hub and four walls, all let go when the
    // blend is done so the whole fruit drops away, and the trigger that takes fruit off its spawn point.
    GameObject* hold = b.Child(blender, "JugHold");
    GameObject* floorGo = b.Child(hold, "Floor");
    // The box is 0.2 thick, so lowering its centre by 0.1 puts its upper face exactly at the jug's
    // floor.
    floorGo->transform()->SetLocalPosition({0, floor - 0.1f, 0});
    floorGo->AddComponent<engine::BoxCollider>()->SetSize({2.4f, 0.2f, 2.4f});
    floorGo->AddComponent<ChildMaker>();
    it[kFloor] = floorGo;
    GameObject* hub = b.Child(floorGo, "Hub");
    // A child of the floor, so it goes when the floor's object is switched off. It stands on the
    // floor's upper face and reaches 0.2 above it, where the blade's hub is.
    hub->transform()->SetLocalPosition({0, 0.2f, 0});
    hub->AddComponent<engine::BoxCollider>()->SetSize({0.7f, 0.2f, 0.7f});
    auto* thud = kit::AddSound(hub, art::FruitThud());
    thud->SetEnabled(false);
    hub->AddComponent<OnJugCollision>();
    it[kHub] = hub;
    // Reaches 3 above the rim: 3.75 + 3 = 6.75, so from 1.55 up to 8.3. The spawn points at 6.9
    // lie between the walls, and fruit can't fall past the jug.
    const float wallHeight = art::kJugTop - floor + 3.f;
    for (int w = 0; w < 2; ++w) {
        GameObject* walls = b.Child(hold, w == 0 ? "WallsLeftRight" : "WallsFrontBack");
        walls->transform()->SetLocalPosition({0, floor + wallHeight * 0.5f, 0});
        for (float side : {-1.f, 1.f}) {
            auto* c = walls->AddComponent<engine::BoxCollider>();
            c->SetSize(w == 0 ? Vector3(0.2f, wallHeight, 2.4f) : Vector3(2.4f, wallHeight, 0.2f));
            // Each object carries the two facing walls of a pair. Their inner faces lie at 0.98 -
            // 0.1 = 0.88, a square shaft that approximates the round jug.
            c->SetCenter(w == 0 ? Vector3(side * 0.98f, 0, 0) : Vector3(0, 0, side * 0.98f));
        }
        // Each slot stands for a whole pair: kWallLeft holds the left and right walls, kWallRight
        // the front and back ones.
        it[w == 0 ? kWallLeft : kWallRight] = walls;
    }
    GameObject* inside = b.Child(hold, "Inside");
    inside->transform()->SetLocalPosition({0, floor + 1.6f, 0});
    auto* trigger = inside->AddComponent<engine::BoxCollider>();
    // Covers heights from 1.65 to 4.65. Fruit spawned at 6.9 is still outside and enters the
    // trigger only after it has fallen into the jug.
    trigger->SetSize({1.8f, 3.f, 1.8f});
    trigger->SetIsTrigger(true);
    inside->AddComponent<ChildMakerJug>();

    GameObject* motor = b.Child(blender, "Motor");
    // Set to loop and to play on awake but left disabled, so enabling the source is what starts
    // the motor's sound. The pouring sound works the same way.
    auto* hum = kit::AddSound(motor, art::MotorHum(), {.loop = true, .playOnAwake = true});
    hum->SetEnabled(false);
    it[kMotor] = motor;

    // The spawn points over the jug.
    for (int i = 0; i < 2; ++i) {
        GameObject* point = b.Child(root, "Spawn" + std::to_string(i));
        // These hang from the root and not from the blender, so kBlenderX is added by hand. The
        // points lie 0.35 to each side of the jug's centre, at x = -1.15 and -0.45.
        point->transform()->SetLocalPosition({kBlenderX + (i == 0 ? -0.35f : 0.35f), 6.9f, 0.f});
        spawner->Positions.push_back(point->transform());
    }
    return out;
}

// ---------------------------------------------------------------- the glass

void BuildGlass(TemplateBuilder& b, GameObject* root, Blender& out) {
    auto& it = out.items;
    GameObject* glass = b.Child(root, "ServingGlass");
    glass->transform()->SetLocalPosition({6.5f, 0.f, -0.3f});
    auto slide = Clip("GlassSlideIn", false);
    // The first key is the waiting place to the right where the glass was just put, so the slide
    // starts without a jump; it ends at kGlassX after 0.8 seconds.
    Vec3Track(*slide, "", "localPosition", 0.f, {6.5f, 0, -0.3f}, 0.8f, {kGlassX, 0, -0.3f});
    OneState(glass, "GlassSlide", slide, false);
    it[kGlassSlide] = glass;
    GameObject* juice = MeshObject(b, glass, "GlassJuice", art::JuiceColumn(0.6f), art::GlassJuice(art::kStrawberry),
                                   {0, 0.1f, 0}, Quaternion::identity, {1.f, 0.001f, 1.f});
    auto fill = Clip("GlassFill", false);
    // The juice stands 0.1 above the glass's foot, so when full its surface is at 1.75, under the
    // rim at 1.95.
    Track<engine::Transform>(*fill, "", "localScale.y", AnimationCurve::EaseInOut(0.f, 0.001f, 2.5f, 1.65f));
    // The width grows with the depth because the glass widens upwards; a full-width column would
    // poke through the wall near the foot.
    Track<engine::Transform>(*fill, "", "localScale.x", AnimationCurve::Linear(0.f, 0.8f, 2.5f, 1.f));
    Track<engine::Transform>(*fill, "", "localScale.z", AnimationCurve::Linear(0.f, 0.8f, 2.5f, 1.f));
    OneState(juice, "GlassJuice", fill, false);
    auto* pour = kit::AddSound(juice, art::PourSound(), {.loop = true, .playOnAwake = true});
    pour->SetEnabled(false);
    it[kGlassJuice] = juice;
    MeshObject(b, glass, "Glass", art::GlassWall(), art::Clear(Color(0.9f, 0.97f, 1.f, 0.3f), 0.95f));
    GameObject* straw = MeshObject(b, glass, "Straw", art::StrawMesh(), art::StrawMaterial(), {0.2f, 1.9f, 0.f},
                                   Quaternion::Euler(0, 0, -12));
    straw->SetActive(false);
    it[kStraw] = straw;

    // The stream from the jug's spout down into the glass: a fall of juice drops.
    GameObject* stream = b.Child(root, "Stream");
    // Placed under the root at a fixed spot beside the lifted spout, at the glass's depth of -0.3,
    // so the drops fall straight down however the jug is tilted.
    stream->transform()->SetLocalPosition({kGlassX - 0.05f, art::kJugTop - 0.95f, -0.3f});
    engine::ParticleSystem* drops = Particles(b, stream, "Drops", false);
    drops->main.duration = 1.f;
    // The lifetime decides how far the drops fall. Taking gravity as 9.81, half a second at 1.25
    // covers about 0.6 + 2.0 = 2.6, from 4.35 down to 1.75, the level of the full glass. A change
    // of speed, gravity or height needs a new lifetime.
    drops->main.startLifetime = engine::MinMaxCurve(0.45f, 0.55f);
    drops->main.startSpeed = engine::MinMaxCurve(1.f, 1.5f);
    drops->main.startSize = engine::MinMaxCurve(0.14f, 0.24f);
    drops->main.gravityModifier = 1.6f;
    drops->main.maxParticles = 200;
    drops->main.startColor = art::JuiceColour(art::kStrawberry);
    // At 220 a second and 0.55 seconds of life at most, about 121 drops are in the air, well under
    // the limit of 200.
    drops->emission.rateOverTime = 220.f;
    drops->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    drops->shape.angle = 4.f;
    drops->shape.radius = 0.08f;
    // Points the cone downwards; the confetti uses -90 to throw its pieces up.
    drops->shape.rotation = {90.f, 0.f, 0.f};
    stream->SetActive(false);
    it[kStream] = stream;
    it[kSplash] = drops->gameObject();
}

// ---------------------------------------------------------------- the kitchen and the camera

void BuildKitchen(TemplateBuilder& b, GameObject* root) {
    MeshObject(b, root, "Wall", engine::Meshes::Quad(40.f, 30.f), art::TileMaterial(), {0.f, 8.f, 4.f});
    // The box is 8 high and centred at -4, so its top is the plane y = 0 on which the blender and
    // the glass stand. From z = -3 it runs back to 4, right up to the wall.
    MeshObject(b, root, "Counter", engine::Meshes::Box({40.f, 8.f, 7.f}), art::CounterMaterial(), {0.f, -4.f, 0.5f});
    MeshObject(b, root, "Edge", engine::Meshes::Box({40.f, 0.16f, 0.3f}), art::Lit(Color(0.95f, 0.93f, 0.9f), 0.6f),
               {0.f, -0.08f, -3.1f});
    // Whole fruit that drops out of the jug once it is blended is taken away inside the counter.
    GameObject* catcher = b.Child(root, "Catcher");
    // Lies hidden inside the counter. The counter has a mesh and no collider, so falling fruit
    // passes through its top and gets here.
    catcher->transform()->SetLocalPosition({0.f, -5.f, 0.f});
    catcher->AddComponent<engine::BoxCollider>()->SetSize({30.f, 1.f, 30.f});
    catcher->AddComponent<DestroyObjects>();
}

void BuildCamera(TemplateBuilder& b, GameObject* root) {
    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    const Vector3 at(0.f, 6.2f, -15.f);
    camGo->transform()->SetLocalPosition(at);
    // Must follow the position, since the direction is worked out from it, and must come before
    // the clip below, which reads the resulting angle as its first key.
    camGo->transform()->LookAt(Vector3(0.f, 4.2f, 0.f));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 50.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 100.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.98f, 0.9f, 0.8f);

    auto controller = AnimatorController::Create("BlenderCamera");
    controller->AddParameter("EndGame", engine::AnimatorControllerParameterType::Bool);
    // A state with no clip: the camera stays as placed until EndGame is set.
    auto& idle = controller->AddState("Idle");
    idle.AddTransition("Closer").When("EndGame");
    auto closer = Clip("CameraCloser", false);
    // Closer to the glass, a little to its left: x = 1.75, with the distance cut from 15 to 10.5.
    const Vector3 near(kGlassX - 0.6f, 4.2f, -10.5f);
    Vec3Track(*closer, "", "localPosition", 0.f, at, 1.2f, near);
    Track<engine::Transform>(*closer, "", "localEulerAngles.x",
                             AnimationCurve::EaseInOut(0.f, camGo->transform()->localEulerAngles().x, 1.2f, 10.f));
    controller->AddState("Closer", closer);
    camGo->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);

    // The celebration, the camera's first child.
    GameObject* party = b.Child(camGo, "Celebration");
    party->transform()->SetLocalPosition({0.f, -3.f, 8.f});
    engine::ParticleSystem* ps = Particles(b, party, "Confetti", false);
    ps->main.loop = false;
    ps->main.duration = 1.f;
    ps->main.startLifetime = engine::MinMaxCurve(1.4f, 2.2f);
    ps->main.startSpeed = engine::MinMaxCurve(5.f, 9.f);
    ps->main.startSize = engine::MinMaxCurve(0.2f, 0.4f);
    ps->main.gravityModifier = 0.9f;
    ps->main.startColor = engine::MinMaxGradient(Color(1.f, 0.4f, 0.5f), Color(0.4f, 0.8f, 1.f));
    ps->main.maxParticles = 150;
    // No steady flow: the whole show is one burst of 120 pieces, which fits in the limit of 150,
    // and it isn't repeated because loop is off.
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 120.f)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 35.f;
    ps->shape.rotation = {-90.f, 0.f, 0.f};
    // Replaces the round dots that Particles set up with star-shaped sparks. The lambda is called
    // on the spot and only builds the material.
    ps->gameObject()->GetComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial([] {
        auto m = engine::Material::Create("Particles/Alpha");
        m->SetMainTexture(art::SparkSprite()->texture());
        return m;
    }());
    kit::AddSound(party, art::Cheer(), {.playOnAwake = true});
    // Kept inactive with a cheer that plays on awake, so activating this one object brings the
    // sound and the confetti together.
    party->SetActive(false);
}

// ---------------------------------------------------------------- the screen

Animator* Bounce(GameObject* go, const std::string& name, Vector2 at, float height) {
    auto clip = Clip(name, true);
    // Both axes are absolute, so the point passed in must be the one the element was placed at; x
    // is held constant while y goes up and returns within 0.8 seconds.
    clip->SetCurve<engine::RectTransform>("", "anchoredPosition.x", AnimationCurve::Constant(0.f, 0.8f, at.x));
    clip->SetCurve<engine::RectTransform>("", "anchoredPosition.y",
                                          AnimationCurve({{0.f, at.y}, {0.4f, at.y + height}, {0.8f, at.y}}));
    return OneState(go, name, clip, true);
}

void BuildScreen(GameObject* root, FruitSpawner* s, Blender& out) {
    auto& it = out.items;
    kit::GameCanvas gc = kit::AddGameCanvas(root);
    engine::RectTransform* screen = gc.rect;
    // The listeners below keep this handle and test it at each call, so a press that finds no
    // spawner does nothing.
    engine::Ref<FruitSpawner> ref(s);
    // Turns a member function of the spawner into the plain callback a button takes, so each
    // button only has to name its method.
    auto call = [ref](void (FruitSpawner::*fn)()) {
        return [ref, fn] {
            if (auto* m = ref.get()) (m->*fn)();
        };
    };

    // The fruit choice along the top, out of the band where a press drops fruit.
    void (FruitSpawner::*pick[4])() = {&FruitSpawner::AppleSpawn, &FruitSpawner::BananaSpawn,
                                       &FruitSpawner::StawberrySpawn, &FruitSpawner::PearSpawn};
    auto* row = ui::MakeImage(screen, "FruitChoice", ui::At({0.5f, 1}, {0, -335}, {900, 210}), art::Pill(Color::white),
                              Color(1, 1, 1, 0.75f));
    for (int i = 0; i < 4; ++i) {
        // Centres four buttons 220 apart: -330, -110, 110 and 330.
        const Vector2 at(-330.f + 220.f * i, 0.f);
        // Made before the button at the same spot, so the button is drawn over it and the wider
        // highlight shows as a rim. Images ends up in fruit order, as do the pictures and the pick
        // methods.
        s->Images.push_back(kit::MakeHighlight(row->transform(), ui::Centre({196, 196}, at))->gameObject());
        ui::MakeButton(row->transform(), "Fruit" + std::to_string(i), ui::Centre({170, 170}, at), art::FruitPicture(i),
                       Color::white, call(pick[i]));
    }

    // The progress of the blend: a bar its own animator fills while the control is held.
    auto* bar = ui::MakeImage(screen, "BlendBar", ui::At({0.5f, 1}, {0, -510}, {640, 70}), art::Pill(Color::white),
                              Color(1, 1, 1, 0.95f), false);
    auto* well = ui::MakeImage(bar->transform(), "Well", ui::Fill(12), art::Pill(Color::white),
                               Color(0.9f, 0.86f, 0.84f), false);
    auto* fillImage = ui::MakeImage(well->transform(), "Fill", ui::Fill(3), engine::Shapes::Square(4),
                                    Color(1.f, 0.45f, 0.35f), false);
    // A filled image shows only a part of itself, from 0 to 1 along its width, so the clip can
    // grow the bar without resizing it.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0.f;
    auto barFill = Clip("BlendBarFill", false);
    // Steady, while the jug's juice eases in and out; the two differ on the way but both finish at
    // kBlendSeconds.
    barFill->SetCurve<engine::Image>("", "fillAmount", AnimationCurve::Linear(0.f, 0.f, kBlendSeconds, 1.f));
    OneState(fillImage->gameObject(), "BlendBar", barFill, false);
    it[kProgressBar] = fillImage->gameObject();

    // The vibration switch at the left; on means no vibration.
    auto* vibrate =
        ui::MakeImage(screen, "tglVibrate", ui::At({0, 1}, {100, -530}, {120, 120}), art::VibrationPicture());
    auto* toggle = vibrate->gameObject()->AddComponent<engine::Toggle>();
    // The red ring is the toggle's graphic, shown while it is on, so a ringed picture means that
    // the vibration is off.
    toggle->graphic = ui::MakeImage(vibrate->transform(), "Off", ui::Fill(), engine::Shapes::Ring(128, 0.12f),
                                    Color(0.9f, 0.2f, 0.3f), false);
    toggle->onValueChanged.AddPersistentListener([ref](bool on) {
        if (auto* m = ref.get()) m->toggleBtnFun(on);
    });
    s->_vibrate = toggle;

    // The hint to hold a finger low on the screen, gone at grinding.
    auto* dropHint = ui::MakeRect(screen, "DropHint", ui::At({0.5f, 0}, {0, 1230}, {620, 240}));
    auto* hand = ui::MakeImage(dropHint, "Hand", ui::At({0.5f, 0}, {250, 90}, {110, 140}), art::HandPicture(),
                               Color::white, false);
    Bounce(hand->gameObject(), "HandBounce", {250, 90}, 40);
    auto* caption = ui::MakeImage(dropHint, "Caption", ui::At({0.5f, 0}, {0, 40}, {600, 84}), art::Pill(Color::white),
                                  Color(1, 1, 1, 0.88f), false);
    ui::MakeLabel(caption->transform(), "Text", ui::Fill(8), "Hold to drop fruit", 44,
                  {.color = Color(0.5f, 0.28f, 0.22f), .fontStyle = engine::FontStyle::Bold});
    it[kDropHint] = dropHint->gameObject();

    // The bottom bar's three controls, one at a time: grind, hold to blend, pour.
    auto* grind =
        ui::MakeButton(screen, "GrindButton", ui::At({0.5f, 0}, {0, 250}, {230, 230}),
                       art::RoundButton(Color(1.f, 0.45f, 0.35f)), Color::white, call(&FruitSpawner::StartGranding));
    ui::MakeImage(grind->transform(), "Icon", ui::Centre({130, 130}, {0, 8}), art::BlenderPicture(), Color::white,
                  false);
    // The grind button is visible from the start but can't be pressed yet, whereas the blend and
    // pour controls below begin inactive.
    grind->SetInteractable(false);
    kit::KeepAboveBanner(grind->GetComponent<engine::RectTransform>());
    it[kGrindButton] = grind->gameObject();
    auto* grindHint = ui::MakeImage(screen, "GrindHint", ui::At({0.5f, 0}, {150, 200}, {110, 140}), art::HandPicture(),
                                    Color::white, false);
    Bounce(grindHint->gameObject(), "GrindHintBounce", {150, 200}, 35);
    grindHint->gameObject()->SetActive(false);
    it[kGrindHint] = grindHint->gameObject();

    // The hold control with its label below it, kept above the banner together.
    engine::RectTransform* blendBar = ui::MakeRect(screen, "BlendBar", ui::At({0.5f, 0}, {0, 220}, {420, 310}));
    auto* blend = ui::MakeImage(blendBar, "BlendControl", ui::At({0.5f, 1}, {0, -125}, {250, 250}),
                                art::RoundButton(Color(0.35f, 0.7f, 1.f)));
    ui::MakeImage(blend->transform(), "Icon", ui::Centre({140, 140}, {0, 10}), art::BlenderPicture(), Color::white,
                  false);
    ui::MakeLabel(blend->transform(), "Text", ui::At({0.5f, 0}, {0, -30}, {420, 60}), "Hold to blend", 40,
                  {.color = Color(0.25f, 0.35f, 0.5f), .fontStyle = engine::FontStyle::Bold});
    // Blending lasts as long as the finger stays down, so it needs the press and the release as
    // separate events; a button would report only the finished click.
    auto* trigger = blend->gameObject()->AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::EventTriggerType::PointerDown, [ref](engine::BaseEventData*) {
        if (auto* m = ref.get()) m->StartRotation();
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [ref](engine::BaseEventData*) {
        if (auto* m = ref.get()) m->StopGrandingTap();
    });
    auto* pulse = ui::MakeImage(blend->transform(), "Pulse", ui::Centre({270, 270}), engine::Shapes::Ring(128, 0.08f),
                                Color(1, 1, 1, 0.8f), false);
    auto pulseClip = Clip("HoldPulse", true);
    // Scaling x and y by the same curve keeps the ring round while it swells by 15 percent every
    // 0.6 seconds.
    for (const char* axis : {"localScale.x", "localScale.y"})
        pulseClip->SetCurve<engine::Transform>("", axis, AnimationCurve({{0.f, 1.f}, {0.3f, 1.15f}, {0.6f, 1.f}}));
    OneState(pulse->gameObject(), "HoldPulse", pulseClip, false);
    it[kHoldPulse] = pulse->gameObject();
    kit::KeepAboveBanner(blendBar);
    blend->gameObject()->SetActive(false);
    it[kBlendControl] = blend->gameObject();

    // Takes the same place and size as the grind button, so the two must not be shown at once.
    auto* pour = ui::MakeButton(screen, "PourButton", ui::At({0.5f, 0}, {0, 250}, {230, 230}),
                                art::RoundButton(Color(1.f, 0.75f, 0.3f)), Color::white, call(&FruitSpawner::OpenLid));
    ui::MakeImage(pour->transform(), "Icon", ui::Centre({140, 140}), art::PourPicture(), Color::white, false);
    kit::KeepAboveBanner(pour->GetComponent<engine::RectTransform>());
    pour->gameObject()->SetActive(false);
    it[kPourButton] = pour->gameObject();
}

GameObject* BuildGame(TemplateBuilder& b) {
    // Both tags are defined before any builder runs, because the ice pieces and the fruits set
    // them while being built.
    engine::Tags::Define("Fruit");
    engine::Tags::Define("Dont");
    GameObject* root = b.Object(kGameTemplate);
    // Added first, as the blender registers its spawn points with it and the screen binds its
    // buttons to it.
    auto* spawner = root->AddComponent<FruitSpawner>();
    BuildCamera(b, root);
    BuildKitchen(b, root);
    Blender blender = BuildBlender(b, root, spawner);
    BuildGlass(b, root, blender);
    BuildScreen(root, spawner, blender);
    // Only after the last builder has filled its slots, since the pointers are copied. The order
    // of the array is what lets GameItems be indexed by the item names, so nothing may be pushed
    // to it earlier.
    for (GameObject* go : blender.items) spawner->GameItems.push_back(go);

    GameObject* fruits = b.Child(root, "FruitTemplates");
    for (int i = 0; i < art::kFruitKinds; ++i) spawner->Fruits.push_back(FruitTemplate(b, fruits, i));
    for (int i = 0; i < art::kFruitKinds; ++i) {
        // Juice ends up as two blocks: the jug's materials at 0 to 3 and, from the loop below, the
        // glass's at 4 to 7. The glass juice for fruit f is thus at kFruitKinds + f, 3 + 4 = 7 for
        // the pear. Merging the loops would mix the blocks.
        spawner->Juice.push_back(art::JugJuice(i));
        spawner->JuiceStream.push_back(art::JuiceColour(i));
    }
    for (int i = 0; i < art::kFruitKinds; ++i) spawner->Juice.push_back(art::GlassJuice(i));
    return root;
}

// The catalogue's entry: the restart host holding the game, with the light of the kitchen.
GameObject* BuildHost(TemplateBuilder& b) {
    GameObject* root = b.Object("FruitBlender");
    root->AddComponent<BlenderSettings>();
    // The light hangs from the host and not from the game under it, so it stays when the game's
    // copy is replaced.
    GameObject* sunGo = b.Child(root, "Sun");
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(40.f, -30.f, 0.f));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->intensity = 0.55f;
    sun->color = Color(1.f, 0.97f, 0.92f);
    auto* lighting =
        kit::SceneLighting(root, Color(0.75f, 0.74f, 0.72f), Color(0.6f, 0.58f, 0.56f), Color(0.4f, 0.36f, 0.34f), sun);
    lighting->ambientIntensity = 0.72f;  // the manager lights the sides white; this keeps them from glaring
    auto* host = root->AddComponent<shell::instantiateGame>();
    // Fetched by name, so the game's template must be registered by the time a host is built.
    host->gamePrefab = engine::Assets::Template(kGameTemplate);
    return root;
}

}  // namespace

PLENIVO_REGISTER_GAMES() {
    // Only the host is listed as a game; the game's own tree is filed as a template for the host
    // to copy.
    engine::Assets::RegisterTemplate(kGameTemplate, BuildGame);
    kit::RegisterGame({.name = "Fruit Blender", .prefab = "FruitBlender", .build = BuildHost, .icon = art::DrawIcon},
                      PLENIVO_GAME_FOLDER);
}

}  // namespace games::blender
