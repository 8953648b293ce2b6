// Copy the colours at its busiest: the largest area of the first picture (the sky behind the apple)
// filling again and again, alone or together with the apple's.
#include "engine/core/core.h"
#include "games/cleaning/copycolor/copycolor.h"
#include "games/cleaning/copycolor/copycolor_palette.h"
#include "games/common/testing/frame_bench.h"

namespace games::copycolor {
namespace {

// The running game's manager, looked up once (a search of the scene would cost more than the frame).
CopyColorManager* Manager() {
    static engine::Ref<CopyColorManager> found;
    if (!found) found = engine::FindObjectOfType<CopyColorManager>();
    return found.get();
}

// Where colour `index` of the picture is on the screen (its representative pixel).
engine::Vector2 ColourOnScreen(int index) {
    auto* m = Manager();
    if (!m || !m->workingTexture) return {};
    const Vector2Int p = m->currentLevel->precomputedRepresentativePixels[index].ToVector2Int();
    engine::Vector3 c[4];
    m->outlineImage->rectTransform()->GetWorldCorners(c);
    return {c[0].x + (p.x + 0.5f) / m->workingTexture->width() * (c[2].x - c[0].x),
            c[0].y + (p.y + 0.5f) / m->workingTexture->height() * (c[2].y - c[0].y)};
}

void SelectSky(kit::testing::GameWorld& w) {
    w.RunFor(1.2f);  // the hand has started
    if (auto* m = Manager()) m->OnColorSelected(0);
}

void Tap(kit::testing::GameWorld& w, int frame, int at, int colour) {
    if (frame == at) w.input().PointerDown(0, ColourOnScreen(colour));
    if (frame == at + 1) w.input().PointerUp(0, ColourOnScreen(colour));
}

PLENIVO_FRAME_BENCH("Copy The Colors", "the sky filling, a tap every 16 frames", SelectSky,
                    [](kit::testing::GameWorld& w, int frame) { Tap(w, frame % 16, 0, 0); });
// The sky, then the apple four frames later: two fills overlap, then the completion checks.
PLENIVO_FRAME_BENCH("Copy The Colors", "sky and apple filling together", SelectSky,
                    [](kit::testing::GameWorld& w, int frame) {
                        auto* m = Manager();
                        if (!m) return;
                        const int f = frame % 20;
                        if (f == 0) m->OnColorSelected(0);
                        if (f == 4) m->OnColorSelected(1);
                        Tap(w, f, 0, 0);
                        Tap(w, f, 4, 1);
                    });

}  // namespace
}  // namespace games::copycolor
