#pragma once
// Sound sources and the listener. A source plays its clip on one voice and any number of one-shots
// on voices of their own; all of them follow its volume, pitch, pan, mute and mixer group. Sources
// mix in 2D: spatialBlend is kept for the designer but does not move the sound.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/math/math.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A clone has the same settings and plays nothing until it is told to (or wakes with playOnAwake).
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Settings; a change reaches the playing voices by the end of the frame. Changing clip while it
    // plays stops the old one.
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // any ratio; negative plays backwards
    float panStereo = 0;
    float spatialBlend = 0;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays whenever the source is enabled
    bool ignoreListenerPause = false;
    int priority = 128;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    void Play();
    void PlayDelayed(float seconds);
    // Every voice of the source, one-shots included.
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    // The clip or a one-shot is sounding (or waiting out PlayDelayed); false while paused.
    bool isPlaying() const;
    // The clip's play head.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    // A temporary object at position that plays the clip once and then destroys itself.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Sends changed settings to the voices and forgets finished one-shots; the audio system calls it.
    void SyncVoices();

private:
    struct OneShot {
        detail::VoiceId id;
        float scale;
    };
    detail::VoiceParams Params(float scale, bool looping) const;
    bool CanPlay(const char* what);
    void StartMain(double delaySeconds);
    void StopAll();

    detail::VoiceId main_;
    std::shared_ptr<AudioClip> playing_;  // the clip main_ was started with
    std::vector<OneShot> oneShots_;
    detail::VoiceParams sent_;
    bool paused_ = false;
    int64_t startFrame_ = 0;
    bool registered_ = false;
    bool warnedNoClip_ = false;
    bool warnedDisabled_ = false;
};

class AudioListener : public Behaviour {
public:
    // Master level of everything heard, 0..1; an engine-wide setting.
    static float volume();
    static void SetVolume(float volume);
    // Pauses every source but those that ignore the listener's pause.
    static bool pause();
    static void SetPause(bool paused);
};

// Keeps the mixer in step with the world: advances the null device on the world's unscaled clock,
// frees finished voices and sends the sources' changed settings.
class AudioSystem : public WorldSystem {
public:
    void OnFrameStart() override;
    void OnEndOfFrame() override;
    int order() const override { return 100; }

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    size_t sourceCount() const { return sources_.size(); }

private:
    void Sync();
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
