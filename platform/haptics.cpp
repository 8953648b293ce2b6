/*
 * Turns presets and timed vibrations into pulses, which all pass through Record: it stamps the
 * frame, stores the pulse and, if controllerRumble is on, hands it to Rumble. SDL's controller
 * support starts with the first pulse that needs it, and one controller stays open between pulses.
 * Recording does not depend on a controller being there.
 */
#include "platform/haptics.h"

#include <SDL.h>
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/settings.h"

namespace platform {

const char* HapticPresetName(HapticPreset p) {
    switch (p) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    return "?";
}

HapticPulse SimHaptics::PulseOf(HapticPreset preset) {
    HapticPulse p;
    p.preset = preset;
    switch (preset) {
        case HapticPreset::Selection:
            p.milliseconds = 10, p.strength = 0.2f;
            break;
        case HapticPreset::Success:
            p.milliseconds = 60, p.strength = 0.5f;
            break;
        case HapticPreset::Warning:
            p.milliseconds = 80, p.strength = 0.6f;
            break;
        case HapticPreset::Failure:
            p.milliseconds = 120, p.strength = 0.8f;
            break;
        case HapticPreset::LightImpact:
            p.milliseconds = 20, p.strength = 0.3f;
            break;
        case HapticPreset::MediumImpact:
            p.milliseconds = 35, p.strength = 0.6f;
            break;
        case HapticPreset::HeavyImpact:
            p.milliseconds = 50, p.strength = 1.0f;
            break;
        case HapticPreset::RigidImpact:
            p.milliseconds = 15, p.strength = 0.9f;
            break;
        case HapticPreset::SoftImpact:
            p.milliseconds = 40, p.strength = 0.25f;
            break;
    }
    return p;
}

SimHaptics::SimHaptics() : controllerRumble(Settings::GetBool("/haptics/controllerRumble", true)) {}

SimHaptics::~SimHaptics() {
    // The controller has to be closed while its subsystem is still running, and the subsystem is
    // quit only if this object started it.
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SimHaptics::Play(HapticPreset preset) { Record(PulseOf(preset)); }

void SimHaptics::Vibrate(int milliseconds) {
    HapticPulse p;
    p.timed = true;
    // A negative length would turn into a huge one in the unsigned cast in Rumble, so it becomes
    // 0.
    p.milliseconds = std::max(0, milliseconds);
    p.strength = 1.0f;
    Record(p);
}

void SimHaptics::Cancel() {
    ++cancels;
    // Zero strength on both motors stops a rumble in progress; the recorded pulses stay.
    if (controller_) SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), 0, 0, 0);
}

void SimHaptics::Record(HapticPulse pulse) {
    engine::World* w = engine::World::Current();
    pulse.frame = w ? w->time().frameCount : 0;
    // Dropping the oldest entry keeps the list at 1000 or fewer.
    if (pulses.size() >= 1000) pulses.erase(pulses.begin());
    pulses.push_back(pulse);
    if (controllerRumble) Rumble(pulse);
}

void SimHaptics::Rumble(const HapticPulse& pulse) {
    if (!sdlStarted_) {
        sdlStarted_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            engine::Log::Warning(std::string("[Haptics] No game controller support: ") + SDL_GetError());
            // Switching rumble off stops Record from retrying with every pulse, and clearing
            // sdlStarted_ keeps the destructor from quitting a subsystem that never started.
            controllerRumble = false;
            sdlStarted_ = false;
            return;
        }
    }
    if (!controller_) {
        // While no controller is open, each pulse searches again, so one plugged in later is
        // found. The update refreshes SDL's view of the devices first.
        SDL_GameControllerUpdate();
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
            if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
        }
        if (!controller_) return;
    }
    auto* c = static_cast<SDL_GameController*>(controller_);
    // An unplugged controller costs this pulse its rumble; clearing the pointer lets the next
    // pulse look for another.
    if (!SDL_GameControllerGetAttached(c)) {
        SDL_GameControllerClose(c);
        controller_ = nullptr;
        return;
    }
    // Scales 0..1 to SDL's 16-bit range: 0.5 gives 32767. The clamp keeps the cast from
    // overflowing.
    auto level = static_cast<Uint16>(std::clamp(pulse.strength, 0.f, 1.f) * 65535.f);
    if (SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(pulse.milliseconds)) == 0) ++rumblesPlayed;
}

}  // namespace platform
