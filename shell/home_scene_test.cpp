#include "shell/home_scene.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/prefs/prefs.h"
#include "engine/render/context.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "platform/settings.h"
#include "shell/builtin_resources.h"
#include "shell/catalogue.h"
#include "shell/deep_links.h"
#include "shell/dynamic_games.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"
#include "shell/internet_checker.h"
#include "shell/loading.h"
#include "shell/localization_manager.h"
#include "shell/reward_hooks.h"
#include "shell/ui_manager.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

fs::path TestData() { return fs::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"; }

class HomeSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Serve(TestData()); }
    void Serve(const fs::path& root) {
        server = std::make_unique<tools::ContentServer>(root);
        ASSERT_GT(server->Start(), 0);
        settings.emplace();
        // Probes and fetches only ever reach the loopback server.
        platform::Settings::SetContentHost(server->baseUrl());
        InternetChecker::ResetTestUrls();
        GameRegistry::Clear();
        ScrollListController::Gameposition.clear();
        GameItemUI::ResetShared();
        RegisterShell();
        for (const char* name : {"Zipper", "PopIt", "Slime", "StressBall"}) {
            std::string root = std::string(name) + "Root";
            engine::Assets::RegisterTemplate(root, [root](engine::TemplateBuilder& b) { return b.Object(root); });
            MiniGameData d;
            d.gameName = name;
            d.prefab = root;
            GameRegistry::Register({d, {}});
        }
    }
    void TearDown() override {
        engine::Reachability::SetOverride(std::nullopt);
        GameRegistry::Clear();
        InternetChecker::ResetTestUrls();
        RegisterBuiltInResources();
        HomeScene::startGame.clear();
    }
    void Launch(engine::NetworkReachability reach) {
        engine::Reachability::SetOverride(reach);
        engine::SceneManager::LoadScene(HomeScene::kHomeScene);
        world.Frame();
        holder = DynamicControl::DynamicGames::ins.get();
        ASSERT_TRUE(holder);
        for (int i = 0; i < 4000 && !holder->isInitialized; ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(holder->isInitialized);
        readAt = world.time().time;
    }
    bool Built() { return ScrollListController::ins && ScrollListController::ins->built(); }
    // The list starts a second after the read and makes its tiles over a few frames.
    void RunUntilBuilt() {
        world.RunFor(1.3f);
        ASSERT_TRUE(Built());
    }
    // Home position of each tile, by name.
    int Shown(const std::string& name) {
        auto* tile = ScrollListController::ins->FindTile(name);
        EXPECT_TRUE(tile) << name;
        return tile ? tile->transform()->GetSiblingIndex() : -1;
    }

    engine::testing::World world;
    std::unique_ptr<tools::ContentServer> server;
    std::optional<platform::ScopedSettings> settings;
    DynamicControl::DynamicGames* holder = nullptr;
    double readAt = 0;
};

TEST_F(HomeSceneTest, FirstOfflineLaunchBuildsTheBuiltInOrderOneSecondAfterTheRead) {
    HomeScene::startGame = "Zipper";
    Launch(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(PlayerPrefs::HasKey("ManifestSaved"));
    world.RunFor(static_cast<float>(readAt + 0.95 - world.time().time));
    EXPECT_FALSE(Built());
    world.RunFor(0.3f);  // the tiles are made a dozen a frame from the second on
    ASSERT_TRUE(Built());

    // Every game of the built-in list and every registered game has a tile, in the built-in order.
    const auto& order = holder->mainList;
    ASSERT_GT(order.size(), 90u);
    for (size_t i = 1; i + 1 < order.size(); ++i) EXPECT_LT(Shown(order[i]), Shown(order[i + 1])) << order[i];
    EXPECT_LT(Shown("PopIt"), Shown(order[1]));  // not in the built-in list: shown first
    EXPECT_TRUE(ScrollListController::ins->FindTile("Calculator"));

    // --game: entered once the start-up sequence has run, the ad system switched on, as from the tile.
    EXPECT_FALSE(GameLoopManager::ins->currentGame);
    ASSERT_TRUE(
        world.RunUntil([] { return GameLoopManager::ins->currentGame && !GameLoopManager::ins->switching(); }, 600));
    EXPECT_GE(world.time().time, readAt + 4.5 - 1e-3);
    EXPECT_TRUE(holder->startupDone());
    ASSERT_TRUE(holder->Ads);
    EXPECT_TRUE(holder->Ads->activeSelf());
    EXPECT_EQ(GameLoopManager::ins->currentGame->name, "ZipperRoot(Clone)");
    // The back key inside a game is the game's home button.
    world.input().KeyDown(engine::KeyCode::Escape);
    world.Frame();
    world.input().KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(
        world.RunUntil([] { return !GameLoopManager::ins->currentGame && !GameLoopManager::ins->switching(); }, 600));

    // The overlay leaves 1 s after the ad step when no ad layer takes it; the back key asks to quit.
    world.RunFor(static_cast<float>(readAt + 5.6 - world.time().time));
    EXPECT_FALSE(Loading::ins->gameObject()->activeSelf());
    for (const auto& tile : ScrollListController::ins->MainScreenGamesList)  // drawn a few per frame
        EXPECT_TRUE(tile->GetComponent<GameItemUI>()->icon->sprite) << tile->name;
    engine::GameObject* quit = GameLoopManager::ins->ExitScreen.get();
    EXPECT_FALSE(quit->activeSelf());
    auto back = [&] {
        world.input().KeyDown(engine::KeyCode::Escape);
        world.Frame();
        world.input().KeyUp(engine::KeyCode::Escape);
        world.Frame();
    };
    back();
    EXPECT_TRUE(quit->activeSelf());
    back();
    EXPECT_FALSE(quit->activeSelf()) << "asked again, the question goes away";

    // On the favourites screen the back key goes back to the list (a category's list: the app's test).
    auto* ui = UIManager::ins.get();
    ASSERT_TRUE(ui && ui->FavouriteScreen && ui->MainScreenView);
    ui->FavouriteScreen->SetActive(true);
    back();
    EXPECT_FALSE(ui->FavouriteScreen->activeSelf());
    EXPECT_FALSE(quit->activeSelf());
    back();
    EXPECT_TRUE(quit->activeSelf()) << "only at the home does it ask to leave";
}

TEST_F(HomeSceneTest, OnlineLaunchSavesTheOrderThatAnOfflineLaunchThenUses) {
    // A host whose manifest orders three of the registered games (the sample data is the built-in's twin).
    fs::path root = fs::path(::testing::TempDir()) / ("ordered-content-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Games/PV_Refactoring");
    std::ifstream twin(TestData() / "Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt");
    std::string served((std::istreambuf_iterator<char>(twin)), std::istreambuf_iterator<char>());
    std::ofstream(root / "Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt")
        << "mainlist,PopIt,Slime,StressBall" + served.substr(served.find('|'));
    Serve(root);
    Launch(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RunUntilBuilt();
    EXPECT_EQ(PlayerPrefs::GetInt("ManifestSaved"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("shapeslock"), "false");
    EXPECT_LT(Shown("Go Farming"), Shown("PopIt"));  // not in the served list
    EXPECT_LT(Shown("PopIt"), Shown("Slime"));
    EXPECT_LT(Shown("Slime"), Shown("StressBall"));

    // The next launch, offline, with a built-in copy that orders and locks differently.
    std::string builtIn =
        engine::Resources::Load<engine::TextAsset>(DynamicControl::DynamicGames::kBuiltInResource)->text;
    std::string reordered = "mainlist,StressBall,Slime,PopIt" + builtIn.substr(builtIn.find('|'));
    reordered = reordered.substr(0, reordered.rfind('|')) + "|isGamerewardtoshow,true";
    engine::Assets::RegisterText(DynamicControl::DynamicGames::kBuiltInResource, reordered);
    ScrollListController::Gameposition.clear();
    GameItemUI::ResetShared();
    Launch(engine::NetworkReachability::NotReachable);
    RunUntilBuilt();
    EXPECT_LT(Shown("PopIt"), Shown("Slime"));
    EXPECT_LT(Shown("Slime"), Shown("StressBall"));
    EXPECT_EQ(holder->isGamerewardtoshow, "false");
    EXPECT_EQ(PlayerPrefs::GetInt("SlimeUnlock"), 0);
}

TEST_F(HomeSceneTest, AServedTextThatIsNoManifestLeavesTheBuiltInOrder) {
    fs::path root = fs::path(::testing::TempDir()) / ("malformed-content-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Games/PV_Refactoring");
    std::ofstream(root / "Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt")
        << "<html><body>Sign in to Wi-Fi</body></html>";
    Serve(root);
    engine::LogCapture log;
    Launch(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RunUntilBuilt();
    EXPECT_TRUE(log.Contains("manifest refused"));
    EXPECT_FALSE(PlayerPrefs::HasKey("ManifestSaved"));
    EXPECT_EQ(holder->mainList[1], "Go Farming");
    EXPECT_LT(Shown("Go Farming"), Shown("Popit Deluxe"));
}

TEST_F(HomeSceneTest, TheHomeCarriesTheFortuneCookieCategoriesFeaturedGamesAndTheTabletLayout) {
    for (const char* name : {"Balloon Pump", "Money Gun"}) {
        std::string root = std::string(name) + "Root";
        engine::Assets::RegisterTemplate(root, [root](engine::TemplateBuilder& b) { return b.Object(root); });
        MiniGameData d;
        d.gameName = name;
        d.prefab = root;
        d.folder = "toys";
        GameRegistry::Register({d, {}});
    }
    engine::Screen::SetResolution(1080, 2340, 400.f);  // 6.44 inches: a tablet
    Launch(engine::NetworkReachability::NotReachable);
    RunUntilBuilt();
    UIManager* ui = UIManager::ins.get();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(ui->Parent);
    EXPECT_EQ(ui->Parent->gameObject()->name, "Parent");
    EXPECT_EQ(ui->Parent->gameObject()->GetComponent<engine::Image>()->color, engine::Color(1, 1, 1, 1));
    ASSERT_TRUE(ui->Bannermask);
    EXPECT_FLOAT_EQ(ui->Bannermask->sizeDelta().y, 170.f - 120.f);
    auto find = [](const std::string& path) { return UIManager::ins->Parent->transform()->Find(path); };
    auto click = [&](const std::string& path) {
        engine::Transform* t = find(path);
        ASSERT_TRUE(t) << path;
        t->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    };

    // Category tiles: all games and the one category with games; a tap shows that category's list.
    engine::LogCapture log;
    ASSERT_TRUE(find("Categories/Content/Category Toys"));
    EXPECT_EQ(find("Categories/Content/Category Toys/Count")->gameObject()->GetComponent<engine::Text>()->text, "2");
    EXPECT_FALSE(find("Categories/Content/Category Cleaning"));
    click("Categories/Content/Category Toys");
    engine::Transform* toys = find("Category_toys");
    ASSERT_TRUE(toys);
    EXPECT_TRUE(toys->gameObject()->activeSelf());
    EXPECT_FALSE(find("MainScroll")->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("Logging Event → Ref_Toys_clicked"));
    engine::Transform* toyTiles = toys->Find("Viewport/Content");
    ASSERT_EQ(toyTiles->childCount(), 2);
    EXPECT_EQ(toyTiles->GetChild(0)->gameObject()->name, "Balloon Pump");
    click("Categories/Content/Category All games");
    EXPECT_TRUE(find("MainScroll")->gameObject()->activeSelf());
    EXPECT_FALSE(toys->gameObject()->activeSelf());

    // A featured card enters its game through the game's tile and the game loop.
    click("Featured/Feature Balloon Pump");
    ASSERT_TRUE(
        world.RunUntil([] { return GameLoopManager::ins->currentGame && !GameLoopManager::ins->switching(); }, 600));
    EXPECT_EQ(GameLoopManager::ins->currentGame->name, "Balloon PumpRoot(Clone)");
    EXPECT_TRUE(log.Contains("Logging Event → Ref_Balloon_Pump_enter"));
    GameLoopManager::ins->ExitGame();
    ASSERT_TRUE(
        world.RunUntil([] { return !GameLoopManager::ins->currentGame && !GameLoopManager::ins->switching(); }, 600));

    // The recommendation pop-up knows only games the collection has.
    ASSERT_TRUE(RecommendPopUp::instance);
    std::vector<std::string> recommended;
    for (const auto& g : RecommendPopUp::instance->RecomendedGames) recommended.push_back(g.GameName);
    EXPECT_EQ(recommended, (std::vector<std::string>{"Balloon Pump", "Money Gun"}));

    // The fortune cookie: the header's cookie offers it, the reward opens it under the home's root.
    click("Header/FortuneCookie");
    EXPECT_TRUE(ui->FortuneRewardpopup->activeSelf());
    ASSERT_TRUE(RewardHooks::Run("main"));
    EXPECT_FALSE(ui->FortuneRewardpopup->activeSelf());
    engine::Transform* cookie = find("FortuneCookie(Clone)");
    ASSERT_TRUE(cookie);
    world.Frame();
    cookie->Find("TapButton")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    const std::string fortune = cookie->Find("Fortune/Text")->gameObject()->GetComponent<engine::Text>()->text;
    std::ifstream in(fs::path(PLENIVO_SOURCE_DIR) / "assets/fortunes.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), fortune), lines.end()) << fortune;
    world.RunFor(0.55f);
    EXPECT_TRUE(cookie->Find("Crumbs")->gameObject()->activeSelf());
    EXPECT_FALSE(cookie->Find("CookieCross")->gameObject()->activeSelf());
    world.RunFor(1.5f);
    engine::Transform* cross = cookie->Find("CookieCross");
    ASSERT_TRUE(cross->gameObject()->activeSelf());
    engine::Ref<engine::GameObject> popup = cookie->gameObject();
    cross->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    world.Frame();
    EXPECT_FALSE(popup);
    engine::Screen::SetResolution(1080, 1920);
}

// The featured row, the category tiles and the recommendation's title speak the player's language,
// and follow it when it changes.
TEST_F(HomeSceneTest, FeaturedCategoriesAndTheRecommendationFollowTheLanguage) {
    for (const char* name : {"Balloon Pump", "Money Gun"}) {
        std::string root = std::string(name) + "Root";
        engine::Assets::RegisterTemplate(root, [root](engine::TemplateBuilder& b) { return b.Object(root); });
        MiniGameData d;
        d.gameName = name;
        d.prefab = root;
        d.folder = "toys";
        GameRegistry::Register({d, {}});
    }
    PlayerPrefs::SetInt(Localizationmanager::kLanguageKey, 2);  // French
    Launch(engine::NetworkReachability::NotReachable);
    RunUntilBuilt();
    ASSERT_TRUE(world.RunUntil([] { return Localizationmanager::ins.get() != nullptr; }, 60 * 10));
    world.RunFor(0.5f);
    auto text = [](const std::string& path) {
        engine::Transform* t = UIManager::ins->Parent->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        return t ? t->gameObject()->GetComponent<engine::Text>()->text : std::string();
    };
    struct Case {
        int language;
        const char* allGames;
        const char* toys;
        const char* feature;
        const char* recommendation;
    };
    for (Case c : {Case{2, "Tous les jeux", "Jouets", "Gonfleur de ballons", "Avez-vous essayé Gonfleur de ballons ?"},
                   Case{1, "All games", "Toys", "Balloon Pump", "Have you tried Balloon Pump?"}}) {
        Localizationmanager::ins->SetLanguage(c.language);
        EXPECT_EQ(text("Categories/Content/Category All games/Name"), c.allGames);
        EXPECT_EQ(text("Categories/Content/Category Toys/Name"), c.toys);
        EXPECT_EQ(text("Featured/Feature Balloon Pump/Title"), c.feature);
        ASSERT_TRUE(RecommendPopUp::instance);
        RecommendPopUp::instance->Show(RecommendPopUp::instance->RecomendedGames[0]);
        EXPECT_EQ(RecommendPopUp::instance->GameTitle->text, c.recommendation);
    }
    PlayerPrefs::DeleteKey(Localizationmanager::kLanguageKey);
}

// The content host's sample data serves the built-in manifest's twin: every game its home order names
// is one the collection knows.
TEST(ContentSampleData, ServesTheBuiltInManifestsTwin) {
    auto read = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(TestData() / "Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt"),
              read(fs::path(PLENIVO_SOURCE_DIR) / "assets/PV_Data.txt"));
}

// ---------------------------------------------------------------- screenshots

class HomeSceneScreenshot : public HomeSceneTest {
protected:
    void SetUp() override {
        std::string why;
        if (!engine::GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        rendering = true;
        HomeSceneTest::SetUp();
    }
    void TearDown() override {
        HomeSceneTest::TearDown();
        if (rendering) engine::GraphicsContext::Shutdown();
    }
    std::shared_ptr<engine::Texture2D> Shot(const std::string& name) {
        world.RunFor(0.2f);
        auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
        EXPECT_TRUE(shot);
        if (shot) EXPECT_TRUE(shot->SaveToPNG(::testing::TempDir() + name + ".png"));
        return shot;
    }
    engine::Transform* Find(const std::string& path) { return UIManager::ins->Parent->transform()->Find(path); }
    // The home as a player meets it: built, the start-up sequence run and the loading screen gone.
    void OpenHome() {
        engine::Screen::SetResolution(1080, 1920);
        Launch(engine::NetworkReachability::NotReachable);
        RunUntilBuilt();
        ASSERT_TRUE(
            world.RunUntil([] { return !Loading::ins || !Loading::ins->gameObject()->activeInHierarchy(); }, 60 * 20));
    }
    // A pixel of the picture, y counted from the top as the layout is.
    static engine::Color At(const engine::Texture2D& shot, int x, int yFromTop) {
        return shot.GetPixel(x, shot.height() - 1 - yFromTop);
    }
    static bool Near(engine::Color a, engine::Color b, float within = 0.08f) {
        return std::abs(a.r - b.r) < within && std::abs(a.g - b.g) < within && std::abs(a.b - b.b) < within;
    }
    bool rendering = false;
};

// The favourites screen carries its title and a back control that returns to the list.
TEST_F(HomeSceneScreenshot, TheFavouritesScreenHasItsTitleAndABackControl) {
    OpenHome();
    Find("Header/Favourites")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    auto shot = Shot("home_favourites");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1080);
    // The back control: a purple disc with a white chevron, at the left of the title bar.
    EXPECT_TRUE(Near(At(*shot, 45, 300), engine::Color(0.55f, 0.4f, 0.9f))) << At(*shot, 45, 300);
    EXPECT_TRUE(Near(At(*shot, 77, 300), engine::Color::white, 0.15f)) << At(*shot, 77, 300);
    // The title's dark letters across the middle of the bar, on the bar's lilac.
    int ink = 0;
    for (int x = 300; x < 780; ++x) ink += At(*shot, x, 300).r < 0.4f ? 1 : 0;
    EXPECT_GT(ink, 20);
    EXPECT_TRUE(Near(At(*shot, 1000, 240), engine::Color(0.9f, 0.86f, 0.99f))) << At(*shot, 1000, 240);
    engine::Transform* screen = Find("FavouriteScreen");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Find("TitleBar/Title")->gameObject()->GetComponent<engine::Text>()->text, "Favourites");
    screen->Find("TitleBar/Back")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

// The top bar's buttons show their pictures: the favourites heart, the mystery box, the fortune
// cookie and the settings gear.
TEST_F(HomeSceneScreenshot, TheTopBarShowsItsButtonsAsPictures) {
    OpenHome();
    auto shot = Shot("home_top_bar");
    ASSERT_TRUE(shot);
    const engine::Color heart = At(*shot, 105, 110), box = At(*shot, 275, 130), cookie = At(*shot, 825, 105),
                        gear = At(*shot, 995, 110);
    EXPECT_TRUE(heart.r > 0.85f && heart.g < 0.45f && heart.b < 0.6f) << heart;
    EXPECT_TRUE(box.r < 0.6f && box.g < 0.45f && box.b > 0.7f) << box;
    EXPECT_TRUE(cookie.r > 0.85f && cookie.g > 0.5f && cookie.g < 0.85f && cookie.b < 0.5f) << cookie;
    EXPECT_TRUE(Near(gear, engine::Color::white, 0.1f)) << gear;
    for (const char* button : {"Favourites", "MysteryBox", "FortuneCookie", "Settings"})
        EXPECT_TRUE(Find(std::string("Header/") + button + "/Icon")) << button;
}

// With every category the strip keeps each tile at its full width (it scrolls sideways), and a
// category's name stays whole on its tile.
TEST_F(HomeSceneScreenshot, CategoryTilesKeepTheirWidthAndTheirNamesWhole) {
    for (const auto& [folder, shown] : HomeScene::Categories()) {
        std::string name = shown + " game";
        std::string root = name + "Root";
        engine::Assets::RegisterTemplate(root, [root](engine::TemplateBuilder& b) { return b.Object(root); });
        MiniGameData d;
        d.gameName = name;
        d.prefab = root;
        d.folder = folder;
        GameRegistry::Register({d, {}});
    }
    OpenHome();
    auto shot = Shot("home_categories");
    ASSERT_TRUE(shot);
    // The row's middle: the first tile's white card, then the gap before the second, then its card.
    const int y = 220 + 250 + 85;
    EXPECT_TRUE(Near(At(*shot, 300, y), engine::Color::white, 0.05f)) << At(*shot, 300, y);
    EXPECT_FALSE(Near(At(*shot, 352, y), engine::Color::white, 0.05f)) << At(*shot, 352, y);
    EXPECT_TRUE(Near(At(*shot, 640, y), engine::Color::white, 0.05f)) << At(*shot, 640, y);
    auto* cleaning = Find("Categories/Content/Category Cleaning");
    ASSERT_TRUE(cleaning);
    EXPECT_NEAR(engine::RectTransform::Of(cleaning->gameObject())->rect().width, 300.f, 0.5f);
}

// The recommendation pop-up's title sits inside its card, in a band of its own above the icon.
TEST_F(HomeSceneScreenshot, TheRecommendationTitleSitsInsideItsCard) {
    for (const char* name : {"Balloon Pump", "Money Gun"}) {
        std::string root = std::string(name) + "Root";
        engine::Assets::RegisterTemplate(root, [root](engine::TemplateBuilder& b) { return b.Object(root); });
        MiniGameData d;
        d.gameName = name;
        d.prefab = root;
        d.folder = "toys";
        GameRegistry::Register({d, {}});
    }
    OpenHome();
    ASSERT_TRUE(RecommendPopUp::instance);
    RecommendPopUp::instance->Show(RecommendPopUp::instance->RecomendedGames[0]);
    auto shot = Shot("home_recommendation");
    ASSERT_TRUE(shot);
    // The card spans rows 650 to 1270; the rows just above its top edge show only the dimmed home.
    auto inkAcross = [&](int y, bool light) {
        int ink = 0;
        for (int x = 150; x < 930; ++x) {
            const engine::Color c = At(*shot, x, y);
            ink += light ? (c.r + c.g + c.b > 2.4f ? 1 : 0) : (c.r + c.g + c.b < 0.9f ? 1 : 0);
        }
        return ink;
    };
    engine::Transform* title = Find("RecommendPanel/Card/Message");
    ASSERT_TRUE(title);
    const engine::Rect box = engine::RectTransform::Of(title->gameObject())->rect();
    EXPECT_LE(box.height, 140.5f);
    int titleInk = 0;
    for (int y = 700; y < 820; y += 4) titleInk += inkAcross(y, false);
    EXPECT_GT(titleInk, 50);
    // The title's own rows stay inside the card: nothing dark in the band above the card's edge.
    EXPECT_EQ(inkAcross(630, false), 0);
    EXPECT_EQ(inkAcross(640, false), 0);
}

// The fortune cookie is a drawn cookie; a tap cracks it into two halves that part, and the slip comes
// out between them.
TEST_F(HomeSceneScreenshot, TheFortuneCookieCracksOpenToGiveItsSlip) {
    OpenHome();
    Find("Header/FortuneCookie")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(RewardHooks::Run("main"));
    engine::Transform* cookie = Find("FortuneCookie(Clone)");
    ASSERT_TRUE(cookie);
    auto gold = [](engine::Color c) { return c.r > 0.75f && c.g > 0.45f && c.g < 0.85f && c.b < 0.45f; };
    auto before = Shot("home_fortune_cookie_whole");
    ASSERT_TRUE(before);
    // Whole: gold across its middle, no slip yet.
    EXPECT_TRUE(gold(At(*before, 540, 860))) << At(*before, 540, 860);
    EXPECT_FALSE(cookie->Find("Fortune")->gameObject()->activeSelf());
    cookie->Find("TapButton")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    world.RunFor(1.2f);
    auto after = Shot("home_fortune_cookie_open");
    ASSERT_TRUE(after);
    // Cracked: the halves either side of a gap, and the slip with its fortune below.
    EXPECT_FALSE(gold(At(*after, 540, 860))) << At(*after, 540, 860);
    int leftGold = 0, rightGold = 0;
    for (int x = 200; x < 480; x += 4) leftGold += gold(At(*after, x, 900)) ? 1 : 0;
    for (int x = 600; x < 880; x += 4) rightGold += gold(At(*after, x, 900)) ? 1 : 0;
    EXPECT_GT(leftGold, 5);
    EXPECT_GT(rightGold, 5);
    EXPECT_TRUE(Near(At(*after, 120, 1260), engine::Color(1, 1, 0.97f), 0.05f)) << At(*after, 120, 1260);
    EXPECT_FALSE(cookie->Find("Fortune/Text")->gameObject()->GetComponent<engine::Text>()->text.empty());
}

// In Arabic the grid reads from the right: the first tile at the upper right, and back at the left in
// a left-to-right language; the language list shows each right-to-left language's own name from the right.
TEST_F(HomeSceneScreenshot, InArabicTheGridIsMirroredAndItsNameRightAligned) {
    PlayerPrefs::SetInt(Localizationmanager::kLanguageKey, 0);  // Arabic
    OpenHome();
    ASSERT_TRUE(Localizationmanager::ins);
    const auto& tiles = ScrollListController::ins->MainScreenGamesList;
    ASSERT_GE(tiles.size(), 3u);
    auto x = [&](size_t i) { return tiles[i]->transform()->position().x; };
    auto shot = Shot("home_arabic");
    ASSERT_TRUE(shot);
    EXPECT_GT(x(0), x(1));
    EXPECT_GT(x(1), x(2));
    // The first tile (PopIt, a pink icon) is drawn at the right of the first row.
    EXPECT_GT(engine::RectTransform::Of(tiles[0].get())->position().x, 700.f);
    const engine::Color first = At(*shot, 780, 730);
    EXPECT_TRUE(first.r > 0.8f && first.g < 0.6f) << first;
    std::function<engine::Transform*(engine::Transform*, const std::string&)> deep =
        [&](engine::Transform* t, const std::string& name) -> engine::Transform* {
        if (!t) return nullptr;
        if (t->gameObject()->name == name) return t;
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::Transform* found = deep(t->GetChild(i), name)) return found;
        return nullptr;
    };
    for (auto [entry, alignment] : {std::pair{"Language_Arabic", engine::TextAnchor::MiddleRight},
                                    std::pair{"Language_Persian", engine::TextAnchor::MiddleRight},
                                    std::pair{"Language_English", engine::TextAnchor::MiddleLeft}}) {
        engine::Transform* row = deep(UIManager::ins->Parent->transform(), entry);
        ASSERT_TRUE(row) << entry;
        EXPECT_EQ(row->Find("Name")->gameObject()->GetComponent<engine::Text>()->alignment, alignment) << entry;
    }
    LanguageSelection::currentSelection = 1;  // English, applied as the language list applies it
    Localizationmanager::ins->ChangeLanguage();
    world.RunFor(0.2f);
    EXPECT_LT(x(0), x(1));
    PlayerPrefs::DeleteKey(Localizationmanager::kLanguageKey);
}

}  // namespace
}  // namespace shell
