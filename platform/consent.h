#pragma once
// The consent service: update the consent information, then load and show the consent form while
// consent is required. Outcomes (errors, availability, status, the player's answer) are scripted.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sim.h"

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus s);

struct FormError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // onDismissed runs when the player has answered (or with the error that kept it from showing).
    virtual void Show(std::function<void(std::optional<FormError>)> onDismissed) = 0;
};

class ConsentService {
public:
    virtual ~ConsentService() = default;
    virtual void RequestConsentInfoUpdate(ConsentRequestParameters params,
                                          std::function<void(std::optional<FormError>)> onUpdated) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) = 0;
    virtual void ResetConsent() = 0;
};

class SimConsentService : public ConsentService, public SimService {
public:
    struct Config {
        double latencySeconds = 0.2;
        std::optional<FormError> updateError;
        std::optional<FormError> loadError;
        std::optional<FormError> showError;
        bool formAvailable = true;
        ConsentStatus statusAfterUpdate = ConsentStatus::Required;
        // Seconds until the simulated player answers; negative waits for the overlay's close.
        float answerSeconds = 1.5f;
        ConsentStatus statusAfterAnswer = ConsentStatus::Obtained;
    };

    SimConsentService();
    explicit SimConsentService(Config config) : config(std::move(config)) {}

    Config config;
    int updates = 0;
    int formsLoaded = 0;
    int formsShown = 0;
    bool lastUnderAgeTag = false;

    void RequestConsentInfoUpdate(ConsentRequestParameters params,
                                  std::function<void(std::optional<FormError>)> onUpdated) override;
    bool IsConsentFormAvailable() const override { return available_; }
    ConsentStatus consentStatus() const override { return status_; }
    void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) override;
    void ResetConsent() override;

    static Config ConfigFromSettings();

private:
    class Form;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool available_ = false;
    bool answered_ = false;
};

}  // namespace platform
