#pragma once
// Stress ball: a ball covered in soft bubbles. Pressing a bubble sinks it while the others dome out,
// more the closer they sit to the finger; letting go sinks them all. Dragging beside the ball turns
// it. The ball spins slowly and takes colours with a smooth transition, by name or at random; some
// colours open with a rewarded ad.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/softbody/softbody.h"
#include "engine/tween/tween.h"

namespace games::stressball {

// One bubble: morphs its own mesh between its rest shape and a sphere around its centre; the open
// border of the patch never moves.
class TriangleSphereDeformer : public engine::Behaviour {
public:
    // An undirected mesh edge.
    struct Edge {
        int v1 = 0, v2 = 0;  // v1 the smaller index
        Edge(int a, int b) : v1(std::min(a, b)), v2(std::max(a, b)) {}
        bool operator==(const Edge& o) const { return v1 == o.v1 && v2 == o.v2; }
        struct Hash {
            size_t operator()(const Edge& e) const { return static_cast<size_t>(e.v2 ^ (e.v1 << 16)); }
        };
    };

    float _sphereRadius = 1.f;
    float _inflateDuration = 0.175f;
    float _deflateDuration = 0.5f;
    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<engine::Vector3> _originalVertices, _sphericalVertices, _currentVertices;
    std::unordered_set<int> _fixedVertices;
    engine::Vector3 _meshCenter;
    engine::TweenHandle _activeTween;  // the running morph (at most one)
    std::vector<engine::Vector3> _currentStartVertices, _currentEndVertices;

    void Start() override;

    void SetScaleFactor(float scale);
    void PrecomputeSphericalPositions();
    void StartDeformation(bool inflate, engine::Ease ease);
    bool ready() const { return surface_.bound(); }

private:
    void Apply(float progress);
    engine::DeformableMesh surface_;
    std::vector<uint8_t> fixedMask_;  // the same set, one flag per vertex, for the morph
};

// Reads the pointer, finds the touched bubble and sends every bubble toward its shape.
class SphereDeformationManager : public engine::Behaviour {
public:
    static constexpr int kResults = 50;

    std::vector<engine::Ref<TriangleSphereDeformer>> _deformers;
    std::unordered_map<const engine::Collider*, engine::Ref<TriangleSphereDeformer>> deformerColliderCache;
    std::unordered_map<const engine::Transform*, engine::Ref<TriangleSphereDeformer>> deformerTransformCache;
    std::unordered_map<const engine::Transform*, float> originalScales;
    bool isTouching = false;
    engine::Ref<engine::Transform> TouchedSphere;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> touchSound;
    engine::Vector2 pitchRange{0.8f, 1.2f};
    bool hasExitedSphere = true;
    std::vector<engine::Collider*> sphereResults = std::vector<engine::Collider*>(kResults, nullptr);
    int sphereLayer = 0;  // a layer mask
    float touchEffectRange = 20.f;
    float minScaleFactor = 0.5f, maxScaleFactor = 1.5f;
    engine::AnimationCurve scaleFalloffCurve = engine::AnimationCurve::EaseInOut(0.f, 1.f, 1.f, 0.f);
    engine::Ease easeType = engine::Ease::OutQuad;
    bool isRotatingParent = false;
    engine::Vector2 previousDragPosition;
    engine::Ref<engine::Transform> parentSphere;
    float rotationSpeed = 0.2f;

    void Start() override;
    void Update() override;

    void HandleInputBegan(engine::Vector2 screen);
    void HandleInputMoved(engine::Vector2 screen);
    void HandleParentRotation(engine::Vector2 screen);
    bool IsTouched(engine::Vector2 screen);
    void PopAllSpheres();
    void ApplyTouchDistortion(engine::Vector3 point);
    void ResetSpheres();
    void PlayTouchSound();
    // Where the last hit test met a bubble.
    engine::Vector3 touchPoint() const { return touchPoint_; }

private:
    engine::Vector3 touchPoint_;
};

// The ball's colours, spin and rewarded colour unlocks.
class GM_SmashBall : public engine::Behaviour {
public:
    struct ColorRewardLockItem {
        std::string colorName;
        bool startsLocked = true;
        engine::Ref<engine::GameObject> adIcon;
    };
    static constexpr const char* ColorUnlockKeyPrefix = "StressBall_Color_Unlocked_";

    float minSaturation = 0.f, maxSaturation = 1.f, minValue = 0.f, maxValue = 1.f;
    engine::Ref<engine::Transform> allRendersParent;
    engine::Ref<engine::Transform> mainSphere;
    engine::Ref<engine::Renderer> parentSphereRenderer;
    bool useRewardedLocks = true;
    std::string rewardedUnlockAdType = "StressBallColorUnlock";
    std::vector<ColorRewardLockItem> colorRewardLocks;
    bool unlockWithoutAdInEditor = true;
    float rotationSpeed = 30.f;
    bool autoRotateOnStart = true;
    float colorChangeInterval = 2.f;
    bool autoColorChange = false;
    float colorTransitionDuration = 0.5f;
    // Real seconds a rewarded unlock waits for one of its answers before picks are taken again.
    float rewardAnswerTimeout = 10.f;

    bool isRotating = false;
    bool rewardUnlockInProgress = false;
    engine::Coroutine colorChangeCoroutine;
    std::vector<std::shared_ptr<engine::Material>> sphereMaterials;

    void Start() override;
    void Update() override;

    void ToggleRotation();
    void ToggleAutoRotation(bool enable);
    void ToggleAutoColorChange(bool enable);
    void SetAllSphereColorsByName(const std::string& colorName);
    void SetAllSphereColors(engine::Color colour);
    bool IsColorUnlocked(const std::string& colorName) const;
    void ClearStressBallColorRewardUnlocks();

    static std::string NormalizeColorName(const std::string& name);
    bool autoColorChangeRunning() const { return colorChangeRunning_; }

private:
    void InitializeMaterials();
    void ChangeAllSphereColors();
    engine::Routine TransitionColors(engine::Color target);
    engine::Routine AutoColorChange();
    engine::Routine AnswerTimeout(uint64_t attempt);
    const ColorRewardLockItem* GetColorRewardLockItem(const std::string& name) const;
    bool IsColorLocked(const std::string& name) const;
    void UpdateRewardAdIcon(const std::string& name);
    void UpdateAllRewardAdIcons();
    void ShowRewardedVideoToUnlockColor(const std::string& name, engine::Color colour);
    void UnlockColor(const std::string& name);

    bool colorChangeRunning_ = false;
    uint64_t attempt_ = 0;
};

}  // namespace games::stressball
