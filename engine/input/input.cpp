/*
 * Turns raw input events into a view that stays stable for one frame. The feed methods queue
 * events between frames, and BeginFrame passes them in order to Apply, which changes touches,
 * buttons and keys or asks for an event to wait. BeginFrame then derives phases, deltas, tap
 * counts, simulated mouse buttons and smoothed axes, which the getters read until the next frame.
 * Presses are found by comparing the current state with the copy taken at the start of the frame,
 * so BeginFrame has to run once per frame before anything reads the view.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Both rates are in axis units per second: at 3, a held key takes a third of a second to reach
// full deflection.
constexpr float kAxisGravity = 3;
constexpr float kAxisSensitivity = 3;
constexpr float kMouseAxisSensitivity = 0.1f;
// Channels keep waiting events apart in BeginFrame: fingers use their ids from 0 up, the mouse
// uses -1, and keys count down from there, so the three ranges cannot overlap.
constexpr int kMouseChannel = -1;

// Built from the ENGINE_KEY_CODES list, so that a key's index finds its name. The assert below
// compares the counts, not the order.
constexpr std::string_view kKeyNames[] = {
#define ENGINE_KEY_NAME(name) #name,
    ENGINE_KEY_CODES(ENGINE_KEY_NAME)
#undef ENGINE_KEY_NAME
};
static_assert(std::size(kKeyNames) == kKeyCodeCount);

bool IsMouseKey(KeyCode key) { return key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2; }

// Exact comparison on purpose of the phase: a shift of any size counts as Moved.
bool SamePosition(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Lands exactly on the target once it is within one step, so the value neither overshoots nor
// jitters around it.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Sensitivity towards a pressed direction, gravity back to rest, snapping through zero on reversal.
float SmoothAxis(float current, float raw, float dt) {
    if (raw == 0) return MoveTowards(current, 0, kAxisGravity * dt);
    // At 0.5 with raw -1 and dt 0.1, the value drops to 0 and then moves to -0.3 in the same call.
    if (current != 0 && (current > 0) != (raw > 0)) current = 0;
    return MoveTowards(current, raw, kAxisSensitivity * dt);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCodeCount) return "None";
    return kKeyNames[index];
}

// Linear search that ignores case; an unknown name gives nullopt rather than KeyCode::None.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (EqualsIgnoreCase(kKeyNames[i], name)) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

// ---- Raw feed ----

void InputState::Queue(EventKind kind, int id, Vector2 position) { pending_.push_back({kind, id, position}); }

void InputState::PointerDown(int fingerId, Vector2 position) {
    // A negative id would run into the mouse and key channels of BeginFrame.
    if (fingerId >= 0) Queue(EventKind::PointerDown, fingerId, position);
}

void InputState::PointerMove(int fingerId, Vector2 position) {
    if (fingerId >= 0) Queue(EventKind::PointerMove, fingerId, position);
}

void InputState::PointerUp(int fingerId, Vector2 position) {
    if (fingerId >= 0) Queue(EventKind::PointerUp, fingerId, position);
}

void InputState::PointerCancel(int fingerId) {
    // A cancel carries no position; Apply leaves the touch where it last was.
    if (fingerId >= 0) Queue(EventKind::PointerCancel, fingerId, {});
}

void InputState::MouseDown(int button, Vector2 position) {
    // Apply indexes its button arrays with this id unchecked, so the range has to be enforced
    // before queueing.
    if (button < 0 || button >= kMouseButtons) return;
    // Ctrl+click toggles the pinned finger. The lift is queued at pinnedAt_ rather than at the new
    // click, so the finger does not jump as it ends.
    if (button == 0 && mouseIsTouch_ && controlHeld_) {
        if (pinned_)
            Queue(EventKind::PointerUp, kPinnedFinger, pinnedAt_);
        else
            Queue(EventKind::PointerDown, kPinnedFinger, position);
        pinned_ = !pinned_;
        pinnedAt_ = position;
        // The release of this click belongs to no touch; without the flag, MouseUp would queue it
        // as a real button release.
        swallowUp_ = true;
        return;
    }
    if (button == 0 && mouseIsTouch_) {
        mouseTouchHeld_ = true;
        Queue(EventKind::PointerDown, 0, position);
        return;
    }
    Queue(EventKind::MouseDown, button, position);
}

void InputState::MouseMove(Vector2 position) {
    // While finger 0 is held, the mouse position follows through touch simulation in Apply, so
    // with simulation off it stays put during the drag.
    if (mouseIsTouch_ && mouseTouchHeld_) {
        Queue(EventKind::PointerMove, 0, position);
        return;
    }
    Queue(EventKind::MouseMove, 0, position);
}

void InputState::MouseUp(int button, Vector2 position) {
    if (button < 0 || button >= kMouseButtons) return;
    if (button == 0 && swallowUp_) {
        swallowUp_ = false;
        return;
    }
    // Tests mouseTouchHeld_ as well as the setting: a press made before mouseIsTouch was switched
    // on went in as a real button and must be released as one.
    if (button == 0 && mouseIsTouch_ && mouseTouchHeld_) {
        mouseTouchHeld_ = false;
        Queue(EventKind::PointerUp, 0, position);
        return;
    }
    Queue(EventKind::MouseUp, button, position);
}

// Scroll adds up until BeginFrame takes it, so several wheel events between frames are summed.
void InputState::MouseScroll(Vector2 delta) { pendingScroll_ = pendingScroll_ + delta; }

void InputState::KeyDown(KeyCode key) {
    int index = static_cast<int>(key);
    // Mouse keys are refused because GetKey reads them from the buttons; the range check protects
    // the array indexing in Apply.
    if (key == KeyCode::None || index < 0 || index >= kKeyCodeCount || IsMouseKey(key)) return;
    // Tracked at feed time, not in Apply, so a Ctrl press and a click arriving between the same
    // two frames still combine.
    if (key == KeyCode::LeftControl || key == KeyCode::RightControl) controlHeld_ = true;
    Queue(EventKind::KeyDown, index, {});
}

void InputState::KeyUp(KeyCode key) {
    int index = static_cast<int>(key);
    if (key == KeyCode::None || index < 0 || index >= kKeyCodeCount || IsMouseKey(key)) return;
    if (key == KeyCode::LeftControl || key == KeyCode::RightControl) controlHeld_ = false;
    Queue(EventKind::KeyUp, index, {});
}

void InputState::Text(std::string_view utf8) { pendingText_.append(utf8); }

// The last reading wins and stays in force on later frames until a new one is fed.
void InputState::SetAcceleration(Vector3 acceleration) { pendingAcceleration_ = acceleration; }

void InputState::ReleaseAll() {
    // Everything that is or is about to be down, including presses still queued.
    std::vector<int> fingers;
    // Starts from the applied state and replays the queue over it to learn what will be down once
    // the queue is used up. It copies realButtons_, not buttons_, because a simulated button is
    // released by cancelling touch 0.
    std::array<bool, kMouseButtons> buttons = realButtons_;
    std::array<bool, kKeyCodeCount> keys = keys_;
    Vector2 mouseAt = mousePosition_;
    for (const auto& t : tracked_) fingers.push_back(t.touch.fingerId);
    for (const auto& e : pending_) {
        switch (e.kind) {
            case EventKind::PointerDown:
                // Collected even if its release is queued too; a cancel for a finger that is
                // already gone is dropped by Apply.
                fingers.push_back(e.id);
                break;
            case EventKind::MouseDown:
            case EventKind::MouseUp:
                buttons[e.id] = e.kind == EventKind::MouseDown;
                mouseAt = e.position;
                break;
            case EventKind::MouseMove:
                mouseAt = e.position;
                break;
            case EventKind::KeyDown:
            case EventKind::KeyUp:
                keys[e.id] = e.kind == EventKind::KeyDown;
                break;
            default:
                break;
        }
    }
    // A finger can be both tracked and queued, or queued twice; one cancel is enough.
    std::sort(fingers.begin(), fingers.end());
    fingers.erase(std::unique(fingers.begin(), fingers.end()), fingers.end());
    for (int id : fingers) Queue(EventKind::PointerCancel, id, {});
    for (int b = 0; b < kMouseButtons; ++b) {
        if (buttons[b]) Queue(EventKind::MouseUp, b, mouseAt);
    }
    for (int k = 0; k < kKeyCodeCount; ++k) {
        if (keys[k]) Queue(EventKind::KeyUp, k, {});
    }
    // The flags used while feeding are cleared at once. A left-button release that arrives later
    // then goes in as a plain MouseUp, which finds the button already up and just moves the mouse.
    mouseTouchHeld_ = false;
    controlHeld_ = false;
    pinned_ = false;
    swallowUp_ = false;
}

// Also drops queued events and the record of axis names already reported.
void InputState::Reset() { *this = InputState{}; }

// ---- Frame ----

InputState::TrackedTouch* InputState::Find(int fingerId) {
    // The returned pointer goes into tracked_ and is good until that vector is changed.
    for (auto& t : tracked_) {
        if (t.touch.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool InputState::IsIgnored(int fingerId) const {
    return std::find(ignored_.begin(), ignored_.end(), fingerId) != ignored_.end();
}

void InputState::Unignore(int fingerId) { std::erase(ignored_, fingerId); }

// Touches that ended this frame are still in tracked_ but do not count, so with multi-touch off a
// new finger may begin in the frame the old one lifts.
bool InputState::AnyLiveTouch() const {
    return std::any_of(tracked_.begin(), tracked_.end(), [](const TrackedTouch& t) {
        return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
    });
}

void InputState::MoveMouse(Vector2 position, bool countDelta) {
    // Must run before the position is overwritten. A new touch passes countDelta false, so the
    // jump to where it lands does not show up as mouse movement.
    if (countDelta) mouseDeltaAccum_ = mouseDeltaAccum_ + (position - mousePosition_);
    mousePosition_ = position;
}

int InputState::TapCountFor(int fingerId, Vector2 position, double now) const {
    // BeginFrame keeps at most one entry per finger, so the first match decides. Time runs from
    // the last lift to this press: after a first tap lifted at 1.0 s, a press at 1.4 s 30 pixels
    // away gives 2, one at 1.6 s gives 1.
    for (const auto& tap : lastTaps_) {
        if (tap.fingerId != fingerId) continue;
        bool quick = now - tap.time <= kMultiTapSeconds;
        bool near = (position - tap.position).magnitude() <= kMultiTapPixels;
        return quick && near ? tap.count + 1 : 1;
    }
    return 1;
}

// Returns false when the event must wait for the next frame (its finger, button or key already
// changed state in this one).
bool InputState::Apply(const Event& e, double now) {
    // Meaningful in the pointer cases alone, since for other events the id is a button or a key.
    const bool drivesMouse = simulateMouse_ && e.id == 0;
    switch (e.kind) {
        case EventKind::PointerDown: {
            if (TrackedTouch* t = Find(e.id)) {
                // Also covers a finger that ended this frame: the new press waits until the next
                // BeginFrame has removed the old touch.
                if (t->changedThisFrame) return false;
                // A second down without an up: the finger just moved.
                t->touch.position = t->touch.rawPosition = e.position;
                if (drivesMouse) MoveMouse(e.position, true);
                return true;
            }
            if (IsIgnored(e.id)) return true;
            if (!multiTouch_ && AnyLiveTouch()) {
                // Remembered until its up or cancel, so that its later events are dropped even
                // after the first finger lifts.
                ignored_.push_back(e.id);
                return true;
            }
            TrackedTouch t;
            t.touch.fingerId = e.id;
            t.touch.position = t.touch.rawPosition = e.position;
            t.touch.phase = TouchPhase::Began;
            t.touch.tapCount = TapCountFor(e.id, e.position, now);
            t.frameStart = e.position;
            t.lastChange = now;
            t.changedThisFrame = true;
            tracked_.push_back(t);
            if (drivesMouse) MoveMouse(e.position, false);
            return true;
        }
        case EventKind::PointerMove: {
            if (IsIgnored(e.id)) return true;
            TrackedTouch* t = Find(e.id);
            if (!t) return true;
            // Waits behind the end of the touch; next frame the touch is gone and the move is
            // dropped.
            if (t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) return false;
            // Moves do not set changedThisFrame, so several merge into one frame, and a move right
            // after the press updates the position while the phase stays Began.
            t->touch.position = t->touch.rawPosition = e.position;
            if (drivesMouse) MoveMouse(e.position, true);
            return true;
        }
        case EventKind::PointerUp:
        case EventKind::PointerCancel: {
            if (IsIgnored(e.id)) {
                Unignore(e.id);
                return true;
            }
            TrackedTouch* t = Find(e.id);
            if (!t) return true;
            // A press and release between two frames land here: Began shows this frame, Ended the
            // next.
            if (t->changedThisFrame) return false;
            t->changedThisFrame = true;
            if (e.kind == EventKind::PointerCancel) {
                t->touch.phase = TouchPhase::Canceled;
                return true;
            }
            t->touch.phase = TouchPhase::Ended;
            t->touch.position = t->touch.rawPosition = e.position;
            if (drivesMouse) MoveMouse(e.position, true);
            return true;
        }
        case EventKind::MouseDown:
        case EventKind::MouseUp: {
            bool down = e.kind == EventKind::MouseDown;
            // An event that repeats the current state just moves the mouse and never has to wait.
            if (realButtons_[e.id] != down) {
                if (buttonChanged_[e.id]) return false;
                realButtons_[e.id] = down;
                buttonChanged_[e.id] = true;
            }
            MoveMouse(e.position, true);
            return true;
        }
        case EventKind::MouseMove:
            MoveMouse(e.position, true);
            return true;
        case EventKind::KeyDown:
        case EventKind::KeyUp: {
            bool down = e.kind == EventKind::KeyDown;
            // Tested before keyChanged_, so auto-repeat presses are dropped instead of holding up
            // the key's release.
            if (keys_[e.id] == down) return true;
            if (keyChanged_[e.id]) return false;
            keys_[e.id] = down;
            keyChanged_[e.id] = true;
            return true;
        }
    }
    return true;
}

void InputState::BeginFrame(double unscaledTime, float unscaledDeltaTime) {
    const double now = unscaledTime;
    // A NaN, infinite or negative step becomes 0, which keeps the smoothed axes finite.
    const float dt = std::isfinite(unscaledDeltaTime) ? std::max(unscaledDeltaTime, 0.0f) : 0.0f;

    // Touches that ended last frame were seen once; now they go.
    std::erase_if(tracked_, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : tracked_) {
        t.frameStart = t.touch.position;
        t.changedThisFrame = false;
    }
    // Copied before any event is applied; the Down and Up getters depend on this order.
    prevKeys_ = keys_;
    prevButtons_ = buttons_;
    keyChanged_.fill(false);
    buttonChanged_.fill(false);
    mouseDeltaAccum_ = {};

    // Once one event of a finger, the mouse or a key waits, all later ones of it wait too, keeping order.
    std::vector<Event> events;
    // Emptying pending_ first lets the loop below put waiting events back without touching the
    // list it walks.
    events.swap(pending_);
    std::vector<int> waiting;
    auto channel = [](const Event& e) {
        switch (e.kind) {
            case EventKind::PointerDown:
            case EventKind::PointerMove:
            case EventKind::PointerUp:
            case EventKind::PointerCancel:
                return e.id;
            case EventKind::MouseDown:
            case EventKind::MouseMove:
            case EventKind::MouseUp:
                return kMouseChannel;
            case EventKind::KeyDown:
            case EventKind::KeyUp:
                return kMouseChannel - 1 - e.id;
        }
        return kMouseChannel;
    };
    for (const Event& e : events) {
        int ch = channel(e);
        // The waiting test comes first so that Apply does not see an event whose channel is
        // blocked. A finger's down, up, down fed in one gap shows as Began, Ended, Began over
        // three frames. All mouse buttons and moves share one channel.
        if (std::find(waiting.begin(), waiting.end(), ch) != waiting.end() || !Apply(e, now)) {
            if (std::find(waiting.begin(), waiting.end(), ch) == waiting.end()) waiting.push_back(ch);
            pending_.push_back(e);
        }
    }

    touches_.clear();
    bool touchZeroDown = false;
    for (auto& t : tracked_) {
        Touch& v = t.touch;
        // Began, Ended and Canceled were set by Apply and must survive. The others compare start
        // and end of the frame, so a finger that moved out and back is Stationary.
        if (!t.changedThisFrame) {
            v.phase = SamePosition(v.position, t.frameStart) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        if (v.phase == TouchPhase::Began) {
            v.deltaPosition = {};
            v.deltaTime = 0;
        } else {
            v.deltaPosition = v.position - t.frameStart;
            v.deltaTime = static_cast<float>(now - t.lastChange);
            // Resting frames leave lastChange alone, so deltaTime grows: after a move at 1.0 s, a
            // still frame at 1.1 s reports 0.1 and a move at 1.2 s reports 0.2.
            if (v.phase != TouchPhase::Stationary) t.lastChange = now;
        }
        if (v.phase == TouchPhase::Ended || v.phase == TouchPhase::Canceled) {
            // Removing the old entry first keeps one per finger. A canceled touch adds none, so
            // the next press counts as tap 1.
            std::erase_if(lastTaps_, [&](const LastTap& tap) { return tap.fingerId == v.fingerId; });
            if (v.phase == TouchPhase::Ended) lastTaps_.push_back({v.fingerId, v.position, now, v.tapCount});
        } else if (v.fingerId == 0) {
            touchZeroDown = true;
        }
        touches_.push_back(v);
    }

    buttons_ = realButtons_;
    // An ended touch 0 does not set touchZeroDown, so the simulated button goes up in the same
    // frame that shows Ended.
    if (simulateMouse_ && touchZeroDown) buttons_[0] = true;
    mouseDelta_ = mouseDeltaAccum_;
    scroll_ = pendingScroll_;
    pendingScroll_ = {};
    inputString_.clear();
    // The swap hands over the text and leaves pendingText_ empty for the next gap.
    inputString_.swap(pendingText_);
    acceleration_ = pendingAcceleration_;

    // Comes after the events are applied, because GetAxisRaw reads the keys as they now stand.
    horizontal_ = SmoothAxis(horizontal_, GetAxisRaw("Horizontal"), dt);
    vertical_ = SmoothAxis(vertical_, GetAxisRaw("Vertical"), dt);
}

// ---- The frame's view ----

const Touch& InputState::GetTouch(int index) const {
    // Static, so the reference returned for a bad index stays valid.
    static const Touch none{};
    if (index < 0 || index >= touchCount()) {
        Log::Error("[Input] GetTouch(" + std::to_string(index) + ") is out of range; touchCount is " +
                   std::to_string(touchCount()) + ".");
        return none;
    }
    return touches_[static_cast<size_t>(index)];
}

bool InputState::GetMouseButton(int button) const { return button >= 0 && button < kMouseButtons && buttons_[button]; }

bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[button] && !prevButtons_[button];
}

bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && !buttons_[button] && prevButtons_[button];
}

bool InputState::GetKey(KeyCode key) const {
    // The subtraction maps the three mouse keys to buttons 0 to 2 and relies on their codes being
    // consecutive.
    if (IsMouseKey(key)) return GetMouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    int index = static_cast<int>(key);
    // Index 0 is excluded, so KeyCode::None does not read as held.
    return index > 0 && index < kKeyCodeCount && keys_[index];
}

bool InputState::GetKeyDown(KeyCode key) const {
    if (IsMouseKey(key)) return GetMouseButtonDown(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    int index = static_cast<int>(key);
    return index > 0 && index < kKeyCodeCount && keys_[index] && !prevKeys_[index];
}

bool InputState::GetKeyUp(KeyCode key) const {
    if (IsMouseKey(key)) return GetMouseButtonUp(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    int index = static_cast<int>(key);
    return index > 0 && index < kKeyCodeCount && !keys_[index] && prevKeys_[index];
}

bool InputState::anyKey() const {
    // Mouse buttons need their own search, as KeyDown keeps them out of keys_.
    return std::find(keys_.begin(), keys_.end(), true) != keys_.end() ||
           std::find(buttons_.begin(), buttons_.end(), true) != buttons_.end();
}

bool InputState::anyKeyDown() const {
    for (int k = 0; k < kKeyCodeCount; ++k) {
        if (keys_[k] && !prevKeys_[k]) return true;
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        if (buttons_[b] && !prevButtons_[b]) return true;
    }
    return false;
}

// Returns false and leaves value untouched for an unknown name. Opposite keys held together cancel
// to 0 in the raw value. The mouse axes ignore raw: 20 pixels of movement reads as 2.
bool InputState::Axis(std::string_view name, bool raw, float* value) const {
    auto held = [this](KeyCode a, KeyCode b) { return keys_[static_cast<int>(a)] || keys_[static_cast<int>(b)]; };
    if (name == "Horizontal") {
        *value = raw ? float(held(KeyCode::RightArrow, KeyCode::D)) - float(held(KeyCode::LeftArrow, KeyCode::A))
                     : horizontal_;
    } else if (name == "Vertical") {
        *value =
            raw ? float(held(KeyCode::UpArrow, KeyCode::W)) - float(held(KeyCode::DownArrow, KeyCode::S)) : vertical_;
    } else if (name == "Mouse X") {
        *value = mouseDelta_.x * kMouseAxisSensitivity;
    } else if (name == "Mouse Y") {
        *value = mouseDelta_.y * kMouseAxisSensitivity;
    } else if (name == "Mouse ScrollWheel") {
        *value = scroll_.y * kMouseAxisSensitivity;
    } else {
        return false;
    }
    return true;
}

float InputState::GetAxis(std::string_view name) const {
    float value = 0;
    if (Axis(name, false, &value)) return value;
    // insert reports true the first time a name is seen, so a bad name read every frame logs once;
    // GetAxisRaw shares the same set.
    if (reportedAxes_.insert(std::string(name)).second) {
        Log::Error("[Input] Input Axis " + std::string(name) + " is not setup.");
    }
    return 0;
}

float InputState::GetAxisRaw(std::string_view name) const {
    float value = 0;
    if (Axis(name, true, &value)) return value;
    if (reportedAxes_.insert(std::string(name)).second) {
        Log::Error("[Input] Input Axis " + std::string(name) + " is not setup.");
    }
    return 0;
}

// ---- Facade ----

namespace {
InputState& GlobalState() {
    static InputState state;
    return state;
}
// Null stands for the global state.
InputState* currentState = nullptr;
}  // namespace

InputState& Input::State() { return currentState ? *currentState : GlobalState(); }

// Stores the bare pointer without taking ownership, so the state has to outlive its use here.
void Input::SetState(InputState* state) { currentState = state; }

}  // namespace engine
