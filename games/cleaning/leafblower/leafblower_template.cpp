// Leaf blower: the garden seen from above, a set of autumn leaves on the lawn, the blower with its
// blowing collider, air stream and motor, and the game's registration.
#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "games/cleaning/leafblower/leafblower.h"
#include "games/cleaning/leafblower/leafblower_art.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/common/sounds.h"

namespace games::leafblower {

namespace {

using kit::Hash01;

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Paint;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// A layer index, not a mask. Build shifts it into a mask for the pointer's ray.
constexpr int kLawnLayer = 10;
constexpr int kLeavesPerSet = 30;
// Four tints: the material table in LeafSet and the 3.99 factor that picks a colour both count on
// that number.
const Color kAutumn[] = {{0.94f, 0.42f, 0.12f}, {0.86f, 0.2f, 0.12f}, {0.98f, 0.74f, 0.2f}, {0.64f, 0.38f, 0.16f}};

// Makes an unlit material, so pictures keep their painted brightness without a light in the scene.
// The opaque variant is for the garden, which has nothing beneath it to blend with.
std::shared_ptr<engine::Material> Flat(std::shared_ptr<engine::Texture2D> texture, Color tint,
                                       bool transparent = true) {
    auto m = engine::Material::Create(transparent ? "Unlit/Transparent" : "Unlit/Texture");
    m->SetMainTexture(std::move(texture));
    m->SetColor("_Color", tint);
    return m;
}

// Adds a textured horizontal quad. The parts lie almost in one plane seen from above, so
// sortingOrder settles what covers what: garden 0, leaf shadows 1, leaves 2, blower shadow 3, air
// 5, blower 6.
GameObject* FlatPart(const std::string& name, engine::Transform* parent, Vector3 at, Vector2 size,
                     std::shared_ptr<engine::Material> m, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(Meshes::Plane(size.x, size.y, 1));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::move(m));
    r->sortingOrder = order;
    return go;
}

// Builds the set that LeafBlowerManager holds as LeafsParent. It is returned switched off; the
// leaves in play are reached through the manager's _Currentleafs instead.
GameObject* LeafSet(engine::Transform* parent) {
    GameObject* set = GameObject::Create("LeafSet", parent);
    auto* manager = set->AddComponent<LeafsManager>();
    manager->TotalLeafs = kLeavesPerSet;
    // Twelve materials, one for each kind and colour, are made up front and shared, so thirty
    // leaves do not need thirty materials.
    std::shared_ptr<engine::Material> looks[art::kLeafKinds][4];
    for (int kind = 0; kind < art::kLeafKinds; ++kind)
        for (int c = 0; c < 4; ++c) looks[kind][c] = Flat(art::LeafShape(kind), kAutumn[c]);
    auto shadow = Flat(art::SoftShadow(), Color(1, 1, 1, 0.8f));
    auto slippery = std::make_shared<engine::PhysicMaterial>();
    slippery->name = "Leaf";
    slippery->dynamicFriction = slippery->staticFriction = 0.25f;
    for (int k = 0; k < kLeavesPerSet; ++k) {
        GameObject* leaf = GameObject::Create("Leaf" + std::to_string(k + 1), set->transform());
        leaf->SetTag("Leaf");
        // Spreads leaves over x from -3.9 to 3.9 and z from -5.6 to 5.8, inside the lawn's limits
        // of 4.6 either way and -6.5 to 7, so no leaf starts out already counted as swept off. The
        // layout repeats because the hash takes just the leaf number.
        float x = -3.9f + 7.8f * Hash01(k, 1, 17), z = -5.6f + 11.4f * Hash01(k, 2, 17);
        leaf->transform()->SetLocalPosition({x, 0.03f, z});
        leaf->transform()->SetLocalRotation(Quaternion::Euler(0, 360.f * Hash01(k, 3, 17), 0));
        float size = 0.7f + 0.3f * Hash01(k, 4, 17);
        auto* body = leaf->AddComponent<engine::Rigidbody>();
        body->SetMass(0.02f);
        // Strong drag stops a light leaf soon after the push ends, instead of letting it glide off
        // the lawn.
        body->drag = 2.5f;
        body->angularDrag = 3.f;
        // Rotation stays free about y alone: a leaf can spin on the grass but cannot tip up and
        // show its edge to the camera above.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ);
        // A tall box round a flat leaf, so the blowing collider meets its side and pushes it on.
        auto* box = leaf->AddComponent<engine::BoxCollider>();
        box->SetSize({size * 0.8f, 0.3f, size * 0.7f});
        box->SetCenter({0, 0.15f, 0});
        box->SetSharedMaterial(slippery);
        auto* l = leaf->AddComponent<Leaf>();
        // The same limits the garden picture is painted from, in the set's local space, so a leaf
        // counts as gone where the painted grass ends.
        l->Range_X = {art::kLawnMinX, art::kLawnMaxX};
        l->Range_Z = {art::kLawnMinZ, art::kLawnMaxZ};
        // Kinds take turns, ten leaves of each. The factor 3.99 keeps the colour index at 3 or
        // below even for a hash of 1, and 0.5 gives 1.995, so colour 1.
        int kind = k % art::kLeafKinds, colour = static_cast<int>(Hash01(k, 5, 17) * 3.99f);
        // The leaf sits at 0.03, so this quad ends up 0.01 above the garden and under the leaf,
        // shifted sideways to peep out.
        FlatPart("Shadow", leaf->transform(), {0.09f, -0.02f, -0.09f}, {size * 1.1f, size * 1.1f}, shadow, 1);
        FlatPart("Visual", leaf->transform(), {0, 0.01f, 0}, {size, size}, looks[kind][colour], 2);
    }
    set->SetActive(false);
    return set;
}

// Builds the visible air and returns it switched off; it shows just while the blower works. It has
// no part in pushing leaves, which is the work of the BlowerCollider object.
engine::ParticleSystem* AirStream(engine::Transform* blower) {
    GameObject* go = GameObject::Create("AirStream", blower);
    go->transform()->SetLocalPosition({0, -4.6f, 2.f});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.startLifetime = engine::MinMaxCurve(0.22f, 0.36f);
    ps->main.startSpeed = engine::MinMaxCurve(7.f, 11.f);
    ps->main.startSize = engine::MinMaxCurve(0.45f, 0.8f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    // In world space, puffs already in flight keep their course when the blower swings away,
    // rather than moving with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // A ceiling that normal running stays well below: 70 puffs a second living at most 0.36
    // seconds make about 25 at once.
    ps->main.maxParticles = 120;
    ps->emission.rateOverTime = 70.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 14.f;
    ps->shape.radius = 0.15f;
    ps->sizeOverLifetime.enabled = true;
    // Each puff grows from 0.6 to 2.2 times its starting size while the colour below fades it out,
    // so it thins instead of vanishing.
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 0.6f, 1.f, 2.2f));
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 0.7f), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create("Particles/Alpha");
    m->SetMainTexture(art::Puff());
    r->SetSharedMaterial(m);
    r->sortingOrder = 5;
    go->SetActive(false);
    return ps;
}

// Assembles the scene from the root down. The order matters in places: the layer and tag are
// defined before objects use them, and the camera exists before BlowerMovement is given it.
GameObject* Build(engine::TemplateBuilder& b) {
    engine::LayerMask::Define(kLawnLayer, "LeafLawn");
    engine::Tags::Define("Leaf");
    GameObject* root = b.Object("LeafBlower");
    root->AddComponent<FPS_Setter>();
    auto* manager = root->AddComponent<LeafBlowerManager>();

    GameObject* camGo = GameObject::Create("Camera", root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 20.f, art::kViewCentreZ});
    // Looking straight down, with world +z up the screen and +x to the right, the same way round
    // as the garden texture.
    camGo->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    // Half the visible height, 9.6, so the view's full 19.2 units match the garden quad.
    cam->orthographicSize = art::kViewHeight * 0.5f;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 40.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // Matches the base colour of the garden's paving, so a screen wider than the picture shows no
    // hard border.
    cam->backgroundColor = Color(0.55f, 0.52f, 0.48f);
    cam->depth = 1;

    GameObject* ground = FlatPart("Garden", root->transform(), {0, 0, art::kViewCentreZ},
                                  {art::kViewWidth, art::kViewHeight}, Flat(art::Garden(), Color::white, false), 0);
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    // Far larger than the picture, with its top at y = 0: leaves blown out of sight still have
    // ground, and a pointer beyond the garden still finds the lawn layer.
    floor->SetSize({30.f, 1.f, 40.f});
    floor->SetCenter({0, -0.5f, 0});
    ground->SetLayer(kLawnLayer);

    manager->LeafsParent = LeafSet(root->transform());

    GameObject* blower = GameObject::Create("LeafBlowerTool", root->transform());
    blower->transform()->SetLocalPosition({0, BlowerMovement::kAimHeight, -4.f});
    auto* move = blower->AddComponent<BlowerMovement>();
    move->Range_X = {-4.2f, 4.2f};
    // The nozzle box is centred 2.5 ahead and is 1.2 deep each way from there, so at z = 4.5 it
    // reaches 8.2, past the lawn's far edge at 7. Shortening this range could leave leaves that
    // cannot be pushed off.
    move->Range_Z = {-7.5f, 4.5f};
    move->gameCamera = cam;
    // A mask with the lawn's bit alone, 1 << 10 = 1024, so leaves and the blower itself do not
    // catch the pointer's ray.
    move->PlayerMovementPlane = 1 << kLawnLayer;
    // Starts the target at the blower's own position, so the two agree before the first touch.
    move->newPos = blower->transform()->localPosition();
    FlatPart("BlowerShadow", blower->transform(), {0.3f, -4.97f, 0.3f}, {1.9f, 3.4f},
             Flat(art::SoftShadow(), Color(1, 1, 1, 0.9f)), 3);
    FlatPart("BlowerBody", blower->transform(), {0, 0, 0.6f}, {1.6f, 3.2f}, Flat(art::BlowerTop(), Color::white), 6);
    GameObject* nozzle = GameObject::Create("BlowerCollider", blower->transform());
    nozzle->transform()->SetLocalPosition({0, -4.63f, 2.5f});
    auto* box = nozzle->AddComponent<engine::BoxCollider>();
    box->SetSize({1.8f, 0.5f, 2.4f});
    // Off until a finger is held, so an idle blower does not shove leaves that touch it.
    box->SetEnabled(false);
    // Kinematic: the box follows the blower's transform and pushes leaves without being pushed
    // back or falling.
    nozzle->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* blow = nozzle->AddComponent<Blower>();
    blow->__BlowerMovement = move;
    blow->_ForceIntensity = 60.f;
    move->BlowerCollider = box;
    move->_BlowerParticle = AirStream(blower->transform())->gameObject();
    // The loop plays from the start but muted; holding and releasing the blower flips the mute, so
    // the motor need not be started anew for each touch.
    auto* motor =
        kit::AddSound(blower, art::MotorLoop(), {.volume = 0.55f, .loop = true, .playOnAwake = true, .mute = true});
    move->_BlowerSound = motor;

    kit::AddGameCanvas(root);
    return root;
}

// Autumn leaves flying off a striped lawn in front of a blower's nozzle.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.55f, 0.82f, 0.42f), Color(0.26f, 0.55f, 0.2f));
    for (int s = 0; s < 5; ++s)
        p.RoundedRect({0.18f + 0.16f * s, 0.5f}, {0.08f, 0.4f}, 0.f,
                      Paint::Solid(s % 2 ? Color(0.3f, 0.56f, 0.22f, 0.5f) : Color(0.45f, 0.72f, 0.32f, 0.5f)));
    p.Mask([](Vector2 q) { return engine::Painter::BoxDistance(q, {0.5f, 0.5f}, {0.44f, 0.44f}, 0.1f); });
    // Four discs climb from the nozzle, growing from 0.06 to 0.21 in radius while their alpha
    // falls from 0.22 to 0.1, to suggest spreading air.
    for (int k = 0; k < 4; ++k)
        p.Circle({0.5f, 0.5f + 0.08f * k}, 0.06f + 0.05f * k, Paint::Solid(Color(1, 1, 1, 0.22f - 0.04f * k)));
    const Color leaves[] = {{0.94f, 0.42f, 0.12f}, {0.86f, 0.2f, 0.12f}, {0.98f, 0.74f, 0.2f}};
    Vector2 at[] = {{0.38f, 0.72f}, {0.62f, 0.8f}, {0.5f, 0.62f}, {0.7f, 0.6f}};
    // Each shadow is drawn just before its leaf, so it falls on the leaves already down. With
    // three colours for four leaves, the modulo gives the last one the first colour again.
    for (int k = 0; k < 4; ++k) {
        p.Ellipse(at[k] + Vector2(0.01f, -0.015f), {0.07f, 0.04f}, Paint::Solid(Color(0, 0, 0, 0.2f)), 30.f * k);
        p.Ellipse(at[k], {0.07f, 0.04f}, Paint::Solid(leaves[k % 3]), 30.f * k);
        p.Line(at[k] - Vector2(0.05f, 0), at[k] + Vector2(0.05f, 0), 0.006f,
               Paint::Solid(Color(0.5f, 0.3f, 0.1f, 0.7f)));
    }
    // The tube comes after the leaves and before the housing, whose top at 0.3 covers the tube's
    // foot at 0.22.
    p.RoundedRect({0.5f, 0.36f}, {0.04f, 0.14f}, 0.03f,
                  Paint::Linear({0.46f, 0}, Color(0.4f, 0.4f, 0.42f), {0.54f, 0}, Color(0.15f, 0.15f, 0.16f)));
    p.RoundedRect({0.5f, 0.2f}, {0.13f, 0.1f}, 0.07f,
                  Paint::Radial({0.46f, 0.24f}, 0.16f, Color(1.f, 0.66f, 0.3f), Color(0.8f, 0.34f, 0.06f)));
    p.RoundedRect({0.5f, 0.2f}, {0.07f, 0.055f}, 0.03f, Paint::Solid(Color(0.2f, 0.2f, 0.22f)));
}

}  // namespace

// Registers the game under the name its tile is found by. The prefab name is the same as the root
// object that Build creates, so rename the two together.
PLENIVO_GAME({
    .name = "Leaf Blower",
    .prefab = "LeafBlower",
    .build = Build,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::leafblower
