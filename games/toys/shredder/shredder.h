#pragma once
// Paper shredder: a stack of notepad pages lies in front of a shredder. The top page follows the
// finger, standing up the higher it goes while a light swings with it; released over the slot it
// goes into the machine, whose slot picture runs out for 5 s with a cutting sound and a burst of
// bits while the pile of shreds rises in the bin. A used-up stack is replaced by a fresh one.
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"

namespace games::shredder {

class PaperGameManager : public engine::Behaviour {
public:
    static engine::Ref<PaperGameManager> Instance;

    // Designer-set.
    engine::Ref<engine::Transform> Box;
    // The bin's twin drawn in front of the pad, holding the pile; laid out as Box is.
    engine::Ref<engine::Transform> FrontBox;
    engine::Ref<engine::Transform> PaperMovingPrefab;
    engine::Ref<engine::Transform> PaperMoving;  // set by code
    engine::Ref<engine::Transform> pageStack;    // set by code
    engine::Ref<engine::Transform> pageRoot;
    engine::Ref<engine::ParticleSystem> PaperCuttingEffect;
    engine::Ref<engine::Light> directionlight;
    engine::Ref<engine::Image> boxPaper;
    engine::Ref<engine::Image> Garbage;
    engine::Ref<engine::AudioSource> PaperCuttingAudio;
    engine::Ref<engine::AudioSource> PaperMovingAudio;
    // The camera the slot and the bin are drawn by (their canvas's camera).
    engine::Ref<engine::Camera> uiCamera;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GameStart();
    void PageCutting() { StartCoroutine(AnimatePage()); }
    engine::Routine AnimatePage();
    engine::Routine PageAnimation(engine::Vector2 from, engine::Vector2 to);
    engine::Routine GarbageAnimation();

    void ApplyResponsiveLayout();
    static float ComputeTabletFactor(int width, int height, float dpi);
    static float ComputeTabletFactor();
    static float GetAspect(int width, int height);
    static float EstimateDiagonalInches(int width, int height, float dpi);
    // Whether a screen point lies on the slot picture (the drop area).
    bool InDropArea(engine::Vector2 screen) const;
    bool shredding() const { return shredding_; }

private:
    bool shredding_ = false;
};

class PageDrag : public engine::Behaviour {
public:
    float followSpeed = 5;
    float returnSpeed = 3;
    float minAngle = 45;
    float maxAngle = 90;
    engine::Ref<engine::Light> dirLight;
    float lightStartX = 90;
    float lightEndX = 30;
    engine::Vector3 startPos;
    engine::Quaternion startRot;
    engine::Quaternion lightStartRot;
    bool isDragging = false;
    float dragDepth = 0;
    engine::Vector2 lastPointerPos{0, 0};
    engine::Ref<engine::Renderer> pageRenderer;
    bool started = false;
    bool hasPlayedDragSound = false;
    float bottomMarginViewport = 0.1f;
    float dragZOffset = -0.5f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The page's tilt for a touch at that height on a screen that high: minAngle in the lowest
    // quarter, maxAngle from three quarters up.
    float TiltFor(float touchY, float screenHeight) const;

private:
    bool HitsThisPage(engine::Vector2 screen) const;
    engine::Vector3 DragTarget() const;
};

}  // namespace games::shredder
