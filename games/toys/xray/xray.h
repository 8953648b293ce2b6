#pragma once
// X-ray scanner: the player drags a scanner up over a character and sees its bones through the
// scanner's window; reaching the top completes the scan. Characters unlock by rewarded ads.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "games/common/locks.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace games::xray {

class GameManager_Xray : public engine::Behaviour {
public:
    static engine::Ref<GameManager_Xray> Instance;

    std::vector<engine::Ref<engine::GameObject>> Characters;
    std::vector<engine::Ref<engine::GameObject>> selectedBtns;
    int selectedChr = 0;
    engine::Ref<engine::AudioSource> finish, scan;

    void Awake() override;
    void OnDestroy() override;
    void OnClickGameBtns(int val);
};

class UIScreenManager : public engine::Behaviour {
public:
    static engine::Ref<UIScreenManager> Instance;
    static const kit::LockTable kLocks;

    std::vector<engine::Ref<engine::GameObject>> startScreen, continueScreen;
    kit::Buttons xraybuttons;
    engine::Ref<engine::GameObject> device;
    engine::Ref<engine::Behaviour> anim;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartScanning(int val);
    void ContinueScan(int val);
    void lockAllShapes() { kit::LockAll(kLocks, xraybuttons); }
    void UnlockShapes() { kit::UnlockByKey(kLocks, xraybuttons); }
    void UnlockAllShapes() { kit::UnlockAll(kLocks, xraybuttons); }
    void UnlockShape(const std::string& shape) { kit::RequestUnlock(shape); }

    // The device reached the top: the continue screen, the device hidden, the finish sound.
    void CompleteScan();

private:
    void ShowDevice();
};

// Drags the scanner on a plane facing the camera, within its bounds.
class DeviceController : public engine::Behaviour {
public:
    static constexpr float kCompleteHeight = 6.3f;

    engine::Plane dragPlane;
    engine::Vector3 offset;
    engine::Vector3 extents;
    engine::Ref<engine::Camera> myMainCamera;
    engine::Bounds objectBounds;
    bool isMovingRestricted = true;

    void OnMouseDown() override;
    void OnMouseDrag() override;

private:
    engine::Camera* Cam();
    engine::Vector3 PointerOnPlane();
};

// The scanner's scan line sweeping up and down while the scanner runs.
class ScannerAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> line;
    float height = 1.6f;
    float period = 1.2f;

    void Update() override;

private:
    float t_ = 0;
};

// One character's bones, shown where the scanner's window covers them.
class XrayBody : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> bones;
};

class XrayWindow : public engine::Behaviour {
public:
    engine::Vector2 halfSize{1.5f, 1.f};
    // The bones' material: they draw only inside the window's rectangle.
    std::shared_ptr<engine::Material> boneMaterial;

    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace games::xray
