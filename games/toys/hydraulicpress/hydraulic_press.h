#pragma once
// Hydraulic press: a tap sends the head down onto the item on the spawn point; at the bottom the item
// bursts into prism chunks of its own mesh that fly apart under physics and vanish, the head returns
// and, after a pause, a new random item appears.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"

namespace games::hydraulicpress {

// On every item template: breaks the item's own mesh into chunks.
class CrushableItem : public engine::Behaviour {
public:
    int chunksPerSubmesh = 8;
    int maxTriangles = 400;
    float prismDepth = 0.01f;
    float impulseStrength = 10.f;
    float chunkLifetime = 2.f;
    std::shared_ptr<engine::AudioClip> breakClip;  // may be empty

    const std::shared_ptr<engine::AudioClip>& BreakClip() const { return breakClip; }

    void Break() { GenerateChunks(); }
    // Replaces the item by its chunks (children of the item's parent) and destroys the item.
    void GenerateChunks();
};

class HydraulicPressController : public engine::Behaviour {
public:
    // Designer-set.
    engine::Ref<engine::Transform> pressHead;
    float travelDistance = 2.f;
    float pressSpeed = 5.f;
    std::vector<engine::Ref<engine::GameObject>> itemPrefabs;
    engine::Ref<engine::Transform> spawnPoint;
    float spawnDelay = 1.f;
    engine::Ref<engine::ParticleSystem> breakParticlesPrefab;  // an effect placed in the scene; optional
    engine::Ref<engine::AudioSource> sfxSource;                // optional
    std::shared_ptr<engine::AudioClip> pressDownClip;
    std::shared_ptr<engine::AudioClip> breakClip;
    engine::Ref<engine::Transform> shakeTarget;  // optional
    float shakeDuration = 0.25f;
    float shakeMagnitude = 0.08f;

    engine::Vector3 startPos;
    engine::Ref<engine::GameObject> currentItem;
    bool isBusy = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void BreakItem(engine::GameObject* item);
    void SpawnNextItem();
    engine::Routine PressRoutine();
    engine::Routine Shake();
    void Vibration();
    // The ray from the main camera through the pointer meets the press head first.
    bool PointerHitsPress() const;

private:
    engine::Routine SpawnAfterOpening();
};

}  // namespace games::hydraulicpress
