#pragma once
// Rubik cube: a 3 x 3 x 3 puzzle cube, scrambled at the start, whose layers turn by a drag across a
// face; a drag beside the cube orbits the camera around it. Solved, it shows the win message and
// two seconds later a fresh scrambled cube begins, as the reset button begins one at any time.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "games/puzzles/rubikcube/rubikcube_rules.h"

namespace games::rubikcube {

class BigCube;
class RubikCube_GM;

// The game's state shared by its parts.
struct RubikCube_Settings {
    static inline int CubeSize = 3;
    static inline bool GameWon = false;
    static inline bool CameraDisable = false;
    static inline bool FaceRotation = false;  // a layer turn may begin
    static inline bool Scrambling = false;
};

// One face (sticker) of a small cube.
class Cubelet : public engine::Behaviour {
public:
    bool inPlay = false;
    CubeletDirection direction = CubeletDirection::None;
    CubeletColors color = CubeletColors::Black;
};

class SmallCube : public engine::Behaviour {
public:
    // Designer-set: the six face colours in direction order, then the hidden face's.
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<engine::Ref<Cubelet>> cubelets;

    void Awake() override;
    // Marks the faces on the outside of cell (x, y, z) in play; the others lose their colliders, so
    // a touch never meets a hidden face.
    void SetFacesInPlay(int x, int y, int z, int n);
    void SetMaterials();
    void GetCubeletsInPlay(std::vector<Cubelet*>& out) const;

    void ChangeDirectionsAfterXRotationClockwise() { Remap('X', true); }
    void ChangeDirectionsAfterXRotationCounterClockwise() { Remap('X', false); }
    void ChangeDirectionsAfterYRotationClockwise() { Remap('Y', true); }
    void ChangeDirectionsAfterYRotationCounterClockwise() { Remap('Y', false); }
    void ChangeDirectionsAfterZRotationClockwise() { Remap('Z', true); }
    void ChangeDirectionsAfterZRotationCounterClockwise() { Remap('Z', false); }

private:
    void Remap(char axis, bool clockwise);
};

class BigCube : public engine::Behaviour {
public:
    // Designer-set.
    engine::Ref<engine::GameObject> smallCubePrefab;
    float rotationTime = 0.25f;

    std::vector<engine::Ref<SmallCube>> smallCubes;  // n^3 cells, [x + n * (y + n * z)]
    bool currentlyRotating = false;
    engine::Ref<RubikCube_GM> gameManager;

    bool IsRotating() const { return currentlyRotating; }
    SmallCube* At(int x, int y, int z) const;

    void Awake() override;
    void GenerateCube();
    bool CheckWinCondition() const;
    // Random quarter turns, each waited for to its end; the player cannot turn meanwhile.
    engine::Routine ScrambleCube(int scrambleTimes, float scrambleRotationTime);
    // A quarter turn of one layer, animated over rotationTime; a request while another turn runs,
    // after the win or without permission is dropped. The step ends once the turn is complete.
    engine::Routine RotateAlongX(float angle, int rotationIndex) {
        return Turn(Self<BigCube>(), 'X', angle, rotationIndex);
    }
    engine::Routine RotateAlongY(float angle, int rotationIndex) {
        return Turn(Self<BigCube>(), 'Y', angle, rotationIndex);
    }
    engine::Routine RotateAlongZ(float angle, int rotationIndex) {
        return Turn(Self<BigCube>(), 'Z', angle, rotationIndex);
    }
    engine::Routine Rotate(char axis, float angle, int rotationIndex) {
        return Turn(Self<BigCube>(), axis, angle, rotationIndex);
    }

    void ChangeCubeletsDirections(float angle, int rotationIndex, char rotationAlong);

private:
    static engine::Routine Turn(engine::Ref<BigCube> cube, char axis, float angle, int rotationIndex);
    static engine::Routine Scramble(engine::Ref<BigCube> cube, int scrambleTimes, float scrambleRotationTime);
    bool BeginTurn(char axis, float angle, int rotationIndex);
    void CompleteTurn(char axis, float angle, int rotationIndex, engine::Ref<engine::GameObject> pivot);
    std::vector<SmallCube*> Layer(char axis, int rotationIndex) const;
    void ResetPositionAfterRotation();
    int n() const { return RubikCube_Settings::CubeSize; }
};

// On the camera, under the camera pivot at the cube's centre: one finger turns layers or orbits.
class RubikCube_InputController : public engine::Behaviour {
public:
    static engine::Ref<RubikCube_InputController> Instance;
    static constexpr int NoFinger = -2147483647 - 1;
    static constexpr float CubeSpacing = kCubeSpacing;

    // Designer-set.
    float orbitDampening = 10.f;
    float touchSensitivity = 0.1f;
    float mouseSensitivity = 0.2f;
    float rotationAngle = 90.f;
    float minimumSwipeDistance = 35.f;

    engine::Ref<engine::Camera> controlledCamera;
    engine::Ref<engine::Transform> cameraPivot;
    engine::Ref<BigCube> bigCube;
    engine::Quaternion cameraTargetRotation = engine::Quaternion::identity;
    bool cameraTargetDirty = false;
    bool cameraOrbiting = false;
    bool cameraControlSuspended = false;
    bool faceDragging = false;
    engine::Vector2 pointerStartPosition, lastPointerPosition;
    engine::Ref<engine::Transform> selectedSmallCube;
    engine::Vector3 selectedFaceNormal;
    int activeFingerId = NoFinger;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ResetRotationData();
    void RefreshBigCubeReference();
    void SyncCameraRotationFromPivot();
    void BeginExternalCameraReset(float resetDuration);
    void CompleteExternalCameraReset();
    void ToggleCameraSettings();
    void Vibration();

    bool CanTurnCube();
    float GetRequiredSwipeDistance() const;
    static int GetLayerIndex(float localCoordinate);
    // The turn a drag across the selected face asks for; starts it and answers whether it did.
    bool TryRotateSelectedLayer(engine::Vector2 screenDelta);

private:
    void HandleTouchInput();
    void ResolveBigCube();
    bool TryGetCubeFace(engine::Vector2 screen, engine::RaycastHit& hit) const;
    void BeginFaceDrag(engine::Vector2 screen, const engine::RaycastHit& hit);
    void CompleteFaceDrag(engine::Vector2 screen);
    void BeginCameraOrbit(engine::Vector2 pointerPosition);
    void UpdateCameraOrbit(engine::Vector2 pointerPosition, float sensitivity);
    void ApplyCameraRotation();
    static bool IsPointerOverUi(int fingerId);

    engine::Coroutine safetyTimer_{};
    bool safetyRunning_ = false;
};

class RubikCube_GM : public engine::Behaviour {
public:
    static engine::Ref<RubikCube_GM> Instance;
    static constexpr float kRestartDelay = 2.f;

    // Designer-set.
    int scrambleTimes = 20;
    float scrambleRotationTime = 0.08f;
    engine::Ref<engine::GameObject> bigCubePrefab;
    engine::Ref<engine::GameObject> winMessage;
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> rotateClip, winClip, loseClip;

    engine::Ref<BigCube> bigCubeInstance;

    void Awake() override;
    void OnDestroy() override;

    void ScrambleCube();
    void PlayRotateSound();
    void PlayWinSound();
    void PlayLoseSound();
    void GameWasWon();
    // A new scrambled cube once the running turn or scramble has ended; a pending restart after a
    // win is replaced by it.
    void ResetGame();
    bool resetting() const { return resetRunning_; }

private:
    void BeginGame();
    engine::Routine ResetGameRoutine();
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
    bool resetRunning_ = false;
};

// On the camera pivot: the reset button's new game and the camera's glide back to its start pose.
class CameraPivotReset : public engine::Behaviour {
public:
    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation = engine::Quaternion::identity;
    float resetDuration = 0.25f;
    bool isResetting = false;

    void Start() override;
    void ResetPivot();

private:
    engine::Routine SmoothReset();
};

// On the camera lock button: a shut padlock while the camera is locked, an open one otherwise.
class CameraLockBadge : public engine::Behaviour {
public:
    engine::Ref<engine::Image> padlock;
    std::shared_ptr<engine::Sprite> open, shut;
    void Update() override;
};

}  // namespace games::rubikcube
