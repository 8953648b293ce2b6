// The bulb toy played on the fixed clock: bulbs fall at the speed slider's pace, a tap bursts one
// into shards flung outwards and upwards, and the field stays bounded over a long play.
#include "games/toys/bulbpop/bulbpop.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::bulbpop {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using poppers::BalloonManager;

// Enters the toy from its home tile for each test and offers helpers for finding a bulb and aiming
// at it. world_ points into toy, so toy has to stay declared before it, because members are
// initialised in order of declaration.
class BulbPopTest : public ::testing::Test {
protected:
    explicit BulbPopTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Bulb Pop");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        m_ = BalloonManager::instance.get();
        ASSERT_NE(m_, nullptr);
    }
    // A whole bulb below y that no other bulb overlaps, so a tap can only reach it.
    BulbScript* WaitForBulbBelow(float y) {
        // Stays null if the wait runs out, so callers have to check the result before using it.
        BulbScript* found = nullptr;
        world_->RunUntil([&] {
            auto items = m_->LiveItems();
            for (GameObject* go : items) {
                auto* b = go->GetComponent<BulbScript>();
                if (!b || b->_pop || go->transform()->position().y >= y) continue;
                // Burst bulbs still in the live list count as neighbours too. The touch circles
                // are about 0.51 in radius, so centres 1.4 apart leave a clear gap between them.
                bool alone = std::none_of(items.begin(), items.end(), [go](GameObject* other) {
                    return other != go &&
                           (other->transform()->position() - go->transform()->position()).magnitude() < 1.4f;
                });
                // Stores the bulb and ends the wait in one step.
                if (alone) return (found = b) != nullptr;
            }
            return false;
        });
        return found;
    }
    // Where the bulb's globe will be when a press lands on the next frame.
    Vector2 GlobeOf(const BulbScript* b) const {
        // 0.25 up from the object's origin is close to the globe's centre, and speed / 60 is the
        // fall during one frame. At speed 1 the aim is about 0.017 lower.
        Vector3 p = b->transform()->position() + Vector3(0, 0.25f - b->speed / 60.f, 0);
        return kit::testing::GameWorld::ScreenOf(p);
    }
    std::vector<platform::HapticPulse>& Pulses() { return platform::Services::Get().simHaptics()->pulses; }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    BalloonManager* m_ = nullptr;
};

TEST_F(BulbPopTest, BulbsFallAtTheSpeedSlidersPaceAndAreFreedBelowTheScreen) {
    // Set before the wait because a bulb takes its speed from the slider in Start.
    m_->SpeedSlider->SetValue(4);
    BulbScript* bulb = WaitForBulbBelow(6.5f);
    ASSERT_NE(bulb, nullptr);
    // The templates are called Bulb0 to Bulb3, so a spawned bulb goes by a name of its own.
    EXPECT_EQ(bulb->gameObject()->name, "Hero");
    EXPECT_GE(bulb->speed, 3.5f);
    EXPECT_LE(bulb->speed, 4.5f);
    EXPECT_GE(bulb->force, 250.f);
    EXPECT_LT(bulb->force, 350.f);
    float y0 = bulb->transform()->position().y;
    world_->RunFor(1.f);
    // One second at the bulb's own speed; the five percent leaves room for the fall advancing in
    // whole physics steps.
    EXPECT_NEAR(y0 - bulb->transform()->position().y, bulb->speed, bulb->speed * 0.05f);
    // The Ref turns false once the object is destroyed, whereas a plain pointer could not be
    // tested after that.
    engine::Ref<GameObject> ref(bulb->gameObject());
    ASSERT_TRUE(world_->RunUntil([&] { return !ref; }, 60 * 10));
}

TEST_F(BulbPopTest, ATapBurstsTheBulbIntoShardsFlungOutwardsAndUpwards) {
    m_->SpeedSlider->SetValue(1);
    BulbScript* bulb = WaitForBulbBelow(3.f);
    ASSERT_NE(bulb, nullptr);
    engine::Ref<GameObject> ref(bulb->gameObject());
    // Cleared so that the single pulse counted below can come from this tap alone.
    Pulses().clear();
    toy.Tap(GlobeOf(bulb));
    ASSERT_TRUE(bulb->_pop);
    EXPECT_FALSE(bulb->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(bulb->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(Pulses().size(), 1u);
    float y = bulb->transform()->position().y;
    world_->RunFor(0.1f);
    EXPECT_FLOAT_EQ(bulb->transform()->position().y, y);  // a burst bulb stops falling
    Vector3 centre = bulb->transform()->position();
    float meanUp = 0;
    for (const auto& shard : bulb->BulbChilds) {
        ASSERT_TRUE(shard->activeSelf());
        Vector2 v = shard->GetComponent<engine::Rigidbody2D>()->velocity();
        Vector3 out = shard->transform()->position() - centre;
        // Shards almost straight above or below the centre, such as the metal base, have no
        // sideways direction worth checking. For the others, a positive product means that
        // velocity and offset point the same way.
        if (std::fabs(out.x) > 0.05f) {
            EXPECT_GT(v.x * out.x, 0.f) << shard->name << " flew inwards";
        }
        meanUp += v.y / bulb->BulbChilds.size();
    }
    EXPECT_GT(meanUp, 3.f) << "the uplift should throw the shards upwards";
    // Hidden sprites take no second burst.
    bulb->_pop = false;
    // _pop was cleared by hand so that a second burst would show by setting it again. It stays
    // false because the disabled sprite turns the tap away.
    bulb->OnMouseDown();
    EXPECT_FALSE(bulb->_pop);
    // Together with the 0.1 seconds above this makes 1.05, just past the one-second delay before
    // removal.
    world_->RunFor(0.95f);
    EXPECT_FALSE(ref);
}

TEST_F(BulbPopTest, TheBurstForceFollowsDistanceAndLiftsEveryShardEqually) {
    struct Case {
        Vector3 at;
        Vector2 velocity;  // after one 0.02 s step of a 1 kg shard pushed with 300 and uplift -0.3
    };
    // The first case has falloff 0.5, so it expects 150 * 0.02 = 3 sideways and 345 * 0.02 = 6.9
    // up. The second is pushed down with 0.75 of the force, -4.5, and ends at 2.4 up. The third
    // sits on the centre and gets the uplift alone.
    for (Case c : {Case{{1, 0, 0}, {0.5f * 300 * 0.02f, 1.15f * 300 * 0.02f}},
                   Case{{0, -0.5f, 0}, {0, -0.75f * 300 * 0.02f + 1.15f * 300 * 0.02f}},
                   Case{{0, 0, 0}, {0, 1.15f * 300 * 0.02f}}}) {
        SCOPED_TRACE(c.at.x + c.at.y);
        auto* go = GameObject::Create("Probe", tree_->transform());
        // Far outside the field, so no falling bulb or shard can touch the probe.
        go->transform()->SetPosition(Vector3(20, 20, 0) + c.at);
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        // Without this, gravity would add to the velocity that is compared below.
        body->SetGravityScale(0);
        BulbScript::AddExplosionForce(body, 300, {20, 20, 0}, 2, -0.3f);
        engine::Time::SetFixedDeltaTime(0.02f);
        // Stops as soon as a physics step has turned the force into motion. The force is applied
        // once, so the velocity then holds the whole effect.
        world_->RunUntil([&] { return body->velocity().sqrMagnitude() > 0; }, 5);
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-3f);
        // Removed at once so that the next probe, placed in the same area, cannot meet this one.
        engine::DestroyImmediate(go);
    }
}

TEST_F(BulbPopTest, ABulbTappedWhileTheOptionsScreenShowsDoesNotBurst) {
    // OptionsScreenShown finds the panel by this exact object name, so the test has to use it too.
    auto* button = GameObject::Create("btnOptions", tree_->transform());
    auto* screen = GameObject::Create("OptionsScreen", tree_->transform());
    button->AddComponent<shell::OptionsPanel>()->OptionsScreen = screen;
    world_->RunFor(0.2f);  // the panel hides its screen at start
    m_->SpeedSlider->SetValue(1);
    screen->SetActive(true);
    BulbScript* bulb = WaitForBulbBelow(3.f);
    ASSERT_NE(bulb, nullptr);
    toy.Tap(GlobeOf(bulb));
    EXPECT_FALSE(bulb->_pop);
    screen->SetActive(false);
    // The same bulb is tapped again, with the aim worked out anew because it kept falling behind
    // the options screen.
    toy.Tap(GlobeOf(bulb));
    EXPECT_TRUE(bulb->_pop);
}

TEST_F(BulbPopTest, ALongPlayAtTheFastestRateKeepsTheFieldBounded) {
    m_->FrequencySlider->SetValue(200);
    m_->SpeedSlider->SetValue(1);
    int most = 0;
    for (int s = 0; s < 60; ++s) {
        world_->RunFor(1.f);
        most = std::max(most, m_->liveItemCount());
        ASSERT_LE(m_->liveItemCount(), m_->maxLiveItems);
    }
    // The limit has to be reached, or the check inside the loop would prove nothing.
    EXPECT_EQ(most, m_->maxLiveItems);
    // More spawns than the limit plus 20 show that bulbs go on appearing as old ones leave, and
    // that the field doesn't simply fill up and stop.
    EXPECT_GT(m_->spawnedCount, m_->maxLiveItems + 20);
    // Leaves 12 places for the toy's own fixed children, so bulbs that were retired but never
    // freed would show up here.
    EXPECT_LE(tree_->transform()->childCount(), 12 + m_->maxLiveItems);
}

class BulbPopScreenshot : public BulbPopTest {
protected:
    BulbPopScreenshot() : BulbPopTest(360, 640) {}
    void SetUp() override {
        // The skip returns from SetUp before the toy is entered, so nothing is started on a
        // machine that cannot draw.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        BulbPopTest::SetUp();
    }
};

TEST_F(BulbPopScreenshot, GlowingBulbsAndFlyingShards) {
    m_->FrequencySlider->SetValue(150);
    m_->SpeedSlider->SetValue(1.5f);
    world_->RunFor(6.f);
    auto items = m_->LiveItems();
    ASSERT_GE(items.size(), 3u);
    // The random field is moved up to the top edge, and three bulbs are then set at known places
    // so that the sampled spots don't depend on chance.
    for (GameObject* go : items) go->transform()->SetPosition({0, 5.9f, 0});
    items[0]->transform()->SetPosition({-1.2f, 1.5f, 0});
    items[1]->transform()->SetPosition({1.3f, -0.5f, 0});
    items[2]->transform()->SetPosition({0.8f, 3.2f, 0});
    world_->Frame();
    // Called directly, so the burst doesn't depend on aiming a tap.
    items[2]->GetComponent<BulbScript>()->OnMouseDown();
    world_->RunFor(0.15f);
    // Bulbs fall only while this flag is set, so the lit ones hold still for the picture, 0.15
    // seconds into the shards' flight.
    m_->_gameplay = false;
    world_->Frame();
    auto shot = toy.Screenshot("bulb_pop.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(
        RegionIs(*shot, {"the dark room", AroundScreen({40, 330}, 6), engine::Color(0.1f, 0.09f, 0.2f), 0.1f, 0.8f}));
    Vector2 globe = GameWorld::ScreenOf(items[0]->transform()->position() + Vector3(0, 0.27f, 0));
    EXPECT_TRUE(
        RegionIs(*shot, {"a lit globe", AroundScreen(globe, 4), engine::Color(1.f, 0.97f, 0.88f), 0.15f, 0.7f}));
    EXPECT_TRUE(Differ(*shot, AroundScreen(globe, 4), AroundScreen({40, 330}, 6), 0.5f));
    EXPECT_TRUE(NotBlank(*shot));
}

}  // namespace
}  // namespace games::bulbpop
