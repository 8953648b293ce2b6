// The balloon toy played on the fixed clock: balloons rise from the bottom at the sliders' rate and
// pace, and a tap bursts one with a bang and flying shreds.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "games/common/families/poppers.h"
#include "games/common/testing/game_test.h"

namespace games::balloonpop {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using poppers::BalloonManager;
using poppers::BalloonPop;

// Enters the toy through its home tile and keeps the manager at hand. The screen size is a
// constructor argument so that the screenshot tests can run the same set-up on a smaller screen.
class BalloonPopTest : public ::testing::Test {
protected:
    explicit BalloonPopTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Balloon Pop");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        m_ = BalloonManager::instance.get();
        ASSERT_NE(m_, nullptr);
    }
    // Finds the point to tap or sample: corners 0 and 2 are opposite, and the point lies halfway
    // across and 0.63 of the way up. The plain middle of the rectangle would be lower, nearer the
    // string.
    static Vector2 ScreenOfItem(const GameObject* go) {
        Vector3 w[4];
        engine::RectTransform::Of(go)->GetWorldCorners(w);
        // The body, above the string.
        return kit::testing::GameWorld::ScreenOf(Vector3::Scale(w[2] - w[0], Vector3(0.5f, 0.63f, 0.5f)) + w[0]);
    }
    // Runs the world until some live balloon is higher than the given height and returns it, or
    // null if none got there in time. The list is fetched anew at each check because balloons come
    // and go meanwhile.
    BalloonPop* WaitForBalloonAbove(float anchoredY) {
        BalloonPop* found = nullptr;
        world_->RunUntil([&] {
            for (GameObject* go : m_->LiveItems())
                if (engine::RectTransform::Of(go)->anchoredPosition().y > anchoredY)
                    return (found = go->GetComponent<BalloonPop>()) != nullptr;
            return false;
        });
        return found;
    }

    kit::testing::GameWorld toy;
    // Points into toy, so toy must stay declared before it: members are initialised in that order.
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    BalloonManager* m_ = nullptr;
};

TEST_F(BalloonPopTest, BalloonsRiseFromTheBottomAtTheSlidersRateAndPace) {
    EXPECT_EQ(tree_->name, "BalloonPopIt(Clone)");
    m_->FrequencySlider->SetValue(148);
    m_->SpeedSlider->SetValue(4);
    // Balloons may have appeared before the sliders moved, so only the difference is counted.
    int before = m_->spawnedCount;
    world_->RunFor(20.f);
    // At this slider value a balloon is due every 0.56 seconds, about 35.7 in 20 seconds. The 30%
    // margin accepts 25 to 46.
    EXPECT_NEAR(m_->spawnedCount - before, 20.f / 0.56f, 20.f / 0.56f * 0.3f);
    for (GameObject* go : m_->LiveItems()) {
        auto* pop = go->GetComponent<BalloonPop>();
        EXPECT_TRUE(pop->rises());
        EXPECT_GE(pop->speed, 3.5f);
        EXPECT_LE(pop->speed, 4.5f);
    }
    EXPECT_EQ(m_->ValText->text, "75 %");
}

TEST_F(BalloonPopTest, ATapBurstsABalloonWithABangAndShreds) {
    m_->SpeedSlider->SetValue(1);
    BalloonPop* pop = WaitForBalloonAbove(-450.f);  // clear of the control bar over the banner
    ASSERT_NE(pop, nullptr);
    // Taken before the tap, since the raw pointer cannot tell whether the balloon still exists;
    // the Ref turns false once it is destroyed.
    engine::Ref<GameObject> ref(pop->gameObject());
    auto& pulses = platform::Services::Get().simHaptics()->pulses;
    // Clears earlier pulses so that the count of one below belongs to this tap alone.
    pulses.clear();
    toy.Tap(ScreenOfItem(pop->gameObject()) + Vector2(0, 3));
    // The burst balloon has to outlive the tap, because it carries the sound and the shreds. It
    // also guards the uses of pop below.
    ASSERT_TRUE(ref);
    EXPECT_TRUE(pop->_pop);
    EXPECT_TRUE(pop->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(pop->PopEffect->activeInHierarchy());
    EXPECT_EQ(pulses.size(), 1u);
    // Just over a second later the balloon must be gone, shreds and all.
    world_->RunFor(1.05f);
    EXPECT_FALSE(ref);
}

class BalloonPopScreenshot : public BalloonPopTest {
protected:
    BalloonPopScreenshot() : BalloonPopTest(360, 640) {}
    void SetUp() override {
        // The skip returns before the base set-up, so the toy is not entered and m_ stays null;
        // the test body does not run then.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        BalloonPopTest::SetUp();
    }
};

TEST_F(BalloonPopScreenshot, BalloonsRiseThroughTheSky) {
    m_->FrequencySlider->SetValue(170);
    world_->RunFor(4.f);
    auto items = m_->LiveItems();
    ASSERT_GE(items.size(), 2u);
    // Sends every balloon below the screen, whose lower edge is at -960, so that only the two
    // placed next can be in the picture.
    for (GameObject* go : items) engine::RectTransform::Of(go)->SetAnchoredPosition({0, -1300});
    // One pixel is 3 canvas units here, so this balloon lands about 67 pixels left of the centre
    // and the next about 73 right. The sky sample at x = 180 falls between them.
    engine::RectTransform::Of(items[0])->SetAnchoredPosition({-200, 150});
    engine::RectTransform::Of(items[1])->SetAnchoredPosition({220, 450});
    m_->_gameplay = false;
    world_->Frame();
    auto shot = toy.Screenshot("balloon_pop.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(
        RegionIs(*shot, {"the sky", AroundScreen({180, 300}, 6), engine::Color(0.55f, 0.75f, 0.98f), 0.15f, 0.7f}));
    // The balloons' bodies are saturated colours, nothing like the sky.
    for (GameObject* go : {items[0], items[1]}) {
        engine::Color c = MeanColour(*shot, AroundScreen(ScreenOfItem(go), 6));
        float chroma = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        EXPECT_GT(chroma, 0.35f) << go->name;
    }
    EXPECT_TRUE(NotBlank(*shot));
}

// A balloon rising through the bottom bar passes behind it: the bar hides it, and the speed
// slider's knob stays in front.
TEST_F(BalloonPopScreenshot, BalloonsRiseBehindTheBottomBar) {
    m_->FrequencySlider->SetValue(170);
    world_->RunFor(4.f);
    auto items = m_->LiveItems();
    ASSERT_GE(items.size(), 2u);
    // Switched off before anything is placed, so the balloons stay where they are put while frames
    // run on.
    m_->_gameplay = false;
    for (GameObject* go : items) engine::RectTransform::Of(go)->SetAnchoredPosition({0, -1300});
    // One balloon's body on the speed slider's knob, another's on the bar just above the slider.
    auto* knob = toy.Find("Handle");
    auto* bar = toy.Find("ControlBar");
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(bar, nullptr);
    // Turns screen pixels into canvas units: 1920 / 640 = 3 on this screen.
    const float canvasPerPixel = 1920.f / engine::Screen::height();
    const Vector2 knobAt = kit::testing::GameWorld::ScreenOf(engine::RectTransform::Of(knob));
    const Vector2 barAt =
        kit::testing::GameWorld::ScreenOf(engine::RectTransform::Of(bar)) + Vector2(-150, 110) / canvasPerPixel;
    for (auto [go, target] : {std::pair{items[0], knobAt}, std::pair{items[1], barAt}}) {
        auto* rt = engine::RectTransform::Of(go);
        // Each round runs a frame, measures how far the body is from its target and moves the
        // balloon by that much; an error of 10 pixels becomes 30 canvas units. Repeating it
        // removes what the first move leaves over.
        for (int i = 0; i < 3; ++i) {
            world_->Frame();
            rt->SetAnchoredPosition(rt->anchoredPosition() + (target - ScreenOfItem(go)) * canvasPerPixel);
        }
    }
    world_->Frame();
    // Proves the balloon really is under the sampled spot; otherwise a bare bar would pass the
    // colour checks.
    ASSERT_LT((ScreenOfItem(items[1]) - barAt).magnitude(), 3.f);
    auto shot = toy.Screenshot("balloon_pop_behind_bar.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(RegionIs(*shot, {"the speed knob over a balloon", AroundScreen(knobAt, 3),
                                 engine::Color(0.97f, 0.97f, 0.97f), 0.1f, 0.7f}));
    // The bar over the other balloon is its own pale colour, the balloon's barely showing.
    const engine::Color c = MeanColour(*shot, AroundScreen(barAt, 4));
    // The panel's own channels differ by only 0.03. With 5% of the most vivid balloon, the orange
    // one at 0.83, showing through, the spread is at most about 0.07, still under the limit.
    EXPECT_LT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.1f) << "the balloon shows over the bar";
    // The sum rules out a grey or dark patch, which would also have a small spread.
    EXPECT_GT(c.r + c.g + c.b, 2.6f);
}

}  // namespace
}  // namespace games::balloonpop
