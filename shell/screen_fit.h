#pragma once
// Small behaviours that designers put on objects of the home screen and of the game trees: safe-area
// fitting, background pictures for any screen shape, a picture that keeps its aspect, the press squash,
// a flick-scrolling list, a pop-up animator and a few one-liners. Each works on its own object.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace shell {

// The anchors of a rectangle that covers the safe area of a screen.
struct SafeAreaAnchors {
    engine::Vector2 min, max;
    static SafeAreaAnchors Of(const engine::Rect& safeArea, int screenWidth, int screenHeight);
};

class SafeAreaAdjuster : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    void Start() override;
};

class NotchHandler : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea{0, 0, 0, 0};
    void Awake() override;
    void Update() override;

private:
    void Refresh();
};

// A sprite that exactly covers a perspective camera's view 70.6 units in front of it.
class PerspectiveBackgroundScaler : public engine::Behaviour {
public:
    static constexpr float kDistance = 70.6f;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::Camera> cam;
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    void Awake() override;
    void Update() override;
    void Fit();
};

// Fits a perspective scene made for a 9:16 portrait screen to the device, once, when its tree starts:
// the background fills the camera's view at backgroundDistance, foreground sprites shrink (never grow)
// and are pushed inside a UI rectangle marking the free play area, and an orthographic camera gets a
// field of view scaled by the screen's aspect. Later changes of the screen are not followed.
class PerspectiveResolutionHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::SpriteRenderer> backgroundSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> spritesToAdjust;
    engine::Ref<engine::RectTransform> uiBorderReference;
    float backgroundDistance = 20.f;
    float referenceFOV = 50.f;
    float referenceAspect = 0.5625f;  // width / height of the design screen
    std::vector<engine::Vector3> originalScales;

    void Awake() override;
    void Start() override;

    void StoreOriginalScales();
    void UpdateAll();
    void DebugUIBorder();
    void AdjustCameraFOV();
    void AdjustSpritePositions();
    void AdjustBackgroundSize();

private:
    // The border's bottom-left and top-right world corners; false without a border.
    bool BorderCorners(engine::Vector3& min, engine::Vector3& max) const;
    bool stored_ = false;
};

enum class AnchorPosition { TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };

// A sprite pinned to a point of the visible area, placed in reference pixels from an anchor.
class BackgroundFollower : public engine::Behaviour {
public:
    static constexpr float kTan25 = 0.46630767f;
    engine::Ref<engine::SpriteRenderer> backgroundRenderer;
    engine::Vector2 referencePosition{0, 0};
    AnchorPosition anchorPosition = AnchorPosition::Center;
    float zOffset = -0.1f;
    engine::Vector2 customAnchorOffset{0, 0};
    engine::Vector2 referenceResolution{1080, 1920};
    bool enableAutoScale = false;
    float scaleSensitivity = 1.f;
    engine::Vector3 originalScale{1, 1, 1};
    engine::Ref<engine::Camera> cam;

    void Awake() override;
    // Stores the object's current offset from its anchor as referencePosition (a design-time aid).
    bool TryCaptureReferencePosition();

private:
    struct View {
        float d, W, H;
        engine::Vector3 right, up, center, bottomLeft;
    };
    bool Measure(engine::Camera* camera, View& v) const;
    engine::Vector3 Anchor(const View& v) const;
};

class RawImageAspectController : public engine::Behaviour {
public:
    bool preserveAspect = false;
    bool autoSetNativeSize = true;
    engine::Ref<engine::RawImage> rawImage;
    std::shared_ptr<engine::Texture> lastTexture;
    void Awake() override;
    void Update() override;
    void Apply(bool force);

private:
    void FitAspect();
};

// The press squash of a tile: (1.1, 0.85) within scaleTime, back 0.2 s after the press.
class UIButtonSmoothScale : public engine::Behaviour {
public:
    static constexpr float kReleaseSeconds = 0.2f;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 originalScale{1, 1, 1};
    engine::Vector3 targetScale{1.1f, 0.85f, 1};
    float scaleTime = 0.1f;
    float currentScaleTime = 0.f;
    bool isScalingDown = false;
    bool isScalingUp = false;

    void Start() override;
    void Update() override;
    void OnPointerDown();
    void OnPointerUp();

private:
    float Progress() const;
};

class SmoothVerticalScroller : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
public:
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewport;
    float decelerationRate = 0.135f;
    float sensitivity = 1.f;
    float velocity = 0.f;
    bool isDragging = false;
    float lastPosition = 0.f;
    float contentStartPosition = 0.f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Update() override;

private:
    void Clamp();
};

class SetContentSize : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> list;
    engine::Ref<engine::RectTransform> mainlist;
    void OnEnable() override;
};

class EnableRaycastOnEnable : public engine::Behaviour {
public:
    bool enableCanvasGroups = true;
    bool enableGraphicRaycasters = true;
    bool enableGraphicRaycastTargets = true;
    bool enable2DColliders = true;
    bool enable3DColliders = false;
    bool clearSelectedUIObject = true;
    void OnEnable() override;
};

// An animated panel: plays its open and close clips and tells when each ends.
class Popup : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static engine::Ref<Popup> current;
    engine::Ref<engine::Animation> animator;
    std::shared_ptr<engine::AnimationClip> openClip, closeClip;
    bool isOpen = false;
    bool closeOnEsc = false;
    bool isPlaying = false;
    engine::Event<> onClose, onOpen;

    void Start() override;
    void Open(bool raise = false);
    void Close(bool raise = false);
    void onStopAnim() { isPlaying = false; }
    void ShowLevelSelection();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent&) override;

private:
    engine::Routine WaitThree();
};

// Shown exactly while the primary pointer button is held.
class myScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> canvas;
    void Update() override;
};

// Switches its canvas object on whenever it is switched on.
class active : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Canvas;
    void OnEnable() override;
};

class bottomText : public engine::Behaviour {
public:
    static engine::Ref<bottomText> ins;
    engine::Ref<engine::GameObject> Bottomtext;
    void Start() override { ins = this; }
};

// While Space is held: a screenshot at twice the screen's size in the data folder every frame.
class screenshot : public engine::Behaviour {
public:
    void Update() override;
    static std::string FileFor(float seconds);
};

}  // namespace shell
