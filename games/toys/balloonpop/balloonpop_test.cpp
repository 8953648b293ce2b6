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

class BalloonPopTest : public ::testing::Test {
protected:
    explicit BalloonPopTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Balloon Pop");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        m_ = BalloonManager::instance.get();
        ASSERT_NE(m_, nullptr);
    }
    static Vector2 ScreenOfItem(const GameObject* go) {
        Vector3 w[4];
        engine::RectTransform::Of(go)->GetWorldCorners(w);
        // The body, above the string.
        return kit::testing::GameWorld::ScreenOf(Vector3::Scale(w[2] - w[0], Vector3(0.5f, 0.63f, 0.5f)) + w[0]);
    }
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
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    BalloonManager* m_ = nullptr;
};

TEST_F(BalloonPopTest, BalloonsRiseFromTheBottomAtTheSlidersRateAndPace) {
    EXPECT_EQ(tree_->name, "BalloonPopIt(Clone)");
    m_->FrequencySlider->SetValue(148);
    m_->SpeedSlider->SetValue(4);
    int before = m_->spawnedCount;
    world_->RunFor(20.f);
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
    engine::Ref<GameObject> ref(pop->gameObject());
    auto& pulses = platform::Services::Get().simHaptics()->pulses;
    pulses.clear();
    toy.Tap(ScreenOfItem(pop->gameObject()) + Vector2(0, 3));
    ASSERT_TRUE(ref);
    EXPECT_TRUE(pop->_pop);
    EXPECT_TRUE(pop->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(pop->PopEffect->activeInHierarchy());
    EXPECT_EQ(pulses.size(), 1u);
    world_->RunFor(1.05f);
    EXPECT_FALSE(ref);
}

class BalloonPopScreenshot : public BalloonPopTest {
protected:
    BalloonPopScreenshot() : BalloonPopTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        BalloonPopTest::SetUp();
    }
};

TEST_F(BalloonPopScreenshot, BalloonsRiseThroughTheSky) {
    m_->FrequencySlider->SetValue(170);
    world_->RunFor(4.f);
    auto items = m_->LiveItems();
    ASSERT_GE(items.size(), 2u);
    for (GameObject* go : items) engine::RectTransform::Of(go)->SetAnchoredPosition({0, -1300});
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

}  // namespace
}  // namespace games::balloonpop
