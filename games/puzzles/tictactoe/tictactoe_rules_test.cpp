// The board's tests and the computer's choice of move, played without a world.
#include "games/puzzles/tictactoe/tictactoe_rules.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace games::tictactoe {
namespace {

// The computer plays noughts here as in the game, and the blank is the one ResetBoard writes.
const GameInitializationRules kRules(u'o', u'x', u'_');

// Rows top to bottom, e.g. "xo_" "_x_" "__o".
Board Parse(const char* rows) {
    // Reads exactly nine characters without checking the length; character 5 lands in row 1,
    // column 2.
    Board b = TicTacToeRules::ResetBoard();
    for (int i = 0; i < 9; ++i)
        b[static_cast<size_t>(i / 3)][static_cast<size_t>(i % 3)] = static_cast<char16_t>(rows[i]);
    return b;
}

TEST(TicTacToeRulesTest, TheGameTestNamesTheFirstFullLineAndWhoseItIs) {
    struct Case {
        const char* board;
        int score;
        std::string type;
        int index;
    };
    // The second board has two full rows, and row 1 is reported because it comes before row 2 in
    // the table. The last one is a draw, where no line may be named.
    const std::vector<Case> cases = {
        {"xxx"
         "oo_"
         "___",
         -10, "row", 0},
        {"oo_"
         "ooo"
         "xxx",
         10, "row", 1},
        {"x_o"
         "x_o"
         "_xo",
         10, "column", 2},
        {"xo_"
         "xo_"
         "x__",
         -10, "column", 0},
        {"o_x"
         "_ox"
         "x_o",
         10, "diagonal", 1},
        {"o_x"
         "_xo"
         "x_o",
         -10, "diagonal", 0},
        {"xox"
         "oxo"
         "oxo",
         0, "", -1},
    };
    for (const Case& c : cases) {
        // Values no line has, so a test that forgot to reset its outputs on the drawn board would
        // be caught.
        std::string type = "stale";
        int index = 99;
        EXPECT_EQ(TicTacToeRules::WinConditions(Parse(c.board), kRules, type, index), c.score) << c.board;
        EXPECT_EQ(type, c.type) << c.board;
        EXPECT_EQ(index, c.index) << c.board;
        // The search's evaluation has to agree with the game's test on all of these boards.
        EXPECT_EQ(TicTacToeRules::WinConditions(Parse(c.board), kRules), c.score) << c.board;
    }
    // A row of three blanks is no win, neither in the game's test nor in the search's evaluation.
    std::string type;
    int index = 0;
    // Only the score is checked: the blank top row and then the blank right column both match, so
    // the outputs end as "column" and 2 although nobody won.
    EXPECT_EQ(TicTacToeRules::WinConditions(Parse("___"
                                                  "xo_"
                                                  "ox_"),
                                            kRules, type, index),
              0);
    EXPECT_EQ(TicTacToeRules::WinConditions(Parse("___"
                                                  "xo_"
                                                  "ox_"),
                                            kRules),
              0);
    // The evaluation counts any other symbol's line against the computer.
    EXPECT_EQ(TicTacToeRules::WinConditions(Parse("zzz"
                                                  "oo_"
                                                  "___"),
                                            kRules),
              -10);
    EXPECT_TRUE(TicTacToeRules::IsBoardEmpty(TicTacToeRules::ResetBoard()));
    EXPECT_FALSE(TicTacToeRules::IsBoardEmpty(Parse("____x____")));
    // This board and the next differ in the last cell alone, so one blank is enough to count as a
    // move left.
    EXPECT_FALSE(TicTacToeRules::IsThereMovesLeft(Parse("xoxoxooxo"), kRules));
    EXPECT_TRUE(TicTacToeRules::IsThereMovesLeft(Parse("xoxoxoox_"), kRules));
}

TEST(TicTacToeRulesTest, TheComputerChoosesByItsDepthOnATableOfPositions) {
    engine::LogCapture log;
    struct Case {
        const char* what;
        const char* board;
        int difficulty;
        Move expected;
    };
    // The two depth 0 cases show what the limit does. A completed line is scored before the limit
    // is looked at, so the win at (0, 2) is still worth 10. Without one every candidate scores 0,
    // and the first blank, (0, 0), is kept though crosses threaten the bottom row. At depth 6
    // leaving (2, 1) open costs -9, so the block is found. In the fork position all four moves
    // score -9, and again the first is kept.
    const std::vector<Case> cases = {
        {"a win in the top row beats the block in the middle",
         "oo_"
         "xx_"
         "x__",
         6,
         {0, 2}},
        {"depth 0 still takes the win",
         "oo_"
         "xx_"
         "x__",
         0,
         {0, 2}},
        {"the block of the bottom row",
         "_o_"
         "___"
         "x_x",
         6,
         {2, 1}},
        {"depth 0 sees no threat: the first blank",
         "_o_"
         "___"
         "x_x",
         0,
         {0, 0}},
        {"against two crossed corners an edge, the first of four equal ones",
         "x__"
         "_o_"
         "__x",
         6,
         {0, 1}},
        {"a fork cannot be stopped, a move all the same",
         "x_x"
         "_o_"
         "x_o",
         6,
         {0, 1}},
        {"the centre answers a corner",
         "x__"
         "___"
         "___",
         6,
         {1, 1}},
        {"the only blank",
         "xox"
         "oxo"
         "ox_",
         6,
         {2, 2}},
    };
    for (const Case& c : cases) {
        TicTacToeRules rules;
        rules.difficulty = c.difficulty;
        Board board = Parse(c.board);
        // The search writes into the board it is given, so only a copy taken beforehand can show
        // that it was restored.
        const Board before = board;
        const Move first = rules.FindBestMove(board, kRules);
        EXPECT_EQ(first, c.expected) << c.what << ": got " << first.row << "," << first.col;
        EXPECT_EQ(board, before) << c.what << ": the search puts every cell back";
        EXPECT_EQ(rules.FindBestMove(board, kRules), first) << c.what << ": the same position, the same move";
    }
    // Two cases answer (0, 2) and each is searched twice, which makes four lines; another case
    // with that answer changes the count.
    EXPECT_EQ(log.Count("AI move: 0 2    character: o"), 4);
}

TEST(TicTacToeRulesTest, QuickerWinsScoreHigherAndLaterLossesLessBadly) {
    TicTacToeRules rules;
    // The winning cell scores 10 with the computer's mark in it; a win found later at most 8.
    Board win = Parse(
        "ooo"
        "xx_"
        "x__");
    // Noughts already hold the top row, so the score is 10 - 0 before any cross is tried.
    EXPECT_EQ(rules.Minimax(win, 0, false, kRules, -1000, 1000), 10);
    Board later = Parse(
        "o_o"
        "_x_"
        "x__");
    // Crosses move at ply 1, so noughts can fill the top row at ply 2 at the earliest: 10 - 2 = 8.
    // The test sets an upper bound because crosses may block.
    EXPECT_LE(rules.Minimax(later, 0, false, kRules, -1000, 1000), 8);
    // Against a fork every move loses at the next ply: 1 - 10.
    Board fork = Parse(
        "xox"
        "_o_"
        "x_o");
    // The cross at (1, 0) fills the left column at once.
    EXPECT_EQ(rules.Minimax(fork, 0, false, kRules, -1000, 1000), -9);
    // A player's line met three plies down scores 3 - 10, a computer's 10 - 3.
    Board lost = Parse(
        "_oo"
        "___"
        "xxx");
    // The line is found before isMax is read or a cell is tried, so in this call and the next only
    // the depth changes the score.
    EXPECT_EQ(rules.Minimax(lost, 3, true, kRules, -1000, 1000), -7);
    Board won = Parse(
        "ooo"
        "___"
        "xx_");
    EXPECT_EQ(rules.Minimax(won, 3, false, kRules, -1000, 1000), 7);
}

TEST(TicTacToeRulesTest, AnEmptyBoardOpensOnAnyOfTheNineCells) {
    engine::LogCapture log;
    // A fixed seed makes the 300 draws the same on every run, so the count of distinct cells below
    // cannot fail by chance now and then.
    engine::Random::InitState(36);
    TicTacToeRules rules;
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 300; ++i) {
        Board board = TicTacToeRules::ResetBoard();
        const Move m = rules.FindBestMove(board, kRules);
        ASSERT_FALSE(m.IsNone());
        seen.insert({m.row, m.col});
    }
    // Nine different cells in 300 draws also shows that neither the last row nor the last column
    // is left out of the draw.
    EXPECT_EQ(seen.size(), 9u);
    // One line for each call proves that the moves came from the random opening and not from the
    // search.
    EXPECT_EQ(log.Count("AI move (random start): "), 300);
    // With no blank to draw from, the answer is the (-1, -1) that IsNone recognizes.
    EXPECT_TRUE(TicTacToeRules::GetRandomMove(Parse("xoxoxooxo")).IsNone());
}

TEST(TicTacToeRulesTest, TwoPerfectSidesDrawEveryGame) {
    // The same search playing crosses against itself from each opening cell never loses a line.
    const GameInitializationRules crosses(u'x', u'o', u'_');
    // The default limit of 6 stops just short of the end on the first reply: the opening, the
    // candidate and six more plies fill eight of the nine cells, and an undecided board there
    // counts as 0.
    TicTacToeRules rules;
    for (int open = 0; open < 9; ++open) {
        Board board = TicTacToeRules::ResetBoard();
        // Noughts open here, so crosses answer first and the search never meets an empty board,
        // which would bring in a random move.
        board[static_cast<size_t>(open / 3)][static_cast<size_t>(open % 3)] = u'o';
        bool crossToMove = true;
        // Each pass fills one blank, so the loop ends after eight moves at the latest. kRules can
        // judge after either side's move, because swapping the roles changes only the sign of the
        // score.
        while (TicTacToeRules::IsThereMovesLeft(board, kRules) && TicTacToeRules::WinConditions(board, kRules) == 0) {
            // Each side searches with rules that name it as the bot, so both maximize their own
            // result.
            const Move m = rules.FindBestMove(board, crossToMove ? crosses : kRules);
            // Has to come before the write below, where -1 cast to size_t would index far outside
            // the board.
            ASSERT_FALSE(m.IsNone());
            board[static_cast<size_t>(m.row)][static_cast<size_t>(m.col)] = crossToMove ? u'x' : u'o';
            crossToMove = !crossToMove;
        }
        // A line for either side gives 10 or -10, so 0 after the loop means a full board without a
        // winner.
        EXPECT_EQ(TicTacToeRules::WinConditions(board, kRules), 0) << "opening " << open;
    }
}

}  // namespace
}  // namespace games::tictactoe
