/*
 * Feeds argument lists to ParseOptions and typed names to CheckGameName, and checks both outcomes:
 * the stored values or the catalogue's spelling on success, the error text on refusal. A refusal
 * is an empty optional from the first and a non-empty string from the second, where an empty
 * string means the name can be entered. Errors are matched by fragments, so the wording around
 * them may change.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace plenivo {
namespace {

// Each value passed differs from its field's default in Options, such as 720x1280 against 540x960
// or 3 frames against -1, so a flag that is accepted but not stored fails its check.
TEST(Options, ParsesEveryFlag) {
    std::string error;
    auto o = ParseOptions({"--headless",
                           "--frames",
                           "3",
                           "--seed",
                           "42",
                           "--data-dir",
                           "/tmp/d",
                           "--content-host",
                           "http://127.0.0.1:8080",
                           "--window",
                           "720x1280",
                           "--screenshot",
                           "out.png",
                           "--script",
                           "s.txt",
                           "--game",
                           "PopIt",
                           "--open-url",
                           "plenivodl://mainmenu",
                           "--fps",
                           "--log",
                           "warning",
                           "--list-games"},
                          &error);
    // Stops the test on a refusal, because the checks below dereference the optional.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 3);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->contentHost, "http://127.0.0.1:8080");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->game, "PopIt");
    EXPECT_EQ(o->openUrl, "plenivodl://mainmenu");
    EXPECT_TRUE(o->fps);
    EXPECT_EQ(o->logLevel, "warning");
    EXPECT_TRUE(o->listGames);
}

TEST(Options, RejectsBadInputWithAReason) {
    // Here reason is a fragment the error has to contain. A typed frame count of -1 is refused
    // although -1 is the field's default: running until quit is asked for by leaving the flag out.
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "3x"}, "--frames"},
        {{"--window", "540"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--seed", "abc"}, "--seed"},
        {{"--window", "16384x16384"}, "larger than a display"},
        {{"--window", "7681x64"}, "larger than a display"},
        {{"--window", "6000x6000"}, "larger than a display"},
        {{"--fly"}, "unknown flag"},
        {{"--open-url"}, "needs a value"},
        {{"--log", "loud"}, "--log"},
        {{"--game", ""}, "--game needs a game's name"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A side of 7680 passes here while 7681 is refused above. 6000x6000 has shorter sides but
    // 36,000,000 pixels against 33,177,600 here, so a limit on each side alone would let it
    // through.
    EXPECT_TRUE(ParseOptions({"--window", "4320x7680"}, nullptr));  // an 8K display on its side
}

TEST(Options, GameNamesAreCheckedAgainstTheCatalogue) {
    const std::vector<CatalogueName> catalogue = {
        {"Money Gun", true}, {"Balloon Pump", true}, {"Balloon Burst", true}, {"Go Farming", false}, {"Piano", true}};
    EXPECT_EQ(CheckGameName("Money Gun", catalogue), "");
    // Names match regardless of case, and the game entered is the catalogue's spelling.
    for (const char* spelling : {"money gun", "MONEY GUN", "mOnEy GuN"}) {
        std::string resolved;
        EXPECT_EQ(CheckGameName(spelling, catalogue, &resolved), "") << spelling;
        EXPECT_EQ(resolved, "Money Gun") << spelling;
    }
    EXPECT_NE(CheckGameName("", catalogue).find("needs a game's name"), std::string::npos);
    struct Case {
        const char* name;
        const char* says;
        // A bare quote accepts whichever built game comes first.
        const char* first;  // the closest built game, named first
    } cases[] = {
        {"money gunn", "no game named 'money gunn'", "'Money Gun'"},
        {"go farming", "'Go Farming' is in the catalogue but not built", "'"},
        {"Baloon Pump", "no game named", "'Balloon Pump'"},
        {"Balloon", "no game named", "'Balloon Pump', 'Balloon Burst'"},
        {"Go Farming", "in the catalogue but not built", "'"},
    };
    for (const auto& c : cases) {
        std::string error = CheckGameName(c.name, catalogue);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("closest: ") + c.first), std::string::npos) << error;
        // The search starts at "closest:" because the text before it names Go Farming when that is
        // what was asked for.
        EXPECT_EQ(error.substr(error.find("closest:")).find("Go Farming"), std::string::npos)
            << "a game not built is never offered: " << error;
    }
}

}  // namespace
}  // namespace plenivo
