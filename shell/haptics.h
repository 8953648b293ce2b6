#pragma once
// Haptic feedback for the games: short bursts of impact pulses, timed vibrations, and the shared
// vibration setting that games with a vibration toggle write at each haptic moment.
//
//   shell::HypticCalling::Light();                       // a light burst (the service is made on demand)
//   shell::Vibration::Vibrate(40);                       // the vibrator for 40 ms
//   shell::VibrationSetting::HapticMoment(_vibrate->isOn(), platform::HapticPreset::LightImpact);
//
// None of these look at the vibration setting themselves; the calling game decides.
#include <cstdint>
#include <functional>

#include "engine/core/core.h"
#include "platform/haptics.h"

namespace shell {

// Plays bursts of impact pulses, one burst per strength at a time. A burst pulses every 0.02 s of
// real time until 0.05 s of real time have passed (3 pulses at 60 frames per second), so it also
// ends while a game is paused at time scale 0. The first instance is kept; a later copy destroys
// its object.
class HypticCalling : public engine::Behaviour {
public:
    static engine::Ref<HypticCalling> instance;

    static constexpr float kPulseSpacingSeconds = 0.02f;
    static constexpr float kBurstSeconds = 0.05f;

    bool isRunningLight = false;
    bool isRunningMedium = false;
    bool isRunningHeavy = false;

    HypticCalling() = default;
    HypticCalling(const HypticCalling& o);

    void Awake() override;
    void OnDisable() override;

    // Start a burst of that strength unless one is running; they return at once.
    void CallHapticLight();
    void CallHapticMedium();
    void CallHapticHeavy();

    // The bursts themselves.
    engine::Routine VibrateLight();
    engine::Routine VibrateMedium();
    engine::Routine VibrateHeavy();

    // The instance, created on demand in the current world (on an object kept across scene loads);
    // null when there is no world.
    static HypticCalling* Ensure();
    // Ensure() and a burst of that strength: what games call.
    static void Light();
    static void Medium();
    static void Heavy();

private:
    engine::Routine Burst(platform::HapticPreset preset, bool HypticCalling::*running);
};

// The OS vibrator for a given time.
struct Vibration {
    static void Vibrate(int64_t milliseconds);
};

// The integer preference "GlimmoraVibration": at a game's last haptic moment, 1 when its vibration
// toggle was on (vibration switched off, no pulse given), 0 otherwise. Missing reads as 0.
struct VibrationSetting {
    static constexpr const char* kKey = "GlimmoraVibration";

    // Whether the last game with a toggle had vibration switched off.
    static bool SwitchedOff();
    // A haptic moment of a game with a toggle: writes the toggle's state and, when the toggle is
    // off, gives the pulse. Returns whether a pulse was given.
    static bool HapticMoment(bool toggleOn, platform::HapticPreset preset);
    static bool HapticMoment(bool toggleOn, const std::function<void()>& pulse);
    // The same with a burst of HypticCalling (light, medium, heavy) as the pulse.
    static bool LightBurstMoment(bool toggleOn);
    static bool MediumBurstMoment(bool toggleOn);
};

}  // namespace shell
