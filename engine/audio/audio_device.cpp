#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "engine/audio/voice_mixer.h"
#include "engine/core/log.h"

namespace engine {

namespace {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice(SDL_AudioDeviceID id, int rate, std::string driver)
        : id_(id), rate_(rate), driver_(std::move(driver)) {}
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(id_);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::string name() const override { return "sdl:" + driver_; }
    int sampleRate() const override { return rate_; }

    static void Callback(void*, Uint8* stream, int bytes) {
        detail::VoiceMixer::Instance().Render(reinterpret_cast<float*>(stream),
                                              bytes / static_cast<int>(2 * sizeof(float)));
    }

private:
    SDL_AudioDeviceID id_;
    int rate_;
    std::string driver_;
};

bool g_failureLogged = false;

// The sound libraries under SDL print their own probing chatter to stderr while a device is looked
// for; the outcome is reported once, as our own line, so that chatter goes nowhere meanwhile.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        kept_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (kept_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (kept_ < 0) return;
        dup2(kept_, STDERR_FILENO);
        close(kept_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int kept_ = -1;
};

std::unique_ptr<AudioDevice>& Current() {
    detail::VoiceMixer::Instance();  // built first so it outlives a device thread still pulling at exit
    static std::unique_ptr<AudioDevice> device;
    return device;
}

// dropVoices: false when the null device is made on first use, so voices started before the first
// frame play on instead of vanishing when the device appears under them.
void InstallNull(int rate, bool dropVoices = true) {
    Current().reset();  // a real device stops pulling before the mixer is touched
    auto& mixer = detail::VoiceMixer::Instance();
    if (dropVoices) mixer.Reset();
    mixer.SetOutputRate(rate);
    Current() = std::make_unique<NullAudioDevice>(rate);
}

}  // namespace

void NullAudioDevice::Advance(double seconds) {
    if (!(seconds > 0)) return;
    clock_ += seconds;
    const auto target = static_cast<int64_t>(std::floor(clock_ * rate_ + 1e-6));
    auto& mixer = detail::VoiceMixer::Instance();
    constexpr int kBlock = 1024;
    scratch_.resize(2 * kBlock);
    while (rendered_ < target) {
        const int n = static_cast<int>(std::min<int64_t>(kBlock, target - rendered_));
        mixer.Render(scratch_.data(), n);
        if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.begin() + 2 * n);
        rendered_ += n;
    }
}

void Audio::UseNullDevice(int sampleRate) {
    g_failureLogged = false;
    InstallNull(std::clamp(sampleRate, 8000, 192000));
}

bool Audio::OpenDevice() {
    auto fail = [](const std::string& why) {
        if (!g_failureLogged) {
            g_failureLogged = true;
            Log::Warning("[Audio] No audio output (" + why + "); the game goes on silent");
        }
        InstallNull(48000);
        return false;
    };
    Current().reset();
    std::optional<QuietStderr> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        return fail(SDL_GetError());
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    quiet.reset();
    if (id == 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    auto& mixer = detail::VoiceMixer::Instance();
    mixer.Reset();
    mixer.SetOutputRate(have.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    Current() = std::make_unique<SdlAudioDevice>(id, have.freq, driver ? driver : "?");
    SDL_PauseAudioDevice(id, 0);
    Log::Info("[Audio] Output " + Current()->name() + " at " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.samples) + " frames per buffer");
    return true;
}

void Audio::CloseDevice() { InstallNull(48000); }

AudioDevice& Audio::device() {
    if (!Current()) InstallNull(48000, /*dropVoices*/ false);
    return *Current();
}

NullAudioDevice* Audio::nullDevice() { return dynamic_cast<NullAudioDevice*>(&device()); }

int Audio::activeVoices() { return detail::VoiceMixer::Instance().activeVoices(); }

}  // namespace engine
