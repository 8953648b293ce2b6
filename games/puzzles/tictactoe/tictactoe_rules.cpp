/*
 * Recognizes full lines and searches for the computer's move. One table of eight lines feeds both
 * win tests, so its order decides which line is reported when two are full. FindBestMove puts the
 * computer's mark in each blank cell in turn and asks Minimax for the outcome, which recurses with
 * the sides alternating. Both write their trial marks into the caller's board and take each one
 * back before going on.
 */
#include "games/puzzles/tictactoe/tictactoe_rules.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace games::tictactoe {

namespace {

// The blank that resetting, the empty test and the random move use; the search takes its blank
// from the rules object, so the two have to be the same symbol.
constexpr char16_t kBlank = u'_';

struct Line {
    int cells[3][2];
    const char* type;
    int index;
};

// The order the game tests its lines in.
constexpr Line kLines[] = {
    {{{0, 0}, {0, 1}, {0, 2}}, "row", 0},      {{{1, 0}, {1, 1}, {1, 2}}, "row", 1},
    {{{2, 0}, {2, 1}, {2, 2}}, "row", 2},      {{{0, 0}, {1, 0}, {2, 0}}, "column", 0},
    {{{0, 1}, {1, 1}, {2, 1}}, "column", 1},   {{{0, 2}, {1, 2}, {2, 2}}, "column", 2},
    {{{0, 0}, {1, 1}, {2, 2}}, "diagonal", 1}, {{{0, 2}, {1, 1}, {2, 0}}, "diagonal", 0},
};

char16_t At(const Board& board, const int (&cell)[2]) {
    return board[static_cast<size_t>(cell[0])][static_cast<size_t>(cell[1])];
}

// True for three blanks as well; both callers have to sort those out themselves.
bool AllEqual(const Board& board, const Line& line) {
    const char16_t a = At(board, line.cells[0]);
    return a == At(board, line.cells[1]) && a == At(board, line.cells[2]);
}

// A symbol as the log shows it.
std::string Narrow(char16_t c) { return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?"); }

// The tests count these lines by their text, spacing included.
void LogMove(const char* what, const Move& move, char16_t bot) {
    engine::Log::Info(std::string(what) + std::to_string(move.row) + " " + std::to_string(move.col) +
                      "    character: " + Narrow(bot));
}

}  // namespace

Board TicTacToeRules::ResetBoard() {
    Board board;
    for (auto& row : board) row.fill(kBlank);
    return board;
}

bool TicTacToeRules::IsThereMovesLeft(const Board& board, const GameInitializationRules& rules) {
    for (const auto& row : board)
        for (char16_t c : row)
            if (c == rules.getBlankspace()) return true;
    return false;
}

bool TicTacToeRules::IsBoardEmpty(const Board& board) {
    for (const auto& row : board)
        for (char16_t c : row)
            if (c != kBlank) return false;
    return true;
}

int TicTacToeRules::WinConditions(const Board& board, const GameInitializationRules& rules, std::string& lineType,
                                  int& lineIndex) {
    // Cleared first, so a board without any line of equal cells reports "" and -1 whatever the
    // caller passed in.
    lineType.clear();
    lineIndex = -1;
    for (const Line& line : kLines) {
        if (!AllEqual(board, line)) continue;
        lineType = line.type;
        lineIndex = line.index;
        // Three blanks match neither symbol and the loop goes on with their name left in lineType.
        // A result of 0 can therefore come with a name, and only the score tells whether somebody
        // won.
        const char16_t c = At(board, line.cells[0]);
        if (c == rules.getBot()) return rules.getUnitScore();
        if (c == rules.getPlayer()) return -rules.getUnitScore();
    }
    return 0;
}

int TicTacToeRules::WinConditions(const Board& board, const GameInitializationRules& rules) {
    for (const Line& line : kLines) {
        if (!AllEqual(board, line)) continue;
        const char16_t c = At(board, line.cells[0]);
        if (c == kBlank) continue;
        return c == rules.getBot() ? rules.getUnitScore() : -rules.getUnitScore();
    }
    return 0;
}

// Scores a position for the computer, which is to move when isMax is set; depth counts the plies
// since the candidate mark. alpha and beta are copies, so a bound tightened here reaches later
// children but not the caller.
int TicTacToeRules::Minimax(Board& board, int depth, bool isMax, const GameInitializationRules& rules, int alpha,
                            int beta) const {
    const int score = WinConditions(board, rules);
    // A quicker win scores higher, a later loss less badly.
    if (score == rules.getUnitScore()) return score - depth;
    // A loss at depth 1 gives 1 - 10 = -9, one at depth 3 gives -7, so the search puts off a loss
    // it cannot avoid.
    if (score == -rules.getUnitScore()) return depth + score;
    // Checked after the wins, so even a limit of 0 sees a line the candidate mark completes. Here
    // score can only be 0.
    if (depth >= difficulty) return score;
    // Without this a full board would skip both loops and return INT_MIN or INT_MAX as its score.
    if (!IsThereMovesLeft(board, rules)) return 0;

    const char16_t blank = rules.getBlankspace();
    int best = isMax ? INT_MIN : INT_MAX;
    for (auto& row : board) {
        for (char16_t& cell : row) {
            if (cell != blank) continue;
            cell = isMax ? rules.getBot() : rules.getPlayer();
            const int value = Minimax(board, depth + 1, !isMax, rules, alpha, beta);
            // Restored before the cuts below, since they return from the middle of the loops.
            cell = blank;
            if (isMax) {
                best = std::max(best, value);
                alpha = std::max(alpha, best);
                if (alpha > beta) return best;
            } else {
                best = std::min(best, value);
                beta = std::min(beta, best);
                if (beta < alpha) return best;
            }
        }
    }
    return best;
}

Move TicTacToeRules::FindBestMove(Board& board, const GameInitializationRules& rules) const {
    // An empty board skips the search, so openings vary; every other position gets the same answer
    // each time.
    if (IsBoardEmpty(board)) {
        const Move move = GetRandomMove(board);
        LogMove("AI move (random start): ", move, rules.getBot());
        return move;
    }
    int best = INT_MIN;
    Move move(-1, -1);
    const char16_t blank = rules.getBlankspace();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            char16_t& cell = board[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (cell != blank) continue;
            cell = rules.getBot();
            // Each candidate gets the whole window, far wider than any score, so its value is
            // exact and can be compared with the others. The player moves next, hence false.
            const int value = Minimax(board, 0, false, rules, -1000, 1000);
            cell = blank;
            // Strictly greater, so the first of equal cells in reading order is kept. On a full
            // board nothing is tried and the move stays (-1, -1).
            if (value > best) {
                best = value;
                move = Move(r, c);
            }
        }
    }
    LogMove("AI move: ", move, rules.getBot());
    return move;
}

Move TicTacToeRules::GetRandomMove(const Board& board) {
    std::vector<Move> blanks;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (board[static_cast<size_t>(r)][static_cast<size_t>(c)] == kBlank) blanks.emplace_back(r, c);
    if (blanks.empty()) return Move(-1, -1);
    return blanks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(blanks.size())))];
}

}  // namespace games::tictactoe
