#pragma once
// Writes video files from frames drawn by code: the relaxing clips and the test clips are made this
// way, never downloaded. The container follows the file's extension (.mkv, .avi, .mp4).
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
    std::string codec = "ffv1";    // "ffv1" (lossless), "mpeg4" or "mjpeg"
    int bitRate = 4'000'000;       // lossy codecs only
    std::shared_ptr<AudioClip> audio{};  // written as 16-bit PCM (.mkv and .avi)
};

// draw fills one frame: width * height RGBA pixels, rows bottom-up as textures keep them.
// False, with the reason in *error and one log line, when the file cannot be written.
bool WriteVideo(const std::string& path, const VideoWriterOptions& options, int frameCount,
                const std::function<void(int frame, std::span<uint8_t> rgba)>& draw, std::string* error = nullptr);

}  // namespace engine
