#pragma once
// Flower petals: tapping a petal makes it fall; once every petal of the flower has fallen the
// flower grows back. Flowers beyond the free ones unlock by rewarded ads.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "games/common/locks.h"

namespace games::flowers {

class GameManager_Flower : public engine::Behaviour {
public:
    static engine::Ref<GameManager_Flower> Instance;
    static const kit::LockTable kLocks;

    std::vector<engine::Ref<engine::GameObject>> Flowers;  // templates
    kit::Buttons flowerbuttons;
    engine::Ref<engine::Transform> parentTransform;
    engine::Ref<engine::GameObject> instantiatedPrefab;
    int flowerSelected = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickGameBtns(int val);
    void lockAllShapes() { kit::LockAll(kLocks, flowerbuttons); }
    void UnlockShapes() { kit::UnlockByKey(kLocks, flowerbuttons); }
    void UnlockAllShapes() { kit::UnlockAll(kLocks, flowerbuttons); }
    void UnlockShape(const std::string& shape) { kit::RequestUnlock(shape); }

private:
    void Grow(int val);
};

class FlowerManager : public engine::Behaviour {
public:
    static engine::Ref<FlowerManager> Instance;  // the most recently created

    int count = 0;
    int petalTotalNumber = 0;
    engine::Ref<engine::AudioSource> petalPopSound;
    float growSeconds = 0.6f;

    void Awake() override;
    void OnDestroy() override;
    // The flower's grow-in animation.
    void PlayGrow();
};

class PetalsManager : public engine::Behaviour {
public:
    float fallSpeed = 50;
    int flowerNum = 0;

    void Start() override;
    void Update() override;

    bool falling() const { return falling_; }

private:
    FlowerManager* Flower() const;
    bool falling_ = false;
    float startY_ = 0;
};

}  // namespace games::flowers
