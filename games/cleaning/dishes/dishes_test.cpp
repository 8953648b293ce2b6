// Dish washing played on the fixed clock in the app's world: the dish rising, the sponge and bottle
// hints, pouring, rubbing the stains off, drying, the clean dish leaving and the next one coming.
#include "games/cleaning/dishes/dishes.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "games/common/testing/game_test.h"

namespace games::dishes {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::testing::GameWorld;

// Plays the game through simulated touches and checks the state after chosen times. SetUp enters
// from the home tile and fetches the singletons; the helpers then look up the current dish and
// bottle, rub things along a path and bring a turn to the point where gel is on the sponge. Some
// tests go through a full turn by touch, others call the trigger handler or the turn functions
// directly to get exact counts. The world owns the game objects, and the fixture just borrows
// pointers to them.
class DishWashing : public ::testing::Test {
protected:
    void SetUp() override {
        // The singletons are read after this call because entering the game is what creates them.
        // A failed ASSERT here keeps the test body from running on null pointers.
        tree = w.EnterFromTile("Dish Washing");
        ASSERT_NE(tree, nullptr) << w.failure();
        manager = DishSelectionAndWashing::Instance.get();
        ASSERT_NE(manager, nullptr);
        sponge = SpongeMove::Instance.get();
        towel = TowelDrag::Instance.get();
        ASSERT_NE(sponge, nullptr);
        ASSERT_NE(towel, nullptr);
    }

    // Looked up at each call and not stored, because a new turn may choose another dish.
    GameObject* Dish() const { return manager->ChosenDish(); }
    DirtyDishMechanics* Mechanics() const { return Dish()->GetComponent<DirtyDishMechanics>(); }
    // A true indicatedBottle means the small bottle; Other has the same test with the branches
    // swapped.
    SoapBottle* Pointed() const {
        return manager->indicatedBottle ? static_cast<SoapBottle*>(BottleDragSmall::Instance.get())
                                        : static_cast<SoapBottle*>(BottleDrag::Instance.get());
    }
    SoapBottle* Other() const {
        return manager->indicatedBottle ? static_cast<SoapBottle*>(BottleDrag::Instance.get())
                                        : static_cast<SoapBottle*>(BottleDragSmall::Instance.get());
    }
    std::string Hint() const { return manager->textUI->text; }
    static std::string Text(const char* key) { return shell::LocalizeText(key); }
    void TapOn(engine::Component* c) { w.TapWorld(c->transform()->position()); }
    int StainsShown() const {
        int n = 0;
        for (auto& s : Mechanics()->dirt) n += s->activeSelf();
        return n;
    }
    int DropsShown() const {
        int n = 0;
        for (auto& d : Mechanics()->waterParticles) n += d->activeSelf();
        return n;
    }

    // Holds the thing and rubs it back and forth over the dish, a frame per step, until done().
    void Rub(engine::Component* thing, const std::function<bool()>& done, int strokes = 60) {
        Vector3 at = thing->transform()->position();
        // The press lands on the thing itself, so it is picked up before the finger moves towards
        // the dish.
        w.input().PointerDown(0, GameWorld::ScreenOf(at));
        w.Frame();
        const Vector3 c = Dish()->transform()->position();
        const Vector3 path[] = {c + Vector3(-0.95f, 0.45f, 0), c + Vector3(0.95f, 0.45f, 0),
                                c + Vector3(0.95f, -0.4f, 0), c + Vector3(-0.95f, -0.4f, 0)};
        // done() is asked before each step, so rubbing stops close to the moment the condition
        // comes true. Without that, the limit of 60 strokes of 10 frames ends it after 600 frames,
        // and callers must check the result themselves.
        for (int s = 0; s < strokes && !done(); ++s) {
            const Vector3 to = path[s % 4];
            for (int k = 1; k <= 10 && !done(); ++k) {
                // Ten small steps per stroke let the physics see the thing enter and leave the
                // spots; a jump from corner to corner could pass over them.
                w.input().PointerMove(0, GameWorld::ScreenOf(Vector3::Lerp(at, to, k / 10.f)));
                w.Frame();
            }
            at = to;
        }
        w.input().PointerUp(0, GameWorld::ScreenOf(at));
        w.Frame();
    }
    // From the dish rising to the gel on the sponge.
    void ArriveAndPour() {
        // A squared distance of 1e-10 means within 0.00001 units of the end place. A failed ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(w.RunUntil(
            [&] { return (Dish()->transform()->localPosition() - manager->endPos).sqrMagnitude() < 1e-10f; }, 200));
        // The sponge takes its hint in the frame after the dish has arrived, so a tap before that
        // would come too early.
        w.Frame();
        TapOn(sponge);
        TapOn(Pointed());
        ASSERT_TRUE(w.RunUntil([&] { return Pointed()->soapGel; }, 60 * 4));
        // Leaves time for the bottle to go back to its place and for the hint to change.
        w.RunFor(0.7f);
    }

    GameWorld w;
    GameObject* tree = nullptr;
    DishSelectionAndWashing* manager = nullptr;
    SpongeMove* sponge = nullptr;
    TowelDrag* towel = nullptr;
};

TEST_F(DishWashing, FromTheRisingDishThroughSoapRubbingAndDryingToTheNextDish) {
    auto* haptics = platform::Services::Get().simHaptics();
    ASSERT_NE(haptics, nullptr);
    // The dish waits a second in the sink, then rises at 5 units a second.
    EXPECT_EQ(Hint(), Text("Tap On Sponge"));
    EXPECT_EQ(Dish()->transform()->localPosition(), manager->StartPos);
    w.RunFor(0.9f);
    EXPECT_FALSE(manager->plateMove);
    EXPECT_EQ(Dish()->transform()->localPosition(), manager->StartPos);
    // The clock now stands at 1.2 seconds, 0.2 past the wait, so the dish must be on its way but
    // need not have arrived.
    w.RunFor(0.3f);
    EXPECT_TRUE(manager->plateMove);
    EXPECT_GT(Dish()->transform()->localPosition().y, manager->StartPos.y);
    w.RunFor(0.7f);
    EXPECT_EQ(Dish()->transform()->localPosition(), manager->endPos);
    w.Frame();
    EXPECT_TRUE(sponge->spongeIndication);
    EXPECT_TRUE(sponge->anim->GetBool("SpongeIndicate"));

    // The sponge, then the bottle pointed out; the other bottle takes no tap.
    const Vector3 spongeRest = sponge->transform()->position();
    TapOn(sponge);
    EXPECT_FALSE(sponge->spongeIndication);
    EXPECT_FALSE(sponge->test);
    EXPECT_TRUE(Pointed()->bottleIndication);
    EXPECT_FALSE(Other()->bottleIndication);
    w.Frame();
    EXPECT_EQ(Hint(), Text("Tap on Bottle"));
    TapOn(Other());
    EXPECT_FALSE(Other()->moveBottle);
    // Rubbing before any gel is on the sponge does nothing.
    Rub(
        sponge, [] { return false; }, 2);
    EXPECT_EQ(sponge->transform()->position(), spongeRest);
    EXPECT_EQ(Mechanics()->Dirtvalue, 0);

    TapOn(Pointed());
    EXPECT_TRUE(Pointed()->moveBottle);
    EXPECT_TRUE(Pointed()->rotateBottle);
    // While pouring, the bottle is drawn above the gel blobs, which have order 14.
    EXPECT_EQ(Pointed()->canvas->sortingOrder, 16);
    // The numbers in the names run against the order of building: 1 belongs to the small bottle
    // and 2 to the large one.
    EXPECT_FALSE(Pointed()->anim->GetBool(manager->indicatedBottle ? "BottleIndicate1" : "BottleIndicate2"));
    // Checked just before and then just after the expected moment, so a tilt that is too fast
    // fails as well as one that is too slow.
    w.RunFor(1.9f);
    EXPECT_FALSE(Pointed()->soapGel);
    ASSERT_TRUE(w.RunUntil([&] { return Pointed()->soapGel; }, 30));  // tilted 135 degrees after about 2.1 s
    EXPECT_TRUE(Pointed()->water->gameObject()->activeSelf());
    EXPECT_TRUE(Pointed()->audioSource->isPlaying());  // the pour is heard
    for (auto& g : sponge->gelparticles) EXPECT_TRUE(g->activeSelf());
    w.RunFor(0.6f);
    EXPECT_EQ(Pointed()->transform()->localPosition(), Pointed()->startPos);
    EXPECT_NEAR(Pointed()->Tilt(), 0.f, 1e-3f);
    EXPECT_FALSE(Pointed()->moveBottle);
    EXPECT_EQ(Pointed()->canvas->sortingOrder, 11);
    EXPECT_EQ(Hint(), Text("Use Sponge to Rub the Dish"));

    // Rubbing the six stains off.
    const size_t pulsesBefore = haptics->pulses.size();
    Rub(sponge, [&] {
        // Checked at each step of the rubbing, since the soft side must stay up from the first
        // counted entry onwards.
        if (Mechanics()->Dirtvalue > 0) {
            EXPECT_TRUE(sponge->spongeBack->activeSelf());
        }
        return Mechanics()->goForWash;
    });
    ASSERT_TRUE(Mechanics()->goForWash) << "the sponge did not reach the dish's spots";
    EXPECT_EQ(StainsShown(), 0);
    // Rubbing itself brings up five drops; the sixth comes with the end of the washing.
    EXPECT_EQ(DropsShown(), 6);
    EXPECT_FALSE(Mechanics()->soap->activeSelf());
    EXPECT_FALSE(sponge->gameObject()->activeSelf());
    EXPECT_TRUE(towel->gameObject()->activeSelf());
    EXPECT_TRUE(Mechanics()->waterSlider->gameObject()->activeSelf());
    EXPECT_EQ(Hint(), Text("Use Towel To Dry The Water"));
    EXPECT_GT(haptics->pulses.size(), pulsesBefore);

    // Drying: eighteen towel entries take the drops away; the stains are back at once. Only the towel
    // rubs aloud: the sponge is put away.
    Rub(towel, [&] { return Mechanics()->sucessfullyClean; });
    ASSERT_TRUE(Mechanics()->sucessfullyClean);
    EXPECT_EQ(w.log().Count("Play on a disabled AudioSource"), 0) << "the put-away sponge was asked to sound";
    EXPECT_EQ(DropsShown(), 0);
    // Finishing the drying resets the dish at once, while it is still in view, so stains and
    // counters are already back to their starting values here.
    EXPECT_EQ(StainsShown(), 6);
    EXPECT_EQ(Mechanics()->Dirtvalue, 0);
    EXPECT_EQ(Mechanics()->waterValue, 0);
    EXPECT_FALSE(towel->gameObject()->activeSelf());
    const float x0 = Dish()->transform()->localPosition().x;
    w.RunFor(0.2f);
    EXPECT_GT(Dish()->transform()->localPosition().x, x0);
    // Half a second after the drying ended, the dish must have reached its place at the side
    // exactly.
    w.RunFor(0.3f);
    EXPECT_EQ(Dish()->transform()->localPosition(), manager->cleanEndPos);

    // Two seconds after drying, the next turn.
    ASSERT_TRUE(w.RunUntil([&] { return sponge->gameObject()->activeSelf(); }, 60 * 3));
    EXPECT_EQ(Hint(), Text("Tap On Sponge"));
    // Compared exactly: the sponge must return to its resting place and not merely near it, or it
    // would drift from turn to turn.
    EXPECT_EQ(sponge->transform()->position(), spongeRest);
    EXPECT_TRUE(sponge->test);
    EXPECT_FALSE(Mechanics()->sucessfullyClean);
    EXPECT_LT(Dish()->transform()->localPosition().y, manager->endPos.y);
    EXPECT_FALSE(BottleDrag::Instance->soapGel);
    EXPECT_FALSE(BottleDragSmall::Instance->soapGel);
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(DishWashing, EachRubbingAndDryingEntryCounts) {
    ArriveAndPour();
    DirtyDishMechanics* dish = Mechanics();
    // The handler is called directly with this collider, so the counts do not depend on where
    // physics finds contacts.
    auto* spongeCollider = sponge->GetComponent<engine::Collider2D>();
    struct Step {
        int entry, slider, stainsLeft, dropsShown;
        bool foam;
    };
    // The third entry counts twice: the slider shows 3, then 5.
    const std::vector<Step> table{{1, 1, 6, 0, false},  {2, 2, 6, 0, true},   {3, 3, 5, 1, true},
                                  {4, 5, 5, 1, true},   {5, 6, 4, 2, true},   {8, 9, 3, 3, true},
                                  {11, 12, 2, 4, true}, {14, 15, 1, 5, true}, {16, 17, 1, 5, true}};
    int entries = 0;
    // From the fourth entry on, the slider is one ahead of the entries: entry 16 shows 17. Stains
    // go when the count reaches 3, 6, 9, 12 and 15, and the seventeenth entry brings it to 18,
    // which ends the washing.
    for (const Step& s : table) {
        while (entries < s.entry) dish->OnTriggerEnter2D(spongeCollider), ++entries;
        SCOPED_TRACE(s.entry);
        EXPECT_FLOAT_EQ(dish->slider->value(), static_cast<float>(s.slider));
        EXPECT_EQ(StainsShown(), s.stainsLeft);
        EXPECT_EQ(DropsShown(), s.dropsShown);
        EXPECT_EQ(dish->soap->activeSelf(), s.foam);
        EXPECT_FALSE(dish->goForWash);
    }
    dish->OnTriggerEnter2D(spongeCollider);  // the seventeenth
    EXPECT_TRUE(dish->goForWash);
    EXPECT_EQ(StainsShown(), 0);
    EXPECT_EQ(DropsShown(), 6);
    // Another collider than the sponge and the towel rubs nothing.
    dish->OnTriggerEnter2D(BottleDrag::Instance->GetComponent<engine::Collider2D>());
    EXPECT_EQ(dish->Dirtvalue, 18);
    // Drying counts only while the towel is held: drops go at 3, 6, 9, 12, 15 and the last at 18.
    auto* towelCollider = towel->GetComponent<engine::Collider2D>();
    // The towel is not held yet, so this entry must leave the count at zero.
    dish->OnTriggerEnter2D(towelCollider);
    EXPECT_EQ(dish->waterValue, 0);
    towel->useTowel = true;
    for (int i = 1; i <= 17; ++i) {
        dish->OnTriggerEnter2D(towelCollider);
        // Integer division gives the drops taken so far: at entry 8, 8 / 3 = 2, so four are left.
        // At entry 17 one is still there, and the eighteenth takes it.
        EXPECT_EQ(DropsShown(), 6 - std::min(5, i / 3)) << i;
    }
    EXPECT_FALSE(dish->sucessfullyClean);
    dish->OnTriggerEnter2D(towelCollider);
    EXPECT_TRUE(dish->sucessfullyClean);
    EXPECT_EQ(DropsShown(), 0);
    EXPECT_EQ(StainsShown(), 6);
}

TEST_F(DishWashing, EveryPourGlidesInNotOnlyTheFirst) {
    // The bottle's step length grows with every frame; left over from its last pour, it made the
    // bottle jump to the sponge the next time it was pointed out.
    std::set<SoapBottle*> used;
    bool second = false;
    // With two bottles, the third turn at the latest must repeat one, so twelve turns are more
    // than enough.
    for (int turn = 0; turn < 12 && !second; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(w.RunUntil(
            [&] { return (Dish()->transform()->localPosition() - manager->endPos).sqrMagnitude() < 1e-10f; }, 200));
        w.Frame();
        TapOn(sponge);
        SoapBottle* bottle = Pointed();
        // insert reports false for a bottle already in the set, which marks this as its second
        // pour.
        second = !used.insert(bottle).second;
        TapOn(bottle);
        const float total = (bottle->startPos - bottle->EndPos).magnitude();
        w.RunFrames(3);
        // After three frames more than four fifths of the way must still lie ahead; a bottle that
        // jumped would be at or near its end.
        EXPECT_GT((bottle->transform()->localPosition() - bottle->EndPos).magnitude(), total * 0.8f);
        ASSERT_TRUE(w.RunUntil([&] { return bottle->soapGel; }, 60 * 4));
        w.RunFor(0.7f);
        manager->GameReset();
        // The next turn starts about two seconds after the reset, and the loop needs it under way.
        w.RunFor(2.1f);
    }
    EXPECT_TRUE(second) << "no bottle was pointed out twice";
}

TEST_F(DishWashing, TheSmallBottleIsPointedOutAboutThreeTurnsInFive) {
    int small = 0;
    for (int i = 0; i < 1000; ++i) {
        manager->OnStart();
        small += manager->indicatedBottle;
        ASSERT_GE(manager->randomdish, 0);
        ASSERT_LT(manager->randomdish, static_cast<int>(manager->Dishpos.size()));
        int shown = 0;
        for (auto& d : manager->Dishpos) shown += d->activeSelf();
        // Choosing a dish must also hide the one shown before, or two would lie over each other.
        ASSERT_EQ(shown, 1);
    }
    // For 1000 draws at 0.6 the standard deviation is about 0.015, so a margin of 0.05 is more
    // than three of them and rarely fails by chance.
    EXPECT_NEAR(small / 1000.f, 0.6f, 0.05f);
}

TEST(DishWashingScreen, TheDiagonalTakes96DpiWhenTheDeviceReportsNone) {
    // The screen's values are global, so they are kept here and put back at the end for the tests
    // that follow.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const float dpi = engine::Screen::dpi();
    engine::Screen::SetResolution(1080, 1920, 0.f);
    // The diagonal is about 2203 pixels: at 96 dpi that makes 22.9 inches, a tablet, and at 440
    // dpi 5.0 inches, a phone.
    EXPECT_NEAR(DishSelectionAndWashing::GetScreenSize(), std::sqrt(1080.f * 1080.f + 1920.f * 1920.f) / 96.f, 1e-3f);
    EXPECT_TRUE(DishSelectionAndWashing::IsTablet());
    engine::Screen::SetResolution(1080, 1920, 440.f);  // a 5-inch phone
    EXPECT_TRUE(DishSelectionAndWashing::IsPhone());
    engine::Screen::SetResolution(w, h, dpi);
}

TEST_F(DishWashing, WithSoundOffNothingSoundsAndWithVibrationOffNothingPulses) {
    auto* haptics = platform::Services::Get().simHaptics();
    manager->SoundOnOff();
    manager->VibrateOnOff();
    EXPECT_TRUE(manager->soundOff->activeSelf());
    EXPECT_TRUE(manager->vibrateOff->activeSelf());
    // The switch reaches the looping sink sound on the next frame, not within the call.
    w.Frame();
    EXPECT_FALSE(manager->bubbleAudio->enabled());
    ArriveAndPour();
    EXPECT_FALSE(Pointed()->audioSource->isPlaying());
    const size_t pulses = haptics->pulses.size();
    bool heard = false;
    Rub(sponge, [&] {
        // Sampled throughout the rubbing, because a short sound could start and end before a
        // single check afterwards.
        heard = heard || sponge->audioSource->isPlaying() || manager->winningSound->isPlaying();
        return Mechanics()->goForWash;
    });
    ASSERT_TRUE(Mechanics()->goForWash);
    EXPECT_FALSE(heard);
    EXPECT_EQ(haptics->pulses.size(), pulses);
    manager->SoundOnOff();
    w.Frame();
    EXPECT_TRUE(manager->bubbleAudio->enabled());
    EXPECT_FALSE(manager->soundOff->activeSelf());
}

TEST_F(DishWashing, AResetHalfWayThroughLeavesNoDishHalfWashed) {
    ArriveAndPour();
    // Stopping at 9 leaves the dish with some stains gone and some drops out, so both lists have
    // something to restore.
    Rub(sponge, [&] { return Mechanics()->Dirtvalue >= 9; });
    DirtyDishMechanics* rubbed = Mechanics();
    ASSERT_LT(StainsShown(), 6);
    manager->GameReset();
    w.RunFor(2.1f);
    // Whole means the state at the start of a turn: count zero, the stains shown and the drops
    // hidden.
    auto whole = [](DirtyDishMechanics* d) {
        bool ok = d->Dirtvalue == 0;
        for (auto& s : d->dirt) ok = ok && s->activeSelf();
        for (auto& drop : d->waterParticles) ok = ok && !drop->activeSelf();
        return ok;
    };
    EXPECT_TRUE(whole(Mechanics()));
    // The dish rubbed half-way is whole again when it comes back.
    for (int i = 0; i < 50 && Mechanics() != rubbed; ++i) manager->NextTurn();
    ASSERT_EQ(Mechanics(), rubbed);
    EXPECT_TRUE(whole(rubbed));
}

TEST_F(DishWashing, ScreenshotsOfADirtyAndACleanDish) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    // Frames are drawn only for the two pictures; rubbing goes faster without.
    engine::GraphicsContext::Shutdown();
    ArriveAndPour();
    ASSERT_TRUE(GameWorld::CanRender());
    // Both places are stored now, while the dish lies still, so the two pictures are measured at
    // the same points.
    const Vector3 stain = Mechanics()->dirt[0]->transform()->position();
    // The nearest stain centre is about 0.54 away and the largest stain reaches 0.37 to each side,
    // so plain plate is measured here.
    const Vector3 bare = Dish()->transform()->position() + Vector3(0, -0.62f, 0);  // between two stains
    auto dirty = w.Screenshot("dishes_dirty.png");
    ASSERT_TRUE(dirty);
    EXPECT_TRUE(kit::testing::NotBlank(*dirty));
    const engine::Color stained = kit::testing::MeanColour(*dirty, kit::testing::AroundWorld(stain, 10));
    engine::GraphicsContext::Shutdown();
    Rub(sponge, [&] { return Mechanics()->goForWash; });
    // Stops with one drop left: taking the last one would bring the stains back and send the dish
    // away before the picture.
    Rub(towel, [&] { return DropsShown() == 1; });
    ASSERT_TRUE(GameWorld::CanRender());
    auto clean = w.Screenshot("dishes_clean.png");
    ASSERT_TRUE(clean);
    const engine::Color plate = kit::testing::MeanColour(*clean, kit::testing::AroundWorld(bare, 8));
    // The largest difference among the three channels counts, so a stain may differ from the plate
    // in one colour alone.
    EXPECT_GT(
        std::max({std::fabs(stained.r - plate.r), std::fabs(stained.g - plate.g), std::fabs(stained.b - plate.b)}),
        0.15f)
        << "the stain " << stained << " should stand out from the plate " << plate;
    // Compares the stain's old place with the bare plate of the same picture, not with a fixed
    // colour, so a redrawn plate needs no new number here.
    EXPECT_TRUE(kit::testing::RegionIs(
        *clean, {"the stain's place, clean", kit::testing::AroundWorld(stain, 10), plate, 0.1f, 0.8f}));
    engine::GraphicsContext::Shutdown();
}

}  // namespace
}  // namespace games::dishes
