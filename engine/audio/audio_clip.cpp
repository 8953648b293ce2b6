/*
 * Creates clips from validated sample blocks and copies samples into and out of them. Both
 * factories go through ValidShape, so a clip they return has at least one frame and the wrapping
 * loops have a non-empty block to work on. SetData edits a private copy and then swaps the
 * pointer, so a holder of the earlier block keeps unchanged samples.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;
constexpr int64_t kMaxSamples = int64_t(1) << 28;  // about 1 GB of floats

// Frames are 64-bit so the product with channels is formed without int overflow. The sample cap
// covers all channels together: stereo may have at most 134217728 frames.
bool ValidShape(const std::string& name, int64_t frames, int channels, int frequency) {
    if (frames <= 0 || channels < 1 || channels > kMaxChannels || frequency < 1000 || frequency > kMaxFrequency ||
        frames * channels > kMaxSamples) {
        Log::Error("[Audio] Cannot create clip '" + name + "' with " + std::to_string(frames) + " samples, " +
                   std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz");
        return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (!ValidShape(name, lengthSamples, channels, frequency)) return nullptr;
    auto data = std::make_shared<detail::ClipData>();
    data->samples.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.f);
    data->frames = lengthSamples;
    data->channels = channels;
    data->frequency = frequency;
    return std::make_shared<AudioClip>(std::move(name), std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    // Channels is tested first because a zero would make the modulus undefined. An empty vector
    // passes this test and is turned down by ValidShape for having no frames.
    if (channels < 1 || samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("[Audio] Clip '" + name + "': " + std::to_string(samples.size()) +
                   " samples do not fill whole frames of " + std::to_string(channels) + " channels");
        return nullptr;
    }
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    if (!ValidShape(name, frames, channels, frequency)) return nullptr;
    auto data = std::make_shared<detail::ClipData>();
    data->samples = std::move(samples);
    // The cast cannot truncate, since ValidShape has limited the total to 2^28 samples.
    data->frames = static_cast<int>(frames);
    data->channels = channels;
    data->frequency = frequency;
    return std::make_shared<AudioClip>(std::move(name), std::move(data));
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    const size_t total = data_->samples.size();
    if (offsetSamples < 0 || offsetSamples >= data_->frames) {
        Log::Error("[Audio] SetData on '" + name + "': offset " + std::to_string(offsetSamples) +
                   " is outside the clip");
        return false;
    }
    if (data.empty()) return true;
    auto copy = std::make_shared<detail::ClipData>(*data_);
    // Offsets count frames, so frame 10 of a stereo clip starts at index 20.
    size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(data_->channels);
    // Input longer than the clip is cut off, so no sample is written twice. In a four-frame mono
    // clip, three values at offset 3 land at 3, 0 and 1.
    const size_t count = std::min(data.size(), total);
    for (size_t i = 0; i < count; ++i) {
        copy->samples[at] = data[i];
        if (++at == total) at = 0;
    }
    // Pointers from block() keep the old samples alive, but a reference taken earlier from data()
    // does not.
    data_ = std::move(copy);
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    const size_t total = data_->samples.size();
    if (offsetSamples < 0 || offsetSamples >= data_->frames) {
        Log::Error("[Audio] GetData on '" + name + "': offset " + std::to_string(offsetSamples) +
                   " is outside the clip");
        return false;
    }
    size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(data_->channels);
    // Unlike SetData there is no cap: a buffer longer than the clip is filled by repeating it.
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = data_->samples[at];
        if (++at == total) at = 0;
    }
    return true;
}

}  // namespace engine
