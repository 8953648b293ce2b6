// DIY Phone Case played on the fixed clock, entered from its tile in the app's world, and its spray
// dose and dots on their own.
#include "games/crafting/diyphonecase/diyphonecase.h"

#include "games/common/testing/game_test.h"

namespace games::diyphonecase {
namespace {

using engine::Color;
using engine::Vector2;
using kit::testing::GameWorld;

// Without the phone dose the dots follow 50 + 200 * pressure: a pressure of 0.3167 gives 113.3,
// expected as 113, and a pressure of 2 is held at the 250 of full pressure. The phone dose is far
// heavier, 900 dots even at no pressure.
TEST(DIYPhoneCaseSprayTest, TheDoseFollowsThePressureAndThePlatform) {
    struct Case {
        float pressure;
        bool phone;
        int dots;
    } cases[] = {
        {0.3f, true, 4500}, {0.f, true, 900}, {0.f, false, 50}, {1.f, false, 250}, {0.3f + 1.f / 60.f, false, 113},
        {2.f, false, 250}};
    for (const Case& c : cases) EXPECT_EQ(DoseFor(c.pressure, c.phone).dots, c.dots) << c.pressure << " " << c.phone;
    EXPECT_FLOAT_EQ(DoseFor(1.f, true).strength, 10.f);
    EXPECT_FLOAT_EQ(DoseFor(0.f, false).strength, 0.1f);
    // Halves go to the even neighbour, so 2.5 goes down while 3.5 goes up; ordinary rounding would
    // give 3 for the first.
    EXPECT_EQ(NearestEven(2.5f), 2);
    EXPECT_EQ(NearestEven(3.5f), 4);
}

TEST(DIYPhoneCaseSprayTest, DotsLandOnlyOnTheCaseAndNeverOutsideTheTexture) {
    uint32_t seed = 7;
    auto clear = engine::Texture2D::Create(16, 16, engine::TextureFormat::RGBA32, false);
    // White but fully transparent, so alpha alone is what keeps the paint out. The call must
    // report that no dot landed.
    clear->Fill(Color(1, 1, 1, 0));
    EXPECT_EQ(SprayInto(*clear, 8, 8, 10, Color(1, 0, 0, 1), DoseFor(1, true), seed), 0);
    auto corner = engine::Texture2D::Create(16, 16, engine::TextureFormat::RGBA32, false);
    corner->Fill(Color::white);
    // The centre is a corner pixel and the radius of 40 is larger than the 16 pixel texture, so
    // many dots fall outside it and have to be dropped.
    EXPECT_GT(SprayInto(*corner, 0, 15, 40, Color(1, 0, 0, 1), DoseFor(1, true), seed), 0);
    // Red paint over white lowers green, which makes green the channel that shows paint arrived.
    EXPECT_LT(corner->GetPixel(0, 15).g, 0.9f);
    EXPECT_EQ(corner->rawData().size(), 16u * 16u * 4u);
}

// Enters the game through its tile for each test and borrows raw pointers from the running world.
// They are good only while the game is open, so nothing may use them after PressHome.
class DIYPhoneCaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before entering, because the game raises the rate to 120 and the first test checks
        // that leaving restores this value.
        appFrameRate = engine::Application::targetFrameRate();
        ASSERT_NE(w.EnterFromTile("DIY Phone Case"), nullptr) << w.failure();
        gm = DIYPhoneCaseUI::instance.get();
        ASSERT_NE(gm, nullptr);
        painter = gm->sprayPainter.get();
        manager = gm->stickerManager.get();
        // One frame lets the new components start before a test touches them.
        w.Frame();
    }
    Vector2 CaseCentre() { return GameWorld::ScreenOf(manager->stickerParent.get()); }
    // Counts pixels that are more than half opaque and within 0.2 of the paint in each channel.
    // For yellow (1, 0.9, 0.1), a pixel of (0.85, 0.75, 0.25) still counts, so blended dots aren't
    // missed.
    int Painted(const engine::Texture2D& t, Color paint) {
        int n = 0;
        for (const Color& c : t.GetPixels())
            if (c.a > 0.5f && std::fabs(c.r - paint.r) < 0.2f && std::fabs(c.g - paint.g) < 0.2f &&
                std::fabs(c.b - paint.b) < 0.2f)
                ++n;
        return n;
    }
    StickerController* Current() { return manager->currentlySelectedSticker.get(); }

    GameWorld w;
    int appFrameRate = 0;
    DIYPhoneCaseUI* gm = nullptr;
    SprayPainterUI* painter = nullptr;
    StickerManager* manager = nullptr;
};

TEST_F(DIYPhoneCaseTest, ACaseIsSprayedThenStickeredAndTheFrameRateGoesBack) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    ASSERT_GE(gm->sprayColors.size(), 12u);
    ASSERT_GE(gm->stickerPrefabs.size(), 16u);
    EXPECT_EQ(gm->currentMode, DIYPhoneCaseUI::Mode::Spray);

    // Spraying yellow across the case: paint lands on the back, never in the camera opening.
    gm->OnSelectSprayColor(5);
    EXPECT_EQ(painter->paintColor, gm->sprayColors[5]);
    const Color yellow = gm->sprayColors[5];
    // Counts the see-through pixels of the back. The number is taken before and after the stroke,
    // and paint in the opening would lower it.
    auto clearPixels = [&] {
        int n = 0;
        for (const Color& c : painter->paintTextures[0]->GetPixels()) n += c.a < 0.01f;
        return n;
    };
    const int opening = clearPixels();
    EXPECT_GT(opening, 0);
    w.Drag(CaseCentre() + Vector2(-150, -300), CaseCentre() + Vector2(150, 520), 90);
    EXPECT_GT(Painted(*painter->paintTextures[0], yellow), 500);
    EXPECT_EQ(clearPixels(), opening) << "paint never lands in the camera opening";
    // Time without a touch, after which the pressure must have fallen all the way to 0.
    w.RunFor(0.6f);
    EXPECT_FLOAT_EQ(painter->sprayPressure, 0.f);

    // Stickers: the first one lands selected at the centre of the case with its controls.
    gm->OnStickerButton();
    // The painter is switched off in sticker mode, so dragging a sticker can't leave paint behind
    // it.
    EXPECT_FALSE(painter->enabled());
    gm->OnSelectSticker(0);
    StickerController* heart = Current();
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->isSelected);
    EXPECT_TRUE(heart->tickButton->gameObject()->activeSelf());
    EXPECT_LT((GameWorld::ScreenOf(heart->rect.get()) - CaseCentre()).magnitude(), 2.f);

    // Dragged far past the edge it stops with its picture inside the case.
    w.Drag(CaseCentre(), CaseCentre() + Vector2(900, 0), 20);
    const engine::Rect area = manager->stickerParent->rect();
    engine::Vector3 corners[4];
    heart->acutalSticker->GetWorldCorners(corners);
    // The corner is turned into the sticker area's own space before comparing, so canvas scale and
    // position don't matter. Half a unit allows for rounding.
    EXPECT_LE(manager->stickerParent->InverseTransformPoint(corners[2]).x, area.xMax() + 0.5f);
    heart->SetScale(10);
    // A request for 10 is held at the largest scale, 3.
    EXPECT_FLOAT_EQ(heart->rect->localScale().x, 3.f);
    heart->SetScale(0.5f);
    // A turned sticker reaches further: at scale 0.5 the half side is 50 units but the half
    // diagonal about 71. A limit taken from the unturned size would let the corner out.
    heart->Rotate(45);
    heart->Move({1000, 1000});
    heart->acutalSticker->GetWorldCorners(corners);
    EXPECT_LE(manager->stickerParent->InverseTransformPoint(corners[2]).y, area.yMax() + 0.5f);

    // Ticked, it ignores every input.
    const Vector2 before = heart->rect->anchoredPosition();
    w.TapRect(heart->tickButton.get());
    EXPECT_TRUE(heart->isLocked);
    EXPECT_FALSE(heart->tickButton->gameObject()->activeSelf());
    heart->Move({-50, 0});
    w.Tap(GameWorld::ScreenOf(heart->rect.get()));
    EXPECT_EQ(heart->rect->anchoredPosition(), before);
    EXPECT_FALSE(heart->isSelected);

    // A double tap deletes a selected sticker; a slow second tap only deselects.
    gm->OnSelectSticker(1);
    StickerController* star = Current();
    ASSERT_NE(star, nullptr);
    star->Move({0, -300});
    // Long enough that the next tap can't pair with earlier input. The new sticker is already
    // selected, so that single tap deselects it.
    w.RunFor(0.5f);
    const Vector2 at = GameWorld::ScreenOf(star->rect.get());
    w.Tap(at);
    EXPECT_FALSE(star->isSelected);
    // Again past the double-tap window, so this tap counts as a single one and selects the
    // sticker. The tap 0.1 seconds after it is quick enough to delete.
    w.RunFor(0.5f);
    w.Tap(at);
    EXPECT_TRUE(star->isSelected);
    w.RunFor(0.1f);
    w.Tap(at);
    EXPECT_FALSE(star->gameObject()->activeSelf());

    // Spray mode again: stickers are deselected and take no input.
    gm->OnSprayButton();
    EXPECT_TRUE(painter->enabled());
    for (const auto& s : manager->GetActiveStickers()) EXPECT_FALSE(s->isInteractable);

    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(engine::Application::targetFrameRate(), appFrameRate);
}

TEST_F(DIYPhoneCaseTest, ThePoolReusesStickersAndResetsPutThemAllBack) {
    gm->OnStickerButton();
    const int pool = gm->stickerPoolSize;
    std::vector<engine::GameObject*> placed;
    // Runs pool + 1 times, five with a pool of four, so the last placement asks for more than the
    // pool can hold.
    for (int k = 0; k <= pool; ++k) {
        gm->OnSelectSticker(2);
        placed.push_back(Current()->gameObject());
    }
    EXPECT_TRUE(gm->stickerPool[2].empty());
    EXPECT_EQ(placed.back()->transform()->parent(), manager->stickerParent.get());
    EXPECT_EQ(manager->GetActiveStickers().size(), static_cast<size_t>(pool + 1));
    // Returned one by one, the queue keeps at most the pool's size and the extra object goes.
    engine::Ref<engine::GameObject> last = placed.back();
    for (auto* o : placed) o->GetComponent<StickerController>()->DeleteSticker();
    // Destruction takes effect with the frame, so the checks have to wait for it.
    w.Frame();
    EXPECT_EQ(gm->stickerPool[2].size(), static_cast<size_t>(pool));
    EXPECT_EQ(last.get(), nullptr);

    gm->OnSelectSticker(3);
    gm->OnSelectSticker(4);
    Current()->TickSticker();
    gm->ResetUI();
    // Clearing the paint leaves both stickers, the ticked one included; only ResetGame takes them
    // away.
    EXPECT_EQ(manager->GetActiveStickers().size(), 2u);
    gm->ResetGame();
    for (int i = 0; i < manager->stickerParent->childCount(); ++i)
        EXPECT_FALSE(manager->stickerParent->GetChild(i)->gameObject()->activeSelf());
    gm->OnStickerButton();
    // Sticker 4 was ticked before the reset. Placed again it must come back unlocked, selected and
    // centred, with nothing left from its earlier use.
    gm->OnSelectSticker(4);
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->isLocked);
    EXPECT_TRUE(Current()->isSelected);
    EXPECT_EQ(Current()->rect->anchoredPosition(), Vector2(0, 0));
}

TEST_F(DIYPhoneCaseTest, ALockedStickerOpensWithARewardAndAnAdThatNeverAnswersLetsGo) {
    const int locked = 12;
    engine::PlayerPrefs::SetInt(DIYPhoneCaseUI::GetStickerUnlockKey(13), 2);  // only 1 counts
    EXPECT_FALSE(gm->IsStickerUnlocked(13));
    // An index past the end of the colour list counts as unlocked, so it never asks for an ad.
    EXPECT_TRUE(gm->IsSprayColorUnlocked(40));
    EXPECT_TRUE(gm->stickerAdIcons[locked]->activeSelf());
    EXPECT_FALSE(gm->stickerAdIcons[0]->activeSelf());
    // The condition is never true, so this simply spends its 240 frames.
    w.RunThroughAdsUntil([] { return false; }, 240);  // the entry ad and its cooldown
    gm->OnStickerButton();
    gm->OnSelectSticker(locked);
    EXPECT_TRUE(gm->rewardUnlockInProgress);
    gm->OnSelectSprayColor(10);  // dropped, not queued
    ASSERT_TRUE(w.RunUntil(
        [] {
            const auto& ad = platform::AdOverlayModel::Get().fullScreen();
            return ad && ad->kind == platform::OverlayKind::Rewarded;
        },
        600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFrames(2);
    EXPECT_FALSE(gm->rewardUnlockInProgress);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DIYPhoneCaseUI::GetStickerUnlockKey(locked)), 1);
    EXPECT_FALSE(gm->stickerAdIcons[locked]->activeSelf());
    ASSERT_NE(Current(), nullptr);
    // The sticker that was asked for is placed by the reward itself, with no second tap.
    EXPECT_EQ(Current()->prefabIndex, locked);
    EXPECT_FALSE(gm->IsSprayColorUnlocked(10));

    // A request that has had no answer for the time-out (here shorter than the ad): it is given up,
    // and the next unlock is heard again.
    w.RunFor(3);  // past the cooldown after the last ad
    // Shortened so that 1.5 seconds pass the limit while the ad is still showing and hasn't
    // answered.
    gm->rewardTimeoutSeconds = 1;
    gm->OnSelectSprayColor(10);
    ASSERT_TRUE(gm->rewardUnlockInProgress);
    w.RunFor(1.5f);
    EXPECT_FALSE(gm->rewardUnlockInProgress);
    EXPECT_TRUE(w.log().Contains("[DIYPhoneCaseUI] The rewarded ad never answered"));
}

TEST_F(DIYPhoneCaseTest, TheSprayedCaseWithItsStickersOnTheWorkbench) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    gm->OnSelectSprayColor(7);
    // Fourteen strokes 60 apart cover heights -480 to 300 in pink. The one for k = 3 runs at -300,
    // the height sampled below. The second colour starts at 380, well clear of it.
    for (int k = 0; k < 14; ++k)
        w.Drag(CaseCentre() + Vector2(-240, -480 + 60.f * k), CaseCentre() + Vector2(240, -480 + 60.f * k), 50);
    gm->OnSelectSprayColor(4);
    for (int k = 0; k < 3; ++k)
        w.Drag(CaseCentre() + Vector2(-240, 380 + 60.f * k), CaseCentre() + Vector2(240, 380 + 60.f * k), 50);
    gm->OnStickerButton();
    gm->OnSelectSticker(1);
    Current()->Move({-120, -250});
    // Ticking hides the star's buttons, so they can't cover the case in the picture.
    Current()->TickSticker();
    gm->OnSelectSticker(0);
    Current()->Move({120, -100});
    w.RunFor(0.5f);
    auto shot = w.Screenshot("diyphonecase_case.png");
    const Vector2 c = CaseCentre();
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"pink spray on the back", kit::testing::AroundScreen(c + Vector2(150, -300), 14),
                                       gm->sprayColors[7], 0.25f, 0.5f}));
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the gold star sticker", kit::testing::AroundScreen(c + Vector2(-120, -250), 8),
                                       Color(1, 0.82f, 0.15f), 0.2f, 0.5f}));
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the heart sticker", kit::testing::AroundScreen(c + Vector2(120, -110), 8),
                                       Color(0.92f, 0.22f, 0.4f), 0.2f, 0.5f}));
}

}  // namespace
}  // namespace games::diyphonecase
