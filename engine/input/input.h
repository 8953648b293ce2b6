#pragma once
// Touches, mouse, keys, axes and the accelerometer, as the games read them.
//
// Raw events are fed into an InputState between frames (by the app's SDL layer, by ScriptedInput, by
// tests); InputState::BeginFrame, called once at the start of every frame, turns them into the frame's
// view that the static Input facade reads. A press and a release that both arrive between two frames are
// spread over two frames, so no Began/Down is ever lost.
//
// Coordinates are screen pixels with y up from the bottom-left corner; the SDL layer flips SDL's y.
// Mouse buttons: 0 left, 1 right, 2 middle.
//
// The mouse on the desktop is touch 0: the app sets mouseIsTouch, after which the left button arriving
// through MouseDown/MouseMove/MouseUp becomes PointerDown(0, ...)/PointerMove(0, ...)/PointerUp(0, ...)
// and the mouse view of button 0 comes only from touch-to-mouse simulation (as on a phone), so the
// left button is never counted twice. Calling PointerDown(0, ...) directly has the same effect.
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 rawPosition{};
    Vector2 deltaPosition{};
    float deltaTime = 0;  // seconds since this touch last changed
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1;
};

class InputState {
public:
    static constexpr int kMouseButtons = 3;
    // Taps closer than this in time and distance count up tapCount.
    static constexpr double kMultiTapSeconds = 0.5;
    static constexpr float kMultiTapPixels = 50;

    InputState() = default;

    // Raw feed. Finger ids are >= 0; events for a finger that is not down are dropped.
    void PointerDown(int fingerId, Vector2 position);
    void PointerMove(int fingerId, Vector2 position);
    void PointerUp(int fingerId, Vector2 position);
    void PointerCancel(int fingerId);
    void MouseDown(int button, Vector2 position);
    void MouseMove(Vector2 position);
    void MouseUp(int button, Vector2 position);
    void MouseScroll(Vector2 delta);
    void KeyDown(KeyCode key);  // repeats while held are ignored
    void KeyUp(KeyCode key);
    void Text(std::string_view utf8);
    void SetAcceleration(Vector3 acceleration);
    // Cancels every touch and releases every key and button, e.g. when the window loses focus.
    void ReleaseAll();

    // Builds this frame's view from the queued events; once per frame, before any game code runs.
    void BeginFrame(double unscaledTime, float unscaledDeltaTime);
    // Back to a fresh state, settings included; for tests that share the global state.
    void Reset();

    // Settings.
    bool multiTouchEnabled() const { return multiTouch_; }
    // Off: a finger that goes down while another is down is ignored until it lifts.
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool simulateMouseWithTouches() const { return simulateMouse_; }
    void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }
    bool mouseIsTouch() const { return mouseIsTouch_; }
    // With the mouse as finger 0, a Ctrl+click leaves this finger held where it clicked (a second
    // thumb for games that need two touches); the next Ctrl+click lifts it.
    static constexpr int kPinnedFinger = 1;
    void SetMouseIsTouch(bool on) { mouseIsTouch_ = on; }
    bool pinnedFingerDown() const { return pinned_; }
    bool touchSupported() const { return touchSupported_; }
    void SetTouchSupported(bool on) { touchSupported_ = on; }
    bool mousePresent() const { return mousePresent_; }
    void SetMousePresent(bool on) { mousePresent_ = on; }

    // The frame's view.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;
    std::span<const Touch> touches() const { return touches_; }

    Vector3 mousePosition() const { return Vector3{mousePosition_.x, mousePosition_.y, 0}; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mouseScrollDelta() const { return scroll_; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    const std::string& inputString() const { return inputString_; }

    // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    Vector3 acceleration() const { return acceleration_; }

private:
    enum class EventKind : std::uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp
    };
    struct Event {
        EventKind kind;
        int id = 0;  // finger, button or key index
        Vector2 position{};
    };
    struct TrackedTouch {
        Touch touch;
        Vector2 frameStart{};  // position when the frame began, for deltaPosition and Moved
        double lastChange = 0;
        bool changedThisFrame = false;  // began or ended this frame: later downs/ups wait a frame
    };
    struct LastTap {
        int fingerId;
        Vector2 position;
        double time;
        int count;
    };

    void Queue(EventKind kind, int id, Vector2 position);
    bool Apply(const Event& event, double now);
    TrackedTouch* Find(int fingerId);
    bool IsIgnored(int fingerId) const;
    void Unignore(int fingerId);
    bool AnyLiveTouch() const;
    void MoveMouse(Vector2 position, bool countDelta);
    int TapCountFor(int fingerId, Vector2 position, double now) const;
    bool Axis(std::string_view name, bool raw, float* value) const;

    // Settings.
    bool multiTouch_ = true;
    bool simulateMouse_ = true;
    bool mouseIsTouch_ = false;
    bool touchSupported_ = true;
    bool mousePresent_ = true;

    // Fed between frames.
    std::vector<Event> pending_;
    std::string pendingText_;
    Vector2 pendingScroll_{};
    Vector3 pendingAcceleration_{0, 0, -1};
    bool mouseTouchHeld_ = false;  // mouseIsTouch: the left button is down as finger 0
    bool controlHeld_ = false;     // as fed, for Ctrl+click
    bool pinned_ = false;          // kPinnedFinger is down at pinnedAt_
    bool swallowUp_ = false;       // the left button's release after a Ctrl+click
    Vector2 pinnedAt_{};

    // Persistent across frames.
    std::vector<TrackedTouch> tracked_;
    std::vector<int> ignored_;  // fingers dropped while multi-touch is off
    std::vector<LastTap> lastTaps_;
    std::array<bool, kMouseButtons> realButtons_{};
    std::array<bool, kMouseButtons> buttonChanged_{};
    std::array<bool, kKeyCodeCount> keyChanged_{};
    Vector2 mouseDeltaAccum_{};

    // The frame's view (keys_ and mousePosition_ are also updated while BeginFrame applies events).
    std::vector<Touch> touches_;
    Vector2 mousePosition_{};
    Vector2 mouseDelta_{};
    Vector2 scroll_{};
    std::array<bool, kMouseButtons> buttons_{};  // real buttons plus simulated touch 0
    std::array<bool, kMouseButtons> prevButtons_{};
    std::array<bool, kKeyCodeCount> keys_{};
    std::array<bool, kKeyCodeCount> prevKeys_{};
    std::string inputString_;
    Vector3 acceleration_{0, 0, -1};
    float horizontal_ = 0;
    float vertical_ = 0;
    mutable std::set<std::string, std::less<>> reportedAxes_;
};

// The static facade the games read; it reads the current InputState (a global one by default).
class Input {
public:
    static InputState& State();
    // nullptr restores the global state.
    static void SetState(InputState* state);

    static int touchCount() { return State().touchCount(); }
    static const Touch& GetTouch(int index) { return State().GetTouch(index); }
    static std::span<const Touch> touches() { return State().touches(); }
    static bool multiTouchEnabled() { return State().multiTouchEnabled(); }
    static void SetMultiTouchEnabled(bool on) { State().SetMultiTouchEnabled(on); }
    static bool simulateMouseWithTouches() { return State().simulateMouseWithTouches(); }
    static void SetSimulateMouseWithTouches(bool on) { State().SetSimulateMouseWithTouches(on); }
    static bool touchSupported() { return State().touchSupported(); }

    static Vector3 mousePosition() { return State().mousePosition(); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    static Vector2 mouseScrollDelta() { return State().mouseScrollDelta(); }
    static bool mousePresent() { return State().mousePresent(); }

    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    static bool anyKey() { return State().anyKey(); }
    static bool anyKeyDown() { return State().anyKeyDown(); }
    static const std::string& inputString() { return State().inputString(); }

    static float GetAxis(std::string_view name) { return State().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return State().GetAxisRaw(name); }

    static Vector3 acceleration() { return State().acceleration(); }
};

// Points the facade at a state for one scope (tests, a headless world).
class ScopedInputState {
public:
    explicit ScopedInputState(InputState& state) : previous_(&Input::State()) { Input::SetState(&state); }
    ~ScopedInputState() { Input::SetState(previous_); }
    ScopedInputState(const ScopedInputState&) = delete;
    ScopedInputState& operator=(const ScopedInputState&) = delete;

private:
    InputState* previous_;
};

}  // namespace engine
