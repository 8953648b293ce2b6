// Squid Dalgona played on the fixed clock, entered from its tile in the app's world: shapes cut along
// their groove and broken by a slip on the 1 kHz physics step, the locks and their rewards, the unlock
// offer around failed, closed, unanswered and offline ads, and the candy on screen.
#include "games/crafting/squiddalgona/squiddalgona.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "games/common/confetti.h"
#include "games/common/testing/game_test.h"
#include "games/crafting/squiddalgona/squiddalgona_art.h"
#include "games/crafting/squiddalgona/squiddalgona_rules.h"

namespace games::squiddalgona {
namespace {

using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Counts the physics steps of the game's tree.
struct StepCounter : engine::Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class SquidDalgonaTest : public ::testing::Test {
protected:
    void Enter(const std::string& flag) {
        auto* manifest = DynamicControl::DynamicGames::ins.get();
        ASSERT_NE(manifest, nullptr);
        manifest->isGamerewardtoshow = flag;
        ASSERT_NE(w.EnterFromTile("Squid Dalgona"), nullptr) << w.failure();
        gm = SquidGameManager::ins.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->shapeCount(), kShapeCount);
        ASSERT_EQ(static_cast<int>(gm->squidButtons.size()), kShapeCount);
    }
    SquidDragAndDrop* Needle() { return gm->Needle(gm->currentShape); }
    Vector3 Board() { return gm->transform()->position(); }
    Vector3 World(Vector2 local) { return Board() + Vector3(local.x, local.y, 0); }
    bool Locked(int i) {
        return kit::IsLocked(SquidGameManager::kLocks, gm->squidButtons[static_cast<size_t>(i)].get());
    }

    // Takes the needle by its shaft and draws its tip along the groove's centre line from its home to
    // point `until` (the finish by default), 0.06 units a frame; the finger stays down.
    void TraceTo(int until = -1) {
        SquidDragAndDrop* needle = Needle();
        ASSERT_NE(needle, nullptr);
        const ShapeOutline& s = Shape(gm->currentShape);
        if (until < 0) until = s.finishIndex;
        const Vector3 tip = needle->tip()->position();
        grip_ = GameWorld::ScreenOf(tip + needle->transform()->up() * 1.6f);
        w.Press(grip_);
        grip_ += Vector2(0, 30);  // past the drag threshold: the drag begins here
        w.Move(grip_);
        ASSERT_TRUE(needle->canDrag) << "the drag did not take the needle";
        tipScreen_ = GameWorld::ScreenOf(tip);
        for (int k = s.startIndex; k <= until; k += 2) FingerAt(World(s.line[static_cast<size_t>(k)]));
    }
    // The finger where it holds the tip at that world point.
    void FingerAt(Vector3 tipAt) { w.Move(grip_ + (GameWorld::ScreenOf(tipAt) - tipScreen_)); }
    void Lift() { w.Release(grip_); }
    void CutWholeShape() {
        const int shape = gm->currentShape;
        TraceTo();
        const Vector2 finish = Shape(shape).finish;
        for (int i = 0; i < 6 && gm->currentShape == shape && !gm->_levelUpScreen->activeSelf(); ++i)
            FingerAt(World(finish));
        Lift();
    }

    GameWorld w{GameWorld::Options{.drawOnlyScreenshots = true}};
    SquidGameManager* gm = nullptr;
    Vector2 grip_, tipScreen_;
};

TEST_F(SquidDalgonaTest, EveryShapeIsCutAlongItsGrooveOnTheThousandHertzStep) {
    PlayerPrefs::SetInt("SquidUnlock", 1);  // the manifest reader's write for a remote "true"
    Enter("true");
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.001f);
    auto* probe = w.game()->AddComponent<StepCounter>();
    for (int i = 0; i < kShapeCount; ++i) EXPECT_FALSE(Locked(i)) << i;
    for (int shape = 0; shape < kShapeCount; ++shape) {
        SCOPED_TRACE(Shape(shape).name);
        ASSERT_EQ(gm->currentShape, shape);
        SquidDragAndDrop* needle = Needle();
        // Half-way round, on a thousand physics steps a second: the trail's end is the tip, its
        // points a pixel apart.
        const int frames0 = engine::Time::frameCount(), steps0 = probe->steps;
        TraceTo(static_cast<int>(Shape(shape).line.size()) / 2);
        ASSERT_EQ(needle->lines.size(), 1u) << "the needle slipped on the way";
        const float seconds = static_cast<float>(engine::Time::frameCount() - frames0) / 60.f;
        EXPECT_NEAR(probe->steps - steps0, 1000.f * seconds, 20.f);
        const auto trail = needle->currentLineRenderer->GetPositions();
        ASSERT_GT(trail.size(), 300u);
        EXPECT_LT((trail.back() - needle->tip()->position()).magnitude(), 0.01f);
        for (size_t k = 1; k + 1 < trail.size(); ++k)
            ASSERT_GE((trail[k] - trail[k - 1]).magnitude(), kTrailPointSpacing * 0.999f) << k;
        const int half = needle->currentLineRenderer->positionCount();
        const Vector3 tip = needle->tip()->position();
        const Vector3 along = World(Shape(shape).line[Shape(shape).line.size() / 2]);
        EXPECT_LT((tip - along).magnitude(), 0.1f) << "the tip follows the finger along the groove";
        // On to the finish: the level-up screen and the win effect, then the next shape.
        const Vector2 finish = Shape(shape).finish;
        for (int k = static_cast<int>(Shape(shape).line.size()) / 2; k <= Shape(shape).finishIndex; k += 2)
            FingerAt(World(Shape(shape).line[static_cast<size_t>(k)]));
        for (int i = 0; i < 6 && gm->currentShape == shape; ++i) FingerAt(World(finish));
        EXPECT_GT(half, 0);
        EXPECT_TRUE(gm->_levelUpScreen->activeSelf());
        EXPECT_TRUE(gm->wineffect->GetComponent<kit::Confetti>()->isPlaying());
        EXPECT_TRUE(needle->lines.empty()) << "the finish wipes the trail";
        EXPECT_FALSE(needle->canDrag);
        Lift();
        w.RunFor(1.f);
        EXPECT_FALSE(gm->_levelUpScreen->activeSelf());
        EXPECT_EQ(gm->currentShape, (shape + 1) % kShapeCount) << "after the last comes the first";
        EXPECT_FALSE(gm->levelCompleteBg->activeSelf());
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(SquidDalgonaTest, ASlipOntoTheWallBreaksTheCutAndSendsTheNeedleHome) {
    Enter("");
    auto* haptics = platform::Services::Get().simHaptics();
    ASSERT_NE(haptics, nullptr);
    SquidDragAndDrop* needle = Needle();
    const Vector3 home = needle->transform()->position();
    const ShapeOutline& s = Shape(0);
    const int mid = static_cast<int>(s.line.size()) / 3;
    TraceTo(mid);
    ASSERT_EQ(needle->lines.size(), 1u);
    EXPECT_GT((needle->transform()->position() - home).magnitude(), 1.f);
    const size_t pulses = haptics->pulses.size();
    // The finger slides off the line, outwards, into the groove's side.
    const Vector2 p = s.line[static_cast<size_t>(mid)];
    const Vector2 out = p.normalized();
    for (int i = 1; i <= 12 && !needle->lines.empty(); ++i) FingerAt(World(p + out * (0.05f * i)));
    EXPECT_TRUE(needle->lines.empty()) << "the slip wipes the trail";
    EXPECT_FALSE(needle->canDrag);
    EXPECT_LT((needle->transform()->position() - home).magnitude(), 1e-3f);
    ASSERT_GT(haptics->pulses.size(), pulses);
    EXPECT_EQ(haptics->pulses.back().preset, platform::HapticPreset::LightImpact);
    // The finger still down moves nothing until it lifts and takes the needle again.
    FingerAt(World(s.line[static_cast<size_t>(mid / 2)]));
    w.RunFrames(3);
    EXPECT_LT((needle->transform()->position() - home).magnitude(), 1e-3f);
    Lift();
    EXPECT_EQ(gm->currentShape, 0);
    // The gate beside home: the short way to the finish breaks too.
    TraceTo(s.startIndex);
    for (int i = 1; i <= 20 && !needle->lines.empty(); ++i)
        FingerAt(World(Vector2::Lerp(s.start, s.finish, 0.05f * i)));
    EXPECT_TRUE(needle->lines.empty());
    Lift();
    EXPECT_EQ(gm->currentShape, 0);
    CutWholeShape();
    w.RunFor(1.1f);
    EXPECT_EQ(gm->currentShape, 1);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(SquidDalgonaTest, TheThirdShapeOnAreLockedUntilARewardOpensAndShowsOne) {
    PlayerPrefs::SetInt("squid4", 1);  // earned before; a remote "false" keeps it
    PlayerPrefs::SetInt("SquidUnlock", 1);
    Enter("false");
    EXPECT_EQ(PlayerPrefs::GetInt("SquidUnlock"), 0);
    EXPECT_EQ(gm->currentShape, 0);
    EXPECT_TRUE(gm->Shapes[0]->activeSelf());
    for (int i = 0; i < kShapeCount; ++i) EXPECT_EQ(Locked(i), i >= 2 && i != 4) << i;
    EXPECT_EQ(w.TopmostObjectAt(GameWorld::ScreenOf(gm->squidButtons[3].get())),
              kit::Marker(SquidGameManager::kLocks, gm->squidButtons[3].get()));
    // A locked shape's overlay takes the tap and asks for its ad; the shape on the board stays until
    // the reward opens the shape and puts it on the board.
    w.RunThroughAdsUntil([] { return false; }, 240);  // the entry ad and its cooldown
    w.TapRect(gm->squidButtons[3].get());
    EXPECT_EQ(gm->currentShape, 0);
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600)) << "no rewarded ad";
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("squid3"), 1);
    EXPECT_EQ(gm->currentShape, 3);
    EXPECT_TRUE(gm->Shapes[3]->activeSelf());
    EXPECT_FALSE(Locked(3));
    w.RunFor(2.5f);
    w.TapRect(gm->squidButtons[1].get());
    EXPECT_EQ(gm->currentShape, 1);
    // Shape 1 done with shape 2 locked: the offer shows, the game hides, shape 1 stays.
    CutWholeShape();
    w.RunFor(0.2f);
    EXPECT_TRUE(gm->levelCompleteBg->activeSelf());
    EXPECT_FALSE(gm->gameObject()->activeSelf());
    EXPECT_FALSE(gm->shapeList->activeSelf());
    EXPECT_EQ(gm->currentShape, 1);
    w.RunFor(1.f);
    EXPECT_FALSE(gm->_levelUpScreen->activeSelf()) << "the level-up screen goes while the game hides";
    // The reward for shape 5 (what the dispatch does: the key, then the game's hook).
    shell::RewardHooks::WriteUnlockKey("squid5");
    ASSERT_TRUE(shell::RewardHooks::Run("squid5"));
    EXPECT_EQ(gm->currentShape, 5);
    EXPECT_TRUE(gm->Shapes[5]->activeSelf());
    EXPECT_FALSE(gm->Shapes[1]->activeSelf());
    EXPECT_TRUE(gm->gameObject()->activeSelf());
    EXPECT_TRUE(gm->shapeList->activeSelf());
    EXPECT_FALSE(gm->levelCompleteBg->activeSelf());
    EXPECT_FALSE(Locked(5));
    EXPECT_TRUE(Locked(6));
    EXPECT_FALSE(shell::RewardHooks::Has("squid18"));
    // A stray ad type without a number shows the first shape.
    gm->UnlockShapes("squid");
    EXPECT_EQ(gm->currentShape, 0);
    EXPECT_TRUE(w.log().Contains("No digits found in the string."));
    ASSERT_TRUE(w.PressHome()) << w.failure();
    // Late calls of the ad layer into a game that was left do nothing; the key stays for next time.
    shell::RewardHooks::WriteUnlockKey("squid7");
    EXPECT_TRUE(shell::RewardHooks::Run("squid7"));
    EXPECT_EQ(shell::RewardHooks::RunOffline("squid7"), 1);
    EXPECT_EQ(SquidGameManager::ins.get(), nullptr);
    EXPECT_TRUE(w.Errors().empty());
    Enter("false");
    EXPECT_FALSE(Locked(7));
    EXPECT_FALSE(Locked(5));
    EXPECT_TRUE(Locked(6));
}

TEST_F(SquidDalgonaTest, TheOfferComesBackAfterAFailedAClosedOrAnUnansweredAdAndOpensOnAReward) {
    Enter("false");
    auto* ads = platform::Services::Get().simPrimaryAds();
    ASSERT_NE(ads, nullptr);
    w.RunThroughAdsUntil([] { return false; }, 240);  // the entry ad and its cooldown
    w.TapRect(gm->squidButtons[1].get());
    gm->LevelUp();
    w.RunFor(0.2f);
    ASSERT_TRUE(gm->levelCompleteBg->activeSelf());
    auto* watch = w.Find("Watch");
    ASSERT_NE(watch, nullptr);
    auto offerBack = [&] { return gm->levelCompleteBg->activeSelf() && !gm->waitingForAd(); };

    // An ad that fails to load.
    ads->config.rewarded.fill = false;
    w.TapRect(watch->transform());
    EXPECT_FALSE(gm->levelCompleteBg->activeSelf());
    EXPECT_FALSE(gm->gameObject()->activeSelf());
    ASSERT_TRUE(w.RunUntil(offerBack, 600)) << "a failed ad leaves the offer gone";
    EXPECT_FALSE(gm->gameObject()->activeSelf());
    ads->config.rewarded.fill = true;

    // An ad closed before its reward.
    w.RunFor(2.5f);
    w.TapRect(watch->transform());
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    platform::AdOverlayModel::Get().PressClose();
    ASSERT_TRUE(w.RunUntil(offerBack, 120)) << "a closed ad leaves the offer gone";
    EXPECT_EQ(PlayerPrefs::GetInt("squid2"), 0);

    // An ad that never answers: the offer is back after the time-out.
    w.RunFor(2.5f);
    gm->adTimeoutSeconds = 1.f;
    ads->config.rewarded.latencySeconds = 1000;
    w.TapRect(watch->transform());
    EXPECT_TRUE(gm->waitingForAd());
    w.RunFor(1.2f);
    EXPECT_TRUE(offerBack());
    EXPECT_TRUE(w.log().Contains("[SquidGameManager] The unlock ad ended without a reward"));
    ads->config.rewarded.latencySeconds = 0.5;
    w.RunFor(25.f);  // the ad layer gives up on the request too; the offer stays
    EXPECT_TRUE(gm->levelCompleteBg->activeSelf());

    // Offline: the offer at once, then the game back with the shape just finished.
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    w.TapRect(watch->transform());
    EXPECT_TRUE(offerBack());
    w.RunFor(2.2f);
    engine::Reachability::SetOverride(std::nullopt);
    EXPECT_FALSE(gm->levelCompleteBg->activeSelf());
    EXPECT_TRUE(gm->gameObject()->activeSelf());
    EXPECT_EQ(gm->currentShape, 1);

    // The close control gives the game back too; a watched ad opens the next shape and shows it.
    gm->LevelUp();
    w.RunFor(0.2f);
    ASSERT_TRUE(gm->levelCompleteBg->activeSelf());
    w.TapRect(w.Find("OfferClose")->transform());
    EXPECT_FALSE(gm->levelCompleteBg->activeSelf());
    EXPECT_TRUE(gm->gameObject()->activeSelf());
    w.RunFor(1.f);
    gm->LevelUp();
    w.RunFor(2.5f);
    w.TapRect(watch->transform());
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFor(1.f);
    EXPECT_EQ(PlayerPrefs::GetInt("squid2"), 1);
    EXPECT_EQ(gm->currentShape, 2);
    EXPECT_TRUE(gm->gameObject()->activeSelf());
    EXPECT_FALSE(gm->levelCompleteBg->activeSelf()) << "the close after the reward brings no offer";
    EXPECT_FALSE(Locked(2));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(SquidDalgonaPictureTest, TheNeedleScratchesTheHoneycombCandyAlongItsStampedShape) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w(GameWorld::Options{.drawOnlyScreenshots = true});
    ASSERT_NE(w.EnterFromTile("Squid Dalgona"), nullptr) << w.failure();
    auto* gm = SquidGameManager::ins.get();
    ASSERT_NE(gm, nullptr);
    w.TapRect(gm->squidButtons[1].get());  // the triangle
    SquidDragAndDrop* needle = gm->Needle(1);
    const ShapeOutline& s = Shape(1);
    const Vector3 board = gm->transform()->position();
    auto world = [&](size_t k) { return board + Vector3(s.line[k].x, s.line[k].y, 0); };
    const Vector3 tip = needle->tip()->position();
    Vector2 grip = GameWorld::ScreenOf(tip + needle->transform()->up() * 1.6f);
    w.Press(grip);
    grip += Vector2(0, 30);
    w.Move(grip);
    const Vector2 tipScreen = GameWorld::ScreenOf(tip);
    const size_t half = s.line.size() / 2;
    for (size_t k = static_cast<size_t>(s.startIndex); k <= half; k += 2)
        w.Move(grip + (GameWorld::ScreenOf(world(k)) - tipScreen));
    auto shot = w.Screenshot("squiddalgona_cut.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    // Gold honeycomb inside the shape, the pressed groove ahead of the needle, the scratch behind it,
    // the green table beyond the tray.
    EXPECT_TRUE(RegionIs(*shot, {"the candy", AroundWorld(board + Vector3(0, -0.4f, 0), 12), art::kCandy, 0.2f, 0.8f}));
    EXPECT_TRUE(
        RegionIs(*shot, {"the groove ahead", AroundWorld(world(s.line.size() * 3 / 4), 3), art::kGroove, 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"the scratch behind", AroundWorld(world(half / 2), 2), art::kScratch, 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"the table", AroundWorld({-4.8f, 6.5f, 0}, 20), art::kTable, 0.08f, 0.9f}));
    w.Release(grip);
    // The triangle done with the star still locked: the level-up flash, then the offer over the table.
    gm->LevelUp();
    w.RunFrames(2);
    auto flash = w.Screenshot("squiddalgona_levelup.png");
    EXPECT_EQ(gm->offerShape->sprite, gm->squidIcons[2]) << "the offer shows the shape it opens";
    EXPECT_TRUE(RegionIs(
        *flash, {"the level-up star", kit::testing::AroundUI(gm->_levelUpScreen->transform()->Find("Star"), 10),
                 engine::Color(1, 0.8f, 0.3f), 0.25f, 0.6f}));
    w.RunFor(1.2f);
    ASSERT_TRUE(gm->levelCompleteBg->activeSelf());
    auto offer = w.Screenshot("squiddalgona_offer.png");
    EXPECT_TRUE(RegionIs(
        *offer, {"the offer's card",
                 kit::testing::AroundScreen(
                     GameWorld::ScreenOf(gm->levelCompleteBg->transform()->Find("Card")) + Vector2(-250, 250), 8),
                 engine::Color(0.99f, 0.92f, 0.8f), 0.08f, 0.8f}));
}

}  // namespace
}  // namespace games::squiddalgona
