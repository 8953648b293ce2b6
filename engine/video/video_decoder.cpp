/*
 * Decodes a video on a worker thread into a short queue of RGBA frames, which the consumer empties
 * through Front and Pop or through Take. The worker opens the file, decodes the audio, then loops:
 * it waits for room, a seek or a stop, and decodes one step. One mutex guards the queue, the pixel
 * pool, the state and the seek request, while stop, loop and output size are atomics. Consumers
 * wake the worker through spaceCv_, and it wakes them through dataCv_. Pixel buffers travel from
 * pool to frame and back, which saves allocations.
 */
#include "engine/video/video_decoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/video/ffmpeg_util.h"

extern "C" {
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine::video_detail {

namespace {
constexpr double kMaxAudioSeconds = 600;

struct SwsCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrCloser {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

template <class Pred>
bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, double seconds, Pred pred) {
    // The result is the predicate's value at the end, so a timeout returns false unless the
    // condition has just come true.
    return cv.wait_for(lock, std::chrono::duration<double>(seconds), pred);
}
}  // namespace

Decoder::Decoder(std::string path, Options options)
    : path_(std::move(path)),
      options_(options),
      loop_(options.loop),
      outWidth_(options.outputWidth),
      outHeight_(options.outputHeight) {
    // Started in the body, once every member exists, because Run uses them at once.
    thread_ = std::thread([this] { Run(); });
}

Decoder::~Decoder() {
    {
        // Setting the flag under the mutex keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_.store(true);
    }
    spaceCv_.notify_all();
    // The join can wait for an FFmpeg read in progress, which Interrupt cuts short once stop_ is
    // set.
    if (thread_.joinable()) thread_.join();
}

Decoder::State Decoder::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::string Decoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

DecodedFrame* Decoder::Front() {
    std::lock_guard lock(mutex_);
    // The pointer survives the worker's appending, since push_back on a deque leaves references to
    // its elements valid.
    return queue_.empty() ? nullptr : &queue_.front();
}

void Decoder::Pop() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        // End markers carry no pixels and are not pooled. The pool stops growing at kQueue + 2 = 6
        // buffers.
        if (!queue_.front().rgba.empty() && pool_.size() < kQueue + 2) pool_.push_back(std::move(queue_.front().rgba));
        queue_.pop_front();
    }
    spaceCv_.notify_all();
}

DecodedFrame Decoder::Take() {
    DecodedFrame out;
    {
        std::lock_guard lock(mutex_);
        // An empty queue gives a default frame with no pixels and end false, so the caller must
        // check for that.
        if (queue_.empty()) return out;
        out = std::move(queue_.front());
        queue_.pop_front();
    }
    spaceCv_.notify_all();
    return out;
}

void Decoder::Recycle(std::vector<uint8_t>&& pixels) {
    std::lock_guard lock(mutex_);
    if (!pixels.empty() && pool_.size() < kQueue + 2) pool_.push_back(std::move(pixels));
}

void Decoder::Seek(int64_t frame) {
    {
        std::lock_guard lock(mutex_);
        for (auto& f : queue_)
            if (!f.rgba.empty() && pool_.size() < kQueue + 2) pool_.push_back(std::move(f.rgba));
        queue_.clear();
        // The seek is only recorded here; the worker carries it out. A second call before that
        // overwrites the target, so the last one wins, and a negative frame counts as 0.
        seekPending_ = true;
        seekTarget_ = std::max<int64_t>(0, frame);
        idleAtEnd_ = false;
    }
    spaceCv_.notify_all();
}

void Decoder::SetOutputSize(int width, int height) {
    // Zero or less in either one selects the video's own size. Frames already queued keep their
    // old size.
    outWidth_.store(std::max(0, width));
    outHeight_.store(std::max(0, height));
}

bool Decoder::WaitForOpen(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    // True also covers a failed opening. Ready comes with the first queued frame or end marker,
    // not as soon as the header is read.
    return WaitFor(dataCv_, lock, timeoutSeconds, [&] { return state_ != State::Opening; });
}

// True does not promise a frame: failure and resting at the end also finish the wait, so check the
// state and Front afterwards.
bool Decoder::WaitForFrame(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    return WaitFor(dataCv_, lock, timeoutSeconds,
                   [&] { return !queue_.empty() || state_ == State::Failed || (idleAtEnd_ && !seekPending_); });
}

// FFmpeg polls this during blocking reads and gives up when it returns 1, which lets the
// destructor end a stalled open.
int Decoder::Interrupt(void* self) { return static_cast<Decoder*>(self)->stop_.load() ? 1 : 0; }

void Decoder::Fail(std::string message) {
    {
        std::lock_guard lock(mutex_);
        state_ = State::Failed;
        error_ = std::move(message);
    }
    dataCv_.notify_all();
}

// Opens the file a second time, so that reading the whole sound track does not move the video's
// read position. A null result leaves the video without sound but does not fail it.
std::shared_ptr<AudioClip> Decoder::DecodeAudio() {
    AVFormatContext* raw = avformat_alloc_context();
    raw->interrupt_callback = {&Decoder::Interrupt, this};
    if (avformat_open_input(&raw, path_.c_str(), nullptr, nullptr) < 0) return nullptr;
    FormatPtr format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return nullptr;
    const AVCodec* codec = nullptr;
    int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (index < 0 || !codec) return nullptr;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != index) format->streams[i]->discard = AVDISCARD_ALL;
    CodecPtr dec(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(dec.get(), format->streams[index]->codecpar) < 0 ||
        avcodec_open2(dec.get(), codec, nullptr) < 0)
        return nullptr;
    // Mono stays mono and anything wider is mixed down to stereo; the sample rate is kept.
    const int channels = std::clamp(dec->ch_layout.nb_channels, 1, 2);
    const int rate = dec->sample_rate;
    if (rate <= 0) return nullptr;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* swrRaw = nullptr;
    if (swr_alloc_set_opts2(&swrRaw, &outLayout, AV_SAMPLE_FMT_FLT, rate, &dec->ch_layout, dec->sample_fmt, rate, 0,
                            nullptr) < 0)
        return nullptr;
    std::unique_ptr<SwrContext, SwrCloser> swr(swrRaw);
    if (swr_init(swr.get()) < 0) return nullptr;

    std::vector<float> samples;
    // At 48000 Hz in stereo the limit is 600 * 48000 * 2 = 57.6 million floats. It is tested
    // between packets, so the result can run a little past it.
    const size_t limit = static_cast<size_t>(kMaxAudioSeconds * rate * channels);
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    auto drain = [&] {
        while (avcodec_receive_frame(dec.get(), frame.get()) == 0) {
            const int room = swr_get_out_samples(swr.get(), frame->nb_samples);
            const size_t at = samples.size();
            // The buffer grows by the most the converter may return and is then cut to what it did
            // return. Counts are per channel: room for 1024 in stereo adds 2048 floats. A negative
            // result is an error and adds nothing.
            samples.resize(at + static_cast<size_t>(room) * channels);
            uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + at);
            const int got = swr_convert(swr.get(), &out, room, const_cast<const uint8_t**>(frame->extended_data),
                                        frame->nb_samples);
            samples.resize(at + static_cast<size_t>(std::max(0, got)) * channels);
            av_frame_unref(frame.get());
        }
    };
    while (!stop_.load() && samples.size() < limit && av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(dec.get(), packet.get()) >= 0) drain();
        av_packet_unref(packet.get());
    }
    // A null packet makes the decoder give out the frames it still holds.
    avcodec_send_packet(dec.get(), nullptr);
    drain();
    if (samples.empty() || stop_.load()) return nullptr;
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return AudioClip::FromSamples("video audio", std::move(samples), channels, rate);
}

void Decoder::Run() {
    InitFfmpeg();
    AVFormatContext* raw = avformat_alloc_context();
    raw->interrupt_callback = {&Decoder::Interrupt, this};
    int err = avformat_open_input(&raw, path_.c_str(), nullptr, nullptr);
    if (err < 0) return Fail("Cannot open '" + path_ + "': " + ErrorText(err));
    FormatPtr format(raw);
    if ((err = avformat_find_stream_info(format.get(), nullptr)) < 0)
        return Fail("Cannot read '" + path_ + "': " + ErrorText(err));
    const Probe probe = Describe(format.get());
    if (probe.videoStream < 0) return Fail("'" + path_ + "' has no video stream");
    const int vs = probe.videoStream;
    AVStream* stream = format->streams[vs];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return Fail("'" + path_ + "': no decoder for " + avcodec_get_name(stream->codecpar->codec_id));
    CodecPtr dec(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(dec.get(), stream->codecpar);
    // Half the hardware threads, between 1 and 4: 6 give 3, 16 give 4, and an unknown count of 0
    // gives 1.
    dec->thread_count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
    if ((err = avcodec_open2(dec.get(), codec, nullptr)) < 0)
        return Fail("'" + path_ + "': cannot start the decoder: " + ErrorText(err));
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != vs) format->streams[i]->discard = AVDISCARD_ALL;

    // Written without the mutex, because info() may be read only once the state is Ready, and that
    // is set under the mutex after all of this is complete.
    info_.width = probe.width;
    info_.height = probe.height;
    info_.frameRate = probe.frameRate;
    info_.frameCount = probe.frameCount;
    info_.length = probe.length;
    info_.audioTracks = probe.audioTracks;
    // The whole track is decoded before the first video frame, so a long one prolongs the opening.
    if (options_.decodeAudio && probe.audioTracks > 0) info_.audio = DecodeAudio();
    if (stop_.load()) return;

    const double timeBase = av_q2d(stream->time_base);
    const int64_t startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const double fps = probe.frameRate;
    std::unique_ptr<SwsContext, SwsCloser> sws;
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    int64_t last = -1, dropBelow = 0, emitted = 0;
    bool inputDone = false, atEnd = false;

    auto seekTo = [&](int64_t target) {
        // Frame 50 at 25 frames a second is 2 seconds in, which with a time base of 1/12800 makes
        // 25600 ticks after the stream's start.
        const int64_t ts = startPts + static_cast<int64_t>(std::llround(static_cast<double>(target) / fps / timeBase));
        // The seek lands on a keyframe at or before the target; the frames in between must be
        // decoded, and dropBelow keeps them out of the queue. If seeking fails, the file is
        // rewound to its first byte and decoding goes on from frame 0.
        if (av_seek_frame(format.get(), vs, ts, AVSEEK_FLAG_BACKWARD) < 0 && format->pb) {
            avio_seek(format->pb, 0, SEEK_SET);
            avformat_flush(format.get());
            target = 0;
        }
        // Clears frames left from the old position and ends the drained state, in which the
        // decoder would take no more packets.
        avcodec_flush_buffers(dec.get());
        last = -1;
        dropBelow = target;
        inputDone = false;
        atEnd = false;
    };

    auto emit = [&](AVFrame* f) {
        // The index comes from the timestamp but is at least one more than the last, so it keeps
        // rising when timestamps are missing or repeated: 25600 ticks of 1/12800 at 25 frames a
        // second give 50, or 51 if 50 was just used.
        int64_t index = last + 1;
        if (f->best_effort_timestamp != AV_NOPTS_VALUE)
            index = std::max(index, static_cast<int64_t>(std::llround(
                                        static_cast<double>(f->best_effort_timestamp - startPts) * timeBase * fps)));
        // Updated before the drop test, so that skipped frames count too.
        last = index;
        if (index < dropBelow) return;
        int ow = outWidth_.load(), oh = outHeight_.load();
        if (ow <= 0 || oh <= 0) ow = f->width, oh = f->height;
        // The call reuses the old scaler if sizes and format are unchanged, and otherwise frees it
        // and makes another. Hence release: the pointer must not free it a second time.
        sws.reset(sws_getCachedContext(sws.release(), f->width, f->height, static_cast<AVPixelFormat>(f->format), ow,
                                       oh, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!sws) return;
        DecodedFrame out;
        out.index = index;
        out.time = static_cast<double>(index) / fps;
        out.width = ow;
        out.height = oh;
        {
            // The lock covers only the pool; the slow scaling below runs without it, so the
            // consumer is not held up.
            std::lock_guard lock(mutex_);
            if (!pool_.empty()) {
                out.rgba = std::move(pool_.back());
                pool_.pop_back();
            }
        }
        const int stride = ow * 4;
        // The scaler's vector tail writes a little past the row it fills; bottom-up, the first row
        // it fills is the buffer's end, so keep room there (a recycled buffer keeps its room).
        out.rgba.reserve(static_cast<size_t>(stride) * oh + 256);
        out.rgba.resize(static_cast<size_t>(stride) * oh);
        // Written from the last row up: textures keep the bottom row first.
        uint8_t* dst[4] = {out.rgba.data() + static_cast<size_t>(oh - 1) * stride, nullptr, nullptr, nullptr};
        // The negative stride walks backwards: at 1280 x 720 the top row goes to offset 719 * 5120
        // and each later row 5120 bytes lower.
        int lines[4] = {-stride, 0, 0, 0};
        sws_scale(sws.get(), f->data, f->linesize, 0, f->height, dst, lines);
        {
            std::lock_guard lock(mutex_);
            // A seek that came in during scaling has already emptied the queue, and this frame
            // from the old position must not get into it.
            if (seekPending_) return;
            queue_.push_back(std::move(out));
            if (state_ == State::Opening) state_ = State::Ready;
        }
        ++emitted;
        dataCv_.notify_all();
    };

    while (true) {
        {
            std::unique_lock lock(mutex_);
            // At the end without looping the worker sleeps even if there is room, until a seek, a
            // stop or looping wakes it. The idle flag is worked out again on each test because
            // looping can change meanwhile. Each pass queues at most one entry, so the queue never
            // exceeds kQueue.
            spaceCv_.wait(lock, [&] {
                idleAtEnd_ = atEnd && !loop_.load();
                return stop_.load() || seekPending_ || (queue_.size() < kQueue && !idleAtEnd_);
            });
            if (stop_.load()) return;
            if (seekPending_) {
                // The request is taken under the lock but carried out without it, as seeking may
                // read the file. A newer request sets the flag again and is served on the next
                // pass.
                seekPending_ = false;
                const int64_t target = seekTarget_;
                lock.unlock();
                seekTo(target);
                continue;
            }
        }
        // Without a stop or a seek, the wait lets the worker through here only when looping, so it
        // starts over and indices begin at 0 again.
        if (atEnd) {
            seekTo(0);
            continue;
        }
        // Output is taken before more input is sent, so one packet may yield several frames, one
        // per pass.
        err = avcodec_receive_frame(dec.get(), frame.get());
        if (err == 0) {
            emit(frame.get());
            av_frame_unref(frame.get());
            continue;
        }
        if (!inputDone && err != AVERROR_EOF) {  // wants input, or skipped a broken frame
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                inputDone = true;  // the end, or a broken tail: play what was decoded
                // From here the decoder gives out its remaining frames and then reports the end of
                // the stream.
                avcodec_send_packet(dec.get(), nullptr);
            } else {
                if (packet->stream_index == vs) avcodec_send_packet(dec.get(), packet.get());
                av_packet_unref(packet.get());
            }
            continue;
        }
        // The decoder is drained: the stream is over.
        if (emitted == 0) return Fail("'" + path_ + "' has no decodable video frames");
        {
            std::lock_guard lock(mutex_);
            // A pending seek has made this end out of date, so no marker is queued for it.
            if (!seekPending_) {
                DecodedFrame end;
                end.end = true;
                // After frames 0 to 249 the marker has index 250, which at 25 frames a second is
                // time 10.
                end.index = last + 1;
                end.time = static_cast<double>(last + 1) / fps;
                queue_.push_back(std::move(end));
                if (state_ == State::Opening) state_ = State::Ready;
            }
            // Set before waiters are notified, so WaitForFrame can see at once that no more frames
            // will come.
            idleAtEnd_ = !loop_.load();
        }
        dataCv_.notify_all();
        atEnd = true;
        if (err != AVERROR_EOF) avcodec_flush_buffers(dec.get());
    }
}

}  // namespace engine::video_detail
