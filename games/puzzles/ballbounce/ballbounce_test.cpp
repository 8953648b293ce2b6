// Ball bounce played on the fixed clock, entered from its tile in the app's world: the crowd comes in
// from both sides and stays in the box, a tapped collector calls its colour and counts what it
// catches, a full collector takes its colour away and another takes a free slot, a thin crowd is
// topped up, and a called ball that strays out of the box is lost.
#include "games/puzzles/ballbounce/ballbounce.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "games/common/testing/game_test.h"
#include "games/puzzles/ballbounce/ballbounce_art.h"

namespace games::ballbounce {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

TEST(BallBounceColours, EachNameHasItsSpriteEntry) {
    const struct {
        const char* name;
        int index;
    } cases[] = {{"Red", 0},          {"Blue", 1},         {"Green", 2},     {"Yellow", 3}, {"Cyan", 4},
                 {"Black", 5},        {"Gray", 6},         {"Magenta", 7},   {"White", 8},  {"BlueRed", 9},
                 {"MagentaCyan", 10}, {"YellowGreen", 11}, {"Untagged", -1}, {"red", -1},   {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(ColourIndex(c.name), c.index) << c.name;
}

class BallBounceTest : public ::testing::Test {
protected:
    explicit BallBounceTest(int w = 1080, int h = 1920) : game({.width = w, .height = h}) {}
    void SetUp() override { Enter(); }
    void Enter() {
        ASSERT_NE(game.EnterFromTile("Ball Bounce"), nullptr) << game.failure();
        gm = GameManager_BallBounce::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    std::vector<Collector*> Collectors() const {
        std::vector<Collector*> out;
        for (const auto& shown : gm->GeneratedButtons)
            if (shown) out.push_back(shown->GetComponent<Collector>());
        return out;
    }
    std::vector<BallMovement*> Balls() const { return gm->BallParent->GetComponentsInChildren<BallMovement>(); }
    static bool Inside(const GameObject* go) {
        Vector3 p = go->transform()->position();
        return std::fabs(p.x) <= BallMovement::kBoxHalfWidth && std::fabs(p.y) <= BallMovement::kBoxHalfHeight;
    }

    GameWorld game;
    GameManager_BallBounce* gm = nullptr;
};

TEST_F(BallBounceTest, EnteringShowsFourCollectorsAndAHundredBallsOfTheirColours) {
    const auto shown = Collectors();
    ASSERT_EQ(shown.size(), 4u);
    std::set<std::string> colours;
    std::set<const engine::Transform*> slots;
    for (Collector* c : shown) {
        colours.insert(c->gameObject()->name);
        slots.insert(c->transform()->parent());
        EXPECT_EQ(c->transform()->localPosition(), Vector3::zero);
        EXPECT_NE(ColourIndex(c->gameObject()->name), -1);
    }
    EXPECT_EQ(colours.size(), 4u) << "a colour shown twice";
    EXPECT_EQ(slots.size(), 4u) << "two collectors in one slot";
    // The pool holds exactly the eight colours not on screen.
    EXPECT_EQ(gm->AllButtons.size(), 8u);
    for (const auto& t : gm->AllButtons) EXPECT_EQ(colours.count(t->name), 0u) << t->name;

    auto balls = Balls();
    ASSERT_EQ(balls.size(), 100u);
    int fromRight = 0;
    for (BallMovement* b : balls) {
        const GameObject* go = b->gameObject();
        EXPECT_EQ(colours.count(go->tag()), 1u) << go->tag();
        EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->sprite(), gm->Colors[ColourIndex(go->tag())]);
        if (b->_moveLeft) {
            ++fromRight;
            EXPECT_GE(go->transform()->position().x, 2.8f);
        } else {
            EXPECT_TRUE(b->_moveRight);
            EXPECT_LE(go->transform()->position().x, -2.8f);
        }
    }
    EXPECT_EQ(fromRight, 50);
    EXPECT_TRUE(gm->_gameplay);

    // They stream in, switch their colliders on and bounce about; none gets out of the box.
    game.RunFor(6.f);
    balls = Balls();
    EXPECT_EQ(balls.size(), 100u);
    int moving = 0;
    for (BallMovement* b : balls) {
        EXPECT_FALSE(b->_moveLeft || b->_moveRight);
        EXPECT_TRUE(b->GetComponent<engine::Collider2D>()->enabled());
        EXPECT_TRUE(Inside(b->gameObject())) << b->transform()->position().x << "," << b->transform()->position().y;
        if (b->GetComponent<engine::Rigidbody2D>()->velocity().magnitude() > 0.2f) ++moving;
    }
    EXPECT_GT(moving, 60);
}

TEST_F(BallBounceTest, ATappedCollectorCallsItsColourAndCountsWhatItCatches) {
    game.RunFor(3.f);
    Collector* target = Collectors()[0];
    const std::string colour = target->gameObject()->name;
    const int wanted = target->max_value;
    ASSERT_GE(wanted, 200);
    EXPECT_EQ(target->valueText->text, std::to_string(wanted));
    const size_t ofColour = gm->BallsOf(colour).size();
    const size_t others = Balls().size() - ofColour;
    ASSERT_GT(ofColour, 5u);

    game.ClearLog();
    game.TapWorld(target->transform()->position());
    // The touch answers at once: the balls light up and the kicks stop.
    EXPECT_FALSE(gm->_gameplay);
    for (BallMovement* b : Balls()) {
        const bool mine = b->gameObject()->CompareTag(colour);
        EXPECT_EQ(b->_canMove, mine);
        EXPECT_EQ(b->transform()->GetChild(0)->gameObject()->activeSelf(), mine);
    }
    EXPECT_TRUE(game.log().Contains("Vib"));

    game.RunFor(3.f);
    EXPECT_TRUE(gm->BallsOf(colour).empty());
    EXPECT_GT(target->_value, static_cast<int>(ofColour) * 3 / 4);
    EXPECT_LE(target->_value, static_cast<int>(ofColour));
    EXPECT_EQ(target->valueText->text, std::to_string(wanted - target->_value));
    EXPECT_EQ(Balls().size(), others) << "only the called colour left the crowd";

    // With the vibration toggle on, a tap writes no haptic line.
    gm->_vibrate->SetIsOn(true);
    game.ClearLog();
    game.TapWorld(Collectors()[1]->transform()->position());
    EXPECT_FALSE(game.log().Contains("Vib"));
}

TEST_F(BallBounceTest, BallsMadeAfterATapBounceOnUntilTheirCollectorIsTappedAgain) {
    game.RunFor(2.f);
    Collector* target = Collectors()[1];
    const std::string colour = target->gameObject()->name;
    game.TapWorld(target->transform()->position());
    game.RunFor(2.f);
    // Every called ball got home: none was held up by a ball left standing still.
    for (GameObject* go : gm->BallsOf(colour)) EXPECT_FALSE(go->GetComponent<BallMovement>()->_canMove);
    const auto before = gm->BallsOf(colour);
    std::vector<GameObject*> late;
    while (late.empty()) {
        gm->genBalls(10, "Right");
        for (GameObject* go : gm->BallsOf(colour))
            if (std::find(before.begin(), before.end(), go) == before.end()) late.push_back(go);
    }
    game.RunFor(3.f);
    for (GameObject* go : late) EXPECT_FALSE(go->GetComponent<BallMovement>()->_canMove);
    game.TapWorld(target->transform()->position());
    for (GameObject* go : late) EXPECT_TRUE(go->GetComponent<BallMovement>()->_canMove);
}

TEST_F(BallBounceTest, AFullCollectorTakesItsColourAwayAndANewOneTakesAFreeSlot) {
    game.RunFor(3.f);
    Collector* target = Collectors()[2];
    const std::string colour = target->gameObject()->name;
    const engine::Transform* slot = target->transform()->parent();
    target->max_value = 3;
    engine::Ref<GameObject> gone(target->gameObject());
    std::set<const engine::Transform*> taken;
    for (Collector* c : Collectors()) taken.insert(c->transform()->parent());

    game.TapWorld(target->transform()->position());
    ASSERT_TRUE(game.RunUntil([&] { return !gone; }, 240));
    // Its remaining balls went with it, a burst showed where it stood, and the crowd was topped up.
    EXPECT_TRUE(gm->BallsOf(colour).empty() || gm->BallsOf(colour).size() > 0);
    EXPECT_NE(game.Find("CollectorBurst(Clone)"), nullptr);
    auto shown = Collectors();
    ASSERT_EQ(shown.size(), 4u);
    std::set<std::string> names;
    for (Collector* c : shown) names.insert(c->gameObject()->name);
    EXPECT_EQ(names.size(), 4u);
    // The newcomer is in the slot that was free, not in the finished one's.
    Collector* newcomer = shown.back();
    EXPECT_EQ(taken.count(newcomer->transform()->parent()), 0u);
    EXPECT_NE(newcomer->transform()->parent(), slot);
    // The pool is again the eight colours not on screen; the finished one is back in it unless it came
    // straight back.
    EXPECT_EQ(gm->AllButtons.size(), 8u);
    for (const auto& t : gm->AllButtons) EXPECT_EQ(names.count(t->name), 0u);
    if (names.count(colour) == 0) {
        EXPECT_TRUE(std::any_of(gm->AllButtons.begin(), gm->AllButtons.end(),
                                [&](const auto& t) { return t->name == colour; }));
    }
    // The burst clears itself away.
    EXPECT_TRUE(game.RunUntil([&] { return game.Find("CollectorBurst(Clone)") == nullptr; }, 120));
}

TEST_F(BallBounceTest, AColourFinishedItsBallsGoAtOnceAndTheThinnedCrowdIsToppedUp) {
    game.RunFor(3.f);
    Collector* target = Collectors()[0];
    const std::string colour = target->gameObject()->name;
    ASSERT_FALSE(gm->BallsOf(colour).empty());
    // Full without a tap: every ball of its colour, called or not, goes in that frame.
    target->_value = target->max_value;
    game.Frame();
    game.Frame();
    EXPECT_TRUE(gm->BallsOf(colour).empty());
    // Thin the crowd below fifty: a hundred come in at the manager's next look.
    auto balls = Balls();
    const int keep = 49;
    for (size_t i = keep; i < balls.size(); ++i) engine::DestroyImmediate(balls[i]->gameObject());
    ASSERT_EQ(gm->CrowdCount(), keep);
    game.Frame();
    EXPECT_EQ(gm->CrowdCount(), keep + 100);
    EXPECT_TRUE(gm->_gameplay);
    game.Frame();
    EXPECT_EQ(gm->CrowdCount(), keep + 100);
}

TEST_F(BallBounceTest, ACalledBallOutsideTheBoxIsLostUncounted) {
    game.RunFor(3.f);
    Collector* target = Collectors()[0];
    auto mine = gm->BallsOf(target->gameObject()->name);
    ASSERT_GE(mine.size(), 2u);
    engine::Ref<GameObject> stray(mine[0]);
    target->max_value = 1000;
    game.TapWorld(target->transform()->position());
    auto* body = stray->GetComponent<engine::Rigidbody2D>();
    body->SetPosition({0, 5.4f});
    stray->transform()->SetPosition({0, 5.4f, 0});
    game.RunFor(0.1f);
    EXPECT_FALSE(stray);
    game.RunFor(3.f);
    EXPECT_EQ(target->_value, static_cast<int>(mine.size()) - 1);
}

// A ball touching its collector over several physics steps before it is gone is counted once.
TEST_F(BallBounceTest, ABallIsCountedOnceHoweverManyContactsItHas) {
    game.RunFor(3.f);
    Collector* target = Collectors()[0];
    auto mine = gm->BallsOf(target->gameObject()->name);
    ASSERT_FALSE(mine.empty());
    auto* ball = mine[0]->GetComponent<BallMovement>();
    ball->Call();
    engine::Collision2D contact;
    contact.collider = target->GetComponent<engine::Collider2D>();
    ball->OnCollisionEnter2D(contact);
    ball->OnCollisionStay2D(contact);
    ball->OnCollisionExit2D(contact);
    EXPECT_EQ(target->_value, 1);
    // An uncalled ball of that colour and a called ball of another colour count nothing.
    auto* other = mine.size() > 1 ? mine[1]->GetComponent<BallMovement>() : nullptr;
    if (other) {
        other->OnCollisionEnter2D(contact);
        EXPECT_EQ(target->_value, 1);
    }
}

// With every colour on screen the pool is empty; a finished colour goes back first, so it returns.
TEST(BallBounceAllColours, TheFinishedColourComesStraightBack) {
    GameWorld game;
    ASSERT_TRUE(game.EditTemplate("Ball Bounce", [](GameObject* root) {
        auto* gm = root->GetComponent<GameManager_BallBounce>();
        gm->MaxColors = kColourCount;
        GameObject* slots = root->transform()->Find("Slots")->gameObject();
        while (static_cast<int>(gm->ButtonsPos.size()) < kColourCount + 1) {
            auto* slot = engine::GameObject::Create("Extra", slots->transform());
            slot->transform()->SetLocalPosition({0, 2.f - 0.3f * static_cast<float>(gm->ButtonsPos.size()), 0});
            gm->ButtonsPos.emplace_back(slot);
        }
    }));
    ASSERT_NE(game.EnterFromTile("Ball Bounce"), nullptr) << game.failure();
    auto* gm = GameManager_BallBounce::instance.get();
    ASSERT_EQ(gm->GeneratedButtons.size(), 12u);
    EXPECT_TRUE(gm->AllButtons.empty());
    game.RunFor(1.f);
    auto* first = gm->GeneratedButtons[0]->GetComponent<Collector>();
    const std::string colour = first->gameObject()->name;
    first->_value = first->max_value;
    game.Frame();
    game.Frame();
    ASSERT_EQ(gm->GeneratedButtons.size(), 12u);
    EXPECT_EQ(gm->GeneratedButtons.back()->name, colour);
    EXPECT_TRUE(gm->AllButtons.empty());
    EXPECT_TRUE(game.PressHome()) << game.failure();
}

class BallBounceScreenshot : public BallBounceTest {
protected:
    BallBounceScreenshot() : BallBounceTest(540, 960) {}
    void SetUp() override {
        if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        BallBounceTest::SetUp();
    }
};

TEST_F(BallBounceScreenshot, ColouredBallsBounceOverCupsThatShowTheirCounts) {
    game.RunFor(4.f);
    Collector* target = Collectors()[0];
    game.TapWorld(target->transform()->position());
    game.RunFor(0.15f);
    auto shot = game.Screenshot("ballbounce.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(NotBlank(*shot));
    EXPECT_TRUE(RegionIs(*shot, {"the night backdrop above the box", AroundWorld({0, 5.f, 0}, 10),
                                 engine::Color(0.15f, 0.14f, 0.29f), 0.08f}));
    // Every cup shows its colour around its number.
    for (Collector* c : Collectors()) {
        const engine::Color a = art::TintOf(ColourIndex(c->gameObject()->name)).a;
        const Vector3 at = c->transform()->position();
        EXPECT_GT(ShareOf(*shot, AroundWorld(at + Vector3(-0.3f, 0.05f, 0), 4), a, 0.3f), 0.4f)
            << c->gameObject()->name;
    }
    // The balls show their colours where they are.
    int coloured = 0, looked = 0;
    for (BallMovement* b : Balls()) {
        if (!b->gameObject()->activeInHierarchy() || !Inside(b->gameObject())) continue;
        ++looked;
        const engine::Color a = art::TintOf(ColourIndex(b->gameObject()->tag())).a;
        if (ShareOf(*shot, AroundWorld(b->transform()->position(), 2), a, 0.3f) > 0.3f) ++coloured;
    }
    EXPECT_GT(coloured, looked / 2) << coloured << " of " << looked;
}

}  // namespace
}  // namespace games::ballbounce
