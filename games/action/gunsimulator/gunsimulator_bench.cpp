// The gun simulator at its busiest: the machine gun held down, a shot and a casing every frame, the
// casings of the last half second in flight and a shake per shot.
#include "engine/prefs/prefs.h"
#include "games/action/gunsimulator/gunsimulator.h"
#include "games/action/gunsimulator/gunsimulator_art.h"
#include "games/action/gunsimulator/weapons.h"
#include "games/common/testing/frame_bench.h"

namespace games::gunsimulator {
namespace {

engine::Vector2 OnWeapon() {
    auto* gm = GameManager_GunGame::Instance.get();
    auto* g = gm->instantiatedPrefab->GetComponent<GunBehaviour>();
    return kit::testing::GameWorld::ScreenOf(g->transform()->TransformPoint({g->hitCentre.x, g->hitCentre.y, 0}));
}

PLENIVO_FRAME_BENCH(
    "Gun Simulator", "machine gun held, casings in flight",
    [](kit::testing::GameWorld& w) {
        engine::PlayerPrefs::SetInt("GunUnlock", 1);
        auto* gm = GameManager_GunGame::Instance.get();
        gm->UnlockAllShapes();
        w.TapRect(gm->popModelsButtons[art::kMachineGun].get());
        w.RunFor(0.4f);
        w.Press(OnWeapon());
        w.RunFor(1.f);
    },
    [](kit::testing::GameWorld& w, int frame) {
        // Past a magazine the gun reloads for a second; a fresh press keeps it firing at once after.
        if (frame % 200 == 199) {
            w.Release(OnWeapon());
            w.Frame();
            w.Press(OnWeapon());
        }
    });

}  // namespace
}  // namespace games::gunsimulator
