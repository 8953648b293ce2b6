/*
 * Builds a snow grid, presses its vertices down under a pointer-driven vehicle, and reports how
 * much of the possible depth has been used. The grid is generated in Awake so that the deformer
 * can copy it in Start. From then on the trigger volume calls the deformer at intervals while it
 * overlaps the snow, and each press that moves a vertex updates the drawn mesh, the progress and
 * the sound. Progress and completion travel by events to the mission display. The rest heights and
 * the pressed heights, kept in two parallel arrays, are the state from which colour, collider and
 * percentage are derived.
 */
#include "games/cleaning/snow/snow_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/prefs/prefs.h"
#include "games/common/haptics.h"
#include "games/common/live_toggles.h"
#include "shell/game_api.h"

namespace games::snow {

using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- GridPlaneGenerator

void GridPlaneGenerator::Awake() {
    meshFilter = GetComponent<engine::MeshFilter>();
    meshCollider = GetComponent<engine::MeshCollider>();
    // SnowSurfaceDeformer::Start disables itself when the filter has no mesh, so a field that is
    // not generated here needs one assigned before then.
    if (generateOnAwake) Generate();
}

// Local height of the untouched field: 0 inside, sinking towards the border. With the defaults,
// the middle of a side lies at -0.35, and a corner at -0.7: 0.35 for the edge, 0.2 for the corner
// and 0.15 for the rounding.
float GridPlaneGenerator::Height(float x, float z) const {
    const float hw = width / 2, hl = length / 2;
    // Distance to the nearest side. It is negative outside the rectangle, where the clamp below
    // treats it as 0, the full edge depth.
    const float d = std::min({x + hw, hw - x, z + hl, hl - z});
    float border = 0;
    if (edgeBlendDistance > 1e-4f && d < edgeBlendDistance)
        border = -edgeFalloff.Evaluate(std::clamp(d / edgeBlendDistance, 0.f, 1.f)) * edgeDepth;
    float corner = 0;
    const float B = std::max(edgeBlendDistance, cornerRadius);
    // The corners are points on the ground, so the y of each Vector2 holds a z coordinate.
    for (Vector2 c : {Vector2(-hw, hl), Vector2(hw, hl), Vector2(-hw, -hl), Vector2(hw, -hl)}) {
        float r = std::sqrt((x - c.x) * (x - c.x) + (z - c.y) * (z - c.y));
        // Also skips a zero reach, which would otherwise be a divisor below.
        if (B <= 1e-4f || r > B) continue;
        corner += edgeFalloff.Evaluate(std::clamp(r / B, 0.f, 1.f)) * cornerExtraDepth;
        if (roundCorners && r < cornerRadius)
            corner += edgeFalloff.Evaluate(std::clamp(r / cornerRadius, 0.f, 1.f)) * roundedCornerDepthBoost;
    }
    return border - corner;
}

// Builds a fresh mesh and hands it to the filter and the collider. It has to run before
// SnowSurfaceDeformer::Start, which copies the filter's mesh once and presses that copy.
void GridPlaneGenerator::Generate() {
    // The corrected values are written back to the fields, since the loops and the divisions below
    // rely on at least one segment and a positive size.
    xSegments = std::max(1, xSegments);
    zSegments = std::max(1, zSegments);
    if (width <= 0) width = 1;
    if (length <= 0) length = 1;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "GridPlane";
    const int cols = xSegments + 1, rows = zSegments + 1;
    // A 16-bit index ends at 65535. The default 50 by 50 grid has 51 * 51 = 2601 vertices and
    // fits; 255 by 255 has 65536 and needs 32 bits.
    mesh->indexFormat = cols * rows > 65000 ? engine::IndexFormat::UInt32 : engine::IndexFormat::UInt16;
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    v.reserve(static_cast<size_t>(cols * rows));
    uv.reserve(v.capacity());
    for (int i = 0; i <= zSegments; ++i)
        for (int j = 0; j <= xSegments; ++j) {
            // Centred on the object's origin: with width 10 and 50 segments, j = 0, 25 and 50 give
            // x = -5, 0 and 5.
            float x = width / xSegments * j - width / 2, z = length / zSegments * i - length / 2;
            v.emplace_back(x, Height(x, z), z);
            uv.emplace_back(uvTiling.x * j / xSegments, uvTiling.y * i / zSegments);
        }
    std::vector<int> tris;
    tris.reserve(static_cast<size_t>(xSegments * zSegments * 6));
    for (int i = 0; i < zSegments; ++i)
        for (int j = 0; j < xSegments; ++j) {
            int k = i * cols + j, c = cols;
            // Two triangles per cell, wound so that the cross product of their edges points up.
            // For k = 0 and c = 51 they are 0, 51, 1 and 1, 51, 52; reversing the order would turn
            // the faces over.
            tris.insert(tris.end(), {k, k + c, k + 1, k + 1, k + c, k + c + 1});
        }
    mesh->SetVertices(std::move(v));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    // Tangents are derived from normals and texture coordinates, so this comes after both.
    mesh->RecalculateTangents();
    generatedMesh = mesh;
    if (meshFilter) meshFilter->SetSharedMesh(mesh);
    if (meshCollider) {
        meshCollider->SetSharedMesh(nullptr);
        meshCollider->SetSharedMesh(mesh);
    }
}

// ---------------------------------------------------------------- SnowSurfaceDeformer

void SnowSurfaceDeformer::Start() {
    meshFilter = GetComponent<engine::MeshFilter>();
    meshCollider = GetComponent<engine::MeshCollider>();
    // Besides logging, a failure leaves ready_ false and the component disabled, so
    // SnowRemoverTrigger passes it over.
    auto fail = [this](const char* message) {
        engine::Log::Error(message);
        SetEnabled(false);
    };
    if (!meshFilter) return fail("[SnowSurfaceDeformer] Missing MeshFilter.");
    if (!meshCollider) return fail("[SnowSurfaceDeformer] Missing MeshCollider.");
    if (!meshFilter->sharedMesh()) return fail("[SnowSurfaceDeformer] MeshFilter has no shared mesh assigned.");
    const auto& source = meshFilter->sharedMesh();
    // Pressing works on a copy, so the source mesh keeps its untouched shape. The copy and its
    // name are taken before SetSharedMesh, because source may refer to the filter's own pointer.
    workingMesh = std::make_shared<engine::Mesh>(*source);
    workingMesh->name = source->name + "_SnowRuntime";
    meshFilter->SetSharedMesh(workingMesh);
    // Rest heights. Both arrays keep the same length and order, as the loops below compare them
    // index by index.
    originalVertices = workingMesh->vertices();
    deformedVertices = originalVertices;
    if (falloff.length() == 0) falloff = DefaultFalloff();
    CalculateTotalPossibleDepth();
    ready_ = true;
    RefreshMesh();
}

// The drop if every vertex reached the floor, for example 2601 * 0.5 = 1300.5 with the defaults.
// Call it again after changing maxDeformDepth. The small fallback keeps UpdateProgress from
// dividing by zero.
void SnowSurfaceDeformer::CalculateTotalPossibleDepth() {
    totalPossibleDepth = maxDeformDepth * static_cast<float>(deformedVertices.size());
    if (deformedVertices.empty() || totalPossibleDepth <= 0) totalPossibleDepth = 1e-4f;
}

void SnowSurfaceDeformer::RefreshCollider() {
    colliderDirty_ = false;
    colliderRefreshedAt_ = engine::Time::time();
    if (!meshCollider) return;
    // Copied once; later refreshes replace just the vertices and bounds, since pressing leaves the
    // triangles alone.
    if (!colliderMesh_) colliderMesh_ = std::make_shared<engine::Mesh>(*workingMesh);
    colliderMesh_->SetVertices(deformedVertices);
    colliderMesh_->RecalculateBounds();
    // The same mesh object comes back at every refresh, so the null in between makes this a change
    // of mesh and not a repeat of the current one.
    meshCollider->SetSharedMesh(nullptr);
    meshCollider->SetSharedMesh(colliderMesh_);
}

void SnowSurfaceDeformer::Update() {
    // Catches up after the last press: once the vehicle rests, no further press would bring the
    // collider up to date.
    if (colliderDirty_ && engine::Time::time() - colliderRefreshedAt_ >= colliderRefreshInterval) RefreshCollider();
}

void SnowSurfaceDeformer::RefreshMesh(bool collider) {
    workingMesh->SetVertices(deformedVertices);
    // Pressed snow is drawn packed: bluer and darker with its depth.
    std::vector<engine::Color> colours(deformedVertices.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        // Share of the allowed depth used here: 0.25 pressed out of 0.5 gives 0.5, a colour
        // halfway between white and packedTint.
        float d =
            std::clamp((originalVertices[i].y - deformedVertices[i].y) / std::max(maxDeformDepth, 1e-4f), 0.f, 1.f);
        colours[i] = engine::Color::Lerp(engine::Color::white, packedTint, d);
    }
    workingMesh->SetColors(std::move(colours));
    workingMesh->RecalculateNormals();
    workingMesh->RecalculateBounds();
    if (collider || engine::Time::time() - colliderRefreshedAt_ >= colliderRefreshInterval)
        RefreshCollider();
    else
        colliderDirty_ = true;
}

// Lowers the vertices within the radius of a world point. Distance is measured in the field's
// local x and z, so the height of the point does not matter on a level field and the radius is in
// local units.
void SnowSurfaceDeformer::DeformAtWorldPoint(Vector3 point, float radiusMultiplier, float strengthMultiplier) {
    if (!ready_ || !workingMesh) {
        engine::Log::Warning("[SnowSurfaceDeformer] Mesh data is not initialized yet.");
        return;
    }
    if (deformedVertices.empty()) return;
    const Vector3 p = transform()->InverseTransformPoint(point);
    const float R = deformRadius * radiusMultiplier, S = deformStrength * strengthMultiplier;
    bool changed = false;
    float total = 0;
    for (size_t i = 0; i < deformedVertices.size(); ++i) {
        Vector3& v = deformedVertices[i];
        float dx = v.x - p.x, dz = v.z - p.z;
        float r2 = dx * dx + dz * dz;
        // Comparing squares spares the square root for the many vertices out of reach.
        if (r2 > R * R) continue;
        float w = falloff.Evaluate(1.f - std::clamp(std::sqrt(r2) / std::max(R, 1e-6f), 0.f, 1.f));
        // The floor is relative to each vertex's own rest height, so sloped borders sink as far as
        // the middle. At rest height 0, a vertex at -0.45 pressed by 0.08 stops at -0.5.
        float y = std::max(v.y - S * w, originalVertices[i].y - maxDeformDepth);
        // Vertices already on the floor do not count as changed, so driving over fully pressed
        // snow costs no mesh rebuild and makes no sound.
        if (engine::Mathf::Approximately(y, v.y)) continue;
        total += std::fabs(v.y - y);
        v.y = y;
        changed = true;
    }
    if (!changed) return;
    RefreshMesh(false);
    UpdateProgress();
    TryCrunch(total);
}

// Sums the depth afresh on each press, so no rounding error builds up between presses. With the
// default grid and depth, 95 % means a summed drop of about 1235.5.
void SnowSurfaceDeformer::UpdateProgress() {
    float cleared = 0;
    for (size_t i = 0; i < deformedVertices.size(); ++i)
        cleared += std::clamp(originalVertices[i].y - deformedVertices[i].y, 0.f, maxDeformDepth);
    CurrentClearedPercent = std::clamp(cleared / totalPossibleDepth, 0.f, 1.f) * 100.f;
    OnSnowProgressChanged.Invoke(CurrentClearedPercent);
    if (!missionCompleted && CurrentClearedPercent >= missionCompletePercent) {
        // Set before the event goes out, so listeners already see the mission as completed and it
        // cannot fire twice.
        missionCompleted = true;
        ++completions_;
        OnMissionCompleted.Invoke();
    }
}

void SnowSurfaceDeformer::TryCrunch(float totalChange) {
    if (!deformAudioSource || deformClips.empty()) return;
    float now = engine::Time::time();
    if (totalChange < minYChangeForSfx || now - lastSfxTime < minSfxInterval) return;
    const auto& clip = deformClips[engine::Random::Range(0, static_cast<int>(deformClips.size()))];
    // An empty slot returns without touching lastSfxTime, so the next press may try another clip
    // at once.
    if (!clip) return;
    deformAudioSource->pitch = randomizePitch ? engine::Random::Range(pitchRange.x, pitchRange.y) : 1.f;
    deformAudioSource->PlayOneShot(clip, deformVolume);
    lastSfxTime = now;
}

// ---------------------------------------------------------------- vehicle

void TyreSpin::Update() { transform()->Rotate(Vector3(degreesPerSecond * engine::Time::deltaTime(), 0, 0)); }

void CarMovementControls::Awake() {
    if (!mainCam) mainCam = engine::Camera::main();
    // Starting both at the current position keeps the first Update from reading a jump from the
    // origin as movement.
    currentTargetPosition = lastPosition = transform()->position();
    if (machinesound) {
        machinesound->volume = machineSoundLowValue;
        if (controlPitch) machinesound->pitch = idlePitch;
    }
}

void CarMovementControls::Update() {
    const float dt = engine::Time::deltaTime();
    // Input.
    if (engine::Input::GetMouseButtonDown(0)) {
        // The target is first looked up on the frame after the press, as the raycast sits in the
        // last branch. Releasing clears hasTarget, so a new press does not drive off to the old
        // target.
        shouldMove = isScreenTouched = true;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        shouldMove = isScreenTouched = hasTarget = false;
    } else if (shouldMove && mainCam) {
        Vector3 m = engine::Input::mousePosition();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(mainCam->ScreenPointToRay(Vector2(m.x, m.y)), hit, 100.f, groundMask) &&
            !hit.collider->CompareTag("canvasitem")) {
            // Keeps the vehicle's own height, so it neither climbs nor sinks to the point hit.
            currentTargetPosition = Vector3(hit.point.x, transform()->position().y, hit.point.z);
            hasTarget = true;
        }
    }
    // Movement state.
    Vector3 now = transform()->position();
    // Compares the distance covered since the previous Update: at 60 frames a second, 0.02 per
    // frame is 1.2 units a second.
    isActuallyMoving = (now - lastPosition).magnitude() > moveThreshold && shouldMove;
    lastPosition = now;
    // Surface under the vehicle.
    engine::RaycastHit ground;
    isOnDeformableSnow = false;
    // The ray starts half a unit above the vehicle, so a surface level with it or slightly higher
    // is still met from above.
    if (engine::Physics::Raycast(now + Vector3::up * 0.5f, Vector3::down, ground, groundCheckDistance, groundMask))
        isOnDeformableSnow =
            isActuallyMoving && ground.collider->GetComponentInParent<SnowSurfaceDeformer>() != nullptr;
    // Engine sound.
    if (machinesound) {
        float volume = machineSoundLowValue, pitch = idlePitch;
        if (isActuallyMoving && isOnDeformableSnow)
            volume = machineSoundPressureValue, pitch = pressurePitch;
        else if (isActuallyMoving)
            volume = machineSoundHighValue, pitch = movingPitch;
        // Closes a fixed share of the gap per frame, 6 / 60 = 10 % at 60 frames a second; the
        // clamp prevents overshoot on long frames.
        machinesound->volume += (volume - machinesound->volume) * std::clamp(soundLerpSpeed * dt, 0.f, 1.f);
        if (controlPitch)
            machinesound->pitch += (pitch - machinesound->pitch) * std::clamp(pitchLerpSpeed * dt, 0.f, 1.f);
    }
    // Tyres.
    for (auto& t : _tyres)
        if (TyreSpin* spin = t.get()) spin->SetEnabled(shouldMove && hasTarget);
}

void CarMovementControls::FixedUpdate() {
    if (!shouldMove || !hasTarget) return;
    const float dt = engine::Time::deltaTime();
    const float speed = movingSpeed * (isOnDeformableSnow ? deformSpeedMultiplier : 1.f);
    Vector3 pos = transform()->position();
    Vector3 to = currentTargetPosition - pos;
    to.y = 0;
    // Within 0.01 units of the target there is no usable heading, so the vehicle keeps its
    // rotation.
    if (to.sqrMagnitude() > 1e-4f)
        transform()->SetRotation(engine::Quaternion::Slerp(
            transform()->rotation(), engine::Quaternion::LookRotation(to.normalized(), Vector3::up),
            rotationSpeed * dt));
    // Covers a share of the remaining way: with the defaults and a 0.01 s step, 8 * 8 * 0.01 = 64
    // %, or 51.2 % on snow. The clamp ends longer steps on the target.
    transform()->SetPosition(
        Vector3::Lerp(pos, currentTargetPosition, std::clamp(speed * positionLerpSpeed * dt, 0.f, 1.f)));
}

// ---------------------------------------------------------------- pressing volume

void SnowRemoverTrigger::OnTriggerStay(engine::Collider* other) {
    // snowLayer is a bit mask: layer 3 is tested as bit value 8.
    if (!other || !(snowLayer & (1 << other->gameObject()->layer()))) return;
    auto* deformer = other->GetComponent<SnowSurfaceDeformer>();
    if (!deformer || !deformer->enabled()) return;
    deformTimer += engine::Time::deltaTime();
    // With 0.02 s between calls, the default 0.03 presses on every second call; the surplus is
    // dropped. All overlapped snow shares this timer.
    if (deformTimer < deformInterval) return;
    deformTimer = 0;
    Vector3 point = other->ClosestPoint(transform()->position());
    deformer->DeformAtWorldPoint(point, radiusMultiplier, strengthMultiplier);
    if (snowHitParticles) {
        snowHitParticles->transform()->SetPosition(particleSpawnPoint ? particleSpawnPoint->position() : point);
        if (!snowHitParticles->isPlaying()) snowHitParticles->Play();
    }
    // The bottle game's toggle decides only while that game runs; during the snow game it never does.
    if (engine::Toggle* bottleToggle = kit::LiveVibrationToggle("Bottle Opener");
        bottleToggle && !bottleToggle->isOn()) {
        engine::PlayerPrefs::SetInt(kit::kVibrationKey, 0);
        engine::Log::Info("Vib");
    }
}

// Any collider leaving stops the spray; if snow is still overlapped, the next press starts it
// again.
void SnowRemoverTrigger::OnTriggerExit(engine::Collider*) {
    if (snowHitParticles && snowHitParticles->isPlaying()) snowHitParticles->Stop();
}

// ---------------------------------------------------------------- mission display

void SnowMissionManager::Start() {
    SnowSurfaceDeformer* s = snowSurface.get();
    if (!s) return;
    // The handlers hold a reference that can turn null instead of a bare this, so an event
    // arriving after the manager is gone does nothing.
    engine::Ref<SnowMissionManager> self = Self<SnowMissionManager>();
    progressId_ = s->OnSnowProgressChanged.Add([self](float p) {
        if (auto* m = self.get()) m->HandleProgressChanged(p);
    });
    completedId_ = s->OnMissionCompleted.Add([self] {
        if (auto* m = self.get()) m->HandleMissionCompleted();
    });
    // The surface reports progress only when pressed, so the display is filled once here.
    HandleProgressChanged(s->CurrentClearedPercent);
}

void SnowMissionManager::OnDestroy() {
    // The surface may have been destroyed first, leaving nothing to unsubscribe from.
    if (SnowSurfaceDeformer* s = snowSurface.get()) {
        s->OnSnowProgressChanged.Remove(progressId_);
        s->OnMissionCompleted.Remove(completedId_);
    }
}

void SnowMissionManager::HandleProgressChanged(float percent) {
    // The slider takes a fraction and the text a percentage: 47.6 becomes 0.476 and 48%.
    if (progressSlider) progressSlider->SetValue(percent / 100.f);
    if (progressText) progressText->text = engine::fmt::Format("Snow Cleared: {0:0}%", percent);
}

void SnowMissionManager::ShowAd() { shell::ShowInterstitialOnGameBack(); }

void SnowMissionManager::HandleMissionCompleted() {
    engine::Log::Info("Snow removal mission completed!");
    // The surface's event arrives at once; the manager's own event of the same name follows two
    // seconds later.
    Invoke("OnMissionCompleted", 2.f, [this] { OnMissionCompleted.Invoke(); });
}

}  // namespace games::snow
