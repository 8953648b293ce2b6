#pragma once
// Desk lamp: a lamp on a desk in a dark room; a click on its red switch turns the light on or off.
// The screen never dims while the toy is open; the time-out the player had comes back when it is left.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"

namespace games::desklamp {

class scripforbuttonlamp : public engine::Behaviour {
public:
    static engine::Ref<scripforbuttonlamp> instance;  // the lamp created last

    engine::RaycastHit hit;
    engine::Ray clickRay;
    engine::Ref<engine::AudioSource> asource;
    std::shared_ptr<engine::AudioClip> buttonlampsound;
    engine::Ref<engine::GameObject> _light;
    engine::Ref<engine::Animator> anmatr;
    engine::Ref<engine::Light> _spotLight;  // not used

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace games::desklamp
