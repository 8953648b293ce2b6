/*
 * Declares the components that keep a player's coins, characters, rewards and sound choices, and
 * the screens that show them. Outside code reaches them through static Instance references:
 * ServicesManager hands out the managers, ViewManager the screens. Screens share the OnShow hook
 * and read shared balances instead of owning them, while AdManager and IngameViewController also
 * react to IngameState changes. Timed work is written as routines named CR..., which plain methods
 * start with StartCoroutine, so such a method returns before its effect is complete.
 */
#pragma once
// Knife Hit's services and views around the attempts: the service locator with the sounds, coins,
// characters, daily reward, ad rules and share settings; the view switcher with its tweens and the
// creation of attempts; the entry step with the coin rain; the home, in-game, character and daily
// reward views; and the volume switch.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/common/daily_reward.h"
#include "games/common/shop.h"
#include "games/common/wallet.h"
#include "games/knife/knifehit/knifehit_rules.h"

namespace games::PVKnifeHit {

// Numbering starts at 1, so a zero-initialised value names no view. The playing, revive and
// end-game screens have no entry here because IngameViewController holds them beneath INGAME_VIEW.
enum class ViewType { HOME_VIEW = 1, INGAME_VIEW = 2, LOADING_VIEW = 3, CHARACTER_VIEW = 4 };

// These strings name stored values. Changing one makes the code look under a different name, so a
// value stored under the old name is no longer found.
inline constexpr const char* kSoundKey = "KORVEX_SOUND_KEY";
inline constexpr const char* kMusicKey = "KORVEX_MUSIC_KEY";
inline constexpr const char* kTotalCoinsKey = "KORVEX_TOTAL_COINS";
// An index identifies a character by position alone, so its meaning depends on the order of the
// character cards staying the same.
inline constexpr const char* kCharacterIndexKey = "KORVEX_CURRENT_CHARACTER_INDEX";

struct SoundClip {
    std::shared_ptr<engine::AudioClip> audioClip;
    // Returns a reference to the member and takes no share in ownership. A caller that needs the
    // audio for longer than this SoundClip lives must copy the shared_ptr.
    const std::shared_ptr<engine::AudioClip>& AudioClip() const { return audioClip; }
};

class SoundManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> soundSource, musicSource;
    // Each sound is its own member so that the free PlaySound function can select one by member
    // pointer: PlaySound(&SoundManager::hitCoin) names the field without the caller holding a
    // SoundManager.
    SoundClip background, button, throwKnife, hitTarget, hitCoin, hitKnife, bossExplode, levelCompleted, gameOver,
        rewarded, unlock, tick;

    void Start() override;
    void PlaySound(const SoundClip& clip);
    void PlayMusic(const SoundClip&, float) {}
    void PauseMusic();
    void ResumeMusic();
    void StopMusic(float volumeDownTime);
    bool IsSoundOff() const;
    bool IsMusicOff() const;
    void ToggleSound();
    void ToggleMusic();
    // The volume ramps are routines because they span several frames. They need StartCoroutine to
    // run alongside the game.
    engine::Routine CRVolumeUp(float time);
    engine::Routine CRVolumeDown(float time);
};

// Keeps two balances apart: the total, which is reached through a wallet, and the collected coins,
// which are a plain counter in this component. Changing one through these methods leaves the other
// as it was.
class CoinManager : public engine::Behaviour {
public:
    int initialCoins = 0;

    int CollectedCoins() const { return collectedCoins_; }
    int TotalCoins() const;
    void SetTotalCoins(int amount);
    // Reads the total, then writes the sum through SetTotalCoins, so that method sees each change.
    // With a total of 120, adding 30 calls SetTotalCoins(150).
    void AddTotalCoins(int amount) { SetTotalCoins(TotalCoins() + amount); }
    // Does not compare the amount with the balance first: removing 50 from a total of 20 passes
    // -30 to SetTotalCoins. Callers should check that the player can pay before calling.
    void RemoveTotalCoins(int amount) { SetTotalCoins(TotalCoins() - amount); }
    void AddCollectedCoins(int amount) { collectedCoins_ += amount; }
    // Plain subtraction with no lower limit; taking 5 from 3 leaves -2. The caller keeps the
    // amount within the collected count.
    void RemoveCollectedCoins(int amount) { collectedCoins_ -= amount; }
    void SetCollectedCoins(int amount) { collectedCoins_ = amount; }
    void ResetCollectedCoins() { collectedCoins_ = 0; }

private:
    // The wallet is returned by value when asked for and is not held as a field, so this class has
    // no second copy of the total to keep in step.
    kit::Wallet Wallet() const;
    int collectedCoins_ = 0;
};

// Changes balances over time. The plain methods start a routine on this component and return at
// once, so code that reads a balance straight after the call must not expect the full change. Two
// calls made close together can overlap.
class RewardCoinManager : public engine::Behaviour {
public:
    void RewardTotalCoins(int amount, float delay) { StartCoroutine(CRRewardingTotalCoins(amount, delay)); }
    void RemoveTotalCoins(int amount, float delay) { StartCoroutine(CRRemovingTotalCoins(amount, delay)); }
    void RewardCollectedCoins(int amount, float delay) { StartCoroutine(CRRewardingCollectedCoins(amount, delay)); }
    // Takes no amount, unlike its neighbours, because the collected coins are emptied whatever
    // their count.
    void RemoveCollectedCoins(float delay) { StartCoroutine(CRRemovingCollectedCoins(delay)); }
    engine::Routine CRRewardingTotalCoins(int amount, float delay);
    engine::Routine CRRemovingTotalCoins(int amount, float delay);
    engine::Routine CRRewardingCollectedCoins(int amount, float delay);
    engine::Routine CRRemovingCollectedCoins(float delay);

private:
    // Shared shape for the four public routines: the flags select the total or the collected
    // balance, the direction, and whether to run down to zero.
    engine::Routine CRCounting(bool total, int amount, float delay, bool rewarding, bool toZero);
};

// Declared early because CharacterContainer holds references to the cards before their class is
// defined.
class CharacterInforController;

class CharacterContainer : public engine::Behaviour {
public:
    // A card's position here is the number that the selected index refers to. Reordering the list
    // can therefore change which character a saved selection means, while unlocks follow the
    // names.
    std::vector<engine::Ref<CharacterInforController>> characterInforControllers;
    const std::vector<engine::Ref<CharacterInforController>>& CharacterInforControllers() const {
        return characterInforControllers;
    }
    int SelectedCharacterIndex() const;
    void SetSelectedCharacterIndex(int index);
    // The cards as a shop list: their names are their unlock keys.
    kit::ShopList Shop() const;
};

class CharacterInforController : public engine::Behaviour {
public:
    // Also serves as the unlock key through the shop list, so names must be unique: two cards with
    // the same name would share one unlock. Renaming a card separates it from its earlier unlock.
    std::string characterName;
    int characterPrice = 0;
    // As tints, opaque black reduces the art to a silhouette and white leaves its own colours
    // showing.
    engine::Color lockedColor{0, 0, 0, 1}, unlockedColor{1, 1, 1, 1};
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    std::shared_ptr<engine::Sprite> Sprite() const;
    int CharacterPrice() const { return characterPrice; }
    bool IsUnlocked() const;
    int SequenceNumber() const { return sequenceNumber_; }
    void SetSequenceNumber(int number) { sequenceNumber_ = number; }
    void Unlock();
    // Takes a displacement and not a destination, so repeated calls add up.
    void MoveByVector(engine::Vector3 v);

    void Awake() override;

private:
    int sequenceNumber_ = 0;
};

struct DailyRewardItem {
    // Zero-based, while the day names count from 1: a DayItem of 2 is "DAY_3".
    int DayItem = 0;  // DAY_1 = 0 .. DAY_9 = 8
    int RewardedCoins = 0;
    int GetDayItem() const { return DayItem; }
    int GetRewardedCoins() const { return RewardedCoins; }
};
// "DAY_1" .. "DAY_9": the day's name, part of its keys.
std::string DayItemName(int dayItem);

class DailyRewardManager : public engine::Behaviour {
public:
    std::vector<DailyRewardItem> dailyRewardItems;
    const std::vector<DailyRewardItem>& DailyRewardItems() const { return dailyRewardItems; }
};

// Both readiness queries are constant false and both requests have empty bodies, so asking for an
// ad here changes nothing and code that waits for readiness must have another way on.
class AdmobController : public engine::Behaviour {
public:
    static engine::Ref<AdmobController> Instance;
    void Awake() override;
    void OnDestroy() override;
    bool IsInterstitialReady() const { return false; }
    bool IsRewardedVideoReady() const { return false; }
    void RequestInterstitial() {}
    void RequestRewardedVideo() {}
    void ShowRewardedVideo(float delay);

private:
    engine::Routine CRWaitRealtime(float delay);
};

class AdManager : public engine::Behaviour {
public:
    enum class AdType { FIRST = 0, ADMOB = 1 };
    // One rule ties a game state to a count and a delay. Rules sit in a list, so different states
    // can each have their own frequency.
    struct InterstitialAdConfig {
        IngameState GameStateForShowingAd = IngameState::GameOver;
        int GameStateCountForShowingAd = 3;
        float ShowAdDelay = 0.2f;
        std::vector<AdType> ListInterstitialAdType;
    };

    std::vector<InterstitialAdConfig> listShowInterstitialAdConfig;
    float showingRewardedVideoAdDelay = 0.2f;
    std::vector<AdType> listRewardedAdType;
    // The two values form a range, so the minimum must not exceed the maximum.
    int minRewardedCoins = 100, maxRewardedCoins = 150;
    float rewardDelay = 0.5f;
    engine::Ref<AdmobController> admobController;
    std::vector<int> listShowAdCount;
    AdType readyAdType = AdType::FIRST;
    // Together the flags tell three cases apart: no video closed yet, closed early, and closed
    // after finishing. isRewarded means something only once isCalledback is true.
    bool isCalledback = false, isRewarded = false;
    // Each time a countdown reaches its show point (no ad is shown: no provider is ever ready).
    int interstitialShowPoints = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsRewardedVideoAdReady();
    void ShowRewardedVideoAd();
    // Only records the outcome; no coins are paid in this call. The result is stored before
    // isCalledback is raised, so the flag announces a result that is already in place.
    void OnRewardedVideoClosed(bool isFinishedVideo) { isRewarded = isFinishedVideo, isCalledback = true; }

private:
    void OnStateChanged(IngameState state);
    // Identifies the registration of OnStateChanged, so that the same listener can be removed
    // again.
    int listener_ = 0;
};

class ShareManager : public engine::Behaviour {
public:
    std::string shareText = "Can you beat my score!!!";
    std::string shareSubject = "Share With";
    std::string appUrl;
    const std::string& AppUrl() const { return appUrl; }
    std::string ScreenshotFilePath() const;
    // Offers the share text with the store page on the phone's share sheet.
    void NativeShare();
};

class ServicesManager : public engine::Behaviour {
public:
    // One slot for the whole program, so two live ServicesManager objects would compete for it.
    // Check it before use, since it is empty while no instance is registered.
    static engine::Ref<ServicesManager> Instance;

    // The namespace is spelled out because the accessor below has the same name as the type.
    // Inside this class the bare name CoinManager means the method, so dropping the qualifier
    // would break the declaration. The same holds for the managers that follow.
    engine::Ref<PVKnifeHit::CoinManager> coinManager;
    engine::Ref<PVKnifeHit::SoundManager> soundManager;
    engine::Ref<PVKnifeHit::ShareManager> shareManager;
    engine::Ref<PVKnifeHit::AdManager> adManager;
    engine::Ref<PVKnifeHit::DailyRewardManager> dailyRewardManager;
    engine::Ref<PVKnifeHit::RewardCoinManager> rewardCoinManager;
    engine::Ref<PVKnifeHit::CharacterContainer> characterContainer;
    std::vector<engine::Ref<engine::GameObject>> destroyMains;
    engine::Ref<engine::GameObject> LoadingPanel;

    // The accessors lend a raw pointer without giving up ownership. It is null when the reference
    // is empty, so check it before use and do not store it beyond the manager's life.
    PVKnifeHit::CoinManager* CoinManager() const { return coinManager.get(); }
    PVKnifeHit::SoundManager* SoundManager() const { return soundManager.get(); }
    PVKnifeHit::ShareManager* ShareManager() const { return shareManager.get(); }
    PVKnifeHit::AdManager* AdManager() const { return adManager.get(); }
    PVKnifeHit::DailyRewardManager* DailyRewardManager() const { return dailyRewardManager.get(); }
    PVKnifeHit::RewardCoinManager* RewardCoinManager() const { return rewardCoinManager.get(); }
    PVKnifeHit::CharacterContainer* CharacterContainer() const { return characterContainer.get(); }

    void Awake() override;
    void OnDestroy() override;
    void btnHomePressed();
    void turnOffLoadingPanel();
};

// A sound through the live services, when they are there.
void PlaySound(SoundClip SoundManager::*clip);

// The default OnShow does nothing, so a screen without opening work, such as
// LoadingViewController, needs no override.
class View : public engine::Behaviour {
public:
    virtual void OnShow() {}
};

class HomeViewController;
class IngameViewController;
class DailyRewardViewController;
class CharacterViewController;

class LoadingViewController : public View {};

class ViewManager : public engine::Behaviour {
public:
    static engine::Ref<ViewManager> Instance;

    // Qualified for the same reason as in ServicesManager: an accessor below reuses the type's
    // name. loadingViewControl has no such accessor, so its type can stay unqualified.
    engine::Ref<PVKnifeHit::HomeViewController> homeViewControl;
    engine::Ref<LoadingViewController> loadingViewControl;
    engine::Ref<PVKnifeHit::IngameViewController> ingameViewControl;
    engine::Ref<PVKnifeHit::CharacterViewController> characterViewControl;
    engine::Ref<engine::GameObject> Gameprefab;
    engine::Ref<engine::GameObject> GameInstantiated;
    // Where attempts are made: inside the game's tree, so that leaving the game takes them along.
    engine::Ref<engine::Transform> attemptParent;

    PVKnifeHit::HomeViewController* HomeViewController() const { return homeViewControl.get(); }
    PVKnifeHit::IngameViewController* IngameViewController() const { return ingameViewControl.get(); }
    PVKnifeHit::CharacterViewController* CharacterViewController() const { return characterViewControl.get(); }

    void Awake() override;
    void OnDestroy() override;

    void OnShowView(ViewType viewType);
    void LoadScene(const std::string& sceneName, float delay);
    // Takes the name by value, although LoadScene receives a reference. The routine outlives the
    // call that started it, and a reference could point to a string that is already gone by the
    // time the delay ends.
    engine::Routine CRLoadingScene(std::string sceneName, float delay);
    // A new attempt now.
    engine::GameObject* CreateAttempt();
    // Both end points are passed in, so the tween does not depend on where the rect happens to be.
    // The call returns while the rect is still on its way.
    void MoveRect(engine::RectTransform* rect, engine::Vector2 startPos, engine::Vector2 endPos, float movingTime);
    void ScaleRect(engine::RectTransform* rect, engine::Vector2 startScale, engine::Vector2 endScale,
                   float scalingTime);
    // Holds a Ref where MoveRect takes a raw pointer, because the rect can be destroyed between
    // frames and the routine must be able to notice that.
    engine::Routine CRMovingRect(engine::Ref<engine::RectTransform> rect, engine::Vector2 startPos,
                                 engine::Vector2 endPos, float movingTime);
    engine::Routine CRScalingRect(engine::Ref<engine::RectTransform> rect, engine::Vector2 startScale,
                                  engine::Vector2 endScale, float scalingTime);
    engine::Routine CRFadingImage(engine::Ref<engine::Image> image, float startAlpha, float endAlpha, float fadingTime);
    void PlayClickButtonSound();
};

class CoinRewardController;

class HomeManager : public engine::Behaviour {
public:
    static engine::Ref<HomeManager> Instance;

    engine::Ref<CoinRewardController> coinCoinRewardControllerPrefab;
    engine::Ref<engine::GameObject> hitCoinEffectPrefab;
    std::vector<engine::Ref<CoinRewardController>> listCoinCoinRewardController;
    std::vector<engine::Ref<engine::GameObject>> listHitCoinEffect;
    engine::Ref<engine::Transform> rainParent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Returns at once; the coins are made by the routine, which runs on this component.
    void CreateRewardedCoins(int number) { StartCoroutine(CRCreatingCoins(number)); }
    engine::Routine CRCreatingCoins(int coinNumber);
    void CreateHitCoinEffect(engine::Vector2 pos);
};

class CoinRewardController : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rigid2D;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<engine::Ref<engine::Rigidbody2D>> coinPieces;
    // Poses are kept for pieces 0 and 1 alone, so a third entry in coinPieces would have no stored
    // position or angles here.
    engine::Vector2 coinPiece_0_Pos, coinPiece_1_Pos;
    engine::Vector3 coinPiece_0_Angles, coinPiece_1_Angles;

    void PlayRewardCoinsEffect();

private:
    engine::Routine CRBursting();
};

// The app's glue: the shoot gate every throw asks.
class BackBtn_Knife : public engine::Behaviour {
public:
    static engine::Ref<BackBtn_Knife> instance;
    engine::Ref<engine::GameObject> LoadingPanel, FadeExitPanel;
    // Starts open, so throwing is allowed until something closes the gate.
    bool IsShootKnife = true;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The last write wins; closings are not counted. If two panels close the gate and one of them
    // reopens it, throwing is allowed again even though the other panel is still up.
    void __ChangeStatus_IsShootKnife(bool status) { IsShootKnife = status; }
    void __ShowFadeExitPanel();
};

class VolumeManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> soundOff;
    engine::Ref<engine::Button> soundOn;
    float v = 1;

    void Start() override;
    void Update() override;
    void btnSound();
    void EnableShootingKnives(bool status);

private:
    void Show();
};

// ---- views

class HomeViewController : public View {
public:
    engine::Ref<engine::RectTransform> topBarViewTrans, gameNameTrans, playBtnTrans, rewardBtnTrans, characterBtnTrans,
        settingBtnTrans, soundBtnsTrans, musicBtnsTrans, rateAppBtnTrans, nativeShareBtnTrans, leaderboardBtnTrans;
    engine::Ref<engine::GameObject> soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn;
    engine::Ref<engine::Text> totalCoinsTxt, currentLevelTxt;
    engine::Ref<engine::Image> fadeOutPanel;
    // Qualified because the accessor below hides the class name inside this view.
    engine::Ref<PVKnifeHit::DailyRewardViewController> dailyRewardViewControl;
    int settingButtonTurn = 1;

    PVKnifeHit::DailyRewardViewController* DailyRewardViewController() const { return dailyRewardViewControl.get(); }

    void OnShow() override;
    void Update() override;
    void OnDisable() override;

    void PlayBtn();
    void CharacterBtn();
    void RewardBtn();
    void SettingBtn();
    void ToggleSound();
    void ToggleMusic();
    void LeaderboardBtn();
    void RateAppBtn();
    void NativeShareBtn();
    void OnSubViewClose();
    void CheckAndEnableWarning() {}

private:
    engine::Routine CROpeningFade();
    engine::Routine CRPlayFade();
    engine::Routine CRTitleOut();
    engine::Routine CRSettingsFan();
    void ShowToggleFaces();
};

class PlayingViewController : public View {
public:
    engine::Ref<engine::RectTransform> topBarTrans, knivesPanelTrans;
    engine::Ref<engine::Text> currentLevelTxt, bossNameTxt, totalCoinsTxt;
    // DisableKnife and EnableKnife take no argument, so the view must work out for itself which
    // icon to change. This list and lastdisableKnifeIcon are the state it has for that, and they
    // must match the knives of the current attempt.
    std::vector<engine::Ref<engine::Image>> listKnifeIconTemp;
    engine::Ref<engine::Image> lastdisableKnifeIcon;

    void OnShow() override;
    void Update() override;
    void OnDisable() override;
    void SetBossName(const std::string& name);
    void DisableKnife();
    void EnableKnife();
};

class ReviveViewController : public View {
public:
    engine::Ref<engine::RectTransform> tryAgainImageTrans, reviveBtnTrans, sunbrustImageTrans, closeReviveViewBtnTrans;
    engine::Ref<engine::Text> countDownTxt;

    void OnShow() override;
    void OnDisable() override;
    void ReviveBtn();
    void CloseReviveViewBtn();

private:
    // The entrance, the countdown and the pulse are separate routines, so they can overlap and
    // each can have its own length.
    engine::Routine CRShowing();
    engine::Routine CRCountingDown();
    engine::Routine CRPulsing();
};

class EndGameViewController : public View {
public:
    engine::Ref<engine::RectTransform> topBarTrans, levelFailedTextTrans, replayBtnTrans, shareBtnTrans,
        characterBtnTrans, homeBtnTrans;
    engine::Ref<engine::Text> currentLevelTxt, totalCoinsTxt;
    engine::Ref<engine::Image> fadeOutPanel, blackPanel;

    void OnShow() override;
    void Update() override;
    void OnDisable() override;
    void PlayBtn();
    void CharacterBtn();
    void HomeBtn();
    void NativeShareBtn();

private:
    engine::Routine CRFadingToNext();
};

class IngameViewController : public View {
public:
    // A second static entry point beside ViewManager's accessor. It can be empty, so test it
    // before use.
    static engine::Ref<PVKnifeHit::IngameViewController> ins;

    engine::Ref<PlayingViewController> playingViewControl;
    engine::Ref<ReviveViewController> reviveViewControl;
    engine::Ref<EndGameViewController> endGameViewControl;
    engine::Ref<engine::Image> fadeOutPanel;

    PlayingViewController* PlayingViewControl() const { return playingViewControl.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnDisable() override;

private:
    void OnStateChanged(IngameState state);
    engine::Routine CROpeningFade();
    // Carries the state it was started for, because the game can move to another state during the
    // wait.
    engine::Routine CRDelayed(float delay, IngameState state);
    int listener_ = 0;
};

class CharacterManager;

class CharacterViewController : public View {
public:
    engine::Ref<engine::RectTransform> topBarTrans, bottomBarTrans;
    engine::Ref<engine::Text> totalCoinsTxt, characterPriceTxt;
    engine::Ref<engine::Button> selectBtn, unlockBtn;
    engine::Ref<engine::Image> fadeOutPanel;
    engine::Ref<CharacterManager> characterController;
    // UnlockBtn and SelectBtn take no argument, so this must name the card on display before
    // either is pressed. CharacterManager keeps its own reference to the current card, and the two
    // have to agree.
    engine::Ref<CharacterInforController> currentCharacterInforController;

    void OnShow() override;
    void Update() override;
    void OnDisable() override;
    void UpdateUI(CharacterInforController* characterInfor);
    void UnlockBtn();
    void SelectBtn();
    void BackBtn();

private:
    engine::Routine CRFading();
};

class CharacterManager : public engine::Behaviour {
public:
    float characterSpace = 5, characterScale = 1.2f, snapingCharacterTime = 0.3f, swipeThresholdX = 5,
          scrollSpeedFactor = 0.25f;
    std::vector<engine::Ref<CharacterInforController>> listCharacterInforController;
    engine::Ref<CharacterInforController> currentCharacterController;
    // Touch position and time are kept across frames, since a swipe can be judged only by
    // comparing its end with its start.
    engine::Vector2 firstTouchPos;
    float firstTouchTime = 0;
    int currentCharacterIndex = 0;
    // Marks that a snap is under way. The snap spans several frames, so without this flag a drag
    // could move the cards at the same time.
    bool isSnaping = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // The scale a card at world x gets.
    float CentreScale(float x) const;

private:
    // The offset is a distance to travel, not a target position.
    engine::Routine CRSnaping(float offset);
    // One dx serves the whole row, which keeps the gaps between cards unchanged: cards at 0 and 5
    // moved by -2 end at -2 and 3.
    void MoveCards(float dx);
};

class DailyRewardItemController : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rewardDayTxt, rewardedCoinTxt;
    engine::Ref<engine::GameObject> claimedPanel;
    int dayItem = 0;

    // Builds the key from the day's name, so each day has its own flag. For dayItem 2 this gives
    // "CLAIMED_DAY_3", and the time key below gives "TIME_DAY_3". dayItem must be set before
    // either is used, or the keys are those of DAY_1.
    std::string IS_CLAIMED_PPK() const { return "CLAIMED_" + DayItemName(dayItem); }
    std::string SAVED_DAY_TIME_PPK() const { return "TIME_" + DayItemName(dayItem); }
    // Separate from TimeRemains: a time of 0 says the wait is over, not whether the reward was
    // already taken.
    bool IsClaimed() const;
    void SetValues(int day, int rewardedCoins);
    void SetDayTimeValue();
    void SetClaimReward();
    void ResetValues();
    // Seconds until the day can be claimed; 0 when it can. A missing or damaged time counts as ready.
    double TimeRemains() const;

private:
    // Returned by value on request, so the item holds no timer field that could fall out of step
    // when dayItem changes.
    kit::DailyRewardTimer Timer() const;
};

class DailyRewardViewController : public View {
public:
    engine::Ref<engine::RectTransform> dailyRewardPanelTrans;
    engine::Ref<engine::GameObject> blackPanel, freeCoinsBtn;
    engine::Ref<engine::Text> nextRewardCoinTxt, claimTxt;
    engine::Ref<engine::Button> claimBtn;
    std::vector<engine::Ref<DailyRewardItemController>> dailyRewardItemControls;
    // -1 means no day is selected. Check for it before indexing dailyRewardItemControls.
    int currentIndex = -1;
    bool isFillItemValues = false;

    // Returns the stored flag without working it out again, so the answer is as recent as the last
    // update of that flag, and false until one is made.
    bool IsRewardAvailable() const { return isRewardAvailable_; }
    void OnShow() override;
    void Update() override;
    void ClaimBtn();
    void FreeCoinsBtn();
    void CloseBtn();
    int GetAmountOfTimeTillNextReward() const;

private:
    void Close();
    bool isRewardAvailable_ = false;
};

struct Utilities {
    // Adds no formatting of its own, so a change to the countdown's look belongs in
    // kit::CountdownText and reaches its other callers too.
    static std::string SecondsToTimeFormat(double seconds) { return kit::CountdownText(seconds); }
};

}  // namespace games::PVKnifeHit
