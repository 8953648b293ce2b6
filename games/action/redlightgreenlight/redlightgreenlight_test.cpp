// Red light, green light on the fixed clock, entered from its tile: runners caught for moving while
// the doll watches (one per watching phase, the first still racing), a stop just after she turns
// saves everyone, a race won and one lost, each followed by a fresh race 2 s later.
#include "games/action/redlightgreenlight/redlightgreenlight.h"

#include <gtest/gtest.h>

#include "games/action/redlightgreenlight/redlightgreenlight_art.h"
#include "games/common/testing/game_test.h"

namespace games::redlightgreenlight {
namespace {

using engine::GameObject;
using engine::Vector2;
using kit::testing::GameWorld;

// Enters the game through its home tile and keeps plain pointers to the race being played. The
// tests press the real buttons and read the outcome from the race's public fields.
class RedLightTest : public ::testing::Test {
protected:
    explicit RedLightTest(GameWorld::Options o = {}) : w(o) {}
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Red Light Green Light"), nullptr) << w.failure();
        // The template fills in only DollGame; a frame has to pass before currentgame is set and
        // Bind can read it.
        w.Frame();
        Bind();
    }
    // Must be called again after each restart: the pointers from the previous race are then out of
    // date.
    void Bind() {
        holder = DollGameInstantiater::ins.get();
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->currentgame.get(), nullptr);
        race = holder->currentgame->GetComponent<CharacterController_squid>();
        doll = race->dollController.get();
    }
    void Run() { w.TapRect(w.Find("btnRun")->GetComponent<engine::RectTransform>()); }
    void Stop() { w.TapRect(w.Find("btnStop")->GetComponent<engine::RectTransform>()); }
    // Counts runners from the moment they are caught, since amIfaded is set at once and not when
    // the fade has finished.
    int Caught() const {
        int n = 0;
        for (auto& p : race->characters) n += p->amIfaded;
        return n;
    }
    // isFacingAway is true while she watches, despite its name.
    bool Watching() const { return doll && doll->isFacingAway; }

    GameWorld w;
    DollGameInstantiater* holder = nullptr;
    CharacterController_squid* race = nullptr;
    DollController* doll = nullptr;
};

TEST_F(RedLightTest, RunningWhileSheWatchesCostsTheFirstRunnerOnePerPhase) {
    ASSERT_TRUE(Watching()) << "the race opens with her watching";
    for (auto& p : race->characters) {
        // Start heights may differ from runner to runner by up to 1 unit around the row, which is
        // why y0 below is read and not assumed.
        EXPECT_GE(p->transform()->localPosition().y, -1.f);
        EXPECT_LE(p->transform()->localPosition().y, 1.f);
    }
    Player* out = race->characters[0].get();
    const float y0 = out->transform()->localPosition().y;
    Run();
    // Checked without running further frames: the catch happens within the press itself.
    EXPECT_EQ(Caught(), 1);
    EXPECT_TRUE(out->amIfaded) << "the first in the row";
    EXPECT_FALSE(race->isMoving) << "stop was pressed for the player";
    // Running again in the same watching phase catches nobody more.
    Run();
    w.RunFrames(5);
    EXPECT_EQ(Caught(), 1);
    EXPECT_TRUE(race->isMoving);
    Run();  // a second press starts no second cycle
    // Halts the other four, so that they are not on the move while time passes below.
    Stop();
    // The caught one stumbles back and fades away.
    w.RunFor(3.1f);
    // The 3.1 s just run outlast the 3 s stumble (duration), and the distance is moveDistance, -3.
    EXPECT_NEAR(out->transform()->localPosition().y, y0 - 3, 0.05f) << "3 units back from where it was caught";
    EXPECT_EQ(out->spriteRenderer->color.a, 0.f);
    // The next watching phase can catch again.
    ASSERT_TRUE(w.RunUntil([&] { return !Watching(); }, 60 * 12));
    // Waiting first for her to turn away and then for her to watch is what reaches a new phase;
    // waiting for Watching() alone would succeed at once in the old one.
    ASSERT_TRUE(w.RunUntil([&] { return Watching(); }, 60 * 12));
    Run();
    EXPECT_EQ(Caught(), 2);
    EXPECT_TRUE(race->characters[1]->amIfaded);
}

TEST_F(RedLightTest, StoppingRightAfterSheTurnsSavesEveryoneAndTheRaceIsWon) {
    // Run while she sings, stop as soon as her face shows: every runner gets home.
    int phases = 0;
    // The limit of 12 phases ends the loop if the runners never get home; the check after it then
    // fails.
    while (!race->ChecklevelComplete() && phases < 12) {
        // Also waits for the turn to finish, so the run starts with her back fully shown.
        ASSERT_TRUE(w.RunUntil([&] { return !Watching() && !doll->isSwitching; }, 60 * 12));
        Run();
        // The cue is the picture of her face, as it is for a player. Getting home also ends the
        // wait, since a win stops her cycle and the face might never come.
        ASSERT_TRUE(w.RunUntil(
            [&] { return race->ChecklevelComplete() || doll->faceRenderer->sprite() == doll->frontFaceSprite; },
            60 * 12));
        Stop();
        ++phases;
        w.RunFrames(30);
    }
    EXPECT_EQ(Caught(), 0);
    ASSERT_TRUE(race->ChecklevelComplete());
    for (auto& p : race->characters)
        EXPECT_NEAR(p->transform()->localPosition().y, p->endPos.y, 1e-4f) << "home at its finish height";
    EXPECT_TRUE(w.log().Contains("levelComplete"));
    EXPECT_TRUE(race->particles->activeSelf());
    EXPECT_TRUE(race->cheeringsound->activeSelf());
    EXPECT_EQ(race->dollController.get(), nullptr) << "her cycle stops";
    // Kept only to compare addresses; it must not be followed once the fresh race has replaced the
    // old one.
    GameObject* old = holder->currentgame.get();
    // Just over the 2 s between the end of a race and the next one.
    w.RunFor(2.1f);
    Bind();
    EXPECT_NE(holder->currentgame.get(), old) << "a fresh race";
    EXPECT_TRUE(Watching());
    EXPECT_EQ(Caught(), 0);
}

TEST_F(RedLightTest, CatchingTheLastRunnerStillRacingLosesTheRace) {
    // Everyone but the last is already home.
    for (size_t i = 0; i + 1 < race->characters.size(); ++i) race->characters[i]->amIReached = true;
    // The race opens with her watching, so this press catches the one runner left. Four are home,
    // yet the race counts as lost.
    Run();
    EXPECT_TRUE(race->characters.back()->amIfaded);
    EXPECT_TRUE(w.log().Contains("Game Over!"));
    EXPECT_TRUE(race->levelfailsound->activeSelf());
    EXPECT_FALSE(race->particles->activeSelf());
    w.RunFor(2.1f);
    Bind();
    EXPECT_EQ(Caught(), 0) << "the race starts over";
    EXPECT_TRUE(w.PressHome()) << w.failure();
    // Going home destroys the holder and clears ins, so holder, race and doll must not be used
    // after this.
    EXPECT_EQ(DollGameInstantiater::ins.get(), nullptr);
}

TEST_F(RedLightTest, TheSongPlaysAtARandomSpeedWhileSheLooksAway) {
    // She starts out watching and has to turn away within 120 frames.
    ASSERT_TRUE(w.RunUntil([&] { return !Watching(); }, 120));
    EXPECT_TRUE(doll->soundSource->isPlaying());
    // The song's speed is its pitch, between 0.5 and 1.5, so the 4.25 s clip lasts from about 2.8
    // to 8.5 s.
    EXPECT_GE(doll->soundSource->pitch, doll->minSpeed);
    EXPECT_LE(doll->soundSource->pitch, doll->maxSpeed);
    EXPECT_EQ(doll->faceRenderer->sprite(), doll->backFaceSprite);
}

// Same set-up, but frames are drawn only for screenshots, which keeps the waiting cheap.
class RedLightPictureTest : public RedLightTest {
protected:
    RedLightPictureTest() : RedLightTest({.drawOnlyScreenshots = true}) {}
};

TEST_F(RedLightPictureTest, TheDollTheYardAndTheRunners) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    // Starting the run while she looks away keeps all five runners in the picture.
    ASSERT_TRUE(w.RunUntil([&] { return !Watching() && !doll->isSwitching; }, 120));
    Run();
    w.RunFor(0.7f);
    auto shot = w.Screenshot("redlightgreenlight.png");
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    // The dress covers heights 6.04 to 7.4 after the doll's 0.8 scale, and x = 0 lies between its
    // darker straps.
    EXPECT_TRUE(RegionIs(*shot, {"the doll's dress", AroundWorld({0, 6.2f, 0}, 10), art::kDress, 0.2f, 0.5f}));
    // The outermost runner reaches to about x = -4.37, so -4.6 shows bare ground.
    EXPECT_TRUE(RegionIs(*shot, {"the sand", AroundWorld({-4.6f, -1.f, 0}, 12), art::kSand, 0.15f, 0.5f}));
    EXPECT_TRUE(
        RegionIs(*shot, {"the finish line", AroundWorld({-4.6f, art::kFinishY, 0}, 2), art::kLine, 0.2f, 0.5f}));
    Player* runner = race->characters[2].get();
    // The offset picks plain cloth: 0.17 units is 18 picture pixels, so x = 78, between the number
    // patch ending at 74 and the white stripe at 84.
    EXPECT_TRUE(RegionIs(*shot, {"a runner's tracksuit",
                                 AroundWorld(runner->transform()->position() + engine::Vector3{0.17f, -0.02f, 0}, 2),
                                 art::kTracksuit, 0.2f, 0.3f}));
}

}  // namespace
}  // namespace games::redlightgreenlight
