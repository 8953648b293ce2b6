// Knife Throw: its rules without a world, then played on the fixed clock from its tile in the app's
// world by a scripted player who taps when the bottom of the target is clear of knives.
#include "games/knife/knifethrow/knifethrow.h"

#include <cmath>
#include <functional>

#include "engine/math/mathf.h"
#include "engine/physics2d/physics2d.h"
#include "games/common/testing/game_test.h"
#include "games/knife/knifethrow/knifethrow_art.h"
#include "games/knife/knifethrow/knifethrow_rules.h"

namespace games::knifethrow {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Far enough round the rim from a stuck knife that a thrown one passes it, with room to spare for the
// level check; the scripted player checks its knife's whole way in and so may come closer.
constexpr float kGapDegrees = 22.f;
// The comparison in ThrowWhenClear is strict, so a stuck knife predicted at exactly 12 degrees
// from the bottom still counts as clear.
constexpr float kPlayerGapDegrees = 12.f;

// ---------------------------------------------------------------- rules

TEST(KnifeThrowRules, EachKnifesEndCountsTowardsAWinOrALoss) {
    // One row is a level record, a string of throws and the outcome expected from the last of
    // them. Throws before the last must leave the attempt open, or the assertion in the loop stops
    // the test.
    struct Case {
        const char* what;
        KnifeLevelData level;
        const char* knives;  // 'h' a hit, 'm' a miss
        Outcome last;
    };
    // The cases and the check of GetMaxAllowedMisses pin the untouched record: seven hits win and
    // the first miss loses.
    KnifeLevelData defaults;
    // The allowance of five is larger than the one spare knife (3 - 2). After "hmm" all three
    // knives are gone with one hit of the two needed, so the attempt is lost although only two of
    // the five misses were used.
    KnifeLevelData roomy{.totalKnives = 3, .knivesToHitToWin = 2, .allowedMisses = 5};
    // The opposite limit: two knives are spare (5 - 3) but one miss is allowed, so the second miss
    // loses with knives still in hand.
    KnifeLevelData spare{.totalKnives = 5, .knivesToHitToWin = 3, .allowedMisses = 1};
    const Case cases[] = {
        {"the default record wins with seven hits", defaults, "hhhhhhh", Outcome::Win},
        {"the default record loses on its first miss", defaults, "hhm", Outcome::Lose},
        {"a miss within the allowance brings the next knife", spare, "hm", Outcome::NextKnife},
        {"one miss more than allowed loses", spare, "hmm", Outcome::Lose},
        {"misses allowed beyond the spare knives: a miss with the last knife loses", roomy, "hmm", Outcome::Lose},
        {"hits with misses allowed still win", spare, "mhhh", Outcome::Win},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attempt a = Attempt::For(c.level);
        Outcome o = Outcome::NextKnife;
        // Only the outcome of the last throw stays in o. For "mhhh" that is the third hit, which
        // wins.
        for (const char* k = c.knives; *k; ++k) {
            ASSERT_FALSE(a.gameOverOrCompleted) << "a knife after the attempt was over";
            o = *k == 'h' ? a.Hit() : a.Miss();
        }
        EXPECT_EQ(o, c.last);
        EXPECT_EQ(a.gameOverOrCompleted, c.last != Outcome::NextKnife);
    }
    EXPECT_EQ(defaults.GetMaxAllowedMisses(), 0);
    // This counts the spare knives and not the record's allowance: 5 - 3 gives 2 although
    // allowedMisses is 1.
    EXPECT_EQ(spare.GetMaxAllowedMisses(), 2);
    // More hits asked for than there are knives: 2 - 5 would be -3, and the result must stop at 0.
    EXPECT_EQ((KnifeLevelData{.totalKnives = 2, .knivesToHitToWin = 5}).GetMaxAllowedMisses(), 0);
}

TEST(KnifeThrowRules, TheLastKnivesLeftShowFilled) {
    EXPECT_EQ(FilledIcons(7, 7), std::vector<bool>(7, true));
    EXPECT_EQ(FilledIcons(7, 0), std::vector<bool>(7, false));
    // With two of five knives left, icons 0 to 2 are empty and 3 and 4 are filled, so the row
    // empties from its front as knives are thrown.
    EXPECT_EQ(FilledIcons(5, 2), (std::vector<bool>{false, false, false, true, true}));
    // More knives left than icons must not grow the row: it stays at three, all filled.
    EXPECT_EQ(FilledIcons(3, 9), std::vector<bool>(3, true));
    EXPECT_TRUE(FilledIcons(0, 3).empty());
}

TEST(KnifeThrowRules, EveryLevelRecordIsWithinItsLimitsAndLeavesRoomOnTheRim) {
    const auto& levels = LevelRecords();
    ASSERT_GE(levels.size(), 12u);
    // One flag for each target and knife index. A record raises the flags it uses, and the
    // comparisons after the loop fail if some flag was never raised.
    std::vector<bool> targets(KnifeLevelData::kTargets), knives(KnifeLevelData::kKnives);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_TRUE(levels[i].WithinLimits());
        EXPECT_TRUE(IsWinnable(levels[i], kGapDegrees));
        targets[static_cast<size_t>(levels[i].targetIndex)] = true;
        knives[static_cast<size_t>(levels[i].knifePrefabIndex)] = true;
    }
    EXPECT_EQ(targets, std::vector<bool>(targets.size(), true)) << "every target is played";
    EXPECT_EQ(knives, std::vector<bool>(knives.size(), true)) << "every knife is thrown";
    // What the check refuses.
    EXPECT_FALSE(IsWinnable({.targetIndex = 6}, kGapDegrees));
    EXPECT_FALSE(IsWinnable({.knifePrefabIndex = 5}, kGapDegrees));
    // Four hits cannot come from three knives, however much room the rim has.
    EXPECT_FALSE(IsWinnable({.totalKnives = 3, .knivesToHitToWin = 4}, kGapDegrees));
    // Seven knives 60 degrees apart would need 420 degrees of rim.
    EXPECT_FALSE(IsWinnable({.knivesToHitToWin = 7}, 60.f));
    // A target that stands still keeps the same point at the bottom, so the second knife would
    // land on the first.
    EXPECT_FALSE(IsWinnable({.rotationSpeed = 0, .knivesToHitToWin = 2}, kGapDegrees));
    // A swing of 117 degrees holds six knives 22 degrees apart, not seven.
    EXPECT_FALSE(
        IsWinnable({.rotationSpeed = 65, .pingPongRotation = true, .rotationChangeInterval = 1.8f}, kGapDegrees));
    // Six knives in a swing have five gaps between them, 5 * 22 = 110 degrees, which fits in 117.
    // A seventh makes it 6 * 22 = 132.
    EXPECT_TRUE(IsWinnable(
        {.rotationSpeed = 65, .pingPongRotation = true, .rotationChangeInterval = 1.8f, .knivesToHitToWin = 6},
        kGapDegrees));
}

// ---------------------------------------------------------------- play

// A point on the wall away from every button.
const Vector2 kWall{540, 700};

// Enter has to run before the other helpers, because it fills the pointers they follow. The
// helpers use fatal assertions, which end the helper they stand in and not the test that called
// it.
class KnifeThrowPlay : public ::testing::Test {
protected:
    void Enter(const std::function<void(LevelManager&)>& edit = {}) {
        if (edit) {
            // The edit goes into the template before the tile is opened, so the LevelManager
            // starts with the changed records. Later tests of a single level rely on this to have
            // their record in place from the first knife.
            ASSERT_TRUE(
                w.EditTemplate("Knife Throw", [&](GameObject* root) { edit(*root->GetComponent<LevelManager>()); }));
        }
        tree = w.EnterFromTile("Knife Throw");
        ASSERT_NE(tree, nullptr) << w.failure();
        lm = LevelManager::Instance.get();
        ASSERT_NE(lm, nullptr);
        thrower = lm->thrower.get();
        ui = UIManager::Instance.get();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(KnifeReady());
    }
    // A test that is still inside the game leaves by Home here, so that leaving is exercised too.
    // The message calls front() only when the check has failed, which means the list is not empty.
    void TearDown() override {
        if (w.game()) {
            EXPECT_TRUE(w.PressHome()) << w.failure();
        }
        EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
    }
    // Runs until a knife waits at the spawn point.
    bool KnifeReady(int maxFrames = 60 * 5) {
        // The isThrown check is needed because activeKnife goes on pointing at the thrown knife
        // until the next one is spawned. The default limit is five seconds of frames.
        return w.RunUntil([] { return Knife::activeKnife && !Knife::activeKnife->isThrown; }, maxFrames);
    }
    // Null when there is no current target, as after a loss, when the old one is destroyed before
    // the level comes back.
    SpriteBreaker* Face() const {
        return lm->currentTarget ? lm->currentTarget->GetComponentInChildren<SpriteBreaker>() : nullptr;
    }
    // Being stuck is a matter of parentage: a knife that hits becomes a child of the face. A knife
    // in flight, or one that bounced off, is therefore not in the list.
    std::vector<Knife*> Stuck() const {
        SpriteBreaker* face = Face();
        return face ? face->gameObject()->GetComponentsInChildren<Knife>() : std::vector<Knife*>{};
    }
    // Taps once the knives stuck in the target will be clear of the bottom when the thrown one gets there.
    void ThrowWhenClear() {
        ASSERT_TRUE(KnifeReady());
        auto* rt = lm->currentTarget->GetComponent<RotatingTarget>();
        const float flight = 0.45f;
        // A stuck knife's handle reaches down into the flight path a quarter second after the tap; the
        // thrown knife reaches the rim a little under half a second after it.
        auto clear = [&] {
            // The forecast below assumes a steady spin, so no tap is made if a swinging target
            // would turn back before the knife lands. With an interval of 1.8 s the last moment
            // for a tap is 1.8 - 0.45 - 0.1 = 1.25 s into the swing.
            if (rt->pingPong && rt->timer + flight + 0.1f > rt->interval) return false;
            // Signed degrees per second. The target's direction field gives the sign, except for a
            // reversed target that does not swing, which turns with -1.
            const float spin = rt->speed * static_cast<float>(rt->pingPong || !rt->reverse ? rt->direction : -1);
            const Vector3 centre = rt->transform()->position();
            for (Knife* k : Stuck()) {
                Vector3 d = k->transform()->position() - centre;
                for (float t : {0.25f, 0.35f, flight}) {
                    // Where the knife will be t seconds from now, with -90 straight down. A knife
                    // at -120 with a spin of 60 is at -105 after 0.25 s, which is clear, but at
                    // -99 after 0.35 s, only 9 degrees from the bottom, so the tap waits.
                    float at = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg + spin * t;
                    // DeltaAngle takes the short way round, so a forecast that has run past 180 or
                    // a full turn compares correctly.
                    if (std::abs(engine::Mathf::DeltaAngle(at, -90.f)) < kPlayerGapDegrees) return false;
                }
            }
            return true;
        };
        // On a timeout the failure lists the angle of each stuck knife, which shows whether the
        // rim was full or the spin was misjudged.
        if (!w.RunUntil(clear, 60 * 10)) {
            std::string angles;
            for (Knife* k : Stuck()) {
                Vector3 d = k->transform()->position() - rt->transform()->position();
                angles += std::to_string(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg) + " ";
            }
            FAIL() << "the bottom of the target never came clear; knives at " << angles << " target at "
                   << rt->transform()->eulerAngles().z;
        }
        // No frame is run between the check and the tap, so the angles just tested still hold.
        w.Tap(kWall);
    }
    // Throws until the level is won; true when no attempt was lost on the way.
    void WinLevel() {
        // levelNumber goes on counting after the last record, while currentLevelIndex returns to
        // 0, so waiting for level + 1 works on the last level as well.
        const int level = ui->levelNumber;
        // Eight throws bound the loop. If a level needs more, the assertion after it fails and the
        // test does not hang.
        for (int knife = 0; knife < 8 && !thrower->gameOverOrCompleted; ++knife) {
            ThrowWhenClear();
            // A throw has settled either when the next knife waits or when the attempt has ended.
            // No further knife is waited for after the last one.
            ASSERT_TRUE(w.RunUntil(
                [&] {
                    return Knife::activeKnife && !Knife::activeKnife->isThrown ? true : thrower->gameOverOrCompleted;
                },
                60 * 3));
        }
        ASSERT_TRUE(thrower->gameOverOrCompleted);
        // gameOverOrCompleted is raised by a loss as well, so the number of hits is what tells the
        // two apart.
        ASSERT_GE(thrower->successfulHits, thrower->hitsToWin) << "the attempt was lost";
        ASSERT_TRUE(w.RunUntil([&] { return ui->levelNumber == level + 1; }, 60 * 4));
    }

    GameWorld w;
    // These four are plain pointers into the running game, null until Enter has set them and not
    // owned here.
    GameObject* tree = nullptr;
    LevelManager* lm = nullptr;
    KnifeThrower* thrower = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(KnifeThrowPlay, TappedKnivesStickAndTurnWithTheTargetTillItShattersAndTheNextOneComes) {
    Enter();
    const KnifeLevelData& first = lm->levels[0];
    EXPECT_EQ(ui->knifeText->text, "Knives: " + std::to_string(first.totalKnives));
    ASSERT_NE(Face(), nullptr);
    EXPECT_TRUE(Face()->gameObject()->activeSelf()) << "the level shows the target's face";
    // The knife flies the frame it is tapped.
    Knife* knife = Knife::activeKnife.get();
    w.Tap(kWall);
    EXPECT_TRUE(knife->isThrown);
    EXPECT_GT(knife->body->velocity().y, 10.f);
    ASSERT_TRUE(w.RunUntil([&] { return knife->hasHit; }, 60));
    EXPECT_EQ(knife->transform()->parent(), Face()->transform()) << "a stuck knife turns with the target";
    EXPECT_EQ(thrower->successfulHits, 1);
    EXPECT_EQ(ui->knifeText->text, "Knives: " + std::to_string(first.totalKnives - 1));
    // The first throw empties the first icon and leaves the last one, index 6, filled.
    EXPECT_EQ(ui->knifesUI[0]->sprite, ui->knifeSpriteEmpty);
    EXPECT_EQ(ui->knifesUI[6]->sprite, ui->knifeSpritefill);
    const float before = Face()->transform()->eulerAngles().z;
    w.RunFor(0.5f);
    // DeltaAngle keeps the comparison right when the turn passes 360 degrees within the half
    // second.
    EXPECT_GT(std::abs(engine::Mathf::DeltaAngle(before, Face()->transform()->eulerAngles().z)), 10.f);
    EXPECT_EQ(knife->transform()->parent(), Face()->transform());

    // Counting starts at 1 because the knife thrown above is already in the target.
    for (int i = 1; i < first.knivesToHitToWin; ++i) {
        ThrowWhenClear();
        ASSERT_TRUE(w.RunUntil([&] { return thrower->successfulHits == i + 1; }, 60)) << "knife " << i + 1;
    }
    // The win: the picture in sixteen pieces, the knives flung, the camera shaken, the card shown.
    EXPECT_TRUE(thrower->gameOverOrCompleted);
    GameObject* broken = w.Find("Broken_" + Face()->gameObject()->name);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->transform()->childCount(), 16);
    // The face object is still there to be asked, but its picture is switched off, or it would
    // show behind the flying pieces.
    EXPECT_FALSE(Face()->sourceSprite->enabled());
    EXPECT_TRUE(Stuck().empty());
    EXPECT_TRUE(w.log().Contains("Dropped " + std::to_string(first.knivesToHitToWin) + " embedded knives"));
    w.RunFor(0.6f);
    int cards = 0;
    for (auto* t : tree->GetComponentsInChildren<engine::Text>())
        cards += t->text == "Target smashed!" && t->gameObject()->activeInHierarchy();
    EXPECT_EQ(cards, 1);
    // Three seconds after the last hit: the next level, its own target and knife.
    ASSERT_TRUE(w.RunUntil([&] { return lm->currentLevelIndex == 1; }, 60 * 3));
    // The shown number is one-based: index 1 reads as level 2.
    EXPECT_EQ(ui->levelnumber->text, "2");
    EXPECT_EQ(ui->levelNumber, 2);
    ASSERT_TRUE(KnifeReady());
    // rfind with position 0 is a prefix test, so anything after "Face1" in the object's name is
    // accepted.
    EXPECT_EQ(Face()->gameObject()->name.rfind("Face1", 0), 0u);
    EXPECT_EQ(ui->knifeText->text, "Knives: " + std::to_string(lm->levels[1].totalKnives));
    w.RunFor(1.f);
    EXPECT_EQ(w.Find("Broken_Face0"), nullptr) << "the pieces and their container are gone";
}

TEST_F(KnifeThrowPlay, AKnifeOnAKnifeBouncesOffAndOneMissTooManyRestartsTheLevel) {
    // A target standing still: every knife after the first lands on the first.
    Enter([](LevelManager& m) {
        // One record in the list means that a lost attempt can only come back to index 0. Two
        // knives are spare, so the loss comes from the allowance of one miss and not from running
        // out.
        m.levels = {{.rotationSpeed = 0, .totalKnives = 5, .knivesToHitToWin = 3, .allowedMisses = 1}};
    });
    w.Tap(kWall);
    ASSERT_TRUE(w.RunUntil([&] { return thrower->successfulHits == 1; }, 60));
    ASSERT_TRUE(KnifeReady());
    Knife* second = Knife::activeKnife.get();
    w.Tap(kWall);
    ASSERT_TRUE(w.RunUntil([&] { return thrower->currentMisses == 1; }, 60));
    EXPECT_EQ(second->body->gravityScale(), 5.f) << "the knife drops";
    EXPECT_NE(second->transform()->parent(), Face()->transform());
    EXPECT_FALSE(thrower->gameOverOrCompleted) << "one miss is allowed";
    // Between the miss and the next knife a tap throws nothing.
    w.RunFor(0.3f);
    w.Tap(kWall);
    // The pointer is unchanged, so the tap neither threw nor replaced anything.
    EXPECT_EQ(Knife::activeKnife.get(), second);
    w.RunFor(0.3f);
    EXPECT_LT(second->transform()->position().y, 0.f) << "it fell";
    ASSERT_TRUE(KnifeReady(60));
    // The hit and the miss have each used up a knife: 5 - 2 = 3.
    EXPECT_EQ(ui->knifeText->text, "Knives: 3");
    w.Tap(kWall);
    ASSERT_TRUE(w.RunUntil([&] { return thrower->gameOverOrCompleted; }, 60));
    EXPECT_EQ(thrower->currentMisses, 2);
    // The loss: the target goes at once, a tap throws nothing, the level comes back a second later.
    engine::Ref<GameObject> lost = lm->currentTarget;
    // A knife may or may not be waiting at this moment. The check after the tap accepts both and
    // only insists that a waiting knife is not replaced.
    Knife* waiting = Knife::activeKnife.get();
    w.Frame();
    EXPECT_FALSE(lost);
    w.Tap(kWall);
    EXPECT_TRUE(!waiting || Knife::activeKnife.get() == waiting);
    // 70 frames are the one second of the restart and a few frames to spare.
    ASSERT_TRUE(KnifeReady(70));
    EXPECT_EQ(lm->currentLevelIndex, 0);
    EXPECT_EQ(ui->levelNumber, 1);
    // The thrower is the same object as before the loss, so its counters have to be set back and
    // do not start fresh by themselves.
    EXPECT_EQ(thrower->successfulHits, 0);
    EXPECT_EQ(thrower->currentMisses, 0);
    EXPECT_EQ(ui->knifeText->text, "Knives: 5");
    EXPECT_TRUE(Stuck().empty());
    int knives = 0;
    for (auto* k : tree->GetComponentsInChildren<Knife>()) knives += k->gameObject()->activeInHierarchy();
    EXPECT_EQ(knives, 1) << "only the new knife is left";
}

TEST_F(KnifeThrowPlay, EveryLevelIsWonByTimedThrowsAndTheLastLeadsBackToTheFirst) {
    Enter();
    const int count = static_cast<int>(lm->levels.size());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        ASSERT_EQ(lm->currentLevelIndex, i);
        WinLevel();
    }
    // The index wraps round while the level number runs on: after twelve records the player stands
    // at index 0 and reads 13.
    EXPECT_EQ(lm->currentLevelIndex, 0);
    EXPECT_EQ(ui->levelNumber, count + 1);
    EXPECT_EQ(ui->levelnumber->text, std::to_string(count + 1));
}

TEST_F(KnifeThrowPlay, FiftyWinsInARowLeaveTextureMemoryWhereItStarted) {
    // One knife and one hit make a tap a win at any angle, so no timing is needed.
    Enter([](LevelManager& m) { m.levels = {{.rotationSpeed = 60, .totalKnives = 1, .knivesToHitToWin = 1}}; });
    // Taps without waiting, so a knife must be ready when it is called.
    auto win = [&] {
        w.Tap(kWall);
        ASSERT_TRUE(w.RunUntil([&] { return thrower->gameOverOrCompleted; }, 60));
    };
    win();
    // Each win cuts the picture into sixteen textures of its own.
    const long whole = GameWorld::Count().textures;
    // Shows that the count does see the pieces' textures. Without it the equality at the end could
    // hold while measuring nothing.
    EXPECT_GE(whole, 16);
    ASSERT_TRUE(KnifeReady(60 * 4));
    w.RunFor(3.f);  // the first win's pieces are gone
    // The baseline is taken after one whole win, so what the first win leaves loaded for good is
    // not taken for a leak.
    const GameWorld::Census start = GameWorld::Count();
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE("win " + std::to_string(i + 2));
        ASSERT_TRUE(KnifeReady(60 * 4));
        win();
        // Only this win starts from a settled world. The later ones follow without the
        // three-second pause, so older pieces could still be in the count.
        if (i == 0) {
            EXPECT_EQ(GameWorld::Count().textures, start.textures + 16);
        }
    }
    ASSERT_TRUE(KnifeReady(60 * 4));
    w.RunFor(3.f);
    const GameWorld::Census end = GameWorld::Count();
    EXPECT_EQ(end.textures, start.textures);
    EXPECT_EQ(end.objects, start.objects) << "pieces, containers, effects and knives all went";
    // Level 1 and 51 wins, the first one and the fifty of the loop.
    EXPECT_EQ(ui->levelNumber, 52);
}

TEST_F(KnifeThrowPlay, GravityFollowsTheCameraAndIsGivenBackOnLeaving) {
    // A value unlike the game's own, so that giving it back can be told from falling back to
    // -9.81.
    engine::Physics2D::SetGravity({0, -3});
    Enter();
    EXPECT_NEAR(engine::Physics2D::gravity().y, -9.81f, 1e-4f);
    // Turning the device moves the knife count and re-aims gravity along the camera 0.1 s later.
    engine::Camera::main()->transform()->SetEulerAngles({0, 0, 90});
    engine::Screen::SetResolution(1920, 1080);
    w.Frame();
    EXPECT_EQ(ui->knifeCountPanel->localPosition(), ui->landscapePosition->localPosition());
    // The panel moves at once but gravity has not turned yet, because that part is delayed.
    EXPECT_NEAR(engine::Physics2D::gravity().x, 0.f, 1e-4f);
    w.RunFor(0.15f);
    // With the camera rolled by 90 degrees its own down points along the world's +x.
    EXPECT_NEAR(engine::Physics2D::gravity().x, 9.81f, 1e-3f);
    EXPECT_NEAR(engine::Physics2D::gravity().y, 0.f, 1e-3f);
    engine::Camera::main()->transform()->SetEulerAngles({0, 0, 0});
    engine::Screen::SetResolution(1080, 1920);
    w.RunFor(0.15f);
    EXPECT_EQ(ui->knifeCountPanel->localPosition(), ui->potraitPosition->localPosition());
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, -3));
    // Gravity is global and outlives this test's world, so the usual value is set again for the
    // tests that follow.
    engine::Physics2D::SetGravity({0, -9.81f});
}

TEST_F(KnifeThrowPlay, ALevelsCleanUpTakesOnlyTheGamesOwnKnives) {
    Enter([](LevelManager& m) { m.levels = {{.rotationSpeed = 0, .totalKnives = 3, .knivesToHitToWin = 3}}; });
    // A knife that is not the game's, at the top of the scene.
    GameObject* stranger = GameObject::Create("StrangersKnife");
    // Same tag and same component as the game's knives, so its place outside the game's tree is
    // what distinguishes it.
    stranger->SetTag("Knife");
    stranger->AddComponent<Knife>()->canActivate = false;
    engine::Ref<GameObject> strangerRef = stranger;
    engine::Ref<Knife> stuck;
    w.Tap(kWall);
    ASSERT_TRUE(w.RunUntil([&] { return thrower->successfulHits == 1; }, 60));
    stuck = Stuck().front();
    ASSERT_TRUE(KnifeReady());
    w.Tap(kWall);  // onto the first: the attempt is lost and the level set up again
    ASSERT_TRUE(w.RunUntil([&] { return thrower->gameOverOrCompleted; }, 60));
    // The flag falls again when the level is set up anew, which is when the clean-up has run.
    ASSERT_TRUE(w.RunUntil([&] { return !thrower->gameOverOrCompleted; }, 90));
    w.Frame();
    EXPECT_FALSE(stuck);
    EXPECT_TRUE(strangerRef) << "the clean-up reached outside the game";
    EXPECT_TRUE(Knife::activeKnife);
    // The stranger is not in the game's tree, so leaving the game would not remove it.
    engine::DestroyImmediate(stranger);
}

TEST_F(KnifeThrowPlay, KnivesInALogSliceOnTheWoodenWall) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter();
    for (int i = 0; i < 3; ++i) {
        ThrowWhenClear();
        ASSERT_TRUE(w.RunUntil([&] { return thrower->successfulHits == i + 1; }, 60));
    }
    ASSERT_TRUE(KnifeReady());
    w.RunFor(0.2f);
    auto shot = w.Screenshot("knifethrow_play.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(NotBlank(*shot));
    // Kept as a value, since the same spot is looked at again after the target has shattered.
    const Vector3 centre = lm->currentTarget->transform()->position();
    EXPECT_TRUE(RegionIs(*shot, {"the log's pale wood", AroundWorld(centre + Vector3(0.45f, 0.45f, 0), 8),
                                 art::TargetFace(0), 0.2f, 0.5f}));
    EXPECT_TRUE(RegionIs(*shot, {"the dark wooden wall", AroundWorld({3.5f, -2.f, 0}, 20),
                                 engine::Color(0.3f, 0.2f, 0.12f), 0.15f, 0.6f}));
    const Vector3 blade = Knife::activeKnife->transform()->position() + Vector3(0, 0.6f, 0);
    EXPECT_TRUE(RegionIs(
        *shot, {"the waiting knife's steel", AroundWorld(blade, 2), engine::Color(0.8f, 0.8f, 0.85f), 0.2f, 0.5f}));
    // A stuck knife's handle shows outside the rim.
    Knife* k = Stuck().front();
    // A stuck knife has turned with the target, so its handle is found along its own axis, whereas
    // the waiting knife above is upright and a plain offset in y will do.
    const Vector3 handle = k->transform()->position() - k->transform()->up() * 0.6f;
    EXPECT_TRUE(RegionIs(*shot, {"a stuck knife's black handle", AroundWorld(handle, 2),
                                 engine::Color(0.1f, 0.1f, 0.12f), 0.15f, 0.5f}));
    // The win shatters the picture: its pieces fly apart from where it was.
    for (int i = 3; i < lm->levels[0].knivesToHitToWin; ++i) {
        ThrowWhenClear();
        ASSERT_TRUE(w.RunUntil([&] { return thrower->successfulHits == i + 1; }, 60));
    }
    // Long enough for the pieces to leave the middle and well before the next target appears
    // there, three seconds after the win.
    w.RunFor(0.35f);
    auto broken = w.Screenshot("knifethrow_shattered.png");
    EXPECT_TRUE(RegionIs(*broken, {"the wall where the middle of the target was", AroundWorld(centre, 6),
                                   engine::Color(0.3f, 0.2f, 0.12f), 0.15f, 0.6f}));
}

TEST_F(KnifeThrowPlay, EachTargetShowsItsOwnPictureAndShattersIntoIt) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter([](LevelManager& m) {
        m.levels.clear();
        // One still level for each target, won by a single tap. The remainder keeps the knife
        // index in range when there are more targets than knives.
        for (int i = 0; i < art::kTargets; ++i)
            m.levels.push_back({.targetIndex = i,
                                .rotationSpeed = 0,
                                .knifePrefabIndex = i % art::kKnives,
                                .totalKnives = 1,
                                .knivesToHitToWin = 1});
    });
    using namespace kit::testing;
    for (int i = 0; i < art::kTargets; ++i) {
        SCOPED_TRACE("target " + std::to_string(i));
        ASSERT_TRUE(KnifeReady(60 * 4));
        w.RunFor(0.1f);
        auto shot = w.Screenshot("knifethrow_target" + std::to_string(i) + ".png");
        const Vector3 centre = lm->currentTarget->transform()->position();
        EXPECT_TRUE(RegionIs(*shot, {"the target's face", AroundWorld(centre + Vector3(0.25f, 0.25f, 0), 6),
                                     art::TargetFace(i), 0.2f, 0.5f}));
        w.Tap(kWall);
        ASSERT_TRUE(w.RunUntil([&] { return thrower->gameOverOrCompleted; }, 60));
    }
    // Winning the last target leads back to the first record.
    ASSERT_TRUE(KnifeReady(60 * 4));
    EXPECT_EQ(lm->currentLevelIndex, 0);
}

}  // namespace
}  // namespace games::knifethrow
