#pragma once
// Knife Hit, one attempt at a level: the manager with its state machine, the normal target and the boss
// that spin and break, the thrown knife, the knives, obstacles and coins placed on the rim, and the
// attempt's pools and hit effects. A fresh copy of the attempt template plays every attempt.
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "games/knife/knifehit/knifehit_rules.h"

namespace games::PVKnifeHit {

class DynamicKnifeController;
class TargetController;
class BossController;

// What the normal target and the boss share: the rim's placing points, the spin, the jump and the break.
class RimTarget : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::CircleCollider2D> circleCollider2D;
    std::vector<engine::Ref<engine::Rigidbody2D>> brokenPieces;
    std::vector<engine::Vector2> listTargetPos;

    engine::CircleCollider2D* CircleCollider2D() const { return circleCollider2D.get(); }
    // The rim's radius in world units.
    float RimRadius() const;

    void CreateObjects(const TargetObjectData& objects);
    void StartRotating(const TargetParameterData& parameters);
    engine::Routine CRRotating(TargetParameterData parameters);
    engine::Routine CRBouncing();
    engine::Routine CRPlayingBrokenEffect();
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);

protected:
    // Whether this target spins steadily at the attempt's level rather than in eased turns.
    virtual bool SpinsSteadily() const = 0;
    virtual void SwitchOffColliders();

private:
    engine::Routine CRPlacing(TargetObjectData objects);
};

class TargetController : public RimTarget {
public:
    static engine::Ref<TargetController> Instance;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetTargetSprite(std::shared_ptr<engine::Sprite> sprite) { SetSprite(std::move(sprite)); }
    void BounceTarget() { StartCoroutine(CRBouncing()); }
    void PlayTargetBrokenEffect() { StartCoroutine(CRPlayingBrokenEffect()); }

protected:
    bool SpinsSteadily() const override;
};

class BossController : public RimTarget {
public:
    static engine::Ref<BossController> Instance;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Bounce() { StartCoroutine(CRBouncing()); }
    void PlayBrokenEffect() { StartCoroutine(CRPlayingBrokenEffect()); }

protected:
    bool SpinsSteadily() const override { return false; }
    void SwitchOffColliders() override;
};

class IngameManager : public engine::Behaviour {
public:
    static engine::Ref<IngameManager> Instance;
    static engine::Event<PVKnifeHit::IngameState> IngameStateChanged;

    // Designer-set.
    int testingNormalLevel = 0;
    int testingBossLevel = 0;
    float reviveCountDownTime = 5;
    float knifeShootingUpSpeed = 100;
    std::vector<BossLevelConfiguration> listBossLevelConfig;
    std::vector<NormalLevelConfiguration> listNormalLevelConfig;
    engine::Ref<TargetController> targetController;
    engine::Ref<BossController> bossController;
    engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> animSpriteRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> bossAnimSpriteRenderer;

    PVKnifeHit::LevelType LevelType() const { return choice_.type; }
    int CurrentLevel() const { return choice_.currentLevel; }
    int LevelModifier() const { return choice_.levelModifier; }
    int KnifeNumber() const { return knifeNumber_; }
    bool IsRevived() const { return isRevived_; }
    float ReviveCountDownTime() const { return reviveCountDownTime; }
    PVKnifeHit::IngameState IngameState() const { return ingameState_; }
    void SetIngameState(enum IngameState state);
    // The boss record this attempt plays, or null.
    const BossLevelConfiguration* BossRecord() const;
    const NormalLevelConfiguration* normalLevelConfig() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayingGame();
    void SetContinueGame();
    void Revive();
    void GameOver();
    void HandleGameOver() { GameOver(); }
    void CompletedLevel();
    bool IsOutOfKnives() const;
    void MoveNextKnifeToReadyPosition();
    // The registered target of this attempt's kind.
    RimTarget* Target() const;

    DynamicKnifeController* currentShootableKnife() const { return currentShootableKnife_.get(); }
    const std::vector<engine::Ref<DynamicKnifeController>>& listDynamicKnifeController() const {
        return listDynamicKnifeController_;
    }

    void PlayBackgroundMusic(float delay);
    void PauseBackgroundMusic(float delay);
    void ResumeBackgroundMusic(float delay);
    void StopBackgroundMusic(float delay);

private:
    void BuildKnives(int count);
    DynamicKnifeController* NewWaitingKnife();
    void StartTargetRotation();
    engine::Routine CRMusicStep(float delay, int step);

    enum IngameState ingameState_ = IngameState::GameOver;
    LevelChoice choice_;
    int knifeNumber_ = 0;
    bool isRevived_ = false;
    TargetParameterData targetParameterData_;
    std::vector<engine::Ref<DynamicKnifeController>> listDynamicKnifeController_;
    engine::Ref<DynamicKnifeController> currentShootableKnife_;
    GameRandom random_;
};

class DynamicKnifeController : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rigid2D;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::SpriteRenderer> KnifeSpriteRenderer;
    float normalKnifeForceUp = 8, normalKnifeTorque = 13;
    float lastKnifeForceUp = 18, lastKnideTorque = 15;
    float forceUp = 0, torque = 0;

    bool IsReadyToShoot() const { return isReadyToShoot_; }
    void EnableKnife(bool status) { isReadyToShoot_ = status; }
    // Whether it was thrown and is on its way or stuck (not waiting, not ready).
    bool IsThrown() const { return thrown_; }
    bool IsStuck() const { return stuck_; }

    void OnEnable() override;
    void OnDisable() override;

    void MoveToReadyPosition() { StartCoroutine(CRSnapingToPos()); }
    void ShootUp(float speed);
    // Where a throw would go now: true when a knife or an obstacle lies in the way.
    static bool PathIsBlocked(engine::Vector2 knifePosition, float knifeWidth, engine::Vector2* hitPoint = nullptr);

    engine::Routine CRSnapingToPos();
    engine::Routine CRMovingToTarget(float speed);
    engine::Routine CRMovingUpAndForceDown(float speed, engine::Vector2 hitPoint);
    engine::Routine CRPlayingFlyEffectAndDisableObject();

private:
    void OnStateChanged(enum IngameState state);
    int listener_ = 0;
    bool isReadyToShoot_ = false;
    bool thrown_ = false;
    bool stuck_ = false;
};

// What a placed object does when the level is completed: it leaves the target and flies off.
class RimObject : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rigid2D;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void FlyOff() = 0;
    void Launch(float impulse, float angularImpulse);
    engine::Routine CRDestroyWhenOffScreen();

private:
    int listener_ = 0;
};

class StaticKnifeController : public RimObject {
public:
    engine::Ref<engine::BoxCollider2D> boxCollider2D;

protected:
    void FlyOff() override;
};

class ObstacleController : public RimObject {
protected:
    void FlyOff() override;
};

class CoinController : public RimObject {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<engine::Ref<engine::Rigidbody2D>> coinPieceRigidbodies;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    bool collected() const { return collected_; }

protected:
    void FlyOff() override;

private:
    bool collected_ = false;
};

class PoolManager : public engine::Behaviour {
public:
    static engine::Ref<PoolManager> Instance;

    engine::Ref<engine::GameObject> staticKnifeControllerPrefab, dynamicKnifeControllerPrefab, coinControllerPrefab,
        obstacleControllerPrefab, knifeIconPrefab;
    std::vector<engine::Ref<engine::GameObject>> listCoinController, listStaticKnifeController,
        listDynamicKnifeController, listObstacleController, listKnifeIcon;
    int count = 0;

    void Awake() override;
    void OnDestroy() override;

    DynamicKnifeController* GetDynamicKnifeController();
    StaticKnifeController* GetStaticKnifeController();
    ObstacleController* GetObstacleController();
    CoinController* GetCoinController();
    engine::GameObject* GetKnifeIcon();
    engine::Vector2 GetDynamicKnifeSize() const;

private:
    engine::GameObject* HandOut(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* prefab,
                                engine::Transform* parent);
};

class EffectManager : public engine::Behaviour {
public:
    static engine::Ref<EffectManager> Instance;

    engine::Ref<engine::GameObject> hitCoinEffectPrefab, hitTargetEffectPrefab;
    std::vector<engine::Ref<engine::GameObject>> listHitCoinEffect, listHitTargetEffect;

    void Awake() override;
    void OnDestroy() override;

    void CreateHitTargetEffect(engine::Vector2 position);
    void CreateHitCoinEffect(engine::Vector2 position);

private:
    void Show(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* prefab, engine::Vector2 position);
};

// Plays one pooled particle effect and puts it back for reuse when its particles are gone.
class PooledEffect : public engine::Behaviour {
public:
    void Play(engine::Vector2 position);

private:
    engine::Routine CRPlaying();
};

// The picture of quarter k of a target's picture (the template's art); null for a picture of no target.
std::shared_ptr<engine::Sprite> PieceOfTarget(const engine::Sprite* target, int k);

// The world point on the screen's vertical centre line at a fraction of its height, on the game's camera.
engine::Vector3 ScreenPoint(float x, float y);
// A world point as a fraction of the screen (0..1 across both ways).
engine::Vector3 ViewportOf(engine::Vector3 world);

}  // namespace games::PVKnifeHit
