#pragma once
// A video file as an asset: its path and what a quick look at its header tells (size, rate, frame
// count, audio tracks). Decoding happens in a VideoPlayer.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class VideoClip {
public:
    // Reads the header now; a file that cannot be read gives a clip with valid false (and a log
    // line), which a player reports through its error event when asked to prepare it.
    static std::shared_ptr<VideoClip> Open(std::string path, std::string name = "");

    std::string name;
    std::string originalPath;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    uint64_t frameCount = 0;
    double length = 0;  // seconds
    int audioTrackCount = 0;
    bool valid = false;
};

}  // namespace engine
