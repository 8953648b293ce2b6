#include "games/toys/moneygun/moneygun.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/toys/shapelock/toy_testing.h"

void PlenivoRegisterGame_toys_moneygun();

namespace games::moneygun {
namespace {

class MoneyGunTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlenivoRegisterGame_toys_moneygun();
        ASSERT_NE(toy.Enter("MoneyGun"), nullptr);
        gm = GameManager_MoneyGame::Instance.get();
        ASSERT_NE(gm, nullptr);
        gun = toy.tree->GetComponentInChildren<ThrowObject_MoneyGame>();
        aim = toy.tree->GetComponentInChildren<Rotate_MoneyGame>();
        ASSERT_NE(gun, nullptr);
        toy.world.Frame();
    }
    int Bills() { return static_cast<int>(toy.tree->GetComponentsInChildren<ObjectDestroyer_MoneyGame>().size()); }
    engine::Vector2 GunOnScreen() { return shapelock::testing::ToyWorld::ToScreen(gun->transform()->position()); }

    shapelock::testing::ToyWorld toy;
    GameManager_MoneyGame* gm = nullptr;
    ThrowObject_MoneyGame* gun = nullptr;
    Rotate_MoneyGame* aim = nullptr;
};

TEST_F(MoneyGunTest, EntrySelectsTheFirstBillAndMovesTheToy) {
    EXPECT_FALSE(gm->btns[0]->interactable());
    EXPECT_TRUE(gm->btns[1]->interactable());
    EXPECT_TRUE(shapelock::IsLocked(GameManager_MoneyGame::kLocks, gm->btns[2].get()));
    EXPECT_EQ(toy.tree->transform()->position(), engine::Vector3(-2.96f, 0.86f, 0.5f));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(MoneyGunTest, HoldingTheGunFiresAtOnceAndThenEveryInterval) {
    gun->throwInterval = 0.5f;
    engine::LogCapture log;
    toy.world.input().PointerDown(0, GunOnScreen());
    toy.world.Frame();
    EXPECT_TRUE(gun->isThrowing);
    EXPECT_EQ(Bills(), 1);
    EXPECT_TRUE(log.Contains("Down throw"));
    auto fired = [&] { return log.Count("Down throw") + log.Count("up throw"); };
    toy.world.RunFor(0.45f);
    EXPECT_EQ(fired(), 1);
    toy.world.RunFor(0.1f);
    EXPECT_EQ(fired(), 2);
    toy.world.RunFor(0.5f);
    EXPECT_EQ(fired(), 3);
    toy.world.input().PointerUp(0, GunOnScreen());
    toy.world.RunFor(1.2f);
    EXPECT_FALSE(gun->isThrowing);
    EXPECT_EQ(fired(), 3);
}

TEST_F(MoneyGunTest, TouchOnAButtonNeverFires) {
    engine::LogCapture log;
    auto button = shapelock::testing::ToyWorld::ScreenCenter(gm->btns[1]->GetComponent<engine::RectTransform>());
    toy.world.input().PointerDown(0, button);
    toy.world.Frame();
    toy.world.input().PointerMove(0, button + engine::Vector2{3, 2});
    toy.world.RunFrames(5);
    toy.world.input().PointerUp(0, button);
    toy.world.Frame();
    EXPECT_FALSE(log.Contains("Down throw"));
    EXPECT_EQ(Bills(), 0);
    EXPECT_EQ(gun->valMoney, 1);
    EXPECT_FALSE(gm->btns[1]->interactable());
    EXPECT_TRUE(gm->btns[0]->interactable());
}

TEST_F(MoneyGunTest, EachPressResetsTheAimAndDraggingTurnsIt) {
    auto p = GunOnScreen();
    toy.world.input().PointerDown(0, p);
    toy.world.Frame();
    EXPECT_FLOAT_EQ(aim->rotationX, -90);
    EXPECT_FLOAT_EQ(aim->rotationY, 180);
    toy.world.input().PointerMove(0, p + engine::Vector2{120, 10});
    toy.world.Frame();
    EXPECT_GT(aim->rotationY, 180);
    EXPECT_FLOAT_EQ(aim->rotationX, -90);
    toy.world.input().PointerUp(0, p);
    toy.world.Frame();
    toy.world.input().PointerDown(0, p);
    toy.world.Frame();
    EXPECT_FLOAT_EQ(aim->rotationY, 180);
    toy.world.input().PointerUp(0, p);
    toy.world.Frame();
}

TEST_F(MoneyGunTest, BillsLeavingTheViewAreDestroyed) {
    gun->valMoney = 2;
    engine::Ref<engine::GameObject> bill = gun->ThrowOne();
    ASSERT_NE(bill.get(), nullptr);
    EXPECT_EQ(bill->name, "Bill100(Clone)");
    engine::LogCapture log;
    ASSERT_TRUE(toy.world.RunUntil([&] { return bill.get() == nullptr; }, 60 * 20));
    EXPECT_TRUE(log.Contains("Dollar Destoyed"));
}

TEST_F(MoneyGunTest, HeadlessScreenshot) {
    if (!shapelock::testing::ToyWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    for (int i = 0; i < 6; ++i) {
        gun->ThrowOne();
        toy.world.RunFrames(8);
    }
    EXPECT_TRUE(toy.Screenshot("money_gun.png"));
    engine::GraphicsContext::Shutdown();
}

}  // namespace
}  // namespace games::moneygun
