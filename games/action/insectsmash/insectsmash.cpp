/*
 * Sends insects from per-kind pools across a rectangular area and takes them back when they are
 * tapped or stray outside it. The spawner picks a pool, takes an insect, tries a place for it and,
 * if the place is free, hands it over with a callback. From then on the insect moves itself every
 * frame, and at the end it calls that callback first and then goes back into its pool. The
 * object's active flag tells whether it is out, while activeCount and activeInsectRects are the
 * spawner's record of the same thing and have to change together. The mode buttons clear the area
 * and place a few insects of the newly chosen kind.
 */
#include "games/action/insectsmash/insectsmash.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "games/action/insectsmash/insectsmash_rules.h"
#include "games/common/haptics.h"

namespace games::insectsmash {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kTwoPi = 6.2831853f;
// Clearance handed to the overlap test, in the spawn area's own units.
constexpr float kPadding = 10;
// Most insects placed in one go at a start or a change of mode. Callers take the smaller of this
// and maxActive: a maxActive of 3 gives 3 tries, one of 12 gives 5.
constexpr int kPlacedAtOnce = 5;

// An insect's size: its rectangle's, or a designer's guess when it has none.
Vector2 SizeOf(const InsectController* insect) {
    return insect->rect ? insect->rect->rect().size() : Vector2{350, 350};
}

}  // namespace

// ---- the pool

void InsectPool::Awake() {
    if (!poolParent) poolParent = transform();
    Prewarm(initialSize);
}

// A copy that cannot be made is left out, so the pool may end up smaller than asked. An amount of
// zero or less adds nothing.
void InsectPool::Prewarm(int amount) {
    for (int i = 0; i < amount; ++i)
        if (GameObject* insect = InstantiateNew()) pool.emplace_back(insect);
}

// The copy comes back switched off and is not yet in the queue: Prewarm adds it there, while
// GetFromPool gives it straight out.
GameObject* InsectPool::InstantiateNew() {
    if (!insectPrefab) {
        engine::Log::Error("[InsectPool] no insect template on '" + gameObject()->name + "'");
        return nullptr;
    }
    GameObject* copy = engine::Instantiate(insectPrefab.get(), Parent());
    copy->name = insectPrefab->name + "_pooled";
    copy->SetActive(false);
    return copy;
}

// Asked at each use and not just once, so a parent destroyed after Awake is covered too.
engine::Transform* InsectPool::Parent() {
    // Without its parent the pool keeps its insects itself: they never leave the game's tree.
    return poolParent ? poolParent.get() : transform();
}

// Takes from the front while returns go to the back, so the insect that has rested longest goes
// out first. An empty pool makes a new insect without any upper limit, and null comes back only
// when there is no template.
GameObject* InsectPool::GetFromPool() {
    GameObject* insect = nullptr;
    while (!insect && !pool.empty()) {
        insect = pool.front().get();  // an insect destroyed meanwhile reads empty and is passed over
        pool.pop_front();
    }
    if (!insect) insect = InstantiateNew();
    if (!insect) return nullptr;
    // Switching the object on is what lets the controller's OnEnable clear the smashed state left
    // from its last trip.
    insect->SetActive(true);
    insect->transform()->SetParent(Parent(), false);
    return insect;
}

// Does not look whether the insect is already queued, and one queued twice could be given out
// twice. The controller's own ReturnToPool guards against that by checking the active flag first.
void InsectPool::ReturnToPool(GameObject* insect) {
    if (!insect) return;
    insect->transform()->SetParent(Parent(), false);
    insect->SetActive(false);
    pool.emplace_back(insect);
}

// ---- the spawner

void InsectSpawnerManager::Start() {
    // Only reported here. The loops still start, but both ways of placing an insect return at once
    // without an area.
    if (!spawnArea) engine::Log::Error("[InsectSpawnerManager] no spawn area: no insect will come");
    StartSpawning();
    cleanupRoutine = StartCoroutine(CleanupLoop());
}

void InsectSpawnerManager::OnDestroy() {
    if (cleanupRoutine) StopCoroutine(cleanupRoutine);
    cleanupRoutine = {};
}

// A second call while the loop runs starts no second loop, but it still places insects, up to
// maxActive.
void InsectSpawnerManager::StartSpawning() {
    if (!spawnRoutine.running()) spawnRoutine = StartCoroutine(SpawnLoop());
    SpawnInitialInsects(std::min(maxActive, kPlacedAtOnce));
}

// Insects already out carry on as before. Emptying the handle lets StartSpawning begin a new loop,
// which sets elapsedTime back to zero.
void InsectSpawnerManager::StopSpawning() {
    if (spawnRoutine) StopCoroutine(spawnRoutine);
    spawnRoutine = {};
}

void InsectSpawnerManager::SetMode(SpawnMode mode) {
    // Has to come before the placing: it sets the count to zero and empties the list, so insects
    // placed earlier would be swept away too.
    ResetActiveInsects();
    currentMode = mode;
    SpawnInitialInsects(std::min(maxActive, kPlacedAtOnce));
}

engine::Routine InsectSpawnerManager::SpawnLoop() {
    elapsedTime = 0;
    for (;;) {
        const float interval =
            rules::SpawnInterval(elapsedTime, difficultyRampTime, minSpawnInterval, maxSpawnInterval);
        if (activeCount < maxActive) SpawnOne();
        elapsedTime += interval;
        co_await engine::WaitForSeconds(interval);
    }
}

engine::Routine InsectSpawnerManager::CleanupLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(1);
        CleanupExpiredRegions();
    }
}

// Only keeps the map small, because SpawnOne compares the times itself. An entry that ends at 12
// is still listed at exactly 12 but no longer blocks anything.
void InsectSpawnerManager::CleanupExpiredRegions() {
    const float now = engine::Time::time();
    std::erase_if(regionCooldowns, [now](const auto& entry) { return now > entry.second; });
}

// Null when the chosen pool is not set or the mode is none of the five. TakeInsect passes that on
// as having no insect.
InsectPool* InsectSpawnerManager::PickPool() {
    switch (currentMode) {
        case SpawnMode::Ant:
            return antPool.get();
        case SpawnMode::Bug:
            return bugPool.get();
        case SpawnMode::Cockroach:
            return cockroachPool.get();
        case SpawnMode::Fly:
            return flyPool.get();
        case SpawnMode::Random:
            return GetCyclicRandomPool();
    }
    return nullptr;
}

InsectPool* InsectSpawnerManager::GetCyclicRandomPool() {
    // The pick indexes the array below without a check, so it has to stay between 0 and 3, in the
    // order of the pools listed there.
    const int kind = rules::CyclicPick(lastSpawnedIndex, consecutiveSameSpawn, maxConsecutiveSame,
                                       [] { return engine::Random::Range(0, 4); });
    engine::Ref<InsectPool>* pools[] = {&antPool, &bugPool, &cockroachPool, &flyPool};
    return pools[kind]->get();
}

// Compares local positions, so the candidate has to be in the same space as the insects' own.
// Entries whose insect has been destroyed are passed over.
bool InsectSpawnerManager::CheckOverlap(const Rect& candidate, float padding) const {
    for (const auto& entry : activeInsectRects) {
        const engine::RectTransform* other = entry.get();
        if (!other) continue;
        const Vector3 at = other->localPosition();
        if (rules::Overlaps(candidate, {at.x, at.y}, other->rect().size(), padding)) return true;
    }
    return false;
}

std::vector<InsectController*> InsectSpawnerManager::LiveInsects() const {
    std::vector<InsectController*> live;
    for (const auto& entry : activeInsectRects)
        if (auto* rt = entry.get())
            if (auto* insect = rt->gameObject()->GetComponent<InsectController>()) live.push_back(insect);
    return live;
}

// Hands the pool back through its argument, because a caller that turns the place down must return
// the insect to that same pool. Until Hand is called the insect is in neither the count nor the
// list, so it goes back directly, without the callback.
InsectController* InsectSpawnerManager::TakeInsect(InsectPool*& pool) {
    pool = PickPool();
    if (!pool) return nullptr;
    GameObject* go = pool->GetFromPool();
    if (!go) return nullptr;
    auto* insect = go->GetComponent<InsectController>();
    if (!insect) {
        engine::Log::Error("Prefab missing InsectController");
        pool->ReturnToPool(go);
    }
    return insect;
}

// From here on the insect counts as active. The count and the list entry added here are what
// OnInsectReturned later takes away.
void InsectSpawnerManager::Hand(InsectPool* pool, InsectController* insect, Vector2 at, Vector2 direction) {
    const float randomScale = engine::Random::Range(0.8f, 1.2f);
    ++activeCount;
    // The callback holds a reference that reads empty once the spawner is gone, so an insect that
    // outlives it calls nothing.
    engine::Ref<InsectSpawnerManager> self = Self<InsectSpawnerManager>();
    insect->OnSpawned(
        pool, at,
        [self](InsectController* returned) {
            if (auto* spawner = self.get()) spawner->OnInsectReturned(returned);
        },
        spawnArea.get(), bottomOffset, randomScale);
    insect->SetMoveDirection(direction);
    activeInsectRects.emplace_back(insect->rect.get());
}

// Starts the insect on a circle round the area's centre and aims it at a random point inside, so
// that its path leads into the area. A place that is taken is not tried again until the loop's
// next turn.
void InsectSpawnerManager::SpawnOne() {
    if (!spawnArea) return;
    InsectPool* pool = nullptr;
    InsectController* insect = TakeInsect(pool);
    if (!insect) return;
    const Vector2 size = SizeOf(insect);
    const Rect area = spawnArea->rect();
    const Vector2 centre = area.center();
    // One radius serves all sides, so the larger margin of each opposite pair is used.
    const float radius =
        rules::RingRadius(size, area.size(), std::max(leftOffset, rightOffset), std::max(topOffset, bottomOffset));
    const float angle = engine::Random::Range(0.f, kTwoPi);
    const Vector2 start = centre + Vector2{std::cos(angle), std::sin(angle)} * radius;
    const Vector2 target = centre + Vector2{engine::Random::Range(-area.width / 2, area.width / 2),
                                            engine::Random::Range(-area.height / 2, area.height / 2)};
    const Vector2 direction = rules::Direction(start, target);
    const int key = rules::RegionKey(start, direction, area.min(), size);
    const float now = engine::Time::time();
    const auto held = regionCooldowns.find(key);
    // The rectangle is centred on the start: a size of 350 reaches 175 each way. Turning the place
    // down leaves the region's hold time as it was.
    if ((held != regionCooldowns.end() && held->second > now) || CheckOverlap(Rect(start - size / 2, size), kPadding)) {
        pool->ReturnToPool(insect->gameObject());
        return;
    }
    // Only a successful spawn holds the region. At time 20 with a hold of 3 seconds, the same key
    // is refused until 23 and free from then on.
    regionCooldowns[key] = now + regionHoldTime;
    Hand(pool, insect, start, direction);
}

// The count is a number of tries, not of insects: a pass that overlaps or gets no insect is used
// up, so fewer may appear.
void InsectSpawnerManager::SpawnInitialInsects(int count) {
    if (count < 1 || !spawnArea) return;
    const Rect area = spawnArea->rect();
    // The left margin serves both sides and the top margin both ends, and neither goes below 30.
    const float mx = std::max(leftOffset, 30.f), my = std::max(topOffset, 30.f);
    for (int pass = 0; pass < count && activeCount < maxActive; ++pass) {
        InsectPool* pool = nullptr;
        InsectController* insect = TakeInsect(pool);
        if (!insect) continue;
        const Vector2 size = SizeOf(insect);
        const rules::Range xs = rules::PlacementRange(area.xMin(), area.xMax(), mx, size.x);
        const rules::Range ys = rules::PlacementRange(area.yMin(), area.yMax(), my, size.y);
        const Vector2 at{engine::Random::Range(xs.lower, xs.upper), engine::Random::Range(ys.lower, ys.upper)};
        if (CheckOverlap(Rect(at - size / 2, size), kPadding)) {
            pool->ReturnToPool(insect->gameObject());
            continue;
        }
        // These insects start inside the area, so any heading will do and no target is needed.
        const float heading = engine::Random::Range(0.f, kTwoPi);
        Hand(pool, insect, at, {std::cos(heading), std::sin(heading)});
    }
}

// The count stops at zero, so a late return cannot push it below and let too many insects in.
// Entries of destroyed insects are dropped along the way.
void InsectSpawnerManager::OnInsectReturned(InsectController* insect) {
    activeCount = std::max(activeCount - 1, 0);
    const engine::RectTransform* rt = insect ? insect->rect.get() : nullptr;
    std::erase_if(activeInsectRects, [rt](const auto& entry) { return !entry || entry.get() == rt; });
}

void InsectSpawnerManager::ResetActiveInsects() {
    const auto live = activeInsectRects;  // returning changes the list
    for (const auto& entry : live)
        if (auto* rt = entry.get())
            if (auto* insect = rt->gameObject()->GetComponent<InsectController>()) insect->ReturnToPool();
    // Entries without a live controller never reach the callback, so the list and the count are
    // cleared outright after the returns.
    activeInsectRects.clear();
    activeCount = 0;
}

// ---- one insect

void InsectController::Awake() {
    // Only fills in what has not been set already.
    if (!rect) rect = engine::RectTransform::Of(gameObject());
    if (!button) button = GetComponent<engine::Button>();
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    // Read once, before any random scale is applied. OnSpawned multiplies this and not the current
    // scale, so two trips at 1.2 give 1.2 and not 1.44.
    defaultScale = transform()->localScale();
    if (button) {
        engine::Ref<InsectController> self = Self<InsectController>();
        button->onClick.AddListener([self] {
            if (auto* insect = self.get()) insect->Smash();
        });
    }
}

// Undoes what Smash and Missed leave behind, including a trigger not yet used up, which could
// otherwise play the smashed animation on the next trip.
void InsectController::OnEnable() {
    isSmashed = false;
    if (button) button->SetInteractable(true);
    if (insectAnimator) insectAnimator->ResetTrigger("Smashed");
}

Vector2 InsectController::position() const {
    const Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void InsectController::OnSpawned(InsectPool* pool, Vector2 startPos, std::function<void(InsectController*)> callback,
                                 engine::RectTransform* area, float /*bottomMargin*/, float randomScale) {
    poolRef = pool;
    onReturned = std::move(callback);
    spawnArea = area;
    transform()->SetLocalPosition({startPos.x, startPos.y, 0});
    isSmashed = false;
    transform()->SetLocalScale(defaultScale * randomScale);
    speed = engine::Random::Range(minSpeed, maxSpeed);
    // Start of the grace time during which Update does not count the insect as missed.
    spawnTime = engine::Time::time();
    gameObject()->SetActive(true);
}

void InsectController::SetMoveDirection(Vector2 direction) {
    // Too short a direction becomes zero and is not divided by its tiny length. The insect then
    // stays where it is and keeps its old turn.
    moveDirection = direction.magnitude() > 1e-5f ? direction.normalized() : Vector2{0, 0};
    Face();
}

void InsectController::Face() {
    if (moveDirection.sqrMagnitude() < 1e-10f) return;
    // The picture points up when it is not turned, hence the 90 degrees: moving up gives 90 - 90 =
    // 0, moving right 0 - 90 = -90.
    const float degrees = std::atan2(moveDirection.y, moveDirection.x) * engine::Mathf::Rad2Deg - 90;
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
}

void InsectController::Update() {
    if (isSmashed) return;
    const float dt = engine::Time::deltaTime();
    Vector3 p = transform()->localPosition();
    p.x += moveDirection.x * speed * dt;
    p.y += moveDirection.y * speed * dt;
    // Insects going straight up or down wander from side to side.
    if (std::abs(moveDirection.x) < 0.01f && std::abs(moveDirection.y) > 0.01f)
        p.x += std::sin(p.y * snakeFrequency) * snakeAmplitude * dt;
    transform()->SetLocalPosition(p);
    Face();
    // An insect from the ring may start outside the area, and without the grace time it could be
    // taken away before it ever came in. Spawned at 10 with a grace of 2, it is first tested at
    // 12.
    if (spawnArea && engine::Time::time() >= spawnTime + spawnGraceTime &&
        rules::OutsideGrown({p.x, p.y}, spawnArea->rect(), buffer))
        Missed();
}

void InsectController::Smash() {
    if (isSmashed) return;
    // Set at once, which stops the movement and makes a second tap do nothing while the smashed
    // insect is still showing.
    isSmashed = true;
    if (button) button->SetInteractable(false);
    if (insectAnimator) insectAnimator->SetTrigger("Smashed");
    if (audioSource && smashedClip) audioSource->PlayOneShot(smashedClip);
    TriggerHaptic();
    StartCoroutine(ReturnAfterSmash());
}

engine::Routine InsectController::ReturnAfterSmash() {
    // Until the wait is over the insect stays active and still takes up one of the maxActive
    // places.
    co_await engine::WaitForSeconds(smashedDuration);
    ReturnToPool();
}

// Goes straight back, with no sound, buzz or wait, unlike a smash.
void InsectController::Missed() {
    isSmashed = true;
    if (button) button->SetInteractable(false);
    ReturnToPool();
}

void InsectController::ReturnToPool() {
    // Back in its pool already: a second return would count it twice.
    if (!gameObject()->activeSelf()) return;
    // The spawner hears of it first. Only then does the pool switch the object off, which makes
    // the check above stop any later call.
    if (onReturned) onReturned(this);
    if (auto* pool = poolRef.get()) pool->ReturnToPool(gameObject());
}

void InsectController::TriggerHaptic() { kit::Buzz(kit::Haptic::MediumImpact); }

// ---- the mode buttons

void InsectButtonUI::SetActive(bool selected) {
    if (selectedGO) selectedGO->SetActive(selected);
    if (unselectedGO) unselectedGO->SetActive(!selected);
}

void InsectUIManager::Start() {
    engine::Ref<InsectUIManager> self = Self<InsectUIManager>();
    // Buttons that are not set are skipped, and each listener holds a reference that reads empty
    // once this object is gone.
    const auto wire = [self](engine::Button* button, SpawnMode mode) {
        if (!button) return;
        button->onClick.AddListener([self, mode] {
            if (auto* ui = self.get()) {
                ui->PlayClickSound();
                ui->SetMode(mode);
            }
        });
    };
    wire(antButton.button.get(), SpawnMode::Ant);
    wire(bugButton.button.get(), SpawnMode::Bug);
    wire(cockroachButton.button.get(), SpawnMode::Cockroach);
    wire(flyButton.button.get(), SpawnMode::Fly);
    wire(randomButton.button.get(), SpawnMode::Random);
    // Called last, so the game opens with ants whatever mode the spawner was given.
    SetMode(SpawnMode::Ant);
}

void InsectUIManager::SetMode(SpawnMode mode) {
    currentMode = mode;
    // A value outside the five modes leaves the spawner and its insects alone. The buttons below
    // are still updated, and then none of them shows as chosen.
    if (auto* s = spawner.get(); s && static_cast<int>(mode) >= 0 && static_cast<int>(mode) <= 4) {
        s->ResetActiveInsects();
        s->currentMode = mode;
        s->SpawnInitialInsects(std::min(s->maxActive, kPlacedAtOnce));
    }
    antButton.SetActive(mode == SpawnMode::Ant);
    bugButton.SetActive(mode == SpawnMode::Bug);
    cockroachButton.SetActive(mode == SpawnMode::Cockroach);
    flyButton.SetActive(mode == SpawnMode::Fly);
    // The random button has one image whose sprite is swapped, where the other four switch between
    // two objects.
    if (randomButton.image)
        randomButton.image->sprite =
            mode == SpawnMode::Random ? randomButton.activeSprite : randomButton.unactiveSprite;
}

void InsectUIManager::PlayClickSound() {
    if (audioSource && buttonClickClip) audioSource->PlayOneShot(buttonClickClip);
}

}  // namespace games::insectsmash
