/*
 * Drives the favourites code from both ends: most tests call the press handler directly with
 * simulated time, one goes through real pointer input, and the last covers the category and
 * feature tiles by themselves. The fixture builds a small home whose loop records the entered game
 * and whose manager lists the favourite copies. Tests then hold a tile and read the loop, the list
 * and the saved prefs. Rebuilding the home while the prefs stay stands in for a restart of the
 * app.
 */
#include "shell/favourites.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/net/reachability.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_test_util.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"
#include "shell/home_scene.h"
#include "shell/loading.h"

namespace shell {
namespace {

using engine::GameObject;

// Holds one home at a time. StartHome replaces loop and manager, and the tiles under the old home
// die with it, so a test that restarts must fetch its tiles again.
class FavouritesTest : public ::testing::Test {
protected:
    // The shell's templates and FavTestGame have to be registered before any tile is made, since
    // Tile instantiates one and names the other as its prefab.
    void SetUp() override {
        engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
        GameItemUI::ResetShared();
        RegisterShell();
        engine::Assets::RegisterTemplate("FavTestGame",
                                         [](engine::TemplateBuilder& b) { return b.Object("FavTestGame"); });
        StartHome();
    }
    void TearDown() override { engine::Reachability::SetOverride(std::nullopt); }

    // A fresh home: the loop, the favourites manager and its container (prefs survive, as after a restart).
    void StartHome() {
        // Destroyed at once rather than at the end of the frame, so the old loop and manager are
        // gone before their successors are created below.
        if (home) engine::DestroyImmediate(home.get());
        GameItemUI::ResetShared();
        home = GameObject::Create("Home");
        loop = home->AddComponent<GameLoopManager>();
        loop->GamesScreen = GameObject::Create("GamesScreen", home->transform());
        auto* overlay = GameObject::Create("Loading", home->transform());
        overlay->AddComponent<Loading>();
        loop->LoadingSplash = overlay;
        content = GameObject::Create("FavouriteContent", home->transform());
        empty = GameObject::Create("Empty", home->transform());
        manager = GameObject::Create("Favourites", home->transform())->AddComponent<FavouriteManager>();
        manager->content = content;
        manager->NoGameInFavouriteBg = empty;
    }

    // Setup also rebuilds the copy of a saved favourite, so after a restart this call alone can
    // make the manager's list grow.
    GameItemUI* Tile(const std::string& name) {
        MiniGameData d;
        d.gameName = name;
        d.prefab = "FavTestGame";
        auto* go =
            engine::Instantiate(engine::Assets::Template(HomeScene::kTileTemplate), loop->GamesScreen->transform());
        auto* tile = go->GetComponent<GameItemUI>();
        tile->Setup(d);
        return tile;
    }
    static ButtonLongPress* Press(GameObject* tile) { return tile->GetComponentInChildren<ButtonLongPress>(true); }

    // Holds the tile's button for a while and lifts the finger on it (or after sliding off): the
    // order in which the event system reports a press.
    void Hold(GameItemUI* tile, float seconds, bool slideOff = false) {
        // The click comes after the pointer-up and is sent even after a long press, so the tile
        // itself has to swallow that tap. With slideOff the exit comes halfway through: 1.5 s
        // means an exit at 0.75 s, before the 1 s hold time is reached, and no click follows.
        ButtonLongPress* press = Press(tile->gameObject());
        engine::PointerEventData data(nullptr);
        press->OnPointerDown(data);
        if (slideOff) {
            world.RunFor(seconds * 0.5f);
            press->OnPointerExit(data);
            world.RunFor(seconds * 0.5f);
        } else {
            world.RunFor(seconds);
        }
        press->OnPointerUp(data);
        if (!slideOff) tile->actionButton->onClick.Invoke();
        world.Frame();
    }

    // Declared first so that it is destroyed last, after the references below have been released.
    engine::testing::World world;
    engine::Ref<GameObject> home, content, empty;
    GameLoopManager* loop = nullptr;
    FavouriteManager* manager = nullptr;
};

// The two holds sit on either side of the default holdTime of 1 s: 0.9 s must count as a tap and
// 1.05 s as a long press.
TEST_F(FavouritesTest, ShortPressEntersLongPressMakesFavouriteOnce) {
    GameItemUI* tile = Tile("Pop It");
    Hold(tile, 0.9f);
    EXPECT_TRUE(loop->currentGamePrefab) << "0.9 s is a tap";
    // The default of -1 tells a key that was never written from one saved as 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Pop Itfavourite", -1), -1);
    EXPECT_TRUE(manager->listOfFavouriteGames.empty());

    // The first tap has set this, so it is cleared to make the next check speak for the second
    // tile only.
    loop->currentGamePrefab = nullptr;
    GameItemUI* other = Tile("Slime");
    Hold(other, 1.05f);
    EXPECT_FALSE(loop->currentGamePrefab) << "a long press enters nothing";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Slimefavourite"), 1);
    ASSERT_EQ(manager->listOfFavouriteGames.size(), 1u);
    GameObject* copy = manager->listOfFavouriteGames[0].get();
    EXPECT_EQ(copy->name, "Slime");
    EXPECT_EQ(copy->transform()->parent(), content->transform());
    EXPECT_TRUE(Press(other->gameObject())->heart->activeSelf());
    // The heart stays up for kPopSeconds, 1 s, so 1.1 s is enough for it to go. The copy is cloned
    // from the tile, heart included, which is why its own heart is checked as well.
    world.RunFor(1.1f);
    EXPECT_FALSE(Press(other->gameObject())->heart->activeSelf());
    EXPECT_FALSE(Press(copy)->heart->activeSelf());

    // Already a favourite: no heart, no second copy.
    Hold(other, 1.05f);
    EXPECT_FALSE(Press(other->gameObject())->heart->activeSelf());
    EXPECT_EQ(manager->listOfFavouriteGames.size(), 1u);

    // The copy's tap enters the game through the copy itself (the first entry's switch is still on).
    engine::LogCapture log;
    // The hold of 0.2 s is a plain tap. The list holds a single copy, so the refusal comes from
    // the copy's own GameItemUI, under the same game name.
    Hold(copy->GetComponent<GameItemUI>(), 0.2f);
    EXPECT_TRUE(log.Contains("Slime is not entered"));
    EXPECT_FALSE(log.Contains("Ref_Slime_enter"));  // refused, so not counted as an entry
}

// After the release at 1.5 s another second passes, so a timer that the exit failed to stop would
// still have time to fire and save the favourite.
TEST_F(FavouritesTest, SlidingOffCancelsTheLongPressAndEntersNothing) {
    GameItemUI* tile = Tile("Pop It");
    Hold(tile, 1.5f, /*slideOff=*/true);
    world.RunFor(1.f);
    EXPECT_FALSE(loop->currentGamePrefab);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Pop Itfavourite", -1), -1);
    EXPECT_TRUE(manager->listOfFavouriteGames.empty());
}

TEST_F(FavouritesTest, SavedFavouritesAreRebuiltOnceAtLaunchAndCanBeRemoved) {
    Hold(Tile("Pop It"), 1.05f);
    Hold(Tile("Slime"), 1.05f);
    world.RunFor(1.1f);
    ASSERT_EQ(manager->listOfFavouriteGames.size(), 2u);

    // From here on only the prefs link the new home to the two favourites made above.
    StartHome();  // the next launch
    world.Frame();
    // Copies appear in the order in which tiles are set up, and Piano, which was never saved, adds
    // none. Four tiles therefore give two entries.
    Tile("Pop It");
    Tile("Piano");
    Tile("Slime");
    Tile("Slime");  // a second tile of the same name gets no second copy
    ASSERT_EQ(manager->listOfFavouriteGames.size(), 2u);
    EXPECT_EQ(manager->listOfFavouriteGames[0]->name, "Pop It");
    EXPECT_EQ(manager->listOfFavouriteGames[1]->name, "Slime");
    manager->UpdateBackground();
    EXPECT_FALSE(empty->activeSelf());

    // Holding a copy shows its close button; tapping it removes the favourite.
    for (int i = 0; i < 2; ++i) {
        // Entry 0 is taken in both rounds because the removal moves the next copy to the front.
        // The reference turns null when the copy is destroyed, which the end of the loop checks,
        // and the name is copied beforehand because it is needed after the removal.
        engine::Ref<GameObject> copy = manager->listOfFavouriteGames[0];
        std::string name = copy->name;
        ButtonLongPress* press = Press(copy);
        Hold(copy->GetComponent<GameItemUI>(), 1.05f);
        EXPECT_FALSE(loop->currentGamePrefab);
        // Together 1.15 s, which leaves room for the close button's delay of 0.1 s and a pop of 1
        // s before its final scale is measured.
        world.RunFor(0.05f);
        world.RunFor(1.1f);
        ASSERT_TRUE(press->close->activeSelf());
        EXPECT_NEAR(press->close->transform()->localScale().x, ButtonLongPress::kCloseScale, 1e-3f);
        press->close->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(engine::PlayerPrefs::GetInt(name + "favourite"), 0);
        EXPECT_EQ(empty->activeSelf(), i == 1) << "the background appears with the last removal";
        // The copy is only gone once the frame has ended, while the saved value and the background
        // change within the click itself.
        world.Frame();
        EXPECT_FALSE(copy);
    }
    EXPECT_TRUE(manager->listOfFavouriteGames.empty());

    // Another restart shows that the removal was saved and not just applied to the list in memory.
    StartHome();
    world.Frame();
    Tile("Pop It");
    Tile("Slime");
    EXPECT_TRUE(manager->listOfFavouriteGames.empty());
}

TEST_F(FavouritesTest, PackageCopyWaitsForTheTemplateAndSharesTheGiftBoxRegistry) {
    // Saved directly instead of by a hold, so the copy is made inside the tile's own Setup, while
    // the package game is still waiting for its template.
    engine::PlayerPrefs::SetInt("Destructorfavourite", 1);
    MiniGameData d;
    d.gameName = "Destructor";
    d.assetbundleName = "destructor.pvpkg";
    d.IamAssetbundlegame = true;
    auto* go = engine::Instantiate(engine::Assets::Template(HomeScene::kTileTemplate), loop->GamesScreen->transform());
    auto* tile = go->GetComponent<GameItemUI>();
    tile->Setup(d);
    ASSERT_EQ(manager->listOfFavouriteGames.size(), 1u);
    auto* copy = manager->listOfFavouriteGames[0]->GetComponent<GameItemUI>();
    EXPECT_EQ(copy->url, tile->url);
    EXPECT_EQ(copy->MysteryIndex, tile->MysteryIndex);
    EXPECT_TRUE(copy->isGameLocked());
    // Both maps are shared between all tiles. The original and its copy each wait under the same
    // url and each register a gift box under the game's name, hence two entries in both.
    auto& waiting = GameItemUI::assetBundleCache[tile->url];
    EXPECT_EQ(waiting.size(), 2u);
    auto& boxes = GameItemUI::gameObjectsByName["Destructor"];
    ASSERT_EQ(boxes.size(), 2u);
    // The lock follows the gift boxes: once they are hidden, the tile and its copy both report
    // unlocked without any further call.
    for (auto& box : boxes) box->SetActive(false);
    EXPECT_FALSE(tile->isGameLocked());
    EXPECT_FALSE(copy->isGameLocked());
}

TEST_F(FavouritesTest, FavouritesScreenShowsTheEmptyBackgroundOnlyWhenEmpty) {
    auto* screen = GameObject::Create("Screen", home->transform());
    // Switched off before the component is added, so that its OnEnable first runs at the
    // SetActive(true) below. The background is hidden by hand for the same reason: only OnEnable
    // can then have shown it.
    screen->SetActive(false);
    screen->AddComponent<FavouriteScreenShown>();
    empty->SetActive(false);
    screen->SetActive(true);
    EXPECT_TRUE(empty->activeSelf());
    Hold(Tile("Slime"), 1.05f);
    EXPECT_TRUE(empty->activeSelf()) << "making a favourite leaves the background alone";
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_FALSE(empty->activeSelf());
}

// The same presses through the event system, on a tile under an overlay canvas.
TEST_F(FavouritesTest, ScriptedPressesThroughTheEventSystem) {
    // With the mouse absent, the scripted touch is the only pointer that can reach the tile.
    engine::Screen::SetResolution(1080, 1920);
    world.input().SetMousePresent(false);
    auto* canvasGo = GameObject::Create("Canvas", home->transform());
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    GameObject::Create("EventSystem", home->transform())->AddComponent<engine::EventSystem>();
    // Tile parents new tiles to GamesScreen, so the canvas must take its place before the tile is
    // made, or the raycaster would not find the button.
    loop->GamesScreen = canvasGo;
    GameItemUI* tile = Tile("Slime");
    // Gives the layout a frame to settle before the button's centre is measured.
    world.Frame();
    const engine::Vector2 at =
        engine::uitest::ScreenCenter(engine::RectTransform::Of(tile->actionButton->gameObject()));
    auto hold = [&](float seconds, engine::Vector2 releaseAt) {
        world.input().PointerDown(0, at);
        world.Frame();
        // The move gets a frame of its own before the wait, so the handler sees the exit early in
        // the press and not together with the release.
        if (releaseAt != at) {
            world.input().PointerMove(0, releaseAt);
            world.Frame();
        }
        world.RunFor(seconds);
        world.input().PointerUp(0, releaseAt);
        world.Frame();
    };
    hold(1.05f, at);
    EXPECT_FALSE(loop->currentGamePrefab);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Slimefavourite"), 1);
    EXPECT_EQ(manager->listOfFavouriteGames.size(), 1u);
    world.RunFor(0.3f);
    // 0.2 s would be a tap if the finger had stayed on the tile, so only the slide can explain
    // that nothing is entered.
    hold(0.2f, at + engine::Vector2(0, 600));  // slid off the tile: no tap
    EXPECT_FALSE(loop->currentGamePrefab);
    hold(0.9f, at);
    EXPECT_TRUE(loop->currentGamePrefab);
}

TEST(CategoryAndFeatureTiles, CategoryHidesListsFeatureInstantiates) {
    engine::testing::World world;
    auto* go = GameObject::Create("Category");
    auto* category = go->AddComponent<CategoryItemUi>();
    category->nameText = GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
    category->count = GameObject::Create("Count", go->transform())->AddComponent<engine::Text>();
    category->actionButton = go->AddComponent<engine::Button>();
    auto* list = GameObject::Create("List");
    // Starts hidden while A and B start visible, so each of the three checks after the click sees
    // a real change.
    list->SetActive(false);
    engine::Ref<GameObject> a = GameObject::Create("A"), b = GameObject::Create("B");
    category->Setup({"Relax", "12", nullptr}, list, {a, b});
    EXPECT_EQ(category->count->text, "12");
    category->actionButton->onClick.Invoke();
    EXPECT_TRUE(list->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    auto* feature = GameObject::Create("Feature")->AddComponent<FeatureItemUi>();
    feature->ActivatePrefab();  // nothing set: nothing happens
    engine::Assets::RegisterTemplate("FeatureThing",
                                     [](engine::TemplateBuilder& tb) { return tb.Object("FeatureThing"); });
    feature->actionButton = feature->gameObject()->AddComponent<engine::Button>();
    feature->Setup({nullptr, nullptr, engine::Assets::Template("FeatureThing")});
    feature->actionButton->onClick.Invoke();
    // Instantiate adds "(Clone)" to the template's name, so this finds the new instance and not
    // the template.
    EXPECT_TRUE(GameObject::Find("FeatureThing(Clone)"));
}

}  // namespace
}  // namespace shell
