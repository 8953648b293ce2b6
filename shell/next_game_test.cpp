/*
 * Runs the bridge and its button against a real GameLoopManager, a local content server and an ad
 * gateway that only records requests. The fixture builds a small home scene; tests add tiles,
 * start a game with RunGame, then create a button whose activation registers it and draws the
 * offer. Frames are stepped by hand through `world`, so each test decides when coroutines move on.
 * Captured log lines serve as evidence for steps that leave no other trace.
 */
#include "shell/next_game.h"

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/settings.h"
#include "shell/ad_gateway.h"
#include "shell/catalogue.h"
#include "shell/dynamic_games.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"
#include "shell/internet_checker.h"
#include "shell/loading.h"
#include "shell/ui_manager.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

using engine::GameObject;
using engine::Ref;

// Notes which kind of interstitial was asked for and reports it closed within the same call, so a
// switch never has to wait for an ad. The second callback is ignored.
struct FakeAds : AdGateway {
    std::vector<std::string> asked;
    void ShowInterstitialOnGameStart(Callback c, Callback) override { Ask("start", c); }
    void ShowInterstitialOnGameBack(Callback c, Callback) override { Ask("back", c); }
    void ShowInterstitialOnSpecificGameBackandStart(Callback c, Callback) override { Ask("specific", c); }
    void RequestBanner() override {}
    void Ask(const char* what, const Callback& closed) {
        asked.push_back(what);
        if (closed) closed();
    }
};

class NextGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server must be running before its base URL is put into the settings below.
        ASSERT_GT(server.Start(), 0);
        settings.emplace();
        platform::Settings::SetContentHost(server.baseUrl());
        InternetChecker::ResetTestUrls();
        AdGateway::Install(&ads);
        GameItemUI::ResetShared();

        loop = GameObject::Create("Home")->AddComponent<GameLoopManager>();
        auto* manifestGo = GameObject::Create("Manifest");
        // Also kept asleep, so its singleton is assigned by hand. Tests write their ad flags and
        // game order straight into this object.
        manifestGo->SetActive(false);
        manifest = manifestGo->AddComponent<DynamicControl::DynamicGames>();
        DynamicControl::DynamicGames::ins = manifest;
        auto* screen = GameObject::Create("GamesScreen");
        screen->AddComponent<engine::Canvas>();
        loop->GamesScreen = screen;
        loop->MainCamera = GameObject::Create("MainCamera");
        loop->EventSystem = GameObject::Create("EventSystem");
        auto* overlay = GameObject::Create("Loading");
        overlay->AddComponent<Loading>();
        loop->LoadingSplash = overlay;

        // Asleep holders: only their singletons and lists are used.
        auto* listGo = GameObject::Create("GamesListing");
        listGo->SetActive(false);
        list = listGo->AddComponent<ScrollListController>();
        ScrollListController::ins = list;
        auto* uiGo = GameObject::Create("UIManager");
        uiGo->SetActive(false);
        UIManager::ins = uiGo->AddComponent<UIManager>();

        bridge = GameObject::Create("NextGameBridge")->AddComponent<NextGameBridge>();
    }
    // The gateway, the tiles' shared state and the time scale are global and outlive the fixture.
    // Without this, a test that pauses time would pass the pause on to the next, and the gateway
    // would keep a pointer to a destroyed `ads`.
    void TearDown() override {
        AdGateway::Uninstall(&ads);
        InternetChecker::ResetTestUrls();
        GameItemUI::ResetShared();
        engine::Time::SetTimeScale(1.f);
    }

    // A game template and its home tile, listed in home order.
    GameItemUI* AddTile(const std::string& name, bool withTemplate = true, bool locked = false) {
        auto* tileGo = GameObject::Create(name);
        tileGo->SetActive(false);
        auto* tile = tileGo->AddComponent<GameItemUI>();
        if (withTemplate) {
            // For "Zipper" the template is "ZipperGame", the label reads "Zipper Shown" and a
            // running copy is called "ZipperGame(Clone)". The distinct names let a test tell which
            // one a value came from.
            auto* tmpl = GameObject::Create(name + "Game");
            tmpl->SetActive(false);
            tile->itemPrefab = tmpl;
        }
        auto* label = GameObject::Create(name + "Name")->AddComponent<engine::Text>();
        label->text = name + " Shown";
        tile->nameText = label;
        auto* box = GameObject::Create(name + "Gift");
        // The active flag of the gift box is the lock that the candidate filter reads.
        box->SetActive(locked);
        tile->RewardGiftBox = box;
        list->MainScreenGamesList.emplace_back(tileGo);
        return tile;
    }

    // Runs a game as a tile would have entered it; the first entry's probe fills the connectivity cache.
    Ref<GameObject> RunGame(GameItemUI* tile) {
        loop->ActivateLoadingSplash();
        // Held as a Ref, which turns false once the tree is destroyed; tests use that to see that
        // the exit really finished.
        Ref<GameObject> tree =
            engine::Instantiate(tile->itemPrefab.get(), engine::Vector3::zero, engine::Quaternion::identity);
        tree->SetActive(false);
        loop->currentGamePrefab = tile->itemPrefab;
        EXPECT_TRUE(loop->EnterGame(tree.get(), "s", false, false));
        // The first connectivity probe is answered in real time by the local server, not by
        // stepping frames. The 1 ms sleeps give it at least three seconds over 3000 rounds before
        // the expectation below fails.
        for (int i = 0; i < 3000 && loop->switching(); ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(loop->switching());
        EXPECT_TRUE(loop->cachedInternetStatus.value_or(false));
        return tree;
    }

    // Assembled while inactive, so the Button and the label exist before Awake and OnEnable run.
    // Activation binds the click, finds the bridge and registers, so the offer is already drawn
    // and shown on return.
    NextGameButtonHandler* MakeButton() {
        auto* go = GameObject::Create("NextButton");
        go->SetActive(false);
        go->AddComponent<engine::Button>();
        auto* handler = go->AddComponent<NextGameButtonHandler>();
        handler->nextGameNameText = GameObject::Create("NextName")->AddComponent<engine::Text>();
        go->SetActive(true);
        return handler;
    }

    // Members are destroyed in reverse order, so the world, declared first, outlives the others.
    engine::testing::World world;
    tools::ContentServer server{std::filesystem::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"};
    // Optional so that it can be created in SetUp, after the server has started, and not together
    // with the fixture.
    std::optional<platform::ScopedSettings> settings;
    FakeAds ads;
    GameLoopManager* loop = nullptr;
    DynamicControl::DynamicGames* manifest = nullptr;
    ScrollListController* list = nullptr;
    NextGameBridge* bridge = nullptr;
};

// Follows one full switch from tap to entry. Zipper is running, Slime is locked and Empty has no
// template, which leaves Piano as the sole candidate and makes the random draw predictable.
TEST_F(NextGameTest, LeavesTheGameWaitsRealTimeAndEntersAnotherUnlockedGame) {
    // Both kinds of ad are enabled, so the missing entry ad at the end cannot be explained by ads
    // being off.
    manifest->isStartGameAdToShow = "true";
    manifest->isBackGameAdToShow = "true";
    GameItemUI* zipper = AddTile("Zipper");
    GameItemUI* piano = AddTile("Piano");
    AddTile("Slime", true, true);  // locked behind its gift box
    AddTile("Empty", false);       // no template
    Ref<GameObject> running = RunGame(zipper);

    NextGameButtonHandler* button = MakeButton();
    ASSERT_TRUE(bridge->selectedNextGame);
    EXPECT_EQ(bridge->selectedNextGame->prefab.get(), piano->itemPrefab.get());
    EXPECT_EQ(button->nextGameNameText->text, "Piano Shown");
    EXPECT_TRUE(button->nextGameButton->interactable());

    engine::LogCapture log;
    engine::Time::SetTimeScale(0.f);  // the game's pause panel is open
    // Set beforehand so that the later check proves the routine cleared it.
    GameItemUI::isGameClicked = true;
    button->nextGameButton->onClick.Invoke();
    // No frame has passed yet: the coroutine has run up to its first wait inside the click.
    EXPECT_TRUE(bridge->isSwitching);
    EXPECT_FALSE(button->nextGameButton->interactable());
    // Calling the bridge directly gets past the disabled button, so `isSwitching` alone has to
    // turn this request away. The count of one load below confirms it.
    bridge->RequestNextGameFromButton(button);  // a second tap while switching
    // One frame carries the coroutine over its first wait and into the exit.
    world.Frame();
    ASSERT_TRUE(loop->switching());  // the exit has started
    EXPECT_FALSE(GameItemUI::isGameClicked);
    // Unscaled time keeps counting while the time scale is 0, so the delay can be measured across
    // the pause.
    double exitStarted = engine::Time::unscaledTimeAsDouble();

    ASSERT_TRUE(world.RunUntil([&] { return !loop->switching(); }, 60));
    EXPECT_FALSE(running);            // the exit finished and destroyed the old tree
    engine::Time::SetTimeScale(0.f);  // paused again: the delay is real time
    ASSERT_TRUE(world.RunUntil([&] { return log.Contains("Loading next game"); }, 120));
    double waited = engine::Time::unscaledTimeAsDouble() - exitStarted;
    // The small tolerance absorbs rounding, as the float 0.45f lies slightly below 0.45. The upper
    // limit adds two sixtieths of a second, about 0.483 in all, for waits that end on a frame
    // boundary.
    EXPECT_GE(waited, 0.45 - 1e-4);
    EXPECT_LE(waited, 0.45 + 2.0 / 60);
    // The scale was set to 0 during the delay; the second reset, just before the entry, brings it
    // back to 1.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    ASSERT_TRUE(world.RunUntil([&] { return !loop->switching(); }, 60));
    ASSERT_TRUE(loop->currentGame);
    EXPECT_EQ(loop->currentGame->name, "PianoGame(Clone)");
    EXPECT_TRUE(loop->currentGame->activeSelf());
    EXPECT_EQ(loop->currentGamePrefab.get(), piano->itemPrefab.get());
    EXPECT_EQ(ads.asked, std::vector<std::string>{"specific"});  // exit ad only; no entry ad
    // The event name comes from the shown label, "Piano Shown", plus "_enter"; in the log it
    // carries a prefix and the space has become an underscore.
    EXPECT_TRUE(log.Contains("Logging Event → Ref_Piano_Shown_enter"));
    EXPECT_EQ(log.Count("Loading next game"), 1);
    EXPECT_FALSE(log.Contains("a game switch is under way"));
    // When the entry is done, the bridge holds neither the old offer nor the button of the game
    // that was left.
    EXPECT_FALSE(bridge->isSwitching);
    EXPECT_FALSE(bridge->selectedNextGame);
    EXPECT_FALSE(bridge->activeRuntimeButton);
}

// Checks that a game whose tile was never tapped can still be offered, and that its template is
// built when it is drawn, not while candidates are being listed.
TEST_F(NextGameTest, TilesTheCatalogueBuiltOfferTheirGamesBeforeAnyTap) {
    // Counts runs of the Piano builder, which is how the test sees when the template is made.
    int pianoBuilds = 0;
    engine::Assets::RegisterTemplate("NextGameTestTile", [](engine::TemplateBuilder& b) {
        auto* root = b.Object("Tile");
        root->AddComponent<engine::RectTransform>();
        b.Child(root, "Card")->AddComponent<engine::RectTransform>();
        root->AddComponent<GameItemUI>();
        return root;
    });
    engine::Assets::RegisterTemplate("NextGameTestZipper",
                                     [](engine::TemplateBuilder& b) { return b.Object("ZipperGame"); });
    engine::Assets::RegisterTemplate("NextGameTestPiano", [&pianoBuilds](engine::TemplateBuilder& b) {
        ++pianoBuilds;
        return b.Object("PianoGame");
    });
    // The real home list, built from records as the app's catalogue is, not tiles set by hand.
    manifest->mainList = {"main", "Zipper", "Piano", "Placeholder"};
    auto* content = GameObject::Create("Content");
    content->AddComponent<engine::RectTransform>();
    auto* listGo = GameObject::Create("RealListing");
    // Asleep while its fields are filled in; activating it further down makes it build its tiles
    // from complete data.
    listGo->SetActive(false);
    auto* real = listGo->AddComponent<ScrollListController>();
    real->itemUIPrefab = engine::Assets::Template("NextGameTestTile");
    real->contentPanel = content;
    real->gameItems = {MiniGameData{.gameName = "Zipper", .prefab = "NextGameTestZipper"},
                       MiniGameData{.gameName = "Piano", .prefab = "NextGameTestPiano"},
                       MiniGameData{.gameName = "Placeholder"}};
    listGo->SetActive(true);
    world.Frame();
    ASSERT_TRUE(real->built());
    // The real list has taken over the singleton from the fixture's sleeping one, so the bridge
    // now reads these tiles.
    ASSERT_EQ(ScrollListController::ins.get(), real);
    GameItemUI* zipper = real->FindTile("Zipper");
    ASSERT_NE(zipper, nullptr);
    EXPECT_FALSE(zipper->itemPrefab);  // no template until a tap or the bridge asks

    // Entered from its tile: the running game is skipped, the untapped Piano is offered and built
    // only once it is chosen; the record without a template is never offered.
    zipper->ActivatePrefab();
    // Entering through the tile also needs the first connectivity answer, hence the same real-time
    // polling as in RunGame.
    for (int i = 0; i < 3000 && !loop->currentGame; ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(loop->currentGame);
    EXPECT_EQ(pianoBuilds, 0);
    // Piano qualifies on its record alone. The build count is checked on both sides of this call
    // to show that listing it builds nothing.
    EXPECT_EQ(bridge->GetValidGameCandidates(), std::vector<GameItemUI*>{real->FindTile("Piano")});
    EXPECT_EQ(pianoBuilds, 0);
    NextGameButtonHandler* button = MakeButton();
    ASSERT_TRUE(bridge->selectedNextGame);
    // Asking for the registered template by name gives the same object the offer holds, and the
    // count of 1 below shows that it was not built a second time.
    EXPECT_EQ(bridge->selectedNextGame->prefab.get(), engine::Assets::Template("NextGameTestPiano"));
    EXPECT_EQ(pianoBuilds, 1);
    EXPECT_TRUE(button->nextGameButton->interactable());
    // This tile was made from a record, so its label is the plain game name without the " Shown"
    // that AddTile adds.
    EXPECT_EQ(button->nextGameNameText->text, "Piano");
    button->OnNextGameClicked();
    // The limit has to cover the exit, the default 0.45 s delay and the entry together.
    ASSERT_TRUE(
        world.RunUntil([&] { return loop->currentGame && loop->currentGame->name == "PianoGame(Clone)"; }, 240));
}

// Takes the two branches the first test leaves out: a delay of zero, which waits a single frame,
// and an exit through a home button instead of straight through the loop.
TEST_F(NextGameTest, WithoutDelayTheEntryFollowsTheExitAtOnce) {
    GameItemUI* zipper = AddTile("Zipper");
    AddTile("Piano");
    Ref<GameObject> running = RunGame(zipper);
    bridge->delayAfterExitGame = 0.f;
    bridge->homeButtonHandler = GameObject::Create("Home button")->AddComponent<btnHome>();
    NextGameButtonHandler* button = MakeButton();
    engine::LogCapture log;
    button->OnNextGameClicked();
    world.Frame();
    ASSERT_TRUE(loop->switching());
    // The entry starts at most a frame after the exit lets go, and the loop does not refuse it.
    ASSERT_TRUE(world.RunUntil([&] { return !loop->switching(); }, 60));
    EXPECT_FALSE(running);
    // The exit may let go just after the coroutine looked in that frame, so one more frame is
    // allowed before the entry must have begun.
    if (!log.Contains("Loading next game")) world.Frame();
    EXPECT_TRUE(log.Contains("Loading next game"));
    ASSERT_TRUE(world.RunUntil([&] { return !loop->switching(); }, 60));
    ASSERT_TRUE(loop->currentGame);
    EXPECT_EQ(loop->currentGame->name, "PianoGame(Clone)");
    // The loop logs this when it refuses an entry during a switch; its absence shows that the
    // bridge waited long enough.
    EXPECT_FALSE(log.Contains("a game switch is under way"));
    EXPECT_TRUE(log.Contains("Calling existing btnHomePress()."));
}

// Puts one tile of each unwanted kind beside a good one, then turns the running-game and lock
// filters off to show that the remaining rules still hold.
TEST_F(NextGameTest, CandidatesSkipTheRunningLockedTemplatelessAndRepeatedTiles) {
    GameItemUI* zipper = AddTile("Zipper");
    AddTile("Slime", true, true);
    AddTile("Empty", false);
    list->MainScreenGamesList.push_back(list->MainScreenGamesList.front());  // listed twice
    list->MainScreenGamesList.emplace_back();                                // a gone entry
    // No game has been entered yet, so Zipper is not taken for the running one and remains as the
    // single result.
    EXPECT_EQ(bridge->GetValidGameCandidates(), std::vector<GameItemUI*>{zipper});

    // A template of the running game's name counts as the running game.
    auto* sameName = GameObject::Create("ZipperGame");
    sameName->SetActive(false);
    loop->currentGamePrefab = sameName;
    EXPECT_TRUE(bridge->GetValidGameCandidates().empty());

    // Only the running game and a locked tile: nothing to offer, and a tap is refused.
    engine::LogCapture log;
    NextGameButtonHandler* button = MakeButton();
    EXPECT_FALSE(bridge->selectedNextGame);
    EXPECT_FALSE(button->nextGameButton->interactable());
    EXPECT_EQ(button->nextGameNameText->text, "No Game");
    EXPECT_TRUE(log.Contains("No valid next game candidates found."));
    // Called directly because the button is off; the bridge tries one more draw, finds nothing and
    // starts no switch.
    button->OnNextGameClicked();
    EXPECT_FALSE(bridge->isSwitching);
    EXPECT_TRUE(log.Contains("Cannot switch. No valid next game selected."));
    EXPECT_TRUE(button->nextGameButton->interactable());

    // Zipper and Slime now pass, which gives 2. Empty still fails the template filter, and the
    // repeated Zipper entry and the gone entry are dropped whatever the flags say.
    bridge->skipCurrentGame = bridge->skipLockedGames = false;
    EXPECT_EQ(bridge->GetValidGameCandidates().size(), 2u);
}

// Covers a missing list, a list without tiles and an offer without a template. Each ends in its
// own warning, and the loop is left alone.
TEST_F(NextGameTest, MissingCatalogueOrTemplateEndsWithAWarning) {
    engine::LogCapture log;
    ScrollListController::ins = nullptr;
    EXPECT_TRUE(bridge->GetValidGameCandidates().empty());
    EXPECT_TRUE(log.Contains("ScrollListController.ins is null."));
    ScrollListController::ins = list;
    // The list is back but no tile was added in this test, so the empty-list branch answers this
    // time.
    EXPECT_TRUE(bridge->GetValidGameCandidates().empty());
    EXPECT_TRUE(log.Contains("MainScreenGamesList is null."));
    // A default info has no prefab, so the load returns before it reaches the loop.
    bridge->LoadCachedNextGame(std::make_shared<NextGameBridge::NextGameInfo>());
    EXPECT_TRUE(log.Contains("Load failed. Cached next game prefab is null."));
    EXPECT_FALSE(loop->switching());
}

// With the label emptied, the tile object's own name is used, and the first-session key follows
// it: "Zipper" gives "ZipperfirstSession". The unlocked flag is copied from the tile.
TEST_F(NextGameTest, ShownNameFallsBackToTheTileName) {
    GameItemUI* tile = AddTile("Zipper");
    tile->nameText->text.clear();
    tile->Am_i_Unlocked = true;
    auto info = NextGameBridge::BuildGameInfo(tile);
    EXPECT_EQ(info->displayName, "Zipper");
    EXPECT_EQ(info->firstSessionKey, "ZipperfirstSession");
    EXPECT_TRUE(info->amUnlocked);
    EXPECT_TRUE(info->valid());
}

TEST_F(NextGameTest, ButtonWithoutBridgeIsDisabledAndASecondBridgeRemovesItself) {
    // The frame lets the destruction take effect, so neither the shared slot nor a scene search
    // can supply a bridge to the new button.
    engine::Destroy(bridge->gameObject());
    world.Frame();
    engine::LogCapture log;
    NextGameButtonHandler* button = MakeButton();
    EXPECT_FALSE(button->nextGameButton->interactable());
    EXPECT_EQ(button->nextGameNameText->text, "No Bridge");
    EXPECT_TRUE(log.Contains("NextGameBridge not found. Button: NextButton"));
    // Emptied so that the text found after the tap must have been written by the tap and not left
    // over from registration.
    button->nextGameNameText->text.clear();
    button->OnNextGameClicked();
    EXPECT_TRUE(log.Contains("Cannot load next game. Bridge is null."));
    EXPECT_EQ(button->nextGameNameText->text, "No Bridge");

    // The slot is empty at this point, so this bridge claims it.
    Ref<NextGameBridge> first = GameObject::Create("Bridge1")->AddComponent<NextGameBridge>();
    Ref<GameObject> second = GameObject::Create("Bridge2");
    second->AddComponent<NextGameBridge>();
    // Bridge2 asked for its own destruction in Awake; after this frame its Ref reads false. Its
    // OnDestroy leaves the slot alone, since it never held it.
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(NextGameBridge::ins.get(), first.get());
}

}  // namespace
}  // namespace shell
