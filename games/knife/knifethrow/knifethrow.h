#pragma once
// Knife Throw: a tap throws the waiting knife straight up at a turning target. A knife that hits the
// target sticks and turns with it; one that hits a knife already stuck bounces off and falls. Each level
// record fixes the target, its turning, the knife, the knives, the hits that win and the misses
// allowed. A win shatters the target's picture, flings the stuck knives away, shakes the camera and
// moves on; a loss removes the target and restarts the level a second later.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/knife/knifethrow/knifethrow_rules.h"

namespace games::knifethrow {

class LevelManager;
class UIManager;

// The object of the game's tree that knives, pieces and effects go under: the tree's top, where
// the level manager sits, so that leaving the game takes them all along.
engine::Transform* TreeTop(const engine::Component* inTree);

class Knife : public engine::Behaviour {
public:
    static engine::Ref<Knife> activeKnife;  // the knife waiting to be thrown

    float throwForce = 15;
    float knifeHitWood = 1.5f;  // how far a sticking knife sinks along its own up axis
    engine::Ref<engine::GameObject> hitTargetEffect, hitKnifeEffect;
    engine::Event<> OnHitTarget, OnHitKnife;
    engine::Ref<engine::Rigidbody2D> body;
    bool hasHit = false;
    bool isThrown = false;
    bool canActivate = true;  // false: inert, never the active knife, contacts ignored

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void Throw();

private:
    void MakeEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector2 at);
};

class KnifeThrower : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> knifePrefabs;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::AudioSource> audioSource;  // the throw

    int remainingKnives = 0, allowedMisses = 0, currentMisses = 0, hitsToWin = 0, successfulHits = 0;
    bool gameOverOrCompleted = false;
    int currentKnifeIndex = 0;

    void Update() override;
    void ApplySettings(const KnifeLevelData& level);
    void SpawnKnife();
    void HandleKnifeHit();
    void HandleKnifeMiss();

private:
    Attempt attempt() const;
    void Take(const Attempt& a);
};

class RotatingTarget : public engine::Behaviour {
public:
    float speed = 0;
    bool reverse = false, pingPong = false;
    float timer = 0, interval = 2;
    int direction = 1;
    std::vector<engine::Ref<engine::GameObject>> enableObjects;

    void Update() override;
    void ApplySettings(const KnifeLevelData& level);
    // Back to the start: no turn, no knife in it, switched off.
    void ResetTarget();
};

class CameraShake : public engine::Behaviour {
public:
    void Shake(float duration, float magnitude);

private:
    engine::Routine Shaking(float duration, float magnitude);
    engine::Coroutine shaking_;
    engine::Vector3 rest_;
};

class SpriteBreaker : public engine::Behaviour {
public:
    int rows = 4, columns = 4;
    float explosionForce = 100;
    float pieceLifeTime = 2;
    engine::Ref<engine::GameObject> breakParticles;
    engine::Ref<CameraShake> cameraShake;
    std::shared_ptr<engine::AudioClip> breakSound;
    engine::Ref<engine::SpriteRenderer> sourceSprite;
    bool broken = false;

    void Awake() override;
    void BreakWithEffects();
    engine::Routine BreakSequence();
    void BreakSprite();
    void DropAllEmbeddedKnives();
    void DestroyObject();
    void FadeAndDestroy(engine::GameObject* go);

private:
    engine::Routine Fade(engine::Ref<engine::GameObject> go);
};

class LevelManager : public engine::Behaviour {
public:
    static engine::Ref<LevelManager> Instance;

    std::vector<KnifeLevelData> levels;
    int currentLevelIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> target;
    engine::Ref<KnifeThrower> thrower;
    engine::Ref<engine::Transform> rotatingTargetParent;
    engine::Ref<engine::GameObject> currentTarget;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LoadLevel(int index);
    void LoadNextLevel();
    void RestartLevel();
    void UpdateGravity();
};

class UIManager : public engine::Behaviour {
public:
    static engine::Ref<UIManager> Instance;

    engine::Ref<engine::Text> knifeText, levelnumber;
    engine::Ref<engine::RectTransform> knifeCountPanel;
    engine::Ref<engine::GameObject> winPanel;
    std::vector<engine::Ref<engine::Image>> knifesUI;
    std::shared_ptr<engine::Sprite> knifeSpritefill, knifeSpriteEmpty;
    int levelNumber = 1;
    engine::Ref<engine::RectTransform> potraitPosition, landscapePosition;

    void Awake() override;
    void OnDestroy() override;
    void UpdateKnifeCount(int count);
    void ShowWin();
    void ShowGameOver();
    void ShowEffect();
    void NextLevelSequence();
    void AdvanceLevel();
    void RestartLevel();
    void UpdateLevelNumber();
    void UpdateLandscapeLayout();
    void UpdatePortraitLayout();
    void EnableWinPanel();

private:
    SpriteBreaker* LiveBreaker() const;
};

class OrientationLayoutController : public engine::Behaviour {
public:
    engine::Ref<UIManager> uiManager;
    engine::Ref<LevelManager> levelManager;
    bool hasAppliedLayout = false;
    bool isLandscape = false;

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace games::knifethrow
