#pragma once
// Hammer and nails: a wall with a few nails sticking out. A tap sends the hammer there and swings
// it; three blows sink a nail, each a little lower in pitch; a blow on the bare wall raises dust and
// leaves a crack. When all nails of a level are in, a view of the workshop shows for a moment and
// the next level comes; after the designed levels, levels are drawn at random from templates.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"

namespace games::hammernail {

// Levels, score, cameras and the two blow sounds.
class GameManager_Vessik : public engine::Behaviour {
public:
    static engine::Ref<GameManager_Vessik> instance;

    engine::Ref<engine::Text> scoreText;
    int currentLevel = 0;  // the first level shown is the first of the list
    std::vector<engine::Ref<engine::GameObject>> Levels;
    std::vector<engine::Ref<engine::GameObject>> randomLevels;  // templates, inactive
    engine::Ref<engine::GameObject> mainCam, bgCam;
    int randomLevelIndex = 0;
    engine::Ref<engine::AudioSource> nailHit, wallHit;
    int score = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void AddScore();
    void LoadNextLevel();
};

// One nail: three blows sink it.
class NailController : public engine::Behaviour {
public:
    static engine::Ref<NailController> instance;
    int hitCount = 0;
    bool isPunched = false;
    bool doPunchNail = false;
    engine::Ref<engine::Transform> nail;  // the visible nail, its first child
    std::shared_ptr<engine::Material> nailPuchMat;
    engine::Ref<engine::Collider> collider;

    bool IsPunched() const { return isPunched; }
    void SetIsPunched(bool on) { isPunched = on; }
    void Awake() override;
    void OnEnable() override;
    void UpdateNailPosition();
    void PunchNail();
};

// On each level: its nail count and the level change.
class NailCounter : public engine::Behaviour {
public:
    static engine::Ref<NailCounter> instance;
    int totalNail = 0;
    void Awake() override;
    void nailCounter();
    void DelayLoad();
};

// Turns the hammer with the tap position.
class HammerRotator : public engine::Behaviour {
public:
    void Turn(engine::Vector2 screen);
};

// On the hammer: the tap, the swing, the blows.
class HammerController : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static engine::Ref<HammerController> instance;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> wall;
    engine::Ref<engine::Collider> hammerCol;
    engine::Ref<engine::BoxCollider> box;
    engine::Ref<engine::GameObject> particles, crack;
    engine::Ref<engine::ParticleSystem> dust, nailSparks;
    engine::RaycastHit hit;
    bool nailPunched = false;
    int nailPunchCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // A tap at a screen point.
    void Tap(engine::Vector2 screen);
    void NextLevel();
    void WaitForAnim();
    void WaitForParticles();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;

private:
    void SetWallCollider(bool on);
};

}  // namespace games::hammernail
