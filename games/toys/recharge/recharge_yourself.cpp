/*
 * Runs a two-thumb charging game: holding both pads raises a meter, letting go drains it, and the
 * first attempt ends near full while later ones ask for a release inside a percentage band. Pads
 * or arrow keys set press flags, a short fill coroutine per side confirms the hold, and Update
 * reads the confirmed flags to move the meter, judge the band and end the attempt. Each ending
 * schedules restartBtn, which stops the running coroutines and starts showNextScreen to reset the
 * state behind a black layer. isGameEnded is the main gate: it goes up before an attempt's closing
 * effects and comes down as the last step of the next screen. The small components at the top
 * animate the effects by themselves from their own clocks.
 */
#include "games/toys/recharge/recharge_yourself.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::recharge {

using engine::Color;
using engine::Vector3;

namespace {

// The three steps are added once per Update call and are not scaled by deltaTime, so charging
// speed follows the frame rate. From empty, the first attempt needs about 200 charging frames and
// a later one about 1000.
constexpr float kFirstStep = 0.005f;
constexpr float kBandStep = 0.001f;
// Equal to the first attempt's gain but five times kBandStep: in a band attempt, one frame without
// both thumbs undoes five frames of charging.
constexpr float kDrainStep = 0.005f;
constexpr float kFilled = 0.99f;
// Indexed like energyBars. EnergyBarSteps starts at 1, so entry 0 just keeps the indices aligned.
const float kBarThresholds[4] = {0.f, 0.25f, 0.5f, 0.75f};

Color Rgb(int r, int g, int b) { return Color{r / 255.f, g / 255.f, b / 255.f, 1.f}; }

// These helpers accept an empty Ref and do nothing, so a scene may leave an effect unassigned
// without each caller checking for it.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A missing object counts as inactive. Update relies on this state for currentParticles as its
// record of whether the charging effects are on.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void PlayParticles(const engine::Ref<engine::ParticleSystem>& ps) {
    if (ps) ps->Play();
}

void StopParticles(const engine::Ref<engine::ParticleSystem>& ps) {
    if (ps) ps->Stop();
}

void SimulationSpeed(const engine::Ref<engine::ParticleSystem>& ps, float speed) {
    if (ps) ps->main.simulationSpeed = speed;
}

engine::Image* ImageOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Image>() : nullptr;
}

// Unicode isolates keep each number with its sign in reading order inside a right-to-left sentence.
constexpr const char* kLeftToRightIsolate = "\xE2\x81\xA6";
// Closes what kLeftToRightIsolate opens. The two must be written as a pair, as island() in
// updatePercentages does.
constexpr const char* kPopIsolate = "\xE2\x81\xA9";

}  // namespace

// ---------------------------------------------------------------- small effects

void SpiralGenerator::Update() {
    phase_ += engine::Time::deltaTime();
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -phase_ * degreesPerSecond));
    // The scale swings between 0.92 and 1.08 around the resting size.
    const float s = 1.f + 0.08f * std::sin(phase_ * pulseSpeed);
    transform()->SetLocalScale({s, s, 1});
}

void SpiralGenerator::OnEnable() {
    if (sparks) sparks->SetActive(true);
}

void SpiralGenerator::OnDisable() {
    // Undoes a pulse cut off midway, so the object does not keep an odd size. phase_ is kept, and
    // the rotation resumes from it.
    transform()->SetLocalScale(Vector3::one);
    if (sparks) sparks->SetActive(false);
}

void LightningEffect::SetLightning(bool on) {
    on_ = on;
    if (bolt) bolt->gameObject()->SetActive(on);
}

void LightningEffect::Update() {
    if (!on_ || !bolt) return;
    // The factor turns seconds into a fast flicker phase. The two sines below run at different
    // rates, which keeps the flicker from looking like a plain pulse.
    phase_ += engine::Time::deltaTime() * 23.f;
    // The bolt flickers only as brightly as the bar under it is lit.
    const auto* bar = GetComponent<engine::Image>();
    const float lit = bar ? bar->color.a : 1.f;
    // The bracket ranges from 0.45 to 0.9. With the bar at alpha 0.5, the bolt therefore moves
    // between 0.225 and 0.45, and it vanishes with a bar at 0.
    bolt->color.a = lit * (0.45f + 0.45f * std::fabs(std::sin(phase_) * std::sin(phase_ * 0.37f + 1.f)));
}

void BlinkingAnim::Update() {
    if (!target) return;
    time_ += engine::Time::deltaTime();
    // Alpha runs from 1 down to 0.35 and back, one full cycle per blink. The cosine is 1 at time
    // 0, so a rewound blink begins fully visible.
    target->color.a = 0.35f + 0.65f * (0.5f + 0.5f * std::cos(time_ * blinksPerSecond * 2.f * engine::Mathf::PI));
}

// Callers disable the component first and then rewind it, so the target is left opaque instead of
// at whatever alpha the last frame had.
void BlinkingAnim::Rewind() {
    time_ = 0.f;
    if (target) target->color.a = 1.f;
}

void CurrentBeam::SetStartColor(const Color& c) {
    if (startHalf) startHalf->color = c;
}
void CurrentBeam::SetEndColor(const Color& c) {
    if (endHalf) endHalf->color = c;
}
// A missing half reads as clear, so a caller cannot tell it from a half that was set to clear.
Color CurrentBeam::startColor() const { return startHalf ? startHalf->color : Color::clear; }
Color CurrentBeam::endColor() const { return endHalf ? endHalf->color : Color::clear; }

// Mirrors a particle system with plain images: it polls isPlaying and keeps its own age, so
// nothing has to notify it when an effect starts or stops.
void ParticleImages::LateUpdate() {
    if (!images) return;
    const bool playing = system && system->isPlaying();
    // The age restarts on the change from stopped to playing. A system played again while it is
    // still running does not replay its burst.
    if (playing && !wasPlaying_) age_ = 0.f;
    wasPlaying_ = playing;
    age_ += engine::Time::deltaTime();
    // A stream shows as long as the system plays, a burst for its first burstSeconds. With
    // burstSeconds at 0 a burst is never shown, so the division below is not reached.
    const bool show = playing && (look == Look::Stream || age_ < burstSeconds);
    if (images->activeSelf() != show) images->SetActive(show);
    if (!show) return;
    float scale = 1.f, alpha = 1.f;
    if (look == Look::Stream) {
        scale = 1.f + 0.12f * std::sin(age_ * 9.f);
        alpha = 0.6f + 0.4f * std::sin(age_ * 5.f + 1.f);
    } else {
        // t goes from 0 towards 1 over the burst. Halfway, at 0.5, the scale is 1.15 and the alpha
        // 0.5: the image grows while it fades.
        const float t = age_ / burstSeconds;
        scale = 0.3f + 1.7f * t;
        alpha = 1.f - t;
    }
    images->transform()->SetLocalScale({scale, scale, 1});
    // Overwrites the alpha of every graphic found, so a different alpha set on a single child does
    // not last.
    for (auto* g : images->GetComponentsInChildren<engine::Graphic>()) g->color.a = alpha;
}

// The pad holds no press state of its own. It passes the event to the side chosen by isLeft, and
// the meter decides whether the press counts.
void RechargePad::OnPointerDown(engine::PointerEventData&) {
    if (!meter) return;
    if (isLeft)
        meter->leftPointerDown();
    else
        meter->rightPointerDown();
}

void RechargePad::OnPointerUp(engine::PointerEventData&) {
    if (!meter) return;
    if (isLeft)
        meter->leftPointerUp();
    else
        meter->rightPointerUp();
}

// ---------------------------------------------------------------- the meter

// Two thumbs need two touches; the home screen switches multi-touch off for the app.
void RechargeYourself::OnEnable() { kit::Settings(this).MultiTouch(true); }

void RechargeYourself::Start() {
    kit::Settings(this).TimeScale(1.f);
    if (homeButton) {
        engine::Ref<shell::btnHome> home = homeButton->GetComponent<shell::btnHome>();
        // The listener holds the home component itself and checks it at press time, so it does not
        // depend on this object.
        homeButton->onClick.AddListener([home] {
            if (home) home->btnHomePress();
        });
    }
    if (placeYourThumbText)
        if (auto* t = placeYourThumbText->GetComponent<engine::Text>())
            t->text = shell::LocalizeText("Place your thumbs.");
}

// rechargingBar is the source of truth for the charge; cellBar merely mirrors it. Without
// rechargingBar the charge reads 0 and no ending is reached.
float RechargeYourself::meter() const { return rechargingBar ? rechargingBar->value() : 0.f; }

// Both ends count as inside: a band of 40 to 60 accepts 0.40 and 0.60.
bool RechargeYourself::InsideBand() const {
    const float v = meter();
    const float lo = static_cast<float>(lowerPercentageValue) / 100.f;
    const float hi = static_cast<float>(higherPercentageValue) / 100.f;
    return lo <= v && v <= hi;
}

void RechargeYourself::leftPointerDown() { PadDown(true); }
void RechargeYourself::leftPointerUp() { PadUp(true); }
void RechargeYourself::rightPointerDown() { PadDown(false); }
void RechargeYourself::rightPointerUp() { PadUp(false); }

// Handles the raw press. It does not make the side count as pressed for charging; Filling does
// that once the ring is full.
void RechargeYourself::PadDown(bool left) {
    if (!(left ? isLeftBtnEnable : isRightBtnEnable)) return;
    (left ? isLeftPressed : isRightPressed) = true;
    bool& running = left ? leftFlag : rightFlag;
    // The flag stays up until PadUp, even after the fill has finished, so a repeated down event
    // cannot start a second fill coroutine for the same hold.
    if (running) return;
    running = true;
    if (auto& fill = left ? leftFillAmount : rightFillAmount) fill->fillAmount = 0.f;
    PlayParticles(left ? leftParticles : rightParticles);
    StartCoroutine(left ? startLeftFilling() : startRightFilling());
}

// Unlike PadDown, this ignores the enable flags: a thumb lifted after the attempt has ended must
// still clear its press.
void RechargeYourself::PadUp(bool left) {
    (left ? isLeftBtnPressed : isRightBtnPressed) = false;
    (left ? isLeftPressed : isRightPressed) = false;
    (left ? leftFlag : rightFlag) = false;
    // An idle ring is drawn full. It empties and refills while a press is being confirmed.
    if (auto& fill = left ? leftFillAmount : rightFillAmount) fill->fillAmount = 1.f;
    StopParticles(left ? leftParticles : rightParticles);
    GlowOff((left ? leftGlow : rightGlow).get());
}

engine::Routine RechargeYourself::startLeftFilling() { return Filling(true); }
engine::Routine RechargeYourself::startRightFilling() { return Filling(false); }

// Confirms a hold. The raw press flag is checked on every step, and the confirmed flag that Update
// reads is raised once the ring passes 0.95.
engine::Routine RechargeYourself::Filling(bool left) {
    engine::Ref<engine::Image> fill = left ? leftFillAmount : rightFillAmount;
    engine::Ref<engine::GameObject> glow = left ? leftGlow : rightGlow;
    if (fill) fill->fillAmount = 0.f;
    float i = 0.f;
    while (i <= 1.f) {
        if (!(left ? isLeftPressed : isRightPressed)) {
            (left ? isLeftBtnPressed : isRightBtnPressed) = false;
            co_return;
        }
        // The increment itself grows, so the fill speeds up: 0, 0.005, 0.015, 0.03 and so on. It
        // passes 0.95 after about 20 steps, roughly 0.2 seconds of holding, which filters out
        // taps.
        if (fill) fill->fillAmount = engine::Mathf::Clamp01(fill->fillAmount + i);
        if (fill && fill->fillAmount > 0.95f) {
            if (engine::Image* image = ImageOf(glow)) image->SetEnabled(true);
            engine::TweenHandle& loop = left ? leftGlowLoop_ : rightGlowLoop_;
            if (loop.IsActive()) {
                loop.Play();
            } else if (glow) {
                // Ends any glide back to rest left by GlowOff, which would otherwise move the same
                // transform as the new loop.
                engine::TweenManager::Kill(glow->transform());
                loop = engine::DO::LocalMoveY(glow->transform(), 500.f, 600.f)
                           .SetSpeedBased()
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Restart);
            }
            (left ? isLeftBtnPressed : isRightBtnPressed) = true;
        }
        co_await engine::WaitForSeconds(0.01f);
        // i is both the increment and the loop counter, so the coroutine runs for about 200 steps.
        // After that the confirmed flag stays set until PadUp or the end of the attempt clears it.
        i += 0.005f;
    }
}

// The image is hidden at once, but the transform still travels back to 0, so the next loop
// normally starts from the bottom. The kill must come first, as the endless loop would fight the
// return.
void RechargeYourself::GlowOff(engine::GameObject* glow) {
    if (!glow) return;
    if (engine::Image* image = glow->GetComponent<engine::Image>()) image->SetEnabled(false);
    engine::TweenManager::Kill(glow->transform());
    engine::DO::LocalMoveY(glow->transform(), 0.f, 600.f).SetSpeedBased().SetEase(engine::Ease::Linear);
}

void RechargeYourself::Haptic() { kit::BuzzMoment(_vibrate && _vibrate->isOn(), kit::Haptic::LightImpact); }

// Sets both bars to the same value, which also removes any drift left by StepMeter.
void RechargeYourself::SetMeter(float v) {
    if (rechargingBar) rechargingBar->SetValue(v);
    if (cellBar) cellBar->fillAmount = engine::Mathf::Clamp01(v);
}

// Each bar steps from its own current value, so the two stay equal only if they started equal.
// SetMeter at the start of each new screen sees to that.
void RechargeYourself::StepMeter(float delta) {
    if (rechargingBar) rechargingBar->SetValue(rechargingBar->value() + delta);
    if (cellBar) cellBar->fillAmount = engine::Mathf::Clamp01(cellBar->fillAmount + delta);
}

void RechargeYourself::SetLightning(bool on) {
    for (auto& bar : energyBars)
        if (bar)
            if (auto* l = bar->GetComponent<LightningEffect>()) l->SetLightning(on);
}

// Replaces the endless shake with a turn back to upright. Update starts a new shake only when
// machineShake_ is no longer active.
void RechargeYourself::RestMachine() {
    if (!chargingMachine) return;
    engine::TweenManager::Kill(chargingMachine->transform());
    engine::DO::LocalRotate(chargingMachine->transform(), {0, 0, 0}, 500.f)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
}

// Runs once per charging spell: it activates currentParticles, and Update calls it only while that
// object is inactive.
void RechargeYourself::StartCharging() {
    SetActive(placeYourThumbText, false);
    SetActive(currentParticles, true);
    if (!Active(currentFlowParticles)) SetActive(currentFlowParticles, true);
    if (particle1) particle1->SetEnabled(true);
    if (particle2) particle2->SetEnabled(true);
    SimulationSpeed(glow1, 2.f);
    SimulationSpeed(glow2, 2.f);
    if (currentSound) currentSound->Play();
    SetLightning(true);
}

// Counterpart of StartCharging. currentFlowParticles itself stays active and only its two parts
// are disabled; AttemptEnd is what turns the whole object off.
void RechargeYourself::StopCharging() {
    SetActive(currentParticles, false);
    if (Active(currentFlowParticles)) {
        if (particle1) particle1->SetEnabled(false);
        if (particle2) particle2->SetEnabled(false);
    }
    SimulationSpeed(glow1, 0.f);
    SimulationSpeed(glow2, 0.f);
    if (engine::Image* l = ImageOf(leftGlow)) l->SetEnabled(false);
    if (engine::Image* r = ImageOf(rightGlow)) r->SetEnabled(false);
    SetLightning(false);
    if (currentSound && currentSound->isPlaying()) currentSound->Stop();
    RestMachine();
}

// Update calls this on every frame in which the charge lies below the band, so each step has to be
// harmless when repeated.
void RechargeYourself::BeamReset() {
    if (blinkingAnim) {
        blinkingAnim->SetEnabled(false);
        blinkingAnim->Rewind();
    }
    ResetBeams();
    isOverRecharge = false;
    StopParticles(steamParticles);
}

void RechargeYourself::ResetBeams() {
    const Color light = Rgb(116, 214, 255), deep = Rgb(40, 192, 255);
    for (auto* beam : {beam3.get(), beam2.get()}) {
        if (!beam) continue;
        beam->SetStartColor(light);
        beam->SetEndColor(deep);
    }
    if (beam1) {
        beam1->SetStartColor(deep);
        beam1->SetEndColor(deep);
    }
}

// Works in whole tenths of a percent: 0.605 becomes 605 and then 61, while 0.994 becomes 994 and
// then 99. Input outside 0 to 1 is clamped first.
int RechargeYourself::ShownPercent(float value) {
    // Rounded half up from the tenths, so the float steps' last bit (0.99499..) still read as 100.
    const long tenths = std::lround(std::clamp(value, 0.f, 1.f) * 1000.f);
    return static_cast<int>((tenths + 5) / 10);
}

void RechargeYourself::ShowBanner(engine::GameObject* banner) {
    if (!banner) return;
    // The success banner reads the charge the player stopped at, not a full cell.
    if (banner == rechargedText.get())
        if (auto* label = banner->GetComponentInChildren<engine::Text>(true))
            label->text = engine::fmt::Int(ShownPercent(meter())) + "%";
    Vector3 s = banner->transform()->localScale();
    // Banners are not switched on but scaled up. showNextScreen sets them to zero scale, and that
    // is what hides them again.
    engine::DO::Scale(banner->transform(), Vector3{0.5f, 0.5f, s.z}, 0.5f).SetEase(engine::Ease::Linear);
}

void RechargeYourself::Update() {
    // A desk has one mouse: the arrow keys stand in for the thumbs.
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) leftPointerDown();
    if (engine::Input::GetKeyUp(engine::KeyCode::LeftArrow)) leftPointerUp();
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) rightPointerDown();
    if (engine::Input::GetKeyUp(engine::KeyCode::RightArrow)) rightPointerUp();

    // Taken before this frame's step. The band effects and isOverRecharge therefore reflect the
    // charge left by the previous frame, while the later checks call meter() again for the stepped
    // value.
    const float v = meter();
    const float lo = static_cast<float>(lowerPercentageValue) / 100.f;
    const float hi = static_cast<float>(higherPercentageValue) / 100.f;

    // Band evaluation.
    if (!isFirstTime && !isGameEnded && percentageTempIndex == 0) {
        if (lo <= v && v <= hi) {
            if (blinkingAnim && !blinkingAnim->enabled()) blinkingAnim->SetEnabled(true);
            // Draining back into the band withdraws the overcharge, so the attempt can still be
            // won.
            isOverRecharge = false;
        } else if (v > hi) {
            for (auto* beam : {beam1.get(), beam2.get(), beam3.get()}) {
                if (!beam) continue;
                beam->SetStartColor(Color{1, 0, 0, 1});
                beam->SetEndColor(Color{1, 0, 0, 1});
            }
            if (blinkingAnim) {
                blinkingAnim->SetEnabled(false);
                blinkingAnim->Rewind();
            }
            if (steamParticles && !steamParticles->isPlaying()) steamParticles->Play();
            isOverRecharge = true;
        } else {
            BeamReset();
        }
    }

    // Charge or drain.
    if (!isGameEnded) {
        // Both confirmed flags are needed. A completely full meter takes the drain branch even
        // with both thumbs down.
        if (isLeftBtnPressed && isRightBtnPressed && meter() < 1.f) {
            flag = false;
            if (!Active(currentParticles)) StartCharging();
            if (chargingMachine && !machineShake_.IsActive())
                machineShake_ = engine::DO::LocalRotate(chargingMachine->transform(), {0, 0, 0.4f}, 500.f)
                                    .SetSpeedBased()
                                    .SetEase(engine::Ease::Linear)
                                    .SetLoops(-1, engine::LoopType::Yoyo);
            if (isFirstTime || percentageTempIndex == 0) {
                Haptic();
                if (!isFirstTime && InsideBand()) engine::Log::Info("Vib");
            }
            StepMeter(isFirstTime ? kFirstStep : kBandStep);
            // The flag was set from the charge before this step, and it requires the charge to
            // have gone above the band. Reaching the top is what ends the attempt, not leaving the
            // band.
            if (meter() > kFilled && isOverRecharge) OverRecharged();
        } else {
            flag = false;
            // isDone holds the charge still once an attempt is over.
            if (!isDone) StepMeter(-kDrainStep);
            if (Active(currentParticles)) StopCharging();
        }
    }

    // First-attempt completion.
    if (!flag) {
        // The block above lowers the flag on every frame of a running attempt. After the end
        // nothing lowers it, so this check rests until the next attempt.
        flag = true;
        if (isFirstTime && meter() > kFilled) {
            isGameEnded = true;
            RestMachine();
            if (Active(currentParticles)) StopCharging();
            AttemptEnd();
            ShowBanner(rechargedText.get());
            // Drops a restart that is still pending, so only one is scheduled at a time.
            CancelInvoke("restartBtn");
            Invoke("restartBtn", invokeTime, [this] { restartBtn(); });
        }
    }

    EnergyBarSteps();

    // Release test: any release anywhere on the screen counts.
    if (engine::Input::GetMouseButtonUp(0) && !isFirstTime && !(isLeftBtnPressed && isRightBtnPressed)) {
        engine::Log::Info("PercentageIndex: " + engine::fmt::Int(percentageTempIndex));
        // On a frame with a release, the drain above has already taken 0.005. For a band starting
        // at 60, the meter must have stood at about 0.605 beforehand to count as inside.
        if (percentageTempIndex == 0 && InsideBand() && !isGameEnded) {
            SetActive(currentParticles, false);
            isGameEnded = true;
            RestMachine();
            AttemptEnd();
            ShowBanner(rechargedText.get());
            BeamReset();
            // The theme flips after a band attempt, won or lost. The first attempt's ending leaves
            // it alone, so the second attempt keeps the same theme.
            isCellTheme = !isCellTheme;
            CancelInvoke("restartBtn");
            Invoke("restartBtn", invokeTime, [this] { restartBtn(); });
        }
    }
}

// Compares the charge with each bar's threshold and starts a fade when the bar's alpha is on the
// wrong side of 0.8. The pointers to members give every bar its own two running flags, so one
// shared coroutine serves all three.
void RechargeYourself::EnergyBarSteps() {
    bool RechargeYourself::*fadeIn[4] = {nullptr, &RechargeYourself::isRedFinish, &RechargeYourself::isOrangeFinish,
                                         &RechargeYourself::isYellowFinsih};
    bool RechargeYourself::*fadeOut[4] = {nullptr, &RechargeYourself::isRedDissable,
                                          &RechargeYourself::isOrangeDissable, &RechargeYourself::isYellowDissable};
    const float v = meter();
    for (int k = 1; k <= 3 && k < static_cast<int>(energyBars.size()); ++k) {
        engine::Image* image = ImageOf(energyBars[static_cast<size_t>(k)]);
        if (!image) continue;
        const float t = kBarThresholds[k];
        // The flag matters because alpha stays under 0.8 for most of a fade-in; without it, a new
        // coroutine would start on each of those frames. The fade ends at 0.99, which stops this
        // test from firing again.
        if (v > t && image->color.a < 0.8f && !(this->*fadeIn[k]))
            StartCoroutine(FadeIn(k, fadeIn[k]));
        else if (v < t && image->color.a > 0.8f && !(this->*fadeOut[k]))
            StartCoroutine(FadeOut(k, fadeOut[k]));
    }
}

engine::Routine RechargeYourself::FadeIn(int bar, bool RechargeYourself::*running) {
    this->*running = true;
    if (bar == 1) engine::Log::Info("Show Orange Bar");
    engine::Ref<engine::GameObject> go = energyBars[static_cast<size_t>(bar)];
    // Hundredths, so the last alpha set is exactly 0.99.
    for (int step = 0; step < 100; ++step) {
        if (engine::Image* image = ImageOf(go)) image->color = Color{1, 1, 1, step / 100.f};
        co_await engine::WaitForSeconds(0.01f);
    }
    this->*running = false;
}

engine::Routine RechargeYourself::FadeOut(int bar, bool RechargeYourself::*running) {
    this->*running = true;
    if (bar == 1) engine::Log::Info("Show Orange Bar");
    engine::Ref<engine::GameObject> go = energyBars[static_cast<size_t>(bar)];
    // The last alpha set is 0.01, not 0. The fade takes about 100 waits of 0.01 seconds, or one
    // second.
    for (int step = 100; step > 0; --step) {
        if (engine::Image* image = ImageOf(go)) image->color = Color{1, 1, 1, step / 100.f};
        co_await engine::WaitForSeconds(0.01f);
    }
    this->*running = false;
}

// Shared by all three endings. It locks the pads, freezes the charge and silences the effects, but
// leaves the meter's value in place for the banner, and scheduling the restart is up to the
// caller.
void RechargeYourself::AttemptEnd() {
    Haptic();
    isLeftBtnEnable = isRightBtnEnable = false;
    isDone = true;
    isLeftBtnPressed = isRightBtnPressed = false;
    if (particle1) particle1->SetEnabled(false);
    if (particle2) particle2->SetEnabled(false);
    SimulationSpeed(glow1, 0.f);
    SimulationSpeed(glow2, 0.f);
    StopParticles(leftParticles);
    StopParticles(rightParticles);
    if (engine::Image* l = ImageOf(leftGlow)) l->SetEnabled(false);
    if (engine::Image* r = ImageOf(rightGlow)) r->SetEnabled(false);
    SetLightning(false);
    SetActive(currentFlowParticles, false);
    for (auto* glow : {rightGlow.get(), leftGlow.get()}) {
        if (!glow) continue;
        engine::TweenManager::Kill(glow->transform());
        engine::DO::LocalMoveY(glow->transform(), 0.f, 600.f).SetSpeedBased().SetEase(engine::Ease::Linear);
    }
    if (currentSound && currentSound->isPlaying()) currentSound->Stop();
}

// Ending for a charge held past the band up to the top. isGameEnded goes up first, which keeps
// Update from entering the charging block and calling this again.
void RechargeYourself::OverRecharged() {
    isGameEnded = true;
    if (Active(currentParticles)) {
        SetActive(currentParticles, false);
        if (Active(currentFlowParticles)) {
            if (particle1) particle1->SetEnabled(false);
            if (particle2) particle2->SetEnabled(false);
        }
        SetLightning(false);
        if (currentSound && currentSound->isPlaying()) currentSound->Stop();
        RestMachine();
    }
    AttemptEnd();
    ShowBanner(overRechargedText.get());
    isOverRecharge = false;
    // The theme is read here before it flips below, so the effect matches the attempt that just
    // ended.
    if (isCellTheme) {
        PlayParticles(cellBlastParticles);
        // showNextScreen switches the bar's object back on, whichever theme comes next.
        if (cellBar) cellBar->gameObject()->SetActive(false);
    } else {
        PlayParticles(breakParticles);
    }
    SetActive(currentFlowParticles, false);
    SetActive(currentParticles, false);
    SetActive(staticCurrentParticles, false);
    StopParticles(steamParticles);
    // A second shake would tween the same canvas rotation while the first is still running.
    if (!isShakeEffectStart) StartCoroutine(shakeEffect());
    isCellTheme = !isCellTheme;
    CancelInvoke("restartBtn");
    Invoke("restartBtn", invokeTime, [this] { restartBtn(); });
}

engine::Routine RechargeYourself::shakeEffect() {
    isShakeEffectStart = true;
    engine::Ref<engine::GameObject> canvas = canvasObj;
    if (canvas)
        engine::DO::LocalRotate(canvas->transform(), {0, 0, 2.5f}, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    // Matches the length of one tween leg, so the canvas tilts once to about 2.5 degrees before
    // the endless tween is killed and turned back in 0.1 seconds.
    co_await engine::WaitForSeconds(0.5f);
    if (canvas) {
        engine::TweenManager::Kill(canvas->transform());
        engine::DO::LocalRotate(canvas->transform(), {0, 0, 0}, 0.1f).SetEase(engine::Ease::Linear);
    }
    isShakeEffectStart = false;
}

void RechargeYourself::restartBtn() {
    SetActive(blackLayer, true);
    // Must come before showNextScreen is started, or it would stop that coroutine too.
    StopAllCoroutines();
    // Stopped fades and fills would otherwise keep their running flags for good.
    isRedFinish = isOrangeFinish = isYellowFinsih = false;
    isRedDissable = isOrangeDissable = isYellowDissable = false;
    leftFlag = rightFlag = false;
    // The stopped shake coroutine can no longer straighten the canvas, so its tween is ended and
    // the rotation reset here.
    if (isShakeEffectStart && canvasObj) {
        engine::TweenManager::Kill(canvasObj->transform());
        canvasObj->transform()->SetLocalRotation(engine::Quaternion::identity);
    }
    isShakeEffectStart = false;
    StartCoroutine(showNextScreen());
}

// Rebuilds the scene for the next attempt while the black layer is up. It also ends the
// first-attempt mode for good, so every later attempt uses a band.
engine::Routine RechargeYourself::showNextScreen() {
    co_await engine::WaitForSeconds(0.5f);
    // Runs after the theme has flipped, so the sentence names the theme of the coming attempt.
    updatePercentages();
    if (cellBar) cellBar->gameObject()->SetActive(true);
    SetActive(showCell, isCellTheme);
    SetMeter(0.f);
    isFirstTime = false;
    for (auto* banner : {rechargedText.get(), overRechargedText.get()})
        if (banner) banner->transform()->SetLocalScale(Vector3::zero);
    for (auto& bar : energyBars)
        if (engine::Image* image = ImageOf(bar)) image->color = Color{1, 1, 1, 0};
    // The first bar has no fade of its own, so it has to be lit here after the loop has cleared
    // them all.
    if (!energyBars.empty())
        if (engine::Image* image = ImageOf(energyBars[0])) image->color = Color{1, 1, 1, 1};
    isDone = false;
    // The pads accept presses a second before isGameEnded drops. A ring can fill in that time, but
    // the meter does not move yet.
    isLeftBtnEnable = isRightBtnEnable = true;
    SetActive(currentFlowParticles, false);
    if (leftFillAmount) leftFillAmount->fillAmount = 1.f;
    if (rightFillAmount) rightFillAmount->fillAmount = 1.f;
    for (auto& text : precentagesText) SetActive(text, false);
    SetActive(placeYourThumbText, true);
    if (placeYourThumbText)
        if (auto* t = placeYourThumbText->GetComponent<engine::Text>())
            t->text = shell::LocalizeText("Place your thumbs.");
    percentageTempIndex =
        precentagesText.empty() ? 0 : engine::Random::Range(0, static_cast<int>(precentagesText.size()));
    if (!precentagesText.empty()) SetActive(precentagesText[static_cast<size_t>(percentageTempIndex)], true);
    SetActive(staticCurrentParticles, true);
    ResetBeams();
    co_await engine::WaitForSeconds(1.f);
    SetActive(blackLayer, false);
    // Last on purpose: Update may charge and judge from here on, so the meter, band and effects
    // must already be reset.
    isGameEnded = false;
}

// Picks the next target band and writes the sentence that announces it. The row comes from
// triesCounter, and the ends are drawn at random within the row's limits.
void RechargeYourself::updatePercentages() {
    if (bands.empty()) {
        engine::Log::Warning("[RechargeYourself] No target bands; the band stays 0 to 0");
        // With a band of 0 to 0, any charge above zero already counts as overcharging.
        lowerPercentageValue = higherPercentageValue = 0;
    } else {
        const RechargeBand& row = bands[static_cast<size_t>(triesCounter) % bands.size()];
        // The upper bound of Range is exclusive, hence the + 1: limits of 40 and 45 can give 45 as
        // well.
        lowerPercentageValue = engine::Random::Range(row.lowerMin, row.lowerMax + 1);
        higherPercentageValue = engine::Random::Range(row.higherMin, row.higherMax + 1);
    }
    // Steps through the rows and wraps: with three bands it goes 0, 1, 2, 0. The minimum of 1
    // makes an empty list reset the counter to 0.
    triesCounter = triesCounter + 1 >= static_cast<int>(std::max<size_t>(bands.size(), 1)) ? 0 : triesCounter + 1;
    if (!percentageText) return;
    const std::string phrase = shell::LocalizeText(isCellTheme ? "Recharge cell between" : "Recharge yourself between");
    const std::string lower = engine::fmt::Int(lowerPercentageValue);
    const std::string higher = engine::fmt::Int(higherPercentageValue);
    if (engine::fmt::StartsWith(phrase, shell::kRightToLeftMark)) {
        // Each piece as its own left-to-right island, so the right-to-left reader meets the lower end first.
        auto island = [](const std::string& s) { return kLeftToRightIsolate + s + kPopIsolate; };
        percentageText->text = phrase + island(lower + "%") + island(" to ") + island(higher + "%");
    } else {
        percentageText->text = phrase + lower + "% to " + higher + "%";
    }
}

}  // namespace games::recharge
