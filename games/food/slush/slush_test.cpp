// The slush machine on the fixed clock: orders poured right (and drunk) and wrong, the book opening
// by itself and advancing to the next order, the machines' refusals, the stream's timing, a reset at
// any moment of a turn, orders the machines can always pour, and how the layered glass looks.
#include "games/food/slush/slush.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "games/common/testing/game_test.h"
#include "games/common/testing/pixel_check.h"
#include "games/food/slush/slush_art.h"

namespace games::slush {
namespace {

using engine::Color;
using engine::Vector3;
using kit::testing::GameWorld;

class SlushTest : public ::testing::Test {
public:
    void Enter() {
        tree = w.EnterFromTile("Slush Machine");
        ASSERT_NE(tree, nullptr) << w.failure();
        game = GM_SlushGame::Instance.get();
        ASSERT_NE(game, nullptr);
        book = game->orderBookController.get();
        WaitForTurn();
    }
    // The book opens by itself; closing it starts the pouring.
    void WaitForTurn() {
        ASSERT_TRUE(w.RunUntil([&] { return game->IsGameStart && book->isOrderBookOpen; }, 240));
        w.TapWorld(book->transform()->position());
        ASSERT_TRUE(w.RunUntil([&] { return !book->isOrderBookOpen; }, 120));
    }
    SlushMachine* MachineOf(SlushFlavor f) {
        for (auto& m : game->slushMachines)
            if (m->currentFlavor == f) return m.get();
        return nullptr;
    }
    // One tap on a handle, then until the stream has settled and the glass stands still.
    void Pour(SlushMachine* m) {
        w.TapWorld(m->handleCollider->transform()->position());
        w.RunUntil([&] { return !game->IsAnySlushMachinePouring() && !game->IsGlassLerping(); }, 240);
    }
    void PourSequence(const std::vector<SlushFlavor>& flavours) {
        for (SlushFlavor f : flavours) {
            SlushMachine* m = MachineOf(f);
            ASSERT_NE(m, nullptr) << FlavorName(f);
            Pour(m);
        }
    }
    void Sip() {
        w.TapWorld(game->glassTransform->position());
        w.RunUntil([&] { return !game->isAnimating; }, 60);
    }
    long LogLines(const std::string& text) const {
        long n = 0;
        for (const auto& line : w.log().lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    GameWorld w;
    engine::GameObject* tree = nullptr;
    GM_SlushGame* game = nullptr;
    OrderBookController* book = nullptr;
};

TEST_F(SlushTest, ARightGlassIsLayeredJudgedDrunkInSixSipsAndTheBookAdvances) {
    Enter();
    const SlushOrder order = game->currentOrder;
    ASSERT_EQ(order.finalOrder.size(), 6u);
    PourSequence(order.finalOrder);
    EXPECT_EQ(game->currentFillIndex, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(game->slushColors[i], order.finalOrderColors[i]) << "layer " << i << " has the colour of pour " << i;
    ASSERT_TRUE(w.RunUntil([&] { return game->IsGameComplete; }, 180));
    EXPECT_TRUE(game->ComparePouringSequence());
    EXPECT_TRUE(game->CompleteSprite->activeSelf());
    EXPECT_FALSE(game->FailedSprite->activeSelf());
    EXPECT_EQ(LogLines("Task Completed!"), 1);

    // The drinking view: the camera dips to the glass and narrows, the straw shows.
    w.RunFor(3.7f);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(game->isLerping);
    EXPECT_NEAR(cam->transform()->position().y, -3.17f, 1e-3f);
    EXPECT_NEAR(cam->fieldOfView, 30.f, 1e-3f);
    EXPECT_TRUE(game->Straw->activeSelf());
    EXPECT_FALSE(book->isOrderBookOpen) << "the drinking view closes the book";

    const float targets[6] = {0.839f, 0.701f, 0.52f, 0.347f, 0.197f, 0.f};
    for (float target : targets) {
        Sip();
        EXPECT_FLOAT_EQ(game->targetFillAmount, target);
    }
    EXPECT_EQ(game->currentFillIndex, 0);
    // A second after the last sip a new turn begins: the glass and camera back, the book reopens.
    w.RunFor(1.1f);
    EXPECT_FALSE(game->IsGameComplete);
    EXPECT_TRUE(game->pouringSlushColors.empty());
    EXPECT_NEAR(cam->fieldOfView, 50.f, 1e-3f);
    ASSERT_TRUE(w.RunUntil([&] { return game->IsGameStart && book->isOrderBookOpen; }, 180));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(game->flavorIconsUI[i]->gameObject()->activeSelf());
        EXPECT_EQ(game->flavorIconsUI[i]->sprite(), game->GetFlavorData(game->currentOrder.finalOrder[i])->icon);
    }
    for (auto& m : game->slushMachines) EXPECT_NEAR(m->Level(), 1.f, 1e-4f) << "every machine is full again";
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(SlushTest, AWrongGlassStaysWithTheBookOpenUntilTheResetButton) {
    Enter();
    std::vector<SlushFlavor> poured = game->currentOrder.finalOrder;
    // The first pour from another machine, keeping within what each machine holds.
    for (SlushFlavor f : game->currentOrder.usedFlavors)
        if (f != poured[0] && std::count(poured.begin(), poured.end(), f) < SlushMachine::kPoursPerFill) {
            poured[0] = f;
            break;
        }
    ASSERT_NE(poured[0], game->currentOrder.finalOrder[0]);
    PourSequence(poured);
    ASSERT_TRUE(w.RunUntil([&] { return game->IsGameComplete; }, 180));
    EXPECT_FALSE(game->ComparePouringSequence());
    EXPECT_TRUE(game->FailedSprite->activeSelf());
    EXPECT_FALSE(game->CompleteSprite->activeSelf());
    ASSERT_TRUE(w.RunUntil([&] { return book->isOrderBookOpen; }, 120));
    w.TapWorld(book->transform()->position());
    w.RunFor(5.f);
    EXPECT_TRUE(book->isOrderBookOpen) << "the book ignores taps after the turn";
    EXPECT_FALSE(game->isLerping) << "a wrong glass is not drunk";
    EXPECT_TRUE(game->IsGameComplete);

    auto* reset = game->resetUIButton.get();
    w.TapRect(reset->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(game->IsGameComplete);
    EXPECT_FALSE(reset->activeSelf());
    WaitForTurn();
    w.RunFor(15.f);
    EXPECT_TRUE(reset->activeSelf()) << "the reset button comes back after 15 s";
}

// A reset in the middle of a turn's timed steps ends them: nothing of the old turn happens later.
TEST_F(SlushTest, AResetEndsEveryTimedStepOfTheTurn) {
    struct Moment {
        const char* what;
        std::function<void(SlushTest&)> reach;
    };
    const Moment moments[] = {
        {"while the full glass is being judged",
         [](SlushTest& t) { t.w.RunUntil([&] { return t.game->completing(); }, 120); }},
        {"while the result shows, before drinking",
         [](SlushTest& t) { t.w.RunUntil([&] { return t.game->IsGameComplete; }, 180); }},
        {"after the last sip",
         [](SlushTest& t) {
             t.w.RunUntil([&] { return t.game->isLerping; }, 400);
             for (int i = 0; i < 6; ++i) t.Sip();
         }},
    };
    Enter();
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        PourSequence(game->currentOrder.finalOrder);
        m.reach(*this);
        const long resetsBefore = LogLines("Slush machine fill and pours reset.");
        game->ResetUIButtonFn();
        w.RunFor(6.f);
        EXPECT_EQ(LogLines("Slush machine fill and pours reset.") - resetsBefore, 3)
            << "one reset of the three machines";
        EXPECT_FALSE(game->IsGameComplete);
        EXPECT_FALSE(game->isLerping);
        EXPECT_FALSE(game->CompleteSprite->activeSelf());
        EXPECT_FALSE(game->FailedSprite->activeSelf());
        EXPECT_FALSE(game->Straw->activeSelf());
        EXPECT_NEAR(engine::Camera::main()->fieldOfView, 50.f, 1e-3f);
        EXPECT_TRUE(game->IsGameStart);
        EXPECT_TRUE(book->isOrderBookOpen);
        w.TapWorld(book->transform()->position());
        ASSERT_TRUE(w.RunUntil([&] { return !book->isOrderBookOpen; }, 120));
    }
}

// Every order can be poured: no flavour is asked for more often than a full machine pours.
TEST_F(SlushTest, OrdersAskOnlyForWhatTheMachinesCanPour) {
    Enter();
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        engine::Random::InitState(seed);
        game->GenerateRandomOrder();
        const SlushOrder& o = game->currentOrder;
        ASSERT_EQ(o.usedFlavors.size(), 3u);
        ASSERT_EQ(o.finalOrder.size(), 6u);
        std::map<SlushFlavor, int> count;
        for (SlushFlavor f : o.finalOrder) {
            ASSERT_NE(std::find(o.usedFlavors.begin(), o.usedFlavors.end(), f), o.usedFlavors.end());
            ++count[f];
        }
        for (auto [f, n] : count) ASSERT_LE(n, SlushMachine::kPoursPerFill) << "seed " << seed << ": " << FlavorName(f);
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) ASSERT_NE(o.usedFlavors[i], o.usedFlavors[j]);
    }
}

TEST_F(SlushTest, MachinesRefuseWhileAnotherPoursAndWhenEmptyAndWhileTheBookIsOpen) {
    Enter();
    SlushMachine* a = game->slushMachines[0].get();
    SlushMachine* b = game->slushMachines[2].get();
    // Another machine's stream still has live particles: refused, no colour, the glass stays.
    w.TapWorld(a->handleCollider->transform()->position());
    w.RunFor(0.9f);
    ASSERT_TRUE(game->IsAnySlushMachinePouring());
    w.TapWorld(b->handleCollider->transform()->position());
    w.RunUntil([&] { return !game->IsAnySlushMachinePouring() && !game->IsGlassLerping(); }, 240);
    EXPECT_EQ(game->pouringSlushColors.size(), 1u);
    EXPECT_EQ(game->currentGlassIndex, 0);
    EXPECT_EQ(LogLines("Another Slush Machine Is Pouring, cannot start pouring."), 1);
    // Four settled pours empty a machine; the fifth tap moves the glass there and records nothing.
    for (int i = 0; i < 3; ++i) {
        w.RunFor(2.f);
        Pour(a);
    }
    w.RunFor(2.f);
    EXPECT_TRUE(a->IsSlushMachineEmpty());
    Pour(b);
    const size_t colours = game->pouringSlushColors.size();
    Pour(a);
    EXPECT_EQ(game->pouringSlushColors.size(), colours);
    EXPECT_EQ(game->currentGlassIndex, 0);
    EXPECT_EQ(LogLines("Slush machine is empty! Refill needed."), 1);
    // With the book open the handles do nothing.
    w.TapWorld(book->transform()->position());
    ASSERT_TRUE(w.RunUntil([&] { return book->isOrderBookOpen; }, 120));
    w.TapWorld(b->handleCollider->transform()->position());
    w.RunFor(1.f);
    EXPECT_FALSE(game->IsAnySlushMachinePouring());
    EXPECT_EQ(game->pouringSlushColors.size(), colours);
}

TEST_F(SlushTest, ASidewaysSwipeOnTheGlassMovesItOnePlaceAtATime) {
    Enter();
    struct Swipe {
        float dx;
        int place;  // where the glass is afterwards
    } swipes[] = {{40, 1}, {-40, 1}, {160, 2}, {160, 2}, {-160, 1}, {-160, 0}, {-160, 0}, {400, 1}};
    for (const Swipe& s : swipes) {
        const auto from = GameWorld::ScreenOf(game->glassTransform->position());
        w.Drag(from, from + engine::Vector2(s.dx, 0), 12);
        w.RunUntil([&] { return !game->IsGlassLerping(); }, 120);
        EXPECT_EQ(game->currentGlassIndex, s.place) << "after a swipe of " << s.dx << " pixels";
        EXPECT_LT((game->glassTransform->position() - game->glassPositions[s.place]->position()).magnitude(), 0.011f);
    }
    // With the book open the glass stays.
    w.TapWorld(book->transform()->position());
    ASSERT_TRUE(w.RunUntil([&] { return book->isOrderBookOpen; }, 120));
    const auto from = GameWorld::ScreenOf(game->glassTransform->position());
    w.Drag(from, from + engine::Vector2(160, 0), 12);
    w.RunFor(0.5f);
    EXPECT_EQ(game->currentGlassIndex, 1);
}

TEST_F(SlushTest, TheBookOpensByItselfAndIgnoresTapsWhileItMoves) {
    tree = w.EnterFromTile("Slush Machine");
    ASSERT_NE(tree, nullptr) << w.failure();
    game = GM_SlushGame::Instance.get();
    book = game->orderBookController.get();
    const float entered = engine::Time::time();
    ASSERT_TRUE(w.RunUntil([&] { return game->IsGameStart; }, 240));
    EXPECT_NEAR(engine::Time::time() - entered, 1.6f, 0.1f) << "1 s, then 0.6 s of opening";
    EXPECT_TRUE(book->isOrderBookOpen);
    EXPECT_NEAR(book->transform()->localScale().x, book->openScale.x, 1e-3f);
    EXPECT_NEAR(book->OrderBookBg->color.a, 1.f, 1e-3f);
    // A tap closes it and a tap on the closed book opens it again; a tap while it moves does
    // nothing (it would start the opening over and end it later).
    w.TapWorld(book->transform()->position());
    ASSERT_TRUE(w.RunUntil([&] { return !book->isOrderBookOpen; }, 60));
    EXPECT_NEAR(book->transform()->localPosition().y, book->closedPosition.y, 1e-3f);
    EXPECT_NEAR(book->OrderBookBg->color.a, 0.f, 1e-3f);
    const float tapped = engine::Time::time();
    w.TapWorld(book->transform()->position());
    w.RunFor(0.2f);
    w.TapWorld(book->transform()->position());
    ASSERT_TRUE(w.RunUntil([&] { return book->isOrderBookOpen; }, 60));
    EXPECT_NEAR(engine::Time::time() - tapped, 0.62f, 0.05f);
    // The book's pictures rise above the shade while it is open, and go back when it closes.
    EXPECT_GT(book->spriteRenderers.front()->sortingOrder, book->OrderBookBg->sortingOrder);
}

TEST_F(SlushTest, AStreamCompletesAfterItsBurstAndPoursUntilItsLastParticleDies) {
    Enter();
    SlushMachine* m = game->slushMachines[1].get();
    FluidSource* stream = m->fluidSource.get();
    float completedAt = -1;
    const float start = engine::Time::time();
    stream->AddOnPouringComplete([&](FluidSource*) { completedAt = engine::Time::time() - start; });
    const size_t pooled = FluidParticlePool::Instance->pool.size();
    m->OnTouchDown();
    m->OnTouchUp();          // an early release still pours the full layer
    stream->StartPouring();  // a second start while pouring does nothing
    w.RunUntil([&] { return !stream->IsPouring(); }, 240);
    const float doneAt = engine::Time::time() - start;
    EXPECT_NEAR(completedAt, 0.65f, 0.05f);
    EXPECT_NEAR(doneAt, 1.43f, 0.06f);
    EXPECT_EQ(game->currentFillIndex, 1);
    EXPECT_NEAR(game->targetFillAmount, 0.197f, 1e-5f);
    EXPECT_EQ(FluidParticlePool::Instance->pool.size(), pooled) << "every particle is back in the pool";
    w.RunFor(2.f);
    EXPECT_NEAR(m->Level(), 0.75f, 1e-3f);
}

TEST_F(SlushTest, TheLayeredGlassShowsThePouredFlavoursBottomUp) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    Enter();
    const auto& flavours = game->currentOrder.usedFlavors;
    PourSequence({flavours[0], flavours[1], flavours[2]});
    w.RunFor(1.f);
    // Back under the middle machine for the picture.
    SlushMachine* middle = game->slushMachines[1].get();
    w.TapWorld(middle->handleCollider->transform()->position());
    w.RunUntil([&] { return !game->IsAnySlushMachinePouring() && !game->IsGlassLerping(); }, 240);
    w.RunFor(1.f);
    auto shot = w.Screenshot("slush_glass.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(kit::testing::NotBlank(*shot));
    const Vector3 glass = game->glassTransform->position();
    const float h = 2.73f;  // the cup's height
    const float layerMiddle[4] = {0.1f, 0.27f, 0.43f, 0.61f};
    for (int i = 0; i < 4; ++i) {
        const Vector3 at = glass + Vector3(0, -h / 2 + h * layerMiddle[i], 0);
        const Color expected = art::FlavorColor(i < 3 ? flavours[i] : middle->currentFlavor);
        EXPECT_TRUE(kit::testing::RegionIs(*shot, {std::string("layer ") + std::to_string(i),
                                                   kit::testing::AroundWorld(at, 10), expected, 0.25f, 0.5f}));
    }
    // Above the fourth layer the cup is still empty: the shop shows through.
    EXPECT_TRUE(kit::testing::Differ(*shot, kit::testing::AroundWorld(glass + Vector3(0, h * 0.35f, 0), 10),
                                     kit::testing::AroundWorld(glass + Vector3(0, -h / 2 + h * 0.1f, 0), 10)));
    for (auto& m : game->slushMachines) {
        const Vector3 tank = m->slushStreamRenderer->transform()->position() + Vector3(0, -0.8f, 0);
        EXPECT_TRUE(kit::testing::RegionIs(*shot, {"a machine's tank", kit::testing::AroundWorld(tank, 10),
                                                   art::FlavorColor(m->currentFlavor), 0.25f, 0.5f}));
    }
}

// On a small portrait screen with the banner up: the screen fit has its play area, so nothing warns,
// and the closed book lies whole above the banner, where the player can see and tap it.
TEST(SlushFit, TheClosedBookRestsAboveTheBannerAndTheFitWarnsOfNothing) {
    GameWorld w({.width = 540, .height = 960});
    ASSERT_NE(w.EnterFromTile("Slush Machine"), nullptr) << w.failure();
    GM_SlushGame* game = GM_SlushGame::Instance.get();
    ASSERT_NE(game, nullptr);
    OrderBookController* book = game->orderBookController.get();
    // Opened by itself, then closed by a tap: it lies where it rests between turns.
    ASSERT_TRUE(w.RunUntil([&] { return game->IsGameStart && book->isOrderBookOpen; }, 240));
    w.TapWorld(book->transform()->position());
    ASSERT_TRUE(w.RunUntil([&] { return !book->isOrderBookOpen; }, 120));
    w.RunFor(0.5f);
    EXPECT_FALSE(w.log().Contains("UI Border Reference is missing!"));
    EXPECT_FALSE(w.log().Contains("Missing Sprites or UI Border Reference!"));

    ASSERT_TRUE(w.RunUntil([] { return GameWorld::BannerTop() > 0; }, 60 * 5)) << "no banner came";
    const float bannerTop = GameWorld::BannerTop();
    // The page's lowest and highest points on the screen.
    engine::SpriteRenderer* paper = nullptr;
    for (auto* r : book->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (r->sprite() == art::BookPage()) paper = r;
    ASSERT_NE(paper, nullptr);
    const engine::Bounds page = paper->bounds();
    float low = 1e9f, high = -1e9f;
    for (int k = 0; k < 8; ++k) {
        const Vector3 c(k & 1 ? page.max().x : page.min().x, k & 2 ? page.max().y : page.min().y,
                        k & 4 ? page.max().z : page.min().z);
        const float y = GameWorld::ScreenOf(c).y;
        low = std::min(low, y), high = std::max(high, y);
    }
    EXPECT_GE(low, bannerTop) << "the closed book dips under the banner (top at " << bannerTop << ")";
    EXPECT_LT(high, 960.f);

    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto shot = w.Screenshot("slush_closed_book.png");
    ASSERT_TRUE(shot);
    // The clipboard's white paper shows in the middle of the closed book.
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the closed book's paper", kit::testing::AroundWorld(page.center, 5),
                                               Color(0.97f, 0.96f, 0.93f), 0.12f, 0.5f}));
}

}  // namespace
}  // namespace games::slush
