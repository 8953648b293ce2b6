/*
 * Plays each source's clip and one-shots as voices of one shared voice mixer, and the source keeps
 * just the ids of the voices it started. Play calls turn the public settings into VoiceParams and
 * start voices; later edits to those settings wait until the system calls SyncVoices, at the start
 * and end of a frame. An id can outlive its sound, so the code asks IsActive before it relies on
 * one. Enabling a source registers it with the system, and disabling stops its voices and
 * unregisters it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
detail::VoiceMixer& Mixer() { return detail::VoiceMixer::Instance(); }

// The flag is static, so the warning appears once per process, not once per source.
void WarnVoicesBusy() {
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("[Audio] All " + std::to_string(detail::VoiceMixer::kMaxVoices) +
                     " voices are busy; a sound was dropped");
    }
}
}  // namespace

// Voice ids, pause state, start frame and registered_ keep their defaults. With a copied main_ the
// clone could stop the original's voice, and with a copied registered_ it would skip its own
// registration.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      panStereo(other.panStereo),
      spatialBlend(other.spatialBlend),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      ignoreListenerPause(other.ignoreListenerPause),
      priority(other.priority),
      outputAudioMixerGroup(other.outputAudioMixerGroup) {}

AudioSource::~AudioSource() { StopAll(); }

detail::VoiceParams AudioSource::Params(float scale, bool looping) const {
    detail::VoiceParams p;
    // volume is held to 0..1 but scale only has a floor of 0, so a one-shot may be boosted. Volume
    // 0.5 with scale 0.5 gives 0.25.
    p.gain = mute ? 0.f : std::clamp(volume, 0.f, 1.f) * std::max(0.f, scale);
    p.pan = panStereo;
    p.pitch = std::isfinite(pitch) ? pitch : 1.f;
    p.loop = looping;
    p.ignoreListenerPause = ignoreListenerPause;
    p.group = outputAudioMixerGroup ? outputAudioMixerGroup->slot() : -1;
    return p;
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    if (warnedDisabled_) return false;
    warnedDisabled_ = true;
    Log::Warning(std::string("[Audio] ") + what + " on a disabled AudioSource ('" + (gameObject() ? name() : "") +
                 "') plays nothing");
    return false;
}

// A missing clip returns before the current voice is touched. Otherwise the old main voice is
// replaced, while one-shots carry on.
void AudioSource::StartMain(double delaySeconds) {
    if (!clip) {
        if (!warnedNoClip_) {
            warnedNoClip_ = true;
            Log::Warning("[Audio] AudioSource on '" + name() + "' has no clip to play");
        }
        return;
    }
    Mixer().Stop(main_);
    // One paused_ flag covers all voices, so clearing it must also release the one-shots that were
    // paused with the clip.
    for (auto& s : oneShots_) Mixer().SetPaused(s.id, false);
    paused_ = false;
    sent_ = Params(1, loop);
    main_ = Mixer().Start(clip->block(), sent_, startFrame_, delaySeconds, outputAudioMixerGroup);
    // A position set before Play is used once; the next start is from the beginning.
    startFrame_ = 0;
    playing_ = main_.valid() ? clip : nullptr;
    if (!main_.valid()) WarnVoicesBusy();
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // Resuming needs the same clip on a voice that is still active. If clip was swapped during the
    // pause, this falls through and starts the new one.
    if (paused_ && Mixer().IsActive(main_) && playing_ == clip) {
        UnPause();
        return;
    }
    StartMain(0);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay("PlayDelayed")) return;
    StartMain(std::max(0.f, seconds));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("[Audio] PlayOneShot on '" + name() + "' was given no clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    auto id = Mixer().Start(oneShot->block(), Params(volumeScale, false), 0, 0, outputAudioMixerGroup);
    if (!id.valid()) {
        WarnVoicesBusy();
        return;
    }
    oneShots_.push_back({id, volumeScale});
}

// Leaves startFrame_ alone, so a position set before the source is disabled survives for the next
// start. Stop clears it as well.
void AudioSource::StopAll() {
    Mixer().Stop(main_);
    main_ = {};
    playing_.reset();
    for (auto& s : oneShots_) Mixer().Stop(s.id);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Stop() {
    StopAll();
    startFrame_ = 0;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    Mixer().SetPaused(main_, true);
    for (auto& s : oneShots_) Mixer().SetPaused(s.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Mixer().SetPaused(main_, false);
    for (auto& s : oneShots_) Mixer().SetPaused(s.id, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (Mixer().IsActive(main_)) return true;
    for (const auto& s : oneShots_)
        if (Mixer().IsActive(s.id)) return true;
    return false;
}

float AudioSource::time() const {
    if (Mixer().IsActive(main_) && playing_) return static_cast<float>(Mixer().Position(main_) / playing_->frequency());
    return clip ? static_cast<float>(startFrame_) / static_cast<float>(clip->frequency()) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    // While a voice runs, seconds convert at the rate of the clip it was started with, which may
    // differ from a newly assigned clip.
    const auto& c = Mixer().IsActive(main_) ? playing_ : clip;
    if (!c) return;
    SetTimeSamples(static_cast<int>(std::floor(std::max(0.f, seconds) * static_cast<float>(c->frequency()))));
}

int AudioSource::timeSamples() const {
    if (Mixer().IsActive(main_)) return static_cast<int>(Mixer().Position(main_));
    return static_cast<int>(startFrame_);
}

void AudioSource::SetTimeSamples(int samples) {
    const auto& c = Mixer().IsActive(main_) ? playing_ : clip;
    if (!c) return;
    const int64_t frame = std::clamp<int64_t>(samples, 0, c->samples() - 1);
    if (Mixer().IsActive(main_))
        Mixer().Seek(main_, frame);
    else
        startFrame_ = frame;
}

void AudioSource::SyncVoices() {
    if (main_.valid()) {
        if (!Mixer().IsActive(main_)) {
            main_ = {};
            playing_.reset();
        } else if (clip != playing_) {
            Mixer().Stop(main_);
            main_ = {};
            playing_.reset();
        }
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return !Mixer().IsActive(s.id); });
    // With no voice left there is nothing to resume, and a stale flag would make isPlaying report
    // false for later one-shots.
    if (!main_.valid() && oneShots_.empty()) paused_ = false;
    const detail::VoiceParams p = Params(1, loop);
    // sent_ stands for the settings of all voices, since each one-shot differs only by its fixed
    // scale and by not looping. Unchanged settings send nothing.
    if (p == sent_) return;
    sent_ = p;
    Mixer().SetParams(main_, p);
    for (const auto& s : oneShots_) Mixer().SetParams(s.id, Params(s.scale, false));
}

void AudioSource::OnEnable() {
    if (!registered_ && gameObject() && gameObject()->world()) {
        gameObject()->world()->System<AudioSystem>().Register(this);
        registered_ = true;
    }
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    StopAll();
    if (registered_ && gameObject() && gameObject()->world()) {
        // FindSystem can give null, in which case there is no list to leave.
        if (auto* system = gameObject()->world()->FindSystem<AudioSystem>()) system->Unregister(this);
    }
    registered_ = false;
}

void AudioSource::OnDestroy() { StopAll(); }

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
    if (!clip) {
        Log::Warning("[Audio] PlayClipAtPoint was given no clip");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    // The clip is assigned after AddComponent, so the start is made explicitly instead of relying
    // on playOnAwake.
    source->Play();
    // The delay scales with game time: a 2 s clip at time scale 0.5 gives 1 s. The 0.01 floor
    // keeps it above zero when time is stopped.
    Destroy(go, clip->length() * std::max(Time::timeScale(), 0.01f));
}

// ---- listener ----

float AudioListener::volume() { return Mixer().masterGain(); }
void AudioListener::SetVolume(float v) { Mixer().SetMasterGain(std::clamp(std::isfinite(v) ? v : 1.f, 0.f, 1.f)); }
bool AudioListener::pause() { return Mixer().listenerPaused(); }
void AudioListener::SetPause(bool paused) { Mixer().SetListenerPaused(paused); }

// ---- system ----

void AudioSystem::Register(AudioSource* source) { sources_.emplace_back(source); }

void AudioSystem::Unregister(AudioSource* source) {
    // References whose source is already gone are dropped in the same pass.
    std::erase_if(sources_, [source](const Ref<AudioSource>& r) { return !r || r.get() == source; });
}

void AudioSystem::Sync() {
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) s->SyncVoices();
}

// Settings go out before the device advances, so the audio mixed in this step uses them. Collect
// comes last to pick up voices that ended during the advance.
void AudioSystem::OnFrameStart() {
    Sync();
    if (World* world = World::Current()) Audio::device().Advance(world->time().unscaledDeltaTime);
    Mixer().Collect();
}

void AudioSystem::OnEndOfFrame() { Sync(); }

}  // namespace engine
