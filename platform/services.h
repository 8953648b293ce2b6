#pragma once
// The platform services the shell and the ad layer call, one of each. Until something replaces
// them they are the simulated stand-ins, configured from the settings when first used.
//
//   platform::Services::Get().backend().LogEvent("Ref_PopIt_enter");
//   platform::Services::Reset();                         // tests: a fresh set in SetUp
//   auto* ads = platform::Services::Get().simPrimaryAds(); // scripting the stand-in
#include <memory>

#include "platform/adaptive_performance.h"
#include "platform/backend.h"
#include "platform/consent.h"
#include "platform/deep_links.h"
#include "platform/design_analytics.h"
#include "platform/device_info.h"
#include "platform/haptics.h"
#include "platform/mediation_ads.h"
#include "platform/notifications.h"
#include "platform/primary_ads.h"
#include "platform/secondary_ads.h"
#include "platform/share_sheet.h"

namespace platform {

// The constructor is private and the unique_ptr members rule out copying, so outside code works
// with the set that Get returns.
class Services {
public:
    static Services& Get();
    // Drops every service (and the overlay's state); the next Get builds fresh stand-ins.
    static void Reset();

    // Each accessor dereferences without a check, so a service must never be replaced with null.
    // Fetch the reference when needed and don't store it: Replace and Reset destroy the object
    // behind it.
    PrimaryAdNetwork& primaryAds() { return *primaryAds_; }
    SecondaryAdNetwork& secondaryAds() { return *secondaryAds_; }
    MediationNetwork& mediationAds() { return *mediationAds_; }
    Backend& backend() { return *backend_; }
    ConsentService& consent() { return *consent_; }
    DesignAnalytics& designAnalytics() { return *designAnalytics_; }
    ShareSheet& shareSheet() { return *shareSheet_; }
    Notifications& notifications() { return *notifications_; }
    Haptics& haptics() { return *haptics_; }
    DeviceInfo& deviceInfo() { return *deviceInfo_; }
    AdaptivePerformance& adaptivePerformance() { return *adaptivePerformance_; }
    DeepLinks& deepLinks() { return *deepLinks_; }

    // The stand-ins, or null where a service was replaced.
    SimPrimaryAdNetwork* simPrimaryAds() { return dynamic_cast<SimPrimaryAdNetwork*>(primaryAds_.get()); }
    SimSecondaryAdNetwork* simSecondaryAds() { return dynamic_cast<SimSecondaryAdNetwork*>(secondaryAds_.get()); }
    SimMediationNetwork* simMediationAds() { return dynamic_cast<SimMediationNetwork*>(mediationAds_.get()); }
    SimBackend* simBackend() { return dynamic_cast<SimBackend*>(backend_.get()); }
    SimConsentService* simConsent() { return dynamic_cast<SimConsentService*>(consent_.get()); }
    SimDesignAnalytics* simDesignAnalytics() { return dynamic_cast<SimDesignAnalytics*>(designAnalytics_.get()); }
    SimShareSheet* simShareSheet() { return dynamic_cast<SimShareSheet*>(shareSheet_.get()); }
    SimNotifications* simNotifications() { return dynamic_cast<SimNotifications*>(notifications_.get()); }
    SimHaptics* simHaptics() { return dynamic_cast<SimHaptics*>(haptics_.get()); }
    SimDeviceInfo* simDeviceInfo() { return dynamic_cast<SimDeviceInfo*>(deviceInfo_.get()); }
    SimAdaptivePerformance* simAdaptivePerformance() {
        return dynamic_cast<SimAdaptivePerformance*>(adaptivePerformance_.get());
    }
    SimDeepLinks* simDeepLinks() { return dynamic_cast<SimDeepLinks*>(deepLinks_.get()); }

    // The pointer's type selects the slot. A class that implements two of these interfaces must be
    // wrapped in a unique_ptr of the wanted one, or the call is ambiguous. The old service is
    // destroyed during the assignment, and the replacement lasts until the next Replace of that
    // slot or Reset.
    void Replace(std::unique_ptr<PrimaryAdNetwork> s) { primaryAds_ = std::move(s); }
    void Replace(std::unique_ptr<SecondaryAdNetwork> s) { secondaryAds_ = std::move(s); }
    void Replace(std::unique_ptr<MediationNetwork> s) { mediationAds_ = std::move(s); }
    void Replace(std::unique_ptr<Backend> s) { backend_ = std::move(s); }
    void Replace(std::unique_ptr<ConsentService> s) { consent_ = std::move(s); }
    void Replace(std::unique_ptr<DesignAnalytics> s) { designAnalytics_ = std::move(s); }
    void Replace(std::unique_ptr<ShareSheet> s) { shareSheet_ = std::move(s); }
    void Replace(std::unique_ptr<Notifications> s) { notifications_ = std::move(s); }
    void Replace(std::unique_ptr<Haptics> s) { haptics_ = std::move(s); }
    void Replace(std::unique_ptr<DeviceInfo> s) { deviceInfo_ = std::move(s); }
    void Replace(std::unique_ptr<AdaptivePerformance> s) { adaptivePerformance_ = std::move(s); }
    void Replace(std::unique_ptr<DeepLinks> s) { deepLinks_ = std::move(s); }

    // The app's pause and resume, for the SDKs that watch the app state.
    void NotifyApplicationPause(bool paused);

private:
    Services();
    // Members are built in this order and destroyed in reverse, so the primary network is the
    // first to exist and the last to go. The initialiser list in the constructor follows the same
    // order.
    std::unique_ptr<PrimaryAdNetwork> primaryAds_;
    std::unique_ptr<SecondaryAdNetwork> secondaryAds_;
    std::unique_ptr<MediationNetwork> mediationAds_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<ConsentService> consent_;
    std::unique_ptr<DesignAnalytics> designAnalytics_;
    std::unique_ptr<ShareSheet> shareSheet_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<DeviceInfo> deviceInfo_;
    std::unique_ptr<AdaptivePerformance> adaptivePerformance_;
    std::unique_ptr<DeepLinks> deepLinks_;
};

}  // namespace platform
