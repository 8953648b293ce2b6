// Go farming played on the fixed clock: the mower steered by a held finger mowing the whole field,
// the metre counter's multiples of 214, the next field, the things it must not steer to, its own
// height, the home reset, the vibration moments, the sounds, and the field before and after.
#include "games/cleaning/lawnmower/lawnmower.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"

namespace games::lawnmower {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Shared set-up for the tests below. Enter must run first: it fills tree, cutter and steer, and
// the helpers dereference cutter without a check. Tiles reads cutter->currentField afresh on each
// call, so it follows the game to the next field.
class GoFarmingTest : public ::testing::Test {
protected:
    // Failures are recorded with EXPECT because ASSERT cannot leave a function that returns a
    // value. A failed entry comes back as null, and each test stops on that with its own
    // ASSERT_NE.
    cubechase* Enter() {
        tree = w.EnterFromTile("Go Farming");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(1);
        cutter = tree ? tree->GetComponentInChildren<cubechase>() : nullptr;
        steer = tree ? tree->GetComponentInChildren<LookForward>() : nullptr;
        return cutter;
    }
    std::vector<GameObject*> Tiles() const {
        std::vector<GameObject*> out;
        for (auto* t : cutter->currentField->GetComponentsInChildren<engine::Transform>())
            if (t->gameObject()->CompareTag("grass")) out.push_back(t->gameObject());
        return out;
    }
    Vector3 Mower() const { return cutter->transform()->position(); }
    std::string Meter() const { return cutter->_cuttingMeter->text; }
    static Vector2 Screen(Vector3 p) { return GameWorld::ScreenOf(p); }
    // Cuts a tile as the mower's touch would, and lets its cut land.
    void Touch(GameObject* tile) {
        // The trigger handler is called directly, so the mower need not be anywhere near the tile.
        cutter->OnTriggerEnter(tile->GetComponent<engine::Collider>());
        w.RunFrames(1);
    }
    // A finger held on the field, moved in columns from the near end to the far end and back.
    void MowColumns() {
        bool down = false;
        int column = 0;
        // Eight columns one unit apart, at x from -3.6 to 3.4; the next step, 4.4, is past the
        // limit.
        for (float x = -3.6f; x <= 3.61f; x += 1.0f, ++column)
            for (int k = 0; k <= 90; ++k) {
                float t = static_cast<float>(k) / 90.f;
                // Even columns run z from -5 to 6 and odd ones back from 6 to -5, so a column
                // starts at the end where the last one stopped and the held finger only shifts
                // sideways. At k = 45, t is 0.5 and z is 0.5 both ways, with the finger 0.8
                // further on at 1.3.
                float z = column % 2 ? 6.f - 11.f * t : -5.f + 11.f * t;
                Vector2 at = Screen(Vector3(x, 0, z + 0.8f));
                if (!down)
                    w.Press(at), down = true;
                else
                    w.Move(at);
            }
        w.Release(Screen(Mower()));
    }
    // Holds the finger on each tile still standing until the mower has cut it, all but `keep` of them.
    void MowWhatIsLeft(size_t keep) {
        for (GameObject* tile : Tiles()) {
            // Counted again before each tile, since the mower may cut others on its way to one.
            // With keep at 12 the loop ends once 12 or fewer stand.
            if (GameObject::FindGameObjectsWithTag("grass").size() <= keep) return;
            if (!tile->activeSelf()) continue;
            // A Ref turns null when its object is destroyed, so the wait ends whether the cut
            // hides the tile or removes it.
            engine::Ref<GameObject> ref = tile;
            w.Press(Screen(tile->transform()->position()));
            w.RunUntil([&] { return !ref || !ref->activeSelf(); }, 240);
            w.Release(Screen(tile->transform()->position()));
        }
    }

    GameWorld w;
    GameObject* tree = nullptr;
    cubechase* cutter = nullptr;
    LookForward* steer = nullptr;
};

// Follows the counter over a whole field of 432 tiles: it steps at 4 cuts (428 left), 218 cuts
// (214 left) and 432 cuts (none left), hence 2 m after the columns and 3 m at the end.
TEST_F(GoFarmingTest, TheMowerMowsTheWholeFieldAndTheNextFieldComesIn) {
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(Meter(), "0 m");
    ASSERT_EQ(Tiles().size(), 432u);
    // Held as a Ref, not a plain pointer, so the test can later ask whether the field object still
    // exists.
    engine::Ref<GameObject> field = cutter->currentField;
    float height = Mower().y;
    MowColumns();
    size_t left = GameObject::FindGameObjectsWithTag("grass").size();
    EXPECT_LT(left, 100u) << "the columns mow most of the field";
    EXPECT_EQ(Meter(), "2 m") << "428 and 214 tiles left are the first multiples of 214";
    EXPECT_FLOAT_EQ(Mower().y, height);
    // The mower may turn only about the vertical; a nose tipped toward the ground point would give
    // forward a y part.
    EXPECT_NEAR(cutter->transform()->forward().y, 0.f, 1e-4f);
    std::vector<GameObject*> tiles = Tiles();
    MowWhatIsLeft(12);
    // The last tiles cut by a touch with the mower parked off the field, so the next field starts whole.
    cutter->transform()->SetPosition(Vector3(0, Mower().y, -7.f));
    w.RunFrames(2);
    ASSERT_TRUE(field) << "a few tiles are left for the touches";
    for (GameObject* tile : tiles)
        if (tile->activeSelf()) Touch(tile);
    w.RunFrames(2);
    EXPECT_FALSE(field) << "the mown field is gone";
    ASSERT_NE(cutter->currentField.get(), nullptr);
    EXPECT_EQ(cutter->currentField->transform()->parent()->gameObject()->tag(), "FarmingGameNew");
    EXPECT_EQ(cutter->currentField->transform()->position(), cutter->vec);
    EXPECT_EQ(Tiles().size(), 432u);
    EXPECT_EQ(Meter(), "3 m") << "214 and 0 left are the next two; the counter goes on over fields";
    EXPECT_TRUE(w.Errors().empty());
}

// A field reduced to `tiles` tiles before play, so the steps are tried from different starting
// counts. The cut counts in afterCuts must rise, since the test carries on from the cuts already
// made.
struct FieldCase {
    int tiles;
    std::vector<std::pair<int, const char*>> afterCuts;  // the counter after that many cuts
};

class GoFarmingCounter : public GoFarmingTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(GoFarmingCounter, TheCounterRisesAtEachMultipleOf214AmongTheTilesLeft) {
    ASSERT_NE(Enter(), nullptr);
    std::vector<GameObject*> tiles = Tiles();
    const FieldCase& c = GetParam();
    // Surplus tiles are switched off rather than cut, so they leave the standing count without
    // going through the mower's trigger.
    for (size_t k = static_cast<size_t>(c.tiles); k < tiles.size(); ++k) tiles[k]->SetActive(false);
    int cut = 0;
    for (const auto& [cuts, meter] : c.afterCuts) {
        while (cut < cuts) Touch(tiles[static_cast<size_t>(cut++)]);
        EXPECT_EQ(Meter(), meter) << "after " << cuts << " cuts of " << c.tiles;
    }
}

// Each case checks the cut before the step, the step itself and the last cut but one: 428 - 213
// leaves 215 and 428 - 214 leaves 214, just as 300 - 85 leaves 215 and 300 - 86 leaves 214.
// Neither case empties the field; zero left is also a multiple and is tested below.
INSTANTIATE_TEST_SUITE_P(GoFarming, GoFarmingCounter,
                         ::testing::Values(FieldCase{428, {{213, "0 m"}, {214, "1 m"}, {427, "1 m"}}},
                                           FieldCase{300, {{85, "0 m"}, {86, "1 m"}, {299, "1 m"}}}));

TEST_F(GoFarmingTest, TheLastCutOfA428TileFieldShowsTwoMetres) {
    ASSERT_NE(Enter(), nullptr);
    std::vector<GameObject*> tiles = Tiles();
    for (size_t k = 428; k < tiles.size(); ++k) tiles[k]->SetActive(false);
    // These 427 cuts come with no frame run between them, and the counter must still step just
    // once, at 214 left. One tile then stands, and cutting it leaves 0, the second step.
    for (size_t k = 0; k < 427; ++k) cutter->OnTriggerEnter(tiles[k]->GetComponent<engine::Collider>());
    w.RunFrames(1);
    EXPECT_EQ(Meter(), "1 m");
    Touch(tiles[427]);
    EXPECT_EQ(Meter(), "2 m");
}

TEST_F(GoFarmingTest, TheMowerNeverSteersToTheBarnOrTheTrees) {
    ASSERT_NE(Enter(), nullptr);
    Vector3 before = Mower();
    GameObject* barn = w.Find("Barn");
    ASSERT_NE(barn, nullptr);
    w.Press(Screen(barn->transform()->position() + Vector3(0, 1.2f, 0)));
    w.RunFor(0.5f);
    EXPECT_EQ(Mower(), before);
    for (const auto& tyre : steer->_tyres) EXPECT_FALSE(tyre->enabled());
    w.Release(Screen(barn->transform()->position()));
    // The field is a target: it moves, turning to the point at its own height, tyres turning.
    Vector3 target(2.f, 0, 0.f);
    w.Press(Screen(target));
    w.RunFor(0.3f);
    EXPECT_NE(Mower(), before);
    EXPECT_FLOAT_EQ(Mower().y, before.y);
    for (const auto& tyre : steer->_tyres) EXPECT_TRUE(tyre->enabled());
    Vector3 facing = cutter->transform()->forward();
    // The target is lifted to the mower's height so that only the heading is compared; a dot
    // product above 0.99 means within about 8 degrees. The mower must still be short of the target
    // here, or the way would have no direction.
    Vector3 way = (Vector3(target.x, Mower().y, target.z) - Mower()).normalized();
    EXPECT_GT(Vector3::Dot(facing, way), 0.99f);
    w.Release(Screen(target));
    w.RunFrames(2);
    for (const auto& tyre : steer->_tyres) EXPECT_FALSE(tyre->enabled());
    EXPECT_TRUE(cutter->audiosource->mute);
}

TEST_F(GoFarmingTest, HomeResetsTheMowerAndHidesTheField) {
    ASSERT_NE(Enter(), nullptr);
    w.Press(Screen(Vector3(1, 0, 0)));
    w.RunFor(0.5f);
    // Called while the finger is still down and checked before another frame runs, so the held
    // finger cannot steer the mower again between the reset and the checks.
    cutter->HomeBtnPressed();
    EXPECT_EQ(cutter->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(cutter->transform()->localRotation(), engine::Quaternion::identity);
    EXPECT_FALSE(steer->shouldMove);
    EXPECT_FALSE(steer->isScreenTouched);
    EXPECT_FALSE(cutter->currentField->activeSelf());
    w.Release(Screen(Vector3(1, 0, 0)));
    ASSERT_TRUE(w.PressHome());
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(GoFarmingTest, EachCutIsAVibrationMomentAtMostEveryFifthOfASecond) {
    ASSERT_NE(Enter(), nullptr);
    std::vector<GameObject*> tiles = Tiles();
    // 7 is a marker that cannot be confused with the 0 or 1 written at a vibration moment: if it
    // survives a cut, no moment took place.
    engine::PlayerPrefs::SetInt("GlimmoraVibration", 7);
    EXPECT_TRUE(cutter->startVibrate);
    Touch(tiles[0]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 0) << "toggle off: the pulse plays";
    EXPECT_FALSE(cutter->startVibrate);
    engine::PlayerPrefs::SetInt("GlimmoraVibration", 7);
    Touch(tiles[1]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 7) << "no moment within 0.2 s";
    w.RunFor(0.25f);
    EXPECT_TRUE(cutter->startVibrate);
    cutter->_vibrate->SetIsOn(true);
    Touch(tiles[2]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 1) << "toggle on: vibration off";
    // On grass the cutting loop plays and the engine drops to its low volume; off it, back up.
    EXPECT_FALSE(cutter->audiosource->mute);
    EXPECT_FLOAT_EQ(cutter->machinesound->volume, cutter->machineSoundLowValue);
    // tiles[3] is not among the tiles touched above; leaving a tile silences the cutting loop
    // without a matching entry.
    cutter->OnTriggerExit(tiles[3]->GetComponent<engine::Collider>());
    EXPECT_TRUE(cutter->audiosource->mute);
    EXPECT_FLOAT_EQ(cutter->machinesound->volume, cutter->machineSoundHighValue);
    EXPECT_FALSE(cutter->isGrassTriggered);
}

TEST_F(GoFarmingTest, TallGrassBeforeAndAMownStripAfter) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    ASSERT_NE(Enter(), nullptr);
    // The spot lies on the strip the finger follows along x = 0, so the same patch is measured
    // tall first and mown later.
    Vector3 spot(0.f, 0.f, -1.f);
    auto before = w.Screenshot("go_farming_before.png");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(NotBlank(*before));
    engine::Color tall = MeanColour(*before, AroundWorld(spot, 14));
    EXPECT_TRUE(RegionIs(*before, {"the red mower", AroundWorld(Mower() + Vector3(0, 0.3f, 0.2f), 8),
                                   engine::Color(0.8f, 0.15f, 0.12f), 0.2f, 0.5f}));
    w.Press(Screen(Vector3(0, 0, -4.f)));
    // The finger goes from z = -4 to 1.94 in steps of 0.06, passing the spot at k = 50. Holding it
    // for a second afterwards gives the mower time to catch up.
    for (int k = 0; k < 100; ++k) w.Move(Screen(Vector3(0, 0, -4.f + 0.06f * k)));
    w.RunFor(1.f);
    w.Release(Screen(Vector3(0, 0, 2.f)));
    w.RunFrames(2);
    auto after = w.Screenshot("go_farming_after.png");
    ASSERT_NE(after, nullptr);
    // Both patches come from the same picture, the second three units to the side of the mown
    // strip, so a change of light between the two screenshots cannot pass for mowing.
    EXPECT_TRUE(Differ(*after, AroundWorld(spot, 14), AroundWorld(spot + Vector3(3.f, 0, 0), 14), 0.05f));
    engine::Color mown = MeanColour(*after, AroundWorld(spot, 14));
    EXPECT_GT(mown.r + mown.g + mown.b, tall.r + tall.g + tall.b) << "the mown strip is the lighter stubble";
}

}  // namespace
}  // namespace games::lawnmower
