// The typing keyboard played on the fixed clock: a scripted typing run through the 3D keys with
// shift and caps lock, the start caret, backspace, the eleven-line page, the keys' push and sound,
// landscape and the hidden banner while open.
#include "games/toys/keyboard/keyboard.h"

#include <map>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::keyboard {
namespace {

using engine::GameObject;
using engine::Vector3;

class KeyboardTest : public ::testing::Test {
protected:
    // Opens the toy and runs one frame before handing out its manager. It returns null on failure
    // because fatal assertions need a void function, so each test checks the result itself.
    KeyboardManager* Enter() {
        tree_ = toy.EnterFromTile("Keyboard");
        EXPECT_NE(tree_, nullptr) << toy.failure();
        if (!tree_) return nullptr;
        toy.Frame();
        return tree_->GetComponent<KeyboardManager>();
    }
    // Remembers each key after the first search. The pointers belong to the tree that was open
    // then, so a test that enters the toy again must clear keys_ first. For a repeated name such
    // as "Shift" it keeps the one object Find returns.
    GameObject* Key(const std::string& name) {
        auto it = keys_.find(name);
        if (it != keys_.end()) return it->second;
        return keys_[name] = toy.Find(name);
    }
    // A finger on the middle of a keycap's top, as the camera sees it.
    void Press(const std::string& name) {
        // The offset of 0.26 is half a cap's world height, 1.3 × 0.4 / 2, which moves the point
        // from the key's centre to its top.
        GameObject* key = Key(name);
        // A failure here leaves only this helper; the test that called it goes on.
        ASSERT_NE(key, nullptr) << name;
        toy.Tap(kit::testing::GameWorld::ScreenOf(key->transform()->position() + Vector3(0, 0.26f, 0)));
        toy.RunFrames(8);  // past the key's 0.1 s push
    }
    void Type(std::initializer_list<const char*> keys) {
        for (const char* k : keys) Press(k);
    }
    static bool BannerUp() { return !platform::AdOverlayModel::Get().banners().empty(); }

    kit::testing::GameWorld toy;
    GameObject* tree_ = nullptr;
    std::map<std::string, GameObject*> keys_;
};

TEST_F(KeyboardTest, AScriptedRunTypesThroughTheKeysWithShiftAndCapsLock) {
    KeyboardManager* kb = Enter();
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->displayText->text, "|");
    // Shift and caps lock are toggles, so each is pressed twice around what it affects. The last
    // shifted key, the backquote, has no entry in the map and comes out unchanged.
    Type({"Shift", "h", "Shift", "e",        "l",     "l", "o",     ",",     "Space", "CapsLock", "w", "o",
          "r",     "l", "d",     "CapsLock", "Shift", "1", "Shift", "Enter", "Tab",   "Shift",    "`", "Shift"});
    EXPECT_EQ(kb->userInput, "Hello, WORLD!\n\t`");
    EXPECT_EQ(kb->displayText->text, "Hello, WORLD!\n    `|") << "a tab shows as four spaces";
    EXPECT_FALSE(kb->isShiftActive);
    EXPECT_FALSE(kb->isCapsLocked);
    // The useless key leaves the text alone; the three backspaces then take the backquote, the tab
    // and the line break, the tab going in one step although it shows as four spaces.
    Type({"useless", "Backspace", "Backspace", "Backspace"});
    EXPECT_EQ(kb->userInput, "Hello, WORLD!") << "backspace after a line break removes the break";
    EXPECT_TRUE(toy.log().Contains("useless btn clicked"));
}

TEST_F(KeyboardTest, ShiftUsesItsMapAndCapsLockRaisesOnlyLetters) {
    KeyboardManager* kb = Enter();
    ASSERT_NE(kb, nullptr);
    struct Case {
        bool shift, caps;
        const char* key;
        const char* typed;
    };
    // With both modes on, "`" stays as it is and "a" still becomes "A": caps lock neither adds to
    // shift nor cancels it.
    const Case cases[] = {{true, false, "1", "!"},  {true, false, "a", "A"}, {true, false, "\\", "|"},
                          {true, false, "'", "\""}, {true, true, "`", "`"},  {true, true, "a", "A"},
                          {false, true, "a", "A"},  {false, true, "1", "1"}, {false, false, "a", "a"}};
    for (const Case& c : cases) {
        kb->userInput.clear();
        // With the flag off and the text empty, the result is exactly what this one key typed.
        // ButtonClicked is called directly, so no ray or collider plays a part.
        kb->lastCharacter = false;
        kb->isShiftActive = c.shift;
        kb->isCapsLocked = c.caps;
        kb->ButtonClicked(c.key);
        EXPECT_EQ(kb->userInput, c.typed) << c.key << " shift " << c.shift << " caps " << c.caps;
    }
    EXPECT_EQ(KeyboardManager::DefaultShiftMap().size(), 46u);
}

TEST_F(KeyboardTest, TheFirstKeyReplacesTheStartCaretAndBackspaceEmptiesTheUntouchedPage) {
    KeyboardManager* kb = Enter();
    ASSERT_NE(kb, nullptr);
    Press("a");
    EXPECT_EQ(kb->displayText->text, "a|");
    toy.PressHome();
    kb = Enter();
    ASSERT_NE(kb, nullptr);
    // The second Enter has made a new tree, and the remembered keys belong to the old one.
    keys_.clear();
    // The untouched text is the one-character caret, so this takes the single-character path and
    // sets lastCharacter again.
    Press("Backspace");
    EXPECT_EQ(kb->userInput, "");
    EXPECT_TRUE(kb->lastCharacter);
    EXPECT_EQ(kb->displayText->text, "|");
    Press("Backspace");  // nothing left to take
    EXPECT_EQ(kb->userInput, "");
    Press("b");
    EXPECT_EQ(kb->displayText->text, "b|");
}

TEST_F(KeyboardTest, APageHoldsElevenLinesAndTheEnterThatWouldStartATwelfthEmptiesIt) {
    KeyboardManager* kb = Enter();
    ASSERT_NE(kb, nullptr);
    Press("x");
    // Ten breaks after "x" make eleven lines, the most a page keeps; the eleventh Enter below
    // makes twelve and empties it.
    for (int i = 0; i < 10; ++i) Press("Enter");
    EXPECT_EQ(kb->CountLines(), 11);
    EXPECT_EQ(kb->userInput, "x\n\n\n\n\n\n\n\n\n\n");
    Press("Enter");
    EXPECT_EQ(kb->userInput, "");
    EXPECT_EQ(kb->displayText->text, "|");
    Press("y");
    EXPECT_EQ(kb->userInput, "y");
}

TEST_F(KeyboardTest, KeysSinkAndClickAndTheToyRunsInLandscapeWithoutTheBanner) {
    // The banner must be seen up first, or finding it gone later would prove nothing.
    toy.RunFor(1.f);
    ASSERT_TRUE(BannerUp()) << "the home shows its banner";
    KeyboardManager* kb = Enter();
    ASSERT_NE(kb, nullptr);
    EXPECT_FALSE(BannerUp());
    toy.RunFor(2.f);
    EXPECT_FALSE(BannerUp()) << "and stays hidden after the loading overlay has gone";
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_GT(engine::Screen::width(), engine::Screen::height());

    GameObject* key = Key("k");
    // Taken before the press, since the key has already moved by the time it is next read.
    const Vector3 rest = key->transform()->localPosition();
    // The finger stays down until the Release further on, so the key's return is shown to depend
    // on time and not on letting go.
    toy.Press(kit::testing::GameWorld::ScreenOf(key->transform()->position() + Vector3(0, 0.26f, 0)));
    EXPECT_EQ(kb->userInput, "k");
    EXPECT_TRUE(kb->keyClick->isPlaying());
    EXPECT_NEAR(key->transform()->localPosition().z, rest.z + 0.5f, 1e-4f) << "pushed in";
    // Compared in world space, because a larger local z means lower only through the turned frame.
    EXPECT_LT(key->transform()->position().y, key->transform()->parent()->TransformPoint(rest).y)
        << "down into the case";
    toy.Frame();
    EXPECT_TRUE(key->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Click"));
    // Just longer than the 0.1 s that PushIn waits.
    toy.RunFor(0.12f);
    EXPECT_NEAR(key->transform()->localPosition().z, rest.z, 1e-4f) << "and back 0.1 s later";
    toy.Release({0, 0});

    // Press runs further frames after the tap, which gives the manager's Update time to switch the
    // lamp on.
    Press("CapsLock");
    EXPECT_TRUE(kb->capsLight->activeSelf());
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_TRUE(BannerUp());
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_LT(engine::Screen::width(), engine::Screen::height());
}

class KeyboardScreenshot : public KeyboardTest {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running where nothing can be drawn.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(KeyboardScreenshot, TheKeyboardAndItsScreenDrawInLandscape) {
    KeyboardManager* kb = Enter();
    ASSERT_NE(kb, nullptr);
    // Types "Hi THERE" and leaves caps lock on.
    Type({"Shift", "h", "Shift", "i", "Space", "CapsLock", "t", "h", "e", "r", "e"});
    auto shot = toy.Screenshot("keyboard.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 1920);
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    const auto top = [&](const char* name) { return Key(name)->transform()->position() + Vector3(0, 0.26f, 0); };
    // The sample lies 0.3 right of and behind the centre: still on the cap, whose half width is
    // 0.45, but away from the letter in its middle.
    EXPECT_TRUE(RegionIs(*shot, {"a light keycap", AroundWorld(top("g") + Vector3(0.3f, 0, 0.3f), 5),
                                 engine::Color(0.86f, 0.85f, 0.8f), 0.16f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"the orange enter key", AroundWorld(top("Enter") + Vector3(0.5f, 0, 0.3f), 5),
                                 engine::Color(0.9f, 0.47f, 0.28f), 0.16f, 0.6f}));
    // Sampled towards the lower right, because the short text starts in the upper left and would
    // spoil the colour.
    EXPECT_TRUE(RegionIs(*shot, {"the screen's glass",
                                 AroundWorld(toy.Find("Screen")->transform()->position() + Vector3(5, -1.2f, 0), 8),
                                 engine::Color(0.06f, 0.09f, 0.1f), 0.1f, 0.7f}));
    // The typed text glows green on the glass, in its upper left.
    int green = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            engine::Color c = shot->GetPixel(x, y);
            // The text colour (0.55, 1, 0.72) passes all three limits, while the light keycaps and
            // the backdrop have too much red.
            if (c.g > 0.6f && c.r < 0.6f && c.b < 0.8f) ++green;
        }
    EXPECT_GT(green, 300) << "the typed text";
    EXPECT_TRUE(platform::AdOverlayModel::Get().banners().empty());
}

}  // namespace
}  // namespace games::keyboard
