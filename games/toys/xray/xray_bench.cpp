// The scanner's frame while a finger drags it around over a character.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/xray/xray.h"

namespace games::xray {
namespace {

PLENIVO_FRAME_BENCH(
    "X-Ray Scanner", "scanner dragged over a character",
    [](kit::testing::GameWorld& w) {
        UIScreenManager::Instance->StartScanning(0);
        UIScreenManager::Instance->device->transform()->SetPosition({0, 2, 0});
        w.input().PointerDown(0, kit::testing::GameWorld::ScreenOf({0, 2, 0}));
    },
    [](kit::testing::GameWorld& w, int frame) {
        engine::Vector2 at = kit::testing::GameWorld::ScreenOf({0, 2, 0});
        w.input().PointerMove(0, at + engine::Vector2{150 * std::sin(frame * 0.1f), 75 * std::cos(frame * 0.07f)});
    });

}  // namespace
}  // namespace games::xray
