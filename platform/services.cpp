/*
 * Keeps one process-wide set of services, built whole on the first Get and again on the first Get
 * after a Reset. Shutdown order matters, because the services' callbacks can sit in the overlay
 * model.
 */
#include "platform/services.h"

#include "platform/ad_overlay.h"

namespace platform {
namespace {
std::unique_ptr<Services>& Instance() {
    // Built first, so that it outlives the services should anything be left to static destruction.
    AdOverlayModel::Get();
    static std::unique_ptr<Services> s;
    return s;
}
}  // namespace

Services::Services()
    : primaryAds_(std::make_unique<SimPrimaryAdNetwork>()),
      secondaryAds_(std::make_unique<SimSecondaryAdNetwork>()),
      mediationAds_(std::make_unique<SimMediationNetwork>()),
      backend_(std::make_unique<SimBackend>()),
      consent_(std::make_unique<SimConsentService>()),
      designAnalytics_(std::make_unique<SimDesignAnalytics>()),
      shareSheet_(std::make_unique<SimShareSheet>()),
      notifications_(std::make_unique<SimNotifications>()),
      haptics_(std::make_unique<SimHaptics>()),
      deviceInfo_(std::make_unique<SimDeviceInfo>()),
      adaptivePerformance_(std::make_unique<SimAdaptivePerformance>()),
      deepLinks_(std::make_unique<SimDeepLinks>()) {}

Services& Services::Get() {
    auto& s = Instance();
    if (!s) s.reset(new Services());
    return *s;
}

void Services::Reset() {
    // The services go first, so callbacks the overlay still holds from the secondary network find
    // its token expired. References obtained earlier from Get are dangling after this.
    Instance().reset();
    AdOverlayModel::Get().Reset();
}

// Only the primary network is told; the other services get no pause signal from here.
void Services::NotifyApplicationPause(bool paused) { primaryAds_->NotifyApplicationPause(paused); }

}  // namespace platform
