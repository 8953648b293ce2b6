#pragma once
// The "next game" button inside game trees and the home scene's bridge that answers it: the bridge
// offers a random playable home tile, leaves the running game as the home button does, waits a
// moment of real time and enters the offered game without an entry interstitial.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace shell {

class btnHome;
class GameItemUI;
class NextGameButtonHandler;

class NextGameBridge : public engine::Behaviour {
public:
    struct NextGameInfo {
        engine::Ref<engine::GameObject> prefab;
        std::shared_ptr<engine::Sprite> icon;
        std::string displayName;
        std::string firstSessionKey;
        bool amUnlocked = false;
        bool valid() const { return static_cast<bool>(prefab); }
    };

    static engine::Ref<NextGameBridge> ins;

    engine::Ref<btnHome> homeButtonHandler;
    bool skipCurrentGame = true;
    bool skipLockedGames = true;
    bool skipNullPrefabGames = true;
    bool pickFreshGameWhenButtonEnables = true;
    float delayAfterExitGame = 0.45f;  // real time, so a paused game does not hold the switch
    bool debugLogs = true;

    bool isSwitching = false;
    engine::Ref<NextGameButtonHandler> activeRuntimeButton;
    std::shared_ptr<NextGameInfo> selectedNextGame;

    void Awake() override;
    void OnDestroy() override;

    void RegisterRuntimeButton(NextGameButtonHandler* buttonHandler);
    void UnregisterRuntimeButton(NextGameButtonHandler* buttonHandler);
    void RequestNextGameFromButton(NextGameButtonHandler* buttonHandler);
    std::shared_ptr<NextGameInfo> PickRandomNextGame();
    void PerformBackAction();
    void LoadCachedNextGame(std::shared_ptr<NextGameInfo> info);
    std::vector<GameItemUI*> GetValidGameCandidates() const;
    bool IsCurrentGame(engine::GameObject* prefab) const;
    static std::shared_ptr<NextGameInfo> BuildGameInfo(GameItemUI* item);

private:
    engine::Routine SwitchToNextGameRoutine(std::shared_ptr<NextGameInfo> cachedGame,
                                            engine::Ref<NextGameButtonHandler> callerButton);
    void ResetShellForSwitch();
    void Note(const std::string& line) const;
};

class NextGameButtonHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Button> nextGameButton;  // the object's own button when unset
    engine::Ref<engine::Image> nextGameIcon;
    engine::Ref<engine::Text> nextGameNameText;
    engine::Ref<NextGameBridge> bridge;
    bool autoFindBridgeOnEnable = true;
    bool registerToBridgeOnEnable = true;
    std::string noBridgeText = "No Bridge";
    std::string noGameText = "No Game";
    bool debugLogs = true;
    bool isRegistered = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetBridge(NextGameBridge* b) { bridge = b; }
    void FindBridge();
    void RegisterToBridge();
    void UnregisterFromBridge();
    void RefreshVisual(const std::shared_ptr<NextGameBridge::NextGameInfo>& info);
    void SetButtonInteractable(bool on);
    void OnNextGameClicked();
    void ContextRegisterToBridge() { RegisterToBridge(); }

private:
    void ShowName(const std::string& name);
    void UnbindClick();
    // Copied with a clone, so a clone's Awake drops the binding its button copied from the original.
    int clickListener_ = 0;
    engine::Ref<engine::Button> boundButton_;
};

}  // namespace shell
