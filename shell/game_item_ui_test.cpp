/*
 * Runs catalogue tiles against a local content server and a real GameLoopManager, following them
 * from Setup through a tap to the game tree that is entered. The fixture points the content host
 * at the server, so request counts show whether a package came over the network or from the file
 * cached in dataDir. Switches and downloads take several frames, so a test starts one and then
 * steps the world with Until or Entered before it checks the outcome.
 */
#include "shell/game_item_ui.h"

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "platform/settings.h"
#include "shell/dynamic_games.h"
#include "shell/game_loop.h"
#include "shell/home_scene.h"
#include "shell/internet_checker.h"
#include "shell/loading.h"
#include "shell/screen_fit.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

class GameTileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server must run first: its base URL becomes the content host, and a package tile's
        // url starts with it.
        ASSERT_GT(server.Start(), 0);
        settings.emplace();
        platform::Settings::SetContentHost(server.baseUrl());
        InternetChecker::ResetTestUrls();
        GameItemUI::ResetShared();
        // The process id keeps parallel test runs apart. Tests in one process share the folder
        // name, so it is emptied each time; a destructor.pvpkg left by an earlier test could
        // otherwise be loaded without the GET that the next one counts.
        dataDir = fs::path(::testing::TempDir()) / ("tile-data-" + std::to_string(getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        savedDataPath = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dataDir.string());
        RegisterShell();
        engine::Assets::RegisterTemplate("TileTestGame",
                                         [](engine::TemplateBuilder& b) { return b.Object("TileTestGame"); });
        engine::Assets::RegisterTemplate("Destructor",
                                         [](engine::TemplateBuilder& b) { return b.Object("Destructor"); });

        auto* home = engine::GameObject::Create("Home");
        loop = home->AddComponent<GameLoopManager>();
        auto* manifestGo = engine::GameObject::Create("Manifest");
        manifestGo->SetActive(false);
        DynamicControl::DynamicGames::ins = manifestGo->AddComponent<DynamicControl::DynamicGames>();
        loop->GamesScreen = engine::GameObject::Create("GamesScreen");
        loop->GamesScreen->AddComponent<engine::Canvas>();
        auto* overlay = engine::GameObject::Create("Loading");
        overlay->AddComponent<Loading>();
        loop->LoadingSplash = overlay;
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath(savedDataPath);
        InternetChecker::ResetTestUrls();
        Packages::Clear();
    }

    GameItemUI* Tile(const MiniGameData& record) {
        auto* go =
            engine::Instantiate(engine::Assets::Template(HomeScene::kTileTemplate), loop->GamesScreen->transform());
        auto* tile = go->GetComponent<GameItemUI>();
        tile->Setup(record);
        return tile;
    }
    static MiniGameData Package() {
        MiniGameData d;
        d.gameName = "Destructor";
        d.assetbundleName = "destructor.pvpkg";
        d.IamAssetbundlegame = true;
        return d;
    }
    // Frames (with a short real wait while requests are on the wire) until cond holds.
    bool Until(const std::function<bool()>& cond) {
        // At most 4000 frames with at least 1 ms of sleep each, so a condition that is never met
        // fails after 4 seconds or more. One that holds at the start costs no frame. It is
        // evaluated once more for the result, so it must not change what it checks.
        for (int i = 0; i < 4000 && !cond(); ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cond();
    }
    // The name alone is not enough, because currentGame is set before switching() falls at the end
    // of DelayedEnterGame. Names are those of the instantiated copy, such as
    // "TileTestGame(Clone)".
    bool Entered(const char* tree) {
        return Until([&] { return loop->currentGame && loop->currentGame->name == tree && !loop->switching(); });
    }

    // Members are destroyed in reverse order, so the settings go before the server they point to,
    // and the world goes last.
    engine::testing::World world;
    tools::ContentServer server{fs::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"};
    std::optional<platform::ScopedSettings> settings;
    fs::path dataDir;
    std::string savedDataPath;
    GameLoopManager* loop = nullptr;
    const std::string packagePath = std::string(tools::ContentServer::kBundlesPath) + "destructor.pvpkg";
};

// A name of one or two lines, in any script, is drawn whole inside its card.
TEST_F(GameTileTest, ANameThatNeedsTwoLinesFitsItsTile) {
    const char* names[] = {"Recharge Yourself", "Satisfying Slime Simulator", "Schleimsimulator für Zuhause",
                           "ストレス解消スライムシミュレーター", "超级解压史莱姆模拟器游戏"};
    for (const char* name : names) {
        MiniGameData d;
        d.gameName = name;
        GameItemUI* tile = Tile(d);
        world.Frame();
        auto* text = tile->transform()->Find("Card")->Find("Name")->gameObject()->GetComponent<engine::Text>();
        ASSERT_TRUE(text);
        const engine::Rect box = text->settings().rect;
        const engine::TextLayout& layout = text->layout();
        for (const auto& c : layout.characters()) EXPECT_GE(c.line, 0) << name << ": a character is cut off";
        // Checks the rectangles that are drawn, with one unit of slack on each side. With box.x 10
        // and a width of 100, a quad may span 9 to 111.
        for (const auto& q : layout.quads()) {
            EXPECT_GE(q.rect.x, box.x - 1) << name;
            EXPECT_LE(q.rect.x + q.rect.width, box.x + box.width + 1) << name;
            EXPECT_GE(q.rect.y, box.y - 1) << name;
            EXPECT_LE(q.rect.y + q.rect.height, box.y + box.height + 1) << name;
        }
        EXPECT_LE(layout.lineCount(), 2) << name;
        engine::Destroy(tile->gameObject());
    }
}

TEST_F(GameTileTest, ABuiltInTileEntersItsGameAndOneWithoutTemplateOnlyLogs) {
    engine::PlayerPrefs::SetInt("Tap Testfirstsession", 7);
    MiniGameData record;
    record.gameName = "Tap Test";
    record.prefab = "TileTestGame";
    record.isNewGame = true;
    GameItemUI* tile = Tile(record);
    EXPECT_EQ(tile->gameObject()->name, "Tap Test");
    // The default of -1 stands for a missing key, so 0 can only come from a stored value; the 7
    // set above is under a key that differs in the case of one letter.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tap TestfirstSession", -1), 0);
    EXPECT_TRUE(tile->NewTag->activeSelf());
    EXPECT_FALSE(tile->isGameLocked());
    tile->actionButton->onClick.Invoke();
    ASSERT_TRUE(loop->switching());
    MiniGameData other;
    other.gameName = "Second Tap";
    other.prefab = "Destructor";
    {
        engine::LogCapture refused;
        Tile(other)->ActivatePrefab();  // refused while the first switch runs: no entry, so no event
        // This text has the game's name without quotes, so it is the tile's own refusal and not
        // the warning of CheckInternetAndEnterGame, which puts the tree's name in quotes.
        EXPECT_TRUE(refused.Contains("a game switch is under way; Second Tap is not entered"));
        EXPECT_FALSE(refused.Contains("Ref_Second_Tap_enter"));
    }
    ASSERT_TRUE(Entered("TileTestGame(Clone)"));
    EXPECT_EQ(engine::GameObject::Find("Destructor(Clone)"), nullptr);
    EXPECT_TRUE(loop->currentGame->activeSelf());
    EXPECT_EQ(loop->currentGamePrefab.get(), engine::Assets::Template("TileTestGame"));

    ASSERT_TRUE(loop->ExitGame());
    ASSERT_TRUE(Until([&] { return !loop->switching(); }));
    MiniGameData missing;
    missing.gameName = "Not Yet Built";
    missing.prefab = "NoSuchTemplate";
    GameItemUI* lonely = Tile(missing);
    engine::LogCapture log;
    lonely->ActivatePrefab();
    EXPECT_TRUE(log.Contains("Unable to start Not Yet Built: game prefab is missing."));
    EXPECT_FALSE(loop->switching());

    // A press that became a long press is no tap.
    tile->longPressReady = [] { return false; };
    // The tile entered its game above, so its template is known and only the handler's answer can
    // hold it back.
    tile->ActivatePrefab();
    EXPECT_FALSE(loop->switching());
}

TEST_F(GameTileTest, APackageGameIsDownloadedCachedAndEntered) {
    GameItemUI* tile = Tile(Package());
    GameItemUI* copy = Tile(Package());  // the favourites' copy shares the address
    EXPECT_TRUE(tile->isGameLocked());
    EXPECT_TRUE(tile->Am_i_Unlocked);
    EXPECT_EQ(tile->url, server.baseUrl() + packagePath);
    // The index goes by game name: both tiles are named Destructor and share 0 instead of taking 0
    // and 1.
    EXPECT_EQ(tile->MysteryIndex, 0);
    EXPECT_EQ(copy->MysteryIndex, 0);
    tile->Unlock();  // what the mystery box does

    tile->ActivatePrefab();
    EXPECT_TRUE(tile->downloading());
    EXPECT_FALSE(tile->actionButton->interactable());
    EXPECT_TRUE(tile->downloadIcon->gameObject()->activeSelf());
    auto* squash = tile->GetComponentInChildren<UIButtonSmoothScale>(true);
    ASSERT_NE(squash, nullptr);
    EXPECT_FALSE(squash->enabled()) << "no press squash while the package downloads";
    ASSERT_TRUE(Entered("Destructor(Clone)"));
    EXPECT_TRUE(squash->enabled());
    EXPECT_TRUE(tile->actionButton->interactable());
    EXPECT_FALSE(tile->downloadIcon->gameObject()->activeSelf());
    // The copy was never tapped; the template reached it because it waits on the same address, and
    // one GET served both.
    EXPECT_EQ(copy->itemPrefab.get(), engine::Assets::Template("Destructor"));
    EXPECT_TRUE(fs::exists(dataDir / "destructor.pvpkg"));
    EXPECT_EQ(server.CountRequests("GET", packagePath), 1);

    // Next launch: new tiles load the cached file without the network.
    ASSERT_TRUE(loop->ExitGame());
    ASSERT_TRUE(Until([&] { return !loop->switching() && !loop->currentGame; }));
    // Empties the shared tile maps, so the new tile cannot count on what the earlier ones left
    // there. The package file stays in dataDir.
    GameItemUI::ResetShared();
    GameItemUI* again = Tile(Package());
    again->Unlock();
    again->ActivatePrefab();
    ASSERT_TRUE(Entered("Destructor(Clone)"));
    EXPECT_EQ(server.CountRequests("GET", packagePath), 1);
}

TEST_F(GameTileTest, DestroyingATileCancelsItsDownload) {
    server.SetHang(packagePath);
    // A Ref turns false once its object is destroyed, which is checked below; a plain pointer
    // could not show that.
    engine::Ref<GameItemUI> tile = Tile(Package());
    GameItemUI* copy = Tile(Package());
    tile->Unlock();
    engine::LogCapture log;
    tile->ActivatePrefab();
    // The tile is destroyed only when the request has reached the server, so the cancel hits a
    // transfer under way and not one still to be sent.
    ASSERT_TRUE(Until([&] { return server.CountRequests("GET", packagePath) == 1; }));
    ASSERT_TRUE(tile->downloading());
    engine::Destroy(tile->gameObject());
    world.RunFrames(30);
    EXPECT_FALSE(tile);
    EXPECT_FALSE(copy->itemPrefab);
    EXPECT_FALSE(loop->switching());
    EXPECT_FALSE(loop->currentGame);
    EXPECT_FALSE(fs::exists(dataDir / "destructor.pvpkg"));
    EXPECT_FALSE(log.Contains("Error downloading asset bundle"));
    EXPECT_FALSE(log.Contains("Downloaded: "));

    // The address is not left half-fetched: the other tile of the package downloads it afresh.
    server.SetHang(packagePath, false);
    copy->Unlock();
    copy->ActivatePrefab();
    ASSERT_TRUE(Entered("Destructor(Clone)"));
    // One GET from the cancelled download and one from the copy.
    EXPECT_EQ(server.CountRequests("GET", packagePath), 2);
}

TEST_F(GameTileTest, AFailedDownloadLeavesTheTileReadyForAnotherTry) {
    server.SetStatus(packagePath, 404);
    GameItemUI* tile = Tile(Package());
    tile->Unlock();
    engine::LogCapture log;
    tile->ActivatePrefab();
    ASSERT_TRUE(Until([&] { return !tile->downloading(); }));
    EXPECT_TRUE(log.Contains("Error on the get request at: "));
    EXPECT_FALSE(loop->switching());
    EXPECT_FALSE(loop->currentGame);
    EXPECT_TRUE(tile->actionButton->interactable());
    EXPECT_EQ(tile->icon->color, engine::Color(1, 1, 1, 1));
    EXPECT_FALSE(tile->downloadIcon->gameObject()->activeSelf());
    // The body of a 404 answer must not be kept as the package, or the next try would load it from
    // disk.
    EXPECT_FALSE(fs::exists(dataDir / "destructor.pvpkg"));

    server.ClearSwitches();
    tile->actionButton->onClick.Invoke();
    ASSERT_TRUE(Entered("Destructor(Clone)"));
}

}  // namespace
}  // namespace shell
