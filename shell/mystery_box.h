#pragma once
// Two rewarded features of the home screen: the mystery box, which unlocks a locked package game for
// this run and opens with that game's own animation, and the fortune-cookie pop-up.
//
//   MystryBoxGameLoading::InstallHooks();   // once per home scene: locked tiles and rewards reach the box
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace shell {

class GameItemUI;
class UIManager;

class MystryBoxGameLoading : public engine::Behaviour {
public:
    static constexpr const char* kAdType = "MysteryBoxHandler";
    static constexpr const char* kMysteryTitle = "Mystery Box";
    static constexpr const char* kAllUnlocked = "Every game is unlocked";
    static constexpr float kStepSeconds = 0.4f;

    static engine::Ref<MystryBoxGameLoading> instance;

    engine::Ref<engine::GameObject> capanim, fromlower, frontupper, cap, unlockbutton;
    engine::Ref<engine::Text> nameText;
    std::string mysteryGameName;
    engine::Ref<GameItemUI> game;
    engine::Ref<engine::GameObject> gamebuttons;
    engine::Ref<engine::Text> gamebuttonsText;
    // The opened box shows the unlocked game's own icon above its play button.
    engine::Ref<engine::Image> openedIcon;
    std::vector<engine::Ref<engine::GameObject>> gameIcons;
    engine::Ref<engine::GameObject> Squid;
    engine::Ref<engine::GameObject> SquidAnim, SandcuttingAnim, soapcuttingAnim, PopitdeluxeAnim, SlimeAnim,
        FarmingAnim, SharpenerAnim, squishAnim, hammeranim, nailaim, destructoranim;

    // Locked tiles open this box, and the "MysteryBoxHandler" reward runs MysteryAnim.
    static void InstallHooks();
    static void RemoveHooks();
    static inline int mysteryRequestListener_ = 0, mysteryTitleListener_ = 0;
    // The box on the home controller's panel, awake or not.
    static MystryBoxGameLoading* Find();
    // The text of the opening-animation table that the name matches first; empty for none.
    static std::string_view AnimationKey(std::string_view gameName);

    void Awake() override;
    void OnDestroy() override;

    void SetText(const std::string& name);
    // True while the box holds a tile that is still locked: only then is a rewarded ad offered.
    bool HasGameToUnlock() const;
    void ShowrewardedAd();
    void MysteryAnim();
    void EnterGame();
    void CloseMysteryBox();
    engine::GameObject* AnimationFor(std::string_view gameName) const;

private:
    engine::Routine OpeningSequence();
};

// Keeps a button of the box disabled for 25 s each time it is shown.
class ButtonClickController_Mystry : public engine::Behaviour {
public:
    static constexpr float kWaitSeconds = 25.f;
    engine::Ref<engine::Button> buttonToClick;
    engine::Ref<engine::GameObject> DownloadingAnim;

    void OnEnable() override;
    void EnableButton();
    void TriggerButtonClick();
};

// The fortune-cookie pop-up: pulses until tapped, then shows a random fortune and breaks.
class FortuneCookieManager : public engine::Behaviour {
public:
    static constexpr int kFortunesDrawn = 100;
    static constexpr float kBreakDelaySeconds = 0.5f;
    static constexpr float kCrossDelaySeconds = 1.5f;

    engine::Ref<engine::GameObject> Cookie;  // its Animator has the trigger "openCookie"
    engine::Ref<engine::GameObject> CookieCross;
    engine::Ref<engine::GameObject> tapToOpenText;
    engine::Ref<engine::Text> cookieOpenedText;
    std::shared_ptr<engine::TextAsset> fortuneTextFile;
    engine::Ref<engine::Button> TapButton;
    engine::Ref<engine::AudioSource> breakSound;
    engine::Ref<engine::GameObject> particles;  // switched on to play
    // The drawn cookie: whole until it breaks, then its halves part and the slip comes out of it.
    engine::Ref<engine::GameObject> wholeCookie, leftHalf, rightHalf, slip;
    static constexpr float kOpenSeconds = 0.45f;

    void OnEnable() override;
    void openCookieBtn();
    // The fortune at an index; an asset shorter than the index wraps round (logged).
    std::string Fortune(int index) const;

private:
    void Break();
    int tapListener_ = 0;
};

// The home's mystery-box panel with its lid, box, unlock, play and close controls; becomes the
// manager's MysteryBoxPanel and installs the hooks. Returns the (hidden) panel.
engine::GameObject* BuildMysteryBoxPanel(engine::RectTransform* parent, UIManager* ui);

}  // namespace shell
