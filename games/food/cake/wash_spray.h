#pragma once
// The car wash's spray painting on the painting layer (engine/paint): the spray painter casts a ray
// from the camera through the finger and paints its brush into the nearest paintable car part; the
// paintable's scene-wide paint call also plays the spray particles, counts paint hits, feeds the
// car's progress bar, gives the haptic pulse and drives the looped spray sound. A switch on each
// component picks the controller revision it serves.
#include "engine/core/core.h"
#include "engine/input/key_code.h"
#include "engine/paint/paint.h"

namespace games::cake {

class CakeControllerCore;
class CarPaintingCore;

class Daubry_ClickToPaint : public engine::Behaviour {
public:
    enum class PaintMode { Nearest, All };

    bool isNewGame = true;
    int Requires = 0;  // the mouse button (a finger) that must be held
    int LayerMask = -1;
    int GroupMask = -1;
    PaintMode Paint = PaintMode::Nearest;
    engine::PaintBrush Brush;

    void Update() override;
};

// Beside the car's PaintableMesh: the car-wash additions to painting it.
class Daubry_Paintable : public engine::Behaviour {
public:
    static engine::Ref<Daubry_Paintable> instance;
    static bool isNewGame1;
    static bool startVibrate;

    static constexpr float kFillPerPaintHit = 0.0001f;
    static constexpr int kPulseMilliseconds = 30;

    bool isNewGame = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ScenePaintBetweenNearest(const engine::PaintBrush& brush, const engine::Vector3& start,
                                         const engine::Vector3& end, int layerMask, int groupMask);
    static void ScenePaintBetweenAll(const engine::PaintBrush& brush, const engine::Vector3& start,
                                     const engine::Vector3& end, int layerMask, int groupMask);
    static void TryPlayNewGameWashFeedback();
    static void StopNewGameWashFeedback();

    engine::Routine startVibrateNow();

private:
    static CakeControllerCore* Controller();
    static CarPaintingCore* CarSide();
    static void StopParticles(CakeControllerCore* c);
};

}  // namespace games::cake
