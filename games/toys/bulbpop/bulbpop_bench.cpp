// The bulb field at its fullest: the fastest rate, the slowest fall, bulbs bursting into shards.
#include "games/common/testing/frame_bench.h"
#include "games/toys/bulbpop/bulbpop.h"

namespace games::bulbpop {
namespace {

PLENIVO_FRAME_BENCH(
    "Bulb Pop", "full field at the fastest rate, bursting",
    [](kit::testing::GameWorld& w) {
        auto* m = poppers::BalloonManager::instance.get();
        if (!m) return;
        m->FrequencySlider->SetValue(200);
        m->SpeedSlider->SetValue(1);
        w.RunUntil([m] { return m->liveItemCount() >= m->maxLiveItems; }, 60 * 60);
    },
    [](kit::testing::GameWorld&, int frame) {
        auto* m = poppers::BalloonManager::instance.get();
        if (!m || frame % 6) return;
        for (engine::GameObject* go : m->LiveItems())
            if (auto* b = go->GetComponent<BulbScript>(); b && !b->_pop) {
                b->OnMouseDown();
                break;
            }
    });

}  // namespace
}  // namespace games::bulbpop
