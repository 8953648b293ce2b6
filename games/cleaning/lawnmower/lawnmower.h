#pragma once
// Go farming: a lawn mower drives toward the touched point over a field of grass tiles; every tile it
// touches is cut, a metre counter grows as the field empties, and a new field is laid out when no
// grass is left.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace games::lawnmower {

// Steering and tyres: while a finger is down the mower turns to the touched point and closes in.
class LookForward : public engine::Behaviour {
public:
    LookForward() = default;
    LookForward(const LookForward&) = default;

    static constexpr float kRayLength = 100.f;

    bool shouldMove = false;
    bool isScreenTouched = false;
    float movingSpeed = 3.f;  // share of the remaining way per second
    std::vector<engine::Ref<engine::Animator>> _tyres;
    engine::Ref<engine::AudioSource> _grasscuttingSound;

    void FixedUpdate() override;

private:
    void Tyres(bool on);
};

// Cutting, the metre counter, the sounds and new fields.
class cubechase : public engine::Behaviour {
public:
    cubechase() = default;
    cubechase(const cubechase&) = default;

    static constexpr int kTilesPerMetre = 214;
    static constexpr float kVibrateSpacing = 0.2f;

    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>> fieldTemplates;  // entry 0 is laid out
    engine::Vector3 vec;                                          // where a new field goes
    engine::Ref<engine::AudioSource> audiosource;                 // cutting
    engine::Ref<engine::AudioSource> machinesound;                // engine
    float machineSoundHighValue = 0.6f, machineSoundLowValue = 0.35f;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::Toggle> _vibrate;
    engine::Ref<engine::Text> _cuttingMeter;
    engine::Ref<engine::GameObject> currentField;

    // Run time.
    bool startVibrate = false;
    int totalMeter = 0;
    bool isGrassTriggered = true;

    // Bound to the home button.
    void HomeBtnPressed();
    void offpr();

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnMouseUp() override;

private:
    void Contact(engine::GameObject* other);
    void LayOutField();
    void HapticSequence();
    engine::Routine Cut(engine::Ref<engine::GameObject> tile);
    void Mute(bool on);
};

}  // namespace games::lawnmower
