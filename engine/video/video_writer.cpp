/*
 * Encodes RGBA pictures, and optionally one audio clip, into a video file through FFmpeg. Open
 * builds the muxer, the encoders and the reusable frames, then writes the container's header.
 * WriteFrame converts and encodes one picture, then sends the sound that plays up to its end;
 * Close sends the remaining sound, flushes the encoders and writes the trailer. They share one
 * State, whose open flag admits frames only between a successful Open and the first failure or
 * Close. WriteVideo runs the whole sequence around a drawing callback.
 */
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

// The outer loop runs over our wishes, not the codec's list, so our order decides: an encoder that
// offers YUV420P first and YUV444P later gets YUV444P. RGB layouts come first, then full chroma,
// then halved chroma.
AVPixelFormat PickFormat(const AVCodec* codec) {
    const AVPixelFormat preferred[] = {AV_PIX_FMT_RGBA,    AV_PIX_FMT_BGRA,     AV_PIX_FMT_BGR0,
                                       AV_PIX_FMT_GBRP,    AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P,
                                       AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P};
    // A null list means the encoder does not say what it takes; avcodec_open2 then has the last
    // word on this format.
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
        // The file handle goes before the context that holds it. AVFMT_NOFILE formats do their own
        // input and output, so there is no handle of ours to close.
        if (format->pb && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

// Sends one frame (or the flush, with null) and writes the packets that come out.
int Encode(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, AVFrame* frame, AVPacket* packet) {
    int err = avcodec_send_frame(codec, frame);
    if (err < 0) return err;
    // Encoders buffer, so one frame may give no packet or several. Draining ends when the encoder
    // wants more input (EAGAIN) or, after a flush, has nothing left (EOF); both count as success.
    while ((err = avcodec_receive_packet(codec, packet)) == 0) {
        // The muxer may choose another time base for the stream than the encoder's. From 1/30 to
        // 1/1000, for example, pts 3 becomes 100.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if ((err = av_interleaved_write_frame(format, packet)) < 0) return err;
    }
    return err == AVERROR(EAGAIN) || err == AVERROR_EOF ? 0 : err;
}
}  // namespace

// Made anew by each Open. After a failure it stays, with open false, so framesWritten still
// answers until the next Open.
struct VideoEncoder::State {
    std::string path;
    VideoWriterOptions o;
    Output out;
    CodecPtr venc, aenc;
    AVStream* vstream = nullptr;
    AVStream* astream = nullptr;
    FramePtr picture, block;
    PacketPtr packet;
    SwsContext* sws = nullptr;
    // Both count samples per channel. audioWritten is the next sample to send and serves as its
    // pts.
    int64_t audioFrames = 0, audioWritten = 0;
    int frames = 0;
    bool open = false;

    ~State() { sws_freeContext(sws); }

    bool Fail(const std::string& why, std::string* error) {
        Log::Error("[Video] Cannot write '" + path + "': " + why);
        if (error) *error = why;
        open = false;
        return false;
    }

    // Audio goes out in blocks, never ahead of the pictures, so the file interleaves well.
    int WriteAudioUntil(double seconds) {
        if (!aenc) return 0;
        const int achannels = aenc->ch_layout.nb_channels;
        // The clip's length caps the request, so Close can pass a huge time to mean all the rest.
        // At 25 pictures a second and 48000 Hz the first picture asks for 1920 samples, sent as
        // blocks of 1024 and 896.
        const int64_t until = std::min<int64_t>(audioFrames, static_cast<int64_t>(seconds * aenc->sample_rate));
        const auto& src = o.audio->data();
        const int srcChannels = o.audio->channels();
        while (audioWritten < until) {
            const int n = static_cast<int>(std::min<int64_t>(1024, until - audioWritten));
            // The encoder may still hold the last buffer, so each block gets a new one. Unref also
            // clears the fields, which is why they are all set again.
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
                    // Clamped before scaling, as a louder sample would not fit 16 bits: 1.5
                    // becomes 32767.
                    dst[i * achannels + c] = static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
                }
            block->pts = audioWritten;
            audioWritten += n;
            if ((e = Encode(out.format, aenc.get(), astream, block.get(), packet.get())) < 0) return e;
        }
        return 0;
    }
};

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() {
    if (isOpen()) Close();
}
bool VideoEncoder::isOpen() const { return s_ && s_->open; }
int VideoEncoder::framesWritten() const { return s_ ? s_->frames : 0; }

bool VideoEncoder::Open(const std::string& path, const VideoWriterOptions& o, std::string* error) {
    InitFfmpeg();
    if (isOpen()) Close();
    s_ = std::make_unique<State>();
    State& s = *s_;
    s.path = path;
    s.o = o;
    // Formats with halved chroma, such as YUV420P, need even sides. The negated rate test also
    // refuses NaN.
    if (o.width <= 0 || o.height <= 0 || o.width % 2 || o.height % 2 || !(o.frameRate > 0))
        return s.Fail("the size must be even and positive, at a positive rate", error);
    int err = avformat_alloc_output_context2(&s.out.format, nullptr, nullptr, path.c_str());
    if (err < 0 || !s.out.format) return s.Fail("unknown container: " + ErrorText(err), error);

    const AVCodec* vcodec = avcodec_find_encoder_by_name(o.codec.c_str());
    if (!vcodec) return s.Fail("no encoder named " + o.codec, error);
    s.vstream = avformat_new_stream(s.out.format, nullptr);
    s.venc.reset(avcodec_alloc_context3(vcodec));
    AVCodecContext* venc = s.venc.get();
    // The inverse of the rate is the time base, so one tick is one picture and the frame index can
    // be the pts: 30 gives 30/1 and 1/30.
    const AVRational rate = av_d2q(o.frameRate, 65535);
    venc->width = o.width;
    venc->height = o.height;
    venc->time_base = av_inv_q(rate);
    venc->framerate = rate;
    venc->pix_fmt = PickFormat(vcodec);
    venc->gop_size = 12;
    venc->thread_count = 0;  // as many as the encoder likes: big clips are made at build time
    if (o.codec != "ffv1") venc->bit_rate = o.bitRate;
    // Such containers keep the codec's setup data in their own header; the encoder must know
    // before it is opened.
    if (s.out.format->oformat->flags & AVFMT_GLOBALHEADER) venc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((err = avcodec_open2(venc, vcodec, nullptr)) < 0)
        return s.Fail("cannot start " + o.codec + ": " + ErrorText(err), error);
    // Only an opened encoder has all its parameters filled in, so the copy has to follow
    // avcodec_open2.
    avcodec_parameters_from_context(s.vstream->codecpar, venc);
    s.vstream->time_base = venc->time_base;
    s.vstream->avg_frame_rate = rate;

    if (o.audio) {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        s.astream = avformat_new_stream(s.out.format, nullptr);
        s.aenc.reset(avcodec_alloc_context3(acodec));
        AVCodecContext* aenc = s.aenc.get();
        aenc->sample_fmt = AV_SAMPLE_FMT_S16;
        aenc->sample_rate = o.audio->frequency();
        av_channel_layout_default(&aenc->ch_layout, std::min(2, o.audio->channels()));
        aenc->time_base = AVRational{1, aenc->sample_rate};
        if ((err = avcodec_open2(aenc, acodec, nullptr)) < 0)
            return s.Fail("cannot start the audio encoder: " + ErrorText(err), error);
        avcodec_parameters_from_context(s.astream->codecpar, aenc);
        s.astream->time_base = aenc->time_base;
        s.audioFrames = o.audio->samples();
    }

    // The file is created only after the encoders have started, so a refused codec does not touch
    // the path.
    if (!(s.out.format->oformat->flags & AVFMT_NOFILE) &&
        (err = avio_open(&s.out.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return s.Fail(ErrorText(err), error);
    if ((err = avformat_write_header(s.out.format, nullptr)) < 0)
        return s.Fail("the container refused the streams: " + ErrorText(err), error);

    s.picture.reset(av_frame_alloc());
    s.picture->format = venc->pix_fmt;
    s.picture->width = o.width;
    s.picture->height = o.height;
    if ((err = av_frame_get_buffer(s.picture.get(), 0)) < 0) return s.Fail(ErrorText(err), error);
    s.packet.reset(av_packet_alloc());
    s.block.reset(av_frame_alloc());
    // Set last: after an earlier return, neither Close nor the destructor tries to finish a
    // half-built file.
    s.open = true;
    return true;
}

bool VideoEncoder::WriteFrame(std::span<const uint8_t> rgba, int width, int height) {
    if (!isOpen()) return false;
    State& s = *s_;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return s.Fail("a frame of " + std::to_string(width) + "x" + std::to_string(height) + " with too few pixels",
                      nullptr);
    // Area averaging when shrinking (a smaller tier of a clip), bicubic otherwise.
    const int filter = width > s.o.width && height > s.o.height ? SWS_AREA : SWS_BICUBIC;
    // Reuses the converter while sizes and filter stay the same, and otherwise frees it and makes
    // another. The result must be stored back, since the old pointer may be gone.
    s.sws = sws_getCachedContext(s.sws, width, height, AV_PIX_FMT_RGBA, s.o.width, s.o.height, s.venc->pix_fmt, filter,
                                 nullptr, nullptr, nullptr);
    if (!s.sws) return s.Fail("no pixel conversion to the encoder's format", nullptr);
    // The encoder may still be reading the last picture; in that case this gives the frame a
    // buffer of its own.
    int err = av_frame_make_writable(s.picture.get());
    if (err >= 0) {
        // Rows bottom-up: start at the last row and walk backwards.
        const int stride = width * 4;
        // For a picture 4 wide and 3 high the stride is 16: reading starts at byte 32, then goes
        // to 16 and 0.
        const uint8_t* src[4] = {rgba.data() + static_cast<size_t>(height - 1) * stride, nullptr, nullptr, nullptr};
        const int lines[4] = {-stride, 0, 0, 0};
        sws_scale(s.sws, src, lines, 0, height, s.picture->data, s.picture->linesize);
        s.picture->pts = s.frames;
        err = Encode(s.out.format, s.venc.get(), s.vstream, s.picture.get(), s.packet.get());
    }
    if (err >= 0) err = s.WriteAudioUntil((s.frames + 1) / s.o.frameRate);
    if (err < 0) return s.Fail(ErrorText(err), nullptr);
    ++s.frames;
    return true;
}

bool VideoEncoder::Close() {
    if (!isOpen()) return false;
    State& s = *s_;
    s.open = false;
    if (s.frames == 0) {
        Log::Error("[Video] Cannot write '" + s.path + "': no frame was written");
        s_.reset();
        return false;
    }
    int err = s.WriteAudioUntil(1e9);
    // A null frame tells the encoder that no more will come, so it hands out what it holds. An
    // error in one step skips the later ones, the trailer included.
    if (err >= 0) err = Encode(s.out.format, s.venc.get(), s.vstream, nullptr, s.packet.get());
    if (err >= 0 && s.aenc) err = Encode(s.out.format, s.aenc.get(), s.astream, nullptr, s.packet.get());
    if (err >= 0) err = av_write_trailer(s.out.format);
    // Copied because the reset destroys the State, path included, before the message below is
    // built.
    const std::string path = s.path;
    s_.reset();
    if (err < 0) {
        Log::Error("[Video] Cannot write '" + path + "': " + ErrorText(err));
        return false;
    }
    return true;
}

bool WriteVideo(const std::string& path, const VideoWriterOptions& o, int frameCount,
                const std::function<void(int, std::span<uint8_t>)>& draw, std::string* error) {
    if (frameCount <= 0) {
        Log::Error("[Video] Cannot write '" + path + "': at least one frame is needed");
        if (error) *error = "at least one frame is needed";
        return false;
    }
    VideoEncoder encoder;
    if (!encoder.Open(path, o, error)) return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(o.width) * o.height * 4);
    for (int i = 0; i < frameCount; ++i) {
        // Clearing lets draw leave pixels untouched without the previous frame showing through.
        std::fill(rgba.begin(), rgba.end(), 0);
        draw(i, rgba);
        if (!encoder.WriteFrame(rgba, o.width, o.height)) {
            // WriteFrame gives its reason only to the log, so the caller gets the frame's index
            // instead.
            if (error) *error = "writing frame " + std::to_string(i) + " failed";
            return false;
        }
    }
    if (!encoder.Close()) {
        if (error) *error = "the file could not be finished";
        return false;
    }
    return true;
}

}  // namespace engine
