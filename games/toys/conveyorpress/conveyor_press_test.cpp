/*
 * Plays two press games from their menu tiles, "Destructor" and "Fruit Crusher", and checks what a
 * stroke does to the items riding on the belt. A typical test calls Enter, lets the world run
 * until an item is under the head, taps the button, then runs on until that item's collider is
 * off. It then compares looks, sounds and item counts at set times after the crush. Enter has to
 * come first, because it fills the press and button pointers the other fixture helpers use.
 */
#include "games/toys/conveyorpress/conveyor_press.h"

#include <cmath>
#include <string>

#include "engine/particles/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "games/common/testing/game_test.h"

namespace games::conveyorpress {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::testing::GameWorld;

// Items are read by child order, so reordering an item's children breaks these tests: 0 carries
// the collider and intact mesh, 1 the particles, 2 the splat and 3 the fragments.
GameObject* Part(GameObject* item, int index) { return item->transform()->GetChild(index)->gameObject(); }
// Counts back from the last child: with six children, k = 0 gives index 5 and k = 1 gives index 4.
// The non-fruit items keep their broken and intact looks there.
GameObject* FromEnd(GameObject* item, int k) {
    return item->transform()->GetChild(item->transform()->childCount() - 1 - k)->gameObject();
}
// The switched-off collider of child 0 is the sign of a crush. The item must still exist, so
// callers ask well before its removal.
bool Crushed(GameObject* item) { return !Part(item, 0)->GetComponent<engine::BoxCollider>()->enabled(); }

// The item of a line nearest to under the press head (x = 0), and how far it is.
GameObject* NearestToPress(const Items& line, float* distance = nullptr) {
    GameObject* best = nullptr;
    // Stays at 1e9 when no whole item is left, so a wait for a small distance goes on and the
    // returned pointer is null.
    float d = 1e9f;
    for (auto& r : line)
        if (r && !Crushed(r.get()) && std::fabs(r->transform()->position().x) < d) {
            d = std::fabs(r->transform()->position().x);
            best = r.get();
        }
    if (distance) *distance = d;
    return best;
}

// Counts a crushed item until it is destroyed, but not a reference that has become empty. The
// result can therefore differ from the size of the list.
int LiveItems(const Items& line) {
    int n = 0;
    for (auto& r : line) n += r ? 1 : 0;
    return n;
}

class ConveyorPressTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need it. The singleton is read only after the game
    // has been entered.
    void Enter(const char* name) {
        ASSERT_NE(w.EnterFromTile(name), nullptr) << w.failure();
        press = hydrolicPress::instance.get();
        ASSERT_NE(press, nullptr);
        button = press->pressButton.get();
        ASSERT_NE(button, nullptr);
    }
    // Runs until an item of the line stands right under the head, then presses.
    GameObject* PressOnNextItem(const Items& line) {
        float d = 0;
        // The belt keeps moving, so the distance is measured afresh at each check. An item counts
        // as under the head within 0.1 on either side of x = 0.
        w.RunUntil([&] {
            NearestToPress(line, &d);
            return d < 0.1f;
        });
        // Picked before the tap: once crushed, the item would be skipped and a neighbour returned.
        // Callers that follow it to its end hold it in an engine::Ref, which turns empty on
        // destruction.
        GameObject* target = NearestToPress(line);
        w.TapRect(button->GetComponent<engine::RectTransform>());
        return target;
    }
    bool AnyCrushSoundPlays() {
        for (auto& s : press->fruitCrushingSounds)
            if (s->isPlaying()) return true;
        return false;
    }

    GameWorld w;
    hydrolicPress* press = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ConveyorPressTest, TheDestructorStartsOnFruitWithItsLineMoving) {
    Enter("Destructor");
    auto* h = DestructorHandler::instance.get();
    ASSERT_NE(h, nullptr);
    // Categories count from 1 but selectionMark from 0, so category 1 lights mark 0 and category 3
    // lights mark 2.
    EXPECT_EQ(h->selectedItem, 1);
    EXPECT_TRUE(h->shoulMove);
    ASSERT_TRUE(h->movingGrid);
    EXPECT_EQ(LiveItems(h->fruits), 18);
    EXPECT_TRUE(h->selectionMark[0]->activeSelf());
    for (int c = 1; c < 6; ++c) EXPECT_FALSE(h->selectionMark[c]->activeSelf());
    EXPECT_EQ(h->selectionMark[0]->transform()->parent()->gameObject()->GetComponent<engine::Image>()->color,
              engine::Color(0.7f, 0.7f, 0.7f, 1));
    const float x = h->movingGrid->transform()->position().x;
    w.RunFor(1.f);
    EXPECT_NEAR(h->movingGrid->transform()->position().x - x, h->speed * 1.f, 0.05f);
    // Both strips scroll.
    const float top = press->topBelt->transform()->localPosition().x;
    w.Frame();
    EXPECT_NE(press->topBelt->transform()->localPosition().x, top);
}

TEST_F(ConveyorPressTest, APressBurstsTheFruitUnderTheHeadWithJuiceAndAddsOneItem) {
    Enter("Destructor");
    auto* h = DestructorHandler::instance.get();
    GameObject* target = PressOnNextItem(h->fruits);
    ASSERT_NE(target, nullptr);
    engine::Ref<GameObject> fruit = target;
    EXPECT_FALSE(button->interactable()) << "the button rests for 0.3 s per stroke";
    // The limit is in frames: 30 are half a second at 60 per second.
    ASSERT_TRUE(w.RunUntil([&] { return Crushed(fruit.get()); }, 30));
    // The same physics step that found it crushed it.
    EXPECT_TRUE(Part(fruit.get(), 3)->activeSelf());
    EXPECT_FALSE(Part(fruit.get(), 0)->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(AnyCrushSoundPlays());
    EXPECT_TRUE(Part(fruit.get(), 1)->GetComponent<engine::ParticleSystem>()->isPlaying());
    // The crushed fruit still counts until it is removed, so 18 plus the new one makes 19.
    EXPECT_EQ(LiveItems(h->fruits), 19);
    GameObject* fresh = nullptr;
    for (auto* c : w.game()->GetComponentsInChildren<DestructorCollissionHandler>())
        if (c->obj) fresh = c->obj.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(h->fruits.back().get(), fresh);
    // New items join the tail, 1.5 to the left of the previous last one. Local positions keep the
    // carrier's own movement out of the comparison.
    EXPECT_NEAR(fresh->transform()->localPosition().x,
                h->fruits[h->fruits.size() - 2]->transform()->localPosition().x - 1.5f, 1e-4f);

    // Fragments jump up.
    const float y = Part(fruit.get(), 3)->transform()->GetChild(0)->position().y;
    w.RunFrames(6);
    EXPECT_GT(Part(fruit.get(), 3)->transform()->GetChild(0)->position().y, y);
    // With the 6 frames above this is 0.6 s after the crush: the button's 0.3 s rest is over and
    // the splat has reached its final scale.
    w.RunFor(0.5f);
    EXPECT_TRUE(button->interactable());
    const Vector3 splat = Part(fruit.get(), 2)->transform()->localScale();
    EXPECT_NEAR(splat.x, 0.0015f, 1e-5f);
    EXPECT_NEAR(splat.y, 0.0015f, 1e-5f);

    // Three seconds after the crush it is gone, and gone from the line.
    ASSERT_TRUE(w.RunUntil([&] { return !fruit; }, 60 * 3));
    EXPECT_EQ(LiveItems(h->fruits), 18);
    // The size is checked as well as the live count, so the destroyed fruit may not stay behind as
    // an empty entry.
    EXPECT_EQ(h->fruits.size(), 18u);
}

TEST_F(ConveyorPressTest, TheOtherCategoriesBreakWithoutSoundOrSplat) {
    Enter("Destructor");
    auto* h = DestructorHandler::instance.get();
    for (int category = 2; category <= 6; ++category) {
        SCOPED_TRACE("category " + std::to_string(category));
        h->SelectedItem(category);
        w.Frame();
        // A reference to the handler's own list, so the count after the crush sees the added item.
        Items& line = *h->LiveList(category);
        ASSERT_EQ(LiveItems(line), 18);
        engine::Ref<GameObject> item = PressOnNextItem(line);
        ASSERT_TRUE(w.RunUntil([&] { return Crushed(item.get()); }, 30));
        EXPECT_TRUE(FromEnd(item.get(), 0)->activeSelf()) << "broken look";
        EXPECT_FALSE(FromEnd(item.get(), 1)->activeSelf()) << "intact look";
        EXPECT_TRUE(Part(item.get(), 3)->activeSelf());
        // The moment at which a fruit's splat is fully grown, so a scale of zero here means that
        // none appears.
        w.RunFor(0.6f);
        EXPECT_EQ(Part(item.get(), 2)->transform()->localScale(), Vector3::zero);
        EXPECT_FALSE(AnyCrushSoundPlays());
        EXPECT_EQ(LiveItems(line), 19);
    }
}

TEST_F(ConveyorPressTest, ACategoryButtonSwapsTheCarrierAndTheSameOneOnlyPausesIt) {
    Enter("Destructor");
    auto* h = DestructorHandler::instance.get();
    engine::Ref<GameObject> old = h->movingGrid;
    auto* bricks = w.Find("Category3");
    ASSERT_NE(bricks, nullptr);
    w.TapRect(bricks->GetComponent<engine::RectTransform>());
    w.Frame();
    EXPECT_FALSE(old) << "the old carrier goes, its whole line with it";
    EXPECT_EQ(h->selectedItem, 3);
    EXPECT_EQ(h->prevSelected, 3);
    EXPECT_TRUE(h->selectionMark[2]->activeSelf());
    EXPECT_FALSE(h->selectionMark[0]->activeSelf());
    EXPECT_EQ(bricks->GetComponent<engine::Image>()->color, engine::Color(0.7f, 0.7f, 0.7f, 1));
    EXPECT_EQ(w.Find("Category1")->GetComponent<engine::Image>()->color, engine::Color::white);
    EXPECT_EQ(LiveItems(h->bricks), 18);
    EXPECT_TRUE(h->fruits.empty());
    // Made at the start position, then moved on for the frame or two since.
    EXPECT_NEAR(h->movingGrid->transform()->position().x, h->movingGridstartPos->position().x, 3 * h->speed / 60.f);
    EXPECT_EQ(h->movingGrid->transform()->position().y, h->movingGridstartPos->position().y);

    engine::Ref<GameObject> current = h->movingGrid;
    const float x = current->transform()->position().x;
    // A second tap on the selected category must keep the carrier and its 18 items, and the belt
    // must be moving again within half a second.
    w.TapRect(bricks->GetComponent<engine::RectTransform>());
    w.RunFor(0.5f);
    EXPECT_EQ(h->movingGrid.get(), current.get());
    EXPECT_TRUE(h->shoulMove);
    EXPECT_GT(current->transform()->position().x, x);
    EXPECT_EQ(LiveItems(h->bricks), 18);
}

TEST_F(ConveyorPressTest, EveryItemAtTheBeltEndIsReplacedOnceAndACrushedOneNeverTwice) {
    Enter("Destructor");
    auto* h = DestructorHandler::instance.get();
    // Stretches the crushed item's stay to 30 s, longer than the ride of up to 20 s below. With
    // the usual three seconds it could vanish before reaching the belt's end.
    for (auto* c : w.game()->GetComponentsInChildren<DestructorCollissionHandler>()) c->crushedSeconds = 30;
    engine::Ref<GameObject> crushed = PressOnNextItem(h->fruits);
    ASSERT_TRUE(w.RunUntil([&] { return Crushed(crushed.get()); }, 30));
    EXPECT_EQ(LiveItems(h->fruits), 19);
    // Ride on until the crushed item and several whole ones have passed the belt's end.
    ASSERT_TRUE(w.RunUntil([&] { return crushed->transform()->position().x > 8.f; }, 60 * 20));
    EXPECT_TRUE(crushed) << "the crushed one rides on without a collider";
    // A second replacement for the crushed item would make this 20.
    EXPECT_EQ(LiveItems(h->fruits), 19) << "18 whole ones and the crushed one";
    EXPECT_EQ(h->movingGrid->transform()->childCount(), 19);
}

// Ten minutes of pressing and switching categories: the objects alive stay as many as the line needs.
TEST_F(ConveyorPressTest, TenMinutesOfPlayKeepTheLiveObjectsBounded) {
    Enter("Destructor");
    auto* h = DestructorHandler::instance.get();
    long afterOneMinute = 0, most = 0;
    for (int second = 0; second < 600; ++second) {
        // Switches at seconds 30, 90, 150 and so on: 30 gives category 1, 90 gives 2, 330 gives 6
        // and 390 starts again at 1.
        if (second % 60 == 30) h->SelectedItem(1 + (second / 60) % 6);
        w.TapRect(button->GetComponent<engine::RectTransform>());
        w.RunFor(0.5f);
        w.TapRect(button->GetComponent<engine::RectTransform>());
        w.RunFor(0.5f);
        long now = GameWorld::Count().objects;
        most = std::max(most, now);
        if (second == 59) afterOneMinute = now;
        // All six lists are checked, not just the selected one. The 4 above the usual 18 leave
        // room for crushed items awaiting removal.
        for (int c = 1; c <= 6; ++c) ASSERT_LE(LiveItems(*h->LiveList(c)), 18 + 4) << "at second " << second;
    }
    EXPECT_GT(afterOneMinute, 0);
    // Crushed items in their last three seconds come and go; nothing piles up.
    EXPECT_LT(most, afterOneMinute * 5 / 4);
    EXPECT_TRUE(w.Errors().empty());
    // However long the belt has run, the carrier's local x must stay within rebaseDistance, give
    // or take 1.
    EXPECT_LT(std::fabs(h->movingGrid->transform()->localPosition().x), h->rebaseDistance + 1.f);
}

TEST_F(ConveyorPressTest, TheFruitCrusherLogsAndRefillsHalfASecondAfterACrush) {
    Enter("Fruit Crusher");
    auto* line = ParallexingScript::instance.get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LiveItems(line->fruits), 18);
    w.ClearLog();
    engine::Ref<GameObject> fruit = PressOnNextItem(line->fruits);
    ASSERT_TRUE(w.RunUntil([&] { return Crushed(fruit.get()); }, 30));
    EXPECT_TRUE(w.log().Contains("On Collision Enter"));
    EXPECT_TRUE(AnyCrushSoundPlays());
    EXPECT_EQ(LiveItems(line->fruits), 18) << "the new fruit comes half a second later";
    // Together with the next step this brackets the refill: still 18 at 0.45 s, 19 at 0.55 s.
    w.RunFor(0.45f);
    EXPECT_EQ(LiveItems(line->fruits), 18);
    w.RunFor(0.1f);
    EXPECT_EQ(LiveItems(line->fruits), 19);
    // Brackets the removal in the same way: the fruit is there 3.45 s after the crush and gone at
    // 3.65 s.
    w.RunFor(2.9f);
    EXPECT_TRUE(fruit);
    w.RunFor(0.2f);
    EXPECT_FALSE(fruit);
    EXPECT_EQ(LiveItems(line->fruits), 18);

    // A fruit at the belt's end is replaced at once.
    w.ClearLog();
    const size_t before = line->fruits.size();
    ASSERT_TRUE(w.RunUntil([&] { return w.log().Contains("On Collision Enter"); }, 60 * 10));
    w.Frame();
    EXPECT_EQ(line->fruits.size(), before);
    EXPECT_EQ(LiveItems(line->fruits), 18);
}

TEST_F(ConveyorPressTest, ScreenshotsBeforeAndDuringACrush) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter("Destructor");
    auto* h = DestructorHandler::instance.get();
    float d = 0;
    // The same wait as in PressOnNextItem, but without the tap, so the first picture shows a whole
    // fruit under the raised head.
    w.RunUntil([&] {
        NearestToPress(h->fruits, &d);
        return d < 0.1f;
    });
    auto before = w.Screenshot("conveyor_press_before.png");
    ASSERT_TRUE(before);
    const Vector3 head = press->presser->transform()->position();
    EXPECT_TRUE(kit::testing::RegionIs(
        *before, {"the red press head", kit::testing::AroundWorld(head + Vector3(0, 0.05f, -0.6f), 20),
                  engine::Color(0.8f, 0.15f, 0.12f), 0.25f, 0.6f}));
    GameObject* fruit = NearestToPress(h->fruits);
    const Vector3 standing = fruit->transform()->position() + Vector3(0, 0.45f, -0.5f);
    // The patch where the fruit stands must look different from an equally large patch at a fixed
    // point elsewhere in the scene.
    EXPECT_TRUE(kit::testing::Differ(*before, kit::testing::AroundWorld(standing, 12),
                                     kit::testing::AroundWorld({0, 3.6f, 2}, 12)));

    engine::Ref<GameObject> target = PressOnNextItem(h->fruits);
    ASSERT_TRUE(w.RunUntil([&] { return Crushed(target.get()); }, 30));
    w.RunFor(0.6f);
    auto during = w.Screenshot("conveyor_press_crush.png");
    ASSERT_TRUE(during);
    // The splat lies on the belt in the fruit's juice colour.
    const engine::Color juice = Part(target.get(), 2)->GetComponent<engine::SpriteRenderer>()->color;
    EXPECT_TRUE(kit::testing::RegionIs(
        *during, {"the juice splat",
                  kit::testing::AroundWorld(Part(target.get(), 2)->transform()->position() + Vector3(0, 0.05f, 0), 8),
                  juice, 0.3f, 0.4f}));
}

}  // namespace
}  // namespace games::conveyorpress
