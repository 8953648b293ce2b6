/*
 * Routes each buzz to the platform's haptics service or the shell's pulse helpers and keeps no
 * state of its own. The toggle moments and the switched-off query go through the shell's
 * VibrationSetting, while the setter writes the preference directly.
 */
#include "games/common/haptics.h"

#include "engine/prefs/prefs.h"
#include "platform/services.h"
#include "shell/haptics.h"

namespace games::kit {

// SetVibrationSwitchedOff writes under kVibrationKey, so a key that differed from the shell's
// would split the setting in two; a mismatch stops the build.
static_assert(std::string_view(kVibrationKey) == shell::VibrationSetting::kKey);

void Buzz(Haptic preset) { platform::Services::Get().haptics().Play(preset); }

void Buzz(Burst burst) {
    switch (burst) {
        case Burst::Light:
            shell::HypticCalling::Light();
            break;
        case Burst::Medium:
            shell::HypticCalling::Medium();
            break;
        case Burst::Heavy:
            shell::HypticCalling::Heavy();
            break;
    }
}

void BuzzFor(int milliseconds) { shell::Vibration::Vibrate(milliseconds); }

bool BuzzMoment(bool toggleOn, Haptic preset) { return shell::VibrationSetting::HapticMoment(toggleOn, preset); }

bool BuzzMoment(bool toggleOn, Burst burst) {
    return shell::VibrationSetting::HapticMoment(toggleOn, [burst] { Buzz(burst); });
}

bool BuzzMoment(bool toggleOn, const std::function<void()>& pulse) {
    return shell::VibrationSetting::HapticMoment(toggleOn, pulse);
}

bool VibrationSwitchedOff() { return shell::VibrationSetting::SwitchedOff(); }

void SetVibrationSwitchedOff(bool off) { engine::PlayerPrefs::SetInt(kVibrationKey, off ? 1 : 0); }

}  // namespace games::kit
