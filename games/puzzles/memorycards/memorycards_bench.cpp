// Memory Cards' frame at its busiest: pairs turned one after another until the table is cleared,
// the confetti flies and all sixteen cards glide to new places, over and over.
#include <map>

#include "games/common/testing/frame_bench.h"
#include "games/puzzles/memorycards/memorycards.h"

namespace games::memorycards {
namespace {

PLENIVO_FRAME_BENCH(
    "Memory Cards", "clearing the table and dealing again", [](kit::testing::GameWorld& w) { w.RunFor(3.f); },
    [](kit::testing::GameWorld& w, int frame) {
        MemoryCardGame* gm = MemoryCardGame::instance.get();
        if (!gm || frame % 24 != 0) return;
        // The next card to turn: the open card's partner, else the first card still in play.
        engine::GameObject* next = nullptr;
        for (auto& c : gm->cards) {
            engine::GameObject* card = c.get();
            if (!card || card == gm->firstTile.get()) continue;
            if (!next) next = card;
            if (gm->firstTile && card->tag() == gm->firstTile->tag()) next = card;
        }
        if (next) w.TapWorld(next->transform()->position());
    });

}  // namespace
}  // namespace games::memorycards
