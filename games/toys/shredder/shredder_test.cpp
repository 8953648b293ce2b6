// The paper shredder played on the fixed clock: a page dragged into the slot and shredded, the slot
// picture running out, the pile rising, the next page and a fresh pad; a page dropped elsewhere
// gliding back; the tilt and the bounds of a dragged page; the phone-or-tablet layout.
#include "games/toys/shredder/shredder.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "games/common/testing/game_test.h"

namespace games::shredder {
namespace {

using engine::Vector2;
using engine::Vector3;

// GoogleTest builds a new fixture for each test, so each one gets its own GameWorld and no pile,
// pad or finger state carries over. The screen is 1080 by 1920 unless a derived fixture passes
// another size; literal points such as {250, 900} are pixels on that screen.
class ShredderTest : public ::testing::Test {
protected:
    explicit ShredderTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}) {}
    // Returns null when the toy can't be entered, so a caller must ASSERT on the result before
    // using it. The check here is an EXPECT because GoogleTest's ASSERT macros can't be used in a
    // function that returns a value.
    PaperGameManager* Enter() {
        tree_ = toy.EnterFromTile("Paper Shredder");
        EXPECT_NE(tree_, nullptr) << toy.failure();
        if (!tree_) return nullptr;
        toy.Frame();
        return PaperGameManager::Instance.get();
    }
    static Vector2 ScreenOf(Vector3 world) { return kit::testing::GameWorld::ScreenOf(world); }
    // Averages corners 0 and 2, which lie diagonally opposite, to get the middle of the slot
    // picture, then projects it through the UI camera. Pages are located with ScreenOf instead,
    // since they are objects in the world and not in the UI.
    Vector2 SlotCentre(PaperGameManager& m) const {
        Vector3 c[4];
        m.boxPaper->rectTransform()->GetWorldCorners(c);
        const Vector3 s = m.uiCamera->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
        return {s.x, s.y};
    }
    Vector2 UICentre(PaperGameManager& m, const std::string& name) const {
        Vector3 c[4];
        engine::RectTransform::Of(toy.Find(name))->GetWorldCorners(c);
        const Vector3 s = m.uiCamera->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
        return {s.x, s.y};
    }
    // Gives null while PaperMoving is empty, which happens between the end of one page and the
    // release of the next, and while a new pad is awaited.
    PageDrag* TopPage(PaperGameManager& m) const {
        return m.PaperMoving ? m.PaperMoving->GetComponent<PageDrag>() : nullptr;
    }
    // Takes the top page, carries it in steps to a point, holds it there while it catches up, lets go.
    void Carry(PaperGameManager& m, Vector2 to, float hold = 1.2f) {
        // The start is read before the press, because the page begins to follow the finger
        // afterwards and its position would no longer be the point that was grabbed.
        const Vector2 from = ScreenOf(m.PaperMoving->position());
        toy.Press(from);
        // Counts from 1 since the press already stands at the start: the first move covers 1/20 of
        // the way and the twentieth, at 20/20, lands exactly on the target.
        for (int i = 1; i <= 20; ++i) toy.Move(Vector2::Lerp(from, to, i / 20.f));
        HoldAt(to, hold);
        toy.Release(to);
    }
    // The finger down already stays at a point for a while.
    void HoldAt(Vector2 at, float seconds) {
        // Sends no press or release of its own, so it works only between toy.Press and
        // toy.Release.
        toy.Move(at);
        toy.RunFor(seconds);
    }

    kit::testing::GameWorld toy;
    // Set by Enter and null until then; the test with a second manager hangs its object under this
    // tree.
    engine::GameObject* tree_ = nullptr;
};

// Follows one shredding by the clock, counted from the release: checks at 0.4 s, 3.0 s, 5.55 s and
// 6.05 s. The RunFor calls add up, so changing one shifts the checks after it.
TEST_F(ShredderTest, APageDroppedInTheSlotIsShreddedWhileThePileRisesAndThenTheNextPageIsFree) {
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->pageStack->childCount(), 5);
    // A raw pointer, good only while the page exists. Later checks go through the PaperMoving
    // reference, which turns empty when the page is destroyed.
    engine::Transform* first = m->PaperMoving.get();
    EXPECT_EQ(first->name(), "Page5") << "the top page is the last child";
    const Vector2 rest = m->boxPaper->rectTransform()->anchoredPosition();
    const float pile = m->Garbage->rectTransform()->anchoredPosition().y;
    EXPECT_FLOAT_EQ(pile, -720);

    Carry(*m, SlotCentre(*m));
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "gone into the machine at once";
    EXPECT_TRUE(m->boxPaper->gameObject()->activeSelf());
    EXPECT_TRUE(toy.log().Contains("Page dropped inside UI box."));
    EXPECT_TRUE(m->PaperCuttingAudio->isPlaying());
    toy.RunFor(0.4f);
    EXPECT_FLOAT_EQ(m->boxPaper->fillAmount, 1) << "the slot picture waits half a second";
    // Brings the clock to 3.0 s. The picture started at 0.5 s and has run for 2.5 s, and it is
    // expected to be half gone, which makes its whole run 5 s.
    toy.RunFor(0.1f + 2.5f);
    EXPECT_NEAR(m->boxPaper->fillAmount, 0.5f, 0.03f);
    // The tolerance is a share of rest.y, so the check relies on the slot picture resting at a
    // positive height.
    EXPECT_NEAR(m->boxPaper->rectTransform()->anchoredPosition().y, rest.y * 0.5f, rest.y * 0.05f);
    // The 2 s count from the moment the slot picture starts, thus 2.5 s after the release. At 3.0
    // s the pile has risen for 0.5 s of its 3 s: 142.5 * 0.5 / 3 = 23.75, so about -696.25 is
    // expected.
    EXPECT_NEAR(m->Garbage->rectTransform()->anchoredPosition().y, pile + 142.5f * 0.5f / 3, 3)
        << "the pile began rising at 2 s";
    // Brings the clock to 5.55 s, just past the end of both the picture and the pile at 5.5 s. The
    // picture must then be hidden, full and back in place, ready for the next page.
    toy.RunFor(2.55f);
    EXPECT_FALSE(m->boxPaper->gameObject()->activeSelf());
    EXPECT_EQ(m->boxPaper->rectTransform()->anchoredPosition(), rest);
    EXPECT_FLOAT_EQ(m->boxPaper->fillAmount, 1);
    EXPECT_FLOAT_EQ(m->Garbage->rectTransform()->anchoredPosition().y, pile + 142.5f);
    EXPECT_TRUE(toy.log().Contains("Page cutted"));
    EXPECT_TRUE(toy.log().Contains("Page count: 5")) << "counted while the page is on its way out";
    EXPECT_FALSE(m->PaperCuttingAudio->isPlaying());
    ASSERT_FALSE(m->PaperMoving) << "the shredded page is gone";
    // The page underneath is now the last child but must still be disabled, or it could be dragged
    // while the sequence is finishing.
    PageDrag* next = m->pageStack->GetChild(m->pageStack->childCount() - 1)->GetComponent<PageDrag>();
    EXPECT_FALSE(next->enabled()) << "not yet: the sequence has half a second to go";
    toy.RunFor(0.5f);
    EXPECT_EQ(m->pageStack->childCount(), 4);
    EXPECT_EQ(m->PaperMoving->name(), "Page4");
    EXPECT_TRUE(TopPage(*m)->enabled());
}

TEST_F(ShredderTest, APageLetGoAwayFromTheSlotGlidesBackToItsPlace) {
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    PageDrag* page = TopPage(*m);
    const Vector3 home = m->PaperMoving->position();
    Carry(*m, {250, 900}, 0.8f);
    EXPECT_TRUE(m->PaperMoving->gameObject()->activeSelf());
    EXPECT_FALSE(page->isDragging);
    // Measured right after the release, before the glide has had time to bring the page home.
    // Without it, a page that never moved would pass the checks below.
    EXPECT_GT((m->PaperMoving->position() - home).magnitude(), 0.5f);
    toy.RunFor(2.f);
    EXPECT_LT((m->PaperMoving->position() - home).magnitude(), 0.02f);
    EXPECT_LT(engine::Quaternion::Angle(m->PaperMoving->rotation(), page->startRot), 1.f);
    EXPECT_FALSE(m->shredding());
}

TEST_F(ShredderTest, ALowFingerHoldsThePageAt45DegreesAndAHighOneStandsItUp) {
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    PageDrag* page = TopPage(*m);
    struct Case {
        float y, angle;
    };
    // The tilt stays at 45 degrees up to a quarter of the screen height (480 of 1920) and at 90
    // from three quarters (1440). Between them it grows evenly: 960 is halfway, so 45 + 22.5 =
    // 67.5.
    for (Case c : {Case{100, 45}, Case{480, 45}, Case{960, 67.5f}, Case{1440, 90}, Case{1900, 90}})
        EXPECT_FLOAT_EQ(page->TiltFor(c.y, 1920), c.angle) << c.y;
    const Vector2 start = ScreenOf(m->PaperMoving->position());
    toy.Press(start);
    // 1500 lies above the 1440 limit and 300, further down, below the 480 one, so both holds aim
    // at an end value. The two seconds let the page finish turning toward it.
    HoldAt({540, 1500}, 2.f);
    EXPECT_LT(engine::Quaternion::Angle(m->PaperMoving->rotation(), engine::Quaternion::Euler(90, 180, 0)), 1.f);
    HoldAt({540, 300}, 2.f);
    EXPECT_LT(engine::Quaternion::Angle(m->PaperMoving->rotation(), engine::Quaternion::Euler(45, 180, 0)), 1.f);
    toy.Release({540, 300});
}

TEST_F(ShredderTest, ADraggedPageNeverSinksBelowItsRestAndStaysWhollyInView) {
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    PageDrag* page = TopPage(*m);
    toy.Press(ScreenOf(m->PaperMoving->position()));
    HoldAt({540, 5}, 1.5f);  // down at the bottom edge
    EXPECT_NEAR(m->PaperMoving->position().y, page->startPos.y, 0.01f);
    HoldAt({1075, 1000}, 1.5f);  // far to the right
    engine::Camera* cam = engine::Camera::main();
    const engine::Bounds b = page->pageRenderer->bounds();
    // The centre plus the half width is the right edge of the page, and viewport x = 1 is the
    // right border of the screen; 0.01 is left for rounding.
    EXPECT_LE(cam->WorldToViewportPoint(b.center + Vector3(b.extents.x, 0, 0)).x, 1.01f);
    // The edge check alone would also pass for a page that had stayed in the middle, at about 0.5.
    EXPECT_GT(cam->WorldToViewportPoint(b.center).x, 0.6f) << "it went as far as it could";
    toy.Release({1075, 1000});
}

TEST_F(ShredderTest, AUsedUpPadIsReplacedAndThePileEmptied) {
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    // A reference, not a raw pointer, so that it can be tested after the pad is destroyed.
    engine::Ref<engine::Transform> oldPad = m->pageStack;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(TopPage(*m) && TopPage(*m)->enabled());
        Carry(*m, SlotCentre(*m));
        // Needed before the wait: if the drop had missed the slot, shredding() would already be
        // false and RunUntil would succeed with nothing shredded.
        ASSERT_TRUE(m->shredding());
        ASSERT_TRUE(toy.RunUntil([&] { return !m->shredding(); }, 60 * 8));
        toy.Frame();
    }
    // Five pages raise the pile by 712.5, from -720 to -7.5.
    EXPECT_NEAR(m->Garbage->rectTransform()->anchoredPosition().y, -720 + 5 * 142.5f, 0.01f);
    EXPECT_FALSE(oldPad) << "the empty pad is cleared away";
    // The two checks bracket the arrival of the new pad: at 1.4 s there is still none, and at 1.6
    // s it must be there with five pages and the pile back at -720.
    toy.RunFor(1.4f);
    EXPECT_FALSE(m->pageStack);
    toy.RunFor(0.2f);
    ASSERT_TRUE(m->pageStack);
    EXPECT_EQ(m->pageStack->childCount(), 5);
    EXPECT_FLOAT_EQ(m->Garbage->rectTransform()->anchoredPosition().y, -720);
    EXPECT_TRUE(TopPage(*m)->enabled());
}

TEST_F(ShredderTest, TheLayoutGrowsFromATallPhoneToALargeTablet) {
    struct Case {
        int w, h;
        float dpi, factor;
    };
    // With a known dpi the diagonal in inches decides: 1080 by 2400 at 400 is about 6.6 inches,
    // 1536 by 2048 at 264 about 9.7, and 2048 by 2732 at 264 about 12.9. With a dpi of 0 the
    // factor must come from the pixels alone, so the same phone gives 0.225 instead of 0.05.
    const Case cases[] = {{1080, 2400, 400, 0.05f},
                          {1536, 2048, 264, 0.94f},
                          {2048, 2732, 264, 1.f},
                          {1080, 2400, 0, 0.225f},
                          {1200, 1920, 0, 1.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(PaperGameManager::ComputeTabletFactor(c.w, c.h, c.dpi), c.factor, 0.01f)
            << c.w << "x" << c.h << "@" << c.dpi;
    // 1000 dpi would make this screen about 2.6 inches across, and such a size is answered with -1
    // rather than used.
    EXPECT_FLOAT_EQ(PaperGameManager::EstimateDiagonalInches(1080, 2400, 1000), -1);
    // A height of zero must yield a finite number.
    EXPECT_FLOAT_EQ(PaperGameManager::GetAspect(1080, 0), 1080);

    // Set before Enter, so the manager lays itself out for the large tablet, whose factor is 1 in
    // the table above, and not for the size given by the fixture.
    engine::Screen::SetResolution(2048, 2732, 264);
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->Box->localScale().x, 0.58f, 1e-4f);
    EXPECT_NEAR(m->Box->localPosition().y, 25, 1e-3f);
    EXPECT_NEAR(m->pageStack->GetChild(0)->localScale().x, 0.22f, 1e-4f);
    EXPECT_NEAR(m->pageStack->GetChild(0)->localScale().z, 0.3f, 1e-4f);
    EXPECT_NEAR(m->PaperCuttingEffect->transform()->localScale().x, 2.f, 1e-4f);
}

TEST_F(ShredderTest, ASecondManagerGivesWayToTheLiveOne) {
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    engine::GameObject* copy = engine::GameObject::Create("AnotherShredder", tree_->transform());
    copy->AddComponent<PaperGameManager>();
    toy.Frame();
    EXPECT_EQ(PaperGameManager::Instance.get(), m);
    // The whole object must go, not just the extra component, and the first manager must stay the
    // registered one.
    EXPECT_EQ(toy.Find("AnotherShredder"), nullptr);
}

// Uses half the default size in each direction, with the same 9 to 16 shape. The offsets added to
// centres in these tests are pixels at this size and need adjusting if it changes.
class ShredderScreenshot : public ShredderTest {
protected:
    ShredderScreenshot() : ShredderTest(540, 960) {}
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine that can't draw reports
        // a skip and not a failure.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(ShredderScreenshot, ThePadLiesBeforeTheShredderAndTheSheetRunsIntoTheSlot) {
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    auto calm = toy.Screenshot("shredder.png");
    ASSERT_TRUE(calm);
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    EXPECT_TRUE(
        RegionIs(*calm, {"the white page", AroundScreen(ScreenOf(m->PaperMoving->position()) + Vector2(30, 0), 10),
                         engine::Color(0.95f, 0.95f, 0.93f), 0.15f, 0.5f}));
    EXPECT_TRUE(RegionIs(*calm, {"the shredder's dark head", AroundScreen(UICentre(*m, "Head") + Vector2(-120, 0), 6),
                                 engine::Color(0.27f, 0.28f, 0.33f), 0.12f, 0.7f}));
    Carry(*m, SlotCentre(*m));
    // At 1.2 s the slot picture has run for 0.7 s of its 5 s, so about 86 percent of the sheet is
    // still there to be sampled.
    toy.RunFor(1.2f);
    auto shredding = toy.Screenshot("shredder_cutting.png");
    ASSERT_TRUE(shredding);
    EXPECT_TRUE(RegionIs(*shredding, {"the sheet in the slot", AroundScreen(SlotCentre(*m) + Vector2(0, -40), 8),
                                      engine::Color(0.97f, 0.97f, 0.95f), 0.12f, 0.5f}));
    ASSERT_TRUE(toy.RunUntil([&] { return !m->shredding(); }, 60 * 8));
    auto done = toy.Screenshot("shredder_pile.png");
    ASSERT_TRUE(done);
    // The shreds now heap up in the bin above the pad.
    const Vector2 bin = UICentre(*m, "Bin");
    EXPECT_TRUE(RegionIs(*done, {"the pile of shreds", AroundScreen(bin + Vector2(-80, -40), 10),
                                 engine::Color(0.85f, 0.86f, 0.88f), 0.2f, 0.3f}));
}

// The pile of shreds heaps up in front of the pad that lies before the bin: hiding it changes what
// shows over the pad.
TEST_F(ShredderScreenshot, ThePileOfShredsShowsInFrontOfThePad) {
    PaperGameManager* m = Enter();
    ASSERT_NE(m, nullptr);
    Carry(*m, SlotCentre(*m));
    ASSERT_TRUE(toy.RunUntil([&] { return !m->shredding(); }, 60 * 8));
    toy.RunFor(3.5f);  // the pile has risen
    auto with = toy.Screenshot("shredder_pile_front.png");
    ASSERT_TRUE(with);
    // Only the pile's picture is switched off, and no time is run between the two shots, so a
    // difference between them comes from the pile.
    m->Garbage->SetEnabled(false);
    auto without = toy.Screenshot("shredder_pile_hidden.png");
    ASSERT_TRUE(without);
    m->Garbage->SetEnabled(true);
    using kit::testing::AroundScreen;
    // This patch is first checked for the pad's white in the shot without the pile. If the pad
    // weren't there, a change of pixels would say nothing about which of the two lies in front.
    const engine::Rect overPad = AroundScreen(UICentre(*m, "Bin") + Vector2(0, -110), 24);
    // The pad is there: its white page.
    EXPECT_TRUE(kit::testing::RegionIs(
        *without, {"the pad over the bin", overPad, engine::Color(0.95f, 0.95f, 0.93f), 0.12f, 0.5f}));
    int changed = 0, total = 0;
    for (int y = static_cast<int>(overPad.y); y < static_cast<int>(overPad.yMax()); ++y)
        for (int x = static_cast<int>(overPad.x); x < static_cast<int>(overPad.xMax()); ++x, ++total) {
            const engine::Color a = with->GetPixel(x, y), c = without->GetPixel(x, y);
            // The differences of the three channels are summed: 0.03 in each makes 0.09 and counts
            // as changed, while 0.01 in each makes 0.03 and does not.
            changed += std::fabs(a.r - c.r) + std::fabs(a.g - c.g) + std::fabs(a.b - c.b) > 0.06f;
        }
    // More than a fifth of the patch must differ, as shreds needn't cover it fully. An empty patch
    // fails too, since 0 is not greater than 0.
    EXPECT_GT(changed, total / 5) << "the shreds are hidden behind the pad";
}

}  // namespace
}  // namespace games::shredder
