/*
 * Runs the consent flow as a chain in which each step starts the next: connectivity probe,
 * information update, form load, form display. A form closed without an error is loaded again, and
 * that load shows it once more only if consent is still required, which is what ends the loop. The
 * service's callbacks hold a Ref and test it, because the component may be destroyed before they
 * arrive.
 */
#include "shell/gdpr.h"

#include "engine/core/format.h"
#include "engine/prefs/prefs.h"
#include "platform/services.h"
#include "shell/internet_checker.h"

namespace shell {

void GDPR::Start() { StartCoroutine(Flow()); }

engine::Routine GDPR::Flow() {
    auto connected = std::make_shared<std::optional<bool>>();
    co_await InternetChecker::HasActiveInternetConnection(probeTimeoutSeconds, connected);
    // An answer that never came counts as no connection.
    if (!connected->value_or(false)) {
        engine::Log::Warning("No valid internet connection — skipping GDPR consent initialization.");
        HandleOfflineConsentFallback();
        co_return;
    }
    engine::Ref<GDPR> self = this;
    platform::ConsentRequestParameters params;
    params.tagForUnderAgeOfConsent = false;
    platform::Services::Get().consent().RequestConsentInfoUpdate(params, [self](std::optional<platform::FormError> e) {
        if (self) self->OnConsentInfoUpdated(std::move(e));
    });
}

void GDPR::OnConsentInfoUpdated(std::optional<platform::FormError> error) {
    if (error) {
        engine::Log::Warning(
            engine::fmt::Format("Consent update failed: {0} (Code: {1})", error->message, error->code));
        // Any other error ends the flow here and leaves the stored status as it was.
        if (error->code == kOfflineErrorCode) HandleOfflineConsentFallback();
        return;
    }
    if (platform::Services::Get().consent().IsConsentFormAvailable()) LoadConsentForm();
}

void GDPR::LoadConsentForm() {
    engine::Ref<GDPR> self = this;
    platform::Services::Get().consent().LoadConsentForm(
        [self](std::shared_ptr<platform::ConsentForm> form, std::optional<platform::FormError> e) {
            if (self) self->OnLoadConsentForm(std::move(form), std::move(e));
        });
}

void GDPR::OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form, std::optional<platform::FormError> error) {
    if (error) {
        engine::Log::Warning(
            engine::fmt::Format("Consent form load failed: {0} (Code: {1})", error->message, error->code));
        if (error->code == kOfflineErrorCode) HandleOfflineConsentFallback();
        return;
    }
    _consentForm = std::move(form);
    // The form is kept either way but shown only while consent is required.
    if (_consentForm && platform::Services::Get().consent().consentStatus() == platform::ConsentStatus::Required) {
        engine::Ref<GDPR> self = this;
        _consentForm->Show([self](std::optional<platform::FormError> e) {
            if (self) self->OnShowForm(std::move(e));
        });
    }
}

void GDPR::OnShowForm(std::optional<platform::FormError> error) {
    if (error) {
        engine::Log::Error(engine::fmt::Format("Consent form error: {0} (Code: {1})", error->message, error->code));
        return;
    }
    // Fetches a new form and, through it, checks the status again.
    LoadConsentForm();
}

void GDPR::HandleOfflineConsentFallback() {
    engine::Log::Info("No internet detected — skipping GDPR consent flow for now.");
    engine::PlayerPrefs::SetInt(kConsentStatusKey, 0);
    engine::PlayerPrefs::Save();
}

}  // namespace shell
