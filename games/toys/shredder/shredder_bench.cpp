// The shredder's frame at its busiest: a page being cut (slot picture, pile, burst, motor) while
// the next page is already dragged about.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/shredder/shredder.h"

namespace games::shredder {
namespace {

PLENIVO_FRAME_BENCH(
    "Paper Shredder", "shredding a page",
    [](kit::testing::GameWorld& w) {
        if (auto* m = PaperGameManager::Instance.get()) m->PageCutting();
        w.RunFor(2.5f);  // the pile rising, bits flying
    },
    [](kit::testing::GameWorld& w, int frame) {
        if (auto* m = PaperGameManager::Instance.get(); m && frame % 300 == 0) m->PageCutting();
        const engine::Vector2 at{540.f + 300.f * std::sin(frame * 0.05f), 500.f + 200.f * std::sin(frame * 0.031f)};
        if (frame == 0)
            w.input().PointerDown(0, {540, 200});
        else
            w.input().PointerMove(0, at);
    });

}  // namespace
}  // namespace games::shredder
