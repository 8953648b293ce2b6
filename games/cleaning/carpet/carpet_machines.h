#pragma once
// The carpet's cleaning machines, one per pass: the soap sprayer (Soap), the rubber machine with its
// spinning blower (Brush) and the wiper (Wipe); the watering can (Water) is in water_can.h. The
// player drags the active machine with one finger anywhere on the screen: it moves over the
// carpet's plane, stays on the carpet, and fires its brush into the pass's layer while dragged.
// All four share CarpetMachine: the touch handling, the copy of the carpet's plane frame, the ray to
// that plane, carpet coordinates and the public operations.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/paint/paint.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "games/cleaning/carpet/carpet_frame.h"

namespace games::carpet {

class CarpetMachine : public engine::Behaviour {
public:
    CarpetMachine() = default;
    CarpetMachine(const CarpetMachine&) = default;

    // Designer-set.
    engine::Ref<CarpetMeshVisualizer> carpetVisualizer;  // replaced by SetTargetLayer
    engine::Ref<engine::BrushTrigger> hitNearbyBrush;    // fired: the brush once at the trigger's position
    engine::Ref<engine::SphereBrush> hitSphere;          // its target picks the layer painted
    engine::Ref<engine::AudioSource> machineAudio;       // the looping machine sound
    engine::Ref<engine::Camera> mainCam;
    engine::Vector3 defaultPosition;  // zero: where the machine is at creation
    float touchAreaPadding = 50.f;    // pixels of screen border where a touch cannot start a drag
    float hoverHeight = 0.05f;
    bool autoRefreshCarpetOnDrag = true;
    bool useCachedCarpetData = true;
    float hapticInterval = 0.1f;
    bool enableDebugLogs = false;

    // The copy of the carpet's frame.
    engine::Vector3 carpetCenter, carpetNormal, carpetRight, carpetForward;
    engine::Vector2 carpetExtentsX, carpetExtentsZ;
    bool carpetDataInitialized = false;

    // Run time.
    int activeTouchId = -1;
    bool isDragging = false;
    engine::Vector3 dragOffset;
    engine::Vector3 targetPos;
    engine::Vector3 lastPos;
    float currentSpeed = 0.f;
    engine::Vector2 lastTouchPos;
    float hapticTimer = 0.f;
    engine::TweenHandle moveTween;
    // The controller's slide in or out while it runs; a machine that follows by itself waits for it.
    engine::TweenHandle slideTween;

    void SetTargetLayer(engine::Ref<engine::PaintableTexture> layer, engine::Ref<engine::PaintableMesh> layerMesh,
                        engine::Ref<CarpetMeshVisualizer> frame);
    void InitializeCarpetData();
    void RefreshCarpetData();
    void SafeRefreshCarpetData();
    void ForceRefreshCarpetData();
    bool IsCarpetDataReady() const;
    virtual void StopInteraction();
    virtual void ResetMachine() = 0;

    // Geometry on the copied frame; all but the ray return their input while the frame was never fetched.
    // The camera ray through a screen point meets the carpet's plane in front of the camera.
    bool RayToCarpet(engine::Vector2 screen, engine::Vector3& point) const;
    engine::Vector2 CarpetCoords(const engine::Vector3& world) const;
    engine::Vector3 CarpetPoint(engine::Vector2 coords) const;
    // The point on the plane under p, raised hoverHeight along the normal.
    engine::Vector3 ProjectOnCarpet(const engine::Vector3& p) const;
    // Inside the screen less touchAreaPadding on every side (bounds included).
    bool InValidArea(engine::Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual const char* ClassName() const = 0;
    // The soap machine and the rubber machine keep their frame when given none.
    virtual bool KeepsFrameWhenNone() const { return true; }
    // The soap machine reports each copy of the frame.
    virtual bool ReportsRefresh() const { return false; }

    void DebugInfo(const std::string& line) const;
    void DebugWarning(const std::string& line) const;
    void DebugError(const std::string& line) const;
    std::string Prefixed(const std::string& line) const { return std::string("[") + ClassName() + "] " + line; }

    // Each current touch in order: a beginning one in the valid area grabs, the driving one drags
    // and releases.
    void HandleTouches();
    // The shared checks of a grab (frame refreshed and valid); true when the drag may start.
    bool GrabAllowed();
    virtual void Grab(engine::Vector2 screen) = 0;
    virtual void DragStep(engine::Vector2 screen) = 0;
    virtual void Release() = 0;
    // The drag target of the displacement machines: the touch's plane point plus the grab offset,
    // clamped to the carpet, hovering. Near an edge the offset shrinks, so the machine reaches every edge
    // the finger reaches; a clamp shortens it by what it cut. False on a miss.
    bool DisplacedTarget(engine::Vector2 screen, engine::Vector3& target);
    // The first-frame checks: without a camera or a frame the machine switches itself off for good.
    bool CheckCameraAndFrame();
    // Adds the looping source when missing (silent), and plays it when it has a clip.
    void EnsureAudio();
    // A light burst every hapticInterval while active; the first comes at once.
    void HapticsWhile(bool active);
    // Speed since lastPos over the frame; unchanged when the frame time is 0.
    void SampleSpeed();
};

class SoapMachineController : public CarpetMachine {
public:
    SoapMachineController() = default;
    SoapMachineController(const SoapMachineController&) = default;

    engine::Ref<engine::ParticleSystem> soapSpray;
    engine::Ref<engine::ParticleSystem> bubbleBurst;
    float moveDuration = 0.2f;
    engine::Ease moveEase = engine::Ease::OutSine;
    float speedToEmission = 100.f;
    float stopDelay = 0.25f;
    float minSprayAngle = 20.f, maxSprayAngle = 5.f;
    float minSpraySpeed = 2.f, maxSpraySpeed = 8.f;
    float minVolume = 0.05f, maxVolume = 1.f;
    float fadeSpeed = 5.f;
    float sprayStopTimer = 0.f;

    // Runs the soap machine's move to a world point directly.
    void OnDrag(const engine::Vector3& worldPoint);
    void ResetMachine() override;

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    const char* ClassName() const override { return "SoapMachineController"; }
    bool ReportsRefresh() const override { return true; }
    void Grab(engine::Vector2 screen) override;
    void DragStep(engine::Vector2 screen) override;
    void Release() override;

private:
    void ParticleStep();
    void ConfigureBubbleBurst();
};

class SoapRubberController : public CarpetMachine {
public:
    SoapRubberController() = default;
    SoapRubberController(const SoapRubberController&) = default;

    engine::Ref<engine::Transform> blower;  // the spinning part
    engine::Ref<engine::ParticleSystem> rubbingParticle;
    float moveDuration = 0.2f;
    engine::Ease moveEase = engine::Ease::OutSine;
    float minVolume = 0.2f, maxVolume = 1.f;
    float volumeFadeSpeed = 5.f;
    float speedToEmission = 100.f;
    float stopDelay = 0.25f;
    float blowerBaseSpeed = 180.f;
    float blowerSpeedMultiplier = 2.5f;
    float blowerStopSmoothness = 4.f;
    float blowerIdleSpeed = 30.f;
    float blowerIdleVariation = 10.f;
    float blowerIdlePulseSpeed = 1.5f;
    float blowerZRotationAmplitude = 35.f;
    float blowerYClamp = 10.f;

    engine::Quaternion initialRotation;
    float sprayStopTimer = 0.f;
    float blowerSpinSpeed = 0.f;
    float blowerZAngle = 0.f;

    using CarpetMachine::SetTargetLayer;
    // Replaces the frame only (also by the empty value).
    void SetTargetLayer(engine::Ref<CarpetMeshVisualizer> frame);
    void ResetMachine() override;

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    const char* ClassName() const override { return "SoapRubberController"; }
    void Grab(engine::Vector2 screen) override;
    void DragStep(engine::Vector2 screen) override;
    void Release() override;

private:
    void Follow();
    void ParticleStep();
    void BlowerStep();
    bool sliding_ = false;
};

class WiperController : public CarpetMachine {
public:
    WiperController() = default;
    WiperController(const WiperController&) = default;

    float maxVolume = 1.f;
    engine::Quaternion initialRotation;
    engine::Vector3 lastAudioPosition;

    void ResetMachine() override;

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    const char* ClassName() const override { return "WiperController"; }
    bool KeepsFrameWhenNone() const override { return false; }
    void Grab(engine::Vector2 screen) override;
    void DragStep(engine::Vector2 screen) override;
    void Release() override;

private:
    void Follow();
};

}  // namespace games::carpet
