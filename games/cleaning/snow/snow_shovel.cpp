/*
 * Clears snow by lowering bytes in a mask that a shader reads, and moves the shovel that does it.
 * A screen point or the shovel's tip is turned into a texture coordinate by a ray, and both routes
 * end in PaintAtUV, which changes the mask, uploads it and refreshes the progress. RefreshProgress
 * is the one place that tells the slider and the listeners, and that announces the cleared
 * surface. The painter's Awake must succeed before stamps have an effect; until then painting,
 * clearing and resetting return at once. The progress display follows the painter through its
 * events and asks for the value once at its start.
 */
#include "games/cleaning/snow/snow_shovel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace games::snow {

using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

namespace {
// Halves go to the even neighbour.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// ---------------------------------------------------------------- SnowRemovalPainter

void SnowRemovalPainter::Awake() {
    // Fills in references that were left empty; those set by the designer stay as they are.
    if (autoAssignFromThisObject) {
        if (!targetRenderer) targetRenderer = GetComponent<engine::Renderer>();
        if (!targetCollider) targetCollider = GetComponent<engine::Collider>();
    }
    if (!inputCamera) inputCamera = engine::Camera::main();
    // A missing part is logged and ends Awake with isInitialized still false, which is what turns
    // the later calls into no-ops.
    if (!targetRenderer) return engine::Log::Error("[SnowRemovalPainter] Target Renderer is missing.");
    if (!targetCollider) return engine::Log::Error("[SnowRemovalPainter] Target Collider is missing.");
    if (snowRemovalShader.empty() || !engine::Shader::Find(snowRemovalShader))
        return engine::Log::Error("[SnowRemovalPainter] Snow Removal Shader is missing.");
    Initialise();
}

void SnowRemovalPainter::Initialise() {
    runtimeMaterial = engine::Material::Create(snowRemovalShader);
    if (snowTexture) runtimeMaterial->SetTexture("_SnowTex", snowTexture);
    if (iceTexture) runtimeMaterial->SetTexture("_IceTex", iceTexture);
    // Snow and ice repeat by the tiling, but the mask gets no scale of its own here: it has to
    // cover the surface once, or one stamp would show in several places.
    runtimeMaterial->SetTextureScale("_SnowTex", textureTiling);
    runtimeMaterial->SetTextureScale("_IceTex", textureTiling);
    // Raised to at least 1 before the texture, the pixel count and the buffer are sized from it,
    // so that all three agree. At 1024 that is 1,048,576 pixels.
    maskResolution = std::max(1, maskResolution);
    maskTexture = engine::Texture2D::Create(maskResolution, maskResolution, engine::TextureFormat::R8, false);
    maskTexture->name = "SnowMask_Runtime";
    // Clamping keeps the bilinear filter from mixing in the opposite border at the mask's edges.
    maskTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
    maskTexture->SetFilterMode(engine::FilterMode::Bilinear);
    totalPixelCount = static_cast<long>(maskResolution) * maskResolution;
    maskPixels.assign(static_cast<size_t>(totalPixelCount), 255);
    Upload();
    runtimeMaterial->SetTexture("_MaskTex", maskTexture);
    targetRenderer->SetSharedMaterial(runtimeMaterial);
    isInitialized = true;
    RefreshProgress(true);
}

// The byte buffer is the master copy and the texture follows it, so a change to maskPixels shows
// only after this call. The whole mask is sent, not just the stamped part.
void SnowRemovalPainter::Upload() {
    maskTexture->LoadRawTextureData(maskPixels);
    maskTexture->Apply(false);
}

void SnowRemovalPainter::Update() {
    if (!isInitialized || !paintOnMouse || !engine::Input::GetMouseButton(0)) return;
    Vector3 m = engine::Input::mousePosition();
    PaintFromScreenPosition({m.x, m.y});
}

void SnowRemovalPainter::PaintFromScreenPosition(Vector2 screen) {
    if (!isInitialized || !inputCamera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(inputCamera->ScreenPointToRay(screen), hit, 500.f, raycastMask)) return;
    // The ray stops at the nearest hit, so an object in front of the snow shields it from the
    // finger.
    if (hit.collider.get() != targetCollider.get()) return;
    PaintAtUV(hit.textureCoord);
}

void SnowRemovalPainter::PaintAtWorldPosition(Vector3 world) {
    if (!targetCollider) return;
    engine::RaycastHit hit;
    // Starts 3 above the point and reaches 10 down, so a tip slightly under the surface still
    // finds it. The ray is tested against the target collider alone; other objects in between do
    // not matter.
    engine::Ray ray(world + Vector3::up * 3.f, Vector3::down);
    if (targetCollider->Raycast(ray, hit, 10.f)) PaintAtUV(hit.textureCoord);
}

void SnowRemovalPainter::PaintAtUV(Vector2 uv) {
    if (!isInitialized) return;
    const int res = maskResolution;
    // Maps 0..1 onto the pixels 0..res - 1. At 1024, u = 0.5 gives 511.5, which goes to the even
    // 512.
    const int cx = RoundEven(uv.x * (res - 1)), cy = RoundEven(uv.y * (res - 1));
    const int r = brushRadius;
    bool changed = false;
    for (int dy = -r; dy <= r; ++dy) {
        const int y = cy + dy;
        // Rows and columns outside the mask are skipped one by one, so a brush over the edge keeps
        // the part that lies inside.
        if (y < 0 || y >= res) continue;
        for (int dx = -r; dx <= r; ++dx) {
            const int x = cx + dx;
            if (x < 0 || x >= res || dx * dx + dy * dy > r * r) continue;
            uint8_t& px = maskPixels[static_cast<size_t>(y) * res + x];
            // Skipping cleared pixels also keeps removedPixelCount right, as a pixel is counted
            // just once, when it reaches 0.
            if (px == 0) continue;
            float f = 1.f;
            // The soft brush falls off linearly from the centre to nothing at the rim. With radius
            // 28, a pixel 14 away gets f = 0.5, so at full strength it loses 128 (127.5 to even)
            // and drops from 255 to 127; a second stamp clears it. The max in the divisor allows a
            // radius of 0, which touches the centre pixel alone.
            if (useSoftBrush)
                f = std::clamp(1.f - std::sqrt(static_cast<float>(dx * dx + dy * dy)) / std::max(1, r), 0.f, 1.f);
            int amount = RoundEven(brushStrength * 255.f * f);
            int next = std::max(static_cast<int>(px) - amount, 0);
            if (next == px) continue;
            px = static_cast<uint8_t>(next);
            if (next == 0) ++removedPixelCount;
            changed = true;
        }
    }
    // A stamp that alters no pixel costs no upload and raises no event.
    if (!changed) return;
    Upload();
    RefreshProgress(false);
}

void SnowRemovalPainter::RefreshProgress(bool force) {
    // A stamp keeps the count as it goes; a forced refresh counts the whole mask again.
    if (force) removedPixelCount = static_cast<long>(std::count(maskPixels.begin(), maskPixels.end(), uint8_t{0}));
    currentProgress =
        totalPixelCount > 0 ? static_cast<float>(removedPixelCount) / static_cast<float>(totalPixelCount) : 0.f;
    // The new share is passed on before the completion below, so a display shows the final figure
    // by the time it hears that the surface is cleared.
    if (progressSlider) progressSlider->SetValue(currentProgress);
    OnProgressChanged.Invoke(currentProgress);
    if (force || logProgress)
        engine::Log::Info(engine::fmt::Format("[SnowRemovalPainter] Progress: {0:F1}%", currentProgress * 100.f));
    // Only pixels at 0 count, not half-worn ones. With the default 0.95 and a 1024 mask, 996,148
    // pixels must be cleared.
    if (currentProgress >= completeThreshold) {
        // Cleared is announced once; only snowing the surface over again arms it anew.
        if (clearedAnnounced_) return;
        clearedAnnounced_ = true;
        ++completions_;
        OnSnowFullyCleared.Invoke();
        // The event above goes out at once, while this second signal for the completion display
        // follows a second later.
        Invoke("ShowRemovalCompleteUI", 1.f, [this] { ShowRemovalCompleteUI(); });
    } else {
        clearedAnnounced_ = false;
    }
}

void SnowRemovalPainter::ClearAllSnow() {
    if (!isInitialized) return;
    std::fill(maskPixels.begin(), maskPixels.end(), uint8_t{0});
    Upload();
    // The fill bypasses the running count, so the forced refresh has to count anew. It also
    // announces the surface as cleared, just as painting would.
    RefreshProgress(true);
}

void SnowRemovalPainter::ResetSnow() {
    if (!isInitialized) return;
    std::fill(maskPixels.begin(), maskPixels.end(), uint8_t{255});
    Upload();
    RefreshProgress(true);
}

// ---------------------------------------------------------------- ShovelMouseDigController

void ShovelMouseDigController::Awake() {
    if (!inputCamera) inputCamera = engine::Camera::main();
    if (!shovelRoot) shovelRoot = transform();
    if (!shovelVisual) shovelVisual = transform();
    if (!shovelTip) shovelTip = transform();
    // The rest pose that both dig methods return to. It is read before the collider check, so
    // StopDig has a real pose even when Awake ends early.
    visualStartPos_ = shovelVisual->localPosition();
    visualStartEuler_ = shovelVisual->localEulerAngles();
    if (!snowSurfaceCollider) {
        engine::Log::Error("[ShovelMouseDigController] Snow surface collider is missing.");
        return;
    }
    // Stands in for the surface beyond its edges. It is set once here and does not follow a
    // surface that moves later.
    dragPlane = engine::Plane(SurfaceUp(), snowSurfaceCollider->bounds().center);
    isInitialized = true;
}

Vector3 ShovelMouseDigController::SurfaceUp() const {
    return snowSurfaceCollider ? snowSurfaceCollider->transform()->up().normalized() : Vector3::up;
}

// Tries the real surface first and then the endless plane, so a drag that runs off the edge still
// has a target. On false, point is left unchanged.
bool ShovelMouseDigController::TryGetMousePointOnSurface(Vector2 screen, Vector3& point) const {
    if (!inputCamera || !snowSurfaceCollider) return false;
    engine::Ray ray = inputCamera->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (snowSurfaceCollider->Raycast(ray, hit, 500.f)) {
        point = hit.point;
        return true;
    }
    float d = Vector3::Dot(ray.direction, dragPlane.normal);
    // A ray parallel to the plane has no crossing to compute.
    if (engine::Mathf::Approximately(d, 0.f)) return false;
    float enter = 0;
    if (!dragPlane.Raycast(ray, enter) || enter < 0) return false;
    point = ray.GetPoint(enter);
    return true;
}

void ShovelMouseDigController::StartDig() {
    if (!playDigAnimation) return;
    moveLoop_.Kill();
    rotateLoop_.Kill();
    // StopDig's return tweens have no handles of their own, so a quick new press ends them through
    // their target. Otherwise they would pull against the new loops.
    engine::TweenManager::Kill(shovelVisual.get());
    shovelVisual->SetLocalPosition(visualStartPos_);
    shovelVisual->SetLocalEulerAngles(visualStartEuler_);
    // The loops aim at values worked out from the rest pose, not from the present one, so repeated
    // digs do not make the shovel drift.
    moveLoop_ = DO::LocalMoveY(shovelVisual.get(), visualStartPos_.y - digMoveDown, digMoveDuration)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
    rotateLoop_ =
        DO::LocalRotate(shovelVisual.get(), visualStartEuler_ + Vector3(digRotateAmount, 0, 0), digRotateDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void ShovelMouseDigController::StopDig() {
    // The loops are endless and must end before the return tweens move the same transform.
    moveLoop_.Kill();
    rotateLoop_.Kill();
    if (shovelVisual) {
        DO::LocalMove(shovelVisual.get(), visualStartPos_, 0.12f).SetEase(engine::Ease::OutQuad);
        DO::LocalRotate(shovelVisual.get(), visualStartEuler_, 0.12f).SetEase(engine::Ease::OutQuad);
    }
    if (digParticles && digParticles->isPlaying()) digParticles->Stop();
}

void ShovelMouseDigController::OnDisable() { StopDig(); }

void ShovelMouseDigController::Update() {
    if (!isInitialized || !useMouseInput) return;
    const float dt = engine::Time::deltaTime();
    Vector3 m = engine::Input::mousePosition();
    Vector2 screen(m.x, m.y);
    // Input.
    if (engine::Input::GetMouseButtonDown(0)) {
        Vector3 p;
        if (TryGetMousePointOnSurface(screen, p)) {
            isDragging = true;
            targetWorldPosition = p;
            // Starting from the shovel's present place makes the first movement step count just
            // this frame's travel.
            lastFramePosition = shovelRoot->position();
            StartDig();
        }
    } else if (engine::Input::GetMouseButton(0) && isDragging && followWhileHolding) {
        Vector3 p;
        if (TryGetMousePointOnSurface(screen, p)) targetWorldPosition = p;
    }
    // Tested apart from the press, so a press and release within one frame still ends the drag.
    if (engine::Input::GetMouseButtonUp(0)) {
        isDragging = false;
        StopDig();
        paintTimer = 0;
    }
    // Movement.
    if (isDragging) {
        const Vector3 up = SurfaceUp();
        Vector3 goal = targetWorldPosition + up * heightOffset;
        // Uses the direction found in an earlier frame, since this frame's is known only after the
        // move.
        if (moveDirection.sqrMagnitude() > 1e-4f) goal += moveDirection * forwardOffset;
        // At 60 frames a second the factor is 18 / 60 = 0.3, so the shovel covers 30 percent of
        // the remaining way per frame. The clamp stops a long frame from overshooting the goal.
        Vector3 pos = Vector3::Lerp(shovelRoot->position(), goal, std::clamp(dt * moveLerpSpeed, 0.f, 1.f));
        shovelRoot->SetPosition(pos);
        Vector3 delta = pos - lastFramePosition;
        delta.y = 0;
        // A step of a thousandth of a unit or less keeps the old direction, so a resting shovel
        // does not turn about on tiny movements.
        if (delta.sqrMagnitude() > 1e-6f) moveDirection = delta.normalized();
        if (rotateTowardMoveDirection && moveDirection.sqrMagnitude() > 1e-4f)
            shovelRoot->SetRotation(engine::Quaternion::Slerp(
                shovelRoot->rotation(), engine::Quaternion::LookRotation(moveDirection, up), dt * rotationLerpSpeed));
        lastFramePosition = pos;
    }
    // Painting.
    if (isDragging && removeSnowWhileDragging && snowPainter && shovelTip) {
        paintTimer += dt;
        // Runs after the movement, so the stamp lands at this frame's tip. The remainder is
        // dropped: with 0.025 at 60 frames a second, it stamps on every second frame.
        if (paintTimer >= paintInterval) {
            paintTimer = 0;
            snowPainter->PaintAtWorldPosition(shovelTip->position());
            if (digParticles && !digParticles->isPlaying()) digParticles->Play();
        }
    }
    // Effects.
    if (digLoopAudio) {
        if (isDragging && !digLoopAudio->isPlaying()) digLoopAudio->Play();
        if (!isDragging && digLoopAudio->isPlaying()) digLoopAudio->Stop();
    }
}

// ---------------------------------------------------------------- ShovelSnowInteractor

void ShovelSnowInteractor::Update() {
    if (!paintWhileDragging || !snowPainter || !shovelTip) return;
    if (engine::Input::GetMouseButton(0)) {
        // Needs no hit on the surface by the finger; a held button is enough, and the tip alone
        // decides where the stamp goes.
        timer += engine::Time::deltaTime();
        if (timer >= paintInterval) {
            timer = 0;
            snowPainter->PaintAtWorldPosition(shovelTip->position());
        }
    } else {
        timer = 0;
    }
}

// ---------------------------------------------------------------- SnowProgressUI

void SnowProgressUI::OnEnable() {
    if (!painter) return;
    // The callbacks hold a reference that is checked on each call, not a bare this, so an event
    // arriving after the display is gone does nothing.
    engine::Ref<SnowProgressUI> self = Self<SnowProgressUI>();
    progressId_ = painter->OnProgressChanged.Add([self](float p) {
        if (auto* s = self.get()) s->HandleProgressChanged(p);
    });
    completedId_ = painter->OnSnowFullyCleared.Add([self] {
        if (auto* s = self.get()) s->HandleCompleted();
    });
}

void SnowProgressUI::OnDisable() {
    if (!painter) return;
    painter->OnProgressChanged.Remove(progressId_);
    painter->OnSnowFullyCleared.Remove(completedId_);
    progressId_ = completedId_ = 0;
}

void SnowProgressUI::Start() {
    if (completePanel) completePanel->SetActive(false);
    // The painter may have sent its first progress before this display was listening, so the value
    // is fetched once.
    if (painter) HandleProgressChanged(painter->Progress01());
}

void SnowProgressUI::HandleProgressChanged(float progress) {
    if (slider) slider->SetValue(progress);
    // Rounds halves to even: 0.125 is 12.5 percent and reads "12%".
    if (percentageText) percentageText->text = std::to_string(RoundEven(progress * 100.f)) + "%";
}

void SnowProgressUI::HandleCompleted() {
    if (completePanel) completePanel->SetActive(true);
}

}  // namespace games::snow
