/*
 * Plays the money gun in a simulated game world, with pointer input and stepped frames, and checks
 * selection, firing rhythm, aiming, the removal of bills and the rendered picture. The fixture
 * enters the game by its tile and finds the live behaviours before each test. Shots are mostly
 * recognised by the lines ThrowOne logs, so changing those texts breaks the tests.
 */
#include "games/toys/moneygun/moneygun.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"

namespace games::moneygun {
namespace {

class MoneyGunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests can use gm and gun
        // without checking them.
        ASSERT_NE(toy.EnterFromTile("Money Gun"), nullptr);
        gm = GameManager_MoneyGame::Instance.get();
        ASSERT_NE(gm, nullptr);
        gun = toy.game()->GetComponentInChildren<ThrowObject_MoneyGame>();
        aim = toy.game()->GetComponentInChildren<Rotate_MoneyGame>();
        ASSERT_NE(gun, nullptr);
        // Lets Start run, which disables the first button and moves the toy, before a test reads
        // any state or screen position.
        toy.Frame();
    }
    // Counts flying bills by their destroyer component. The templates carry it too, but their
    // inactive holder keeps them out: the count is 0 before the first shot.
    int Bills() { return static_cast<int>(toy.game()->GetComponentsInChildren<ObjectDestroyer_MoneyGame>().size()); }
    engine::Vector2 GunOnScreen() { return kit::testing::GameWorld::ScreenOf(gun->transform()->position()); }

    kit::testing::GameWorld toy;
    GameManager_MoneyGame* gm = nullptr;
    ThrowObject_MoneyGame* gun = nullptr;
    Rotate_MoneyGame* aim = nullptr;
};

TEST_F(MoneyGunTest, EntrySelectsTheFirstBillAndMovesTheToy) {
    EXPECT_FALSE(gm->btns[0]->interactable());
    EXPECT_TRUE(gm->btns[1]->interactable());
    EXPECT_TRUE(kit::IsLocked(GameManager_MoneyGame::kLocks, gm->btns[2].get()));
    EXPECT_EQ(toy.game()->transform()->position(), engine::Vector3(-2.96f, 0.86f, 0.5f));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(MoneyGunTest, HoldingTheGunFiresAtOnceAndThenEveryInterval) {
    // A longer interval than the template's 0.18 leaves room to check just before and just after
    // each shot.
    gun->throwInterval = 0.5f;
    engine::LogCapture log;
    toy.input().PointerDown(0, GunOnScreen());
    toy.Frame();
    EXPECT_TRUE(gun->isThrowing);
    EXPECT_EQ(Bills(), 1);
    EXPECT_TRUE(log.Contains("Down throw"));
    // Counts shots from the log instead of live bills, since a bill may leave the view and be
    // destroyed during the run.
    auto fired = [&] { return log.Count("Down throw") + log.Count("up throw"); };
    // Shots fall at about 0, 0.5 and 1.0 seconds; the checks come at about 0.45, 0.55 and 1.05.
    toy.RunFor(0.45f);
    EXPECT_EQ(fired(), 1);
    toy.RunFor(0.1f);
    EXPECT_EQ(fired(), 2);
    toy.RunFor(0.5f);
    EXPECT_EQ(fired(), 3);
    toy.input().PointerUp(0, GunOnScreen());
    // More than two intervals, so Fire has surely woken, seen the release and cleared isThrowing.
    toy.RunFor(1.2f);
    EXPECT_FALSE(gun->isThrowing);
    EXPECT_EQ(fired(), 3);
}

TEST_F(MoneyGunTest, TouchOnAButtonNeverFires) {
    engine::LogCapture log;
    auto button = kit::testing::GameWorld::ScreenOf(gm->btns[1]->GetComponent<engine::RectTransform>());
    toy.input().PointerDown(0, button);
    toy.Frame();
    // A small move that stays on the button, so the Moved phase is tried as well as Began; Update
    // accepts both.
    toy.input().PointerMove(0, button + engine::Vector2{3, 2});
    toy.RunFrames(5);
    toy.input().PointerUp(0, button);
    toy.Frame();
    EXPECT_FALSE(log.Contains("Down throw"));
    EXPECT_EQ(Bills(), 0);
    EXPECT_EQ(gun->valMoney, 1);
    EXPECT_FALSE(gm->btns[1]->interactable());
    EXPECT_TRUE(gm->btns[0]->interactable());
}

TEST_F(MoneyGunTest, EachPressResetsTheAimAndDraggingTurnsIt) {
    auto p = GunOnScreen();
    toy.input().PointerDown(0, p);
    toy.Frame();
    EXPECT_FLOAT_EQ(aim->rotationX, -90);
    EXPECT_FLOAT_EQ(aim->rotationY, 180);
    // The x part is larger, so only rotationY changes and the 10 in y is dropped; rotationX must
    // stay exactly -90.
    toy.input().PointerMove(0, p + engine::Vector2{120, 10});
    toy.Frame();
    EXPECT_GT(aim->rotationY, 180);
    EXPECT_FLOAT_EQ(aim->rotationX, -90);
    // The finger has to lift first, because only a touch in its Began phase resets the aim.
    toy.input().PointerUp(0, p);
    toy.Frame();
    toy.input().PointerDown(0, p);
    toy.Frame();
    EXPECT_FLOAT_EQ(aim->rotationY, 180);
    toy.input().PointerUp(0, p);
    toy.Frame();
}

TEST_F(MoneyGunTest, BillsLeavingTheViewAreDestroyed) {
    // The third bill is locked, but ThrowOne looks only at the index; the lock acts through the
    // button.
    gun->valMoney = 2;
    engine::Ref<engine::GameObject> bill = gun->ThrowOne();
    ASSERT_NE(bill.get(), nullptr);
    EXPECT_EQ(bill->name, "Bill100(Clone)");
    engine::LogCapture log;
    // The Ref turns null once the bill is destroyed, which ends the wait; the limit keeps a bill
    // that never leaves from hanging the test.
    ASSERT_TRUE(toy.RunUntil([&] { return bill.get() == nullptr; }, 60 * 20));
    EXPECT_TRUE(log.Contains("Dollar Destoyed"));
}

TEST_F(MoneyGunTest, HeadlessScreenshot) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    for (int i = 0; i < 6; ++i) {
        gun->ThrowOne();
        // ThrowOne has no pacing of its own, so the frames between calls spread the bills along
        // their path.
        toy.RunFrames(8);
    }
    // The gold is sampled 0.9 left of and 0.3 below the body's centre: inside its 1.5 half width,
    // clear of the barrel's 0.65 radius and above the stripe, whose top is at -0.4.
    auto shot = toy.Screenshot("money_gun.png");
    ASSERT_TRUE(shot);
    using kit::testing::RegionIs;
    // The gold gun, and bill buttons that show their bills: the ten's blue paper beside its portrait.
    EXPECT_TRUE(RegionIs(*shot, {"the gun's gold body",
                                 kit::testing::AroundWorld(
                                     toy.Find("Body")->transform()->position() + engine::Vector3(-0.9f, -0.3f, 0), 6),
                                 engine::Color(0.95f, 0.75f, 0.2f), 0.12f, 0.8f}));
    // The expected blue is the light end of the paper's gradient: 0.55 moved 35% toward white is
    // about 0.71.
    auto* ten = toy.Find("Bill10")->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(RegionIs(
        *shot, {"the ten's paper",
                kit::testing::AroundScreen(kit::testing::GameWorld::ScreenOf(ten) + engine::Vector2(-60, 30), 6),
                engine::Color(0.7f, 0.88f, 0.94f), 0.12f, 0.6f}));
    EXPECT_TRUE(kit::testing::Differ(
        *shot, kit::testing::AroundUI(ten, 6),
        kit::testing::AroundScreen(kit::testing::GameWorld::ScreenOf(ten) + engine::Vector2(-60, 30), 6)))
        << "the ten's button is one flat colour, not a bill";
}

}  // namespace
}  // namespace games::moneygun
