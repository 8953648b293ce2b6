// The calculator's frame while a finger types "7 X 3 = C" round and round.
#include "games/common/testing/frame_bench.h"
#include "games/toys/calculator/calculator.h"

namespace games::calculator {
namespace {

PLENIVO_FRAME_BENCH("Calculator", "typing", {}, [](kit::testing::GameWorld& w, int frame) {
    static const char* const kKeys[] = {"Actual 7 Button", "Actual X Button", "Actual 3 Button", "Actual = Button",
                                        "Actual C Button"};
    engine::GameObject* key = w.Find(kKeys[(frame / 2) % 5]);
    if (!key) return;
    engine::Vector2 at = kit::testing::GameWorld::ScreenOf(key->GetComponent<engine::RectTransform>());
    if (frame % 2 == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::calculator
