#pragma once
// One tile of the home catalogue: shows a game, enters it on a tap and, for a game that arrives as a
// downloadable package, holds the package's address, the gift box that locks it and its download.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "shell/mini_game_data.h"
#include "shell/packages.h"

namespace shell {

class GameItemUI : public engine::Behaviour {
public:
    static bool isGameClicked;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> downloadIcon;  // filled image: its fill shows the download's progress
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Button> giftBoxButton;
    bool isNewGame = false;
    engine::Ref<engine::GameObject> itemPrefab;
    engine::Ref<engine::GameObject> RewardGiftBox;
    engine::Ref<engine::GameObject> NewTag;
    std::string amIfavourite;
    std::optional<MiniGameData> mydata;
    std::string url;
    int MysteryIndex = -1;
    bool Am_i_Unlocked = false;
    bool amIdownloaded = false;
    // Seconds a package download may take before it is given up.
    int downloadTimeoutSeconds = 60;
    // The long-press handler's readiness (a press that turned into a long press is no tap).
    std::function<bool()> longPressReady;

    // Tiles waiting for the template of each package address, and the mystery index by name.
    static std::map<std::string, std::vector<engine::Ref<GameItemUI>>> assetBundleCache;
    static std::map<std::string, int> indexs;
    // Without a home-screen controller: the locked package tiles and every tile's gift box by name.
    static std::vector<engine::Ref<GameItemUI>> MysteryGames;
    static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> gameObjectsByName;
    // Raised when a locked tile asks for the mystery box; the mystery box shows itself for the tile
    // (with no listener the home-screen controller shows its panel).
    static inline engine::Event<GameItemUI*> mysteryBoxRequested;
    // Back to an empty catalogue (a new home scene in tests).
    static void ResetShared();

    void Setup(const MiniGameData& data);
    // A built-in game's template from its record (the record found by name when the tile has none).
    // With build false only a template the world has built already is taken; true when one is known.
    bool ResolvePrefab(bool build = true);
    bool HasTemplate() const;
    void ActivatePrefab();
    void StartingGame(engine::GameObject* prefab);
    void Gameplay(engine::GameObject* prefab);
    void ShowMisteryPanel();
    void DownloadNow();
    bool isGameLocked() const;
    // The mystery box's unlock: hides the gift box for this run.
    void Unlock();

    std::string shownName() const;
    bool downloading() const { return fetch_ && !fetch_->done; }
    float downloadProgress() const { return fetch_ ? fetch_->progress : 0.f; }

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DownloadGameAsAnAssetbundle(std::string address);
    engine::Routine Assigntoothergames(std::string address, engine::Ref<engine::GameObject> prefab);
    void SetDownloadLook(bool downloadingNow);

    std::shared_ptr<PackageFetch> fetch_;
    bool enterWhenLoaded_ = false;
};

}  // namespace shell
