/*
 * Checks the launch in simulated time: first the splash and its prefs handler, then the sequence
 * that follows the reading of the manifest. The sequence tests share a fixture of switched-off
 * objects and watch when each comes on. Reading the manifest takes real time as well as game time,
 * so the fixture runs frames until the holder reports that it is done, and later steps are timed
 * from that moment. The online test talks to a local content server.
 */
#include "shell/startup.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/net/reachability.h"
#include "engine/testing/world.h"
#include "platform/settings.h"
#include "shell/dynamic_games.h"
#include "shell/game_loop.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

using engine::PlayerPrefs;

std::filesystem::path TestData() { return std::filesystem::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"; }

// Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened yields an
// empty string rather than an error.
std::string ServedManifest() {
    std::ifstream in(TestData() / "Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Splash, WritesItsKeysAndLoadsHomeAfterTwoSeconds) {
    engine::testing::World world;
    int home = engine::SceneManager::AddScene("HomeForSplashTest",
                                              [](engine::Scene) { engine::GameObject::Create("HomeRoot"); });
    // Both keys are set beforehand to tell the two kinds of write apart: the favourite flag must
    // keep its \"Yes\", while the panel flag must go from 5 back to 0.
    PlayerPrefs::SetString("HasFavoriteGame", "Yes");
    PlayerPrefs::SetInt("ShowUpdatePanel", 5);
    auto* splash = engine::GameObject::Create("Splash")->AddComponent<SplashScreen>();
    splash->homeSceneIndex = home;
    auto* keeper = engine::GameObject::Create("Prefs")->AddComponent<PlayerPrefsHandler>();
    auto* second = engine::GameObject::Create("Prefs2")->AddComponent<PlayerPrefsHandler>();
    (void)second;
    world.Frame();
    EXPECT_EQ(PlayerPrefs::GetString("HasFavoriteGame"), "Yes");
    EXPECT_EQ(PlayerPrefs::GetInt("ShowUpdatePanel"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("DownLoadNewGames"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("AdServerFileValue"), 1);
    EXPECT_EQ(PlayerPrefsHandler::instance.get(), keeper);
    EXPECT_EQ(engine::GameObject::Find("Prefs2"), nullptr);  // a second copy destroys itself
    // 1.9 s stops just short of the splash's 2 s wait and the next 0.2 s passes it. The extra
    // frames give the asynchronous load time to finish.
    world.RunFor(1.9f);
    EXPECT_EQ(engine::GameObject::Find("HomeRoot"), nullptr);
    world.RunFor(0.2f);
    world.RunFrames(3);
    EXPECT_NE(engine::GameObject::Find("HomeRoot"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Prefs"), nullptr);  // survives the scene load
}

class StartupSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::RegisterText(DynamicControl::DynamicGames::kBuiltInResource, ServedManifest());
        auto* home = engine::GameObject::Create("Home");
        loop = home->AddComponent<GameLoopManager>();
        loop->GamesListing = Off("GamesListing");
        holderGo = engine::GameObject::Create("Manifest");
        // The holder stays off so that a test can choose the network state before reading starts.
        holderGo->SetActive(false);
        holder = holderGo->AddComponent<DynamicControl::DynamicGames>();
        holder->firebase = Off("Firebase");
        holder->Gameanalytics = Off("GameAnalytics");
        holder->Ads = Off("Ads");
    }
    engine::GameObject* Off(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // Runs until the manifest has been read; returns the game time of the read.
    double RunUntilRead() {
        // The short sleep gives work outside the frame loop real time to progress. 5000 rounds of
        // 0.5 ms allow at least 2.5 s before the expectation below fails.
        for (int i = 0; i < 5000 && !holder->isInitialized; ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(holder->isInitialized);
        return world.time().time;
    }
    engine::testing::World world;
    GameLoopManager* loop = nullptr;
    engine::GameObject* holderGo = nullptr;
    DynamicControl::DynamicGames* holder = nullptr;
};

TEST_F(StartupSequenceTest, OfflineLaunchReadsTheBuiltInCopyAndRunsTheTimeline) {
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    holderGo->SetActive(true);
    double read = RunUntilRead();
    EXPECT_NEAR(read, 0.3, 0.05);
    EXPECT_FALSE(PlayerPrefs::HasKey("ManifestSaved"));
    struct Step {
        double at;
        const char* object;
    } steps[] = {{1.0, "GamesListing"}, {2.5, "Firebase"}, {3.5, "GameAnalytics"}, {4.5, "Ads"}};
    for (auto& s : steps) {
        // The run length is computed from the current time, so rounding to whole frames does not
        // add up over the steps. It stops 0.05 s before the step is due, and the 0.1 s that
        // follows crosses it.
        world.RunFor(static_cast<float>(read + s.at - 0.05 - world.time().time));
        // The objects exist from SetUp on but are switched off, so this relies on Find returning
        // active objects only.
        EXPECT_FALSE(engine::GameObject::Find(s.object)) << s.object << " too early";
        world.RunFor(0.1f);
        EXPECT_TRUE(engine::GameObject::Find(s.object)) << s.object << " at " << s.at;
    }
    // The override is static and would otherwise carry over into the next test.
    engine::Reachability::SetOverride(std::nullopt);
}

TEST_F(StartupSequenceTest, OnlineLaunchFetchesAndSavesAndABrokenManifestFallsBack) {
    tools::ContentServer server(TestData());
    ASSERT_GT(server.Start(), 0);
    platform::ScopedSettings settings;
    platform::Settings::SetContentHost(server.baseUrl());
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    holderGo->SetActive(true);
    RunUntilRead();
    EXPECT_EQ(PlayerPrefs::GetInt("ManifestSaved"), 1);
    EXPECT_FALSE(holder->mainList.empty());

    // A server that answers with something that is not a manifest: refused, the built-in copy is
    // read, nothing saved.
    PlayerPrefs::DeleteAll();
    engine::Assets::RegisterText(DynamicControl::DynamicGames::kBuiltInResource, ServedManifest());
    auto* second = engine::GameObject::Create("Manifest2")->AddComponent<DynamicControl::DynamicGames>();
    // The address answers with a success status, so the refusal has to come from the content and
    // not from the status code.
    second->url = server.baseUrl() + "/test/status/200";
    engine::LogCapture log;
    second->isInitialized = false;
    // RunUntilRead polls whatever holder points to, so it is redirected to the new copy.
    holder = second;
    RunUntilRead();
    EXPECT_TRUE(log.Contains("manifest refused"));
    EXPECT_FALSE(PlayerPrefs::HasKey("ManifestSaved"));

    // A host that never stops sending: the transfer stops at the manifest's limit, the built-in
    // copy is read.
    auto* third = engine::GameObject::Create("Manifest3")->AddComponent<DynamicControl::DynamicGames>();
    // A chunked response does not announce its length, so the limit can only be applied while the
    // bytes arrive, long before all 2,000,000,000 are sent.
    third->url = server.baseUrl() + "/test/stream?bytes=2000000000&chunk=65536&chunked=1";
    holder = third;
    RunUntilRead();
    EXPECT_TRUE(log.Contains("Response larger than " + std::to_string(DynamicControl::Manifest::kMaxBytes) + " bytes"));
    EXPECT_EQ(PlayerPrefs::GetInt("IsDataDownloadFromServer"), 0);
    EXPECT_FALSE(third->mainList.empty());
    engine::Reachability::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace shell
