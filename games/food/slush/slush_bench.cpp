// The slush machine's frame at its busiest: a stream pouring from one machine after another with its
// particles flying into the glass, the glass moving between machines and the tanks' levels falling.
#include "games/common/testing/frame_bench.h"
#include "games/food/slush/slush.h"

namespace games::slush {
namespace {

void OpenTurn(kit::testing::GameWorld& w) {
    GM_SlushGame* game = GM_SlushGame::Instance.get();
    if (!game) return;
    w.RunUntil([&] { return game->IsGameStart && game->orderBookController->isOrderBookOpen; }, 240);
    w.TapWorld(game->orderBookController->transform()->position());
    w.RunUntil([&] { return !game->orderBookController->isOrderBookOpen; }, 120);
}

PLENIVO_FRAME_BENCH("Slush Machine", "streams pouring from machine to machine", OpenTurn,
                    [](kit::testing::GameWorld& w, int frame) {
                        GM_SlushGame* game = GM_SlushGame::Instance.get();
                        if (!game) return;
                        // Keep the glass from filling up (which would end the turn): a new turn every five pours.
                        if (game->currentFillIndex >= 5 && !game->IsAnySlushMachinePouring()) {
                            game->ResetGame();
                            OpenTurn(w);
                            return;
                        }
                        static bool down = false;
                        if (down) {
                            w.input().PointerUp(0, {540, 100});
                            down = false;
                            return;
                        }
                        if (game->IsAnySlushMachinePouring()) return;
                        SlushMachine* m = game->slushMachines[frame % 3].get();
                        if (m->IsSlushMachineEmpty()) m->ResetFill();
                        w.input().PointerDown(
                            0, kit::testing::GameWorld::ScreenOf(m->handleCollider->transform()->position()));
                        down = true;
                    });

}  // namespace
}  // namespace games::slush
