#pragma once
// Snow plough: a grid-mesh snow field that a vehicle presses down wherever it drives, with spray
// and crunch; the share of the possible depression is the cleared percentage, and at 95 % the
// mission is complete.
#include <memory>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace games::snow {

inline engine::AnimationCurve DefaultFalloff() { return engine::AnimationCurve::EaseInOut(0, 1, 1, 0); }

class GridPlaneGenerator : public engine::Behaviour {
public:
    float width = 10, length = 10;
    int xSegments = 50, zSegments = 50;
    bool generateOnAwake = true;
    float edgeBlendDistance = 1.25f, edgeDepth = 0.35f, cornerExtraDepth = 0.2f;
    engine::AnimationCurve edgeFalloff = DefaultFalloff();
    bool roundCorners = true;
    float cornerRadius = 1.5f, roundedCornerDepthBoost = 0.15f;
    engine::Vector2 uvTiling{1, 1};
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;
    std::shared_ptr<engine::Mesh> generatedMesh;

    void Awake() override;
    void Generate();
    float Height(float x, float z) const;
};

class SnowSurfaceDeformer : public engine::Behaviour {
public:
    float deformRadius = 0.5f, deformStrength = 0.08f, maxDeformDepth = 0.5f;
    engine::AnimationCurve falloff = DefaultFalloff();
    float missionCompletePercent = 95.f;
    engine::Ref<engine::AudioSource> deformAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> deformClips;
    float deformVolume = 1.f, minSfxInterval = 0.08f, minYChangeForSfx = 0.002f;
    bool randomizePitch = true;
    engine::Vector2 pitchRange{0.95f, 1.05f};
    // How deep the snow is drawn compacted (vertex colour) per unit of depression.
    engine::Color packedTint{0.72f, 0.8f, 0.92f, 1.f};
    // The collider follows the pressed shape at most this often: rebuilding it is the dear part of a
    // press, and the vehicle drives at its own height anyway.
    float colliderRefreshInterval = 0.25f;

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;
    std::shared_ptr<engine::Mesh> workingMesh;
    std::vector<engine::Vector3> originalVertices, deformedVertices;
    float totalPossibleDepth = 1e-4f;
    bool missionCompleted = false;
    float lastSfxTime = -999.f;
    float CurrentClearedPercent = 0;
    engine::Event<float> OnSnowProgressChanged;
    engine::Event<> OnMissionCompleted;

    void Start() override;
    void Update() override;
    void DeformAtWorldPoint(engine::Vector3 point, float radiusMultiplier = 1.f, float strengthMultiplier = 1.f);
    bool IsMissionCompleted() const { return missionCompleted; }
    void CalculateTotalPossibleDepth();
    int completions() const { return completions_; }

private:
    void RefreshMesh(bool collider = true);
    void RefreshCollider();
    void UpdateProgress();
    void TryCrunch(float totalChange);
    int completions_ = 0;
    bool ready_ = false;
    std::shared_ptr<engine::Mesh> colliderMesh_;  // the collider's own copy, so drawing changes do not rebuild it
    bool colliderDirty_ = false;
    float colliderRefreshedAt_ = -1e9f;
};

// Spins a tyre about its axle while enabled, as its animation would.
class TyreSpin : public engine::Behaviour {
public:
    float degreesPerSecond = 540.f;
    void Update() override;
};

class CarMovementControls : public engine::Behaviour {
public:
    float movingSpeed = 8.f, positionLerpSpeed = 8.f, rotationSpeed = 10.f;
    std::vector<engine::Ref<TyreSpin>> _tyres;
    engine::Ref<engine::AudioSource> machinesound;
    float machineSoundHighValue = 1.f, machineSoundLowValue = 0.2f, machineSoundPressureValue = 1.2f,
          soundLerpSpeed = 6.f;
    bool controlPitch = true;
    float idlePitch = 0.9f, movingPitch = 1.f, pressurePitch = 1.08f, pitchLerpSpeed = 6.f;
    int groundMask = engine::Physics::DefaultRaycastLayers;
    float groundCheckDistance = 5.f, deformSpeedMultiplier = 0.8f, moveThreshold = 0.02f;
    engine::Ref<engine::Camera> mainCam;

    bool shouldMove = false, isScreenTouched = false, hasTarget = false, isActuallyMoving = false,
         isOnDeformableSnow = false;
    engine::Vector3 currentTargetPosition, lastPosition;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};

class SnowRemoverTrigger : public engine::Behaviour {
public:
    int snowLayer = engine::Physics::DefaultRaycastLayers;
    float deformInterval = 0.03f, radiusMultiplier = 1.f, strengthMultiplier = 1.f;
    engine::Ref<engine::ParticleSystem> snowHitParticles;
    engine::Ref<engine::Transform> particleSpawnPoint;
    float deformTimer = 0;

    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

class SnowMissionManager : public engine::Behaviour {
public:
    engine::Ref<SnowSurfaceDeformer> snowSurface;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> progressText;
    engine::UIEvent<> OnMissionCompleted;

    void Start() override;
    void OnDestroy() override;
    void HandleProgressChanged(float percent);
    void HandleMissionCompleted();
    // The completed panel's button: the interstitial shown when a game is left, no callbacks.
    void ShowAd();

private:
    int progressId_ = 0, completedId_ = 0;
};

}  // namespace games::snow
