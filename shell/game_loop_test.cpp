#include "shell/game_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "platform/settings.h"
#include "shell/ad_gateway.h"
#include "shell/dynamic_games.h"
#include "shell/internet_checker.h"
#include "shell/loading.h"
#include "shell/mini_game_data.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

struct FakeAds : AdGateway {
    std::vector<std::string> asked;
    bool fail = false;
    void Answer(const char* what, Callback closed, Callback failed) {
        asked.push_back(what);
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

class GameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        settings.emplace();
        platform::Settings::SetContentHost(server.baseUrl());
        InternetChecker::ResetTestUrls();
        AdGateway::Install(&ads);

        auto* home = engine::GameObject::Create("Home");
        loop = home->AddComponent<GameLoopManager>();
        // The holder's flags only; asleep, so it fetches nothing.
        auto* manifestGo = engine::GameObject::Create("Manifest");
        manifestGo->SetActive(false);
        manifest = manifestGo->AddComponent<DynamicControl::DynamicGames>();
        DynamicControl::DynamicGames::ins = manifest;
        auto* screen = engine::GameObject::Create("GamesScreen");
        screen->AddComponent<engine::Canvas>();
        loop->GamesScreen = screen;
        loop->MainCamera = engine::GameObject::Create("MainCamera");
        loop->EventSystem = engine::GameObject::Create("EventSystem");
        auto* overlay = engine::GameObject::Create("Loading");
        overlay->AddComponent<Loading>();
        loop->LoadingSplash = overlay;
    }
    void TearDown() override {
        AdGateway::Uninstall(&ads);
        InternetChecker::ResetTestUrls();
        GameRegistry::Clear();
    }

    // The tile's side of the contract: overlay shown, tree made and switched off.
    engine::GameObject* MakeTree(const std::string& name) {
        loop->ActivateLoadingSplash();
        auto* tree = engine::GameObject::Create(name + "(Clone)");
        tree->SetActive(false);
        return tree;
    }

    // Frames until the switch is over (with a short real wait while a probe is on the wire).
    void Settle() {
        for (int i = 0; i < 3000 && loop->switching(); ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(loop->switching());
    }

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
    engine::Ref<engine::GameObject> tree = MakeTree("Zipper");
    ASSERT_TRUE(loop->CheckInternetAndEnterGame(tree, "Zipper firstSession", false, true));
    // A second switch while this one runs is refused and its tree discarded.
    engine::Ref<engine::GameObject> other = MakeTree("Piano");
    EXPECT_FALSE(loop->EnterGame(other, "Piano firstSession", false, true));
    Settle();
    EXPECT_FALSE(other);
    EXPECT_TRUE(tree->activeSelf());
    EXPECT_EQ(loop->currentGame.get(), tree.get());
    EXPECT_FALSE(HomeVisible());
    EXPECT_FALSE(loop->LoadingSplash->activeSelf());
    EXPECT_TRUE(ads.asked.empty());  // the entry gate is off by default

    engine::LogCapture log;
    ASSERT_TRUE(loop->ExitGame());
    EXPECT_TRUE(loop->LoadingSplash->activeSelf());
    Settle();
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
    struct Case {
        const char* name;
        bool unlocked;
        int sessionValue;
        bool showAd;
        std::vector<std::string> asked;
    } cases[] = {
        {"SoapCutting", false, 0, true, {"start", "back"}},
        {"Zipper", false, 0, true, {"specific", "specific"}},
        {"Zipper", true, 0, true, {"specific"}},             // a package game: no entry ad
        {"Zipper", true, 2, true, {"specific", "specific"}}, // ...unless its session key holds 2
        {"Zipper", false, 0, false, {"specific"}},           // the next-game bridge: exit ad only
    };
    for (auto& c : cases) {
        ads.asked.clear();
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
    engine::GameObject* tree = MakeTree("Zipper");
    ASSERT_TRUE(loop->EnterGame(tree, "s", false, true));
    Settle();
    EXPECT_TRUE(tree->activeSelf());
}

TEST_F(GameLoopTest, ConnectivityAnswerIsCachedForFiveSecondsOfGameTime) {
    auto ask = [&] {
        std::optional<bool> answer;
        loop->GetCachedInternetStatus([&](bool ok) { answer = ok; }, 5.f);
        for (int i = 0; i < 3000 && !answer; ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer;
    };
    int before = server.CountRequests("HEAD", InternetChecker::TestUrls()[0].substr(server.baseUrl().size()));
    EXPECT_EQ(ask(), std::optional<bool>(true));
    EXPECT_EQ(ask(), std::optional<bool>(true));
    int probes = server.CountRequests("HEAD", InternetChecker::TestUrls()[0].substr(server.baseUrl().size())) - before;
    EXPECT_EQ(probes, 1);
    world.time().timeScale = 0;  // paused games keep the cache
    world.RunFor(10);
    EXPECT_TRUE(loop->cachedInternetStatus);
    world.time().timeScale = 1;
    world.RunFor(5.1f);
    EXPECT_FALSE(loop->cachedInternetStatus);
    EXPECT_EQ(ask(), std::optional<bool>(true));
    EXPECT_EQ(server.CountRequests("HEAD", InternetChecker::TestUrls()[0].substr(server.baseUrl().size())) - before, 2);
}

TEST_F(GameLoopTest, OfflineSwitchesSkipTheAdsWithAWarning) {
    for (const auto& url : InternetChecker::TestUrls()) server.SetStatus(url.substr(server.baseUrl().size()), 500);
    manifest->isStartGameAdToShow = "true";
    engine::LogCapture log;
    engine::GameObject* tree = MakeTree("Zipper");
    ASSERT_TRUE(loop->EnterGame(tree, "s", false, true));
    Settle();
    EXPECT_TRUE(ads.asked.empty());
    EXPECT_TRUE(log.Contains("No valid internet connection detected — skipping ad and continuing game start."));
    EXPECT_TRUE(tree->activeSelf());
}

TEST_F(GameLoopTest, HomeButtonLeavesAndRunsTheSoapHook) {
    int resets = 0;
    GameRegistry::Register({MiniGameData{.gameName = "Soap Cutting", .prefab = "SoapCutting"},
                            [&resets](engine::GameObject*) { ++resets; }});
    auto* buttonGo = engine::GameObject::Create("Home");
    auto* button = buttonGo->AddComponent<btnHome>();
    engine::GameObject* tree = MakeTree("SoapCutting");
    ASSERT_TRUE(loop->EnterGame(tree, "s", false, true));
    Settle();
    world.time().timeScale = 0;
    button->btnHomePress();
    EXPECT_EQ(resets, 1);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.f);
    Settle();
    world.Frame();
    EXPECT_FALSE(loop->currentGame);

    DestroyImmediate(loop->gameObject());
    engine::LogCapture log;
    button->btnHomePress();
    EXPECT_TRUE(log.Contains("GameLoopManager ins is null"));
}

}  // namespace
}  // namespace shell
