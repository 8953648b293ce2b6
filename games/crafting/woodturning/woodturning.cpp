/*
 * Runs the lathe in the scene. A touch moves the chisel, the chisel sweeps a polygon from its
 * previous to its current position, and when that sweep's box meets the piece's outer edge the
 * piece is cut. Each change of the piece refreshes its edge and then runs the registered actions,
 * through which the solid and the silhouette rebuild their meshes. Parts cut off become
 * short-lived objects of their own, and a piece cut through its middle starts a delayed reset that
 * puts a new one on the lathe.
 */
#include "games/crafting/woodturning/woodturning.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/crafting/woodturning/woodturning_flow.h"
#include "games/crafting/woodturning/woodturning_hud.h"

namespace games::woodturning {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// ---- TurningController

TurningController::TurningController(const TurningController& other)
    : engine::Behaviour(other),
      width(other.width),
      height(other.height),
      circumferenceSegmentCount(other.circumferenceSegmentCount) {}

void TurningController::Awake() {
    // Held once per piece and cleared, not reallocated, on every change.
    edge.reserve(256);
    bounds.reserve(256);
}

// A piece that was given a polygon beforehand, as a chip is, keeps it; any other starts as a full
// rectangle.
void TurningController::Start() {
    if (hasPolygon && polygon.size() > 2) {
        ExtractEdge();
        PostShapeChange();
    } else {
        ResetState();
    }
    if (WoodTunning_Manager* m = WoodTunning_Manager::instance.get()) m->WoodForTunningResetted();
}

// Uses the local position, so the profile and the chisel's sweep share one frame only while both
// objects sit in the same parent space.
Vector2 TurningController::Origin() const {
    Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void TurningController::ResetState() {
    polygon = MakeRectangle(Origin(), width, height);
    hasPolygon = true;
    // The edge has to be refreshed before the actions run, because the mesh builders read it.
    ExtractEdge();
    PostShapeChange();
}

// The namespace is spelled out because the member of the same name hides the free function.
void TurningController::ExtractEdge() { woodturning::ExtractEdge(hasPolygon ? &polygon : nullptr, edge, bounds); }

bool TurningController::OverlapChisel(const BoundingBox& box) const { return OverlapsAny(bounds, box); }

// Actions run in the order they were added and are not removed here, so one that refers to an
// object must cope with that object being gone.
void TurningController::AddPostShapeChangeAction(std::function<void()> action) {
    postChangeShapeAction.push_back(std::move(action));
}

void TurningController::PostShapeChange() {
    for (auto& action : postChangeShapeAction)
        if (action) action();
}

void TurningController::Clip(const TurningChisel& chisel) {
    // After a cut through the middle this ignores further cuts until the reset, which also keeps a
    // second reset from being started here.
    if (!hasPolygon) return;
    CutResult cut = CutProfile(polygon, chisel.Polygon(), Origin());
    for (const Path& chip : cut.chips) CreateDetachedObject(chip);
    // Set before ExtractEdge, which reads it. Without a piece the edge and the boxes become empty,
    // so the meshes are rebuilt from nothing and OverlapChisel finds no contact.
    hasPolygon = cut.hasPiece;
    polygon = std::move(cut.piece);
    ExtractEdge();
    PostShapeChange();
    if (hasPolygon) {
        if (WoodTunning_Manager* m = WoodTunning_Manager::instance.get())
            m->UpdatePolygonCountOnTunning(static_cast<int>(polygon.size()));
    } else {
        StartCoroutine(HardReset_Custom());
    }
}

void TurningController::CreateDetachedObject(const Path& chip) {
    GameObject* go = GameObject::Create("DetachedSubject", transform()->parent());
    // The chip's polygon keeps the coordinates of the piece it came from, so the new object must
    // have the same local position for the outline to match its origin.
    go->transform()->SetLocalPosition(transform()->localPosition());
    go->transform()->SetLocalRotation(transform()->localRotation());
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    if (auto* own = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(own->sharedMaterial());
    auto* piece = go->AddComponent<TurningController>();
    // Filled in before the controller's Start, which would otherwise replace the chip with a full
    // rectangle.
    piece->polygon = chip;
    piece->hasPolygon = true;
    // The full piece's size, not the chip's, because the texture is laid out in units of the full
    // length.
    piece->width = width;
    piece->height = height;
    piece->circumferenceSegmentCount = circumferenceSegmentCount;
    // Comes after the controller and its segment count, since the builder's Awake looks up the one
    // and reads the other.
    go->AddComponent<TurningMeshBuilder>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->AddTorque(go->transform()->right() * 1000.f);
    // The first vertex is the chip's left end: for a chip starting at x = 1.545 its grid X is
    // 6328, so the chip is pushed right. Zero also goes right.
    const float towards = chip.front().X < 0 ? -1.f : 1.f;
    body->AddForce(Vector3(towards * 1000.f, 0.f, 0.f));
    go->AddComponent<DetachedChip>();
}

// Runs after the piece was cut away completely: clears the stage, waits a second and makes sure
// there is wood again. hardResetRunning stays true for the whole of it.
engine::Routine TurningController::HardReset_Custom() {
    hardResetRunning = true;
    WoodTunning_Manager* m = WoodTunning_Manager::instance.get();
    if (m) m->TurnoffFinalizeButton();
    engine::Log::Info("HardReset_Custom");
    if (m) m->ChangeIsMoveChasel(false);
    GameManager_WoodTunning* gm = GameManager_WoodTunning::instance.get();
    if (gm && m)
        if (TurningState* turning = gm->Turning())
            turning->ResetChiselPosition_Custom(m->GetChasselStartPosition(), 0.5f);
    co_await engine::WaitForSecondsRealtime(1.f);
    // Both managers are looked up again after the wait, because either may have been destroyed
    // meanwhile; the earlier pointers must not be used past this point.
    if ((gm = GameManager_WoodTunning::instance.get())) gm->ResetState();
    // Whatever stage the game moved to meanwhile, the lathe holds a piece again.
    if (!hasPolygon) ResetState();
    if ((m = WoodTunning_Manager::instance.get())) m->ChangeIsMoveChasel(true);
    hardResetRunning = false;
}

// ---- meshes

void TurningMeshBuilder::Awake() {
    controller = GetComponent<TurningController>();
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "TurnedWood";
    mesh->MarkDynamic();
    // The filter shares this one mesh object, so later updates rewrite it in place and need not
    // assign it again.
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
    TurningController* c = controller.get();
    if (!c) {
        engine::Log::Error("[TurningMeshBuilder] no TurningController on " + gameObject()->name);
        return;
    }
    // The table must cover the segment count before the first build.
    SinCosTable::Calculate(c->circumferenceSegmentCount);
    // The piece may outlive this builder, so the action holds a reference that it checks on each
    // call, not a bare this.
    engine::Ref<TurningMeshBuilder> self = Self<TurningMeshBuilder>();
    c->AddPostShapeChangeAction([self] {
        if (auto* b = self.get()) b->UpdateMesh();
    });
}

// Called on each shape change. The edge is passed by pointer, and the scratch carries the triangle
// list's state from one rebuild to the next.
void TurningMeshBuilder::UpdateMesh() {
    TurningController* c = controller.get();
    if (!c || !mesh) return;
    RevolveInput in{&c->edge, c->Origin(), c->width, c->height, c->circumferenceSegmentCount};
    BuildRevolvedMesh(in, *mesh, scratch_);
}

void TurningMeshProjectionBuilder::Start() {
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "TurnedSilhouette";
    mesh->MarkDynamic();
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
    TurningController* c = controller.get();
    if (!c) {
        engine::Log::Error("[TurningMeshProjectionBuilder] no piece to follow");
        return;
    }
    engine::Ref<TurningMeshProjectionBuilder> self = Self<TurningMeshProjectionBuilder>();
    c->AddPostShapeChangeAction([self] {
        if (auto* b = self.get()) b->UpdateMesh();
    });
    // The piece's own Start may already have run its actions before this one was added, so the
    // first silhouette is built directly.
    UpdateMesh();
}

void TurningMeshProjectionBuilder::UpdateMesh() {
    TurningController* c = controller.get();
    if (!c || !mesh) return;
    BuildSilhouetteMesh(c->edge, c->Origin(), *mesh);
}

// ---- chips

void DetachedChip::Start() { StartCoroutine(Expire()); }

engine::Routine DetachedChip::Expire() {
    // The frame in which the chip was made is not counted towards its lifetime.
    co_await engine::NextFrame();
    float clock = 0.f;
    while (clock < kLifetime) {
        co_await engine::NextFrame();
        clock += engine::Time::deltaTime();
    }
    engine::Destroy(gameObject());
}

// ---- the chisel's drag

void TouchDragChisel::Start() {
    mainCamera = engine::Camera::main();
    // Read once: a camera that later moves along z would make LathePoint project to the wrong
    // depth.
    if (engine::Camera* cam = mainCamera.get()) mainCameraZPos = cam->transform()->position().z;
    maxDragSpeed = maxDragSpeedNormal;
}

bool TouchDragChisel::LathePoint(Vector2 screen, Vector2& out) const {
    engine::Camera* cam = mainCamera.get();
    if (!cam) return false;
    // The depth given is the distance from the camera to the plane z = 0, where the lathe lies: a
    // camera at z = -10 passes 10.
    Vector3 w = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, -mainCameraZPos));
    out = {w.x, w.y};
    return true;
}

// Follows the first touch only. A drag starts when the finger goes down within dragRadius of the
// chisel and not on the interface.
void TouchDragChisel::Update() {
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        engine::EventSystem* events = engine::EventSystem::current();
        if (events && events->IsPointerOverGameObject(touch.fingerId)) {
            touched = false;
            return;
        }
        Vector2 w;
        touched = false;
        if (LathePoint(touch.position, w)) {
            Vector3 at = transform()->position();
            if ((Vector3(w.x, w.y, 0.f) - at).sqrMagnitude() < dragRadius * dragRadius) {
                previousTouchPoint = w;
                touched = true;
            }
        }
    }
    WoodTunning_Manager* m = WoodTunning_Manager::instance.get();
    if (m && !m->isMoveChasel) {
        // Letting go here means that after the lock is lifted the finger must be put down anew
        // before the chisel follows again.
        touched = false;
        return;
    }
    // The final touch event counts as movement too, so its last displacement is not lost.
    const bool moving = touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Ended;
    if (!touched || !moving) return;
    Vector2 w;
    if (LathePoint(touch.position, w)) {
        Vector2 d = MathExtension::LimitLength(w - previousTouchPoint, maxDragSpeed);
        if (d.sqrMagnitude() > 0.f) {
            Vector3 p = transform()->localPosition();
            // The axis limit is applied first and Range_Y last, so the range wins if the two
            // disagree.
            p.y = std::clamp(std::min(p.y + d.y, clampPositionY), Range_Y.x, Range_Y.y);
            p.x = std::clamp(p.x + d.x, Range_X.x, Range_X.y);
            transform()->SetLocalPosition(p);
            // Takes the finger's real position even when the step was shortened. With a limit of
            // 0.1 and a finger move of 0.5, the chisel moves 0.1 and the other 0.4 is dropped, not
            // caught up later.
            previousTouchPoint = w;
        }
    }
    if (touch.phase == engine::TouchPhase::Ended) touched = false;
}

// ---- the chisel

void TurningChisel::Start() {
    if (engine::ParticleSystem* dust = particleSystem.get()) dust->Stop();
    Vector3 p = transform()->localPosition();
    previousPosition = currentPosition = {p.x, p.y};
    auto* shape = GetComponent<ChiselShape>();
    if (!shape || shape->points.empty()) {
        engine::Log::Error("[TurningChisel] " + gameObject()->name + " has no ChiselShape: it cannot cut");
        return;
    }
    basePolygon.clear();
    float top = -1e30f;
    for (const Vector2& q : shape->points) {
        // Points are stored relative to the chisel's position; BuildClipPolygon adds the position
        // at each end of a move.
        basePolygon.push_back(shape->offset + q);
        top = std::max(top, basePolygon.back().y);
    }
    chiselDrag = GetComponent<TouchDragChisel>();
    if (TouchDragChisel* drag = chiselDrag.get()) {
        const float axis = subject ? subject->transform()->localPosition().y : 0.f;
        // Lets the highest point of the outline rise 0.001 above the axis, about 4 grid steps,
        // which is just enough to cut the piece through.
        drag->clampPositionY = axis - top + 0.001f;
    }
    ContactEnd();
    stillness_ = kStillnessLimit;
    // Set last: without a usable shape Start returns earlier and Update does nothing.
    ready_ = true;
}

void TurningChisel::ChangePosition(Vector3 position) {
    transform()->SetLocalPosition(position);
    // Both positions move together, so the jump is not swept as a cut.
    previousPosition = currentPosition = {position.x, position.y};
}

void TurningChisel::Update() {
    movedThisFrame_ = false;
    if (!ready_) return;
    TurningController* piece = subject.get();
    if (!piece) return;
    Vector3 p = transform()->localPosition();
    const Vector2 now(p.x, p.y);
    // Moves under 1e-5 are ignored but not forgotten: previousPosition stays, so slow creeping
    // adds up until it counts.
    if ((now - previousPosition).sqrMagnitude() < 1e-10f) return;
    movedThisFrame_ = true;
    currentPosition = now;
    BuildClipPolygon(basePolygon, previousPosition, currentPosition, sweep);
    WoodTunning_Manager* m = WoodTunning_Manager::instance.get();
    // Only a coarse test of boxes; the exact cut is left to Clip.
    if (piece->OverlapChisel(sweep.bound)) {
        if (engine::PlayerPrefs::GetInt("Vibration", 1) != 0) kit::Buzz(kit::Haptic::LightImpact);
        if (m) m->isCutting = true;
        // Acts on the change only, so the sound and the dust start once per contact and not on
        // each frame of cutting.
        if (!contacting) {
            contacting = true;
            ContactBegin();
        }
        piece->Clip(*this);
    } else {
        if (m) m->isCutting = false;
        if (contacting) {
            contacting = false;
            ContactEnd();
        }
    }
    previousPosition = currentPosition;
}

// Works with the flag Update set in the same frame. Once contact has ended this way, the next
// cutting move begins it anew.
void TurningChisel::LateUpdate() {
    // A chisel held still against the piece stops sounding after a moment.
    if (movedThisFrame_) stillness_ = kStillnessLimit;
    stillness_ -= engine::Time::deltaTime();
    if (stillness_ < 0.f && contacting) {
        contacting = false;
        ContactEnd();
    }
}

// A chisel that is not in contact leaves the shared sound alone, since another one may be using
// it.
void TurningChisel::OnDestroy() {
    // A chisel put away mid-cut (a stage change, another chisel) takes its carving sound with it.
    if (!contacting) return;
    contacting = false;
    if (SoundManager_WoodTunning* s = SoundManager_WoodTunning::Instance.get()) s->StopMusic();
    if (WoodTunning_Manager* m = WoodTunning_Manager::instance.get()) m->isCutting = false;
}

void TurningChisel::ContactBegin() {
    if (TouchDragChisel* drag = chiselDrag.get()) drag->OnChiselContactBegin();
    if (engine::ParticleSystem* dust = particleSystem.get()) dust->Play();
    if (SoundManager_WoodTunning* s = SoundManager_WoodTunning::Instance.get()) s->PlayMusic(s->craving, true);
}

// Also called from Start, to put the drag, the dust and the sound into their idle state before the
// first contact.
void TurningChisel::ContactEnd() {
    if (TouchDragChisel* drag = chiselDrag.get()) drag->OnChiselContactEnd();
    if (engine::ParticleSystem* dust = particleSystem.get()) dust->Stop();
    if (SoundManager_WoodTunning* s = SoundManager_WoodTunning::Instance.get()) s->StopMusic();
}

}  // namespace games::woodturning
