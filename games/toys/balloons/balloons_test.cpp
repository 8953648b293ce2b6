// Balloon patterns played on the fixed clock: popping by touch and slide, the counter, the
// completion and rebuild, pattern selection and the rewarded pattern locks.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "games/toys/balloons/balloons.h"
#include "shell/reward_hooks.h"

void PlenivoRegisterGame_toys_balloons();

namespace games::balloons {
namespace {

using engine::GameObject;
using engine::Vector2;

class BalloonBurstTest : public ::testing::Test {
protected:
    explicit BalloonBurstTest(int w = 1080, int h = 1920) {
        engine::Screen::SetResolution(w, h);
        static bool registered = false;
        if (!registered) PlenivoRegisterGame_toys_balloons();
        registered = true;
    }
    ~BalloonBurstTest() override { engine::Screen::SetResolution(1080, 1920); }

    void SetUp() override {
        world_.reset();
        world_ = std::make_unique<engine::testing::World>();
        world_->input().SetMousePresent(false);
    }
    void TearDown() override { world_.reset(); }

    // Enters the toy as the shell does; configure runs on the live manager before its first frame.
    GameManager_Baloon* Enter(const std::function<void(GameManager_Baloon&)>& configure = {}) {
        tree_ = engine::Instantiate(engine::Assets::Template("BalloonBurst"));
        EXPECT_NE(tree_, nullptr);
        GameManager_Baloon* gm = GameManager_Baloon::ins.get();
        EXPECT_NE(gm, nullptr);
        if (gm && configure) configure(*gm);
        world_->RunFrames(2);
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
        for (float y = gm.minY - 1.5f; y <= gm.maxY + 1.5f && Unpopped(gm) > 0 && gm.ballonVal < stopAtCount; y += 0.35f) {
            for (float x = gm.minX - 1.5f; x <= gm.maxX + 1.5f && Unpopped(gm) > 0 && gm.ballonVal < stopAtCount; x += 0.35f) {
                Vector2 p = ScreenOf(origin + engine::Vector3(x, y, 0));
                if (!down) world_->input().PointerDown(0, p), down = true;
                else world_->input().PointerMove(0, p);
                world_->Frame();
            }
        }
        if (down) {
            world_->input().PointerUp(0, {0, 0});
            world_->Frame();
        }
    }

    // Taps each balloon still whole, near its centre, until it pops.
    void TapRemaining(GameManager_Baloon& gm) {
        const engine::Vector3 offsets[] = {{0, 0, 0}, {0.6f, 0, 0}, {-0.6f, 0, 0}, {0, 0.6f, 0}, {0, -0.6f, 0},
                                           {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
        for (GameObject* b : gm.Balloons()) {
            auto* image = b->GetComponent<engine::SpriteRenderer>();
            for (const auto& o : offsets) {
                if (!image->enabled()) break;
                world_->Tap(ScreenOf(b->transform()->position() + o));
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

    std::unique_ptr<engine::testing::World> world_;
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
        SetUp();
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
        TearDown();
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
    log.Clear();
    TapCentre(gm->ballonsBar[3].get());
    EXPECT_TRUE(log.Contains("balloon3"));  // the rewarded request for the pattern's key
    EXPECT_EQ(gm->countBallonBar, 1);
    EXPECT_EQ(gm->Balloons()[0]->name.rfind("Lines", 0), 0u);

    // The reward writes the key and reaches the running toy through its hook.
    shell::RewardHooks::WriteUnlockKey("balloon3");
    EXPECT_TRUE(shell::RewardHooks::Run("balloon3"));
    EXPECT_FALSE(PatternButton(3)->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(PatternButton(2)->transform()->GetChild(0)->gameObject()->activeSelf());
    TapCentre(gm->ballonsBar[3].get());
    EXPECT_EQ(gm->countBallonBar, 3);
    for (GameObject* b : gm->Balloons()) EXPECT_EQ(b->name.rfind("Stripes", 0), 0u) << b->name;

    // Leaving drops the singleton; a later reward only stores its key.
    engine::Destroy(tree_);
    world_->Frame();
    EXPECT_EQ(GameManager_Baloon::ins.get(), nullptr);
    shell::RewardHooks::WriteUnlockKey("balloon4");
    EXPECT_TRUE(shell::RewardHooks::Run("balloon4"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("balloon4"), 1);
}

class BalloonBurstScreenshot : public BalloonBurstTest {
protected:
    BalloonBurstScreenshot() : BalloonBurstTest(360, 640) {}
    void SetUp() override {
        std::string why;
        if (!engine::GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL context: " << why;
        BalloonBurstTest::SetUp();
    }
    void TearDown() override {
        BalloonBurstTest::TearDown();
        engine::GraphicsContext::Shutdown();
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
    auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(shot);
    shot->SaveToPNG(::testing::TempDir() + "balloon_burst.png");
    std::vector<engine::Color32> px;
    ASSERT_TRUE(engine::Graphics::ReadPixels(nullptr, 0, 0, 360, 640, px));
    // Sky at the top-right corner, and a variety of balloon colours in the middle band.
    engine::Color32 sky = px[static_cast<size_t>(600) * 360 + 300];
    EXPECT_GT(sky.b, 180);
    int saturated = 0;
    for (int y = 250; y < 400; ++y)
        for (int x = 0; x < 360; ++x) {
            const engine::Color32& c = px[static_cast<size_t>(y) * 360 + x];
            int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            if (hi - lo > 120) ++saturated;
        }
    EXPECT_GT(saturated, 2000);
}

}  // namespace
}  // namespace games::balloons
