// The bubble field at its fullest: the fastest rate, the slowest drift, the field at its bound,
// with a finger tapping through it.
#include "games/common/families/poppers.h"
#include "games/common/testing/frame_bench.h"

namespace games::bubbleburst {
namespace {

PLENIVO_FRAME_BENCH(
    "Bubble Burst", "full field at the fastest rate, tapped",
    [](kit::testing::GameWorld& w) {
        auto* m = poppers::BalloonManager::instance.get();
        if (!m) return;
        m->FrequencySlider->SetValue(200);
        m->SpeedSlider->SetValue(1);
        w.RunUntil([m] { return m->liveItemCount() >= m->maxLiveItems; }, 60 * 60);
    },
    [](kit::testing::GameWorld& w, int frame) {
        if (frame % 20 == 0)
            w.input().PointerDown(0, {540.f + 300.f * ((frame / 20) % 3 - 1), 500.f + 40.f * (frame % 7)});
        if (frame % 20 == 1) w.input().PointerUp(0, {540.f, 500.f});
    });

}  // namespace
}  // namespace games::bubbleburst
