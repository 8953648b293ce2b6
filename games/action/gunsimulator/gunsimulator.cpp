/*
 * Shows one weapon copy at a time, gives the shared sound sources that weapon's clips, and applies
 * the stored weapon locks. Awake remembers the clips the sources came with, Start shows weapon 0
 * and settles the locks, and a button press removes the old copy before the next is made. A weapon
 * index ties everything together: templates, highlights and clips must keep the same order. The
 * copy on show and the remembered clips are the state that the methods share.
 */
#include "games/action/gunsimulator/gunsimulator.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/action/gunsimulator/weapons.h"
#include "games/common/settings.h"

namespace games::gunsimulator {

using engine::Log;
using engine::PlayerPrefs;

engine::Ref<GameManager_GunGame> GameManager_GunGame::Instance;
const kit::LockTable GameManager_GunGame::kLocks{"gungame", "GunUnlock", 2, 2, 1, /*markerChild*/ 1};

// The case numbers are weapon indices, so a new weapon needs the same place here as in Guns. A
// null result is normal and makes ApplyWeaponAudio fall back to the remembered clip.
std::shared_ptr<engine::AudioClip> WeaponAudioClipSettings::GetClip(int index) const {
    switch (index) {
        case 0:
            return ak47Clip;
        case 1:
            return machineGunClip;
        case 2:
            return mk416Clip;
        case 3:
            return pistolClip;
        case 4:
            return p90Clip;
        case 5:
            return riffleClip;
        case 6:
            return shotGunClip;
        case 7:
            return taserGunClip;
        case 8:
            return tec9Clip;
        case 9:
            return toyGunClip;
        case 10:
            return uziGunClip;
        default:
            return nullptr;
    }
}

// Must run before Start shows the first weapon, because ApplyWeaponAudio overwrites the clips on
// these same sources and the originals could not be read afterwards.
void GameManager_GunGame::Awake() {
    Instance = this;
    defaultShotOnceClip = GetAudioSourceClip(shotOnce);
    defaultShootingClip = GetAudioSourceClip(shooting);
    defaultElectricClip = GetAudioSourceClip(electric);
    defaultWaterSprayClip = GetAudioSourceClip(waterSpray);
    defaultShotGunClip = GetAudioSourceClip(shotGun);
}

void GameManager_GunGame::OnDestroy() {
    // Cleared only if it still points here, so an old manager that goes late does not wipe out a
    // newer one.
    if (Instance.get() == this) Instance = nullptr;
}

void GameManager_GunGame::Start() {
    kit::Settings(this).FrameRate(frameRate);
    ShowDefaultSelction();
    // With locks in force the unlock-all flag is reset first, so the check further down finds 0.
    // Weapons unlocked one by one are opened again by UnlockShapes, which therefore has to come
    // after the locking.
    if (kit::FlagLocks()) {
        PlayerPrefs::SetInt(kLocks.allUnlockKey, 0);
        lockAllShapes();
    }
    UnlockShapes();
    if (PlayerPrefs::GetInt(kLocks.allUnlockKey, 0) == 1) UnlockAllShapes();
    if (engine::Transform* parent = transform()->parent()) parent->SetPosition(parentPosition);
}

void GameManager_GunGame::ShowDefaultSelction() { ShowWeapon(0); }

void GameManager_GunGame::OnClickGameBtns(int val) {
    if (btnClick) btnClick->Play();
    // A bad index returns before anything is removed, so the weapon on show stays.
    if (val < 0 || val >= static_cast<int>(Guns.size())) {
        Log::Warning("[GameManager_GunGame] no weapon " + std::to_string(val));
        return;
    }
    DeactivateAllGuns();
    ShowWeapon(val);
}

// Does not remove an earlier copy; callers that replace a weapon run DeactivateAllGuns first.
void GameManager_GunGame::ShowWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(Guns.size()) || !Guns[index] || !parentTransform) {
        Log::Warning("[GameManager_GunGame] weapon " + std::to_string(index) + " cannot be shown");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(Guns[index].get(), parentTransform.get());
    // Set before ApplyWeaponAudio, which looks inside this copy for the taser's or shotgun's own
    // sound source.
    instantiatedPrefab = copy;
    selected_ = index;
    ApplyWeaponAudio(index);
    copy->SetActive(true);
    if (index < static_cast<int>(selectedBtns.size()) && selectedBtns[index]) selectedBtns[index]->SetActive(true);
}

void GameManager_GunGame::DeactivateAllGuns() {
    for (size_t i = 0; i < Guns.size(); ++i) {
        if (engine::GameObject* shown = instantiatedPrefab.get()) {
            // Off at once: the old weapon takes no more touches and its hum stops this frame.
            shown->SetActive(false);
            engine::Destroy(shown);
        }
        if (i < selectedBtns.size() && selectedBtns[i]) selectedBtns[i]->SetActive(false);
    }
    instantiatedPrefab = nullptr;
}

std::shared_ptr<engine::AudioClip> GameManager_GunGame::GetAudioSourceClip(const engine::AudioSource* source) {
    return source ? source->clip : nullptr;
}

void GameManager_GunGame::SetAudioSourceClip(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip) {
    // An empty clip leaves the source as it is.
    if (source && clip) source->clip = std::move(clip);
}

// Water, electric and shotgun sounds have their own sources; the other weapons share shotOnce and
// shooting. Without a clip of its own, a weapon gets the remembered one: choosing 3 with no pistol
// clip after 0 brings back the default instead of the AK47 sound.
void GameManager_GunGame::ApplyWeaponAudio(int index) {
    auto clip = weaponShotClips.GetClip(index);
    auto pick = [&clip](const std::shared_ptr<engine::AudioClip>& fallback) { return clip ? clip : fallback; };
    engine::GameObject* copy = instantiatedPrefab.get();
    switch (index) {
        case 9:
            SetAudioSourceClip(waterSpray, pick(defaultWaterSprayClip));
            break;
        case 7: {
            auto chosen = pick(defaultElectricClip);
            SetAudioSourceClip(electric, chosen);
            if (copy)
                if (auto* taser = copy->GetComponentInChildren<ShootingTaser>(true))
                    SetAudioSourceClip(taser->electricSound, chosen);
            break;
        }
        case 6: {
            auto chosen = pick(defaultShotGunClip);
            SetAudioSourceClip(shotGun, chosen);
            if (copy)
                if (auto* sg = copy->GetComponentInChildren<Shooting_SG>(true))
                    SetAudioSourceClip(sg->shotGunFire, chosen);
            break;
        }
        default:
            SetAudioSourceClip(shotOnce, pick(defaultShotOnceClip));
            SetAudioSourceClip(shooting, pick(defaultShootingClip));
            break;
    }
}

void GameManager_GunGame::lockAllShapes() { kit::LockAll(kLocks, popModelsButtons); }

void GameManager_GunGame::UnlockShapes() {
    Log::Info("UnlockShapes gun");
    for (int i = kLocks.unlockKeyFrom; i < static_cast<int>(popModelsButtons.size()); ++i) {
        const std::string key = kit::ItemKey(kLocks, i);
        Log::Info(key);
        Log::Info(std::to_string(PlayerPrefs::GetInt(key, 0)));
    }
    kit::UnlockByKey(kLocks, popModelsButtons);
}

void GameManager_GunGame::UnlockAllShapes() { kit::UnlockAll(kLocks, popModelsButtons); }

void GameManager_GunGame::UnlockShape(const std::string& shape) { kit::RequestUnlock(shape); }

}  // namespace games::gunsimulator
