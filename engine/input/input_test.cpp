/*
 * Feeds raw pointer, mouse, key and text events into an InputState and checks what it reports on
 * the frames that follow. The usual rhythm is feed, Frame(), assert, because fed events take
 * effect when BeginFrame runs. Several tests walk a table whose rows share the fixture's one
 * state: in the touch, key and axis tables a row continues from the row before it, so their order
 * matters, while the simulation table resets the state for each row. The last tests check the
 * static Input facade and the mapping between key codes and names.
 */
#include "engine/input/input.h"

#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// A state driven on a fixed clock: feed events, then Frame() starts the next frame.
class InputTest : public ::testing::Test {
protected:
    // Advances the clock before starting the frame, so the first frame runs at time dt rather than
    // 0. Tests about smoothing or tap timing pass their own dt; the others take the 60 Hz default.
    void Frame(float dt = 1.0f / 60) {
        time_ += dt;
        s.BeginFrame(time_, dt);
    }
    // Finds a touch by finger id, so tests with several fingers need not assume an order in
    // touches(). Gives nullptr when the finger isn't reported this frame; look it up again after
    // each Frame() instead of keeping the pointer.
    const Touch* TouchOf(int finger) const {
        for (const Touch& t : s.touches()) {
            if (t.fingerId == finger) return &t;
        }
        return nullptr;
    }

    // GoogleTest builds a new fixture for each test, so no keys, touches or switches carry over
    // from one test to the next.
    InputState s;
    double time_ = 0;
};

// One row of a touch story: feed runs first, then a frame starts, then the remaining fields are
// compared with touch 0. The delta is measured from the position in the previous row.
struct TouchFrame {
    const char* what;
    std::function<void(InputState&)> feed;
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    // These rows are one continuous press of finger 3, from down to up. Reordering or removing a
    // row changes the deltas expected after it.
    const TouchFrame frames[] = {
        {"down",
         [](InputState& i) {
             i.PointerDown(3, {10, 10});
         },
         1,
         TouchPhase::Began,
         {10, 10},
         {0, 0}},
        {"move",
         [](InputState& i) {
             // From (10, 10) to (15, 20) gives the expected delta of (5, 10).
             i.PointerMove(3, {15, 20});
         },
         1,
         TouchPhase::Moved,
         {15, 20},
         {5, 10}},
        {"two moves sum",
         [](InputState& i) {
             // Both moves land in one frame, so the delta spans from the last reported position
             // (15, 20) to the final (18, 21), which is (3, 1). The intermediate point is not
             // reported.
             i.PointerMove(3, {16, 20});
             i.PointerMove(3, {18, 21});
         },
         1,
         TouchPhase::Moved,
         {18, 21},
         {3, 1}},
        {"still", [](InputState&) {}, 1, TouchPhase::Stationary, {18, 21}, {0, 0}},
        {"move to same spot",
         [](InputState& i) {
             // A move event that leaves the position unchanged still reads as Stationary: the
             // phase depends on the distance covered, not on whether an event arrived.
             i.PointerMove(3, {18, 21});
         },
         1,
         TouchPhase::Stationary,
         {18, 21},
         {0, 0}},
        {"up",
         [](InputState& i) {
             // The lift carries its own position, so the Ended frame still has movement: 20 - 18 =
             // 2 in x.
             i.PointerUp(3, {20, 21});
         },
         1,
         TouchPhase::Ended,
         {20, 21},
         {2, 0}},
    };
    for (const auto& f : frames) {
        f.feed(s);
        Frame();
        // Fatal on mismatch, because the checks below read touch 0 and would compare an empty
        // touch if none were reported.
        ASSERT_EQ(s.touchCount(), f.count) << f.what;
        const Touch& t = s.GetTouch(0);
        EXPECT_EQ(t.fingerId, 3) << f.what;
        EXPECT_EQ(t.phase, f.phase) << f.what;
        EXPECT_FLOAT_EQ(t.position.x, f.position.x) << f.what;
        EXPECT_FLOAT_EQ(t.position.y, f.position.y) << f.what;
        EXPECT_FLOAT_EQ(t.deltaPosition.x, f.delta.x) << f.what;
        EXPECT_FLOAT_EQ(t.deltaPosition.y, f.delta.y) << f.what;
    }
    Frame();
    EXPECT_EQ(s.touchCount(), 0) << "an ended touch is reported for one frame only";
}

// A cancel carries no position and shows up as its own phase rather than as Ended, yet it lives
// exactly as long as a lift does: one frame.
TEST_F(InputTest, CanceledTouchIsReportedOnceThenGone) {
    s.PointerDown(0, {1, 1});
    Frame();
    s.PointerCancel(0);
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(s.touchCount(), 0);
}

// A whole tap inside one frame must still show both Began and Ended, so the lift is held over to
// the next frame. Frame one reports Began at x = 7, after the move is folded in; frame two reports
// Ended at x = 9, hence the delta of 2.
TEST_F(InputTest, DownAndUpBetweenTwoFramesSpreadOverTwoFrames) {
    s.PointerDown(0, {5, 5});
    s.PointerMove(0, {7, 5});
    s.PointerUp(0, {9, 5});
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(s.GetTouch(0).position.x, 7) << "moves before the up fold into the Began position";
    // Finger 0 drives mouse button 0 by default, and the button follows the same split: Down in
    // the first frame, Up in the second.
    EXPECT_TRUE(s.GetMouseButtonDown(0));
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(s.GetTouch(0).deltaPosition.x, 2);
    EXPECT_TRUE(s.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(s.touchCount(), 0);
}

// A finger can show only one phase per frame, so the three events queued here need three frames.
// The count stays at 1 throughout: the old touch and the new press of the same finger never appear
// side by side.
TEST_F(InputTest, LiftAndPressAgainBetweenFramesEndsThenBegins) {
    s.PointerDown(0, {5, 5});
    Frame();
    s.PointerUp(0, {5, 5});
    s.PointerDown(0, {50, 50});
    s.PointerUp(0, {50, 50});
    const TouchPhase expected[] = {TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    for (TouchPhase phase : expected) {
        Frame();
        ASSERT_EQ(s.touchCount(), 1);
        EXPECT_EQ(s.GetTouch(0).phase, phase);
    }
    Frame();
    EXPECT_EQ(s.touchCount(), 0);
}

// Waiting is per finger. Finger 0's lift is held over, but finger 1's press, fed after it, still
// begins in the first frame.
TEST_F(InputTest, OtherFingersAreNotHeldBackByOneThatWaits) {
    s.PointerDown(0, {0, 0});
    s.PointerUp(0, {0, 0});
    s.PointerDown(1, {100, 0});
    Frame();
    ASSERT_EQ(s.touchCount(), 2);
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
    s.PointerMove(1, {110, 0});
    Frame();
    // The held-over lift of finger 0 and the fresh move of finger 1 meet in the same frame.
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);
}

// With multi-touch off, a finger that goes down while another is down is ignored for its whole
// press. It isn't promoted when the first finger lifts, even if it keeps moving.
TEST_F(InputTest, MultiTouchOffReportsOnlyTheFirstFinger) {
    s.SetMultiTouchEnabled(false);
    s.PointerDown(0, {0, 0});
    s.PointerDown(1, {100, 100});
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).fingerId, 0);

    s.PointerUp(0, {0, 0});
    s.PointerMove(1, {120, 100});
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(s.touchCount(), 0) << "finger 1 went down while another was down; it stays ignored until it lifts";

    // Finger 1 lifts before finger 2 presses, both within one frame, so by then no finger is down
    // and finger 2 is accepted.
    s.PointerUp(1, {120, 100});
    s.PointerDown(2, {5, 5});
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).fingerId, 2);
}

// No switch is set here, so this also pins the default: multi-touch starts enabled.
TEST_F(InputTest, MultiTouchOnReportsEveryFinger) {
    s.PointerDown(0, {0, 0});
    s.PointerDown(1, {100, 100});
    Frame();
    EXPECT_EQ(s.touchCount(), 2);
}

// One combination of the two switches with a press and its release. The expectations cover the
// pressed state; after the release the test derives the rest from them.
struct SimulationCase {
    const char* what;
    // Whether finger 0 also acts as mouse button 0 and moves the mouse position.
    bool simulate;
    // Whether mouse button 0 is turned into a press of finger 0.
    bool mouseIsTouch;
    std::function<void(InputState&)> press;
    std::function<void(InputState&)> release;
    int touches;  // while pressed
    // Also decides whether the Down and Up edges of button 0 are expected, since a button that was
    // never held must not report a release.
    bool button0;
    // Stays 0 in the rows where nothing moves the mouse position, which shows that the touch did
    // not leak into it.
    float mouseX;  // while pressed
};

TEST_F(InputTest, TouchToMouseSimulation) {
    const SimulationCase cases[] = {
        {"finger 0, simulation on", true, false,
         [](InputState& i) {
             i.PointerDown(0, {40, 60});
         },
         [](InputState& i) {
             i.PointerUp(0, {40, 60});
         },
         1, true, 40},
        {"finger 0, simulation off", false, false,
         [](InputState& i) {
             i.PointerDown(0, {40, 60});
         },
         [](InputState& i) {
             i.PointerUp(0, {40, 60});
         },
         1, false, 0},
        {"finger 1 never drives the mouse", true, false,
         [](InputState& i) {
             i.PointerDown(1, {40, 60});
         },
         [](InputState& i) {
             i.PointerUp(1, {40, 60});
         },
         1, false, 0},
        {"real mouse, not a touch", true, false,
         [](InputState& i) {
             i.MouseDown(0, {40, 60});
         },
         [](InputState& i) {
             i.MouseUp(0, {40, 60});
         },
         0, true, 40},
        {"mouse is touch 0", true, true,
         [](InputState& i) {
             i.MouseDown(0, {40, 60});
         },
         [](InputState& i) {
             i.MouseUp(0, {40, 60});
         },
         1, true, 40},
        {"mouse is touch 0, fed twice", true, true,
         [](InputState& i) {
             i.MouseDown(0, {40, 60});
             // The same press arrives from two sources. It must still count as one touch, and the
             // single MouseUp in the release must be enough to end it.
             i.PointerDown(0, {40, 60});
         },
         [](InputState& i) {
             i.MouseUp(0, {40, 60});
         },
         1, true, 40},
        {"mouse is touch 0, simulation off", false, true,
         [](InputState& i) {
             // The click becomes a touch and, with simulation off, nothing turns that touch back
             // into a mouse. Button 0 and the mouse position therefore stay untouched, even though
             // a real mouse was the source.
             i.MouseDown(0, {40, 60});
         },
         [](InputState& i) {
             i.MouseUp(0, {40, 60});
         },
         1, false, 0},
        {"right button stays a mouse button", true, true,
         [](InputState& i) {
             // Only button 0 becomes a finger. Button 1 makes no touch and leaves button 0 up, but
             // its press still moves the mouse position to 40.
             i.MouseDown(1, {40, 60});
         },
         [](InputState& i) {
             i.MouseUp(1, {40, 60});
         },
         0, false, 40},
    };
    for (const auto& c : cases) {
        // Clears what the previous row left behind. Both switches are then set for each row, so no
        // row relies on an earlier one's settings.
        s.Reset();
        s.SetSimulateMouseWithTouches(c.simulate);
        s.SetMouseIsTouch(c.mouseIsTouch);
        c.press(s);
        Frame();
        EXPECT_EQ(s.touchCount(), c.touches) << c.what;
        EXPECT_EQ(s.GetMouseButton(0), c.button0) << c.what;
        EXPECT_EQ(s.GetMouseButtonDown(0), c.button0) << c.what;
        EXPECT_FLOAT_EQ(s.mousePosition().x, c.mouseX) << c.what;
        // A second frame without events: the Down edge must go while the held state stays.
        Frame();
        EXPECT_FALSE(s.GetMouseButtonDown(0)) << c.what << ": Down lasts one frame";
        EXPECT_EQ(s.GetMouseButton(0), c.button0) << c.what;
        c.release(s);
        Frame();
        EXPECT_FALSE(s.GetMouseButton(0)) << c.what;
        EXPECT_EQ(s.GetMouseButtonUp(0), c.button0) << c.what;
        Frame();
        EXPECT_FALSE(s.GetMouseButtonUp(0)) << c.what;
        EXPECT_EQ(s.touchCount(), 0) << c.what;
    }
}

// Hovering moves only the mouse; after the press the same MouseMove also drags finger 0. From 10
// to 30 the touch delta is 20, while the Mouse X axis reads 2, a tenth of the distance.
TEST_F(InputTest, MouseIsTouchDragMovesFingerZeroAndHoverMovesOnlyTheMouse) {
    s.SetMouseIsTouch(true);
    s.MouseMove({10, 10});
    Frame();
    EXPECT_EQ(s.touchCount(), 0);
    EXPECT_FLOAT_EQ(s.mousePosition().x, 10);
    s.MouseDown(0, {10, 10});
    Frame();
    s.MouseMove({30, 10});
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(s.GetTouch(0).deltaPosition.x, 20);
    EXPECT_FLOAT_EQ(s.mousePosition().x, 30);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse X"), 2);
}

TEST_F(InputTest, CtrlClickPinsASecondFingerSoAMouseMakesTwoTouches) {
    s.SetMouseIsTouch(true);
    // Ctrl+click on the left pad: a finger stays there, and the click itself is no press of finger 0.
    s.KeyDown(KeyCode::LeftControl);
    s.MouseDown(0, {100, 200});
    s.MouseUp(0, {100, 200});
    s.KeyUp(KeyCode::LeftControl);
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).fingerId, InputState::kPinnedFinger);
    EXPECT_TRUE(s.pinnedFingerDown());
    EXPECT_FALSE(s.GetMouseButtonUp(0)) << "the Ctrl+click's release is no mouse button";

    // The mouse moves on and presses the right pad: two touches, the pinned one where it was.
    s.MouseMove({900, 200});
    s.MouseDown(0, {900, 200});
    Frame();
    s.MouseMove({910, 210});
    Frame();
    ASSERT_EQ(s.touchCount(), 2);
    // Fatal if the finger isn't there, because the next line dereferences the pointer.
    ASSERT_TRUE(TouchOf(InputState::kPinnedFinger));
    EXPECT_EQ(TouchOf(InputState::kPinnedFinger)->position, Vector2(100, 200));
    ASSERT_TRUE(TouchOf(0));
    EXPECT_EQ(TouchOf(0)->position, Vector2(910, 210));
    s.MouseUp(0, {910, 210});
    // The first frame reports finger 0 as Ended and the second drops it, which leaves only the
    // pinned finger to count.
    Frame();
    Frame();
    ASSERT_EQ(s.touchCount(), 1);

    // The next Ctrl+click lifts the pinned finger, wherever it lands.
    s.KeyDown(KeyCode::RightControl);
    // Clicking at (500, 500) must not drag the pinned finger there: its Ended touch below is still
    // at (100, 200).
    s.MouseDown(0, {500, 500});
    s.MouseUp(0, {500, 500});
    s.KeyUp(KeyCode::RightControl);
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(s.GetTouch(0).position, Vector2(100, 200));
    Frame();
    EXPECT_EQ(s.touchCount(), 0);
    EXPECT_FALSE(s.pinnedFingerDown());
}

// Mouse buttons get the same treatment as touches: a release in the same frame as its press waits
// one frame. Mouse button 1 can also be read as the key Mouse1.
TEST_F(InputTest, MouseClickWithinOneFrameIsDownThenUp) {
    s.MouseDown(1, {5, 5});
    s.MouseUp(1, {5, 5});
    Frame();
    EXPECT_TRUE(s.GetMouseButtonDown(1));
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Mouse1));
    Frame();
    EXPECT_TRUE(s.GetMouseButtonUp(1));
    Frame();
    EXPECT_FALSE(s.GetMouseButtonUp(1));
    EXPECT_FALSE(s.GetMouseButton(1));
}

// Follows one press of Space through four frames. The second row repeats KeyDown while the key is
// held, as an auto-repeating keyboard does, and must not raise the Down edge again.
TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
    struct KeyFrame {
        const char* what;
        std::function<void(InputState&)> feed;
        bool key, down, up, any, anyDown;
    };
    const KeyFrame frames[] = {
        {"pressed", [](InputState& i) { i.KeyDown(KeyCode::Space); }, true, true, false, true, true},
        {"held, auto-repeat", [](InputState& i) { i.KeyDown(KeyCode::Space); }, true, false, false, true, false},
        {"released", [](InputState& i) { i.KeyUp(KeyCode::Space); }, false, false, true, false, false},
        {"after", [](InputState&) {}, false, false, false, false, false},
    };
    for (const auto& f : frames) {
        f.feed(s);
        Frame();
        EXPECT_EQ(s.GetKey(KeyCode::Space), f.key) << f.what;
        EXPECT_EQ(s.GetKeyDown(KeyCode::Space), f.down) << f.what;
        EXPECT_EQ(s.GetKeyUp(KeyCode::Space), f.up) << f.what;
        EXPECT_EQ(s.anyKey(), f.any) << f.what;
        EXPECT_EQ(s.anyKeyDown(), f.anyDown) << f.what;
    }
}

// Escape's release waits for the second frame so that its press is seen, and for that first frame
// the key also counts as held. The wait is per key, so A is reported at once.
TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesIsNotLost) {
    s.KeyDown(KeyCode::Escape);
    s.KeyUp(KeyCode::Escape);
    s.KeyDown(KeyCode::A);
    Frame();
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(s.GetKey(KeyCode::Escape));
    EXPECT_TRUE(s.GetKeyDown(KeyCode::A)) << "another key is not held back";
    Frame();
    EXPECT_TRUE(s.GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(s.GetKey(KeyCode::A));
}

// Text fed in pieces is joined in order and cleared by the next frame. The two escaped bytes are a
// single accented letter in UTF-8 and must pass through unchanged.
TEST_F(InputTest, InputStringHoldsOneFramesText) {
    s.Text("he");
    s.Text("llo \xc3\xa9");
    Frame();
    EXPECT_EQ(s.inputString(), "hello \xc3\xa9");
    Frame();
    EXPECT_EQ(s.inputString(), "");
}

// With 0.1 s per frame the smoothed axis moves by 0.3, or 3 units a second. It climbs 0.3, 0.6,
// 0.9 and stops at 1 instead of overshooting to 1.2. After the release it falls to 0.7; pressing A
// then restarts from zero, giving -0.3 instead of 0.4.
TEST_F(InputTest, HorizontalAxisSmoothsTowardsTheRawValue) {
    struct Step {
        std::function<void(InputState&)> feed;
        float raw;
        float smoothed;
    };
    const Step steps[] = {
        {[](InputState& i) { i.KeyDown(KeyCode::RightArrow); }, 1, 0.3f},
        {[](InputState&) {}, 1, 0.6f},
        {[](InputState&) {}, 1, 0.9f},
        {[](InputState&) {}, 1, 1.0f},
        {[](InputState& i) { i.KeyUp(KeyCode::RightArrow); }, 0, 0.7f},
        {[](InputState& i) { i.KeyDown(KeyCode::A); }, -1, -0.3f},  // reversal snaps through zero
        {[](InputState& i) { i.KeyDown(KeyCode::D); }, 0, 0.0f},    // both sides cancel
        {[](InputState& i) { i.KeyUp(KeyCode::A); }, 1, 0.3f},
        {[](InputState& i) { i.KeyUp(KeyCode::D); }, 0, 0.0f},
        {[](InputState&) {}, 0, 0.0f},
    };
    for (size_t n = 0; n < std::size(steps); ++n) {
        steps[n].feed(s);
        Frame(0.1f);
        // The raw value is exact and jumps at once; only the smoothed one needs a tolerance.
        EXPECT_EQ(s.GetAxisRaw("Horizontal"), steps[n].raw) << "step " << n;
        EXPECT_NEAR(s.GetAxis("Horizontal"), steps[n].smoothed, 1e-5) << "step " << n;
        EXPECT_EQ(s.GetAxis("Vertical"), 0) << "step " << n;
    }
}

TEST_F(InputTest, VerticalAxisReadsArrowsAndWasd) {
    s.KeyDown(KeyCode::W);
    Frame(0.1f);
    EXPECT_EQ(s.GetAxisRaw("Vertical"), 1);
    s.KeyUp(KeyCode::W);
    s.KeyDown(KeyCode::DownArrow);
    Frame(0.1f);
    EXPECT_EQ(s.GetAxisRaw("Vertical"), -1);
    // Changing direction restarts from zero here too: sliding down from W's 0.3 would have given
    // 0.
    EXPECT_NEAR(s.GetAxis("Vertical"), -0.3f, 1e-5);
}

// The axes scale down by ten: x goes from 100 to 130 and reads 3, y from 100 to 90 and reads -1,
// and a scroll of 2 reads 0.2, while mouseScrollDelta keeps the unscaled 2. Without new events the
// axes fall to 0 but the position stays.
TEST_F(InputTest, MouseAxesAndScrollLastOneFrame) {
    s.MouseMove({100, 100});
    Frame();
    s.MouseMove({120, 100});
    s.MouseMove({130, 90});
    s.MouseScroll({0, 2});
    Frame();
    EXPECT_NEAR(s.GetAxis("Mouse X"), 3, 1e-5);
    EXPECT_NEAR(s.GetAxisRaw("Mouse Y"), -1, 1e-5);
    EXPECT_NEAR(s.GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(s.mouseScrollDelta().y, 2);
    Frame();
    EXPECT_EQ(s.GetAxis("Mouse X"), 0);
    EXPECT_EQ(s.GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_FLOAT_EQ(s.mousePosition().x, 130);
    EXPECT_FLOAT_EQ(s.mousePosition().y, 90);
}

// Pressing finger 0 moves the simulated mouse from 0 to 500 in one jump, which must not count as
// motion. Only the later drag of 10 does, and reads as 1.
TEST_F(InputTest, TouchBeganFarAwayDoesNotJumpTheMouseAxis) {
    s.MouseMove({0, 0});
    Frame();
    s.PointerDown(0, {500, 500});
    Frame();
    EXPECT_EQ(s.GetAxis("Mouse X"), 0);
    s.PointerMove(0, {510, 500});
    Frame();
    EXPECT_NEAR(s.GetAxis("Mouse X"), 1, 1e-5);
}

// The warning is kept to one per name, even when the name is read through both GetAxis and
// GetAxisRaw.
TEST_F(InputTest, UnknownAxisLogsOncePerNameAndReadsZero) {
    LogCapture log;
    EXPECT_EQ(s.GetAxis("Jump"), 0);
    EXPECT_EQ(s.GetAxisRaw("Jump"), 0);
    EXPECT_EQ(s.GetAxis("Fire1"), 0);
    EXPECT_EQ(log.Count("[Input] Input Axis Jump is not setup."), 1);
    EXPECT_EQ(log.Count("[Input] Input Axis Fire1 is not setup."), 1);
}

TEST_F(InputTest, QuickSecondTapCountsUp) {
    // Taps once and returns the count seen while the finger is down. The last frame lets the ended
    // touch disappear, so GetTouch(0) in the next call finds the new press.
    auto tap = [&](Vector2 p) {
        s.PointerDown(0, p);
        Frame(0.05f);
        int count = s.GetTouch(0).tapCount;
        s.PointerUp(0, p);
        Frame(0.05f);
        Frame(0.05f);
        return count;
    };
    EXPECT_EQ(tap({10, 10}), 1);
    EXPECT_EQ(tap({12, 10}), 2);
    EXPECT_EQ(tap({300, 10}), 1) << "too far away";
    // Same spot as the tap before, so only the extra second of waiting can keep the count from
    // reaching 2.
    Frame(1.0f);
    EXPECT_EQ(tap({300, 10}), 1) << "too late";
}

TEST_F(InputTest, AccelerationDefaultsToFacingUpAndUpdatesAtFrameStart) {
    EXPECT_FLOAT_EQ(s.acceleration().z, -1);
    s.SetAcceleration({0.5f, 0, -0.5f});
    EXPECT_FLOAT_EQ(s.acceleration().x, 0) << "raw values wait for the next frame";
    Frame();
    EXPECT_FLOAT_EQ(s.acceleration().x, 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(s.acceleration().x, 0.5f) << "the last reading stays";
}

// Releasing everything goes through the normal frame step, so games see a Canceled touch and Up
// edges instead of input that silently vanishes. Finger 2 is used so that the touch doesn't drive
// the mouse as well.
TEST_F(InputTest, ReleaseAllCancelsTouchesAndReleasesKeysAndButtons) {
    s.PointerDown(2, {1, 1});
    s.KeyDown(KeyCode::LeftShift);
    s.MouseDown(2, {1, 1});
    Frame();
    s.ReleaseAll();
    Frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(s.GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(s.GetMouseButtonUp(2));
    EXPECT_FALSE(s.anyKey());
}

// The empty touch has fingerId 0, which is also a real finger's id, so callers must check
// touchCount() instead of testing the id.
TEST_F(InputTest, GetTouchOutOfRangeLogsAndGivesAnEmptyTouch) {
    LogCapture log;
    const Touch& t = s.GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.tapCount, 0);
    EXPECT_TRUE(log.Contains("[Input] GetTouch(0) is out of range"));
}

// Inside the scope the static facade reads and writes this test's state; once the scope ends it is
// back on a different one, which has no touches.
TEST_F(InputTest, FacadeReadsTheCurrentState) {
    s.PointerDown(0, {1, 2});
    s.KeyDown(KeyCode::Return);
    Frame();
    {
        ScopedInputState scope(s);
        EXPECT_EQ(&Input::State(), &s);
        EXPECT_EQ(Input::touchCount(), 1);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        Input::SetMultiTouchEnabled(false);
        EXPECT_FALSE(s.multiTouchEnabled());
    }
    EXPECT_NE(&Input::State(), &s);
    EXPECT_EQ(Input::touchCount(), 0);
}

// Walks the codes from 0 up to the count. Because the lookup ignores case, this would also catch
// two names that differ only in case. Abbreviations such as Esc are not accepted.
TEST(KeyCodeNames, RoundTripAndIgnoreCase) {
    for (int k = 0; k < kKeyCodeCount; ++k) {
        auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("ALPHA1"), KeyCode::Alpha1);
    EXPECT_EQ(KeyCodeFromName("Esc"), std::nullopt);
}

}  // namespace
}  // namespace engine
