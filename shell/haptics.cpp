/*
 * Plays haptic bursts, timed vibrations and the pulses tied to a game's vibration toggle, all
 * through the platform haptics service. The static burst calls go through Ensure to one shared
 * component, which starts a coroutine per strength; a running flag for each strength refuses a
 * second burst until the first has ended or the component is disabled. The setting's haptic
 * moments store the toggle first and then either stay silent or run the pulse.
 */
#include "shell/haptics.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "platform/services.h"

namespace shell {

engine::Ref<HypticCalling> HypticCalling::instance;

// Copies only the base, so the running flags start false: a copy has no burst of its own to clear
// them.
HypticCalling::HypticCalling(const HypticCalling& o) : engine::Behaviour(o) {}

void HypticCalling::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void HypticCalling::OnDisable() {
    // Stopped bursts must not leave their strength blocked.
    isRunningLight = isRunningMedium = isRunningHeavy = false;
}

void HypticCalling::CallHapticLight() {
    // Refused before the flag is raised when the component is inactive, because a burst that does
    // not run would not lower it.
    if (isRunningLight || !isActiveAndEnabled()) return;
    isRunningLight = true;
    StartCoroutine(VibrateLight());
}

void HypticCalling::CallHapticMedium() {
    if (isRunningMedium || !isActiveAndEnabled()) return;
    isRunningMedium = true;
    StartCoroutine(VibrateMedium());
}

void HypticCalling::CallHapticHeavy() {
    if (isRunningHeavy || !isActiveAndEnabled()) return;
    isRunningHeavy = true;
    StartCoroutine(VibrateHeavy());
}

engine::Routine HypticCalling::VibrateLight() {
    return Burst(platform::HapticPreset::LightImpact, &HypticCalling::isRunningLight);
}
engine::Routine HypticCalling::VibrateMedium() {
    return Burst(platform::HapticPreset::MediumImpact, &HypticCalling::isRunningMedium);
}
engine::Routine HypticCalling::VibrateHeavy() {
    return Burst(platform::HapticPreset::HeavyImpact, &HypticCalling::isRunningHeavy);
}

engine::Routine HypticCalling::Burst(platform::HapticPreset preset, bool HypticCalling::*running) {
    this->*running = true;
    float elapsed = 0;
    // The first pulse plays whatever the frame rate. Each round adds one frame's time and not the
    // wait: at 30 frames per second elapsed goes 0.033, 0.067, so the burst ends after 2 pulses.
    do {
        platform::Services::Get().haptics().Play(preset);
        // Real time, so a burst started in a paused game (time scale 0) still ends.
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::WaitForSecondsRealtime(kPulseSpacingSeconds);
    } while (elapsed < kBurstSeconds);
    this->*running = false;
}

HypticCalling* HypticCalling::Ensure() {
    if (auto* h = instance.get()) return h;
    if (!engine::World::Current()) return nullptr;
    auto* go = engine::GameObject::Create("HypticCalling");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<HypticCalling>();
}

void HypticCalling::Light() {
    if (auto* h = Ensure()) h->CallHapticLight();
}
void HypticCalling::Medium() {
    if (auto* h = Ensure()) h->CallHapticMedium();
}
void HypticCalling::Heavy() {
    if (auto* h = Ensure()) h->CallHapticHeavy();
}

void Vibration::Vibrate(int64_t milliseconds) {
    auto& haptics = platform::Services::Get().haptics();
    if (!haptics.supported() || milliseconds <= 0) return;
    // Capped before the cast, so a value beyond the int range cannot wrap: 5,000,000,000 becomes
    // 60,000.
    haptics.Vibrate(static_cast<int>(std::min<int64_t>(milliseconds, 60'000)));
}

bool VibrationSetting::SwitchedOff() { return engine::PlayerPrefs::GetInt(kKey, 0) != 0; }

bool VibrationSetting::HapticMoment(bool toggleOn, const std::function<void()>& pulse) {
    engine::PlayerPrefs::SetInt(kKey, toggleOn ? 1 : 0);
    if (toggleOn) return false;
    // Calling an empty std::function would throw.
    if (pulse) pulse();
    return true;
}

bool VibrationSetting::HapticMoment(bool toggleOn, platform::HapticPreset preset) {
    return HapticMoment(toggleOn, [preset] { platform::Services::Get().haptics().Play(preset); });
}

bool VibrationSetting::LightBurstMoment(bool toggleOn) {
    return HapticMoment(toggleOn, [] { HypticCalling::Light(); });
}
bool VibrationSetting::MediumBurstMoment(bool toggleOn) {
    return HapticMoment(toggleOn, [] { HypticCalling::Medium(); });
}

}  // namespace shell
