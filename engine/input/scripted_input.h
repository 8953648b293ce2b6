#pragma once
// Timed input for tests and `plenivo --script FILE`: steps keyed by frame number, fed into an
// InputState by the frame loop just before that frame's BeginFrame, so the game sees a step made
// "at frame N" during frame N.
//
// Script text, one command per line; blank lines and `#` comments are ignored (a `text` command keeps
// everything after it, `#` included). Positions are screen pixels, y up from the bottom-left.
//   <frame> down <finger> <x> <y>          <frame> move <finger> <x> <y>
//   <frame> up <finger> <x> <y>            <frame> cancel <finger>
//   <frame> tap <x> <y> [finger]           down at frame, up at frame + 1
//   <frame> hold <x> <y> <frames> [finger] down at frame, up at frame + frames
//   <frame> drag <x0> <y0> <x1> <y1> <frames> [finger]
//                                          down at frame, one move per frame to the end, up after
//   <frame> key <KeyName>                  <frame> keyup <KeyName>
//   <frame> press <KeyName>                down at frame, up at frame + 1
//   <frame> text <utf8 text to the end of the line>
//   <frame> mousedown <button> <x> <y>     <frame> mouseup <button> <x> <y>
//   <frame> mousemove <x> <y>              <frame> scroll <dx> <dy>
//   <frame> accel <x> <y> <z>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class ScriptedInput {
public:
    // Adds steps at one frame, in the order they are called.
    class Steps {
    public:
        Steps& Down(int finger, Vector2 position);
        Steps& Move(int finger, Vector2 position);
        Steps& Up(int finger, Vector2 position);
        Steps& Cancel(int finger);
        Steps& Key(KeyCode key);
        Steps& KeyUp(KeyCode key);
        Steps& Text(std::string_view utf8);
        Steps& MouseDown(int button, Vector2 position);
        Steps& MouseMove(Vector2 position);
        Steps& MouseUp(int button, Vector2 position);
        Steps& Scroll(Vector2 delta);
        Steps& Acceleration(Vector3 acceleration);

    private:
        friend class ScriptedInput;
        Steps(ScriptedInput& owner, int frame) : owner_(&owner), frame_(frame) {}
        ScriptedInput* owner_;
        int frame_;
    };

    Steps At(int frame) { return Steps(*this, frame); }
    ScriptedInput& Tap(int frame, Vector2 position, int finger = 0);
    ScriptedInput& Hold(int frame, Vector2 position, int frames, int finger = 0);
    ScriptedInput& Drag(int frame, Vector2 from, Vector2 to, int frames, int finger = 0);
    ScriptedInput& Press(int frame, KeyCode key);

    // Feeds the steps of this frame; call before the frame's BeginFrame.
    void Feed(InputState& state, int frame) const;

    bool empty() const { return steps_.empty(); }
    // The last frame with a step, -1 when empty (a script run can stop a little after it).
    int lastFrame() const { return steps_.empty() ? -1 : steps_.rbegin()->first; }

    // What a script may hold: its steps (a drag is one per frame it lasts) and, read from a file, its
    // bytes. Past either it is rejected, as a bad line is.
    static constexpr int kMaxSteps = 250'000;
    static constexpr size_t kMaxBytes = 4u << 20;

    // A bad line rejects the whole script: nullopt, and *error (when given) says which line and why.
    static std::optional<ScriptedInput> Parse(std::string_view text, std::string* error = nullptr);
    // Reads a file (not a folder) of at most kMaxBytes and parses it.
    static std::optional<ScriptedInput> Load(const std::string& path, std::string* error = nullptr);

private:
    enum class Kind { Down, Move, Up, Cancel, Key, KeyUp, Text, MouseDown, MouseMove, MouseUp, Scroll, Accel };
    struct Step {
        Kind kind;
        int id = 0;
        Vector3 value{};
        KeyCode key = KeyCode::None;
        std::string text;
    };
    void Add(int frame, Kind kind, int id = 0, Vector3 value = {}, KeyCode key = KeyCode::None, std::string text = {}) {
        steps_[frame].push_back(Step{kind, id, value, key, std::move(text)});
    }

    std::map<int, std::vector<Step>> steps_;
};

}  // namespace engine
