/*
 * Turns FFmpeg error codes into text, silences its log and works out a file's video figures,
 * falling back on estimates where the file does not state them.
 */
#include "engine/video/ffmpeg_util.h"

#include <cmath>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace engine::video_detail {

std::string ErrorText(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

void InitFfmpeg() {
    static std::once_flag once;
    // Decoder threads and clip opening both call this, possibly at once.
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

Probe Describe(AVFormatContext* format) {
    Probe p;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) ++p.audioTracks;
    p.videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Without a video stream only the audio count is filled in.
    if (p.videoStream < 0) return p;
    AVStream* s = format->streams[p.videoStream];
    p.width = s->codecpar->width;
    p.height = s->codecpar->height;
    AVRational rate = av_guess_frame_rate(format, s, nullptr);
    p.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    double duration = 0;
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
        duration = static_cast<double>(s->duration) * av_q2d(s->time_base);
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    // A missing count is estimated: 10 seconds at 25 frames a second give 250.
    p.frameCount = s->nb_frames > 0 ? s->nb_frames : static_cast<int64_t>(std::llround(duration * p.frameRate));
    // Dividing the count by the rate keeps length, rate and count consistent with each other.
    p.length = p.frameCount > 0 ? static_cast<double>(p.frameCount) / p.frameRate : duration;
    return p;
}

}  // namespace engine::video_detail
