// The keyboard's frame while a finger types key after key: each press rays into the keys, pushes
// one, plays its sounds and its click animation, and redraws the screen's text.
#include "games/common/testing/frame_bench.h"
#include "games/toys/keyboard/keyboard.h"

namespace games::keyboard {
namespace {

PLENIVO_FRAME_BENCH("Keyboard", "typing a key every other frame", {}, [](kit::testing::GameWorld& w, int frame) {
    static const char* keys[] = {"q", "w", "e", "r", "t", "y", "Space", "a", "s", "d", "f", "g", "h", "j", "k", "l"};
    if (frame % 2 == 0) {
        engine::GameObject* key = w.Find(keys[(frame / 2) % 16]);
        if (key)
            w.input().PointerDown(
                0, kit::testing::GameWorld::ScreenOf(key->transform()->position() + engine::Vector3(0, 0.26f, 0)));
    } else {
        w.input().PointerUp(0, {0, 0});
    }
});

}  // namespace
}  // namespace games::keyboard
