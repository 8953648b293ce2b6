// Lifecycle, destruction, references and cloning: the semantics game code leans on.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace engine {
namespace {

// Shared by every Tracer, so the order of entries shows the order of callbacks across objects.
// SetUp empties it, because a global outlives the single test.
std::vector<std::string> journal;

// Each callback reads label when it runs. A label assigned after AddComponent on an active object
// comes too late for Awake and OnEnable, which are then logged under "t".
struct Tracer : Behaviour {
    std::string label = "t";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// The first instance to wake claims ins. A later one that finds a live instance destroys its own
// object and returns before the assignment, so ins keeps naming the first.
struct Singleton : Behaviour {
    static Ref<Singleton> ins;
    int generation = 0;
    void Awake() override {
        if (ins && ins.get() != this) {
            journal.push_back("duplicate sees live instance");
            Destroy(gameObject());
            return;
        }
        ins = this;
    }
};
Ref<Singleton> Singleton::ins;

// Each test gets a fresh World, built before SetUp runs. Frame advances it by 1/60 s, so tests
// that set fixedDeltaTime choose whether a fixed step falls into a frame.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void Frame() { world.Step(1.f / 60.f); }
    World world;
};

// Switches the object off first, so that Awake waits and the label is in place before anything is
// logged. The object is left inactive; the caller activates it.
Tracer* AddTracer(GameObject* go, std::string label) {
    go->SetActive(false);
    auto* t = go->AddComponent<Tracer>();
    t->label = std::move(label);
    return t;
}

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Tracer>();
    EXPECT_EQ(journal, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    // Equal to the frame's length, so exactly one FixedUpdate is due in the frame below.
    world.time().fixedDeltaTime = 1.f / 60.f;
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"t.Awake", "t.OnEnable", "t.Start", "t.FixedUpdate", "t.Update",
                                                 "t.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnActivationAndReEnableEveryTime) {
    auto* go = GameObject::Create("A");
    AddTracer(go, "a");
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // Awake is logged on the first activation only, while OnEnable is logged on both.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, StartOrderBetweenSiblingsIsCreationOrder) {
    auto* root = GameObject::Create("Root");
    for (const char* n : {"first", "second", "third"}) {
        auto* child = GameObject::Create(n, root->transform());
        child->AddComponent<Tracer>()->label = n;
    }
    // Awake and OnEnable were logged as "t" inside AddComponent, before the label was set. They
    // are dropped here; Start runs in the coming frame and sees the right label.
    journal.clear();
    world.time().fixedDeltaTime = 1.f;  // no fixed step this frame
    Frame();
    std::vector<std::string> starts;
    for (auto& j : journal)
        if (j.ends_with(".Start")) starts.push_back(j);
    EXPECT_EQ(starts, (std::vector<std::string>{"first.Start", "second.Start", "third.Start"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsObjectLiveUntilEndOfFrame) {
    auto* go = GameObject::Create("Doomed");
    go->AddComponent<Tracer>();
    Ref<GameObject> ref(go);
    Frame();
    // The first frame has used up Start, so the list expected at the end holds only what happens
    // from the Destroy call onward.
    journal.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still live until the end of the frame
    EXPECT_TRUE(journal.empty());
    // A one-second step cannot fall due within two short frames, which keeps FixedUpdate out of
    // the expected list.
    world.time().fixedDeltaTime = 1.f;
    Frame();
    EXPECT_FALSE(ref);
    // It still took part in the frame it was destroyed in.
    EXPECT_EQ(journal, (std::vector<std::string>{"t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    auto* go = GameObject::Create("Later");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 29 frames make 29/60 = 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_TRUE(ref);
    // With time scaled to zero, a hundred frames add nothing to the countdown. A delay counted in
    // real time would have run out here.
    world.time().timeScale = 0;
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_TRUE(ref);
    world.time().timeScale = 1;
    // Two frames, not one: 30/60 lands right on the delay, where float rounding could decide
    // either way, while 31/60 = 0.517 s is clearly past it.
    Frame();
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateAndIdempotentDestroy) {
    auto* go = GameObject::Create("Now");
    auto* child = GameObject::Create("Child", go->transform());
    AddTracer(child, "c");
    child->SetActive(true);
    Ref<GameObject> childRef(child);
    // Two deferred requests are pending when the immediate one frees the tree. The child goes with
    // its parent, and its OnDisable and OnDestroy are still logged once each.
    Destroy(go);
    Destroy(go);
    DestroyImmediate(go);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
    Frame();  // the pending destroy of a freed object is harmless
}

TEST_F(LifecycleTest, NewTreeRegistersSingletonBeforeOldTreeIsDestroyed) {
    auto* templ = world.CreateObject("Manager");
    templ->SetActive(false);
    templ->AddComponent<Singleton>();
    templ->SetActive(true);
    ASSERT_EQ(Singleton::ins.get(), templ->GetComponent<Singleton>());
    // Replace: destroy the old (deferred), create the new in the same frame.
    Destroy(templ);
    auto* second = GameObject::Create("Manager2");
    // Awake runs inside this call, while the old object is still live because its destruction is
    // deferred. The newcomer therefore takes the duplicate branch and destroys its own object too,
    // which is why ins is empty after the frame.
    second->AddComponent<Singleton>();
    EXPECT_EQ(journal, (std::vector<std::string>{"duplicate sees live instance"}));
    Frame();
    EXPECT_FALSE(Singleton::ins);  // the static handle reads empty once its object is gone
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsFrameCallbacks) {
    auto* go = GameObject::Create("A");
    auto* t = go->AddComponent<Tracer>();
    world.time().fixedDeltaTime = 1.f;
    Frame();
    journal.clear();
    // OnDisable is logged by the call itself. The frame that follows adds no Update or LateUpdate,
    // and switching back on logs OnEnable without a second Awake.
    t->SetEnabled(false);
    Frame();
    t->SetEnabled(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"t.OnDisable", "t.OnEnable"}));
}

// The frame loop keeps its own flag of who is started, enabled and active: every way those change must
// reach it, within the frame where they happen.
TEST_F(LifecycleTest, FrameCallbacksFollowEveryChangeOfEnabledAndActive) {
    // Each case plugs its own action into a callback. updates is raised before onUpdate runs, so
    // it counts every Update whatever the action does.
    struct Switcher : Behaviour {
        std::function<void(Switcher&)> onAwake, onEnable, onUpdate;
        int updates = 0;
        void Awake() override {
            if (onAwake) onAwake(*this);
        }
        void OnEnable() override {
            if (onEnable) onEnable(*this);
        }
        void Update() override {
            ++updates;
            if (onUpdate) onUpdate(*this);
        }
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) Frame();
    };
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* inChild = child->AddComponent<Switcher>();
    frames(2);
    EXPECT_EQ(inChild->updates, 2);
    parent->SetActive(false);  // an ancestor switched off
    frames(2);
    EXPECT_EQ(inChild->updates, 2);
    parent->SetActive(true);
    frames(1);
    EXPECT_EQ(inChild->updates, 3);

    auto* selfOff = GameObject::Create("selfOff");
    selfOff->SetActive(false);
    auto* sleeper = selfOff->AddComponent<Switcher>();
    // Set while the object is inactive, so Awake has not run yet and will find the action. The
    // activation below is undone from inside Awake, and no Update may follow from it.
    sleeper->onAwake = [](Switcher& s) { s.gameObject()->SetActive(false); };  // Awake switches its object off
    selfOff->SetActive(true);
    frames(2);
    EXPECT_EQ(sleeper->updates, 0);
    // Removes the action, so that nothing switches the object off during the second activation.
    sleeper->onAwake = nullptr;
    selfOff->SetActive(true);
    frames(1);
    EXPECT_EQ(sleeper->updates, 1);

    auto* shy = GameObject::Create("shy");
    shy->SetActive(false);
    auto* shyOne = shy->AddComponent<Switcher>();
    // The behaviour disables itself in the middle of being enabled; the frame loop has to see the
    // final state, not the one it was called with.
    shyOne->onEnable = [](Switcher& s) { s.SetEnabled(false); };  // OnEnable disables itself
    shy->SetActive(true);
    frames(2);
    EXPECT_EQ(shyOne->updates, 0);

    // Earlier in the list, one behaviour switches a later one off and back on in the same frame.
    auto* first = GameObject::Create("first")->AddComponent<Switcher>();
    // Created after first, so its Update comes later in the same frame. What first does in its own
    // Update can still decide whether second runs.
    auto* second = GameObject::Create("second")->AddComponent<Switcher>();
    frames(1);
    first->onUpdate = [second](Switcher&) { second->SetEnabled(false); };
    frames(1);
    EXPECT_EQ(second->updates, 1);
    // The component is enabled again but its object is now inactive. One of the two is not enough,
    // so updates stays at 1.
    first->onUpdate = [second](Switcher&) {
        second->gameObject()->SetActive(false);
        second->SetEnabled(true);
    };
    frames(1);
    EXPECT_EQ(second->updates, 1);
    first->onUpdate = [second](Switcher&) { second->gameObject()->SetActive(true); };
    frames(1);
    EXPECT_EQ(second->updates, 2);  // enabled and active again within the frame: it runs in it

    // A clone of a running object starts anew and runs from its first frame.
    first->onUpdate = nullptr;
    auto* clone = Instantiate(second->gameObject())->GetComponent<Switcher>();
    EXPECT_EQ(clone->updates, 2);  // copied, not run
    frames(1);
    EXPECT_EQ(clone->updates, 3);
}

// Destroying a component empties references to it at the end of the frame and leaves its object
// and transform alone. Destroying the object at once empties the transform's reference without
// waiting for a frame.
TEST_F(LifecycleTest, ReferencesReadEmptyAfterDestroyOfComponentOrObject) {
    auto* go = GameObject::Create("A");
    Ref<Tracer> tracer = go->AddComponent<Tracer>();
    Ref<Transform> t = go->transform();
    Destroy(tracer.get());
    Frame();
    EXPECT_FALSE(tracer);
    EXPECT_TRUE(t);
    EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
    DestroyImmediate(go);
    EXPECT_FALSE(t);
    EXPECT_EQ(t, nullptr);
}

// ---- cloning

struct Holder : Behaviour {
    Ref<GameObject> inside;
    Ref<Transform> outside;
    std::vector<Ref<Holder>> peers;
    std::function<std::string()> nameOfInside;
    int value = 0;
    // Set by Awake in any holder, clone or not. The template test further down reads it to show
    // that Awake has not run.
    bool awokeInClone = false;
    void Awake() override { awokeInClone = true; }
};

TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheTreeOnly) {
    auto* external = GameObject::Create("External");
    auto* templ = GameObject::Create("PopIt");
    // Kept inactive while it is put together, so the holders wake only once their fields are
    // filled.
    templ->SetActive(false);
    auto* part = GameObject::Create("Part", templ->transform());
    auto* holder = templ->AddComponent<Holder>();
    auto* partHolder = part->AddComponent<Holder>();
    holder->inside = part;
    holder->outside = external->transform();
    holder->peers = {holder, partHolder};
    Ref<GameObject> captured(part);
    // The reference is captured by copy and lives inside the closure, out of reach of anything
    // that looks only at the holder's fields.
    holder->nameOfInside = [captured] {
        return captured ? captured->name + "@" + std::to_string(captured->GetInstanceID()) : "gone";
    };
    holder->value = 7;
    templ->SetActive(true);

    GameObject* clone = Instantiate(templ);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name, "PopIt(Clone)");
    auto* ch = clone->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(ch->awokeInClone);  // Awake ran inside Instantiate
    EXPECT_EQ(ch->value, 7);
    Transform* clonedPart = clone->transform()->Find("Part");
    ASSERT_NE(clonedPart, nullptr);
    EXPECT_EQ(ch->inside.get(), clonedPart->gameObject());
    // This target lies outside the cloned tree, so the clone shares it with the original.
    EXPECT_EQ(ch->outside.get(), external->transform());
    ASSERT_EQ(ch->peers.size(), 2u);
    EXPECT_EQ(ch->peers[0].get(), ch);
    EXPECT_EQ(ch->peers[1].get(), clonedPart->GetComponent<Holder>());
    // Only the root gets the "(Clone)" suffix, so both parts are called "Part". The instance id is
    // what tells the clone's part from the original.
    EXPECT_EQ(ch->nameOfInside(), "Part@" + std::to_string(clonedPart->gameObject()->GetInstanceID()));

    GameObject* cloneOfClone = Instantiate(clone);
    EXPECT_EQ(cloneOfClone->name, "PopIt(Clone)(Clone)");
}

TEST_F(LifecycleTest, InstantiateUnderParentAtPose) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    auto* templ = GameObject::Create("Thing");
    templ->transform()->SetLocalPosition({1, 2, 3});
    // worldPositionStays defaults to false, so the local position (1, 2, 3) is kept and the
    // parent's offset of 10 moves the clone to x = 11 in the world.
    GameObject* local = Instantiate(templ, parent->transform());
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 3));
    // The pose given here is in world space even with a parent: the clone ends at (5, 5, 0), not
    // shifted to x = 15 by the parent.
    GameObject* placed = Instantiate(templ, Vector3(5, 5, 0), Quaternion::Euler(0, 0, 90), parent->transform());
    EXPECT_EQ(placed->transform()->position(), Vector3(5, 5, 0));
    EXPECT_EQ(placed->transform()->rotation(), Quaternion::Euler(0, 0, 90));
}

// ---- finding

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndUndefinedTagsAreErrors) {
    auto* a = GameObject::Create("Lamp");
    auto* b = GameObject::Create("Bulb", a->transform());
    b->SetTag("Player");
    EXPECT_EQ(GameObject::Find("Lamp"), a);
    EXPECT_EQ(GameObject::Find("Lamp/Bulb"), b);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    // Only the parent is switched off, yet the child disappears from both searches, because they
    // go by the state in the hierarchy.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Bulb"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(a->transform()->Find("Bulb"), b->transform());  // the transform search sees inactive children

    // Has to exist before the lookup, so that the message logged by it is captured.
    LogCapture log;
    EXPECT_EQ(GameObject::FindWithTag("NoSuchTag"), nullptr);
    EXPECT_TRUE(log.Contains("Tag: NoSuchTag is not defined."));
}

TEST_F(LifecycleTest, FindObjectsOfTypeCanIncludeInactiveButNeverTemplates) {
    auto* live = GameObject::Create("Live");
    live->AddComponent<Holder>();
    auto* off = GameObject::Create("Off");
    off->AddComponent<Holder>();
    off->SetActive(false);
    // Objects created from here on go to the asset space. The call returns the previous handle,
    // which must be put back below, or later objects would become templates as well.
    int prev = world.OverrideCreationScene(world.assetSpaceHandle());
    auto* templ = GameObject::Create("Template");
    templ->AddComponent<Holder>();
    world.OverrideCreationScene(prev);
    EXPECT_FALSE(templ->activeInHierarchy());
    EXPECT_FALSE(templ->GetComponent<Holder>()->awokeInClone);  // templates never wake
    // Live alone counts here. With inactive objects included Off joins it, making 2, and the
    // template is in neither result.
    EXPECT_EQ(FindObjectsOfType<Holder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Holder>(true).size(), 2u);
}

// ---- transforms

TEST_F(LifecycleTest, SetParentKeepsWorldPoseOrLocalPose) {
    auto* p = GameObject::Create("P");
    p->transform()->SetPosition({1, 0, 0});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform()->SetLocalScale({2, 2, 2});
    auto* c = GameObject::Create("C");
    c->transform()->SetPosition({0, 0, 5});
    // By default the world pose is kept, so the local values are recomputed against the parent's
    // offset, turn and scale.
    c->transform()->SetParent(p->transform());
    EXPECT_EQ(c->transform()->position(), Vector3(0, 0, 5));
    EXPECT_EQ(p->transform()->InverseTransformPoint(p->transform()->TransformPoint({3, 4, 5})), Vector3(3, 4, 5));
    auto* d = GameObject::Create("D");
    d->transform()->SetLocalPosition({0, 0, 1});
    // Passing false keeps the local position instead. The parent turns (0, 0, 1) into +x and
    // doubles it to (2, 0, 0), then adds its own (1, 0, 0), giving (3, 0, 0).
    d->transform()->SetParent(p->transform(), false);
    EXPECT_EQ(d->transform()->localPosition(), Vector3(0, 0, 1));
    EXPECT_EQ(d->transform()->position(), Vector3(3, 0, 0));  // forward of a 90° yaw is +x, scaled by 2
    // The parent's children were c, d and become d, c, so c moves to index 1.
    d->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), d->transform());
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
    // Last among the parent's children, whatever children of its own it has.
    auto* e = GameObject::Create("E", p->transform());
    GameObject::Create("E1", e->transform());
    // The order goes from d, c, e to c, e, d, which puts d at index 2. E1 is a child of e and must
    // not be counted among the siblings.
    d->transform()->SetAsLastSibling();
    EXPECT_EQ(d->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(p->transform()->GetChild(2), d->transform());
}

}  // namespace
}  // namespace engine
