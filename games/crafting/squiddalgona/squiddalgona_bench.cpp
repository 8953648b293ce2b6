// Squid Dalgona's frame at its busiest: the needle drawn round the groove on the 1 kHz physics step,
// its trail growing by about seventeen points a frame up to a long cut's ten thousand.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/crafting/squiddalgona/squiddalgona.h"
#include "games/crafting/squiddalgona/squiddalgona_rules.h"

namespace games::squiddalgona {
namespace {

using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

struct Hold {
    Vector2 grip, tipScreen;
    int k = 0, step = 1;
    int frames = 0;
};
Hold hold;
constexpr int kShape = 2;  // the star

// Takes the needle at home by its shaft.
void Grab(GameWorld& w, SquidGameManager* gm) {
    SquidDragAndDrop* needle = gm->Needle(kShape);
    const Vector3 tip = needle->tip()->position();
    hold.grip = GameWorld::ScreenOf(tip + needle->transform()->up() * 1.6f);
    w.Press(hold.grip);
    hold.grip += Vector2(0, 30);
    w.Move(hold.grip);
    hold.tipScreen = GameWorld::ScreenOf(tip);
    hold.k = Shape(kShape).startIndex;
    hold.step = 1;
    hold.frames = 0;
}

PLENIVO_FRAME_BENCH(
    "Squid Dalgona", "the needle cutting round the star, its trail long",
    [](GameWorld& w) {
        auto* gm = SquidGameManager::ins.get();
        if (!gm) return;
        gm->GenerateCustomShape(kShape);
        w.Frame();
        Grab(w, gm);
    },
    [](GameWorld& w, int) {
        auto* gm = SquidGameManager::ins.get();
        if (!gm) return;
        const ShapeOutline& s = Shape(kShape);
        // Round the groove and back again, short of the finish; a player's ten-second cut (its trail
        // near ten thousand points), then the needle is lifted and taken again.
        if (++hold.frames > 600) {
            w.input().PointerUp(0, hold.grip);
            w.Frame();
            gm->Needle(kShape)->ResetNeedle();
            Grab(w, gm);
        }
        if (hold.k + hold.step > s.finishIndex - 20 || hold.k + hold.step < s.startIndex) hold.step = -hold.step;
        hold.k += hold.step;
        const Vector3 at = gm->transform()->position() +
                           Vector3(s.line[static_cast<size_t>(hold.k)].x, s.line[static_cast<size_t>(hold.k)].y, 0);
        w.input().PointerMove(0, hold.grip + (GameWorld::ScreenOf(at) - hold.tipScreen));
    });

}  // namespace
}  // namespace games::squiddalgona
