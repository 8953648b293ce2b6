#pragma once
// Red light, green light: a row of runners races up to the finish line while the giant doll at the
// top has turned away singing; when she turns to watch, a runner still moving is caught, stumbles
// back and fades away. Run and stop controls move all runners together. When every runner is home
// the race is won; when the last one racing is caught it is lost; either way a fresh race starts
// 2 s later.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/routine.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"

namespace games::redlightgreenlight {

// Holds the running race and makes a fresh one.
class DollGameInstantiater : public engine::Behaviour {
public:
    static engine::Ref<DollGameInstantiater> ins;
    engine::Ref<engine::GameObject> DollGame;  // the template of one race
    engine::Ref<engine::GameObject> currentgame;

    void Start() override;
    void OnDestroy() override;
    void Restart();
};

// The doll's face cycle and sounds.
class DollController : public engine::Behaviour {
public:
    bool characterHit = false;
    engine::Ref<engine::SpriteRenderer> faceRenderer;
    std::shared_ptr<engine::Sprite> frontFaceSprite, sideFaceSprite, backFaceSprite;
    engine::Ref<engine::AudioSource> warningSound, alertSound;
    bool isFacingAway = true;  // true while she watches
    bool isSwitching = false;
    engine::Ref<engine::AudioSource> soundSource;
    std::shared_ptr<engine::AudioClip> soundClip;
    float minSpeed = 0.5f, maxSpeed = 1.5f;

    bool IsFrontFace() const { return !isFacingAway; }
    void Start() override;
    void StartRandomFaceRotation(bool isFirst);
    void SwitchFaceCycle();
    void HitRestart() { characterHit = false; }

private:
    engine::Routine Turn();
};

// One runner's pictures.
class Player : public engine::Behaviour {
public:
    engine::Vector3 endPos;  // its y is the finish height (local)
    bool amIReached = false, amIfaded = false;
    std::shared_ptr<engine::Sprite> standingSprite;
    std::vector<std::shared_ptr<engine::Sprite>> runningSprites, frontRunningSprites;
    float runningFrameRate = 0.1f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isRunning = false;
    int currentRunningFrame = 0;
    bool isFadingOut = false;
    float moveDistance = -3;
    float duration = 3;

    void Awake() override;
    void Start() override;
    void StartRunningAnimation();
    void StopRunningAnimation();
    void StartFrontFaceRunningAnimation();

private:
    engine::Routine Running();
    engine::Routine Caught();
};

// The runners' movement, the catching, the win and the loss.
class CharacterController_squid : public engine::Behaviour {
public:
    engine::Ref<DollController> doll, dollController;
    std::vector<engine::Ref<Player>> characters;
    float moveSpeed = 2;
    engine::Ref<engine::Button> red;
    bool isMoving = false;
    engine::Ref<engine::GameObject> particles, completeSound, cheeringsound, levelfailsound, eliminatedsound;

    void Start() override;
    void Update() override;
    void StartMovement();
    void StopMovement();
    bool ChecklevelComplete() const;
    bool Checklevelfail() const;
    void LevelFail();

private:
    void Catch();
    void Won();
    void Lost();
    void EndRace();
};

}  // namespace games::redlightgreenlight
