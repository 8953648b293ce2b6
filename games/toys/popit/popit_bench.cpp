// The pop-it's frame while a finger slides over its rows of bubbles.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/popit/popit.h"

namespace games::popit {
namespace {

PLENIVO_FRAME_BENCH("Popit Deluxe", "finger sliding over the bubbles", {}, [](kit::testing::GameWorld& w, int frame) {
    auto* m = PopItManager::ins.get();
    if (!m || !m->currentpopModel) return;
    engine::Vector2 c = kit::testing::GameWorld::ScreenOf(m->currentpopModel->transform()->position());
    engine::Vector2 at = c + engine::Vector2(300.f * std::sin(frame * 0.09f), 300.f * std::sin(frame * 0.023f));
    if (frame == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerMove(0, at);
    if (frame % 90 == 89) m->Rotate();
});

}  // namespace
}  // namespace games::popit
