/*
 * Builds one canvas tree for the simulated ads, banners and toasts, then copies the state of
 * platform::AdOverlayModel into it on each Update. Presses travel the other way: the buttons only
 * call PressAd, PressClose or PressBanner on the model, and the screen changes when a later Update
 * reads the result. Toasts come from the notification service instead, and the two-finger hint
 * from the engine's multi-touch setting. The objects are made once in Create and switched on and
 * off, except for banners, which SyncBanners creates and destroys to match the model's list.
 */
#include "app/overlay_view.h"

#include "app/adverts.h"
#include "engine/assets/shapes.h"
#include "engine/input/input.h"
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

// The switch has no default, so a compiler can warn when a new kind is left out; the return after
// it covers a value outside the enumerators.
const char* KindLabel(platform::OverlayKind kind) {
    switch (kind) {
        case platform::OverlayKind::Interstitial:
            return "Interstitial ad";
        case platform::OverlayKind::Rewarded:
            return "Rewarded ad";
        case platform::OverlayKind::AppOpen:
            return "App-open ad";
        case platform::OverlayKind::ConsentForm:
            return "Privacy choices";
    }
    return "Ad";
}

// One made-up advert: its colours over the whole screen, and a card with the product's picture, its
// name, its line and a call to action.
GameObject* BuildAdvertPage(GameObject* full, size_t index) {
    // The index has to be below Adverts().size(). Create takes it from a loop over that list and
    // SyncBanners from a modulo.
    const Advert& advert = Adverts()[index];
    Image* page = ui::MakeImage(full, "Advert_" + advert.brand, ui::Fill(),
                                Shapes::Gradient(8, 256, advert.bottom, advert.top), Color::white, false);
    Image* card = ui::MakeImage(page->gameObject(), "Card", ui::Centre({880, 1180}, {0, 60}),
                                Shapes::RoundedRect(128, 128, 36), Color(1, 1, 1, 0.96f), false);
    ui::MakeImage(card->gameObject(), "Picture", ui::Centre({640, 640}, {0, 200}), PaintAdvertPicture(index, 320),
                  Color::white, false);
    ui::MakeLabel(card->gameObject(), "Brand", ui::Centre({800, 110}, {0, -190}), advert.brand, 72,
                  {.color = Color(0.12f, 0.12f, 0.18f, 1.f), .fontStyle = FontStyle::Bold, .minSize = 36});
    ui::MakeLabel(card->gameObject(), "Line", ui::Centre({780, 150}, {0, -310}), advert.line, 42,
                  {.color = Color(0.3f, 0.3f, 0.38f, 1.f), .minSize = 24});
    Image* action = ui::MakeImage(card->gameObject(), "Action", ui::Centre({480, 120}, {0, -470}),
                                  Shapes::RoundedRect(160, 64, 30), advert.accent, false);
    ui::MakeLabel(action->gameObject(), "Text", ui::Fill(), advert.action, 46, {.color = Color::white, .minSize = 24});
    // Pages start hidden; Update turns one on when an ad begins.
    page->gameObject()->SetActive(false);
    return page->gameObject();
}

// The privacy form: a page with its title, what it asks and the player's choices; every choice
// answers the form.
GameObject* BuildConsentPage(GameObject* full) {
    Image* page = ui::MakeImage(full, "ConsentForm", ui::Fill(),
                                Shapes::Gradient(8, 256, Color(0.9f, 0.93f, 0.98f), Color(0.98f, 0.98f, 1.f)),
                                Color::white, false);
    Image* card = ui::MakeImage(page->gameObject(), "Card", ui::Centre({900, 1300}, {0, -40}),
                                Shapes::RoundedRect(128, 128, 36), Color::white, false);
    GameObject* c = card->gameObject();
    ui::MakeImage(c, "Shield", ui::Centre({150, 150}, {0, 490}), Shapes::Circle(128), Color(0.25f, 0.45f, 0.9f), false);
    ui::MakeImage(c, "ShieldMark", ui::Centre({70, 70}, {0, 490}), Shapes::Star(64, 5, 0.45f, Color::white),
                  Color::white, false);
    ui::MakeLabel(c, "Title", ui::Centre({820, 110}, {0, 340}), "Plenivo asks for your consent", 56,
                  {.color = Color(0.12f, 0.12f, 0.2f, 1.f), .fontStyle = FontStyle::Bold, .minSize = 30});
    ui::MakeLabel(c, "Body", ui::Centre({800, 420}, {0, 60}),
                  "We and our partners store and read information on your device, such as ad identifiers, to show "
                  "you personalised ads and content, to measure them and to improve our games. You can change your "
                  "choice at any time in the settings.",
                  38, {.color = Color(0.3f, 0.3f, 0.38f, 1.f), .minSize = 22});
    // Here name is the object's name, which the test looks up, and text is what the player reads.
    // ManageOptions has a fill with alpha 0, so it shows as blue words without a button shape.
    struct Choice {
        const char* name;
        const char* text;
        Color fill, ink;
        float y;
    };
    for (const Choice& choice :
         {Choice{"Consent", "Consent", Color(0.25f, 0.45f, 0.9f), Color::white, -280},
          Choice{"DoNotConsent", "Do not consent", Color(0.9f, 0.92f, 0.97f), Color(0.2f, 0.3f, 0.6f), -420},
          Choice{"ManageOptions", "Manage options", Color(1, 1, 1, 0), Color(0.25f, 0.45f, 0.9f), -545}}) {
        Image* button = ui::MakeImage(c, choice.name, ui::Centre({700, 115}, {0, choice.y}),
                                      Shapes::RoundedRect(160, 64, 30), choice.fill);
        // All the choices make the same call, so the model learns that the form was answered but
        // not which choice was pressed.
        button->gameObject()->AddComponent<Button>()->onClick.AddPersistentListener(
            [] { platform::AdOverlayModel::Get().PressClose(); });
        ui::MakeLabel(button->gameObject(), "Text", ui::Fill(), choice.text, 44, {.color = choice.ink, .minSize = 24});
    }
    page->gameObject()->SetActive(false);
    return page->gameObject();
}

// A banner as a small made-up advert: the advert's colours, its picture, name and line, a call to
// action and the "Ad" badge, in one strip.
void BuildBannerAdvert(GameObject* go, size_t index, const platform::BannerBar& bar) {
    // The parts are placed by fractions of the strip, not in units, because SyncBanners sets the
    // strip's size only after this returns and sets it again on each Update.
    const Advert& advert = Adverts()[index];
    go->AddComponent<Image>()->sprite = Shapes::Gradient(256, 8, advert.top, advert.bottom, false);
    Image* picture = ui::MakeImage(go, "Picture", ui::Span({0.01f, 0.04f}, {0.16f, 0.96f}),
                                   PaintAdvertPicture(index, 128), Color::white, false);
    // The picture's box takes its shape from the banner, so without this the picture would be
    // stretched to fit it.
    picture->preserveAspect = true;
    ui::MakeLabel(go, "Brand", ui::Span({0.18f, 0.48f}, {0.66f, 0.96f}), advert.brand, 30,
                  {.color = Color(0.12f, 0.12f, 0.18f, 1.f),
                   .alignment = TextAnchor::MiddleLeft,
                   .fontStyle = FontStyle::Bold,
                   .minSize = 14});
    ui::MakeLabel(go, "Line", ui::Span({0.18f, 0.04f}, {0.66f, 0.5f}), advert.line, 22,
                  {.color = Color(0.25f, 0.25f, 0.32f, 1.f), .alignment = TextAnchor::MiddleLeft, .minSize = 10});
    Image* action = ui::MakeImage(go, "Action", ui::Span({0.68f, 0.16f}, {0.98f, 0.84f}),
                                  Shapes::RoundedRect(160, 64, 30), advert.accent, false);
    ui::MakeLabel(action->gameObject(), "Text", ui::Fill(4), advert.action, 26, {.color = Color::white, .minSize = 12});
    // Made after the picture, because their boxes overlap in the upper left corner and the badge
    // has to lie on top.
    Image* badge = ui::MakeImage(go, "AdBadge", ui::Span({0.f, 0.6f}, {0.07f, 1.f}), Shapes::RoundedRect(64, 40, 10),
                                 Color(0.99f, 0.8f, 0.2f, 1.f), false);
    ui::MakeLabel(badge->gameObject(), "Text", ui::Fill(), "Ad", 22,
                  {.color = Color(0.15f, 0.12f, 0.05f, 1.f), .minSize = 10});
    (void)bar;
}

}  // namespace

// Returns the view that exists, if there is one. A second one would draw the same model twice and
// compete with the first for toasts, as both would call PopToast.
OverlayView* OverlayView::Create() {
    if (auto* existing = FindObjectOfType<OverlayView>()) return existing;
    GameObject* root = GameObject::Create("SimulatedServicesOverlay");
    shell::AddPortraitCanvas(root, 32000);
    DontDestroyOnLoad(root);

    // The view goes on the root, next to the canvas, for two reasons: SyncBanners looks for the
    // Canvas on its own object, and Update must keep running while the children below are
    // inactive.
    auto* view = root->AddComponent<OverlayView>();

    // The order of creation is the order of stacking: banners first, then the full-screen ad that
    // covers them, then the hint and the toast.
    GameObject* banners = GameObject::Create("Banners", root->transform());
    view->bannerRoot = ui::PlaceRect(banners, ui::Fill());

    GameObject* full = GameObject::Create("FullScreenAd", root->transform());
    ui::PlaceRect(full, ui::Fill());
    // Opaque: nothing of the screen under an ad shows through it.
    auto* shade = full->AddComponent<Image>();
    shade->color = Color(0.08f, 0.09f, 0.14f, 1.f);
    // The backdrop itself is the ad's click area. The close button and the choices of the privacy
    // form have buttons of their own.
    full->AddComponent<Button>()->onClick.AddPersistentListener([] { platform::AdOverlayModel::Get().PressAd(); });
    // Pushed in list order, so advertPages[i] shows Adverts()[i]. Update relies on the number of
    // pages for its turn-taking.
    for (size_t i = 0; i < Adverts().size(); ++i) view->advertPages.push_back(BuildAdvertPage(full, i));
    view->consentPage = BuildConsentPage(full);
    // This pill, the countdown, the badge and the close button are made after the pages, which
    // fill the whole screen and would otherwise cover them. Both labels start empty and get their
    // text in Update.
    Image* networkPill = ui::MakeImage(full, "NetworkPill", ui::Span({0.22f, 0.91f}, {0.78f, 0.96f}),
                                       Shapes::RoundedRect(128, 48, 24), Color(0, 0, 0, 0.3f), false);
    view->networkLabel = ui::MakeLabel(networkPill->gameObject(), "Network", ui::Fill(), "", 34,
                                       {.color = Color(1, 1, 1, 0.9f), .minSize = 20});
    view->countdownLabel = ui::MakeLabel(full, "Countdown", ui::Span({0.05f, 0.05f}, {0.95f, 0.1f}), "", 44,
                                         {.color = Color::white, .minSize = 24});
    Image* badge = ui::MakeImage(full, "AdBadge", ui::At({0, 1}, {110, -130}, {130, 76}),
                                 Shapes::RoundedRect(130, 76, 18), Color(0.99f, 0.8f, 0.2f, 1.f), false);
    ui::MakeLabel(badge->gameObject(), "Text", ui::Fill(), "Ad", 46, {.color = Color(0.15f, 0.12f, 0.05f, 1.f)});
    view->adBadge = badge->gameObject();

    GameObject* close = GameObject::Create("Close", full->transform());
    auto* closeRect = close->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the top right corner, so the offset is measured from there to
    // the button's own top right corner. On a 1080x1920 canvas the button covers x 880 to 1040 and
    // y 1680 to 1840, counted from the bottom.
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetPivot({1, 1});
    closeRect->SetSizeDelta({160, 160});
    closeRect->SetAnchoredPosition({-40, -80});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->sprite = Shapes::Circle(128);
    closeImage->color = Color(0, 0, 0, 0.35f);  // readable on every advert's colours
    close->AddComponent<Button>()->onClick.AddPersistentListener([] { platform::AdOverlayModel::Get().PressClose(); });
    Text* x = ui::MakeLabel(close, "X", ui::Span({0, 0}, {1, 1}), "", 72);
    x->text = "X";
    view->closeButton = close;
    view->fullScreen = full;
    full->SetActive(false);

    Image* hint = ui::MakeImage(root, "TwoFingerHint", ui::Span({0.06f, 0.755f}, {0.94f, 0.81f}),
                                Shapes::RoundedRect(128, 64, 30), Color(0.05f, 0.05f, 0.1f, 0.8f), false);
    ui::MakeLabel(
        hint->gameObject(), "Text", ui::Span({0.03f, 0}, {0.97f, 1}),
        "Two fingers with a mouse: Ctrl+click keeps one down, then press elsewhere. Ctrl+click again lifts it.", 34,
        {.color = Color::white, .minSize = 20});
    view->twoFingerHint = hint->gameObject();
    hint->gameObject()->SetActive(false);

    GameObject* toast = GameObject::Create("Toast", root->transform());
    ui::PlaceRect(toast, ui::Span({0.1f, 0.12f}, {0.9f, 0.2f}));
    toast->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.85f);
    view->toastLabel = ui::MakeLabel(toast, "Message", ui::Span({0.03f, 0}, {0.97f, 1}), "", 40);
    view->toast = toast;
    toast->SetActive(false);
    return view;
}

// Brings the tree in line with the model: the full-screen ad first, then banners, hint and toast.
// The parts are independent, except that the hint stays hidden while an ad is shown. Times for the
// hint and the toast are kept here; the ad's countdown is only read from the model.
void OverlayView::Update() {
    auto& model = platform::AdOverlayModel::Get();
    const auto& shown = model.fullScreen();
    if (fullScreen) fullScreen->SetActive(shown.has_value());
    // Runs only on the Update where a presentation first appears. Without wasShowing_ the advert
    // would change on every frame.
    if (shown && !wasShowing_) {
        // A new ad: the next advert in turn; the privacy form shows none.
        const bool isAd = shown->kind != platform::OverlayKind::ConsentForm;
        // A page equal to advertPages.size() matches no index and so hides them all. With three
        // pages, ads show 0, 1, 2, then 0 again. The counter is not touched for a privacy form, so
        // a form uses up no turn, and the test for an empty list keeps the modulo from dividing by
        // zero.
        const size_t page = isAd && !advertPages.empty() ? advertsShown++ % advertPages.size() : advertPages.size();
        for (size_t i = 0; i < advertPages.size(); ++i)
            if (advertPages[i]) advertPages[i]->SetActive(i == page);
        if (adBadge) adBadge->SetActive(isAd);
        if (consentPage) consentPage->SetActive(!isAd);
    }
    wasShowing_ = shown.has_value();
    if (shown) {
        if (networkLabel) networkLabel->text = shown->network + " \u00b7 " + KindLabel(shown->kind);
        if (countdownLabel) {
            // Rounded up, so 1.2 seconds reads "2 s" and 0.1 still reads "1 s"; "0 s" is never
            // displayed. At zero the label changes to the reward text or goes blank, which is also
            // what a form with no duration gets.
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

    const bool multiTouch = Input::multiTouchEnabled();
    // The hint starts only on the change from off to on. multiTouchWasOn_ is updated even when
    // desktopHints is false, so setting desktopHints while multi-touch is already on shows nothing
    // until the next change.
    if (desktopHints && multiTouch && !multiTouchWasOn_) hintSecondsLeft = kHintSeconds;
    multiTouchWasOn_ = multiTouch;
    if (!multiTouch || !desktopHints) hintSecondsLeft = 0;
    // Counts in unscaled time, so a game that slows or stops its clock does not hold the hint. It
    // also runs down behind an ad: one that lasts 5 of the 8 seconds leaves 3 to see.
    hintSecondsLeft = std::max(0.f, hintSecondsLeft - Time::unscaledDeltaTime());
    if (twoFingerHint) twoFingerHint->SetActive(hintSecondsLeft > 0 && !shown);

    // The old toast expires before a new one is fetched. In the other order, a toast arriving on
    // the frame where the old one ends would have its full time cut by that frame's delta.
    if (toastSecondsLeft > 0) {
        toastSecondsLeft -= Time::unscaledDeltaTime();
        if (toastSecondsLeft <= 0 && toast) toast->SetActive(false);
    }
    // At most one toast is taken per Update, and it replaces the one on screen at once, with a
    // fresh time. A toast without a title shows its body alone, without a blank first line.
    if (auto next = platform::Services::Get().notifications().PopToast()) {
        if (toastLabel) toastLabel->text = next->title.empty() ? next->body : next->title + "\n" + next->body;
        if (toast) toast->SetActive(true);
        toastSecondsLeft = next->seconds;
    }
}

// Matches banners_ to the model's bars by id in three steps: drop views whose bar is gone, create
// views for new bars, then place them all. A banner keeps its advert for as long as its view
// lives.
void OverlayView::SyncBanners() {
    auto bars = platform::AdOverlayModel::Get().banners();
    // A view whose object was destroyed elsewhere is dropped too, even if its bar remains; the
    // loop below then builds it again.
    std::erase_if(banners_, [&](const BannerView& v) {
        bool keep = v.object &&
                    std::any_of(bars.begin(), bars.end(), [&](const platform::BannerBar& b) { return b.id == v.id; });
        if (!keep && v.object) Destroy(v.object.get());
        return !keep;
    });
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    // Bars are measured in screen pixels and RectTransforms in canvas units. At a scale factor of
    // 2, a bar 1080 pixels wide becomes 540 units. A missing canvas or a factor of zero falls back
    // to 1, which avoids dividing by zero.
    float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    for (const auto& bar : bars) {
        auto it = std::find_if(banners_.begin(), banners_.end(), [&](const BannerView& v) { return v.id == bar.id; });
        if (it == banners_.end()) {
            GameObject* go = GameObject::Create("Banner", bannerRoot->transform());
            auto* rt = go->AddComponent<RectTransform>();
            // With anchors and pivot at the bottom left, the anchored position is simply the bar's
            // x and y.
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
            // Copied because the click handler outlives bar, which refers to an element of a local
            // list.
            int id = bar.id;
            go->AddComponent<Button>()->onClick.AddPersistentListener(
                [id] { platform::AdOverlayModel::Get().PressBanner(id); });
            // Banners take turns through the adverts with their own counter, apart from
            // advertsShown, so full-screen ads do not affect which advert a banner gets.
            BuildBannerAdvert(go, static_cast<size_t>(bannersShown++) % Adverts().size(), bar);
            banners_.push_back({id, go});
            // push_back may move the vector's storage, so the iterator is taken afresh.
            it = banners_.end() - 1;
        }
        auto* rt = RectTransform::Of(it->object.get());
        // Done for existing banners too, so they follow a change of the bar or of the canvas
        // scale.
        rt->SetAnchoredPosition({bar.rect.x / scale, bar.rect.y / scale});
        rt->SetSizeDelta({bar.rect.width / scale, bar.rect.height / scale});
    }
}

}  // namespace plenivo
