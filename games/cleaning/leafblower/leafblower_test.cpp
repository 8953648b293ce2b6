// Leaf blower played on the fixed clock: the blower following a held finger within its ranges, the
// lawn swept until a fresh set comes, the set's count (all but one, each leaf once), the push along
// +z whatever the blower faces, the frame rate given back, and the lawn before and after.
#include "games/cleaning/leafblower/leafblower.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/render/quality.h"
#include "games/cleaning/leafblower/leafblower_art.h"
#include "games/common/testing/game_test.h"

namespace games::leafblower {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Shared set-up: a test calls Enter first, since manager and blower stay null until then and the
// helpers use them unchecked.
class LeafBlowerTest : public ::testing::Test {
protected:
    // Opens the game from its tile and collects the live objects. A negative count keeps the
    // template's own thirty; zero is a real case, hence the comparison with >= 0. The template has
    // to be edited before entering, because the set in play comes from it.
    LeafBlowerManager* Enter(int totalLeafs = -1) {
        if (totalLeafs >= 0)
            w.EditTemplate("Leaf Blower", [&](GameObject* root) {
                // Changes just the number the set counts against. The thirty leaf objects remain,
                // so a case of 4 still has plenty to move.
                root->GetComponent<LeafBlowerManager>()->LeafsParent->GetComponent<LeafsManager>()->TotalLeafs =
                    totalLeafs;
            });
        tree = w.EnterFromTile("Leaf Blower");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFor(0.2f);
        manager = LeafBlowerManager::instance.get();
        blower = BlowerMovement::instance.get();
        return manager;
    }
    LeafsManager* Set() const {
        return manager->_Currentleafs ? manager->_Currentleafs->GetComponent<LeafsManager>() : nullptr;
    }
    // Needs a set in play. The pointers belong to that set and dangle once it is replaced, so
    // fetch them again after a completion.
    std::vector<Leaf*> Leaves() const { return manager->_Currentleafs->GetComponentsInChildren<Leaf>(); }
    static Vector2 Screen(float x, float z) { return GameWorld::ScreenOf(Vector3(x, 0, z)); }
    // Moves a leaf to a lawn-local point and lets a physics step see it.
    void PutLeaf(Leaf* leaf, float x, float z) {
        // Moves the body rather than the transform, so physics takes the new place as its own. The
        // point is given in the set's space, as the leaf's ranges are, and converted to world.
        leaf->GetComponent<engine::Rigidbody>()->SetPosition(
            leaf->transform()->parent()->TransformPoint(Vector3(x, 0.03f, z)));
        w.RunFrames(2);
    }

    GameWorld w;
    GameObject* tree = nullptr;
    LeafBlowerManager* manager = nullptr;
    BlowerMovement* blower = nullptr;
};

TEST_F(LeafBlowerTest, AHeldFingerSweepsTheLawnUntilAFreshSetIsLaidOut) {
    // Read before entering, as the game sets its own frame rate and the last checks compare
    // against these after going home.
    int rateBefore = engine::Application::targetFrameRate();
    int vsyncBefore = engine::QualitySettings::vSyncCount;
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    ASSERT_NE(Set(), nullptr);
    EXPECT_TRUE(manager->_Currentleafs->activeSelf());
    ASSERT_EQ(Leaves().size(), 30u);
    // A Ref turns false when its object is destroyed, so this doubles as the sign that the set was
    // replaced and as the condition that ends the sweep.
    engine::Ref<GameObject> first = manager->_Currentleafs;

    // Columns from the deck up to the flower bed, over and over, until the lawn is cleared.
    bool down = false;
    int frames = 0;
    // Eight columns 1.2 apart against a nozzle 1.8 wide, so neighbours overlap by 0.6 and leave no
    // untouched strip. The bound of 4.21 lets the last column through despite rounding. Six passes
    // cap the run if the lawn is never cleared.
    for (int pass = 0; pass < 6 && first; ++pass)
        for (float x = -4.2f; x <= 4.21f && first; x += 1.2f)
            for (float z = -7.5f; z <= 5.f && first; z += 0.12f, ++frames) {
                if (!down)
                    w.Press(Screen(x, z)), down = true;
                else
                    w.Move(Screen(x, z));
                // By the fourth step the finger is at x = -4.2, z = -7.14, inside both ranges, so
                // the blower should sit right under it with no clamping.
                if (frames == 3) {
                    EXPECT_TRUE(blower->isMoving);
                    EXPECT_TRUE(blower->BlowerCollider->enabled());
                    EXPECT_FALSE(blower->_BlowerSound->mute);
                    EXPECT_TRUE(blower->_BlowerParticle->activeSelf());
                    EXPECT_NEAR(blower->transform()->position().x, x, 0.01f);
                    EXPECT_NEAR(blower->transform()->position().z, z, 0.01f);
                    EXPECT_FLOAT_EQ(blower->transform()->position().y, BlowerMovement::kAimHeight);
                }
            }
    EXPECT_FALSE(first) << "the swept set is replaced";
    ASSERT_NE(Set(), nullptr);
    EXPECT_NE(manager->_Currentleafs.get(), nullptr);
    // The fresh set must start its own count rather than carry on from the old one.
    EXPECT_EQ(Set()->LeavesOfOfBlowerRange, 0);
    EXPECT_TRUE(w.log().Contains("Level Completed..........."));
    w.Release(Screen(0, 0));
    EXPECT_FALSE(blower->isMoving);
    EXPECT_FALSE(blower->BlowerCollider->enabled());
    EXPECT_TRUE(blower->_BlowerSound->mute);
    EXPECT_FALSE(blower->_BlowerParticle->activeSelf());
    EXPECT_TRUE(w.Errors().empty());

    ASSERT_TRUE(w.PressHome());
    EXPECT_EQ(engine::Application::targetFrameRate(), rateBefore);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, vsyncBefore);
}

TEST_F(LeafBlowerTest, TheBlowerStaysInItsRangesAndHoldsStillWhenNotAllowed) {
    ASSERT_NE(Enter(), nullptr);
    w.Press(Screen(0, 0));
    // One point beyond both lower limits and one beyond both upper limits, so the two cover the
    // four clamps.
    for (Vector2 far : {Screen(-9, -12), Screen(9, 12)}) {
        // Shifts by one pixel a step so that each call is a real movement and not a repeat of the
        // same position.
        for (int k = 0; k < 3; ++k) w.Move(far + Vector2(k, 0));
        Vector3 p = blower->transform()->localPosition();
        EXPECT_GE(p.x, blower->Range_X.x);
        EXPECT_LE(p.x, blower->Range_X.y);
        EXPECT_GE(p.z, blower->Range_Z.x);
        EXPECT_LE(p.z, blower->Range_Z.y);
        EXPECT_FLOAT_EQ(p.y, BlowerMovement::kAimHeight);
    }
    w.Release(Screen(0, 0));
    // Forbidden only after the finger is up, so the press that follows tests a new touch and not
    // the end of an old one.
    blower->_MoveAllowedUpdate(false);
    Vector3 held = blower->transform()->position();
    w.Press(Screen(-2, -2));
    w.Move(Screen(-2.5f, -2));
    EXPECT_FALSE(blower->isMoving);
    EXPECT_EQ(blower->transform()->position(), held);
    w.Release(Screen(-2.5f, -2));
}

// A set's nominal count and the number of leaves that must leave before it is replaced.
struct SetCase {
    int totalLeafs;
    int leavesToComplete;
};

class LeafSetCount : public LeafBlowerTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(LeafSetCount, ASetIsReplacedWhenAllButOneHaveLeftEachCountedOnce) {
    const SetCase c = GetParam();
    ASSERT_NE(Enter(c.totalLeafs), nullptr);
    engine::Ref<GameObject> set = manager->_Currentleafs;
    std::vector<Leaf*> leaves = Leaves();
    // The first leaf out, back in and out again counts once.
    PutLeaf(leaves[0], 0, 7.5f);
    // Skipped when one leaf is enough: the set would already be gone after the first move, and
    // leaves[0] with it. The second exit is through another side, x = -5 against a limit of -4.6.
    if (c.leavesToComplete > 1) {
        PutLeaf(leaves[0], 0, 0);
        PutLeaf(leaves[0], -5.f, 0);
        EXPECT_EQ(Set()->LeavesOfOfBlowerRange, 1);
    }
    // Alternates the way out: odd leaves go to x = 5, past 4.6, and even ones to z = -7, past
    // -6.5, so more than one edge is tried. The set must still be there before each move, which
    // catches a count that finishes early.
    for (int k = 1; k < c.leavesToComplete; ++k) {
        EXPECT_TRUE(set) << "still the first set before leaf " << k + 1;
        PutLeaf(leaves[static_cast<size_t>(k)], k % 2 ? 5.f : 0.f, k % 2 ? 0.f : -7.f);
    }
    w.RunFrames(2);
    EXPECT_FALSE(set) << "replaced once " << c.leavesToComplete << " leaves have left";
    ASSERT_NE(Set(), nullptr);
    EXPECT_FALSE(Set()->IsCompleted);
}

// The threshold is one less than the total but at least one: 4 needs 3 and 2 needs 1, while 1 and
// 0 both still need one leaf to go.
INSTANTIATE_TEST_SUITE_P(LeafBlower, LeafSetCount,
                         ::testing::Values(SetCase{4, 3}, SetCase{2, 1}, SetCase{1, 1}, SetCase{0, 1}));

TEST_F(LeafBlowerTest, LeavesArePushedAlongPlusZWhateverWayTheBlowerFaces) {
    ASSERT_NE(Enter(), nullptr);
    // Turned a quarter, the blower's own forward is along x, so a push that followed its facing
    // would show up in the x velocity checked at the end.
    blower->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Leaf* leaf = Leaves()[0];
    auto* body = leaf->GetComponent<engine::Rigidbody>();
    Blower* blow = blower->BlowerCollider->GetComponent<Blower>();
    // The contact is built by hand and passed straight to the handler, so the result does not
    // depend on the nozzle really touching the leaf.
    engine::Collision contact;
    contact.collider = leaf->GetComponent<engine::Collider>();
    contact.rigidbody = body;
    engine::ContactPoint point;
    point.point = leaf->transform()->position();
    contact.contacts.push_back(point);
    // Not blowing: no push. (A force lasts one physics step: give it one in every frame.)
    for (int k = 0; k < 3; ++k) {
        blow->OnCollisionStay(contact);
        w.RunFrames(1);
    }
    EXPECT_NEAR(body->velocity().z, 0.f, 1e-3f);
    // Set directly, without a finger, because this flag is what decides whether the handler
    // pushes.
    blower->isMoving = true;
    for (int k = 0; k < 3; ++k) {
        blow->OnCollisionStay(contact);
        w.RunFrames(1);
    }
    EXPECT_GT(body->velocity().z, 0.1f);
    EXPECT_NEAR(body->velocity().x, 0.f, 0.05f);
    blower->isMoving = false;
}

TEST_F(LeafBlowerTest, LeavesOnTheLawnBeforeAndGrassWhereTheBlowerWentAfter) {
    // Pictures need a renderer; without one the test is skipped rather than failed.
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    ASSERT_NE(Enter(), nullptr);
    // Gather a few leaves in one spot, for a known picture.
    std::vector<Leaf*> leaves = Leaves();
    // Two rows of three: x = -2.3, -1.8 and -1.3, at z = -1.2 and then -0.6. The second leaf lies
    // right on the point sampled below.
    for (int k = 0; k < 6; ++k) PutLeaf(leaves[static_cast<size_t>(k)], -2.3f + 0.5f * (k % 3), -1.2f + 0.6f * (k / 3));
    w.RunFor(0.5f);
    auto before = w.Screenshot("leaf_blower_before.png");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(NotBlank(*before));
    engine::Color pile = MeanColour(*before, AroundWorld({-1.8f, 0.05f, -1.2f}, 6));
    EXPECT_GT(pile.r, pile.g) << "autumn leaves over the green lawn";
    // Blow up through the pile.
    w.Press(Screen(-1.7f, -5.f));
    // Ninety steps carry the finger from z = -5 to about 3, so the blower ends well past the pile
    // and does not cover the spot that is sampled again.
    for (int k = 0; k < 90; ++k) w.Move(Screen(-1.8f + 0.1f * std::sin(k * 0.5f), -5.f + 0.09f * k));
    w.RunFor(0.6f);
    auto blowing = w.Screenshot("leaf_blower_after.png");
    w.Release(Screen(-1.7f, 3.f));
    ASSERT_NE(blowing, nullptr);
    engine::Color grass = MeanColour(*blowing, AroundWorld({-1.8f, 0.05f, -1.2f}, 6));
    EXPECT_GT(grass.g, grass.r + 0.15f) << "the lawn shows where the pile was";
    // The offset lands on the housing's orange rim: at 125 texels a unit it is about texel (162,
    // 62) of the blower picture, right of the dark panel that ends at 146.
    EXPECT_TRUE(RegionIs(
        *blowing, {"the orange blower", AroundWorld(blower->transform()->position() + Vector3(0.5f, 0, -0.5f), 5),
                   engine::Color(0.95f, 0.5f, 0.15f), 0.2f, 0.4f}));
}

}  // namespace
}  // namespace games::leafblower
