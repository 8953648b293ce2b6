#pragma once
// Video playback. Prepare opens and decodes ahead on a thread of its own; the player presents
// frames on the main thread as the world's unscaled clock runs, into its own texture and, when set,
// a render texture, and sends the first audio track to an audio source (or straight to the mix).
// Every event fires on the main thread at the start of a frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/video/video_clip.h"

namespace engine {

namespace video_detail {
class Decoder;
struct DecodedFrame;
}  // namespace video_detail

enum class VideoSource { VideoClip, Url };
enum class VideoRenderMode { RenderTexture, APIOnly };
enum class VideoAudioOutputMode { None, AudioSource, Direct };

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    // Settings only: a clone is unprepared and has no listeners.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    VideoSource source = VideoSource::VideoClip;
    std::shared_ptr<VideoClip> clip;
    std::string url;
    bool playOnAwake = true;
    bool isLooping = false;
    bool waitForFirstFrame = true;
    // Behind the clock, jump to the frame that is due; otherwise show every frame and let time slip.
    bool skipOnDrop = true;
    float playbackSpeed = 1;
    bool sendFrameReadyEvents = false;
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    std::shared_ptr<RenderTexture> targetTexture;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::AudioSource;

    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* GetTargetAudioSource(int track) const;
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const;
    void SetDirectAudioVolume(int track, float volume);
    int audioTrackCount() const;

    void Prepare();
    // Prepares first when needed, then plays.
    void Play();
    void Pause();
    // Ends playback and lets the decoder go; the next Play or Prepare starts over.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // The frame on show, -1 before the first.
    int64_t frame() const { return frame_; }
    void SetFrame(int64_t frame);
    double time() const { return clock_; }
    void SetTime(double seconds);
    uint64_t frameCount() const;
    double length() const;
    double frameRate() const;
    int width() const;
    int height() const;
    // The latest frame, at the video's size (or the target texture's); null before the first.
    std::shared_ptr<Texture2D> texture() const { return texture_; }

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*, const std::string&> errorReceived;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*> seekCompleted;
    Event<VideoPlayer*, int64_t> frameReady;

    // Tests and headless runs: each frame waits for the decoder to deliver what the clock needs,
    // so playback is the same on every run. Off in the app. Streams from the network (a URL with a
    // scheme other than file) are never waited for.
    static void SetLockstep(bool on);
    static bool lockstep();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the video system once per frame.
    void Tick(double deltaSeconds);

private:
    std::string SourcePath() const;
    bool WaitsInLockstep() const;
    void Fail(const std::string& message);
    // Shows a frame and fires its events; false when a listener stopped or destroyed the player.
    bool Present(video_detail::DecodedFrame& f);
    bool ShowNext();
    void OnPrepared();
    void StartAudio(double at);
    void PauseAudio(bool paused);
    void StopAudio();
    bool Advance(double deltaSeconds);

    std::unique_ptr<video_detail::Decoder> decoder_;
    std::string preparedPath_;
    std::shared_ptr<Texture2D> texture_;
    Ref<AudioSource> audioTarget_;
    bool audioTrackEnabled_ = true;
    float directVolume_ = 1;
    detail::VoiceId directVoice_;
    std::shared_ptr<AudioClip> audioClip_;
    std::string pendingError_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playRequested_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool startPending_ = false;
    bool seekPending_ = false;
    bool registered_ = false;
    bool ended_ = false;
    int64_t frame_ = -1;
    int videoWidth_ = 0, videoHeight_ = 0, audioTracks_ = 0;
    double frameRate_ = 0, length_ = 0;
    int64_t frameCount_ = 0;
    double clock_ = 0;
    uint64_t epoch_ = 0;  // bumped by Stop and Prepare so a listener's call ends the tick
};

class VideoSystem : public WorldSystem {
public:
    void OnFrameStart() override;
    int order() const override { return 110; }
    void Register(VideoPlayer* player);
    void Unregister(VideoPlayer* player);

private:
    std::vector<Ref<VideoPlayer>> players_;
};

}  // namespace engine
