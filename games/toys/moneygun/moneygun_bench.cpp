// The money gun's frame while a finger holds and sweeps it, firing bills.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/moneygun/moneygun.h"

namespace games::moneygun {
namespace {

PLENIVO_FRAME_BENCH(
    "Money Gun", "firing while turning",
    [](kit::testing::GameWorld& w) {
        w.input().PointerDown(0, kit::testing::GameWorld::ScreenOf(w.Find("Gun")->transform()->position()));
    },
    [](kit::testing::GameWorld& w, int frame) {
        engine::Vector2 at = kit::testing::GameWorld::ScreenOf(w.Find("Gun")->transform()->position());
        w.input().PointerMove(0, at + engine::Vector2{60 * std::sin(frame * 0.1f), 30 * std::cos(frame * 0.07f)});
    });

}  // namespace
}  // namespace games::moneygun
