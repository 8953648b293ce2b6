/*
 * Runs a one-tap basketball game in which the ball travels sideways, jumps on each tap and scores
 * by falling through the goal. BasketBallShooter steers the ball, while BasketBall answers
 * collisions and triggers and reaches the shooter through the static ins. A goal switches the
 * goal's colliders off and slows the ball; one second later ResetCollision switches them on,
 * changes sides and moves the hoop, and the next tap restores the speed. Small components add the
 * shadow, the fading puffs and the wobble of hoop and net.
 */
#include "games/action/basketball/basketball.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "games/common/haptics.h"
#include "games/common/phone.h"
#include "games/common/settings.h"

namespace games::basketball {

using engine::GameObject;
using engine::Vector3;

engine::Ref<BasketBallShooter> BasketBallShooter::ins;

namespace {
// Slower than this upwards the ball is not rising: a ball at rest on the court keeps a solver's
// trace of upward speed.
constexpr float kRisingSpeed = 0.05f;
}  // namespace

// Unknown models count as phones: "iPad13,4" gives 1.5 and sets tablet, "Pixel" gives 1.9. The
// flag is never cleared here, so the caller must start it at false.
float CameraSizeFor(const std::string& deviceModel, bool& tablet) {
    std::string model = deviceModel;
    std::transform(model.begin(), model.end(), model.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (model.find("iphone") != std::string::npos || model.find("ipad") == std::string::npos) return 1.9f;
    tablet = true;
    return 1.5f;
}

// Degrees at t seconds: the angle climbs to 3 in a quarter of a second and holds, so 0.125 gives
// 1.5. Past kWobbleTime it swings towards -3 at twice that pace.
float WobbleAngle(float t) {
    if (t <= kWobbleTime) return 3 * std::min(1.f, 4 * t);
    return 3 - 6 * std::min(1.f, 4 * (t - kWobbleTime));
}

// A triangle wave that repeats every half second: 0 at t = 0, 0.05 at 0.25 and 0 again at 0.5, so
// the object shrinks by 5% at most.
float WobbleShrink(float t) {
    const float f = 2 * t - std::floor(2 * t);
    return 0.1f * (0.5f - std::fabs(f - 0.5f));
}

// ---------------------------------------------------------------- the controller

void BasketBallShooter::Start() {
    ins = this;
    // Goals and hits on the hoop change the live speeds; each tap puts these saved ones back.
    SaveForwardSpeed = forwardSpeed;
    SaveRotSpeed = rotationSpeed;
    AdjustCameraForDevice();
    kit::Settings(this).Gravity3D({0, -9.81f, 0});
}

void BasketBallShooter::OnDestroy() {
    // Clears only its own entry, so a shooter that started later keeps its place.
    if (ins.get() == this) ins = nullptr;
}

void BasketBallShooter::AdjustCameraForDevice() {
    const float size = CameraSizeFor(kit::DeviceInfo().deviceModel, isIpad);
    if (gameCamera) gameCamera->orthographicSize = size;
}

void BasketBallShooter::Update() {
    // Only the frame in which the first touch begins counts, so holding a finger down does not
    // repeat the jump.
    const bool tap = engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    const float dt = engine::Time::deltaTime();
    if (hasStarted && rb) {
        Vector3 v = rb->velocity();
        // The sign comes from the present motion and the size from forwardSpeed, so a bounce can
        // turn the ball round but not slow it sideways. Standing still counts as moving right.
        const bool right = v.x >= 0;
        v.x = right ? forwardSpeed : -forwardSpeed;
        rb->SetVelocity(v);
        rb->transform()->Rotate({0, 0, 1}, (right ? -rotationSpeed : rotationSpeed) * dt);
        WrapAround();
    }
    if (tap && rb) {
        // isGrounded still holds the previous frame's answer here, as CheckGrounded runs last.
        if (!isGrounded && airTapSFX) airTapSFX->Play();
        forwardSpeed = SaveForwardSpeed;
        rotationSpeed = SaveRotSpeed;
        if (tapToStartText && tapToStartText->activeSelf()) tapToStartText->SetActive(false);
        hasStarted = true;
        Vector3 v = rb->velocity();
        // A tap sends the ball towards the current side, whichever way it was moving.
        v.x = movemntSwitch ? forwardSpeed : -forwardSpeed;
        rb->SetVelocity(v);
        Jump();
    }
    CheckGrounded();
}

void BasketBallShooter::Jump() {
    SpawnJumpParticlesOnce();
    Vector3 v = rb->velocity();
    // Dropping the vertical speed first gives each jump the same lift, whether the ball was
    // falling or rising. VelocityChange leaves mass out of it.
    v.y = 0;
    rb->SetVelocity(v);
    rb->AddForce({0, jumpForce, 0}, engine::ForceMode::VelocityChange);
}

void BasketBallShooter::SpawnJumpParticlesOnce() {
    if (!jumpParticlePrefab) return;
    for (int k = 0; k < 5; ++k) {
        // One puff at once, the others after 0.1, 0.2, 0.3 and 0.4 seconds.
        if (k == 0)
            SpawnPuff();
        else
            Invoke("Puff" + std::to_string(k), 0.1f * static_cast<float>(k), [this] { SpawnPuff(); });
    }
}

void BasketBallShooter::SpawnPuff() {
    // Tested again because the prefab or the ball may be gone when a delayed puff comes due.
    if (!jumpParticlePrefab || !rb) return;
    GameObject* puff = engine::Instantiate(jumpParticlePrefab.get(), rb->transform()->position(),
                                           engine::Quaternion::identity, transform());
    puff->SetActive(true);
    puff->transform()->SetLocalScale(Vector3::one * engine::Random::Range(0.3f, 1.f));
    engine::Destroy(puff, 0.5f);
}

void BasketBallShooter::WrapAround() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !rb) return;
    Vector3 vp = cam->WorldToViewportPoint(rb->transform()->position());
    if (vp.x >= 0 && vp.x <= 1) {
        wrapTimer = 0;
        return;
    }
    // The ball must stay outside for wrapDelay without a break; coming back into view restarts the
    // count.
    wrapTimer += engine::Time::deltaTime();
    if (wrapTimer < wrapDelay) return;
    // Only x changes, so the ball keeps its screen height and its depth: leaving at -0.1 on the
    // left, it returns at 1 on the right.
    vp.x = vp.x < 0 ? 1.f : 0.f;
    rb->SetPosition(cam->ViewportToWorldPoint(vp));
    wrapTimer = 0;
}

void BasketBallShooter::CheckGrounded() {
    if (!rb) return;
    engine::RaycastHit hit;
    // The ray starts at the ball's own position, so the ball's layer is masked out. Triggers are
    // ignored, which keeps the goal and net from passing as ground.
    const int mask = engine::Physics::DefaultRaycastLayers & ~(1 << kBallLayer);
    const bool below = engine::Physics::Raycast(rb->transform()->position(), {0, -1, 0}, hit, 0.6f, mask,
                                                engine::QueryTriggerInteraction::Ignore);
    if (!below) {
        isGrounded = false;
        return;
    }
    // The sound belongs to the change from air to ground, so it plays once per landing. A ball
    // still rising near the court has not landed, and isGrounded stays as it was.
    if (!isGrounded && rb->velocity().y <= kRisingSpeed) {
        isGrounded = true;
        if (bounceSFX) bounceSFX->Play();
    }
}

void BasketBallShooter::SetGoalColliders(bool on) {
    if (!GoalPointInNet) return;
    if (auto* c = GoalPointInNet->GetComponent<engine::Collider>()) c->SetEnabled(on);
    if (auto* parent = GoalPointInNet->transform()->parent())
        if (auto* c = parent->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(on);
}

void BasketBallShooter::GoalSuccessAnimation() {
    if (!GoalModel) return;
    if (auto* w = GoalModel->GetComponent<Wobble>()) w->Begin();
}

void BasketBallShooter::ResetCollision() {
    SetGoalColliders(true);
    const float h = isIpad ? engine::Random::Range(-0.2f, 0.65f) : engine::Random::Range(0.f, 0.65f);
    // Flipped before use: the light, the hoop's spot and the direction of the next tap all follow
    // the new side.
    movemntSwitch = !movemntSwitch;
    if (DirectionalLight)
        DirectionalLight->transform()->SetEulerAngles(movemntSwitch ? Vector3{65, 55, 0} : Vector3{65, -17, 0});
    if (!GoalModel) return;
    const Vector3 spot = movemntSwitch ? newGoalPosition : defaultGoalPosition;
    engine::Transform* hoop = GoalModel->transform();
    hoop->SetPosition({spot.x, h, spot.z});
    Vector3 e = hoop->eulerAngles();
    // Mirrors the hoop to face the other way: a turn of 30 degrees becomes -30, and the next reset
    // turns it back.
    e.y = -e.y;
    hoop->SetEulerAngles(e);
}

// ---------------------------------------------------------------- the ball

void BasketBall::Start() {
    score = 0;
    if (Score) Score->text = "0";
}

void BasketBall::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("GoalModel")) return;
    // The ball crawls until the next tap restores its speed.
    if (auto* shooter = BasketBallShooter::ins.get()) shooter->forwardSpeed = 0.2f;
    engine::Log::Info("Collision with GoalModel detected");
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        engine::Log::Info("Rigidbody found, applying force");
        body->AddForce(transform()->forward() * -5.f, engine::ForceMode::Impulse);
    }
}

void BasketBall::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    BasketBallShooter* shooter = BasketBallShooter::ins.get();
    if (other->gameObject()->CompareTag("Net")) {
        if (shooter && shooter->NetModel) NetAnimation(shooter->NetModel.get());
        return;
    }
    if (!other->gameObject()->CompareTag("Goal")) return;
    auto* body = GetComponent<engine::Rigidbody>();
    // A goal counts only if the ball is falling and is still above the trigger's centre point, so
    // a ball pushed up through the hoop scores nothing.
    if (!body || body->velocity().y >= 0 || transform()->position().y <= other->transform()->position().y) {
        engine::Log::Info("No goal \xE2\x80\x94 entered from below or wrong direction");
        return;
    }
    // Off until the reset below runs, so one pass cannot score twice.
    if (shooter) shooter->SetGoalColliders(false);
    ++score;
    if (Score) Score->text = std::to_string(score);
    if (shooter && shooter->ScoreSound) shooter->ScoreSound->Play();
    Vibration();
    if (shooter) {
        shooter->GoalSuccessAnimation();
        shooter->forwardSpeed = 0.2f;
        shooter->rotationSpeed *= 0.5f;
    }
    Invoke("Reset", 1.f, [this] { Reset(); });
}

void BasketBall::Reset() {
    if (auto* shooter = BasketBallShooter::ins.get()) shooter->ResetCollision();
}

void BasketBall::NetAnimation(GameObject* net) {
    if (!net) return;
    if (auto* w = net->GetComponent<Wobble>()) w->Begin();
}

void BasketBall::Vibration() { kit::Buzz(kit::Haptic::MediumImpact); }

// ---------------------------------------------------------------- shadow, puffs, wobble

void BlobShadow::LateUpdate() {
    if (!target || !shadowObject) return;
    const Vector3 at = target->position();
    // The height stays fixed, so the shadow remains on the court while the ball jumps. LateUpdate
    // comes after the Updates that may move the target.
    shadowObject->transform()->SetPosition({at.x, shadowHeight, at.z});
}

void JumpParticleFade::Start() { transform()->SetLocalScale(Vector3::one * engine::Random::Range(0.3f, 1.f)); }

void JumpParticleFade::Update() {
    elapsed += engine::Time::deltaTime();
    if (sr) {
        engine::Color c = sr->color;
        // Opaque at first, half clear at half of lifeTime. The cap keeps alpha from going below
        // zero on a late frame.
        c.a = 1 - std::min(1.f, elapsed / lifeTime);
        sr->color = c;
    }
    if (elapsed >= lifeTime) engine::Destroy(gameObject());
}

void Wobble::Begin() {
    if (running_) return;  // a wobble under way keeps its own start pose
    running_ = true;
    t_ = 0;
    startRotation_ = transform()->localRotation();
    startScale_ = transform()->localScale();
}

void Wobble::Update() {
    if (!running_) return;
    // The saved pose is put back as it was, because the curves need not be at zero when the time
    // is up.
    if (t_ >= kWobbleTime) {
        transform()->SetLocalRotation(startRotation_);
        transform()->SetLocalScale(startScale_);
        running_ = false;
        return;
    }
    t_ += engine::Time::deltaTime();
    // Both are worked out from the start pose, not from the last frame's, so errors do not add up.
    transform()->SetLocalRotation(startRotation_ * engine::Quaternion::AngleAxis(WobbleAngle(t_), {0, 0, 1}));
    transform()->SetLocalScale(startScale_ * (1 - WobbleShrink(t_)));
}

}  // namespace games::basketball
