// Routines, invokes, clocks and scenes on the fixed-step clock.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace engine {
namespace {

// Owner of the routines under test. They write to its log or count in frames, and the tests read
// the order and number of resumes from there.
struct Host : Behaviour {
    std::vector<std::string> log;
    int frames = 0;
};

// GoogleTest builds a new fixture for each test, so the world starts fresh, while the scene build
// list is static and carries over from test to test.
class RoutineTest : public ::testing::Test {
protected:
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.f / 60.f);
    }
    Host* MakeHost(std::string name = "Host") {
        auto* go = GameObject::Create(std::move(name));
        return go->AddComponent<Host>();
    }
    World world;
};

Routine Steps(Host* h) {
    h->log.push_back("a");
    co_await NextFrame();
    h->log.push_back("b");
    co_await WaitForSeconds(0.01f);
    h->log.push_back("c");
    co_await WaitForSeconds(0.f);
    h->log.push_back("d");
}

TEST_F(RoutineTest, RunsToFirstWaitSynchronouslyAndResumesOncePerFrame) {
    Host* h = MakeHost();
    h->StartCoroutine(Steps(h));
    EXPECT_EQ(h->log, (std::vector<std::string>{"a"}));
    // Each wait, even 0.01 s or 0 s at 60 fps, takes exactly one frame.
    for (const char* expected : {"b", "c", "d"}) {
        Frame();
        EXPECT_EQ(h->log.back(), expected);
    }
    // The routine runs off its end in the frame that logs d, and the world has dropped it by the
    // time that frame returns.
    EXPECT_EQ(world.routineCount(), 0u);
}

// Counts its own runs, including the synchronous one inside StartCoroutine, so n frames after the
// start the counter reads n + 1 unless something has stopped it.
Routine Forever(Host* h) {
    for (;;) {
        ++h->frames;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StopsOnDeactivationAndDestroyButNotOnDisable) {
    Host* h = MakeHost();
    h->StartCoroutine(Forever(h));
    Frame(2);
    EXPECT_EQ(h->frames, 3);
    h->SetEnabled(false);
    Frame(2);
    EXPECT_EQ(h->frames, 5);  // a disabled behaviour's routines go on
    h->gameObject()->SetActive(false);
    Frame(2);
    EXPECT_EQ(h->frames, 5);
    h->gameObject()->SetActive(true);
    Frame(2);
    EXPECT_EQ(h->frames, 5);  // a stopped routine stays stopped

    LogCapture log;
    h->gameObject()->SetActive(false);
    EXPECT_FALSE(h->StartCoroutine(Forever(h)));
    EXPECT_TRUE(log.Contains("is inactive"));
}

TEST_F(RoutineTest, RoutineBelongsToTheBehaviourThatStartedIt) {
    Host* manager = MakeHost("Manager");
    Host* view = MakeHost("View");
    // The manager starts the routine and so owns it; view is only an argument. Deactivating view
    // changes nothing: 1 synchronous run plus 2 frames gives 3.
    manager->StartCoroutine(Forever(view));
    view->gameObject()->SetActive(false);
    Frame(2);
    EXPECT_EQ(view->frames, 3);
    manager->gameObject()->SetActive(false);
    Frame(2);
    EXPECT_EQ(view->frames, 3);
}

TEST_F(RoutineTest, StopByHandleStopAllAndWaitOnAnotherRoutine) {
    Host* h = MakeHost();
    Coroutine a = h->StartCoroutine(Forever(h));
    EXPECT_TRUE(a.running());
    h->StopCoroutine(a);
    EXPECT_FALSE(a.running());
    Frame();
    EXPECT_EQ(h->frames, 1);

    // The host and handle are parameters, not captures, because a coroutine copies its parameters
    // into its frame but leaves captures in the closure object.
    auto waiter = [](Host* host, Coroutine other) -> Routine {
        co_await other;
        host->log.push_back("other finished");
    };
    // This closure is a temporary that dies at the end of the statement, long before the routine
    // resumes, so captured variables would dangle here.
    Coroutine child = h->StartCoroutine([](Host* host) -> Routine {
        co_await WaitForSeconds(0.05f);
        host->log.push_back("child done");
    }(h));
    h->StartCoroutine(waiter(h, child));
    // 0.05 s is about three frames at 60 fps. The waiter polls whether the child still runs, so it
    // can only log after it; five frames leave room for both.
    Frame(5);
    EXPECT_EQ(h->log, (std::vector<std::string>{"child done", "other finished"}));

    h->StartCoroutine(Forever(h));
    h->StartCoroutine(Forever(h));
    // Stopping takes effect without another frame. The count of 0 also shows that the child and
    // the waiter were removed when they finished.
    h->StopAllCoroutines();
    EXPECT_EQ(world.routineCount(), 0u);
}

Routine Inner(Host* h) {
    h->log.push_back("inner start");
    co_await NextFrame();
    h->log.push_back("inner end");
}

Routine Outer(Host* h) {
    h->log.push_back("outer start");
    // The temporary Routine owns the inner frame and lives until this full expression ends, which
    // covers the whole wait.
    co_await Inner(h);
    h->log.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    Host* h = MakeHost();
    h->StartCoroutine(Outer(h));
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer start", "inner start"}));
    // One frame is enough for both ends: the outer routine goes on in the same resume that
    // finishes the inner one.
    Frame();
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeGoesOn) {
    Host* h = MakeHost();
    h->StartCoroutine([](Host* host) -> Routine {
        co_await WaitForSeconds(1.f);
        host->log.push_back("game");
    }(h));
    h->StartCoroutine([](Host* host) -> Routine {
        co_await WaitForSecondsRealtime(1.f);
        host->log.push_back("real");
    }(h));
    world.time().timeScale = 0;
    // 61 steps of 1/60 s make about 1.017 s, one step past the limit so that rounding can't decide
    // the result. Game time has not moved at all.
    Frame(61);
    EXPECT_EQ(h->log, (std::vector<std::string>{"real"}));
    world.time().timeScale = 1;
    // 59 steps bring game time to about 0.983 s, just short of the wait; the two after that pass 1
    // s.
    Frame(59);
    EXPECT_EQ(h->log.size(), 1u);
    Frame(2);
    EXPECT_EQ(h->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, ConditionFixedStepAndEndOfFrameWaits) {
    Host* h = MakeHost();
    bool open = false;
    h->StartCoroutine([](Host* host, bool* gate) -> Routine {
        // The lambda copies the pointer, not the flag, so it sees later changes to open. That
        // variable has to outlive the wait.
        co_await WaitUntil([gate] { return *gate; });
        host->log.push_back("until");
        co_await WaitWhile([gate] { return *gate; });
        host->log.push_back("while");
    }(h, &open));
    Frame(3);
    EXPECT_TRUE(h->log.empty());
    // The gate opens for one frame and closes for the next because each wait takes a frame of its
    // own: the first ends the until, the second ends the while.
    open = true;
    Frame();
    open = false;
    Frame();
    EXPECT_EQ(h->log, (std::vector<std::string>{"until", "while"}));

    struct Late : Behaviour {
        std::vector<std::string>* out;
        void LateUpdate() override { out->push_back("late"); }
    };
    auto* late = h->gameObject()->AddComponent<Late>();
    // Must be set before the first frame, as LateUpdate dereferences it without a check.
    late->out = &h->log;
    h->log.clear();
    Frame();  // Start of the new behaviour
    h->log.clear();
    h->StartCoroutine([](Host* host) -> Routine {
        co_await WaitForEndOfFrame();
        host->log.push_back("end of frame");
    }(h));
    Frame();
    EXPECT_EQ(h->log, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(RoutineTest, TimeScaleScalesTheFixedStepRate) {
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    world.time().fixedDeltaTime = 0.02f;
    Frame(60);
    // 60 frames are 1 s of game time, and 1 / 0.02 gives 50 steps. The tolerance of one covers a
    // step that rounding moves across the boundary.
    EXPECT_NEAR(c->steps, 50, 1);
    c->steps = 0;
    world.time().timeScale = 5;
    Frame(60);
    // At scale 5 the same frames cover 5 s of game time, hence 5 / 0.02 = 250 steps of unchanged
    // length.
    EXPECT_NEAR(c->steps, 250, 1);
}

TEST_F(RoutineTest, InvokesStackCancelTogetherKeepFiringWhileDisabledAndDieWithObject) {
    Host* h = MakeHost();
    int fired = 0;
    h->Invoke("Pop", 0.1f, [&] { ++fired; });
    h->Invoke("Pop", 0.2f, [&] { ++fired; });
    EXPECT_TRUE(h->IsInvoking("Pop"));
    h->SetEnabled(false);
    // 7 frames are about 0.117 s, past the first delay of 0.1 s but not the second of 0.2 s. The
    // host stays disabled for the rest of the test.
    Frame(7);
    EXPECT_EQ(fired, 1);
    h->CancelInvoke("Pop");
    EXPECT_FALSE(h->IsInvoking("Pop"));
    // This takes the clock to 17 frames, about 0.283 s, where the second call would have fired had
    // the cancel by name missed it.
    Frame(10);
    EXPECT_EQ(fired, 1);

    h->Invoke("Zero", 0.f, [&] { ++fired; });
    EXPECT_EQ(fired, 1);
    Frame();
    EXPECT_EQ(fired, 2);  // a zero-delay call runs on the next frame

    int ticks = 0;
    h->InvokeRepeating("Tick", 0.f, 0.5f, [&] { ++ticks; });
    Frame(60);
    EXPECT_EQ(ticks, 3);  // at 0, 0.5 and 1 s
    world.time().timeScale = 0;
    Frame(120);
    EXPECT_EQ(ticks, 3);
    world.time().timeScale = 1;
    // Destroys the object at once, so h is dangling from here on. The 60 frames that follow would
    // otherwise add about two ticks.
    DestroyImmediate(h->gameObject());
    Frame(60);
    EXPECT_EQ(ticks, 3);
}

// ---- scenes

TEST_F(RoutineTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
    SceneManager::AddScene("Splash", [](Scene) { GameObject::Create("SplashThing"); });
    SceneManager::AddScene("Home", [](Scene) { GameObject::Create("HomeThing"); });
    SceneManager::LoadScene("Splash");
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    ASSERT_NE(GameObject::Find("SplashThing"), nullptr);
    // A Ref turns false once its object is destroyed, which a raw pointer couldn't show.
    Ref<GameObject> splash(GameObject::Find("SplashThing"));

    SceneManager::LoadScene("Home");  // outside a frame: at once
    EXPECT_FALSE(splash);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("HomeThing"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Home");
    EXPECT_EQ(GameObject::Find("HomeThing")->scene(), SceneManager::GetActiveScene());

    // Inside a frame the load happens at its end.
    struct Loader : Behaviour {
        // Index 0 is Splash as long as it was the first name registered in the process. The load
        // also destroys this loader, so the request isn't repeated.
        void Update() override { SceneManager::LoadScene(0); }
    };
    auto* loader = GameObject::Find("HomeThing")->AddComponent<Loader>();
    (void)loader;
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_EQ(GameObject::Find("HomeThing"), nullptr);
}

TEST_F(RoutineTest, AsyncAdditiveLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::AddScene("Level1", [](Scene) { GameObject::Create("LevelThing"); });
    auto op = SceneManager::LoadSceneAsync("Level1", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Set before the first frame ends. Progress then goes 0, 0.45, 0.9 over two frames and stays
    // there for the other three.
    op->allowSceneActivation = false;
    Frame(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("LevelThing"), nullptr);

    Host* h = MakeHost();
    // The pointer is taken by value, so the routine's frame shares ownership of the operation
    // while it waits.
    h->StartCoroutine([](Host* host, std::shared_ptr<AsyncOperation> o) -> Routine {
        co_await o;
        host->log.push_back("loaded");
    }(h, op));
    op->allowSceneActivation = true;
    // The end of the first frame builds the scene and completes the operation; the routine's
    // condition sees that in a later frame.
    Frame(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("LevelThing"), nullptr);
    EXPECT_EQ(h->log, (std::vector<std::string>{"loaded"}));
    // An additive load unloads nothing, so the scene that was there before still counts.
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere"));
    EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
}  // namespace engine
