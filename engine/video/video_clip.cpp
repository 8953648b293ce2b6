/*
 * Opens a video file just long enough to copy its figures into a clip. Each failure logs a warning
 * and returns the clip with its name and path set but still invalid, so callers never get null.
 */
#include "engine/video/video_clip.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/video/ffmpeg_util.h"

namespace engine {

std::shared_ptr<VideoClip> VideoClip::Open(std::string path, std::string name) {
    using namespace video_detail;
    InitFfmpeg();
    auto clip = std::make_shared<VideoClip>();
    // This must come before the path is moved away below; "clips/intro.mp4" gives the name
    // "intro".
    clip->name = name.empty() ? std::filesystem::path(path).stem().string() : std::move(name);
    clip->originalPath = std::move(path);
    AVFormatContext* raw = nullptr;
    int err = avformat_open_input(&raw, clip->originalPath.c_str(), nullptr, nullptr);
    if (err < 0) {
        Log::Warning("[Video] Cannot read clip '" + clip->originalPath + "': " + ErrorText(err));
        return clip;
    }
    // Ownership starts only here, because a failed open frees the context itself.
    FormatPtr format(raw);
    if ((err = avformat_find_stream_info(format.get(), nullptr)) < 0) {
        Log::Warning("[Video] Cannot read clip '" + clip->originalPath + "': " + ErrorText(err));
        return clip;
    }
    Probe p = Describe(format.get());
    if (p.videoStream < 0) {
        Log::Warning("[Video] Clip '" + clip->originalPath + "' has no video stream");
        return clip;
    }
    clip->width = p.width;
    clip->height = p.height;
    clip->frameRate = p.frameRate;
    // A negative count would become a huge unsigned number, so it is cut to 0 first.
    clip->frameCount = static_cast<uint64_t>(std::max<int64_t>(0, p.frameCount));
    clip->length = p.length;
    clip->audioTrackCount = p.audioTracks;
    clip->valid = p.width > 0 && p.height > 0;
    return clip;
}

}  // namespace engine
