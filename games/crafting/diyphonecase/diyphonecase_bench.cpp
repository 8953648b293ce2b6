// DIY Phone Case's frame while spraying with the phone's dose: thousands of dots a frame on each part.
#include "games/common/testing/frame_bench.h"
#include "games/crafting/diyphonecase/diyphonecase.h"

namespace games::diyphonecase {
namespace {

PLENIVO_FRAME_BENCH("DIY Phone Case", "spraying", {}, [](kit::testing::GameWorld& w, int frame) {
    auto* gm = DIYPhoneCaseUI::instance.get();
    if (!gm || !gm->sprayPainter) return;
    gm->sprayPainter->phoneSpray = true;
    const engine::Vector2 c = kit::testing::GameWorld::ScreenOf(gm->sprayPainter->paintableImages[0].get());
    const engine::Vector2 at = c + engine::Vector2(std::sin(frame * 0.07f) * 200.f, std::cos(frame * 0.05f) * 400.f);
    if (frame == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerMove(0, at);
});

}  // namespace
}  // namespace games::diyphonecase
