#pragma once
// Snow shovel: a surface drawn as snow over ice through a greyscale mask; dragging the shovel over it
// stamps soft round brushes into the mask, and the cleared share is shown and announced.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace games::snow {

class SnowRemovalPainter : public engine::Behaviour {
public:
    // Designer-set.
    engine::Ref<engine::Renderer> targetRenderer;
    engine::Ref<engine::Collider> targetCollider;
    engine::Ref<engine::Camera> inputCamera;
    std::shared_ptr<engine::Texture2D> snowTexture, iceTexture;
    std::string snowRemovalShader;        // the blending shader's name
    engine::Vector2 textureTiling{1, 1};  // how often the snow and ice pictures repeat over the surface
    int maskResolution = 1024;
    int brushRadius = 28;
    float brushStrength = 1.f;
    bool useSoftBrush = true;
    bool paintOnMouse = true;
    int raycastMask = engine::Physics::DefaultRaycastLayers;
    engine::Ref<engine::Slider> progressSlider;
    float completeThreshold = 0.95f;
    bool logProgress = false;
    bool autoAssignFromThisObject = true;
    engine::UIEvent<> onShowRemovalCompleteUI;

    // State.
    std::shared_ptr<engine::Texture2D> maskTexture;
    std::shared_ptr<engine::Material> runtimeMaterial;
    std::vector<uint8_t> maskPixels;  // one byte per pixel, row by row from v = 0: 255 snow, 0 cleared
    long totalPixelCount = 0;
    long removedPixelCount = 0;
    bool isInitialized = false;
    float currentProgress = 0;

    engine::Event<float> OnProgressChanged;
    engine::Event<> OnSnowFullyCleared;

    float Progress01() const { return currentProgress; }
    bool IsComplete() const { return currentProgress >= completeThreshold; }

    void Awake() override;
    void Update() override;

    void PaintFromScreenPosition(engine::Vector2 screen);
    void PaintAtWorldPosition(engine::Vector3 world);
    void PaintAtUV(engine::Vector2 uv);
    void RefreshProgress(bool force);
    void ClearAllSnow();
    void ResetSnow();
    const std::shared_ptr<engine::Texture2D>& GetMaskTexture() const { return maskTexture; }
    void ShowRemovalCompleteUI() { onShowRemovalCompleteUI.Invoke(); }
    // How many times the surface was announced as cleared (once until it is snowed over again).
    int completions() const { return completions_; }

private:
    void Initialise();
    void Upload();
    bool clearedAnnounced_ = false;
    int completions_ = 0;
};

// Moves the shovel after the finger over the surface, rocks it as it digs and stamps the mask at its tip.
class ShovelMouseDigController : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> inputCamera;
    engine::Ref<engine::Collider> snowSurfaceCollider;
    engine::Ref<SnowRemovalPainter> snowPainter;
    engine::Ref<engine::Transform> shovelRoot, shovelVisual, shovelTip;
    bool followWhileHolding = true;
    float moveLerpSpeed = 18.f, heightOffset = 0.15f, forwardOffset = 0.05f;
    bool rotateTowardMoveDirection = true;
    float rotationLerpSpeed = 14.f;
    bool playDigAnimation = true;
    float digMoveDown = 0.06f, digMoveDuration = 0.12f, digRotateAmount = 12.f, digRotateDuration = 0.12f;
    bool removeSnowWhileDragging = true;
    float paintInterval = 0.025f;
    engine::Ref<engine::ParticleSystem> digParticles;
    engine::Ref<engine::AudioSource> digLoopAudio;
    bool useMouseInput = true;

    engine::Plane dragPlane;
    engine::Vector3 targetWorldPosition, lastFramePosition, moveDirection;
    float paintTimer = 0;
    bool isDragging = false;
    bool isInitialized = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    bool TryGetMousePointOnSurface(engine::Vector2 screen, engine::Vector3& point) const;
    bool digging() const { return moveLoop_.IsActive(); }

private:
    void StartDig();
    void StopDig();
    engine::Vector3 SurfaceUp() const;
    engine::TweenHandle moveLoop_, rotateLoop_;
    engine::Vector3 visualStartPos_, visualStartEuler_;
};

// A smaller stamper: while the finger is down it stamps at the tip every paintInterval.
class ShovelSnowInteractor : public engine::Behaviour {
public:
    engine::Ref<SnowRemovalPainter> snowPainter;
    engine::Ref<engine::Transform> shovelTip;
    bool paintWhileDragging = true;
    float paintInterval = 0.02f;
    float timer = 0;
    void Update() override;
};

// The progress on a slider and a percentage label, and the completion panel.
class SnowProgressUI : public engine::Behaviour {
public:
    engine::Ref<SnowRemovalPainter> painter;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> percentageText;
    engine::Ref<engine::GameObject> completePanel;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void HandleProgressChanged(float progress);
    void HandleCompleted();

private:
    int progressId_ = 0, completedId_ = 0;
};

}  // namespace games::snow
