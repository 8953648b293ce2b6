/*
 * Backs the level games' menus with the parts that do not depend on a game's store type. Store and
 * mail links meet in OpenLevelLink, which either refuses an address or reports it to listeners.
 * The rate prompt works on three stored keys plus a per-run flag owned by the caller. The two
 * components that act after a delay hold a Ref to themselves and test it first, since the object
 * may be gone by then.
 */
#include "games/common/families/level_menus.h"

#include <cmath>
#include <map>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/math/mathf.h"
#include "engine/net/open_url.h"
#include "engine/net/url.h"
#include "games/common/phone.h"
#include "platform/settings.h"
#include "shell/game_api.h"

namespace games::kit {

// ---------------------------------------------------------------- links

std::string LevelStorePage() {
    return platform::Settings::GetString("/links/store", "https://store.plenivo.example/apps/com.plenivo.app");
}
std::string LevelPrivacyPage() {
    return platform::Settings::GetString("/links/privacy", "https://plenivo.example/privacy");
}
std::string LevelTermsPage() { return platform::Settings::GetString("/links/terms", "https://plenivo.example/terms"); }
std::string LevelSupportAddress() {
    return platform::Settings::GetString("/links/feedbackEmail", "support@plenivo.example");
}

engine::Event<std::string>& LevelLinkOpened() {
    // A function-local static is built on the first call and then shared, so listeners from
    // different menus subscribe to the same event.
    static engine::Event<std::string> opened;
    return opened;
}

bool OpenLevelLink(const std::string& address) {
    // rfind at position 0 is a starts-with test, so this one scheme is turned down whatever
    // IsOpenableUrl says. The warning leaves the address out, and listeners hear nothing of a
    // refusal.
    if (!engine::IsOpenableUrl(address) || address.rfind("plenivodl:", 0) == 0) {
        engine::Log::Warning("[LevelLinks] Refused an address that is not a plain http, https or mailto address");
        return false;
    }
    // The desktop build has no store, browser or mail app to hand the address to.
    engine::Log::Info("[LevelLinks] Would open: " + address);
    LevelLinkOpened().Invoke(address);
    return true;
}

// ---------------------------------------------------------------- rate prompt

bool RatePromptCadence(bool& isRateusEnabled) {
    using level_store::ReadBool;
    using level_store::WriteBool;
    // The stored key alternates over menu starts, and the flag allows one showing per run. With
    // the key false, a run's first start stores true and shows nothing; a second start in that run
    // stores false and is held back by the flag. If the run ends after its first start instead,
    // the next run finds true and shows the prompt, unless it was already rated or dismissed.
    if (ReadBool(level_keys::kRateUsCanShow)) {
        WriteBool(level_keys::kRateUsCanShow, false);
        if (ReadBool(level_keys::kRateUs) || isRateusEnabled) return false;
        isRateusEnabled = true;
        return true;
    }
    // The start that arms the key also uses up the run's flag, so the prompt waits for a later
    // run.
    WriteBool(level_keys::kRateUsCanShow, true);
    isRateusEnabled = true;
    return false;
}

void RatePromptDone() { level_store::WriteBool(level_keys::kRateUs, true); }

void RatePromptOpenStore() {
    level_store::WriteBool(level_keys::kRateusClicked, true);
    // The opener's result is not looked at: the prompt is retired even when the address is
    // refused.
    OpenLevelLink(LevelStorePage());
    level_store::WriteBool(level_keys::kRateUs, true);
}

// ---------------------------------------------------------------- support mail

namespace {

const std::map<std::string, std::string, std::less<>>& DeviceTable() {
    // Built on the first call and kept, so the returned reference stays valid. A lookup needs the
    // exact identifier, case and comma included.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"Mac13,1", "Mac Studio (M1 Max, 2022)"},
        {"Mac13,2", "Mac Studio (M1 Ultra, 2022)"},
        {"Mac14,9", "MacBook Pro (14-inch, 2023)"},
        {"MacBookAir7,2", "MacBook Air (13-inch, Early 2015)"},
        {"MacBookAir8,1", "MacBook Air (Retina, 13-inch, 2018)"},
        {"MacBookAir9,1", "MacBook Air (Retina, 13-inch, 2020)"},
        {"MacBookAir10,1", "MacBook Air (M1, 2020)"},
        {"MacBookPro14,1", "MacBook Pro (13-inch, 2017)"},
        {"MacBookPro14,3", "MacBook Pro (15-inch, 2017)"},
        {"MacBookPro15,1", "MacBook Pro (15-inch, 2018)"},
        {"MacBookPro15,2", "MacBook Pro (13-inch, 2018-2019)"},
        {"MacBookPro16,2", "MacBook Pro (13-inch, 2020)"},
        {"MacBookPro18,1", "MacBook Pro (16-inch, 2021, M1 Pro/Max)"},
        {"MacBookPro18,4", "MacBook Pro (16-inch, 2021, M1 Pro/Max)"},
        {"MacBookPro18,2", "MacBook Pro (14-inch, 2021, M1 Pro/Max)"},
        {"MacBookPro18,3", "MacBook Pro (14-inch, 2021, M1 Pro)"},
        {"Macmini8,1", "Mac mini (2018)"},
        {"Macmini9,1", "Mac mini (M1, 2020)"},
        {"iMac19,1", "iMac 27-inch (2017)"},
        {"iMac20,1", "iMac 27-inch (2019)"},
        {"iMac21,1", "iMac 24-inch (M1, 2021)"},
        {"iPhone9,1", "iPhone 7"},
        {"iPhone9,3", "iPhone 7"},
        {"iPhone9,2", "iPhone 7 Plus"},
        {"iPhone9,4", "iPhone 7 Plus"},
        {"iPhone10,1", "iPhone 8"},
        {"iPhone10,4", "iPhone 8"},
        {"iPhone10,2", "iPhone 8 Plus"},
        {"iPhone10,5", "iPhone 8 Plus"},
        {"iPhone10,3", "iPhone X"},
        {"iPhone10,6", "iPhone X"},
        {"iPhone11,2", "iPhone XS"},
        {"iPhone11,4", "iPhone XS Max"},
        {"iPhone11,6", "iPhone XS Max"},
        {"iPhone11,8", "iPhone XR"},
        {"iPhone12,1", "iPhone 11"},
        {"iPhone12,3", "iPhone 11 Pro"},
        {"iPhone12,5", "iPhone 11 Pro Max"},
        {"iPhone12,8", "iPhone SE (2nd gen, 2020)"},
        {"iPhone13,1", "iPhone 12 mini"},
        {"iPhone13,2", "iPhone 12"},
        {"iPhone13,3", "iPhone 12 Pro"},
        {"iPhone13,4", "iPhone 12 Pro Max"},
        {"iPhone14,2", "iPhone 13 Pro"},
        {"iPhone14,3", "iPhone 13 Pro Max"},
        {"iPhone14,4", "iPhone 13 mini"},
        {"iPhone14,5", "iPhone 13"},
        {"iPhone14,6", "iPhone SE (3rd gen, 2022)"},
        {"iPhone14,7", "iPhone 14"},
        {"iPhone14,8", "iPhone 14 Plus"},
        {"iPhone15,2", "iPhone 14 Pro"},
        {"iPhone15,3", "iPhone 14 Pro Max"},
        {"iPad8,1", "iPad Pro 11-inch (1st gen, 2018)"},
        {"iPad8,2", "iPad Pro 11-inch (1st gen, 2018)"},
        {"iPad8,3", "iPad Pro 11-inch (1st gen, 2018)"},
        {"iPad8,4", "iPad Pro 11-inch (1st gen, 2018)"},
        {"iPad8,5", "iPad Pro 12.9-inch (3rd gen, 2018)"},
        {"iPad8,6", "iPad Pro 12.9-inch (3rd gen, 2018)"},
        {"iPad8,7", "iPad Pro 12.9-inch (3rd gen, 2018)"},
        {"iPad8,8", "iPad Pro 12.9-inch (3rd gen, 2018)"},
        {"iPad11,1", "iPad mini (5th gen, 2019)"},
        {"iPad11,2", "iPad mini (5th gen, 2019)"},
        {"iPad12,1", "iPad (9th gen, 2021)"},
        {"iPad12,2", "iPad (9th gen, 2021)"},
        {"iPad13,1", "iPad Air (4th gen, 2020)"},
        {"iPad13,2", "iPad Air (4th gen, 2020)"},
        {"iPad13,16", "iPad Air (5th gen, 2022)"},
        {"iPad13,17", "iPad Air (5th gen, 2022)"},
        {"iPad14,1", "iPad mini (6th gen, 2021)"},
        {"iPad14,2", "iPad mini (6th gen, 2021)"},
        {"iPad14,3", "iPad Pro 11-inch (M2, 2022)"},
        {"iPad14,4", "iPad Pro 12.9-inch (M2, 2022)"},
    };
    return table;
}

}  // namespace

// Replaces whatever address was set before, so one assigned earlier does not last past this call.
void SupportMailer::Awake() { supportEmail = LevelSupportAddress(); }

void SupportMailer::Start() {
    const DeviceInfoData device = DeviceInfo();
    // Subject and body stay plain text here and are escaped in MailAddress; escaping them here as
    // well would encode them twice. Both are empty until this has run, unless set from outside.
    subject = engine::Application::productName() + " (" + GetPlatformName() + ") - Feedback";
    // The first literal is wrapped in std::string because two bare literals cannot be joined with
    // +.
    body = std::string("This information will help us to find your issue.\n") + "Android Version" + " : " +
           device.operatingSystem + "\nDevice Type : " + device.deviceModel + " (" +
           GetReadableDeviceName(device.deviceModel) + ")\nBuild Version: " + engine::Application::version();
}

std::string SupportMailer::GetPlatformName() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::OSXPlayer:
            return "Mac";
        case engine::RuntimePlatform::WindowsPlayer:
            return "Windows";
        case engine::RuntimePlatform::IPhonePlayer:
            return "iOS";
        case engine::RuntimePlatform::Android:
            return "Android";
        // Breaks out to the return below, which also answers for a value outside the listed cases,
        // as the switch has no default.
        case engine::RuntimePlatform::LinuxPlayer:
            break;
    }
    return "LinuxPlayer";
}

std::string SupportMailer::GetReadableDeviceName(const std::string& model) {
    // Android models pass through untranslated. Elsewhere "iPhone14,7" becomes "iPhone 14", and an
    // unlisted model becomes "Unknown Model".
    if (engine::Application::platform() == engine::RuntimePlatform::Android) return model;
    auto it = DeviceTable().find(model);
    return it == DeviceTable().end() ? "Unknown Model" : it->second;
}

std::string SupportMailer::Escape(std::string_view value) {
    // In a mailto address a "+" is a literal plus, not a space, so "a b" goes to "a+b" and then to
    // "a%20b". A typed plus is already percent-encoded by then, and the replacement cannot touch
    // it.
    return engine::fmt::Replace(engine::EscapeURL(value, true), "+", "%20");
}

std::string SupportMailer::MailAddress() const {
    // Escaping keeps an & or a line break in the subject or body from ending its field; the
    // address itself goes in as it stands.
    return "mailto:" + supportEmail + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}

void SupportMailer::SendFeedback() { OpenLevelLink(MailAddress()); }

// ---------------------------------------------------------------- counters and action lists

void TextNumberAnimator::Start() {
    engine::Ref<TextNumberAnimator> self = this;
    // The lambda captures nothing and takes its values as parameters: a coroutine copies its
    // parameters into its frame, while captures would belong to the temporary lambda, which is
    // gone before the wait ends.
    StartCoroutine([](engine::Ref<TextNumberAnimator> me, float wait) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(wait);
        // targetNumber and duration are read after the wait, so changes made during the delay
        // still count.
        if (me) me->AnimateToNumber(me->targetNumber, me->duration);
    }(self, delay));
}

void TextNumberAnimator::AnimateToNumber(int newTarget, float newDuration) {
    // hasRunning_ says that a count was started at some time, not that one is still going.
    // Stopping the earlier count keeps two of them from writing the same text.
    if (hasRunning_) StopCoroutine(running_);
    running_ = StartCoroutine(Count(0, newTarget, newDuration));
    hasRunning_ = true;
}

engine::Routine TextNumberAnimator::Count(int from, int to, float time) {
    float e = 0;
    // A time of zero or less skips the loop and its division. Counting from 0 to 100 in 1.5
    // seconds, e = 0.75 shows 50.
    while (e < time) {
        const float n = static_cast<float>(from) + static_cast<float>(to - from) * std::clamp(e / time, 0.f, 1.f);
        if (targetText) targetText->text = " " + engine::fmt::Int(engine::Mathf::RoundToInt(n));
        e += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop's last value was computed with e still below time, so landing on the exact target
    // needs this final write.
    if (targetText) targetText->text = " " + engine::fmt::Int(to);
}

void OnEnableDisable::OnEnable() {
    for (auto& action : onEnableEvent)
        if (action) action();
    if (!CallFuntionAfterDelay) return;
    engine::Ref<OnEnableDisable> self = this;
    // Both the object and the flag are checked again when the delay is over, since either may have
    // changed meanwhile.
    Invoke("CallEnableEventWithDelay", delayTime, [self] {
        if (!self || !self->CallFuntionAfterDelay) return;
        for (auto& action : self->onEnableEventWithDelay)
            if (action) action();
    });
}

void OnEnableDisable::OnDisable() {
    for (auto& action : onDisableEvent)
        if (action) action();
}

// ---------------------------------------------------------------- main menu base

void WriteCoinTexts(const std::vector<engine::Ref<engine::Text>>& texts, float v) {
    // Converting NaN or an infinity to an integer is undefined, so those read "0"; 12.9 reads 12
    // and -3.7 reads -3.
    const std::string shown = std::isfinite(v) ? engine::fmt::Int(static_cast<long long>(std::trunc(v))) : "0";
    for (const auto& text : texts)
        if (text) text->text = shown;
}

void LeaveLevelGame(engine::Component* from) {
    if (!from) return;
    engine::Log::Info("[MainMenuManager] Leaving the game for the catalogue");
    // Reuses a home button already on the object, so calling this again does not add a second one.
    auto* home = from->GetComponent<shell::btnHome>();
    if (!home) home = from->gameObject()->AddComponent<shell::btnHome>();
    home->btnHomePress();
}

}  // namespace games::kit
