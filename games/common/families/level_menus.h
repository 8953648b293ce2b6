#pragma once
// What the level games' main menus share: the link opener (store page, privacy and terms pages,
// support mail), the rate prompt's cadence over its stored keys and a per-run flag, the support mail
// with its fields escaped, the coin count-up, the number counter, the show/hide action lists, and
// the menu base `LevelMainMenu<Store>` with the frame rate, the back key's exit panel and the exit.
//
// Links: on the desktop nothing is opened. `OpenLevelLink` checks the address, logs the line
// "[LevelLinks] Would open: <address>" and reports it on `LevelLinkOpened()`; no address ever goes
// to a shell or another program. The exit panel's exit leaves the game through the shell's home
// path (as the home button does), never by quitting the app. The menu's frame rate of 60 is set
// through kit::Settings, so it is given back when the game's tree goes.
//
// How a level game uses it:
//   class MainMenuManager : public kit::LevelMainMenu<kit::Pipweave::Database> {
//   public:
//       static inline engine::Ref<MainMenuManager> Instance;
//       static inline bool isRateusEnabled = false;   // once per run, per game
//       void Awake() override { Instance = this; }
//       void Start() override {
//           SetFPS();  UpdateCoins();
//           Invoke("EnableRateUs", 3, [this] { EnableRateUs(isRateusEnabled); });
//       }
//   };
//   // template: menu->coinsTexts = {...}; menu->exitPanel = panel; the exit button calls menu->ExitGame();
//   // the menu's tree holds a shell::GameBackKey, so the back key is the menu's own.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "games/common/families/level_sound.h"
#include "games/common/families/level_store.h"
#include "games/common/settings.h"

namespace games::kit {

// ---------------------------------------------------------------- links

// The build's addresses (the settings' "links" section).
std::string LevelStorePage();
std::string LevelPrivacyPage();
std::string LevelTermsPage();
std::string LevelSupportAddress();

// False, with a warning, for an address that is not a plain http, https or mailto address.
bool OpenLevelLink(const std::string& address);
engine::Event<std::string>& LevelLinkOpened();

// ---------------------------------------------------------------- rate prompt

// Runs 3 s after each menu start: flips the stored "RateUsCanShow", and returns true when the prompt
// shows now (at most once per run, never after the player rated or dismissed it).
bool RatePromptCadence(bool& isRateusEnabled);
// The prompt is done with for good ("RateUs").
void RatePromptDone();
// The rate link: marks it clicked, opens the store page, and the prompt is done with.
void RatePromptOpenStore();

// ---------------------------------------------------------------- support mail

class SupportMailer : public engine::Behaviour {
public:
    static constexpr const char* kPlaceholderAddress = "support@example.com";
    std::string supportEmail = kPlaceholderAddress;
    std::string subject;
    std::string body;

    void Awake() override;  // the build's support address
    void Start() override;  // subject and body, once
    void SendFeedback();
    std::string MailAddress() const;

    static std::string GetPlatformName();
    static std::string GetReadableDeviceName(const std::string& model);
    // Percent-encoded as for a web form, then every "+" as "%20" (a typed "+" stays a plus sign).
    static std::string Escape(std::string_view value);
};

// ---------------------------------------------------------------- counters and action lists

// Counts a text up from 0 to a number, after a delay of real time; each text reads " " + number.
class TextNumberAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Text> targetText;
    int targetNumber = 100;
    float duration = 1.5f;
    float delay = 0.5f;

    void Start() override;
    void AnimateToNumber(int newTarget, float newDuration);

private:
    engine::Routine Count(int from, int to, float time);
    engine::Coroutine running_{};
    bool hasRunning_ = false;
};

// Actions bound in the template, run when the object is shown or hidden; the delayed list runs
// delayTime seconds after a show while CallFuntionAfterDelay is still set.
class OnEnableDisable : public engine::Behaviour {
public:
    std::vector<std::function<void()>> onEnableEvent, onDisableEvent, onEnableEventWithDelay;
    bool CallFuntionAfterDelay = false;
    float delayTime = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
};

// ---------------------------------------------------------------- main menu base

// Writes v, cut towards zero, into every live text.
void WriteCoinTexts(const std::vector<engine::Ref<engine::Text>>& texts, float v);
// Leaves the running game the way its home button does (through the shell's exit).
void LeaveLevelGame(engine::Component* from);

template <class Store>
class LevelMainMenu : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> coinsTexts;
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> rateusPanel;

    // 60 frames a second while the game runs; given back when its tree goes.
    void SetFPS() {
        engine::Log::Info("Setting target frame rate to 60 FPS");
        Settings(this).FrameRate(60);
    }
    void UpdateCoins() { WriteCoinTexts(coinsTexts, Store::Coins()); }
    void EnableRateUs(bool& isRateusEnabled) {
        if (RatePromptCadence(isRateusEnabled) && rateusPanel) rateusPanel->SetActive(true);
    }
    void RateUs() {
        RatePromptDone();
        if (rateusPanel) rateusPanel->SetActive(false);
    }
    void RateusClick() { RatePromptOpenStore(); }

    void Update() override {
        if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
        PlayClickSound();
        if (exitPanel) exitPanel->SetActive(!exitPanel->activeSelf());
    }
    void ContinueGame() {
        if (exitPanel) exitPanel->SetActive(false);
        PlayClickSound();
    }
    void ExitGame() { LeaveLevelGame(this); }
    void PlayClickSound() { PlayLevelClick(); }

    void AddCoins(int amount) { GiveCoins(amount); }
    void GiveCoins(int coins) {
        const float from = Store::Coins();
        StartCoroutine(AnimateRewardNumber(from, from + static_cast<float>(coins), 0.5f, 0.6666667f));
        Store::SetCoins(Store::Coins() + static_cast<float>(coins));
        if (auto* sound = LevelSoundManager::instance.get()) sound->PlayPurchaseSound();
    }

    engine::Routine AnimateRewardNumber(float from, float to, float time, float delay) {
        co_await engine::WaitForSeconds(delay);
        float e = 0, v = 0;
        while (e < time) {
            e += engine::Time::deltaTime();
            v = from + (to - from) * std::clamp(e / time, 0.f, 1.f);
            WriteCoinTexts(coinsTexts, v);
            co_await engine::NextFrame();
        }
        WriteCoinTexts(coinsTexts, time > 0 ? v : to);
    }
};

}  // namespace games::kit
