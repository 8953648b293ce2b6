/*
 * Simulates asking the player for consent: an update sets the scripted status and form
 * availability, a load hands out a form, and showing it puts a presentation on the shared ad
 * overlay. A load can succeed only after an update has, because that is what sets available_.
 * Closing the form writes the scripted answer into the service, and later updates keep that status
 * until ResetConsent. The delayed steps read errors and outcomes from config when they run, so a
 * change made while one is pending still counts.
 */
#include "platform/consent.h"

#include "engine/core/log.h"
#include "platform/ad_overlay.h"
#include "platform/settings.h"

namespace platform {

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "?";
}

class SimConsentService::Form : public ConsentForm, public std::enable_shared_from_this<Form> {
public:
    // The caller may hold the form longer than the service lives, so owner_ may be followed only
    // while alive_ still locks.
    Form(SimConsentService* owner, std::weak_ptr<char> alive) : owner_(owner), alive_(std::move(alive)) {}

    void Show(std::function<void(std::optional<FormError>)> onDismissed) override {
        if (!alive_.lock()) return;
        ++owner_->formsShown;
        std::weak_ptr<char> alive = alive_;
        SimConsentService* owner = owner_;
        // Captures copies instead of the form itself, so the caller may release the form before
        // this step runs.
        Schedule(0, [owner, alive, onDismissed] {
            if (!alive.lock()) return;
            auto done = [onDismissed](std::optional<FormError> e) {
                if (onDismissed) onDismissed(std::move(e));
            };
            if (owner->config.showError) return done(owner->config.showError);
            AdOverlayModel::Presentation p;
            p.kind = OverlayKind::ConsentForm;
            p.network = "Consent";
            p.duration = 0;
            p.autoCloseAfter = owner->config.answerSeconds;
            // Any close counts as the answer, since the flag is ignored. The status is stored
            // before done runs, so onDismissed already sees it.
            p.onClosed = [owner, alive, done](bool) {
                if (!alive.lock()) return;
                owner->answered_ = true;
                owner->status_ = owner->config.statusAfterAnswer;
                done(std::nullopt);
            };
            if (!AdOverlayModel::Get().Present(std::move(p))) done(FormError{4, "Another form or ad is on screen."});
        });
    }

private:
    SimConsentService* owner_;
    std::weak_ptr<char> alive_;
};

SimConsentService::SimConsentService() : config(ConfigFromSettings()) {}

SimConsentService::Config SimConsentService::ConfigFromSettings() {
    Config c;
    c.latencySeconds = Settings::GetNumber("/consent/latencySeconds", c.latencySeconds);
    c.formAvailable = Settings::GetBool("/consent/formAvailable", c.formAvailable);
    c.answerSeconds = Settings::GetFloat("/consent/answerSeconds", c.answerSeconds);
    std::string status = Settings::GetString("/consent/status", "Required");
    // A setting that matches none of the four names leaves the default, Required.
    for (ConsentStatus s :
         {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained}) {
        if (status == ConsentStatusName(s)) c.statusAfterUpdate = s;
    }
    return c;
}

void SimConsentService::RequestConsentInfoUpdate(ConsentRequestParameters params,
                                                 std::function<void(std::optional<FormError>)> onUpdated) {
    ++updates;
    lastUnderAgeTag = params.tagForUnderAgeOfConsent;
    Later(config.latencySeconds, [this, onUpdated] {
        // A scripted error leaves the status and availability of the previous update in place.
        if (config.updateError) {
            if (onUpdated) onUpdated(config.updateError);
            return;
        }
        available_ = config.formAvailable;
        // An answer given earlier in the run stands.
        if (!answered_) status_ = config.statusAfterUpdate;
        if (onUpdated) onUpdated(std::nullopt);
    });
}

void SimConsentService::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) {
    Later(config.latencySeconds, [this, onLoaded] {
        // Without a receiver no form is made, and formsLoaded stays as it is.
        if (!onLoaded) return;
        if (config.loadError) return onLoaded(nullptr, config.loadError);
        if (!available_) return onLoaded(nullptr, FormError{1, "No consent form is available."});
        ++formsLoaded;
        onLoaded(std::make_shared<Form>(this, token()), std::nullopt);
    });
}

// Steps already scheduled are not cancelled here: an update still pending sets the status and
// availability again.
void SimConsentService::ResetConsent() {
    status_ = ConsentStatus::Unknown;
    available_ = false;
    answered_ = false;
}

}  // namespace platform
