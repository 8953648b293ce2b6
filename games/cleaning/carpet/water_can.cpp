#include "games/cleaning/carpet/water_can.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "games/cleaning/carpet/carpet.h"

namespace games::carpet {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

void SetRate(engine::ParticleSystem* ps, float rate) { ps->emission.rateOverTime = engine::MinMaxCurve(rate); }
void StopAndClear(engine::ParticleSystem* ps) {
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace

void WaterCanController::Awake() {
    Vector3 here = transform()->position();
    targetPos = defaultPosition == Vector3::zero ? here : defaultPosition;
    if (defaultPosition == Vector3::zero) defaultPosition = here;
    lastPos = here;
    // The can checks its camera and frame at creation, not at its first frame.
    if (!CheckCameraAndFrame()) return;
    if (engine::ParticleSystem* ps = waterParticle.get()) {
        StopAndClear(ps);
        ps->main.loop = true;
        ps->main.playOnAwake = false;
        ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::Local;
        ps->main.startLifetime = 1.f;
        ps->main.startSpeed = 5.f;
        ps->main.gravityModifier = 2.f;
        ps->emission.enabled = true;
        SetRate(ps, 0.f);
    }
}

void WaterCanController::Start() {
    InitializeCarpetData();
    initialLocalRotation = transform()->localRotation();
    initialLocalEuler = transform()->localEulerAngles();
    EnsureAudio();
}

void WaterCanController::Update() {
    HandleTouches();
    FollowStep();
    ParticleStep();
    TiltStep();
    SoundStep();
    HapticsWhile(WaterPlays());
}

void WaterCanController::Grab(Vector2 screen) {
    if (!InValidArea(screen) || !GrabAllowed()) return;
    isDragging = true;
    isReturning = false;
    moveTween.Kill();  // a return still running ends here, without its end step
    ComputeTarget(screen);
    lastTouchPos = screen;
    particleShouldBePlaying = true;
    currentEmissionRate = minEmissionRate;
    DebugInfo("[WaterCanController] \xF0\x9F\x9F\xA2 Drag started at " + VectorText(Vector3(screen.x, screen.y, 0), 1));
}

void WaterCanController::DragStep(Vector2 screen) {
    if (!isDragging) return;
    if (!IsCarpetDataReady()) {
        DebugWarning("[WaterCanController] Cannot continue drag - carpet data not ready");
        return;
    }
    ComputeTarget(screen);
}

void WaterCanController::ComputeTarget(Vector2 screen) {
    Vector3 p;
    if (!RayToCarpet(screen, p)) return;
    // Lifted straight up to the height above the carpet's centre; on a level carpet that keeps P's place.
    Vector3 q = p;
    float height = (carpetCenter + carpetNormal * maxHeightFromCarpet).y;
    if (height > p.y) q.y = height;
    Vector2 c = CarpetCoords(q);
    c.x = std::clamp(c.x, carpetExtentsX.x - xBoundaryOffset,
                     std::max(carpetExtentsX.x, carpetExtentsX.y) + xBoundaryOffset);
    c.y = std::clamp(c.y, carpetExtentsZ.x - zBoundaryOffset,
                     std::max(carpetExtentsZ.x, carpetExtentsZ.y) + zBoundaryOffset);
    targetPos = CarpetPoint(c);
}

void WaterCanController::FollowStep() {
    if (!isDragging) return;
    float dt = engine::Time::deltaTime();
    Vector3 old = transform()->position();
    Vector3 next = old + (targetPos - old) * Mathf::Clamp01(dt * followSmoothness);
    currentSpeed = (next - old).magnitude() / std::max(dt, 0.0001f);
    transform()->SetPosition(next);
    lastPos = next;
    if (hitNearbyBrush) hitNearbyBrush->Fire();
}

void WaterCanController::Release() {
    isDragging = false;
    isReturning = true;
    targetPos = defaultPosition;
    moveTween.Kill();
    DebugInfo("[WaterCanController] \xF0\x9F\x94\xB4 Drag ended \xE2\x80\x94 returning to default position");
    engine::Ref<WaterCanController> self(this);
    moveTween = engine::DO::Move(transform(), defaultPosition, 0.5f)
                    .SetEase(engine::Ease::OutQuad)
                    .OnUpdate([self] {
                        WaterCanController* can = self.get();
                        if (!can) return;
                        Vector3 here = can->transform()->position();
                        can->currentSpeed =
                            (here - can->lastPos).magnitude() / std::max(engine::Time::deltaTime(), 0.0001f);
                        can->ParticleStep();
                        can->TiltStep();
                        can->lastPos = here;
                    })
                    .OnComplete([self] {
                        WaterCanController* can = self.get();
                        if (!can) return;
                        can->transform()->SetPosition(can->defaultPosition);
                        can->isReturning = false;
                        can->particleShouldBePlaying = false;
                        can->tiltCompleted = false;
                        if (can->WaterPlays()) {
                            SetRate(can->waterParticle.get(), 0.f);
                            StopAndClear(can->waterParticle.get());
                            can->DebugInfo(
                                "[WaterCanController] \xF0\x9F\x94\xB5 Returned to default position \xE2\x80\x94 "
                                "particles cleared");
                        }
                    });
}

void WaterCanController::ParticleStep() {
    engine::ParticleSystem* ps = waterParticle.get();
    if (!ps) return;
    float dt = engine::Time::deltaTime();
    if (particleShouldBePlaying && !ps->isPlaying()) {
        ps->emission.enabled = true;
        ps->Play();
        DebugInfo("[WaterCanController] Starting water particles");
    } else if (!particleShouldBePlaying && ps->isPlaying()) {
        SetRate(ps, 0.f);
        StopAndClear(ps);
        DebugInfo("[WaterCanController] Stopping water particles immediately");
    }
    if (isDragging) {
        float aim = std::clamp(currentSpeed * speedToEmission, minEmissionRate, maxEmissionRate);
        currentEmissionRate += (aim - currentEmissionRate) * Mathf::Clamp01(dt * 5.f);
        SetRate(ps, currentEmissionRate);
        if (particleShouldBePlaying && !ps->isPlaying()) {
            ps->Play();
            DebugWarning("[WaterCanController] Particle stopped during drag - restarting");
        }
    } else if (isReturning) {
        currentEmissionRate += (0.f - currentEmissionRate) * Mathf::Clamp01(2.f * dt);
        SetRate(ps, currentEmissionRate);
    } else {
        currentEmissionRate = 0.f;
        SetRate(ps, 0.f);
    }
}

void WaterCanController::TiltStep() {
    float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (isDragging) {
        Quaternion aim = Quaternion::Euler(tiltDownAngle, initialLocalEuler.y, initialLocalEuler.z);
        Quaternion now = Quaternion::Slerp(t->localRotation(), aim, dt * tiltDownSpeed);
        t->SetLocalRotation(now);
        if (!tiltCompleted && (std::abs(Quaternion::Dot(now, aim)) > 0.999999f || Quaternion::Angle(now, aim) < 0.5f)) {
            tiltCompleted = true;
            if (particleShouldBePlaying && waterParticle && !waterParticle->isPlaying()) {
                waterParticle->emission.enabled = true;
                waterParticle->Play();
                DebugInfo("[WaterCanController] Tilt complete \xE2\x80\x94 particle started");
            }
        }
        return;
    }
    tiltCompleted = false;
    t->SetLocalRotation(Quaternion::Slerp(t->localRotation(), initialLocalRotation, dt * tiltUpSpeed));
}

void WaterCanController::SoundStep() {
    if (!machineAudio || !waterParticle) return;
    targetMachineVolume = WaterPlays() ? maxVolume : 0.f;
    currentMachineVolume =
        Mathf::MoveTowards(currentMachineVolume, targetMachineVolume, volumeFadeSpeed * engine::Time::deltaTime());
    if (currentMachineVolume > 0.f && !machineAudio->isPlaying()) machineAudio->Play();
    machineAudio->volume = currentMachineVolume;
    if (currentMachineVolume <= 0.f && machineAudio->isPlaying()) machineAudio->Stop();
}

void WaterCanController::StopInteraction() {
    CarpetMachine::StopInteraction();
    particleShouldBePlaying = false;
}

void WaterCanController::ResetMachine() {
    moveTween.Kill();
    currentSpeed = 0.f;
    targetPos = lastPos = transform()->position();
    isReturning = false;
    tiltCompleted = false;
    transform()->SetLocalRotation(initialLocalRotation);
    if (WaterPlays()) StopAndClear(waterParticle.get());
    if (auto* c = CarpetGameController::Instance.get()) {
        transform()->SetPositionAndRotation(c->waterMachineDefaultPosition, c->waterMachineDefaultRotation);
        targetPos = lastPos = transform()->position();
    }
    isDragging = false;
    activeTouchId = -1;
    particleShouldBePlaying = false;
    lastTouchPos = Vector2::zero;
    DebugInfo(Prefixed("Machine reset."));
}

}  // namespace games::carpet
