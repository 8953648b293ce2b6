/*
 * Runs a race of runners against a doll that turns on a timer. The holder copies a race from its
 * template; in it the doll reschedules its own turns without end, while the controller moves the
 * runners up each frame and reads the doll's flags to decide whether one is caught. When no runner
 * is left racing, the controller declares the race won or lost and, two seconds later, asks the
 * holder for a fresh copy. The doll's isFacingAway is true while its front face shows, and that is
 * when moving gets a runner caught.
 */
#include "games/action/redlightgreenlight/redlightgreenlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace games::redlightgreenlight {

using engine::Vector3;

// ---- the race holder

engine::Ref<DollGameInstantiater> DollGameInstantiater::ins;

// Publishes itself through ins, which is how a finished race finds its holder.
void DollGameInstantiater::Start() {
    ins = this;
    Restart();
}

void DollGameInstantiater::OnDestroy() {
    // Clears the pointer only if it is still this one, so a holder that took over meanwhile stays
    // registered.
    if (ins.get() == this) ins = nullptr;
}

void DollGameInstantiater::Restart() {
    // The old race goes even when there is no template to copy, in which case no new one starts.
    if (auto* old = currentgame.get()) engine::Destroy(old);
    if (!DollGame) return;
    engine::GameObject* race = engine::Instantiate(DollGame.get(), transform());
    race->SetActive(true);
    currentgame = race;
}

// ---- the doll

void DollController::Start() { StartRandomFaceRotation(true); }

// Starts one phase of the doll and books the turn that ends it. The song plays only in the phase
// when running is allowed, but its length times both phases. A higher pitch plays faster, so a 4 s
// clip at pitch 1.25 gives a wait of 3.2 s. The pitch divides, so the speed range must stay above
// 0. The first phase lasts a flat second.
void DollController::StartRandomFaceRotation(bool isFirst) {
    const float pitch = engine::Random::Range(minSpeed, maxSpeed);
    if (soundSource) soundSource->pitch = pitch;
    if (!isFacingAway && soundSource && soundClip) {
        soundSource->clip = soundClip;
        soundSource->Play();
    }
    const float wait = isFirst ? 1.f : (soundClip ? soundClip->length() / pitch : 1.f);
    Invoke("SwitchFaceCycle", wait, [this] { SwitchFaceCycle(); });
}

void DollController::SwitchFaceCycle() {
    // Turn books the next turn itself, so a second one running beside it would double the cycle.
    if (isSwitching) return;
    isSwitching = true;
    StartCoroutine(Turn());
}

// Shows the side face for 0.1 s, then the new face with its sound, and flips the flag only 0.2 s
// after that. Runners therefore have 0.2 s to stop once the front face appears, and must wait as
// long after the back face returns.
engine::Routine DollController::Turn() {
    if (faceRenderer) faceRenderer->SetSprite(sideFaceSprite);
    co_await engine::WaitForSeconds(0.1f);
    if (isFacingAway) {
        if (faceRenderer) faceRenderer->SetSprite(backFaceSprite);
        if (warningSound) warningSound->Play();
        if (alertSound) alertSound->Stop();
    } else {
        if (faceRenderer) faceRenderer->SetSprite(frontFaceSprite);
        if (warningSound) warningSound->Stop();
        if (alertSound) alertSound->Play();
    }
    co_await engine::WaitForSeconds(0.2f);
    isFacingAway = !isFacingAway;
    // Allows one new catch for each time the doll looks.
    if (isFacingAway) characterHit = false;
    // Must be cleared before the next turn comes due; otherwise SwitchFaceCycle would return at
    // once and nothing would book another.
    isSwitching = false;
    StartRandomFaceRotation(false);
}

// ---- a runner

void Player::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (runningSprites.empty() || frontRunningSprites.empty())
        engine::Log::Warning("[Player] a runner without running pictures keeps its standing one");
}

void Player::Start() {
    if (spriteRenderer) spriteRenderer->SetSprite(standingSprite);
}

void Player::StartRunningAnimation() {
    if (amIReached || isRunning) return;
    isRunning = true;
    StartCoroutine(Running());
}

engine::Routine Player::Running() {
    while (isRunning) {
        if (!runningSprites.empty()) {
            // The frame number carries over from the last run, so it is wrapped before it is used
            // as an index.
            currentRunningFrame %= static_cast<int>(runningSprites.size());
            if (spriteRenderer) spriteRenderer->SetSprite(runningSprites[static_cast<size_t>(currentRunningFrame)]);
            currentRunningFrame = (currentRunningFrame + 1) % static_cast<int>(runningSprites.size());
        }
        // Stays outside the test for pictures: with an empty list the loop would otherwise spin
        // without ever giving control back.
        co_await engine::WaitForSeconds(runningFrameRate);
    }
}

void Player::StopRunningAnimation() {
    isRunning = false;
    if (spriteRenderer) spriteRenderer->SetSprite(standingSprite);
}

void Player::StartFrontFaceRunningAnimation() {
    if (isFadingOut) return;
    // Nothing here resets this, so a runner fades once. The running animation is stopped first so
    // that it does not fight over the sprite.
    isFadingOut = true;
    StopRunningAnimation();
    StartCoroutine(Caught());
}

engine::Routine Player::Caught() {
    engine::Transform* t = transform();
    const Vector3 p0 = t->localPosition();
    const engine::Color c0 = spriteRenderer ? spriteRenderer->color : engine::Color::white;
    const int n = static_cast<int>(frontRunningSprites.size());
    float e = 0;
    while (e < duration) {
        const float u = e / duration;
        if (n > 0 && spriteRenderer) {
            // Plays the pictures forwards and backwards, three and a half rounds over the fade.
            // With 4 pictures and u = 0.25, x is 7, which folds back to frame 1. At x = 4 the fold
            // gives 4, one past the end, hence the min below.
            const float x = std::fmod(7.f * n * u, 2.f * n);
            int frame = static_cast<int>(std::floor(x <= n ? x : 2.f * n - x));
            frame = std::min(frame, n - 1);
            spriteRenderer->SetSprite(frontRunningSprites[static_cast<size_t>(frame)]);
        }
        t->SetLocalPosition({p0.x, p0.y + std::min(u, 1.f) * moveDistance, p0.z});
        if (spriteRenderer && e >= 0.25f) {
            engine::Color c = c0;
            // Full alpha for 0.25 s, then a straight fade: with a duration of 1.25 it is half gone
            // at 0.75. Getting here means 0.25 <= e < duration, so the divisor is above 0.
            c.a = c0.a * (1 - std::clamp((e - 0.25f) / (duration - 0.25f), 0.f, 1.f));
            spriteRenderer->color = c;
        }
        co_await engine::NextFrame();
        e += engine::Time::deltaTime();
    }
    // The last frame seldom lands exactly on the duration, so the end state is set outright. This
    // also covers a duration of 0, which skips the loop.
    t->SetLocalPosition({p0.x, p0.y + moveDistance, p0.z});
    if (spriteRenderer) {
        engine::Color c = c0;
        c.a = 0;
        spriteRenderer->color = c;
    }
}

// ---- the race

void CharacterController_squid::Start() {
    for (auto& ref : characters)
        if (Player* p = ref.get()) {
            Vector3 at = p->transform()->localPosition();
            at.y = engine::Random::Range(-1.f, 1.f);
            p->transform()->SetLocalPosition(at);
        }
}

void CharacterController_squid::StartMovement() {
    isMoving = true;
    for (auto& ref : characters)
        if (Player* p = ref.get(); p && !p->amIReached) p->StartRunningAnimation();
}

void CharacterController_squid::StopMovement() {
    isMoving = false;
    for (auto& ref : characters)
        if (Player* p = ref.get(); p && !p->amIReached) p->StopRunningAnimation();
}

// amIReached means out of the race, whether finished or caught, since Catch sets it too. Empty
// references count as done, and so does an empty list.
bool CharacterController_squid::ChecklevelComplete() const {
    return std::all_of(characters.begin(), characters.end(),
                       [](const engine::Ref<Player>& p) { return !p || p->amIReached; });
}

bool CharacterController_squid::Checklevelfail() const {
    return std::none_of(characters.begin(), characters.end(),
                        [](const engine::Ref<Player>& p) { return p && p->amIReached; });
}

void CharacterController_squid::LevelFail() { engine::Log::Info("levelfail"); }

void CharacterController_squid::Update() {
    if (!isMoving) return;
    const float dt = engine::Time::deltaTime();
    for (auto& ref : characters) {
        Player* p = ref.get();
        if (!p || p->amIReached || p->amIfaded) continue;
        engine::Transform* t = p->transform();
        Vector3 at = t->localPosition();
        at.y += moveSpeed * dt;
        // Tested before the doll's gaze, so a runner who crosses the line in this step cannot be
        // caught in it. If that was the last one racing, the race is won, even if others were
        // caught earlier.
        if (at.y >= p->endPos.y) {
            t->SetLocalPosition({at.x, p->endPos.y, 0});
            p->amIReached = true;
            p->StopRunningAnimation();
            if (p->spriteRenderer && !p->frontRunningSprites.empty())
                p->spriteRenderer->SetSprite(p->frontRunningSprites[0]);
            if (ChecklevelComplete()) {
                isMoving = false;
                Won();
                return;
            }
            continue;
        }
        t->SetLocalPosition(at);
        DollController* d = dollController.get();
        // Moving under the doll's gaze costs one runner per look. Catch takes the first in the
        // list still racing, which is the one just moved; those after it do not move this frame.
        if (d && d->isFacingAway && !d->characterHit) {
            Catch();
            if (red) red->onClick.Invoke();
            return;
        }
    }
}

void CharacterController_squid::Catch() {
    Player* caught = nullptr;
    for (auto& ref : characters)
        if (Player* p = ref.get(); p && !p->amIReached && !p->amIfaded) {
            caught = p;
            break;
        }
    if (!caught) return;
    if (eliminatedsound)
        if (auto* s = eliminatedsound->GetComponent<engine::AudioSource>()) s->Play();
    if (DollController* d = dollController.get()) d->characterHit = true;
    caught->amIReached = true;
    // Both flags are needed: amIReached counts the runner as done and keeps StartMovement and
    // StopMovement from touching its pictures during the fade, while amIfaded tells it from a
    // finisher.
    caught->amIfaded = true;
    caught->StartFrontFaceRunningAnimation();
    if (ChecklevelComplete()) Lost();
}

// The doll stops turning at once. The delay leaves the ending on show before Restart destroys this
// race, and the holder is looked up only when the delay is over.
void CharacterController_squid::EndRace() {
    if (DollController* d = doll.get()) engine::Destroy(d);
    // The holder makes the next race; a race left without one just stays over.
    Invoke("Restart", 2.f, [] {
        if (auto* holder = DollGameInstantiater::ins.get()) holder->Restart();
    });
}

void CharacterController_squid::Won() {
    engine::Log::Info("levelComplete");
    // These objects are only switched on; a fresh race brings its own copies, so nothing switches
    // them off again.
    for (auto* go : {particles.get(), cheeringsound.get(), completeSound.get()})
        if (go) go->SetActive(true);
    EndRace();
}

void CharacterController_squid::Lost() {
    engine::Log::Info("Game Over!");
    if (levelfailsound) levelfailsound->SetActive(true);
    // Won is called with movement already off, but Catch leaves it on, so it is stopped here.
    isMoving = false;
    EndRace();
}

}  // namespace games::redlightgreenlight
