/*
 * Runs scripts through a real InputState and checks what a game would see on each frame, then
 * checks that bad scripts are refused with a useful message. Scripts come from Parse, from Load or
 * from steps built in code; the playing tests hand them to Play, which returns one Seen record per
 * frame to compare with the expected touches, keys and text. The rejection tests look only for
 * fragments of the error, so the wording around those fragments may change.
 */
#include "engine/input/scripted_input.h"

#include <cstdio>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// What one frame of a script looked like to the game.
struct Seen {
    int touches = 0;
    // The phase, finger and position are filled in only while a touch exists. On a frame without
    // one they keep these defaults, so Began with finger -1 means nothing unless touches is above
    // 0.
    TouchPhase phase = TouchPhase::Began;
    int finger = -1;
    Vector2 position{};
    bool escapeDown = false, escapeUp = false, escapeHeld = false;
    std::string text;
    float accelX = 0;
};

// Plays frames 0 to frames - 1 on a fresh InputState. Feed has to come before BeginFrame, or each
// step would show up a frame late and every expected frame number below would be off by one.
std::map<int, Seen> Play(const ScriptedInput& script, int frames) {
    InputState state;
    std::map<int, Seen> seen;
    for (int frame = 0; frame < frames; ++frame) {
        script.Feed(state, frame);
        state.BeginFrame(frame / 60.0, 1.0f / 60);
        // Creates the entry even on a quiet frame. A test that indexes a frame beyond the count it
        // played would get a default Seen instead of an error, so the count must exceed the last
        // frame checked.
        Seen& s = seen[frame];
        s.touches = state.touchCount();
        if (s.touches > 0) {
            s.phase = state.GetTouch(0).phase;
            s.finger = state.GetTouch(0).fingerId;
            s.position = state.GetTouch(0).position;
        }
        s.escapeDown = state.GetKeyDown(KeyCode::Escape);
        s.escapeUp = state.GetKeyUp(KeyCode::Escape);
        s.escapeHeld = state.GetKey(KeyCode::Escape);
        s.text = state.inputString();
        s.accelX = state.acceleration().x;
    }
    return seen;
}

TEST(ScriptedInput, ParsedScriptPlaysFrameByFrame) {
    // Besides the commands, this covers what the parser tolerates: blank and comment lines, a
    // trailing comment, leading spaces, a CRLF ending and a key name in lower case.
    const char* text =
        "# a small session\n"
        "\n"
        "2 down 0 100 200\n"
        "3 move 0 120 220   # trailing comment\n"
        "  4 up 0 120 220\r\n"
        "6 tap 300 400 1\n"
        "10 drag 0 0 30 0 3\n"
        "20 key Escape\n"
        "21 keyup escape\n"
        "22 text hello world #1\n"
        "23 accel 0.5 0 -1\n";
    std::string error;
    auto script = ScriptedInput::Parse(text, &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->lastFrame(), 23);
    auto seen = Play(*script, 26);

    struct Expect {
        int frame;
        int touches;
        TouchPhase phase;
        int finger;
        float x;
    };
    // The tap at 6 ends at 7. The drag at 10 goes from x 0 to 30 in 3 frames, so its moves land on
    // 11, 12 and 13 at 10, 20 and 30, and the up comes on 14, one frame after the last move.
    const Expect touches[] = {
        {1, 0, TouchPhase::Began, -1, 0},  {2, 1, TouchPhase::Began, 0, 100}, {3, 1, TouchPhase::Moved, 0, 120},
        {4, 1, TouchPhase::Ended, 0, 120}, {5, 0, TouchPhase::Began, -1, 0},  {6, 1, TouchPhase::Began, 1, 300},
        {7, 1, TouchPhase::Ended, 1, 300}, {8, 0, TouchPhase::Began, -1, 0},  {10, 1, TouchPhase::Began, 0, 0},
        {11, 1, TouchPhase::Moved, 0, 10}, {12, 1, TouchPhase::Moved, 0, 20}, {13, 1, TouchPhase::Moved, 0, 30},
        {14, 1, TouchPhase::Ended, 0, 30}, {15, 0, TouchPhase::Began, -1, 0},
    };
    for (const auto& e : touches) {
        const Seen& s = seen[e.frame];
        // Asserts rather than expects, since with the wrong touch count the phase, finger and
        // position below would be compared with defaults.
        ASSERT_EQ(s.touches, e.touches) << "frame " << e.frame;
        if (e.touches == 0) continue;
        EXPECT_EQ(s.phase, e.phase) << "frame " << e.frame;
        EXPECT_EQ(s.finger, e.finger) << "frame " << e.frame;
        EXPECT_FLOAT_EQ(s.position.x, e.x) << "frame " << e.frame;
    }
    EXPECT_FLOAT_EQ(seen[2].position.y, 200);
    EXPECT_TRUE(seen[20].escapeDown);
    EXPECT_TRUE(seen[20].escapeHeld);
    EXPECT_TRUE(seen[21].escapeUp);
    EXPECT_FALSE(seen[22].escapeHeld);
    EXPECT_EQ(seen[22].text, "hello world #1") << "text runs to the end of the line";
    // Typed text lasts for one frame: what arrived on 22 must be gone on 23.
    EXPECT_EQ(seen[23].text, "");
    EXPECT_FLOAT_EQ(seen[23].accelX, 0.5f);
}

TEST(ScriptedInput, BadLineRejectsTheScriptWithItsLineNumber) {
    struct Case {
        const char* line;
        // A fragment that must occur in the error, chosen to tell this cause from the others.
        const char* why;
    };
    const Case cases[] = {
        {"5 jump 1 2", "unknown command 'jump'"},
        {"x down 0 1 2", "frame number"},
        {"-3 tap 1 1", "frame number"},
        {"7", "missing command"},
        {"1 down 0 1", "wrong number of arguments"},
        {"1 tap 1 2 3 4", "wrong number of arguments"},
        {"1 down -1 1 2", "finger -1 is out of range"},
        {"1 tap 1 nan", "y 'nan' is not a number"},
        {"1 tap 1 2x", "y '2x' is not a number"},
        {"1 drag 0 0 1 1 0", "frames 0 is out of range"},
        {"1 key Foo", "unknown key 'Foo'"},
        {"1 key None", "unknown key"},
        {"1 mousedown 3 1 1", "button 3 is out of range"},
        {"1 text", "text needs something"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The bad line is the third: the comment line counts towards the number although it holds
        // no step. A good line follows it, so the script must fail as a whole and not just lose
        // its tail.
        std::string text = std::string("# fine\n1 tap 10 10\n") + c.line + "\n4 tap 1 1\n";
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(text, &error)) << c.line;
        EXPECT_NE(error.find("line 3: "), std::string::npos) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
        EXPECT_TRUE(log.Contains("[Input] Script rejected, line 3")) << c.line;
    }
    LogCapture log;
    EXPECT_FALSE(ScriptedInput::Parse("1 up", nullptr)) << "no error string wanted is fine";
}

TEST(ScriptedInput, EmptyScriptIsValid) {
    auto script = ScriptedInput::Parse("# nothing yet\n\n", nullptr);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->empty());
    EXPECT_EQ(script->lastFrame(), -1);
}

TEST(ScriptedInput, BuiltStepsKeepTheirOrderWithinAFrame) {
    ScriptedInput script;
    // A touch that starts and ends within one frame must still be seen twice. Frame 1 reports
    // Began at the moved position, x 6, and the Ended is held back to frame 2 with x 7.
    script.At(1).Down(0, {5, 5}).Move(0, {6, 5}).Up(0, {7, 5});
    // Down on 5 and up on 5 + 3 = 8, so with no moves between them the touch is Stationary on 7.
    script.Hold(5, {50, 50}, 3);
    script.Press(9, KeyCode::Escape);
    auto seen = Play(script, 12);
    EXPECT_EQ(seen[1].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen[1].position.x, 6);
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(seen[2].position.x, 7);
    EXPECT_EQ(seen[5].phase, TouchPhase::Began);
    EXPECT_EQ(seen[7].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[8].phase, TouchPhase::Ended);
    EXPECT_TRUE(seen[9].escapeDown);
    EXPECT_TRUE(seen[10].escapeUp);
}

TEST(ScriptedInput, LoadReadsAFileAndReportsAMissingOne) {
    std::string path = ::testing::TempDir() + "plenivo_input_script.txt";
    {
        // The inner scope closes the stream, which flushes the line to disk before Load opens the
        // file.
        std::ofstream out(path);
        out << "3 tap 1 1\n";
    }
    auto script = ScriptedInput::Load(path);
    // Removed before the assertion, which could leave the test early and strand the file. The same
    // path then serves as the missing file below.
    std::remove(path.c_str());
    ASSERT_TRUE(script);
    EXPECT_EQ(script->lastFrame(), 4);

    LogCapture log;
    std::string error;
    EXPECT_FALSE(ScriptedInput::Load(path, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);

    // A folder is no script, and an endless source is refused at the byte bound.
    EXPECT_FALSE(ScriptedInput::Load(::testing::TempDir(), &error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    // This device never reaches an end, so the test finishes only if reading stops at the bound by
    // itself.
    EXPECT_FALSE(ScriptedInput::Load("/dev/zero", &error));
    EXPECT_NE(error.find("longer than " + std::to_string(ScriptedInput::kMaxBytes) + " bytes"), std::string::npos)
        << error;
}

// A drag stores a down, one move per frame and an up, so frames + 2 steps. The last case, with
// kMaxSteps - 2 = 249,998 frames, therefore holds exactly 250,000 and must be accepted.
TEST(ScriptedInput, AScriptOfTooManyStepsIsRejectedAtItsLine) {
    LogCapture log;
    const std::string frames = std::to_string(ScriptedInput::kMaxSteps);
    std::string error;
    // One drag of a million frames would store a million steps from a line of a few bytes.
    EXPECT_FALSE(ScriptedInput::Parse("1 tap 1 1\n2 drag 0 0 9 9 1000000\n", &error));
    EXPECT_NE(error.find("line 2: the script holds more than " + frames + " steps"), std::string::npos) << error;
    // Many small lines add up the same way.
    std::string many;
    for (int i = 0; i < ScriptedInput::kMaxSteps / 2 + 1; ++i) many += "1 tap 1 1\n";
    EXPECT_FALSE(ScriptedInput::Parse(many, &error));
    EXPECT_NE(error.find("line " + std::to_string(ScriptedInput::kMaxSteps / 2 + 1) + ":"), std::string::npos) << error;
    // Up to the bound is fine.
    EXPECT_TRUE(ScriptedInput::Parse("0 drag 0 0 9 9 " + std::to_string(ScriptedInput::kMaxSteps - 2) + "\n"));
}

}  // namespace
}  // namespace engine
