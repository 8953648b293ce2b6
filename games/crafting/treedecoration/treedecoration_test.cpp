// Tree Decoration played on the fixed clock, entered from its tile in the app's world, and its paging
// rule on its own.
#include "games/crafting/treedecoration/treedecoration.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "games/common/testing/game_test.h"

namespace games::treedecoration {
namespace {

using engine::Color;
using engine::Vector2;
using kit::testing::GameWorld;

// A shorter last page ends at the list's end, and neither button steps past the ends.
TEST(TreeDecorationPagingTest, PagesStopAtTheListsEnds) {
    // Each case gives a start, a list length, a step in pages and the page expected. From 12 of
    // 18, one step leads to 16 and the end is cut from 20 to 18. From 16 a further step would
    // start at 20, past the end, so the page stays. A full last page, 8 to 12 of 12, stays too. A
    // start of 20 is pulled back to 16, and an empty list gives an empty page.
    struct Case {
        int start, count, step;
        Page page;
    } cases[] = {
        {0, 18, 1, {4, 8}},  {12, 18, 1, {16, 18}}, {16, 18, 1, {16, 18}}, {16, 18, -1, {12, 16}}, {0, 18, -1, {0, 4}},
        {8, 12, 1, {8, 12}}, {0, 3, 0, {0, 3}},     {0, 0, 1, {0, 0}},     {20, 18, 0, {16, 18}},
    };
    for (const Case& c : cases) {
        const Page p = PageAt(c.start, c.count, c.step);
        EXPECT_EQ(p.start, c.page.start) << c.start << " of " << c.count << " step " << c.step;
        EXPECT_EQ(p.end, c.page.end) << c.start << " of " << c.count << " step " << c.step;
    }
    EXPECT_TRUE(IsLastPage({16, 18}, 18));
    EXPECT_FALSE(IsLastPage({12, 16}, 18));
    EXPECT_TRUE(IsFirstPage({0, 4}));
}

// Every test starts from the app's tile, so the screen has been built and both static instances
// are set before the pointers are taken. The pointers are raw and belong to the running game: do
// not use them after PressHome.
class TreeDecorationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // pointers without checks.
        ASSERT_NE(w.EnterFromTile("Tree Decoration"), nullptr) << w.failure();
        screen = TreeDecorationHandler::instance.get();
        share = ShareSSHandler::instance.get();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(share, nullptr);
    }

    // The index runs through the whole palette, hidden pages included: item 6 is on the second
    // page and must be paged to before it can be dragged.
    engine::GameObject* PaletteItem(int i) { return screen->draggableItems[static_cast<size_t>(i)].get(); }
    // The offset is from the middle of the tree area, with y growing upwards. {0, 330} is near the
    // top, as the area reaches 350 canvas units above its middle.
    Vector2 TreePoint(Vector2 offset = {0, 0}) { return GameWorld::ScreenOf(screen->treeArea.get()) + offset; }
    engine::GameObject* LastPlaced() {
        return screen->MoveableItems.empty() ? nullptr : screen->MoveableItems.back().get();
    }
    // Drags palette item i onto the screen point and lets its slide-in end.
    engine::GameObject* Place(int i, Vector2 at) {
        // The count is compared so that a refused drop returns null. LastPlaced alone would hand
        // back an older copy.
        const size_t before = screen->MoveableItems.size();
        w.Drag(GameWorld::ScreenOf(PaletteItem(i)->transform()), at, 12);
        w.RunFor(0.4f);
        return screen->MoveableItems.size() > before ? LastPlaced() : nullptr;
    }
    bool Tapped(engine::Button* b) {
        w.TapRect(b);
        return true;
    }

    GameWorld w;
    TreeDecorationHandler* screen = nullptr;
    ShareSSHandler* share = nullptr;
};

TEST_F(TreeDecorationTest, DecorationsGoOnTheTreeMoveAboutAndGoInTheBin) {
    // Entering the game is enough to mark the tutorial as done.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TreeDecorationTutorial", 0), 1);
    ASSERT_GE(screen->draggableItems.size(), 16u);
    EXPECT_TRUE(screen->_backgroundSound->isPlaying());

    // A drop off the tree places nothing; the item goes back to its slot.
    const Vector2 slot = GameWorld::ScreenOf(PaletteItem(0)->transform());
    EXPECT_EQ(Place(0, {200, 1700}), nullptr);
    EXPECT_LT((GameWorld::ScreenOf(PaletteItem(0)->transform()) - slot).magnitude(), 2.f);

    // Dropped on the tree, a copy stays exactly at the drop point.
    const Vector2 drop = TreePoint({-60, 80});
    engine::GameObject* bauble = Place(0, drop);
    ASSERT_NE(bauble, nullptr);
    // Dropped copies go under this parent, tapped ones under _moveableItemParent.
    EXPECT_EQ(bauble->transform()->parent(), screen->_moveableItemParentAfterTutorial.get());
    EXPECT_LT((GameWorld::ScreenOf(bauble->transform()) - drop).magnitude(), 2.f);
    // The palette item is back in its slot while the copy hangs on the tree, so the two are
    // separate objects.
    EXPECT_LT((GameWorld::ScreenOf(PaletteItem(0)->transform()) - slot).magnitude(), 2.f);

    // Moved off the tree and released, it jumps back; moved to another spot of the tree, it stays.
    w.Drag(drop, {200, 1750}, 12);
    w.Frame();
    EXPECT_LT((GameWorld::ScreenOf(bauble->transform()) - drop).magnitude(), 2.f);
    const Vector2 spot = TreePoint({80, -120});
    // This drag starts at the old drop point again, which works only because the refused move put
    // the bauble back there.
    w.Drag(drop, spot, 12);
    w.Frame();
    EXPECT_LT((GameWorld::ScreenOf(bauble->transform()) - spot).magnitude(), 2.f);

    // Dragged across the bin it is thrown away at the first touch, though the finger goes on.
    const Vector2 bin = GameWorld::ScreenOf(screen->_trash->transform());
    auto* move = bauble->GetComponent<MoveItemHandler>();
    w.Press(spot);
    Vector2 touchedAt;
    // The finger goes to the bin in twentieths of the way, and the loop ends as soon as the
    // handler stops being draggable. The position is read after each frame, so touchedAt ends up
    // as the place of the first touch.
    for (int k = 1; k <= 20 && move->dragStatueEnum == DragStatus::Dragible; ++k) {
        w.Move(spot + (bin - spot) * (k / 20.f));
        w.Frame();
        touchedAt = GameWorld::ScreenOf(bauble->transform());
    }
    EXPECT_EQ(move->dragStatueEnum, DragStatus::Undragible);
    EXPECT_GT((touchedAt - bin).magnitude(), 60.f) << "thrown away at the first touch, not at the bin's middle";
    // The finger travels on to 200 right and 400 up from the bin, the very point where it is then
    // released.
    for (int k = 1; k <= 10; ++k) {
        w.Move(bin + Vector2(20.f * k, 40.f * k));
        w.Frame();
    }
    w.Release(bin + Vector2(200, 400));
    w.RunFor(0.5f);
    EXPECT_FALSE(bauble->activeSelf());
    // The copy has not followed the finger after the touch. It is switched off but still exists,
    // so its position can be read.
    EXPECT_LT((GameWorld::ScreenOf(bauble->transform()) - touchedAt).magnitude(), 2.f);

    // A tap on the settings' clear removes every placed copy.
    ASSERT_NE(Place(1, TreePoint()), nullptr);
    screen->ClearScreen();
    w.Frame();
    EXPECT_TRUE(screen->MoveableItems.empty());
    // No children at all means that the binned copy, which was only switched off above, is gone
    // too.
    EXPECT_EQ(w.Find("Decorations")->transform()->childCount(), 0);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(TreeDecorationTest, TapPlacementMakesACopyAtTheSpawnPointAndAnUnknownTagOnlyPlaysTheSound) {
    screen->CreateMoveableItem("star_gold");
    ASSERT_EQ(screen->MoveableItems.size(), 1u);
    EXPECT_EQ(LastPlaced()->transform()->parent(), screen->_moveableItemParent.get());
    // No template carries this tag, so no copy is made and the list stays at one entry.
    screen->CreateMoveableItem("no such decoration");
    EXPECT_EQ(screen->MoveableItems.size(), 1u);
    EXPECT_TRUE(screen->tapSound->isPlaying());
}

// Eighteen items: four pages of four and a last page of two, whose next button hides.
TEST_F(TreeDecorationTest, PagingReachesTheShorterLastPageAndHidesTheButtons) {
    const int count = static_cast<int>(screen->draggableItems.size());
    // The test needs a short last page. If the palette grew to a multiple of four, this check
    // would fail and say so.
    EXPECT_NE(count % kPageSize, 0);
    EXPECT_FALSE(screen->backBtn->activeSelf());
    int pages = 0;
    // The limit of ten ends the loop if the button never hides.
    while (screen->nextBtn->activeSelf() && pages < 10) {
        w.TapRect(screen->nextBtn->GetComponent<engine::RectTransform>());
        // The items slide in after a tap. The wait lets that finish before the next one.
        w.RunFor(0.4f);
        ++pages;
    }
    // The presses are one fewer than the pages: 17 / 4 = 4 for 18 items on five pages. Sixteen
    // items would need 15 / 4 = 3.
    EXPECT_EQ(pages, (count - 1) / kPageSize);
    EXPECT_EQ(screen->endIndex, count);
    EXPECT_TRUE(screen->backBtn->activeSelf());
    // On the last page a lower bound is enough, as no item comes after it. With 18 items, 0 to 15
    // are hidden and 16 and 17 show.
    for (int i = 0; i < count; ++i) EXPECT_EQ(PaletteItem(i)->activeSelf(), i >= screen->startIndex) << "item " << i;
    // The last page's items are draggable once slid in.
    EXPECT_NE(Place(count - 1, TreePoint()), nullptr);
    // The count goes down from the forward presses and must end at exactly 0, so paging back takes
    // as many taps as paging forward. The bound of -2 ends a loop that would not stop.
    while (screen->backBtn->activeSelf() && pages > -2) {
        w.TapRect(screen->backBtn->GetComponent<engine::RectTransform>());
        w.RunFor(0.4f);
        --pages;
    }
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(screen->startIndex, 0);
    EXPECT_EQ(screen->endIndex, kPageSize);
    EXPECT_TRUE(screen->nextBtn->activeSelf());
}

TEST_F(TreeDecorationTest, SnowAndRainNeverFallTogetherAndTheRainIsHeardOnlyWithTheMusic) {
    // The button's tint shows its state: white for off, grey 0.8 for on.
    auto tint = [](engine::Button* b) { return b->GetComponent<engine::Image>()->color; };
    screen->EnableSnow();
    EXPECT_TRUE(screen->Snowing());
    // A press locks the button for a moment; 0.6 seconds later it can be pressed again.
    EXPECT_FALSE(screen->snowBtn->interactable());
    w.RunFor(0.6f);
    EXPECT_TRUE(screen->snowBtn->interactable());
    screen->EnableRain();
    // Starting the rain stops the snow and turns its button white again.
    EXPECT_FALSE(screen->Snowing());
    EXPECT_TRUE(screen->Raining());
    EXPECT_EQ(tint(screen->snowBtn.get()), Color(1, 1, 1, 1));
    EXPECT_EQ(tint(screen->rainBtn.get()), Color(0.8f, 0.8f, 0.8f, 1));
    EXPECT_TRUE(screen->rainSound->isPlaying());

    screen->MusicBtnClicked();
    EXPECT_FALSE(screen->MusicPlaying());
    // Turning the music off silences the rain without stopping it.
    EXPECT_FALSE(screen->rainSound->isPlaying());
    EXPECT_TRUE(screen->musicBtn->transform()->GetChild(0)->gameObject()->activeSelf());
    w.RunFor(0.6f);
    // The calls go straight to the screen, so both of these count with no wait between them. The
    // rain stops, then falls again without sound.
    screen->EnableRain();  // off
    screen->EnableRain();  // on again, while the music is off: silent
    w.RunFor(0.6f);
    EXPECT_TRUE(screen->Raining());
    screen->EnableRain();
    w.RunFor(0.6f);
    screen->EnableRain();
    EXPECT_TRUE(screen->Raining());
    EXPECT_FALSE(screen->rainSound->isPlaying());
    screen->MusicBtnClicked();
    EXPECT_TRUE(screen->MusicPlaying());
    // The rain is still falling, so the return of the music brings its sound back too.
    EXPECT_TRUE(screen->rainSound->isPlaying());
    screen->ClearScreen();
    EXPECT_FALSE(screen->Raining());
    // Clearing stops the rain but leaves the button's tint as it was.
    EXPECT_EQ(tint(screen->rainBtn.get()), Color(0.8f, 0.8f, 0.8f, 1));
}

// A file that cannot be opened gives an empty string, so the searches in the text fail as ordinary
// expectations.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The picture of the decorated tree is the card look, written to the cache folder and handed to
// the share sheet with its subject and text; afterwards the controls and the rain come back.
TEST_F(TreeDecorationTest, TheSharedCardShowsTheTreeInItsFrameWithoutTheControls) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    ASSERT_NE(Place(0, TreePoint({-70, 60})), nullptr);
    ASSERT_NE(Place(2, TreePoint({90, -160})), nullptr);
    // Item 6 is on the second page, so one tap on next has to come before it is dragged.
    w.TapRect(screen->nextBtn->GetComponent<engine::RectTransform>());
    w.RunFor(0.4f);
    ASSERT_NE(Place(6, TreePoint({0, 330})), nullptr);
    screen->EnableRain();
    w.RunFor(0.6f);
    auto* sheet = platform::Services::Get().simShareSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->latencySeconds = 1;
    const int before = sheet->shares;

    w.TapRect(share->sharebtn->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(w.RunUntil([&] { return sheet->shares > before; }, 30));
    // From here until the wait on capturing, the share is still under way: the card is up and the
    // rain is paused.
    EXPECT_TRUE(share->_Card->activeSelf());
    EXPECT_FALSE(screen->Raining());
    const auto file = ShareSSHandler::TemporaryCacheFolder() / "shared img.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(share->filepath, file.string());
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto picture = engine::Texture2D::LoadFromPNG(bytes);
    ASSERT_NE(picture, nullptr);
    picture->SaveToPNG(::testing::TempDir() + "treedecoration_card.png");
    // The screen is taken while the card is still showing. Equal sizes let the loop below use the
    // same screen points on both pictures.
    auto onScreen = w.Screenshot("treedecoration_card_screen.png");
    ASSERT_EQ(picture->width(), onScreen->width());
    ASSERT_EQ(picture->height(), onScreen->height());

    const Vector2 bauble = TreePoint({-70, 60});
    // The palette is hidden by now, but its transform still gives the place where bare paper
    // should show.
    const Vector2 palette = GameWorld::ScreenOf(w.Find("Palette")->transform());
    for (const auto* shot : {picture.get(), onScreen.get()}) {
        EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the red bauble on the tree", kit::testing::AroundScreen(bauble, 14),
                                                   Color(0.85f, 0.1f, 0.14f), 0.25f, 0.5f}));
        EXPECT_TRUE(kit::testing::RegionIs(
            *shot, {"the card's red band at the top",
                    engine::Rect(40, static_cast<float>(shot->height()) - 60, 200, 30), Color(0.72f, 0.06f, 0.1f)}));
        EXPECT_TRUE(kit::testing::RegionIs(*shot, {"no palette: the card's snowy paper shows",
                                                   kit::testing::AroundScreen(palette + Vector2(0, 150), 20),
                                                   Color(0.96f, 0.94f, 0.88f), 0.1f, 0.8f}));
    }
    const std::string folder = (std::filesystem::path(engine::Application::persistentDataPath()) / "shared").string();
    // The share writes more than one file, and the text is the last of them.
    ASSERT_GE(sheet->written.size(), 2u);
    const std::string text = Slurp(sheet->written.back());
    EXPECT_NE(text.find("subject: Play Plenivo"), std::string::npos);
    // The four parts follow each other directly, with nothing put between them.
    EXPECT_NE(text.find(share->ssInitialText + share->playStoreLink + share->ssTextextension + share->appStoreLink),
              std::string::npos);

    ASSERT_TRUE(w.RunUntil([&] { return !share->capturing; }, 120));
    EXPECT_FALSE(share->_Card->activeSelf());
    EXPECT_TRUE(share->_ScrollBg->enabled());
    EXPECT_TRUE(share->sharebtn->activeInHierarchy());
    // Nobody pressed the rain button again: the share itself restores the rain that was falling
    // before it.
    EXPECT_TRUE(screen->Raining());
    EXPECT_TRUE(screen->rainSound->isPlaying());

    // A second share writes the same file again.
    w.TapRect(share->sharebtn->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(w.RunUntil([&] { return !share->capturing; }, 180));
    EXPECT_EQ(share->shares, 2);
    EXPECT_EQ(share->filepath, file.string());
}

// A share sheet that never answers: the controls come back after the time-out all the same.
TEST_F(TreeDecorationTest, ASheetThatNeverAnswersStillGivesTheControlsBack) {
    auto* sheet = platform::Services::Get().simShareSheet();
    ASSERT_NE(sheet, nullptr);
    // The answer would come long after the time-out, so only the time-out can end this share.
    sheet->latencySeconds = 100000;
    screen->EnableRain();
    share->ShareSS();
    w.RunFor(1.f);
    ASSERT_TRUE(share->capturing);
    EXPECT_TRUE(share->_Card->activeSelf());
    EXPECT_FALSE(share->sharebtn->activeInHierarchy());
    EXPECT_FALSE(screen->Raining());
    // One second has already passed, so this runs past the time-out if its count began within that
    // second.
    w.RunFor(share->shareTimeoutSeconds);
    EXPECT_FALSE(share->capturing);
    EXPECT_FALSE(share->_Card->activeSelf());
    EXPECT_TRUE(share->sharebtn->activeInHierarchy());
    EXPECT_TRUE(screen->Raining());
    EXPECT_TRUE(w.log().Contains("[ShareSSHandler] The share sheet did not answer"));
}

TEST_F(TreeDecorationTest, TheDecoratedTreeStandsOnTheWinterNight) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    const Vector2 red = TreePoint({-80, 40}), star = TreePoint({0, 330});
    ASSERT_NE(Place(0, red), nullptr);
    w.TapRect(screen->nextBtn->GetComponent<engine::RectTransform>());
    w.RunFor(0.4f);
    ASSERT_NE(Place(6, star), nullptr);
    screen->EnableSnow();
    w.RunFor(0.5f);
    auto shot = w.Screenshot("treedecoration_tree.png");
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the red bauble", kit::testing::AroundScreen(red, 14), Color(0.85f, 0.1f, 0.14f), 0.25f, 0.5f}));
    // The sample is taken 30 left of the star's middle and 8 above it, with a small radius.
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the gold star", kit::testing::AroundScreen(star + Vector2(-30, 8), 5),
                                               Color(0.95f, 0.75f, 0.25f), 0.25f, 0.5f}));
    // This point is inside the tree area but well away from both decorations, so bare branches
    // show there.
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the green branches", kit::testing::AroundScreen(TreePoint({60, -250}), 12),
                                       Color(0.08f, 0.4f, 0.2f), 0.15f, 0.5f}));
}

}  // namespace
}  // namespace games::treedecoration
