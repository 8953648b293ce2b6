/*
 * Runs the shell around a knife-throwing attempt: sounds, coins, characters, ads, screens and the
 * daily reward. Managers publish themselves through static instances, and the screens reach them
 * through ServicesManager or ViewManager, testing for null as they go. ViewManager switches
 * between the views and creates attempts, while IngameViewController follows the attempt's state
 * events to choose the playing, revive or end screen. Nearly everything visible is a coroutine
 * that works frame by frame, so references are looked up or tested again after waits. Settings,
 * coins, unlocks and daily claims live in PlayerPrefs, and the screens read them back from there
 * instead of keeping copies. Each view's OnDisable puts its moving parts back at their starting
 * pose, which the next opening animation relies on.
 */
#include "games/knife/knifehit/knifehit_services.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/net/open_url.h"
#include "engine/prefs/prefs.h"
#include "games/common/phone.h"
#include "games/common/settings.h"
#include "games/knife/knifehit/knifehit.h"
#include "games/knife/knifehit/knifehit_easing.h"
#include "shell/game_api.h"

namespace games::PVKnifeHit {

using engine::GameObject;
using engine::NextFrame;
using engine::PlayerPrefs;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;

// Static slots filled in Awake and emptied in OnDestroy. Between those two points get() may return
// null, which is why callers test the result at each use.
engine::Ref<ServicesManager> ServicesManager::Instance;
engine::Ref<ViewManager> ViewManager::Instance;
engine::Ref<HomeManager> HomeManager::Instance;
engine::Ref<BackBtn_Knife> BackBtn_Knife::instance;
engine::Ref<AdmobController> AdmobController::Instance;
engine::Ref<IngameViewController> IngameViewController::ins;

namespace {

float Dt() { return engine::Time::deltaTime(); }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// An unset reference is ignored, so optional parts of a screen can be left unassigned.
void SetActive(const engine::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
    if (T* t = c.get()) t->gameObject()->SetActive(on);
}

// Only the alpha changes; the colour is read first so that the panel's red, green and blue survive
// the fade.
void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color;
    c.a = alpha;
    image->color = c;
}

// A linear fade of a full-screen panel, the first step in the frame it starts.
Routine Fade(engine::Ref<engine::Image> panel, float from, float to, float seconds) {
    float t = 0;
    while (true) {
        // The alpha is written before the time test, so the last pass writes the exact end value.
        // Fading 1 to 0 over 0.5 s gives 1 at t = 0, 0.5 at t = 0.25 and 0 once t reaches 0.5,
        // whatever the last frame's length.
        SetAlpha(panel.get(), from + (to - from) * Clamp01(t / seconds));
        if (t >= seconds) break;
        co_await NextFrame();
        t += Dt();
    }
}

ViewManager* Views() { return ViewManager::Instance.get(); }

// Looked up anew at each call, because a coroutine may outlive the services it started with.
CoinManager* Coins() {
    auto* s = ServicesManager::Instance.get();
    return s ? s->CoinManager() : nullptr;
}

// Without a coin manager the balance reads as 0, so a card with a price counts as too expensive.
int TotalCoins() {
    CoinManager* c = Coins();
    return c ? c->TotalCoins() : 0;
}

// Starts from wherever the rect is now. The tween is a coroutine of ViewManager and not of the
// calling view, so a view that stops its own coroutines does not stop its slides.
void MoveTo(engine::RectTransform* rect, Vector2 to, float seconds) {
    if (ViewManager* v = Views(); v && rect) v->MoveRect(rect, rect->anchoredPosition(), to, seconds);
}

void Scale(engine::RectTransform* rect, Vector2 from, Vector2 to, float seconds) {
    if (ViewManager* v = Views(); v && rect) v->ScaleRect(rect, from, to, seconds);
}

void Click() {
    if (ViewManager* v = Views()) v->PlayClickButtonSound();
}

}  // namespace

// The caller names a clip by pointer to member, and it is resolved only after a SoundManager has
// been found. Callers can therefore ask for a sound without checking that the services exist.
void PlaySound(SoundClip SoundManager::*clip) {
    auto* services = ServicesManager::Instance.get();
    if (SoundManager* sound = services ? services->SoundManager() : nullptr) sound->PlaySound(sound->*clip);
}

// ---------------------------------------------------------------- sounds

void SoundManager::Start() {
    // First run: both switches are written as 1, meaning on. A stored choice is left alone, and
    // the sources' mute flags are then set from it.
    if (!PlayerPrefs::HasKey(kSoundKey)) PlayerPrefs::SetInt(kSoundKey, 1);
    if (!PlayerPrefs::HasKey(kMusicKey)) PlayerPrefs::SetInt(kMusicKey, 1);
    if (soundSource) soundSource->mute = IsSoundOff();
    if (musicSource) musicSource->mute = IsMusicOff();
}

void SoundManager::PlaySound(const SoundClip& clip) {
    if (soundSource && clip.audioClip) soundSource->PlayOneShot(clip.audioClip);
}

void SoundManager::PauseMusic() {
    if (musicSource) musicSource->Pause();
}

void SoundManager::ResumeMusic() {
    if (musicSource) musicSource->UnPause();
}

void SoundManager::StopMusic(float volumeDownTime) {
    if (musicSource) musicSource->Stop();
    StartCoroutine(CRVolumeDown(volumeDownTime));
}

// Stored 0 means off and a missing key reads as on, matching the value that Start writes.
bool SoundManager::IsSoundOff() const { return PlayerPrefs::GetInt(kSoundKey, 1) == 0; }
bool SoundManager::IsMusicOff() const { return PlayerPrefs::GetInt(kMusicKey, 1) == 0; }

void SoundManager::ToggleSound() {
    // This is the new state: sound that was off is to be on. With 0 stored, IsSoundOff() is true,
    // so 1 is stored and mute becomes false. It must be read before SetInt changes the answer.
    const bool on = IsSoundOff();
    PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
    if (soundSource) soundSource->mute = !on;
}

void SoundManager::ToggleMusic() {
    const bool on = IsMusicOff();
    PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0);
    if (musicSource) musicSource->mute = !on;
}

// Raises the music from 0 to 0.3 in a straight line. The time is advanced before the volume is
// written and the ratio is capped, so the last pass lands on 0.3. A time of 0 or less leaves the
// volume as it was.
Routine SoundManager::CRVolumeUp(float time) {
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += Dt();
        if (musicSource) musicSource->volume = 0.3f * Clamp01(elapsed / time);
        co_await NextFrame();
    }
}

Routine SoundManager::CRVolumeDown(float time) {
    // The fall starts from the volume found now and not from a fixed level: from 0.3 over 1 s it
    // is at 0.15 after half a second.
    const float v0 = musicSource ? musicSource->volume : 0;
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += Dt();
        if (musicSource) musicSource->volume = v0 * (1 - Clamp01(elapsed / time));
        co_await NextFrame();
    }
    // Covers a time of 0 or less, where the loop does not run at all.
    if (musicSource) musicSource->volume = 0;
}

// ---------------------------------------------------------------- coins

kit::Wallet CoinManager::Wallet() const {
    // Built per call from the key and the starting balance, so there is no wallet object to keep
    // in step with the stored number.
    return kit::Wallet({.key = kTotalCoinsKey, .startingBalance = initialCoins});
}

int CoinManager::TotalCoins() const {
    // The wallet keeps a damaged or negative store from reaching the texts; a debt the counters ran up reads as is.
    const int stored = PlayerPrefs::GetInt(kTotalCoinsKey, initialCoins);
    // A negative number bypasses the wallet here just as SetTotalCoins bypasses it when writing,
    // so a stored -5 reads back as -5.
    return stored < 0 ? stored : Wallet().Balance();
}

void CoinManager::SetTotalCoins(int amount) {
    // Negative amounts go straight to the prefs and the rest through the wallet. The test has to
    // agree with the one in TotalCoins, or a debt would change between writing and reading.
    if (amount < 0) {
        PlayerPrefs::SetInt(kTotalCoinsKey, amount);
        return;
    }
    kit::Wallet wallet = Wallet();
    wallet.Set(amount);
}

// The one counter behind the four routines below. It moves the total or the collected coins over
// half a second after the delay, and the totals on the screens appear to roll because they read
// the balance each frame.
Routine RewardCoinManager::CRCounting(bool total, int amount, float delay, bool rewarding, bool toZero) {
    if (rewarding) PlaySound(&SoundManager::rewarded);
    co_await engine::WaitForSeconds(delay);
    CoinManager* coins = Coins();
    if (!coins) co_return;
    // Read after the delay, so coins that arrive during the wait are part of the starting figure.
    const int start = total ? coins->TotalCoins() : coins->CollectedCoins();
    // toZero wins over rewarding, and the amount is then ignored. Otherwise the amount is added or
    // taken away.
    const int end = toZero ? 0 : rewarding ? start + amount : start - amount;
    float t = 0;
    while (t < 0.5f) {
        t += Dt();
        // x * (2 - x) starts fast and slows toward the end. Adding 40 to 100 gives 100 + 40 * 0.75
        // = 130 at half time. Since t grows before x is worked out, the last pass has x = 1 and
        // writes exactly the end value.
        const float x = Clamp01(t / 0.5f);
        const int value =
            engine::Mathf::RoundToInt(static_cast<float>(start) + static_cast<float>(end - start) * x * (2 - x));
        // Fetched again on each pass, because the services can be destroyed while the coroutine
        // waits for a frame.
        if ((coins = Coins()) == nullptr) co_return;
        if (total)
            coins->SetTotalCoins(value);
        else
            coins->SetCollectedCoins(value);
        co_await NextFrame();
    }
}

Routine RewardCoinManager::CRRewardingTotalCoins(int amount, float delay) {
    return CRCounting(true, amount, delay, true, false);
}
Routine RewardCoinManager::CRRemovingTotalCoins(int amount, float delay) {
    return CRCounting(true, amount, delay, false, false);
}
Routine RewardCoinManager::CRRewardingCollectedCoins(int amount, float delay) {
    return CRCounting(false, amount, delay, true, false);
}
// The amount of 0 is a filler: toZero makes the count end at nothing, whatever was collected.
Routine RewardCoinManager::CRRemovingCollectedCoins(float delay) { return CRCounting(false, 0, delay, false, true); }

// ---------------------------------------------------------------- characters

kit::ShopList CharacterContainer::Shop() const {
    std::vector<kit::ShopItem> items;
    for (const auto& ref : characterInforControllers) {
        const CharacterInforController* card = ref.get();
        // An empty slot still adds an entry, so positions in the shop list keep matching positions
        // in the container, which is what the selected index refers to. Such an entry has a price
        // of 0 but is not unlocked from the start.
        items.push_back({.id = card ? card->characterName : std::string(),
                         .price = card ? card->characterPrice : 0,
                         .unlockedFromStart = card && card->characterPrice == 0,
                         .unlockKey = card ? card->characterName : std::string()});
    }
    return kit::ShopList({.selectedKey = kCharacterIndexKey, .defaultSelection = 0, .saveEachWrite = true},
                         std::move(items));
}

// The stored number is returned without a range check; CharacterManager::Start clamps it to the
// cards that exist.
int CharacterContainer::SelectedCharacterIndex() const { return PlayerPrefs::GetInt(kCharacterIndexKey, 0); }

void CharacterContainer::SetSelectedCharacterIndex(int index) {
    PlayerPrefs::SetInt(kCharacterIndexKey, index);
    PlayerPrefs::Save();
}

std::shared_ptr<engine::Sprite> CharacterInforController::Sprite() const {
    return spriteRenderer ? spriteRenderer->sprite() : nullptr;
}

// The character's name is the pref key itself. Renaming a card therefore loses its stored unlock,
// and two cards with one name share it.
bool CharacterInforController::IsUnlocked() const { return PlayerPrefs::GetInt(characterName, 0) == 1; }

void CharacterInforController::Awake() {
    // A free card is written as unlocked before the colour is chosen below; in the other order it
    // would show the locked colour on its first appearance.
    if (characterPrice == 0) {
        PlayerPrefs::SetInt(characterName, 1);
        PlayerPrefs::Save();
    }
    if (spriteRenderer) spriteRenderer->color = IsUnlocked() ? unlockedColor : lockedColor;
}

// Does not look at the balance: the caller must have checked it, as
// CharacterViewController::UnlockBtn does. The unlock is saved at once, while the price is counted
// off later by the reward manager.
void CharacterInforController::Unlock() {
    PlayerPrefs::SetInt(characterName, 1);
    PlayerPrefs::Save();
    PlaySound(&SoundManager::unlock);
    auto* services = ServicesManager::Instance.get();
    // Started on the reward manager and not on this card, because the carousel destroys its cards
    // when it closes and the payment has to run on. The count begins 0.15 s later and takes half a
    // second.
    if (RewardCoinManager* reward = services ? services->RewardCoinManager() : nullptr)
        reward->StartCoroutine(reward->CRRemovingTotalCoins(characterPrice, 0.15f));
    if (spriteRenderer) spriteRenderer->color = unlockedColor;
}

void CharacterInforController::MoveByVector(Vector3 v) { transform()->SetPosition(transform()->position() + v); }

// ---------------------------------------------------------------- ads, share, locator

void AdmobController::Awake() {
    // A second copy destroys itself and leaves the first one registered.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void AdmobController::OnDestroy() {
    // The identity test matters when a duplicate is destroyed: its OnDestroy runs too and must not
    // clear the slot that belongs to the first instance.
    if (Instance.get() == this) Instance.reset();
}

void AdmobController::ShowRewardedVideo(float delay) { StartCoroutine(CRWaitRealtime(delay)); }

Routine AdmobController::CRWaitRealtime(float delay) { co_await engine::WaitForSecondsRealtime(delay); }

// Makes one countdown per interstitial config, at the same index as the config, and asks for the
// ads in advance so that they have time to load.
void AdManager::Start() {
    for (const InterstitialAdConfig& config : listShowInterstitialAdConfig) {
        listShowAdCount.push_back(config.GameStateCountForShowingAd);
        for (AdType type : config.ListInterstitialAdType)
            if (type == AdType::ADMOB && admobController) admobController->RequestInterstitial();
    }
    for (AdType type : listRewardedAdType)
        if (type == AdType::ADMOB && admobController) admobController->RequestRewardedVideo();
}

void AdManager::OnEnable() {
    // The returned handle is kept because OnDisable needs it to take this listener off again; the
    // lambda holds a bare this pointer.
    listener_ = IngameManager::IngameStateChanged.Add([this](IngameState s) { OnStateChanged(s); });
}

void AdManager::OnDisable() {
    IngameManager::IngameStateChanged.Remove(listener_);
    listener_ = 0;
}

void AdManager::OnStateChanged(IngameState state) {
    // Both lengths are tested because the listener is added in OnEnable while the countdowns are
    // filled in Start. A state change that arrives in between finds no countdowns and does
    // nothing.
    for (size_t i = 0; i < listShowInterstitialAdConfig.size() && i < listShowAdCount.size(); ++i) {
        const InterstitialAdConfig& config = listShowInterstitialAdConfig[i];
        if (config.GameStateForShowingAd != state) continue;
        // Counts down the matching states. With a count of 3, the first two leave 2 and 1 and move
        // on; the third reaches 0, puts the count back to 3 and adds a show point. A count of 1 or
        // less gets there each time.
        if (--listShowAdCount[i] > 0) continue;
        listShowAdCount[i] = config.GameStateCountForShowingAd;
        ++interstitialShowPoints;
        for (AdType type : config.ListInterstitialAdType)
            if (type == AdType::ADMOB && admobController && admobController->IsInterstitialReady()) break;
    }
}

// More than a query: it records in readyAdType which network can play, and ShowRewardedVideoAd
// acts on that record. When nothing is ready the earlier record stays.
bool AdManager::IsRewardedVideoAdReady() {
    for (AdType type : listRewardedAdType)
        if (type == AdType::ADMOB && admobController && admobController->IsRewardedVideoReady()) {
            readyAdType = AdType::ADMOB;
            return true;
        }
    return false;
}

void AdManager::ShowRewardedVideoAd() {
    // Depends on a readyAdType set by IsRewardedVideoAdReady; with any other value the call does
    // nothing.
    if (readyAdType == AdType::ADMOB && admobController)
        admobController->ShowRewardedVideo(showingRewardedVideoAdDelay);
}

// Turns the outcome of a rewarded ad into a game action. What happens depends on where the player
// is: coins at home, a continued attempt in the revive state, and extra collected coins otherwise.
void AdManager::Update() {
    if (!isCalledback) return;
    // Cleared before acting, so one outcome is handled once and not again in the next frame.
    isCalledback = false;
    IngameManager* attempt = IngameManager::Instance.get();
    const bool reviving = attempt && attempt->IngameState() == IngameState::Revive;
    // The game's screens are views of one tree: it is "Home" while no attempt runs, "Ingame" otherwise.
    const bool atHome = !attempt;
    // No reward earned: a player waiting to be revived loses the attempt, and anywhere else
    // nothing changes.
    if (!isRewarded) {
        if (!atHome && reviving) attempt->GameOver();
        return;
    }
    if (atHome) {
        GameRandom random;
        int amount = DrawBetween(random, minRewardedCoins, maxRewardedCoins);
        // Rounds down to a multiple of 5, so 23 becomes 20. The extra + 5 and second % 5 keep the
        // remainder positive for a negative draw: -3 gives 2 and ends at -5. The result can fall
        // below minRewardedCoins when that is not a multiple of 5 itself.
        amount -= ((amount % 5) + 5) % 5;
        if (HomeManager* home = HomeManager::Instance.get()) home->StartCoroutine(home->CRCreatingCoins(amount));
    } else if (reviving) {
        attempt->SetContinueGame();
    } else if (auto* services = ServicesManager::Instance.get()) {
        // The amount equals what has been collected so far, so the reward doubles it: 12 coins add
        // 12 and end at 24.
        if (RewardCoinManager* reward = services->RewardCoinManager())
            reward->StartCoroutine(
                reward->CRRewardingCollectedCoins(Coins() ? Coins()->CollectedCoins() : 0, rewardDelay));
    }
}

void ShareManager::NativeShare() {
    kit::ShareRequest request;
    // The address is joined with a space only when there is one, so the text has no trailing blank
    // without it.
    request.text = appUrl.empty() ? shareText : shareText + " " + appUrl;
    request.subject = shareSubject;
    kit::Share(std::move(request), [](kit::ShareResult result, const std::string&) {
        engine::Log::Info(std::string("[ShareManager] share result: ") + kit::ShareResultName(result));
    });
}

std::string ShareManager::ScreenshotFilePath() const {
    return engine::Application::persistentDataPath() + "/Screenshot.png";
}

void ServicesManager::Awake() {
    // Kept inside the game's tree (not across scene loads): the tree goes when the game is left, and
    // the next visit's services come with it.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ServicesManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ServicesManager::btnHomePressed() {
    // The objects are switched off, not destroyed, so they can be shown again.
    for (auto& go : destroyMains) SetActive(go, false);
}

void ServicesManager::turnOffLoadingPanel() { SetActive(LoadingPanel, false); }

// ---------------------------------------------------------------- the view switcher

void ViewManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ViewManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Shows one of the four screens and hides the other three. A missing screen is skipped, and an
// unknown type is logged and leaves the present screens untouched.
void ViewManager::OnShowView(ViewType viewType) {
    View* home = homeViewControl.get();
    View* loading = loadingViewControl.get();
    View* ingame = ingameViewControl.get();
    View* character = characterViewControl.get();
    View* shown = nullptr;
    std::vector<View*> off;
    switch (viewType) {
        case ViewType::HOME_VIEW:
            shown = home, off = {loading, ingame, character};
            break;
        case ViewType::INGAME_VIEW:
            shown = ingame, off = {loading, home, character};
            break;
        case ViewType::LOADING_VIEW:
            shown = loading, off = {ingame, home, character};
            break;
        case ViewType::CHARACTER_VIEW:
            shown = character, off = {loading, home, ingame};
            break;
        default:
            engine::Log::Warning(engine::fmt::Format("[ViewManager] no view of type {0}", static_cast<int>(viewType)));
            return;
    }
    if (shown) {
        // Activated before OnShow, because the screens' OnShow methods start coroutines and those
        // need an active object.
        shown->gameObject()->SetActive(true);
        shown->OnShow();
    }
    // Switching a view off runs its OnDisable, which does real work: parts go back to their
    // starting pose, and the in-game view also destroys the running attempt.
    for (View* v : off)
        if (v) v->gameObject()->SetActive(false);
}

void ViewManager::LoadScene(const std::string& sceneName, float delay) {
    StartCoroutine(CRLoadingScene(sceneName, delay));
}

// The scene name takes no part in the result: after the wait each call ends in CreateAttempt. Even
// with a delay of 0 one frame passes, so the attempt is not built inside the caller's own call.
Routine ViewManager::CRLoadingScene(std::string, float delay) {
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    else
        co_await NextFrame();
    CreateAttempt();
}

// Puts a new attempt under attemptParent, or under this object when there is none, and returns
// null without a prefab. GameInstantiated remembers just the latest one, so an older attempt has
// to be destroyed before this is called.
GameObject* ViewManager::CreateAttempt() {
    if (!Gameprefab) return nullptr;
    GameObject* attempt = engine::Instantiate(Gameprefab.get(), attemptParent ? attemptParent.get() : transform());
    attempt->SetActive(true);
    GameInstantiated = attempt;
    return attempt;
}

void ViewManager::MoveRect(engine::RectTransform* rect, Vector2 startPos, Vector2 endPos, float movingTime) {
    // The raw pointer becomes a Ref in the routine's parameter, which lets the routine notice a
    // rect that has been destroyed between frames.
    StartCoroutine(CRMovingRect(rect, startPos, endPos, movingTime));
}

void ViewManager::ScaleRect(engine::RectTransform* rect, Vector2 startScale, Vector2 endScale, float scalingTime) {
    StartCoroutine(CRScalingRect(rect, startScale, endScale, scalingTime));
}

Routine ViewManager::CRMovingRect(engine::Ref<engine::RectTransform> rect, Vector2 startPos, Vector2 endPos,
                                  float movingTime) {
    if (!rect) co_return;
    const Vector2 now = rect->anchoredPosition();
    // Skips the slide when the rect is already there to the nearest whole unit. At (0, 0.3) with a
    // target of (0, 0) nothing moves and the 0.3 stays. A target with a fraction does not match,
    // so that slide runs.
    const Vector2 whole(static_cast<float>(engine::Mathf::RoundToInt(now.x)),
                        static_cast<float>(engine::Mathf::RoundToInt(now.y)));
    if (whole.x == endPos.x && whole.y == endPos.y) co_return;
    // Placed at the start even when movingTime is 0 or less; the loop is then skipped and the rect
    // stays at startPos.
    rect->SetAnchoredPosition(startPos);
    float t = 0;
    while (t < movingTime) {
        t += Dt();
        const float e = Clamp01(EasyType::MatchedLerpType(LerpType::EaseInOutQuart, t / movingTime));
        // Tested on each pass, as the rect can vanish during the frame wait below.
        if (!rect) co_return;
        rect->SetAnchoredPosition(startPos + (endPos - startPos) * e);
        co_await NextFrame();
    }
}

Routine ViewManager::CRScalingRect(engine::Ref<engine::RectTransform> rect, Vector2 startScale, Vector2 endScale,
                                   float scalingTime) {
    if (!rect) co_return;
    // The z scale is 0 just until the first pass of the loop, which follows without a wait and
    // sets it to 1. With a scalingTime of 0 or less the rect keeps startScale and z = 0.
    rect->SetLocalScale({startScale.x, startScale.y, 0});
    float t = 0;
    while (t < scalingTime) {
        t += Dt();
        const float e = Clamp01(EasyType::MatchedLerpType(LerpType::EaseInOutQuart, t / scalingTime));
        if (!rect) co_return;
        const Vector2 s = startScale + (endScale - startScale) * e;
        rect->SetLocalScale({s.x, s.y, 1});
        co_await NextFrame();
    }
}

// The eased counterpart of Fade, which is linear. A lost image does not end the loop; SetAlpha
// simply ignores it until the time is up.
Routine ViewManager::CRFadingImage(engine::Ref<engine::Image> image, float startAlpha, float endAlpha,
                                   float fadingTime) {
    SetAlpha(image.get(), startAlpha);
    float t = 0;
    while (t < fadingTime) {
        t += Dt();
        SetAlpha(image.get(), startAlpha + (endAlpha - startAlpha) * Clamp01(EasyType::MatchedLerpType(
                                                                         LerpType::EaseInOutQuart, t / fadingTime)));
        co_await NextFrame();
    }
}

void ViewManager::PlayClickButtonSound() { PlaySound(&SoundManager::button); }

// ---------------------------------------------------------------- entry and the coin rain

void HomeManager::Awake() { Instance = this; }

void HomeManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void HomeManager::Start() {
    kit::Settings(this).FrameRate(60);
    // Progress begins afresh with each start of the game: level 1, modifier 0, boss target 4. The
    // writes come before the home view is shown, because its OnShow reads the level keys for its
    // label.
    PlayerPrefs::SetInt(kSavedNormalLevelKey, 1);
    PlayerPrefs::SetInt(kSavedLevelModifierKey, 0);
    PlayerPrefs::SetInt(kSavedBossTargetKey, 4);
    if (ViewManager* views = Views()) views->OnShowView(ViewType::HOME_VIEW);
}

// Pays out coins one per frame while a visible coin flies for each. A number of 0 or less pays
// nothing but still brings the title back at the end.
Routine HomeManager::CRCreatingCoins(int coinNumber) {
    co_await engine::WaitForSeconds(0.25f);
    // Fractions are turned into world positions once for the whole run; coins then start at a
    // random x between the 0.4 and 0.9 points.
    const float leftX = ScreenPoint(0.4f, 0).x, rightX = ScreenPoint(0.9f, 0).x, y = ScreenPoint(0, 0).y;
    GameRandom random;
    for (int i = 0; i < coinNumber; ++i) {
        CoinRewardController* coin = nullptr;
        // Takes the first coin that is inactive, and creates one only when all are in flight. The
        // list therefore grows to the largest number seen at one time.
        for (auto& ref : listCoinCoinRewardController)
            if (CoinRewardController* c = ref.get(); c && !c->gameObject()->activeInHierarchy()) {
                coin = c;
                break;
            }
        if (!coin && coinCoinRewardControllerPrefab) {
            coin =
                engine::Instantiate(coinCoinRewardControllerPrefab.get(), rainParent ? rainParent.get() : transform());
            // A new coin starts inactive like one from the list, so both kinds go through the same
            // activation and placing below.
            coin->gameObject()->SetActive(false);
            listCoinCoinRewardController.push_back(coin);
        }
        if (coin) {
            const float x = leftX + (rightX - leftX) * engine::random_draws::Value(random);
            coin->gameObject()->SetActive(true);
            coin->transform()->SetPosition({x, y, 0});
            coin->PlayRewardCoinsEffect();
        }
        // Outside the test for a visible coin on purpose of the count: the balance grows by one
        // per pass even if there was no coin to show.
        if (CoinManager* coins = Coins()) coins->AddTotalCoins(1);
        co_await NextFrame();
    }
    co_await engine::WaitForSeconds(0.5f);
    // Scales the home title back in, undoing the shrink that RewardBtn started.
    if (ViewManager* views = Views())
        if (HomeViewController* home = views->HomeViewController()) home->OnSubViewClose();
}

// Works like the coin list above: an effect counts as free while it is inactive, and a new one is
// made when none is. Without a prefab the call ends quietly.
void HomeManager::CreateHitCoinEffect(Vector2 pos) {
    GameObject* effect = nullptr;
    for (auto& ref : listHitCoinEffect)
        if (GameObject* go = ref.get(); go && !go->activeInHierarchy()) {
            effect = go;
            break;
        }
    if (!effect && hitCoinEffectPrefab) {
        effect = engine::Instantiate(hitCoinEffectPrefab.get(), rainParent ? rainParent.get() : transform());
        listHitCoinEffect.push_back(effect);
    }
    if (!effect) return;
    effect->SetActive(true);
    if (auto* pooled = effect->GetComponent<PooledEffect>()) pooled->Play(pos);
}

void CoinRewardController::PlayRewardCoinsEffect() {
    transform()->SetParent(transform()->root() == transform() ? nullptr : transform()->parent(), true);
    // Remembers where the two halves sit inside the coin before the burst throws them about;
    // CRBursting restores these poses. Both places make the same test, so the saved values are
    // used only if they were written.
    if (coinPieces.size() >= 2 && coinPieces[0] && coinPieces[1]) {
        const Vector3 p0 = coinPieces[0]->transform()->localPosition(),
                      p1 = coinPieces[1]->transform()->localPosition();
        coinPiece_0_Pos = {p0.x, p0.y}, coinPiece_1_Pos = {p1.x, p1.y};
        coinPiece_0_Angles = coinPieces[0]->transform()->localEulerAngles();
        coinPiece_1_Angles = coinPieces[1]->transform()->localEulerAngles();
    }
    GameRandom random;
    if (rigid2D) {
        // Dynamic first, since a kinematic body does not respond to forces. The velocity is zeroed
        // so that nothing from an earlier flight is added to this one.
        rigid2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rigid2D->SetVelocity({0, 0});
        // The upward kick is 60 plus a random part of 20, so a draw of 0.5 gives 70 and
        // neighbouring coins peak at different heights.
        rigid2D->AddForce({0, 60 + 20 * engine::random_draws::Value(random)}, engine::ForceMode2D::Impulse);
        rigid2D->AddTorque(3, engine::ForceMode2D::Impulse);
    }
    StartCoroutine(CRBursting());
}

// Carries a coin from its rise through the burst to a full reset. It runs on the coin itself, so
// the coin has to stay active until the last line.
Routine CoinRewardController::CRBursting() {
    // One frame passes before the speed is tested, giving the impulse time to act. Tested at once,
    // the zeroed velocity could end the wait before the coin had risen.
    co_await NextFrame();
    while (rigid2D && rigid2D->velocity().y > 0) co_await NextFrame();
    PlaySound(&SoundManager::hitCoin);
    const Vector3 at = transform()->position();
    if (HomeManager* home = HomeManager::Instance.get()) home->CreateHitCoinEffect({at.x, at.y});
    // Just the sprite is hidden. Deactivating the object would stop this coroutine, and the pieces
    // would not be collected again.
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    for (auto& ref : coinPieces) {
        engine::Rigidbody2D* piece = ref.get();
        if (!piece) continue;
        piece->gameObject()->SetActive(true);
        // The pieces move out beside the coin, keeping their world position, so they fly on their
        // own and not along with it.
        piece->transform()->SetParent(transform()->parent(), true);
        piece->SetBodyType(engine::RigidbodyType2D::Dynamic);
        const Vector3 d = piece->transform()->position() - at;
        Vector2 dir(d.x, d.y);
        // Normalises the direction from the coin's centre, with a guard against dividing by zero.
        // An offset of (3, 4) becomes (0.6, 0.8) and an impulse of (4.8, 6.4); a piece at the very
        // centre gets no push, only the spin.
        dir = dir.magnitude() > 0.00001f ? dir / dir.magnitude() : Vector2(0, 0);
        piece->AddForceAtPosition(dir * 8.f, {at.x, at.y}, engine::ForceMode2D::Impulse);
        piece->AddTorque(4, engine::ForceMode2D::Impulse);
    }
    co_await engine::WaitForSeconds(2);
    for (auto& ref : coinPieces) {
        engine::Rigidbody2D* piece = ref.get();
        if (!piece) continue;
        // Undoes the burst piece by piece: hidden, taken out of the simulation, stopped, and put
        // back under the coin ready for the saved poses.
        piece->gameObject()->SetActive(false);
        piece->SetBodyType(engine::RigidbodyType2D::Kinematic);
        piece->SetVelocity({0, 0});
        piece->SetAngularVelocity(0);
        piece->transform()->SetParent(transform(), false);
    }
    co_await NextFrame();
    // The saved poses are local to the coin, so they can be applied only now that the pieces are
    // its children again. Just the first two pieces are restored.
    if (coinPieces.size() >= 2 && coinPieces[0] && coinPieces[1]) {
        coinPieces[0]->transform()->SetLocalPosition({coinPiece_0_Pos.x, coinPiece_0_Pos.y, 0});
        coinPieces[0]->transform()->SetLocalEulerAngles(coinPiece_0_Angles);
        coinPieces[1]->transform()->SetLocalPosition({coinPiece_1_Pos.x, coinPiece_1_Pos.y, 0});
        coinPieces[1]->transform()->SetLocalEulerAngles(coinPiece_1_Angles);
    }
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    if (rigid2D) {
        rigid2D->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rigid2D->SetVelocity({0, 0});
    }
    // Has to come last: an inactive coin is what CRCreatingCoins takes as free, so everything must
    // be reset by now.
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- glue and the volume switch

void BackBtn_Knife::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void BackBtn_Knife::OnEnable() {
    // Both panels are hidden each time the object is enabled, so neither is left over from an
    // earlier visit.
    SetActive(FadeExitPanel, false);
    SetActive(LoadingPanel, false);
}

void BackBtn_Knife::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void BackBtn_Knife::__ShowFadeExitPanel() { SetActive(FadeExitPanel, true); }

void VolumeManager::Start() {
    // Starts from the volume in force, so that opening the game does not change it. From here on v
    // is the volume this switch wants.
    v = engine::AudioListener::volume();
    Show();
}

void VolumeManager::Show() {
    // The off mark appears at volume 0, while the on button stays visible and merely stops
    // reacting.
    SetActive(soundOff, v == 0);
    if (soundOn) soundOn->SetInteractable(v != 0);
}

void VolumeManager::btnSound() {
    // Switches between silence and full volume. An in-between level is not remembered: 0.4 goes to
    // 0, and the next press gives 1.
    v = v != 0 ? 0.f : 1.f;
    Show();
    kit::Settings(this).MasterVolume(v);
}

void VolumeManager::Update() {
    // Through the settings keeper, so that the app's own volume comes back when the game is left.
    if (engine::AudioListener::volume() != v) kit::Settings(this).MasterVolume(v);
}

void VolumeManager::EnableShootingKnives(bool status) {
    const auto knives = engine::FindObjectsOfType<DynamicKnifeController>();
    // With fewer than two knives in the scene nothing is switched in either direction.
    if (knives.size() < 2) return;
    for (DynamicKnifeController* k : knives) k->EnableKnife(status);
}

// ---------------------------------------------------------------- home view

void HomeViewController::OnShow() {
    StartCoroutine(CROpeningFade());
    if (currentLevelTxt)
        currentLevelTxt->text = "Level: " + engine::fmt::Int(PlayerPrefs::GetInt(kSavedNormalLevelKey, 1) +
                                                             PlayerPrefs::GetInt(kSavedLevelModifierKey, 0));
    ShowToggleFaces();
    PlayBtn();
}

Routine HomeViewController::CROpeningFade() {
    SetActive(fadeOutPanel, true);
    co_await Fade(fadeOutPanel, 1, 0, 0.5f);
    SetActive(fadeOutPanel, false);
    // From here the parts move in from where OnDisable left them: the bar slides from y = 250 to
    // 0, and the title and play button grow from nothing.
    if (topBarViewTrans) MoveTo(topBarViewTrans.get(), {topBarViewTrans->anchoredPosition().x, 0}, 0.5f);
    Scale(gameNameTrans.get(), {0, 0}, {1, 1}, 0.5f);
    Scale(playBtnTrans.get(), {0, 0}, {1, 1}, 0.5f);
    Invoke("CheckAndEnableWarning", 0.5f, [this] { CheckAndEnableWarning(); });
}

void HomeViewController::Update() {
    // Read each frame, so the number follows while a counter or the coin rain is still changing
    // the balance.
    if (totalCoinsTxt) totalCoinsTxt->text = engine::fmt::Int(TotalCoins());
}

void HomeViewController::OnDisable() {
    // The starting pose for the next opening. The values belong together with CROpeningFade:
    // without this the bar would already be at its target and would not slide in.
    if (topBarViewTrans) topBarViewTrans->SetAnchoredPosition({topBarViewTrans->anchoredPosition().x, 250});
    if (gameNameTrans) gameNameTrans->SetLocalScale({0, 0, 0});
    if (playBtnTrans) playBtnTrans->SetLocalScale({0, 0, 0});
}

void HomeViewController::PlayBtn() {
    Click();
    StartCoroutine(CRPlayFade());
}

Routine HomeViewController::CRPlayFade() {
    SetActive(fadeOutPanel, true);
    co_await Fade(fadeOutPanel, 0, 1, 0.5f);
    // Handed to ViewManager, because this view may be switched off during the load and its own
    // coroutines would end with it.
    if (ViewManager* views = Views()) views->StartCoroutine(views->CRLoadingScene("KnifeIngame", 0));
}

void HomeViewController::CharacterBtn() {
    Click();
    if (ViewManager* views = Views()) views->StartCoroutine(views->CRLoadingScene("KnifeCharacter", 0.25f));
}

void HomeViewController::RewardBtn() {
    Click();
    StartCoroutine(CRTitleOut());
}

Routine HomeViewController::CRTitleOut() {
    Scale(gameNameTrans.get(), {1, 1}, {0, 0}, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
}

void HomeViewController::SettingBtn() {
    // The sign is the whole state of the buttons: -1 is fanned out, anything else is folded away.
    // LeaderboardBtn flips the same sign, so it also opens or closes the fan.
    settingButtonTurn = -settingButtonTurn;
    StartCoroutine(CRSettingsFan());
}

void HomeViewController::LeaderboardBtn() {
    settingButtonTurn = -settingButtonTurn;
    StartCoroutine(CRSettingsFan());
}

Routine HomeViewController::CRSettingsFan() {
    Click();
    // Targets are fixed before the waits, so a press during the animation does not redirect the
    // run already under way. Open means x = 0 on both sides; closed means -150 on the left and 150
    // on the right.
    const float left = settingButtonTurn == -1 ? 0.f : -150.f, right = settingButtonTurn == -1 ? 0.f : 150.f;
    auto move = [](const engine::Ref<engine::RectTransform>& r, float x) {
        if (r) MoveTo(r.get(), {x, r->anchoredPosition().y}, 0.5f);
    };
    move(soundBtnsTrans, left);
    // The short pauses make the buttons follow one another in three steps instead of moving as a
    // block.
    co_await engine::WaitForSeconds(0.08f);
    move(musicBtnsTrans, left);
    move(nativeShareBtnTrans, right);
    co_await engine::WaitForSeconds(0.08f);
    move(rateAppBtnTrans, left);
    move(leaderboardBtnTrans, right);
}

// Shows exactly one face of each pair, taken from the stored setting. Without a sound manager the
// faces stay as they are.
void HomeViewController::ShowToggleFaces() {
    auto* services = ServicesManager::Instance.get();
    SoundManager* sound = services ? services->SoundManager() : nullptr;
    if (!sound) return;
    SetActive(soundOnBtn, !sound->IsSoundOff());
    SetActive(soundOffBtn, sound->IsSoundOff());
    SetActive(musicOnBtn, !sound->IsMusicOff());
    SetActive(musicOffBtn, sound->IsMusicOff());
}

void HomeViewController::ToggleSound() {
    Click();
    auto* services = ServicesManager::Instance.get();
    if (SoundManager* sound = services ? services->SoundManager() : nullptr) sound->ToggleSound();
    // Must follow the toggle, as the faces are read back from the setting it has just changed.
    ShowToggleFaces();
}

void HomeViewController::ToggleMusic() {
    Click();
    auto* services = ServicesManager::Instance.get();
    if (SoundManager* sound = services ? services->SoundManager() : nullptr) sound->ToggleMusic();
    ShowToggleFaces();
}

void HomeViewController::RateAppBtn() {
    Click();
    auto* services = ServicesManager::Instance.get();
    if (ShareManager* share = services ? services->ShareManager() : nullptr) engine::OpenURL(share->AppUrl());
}

void HomeViewController::NativeShareBtn() {
    Click();
    auto* services = ServicesManager::Instance.get();
    if (ShareManager* share = services ? services->ShareManager() : nullptr) share->NativeShare();
}

// The counterpart of CRTitleOut, called by a closing panel and by the end of the coin rain.
void HomeViewController::OnSubViewClose() { Scale(gameNameTrans.get(), {0, 0}, {1, 1}, 0.5f); }

// ---------------------------------------------------------------- in-game views

void IngameViewController::Awake() { ins = this; }

void IngameViewController::OnDestroy() {
    if (ins.get() == this) ins.reset();
}

// Prepares the in-game screen for a new attempt: all three sub-views are hidden, and the first
// state event decides which one appears.
void IngameViewController::OnShow() {
    // A handle of 0 means not registered. The test keeps a repeated OnShow, with no OnDisable in
    // between, from adding a second listener and handling each state twice.
    if (listener_ == 0) listener_ = IngameManager::IngameStateChanged.Add([this](IngameState s) { OnStateChanged(s); });
    SetActive(playingViewControl, false);
    SetActive(reviveViewControl, false);
    SetActive(endGameViewControl, false);
    // Drops delayed screen changes from the attempt before. Otherwise a pending CRDelayed could
    // open the revive or end screen over the new one.
    StopAllCoroutines();
    StartCoroutine(CROpeningFade());
}

Routine IngameViewController::CROpeningFade() {
    SetActive(fadeOutPanel, true);
    co_await Fade(fadeOutPanel, 1, 0, 0.5f);
    SetActive(fadeOutPanel, false);
    // Play begins after the panel has gone, so the player does not start behind a dark screen.
    if (IngameManager* attempt = IngameManager::Instance.get()) attempt->PlayingGame();
}

// Ends the attempt along with its screen. EndGameViewController also calls this directly while the
// view is still active, so it must not depend on the object having been switched off.
void IngameViewController::OnDisable() {
    IngameManager::IngameStateChanged.Remove(listener_);
    // Back to 0, which is what lets the next OnShow register again.
    listener_ = 0;
    if (ViewManager* views = Views())
        if (GameObject* attempt = views->GameInstantiated.get()) engine::Destroy(attempt);
}

void IngameViewController::OnStateChanged(IngameState state) {
    switch (state) {
        case IngameState::Playing:
            SetActive(playingViewControl, true);
            if (playingViewControl) playingViewControl->OnShow();
            SetActive(reviveViewControl, false);
            SetActive(endGameViewControl, false);
            break;
        case IngameState::Revive:
            StartCoroutine(CRDelayed(0.15f, state));
            break;
        case IngameState::GameOver:
        case IngameState::CompletedLevel:
            StartCoroutine(CRDelayed(0.75f, state));
            break;
        default:
            break;
    }
}

Routine IngameViewController::CRDelayed(float delay, IngameState state) {
    co_await engine::WaitForSeconds(delay);
    if (state == IngameState::Revive) {
        SetActive(reviveViewControl, true);
        // The sub-view is active before its OnShow runs, since that starts coroutines. The others
        // are hidden afterwards, and their OnDisable then resets them.
        if (reviveViewControl) reviveViewControl->OnShow();
        SetActive(playingViewControl, false);
        SetActive(endGameViewControl, false);
    } else {
        SetActive(endGameViewControl, true);
        if (endGameViewControl) endGameViewControl->OnShow();
        SetActive(reviveViewControl, false);
        SetActive(playingViewControl, false);
    }
}

// Slides the bars in, sets the level or boss label and builds one icon per knife. It runs on each
// change to Playing, including the one after a revive.
void PlayingViewController::OnShow() {
    if (knivesPanelTrans) MoveTo(knivesPanelTrans.get(), {0, knivesPanelTrans->anchoredPosition().y}, 0.5f);
    if (topBarTrans) MoveTo(topBarTrans.get(), {topBarTrans->anchoredPosition().x, 0}, 0.5f);
    IngameManager* attempt = IngameManager::Instance.get();
    if (!attempt) return;
    const bool boss = attempt->LevelType() == LevelType::BOSS_LEVEL;
    SetActive(bossNameTxt, boss);
    SetActive(currentLevelTxt, !boss);
    if (!boss && currentLevelTxt)
        currentLevelTxt->text =
            shell::LocalizeText("Level") + ": " + engine::fmt::Int(attempt->CurrentLevel() + attempt->LevelModifier());
    // A revived attempt keeps its icons: the used ones must stay used, and EnableKnife gives back
    // just the one. Rebuilding here would show a full set.
    if (attempt->IsRevived()) return;
    for (auto& icon : listKnifeIconTemp) SetActive(icon, false);
    listKnifeIconTemp.clear();
    lastdisableKnifeIcon.reset();
    if (!knivesPanelTrans) return;
    // Runs from the last child to the first, so the indices still to come stay valid even if a
    // child leaves the list as it is destroyed.
    for (int i = knivesPanelTrans->childCount() - 1; i >= 0; --i)
        engine::Destroy(knivesPanelTrans->GetChild(i)->gameObject());
    auto* pool = PoolManager::Instance.get();
    for (int i = 0; i < attempt->KnifeNumber() && pool; ++i) {
        GameObject* icon = pool->GetKnifeIcon();
        if (!icon) break;
        icon->SetActive(true);
        icon->transform()->SetParent(knivesPanelTrans.get(), false);
        icon->transform()->SetLocalScale({1, 1, 1});
        icon->transform()->SetLocalEulerAngles({0, 0, 25});
        // Stacks the icons upward at y = 60, 135, 210 and so on. Icon 0 at the bottom is first in
        // the list, and so is the first one DisableKnife marks.
        if (auto* rt = icon->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 60.f + 75.f * i});
        listKnifeIconTemp.push_back(icon->GetComponent<engine::Image>());
    }
}

void PlayingViewController::Update() {
    if (totalCoinsTxt) totalCoinsTxt->text = engine::fmt::Int(TotalCoins());
}

void PlayingViewController::OnDisable() {
    // Parks the bars outside their resting places, for OnShow to slide back in.
    if (knivesPanelTrans) knivesPanelTrans->SetAnchoredPosition({-150, knivesPanelTrans->anchoredPosition().y});
    if (topBarTrans) topBarTrans->SetAnchoredPosition({topBarTrans->anchoredPosition().x, 150});
}

void PlayingViewController::SetBossName(const std::string& name) {
    if (bossNameTxt) bossNameTxt->text = shell::LocalizeText(name);
}

namespace {
// A knife icon's two faces: child 0 the used one, child 1 the one still to throw.
void ShowIconFace(engine::Image* icon, bool used) {
    // An icon without both faces is left alone, because the indices 0 and 1 below need two
    // children.
    if (!icon || icon->transform()->childCount() < 2) return;
    icon->transform()->GetChild(0)->gameObject()->SetActive(used);
    icon->transform()->GetChild(1)->gameObject()->SetActive(!used);
}
}  // namespace

// Marks the next knife as thrown. Entries at the front whose image is gone are dropped first, and
// with none left the call does nothing. The icon is remembered so that EnableKnife can undo this
// one step.
void PlayingViewController::DisableKnife() {
    while (!listKnifeIconTemp.empty() && !listKnifeIconTemp.front()) listKnifeIconTemp.erase(listKnifeIconTemp.begin());
    if (listKnifeIconTemp.empty()) return;
    lastdisableKnifeIcon = listKnifeIconTemp.front();
    ShowIconFace(lastdisableKnifeIcon.get(), true);
    listKnifeIconTemp.erase(listKnifeIconTemp.begin());
}

void PlayingViewController::EnableKnife() {
    // The continue's extra knife: the icon the lost throw used shows its face again and is next in line.
    engine::Image* icon = lastdisableKnifeIcon.get();
    if (!icon) return;
    ShowIconFace(icon, false);
    listKnifeIconTemp.insert(listKnifeIconTemp.begin(), icon);
    // Forgotten once it is given back, so a second call without another throw adds nothing.
    lastdisableKnifeIcon.reset();
}

void ReviveViewController::OnShow() {
    Scale(tryAgainImageTrans.get(), {0, 0}, {1, 1}, 0.5f);
    Scale(sunbrustImageTrans.get(), {0, 0}, {1, 1}, 0.5f);
    // Hidden until CRShowing gives it a value, so an old number does not flash up.
    SetActive(countDownTxt, false);
    StartCoroutine(CRShowing());
}

// Stages the offer: after 0.5 s the revive button and the countdown appear, and a second later the
// button to decline. The countdown is already running while that last button is awaited.
Routine ReviveViewController::CRShowing() {
    co_await engine::WaitForSeconds(0.5f);
    Scale(reviveBtnTrans.get(), {0, 0}, {1, 1}, 0.5f);
    SetActive(countDownTxt, true);
    IngameManager* attempt = IngameManager::Instance.get();
    if (countDownTxt) countDownTxt->text = engine::fmt::Float(attempt ? attempt->ReviveCountDownTime() : 5.f);
    StartCoroutine(CRCountingDown());
    StartCoroutine(CRPulsing());
    co_await engine::WaitForSeconds(1);
    Scale(closeReviveViewBtnTrans.get(), {0, 0}, {1, 1}, 0.5f);
}

// Counts down to the end of the attempt. Both buttons of this view stop it, so reaching the last
// line means that neither was pressed.
Routine ReviveViewController::CRCountingDown() {
    IngameManager* attempt = IngameManager::Instance.get();
    const float total = attempt ? attempt->ReviveCountDownTime() : 5.f;
    float t = 0;
    bool first = true;
    while (t < total) {
        // The sunburst turns 100 degrees per second, beginning with the second pass.
        if (!first && sunbrustImageTrans) {
            Vector3 e = sunbrustImageTrans->localEulerAngles();
            e.z += 100 * Dt();
            sunbrustImageTrans->SetLocalEulerAngles(e);
        }
        first = false;
        t += Dt();
        // Shows the remaining time to the nearest whole second: with 5 s in total and 2.3 s gone,
        // 2.7 shows as 3.
        if (countDownTxt)
            countDownTxt->text = engine::fmt::Int(engine::Mathf::RoundToInt(total - total * Clamp01(t / total)));
        co_await NextFrame();
    }
    // Looked up again, because the attempt found at the start may be gone after several seconds.
    if ((attempt = IngameManager::Instance.get()) != nullptr) attempt->GameOver();
}

// Shrinks the number from 1 to 0.8 in a quarter of a second and grows it back in the next. The
// activity test comes after each full beat and is the loop's own way out.
Routine ReviveViewController::CRPulsing() {
    while (true) {
        for (int leg = 0; leg < 2; ++leg) {
            float t = 0;
            while (t < 0.25f) {
                t += Dt();
                const float x = Clamp01(t / 0.25f);
                const float s = leg == 0 ? 1 - 0.2f * x : 0.8f + 0.2f * x;
                if (countDownTxt) countDownTxt->transform()->SetLocalScale({s, s, s});
                co_await NextFrame();
            }
        }
        if (!gameObject()->activeInHierarchy()) co_return;
    }
}

void ReviveViewController::OnDisable() {
    // Back to size 0, from which the next OnShow and CRShowing scale them up.
    for (auto* r :
         {tryAgainImageTrans.get(), sunbrustImageTrans.get(), reviveBtnTrans.get(), closeReviveViewBtnTrans.get()})
        if (r) r->SetLocalScale({0, 0, 0});
    SetActive(countDownTxt, false);
}

void ReviveViewController::ReviveBtn() {
    Click();
    // Stops the countdown before the ad starts, or it could end the attempt while the player is
    // watching. What follows is decided in AdManager::Update, which continues the attempt or ends
    // it.
    StopAllCoroutines();
    auto* services = ServicesManager::Instance.get();
    if (AdManager* ads = services ? services->AdManager() : nullptr) ads->ShowRewardedVideoAd();
}

void ReviveViewController::CloseReviveViewBtn() {
    Click();
    // Without this the countdown would go on and call GameOver a second time.
    StopAllCoroutines();
    if (IngameManager* attempt = IngameManager::Instance.get()) attempt->GameOver();
}

// Goes on by itself: it darkens the screen and then begins the next attempt, with no button
// needed.
void EndGameViewController::OnShow() {
    SetActive(blackPanel, false);
    SetActive(fadeOutPanel, true);
    StartCoroutine(CRFadingToNext());
}

Routine EndGameViewController::CRFadingToNext() {
    co_await Fade(fadeOutPanel, 0, 1, 0.5f);
    ViewManager* views = Views();
    if (!views) co_return;
    // Called by hand to destroy the old attempt and drop the listener while the view stays active.
    // It must come before CreateAttempt, which overwrites the reference to the old attempt.
    if (IngameViewController* ingame = views->IngameViewController()) ingame->OnDisable();
    views->CreateAttempt();
}

void EndGameViewController::Update() {
    if (totalCoinsTxt) totalCoinsTxt->text = engine::fmt::Int(TotalCoins());
}

void EndGameViewController::OnDisable() {
    // Starting pose for the bar, texts and buttons, outside the screen or at size 0.
    if (topBarTrans) topBarTrans->SetAnchoredPosition({topBarTrans->anchoredPosition().x, 200});
    if (replayBtnTrans) replayBtnTrans->SetLocalScale({0, 0, 0});
    if (levelFailedTextTrans) levelFailedTextTrans->SetLocalScale({0, 0, 0});
    for (auto* r : {shareBtnTrans.get(), characterBtnTrans.get(), homeBtnTrans.get()})
        if (r) r->SetAnchoredPosition({r->anchoredPosition().x, -200});
}

void EndGameViewController::PlayBtn() {
    Click();
    SetActive(fadeOutPanel, true);
    // The lambda takes the view as a parameter and captures nothing. Parameters are copied into
    // the coroutine's own frame, whereas captures would live in the temporary lambda, which is
    // gone at the end of this statement, before the fade is over.
    StartCoroutine([](EndGameViewController* self) -> Routine {
        co_await Fade(self->fadeOutPanel, 0, 1, 0.5f);
        if (ViewManager* views = Views()) views->StartCoroutine(views->CRLoadingScene("KnifeIngame", 0));
    }(this));
}

void EndGameViewController::CharacterBtn() {
    Click();
    if (ViewManager* views = Views()) views->LoadScene("KnifeCharacter", 0.25f);
}

void EndGameViewController::HomeBtn() {
    Click();
    if (ViewManager* views = Views()) views->LoadScene("KnifeHome", 0.25f);
}

void EndGameViewController::NativeShareBtn() { Click(); }

// ---------------------------------------------------------------- the character carousel

void CharacterViewController::OnShow() {
    // Searched for once and then kept; the search runs again only if the reference has become
    // empty.
    if (!characterController) characterController = engine::FindObjectOfType<CharacterManager>();
    StartCoroutine(CRFading());
}

Routine CharacterViewController::CRFading() {
    SetActive(fadeOutPanel, true);
    // Fully opaque during the half-second hold. Fade sets the alpha itself, but not until that
    // wait is over.
    SetAlpha(fadeOutPanel.get(), 1);
    co_await engine::WaitForSeconds(0.5f);
    co_await Fade(fadeOutPanel, 1, 0, 0.5f);
    SetActive(fadeOutPanel, false);
    if (topBarTrans) MoveTo(topBarTrans.get(), {topBarTrans->anchoredPosition().x, 0}, 0.5f);
    if (bottomBarTrans) MoveTo(bottomBarTrans.get(), {bottomBarTrans->anchoredPosition().x, 0}, 0.5f);
}

void CharacterViewController::Update() {
    if (totalCoinsTxt) totalCoinsTxt->text = engine::fmt::Int(TotalCoins());
}

void CharacterViewController::OnDisable() {
    if (topBarTrans) topBarTrans->SetAnchoredPosition({topBarTrans->anchoredPosition().x, 150});
    if (bottomBarTrans) bottomBarTrans->SetAnchoredPosition({bottomBarTrans->anchoredPosition().x, -350});
    // The cards belong to this screen: they go with it.
    if (CharacterManager* carousel = characterController.get()) carousel->gameObject()->SetActive(false);
}

void CharacterViewController::UpdateUI(CharacterInforController* characterInfor) {
    // Stored even when null, so the unlock and select buttons do nothing without a card instead of
    // acting on the previous one.
    currentCharacterInforController = characterInfor;
    if (!characterInfor) return;
    if (characterInfor->IsUnlocked()) {
        SetActive(unlockBtn, false);
        SetActive(selectBtn, true);
        return;
    }
    SetActive(selectBtn, false);
    SetActive(unlockBtn, true);
    if (characterPriceTxt) characterPriceTxt->text = engine::fmt::Int(characterInfor->CharacterPrice());
    // The button stays visible but inactive when the coins do not cover the price; having exactly
    // the price is enough.
    if (unlockBtn) unlockBtn->SetInteractable(TotalCoins() >= characterInfor->CharacterPrice());
}

void CharacterViewController::UnlockBtn() {
    CharacterInforController* card = currentCharacterInforController.get();
    if (!card) return;
    // Checked here as well as by the button: a card is never sold for coins the player does not have.
    if (TotalCoins() < card->CharacterPrice()) {
        engine::Log::Warning("[CharacterViewController] not enough coins for " + card->characterName);
        return;
    }
    card->Unlock();
    // Unlock has already stored its flag, so this refresh swaps the unlock button for the select
    // button straight away.
    UpdateUI(card);
}

void CharacterViewController::SelectBtn() {
    CharacterInforController* card = currentCharacterInforController.get();
    if (!card) return;
    auto* services = ServicesManager::Instance.get();
    // The sequence number is the card's position in the container, given out by
    // CharacterManager::Start, and is what is saved as the selection.
    if (CharacterContainer* container = services ? services->CharacterContainer() : nullptr)
        container->SetSelectedCharacterIndex(card->SequenceNumber());
    BackBtn();
}

void CharacterViewController::BackBtn() {
    Click();
    if (ViewManager* views = Views()) views->LoadScene("KnifeHome", 0.3f);
}

// Builds the row of cards from the container's prefabs, with the selected one in the middle and
// enlarged.
void CharacterManager::Start() {
    if (ViewManager* views = Views()) views->OnShowView(ViewType::CHARACTER_VIEW);
    auto* services = ServicesManager::Instance.get();
    CharacterContainer* container = services ? services->CharacterContainer() : nullptr;
    const int n = container ? static_cast<int>(container->CharacterInforControllers().size()) : 0;
    if (n == 0) return;
    // The saved index may lie outside the list, for instance after cards were removed. The clamp
    // needs n of at least 1, which the return above ensures.
    currentCharacterIndex = std::clamp(container->SelectedCharacterIndex(), 0, n - 1);
    for (int i = 0; i < n; ++i) {
        CharacterInforController* card = container->CharacterInforControllers()[static_cast<size_t>(i)].get();
        if (!card) continue;
        CharacterInforController* made = engine::Instantiate(card, transform());
        made->gameObject()->SetActive(true);
        made->SetSequenceNumber(i);
        made->transform()->SetLocalScale({1, 1, 1});
        // Positions are relative to the chosen card. With a spacing of 3 and card 1 chosen, cards
        // 0, 1 and 2 stand at -3, 0 and 3.
        made->transform()->SetPosition({characterSpace * static_cast<float>(i - currentCharacterIndex), 0, 0});
        listCharacterInforController.push_back(made);
    }
    // The list can be shorter than n because empty slots were skipped, so the index is tested
    // again.
    if (currentCharacterIndex < static_cast<int>(listCharacterInforController.size())) {
        currentCharacterController = listCharacterInforController[static_cast<size_t>(currentCharacterIndex)];
        if (currentCharacterController)
            currentCharacterController->transform()->SetLocalScale({characterScale, characterScale, characterScale});
    }
}

void CharacterManager::OnDisable() {
    for (auto& card : listCharacterInforController)
        if (card) engine::Destroy(card->gameObject());
    listCharacterInforController.clear();
    currentCharacterController.reset();
    // A snap cut short by closing the screen would not reach its own reset, and the flag left set
    // would block all input.
    isSnaping = false;
}

// Grows a card as it nears the centre. With a spacing of 4 and a scale of 2, a card at x = 0 has
// size 2, at x = 1 size 1.5, and from x = 2 outward size 1, so no two neighbours are enlarged at
// once.
float CharacterManager::CentreScale(float x) const {
    const float h = characterSpace / 2;
    if (std::abs(x) >= h) return 1;
    return 1 + Clamp01(1 - std::abs(x) / h) * (characterScale - 1);
}

void CharacterManager::MoveCards(float dx) {
    for (auto& ref : listCharacterInforController) {
        CharacterInforController* card = ref.get();
        if (!card) continue;
        card->MoveByVector({dx, 0, 0});
        // The size is taken from the new position, so moving has to come first.
        const float s = CentreScale(card->transform()->position().x);
        card->transform()->SetLocalScale({s, s, s});
    }
}

// A press notes the starting point, a held pointer drags the row, and a release snaps the nearest
// card to the centre. All three are ignored while a snap is running.
void CharacterManager::Update() {
    const Vector3 mouse = engine::Input::mousePosition();
    const Vector2 pointer(mouse.x, mouse.y);
    const float now = engine::Time::realtimeSinceStartup();
    if (engine::Input::GetMouseButtonDown(0) && !isSnaping) {
        firstTouchPos = pointer;
        firstTouchTime = now;
    } else if (engine::Input::GetMouseButton(0) && !isSnaping) {
        const float d = firstTouchPos.x - pointer.x;
        if (std::abs(d) > swipeThresholdX) {
            // d is positive when the pointer went left, so the sign is turned to make the cards
            // follow the finger.
            const float direction = d < 0 ? 1.f : -1.f;
            // The lower limit avoids a division by zero when the press and the move fall at the
            // same instant. Moving 50 pixels in 0.1 s gives 500 / 10 = 50, before the scroll
            // factor and frame time are applied.
            const float elapsed = std::max(now - firstTouchTime, 1e-4f);
            const float speed = std::abs(d) / elapsed / 10;
            MoveCards(direction * speed * scrollSpeedFactor * Dt());
            // The start moves along with the pointer, so the next speed is measured over the
            // latest stretch and not over the whole drag.
            firstTouchPos = pointer;
            firstTouchTime = now;
        }
    }
    if (engine::Input::GetMouseButtonUp(0) && !isSnaping) {
        PlaySound(&SoundManager::tick);
        isSnaping = true;
        CharacterInforController* chosen = nullptr;
        // Also a limit: a card 1000 units or more from the centre is not considered. At equal
        // distance the earlier card in the list wins.
        float best = 1000;
        for (auto& ref : listCharacterInforController) {
            CharacterInforController* card = ref.get();
            if (!card) continue;
            const float x = std::abs(card->transform()->position().x);
            if (x < best) best = x, chosen = card;
        }
        if (!chosen) {
            // With no card to snap to, the flag is released here, since CRSnaping, which normally
            // clears it, will not run.
            isSnaping = false;
            return;
        }
        // The buttons are refreshed only when another card has come to the centre.
        if (chosen != currentCharacterController.get()) {
            currentCharacterController = chosen;
            if (ViewManager* views = Views())
                if (CharacterViewController* view = views->CharacterViewController()) view->UpdateUI(chosen);
        }
        // Moving the row by the negative of the card's x brings that card to 0.
        StartCoroutine(CRSnaping(-chosen->transform()->position().x));
    }
}

Routine CharacterManager::CRSnaping(float offset) {
    const float a = std::abs(offset);
    // A card already in the centre needs no movement, and the test also keeps offset / a from
    // dividing by zero.
    if (a > 0) {
        const float speed = a / snapingCharacterTime, sign = offset / a;
        float moved = 0;
        while (a > std::abs(moved)) {
            const float left = std::abs(a - std::abs(moved));
            // Limits the step to the distance left, so a long frame cannot overshoot. For an
            // offset of -2 in 0.5 s the speed is 4; frames of 0.1 s move -0.4 each, and the last
            // one takes what remains.
            const float step = std::clamp(sign * speed * Dt(), -left, left);
            MoveCards(step);
            moved += step;
            co_await NextFrame();
        }
    }
    // Reached with or without a movement, and it opens the carousel to input again.
    isSnaping = false;
}

// ---------------------------------------------------------------- daily reward

std::string DayItemName(int dayItem) { return "DAY_" + engine::fmt::Int(dayItem + 1); }

// Made per call from this day's own key and the local clock, so each day has its own stored time.
kit::DailyRewardTimer DailyRewardItemController::Timer() const {
    return kit::DailyRewardTimer(
        {.key = SAVED_DAY_TIME_PPK(), .clock = kit::ClaimClock::Local, .text = kit::ClaimTimeText::SixParts});
}

bool DailyRewardItemController::IsClaimed() const { return PlayerPrefs::GetInt(IS_CLAIMED_PPK(), 0) == 1; }

void DailyRewardItemController::SetValues(int day, int rewardedCoins) {
    dayItem = day;
    if (rewardDayTxt) rewardDayTxt->text = "DAY " + engine::fmt::Int(day + 1);
    if (rewardedCoinTxt) rewardedCoinTxt->text = engine::fmt::Int(rewardedCoins);
    SetActive(claimedPanel, IsClaimed());
    // The first day gets its time stamp the first time the panel is filled; a stamp that exists is
    // kept.
    if (day == 0 && PlayerPrefs::GetString(SAVED_DAY_TIME_PPK()).empty()) SetDayTimeValue();
}

void DailyRewardItemController::SetDayTimeValue() { Timer().Claim(); }

void DailyRewardItemController::SetClaimReward() {
    PlayerPrefs::SetInt(IS_CLAIMED_PPK(), 1);
    SetActive(claimedPanel, true);
}

void DailyRewardItemController::ResetValues() {
    PlayerPrefs::SetInt(IS_CLAIMED_PPK(), 0);
    SetActive(claimedPanel, false);
}

double DailyRewardItemController::TimeRemains() const {
    // The first day has no wait, whatever its timer says. For later days a time already past reads
    // as 0 and not as a negative number.
    if (dayItem == 0) return 0;
    return std::max(0.0, Timer().Remaining().TotalSeconds());
}

void DailyRewardViewController::OnShow() {
    auto* services = ServicesManager::Instance.get();
    DailyRewardManager* manager = services ? services->DailyRewardManager() : nullptr;
    // The cells are filled once per view. The loop stops at the shorter of the two lists, so spare
    // cells or spare rewards are ignored.
    if (!isFillItemValues && manager) {
        for (size_t i = 0; i < manager->DailyRewardItems().size() && i < dailyRewardItemControls.size(); ++i)
            if (auto* cell = dailyRewardItemControls[i].get())
                cell->SetValues(manager->DailyRewardItems()[i].DayItem, manager->DailyRewardItems()[i].RewardedCoins);
        isFillItemValues = true;
    }
    SetActive(blackPanel, true);
    if (dailyRewardPanelTrans)
        MoveTo(dailyRewardPanelTrans.get(), {0, dailyRewardPanelTrans->anchoredPosition().y}, 0.5f);
    // The first unclaimed day becomes the current one. If all are claimed, the index keeps its
    // former value.
    for (size_t i = 0; i < dailyRewardItemControls.size(); ++i)
        if (auto* cell = dailyRewardItemControls[i].get(); cell && !cell->IsClaimed()) {
            currentIndex = static_cast<int>(i);
            break;
        }
    AdManager* ads = services ? services->AdManager() : nullptr;
    // The query also records which network is ready, and FreeCoinsBtn depends on that when it asks
    // for the video.
    SetActive(freeCoinsBtn, ads && ads->IsRewardedVideoAdReady());
}

// Refreshes the current day each frame, so the button turns from the remaining time to "CLAIM"
// while the panel is open.
void DailyRewardViewController::Update() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(dailyRewardItemControls.size())) return;
    DailyRewardItemController* cell = dailyRewardItemControls[static_cast<size_t>(currentIndex)].get();
    if (!cell) return;
    const double s = cell->TimeRemains();
    auto* services = ServicesManager::Instance.get();
    DailyRewardManager* manager = services ? services->DailyRewardManager() : nullptr;
    if (manager && currentIndex < static_cast<int>(manager->DailyRewardItems().size()) && nextRewardCoinTxt)
        nextRewardCoinTxt->text =
            engine::fmt::Int(manager->DailyRewardItems()[static_cast<size_t>(currentIndex)].RewardedCoins);
    isRewardAvailable_ = s <= 0;
    if (claimBtn) claimBtn->SetInteractable(isRewardAvailable_);
    if (claimTxt) claimTxt->text = isRewardAvailable_ ? "CLAIM" : Utilities::SecondsToTimeFormat(s);
}

void DailyRewardViewController::ClaimBtn() {
    Click();
    auto* services = ServicesManager::Instance.get();
    DailyRewardManager* manager = services ? services->DailyRewardManager() : nullptr;
    const int n = static_cast<int>(dailyRewardItemControls.size());
    // The index is used on both the cells and the manager's rewards below, so it has to fit both
    // lists.
    if (!manager || currentIndex < 0 || currentIndex >= n ||
        currentIndex >= static_cast<int>(manager->DailyRewardItems().size()))
        return;
    DailyRewardItemController* cell = dailyRewardItemControls[static_cast<size_t>(currentIndex)].get();
    // Only a ready day pays: the button is the view's only guard, and a tap may come before its frame.
    if (!cell || cell->TimeRemains() > 0) return;
    // Read before the index moves on, or the next day's coins would be paid.
    const int amount = manager->DailyRewardItems()[static_cast<size_t>(currentIndex)].RewardedCoins;
    cell->SetClaimReward();
    // After the last day the round begins again: with 7 cells, claiming index 6 clears all the
    // claims and returns to 0. On other days the index moves up by one.
    if (currentIndex == n - 1) {
        for (auto& c : dailyRewardItemControls)
            if (c) c->ResetValues();
        currentIndex = 0;
    } else {
        ++currentIndex;
    }
    // Stamps the day that comes next, so its wait is counted from this claim.
    if (auto* next = dailyRewardItemControls[static_cast<size_t>(currentIndex)].get()) next->SetDayTimeValue();
    if (nextRewardCoinTxt && currentIndex < static_cast<int>(manager->DailyRewardItems().size()))
        nextRewardCoinTxt->text =
            engine::fmt::Int(manager->DailyRewardItems()[static_cast<size_t>(currentIndex)].RewardedCoins);
    // Run by HomeManager, since Close deactivates this view and would cut the payout short.
    if (HomeManager* home = HomeManager::Instance.get()) home->StartCoroutine(home->CRCreatingCoins(amount));
    Close();
}

void DailyRewardViewController::Close() {
    if (dailyRewardPanelTrans)
        dailyRewardPanelTrans->SetAnchoredPosition({700, dailyRewardPanelTrans->anchoredPosition().y});
    SetActive(blackPanel, false);
    gameObject()->SetActive(false);
}

void DailyRewardViewController::FreeCoinsBtn() {
    Click();
    // Closes without bringing the title back, unlike CloseBtn; if the reward is paid at home, the
    // coin rain does that at its end.
    Close();
    auto* services = ServicesManager::Instance.get();
    if (AdManager* ads = services ? services->AdManager() : nullptr) ads->ShowRewardedVideoAd();
}

void DailyRewardViewController::CloseBtn() {
    Click();
    if (ViewManager* views = Views())
        if (HomeViewController* home = views->HomeViewController()) home->OnSubViewClose();
    Close();
}

int DailyRewardViewController::GetAmountOfTimeTillNextReward() const {
    // Without a current cell the answer is 300. Otherwise the fraction is cut off, so 59.9 s gives
    // 59.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(dailyRewardItemControls.size())) return 300;
    const DailyRewardItemController* cell = dailyRewardItemControls[static_cast<size_t>(currentIndex)].get();
    return cell ? static_cast<int>(cell->TimeRemains()) : 300;
}

}  // namespace games::PVKnifeHit
