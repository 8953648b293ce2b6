// The food box played on the fixed clock with scripted drags: snapping, refusal of overlaps, the box's
// membership at its edges, the arrows, browsing sets, finalising, sharing and a new box, the tablet
// layout, what leaving gives back, and the look of a packed box.
#include "games/food/foodbox/foodbox.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/quality.h"
#include "games/common/testing/game_test.h"

namespace games::foodbox {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// The fixture holds plain pointers into the running game. They are set by Enter and mean nothing
// after a test goes home, so a test that leaves must call Enter again before it uses them.
class FoodBoxTest : public ::testing::Test {
protected:
    explicit FoodBoxTest(int w = 1080, int h = 1920) : world({.width = w, .height = h}) {}

    // Returns only when the tray stands still with a set on it, since OnTray follows
    // CurrentSetForPlacement without a check. A failed ASSERT ends this helper, not the test that
    // called it.
    void Enter() {
        tree = world.EnterFromTile("Food Box");
        ASSERT_NE(tree, nullptr) << world.failure();
        gm = GameMan_FoodPlate::instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return !gm->IsTrayMoverRunning && gm->CurrentSetForPlacement; }, 120));
    }

    // A food of the set now on the tray, by name.
    Transform* OnTray(const std::string& name) const {
        // Only direct children of the set are searched. Food packed in the box hangs under the
        // box's parent instead and is not found here, so take the pointer before dragging.
        Transform* set = gm->CurrentSetForPlacement->transform();
        for (int i = 0; i < set->childCount(); ++i)
            if (set->GetChild(i)->gameObject()->name == name) return set->GetChild(i);
        return nullptr;
    }
    Transform* Named(const std::string& name) const {
        GameObject* go = world.Find(name);
        return go ? go->transform() : nullptr;
    }
    // Takes an item with the finger and drags it to a world point, then lets it glide there.
    void DragTo(Transform* item, Vector3 to, int frames = 24) {
        ASSERT_NE(item, nullptr);
        // Both ends are turned into screen points first, because the scripted finger works on the
        // screen and the tests think in world units.
        world.Drag(GameWorld::ScreenOf(item->position()), GameWorld::ScreenOf(to), frames);
        world.RunFor(1.5f);
    }
    // Membership is read from the parent, not worked out from the position, so it tests what the
    // game decided.
    bool InBox(const Transform* item) const { return item->parent() == gm->ParentObjectsInBox.get(); }

    GameWorld world;
    GameObject* tree = nullptr;
    GameMan_FoodPlate* gm = nullptr;
};

TEST_F(FoodBoxTest, ADraggedItemSnapsToItsGridJoinsTheBoxAndHidesTheBoxArrows) {
    Enter();
    // The first set shown is set 2 (the index starts at 1 and the first browse adds one).
    EXPECT_EQ(gm->indexToUseForObject, 2);
    Transform* kiwi = OnTray("Kiwi");
    ASSERT_NE(kiwi, nullptr);
    EXPECT_TRUE(gm->TopButtons_ChangeBox->activeSelf());
    // With a grid step of 0.2, x is 0.33 / 0.2 = 1.65, rounded to 2, giving 0.4; y is 2.11 / 0.2 =
    // 10.55, rounded to 11, giving 2.2.
    DragTo(kiwi, {0.33f, 2.11f, 0});
    const Vector3 p = kiwi->position();
    EXPECT_NEAR(p.x, 0.4f, 1e-4f) << "0.33 snaps to the nearest fifth";
    EXPECT_NEAR(p.y, 2.2f, 1e-4f);
    EXPECT_TRUE(InBox(kiwi));
    EXPECT_FALSE(gm->TopButtons_ChangeBox->activeSelf());
    EXPECT_FALSE(gm->CurrentStencilToMove->gameObject()->activeSelf()) << "the stencil goes with the finger";
    EXPECT_EQ(kiwi->gameObject()->tag(), kItemTag);

    // Out again, the box is empty and its shapes can be browsed again.
    DragTo(kiwi, {1.8f, 0.f, 0});
    EXPECT_FALSE(InBox(kiwi));
    EXPECT_TRUE(gm->TopButtons_ChangeBox->activeSelf());
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(FoodBoxTest, AnItemDraggedOntoAnotherStopsAtTheLastFreeSpotWhileItsStencilFollows) {
    Enter();
    Transform* cookie = OnTray("Cookie");
    Transform* kiwi = OnTray("Kiwi");
    DragTo(cookie, {0.f, 2.f, 0});
    ASSERT_TRUE(InBox(cookie));
    // The kiwi comes in from the left along the box's middle and is held before the cookie.
    const Vector2 from = GameWorld::ScreenOf(kiwi->position());
    // The drag is scripted by hand because the finger must still be down while the stencil and the
    // kiwi are compared; DragTo would have let go.
    world.Press(from);
    const Vector2 a = GameWorld::ScreenOf({-1.f, 2.f, 0}), b = GameWorld::ScreenOf({0.f, 2.f, 0});
    for (int i = 0; i <= 20; ++i) world.Move(Vector2::Lerp(from, a, i / 20.f));
    // The second leg covers one unit in 20 steps of 0.05, finer than the 0.2 grid, so the finger
    // passes each grid spot on its way to the cookie and the last free one is really visited.
    for (int i = 0; i <= 20; ++i) world.Move(Vector2::Lerp(a, b, i / 20.f));
    world.RunFor(1.5f);
    const Transform* stencil = gm->CurrentStencilToMove->transform();
    EXPECT_NEAR(stencil->position().x, 0.f, 1e-4f) << "the stencil shows the snapped spot under the finger";
    EXPECT_TRUE(gm->CurrentStencilToMove->IsTriggeredWithAnything);
    const float gap = cookie->position().x - kiwi->position().x;
    // The cookie lies at 0 and resting spots are 0.2 apart, so 0.6 is the gap that fits between
    // the limits: 0.4 would be too near and 0.8 a spot too early.
    EXPECT_GT(gap, 0.45f) << "the kiwi stopped clear of the cookie";
    EXPECT_LT(gap, 0.8f) << "as close as the grid allows";
    EXPECT_NEAR(kiwi->position().y, 2.f, 1e-4f);
    // The finger lifts over the occupied spot, yet the kiwi must join the box from where it was
    // held.
    world.Release(b);
    world.Frame();
    EXPECT_TRUE(InBox(kiwi));
}

TEST_F(FoodBoxTest, TheBoxAreaIncludesItsEdges) {
    // No Enter here: the functions under test need no scene. Each side is bracketed by a point
    // that counts as inside and one just past it, so the right edge, for example, lies somewhere
    // from 1.35 up to 1.55.
    struct Case {
        float x, y;
        bool in;
    } cases[] = {{-1.3f, 2.f, true},  {1.35f, 2.f, true},  {0.f, 1.f, true},   {0.f, 3.f, true},
                 {-1.5f, 2.f, false}, {1.55f, 2.f, false}, {0.f, 0.8f, false}, {0.f, 3.2f, false}};
    for (const Case& c : cases) EXPECT_EQ(IsPositionInBoxBounds(c.x, c.y, 7.f), c.in) << c.x << ", " << c.y;
    // Ties go to the even neighbour. Ordinary rounding away from zero would give 3 and -3 for 2.5
    // and -2.5; 3.5 gives 4 either way.
    EXPECT_EQ(RoundHalfEven(2.5f), 2.f);
    EXPECT_EQ(RoundHalfEven(3.5f), 4.f);
    EXPECT_EQ(RoundHalfEven(-2.5f), -2.f);
}

TEST_F(FoodBoxTest, FinalisingKeepsWhatIsInTheBoxEvenOnItsEdgeAndThrowsOutTheRest) {
    Enter();
    Transform* kiwi = OnTray("Kiwi");
    Transform* banana = OnTray("Banana");
    Transform* cookie = OnTray("Cookie");
    DragTo(kiwi, {-1.3f, 2.f, 0});     // on the edge
    DragTo(banana, {0.f, 1.f, 0});     // on the edge
    DragTo(cookie, {-1.5f, 0.4f, 0});  // a step outside, beside the box
    ASSERT_TRUE(InBox(kiwi));
    ASSERT_TRUE(InBox(banana));
    // Finalising destroys the cookie, so it is watched through a Ref, which then reads as false;
    // the plain pointer must not be used after that.
    engine::Ref<Transform> cookieRef(cookie);

    world.TapRect(gm->BoxFinalizeBtn->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(gm->BoxFinalizeBtn->activeSelf());
    EXPECT_FALSE(gm->BottomBar->activeSelf());
    // The camera button serves as the sign that the tray has gone. The checks below hold only from
    // then on, not right after the tap.
    ASSERT_TRUE(world.RunUntil([&] { return gm->CamBtn->activeSelf(); }, 120));
    EXPECT_TRUE(gm->DoneBtn->activeSelf());
    EXPECT_FALSE(cookieRef) << "what lay beside the box is gone";
    EXPECT_TRUE(InBox(kiwi));
    EXPECT_TRUE(InBox(banana));
    // The tray's parent sits at y -6 while it is out of the way and at -1 again once the new box
    // is ready, as checked further down.
    EXPECT_NEAR(gm->ParentItemsIntendiated->localPosition().y, -6.f, 1e-4f);

    // A new box: lid down, the table slides, the tray comes back with the same set, the box empty.
    const int shape = gm->Box_Main->currBoxVarient;
    world.TapRect(gm->DoneBtn->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(gm->CamBtn->activeSelf());
    ASSERT_TRUE(world.RunUntil([&] { return !gm->IsChangingBox(); }, 240));
    EXPECT_EQ(gm->ParentObjectsInBox->childCount(), 0);
    EXPECT_NEAR(gm->ParentItemsIntendiated->localPosition().y, -1.f, 1e-4f);
    EXPECT_TRUE(gm->BoxFinalizeBtn->activeSelf());
    EXPECT_TRUE(gm->TopButtons_ChangeBox->activeSelf());
    EXPECT_EQ(gm->Box_Main->currBoxVarient, shape);
    EXPECT_TRUE(gm->Box_Main->cover->isOpen);
    // Looked up by name again: the kiwi packed earlier left with the old contents, and this one
    // belongs to the set on the returned tray.
    EXPECT_NE(OnTray("Kiwi"), nullptr);
    EXPECT_NEAR(gm->WoodBackground->localPosition().x, 5.f, 1e-4f);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(FoodBoxTest, SetsAndBoxShapesBrowseRoundBothWays) {
    Enter();
    gm->indexToUseForObject = 0;
    gm->Tray_Left();
    // Had this second call counted, the index would end at 1 instead of 2.
    gm->Tray_Left();  // refused while the first move runs
    ASSERT_TRUE(world.RunUntil([&] { return !gm->IsTrayMoverRunning; }, 120));
    EXPECT_EQ(gm->indexToUseForObject, 2) << "left from the first set wraps to the last";
    EXPECT_NE(OnTray("Kiwi"), nullptr);
    // Going right does not wrap the stored index: it becomes 3, and 3 modulo 3 sets picks the
    // first one. Going left from 0 did store the wrapped value, 2.
    gm->Tray_Right();
    world.RunUntil([&] { return !gm->IsTrayMoverRunning; }, 120);
    EXPECT_EQ(gm->indexToUseForObject, 3);
    EXPECT_NE(OnTray("Sandwich"), nullptr) << "the index is used modulo the count";
    // The hidden sets are not kept: one set lies on the tray.
    int sets = 0;
    for (int i = 0; i < gm->ParentItemsIntendiated->childCount(); ++i)
        sets += gm->ParentItemsIntendiated->GetChild(i)->gameObject()->name.starts_with("Set") ? 1 : 0;
    EXPECT_EQ(sets, 1);

    // The box stores a wrapped index in both directions, unlike the sets: left from 0 gives 2, and
    // right from 2 gives 0.
    Box* box = gm->Box_Main.get();
    EXPECT_EQ(box->currBoxVarient, 0);
    box->Left_SwitchToPrevioisBox();
    EXPECT_EQ(box->currBoxVarient, 2);
    EXPECT_TRUE(box->BoxVarients[2]->activeSelf());
    EXPECT_FALSE(box->BoxVarients[0]->activeSelf());
    box->Right_SwitchToNextBox();
    EXPECT_EQ(box->currBoxVarient, 0);
    // The draw is random, so one try proves little. If last were ignored and the three values came
    // up evenly, all 60 draws would pass by luck with a chance of (2/3)^60, far below one in a
    // billion.
    for (int last : {0, 1, 2})
        for (int i = 0; i < 20; ++i) EXPECT_NE(GameMan_FoodPlate::GetNextRandomNumber(last, 3), last);
}

TEST_F(FoodBoxTest, SharingWritesThePictureAndOpensTheShareSheet) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    Enter();
    DragTo(OnTray("Cookie"), {0.f, 2.f, 0});
    // Called directly to reach the camera button; the tap on the finalise button has its own test.
    gm->MoveTrayOutOfSpace();
    ASSERT_TRUE(world.RunUntil([&] { return gm->CamBtn->activeSelf(); }, 120));
    auto* sheet = platform::Services::Get().simShareSheet();
    ASSERT_NE(sheet, nullptr);
    // The count is compared with its earlier value, so shares already made through the same
    // service do not matter.
    const int before = sheet->shares;
    world.TapRect(gm->CamBtn->GetComponent<engine::RectTransform>());
    world.RunFor(1.f);
    EXPECT_EQ(sheet->shares, before + 1);
    const auto file =
        std::filesystem::path(engine::Application::persistentDataPath()) / "cache" / GameMan_FoodPlate::kShareFile;
    EXPECT_TRUE(std::filesystem::exists(file));
    // The size is only a floor that rules out an empty or cut-off file; what the picture shows is
    // not checked here.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_TRUE(world.log().Contains("Share result: "));
}

// The tablet layout follows the screen's size and density, not the model's name.
TEST_F(FoodBoxTest, TheTabletLayoutGoesToTabletsOnly) {
    // By diagonal, the square root of w² + h² over dpi, the first two measure about 5.8 and 4.7
    // inches and the last two about 11.0 and 10.9. Pixels alone would mislead: the first phone is
    // nearly as tall as the tablets.
    struct Device {
        const char* model;
        int w, h;
        float dpi;
        bool tablet;
    } devices[] = {{"Pixel 4a", 1080, 2340, 443.f, false},
                   {"iPhone SE", 750, 1334, 326.f, false},
                   {"Galaxy Tab S8", 1600, 2560, 274.f, true},
                   {"iPad Air", 1640, 2360, 264.f, true}};
    for (const Device& d : devices) {
        SCOPED_TRACE(d.model);
        // The model is set along with the screen, so a layout that went by one product name would
        // get one of the two tablets wrong.
        platform::Services::Get().simDeviceInfo()->data.deviceModel = d.model;
        // Size and density must be in place before Enter, as each round builds a new tree and
        // reads its layout at once.
        engine::Screen::SetResolution(d.w, d.h, d.dpi);
        Enter();
        auto* layout = tree->GetComponent<iPadSetter>();
        EXPECT_EQ(layout->applied, d.tablet);
        EXPECT_NEAR(layout->TopButtons[0]->localScale().x, d.tablet ? 0.7f : 1.f, 1e-4f);
        EXPECT_NEAR(layout->BoxFinalButtons[0]->anchoredPosition().y, d.tablet ? 510.f : 560.f, 1e-3f);
        // Each round ends at home, so that the next Enter starts from the tile again.
        ASSERT_TRUE(world.PressHome());
    }
}

TEST_F(FoodBoxTest, LeavingMidDragGivesTheFrameRateBackAndLeavesNothing) {
    Enter();
    ASSERT_TRUE(world.PressHome());  // a first visit makes what the app keeps for later ones
    world.RunFrames(3);
    const auto before = GameWorld::Count();
    // 30 and 0 differ from the 60 and 1 the game sets for itself; with equal values, a missing
    // restore would go unnoticed.
    engine::Application::SetTargetFrameRate(30);
    engine::QualitySettings::vSyncCount = 0;
    Enter();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 1);
    Transform* apple = OnTray("Kiwi");
    world.Press(GameWorld::ScreenOf(apple->position()));
    world.Move(GameWorld::ScreenOf({0, 2, 0}));
    // Starts a tray move while the finger still holds the food, so leaving interrupts a drag and a
    // running move together.
    gm->Tray_Right();
    world.RunFrames(5);
    ASSERT_TRUE(world.PressHome());
    world.RunFrames(3);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    EXPECT_EQ(GameMan_FoodPlate::instance.get(), nullptr);
    const auto after = GameWorld::Count();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.textures, before.textures);
    // These settings are global to the process, so they are put back for the tests that run
    // afterwards.
    engine::QualitySettings::vSyncCount = 1;
    engine::Application::SetTargetFrameRate(-1);
}

TEST_F(FoodBoxTest, APackedBoxLooksPacked) {
    Enter();
    DragTo(OnTray("Kiwi"), {-0.8f, 2.4f, 0});
    DragTo(OnTray("Cookie"), {-0.8f, 1.6f, 0});
    DragTo(OnTray("Banana"), {0.4f, 2.6f, 0});
    DragTo(OnTray("Strawberries"), {0.2f, 1.8f, 0});
    // This aim lies halfway between grid spots, so the berries snap 0.1 to one side on each axis;
    // the sample below stays at the aim.
    DragTo(OnTray("Blueberries"), {0.9f, 1.7f, 0});
    // The skip comes after the drags, so the packing itself still runs where nothing can be drawn.
    if (!GameWorld::CanRender()) GTEST_SKIP();
    auto shot = world.Screenshot("foodbox_packed.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundWorld;
    // The kiwi is sampled 0.16 to the right of its centre and the cookie 0.12 above, so neither
    // check rests on what is drawn in the very middle.
    EXPECT_TRUE(kit::testing::RegionsAre(
        *shot, {{"kiwi flesh", AroundWorld({-0.8f + 0.16f, 2.4f, 0}, 8), engine::Color(0.62f, 0.82f, 0.3f), 0.2f, 0.5f},
                {"cookie", AroundWorld({-0.8f, 1.6f + 0.12f, 0}, 8), engine::Color(0.85f, 0.6f, 0.33f), 0.18f, 0.5f},
                {"blueberry", AroundWorld({0.9f, 1.7f, 0}, 5), engine::Color(0.25f, 0.28f, 0.6f), 0.2f, 0.4f},
                {"the box's inside", AroundWorld({1.2f, 2.85f, 0}, 6), engine::Color(0.96f, 0.92f, 0.87f), 0.1f, 0.8f},
                {"the box's red shell", AroundWorld({0.f, 3.2f, 0}, 5), engine::Color(0.9f, 0.38f, 0.4f), 0.15f, 0.6f},
                {"the table", AroundWorld({-2.4f, 0.f, 0}, 10), engine::Color(0.7f, 0.5f, 0.31f), 0.12f, 0.6f}}));
}

}  // namespace
}  // namespace games::foodbox
