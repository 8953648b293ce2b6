#pragma once
// Audio clips: interleaved float samples with a rate and a channel count. Clips are shared assets
// (std::shared_ptr); the mixer keeps the sample block it started with alive until its voice ends.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

namespace detail {
// An immutable block of samples; SetData swaps in a new block so a playing voice never sees a
// half-written buffer.
struct ClipData {
    std::vector<float> samples;  // interleaved, frames * channels
    int frames = 0;
    int channels = 1;
    int frequency = 44100;
};
}  // namespace detail

class AudioClip {
public:
    // A silent clip; null (and a log line) when a size, channel count or rate is out of range.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // Takes interleaved samples whose count is a multiple of channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency);

    std::string name;

    int samples() const { return data_->frames; }  // frames per channel
    int channels() const { return data_->channels; }
    int frequency() const { return data_->frequency; }
    float length() const { return static_cast<float>(data_->frames) / static_cast<float>(data_->frequency); }

    // Interleaved samples from frame offsetSamples on; a write past the end wraps to the start.
    bool SetData(std::span<const float> data, int offsetSamples = 0);
    bool GetData(std::span<float> data, int offsetSamples = 0) const;
    const std::vector<float>& data() const { return data_->samples; }

    std::shared_ptr<const detail::ClipData> block() const { return data_; }

    explicit AudioClip(std::string clipName, std::shared_ptr<const detail::ClipData> data)
        : name(std::move(clipName)), data_(std::move(data)) {}

private:
    std::shared_ptr<const detail::ClipData> data_;
};

}  // namespace engine
