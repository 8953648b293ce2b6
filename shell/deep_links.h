#pragma once
// Two home-side features: the manager that records which link of the app's own scheme started or
// reached the app, and the pop-up that recommends one game of a designer list every third time it is
// asked (or once at launch when the manifest asks for it).
//
//   GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>();   // at launch, kept across loads
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace shell {

class DeepLinkManager : public engine::Behaviour {
public:
    static constexpr const char* kScheme = "plenivodl://";
    static constexpr const char* kSavedKey = "DeepLinkGot";
    static constexpr const char* kNoLink = "[none]";
    // Links are short paths; anything longer is cut to this many bytes before it is kept.
    static constexpr size_t kMaxLinkBytes = 512;

    static engine::Ref<DeepLinkManager> Instance;

    std::string deeplinkURL = kNoLink;
    bool IsDeepLinkFromMainMenu = false;
    bool IsDeepLinkFromkeyBoardGame = false;

    void Awake() override;
    void OnDestroy() override;

    // A link from the system: recorded when well-formed, cut when over-long, refused otherwise.
    void onDeepLinkActivated(const std::string& url);
    static std::string RemoveSubstring(std::string_view text, std::string_view part);
    // The link as it may be kept, or nothing when it must be refused (with the reason).
    static std::optional<std::string> Sanitise(std::string_view url, std::string* why);

private:
    int listener_ = 0;
    void* service_ = nullptr;  // identity of the service subscribed to
};

// The designers' recommendation pop-up.
class RecommendPopUp : public engine::Behaviour {
public:
    struct GameLists {
        std::string GameTitle;  // empty: "Have you tried {0}?" in the language shown
        std::string GameName;
        std::shared_ptr<engine::Sprite> GameIcon;
    };

    static constexpr const char* kTitleKey = "Have you tried {0}?";
    // The pop-up's title for a game, in the current language.
    static std::string TitleFor(const std::string& game);
    static constexpr const char* kCounterKey = "counterCheckForRecomendedPopup";
    static constexpr const char* kNextGameKey = "GameToRecomend_RecomendedPanel";
    static constexpr const char* kLaunchKey = "isShowRecomendedPopUpOnLaunch";
    static constexpr const char* kLastGameKey = "LastPlayerGame_Kestel";

    static engine::Ref<RecommendPopUp> instance;

    engine::Ref<engine::GameObject> PanelToShow;
    engine::Ref<engine::Image> GameIcon;
    engine::Ref<engine::Text> GameTitle;
    engine::Ref<engine::GameObject> PlayButton;  // named after the recommended game
    std::vector<GameLists> RecomendedGames;
    bool isShowPanelAtStart = true;
    bool IsNotToShowOnNextCall = false;
    // Our wiring: ask at every return to the home, and once at launch; remember the game left.
    bool showOnReturnHome = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowPanel();
    void ShowPanel_Launch();
    void SetNotToShowOnNextCall() { IsNotToShowOnNextCall = true; }
    static bool IsInSeriesForRecomendedPanelPopup(int n) { return n >= 2 && (n - 2) % 3 == 0; }
    // The entry to show from g on: past the last-played game, without changing the list.
    int CheckAndUpdateBasedOnLastGamePlayed(int g) const;

    // Our play and close controls: enter the shown game through its home tile, or just hide.
    void PlayRecommended();
    void ClosePanel();
    // Opens the panel on an entry.
    void Show(const GameLists& entry);

private:
    bool wasPlaying_ = false;
    engine::Ref<engine::GameObject> playingTree_;
    std::string playing_;
};

// Empty: the pop-up's button marker of the designers' scenes.
class BtnPress_RecomendedPanel : public engine::Behaviour {};

}  // namespace shell
