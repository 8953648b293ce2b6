// Window cleaning played on the fixed clock: the window and view drawn at entry, the reload button's
// delayed pop-in, foam spread by a finger and wiped by the sponge, reloads against re-activations
// of the tree, the special view's twenty presses, and the glass before and after.
#include "games/cleaning/window/window.h"

#include <cmath>

#include <gtest/gtest.h>

#include "games/cleaning/window/window_art.h"
#include "games/common/testing/game_test.h"

namespace games::window {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Counts each object's own flag, not its state in the hierarchy, so the result doesn't depend on
// whether the parents are active.
int ActiveCount(const ObjectList& list) {
    int n = 0;
    for (const auto& o : list) n += o->activeSelf() ? 1 : 0;
    return n;
}

// Each test gets a fresh world. The tree and selector are plain pointers into it, null until Enter
// succeeds, and the pane helpers dereference the selector, so Enter has to come first.
class WindowCleaningTest : public ::testing::Test {
protected:
    // Runs one frame after entry so that the first choice of window and view is settled before a
    // test looks. On failure it returns null, which callers must assert on.
    WindowSelector* Enter() {
        tree = w.EnterFromTile("Window Cleaning");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(1);
        selector = tree ? tree->GetComponent<WindowSelector>() : nullptr;
        return selector;
    }
    // Takes 0, 1 or 2, from left to right.
    engine::FingerPaintSurface* Pane(int k) const {
        engine::Ref<engine::FingerPaintSurface> panes[3] = {selector->_painter1, selector->_painter2,
                                                            selector->_painter3};
        return panes[k].get();
    }
    // The texel of a pane under a world point.
    engine::Color32 TexelAt(int pane, Vector3 world) const {
        engine::PaintTexture& t = *Pane(pane)->layer()->paintTexture();
        // Works for panes that are neither turned nor scaled. The pane's centre maps to (0.5,
        // 0.5), and a point 2 units above it to v = 2 / 8 + 0.5 = 0.75; z plays no part.
        Vector3 local = world - Pane(pane)->transform()->position();
        float u = local.x / art::kPaneWidth + 0.5f, v = local.y / art::kPaneHeight + 0.5f;
        Vector2 texel = t.UVToTexel({u, v});
        return t.GetTexel(static_cast<int>(std::lround(texel.x)), static_cast<int>(std::lround(texel.y)));
    }
    Vector3 PaneCentre(int pane) const { return Pane(pane)->transform()->position(); }
    GameObject* Sponge() const { return w.Find("Sponge"); }
    // A finger down on the sponge, dragged over the given world points (a few frames at each), then up.
    void WipeAlong(std::initializer_list<Vector3> points) {
        // The finger is still down when this returns, so a test can check the sponge in mid-drag
        // and then release it itself.
        w.Press(GameWorld::ScreenOf(Sponge()->transform()->position()));
        // Every other frame shifts the finger by one pixel, so it keeps moving while it dwells on
        // a point.
        for (const Vector3& p : points)
            for (int k = 0; k < 6; ++k) w.Move(GameWorld::ScreenOf(p) + Vector2(k % 2, 0));
    }
    // A finger drawing a vertical line of foam at x from y0 to y1.
    void FoamLine(float x, float y0, float y1, int frames = 30) {
        for (int k = 0; k <= frames; ++k) {
            Vector2 at = GameWorld::ScreenOf(Vector3(x, y0 + (y1 - y0) * k / frames, 0));
            if (k == 0)
                w.Press(at);
            else
                w.Move(at);
        }
        w.Release(GameWorld::ScreenOf(Vector3(x, y1, 0)));
    }

    GameWorld w;
    GameObject* tree = nullptr;
    WindowSelector* selector = nullptr;
};

// Brackets the delay from both sides: still off at about 4.8 seconds, on at about 5.1, and at full
// size 0.6 seconds later, since the pop lasts 0.34.
TEST_F(WindowCleaningTest, EntryShowsOneDirtyWindowBeforeOneViewAndOffersReloadAfterFiveSeconds) {
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(ActiveCount(selector->Windows), 1);
    EXPECT_EQ(ActiveCount(selector->BG), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Pane(k)->gameObject()->activeSelf());
        EXPECT_GT(TexelAt(k, PaneCentre(k)).a, 60) << "pane " << k << " starts dirty";
    }
    engine::Animator* reload = selector->ReloadButton.get();
    ASSERT_NE(reload, nullptr);
    EXPECT_FALSE(reload->enabled());
    EXPECT_FLOAT_EQ(reload->transform()->localScale().x, 0.f);
    w.RunFor(4.8f);
    EXPECT_FALSE(reload->enabled());
    w.RunFor(0.3f);
    EXPECT_TRUE(reload->enabled());
    w.RunFor(0.6f);
    EXPECT_NEAR(reload->transform()->localScale().x, 1.f, 1e-3f);
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(WindowCleaningTest, ATreePutAwayBeforeItsReloadCameUpWaitsTheFullFiveSecondsOnceShownAgain) {
    ASSERT_NE(Enter(), nullptr);
    engine::Animator* reload = selector->ReloadButton.get();
    // Three seconds shown, three away and 4.8 shown again come to far more than five. A countdown
    // that carried on or resumed would have fired by the second check.
    w.RunFor(3.f);
    tree->SetActive(false);
    w.RunFor(3.f);
    EXPECT_FALSE(reload->enabled()) << "nothing pops in while the tree is away";
    tree->SetActive(true);
    w.RunFor(4.8f);
    EXPECT_FALSE(reload->enabled());
    w.RunFor(0.3f);
    EXPECT_TRUE(reload->enabled());
}

TEST_F(WindowCleaningTest, AFingerSpreadsFoamAndTheSpongeWipesThePanesClean) {
    ASSERT_NE(Enter(), nullptr);
    Vector3 c = PaneCentre(1);
    FoamLine(c.x, c.y - 2.f, c.y + 2.f);
    engine::Color32 foam = TexelAt(1, c);
    // High red and high alpha together mean white foam, as the grime beneath is brown.
    EXPECT_GT(foam.r, 215);
    EXPECT_GT(foam.a, 215);
    // The sponge: every pane erases under the finger while it is held, and it follows the finger.
    Vector3 rest = Sponge()->transform()->position();
    // The drag goes up the middle pane and then over to the left one without lifting, which leaves
    // the right pane as the untouched control.
    WipeAlong({c + Vector3(0, -2.f, 0), c, c + Vector3(0, 2.f, 0), PaneCentre(0)});
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Pane(k)->isEraser());
    // The panes lie at z 2 but the held sponge moves at z 0, so the pane's own z is taken off: the
    // target is (-3, 1, 0). The tolerance absorbs the one-pixel jitter.
    EXPECT_LT(Vector3::Distance(Sponge()->transform()->position(), PaneCentre(0) - Vector3(0, 0, PaneCentre(0).z)),
              0.1f);
    EXPECT_EQ(TexelAt(1, c).a, 0) << "the foam and the grime under it are wiped off";
    // This point lies halfway between two dragged points, so it tests the stroke between them as
    // well.
    EXPECT_EQ(TexelAt(1, c + Vector3(0, 1.f, 0)).a, 0);
    EXPECT_EQ(TexelAt(0, PaneCentre(0)).a, 0) << "the sponge wipes the other panes too";
    EXPECT_GT(TexelAt(2, PaneCentre(2)).a, 60) << "a pane it never touched stays dirty";
    w.Release(GameWorld::ScreenOf(PaneCentre(0)));
    w.RunFrames(1);
    // Releasing has to reset all three surfaces, or the next finger stroke would erase instead of
    // painting.
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Pane(k)->isEraser());
    EXPECT_EQ(Sponge()->transform()->position(), rest);
    // The finger paints white foam again.
    FoamLine(c.x + 0.6f, c.y - 1.f, c.y + 1.f);
    EXPECT_GT(TexelAt(1, c + Vector3(0.6f, 0, 0)).a, 215);
}

TEST_F(WindowCleaningTest, ReloadMayDrawTheSpecialViewButAReactivatedTreeNever) {
    ASSERT_NE(Enter(), nullptr);
    // This foam crosses y = 1 on the right pane, the spot read again after the reloads.
    FoamLine(PaneCentre(2).x, 0.f, 2.f);
    engine::Button* reload = w.Find("ReloadButton")->GetComponent<engine::Button>();
    // Waits out the five-second delay and the pop, because a button at zero scale offers nothing
    // to tap.
    w.RunFor(5.6f);
    int special = 0;
    // The choice is random, so the test needs many tries. If the five views were equally likely,
    // 60 reloads would all miss the special one about 1.5 times in a million.
    for (int k = 0; k < 60; ++k) {
        w.TapRect(reload);
        w.RunFrames(1);
        ASSERT_EQ(ActiveCount(selector->Windows), 1);
        ASSERT_EQ(ActiveCount(selector->BG), 1);
        special += selector->BG.back()->activeSelf() ? 1 : 0;
    }
    EXPECT_GT(special, 0);
    EXPECT_GT(TexelAt(2, Vector3(PaneCentre(2).x, 1.f, 0)).a, 60) << "reload brings back a dirty pane";
    // Alpha alone can't tell foam from grime; red below 200 shows that the white foam is gone.
    EXPECT_LT(TexelAt(2, Vector3(PaneCentre(2).x, 1.f, 0)).r, 200);
    for (int k = 0; k < 60; ++k) {
        // No frame runs between the switch and the checks, so the new choice must be made during
        // activation itself.
        tree->SetActive(false);
        tree->SetActive(true);
        ASSERT_EQ(ActiveCount(selector->Windows), 1);
        ASSERT_EQ(ActiveCount(selector->BG), 1);
        ASSERT_FALSE(selector->BG.back()->activeSelf()) << "re-activation " << k;
    }
}

TEST_F(WindowCleaningTest, TheTwentiethSparklePressShowsTheSpecialViewAndCountingStartsAgain) {
    ASSERT_NE(Enter(), nullptr);
    engine::Button* sparkle = w.Find("btnP")->GetComponent<engine::Button>();
    // Remembers the view picked at entry, to show that the first nineteen presses leave it alone.
    GameObject* before = nullptr;
    for (const auto& b : selector->BG)
        if (b->activeSelf()) before = b.get();
    for (int k = 0; k < 19; ++k) w.TapRect(sparkle);
    EXPECT_EQ(selector->i, 19);
    EXPECT_TRUE(before->activeSelf());
    // The twentieth press sets the count back to 0 and leaves the last view as the only active
    // one, so the press after it counts as 1.
    w.TapRect(sparkle);
    EXPECT_EQ(selector->i, 0);
    EXPECT_EQ(ActiveCount(selector->BG), 1);
    EXPECT_TRUE(selector->BG.back()->activeSelf());
    w.TapRect(sparkle);
    EXPECT_EQ(selector->i, 1);
}

TEST_F(WindowCleaningTest, DirtyGlassBeforeAndTheViewThroughTheWipedBandAfter) {
    // Needs real pixels, so it is skipped where nothing can be rendered.
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    ASSERT_NE(Enter(), nullptr);
    // The meadow behind the first window style, for a known picture.
    for (const auto& o : selector->Windows) o->SetActive(false);
    // Entry picks a window and a view at random, so everything is switched off and the first of
    // each switched on, which makes the expected colours fixed.
    for (const auto& o : selector->BG) o->SetActive(false);
    selector->Windows[0]->SetActive(true);
    selector->BG[0]->SetActive(true);
    w.RunFrames(2);
    Vector3 c = PaneCentre(1);
    // The pane reaches from y = -3 to 5, so this point at y = 4 is still on the glass, near its
    // top.
    Vector3 sky = c + Vector3(0, 3.f, 0);
    auto before = w.Screenshot("window_cleaning_before.png");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(NotBlank(*before));
    engine::Color grimy = MeanColour(*before, AroundWorld(sky, 14));
    EXPECT_LT(grimy.b, 0.75f) << "the sky is seen through brown grime";
    // The cream wall around the window.
    EXPECT_TRUE(RegionIs(*before, {"the cottage wall", AroundWorld({-5.f, 7.5f, 1}, 12),
                                   engine::Color(0.94f, 0.87f, 0.74f), 0.12f, 0.5f}));

    FoamLine(PaneCentre(0).x, c.y - 1.5f, c.y + 1.5f, 40);
    // The sponge comes from its bucket on the right and goes no further left than the middle pane,
    // so the foam just drawn on the left pane survives for the last check.
    WipeAlong({c + Vector3(0, 2.f, 0), sky, c + Vector3(0, 3.6f, 0), sky});
    w.Release(GameWorld::ScreenOf(sky));
    w.RunFrames(2);
    auto after = w.Screenshot("window_cleaning_after.png");
    ASSERT_NE(after, nullptr);
    // Sampled half a unit beside the stroke's centre line, which is still inside the wiped band.
    engine::Color clean = MeanColour(*after, AroundWorld(sky + Vector3(0.5f, 0, 0), 10));
    EXPECT_GT(clean.b, 0.85f) << "a clear blue sky where the sponge went";
    // Blue must also stand well above red, since white foam would pass the brightness check alone.
    EXPECT_GT(clean.b - clean.r, 0.2f);
    EXPECT_TRUE(RegionIs(*after, {"white foam on the first pane", AroundWorld(PaneCentre(0), 6),
                                  engine::Color(0.97f, 0.97f, 0.97f), 0.1f, 0.6f}));
}

}  // namespace
}  // namespace games::window
