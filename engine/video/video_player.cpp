/*
 * Plays video by stepping a decoder against a clock that advances once per world frame. Play and
 * Prepare merely open the decoder and set flags; VideoSystem calls Tick, which finishes
 * preparation, reports failures and lets Advance or ShowNext take decoded frames off the queue.
 * Present puts a frame into the player's texture, blits it to the target and fires events.
 * Listeners may stop, restart or destroy the player from inside an event, so code that fires one
 * compares epoch_ and a Ref to itself afterwards and gives up if either has changed.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/voice_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/video/video_decoder.h"

namespace engine {

using video_detail::DecodedFrame;
using video_detail::Decoder;

namespace {
// Shared by every player in the process, so a test that turns it on must turn it off again.
bool g_lockstep = false;
constexpr double kLockstepWait = 20.0;  // seconds; a decoder slower than this has hung
// Absorbs rounding when times are compared: n / frameRate * frameRate can land just below n, and a
// bare comparison would then show a frame one tick late.
constexpr double kEpsilon = 1e-7;
}  // namespace

void VideoPlayer::SetLockstep(bool on) { g_lockstep = on; }
bool VideoPlayer::lockstep() { return g_lockstep; }

// Lockstep waits on files only: a stream from the network takes the time the network takes.
bool VideoPlayer::WaitsInLockstep() const {
    if (!g_lockstep) return false;
    // Looks at the path the decoder was opened with, not at the current source, which may have
    // been changed since.
    const size_t scheme = preparedPath_.find("://");
    return scheme == std::string::npos || preparedPath_.compare(0, scheme, "file") == 0;
}

VideoPlayer::VideoPlayer() = default;

// Lists the copied members by hand, so a new setting has to be added here or clones lose it. The
// clip and target texture are shared pointers: a clone draws into the same render texture until it
// is given another.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other),
      source(other.source),
      clip(other.clip),
      url(other.url),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      waitForFirstFrame(other.waitForFirstFrame),
      skipOnDrop(other.skipOnDrop),
      playbackSpeed(other.playbackSpeed),
      sendFrameReadyEvents(other.sendFrameReadyEvents),
      renderMode(other.renderMode),
      targetTexture(other.targetTexture),
      audioOutputMode(other.audioOutputMode),
      audioTarget_(other.audioTarget_),
      audioTrackEnabled_(other.audioTrackEnabled_),
      directVolume_(other.directVolume_) {}

VideoPlayer::~VideoPlayer() {
    detail::VoiceMixer::Instance().Stop(directVoice_);
    decoder_.reset();
}

// ---- settings ----

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* target) {
    // Track 0 is the one track supported; calls for other tracks are ignored.
    if (track == 0) audioTarget_ = target;
}
AudioSource* VideoPlayer::GetTargetAudioSource(int track) const { return track == 0 ? audioTarget_.get() : nullptr; }
void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track == 0) audioTrackEnabled_ = enabled;
}
bool VideoPlayer::IsAudioTrackEnabled(int track) const { return track == 0 && audioTrackEnabled_; }
void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    if (track != 0) return;
    // The volume is stored for voices started later by StartAudio and also applied to the one
    // playing now.
    directVolume_ = std::clamp(volume, 0.f, 1.f);
    detail::VoiceParams p;
    p.gain = directVolume_;
    detail::VoiceMixer::Instance().SetParams(directVoice_, p);
}
int VideoPlayer::audioTrackCount() const { return prepared_ ? audioTracks_ : clip ? clip->audioTrackCount : 0; }

uint64_t VideoPlayer::frameCount() const {
    // A negative count is raised to 0 first, because casting -1 to unsigned would report an
    // enormous number of frames.
    if (prepared_) return static_cast<uint64_t>(std::max<int64_t>(0, frameCount_));
    // Before preparation the clip's header answers; a URL has no header at hand and reports 0.
    return clip && source == VideoSource::VideoClip ? clip->frameCount : 0;
}
double VideoPlayer::length() const {
    if (prepared_) return length_;
    return clip && source == VideoSource::VideoClip ? clip->length : 0;
}
double VideoPlayer::frameRate() const {
    if (prepared_) return frameRate_;
    return clip && source == VideoSource::VideoClip ? clip->frameRate : 0;
}
int VideoPlayer::width() const {
    if (prepared_) return videoWidth_;
    return clip && source == VideoSource::VideoClip ? clip->width : 0;
}
int VideoPlayer::height() const {
    if (prepared_) return videoHeight_;
    return clip && source == VideoSource::VideoClip ? clip->height : 0;
}

std::string VideoPlayer::SourcePath() const {
    if (source == VideoSource::Url) return url;
    return clip ? clip->originalPath : std::string();
}

// ---- control ----

void VideoPlayer::Prepare() {
    const std::string path = SourcePath();
    // A pending error counts as under way too. Otherwise calling Prepare every frame would keep
    // replacing the error before Tick could report it.
    if ((decoder_ || !pendingError_.empty()) && path == preparedPath_) return;  // already under way
    // Play sets this flag just before calling here and Stop clears it, so it is carried across.
    const bool wantPlay = playRequested_;
    Stop();
    playRequested_ = wantPlay;
    // Must follow Stop, which clears the path.
    preparedPath_ = path;
    preparing_ = true;
    if (path.empty()) {
        // Left for the next Tick to report, so errorReceived never fires from inside the caller's
        // Prepare or Play.
        pendingError_ = "No video clip or URL to prepare";
        return;
    }
    Decoder::Options options;
    options.loop = isLooping;
    if (renderMode == VideoRenderMode::RenderTexture && targetTexture) {
        options.outputWidth = targetTexture->width();
        options.outputHeight = targetTexture->height();
    }
    options.decodeAudio = audioOutputMode != VideoAudioOutputMode::None;
    decoder_ = std::make_unique<Decoder>(path, options);
}

// Resuming from pause leaves startPending_ alone, so it does not raise started a second time. On
// an unprepared player the request is only noted, and OnPrepared turns it into playback.
void VideoPlayer::Play() {
    if (prepared_) {
        if (paused_) {
            paused_ = false;
            PauseAudio(false);
            return;
        }
        if (playing_) return;
        // Rewinds before playing_ is set, so SetFrame does not start the sound; Advance does that
        // when it handles startPending_.
        if (ended_) SetTime(0);
        playing_ = true;
        startPending_ = true;
        return;
    }
    playRequested_ = true;
    Prepare();
}

// On an idle, unprepared player this prepares without requesting play, which brings up the first
// picture and holds it.
void VideoPlayer::Pause() {
    if (playing_ && !paused_) {
        paused_ = true;
        PauseAudio(true);
    } else if (!prepared_ && !preparing_) {
        Prepare();
    }
}

void VideoPlayer::Stop() {
    // Tells any caller further up the stack, in the middle of firing an event, that its state is
    // stale.
    ++epoch_;
    // Has to run before audioClip_ is reset, since StopAudio recognises its own sound by that
    // pointer. The texture is not cleared, so the last picture stays readable.
    StopAudio();
    decoder_.reset();
    preparing_ = prepared_ = playRequested_ = playing_ = paused_ = startPending_ = seekPending_ = ended_ = false;
    frame_ = -1;
    clock_ = 0;
    pendingError_.clear();
    preparedPath_.clear();
    audioClip_.reset();
}

void VideoPlayer::SetFrame(int64_t frame) {
    if (!prepared_ || !decoder_) return;
    // With 16 frames, 99 becomes 15 and -3 becomes 0; a count of 0 also gives frame 0.
    frame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(0, frameCount_ - 1));
    decoder_->Seek(frame);
    // The clock moves at once, while frame() and the texture follow in a later Tick, when the
    // decoder has delivered the picture.
    clock_ = static_cast<double>(frame) / frameRate_;
    seekPending_ = true;
    ended_ = false;
    if (isPlaying()) StartAudio(clock_);
}

void VideoPlayer::SetTime(double seconds) {
    if (!prepared_) return;
    // Rounds down to a whole frame: 0.65 s at 16 frames a second is 10.4, so frame 10 is sought
    // and the clock reads 0.625 s.
    SetFrame(static_cast<int64_t>(std::floor(std::max(0.0, seconds) * frameRate_ + kEpsilon)));
}

// ---- audio ----

void VideoPlayer::StartAudio(double at) {
    if (!audioClip_ || !audioTrackEnabled_) return;
    // Sound may be shorter than the picture; the start is then held at the end of the sound.
    const double offset = std::min(at, static_cast<double>(audioClip_->length()));
    if (audioOutputMode == VideoAudioOutputMode::AudioSource) {
        AudioSource* s = audioTarget_.get();
        if (!s) return;
        s->clip = audioClip_;
        s->Stop();
        s->SetTime(static_cast<float>(offset));
        if (s->isActiveAndEnabled()) s->Play();
    } else if (audioOutputMode == VideoAudioOutputMode::Direct) {
        auto& mixer = detail::VoiceMixer::Instance();
        mixer.Stop(directVoice_);
        detail::VoiceParams p;
        p.gain = directVolume_;
        // The mixer takes the start as a sample position: 0.5 s at 44100 Hz is 22050.
        directVoice_ = mixer.Start(audioClip_->block(), p, static_cast<int64_t>(offset * audioClip_->frequency()));
        if (gameObject() && gameObject()->world()) gameObject()->world()->System<AudioSystem>();
    }
}

void VideoPlayer::PauseAudio(bool pause) {
    // The source is touched only while it still holds this video's clip, so a source that was
    // given another sound plays on undisturbed.
    if (AudioSource* s = audioTarget_.get(); s && audioClip_ && s->clip == audioClip_) {
        if (pause)
            s->Pause();
        else
            s->UnPause();
    }
    detail::VoiceMixer::Instance().SetPaused(directVoice_, pause);
}

void VideoPlayer::StopAudio() {
    if (AudioSource* s = audioTarget_.get(); s && audioClip_ && s->clip == audioClip_) s->Stop();
    detail::VoiceMixer::Instance().Stop(directVoice_);
    directVoice_ = {};
}

// ---- the frame ----

void VideoPlayer::Fail(const std::string& message) {
    // Stopping first means a listener finds a reset player and can call Prepare or Play again from
    // the event.
    Stop();
    Log::Error("[Video] " + message);
    errorReceived.Invoke(this, message);
}

bool VideoPlayer::Present(DecodedFrame& f) {
    // The epoch detects a Stop or new Prepare, the Ref detects destruction. The Ref is tested
    // first because epoch_ cannot be read from a destroyed player.
    const uint64_t epoch = epoch_;
    Ref<VideoPlayer> self(this);
    if (!texture_ || texture_->width() != f.width || texture_->height() != f.height) {
        texture_ = Texture2D::Create(f.width, f.height, TextureFormat::RGBA32);
        texture_->name = clip ? clip->name : "video";
    }
    // The decoded buffer becomes the texture's pixels; the last frame's buffer goes back to the decoder.
    if (!texture_->SwapRawTextureData(f.rgba)) {
        // When the swap is refused the pixels are copied, limited to the smaller of the two
        // buffers.
        auto pixels = texture_->rawData();
        std::memcpy(pixels.data(), f.rgba.data(), std::min(pixels.size(), f.rgba.size()));
        texture_->MarkAllDirty();
    }
    texture_->Apply(false);
    if (renderMode == VideoRenderMode::RenderTexture && targetTexture)
        Graphics::Blit(texture_.get(), targetTexture.get());
    // Set before the events so that listeners read the new frame number and texture together.
    frame_ = f.index;
    if (decoder_) decoder_->Recycle(std::move(f.rgba));
    if (seekPending_) {
        // Cleared before the event: a listener that seeks again sets it anew, and that request
        // must survive.
        seekPending_ = false;
        seekCompleted.Invoke(this);
        if (!self || epoch != epoch_) return false;
    }
    if (sendFrameReadyEvents) {
        frameReady.Invoke(this, frame_);
        if (!self || epoch != epoch_) return false;
    }
    return true;
}

// The frame at the head of the queue, at once; after preparing or seeking.
bool VideoPlayer::ShowNext() {
    if (WaitsInLockstep()) decoder_->WaitForFrame(kLockstepWait);
    DecodedFrame* f = decoder_->Front();
    // Nothing to show is not a failure. A pending seek stays pending and Tick tries again next
    // frame; an end marker stays queued for Advance.
    if (!f || f->end) return true;
    DecodedFrame shown = decoder_->Take();
    return Present(shown);
}

// Copies the decoder's facts, shows the first picture, then fires prepareCompleted, so listeners
// can already use the size and texture. A noted play request is honoured last, and Tick goes on to
// Advance in the same call.
void VideoPlayer::OnPrepared() {
    const uint64_t epoch = epoch_;
    Ref<VideoPlayer> self(this);
    const auto& info = decoder_->info();
    preparing_ = false;
    prepared_ = true;
    videoWidth_ = info.width;
    videoHeight_ = info.height;
    frameRate_ = info.frameRate;
    frameCount_ = info.frameCount;
    length_ = info.length;
    audioTracks_ = info.audioTracks;
    audioClip_ = info.audio;
    if (audioClip_) audioClip_->name = clip ? clip->name : "video audio";
    if (audioClip_ && audioOutputMode == VideoAudioOutputMode::AudioSource && audioTrackEnabled_ && audioTarget_)
        audioTarget_->clip = audioClip_;
    if (!ShowNext()) return;
    prepareCompleted.Invoke(this);
    if (!self || epoch != epoch_) return;
    if (playRequested_) {
        playRequested_ = false;
        playing_ = true;
        startPending_ = true;
    }
}

// Moves the clock and shows what has become due. Returns false when a listener stopped or
// destroyed the player, after which the caller must not touch it.
bool VideoPlayer::Advance(double step) {
    const uint64_t epoch = epoch_;
    Ref<VideoPlayer> self(this);
    auto gone = [&] { return !self || epoch != epoch_; };
    // The first tick of play leaves the clock where it is, so playback begins exactly at the
    // prepared or sought frame and the sound starts at the same time.
    const bool starting = startPending_;
    if (starting) {
        startPending_ = false;
        StartAudio(clock_);
    } else {
        clock_ += step;
    }
    const double frameTime = 1.0 / frameRate_;
    for (;;) {
        if (WaitsInLockstep()) decoder_->WaitForFrame(kLockstepWait);
        DecodedFrame* f = decoder_->Front();
        if (!f) break;
        if (f->end) {
            // The end marker carries the time at which the last frame has had its full duration,
            // about 1.0 s for 16 frames at 16 a second.
            if (clock_ + kEpsilon < f->time) break;  // the last frame is still on show
            const double end = f->time;
            decoder_->Pop();
            loopPointReached.Invoke(this);
            if (gone()) return false;
            if (isLooping) {
                // Keeps the overshoot so that loops do not drift: a clock of 1.008 s with an end
                // at 1.0 s restarts at 0.008 s.
                clock_ = std::max(0.0, clock_ - end);
                StartAudio(clock_);
                continue;
            }
            playing_ = false;
            ended_ = true;
            StopAudio();
            break;
        }
        if (f->time > clock_ + kEpsilon) break;
        DecodedFrame due = decoder_->Take();
        // Whether this frame is dropped depends on the next one having arrived, so lockstep waits
        // for that too; otherwise thread timing would decide.
        if (WaitsInLockstep() && skipOnDrop) decoder_->WaitForFrame(kLockstepWait);
        DecodedFrame* next = decoder_->Front();
        // With the clock at 0.30 s and 16 frames a second, frames 1 to 3 are dropped and frame 4
        // (0.25 s) is shown, as frame 5 is due at 0.3125 s. An end marker never causes a drop, so
        // the last frame is shown even when late.
        if (skipOnDrop && next && !next->end && next->time <= clock_ + kEpsilon) {
            decoder_->Recycle(std::move(due.rgba));  // dropped: a later frame is due too
            continue;
        }
        if (!Present(due)) return false;
        if (!skipOnDrop) {
            // If the clock is at 0.5 s when frame 1 (0.0625 s) is shown, it is pulled back to
            // 0.125 s, when frame 2 is due. At most one frame is shown per tick in this mode.
            clock_ = std::min(clock_, due.time + frameTime);  // late frames slow the clock instead
            break;
        }
    }
    // Fired after the loop, so the picture is already up when listeners hear of the start.
    if (starting) {
        started.Invoke(this);
        if (gone()) return false;
    }
    return true;
}

void VideoPlayer::Tick(double deltaSeconds) {
    if ((decoder_ || prepared_) && SourcePath() != preparedPath_) Stop();  // the clip was swapped
    if (!pendingError_.empty()) {
        // Moved into a local because Stop, called by Fail, clears pendingError_ while the message
        // is still needed.
        std::string message = std::move(pendingError_);
        Fail(message);
        return;
    }
    if (!decoder_) return;
    // These settings are plain public fields without setters, so they are passed on every tick to
    // take effect during playback.
    decoder_->SetLooping(isLooping);
    if (renderMode == VideoRenderMode::RenderTexture && targetTexture)
        decoder_->SetOutputSize(targetTexture->width(), targetTexture->height());
    else
        decoder_->SetOutputSize(0, 0);
    if (preparing_) {
        // A timeout is only logged. The state is still Opening, so the tick ends and the next one
        // waits again.
        if (WaitsInLockstep() && !decoder_->WaitForOpen(kLockstepWait))
            Log::Warning("[Video] '" + preparedPath_ + "' is still opening after " +
                         std::to_string(int(kLockstepWait)) + " s");
        switch (decoder_->state()) {
            case Decoder::State::Opening:
                return;
            case Decoder::State::Failed:
                Fail(decoder_->error());
                return;
            case Decoder::State::Ready: {
                const uint64_t epoch = epoch_;
                Ref<VideoPlayer> self(this);
                OnPrepared();
                if (!self || epoch != epoch_) return;
                break;
            }
        }
    }
    if (!prepared_ || !decoder_) return;
    // A decoder can also fail after opening, in the middle of playback.
    if (decoder_->state() == Decoder::State::Failed) {
        Fail(decoder_->error());
        return;
    }
    if (playing_ && !paused_)
        Advance(deltaSeconds * std::max(0.f, playbackSpeed));
    else if (seekPending_)
        ShowNext();
}

// ---- lifecycle ----

void VideoPlayer::OnEnable() {
    if (!registered_ && gameObject() && gameObject()->world()) {
        gameObject()->world()->System<VideoSystem>().Register(this);
        registered_ = true;
    }
    // Applies on every enable, not just the first; since OnDisable stops the player, enabling it
    // again starts from the beginning.
    if (playOnAwake && !SourcePath().empty()) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    if (registered_ && gameObject() && gameObject()->world())
        if (auto* system = gameObject()->world()->FindSystem<VideoSystem>()) system->Unregister(this);
    registered_ = false;
}

void VideoPlayer::OnDestroy() { Stop(); }

void VideoSystem::Register(VideoPlayer* player) { players_.emplace_back(player); }

void VideoSystem::Unregister(VideoPlayer* player) {
    // Also sweeps out entries whose player no longer exists.
    std::erase_if(players_, [player](const Ref<VideoPlayer>& r) { return !r || r.get() == player; });
}

void VideoSystem::OnFrameStart() {
    World* world = World::Current();
    if (!world) return;
    const double dt = world->time().unscaledDeltaTime;
    auto players = players_;  // listeners may add or remove players
    // A listener of an earlier player may have destroyed or disabled this one during the same
    // pass, so both are checked just before the call.
    for (auto& p : players)
        if (VideoPlayer* player = p.get(); player && player->isActiveAndEnabled()) player->Tick(dt);
}

}  // namespace engine
