// Punch bag's tree, its designer data, its icon and its registration.
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/punchbag/punchbag.h"
#include "games/action/punchbag/punchbag_art.h"
#include "games/common/camera_shake.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"

namespace games::punchbag {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The collider, the skin, the cap and the chains' lower ends all take their size from these two,
// so a change keeps the tappable shape and the picture together. The bag is centred on its own
// origin and reaches from -1.55 to 1.55.
constexpr float kRadius = 0.72f, kHalfHeight = 1.55f;
// Used in the bag's space for the chains and in the root's space for the beam. The two agree
// because the bag is created at the root's origin and is not moved while building.
const Vector3 kHook{0, 2.75f, 0};  // where the chains hang from

// The bag's skin: a tall rounded barrel with many rows, so the wobble has vertices to move.
std::shared_ptr<engine::Mesh> BagMesh() {
    // Points are radius and height, from bottom to top. The first and last have radius 0, which
    // closes the ends.
    std::vector<Vector2> profile;
    profile.push_back({0.f, -kHalfHeight});
    const int rows = 30;
    for (int k = 0; k <= rows; ++k) {
        const float t = static_cast<float>(k) / rows;
        // The rows run from -1.47 to 1.47, leaving 0.08 at each end for the slope to the closing
        // point.
        const float y = -kHalfHeight + 0.08f + t * (2 * kHalfHeight - 0.16f);
        // Rounded shoulders at both ends, a little fuller at the bottom where the filling settles.
        const float end = std::min(t, 1 - t);
        // The sine reaches 1 just where end reaches 0.06, so the shoulder meets the side without a
        // step. Row 0 gives 0.72 * 0.86 * 1.02, about 0.63; row 1 about 0.71; row 2 is already on
        // the straight side at about 0.73; the top row ends at about 0.61.
        const float r =
            kRadius * (end < 0.06f ? 0.86f + 0.14f * std::sin(end / 0.06f * 1.5708f) : 1.f) * (1.02f - 0.04f * t);
        profile.push_back({r, y});
    }
    profile.push_back({0.f, kHalfHeight});
    return Meshes::Revolve(profile, 40, false);
}

GameObject* BuildBag(GameObject* root) {
    auto* bag = GameObject::Create("Bag", root->transform());
    auto* rb = bag->AddComponent<engine::Rigidbody>();
    rb->SetMass(30);
    rb->drag = 0.35f;
    rb->angularDrag = 1.5f;
    // An off-centre punch may tilt the bag but not spin it about its upright axis. The chains are
    // its children and would turn with it.
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotationY);
    auto* capsule = bag->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kRadius);
    capsule->SetHeight(2 * kHalfHeight);
    // Hung from the hook by a stiff spring, so it swings every way as from chains.
    auto* hang = bag->AddComponent<engine::SpringJoint>();
    // Switched off so that the connected anchor given below is the one in use. Both anchors hold
    // the same point for the starting pose, so the spring begins unstretched; if the bag's
    // starting place moves, the connected anchor has to be worked out again.
    hang->SetAutoConfigureConnectedAnchor(false);
    hang->SetAnchor(kHook);
    hang->SetConnectedAnchor(kHook);
    hang->spring = 6000;
    hang->damper = 300;

    auto* skin = kit::MeshPart(bag, "Skin", BagMesh(), art::Leather());
    // Only the skin gets the wobble; the cap, the swivel and the chains stay rigid on the bag.
    skin->AddComponent<UpdaterMesh>();
    // The leather top with its ring, and the four chains to the swivel.
    auto steel = art::Lit(Color(0.7f, 0.7f, 0.74f), 0.8f);
    kit::MeshPart(bag, "Cap", Meshes::Cylinder(kRadius * 0.88f, 0.05f, 32), art::Lit(art::kBand, 0.3f),
                  {.at = {0, kHalfHeight - 0.01f, 0}});
    kit::MeshPart(bag, "Swivel", Meshes::Torus(0.09f, 0.025f, 20, 8), steel,
                  {.at = kHook - Vector3{0, 0.1f, 0}, .turn = Quaternion::Euler(90, 0, 0)});
    // The chains leave the top at 45, 135, 225 and 315 degrees on a circle of radius 0.54 and meet
    // 0.18 below the hook.
    for (int c = 0; c < 4; ++c) {
        const float a = (45.f + 90.f * c) * 3.14159265f / 180.f;
        const Vector3 from{std::cos(a) * kRadius * 0.75f, kHalfHeight, std::sin(a) * kRadius * 0.75f};
        const Vector3 to = kHook - Vector3{0, 0.18f, 0};
        const Vector3 along = to - from;
        const int links = 9;
        for (int l = 0; l < links; ++l) {
            // Each link sits in the middle of one of nine equal slices: the first at 1/18 of the
            // way, the last at 17/18, so none is centred on an end of the chain.
            const Vector3 at = from + along * ((l + 0.5f) / links);
            // LookRotation lays z along the chain, so the quarter turn about z on odd links sets
            // neighbours crosswise. The chains lean inwards, which keeps their direction from
            // being parallel to the up vector.
            const Quaternion turn =
                Quaternion::LookRotation(along.normalized(), Vector3::up) * Quaternion::Euler(0, 0, l % 2 ? 90.f : 0.f);
            kit::MeshPart(bag, "Link", Meshes::Torus(0.04f, 0.01f, 12, 6), steel,
                          {.at = at, .turn = turn * Quaternion::Euler(0, 90, 0), .scale = {1, 1.7f, 1}});
        }
    }
    return bag;
}

void BuildGym(GameObject* root) {
    kit::MeshPart(root, "Wall", Meshes::Quad(14, 10), art::Bricks(), {.at = {0, 1.5f, 3.5f}});
    // The floor lies 1.05 below the resting bag's lowest point. Wall and floor have fixed places,
    // while the beam and bracket below are set from kHook and follow it.
    kit::MeshPart(root, "Floor", Meshes::Plane(14, 10, 1), art::Floor(), {.at = {0, -2.6f, -1.5f}});
    // The beam the bag hangs from, with its bracket.
    kit::MeshPart(root, "Beam", Meshes::Box({14, 0.35f, 0.4f}), art::Lit(Color(0.2f, 0.2f, 0.22f), 0.4f),
                  {.at = kHook + Vector3{0, 0.35f, 0}});
    kit::MeshPart(root, "Bracket", Meshes::Cylinder(0.03f, 0.3f, 10), art::Lit(Color(0.6f, 0.6f, 0.62f), 0.7f),
                  {.at = kHook + Vector3{0, 0.05f, 0}});
}

// Builds the whole tree under one root and wires it by pointer. The punch script comes last
// because it needs the jolt, the score, the hit effect and the sound to exist.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("PunchBag");

    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 0.35f, -7.2f});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 50;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.1f, 0.09f, 0.09f);
    cam->depth = 1;
    // The wall stands 10.7 in front of the camera, so this leaves ample room.
    cam->farClipPlane = 40;
    auto* shake = camGo->AddComponent<kit::CameraShake>();
    shake->shakeAmount = 0.06f;

    auto* lampGo = GameObject::Create("Lamp", root->transform());
    lampGo->transform()->SetLocalRotation(Quaternion::Euler(35, 25, 0));
    auto* lamp = lampGo->AddComponent<engine::Light>();
    lamp->color = Color(1, 0.96f, 0.88f);
    lamp->intensity = 1.2f;
    kit::SceneLighting(root, Color(0.55f, 0.52f, 0.5f), Color(0.4f, 0.38f, 0.36f), Color(0.2f, 0.18f, 0.16f), lamp);

    BuildGym(root);
    GameObject* bag = BuildBag(root);

    // The hit effect: a puff of dust and sweat off the leather, gone with its last puff.
    kit::PuffBurst look;
    look.lifetime = engine::MinMaxCurve(0.25f, 0.45f);
    look.speed = engine::MinMaxCurve(2.f, 4.5f);
    look.size = engine::MinMaxCurve(0.12f, 0.3f);
    look.colour = engine::MinMaxGradient(Color(1, 0.97f, 0.9f, 0.9f), Color(1, 0.8f, 0.55f, 0.8f));
    look.maxParticles = 30;
    look.count = engine::MinMaxCurve(16.f, 24.f);
    look.radius = 0.2f;
    look.growTo = 1.4f;
    look.fadeKey = {0.7f, 0.4f};
    // The burst stays inactive as the pattern for hit effects. If it were active it could play and
    // then destroy itself through its stop action, leaving hits->Particle with nothing to show.
    look.active = false;
    engine::ParticleSystem* burst = kit::AddPuffBurst(root->transform(), "HitEffect", {0, 0, 0}, look);
    // A looping system would not come to its stop, and the effects would pile up under HitPoint
    // instead of removing themselves.
    burst->main.loop = false;
    burst->main.duration = 0.5f;
    burst->main.stopAction = engine::ParticleSystemStopAction::Destroy;

    auto* managers = GameObject::Create("Managers", root->transform());
    auto* carrier = GameObject::Create("HitPoint", root->transform());
    auto* hits = managers->AddComponent<HitParticleManager>();
    hits->obj = carrier;
    // The bag's front is at about z -0.72, so this is some 0.4 nearer to the camera. The class
    // default of -10 would lie behind the camera, which stands at -7.2.
    hits->Z_FixPosition = -1.1f;  // just in front of the bag
    hits->Particle = burst->gameObject();
    auto* sound = managers->AddComponent<SoundManager_PunchingBag>();
    sound->BagHitSource = kit::AddSound(managers, art::Thump());
    auto* jolt = managers->AddComponent<CameraShake_PunchingBag>();
    jolt->impulse = shake;
    auto* score = managers->AddComponent<ScoreManager>();

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    score->ScoreDisplay = ui::MakeLabel(canvas.canvas->transform(), "Count", ui::At({0.5f, 1}, {0, -180}, {500, 200}),
                                        "0", 150, {.color = art::kCount, .fontStyle = engine::FontStyle::Bold});
    // The count is display only and takes no presses itself.
    score->ScoreDisplay->raycastTarget = false;

    auto* punch = bag->AddComponent<BagPunchUsingForce>();
    punch->Rb = bag->GetComponent<engine::Rigidbody>();
    // Replaces the default of 6. The tests expect the bag's speed right after a punch to equal
    // this number, although its mass is 30.
    punch->ForceIntensity = 2.2f;
    punch->m_CameraShake = jolt;
    punch->m_ScoreManager = score;
    punch->m_HitParticleManager = hits;
    punch->m_SoundManager = sound;
    return root;
}

}  // namespace

// The tests and the bench find the game by this name, so a rename has to reach them too.
PLENIVO_GAME({
    .name = "Punch Bag",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::punchbag
