#pragma once
// Biting mouths: an animal's open mouth full of teeth; pressing a tooth pushes it in, until the one
// trap tooth makes the mouth snap shut. Animals beyond the free ones unlock by rewarded ads.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "games/common/locks.h"

namespace games::mouths {

class GameManager_tooth : public engine::Behaviour {
public:
    static engine::Ref<GameManager_tooth> Instance;
    static const kit::LockTable kLocks;

    std::vector<engine::Ref<engine::GameObject>> Animals;
    std::vector<engine::Ref<engine::GameObject>> selectedBtns;
    engine::Ref<engine::AudioSource> bite, fail, press;
    kit::Buttons toothbuttons;
    engine::Ref<engine::GameObject> click;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickGameBtns(int val);
    void lockAllShapes() { kit::LockAll(kLocks, toothbuttons); }
    void UnlockShapes() { kit::UnlockByKey(kLocks, toothbuttons); }
    void UnlockAllShapes() { kit::UnlockAll(kLocks, toothbuttons); }
    void UnlockShape(const std::string& shape) { kit::RequestUnlock(shape); }

    // A flash of the bite marker.
    void FlashClick();
};

class ToothManager : public engine::Behaviour {
public:
    static engine::Ref<ToothManager> Instance;  // the most recently created

    std::vector<engine::Ref<engine::GameObject>> animalTeeth;
    std::vector<engine::Ref<engine::GameObject>> pressedAnimalTeeth;
    engine::Ref<engine::GameObject> animalMouthOpen;
    int num = 0;
    bool isMouthOpen = true;
    float reopenSeconds = 1;

    void Awake() override;
    void OnDestroy() override;

    void PressTooth(int val);
    void ShowTeeth();
    void Bite();

private:
    engine::Routine ReopenAfter(float seconds);
    void Reopen();
};

}  // namespace games::mouths
