// The video toy's frame while a clip plays at the top tier: each new picture goes into the screen's
// texture (decoding runs on its own thread and is not counted here).
#include "games/common/testing/frame_bench.h"
#include "games/toys/videos/videos.h"

namespace games::videos {
namespace {

PLENIVO_FRAME_BENCH("Satisfying Videos", "a clip playing", [](kit::testing::GameWorld& w) {
    w.RunUntil(
        [] {
            auto* m = VideoManager::ins.get();
            return m && m->videoPlayer->isPlaying();
        },
        600);
});

}  // namespace
}  // namespace games::videos
