#pragma once
// The float mixer behind every audio device: a fixed table of voices rendered into interleaved
// stereo. The main thread sends commands through a short-locked queue that the render side only
// try-locks, so a device thread never waits on the game; play heads and ends come back through
// atomics.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::detail {

struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is no voice
    bool valid() const { return generation != 0; }
};

struct VoiceParams {
    float gain = 1;   // linear: volume, volume scale and mute folded together
    float pan = 0;    // -1 left .. 1 right
    float pitch = 1;  // playback rate; negative plays backwards
    bool loop = false;
    bool ignoreListenerPause = false;
    int group = -1;  // mixer-group slot, -1 for none
    bool operator==(const VoiceParams&) const = default;
};

class VoiceMixer {
public:
    static constexpr int kMaxVoices = 1024;
    static constexpr int kMaxGroups = 512;

    VoiceMixer();
    ~VoiceMixer();
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    // The one the audio devices render.
    static VoiceMixer& Instance();

    // ---- main thread ----
    // An invalid id when every voice is busy. keepAlive lives as long as the voice (its mixer group).
    VoiceId Start(std::shared_ptr<const ClipData> clip, const VoiceParams& params, int64_t startFrame = 0,
                  double delaySeconds = 0, std::shared_ptr<const void> keepAlive = nullptr);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetParams(VoiceId id, const VoiceParams& params);
    void Seek(VoiceId id, int64_t frame);
    // Started (or waiting out its delay) and neither stopped nor ended.
    bool IsActive(VoiceId id) const;
    // The play head in clip frames.
    double Position(VoiceId id) const;
    // Frees the slots of voices the render side has finished with.
    void Collect();
    int activeVoices() const { return inUse_; }

    int AllocateGroup();
    void ReleaseGroup(int slot);
    void SetGroupGain(int slot, float linear);
    void SetMasterGain(float linear) { masterGain_.store(linear, std::memory_order_relaxed); }
    void SetListenerPaused(bool paused) { listenerPaused_.store(paused, std::memory_order_relaxed); }
    float masterGain() const { return masterGain_.load(std::memory_order_relaxed); }
    bool listenerPaused() const { return listenerPaused_.load(std::memory_order_relaxed); }

    // Only while no device thread renders.
    void SetOutputRate(int rate) { outputRate_ = rate; }
    int outputRate() const { return outputRate_; }
    // Drops every voice at once and resets the listener; group gains stay.
    void Reset();

    // ---- render side (the device thread, or the main thread for the null device) ----
    void Render(float* stereoOut, int frames);

private:
    enum class Op : uint8_t { Start, Stop, Pause, Resume, Params, Seek };
    struct Command {
        Op op;
        uint32_t slot, generation;
        const ClipData* clip;
        VoiceParams params;
        int64_t frame;
        double delay;
    };
    struct MainSlot {
        uint32_t generation = 0;
        bool inUse = false;
        bool stopSent = false;
        int64_t startFrame = 0;
        std::shared_ptr<const ClipData> clip;
        std::shared_ptr<const void> keepAlive;
    };
    struct Status {
        std::atomic<uint32_t> endedGeneration{0};
        std::atomic<uint32_t> positionGeneration{0};
        std::atomic<int64_t> position{0};  // 32.32 fixed clip frames
    };
    struct Voice {
        const ClipData* clip = nullptr;
        uint32_t generation = 0;
        int64_t position = 0;
        int64_t delay = 0;  // output frames left before the voice starts
        VoiceParams params;
        float gainL = 0, gainR = 0;
        bool active = false, paused = false, fresh = true;
    };

    void Push(const Command& c);
    void Apply(const Command& c);
    // Mixes one voice into out; false once it has ended.
    bool Mix(Voice& v, float* out, int frames, float master);
    void End(uint32_t slot);

    // main thread
    MainSlot main_[kMaxVoices];
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> usedSlots_;
    int inUse_ = 0;
    std::vector<int> freeGroups_;

    // shared
    std::mutex queueMutex_;
    std::vector<Command> queue_;
    Status status_[kMaxVoices];
    std::atomic<float> groupGain_[kMaxGroups];
    std::atomic<float> masterGain_{1.f};
    std::atomic<bool> listenerPaused_{false};

    // render side
    std::vector<Command> drained_;
    Voice voices_[kMaxVoices];
    std::vector<uint32_t> playing_;
    int outputRate_ = 48000;
};

}  // namespace engine::detail
