/*
 * Keeps a rally going through three kinds of component. The paddles' components move, tilt and
 * measure them, BallController turns a paddle's touch into a new velocity, and DestrouBall turns a
 * ball that left play into a point and a new serve. On a hit the ball reads travel and speed from
 * the player's paddle and notes the striker in TennisManager; the out zone reads that note when it
 * scores. Each serve reuses the pose the manager saved at its start. Manager and ball both write
 * the time scale: one sets the base pace, the other raises it after a hit and lowers it again.
 */
#include "games/action/tabletennis/tabletennis.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"

namespace games::tabletennis {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {
engine::Ref<TennisManager> gManager;
engine::Ref<SoundHapticManager> gSounds;

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// Straight towards goal by at most step.
Vector3 MoveTowards(const Vector3& from, const Vector3& goal, float step) {
    const Vector3 d = goal - from;
    const float len = d.magnitude();
    // A goal within reach is returned as it is, so a paddle lands on it instead of swinging past:
    // from 0 towards 3 with a step of 5 gives 3.
    if (len <= step || len == 0) return goal;
    return from + d * (step / len);
}
}  // namespace

// The clamp stops faster moves from tilting further; a travel of 0.005 gives 55 - 110 * 0.75 =
// -27.5.
float PlayerTilt(float travelX) { return 55 - 110 * Clamp((travelX + 0.01f) / 0.02f, 0, 1); }
float AiTilt(float x) { return 85 - 170 * Clamp((x + 6) / 12, 0, 1); }
float BoostFor(float paddleSpeed) { return Clamp(paddleSpeed / 12, 0, 3); }

float AiShotX(float paddleX, int n, float r) {
    // The minus sign sends the ball across the table. With n at least 10, a paddle 0.2 or more off
    // centre already reaches the limit of 2, while 0.05 with n = 20 gives -1. At exactly 0 the
    // product would be 0, so r supplies the angle.
    const float x = paddleX != 0 ? -static_cast<float>(n) * paddleX : -r;
    return Clamp(x, -2, 2);
}

Quaternion TiltTowards(const Quaternion& current, float target, float f) {
    const float z = current.eulerAngles().z;
    // Takes the short way round: from 350 to 55 the raw difference is -295, which becomes 65, and
    // f = 0.5 then gives 382.5, the same angle as 22.5. Clamping f keeps a long frame from turning
    // past the target.
    float delta = std::fmod(target - z, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return Quaternion::Euler(0, 0, z + delta * Clamp(f, 0, 1));
}

// ---------------------------------------------------------------- the manager

TennisManager* TennisManager::instance() { return gManager.get(); }

void TennisManager::Awake() {
    // The first manager to wake holds the slot; a later one leaves it alone, and OnDestroy clears
    // it only for the holder.
    if (!gManager) gManager = this;
}

void TennisManager::OnDestroy() {
    if (gManager.get() == this) gManager = nullptr;
}

void TennisManager::OnEnable() { kit::Settings(this).TimeScale(PhysicsTimeDefault); }
void TennisManager::OnDisable() { kit::Settings(this).TimeScale(1); }

void TennisManager::Start() {
    // The pose has to be saved before GenerateNewBall writes it back to the ball, or the first
    // serve would use the fields' initial values.
    copyFrom(Ball.get());
    if (m_AiPositionController) m_AiPositionController->UpdateTarget(Ball.get());
    GenerateNewBall();
    UpdateScoreUi();
}

void TennisManager::copyFrom(GameObject* go) {
    if (!go) return;
    positionBall = go->transform()->position();
    rotationBall = go->transform()->rotation();
    localScaleBall = go->transform()->localScale();
}

void TennisManager::copyTo(GameObject* go) const {
    if (!go) return;
    go->transform()->SetPosition(positionBall);
    go->transform()->SetRotation(rotationBall);
    go->transform()->SetLocalScale(localScaleBall);
}

void TennisManager::GenerateNewBall() {
    copyTo(Ball.get());
    Invoke("ShowBall", 0.5f, [this] { ShowBall(); });
}

void TennisManager::ShowBall() {
    if (!Ball) return;
    Ball->SetActive(true);
    if (auto* trail = Ball->GetComponentInChildren<engine::TrailRenderer>()) {
        // The ball has jumped to its serving place since the trail last drew, so old points go
        // before emission resumes.
        trail->Clear();
        trail->emitting = true;
        trail->SetEnabled(true);
    }
}

void TennisManager::UpdateScoreUi() {
    if (ScoreDisplay) ScoreDisplay->text = std::to_string(PlayerScore) + " : " + std::to_string(AiScore);
}

void TennisManager::FoulOccured() {
    if (IsLastHitByPlayer)
        ++PlayerScore;
    else
        ++AiScore;
    UpdateScoreUi();
}

// ---------------------------------------------------------------- the ball

void BallController::Start() {
    IsDetectionAllowedByPlayer = true;
    isPlayerFirstTime = true;
    IsDetectionAllowedByAI = true;
}

// Whatever the ball touches arrives here, and only the two paddle tags act. Each side has its own
// flag, closed by the hit and reopened by a timer its shoot method sets, so touching the same
// paddle again before then does nothing. Without a tilt or speed component the shot goes straight
// and adds no boost.
void BallController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !rb) return;
    GameObject* paddle = other->gameObject();
    TennisManager* gm = TennisManager::instance();
    if (paddle->CompareTag("Player") && IsDetectionAllowedByPlayer) {
        IsDetectionAllowedByPlayer = false;
        if (gm) gm->IsLastHitByPlayer = true;
        PlayBallHitSound();
        if (auto* s = SoundHapticManager::instance()) s->GiveHapticForPlayerHitBall();
        auto* tilt = paddle->GetComponentInParent<RacketRotationHandler>();
        auto* speed = paddle->GetComponentInParent<VelocityCalculator>();
        ShootBall_Player(tilt ? tilt->DifferenceMouse_X : 0, speed ? speed->velocity : 0);
    } else if (paddle->CompareTag("Ai") && IsDetectionAllowedByAI) {
        if (gm) gm->IsLastHitByPlayer = false;
        IsDetectionAllowedByAI = false;
        PlayBallHitSound();
        ShootBall_AI(paddle->transform()->position().x);
    }
}

void BallController::ShootBall_Player(float dx, float paddleSpeed) {
    CurrDirection = {Clamp(dx, -0.25f, 0.25f), Clamp(ForceDirection.y, 0.01f, 0.25f), Clamp(ForceDirection.z, -1, 1)};
    rb->SetVelocity(CurrDirection * force);
    // The first hit after a reset is the serve and keeps the base pace. A later one adds to it:
    // with a base of 2.25, a paddle speed of 24 gives 4.25. Cancelling the pending EndBoost lets
    // the newest hit's boost run its full time.
    if (!isPlayerFirstTime) {
        const float base = TennisManager::instance() ? TennisManager::instance()->PhysicsTimeDefault : 1.f;
        kit::Settings(this).TimeScale(base + BoostFor(paddleSpeed));
        boosting_ = true;
        CancelInvoke("EndBoost");
        Invoke("EndBoost", 1.f, [this] { EndBoost(); });
    }
    isPlayerFirstTime = false;
    rb->SetUseGravity(true);
    if (auto* c = GetComponent<engine::Collider>()) c->SetIsTrigger(false);
    Invoke("ActivateDetectionAllowedByPlayer", 1.f, [this] { ActivateDetectionAllowedByPlayer(); });
}

void BallController::ShootBall_AI(float paddleX) {
    const float x = AiShotX(paddleX, engine::Random::Range(10, 30), engine::Random::Range(-1.1f, 1.1f));
    CurrDirection = {x, VelocityForAi.y, VelocityForAi.z};
    rb->SetVelocity(CurrDirection);
    rb->SetUseGravity(true);
    if (auto* c = GetComponent<engine::Collider>()) c->SetIsTrigger(false);
    Invoke("ActivateDetectionAllowedByAI", 1.f, [this] { ActivateDetectionAllowedByAI(); });
}

void BallController::EndBoost() {
    // Only a boost under way may write the time scale, so a repeated call does nothing: ResetBall
    // ends the boost, and the OnDisable that follows finds none.
    if (!boosting_) return;
    boosting_ = false;
    const float base = TennisManager::instance() ? TennisManager::instance()->PhysicsTimeDefault : 1.f;
    kit::Settings(this).TimeScale(base);
}

void BallController::OnDisable() {
    // A boost under way ends with the rally: the next one starts at the game's own pace.
    CancelInvoke("EndBoost");
    EndBoost();
}

void BallController::ResetBall() {
    if (!rb) return;
    rb->SetIsKinematic(false);
    rb->SetUseGravity(false);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    rb->SetVelocity(Vector3::zero);
    rb->SetAngularVelocity(Vector3::zero);
    if (auto* c = GetComponent<engine::Collider>()) c->SetIsTrigger(false);
    if (m_TrailRenderer) {
        m_TrailRenderer->emitting = false;
        m_TrailRenderer->Clear();
    }
    rb->SetConstraints(engine::RigidbodyConstraints::None);
    CancelInvoke("EndBoost");
    EndBoost();
    gameObject()->SetActive(false);
    isPlayerFirstTime = true;
}

void BallController::PlayBallHitSound() {
    if (auto* s = SoundHapticManager::instance()) s->PlayBallHitSound();
}

// ---------------------------------------------------------------- paddles

void PlayerMovement_TableTennis::Start() {
    if (objectToPlace) InitialPosition = objectToPlace->position();
}

void PlayerMovement_TableTennis::Update() {
    if (engine::Input::GetMouseButton(0)) isMoveStarted = true;
    if (!isMoveStarted || !objectToPlace || !gameCamera) return;
    engine::RaycastHit hit;
    const engine::Ray ray = gameCamera->ScreenPointToRay(engine::Input::mousePosition());
    // The plane's collider is a trigger, so the ray has to ask for triggers to meet it. A miss
    // leaves the previous target in place.
    if (engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, PlayerMovementPlane,
                                 engine::QueryTriggerInteraction::Collide))
        currentPos = {hit.point.x, InitialPosition.y, Clamp(hit.point.z, -20, -11)};
    // Zero stands for no target yet; a real one has z at -11 or below and cannot be mistaken for
    // it.
    if (currentPos == Vector3::zero) return;
    objectToPlace->SetPosition(
        MoveTowards(objectToPlace->position(), currentPos, MovementSpeed * engine::Time::deltaTime()));
}

void RacketRotationHandler::Start() {
    InitialPosition = transform()->position();
    // Both hold the paddle's own position, not the pointer's.
    lastMousePosition = currentMousePosition = InitialPosition;
}

void RacketRotationHandler::FixedUpdate() {
    if (!_playerMovement || !_playerMovement->isMoveStarted) return;
    currentMousePosition = transform()->position();
    // Travel since the last LateUpdate, which moves lastMousePosition up. A frame without a fixed
    // step keeps the earlier value for the tilt and the shot.
    DifferenceMouse_X = currentMousePosition.x - lastMousePosition.x;
}

void RacketRotationHandler::LateUpdate() {
    if (!_playerMovement || !_playerMovement->isMoveStarted) return;
    Rot_Z = PlayerTilt(DifferenceMouse_X);
    transform()->SetRotation(
        TiltTowards(transform()->rotation(), Rot_Z, SenstivityOfRotation * engine::Time::deltaTime()));
    lastMousePosition = currentMousePosition;
    DifferencePosition_X = transform()->position().x - InitialPosition.x;
}

void VelocityCalculator::Start() { previous = transform()->position(); }

void VelocityCalculator::Update() {
    const Vector3 now = transform()->position();
    velocity = (now - previous).magnitude() / engine::Time::fixedDeltaTime();
    previous = now;
}

void AiPositionController::Update() {
    if (Target) {
        const Vector3 at = transform()->position();
        // Only x follows the ball, within the range; height and depth stay as placed.
        const Vector3 goal{Clamp(Target->position().x, RangePos_X.x, RangePos_X.y), at.y, at.z};
        transform()->SetPosition(MoveTowards(at, goal, MovementSpeed * engine::Time::deltaTime()));
    }
    Rot_Z = AiTilt(transform()->position().x);
    transform()->SetRotation(
        TiltTowards(transform()->rotation(), Rot_Z, SenstivityOfRotation * engine::Time::deltaTime()));
}

// ---------------------------------------------------------------- out zones, sounds, marker

void DestrouBall::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // The tag and BallController are looked up on the body's object, so a collider on a child
    // still leads to them.
    GameObject* go = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
    if (!go->CompareTag("Ball")) return;
    if (auto* ball = go->GetComponent<BallController>()) ball->ResetBall();
    TennisManager* gm = TennisManager::instance();
    if (!gm) return;
    gm->GenerateNewBall();
    if (gm->IsLastHitByPlayer)
        ++gm->PlayerScore;
    else
        ++gm->AiScore;
    gm->UpdateScoreUi();
}

SoundHapticManager* SoundHapticManager::instance() { return gSounds.get(); }

void SoundHapticManager::Awake() {
    if (!gSounds) gSounds = this;
}

void SoundHapticManager::OnDestroy() {
    if (gSounds.get() == this) gSounds = nullptr;
}

void SoundHapticManager::PlayBallHitSound() {
    if (BallHitSource && BallHitSource->clip) BallHitSource->PlayOneShot(BallHitSource->clip);
}

void SoundHapticManager::GiveHapticForPlayerHitBall() { kit::Buzz(kit::Burst::Medium); }

void SpriteCasterOnGround::Update() {
    if (!SpriteToPlace) return;
    engine::RaycastHit hit;
    // The ray meets the same trigger plane as the finger's. With the plane's top at y = 0.01 the
    // marker lies at 0.11, just clear of the table; a ball below the plane gets no hit and the
    // marker is hidden.
    if (engine::Physics::Raycast(transform()->position(), {0, -1, 0}, hit, engine::Physics::Infinity,
                                 PlayerMovementPlane, engine::QueryTriggerInteraction::Collide)) {
        currPos = hit.point + Vector3{0, 0.1f, 0};
        SpriteToPlace->transform()->SetPosition(currPos);
        SpriteToPlace->SetActive(true);
    } else {
        SpriteToPlace->SetActive(false);
    }
}

}  // namespace games::tabletennis
