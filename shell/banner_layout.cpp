/*
 * Places UI and world objects relative to the banner area, by two separate routes. AdLayoutManager
 * works from a fixed share of the screen height and writes an anchored position in the parent's
 * coordinates. The aligners share BannerAlignerBase, which reads the actual rectangle of the
 * banner area and moves a world object to match it through the camera. Each aligner records the
 * target's height in Awake, before moving it, because ResetTargetY returns to that value.
 */
#include "shell/banner_layout.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/ui/canvas.h"
#include "shell/ad_gateway.h"

namespace shell {

namespace fmt = engine::fmt;

// ---------------------------------------------------------------- AdLayoutManager

void AdLayoutManager::Awake() {
    if (!_bottomUI) {
        engine::Log::Error("Bottom UI reference is missing!");
    } else {
        // The defaults must be taken before the first UpdateLayout in Start, which may overwrite
        // the position. cached_ marks that they were read, so UpdateLayout does not restore values
        // that were never taken.
        _defaultBottomPosition = _bottomUI->anchoredPosition();
        _defaultBottomSize = _bottomUI->sizeDelta();
        cached_ = true;
    }
    // Seeds the comparison in Update, so the first check lays out again only if the size has
    // changed since creation.
    _lastScreenWidth = engine::Screen::width();
    _lastScreenHeight = engine::Screen::height();
}

void AdLayoutManager::Start() {
    if (_bannerMask)
        engine::Log::Info(
            fmt::Format("Banner Y: {0}, Height: {1}", _bannerMask->anchoredPosition().y, _bannerMask->rect().height));
    if (_bottomUI) engine::Log::Info(fmt::Format("Bottom UI Y Before: {0}", _bottomUI->anchoredPosition().y));
    UpdateLayout();
}

void AdLayoutManager::Update() {
    float now = engine::Time::time();
    // _nextResolutionCheck starts at 0, so the first frame checks at once. The interval runs on
    // game time and stands still while the time scale is 0.
    if (now < _nextResolutionCheck) return;
    _nextResolutionCheck = now + _resolutionCheckInterval;
    int w = engine::Screen::width(), h = engine::Screen::height();
    if (w == _lastScreenWidth && h == _lastScreenHeight) return;
    _lastScreenWidth = w;
    _lastScreenHeight = h;
    UpdateLayout();
}

void AdLayoutManager::UpdateLayout() {
    if (!_bottomUI) {
        engine::Log::Error("Bottom UI reference is missing!");
        return;
    }
    // An unset mask parent counts as a banner on show, so only a parent that is set and inactive
    // leads back to the designed position.
    if (!_bannerMaskParent || _bannerMaskParent->activeInHierarchy()) {
        AdjustForBanner();
    } else if (cached_) {
        _bottomUI->SetAnchoredPosition(_defaultBottomPosition);
        _bottomUI->SetSizeDelta(_defaultBottomSize);
    }
}

void AdLayoutManager::AdjustForBanner() {
    auto* parent = engine::RectTransform::Of(
        _bottomUI->transform()->parent() ? _bottomUI->transform()->parent()->gameObject() : nullptr);
    if (!parent) {
        engine::Log::Error("[AdLayoutManager] The bottom UI has no parent rectangle.");
        return;
    }
    // On a screen 1920 pixels high this gives 1920 - 395.8904 / 1080 * 1920, about 1216.
    float screenY = BannerTopScreenY(static_cast<float>(engine::Screen::height()));
    // A null camera suits an overlay canvas, whose world units are screen pixels; the other render
    // modes need the root canvas's camera for the conversion.
    const engine::Camera* camera = nullptr;
    if (auto* canvas = parent->gameObject()->GetComponentInParent<engine::Canvas>(true)) {
        engine::Canvas* root = canvas->rootCanvas();
        if (root) {
            // The canvas follows the screen later in the frame; the conversion needs its new size now.
            root->UpdateRootRect();
            if (root->renderMode() != engine::RenderMode::ScreenSpaceOverlay) camera = root->worldCamera.get();
        }
    }
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, engine::Vector2(0, screenY), camera,
                                                                     local);
    // The part of the element's height above its pivot is added to local.y: with pivot y 0.5 and
    // height 100, newY is local.y + 50. The sum uses no earlier position, so repeated calls do not
    // add up, and x stays at the designed value.
    float newY = local.y + (1 - _bottomUI->pivot().y) * _bottomUI->rect().height;
    _bottomUI->SetAnchoredPosition(engine::Vector2(_defaultBottomPosition.x, newY));
    engine::Log::Info(
        fmt::Format("Screen Y After Banner: {0}, Local Y: {1}, New BottomUI Y: {2}", screenY, local.y, newY));
}

// ---------------------------------------------------------------- Hidebanner, TimerAd

void Hidebanner::Update() {
    // The gateway is looked up each frame, so one that appears later is still told to hide the
    // banner; without one the frame passes with no effect.
    if (auto* gateway = AdGateway::Current()) gateway->HideBannerad();
}

void TimerAd::ShowAd() {
    if (AdLoader) AdLoader->SetActive(false);
    isTimeActivated = true;
}

// ---------------------------------------------------------------- aligners

void BannerAlignerBase::RecordDefaultY() {
    if (targetRect) defaultY = targetRect->position().y;
}

// Stores the new size as it reports it, so each change is answered with true once. The Start
// methods call it just to take the current size and ignore the result.
bool BannerAlignerBase::ScreenSizeChanged() {
    engine::Vector2 size(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    if (size.x == lastScreenSize.x && size.y == lastScreenSize.y) return false;
    lastScreenSize = size;
    return true;
}

void BannerAlignerBase::UpdateTargetY() {
    if (!sourceRect || !targetRect || !uiCamera) return;
    engine::Vector3 corners[4];
    sourceRect->GetWorldCorners(corners);
    // The null camera treats the corner as screen pixels, as it is on an overlay canvas.
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    engine::Transform* cam = uiCamera->transform();
    // ScreenToWorldPoint needs the distance along the view direction, so the target's own depth is
    // used. A camera at z -10 looking along +z and a target at z 0 give a depth of 10.
    float depth = engine::Vector3::Dot(targetRect->position() - cam->position(), cam->forward());
    engine::Vector3 world = uiCamera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, depth));
    float desired = world.y + yOffset;
    engine::Vector3 p = targetRect->position();
    // Differences up to yTolerance are left alone, so callers that run every frame do not rewrite
    // the position for rounding noise.
    if (std::fabs(p.y - desired) > yTolerance) targetRect->SetPosition(engine::Vector3(p.x, desired, p.z));
}

void BannerAlignerBase::ResetTargetY() {
    if (!targetRect) return;
    engine::Vector3 p = targetRect->position();
    if (std::fabs(p.y - defaultY) > yTolerance) targetRect->SetPosition(engine::Vector3(p.x, defaultY, p.z));
}

void RectTransformAligner::Awake() {
    RecordDefaultY();
    UpdateBottomBarPosition();
    engine::Ref<RectTransformAligner> self = this;
    // Awake has already made one direct call; the repeats begin a second later. The captured Ref
    // turns null once the component is destroyed, and the call then does nothing.
    InvokeRepeating("UpdateBottomBarPosition", 1, 1, [self] {
        if (self) self->UpdateBottomBarPosition();
    });
}

void RectTransformAligner::UpdateBottomBarPosition() {
    engine::Log::Info("[RectTransformAligner] UpdateBottomBarPosition called");
    if (!bottomBar) {
        engine::Log::Warning("[RectTransformAligner] BottomBar is null, cannot update position");
        return;
    }
    bottomBar->SetAnchoredPosition(engine::Vector2(bottomBar->anchoredPosition().x, 250));
    engine::Vector2 p = bottomBar->anchoredPosition();
    engine::Log::Info("[RectTransformAligner] Bottom bar new anchoredPosition=(" + fmt::Fixed(p.x, 2) + ", " +
                      fmt::Fixed(p.y, 2) + ")");
}

}  // namespace shell

namespace IceCreamGame {

void RectTransformAligner::Awake() { RecordDefaultY(); }

void RectTransformAligner::Start() {
    if (!sourceRect || !targetRect || !uiCamera) {
        engine::Log::Error("RectTransformAligner: One or more references are missing.");
        // A disabled component gets no more Update calls, so the target keeps the height it was
        // designed with.
        SetEnabled(false);
        return;
    }
    ScreenSizeChanged();
    UpdateTargetY();
}

void RectTransformAligner::Update() {
    if (ScreenSizeChanged()) UpdateTargetY();
    // Tested every frame, so the target follows the banner area as it is shown and hidden, without
    // waiting for a change of screen size.
    if (_bannerMaskParent && _bannerMaskParent->activeInHierarchy() && sourceRect)
        UpdateTargetY();
    else
        ResetTargetY();
}

}  // namespace IceCreamGame

namespace Zapcrawl {

void RectTransformAligner::Awake() {
    RecordDefaultY();
    // A rectangle set beforehand wins over the tag. The search runs only here, so a banner that is
    // inactive at this moment is not picked up later.
    if (sourceRect) return;
    engine::GameObject* banner =
        engine::Tags::IsDefined(kBannerTag) ? engine::GameObject::FindWithTag(kBannerTag) : nullptr;
    if (banner && banner->activeInHierarchy() && engine::RectTransform::Of(banner))
        sourceRect = engine::RectTransform::Of(banner);
    else
        engine::Log::Warning("BannerBG not found or inactive.");
}

void RectTransformAligner::Start() {
    // Only logs and stays enabled: UpdateTargetY checks the references itself, and Update turns to
    // ResetTargetY while sourceRect is null.
    if (!sourceRect || !targetRect || !uiCamera)
        engine::Log::Info("RectTransformAligner: One or more references are missing.");
    ScreenSizeChanged();
    UpdateTargetY();
}

void RectTransformAligner::Update() {
    if (ScreenSizeChanged()) UpdateTargetY();
    if (sourceRect)
        UpdateTargetY();
    else
        ResetTargetY();
}

}  // namespace Zapcrawl
