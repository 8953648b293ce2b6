#pragma once
// The two-thumb recharge toy: both pads held charge a meter; after the first full charge each attempt
// asks the player to let go inside a random band, and holding on past it blows the cell.
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace games::recharge {

// One row of the target bands: both ends are drawn uniformly from their inclusive ranges.
struct RechargeBand {
    int lowerMin, lowerMax;
    int higherMin, higherMax;
};

// A spiral of sparks about its object, turning while enabled.
class SpiralGenerator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> sparks;  // shown only while the spiral runs
    float degreesPerSecond = 240.f;
    float pulseSpeed = 6.f;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float phase_ = 0.f;
};

// The switchable lightning on an energy bar: a flickering overlay image.
class LightningEffect : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bolt;
    bool lightning() const { return on_; }
    void SetLightning(bool on);
    void Update() override;

private:
    bool on_ = false;
    float phase_ = 0.f;
};

// Blinks a graphic while enabled; Rewind puts it back to its resting look.
class BlinkingAnim : public engine::Behaviour {
public:
    engine::Ref<engine::Graphic> target;
    float blinksPerSecond = 3.f;
    void Update() override;
    void Rewind();

private:
    float time_ = 0.f;
};

// A current beam drawn as two halves, so it has a start and an end colour.
class CurrentBeam : public engine::Behaviour {
public:
    engine::Ref<engine::Image> startHalf, endHalf;
    void SetStartColor(const engine::Color& c);
    void SetEndColor(const engine::Color& c);
    engine::Color startColor() const;
    engine::Color endColor() const;
};

// The screen-side look of a particle system on the canvas: its pictures show while the system plays,
// pulsing for a stream or flying apart for a burst.
class ParticleImages : public engine::Behaviour {
public:
    enum class Look { Stream, Burst };
    engine::Ref<engine::ParticleSystem> system;
    engine::Ref<engine::GameObject> images;
    Look look = Look::Stream;
    float burstSeconds = 0.6f;
    void LateUpdate() override;

private:
    bool wasPlaying_ = false;
    float age_ = 0.f;
};

class RechargeYourself;

// A thumb pad: forwards its press and release to the meter.
class RechargePad : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<RechargeYourself> meter;
    bool isLeft = true;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

class RechargeYourself : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> _vibrate;
    bool isLeftBtnPressed = false, isRightBtnPressed = false;
    engine::Ref<engine::GameObject> chargingMachine;
    engine::Ref<engine::Slider> rechargingBar;
    engine::Ref<engine::Image> cellBar;
    engine::Ref<engine::GameObject> currentParticles;
    engine::Ref<engine::GameObject> currentWire1, currentWire2;
    bool isLeftBtnEnable = true, isRightBtnEnable = true;
    engine::Ref<engine::GameObject> currentFlowParticles, staticCurrentParticles;
    engine::Ref<SpiralGenerator> particle1, particle2;
    engine::Ref<engine::ParticleSystem> glow1, glow2;
    engine::Ref<engine::AudioSource> currentSound;
    engine::Ref<engine::Image> leftFillAmount, rightFillAmount;
    bool leftFlag = false, rightFlag = false;
    engine::Ref<engine::ParticleSystem> leftParticles, rightParticles;
    std::vector<engine::Ref<engine::GameObject>> energyBars;
    engine::Ref<engine::GameObject> leftGlow, rightGlow;
    engine::Ref<engine::GameObject> rechargedText, overRechargedText;
    engine::Ref<engine::GameObject> placeYourThumbText;
    bool isDone = false;
    engine::Ref<engine::GameObject> canvasObj;
    engine::Ref<CurrentBeam> beam1, beam2, beam3;
    std::vector<engine::Ref<engine::GameObject>> precentagesText;
    engine::Ref<engine::Text> percentageText;
    int lowerPercentageValue = 0, higherPercentageValue = 0;
    engine::Ref<engine::GameObject> blackLayer;
    engine::Ref<BlinkingAnim> blinkingAnim;
    engine::Ref<engine::ParticleSystem> startPoint, endPoint;
    engine::Ref<engine::ParticleSystem> breakParticles, cellBlastParticles;
    bool flag_ = false;
    int triesCounter = 0;
    bool isCellTheme = true;
    engine::Ref<engine::GameObject> showCell;
    bool isLeftPressed = false, isRightPressed = false;
    bool flag = false;
    int percentageTempIndex = 0;
    bool isRedFinish = false, isOrangeFinish = false, isYellowFinsih = false;
    bool isRedDissable = false, isOrangeDissable = false, isYellowDissable = false;
    bool isFirstTime = true;
    bool isOverRecharge = false;
    float invokeTime = 2.f;
    engine::Ref<engine::ParticleSystem> steamParticles;
    bool isShakeEffectStart = false;
    bool isGameEnded = false;

    // Designer data: the band rows in the order the attempts use them.
    std::vector<RechargeBand> bands;
    // The way back to the catalogue.
    engine::Ref<engine::Button> homeButton;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void leftPointerDown();
    void leftPointerUp();
    void rightPointerDown();
    void rightPointerUp();
    void restartBtn();
    void updatePercentages();
    void OverRecharged();

    float meter() const;
    // Inside the band, both ends included.
    bool InsideBand() const;

private:
    engine::Routine startLeftFilling();
    engine::Routine startRightFilling();
    engine::Routine Filling(bool left);
    engine::Routine FadeIn(int bar, bool RechargeYourself::*running);
    engine::Routine FadeOut(int bar, bool RechargeYourself::*running);
    engine::Routine shakeEffect();
    engine::Routine showNextScreen();

    void PadDown(bool left);
    void PadUp(bool left);
    void Haptic();
    void SetMeter(float v);
    void StepMeter(float delta);
    void StartCharging();
    void StopCharging();
    void AttemptEnd();
    void BeamReset();   // below the band: no blinking, blue beams, no steam
    void ResetBeams();  // the beams' colours only
    void SetLightning(bool on);
    void GlowOff(engine::GameObject* glow);
    void RestMachine();
    void ShowBanner(engine::GameObject* banner);
    // The charge a banner shows, in whole percent, rounded (0.995 reads 100).
    static int ShownPercent(float value);
    void EnergyBarSteps();

    engine::TweenHandle leftGlowLoop_, rightGlowLoop_, machineShake_;
};

// The toy's template tree (root "rechargeyourself").
engine::GameObject* BuildRechargeYourself(engine::TemplateBuilder& b);

}  // namespace games::recharge
