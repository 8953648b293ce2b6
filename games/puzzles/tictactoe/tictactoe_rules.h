#pragma once
// Tic-tac-toe's board, its win tests and the computer's choice of move: a random cell on an empty
// board, otherwise a depth-limited minimax search with alpha-beta cuts over the one board, in place.
#include <array>
#include <string>

namespace games::tictactoe {

// Indexed [row][column], row 0 at the top.
using Board = std::array<std::array<char16_t, 3>, 3>;

class GameInitializationRules {
public:
    GameInitializationRules(char16_t bot, char16_t player, char16_t blankspace)
        : bot(bot), player(player), blankspace(blankspace) {}

    char16_t getBot() const { return bot; }
    char16_t getPlayer() const { return player; }
    char16_t getBlankspace() const { return blankspace; }
    int getUnitScore() const { return unitScore; }

private:
    char16_t bot;
    char16_t player;
    char16_t blankspace;
    int unitScore = 10;  // the value of a won line
};

class Move {
public:
    Move(int row, int col) : row(row), col(col) {}
    bool IsNone() const { return row < 0 || col < 0; }
    bool operator==(const Move&) const = default;

    int row;
    int col;
};

// The search and its depth limit; a plain object so that the rules are played without a world.
class TicTacToeRules {
public:
    int difficulty = 6;  // the search looks no deeper than this many plies

    static Board ResetBoard();
    static bool IsThereMovesLeft(const Board& board, const GameInitializationRules& rules);
    static bool IsBoardEmpty(const Board& board);
    // The game's test: the first line of three equal cells in the order rows, columns, main diagonal,
    // anti-diagonal (a line of blanks only names itself and the test goes on). +10 for the computer's
    // line, -10 for the player's, 0 for none; lineType "row", "column" or "diagonal" (1 main, 0 anti).
    static int WinConditions(const Board& board, const GameInitializationRules& rules, std::string& lineType,
                             int& lineIndex);
    // The search's evaluation: +10 when the first full line is the computer's, -10 for any other symbol.
    static int WinConditions(const Board& board, const GameInitializationRules& rules);

    int Minimax(Board& board, int depth, bool isMax, const GameInitializationRules& rules, int alpha, int beta) const;
    // The computer's move; the board is left as it was given.
    Move FindBestMove(Board& board, const GameInitializationRules& rules) const;
    // A blank cell drawn uniformly from the game's random stream; (-1, -1) on a full board.
    static Move GetRandomMove(const Board& board);
};

}  // namespace games::tictactoe
