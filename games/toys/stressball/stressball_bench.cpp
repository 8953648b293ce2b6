// The stress ball's frame while a held finger slides over its bubbles, every bubble morphing.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/stressball/stressball.h"

namespace games::stressball {
namespace {

// Frame 0 presses and later frames only move, so the finger is never lifted.
PLENIVO_FRAME_BENCH("Stress Ball", "finger held and sliding over the bubbles", {},
                    [](kit::testing::GameWorld& w, int frame) {
                        auto* tree = w.game();
                        auto* m = tree ? tree->GetComponent<SphereDeformationManager>() : nullptr;
                        if (!m || !m->parentSphere) return;
                        engine::Vector2 c = kit::testing::GameWorld::ScreenOf(m->parentSphere->position());
                        // Starts 120 to the right of the ball's centre. The two rates differ,
                        // about 63 frames a cycle across and 48 up and down, so the path keeps
                        // crossing new spots instead of retracing one circle.
                        engine::Vector2 at =
                            c + engine::Vector2(120.f * std::cos(frame * 0.1f), 120.f * std::sin(frame * 0.13f));
                        if (frame == 0)
                            w.input().PointerDown(0, at);
                        else
                            w.input().PointerMove(0, at);
                    });

}  // namespace
}  // namespace games::stressball
