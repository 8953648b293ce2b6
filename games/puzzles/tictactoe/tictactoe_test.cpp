// Tic Tac Toe played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/tictactoe/tictactoe.h"

#include <cmath>

#include "games/common/testing/game_test.h"

namespace games::tictactoe {
namespace {

using engine::Color;
using engine::PlayerPrefs;
using engine::Vector3;
using kit::testing::GameWorld;

// Holds the simulated app and a shortcut to the running game's manager. gm stays null until Enter
// has run, so a test calls Enter before it touches the board.
class TicTacToeTest : public ::testing::Test {
protected:
    // Enters with the designer's depth limit set to difficulty.
    void Enter(int difficulty = 6) {
        // The template is changed before the game is entered, so the running copy starts out with
        // the wanted depth.
        ASSERT_TRUE(w.EditTemplate("Tic Tac Toe", [difficulty](engine::GameObject* root) {
            root->GetComponent<TicTacToe_GM>()->difficulty = difficulty;
        }));
        ASSERT_NE(w.EnterFromTile("Tic Tac Toe"), nullptr) << w.failure();
        gm = TicTacToe_GM::Instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->squares.size(), 9u);
    }
    // Takes the squares' own numbering from 1 to 9 and shifts it to the list's index from 0.
    Vector3 SquareAt(int index) const { return gm->squares[static_cast<size_t>(index - 1)]->transform()->position(); }
    void TapSquare(int index) { w.TapWorld(SquareAt(index)); }
    // Taps a square and waits out the computer's answer.
    void Play(int index) {
        TapSquare(index);
        // Clicks come back once the computer has answered. A move that ends the game brings up the
        // result instead, so either one stops the wait.
        w.RunUntil([this] { return gm->clicksActive || GameOver(); }, 120);
    }
    // True only while the result is on show. The label goes off again when the next game begins,
    // so check it before running the clock past the pause.
    bool GameOver() const { return gm->gameStatusText->gameObject()->activeSelf(); }
    // Counts the board's children whose name contains the given text. The squares are children
    // too, but names such as Square1 match neither of the texts used here.
    int Marks(const char* name) const {
        int n = 0;
        for (int i = 0; i < gm->squaresParent->childCount(); ++i)
            if (gm->squaresParent->GetChild(i)->gameObject()->name.find(name) != std::string::npos) ++n;
        return n;
    }
    // The list keeps growing, so a test compares the size before and after a tap.
    size_t Pulses() { return platform::Services::Get().simHaptics()->pulses.size(); }

    // Where a bar lies on the board's plane.
    static bool SamePlace(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.01f; }

    GameWorld w;
    TicTacToe_GM* gm = nullptr;
};

TEST_F(TicTacToeTest, APlayerWinLaysTheBarCountsTheWinAndThePlayerOpensAgain) {
    Enter(0);  // at depth 0 the computer sees only its own wins: it answers in the first free square
    Play(5);
    EXPECT_EQ(gm->board[0][0], u'o');
    Play(3);
    EXPECT_EQ(gm->board[0][1], u'o');
    EXPECT_FALSE(GameOver());
    Play(7);  // the anti-diagonal
    ASSERT_TRUE(GameOver());
    EXPECT_EQ(gm->gameStatusText->text, "You Won");
    // A count of exactly 1 depends on the preferences being empty when the test starts.
    EXPECT_EQ(PlayerPrefs::GetInt("wins"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("loses"), 0);
    EXPECT_EQ(gm->lastWinner, TicTacToe_GM::Seed::CROSS);
    engine::GameObject* bar = w.Find("WinningBar(Clone)");
    ASSERT_NE(bar, nullptr);
    // The line climbs from the bottom left square to the top right one, which is a turn of 45
    // degrees, and its middle is square 5.
    EXPECT_NEAR(bar->transform()->eulerAngles().z, 45.f, 0.1f);
    EXPECT_TRUE(SamePlace(bar->transform()->position(), SquareAt(5)));
    EXPECT_EQ(w.log().Count("Main diagonal bar position: "), 1);
    // Taps during the result place nothing.
    TapSquare(9);
    // Square 9 was still free, with noughts on 1 and 2 and crosses on 3, 5 and 7, so a blank here
    // shows that the tap was ignored.
    EXPECT_EQ(gm->board[2][2], u'_');
    // Runs past the result pause, so the checks below describe the next game.
    w.RunFor(2.1f);
    EXPECT_FALSE(GameOver());
    EXPECT_TRUE(gm->clicksActive);
    EXPECT_EQ(Marks("(Clone)"), 0) << "marks and bar gone";
    EXPECT_TRUE(TicTacToeRules::IsBoardEmpty(gm->board)) << "the player opens after a win";
    // The squares marked in the last game have to be available again as well.
    for (auto& square : gm->squares) EXPECT_TRUE(square->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(TicTacToeTest, TheComputerWinsOpensTheNextGameAtOnceAndTapsInItsPauseOnlySound) {
    Enter();
    // TapSquare is used instead of Play because the next checks need the moment before the
    // computer answers.
    TapSquare(2);
    // In the computer's pause a tap places nothing but still sounds and pulses.
    const size_t pulses = Pulses();
    const long voices = GameWorld::Count().voices;
    EXPECT_FALSE(gm->clicksActive);
    TapSquare(4);
    EXPECT_EQ(gm->board[1][0], u'_');
    EXPECT_EQ(Pulses(), pulses + 1) << "one pulse for one tap, though touch and mouse both report it";
    EXPECT_GT(GameWorld::Count().voices, voices);
    w.RunUntil([this] { return gm->clicksActive; }, 120);
    EXPECT_EQ(Marks("Nought"), 1);
    // Poor play: the computer completes a line of its own.
    for (int guard = 0; guard < 5 && !GameOver(); ++guard) {
        for (int index = 1; index <= 9; ++index) {
            // Finds the first free square in reading order. Index 6, for example, is row 1 and
            // column 2.
            if (gm->board[static_cast<size_t>((index - 1) / 3)][static_cast<size_t>((index - 1) % 3)] != u'_') continue;
            // Never block: play the free square the computer's search likes least.
            Play(index);
            break;
        }
    }
    ASSERT_TRUE(GameOver());
    // This one is an assertion because the rest of the test only makes sense if the computer won
    // and therefore opens the next game.
    ASSERT_EQ(gm->gameStatusText->text, "AI Won");
    EXPECT_EQ(PlayerPrefs::GetInt("loses"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("wins"), 0);
    EXPECT_NE(w.Find("WinningBar(Clone)"), nullptr);
    // After the computer's win the remaining squares take no mark.
    const Board before = gm->board;
    // Taps occupied and free squares alike, and the whole board is compared with the copy taken
    // before.
    for (int index = 1; index <= 9; ++index) TapSquare(index);
    EXPECT_EQ(gm->board, before);
    w.RunFor(2.05f);
    EXPECT_FALSE(GameOver());
    int noughts = 0, blanks = 0;
    for (const auto& row : gm->board)
        for (char16_t c : row) {
            // Each comparison adds 0 or 1. One nought and eight blanks make up nine cells, which
            // leaves no room for a cross.
            noughts += c == u'o';
            blanks += c == u'_';
        }
    EXPECT_EQ(noughts, 1) << "the computer opened the new game on a random cell";
    EXPECT_EQ(blanks, 8);
    // The scene has to agree with the board array: one new nought, and none left over from the
    // last game.
    EXPECT_EQ(Marks("Nought(Clone)"), 1);
    EXPECT_TRUE(gm->clicksActive);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(TicTacToeTest, BestPlayOnBothSidesDrawsWithTheLosingSoundAndNoCount) {
    Enter();
    // The cross is named first, so the advisor searches on behalf of the player.
    const GameInitializationRules crosses(u'x', u'o', u'_');
    TicTacToeRules advisor;
    while (!GameOver()) {
        // The search works on a copy, so whatever it does to its argument leaves the running game
        // alone.
        Board board = gm->board;
        const Move m = advisor.FindBestMove(board, crosses);
        ASSERT_FALSE(m.IsNone());
        // Turns a row and column from 0 into a square number from 1: row 1, column 2 gives 3 + 2 +
        // 1 = 6.
        Play(3 * m.row + m.col + 1);
    }
    EXPECT_EQ(gm->gameStatusText->text, "Draw");
    EXPECT_EQ(w.log().Count("Draw"), 1);
    EXPECT_EQ(gm->lastWinner, TicTacToe_GM::Seed::EMPTY);
    // Checks for the key itself, since a stored zero would also mean that the draw had written a
    // count.
    EXPECT_FALSE(PlayerPrefs::HasKey("wins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("loses"));
    EXPECT_EQ(w.Find("WinningBar(Clone)"), nullptr);
    w.RunFor(2.05f);
    EXPECT_TRUE(TicTacToeRules::IsBoardEmpty(gm->board)) << "the player opens after a draw";
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(TicTacToeTest, BarsLieOnTheirLinesAndAMissingBarIsLoggedNotFatal) {
    Enter();
    // Rows and columns count from 0 here, so row 1 is squares 4 to 6 and the bar belongs midway
    // between its ends.
    gm->SpawnWinningBar("row", 1);
    engine::GameObject* bar = w.Find("WinningBar(Clone)");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(SamePlace(bar->transform()->position(), (SquareAt(4) + SquareAt(6)) * 0.5f));
    EXPECT_EQ(w.log().Count("Row 1 bar position: "), 1);
    EXPECT_EQ(w.log().Count("Square 8 position: "), 1);
    // The bar must be gone at once, or the next search by the same name could find this one.
    engine::Object::DestroyImmediate(bar);
    // Column 2 holds squares 3, 6 and 9, and the bar has to stand upright.
    gm->SpawnWinningBar("column", 2);
    bar = w.Find("WinningBar(Clone)");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(SamePlace(bar->transform()->position(), (SquareAt(3) + SquareAt(9)) * 0.5f));
    EXPECT_NEAR(bar->transform()->eulerAngles().z, 90.f, 0.1f);
    engine::Object::DestroyImmediate(bar);

    gm->winningBarPrefab = nullptr;
    gm->SpawnWinningBar("row", 0);
    EXPECT_EQ(w.log().Count("Winning bar prefab is not assigned!"), 1);
    // This check also relies on the column's bar having been destroyed above.
    EXPECT_EQ(w.Find("WinningBar(Clone)"), nullptr);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(TicTacToeTest, TheWonBoardShowsCrossesNoughtsTheGoldenBarAndTheResult) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter(0);
    Play(5);
    Play(3);
    Play(7);
    // The wait is also short enough to stay inside the result pause, so the won board and the
    // label are still there for the picture.
    w.RunFor(0.6f);  // the bar has faded in
    auto shot = w.Screenshot("tictactoe_won.png");
    using kit::testing::AroundWorld;
    using kit::testing::Region;
    // Half the step from square 5 to square 3 lands on the bar between two crosses, clear of their
    // centres.
    const Vector3 centre = SquareAt(5), offset = (SquareAt(3) - centre) * 0.5f;
    // The sample points avoid overlaps: the nought is read left of its hollow centre, the cross on
    // the arm that the bar does not cover, and the board below the centre of the empty square 8.
    EXPECT_TRUE(kit::testing::RegionsAre(
        *shot,
        {Region{"the nought in the top left corner", AroundWorld(SquareAt(1) + Vector3(-0.66f, 0, 0), 6),
                Color(0.16f, 0.62f, 0.72f)},
         Region{"the cross's stroke", AroundWorld(SquareAt(3) + Vector3(-0.5f, 0.5f, 0), 5),
                Color(0.94f, 0.36f, 0.38f)},
         Region{"the golden bar on the anti-diagonal", AroundWorld(centre + offset, 6), Color(1.f, 0.78f, 0.22f), 0.2f},
         Region{"the cream board", AroundWorld(SquareAt(8) + Vector3(0, -1.15f, 0), 6), Color(0.97f, 0.95f, 0.89f)},
         Region{"the sky above the board", AroundWorld({0, 6.5f, 0}, 20), Color(0.66f, 0.83f, 0.93f)}}));
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the dark result text", kit::testing::AroundUI(gm->gameStatusText.get(), 14),
                                       Color(0.16f, 0.2f, 0.34f), 0.2f, 0.1f}));
}

}  // namespace
}  // namespace games::tictactoe
