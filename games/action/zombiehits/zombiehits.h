#pragma once
// Zombie hits: a zombie shambles towards the player; a tap throws a ball at the tapped point, and the
// zombie reacts to the body part the ball hit. A headshot shakes the camera for 3 s and pops up
// "Headshot +5"; hits on the body, either shoulder or the legs play their own reaction and pop up the
// plain score. Each ball hits once.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace engine {
class Collision;
}

namespace games::zombiehits {

// On the zombie's root: its animation controllers per hit zone and the score pop-up template.
class AnimSet : public engine::Behaviour {
public:
    std::shared_ptr<engine::AnimatorController> HeadHit, Idle, BodyHit, ShoulderHitRight, ShoulderHitLeft, LegsHit,
        Walk;
    engine::Ref<engine::GameObject> objScore;  // a label that pops up and goes
    // Scene data beside them: the canvas the pop-ups go on and the sounds of a hit.
    engine::Ref<engine::Transform> canvas;
    engine::Ref<engine::AudioSource> hitSound, headshotSound;
};

// On each body part, named for its zone: "Head", "Body", "ShoulderRight", "ShoulderLeft", "Leg".
class ZombieAnim : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static inline const engine::Vector3 kHitSpot{0, -0.08f, 19.47f};
    bool _hit = false;

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    // Back to walking (the hit animations call it at their end).
    void Reset();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;

private:
    AnimSet* Set() const;
    engine::Animator* RootAnimator() const;
};

// Ours: the zombie walks towards the player while its walk plays, and waits, swaying, once close.
class ZombieWalk : public engine::Behaviour {
public:
    float speed = 0.9f;   // units a second
    float stopAtZ = 9.f;  // how close it comes
    void Update() override;
};

// Ours, since the scene needs a thrower: a tap throws a ball from the bottom of the view towards the
// tapped point, reaching it at the zombie's depth.
class BallThrower : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ball;   // template, tagged "ball"
    engine::Ref<engine::Transform> target;  // the zombie: balls reach the tapped point at its depth
    engine::Ref<engine::AudioSource> whoosh;
    engine::Vector3 from{0, 0.4f, 0.8f};  // in front of the camera
    float speed = 26;
    float lifetime = 3;
    void Update() override;
    // Throws one ball towards the point a screen position shows at the zombie's depth.
    engine::GameObject* ThrowAt(engine::Vector2 screen);
};

// Ours: a score label that rises and fades, then removes itself.
class ScorePopUp : public engine::Behaviour {
public:
    float seconds = 1.1f;
    float rise = 260;  // canvas units
    void Start() override;
    void Update() override;

private:
    float age_ = 0;
    engine::Vector2 from_;
};

}  // namespace games::zombiehits
