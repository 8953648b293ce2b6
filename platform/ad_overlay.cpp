/*
 * Keeps one full-screen view and a list of banner bars, and turns ticks and presses into the
 * callbacks supplied with them. A view starts in Present, counts down in Tick and ends in
 * CloseNow, which both PressClose and Tick's own closing reach; Reset drops it without a callback.
 * view_ and current_ describe the same showing, so they are set and cleared together.
 */
#include "platform/ad_overlay.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "platform/settings.h"
#include "platform/sim.h"

namespace platform {

const char* OverlayKindName(OverlayKind k) {
    switch (k) {
        case OverlayKind::Interstitial:
            return "Interstitial";
        case OverlayKind::Rewarded:
            return "Rewarded";
        case OverlayKind::AppOpen:
            return "AppOpen";
        case OverlayKind::ConsentForm:
            return "ConsentForm";
    }
    return "?";
}

AdOverlayModel& AdOverlayModel::Get() {
    static AdOverlayModel model;
    return model;
}

std::vector<BannerBar> AdOverlayModel::banners() const {
    std::vector<BannerBar> out;
    for (const auto& b : banners_) {
        if (b.visible) out.push_back(b.bar);
    }
    return out;
}

// A refused p is dropped with none of its callbacks run, so the caller has to act on false.
bool AdOverlayModel::Present(Presentation p) {
    if (view_) return false;
    FullScreenView v;
    v.kind = p.kind;
    v.network = p.network;
    v.adUnit = p.adUnit;
    v.duration = std::max(0.f, p.duration);
    v.secondsLeft = v.duration;
    view_ = v;
    current_ = std::move(p);
    // The countdown advances with the world's frames.
    if (engine::World* w = engine::World::Current()) w->System<SimScheduler>();
    return true;
}

void AdOverlayModel::Tick(float seconds) {
    if (!view_) return;
    view_->shownSeconds += seconds;
    if (view_->secondsLeft > 0) {
        view_->secondsLeft = std::max(0.f, view_->secondsLeft - seconds);
        // The tolerance absorbs rounding from many small steps, so the countdown does not need one
        // more frame to end.
        if (view_->secondsLeft <= 1e-4f) {
            view_->secondsLeft = 0;
            view_->rewardEarned = view_->kind == OverlayKind::Rewarded;
            if (current_.onCountdownEnd) current_.onCountdownEnd();
            // The callback may have closed the view, and the lines below read it.
            if (!view_) return;
        }
    }
    if (current_.autoCloseAfter >= 0 && view_->shownSeconds + 1e-4f >= current_.autoCloseAfter) CloseNow();
}

void AdOverlayModel::PressClose() {
    if (view_) CloseNow();
}

void AdOverlayModel::PressAd() {
    if (view_ && current_.onClick) current_.onClick();
}

// Needs a view. The callback is moved out and the state cleared first, so onClosed can Present the
// next view at once.
void AdOverlayModel::CloseNow() {
    bool ended = view_->secondsLeft <= 0;
    auto onClosed = std::move(current_.onClosed);
    view_.reset();
    current_ = Presentation{};
    if (onClosed) onClosed(ended);
}

void AdOverlayModel::PressBanner(int id) {
    for (const auto& b : banners_) {
        if (b.bar.id == id && b.visible && b.onClick) {
            // The click runs from a copy because it may remove its own banner, which would destroy
            // the stored function during the call.
            auto click = b.onClick;
            click();
            return;
        }
    }
}

int AdOverlayModel::AddBanner(std::string network, std::string adUnit, bool native, std::function<void()> onClick) {
    Banner b;
    b.onClick = std::move(onClick);
    // Ids keep counting through Reset, so an old id cannot match a later banner.
    b.bar.id = nextBannerId_++;
    b.bar.network = std::move(network);
    b.bar.adUnit = std::move(adUnit);
    b.bar.native = native;
    float w = Settings::GetFloat("/ads/overlay/bannerWidthDp", 320);
    float h = Settings::GetFloat("/ads/overlay/bannerHeightDp", 50);
    // A native overlay is the medium template: a taller box at the bottom.
    b.widthDp = w;
    b.heightDp = native ? h * 5 : h;
    b.bar.rect = BottomBannerRect(b.widthDp, b.heightDp);
    banners_.push_back(std::move(b));
    return banners_.back().bar.id;
}

void AdOverlayModel::SetBannerVisible(int id, bool visible) {
    for (auto& b : banners_) {
        if (b.bar.id == id) {
            b.visible = visible;
            // The screen may have changed size since the banner was made.
            b.bar.rect = BottomBannerRect(b.widthDp, b.heightDp);
        }
    }
}

void AdOverlayModel::RemoveBanner(int id) {
    std::erase_if(banners_, [id](const Banner& b) { return b.bar.id == id; });
}

bool AdOverlayModel::bannerVisible(int id) const {
    return std::any_of(banners_.begin(), banners_.end(), [id](const Banner& b) { return b.bar.id == id && b.visible; });
}

engine::Rect AdOverlayModel::BottomBannerRect(float widthDp, float heightDp) {
    // 160 dpi is one pixel per dp: at 480 dpi the scale is 3, and 320 dp become 960 pixels.
    float scale = std::max(1.f, engine::Screen::dpi() / 160.f);
    float w = std::min(widthDp * scale, static_cast<float>(engine::Screen::width()));
    float h = heightDp * scale;
    return engine::Rect((static_cast<float>(engine::Screen::width()) - w) / 2.f, 0.f, w, h);
}

void AdOverlayModel::Reset() {
    view_.reset();
    current_ = Presentation{};
    banners_.clear();
}

}  // namespace platform
