// Zombie hits' tree, its designer data, its icon and its registration.
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/zombiehits/zombiehits.h"
#include "games/action/zombiehits/zombiehits_art.h"
#include "games/common/camera_shake.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"

namespace games::zombiehits {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector3;
namespace ui = engine::ui;

// Applied to the whole root, so every offset and collider size in BuildZombie is in unscaled
// units. The head pivot, for one, is at 1.0 + 0.05 + 0.96 = 2.01 and ends up about 2.71 units
// above the root.
constexpr float kZombieScale = 1.35f;

// ---- the zombie

struct Body {
    // Both pointers are borrowed from the tree. Build uses them to fill in the controllers, the
    // canvas and the sounds once the objects exist.
    GameObject* root;
    AnimSet* set;
};

// Makes an empty pivot at a joint. The meshes hang below it, so turning the pivot swings them
// about the joint, and its name becomes one step of a track path such as kHead.
GameObject* Part(engine::Transform* parent, const std::string& name, Vector3 at) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

// The capsule runs along y. A leg keeps it upright, while an arm turns it 90 degrees about x so
// that it lies along z.
void Limb(GameObject* part, std::shared_ptr<engine::Material> mat, Vector3 at, Vector3 euler, float radius,
          float length) {
    kit::MeshPart(part, "Mesh", Meshes::Capsule(radius, length, 16, 6), std::move(mat),
                  {.at = at, .turn = Quaternion::Euler(euler)});
}

// Builds the tree in the zombie's own frame, where the face looks along +z, and gives each zone
// its collider and its ZombieAnim on one object. The controllers, canvas and sounds of the AnimSet
// are still unset on return; Build fills them in.
Body BuildZombie(GameObject* parent) {
    GameObject* root = Part(parent->transform(), "Zombie", ZombieAnim::kHitSpot);
    // A half turn about y, which points the face back at the camera. The test expects this same
    // rotation after every hit that puts the zombie back on kHitSpot, so the two must stay equal.
    root->transform()->SetLocalRotation(Quaternion(0, 1, 0, 0));
    root->transform()->SetLocalScale(Vector3::one * kZombieScale);
    auto skin = art::Skin(), shirt = art::Shirt(), trousers = art::Lit(art::kTrousers, 0.1f);
    auto dark = art::Lit(Color(0.08f, 0.06f, 0.05f)),
         eye = art::Lit(Color(1, 0.2f, 0.1f), 0.6f, Color(0.9f, 0.12f, 0.05f));
    auto blood = art::Lit(Color(0.45f, 0.04f, 0.04f), 0.7f);
    auto shoe = art::Lit(Color(0.12f, 0.1f, 0.09f), 0.3f);

    // The height 1.0 is repeated as the base of the hips' curves in Animate. A change here alone
    // would make the zombie jump to the old height as soon as a clip plays.
    GameObject* hips = Part(root->transform(), "Hips", {0, 1.0f, 0});
    // Both legs answer to one zone.
    GameObject* leg = Part(hips->transform(), "Leg", {0, 0, 0});
    // The box sits on Leg, which no track turns, so it stays upright while LegL and LegR swing
    // inside it. It reaches from the hips (0) down to the feet (-1).
    auto* legBox = leg->AddComponent<engine::BoxCollider>();
    legBox->SetCenter({0, -0.5f, 0});
    legBox->SetSize({0.62f, 1.0f, 0.36f});
    leg->AddComponent<ZombieAnim>();
    for (float side : {-1.f, 1.f}) {
        GameObject* one = Part(leg->transform(), side < 0 ? "LegL" : "LegR", {0.15f * side, 0, 0});
        Limb(one, trousers, {0, -0.46f, 0}, {0, 0, 0}, 0.12f, 0.95f);
        kit::MeshPart(one, "Shoe", Meshes::Box({0.2f, 0.12f, 0.34f}), shoe, {.at = {0, -0.96f, 0.07f}});
        kit::MeshPart(one, "Shin", Meshes::Sphere(0.06f, 10, 8), skin,
                      {.at = {0.02f * side, -0.82f, 0.1f}});  // bare through a tear
    }
    kit::MeshPart(hips, "Belt", Meshes::Cylinder(0.27f, 0.1f, 20), dark,
                  {.at = {0, 0.02f, 0}, .scale = {1.05f, 1, 0.75f}});

    GameObject* body = Part(hips->transform(), "Body", {0, 0.05f, 0});
    auto* bodyBox = body->AddComponent<engine::BoxCollider>();
    // The box spans y from 0.35 - 0.37 = -0.02 to 0.72. The head's sphere starts at 0.96 - 0.23 =
    // 0.73, so the two zones do not overlap at rest and a ball on the neck line finds one of them
    // first.
    bodyBox->SetCenter({0, 0.35f, 0});
    bodyBox->SetSize({0.64f, 0.74f, 0.42f});
    body->AddComponent<ZombieAnim>();
    kit::MeshPart(body, "Torso", Meshes::Capsule(0.26f, 0.86f, 20, 6), shirt,
                  {.at = {0, 0.36f, 0}, .scale = {1.2f, 1, 0.78f}});
    kit::MeshPart(body, "Neck", Meshes::Cylinder(0.08f, 0.16f, 12), skin, {.at = {0, 0.78f, 0}});
    kit::MeshPart(body, "Wound", Meshes::Sphere(0.07f, 10, 8), blood,
                  {.at = {0.1f, 0.45f, 0.19f}, .scale = {1.2f, 0.8f, 0.4f}});
    kit::MeshPart(body, "Wound2", Meshes::Sphere(0.05f, 10, 8), blood,
                  {.at = {-0.14f, 0.22f, 0.19f}, .scale = {1, 1.4f, 0.4f}});

    GameObject* head = Part(body->transform(), "Head", {0, 0.96f, 0});
    head->AddComponent<engine::SphereCollider>()->SetRadius(0.23f);
    head->AddComponent<ZombieAnim>();
    kit::MeshPart(head, "Skull", Meshes::Sphere(0.21f, 20, 14), skin, {.scale = {0.95f, 1.08f, 1}});
    kit::MeshPart(head, "Jaw", Meshes::Box({0.2f, 0.1f, 0.14f}), skin,
                  {.at = {0, -0.15f, 0.08f}, .turn = Quaternion::Euler(14, 0, 0)});
    kit::MeshPart(head, "Mouth", Meshes::Box({0.13f, 0.045f, 0.04f}), dark, {.at = {0, -0.1f, 0.19f}});
    for (float side : {-1.f, 1.f}) {
        kit::MeshPart(head, side < 0 ? "SocketL" : "SocketR", Meshes::Sphere(0.055f, 10, 8), dark,
                      {.at = {0.075f * side, 0.03f, 0.17f}});
        kit::MeshPart(head, side < 0 ? "EyeL" : "EyeR", Meshes::Sphere(0.026f, 10, 8), eye,
                      {.at = {0.075f * side, 0.03f, 0.205f}});
        kit::MeshPart(head, side < 0 ? "EarL" : "EarR", Meshes::Sphere(0.05f, 8, 6), skin,
                      {.at = {0.2f * side, 0, 0}, .scale = {0.5f, 1, 0.8f}});
    }
    for (int k = 0; k < 5; ++k)  // tufts of hair
        kit::MeshPart(head, "Hair" + std::to_string(k), Meshes::Sphere(0.07f, 8, 6), dark,
                      {.at = {-0.12f + 0.06f * k, 0.17f, -0.04f + 0.02f * (k % 2)}});

    for (float side : {1.f, -1.f}) {
        // Its own right is +x: the arms reach forward, as zombies' do.
        GameObject* arm =
            Part(body->transform(), side > 0 ? "ShoulderRight" : "ShoulderLeft", {0.34f * side, 0.66f, 0});
        auto* box = arm->AddComponent<engine::BoxCollider>();
        // The box follows the outstretched arm, from z = -0.07 to 0.71, not the shoulder joint. It
        // turns with the arm because it sits on the animated pivot itself.
        box->SetCenter({0, -0.06f, 0.32f});
        box->SetSize({0.24f, 0.24f, 0.78f});
        arm->AddComponent<ZombieAnim>();
        kit::MeshPart(arm, "Sleeve", Meshes::Sphere(0.12f, 12, 8), shirt, {.scale = {1, 1, 1.1f}});
        Limb(arm, skin, {0, -0.05f, 0.34f}, {90, 0, 0}, 0.075f, 0.64f);
        kit::MeshPart(arm, "Hand", Meshes::Sphere(0.085f, 12, 8), skin,
                      {.at = {0, -0.06f, 0.7f}, .scale = {1, 0.7f, 1.2f}});
    }

    // These share the root because the track paths start there and the animator's events are
    // delivered to the components beside it.
    auto* set = root->AddComponent<AnimSet>();
    root->AddComponent<engine::Animator>();
    root->AddComponent<ZombieAnim>();  // receives the hit animations' "Reset"
    root->AddComponent<ZombieWalk>();
    return {root, set};
}

// ---- the zombie's animations, one controller per zone

struct Track {
    // The path is relative to the object with the Animator and names the parts by their place in
    // the tree; the property is a field of that part's Transform.
    const char* path;
    const char* property;
    AnimationCurve curve;
};

// Wraps one clip in a controller with a single state of the same name, so changing the animation
// means swapping the controller. The looping clips here pass reset as false; each hit clip runs
// once and passes true.
std::shared_ptr<AnimatorController> Controller(const std::string& name, float seconds, bool loop,
                                               std::vector<Track> tracks, bool reset) {
    auto clip = AnimationClip::Create(name);
    for (auto& t : tracks) clip->SetCurve<engine::Transform>(t.path, t.property, std::move(t.curve));
    clip->loop = loop;
    clip->SetLength(seconds);
    // The event is placed at the very end, when each Jolt curve has come back to its base, so the
    // reaction is played out before the zombie is told to go on.
    if (reset) clip->AddEvent({seconds, "Reset"});
    auto c = AnimatorController::Create(name);
    c->AddState(name, clip);
    return c;
}

// One full sine wave in nine evenly spaced keys. The last key has the value of the first, whatever
// the phase, so a loop closes without a jump. Swing(1.3, 24) peaks at 24 after 0.325 s; a phase of
// 0.5 gives -24 at that moment.
AnimationCurve Swing(float seconds, float amount, float phase = 0, float base = 0) {
    AnimationCurve c;
    for (int k = 0; k <= 8; ++k) {
        const float t = seconds * k / 8.f;
        c.AddKey(t, base + amount * std::sin(6.2831853f * (k / 8.f + phase)));
    }
    return c;
}

// A hit: fast out to the pose, slower back.
AnimationCurve Jolt(float seconds, float amount, float base = 0) {
    // The times are shares of the length, so a longer reaction keeps its shape. Jolt(1.4, -0.38,
    // 1) goes from 1.0 to 0.62 at 0.112 s, eases to 0.696 at 0.49 s and is back at 1.0 at 1.4 s.
    return AnimationCurve{
        {0, base}, {0.08f * seconds, base + amount}, {0.35f * seconds, base + amount * 0.8f}, {seconds, base}};
}

// These paths repeat the names given in BuildZombie, so a part renamed or moved there must be
// changed here too. The head and arms lie under Body and inherit its lean and twist.
constexpr const char* kHips = "Hips";
constexpr const char* kBody = "Hips/Body";
constexpr const char* kHead = "Hips/Body/Head";
constexpr const char* kArmR = "Hips/Body/ShoulderRight";
constexpr const char* kArmL = "Hips/Body/ShoulderLeft";
constexpr const char* kLegL = "Hips/Leg/LegL";
constexpr const char* kLegR = "Hips/Leg/LegR";

// Fills the controllers of the AnimSet. It has to run before Build hands Walk to the animator,
// which would otherwise be given an empty pointer.
void Animate(AnimSet* set) {
    const float step = 1.3f;
    // The legs are half a cycle apart, so one goes forward as the other goes back. The hips bob
    // around their built height, from 1.04 at the start of the cycle to 0.96 halfway through.
    set->Walk = Controller("Walk", step, true,
                           {{kLegL, "localEulerAngles.x", Swing(step, 24)},
                            {kLegR, "localEulerAngles.x", Swing(step, 24, 0.5f)},
                            {kHips, "localPosition.y", Swing(step, 0.04f, 0.25f, 1.f)},
                            {kBody, "localEulerAngles.z", Swing(step, 5)},
                            {kBody, "localEulerAngles.x", AnimationCurve::Constant(0, step, 8)},
                            {kHead, "localEulerAngles.z", Swing(step, 9, 0.2f)},
                            {kArmR, "localEulerAngles.x", Swing(step, 8, 0.5f)},
                            {kArmL, "localEulerAngles.x", Swing(step, 8)}},
                           false);
    // No track touches the hips or the legs, so the sway is in the upper body alone.
    set->Idle = Controller("Idle", 2.4f, true,
                           {{kBody, "localEulerAngles.z", Swing(2.4f, 6)},
                            {kBody, "localEulerAngles.x", AnimationCurve::Constant(0, 2.4f, 10)},
                            {kHead, "localEulerAngles.z", Swing(2.4f, 14, 0.3f)},
                            {kArmR, "localEulerAngles.x", Swing(2.4f, 10, 0.25f)},
                            {kArmL, "localEulerAngles.x", Swing(2.4f, 10, 0.75f)}},
                           false);
    // Negative x angles tip the head and body backwards and lift the outstretched arms, away from
    // a ball that came from the front.
    set->HeadHit = Controller("HeadHit", 1.2f, false,
                              {{kHead, "localEulerAngles.x", Jolt(1.2f, -50)},
                               {kBody, "localEulerAngles.x", Jolt(1.2f, -22)},
                               {kArmR, "localEulerAngles.x", Jolt(1.2f, -35)},
                               {kArmL, "localEulerAngles.x", Jolt(1.2f, -35)}},
                              true);
    // The hips slide 0.2 along the zombie's own -z, which is away from the camera after the half
    // turn and 0.27 units once scaled. The head nods forward against the body's backward bend.
    set->BodyHit = Controller("BodyHit", 1.f, false,
                              {{kBody, "localEulerAngles.x", Jolt(1.f, -30)},
                               {kHips, "localPosition.z", Jolt(1.f, -0.2f)},
                               {kHead, "localEulerAngles.x", Jolt(1.f, 25)}},
                              true);
    set->ShoulderHitRight = Controller("ShoulderHitRight", 1.f, false,
                                       {{kBody, "localEulerAngles.y", Jolt(1.f, -35)},
                                        {kArmR, "localEulerAngles.x", Jolt(1.f, -80)},
                                        {kHead, "localEulerAngles.z", Jolt(1.f, 20)}},
                                       true);
    // Mirrors the right side: the twist about y and the tilt about z change sign, while the arm's
    // lift about x stays the same.
    set->ShoulderHitLeft = Controller("ShoulderHitLeft", 1.f, false,
                                      {{kBody, "localEulerAngles.y", Jolt(1.f, 35)},
                                       {kArmL, "localEulerAngles.x", Jolt(1.f, -80)},
                                       {kHead, "localEulerAngles.z", Jolt(1.f, -20)}},
                                      true);
    // The hips need their base of 1 here, since the curve sets the height and does not add to it.
    // The body drops to 0.62 and sinks between legs that bend in opposite directions.
    set->LegsHit = Controller("LegsHit", 1.4f, false,
                              {{kHips, "localPosition.y", Jolt(1.4f, -0.38f, 1.f)},
                               {kLegL, "localEulerAngles.x", Jolt(1.4f, -70)},
                               {kLegR, "localEulerAngles.x", Jolt(1.4f, 30)},
                               {kBody, "localEulerAngles.x", Jolt(1.4f, 28)}},
                              true);
}

// ---- the graveyard

void BuildGraveyard(GameObject* root) {
    // The ground runs from z = -5, behind the camera, to 55, just short of the sky at 58, so its
    // near edge is out of view.
    auto* ground = kit::MeshPart(root, "Ground", Meshes::Plane(30, 60, 1), art::Ground(), {.at = {0, -0.08f, 25}});
    ground->AddComponent<engine::BoxCollider>()->SetSize({30, 0.02f, 60});
    const Vector3 sky{0, 18, 58};
    kit::MeshPart(root, "Sky", Meshes::Quad(120, 60), art::Sky(), {.at = sky});
    // The centre is a share of the sky and is turned into units from its middle: (0.56 - 0.5) *
    // 120 = 7.2 across and (0.36 - 0.5) * 60 = -8.4 down. The small step in z keeps the moon off
    // the sky's own plane.
    kit::MakeSprite("Moon", root->transform(),
                    sky + Vector3{(art::kMoonU - 0.5f) * 120, (art::kMoonV - 0.5f) * 60, -0.3f}, {6, 6}, art::Moon(),
                    Color::white);
    // The strip is 0.32 * 60 = 19.2 units high and its centre is lowered by 20.4, so its foot
    // meets the sky's lower edge at y = -12.
    kit::MakeSprite("Trees", root->transform(), sky + Vector3{0, (art::kTreeStrip / 2 - 0.5f) * 60, -0.2f},
                    {120, art::kTreeStrip * 60}, art::TreeLine(), Color::white);
    auto stone = art::Stone();
    struct Grave {
        float x, z, h, tilt;
    };
    const Grave graves[] = {{-3.4f, 10, 1.1f, 6}, {3.6f, 12, 0.9f, -8}, {-4.2f, 16, 1.3f, -4}, {4.4f, 18, 1.2f, 10},
                            {-3.0f, 23, 1.0f, 3}, {3.2f, 26, 1.4f, -5}, {-5.5f, 30, 1.2f, 8},  {5.8f, 33, 1.0f, 0}};
    int k = 0;
    for (const Grave& g : graves) {
        const std::string n = "Grave" + std::to_string(k++);
        // The foot is sunk to y = -0.1, a little below the ground at -0.08, so no gap shows under
        // the slab. A slab 1.1 high is centred at 0.45 and ends at 1.0.
        auto* slab = kit::MeshPart(root, n, Meshes::Box({0.9f, g.h, 0.22f}), stone,
                                   {.at = {g.x, g.h / 2 - 0.1f, g.z}, .turn = Quaternion::Euler(0, 0, g.tilt)});
        // A disc as wide as the slab (radius 0.45) and as thick, laid flat against its upper edge,
        // gives the rounded top. As a child of the slab it shares the tilt.
        kit::MeshPart(slab, "Top", Meshes::Cylinder(0.45f, 0.22f, 20), stone,
                      {.at = {0, g.h / 2, 0}, .turn = Quaternion::Euler(90, 0, 0)});
    }
    // A crooked fence along both sides.
    auto wood = art::Lit(Color(0.2f, 0.15f, 0.1f), 0.05f);
    // Twelve posts a side, from z = 6 to 39. Their lean repeats as -6, 0 and 6 degrees.
    for (float side : {-1.f, 1.f})
        for (int p = 0; p < 12; ++p)
            kit::MeshPart(
                root, "Fence", Meshes::Box({0.1f, 1.4f, 0.1f}), wood,
                {.at = {6.8f * side, 0.6f, 6.f + 3.f * p}, .turn = Quaternion::Euler(0, 0, (p % 3 - 1) * 6.f)});
}

// Returns the label and not its holder. The holder is switched off and hides the template, while
// the label's own flag stays on, so a copy placed straight under the canvas can show.
GameObject* BuildScore(engine::Transform* canvas) {
    auto* holder = GameObject::Create("ScoreTemplate", canvas);
    auto* label = ui::MakeLabel(holder->transform(), "Score", ui::Centre({800, 320}), "+1", 120,
                                {.color = art::kScore, .fontStyle = engine::FontStyle::Bold});
    label->gameObject()->AddComponent<ScorePopUp>();
    label->lineSpacing = 0.9f;
    // A label rising over the scene must not take the taps meant for throwing.
    label->raycastTarget = false;
    holder->SetActive(false);
    return label->gameObject();
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("ZombieHits");
    // The tag is defined before it is set on the ball below; the zombie's parts accept nothing
    // without it.
    engine::Tags::Define("ball");

    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 1.7f, 0});
    // From 1.7 units up, a pitch of 4 degrees brings the centre of the view down to y = 0 about 24
    // units away, among the graves.
    camGo->transform()->SetLocalRotation(Quaternion::Euler(4, 0, 0));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 34;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = art::kNight;
    cam->depth = 1;
    // Has to stay beyond the sky at z = 58, or the whole backdrop is cut away and the plain night
    // colour shows.
    cam->farClipPlane = 120;
    camGo->AddComponent<kit::CameraShake>()->shakeAmount = 0.12f;
    auto* moonGo = GameObject::Create("Moonlight", root->transform());
    moonGo->transform()->SetLocalRotation(Quaternion::Euler(35, -30, 0));
    auto* moon = moonGo->AddComponent<engine::Light>();
    moon->color = Color(0.75f, 0.8f, 1.f);
    moon->intensity = 1.1f;
    kit::SceneLighting(root, Color(0.35f, 0.38f, 0.55f), Color(0.25f, 0.27f, 0.35f), Color(0.12f, 0.14f, 0.12f), moon);

    BuildGraveyard(root);
    Body zombie = BuildZombie(root);
    Animate(zombie.set);
    zombie.root->GetComponent<engine::Animator>()->SetRuntimeAnimatorController(zombie.set->Walk);

    // The ball: a red rubber ball, tagged for the zombie's parts to know it.
    auto* balls = GameObject::Create("BallTemplate", root->transform());
    // The ball itself stays active under an inactive holder, so the template neither falls nor
    // counts as a ball in play. Copies are made from this object, and the collider's radius has to
    // match the mesh's 0.16.
    auto* ball = kit::MeshPart(balls, "Ball", Meshes::Sphere(0.16f, 16, 12), art::Lit(Color(0.9f, 0.15f, 0.12f), 0.7f));
    ball->SetTag("ball");
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.16f);
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.4f);
    // The ball is small and fast; continuous detection stops it from passing through a thin arm or
    // leg box between two physics steps.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    kit::MeshPart(ball, "Stripe", Meshes::Torus(0.16f, 0.02f, 20, 8), art::Lit(Color(1, 0.95f, 0.85f), 0.5f));
    balls->SetActive(false);

    auto* thrower = root->AddComponent<BallThrower>();
    thrower->ball = ball;
    thrower->target = zombie.root->transform();
    thrower->whoosh = kit::AddSound(root, art::Throw());

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The canvas has to exist by now: the pop-ups become its children and the score template is
    // built under it.
    zombie.set->canvas = canvas.canvas->transform();
    zombie.set->objScore = BuildScore(canvas.canvas->transform());
    zombie.set->hitSound = kit::AddSound(zombie.root, art::Hit());
    zombie.set->headshotSound = kit::AddSound(zombie.root, art::Headshot());
    return root;
}

}  // namespace

// The name is also the key by which the test and the frame bench enter the game, so a new name has
// to be changed there as well.
PLENIVO_GAME({
    .name = "Zombie Hits",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::zombiehits
