// Screwdriver's frame while a button drives the snapped screw in and out, the motor and the bit turning.
#include "games/common/testing/frame_bench.h"
#include "games/crafting/screwdriver/screwdriver.h"

namespace games::screwdriver {
namespace {

PLENIVO_FRAME_BENCH("Screwdriver", "driving a screw", {}, [](kit::testing::GameWorld& w, int frame) {
    auto* gm = ScrewdriverGameplayMan::instance.get();
    if (!gm) return;
    if (frame == 0) {
        // Straight onto the first screw of the socket shown: its zone takes the driver.
        auto* socket = gm->Sockets[static_cast<size_t>(gm->CurrentSocket())]->GetComponent<SocketManager>();
        gm->ScrewDriver->SetPosition(socket->_Screws.front()->transform()->position() + engine::Vector3(0, 10, 0));
        return;
    }
    // Hold one button for a second, then the other: the screw travels and the motor sound plays.
    const int button = (frame / 60) % 2;
    engine::Vector2 at =
        kit::testing::GameWorld::ScreenOf(gm->Buttons[static_cast<size_t>(button)]->transform()->position());
    if (frame % 60 == 0)
        w.input().PointerDown(0, at);
    else if (frame % 60 == 59)
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::screwdriver
