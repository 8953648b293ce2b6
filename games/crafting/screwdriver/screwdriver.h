/*
 * Carries one drag through a chain of components: PlayerMovement holds the driver and its limits,
 * ScrewCollider seats the driver over a screw, ScrewDriverButton gives the direction through
 * isTieScrew, and Screw and ScrewDriverRotator turn the graphic and the bit. SocketManager groups
 * the screws of one plate, and ScrewdriverGameplayMan holds the plates and knows by index which
 * one is in play. The components find each other through Ref fields such as m_ScrewDriverRotator
 * and PlayerPos, which the template fills, so a new screw or button has to be wired there too.
 */
#pragma once
// Screwdriver: drag the electric driver over a wall socket, let it snap onto a screw and hold one of its
// two buttons to drive the screw in or out; with every screw in, the change button brings the next socket.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace games::screwdriver {

class Screw;
class ScrewDriverButton;
class ScrewDriverRotator;
class PlayerMovement;

class ScrewdriverGameplayMan : public engine::Behaviour {
public:
    // Can be null, so callers test get() before using it.
    static engine::Ref<ScrewdriverGameplayMan> instance;
    static constexpr const char* kLevelKey = "LevelToPlayScrewdriver";

    engine::Ref<Screw> CurrentScrewTriggered;
    bool IsPlay_ScrewdriverRotationSound = true;
    // The order counts: the template adds the tightening button as 0 and the loosening one as 1,
    // and the frame bench presses them by index.
    std::vector<engine::Ref<ScrewDriverButton>> Buttons;
    bool isMultiLevels = true;
    // CurrentSocket() indexes this list and each entry carries a SocketManager, so reordering it
    // changes which socket a saved number means.
    std::vector<engine::Ref<engine::GameObject>> Sockets;
    engine::Ref<engine::GameObject> SocketChangeButton;
    engine::Ref<engine::Transform> ScrewDriver;
    engine::Vector3 ScrewDriverInitialPosition;
    std::shared_ptr<engine::Mesh> MeshScrew;
    std::vector<std::shared_ptr<engine::Material>> MaterialsScrew;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeLevel();
    void InitSocket();
    int GetUniquieNumberElse(int num) const;
    void PauseSounds();
    bool CheckIfAnyButtonOfScrewdriverPressed() const;
    void SocketChangeButtonStateChange(bool shown);

    // The socket shown now (the one saved under kLevelKey), read back within the list.
    int CurrentSocket() const;
    bool changing() const { return changing_; }

private:
    PlayerMovement* Movement() const;
    bool changing_ = false;
};

class SocketManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> PlayerPos;
    // Two to four screws per plate, in layout order; the frame bench takes the first without
    // testing for an empty list.
    std::vector<engine::Ref<Screw>> _Screws;
    std::vector<bool> CurrentScrewsTighs;

    void Start() override;
    void FixedUpdate() override;

    void ResetSocket();
    void MoveAway(float T);
    void MoveIn(float T);
    bool CheckisSocketTightUp() const;
};

class ScrewCollider;

class Screw : public engine::Behaviour {
public:
    bool IsScrewFullTight = false;
    engine::Ref<ScrewCollider> m_ScrewCollider;
    engine::Ref<ScrewDriverRotator> m_ScrewDriverRotator;
    engine::Ref<engine::Transform> graphic;  // the head and shaft that turn
    float rotationsPerMinute = 0;
    float movementPerMinute = 0;
    engine::Ref<engine::Transform> ScrewParent;

    void Start() override;
    void Update() override;

    void TieScrew();
    void UnTieScrew();
    bool isAlreadyFullTieAndSnappedIn() const;
    bool isAlreadyFullUnTieAndSnappedIn() const;
    float height() const;
};

// The snap zone over one screw: a column the driver's tip enters from above.
class ScrewCollider : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> LevelManager;
    // Where the driver's pivot belongs when seated. It hangs below the screw object, so it moves
    // whenever the screw's holder does.
    engine::Ref<engine::Transform> Screwdriver_ReferencePos;
    bool isTriggered = false;
    engine::Ref<engine::Transform> ScrewGraphicForRotation;
    engine::Ref<PlayerMovement> _playerMovement;
    engine::Vector3 mousePosWhileSnapping;
    bool issnapped = false;
    // One source on the game's root serves all the screws; its settings are therefore shared.
    engine::Ref<engine::AudioSource> ScrewAttachSound;
    engine::Vector3 zoneSize{2.4f, 1.8f, 2.4f};  // width, height above the head, depth

    bool zoneEnabled() const { return zoneEnabled_; }

    void Update() override;

    void Snap(engine::Transform* driver);
    // Sets the flag and nothing else: isTriggered and issnapped keep their values.
    void ActivateCollider() { zoneEnabled_ = true; }
    void PlayScrewHitSound();
    void SetScrewDriverRotatorRotation();

private:
    bool TipInside(const engine::Vector3& tip) const;
    engine::Routine SnapSequence(engine::Transform* driver);
    bool zoneEnabled_ = true;
    bool tipWasInside_ = false;
};

class ScrewDriverRotator : public engine::Behaviour {
public:
    bool isRotateForward = false;
    bool isRotateBackward = false;
    float rotationsPerMinute = 0;
    bool isSettingRotationForScrewPlacement = false;

    void Update() override;
    void RotateSmoothly(engine::Vector3 euler);
    void SetRotationSmoothly(engine::Vector3 euler) { RotateSmoothly(euler); }

private:
    engine::Routine RotateRoutine(engine::Quaternion from, engine::Quaternion to);
};

class ScrewDriverButton : public engine::Behaviour {
public:
    engine::Ref<PlayerMovement> m_PlayerMovement;
    engine::Ref<ScrewDriverRotator> m_ScrewDriverRotator;
    bool isTieScrew = true;
    // The template makes this clip loop, so it does not run out by itself and has to be paused or
    // stopped.
    engine::Ref<engine::AudioSource> ScrewingSound;
    bool isPressed = false;
    engine::Ref<engine::Transform> cap;  // the key that sinks while held

    void OnMouseDown() override;
    void OnMouseUp() override;
    void PauseSound();
};

class PlayerMovement : public engine::Behaviour {
public:
    bool IsMoveAllowed = true;
    bool IsScrewingButtonPressed = false;
    engine::Ref<engine::Transform> objectToPlace;
    engine::Ref<ScrewDriverRotator> RotatorScrewDriverGraphics;
    bool isMoveStarted = false;
    // For both limits x is the lowest value and y the highest, the form ClampToLimit takes.
    engine::Vector2 PlayerLimit_Y;
    engine::Vector2 PlayerLimit_X;
    engine::Vector3 screenPoint;
    engine::Vector3 offset;
    float Pos_Z = 0;
    bool IsLockedIntoScrew = false;
    // Tied to the length of art::Bit and to the seat height of 9.05 in the template; change the
    // three together or the bit will float over the screw or sink into it.
    engine::Vector3 tipOffset{0, -9, 0};  // the bit's tip in the driver's own space

    engine::Vector3 tip() const;

    void Start() override;
    void Update() override;
};

class ScrewdriverShadow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> ToFollow;
    engine::Vector3 CurrPos;
    float pos_X = 0;
    float baseScale = 1;

    void LateUpdate() override;
};

}  // namespace games::screwdriver
