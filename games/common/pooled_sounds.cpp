/*
 * Lends audio sources out of a free queue and takes them back when their sound ends or is cut off.
 * Play moves a source from the queue to the active list and starts a release coroutine for it;
 * Return makes the opposite move. Being in the active list is what entitles a release step to give
 * a source back, so whoever calls Return takes the source off that list first.
 */
#include "games/common/pooled_sounds.h"

#include <algorithm>

#include "engine/core/log.h"

namespace games::kit {

using engine::AudioSource;
using engine::GameObject;

GameObject* PooledSoundPlayer::FindOwner(const SoundPoolNames& names, const std::function<GameObject*()>& findManager) {
    GameObject* owner = findManager ? findManager() : nullptr;
    if (!owner) owner = GameObject::Find(names.managerObjectName);
    if (!owner) owner = GameObject::Find(names.gameRootName);
    if (!owner)
        engine::Log::Warning(std::string("[") + names.className + "] " + names.managerObjectName +
                             " not found in scene.");
    return owner;
}

void PooledSoundPlayer::Awake() {
    if (PooledSoundPlayer* other = live(); other && other != this) {
        // A duplicate leaves before making any sources, so the live pool stays the only one
        // filled.
        engine::Destroy(gameObject());
        return;
    }
    // Instance() reads this reference right after adding the component, so it must be set during
    // Awake.
    SetLive(true);
    AudioSourcePrefab();
    for (int i = 0; i < poolSize; ++i)
        if (AudioSource* source = MakeSource()) pool.push_back(source);
}

// A deactivation cut the release steps short; what they would have given back comes back here.
void PooledSoundPlayer::OnEnable() { StopAllActive(); }

void PooledSoundPlayer::OnDestroy() {
    StopAllActive();
    // Clears the reference only if it points here, so a departing duplicate does not unregister
    // the live pool.
    SetLive(false);
}

// The template is neither queued nor counted in made_, so GetAudioSource does not hand it out.
AudioSource* PooledSoundPlayer::AudioSourcePrefab() {
    if (!audioSourcePrefab) {
        auto* go = GameObject::Create("PooledAudioSource", transform());
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = false;
        go->SetActive(false);
        audioSourcePrefab = source;
    }
    return audioSourcePrefab.get();
}

AudioSource* PooledSoundPlayer::MakeSource() {
    AudioSource* source = engine::Instantiate(AudioSourcePrefab(), transform());
    if (!source) return nullptr;
    source->gameObject()->SetActive(false);
    ++made_;
    return source;
}

AudioSource* PooledSoundPlayer::GetAudioSource() {
    // A source destroyed from outside is no longer ours to hand out.
    while (!pool.empty() && !pool.front()) pool.pop_front();
    if (pool.empty()) {
        if (made_ < kMaxSources) {
            if (AudioSource* source = MakeSource()) pool.push_back(source);
        } else {
            // At the cap the oldest sound gives way; its release step sees the source in use again and waits.
            while (!activeSources.empty()) {
                AudioSource* oldest = activeSources.front().get();
                activeSources.erase(activeSources.begin());
                if (oldest) {
                    Return(oldest);
                    break;
                }
            }
        }
    }
    if (pool.empty()) return nullptr;
    AudioSource* source = pool.front().get();
    pool.pop_front();
    return source;
}

AudioSource* PooledSoundPlayer::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    AudioSource* source = GetAudioSource();
    if (!source) return nullptr;
    source->clip = clip;
    source->volume = volume;
    // Queued sources are switched off, so this one is activated before it plays.
    source->gameObject()->SetActive(true);
    source->Play();
    activeSources.push_back(source);
    // The source must be listed as active by now, since the release step looks it up there.
    StartCoroutine(ReleaseWhenDone(source));
    return source;
}

AudioSource* PooledSoundPlayer::PlayParallel(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!clip) return nullptr;
    return Play(clip, volume);
}

AudioSource* PooledSoundPlayer::PlayExclusive(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!clip) return nullptr;
    StopAllActive();
    return Play(clip, volume);
}

void PooledSoundPlayer::Return(AudioSource* source) {
    source->Stop();
    source->clip = nullptr;
    source->gameObject()->SetActive(false);
    // A source queued twice could be lent to two sounds at once.
    for (const auto& free : pool)
        if (free.get() == source) return;
    pool.push_back(source);
}

void PooledSoundPlayer::StopAllActive() {
    std::vector<engine::Ref<AudioSource>> stopping;
    // Emptying the list up front means release steps still waiting on these sources find nothing
    // to return.
    stopping.swap(activeSources);
    for (const auto& s : stopping)
        if (AudioSource* source = s.get()) Return(source);
}

engine::Routine PooledSoundPlayer::ReleaseWhenDone(engine::Ref<AudioSource> source) {
    co_await engine::WaitWhile([source] { return source && source->isPlaying(); });
    AudioSource* s = source.get();
    if (!s) co_return;
    // Given back already (an exclusive play, the cap) and perhaps handed out again: not ours to return.
    auto it = std::find_if(activeSources.begin(), activeSources.end(), [s](const auto& a) { return a.get() == s; });
    // A source reused at the cap can have two steps waiting on it: the first to wake removes the
    // entry, and the second stops here.
    if (it == activeSources.end()) co_return;
    activeSources.erase(it);
    Return(s);
}

}  // namespace games::kit
