// Tweens and sequences on the fixed-step clock.
#include "engine/tween/tween.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/random.h"

namespace engine {
namespace {

// Drives tweens, sequences and coroutine waits through a World stepped by hand, and checks the
// values written, the callbacks fired and the frame on which each happens. A typical test makes an
// object, starts a tween on it, calls Frame to run to one frame short of the expected end, checks
// that nothing has finished, then runs one more frame and checks the end. Durations are therefore
// chosen as multiples of this 1/60 s step, so that 0.5 s is 30 frames. Callbacks count into locals
// captured by reference, which have to live as long as the tween can still fire. Some state is
// static rather than per world, such as the default ease and the global time scale, and has to be
// put back after a test changes it.
constexpr float kFrame = 1.f / 60.f;

// Holds what the tests share: a world, a frame stepper, an object factory and an exact vector
// comparison. GoogleTest builds a new fixture object for each test, so a test may leave objects
// and running tweens behind in its own world without tidying them up.
class TweenTest : public ::testing::Test {
protected:
    // The same seed before each test makes whatever draws from Random repeat from run to run,
    // whichever tests ran earlier.
    void SetUp() override { Random::InitState(7); }
    // defaultEase is static and outlives the fixture. Left at Linear by the test that changes it,
    // it would break later tests that count on OutQuad, such as those expecting 0.75 at half time.
    void TearDown() override { TweenManager::defaultEase = Ease::OutQuad; }

    // Steps the world n times. Zero or a negative n does nothing, which the timing test relies on
    // when its computed frame counts come out as 0.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    Transform* MakeObject(Vector3 position = Vector3::zero) {
        Transform* t = GameObject::Create("Tweened")->transform();
        t->SetPosition(position);
        return t;
    }
    // Compares each component with plain float equality, with no tolerance. It is meant for ends
    // of tweens, where the target itself must have been written and not a value that is merely
    // close. A failure also shows which axis differs.
    static void ExpectExactly(const Vector3& actual, const Vector3& expected) {
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.z, expected.z);
    }

    World world;
};

// An empty behaviour: coroutines are started on a behaviour, and this one adds no logic of its
// own.
struct Host : Behaviour {};

// ---------------------------------------------------------------- timing

TEST_F(TweenTest, MoveReachesItsTargetExactlyAtTheEndOfDelayPlusDuration) {
    struct Case {
        float delay, duration;
        int frames;  // frames until the end
    };
    // The end frame is (delay + duration) * 60, so 0.25 + 0.5 s gives 45. The last case shows the
    // lower limit: a zero duration still needs one step, as completes is checked to be 0 before
    // that frame runs.
    for (const Case& c : {Case{0.f, 0.5f, 30}, Case{0.25f, 0.5f, 45}, Case{0.f, kFrame, 1}, Case{0.f, 0.f, 1}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + " duration " + std::to_string(c.duration));
        Transform* t = MakeObject({1, 1, 1});
        const Vector3 target{0.3f, -2.7f, 7.1f};
        int starts = 0, completes = 0;
        TweenHandle h = DO::Move(t, target, c.duration).SetDelay(c.delay).OnStart([&] { ++starts; }).OnComplete([&] {
            ++completes;
        });
        // Stops one frame before the delay is over. For 0.25 s: 15 + 0.5 truncates to 15, less 1
        // is 14. Adding 0.5 rounds to the nearest frame instead of cutting off a product just
        // below a whole number, and max turns the -1 of a zero delay into 0.
        const int delayFrames = std::max(0, static_cast<int>(c.delay * 60.f + 0.5f) - 1);
        Frame(delayFrames);
        ExpectExactly(t->position(), {1, 1, 1});  // nothing moves during the delay
        EXPECT_EQ(starts, 0);
        // Brings the total to one frame before the end: with a delay of 0.25 s, 14 + 30 = 44 of 45
        // frames.
        Frame(c.frames - 1 - delayFrames);
        // Cases that last a single frame have no moment between start and end, so there is nothing
        // to check here for them.
        if (c.frames > 1) {
            EXPECT_NE(t->position(), target);
            EXPECT_TRUE(h.IsPlaying());
            EXPECT_EQ(starts, 1);
        }
        EXPECT_EQ(completes, 0);
        Frame();
        ExpectExactly(t->position(), target);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());  // auto-killed
        // Extra frames past the end show that completion is reported once and not again on later
        // steps.
        Frame(3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChangedGlobally) {
    Transform* t = MakeObject();
    // Made before the default changes, this tween still ends up on the OutQuad curve: at half time
    // it is at 1 - 0.5 * 0.5 = 0.75, against 0.5 for the linear one. So the default is taken when
    // the tween is created, not when it first steps.
    DO::MoveX(t, 1.f, 1.f);
    TweenManager::defaultEase = Ease::Linear;
    Transform* linear = MakeObject();
    DO::MoveX(linear, 1.f, 1.f);
    Frame(30);
    EXPECT_NEAR(t->position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(linear->position().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // The middle check falls 0.25 s into the second loop of 0.5 s, so half way through it. Restart
    // is at 0.5 again, Yoyo is at 0.5 on its way back, and Incremental has the 1 of the first loop
    // plus 0.5. At the end, an even number of Yoyo loops lands back on 0, an odd number on 1, and
    // three Incremental loops add up to 3.
    struct Case {
        LoopType type;
        int loops;
        float midValue;  // at 0.75 s: a quarter into the second loop
        int endFrame;
        float endValue;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 90, 1.f},
        {LoopType::Yoyo, 2, 0.5f, 60, 0.f},
        {LoopType::Yoyo, 3, 0.5f, 90, 1.f},
        {LoopType::Incremental, 3, 1.5f, 90, 3.f},
    };
    for (const Case& c : cases) {
        // Joins type and loop count into one number, so that the two Yoyo cases can be told apart
        // in a failure message.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        Transform* t = MakeObject();
        int steps = 0, completes = 0;
        TweenHandle h = DO::MoveX(t, 1.f, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });
        Frame(45);
        EXPECT_NEAR(t->position().x, c.midValue, 1e-4f);
        EXPECT_EQ(h.CompletedLoops(), 1);
        // 45 frames have run, so this stops at endFrame - 1, the last frame on which the tween
        // must not have completed.
        Frame(c.endFrame - 46);
        EXPECT_EQ(completes, 0);
        Frame();
        EXPECT_EQ(t->position().x, c.endValue);
        // The last loop counts as a step too, so OnStepComplete fires as often as there are loops,
        // besides the one OnComplete.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }

    // Infinite loops keep going and never complete.
    Transform* t = MakeObject();
    TweenHandle forever = DO::MoveX(t, 1.f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    // 600 frames are 10 s, which is 40 loops of 0.25 s.
    Frame(600);
    EXPECT_TRUE(forever.IsPlaying());
    EXPECT_EQ(forever.CompletedLoops(), 40);
    forever.Complete();  // infinite loops have no end to jump to
    EXPECT_TRUE(forever.IsPlaying());
}

// A tween of the default ease takes the short road between its loops' ends; a custom curve with the same
// values never does. Side by side under the same orders, both must write the same values and fire the same
// callbacks on every frame: with callbacks, and quiet (no callbacks, where the short road also crosses loop
// ends itself), and with setters that reach for their own tween or for the world while it steps.
TEST_F(TweenTest, SteadyStepsMatchTheGeneralStepUnderEveryOrder) {
    using Orders = std::function<void(int frame, TweenHandle h, GameObject* target)>;
    // Called by the setter after it has written: how many writes so far, and the value written.
    using InSetter = std::function<void(int write, float value, TweenHandle h, GameObject* target)>;
    // One script to be run on two tweens that differ only in how their ease is given. orders runs
    // from outside, before a frame is stepped; inSetter runs inside the step, from within the
    // tween's own write. The transform flag picks a MoveX on a Transform instead of a getter and
    // setter pair.
    struct Case {
        const char* name;
        LoopType loopType;
        int loops;
        float delay;
        Ease ease;  // the short road's curve; the other side gets the same curve as a custom function
        bool transform;
        Orders orders;
        InSetter inSetter = nullptr;
    };
    const Case cases[] = {
        {"forever", LoopType::Restart, -1, 0.f, Ease::OutQuad, false, nullptr},
        {"yoyo", LoopType::Yoyo, 3, 0.f, Ease::OutQuad, false, nullptr},
        {"incremental", LoopType::Incremental, 4, 0.f, Ease::OutQuad, false, nullptr},
        {"restarting loops to the last", LoopType::Restart, 5, 0.f, Ease::OutQuad, false, nullptr},
        {"delay and another curve", LoopType::Restart, 2, 0.2f, Ease::InOutSine, false, nullptr},
        {"transform move", LoopType::Yoyo, -1, 0.f, Ease::OutQuad, true, nullptr},
        {"time scales", LoopType::Restart, -1, 0.f, Ease::OutQuad, false,
         [this](int f, TweenHandle h, GameObject*) {
             // Mixes three separate scales: the tween's own, the world's and the manager's global
             // one. At 2.5 a frame advances the tween by about 0.042 s. The world scale of 1e-6 is
             // the awkward one, since each frame then has a delta of about 1.7e-8 s, which is tiny
             // but not zero.
             if (f == 20) h.SetTimeScale(2.5f);
             if (f == 30) h.SetTimeScale(1.f);
             if (f == 50) world.time().timeScale = 0.f;
             if (f == 60) world.time().timeScale = 1.f;
             if (f == 70) world.time().timeScale = 1e-6f;
             if (f == 75) world.time().timeScale = 1.f;
             if (f == 80) h.SetUnscaled(true);
             if (f == 100) TweenManager::globalTimeScale = 3.f;
             if (f == 120) TweenManager::globalTimeScale = 1.f;
         }},
        {"pause, goto, restart, complete", LoopType::Restart, 3, 0.f, Ease::OutQuad, false,
         [](int f, TweenHandle h, GameObject*) {
             // Three loops of 0.7 s take 126 frames. The restart before frame 70 leaves only 80
             // frames in the run, so the tween cannot finish by itself afterwards, and a
             // completion can only come from the Complete order.
             if (f == 15) h.Pause();
             if (f == 30) h.Play();
             if (f == 40) h.Goto(0.3f, true);
             if (f == 70) h.Restart();
             if (f == 110) h.Complete();
         }},
        {"orders mid-loop", LoopType::Restart, -1, 0.f, Ease::OutQuad, false,
         [](int f, TweenHandle h, GameObject*) {
             // A loop of 0.7 s is 42 frames. The first three orders therefore land inside the
             // first loop, and the last one shortly after the second has begun.
             if (f == 12) h.SetEase(Ease::InBack);
             if (f == 25) h.SetEase(Ease::OutQuad);
             if (f == 33) h.SetUpdate(UpdateType::Late);
             if (f == 45) h.SetUpdate(UpdateType::Normal);
         }},
        {"target destroyed", LoopType::Restart, -1, 0.f, Ease::OutQuad, false,
         [](int f, TweenHandle, GameObject* target) {
             // Each side has its own target, so both tweens lose theirs before the same frame and
             // must die alike.
             if (f == 25) Destroy(target);
         }},
        {"setter reads its tween", LoopType::Restart, -1, 0.f, Ease::OutQuad, false, nullptr,
         [](int, float, TweenHandle h, GameObject*) {
             EXPECT_TRUE(h.IsPlaying());
             EXPECT_GE(h.Elapsed(), 0.f);
         }},
        {"setter orders its tween at a loop's end", LoopType::Restart, -1, 0.f, Ease::OutQuad, false, nullptr,
         [](int write, float value, TweenHandle h, GameObject*) {
             // A loop end comes roughly every 42 writes. The first, near write 42, sets the time
             // scale; the second, near 84, jumps back to 0.2 s; from there the next end is about
             // 30 frames off, past write 100, and kills the tween. Each order thus arrives while
             // the step that called the setter is still running.
             if (value != 4.f) return;  // the end of a loop, written as the step crosses it
             if (write < 60)
                 h.SetTimeScale(1.f);
             else if (write < 100)
                 h.Goto(0.2f, true);
             else
                 h.Kill();
         }},
        {"setter destroys its target at a loop's end", LoopType::Restart, -1, 0.f, Ease::OutQuad, false, nullptr,
         [](int write, float value, TweenHandle, GameObject* target) {
             // The count lets the first loop end, near write 42, pass and strikes at the second.
             // The target dies immediately, while its own tween is in the middle of a step.
             if (value == 4.f && write > 60) DestroyImmediate(target);
         }},
        {"setter makes tweens", LoopType::Restart, -1, 0.f, Ease::OutQuad, false, nullptr,
         [](int write, float, TweenHandle, GameObject*) {
             // On every seventh write 40 more tweens are created while the manager is stepping, so
             // the set of live tweens grows during the step.
             if (write % 7 == 0)
                 for (int k = 0; k < 40; ++k) DO::Float(0.f, 1.f, 0.1f, [](float) {});
         }},
    };
    // Without callbacks the tween may take a different path across loop ends, so each case is run
    // both ways.
    for (bool quiet : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (quiet ? ", quiet" : ", with callbacks"));
            world.time().timeScale = 1.f;
            // What one of the two tweens has written and fired so far. The setter and callbacks
            // hold a reference to their Side, so it must stay in place for as long as the tween
            // can run.
            struct Side {
                float value = 0;
                int writes = 0, updates = 0, steps = 0, completes = 0, kills = 0;
                GameObject* target = nullptr;
                Transform* moved = nullptr;
                TweenHandle h;
                const InSetter* inSetter = nullptr;
            };
            Side sides[2];
            for (int k = 0; k < 2; ++k) {
                Side& side = sides[k];
                side.target = GameObject::Create("Target");
                side.moved = side.target->transform();
                // Points into the case table, which outlives the tweens, and stays null for cases
                // without a setter action so that the setter can skip the call.
                side.inSetter = c.inSetter ? &c.inSetter : nullptr;
                TweenHandle h = c.transform
                                    ? DO::MoveX(side.moved, 4.f, 0.7f)
                                    : DO::To<float>([&side] { return side.value; },
                                                    [&side](float v) {
                                                        side.value = v;
                                                        ++side.writes;
                                                        if (side.inSetter)
                                                            (*side.inSetter)(side.writes, v, side.h, side.target);
                                                    },
                                                    4.f, 0.7f);
                h.SetLoops(c.loops, c.loopType).SetDelay(c.delay).SetTarget(side.target);
                // Both sides evaluate the same curve, one by its enum value and one through a
                // function that calls ease::Evaluate. That is why the comparisons below can demand
                // equal floats and not just near ones.
                if (k == 0)
                    h.SetEase(c.ease);
                else
                    h.SetEase([e = c.ease](float x) { return ease::Evaluate(e, x); });
                if (!quiet)
                    h.OnUpdate([&side] { ++side.updates; })
                        .OnStepComplete([&side] { ++side.steps; })
                        .OnComplete([&side] { ++side.completes; })
                        .OnKill([&side] { ++side.kills; });
                // The setter hands side.h to the case's action, so the handle has to be stored
                // before the first frame runs.
                side.h = h;
            }
            for (int f = 0; f < 150; ++f) {
                // Both sides get their orders before the shared step, so neither is a frame ahead.
                // Orders on world-wide values, such as the time scale, are simply applied twice
                // with the same number.
                if (c.orders)
                    for (Side& side : sides) c.orders(f, side.h, side.target);
                Frame();
                const Side& a = sides[0];
                const Side& b = sides[1];
                if (c.transform) {
                    // Whether the transforms are alive is compared first, since the position may
                    // only be read while the object exists. ASSERT ends the test at the first
                    // frame that differs; later differences would only follow from that one.
                    ASSERT_EQ(IsAlive(a.moved), IsAlive(b.moved));
                    if (IsAlive(a.moved)) {
                        ASSERT_EQ(a.moved->position().x, b.moved->position().x) << "frame " << f;
                    }
                }
                ASSERT_EQ(a.value, b.value) << "frame " << f;
                ASSERT_EQ(a.writes, b.writes) << "frame " << f;
                ASSERT_EQ(a.updates, b.updates) << "frame " << f;
                ASSERT_EQ(a.steps, b.steps) << "frame " << f;
                ASSERT_EQ(a.completes, b.completes) << "frame " << f;
                ASSERT_EQ(a.kills, b.kills) << "frame " << f;
                ASSERT_EQ(a.h.IsActive(), b.h.IsActive()) << "frame " << f;
                ASSERT_EQ(a.h.Elapsed(), b.h.Elapsed()) << "frame " << f;
                ASSERT_EQ(a.h.CompletedLoops(), b.h.CompletedLoops()) << "frame " << f;
            }
            if (!c.transform) {
                // Guards against two sides that agree because nothing ran. Even the case that
                // destroys its target before frame 25 has made more than 20 writes by then.
                EXPECT_GT(sides[0].writes, 20);
            }
            // A quiet run attaches no callbacks, so its counters stay at 0 and only values, writes
            // and the state of the handles are really compared.
            if (!quiet) {
                EXPECT_GT(sides[0].updates, 20);
            }
            // The tweens refer to sides, which goes out of scope with this loop body, so they are
            // ended here first. The scales are put back because a case may have changed them, and
            // the next case must start from 1.
            TweenManager::KillAll();
            world.time().timeScale = 1.f;
            TweenManager::globalTimeScale = 1.f;
            Frame();
        }
    }
}

// The short road's setter may end its own tween or throw; nothing more is written and no OnUpdate follows.
TEST_F(TweenTest, SteadySetterThatKillsOrThrowsStopsTheTween) {
    // One of the two runs throws on purpose, so console output is switched off and turned on again
    // at the end.
    Log::SetConsole(false);
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "kills");
        float value = 0;
        int writes = 0, updates = 0, kills = 0;
        // Declared before it is assigned because the setter captures it by reference and kills
        // through it. No setter runs until the first Frame, when the handle is already in place.
        TweenHandle h;
        h = DO::To<float>([&] { return value; },
                          [&](float v) {
                              ++writes;
                              value = v;
                              if (writes == 20) {
                                  if (throws) throw std::runtime_error("setter");
                                  h.Kill();
                              }
                          },
                          1.f, 10.f)
                .SetLoops(-1)
                .OnUpdate([&] { ++updates; })
                .OnKill([&] { ++kills; });
        // The tween lasts 10 s, so 40 frames reach no loop end and only the 20th write can stop
        // it. OnUpdate normally follows each write, but not that last one, hence 19 updates for 20
        // writes. A throw ends the tween with a single OnKill, just as Kill does.
        Frame(40);
        EXPECT_EQ(writes, 20);
        EXPECT_EQ(updates, 19);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(h.IsActive());
    }
    Log::SetConsole(true);
}

TEST_F(TweenTest, RelativeAndSpeedBased) {
    Transform* relative = MakeObject({2, 0, 0});
    DO::Move(relative, {1, 0, 0}, 0.5f).SetRelative();

    // A duration of 2 read as units per second: 4 units take 2 s.
    Transform* speed = MakeObject();
    TweenHandle h = DO::Move(speed, {4, 0, 0}, 2.f).SetSpeedBased();
    Transform* both = MakeObject({1, 1, 0});
    // Shows that the number really is a speed: 3 units at 6 per second take 0.5 s or 30 frames,
    // where 6 read as seconds would take 360. The relative end is (1, 1, 0) + (0, 3, 0) = (1, 4,
    // 0).
    DO::Move(both, {0, 3, 0}, 6.f).SetSpeedBased().SetRelative();

    Frame(30);
    ExpectExactly(relative->position(), {3, 0, 0});
    EXPECT_FLOAT_EQ(h.Duration(), 2.f);
    // 30 + 89 = 119 frames, one short of the 2 s that 4 units at 2 per second take.
    Frame(89);
    EXPECT_LT(speed->position().x, 4.f);
    ExpectExactly(both->position(), {1, 4, 0});  // 3 units at 6 per second
    Frame();
    ExpectExactly(speed->position(), {4, 0, 0});
}

TEST_F(TweenTest, UnscaledTweensAndDelayedCallsRunAtTimeScaleZero) {
    Time::SetTimeScale(0.f);
    Transform* scaled = MakeObject();
    Transform* unscaled = MakeObject();
    TweenHandle s = DO::MoveX(scaled, 1.f, 0.5f);
    DO::MoveX(unscaled, 1.f, 0.5f).SetUnscaled(true);
    int realCalls = 0, gameCalls = 0;
    // Without the last argument a delayed call runs on unscaled time and fires even though game
    // time stands still. The next call passes false and so waits for game time.
    DO::DelayedCall(0.25f, [&] { ++realCalls; });
    DO::DelayedCall(
        0.25f, [&] { ++gameCalls; }, false);
    Frame(30);
    EXPECT_EQ(scaled->position().x, 0.f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(unscaled->position().x, 1.f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);

    // The frozen half second did not count for the scaled tween, which now needs its full 30
    // frames. The real-time call has already fired and must not fire again.
    Time::SetTimeScale(1.f);
    Frame(30);
    EXPECT_EQ(scaled->position().x, 1.f);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

// ---------------------------------------------------------------- targets and kills

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
    struct Probe : Behaviour {
        float value = 0;
    };
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        GameObject* go = GameObject::Create("Probe");
        Probe* probe = go->AddComponent<Probe>();
        bool gone = false;
        int touchedAfterDeath = 0, completes = 0, kills = 0, updates = 0;
        // The lambdas hold a raw pointer to probe, which dangles once the object is destroyed.
        // After that the gone flag makes the setter count a late write instead of making it, so a
        // failure shows up as a number and not as a write to freed memory.
        TweenHandle h = DO::To([probe] { return probe->value; },
                               [probe, &gone, &touchedAfterDeath](float v) {
                                   if (gone)
                                       ++touchedAfterDeath;
                                   else
                                       probe->value = v;
                               },
                               10.f, 1.f)
                            .SetTarget(probe)
                            .OnUpdate([&] { ++updates; })
                            .OnComplete([&] { ++completes; })
                            .OnKill([&] { ++kills; });
        // A transform tween and a sequence on the same object die too.
        Sequence seq = DO::NewSequence();
        int seqCallbacks = 0;
        seq.Append(DO::Scale(go->transform(), 2.f, 1.f)).AppendCallback([&] { ++seqCallbacks; });
        TweenHandle move = DO::Move(go->transform(), {5, 5, 5}, 1.f);
        Frame(10);
        EXPECT_GT(probe->value, 0.f);
        if (immediate) {
            DestroyImmediate(go);
        } else {
            Destroy(go);
            Frame();  // still live during this frame; freed at its end
        }
        gone = true;
        // Read only after the extra frame of the Destroy branch, because the object is still live
        // in that frame and OnUpdate may fire there.
        const int updatesBefore = updates;
        // Two seconds, well past the 1 s that each of these tweens would have lasted, so a
        // survivor would have completed and shown up in the counts.
        Frame(120);
        EXPECT_EQ(touchedAfterDeath, 0);
        EXPECT_EQ(updates, updatesBefore);
        EXPECT_EQ(completes, 0);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(seqCallbacks, 0);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(seq.IsActive());
        EXPECT_FALSE(move.IsActive());
        EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
    }
}

TEST_F(TweenTest, KillAndControlByTargetAndId) {
    Transform* a = MakeObject();
    Transform* b = MakeObject();
    int completes = 0, kills = 0;
    // Adds the two shared counters to a tween and returns its handle, so that creation and
    // counting fit in one expression.
    auto count = [&](TweenHandle h) { return h.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; }); };
    TweenHandle aMove = count(DO::Move(a, {1, 0, 0}, 1.f));
    count(DO::Scale(a, 2.f, 1.f).SetId("grow"));
    count(DO::Move(b, {5, 0, 0}, 1.f).SetId(7));
    TweenHandle virt = count(DO::Float(0, 1, 1, [](float) {}).SetId("grow"));
    Frame(3);
    EXPECT_TRUE(TweenManager::IsTweening(a));
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 4);

    // The id finds the scale tween on a and the float tween that has no target, so two are paused.
    // The flag in the IsTweening check below asks for tweens that are playing, and a paused one
    // does not count.
    EXPECT_EQ(TweenManager::Pause("grow"), 2);
    EXPECT_FALSE(virt.IsPlaying());
    EXPECT_FALSE(TweenManager::IsTweening("grow", true));
    EXPECT_EQ(TweenManager::Play("grow"), 2);

    // Killing by target takes both tweens of a, including the scale tween with the id "grow".
    // Without the complete flag they stop where they are, so OnKill fires but OnComplete does not.
    EXPECT_EQ(TweenManager::Kill(a), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(TweenManager::IsTweening(a));
    EXPECT_LT(a->position().x, 1.f);
    aMove.Restart();  // a dead handle does nothing
    EXPECT_FALSE(aMove.IsActive());

    EXPECT_EQ(TweenManager::Kill(7, true), 1);  // completes first
    ExpectExactly(b->position(), {5, 0, 0});
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 3);

    // This was the last tween with the id "grow", as the other died along with target a, so the
    // Kill by id below finds none.
    virt.Kill(true);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(TweenManager::Kill("grow"), 0);
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, CallbacksMayThrowKillAndCreateTweens) {
    LogCapture log;
    int otherUpdates = 0, victimKills = 0, spawnedUpdates = 0, selfUpdates = 0, badCompletes = 0;
    DO::Float(0, 1, 0.1f, [](float) {}).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] {
        ++badCompletes;
    });
    DO::Float(0, 1, 1, [&](float) { ++otherUpdates; });
    TweenHandle victim = DO::Float(0, 1, 1, [](float) {}).OnKill([&] { ++victimKills; });
    TweenHandle spawned;
    // Lasts exactly two frames, so on the second its completion callback kills one tween and
    // creates another while the manager is still stepping.
    DO::Float(0, 1, 2 * kFrame, [](float) {}).OnComplete([&] {
        victim.Kill();
        spawned = DO::Float(0, 1, 1, [&](float) { ++spawnedUpdates; });
    });
    TweenHandle selfKiller;
    selfKiller = DO::Float(0, 1, 1, [](float) {}).OnUpdate([&] {
        ++selfUpdates;
        selfKiller.Kill();
    });
    // A throwing setter is a broken tween: it is killed, and only it.
    int brokenKills = 0;
    TweenHandle broken =
        DO::Float(0, 1, 1, [](float) { throw std::runtime_error("bad setter"); }).OnKill([&] { ++brokenKills; });

    // Two frames bring the short tween to its completion. The self-killer got only one update, as
    // it was dead before the second frame.
    Frame(2);
    EXPECT_EQ(victimKills, 1);
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_EQ(spawnedUpdates, 0);  // made during the step: starts next frame
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_FALSE(selfKiller.IsActive());
    Frame();
    EXPECT_EQ(spawnedUpdates, 1);
    // Makes 2 + 1 + 10 = 13 frames, which is the number of writes expected from the undisturbed
    // tween. The tween whose OnUpdate throws lasts 6 frames and has completed long before.
    Frame(10);
    EXPECT_EQ(badCompletes, 1);  // a throwing callback does not stop its tween
    EXPECT_EQ(otherUpdates, 13);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("bad setter"));
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(brokenKills, 1);
}

TEST_F(TweenTest, UpdateTypesStepInTheirOwnPhase) {
    // Samples the tweened positions from inside Update and LateUpdate. After the frame a test can
    // see only the final values; these samples show what had been written by the time each phase
    // ran. The fields start at -1, so a 0 proves that the method ran and read an object that had
    // not moved.
    struct Watcher : Behaviour {
        Transform* normal = nullptr;
        Transform* late = nullptr;
        float normalInUpdate = -1, normalInLate = -1, lateInLate = -1;
        void Update() override { normalInUpdate = normal->position().x; }
        void LateUpdate() override {
            normalInLate = normal->position().x;
            lateInLate = late->position().x;
        }
    };
    Transform* normal = MakeObject();
    Transform* late = MakeObject();
    Transform* fixed = MakeObject();
    auto* w = GameObject::Create("Watcher")->AddComponent<Watcher>();
    w->normal = normal;
    w->late = late;
    DO::MoveX(normal, 1.f, 1.f);
    DO::MoveX(late, 1.f, 1.f).SetUpdate(UpdateType::Late);
    // A fixed step of 0.05 s spans three frames. The first frame therefore has none, the third
    // brings the tween to 0.05 / 0.2 = 0.25, and twelve frames make the four steps that finish it.
    Time::SetFixedDeltaTime(0.05f);
    DO::MoveX(fixed, 1.f, 0.2f).SetUpdate(UpdateType::Fixed).SetEase(Ease::Linear);
    Frame();
    EXPECT_EQ(w->normalInUpdate, 0.f);
    EXPECT_GT(w->normalInLate, 0.f);  // stepped after Update, before LateUpdate
    EXPECT_EQ(w->lateInLate, 0.f);    // stepped after LateUpdate
    EXPECT_GT(late->position().x, 0.f);
    EXPECT_EQ(fixed->position().x, 0.f);  // no fixed step yet
    Frame(2);
    EXPECT_NEAR(fixed->position().x, 0.25f, 1e-5f);  // one fixed step of 0.05 s
    Frame(9);
    EXPECT_EQ(fixed->position().x, 1.f);  // four fixed steps
}

// ---------------------------------------------------------------- values

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesLive) {
    Transform* t = MakeObject({0, 0, 9});
    DO::MoveX(t, 3.f, 0.5f);
    // Ends after 15 frames while the x move goes on for 15 more. If MoveX wrote a whole vector
    // remembered from its start, it would pull y back to 0; the final (3, 4, 9) shows that it
    // writes x alone.
    DO::MoveY(t, 4.f, 0.25f);
    DO::ScaleZ(t, 2.f, 0.5f);
    Frame(30);
    ExpectExactly(t->position(), {3, 4, 9});
    ExpectExactly(t->localScale(), {1, 1, 2});
}

TEST_F(TweenTest, RotateModes) {
    // Each case is sampled at a quarter of a linear 1 s turn as well as at the end, because the
    // end alone cannot tell two full turns from none.
    struct Case {
        const char* name;
        Vector3 start, end;
        RotateMode mode;
        Quaternion atQuarter, atEnd;
    };
    const Quaternion tilted = Quaternion::Euler(0, 90, 0);
    // From 350 to 10 the short way is +20 degrees, so a quarter is 355. FastBeyond360 keeps the
    // whole 720, so a quarter is 180. The two add modes differ in the order of multiplication: a
    // local turn goes to the right of the start rotation, a world turn to the left.
    const Case cases[] = {
        {"shortest way across 0",
         {0, 0, 350},
         {0, 0, 10},
         RotateMode::Fast,
         Quaternion::Euler(0, 0, 355),
         Quaternion::Euler(0, 0, 10)},
        {"720 is no turn the fast way",
         {0, 0, 0},
         {0, 0, 720},
         RotateMode::Fast,
         Quaternion::identity,
         Quaternion::identity},
        {"720 turns twice beyond 360",
         {0, 0, 0},
         {0, 0, 720},
         RotateMode::FastBeyond360,
         Quaternion::Euler(0, 0, 180),
         Quaternion::identity},
        {"local axis add",
         {0, 90, 0},
         {0, 0, 360},
         RotateMode::LocalAxisAdd,
         tilted * Quaternion::Euler(0, 0, 90),
         tilted},
        {"world axis add",
         {0, 90, 0},
         {0, 0, 90},
         RotateMode::WorldAxisAdd,
         Quaternion::Euler(0, 0, 22.5f) * tilted,
         Quaternion::Euler(0, 0, 90) * tilted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeObject();
        t->SetEulerAngles(c.start);
        DO::Rotate(t, c.end, 1.f, c.mode).SetEase(Ease::Linear);
        Frame(15);
        EXPECT_TRUE(t->rotation() == c.atQuarter) << t->eulerAngles();
        Frame(45);
        EXPECT_TRUE(t->rotation() == c.atEnd) << t->eulerAngles();
    }

    Transform* q = MakeObject();
    // The quaternion version is read at frame 30 of 60, where half of the 90 degrees is 45.
    DO::LocalRotateQuaternion(q, Quaternion::Euler(90, 0, 0), 1.f).SetEase(Ease::Linear);
    Frame(30);
    EXPECT_TRUE(q->localRotation() == Quaternion::Euler(45, 0, 0));
}

TEST_F(TweenTest, GenericValuesThroughGettersAndSetters) {
    int score = 0;
    Color color{0, 0, 1, 0.5f};
    Color tinted{0.2f, 0.4f, 0.6f, 1.f};
    Quaternion turn = Quaternion::identity;
    Vector2 point{1, 1};
    TweenHandle hs = DO::To([&] { return score; }, [&](int v) { score = v; }, 5, 1.f).SetEase(Ease::Linear);
    TweenHandle hc =
        DO::Color([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0, 0, 1), 1.f).SetEase(Ease::Linear);
    TweenHandle ha = DO::Fade([&] { return tinted; }, [&](Color c) { tinted = c; }, 0.f, 1.f).SetEase(Ease::Linear);
    TweenHandle hq = DO::To([&] { return turn; }, [&](Quaternion v) { turn = v; }, Quaternion::Euler(0, 90, 0), 1.f)
                         .SetEase(Ease::Linear);
    TweenHandle hv =
        DO::To([&] { return point; }, [&](Vector2 v) { point = v; }, Vector2(3, -1), 1.f).SetEase(Ease::Linear);
    // One step lets the tweens begin from the present values before tinted is changed from
    // outside. The new red must then survive the fade's later writes.
    Frame();
    tinted.r = 0.9f;  // the fade owns only the alpha
    // Half way on a linear ease gives the mean of start and end for each type: the point goes from
    // (1, 1) to (3, -1) through (2, 0), and the colour's alpha from 0.5 to 1 through 0.75.
    for (TweenHandle h : {hs, hc, ha, hq, hv}) h.Goto(0.5f);
    EXPECT_EQ(score, 2);  // 2.5 rounds to even
    EXPECT_EQ(color, Color(0.5f, 0, 0.5f, 0.75f));
    EXPECT_EQ(tinted, Color(0.9f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(turn == Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(point, Vector2(2, 0));
    EXPECT_FALSE(hs.IsPlaying());  // Goto pauses unless told to play
    for (TweenHandle h : {hs, hc, ha, hq, hv}) h.Complete();
    EXPECT_EQ(score, 5);
    EXPECT_EQ(tinted.a, 0.f);
}

TEST_F(TweenTest, FromStartsAtTheGivenValue) {
    Transform* t = MakeObject({5, 0, 0});
    // From swaps the roles: the given value becomes the start and the present position the end, so
    // the object moves from 0 back to 5.
    DO::Move(t, {0, 0, 0}, 0.5f).From();
    ExpectExactly(t->position(), {0, 0, 0});  // jumps there at once
    Transform* r = MakeObject({5, 0, 0});
    // With true the given value is an offset from the present one, so the tween starts at 5 + 1 =
    // 6 and still ends at 5.
    DO::Move(r, {1, 0, 0}, 0.5f).From(true);
    ExpectExactly(r->position(), {6, 0, 0});
    float value = -1;
    DO::Float(0, 10, 0.5f, [&](float v) { value = v; }).From();
    EXPECT_EQ(value, 10.f);
    Frame(30);
    ExpectExactly(t->position(), {5, 0, 0});
    ExpectExactly(r->position(), {5, 0, 0});
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenTest, PunchesAndShakesEndExactlyAtTheStart) {
    // make is a plain function pointer, which works because the lambdas in the table capture
    // nothing. A maxOffset of 0 marks the rotation cases, for which the distance check is skipped.
    struct Case {
        const char* name;
        TweenHandle (*make)(Transform*);
        float maxOffset;  // bound on how far the position or scale may stray
    };
    // The bounds are vector lengths rounded up a little. Two axes of 0.5 give 0.707, the shake of
    // (0.1, 0.2, 0.3) gives 0.374, and 0.2 on three axes gives 0.346.
    const Case cases[] = {
        {"PunchPosition",
         [](Transform* t) {
             return DO::PunchPosition(t, {0, 2, 0}, 0.5f);
         },
         2.f},
        {"PunchScale",
         [](Transform* t) {
             return DO::PunchScale(t, {0.5f, 0.5f, 0}, 0.5f, 6, 0.5f);
         },
         0.71f},
        {"PunchRotation",
         [](Transform* t) {
             return DO::PunchRotation(t, {0, 0, 45}, 0.5f);
         },
         0.f},
        {"ShakePosition", [](Transform* t) { return DO::ShakePosition(t, 0.5f, 0.3f); }, 0.3f},
        {"ShakePosition3", [](Transform* t) { return DO::ShakePosition(t, 0.5f, Vector3(0.1f, 0.2f, 0.3f)); }, 0.38f},
        {"ShakeRotation", [](Transform* t) { return DO::ShakeRotation(t, 0.5f, 30.f, 20, 90.f, false); }, 0.f},
        {"ShakeScale", [](Transform* t) { return DO::ShakeScale(t, 0.5f, 0.2f); }, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeObject();
        // Values such as 1.1 and 2.2 have no exact binary form, so adding offsets and taking them
        // off again could leave a small error. The exact comparisons at the end demand the stored
        // start itself.
        t->SetLocalPosition({1.1f, 2.2f, 3.3f});
        t->SetLocalScale({1.5f, 0.7f, 1.f});
        t->SetLocalRotation(Quaternion::Euler(10, 20, 30));
        const Vector3 p0 = t->localPosition(), s0 = t->localScale();
        const Quaternion r0 = t->localRotation();
        TweenHandle h = c.make(t);
        float moved = 0, turned = 0;
        // Runs 29 of the 30 frames and keeps the largest deviation seen, since a single sample
        // could fall on a moment when the swing passes through the start.
        for (int i = 0; i < 29; ++i) {
            Frame();
            moved =
                std::max({moved, Vector3::Distance(t->localPosition(), p0), Vector3::Distance(t->localScale(), s0)});
            turned = std::max(turned, Quaternion::Angle(t->localRotation(), r0));
        }
        // Without some visible motion the checks at the end would pass for a tween that did
        // nothing.
        EXPECT_TRUE(moved > 0.01f || turned > 1.f);
        if (c.maxOffset > 0) {
            EXPECT_LE(moved, c.maxOffset + 1e-4f);
        }
        Frame();
        EXPECT_FALSE(h.IsActive());
        ExpectExactly(t->localPosition(), p0);
        ExpectExactly(t->localScale(), s0);
        EXPECT_TRUE(t->localRotation() == r0);
        EXPECT_NEAR(Quaternion::Angle(t->localRotation(), r0), 0.f, 1e-3f);
    }
    // The first swing of a punch reaches (nearly) the full punch.
    Transform* t = MakeObject();
    DO::PunchPosition(t, {0, 1, 0}, 1.f, 5).SetEase(Ease::Linear);
    float peak = 0;
    // The position is sampled once per frame and the true peak may fall between two samples, so
    // the test asks for 0.99 and not for 1.
    for (int i = 0; i < 60; ++i) {
        Frame();
        peak = std::max(peak, t->position().y);
    }
    EXPECT_GT(peak, 0.99f);
}

// ---------------------------------------------------------------- control

TEST_F(TweenTest, AutoKillOffKeepsTheTweenForRestartRewindAndGoto) {
    Transform* t = MakeObject();
    int starts = 0, completes = 0, rewinds = 0, plays = 0;
    TweenHandle h = DO::MoveX(t, 1.f, 0.25f)
                        .SetAutoKill(false)
                        .OnStart([&] { ++starts; })
                        .OnPlay([&] { ++plays; })
                        .OnComplete([&] { ++completes; })
                        .OnRewind([&] { ++rewinds; });
    Frame(15);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(h.ElapsedPercentage(), 1.f);
    Frame(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->position().x, 1.f);

    h.Restart();
    EXPECT_EQ(t->position().x, 0.f);  // back at the start at once
    EXPECT_TRUE(h.IsPlaying());
    Frame(15);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(t->position().x, 1.f);

    // Restart went back to the start earlier and went on playing; Rewind goes back and stays
    // paused. The single OnRewind is the count for both of them together.
    h.Rewind();
    EXPECT_EQ(t->position().x, 0.f);
    EXPECT_EQ(rewinds, 1);
    Frame(20);
    EXPECT_EQ(t->position().x, 0.f);  // rewound tweens wait, paused

    // Half of 0.25 s on the default OutQuad is 0.75. Goto leaves the tween paused, so Play has to
    // follow; the 0.125 s that remain are 7.5 frames, hence 8.
    h.Goto(0.125f);
    EXPECT_NEAR(t->position().x, 0.75f, 1e-6f);
    h.Play();
    Frame(8);
    EXPECT_EQ(completes, 3);
    // Three times the tween began to play: at first, through Restart and through Play.
    EXPECT_EQ(plays, 3);
    // Nothing else ends a tween whose auto-kill is off, so it is killed by hand.
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, PauseFreezesAndPlayResumes) {
    Transform* t = MakeObject();
    TweenHandle h = DO::MoveX(t, 1.f, 0.5f).SetEase(Ease::Linear);
    Frame(10);
    h.Pause();
    const float x = t->position().x;
    Frame(30);
    EXPECT_EQ(t->position().x, x);
    h.Play();
    // With the 10 frames before the pause this makes 30, the full 0.5 s. The 30 frames spent
    // paused add nothing.
    Frame(20);
    EXPECT_EQ(t->position().x, 1.f);
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenTest, SequenceRunsInTimelineOrderWhateverTheStepSize) {
    // From many small steps to one step of 5 s that covers the whole 2 s timeline. In that single
    // step the events must still fire in order of their time, not in the order in which they were
    // added.
    for (float step : {kFrame, 0.3f, 5.f}) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::vector<std::string> log;
        // Makes a callback that appends its label to the log. It holds the log by reference and
        // the label as a pointer, which is fine for the string literals passed here.
        auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
        float a = 0;
        Sequence seq = DO::NewSequence().SetUnscaled(true);  // unscaled time: a big step is not clamped
        // Before the Prepend, A runs 0 to 1, B joins it at 0, the interval moves the end to 1.5,
        // and C and its neighbour sit at 0.25 and 0.6. The Prepend of 0.5 s then shifts everything
        // added so far, so C starts at 0.75, the callback comes at 1.1 and the whole lasts 2 s.
        seq.Append(DO::Float(0, 1, 1.f, [&](float v) { a = v; }).OnComplete(note("A done")))
            .Join(DO::Float(0, 1, 0.5f, [](float) {}).OnComplete(note("B done")))
            .AppendInterval(0.5f)
            .AppendCallback(note("callback at end"))
            .Insert(0.25f, DO::Float(0, 1, 0.5f, [](float) {}).OnStart(note("C start")).OnComplete(note("C done")))
            .InsertCallback(0.6f, note("callback at 0.6"))
            .Prepend(DO::Float(0, 1, 0.5f, [](float) {}).OnComplete(note("P done")))
            .PrependCallback(note("callback at 0"))
            .OnComplete(note("sequence done"));
        EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
        world.Step(step);
        while (seq.IsActive()) world.Step(step);
        const std::vector<std::string> expected = {
            "callback at 0",    // 0
            "P done",           // 0.5
            "C start",          // 0.75
            "B done",           // 1.0
            "callback at 0.6",  // 1.1
            "C done",           // 1.25
            "A done",           // 1.5
            "callback at end",  // 2.0
            "sequence done",
        };
        EXPECT_EQ(log, expected);
        EXPECT_EQ(a, 1.f);
    }
}

TEST_F(TweenTest, SequenceLoopsAndEaseApplyToTheWholeTimeline) {
    struct Case {
        LoopType type;
        int startCalls, endCalls;
        float endX;
    };
    // A callback fires each time the playhead reaches it: the back pass of a yoyo reaches the start again.
    for (const Case& c : {Case{LoopType::Restart, 2, 2, 2.f}, Case{LoopType::Yoyo, 2, 1, 0.f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform* t = MakeObject();
        int startCalls = 0, endCalls = 0, steps = 0;
        Sequence seq = DO::NewSequence();
        // The second move starts from wherever the first one left x, so one pass goes from 0
        // through 1 to 2.
        seq.AppendCallback([&] { ++startCalls; })
            .Append(DO::MoveX(t, 1.f, 0.25f).SetEase(Ease::Linear))
            .Append(DO::MoveX(t, 2.f, 0.25f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++endCalls; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        // 0.75 s is 0.25 s into the second pass of 0.5 s. That is the border between the two moves
        // whether the pass runs forwards or backwards, so both loop types expect x at 1.
        Frame(45);                                 // a quarter into the second pass
        EXPECT_NEAR(t->position().x, 1.f, 1e-4f);  // the first move done, the second at its start
        Frame(15);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(t->position().x, c.endX);
        EXPECT_EQ(startCalls, c.startCalls);
        EXPECT_EQ(endCalls, c.endCalls);
        EXPECT_EQ(steps, 2);
    }

    // The sequence's ease maps its own time: in-quad at half time is a quarter of the way.
    Transform* t = MakeObject();
    Sequence eased = DO::NewSequence();
    eased.Append(DO::MoveX(t, 1.f, 1.f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    // Goto writes the nested tween's value at once, with no frame stepped. The sequence's 0.5 s is
    // eased to 0.25 s, and the linear move inside is then at 0.25.
    eased.Goto(0.5f);
    EXPECT_FLOAT_EQ(t->position().x, 0.25f);
}

TEST_F(TweenTest, NestedTweensBelongToTheirSequence) {
    LogCapture log;
    Transform* t = MakeObject();
    TweenHandle inner = DO::MoveX(t, 1.f, 0.5f);
    Sequence seq = DO::NewSequence().Append(inner).Pause();
    Frame(10);
    EXPECT_EQ(t->position().x, 0.f);  // it no longer steps on its own
    EXPECT_TRUE(inner.IsNested());
    // Orders through the handle of a nested tween are refused with a log message, and the tween
    // stays alive. The handle still answers questions such as IsActive.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(log.Contains("controlled through the sequence"));
    seq.Play();
    Frame(30);
    EXPECT_EQ(t->position().x, 1.f);
    EXPECT_FALSE(inner.IsActive());  // dies with its sequence

    // Sequences nest, and an outer loop replays the inner timeline with its callbacks.
    Transform* u = MakeObject();
    int innerCalls = 0;
    Sequence innerSeq = DO::NewSequence();
    innerSeq.Append(DO::MoveX(u, 2.f, 0.25f)).AppendCallback([&] { ++innerCalls; });
    // One pass is 0.25 s of interval plus 0.25 s of inner sequence. Duration includes the loops,
    // so two passes give 1 s.
    Sequence outer = DO::NewSequence().AppendInterval(0.25f).Append(innerSeq).SetLoops(2);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.f);
    // 40 frames are about 0.67 s, so 0.17 s into the second pass and still inside its interval.
    // The inner move has been taken back to 0 but has not started again.
    Frame(40);
    EXPECT_EQ(innerCalls, 1);
    EXPECT_EQ(u->position().x, 0.f);  // rewound for the second pass, inside its interval
    Frame(20);
    EXPECT_EQ(innerCalls, 2);
    EXPECT_EQ(u->position().x, 2.f);

    // A started sequence can no longer change.
    Sequence late = DO::NewSequence().AppendInterval(1.f);
    // One step is enough to start the sequence, after which an append is refused and logged.
    Frame();
    late.AppendCallback([] {});
    EXPECT_TRUE(log.Contains("cannot change once it has started"));
}

// ---------------------------------------------------------------- routines

Routine AwaitTween(TweenHandle h, World& w, std::vector<int64_t>& resumedAt, int loops) {
    if (loops > 0)
        co_await h.WaitForElapsedLoops(loops);
    else
        co_await h.WaitForCompletion();
    resumedAt.push_back(w.time().frameCount);
}

TEST_F(TweenTest, RoutinesAwaitCompletionKillAndLoops) {
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    Transform* t = MakeObject();
    std::vector<int64_t> done, killed, looped;
    host->StartCoroutine(AwaitTween(DO::MoveX(t, 1.f, 0.5f), world, done, 0));
    TweenHandle doomed = DO::MoveY(t, 1.f, 5.f);
    host->StartCoroutine(AwaitTween(doomed, world, killed, 0));
    host->StartCoroutine(AwaitTween(DO::MoveZ(t, 1.f, 0.25f).SetLoops(-1), world, looped, 2));
    Frame(5);
    // Killed between frames 5 and 6, so the waiting routine resumes in frame 6: a wait for
    // completion also ends when the tween is killed.
    doomed.Kill();
    // 45 frames in total. The move of 0.5 s and two loops of 0.25 s both end on frame 30, which
    // gives 31 for the routines. The vectors are compared whole, so a second resume would fail as
    // well.
    Frame(40);
    // Tweens step after the routines, so a routine sees a completion on the next frame.
    EXPECT_EQ(done, std::vector<int64_t>{31});
    EXPECT_EQ(killed, std::vector<int64_t>{6});
    EXPECT_EQ(looped, std::vector<int64_t>{31});
}

}  // namespace
}  // namespace engine
