// The stress ball on the fixed clock: the domes around a press, the release, turning by a drag,
// colour picks and their rewarded locks (also when the ad layer never answers), and how it looks.
#include "games/toys/stressball/stressball.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::stressball {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;

// The fixture that each test here builds on. The constructor only creates the game world; tree,
// manager and colours stay null until Enter has run, so a test calls Enter before it touches them.
// The screen size is a parameter so that the screenshot tests can use a smaller one.
class StressBallTest : public ::testing::Test {
protected:
    explicit StressBallTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}) {}

    void Enter() {
        tree = toy.EnterFromTile("Stress Ball");
        ASSERT_NE(tree, nullptr) << toy.failure();
        toy.RunFrames(2);
        manager = tree->GetComponent<SphereDeformationManager>();
        colours = tree->GetComponent<GM_SmashBall>();
        // Without this the ball could turn between Front() choosing a bubble and the press
        // landing, and the press would hit another one.
        colours->ToggleAutoRotation(false);  // a still ball, so the bubble under a point stays there
    }
    // The bubble whose patch faces the camera most directly.
    TriangleSphereDeformer* Front() {
        // The parent's position is compared, and the smallest z wins because the camera looks
        // along positive z. On a tie the earlier deformer is kept, and an empty list gives null.
        TriangleSphereDeformer* best = nullptr;
        for (auto& d : manager->_deformers)
            if (!best || d->transform()->parent()->position().z < best->transform()->parent()->position().z)
                best = d.get();
        return best;
    }
    // How far the patch's middle stands out from its rest place.
    static float Apex(const TriangleSphereDeformer* d) {
        // The middle is the vertex nearest the patch's own z axis, found by the smallest x² + y²
        // among the rest positions. Squares are enough, since only the order of the distances
        // matters.
        size_t mid = 0;
        for (size_t i = 0; i < d->_originalVertices.size(); ++i)
            if (d->_originalVertices[i].x * d->_originalVertices[i].x +
                    d->_originalVertices[i].y * d->_originalVertices[i].y <
                d->_originalVertices[mid].x * d->_originalVertices[mid].x +
                    d->_originalVertices[mid].y * d->_originalVertices[mid].y)
                mid = i;
        // Rest minus current makes a move towards negative z count as positive height. A vertex
        // going from z 0 to z -0.1 gives 0.1, and one pushed the other way gives a negative value.
        return d->_originalVertices[mid].z - d->_currentVertices[mid].z;
    }
    // The largest displacement of any vertex in any direction. Unlike Apex it has no sign and also
    // catches sideways or inward movement, so it suits checks that a patch is at rest.
    static float Height(const TriangleSphereDeformer* d) {
        float most = 0;
        for (size_t i = 0; i < d->_originalVertices.size(); ++i)
            most = std::max(most, (d->_currentVertices[i] - d->_originalVertices[i]).magnitude());
        return most;
    }

    kit::testing::GameWorld toy;
    GameObject* tree = nullptr;
    SphereDeformationManager* manager = nullptr;
    GM_SmashBall* colours = nullptr;
};

TEST_F(StressBallTest, DomesAroundAPressFallOffWithDistanceAndSinkAfterTheRelease) {
    Enter();
    // Also guards the code below, which reads _deformers[1] and the front and back of the list of
    // the other bubbles.
    ASSERT_GE(manager->_deformers.size(), 40u);
    TriangleSphereDeformer* touched = Front();
    Vector3 at = touched->transform()->parent()->position();
    Vector2 screen = kit::testing::GameWorld::ScreenOf(at);
    toy.Press(screen);
    toy.RunFor(0.4f);
    // Proves that the press landed on the bubble Front() chose. The checks below leave that bubble
    // out of the list, so they would mix up two cases if another one had been hit.
    ASSERT_EQ(manager->TouchedSphere.get(), touched->transform());
    EXPECT_NEAR(touched->_sphereRadius, 0.22f, 1e-5f) << "the pressed bubble keeps its rest shape";
    EXPECT_LT(Height(touched), 0.01f);
    struct Seen {
        float distance, radius, height;
    };
    std::vector<Seen> seen;
    for (auto& d : manager->_deformers)
        if (d.get() != touched)
            seen.push_back({(d->transform()->parent()->position() - manager->touchPoint()).magnitude(),
                            d->_sphereRadius, Apex(d.get())});
    // Sorting by distance from the touch point lets the loop below compare each bubble with its
    // nearer neighbour alone.
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    // A radius may be equal to the one before it, as it is among the far bubbles, but may not
    // exceed it by more than the rounding margin of 1e-5.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i].radius, seen[i - 1].radius + 1e-5f) << "radius grows with distance";
    EXPECT_GT(seen.front().radius, 0.15f) << "the nearest bubbles bulge most";
    EXPECT_LE(seen.front().radius, 0.35f);
    // Half of the 0.22 rest radius checked above is 0.11.
    EXPECT_NEAR(seen.back().radius, 0.11f, 1e-5f) << "far bubbles take half their radius";
    EXPECT_GT(seen.front().height, seen.back().height) << "near domes stand taller than far ones";
    // Every border vertex stays where it was.
    for (int v : seen.empty() ? std::unordered_set<int>{} : manager->_deformers[1]->_fixedVertices)
        EXPECT_EQ(manager->_deformers[1]->_currentVertices[v], manager->_deformers[1]->_originalVertices[v]);
    // Keeps the loop above honest: with an empty set of border vertices it would pass without
    // comparing anything.
    EXPECT_FALSE(manager->_deformers[1]->_fixedVertices.empty());

    toy.Release(screen);
    toy.RunFor(0.6f);
    // Height is used here instead of Apex so that a vertex left displaced sideways fails the check
    // too.
    for (auto& d : manager->_deformers) EXPECT_LT(Height(d.get()), 1e-3f) << "all bubbles sank back";
    EXPECT_FALSE(manager->isTouching);
}

TEST_F(StressBallTest, ADragBesideTheBallTurnsItByThePointersMovementOnly) {
    Enter();
    // Taken before the press, so that the same starting rotation serves both the no-jump check and
    // the total turn.
    engine::Quaternion before = manager->parentSphere->rotation();
    Vector2 from(80, 700);  // beside the ball
    toy.Press(from);
    EXPECT_TRUE(manager->isRotatingParent);
    EXPECT_LT(engine::Quaternion::Angle(before, manager->parentSphere->rotation()), 0.01f) << "no jump at the press";
    // Each move is an absolute point measured from the press: 5, 10 and so on up to 50. The
    // pointer therefore travels 50 in all, not the sum of the steps.
    for (int i = 1; i <= 10; ++i) toy.Move(from + Vector2(0, 5.f * i));
    // At 0.2 for each unit of pointer travel, 50 units turn the ball by 10.
    EXPECT_NEAR(engine::Quaternion::Angle(before, manager->parentSphere->rotation()), 50 * 0.2f, 0.05f);
    toy.Release(from + Vector2(0, 50));
}

TEST_F(StressBallTest, ColourPicksTransitionAndLockedOnesOpenWithTheirAd) {
    // Saved unlocks from an earlier run would open Purple at once. The prefs are cleared before
    // Enter so that the toy is built with its locks closed.
    PlayerPrefs::DeleteAll();
    Enter();
    ASSERT_EQ(colours->sphereMaterials.size(), manager->_deformers.size() + 1);
    auto* badge = toy.Find("Swatch6")->transform()->Find("AdIcon")->gameObject();
    EXPECT_TRUE(badge->activeSelf());
    colours->SetAllSphereColorsByName("Red");
    // Stops inside the colour transition: red is already full while some blue is left. The further
    // 0.3 s below carries it to the end, where the colour must equal red exactly.
    toy.RunFor(0.25f);
    Color mid = colours->sphereMaterials[0]->color();
    EXPECT_GT(mid.r, 0.99f);
    EXPECT_GT(mid.b, 0.05f) << "half-way through the transition";
    toy.RunFor(0.3f);
    for (auto& m : colours->sphereMaterials) EXPECT_EQ(m->color(), Color::red);

    // Names differ in case and spacing but share one lock and one key.
    EXPECT_FALSE(colours->IsColorUnlocked(" pur ple "));
    colours->SetAllSphereColorsByName("Purple");
    EXPECT_TRUE(colours->rewardUnlockInProgress);
    // The pick only starts the request, so the test has to let frames pass until the overlay
    // shows. The bound of 600 keeps it from waiting for ever.
    ASSERT_TRUE(toy.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(toy.WatchAdsToTheEnd());
    toy.RunFor(0.6f);
    EXPECT_FALSE(colours->rewardUnlockInProgress);
    // The key holds the lower-case name, although the pick was spelled "Purple".
    EXPECT_EQ(PlayerPrefs::GetInt("StressBall_Color_Unlocked_purple"), 1);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_TRUE(colours->IsColorUnlocked("PURPLE"));
    Color purple;
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString("Purple", purple));
    EXPECT_EQ(colours->sphereMaterials[5]->color(), purple);

    // The capture has to exist before the two bad picks so that it can hold the lines they log.
    engine::LogCapture log;
    colours->SetAllSphereColorsByName("  ");
    colours->SetAllSphereColorsByName("notacolour");
    EXPECT_TRUE(log.Contains("[GM_SmashBall] Color name is empty."));
    EXPECT_TRUE(log.Contains("[GM_SmashBall] Invalid color name: notacolour"));
}

// An ad layer that takes a rewarded request and never answers it.
struct SilentAds : shell::AdGateway {
    int asked = 0;
    void ShowInterstitialOnGameStart(Callback, Callback) override {}
    void ShowInterstitialOnGameBack(Callback, Callback) override {}
    void ShowInterstitialOnSpecificGameBackandStart(Callback, Callback) override {}
    void RequestBanner() override {}
    // Counts the request and drops its three callbacks, so the toy hears of no reward, no closing
    // and no failure.
    void ShowRewardedAd(const std::string&, Callback, Callback, Callback) override { ++asked; }
};

TEST_F(StressBallTest, AnAdAttemptThatNeverAnswersFreesTheLockedPicksAgain) {
    PlayerPrefs::DeleteAll();
    Enter();
    SilentAds silent;
    // Kept so that the last line can put it back; silent lives on this test's stack and must not
    // stay installed after the test returns. The checks in between are EXPECTs, which carry on
    // after a failure, so that line is still reached.
    shell::AdGateway* real = shell::AdGateway::Current();
    shell::AdGateway::Install(&silent);
    colours->SetAllSphereColorsByName("Magenta");
    EXPECT_EQ(silent.asked, 1);
    colours->SetAllSphereColorsByName("Purple");
    EXPECT_EQ(silent.asked, 1) << "a second locked pick waits for the first attempt";
    colours->SetAllSphereColorsByName("Blue");  // unlocked colours still apply
    toy.RunFor(0.6f);
    EXPECT_EQ(colours->sphereMaterials[0]->color(), Color::blue);
    // With the 0.6 s already run since the request, this takes the clock past the timeout.
    toy.RunFor(colours->rewardAnswerTimeout);
    EXPECT_FALSE(colours->rewardUnlockInProgress) << "the unanswered attempt ended";
    colours->SetAllSphereColorsByName("Purple");
    EXPECT_EQ(silent.asked, 2) << "locked picks ask again";
    EXPECT_FALSE(colours->IsColorUnlocked("Purple"));
    shell::AdGateway::Install(real);
}

class StressBallScreenshot : public StressBallTest {
protected:
    StressBallScreenshot() : StressBallTest(360, 640) {}
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so Enter is never reached on a
        // machine that cannot draw.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(StressBallScreenshot, APinkBubbleBallAtRestAndSqueezed) {
    Enter();
    Vector3 centre = manager->parentSphere->position();
    Vector2 c = kit::testing::GameWorld::ScreenOf(centre);
    auto rest = toy.Screenshot("stressball_rest.png");
    ASSERT_TRUE(rest);
    using kit::testing::AroundScreen;
    EXPECT_TRUE(
        kit::testing::RegionIs(*rest, {"pink bubbles", AroundScreen(c, 30), Color(0.95f, 0.55f, 0.72f), 0.22f, 0.7f}));
    TriangleSphereDeformer* touched = Front();
    Vector2 at = kit::testing::GameWorld::ScreenOf(touched->transform()->parent()->position());
    toy.Press(at);
    toy.RunFor(0.3f);
    auto pressed = toy.Screenshot("stressball_pressed.png");
    ASSERT_TRUE(pressed);
    // The sample lies 40 pixels off the press in both directions, because the pressed bubble keeps
    // its rest shape and the change shows in its neighbours. Both pictures are read at the same
    // place.
    Color a = kit::testing::MeanColour(*rest, AroundScreen(at + Vector2(40, 40), 20));
    Color b = kit::testing::MeanColour(*pressed, AroundScreen(at + Vector2(40, 40), 20));
    // A change in any one colour channel is enough.
    EXPECT_GT(std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}), 0.02f) << "the domes show";
    toy.Release(at);
}

}  // namespace
}  // namespace games::stressball
