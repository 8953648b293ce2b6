#pragma once
// The cake maker's controller, which also runs the car wash: the icing gun follows a held finger and
// lays icing balls on the spinning cake, the spatula smooths them, the decoration guns fill the
// cake's spots in two stages, and the game then replaces itself with the next cake (or car). The
// object's name "carParkingController" selects the car wash: the soap and water passes over the
// car of car_side.h, painted by wash_spray.h.
//
// Two revisions share the core: newGames::MouseClickInstantiate (the one the catalogue runs) and
// the older MouseClickInstantiate with its restart host ClickIntantiate. Where the older one
// behaves differently the core asks the revision (the virtual hooks below).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace games::cake {

class Daubry_ClickToPaint;
class CarPaintingCore;

class CakeControllerCore : public engine::Behaviour {
public:
    static constexpr const char* kCarWashName = "carParkingController";
    static constexpr const char* kCakeIndexKey = "currentCakeIndex";
    static constexpr const char* kCarIndexKey = "carToBePaintedIndex";
    static constexpr float kRayLength = 200.f;

    // ---- designer data
    engine::Ref<engine::GameObject> IceGun;  // first child: nozzle animation; its first child: the tip
    engine::Ref<engine::GameObject> coneGun;
    engine::Ref<engine::GameObject> Spatula;
    engine::Ref<engine::GameObject> ButtonEnable;
    engine::Ref<engine::Image> TouchImage;  // the progress fill; its parent is the bar
    engine::Ref<engine::GameObject> Colors;
    engine::Ref<engine::GameObject> Complete;
    engine::Ref<engine::GameObject> Table2;
    std::vector<engine::Ref<engine::GameObject>> cakeShapes;
    engine::Ref<engine::GameObject> PrefabPasteRed, PrefabPasteBlue, PrefabPasteGreen, PrefabPasteYellow;
    std::vector<std::shared_ptr<engine::Material>> CakeMaterial;  // 8..11: the gun tip per colour
    std::vector<engine::Ref<engine::GameObject>> UI;
    std::shared_ptr<engine::AudioClip> IceGunSound, SpatulaSound;
    engine::Ref<engine::Toggle> _vibrate;
    bool CameraEffect = false;
    float starttime = 0.f;
    engine::Quaternion rot = engine::Quaternion::Euler(-90.f, 0.f, 0.f);

    // Car wash.
    engine::Ref<engine::ParticleSystem> soapParticles, soapParticles1, waterParticles, waterParticles1, endingParticles;
    engine::Ref<engine::GameObject> soapParticlesObj, waterParticlesObj;
    engine::Ref<Daubry_ClickToPaint> scriptObj, remover;
    engine::Vector3 sprayGunDifference;  // screen pixels added to the pointer for this controller's spray ray
    engine::Vector3 differenceVector;    // screen pixels the wash-spray painter adds to the pointer

    // Decoration, completion and the menu.
    engine::Ref<engine::GameObject> decorationBtn, decorationBtnText, arrow1Btn, arrow2Btn;
    engine::Ref<engine::GameObject> decorationParticles, gamePlayParticles;
    engine::Ref<engine::GameObject> decorationItemsScrollBar, doneBtn, holdToDecorateText;
    engine::Ref<engine::Animator> _camera;
    std::shared_ptr<engine::AnimatorController> removeFocusCameraAnim;
    engine::Ref<engine::GameObject> closePanelBtn, openPanelBtn, BGEnable, Environment;
    engine::Ref<engine::GameObject> cherry, umbrella, pasteri, greenTree;
    engine::Ref<engine::GameObject> cherryGun, umbrellaGun, pasteriGun, greenTreeGun;

    // ---- run state
    bool EnableSkew = true;  // blocks icing and allows smoothing
    int RandomColor = 0;
    engine::Ref<engine::Transform> currentcake;
    engine::Ref<engine::GameObject> decoratingLayer;
    engine::Ref<engine::GameObject> PrefabPaste;
    std::vector<engine::Ref<engine::GameObject>> coloredSpheres;
    engine::RaycastHit hit;
    bool CakeTopEnable = false;

    int combinationIndex = 0;
    int decorationItemsCount = 0;
    engine::Ref<engine::GameObject> decorationHint, decorationGun;
    bool isDecorationStarted = false, isLastItem = false, isItemsEnded = false, restartLevelNow = false;
    bool startEndingVibration = false;
    bool isSideBarOpened = false;

    // Car wash members that the car side and the painting change.
    int soapCount = 0;
    int collidedCount = 0;
    int totalColliders = 0;
    int triesCounter = 0;
    bool isSoapDone = false;

    // ---- operations bound in the template
    void SelectRedColor() { SelectColour(0); }
    void SelectBlueColor() { SelectColour(1); }
    void SelectGreenColor() { SelectColour(2); }
    void SelectYellowColor() { SelectColour(3); }
    void StartPasting();
    virtual void EnableSpatula();
    void startDecoratingCake(engine::GameObject* button);
    void doneBtnFun(engine::GameObject* button);
    void OpenSideBar();
    void CloseSideBar();
    void CompleteOpen();
    void CompleteClose();
    void BGon();
    void EnvironmentOn();
    void cherryBtnFun() { ChooseItem(cherry, cherryGun); }
    void umbrellaBtnFun() { ChooseItem(umbrella, umbrellaGun); }
    void pasteriBtnFun() { ChooseItem(pasteri, pasteriGun); }
    void GreenTreeBtnFun() { ChooseItem(greenTree, greenTreeGun); }
    virtual void RestartLevel() = 0;

    // The one-shots of icing, spray and spatula hits, on the controller's own source.
    virtual void PlayGunOneShot() = 0;
    virtual void PlaySpatulaOneShot() = 0;
    // The spatula sliding over other surfaces, on the secondary source.
    virtual void PlaySpatulaSlide() = 0;
    void StopActionSounds();
    void StopWashSpraySound();
    engine::AudioSource* actionSource() const { return actionAudioSource.get(); }

    bool isCarWash() const;
    // The car side of this controller's revision (null outside the car wash).
    virtual CarPaintingCore* carSide() const = 0;
    // The progress fill of the pass in play: the car's bar in the car wash, the icing bar otherwise.
    float Fill() const;

    // "Held": a finger on the screen (the primary button).
    static bool Held();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

protected:
    // The revision's choices.
    virtual bool idleWhileDecorating() const = 0;
    virtual void OnPointerReleased() = 0;
    virtual bool AcceptIcingPoint(const engine::Vector3& point) = 0;
    virtual float icingProgress() const = 0;
    virtual float icingDoneFill() const = 0;
    virtual void OnUntaggedHit() = 0;
    virtual void ScoreSmoothedBall(engine::GameObject* ball) = 0;
    virtual void SmoothingCompletionStep() = 0;
    virtual void DecorationSounds(bool held) = 0;
    virtual void CompletionStep() = 0;
    virtual bool cameraNeededToDecorate() const = 0;
    virtual void OnDecorationReady() {}
    virtual void OnFinishedAfterDone() {}
    virtual void CarFinished() = 0;
    virtual void SoapPassDone() {}

    // Steps both revisions run.
    void SetUpAudio();
    void BeginGame(bool applyStartingColour);
    void SelectColour(int colour);
    void PointerStep(float dt);
    void FrameStep(float dt);
    void CarWashPass(float dt);
    void CakePass(float dt);
    void GunFollowAndSpatula(float dt, bool carWash);
    void SmoothBall(engine::GameObject* ball, bool cakePass, float dt);
    void TreatRemainingBalls();
    void ChooseItem(const engine::Ref<engine::GameObject>& item, const engine::Ref<engine::GameObject>& gun);
    bool Ray(engine::Vector3 offset);
    void MoveToward(engine::GameObject* go, const engine::Vector3& point, float k, float dt);
    void DoubleFollow(float dt);
    void SetFill(float v);
    void AddFill(float v);
    void SetProgressBarShown(bool shown);
    void SetSpin(engine::GameObject* go, bool on);
    // The car washed: the bar, gun and water put away, the ending particles played, the wash coat taken
    // off and the next car chosen and stored. False outside the car wash.
    bool FinishCarPass();
    void SlideSideBar(bool open);
    engine::GameObject* MeshColliderObject() const;
    engine::Routine DecorationStart();
    engine::Routine DoneWait();
    // The cake shape the stored index names, clamped to the shapes that exist.
    int CakeIndexInRange(int stored) const;

    engine::Ref<engine::AudioSource> actionAudioSource, secondaryActionAudioSource, completionAudioSource;
    float createdAt_ = 0.f;
};

namespace newGames {

class MouseClickInstantiate : public CakeControllerCore {
public:
    static engine::Ref<MouseClickInstantiate> instance;
    static int adcount;

    float minIcingPointDistance = 0.015f;
    float icingProgressPerPlacement = 0.002f;
    float smoothingCompletionRatio = 0.6f;
    float actionSoundVolume = 0.35f;
    float completionSoundVolume = 0.75f;

    bool isCarWashGame = false, isCakeMakerGame = false;
    engine::Ref<engine::GameObject> parentTransform;

    engine::Vector3 lastIcingPoint;
    bool hasLastIcingPoint = false;
    bool smoothingStarted = false, smoothingCompleted = false;
    int smoothedSphereCount = 0, smoothingTargetCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static bool IsWashSprayInputHeld();
    void PlayWashSpraySound();
    void PlayDecorationSound();
    void PlayCompletionSound();
    bool ShouldPlaceIcing(const engine::Vector3& point);
    void RegisterSmoothedSphere(engine::GameObject* ball);
    void EnableSpatula() override;
    void RestartLevel() override;
    void ShowAd();
    void DestroyParentObject();
    void PlayGunOneShot() override;
    void PlaySpatulaOneShot() override;
    void PlaySpatulaSlide() override;
    CarPaintingCore* carSide() const override;

protected:
    bool idleWhileDecorating() const override { return true; }
    void OnPointerReleased() override;
    bool AcceptIcingPoint(const engine::Vector3& point) override { return ShouldPlaceIcing(point); }
    float icingProgress() const override { return icingProgressPerPlacement; }
    float icingDoneFill() const override { return 0.96f; }
    void OnUntaggedHit() override { StopActionSounds(); }
    void ScoreSmoothedBall(engine::GameObject* ball) override { RegisterSmoothedSphere(ball); }
    void SmoothingCompletionStep() override;
    void DecorationSounds(bool held) override;
    void CompletionStep() override;
    bool cameraNeededToDecorate() const override { return true; }
    void OnDecorationReady() override;
    void OnFinishedAfterDone() override;
    void CarFinished() override;
    void SoapPassDone() override;

private:
    void OneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
};

}  // namespace newGames

// The older revision: the same games with the differences of its design (see controller.cpp).
class MouseClickInstantiate : public CakeControllerCore {
public:
    static engine::Ref<MouseClickInstantiate> instance;
    static constexpr float kOneShotVolume = 0.03f;

    bool startVibrate = true;
    engine::Ref<engine::Transform> scrollItems;
    std::vector<engine::Ref<engine::GameObject>> itemMaterials;
    std::vector<std::shared_ptr<engine::Material>> itemConeMaterials;
    engine::Ref<engine::GameObject> coneSelectionItems, levelCompletePanel, rotatingTable;
    engine::Ref<engine::Transform> cakeElement, defaultCake, levelcompletioncakePos, levelcompletiontablePos,
        defaultcaketablePos;
    std::vector<engine::Ref<engine::GameObject>> decoratedCakes;
    engine::Ref<engine::GameObject> cakeGamePlay;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void ChangeColor(int item);
    void ShowRewardedVideo();
    void RewardedVideoCompleted();
    void CreateNewCake();
    void EnableSpatula() override;
    void RestartLevel() override;
    void PlayGunOneShot() override;
    void PlaySpatulaOneShot() override;
    void PlaySpatulaSlide() override;
    CarPaintingCore* carSide() const override;
    engine::Routine startVibrateNow();

protected:
    bool idleWhileDecorating() const override { return false; }
    void OnPointerReleased() override;
    bool AcceptIcingPoint(const engine::Vector3&) override { return true; }
    float icingProgress() const override { return 0.001f; }
    float icingDoneFill() const override { return 0.98f; }
    void OnUntaggedHit() override;
    void ScoreSmoothedBall(engine::GameObject* ball) override;
    void SmoothingCompletionStep() override;
    void DecorationSounds(bool) override {}
    void CompletionStep() override;
    bool cameraNeededToDecorate() const override { return false; }
    void CarFinished() override;

private:
    void OneShot(float pitch);
    void MakeItemsPressable(int exceptItem);
};

// The older revision's restart host: it makes the cake game under itself when it begins and
// replaces it on every restart.
class ClickIntantiate : public engine::Behaviour {
public:
    static engine::Ref<ClickIntantiate> Instance;
    engine::Ref<engine::GameObject> Cake;  // the game's template
    engine::Ref<engine::GameObject> CurrentCake;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void CallInstantiate();
};

}  // namespace games::cake
