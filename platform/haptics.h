#pragma once
// Haptic pulses: impact, selection and success presets and timed vibrations. The stand-in records
// every pulse for tests and plays it as rumble on the first game controller, when one is present.
#include <cstdint>
#include <vector>

namespace platform {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};
const char* HapticPresetName(HapticPreset p);

struct HapticPulse {
    bool timed = false;  // a Vibrate(ms) call rather than a preset
    HapticPreset preset = HapticPreset::Selection;
    int milliseconds = 0;
    float strength = 0;  // 0..1
    int64_t frame = 0;
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPreset preset) = 0;
    virtual void Vibrate(int milliseconds) = 0;
    virtual void Cancel() = 0;
    virtual bool supported() const = 0;
};

class SimHaptics : public Haptics {
public:
    SimHaptics();
    ~SimHaptics() override;

    bool controllerRumble = true;
    std::vector<HapticPulse> pulses;  // the most recent pulses (up to 1000), oldest first
    int cancels = 0;
    int rumblesPlayed = 0;

    void Play(HapticPreset preset) override;
    void Vibrate(int milliseconds) override;
    void Cancel() override;
    bool supported() const override { return true; }

    // The length and strength a preset plays with.
    static HapticPulse PulseOf(HapticPreset preset);

private:
    void Record(HapticPulse pulse);
    void Rumble(const HapticPulse& pulse);
    void* controller_ = nullptr;
    bool sdlStarted_ = false;
};

}  // namespace platform
