#include "shell/audio_fade_out.h"

#include "engine/audio/audio_source.h"

namespace shell {

engine::Routine AudioFadeOut::FadeOut(engine::Ref<engine::AudioSource> audioSource, float FadeTime) {
    if (!audioSource) co_return;
    const float startVolume = audioSource->volume;
    while (audioSource && audioSource->volume > 0) {
        // A zero fade time ends at once rather than dividing by zero.
        if (FadeTime <= 0) {
            audioSource->volume = 0;
            break;
        }
        audioSource->volume -= startVolume * engine::Time::deltaTime() / FadeTime;
        co_await engine::NextFrame();
    }
    if (!audioSource) co_return;  // the source went with its object; nothing to restore
    audioSource->Stop();
    audioSource->volume = startVolume;
}

}  // namespace shell
