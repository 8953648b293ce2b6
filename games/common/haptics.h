#pragma once
// The one way a game buzzes: a preset pulse, a short burst of impact pulses, a timed vibration, and
// the haptic moment of a game with a vibration toggle (which writes the shared vibration setting).
//
//   kit::Buzz(kit::Haptic::MediumImpact);                      // one preset pulse
//   kit::Buzz(kit::Burst::Light);                              // pulses for 0.05 s of real time, one burst at a time
//   kit::BuzzFor(40);                                          // the vibrator for 40 ms
//   kit::BuzzMoment(vibrate->isOn(), kit::Haptic::LightImpact);  // buzzes unless the toggle switched it off
//
// None of these read the vibration setting; the game decides, through its toggle, as its players expect.
#include <functional>

#include "platform/haptics.h"

namespace games::kit {

using Haptic = platform::HapticPreset;
enum class Burst { Light, Medium, Heavy };

void Buzz(Haptic preset);
void Buzz(Burst burst);
void BuzzFor(int milliseconds);

// A haptic moment of a game with a vibration toggle: writes whether the toggle switched vibration off
// and, when it did not, gives the pulse. Returns whether a pulse was given.
bool BuzzMoment(bool toggleOn, Haptic preset);
bool BuzzMoment(bool toggleOn, Burst burst);
bool BuzzMoment(bool toggleOn, const std::function<void()>& pulse);

// The shared vibration setting: the integer preference "GlimmoraVibration", 1 while the last game's
// toggle has vibration switched off.
inline constexpr const char* kVibrationKey = "GlimmoraVibration";
bool VibrationSwitchedOff();
void SetVibrationSwitchedOff(bool off);

}  // namespace games::kit
