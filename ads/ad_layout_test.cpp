// The banner-aware layout: the layout manager's banner share at several screen sizes, its restore
// and its re-layout after a rotation, the aligners and the banner-free screen.
#include "ads/ads_test_support.h"
#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "shell/banner_layout.h"

namespace ads {
namespace {

using shell::AdLayoutManager;
using shell::BannerAlignerBase;
using shell::Hidebanner;
using shell::RectTransformAligner;
using shell::TimerAd;

using testing_support::AdsTest;

class LayoutTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        AdsTest::TearDown();
    }
    // An overlay canvas with a bottom element (pivot centred, 100 high) and the manager, built
    // switched off so that the designer references are in place at creation.
    AdLayoutManager* MakeLayout(bool maskActive = true) {
        auto* canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        auto* bottomGo = engine::GameObject::Create("BottomUI", canvasGo->transform());
        bottom = bottomGo->AddComponent<engine::RectTransform>();
        bottom->SetSizeDelta({600, 100});
        bottom->SetAnchoredPosition({12, -700});
        mask = engine::GameObject::Create("BannerMask", canvasGo->transform());
        mask->AddComponent<engine::RectTransform>();
        mask->SetActive(maskActive);
        auto* go = engine::GameObject::Create("AdLayoutManager");
        go->SetActive(false);
        auto* layout = go->AddComponent<AdLayoutManager>();
        layout->_bottomUI = bottom;
        layout->_bannerMaskParent = mask;
        go->SetActive(true);
        world.Frame();
        return layout;
    }
    engine::RectTransform* bottom = nullptr;
    engine::GameObject* mask = nullptr;
};

TEST_F(LayoutTest, TheBottomElementSitsOnTheBannersShareOfTheScreenHeight) {
    // The banner's top is 395.8904 px of every 1080 px of height below the top edge; the canvas
    // centre is the parent's origin and the element's pivot is at its middle.
    struct Case {
        int width, height;
        double y;
    } cases[] = {{1080, 1080, 1080 - 395.8904 - 540 + 50},
                 {1080, 2160, 2160 - 2 * 395.8904 - 1080 + 50},
                 {1080, 1920, 1920 * (1 - 395.8904 / 1080) - 960 + 50},
                 {720, 1280, 1280 * (1 - 395.8904 / 1080) - 640 + 50}};
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        auto* layout = MakeLayout();
        EXPECT_NEAR(layout->BannerTopScreenY(static_cast<float>(c.height)), c.height * (1 - 395.8904 / 1080), 1e-3);
        EXPECT_NEAR(bottom->anchoredPosition().y, c.y, 0.01) << c.height;
        EXPECT_FLOAT_EQ(bottom->anchoredPosition().x, 12);
        EXPECT_EQ(bottom->sizeDelta(), engine::Vector2(600, 100));
        engine::DestroyImmediate(layout->gameObject());
        engine::DestroyImmediate(bottom->transform()->parent()->gameObject());
    }
}

TEST_F(LayoutTest, WithoutTheBannerAreaTheElementKeepsItsOwnPlaceAndARotationRelaysWithinAFifthOfASecond) {
    auto* layout = MakeLayout(false);
    EXPECT_EQ(bottom->anchoredPosition(), engine::Vector2(12, -700));

    mask->SetActive(true);
    engine::Screen::SetResolution(1920, 1080);  // the device turns
    world.RunFor(0.25f);
    EXPECT_NEAR(bottom->anchoredPosition().y, 1080 - 395.8904 - 540 + 50, 0.01);

    // Nothing changes between size changes, however often it is checked.
    bottom->SetAnchoredPosition({12, 5});
    world.RunFor(1);
    EXPECT_EQ(bottom->anchoredPosition(), engine::Vector2(12, 5));
    (void)layout;
}

TEST_F(LayoutTest, AMissingBottomElementIsLoggedAndNothingMoves) {
    auto* go = engine::GameObject::Create("AdLayoutManager");
    go->AddComponent<AdLayoutManager>();
    world.Frame();
    EXPECT_EQ(log.Count("Bottom UI reference is missing!"), 2);  // at creation and at start
}

TEST_F(LayoutTest, AnAlignerMovesItsTargetOnlyBeyondTheTolerance) {
    auto* camGo = engine::GameObject::Create("UICamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    auto* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    auto* banner = engine::GameObject::Create("BannerBG", canvasGo->transform())->AddComponent<engine::RectTransform>();
    banner->SetAnchors({0, 0}, {1, 0});
    banner->SetPivot({0.5f, 0});
    banner->SetSizeDelta({0, 192});  // the top edge 192 px above the bottom: a tenth of the screen
    banner->SetAnchoredPosition({0, 0});
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({1, 2, 0});

    auto* go = engine::GameObject::Create("Aligner");
    go->SetActive(false);
    auto* aligner = go->AddComponent<Zapcrawl::RectTransformAligner>();
    aligner->sourceRect = banner;
    aligner->targetRect = target->transform();
    aligner->uiCamera = cam;
    aligner->yOffset = 0.5f;
    go->SetActive(true);
    world.Frame();
    EXPECT_FLOAT_EQ(aligner->defaultY, 2);
    // Screen y 192 of 1920 is world y -4 with this camera; plus the offset.
    EXPECT_NEAR(target->transform()->position().y, -3.5f, 1e-3);
    EXPECT_FLOAT_EQ(target->transform()->position().x, 1);

    target->transform()->SetPosition({1, -3.505f, 0});  // within the tolerance: left alone
    world.Frame();
    EXPECT_FLOAT_EQ(target->transform()->position().y, -3.505f);

    aligner->sourceRect = nullptr;  // no banner area: back to its own height
    world.Frame();
    EXPECT_FLOAT_EQ(target->transform()->position().y, 2);
}

TEST_F(LayoutTest, TheTaggedBannerIsFoundOnlyWhenActiveAndTheBottomBarIsLiftedEverySecond) {
    engine::Tags::Define(Zapcrawl::RectTransformAligner::kBannerTag);
    auto* go = engine::GameObject::Create("Aligner");
    auto* aligner = go->AddComponent<Zapcrawl::RectTransformAligner>();
    EXPECT_FALSE(aligner->sourceRect);
    EXPECT_EQ(log.Count("BannerBG not found or inactive."), 1);

    auto* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    auto* bar = engine::GameObject::Create("BottomBar", canvasGo->transform())->AddComponent<engine::RectTransform>();
    auto* first = engine::GameObject::Create("First");
    first->SetActive(false);
    auto* lifter = first->AddComponent<RectTransformAligner>();
    lifter->bottomBar = bar;
    first->SetActive(true);
    EXPECT_FLOAT_EQ(bar->anchoredPosition().y, 250);
    bar->SetAnchoredPosition({0, 0});
    world.RunFor(1.05f);
    EXPECT_FLOAT_EQ(bar->anchoredPosition().y, 250);
}

TEST_F(AdsTest, ABannerFreeScreenHidesTheBannerEveryFrame) {
    StartFirstNetwork();
    facade->RequestBanner();
    ASSERT_TRUE(world.RunUntil([&] { return !overlay().banners().empty(); }, 120));
    auto* screen = engine::GameObject::Create("Settings");
    screen->AddComponent<Hidebanner>();
    world.Frame();
    EXPECT_TRUE(overlay().banners().empty());
    facade->ShowBannerad();
    world.Frame();
    EXPECT_TRUE(overlay().banners().empty());
    screen->SetActive(false);
    facade->ShowBannerad();
    world.Frame();
    EXPECT_EQ(overlay().banners().size(), 1u);
}

TEST_F(AdsTest, TimerAdHidesItsLoader) {
    auto* loader = engine::GameObject::Create("AdLoader");
    auto* go = engine::GameObject::Create("Timer");
    go->SetActive(false);
    auto* timer = go->AddComponent<TimerAd>();
    timer->AdLoader = loader;
    timer->time = 12;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(timer->time, 0);
    timer->isTimeActivated = false;
    timer->ShowAd();
    EXPECT_FALSE(loader->activeSelf());
    EXPECT_TRUE(timer->isTimeActivated);
}

}  // namespace
}  // namespace ads
