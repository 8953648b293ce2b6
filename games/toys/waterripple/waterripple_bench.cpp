// The water ripple's frame with three ripples spreading and a new drop every ten frames, the mask
// camera drawing the rocks each frame.
#include "games/common/testing/frame_bench.h"
#include "games/toys/waterripple/waterripple.h"

namespace games::waterripple {
namespace {

PLENIVO_FRAME_BENCH("Water Ripple", "three ripples and a drop every ten frames", {},
                    [](kit::testing::GameWorld& w, int frame) {
                        const engine::Vector2 at{200.f + (frame * 37) % 700, 300.f + (frame * 53) % 1300};
                        if (frame % 10 == 0)
                            w.input().PointerDown(0, at);
                        else if (frame % 10 == 1)
                            w.input().PointerUp(0, at);
                    });

}  // namespace
}  // namespace games::waterripple
