/*
 * Adds a new AudioSource on every call, so one object can carry several sounds, and sets the
 * options before it hands over the clip.
 */
#include "games/common/sounds.h"

namespace games::kit {

engine::AudioSource* AddSound(engine::GameObject* go, std::shared_ptr<engine::AudioClip> clip,
                              const SoundOptions& options) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = options.playOnAwake;
    source->loop = options.loop;
    source->volume = options.volume;
    source->mute = options.mute;
    source->clip = std::move(clip);
    return source;
}

}  // namespace games::kit
