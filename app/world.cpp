#include "app/world.h"

#include "ads/ad_system.h"
#include "app/overlay_view.h"
#include "engine/app/input_system.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/pointer/pointer.h"
#include "engine/render/render_system.h"
#include "platform/endpoints.h"
#include "shell/gdpr.h"
#include "shell/geo_country.h"
#include "shell/home_scene.h"

namespace plenivo {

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
    static const int servicesListener = shell::HomeScene::servicesNeeded.Add(
        [](engine::GameObject*, engine::GameObject*, engine::GameObject* ads) {
            ads::AddAdServices(ads);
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

}  // namespace plenivo
