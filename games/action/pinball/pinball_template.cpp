// Pinball's tree, its designer data, its icon and its registration.
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/event_trigger.h"
#include "games/action/pinball/pinball.h"
#include "games/action/pinball/pinball_art.h"
#include "games/common/camera_shake.h"
#include "games/common/kit.h"

namespace games::pinball {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Used for the collider and, doubled, for the picture, so the ball touches walls where it is seen
// to.
constexpr float kBallRadius = 0.22f;
// The hinges mirror each other about x = 3. At rest, 25 degrees down, each flipper reaches 1.55 *
// cos 25 = 1.4 units inwards, which leaves a gap of about 1.3 between the tips for the 0.44 wide
// ball to fall through.
const Vector2 kLeftHinge{0.95f, -7.95f}, kRightHinge{5.05f, -7.95f};
constexpr float kFlipperLength = 1.55f;

// Makes a bare child of the root at z 0. It adds no body, so callers are free to make the object
// move: the flippers and the ball get their Rigidbody2D afterwards.
GameObject* Static(GameObject* root, const std::string& name, Vector2 at) {
    auto* go = GameObject::Create(name, root->transform());
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    return go;
}

// The picture is centred on the middle of the field, (3, -3.5), and sorted behind everything else.
// Each rail object stays at the root's origin, because the rail's points are table coordinates and
// would be shifted by any offset.
void BuildRails(GameObject* root) {
    kit::MakeSprite("Playfield", root->transform(),
                    {(art::kFieldMin.x + art::kFieldMax.x) / 2, (art::kFieldMin.y + art::kFieldMax.y) / 2, 1},
                    art::kFieldMax - art::kFieldMin, art::Playfield(), Color::white, -10);
    int k = 0;
    for (const auto& rail : art::Rails()) {
        auto* go = Static(root, "Rail" + std::to_string(k++), {0, 0});
        auto* edge = go->AddComponent<engine::EdgeCollider2D>();
        edge->SetPoints(rail);
        edge->SetEdgeRadius(0.04f);
    }
}

// Builds a body that can only turn about its hinge between two stops, and returns it for the
// controller to drive. The joint names no connected body, so its connected anchor is a point in
// the world, here the hinge itself.
engine::Rigidbody2D* BuildFlipper(GameObject* root, const char* name, Vector2 hinge, bool mirrored) {
    auto* go = Static(root, name, hinge);
    auto* sprite = kit::MakeSprite("Picture", go->transform(), {0, 0, -0.1f}, {kFlipperLength + 0.2f, 0.4f},
                                   art::Flipper(), Color::white, 5);
    // Only the picture is flipped by a negative scale; the collider is mirrored through its points
    // below, which keeps the body's own scale at 1.
    if (mirrored) sprite->transform()->SetLocalScale({-1, 1, 1});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    // Auto mass has to be off for the set mass to hold, since it would otherwise be worked out
    // from the collider.
    rb->SetUseAutoMass(false);
    rb->SetMass(0.6f);
    // Without gravity the flipper doesn't sink by its own weight, so its return to rest has to be
    // driven just like its rise.
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    auto* shape = go->AddComponent<engine::PolygonCollider2D>();
    const float s = mirrored ? -1.f : 1.f;
    // The shape tapers from 0.36 high at the hinge to 0.14 at the tip, and its origin is the
    // hinge.
    shape->SetPoints({{0, -0.18f}, {s * kFlipperLength, -0.07f}, {s * kFlipperLength, 0.07f}, {0, 0.18f}});
    auto* hingeJoint = go->AddComponent<engine::HingeJoint2D>();
    // Turned off before the anchors are set, so that the joint doesn't replace the connected
    // anchor with one it computes.
    hingeJoint->SetAutoConfigureConnectedAnchor(false);
    hingeJoint->SetAnchor({0, 0});
    hingeJoint->SetConnectedAnchor(hinge);
    // Joint angles have the opposite sign to the picture's turn: for the left flipper -30 is
    // raised by 30 degrees and 25 is at rest, 25 degrees down. The right one has the same two
    // stops with the signs swapped.
    hingeJoint->SetUseLimits(true);
    // The joint turns the other way round from the flipper: its angle is minus the flipper's turn.
    hingeJoint->SetLimits(mirrored ? engine::JointAngleLimits2D{-25, 30} : engine::JointAngleLimits2D{-30, 25});
    return rb;
}

// Swells the cap to 1.35 times its size within 0.06 s and lets it shrink back by 0.25 s. The
// curves find their target by the child's name, so "Cap" has to match the name given in
// BuildBouncers.
std::shared_ptr<engine::AnimatorController> Flash() {
    auto clip = engine::AnimationClip::Create("BouncerFlash");
    const engine::AnimationCurve grow{{0, 1}, {0.06f, 1.35f}, {0.25f, 1}};
    clip->SetCurve<engine::Transform>("Cap", "localScale.x", grow);
    clip->SetCurve<engine::Transform>("Cap", "localScale.y", grow);
    // Played once, the clip ends at scale 1, the size it started from.
    clip->loop = false;
    clip->SetLength(0.25f);
    auto c = engine::AnimatorController::Create("BouncerFlash");
    c->AddState("Flash", clip);
    return c;
}

void BuildBouncers(GameObject* root) {
    engine::Tags::Define("Bouncer");
    struct Spot {
        const char* name;
        Vector2 at;
    };
    const Spot spots[] = {{"BouncyPoint1", {1.7f, -1.2f}}, {"BouncyPoint2", {4.3f, -1.2f}}, {"Bouncer3", {3.f, -2.9f}}};
    for (const Spot& s : spots) {
        auto* go = Static(root, s.name, s.at);
        go->SetTag("Bouncer");
        // Its first child is its effect, copied at each hit.
        auto* ring =
            kit::MakeSprite("Effect", go->transform(), {0, 0, -0.3f}, {1.1f, 1.1f}, art::Ring(), Color::white, 8);
        ring->gameObject()->AddComponent<BouncerEffect>();
        // The original stays inactive, so it is never seen itself; a copy has to be switched on.
        // It is also made before Base and Cap, which is what keeps it the first child.
        ring->gameObject()->SetActive(false);
        kit::MakeSprite("Base", go->transform(), {0, 0, 0}, {1.1f, 1.1f}, art::Bouncer(), Color::white, 2);
        kit::MakeSprite("Cap", go->transform(), {0, 0, -0.05f}, {0.55f, 0.55f}, art::BouncerCap(), Color::white, 3);
        // A little smaller than the picture's 0.55, so the ball visibly touches the rim when it
        // bounces.
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.52f);
        kit::AddSound(go, art::Bump());
        if (s.name[0] == 'B' && s.name[1] == 'o') {
            auto* animator = go->AddComponent<engine::Animator>();
            animator->SetRuntimeAnimatorController(Flash());
            // Starts disabled, or the flash would play as soon as the table appears.
            animator->SetEnabled(false);
        }
    }
}

// The controller is added first because the flippers, targets and ball are handed to it as they
// are made. The ball and the controller hold each other, and both links are set before returning.
Contoller* BuildTable(GameObject* root) {
    auto* gm = root->AddComponent<Contoller>();
    BuildRails(root);
    BuildBouncers(root);
    gm->left = BuildFlipper(root, "LeftFlipper", kLeftHinge, false);
    gm->right = BuildFlipper(root, "RightFlipper", kRightHinge, true);

    engine::Tags::Define("Score");
    const Vector2 targets[] = {{0.35f, -2.8f}, {5.25f, -3.3f}, {3.f, 1.6f}, {1.2f, 0.6f}};
    int k = 0;
    for (Vector2 at : targets) {
        // The lamp shows dark while another is lit.
        kit::MakeSprite("Lamp" + std::to_string(k), root->transform(), {at.x, at.y, 0.5f}, {0.7f, 0.7f},
                        art::Target(false), Color::white, 1);
        // The lamp belongs to the root and not to the target, so it stays visible when the target
        // is deactivated. That hides the lit picture and removes the trigger in one go, so a dark
        // target can't score. The number goes up only here, which gives Lamp0 and Target0 the same
        // one.
        auto* go = Static(root, "Target" + std::to_string(k++), at);
        go->SetTag("Score");
        kit::MakeSprite("Lit", go->transform(), {0, 0, -0.02f}, {0.7f, 0.7f}, art::Target(true), Color::white, 2);
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.3f);
        c->SetIsTrigger(true);
        gm->allScorers.push_back(go);
    }
    engine::Tags::Define("Dead");
    auto* drain = Static(root, "Drain", {3, -10.3f});
    drain->SetTag("Dead");
    auto* box = drain->AddComponent<engine::BoxCollider2D>();
    // Centred on x 3, the box spans -1.5 to 7.5, past both outer walls and across the launch lane,
    // so a falling ball can't slip by at the side.
    box->SetSize({9, 0.5f});
    box->SetIsTrigger(true);

    auto* ballGo = Static(root, "Ball", Contoller::kLaunchAt);
    kit::MakeSprite("Picture", ballGo->transform(), {0, 0, -0.2f}, {2 * kBallRadius, 2 * kBallRadius},
                    art::BallSprite(), Color::white, 6);
    auto* rb = ballGo->AddComponent<engine::Rigidbody2D>();
    rb->SetUseAutoMass(false);
    rb->SetMass(0.16f);
    // The rails are thin edges. At 20 units a second, a step of 1/50 s moves the ball 0.4, nearly
    // its own width, and discrete checks could miss the wall in between.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    ballGo->AddComponent<engine::CircleCollider2D>()->SetRadius(kBallRadius);
    auto* ball = ballGo->AddComponent<Ball>();
    ball->_controller = gm;
    gm->Ball = rb;
    return gm;
}

void BuildInterface(GameObject* root, Contoller* gm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    gm->ScoreText = ui::MakeLabel(canvas.canvas->transform(), "Score", ui::At({0.5f, 1}, {0, -110}, {520, 160}), "0",
                                  110, {.color = art::kLit, .fontStyle = engine::FontStyle::Bold});
    // The label takes no taps, so they reach whatever lies under it.
    gm->ScoreText->raycastTarget = false;
    // The listeners hold a Ref instead of a raw pointer and check it on each event, so one that
    // arrives after the controller is destroyed does nothing.
    engine::Ref<Contoller> ref = gm;
    // Side 0 hangs on the bottom left corner and side 1 on the bottom right, 170 inwards each.
    // Press and release are separate events, so a flipper can stay up for as long as its button is
    // held.
    for (int side = 0; side < 2; ++side) {
        auto* button = ui::MakeImage(canvas.rect, side == 0 ? "btnLeft" : "btnRight",
                                     ui::At({side == 0 ? 0.f : 1.f, 0}, {side == 0 ? 170.f : -170.f, 230}, {240, 240}),
                                     art::Button(), Color::white);
        kit::KeepAboveBanner(button->rectTransform());
        auto* trigger = button->gameObject()->AddComponent<engine::EventTrigger>();
        trigger->AddListener(engine::EventTriggerType::PointerDown, [ref, side](engine::BaseEventData*) {
            if (auto* m = ref.get()) side == 0 ? m->btnLeftPress() : m->btnRightPress();
        });
        trigger->AddListener(engine::EventTriggerType::PointerUp, [ref, side](engine::BaseEventData*) {
            if (auto* m = ref.get()) side == 0 ? m->btnLeftRelease() : m->btnRightRelease();
        });
    }
}

// The camera comes first because its shake is handed to the ball, and the ball exists only once
// BuildTable has returned. The interface comes last, as its listeners need the finished
// controller.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("Pinball");
    engine::Camera* cam = kit::MakeCamera(root, 8.2f, Color(0.03f, 0.03f, 0.08f));
    cam->transform()->SetLocalPosition({3, -3.6f, -10});
    auto* shake = cam->gameObject()->AddComponent<kit::CameraShake>();
    Contoller* gm = BuildTable(root);
    gm->Ball->GetComponent<Ball>()->shake = shake;
    gm->flipperSound = kit::AddSound(root, art::Flip());
    gm->ScoreSound = kit::AddSound(root, art::Chime());
    gm->GameOverSound = kit::AddSound(root, art::Drain());
    BuildInterface(root, gm);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Pinball",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::pinball
