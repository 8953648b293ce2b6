#pragma once
// Insect Smash: ants, bugs, cockroaches and flies crawl across the floor and a tap squashes one,
// with its mark, its crunch and a buzz. Five mode buttons choose the kind that comes, or a mix.
// Insects come in from a ring around the play area, and get quicker to come the longer the visit
// lasts; no more than a set number crawl at once. They are kept in a pool per kind and reused.
// Nothing is counted or stored between visits.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace games::insectsmash {

class InsectController;

// A pool of reusable insects of one kind, oldest first out.
class InsectPool : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> insectPrefab;  // the insect's template (kept inactive)
    int initialSize = 20;
    std::deque<engine::Ref<engine::GameObject>> pool;  // idle insects, inactive
    engine::Ref<engine::Transform> poolParent;         // this pool's object when unset

    void Awake() override;
    void Prewarm(int amount);
    engine::GameObject* InstantiateNew();
    // The oldest idle insect, or a new one when none is idle; active, under the pool's parent.
    engine::GameObject* GetFromPool();
    void ReturnToPool(engine::GameObject* insect);

private:
    engine::Transform* Parent();
};

// The spawn timer with its ramp, the two ways of placing an insect, the overlap and region rules,
// the choice of kind and the mode switch.
class InsectSpawnerManager : public engine::Behaviour {
public:
    enum class SpawnMode { Ant = 0, Bug = 1, Cockroach = 2, Fly = 3, Random = 4 };

    // Designer-set.
    engine::Ref<InsectPool> antPool, bugPool, cockroachPool, flyPool;
    engine::Ref<engine::RectTransform> spawnArea;  // the pools' insects live under it, in its units
    float minSpawnInterval = 0.05f;
    float maxSpawnInterval = 0.8f;
    float difficultyRampTime = 60;
    int maxActive = 15;
    float topOffset = 50, bottomOffset = 50;
    float leftOffset = 20, rightOffset = 20;
    float regionHoldTime = 5;
    SpawnMode currentMode = SpawnMode::Ant;

    int activeCount = 0;
    float elapsedTime = 0;
    int lastSpawnedIndex = -1;
    int consecutiveSameSpawn = 0;
    static constexpr int maxConsecutiveSame = 2;
    std::map<int, float> regionCooldowns;  // region key to the game time it is free again
    engine::Coroutine spawnRoutine, cleanupRoutine;
    // The rectangles of the live insects. They belong to this game and go with its tree; an entry
    // whose insect is gone reads empty and is skipped.
    std::vector<engine::Ref<engine::RectTransform>> activeInsectRects;

    void Start() override;
    void OnDestroy() override;

    void StartSpawning();
    void StopSpawning();
    void SetMode_Ant() { SetMode(SpawnMode::Ant); }
    void SetMode_Bug() { SetMode(SpawnMode::Bug); }
    void SetMode_Cockroach() { SetMode(SpawnMode::Cockroach); }
    void SetMode_Fly() { SetMode(SpawnMode::Fly); }
    void SetMode_Random() { SetMode(SpawnMode::Random); }

    void ResetActiveInsects();
    void SpawnInitialInsects(int count);
    void SpawnOne();
    InsectPool* PickPool();
    InsectPool* GetCyclicRandomPool();
    bool CheckOverlap(const engine::Rect& candidate, float padding) const;
    void OnInsectReturned(InsectController* insect);
    void CleanupExpiredRegions();

    // The live insects (their entries that still name one).
    std::vector<InsectController*> LiveInsects() const;

private:
    void SetMode(SpawnMode mode);
    engine::Routine SpawnLoop();
    engine::Routine CleanupLoop();
    // Takes one insect of the current kind, or null (an insect without its controller is logged and
    // goes back).
    InsectController* TakeInsect(InsectPool*& pool);
    void Hand(InsectPool* pool, InsectController* insect, engine::Vector2 at, engine::Vector2 direction);
};

// One insect: it crawls, faces its way, counts as missed once it has left the area, and is smashed
// by a tap on it.
class InsectController : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Animator> insectAnimator;
    engine::Ref<engine::Button> button;
    float speed = 120;
    float smashedDuration = 0.45f;
    float buffer = 50;
    float spawnGraceTime = 0.2f;
    float minSpeed = 80, maxSpeed = 160;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> smashedClip;
    bool isSmashed = false;
    engine::Ref<InsectPool> poolRef;
    std::function<void(InsectController*)> onReturned;
    engine::Ref<engine::RectTransform> spawnArea;
    float snakeAmplitude = 60;
    float snakeFrequency = 0.15f;
    engine::Vector2 moveDirection{0, -1};
    float spawnTime = 0;
    engine::Vector3 defaultScale = engine::Vector3::one;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnSpawned(InsectPool* pool, engine::Vector2 startPos, std::function<void(InsectController*)> callback,
                   engine::RectTransform* area, float bottomMargin, float randomScale);
    void SetMoveDirection(engine::Vector2 direction);
    void Smash();
    void Missed();
    void ReturnToPool();
    void TriggerHaptic();

    // Where it is in the area's units.
    engine::Vector2 position() const;

private:
    void Face();
    engine::Routine ReturnAfterSmash();
};

// The look of one kind's mode button.
struct InsectButtonUI {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> unselectedGO, selectedGO, iconGO;
    void SetActive(bool selected);
};

struct RandomButtonUI {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> unactiveSprite, activeSprite;
};

// The five mode buttons.
class InsectUIManager : public engine::Behaviour {
public:
    using SpawnMode = InsectSpawnerManager::SpawnMode;

    engine::Ref<InsectSpawnerManager> spawner;
    InsectButtonUI antButton, bugButton, cockroachButton, flyButton;
    RandomButtonUI randomButton;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> buttonClickClip;
    SpawnMode currentMode = SpawnMode::Ant;

    void Start() override;
    void SetMode(SpawnMode mode);
    void PlayClickSound();
};

}  // namespace games::insectsmash
