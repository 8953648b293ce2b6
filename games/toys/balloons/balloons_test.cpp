// Balloon patterns played on the fixed clock: popping by touch and slide, the counter, the
// completion and rebuild, pattern selection and the rewarded pattern locks.
#include "games/toys/balloons/balloons.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/physics2d/physics2d.h"
#include "engine/render/graphics.h"
#include "games/common/testing/game_test.h"

namespace games::balloons {
namespace {

using engine::GameObject;
using engine::Vector2;

class BalloonBurstTest : public ::testing::Test {
protected:
    explicit BalloonBurstTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}

    // Enters the toy from its tile; configure changes the designer data of its template first.
    GameManager_Baloon* Enter(const std::function<void(GameManager_Baloon&)>& configure = {}) {
        if (configure)
            toy.EditTemplate("Balloon Burst",
                             [&](GameObject* root) { configure(*root->GetComponent<GameManager_Baloon>()); });
        tree_ = toy.EnterFromTile("Balloon Burst");
        EXPECT_NE(tree_, nullptr) << toy.failure();
        world_->RunFrames(1);
        return GameManager_Baloon::ins.get();
    }

    engine::Camera* Cam() const { return tree_->GetComponentInChildren<engine::Camera>(); }
    Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Vector3 s = Cam()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    static int Unpopped(const GameManager_Baloon& gm) {
        int n = 0;
        for (GameObject* b : gm.Balloons())
            if (b->GetComponent<engine::SpriteRenderer>()->enabled()) ++n;
        return n;
    }

    // Holds a finger down and slides it in rows over the whole field, one frame per point, until
    // nothing is left to pop or the field was swept.
    void SlideOverField(GameManager_Baloon& gm, int stopAtCount = 1 << 30) {
        engine::Vector3 origin = gm.parentObject->transform()->position();
        bool down = false;
        for (float y = gm.minY - 1.5f; y <= gm.maxY + 1.5f && Unpopped(gm) > 0 && gm.ballonVal < stopAtCount;
             y += 0.35f) {
            for (float x = gm.minX - 1.5f; x <= gm.maxX + 1.5f && Unpopped(gm) > 0 && gm.ballonVal < stopAtCount;
                 x += 0.35f) {
                Vector2 p = ScreenOf(origin + engine::Vector3(x, y, 0));
                if (!down)
                    world_->input().PointerDown(0, p), down = true;
                else
                    world_->input().PointerMove(0, p);
                world_->Frame();
            }
        }
        if (down) {
            world_->input().PointerUp(0, {0, 0});
            world_->Frame();
        }
    }

    // Taps each balloon still whole where its own collider is the one found (balloons overlap, and
    // the collider at the finger decides which one pops), until it pops.
    void TapRemaining(GameManager_Baloon& gm) {
        for (GameObject* b : gm.Balloons()) {
            auto* image = b->GetComponent<engine::SpriteRenderer>();
            auto* own = b->GetComponent<engine::Collider2D>();
            for (float dy = -0.9f; dy <= 0.9f && image->enabled(); dy += 0.15f)
                for (float dx = -0.9f; dx <= 0.9f && image->enabled(); dx += 0.15f) {
                    engine::Vector3 p = b->transform()->position() + engine::Vector3(dx, dy, 0);
                    if (engine::Physics2D::OverlapPoint({p.x, p.y}) != own) continue;
                    world_->Tap(ScreenOf(p));
                    world_->Frame();
                }
        }
    }

    engine::Button* PatternButton(int i) const { return GameManager_Baloon::ins->popModelsButtons[i].get(); }
    void TapCentre(const GameObject* go) {
        engine::Vector3 c[4];
        engine::RectTransform::Of(go)->GetWorldCorners(c);
        world_->Tap({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
        world_->RunFrames(2);
    }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
};

TEST_F(BalloonBurstTest, EntryShowsAPlainFieldAndMovesTheRoot) {
    GameManager_Baloon* gm = Enter();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(tree_->name, "BalloonBurst(Clone)");
    auto balloons = gm->Balloons();
    ASSERT_EQ(balloons.size(), 16u);
    for (GameObject* b : balloons) {
        EXPECT_EQ(b->name.rfind("Plain", 0), 0u) << b->name;
        engine::Vector3 p = b->transform()->localPosition();
        EXPECT_GE(p.x, gm->minX);
        EXPECT_LE(p.x, gm->maxX);
        EXPECT_GE(p.y, gm->minY);
        EXPECT_LE(p.y, gm->maxY);
        EXPECT_EQ(p.z, 0.f);
    }
    EXPECT_EQ(gm->balloonText->text, "0");
    EXPECT_FALSE(PatternButton(0)->interactable());
    engine::Vector3 root = tree_->transform()->position();
    EXPECT_NEAR(root.x, -2.96f, 1e-4f);
    EXPECT_NEAR(root.y, 0.86f, 1e-4f);
    EXPECT_NEAR(root.z, 0.5f, 1e-4f);
}

TEST_F(BalloonBurstTest, SlidingPopsTheFieldThenConfettiAndANewFieldOfTheSelectedPattern) {
    engine::LogCapture log;
    GameManager_Baloon* gm = Enter();
    ASSERT_NE(gm, nullptr);
    // Choosing a pattern alone keeps the field; the rebuild after completion brings it.
    gm->BottomBtnsChecker(3);
    EXPECT_EQ(gm->Balloons().size(), 16u);
    EXPECT_EQ(gm->Balloons()[0]->name.rfind("Plain", 0), 0u);
    std::vector<GameObject*> first = gm->Balloons();
    std::vector<engine::Ref<GameObject>> firstRefs(first.begin(), first.end());

    SlideOverField(*gm);
    ASSERT_EQ(Unpopped(*gm), 0) << "a balloon could not be reached";
    EXPECT_EQ(gm->ballonVal, 16);
    EXPECT_EQ(gm->balloonText->text, "16");
    EXPECT_EQ(log.Count("Hit balloon"), 16);
    EXPECT_TRUE(gm->confetti->isPlaying());
    EXPECT_GT(gm->particleParent->transform()->childCount(), 0);  // smoke and sparks

    // Touching the popped field changes nothing, and the old field stays until 2 s have passed.
    world_->RunFor(1.5f);
    world_->Tap(ScreenOf(first[0]->transform()->position()));
    world_->Frame();
    EXPECT_EQ(gm->ballonVal, 16);
    EXPECT_EQ(gm->Balloons(), first);

    world_->RunFor(0.6f);
    auto fresh = gm->Balloons();
    ASSERT_EQ(fresh.size(), 16u);
    EXPECT_EQ(gm->ballonVal, 0);
    EXPECT_EQ(gm->balloonText->text, "0");
    EXPECT_EQ(Unpopped(*gm), 16);
    for (GameObject* b : fresh) EXPECT_EQ(b->name.rfind("Stripes", 0), 0u) << b->name;
    EXPECT_TRUE(log.Contains("Selected Balloon Type 4"));
    world_->RunFrames(2);
    for (const auto& b : firstRefs) EXPECT_FALSE(b);
}

TEST_F(BalloonBurstTest, TheSixteenthPopCompletesAndTheCounterStopsAtSeventeen) {
    struct Case {
        int balloons;
        int counterAfter;
        bool completes;
    };
    for (Case c : {Case{15, 15, false}, Case{16, 16, true}, Case{18, 17, true}}) {
        SCOPED_TRACE(c.balloons);
        GameManager_Baloon* gm = Enter([&](GameManager_Baloon& m) {
            m.numberOfBalloons = c.balloons;
            m.minX = -9, m.maxX = 9;  // room enough that every balloon can be reached
        });
        ASSERT_NE(gm, nullptr);
        SlideOverField(*gm, 16);
        EXPECT_EQ(gm->confetti->isPlaying(), c.completes);
        TapRemaining(*gm);  // well within the 2 s before the rebuild
        ASSERT_EQ(Unpopped(*gm), 0);
        EXPECT_EQ(gm->balloonText->text, std::to_string(c.counterAfter));
        world_->RunFor(2.1f);
        EXPECT_EQ(Unpopped(*gm), c.completes ? c.balloons : 0);
        EXPECT_EQ(gm->ballonVal, c.completes ? 0 : c.counterAfter);
        ASSERT_TRUE(toy.PressHome()) << toy.failure();
    }
}

TEST_F(BalloonBurstTest, PatternButtonsBuildTheirFieldAndLockedOnesAskForTheirAd) {
    engine::LogCapture log;
    GameManager_Baloon* gm = Enter();
    ASSERT_NE(gm, nullptr);
    // The flag defaults to "false": patterns from index 2 are locked, their keys cleared.
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(gm->popModelsButtons[i]->transform()->GetChild(0)->gameObject()->activeSelf());
        EXPECT_FALSE(gm->popModelsButtons[i]->interactable());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("balloon" + std::to_string(i), -1), 0);
    }

    TapCentre(gm->ballonsBar[1].get());
    EXPECT_EQ(gm->countBallonBar, 1);
    for (GameObject* b : gm->Balloons()) EXPECT_EQ(b->name.rfind("Lines", 0), 0u) << b->name;
    EXPECT_FALSE(PatternButton(1)->interactable());
    EXPECT_TRUE(PatternButton(0)->interactable());
    // The selection makes every other button interactable again; a locked one keeps its marker,
    // which takes the tap and asks for the unlocking ad.
    EXPECT_TRUE(PatternButton(3)->interactable());
    TapCentre(gm->ballonsBar[3].get());
    // The marker asks the ad layer for the pattern's rewarded ad; watched to its end, it pays out
    // through the reward hook, and only that pattern opens.
    ASSERT_TRUE(world_->RunUntil(
        [] {
            const auto& ad = platform::AdOverlayModel::Get().fullScreen();
            return ad && ad->kind == platform::OverlayKind::Rewarded;
        },
        600));
    EXPECT_EQ(gm->countBallonBar, 1);
    EXPECT_EQ(gm->Balloons()[0]->name.rfind("Lines", 0), 0u);
    ASSERT_TRUE(toy.WatchAdsToTheEnd());
    world_->RunFrames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("balloon3"), 1);
    EXPECT_FALSE(PatternButton(3)->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(PatternButton(2)->transform()->GetChild(0)->gameObject()->activeSelf());
    TapCentre(gm->ballonsBar[3].get());
    EXPECT_EQ(gm->countBallonBar, 3);
    for (GameObject* b : gm->Balloons()) EXPECT_EQ(b->name.rfind("Stripes", 0), 0u) << b->name;

    // Leaving drops the singleton; a later reward only stores its key.
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_EQ(GameManager_Baloon::ins.get(), nullptr);
    shell::RewardHooks::WriteUnlockKey("balloon4");
    EXPECT_TRUE(shell::RewardHooks::Run("balloon4"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("balloon4"), 1);
}

class BalloonBurstScreenshot : public BalloonBurstTest {
protected:
    BalloonBurstScreenshot() : BalloonBurstTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(BalloonBurstScreenshot, FieldDrawsOverTheSky) {
    GameManager_Baloon* gm = Enter();
    ASSERT_NE(gm, nullptr);
    GameObject* target = gm->Balloons()[5];
    Vector2 at = ScreenOf(target->transform()->position());
    world_->input().PointerDown(0, at);
    world_->RunFor(0.1f);
    world_->input().PointerUp(0, at);
    world_->RunFrames(2);
    auto shot = toy.Screenshot("balloon_burst.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    // Sky below the top bar, the kit's white home button, and a band of bright balloon colours.
    EXPECT_TRUE(RegionIs(
        *shot, {"the sky", kit::testing::AroundScreen({300, 470}, 6), engine::Color(0.69f, 0.82f, 0.97f), 0.1f, 0.9f}));
    EXPECT_TRUE(RegionIs(*shot, {"the home button's face",
                                 kit::testing::AroundUI(toy.Find("btnHome")->GetComponent<engine::RectTransform>(), 14),
                                 engine::Color(0.95f, 0.96f, 0.98f), 0.1f, 0.2f}));
    int bright = 0;
    for (int y = 250; y < 400; ++y)
        for (int x = 0; x < 360; ++x) {
            engine::Color c = shot->GetPixel(x, y);
            if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.45f) ++bright;
        }
    EXPECT_GT(bright, 4000) << "the field's balloons are missing";
    EXPECT_TRUE(kit::testing::NotBlank(*shot));
}

}  // namespace
}  // namespace games::balloons
