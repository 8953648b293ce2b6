#pragma once
// Sound sources pooled per game: short effects overlap (PlayParallel), a spoken line cuts off everything
// still sounding (PlayExclusive), and each source goes back to the free queue by itself once its clip has
// ended. A game's pool makes itself on first use under the game's manager, so it lives and dies with the
// game's tree and never outlives a visit.
//
//   kit::AudioPoolManager::ManagedBy<MatchTheFoodManager>();          // in the manager's Awake
//   if (auto* pool = kit::AudioPoolManager::Instance()) pool->PlayExclusive(praise, 1);
//   ...
//   kit::AudioPoolManager::Dismiss();                                  // in the manager's OnDestroy
//
// The games that speak (match the food, copy the lines, match the halves) each have their own class,
// found under their own manager, so that two of them never share a pool.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace games::kit {

// What tells one game's pool apart: the names it is made and found by, and the line it logs.
struct SoundPoolNames {
    const char* className;          // the log lines' prefix
    const char* poolObjectName;     // the pool's own object, under the owner
    const char* managerObjectName;  // the game manager's object
    const char* gameRootName;       // the game's tree as the shell makes it
};

// The pool itself; a game uses one of the classes below.
class PooledSoundPlayer : public engine::Behaviour {
public:
    // A burst of overlapping sounds never makes more sources than this: the oldest one is taken instead.
    static constexpr int kMaxSources = 32;

    int poolSize = 10;                                            // sources made when the pool is made
    engine::Ref<engine::AudioSource> audioSourcePrefab;           // copied for every source, never played
    std::deque<engine::Ref<engine::AudioSource>> pool;            // free: deactivated, no clip
    std::vector<engine::Ref<engine::AudioSource>> activeSources;  // handed out, oldest first

    // Plays the clip alongside what already sounds; null (and nothing changes) for a missing clip.
    engine::AudioSource* PlayParallel(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.f);
    // Silences every active source, then plays the clip; a missing clip silences nothing.
    engine::AudioSource* PlayExclusive(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.f);
    // Silences every active source and gives it back to the free queue.
    void StopAllActive();

    // The template, made as at creation when there is none.
    engine::AudioSource* AudioSourcePrefab();
    // A free source, taken from the queue (made when the queue is empty, the oldest active one past the cap).
    engine::AudioSource* GetAudioSource();
    // Gives a source back once its clip has ended, unless it was given back or handed out again meanwhile.
    engine::Routine ReleaseWhenDone(engine::Ref<engine::AudioSource> source);

    // Every source the pool made (it never destroys one by itself).
    int sourceCount() const { return made_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    virtual const SoundPoolNames& names() const = 0;
    // The class's live pool, and making this one it (or clearing it when it is this one).
    virtual PooledSoundPlayer* live() const = 0;
    virtual void SetLive(bool mine) = 0;

    // The game's owner object: its manager (found by the game's lookup), else an active object of the
    // manager's name, else the game's root; null when none runs.
    static engine::GameObject* FindOwner(const SoundPoolNames& names,
                                         const std::function<engine::GameObject*()>& findManager);

private:
    engine::AudioSource* MakeSource();
    engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    // Stopped, without a clip, deactivated and queued, once.
    void Return(engine::AudioSource* source);

    int made_ = 0;
};

// One game's pool class: its live instance, made on first use under the game's owner.
template <class Pool>
class PooledSounds : public PooledSoundPlayer {
public:
    static inline engine::Ref<Pool> instance;

    // The live pool, made under the game when there is none; null (with a warning) when the game is not
    // running.
    static Pool* Instance() {
        if (Pool* pool = instance.get()) return pool;
        engine::GameObject* owner = FindOwner(Pool::kNames, findManager_);
        if (!owner) return nullptr;
        auto* go = engine::GameObject::Create(Pool::kNames.poolObjectName, owner->transform());
        go->template AddComponent<Pool>();
        return instance.get();
    }

    // The game's manager type: its object owns the pool whenever one lives in the scene.
    template <class Manager>
    static void ManagedBy() {
        findManager_ = [] {
            auto* manager = engine::FindObjectOfType<Manager>(true);
            return manager ? manager->gameObject() : nullptr;
        };
    }

    // The game is going: every sound stops and the pool's object goes with it.
    static void Dismiss() {
        if (Pool* pool = instance.get()) {
            pool->StopAllActive();
            engine::Destroy(pool->gameObject());
        }
    }

protected:
    const SoundPoolNames& names() const override { return Pool::kNames; }
    PooledSoundPlayer* live() const override { return instance.get(); }
    void SetLive(bool mine) override {
        if (mine)
            instance = static_cast<Pool*>(this);
        else if (instance.get() == this)
            instance = nullptr;
    }

private:
    static inline std::function<engine::GameObject*()> findManager_;
};

// Match the food's pool.
class AudioPoolManager final : public PooledSounds<AudioPoolManager> {
public:
    static constexpr SoundPoolNames kNames{"AudioPoolManager", "MatchTheFoodAudioPoolManager", "MatchTheFoodManager",
                                           "Match The Food(Clone)"};
};

// Copy the lines' pool.
class ConnectTheDotsAudioPoolManager final : public PooledSounds<ConnectTheDotsAudioPoolManager> {
public:
    static constexpr SoundPoolNames kNames{"ConnectTheDotsAudioPoolManager", "ConnectTheDotsAudioPoolManager",
                                           "ConnectTheDotsManager", "Copy The Lines(Clone)"};
};

// Match the halves' pool.
class MatchTheHalvesAudioPoolManager final : public PooledSounds<MatchTheHalvesAudioPoolManager> {
public:
    static constexpr SoundPoolNames kNames{"MatchTheHalvesAudioPoolManager", "MatchTheHalvesAudioPoolManager",
                                           "MatchHalvesManager", "Match The Halves(Clone)"};
};

}  // namespace games::kit
