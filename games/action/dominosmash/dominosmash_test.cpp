// Domino Smash played on the fixed clock, entered from its tile in the app's world.
#include "games/action/dominosmash/dominosmash.h"

#include <cmath>

#include "games/action/dominosmash/dominosmash_art.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"

namespace games::dominosmash {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// A negative index becomes 0 and one past the end becomes the last, so 57 of 12 gives 11. A count
// of 0 also gives 0, so a caller with an empty list gets an index that points at nothing.
TEST(DominoSmashRulesTest, StoredIndicesAreClampedToWhatExists) {
    struct Case {
        int stored, count, used;
    } cases[] = {{0, 12, 0}, {11, 12, 11}, {12, 12, 11}, {57, 12, 11}, {-3, 12, 0}, {6, 7, 6}, {7, 7, 6}, {3, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(ClampIndex("DominoSmashLevel", c.stored, c.count), c.used) << c.stored;
    // The copy names count from 1 while the indices count from 0, so index 6 must give PlayerNew7.
    EXPECT_EQ(CharacterCopyName(0), "PlayerNew1(Clone)");
    EXPECT_EQ(CharacterCopyName(6), "PlayerNew7(Clone)");
}

TEST(DominoSmashRulesTest, EveryLayoutStartsStraightAheadAndStaysOnTheBoardWithRoomBetweenTiles) {
    // The test of falling layouts loops over whatever the table holds, so this is the check that
    // notices a shrunken table.
    ASSERT_GE(Layouts().size(), 12u);
    for (size_t n = 0; n < Layouts().size(); ++n) {
        const Layout& l = Layouts()[n];
        SCOPED_TRACE("layout " + std::to_string(n + 1));
        // This has to stop the test, because the next lines read l[0], which an empty layout does
        // not have.
        ASSERT_GE(l.size(), 8u);
        EXPECT_FLOAT_EQ(l[0].x, 0);
        EXPECT_FLOAT_EQ(l[0].yaw, 0);
        for (size_t i = 0; i < l.size(); ++i) {
            EXPECT_LT(std::fabs(l[i].x), 4.1f) << "tile " << i;
            EXPECT_GT(l[i].z, 0.5f) << "tile " << i;
            EXPECT_LT(l[i].z, 14.5f) << "tile " << i;
            // Starting k at i + 1 compares each pair once and no tile with itself; 8 tiles give 28
            // distances. They are measured between tile centres on the floor plane, so yaw plays
            // no part.
            for (size_t k = i + 1; k < l.size(); ++k)
                EXPECT_GT(std::hypot(l[i].x - l[k].x, l[i].z - l[k].z), 0.6f) << "tiles " << i << " and " << k;
        }
    }
}

// Enters the game through its tile and keeps the manager. If entry fails, gm stays null, so a test
// must assert on gm before it uses the other helpers; copiesInPlay reads through it unchecked.
struct Game {
    GameWorld w;
    GameManager_DominoSmash* gm = nullptr;
    kit::SettingsSnapshot atHome;
    // The stored values go in once the world's memory store is there, before the game is entered.
    explicit Game(int level = 0, std::vector<std::pair<const char*, int>> stored = {},
                  const GameWorld::Options& options = {})
        : w(options) {
        // Written before the stored list, so an entry for the same key in that list would win.
        PlayerPrefs::SetInt(kLevelKey, level);
        for (const auto& [key, value] : stored) PlayerPrefs::SetInt(key, value);
        // Taken after the preferences are written and before the game is entered, so it holds the
        // settings that must be back once the game is left.
        atHome = kit::SettingsSnapshot::Capture();
        if (!w.EnterFromTile("Domino Smash")) return;
        w.Frame();
        gm = GameManager_DominoSmash::instance.get();
    }
    // Looked up afresh on every call, because the game replaces the character when a shot misses.
    // A pointer kept across that moment would point at the old one.
    PlayerController* player() const { return PlayerController::instance.get(); }
    AimManager* aim() const { return player() ? player()->GetComponent<AimManager>() : nullptr; }
    int copiesInPlay() const { return gm->parentObj->transform()->childCount(); }
    // A pull back from the middle of the screen: down by `pixels`, aside by `aside`.
    void Pull(float pixels, float aside = 0, int frames = 12) {
        const Vector2 from{540, 900};
        // Screen y grows upward, so pulling down subtracts: Pull(200, 150) drags from (540, 900)
        // to (690, 700).
        w.Drag(from, from + Vector2{aside, -pixels}, frames);
    }
};

// A new world for each level keeps the layouts apart: a level starts from its own stored index
// with no wins behind it.
TEST(DominoSmashTest, EveryLayoutFallsCompletelyFromAStraightPullAndTheNextLevelIsBuilt) {
    const int levels = static_cast<int>(Layouts().size());
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        Game g(level);
        ASSERT_NE(g.gm, nullptr) << g.w.failure();
        ASSERT_EQ(g.gm->index, level);
        ASSERT_EQ(g.gm->gameTiles.size(), Layouts()[static_cast<size_t>(level)].size());
        g.Pull(140);
        g.w.RunFrames(3);
        EXPECT_EQ(g.aim()->launches, 1);
        // A tile leaves gameTiles when another tile strikes it, so an empty list means that the
        // chain reached the end.
        ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->gameTiles.empty(); }, 60 * 12))
            << g.gm->gameTiles.size() << " tiles never struck by another";
        // The win is judged some time after the last tile is struck, hence a second wait with its
        // own limit.
        ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->levelsWon == 1; }, 60 * 8)) << "the win was never judged";
        // The layouts wrap round: if there are twelve, winning index 11 leads to index 0.
        const int next = (level + 1) % levels;
        EXPECT_EQ(g.gm->index, next);
        EXPECT_EQ(PlayerPrefs::GetInt(kLevelKey, -1), next);
        // The number shown counts wins rather than naming the layout. Each world starts fresh, so
        // one win reads "Level 2" whichever layout was played, even the last one, which wraps to
        // index 0.
        EXPECT_EQ(g.gm->levelText->text, "Level 2");
        EXPECT_EQ(PlayerPrefs::GetInt(kLevelNumberKey), 2);
        // The replaced copy is gone: only the new layout is in play, with all its tiles standing.
        g.w.Frame();
        EXPECT_EQ(g.copiesInPlay(), 1);
        EXPECT_EQ(g.gm->currentLevel->transform()->childCount(),
                  static_cast<int>(Layouts()[static_cast<size_t>(next)].size()));
        EXPECT_EQ(g.gm->gameTiles.size(), Layouts()[static_cast<size_t>(next)].size());
        EXPECT_TRUE(g.w.Errors().empty());
    }
}

// The toggle works the other way round from its key's name: a stored 0 leaves it off and the tiles
// buzz, while a stored 1 turns it on and silences them.
TEST(DominoSmashTest, TheRunFallsInOrderAndEachTileBuzzesOnceWhileTheToggleIsOff) {
    Game g(0, {{kit::kVibrationKey, 0}});
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    EXPECT_FALSE(g.gm->_vibrate->isOn());
    auto* sim = dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
    ASSERT_NE(sim, nullptr);
    // Drops pulses recorded on the way in, so that the count at the end belongs to the run alone.
    sim->pulses.clear();
    // These plain pointers are valid as long as this level copy stands. The six seconds simulated
    // below must therefore end before the win swaps in the next layout, as the tiles are read
    // again after the loop.
    std::vector<engine::Transform*> tiles;
    for (int i = 0; i < g.gm->currentLevel->transform()->childCount(); ++i)
        tiles.push_back(g.gm->currentLevel->transform()->GetChild(i));
    // Holds the frame in which each tile tipped, with -1 for one that still stands.
    std::vector<int> fellAt(tiles.size(), -1);
    g.Pull(140);
    bool struck = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        g.w.Frame();
        if (!struck && g.player()->isHitted) {
            struck = true;  // the first tile, struck by the character alone, still counts as standing
            EXPECT_EQ(g.gm->gameTiles.size(), tiles.size());
        }
        // The dot product is the cosine of the tilt, so below 0.98 means leaning more than about
        // 11.5 degrees. The check for a negative entry keeps the first such frame and ignores
        // later ones.
        for (size_t i = 0; i < tiles.size(); ++i)
            if (fellAt[i] < 0 && Vector3::Dot(tiles[i]->up(), Vector3::up) < 0.98f) fellAt[i] = frame;
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Must stop the test, since a -1 left in the list would make the comparison of neighbours
        // meaningless.
        ASSERT_GE(fellAt[i], 0) << "tile " << i << " still stands";
        if (i > 0) {
            // Equal frames are allowed, because two neighbours can pass the tilt limit within the
            // same frame.
            EXPECT_GE(fellAt[i], fellAt[i - 1]) << "tile " << i << " tipped before the one in front of it";
        }
        // Child 0 is the tile's lit look. The first tile is let off, as it is struck by the
        // character and not by another tile.
        EXPECT_TRUE(tiles[i]->GetChild(0)->gameObject()->activeSelf() || i == 0) << "tile " << i << " not lit";
    }
    EXPECT_TRUE(struck);
    EXPECT_GT(fellAt.back(), fellAt.front() + 20);  // one after another, not all at once
    EXPECT_TRUE(g.gm->gameTiles.empty());
    // The character struck the first tile: it is dizzy and can no longer aim.
    EXPECT_TRUE(g.player()->transform()->GetChild(1)->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(g.aim()->enabled());
    size_t timed = 0;
    // Counts the timed pulses of 10 milliseconds; other pulses are left out. The total equals the
    // number of tiles, so the first one, struck by the character, buzzes too.
    for (const auto& p : sim->pulses) timed += p.timed && p.milliseconds == 10;
    EXPECT_EQ(timed, tiles.size());
    EXPECT_EQ(PlayerPrefs::GetInt(kit::kVibrationKey), 0);
}

TEST(DominoSmashTest, TheToggleStartsFromTheStoredPreferenceAndSilencesTheTiles) {
    for (int stored : {1, 0}) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        Game g(0, {{kit::kVibrationKey, stored}});
        ASSERT_NE(g.gm, nullptr) << g.w.failure();
        EXPECT_EQ(g.gm->_vibrate->isOn(), stored == 1);
        // The player flips it: the preference follows.
        g.w.TapRect(g.gm->_vibrate.get());
        EXPECT_EQ(g.gm->_vibrate->isOn(), stored == 0);
        EXPECT_EQ(PlayerPrefs::GetInt(kit::kVibrationKey), stored == 0 ? 1 : 0);
        // Runs for the start value 0, where the tap has just turned the toggle on, so this is the
        // silent case.
        if (stored == 0) {
            auto* sim = dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
            // Cleared after the tap, so a pulse from pressing the toggle itself is not blamed on
            // the tiles.
            sim->pulses.clear();
            g.Pull(140);
            ASSERT_TRUE(g.w.RunUntil([&] { return g.gm->gameTiles.empty(); }, 60 * 8));
            // Half a second more catches a pulse that would come after the last tile is struck.
            g.w.RunFor(0.5f);
            // Timed pulses are what the tiles give; an untimed one may still occur here.
            for (const auto& p : sim->pulses) EXPECT_FALSE(p.timed);
            EXPECT_EQ(PlayerPrefs::GetInt(kit::kVibrationKey), 1);
        }
    }
}

TEST(DominoSmashTest, APullOfTwelvePixelsLaunchesNothingAndALongPullGivesTheFixedForce) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    AimManager* aim = g.aim();
    // An 11 pixel pull must leave the aim as if untouched: no launch, no force, a flat arrow, and
    // still ready for the next pull.
    g.Pull(11);
    g.w.RunFor(0.5f);
    EXPECT_EQ(aim->launches, 0);
    EXPECT_TRUE(aim->_canPull);
    EXPECT_FALSE(aim->_pulling);
    EXPECT_EQ(aim->_force, 0);
    EXPECT_EQ(aim->AimObj->localScale().z, 0);

    const Vector2 from{540, 900};
    // The drag is taken step by step here, because Pull releases at its end and the force could
    // not be read in between.
    g.w.Press(from);
    g.w.Frame();
    g.w.Move(from + Vector2{0, -400});
    g.w.Frame();
    EXPECT_FLOAT_EQ(aim->_force, 999.9f);
    EXPECT_FLOAT_EQ(aim->AimObj->localScale().z, 2.9f);
    // Easing back from 400 to 120 pixels brings the arrow from 2.9 down to 1.5. The force follows
    // where the finger is now, not the furthest point it reached.
    g.w.Move(from + Vector2{0, -120});
    g.w.Frame();
    EXPECT_FLOAT_EQ(aim->_force, 1.5f * aim->_forceMultiplier);
    EXPECT_FLOAT_EQ(aim->AimObj->localScale().z, 1.5f);
    g.w.Release(from + Vector2{0, -120});
    g.w.RunFrames(3);
    EXPECT_EQ(aim->launches, 1);
    // One launch per character: after a shot that counted, a further pull is refused.
    EXPECT_FALSE(aim->_canPull);
    EXPECT_EQ(aim->AimObj->localScale().z, 0);
    EXPECT_GT(aim->rb->velocity().z, 3);
}

TEST(DominoSmashTest, APullAsideTurnsTheCharacterAndAMissSetsTheSameLevelUpAgain) {
    Game g(0);
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    // These references turn empty when their object is destroyed, which the checks at the end rely
    // on. A plain pointer would dangle there.
    engine::Ref<GameObject> first = g.player()->gameObject();
    engine::Ref<GameObject> firstCopy = g.gm->currentLevel;
    // Pulled down and to the right: the character turns to the pull and flies up and to the left.
    g.Pull(200, 150);
    g.w.RunFrames(3);
    const Vector3 v = g.aim()->rb->velocity();
    EXPECT_LT(v.x, -2);
    EXPECT_GT(v.z, 2);
    // The aim line bounced off the left wall.
    auto* line = first->GetComponentInChildren<RayCastReflection>();
    // Three points mean at least one bounce: the start, the hit on the wall and the next end. The
    // assert also guards the read of points[1].
    ASSERT_GE(line->points.size(), 3u);
    EXPECT_NEAR(line->points[1].x, -4.6f, 0.05f);
    // The player is tested for null first, as the old character may be gone before the new one
    // registers itself.
    ASSERT_TRUE(g.w.RunUntil([&] { return g.player() && g.player()->gameObject() != first.get(); }, 60 * 12))
        << "the missed shot was never judged";
    g.w.Frame();
    EXPECT_EQ(g.gm->index, 0);
    EXPECT_EQ(g.gm->levelsWon, 0);
    EXPECT_FALSE(firstCopy);  // the replaced copy is destroyed, not kept switched off
    EXPECT_EQ(g.copiesInPlay(), 1);
    EXPECT_EQ(g.gm->gameTiles.size(), Layouts()[0].size());
    EXPECT_FALSE(first);  // one character, the new one
    EXPECT_EQ(g.gm->playerParent->childCount(), 1);
    EXPECT_TRUE(g.aim()->_canPull);
}

TEST(DominoSmashTest, TheBackgroundAndCharacterFollowTheStoredChoiceClampedToWhatExists) {
    Game g(-3, {{kBackgroundKey, 42}, {kLookKey, 99}});
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    EXPECT_EQ(g.gm->index, 0);
    // The clamped level is written back over the stored -3, unlike the look below, whose stored 99
    // stays as it was.
    EXPECT_EQ(PlayerPrefs::GetInt(kLevelKey), 0);
    // The last background and its character, then the stored choice wraps round to the first.
    EXPECT_EQ(g.player()->gameObject()->name, CharacterCopyName(kCharacters - 1));
    // Background, fog and bottom cube share one index, and just the chosen one of each is on.
    for (int i = 0; i < kCharacters; ++i) {
        EXPECT_EQ(g.gm->BGs[static_cast<size_t>(i)]->activeSelf(), i == kCharacters - 1) << i;
        EXPECT_EQ(g.gm->fog[static_cast<size_t>(i)]->activeSelf(), i == kCharacters - 1) << i;
        EXPECT_EQ(g.gm->bottomCube[static_cast<size_t>(i)]->activeSelf(), i == kCharacters - 1) << i;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(kBackgroundKey), 0);
    // The look is the last there is.
    const auto& looks = g.player()->Bucas;
    // Written as i + 1 == size rather than i == size - 1, which would wrap round for an empty list
    // of unsigned size.
    for (size_t i = 0; i < looks.size(); ++i) EXPECT_EQ(looks[i]->activeSelf(), i + 1 == looks.size()) << i;
    EXPECT_EQ(PlayerPrefs::GetInt(kLookKey), 99);  // read only
    EXPECT_TRUE(g.w.Errors().empty());
    // An out of range value is a note in the log, not an error.
    EXPECT_TRUE(g.w.log().Contains("DominoSmashLevel_BG"));

    // A restart shows the stored background, and does not advance it.
    g.gm->restartMyLevel();
    g.w.RunFor(0.7f);
    EXPECT_EQ(g.player()->gameObject()->name, CharacterCopyName(0));
    EXPECT_TRUE(g.gm->BGs[0]->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(kBackgroundKey), 0);
    ASSERT_TRUE(g.w.PressHome()) << g.w.failure();

    // The next visit goes on from the stored background and level.
    PlayerPrefs::SetInt(kLookKey, 1);
    ASSERT_NE(g.w.EnterFromTile("Domino Smash"), nullptr) << g.w.failure();
    g.w.Frame();
    EXPECT_EQ(PlayerController::instance->gameObject()->name, CharacterCopyName(0));
    EXPECT_TRUE(PlayerController::instance->Bucas[1]->activeSelf());
    // Entering shows the stored background and then stores the following one: 0 was shown, so 1 is
    // kept for the next visit. The checks here use the static instance, because g.gm belongs to
    // the visit that ended.
    EXPECT_EQ(PlayerPrefs::GetInt(kBackgroundKey), 1);
}

TEST(DominoSmashTest, GravityAndAmbientLightAreTheGamesWhileItRunsAndGivenBackOnLeaving) {
    Game g;
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -40, 0));
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(engine::RenderSettings::ambientEquatorColor, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(engine::RenderSettings::ambientGroundColor, engine::Color(0, 0, 0, 1));
    ASSERT_TRUE(g.w.PressHome()) << g.w.failure();
    EXPECT_TRUE(g.w.AtHome());
    // Compared as a list of differences, so a failure prints which settings were not given back.
    EXPECT_EQ(g.atHome.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{});
    EXPECT_EQ(GameManager_DominoSmash::instance.get(), nullptr);
    EXPECT_EQ(PlayerController::instance.get(), nullptr);
}

TEST(DominoSmashTest, TheCharacterAimsAtTheDominoesOnTheMeadow) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Game g(1, {{kBackgroundKey, 0}}, {.drawOnlyScreenshots = true});
    ASSERT_NE(g.gm, nullptr) << g.w.failure();
    const Vector2 from{540, 900};
    g.w.Press(from);
    g.w.Frame();
    // The finger stays down while the picture is taken, so the scene is captured in mid-aim.
    g.w.Move(from + Vector2{-60, -150});
    g.w.RunFrames(3);
    auto shot = g.w.Screenshot("dominosmash_aim.png");
    const Layout& l = Layouts()[1];
    // The sample points are given in world space and taken from the layout itself, so they follow
    // the first tile if the layout is edited.
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the face of a yellow domino", kit::testing::AroundWorld({l[0].x, 0.4f, l[0].z - 0.1f}, 5),
                engine::Color(1.f, 0.86f, 0.11f), 0.15f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the meadow floor", kit::testing::AroundWorld({-2.5f, 0, 8}, 12),
                                               art::ThemeOf(0).floorA, 0.25f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the white wall", kit::testing::AroundWorld({4.8f, 0.9f, 2}, 3),
                                               engine::Color(0.98f, 0.98f, 0.99f), 0.25f, 0.4f}));
    const Vector3 body = g.player()->transform()->position();
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the orange character", kit::testing::AroundWorld(body + Vector3{0.3f, 0, 0}, 3),
                                       art::CharacterColour(0), 0.3f, 0.3f}));
    // Lifts the finger where it was held, so the touch does not stay open when the world goes.
    g.w.Release(from + Vector2{-60, -150});
}

}  // namespace
}  // namespace games::dominosmash
