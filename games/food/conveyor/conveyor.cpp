/*
 * Runs two games on one moving belt, fruit slicing and bottle opening, with a shared base that
 * spawns random items, moves them and speeds the game up. Each physics step pushes the belt along,
 * and trigger contacts drive the rest. An item reaching the end is destroyed and a new one joins
 * the back of the line, while a tool contact flings a slice or offers a cap to open. The contact
 * scripts and the games share the fill bar and a few flags, and isBarUpdated decides whether
 * cutting may start again after a hurdle.
 */
#include "games/food/conveyor/conveyor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/render/lighting.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"
#include "games/common/live_toggles.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::conveyor {

using engine::Collider2D;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

// ---------------------------------------------------------------- rigs

void KnifeRig::Start() {
    // Update does nothing until this is recorded, since both the stroke and the return are
    // measured from rest_.
    rest_ = transform()->localPosition();
    started_ = true;
}

void KnifeRig::SetTrigger(const std::string& name) {
    // A repeated start while cutting keeps phase_, so the blade does not jump back to the top of
    // its stroke.
    if (name == "startCutting" && !cutting_) cutting_ = true, phase_ = 0;
    if (name == "stopCutting") cutting_ = false;
}

// Nothing to clear: SetTrigger acts at once and queues nothing.
void KnifeRig::ResetTrigger(const std::string&) {}

void KnifeRig::Update() {
    if (!started_) return;
    Vector3 p = transform()->localPosition();
    if (cutting_) {
        // One unit of phase_ is one full stroke, so speed 1 gives 2.5 strokes a second. At phase 0
        // the blade is at rest, at 0.5 it is strokeDepth below, and at 1 it is back.
        phase_ += engine::Time::deltaTime() * speed * 2.5f;
        float down = 0.5f - 0.5f * std::cos(phase_ * 6.2831853f);
        transform()->SetLocalPosition(rest_ + Vector3(0, -strokeDepth * down, 0));
    } else {
        // Closes a share of the remaining gap, about a fifth per frame at 60 fps. The clamp stops
        // a long frame from overshooting the rest position.
        transform()->SetLocalPosition(p + (rest_ - p) * std::clamp(engine::Time::deltaTime() * 12.f, 0.f, 1.f));
    }
}

void Motion::Restart() {
    // Recorded on the first call alone, so a restart in the middle of a punch does not take the
    // displaced position as the new rest. Punch needs Restart to have run before it plays.
    if (!restKnown_) restPos_ = transform()->localPosition(), restKnown_ = true;
    t_ = 0;
}

void Motion::Update() {
    t_ += engine::Time::deltaTime();
    // The floor on seconds avoids dividing by zero. After the end k stays at 1 while t_ goes on
    // growing.
    float k = std::clamp(t_ / std::max(seconds, 1e-3f), 0.f, 1.f);
    switch (kind) {
        case Kind::Wobble:
            // Driven by t_ rather than k, so it goes on shaking at half strength after its time is
            // up, until the component is disabled.
            transform()->SetLocalEulerAngles({0, 0, amount * std::sin(t_ * 45.f) * (1.f - 0.5f * k)});
            break;
        case Kind::Punch:
            // The swing fades to nothing at k = 1, which leaves the object exactly at restPos_.
            transform()->SetLocalPosition(restPos_ + Vector3(amount * std::sin(k * 18.f) * (1.f - k), 0, 0));
            break;
        case Kind::Lever:
            transform()->SetLocalEulerAngles({0, 0, amount * std::sin(k * 3.14159f)});
            break;
    }
}

void BeltSurface::Start() {
    if (belt) last_ = belt->position();
}

void BeltSurface::LateUpdate() {
    if (!belt) return;
    Vector3 now = belt->position();
    float dx = now.x - last_.x;
    last_ = now;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* c = transform()->GetChild(i);
        Vector3 p = c->localPosition();
        p.x += dx;
        // A child leaving one end comes back at the other: with span 10, a child at -5.1 moves to
        // 4.9. There is one wrap per frame, so the belt must move less than a span in that time.
        if (p.x < -span / 2) p.x += span;
        if (p.x > span / 2) p.x -= span;
        c->SetLocalPosition(p);
    }
}

// ---------------------------------------------------------------- ConveyorGame

void ConveyorGame::Awake() {
    const int colours = static_cast<int>(BGColors.size());
    int i = engine::PlayerPrefs::GetInt(ColourKey(), 0);
    if (colours > 0 && (i < 0 || i >= colours)) {
        engine::Log::Warning(engine::fmt::Format("[{0}] Saved colour {1} is out of range; using 0.", LogName(), i));
        i = 0;
    }
    barIndex = i;
    if (colours > 0) StartTint(i);
    // The colour after this one is saved for the next start. With three colours, a saved 2 tints
    // with 2 now and stores 0.
    int next = colours > 0 && i + 1 >= colours ? 0 : i + 1;
    engine::PlayerPrefs::SetInt(ColourKey(), next);
    bgIndex = next;
    instantiateStartObjects();
}

void ConveyorGame::StartTint(int i) {
    for (engine::SpriteRenderer* img : {Background.get(), fogBackground1.get(), fogBackground2.get()})
        if (img) img->color = BGColors[i];
}

void ConveyorGame::Start() { isBarUpdated = true; }

// A missing bar reads as empty, which startCutting takes as leave to cut.
float ConveyorGame::fill() const { return barFillAmount ? barFillAmount->fillAmount : 0.f; }

void ConveyorGame::SetFill(float value) {
    if (barFillAmount) barFillAmount->fillAmount = std::clamp(value, 0.f, 1.f);
}

void ConveyorGame::instantiateStartObjects() {
    for (int i = 0; i < pooledAmount; ++i) SpawnItem();
}

GameObject* ConveyorGame::SpawnItem() {
    if (objects.empty()) return nullptr;
    GameObject* t = objects[engine::Random::Range(0, static_cast<int>(objects.size()))].get();
    if (!t) return nullptr;
    // The line only needs its last item; the ones that left the belt are dropped from the list.
    while (!objectClones.empty() && !objectClones.front()) objectClones.erase(objectClones.begin());
    Vector3 at = parentObj ? parentObj->position() : Vector3::zero;
    // Measured from where the last item is now, after the belt has carried it, so the spacing
    // holds. With the last item at x = 6, a gap of 3 and direction 1, the new one goes to x = 9.
    if (!objectClones.empty())
        at = objectClones.back()->transform()->position() + Vector3(SpawnDirection() * objectDiffernce, 0, 0);
    GameObject* item = engine::Instantiate(t, parentObj ? parentObj.get() : transform());
    item->SetActive(true);
    item->transform()->SetPosition(at);
    objectClones.emplace_back(item);
    // This forgets the oldest reference but does not destroy the item, which stays on the belt
    // until it is recycled.
    if (objectClones.size() > kMaxClones) objectClones.erase(objectClones.begin());
    return item;
}

int ConveyorGame::liveItems() const { return parentObj ? parentObj->childCount() : 0; }

void ConveyorGame::Recycle(Collider2D* touching) {
    ItemLeaves(touching);
    SpawnItem();
}

void ConveyorGame::VibrationMoment() {
    kit::BuzzMoment(_vibrate && _vibrate->isOn(), [] {
        engine::Log::Info("Vib");
        kit::Buzz(kit::Burst::Light);
    });
}

void ConveyorGame::Fling(engine::Rigidbody2D* body, Vector2 impulse, float spin) {
    GameObject* go = body->gameObject();
    // Leaving the belt item keeps the piece from moving with the belt or being destroyed along
    // with its fruit or bottle. The true argument keeps its world position.
    go->transform()->SetParent(flyingParent ? flyingParent.get() : transform(), true);
    // Contact scripts choose their action by tag, so a flung object that has lost its tag is
    // passed over.
    go->SetTag("Untagged");
    // Must come before the impulse, because a body that is not dynamic does not respond to forces.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(1.f);
    body->AddForce(impulse, engine::ForceMode2D::Impulse);
    body->SetAngularVelocity(spin);
    engine::Object::Destroy(go, flyingSeconds);
}

void ConveyorGame::BeltStep() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* belt = objectsItem.get();
    if (!belt) {
        // A belt missing from the template is reported and the step skipped, in both games.
        engine::Log::Error(
            engine::fmt::Format("[{0}] The belt (objectsItem) is missing; physics step skipped.", LogName()));
        return;
    }
    // Normalised so that speed alone sets the distance per second, whatever the length of
    // beltForward.
    Vector3 forward = belt->TransformDirection(beltForward).normalized();
    belt->SetPosition(belt->position() + forward * speed * dt);
    timeCounter += dt;
    if (timeCounter >= thresholdValue && SpeedUpAllowed()) {
        timeCounter = 0;
        SpeedUp();
    }
}

void ConveyorGame::FixedUpdate() { BeltStep(); }

// ---------------------------------------------------------------- fruit slicing

engine::Ref<fruitSlicingGame> fruitSlicingGame::instance;

void fruitSlicingGame::Awake() {
    instance = Self<fruitSlicingGame>();
    ConveyorGame::Awake();
}

void fruitSlicingGame::OnDestroy() {
    // Cleared only while it still points here, so a newer game that has taken the slot keeps it.
    if (instance.get() == this) instance.reset();
}

void fruitSlicingGame::StartTint(int i) {
    ConveyorGame::StartTint(i);
    if (i < static_cast<int>(FogColor.size())) {
        // The fog colour is the scene's; it goes back when the game is left.
        kit::Settings(this).FogColour(FogColor[i]);
    }
    if (i < static_cast<int>(Bars.size()) && Bars[i]) {
        for (size_t k = 0; k < Bars.size(); ++k)
            if (Bars[k]) Bars[k]->SetActive(static_cast<int>(k) == i);
        // From here on fill and SetFill work on the bar just shown, through the image on its first
        // child.
        if (Bars[i]->transform()->childCount() > 0)
            barFillAmount = Bars[i]->transform()->GetChild(0)->GetComponent<engine::Image>();
    }
}

// The null check also protects SpeedUp, which uses the knife unchecked. The limit is tested before
// the step, so a speed of exactly 2 still rises to 2.075 and then stops.
bool fruitSlicingGame::SpeedUpAllowed() const { return knifeController && knifeController->speed <= 2.f; }

void fruitSlicingGame::SpeedUp() { knifeController->speed += 0.075f; }

void fruitSlicingGame::ItemLeaves(Collider2D* touching) {
    GameObject* item = touching->gameObject();
    item->SetActive(false);
    // Deactivated items were kept for good; they are destroyed so the line stays bounded.
    engine::Object::Destroy(item);
}

void fruitSlicingGame::startCutting() {
    // A hurdle clears isBarUpdated and reduceBar sets it again once the penalty is drained. Until
    // then a press is ignored, unless the bar is empty.
    if (fill() <= 0)
        isBarUpdated = true;
    else if (!isBarUpdated)
        return;
    isCollidedWithHurdle = false;
    if (knifeController) {
        knifeController->ResetTrigger("startCutting");
        knifeController->ResetTrigger("stopCutting");
        knifeController->SetTrigger("startCutting");
    }
    startVibrate = true;
    StartCoroutine(startVibrateNow());
}

engine::Routine fruitSlicingGame::startVibrateNow() {
    if (!startVibrate) co_return;
    startVibrate = false;
    VibrationMoment();
    co_await engine::WaitForSeconds(0.2f);
    // Blade clears startVibrate, but this line would set it again after the wait. The hurdle flag
    // is what makes the next run return at its first line and end the chain.
    startVibrate = !isCollidedWithHurdle;
    StartCoroutine(startVibrateNow());
}

void fruitSlicingGame::stopCutting() {
    startVibrate = false;
    if (knifeController) {
        knifeController->ResetTrigger("startCutting");
        knifeController->ResetTrigger("stopCutting");
        knifeController->SetTrigger("stopCutting");
    }
    // Ends a vibration chain that is waiting out its 0.2 seconds. The bar drain is started by the
    // contact script, so it carries on.
    StopAllCoroutines();
}

// ---------------------------------------------------------------- bottle opening

engine::Ref<bottleOpeningGame> bottleOpeningGame::instance;

void bottleOpeningGame::Awake() {
    instance = Self<bottleOpeningGame>();
    // The snow plough reads this toggle at its vibration moments while this game runs.
    kit::PublishVibrationToggle("Bottle Opener", _vibrate.get());
    ConveyorGame::Awake();
    SetOpenButton(false);
}

void bottleOpeningGame::OnDestroy() {
    // Withdrawn only if the published toggle is still this game's own.
    if (kit::LiveVibrationToggle("Bottle Opener") == _vibrate.get())
        kit::PublishVibrationToggle("Bottle Opener", nullptr);
    if (instance.get() == this) instance.reset();
}

void bottleOpeningGame::SetOpenButton(bool on) {
    if (bottleOpenBtn) bottleOpenBtn->SetInteractable(on);
}

void bottleOpeningGame::ItemLeaves(Collider2D* touching) {
    // The touching collider is expected one level below the bottle's root. With the collider on
    // the root itself, its parent would be destroyed instead.
    engine::Transform* parent = touching->transform()->parent();
    GameObject* bottle = parent ? parent->gameObject() : touching->gameObject();
    bottle->SetActive(false);
    engine::Object::Destroy(bottle);
}

void bottleOpeningGame::openBottleNow(engine::Button* button) {
    if (!button || !button->interactable()) return;
    bottleOpenBtn = button;
    // Disabled before the coroutine starts, so a second tap during the stroke returns at the check
    // above.
    button->SetInteractable(false);
    StartCoroutine(movementComplete());
}

void bottleOpeningGame::moveBottleOpener() { StartCoroutine(movementComplete()); }

// The cap goes 0.025 s into the stroke, the gas sound follows at about 0.175 s, and the opener's
// motion is switched off at about 0.325 s.
engine::Routine bottleOpeningGame::movementComplete() {
    SetOpenButton(false);
    Motion* stroke = bottleOpener ? bottleOpener->GetComponent<Motion>() : nullptr;
    if (stroke) {
        stroke->SetEnabled(true);
        stroke->Restart();
    }
    co_await engine::WaitForSeconds(0.025f);
    openCap();
    co_await engine::WaitForSeconds(0.15f);
    if (bottleGasSound) bottleGasSound->Play();
    co_await engine::WaitForSeconds(0.15f);
    if (stroke) stroke->SetEnabled(false);
}

void bottleOpeningGame::openCap() {
    engine::Rigidbody2D* cap = bottleCap.get();
    if (!cap) return;
    SetOpenButton(false);
    if (bottleCapSound) bottleCapSound->Play();
    // Read before Fling, which gives the cap a new parent.
    engine::Transform* bottle = cap->transform()->parent();
    float side = engine::Random::Range(-1.f, HorizontalthrustForce);
    // The spin follows the sideways push: a side of -0.5 turns the cap at between -540 and -1080.
    Fling(cap, {thrustForce + side, upForce}, engine::Random::Range(540.f, 1080.f) * (side < 0 ? -1.f : 1.f));
    // Fling has already taken the cap out of the bottle, so index 2 counts the children that
    // remain.
    if (bottle && bottle->childCount() > 2)
        if (auto* fizz = bottle->GetChild(2)->GetComponent<engine::ParticleSystem>()) fizz->Play();
    VibrationMoment();
    // With the cap forgotten, another call does nothing until the opener touches the next one.
    bottleCap.reset();
    ++opened;
    endingPoint += objectDiffernce;
}

void bottleOpeningGame::cameraChangePositionsFun() {
    // One index serves both lists and wraps at the number of rotations, so there must be at least
    // as many positions.
    if (cameraRotations.empty() || cameraPositions.size() < cameraRotations.size()) return;
    if (cameraPosObject)
        DO::LocalMove(cameraPosObject.get(), cameraPositions[cameraIndex], 0.5f).SetEase(engine::Ease::Linear);
    if (cameraRotObject)
        DO::LocalRotate(cameraRotObject.get(), cameraRotations[cameraIndex], 0.5f).SetEase(engine::Ease::Linear);
    cameraIndex = (cameraIndex + 1) % static_cast<int>(cameraRotations.size());
}

// ---------------------------------------------------------------- contact scripts

void fruitDestroyCollider::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !game) return;
    // The tag on this script's own object picks its role: the end of the belt or the knife.
    if (CompareTag("fruitDestroyCollider")) {
        if (other->CompareTag("fruitObject") || other->CompareTag("woodenHurdle")) {
            obj = other->gameObject();
            game->Recycle(other);
        }
    } else if (CompareTag("fruitCuttingKnife")) {
        Blade(other);
    }
}

void fruitDestroyCollider::Blade(Collider2D* other) {
    ConveyorGame* g = game.get();
    if (other->CompareTag("fruitTable")) {
        engine::Log::Info("Hitting on Table");
    } else if (other->CompareTag("fruitSlices")) {
        auto* body = other->attachedRigidbody();
        if (!body) return;
        other->SetEnabled(true);
        // From an empty bar it takes about 495 slices to reach 0.99, where the particles play and
        // the bar starts again at zero.
        float f = g->fill() + 0.002f;
        if (f >= 0.99f) {
            if (g->endingParticles) g->endingParticles->Play();
            f = 0;
        }
        g->SetFill(f);
        // The juice is handed to the fruit before the slice is flung, so it plays where the cut
        // was made instead of flying off. After Fling the slice may no longer have the fruit as
        // its parent.
        engine::Transform* fruit = other->transform()->parent();
        if (other->transform()->childCount() > 0) {
            engine::Transform* juice = other->transform()->GetChild(0);
            if (auto* ps = juice->GetComponent<engine::ParticleSystem>()) {
                juice->SetParent(fruit, true);
                juice->SetLocalScale(Vector3::one);
                ps->Play();
                child = juice->gameObject();
            }
        }
        float side = engine::Random::Range(-g->HorizontalthrustForce, g->HorizontalthrustForce);
        g->Fling(body, {g->thrustForce + side, g->upForce}, side * 240.f);
        if (g->cuttingSound && !g->cuttingSound->isPlaying()) g->cuttingSound->Play();
    } else if (other->CompareTag("woodenHurdle")) {
        // Shuts startCutting until reduceBar has taken its penalty.
        g->isBarUpdated = false;
        if (g->barIndex < static_cast<int>(g->Bars.size()) && g->Bars[g->barIndex])
            if (auto* shake = g->Bars[g->barIndex]->GetComponent<Motion>()) shake->SetEnabled(true), shake->Restart();
        if (g->knifeController) g->knifeController->SetTrigger("stopCutting");
        if (g->knifeObject)
            if (auto* wobble = g->knifeObject->GetComponent<Motion>()) wobble->SetEnabled(true), wobble->Restart();
        g->VibrationMoment();
        g->startVibrate = false;
        g->isCollidedWithHurdle = true;
        StartCoroutine(reduceBar(g->fill()));
    }
}

engine::Routine fruitDestroyCollider::reduceBar(float v) {
    float value = v;
    for (;;) {
        // The game is looked up again after each wait, since it may have been destroyed in the
        // meantime.
        if (ConveyorGame* g = game.get()) g->SetFill(value);
        if (value <= 0) co_return;  // an emptied bar ends the drain; cutting starts again at once
        co_await engine::WaitForSeconds(0.01f);
        value -= 0.001f;
        // Leaves after a drop of about 0.05, some 50 steps: a bar at 0.30 ends near 0.25.
        if (!(value > v - 0.05f)) break;
    }
    ConveyorGame* g = game.get();
    if (!g) co_return;
    g->SetFill(std::max(value, 0.f));
    if (g->knifeObject) {
        if (auto* wobble = g->knifeObject->GetComponent<Motion>()) wobble->SetEnabled(false);
        // The wobble does not settle at zero by itself, so the knife is straightened by hand.
        g->knifeObject->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    g->isBarUpdated = true;
}

void bottleDestroyCollider::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !game) return;
    if (CompareTag("bottleOpener")) {
        if (!other->CompareTag("bottleCap")) return;
        // The cast is unchecked, so an object tagged bottleOpener must have its game field set to
        // a bottleOpeningGame.
        auto* g = static_cast<bottleOpeningGame*>(game.get());
        engine::Transform* parent = other->transform()->parent();
        // The cap's body sits on the parent of the touching collider. Without one the button stays
        // off.
        g->bottleCap = parent ? parent->GetComponent<engine::Rigidbody2D>() : nullptr;
        g->SetOpenButton(g->bottleCap.get() != nullptr);
        return;
    }
    fruitDestroyCollider::OnTriggerEnter2D(other);
}

void bottleDestroyCollider::OnTriggerExit2D(Collider2D* other) {
    if (!other || !game || !CompareTag("bottleOpener") || !other->CompareTag("bottleCap")) return;
    auto* g = static_cast<bottleOpeningGame*>(game.get());
    // Once out of the opener's reach the cap can no longer be opened, even by a stroke already
    // under way.
    g->bottleCap.reset();
    g->SetOpenButton(false);
}

}  // namespace games::conveyor
