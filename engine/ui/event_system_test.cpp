#include "engine/ui/event_system.h"

#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

using Names = std::vector<std::string>;

class EventSystemTest : public UITest {
protected:
    EventSystemTest() { EventRecorder::Log().clear(); }
    ~EventSystemTest() override { EventRecorder::Log().clear(); }
    static Names TakeLog() {
        Names out;
        out.swap(EventRecorder::Log());
        return out;
    }
};

TEST_F(EventSystemTest, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Button", canvas->transform(), {0, 0}, {200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    int id = button->onClick.AddListener([&] { ++clicks; });
    Vector2 p = ScreenCenter(img->rectTransform());

    Press(p);
    EXPECT_EQ(clicks, 0);
    Release(p);
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    Press(p);
    Move(p + Vector2(300, 0));
    Release(p + Vector2(300, 0));
    EXPECT_EQ(clicks, 1);

    // Not interactable, or inside a group that forbids interaction: no click.
    button->SetInteractable(false);
    world.Tap(p);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    world.Tap(p);
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);

    button->onClick.RemoveListener(id);
    int persistent = 0;
    button->onClick.AddPersistentListener([&] { ++persistent; });
    button->onClick.AddListener([&] { clicks += 10; });
    button->onClick.RemoveAllListeners();
    world.Tap(p);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(persistent, 1);
}

// A click that switches the event system off (as a game restarting itself from its own button
// does) ends the press there: the system's pointers are gone and nothing of them is touched.
TEST_F(EventSystemTest, AClickThatSwitchesTheSystemOffEndsThePressSafely) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Restart", canvas->transform(), {0, 0}, {200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    Ref<GameObject> system = EventSystem::current()->gameObject();
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        system->SetActive(false);
    });
    const Vector2 p = ScreenCenter(img->rectTransform());
    Press(p);
    Release(p);
    EXPECT_EQ(clicks, 1);
    world.Frame();
    system->SetActive(true);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { ++clicks; });
    world.Tap(p);
    EXPECT_EQ(clicks, 2) << "switched on again, the system takes presses";
}

TEST_F(EventSystemTest, DragAndDropSequence) {
    Canvas* canvas = MakeCanvas();
    Image* target = MakeImage("Target", canvas->transform(), {200, 0}, {100, 100});
    target->gameObject()->AddComponent<EventRecorder>();
    Image* piece = MakeImage("Piece", canvas->transform(), {-200, 0}, {100, 100});
    piece->gameObject()->AddComponent<EventRecorder>();
    Vector2 from = ScreenCenter(piece->rectTransform());
    Vector2 to = ScreenCenter(target->rectTransform());

    Press(from);
    EXPECT_EQ(TakeLog(), (Names{"Piece:Enter", "Piece:Down", "Piece:InitDrag"}));
    Move(from + Vector2(5, 0));  // under the 10 pixel threshold
    EXPECT_EQ(TakeLog(), Names{});
    Move(from + Vector2(12, 0));
    EXPECT_EQ(TakeLog(), (Names{"Piece:BeginDrag", "Piece:Drag"}));
    Move(to);
    EXPECT_EQ(TakeLog(), (Names{"Piece:Exit", "Target:Enter", "Piece:Drag"}));
    Release(to);
    // The press ends, then the drop reaches the target before the piece hears the drag ended; no click.
    EXPECT_EQ(TakeLog(), (Names{"Piece:Up", "Target:Drop", "Piece:EndDrag", "Target:Exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterReachesEveryAncestor) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {300, 300});
    panel->gameObject()->AddComponent<EventRecorder>();
    Image* icon = MakeImage("Icon", panel);
    Image* other = MakeImage("Other", panel, {0, 120}, {50, 50});
    other->gameObject()->AddComponent<EventRecorder>();
    Vector2 p = ScreenCenter(icon->rectTransform());
    Press(p);
    // The icon has no handlers: the press goes to its parent.
    EXPECT_EQ(TakeLog(), (Names{"Panel:Enter", "Panel:Down", "Panel:InitDrag"}));
    Move(ScreenCenter(other->rectTransform()));
    // Panel stays entered (it is above both); the drag handler moves after the threshold.
    EXPECT_EQ(TakeLog(), (Names{"Other:Enter", "Panel:BeginDrag", "Panel:Drag"}));
    Release(ScreenCenter(other->rectTransform()));
    // Exits go in the order the objects were entered.
    EXPECT_EQ(TakeLog(), (Names{"Panel:Up", "Other:Drop", "Panel:EndDrag", "Panel:Exit", "Other:Exit"}));
}

TEST_F(EventSystemTest, FingersAreTrackedSeparately) {
    Canvas* canvas = MakeCanvas();
    Image* left = MakeImage("Left", canvas->transform(), {-200, 0});
    Image* right = MakeImage("Right", canvas->transform(), {200, 0});
    left->gameObject()->AddComponent<EventRecorder>();
    right->gameObject()->AddComponent<EventRecorder>();
    Vector2 l = ScreenCenter(left->rectTransform()), r = ScreenCenter(right->rectTransform());
    world.input().PointerDown(0, l);
    world.input().PointerDown(3, r);
    world.Frame();
    TakeLog();
    EventSystem* es = EventSystem::current();
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    EXPECT_TRUE(es->IsPointerOverGameObject(3));
    EXPECT_FALSE(es->IsPointerOverGameObject(1));
    world.input().PointerUp(3, r);
    world.input().PointerMove(0, l + Vector2(0, 30));
    world.Frame();
    EXPECT_EQ(TakeLog(), (Names{"Left:BeginDrag", "Left:Drag", "Right:Up", "Right:Click", "Right:Exit"}));
    // A finger that lifted this frame still counts as over the UI where it lifted.
    EXPECT_TRUE(es->IsPointerOverGameObject(3));
    world.Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject(3));
    world.input().PointerDown(1, {10, 10});
    world.Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject(1));
}

TEST_F(EventSystemTest, MouseIsOnePointerAndNeverCountedTwiceWithTouch) {
    world.input().SetMousePresent(true);
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Button", canvas->transform());
    int clicks = 0;
    img->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    img->gameObject()->AddComponent<EventRecorder>();
    Vector2 p = ScreenCenter(img->rectTransform());

    // A real mouse: hover enters, a click clicks once.
    world.input().MouseMove(p);
    world.Frame();
    EXPECT_EQ(TakeLog(), (Names{"Button:Enter"}));
    world.input().MouseDown(0, p);
    world.Frame();
    world.input().MouseUp(0, p);
    world.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());

    // The desktop's mouse-as-touch: the same button press arrives as finger 0 only.
    world.input().SetMouseIsTouch(true);
    world.input().MouseDown(0, p);
    world.Frame();
    world.input().MouseUp(0, p);
    world.Frame();
    EXPECT_EQ(clicks, 2);

    // The wheel scrolls what is under the mouse.
    TakeLog();
    world.input().MouseScroll({0, -1});
    world.Frame();
    EXPECT_EQ(TakeLog(), (Names{"Button:Scroll"}));
}

TEST_F(EventSystemTest, EventTriggerEntriesChangeAtRunTime) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Dot", canvas->transform());
    auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> calls;
    trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData* d) {
        auto* p = dynamic_cast<PointerEventData*>(d);
        calls.push_back("down@" + std::to_string(static_cast<int>(p->position.x)));
        // Replaces itself, as a game re-wiring a dot does.
        trigger->triggers.erase(trigger->triggers.begin());
        trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData*) { calls.push_back("second"); });
    });
    trigger->AddListener(EventTriggerType::Drag, [&](BaseEventData*) { calls.push_back("drag"); });
    Vector2 p = ScreenCenter(img->rectTransform());
    Press(p);
    Move(p + Vector2(20, 0));
    Release(p + Vector2(20, 0));
    world.Tap(p);
    EXPECT_EQ(calls, (Names{"down@540", "drag", "second"}));
}

TEST_F(EventSystemTest, PressingSelectsAndPressingElsewhereDeselects) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Button", canvas->transform());
    img->gameObject()->AddComponent<Button>();
    EventSystem* es = EventSystem::current();
    world.Tap(ScreenCenter(img->rectTransform()));
    EXPECT_EQ(es->currentSelectedGameObject(), img->gameObject());
    world.Tap({5, 5});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

// Pointer events arrive before Update, so a behaviour sees this frame's press in its Update.
class PressWatcher : public Behaviour, public IPointerDownHandler {
public:
    int pressFrame = -1, seenInUpdate = -1;
    void OnPointerDown(PointerEventData&) override { pressFrame = Time::frameCount(); }
    void Update() override {
        if (pressFrame == Time::frameCount()) seenInUpdate = Time::frameCount();
    }
};

TEST_F(EventSystemTest, HandlersRunBeforeUpdate) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Pad", canvas->transform());
    auto* w = img->gameObject()->AddComponent<PressWatcher>();
    Press(ScreenCenter(img->rectTransform()));
    EXPECT_GE(w->pressFrame, 0);
    EXPECT_EQ(w->seenInUpdate, w->pressFrame);
}

}  // namespace
}  // namespace engine::uitest
