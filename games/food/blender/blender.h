#pragma once
// Fruit Blender: pick a fruit and hold a finger low on the screen; fruit drops from two spawn points
// into the jug. After fifteen the grind button wakes; grinding colours the juice after the fruit
// dropped most often. Holding the blend control fills the bar, a tap on the lid pours the juice into
// the glass, a straw goes in, the camera celebrates and the game starts over with a fresh copy.
//
// The catalogue's entry is the shell's restart host (instantiateGame) holding the blender's copy.
// Nearly everything that moves is an animator or an object of the template; the manager switches
// them by their place in GameItems.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "engine/ui/toggle.h"

namespace games::blender {

// What each entry of FruitSpawner::GameItems is.
enum BlenderItem {
    kBlade = 0,         // spins while the blend control is held
    kVortex = 1,        // the juice's swirl: its animator runs from grinding to the pour
    kPulp = 2,          // the churning pulp
    kFoam = 3,          // foam on the juice while blending
    kJug = 4,           // the jug's animator: Complete, Dir, Pour, EndAnim
    kBlendControl = 5,  // the hold-to-blend control
    kGrindButton = 6,
    kPowerRing = 7,  // the base's light ring
    kHoldPulse = 8,  // the pulse around the held control
    kSpare = 9,
    kProgressBar = 10,  // an image whose fill its own animator drives
    kGrindHint = 11,
    kPowerLight = 12,
    kGlassSlide = 13,
    kJugJuice = 14,
    kGlassJuice = 15,
    kPourButton = 16,
    kStream = 17,
    kStraw = 18,
    kSplash = 19,  // juice splashes in the jug
    kFloor = 20,   // the jug's floor and side walls: they let the whole fruit go when blended
    kWallLeft = 21,
    kWallRight = 22,
    kHub = 23,      // the blade's hub, with the jug's first-fruit sound
    kMotor = 24,    // the motor's sound
    kPiecesA = 25,  // holders of the ice pieces that tumble with the blade
    kPiecesB = 26,
    kLid = 27,       // the lid, on from grinding
    kDropHint = 28,  // the drop-fruit arrow, gone at grinding
};

// Turns its object by a fixed angular velocity every frame while enabled.
class ConstantRotation : public engine::Behaviour {
public:
    engine::Vector3 degreesPerSecond{0, 360, 0};
    engine::Space space = engine::Space::Self;
    void Update() override;
};

class FruitSpawner : public engine::Behaviour {
public:
    static engine::Ref<FruitSpawner> instance;
    static constexpr int kItemCount = 29;
    static constexpr int kGrindFrom = 15;

    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>> Fruits;     // apple, banana, strawberry, pear
    std::vector<engine::Ref<engine::GameObject>> Images;     // the chosen fruit's picture
    std::vector<engine::Ref<engine::Transform>> Positions;   // the two spawn points
    std::vector<engine::Ref<engine::GameObject>> GameItems;  // roles by index, see blender.cpp
    std::vector<std::shared_ptr<engine::Material>> Juice;    // [k] in the jug, [k + 4] in the glass
    std::vector<engine::Color> JuiceStream;
    engine::Ref<engine::Toggle> _vibrate;
    int Index = 0;

    int targetcount = 20;
    int count = 0;
    int pos = 0;
    int countapple = 0, countbanana = 0, countstawberry = 0, countpear = 0;
    bool SpawnFruits = false, FruitDone = false, StopBlending = false, EnableStraw = false;
    engine::Ref<engine::GameObject> cube;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AppleSpawn() { Choose(0); }
    void BananaSpawn() { Choose(1); }
    void StawberrySpawn() { Choose(2); }
    void PearSpawn() { Choose(3); }
    void Generate();
    void StopGenerate();
    void GenerateFruit();
    void StartGranding();
    void StartRotation();
    void StopGrandingTap();
    void OpenLid();
    void toggleBtnFun(bool on);
    void StopGranding();
    void EndAnimPlay();
    void EnableKinematic();
    void DisableKinematic();
    void ResumeBlend();
    void EnableStream();
    void EnableSound();
    void MoveStraw();
    void End();
    void CompleteParticles();
    void RestartGame();
    void StopPourinGlass();

    // The juice's fruit: the kind dropped most often, the earlier one on a tie.
    int JuiceFruit() const;
    // The root of this copy of the game: where contact behaviours keep what they take off its parent.
    engine::Transform* CopyRoot() const;
    // An active object of that name in the copy holding from, else anywhere in the scene.
    static engine::GameObject* FindInCopy(const engine::Component* from, std::string_view name);

private:
    void Choose(int index);
    void VibrationMoment(bool log, bool success);
    engine::GameObject* Item(int i) const;
    engine::Animator* AnimatorOf(int i) const;
    void SetAnimator(int i, bool on);
    void ResetAnimator(int i);
    void SetSpin(int i, bool on);
    void SetPiecesKinematic(bool kinematic);
    void ShowItem(int i, bool shown);
    engine::Routine FadeMotor();
    bool barFull_ = false;
};

// On a 3D contact with anything not tagged "Dont": take it off its parent and let it fall freely.
class ChildMaker : public engine::Behaviour {
public:
    void OnCollisionEnter(engine::Collision& collision) override;
};

// When anything not tagged "Dont" enters the jug's trigger: take it off its parent.
class ChildMakerJug : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

// Destroys fruit that touches it.
class DestroyObjects : public engine::Behaviour {
public:
    void OnCollisionEnter(engine::Collision& collision) override;
};

// The first fruit to land in the jug sounds.
class OnJugCollision : public engine::Behaviour {
public:
    bool once = false;
    void OnCollisionEnter(engine::Collision& collision) override;
};

// Takes the rigid body off the object named "Masla" when it starts.
class BlendyBaseShake : public engine::Behaviour {
public:
    void Start() override;
};

// Keeps the anti-aliasing the restart host sets for this game from outliving it.
class BlenderSettings : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace games::blender
