#pragma once
// The gun simulator's weapons: each drives itself from the primary pointer (held, pressed, released)
// when the pointer is inside the weapon's own screen rectangle, and reaches the manager's shared sound
// sources through GameManager_GunGame::Instance. The operations named in OnAnimationEvent are called
// by the weapons' animations at their frames; no code calls them. Also the camera shake, the casings
// and the scale-in of a newly shown weapon.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace games::gunsimulator {

// What every weapon shares: the pointer, its test against the weapon's rectangle, the recoil, the
// heavy pulse and the camera shake.
class GunBehaviour : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    // The weapon's own rectangle in its local units, centred on hitCentre.
    engine::Vector2 hitSize{8, 4};
    engine::Vector2 hitCentre{0, 0};

    // The primary pointer: mouse button 0, which the first touch drives.
    static bool Held();
    static bool Pressed();
    static bool Released();
    // The pointer lies inside the weapon's rectangle as the main camera shows it.
    bool Inside() const;
    bool recoiling() const { return recoil_; }

    bool OnAnimationEvent(std::string_view, const engine::AnimationEvent&) override { return false; }

    // One more camera shake on the shaker, with its shotgun magnitude when asked.
    static void Shake(bool shotgun = false);

protected:
    // Tips the weapon up by 5 degrees and back, unless a recoil is already running.
    void Recoil();
    static void HeavyPulse();
    // The trigger "shake" of the manager's camera animator.
    static void CamAnimShake();
    static engine::AudioSource* ShotOnce();
    static engine::AudioSource* ReloadSound();
    // The weapon's casings, when it throws any.
    void StopBurst();

private:
    bool recoil_ = false;
};

// The weapons that fire while held and count shots up to a reload share their counters.
class HeldGun : public GunBehaviour {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> fire;
    engine::Ref<engine::ParticleSystem> smoke;
    int count = 0;    // releases since the last reload
    float timer = 0;  // advanced only by HandleShooting
    bool isReloading = false;
    int bullterCount = 0;  // shots since the last reload

    void PlayParticles();
    void PlaySoundShoot();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;
};

// The machine gun: fires every frame while held inside, 222 shots to a reload of 1 s.
class ShootMg : public HeldGun {
public:
    static constexpr int kMagazine = 222;
    engine::Ref<engine::Animator> MagazineAnimation;

    void Update() override;
    void shootNew();
    void Shoot();
    void StopShooting();
    void StartReloading();
    void HandleShooting();
};

// A rifle that fires one timed shot every 0.15 s while held inside, 55 shots to a reload of 0.5 s.
class Shooting : public HeldGun {
public:
    static constexpr int kMagazine = 55;
    bool isShooting = false;  // a timed shot is pending

    void Update() override;
    void shootNew();
    void Shoot();
    void StopShooting();
    void StartReloading();
    void HandleShooting();
    void PlaySoundReload();
    void OnCamAnimation();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;

private:
    engine::Routine TimedShot();
};

// The compact gun: every frame while held inside, 222 shots to a reload of 0.5 s, no shake.
class ShootingUzi : public HeldGun {
public:
    static constexpr int kMagazine = 222;

    void Update() override;
    void shootNew();
    void Shoot();
    void StopShooting();
    void StartReloading();
    void OnCamAnimation();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;
};

// Assault rifles: every frame while held inside, 222 shots to a reload of 1 s (0.5 s for the P90); a
// release counts only inside.
class Shooting_Riffle : public HeldGun {
public:
    static constexpr int kMagazine = 222;
    bool isGun_p90 = false;

    void Update() override;
    void shootNew();
    void Shoot();
    void StopShooting();
    void StartReloading();
    void HandleShooting();
    void OnCamAnimation();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;
};

// The pistol: one shot per press inside, eleven to a magazine; the twelfth press reloads for 2 s.
class ShootPistol : public GunBehaviour {
public:
    static constexpr int kMagazine = 11;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> fire;
    engine::Ref<engine::ParticleSystem> smoke;
    bool isReloading = false;
    int count = 0;  // shots since the last reload

    void Update() override;
    void Shoot();
    void StartReloading();
    void OnCamAnimation();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;
};

// The pump shotgun: one blast per press while armed; its pump animation arms it again.
class Shooting_SG : public GunBehaviour {
public:
    static engine::Ref<Shooting_SG> Instance;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> fire1, fire2;
    engine::Ref<engine::AudioSource> shotGunFire;
    std::vector<engine::Ref<engine::Transform>> _Bullets;  // the shells shown on the gun
    bool IsShootAvailable = true;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Shoot();
    void ReloadSound();
    void FireSound();
    void __TurnOffBullets();
    void __TurnONBullets();
    void __IsShootAvailable();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;
};

// The water pistol: a press inside squirts a jet, then it waits 2 s.
class ShootingToyGun : public GunBehaviour {
public:
    engine::Ref<engine::ParticleSystem> water;
    engine::Ref<engine::Animator> anim;
    bool shooting = false;  // set by the animation's restart, cleared the next frame
    float timer = 0;
    bool IsShootAllowed = true;
    engine::Ref<engine::Transform> Fire;  // the water jet
    engine::Vector3 initialPosition;
    float jetReach = 900;  // local x the jet flies to

    void OnEnable() override;
    void Update() override;
    void PlayParticles();
    void RestartAnimation();
    void OnCamAnimation();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;

private:
    engine::Routine Squirt();
    int shootingFrame_ = -1;
};

// The taser: its arc and hum run while the pointer is held after a press inside, until any release.
class ShootingTaser : public GunBehaviour {
public:
    engine::Ref<engine::GameObject> Lazer;
    engine::Ref<engine::AudioSource> electricSound;

    void Start() override;
    void Update() override;
};

// The shaker of the weapons' stage: each shot starts one more short shake of its own object.
class CameraShake_new : public engine::Behaviour {
public:
    static engine::Ref<CameraShake_new> instance;
    static constexpr float kRestZ = 0.0001818765f;

    engine::Ref<engine::Transform> camTransform;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    bool shaketrue = false;
    // Designer-set: the shot's shake, and the shotgun's stronger one.
    float duration = 0.1f;
    float magnitide = 0.1f;
    float magnitide_ShotGun = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void shakecamera();
    void shakecamera_ShotGun();
    // Starts one shake of the shaker's own object.
    void Shake(float seconds, float magnitude);
    int runningShakes() const { return running_; }

private:
    engine::Routine ShakeStep(float seconds, float magnitude);
    engine::Vector3 restPosition_;
    float restDuration_ = 0;
    int running_ = 0;
};

// The casings a weapon throws out as it fires; it sits on the weapon beside its animator.
class bulletShooting : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static engine::Ref<bulletShooting> ins;

    bool IsSnipper = false;  // the casing is thrown by code, with a shake and a shot, not by its animation
    engine::Ref<engine::GameObject> Bullet;
    engine::Ref<engine::GameObject> instantiatedPrefab;
    engine::Ref<engine::Transform> BulletTransformPosition;
    std::vector<engine::Ref<engine::GameObject>> AllBullets;  // the casings in flight
    int i = 0;
    engine::Vector2 Range_X{-222, -444};
    engine::Vector2 Range_Y{-444, -666};
    float burstSeconds = 1.f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void PrefabInstantiate();
    void PrefabInstantiateBurst();
    // The weapon stopped firing: no more casings every second.
    void StopBurst();
    bool bursting() const { return bursting_; }
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;

private:
    engine::GameObject* NewCasing();
    void Throw(engine::GameObject* casing);
    void BurstStep();
    bool bursting_ = false;
};

// A casing's arc from where it is to a target, rising by height on the way; at the end it is gone.
class ProjectileMover_GunSim : public engine::Behaviour {
public:
    float duration = 1.f;
    float height = 1.f;
    engine::Vector2 startPoint, endPoint;
    float elapsedTime = 0;
    bool IsOn = false;

    void Start() override;
    void MoveTo(float x, float y);

private:
    engine::Routine Arc();
    bool moving_ = false;
};

// On each casing: its animation's last frame removes it.
class BulletHandler : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    void DestroyBullet();
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;
};

// A newly shown weapon grows from nothing to its size.
class EnablerGunNew : public engine::Behaviour {
public:
    float seconds = 0.3f;
    void OnEnable() override;

private:
    engine::TweenHandle grow_;
    bool remembered_ = false;
    engine::Vector3 scale_ = engine::Vector3::one;
};

// The taser's arc: a fresh crackle each frame while it shows.
class ArcFlicker : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    engine::Ref<engine::SpriteRenderer> arc;
    void Update() override;
};

}  // namespace games::gunsimulator
