#include "ads/ad_system.h"

#include "ads/admob_ads.h"
#include "ads/app_open_ad_controller.h"

namespace ads {

void AddAdServices(engine::GameObject* ads, engine::GameObject* loadingPanel, engine::Text* loadingText) {
    if (!ads) return;
    auto* facade = ads->AddComponent<AdmobAds>();
    facade->AdLoadingpanel = loadingPanel;
    facade->AdLoadingpanelText = loadingText;
    ads->AddComponent<AppOpenAdController_Seperate>();
}

engine::GameObject* CreateAdsObject(engine::GameObject* loadingPanel, engine::Text* loadingText, std::string name) {
    auto* go = engine::GameObject::Create(std::move(name));
    go->SetActive(false);
    AddAdServices(go, loadingPanel, loadingText);
    return go;
}

}  // namespace ads
