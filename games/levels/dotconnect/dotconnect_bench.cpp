// Dot Connect's frame at its busiest: the largest board, cleared whole again and again, every dot
// shrinking away and a full board of new ones falling in.
#include "games/common/testing/frame_bench.h"
#include "games/levels/dotconnect/dotconnect.h"
#include "games/levels/dotconnect/dotconnect_flow.h"

namespace games::Pipweave {
namespace {

PLENIVO_FRAME_BENCH(
    "Dot Connect", "a board-wide clear of the largest board, every dot falling",
    [](kit::testing::GameWorld& w) {
        Database::SetLevelNumber(ShippedCatalog().LevelCount());
        if (SceneSwitcher* s = SceneSwitcher::Instance.get()) s->LoadGameplay();
        w.RunUntil([] { return GameManager::Instance && GameManager::Instance->started; }, 240);
        w.RunFor(1.5f);
    },
    [](kit::testing::GameWorld&, int) {
        DotBoard* board = DotBoard::Instance.get();
        if (board && !board->IsAnimating) board->ShuffleAllDots();
    });

}  // namespace
}  // namespace games::Pipweave
