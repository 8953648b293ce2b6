#include "games/common/game_canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/shapes.h"
#include "games/common/art.h"
#include "platform/ad_overlay.h"
#include "shell/game_api.h"
#include "shell/next_game.h"

namespace games::kit {

using engine::Color;
namespace ui = engine::ui;

GameCanvas AddGameCanvas(engine::GameObject* root, const CanvasOptions& options) {
    engine::GameObject::Create("EventSystem", root->transform())->AddComponent<engine::EventSystem>();
    GameCanvas out;
    auto* go = engine::GameObject::Create("Canvas", root->transform());
    go->AddComponent<engine::RectTransform>();
    out.canvas = shell::AddPortraitCanvas(go, options.sortingOrder);
    // The game's own UI goes under this first child, so the buttons after it stay on top.
    out.rect = ui::MakeRect(go, "Screen", ui::Fill());
    if (options.homeButton) out.home = AddHomeButton(go->transform());
    if (options.nextGameButton) out.next = AddNextGameButton(go->transform());
    return out;
}

engine::Button* AddHomeButton(engine::Transform* canvas) {
    auto* button = ui::MakeButton(canvas, "btnHome", kHomeButtonPlace, HomeButtonSprite(), Color::white, {});
    engine::Ref<shell::btnHome> home = button->gameObject()->AddComponent<shell::btnHome>();
    button->onClick.AddPersistentListener([home] {
        if (auto* h = home.get()) h->btnHomePress();
    });
    return button;
}

namespace {

// Shows the name's pill only while there is a name, as wide as the name needs up to its full width.
class NextNameBacking : public engine::Behaviour {
public:
    void LateUpdate() override {
        auto* back = gameObject()->GetComponent<engine::Image>();
        auto* name = gameObject()->GetComponentInChildren<engine::Text>(true);
        auto* rt = engine::RectTransform::Of(gameObject());
        if (!back || !name || !rt) return;
        const bool shown = !name->text.empty();
        if (back->enabled() != shown) back->SetEnabled(shown);
        if (name->text == sized_) return;
        sized_ = name->text;
        if (fullWidth_ <= 0) {  // the place the game gave the pill: its widest, and where its right end is
            fullWidth_ = rt->sizeDelta().x;
            right_ = rt->anchoredPosition().x + fullWidth_ * 0.5f;
        }
        const float width = std::clamp(name->preferredWidth() + 28.f, std::min(90.f, fullWidth_), fullWidth_);
        rt->SetSizeDelta({width, rt->sizeDelta().y});
        // Narrower pills keep their right end where the full one has it, clear of the screen's edge.
        rt->SetAnchoredPosition({right_ - width * 0.5f, rt->anchoredPosition().y});
    }

private:
    std::string sized_ = "\x01";
    float fullWidth_ = 0, right_ = 0;
};

}  // namespace

engine::Button* AddNextGameButton(engine::Transform* canvas) {
    auto* button = ui::MakeButton(canvas, "btnNextGame", kNextButtonPlace, NextButtonSprite(), Color::white, {});
    // The offered game's picture sits in the face; the arrow stays visible at its edge.
    auto* icon = ui::MakeImage(button->transform(), "NextGameIcon", ui::Centre({88, 88}, {-10, 4}), nullptr,
                               Color::white, false);
    icon->preserveAspect = true;
    icon->SetEnabled(false);
    ui::MakeImage(button->transform(), "Arrow", ui::At({1, 0}, {-26, 26}, {62, 62}), NextButtonSprite(), Color::white,
                  false);
    // The offered game's name on a dark pill, readable over any backdrop, kept inside the screen's
    // right edge; a long name shrinks to fit on one line.
    auto* back = ui::MakeImage(button->transform(), "NextGameNameBack", kNextNameBackPlace,
                               engine::Shapes::RoundedRect(64, 64, 30), kNextNameBackColour, false);
    back->SetEnabled(false);
    auto* name = ui::MakeLabel(back->transform(), "NextGameName", ui::Span({0, 0.5f}, {1, 0.5f}, {14, -18}, {-14, 18}),
                               "", 30, {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 14});
    back->gameObject()->AddComponent<NextNameBacking>();
    auto* handler = button->gameObject()->AddComponent<shell::NextGameButtonHandler>();
    handler->nextGameButton = button;
    handler->nextGameIcon = icon;
    handler->nextGameNameText = name;
    handler->debugLogs = false;
    return button;
}

engine::Toggle* AddVibrationToggle(engine::Transform* parent, const ui::Place& place) {
    auto* face = ui::MakeImage(parent, "VibrationToggle", place, VibrationSprite(), Color::white);
    auto* slash = ui::MakeImage(face->transform(), "Off", ui::Fill(), SlashSprite(), Color::white, false);
    auto* toggle = face->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->graphic = slash;
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

namespace {

// Lifts a bottom bar just clear of the banners on screen, and lets it back down when they go.
class BarAboveBanner : public engine::Behaviour {
public:
    void Awake() override {
        if (auto* rt = engine::RectTransform::Of(gameObject())) restY_ = rt->anchoredPosition().y;
    }
    void LateUpdate() override {
        auto* rt = engine::RectTransform::Of(gameObject());
        if (!rt || rt->rect().height <= 0) return;
        float bannerTop = 0;
        for (const auto& banner : platform::AdOverlayModel::Get().banners())
            bannerTop = std::max(bannerTop, banner.rect.yMax());
        engine::Vector3 corners[4];
        rt->GetWorldCorners(corners);
        const float scale = (corners[2].y - corners[0].y) / rt->rect().height;  // screen pixels per canvas unit
        if (scale <= 0) return;
        const float lift = rt->anchoredPosition().y - restY_;
        const float bottomAtRest = corners[0].y - lift * scale;
        const float need = bannerTop > 0 ? std::max(0.f, bannerTop + kMargin * scale - bottomAtRest) / scale : 0.f;
        if (std::fabs(need - lift) > 0.5f) rt->SetAnchoredPosition({rt->anchoredPosition().x, restY_ + need});
    }

private:
    static constexpr float kMargin = 16;  // canvas units between the banner and the bar
    float restY_ = 0;
};

}  // namespace

void KeepAboveBanner(engine::RectTransform* bottomBar) {
    if (bottomBar) bottomBar->gameObject()->AddComponent<BarAboveBanner>();
}

}  // namespace games::kit
