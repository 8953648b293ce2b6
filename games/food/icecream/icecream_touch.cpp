/*
 * Turns the first finger on the screen into touch, swipe and hover events for scene objects, and
 * carries out what those objects do in return. A raycast at touch start picks the object that is
 * held until the finger lifts; later frames send it swipes, while others under the finger get
 * hovers. Receivers then pour ice cream, place fruit, erase toppings or ask the shower for a
 * sprinkle. Sprinkles come from a pool, fall, and either stick to a tagged piece or go back. The
 * chosen fruit, sprinkle and tool are read from shared instances at each use.
 */
#include "games/food/icecream/icecream_touch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/food/icecream/icecream.h"
#include "games/food/icecream/icecream_bar.h"

namespace games::icecream {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- detector

TouchDetector::TouchDetector(const TouchDetector& o)
    : Behaviour(o),
      minSwipeDistance(o.minSwipeDistance),
      maxSwipeTime(o.maxSwipeTime),
      deadZone(o.deadZone),
      eraserRadius(o.eraserRadius),
      mainCamera(o.mainCamera) {}

void TouchDetector::Awake() {
    // Room for kEraserHits entries is set aside once, so collecting up to that many receivers
    // during a drag needs no new allocation.
    erasedReceivers_.reserve(kEraserHits);
    FindCamera();
}

void TouchDetector::OnEnable() { FindCamera(); }

void TouchDetector::FindCamera() {
    // A camera that is already set wins, so the repeated calls from Awake, OnEnable and Camera()
    // search only while the reference is empty.
    if (mainCamera) return;
    // The first camera of the game's own tree, switched-off ones included, else the main one.
    engine::Transform* root = transform()->root();
    if (auto* cam = root->gameObject()->GetComponentInChildren<engine::Camera>(true))
        mainCamera = cam;
    else
        mainCamera = engine::Camera::main();
}

engine::Camera* TouchDetector::Camera() {
    if (!mainCamera) FindCamera();
    return mainCamera.get();
}

// The held object is stored as a component and cast to the interface on each call. An empty
// reference gives null, so callers must test the result every time.
ITouchable* TouchDetector::Current() const { return dynamic_cast<ITouchable*>(currentTouchable.get()); }

bool TouchDetector::IsItemRemoverSelected() {
    BottomBarManager* bar = BottomBarManager::Instance.get();
    return bar && bar->Selected(BottomButtonType::ItemRemover);
}

void TouchDetector::Update() {
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            Began(touch.position);
            break;
        case engine::TouchPhase::Moved:
            Moved(touch.position);
            break;
        case engine::TouchPhase::Stationary:
            HoverTest(touch.position);
            break;
        // A canceled touch takes the same path as a lifted one, so the held object still gets
        // OnTouchUp and pouring does not go on.
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            Ended(touch.position);
            break;
    }
}

// Writes into a ring of kHistory + 1 slots but counts at most kHistory samples. If kHistory were
// 5, the head would run from 0 to 5 and wrap, while the count stayed at 5 and the oldest sample
// dropped out.
void TouchDetector::Queue(const Vector2& position, float time) {
    history_[historyHead_] = {position, time};
    historyHead_ = (historyHead_ + 1) % (kHistory + 1);
    historyCount_ = std::min(historyCount_ + 1, kHistory);
}

void TouchDetector::Began(const Vector2& position) {
    engine::EventSystem* events = engine::EventSystem::current();
    // Leaving before tracking_ is set makes Moved and Ended treat this finger as one that belongs
    // to the UI.
    if (events && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId)) return;
    tracking_ = true;
    swipeStartPos = position;
    swipeStartTime = engine::Time::time();
    // Only the count is reset. The head stays where it is, and samples of the previous touch are
    // simply no longer counted.
    historyCount_ = 0;
    Queue(position, swipeStartTime);
    // Cleared before the cast, because HitTest leaves the reference alone when it finds nothing.
    currentTouchable = nullptr;
    HitTest(position);
    if (ITouchable* t = Current()) t->OnSwipeStart(position);
}

void TouchDetector::Moved(const Vector2& position) {
    if (!tracking_) {
        // A touch that began over the bar reaches the scene only through the eraser.
        if (IsItemRemoverSelected()) HoverTest(position);
        return;
    }
    Queue(position, engine::Time::time());
    // A drag that began on nothing touchable does not hover over objects it later crosses, unless
    // the eraser is selected.
    if (!currentTouchable && !IsItemRemoverSelected()) return;
    // The delta sent below is measured from the oldest kept sample, so it spans several frames of
    // movement and not just the last one.
    const Vector2 reference = historyCount_ <= 1 ? swipeStartPos : Oldest().position;
    HoverTest(position);
    // The held object is looked up after HoverTest, since the hover may have erased it.
    if (ITouchable* t = Current()) t->OnSwipeUpdate(position, position - reference);
}

void TouchDetector::Ended(const Vector2& position) {
    if (!tracking_) return;
    tracking_ = false;
    const Vector2 d = position - swipeStartPos;
    const float distance = d.magnitude();
    // Shorter movements count as a tap and send no swipe. Longer ones must also reach
    // minSwipeDistance within maxSwipeTime.
    if (distance >= deadZone) {
        // With a dead zone of zero the finger may not have moved at all, so a tiny distance gives
        // a zero direction instead of a division by zero.
        const Vector2 direction = distance <= 0.00001f ? Vector2() : d / distance;
        const float velocity = CalculateSwipeVelocity();
        if (distance >= minSwipeDistance && engine::Time::time() - swipeStartTime <= maxSwipeTime) {
            if (ITouchable* t = Current()) {
                t->OnSwipe(direction, velocity);
                // Looked up again because OnSwipe may have removed the object.
                if (ITouchable* still = Current()) still->OnSwipeEnd(position, direction, velocity);
            }
        }
    }
    // Sent after any swipe and whatever the distance or duration, so a long hold is also released.
    if (ITouchable* t = Current()) t->OnTouchUp();
    currentTouchable = nullptr;
    historyCount_ = 0;
}

// Straight-line distance between the oldest and newest samples over the time between them: 300
// pixels in 0.1 s gives 3000. The 0.001 s floor keeps samples with equal times from dividing by
// zero.
float TouchDetector::CalculateSwipeVelocity() const {
    if (historyCount_ < 2) return 0.f;
    const Sample& oldest = Oldest();
    const Sample& newest = Newest();
    return Vector2::Distance(oldest.position, newest.position) / std::max(newest.time - oldest.time, 0.001f);
}

void TouchDetector::HitTest(const Vector2& position) {
    engine::Camera* cam = Camera();
    if (!cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(position);
    // The result is ignored here, unlike in HoverTest: a tap with the eraser still delivers
    // OnTouchDown, which closes an open pop-up.
    EraseItemsAlongRay(ray);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) return;
    engine::Collider* collider = hit.collider.get();
    if (!collider) return;
    GameObject* go = collider->gameObject();
    // The first touchable component on the collider's own object is taken; parents are not
    // searched.
    for (size_t i = 0; i < go->componentCount(); ++i)
        if (dynamic_cast<ITouchable*>(go->GetComponentAt(i))) {
            currentTouchable = go->GetComponentAt(i);
            break;
        }
    if (ITouchable* t = Current()) t->OnTouchDown(hit.point);
}

void TouchDetector::HoverTest(const Vector2& position) {
    engine::Camera* cam = Camera();
    if (!cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(position);
    // While the eraser is selected this returns even if nothing was erased, so hovering then never
    // starts the sprinkle shower.
    if (EraseItemsAlongRay(ray)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit) || !hit.collider) return;
    GameObject* go = hit.collider->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        engine::Component* c = go->GetComponentAt(i);
        auto* t = dynamic_cast<ITouchable*>(c);
        if (!t) continue;
        // The held object is skipped because it gets OnSwipeUpdate instead.
        if (c != currentTouchable.get()) t->OnSwipeHover(hit.point);
        break;
    }
}

// Returns whether the eraser is selected, not whether it hit anything. The sphere gives the finger
// some width, and triggers are included in the cast.
bool TouchDetector::EraseItemsAlongRay(const engine::Ray& ray) {
    if (!IsItemRemoverSelected()) return false;
    const int hits = engine::Physics::SphereCastNonAlloc(ray, eraserRadius, eraserHitBuffer_, engine::Physics::Infinity,
                                                         ~engine::Physics::IgnoreRaycastLayer,
                                                         engine::QueryTriggerInteraction::Collide);
    erasedReceivers_.clear();
    for (int i = 0; i < hits; ++i) {
        engine::Collider* collider = eraserHitBuffer_[i].collider.get();
        if (!collider) continue;
        // The collider may sit on a child of the topping, so the receiver is searched for upwards.
        TouchReceiver* receiver = collider->gameObject()->GetComponentInParent<TouchReceiver>();
        if (!receiver) continue;
        // A topping with several colliders shows up as several hits, but must be erased only once.
        if (std::find(erasedReceivers_.begin(), erasedReceivers_.end(), receiver) != erasedReceivers_.end()) continue;
        erasedReceivers_.push_back(receiver);
        if (receiver->touchObject == TouchObject::Sprinkles || receiver->touchObject == TouchObject::Fruits)
            receiver->OnSwipeHover(eraserHitBuffer_[i].point);
    }
    return true;
}

// ---------------------------------------------------------------- receivers

void TouchReceiver::Vibration() { kit::Buzz(kit::Haptic::MediumImpact); }

void TouchReceiver::OnTouchDown(const Vector3& point) {
    GM_IceCream* gm = GM_IceCream::Instance.get();
    BottomBarManager* bar = BottomBarManager::Instance.get();
    switch (touchObject) {
        case TouchDetector::TouchObject::IceCreamCone:
            Vibration();
            if (bar) bar->CloseActivePopUp();
            break;
        case TouchDetector::TouchObject::Bg:
            Vibration();
            if (bar) bar->CloseActivePopUp();
            // The eraser check keeps a tap on the background from pouring while toppings are being
            // removed.
            if (!TouchDetector::IsItemRemoverSelected() && gm && gm->iceCreamMachine) gm->StartIceCream();
            break;
        case TouchDetector::TouchObject::IceCream: {
            if (bar) bar->CloseActivePopUp();
            if (!gm || !gm->currentFruitItem) break;
            ObjectPool* pool = ObjectPool::Instance.get();
            if (!pool) break;
            GameObject* fruitTemplate = gm->currentFruitItem.get();
            GameObject* fruit = pool->SpawnFromPool(fruitTemplate, point, fruitTemplate->transform()->rotation());
            // Hung under the touched ice cream so that the fruit moves along with it.
            if (fruit) fruit->transform()->SetParent(transform(), true);
            break;
        }
        default:
            break;
    }
}

void TouchReceiver::OnTouchUp() {
    if (touchObject != TouchDetector::TouchObject::Bg) return;
    GM_IceCream* gm = GM_IceCream::Instance.get();
    // This also runs when the eraser kept StartIceCream from being called, so StopIceCream must
    // cope with no pour in progress.
    if (gm && gm->iceCreamMachine) gm->iceCreamMachine->StopIceCream();
}

void TouchReceiver::OnSwipeUpdate(const Vector2&, const Vector2& delta) {
    if (touchObject != TouchDetector::TouchObject::IceCream) return;
    if (SprinkleShower* shower = SprinkleShower::Instance.get()) shower->StartSprinkleShower();
    GM_IceCream* gm = GM_IceCream::Instance.get();
    if (!gm || !gm->currentSprinkleShowerPivot) return;
    engine::Transform* pivot = gm->currentSprinkleShowerPivot.get();
    Vector3 p = pivot->position();
    // A hundredth of a unit per pixel, held between -1 and 1. From x = 0.8, a delta of 50 would
    // give 1.3 and ends at 1.
    p.x = std::clamp(p.x + delta.x * 0.01f, -1.f, 1.f);
    pivot->SetPosition(p);
}

void TouchReceiver::OnSwipeHover(const Vector3&) {
    switch (touchObject) {
        case TouchDetector::TouchObject::IceCream:
            if (SprinkleShower* shower = SprinkleShower::Instance.get()) shower->StartSprinkleShower();
            break;
        case TouchDetector::TouchObject::Sprinkles:
        case TouchDetector::TouchObject::Fruits:
            // Checked here too, because ordinary hovers also reach toppings and must leave them in
            // place.
            if (TouchDetector::IsItemRemoverSelected()) {
                gameObject()->SetActive(false);  // gone from the next cast of this frame already
                engine::Destroy(gameObject());
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- sprinkles

void Sprinkle::Awake() {
    renderer_ = GetComponent<engine::Renderer>();
    body_ = GetComponent<engine::Rigidbody>();
}

// Resets everything a previous use may have left behind, as pooled sprinkles are enabled again and
// not built anew.
void Sprinkle::OnEnable() {
    isStuck = false;
    if (engine::Renderer* r = renderer_.get(); r && !possibleMaterials.empty())
        r->SetSharedMaterial(possibleMaterials[engine::Random::Range(0, static_cast<int>(possibleMaterials.size()))]);
    // A sprinkle used before may have stuck: it falls freely again.
    if (engine::Rigidbody* body = body_.get()) {
        body->SetIsKinematic(false);
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
    StartCoroutine(Life());
}

// Sends a sprinkle that never stuck back after lifeTime. The prefab reference is read only after
// the wait, since the shower fills it in after spawning.
engine::Routine Sprinkle::Life() {
    co_await engine::WaitForSeconds(lifeTime);
    if (isStuck || !poolPrefabReference) co_return;
    if (ObjectPool* pool = ObjectPool::Instance.get()) pool->ReturnToPool(poolPrefabReference.get(), gameObject());
}

void Sprinkle::Update() {
    // One that missed the ice cream and fell past the counter is out of sight: back to its pool now.
    if (isStuck || !poolPrefabReference || transform()->position().y > kLostBelow) return;
    if (ObjectPool* pool = ObjectPool::Instance.get()) pool->ReturnToPool(poolPrefabReference.get(), gameObject());
}

void Sprinkle::OnCollisionEnter(engine::Collision& collision) {
    if (isStuck) return;
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag(kPieceTag)) return;
    // Set first, so later collisions are ignored and neither the timer nor the height check takes
    // the sprinkle back.
    isStuck = true;
    if (engine::Rigidbody* body = body_.get()) {
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
        // Made kinematic so that physics no longer moves it and it follows the piece it is
        // attached to.
        body->SetIsKinematic(true);
    }
    transform()->SetParent(other->transform(), true);
    if (collision.contactCount() > 0) transform()->SetPosition(collision.GetContact(0).point);
}

// Moves the sprinkle out of the piece's hierarchy before giving it back, so it no longer depends
// on that piece. isStuck stays set until OnEnable clears it on the next use.
void Sprinkle::Unstick() {
    ObjectPool* pool = ObjectPool::Instance.get();
    if (!pool) return;
    transform()->SetParent(pool->transform(), true);
    if (poolPrefabReference)
        pool->ReturnToPool(poolPrefabReference.get(), gameObject());
    else
        gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- shower

engine::Ref<SprinkleShower> SprinkleShower::Instance;

void SprinkleShower::OnEnable() { Instance = Self<SprinkleShower>(); }

void SprinkleShower::OnDisable() { isShowering = false; }

void SprinkleShower::OnDestroy() {
    // Another shower may have taken over Instance when it was enabled, and its reference must
    // survive.
    if (Instance.get() == this) Instance.reset();
}

// Callers may ask every frame, but only one sprinkle falls per pause. sprinkleRate is that pause
// in seconds: with 0.1, a sprinkle at 2.0 blocks the next until about 2.1.
void SprinkleShower::StartSprinkleShower() {
    GM_IceCream* gm = GM_IceCream::Instance.get();
    if (!gm || !gm->currentSprinkleItem || isShowering) return;
    isShowering = true;
    showerEnds_ = engine::Time::time() + sprinkleRate;
    SpawnSprinkleInCone();
}

// The small tolerance absorbs float rounding: with an end at 2.1, a clock of 2.09995 already
// counts as reached and does not cost another frame.
void SprinkleShower::Update() {
    // The pause between two sprinkles, measured on the clock so that it never ends a frame early.
    if (isShowering && engine::Time::time() >= showerEnds_ - 1e-4f) isShowering = false;
}

GameObject* SprinkleShower::SpawnSprinkleInCone() {
    GM_IceCream* gm = GM_IceCream::Instance.get();
    ObjectPool* pool = ObjectPool::Instance.get();
    if (!gm || !pool || !gm->currentSprinkleItem) return nullptr;
    GameObject* prefab = gm->currentSprinkleItem.get();
    GameObject* sprinkle =
        pool->SpawnFromPool(prefab, GetRandomPointInBox(spawnAreaCollider.get()), prefab->transform()->rotation());
    if (!sprinkle) return nullptr;
    // The sprinkle needs its prefab to find its way back; without it, neither the timer nor the
    // height check returns it to the pool.
    if (auto* s = sprinkle->GetComponent<Sprinkle>()) s->poolPrefabReference = prefab;
    return sprinkle;
}

Vector3 SprinkleShower::GetRandomPointInBox(const engine::BoxCollider* box) const {
    // With no box assigned, sprinkles start at the shower's own position.
    if (!box) return transform()->position();
    const Vector3 size = box->size();
    // Each axis reaches half the size either way, so a width of 2 gives offsets from -1 to 1,
    // which are then turned with the box.
    const Vector3 local(engine::Random::Range(-size.x / 2, size.x / 2), engine::Random::Range(-size.y / 2, size.y / 2),
                        engine::Random::Range(-size.z / 2, size.z / 2));
    return box->center() + box->transform()->position() + box->transform()->rotation() * local;
}

}  // namespace games::icecream
