#pragma once
// Money gun: holding a finger on the gun fires bills at a fixed interval; dragging aims it. The
// bills beyond the free ones unlock by rewarded ads.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "games/common/locks.h"

namespace games::moneygun {

class GameManager_MoneyGame : public engine::Behaviour {
public:
    static engine::Ref<GameManager_MoneyGame> Instance;
    static const kit::LockTable kLocks;

    kit::Buttons btns;
    kit::Buttons popModelsButtons;
    engine::Vector3 rootPosition{-2.96f, 0.86f, 0.5f};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void disableButton(int i);
    void lockAllShapes() { kit::LockAll(kLocks, popModelsButtons); }
    void UnlockShapes() { kit::UnlockByKey(kLocks, popModelsButtons); }
    void UnlockAllShapes() { kit::UnlockAll(kLocks, popModelsButtons); }
    void UnlockShape(const std::string& shape) { kit::RequestUnlock(shape); }
};

class ThrowObject_MoneyGame : public engine::Behaviour {
public:
    float throwForce = 10;
    std::vector<engine::Ref<engine::GameObject>> objectToThrow;  // bill templates
    engine::Ref<engine::Transform> parentTransform;              // the muzzle
    float throwInterval = 5;
    int valMoney = 0;
    bool isThrowing = false;
    int gunLayer = 0;  // layer mask of the gun's colliders
    float customGravity = 0.5f;
    engine::Ref<engine::AudioSource> shot;

    void Update() override;
    void ObjectSelectToThrow(int i) { valMoney = i; }
    // One bill out of the muzzle.
    engine::GameObject* ThrowOne();

private:
    engine::Routine Fire();
};

class Rotate_MoneyGame : public engine::Behaviour {
public:
    float rotationSpeed = 10;
    float rotationY = 0;
    float rotationX = 0;
    engine::Ref<engine::AudioSource> sound;
    float minX = -90, maxX = 90, minY = 0, maxY = 360;

    void Update() override;

private:
    bool wasHeld_ = false;
};

class ObjectDestroyer_MoneyGame : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace games::moneygun
