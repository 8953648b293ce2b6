#pragma once
// Writes video files from frames drawn by code: the relaxing clips and the test clips are made this
// way, never downloaded. The container follows the file's extension (.mkv, .avi, .mp4).
//
//   VideoEncoder big, small;
//   big.Open("clip_1080.mkv", {.width = 1080, .height = 1080, .codec = "mpeg4"});
//   small.Open("clip_480.mkv", {.width = 480, .height = 480, .codec = "mpeg4"});
//   for (...) { render(rgba); big.WriteFrame(rgba, 1080, 1080); small.WriteFrame(rgba, 1080, 1080); }
//   big.Close(); small.Close();
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

struct VideoWriterOptions {
    int width = 64;
    int height = 64;
    double frameRate = 30;
    std::string codec = "ffv1";          // "ffv1" (lossless), "mpeg4" or "mjpeg"
    int bitRate = 4'000'000;             // lossy codecs only
    std::shared_ptr<AudioClip> audio{};  // written as 16-bit PCM (.mkv and .avi)
};

// One file written frame by frame. Frames may come at any size: they are scaled to the file's.
class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();  // closes the file when still open
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // False, with the reason in *error and one log line, when the file cannot be started.
    bool Open(const std::string& path, const VideoWriterOptions& options, std::string* error = nullptr);
    // One frame: width * height RGBA pixels, rows bottom-up as textures keep them. False (and the
    // encoder closed, with a log line) on a write error.
    bool WriteFrame(std::span<const uint8_t> rgba, int width, int height);
    // The rest of the sound, the encoder's flush and the container's trailer. False on an error.
    bool Close();
    bool isOpen() const;
    int framesWritten() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// draw fills one frame: width * height RGBA pixels, rows bottom-up as textures keep them.
// False, with the reason in *error and one log line, when the file cannot be written.
bool WriteVideo(const std::string& path, const VideoWriterOptions& options, int frameCount,
                const std::function<void(int frame, std::span<uint8_t> rgba)>& draw, std::string* error = nullptr);

}  // namespace engine
