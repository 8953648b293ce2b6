#pragma once
// The switchboard between the home catalogue and the mini-games: a game's tree is switched on when
// the player enters it and destroyed when the player leaves, with the loading overlay, a cached
// connectivity answer and the optional entry and exit interstitials around each switch.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/lighting.h"
#include "shell/game_behaviours.h"

namespace shell {

class GameLoopManager : public engine::Behaviour {
public:
    static engine::Ref<GameLoopManager> ins;
    static bool sameSession;

    std::optional<bool> cachedInternetStatus;

    // Designer-set objects of the home scene.
    engine::Ref<engine::GameObject> mainContent;
    engine::Ref<engine::GameObject> GamesScreen;
    engine::Ref<engine::GameObject> MainCamera;
    engine::Ref<engine::GameObject> EventSystem;
    engine::Ref<engine::GameObject> LoadingSplash;
    engine::Ref<engine::GameObject> ExitScreen;
    engine::Ref<engine::GameObject> localisation;
    engine::Ref<engine::GameObject> GamesListing;

    engine::Ref<engine::GameObject> currentGame;
    engine::Ref<engine::GameObject> currentGamePrefab;  // the template entered last; stays after the exit

    float probeTimeoutSeconds = 3.f;

    void Awake() override;
    void OnDestroy() override;

    void ActivateLoadingSplash();
    void HideLoading();
    static bool IsMostPlayingGame(std::string_view gameName);

    // Callers have shown the overlay, created the tree at the origin, switched it off and stored
    // its template in currentGamePrefab. A switch asked for while another runs is refused: the
    // new tree is destroyed and false comes back.
    bool EnterGame(engine::GameObject* game, std::string session, bool isUnlocked, bool showAd);
    bool CheckInternetAndEnterGame(engine::GameObject* game, std::string session, bool isUnlocked, bool showAdInGame);
    bool ExitGame();
    bool switching() const { return switching_; }

    // Answers through the cache; a fresh probe's answer is kept for cacheDuration seconds of game time.
    void GetCachedInternetStatus(std::function<void(bool)> callback, float cacheDuration);

    void GameQuit();
    void StartGamesCreation();
    void StartLocalisation();

    // The home screen's parts the loop switches off while a game runs.
    void SetHomeVisible(bool visible);

private:
    engine::Routine EnterRoutine(engine::Ref<engine::GameObject> tree, std::string session, bool isUnlocked,
                                 bool showAd);
    engine::Routine DelayedEnterGame(engine::Ref<engine::GameObject> tree);
    engine::Routine ExitRoutine(engine::Ref<engine::GameObject> tree);
    engine::Routine DelayedExitGame(engine::Ref<engine::GameObject> tree);
    engine::Routine ProbeRoutine(float cacheDuration);
    engine::Routine InvalidateInternetCacheAfterDelay(float seconds);

    bool switching_ = false;
    bool probing_ = false;
    std::vector<std::function<void(bool)>> waitingForProbe_;
};

}  // namespace shell
