/*
 * Records input events under frame numbers and replays them into an InputState. Events come either
 * from chained calls in code or from script text: Load reads a file within a size limit and hands
 * it to Parse, which turns each line into the same building calls. Feed then looks up one frame
 * and sends its events through the public event methods, just as live input would arrive. A script
 * is accepted whole or not at all: the first bad line ends parsing with a message and no result.
 */
#include "engine/input/scripted_input.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {

// ---- Building ----

ScriptedInput::Steps& ScriptedInput::Steps::Down(int finger, Vector2 p) {
    // Every kind of event is stored in the same shape, so a 2D point travels in a three-part value
    // with z left at 0. Returning the object lets several events be chained onto one frame.
    owner_->Add(frame_, Kind::Down, finger, {p.x, p.y, 0});
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::Move(int finger, Vector2 p) {
    owner_->Add(frame_, Kind::Move, finger, {p.x, p.y, 0});
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::Up(int finger, Vector2 p) {
    owner_->Add(frame_, Kind::Up, finger, {p.x, p.y, 0});
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::Cancel(int finger) {
    // No position is stored, because PointerCancel takes only the finger.
    owner_->Add(frame_, Kind::Cancel, finger);
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::Key(KeyCode key) {
    owner_->Add(frame_, Kind::Key, 0, {}, key);
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::KeyUp(KeyCode key) {
    owner_->Add(frame_, Kind::KeyUp, 0, {}, key);
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::Text(std::string_view utf8) {
    // Copies the text, since the view may point into a buffer that is gone by the time the step is
    // replayed, such as the file contents in Load.
    owner_->Add(frame_, Kind::Text, 0, {}, KeyCode::None, std::string(utf8));
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::MouseDown(int button, Vector2 p) {
    // The button number shares the slot that holds the finger id for touches; the kind tells Feed
    // which one it is.
    owner_->Add(frame_, Kind::MouseDown, button, {p.x, p.y, 0});
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::MouseMove(Vector2 p) {
    owner_->Add(frame_, Kind::MouseMove, 0, {p.x, p.y, 0});
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::MouseUp(int button, Vector2 p) {
    owner_->Add(frame_, Kind::MouseUp, button, {p.x, p.y, 0});
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::Scroll(Vector2 delta) {
    owner_->Add(frame_, Kind::Scroll, 0, {delta.x, delta.y, 0});
    return *this;
}

ScriptedInput::Steps& ScriptedInput::Steps::Acceleration(Vector3 a) {
    // The one event that uses all three parts of the value.
    owner_->Add(frame_, Kind::Accel, 0, a);
    return *this;
}

// Lifts on the following frame: Tap(10, p) goes down on frame 10 and up on frame 11.
ScriptedInput& ScriptedInput::Tap(int frame, Vector2 position, int finger) {
    At(frame).Down(finger, position);
    At(frame + 1).Up(finger, position);
    return *this;
}

ScriptedInput& ScriptedInput::Hold(int frame, Vector2 position, int frames, int finger) {
    At(frame).Down(finger, position);
    // A length below 1 is raised to 1 so that the lift never lands on or before the press.
    // Hold(10, p, 5) lifts on frame 15.
    At(frame + std::max(frames, 1)).Up(finger, position);
    return *this;
}

// Spreads the path evenly over the frames after the press. From x = 0 to 100 in 4 frames starting
// at 10: down on frame 10, moves to 25, 50, 75 and 100 on frames 11 to 14, up on frame 15. A drag
// therefore stores frames + 2 events, the number Parse counts for it.
ScriptedInput& ScriptedInput::Drag(int frame, Vector2 from, Vector2 to, int frames, int finger) {
    // Also keeps the division below from dividing by zero.
    frames = std::max(frames, 1);
    At(frame).Down(finger, from);
    for (int k = 1; k <= frames; ++k) {
        float f = static_cast<float>(k) / static_cast<float>(frames);
        At(frame + k).Move(finger, from + (to - from) * f);
    }
    // Lifts one frame after the last move and at the exact target, so rounding in the
    // interpolation can't shift the end point.
    At(frame + frames + 1).Up(finger, to);
    return *this;
}

ScriptedInput& ScriptedInput::Press(int frame, KeyCode key) {
    At(frame).Key(key);
    At(frame + 1).KeyUp(key);
    return *this;
}

// Keeps no playback position: the caller supplies the frame number, and feeding the same frame
// twice sends its events twice. A frame without steps is normal and does nothing.
void ScriptedInput::Feed(InputState& state, int frame) const {
    auto it = steps_.find(frame);
    if (it == steps_.end()) return;
    // The order within a frame matters: a down followed by an up is a tap, the reverse is a lift
    // and a new press.
    for (const Step& s : it->second) {
        Vector2 p{s.value.x, s.value.y};
        switch (s.kind) {
            case Kind::Down:
                state.PointerDown(s.id, p);
                break;
            case Kind::Move:
                state.PointerMove(s.id, p);
                break;
            case Kind::Up:
                state.PointerUp(s.id, p);
                break;
            case Kind::Cancel:
                state.PointerCancel(s.id);
                break;
            case Kind::Key:
                state.KeyDown(s.key);
                break;
            case Kind::KeyUp:
                state.KeyUp(s.key);
                break;
            case Kind::Text:
                state.Text(s.text);
                break;
            case Kind::MouseDown:
                state.MouseDown(s.id, p);
                break;
            case Kind::MouseMove:
                state.MouseMove(p);
                break;
            case Kind::MouseUp:
                state.MouseUp(s.id, p);
                break;
            case Kind::Scroll:
                // Here p is a scroll distance, not a position.
                state.MouseScroll(p);
                break;
            case Kind::Accel:
                // Passes the full value, because p has dropped z.
                state.SetAcceleration(s.value);
                break;
        }
    }
}

// ---- Script text ----

namespace {

// Carriage returns are not blanks here; Parse strips them from the line end itself.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits on runs of blanks, so no token is empty. The tokens are views into s and stay valid only
// as long as its characters do.
std::vector<std::string_view> Tokens(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The whole token must be a number: "12a" fails even though 12 was read, and so do a leading plus
// sign and a value too large for int. The output may have been written on failure, so check the
// result first.
bool ToInt(std::string_view s, int* out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ToFloat(std::string_view s, float* out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // from_chars also accepts "inf" and "nan", which would pass as coordinates without the finite
    // check.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(*out);
}

// Reads one line's arguments; each getter records the first problem and later ones are skipped.
class Args {
public:
    explicit Args(std::vector<std::string_view> tokens) : tokens_(std::move(tokens)) {}

    size_t size() const { return tokens_.size(); }
    const std::string& problem() const { return problem_; }

    // Doesn't check the index, so the caller must have verified the argument count. After a
    // problem the returned value means nothing; callers read all their arguments and then test
    // problem() once.
    int Int(size_t i, const char* what, int min, int max) {
        int v = 0;
        if (!problem_.empty()) return v;
        if (!ToInt(tokens_[i], &v)) {
            problem_ = std::string(what) + " '" + std::string(tokens_[i]) + "' is not a whole number";
        } else if (v < min || v > max) {
            problem_ = std::string(what) + " " + std::to_string(v) + " is out of range";
        }
        return v;
    }

    float Float(size_t i, const char* what) {
        float v = 0;
        if (problem_.empty() && !ToFloat(tokens_[i], &v)) {
            problem_ = std::string(what) + " '" + std::string(tokens_[i]) + "' is not a number";
        }
        return v;
    }

    // Braces evaluate left to right, so when both coordinates are bad the message names x.
    Vector2 Point(size_t i) { return Vector2{Float(i, "x"), Float(i + 1, "y")}; }

    KeyCode Key(size_t i) {
        if (!problem_.empty()) return KeyCode::None;
        auto key = KeyCodeFromName(tokens_[i]);
        // None is in the key list and would be found by name, but pressing it makes no sense in a
        // script, so it is reported as unknown.
        if (!key || *key == KeyCode::None) {
            problem_ = "unknown key '" + std::string(tokens_[i]) + "'";
            return KeyCode::None;
        }
        return *key;
    }

private:
    std::vector<std::string_view> tokens_;
    // Empty means everything so far was read successfully.
    std::string problem_;
};

constexpr int kMaxFinger = 1000;
// Limits both the start frame and a length. The largest sum, 1,000,000 + 1,000,000 + 1 for the
// lift of a drag, still fits in an int.
constexpr int kMaxFrames = 1'000'000;

}  // namespace

// Goes through the text line by line and returns at the first error; on success the error string
// is left alone. Each line is fully checked before its steps are stored.
std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string* error) {
    ScriptedInput script;
    int lineNumber = 0;
    long steps = 0;  // so far, counted before each line's are stored
    // Logs the problem and copies it to the caller if asked. It quotes the line and its number,
    // counted from 1, and returns nullopt so that a caller can return the result directly.
    auto reject = [&](std::string_view line, const std::string& why) {
        std::string message = "line " + std::to_string(lineNumber) + ": " + why + " (\"" + std::string(line) + "\")";
        Log::Error("[Input] Script rejected, " + message);
        if (error) *error = message;
        return std::nullopt;
    };

    size_t pos = 0;
    // Uses <= so that a last line without a newline is still read. Text ending in a newline yields
    // one extra empty line, which is skipped like any blank one.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        // Accepts files with Windows line endings.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        // Blank and comment lines are skipped only after they were counted, so reported line
        // numbers match an editor's.
        if (first == line.size() || line[first] == '#') continue;

        // Frame and command come first; the rest depends on the command.
        std::string_view rest = line.substr(first);
        size_t frameEnd = 0;
        while (frameEnd < rest.size() && !IsBlank(rest[frameEnd])) ++frameEnd;
        int frame = 0;
        if (!ToInt(rest.substr(0, frameEnd), &frame) || frame < 0 || frame > kMaxFrames) {
            return reject(line, "expected a frame number first");
        }
        rest.remove_prefix(frameEnd);
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        size_t commandEnd = 0;
        while (commandEnd < rest.size() && !IsBlank(rest[commandEnd])) ++commandEnd;
        std::string_view command = rest.substr(0, commandEnd);
        rest.remove_prefix(commandEnd);
        if (command.empty()) return reject(line, "missing command");

        // Adds to the total before the steps are built, so a huge drag is refused before it takes
        // up memory. Exactly kMaxSteps is still allowed.
        auto tooMany = [&](long adding) {
            steps += adding;
            return steps > kMaxSteps;
        };
        auto tooManyError = [&] {
            return reject(line, "the script holds more than " + std::to_string(kMaxSteps) + " steps");
        };

        // Handled before comments are cut and arguments split, because typed text may contain '#'
        // and runs of spaces.
        if (command == "text") {
            if (tooMany(1)) return tooManyError();
            // Removes only the one blank that separates the command from its text. In "5 text  hi"
            // the second space is typed, giving " hi".
            if (!rest.empty()) rest.remove_prefix(1);
            if (rest.empty()) return reject(line, "text needs something to type");
            script.At(frame).Text(rest);
            continue;
        }
        // For the other commands a '#' among the arguments starts a comment, even directly after a
        // value, as in "5 key Space#jump".
        if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
        Args args(Tokens(rest));
        // Must pass before any getter runs, because the getters index the tokens without checking.
        auto wants = [&](size_t min, size_t max) { return args.size() >= min && args.size() <= max; };
        auto wrongCount = [&]() {
            return reject(line, "wrong number of arguments for '" + std::string(command) + "'");
        };

        if (command == "down" || command == "move" || command == "up") {
            if (!wants(3, 3)) return wrongCount();
            int finger = args.Int(0, "finger", 0, kMaxFinger);
            Vector2 p = args.Point(1);
            if (!args.problem().empty()) return reject(line, args.problem());
            if (tooMany(1)) return tooManyError();
            if (command == "down")
                script.At(frame).Down(finger, p);
            else if (command == "move")
                script.At(frame).Move(finger, p);
            else
                script.At(frame).Up(finger, p);
        } else if (command == "cancel") {
            if (!wants(1, 1)) return wrongCount();
            int finger = args.Int(0, "finger", 0, kMaxFinger);
            if (!args.problem().empty()) return reject(line, args.problem());
            if (tooMany(1)) return tooManyError();
            script.At(frame).Cancel(finger);
        } else if (command == "tap") {
            if (!wants(2, 3)) return wrongCount();
            Vector2 p = args.Point(0);
            // The finger is optional and defaults to 0, the one that can also drive the mouse.
            int finger = args.size() == 3 ? args.Int(2, "finger", 0, kMaxFinger) : 0;
            if (!args.problem().empty()) return reject(line, args.problem());
            // One step for the press and one for the lift.
            if (tooMany(2)) return tooManyError();
            script.Tap(frame, p, finger);
        } else if (command == "hold") {
            if (!wants(3, 4)) return wrongCount();
            Vector2 p = args.Point(0);
            int frames = args.Int(2, "frames", 1, kMaxFrames);
            int finger = args.size() == 4 ? args.Int(3, "finger", 0, kMaxFinger) : 0;
            if (!args.problem().empty()) return reject(line, args.problem());
            if (tooMany(2)) return tooManyError();
            script.Hold(frame, p, frames, finger);
        } else if (command == "drag") {
            if (!wants(5, 6)) return wrongCount();
            Vector2 from = args.Point(0);
            Vector2 to = args.Point(2);
            int frames = args.Int(4, "frames", 1, kMaxFrames);
            int finger = args.size() == 6 ? args.Int(5, "finger", 0, kMaxFinger) : 0;
            if (!args.problem().empty()) return reject(line, args.problem());
            // The press, one move per frame and the lift: a drag over 4 frames counts as 6.
            if (tooMany(2L + frames)) return tooManyError();
            script.Drag(frame, from, to, frames, finger);
        } else if (command == "key" || command == "keyup" || command == "press") {
            if (!wants(1, 1)) return wrongCount();
            KeyCode key = args.Key(0);
            if (!args.problem().empty()) return reject(line, args.problem());
            // A press expands into a key down and a key up on the next frame.
            if (tooMany(command == "press" ? 2 : 1)) return tooManyError();
            if (command == "key")
                script.At(frame).Key(key);
            else if (command == "keyup")
                script.At(frame).KeyUp(key);
            else
                script.Press(frame, key);
        } else if (command == "mousedown" || command == "mouseup") {
            if (!wants(3, 3)) return wrongCount();
            // Buttons count from 0, so the highest valid one is one less than their number.
            int button = args.Int(0, "button", 0, InputState::kMouseButtons - 1);
            Vector2 p = args.Point(1);
            if (!args.problem().empty()) return reject(line, args.problem());
            if (tooMany(1)) return tooManyError();
            if (command == "mousedown")
                script.At(frame).MouseDown(button, p);
            else
                script.At(frame).MouseUp(button, p);
        } else if (command == "mousemove" || command == "scroll") {
            if (!wants(2, 2)) return wrongCount();
            Vector2 p = args.Point(0);
            if (!args.problem().empty()) return reject(line, args.problem());
            if (tooMany(1)) return tooManyError();
            if (command == "mousemove")
                script.At(frame).MouseMove(p);
            else
                script.At(frame).Scroll(p);
        } else if (command == "accel") {
            if (!wants(3, 3)) return wrongCount();
            Vector3 a{args.Float(0, "x"), args.Float(1, "y"), args.Float(2, "z")};
            if (!args.problem().empty()) return reject(line, args.problem());
            if (tooMany(1)) return tooManyError();
            script.At(frame).Acceleration(a);
        } else {
            // Commands must be lower case, unlike key names, which match in any case.
            return reject(line, "unknown command '" + std::string(command) + "'");
        }
    }
    // Text with only blanks and comments is a valid script without steps.
    return script;
}

// Reads the whole file before parsing it. Failures to open or read are logged here; script errors
// are already logged by Parse.
std::optional<ScriptedInput> ScriptedInput::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& message) {
        Log::Error("[Input] Script rejected, " + message);
        if (error) *error = message;
        return std::nullopt;
    };
    // The flags keep the descriptor out of programs started later and stop a terminal device from
    // becoming the controlling terminal.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail("cannot read " + path + " (" + std::strerror(errno) + ")");
    struct stat st {};
    // A folder can be opened for reading and fails only on read, so it is caught here for a
    // clearer message. If fstat itself fails, the read below decides.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail("cannot read " + path + " (it is a folder)");
    }
    // Bounded, so an endless source (a device, a pipe) is refused instead of read until memory runs out.
    std::string text;
    char buffer[1 << 16];
    // Saves the error number at once, because close may overwrite errno before the message is
    // built.
    int readError = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data arrived, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readError = errno;
        if (n <= 0) break;
        // Checked before appending, so the text never grows past the limit; a file of exactly
        // kMaxBytes is accepted.
        if (text.size() + static_cast<size_t>(n) > kMaxBytes) {
            ::close(fd);
            return fail(path + ": the script is longer than " + std::to_string(kMaxBytes) + " bytes");
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // What was read before the failure is dropped, since half a script could still parse and play
    // wrongly.
    if (readError != 0) return fail("cannot read " + path + " (" + std::strerror(readError) + ")");
    std::string parseError;
    auto script = Parse(text, &parseError);
    // Parse doesn't know the file name, so it is put in front here for the caller.
    if (!script && error) *error = path + ": " + parseError;
    return script;
}

}  // namespace engine
