#pragma once
// The decoding thread behind a VideoPlayer: opens the file, decodes the audio track whole, then
// keeps a few RGBA frames (rows bottom-up, as textures hold them) queued ahead of playback. Only
// the main thread takes frames off the queue; looping restarts the stream after an end marker.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::video_detail {

struct DecodedFrame {
    int64_t index = 0;
    double time = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool end = false;  // the stream ended; index is one past its last frame
};

struct StreamInfo {
    int width = 0, height = 0;
    double frameRate = 25;
    int64_t frameCount = 0;
    double length = 0;
    int audioTracks = 0;
    std::shared_ptr<AudioClip> audio;  // the first audio track, decoded
};

class Decoder {
public:
    struct Options {
        bool loop = false;
        int outputWidth = 0;  // 0: the video's own size
        int outputHeight = 0;
        bool decodeAudio = true;
    };
    enum class State { Opening, Ready, Failed };

    Decoder(std::string path, Options options);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    State state() const;
    std::string error() const;
    // Valid once state() is Ready.
    const StreamInfo& info() const { return info_; }

    // The oldest queued frame, or null. It stays valid until Pop or Seek.
    DecodedFrame* Front();
    void Pop();
    // Takes the oldest frame off the queue; hand its pixels back with Recycle once shown.
    DecodedFrame Take();
    void Recycle(std::vector<uint8_t>&& pixels);
    // Drops the queue and decodes from that frame on.
    void Seek(int64_t frame);
    void SetLooping(bool loop) {
        loop_.store(loop);
        spaceCv_.notify_all();
    }
    void SetOutputSize(int width, int height);

    // For lockstep runs: block until opening is over, or until a frame (or the end) is queued.
    bool WaitForOpen(double timeoutSeconds);
    bool WaitForFrame(double timeoutSeconds);

private:
    static constexpr size_t kQueue = 4;
    static int Interrupt(void* self);
    void Run();
    void Fail(std::string message);
    std::shared_ptr<AudioClip> DecodeAudio();

    std::string path_;
    Options options_;
    StreamInfo info_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> loop_;
    std::atomic<int> outWidth_, outHeight_;

    mutable std::mutex mutex_;
    std::condition_variable spaceCv_;  // the thread waits for room or a command
    std::condition_variable dataCv_;   // lockstep callers wait for frames
    std::deque<DecodedFrame> queue_;
    std::vector<std::vector<uint8_t>> pool_;
    State state_ = State::Opening;
    std::string error_;
    bool seekPending_ = false;
    int64_t seekTarget_ = 0;
    bool idleAtEnd_ = false;

    std::thread thread_;
};

}  // namespace engine::video_detail
