#pragma once
// Brick pouring: hold a finger down to tilt the bowl and pour its coloured liquid into the brick
// mould; lift it and the pour pauses. A full mould sets into a brick with stars and a buzz, and the
// brick joins the current target, three places at the top. Three targets of three bricks; after the
// third, a random choice of targets opens again. The restart control makes a fresh copy of the game.
//
// The catalogue's entry is the shell's restart host (instantiateGame) holding the running copy.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace games::brickpouring {

class BowlController;
class UpdateFluid;

// The scene elements by number (BricksData).
enum BrickElement {
    kMouldBody = 0,
    kMouldWell = 1,
    kMouldRim = 2,
    kPuddle = 3,
    kRimDrops = 4,
    kSplash = 5,
    kSpatula = 6,
    kHeartCharm = 7,
    kBrickStack = 8,
    kCloth = 9,
    kTileFillB = 11,
    kTileFillC = 12,
    kDripsA = 13,
    kDripsB = 14,
    kRipple = 15,
    kCharm = 16,
    kStarCharm = 17,
    kAppreciation = 28,
    kElementCount = 29,
};

// A template's animation: while enabled it plays once from the start it had when first enabled,
// moving, turning, popping or shaking its object.
class MotionPlayer : public engine::Behaviour {
public:
    engine::Vector3 move;  // local offset at the end
    engine::Vector3 turn;  // local degrees at the end
    float popFrom = 1.f;   // start scale, overshooting to 1 (1: no pop)
    float shake = 0.f;     // degrees of a dying wobble about z
    float seconds = 1.f;

    void OnEnable() override;
    void Update() override;
    float time() const { return time_; }

private:
    bool posed_ = false;
    engine::Vector3 basePosition_, baseScale_;
    engine::Quaternion baseRotation_;
    float time_ = 0;
};

// The mould's fill animation: while enabled and shown, the liquid rises in the mould. The fill that
// drives the mould writes its fraction to famount and sets Ended once the mould is full.
class FillPlayer : public engine::Behaviour {
public:
    engine::Ref<UpdateFluid> fluid;  // none: a surface that follows without driving
    float seconds = 4.f;
    float height = 1.f;  // of the liquid when the mould is full
    float time = 0;

    void Start() override;
    void Update() override;
    float fraction() const { return seconds > 0 ? std::min(1.f, time / seconds) : 1.f; }
};

// A stream or slosh of liquid: shown while enabled, its drops running down.
class StreamPlayer : public engine::Behaviour {
public:
    float speed = 1.6f;  // loops per second
    float length = 2.f;  // how far a drop runs, in local units

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(bool shown);
    float time_ = 0;
    engine::Vector3 start_;
    bool placed_ = false;
};

class BrickRandomization : public engine::Behaviour {
public:
    static engine::Ref<BrickRandomization> Instance;
    static int CurrentBrick;

    std::vector<engine::Ref<engine::GameObject>> Bricks;
    std::vector<engine::Ref<engine::GameObject>> BricksData;
    std::vector<engine::Color> ColorsToMake;
    std::vector<std::shared_ptr<engine::Material>> BrickMaterials;
    engine::Ref<engine::GameObject> BG, BG2;
    std::vector<std::shared_ptr<engine::Material>> BGMaterial;
    std::vector<engine::Ref<engine::GameObject>> Targets;
    engine::Ref<engine::Toggle> _vibrate;
    engine::Ref<engine::GameObject> previousGameObj;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<BowlController> bowlController;
    engine::Ref<BrickRandomization> brickController;
    engine::Ref<engine::Slider> vibrationSliderValue;
    std::vector<std::shared_ptr<engine::Sprite>> appreciateImages;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CompletedMission();
    void CompleteEffect();
    void RestartGame2();
    void OnClickRestart();
    void settingBtnFun();
    void settingCloseBtnFun(engine::GameObject* panel);
    void toggleBtnFun(bool on);
    // A vibration moment of the finish: buzzes the device for the slider's length unless muted.
    void VibrationMoment();
    engine::GameObject* Element(int i) const;

private:
    void SetUpProgress();
    void Dress(int kind);
};

class BowlController : public engine::Behaviour {
public:
    static engine::Ref<BowlController> Instance;

    engine::Ref<engine::GameObject> LiquidDropsS, LiquidDropsN;
    engine::Ref<engine::GameObject> FillTileAnim1, FillTileAnim2;
    engine::Ref<engine::GameObject> FluidHeart, FluidHeart2, FluidStar, FluidStar2;
    engine::Ref<engine::GameObject> Fluid1, Fluid2, BowlFluid;
    float t = 0;
    bool EnableTilt = false;
    bool Rotated = false;
    engine::Ref<engine::Image> Bar;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void DisableDrops();
    void DisableDrops2();

private:
    void VibrationMoment();
    bool pouring_ = false;  // the press that began over the play field is still down
};

class UpdateFluid : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Filler;
    engine::Ref<engine::GameObject> Brick;
    engine::Ref<engine::GameObject> Bowl;
    engine::Ref<engine::GameObject> Stars, Stars2;
    engine::Ref<engine::GameObject> Bar;
    bool Ended = false;
    float famount = 0;
    engine::Ref<engine::Image> Fillimg;

    void Start() override;
    void Update() override;

    void StartCoolDown();
    void CompleteAction();
    void StartEnd();
    void Finish();
    void RestartGame();
    bool coolingDown() const { return coolDown_; }

private:
    bool updateMission = false;
    bool coolDown_ = false;  // the finish sequence has been scheduled, once per copy
};

// Follows the bowl's tilt with the stream's pose while the bowl pours.
class LerpRotation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Target;
    void Update() override;
};

class rotate : public engine::Behaviour {
public:
    float rotationSpeed = 0.25f;
    void Update() override;
};

}  // namespace games::brickpouring
