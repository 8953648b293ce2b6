/*
 * Runs the home screen from launch to teardown: Awake counts the launch in PlayerPrefs and
 * publishes the instance through ins, Start builds the feedback text, adapts the layout and
 * schedules the rating prompt, and OnDestroy withdraws the hooks. The hooks look the screen up
 * through ins when they fire, so with no current instance they do nothing. Taps on store and
 * information links go through Open, which finds the address in the settings. The sound and
 * vibration toggles work apart from the screen, keeping 1 for on and 2 for off in PlayerPrefs and
 * drawing their icons and switches from that.
 */
#include "shell/ui_manager.h"

#include <cmath>
#include <cstdint>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/net/open_url.h"
#include "engine/net/url.h"
#include "engine/prefs/prefs.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/analytics.h"
#include "shell/game_api.h"
#include "shell/loading.h"
#include "shell/reward_hooks.h"

namespace shell {

using engine::Log;
using engine::PlayerPrefs;

engine::Ref<UIManager> UIManager::ins;

// The count must be stored here, before the delayed prompt, because Showratepanel reads the saved
// value and not the member. A first launch stores 1, the second 2.
void UIManager::Awake() {
    ins = this;
    LaunchCounter = PlayerPrefs::GetInt(kLaunchCounterKey, 0) + 1;
    PlayerPrefs::SetInt(kLaunchCounterKey, LaunchCounter);
    PlayerPrefs::Save();
    hidingListener_ = Loading::hiding.Add([] {
        if (UIManager* ui = ins.get()) ui->hideMystery();
    });
    // One hook per ad type: whoever pays a reward of this type ends up in GiveFortuneGift, without
    // knowing this class.
    RewardHooks::Register(kFortuneAdType, [](const std::string&) {
        if (UIManager* ui = ins.get()) ui->GiveFortuneGift();
    });
}

void UIManager::Start() {
    const platform::DeviceInfoData device = platform::Services::Get().deviceInfo().Get();
    // Replaces whatever Body held, so a text set beforehand does not survive Start.
    Body = BuildFeedbackBody(device.operatingSystem, device.deviceModel, engine::Application::version());
    ApplyTabletLayout();
    // The delayed call keeps a Ref and tests it, since the screen may be destroyed during the two
    // seconds of waiting.
    engine::Ref<UIManager> self = this;
    Invoke("Showratepanel", kRatePromptDelaySeconds, [self] {
        if (!self) return;
        self->MysterybuttonStatus();
        self->Showratepanel();
    });
}

void UIManager::OnDestroy() {
    // The reward hook is keyed by type alone, so an instance that ins no longer points to must not
    // unregister it: the current one depends on it.
    if (ins.get() == this) {
        ins = nullptr;
        Loading::hiding.Remove(hidingListener_);
        RewardHooks::Unregister(kFortuneAdType);
    }
}

void UIManager::LogEvent(std::string_view text) { Analytics::LogEvent(text); }

// A null object is ignored. The same object registered twice is stored twice, and each list keeps
// the order of registration.
void UIManager::RegisterGameObject(const std::string& gameName, engine::GameObject* go) {
    if (go) gameObjectsByName[gameName].emplace_back(go);
}

std::vector<engine::Ref<engine::GameObject>> UIManager::FindGameObjectsWithName(const std::string& gameName) const {
    auto it = gameObjectsByName.find(gameName);
    return it == gameObjectsByName.end() ? std::vector<engine::Ref<engine::GameObject>>{} : it->second;
}

// ---------------------------------------------------------------- rating and links

void UIManager::Showratepanel() {
    // With 4 launches saved and no rating the prompt shows; with 5, or once the rated flag is set,
    // it does not.
    if (!ShouldShowRatePrompt(PlayerPrefs::GetInt(kLaunchCounterKey, 0), PlayerPrefs::GetInt(kRateDoneKey, 0))) return;
    if (RatePanel) {
        RatePanel->SetActive(true);
    } else {
        Log::Warning("[UIManager] no rating panel to show");
    }
}

std::string UIManager::Link(std::string_view name) {
    // A missing key gives an empty string, which Open takes as "no address".
    return platform::Settings::GetString("/links/" + std::string(name), "");
}

void UIManager::Open(std::string_view linkName) {
    const std::string url = Link(linkName);
    if (url.empty()) {
        Log::Warning("[UIManager] no address set for the link '" + std::string(linkName) + "'");
        return;
    }
    engine::OpenURL(url);
}

void UIManager::RateGame() {
    // Marked before the store opens and even if no store link is set, so the prompt does not
    // return on later launches.
    PlayerPrefs::SetInt(kRateDoneKey, 1);
    PlayerPrefs::Save();
    Open("store");
}

// Leaves the rated flag alone, unlike RateGame, so updating does not end the rating prompt.
void UIManager::OnUpdateVersionClicked(engine::GameObject* updatePopup) {
    if (updatePopup) updatePopup->SetActive(false);
    Open("store");
}

void UIManager::MoreGames() { Open("developerPage"); }
void UIManager::PrivacyPolicy() { Open("privacy"); }
void UIManager::TermOfUse() { Open("terms"); }
void UIManager::AboutUs() { Open("about"); }

// ---------------------------------------------------------------- feedback mail

std::string UIManager::MyEscapeURL(std::string_view text) {
    // The escaper writes a space as '+', which a mailto link does not turn back into a space,
    // hence %20. A plus typed by the user is already %2B at this point, so "a+b" gives a%2Bb while
    // "a b" gives a%20b.
    std::string escaped = engine::EscapeURL(text, true);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string UIManager::BuildFeedbackBody(const std::string& operatingSystem, const std::string& model,
                                         const std::string& version) {
    // Cuts at the first space or slash: "Android OS 14 / API-34" becomes "Android". With neither
    // present, find_first_of returns npos and the whole string is kept.
    const std::string os = operatingSystem.substr(0, operatingSystem.find_first_of(" /"));
    return "This information will help us to find your issue.\nAndroid Version : " + os + "\n Device Type : " + model +
           "\n Build Version: " + version;
}

std::string UIManager::FeedbackMailto() const {
    const std::string to = Email.empty() ? Link("feedbackEmail") : Email;
    // Subject and body are escaped because a raw '&' in them would start a new query field.
    return "mailto:" + to + "?subject=" + MyEscapeURL(Subject) + "&body=" + MyEscapeURL(Body);
}

void UIManager::SendFeedBack() { engine::OpenURL(FeedbackMailto()); }

// ---------------------------------------------------------------- fortune cookie and mystery box

void UIManager::CookieCliked() {
    if (FortuneRewardpopup) FortuneRewardpopup->SetActive(true);
}

void UIManager::showRewardedVideo() {
    LogEvent("FortuneCookieReward_clicked");
    // A true result only means the request was passed on; the gift comes later, through the hook
    // registered in Awake.
    if (!RequestRewarded(kFortuneAdType))
        Log::Warning("[UIManager] no ad layer to ask for the fortune cookie's rewarded ad");
}

void UIManager::GiveFortuneGift() {
    // Closed first, so the pop-up goes away even when the gift cannot be created.
    if (FortuneRewardpopup) FortuneRewardpopup->SetActive(false);
    if (!FortuneGift || !Parent) {
        Log::Warning("[UIManager] the fortune gift has no pop-up or no parent; skipped");
        return;
    }
    engine::GameObject* gift = engine::Instantiate(FortuneGift.get(), Parent.get(), false);
    if (auto* rt = engine::RectTransform::Of(gift)) {
        // Zero offsets put the copy's edges on its anchors, so a template anchored to all four
        // corners fills the parent whatever its own size.
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        engine::Vector3 p = rt->localPosition();
        p.z = 0;
        rt->SetLocalPosition(p);
    }
}

void UIManager::ShowMysteryBox(bool IsfromLockedGame) {
    LogEvent("MysteryBox_Clicked");
    if (!MysteryBoxPanel) {
        Log::Warning("[UIManager] no mystery-box panel to show");
        return;
    }
    MysteryBoxPanel->SetActive(true);
    // Raised after activation, so listeners find the panel already active.
    if (!IsfromLockedGame) mysteryPanelTitled.Invoke(MysteryBoxPanel.get(), "Mystery Box");
}

void UIManager::hideMystery() {
    if (MysteryBoxPanel) MysteryBoxPanel->SetActive(false);
}

// ---------------------------------------------------------------- cross-promotion

void UIManager::TamrelAd() {
    // Logged before the link is looked up, so a tap counts even without an address.
    LogEvent(TamrelName + "_Clicked");
    Open("promotedProduct");
}

void UIManager::SetCpAdsPositions() {
    const engine::Ref<engine::GameObject>* slots[] = {&cpSlot1, &cpSlot2, &cpSlot3};
    // Ascending on purpose: among siblings, a slot pulled forward to index 0 pushes those it
    // passes along by one, so one already placed at 18 would end at 19.
    const int places[] = {0, 8, 18};
    for (int i = 0; i < 3; ++i)
        if (const auto& slot = *slots[i]) slot->transform()->SetSiblingIndex(places[i]);
}

// ---------------------------------------------------------------- screen

float UIManager::ScreenDiagonalInches(int width, int height, float dpi) {
    // Widened before squaring: 46341 squared is 2147488281, more than a 32-bit int holds.
    const int64_t w = width, h = height;
    const double pixels = std::sqrt(static_cast<double>(w * w + h * h));
    // A dpi of 0 would divide by zero, so 96 stands in: 320 by 480 then measures about 6.01
    // inches.
    return static_cast<float>(pixels / (dpi == 0.f ? 96.0 : static_cast<double>(dpi)));
}

float UIManager::GetScreenSize() {
    return ScreenDiagonalInches(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

void UIManager::ApplyTabletLayout() {
    if (!IsTablet()) return;
    if (Parent) {
        if (auto* image = Parent->gameObject()->GetComponent<engine::Image>()) image->color = engine::Color(1, 1, 1, 1);
    }
    if (Bannermask) {
        engine::Vector2 size = Bannermask->sizeDelta();
        // Subtracted from the current height, so this must run once per mask: 300 becomes 180, and
        // a second run would make it 60.
        size.y -= kTabletBannerMaskShrink;
        Bannermask->SetSizeDelta(size);
    }
}

// ---------------------------------------------------------------- sound and vibration

void Soundmanager::EnsureDefaults() {
    if (!PlayerPrefs::HasKey(kSoundKey)) PlayerPrefs::SetInt(kSoundKey, 1);
    if (!PlayerPrefs::HasKey(kVibrationKey)) PlayerPrefs::SetInt(kVibrationKey, 1);
}

void Soundmanager::Awake() { EnsureDefaults(); }

namespace {
void ShowSwitch(const Soundmanager::Switch& sw, bool on) {
    if (sw.track) sw.track->color = on ? Soundmanager::kOnTrack : Soundmanager::kOffTrack;
    if (sw.knob) sw.knob->SetAnchoredPosition({on ? Soundmanager::kKnobTravel : -Soundmanager::kKnobTravel, 0});
}
}  // namespace

void Soundmanager::Tint(engine::Image* icon, bool on) {
    if (!icon) return;
    icon->color = on ? engine::Color(1, 1, 1, 1) : kOffTint;
    // Any icon other than soundIcon is taken as the vibration one.
    ShowSwitch(icon == soundIcon.get() ? soundSwitch : vibrationSwitch, on);
}

void Soundmanager::OnEnable() {
    // Only 2 means off here, so an unexpected 7 shows and sounds as on, although the click
    // handlers refuse to change it.
    const bool soundOn = PlayerPrefs::GetInt(kSoundKey, 1) != 2;
    Tint(soundIcon.get(), soundOn);
    engine::AudioListener::SetVolume(soundOn ? 1.f : 0.f);
    // The vibration icon is only ever greyed when shown; its switch always shows the state.
    const bool vibrationOn = PlayerPrefs::GetInt(kVibrationKey, 1) != 2;
    if (!vibrationOn) Tint(vibrationIcon.get(), false);
    ShowSwitch(vibrationSwitch, vibrationOn);
}

void Soundmanager::OnSoundClick() {
    const int state = PlayerPrefs::GetInt(kSoundKey, 1);
    if (state != 1 && state != 2) return;
    // The click flips the state, so the new one is on exactly when the old one was 2.
    const bool on = state == 2;
    PlayerPrefs::SetInt(kSoundKey, on ? 1 : 2);
    Tint(soundIcon.get(), on);
    engine::AudioListener::SetVolume(on ? 1.f : 0.f);
}

void Soundmanager::OnvibrationClick() {
    const int state = PlayerPrefs::GetInt(kVibrationKey, 1);
    if (state != 1 && state != 2) return;
    const bool on = state == 2;
    PlayerPrefs::SetInt(kVibrationKey, on ? 1 : 2);
    // Switching back on paints the icon white, even if OnEnable had left it in its own colour.
    Tint(vibrationIcon.get(), on);
}

// ---------------------------------------------------------------- toast

void ShowToast::OnGameIconClick() {
    if (!NoiternetToast) return;
    NoiternetToast->SetActive(true);
    if (auto* animation = NoiternetToast->GetComponent<engine::Animation>()) {
        // Rewound so that a repeated tap shows the fade from its beginning.
        animation->Rewind(kClip);
        if (!animation->Play(kClip)) Log::Warning("[ShowToast] the toast has no clip '" + std::string(kClip) + "'");
    }
}

void ShowToast::OnAnimationComplete() {
    if (NoiternetToast) NoiternetToast->SetActive(false);
}

}  // namespace shell
