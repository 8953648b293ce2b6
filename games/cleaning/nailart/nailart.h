#pragma once
// Nail art: the player drags a polish brush over a hand's nails and paints them in one of 25 colours,
// or switches to the glitter stamp that sets stars on the bare nails and recolours stars it passes.
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/paint/paint.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace games::nailart {

inline constexpr int kPaletteSize = 25;
// The polish and the glitter share one palette.
const std::vector<engine::Color>& PolishPalette();

// A paintable nail: paints a brush into the nail's polish layer where a ray met it.
class InkCanvas : public engine::Behaviour {
public:
    InkCanvas() = default;
    InkCanvas(const InkCanvas&) = default;

    engine::Ref<engine::PaintableMesh> surface;  // empty: the one on this object

    // True when a texel changed.
    bool Paint(const engine::PaintBrush& brush, const engine::RaycastHit& hit);
};

// Marks a nail of the hand.
class NailColor : public engine::Behaviour {
public:
    NailColor() = default;
    NailColor(const NailColor&) = default;
};

// Switches between the polish brush and the glitter stamp.
class GameManager_NailArtS : public engine::Behaviour {
public:
    static engine::Ref<GameManager_NailArtS> instance;

    GameManager_NailArtS() = default;
    GameManager_NailArtS(const GameManager_NailArtS&) = default;

    static constexpr float kIntroDelay = 0.5f;

    engine::Ref<engine::GameObject> PaintBrush, PaintStar;
    // Each tool's colour slider comes and goes with its tool.
    engine::Ref<engine::GameObject> brushSlider, starSlider;
    engine::Ref<engine::Image> brush, star;
    std::shared_ptr<engine::Sprite> brushSelected, brushUnselected, starSelected, starUnselected;
    engine::Ref<engine::Animator> anim;

    void OnSelectedButton(int tool);

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool brushTool);
};

class CollisionPainter;
class CollisionPainterStars;

// The polish sounds of a stroke: the start, the loop while painting, the end a moment after it stops.
class PaintingSound {
public:
    static constexpr float kStopDelay = 0.15f;

    engine::Ref<engine::AudioSource> loop, start, end;
    bool isPainting = false;

    void Start();
    // Schedules the stop on the owner; one already pending is kept, so a brush held still falls
    // silent 0.15 s after it stopped instead of being put off frame after frame.
    void Stop(engine::Behaviour& owner);
    bool stopPending = false;
};

// The polish brush's handle: dragged on the plane facing the camera, painting under its tip.
class BrushHandler : public engine::Behaviour {
public:
    BrushHandler() = default;
    BrushHandler(const BrushHandler&) = default;

    static constexpr float kPaintingSpeed = 0.01f;  // world units a second

    engine::Plane dragPlane;
    engine::Ref<CollisionPainter> coll;
    bool isMovingRestricted = true;
    engine::Vector3 offset;
    engine::Ref<engine::Camera> myMainCamera;
    engine::Bounds objectBounds;
    PaintingSound sound;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnDisable() override;
};

// The glitter stamp's handle: the same drag, setting and recolouring stars under its tip.
class BrushHandlerStars : public engine::Behaviour {
public:
    BrushHandlerStars() = default;
    BrushHandlerStars(const BrushHandlerStars&) = default;

    engine::Plane dragPlane;
    engine::Ref<CollisionPainterStars> collStars;
    bool isMovingRestricted = true;
    engine::Vector3 offset;
    engine::Vector3 extents;
    engine::Ref<engine::Camera> myMainCamera;
    engine::Bounds objectBounds;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
};

enum class PaintMethod { RaycastHitInfo, WorldPoint, NearestSurfacePoint, DirectUV };

// The polish painter: the brush tip's ray paints the nail it meets.
class CollisionPainter : public engine::Behaviour {
public:
    static engine::Ref<CollisionPainter> ins;

    CollisionPainter() = default;
    CollisionPainter(const CollisionPainter&) = default;

    static constexpr float kReach = 10.f;

    engine::PaintBrush brush;
    engine::Ref<engine::Image> sliderHandle;
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<engine::Material> brushMaterial;
    engine::Ref<engine::GameObject> particlesMaterial;
    std::vector<engine::Color> colors;
    engine::Ref<engine::Transform> brushTip;
    int brushLayer = 0;
    PaintMethod useMethodType = PaintMethod::RaycastHitInfo;
    int selectedColorValue = 0;

    void ChangeColor(int index);
    bool Paint();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// The glitter painter: stars on bare nails, a new colour for a star it passes, none over a boundary.
class CollisionPainterStars : public engine::Behaviour {
public:
    static engine::Ref<CollisionPainterStars> ins;

    CollisionPainterStars() = default;
    CollisionPainterStars(const CollisionPainterStars&) = default;

    static constexpr float kReach = 10.f;

    engine::PaintBrush brush;
    engine::Ref<engine::Image> sliderHandle;
    engine::Ref<engine::GameObject> starTemplate;  // inactive
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<engine::Material> brushMaterial;
    engine::Ref<engine::GameObject> particlesMaterial;
    std::vector<engine::Color> colors;
    engine::Ref<engine::Transform> brushTip;
    int brushLayer = 0, glitterLayer = 0, boundryLayer = 0;
    engine::Ref<engine::GameObject> spriteInstance;
    int selectedColorValue = 0;
    std::vector<engine::Ref<engine::GameObject>> stars;

    void ChangeStarColor(int index);
    void Paint();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace games::nailart
