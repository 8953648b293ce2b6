// The bubble toy played on the fixed clock: the frequency ring sets the spawn rate and its
// percentage, the speed slider the drift, a tap pops a bubble with its sound, spray and pulse, and
// a long play at the fastest rate keeps the field bounded.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "games/common/families/poppers.h"
#include "games/common/testing/game_test.h"

namespace games::bubbleburst {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using poppers::BalloonManager;
using poppers::BalloonPop;

class BubbleBurstTest : public ::testing::Test {
protected:
    explicit BubbleBurstTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Bubble Burst");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        m_ = BalloonManager::instance.get();
        ASSERT_NE(m_, nullptr);
    }

    // The screen point of a UI element of the field (drawn by the toy's camera) or of the kit's canvas.
    static Vector2 ScreenOfRect(const engine::Component* c, bool fieldCanvas = true) {
        Vector3 w[4];
        engine::RectTransform::Of(c)->GetWorldCorners(w);
        Vector3 centre = (w[0] + w[2]) * 0.5f;
        return fieldCanvas ? kit::testing::GameWorld::ScreenOf(centre) : Vector2(centre.x, centre.y);
    }
    BalloonPop* WaitForItem(float minAnchoredY = -2000.f) {
        BalloonPop* found = nullptr;
        world_->RunUntil(
            [&] {
                for (GameObject* go : m_->LiveItems())
                    if (auto* p = go->GetComponent<BalloonPop>();
                        p && !p->_pop && engine::RectTransform::Of(go)->anchoredPosition().y > minAnchoredY)
                        return (found = p) != nullptr;
                return false;
            },
            60 * 20);
        return found;
    }
    std::vector<platform::HapticPulse>& Pulses() { return platform::Services::Get().simHaptics()->pulses; }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    BalloonManager* m_ = nullptr;
};

TEST_F(BubbleBurstTest, TheFrequencyRingSetsTheSpawnRateAndItsPercentage) {
    struct Case {
        float v;
        const char* text;
        float interval;
    };
    for (Case c : {Case{0, "1 %", 2.03f}, Case{48, "25 %", 1.55f}, Case{98, "50 %", 1.05f}, Case{148, "75 %", 0.55f},
                   Case{196, "99 %", 0.07f}}) {
        SCOPED_TRACE(c.v);
        m_->FrequencySlider->SetValue(c.v);
        world_->Frame();
        EXPECT_NEAR(m_->val, c.interval, 1e-4f);
        EXPECT_EQ(m_->ValText->text, c.text);
        m_->SpeedSlider->SetValue(8);  // quick to leave, so the bound never holds a spawn back
        int before = m_->spawnedCount;
        world_->RunFor(40.f);
        float made = static_cast<float>(m_->spawnedCount - before);
        // A uniform wait of interval +-0.5 s, a spawn on the next frame when it is up (or at once when
        // it is not above zero).
        float expectedWait =
            c.interval > 0.5f ? c.interval + 1.f / 120 : (c.interval + 0.5f) * (c.interval + 0.5f) / 2.f + 1.f / 60;
        EXPECT_NEAR(made, 40.f / expectedWait, 40.f / expectedWait * 0.25f);
    }
    // At 198 and above the percentage would reach 100: the text keeps what it showed.
    m_->FrequencySlider->SetValue(200);
    world_->Frame();
    EXPECT_NEAR(m_->val, 0.03f, 1e-4f);
    EXPECT_EQ(m_->ValText->text, "99 %");
}

TEST_F(BubbleBurstTest, BubblesRiseAtTheSpeedSlidersPaceAndLeaveAtTheTop) {
    for (float pace : {2.f, 6.f}) {
        SCOPED_TRACE(pace);
        m_->SpeedSlider->SetValue(pace);
        int before = m_->spawnedCount;
        ASSERT_TRUE(world_->RunUntil([&] { return m_->spawnedCount > before; }));
        BalloonPop* item = m_->LiveItems().back()->GetComponent<BalloonPop>();
        world_->Frame();
        EXPECT_TRUE(item->rises());
        EXPECT_GE(item->speed, pace - 0.5f);
        EXPECT_LE(item->speed, pace + 0.5f);
        float y0 = item->transform()->position().y;
        world_->RunFor(0.5f);
        EXPECT_NEAR(item->transform()->position().y - y0, item->speed * 0.5f, item->speed * 0.02f);
    }
    // A bubble gone past the top is hidden and freed.
    BalloonPop* item = WaitForItem();
    ASSERT_NE(item, nullptr);
    engine::Ref<GameObject> ref(item->gameObject());
    ASSERT_TRUE(world_->RunUntil([&] { return !ref || !ref->activeSelf(); }, 60 * 20));
    world_->Frame();
    EXPECT_FALSE(ref);
}

TEST_F(BubbleBurstTest, ATapPopsABubbleWithItsSoundSprayAndThePulseOfTheToggle) {
    struct Case {
        bool toggleOn;
        size_t pulses;
        int written;
    };
    for (Case c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
        SCOPED_TRACE(c.toggleOn);
        m_->_vibrate->SetIsOn(c.toggleOn);
        m_->SpeedSlider->SetValue(1);
        BalloonPop* item = WaitForItem(-500.f);
        ASSERT_NE(item, nullptr);
        Pulses().clear();
        engine::Ref<GameObject> ref(item->gameObject());
        // The press lands on the frame after it is made: aim where the bubble will be then.
        Vector2 at = ScreenOfRect(item) + Vector2(0, 2);
        toy.Press(at);
        EXPECT_FALSE(item->_pop);  // a button pops on release
        toy.Release(at);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(item->_pop);
        EXPECT_FALSE(item->GetComponent<engine::Image>()->enabled());
        EXPECT_TRUE(item->PopEffect->activeSelf());
        EXPECT_TRUE(item->GetComponent<engine::AudioSource>()->isPlaying());
        EXPECT_EQ(Pulses().size(), c.pulses);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration", -1), c.written);
        world_->RunFor(0.9f);
        EXPECT_TRUE(ref && ref->activeSelf());
        world_->RunFor(0.15f);
        EXPECT_FALSE(ref);
    }
}

TEST_F(BubbleBurstTest, APopWithoutAnEffectStillHidesAndSoundsButGivesNoPulse) {
    m_->SpeedSlider->SetValue(1);
    BalloonPop* item = WaitForItem(-600.f);
    ASSERT_NE(item, nullptr);
    item->PopEffect = nullptr;
    Pulses().clear();
    item->btnPop();
    EXPECT_TRUE(item->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(item->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(Pulses().empty());
}

TEST_F(BubbleBurstTest, ItemsOfAnotherTreeFallAndLeaveAtTheBottom) {
    auto* other = GameObject::Create("Falling");
    other->AddComponent<engine::RectTransform>();
    GameObject* item = engine::Instantiate(m_->BalloonPrefabs[0].get(), other->transform());
    auto* rt = engine::RectTransform::Of(item);
    rt->SetAnchoredPosition({0, -1390});
    world_->Frame();
    BalloonPop* pop = item->GetComponent<BalloonPop>();
    EXPECT_FALSE(pop->rises());
    engine::Ref<GameObject> ref(item);
    world_->RunFor(0.1f);
    EXPECT_LT(rt->anchoredPosition().y, -1390);
    ASSERT_TRUE(world_->RunUntil([&] { return !ref; }, 60 * 20));
    engine::Destroy(other);
}

// The fault: items were never freed, so a long play filled the tree without bound.
TEST_F(BubbleBurstTest, ALongPlayAtTheFastestRateKeepsTheFieldBounded) {
    m_->FrequencySlider->SetValue(200);
    m_->SpeedSlider->SetValue(1);  // slowest: items stay on screen for over ten seconds
    int most = 0;
    for (int s = 0; s < 90; ++s) {
        world_->RunFor(1.f);
        most = std::max(most, m_->liveItemCount());
        ASSERT_LE(m_->liveItemCount(), m_->maxLiveItems);
        if (s % 10 == 0) toy.Tap(ScreenOfRect(m_->LiveItems().front()->transform()));
    }
    EXPECT_EQ(most, m_->maxLiveItems);
    EXPECT_GT(m_->spawnedCount, 2 * m_->maxLiveItems);
    EXPECT_LE(m_->NewParent->childCount(), m_->maxLiveItems + static_cast<int>(m_->BalloonPos.size()) + 1);
}

TEST_F(BubbleBurstTest, TheRingFollowsACircularDragAndHoldsAtItsEnds) {
    toy.RunFor(1.5f);  // the banner comes in and the control bar rises clear of it
    kit::RadialSlider* ring = m_->FrequencySlider.get();
    Vector2 centre = ScreenOfRect(ring, false);
    float radius = 100.f;
    auto at = [&](float clockwiseFromTop) {
        float a = clockwiseFromTop * engine::Mathf::Deg2Rad;
        return centre + Vector2(std::sin(a), std::cos(a)) * radius;
    };
    toy.Press(at(90));
    EXPECT_NEAR(ring->value(), 50.f, 0.5f);
    for (float a = 100; a <= 270; a += 10) toy.Move(at(a));
    EXPECT_NEAR(ring->value(), 150.f, 0.5f);
    EXPECT_EQ(m_->ValText->text, "76 %");
    // On past the top: the value holds at its end instead of jumping to the start.
    for (float a = 280; a <= 420; a += 10) toy.Move(at(a));
    EXPECT_FLOAT_EQ(ring->value(), 200.f);
    for (float a = 410; a >= 330; a -= 10) toy.Move(at(a));
    EXPECT_NEAR(ring->value(), 200.f - 90.f * 200.f / 360.f, 0.5f);  // back from 420 to 330 degrees
    toy.Release(at(330));
    EXPECT_NEAR(m_->val, BalloonManager::IntervalFor(ring->value()), 1e-5f);
}

class BubbleBurstScreenshot : public BubbleBurstTest {
protected:
    BubbleBurstScreenshot() : BubbleBurstTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        BubbleBurstTest::SetUp();
    }
};

TEST_F(BubbleBurstScreenshot, BubblesFloatOverTheWarmBackdrop) {
    m_->FrequencySlider->SetValue(160);
    m_->SpeedSlider->SetValue(2);
    world_->RunFor(5.f);
    // One bubble held still in the middle, the others moved out of its way.
    auto items = m_->LiveItems();
    ASSERT_GE(items.size(), 3u);
    for (GameObject* go : items) engine::RectTransform::Of(go)->SetAnchoredPosition({300, -1300});
    engine::RectTransform::Of(items[0])->SetAnchoredPosition({0, 200});
    engine::RectTransform::Of(items[1])->SetAnchoredPosition({-250, -300});
    engine::RectTransform::Of(items[2])->SetAnchoredPosition({260, 500});
    m_->_gameplay = false;
    world_->Frame();
    auto shot = toy.Screenshot("bubble_burst.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    Vector2 bubble = ScreenOfRect(items[0]->transform());
    float r = engine::RectTransform::Of(items[0])->rect().width * 0.5f / 3.f;  // canvas units at a third of the size
    // The backdrop is warm at the bottom and sky blue at the top; the bubble's middle lets it through,
    // its rim and highlight are brighter than what is around.
    EXPECT_TRUE(RegionIs(
        *shot, {"the sky near the top", AroundScreen({60, 520}, 8), engine::Color(0.62f, 0.76f, 0.97f), 0.12f, 0.8f}));
    EXPECT_TRUE(RegionIs(*shot, {"the warm backdrop low down", AroundScreen({40, 180}, 8),
                                 engine::Color(0.93f, 0.79f, 0.78f), 0.12f, 0.8f}));
    engine::Color inside = MeanColour(*shot, AroundScreen(bubble, r * 0.3f));
    engine::Color beside = MeanColour(*shot, AroundScreen(bubble + Vector2(r * 2.2f, 0), r * 0.3f));
    EXPECT_LT(std::fabs(inside.b - beside.b), 0.12f) << "the bubble's body should be clear";
    engine::Color highlight = MeanColour(*shot, AroundScreen(bubble + Vector2(-0.34f, 0.4f) * r, r * 0.08f));
    EXPECT_GT(highlight.r + highlight.g + highlight.b, beside.r + beside.g + beside.b + 0.25f) << "no highlight";
    EXPECT_TRUE(NotBlank(*shot));
}

// A bubble rising through the bottom bar passes behind it: where it sits the bar looks as it does
// where no bubble is.
TEST_F(BubbleBurstScreenshot, BubblesRiseBehindTheBottomBar) {
    m_->FrequencySlider->SetValue(160);
    world_->RunFor(5.f);
    auto items = m_->LiveItems();
    ASSERT_GE(items.size(), 1u);
    m_->_gameplay = false;
    for (GameObject* go : items) engine::RectTransform::Of(go)->SetAnchoredPosition({300, -1300});
    auto* bar = toy.Find("ControlBar");
    ASSERT_NE(bar, nullptr);
    const float canvasPerPixel = 1920.f / engine::Screen::height();
    const Vector2 barCentre = ScreenOfRect(bar->transform(), false);
    const Vector2 spot = barCentre + Vector2(-150, 100) / canvasPerPixel;
    const Vector2 clear = barCentre + Vector2(420, 100) / canvasPerPixel;
    auto* rt = engine::RectTransform::Of(items[0]);
    for (int i = 0; i < 3; ++i) {
        world_->Frame();
        rt->SetAnchoredPosition(rt->anchoredPosition() + (spot - ScreenOfRect(items[0]->transform())) * canvasPerPixel);
    }
    world_->Frame();
    ASSERT_LT((ScreenOfRect(items[0]->transform()) - spot).magnitude(), 3.f);
    auto shot = toy.Screenshot("bubble_burst_behind_bar.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    const float r = rt->rect().width * 0.5f / canvasPerPixel;
    // The rim and the highlight would show as a brighter ring and spot.
    const engine::Color clearBar = MeanColour(*shot, AroundScreen(clear, 4));
    for (Vector2 at : {spot + Vector2(-0.34f, 0.4f) * r, spot + Vector2(0.95f * r, 0)}) {
        SCOPED_TRACE(::testing::Message() << "at " << at.x << "," << at.y);
        EXPECT_TRUE(RegionIs(*shot, {"the bar over a bubble", AroundScreen(at, 2), clearBar, 0.06f, 0.8f}));
    }
}

}  // namespace
}  // namespace games::bubbleburst
