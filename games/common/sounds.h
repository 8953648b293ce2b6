#pragma once
// A sound source with its clip, in one call: what every template does for each of its sounds.
//
//   gm->pop = kit::AddSound(root, engine::synth::Pop({...}, "PopItPop"));
//   gm->hum = kit::AddSound(root, art::Hum(), {.volume = 0.4f, .loop = true});
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace games::kit {

struct SoundOptions {
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
};
engine::AudioSource* AddSound(engine::GameObject* go, std::shared_ptr<engine::AudioClip> clip,
                              const SoundOptions& options = {});

}  // namespace games::kit
