/*
 * Drives toggles, sliders, scroll views and buttons with simulated pointer input, then checks the
 * state and the events that come out. Each test builds its widgets on a fresh canvas, lets frames
 * run so that they react, and compares positions worked out by hand. The slider and scroll
 * fixtures hold the shared geometry and turn a fraction of the track or a drag distance into
 * screen points. Where events matter, listeners append to a log, so their number and order are
 * checked along with the final state.
 */
#include <cmath>

#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

using Names = std::vector<std::string>;

class WidgetsTest : public UITest {};

TEST_F(WidgetsTest, ToggleGroupTurnsTheOldToggleOffBeforeTheNewOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group = MakeRect("Tabs", canvas->transform(), {0, 0}, {600, 100})->gameObject()->AddComponent<ToggleGroup>();
    Names log;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The loop gives toggles A, B and C at x -200, 0 and 200 within the group.
        Image* img = MakeImage(std::string(1, static_cast<char>('A' + i)), group->transform(), {-200.f + 200 * i, 0});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        std::string name = img->gameObject()->name;
        // The name is captured by value because the local string dies with each pass, while the
        // log outlives the loop and is shared by reference.
        t->onValueChanged.AddListener([&log, name](bool on) { log.push_back(name + (on ? ":on" : ":off")); });
        toggles.push_back(t);
    }
    // The listeners are attached before this frame, so the group's own switching on of A is logged
    // too.
    world.Frame();
    // Without switching off, the group starts with its first toggle on.
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(log, (Names{"A:on"}));
    log.clear();

    world.Tap(ScreenCenter(toggles[1]->rectTransform()));
    EXPECT_EQ(log, (Names{"A:off", "B:on"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    log.clear();

    // Tapping the toggle that is on keeps it on (and reports it on again).
    world.Tap(ScreenCenter(toggles[1]->rectTransform()));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(log, (Names{"B:on"}));
    log.clear();

    // With switching off allowed, the same tap that kept B on now turns it off and leaves the
    // group with no toggle on.
    group->allowSwitchOff = true;
    world.Tap(ScreenCenter(toggles[1]->rectTransform()));
    EXPECT_EQ(log, (Names{"B:off"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    // The log is not cleared after the tap, so finding it unchanged shows that the silent call
    // raised no event, although the group does see the toggle as on.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(log, (Names{"B:off"}));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

class SliderTest : public UITest {
protected:
    Slider* MakeSlider(Slider::Direction direction = Slider::Direction::LeftToRight) {
        Canvas* canvas = MakeCanvas();
        RectTransform* root = MakeRect("Slider", canvas->transform(), {0, 0}, {200, 20});
        // Anchors at the parent's corners and no extra size make a child fill its parent.
        // Background, fill area and handle area therefore all span the full 200 of the slider, so
        // a value maps straight onto a fraction of that width.
        auto stretch = [](RectTransform* rt) {
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
        };
        stretch(MakeImage("Background", root)->rectTransform());
        RectTransform* fillArea = MakeRect("Fill Area", root);
        stretch(fillArea);
        Image* fill = MakeImage("Fill", fillArea);
        stretch(fill->rectTransform());
        RectTransform* handleArea = MakeRect("Handle Slide Area", root);
        stretch(handleArea);
        Image* handle = MakeImage("Handle", handleArea, {0, 0}, {20, 0});
        auto* slider = root->gameObject()->AddComponent<Slider>();
        slider->fillRect = fill->rectTransform();
        slider->handleRect = handle->rectTransform();
        slider->targetGraphic = handle;
        slider->SetDirection(direction);
        slider->UpdateVisuals();
        // Attached last, so that nothing the set-up itself changes ends up in the recorded values.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return slider;
    }
    // The track is 200 wide and centred on x 540, so it starts at 440: a fraction of 0.25 gives x
    // 490, and 1.5 gives 740, past the right end at 640.
    Vector2 At(float fraction) const { return {440.f + 200.f * fraction, 960.f}; }
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheDirection) {
    Slider* s = MakeSlider();
    Press(At(0.25f));
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(s->fillRect->anchorMax().x, 0.25f, 1e-4f);
    EXPECT_NEAR(s->handleRect->anchorMin().x, 0.25f, 1e-4f);
    Move(At(0.6f));
    EXPECT_NEAR(s->value(), 0.6f, 1e-4f);
    Move(At(1.5f));
    EXPECT_FLOAT_EQ(s->value(), 1.f);
    Release(At(1.5f));
    // The press and the two moves report one change each; the release at the last point adds none.
    EXPECT_EQ(changes.size(), 3u);

    changes.clear();
    // From the right, the point a quarter along the track reads as 1 - 0.25 = 0.75. The fill now
    // reaches from there to the right edge, so its lower anchor is the one that moves.
    s->SetDirection(Slider::Direction::RightToLeft);
    world.Tap(At(0.25f));
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(s->fillRect->anchorMin().x, 0.25f, 1e-4f);

    s->SetMinValue(0);
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    s->SetDirection(Slider::Direction::LeftToRight);
    // A third of the way along 0 to 10 is 3.3, which whole numbers round to 3.
    world.Tap(At(0.33f));
    EXPECT_FLOAT_EQ(s->value(), 3.f);
    changes.clear();
    // 42 is clamped to the maximum and the listener gets the clamped 10. The silent set to 2 adds
    // no entry, and (2 - 0) / (10 - 0) gives the normalized 0.2.
    s->SetValue(42);
    EXPECT_FLOAT_EQ(s->value(), 10.f);
    s->SetValueWithoutNotify(2);
    EXPECT_EQ(changes, (std::vector<float>{10.f}));
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.2f);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsTheOffset) {
    Slider* s = MakeSlider();
    s->SetValue(0.5f);
    Press(At(0.5f) + Vector2(8, 0));  // on the handle, right of its centre
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    // The pointer is 48 right of the old centre but took hold 8 right of it, so the handle moves
    // 40 of 200 pixels: 0.5 + 0.2 = 0.7.
    Move(At(0.5f) + Vector2(48, 0));
    EXPECT_NEAR(s->value(), 0.7f, 1e-4f);
    Release(At(0.5f) + Vector2(48, 0));
}

class ScrollTest : public UITest {
protected:
    // A 300x300 viewport at the screen's centre showing the top of a 300 x height content.
    ScrollRect* MakeScroll(float contentHeight, ScrollRect::MovementType type) {
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage("View", canvas->transform(), {0, 0}, {300, 300});
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = MakeRect("Content", view->transform());
        // Anchored to the viewport's top edge with the pivot at its own top, the content has y 0
        // when its top shows, and y grows as it moves up. The far end is contentHeight - 300, so
        // 700 for a height of 1000.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, contentHeight});
        content->SetAnchoredPosition({0, 0});
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = type;
        world.Frame();
        return scroll;
    }
    // Drags by dy in steps of step pixels a frame, without lifting.
    void DragBy(Vector2& p, float dy, float step) {
        // Rounding the count up keeps each move within step while the sum still comes to dy: 910
        // in steps of 20 makes 46 moves of about 19.8. The caller's point is updated, so a second
        // call goes on from where the first stopped.
        int n = static_cast<int>(std::ceil(std::fabs(dy) / step));
        for (int i = 0; i < n; ++i) {
            p.y += dy / n;
            Move(p);
        }
    }
    const Vector2 centre{540, 960};
};

TEST_F(ScrollTest, ClampedStopsAtTheEnds) {
    ScrollRect* s = MakeScroll(1000, ScrollRect::MovementType::Clamped);
    // Without inertia the content stays where the finger leaves it, which allows exact checks
    // during the drag and a zero velocity after it.
    s->inertia = false;
    Vector2 p = centre;
    Press(p);
    DragBy(p, 400, 20);
    EXPECT_NEAR(s->content->anchoredPosition().y, 400 - 20, 0.01f);  // the first step opens the drag
    // Another 600 would take the content from 380 to 980, so it is held at the end, 1000 - 300 =
    // 700.
    DragBy(p, 600, 20);
    EXPECT_NEAR(s->content->anchoredPosition().y, 700, 0.01f);
    // The finger ends 500 below where it pressed, which would pull the content under 0; it stops
    // at the top, where the normalized position is 1.
    DragBy(p, -1500, 30);
    EXPECT_NEAR(s->content->anchoredPosition().y, 0, 0.01f);
    Release(p);
    EXPECT_EQ(s->velocity, Vector2::zero);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1.f, 1e-4f);
}

TEST_F(ScrollTest, ElasticOvershootsAndSpringsBack) {
    ScrollRect* s = MakeScroll(1000, ScrollRect::MovementType::Elastic);
    Vector2 p = centre;
    Press(p);
    DragBy(p, 910, 20);  // 200 past the end
    float y = s->content->anchoredPosition().y;
    EXPECT_GT(y, 700);
    EXPECT_LT(y, 800);  // rubber-banded: less than the finger went
    Release(p);
    // One second must be enough for the spring to settle within half a unit of the end and for the
    // velocity to become exactly zero.
    world.RunFor(1.f);
    EXPECT_NEAR(s->content->anchoredPosition().y, 700, 0.5f);
    EXPECT_EQ(s->velocity, Vector2::zero);
}

TEST_F(ScrollTest, InertiaDecaysByTheDecelerationRatePerSecond) {
    // So tall a content leaves 99700 of travel, so the glide never meets the end, where clamping
    // would spoil the sums below.
    ScrollRect* s = MakeScroll(100000, ScrollRect::MovementType::Clamped);
    Vector2 p = centre;
    Press(p);
    DragBy(p, 600, 20);  // 20 pixels a frame: 1200 per second
    Release(p);
    float v0 = s->velocity.y;
    // The expected speed already includes one frame of decay, hence the power of 1/60.
    EXPECT_NEAR(v0, 1200.f * std::pow(s->decelerationRate, 1.f / 60), 40.f);
    float y0 = s->content->anchoredPosition().y;
    // Sixty frames of a sixtieth of a second multiply the velocity by the whole rate once.
    world.RunFrames(60);
    EXPECT_NEAR(s->velocity.y, v0 * s->decelerationRate, v0 * 0.002f);
    // Moving on the whole second: the sum of the decaying steps.
    float expected = 0, v = v0;
    // The velocity decays before it moves the content in each step; the other order would give a
    // slightly larger sum.
    for (int i = 0; i < 60; ++i) {
        v *= std::pow(s->decelerationRate, 1.f / 60);
        expected += v / 60;
    }
    EXPECT_NEAR(s->content->anchoredPosition().y - y0, expected, 1.f);

    s->inertia = false;
    // A velocity set by hand must be dropped on the next frame, without moving the content, when
    // inertia is off.
    s->velocity = {0, 500};
    float y1 = s->content->anchoredPosition().y;
    world.Frame();
    EXPECT_EQ(s->content->anchoredPosition().y, y1);
    EXPECT_EQ(s->velocity, Vector2::zero);
}

TEST_F(ScrollTest, NormalizedPositionAndValueChanged) {
    ScrollRect* s = MakeScroll(1000, ScrollRect::MovementType::Clamped);
    std::vector<float> values;
    s->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v.y); });
    // Normalized 0 is the bottom, so y is the full 700 of travel, and 0.5 is half of it, 350.
    s->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(s->content->anchoredPosition().y, 700, 0.01f);
    s->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s->content->anchoredPosition().y, 350, 0.01f);
    // Two changes before one frame give a single event carrying the last value, and a further
    // frame without movement gives none.
    world.Frame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.5f, 1e-4f);
    world.Frame();
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(ScrollTest, TheWheelMovesTheViewUnderThePointerATenthOfTheViewPerNotchAndNeverAPopUp) {
    ScrollRect* s = MakeScroll(10000, ScrollRect::MovementType::Clamped);
    world.input().SetMousePresent(true);
    world.input().MouseMove(centre);
    world.Frame();
    for (int i = 0; i < 15; ++i) {
        world.input().MouseScroll({0, -1});  // wheel down: the content goes up
        world.Frame();
    }
    // Each notch moves a tenth of the 300 high view, so 15 notches make 450, far from the end of a
    // 10000 high content.
    EXPECT_NEAR(s->content->anchoredPosition().y, 15 * 30, 0.01f);

    // A pop-up over the list: its backdrop takes the wheel, and neither its card nor the list moves.
    Image* popUp = MakeImage("PopUp", s->transform()->parent(), {0, 0}, {1080, 1920});
    Image* card = MakeImage("Card", popUp->transform(), {0, 0}, {200, 200});
    world.Frame();
    const Vector2 cardAt = card->rectTransform()->anchoredPosition();
    const Vector3 cardWorld = card->transform()->position();
    for (int i = 0; i < 5; ++i) {
        world.input().MouseScroll({0, -3});
        world.Frame();
    }
    EXPECT_NEAR(s->content->anchoredPosition().y, 15 * 30, 0.01f);
    EXPECT_EQ(card->rectTransform()->anchoredPosition(), cardAt);
    EXPECT_EQ(card->transform()->position(), cardWorld);

    // With the pop-up hidden the wheel reaches the list again, and one notch up takes it from 450
    // to 420.
    popUp->gameObject()->SetActive(false);
    world.input().MouseScroll({0, 1});
    world.Frame();
    EXPECT_NEAR(s->content->anchoredPosition().y, 14 * 30, 0.01f);
}

TEST_F(ScrollTest, DraggingAButtonInTheListScrollsInsteadOfClicking) {
    ScrollRect* s = MakeScroll(1000, ScrollRect::MovementType::Clamped);
    Image* item = MakeImage("Item", s->content.get(), {0, 0}, {200, 80});
    item->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    item->rectTransform()->SetAnchoredPosition({0, -100});
    int clicks = 0;
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    world.Frame();
    Vector2 p = ScreenCenter(item->rectTransform());
    // A plain tap first proves that the button does click, so the unchanged count after the drag
    // means something.
    world.Tap(p);
    EXPECT_EQ(clicks, 1);
    Press(p);
    // The content trails the finger by the first step of 20, which is less than half the item's
    // height of 80, so the release still falls on the button. Only the drag keeps it from
    // clicking.
    DragBy(p, 100, 20);
    Release(p);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(s->content->anchoredPosition().y, 50);
}

TEST_F(WidgetsTest, ColourTintFollowsPressAndInteractable) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Button", canvas->transform());
    auto* button = img->gameObject()->AddComponent<Button>();
    Vector2 p = ScreenCenter(img->rectTransform());
    world.Frame();
    EXPECT_EQ(img->canvasRenderer().GetColor(), button->colors.normalColor);
    Press(p);
    // The wait lets the colour fade finish, as the comparison is exact.
    world.RunFor(0.2f);
    EXPECT_EQ(img->canvasRenderer().GetColor(), button->colors.pressedColor);
    EXPECT_EQ(img->color, Color::white);  // the tint lives apart from the image's own colour
    Release(p);
    world.RunFor(0.2f);
    // After the release the button stays selected, so it does not go back to its normal colour.
    EXPECT_EQ(img->canvasRenderer().GetColor(), button->colors.selectedColor);
    button->SetInteractable(false);
    world.RunFor(0.2f);
    EXPECT_EQ(img->canvasRenderer().GetColor(), button->colors.disabledColor);
}

}  // namespace
}  // namespace engine::uitest
