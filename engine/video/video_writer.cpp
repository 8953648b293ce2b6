#include "engine/video/video_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/video/ffmpeg_util.h"

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {
using namespace video_detail;

AVPixelFormat PickFormat(const AVCodec* codec) {
    const AVPixelFormat preferred[] = {AV_PIX_FMT_RGBA,     AV_PIX_FMT_BGRA,    AV_PIX_FMT_BGR0,    AV_PIX_FMT_GBRP,
                                       AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P, AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P};
    if (!codec->pix_fmts) return AV_PIX_FMT_YUV420P;
    for (AVPixelFormat want : preferred)
        for (const AVPixelFormat* p = codec->pix_fmts; *p != AV_PIX_FMT_NONE; ++p)
            if (*p == want) return want;
    return codec->pix_fmts[0];
}

struct Output {
    AVFormatContext* format = nullptr;
    ~Output() {
        if (!format) return;
        if (format->pb && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

// Sends one frame (or the flush, with null) and writes the packets that come out.
int Encode(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, AVFrame* frame, AVPacket* packet) {
    int err = avcodec_send_frame(codec, frame);
    if (err < 0) return err;
    while ((err = avcodec_receive_packet(codec, packet)) == 0) {
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if ((err = av_interleaved_write_frame(format, packet)) < 0) return err;
    }
    return err == AVERROR(EAGAIN) || err == AVERROR_EOF ? 0 : err;
}
}  // namespace

bool WriteVideo(const std::string& path, const VideoWriterOptions& o, int frameCount,
                const std::function<void(int, std::span<uint8_t>)>& draw, std::string* error) {
    InitFfmpeg();
    auto fail = [&](const std::string& why) {
        Log::Error("[Video] Cannot write '" + path + "': " + why);
        if (error) *error = why;
        return false;
    };
    if (o.width <= 0 || o.height <= 0 || o.width % 2 || o.height % 2 || frameCount <= 0 || !(o.frameRate > 0))
        return fail("the size must be even and positive, with at least one frame at a positive rate");
    Output out;
    int err = avformat_alloc_output_context2(&out.format, nullptr, nullptr, path.c_str());
    if (err < 0 || !out.format) return fail("unknown container: " + ErrorText(err));

    const AVCodec* vcodec = avcodec_find_encoder_by_name(o.codec.c_str());
    if (!vcodec) return fail("no encoder named " + o.codec);
    AVStream* vstream = avformat_new_stream(out.format, nullptr);
    CodecPtr venc(avcodec_alloc_context3(vcodec));
    const AVRational rate = av_d2q(o.frameRate, 65535);
    venc->width = o.width;
    venc->height = o.height;
    venc->time_base = av_inv_q(rate);
    venc->framerate = rate;
    venc->pix_fmt = PickFormat(vcodec);
    venc->gop_size = 12;
    if (o.codec != "ffv1") venc->bit_rate = o.bitRate;
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) venc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((err = avcodec_open2(venc.get(), vcodec, nullptr)) < 0) return fail("cannot start " + o.codec + ": " + ErrorText(err));
    avcodec_parameters_from_context(vstream->codecpar, venc.get());
    vstream->time_base = venc->time_base;
    vstream->avg_frame_rate = rate;

    CodecPtr aenc;
    AVStream* astream = nullptr;
    if (o.audio) {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        astream = avformat_new_stream(out.format, nullptr);
        aenc.reset(avcodec_alloc_context3(acodec));
        aenc->sample_fmt = AV_SAMPLE_FMT_S16;
        aenc->sample_rate = o.audio->frequency();
        av_channel_layout_default(&aenc->ch_layout, std::min(2, o.audio->channels()));
        aenc->time_base = AVRational{1, aenc->sample_rate};
        if ((err = avcodec_open2(aenc.get(), acodec, nullptr)) < 0) return fail("cannot start the audio encoder: " + ErrorText(err));
        avcodec_parameters_from_context(astream->codecpar, aenc.get());
        astream->time_base = aenc->time_base;
    }

    if (!(out.format->oformat->flags & AVFMT_NOFILE) &&
        (err = avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return fail(ErrorText(err));
    if ((err = avformat_write_header(out.format, nullptr)) < 0) return fail("the container refused the streams: " + ErrorText(err));

    FramePtr picture(av_frame_alloc());
    picture->format = venc->pix_fmt;
    picture->width = o.width;
    picture->height = o.height;
    if ((err = av_frame_get_buffer(picture.get(), 0)) < 0) return fail(ErrorText(err));
    SwsContext* sws = sws_getContext(o.width, o.height, AV_PIX_FMT_RGBA, o.width, o.height, venc->pix_fmt,
                                     SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!sws) return fail("no pixel conversion to the encoder's format");
    std::vector<uint8_t> rgba(static_cast<size_t>(o.width) * o.height * 4);
    PacketPtr packet(av_packet_alloc());

    // Audio goes out in blocks, never ahead of the pictures, so the file interleaves well.
    const int achannels = aenc ? aenc->ch_layout.nb_channels : 0;
    const int64_t audioFrames = o.audio ? o.audio->samples() : 0;
    int64_t audioWritten = 0;
    FramePtr block(av_frame_alloc());
    auto writeAudioUntil = [&](double seconds) -> int {
        if (!aenc) return 0;
        const int64_t until = std::min<int64_t>(audioFrames, static_cast<int64_t>(seconds * aenc->sample_rate));
        const auto& src = o.audio->data();
        const int srcChannels = o.audio->channels();
        while (audioWritten < until) {
            const int n = static_cast<int>(std::min<int64_t>(1024, until - audioWritten));
            av_frame_unref(block.get());
            block->format = AV_SAMPLE_FMT_S16;
            block->sample_rate = aenc->sample_rate;
            block->nb_samples = n;
            av_channel_layout_copy(&block->ch_layout, &aenc->ch_layout);
            int e = av_frame_get_buffer(block.get(), 0);
            if (e < 0) return e;
            auto* dst = reinterpret_cast<int16_t*>(block->data[0]);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < achannels; ++c) {
                    float v = src[static_cast<size_t>(audioWritten + i) * srcChannels + std::min(c, srcChannels - 1)];
                    dst[i * achannels + c] = static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
                }
            block->pts = audioWritten;
            audioWritten += n;
            if ((e = Encode(out.format, aenc.get(), astream, block.get(), packet.get())) < 0) return e;
        }
        return 0;
    };

    for (int i = 0; i < frameCount && err >= 0; ++i) {
        std::fill(rgba.begin(), rgba.end(), 0);
        draw(i, rgba);
        if ((err = av_frame_make_writable(picture.get())) < 0) break;
        const int stride = o.width * 4;
        const uint8_t* src[4] = {rgba.data() + static_cast<size_t>(o.height - 1) * stride, nullptr, nullptr, nullptr};
        const int lines[4] = {-stride, 0, 0, 0};
        sws_scale(sws, src, lines, 0, o.height, picture->data, picture->linesize);
        picture->pts = i;
        if ((err = Encode(out.format, venc.get(), vstream, picture.get(), packet.get())) < 0) break;
        err = writeAudioUntil((i + 1) / o.frameRate);
    }
    sws_freeContext(sws);
    if (err >= 0) err = writeAudioUntil(1e9);
    if (err >= 0) err = Encode(out.format, venc.get(), vstream, nullptr, packet.get());
    if (err >= 0 && aenc) err = Encode(out.format, aenc.get(), astream, nullptr, packet.get());
    if (err < 0) return fail(ErrorText(err));
    if ((err = av_write_trailer(out.format)) < 0) return fail(ErrorText(err));
    return true;
}

}  // namespace engine
