/*
 * Lets a finger drag the soap, rubber and wiper machines over the carpet. In each machine's
 * Update, HandleTouches follows one finger and calls that machine's Grab, DragStep and Release,
 * while DisplacedTarget turns the finger's place into a point within the carpet's extents. A tween
 * then carries the machine there and fires hitNearbyBrush along the way, so the effect follows the
 * machine and not the finger. The shared base works on a copy of the carpet's frame, which
 * InitializeCarpetData has to fill before a touch can be mapped. Sound, particles and haptics
 * follow from the drag state or from the measured movement.
 */
#include "games/cleaning/carpet/carpet_machines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system_renderer.h"
#include "games/cleaning/carpet/carpet.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::carpet {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

void SetRate(engine::ParticleSystem* ps, float rate) { ps->emission.rateOverTime = engine::MinMaxCurve(rate); }

}  // namespace

// ---- the shared design ----

void CarpetMachine::DebugInfo(const std::string& line) const {
    if (enableDebugLogs) engine::Log::Info(line);
}
void CarpetMachine::DebugWarning(const std::string& line) const {
    if (enableDebugLogs) engine::Log::Warning(line);
}
void CarpetMachine::DebugError(const std::string& line) const {
    if (enableDebugLogs) engine::Log::Error(line);
}

void CarpetMachine::OnEnable() {
    if (machineAudio && machineAudio->clip) machineAudio->Play();
}

void CarpetMachine::OnDisable() {
    if (machineAudio && machineAudio->isPlaying()) machineAudio->Stop();
}

// An empty frame replaces the current one unless KeepsFrameWhenNone says otherwise. The copied
// carpet values survive either way, but without a visualizer IsCarpetDataReady answers false and
// drag steps are refused.
void CarpetMachine::SetTargetLayer(engine::Ref<engine::PaintableTexture> layer,
                                   engine::Ref<engine::PaintableMesh> layerMesh,
                                   engine::Ref<CarpetMeshVisualizer> frame) {
    if (hitSphere) hitSphere->SetTarget(layer, layerMesh);
    if (frame || !KeepsFrameWhenNone()) carpetVisualizer = frame;
    if (frame) InitializeCarpetData();
    DebugInfo(Prefixed("Updating target layer to " + (layer ? layer->name() : std::string())));
}

void CarpetMachine::InitializeCarpetData() {
    CarpetMeshVisualizer* frame = carpetVisualizer.get();
    if (!frame) return;
    if (useCachedCarpetData)
        frame->RefreshMeshDataIfNeeded();
    else
        frame->RefreshMeshData();
    RefreshCarpetData();
    // Set even when the frame came out invalid, so the flag alone does not prove usable data;
    // IsCarpetDataReady also asks for validData.
    carpetDataInitialized = true;
    DebugInfo(Prefixed(std::string("Carpet data initialized - Valid: ") + (frame->validData ? "True" : "False")));
}

// Takes a snapshot: a carpet that moves afterwards is not noticed until the next copy. With no
// valid frame the previous values stay untouched.
void CarpetMachine::RefreshCarpetData() {
    CarpetMeshVisualizer* frame = carpetVisualizer.get();
    if (!frame || !frame->validData) {
        if (ReportsRefresh()) DebugWarning("[SoapMachineController] Cannot refresh carpet data - visualizer not ready");
        return;
    }
    carpetCenter = frame->worldCenter;
    carpetNormal = frame->worldPlaneNormal;
    carpetRight = frame->worldRight;
    carpetForward = frame->worldForward;
    carpetExtentsX = frame->extentMinMaxX;
    carpetExtentsZ = frame->extentMinMaxZ;
    if (ReportsRefresh() && enableDebugLogs)
        DebugInfo("[SoapMachineController] Carpet data refreshed - Center: " + VectorText(carpetCenter, 2));
}

void CarpetMachine::SafeRefreshCarpetData() {
    CarpetMeshVisualizer* frame = carpetVisualizer.get();
    if (frame) {
        if (useCachedCarpetData)
            frame->RefreshMeshDataIfNeeded();
        else
            frame->RefreshMeshData();
    }
    if (frame && frame->validData)
        RefreshCarpetData();
    else
        DebugWarning(Prefixed("Carpet visualizer data is invalid after refresh"));
}

// Goes past the frame's cache, which compares the mesh, its vertex count, the stride and the
// placement, and so does not notice vertices edited in place.
void CarpetMachine::ForceRefreshCarpetData() {
    if (CarpetMeshVisualizer* frame = carpetVisualizer.get()) frame->RefreshMeshData();
    RefreshCarpetData();
}

bool CarpetMachine::IsCarpetDataReady() const {
    return carpetDataInitialized && carpetVisualizer && carpetVisualizer->validData;
}

// Clears the drag without going through Release, so no burst or spray fade starts and a running
// tween finishes its move. A finger still down is ignored until it lifts and touches again,
// because its id no longer matches.
void CarpetMachine::StopInteraction() {
    isDragging = false;
    activeTouchId = -1;
    DebugInfo(Prefixed("Interaction stopped."));
}

// Meets the touch ray with the endless plane through carpetCenter; the extents are not checked
// here. On failure the point is zero.
bool CarpetMachine::RayToCarpet(Vector2 screen, Vector3& point) const {
    point = Vector3::zero;
    if (!carpetDataInitialized || !mainCam) return false;
    engine::Ray ray = mainCam->ScreenPointToRay(screen);
    Vector3 n = carpetNormal.normalized();
    float denominator = Vector3::Dot(n, ray.direction);
    if (Mathf::Approximately(denominator, 0.f)) return false;
    // Solves n·(origin + t·direction) = n·centre for t. With n (0, 1, 0), a centre at height 0, an
    // origin at height 10 and direction (0, -0.8, 0.6), t is -10 / -0.8 = 12.5.
    float t = (Vector3::Dot(n, carpetCenter) - Vector3::Dot(n, ray.origin)) / denominator;
    // Refuses a plane behind the camera; written as a negation, it refuses NaN as well.
    if (!(t > 0.f)) return false;
    point = ray.origin + ray.direction * t;
    return true;
}

// Before the carpet data exists, world x and y stand in for carpet coordinates. CarpetPoint makes
// the same substitution, so the two stay matched.
Vector2 CarpetMachine::CarpetCoords(const Vector3& p) const {
    if (!carpetDataInitialized) return Vector2(p.x, p.y);
    Vector3 d = p - carpetCenter;
    return Vector2(Vector3::Dot(d, carpetRight), Vector3::Dot(d, carpetForward));
}

Vector3 CarpetMachine::CarpetPoint(Vector2 c) const {
    if (!carpetDataInitialized) return Vector3(c.x, c.y, 0.f);
    return carpetCenter + carpetRight * c.x + carpetForward * c.y;
}

Vector3 CarpetMachine::ProjectOnCarpet(const Vector3& p) const {
    if (!carpetDataInitialized) return p;
    Vector3 n = carpetNormal.normalized();
    // Removes the point's height over the plane and adds hoverHeight: with hoverHeight 0.5, a
    // point 3 units above the carpet ends 0.5 above it.
    return p - n * Vector3::Dot(p - carpetCenter, n) + n * hoverHeight;
}

// The limits are inclusive: a padding of 50 on a screen 1080 wide accepts x from 50 to 1030.
bool CarpetMachine::InValidArea(Vector2 s) const {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    return s.x >= touchAreaPadding && s.x <= w - touchAreaPadding && s.y >= touchAreaPadding &&
           s.y <= h - touchAreaPadding;
}

// One finger owns the machine from its Began until it lifts or is cancelled; an activeTouchId of
// -1 means that none does.
void CarpetMachine::HandleTouches() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            // A finger that lands in the margin, or while another one holds the machine, stays
            // ignored for its whole touch, even if it later moves into the valid area.
            if (activeTouchId != -1 || !InValidArea(touch.position)) continue;
            // Claimed before Grab, which may still refuse, so no other finger can start until this
            // one ends.
            activeTouchId = touch.fingerId;
            Grab(touch.position);
            lastTouchPos = touch.position;
            continue;
        }
        if (touch.fingerId != activeTouchId) continue;
        // A resting finger counts too, so the target is worked out again on each frame of the
        // touch.
        if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
            DragStep(touch.position);
            lastTouchPos = touch.position;
        } else {
            // Release runs while the finger still owns the machine; then the id is freed for the
            // next touch.
            Release();
            activeTouchId = -1;
        }
    }
}

// Refreshing at the start of a drag picks up a carpet that has moved since the last copy. With the
// cache in use this costs little when nothing has changed.
bool CarpetMachine::GrabAllowed() {
    if (autoRefreshCarpetOnDrag || !carpetDataInitialized) SafeRefreshCarpetData();
    if (carpetDataInitialized && carpetVisualizer && carpetVisualizer->validData) return true;
    DebugWarning(Prefixed("Cannot start drag - carpet data not ready"));
    return false;
}

namespace {

// The share of an offset a finger near an edge leaves a machine that lags behind it on the far side:
// over the last 1/kRein units before the edge the lag allowed shrinks to nothing, so the machine
// reaches the edge with the finger.
constexpr float kRein = 6.f;
// With lo -2, hi 2 and offset -1, a finger at 0 allows a lag of up to 12 and the offset stays -1;
// at 1.9 it shrinks to -0.6, and at 2 to 0. Beyond the edge the inner min or max holds it at 0, so
// the offset never changes sign. A positive offset is treated the same way against lo.
float Reined(float offset, float finger, float lo, float hi) {
    if (offset < 0.f) return std::max(offset, std::min(0.f, (finger - hi) * kRein));
    return std::min(offset, std::max(0.f, (finger - lo) * kRein));
}

}  // namespace

// When the ray misses the carpet plane, this returns false and leaves target and dragOffset as
// they were.
bool CarpetMachine::DisplacedTarget(Vector2 screen, Vector3& target) {
    Vector3 p;
    if (!RayToCarpet(screen, p)) return false;
    // Raising the upper limit to at least the lower one keeps std::clamp defined when the extents
    // are empty or reversed.
    const float loX = carpetExtentsX.x, hiX = std::max(carpetExtentsX.x, carpetExtentsX.y);
    const float loZ = carpetExtentsZ.x, hiZ = std::max(carpetExtentsZ.x, carpetExtentsZ.y);
    // The machine moves by the finger's displacement from where it went down, but a finger sweeping the
    // whole carpet must bring it over every part: near an edge the finger reins the machine in, and a
    // finger pushing it against an edge drags its grip along (what the machine cannot follow comes off
    // the offset, so the way back moves it at once).
    if (carpetDataInitialized) {
        const Vector2 finger = CarpetCoords(p);
        const float ox = Vector3::Dot(dragOffset, carpetRight), oz = Vector3::Dot(dragOffset, carpetForward);
        // Adding the difference along each carpet axis changes just the in-plane parts of the
        // offset. What it holds along the normal remains, and ProjectOnCarpet cancels it at the
        // end.
        dragOffset +=
            carpetRight * (Reined(ox, finger.x, loX, hiX) - ox) + carpetForward * (Reined(oz, finger.y, loZ, hiZ) - oz);
    }
    const Vector2 wanted = CarpetCoords(p + dragOffset);
    const Vector2 c(std::clamp(wanted.x, loX, hiX), std::clamp(wanted.y, loZ, hiZ));
    // With hi 2, a finger at 1.5 and offset 1, the wanted 2.5 is cut to 2 and the offset drops to
    // 0.5. Moving the finger back to 1.4 then asks for 1.9 and the machine follows; with the old
    // offset it would ask for 2.4 and stay at the edge.
    if (carpetDataInitialized) dragOffset += carpetRight * (c.x - wanted.x) + carpetForward * (c.y - wanted.y);
    target = ProjectOnCarpet(CarpetPoint(c));
    return true;
}

// Checks both references before disabling the component, so one run reports both problems. The
// Start methods return on false, before they touch the carpet data or the audio.
bool CarpetMachine::CheckCameraAndFrame() {
    bool ok = true;
    if (!mainCam) {
        DebugError(Prefixed("\xE2\x9D\x8C Main Camera not found!"));
        ok = false;
    }
    if (!carpetVisualizer) {
        DebugError(Prefixed("\xE2\x9D\x8C CarpetVisualizer not assigned!"));
        ok = false;
    }
    if (!ok) SetEnabled(false);
    return ok;
}

void CarpetMachine::EnsureAudio() {
    if (!machineAudio) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        // Starts silent; the machine's Update sets the volume from there. A source created here
        // has no clip yet, so the Play below is skipped for it.
        source->volume = 0.f;
        machineAudio = source;
    }
    if (machineAudio->clip && !machineAudio->isPlaying()) machineAudio->Play();
}

void CarpetMachine::HapticsWhile(bool active) {
    if (!active) {
        // Zeroing the timer while idle makes the first active frame buzz at once; after that
        // hapticInterval spaces the buzzes.
        hapticTimer = 0.f;
        return;
    }
    hapticTimer -= engine::Time::deltaTime();
    if (hapticTimer <= 0.f) {
        kit::Buzz(kit::Burst::Light);
        hapticTimer = hapticInterval;
    }
}

// Measures the way covered since lastPos, so the caller has to move lastPos on afterwards. A frame
// of zero length keeps the last speed instead of dividing by zero.
void CarpetMachine::SampleSpeed() {
    float dt = engine::Time::deltaTime();
    if (dt > 0.f) currentSpeed = (transform()->position() - lastPos).magnitude() / dt;
}

// ---- the soap machine ----

void SoapMachineController::Awake() {
    Vector3 here = transform()->position();
    // A defaultPosition of exactly zero counts as unset, and the place where the machine stands is
    // taken instead.
    targetPos = defaultPosition == Vector3::zero ? here : defaultPosition;
    if (defaultPosition == Vector3::zero) defaultPosition = here;
    lastPos = here;
    ConfigureBubbleBurst();
}

// Sets up the puff that Release plays: a single burst of 20 to 30 bubbles with no steady emission.
void SoapMachineController::ConfigureBubbleBurst() {
    engine::ParticleSystem* ps = bubbleBurst.get();
    if (!ps) return;
    ps->main.duration = 1.f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.8f, 1.2f);
    ps->main.startSpeed = engine::MinMaxCurve(2.5f, 3.5f);
    ps->main.startSize = engine::MinMaxCurve(0.8f, 0.2f);
    // Negative gravity makes the bubbles drift upwards.
    ps->main.gravityModifier = -0.05f;
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);  // degrees here: 0 to 2π
    // In world space the bubbles stay where they burst while the machine moves on.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.playOnAwake = false;
    // Leaves room for two full bursts of 30 at once, as when a second drag ends while bubbles of
    // the first are still alive.
    ps->main.maxParticles = 60;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, engine::MinMaxCurve(20.f, 30.f))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.2f;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.space = engine::ParticleSystemSimulationSpace::Local;
    ps->velocityOverLifetime.x = engine::MinMaxCurve(-0.5f, 0.5f);
    ps->velocityOverLifetime.y = engine::MinMaxCurve(0.8f, 1.2f);
    ps->velocityOverLifetime.z = engine::MinMaxCurve(-0.5f, 0.5f);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 1.3f));
    if (auto* r = ps->GetComponent<engine::ParticleSystemRenderer>())
        r->renderMode = engine::ParticleSystemRenderMode::Billboard;
}

void SoapMachineController::Start() {
    if (!CheckCameraAndFrame()) return;
    InitializeCarpetData();
    EnsureAudio();
}

void SoapMachineController::Update() {
    // Comes first so that the spray, the volume and the haptics below act on this frame's drag
    // state.
    HandleTouches();
    if (isDragging && enableDebugLogs)
        DebugInfo("[Drag] Transform: " + VectorText(transform()->position(), 2) +
                  ", Target: " + VectorText(targetPos, 2));
    ParticleStep();
    if (machineAudio) {
        float goal = isDragging ? maxVolume : minVolume;
        machineAudio->volume = Mathf::MoveTowards(machineAudio->volume, goal, fadeSpeed * engine::Time::deltaTime());
    }
    HapticsWhile(isDragging);
}

void SoapMachineController::Grab(Vector2 screen) {
    if (!InValidArea(screen) || !GrabAllowed()) return;
    isDragging = true;
    Vector3 p;
    // Keeps the distance between the finger's point and the machine, so the machine does not jump
    // under the finger. A machine at (2, 0, 1) touched at (1.5, 0, 0) gets the offset (0.5, 0, 1).
    if (RayToCarpet(screen, p)) dragOffset = transform()->position() - p;
    lastTouchPos = screen;
    if (soapSpray) soapSpray->Play();
    DebugInfo("[SoapMachineController] \xF0\x9F\x9F\xA2 Drag started at " +
              VectorText(Vector3(screen.x, screen.y, 0), 1));
}

void SoapMachineController::DragStep(Vector2 screen) {
    if (!IsCarpetDataReady()) {
        DebugWarning("[SoapMachineController] Cannot update drag - carpet data not ready");
        return;
    }
    Vector3 target;
    if (DisplacedTarget(screen, target)) OnDrag(target);
}

// Replaces the running tween with one that starts from the current position. DragStep comes here
// on each frame of a touch that maps to the carpet, so the machine chases the finger with a lag.
void SoapMachineController::OnDrag(const Vector3& worldPoint) {
    targetPos = worldPoint;
    moveTween.Kill();
    // The tween may outlive the machine, so the callback holds a Ref and checks it rather than
    // capturing this.
    engine::Ref<SoapMachineController> self(this);
    moveTween = engine::DO::Move(transform(), targetPos, moveDuration).SetEase(moveEase).OnUpdate([self] {
        SoapMachineController* m = self.get();
        if (!m) return;
        if (m->hitNearbyBrush) m->hitNearbyBrush->Fire();
        if (m->soapSpray) {
            // The speed must be sampled before lastPos moves on below, or the distance would be
            // zero.
            m->SampleSpeed();
            m->ParticleStep();
            m->lastPos = m->transform()->position();
        }
    });
    if (enableDebugLogs)
        DebugInfo("[UpdateTargetPos] New target: " + VectorText(targetPos, 2) +
                  ", Current pos: " + VectorText(transform()->position(), 2));
}

void SoapMachineController::ParticleStep() {
    engine::ParticleSystem* spray = soapSpray.get();
    if (!spray) return;
    if (isDragging) {
        // A machine held still keeps spraying at 20 a second, and a fast sweep tops out at 300.
        // With a speedToEmission of 50, a speed of 2 gives 100.
        SetRate(spray, std::clamp(currentSpeed * speedToEmission, 20.f, 300.f));
        // The angle and the spray speed reach their maximum at 3 units a second; at 1.5 both are
        // halfway.
        float t = Mathf::Clamp01(currentSpeed / 3.f);
        spray->shape.angle = minSprayAngle + (maxSprayAngle - minSprayAngle) * t;
        spray->main.startSpeed = minSpraySpeed + (maxSpraySpeed - minSpraySpeed) * t;
    } else if (sprayStopTimer > 0.f) {
        sprayStopTimer -= engine::Time::deltaTime();
        // Fades from 50 a second down to nothing over stopDelay: with a delay of 0.4 and 0.1 left,
        // the rate is 12.5.
        SetRate(spray, stopDelay > 0.f ? 50.f * Mathf::Clamp01(sprayStopTimer / stopDelay) : 0.f);
    } else {
        SetRate(spray, 0.f);
        if (spray->isPlaying()) spray->Stop();
    }
}

void SoapMachineController::Release() {
    // A touch that never became a drag ends without a burst.
    if (!isDragging) return;
    isDragging = false;
    sprayStopTimer = stopDelay;
    // Stops the machine where it is and ends the tween's calls to ParticleStep, leaving Update to
    // count sprayStopTimer down.
    moveTween.Kill();
    if (bubbleBurst) bubbleBurst->Play();
    DebugInfo("[SoapMachineController] \xF0\x9F\x94\xB4 Drag ended");
}

void SoapMachineController::ResetMachine() {
    // A tween left running would pull the machine away from the default place set below.
    moveTween.Kill();
    currentSpeed = 0.f;
    dragOffset = Vector3::zero;
    lastTouchPos = Vector2::zero;
    if (soapSpray) soapSpray->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (bubbleBurst) bubbleBurst->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (auto* c = CarpetGameController::Instance.get())
        transform()->SetPositionAndRotation(c->soapMachineDefaultPosition, c->soapMachineDefaultRotation);
    DebugInfo(Prefixed("Machine reset."));
}

// ---- the rubber machine ----

void SoapRubberController::Awake() {
    Vector3 here = transform()->position();
    targetPos = defaultPosition == Vector3::zero ? here : defaultPosition;
    if (defaultPosition == Vector3::zero) defaultPosition = here;
    lastPos = here;
    // Follow puts this rotation back on each pass outside a slide.
    initialRotation = transform()->rotation();
}

void SoapRubberController::Start() {
    if (!CheckCameraAndFrame()) return;
    InitializeCarpetData();
    if (engine::ParticleSystem* ps = rubbingParticle.get()) {
        ps->main.loop = true;
        ps->main.playOnAwake = false;
        ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    EnsureAudio();
}

// Takes just the frame and, unlike the base version, stores an empty one too. Drag steps are then
// refused, because IsCarpetDataReady needs a visualizer.
void SoapRubberController::SetTargetLayer(engine::Ref<CarpetMeshVisualizer> frame) {
    carpetVisualizer = frame;
    if (frame) InitializeCarpetData();
}

void SoapRubberController::Update() {
    HandleTouches();
    // Runs after the touches, so a target set by DragStep is chased in the same frame.
    Follow();
    ParticleStep();
    BlowerStep();
    if (machineAudio) {
        float goal = isDragging ? maxVolume : minVolume;
        machineAudio->volume =
            Mathf::MoveTowards(machineAudio->volume, goal, volumeFadeSpeed * engine::Time::deltaTime());
    }
    HapticsWhile(isDragging);
}

void SoapRubberController::Grab(Vector2 screen) {
    if (!InValidArea(screen) || !GrabAllowed()) return;
    isDragging = true;
    Vector3 p;
    if (RayToCarpet(screen, p)) dragOffset = transform()->position() - p;
    lastTouchPos = screen;
    if (rubbingParticle) rubbingParticle->Play();
    DebugInfo(Prefixed("Drag started"));
}

void SoapRubberController::DragStep(Vector2 screen) {
    if (!IsCarpetDataReady()) {
        DebugWarning(Prefixed("Cannot continue drag - carpet data not ready"));
        return;
    }
    Vector3 target;
    if (DisplacedTarget(screen, target)) targetPos = target;
}

void SoapRubberController::Follow() {
    // The controller's slide has the machine to itself; once it ends, the machine rests where it arrived.
    if (slideTween.IsActive()) {
        // Remembers the slide, so that the first pass after it ends can be recognised below.
        sliding_ = true;
        return;
    }
    if (sliding_) {
        sliding_ = false;
        // targetPos may still name a place from before the slide, and the next tween would carry
        // the machine back there. During a drag the finger's target takes precedence.
        if (!isDragging) targetPos = transform()->position();
    }
    bool close = (targetPos - transform()->position()).magnitude() < 0.01f;
    // A tween is left to finish only when it is active and within 0.01 of the target. Otherwise it
    // is restarted from here, which is how a moving target is followed.
    if (!(moveTween.IsActive() && close)) {
        if (enableDebugLogs)
            DebugInfo((moveTween.IsActive() ? "[SmoothMove] Updating move tween to "
                                            : "[SmoothMove] Starting move tween to ") +
                      VectorText(targetPos, 2));
        moveTween.Kill();
        engine::Ref<SoapRubberController> self(this);
        moveTween = engine::DO::Move(transform(), targetPos, moveDuration).SetEase(moveEase).OnUpdate([self] {
            SoapRubberController* m = self.get();
            if (!m) return;
            // This tween also runs with no finger down, for instance after Release, and must not
            // scrub then.
            if (m->isDragging && m->hitNearbyBrush) m->hitNearbyBrush->Fire();
            m->SampleSpeed();
            m->lastPos = m->transform()->position();
            m->ParticleStep();
        });
    }
    transform()->SetRotation(initialRotation);
}

void SoapRubberController::ParticleStep() {
    engine::ParticleSystem* ps = rubbingParticle.get();
    if (!ps) return;
    if (isDragging) {
        SetRate(ps, std::clamp(currentSpeed * speedToEmission, 10.f, 250.f));
    } else if (sprayStopTimer > 0.f) {
        sprayStopTimer -= engine::Time::deltaTime();
        SetRate(ps, stopDelay > 0.f ? 50.f * Mathf::Clamp01(sprayStopTimer / stopDelay) : 0.f);
    } else {
        SetRate(ps, 0.f);
        if (ps->isPlaying()) ps->Stop();
    }
}

void SoapRubberController::BlowerStep() {
    engine::Transform* b = blower.get();
    if (!b) return;
    float dt = engine::Time::deltaTime();
    float aim;
    if (!isDragging) {
        // With no drag the speed swings between blowerIdleSpeed minus and plus
        // blowerIdleVariation.
        aim = blowerIdleSpeed + blowerIdleVariation * std::sin(engine::Time::time() * blowerIdlePulseSpeed);
    } else {
        float d = blowerBaseSpeed + currentSpeed * blowerSpeedMultiplier;
        // The spin direction follows the side on which the target lies along the carpet's right
        // axis; straight ahead, or without carpet data, counts as forward.
        bool forward = !carpetDataInitialized || Vector3::Dot(carpetRight, targetPos - transform()->position()) >= 0.f;
        aim = forward ? d : -d;
    }
    // Closes a share of the gap on each frame: at a share of 0.1, a speed of 100 aiming for 200
    // goes to 110 and then 119. The clamp stops a long frame from overshooting the aim.
    blowerSpinSpeed += (aim - blowerSpinSpeed) * Mathf::Clamp01(dt * blowerStopSmoothness);
    b->Rotate(Vector3::forward, blowerSpinSpeed * dt, engine::Space::Self);
    // This is the phase of the sine below and advances at half the spin speed, so the sway
    // quickens with the spin.
    blowerZAngle += blowerSpinSpeed * dt * 0.5f;
    Vector3 e = b->localEulerAngles();
    // Folds angles above 180 to negative ones, so 350 becomes -10. Without this the clamp around
    // zero would throw a small negative tilt to the opposite limit.
    float y = e.y > 180.f ? e.y - 360.f : e.y;
    y = std::clamp(y + dt * blowerZRotationAmplitude * std::sin(blowerZAngle), -blowerYClamp, blowerYClamp);
    // Keeps the z angle that Rotate has just advanced, replaces y with the clamped sway and holds
    // x at zero.
    b->SetLocalRotation(engine::Quaternion::Euler(0.f, y, e.z));
}

void SoapRubberController::Release() {
    isDragging = false;
    sprayStopTimer = stopDelay;
    // targetPos is kept, so outside a slide Follow starts a new tween and the machine still glides
    // to its last target, now without scrubbing.
    moveTween.Kill();
}

void SoapRubberController::ResetMachine() {
    moveTween.Kill();
    currentSpeed = 0.f;
    dragOffset = Vector3::zero;
    lastTouchPos = Vector2::zero;
    lastPos = transform()->position();
    if (rubbingParticle) rubbingParticle->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (auto* c = CarpetGameController::Instance.get())
        transform()->SetPositionAndRotation(c->rubberMachineDefaultPosition, c->rubberMachineDefaultRotation);
    isDragging = false;
    // Frees the machine from a finger that is still down; that finger has to lift and touch again
    // to take hold.
    activeTouchId = -1;
    DebugInfo(Prefixed("Machine reset."));
}

// ---- the wiper ----

void WiperController::Awake() {
    Vector3 here = transform()->position();
    targetPos = defaultPosition == Vector3::zero ? here : defaultPosition;
    if (defaultPosition == Vector3::zero) defaultPosition = here;
    lastPos = here;
    // Starting from the current place keeps the first Update from taking the initial position for
    // movement.
    lastAudioPosition = here;
    initialRotation = transform()->rotation();
}

void WiperController::Start() {
    if (!CheckCameraAndFrame()) return;
    InitializeCarpetData();
    EnsureAudio();
}

void WiperController::Update() {
    HandleTouches();
    Follow();
    Vector3 here = transform()->position();
    // Sound and haptics follow real movement, not the finger: a wiper held still goes quiet, and
    // one moved by something else is heard. The threshold is per frame, about 0.06 units a second
    // at 60 frames a second.
    bool moving = (here - lastAudioPosition).magnitude() > 0.001f;
    if (machineAudio) {
        if (moving) {
            if (!machineAudio->isPlaying()) machineAudio->Play();
            machineAudio->volume = maxVolume;
        } else if (machineAudio->isPlaying()) {
            machineAudio->Stop();
        }
    }
    // Has to come after the comparison above, or the wiper would never count as moving.
    lastAudioPosition = here;
    HapticsWhile(moving);
}

void WiperController::Grab(Vector2 screen) {
    if (!InValidArea(screen) || !GrabAllowed()) return;
    isDragging = true;
    Vector3 p;
    if (RayToCarpet(screen, p)) dragOffset = transform()->position() - p;
    lastTouchPos = screen;
    DebugInfo(Prefixed("Drag started"));
}

void WiperController::DragStep(Vector2 screen) {
    if (!IsCarpetDataReady()) {
        DebugWarning(Prefixed("Cannot continue drag - carpet data not ready"));
        return;
    }
    Vector3 target;
    if (DisplacedTarget(screen, target)) targetPos = target;
}

// Starts moves during a drag and at no other time, while the rotation is put back on each call.
void WiperController::Follow() {
    if (isDragging) {
        bool close = (targetPos - transform()->position()).magnitude() < 0.01f;
        if (!(moveTween.IsActive() && close)) {
            moveTween.Kill();
            engine::Ref<WiperController> self(this);
            moveTween = engine::DO::Move(transform(), targetPos, 0.25f).SetEase(engine::Ease::Linear).OnUpdate([self] {
                WiperController* m = self.get();
                if (!m) return;
                // StopInteraction ends a drag without killing the tween, so this check keeps the
                // rest of that move from wiping.
                if (m->isDragging && m->hitNearbyBrush) m->hitNearbyBrush->Fire();
                m->lastPos = m->transform()->position();
            });
        }
    }
    transform()->SetRotation(initialRotation);
}

void WiperController::Release() {
    isDragging = false;
    targetPos = defaultPosition;
    // Stops the wiper where it was let go, since Follow starts no new move until the next drag.
    moveTween.Kill();
}

void WiperController::ResetMachine() {
    moveTween.Kill();
    targetPos = defaultPosition;
    lastPos = transform()->position();
    isDragging = false;
    activeTouchId = -1;
    dragOffset = Vector3::zero;
    // Copies the carpet's frame again, so the next drag starts from its current placement.
    InitializeCarpetData();
    // The controller holds the resting place; without one the wiper keeps its position and just
    // gets its first rotation back.
    if (auto* c = CarpetGameController::Instance.get())
        transform()->SetPositionAndRotation(c->wiperMachineDefaultPosition, c->wiperMachineDefaultRotation);
    else
        transform()->SetRotation(initialRotation);
    DebugInfo(Prefixed("Machine reset."));
}

}  // namespace games::carpet
