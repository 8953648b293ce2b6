/*
 * Builds small UI scenes and drives them with simulated fingers, one frame per input step. A test
 * creates a canvas through the fixture, hangs rects or images under it, aims at one with
 * ScreenCenter and sends the point through Press, Move and Release. EventRecorder components on
 * the targets append what they receive to one shared log, which the test compares with the order
 * it expects.
 */
#pragma once
// Helpers for the UI tests: a world with a screen size, an overlay canvas and an event system.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"

namespace engine::uitest {

// A rect under parent with anchors at the parent's centre, at a position and size.
inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 position = {0, 0},
                               Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point, the size delta is the size itself.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 position = {0, 0},
                        Vector2 size = {100, 100}) {
    RectTransform* rt = MakeRect(name, parent, position, size);
    return rt->gameObject()->AddComponent<Image>();
}

// The screen point of a rect's centre on an overlay canvas.
inline Vector2 ScreenCenter(const RectTransform* rt) {
    // Corners 0 and 2 are diagonal, so their average is the centre wherever the pivot lies: (490,
    // 910) and (590, 1010) give (540, 960).
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

class UITest : public ::testing::Test {
protected:
    // The world member is already constructed when this body runs, so its input can be set up
    // here.
    explicit UITest(int width = 1080, int height = 1920) {
        Screen::SetResolution(width, height);
        world.input().SetMousePresent(false);
    }
    // Restores the default size, so a test that chose another one does not pass it on.
    ~UITest() override { Screen::SetResolution(1080, 1920); }

    // A screen-space overlay canvas with a graphic raycaster (and, once, an event system).
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        go->AddComponent<GraphicRaycaster>();
        // A second canvas finds the first one's event system as current and adds none.
        if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        return canvas;
    }

    // Queues the input, then runs a whole frame, so the handlers have run on return. A gesture
    // keeps the same finger number from Press to Release.
    void Press(Vector2 p, int finger = 0) {
        world.input().PointerDown(finger, p);
        world.Frame();
    }
    void Move(Vector2 p, int finger = 0) {
        world.input().PointerMove(finger, p);
        world.Frame();
    }
    void Release(Vector2 p, int finger = 0) {
        world.input().PointerUp(finger, p);
        world.Frame();
    }

    engine::testing::World world;
};

// Records every pointer event it gets as "name:Event".
class EventRecorder : public Behaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public IScrollHandler {
public:
    // Shared by all recorders and kept until the process ends, so entries from an earlier test
    // remain until a caller clears the returned vector.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void Add(const char* what) { Log().push_back(gameObject()->name + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Add("InitDrag"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
    void OnDrop(PointerEventData&) override { Add("Drop"); }
    void OnScroll(PointerEventData&) override { Add("Scroll"); }
};

}  // namespace engine::uitest
