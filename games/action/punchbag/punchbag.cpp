/*
 * Turns a tap into a push on a hanging bag and makes a mesh wobble like a soft body. LateUpdate
 * filters the tap, and Punch casts a ray and, on a hit, drives the rigid body and then tells the
 * shake, score, particle and sound companions, each of which may be absent. UpdaterMesh works
 * apart from that on the fixed step: its vertices chase the moving transform on springs, so the
 * wobble comes from motion and no call from the punch is needed.
 */
#include "games/action/punchbag/punchbag.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"

namespace games::punchbag {

using engine::Vector2;
using engine::Vector3;

// ---- companions

void CameraShake_PunchingBag::Shake() {
    // Sets the time instead of adding to it, so quick punches restart the shake and don't pile it
    // up.
    if (impulse) impulse->shakeDuration = seconds;
}

void ScoreManager::Start() {
    CurrentScore = 0;
    if (ScoreDisplay) ScoreDisplay->text = std::to_string(CurrentScore);
}

void ScoreManager::UpdateScore() {
    ++CurrentScore;
    if (ScoreDisplay) ScoreDisplay->text = std::to_string(CurrentScore);
}

void HitParticleManager::ChangePos(Vector3 point) {
    if (!obj || !Particle) return;
    engine::Transform* carrier = obj->transform();
    carrier->SetPosition(point);
    // The depth is replaced in local space, so this has to follow the move to the world point,
    // which would overwrite it.
    Vector3 local = carrier->localPosition();
    local.z = Z_FixPosition;
    carrier->SetLocalPosition(local);
    engine::Transform* look = Particle->transform();
    // The copy hangs under the carrier and takes the original's local pose, which keeps its offset
    // from the hit point. Copies still alive from earlier hits move along with the carrier.
    engine::GameObject* copy = engine::Instantiate(Particle.get(), carrier);
    copy->transform()->SetLocalPosition(look->localPosition());
    copy->transform()->SetLocalRotation(look->localRotation());
    copy->transform()->SetLocalScale(look->localScale());
    copy->SetActive(true);
}

void SoundManager_PunchingBag::Start() {
    // Both are given back when the game is left.
    kit::Settings(this).VSync(0).FrameRate(frameRate);
}

void SoundManager_PunchingBag::PlayHitClip() {
    if (BagHitSource) BagHitSource->Play();
    kit::Buzz(kit::Burst::Medium);
}

// ---- the punch

void BagPunchUsingForce::Awake() {
    const int layer = engine::LayerMask::NameToLayer("TransparentFX");
    if (layer < 0) {
        engine::Log::Warning("[BagPunchUsingForce] no layer \"TransparentFX\"; the bag cannot be punched");
        return;
    }
    gameObject()->SetLayer(layer);
}

void BagPunchUsingForce::LateUpdate() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // A tap on the home or next-game button leaves; it punches nothing.
    if (auto* es = engine::EventSystem::current(); es && es->IsPointerOverGameObject()) return;
    const Vector3 m = engine::Input::mousePosition();
    Punch({m.x, m.y});
}

// Returns true only when the bag was hit. Each early return comes before any change, so a miss
// neither scores nor disturbs the swing.
bool BagPunchUsingForce::Punch(Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !Rb) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return false;
    // Only the nearest hit is looked at, so a collider on another layer in front of the bag blocks
    // the punch.
    if (!hit.collider || hit.collider->gameObject()->layer() != engine::LayerMask::NameToLayer("TransparentFX"))
        return false;
    // The old swing is cancelled first. As VelocityChange ignores mass, each punch then gives the
    // same speed, ForceIntensity, however the bag was moving.
    Rb->SetVelocity(Vector3::zero);
    const Vector3 centre = cam->WorldToScreenPoint(transform()->position());
    Vector3 d = Vector3{screen.x, screen.y, 0} - centre;
    // A tap right on the centre has no direction to normalize and pushes nothing, yet it still
    // counts as a hit and scores.
    d = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero;
    Rb->AddForce(d * ForceIntensity, engine::ForceMode::VelocityChange);
    if (m_CameraShake) m_CameraShake->Shake();
    if (m_ScoreManager) m_ScoreManager->UpdateScore();
    if (m_HitParticleManager) m_HitParticleManager->ChangePos(hit.point);
    if (m_SoundManager) m_SoundManager->PlayHitClip();
    return true;
}

// ---- the soft body

void UpdaterMesh::Vertex::Shake(Vector3 target, float mass, float stiffness, float damping) {
    // Works in steps, not seconds, so the feel depends on the fixed rate, and mass must not be 0.
    // With the target 1 away, stiffness 0.5, mass 1 and damping 0.75, the vertex moves to 0.375,
    // then 0.89, then overshoots to about 1.32 and swings back.
    Force = (target - Position) * stiffness;
    const Vector3 a = Force / mass;
    velocity = (a + velocity) * damping;
    Position = Position + velocity;
    if ((a + Force + velocity).magnitude() < 0.001f) Position = target;
}

void UpdaterMesh::Start() {
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        engine::Log::Warning("[UpdaterMesh] no mesh to wobble");
        return;
    }
    // Read before mesh() gives the filter its own copy; this one keeps the designed shape that the
    // vertices spring back to.
    orignalMesh = filter->sharedMesh();
    meshClone = filter->mesh();  // the filter's own copy, shown from now on
    meshClone->MarkDynamic();
    const engine::Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const auto& designed = orignalMesh->vertices();
    jv.resize(designed.size());
    for (size_t i = 0; i < designed.size(); ++i) {
        jv[i].ID = static_cast<int>(i);
        // Vertices live in world space and start on their targets, so nothing wobbles until the
        // transform moves.
        jv[i].Position = toWorld.MultiplyPoint3x4(designed[i]);
    }
}

void UpdaterMesh::FixedUpdate() {
    if (!meshClone || !orignalMesh) return;
    const auto& designed = orignalMesh->vertices();
    // Each step starts again from the designed shape, so blending errors can't add up.
    vertexArray.assign(designed.begin(), designed.end());
    auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    const engine::Bounds bounds = renderer ? renderer->bounds() : engine::Bounds{};
    // The lower bound on the half height keeps the division below finite for a flat mesh or a
    // missing renderer.
    const float centreY = bounds.center.y, h = std::max(1e-4f, bounds.extents.y);
    const engine::Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const engine::Matrix4x4 toLocal = toWorld.inverse();
    for (Vertex& v : jv) {
        const Vector3& rest = designed[static_cast<size_t>(v.ID)];
        const Vector3 target = toWorld.MultiplyPoint3x4(rest);
        v.Shake(target, Mass, Stiffness, Damping);
        const Vector3 p = toLocal.MultiplyPoint3x4(v.Position);
        // The wobble grows with height. With Intensity 1, centre 2 and half height 1, a vertex at
        // y 3 gets k = 1, one at 2 gets 0.5 and one at 1 gets 0 and keeps its designed place.
        const float k = std::clamp(Intensity * (1 - ((centreY + h) - target.y) / (2 * h)), 0.f, 1.f);
        vertexArray[static_cast<size_t>(v.ID)] = rest + (p - rest) * k;
    }
    meshClone->SetVertices(vertexArray);
}

}  // namespace games::punchbag
