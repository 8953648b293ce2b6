#include "app/world.h"

#include "ads/ad_system.h"
#include "app/overlay_view.h"
#include "engine/app/input_system.h"
#include "engine/assets/shapes.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/net/transfer.h"
#include "engine/pointer/pointer.h"
#include "engine/render/render_system.h"
#include "engine/ui/builders.h"
#include "engine/video/video_player.h"
#include "platform/endpoints.h"
#include "shell/game_canvas.h"
#include "shell/gdpr.h"
#include "shell/geo_country.h"
#include "shell/home_scene.h"
#include "shell/icon_cache.h"

namespace plenivo {

namespace {

// The rewarded request's overlay ("Ad is Loading ...", or the offline message): a card on a screen of
// its own, above the games and the home and below the simulated ads, hidden until a request shows it.
engine::GameObject* BuildAdLoadingPanel(engine::Text*& label) {
    namespace ui = engine::ui;
    auto* canvasGo = engine::GameObject::Create("AdLoadingCanvas");
    canvasGo->AddComponent<engine::RectTransform>();
    shell::AddPortraitCanvas(canvasGo, 30000);
    ui::Panel panel = ui::MakePanel(canvasGo, "AdLoadingPanel", {820, 300},
                                    // Opaque: the message has the screen to itself, whatever panel is open under it.
                                    {.backdrop = {0.07f, 0.07f, 0.12f, 1.f},
                                     .card = {0.13f, 0.14f, 0.22f, 0.96f},
                                     .cardSprite = engine::Shapes::RoundedRect(128, 128, 40)});
    label = ui::MakeLabel(panel.card, "Text", ui::Fill(30), "", 56, {.color = engine::Color::white, .minSize = 28});
    return panel.root;
}

}  // namespace

void ApplyIdentity() {
    engine::Application::SetIdentity({.productName = "Plenivo",
                                      .identifier = "com.plenivo.app",
                                      .version = PLENIVO_VERSION,
                                      .dataFolder = "plenivo",
                                      .urlSchemes = {"plenivodl"}});
}

void BuildAppWorld(engine::World& world, const WorldOptions& options) {
    ApplyIdentity();
    world.System<engine::InputSystem>();
    world.System<engine::RenderSystem>();
    // Touches on colliders (OnMouseDown, OnMouseDrag and the rest) reach the games' objects.
    world.System<engine::MouseEventSystem>();

    // The shell first, so the splash and home scenes are build indices 0 and 1.
    shell::RegisterShell();
    // One listener, however many worlds a process builds.
    static const int servicesListener =
        shell::HomeScene::servicesNeeded.Add([](engine::GameObject*, engine::GameObject*, engine::GameObject* ads) {
            engine::Text* label = nullptr;
            engine::GameObject* panel = BuildAdLoadingPanel(label);
            ads::AddAdServices(ads, panel, label);
            // The country lookup and the consent flow start with the home scene, outside the sequence.
            auto* country = engine::GameObject::Create("CountryAndConsent");
            country->AddComponent<shell::GeoCountry>();
            country->AddComponent<shell::GDPR>();
        });
    (void)servicesListener;
    platform::ApplyEngineSettings();
    shell::HomeScene::startGame = options.startGame;
    // What the simulated phone services show (full-screen ads, banners, toasts), above every scene.
    OverlayView::Create();
    engine::SceneManager::LoadScene(shell::HomeScene::kSplashScene);
}

void UseLockstepClocks(engine::World& world) {
    static const engine::DateTime start(2026, 1, 1, 10, 0, 0);
    engine::World* w = &world;
    engine::Clock::SetSource([w] { return start.AddSeconds(w->time().realtimeSinceStartup); }, 0);
    engine::NetSystem::SetLockstep(true);
    engine::VideoPlayer::SetLockstep(true);
}

void ShutdownAppWorld() {
    ads::ShutdownAdServices();
    shell::IconCache::Stop();
}

}  // namespace plenivo
