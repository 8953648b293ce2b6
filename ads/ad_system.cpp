#include "ads/ad_system.h"

#include "ads/ad_network_experiment_manager.h"
#include "ads/admob_ads.h"
#include "ads/app_open_ad_controller.h"
#include "ads/max_ads.h"
#include "platform/services.h"

namespace ads {

void AddAdServices(engine::GameObject* ads, engine::GameObject* loadingPanel, engine::Text* loadingText) {
    if (!ads) return;
    auto* facade = ads->AddComponent<AdmobAds>();
    facade->AdLoadingpanel = loadingPanel;
    facade->AdLoadingpanelText = loadingText;
    // The gateway from the start: a game entered before the start-up sequence switches the object on
    // meets an ad that is not ready, never a missing ad system.
    if (!shell::AdGateway::Current()) shell::AdGateway::Install(facade);
    ads->AddComponent<AppOpenAdController_Seperate>();
}

void ShutdownAdServices() {
    if (engine::World::Current()) {
        auto destroy = [](auto* component) {
            if (component) engine::DestroyImmediate(component->gameObject());
        };
        destroy(MaxAds::Instance.get());
        destroy(AppOpenAdController_Seperate::instance.get());
        destroy(AdmobAds::AdmobAds_ins.get());
        destroy(AdNetworkExperimentManager::Instance.get());
    }
    platform::Services::Reset();
}

engine::GameObject* CreateAdsObject(engine::GameObject* loadingPanel, engine::Text* loadingText, std::string name) {
    auto* go = engine::GameObject::Create(std::move(name));
    go->SetActive(false);
    AddAdServices(go, loadingPanel, loadingText);
    return go;
}

}  // namespace ads
