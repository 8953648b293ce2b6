/*
 * Small per-object behaviours around the cake controllers, plus the shared rule for filling
 * decoration spots. The trigger handlers of two gun components look up the running controller and
 * pass the touched collider to one fill routine, which matches tags, grows the item and counts it
 * in the calling component. When the count reaches the controller's target, that routine switches
 * the controller to the combination's second stage or asks it to end the level. The other
 * behaviours act on their own transform, their parent or the current cake, and return early when
 * that object is missing.
 */
#include "games/food/cake/companions.h"

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"
#include "games/food/cake/controller.h"

namespace games::cake {

using engine::GameObject;
using engine::Log;
using engine::Vector3;

// ---------------------------------------------------------------- SkewCheck

void SkewCheck::Start() {
    // The random material goes on the first child's renderer, the same child the fill routine
    // later reads to recolour the gun.
    if (gameObject()->CompareTag("Pasteri") && !PasteriMaterials.empty() && transform()->childCount() > 0)
        if (auto* r = transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>())
            r->SetSharedMaterial(PasteriMaterials[engine::Random::Range(0, static_cast<int>(PasteriMaterials.size()))]);
    if (engine::Transform* parent = transform()->parent(); parent && parent->gameObject()->name == "Car")
        gameObject()->SetActive(false);
}

// The height limit is tested on the parent, so an object without one is never removed here. The
// return keeps an object just marked for destruction from being moved to its target.
void SkewCheck::Update() {
    if (engine::Transform* parent = transform()->parent(); parent && parent->position().y > 35.f) {
        engine::Destroy(gameObject());
        return;
    }
    if (reposition && target) transform()->SetPosition(target->position());
}

// ---------------------------------------------------------------- RepositionCheck

void RepositionCheck::Update() {
    // The correction happens once: the flag is set only when a limit was crossed, so a ball still
    // within the range is tested again each frame.
    if (Repos) return;
    engine::Transform* ball = transform()->parent();
    if (!ball) return;
    Vector3 p = ball->position();
    if (p.y > kHighest) {
        ball->SetPosition({p.x, kHighest, p.z});
        Repos = true;
    } else if (p.y < kLowest) {
        ball->SetPosition({p.x, kLowest, p.z});
        Repos = true;
    }
}

// ---------------------------------------------------------------- Rotate

void Rotate::Update() {
    // Speed is per second, so the turn does not depend on the frame rate: at -20, half a second
    // gives -10 degrees. The axis flags are tested in order and the first one set wins.
    const float angle = speed * engine::Time::deltaTime();
    if (xaxis)
        transform()->Rotate(Vector3(angle, 0, 0), engine::Space::Self);
    else if (yaix)
        transform()->Rotate(Vector3(0, angle, 0), engine::Space::Self);
    else if (zaxis)
        transform()->Rotate(Vector3(0, 0, angle), engine::Space::Self);
}

// Steps of 10 towards zero: -50 becomes -40, -30, then -20, where the test fails and the spin
// keeps going.
void Rotate::slowDown() {
    if (speed < -21.f) speed += 10.f;
}

// The reverse steps: -20 becomes -30, -40, then -50, where it stops. A speed above -20, including
// a positive one, is left alone.
void Rotate::Fast() {
    if (speed > -50.f && speed <= -20.f) speed -= 10.f;
}

// ---------------------------------------------------------------- PlayerCamera

void PlayerCamera::Update() {
    if (!target) return;
    Vector3 p = transform()->position();
    // The depth is pinned before aiming, so the look direction is computed from the corrected
    // position.
    transform()->SetPosition({p.x, p.y, kPlaneZ});
    transform()->LookAt(target.get());
}

// ---------------------------------------------------------------- the spot rules

namespace {

// A rule applies only when both tags match; the scale is the size the item grows to.
struct Rule {
    const char* gunTag;
    const char* spotTag;
    bool logsCollision;
    Vector3 scale;
};

constexpr Rule kRules[] = {
    {"pasteriGun", "Pasteri", true, {1.f, 1.f, 1.f}},
    {"greenLeafGun", "greenTree", true, {0.01262601f, 0.01262601f, 0.02052377f}},
    {"umbrellaGun", "Umbrella", false, {2.25f, 2.25f, 2.25f}},
    {"cherryGun", "cherry", false, {26.f, 26.f, 28.f}},
};

}  // namespace

// Returns true when the spot was filled, and false for a null argument, unmatched tags or no
// controller. The controller is tested before anything changes, so a failed call leaves the count
// and the spot as they were.
bool SpotRules::Fill(GameObject* gun, engine::Collider* spot, int& decoratedItemCount, CakeControllerCore* controller,
                     const Options& options) {
    if (!gun || !spot) return false;
    GameObject* spotObject = spot->gameObject();
    bool matched = false;
    for (const Rule& rule : kRules) {
        if (!gun->CompareTag(rule.gunTag) || !spotObject->CompareTag(rule.spotTag)) continue;
        if (!controller) {
            Log::Warning("[colliderScript] no cake controller for the filled spot");
            return false;
        }
        matched = true;
        if (options.log && rule.logsCollision) Log::Info("Collision!!");
        if (options.pulse) kit::Buzz(kit::Haptic::MediumImpact);
        ++decoratedItemCount;
        if (options.log) Log::Info("Count: " + std::to_string(decoratedItemCount));

        // Each spot fills once: its collider goes.
        if (auto* sphere = spotObject->GetComponent<engine::SphereCollider>()) engine::Destroy(sphere);
        // A spot without a child still counts; it just has nothing to grow.
        GameObject* item =
            spotObject->transform()->childCount() > 0 ? spotObject->transform()->GetChild(0)->gameObject() : nullptr;
        if (item) {
            if (options.showItem)
                if (auto* r = item->GetComponent<engine::MeshRenderer>()) r->SetEnabled(true);
            engine::DO::Scale(item->transform(), rule.scale, 3.f).SetEase(engine::Ease::OutElastic);
        }
        if (std::string_view(rule.gunTag) == "pasteriGun" && item)
            if (auto* gunRenderer = gun->GetComponent<engine::MeshRenderer>())
                if (auto* itemRenderer = item->GetComponent<engine::MeshRenderer>())
                    gunRenderer->SetSharedMaterial(itemRenderer->sharedMaterial());

        // The target is met by equality, after the increment. The count returns to zero so that
        // the same component can start the next stage afresh.
        if (decoratedItemCount == controller->decorationItemsCount) {
            decoratedItemCount = 0;
            if (controller->decorationHint) controller->decorationHint->SetActive(false);
            if (controller->decorationGun) controller->decorationGun->SetActive(false);
            if (controller->isLastItem) {
                if (options.log && std::string_view(rule.gunTag) == "pasteriGun") Log::Info("Done!");
                controller->restartLevelNow = true;
            } else {
                engine::Transform* items =
                    controller->currentcake ? controller->currentcake->Find("decorationItems") : nullptr;
                engine::Transform* combination = items && controller->combinationIndex < items->childCount()
                                                     ? items->GetChild(controller->combinationIndex)
                                                     : nullptr;
                // Without a usable second stage the level ends here, and the result is still true
                // because the spot itself was filled.
                if (!combination || combination->childCount() < 2 || combination->GetChild(1)->childCount() < 2) {
                    Log::Warning("[colliderScript] the combination has no second stage");
                    controller->restartLevelNow = true;
                    return true;
                }
                engine::Transform* stage = combination->GetChild(1);
                stage->gameObject()->SetActive(true);
                // The stage's last two children are the hint and the gun, in that order. With 10
                // children there are 8 spots, the hint is child 8 and the gun child 9.
                const int spots = stage->childCount() - 2;
                controller->decorationItemsCount = spots;
                controller->decorationHint = stage->GetChild(spots)->gameObject();
                controller->decorationGun = stage->GetChild(spots + 1)->gameObject();
                // With this set, the next completed stage ends the level instead of looking for
                // another.
                controller->isLastItem = true;
                controller->isItemsEnded = true;
            }
        }
    }
    return matched;
}

namespace {

CakeControllerCore* ControllerFor(bool newGame) {
    if (newGame) return newGames::MouseClickInstantiate::instance.get();
    return MouseClickInstantiate::instance.get();
}

}  // namespace

// A spot is filled when the gun leaves its trigger, not when it enters.
void colliderScript::OnTriggerExit(engine::Collider* other) {
    SpotRules::Fill(gameObject(), other, decoratedItemCount, ControllerFor(newGame), {});
}

// Always uses the older controller, and leaves the item's renderer as it is, changing only its
// scale.
void DestructorCollissionHandler::OnTriggerExit(engine::Collider* other) {
    SpotRules::Fill(gameObject(), other, decoratedItemCount, ControllerFor(false),
                    {.log = false, .showItem = false, .pulse = true});
}

// ---------------------------------------------------------------- rotationScript

void rotationScript::Start() {
    MouseClickInstantiate* controller = MouseClickInstantiate::instance.get();
    // The cake must already be chosen when this starts, because the rotation is picked once from
    // its exact name.
    if (!controller || !controller->currentcake) return;
    const std::string& cake = controller->currentcake->gameObject()->name;
    Vector3 to;
    if (cake == "Cake")
        to = Vector3(0, 0, 0);
    else if (cake == "Cake1" || cake == "Cake2" || cake == "Cake3" || cake == "Cake4")
        to = Vector3(90, 0, 0);
    else
        return;
    engine::DO::LocalRotate(transform(), to, 1.f).SetEase(engine::Ease::Linear);
}

void rotationScript::enableAgain() {
    engine::DO::DelayedCall(
        3.f,
        [self = Self<rotationScript>()] {
            // The component is looked up again when the delay ends, since it may be gone by then.
            if (auto* s = self.get())
                if (auto* c = s->GetComponent<engine::SphereCollider>()) c->SetEnabled(true);
        },
        false)
        .SetLink(gameObject());
}

}  // namespace games::cake
