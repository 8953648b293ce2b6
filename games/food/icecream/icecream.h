#pragma once
// Ice cream: a soft-serve machine above a cone. While a finger holds the background the machine walks
// its spiral over the cone and drops a soft piece every physics step; each piece flies from the nozzle
// to the point of the spiral where the machine is, grows on the way and wobbles when it lands, so the
// swirl builds up turn by turn. When the walk reaches the end of the spiral the ice cream is finished.
// Pieces, sprinkles and fruits come from one object pool of the tree.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/spline_walker.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "games/common/designer_behaviours.h"

namespace games::icecream {

// The scene's fit to the screen and the spinning sunburst: the shell's shared behaviours, which the
// slush machine uses under the same names.
using PerspectiveResolutionHandler = shell::PerspectiveResolutionHandler;
using SafeAreaAdjuster = shell::SafeAreaAdjuster;
using RotateZController = shell::RotateZController;

class IResettable {
public:
    virtual ~IResettable() = default;
    virtual void ResetState() = 0;
};

// Objects made once and taken out and put back by their template. A returned object is switched off
// and waits at the end of its template's queue; one that already waits is not queued again.
class ObjectPool : public engine::Behaviour {
public:
    struct Pool {
        engine::Ref<engine::GameObject> prefab;
        int size = 0;
    };

    static engine::Ref<ObjectPool> Instance;

    std::vector<Pool> pools;

    ObjectPool() = default;
    // A copy starts with no queues: they are filled when its own tree starts.
    ObjectPool(const ObjectPool& o) : Behaviour(o), pools(o.pools) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The oldest waiting object of the template, or a new copy when none waits, switched on at that
    // pose; null (and a warning) when the template has no pool.
    engine::GameObject* SpawnFromPool(const engine::GameObject* prefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation);
    void ReturnToPool(const engine::GameObject* prefab, engine::GameObject* object);

    bool HasPool(const engine::GameObject* prefab) const { return poolDictionary.count(prefab) > 0; }
    // Objects waiting in the template's queue (0 without a pool).
    int WaitingCount(const engine::GameObject* prefab) const;
    bool IsWaiting(const engine::GameObject* prefab, const engine::GameObject* object) const;
    // Copies made for the template beyond its pool's size because its queue was empty.
    int ExtraCopies(const engine::GameObject* prefab) const;

private:
    struct Queue {
        std::deque<engine::Ref<engine::GameObject>> waiting;
        std::unordered_set<uint64_t> members;  // identities of the waiting objects
        int extra = 0;
    };
    static uint64_t Identity(const engine::GameObject* object);
    std::unordered_map<const engine::GameObject*, Queue> poolDictionary;
    bool filled_ = false;
};

// The soft-serve machine: a spline walker that rises from its start height to maxHeight as it goes.
class IceCreamMachine : public engine::SplineWalker, public IResettable {
public:
    // The machine steps the walk itself, only while it runs.
    IceCreamMachine() { walkEveryFrame = false; }
    IceCreamMachine(const IceCreamMachine&) = default;

    // Designer-set.
    engine::Ref<engine::Transform> creamFilter;     // the nozzle point where pieces appear
    engine::Ref<engine::Transform> iceCreamCone;    // the pieces' parent
    engine::Ref<engine::GameObject> nozelParticle;  // shown while cream flows
    engine::Ref<engine::Text> tmpText;              // the warning that the ice cream is finished
    engine::Color currentIceCreamColor{0.98f, 0.93f, 0.8f, 1.f};
    float maxHeight = 5.f;
    float durationOfFallingPiece = 2.5f;
    float spawnCooldown = 0.02f;
    float fadeDuration = 0.5f;
    float visibleDuration = 2.f;

    // Run time.
    engine::Ref<engine::GameObject> iceCreamPrefab;  // while the finger is down
    bool machineIsRunning = false;
    bool iceCreamFinished = false;
    float spawnTimer = 0.f;
    float initialHeight = 0.f;
    engine::Vector3 defaultPosition;
    engine::Quaternion defaultRotation;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Sequence currentSequence;
    engine::Tween rotateTween, fadeTween;
    int piecesSpawned = 0;  // since the last reset

    engine::Event<> OnLevelCompleted;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void StartIceCream(engine::GameObject* prefab);
    void StopIceCream();
    // Bound to the walker's path-completed event in the template.
    void OnPathCompleted();
    void ResetMachine();
    void ResetState() override { ResetMachine(); }
    void ShowWarningText();
    void PlayJellyEffect(engine::Transform* piece);

private:
    void SpawnPiece();
    engine::Tween volumeTween_;
};

// The mesh of one piece: a low sphere with a hashed bump per vertex, made once per pooled object.
class IceCreamChunkGenerator : public engine::Behaviour {
public:
    int resolution = 15;
    int androidResolution = 8;
    float radius = 0.45f;
    float noiseStrength = 0.3f;
    float noiseScale = 1.5f;
    bool useSimplifiedNoiseOnAndroid = true;

    void Awake() override;
    std::shared_ptr<engine::Mesh> GenerateAndroidOptimizedMesh();
    float GetOptimizedNoise(const engine::Vector3& p) const;
    // Shades the piece as a stretch of a rope running along axis (its own space), so the pieces of
    // one stream blend into a smooth fluted swirl instead of a stack of balls. The shape stays.
    void ShadeAlong(const engine::Vector3& axis);

    static constexpr int kColliderResolution = 4;

private:
    std::shared_ptr<engine::Mesh> BuildMesh(int resolution, bool keepDirections);
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vector3> directions_;  // each vertex's unit direction from the centre
};

class IceCreamPieceColorHandler : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    void Awake() override;
    void SetColor(const engine::Color& colour);
};

}  // namespace games::icecream
