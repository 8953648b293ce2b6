#pragma once
// Small helpers shared by the decoder, the writer and the clip probe.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <memory>
#include <string>

namespace engine::video_detail {

std::string ErrorText(int code);

// Quietens FFmpeg's own console output once; our log says what went wrong.
void InitFfmpeg();

struct Probe {
    int width = 0, height = 0;
    double frameRate = 0;
    int64_t frameCount = 0;
    double length = 0;
    int audioTracks = 0;
    int videoStream = -1;
};
// Frame rate, count and length of the best video stream of an opened, probed file.
Probe Describe(AVFormatContext* format);

struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

}  // namespace engine::video_detail
