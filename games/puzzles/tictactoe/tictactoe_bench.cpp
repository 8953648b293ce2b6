// Tic Tac Toe's frame at its busiest: a tap on every square in turn while the computer thinks,
// marks fade in and finished games clear.
#include "games/common/testing/frame_bench.h"
#include "games/puzzles/tictactoe/tictactoe.h"

namespace games::tictactoe {
namespace {

PLENIVO_FRAME_BENCH("Tic Tac Toe", "playing", {}, [](kit::testing::GameWorld& w, int frame) {
    TicTacToe_GM* gm = TicTacToe_GM::Instance.get();
    if (!gm || gm->squares.size() < 9) return;
    const int k = (frame / 2) % 9;
    engine::Vector2 at =
        kit::testing::GameWorld::ScreenOf(gm->squares[static_cast<size_t>(k)]->transform()->position());
    if (frame % 2 == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::tictactoe
