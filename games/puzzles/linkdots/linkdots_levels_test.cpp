// Link The Dots' level text, its writers, the level limits and the shipped levels, without a world.
#include <filesystem>
#include <fstream>
#include <locale>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "games/puzzles/linkdots/linkdots.h"
#include "games/puzzles/linkdots/linkdots_art.h"
#include "games/puzzles/linkdots/linkdots_solver.h"

namespace games::CTemplate {
namespace {

using engine::Color;

// The first record uses every kind of line and the second only a few, so one text shows both
// parsed values and defaults. The tests below cut and replace exact pieces of it, so a change in
// its wording must be carried over to them.
constexpr const char* kTwoLevels =
    "Level\n"
    "Dots:[5,7]\n"
    "YAxis:[False]\n"
    "GradientColors:[1.000, 0.500, 0.000, 1.000|0.000, 0.000, 0.250, 1.000]\n"
    "Connectors:[3,17,22]\n"
    "Multi:[8]\n"
    "Disabled:[1]\n"
    "Removed:[34]\n"
    "Colors:[1.000, 0.000, 0.000, 1.000|0.000, 0.000, 1.000, 1.000|0.000, 1.000, 0.000, 1.000]\n"
    "Portals:[(5, 30)|(10, 12)]\n"
    "BGIndex:[2]\n"
    "Level\n"
    "Dots:[3,2]\n"
    "Connectors:[0]\n"
    "Colors:[0.500, 0.500, 0.500, 1.000]\n";

// Goes on searching behind the inserted text, so turning "\n" into "\r\n" does not find its own LF
// again: a hit at 5 resumes at 7. `from` must not be empty. When it is not found the text comes
// back unchanged, and a variant built that way would test nothing new.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Checks the plain text field by field first, then uses that result as the yardstick for texts
// that differ only in layout.
TEST(LinkDotsLevelText, RecordsReadAlikeWhateverTheLineBreaksAndBlankLines) {
    const LevelTextRead plain = ReadLevelText(kTwoLevels);
    ASSERT_TRUE(plain.ok()) << plain.error;
    ASSERT_EQ(plain.levels.size(), 2u);
    const Level& a = plain.levels[0];
    EXPECT_EQ(a.dotsXY, (std::vector<int>{5, 7}));
    EXPECT_FALSE(a.SetOffset);
    // Halves and quarters are exact in binary, so these floats can be compared for equality.
    EXPECT_EQ(a.m_Top, Color(1.f, 0.5f, 0.f, 1.f));
    EXPECT_EQ(a.m_Bottom, Color(0.f, 0.f, 0.25f, 1.f));
    EXPECT_EQ(a.connectorsXY, (std::vector<int>{3, 17, 22}));
    EXPECT_EQ(a.multiConnectorsXY, (std::vector<int>{8}));
    EXPECT_EQ(a.disabledDotsXY, (std::vector<int>{1}));
    EXPECT_EQ(a.removedDotsXY, (std::vector<int>{34}));
    ASSERT_EQ(a.colorsXY.size(), 3u);
    EXPECT_EQ(a.colorsXY[1], Color(0, 0, 1, 1));
    EXPECT_EQ(a.portalsXY, (std::vector<IntPair>{{5, 30}, {10, 12}}));
    EXPECT_EQ(a.BGIndex, 2);
    EXPECT_EQ(plain.levels[1].BGIndex, 0) << "no BGIndex line";
    EXPECT_EQ(plain.levels[1].m_Top, Color(0, 0, 0, 0)) << "no GradientColors line";

    // Each text must mean the same two levels. A CR LF pair yields an additional empty line, a
    // line of blanks matches no kind, and the "Dots:[9,9]" ahead of the first "Level" lies outside
    // any record, so the reader passes over all of them.
    const std::vector<std::pair<const char*, std::string>> variants = {
        {"CR LF", Replace(kTwoLevels, "\n", "\r\n")},
        {"CR", Replace(kTwoLevels, "\n", "\r")},
        {"blank lines between and inside records",
         "\n\n" + Replace(Replace(kTwoLevels, "Multi", "\n  \nMulti"), "Level\nDots:[3", "\n\nLevel\n\nDots:[3")},
        {"lines in another order", Replace(Replace(kTwoLevels, "Dots:[5,7]\n", ""), "Portals:[(5, 30)|(10, 12)]\n",
                                           "Portals:[(5, 30)|(10, 12)]\nDots:[5,7]\n")},
        {"unknown lines and lines outside records",
         "Title: mine\nDots:[9,9]\n" + Replace(kTwoLevels, "YAxis", "Comment\nYAxis")},
    };
    for (const auto& [what, text] : variants) {
        const LevelTextRead read = ReadLevelText(text);
        ASSERT_TRUE(read.ok()) << what << ": " << read.error;
        // Level's defaulted equality covers every field, so a value lost by any variant shows up
        // here.
        EXPECT_EQ(read.levels, plain.levels) << what;
    }
}

// Runs short records through the reader, one rule each. A bad list element shortens its list and
// the read still succeeds, unlike the broken lines tested further down.
TEST(LinkDotsLevelText, ListLinesEndAtTheirFirstBadElementAndRecordLinesFollowTheirRules) {
    struct Case {
        const char* what;
        std::string record;  // lines after "Level\nDots:[2,2]\n"
        std::function<void(const Level&)> check;
    };
    const std::vector<Case> cases = {
        {"a word as the third connector", "Connectors:[1,2,three,3]\n",
         [](const Level& l) {
             EXPECT_EQ(l.connectorsXY, (std::vector<int>{1, 2}));
         }},
        {"blanks and signs", "Connectors:[ 1 , +2,-3]\n",
         [](const Level& l) {
             // The reader takes -3 although no board has such a dot; whether numbers fit the board
             // is left to CheckLevel.
             EXPECT_EQ(l.connectorsXY, (std::vector<int>{1, 2, -3}));
         }},
        {"a second colour of two numbers", "Colors:[1.000, 0.000, 0.000, 1.000|0.5, 0.5]\n",
         [](const Level& l) { EXPECT_EQ(l.colorsXY.size(), 1u); }},
        {"a pair with one number", "Portals:[(1, 2)|(3)|(0, 1)]\n",
         [](const Level& l) {
             // The good pair (0, 1) behind the broken one is lost as well, because reading stops
             // rather than skips.
             EXPECT_EQ(l.portalsXY, (std::vector<IntPair>{{1, 2}}));
         }},
        {"an empty list", "Disabled:[]\n", [](const Level& l) { EXPECT_TRUE(l.disabledDotsXY.empty()); }},
        {"False then True", "YAxis:[False]\nYAxis:[True]\n", [](const Level& l) { EXPECT_TRUE(l.SetOffset); }},
        {"True then False", "YAxis:[True]\nYAxis:[False]\n", [](const Level& l) { EXPECT_TRUE(l.SetOffset); }},
        {"a later line replaces the earlier", "Removed:[1]\nRemoved:[2,3]\n",
         [](const Level& l) {
             // The second line assigns a new list instead of adding to the first, so the 1 is
             // gone.
             EXPECT_EQ(l.removedDotsXY, (std::vector<int>{2, 3}));
         }},
        {"brackets anywhere are dropped", "Multi:[1,]2]\n",
         [](const Level& l) {
             // Each "]" is removed before the split, so "1,]2" is read as "1,2".
             EXPECT_EQ(l.multiConnectorsXY, (std::vector<int>{1, 2}));
         }},
    };
    for (const Case& c : cases) {
        // The Dots line in front gives each case the board size without which the whole read would
        // fail.
        const LevelTextRead read = ReadLevelText("Level\nDots:[2,2]\n" + c.record);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.error;
        ASSERT_EQ(read.levels.size(), 1u) << c.what;
        c.check(read.levels[0]);
    }
}

TEST(LinkDotsLevelText, RecordsEndAtLevelLinesAndBoardsWithoutColumnsAreDropped) {
    // "Level 2" ends the record before it; the lines after it wait for a line "Level".
    LevelTextRead read = ReadLevelText("Level\nDots:[2,2]\nLevel 2\nDots:[9,9]\nConnectors:[5]\nLevel\nDots:[3,1]\n");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.levels.size(), 2u);
    EXPECT_EQ(read.levels[0].dotsXY, (std::vector<int>{2, 2}));
    // The connector 5 came after "Level 2", when no record was open, so it must not turn up in the
    // record before.
    EXPECT_TRUE(read.levels[0].connectorsXY.empty());
    EXPECT_EQ(read.levels[1].dotsXY, (std::vector<int>{3, 1}));
    // A record whose board has no columns is dropped without a word; the next is read.
    read = ReadLevelText("Level\nDots:[0,4]\nLevel\nDots:[-2,4]\nLevel\nDots:[1,4]\n");
    ASSERT_TRUE(read.ok()) << read.error;
    // Column counts of 0 and -2 are both below 1 and drop out; the 1 by 4 board is closed by the
    // end of the text and stays.
    ASSERT_EQ(read.levels.size(), 1u);
    EXPECT_EQ(read.levels[0].dotsXY, (std::vector<int>{1, 4}));
    // An empty text is one empty line with no record open, so there is nothing to fail on.
    EXPECT_TRUE(ReadLevelText("").ok());
    EXPECT_TRUE(ReadLevelText("").levels.empty());
}

TEST(LinkDotsLevelText, BrokenRecordsFailTheWholeRead) {
    // These fall into two groups: a gradient or background line that does not parse, and a record
    // that closes with an empty Dots list. "Dots:[]" and "Dots:[abc]" belong to the second, since
    // both leave the list as empty as a missing line. "BGIndex:[1,2]" fails because the whole
    // payload has to be one number.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"one gradient colour", "Level\nDots:[2,2]\nGradientColors:[1.000, 0.000, 0.000, 1.000]\n"},
        {"a gradient colour of three numbers", "Level\nDots:[2,2]\nGradientColors:[1, 0, 0|0, 0, 0, 1]\n"},
        {"a gradient number that is a word", "Level\nDots:[2,2]\nGradientColors:[1, 0, x, 1|0, 0, 0, 1]\n"},
        {"a background that is no number", "Level\nDots:[2,2]\nBGIndex:[two]\n"},
        {"a background of two numbers", "Level\nDots:[2,2]\nBGIndex:[1,2]\n"},
        {"a record without Dots", "Level\nConnectors:[1]\n"},
        {"a Dots line with nothing inside", "Level\nDots:[]\n"},
        {"Level straight after Level", "Level\nLevel\nDots:[2,2]\n"},
        {"a good record before a broken one", "Level\nDots:[2,2]\nLevel\nDots:[abc]\n"},
    };
    for (const auto& [what, text] : cases) {
        const LevelTextRead read = ReadLevelText(text);
        EXPECT_FALSE(read.ok()) << what;
        // The last case matters most here: its good 2 by 2 record was already collected when the
        // second one failed.
        EXPECT_TRUE(read.levels.empty()) << what << ": no level comes back";
    }
    // A decimal comma in a colour list is a separator: it shifts the colour's pieces, which is no failure.
    const LevelTextRead shifted =
        ReadLevelText("Level\nDots:[2,2]\nColors:[0,5, 0, 0, 1|1.000, 0.000, 0.000, 1.000]\n");
    ASSERT_TRUE(shifted.ok());
    // "0,5, 0, 0, 1" splits into five pieces, of which the first four make the colour 0, 5, 0, 0.
    // The '|' still ends it, so the second colour is not affected.
    EXPECT_EQ(shifted.levels[0].colorsXY.size(), 2u);
}

// Fills a record through its adders, compares the written text to the letter, then saves it over
// an older file and reads it back. The failing saves come last.
TEST(LinkDotsLevelText, ASavedRecordIsTheWholeTextAndReadsBackButForItsBackground) {
    Level level;
    level.dotsXY = {5, 7};
    level.AddOffsetOnYAxis();
    level.AddGradientColors(Color(1.f, 0.5f, 0.f, 1.f), Color(0.125f, 0.25f, 0.75f, 0.5f));
    level.AddConnector(3, Color(1, 0, 0, 1));
    // Channels here have at most three decimals, so the text gives back the same floats and the
    // whole-record comparison below can be exact.
    level.AddConnector(17, Color(0.2f, 0.4f, 0.6f, 1));
    level.AddMultiConnector(8);
    level.AddDisabledDot(1);
    level.AddRemovedDot(34);
    level.AddPortal({10, 12});
    // Any value but the default 0 will do: it makes visible that a saved record loses its
    // background.
    level.BGIndex = 3;
    ASSERT_TRUE(level.ToText().has_value());
    EXPECT_EQ(
        *level.ToText(),
        "Level\nDots:[5,7]\nYAxis:[True]\nGradientColors:[1.000, 0.500, 0.000, 1.000|0.125, 0.250, 0.750, 0.500]\n"
        "Connectors:[3,17]\nMulti:[8]\nDisabled:[1]\nRemoved:[34]\n"
        "Colors:[1.000, 0.000, 0.000, 1.000|0.200, 0.400, 0.600, 1.000]\nPortals:[(10, 12)]\n");

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "linkdots_save_test.txt";
    {
        std::ofstream old(file);
        // The old text holds two levels, so finding just one afterwards proves that it was
        // replaced and not added to.
        old << kTwoLevels;
    }
    ASSERT_TRUE(level.Save(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const LevelTextRead read = ReadLevelText(text.str());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.levels.size(), 1u) << "the saved record replaces the whole text";
    Level expected = level;
    // Save writes no BGIndex line, so the reader leaves the default.
    expected.BGIndex = 0;
    EXPECT_EQ(read.levels[0], expected);
    // The rename has turned the temporary file into the real one, so none may be left beside it.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    // A record without a board size writes nothing and leaves the old text whole.
    engine::LogCapture log;
    Level empty;
    // One number is a column count without rows, which ToText refuses, so Save returns before it
    // opens a file.
    empty.dotsXY = {4};
    EXPECT_FALSE(empty.Save(file));
    EXPECT_TRUE(log.Contains("no board size"));
    EXPECT_EQ(ReadLevelText(text.str()).levels.size(), 1u);
    // The folder does not exist, so the temporary file cannot be opened and the write fails there.
    EXPECT_FALSE(level.Save(std::filesystem::temp_directory_path() / "no such folder" / "Levels.txt"));
    std::filesystem::remove(file);
}

// A device language that writes decimal commas changes nothing in the level text.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(LinkDotsLevelText, DecimalCommaLocalesReadAndWriteTheSameText) {
    // The call returns the locale that was in force, kept for restoring it below. The new locale
    // object owns the facet, so nothing here deletes it.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // A stream takes the global locale when it is built, so the probe has to come after the
    // change. Without this check the test could pass with the comma never in force.
    std::ostringstream probe;
    probe << 0.5;
    EXPECT_EQ(probe.str(), "0,5") << "the locale is in force";
    const LevelTextRead read = ReadLevelText("Level\nDots:[1,1]\nColors:[0.500, 0.250, 1.000, 1.000]\n");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.levels[0].colorsXY.size(), 1u);
    EXPECT_EQ(read.levels[0].colorsXY[0].r, 0.5f);
    EXPECT_EQ(Utils_ConnectionGame::ListColorToString({Color(1.f, 0.5f, 0.f, 1.f)}), "1.000, 0.500, 0.000, 1.000");
    // The global locale belongs to the whole process, so later tests would write commas if it
    // stayed.
    std::locale::global(before);
}

TEST(LinkDotsLevelText, TheListCodecsRoundTrip) {
    using U = Utils_ConnectionGame;
    EXPECT_EQ(U::ListIntToString({3, 17, 22}), "3,17,22");
    EXPECT_EQ(U::ListIntToString({}), "");
    // The codecs know nothing of boards, so a negative number survives the trip like any other.
    EXPECT_EQ(U::ToListInt(U::ListIntToString({0, -4, 99})), (std::vector<int>{0, -4, 99}));
    EXPECT_EQ(U::ListVectorToString({{3, 7}, {10, 12}}), "(3, 7)|(10, 12)");
    // The blank after the comma is part of the written form, so the reader has to accept it.
    EXPECT_EQ(U::ToListVector2Int("(3, 7)|(10, 12)"), (std::vector<IntPair>{{3, 7}, {10, 12}}));
    EXPECT_EQ(U::ListColorToString({Color(1, 0, 0, 1), Color(0, 0, 1, 1)}),
              "1.000, 0.000, 0.000, 1.000|0.000, 0.000, 1.000, 1.000");
    EXPECT_EQ(U::ToListColor("1.000, 0.000, 0.000, 1.000|0.000, 0.000, 1.000, 1.000").size(), 2u);
    EXPECT_TRUE(U::ToListColor("").empty());
}

// Starts from a level that passes and spoils one thing per case. The board is 3 by 2, so its dots
// are 0 to 5; dot 0 is the start, 4 the multi dot, and 1 and 5 the portal pair.
TEST(LinkDotsLevels, ALevelIsCheckedAgainstItsBoardBeforeItIsShown) {
    Level good;
    good.dotsXY = {3, 2};
    good.AddConnector(0, Color(1, 0, 0, 1));
    good.AddMultiConnector(4);
    good.AddPortal({1, 5});
    // An empty string means the level fits. If the unspoilt level failed already, every case below
    // would pass for the wrong reason. The 4 is the number of backgrounds, so index 4 is the first
    // one refused.
    ASSERT_EQ(CheckLevel(good, 4), "");
    struct Case {
        const char* what;
        std::function<void(Level&)> spoil;
    };
    const std::vector<Case> cases = {
        {"a start past the board", [](Level& l) { l.connectorsXY[0] = 6; }},
        {"a negative dot", [](Level& l) { l.AddDisabledDot(-1); }},
        {"a removed dot past the board", [](Level& l) { l.AddRemovedDot(6); }},
        {"a portal past the board",
         [](Level& l) {
             // Dot 2 has no other role in the good level, so 60 is the only thing wrong.
             l.AddPortal({2, 60});
         }},
        {"fewer colours than paths", [](Level& l) { l.connectorsXY.push_back(2); }},
        {"a background that does not exist", [](Level& l) { l.BGIndex = 4; }},
        {"a start on a multi dot", [](Level& l) { l.connectorsXY[0] = 4; }},
        {"a start on a portal", [](Level& l) { l.connectorsXY[0] = 5; }},
        {"a portal to itself",
         [](Level& l) {
             l.AddPortal({2, 2});
         }},
        {"a portal with two partners",
         [](Level& l) {
             // Dot 1 is already paired with 5, so this would give it a second partner.
             l.AddPortal({1, 2});
         }},
        {"a multi dot that is also disabled", [](Level& l) { l.AddDisabledDot(4); }},
        {"no rows", [](Level& l) { l.dotsXY = {3}; }},
        {"no path", [](Level& l) { l.connectorsXY.clear(); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one fault from hiding the next.
        Level spoilt = good;
        c.spoil(spoilt);
        EXPECT_NE(CheckLevel(spoilt, 4), "") << c.what;
    }
}

TEST(LinkDotsLevels, TheSolverWinsWhatCanBeWonAndNothingElse) {
    // 3 by 2: a path from 0 must snake through all six dots.
    Level snake;
    snake.dotsXY = {3, 2};
    snake.AddConnector(0, Color(1, 0, 0, 1));
    const auto way = SolveLevel(snake);
    ASSERT_TRUE(way.has_value());
    // The way leaves out the start dot: six dots on the board, five steps.
    EXPECT_EQ(way->at(0).size(), 5u);
    EXPECT_TRUE(PlaysOut(snake, *way));
    // One path from the middle of a row of three covers one side only.
    Level stuck;
    stuck.dotsXY = {3, 1};
    stuck.AddConnector(1, Color(1, 0, 0, 1));
    // From dot 1 the path can turn to 0 or to 2, and no other path is there to cover the side it
    // leaves.
    EXPECT_FALSE(SolveLevel(stuck).has_value());
    // A multi dot in the middle of a plus sign: passed once across and once down.
    Level plus;
    plus.dotsXY = {3, 3};
    plus.AddConnector(1, Color(1, 0, 0, 1));  // left middle
    plus.AddConnector(3, Color(0, 0, 1, 1));  // bottom middle
    plus.AddMultiConnector(4);
    // Without the corners only 1, 3, 4, 5 and 7 remain. The two paths can then win only by
    // crossing at 4, one going 1, 4, 7 and the other 3, 4, 5.
    for (int d : {0, 2, 6, 8}) plus.AddRemovedDot(d);
    const auto cross = SolveLevel(plus);
    ASSERT_TRUE(cross.has_value());
    EXPECT_TRUE(PlaysOut(plus, *cross));
    // The first path stops on 4 and the second goes through it, so 4 is entered twice but left
    // once. A multi dot needs both passes to leave it again.
    EXPECT_FALSE(PlaysOut(plus, {{4}, {4, 5}})) << "a path ending on the multi dot leaves it uncovered";
    // Through a portal: 0 -> 1 (portal) carries the head to 5, far across.
    Level jump;
    jump.dotsXY = {3, 2};
    jump.AddConnector(0, Color(1, 0, 0, 1));
    jump.AddPortal({1, 5});
    jump.AddRemovedDot(2);
    jump.AddRemovedDot(3);
    // The partner 5 is not listed in the way, because stepping on 1 already carries the head
    // there; 4 is then its neighbour. With 2 and 3 removed, that covers the whole board.
    EXPECT_TRUE(PlaysOut(jump, {{1, 4}}));
    EXPECT_FALSE(PlaysOut(jump, {{4}})) << "4 is not next to 0";
}

// Holds the shipped text to the same check, solver and play-out as the small boards above, so an
// edit that makes a level unwinnable fails here with the level's number.
TEST(LinkDotsLevels, EveryShippedLevelKeepsToItsBoardAndIsWonByTheSolver) {
    const LevelTextRead shipped = ReadLevelText(ShippedLevelText());
    ASSERT_TRUE(shipped.ok()) << shipped.error;
    // Has to stop the test when it fails, as front() and back() below need a level to look at.
    ASSERT_GE(shipped.levels.size(), 20u);
    bool multi = false, portal = false, disabled = false, removed = false;
    int previousDots = 0, growths = 0;
    for (size_t i = 0; i < shipped.levels.size(); ++i) {
        const Level& level = shipped.levels[i];
        EXPECT_EQ(CheckLevel(level, art::kBackgrounds), "") << "level " << i + 1;
        // Asks for equal counts, so a surplus colour is refused as well as a missing one.
        EXPECT_EQ(level.colorsXY.size(), level.connectorsXY.size()) << "level " << i + 1;
        // The flags gather over the whole set: no single level needs every special dot, but each
        // kind must occur somewhere.
        multi |= !level.multiConnectorsXY.empty();
        portal |= !level.portalsXY.empty();
        disabled |= !level.disabledDotsXY.empty();
        removed |= !level.removedDotsXY.empty();
        const int dots = level.Columns() * level.Rows();
        growths += dots > previousDots ? 1 : 0;
        previousDots = dots;
        const auto solution = SolveLevel(level);
        // Must be an ASSERT, because the next line dereferences the solution.
        ASSERT_TRUE(solution.has_value()) << "level " << i + 1 << " cannot be won";
        EXPECT_TRUE(PlaysOut(level, *solution)) << "level " << i + 1;
    }
    EXPECT_TRUE(multi && portal && disabled && removed) << "every special dot is used";
    EXPECT_GE(shipped.levels.front().Columns() * shipped.levels.front().Rows(), 9);
    EXPECT_GE(shipped.levels.back().Columns() * shipped.levels.back().Rows(), 60) << "from small boards to large";
    std::set<int> backgrounds;
    for (const Level& level : shipped.levels) backgrounds.insert(level.BGIndex);
    // The set drops repeats, so this counts different backgrounds rather than levels.
    EXPECT_EQ(static_cast<int>(backgrounds.size()), art::kBackgrounds);
}

// ConnectDot is a path entering the dot and LinkDot the path leaving it towards a neighbour. A
// plain dot is linked once entered, while a multi dot has to be entered and left twice.
TEST(LinkDotsLevels, ADotTakesNoMorePassesThanItHasSlots) {
    engine::LogCapture log;
    // Built without a scene object, since the passes can be counted without one.
    Dot plain(nullptr);
    plain.ConnectDot(Color(1, 0, 0, 1));
    EXPECT_TRUE(plain.isLinked());
    plain.ConnectDot(Color(0, 0, 1, 1));  // a second pass would write past its one slot
    // The refused pass changes neither the count nor the first colour; the log line is its only
    // trace.
    EXPECT_EQ(plain.m_CurIndex, 1);
    EXPECT_EQ(plain.m_CurrentColors[0], Color(1, 0, 0, 1));
    EXPECT_TRUE(log.Contains("passes are all taken"));
    Dot multi(nullptr);
    multi.SetAsMulti();
    multi.ConnectDot(Color(1, 0, 0, 1));
    multi.LinkDot(Color(1, 0, 0, 1), &plain);
    // One full pass, in and out, is half of what a multi dot needs.
    EXPECT_FALSE(multi.isLinked());
    multi.ConnectDot(Color(0, 0, 1, 1));
    EXPECT_FALSE(multi.isLinked()) << "entered twice, not yet left";
    multi.LinkDot(Color(0, 0, 1, 1), &plain);
    EXPECT_TRUE(multi.isLinked());
    multi.DisconnectDot();
    // Takes back just the latest pass: the first one still counts, but the dot is open again.
    EXPECT_EQ(multi.m_CurIndex, 1);
    EXPECT_FALSE(multi.isLinked());
}

// Generates one level from a recipe, checks and solves it, then sends it through the writer and
// reader. Background 3 is chosen over the default 0 so that a lost BGIndex line would be noticed.
TEST(LinkDotsLevels, TheGeneratorWritesWinnableLevelsWithTheirBackgrounds) {
    const LevelRecipe recipe{
        .columns = 5, .rows = 5, .paths = 3, .removed = 1, .disabled = 1, .multis = 1, .portals = 1, .background = 3};
    const auto level = GenerateLevel(recipe, 77);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->multiConnectorsXY.size(), 1u);
    // One portal in the recipe means one pair of dots, stored as a single entry.
    EXPECT_EQ(level->portalsXY.size(), 1u);
    EXPECT_EQ(level->connectorsXY.size(), 3u);
    EXPECT_EQ(CheckLevel(*level, 4), "");
    EXPECT_TRUE(SolveLevel(*level).has_value());
    // The same level twice shows that the BGIndex line of the first record does not disturb the
    // start of the second.
    const std::string text = LevelsToText({*level, *level});
    const LevelTextRead read = ReadLevelText(text);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.levels.size(), 2u);
    EXPECT_EQ(read.levels[1].BGIndex, 3) << "every record carries its background";
    // Compares whole levels, so every random choice in the generator has to follow from the recipe
    // and the seed alone.
    EXPECT_EQ(GenerateLevel(recipe, 77), level) << "the same seed, the same level";
}

}  // namespace
}  // namespace games::CTemplate
