#pragma once
// The home screen's controller: the analytics entry point every shell feature calls, the launch
// counter and rating prompt, the store and information links, the feedback mail, the fortune gift,
// the mystery-box panel, the registry of objects by game name and the tablet layout. Beside it the
// settings' sound and vibration toggles and the "no internet" toast.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shell/localization_manager.h"

namespace shell {

class GameItemUI;

class UIManager : public engine::Behaviour {
public:
    static constexpr const char* kLaunchCounterKey = "LaunchCounter";
    static constexpr const char* kRateDoneKey = "RateDone";
    static constexpr float kRatePromptDelaySeconds = 2.f;
    static constexpr float kTabletInches = 6.f;
    static constexpr float kTabletBannerMaskShrink = 120.f;
    static constexpr const char* kFortuneAdType = "main";

    static engine::Ref<UIManager> ins;
    // The language list's applied and picked ids, kept with the localisation manager.
    static inline int& languageselectedNumber = LanguageSelection::languageselectedNumber;
    static inline int& currentSelection = LanguageSelection::currentSelection;

    // Raised when the mystery-box panel is shown with a title (the panel's own behaviour, which lives
    // with the catalogue, shows it).
    static inline engine::Event<engine::GameObject*, const std::string&> mysteryPanelTitled;

    // Designer-set objects of the home scene.
    engine::Ref<engine::GameObject> NoiternetToast;
    engine::Ref<engine::GameObject> FortuneGift;  // template
    engine::Ref<engine::RectTransform> Parent;
    engine::Ref<engine::GameObject> FortuneRewardpopup;
    engine::Ref<engine::GameObject> MysteryBoxPanel;
    engine::Ref<engine::GameObject> MysteryButtoninPanel;
    engine::Ref<engine::GameObject> RatePanel;
    engine::Ref<engine::RectTransform> Bannermask;
    engine::Ref<engine::GameObject> MainScreenView, FavouriteScreen;
    engine::Ref<engine::GameObject> loading;
    std::string Subject = "Plenivo Feedback";
    std::string Email;  // empty: the address from the settings
    std::string Body;

    std::vector<engine::Ref<GameItemUI>> MysteryGames;
    int hidingListener_ = 0;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> gameObjectsByName;
    engine::Ref<engine::GameObject> cpSlot1, cpSlot2, cpSlot3;
    // The one other product the fixed promotion opens: its event stem and its store link's settings key.
    std::string TamrelName = "PlenivoPuzzles";
    int serverGames = 0;
    bool isMysteryAd = false;
    int LaunchCounter = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void LogEvent(std::string_view text);

    // Registers an object under a game's name (tiles' gift boxes).
    void RegisterGameObject(const std::string& gameName, engine::GameObject* go);
    std::vector<engine::Ref<engine::GameObject>> FindGameObjectsWithName(const std::string& gameName) const;

    // Prompt on even launches until the player has rated.
    static bool ShouldShowRatePrompt(int savedLaunchCounter, int rateDone) {
        return rateDone == 0 && savedLaunchCounter % 2 == 0;
    }
    void Showratepanel();
    void MysterybuttonStatus() {}
    void RateGame();
    void OnUpdateVersionClicked(engine::GameObject* updatePopup);
    void MoreGames();
    void PrivacyPolicy();
    void TermOfUse();
    void AboutUs();

    void SendFeedBack();
    static std::string MyEscapeURL(std::string_view text);
    // The mail body from the device: OS word, model and the app's version.
    static std::string BuildFeedbackBody(const std::string& operatingSystem, const std::string& model,
                                         const std::string& version);
    std::string FeedbackMailto() const;

    void CookieCliked();
    void showRewardedVideo();
    void GiveFortuneGift();
    void ShowMysteryBox(bool IsfromLockedGame);
    void hideMystery();
    // The fixed promotion's tap, and the three promotion slots placed among the home tiles.
    void TamrelAd();
    void SetCpAdsPositions();

    static float ScreenDiagonalInches(int width, int height, float dpi);
    static float GetScreenSize();
    static bool IsTablet() { return GetScreenSize() >= kTabletInches; }
    static bool IsPhone() { return !IsTablet(); }

    // The link of a settings key ("privacy") from the "links" section.
    static std::string Link(std::string_view name);

private:
    void ApplyTabletLayout();
    static void Open(std::string_view linkName);
};

// The settings' sound and vibration toggles: "sound_new" and "vibration_new" are 1 (on) or 2 (off).
class Soundmanager : public engine::Behaviour {
public:
    static constexpr const char* kSoundKey = "sound_new";
    static constexpr const char* kVibrationKey = "vibration_new";
    static inline const engine::Color kOffTint{0.5f, 0.5f, 0.5f, 1.f};

    engine::Ref<engine::Image> soundIcon;
    engine::Ref<engine::Image> vibrationIcon;
    // The switch drawn on each toggle: a track, green when on, and a knob at its right end when on.
    struct Switch {
        engine::Ref<engine::Image> track;
        engine::Ref<engine::RectTransform> knob;
    };
    Switch soundSwitch, vibrationSwitch;
    static inline const engine::Color kOnTrack{0.27f, 0.75f, 0.45f, 1.f};
    static inline const engine::Color kOffTrack{0.55f, 0.55f, 0.6f, 1.f};
    static constexpr float kKnobTravel = 34.f;  // from the track's centre

    void Awake() override;
    // The settings are shown: icons and the global volume follow the saved states.
    void OnEnable() override;
    void OnSoundClick();
    void OnvibrationClick();

    static void EnsureDefaults();

private:
    void Tint(engine::Image* icon, bool on);
};

// Starts the "no internet" toast; its fade's end switches it off again.
class ShowToast : public engine::Behaviour {
public:
    static constexpr const char* kClip = "Internetfade";
    engine::Ref<engine::GameObject> NoiternetToast;

    void OnGameIconClick();
    void OnAnimationComplete();
};

// On the toast: the fade's last event switches the toast off.
class ToastDeactivate : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    void deactivate() { gameObject()->SetActive(false); }
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent&) override {
        if (functionName != "deactivate") return false;
        deactivate();
        return true;
    }
};

}  // namespace shell
