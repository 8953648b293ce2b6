#pragma once
// The consent flow: with a working connection it updates the consent information and, while the
// consent service says consent is required, loads and shows the consent form until the player answers.
#include <memory>
#include <optional>

#include "engine/core/core.h"
#include "platform/consent.h"

namespace shell {

class GDPR : public engine::Behaviour {
public:
    static constexpr const char* kConsentStatusKey = "GDPR_Consent_Status";
    // The consent service's "no connection" error.
    static constexpr int kOfflineErrorCode = 3;

    std::shared_ptr<platform::ConsentForm> _consentForm;
    float probeTimeoutSeconds = 3;

    GDPR() = default;
    GDPR(const GDPR& o) : Behaviour(o), probeTimeoutSeconds(o.probeTimeoutSeconds) {}

    void Start() override;

    void OnConsentInfoUpdated(std::optional<platform::FormError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form, std::optional<platform::FormError> error);
    void OnShowForm(std::optional<platform::FormError> error);
    void HandleOfflineConsentFallback();

private:
    engine::Routine Flow();
};

}  // namespace shell
