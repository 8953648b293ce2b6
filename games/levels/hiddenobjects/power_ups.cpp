/*
 * Turns a press on a power-up button into its effect and keeps the stored charges in step. A
 * button spends a charge through the manager or, with none left, asks for a rewarded video; the
 * manager then starts the effect. That is a coroutine that flies the camera to a random remaining
 * object, an arrow turned every frame towards the nearest one, or extra time on the countdown.
 * Charges live in Database, whose update events redraw the button labels. The camera flight sets
 * input flags shared through GameController, so each exit of its coroutine goes through
 * CleanupPowerUpInputState, which clears them.
 */
#include "games/levels/hiddenobjects/power_ups.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "games/common/families/level_rewards.h"
#include "games/levels/hiddenobjects/hiddenobjects_sound.h"
#include "games/levels/hiddenobjects/hiddenobjects_store.h"

namespace games::hiddenobjects {

using engine::Log;
using engine::Vector3;

// The getter and setter hold a Ref and test it, so a step that runs after the group has gone reads
// 0 and writes nothing. The group itself must not be null here, because its object is used for the
// link.
static engine::TweenHandle FadeGroup(engine::CanvasGroup* group, float to, float seconds) {
    engine::Ref<engine::CanvasGroup> g = group;
    return engine::DO::To<float>([g] { return g ? g->alpha() : 0.f; },
                                 [g](float a) {
                                     if (g) g->SetAlpha(a);
                                 },
                                 to, seconds)
        .SetLink(group->gameObject());
}

// Still to be found: shown, not on its way out.
static bool Remaining(const HiddenObject* h) { return h->gameObject()->activeInHierarchy() && !h->reported(); }

// ---- CompassController ----

void CompassController::Start() {
    // Both groups start inactive, which is what makes showing() false until the first activation.
    for (auto* g : {canvasGroup.get(), popupGroup.get()})
        if (g) {
            g->SetAlpha(0);
            g->gameObject()->SetActive(false);
        }
}

// The group's active object is the compass's only "on" flag. Without a canvasGroup this stays
// false, so Update and StopCompass return at once.
bool CompassController::showing() const { return canvasGroup && canvasGroup->gameObject()->activeInHierarchy(); }

// A null target changes nothing. A second call while the arrow is up moves it to the new target
// and starts the fade and the countdown again.
void CompassController::ActivateCompass(HiddenObject* t) {
    if (!t) return;
    target = t;
    if (audioSource && activateClip) audioSource->PlayOneShot(activateClip);
    if (canvasGroup) {
        // The object must be active for showing() to be true, and Update turns the arrow only
        // then.
        canvasGroup->gameObject()->SetActive(true);
        canvasGroup->SetAlpha(0);
        FadeGroup(canvasGroup.get(), 1, fadeDuration);
    }
    if (popupGroup) {
        popupGroup->gameObject()->SetActive(true);
        popupGroup->SetAlpha(0);
        engine::Ref<engine::CanvasGroup> popup = popupGroup;
        FadeGroup(popupGroup.get(), 1, 0.3f);
        // The popup fades in for 0.3 s, and at 1.5 s starts a 0.5 s fade out, so it is switched
        // off about 2 s after activation.
        engine::DO::DelayedCall(1.5f, [popup] {
            if (!popup) return;
            FadeGroup(popup.get(), 0, 0.5f).OnComplete([popup] {
                if (popup) popup->gameObject()->SetActive(false);
            });
        }).SetLink(popupGroup->gameObject());
    }
    // The pulse loops without end, so the old one is killed first; otherwise two loops would drive
    // the same scale.
    pulseTween_.Kill();
    if (arrowTransform)
        pulseTween_ =
            engine::DO::Scale(arrowTransform.get(), Vector3{pulseScale, pulseScale, pulseScale}, pulseDuration)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
    // Dropping the earlier countdown gives the new activation its full activeTime; the old one
    // would end it too soon.
    if (autoStop_.running()) StopCoroutine(autoStop_);
    autoStop_ = StartCoroutine(AutoStop());
}

engine::Routine CompassController::AutoStop() {
    co_await engine::WaitForSeconds(activeTime);
    StopCompass();
}

void CompassController::Update() {
    if (!showing() || !arrowTransform || !mainCam) return;
    // A target that was destroyed, hidden or reported as found ends the compass before its time is
    // up.
    if (!target || !Remaining(target.get())) {
        StopCompass();
        return;
    }
    Vector3 c = mainCam->transform()->position(), t = target->transform()->position();
    // The angle goes from radians to degrees, and 90 comes off because the unrotated arrow counts
    // as pointing up. A target straight above gives 90 - 90 = 0; one straight to the right gives 0
    // - 90 = -90, a quarter turn clockwise.
    float a = std::atan2(t.y - c.y, t.x - c.x) * 57.29578f;
    arrowTransform->SetLocalEulerAngles({0, 0, a - 90});
}

void CompassController::StopCompass() {
    if (!showing()) return;
    if (audioSource && audioSource->isPlaying()) {
        engine::Ref<engine::AudioSource> src = audioSource;
        engine::DO::To<float>([src] { return src ? src->volume : 0.f; },
                              [src](float v) {
                                  if (src) src->volume = v;
                              },
                              0.f, 0.5f)
            .SetLink(audioSource->gameObject())
            .OnComplete([src] {
                if (!src) return;
                src->Stop();
                // The fade leaves the volume at 0, so it is put back after the stop; the next
                // activation sound would be silent otherwise.
                src->volume = 1;
            });
    }
    pulseTween_.Kill();
    // The pulse can be killed in mid-swing, so the scale is reset by hand.
    if (arrowTransform) arrowTransform->SetLocalScale({1, 1, 1});
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    FadeGroup(canvasGroup.get(), 0, fadeDuration).OnComplete([group] {
        if (group) group->gameObject()->SetActive(false);
    });
    target = nullptr;
    if (autoStop_.running()) StopCoroutine(autoStop_);
    autoStop_ = {};
    Invoke("EnableButton", 1.f, [this] { EnableButton(); });
}

void CompassController::EnableButton() {
    if (compassButton) compassButton->SetInteractable(true);
}

// ---- PowerUpManager ----

engine::Ref<PowerUpManager> PowerUpManager::Instance;

// Going with the scene it belongs to, at the end of this frame.
static bool Leaving(const engine::GameObject* go) {
    // Walks up through the parents, so an object also counts as leaving when only the root of its
    // screen is marked for destruction.
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->destroyPending()) return true;
    return false;
}

void PowerUpManager::Awake() {
    // A second manager gives way, unless the first one is leaving with its gameplay screen.
    if (Instance && Instance.get() != this && !Leaving(Instance->gameObject())) {
        // Returns before Instance is touched, so the first manager stays the one in use.
        engine::Destroy(gameObject());
        return;
    }
    Instance = Self<PowerUpManager>();
    if (!mainCamera) mainCamera = engine::Camera::main();
}

void PowerUpManager::OnDestroy() {
    CleanupPowerUpInputState(true);
    // A newer manager may already have taken the slot in Awake, so only the current holder clears
    // it.
    if (Instance.get() == this) Instance = nullptr;
}

// The numbers come straight from Database, so callers such as the button label need no manager
// instance.
int PowerUpManager::Count(PowerUpType type) {
    switch (type) {
        case PowerUpType::MagnifyingGlass:
            return Database::MagnifyingGlass();
        case PowerUpType::Compass:
            return Database::Compass();
        case PowerUpType::Timmer:
            return Database::Timmer();
    }
    return 0;
}

void PowerUpManager::SetCount(PowerUpType type, int count) {
    switch (type) {
        case PowerUpType::MagnifyingGlass:
            Database::SetMagnifyingGlass(count);
            break;
        case PowerUpType::Compass:
            Database::SetCompass(count);
            break;
        case PowerUpType::Timmer:
            Database::SetTimmer(count);
            break;
    }
}

// Despite its name this spends the charge, so call it only when the effect follows. With 1 left,
// the first call stores 0 and returns true and the next returns false.
bool PowerUpManager::CanUsePowerup(PowerUpType type) {
    int n = Count(type);
    if (n <= 0) return false;
    SetCount(type, n - 1);
    return true;
}

void PowerUpManager::UsePowerUp(PowerUpType type) {
    switch (type) {
        case PowerUpType::MagnifyingGlass:
            UseMagnifyingGlass();
            break;
        case PowerUpType::Compass:
            UseCompass();
            break;
        case PowerUpType::Timmer:
            UseTimmer();
            break;
    }
}

void PowerUpManager::WatchAdToGetPowerup(PowerUpType type) {
    selectedPowerUp = type;
    engine::Ref<PowerUpManager> self = Self<PowerUpManager>();
    auto* bridge = kit::RewardedVideoBridge::Instance.get();
    if (!bridge) {
        Log::Warning("[PowerUpManager] No rewarded video bridge; no charge can be earned now.");
        return;
    }
    // The type is captured by value, so opening the panel for another power-up during the video
    // does not change which charge is granted.
    bridge->RequestRewarded([self, type] {
        // A reward that comes back after the gameplay screen went finds no manager and grants nothing.
        if (!self) return;
        SetCount(type, Count(type) + 1);
        self->ClosePowerupPanel();
    });
}

void PowerUpManager::OpenPowerupPanel(PowerUpType type) {
    // BuyWithCoins takes no argument and buys whatever type is remembered here.
    selectedPowerUp = type;
    if (!powerupPanel) return;
    powerupPanel->SetActive(true);
    if (magnifyingDisplayInfo) magnifyingDisplayInfo->SetActive(type == PowerUpType::MagnifyingGlass);
    if (compassDisplayInfo) compassDisplayInfo->SetActive(type == PowerUpType::Compass);
    if (timmerDisplayInfo) timmerDisplayInfo->SetActive(type == PowerUpType::Timmer);
}

void PowerUpManager::ClosePowerupPanel() {
    if (powerupPanel) powerupPanel->SetActive(false);
}

void PowerUpManager::BuyWithCoins() {
    // Exactly 10 coins is enough and leaves 0; with 9 the error sound plays and the panel stays
    // open.
    if (Database::Coins() < 10) {
        if (auto* s = SoundManager::instance.get()) s->PlayErrorSound();
        return;
    }
    Database::SetCoins(Database::Coins() - 10);
    SetCount(selectedPowerUp, Count(selectedPowerUp) + 1);
    if (auto* s = SoundManager::instance.get()) s->PlayPurchaseSound();
    ClosePowerupPanel();
}

void PowerUpManager::UseMagnifyingGlass() {
    std::vector<HiddenObject*> candidates;
    // An object counts as found through its saved key as well as through its state in the scene,
    // and either one rules it out.
    for (auto* h : engine::FindObjectsOfType<HiddenObject>(false))
        if (Remaining(h) && engine::PlayerPrefs::GetInt(h->GetPrefsKey(), 0) == 0) candidates.push_back(h);
    if (candidates.empty()) {
        Log::Warning("[PowerUpManager] No remaining hidden objects found for magnifying glass.");
        return;
    }
    // Only one focus runs at a time. The old coroutine is stopped here and its handle cleared, so
    // the cleanup is told not to stop anything itself.
    if (focus_.running()) {
        StopCoroutine(focus_);
        focus_ = {};
        CleanupPowerUpInputState(false);
    }
    // The picked index runs from 0 to size - 1, which relies on the upper bound of Range being
    // exclusive; the empty case has already returned.
    auto* pick = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    focus_ = StartCoroutine(FocusAndHighlight(pick));
}

// Blocks input, shows the magnifier and hint, moves and zooms the camera, pulses the object, then
// zooms back. The object and camera are tested again after waits, since either can go away in the
// meantime.
engine::Routine PowerUpManager::FocusAndHighlight(engine::Ref<HiddenObject> o) {
    GameController::IsInputBlocked = true;
    GameController::AllowClickWhileBlocked = true;
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!o || !mainCamera) {
        Log::Warning("[PowerUpManager] Cannot focus magnifying glass because target or camera is missing.");
        CleanupPowerUpInputState(false);
        co_return;
    }
    if (magnifierCanvasGroup) {
        magnifierCanvasGroup->gameObject()->SetActive(true);
        magnifierCanvasGroup->SetAlpha(0);
        magnifierFade_ = FadeGroup(magnifierCanvasGroup.get(), 1, 0.5f);
    }
    if (magnifierTransform) {
        pulseTween_.Kill();
        pulseTween_ = engine::DO::Scale(magnifierTransform.get(), Vector3{1.1f, 1.1f, 1.1f}, 0.6f)
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetEase(engine::Ease::InOutSine);
    }
    if (audioSource && hintSound) audioSource->PlayOneShot(hintSound);
    if (hintText) {
        engine::Ref<engine::Text> text = hintText;
        hintText->gameObject()->SetActive(true);
        hintText->color.a = 0;
        auto get = [text] { return text ? text->color.a : 0.f; };
        auto set = [text](float a) {
            if (text) text->color.a = a;
        };
        engine::DO::To<float>(get, set, 1.f, 0.3f).SetLink(hintText->gameObject());
        // The hint stays for 1.2 s, fade-in included, before the camera starts; its fade-out
        // overlaps the move. With no hintText the camera leaves at once.
        co_await engine::WaitForSeconds(1.2f);
        if (text) engine::DO::To<float>(get, set, 0.f, 0.5f).SetLink(text->gameObject());
    }
    if (!o || !mainCamera) {
        CleanupPowerUpInputState(false);
        co_return;
    }
    engine::Ref<engine::Camera> cam = mainCamera;
    // Read just before zooming in, for the way back. Only the zoom is restored; the camera stays
    // over the object's place.
    originalZoom = cam->orthographicSize;
    Vector3 to = o->transform()->position();
    // Keeps the camera at its own depth; taking the object's z would put it in the object's plane.
    to.z = cam->transform()->position().z;
    auto move = engine::DO::Move(cam->transform(), to, cameraMoveDuration).SetEase(engine::Ease::InOutQuad);
    auto zoom = engine::DO::To<float>([cam] { return cam ? cam->orthographicSize : 0.f; },
                                      [cam](float s) {
                                          if (cam) cam->orthographicSize = s;
                                      },
                                      cameraZoomInSize, cameraMoveDuration)
                    .SetEase(engine::Ease::InOutQuad)
                    .SetLink(cam->gameObject());
    // Move and zoom already run side by side, so the two waits do not add up: about 1.2 s with the
    // default duration, not 2.4.
    co_await move.WaitForCompletion();
    co_await zoom.WaitForCompletion();
    co_await StartCoroutine(HighlightHintObject(o));
    if (cam) {
        auto back = engine::DO::To<float>([cam] { return cam ? cam->orthographicSize : 0.f; },
                                          [cam](float s) {
                                              if (cam) cam->orthographicSize = s;
                                          },
                                          originalZoom, 1.f)
                        .SetEase(engine::Ease::InOutQuad)
                        .SetLink(cam->gameObject());
        co_await back.WaitForCompletion();
    }
    // Passing true from here would make the coroutine stop itself.
    CleanupPowerUpInputState(false);
    focus_ = {};
}

engine::Routine PowerUpManager::HighlightHintObject(engine::Ref<HiddenObject> o) {
    if (!o) co_return;
    engine::Ref<engine::SpriteRenderer> r = o->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!r) co_return;
    engine::Color colour = r->color;
    Vector3 scale = o->transform()->localScale();
    r->color = highlightColor;
    // One pass is half a second up and half a second down. A hintDuration of 3 gives passes at t =
    // 0, 1 and 2, so three pulses; 2.5 gives three as well.
    for (float t = 0; t < hintDuration; t += 1.f) {
        if (!o) co_return;
        engine::DO::Scale(o->transform(), scale * 1.2f, 0.5f).SetEase(engine::Ease::InOutSine);
        co_await engine::WaitForSeconds(0.5f);
        if (!o) co_return;
        engine::DO::Scale(o->transform(), scale, 0.5f).SetEase(engine::Ease::InOutSine);
        co_await engine::WaitForSeconds(0.5f);
    }
    if (!o || !r) co_return;
    r->color = colour;
    // A found object keeps the size of its disappearance.
    if (!o->reported()) o->transform()->SetLocalScale(scale);
}

void PowerUpManager::UseCompass() {
    engine::Camera* cam = mainCamera ? mainCamera.get() : engine::Camera::main();
    if (!cam) {
        Log::Warning("[PowerUpManager] Cannot use compass because no camera was found.");
        return;
    }
    HiddenObject* best = nullptr;
    float bestDistance = 0;
    Vector3 c = cam->transform()->position();
    for (auto* h : engine::FindObjectsOfType<HiddenObject>(false)) {
        if (!Remaining(h)) continue;
        // The distance is measured in three dimensions, so depth counts too. On a tie the object
        // met first is kept.
        float d = (h->transform()->position() - c).magnitude();
        if (!best || d < bestDistance) {
            best = h;
            bestDistance = d;
        }
    }
    if (!best) return;
    Log::Info("[PowerUpManager] Compass target found.");
    if (compassController)
        compassController->ActivateCompass(best);
    else
        Log::Warning("[PowerUpManager] CompassController is not assigned.");
}

void PowerUpManager::UseTimmer() {
    // Adds to whatever is left, so 45 becomes 345. The same value is stored and sent to the
    // listeners, which keeps them in agreement.
    float left = Database::timeRemaining() + 300;
    Database::SetTimeRemaining(left);
    if (auto* gm = GameManager::Instance.get()) gm->OnTimeChanged.Invoke(left);
}

// Undoes what the magnifying glass switched on: pulse, magnifier, hint and input flags. OnDisable
// and OnDestroy pass true to stop the coroutine as well; the coroutine's own exits pass false.
void PowerUpManager::CleanupPowerUpInputState(bool stopFocus) {
    if (stopFocus && focus_.running()) StopCoroutine(focus_);
    if (stopFocus) focus_ = {};
    pulseTween_.Kill();
    if (magnifierTransform) magnifierTransform->SetLocalScale({1, 1, 1});
    if (magnifierCanvasGroup) {
        // The fade-in is killed before alpha is set, or its next step would make the magnifier
        // visible again.
        magnifierFade_.Kill();
        magnifierCanvasGroup->SetAlpha(0);
        magnifierCanvasGroup->gameObject()->SetActive(false);
    }
    if (hintText) {
        hintText->color.a = 0;
        hintText->gameObject()->SetActive(false);
    }
    GameController::IsInputBlocked = false;
    GameController::AllowClickWhileBlocked = false;
    if (auto* gc = GameController::Instance.get()) gc->ForceUnblockInput();
}

// ---- PowerUpButton ----

void PowerUpButton::Start() {
    // Listens only to the event of its own type; anything other than the glass or the compass
    // takes the Timmer event.
    engine::Event<>* changed = selectedPowerUp == PowerUpType::MagnifyingGlass ? &Database::OnMagnifyingGlassUpdate
                               : selectedPowerUp == PowerUpType::Compass       ? &Database::OnCompassUpdate
                                                                               : &Database::OnTimmerUpdate;
    listener_ = changed->Add([this] { UpdatePowerupCount(); });
    UpdatePowerupCount();
}

void PowerUpButton::OnDestroy() {
    Database::OnMagnifyingGlassUpdate.Remove(listener_);
    Database::OnCompassUpdate.Remove(listener_);
    Database::OnTimmerUpdate.Remove(listener_);
}

void PowerUpButton::OnButtonClick() {
    auto* m = PowerUpManager::Instance.get();
    if (!m) return;
    PlayClick();
    // The charge is taken before the effect starts. With none left the press becomes a video
    // request, and the button stays clickable.
    if (!m->CanUsePowerup(selectedPowerUp)) {
        m->WatchAdToGetPowerup(selectedPowerUp);
        return;
    }
    m->UsePowerUp(selectedPowerUp);
    if (button) button->SetInteractable(false);
    // With the default enableAfter the button rests for 3 s, so a double tap does not spend two
    // charges.
    Invoke("EnableInteraction", static_cast<float>(enableAfter), [this] { EnableInteraction(); });
    UpdatePowerupCount();
}

// While the arrow is still up this leaves the button off, and CompassController::EnableButton
// turns it on later. With the defaults this runs at 3 s, the arrow stops at 10 s and the button is
// back at about 11 s.
void PowerUpButton::EnableInteraction() {
    // The compass button comes back with its arrow gone.
    if (selectedPowerUp == PowerUpType::Compass)
        if (auto* m = PowerUpManager::Instance.get())
            if (m->compassController && m->compassController->showing()) return;
    if (button) button->SetInteractable(true);
}

void PowerUpButton::UpdatePowerupCount() {
    if (!powerupCount) return;
    int n = PowerUpManager::Count(selectedPowerUp);
    // "AD" stands where the count would be 0, matching the click, which then asks for a video.
    powerupCount->text = n > 0 ? engine::fmt::Int(n) : "AD";
}

}  // namespace games::hiddenobjects
