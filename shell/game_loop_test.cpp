/*
 * Takes a GameLoopManager through entries, exits and restarts in a simulated world, where a local
 * content server answers the connectivity probes and a scripted gateway answers the ad requests.
 * The switching tests make a switched-off tree, ask for a switch, step frames until switching()
 * turns false, and then look at the tree, the home and the recorded ads. Other tests use the same
 * fixture for the pieces around the loop: the options panel, the restart holders, the scene reload
 * and the lighting. Time scale, preferences, render and quality settings are shared by the whole
 * process, so tests set or reset the ones they rely on.
 */
#include "shell/game_loop.h"

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/quality.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "platform/settings.h"
#include "shell/ad_gateway.h"
#include "shell/dynamic_games.h"
#include "shell/game_api.h"
#include "shell/internet_checker.h"
#include "shell/loading.h"
#include "shell/mini_game_data.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

// Answers at once, inside the request, so the switch's callback has already run when the Show call
// returns. Requests of all kinds go into one list, which lets a test compare their order as well
// as their number.
struct FakeAds : AdGateway {
    std::vector<std::string> asked;
    bool fail = false;
    std::function<void(const char*)> onAsk;  // sees the screen at the moment an ad is asked for
    // The order matters: the request is recorded, then onAsk looks at the screen, and only then
    // does a callback let the switch go on. One callback at most is run, and an empty one is
    // skipped; with fail set, closed is not used in place of a missing failed.
    void Answer(const char* what, Callback closed, Callback failed) {
        asked.push_back(what);
        if (onAsk) onAsk(what);
        if (fail) {
            if (failed) failed();
        } else if (closed) {
            closed();
        }
    }
    void ShowInterstitialOnGameStart(Callback c, Callback f) override { Answer("start", c, f); }
    void ShowInterstitialOnGameBack(Callback c, Callback f) override { Answer("back", c, f); }
    void ShowInterstitialOnSpecificGameBackandStart(Callback c, Callback f) override { Answer("specific", c, f); }
    void RequestBanner() override { asked.push_back("banner"); }
};

// Members are destroyed in reverse order, so ads, settings and server go before the world. loop
// and manifest are plain pointers to components of objects in that world and own nothing.
class GameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server has to be running first, because the content host below is taken from its
        // base URL.
        ASSERT_GT(server.Start(), 0);
        settings.emplace();
        platform::Settings::SetContentHost(server.baseUrl());
        // Comes after SetContentHost: the tests cut the server's base URL off the front of these
        // URLs to get a path, which needs URLs built on this host.
        InternetChecker::ResetTestUrls();
        AdGateway::Install(&ads);

        auto* home = engine::GameObject::Create("Home");
        loop = home->AddComponent<GameLoopManager>();
        // The holder's flags only; asleep, so it fetches nothing.
        auto* manifestGo = engine::GameObject::Create("Manifest");
        manifestGo->SetActive(false);
        manifest = manifestGo->AddComponent<DynamicControl::DynamicGames>();
        // The tests change the ad flags through manifest, so the static pointer has to lead to the
        // same object.
        DynamicControl::DynamicGames::ins = manifest;
        auto* screen = engine::GameObject::Create("GamesScreen");
        // HomeVisible reads this canvas without a null check.
        screen->AddComponent<engine::Canvas>();
        loop->GamesScreen = screen;
        loop->MainCamera = engine::GameObject::Create("MainCamera");
        loop->EventSystem = engine::GameObject::Create("EventSystem");
        auto* overlay = engine::GameObject::Create("Loading");
        overlay->AddComponent<Loading>();
        loop->LoadingSplash = overlay;
    }
    void TearDown() override {
        // The gateway was given the address of a fixture member, so it is taken out before that
        // member is destroyed.
        AdGateway::Uninstall(&ads);
        InternetChecker::ResetTestUrls();
        // The home button test registers a game whose hook refers to a local of that test; the
        // entry must not outlive it for long.
        GameRegistry::Clear();
    }

    // The tile's side of the contract: overlay shown, tree made and switched off.
    engine::GameObject* MakeTree(const std::string& name) {
        loop->ActivateLoadingSplash();
        // The suffix an instantiated template carries. The exit event is expected as
        // Ref_Zipper_exit, so a tree named Zipper(Clone) has to be reported without it.
        auto* tree = engine::GameObject::Create(name + "(Clone)");
        tree->SetActive(false);
        return tree;
    }

    // Frames until the switch is over (with a short real wait while a probe is on the wire).
    void Settle() {
        // Frames move the world's clock, while a probe needs real time, hence the sleep. 3000
        // rounds of at least 1 ms give a switch three real seconds or more before it counts as
        // stuck.
        for (int i = 0; i < 3000 && loop->switching(); ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion in a helper ends only the helper: the test is marked as failed, but
        // its next lines still run.
        ASSERT_FALSE(loop->switching());
    }

    // True only with all three parts on. A false result therefore says that at least one is off,
    // not that the whole home is hidden.
    bool HomeVisible() {
        return loop->GamesScreen->GetComponent<engine::Canvas>()->enabled() && loop->MainCamera->activeSelf() &&
               loop->EventSystem->activeSelf();
    }

    engine::testing::World world;
    tools::ContentServer server{std::filesystem::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"};
    std::optional<platform::ScopedSettings> settings;
    FakeAds ads;
    GameLoopManager* loop = nullptr;
    DynamicControl::DynamicGames* manifest = nullptr;
};

TEST_F(GameLoopTest, EnteringAndLeavingSwitchesTheTreeAndTheHome) {
    // Held in a Ref, which turns false once the object is destroyed, so the test can ask after the
    // tree's end.
    engine::Ref<engine::GameObject> tree = MakeTree("Zipper");
    ASSERT_TRUE(loop->CheckInternetAndEnterGame(tree, "Zipper firstSession", false, true));
    // A second switch while this one runs is refused and its tree discarded.
    engine::Ref<engine::GameObject> other = MakeTree("Piano");
    EXPECT_FALSE(loop->EnterGame(other, "Piano firstSession", false, true));
    Settle();
    // Looked at only after Settle has run frames, since a destroyed object goes at the end of a
    // frame.
    EXPECT_FALSE(other);
    EXPECT_TRUE(tree->activeSelf());
    EXPECT_EQ(loop->currentGame.get(), tree.get());
    EXPECT_FALSE(HomeVisible());
    EXPECT_FALSE(loop->LoadingSplash->activeSelf());
    EXPECT_TRUE(ads.asked.empty());  // the entry gate is off by default

    engine::LogCapture log;
    ASSERT_TRUE(loop->ExitGame());
    // No frame has run since ExitGame, so the overlay must come up within the call itself.
    EXPECT_TRUE(loop->LoadingSplash->activeSelf());
    Settle();
    // One more frame, for a tree that was marked for destruction in the frame that ended the
    // switch.
    world.Frame();
    EXPECT_FALSE(tree);
    EXPECT_FALSE(loop->currentGame);
    EXPECT_TRUE(HomeVisible());
    EXPECT_TRUE(log.Contains("Logging Event → Ref_Zipper_exit"));
    EXPECT_TRUE(log.Contains("Exiting Game to Main Menu"));
}

TEST_F(GameLoopTest, GatesAskForTheRightInterstitials) {
    manifest->isStartGameAdToShow = "true";
    manifest->isBackGameAdToShow = "true";
    // Each row lists the entry ad first and the exit ad second. Where a row has a single
    // "specific", the entry ad was left out and the exit ad remains.
    struct Case {
        const char* name;
        bool unlocked;
        int sessionValue;
        bool showAd;
        std::vector<std::string> asked;
    } cases[] = {
        {"SoapCutting", false, 0, true, {"start", "back"}},
        {"Zipper", false, 0, true, {"specific", "specific"}},
        {"Zipper", true, 0, true, {"specific"}},              // a package game: no entry ad
        {"Zipper", true, 2, true, {"specific", "specific"}},  // ...unless its session key holds 2
        {"Zipper", false, 0, false, {"specific"}},            // the next-game bridge: exit ad only
    };
    for (auto& c : cases) {
        // The gateway keeps adding to its list, so without this a row would also see the ads of
        // the rows before it.
        ads.asked.clear();
        // The session string "s" is also the preference key. It is written for each row, zero
        // included, so the 2 of the fourth row cannot reach the fifth.
        engine::PlayerPrefs::SetInt("s", c.sessionValue);
        engine::GameObject* tree = MakeTree(c.name);
        ASSERT_TRUE(loop->EnterGame(tree, "s", c.unlocked, c.showAd));
        Settle();
        ASSERT_TRUE(loop->ExitGame());
        Settle();
        EXPECT_EQ(ads.asked, c.asked) << c.name;
    }
    // A failed ad continues the switch like a closed one.
    ads.fail = true;
    // The key still holds 0 from the last row and the game is not unlocked, so the entry ad is
    // asked for, as in the second row, and this time fails.
    engine::GameObject* tree = MakeTree("Zipper");
    ASSERT_TRUE(loop->EnterGame(tree, "s", false, true));
    Settle();
    EXPECT_TRUE(tree->activeSelf());
}

TEST_F(GameLoopTest, ConnectivityAnswerIsCachedForFiveSecondsOfGameTime) {
    // Returns an empty optional if no answer arrives in time, which differs from both true and
    // false and so fails the comparisons below.
    auto ask = [&] {
        std::optional<bool> answer;
        loop->GetCachedInternetStatus([&](bool ok) { answer = ok; }, 5.f);
        for (int i = 0; i < 3000 && !answer; ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer;
    };
    // The server counts by path, so the base URL's length is cut from the front. The count taken
    // here is subtracted later, leaving only the probes this test causes.
    int before = server.CountRequests("HEAD", InternetChecker::TestUrls()[0].substr(server.baseUrl().size()));
    EXPECT_EQ(ask(), std::optional<bool>(true));
    EXPECT_EQ(ask(), std::optional<bool>(true));
    int probes = server.CountRequests("HEAD", InternetChecker::TestUrls()[0].substr(server.baseUrl().size())) - before;
    // Two questions, one request: the second answer came from the cache.
    EXPECT_EQ(probes, 1);
    world.time().timeScale = 0;  // paused games keep the cache
    // Ten seconds is twice the cache time, yet at time scale 0 none of it counts as game time.
    world.RunFor(10);
    EXPECT_TRUE(loop->cachedInternetStatus);
    world.time().timeScale = 1;
    // Just over the five seconds. The stored answer must vanish by itself, before anyone asks
    // again.
    world.RunFor(5.1f);
    EXPECT_FALSE(loop->cachedInternetStatus);
    EXPECT_EQ(ask(), std::optional<bool>(true));
    // Still measured from the first count: one probe before the expiry and one after it make 2.
    EXPECT_EQ(server.CountRequests("HEAD", InternetChecker::TestUrls()[0].substr(server.baseUrl().size())) - before, 2);
}

TEST_F(GameLoopTest, OfflineSwitchesSkipTheAdsWithAWarning) {
    // The server stays reachable but answers 500, which must count as being offline. All URLs are
    // changed, so that no other one can report a connection.
    for (const auto& url : InternetChecker::TestUrls()) server.SetStatus(url.substr(server.baseUrl().size()), 500);
    // With the entry gate open, the failed probe is what keeps the ad away; with the gate closed
    // the test would pass without any probe.
    manifest->isStartGameAdToShow = "true";
    engine::LogCapture log;
    engine::GameObject* tree = MakeTree("Zipper");
    ASSERT_TRUE(loop->EnterGame(tree, "s", false, true));
    Settle();
    EXPECT_TRUE(ads.asked.empty());
    EXPECT_TRUE(log.Contains("No valid internet connection detected — skipping ad and continuing game start."));
    EXPECT_TRUE(tree->activeSelf());
}

TEST_F(GameLoopTest, LeavingOfflineShowsTheGameTheLoadingScreenOrTheHomeEveryFrame) {
    for (const auto& url : InternetChecker::TestUrls()) server.SetStatus(url.substr(server.baseUrl().size()), 500);
    engine::Ref<engine::GameObject> tree = MakeTree("Zipper");
    ASSERT_TRUE(loop->EnterGame(tree, "s", false, true));
    Settle();
    ASSERT_TRUE(loop->ExitGame());
    // Steps frame by frame in place of Settle, because a gap of a single frame would be gone by
    // the time the switch is over.
    for (int i = 0; i < 3000 && loop->switching(); ++i) {
        world.Frame();
        // The tree may be destroyed during this loop, so the Ref is tested before it is used.
        bool shown = (tree && tree->activeSelf()) || loop->LoadingSplash->activeSelf() || HomeVisible();
        ASSERT_TRUE(shown) << "an empty frame " << i << " frames into the exit";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(HomeVisible());
}

TEST_F(GameLoopTest, HomeButtonLeavesAndRunsTheSoapHook) {
    int resets = 0;
    // The tree below is called SoapCutting(Clone), which corresponds to the prefab name and not to
    // the spaced game name.
    GameRegistry::Register({MiniGameData{.gameName = "Soap Cutting", .prefab = "SoapCutting"},
                            [&resets](engine::GameObject*) { ++resets; }});
    auto* buttonGo = engine::GameObject::Create("Home");
    auto* button = buttonGo->AddComponent<btnHome>();
    engine::GameObject* tree = MakeTree("SoapCutting");
    ASSERT_TRUE(loop->EnterGame(tree, "s", false, true));
    Settle();
    // Stands for a press while the game is paused; the button has to set the clock going again.
    world.time().timeScale = 0;
    button->btnHomePress();
    // Checked before any frame runs: the hook and the time scale belong to the press, not to the
    // exit that follows it.
    EXPECT_EQ(resets, 1);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.f);
    Settle();
    world.Frame();
    EXPECT_FALSE(loop->currentGame);

    // Destroyed at once and not at the end of the frame, so the very next press finds no manager.
    // loop dangles from here on and must not be used.
    DestroyImmediate(loop->gameObject());
    engine::LogCapture log;
    button->btnHomePress();
    EXPECT_TRUE(log.Contains("GameLoopManager ins is null"));
}

TEST_F(GameLoopTest, TheExitAdIsShownWithTheHomeBackBehindItAndTheGameSwitchedOff) {
    // Only the exit gate is opened. The entry asks for nothing, so the single request expected
    // below is the one made on leaving.
    manifest->isBackGameAdToShow = "true";
    engine::Ref<engine::GameObject> tree = MakeTree("Zipper");
    ASSERT_TRUE(loop->EnterGame(tree, "s", false, true));
    Settle();
    ASSERT_FALSE(HomeVisible());
    struct Seen {
        bool home, treeAlive, treeActive, overlay;
    };
    std::vector<Seen> seen;
    // Runs before the gateway calls closed, so it records the state while the ad would be covering
    // the screen.
    ads.onAsk = [&](const char*) {
        seen.push_back(
            {HomeVisible(), static_cast<bool>(tree), tree && tree->activeSelf(), loop->LoadingSplash->activeSelf()});
    };
    ASSERT_TRUE(loop->ExitGame());
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].home) << "the home is restored behind the ad";
    EXPECT_TRUE(seen[0].treeAlive) << "the game's tree goes only after the ad";
    EXPECT_FALSE(seen[0].treeActive);
    // The tree was still alive during the ad; this frame carries out its destruction.
    world.Frame();
    EXPECT_FALSE(tree);
    EXPECT_TRUE(HomeVisible());
}

TEST_F(GameLoopTest, TheOptionsPanelPausesAndResumesGameTime) {
    auto* game = engine::GameObject::Create("Game");
    auto* screen = engine::GameObject::Create("OptionsScreen", game->transform());
    auto* panel = game->AddComponent<OptionsPanel>();
    panel->OptionsScreen = screen;
    world.Frame();
    // The test gave the screen no CanvasGroup, so finding one shows that the panel added it.
    auto* group = screen->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);  // hidden through the first frames, never flashing
    // Long enough for the panel to switch the screen off. The alpha has to be back at 1 by then,
    // or the screen would open invisible later.
    world.RunFor(0.12f);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);

    // A wait of game time started before the pause stands still while the panel is open.
    bool waited = false;
    panel->Invoke("Wait", 0.5f, [&waited] { waited = true; });
    panel->btnOptions();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    // Four times the wait's half second, but at time scale 0 nothing of it elapses.
    world.RunFor(2.f);
    EXPECT_FALSE(waited);
    panel->btnOptions();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    // No game time passed in the pause, so nearly the full 0.5 seconds is still to run, and 0.55
    // covers it.
    world.RunFor(0.55f);
    EXPECT_TRUE(waited);

    // The spinner's scene pauses its toy instead of the clock.
    static int builds = 0;
    // Static because the scene builder captures nothing; this is how the test gets hold of an
    // object made inside it.
    static engine::GameObject* spinnerScreen = nullptr;
    engine::SceneManager::AddScene("FidgetSpinner", [](engine::Scene) {
        ++builds;
        auto* root = engine::GameObject::Create("SpinnerGame");
        spinnerScreen = engine::GameObject::Create("OptionsScreen", root->transform());
        root->AddComponent<OptionsPanel>()->OptionsScreen = spinnerScreen;
    });
    engine::SceneManager::LoadScene("FidgetSpinner");
    // Covers both the scene load and the short delay after which the new panel hides its screen.
    world.RunFor(0.2f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FidgetSpinner");
    std::vector<bool> spinning;
    int listener = OptionsPanel::fidgetSpinnerSpinning.Add([&spinning](bool on) { spinning.push_back(on); });
    auto* spinnerPanel = spinnerScreen->transform()->parent()->gameObject()->GetComponent<OptionsPanel>();
    spinnerPanel->btnOptions();
    EXPECT_TRUE(spinnerScreen->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    spinnerPanel->btnOptions();
    EXPECT_FALSE(spinnerScreen->activeSelf());
    // Opening the panel sends false and closing it sends true, while the time scale stays at 1.
    EXPECT_EQ(spinning, (std::vector<bool>{false, true}));
    // The event is static and the listener writes to a local vector, so it has to be removed
    // before the test returns.
    OptionsPanel::fidgetSpinnerSpinning.Remove(listener);
}

// Counts every copy that ever woke, even one destroyed since, which a search for living objects
// would miss.
struct CountsAwake : engine::Behaviour {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST_F(GameLoopTest, RestartHoldersRecreateTheirGamesFromTheTemplates) {
    engine::Assets::RegisterTemplate("GameLoopTestWork", [](engine::TemplateBuilder& b) {
        auto* root = b.Object("Work");
        root->AddComponent<CountsAwake>();
        return root;
    });
    // Set to zero after the registration, so that only copies made from here on are counted.
    CountsAwake::awakes = 0;
    // Starts from a value other than the expected 2, so the later check shows that the holder
    // changed it.
    engine::QualitySettings::antiAliasing = 0;
    auto* holderGo = engine::GameObject::Create("Holder");
    // Kept off until gamePrefab is set, since switching the holder on starts its work and the
    // template must be there by then.
    holderGo->SetActive(false);
    auto* holder = holderGo->AddComponent<instantiateGame>();
    holder->gamePrefab = engine::Assets::Template("GameLoopTestWork");
    holderGo->SetActive(true);
    EXPECT_EQ(instantiateGame::instance.get(), holder);
    world.Frame();
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 2);
    EXPECT_EQ(CountsAwake::awakes, 2);  // the throw-away copy and the working one
    ASSERT_TRUE(holder->obj);
    EXPECT_EQ(holder->obj.get(), holder->previousObj.get());
    EXPECT_EQ(holder->obj->transform()->parent(), holderGo->transform());
    EXPECT_TRUE(holder->obj->activeSelf());
    world.Frame();
    // A frame later the throw-away copy is gone: two awoke, one is left.
    EXPECT_EQ(engine::FindObjectsOfType<CountsAwake>().size(), 1u);
    engine::Ref<engine::GameObject> working = holder->obj;
    // The working copy is the holder's child and goes with it; the static instance must then be
    // empty as well.
    engine::Destroy(holderGo);
    world.Frame();
    EXPECT_FALSE(working);
    EXPECT_FALSE(instantiateGame::instance);
    engine::QualitySettings::Reset();

    auto* restartGo = engine::GameObject::Create("Restart");
    auto* restart = restartGo->AddComponent<RestartGameManager>();
    restart->cakeMakergamePrefab = engine::Assets::Template("GameLoopTestWork");
    world.Frame();
    EXPECT_EQ(RestartGameManager::Instance.get(), restart);
    engine::GameObject* cake = restart->LoadCakeMakerGame();
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->name, "Work(Clone)");
    // Unlike the holder above, this manager puts the new game at the top level of the scene.
    EXPECT_EQ(cake->transform()->parent(), nullptr);
    EXPECT_TRUE(cake->activeInHierarchy());
    EXPECT_EQ(restart->LoadCarWashGame(), nullptr);  // no template set
}

TEST_F(GameLoopTest, GameButtonsReloadTheActiveSceneByItsBuildIndex) {
    static int builds = 0;
    // The initialiser of a static runs once per process, so a repeated run of the test needs this
    // reset.
    builds = 0;
    engine::SceneManager::AddScene("GameLoopTestScene", [](engine::Scene) {
        ++builds;
        engine::GameObject::Create("SceneThing");
    });
    engine::SceneManager::LoadScene("GameLoopTestScene");
    world.Frame();
    ASSERT_EQ(builds, 1);
    engine::Ref<engine::GameObject> first = engine::GameObject::Find("SceneThing");
    ASSERT_TRUE(first);
    const int index = engine::SceneManager::GetActiveScene().buildIndex();
    engine::GameObject::Create("Buttons")->AddComponent<GameButtons>()->RestartGame();
    // The reload is not expected within the call; two frames are allowed for the old scene to go
    // and the new one to be built.
    world.Frame();
    world.Frame();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    // An object of the same name exists again although the first has gone, so the scene was
    // rebuilt and not just kept.
    EXPECT_NE(engine::GameObject::Find("SceneThing"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), index);
}

TEST_F(GameLoopTest, AGameTreeBringsItsOwnLightingAndCanPutTheSceneBack) {
    using R = engine::RenderSettings;
    R::Reset();
    // No shader is needed, because the test only compares which material is set.
    auto oldSky = std::make_shared<engine::Material>(nullptr);
    R::skybox = oldSky;
    R::fog = true;
    // Fog on and flat ambient light both differ from what the applier sets, so applying and
    // restoring each leave a visible change.
    R::ambientMode = engine::AmbientMode::Flat;
    const engine::Color oldSkyColour = R::ambientSkyColor;
    const auto before = MiniGameLightingApplier::LightingSnapshot::Capture();

    auto* tree = engine::GameObject::Create("Tree");
    // Off while the applier is being filled in: it applies its values when the tree is switched
    // on.
    tree->SetActive(false);
    auto* light = engine::GameObject::Create("Sun", tree->transform())->AddComponent<engine::Light>();
    auto* applier = tree->AddComponent<MiniGameLightingApplier>();
    applier->sunSource = light;
    applier->skyColor = engine::Color(0.2f, 0.4f, 0.6f, 1.f);
    applier->restorePreviousOnDisable = true;
    tree->SetActive(true);
    EXPECT_EQ(R::skybox, oldSky) << "no material of its own: the sky stays";
    EXPECT_EQ(R::sun.get(), light);
    EXPECT_EQ(R::ambientMode, engine::AmbientMode::Trilight);
    EXPECT_EQ(R::ambientSkyColor, engine::Color(0.2f, 0.4f, 0.6f, 1.f));
    // From here on the values are the applier's defaults, as only the sun and the sky colour were
    // set above. 190 of 255 is about 0.745.
    EXPECT_EQ(R::ambientEquatorColor, engine::Color(190 / 255.f, 190 / 255.f, 190 / 255.f, 1.f));
    EXPECT_EQ(R::ambientGroundColor, engine::Color::black);
    EXPECT_FALSE(R::fog);
    EXPECT_FLOAT_EQ(R::haloStrength, 0.5f);
    EXPECT_EQ(R::subtractiveShadowColor, engine::Color(126 / 255.f, 139 / 255.f, 177 / 255.f, 1.f));

    tree->SetActive(false);  // restores what was there before
    EXPECT_EQ(R::skybox, oldSky);
    EXPECT_TRUE(R::fog);
    EXPECT_EQ(R::ambientMode, engine::AmbientMode::Flat);
    EXPECT_EQ(R::ambientSkyColor, oldSkyColour);
    EXPECT_EQ(R::sun.get(), before.sun.get());

    // Without the restore flag the game's lighting stays after it, as the games expect; a given
    // material replaces the sky.
    auto ownSky = std::make_shared<engine::Material>(nullptr);
    applier->skyboxMaterial = ownSky;
    applier->restorePreviousOnDisable = false;
    // The restore above put oldSky back, so finding ownSky after this round shows that it was
    // applied now and left in place.
    tree->SetActive(true);
    tree->SetActive(false);
    EXPECT_EQ(R::skybox, ownSky);
    EXPECT_FALSE(R::fog);

    // The design-time capture copies the scene's values into the settings.
    R::fog = true;
    R::reflectionBounces = 3;
    applier->CaptureCurrentLightingIntoInspector();
    EXPECT_TRUE(applier->fog);
    EXPECT_EQ(applier->reflectionBounces, 3);
    EXPECT_EQ(applier->skyboxMaterial, ownSky);
    // These settings are static and would otherwise carry over into later tests.
    R::Reset();
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

// A toy's own restart: the running tree goes at the end of the frame, a new one from the running
// game's template runs at once and is the running game; nothing to restart gives false.
TEST_F(GameLoopTest, RestartCurrentGameReplacesTheRunningTreeFromItsTemplate) {
    engine::LogCapture log;
    // No game has been entered yet, so the call must refuse and say so in the log.
    EXPECT_FALSE(RestartCurrentGame());
    EXPECT_TRUE(log.Contains("no running game to restart"));

    engine::Assets::RegisterTemplate("RestartTestToy",
                                     [](engine::TemplateBuilder& b) { return b.Object("RestartTestToy"); });
    engine::GameObject* prefab = engine::Assets::Template("RestartTestToy");
    ASSERT_NE(prefab, nullptr);
    // The restart builds its new tree from this field, so it has to be set as the tile would set
    // it.
    loop->currentGamePrefab = prefab;
    engine::Ref<engine::GameObject> tree =
        engine::Instantiate(prefab, engine::Vector3::zero, engine::Quaternion::identity);
    tree->SetActive(false);
    ASSERT_TRUE(loop->CheckInternetAndEnterGame(tree.get(), "RestartTestToy firstSession", false, false));
    Settle();
    ASSERT_EQ(loop->currentGame.get(), tree.get());

    ASSERT_TRUE(RestartCurrentGame());
    // Read before any frame runs: the replacement is already the running game while the old tree
    // is still waiting to be destroyed.
    engine::Ref<engine::GameObject> fresh = loop->currentGame;
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.get(), tree.get());
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->name, "RestartTestToy(Clone)");
    world.Frame();
    EXPECT_FALSE(tree);
    EXPECT_EQ(CurrentGame(), fresh.get());

    // Not while a switch is under way.
    ASSERT_TRUE(loop->ExitGame());
    EXPECT_FALSE(RestartCurrentGame());
    // Lets the exit finish before the fixture is taken down.
    Settle();
}

}  // namespace
}  // namespace shell
