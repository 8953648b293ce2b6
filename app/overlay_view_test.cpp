/*
 * Puts states into platform::AdOverlayModel, runs frames of a test world so that
 * OverlayView::Update picks them up, and then inspects the objects or the rendered pixels. Nothing
 * appears or disappears until a frame has run, which is why a Frame call follows each change. The
 * model, the services and the input setting are shared by the whole process, so the tests reset
 * them before use and put them back at the end. The two tests that read pixels need a headless
 * OpenGL context and are skipped without one.
 */
#include "app/overlay_view.h"

#include <gtest/gtest.h>

#include "app/adverts.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/context.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "platform/ad_overlay.h"
#include "platform/services.h"

namespace plenivo {
namespace {

// Follows one view through a rewarded ad, a banner, a second ad and a privacy form, because the
// turn-taking of adverts can only be seen across several presentations.
TEST(OverlayView, ShowsTheSimulatedAdAndForwardsTheCloseButton) {
    engine::testing::World world;
    engine::Screen::SetResolution(1080, 1920);
    platform::Services::Reset();
    auto& model = platform::AdOverlayModel::Get();
    model.Reset();
    OverlayView* view = OverlayView::Create();
    ASSERT_NE(view, nullptr);
    // Creating it again has to return the same view.
    EXPECT_EQ(OverlayView::Create(), view);

    // Set by onClosed: the first shows that the close arrived, the second holds the flag the model
    // passes with it.
    bool closed = false, countdownEnded = false;
    platform::AdOverlayModel::Presentation p;
    p.kind = platform::OverlayKind::Rewarded;
    p.network = "Primary Ads";
    p.duration = 2;
    p.onClosed = [&](bool ended) {
        closed = true;
        countdownEnded = ended;
    };
    ASSERT_TRUE(model.Present(p));
    world.Frame();
    EXPECT_TRUE(view->fullScreen->activeSelf());
    EXPECT_NE(view->networkLabel->text.find("Primary Ads"), std::string::npos);
    // The frame may already have used a little of the 2 seconds, but the view rounds up, so the
    // label still says 2.
    EXPECT_NE(view->countdownLabel->text.find("Reward in 2 s"), std::string::npos);
    // It looks like an ad: an "Ad" badge and one made-up advert with a picture, on an opaque screen.
    EXPECT_TRUE(view->adBadge->activeInHierarchy());
    EXPECT_EQ(view->fullScreen->GetComponent<engine::Image>()->color.a, 1.f);
    // Gives the index of the active page, or -1 if there is none, and checks on the way that no
    // two are active. It reads activeSelf, the page's own flag, so a hidden parent does not change
    // the answer.
    auto shownPage = [&] {
        int shownAt = -1, count = 0;
        for (size_t i = 0; i < view->advertPages.size(); ++i)
            if (view->advertPages[i]->activeSelf()) shownAt = static_cast<int>(i), ++count;
        EXPECT_EQ(count, shownAt < 0 ? 0 : 1);
        return shownAt;
    };
    const int first = shownPage();
    ASSERT_GE(first, 0);
    auto* picture = view->advertPages[first]->transform()->Find("Card")->Find("Picture");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->gameObject()->GetComponent<engine::Image>()->sprite);

    int banner = model.AddBanner("Primary Ads", "unit");
    model.SetBannerVisible(banner, true);
    world.Frame();
    EXPECT_EQ(view->bannerRoot->transform()->childCount(), 1);

    // Runs 0.1 seconds past the 2-second countdown, so that onClosed is told the countdown ended.
    world.RunFor(2.1f);
    // Invokes the button's handler directly: this covers the path from the button to the model,
    // not the hit test of a pointer.
    view->closeButton->GetComponent<engine::Button>()->onClick.Invoke();
    world.Frame();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(countdownEnded);
    EXPECT_FALSE(view->fullScreen->activeSelf());

    // The next ad shows the next advert; the privacy form shows none and no badge.
    p.onClosed = nullptr;
    ASSERT_TRUE(model.Present(p));
    world.Frame();
    // Holds only with at least two adverts, as a single one would come round again.
    EXPECT_NE(shownPage(), first);
    model.PressClose();
    // Lets Update see a moment with nothing shown. The view picks a new page only when a
    // presentation follows such a frame.
    world.Frame();
    platform::AdOverlayModel::Presentation form;
    form.kind = platform::OverlayKind::ConsentForm;
    form.network = "Consent";
    ASSERT_TRUE(model.Present(form));
    world.Frame();
    EXPECT_EQ(shownPage(), -1);
    EXPECT_FALSE(view->adBadge->activeSelf());
    model.PressClose();
    world.Frame();

    model.RemoveBanner(banner);
    // One frame for the view to notice the missing bar and call Destroy, and one more for the
    // object to leave its parent.
    world.RunFrames(2);
    EXPECT_EQ(view->bannerRoot->transform()->childCount(), 0);
    model.Reset();
    platform::Services::Reset();
}

// Goes through the same off-to-on change without and with desktopHints, so the flag alone decides
// whether the line appears.
TEST(OverlayView, WithAWindowAGameThatTurnsOnMultiTouchIsToldHowAMouseMakesTwoTouches) {
    engine::testing::World world;
    engine::Screen::SetResolution(1080, 1920);
    platform::Services::Reset();
    platform::AdOverlayModel::Get().Reset();
    OverlayView* view = OverlayView::Create();
    // The view starts with multiTouchWasOn_ true, so multi-touch has to be seen off for one frame
    // before turning it on counts as a change.
    engine::Input::SetMultiTouchEnabled(false);
    world.Frame();
    struct Case {
        bool window;
        bool shown;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        view->desktopHints = c.window;
        engine::Input::SetMultiTouchEnabled(true);
        world.Frame();
        EXPECT_EQ(view->twoFingerHint->activeSelf(), c.shown) << c.window;
        if (c.shown) {
            auto* text = view->twoFingerHint->GetComponentInChildren<engine::Text>();
            EXPECT_NE(text->text.find("Ctrl+click"), std::string::npos);
            world.RunFor(OverlayView::kHintSeconds + 0.1f);
            EXPECT_FALSE(view->twoFingerHint->activeSelf()) << "the line goes after a while";
        }
        // Ends the case and also prepares the next one, which needs a new change from off to on.
        engine::Input::SetMultiTouchEnabled(false);
        world.Frame();
        EXPECT_FALSE(view->twoFingerHint->activeSelf());
    }
    // The setting is static and outlives the world, so it goes back to on, its default, for the
    // tests that follow.
    engine::Input::SetMultiTouchEnabled(true);
    platform::Services::Reset();
}

// A banner is a small made-up advert: its picture, name and line, the call to action in the advert's
// colour and the "Ad" badge.
TEST(OverlayView, ABannerLooksLikeASmallAdvert) {
    std::string why;
    if (!engine::GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    {
        // The inner block destroys the world, and the picture taken from it, before Shutdown ends
        // the context they were made with.
        engine::testing::World world;
        engine::Screen::SetResolution(1080, 1920);
        platform::Services::Reset();
        auto& model = platform::AdOverlayModel::Get();
        model.Reset();
        OverlayView* view = OverlayView::Create();
        const int banner = model.AddBanner("Primary Ads", "unit");
        model.SetBannerVisible(banner, true);
        world.Frame();
        auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(shot->SaveToPNG(::testing::TempDir() + "overlay_banner.png"));
        ASSERT_EQ(model.banners().size(), 1u);
        // The bar's rect is in screen pixels, so at() can turn fractions of the strip straight
        // into pixels of the picture, with v counted upwards.
        const engine::Rect r = model.banners()[0].rect;
        auto at = [&](float u, float v) {
            return shot->GetPixel(static_cast<int>(r.x + r.width * u), static_cast<int>(r.y + r.height * v));
        };
        // Allows 0.06 per channel, about 15 of 255 levels, for blending and rounding.
        auto near = [](engine::Color a, engine::Color b) {
            return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
        };
        // A new view counts banners from 0, so the first one shows the first advert.
        const Advert& advert = Adverts()[0];
        // The call to action spans 0.68 to 0.98 of the width, so 0.7 falls on its coloured margin,
        // left of the centred words. The next point lies in the badge, which takes the top left
        // 0.07 by 0.4 of the strip.
        EXPECT_TRUE(near(at(0.7f, 0.5f), advert.accent)) << at(0.7f, 0.5f);
        EXPECT_TRUE(near(at(0.01f, 0.95f), engine::Color(0.99f, 0.8f, 0.2f))) << at(0.01f, 0.95f);
        auto* strip = view->bannerRoot->transform()->GetChild(0);
        for (const char* part : {"Picture", "Brand", "Line", "Action", "AdBadge"})
            EXPECT_TRUE(strip->Find(part)) << part;
        EXPECT_EQ(strip->Find("Brand")->gameObject()->GetComponent<engine::Text>()->text, advert.brand);
        // No plain bar with a network's name.
        EXPECT_FALSE(strip->Find("Label"));
        model.Reset();
        platform::Services::Reset();
    }
    engine::GraphicsContext::Shutdown();
}

// The privacy form is drawn as a form: its title, its text and its choices, and a choice answers it.
TEST(OverlayView, TheConsentFormShowsItsTextAndChoices) {
    std::string why;
    if (!engine::GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    {
        engine::testing::World world;
        engine::Screen::SetResolution(1080, 1920);
        platform::Services::Reset();
        auto& model = platform::AdOverlayModel::Get();
        model.Reset();
        OverlayView* view = OverlayView::Create();
        bool answered = false;
        platform::AdOverlayModel::Presentation form;
        form.kind = platform::OverlayKind::ConsentForm;
        form.network = "Consent";
        // With no duration there is no countdown to wait for, so the form can be answered right
        // away.
        form.duration = 0;
        form.onClosed = [&](bool) { answered = true; };
        ASSERT_TRUE(model.Present(form));
        world.Frame();
        auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(shot->SaveToPNG(::testing::TempDir() + "overlay_consent_form.png"));
        auto near = [](engine::Color a, engine::Color b) {
            return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
        };
        // The white card, and the "Consent" choice in blue (rows counted from the bottom).
        EXPECT_TRUE(near(shot->GetPixel(150, 920), engine::Color::white)) << shot->GetPixel(150, 920);
        // The card's centre is 40 below the screen's, at y 920, and the button's is 280 below
        // that, at 640. The button is 700 wide and starts at x 190, so x 240 hits its fill, clear
        // of the centred words.
        EXPECT_TRUE(near(shot->GetPixel(240, 640), engine::Color(0.25f, 0.45f, 0.9f))) << shot->GetPixel(240, 640);
        // The title's and the text's dark letters.
        int ink = 0;
        // The rows from 1000 to 1300 cross most of the title and the upper part of the text,
        // between the blue button below and the shield, which starts at 1335. The card is white
        // there, so a red value under 0.45 can only come from letters. Sampling each third pixel
        // gives 26,000 points, of which more than 100 must be dark.
        for (int y = 1000; y < 1300; y += 3)
            for (int x = 150; x < 930; x += 3) ink += shot->GetPixel(x, y).r < 0.45f ? 1 : 0;
        EXPECT_GT(ink, 100);
        ASSERT_TRUE(view->consentPage);
        auto* card = view->consentPage->transform()->Find("Card");
        ASSERT_TRUE(card);
        for (const char* choice : {"Consent", "DoNotConsent", "ManageOptions"})
            EXPECT_TRUE(card->Find(choice)) << choice;
        // Uses a choice other than "Consent" to show that refusing closes the form as well.
        card->Find("DoNotConsent")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
        world.Frame();
        EXPECT_TRUE(answered);
        EXPECT_FALSE(view->fullScreen->activeSelf());
        model.Reset();
        platform::Services::Reset();
    }
    engine::GraphicsContext::Shutdown();
}

}  // namespace
}  // namespace plenivo
