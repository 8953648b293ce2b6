#pragma once
// Fades a sound source out over a time and then stops it, leaving its volume as it was for the
// next play. The caller starts the returned routine on one of its behaviours.
#include "engine/core/core.h"

namespace engine {
class AudioSource;
}

namespace shell {

struct AudioFadeOut {
    static engine::Routine FadeOut(engine::Ref<engine::AudioSource> audioSource, float FadeTime);
};

}  // namespace shell
