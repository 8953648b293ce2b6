// The meter's frame while both thumbs charge it (kept below full, so the attempt never ends).
#include "games/common/testing/frame_bench.h"
#include "games/toys/recharge/recharge_yourself.h"

namespace games::recharge {
namespace {

PLENIVO_FRAME_BENCH(
    "Recharge Yourself", "both thumbs charging",
    [](kit::testing::GameWorld& w) {
        w.input().PointerDown(
            0, kit::testing::GameWorld::ScreenOf(w.Find("LeftPad")->GetComponent<engine::RectTransform>()));
        w.input().PointerDown(
            1, kit::testing::GameWorld::ScreenOf(w.Find("RightPad")->GetComponent<engine::RectTransform>()));
        w.RunFrames(60);
    },
    [](kit::testing::GameWorld& w, int) {
        auto* meter = w.game()->GetComponentInChildren<RechargeYourself>();
        if (meter && meter->meter() > 0.9f) meter->rechargingBar->SetValue(0.3f);
    });

}  // namespace
}  // namespace games::recharge
