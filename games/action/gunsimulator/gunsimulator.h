#pragma once
// Gun simulator: the player picks one of eleven weapons from the weapon row and fires it by touching
// it. The manager shows one weapon copy at a time, routes each weapon's shot clip to the shared sound
// sources and keeps the weapon locks that rewarded ads lift.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "games/common/locks.h"

namespace games::gunsimulator {

inline constexpr int kWeapons = 11;

// The shot clip of each weapon; any may be empty.
struct WeaponAudioClipSettings {
    std::shared_ptr<engine::AudioClip> ak47Clip, machineGunClip, mk416Clip, pistolClip, p90Clip, riffleClip,
        shotGunClip, taserGunClip, tec9Clip, toyGunClip, uziGunClip;
    // Empty for an index outside 0..10.
    std::shared_ptr<engine::AudioClip> GetClip(int index) const;
};

class GameManager_GunGame : public engine::Behaviour {
public:
    // Cleared when the manager goes, so a reward that arrives after the game was left only keeps its key.
    static engine::Ref<GameManager_GunGame> Instance;
    static const kit::LockTable kLocks;

    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>> Guns;          // weapon templates, by weapon index
    std::vector<engine::Ref<engine::GameObject>> selectedBtns;  // each button's selection highlight
    WeaponAudioClipSettings weaponShotClips;
    engine::Ref<engine::AudioSource> reload, shooting, shotOnce, electric, waterSpray, shotGun, btnClick;
    engine::Ref<engine::Animator> camAnim;
    engine::Ref<engine::Transform> parentTransform;
    kit::Buttons popModelsButtons;  // child 1 of each is its lock marker
    int frameRate = 120;
    engine::Vector3 parentPosition{-2.96f, 0.86f, 0.5f};

    engine::Ref<engine::GameObject> instantiatedPrefab;  // the weapon copy shown
    std::shared_ptr<engine::AudioClip> defaultShotOnceClip, defaultShootingClip, defaultElectricClip,
        defaultWaterSprayClip, defaultShotGunClip;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowDefaultSelction();
    void OnClickGameBtns(int val);
    void DeactivateAllGuns();

    void lockAllShapes();
    void UnlockShapes();
    void UnlockAllShapes();
    void UnlockShape(const std::string& shape);

    // The weapon index shown (-1 before the first).
    int selected() const { return selected_; }

    static std::shared_ptr<engine::AudioClip> GetAudioSourceClip(const engine::AudioSource* source);
    static void SetAudioSourceClip(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip);

private:
    void ApplyWeaponAudio(int index);
    void ShowWeapon(int index);
    int selected_ = -1;
};

}  // namespace games::gunsimulator
