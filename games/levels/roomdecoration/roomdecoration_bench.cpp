// Room Decoration's frame at its busiest: the shop open on a category, its cards popping in again and
// again as the player taps one spot after another, the markers bobbing.
#include "games/common/testing/frame_bench.h"
#include "games/levels/roomdecoration/roomdecoration.h"

namespace games::roomdecoration {
namespace {

PLENIVO_FRAME_BENCH("Room Decoration", "shopping", {}, [](kit::testing::GameWorld&, int frame) {
    auto* gm = RoomDecorationManager::ins.get();
    if (!gm || frame % 20 != 0) return;
    static const char* kSpots[] = {"television", "carpet", "coffee_table", "couch", "plant", "lamp"};
    auto shops = engine::FindObjectsOfType<RoomDecorationCategoryShopUI>(true);
    if (!shops.empty()) shops.front()->ShowCategory(kSpots[(frame / 20) % 6]);
});

}  // namespace
}  // namespace games::roomdecoration
