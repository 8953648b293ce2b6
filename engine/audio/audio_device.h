#pragma once
// Where the mix goes. The app opens the SDL2 output, whose thread pulls the mix; tests and headless
// runs use the null device, which renders on the main thread as the world's clock advances, so play
// heads and clip ends follow the fixed test clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    virtual int sampleRate() const = 0;
    // Devices without a thread of their own mix this much of the world's (unscaled) time here.
    virtual void Advance(double seconds) { (void)seconds; }
};

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000) : rate_(sampleRate) {}
    std::string name() const override { return "null"; }
    int sampleRate() const override { return rate_; }
    void Advance(double seconds) override;

    // Keeps every rendered frame (interleaved stereo) so tests can measure the mix.
    void SetCapture(bool on) { capture_ = on; }
    const std::vector<float>& captured() const { return captured_; }
    void ClearCapture() { captured_.clear(); }
    int64_t renderedFrames() const { return rendered_; }

private:
    int rate_;
    double clock_ = 0;
    int64_t rendered_ = 0;
    bool capture_ = false;
    std::vector<float> captured_;
    std::vector<float> scratch_;
};

class Audio {
public:
    // Tests: the null device, every voice dropped, listener volume 1 and unpaused; a later device
    // failure is logged again.
    static void UseNullDevice(int sampleRate = 48000);
    // The SDL2 output device; when SDL audio cannot start, one "[Audio]" line and the null device.
    static bool OpenDevice();
    // Back to the null device.
    static void CloseDevice();

    static AudioDevice& device();
    // The null device, or null while a real output is open.
    static NullAudioDevice* nullDevice();
    static int sampleRate() { return device().sampleRate(); }
    static int activeVoices();
};

}  // namespace engine
