/*
 * Runs one attempt at a knife-throwing level. Start picks the level from saved progress, lines up
 * the waiting knives and has the target fill its rim; PlayingGame then starts the rotation and
 * brings up the first knife. A tap in Update throws it, and the knife's own coroutine decides what
 * follows: the next knife, CompletedLevel or GameOver. State changes go out through the static
 * IngameStateChanged, on which stuck knives and rim objects fly off. The classes find one another
 * through static Instance references that can be empty, so users check them first.
 */
#include "games/knife/knifehit/knifehit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "games/common/settings.h"
#include "games/knife/knifehit/knifehit_services.h"

namespace games::PVKnifeHit {

using engine::GameObject;
using engine::NextFrame;
using engine::PlayerPrefs;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;

engine::Ref<IngameManager> IngameManager::Instance;
engine::Event<IngameState> IngameManager::IngameStateChanged;
engine::Ref<TargetController> TargetController::Instance;
engine::Ref<BossController> BossController::Instance;
engine::Ref<PoolManager> PoolManager::Instance;
engine::Ref<EffectManager> EffectManager::Instance;

namespace {

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// Gives zero for a vector with almost no length, so something lying exactly on the centre gets no
// push instead of a division by zero.
Vector2 Normalised(Vector2 v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : Vector2(0, 0);
}

// The margin of a tenth of the screen lets an object leave the view before it counts as gone.
// Without a camera ViewportOf reports the middle, so nothing counts as off screen.
bool OffScreen(Vector3 world) {
    const Vector3 v = ViewportOf(world);
    return v.x >= 1.1f || v.x <= -0.1f || v.y <= -0.1f || v.y >= 1.1f;
}

}  // namespace

// Takes fractions of the screen: (0.5, -0.1) is centred and a tenth of the height below the lower
// edge. The result is flattened to z = 0, the plane of play; without a camera it is the origin.
Vector3 ScreenPoint(float x, float y) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {0, 0, 0};
    Vector3 p = camera->ViewportToWorldPoint({x, y, 10});
    p.z = 0;
    return p;
}

Vector3 ViewportOf(Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToViewportPoint(world) : Vector3(0.5f, 0.5f, 0);
}

// ---------------------------------------------------------------- targets

float RimTarget::RimRadius() const {
    // The collider's radius is in local units, so it is scaled to the world. Only the x scale is
    // read, which expects a target scaled evenly.
    if (!circleCollider2D) return 0;
    return circleCollider2D->radius() * std::abs(transform()->lossyScale().x);
}

void RimTarget::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (spriteRenderer) spriteRenderer->SetSprite(std::move(sprite));
}

// Works out the free places once, as world positions on the rim at this moment; they do not turn
// with the target. CRPlacing then uses them up over the following frames.
void RimTarget::CreateObjects(const TargetObjectData& objects) {
    const std::vector<Vector2> points = RimPoints(Flat(transform()->position()), RimRadius());
    listTargetPos.insert(listTargetPos.end(), points.begin(), points.end());
    StartCoroutine(CRPlacing(objects));
}

// Places coins first, then knives, then obstacles, one a frame: with 2 coins, 1 knife and 3
// obstacles, k = 0 and 1 are coins, 2 is the knife and 3 to 5 are obstacles. The data comes by
// value because the coroutine outlives the call that started it.
Routine RimTarget::CRPlacing(TargetObjectData objects) {
    GameRandom random;
    auto* pool = PoolManager::Instance.get();
    const int total = objects.CoinNumber() + objects.StaticKnifeNumber() + objects.ObstacleNumber();
    for (int k = 0; k < total; ++k) {
        if (!pool) co_return;
        if (listTargetPos.empty()) {
            engine::Log::Warning("[TargetController] no placing point left on the rim; the rest stays off");
            co_return;
        }
        engine::Component* placed = nullptr;
        if (k < objects.CoinNumber())
            placed = pool->GetCoinController();
        else if (k < objects.CoinNumber() + objects.StaticKnifeNumber())
            placed = pool->GetStaticKnifeController();
        else
            placed = pool->GetObstacleController();
        if (!placed) co_return;
        const int index = DrawBetween(random, 0, static_cast<int>(listTargetPos.size()));
        const Vector2 point = listTargetPos[static_cast<size_t>(index)];
        const float angle = OutwardAngle(Flat(transform()->position()), point);
        engine::Transform* t = placed->transform();
        // Taken off its parent first, so that position and angle are plain world values; it then
        // joins the target with that pose kept.
        t->SetParent(nullptr, true);
        t->SetPosition({point.x, point.y, 0});
        t->SetEulerAngles({0, 0, angle});
        t->SetParent(transform(), true);
        // Clears any tilt about x and y picked up from the new parent and keeps the turn in the
        // plane.
        t->SetLocalEulerAngles({0, 0, t->localEulerAngles().z});
        // Must happen before the next request to the pool, which hands out the first inactive
        // object and would otherwise return this one again.
        placed->gameObject()->SetActive(true);
        // Removing the point keeps two objects from sharing a place.
        listTargetPos.erase(listTargetPos.begin() + index);
        co_await NextFrame();
    }
}

void RimTarget::StartRotating(const TargetParameterData& parameters) { StartCoroutine(CRRotating(parameters)); }

// Turns the target until the state leaves Playing or the target is switched off, then ends. That
// is why PlayingGame starts it afresh after a revive.
Routine RimTarget::CRRotating(TargetParameterData parameters) {
    GameRandom random;
    // Looks the manager up on each call, since it may be gone by a later frame.
    auto playing = [this] {
        auto* m = IngameManager::Instance.get();
        return m && m->IngameState() == IngameState::Playing && gameObject()->activeInHierarchy();
    };
    while (playing()) {
        // The steady spin adds RotationDirection degrees per second, its sign giving the sense;
        // the other branch works through randomly drawn turns, one after another.
        if (SpinsSteadily()) {
            Vector3 angles = transform()->localEulerAngles();
            angles.z += parameters.RotationDirection() * engine::Time::deltaTime();
            transform()->SetLocalEulerAngles(angles);
            co_await NextFrame();
            continue;
        }
        const Vector3 start = transform()->localEulerAngles();
        const Turn turn = DrawTurn(parameters, random);
        const Vector3 end(0, 0, turn.EndZ(start.z));
        const float duration = static_cast<float>(turn.duration);
        float elapsed = 0;
        while (elapsed < duration) {
            if (!playing()) co_return;
            elapsed += engine::Time::deltaTime();
            // The clamp also holds back a curve that runs past its ends, so the angle stays
            // between start and end.
            const float e = std::clamp(EasyType::MatchedLerpType(turn.curve, elapsed / duration), 0.f, 1.f);
            // Worked out from the start angle each frame rather than added up, so a turn finishes
            // on its exact end angle whatever the frame times.
            transform()->SetLocalEulerAngles(start + (end - start) * e);
            co_await NextFrame();
        }
        // Lets a frame pass even when the drawn duration is zero and the inner loop did not run;
        // otherwise the outer loop could go round without yielding.
        co_await NextFrame();
    }
}

// Lifts the target by 0.1 in 0.05 s and lets it back in the same time. The last step is limited to
// 1, so it ends exactly at the height it started from.
Routine RimTarget::CRBouncing() {
    co_await NextFrame();
    const Vector3 p = transform()->position();
    const Vector3 up = p + Vector3(0, 0.1f, 0);
    for (int leg = 0; leg < 2; ++leg) {
        const Vector3 from = leg == 0 ? p : up, to = leg == 0 ? up : p;
        float t = 0;
        while (t < 0.05f) {
            t += engine::Time::deltaTime();
            Vector3 at = Vector3::Lerp(from, to, std::min(1.f, t / 0.05f));
            at.z = 0;
            transform()->SetPosition(at);
            co_await NextFrame();
        }
    }
}

void RimTarget::SwitchOffColliders() {
    if (circleCollider2D) circleCollider2D->SetEnabled(false);
}

// Swaps the whole target for its pieces after the next physics step, then throws one piece out
// each frame. The pieces move to the target's parent so that they no longer follow it.
Routine RimTarget::CRPlayingBrokenEffect() {
    co_await engine::WaitForFixedUpdate();
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    SwitchOffColliders();
    const Vector2 centre = Flat(transform()->position());
    const engine::Sprite* picture = spriteRenderer ? spriteRenderer->sprite().get() : nullptr;
    int k = 0;
    for (auto& ref : brokenPieces) {
        engine::Rigidbody2D* piece = ref.get();
        if (!piece) continue;
        if (auto* r = piece->GetComponent<engine::SpriteRenderer>())
            if (auto quarter = PieceOfTarget(picture, k)) r->SetSprite(quarter);
        // Counts only pieces that exist, so an empty entry does not use up a part of the picture.
        ++k;
        piece->gameObject()->SetActive(true);
        piece->transform()->SetParent(transform()->parent(), true);
        piece->SetBodyType(engine::RigidbodyType2D::Dynamic);
        Vector2 at = Flat(piece->transform()->position());
        // The push is aimed from the middle of the visible piece. A piece whose transform sits at
        // the target's centre would otherwise have no direction.
        if (auto* r = piece->GetComponent<engine::SpriteRenderer>()) at = Flat(r->bounds().center);
        piece->AddForceAtPosition(Normalised(at - centre) * 10.f, at, engine::ForceMode2D::Impulse);
        piece->AddTorque(10, engine::ForceMode2D::Impulse);
        engine::Destroy(piece->gameObject(), 2);
        co_await NextFrame();
    }
}

void TargetController::Awake() { Instance = this; }
void TargetController::OnEnable() { Instance = this; }
// Clears the reference only while it is still this one, so switching off an old target cannot wipe
// out a newer one. BossController follows the same rule.
void TargetController::OnDisable() {
    if (Instance.get() == this) Instance.reset();
}
void TargetController::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}
// Level 9 still spins steadily; from 10 on, the turns are drawn at random.
bool TargetController::SpinsSteadily() const {
    auto* m = IngameManager::Instance.get();
    return m && m->CurrentLevel() < 10;
}

void BossController::Awake() { Instance = this; }
void BossController::OnEnable() { Instance = this; }
void BossController::OnDisable() {
    if (Instance.get() == this) Instance.reset();
}
void BossController::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}
// The boss can carry a box collider besides the circle, so both have to go before its pieces fly.
void BossController::SwitchOffColliders() {
    RimTarget::SwitchOffColliders();
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
}

// ---------------------------------------------------------------- the attempt

void IngameManager::Awake() {
    // The newest manager wins. Instance is emptied before the old object is destroyed, so code
    // that runs during its teardown finds no manager.
    if (IngameManager* previous = Instance.get(); previous && previous != this) {
        GameObject* old = previous->gameObject();
        Instance.reset();
        engine::DestroyImmediate(old);
    }
    Instance = this;
}

void IngameManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Points into the list and is null for normal levels or when no record was chosen.
// normalLevelConfig is its counterpart, so at most one of the two gives a record.
const BossLevelConfiguration* IngameManager::BossRecord() const {
    if (choice_.type != LevelType::BOSS_LEVEL || choice_.record < 0) return nullptr;
    return &listBossLevelConfig[static_cast<size_t>(choice_.record)];
}

const NormalLevelConfiguration* IngameManager::normalLevelConfig() const {
    if (choice_.type != LevelType::NORMAL_LEVEL || choice_.record < 0) return nullptr;
    return &listNormalLevelConfig[static_cast<size_t>(choice_.record)];
}

RimTarget* IngameManager::Target() const {
    if (choice_.type == LevelType::BOSS_LEVEL) return BossController::Instance.get();
    return TargetController::Instance.get();
}

// Setting the present state again does nothing, so listeners do not react twice. The field changes
// before the event goes out, so a listener that asks for the state sees the new one.
void IngameManager::SetIngameState(enum IngameState state) {
    if (state == ingameState_) return;
    ingameState_ = state;
    IngameStateChanged.Invoke(state);
}

// Prepares the attempt and leaves it in Prepare: nothing turns and no tap counts until
// PlayingGame.
void IngameManager::Start() {
    kit::Settings(this).FrameRate(60);
    if (auto* views = ViewManager::Instance.get()) views->OnShowView(ViewType::INGAME_VIEW);
    SetIngameState(IngameState::Prepare);
    isRevived_ = false;

    SavedProgress saved;
    saved.normalLevel = PlayerPrefs::GetInt(kSavedNormalLevelKey);
    saved.levelModifier = PlayerPrefs::GetInt(kSavedLevelModifierKey);
    saved.bossTargetNormalLevel = PlayerPrefs::GetInt(kSavedBossTargetKey);
    choice_ = ChooseLevel(saved, listNormalLevelConfig, listBossLevelConfig, testingNormalLevel, testingBossLevel);

    const bool boss = choice_.type == LevelType::BOSS_LEVEL;
    // Exactly one of the two targets stays on, and their OnEnable and OnDisable keep the Instance
    // references in step. This comes before CreateObjects, whose coroutine runs on the target.
    if (targetController) targetController->gameObject()->SetActive(!boss);
    if (bossController) bossController->gameObject()->SetActive(boss);
    targetParameterData_ = TargetParameterData();
    if (const BossLevelConfiguration* record = BossRecord()) {
        targetParameterData_.SetMinRotatingSpeed(record->minRotatingSpeed);
        targetParameterData_.SetMaxRotatingSpeed(record->maxRotatingSpeed);
        targetParameterData_.SetMinRotatingAngle(record->minRotatingAmount);
        targetParameterData_.SetMaxRotatingAngle(record->maxRotatingAmount);
        targetParameterData_.SetLerpTypes(record->lerpTypes);
        if (bossController) bossController->SetSprite(record->bossSprite);
        if (auto* views = IngameViewController::ins.get())
            if (auto* playing = views->PlayingViewControl()) playing->SetBossName(record->bossName);
        // A boss record that asks for no knives still gets one, since the level is completed by a
        // knife that sticks.
        BuildKnives(std::max(1, record->knifeAmount));
        if (bossController) bossController->CreateObjects(BossObjects(*record));
        // Stops at the shorter of the two lists, so renderers without a picture keep what they
        // have.
        for (size_t i = 0; i < bossAnimSpriteRenderer.size() && i < record->animSprite.size(); ++i)
            if (auto* r = bossAnimSpriteRenderer[i].get()) r->SetSprite(record->animSprite[i]);
    } else if (const NormalLevelConfiguration* record = normalLevelConfig()) {
        targetParameterData_.SetRotationDirection(record->rotatingDirection);
        targetParameterData_.SetMinRotatingSpeed(record->minTargetRotatingSpeed);
        targetParameterData_.SetMaxRotatingSpeed(record->maxTargetRotatingSpeed);
        targetParameterData_.SetMinRotatingAngle(record->minTargetRotatingAmount);
        targetParameterData_.SetMaxRotatingAngle(record->maxTargetRotatingAmount);
        targetParameterData_.SetLerpTypes(record->lerpTypes);
        BuildKnives(DrawKnifeCount(*record, random_));
        if (targetController) targetController->CreateObjects(DrawObjects(*record, random_));
        if (targetSpriteRenderer) targetSpriteRenderer->SetSprite(record->targetSprite);
        for (size_t i = 0; i < animSpriteRenderer.size() && i < record->animSprite.size(); ++i)
            if (auto* r = animSpriteRenderer[i].get()) r->SetSprite(record->animSprite[i]);
    }
}

// Parks the knife just below the screen and leaves it inactive. The caller must activate it before
// asking for another, or the pool returns the same knife.
DynamicKnifeController* IngameManager::NewWaitingKnife() {
    auto* pool = PoolManager::Instance.get();
    DynamicKnifeController* knife = pool ? pool->GetDynamicKnifeController() : nullptr;
    if (!knife) return nullptr;
    knife->transform()->SetPosition(ScreenPoint(0.5f, -0.1f));
    return knife;
}

void IngameManager::BuildKnives(int count) {
    // Records the number asked for, even if the pool runs out and the line below ends up shorter.
    knifeNumber_ = count;
    for (int i = 0; i < count; ++i) {
        DynamicKnifeController* knife = NewWaitingKnife();
        if (!knife) break;
        listDynamicKnifeController_.push_back(knife);
        knife->gameObject()->SetActive(true);
    }
}

void IngameManager::StartTargetRotation() {
    if (RimTarget* target = Target()) target->StartRotating(targetParameterData_);
}

// The state is set first because CRRotating ends at once unless it finds Playing. Used both for
// the first start and after a revive, which resumes the music instead of starting it.
void IngameManager::PlayingGame() {
    SetIngameState(IngameState::Playing);
    if (isRevived_) {
        ResumeBackgroundMusic(0.5f);
        StartTargetRotation();
        if (auto* views = IngameViewController::ins.get())
            if (auto* playing = views->PlayingViewControl()) playing->EnableKnife();
    } else {
        PlayBackgroundMusic(0.5f);
        StartTargetRotation();
    }
    MoveNextKnifeToReadyPosition();
}

// The thrown knife has already left the list, so an empty list while it lands means that it was
// the last.
bool IngameManager::IsOutOfKnives() const { return listDynamicKnifeController_.empty(); }

// Drops references at the front whose knives were destroyed, then moves the first live one to the
// ready point and makes it the knife that Update throws. With nobody in line it changes nothing.
void IngameManager::MoveNextKnifeToReadyPosition() {
    while (!listDynamicKnifeController_.empty() && !listDynamicKnifeController_.front())
        listDynamicKnifeController_.erase(listDynamicKnifeController_.begin());
    if (listDynamicKnifeController_.empty()) return;
    DynamicKnifeController* knife = listDynamicKnifeController_.front().get();
    knife->gameObject()->SetActive(true);
    knife->MoveToReadyPosition();
    currentShootableKnife_ = knife;
    listDynamicKnifeController_.erase(listDynamicKnifeController_.begin());
}

// Throws at most one knife for each tap. The reference is cleared after the throw, and the next
// knife comes up only when this one has stuck. If BackBtn_Knife has no instance, the throw is
// allowed.
void IngameManager::Update() {
    if (ingameState_ != IngameState::Playing) return;
    DynamicKnifeController* knife = currentShootableKnife_.get();
    if (!knife || !engine::Input::GetMouseButtonDown(0) || !knife->IsReadyToShoot()) return;
    if (auto* gate = BackBtn_Knife::instance.get(); gate && !gate->IsShootKnife) return;
    knife->ShootUp(knifeShootingUpSpeed);
    currentShootableKnife_.reset();
    if (auto* views = IngameViewController::ins.get())
        if (auto* playing = views->PlayingViewControl()) playing->DisableKnife();
}

// Changing the state first lets stuck knives and rim objects leave the target before it breaks up.
void IngameManager::CompletedLevel() {
    SetIngameState(IngameState::CompletedLevel);
    StopBackgroundMusic(0);
    PlaySound(&SoundManager::levelCompleted);
    // Progress is read again, and the stored values are compared with the new ones so that the
    // boss target and the modifier are written when they change.
    SavedProgress saved;
    saved.normalLevel = PlayerPrefs::GetInt(kSavedNormalLevelKey);
    saved.levelModifier = PlayerPrefs::GetInt(kSavedLevelModifierKey);
    saved.bossTargetNormalLevel = PlayerPrefs::GetInt(kSavedBossTargetKey);
    const SavedProgress next = ProgressAfterCompletion(saved, choice_, listBossLevelConfig, testingNormalLevel);
    if (choice_.type == LevelType::BOSS_LEVEL) {
        if (next.bossTargetNormalLevel != saved.bossTargetNormalLevel)
            PlayerPrefs::SetInt(kSavedBossTargetKey, next.bossTargetNormalLevel);
        if (auto* boss = bossController.get()) boss->PlayBrokenEffect();
    } else if (auto* target = targetController.get()) {
        target->StartCoroutine(target->CRPlayingBrokenEffect());
    }
    // With a testing level set, the attempt ends here and the steps below, including the saved
    // level number, are skipped.
    if (testingNormalLevel != 0) return;
    if (next.levelModifier != saved.levelModifier) {
        choice_.levelModifier = next.levelModifier;
        PlayerPrefs::SetInt(kSavedLevelModifierKey, next.levelModifier);
        PlayerPrefs::SetInt(kSavedBossTargetKey, next.bossTargetNormalLevel);
    }
    PlayerPrefs::SetInt(kSavedNormalLevelKey, next.normalLevel);
    engine::Log::Info(engine::fmt::Format("[IngameManager] Level {0} completed.", choice_.ShownLevel()));
}

void IngameManager::GameOver() {
    SetIngameState(IngameState::GameOver);
    StopBackgroundMusic(0);
}

void IngameManager::Revive() {
    SetIngameState(IngameState::Revive);
    PauseBackgroundMusic(0.5f);
}

// Gives one more knife and goes on. If A is still ready and B and C are in line, the order becomes
// new, A, B, C, and PlayingGame then brings up the new one.
void IngameManager::SetContinueGame() {
    isRevived_ = true;
    // A knife still waiting at the ready point goes back in line, so that none is left standing there.
    if (DynamicKnifeController* ready = currentShootableKnife_.get(); ready && !ready->IsThrown()) {
        ready->EnableKnife(false);
        ready->transform()->SetPosition(ScreenPoint(0.5f, -0.1f));
        listDynamicKnifeController_.insert(listDynamicKnifeController_.begin(), ready);
        currentShootableKnife_.reset();
    }
    if (DynamicKnifeController* knife = NewWaitingKnife()) {
        listDynamicKnifeController_.insert(listDynamicKnifeController_.begin(), knife);
        knife->gameObject()->SetActive(true);
    }
    PlayingGame();
}

void IngameManager::PlayBackgroundMusic(float delay) { StartCoroutine(CRMusicStep(delay, 0)); }
void IngameManager::PauseBackgroundMusic(float delay) { StartCoroutine(CRMusicStep(delay, 1)); }
void IngameManager::ResumeBackgroundMusic(float delay) { StartCoroutine(CRMusicStep(delay, 2)); }
void IngameManager::StopBackgroundMusic(float delay) { StartCoroutine(CRMusicStep(delay, 3)); }

// Steps are 0 play, 1 pause, 2 resume and 3 stop. The services are looked up after the wait, since
// they may have gone meanwhile. Pausing, resuming and stopping are skipped when there is no
// background clip.
Routine IngameManager::CRMusicStep(float delay, int step) {
    co_await engine::WaitForSeconds(delay);
    auto* services = ServicesManager::Instance.get();
    SoundManager* sound = services ? services->SoundManager() : nullptr;
    if (!sound) co_return;
    if (step == 0) {
        sound->PlayMusic(sound->background, 0.5f);
        co_return;
    }
    if (!sound->background.audioClip) co_return;
    if (step == 1) sound->PauseMusic();
    if (step == 2) sound->ResumeMusic();
    if (step == 3) sound->StopMusic(0.5f);
}

// ---------------------------------------------------------------- the thrown knife

void DynamicKnifeController::OnEnable() {
    // Our own collider holds the throw's starting point: the cast must not report it. The setting is
    // the whole app's: it stays off while the game runs (a knife put away must not switch it back on
    // under the knives still in play) and the kit gives it back when the game is left.
    kit::Settings(this).QueriesStartInColliders2D(false);
    // The callback holds this knife's pointer, so OnDisable must remove it; a callback left behind
    // could reach a destroyed knife.
    listener_ = IngameManager::IngameStateChanged.Add([this](enum IngameState s) { OnStateChanged(s); });
}

void DynamicKnifeController::OnDisable() {
    IngameManager::IngameStateChanged.Remove(listener_);
    listener_ = 0;
}

// Puts the knife an eighth of the way up the screen, raised by half its height. It becomes ready a
// frame later, so it cannot be thrown in the frame in which it was placed.
Routine DynamicKnifeController::CRSnapingToPos() {
    auto* pool = PoolManager::Instance.get();
    const float half = pool ? pool->GetDynamicKnifeSize().y / 2 : 0;
    Vector3 ready = ScreenPoint(0.5f, 0.125f);
    ready.y += half;
    transform()->SetPosition(ready);
    co_await NextFrame();
    isReadyToShoot_ = true;
}

// The first solid collider in the cast's results decides: true if it carries the tag Finish, false
// for anything else or for no hit. hitPoint is filled in both solid cases, and ShootUp reads it
// only when the answer is true.
bool DynamicKnifeController::PathIsBlocked(Vector2 p, float width, Vector2* hitPoint) {
    engine::Physics2D::SyncTransforms();  // the stuck knives turned with the target since the last step
    const Vector2 origin(p.x + p.x, p.y + p.y + 6);
    for (const engine::RaycastHit2D& hit : engine::Physics2D::BoxCastAll(origin, {width, width}, 0, {0, 1}, 10)) {
        engine::Collider2D* c = hit.collider.get();
        // Coins are collected on the way and decide nothing.
        if (!c || c->isTrigger()) continue;
        if (hitPoint) *hitPoint = hit.point;
        return c->gameObject()->CompareTag("Finish");
    }
    return false;
}

// Settles the outcome at the moment of the throw, not by contact in flight: a blocked path leads
// to the bounce and game over, a free one to the rim. thrown_ tells SetContinueGame that this
// knife is no longer waiting.
void DynamicKnifeController::ShootUp(float speed) {
    thrown_ = true;
    const float width = boxCollider2D ? boxCollider2D->size().x * std::abs(transform()->lossyScale().x) : 0.3f;
    Vector2 hit;
    if (PathIsBlocked(Flat(transform()->position()), width, &hit))
        StartCoroutine(CRMovingUpAndForceDown(speed, hit));
    else
        StartCoroutine(CRMovingToTarget(speed));
}

// Flies in a straight line to the lowest point of the rim and sticks there. Six units at speed 30
// take 0.2 s; a speed of zero gives duration 0, which skips the loop and puts the knife at the end
// at once.
Routine DynamicKnifeController::CRMovingToTarget(float speed) {
    auto* manager = IngameManager::Instance.get();
    RimTarget* target = manager ? manager->Target() : nullptr;
    if (!target) co_return;
    const Vector3 start = transform()->position();
    const Vector3 centre = target->transform()->position();
    const Vector3 end(centre.x, centre.y - target->RimRadius(), 0);
    const float duration = speed > 0 ? Vector3::Distance(start, end) / speed : 0;
    float elapsed = 0;
    while (duration > elapsed) {
        elapsed += engine::Time::deltaTime();
        Vector3 at = start + (end - start) * std::min(1.f, elapsed / duration);
        at.z = 0;
        transform()->SetPosition(at);
        // No wait after the final step, so the hit is handled in the frame of arrival.
        if (duration > elapsed) co_await NextFrame();
    }
    transform()->SetPosition(end);
    // Must be set before CompletedLevel is called, because OnStateChanged ignores knives that are
    // not stuck.
    stuck_ = true;
    PlaySound(&SoundManager::hitTarget);
    if (auto* effects = EffectManager::Instance.get()) effects->CreateHitTargetEffect(Flat(end));
    if (!target) co_return;
    // From here on the knife turns with the target. Its world pose is kept, so it does not jump.
    transform()->SetParent(target->transform(), true);
    target->StartCoroutine(target->CRBouncing());
    // Fetched again because the flight took several frames and the manager may have been replaced.
    manager = IngameManager::Instance.get();
    if (!manager) co_return;
    if (manager->IsOutOfKnives()) {
        // Set before CompletedLevel, since its event reaches this knife's OnStateChanged during
        // the call and reads both values.
        forceUp = lastKnifeForceUp, torque = lastKnideTorque;
        manager->CompletedLevel();
    } else {
        manager->MoveNextKnifeToReadyPosition();
        forceUp = normalKnifeForceUp, torque = normalKnifeTorque;
    }
}

Routine DynamicKnifeController::CRMovingUpAndForceDown(float speed, Vector2 hitPoint) {
    const Vector3 start = transform()->position();
    const float h = boxCollider2D ? boxCollider2D->size().y * std::abs(transform()->lossyScale().y) : 1;
    // The knife stops with its upper end at the hit: for a hit at y = 1 and a height of 2, its
    // centre ends at y = 0.
    const Vector3 end(hitPoint.x, hitPoint.y - h / 2, 0);
    const float duration = speed > 0 ? Vector3::Distance(start, end) / speed : 0;
    float elapsed = 0;
    while (duration > elapsed) {
        elapsed += engine::Time::deltaTime();
        Vector3 at = start + (end - start) * std::min(1.f, elapsed / duration);
        at.z = 0;
        transform()->SetPosition(at);
        if (duration > elapsed) co_await NextFrame();
    }
    PlaySound(&SoundManager::hitKnife);
    // With its collider off, the knife falls past everything instead of catching on the target or
    // other knives.
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
    if (rigid2D) {
        rigid2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rigid2D->AddTorque(10, engine::ForceMode2D::Impulse);
    }
    while (true) {
        if (!gameObject()->activeInHierarchy()) co_return;
        // The game is over once the knife has dropped to the screen's lower edge, not at the
        // moment of the clash.
        if (ViewportOf(transform()->position()).y <= 0) {
            if (auto* manager = IngameManager::Instance.get()) manager->GameOver();
            // The body and angle are reset and the knife switched off, which makes it free for the
            // pool to hand out again.
            if (rigid2D) rigid2D->SetBodyType(engine::RigidbodyType2D::Kinematic);
            transform()->SetLocalEulerAngles({0, 0, 0});
            gameObject()->SetActive(false);
            co_return;
        }
        co_await NextFrame();
    }
}

// Sends a stuck knife flying when the level is completed; a knife that is waiting or falling is
// left alone. Leaving the target first keeps it from being carried along.
void DynamicKnifeController::OnStateChanged(enum IngameState state) {
    if (state != IngameState::CompletedLevel || !stuck_) return;
    transform()->SetParent(transform()->root(), true);
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
    Vector2 direction(0, 1);
    auto* manager = IngameManager::Instance.get();
    RimTarget* target = manager ? manager->Target() : nullptr;
    const Vector2 centre = target ? Flat(target->transform()->position()) : Vector2(0, 0);
    // The last knife goes straight up and the others outward from the centre. They are told apart
    // by the value of forceUp, so the normal and last forces must differ for this to work.
    if (forceUp != lastKnifeForceUp) direction = Normalised(Flat(transform()->position()) - centre);
    if (rigid2D) {
        rigid2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rigid2D->AddForceAtPosition(direction * forceUp, centre, engine::ForceMode2D::Impulse);
        rigid2D->AddTorque(torque, engine::ForceMode2D::Impulse);
    }
    StartCoroutine(CRPlayingFlyEffectAndDisableObject());
}

// Watches the knife each frame and destroys it shortly after it leaves the view. Without a camera
// that moment does not come.
Routine DynamicKnifeController::CRPlayingFlyEffectAndDisableObject() {
    while (gameObject()->activeInHierarchy()) {
        if (OffScreen(transform()->position())) {
            engine::Destroy(gameObject(), 0.1f);
            co_return;
        }
        co_await NextFrame();
    }
}

// ---------------------------------------------------------------- the rim's objects

void RimObject::OnEnable() {
    listener_ = IngameManager::IngameStateChanged.Add([this](enum IngameState s) {
        if (s == IngameState::CompletedLevel) FlyOff();
    });
}

void RimObject::OnDisable() {
    IngameManager::IngameStateChanged.Remove(listener_);
    listener_ = 0;
}

// Pushes the object away from the target's centre. It leaves the target before the body is
// checked, so even an object without one stops turning with the target.
void RimObject::Launch(float impulse, float angularImpulse) {
    auto* manager = IngameManager::Instance.get();
    RimTarget* target = manager ? manager->Target() : nullptr;
    const Vector2 centre = target ? Flat(target->transform()->position()) : Vector2(0, 0);
    transform()->SetParent(transform()->root(), true);
    if (!rigid2D) return;
    rigid2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rigid2D->AddForceAtPosition(Normalised(Flat(transform()->position()) - centre) * impulse, centre,
                                engine::ForceMode2D::Impulse);
    rigid2D->AddTorque(angularImpulse, engine::ForceMode2D::Impulse);
}

Routine RimObject::CRDestroyWhenOffScreen() {
    while (gameObject()->activeInHierarchy()) {
        if (OffScreen(transform()->position())) {
            engine::Destroy(gameObject(), 0.1f);
            co_return;
        }
        co_await NextFrame();
    }
}

// Destroyed after a fixed 2 s, unlike obstacles and coins, which last until they are off screen.
void StaticKnifeController::FlyOff() {
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
    Launch(8, 7);
    engine::Destroy(gameObject(), 2);
}

void ObstacleController::FlyOff() {
    Launch(5, 3);
    StartCoroutine(CRDestroyWhenOffScreen());
}

void CoinController::FlyOff() {
    Launch(10, 5);
    StartCoroutine(CRDestroyWhenOffScreen());
}

// Reacts to a collider tagged Finish, the same tag that blocks a throw. collected_ is set at once,
// so further contacts do not count the coin twice.
void CoinController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (collected_ || !other || !other->gameObject()->CompareTag("Finish")) return;
    collected_ = true;
    PlaySound(&SoundManager::hitCoin);
    if (auto* services = ServicesManager::Instance.get())
        if (auto* coins = services->CoinManager()) coins->AddTotalCoins(1);
    const Vector2 at = Flat(transform()->position());
    if (auto* effects = EffectManager::Instance.get()) effects->CreateHitCoinEffect(at);
    engine::Transform* loose = transform()->root();
    transform()->SetParent(loose, true);
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    const Vector2 centre = spriteRenderer ? Flat(spriteRenderer->transform()->position()) : at;
    for (auto& ref : coinPieceRigidbodies) {
        engine::Rigidbody2D* piece = ref.get();
        if (!piece) continue;
        piece->gameObject()->SetActive(true);
        // The pieces must leave the coin, because it is destroyed below and would take its
        // children with it.
        piece->transform()->SetParent(loose, true);
        piece->SetBodyType(engine::RigidbodyType2D::Dynamic);
        piece->AddForceAtPosition(Normalised(Flat(piece->transform()->position()) - centre) * 5.f, at,
                                  engine::ForceMode2D::Impulse);
        piece->AddTorque(10, engine::ForceMode2D::Impulse);
        engine::Destroy(piece->gameObject(), 2);
    }
    engine::Destroy(gameObject());
}

// ---------------------------------------------------------------- pools and effects

void PoolManager::Awake() {
    if (PoolManager* previous = Instance.get(); previous && previous != this)
        engine::DestroyImmediate(previous->gameObject());
    Instance = this;
}

void PoolManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Returns the first object in the list that is not active, or makes one and adds it. It comes back
// inactive, and until the caller activates it the next call returns it again. Objects under an
// inactive parent count as free too. Entries whose object was destroyed are skipped but stay in
// the list.
GameObject* PoolManager::HandOut(std::vector<engine::Ref<GameObject>>& list, GameObject* prefab,
                                 engine::Transform* parent) {
    for (auto& ref : list)
        if (GameObject* go = ref.get(); go && !go->activeInHierarchy()) return go;
    if (!prefab) {
        engine::Log::Warning("[PoolManager] no template to make an object from");
        return nullptr;
    }
    GameObject* made = engine::Instantiate(prefab, parent ? parent : transform());
    made->transform()->SetLocalPosition({0, 0, 0});
    made->transform()->SetLocalRotation(engine::Quaternion::identity);
    made->SetActive(false);
    list.push_back(made);
    return made;
}

DynamicKnifeController* PoolManager::GetDynamicKnifeController() {
    // Counts requests, not knives made, so the numbers in the names can have gaps.
    ++count;
    const size_t before = listDynamicKnifeController.size();
    GameObject* go = HandOut(listDynamicKnifeController, dynamicKnifeControllerPrefab.get(), transform());
    if (!go) return nullptr;
    auto* knife = go->GetComponent<DynamicKnifeController>();
    // A longer list shows that the knife is new; a reused one keeps the picture it was given. On
    // boss levels there is no normal record, so the template's picture stays.
    if (listDynamicKnifeController.size() > before) {
        go->name = "knife" + engine::fmt::Int(count);
        auto* manager = IngameManager::Instance.get();
        if (const NormalLevelConfiguration* record = manager ? manager->normalLevelConfig() : nullptr)
            if (knife && knife->KnifeSpriteRenderer && record->shootingKnifeSprite)
                knife->KnifeSpriteRenderer->SetSprite(record->shootingKnifeSprite);
    }
    return knife;
}

StaticKnifeController* PoolManager::GetStaticKnifeController() {
    GameObject* go = HandOut(listStaticKnifeController, staticKnifeControllerPrefab.get(), transform());
    return go ? go->GetComponent<StaticKnifeController>() : nullptr;
}

ObstacleController* PoolManager::GetObstacleController() {
    GameObject* go = HandOut(listObstacleController, obstacleControllerPrefab.get(), transform());
    return go ? go->GetComponent<ObstacleController>() : nullptr;
}

CoinController* PoolManager::GetCoinController() {
    GameObject* go = HandOut(listCoinController, coinControllerPrefab.get(), transform());
    return go ? go->GetComponent<CoinController>() : nullptr;
}

GameObject* PoolManager::GetKnifeIcon() { return HandOut(listKnifeIcon, knifeIconPrefab.get(), transform()); }

// Measured on the template, so it needs no live knife. Without a template or a box it is zero, and
// CRSnapingToPos then adds no offset.
Vector2 PoolManager::GetDynamicKnifeSize() const {
    GameObject* prefab = dynamicKnifeControllerPrefab.get();
    auto* box = prefab ? prefab->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (!box) return {0, 0};
    const Vector3 scale = prefab->transform()->localScale();
    return {box->size().x * std::abs(scale.x), box->size().y * std::abs(scale.y)};
}

void EffectManager::Awake() {
    if (EffectManager* previous = Instance.get(); previous && previous != this)
        engine::DestroyImmediate(previous->gameObject());
    Instance = this;
}

void EffectManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Reuses an inactive effect or makes a new one. It is activated before Play, since Play starts a
// coroutine on it, and that coroutine switches it off again, which frees it for the next hit.
void EffectManager::Show(std::vector<engine::Ref<GameObject>>& list, GameObject* prefab, Vector2 position) {
    GameObject* effect = nullptr;
    for (auto& ref : list)
        if (GameObject* go = ref.get(); go && !go->activeInHierarchy()) {
            effect = go;
            break;
        }
    if (!effect) {
        if (!prefab) return;
        effect = engine::Instantiate(prefab, transform());
        effect->SetActive(false);
        list.push_back(effect);
    }
    effect->SetActive(true);
    if (auto* pooled = effect->GetComponent<PooledEffect>()) pooled->Play(position);
}

void EffectManager::CreateHitTargetEffect(Vector2 position) {
    Show(listHitTargetEffect, hitTargetEffectPrefab.get(), position);
}

void EffectManager::CreateHitCoinEffect(Vector2 position) {
    Show(listHitCoinEffect, hitCoinEffectPrefab.get(), position);
}

void PooledEffect::Play(Vector2 position) {
    transform()->SetPosition({position.x, position.y, 0});
    // Stops a timer from an earlier play, which would otherwise switch the effect off too soon.
    StopAllCoroutines();
    StartCoroutine(CRPlaying());
}

Routine PooledEffect::CRPlaying() {
    auto* ps = GetComponent<engine::ParticleSystem>();
    if (ps) ps->Play();
    // Waits for the longest lifetime a particle can start with, or half a second if there is no
    // particle system.
    const float wait = ps ? ps->main.startLifetime.constantMax : 0.5f;
    co_await engine::WaitForSeconds(wait);
    gameObject()->SetActive(false);
}

}  // namespace games::PVKnifeHit
