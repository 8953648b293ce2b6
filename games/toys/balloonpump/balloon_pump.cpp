/*
 * Enabling the toy puts the balloons back to their starting scales, records those scales and shows
 * one balloon drawn at random; a press then grows the shown balloon, or bursts it and draws the
 * next. The balloon's live x scale decides which, so no presses are counted. Each press locks the
 * button, and a timed coroutine opens it again after a growth or a burst.
 */
#include "games/toys/balloonpump/balloon_pump.h"

#include "engine/core/scene.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::balloonpump {

using engine::Log;
using engine::Vector3;

// The tweens and the handle's remembered rest position are left out, so a copy starts with none
// running and measures its own handle on its first press.
balloonPumping::balloonPumping(const balloonPumping& o)
    : engine::Behaviour(o),
      _vibrate(o._vibrate),
      balloons(o.balloons),
      balloonBlastParticles(o.balloonBlastParticles),
      balloonSizes(o.balloonSizes),
      balloonIndex(o.balloonIndex),
      balloonFillingSound(o.balloonFillingSound),
      balloonBlastSound(o.balloonBlastSound),
      sceneImages(o.sceneImages),
      sceneImage(o.sceneImage),
      fillTheBalloon(o.fillTheBalloon),
      pumpHandle(o.pumpHandle),
      pumpStroke(o.pumpStroke) {}

void balloonPumping::OnEnable() {
    for (auto& b : balloons)
        if (b) b->SetActive(false);
    if (sceneImage && !sceneImages.empty())
        sceneImage->sprite = sceneImages[engine::Random::Range(0, static_cast<int>(sceneImages.size()))];
    int n = std::min(static_cast<int>(balloons.size()), kBalloons);
    for (int k = 0; k < n; ++k)
        if (balloons[k]) balloons[k]->transform()->SetLocalScale(Vector3::one * kStartScale[k]);
    // Emptied first, or switching the toy on again would append a second set behind the old one.
    balloonSizes.clear();
    balloonIndex = engine::Random::Range(0, kBalloons);
    if (balloonIndex < n && balloons[balloonIndex]) balloons[balloonIndex]->SetActive(true);
    for (int k = 0; k < n; ++k) {
        // A missing balloon still gets an entry, which keeps balloonSizes[k] in step with
        // balloons[k].
        Vector3 s = balloons[k] ? balloons[k]->transform()->localScale() : Vector3::one * kStartScale[k];
        balloonSizes.emplace_back(s.x, s.y);
    }
}

void balloonPumping::FillTheBalloon() {
    if (fillTheBalloon) fillTheBalloon->SetInteractable(false);
    PlayPumpAnimation();
    int n = std::min(static_cast<int>(balloons.size()), kBalloons);
    // The index is compared afresh at each k: a burst that draws a later balloon pumps it at once.
    for (int k = 0; k < n; ++k) {
        if (k != balloonIndex) continue;
        engine::GameObject* balloon = balloons[k].get();
        if (!balloon) {
            Log::Warning("[balloonPumping] balloon " + std::to_string(k) + " is missing");
            continue;
        }
        engine::Transform* t = balloon->transform();
        Vector3 s = t->localScale();
        // Tested before growing: balloon 0, left to settle each time, goes 0.05, 0.12, 0.19, 0.26,
        // 0.33, and the fifth press finds 0.33 past 0.3 and bursts it.
        if (s.x < kBurstLimit[k]) {
            if (balloonFillingSound) {
                balloonFillingSound->Stop();
                balloonFillingSound->Play();
            }
            // The target builds on the scale reached so far, not on the target of a growth still
            // running.
            growth_[k] = engine::DO::Scale(t, Vector3(s.x + kGrowth[k], s.y + kGrowth[k], s.z), kGrowSeconds)
                             .SetEase(engine::Ease::OutElastic);
        } else {
            balloon->SetActive(false);
            if (k < static_cast<int>(balloonBlastParticles.size()) && balloonBlastParticles[k])
                balloonBlastParticles[k]->Play();
            if (balloonBlastSound) balloonBlastSound->Play();
            balloonIndex = engine::Random::Range(0, kBalloons);
            for (int j = 0; j < n; ++j) {
                if (!balloons[j]) continue;
                balloons[j]->SetActive(false);
                // Every growth tween of the balloon, not only the latest: presses quicker than the
                // growth each started one, and an earlier one would keep scaling the fresh balloon.
                engine::TweenManager::Kill(balloons[j]->transform());
                growth_[j].Kill();
                engine::Vector2 start = j < static_cast<int>(balloonSizes.size())
                                            ? balloonSizes[j]
                                            : engine::Vector2(kStartScale[j], kStartScale[j]);
                // Set after the kills so that no tween overwrites it. z becomes 0 here, and later
                // pumps keep it because the growth target passes s.z through.
                balloons[j]->transform()->SetLocalScale({start.x, start.y, 0});
            }
            if (balloonIndex < n && balloons[balloonIndex]) balloons[balloonIndex]->SetActive(true);
            vibrate();
        }
        // A burst at 2 that draws 5 gets here twice in one press; both waits are equally long, so
        // the second unlock changes nothing.
        StartCoroutine(UnlockPumpAfter(kPumpLockSeconds));
    }
}

engine::Routine balloonPumping::UnlockPumpAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (fillTheBalloon) fillTheBalloon->SetInteractable(true);
}

void balloonPumping::PlayPumpAnimation() {
    if (!pumpHandle) return;
    // Taken once, on the first press: read in the middle of a later stroke, a lowered position
    // would become the rest and the handle would creep down.
    if (!handleRestKnown_) {
        handleRest_ = pumpHandle->localPosition();
        handleRestKnown_ = true;
    }
    // Restarted from the top on every press, as a stroke played from its first frame.
    pumpStrokeTween_.Kill();
    pumpHandle->SetLocalPosition(handleRest_);
    pumpStrokeTween_ =
        engine::DO::NewSequence()
            .Append(engine::DO::LocalMoveY(pumpHandle.get(), handleRest_.y - pumpStroke, 0.1f)
                        .SetEase(engine::Ease::OutQuad))
            .Append(engine::DO::LocalMoveY(pumpHandle.get(), handleRest_.y, 0.14f).SetEase(engine::Ease::OutBack));
}

void balloonPumping::vibrate() {
    // A missing toggle counts as off, and off is the state that lets the pulse through.
    bool toggleOn = _vibrate && _vibrate->isOn();
    if (kit::BuzzMoment(toggleOn, kit::Haptic::LightImpact)) Log::Info("Vib");
}

void balloonPumping::loadNextScene() { engine::SceneManager::LoadScene("Menu"); }

}  // namespace games::balloonpump
