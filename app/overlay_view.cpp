#include "app/overlay_view.h"

#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "platform/ad_overlay.h"
#include "platform/notifications.h"
#include "platform/services.h"
#include "shell/game_canvas.h"

namespace plenivo {

using namespace engine;
namespace ui = engine::ui;

namespace {

const char* KindLabel(platform::OverlayKind kind) {
    switch (kind) {
        case platform::OverlayKind::Interstitial: return "Interstitial ad";
        case platform::OverlayKind::Rewarded: return "Rewarded ad";
        case platform::OverlayKind::AppOpen: return "App-open ad";
        case platform::OverlayKind::ConsentForm: return "Privacy choices";
    }
    return "Ad";
}

}  // namespace

OverlayView* OverlayView::Create() {
    if (auto* existing = FindObjectOfType<OverlayView>()) return existing;
    GameObject* root = GameObject::Create("SimulatedServicesOverlay");
    shell::AddPortraitCanvas(root, 32000);
    DontDestroyOnLoad(root);

    auto* view = root->AddComponent<OverlayView>();

    GameObject* banners = GameObject::Create("Banners", root->transform());
    view->bannerRoot = ui::PlaceRect(banners, ui::Fill());

    GameObject* full = GameObject::Create("FullScreenAd", root->transform());
    ui::PlaceRect(full, ui::Fill());
    auto* shade = full->AddComponent<Image>();
    shade->color = Color(0.08f, 0.09f, 0.14f, 0.97f);
    full->AddComponent<Button>()->onClick.AddPersistentListener([] { platform::AdOverlayModel::Get().PressAd(); });
    view->networkLabel = ui::MakeLabel(full, "Network", ui::Span({0.05f, 0.55f}, {0.95f, 0.7f}), "", 64);
    view->countdownLabel = ui::MakeLabel(full, "Countdown", ui::Span({0.05f, 0.4f}, {0.95f, 0.52f}), "", 48);

    GameObject* close = GameObject::Create("Close", full->transform());
    auto* closeRect = close->AddComponent<RectTransform>();
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetPivot({1, 1});
    closeRect->SetSizeDelta({160, 160});
    closeRect->SetAnchoredPosition({-40, -80});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->color = Color(1, 1, 1, 0.2f);
    close->AddComponent<Button>()->onClick.AddPersistentListener([] { platform::AdOverlayModel::Get().PressClose(); });
    Text* x = ui::MakeLabel(close, "X", ui::Span({0, 0}, {1, 1}), "", 72);
    x->text = "X";
    view->closeButton = close;
    view->fullScreen = full;
    full->SetActive(false);

    GameObject* toast = GameObject::Create("Toast", root->transform());
    ui::PlaceRect(toast, ui::Span({0.1f, 0.12f}, {0.9f, 0.2f}));
    toast->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.85f);
    view->toastLabel = ui::MakeLabel(toast, "Message", ui::Span({0.03f, 0}, {0.97f, 1}), "", 40);
    view->toast = toast;
    toast->SetActive(false);
    return view;
}

void OverlayView::Update() {
    auto& model = platform::AdOverlayModel::Get();
    const auto& shown = model.fullScreen();
    if (fullScreen) fullScreen->SetActive(shown.has_value());
    if (shown) {
        if (networkLabel) networkLabel->text = shown->network + "\n" + KindLabel(shown->kind);
        if (countdownLabel) {
            int left = static_cast<int>(std::ceil(shown->secondsLeft));
            if (left > 0)
                countdownLabel->text = (shown->kind == platform::OverlayKind::Rewarded ? "Reward in " : "Closes in ") +
                                       std::to_string(left) + " s";
            else
                countdownLabel->text = shown->rewardEarned ? "Reward earned" : "";
        }
        if (closeButton) closeButton->SetActive(shown->closeVisible);
    }
    SyncBanners();

    if (toastSecondsLeft > 0) {
        toastSecondsLeft -= Time::unscaledDeltaTime();
        if (toastSecondsLeft <= 0 && toast) toast->SetActive(false);
    }
    if (auto next = platform::Services::Get().notifications().PopToast()) {
        if (toastLabel) toastLabel->text = next->title.empty() ? next->body : next->title + "\n" + next->body;
        if (toast) toast->SetActive(true);
        toastSecondsLeft = next->seconds;
    }
}

void OverlayView::SyncBanners() {
    auto bars = platform::AdOverlayModel::Get().banners();
    std::erase_if(banners_, [&](const BannerView& v) {
        bool keep = v.object && std::any_of(bars.begin(), bars.end(), [&](const platform::BannerBar& b) { return b.id == v.id; });
        if (!keep && v.object) Destroy(v.object.get());
        return !keep;
    });
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    for (const auto& bar : bars) {
        auto it = std::find_if(banners_.begin(), banners_.end(), [&](const BannerView& v) { return v.id == bar.id; });
        if (it == banners_.end()) {
            GameObject* go = GameObject::Create("Banner", bannerRoot->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
            go->AddComponent<Image>()->color = Color(0.98f, 0.85f, 0.3f, 1.f);
            int id = bar.id;
            go->AddComponent<Button>()->onClick.AddPersistentListener([id] { platform::AdOverlayModel::Get().PressBanner(id); });
            Text* label = ui::MakeLabel(go, "Label", ui::Span({0, 0}, {1, 1}), "", 30);
            label->color = Color(0.15f, 0.12f, 0.05f, 1.f);
            label->text = bar.network + (bar.native ? " native ad" : " banner");
            banners_.push_back({id, go});
            it = banners_.end() - 1;
        }
        auto* rt = RectTransform::Of(it->object.get());
        rt->SetAnchoredPosition({bar.rect.x / scale, bar.rect.y / scale});
        rt->SetSizeDelta({bar.rect.width / scale, bar.rect.height / scale});
    }
}

}  // namespace plenivo
