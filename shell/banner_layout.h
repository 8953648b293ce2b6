#pragma once
// Small components the designers place on screens to live with the bottom banner: a layout manager
// that lifts a UI element above the banner's area, a banner-free screen, three aligners that keep a
// world object just above the banner, an ad-loader timer and an empty integration marker.
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace shell {

// Keeps _bottomUI above the banner, whose height is a fixed share of the screen's height; the
// layout is evaluated at start and whenever the screen size changes (checked every 0.2 s of game time).
class AdLayoutManager : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _bannerMask;
    engine::Ref<engine::GameObject> _bannerMaskParent;
    engine::Ref<engine::RectTransform> _bottomUI;
    float _resolutionCheckInterval = 0.2f;
    engine::Vector2 _defaultBottomPosition, _defaultBottomSize;
    int _lastScreenWidth = 0, _lastScreenHeight = 0;
    float _nextResolutionCheck = 0;
    float _referenceScreenHeight = 1080;
    float _visualBannerHeightAtReference = 395.8904f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void UpdateLayout();

    // The screen y of the banner area's top edge on a screen this many pixels high.
    float BannerTopScreenY(float screenHeight) const {
        return screenHeight - (_visualBannerHeightAtReference / _referenceScreenHeight) * screenHeight;
    }

private:
    void AdjustForBanner();
    bool cached_ = false;
};

// A banner-free screen: hides the banner every frame while it is active.
class Hidebanner : public engine::Behaviour {
public:
    void Update() override;
};

// The shared part of the three banner aligners: put the target just above the banner area's top
// edge, or back at the height it had at creation.
class BannerAlignerBase : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> sourceRect;
    engine::Ref<engine::Transform> targetRect;
    engine::Ref<engine::Camera> uiCamera;
    float yOffset = 0;
    float yTolerance = 0.01f;
    float defaultY = 0;

    void UpdateTargetY();
    void ResetTargetY();

protected:
    void RecordDefaultY();
    bool ScreenSizeChanged();
    engine::Vector2 lastScreenSize;
};

// Also lifts a bottom bar to anchored y 250, at creation and then every second.
class RectTransformAligner : public BannerAlignerBase {
public:
    engine::Ref<engine::RectTransform> bottomBar;
    void Awake() override;
    void UpdateBottomBarPosition();
};

// An ad-loader overlay's timer: ShowAd hides the loader.
class TimerAd : public engine::Behaviour {
public:
    float time = 0;
    float timeToShowAd = 60;
    engine::Ref<engine::GameObject> AdLoader;
    bool isTimeActivated = true;

    void OnEnable() override { time = 0; }
    // Bound to an animation event or a control: hides the ad loader.
    void ShowAd();
};

// Kept for scenes that carry it; it does nothing.
class GAHyperBidIntegration : public engine::Behaviour {};

}  // namespace shell

namespace IceCreamGame {

// Aligns while the banner's area (_bannerMaskParent) is active, else returns to its own height;
// switches itself off when a reference is missing.
class RectTransformAligner : public shell::BannerAlignerBase {
public:
    engine::Ref<engine::GameObject> _bannerMaskParent;
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace IceCreamGame

namespace Zapcrawl {

// Finds the banner's area by the tag "Banner" when none is set; aligns while it has one.
class RectTransformAligner : public shell::BannerAlignerBase {
public:
    static constexpr const char* kBannerTag = "Banner";
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Zapcrawl
