// The candy bar cutter played on the fixed clock: held fingers chop one piece per stroke, bars cut
// through are replaced by a fresh bar of the same kind, the tray and the pool stay bounded, the
// fill bar counts to twenty, locked kinds open by an ad, and leaving puts the frame rate back.
#include "games/food/candybar/candybar.h"

#include "engine/core/application.h"
#include "games/common/testing/game_test.h"

namespace games::candybar {
namespace {

using engine::GameObject;
using engine::Vector2;
using kit::testing::GameWorld;

class CandyBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetTargetFrameRate(60);
        tree = w.EnterFromTile("Candy Bar Cutting");
        ASSERT_NE(tree, nullptr) << w.failure();
        gm = StickCutterGameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        w.RunFor(0.5f);
    }
    // A point on the counter, clear of every button.
    static Vector2 Counter() { return {540, 800}; }
    CandyBarInfo* Bar() const { return gm->currentCandyBarInfo.get(); }
    int Pieces() const { return static_cast<int>(gm->trayManager->trayPieces.size()); }
    engine::Button* KindButton(int i) const { return gm->candyBarButtons[i].get(); }

    GameWorld w;
    GameObject* tree = nullptr;
    StickCutterGameManager* gm = nullptr;
};

TEST_F(CandyBarTest, AHeldFingerCutsOncePerStrokeAndLiftingItSendsTheSpatulaHome) {
    auto* spatula = tree->GetComponentInChildren<SpatulaController>();
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->ChoppedCount(), 0);
    w.Press(Counter());
    w.Frame();
    EXPECT_EQ(Bar()->ChoppedCount(), 1) << "the first cut comes as the finger lands";
    // One full stroke down and up takes well under half a second; a held finger cuts once per stroke.
    w.RunFor(1.f);
    int cuts = Bar()->ChoppedCount();
    EXPECT_GE(cuts, 3);
    EXPECT_LE(cuts, 4);
    w.Release(Counter());
    w.RunFor(1.f);
    EXPECT_EQ(Bar()->ChoppedCount(), cuts) << "no cut after the finger is lifted";
    EXPECT_FALSE(spatula->cutting());
    EXPECT_LT((spatula->transform()->localPosition() - spatula->startPos).magnitude(), 0.05f);
    // Each released piece flew onto the tray, with a "+1" above it.
    EXPECT_EQ(Pieces(), cuts);
    for (auto& p : gm->trayManager->trayPieces) {
        auto* body = p->GetComponent<engine::Rigidbody2D>();
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_GT(p->transform()->position().x, 0.8f) << "pieces land in the tray on the right";
        EXPECT_LT(p->transform()->position().y, -2.f);
    }
    EXPECT_TRUE(w.log().Contains("Vibration triggered"));
}

TEST_F(CandyBarTest, EightCutsFinishABarAndAFreshOneOfTheSameKindSlidesInFromBelow) {
    engine::Ref<GameObject> first = gm->currentCandyBar;
    int kind = gm->GetPrefabIndexFromBar(first);
    for (int i = 0; i < 8; ++i) w.Tap(Counter()), w.RunFor(0.2f);
    EXPECT_TRUE(w.log().Contains("fully chopped!"));
    GameObject* next = gm->currentCandyBar.get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first.get());
    EXPECT_EQ(gm->GetPrefabIndexFromBar(next), kind);
    EXPECT_EQ(Bar()->ChoppedCount(), 0);
    // It rises along the spawn point's y axis to its place; then the first bar is gone for good.
    EXPECT_TRUE(w.log().Contains("adding more!"));
    w.RunFor(0.3f);
    EXPECT_NEAR(next->transform()->localPosition().y, 0.f, 1e-3f);
    EXPECT_FALSE(first) << "a bar cut through leaves the pool";
}

TEST_F(CandyBarTest, TheTrayKeepsTheTenNewestPiecesAndThePoolStaysSmall) {
    std::vector<engine::Ref<GameObject>> seen;
    for (int i = 0; i < 11; ++i) {
        w.Tap(Counter());
        w.RunFor(0.2f);
        if (i == 0) seen.push_back(gm->trayManager->trayPieces.front());
    }
    EXPECT_EQ(Pieces(), 10);
    w.Frame();
    EXPECT_FALSE(seen[0]) << "the eleventh piece destroyed the first";
    // However many bars are chopped, cut-through bars do not pile up in the pool.
    for (int i = 0; i < 8 * 6; ++i) w.Tap(Counter()), w.RunFrames(8);
    EXPECT_LE(gm->candyBarPool.size(), gm->candyBarPrefabs.size() + 1);
    for (auto& info : gm->candyBarInfos) EXPECT_TRUE(!info->isChopped || info.get() == Bar());
}

TEST_F(CandyBarTest, TheTwentiethPieceCompletesTheFillBarWhichStartsAgain) {
    EXPECT_FALSE(gm->progressText->gameObject()->activeSelf());
    for (int i = 0; i < 19; ++i) w.Tap(Counter()), w.RunFor(0.2f);
    EXPECT_NEAR(gm->fillBar->fillAmount, 19.f / 20.f, 1e-4f);
    EXPECT_FALSE(gm->progressText->gameObject()->activeSelf());
    w.Tap(Counter());
    w.RunFor(0.5f);
    EXPECT_EQ(gm->currentFillProgress, 0);
    EXPECT_EQ(gm->fillBar->fillAmount, 0.f);
    EXPECT_TRUE(gm->progressText->gameObject()->activeSelf());
    EXPECT_NEAR(gm->progressText->color.a, 1.f, 1e-3f);
    EXPECT_TRUE(w.log().Contains("Fill bar complete!"));
}

TEST_F(CandyBarTest, FastChoppingEarnsAPraiseButTheFirstCutNever) {
    auto* popups = gm->popupTextManager.get();
    w.Tap(Counter());
    w.Frame();
    EXPECT_EQ(popups->Showing().size(), 1u) << "only the +1";
    // Taps four frames apart are fast.
    for (int i = 0; i < 4; ++i) w.Tap(Counter()), w.RunFrames(2);
    int praises = 0;
    for (auto* t : popups->Showing()) praises += t->text != "+1";
    EXPECT_EQ(praises, 1) << "at most one phrase per cooldown";
    w.RunFor(2.f);
    EXPECT_TRUE(popups->Showing().empty()) << "texts go back to the pool";
}

TEST_F(CandyBarTest, ATouchOnAButtonNeitherCutsNorStopsAStroke) {
    w.Press(Counter());
    w.RunFrames(3);
    int cuts = Bar()->ChoppedCount();
    // A second finger lands on a kind button while the first holds.
    w.input().PointerDown(1, GameWorld::ScreenOf(KindButton(1)));
    w.Frame();
    EXPECT_EQ(Bar()->ChoppedCount(), cuts);
    w.input().PointerUp(1, GameWorld::ScreenOf(KindButton(1)));
    w.Release(Counter());
    w.RunFor(0.5f);
    // Alone, a touch over a button does not cut.
    int before = Bar()->ChoppedCount();
    w.Tap(GameWorld::ScreenOf(gm->bottomBar.get()) + Vector2(100, 0));  // between two buttons
    w.RunFor(0.5f);
    EXPECT_EQ(Bar()->ChoppedCount(), before);
}

TEST_F(CandyBarTest, SwitchingKindsMidBarAndBackResumesTheSameBar) {
    for (int i = 0; i < 3; ++i) w.Tap(Counter()), w.RunFor(0.2f);
    GameObject* milk = gm->currentCandyBar.get();
    w.TapRect(KindButton(1));
    w.RunFor(0.3f);
    EXPECT_EQ(gm->GetPrefabIndexFromBar(gm->currentCandyBar.get()), 1);
    EXPECT_FALSE(milk->activeSelf());
    w.TapRect(KindButton(0));
    w.RunFor(0.3f);
    EXPECT_EQ(gm->currentCandyBar.get(), milk);
    EXPECT_EQ(Bar()->ChoppedCount(), 3);
    EXPECT_NEAR(milk->transform()->localPosition().y, Bar()->CurrentOffset(), 1e-3f);
}

TEST_F(CandyBarTest, ALockedKindOpensForGoodByARewardAndEveryOutcomeClearsTheRequest) {
    ASSERT_FALSE(gm->IsCandyBarUnlocked(3));
    EXPECT_TRUE(gm->candyBarAdIcons[3]->activeSelf());
    EXPECT_FALSE(gm->candyBarAdIcons[0]->activeSelf());
    // No ad layer: refused at once, logged, and the request is not left pending.
    shell::AdGateway* gateway = shell::AdGateway::Current();
    shell::AdGateway::Uninstall(gateway);
    w.TapRect(KindButton(3));
    shell::AdGateway::Install(gateway);
    EXPECT_TRUE(w.log().Contains("[StickCutter] AdmobAds missing. Cannot unlock candy bar."));
    EXPECT_FALSE(gm->rewardUnlockInProgress);
    // An ad watched to its end unlocks the kind and brings its bar.
    w.TapRect(KindButton(3));
    EXPECT_TRUE(gm->rewardUnlockInProgress);
    w.TapRect(KindButton(4));  // ignored while the first request is out
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFrames(2);
    EXPECT_FALSE(gm->rewardUnlockInProgress);
    EXPECT_TRUE(gm->IsCandyBarUnlocked(3));
    EXPECT_FALSE(gm->IsCandyBarUnlocked(4));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("StickCutter_CandyBar_Unlocked_3"), 1);
    EXPECT_FALSE(gm->candyBarAdIcons[3]->activeSelf());
    EXPECT_EQ(gm->GetPrefabIndexFromBar(gm->currentCandyBar.get()), 3);
    // Straight after an ad the next one is refused: the request clears and the kind stays locked.
    w.TapRect(KindButton(4));
    w.RunFor(1.f);
    EXPECT_FALSE(gm->rewardUnlockInProgress);
    EXPECT_FALSE(gm->IsCandyBarUnlocked(4));
    EXPECT_FALSE(platform::AdOverlayModel::Get().showing());
}

TEST(CandyBarSetup, AKindWhoseNameBeginsWithAnothersBringsItsOwnBar) {
    GameWorld w;
    ASSERT_TRUE(w.EditTemplate("Candy Bar Cutting", [](GameObject* root) {
        auto* gm = root->GetComponent<StickCutterGameManager>();
        gm->candyBarPrefabs[0]->name = "Choco";
        gm->candyBarPrefabs[1]->name = "ChocoMint";
    }));
    ASSERT_NE(w.EnterFromTile("Candy Bar Cutting"), nullptr) << w.failure();
    auto* gm = StickCutterGameManager::instance.get();
    w.RunFor(0.5f);
    w.TapRect(gm->candyBarButtons[1].get());
    w.RunFor(0.3f);
    ASSERT_EQ(gm->GetPrefabIndexFromBar(gm->currentCandyBar.get()), 1);
    // Cut it through: the fresh bar that slides in is a mint one again.
    for (int i = 0; i < 8; ++i) w.Tap({540, 800}), w.RunFor(0.2f);
    ASSERT_TRUE(w.log().Contains("fully chopped!"));
    w.RunFor(0.5f);
    EXPECT_EQ(gm->GetPrefabIndexFromBar(gm->currentCandyBar.get()), 1);
    EXPECT_EQ(gm->currentCandyBarInfo->kind, 1);
    EXPECT_NE(gm->currentCandyBar->name.rfind("ChocoMint", 0), std::string::npos);
}

TEST(CandyBarSetup, WithNoBarTemplatesTheGameRefusesToStartAndEveryKindButtonIsHarmless) {
    GameWorld w;
    ASSERT_TRUE(w.EditTemplate("Candy Bar Cutting", [](GameObject* root) {
        auto* gm = root->GetComponent<StickCutterGameManager>();
        for (auto& p : gm->candyBarPrefabs) p.reset();
    }));
    ASSERT_NE(w.EnterFromTile("Candy Bar Cutting"), nullptr) << w.failure();
    auto* gm = StickCutterGameManager::instance.get();
    EXPECT_TRUE(w.log().Contains("[StickCutter] No candy bar templates set. Nothing to cut."));
    EXPECT_EQ(gm->currentCandyBar.get(), nullptr);
    gm->SelectFirstAvailableUnlockedBar();  // returns rather than adding nothing for ever
    w.Tap({540, 800});
    w.RunFor(0.5f);
    EXPECT_TRUE(w.log().Contains("No candy pieces left in current bar."));
    EXPECT_TRUE(w.PressHome()) << w.failure();
}

TEST(CandyBarSetup, EnteringRaisesTheFrameRateAndLeavingPutsItBack) {
    GameWorld w;
    engine::Application::SetTargetFrameRate(45);
    ASSERT_NE(w.EnterFromTile("Candy Bar Cutting"), nullptr) << w.failure();
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    w.Press({540, 800});
    w.RunFrames(5);  // left in the middle of a stroke
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
}

TEST(CandyBarLook, ACutBarOnTheChuteWithPiecesInTheTray) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    GameWorld w({.drawOnlyScreenshots = true});
    ASSERT_NE(w.EnterFromTile("Candy Bar Cutting"), nullptr) << w.failure();
    auto* gm = StickCutterGameManager::instance.get();
    w.RunFor(0.5f);
    for (int i = 0; i < 4; ++i) w.Tap({540, 800}), w.RunFor(0.3f);
    w.RunFor(1.5f);
    auto shot = w.Screenshot("candybar.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(NotBlank(*shot));
    // The rest of the bar, milk chocolate, up the chute from the spatula.
    GameObject* bar = gm->currentCandyBar.get();
    engine::Vector3 barEnd =
        bar->transform()->TransformPoint({(gm->currentCandyBarInfo->ChoppedCount() + 2) * 0.62f, 0, 0});
    EXPECT_TRUE(RegionIs(
        *shot, {"the bar on the chute", AroundWorld(barEnd, 10), engine::Color(0.42f, 0.26f, 0.15f), 0.2f, 0.5f}));
    // Chocolate pieces in the white tray, and the tiled wall above.
    engine::Vector3 piece = gm->trayManager->trayPieces.back()->transform()->position();
    EXPECT_TRUE(RegionIs(
        *shot, {"a piece in the tray", AroundWorld(piece, 6), engine::Color(0.42f, 0.26f, 0.15f), 0.22f, 0.5f}));
    EXPECT_TRUE(RegionIs(
        *shot, {"the tiled wall", AroundWorld({-3.5f, 5.5f, 0}, 12), engine::Color(0.88f, 0.93f, 0.95f), 0.12f, 0.6f}));
}

}  // namespace
}  // namespace games::candybar
