// Insect Smash on the fixed clock, entered from its tile: its rules without a world; taps smash an
// insect once, with its mark, sound and buzz, and it goes back to its pool after the squash; each
// mode button brings its kind (or a mix) and clears the field; insects that leave the floor are let
// go; designer limits hold; the live list is the game's own and skips insects that are gone; ten
// minutes of smashing stay bounded; and a picture of the floor, the insects and the marks.
#include "games/action/insectsmash/insectsmash.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "games/action/insectsmash/insectsmash_art.h"
#include "games/action/insectsmash/insectsmash_rules.h"
#include "games/common/testing/game_test.h"

namespace games::insectsmash {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using kit::testing::GameWorld;
using Mode = InsectSpawnerManager::SpawnMode;

// ---- the rules, without a world

TEST(InsectSmashRules, TheSpawnIntervalFallsOverTheRampAndStaysAtItsShortest) {
    // Besides the ramp itself, the cases cover its edges: elapsed -5 clamps to the start, 600
    // clamps to the end, and a ramp of 0 skips the division. Halfway, 0.8 + (0.05 - 0.8) * 0.5
    // gives 0.425.
    struct Case {
        float elapsed, ramp, expected;
    } cases[] = {{0, 60, 0.8f}, {30, 60, 0.425f}, {60, 60, 0.05f}, {600, 60, 0.05f}, {-5, 60, 0.8f}, {10, 0, 0.05f}};
    for (const Case& c : cases)
        EXPECT_NEAR(rules::SpawnInterval(c.elapsed, c.ramp, 0.05f, 0.8f), c.expected, 1e-5f)
            << c.elapsed << " s of a " << c.ramp << " s ramp";
}

// Checks the geometry helpers with hand-worked values, mostly right at their limits, where a
// changed comparison or rounding would show first.
TEST(InsectSmashRules, PathsAreSortedIntoBandsAndRectanglesOverlapStrictly) {
    // A 100 x 100 insect: bands of 1.5 x its diagonal.
    const float band = 1.5f * std::sqrt(2.f) * 100;
    EXPECT_EQ(rules::RegionKey({0, 0}, {1, 0}, {0, 0}, {100, 100}), 0);
    EXPECT_EQ(rules::RegionKey({0, band * 2.5f}, {1, 0}, {0, 0}, {100, 100}), 2);
    // Reversing the direction flips the sign of the distance, so 2.5 bands becomes -2.5 and floors
    // to -3. Two insects on one line but walking opposite ways therefore fall into different
    // bands.
    EXPECT_EQ(rules::RegionKey({0, band * 2.5f}, {-1, 0}, {0, 0}, {100, 100}), -3) << "the other way round";
    // The diagonal of 20 x 20 is about 28.3, and 1.5 times that is 42.4, so the minimum of 80
    // applies: 170 / 80 is 2.125, band 2.
    EXPECT_EQ(rules::RegionKey({0, 170}, {1, 0}, {0, 0}, {20, 20}), 2) << "bands are at least 80 wide";
    // The points are closer than the 1e-5 limit, so the result is the zero vector instead of a
    // division by a tiny length.
    EXPECT_EQ(rules::Direction({5, 5}, {5, 5.000001f}), Vector2(0, 0));
    EXPECT_EQ(rules::Direction({0, 0}, {0, -3}), Vector2(0, -1));
    // The half extents are 100 + 500 + 20 = 620 and 100 + 700 + 50 = 850, which puts the ring at
    // about 736 units.
    EXPECT_NEAR(rules::RingRadius({100, 100}, {1000, 1400}, 20, 50), 0.7f * std::sqrt(620.f * 620 + 850.f * 850),
                0.01f);

    const Rect candidate({0, 0}, {100, 100});
    // The other insect grows to 110 wide, so its left edge is at 150 - 55 = 95, inside the
    // candidate's right edge at 100. Moved to 155 that edge is exactly 100, which the strict
    // comparison does not count.
    EXPECT_TRUE(rules::Overlaps(candidate, {150, 50}, {100, 100}, 10)) << "the padding reaches in";
    EXPECT_FALSE(rules::Overlaps(candidate, {155, 50}, {100, 100}, 10)) << "edges that touch do not overlap";
    EXPECT_FALSE(rules::Overlaps(candidate, {50, -60}, {100, 100}, 10));

    // The buffer's own edge still counts as inside: -51 is past -50, while the point at exactly
    // -50 and 150 in the next check is not outside.
    EXPECT_TRUE(rules::OutsideGrown({-51, 0}, Rect({0, 0}, {100, 100}), 50));
    EXPECT_FALSE(rules::OutsideGrown({-50, 150}, Rect({0, 0}, {100, 100}), 50));
    const rules::Range wide = rules::PlacementRange(-500, 500, 30, 100);
    EXPECT_FLOAT_EQ(wide.lower, -420);
    EXPECT_FLOAT_EQ(wide.upper, 420);
    // The lower bound is 0 + 30 + 50 = 80 and the upper one 120 - 30 - 50 = 40, so the bounds
    // cross and the one-unit fallback applies.
    const rules::Range narrow = rules::PlacementRange(0, 120, 30, 100);
    EXPECT_FLOAT_EQ(narrow.lower, 80);
    EXPECT_FLOAT_EQ(narrow.upper, 81) << "too narrow: one unit from the lower bound";
}

TEST(InsectSmashRules, TheMixNeverPicksAKindThreeTimesRunningUnlessTenDrawsSayIt) {
    // Scripted draws.
    const auto drawing = [](std::vector<int> draws) {
        // The position is held through a shared pointer because the returned lambda cannot change
        // its own captures and may be copied into a std::function; copies then go on through one
        // script. The modulo repeats the script when it runs out.
        auto next = std::make_shared<size_t>(0);
        return [draws, next] { return draws[(*next)++ % draws.size()]; };
    };
    // A last of -1 matches no kind, so the first pick starts a run of one whatever is drawn.
    int last = -1, same = 0;
    EXPECT_EQ(rules::CyclicPick(last, same, 2, drawing({1})), 1);
    EXPECT_EQ(same, 1);
    EXPECT_EQ(rules::CyclicPick(last, same, 2, drawing({1})), 1);
    EXPECT_EQ(same, 2);
    // The run of 1 already stands at the limit of 2, so the first two draws are rejected and the 3
    // is taken, which also starts a new run.
    EXPECT_EQ(rules::CyclicPick(last, same, 2, drawing({1, 1, 3})), 3) << "drawn again until another kind";
    EXPECT_EQ(last, 3);
    EXPECT_EQ(same, 1);
    last = 2, same = 2;
    int draws = 0;
    EXPECT_EQ(rules::CyclicPick(last, same, 2,
                                [&] {
                                    ++draws;
                                    return 2;
                                }),
              2);
    // One first draw and nine redraws. The run counter goes on to 3, past the limit, so a source
    // that yields a single kind cannot hang the chooser.
    EXPECT_EQ(draws, 10) << "the tenth draw stands";
    EXPECT_EQ(same, 3);

    // A long run of real draws: no kind three times in a row, and every kind comes.
    engine::Rng rng(7);
    // The run is measured here independently of the chooser's own counter, so an error in that
    // counter cannot hide itself.
    last = -1, same = 0;
    int run = 0, previous = -1, longest = 0;
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int k = rules::CyclicPick(last, same, 2, [&] { return rng.Range(0, 4); });
        run = k == previous ? run + 1 : 1;
        previous = k;
        longest = std::max(longest, run);
        seen.insert(k);
    }
    // Exactly 2, not merely at most 2: pairs must still occur. A third in a row would take ten
    // equal draws, about one chance in a million with four even kinds, and the fixed seed keeps
    // the outcome repeatable.
    EXPECT_EQ(longest, 2);
    EXPECT_EQ(seen.size(), 4u);
}

// ---- the game

class InsectSmashTest : public ::testing::Test {
protected:
    // The options have to arrive through the constructor because the world is built with the
    // fixture, before a test body runs.
    explicit InsectSmashTest(GameWorld::Options o = {}) : w(o) {}

    // Enters from the tile, the template changed first when asked.
    void Enter(const std::function<void(GameObject*)>& edit = {}) {
        // The edit has to come before the tile is entered, since it is the template that is
        // changed and not a game already running. The function returns void because the ASSERT
        // macros leave it with a plain return.
        if (edit) {
            ASSERT_TRUE(w.EditTemplate("Insect Smash", edit));
        }
        ASSERT_NE(w.EnterFromTile("Insect Smash"), nullptr) << w.failure();
        // Looked up again on each entry, because a new visit builds a new tree and pointers from
        // the one before no longer hold.
        spawner = w.game()->GetComponentInChildren<InsectSpawnerManager>();
        modes = w.game()->GetComponentInChildren<InsectUIManager>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(modes, nullptr);
    }
    // Takes the root it is given instead of using the spawner field, because template edits run
    // before Enter has filled that field.
    static InsectSpawnerManager* SpawnerOf(GameObject* root) {
        return root->GetComponentInChildren<InsectSpawnerManager>(true);
    }
    // Only the insects on the floor now, no more coming.
    void Freeze() {
        // Insects already on the floor stay there and go on walking. Tests that need an empty
        // floor call ResetActiveInsects afterwards.
        spawner->StopSpawning();
        w.Frame();
    }
    std::vector<InsectController*> Live() const { return spawner->LiveInsects(); }
    // An insect a tap reaches: the front-most thing under its middle.
    InsectController* Tappable() const {
        // Insects may cross each other or pass under the mode bar, so being alive is not enough
        // for a tap to land on one. The result is null when none can be reached, and callers have
        // to check for it.
        for (InsectController* insect : Live())
            if (!insect->isSmashed && w.TopmostObjectAt(At(insect)) == insect->gameObject()) return insect;
        return nullptr;
    }
    static Vector2 At(const InsectController* insect) { return GameWorld::ScreenOf(insect->rect.get()); }
    static std::string KindOf(const InsectController* insect) {
        const std::string& name = insect->gameObject()->name;
        // Cuts the name at the pool's suffix, so a name starting "Ant_pooled" gives "Ant". Without
        // the suffix find returns npos and the whole name is kept.
        return name.substr(0, name.find("_pooled"));
    }
    // Ant and Random both end in the default branch, so asking for Random yields the ant pool.
    InsectPool* PoolOf(Mode mode) const {
        switch (mode) {
            case Mode::Bug:
                return spawner->bugPool.get();
            case Mode::Cockroach:
                return spawner->cockroachPool.get();
            case Mode::Fly:
                return spawner->flyPool.get();
            default:
                return spawner->antPool.get();
        }
    }
    engine::Button* ButtonOf(Mode mode) const {
        switch (mode) {
            case Mode::Ant:
                return modes->antButton.button.get();
            case Mode::Bug:
                return modes->bugButton.button.get();
            case Mode::Cockroach:
                return modes->cockroachButton.button.get();
            case Mode::Fly:
                return modes->flyButton.button.get();
            case Mode::Random:
                return modes->randomButton.button.get();
        }
        return nullptr;
    }
    // Counts entries instead of testing for presence, because an insect returned twice would stand
    // in the queue twice and could be handed out twice.
    static int Count(const InsectPool* pool, const GameObject* insect) {
        return static_cast<int>(
            std::count_if(pool->pool.begin(), pool->pool.end(), [&](const auto& r) { return r.get() == insect; }));
    }
    static platform::SimHaptics* Haptics() {
        // The cast gives null when the running haptics service is not the simulated one;
        // MediumPulses then reports 0.
        return dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
    }
    // Counts since the simulation began recording, so tests take a reading first and compare the
    // difference. Timed pulses are left out.
    static int MediumPulses() {
        auto* sim = Haptics();
        return sim ? static_cast<int>(std::count_if(sim->pulses.begin(), sim->pulses.end(),
                                                    [](const platform::HapticPulse& p) {
                                                        return !p.timed &&
                                                               p.preset == platform::HapticPreset::MediumImpact;
                                                    }))
                   : 0;
    }

    // The world owns the game tree. The two pointers below merely look into it, and hold from
    // Enter until the visit ends.
    GameWorld w;
    InsectSpawnerManager* spawner = nullptr;
    InsectUIManager* modes = nullptr;
};

TEST_F(InsectSmashTest, OpensOnFiveAntsFromFullPools) {
    Enter();
    EXPECT_EQ(modes->currentMode, Mode::Ant);
    EXPECT_EQ(spawner->currentMode, Mode::Ant);
    const auto live = Live();
    EXPECT_EQ(spawner->activeCount, 5) << "the mode panel's opening clears the field and places five";
    EXPECT_EQ(live.size(), 5u);
    for (InsectController* insect : live) {
        EXPECT_EQ(KindOf(insect), "Ant");
        EXPECT_TRUE(insect->gameObject()->activeSelf());
        EXPECT_TRUE(spawner->spawnArea->rect().Contains(insect->position())) << "placed on the floor";
    }
    // Pools are filled with 20 insects each, so five ants on the floor leave 15 idle. The other
    // three pools are untouched, which shows that opening took nothing from them.
    EXPECT_EQ(spawner->antPool->pool.size(), 15u);
    for (Mode m : {Mode::Bug, Mode::Cockroach, Mode::Fly}) EXPECT_EQ(PoolOf(m)->pool.size(), 20u);
    EXPECT_TRUE(modes->antButton.selectedGO->activeSelf());
    EXPECT_FALSE(modes->antButton.unselectedGO->activeSelf());
    EXPECT_FALSE(modes->flyButton.selectedGO->activeSelf());
    EXPECT_TRUE(modes->flyButton.unselectedGO->activeSelf());
    EXPECT_EQ(modes->randomButton.image->sprite, modes->randomButton.unactiveSprite);
    EXPECT_EQ(w.Errors(), std::vector<std::string>{});
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(InsectSmashTest, ATapSmashesAnInsectOnceAndItGoesBackToItsPoolAfterTheSquash) {
    Enter();
    Freeze();
    InsectController* insect = Tappable();
    ASSERT_NE(insect, nullptr);
    InsectPool* pool = spawner->antPool.get();
    // Taken while the insect is still out, so its return must make the queue exactly one longer.
    const size_t idle = pool->pool.size();
    const int pulses = MediumPulses();
    const Vector2 at = At(insect);

    w.Press(at);
    EXPECT_FALSE(insect->isSmashed) << "a tap smashes when the finger lifts";
    // The button tints its target graphic through the canvas renderer, which is why the colour is
    // read there and not from the image's own colour field. The zero fade duration makes the tint
    // show in this very frame.
    auto* body = insect->transform()->Find("Crawler/Body")->GetComponent<engine::Image>();
    EXPECT_LT(body->canvasRenderer().GetColor().r, 1.f) << "the press shows on the insect in its frame";
    w.Release(at);
    const float smashedAt = engine::Time::time();
    EXPECT_TRUE(insect->isSmashed);
    EXPECT_FALSE(insect->button->interactable());
    EXPECT_TRUE(insect->audioSource->isPlaying()) << "its crunch";
    // This compares pointers, so art::Squash has to hand out the same clip when it is asked again
    // for the same kind.
    EXPECT_EQ(insect->smashedClip, art::Squash(art::Kind::Ant));
    EXPECT_EQ(MediumPulses(), pulses + 1) << "one medium buzz";
    w.Frame();
    EXPECT_TRUE(insect->insectAnimator->GetCurrentAnimatorStateInfo(0).IsName("Smashed"));
    // Remembered because walking has to stop at the hit: the mark belongs to the insect and would
    // slide along with it.
    const Vector2 still = insect->position();

    // Tapping it again during its squash does nothing more.
    w.Tap(at);
    EXPECT_EQ(MediumPulses(), pulses + 1);
    EXPECT_EQ(insect->position(), still) << "a smashed insect stays where it was hit";
    EXPECT_EQ(spawner->activeCount, 5) << "counted until it is back in its pool";
    ASSERT_TRUE(w.RunUntil([&] { return !insect->gameObject()->activeSelf(); }, 40));
    // The return can be noticed only on a frame boundary, hence a tolerance of one and a half
    // frames at 60 a second.
    EXPECT_NEAR(engine::Time::time() - smashedAt, insect->smashedDuration, 1.5f / 60);
    EXPECT_EQ(spawner->activeCount, 4);
    EXPECT_EQ(Live().size(), 4u);
    EXPECT_EQ(pool->pool.size(), idle + 1);
    EXPECT_EQ(Count(pool, insect->gameObject()), 1);
    // Waiting on past the return exposes a second one, which would lower the counter to 3 or put
    // the insect into the queue twice.
    w.RunFor(1);
    EXPECT_EQ(spawner->activeCount, 4) << "returned once";
    EXPECT_EQ(Count(pool, insect->gameObject()), 1);

    // Reused: handed out again it walks, whole and tappable, its mark gone.
    for (size_t k = 0; k < idle; ++k) pool->ReturnToPool(pool->GetFromPool());  // the queue comes round
    // The insect was queued behind the others that were idle when it was hit, so taking and
    // returning that many has brought it to the front. It is therefore the one handed out here.
    spawner->SpawnInitialInsects(1);
    ASSERT_TRUE(insect->gameObject()->activeSelf());
    EXPECT_FALSE(insect->isSmashed);
    EXPECT_TRUE(insect->button->interactable());
    // The animator needs frames to apply the Walk clip, whose constant curves undo the squash:
    // crawler alpha back to 1, mark alpha back to 0.
    w.RunFrames(2);
    EXPECT_TRUE(insect->insectAnimator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_NEAR(insect->transform()->Find("Crawler")->GetComponent<engine::CanvasGroup>()->alpha(), 1.f, 1e-4f);
    EXPECT_NEAR(insect->transform()->Find("Splat")->GetComponent<engine::Image>()->color.a, 0.f, 1e-4f);
}

TEST_F(InsectSmashTest, EveryKindWalksOnItsLegsAndHasItsOwnMarkAndCrunch) {
    Enter();
    // Assets are told apart by address, so a set of four at the end means that no two kinds share
    // a clip, a mark or a body.
    std::set<const void*> clips, marks, bodies;
    for (Mode m : {Mode::Ant, Mode::Bug, Mode::Cockroach, Mode::Fly}) {
        SCOPED_TRACE(static_cast<int>(m));
        w.TapRect(ButtonOf(m));
        // Stops newcomers while one insect is followed over many frames; the next mode button
        // starts the field afresh.
        Freeze();
        ASSERT_FALSE(Live().empty());
        InsectController* insect = Live().front();
        ASSERT_TRUE(insect->smashedClip);
        // The source sits on the insect itself, so a longer clip would be cut off when the insect
        // is switched off.
        EXPECT_LE(insect->smashedClip->length(), insect->smashedDuration) << "the crunch ends before it is gone";
        clips.insert(insect->smashedClip.get());
        marks.insert(insect->transform()->Find("Splat")->GetComponent<engine::Image>()->sprite.get());
        bodies.insert(insect->transform()->Find("Crawler/Body")->GetComponent<engine::Image>()->sprite.get());
        // Its legs swing as it goes, in two sets of three.
        engine::Transform* front = insect->transform()->Find("Crawler/LegR1");
        engine::Transform* middle = insect->transform()->Find("Crawler/LegR2");
        // The starting limits lie outside what DeltaAngle can return, so the first sample replaces
        // both. DeltaAngle also turns a reading such as 350 into -10, which keeps a leg swinging
        // through zero from looking like a full turn.
        float frontMin = 360, frontMax = -360, together = 0;
        for (int f = 0; f < 40; ++f) {
            const float a = engine::Mathf::DeltaAngle(0, front->localEulerAngles().z);
            const float b = engine::Mathf::DeltaAngle(0, middle->localEulerAngles().z);
            w.Frame();
            const float da = engine::Mathf::DeltaAngle(0, front->localEulerAngles().z) - a;
            const float db = engine::Mathf::DeltaAngle(0, middle->localEulerAngles().z) - b;
            // Multiplies the two legs' changes over one frame. Legs moving in opposite directions
            // give a negative product, so the sum falls below zero when they step against each
            // other, whatever their resting angles are.
            together += da * db;
            frontMin = std::min(frontMin, a), frontMax = std::max(frontMax, a);
        }
        EXPECT_GT(frontMax - frontMin, 10.f) << "the front leg strides";
        EXPECT_LT(together, 0.f) << "the middle leg steps against it";
        if (m == Mode::Fly) {  // and a fly's wings buzz, a different pose every frame or two
            engine::Transform* wing = insect->transform()->Find("Crawler/WingR");
            std::set<int> poses;
            // The buzz flips every 0.02 s while a frame lasts about 0.0167 s, so samples land at
            // different points between the two extremes. Whole degrees are stored, so tiny
            // differences do not count as poses.
            for (int f = 0; f < 6; ++f, w.Frame()) poses.insert(static_cast<int>(wing->localEulerAngles().z));
            EXPECT_GE(poses.size(), 3u) << ::testing::PrintToString(poses);
        }
    }
    EXPECT_EQ(clips.size(), 4u);
    EXPECT_EQ(marks.size(), 4u);
    EXPECT_EQ(bodies.size(), 4u);
}

TEST_F(InsectSmashTest, EachModeButtonClearsTheFieldAndBringsItsKind) {
    Enter();
    struct Case {
        // The game opens on ants, so with Ant last every step changes the kind on the floor.
        Mode mode;
        const char* kind;
    } cases[] = {{Mode::Bug, "Bug"}, {Mode::Cockroach, "Cockroach"}, {Mode::Fly, "Fly"}, {Mode::Ant, "Ant"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        w.RunFor(1.5f);
        // These pointers stay usable after the change of mode because insects are switched off and
        // pooled, not destroyed.
        const auto before = Live();
        w.TapRect(ButtonOf(c.mode));
        EXPECT_EQ(modes->currentMode, c.mode);
        EXPECT_EQ(spawner->currentMode, c.mode);
        EXPECT_TRUE(modes->audioSource->isPlaying()) << "the click";
        for (InsectController* gone : before) {
            if (KindOf(gone) != c.kind) {
                EXPECT_FALSE(gone->gameObject()->activeSelf());
            }
        }
        const auto live = Live();
        EXPECT_GE(live.size(), 1u);
        EXPECT_LE(live.size(), 6u) << "up to five placed (those that would overlap are not), and one may come in";
        for (InsectController* insect : live) EXPECT_EQ(KindOf(insect), c.kind);
        // More of the same kind come in.
        w.RunFor(3);
        // Checked again after three seconds because the spawn loop picks its pool separately from
        // the first placement, and both must follow the new mode.
        for (InsectController* insect : Live()) EXPECT_EQ(KindOf(insect), c.kind);
        for (const auto* b : {&modes->antButton, &modes->bugButton, &modes->cockroachButton, &modes->flyButton}) {
            // Works out which one of the four buttons should be lit, so the loop also catches an
            // earlier button that stayed lit after the change.
            const bool chosen = b == &modes->antButton         ? c.mode == Mode::Ant
                                : b == &modes->bugButton       ? c.mode == Mode::Bug
                                : b == &modes->cockroachButton ? c.mode == Mode::Cockroach
                                                               : c.mode == Mode::Fly;
            EXPECT_EQ(b->selectedGO->activeSelf(), chosen);
            EXPECT_EQ(b->unselectedGO->activeSelf(), !chosen);
        }
        EXPECT_EQ(modes->randomButton.image->sprite, modes->randomButton.unactiveSprite);
    }

    // The mix: every kind comes, and the die lights up while no kind button does.
    w.TapRect(ButtonOf(Mode::Random));
    EXPECT_EQ(spawner->currentMode, Mode::Random);
    EXPECT_EQ(modes->randomButton.image->sprite, modes->randomButton.activeSprite);
    EXPECT_FALSE(modes->antButton.selectedGO->activeSelf());
    std::set<std::string> kinds;
    // Samples once a second for twenty seconds and gathers the kinds seen, since a single look at
    // a random field could easily miss one.
    for (int k = 0; k < 20; ++k) {
        for (InsectController* insect : Live()) kinds.insert(KindOf(insect));
        w.RunFor(1);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Ant", "Bug", "Cockroach", "Fly"}));
    EXPECT_EQ(w.Errors(), std::vector<std::string>{});
}

TEST_F(InsectSmashTest, AModeChangeDuringASquashReturnsTheInsectAtOnceAndOnlyOnce) {
    Enter();
    Freeze();
    InsectController* insect = Tappable();
    ASSERT_NE(insect, nullptr);
    w.Tap(At(insect));
    ASSERT_TRUE(insect->isSmashed);
    // Six frames are a tenth of a second, well inside the 0.45 s squash clip, so the insect's own
    // return is still pending when the mode changes.
    w.RunFrames(6);
    w.TapRect(ButtonOf(Mode::Fly));
    EXPECT_FALSE(insect->gameObject()->activeSelf()) << "returned with the field";
    EXPECT_EQ(Count(spawner->antPool.get(), insect->gameObject()), 1);
    // The full 20 shows both halves of the rule: the smashed ant is back along with the walking
    // ones, and none is queued twice.
    EXPECT_EQ(spawner->antPool->pool.size(), 20u) << "every ant back";
    w.RunFor(1);
    EXPECT_EQ(Count(spawner->antPool.get(), insect->gameObject()), 1) << "its pending return never comes";
    // The counter and the list are kept separately. A late second return could lower the counter
    // without a matching insect, and the two would then disagree.
    EXPECT_EQ(spawner->activeCount, static_cast<int>(Live().size()));
    for (InsectController* fly : Live()) EXPECT_EQ(KindOf(fly), "Fly");
}

TEST_F(InsectSmashTest, InsectsThatLeaveTheFloorAreLetGoOnceTheirGraceIsOver) {
    Enter();
    Freeze();
    spawner->ResetActiveInsects();
    spawner->SpawnInitialInsects(1);
    ASSERT_EQ(Live().size(), 1u);
    InsectController* insect = Live()[0];
    const Rect area = spawner->spawnArea->rect();
    // Far outside on the right, heading away.
    insect->transform()->SetLocalPosition({area.xMax() + insect->buffer + 300, 0, 0});
    // The spot is 550 units past the right edge where the buffer allows 250, so from the first
    // frame the grace time alone keeps this insect alive.
    insect->SetMoveDirection({1, 0});
    const int pulses = MediumPulses();
    // With a grace of 6 s the checks fall at 5.9 s and 6.1 s, one on each side of the limit.
    w.RunFor(insect->spawnGraceTime - 0.1f);
    EXPECT_TRUE(insect->gameObject()->activeSelf()) << "never let go within its grace";
    w.RunFor(0.2f);
    EXPECT_FALSE(insect->gameObject()->activeSelf()) << "let go at once after it";
    EXPECT_EQ(spawner->activeCount, 0);
    EXPECT_EQ(MediumPulses(), pulses) << "a missed insect makes no buzz";
    EXPECT_FALSE(insect->audioSource->isPlaying());

    // The designer's grace is long enough for every insect coming in from the ring, at its slowest,
    // to reach the floor before it could be let go.
    for (Mode m : {Mode::Ant, Mode::Bug, Mode::Cockroach, Mode::Fly}) {
        // Size, speed and grace are read from the prefab, so a change to the designer data is
        // tested without touching this loop.
        const GameObject* prefab = PoolOf(m)->insectPrefab.get();
        const auto* c = prefab->GetComponent<InsectController>();
        const float ring = rules::RingRadius(engine::RectTransform::Of(prefab)->rect().size(), area.size(),
                                             std::max(spawner->leftOffset, spawner->rightOffset),
                                             std::max(spawner->topOffset, spawner->bottomOffset));
        // Tries 72 starting points around the ring, each aimed at the four corners and the centre
        // of the area.
        for (int a = 0; a < 360; a += 5) {
            const float rad = a * engine::Mathf::Deg2Rad;
            const Vector2 start = area.center() + Vector2{std::cos(rad), std::sin(rad)} * ring;
            for (Vector2 corner : {area.min(), area.max(), Vector2{area.xMin(), area.yMax()},
                                   Vector2{area.xMax(), area.yMin()}, area.center()}) {
                // Walks the path in steps of 2 until it enters the buffered area. The cap of 5000
                // ends a path that misses it, and also fails the check below.
                const Vector2 d = rules::Direction(start, corner);
                float walked = 0;
                Vector2 p = start;
                while (rules::OutsideGrown(p, area, c->buffer) && walked < 5000) p += d * 2, walked += 2;
                // The allowance is the slowest walk within the grace: 80 * 6 = 480 units for an
                // ant, 70 * 6 = 420 for a bug, 150 * 6 = 900 for a cockroach and 110 * 6 = 660 for
                // a fly.
                EXPECT_LE(walked, c->minSpeed * c->spawnGraceTime) << prefab->name << " at " << a << " degrees";
            }
        }
    }
}

// The designer's limit on insects alive at once holds at the opening, under the spawn loop and at
// a mode change, and the field fills up to it.
class InsectSmashLimitTest : public InsectSmashTest, public ::testing::WithParamInterface<int> {};

TEST_P(InsectSmashLimitTest, NoMoreThanTheDesignersLimitCrawlAtOnce) {
    const int limit = GetParam();
    // The limit is set on the template so that it already applies to the insects placed at the
    // opening.
    Enter([&](GameObject* root) { SpawnerOf(root)->maxActive = limit; });
    int most = 0;
    for (int k = 0; k < 40; ++k) {
        w.RunFor(0.5f);
        most = std::max(most, static_cast<int>(Live().size()));
        // Switches once, about halfway through the 20 seconds, so the limit is tested on a field
        // that has had time to fill and again after it is cleared.
        if (k == 20) w.TapRect(ButtonOf(Mode::Bug));
        EXPECT_LE(spawner->activeCount, limit);
    }
    // Equality also rules out a field that stays below its limit, which the check inside the loop
    // would accept.
    EXPECT_EQ(most, limit);
}

// Zero must leave the floor empty throughout, and 3 is lower than the opening five, so the first
// placement has to be cut short as well.
INSTANTIATE_TEST_SUITE_P(Limits, InsectSmashLimitTest, ::testing::Values(0, 3));

TEST_F(InsectSmashTest, RefusedSpawnsAreDroppedWithoutARetry) {
    Enter();
    Freeze();
    spawner->ResetActiveInsects();
    // Every band of paths held: an insect from the ring is refused, and not tried again.
    const float now = engine::Time::time();
    // Maps a band to the time until which it is held. Bands are at least 80 wide, so keys from
    // -100 to 100 reach some 8000 units either side of the corner, beyond any path the ring can
    // produce here.
    for (int key = -100; key <= 100; ++key) spawner->regionCooldowns[key] = now + 100;
    const size_t idle = spawner->antPool->pool.size();
    for (int k = 0; k < 10; ++k) spawner->SpawnOne();
    EXPECT_EQ(spawner->activeCount, 0);
    // An unchanged pool shows that a refused spawn leaves no insect stranded outside both the pool
    // and the floor.
    EXPECT_EQ(spawner->antPool->pool.size(), idle);
    // Bands whose hold is over are cleared by the next clean-up.
    for (int key = -100; key <= 100; ++key) spawner->regionCooldowns[key] = now - 1;
    // Called directly, so the test does not depend on when the game next runs its own clean-up.
    spawner->CleanupExpiredRegions();
    EXPECT_TRUE(spawner->regionCooldowns.empty());
    spawner->SpawnOne();
    EXPECT_EQ(spawner->activeCount, 1);
    EXPECT_EQ(spawner->regionCooldowns.size(), 1u) << "its band is held now";
    // A spot taken by a live insect refuses an insect placed on it.
    Live()[0]->transform()->SetLocalPosition({400, 600, 0});
    // Side offsets of 530 need 1060 units plus the insect's width, so PlacementRange falls back to
    // a range one unit long on that axis. The 800 below does the same for the height.
    spawner->leftOffset = spawner->rightOffset = 530;  // the floor is narrower than an insect and its margins:
    spawner->topOffset = spawner->bottomOffset = 800;  // every placement lands on one spot
    // Of the five, the first takes the spot and the other four are refused, which with the insect
    // moved aside above makes two.
    spawner->SpawnInitialInsects(5);
    EXPECT_EQ(spawner->activeCount, 2) << "one lands at the spot, the others overlap it";
    EXPECT_EQ(w.Errors(), std::vector<std::string>{});
}

TEST_F(InsectSmashTest, AnInsectTemplateWithoutItsBehaviourIsLoggedAndPutBack) {
    Enter([](GameObject* root) {
        auto* s = SpawnerOf(root);
        // Placed beside the real templates, under the holder that is kept switched off, so the
        // stand-alone rectangle does not show on the floor.
        auto* stone = engine::ui::MakeRect(s->antPool->insectPrefab->transform()->parent(), "Pebble",
                                           engine::ui::Centre({80, 80}));
        s->antPool->insectPrefab = stone->gameObject();
    });
    w.RunFor(2);
    EXPECT_EQ(spawner->activeCount, 0);
    // All 20 are idle after two seconds of failed attempts, so each object taken out was put back
    // and the pool did not drain.
    EXPECT_EQ(spawner->antPool->pool.size(), 20u);
    const auto errors = w.Errors();
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) EXPECT_NE(e.find("Prefab missing InsectController"), std::string::npos) << e;
    w.TapRect(ButtonOf(Mode::Fly));
    EXPECT_GT(spawner->activeCount, 0) << "the other kinds still come";
}

TEST_F(InsectSmashTest, TheLiveListIsTheGamesOwnAndPassesOverInsectsThatAreGone) {
    Enter();
    w.RunFor(2);
    // Every entry names an insect of this visit's tree.
    std::vector<engine::Ref<engine::RectTransform>> firstVisit;
    // The references are copied and not turned into raw pointers, because a Ref reads empty once
    // its object is destroyed and can still be tested after the visit.
    for (const auto& entry : spawner->activeInsectRects) {
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->IsChildOf(w.game()->transform()));
        firstVisit.push_back(entry);
    }
    ASSERT_FALSE(firstVisit.empty());
    ASSERT_TRUE(w.PressHome()) << w.failure();
    for (const auto& old : firstVisit) EXPECT_FALSE(old) << "gone with the game";

    // The next visit starts with a list of its own.
    Enter();
    // A list shared between visits would still carry the old entries here and be longer than the
    // counter.
    EXPECT_EQ(spawner->activeInsectRects.size(), static_cast<size_t>(spawner->activeCount));
    for (const auto& entry : spawner->activeInsectRects) EXPECT_TRUE(entry->IsChildOf(w.game()->transform()));

    // An insect destroyed behind the game's back is skipped by every reader.
    Freeze();
    auto live = Live();
    ASSERT_GE(live.size(), 2u);
    InsectController* doomed = live.front();
    // This moves the doomed insect too, so the line that brings it back to the origin has to come
    // after the loop.
    for (InsectController* other : live) other->transform()->SetLocalPosition({400, 700, 0});  // out of the way
    doomed->transform()->SetLocalPosition({0, 0, 0});
    // A square of 40 centred on the origin, where the doomed insect now stands alone; an overlap
    // found here can come from no other.
    const Rect spot({-20, -20}, {40, 40});
    EXPECT_TRUE(spawner->CheckOverlap(spot, 10));
    const size_t listed = spawner->activeInsectRects.size();
    engine::DestroyImmediate(doomed->gameObject());
    // Destroying the object does not tell the spawner, so code that walks the list has to test an
    // entry before using it.
    EXPECT_EQ(spawner->activeInsectRects.size(), listed) << "its entry stays, reading empty";
    EXPECT_EQ(Live().size(), listed - 1);
    EXPECT_FALSE(spawner->CheckOverlap(spot, 10)) << "no overlap with an insect that is gone";
    spawner->SpawnInitialInsects(1);
    // The new insect is added behind the empty entry, which shows that placing insects copes with
    // one in the list.
    EXPECT_EQ(spawner->activeInsectRects.size(), listed + 1);
    // And an idle one destroyed in its pool is passed over when insects are handed out.
    InsectPool* pool = spawner->antPool.get();
    // The front of the queue is the next to be handed out, so the destroyed one is met as soon as
    // the mode button refills the floor.
    engine::DestroyImmediate(pool->pool.front().get());
    w.TapRect(ButtonOf(Mode::Ant));
    // Clearing the field has also dropped the empty entry, which brings the list and the counter
    // back together.
    EXPECT_EQ(spawner->activeInsectRects.size(), static_cast<size_t>(spawner->activeCount));
    for (InsectController* c : Live()) EXPECT_TRUE(c->gameObject()->activeSelf());
    w.RunFor(2);
    EXPECT_EQ(w.Errors(), std::vector<std::string>{});
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

class InsectSmashLongTest : public InsectSmashTest {
protected:
    // The option is passed up to the base fixture, because the world takes its options when it is
    // constructed.
    InsectSmashLongTest() : InsectSmashTest({.drawOnlyScreenshots = true}) {}
};

TEST_F(InsectSmashLongTest, TenMinutesOfSmashingStayBounded) {
    Enter();
    w.TapRect(ButtonOf(Mode::Random));
    int smashed = 0;
    long objectsAfterAMinute = 0;
    for (int second = 0; second < 600; ++second) {
        // Three rounds of 18 frames make 54, and the taps' own frames bring a pass to roughly one
        // second.
        for (int k = 0; k < 3; ++k) {
            if (InsectController* insect = Tappable()) {
                w.Tap(At(insect));
                // Adds 1 only when the tap really smashed the insect, so missed taps do not help
                // to reach the total checked below.
                smashed += insect->isSmashed;
            }
            w.RunFrames(18);
        }
        EXPECT_LE(spawner->activeCount, spawner->maxActive);
        // The baseline is read after a minute, once the game has settled; growth from then on
        // would point to objects that are created and not released.
        if (second == 60) objectsAfterAMinute = GameWorld::Count().objects;
        if (second % 100 == 0) {
            // Four pools of 20 live under the spawn area, idle or not. An 81st child would mean
            // that a pool had run dry and made another insect.
            EXPECT_EQ(spawner->spawnArea->childCount(), 80) << "the pools never grow";
        }
    }
    EXPECT_GT(smashed, 1000);
    EXPECT_LE(GameWorld::Count().objects, objectsAfterAMinute + 20);
    EXPECT_EQ(spawner->activeInsectRects.size(), static_cast<size_t>(spawner->activeCount));
    EXPECT_LT(spawner->regionCooldowns.size(), 40u) << "held bands are cleared as they expire";
    EXPECT_EQ(w.Errors(), std::vector<std::string>{});
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(InsectSmashLongTest, TheFloorWithItsInsectsAndTheirSquashMarks) {
    // Needs a real drawing context, so it is skipped, not failed, on a machine without one.
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter();
    w.TapRect(ButtonOf(Mode::Cockroach));
    w.RunFor(1);
    Freeze();
    InsectController* hit = Tappable();
    ASSERT_NE(hit, nullptr);
    w.Tap(At(hit));
    // Eight frames are about 0.13 s: the crawler has faded by 0.07 s, the mark has reached its
    // final size at 0.12 s, and it stays opaque until 0.3 s.
    w.RunFrames(8);
    // Tappable passes over smashed insects, so this is a different cockroach from the one hit.
    InsectController* walking = Tappable();
    ASSERT_NE(walking, nullptr);
    auto shot = w.Screenshot("insectsmash.png");
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    const art::Look& roach = art::LookOf(art::Kind::Cockroach);
    EXPECT_TRUE(RegionIs(*shot, {"a cockroach's back", AroundScreen(At(walking), 6), roach.body, 0.15f, 0.6f}));
    // The mark: its goo with bits of the insect in it, nothing like the floor.
    const engine::Color mark = kit::testing::MeanColour(*shot, AroundScreen(At(hit), 10));
    // Takes the largest difference of the three channels, so a mark that is off in one colour
    // cannot be balanced out by the other two.
    EXPECT_LT(std::max({std::abs(mark.r - roach.splat.r), std::abs(mark.g - roach.splat.g),
                        std::abs(mark.b - roach.splat.b)}),
              0.15f)
        << "the squash mark's mean colour " << mark.r << ", " << mark.g << ", " << mark.b;
    EXPECT_TRUE(
        kit::testing::Differ(*shot, AroundScreen(At(hit), 10), AroundScreen(At(hit) + Vector2{0, 160}, 10), 0.15f))
        << "the mark stands out from the floor beside it";
    // Sampled away from the centre because the insect's icon covers the middle of the plate.
    const Vector2 lit = GameWorld::ScreenOf(modes->cockroachButton.button.get()) + Vector2{30, -62};
    EXPECT_TRUE(RegionIs(*shot, {"the lit plate of the chosen kind", AroundScreen(lit, 3), art::kSelected, 0.2f}));
    // The ant button was lit at the opening, so its plain plate also shows that the earlier choice
    // was cleared.
    const Vector2 plain = GameWorld::ScreenOf(modes->antButton.button.get()) + Vector2{30, -62};
    EXPECT_TRUE(RegionIs(*shot, {"a plain plate", AroundScreen(plain, 3), art::kUnselected, 0.08f}));
}

}  // namespace
}  // namespace games::insectsmash
