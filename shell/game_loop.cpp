/*
 * Switches the screen between the home and one running game tree, with an internet check and, when
 * the manifest asks for it, an ad in between. Entering and leaving run as coroutines; switching_
 * is set before either starts and cleared in its last step, so a second switch is refused
 * meanwhile. Both take the online answer from a shared probe whose result is cached for a few
 * seconds. The smaller behaviours serve the games themselves, among them one that replaces the
 * global lighting and puts it back from a snapshot.
 */
#include "shell/game_loop.h"

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/ui/canvas.h"
#include "shell/ad_gateway.h"
#include "shell/analytics.h"
#include "shell/dynamic_games.h"
#include "shell/internet_checker.h"
#include "shell/loading.h"
#include "shell/mini_game_data.h"

namespace shell {

using engine::GameObject;
using engine::Log;
using engine::Ref;
namespace fmt = engine::fmt;

Ref<GameLoopManager> GameLoopManager::ins;
bool GameLoopManager::sameSession = false;

namespace {

// The event is named after the tree without the suffix of a copy: "SoapCut (Clone)" gives
// "SoapCut_exit", the trim taking the space that is left.
std::string ExitEventName(const std::string& treeName) {
    return fmt::Trim(fmt::Replace(treeName, "(Clone)", "")) + "_exit";
}

DynamicControl::DynamicGames* Manifest() { return DynamicControl::DynamicGames::ins.get(); }

}  // namespace

void GameLoopManager::Awake() {
    ins = this;
    sameSession = true;
    Invoke("StartLocalisation", 0.1f, [this] { StartLocalisation(); });
}

void GameLoopManager::OnDestroy() {
    // A newer manager may have taken ins over in its Awake already, and must keep it.
    if (ins.get() == this) ins = nullptr;
}

void GameLoopManager::ActivateLoadingSplash() {
    if (LoadingSplash) LoadingSplash->SetActive(true);
}

void GameLoopManager::HideLoading() {
    if (Loading* loading = Loading::ins.get())
        loading->HideLoading();
    else if (LoadingSplash)
        LoadingSplash->SetActive(false);
}

// Matches part of a name, with case, so "Slimy(Clone)" counts and "slimy" does not. The answer
// picks which ad call a switch uses.
bool GameLoopManager::IsMostPlayingGame(std::string_view gameName) {
    static const char* const kMostPlayed[] = {"goFarming",   "popItdeluxe", "SandCutting", "PencilSharpner",
                                              "Slimy",       "SoapCut",     "squid",       "rechargeyourself",
                                              "slicinggame", "Rillway"};
    for (const char* n : kMostPlayed)
        if (gameName.find(n) != std::string_view::npos) return true;
    return false;
}

// Only the canvas of GamesScreen is disabled; the object itself stays active while a game runs.
void GameLoopManager::SetHomeVisible(bool visible) {
    if (GamesScreen)
        if (auto* canvas = GamesScreen->GetComponent<engine::Canvas>()) canvas->SetEnabled(visible);
    if (MainCamera) MainCamera->SetActive(visible);
    if (EventSystem) EventSystem->SetActive(visible);
}

bool GameLoopManager::EnterGame(GameObject* game, std::string session, bool isUnlocked, bool showAd) {
    return CheckInternetAndEnterGame(game, std::move(session), isUnlocked, showAd);
}

// Takes the tree over: when a switch is already running the tree is destroyed here, so a caller
// must not use its pointer after false. True means that the switch has started, not that the game
// is on yet.
bool GameLoopManager::CheckInternetAndEnterGame(GameObject* game, std::string session, bool isUnlocked,
                                                bool showAdInGame) {
    if (!engine::IsAlive(game)) {
        Log::Warning("[GameLoopManager] no game tree to enter");
        HideLoading();
        return false;
    }
    if (switching_) {
        // A second switch would leave two trees or a destroyed running game behind.
        Log::Warning("[GameLoopManager] a game switch is under way; '" + game->name + "' is not entered");
        engine::Destroy(game);
        return false;
    }
    // Set before the routine starts, so a second tap in the same frame is refused.
    switching_ = true;
    StartCoroutine(EnterRoutine(Ref<GameObject>(game), std::move(session), isUnlocked, showAdInGame));
    return true;
}

engine::Routine GameLoopManager::EnterRoutine(Ref<GameObject> tree, std::string session, bool isUnlocked, bool showAd) {
    // Empty means no answer yet, which a plain bool could not tell from offline. The callback
    // writes into the coroutine's frame, which lives on across the waits.
    std::optional<bool> online;
    GetCachedInternetStatus([&online](bool ok) { online = ok; }, 5.f);
    co_await engine::WaitUntil([&online] { return online.has_value(); });
    if (!*online) {
        Log::Warning("No valid internet connection detected — skipping ad and continuing game start.");
        HideLoading();
    } else if (Manifest() && Manifest()->isStartGameAdToShow == "true") {
        // An ad needs showAd; beyond that, a game that is not unlocked qualifies at once, while an
        // unlocked one needs the value 2 under its session key. With showAd and isUnlocked true, a
        // stored 1 gives no ad and 2 gives one.
        bool wanted = showAd && (!isUnlocked || engine::PlayerPrefs::GetInt(session) == 2);
        if (wanted && AdGateway::Current()) {
            bool done = false;
            // Handed over for both callbacks, so the game goes on whichever of them is called. One
            // of them has to be, since switching_ stays true until the wait ends.
            auto proceed = [&done] { done = true; };
            if (tree && IsMostPlayingGame(tree->name))
                AdGateway::Current()->ShowInterstitialOnGameStart(proceed, proceed);
            else
                AdGateway::Current()->ShowInterstitialOnSpecificGameBackandStart(proceed, proceed);
            co_await engine::WaitUntil([&done] { return done; });
        }
    }
    co_await DelayedEnterGame(tree);
}

// The last step of entering. After the waits the tree is switched on and the home hidden in one
// go, and HideLoading comes last, so a loading screen that is still up covers the change.
engine::Routine GameLoopManager::DelayedEnterGame(Ref<GameObject> tree) {
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForSeconds(0.05f);
    if (tree) {
        Log::Info("Starting Game: " + tree->name);
        tree->SetActive(true);
    }
    SetHomeVisible(false);
    if (tree) currentGame = tree;
    switching_ = false;
    HideLoading();
}

// Also works with no running game: the routine then gets an empty tree, logs no exit event and
// just shows the home again.
bool GameLoopManager::ExitGame() {
    if (switching_) {
        Log::Warning("[GameLoopManager] a game switch is under way; the exit is refused");
        return false;
    }
    switching_ = true;
    ActivateLoadingSplash();
    StartCoroutine(ExitRoutine(currentGame));
    return true;
}

engine::Routine GameLoopManager::ExitRoutine(Ref<GameObject> tree) {
    std::optional<bool> online;
    GetCachedInternetStatus([&online](bool ok) { online = ok; }, 5.f);
    co_await engine::WaitUntil([&online] { return online.has_value(); });
    // Off before an ad comes up, so the game does not run on behind it.
    if (tree) tree->SetActive(false);
    if (!*online) {
        Log::Warning("No valid internet connection detected — skipping ad and continuing game exit.");
        SetHomeVisible(true);  // the loading screen goes only with the home already behind it
        HideLoading();
    } else if (Manifest() && Manifest()->isBackGameAdToShow == "true" && AdGateway::Current()) {
        SetHomeVisible(true);  // the home is behind the ad
        bool done = false;
        auto proceed = [&done] { done = true; };
        if (tree && IsMostPlayingGame(tree->name))
            AdGateway::Current()->ShowInterstitialOnGameBack(proceed, proceed);
        else
            AdGateway::Current()->ShowInterstitialOnSpecificGameBackandStart(proceed, proceed);
        co_await engine::WaitUntil([&done] { return done; });
    }
    co_await DelayedExitGame(tree);
}

engine::Routine GameLoopManager::DelayedExitGame(Ref<GameObject> tree) {
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForSeconds(0.05f);
    Log::Info("Exiting Game to Main Menu");
    // Needed for the online case without an ad; the other two have shown the home already.
    SetHomeVisible(true);
    // Only the tree this exit switched off goes; a restart may have replaced the running one.
    if (tree) {
        Analytics::LogEvent(ExitEventName(tree->name));
        engine::Destroy(tree.get());
        if (currentGame.get() == tree.get()) currentGame = nullptr;
    }
    switching_ = false;
    HideLoading();
}

// Answers at once from the cache, or queues the callback for the probe. Callers that arrive while
// a probe runs share its answer, and their cacheDuration has no effect, as the first caller's was
// passed on. An empty callback still starts a probe.
void GameLoopManager::GetCachedInternetStatus(std::function<void(bool)> callback, float cacheDuration) {
    if (cachedInternetStatus) {
        if (callback) callback(*cachedInternetStatus);
        return;
    }
    if (callback) waitingForProbe_.push_back(std::move(callback));
    if (probing_) return;
    probing_ = true;
    StartCoroutine(ProbeRoutine(cacheDuration));
}

engine::Routine GameLoopManager::ProbeRoutine(float cacheDuration) {
    auto result = std::make_shared<std::optional<bool>>();
    co_await InternetChecker::HasActiveInternetConnection(probeTimeoutSeconds, result);
    cachedInternetStatus = result->value_or(false);
    probing_ = false;
    // The list is moved out before the calls, so a callback that asks again does not change the
    // list being walked; it gets its answer from the cache set above.
    auto waiting = std::move(waitingForProbe_);
    waitingForProbe_.clear();
    for (auto& cb : waiting) cb(*cachedInternetStatus);
    StartCoroutine(InvalidateInternetCacheAfterDelay(cacheDuration));
}

// A probe starts only while the cache is empty, and this timer is what empties it, so an old timer
// cannot wipe a newer answer. With 5 s, a request 3 s after the answer reuses it and one after 6 s
// probes again.
engine::Routine GameLoopManager::InvalidateInternetCacheAfterDelay(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    cachedInternetStatus.reset();
}

void GameLoopManager::GameQuit() {
    engine::Application::Quit();
    if (ExitScreen) ExitScreen->SetActive(false);
}

void GameLoopManager::StartGamesCreation() {
    if (GamesListing) GamesListing->SetActive(true);
}

void GameLoopManager::StartLocalisation() {
    if (localisation) localisation->SetActive(true);
}

// ---------------------------------------------------------------- small game-side behaviours

void btnHome::btnHomePress() {
    GameLoopManager* loop = GameLoopManager::ins.get();
    if (!loop) {
        Log::Info("GameLoopManager ins is null");
        return;
    }
    // A SoapCut tree gets its registered home hook before ExitGame, while the tree is still there.
    if (GameObject* running = loop->currentGame.get(); running && running->name.find("SoapCut") != std::string::npos)
        if (const GameRegistration* reg = GameRegistry::FindByTree(running); reg && reg->onHomeButton)
            reg->onHomeButton(running);
    loop->ExitGame();
    // The options panel stops time with scale 0; leaving a game from there must set it going
    // again, or the home would stay at 0.
    engine::Time::SetTimeScale(1.f);
}

void OptionsPanel::Start() {
    if (!OptionsScreen) return;
    StartCoroutine(setOff());
}

// The panel stays active at alpha 0 for 0.1 s and is then switched off. Alpha goes back to 1 only
// after that, so a later SetActive shows it in full.
engine::Routine OptionsPanel::setOff() {
    // Hidden through the first frames so the panel never flashes at start.
    auto* group = OptionsScreen->GetComponent<engine::CanvasGroup>();
    if (!group) group = OptionsScreen->AddComponent<engine::CanvasGroup>();
    if (group) group->SetAlpha(0.f);
    co_await engine::WaitForSeconds(0.1f);
    if (!OptionsScreen) co_return;
    OptionsScreen->SetActive(false);
    if (auto* g = OptionsScreen->GetComponent<engine::CanvasGroup>()) g->SetAlpha(1.f);
}

// Toggles the panel from its present state: opening sets the time scale to 0, closing to 1. The
// FidgetSpinner scene keeps its time scale and gets an event instead.
void OptionsPanel::btnOptions() {
    if (!OptionsScreen) return;
    bool shown = OptionsScreen->activeSelf();
    if (engine::SceneManager::GetActiveScene().name() == "FidgetSpinner") {
        // Sends the state before the toggle: false when the panel opens, true when it closes.
        fidgetSpinnerSpinning.Invoke(shown);
        OptionsScreen->SetActive(!shown);
        return;
    }
    engine::Time::SetTimeScale(shown ? 1.f : 0.f);
    OptionsScreen->SetActive(!shown);
}

engine::Ref<RestartGameManager> RestartGameManager::Instance;

// Returns a fresh copy that is left to the caller, or null without a prefab; currentGame is not
// changed here.
GameObject* RestartGameManager::LoadCakeMakerGame() {
    return cakeMakergamePrefab ? engine::Instantiate(cakeMakergamePrefab.get()) : nullptr;
}

GameObject* RestartGameManager::LoadCarWashGame() {
    return carwashGamePrefab ? engine::Instantiate(carwashGamePrefab.get()) : nullptr;
}

engine::Ref<instantiateGame> instantiateGame::instance;

void instantiateGame::Start() {
    engine::QualitySettings::antiAliasing = 2;
    if (!gamePrefab) return;
    // A throw-away copy first, as the original warm-up does.
    if (GameObject* warm = engine::Instantiate(gamePrefab.get())) engine::Destroy(warm);
    GameObject* working = engine::Instantiate(gamePrefab.get(), transform());
    obj = working;
    previousObj = working;
    if (working) working->SetActive(true);
}

void instantiateGame::OnDestroy() {
    if (obj) engine::Destroy(obj.get());
    if (previousObj) engine::Destroy(previousObj.get());
    if (instance.get() == this) instance = nullptr;
}

void GameButtons::RestartGame() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

// ---------------------------------------------------------------- lighting

MiniGameLightingApplier::LightingSnapshot MiniGameLightingApplier::LightingSnapshot::Capture() {
    using R = engine::RenderSettings;
    // Copies the global settings field by field. Restore goes through the same fields, so a
    // setting added here belongs there too, or it would keep the game's value after the component
    // is disabled.
    LightingSnapshot s;
    s.skybox = R::skybox;
    s.sun = R::sun;
    s.realtimeShadowColor = R::subtractiveShadowColor;
    s.ambientMode = R::ambientMode;
    s.ambientSky = R::ambientSkyColor;
    s.ambientEquator = R::ambientEquatorColor;
    s.ambientGround = R::ambientGroundColor;
    s.ambientLight = R::ambientLight();
    s.ambientIntensity = R::ambientIntensity;
    s.reflectionMode = R::defaultReflectionMode;
    s.reflectionResolution = R::defaultReflectionResolution;
    s.reflectionIntensity = R::reflectionIntensity;
    s.reflectionBounces = R::reflectionBounces;
    s.fog = R::fog;
    s.fogColor = R::fogColor;
    s.fogMode = R::fogMode;
    s.fogDensity = R::fogDensity;
    s.fogStart = R::fogStartDistance;
    s.fogEnd = R::fogEndDistance;
    s.haloStrength = R::haloStrength;
    s.flareStrength = R::flareStrength;
    s.flareFadeSpeed = R::flareFadeSpeed;
    return s;
}

void MiniGameLightingApplier::LightingSnapshot::Restore() const {
    using R = engine::RenderSettings;
    R::skybox = skybox;
    R::sun = sun;
    R::subtractiveShadowColor = realtimeShadowColor;
    R::ambientMode = ambientMode;
    R::ambientSkyColor = ambientSky;
    R::ambientEquatorColor = ambientEquator;
    R::ambientGroundColor = ambientGround;
    // The single ambient colour is written back for the flat mode only; in the others the three
    // colours set above stay as restored.
    if (ambientMode == engine::AmbientMode::Flat) R::SetAmbientLight(ambientLight);
    R::ambientIntensity = ambientIntensity;
    R::defaultReflectionMode = reflectionMode;
    R::defaultReflectionResolution = reflectionResolution;
    R::reflectionIntensity = reflectionIntensity;
    R::reflectionBounces = reflectionBounces;
    R::fog = fog;
    R::fogColor = fogColor;
    R::fogMode = fogMode;
    R::fogDensity = fogDensity;
    R::fogStartDistance = fogStart;
    R::fogEndDistance = fogEnd;
    R::haloStrength = haloStrength;
    R::flareStrength = flareStrength;
    R::flareFadeSpeed = flareFadeSpeed;
}

void MiniGameLightingApplier::OnEnable() {
    if (applyOnEnable) ApplyLighting();
}

void MiniGameLightingApplier::OnDisable() {
    if (restorePreviousOnDisable && hasSnapshot) RestorePreviousLighting();
}

void MiniGameLightingApplier::ApplyLighting() {
    using R = engine::RenderSettings;
    // Taken before the first write; later it would hold this component's own values and the
    // restore would bring back nothing.
    previousSnapshot = LightingSnapshot::Capture();
    hasSnapshot = true;
    // The skybox is the one setting with a switch of its own; the others are written each time,
    // the sun even when sunSource is empty.
    if (changeSkybox && skyboxMaterial) R::skybox = skyboxMaterial;
    R::sun = sunSource;
    R::subtractiveShadowColor = realtimeShadowColor;
    R::ambientMode = ambientSource;
    R::ambientSkyColor = skyColor;
    R::ambientEquatorColor = equatorColor;
    R::ambientGroundColor = groundColor;
    R::ambientIntensity = ambientIntensity;
    R::defaultReflectionMode = reflectionSource;
    R::defaultReflectionResolution = reflectionResolution;
    R::reflectionIntensity = reflectionIntensity;
    R::reflectionBounces = reflectionBounces;
    // Only fog on or off is applied; its colour, mode, density and distances stay as they were.
    R::fog = fog;
    R::haloStrength = haloStrength;
    R::flareFadeSpeed = flareFadeSpeed;
    R::flareStrength = flareStrength;
    if (updateGI) engine::DynamicGI::UpdateEnvironment();
}

void MiniGameLightingApplier::RestorePreviousLighting() {
    if (!previousSnapshot) return;
    previousSnapshot->Restore();
    if (updateGI) engine::DynamicGI::UpdateEnvironment();
}

// The reverse of ApplyLighting: fills this component's own fields from the current settings and
// leaves previousSnapshot alone. changeSkybox is not touched, so the captured skybox is applied
// later only if that is on.
void MiniGameLightingApplier::CaptureCurrentLightingIntoInspector() {
    LightingSnapshot s = LightingSnapshot::Capture();
    skyboxMaterial = s.skybox;
    sunSource = s.sun;
    realtimeShadowColor = s.realtimeShadowColor;
    ambientSource = s.ambientMode;
    skyColor = s.ambientSky;
    equatorColor = s.ambientEquator;
    groundColor = s.ambientGround;
    ambientIntensity = s.ambientIntensity;
    reflectionSource = s.reflectionMode;
    reflectionResolution = s.reflectionResolution;
    reflectionIntensity = s.reflectionIntensity;
    reflectionBounces = s.reflectionBounces;
    fog = s.fog;
    haloStrength = s.haloStrength;
    flareFadeSpeed = s.flareFadeSpeed;
    flareStrength = s.flareStrength;
}

}  // namespace shell
