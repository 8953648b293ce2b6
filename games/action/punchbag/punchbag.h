#pragma once
// Punch bag: a heavy leather bag hangs in front of the camera. Every tap on it is a punch: the bag
// is knocked towards the tapped side, the camera jolts, a burst flies off the tapped point, a thump
// sounds with a buzz and the counter goes up. The bag's skin wobbles like a soft body, more towards
// its top. The counter starts at 0 at every visit.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/mesh.h"
#include "engine/ui/text.h"
#include "games/common/camera_shake.h"

namespace games::punchbag {

// The camera's jolt.
class CameraShake_PunchingBag : public engine::Behaviour {
public:
    engine::Ref<kit::CameraShake> impulse;
    float seconds = 0.12f;
    void Shake();
};

// The punch counter.
class ScoreManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> ScoreDisplay;
    int CurrentScore = 0;
    void Start() override;
    void UpdateScore();
};

// Places a hit effect at a punch.
class HitParticleManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;  // the carrier moved to each hit
    float Z_FixPosition = -10;            // its local z after each move
    engine::Ref<engine::GameObject> Particle;
    void ChangePos(engine::Vector3 point);
};

// The thump and the buzz; the frame rate the game runs at.
class SoundManager_PunchingBag : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> BagHitSource;
    int frameRate = 120;
    void Start() override;
    void PlayHitClip();
};

// On the bag: the tap test and the punch.
class BagPunchUsingForce : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> Rb;
    float ForceIntensity = 6;
    engine::Ref<CameraShake_PunchingBag> m_CameraShake;
    engine::Ref<ScoreManager> m_ScoreManager;
    engine::Ref<HitParticleManager> m_HitParticleManager;
    engine::Ref<SoundManager_PunchingBag> m_SoundManager;

    void Awake() override;
    void LateUpdate() override;
    // A press at a screen point; true when it punched the bag.
    bool Punch(engine::Vector2 screen);
};

// On the bag's mesh: every vertex follows its rigid position through a damped spring.
class UpdaterMesh : public engine::Behaviour {
public:
    struct Vertex {
        int ID = 0;
        engine::Vector3 Position, velocity, Force;
        // One spring step towards the target.
        void Shake(engine::Vector3 target, float mass, float stiffness, float damping);
    };
    float Intensity = 1;
    float Mass = 1;
    float Stiffness = 1;
    float Damping = 0.75f;

    std::shared_ptr<engine::Mesh> orignalMesh, meshClone;
    std::vector<Vertex> jv;
    std::vector<engine::Vector3> vertexArray;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace games::punchbag
