#pragma once
// Carpet washing: a queue of carpets, each sliding in rolled up, unrolled by an upward swipe and
// cleaned in four passes (soap, brush, water, wipe), each with its own machine that paints one
// layer over the carpet. The controller measures each layer's painted share on a later frame and
// moves on at the pass's threshold; a clean carpet sparkles, rolls itself up and slides out, and the
// next one comes in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/paint/paint.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/cleaning/carpet/carpet_frame.h"
#include "games/cleaning/carpet/carpet_machines.h"
#include "games/cleaning/carpet/carpet_roll.h"
#include "games/cleaning/carpet/water_can.h"

namespace games::carpet {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// One carpet of the queue; every reference is designer-set.
struct CarpetSet {
    engine::Ref<CarpetRollOptimized> carpetRoll;
    engine::Ref<engine::PaintableTexture> soapLayer, brushedLayer, wetLayer, cleanLayer;
    engine::Ref<engine::PaintableMesh> soapMesh, brushedMesh, wetMesh, cleanMesh;
    engine::Ref<engine::GameObject> waterVisual;                // shown and scaled during the Wipe pass
    engine::Ref<engine::GameObject> cleanCarpetParticlePrefab;  // the finish effect
    engine::Ref<CarpetMeshVisualizer> meshVisualizer;
    float maxWaterScale = 1.f;
    float cleanCarpetParticleDelay = 0.3f;
    bool hasShownTutorial = false;
    // The direct children of each layer's object, switched on when the layer passes its threshold.
    ObjectList soapLayerChildren, brushedLayerChildren, wetLayerChildren, cleanLayerChildren;
};

class CarpetGameController : public engine::Behaviour {
public:
    enum class Phase { Rolled = 0, Soap = 1, Brush = 2, Water = 3, Wipe = 4, Complete = 5 };

    static engine::Ref<CarpetGameController> Instance;

    CarpetGameController() = default;
    CarpetGameController(const CarpetGameController&) = default;

    // Designer-set.
    std::vector<CarpetSet> carpets;
    bool loopGameplay = true;
    engine::Ref<SoapMachineController> soapMachine;
    engine::Ref<SoapRubberController> rubberMachine;
    engine::Ref<WaterCanController> waterMachine;
    engine::Ref<WiperController> wiperMachine;
    engine::Ref<engine::Image> handTutorialImage;
    engine::Ref<engine::RectTransform> handStartPosition, handEndPosition;
    float soapCoverageThreshold = 0.85f;
    float brushCoverageThreshold = 0.85f;
    float wetCoverageThreshold = 0.85f;
    float cleanCoverageThreshold = 0.9f;
    float carpetAnimationDuration = 2.f;
    float machineAppearDelay = 1.f;
    float machineAnimationDuration = 1.5f;
    float tutorialShowDelay = 1.f;
    float tutorialAnimationDuration = 1.f;
    bool enableDebugLogs = false;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> carpetCompleteClip;
    float cleanlinessCheckInterval = 0.7f;
    engine::Ref<engine::Camera> mainCamera;

    // Run time.
    Phase currentPhase = Phase::Rolled;
    int currentCarpetIndex = 0;
    engine::Vector3 carpetDefaultPosition;
    engine::Vector3 soapMachineDefaultPosition, rubberMachineDefaultPosition, waterMachineDefaultPosition,
        wiperMachineDefaultPosition;
    engine::Quaternion soapMachineDefaultRotation, rubberMachineDefaultRotation, waterMachineDefaultRotation,
        wiperMachineDefaultRotation;
    engine::Sequence handTutorialSequence;
    float latestCleanliness = 0.f;
    bool readbackPending = false;
    float cleanlinessTimer = 0.f;
    // Cells per side of the coverage measure in use: the layer's own downsample target has this size
    // and is reused while it holds.
    int downsampleSide = 0;
    bool isRollAnimationPlaying = false;
    bool carpetCompleteTriggered = false;
    // Counts the carpets brought in; with the phase it tags every coverage request, so an answer that
    // arrives for an earlier carpet or pass is dropped.
    int64_t carpetSerial = 0;
    uint64_t pendingRequest = 0;

    // The carpet being cleaned; null once the queue has run out (no loop).
    CarpetSet* CurrentCarpet();

    void InitializePhases();
    void StartCarpetAnimation();
    void ShowTutorialHand();
    void StopTutorialHand();
    void PositionMachineOffScreen(CarpetMachine* machine);
    void OnCarpetUnrolled();
    void ActivatePhase();
    void AnimateMachineIn(CarpetMachine* machine, const engine::Vector3& target);
    void AnimateMachineOut(CarpetMachine* machine);
    void AnimateCarpetOut(CarpetRollOptimized* carpet);
    void ResetPaintableTexture(engine::PaintableTexture* layer);
    void TransitionToNextPhase(Phase next);
    void RequestCleanlinessAsync(engine::PaintableTexture* layer, Phase next, float threshold);
    void OnCarpetComplete();
    void LoadNextCarpet();
    engine::Vector3 GetScreenRightPosition(float worldZ) const;
    engine::Vector3 GetScreenLeftPosition(float worldZ) const;

    // The side of the coverage measure for a layer this many texels wide: a quarter, within 32..128.
    static int CoverageSide(int width);
    // What a coverage request of this carpet and pass is tagged with.
    static int64_t RequestTag(int64_t carpetSerial, Phase phase) { return carpetSerial * 8 + static_cast<int>(phase); }
    static const char* PhaseName(Phase phase);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DeactivateAllMachinesThenActivatePhase();
    void OnCleanlinessMeasured(const engine::CoverageResult& result, engine::Ref<engine::PaintableTexture> layer,
                               Phase next, float threshold);
    void RebuildChildLists(CarpetSet& carpet);
    void FinishCarpet(int64_t serial);
    void RestAfterLastCarpet();
    engine::TweenHandle After(float realSeconds, std::function<void()> step);
    void DebugLog(const std::string& line) const;
    // Half the x-size of the first renderer's world bounds on the object or below (0.5 without one).
    static float HalfWidth(engine::GameObject* go);
    bool EdgePoints(float worldZ, engine::Vector3& left, engine::Vector3& right) const;

    bool idle_ = false;
    bool waterHidden_ = false;
    bool wipeMeasured_ = false;  // the clean layer has been measured since this carpet came in
};

// The look of one paint layer: a layer object shows its paint through its material, and its fill
// child (switched on at the layer's threshold) fades the rest of the layer in.
class CarpetLayerLook : public engine::Behaviour {
public:
    CarpetLayerLook() = default;
    CarpetLayerLook(const CarpetLayerLook&) = default;

    static constexpr const char* kRevealProperty = "_Reveal";
    void OnEnable() override;  // a layer switched on shows only its paint
};

class CarpetLayerFill : public engine::Behaviour {
public:
    CarpetLayerFill() = default;
    CarpetLayerFill(const CarpetLayerFill&) = default;

    float fadeSeconds = 0.35f;
    void OnEnable() override;
};

}  // namespace games::carpet
