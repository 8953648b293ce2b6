/*
 * Plays the calculator inside a simulated game world, mostly by pressing keys with a pointer, and
 * checks the texts, pictures, haptic pulses and key scale that follow. The fixture enters the game
 * from its tile and finds the Calculator component; Type turns a line of key labels into presses,
 * and world.RunFor advances time past tweens and feedback. Some tests set the component's public
 * state directly to switch exercises off or to plant an entry the keys cannot produce.
 */
#include "games/toys/calculator/calculator.h"

#include <filesystem>
#include <locale>
#include <sstream>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::calculator {
namespace {

using namespace engine;

// A device language that writes "2,5": streams and locale-aware parsing would read and write commas.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the character with value 3, not the digit: groups of three, so a stream
    // would write a million as 1.000.000.
    std::string do_grouping() const override { return "\3"; }
};

class CalculatorTest : public ::testing::Test {
protected:
    // world refers into toy, so toy has to stay declared before it. The checks here do not stop a
    // test, which is why calc guards against a missing tree.
    CalculatorTest() : world(toy.world()) {
        tree = toy.EnterFromTile("Calculator");
        EXPECT_NE(tree, nullptr) << toy.failure();
        calc = tree ? tree->GetComponentInChildren<Calculator>() : nullptr;
    }
    // The global locale outlives a test, so it is put back for the tests that follow, even after a
    // failed assertion.
    ~CalculatorTest() override { std::locale::global(std::locale::classic()); }

    Vector2 KeyCenter(const std::string& label) {
        const std::string name = "Actual " + label + " Button";
        for (Button* key : tree->GetComponentsInChildren<Button>(true)) {
            if (key->gameObject()->name != name) continue;
            Vector3 c[4];
            key->GetComponent<RectTransform>()->GetWorldCorners(c);
            // Corners 0 and 2 are opposite each other, so their mean is the key's centre.
            return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        }
        ADD_FAILURE() << "no key " << label;
        return {};
    }
    // Presses the keys of a blank-separated line ("12 X 3 =") with the finger, as a player would.
    void Type(const std::string& keys) {
        std::istringstream in(keys);
        std::string token;
        while (in >> token) {
            // Longer tokens are typed one character at a time, "12" as 1 and then 2; OFF is the
            // one key whose label has several characters.
            if (token.size() > 1 && token != "OFF") {
                for (char digit : token) Type(std::string(1, digit));
                continue;
            }
            Vector2 p = KeyCenter(token);
            world.input().PointerDown(0, p);
            // Press and release get a frame each, so one key takes two frames.
            world.Frame();
            world.input().PointerUp(0, p);
            world.Frame();
        }
    }
    std::string Display() const { return calc->displayText->text; }
    // Each key that gets past the feedback lock adds one pulse, which makes the count a measure of
    // accepted keys.
    size_t Pulses() { return platform::Services::Get().simHaptics()->pulses.size(); }

    kit::testing::GameWorld toy;
    engine::testing::World& world;
    GameObject* tree = nullptr;
    Calculator* calc = nullptr;
};

TEST_F(CalculatorTest, EveryExerciseTypedOnTheKeysIsJudgedRightAndTheListStartsAgain) {
    ASSERT_EQ(calc->tasks.size(), 39u);
    for (size_t i = 0; i < calc->tasks.size(); ++i) {
        const std::string task = calc->tasks[i];
        SCOPED_TRACE(task);
        // The prefix is the exercise plus the three characters of " = "; the answer after it is
        // left out of this comparison.
        EXPECT_EQ(calc->taskText->text.substr(0, task.size() + 3), task + " = ");
        Type(task + " =");
        EXPECT_TRUE(calc->isShowingResult);
        EXPECT_EQ(calc->feedbackImage->sprite, calc->tickSprite);
        EXPECT_TRUE(calc->feedbackImage->gameObject()->activeSelf());
        EXPECT_EQ(calc->taskText->color, (Color{0, 1, 0, 1}));
        // Longer than the 1.5 s after which the next exercise is loaded.
        world.RunFor(1.6f);
        EXPECT_FALSE(calc->isShowingResult);
        EXPECT_FALSE(calc->feedbackImage->gameObject()->activeSelf());
    }
    // After 39 rounds the index has wrapped from 38 to 0.
    EXPECT_EQ(calc->currentTask, "2 + 3");
    EXPECT_EQ(calc->taskText->text, "2 + 3 = 5");
}

TEST_F(CalculatorTest, KeySequencesShowWhatAPocketCalculatorShows) {
    struct Case {
        const char* keys;
        const char* display;
    };
    const Case cases[] = {
        {"5 + =", "10"},       // the entry is still the second operand
        {"5 + 3 - 2 =", "1"},  // a second operator replaces the first operand
        {"0 0 7", "7"},
        {".", "0."},
        {"1 . 2 . 5", "1.25"},              // a second point is ignored
        {"1234567890123", "123456789012"},  // the thirteenth character is refused
        {"2 . 5 X 4 =", "10"},
        {"1 . 5 + 1 =", "2.5"},
        {"7 / 2 =", "3.5"},
        {"6 / 0 =", "0"},  // division by zero gives 0
        {"5 % 0 =", "NaN"},
        {"9 = 4", "94"},          // without an operation = does nothing and the entry goes on
        {"8 X 2 = + 1 =", "17"},  // the result is the next first operand
        {"4 C", "0"},
    };
    calc->currentTask.clear();  // no exercise: the = key computes without feedback
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Starts each case from "0" with nothing pending, as state carries over between cases.
        Type("C");
        world.RunFor(1.6f);  // any feedback from the previous case is over
        Type(c.keys);
        EXPECT_EQ(Display(), c.display);
    }
}

TEST_F(CalculatorTest, AWrongAnswerShowsTheCrossAndKeysDuringFeedbackAreIgnored) {
    // Division by zero gives 0, which differs from the expected 5, so the answer counts as wrong.
    Type("6 / 0 =");  // the exercise is 2 + 3
    EXPECT_EQ(calc->feedbackImage->sprite, calc->crossSprite);
    EXPECT_EQ(calc->taskText->color, (Color{1, 0, 0, 1}));
    const size_t pulses = Pulses();
    // Both keys take four frames, well within the feedback time, and are dropped before the buzz
    // and before OFF could hide the display.
    Type("9 OFF");
    EXPECT_EQ(Pulses(), pulses);
    EXPECT_EQ(Display(), "0");
    EXPECT_TRUE(calc->displayText->gameObject()->activeSelf());
    world.RunFor(1.6f);
    EXPECT_EQ(calc->currentTask, "5 - 2");
    Type("OFF");
    EXPECT_FALSE(calc->displayText->gameObject()->activeSelf());
    Type("3");
    EXPECT_TRUE(calc->displayText->gameObject()->activeSelf());
    // One pulse for OFF and one for 3; the keys typed during feedback added none.
    EXPECT_EQ(Pulses(), pulses + 2);
    EXPECT_EQ(platform::Services::Get().simHaptics()->pulses.back().preset, platform::HapticPreset::MediumImpact);
}

TEST_F(CalculatorTest, NumbersAreReadAndWrittenTheSameWhateverTheDeviceLanguage) {
    // The locale object owns the facet and deletes it, so the plain new needs no matching delete.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // Moves from exercise 0 to exercise 1 with the comma locale already active, so the answer text
    // is written under it.
    calc->LoadNewTask();
    EXPECT_EQ(calc->taskText->text, "5 - 2 = 3");
    calc->currentTask.clear();
    Type("2 . 5 X 3 =");
    EXPECT_EQ(Display(), "7.5");
    // Continues from the result: 7.5 is the first operand, and the sum is 7.75.
    Type("+ 0 . 2 5 =");
    EXPECT_EQ(Display(), "7.75");
    // A large value would reveal digit grouping if the locale leaked into the output.
    Type("1 0 0 0 0 0 0 X 1 0 0 =");
    EXPECT_EQ(Display(), "1E+08");
    EXPECT_EQ(Calculator::TaskAnswer("15 / 5"), 3.f);
}

TEST_F(CalculatorTest, AnEntryThatIsNotANumberShowsAnErrorAndTheCalculatorGoesOn) {
    LogCapture log;
    Type("2 +");
    // Set directly because no key types a comma; the pending "2 +" makes the = key try to read it.
    calc->currentInput = "1,5";  // as a device keyboard in a comma language would have typed it
    EXPECT_NO_THROW(Type("="));
    EXPECT_EQ(Display(), calc->errorText);
    EXPECT_TRUE(log.Contains("[Calculator]"));
    EXPECT_FALSE(calc->isShowingResult);
    // No C is needed after the error: the next digit starts a new entry. The exercise is still 2 +
    // 3, so this also earns the tick.
    Type("2 + 3 =");
    EXPECT_EQ(Display(), "5");
    EXPECT_EQ(calc->feedbackImage->sprite, calc->tickSprite);
    EXPECT_EQ(Calculator::TaskAnswer("2 + x"), 0.f);
}

// Checks the holder, not the button, since the handlers scale the button's parent. Each wait of
// 0.2 s outlasts the 0.1 s tween.
TEST_F(CalculatorTest, KeysSinkWhilePressed) {
    Transform* holder = toy.Find("Key 7")->transform();
    Vector2 p = KeyCenter("7");
    world.input().PointerDown(0, p);
    world.RunFor(0.2f);
    EXPECT_NEAR(holder->localScale().x, 0.9f, 1e-3f);
    world.input().PointerUp(0, p);
    world.RunFor(0.2f);
    EXPECT_NEAR(holder->localScale().x, 1.f, 1e-3f);
}

TEST_F(CalculatorTest, TheHomeButtonLeavesThroughTheShellAndIsNoKey) {
    const size_t pulses = Pulses();
    // The home button lies outside the calculator's body, so RegisterButtons must not have claimed
    // it and replaced its listeners.
    EXPECT_EQ(calc->buttons.count("btnHome"), 0u);
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_TRUE(toy.AtHome());
    EXPECT_EQ(Pulses(), pulses);  // a key would have pulsed
}

TEST_F(CalculatorTest, Screenshot) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    // Without = there is no feedback, so the picture shows a half-typed calculation.
    Type("1 2 X 8");
    auto shot = toy.Screenshot("calculator.png");
    // Stops the test here if there is no picture, as the checks below dereference it.
    ASSERT_TRUE(shot);
    using kit::testing::AroundUI;
    // The display shows the dark digits on its pale green glass, the 7 key is a pale key, "=" is green.
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the display's glass", AroundUI(calc->displayText.get(), 30), Color(0.70f, 0.80f, 0.66f), 0.2f, 0.4f}));
    // The expected colour repeats kEquals from the template, so the two have to change together.
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the = key", AroundUI(toy.Find("Key =")->GetComponent<RectTransform>(), 25),
                                       Color(0.24f, 0.74f, 0.46f), 0.2f, 0.5f}));
    EXPECT_TRUE(kit::testing::NotBlank(*shot));
}

}  // namespace
}  // namespace games::calculator
