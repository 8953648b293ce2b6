#pragma once
// What the simulated ads and the consent form show on the desktop, as plain state for the app to
// draw: one full-screen view at a time (network name, countdown, close button) and the banner bars.
// The stand-ins drive it; the app draws it and forwards the player's close and taps.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace platform {

enum class OverlayKind { Interstitial, Rewarded, AppOpen, ConsentForm };
const char* OverlayKindName(OverlayKind k);

struct FullScreenView {
    OverlayKind kind = OverlayKind::Interstitial;
    std::string network;
    std::string adUnit;
    float duration = 0;      // the countdown's length
    float secondsLeft = 0;   // 0 once the countdown has ended
    float shownSeconds = 0;  // time on screen so far
    bool rewardEarned = false;
    bool closeVisible = true;
};

struct BannerBar {
    int id = 0;
    std::string network;
    std::string adUnit;
    bool native = false;
    engine::Rect rect;  // screen pixels, y up from the bottom
};

class AdOverlayModel {
public:
    struct Presentation {
        OverlayKind kind = OverlayKind::Interstitial;
        std::string network;
        std::string adUnit;
        float duration = 5;
        // Seconds on screen after which the simulated player closes it; negative waits for PressClose.
        float autoCloseAfter = -1;
        std::function<void()> onCountdownEnd;
        std::function<void()> onClick;
        std::function<void(bool countdownEnded)> onClosed;
    };

    static AdOverlayModel& Get();

    const std::optional<FullScreenView>& fullScreen() const { return view_; }
    bool showing() const { return view_.has_value(); }
    std::vector<BannerBar> banners() const;

    // The player's input, from the app's drawing of the overlay.
    void PressClose();
    void PressAd();
    void PressBanner(int id);

    // For the stand-ins. Present fails while another view is up.
    bool Present(Presentation p);
    void Tick(float seconds);
    int AddBanner(std::string network, std::string adUnit, bool native = false, std::function<void()> onClick = {});
    void SetBannerVisible(int id, bool visible);
    void RemoveBanner(int id);
    bool bannerVisible(int id) const;
    // The standard bottom-centre rectangle of a banner on the current screen.
    static engine::Rect BottomBannerRect(float widthDp, float heightDp);

    void Reset();

private:
    struct Banner {
        BannerBar bar;
        float widthDp = 0, heightDp = 0;
        std::function<void()> onClick;
        bool visible = false;
    };
    void CloseNow();

    std::optional<FullScreenView> view_;
    Presentation current_;
    std::vector<Banner> banners_;
    int nextBannerId_ = 1;
};

}  // namespace platform
