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
    engine::Routine EnterRoutine(engine::Ref<engine::GameObject> tree, std::string session, bool isUnlocked, bool showAd);
    engine::Routine DelayedEnterGame(engine::Ref<engine::GameObject> tree);
    engine::Routine ExitRoutine(engine::Ref<engine::GameObject> tree);
    engine::Routine DelayedExitGame(engine::Ref<engine::GameObject> tree);
    engine::Routine ProbeRoutine(float cacheDuration);
    engine::Routine InvalidateInternetCacheAfterDelay(float seconds);

    bool switching_ = false;
    bool probing_ = false;
    std::vector<std::function<void(bool)>> waitingForProbe_;
};

// The home button of every game.
class btnHome : public engine::Behaviour {
public:
    void btnHomePress();
};

// The pause panel of a game: pauses game time while shown (the spinner scene pauses its toy instead).
class OptionsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> OptionsScreen;
    // Set by the fidget spinner: switches its spinning parts on (true) or off.
    static std::function<void(bool)> fidgetSpinnerSetSpinning;

    void Start() override;
    void btnOptions();

private:
    engine::Routine setOff();
};

// Recreates the cake or car-wash game from its template at the scene root.
class RestartGameManager : public engine::Behaviour {
public:
    static engine::Ref<RestartGameManager> Instance;
    engine::Ref<engine::GameObject> cakeMakergamePrefab;
    engine::Ref<engine::GameObject> carwashGamePrefab;
    void Start() override { Instance = this; }
    engine::GameObject* LoadCakeMakerGame();
    engine::GameObject* LoadCarWashGame();
};

// Holds a game's working tree as its own child so the game can restart by replacing it.
class instantiateGame : public engine::Behaviour {
public:
    static engine::Ref<instantiateGame> instance;
    engine::Ref<engine::GameObject> gamePrefab;
    engine::Ref<engine::GameObject> previousObj;
    engine::Ref<engine::GameObject> obj;
    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;
};

class GameButtons : public engine::Behaviour {
public:
    void RestartGame();
};

// Gives a game tree its own scene lighting while it is active.
class MiniGameLightingApplier : public engine::Behaviour {
public:
    // The scene's global lighting, in the order it is captured and restored.
    struct LightingSnapshot {
        std::shared_ptr<engine::Material> skybox;
        engine::Ref<engine::Light> sun;
        engine::Color realtimeShadowColor;
        engine::AmbientMode ambientMode;
        engine::Color ambientSky, ambientEquator, ambientGround, ambientLight;
        float ambientIntensity;
        engine::DefaultReflectionMode reflectionMode;
        int reflectionResolution;
        float reflectionIntensity;
        int reflectionBounces;
        bool fog;
        engine::Color fogColor;
        engine::FogMode fogMode;
        float fogDensity, fogStart, fogEnd;
        float haloStrength, flareStrength, flareFadeSpeed;
        static LightingSnapshot Capture();
        void Restore() const;
    };

    bool applyOnEnable = true;
    bool restorePreviousOnDisable = false;
    bool updateGI = true;
    bool changeSkybox = true;
    std::shared_ptr<engine::Material> skyboxMaterial;
    engine::Ref<engine::Light> sunSource;
    engine::Color realtimeShadowColor{126 / 255.f, 139 / 255.f, 177 / 255.f, 1.f};
    engine::AmbientMode ambientSource = engine::AmbientMode::Trilight;
    engine::Color skyColor = engine::Color::white;
    engine::Color equatorColor{190 / 255.f, 190 / 255.f, 190 / 255.f, 1.f};
    engine::Color groundColor = engine::Color::black;
    float ambientIntensity = 1.f;
    engine::DefaultReflectionMode reflectionSource = engine::DefaultReflectionMode::Skybox;
    int reflectionResolution = 128;
    float reflectionIntensity = 1.f;
    int reflectionBounces = 1;
    bool fog = false;
    float haloStrength = 0.5f;
    float flareFadeSpeed = 3.f;
    float flareStrength = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    void ApplyLighting();
    void RestorePreviousLighting();
    void CaptureCurrentLightingIntoInspector();

private:
    std::optional<LightingSnapshot> previousSnapshot;
    bool hasSnapshot = false;
};

}  // namespace shell
