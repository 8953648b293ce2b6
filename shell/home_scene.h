#pragma once
// The shell's two scenes: the splash (build index 0) and the home catalogue (build index 1) with its
// canvas, list, camera, input, loading overlay, quit screen, version-gate panels and the objects the
// start-up sequence switches on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "shell/catalogue.h"
#include "shell/mini_game_data.h"

namespace shell {

struct HomeScene {
    static constexpr const char* kSplashScene = "Splash";
    static constexpr const char* kHomeScene = "Home";
    static constexpr const char* kTileTemplate = "PlenivoHomeTile";
    static constexpr const char* kFortuneTemplate = "PlenivoFortuneCookie";
    static constexpr const char* kFeaturedTemplatePrefix = "PlenivoFeatured/";
    // Our own games the home recommends and features, where the collection has them.
    static const std::vector<std::string>& RecommendedGames();
    static const std::vector<std::string>& FeaturedGames();
    // The categories of the home's category row: folder, shown name (also the localisation key).
    static const std::vector<std::pair<std::string, std::string>>& Categories();

    // Puts services on the objects the start-up sequence switches on (the second analytics service and
    // the ad system; the backend's are put there by the shell); set by the app before the home scene
    // loads. Without it they stay empty objects.
    static inline engine::Event<engine::GameObject* /*firebase*/, engine::GameObject* /*gameAnalytics*/,
                                engine::GameObject* /*ads*/>
        servicesNeeded;
    // A game to enter as soon as the catalogue is built (the app's --game flag); emptied once tried.
    static std::string startGame;

    static int splashIndex();
    static int homeIndex();
    static void BuildSplash();
    static void BuildHome();
    // The registry's records, then a record without a template for every game the built-in manifest
    // names that no game registered, so every game of the collection has a tile. Games without an
    // icon get a drawn one from the home list after its build.
    static std::vector<MiniGameData> CatalogueRecords();
    // The home's picture of a game: its own drawn icon, else a generic one from its name.
    static std::shared_ptr<engine::Sprite> IconOf(const std::string& gameName);
};

// Registers the built-in resources, the tile template and the two scenes (first, so the splash is 0).
void RegisterShell();

// The home's key handling: the back key opens the quit screen; also enters HomeScene::startGame once
// the catalogue is there.
class HomeKeys : public engine::Behaviour {
public:
    // The home's list and the screens shown in its place (favourites, each category's list).
    engine::Ref<engine::GameObject> mainList;
    std::vector<engine::Ref<engine::GameObject>> subScreens;

    void Update() override;
    // The back key: inside a game the game's home button; on a sub-screen back to the list; at the
    // home the question whether to leave (asked again, it goes away).
    void Back();
};

// A category's screen of tiles, filled when it is first shown: the home's first frames build only
// the main list.
class CategoryTiles : public engine::Behaviour {
public:
    engine::Ref<ScrollListController> list;
    engine::Ref<engine::GameObject> content;
    std::string folder;
    void OnEnable() override { Fill(); }
    void Fill();

private:
    bool filled_ = false;
};

// A featured tile's template: enters its game through the game's home tile, then goes.
class FeaturedLauncher : public engine::Behaviour {
public:
    std::string gameName;
    void Start() override;
};

// The fortune cookie pop-up's close button: removes the pop-up it belongs to.
class FortunePopupClose : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    int listener_ = 0;
};

// Until an ad layer takes over the launch, the overlay goes 1 s after the ad step.
class LaunchOverlayFallback : public engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace shell
