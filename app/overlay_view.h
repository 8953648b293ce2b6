#pragma once
// Draws what the simulated phone services show on the desktop: a full-screen ad that looks like
// one (an "Ad" badge, a made-up advert of ours, the countdown and the close button, on an opaque
// screen), the banners at the bottom as small adverts of the same kind, and the toasts of
// local notifications. Lives above every other canvas and across scene loads.
#include <vector>

#include "engine/core/core.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace plenivo {

class OverlayView : public engine::Behaviour {
public:
    // Creates the overlay's canvas and this view on it (once per world).
    static OverlayView* Create();

    engine::Ref<engine::GameObject> fullScreen;
    engine::Ref<engine::Text> networkLabel;
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> adBadge;
    // One page per made-up advert (see app/adverts.h); the ads take turns showing them.
    std::vector<engine::Ref<engine::GameObject>> advertPages;
    size_t advertsShown = 0;
    // The privacy form's page: its text and its choices.
    engine::Ref<engine::GameObject> consentPage;
    engine::Ref<engine::GameObject> toast;
    engine::Ref<engine::Text> toastLabel;
    engine::Ref<engine::RectTransform> bannerRoot;
    float toastSecondsLeft = 0;
    // With a window (a mouse, no touch screen): when a game turns on multi-touch, a line says how a
    // mouse makes two touches, for kHintSeconds.
    static constexpr float kHintSeconds = 8.f;
    bool desktopHints = false;
    engine::Ref<engine::GameObject> twoFingerHint;
    float hintSecondsLeft = 0;

    void Update() override;

private:
    void SyncBanners();
    struct BannerView {
        int id = 0;
        engine::Ref<engine::GameObject> object;
    };
    std::vector<BannerView> banners_;
    int bannersShown = 0;
    bool wasShowing_ = false;
    bool multiTouchWasOn_ = true;  // on by default before the home turns it off: no line at start
};

}  // namespace plenivo
