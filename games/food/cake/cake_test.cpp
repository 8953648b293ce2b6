// The cake maker on the fixed clock: icing laid by a held finger, smoothed by the spatula, decorated
// in two stages with each kind of decoration, completed and replaced by the next cake; the global
// settings it changes, the stored shape index and its restart's faults.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "games/common/testing/game_test.h"
#include "games/food/cake/cake_art.h"
#include "games/food/cake/companions.h"
#include "games/food/cake/controller.h"

namespace games::cake {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;
using newGames::MouseClickInstantiate;

// The fixture holds one game world and the tree of the running game. The screen size is a
// constructor argument so that the screenshot fixture below can ask for a smaller one.
class CakeMakerTest : public ::testing::Test {
protected:
    explicit CakeMakerTest(int w = 1080, int h = 1920) : w({.width = w, .height = h}) {}

    // A failed entry is recorded without stopping, so callers check the returned pointer with
    // ASSERT. The frame after opening lets the new tree start before its instance is read.
    MouseClickInstantiate* Enter() {
        tree = w.EnterFromTile("Cake Maker");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(1);
        return MouseClickInstantiate::instance.get();
    }
    // Looks the instance up afresh on each call, because a restart replaces the object and a kept
    // pointer would refer to the destroyed one.
    static MouseClickInstantiate* C() { return MouseClickInstantiate::instance.get(); }
    float Top() const { return C()->currentcake->position().y + 5.f; }

    // Sweeps a held finger so that the icing rays (250 px above it) cross the cake, one frame per step.
    void Sweep(const std::function<bool()>& done, int maxFrames = 5000) {
        // Gives up silently after maxFrames, so callers assert the goal themselves. If done()
        // already holds, no finger goes down at all.
        bool down = false;
        const float top = 5.3f;
        for (int f = 0; f < maxFrames && !done(); ++f) {
            // A spiral over the whole top, then back and forth across the front of the side.
            const int phase = (f / 300) % 2;
            // A pass takes 300 frames, with t running from 0 to just under 1: frames 0 to 299
            // spiral, 300 to 599 sweep the side, then the pair repeats.
            const float t = (f % 300) / 300.f;
            Vector3 at;
            if (phase == 0) {
                // The square root spreads the spiral evenly over the area: at t = 0.25 the radius
                // is already 3.3, half of 6.6, which encloses a quarter of the disc.
                const float a = f * 0.21f, r = 6.6f * std::sqrt(t);
                at = Vector3(r * std::cos(a), top, r * std::sin(a));
            } else {
                // The angle swings between -2.8 and -0.4 radians, where the sine is negative, so z
                // stays negative and the point stays on the side facing the camera.
                const float a = -2.8f + 2.4f * (0.5f + 0.5f * std::sin(f * 0.13f));
                at = Vector3(7.1f * std::cos(a), 0.6f + 4.4f * t, 7.1f * std::sin(a));
            }
            // The finger goes 250 px under the wanted point, which cancels the offset of the rays.
            Vector2 p = GameWorld::ScreenOf(C()->currentcake->position() + at) - Vector2(0, 250);
            if (!down)
                w.Press(p), down = true;
            else
                w.Move(p);
            // Lifting between passes keeps the jump from the top to the side from being one long
            // drag; the next step presses again.
            if (f % 300 == 299) {
                w.Release(p);
                down = false;
            }
        }
        if (down) w.Release({540, 900});
        w.RunFrames(2);
    }
    bool ActiveNamed(const char* name) {
        GameObject* go = w.Find(name);
        return go && go->activeInHierarchy();
    }
    int ItemsShown(const char* spotTag) {
        int n = 0;
        for (GameObject* go : GameObject::FindGameObjectsWithTag(spotTag))
            if (go->transform()->childCount() > 0 &&
                go->transform()->GetChild(0)->localScale().x > art::ItemScale(art::Item::Pastry).x * 0.0f &&
                go->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>()->enabled())
                ++n;
        return n;
    }
    // Keeps only one decoration combination on every cake shape of the template (the others wait
    // aside in the template's switched-off holder).
    void KeepOnlyCombination(int keep) {
        // The edit goes to the template and not to a running tree, so it shows in the next tree
        // made from it: call this before entering or before a restart is due.
        w.EditTemplate("Cake Maker", [keep](GameObject* root) {
            engine::Transform* shapes = root->transform()->Find("Cakes");
            engine::Transform* spare = root->transform()->Find("Templates");
            for (int s = 0; s < shapes->childCount(); ++s) {
                engine::Transform* layout = shapes->GetChild(s)->Find("decorationItems");
                // The shapes use the same combination names and share one holder, so a parked item
                // carries its shape: Combination0 of shape 2 becomes Shape2/Combination0.
                const std::string prefix = "Shape" + std::to_string(s) + "/";
                // Child 0 is taken until none is left, because reparenting shortens the list; a
                // counting loop would step over siblings.
                while (layout->childCount() > 0) {
                    engine::Transform* c = layout->GetChild(0);
                    c->gameObject()->name = prefix + c->gameObject()->name;
                    c->SetParent(spare, false);
                }
                // The holder also has what an earlier call parked, which is how a call with 1
                // after a call with 0 finds its combination again.
                for (int i = 0; i < spare->childCount(); ++i) {
                    engine::Transform* c = spare->GetChild(i);
                    if (c->gameObject()->name != prefix + "Combination" + std::to_string(keep)) continue;
                    c->gameObject()->name = "Combination" + std::to_string(keep);
                    c->SetParent(layout, false);
                    break;
                }
            }
        });
    }
    // From the first icing to the decorated cake: returns false with the reason in a failure.
    void IceSmoothAndDecorate() {
        // At a time scale of 5, these 1.5 s are 7.5 s of game time, just past the wait.
        w.RunFor(1.5f);  // 7 s of game time before icing starts
        ASSERT_FALSE(C()->EnableSkew);
        Sweep([] { return C()->ButtonEnable->activeInHierarchy(); });
        ASSERT_TRUE(C()->ButtonEnable->activeInHierarchy()) << "icing stopped at " << C()->TouchImage->fillAmount;
        EXPECT_GE(C()->TouchImage->fillAmount, 0.96f);
        const size_t balls = C()->coloredSpheres.size();
        EXPECT_GE(balls, 400u);
        w.TapRect(C()->ButtonEnable->GetComponent<engine::RectTransform>());
        w.RunFrames(2);
        ASSERT_TRUE(C()->Spatula->activeInHierarchy());
        EXPECT_FALSE(C()->IceGun->activeInHierarchy());
        // The expected target is rounded up, less 1e-4 so that float error just above a whole
        // number does not add one: 11 balls give 6.6 and so 7.
        EXPECT_EQ(C()->smoothingTargetCount, static_cast<int>(std::ceil(0.6f * C()->coloredSpheres.size() - 1e-4f)));
        Sweep([] { return C()->smoothingCompleted; });
        ASSERT_TRUE(C()->smoothingCompleted) << C()->smoothedSphereCount << " of " << C()->smoothingTargetCount;
        EXPECT_TRUE(C()->currentcake->Find("Cake2")->gameObject()->activeInHierarchy());
        ASSERT_TRUE(C()->decorationBtn->activeInHierarchy());

        w.TapRect(C()->decorationBtn->GetComponent<engine::RectTransform>());
        // 0.7 s is 3.5 s of game time, short of the wait; the next 0.2 s bring it to 4.5 s, past
        // it.
        w.RunFor(0.7f);
        EXPECT_FALSE(C()->isDecorationStarted) << "the decoration waits 4 s of game time";
        w.RunFor(0.2f);
        ASSERT_TRUE(C()->isDecorationStarted);
        EXPECT_TRUE(C()->doneBtn->activeInHierarchy());
        // First stage: hold until its spots are filled, then lift; the second stage waits for the lift.
        const int first = C()->decorationItemsCount;
        w.Press({540, 1000});
        ASSERT_TRUE(w.RunUntil([] { return C()->isLastItem; }, 60 * 8)) << "the first stage never filled";
        EXPECT_GT(first, 0);
        w.RunFrames(30);
        EXPECT_FALSE(C()->decorationGun->GetComponent<Rotate>()->enabled())
            << "the second gun waits for a lifted finger";
        w.Release({540, 1000});
        w.RunFrames(2);
        w.Press({540, 1000});
        // Both conditions are awaited, so on return the restart is already scheduled and the
        // caller can wait for it.
        ASSERT_TRUE(
            w.RunUntil([] { return C()->Complete->activeInHierarchy() && C()->IsInvoking("RestartLevel"); }, 60 * 8))
            << "the second stage never completed";
        w.Release({540, 1000});
    }

    GameWorld w;
    GameObject* tree = nullptr;
};

TEST_F(CakeMakerTest, FromBareCakeToDecoratedCakesOfEveryKindRestartingWithTheNextShape) {
    KeepOnlyCombination(0);
    const Vector3 gravity = engine::Physics::gravity();
    const float timeScale = engine::Time::timeScale(), fixedStep = engine::Time::fixedDeltaTime();
    ASSERT_NE(Enter(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 5.f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -4.905f);
    EXPECT_EQ(C()->currentcake->gameObject()->name, "CakeShape0");
    // The index moves on at entry, not at completion: shape 0 is on screen and 1 is already
    // stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currentCakeIndex"), 1);

    IceSmoothAndDecorate();
    EXPECT_EQ(ItemsShown("cherry"), 6);
    EXPECT_EQ(ItemsShown("Umbrella"), 4);

    // The restart replaces the tree with the next shape; the second cake gets pastries and trees.
    KeepOnlyCombination(1);
    GameObject* old = tree;
    // The reference turns false when the object is destroyed, which the plain pointer cannot tell.
    engine::Ref<GameObject> oldRef(old);
    ASSERT_TRUE(w.RunUntil([&] { return !oldRef; }, 60 * 7)) << "no restart 25 s of game time after the completion";
    w.RunFrames(1);
    tree = shell::CurrentGame();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->name, "CakeMaker(Clone)");
    ASSERT_NE(C(), nullptr);
    EXPECT_EQ(C()->currentcake->gameObject()->name, "CakeShape1");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 5.f);
    IceSmoothAndDecorate();
    EXPECT_EQ(ItemsShown("Pasteri"), 5);
    EXPECT_EQ(ItemsShown("greenTree"), 3);

    // Leaving after the restart takes the running copy and puts the settings back.
    ASSERT_TRUE(w.PressHome()) << w.failure();
    w.RunFrames(3);
    EXPECT_EQ(MouseClickInstantiate::instance.get(), nullptr);
    EXPECT_EQ(GameObject::Find("CakeMaker(Clone)"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), timeScale);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), fixedStep);
    EXPECT_EQ(engine::Physics::gravity(), gravity);
}

TEST_F(CakeMakerTest, IcingSpacingAndTheSmoothingTarget) {
    ASSERT_NE(Enter(), nullptr);
    MouseClickInstantiate* c = C();
    // The first point has no predecessor and is accepted. 0.01 is refused and does not become the
    // last point, otherwise 0.02 would be just 0.01 away and refused too; it is measured from 0.
    EXPECT_TRUE(c->ShouldPlaceIcing({0, 20, 0}));
    EXPECT_FALSE(c->ShouldPlaceIcing({0.01f, 20, 0})) << "closer than 0.015 places nothing";
    EXPECT_TRUE(c->ShouldPlaceIcing({0.02f, 20, 0}));
    c->hasLastIcingPoint = false;  // a lifted finger forgets the last point
    EXPECT_TRUE(c->ShouldPlaceIcing({0.02f, 20, 0}));

    struct Case {
        int balls, target;
    };
    // Six tenths rounded up, and at least 1: 10 gives 6, 11 gives 6.6 and so 7, and no balls still
    // give 1.
    for (Case k : {Case{10, 6}, Case{11, 7}, Case{0, 1}}) {
        c->coloredSpheres.clear();
        for (int i = 0; i < k.balls; ++i) c->coloredSpheres.emplace_back(c->gameObject());
        c->Spatula->SetActive(false);
        c->EnableSpatula();
        EXPECT_EQ(c->smoothingTargetCount, k.target) << k.balls << " balls";
    }
}

TEST_F(CakeMakerTest, AStoredShapeIndexOutsideTheShapesIsClamped) {
    struct Case {
        int stored;
        const char* shown;
        int next;
    };
    for (Case k : {Case{99, "CakeShape3", 0}, Case{-4, "CakeShape0", 1}, Case{2, "CakeShape2", 3}}) {
        // Stored before entering, because entry reads it and overwrites it with the next index: 99
        // is held to 3 and the next wraps to 0, while -4 is held to 0 and the next is 1.
        engine::PlayerPrefs::SetInt("currentCakeIndex", k.stored);
        ASSERT_NE(Enter(), nullptr);
        EXPECT_EQ(C()->currentcake->gameObject()->name, k.shown) << "stored " << k.stored;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("currentCakeIndex"), k.next);
        ASSERT_TRUE(w.PressHome());
        w.ClearLog();
    }
}

TEST_F(CakeMakerTest, ARestartWithoutItsFlagBuildsTheGameAgainAndNoneRunsWhileTheGameIsLeft) {
    ASSERT_NE(Enter(), nullptr);
    C()->isCakeMakerGame = false;
    engine::Ref<GameObject> first(tree);
    C()->RestartLevel();
    w.RunFrames(2);
    EXPECT_FALSE(first) << "the old tree goes";
    GameObject* now = shell::CurrentGame();
    ASSERT_NE(now, nullptr) << "a blank screen";
    EXPECT_EQ(now->name, "CakeMaker(Clone)");
    ASSERT_NE(C(), nullptr);
    EXPECT_TRUE(C()->gameObject()->activeInHierarchy());

    // A restart that comes due while the player is leaving makes nothing.
    const auto before = GameWorld::Count();
    // The button's handler and the restart run back to back with no frame between them, so the
    // restart arrives while leaving is under way.
    w.Find("btnHome")->GetComponent<shell::btnHome>()->btnHomePress();
    C()->RestartLevel();
    w.RunFor(1.f);
    EXPECT_TRUE(w.AtHome());
    EXPECT_EQ(GameObject::Find("CakeMaker(Clone)"), nullptr);
    EXPECT_LT(GameWorld::Count().objects, before.objects);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

class CakeMakerScreenshot : public CakeMakerTest {
protected:
    CakeMakerScreenshot() : CakeMakerTest(540, 960) {}
};

TEST_F(CakeMakerScreenshot, AFinishedCakeWithItsCherriesAndUmbrellas) {
    KeepOnlyCombination(0);
    ASSERT_NE(Enter(), nullptr);
    IceSmoothAndDecorate();
    // This is 7.5 s of game time, well inside the 25 s before the restart, so the finished cake is
    // still there for the picture.
    w.RunFor(1.5f);
    // Played without drawing; the context comes only for the picture.
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto done = w.Screenshot("cake_done.png");
    ASSERT_TRUE(done);
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    GameObject* cherry = nullptr;  // the one nearest the camera
    for (GameObject* spot : GameObject::FindGameObjectsWithTag("cherry"))
        if (!cherry || spot->transform()->position().z < cherry->transform()->position().z) cherry = spot;
    EXPECT_TRUE(
        RegionIs(*done, {"a cherry", AroundWorld(cherry->transform()->GetChild(0)->position() + Vector3(0, 0.5f, 0), 3),
                         engine::Color(0.75f, 0.08f, 0.12f), 0.25f, 0.4f}));
    EXPECT_TRUE(kit::testing::NotBlank(*done));
}

}  // namespace
}  // namespace games::cake
