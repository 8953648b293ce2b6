#pragma once
// Spiral painting: a glowing particle trail follows the finger while it is held, with a soft painting
// sound that fades in while the finger moves and out when it rests; a button cycles through eight
// trail styles.
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/particles/particle_system.h"

namespace games::trail {

class SpiralFollow : public engine::Behaviour {
public:
    SpiralFollow() = default;
    SpiralFollow(const SpiralFollow&) = default;

    static constexpr int kStyles = 8;
    static constexpr float kRestDistance = 0.005f;  // world units between frames that still count as resting
    static constexpr float kHideDelay = 0.7f;

    // Designer-set.
    engine::Ref<engine::GameObject> MyParticles;  // the trail in use
    engine::Ref<engine::GameObject> p1, p2, p3, p4, p5, p6, p7, p8;
    engine::Ref<engine::GameObject> Hand;  // the hint hand
    engine::Ref<engine::AudioSource> PaintSound;
    float fadeDuration = 0.2f;
    float targetVolume = 1.f;

    // Run time.
    bool _showing = false;
    int i = 0;  // the current style, 0..7
    engine::Vector3 _lastPos;
    bool _isPaintingSoundPlaying = false;

    // The style object p(index + 1), null when out of range.
    engine::GameObject* Style(int index) const;
    void btnChange();

    void Start() override;
    void Update() override;

private:
    void FadeSound(bool in);
    engine::Routine Fade(float to, bool stopAtEnd);
    engine::Coroutine fade_;
};

// Fills a fast stroke: emits particles of the style every `spacing` units along the way its object
// moved since the last frame, so a quick finger leaves a line rather than beads. A jump longer than
// `maxGap` (a new touch far away) leaves no line.
class StrokeFiller : public engine::Behaviour {
public:
    StrokeFiller() = default;
    StrokeFiller(const StrokeFiller&) = default;

    float spacing = 0.06f;
    float maxGap = 2.f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Vector3 last_;
    bool hasLast_ = false;
};

}  // namespace games::trail
