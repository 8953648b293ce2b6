/*
 * Turns the pointer into shots and produces what follows from them: recoil, flash, sound, haptics,
 * casings and camera shake. A weapon's Update polls the mouse button and its own screen area, then
 * calls its shoot method, which mostly sets animator triggers. The animations answer by name
 * through OnAnimationEvent, and those handlers start much of the flash, sound and camera movement,
 * so the strings must match the clips. Sounds shared by the weapons come from the game manager,
 * which may be absent. Held guns count rounds up to a magazine and refuse shots until an invoked
 * callback ends the reload. Casings are copies that destroy themselves when finished.
 */
#include "games/action/gunsimulator/weapons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "games/action/gunsimulator/gunsimulator.h"
#include "games/common/haptics.h"

namespace games::gunsimulator {

using engine::Log;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {

// Asked for at each use and not cached, as the manager can go away while a weapon or casing still
// runs. It may be null, and the callers test for that.
GameManager_GunGame* Manager() { return GameManager_GunGame::Instance.get(); }

// This and the helpers below do nothing for a null part, so a weapon set up without a magazine
// animator or smoke, for example, still carries out the rest of its shot.
void Trigger(engine::Animator* a, const char* name) {
    if (a) a->SetTrigger(name);
}
void SetBool(engine::Animator* a, const char* name, bool value) {
    if (a) a->SetBool(name, value);
}
void Play(engine::ParticleSystem* p) {
    if (p) p->Play();
}
void Stop(engine::ParticleSystem* p) {
    if (p) p->Stop();
}
// Starts the source's own clip over, so one sound plays at a time; PlayOnce below is for shots
// that should overlap.
void Restart(engine::AudioSource* s) {
    if (s) s->Play();
}
// Overlapping play of the source's own clip, so shots a frame apart do not cut each other off.
void PlayOnce(engine::AudioSource* s) {
    if (s && s->clip) s->PlayOneShot(s->clip);
}

}  // namespace

// ---- what every weapon shares

bool GunBehaviour::Held() { return engine::Input::GetMouseButton(0); }
// Held is true in every frame while the button is down, Pressed and Released only in the frame of
// the change. Weapons that poll Held therefore act once per frame, those that poll Pressed once
// per press.
bool GunBehaviour::Pressed() { return engine::Input::GetMouseButtonDown(0); }
bool GunBehaviour::Released() { return engine::Input::GetMouseButtonUp(0); }

// Projects the four corners of the hit rectangle and tests the pointer against the upright box
// around them, edges included. With a centre of (0, 0) and a size of (4, 2) the corners are (-2,
// -1), (-2, 1), (2, -1) and (2, 1) in the weapon's own space. A tilted weapon gets a somewhat
// larger box than its rectangle. Without a main camera the answer is false, so no weapon starts
// firing.
bool GunBehaviour::Inside() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const Vector3 pointer = engine::Input::mousePosition();
    // Inverted infinities let the first corner set all four limits, wherever it lies on the
    // screen.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            Vector3 corner{hitCentre.x + sx * hitSize.x, hitCentre.y + sy * hitSize.y, 0};
            Vector3 s = cam->WorldToScreenPoint(transform()->TransformPoint(corner));
            minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
        }
    return pointer.x >= minX && pointer.x <= maxX && pointer.y >= minY && pointer.y <= maxY;
}

void GunBehaviour::Recoil() {
    // Held guns ask for this each frame, but a kick lasts 0.04 s, out and back at 0.02 s each. A
    // second tween started halfway would take the tilted angle as its starting point and return
    // there, leaving the weapon crooked.
    if (recoil_) return;
    recoil_ = true;
    // The tween can outlive the weapon, for instance when another one is chosen in mid-kick, so
    // the callback goes through a reference that turns null and not through this.
    engine::Ref<GunBehaviour> self = this;
    engine::DO::LocalRotate(transform(), {0, 0, 5}, 0.02f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([self] {
        if (auto* g = self.get()) g->recoil_ = false;
    });
}

void GunBehaviour::HeavyPulse() { kit::Buzz(kit::Haptic::HeavyImpact); }

// The flag selects only the strength; the duration is the shaker's own in both cases. With no
// shaker alive the shot goes on without a shake.
void GunBehaviour::Shake(bool shotgun) {
    if (auto* shaker = CameraShake_new::instance.get())
        shaker->Shake(shaker->duration, shotgun ? shaker->magnitide_ShotGun : shaker->magnitide);
}

engine::AudioSource* GunBehaviour::ShotOnce() {
    auto* gm = Manager();
    return gm ? gm->shotOnce.get() : nullptr;
}

engine::AudioSource* GunBehaviour::ReloadSound() {
    auto* gm = Manager();
    return gm ? gm->reload.get() : nullptr;
}

// Looks for the casing component on the weapon's own object, so a weapon without one can call this
// too.
void GunBehaviour::StopBurst() {
    if (auto* casings = gameObject()->GetComponent<bulletShooting>()) casings->StopBurst();
}

// Shakes through the camera's animator, while Shake moves the shaker's transform from a coroutine.
// A weapon's OnCamAnimation decides which of the two it uses.
void GunBehaviour::CamAnimShake() {
    if (auto* gm = Manager()) Trigger(gm->camAnim.get(), "shake");
}

void HeldGun::PlayParticles() { Play(fire.get()); }
void HeldGun::PlaySoundShoot() { Restart(ShotOnce()); }

// The result tells whether the name was known. Derived guns try their own names first and then
// pass the event on to this function, so an override that did not would lose the flash and the
// shot sound.
bool HeldGun::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent&) {
    if (fn == "PlayParticles") return PlayParticles(), true;
    if (fn == "PlaySoundShoot") return PlaySoundShoot(), true;
    return false;
}

// ---- the machine gun

void ShootMg::Update() {
    // There is no pause between shots: a held button fires one round per frame, so the rate of
    // fire follows the frame rate. At 60 frames a second 222 rounds last 3.7 s.
    if (Held() && Inside()) shootNew();
    // The release counts wherever the pointer is, so dragging off the weapon and letting go still
    // stops it. During a reload it is ignored, as StartReloading has already stopped the flame and
    // the burst.
    if (Released() && !isReloading) {
        ++count;
        StopShooting();
    }
}

void ShootMg::shootNew() {
    if (isReloading) return;
    // Tested before the shot, so the last round is fired normally and the reload begins with the
    // next attempt. A player who lets go exactly at the last round reloads at the next press.
    if (bullterCount >= kMagazine) {
        StartReloading();
        return;
    }
    Shoot();
    PlaySoundShoot();
}

void ShootMg::Shoot() {
    Recoil();
    // A bool and not a trigger, so the magazine keeps moving between shots until StopShooting or
    // StartReloading clears it.
    SetBool(MagazineAnimation.get(), "IsShooting", true);
    Log::Info("--Shoot");
    ++bullterCount;
    Trigger(anim.get(), "gun");
    Trigger(anim.get(), "magzine");
    HeavyPulse();
    Shake();
    PlayOnce(ShotOnce());
}

void ShootMg::StopShooting() {
    SetBool(MagazineAnimation.get(), "IsShooting", false);
    Stop(fire.get());
    // A trigger stays set until the animator uses it up. One left over from the last frame of fire
    // would play another shot after the release.
    if (anim) anim->ResetTrigger("gun");
    timer = 0;
    StopBurst();
    Log::Info("Shooting stopped");
}

void ShootMg::StartReloading() {
    Trigger(MagazineAnimation.get(), "IsReload");
    SetBool(MagazineAnimation.get(), "IsShooting", false);
    if (auto* r = ReloadSound()) r->Play();
    isReloading = true;
    Trigger(anim.get(), "reload");
    Stop(fire.get());
    count = 0;
    StopBurst();
    Log::Info("Reloading");
    // bullterCount keeps its full value until this runs, and isReloading is what holds shots back
    // meanwhile. The flag falls last, once the counters are ready for a new magazine.
    Invoke("ResetReloadingState", 1.f, [this] {
        bullterCount = 0;
        timer = 0;
        isReloading = false;
    });
}

// Decides by the time gathered in timer. Up to 1.5 s it fires while count is below 15 and reloads
// otherwise; between 1.5 s and 5 s it zeroes count and keeps firing; from 5 s on it reloads. Time
// is added during a reload as well, but the reload's end sets timer back to 0.
void ShootMg::HandleShooting() {
    timer += Time::deltaTime();
    if (isReloading) return;
    if (timer <= 1.5f) {
        Log::Info("Shooting: " + std::to_string(count));
        if (count < 15)
            Shoot();
        else
            StartReloading();
    } else if (timer >= 5.f) {
        StartReloading();
    } else {
        Log::Info("Shooting continue");
        count = 0;
        Shoot();
    }
}

// ---- the timed-shot rifle

void Shooting::Update() {
    // isShooting keeps one timed shot under way at a time. Without it a held button would start
    // another coroutine each frame and the pause between rounds would be lost.
    if (Held() && Inside() && !isShooting) StartCoroutine(TimedShot());
    if (Released() && !isReloading) {
        ++count;
        StopShooting();
    }
}

// The weapon kicks at once and the round follows 0.15 s later. isShooting must be set before the
// wait, since Update looks at it in the next frame. The button is not read again, so a release
// during the wait does not take the round back, but a reload begun by then does, because shootNew
// returns early.
engine::Routine Shooting::TimedShot() {
    Recoil();
    isShooting = true;
    co_await engine::WaitForSeconds(0.15f);
    shootNew();
    isShooting = false;
}

void Shooting::shootNew() {
    if (isReloading) return;
    if (bullterCount >= kMagazine) {
        StartReloading();
        return;
    }
    Shoot();
    PlaySoundShoot();
}

// Unlike the other held guns this one does not kick here, as TimedShot has done so already. The
// camera shake is left to the animation's OnCamAnimation event.
void Shooting::Shoot() {
    ++bullterCount;
    Log::Info("------Shoot....");
    Trigger(anim.get(), "gun");
    HeavyPulse();
}

void Shooting::StopShooting() {
    Stop(fire.get());
    if (anim) anim->ResetTrigger("gun");
    timer = 0;
    StopBurst();
}

void Shooting::StartReloading() {
    isReloading = true;
    Trigger(anim.get(), "reload");
    // Stays true for the whole reload and is cleared by the callback below, so both have to change
    // together; the "reload" trigger only marks the start.
    SetBool(anim.get(), "reload_2", true);
    Log::Info("--StartReloading");
    Stop(fire.get());
    Play(smoke.get());
    count = 0;
    StopBurst();
    PlaySoundReload();
    Invoke("ResetReloadingState", 0.5f, [this] {
        bullterCount = 0;
        timer = 0;
        isReloading = false;
        SetBool(anim.get(), "reload_2", false);
    });
}

// Works by time like the machine gun's, with a first stretch of 1.2 s and up to 10 counted
// releases: a count of 10 still fires, 11 reloads.
void Shooting::HandleShooting() {
    timer += Time::deltaTime();
    if (isReloading) return;
    if (timer <= 1.2f) {
        Log::Info("Shooting: " + std::to_string(count));
        if (count <= 10) {
            Log::Info("Shooting once");
            Shoot();
            PlaySoundShoot();
        } else {
            StartReloading();
        }
    } else if (timer >= 5.f) {
        StartReloading();
    } else {
        Log::Info("Shooting continue");
        if (auto* gm = Manager()) Restart(gm->shooting.get());
        count = 0;
        Shoot();
    }
}

void Shooting::PlaySoundReload() {
    if (auto* r = ReloadSound()) r->Play();
}

void Shooting::OnCamAnimation() { CamAnimShake(); }

bool Shooting::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent& e) {
    if (fn == "PlaySoundReload") return PlaySoundReload(), true;
    if (fn == "OnCamAnimation") return OnCamAnimation(), true;
    // Names not handled above belong to every held gun, such as PlayParticles and PlaySoundShoot.
    return HeldGun::OnAnimationEvent(fn, e);
}

// ---- the compact gun

void ShootingUzi::Update() {
    // One round per frame while held, as with the machine gun, and a release outside the weapon
    // stops it too.
    if (Held() && Inside()) shootNew();
    if (Released() && !isReloading) {
        ++count;
        StopShooting();
    }
}

void ShootingUzi::shootNew() {
    if (isReloading) return;
    if (bullterCount >= kMagazine) {
        StartReloading();
        return;
    }
    Shoot();
    PlaySoundShoot();
}

// Neither flash nor camera shake is started here; both come from animation events that the "gun"
// trigger leads to.
void ShootingUzi::Shoot() {
    Recoil();
    ++bullterCount;
    Trigger(anim.get(), "gun");
    HeavyPulse();
}

void ShootingUzi::StopShooting() {
    Stop(fire.get());
    if (anim) anim->ResetTrigger("gun");
    // timer measures a stretch of firing for the guns that use it, so each stop sets it back to 0.
    timer = 0;
    StopBurst();
    Log::Info("Shooting stopped");
}

void ShootingUzi::StartReloading() {
    isReloading = true;
    if (auto* r = ReloadSound()) r->Play();
    Trigger(anim.get(), "reload_3");
    SetBool(anim.get(), "reload_2", true);
    Stop(fire.get());
    Play(smoke.get());
    count = 0;
    StopBurst();
    Log::Info("Reloading");
    // The reload takes 0.5 s. The "reload_2" bool set above has to be cleared here, or the
    // animator would go on seeing a reload after the gun can fire again.
    Invoke("ResetReloadingState", 0.5f, [this] {
        bullterCount = 0;
        timer = 0;
        isReloading = false;
        SetBool(anim.get(), "reload_2", false);
    });
}

void ShootingUzi::OnCamAnimation() { CamAnimShake(); }

bool ShootingUzi::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent& e) {
    if (fn == "OnCamAnimation") return OnCamAnimation(), true;
    return HeldGun::OnAnimationEvent(fn, e);
}

// ---- the assault rifles

void Shooting_Riffle::Update() {
    // Worked out once, as both the shot and the release need it. Here, unlike in the other held
    // guns, a release counts only inside the area: after dragging off and letting go, StopShooting
    // is not called and the flame and the burst are left as they are.
    const bool inside = Inside();
    if (Held() && inside) shootNew();
    if (Released() && !isReloading && inside) {
        ++count;
        StopShooting();
    }
}

void Shooting_Riffle::shootNew() {
    if (isReloading) return;
    if (bullterCount >= kMagazine) {
        StartReloading();
        return;
    }
    Shoot();
    PlaySoundShoot();
}

void Shooting_Riffle::Shoot() {
    Recoil();
    ++bullterCount;
    Trigger(anim.get(), "gun");
    HeavyPulse();
    // Each round starts a shake of its own, so steady fire has several running at once; ShakeStep
    // explains how they share the camera.
    GunBehaviour::Shake();
}

void Shooting_Riffle::StopShooting() {
    Stop(fire.get());
    if (anim) anim->ResetTrigger("gun");
    timer = 0;
    StopBurst();
    Log::Info("Shooting stopped");
}

void Shooting_Riffle::StartReloading() {
    isReloading = true;
    Trigger(anim.get(), "reload");
    Stop(fire.get());
    Play(smoke.get());
    count = 0;
    StopBurst();
    if (auto* r = ReloadSound()) r->Play();
    Log::Info("Reloading");
    // The guns sharing this class differ in reload time: 0.5 s with isGun_p90 set, 1 s without.
    Invoke("ResetReloadingState", isGun_p90 ? 0.5f : 1.f, [this] {
        bullterCount = 0;
        timer = 0;
        isReloading = false;
    });
}

void Shooting_Riffle::HandleShooting() {
    timer += Time::deltaTime();
    if (isReloading) return;
    if (timer <= 1.2f) {
        Log::Info("Shooting: " + std::to_string(count));
        if (count <= 10)
            Shoot();
        else
            StartReloading();
    } else if (timer >= 5.f) {
        StartReloading();
    } else {
        Log::Info("Shooting continue");
        count = 0;
        Shoot();
    }
}

void Shooting_Riffle::OnCamAnimation() { CamAnimShake(); }

bool Shooting_Riffle::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent& e) {
    if (fn == "OnCamAnimation") return OnCamAnimation(), true;
    return HeldGun::OnAnimationEvent(fn, e);
}

// ---- the pistol

void ShootPistol::Update() {
    // One round per press, with no pause between them except the reload. The press that finds the
    // magazine empty only starts the reload and fires nothing: with 11 rounds that is the twelfth.
    if (!Pressed() || !Inside() || isReloading) return;
    if (count >= kMagazine)
        StartReloading();
    else
        Shoot();
}

void ShootPistol::Shoot() {
    Recoil();
    // Flash and sound are started here, because this class answers just one animation event and
    // PlaySoundShoot is not it. Overlapping play keeps quick presses from cutting off the shot
    // before.
    PlayOnce(ShotOnce());
    Trigger(anim.get(), "shoot");
    Play(fire.get());
    HeavyPulse();
    ++count;
    Log::Info(std::to_string(count));
}

void ShootPistol::StartReloading() {
    if (auto* r = ReloadSound()) r->Play();
    Trigger(anim.get(), "reloader");
    Stop(fire.get());
    Play(smoke.get());
    // Zeroed at once, so from here on isReloading alone holds back presses for the 2 s.
    count = 0;
    isReloading = true;
    Invoke("ResetReloadingState", 2.f, [this] { isReloading = false; });
}

// Goes to the shaker and not to the camera's animator, though the moment still comes from the
// animation.
void ShootPistol::OnCamAnimation() { GunBehaviour::Shake(); }

bool ShootPistol::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent&) {
    if (fn == "OnCamAnimation") return OnCamAnimation(), true;
    return false;
}

// ---- the pump shotgun

engine::Ref<Shooting_SG> Shooting_SG::Instance;

void Shooting_SG::Awake() { Instance = this; }

void Shooting_SG::OnDestroy() {
    // Another shotgun may have set Instance in its Awake before this one is destroyed; clearing
    // without the test would wipe out the newer one.
    if (Instance.get() == this) Instance = nullptr;
}

void Shooting_SG::Update() {
    if (Pressed() && Inside() && IsShootAvailable) Shoot();
}

void Shooting_SG::Shoot() {
    Recoil();
    // Lowered here and raised again by __IsShootAvailable, which the animation calls when the pump
    // is done. That event is therefore needed for a second shot; no timer stands in for it.
    IsShootAvailable = false;
    GunBehaviour::Shake(true);
    Play(fire1.get());
    Play(fire2.get());
    // Flash, shake and kick come at once, the animation 0.12 s later. The blast is an event of
    // that animation, so it is heard after the flash.
    Invoke("_Shoot", 0.12f, [this] { Trigger(anim.get(), "shoot"); });
    HeavyPulse();
}

void Shooting_SG::ReloadSound() {
    // The method of the same name in this class hides the base one, which returns the source, so
    // the call has to name GunBehaviour.
    if (auto* r = GunBehaviour::ReloadSound()) r->Play();
}

void Shooting_SG::FireSound() {
    if (shotGunFire) shotGunFire->Play();
}

void Shooting_SG::__TurnOffBullets() {
    // A zero scale hides the shells while their objects stay active and their references valid,
    // and __TurnONBullets only has to restore the scale.
    for (auto& b : _Bullets)
        if (b) b->SetLocalScale(Vector3::zero);
}

void Shooting_SG::__TurnONBullets() {
    for (auto& b : _Bullets)
        if (b) b->SetLocalScale(Vector3::one);
}

void Shooting_SG::__IsShootAvailable() { IsShootAvailable = true; }

bool Shooting_SG::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent&) {
    if (fn == "ReloadSound") return ReloadSound(), true;
    if (fn == "FireSound") return FireSound(), true;
    if (fn == "__TurnOffBullets") return __TurnOffBullets(), true;
    if (fn == "__TurnONBullets") return __TurnONBullets(), true;
    if (fn == "__IsShootAvailable") return __IsShootAvailable(), true;
    return false;
}

// ---- the water pistol

void ShootingToyGun::OnEnable() {
    // Squirt moves the jet away from its place, so the start is remembered here, before the first
    // shot.
    if (Fire) initialPosition = Fire->localPosition();
}

void ShootingToyGun::Update() {
    if (Pressed() && Inside() && IsShootAllowed && !shooting) {
        // Lowered before the coroutine starts, so no second squirt can begin until Squirt raises
        // it again 2 s later.
        IsShootAllowed = false;
        StartCoroutine(Squirt());
    }
    // The animation's restart blocks a press for the one frame after it.
    shooting = false;
}

engine::Routine ShootingToyGun::Squirt() {
    Recoil();
    GunBehaviour::Shake();
    if (engine::Transform* jet = Fire.get()) {
        // Put back before it is shown, since the last flight left it at jetReach and it would
        // otherwise appear there.
        jet->SetLocalPosition(initialPosition);
        jet->gameObject()->SetActive(true);
        // The weapon and its jet may be gone before the 0.6 s are over, so the callback holds a
        // reference to test and not a bare pointer.
        engine::Ref<engine::GameObject> jetObject = jet->gameObject();
        engine::DO::LocalMoveX(jet, jetReach, 0.6f).OnComplete([jetObject] {
            if (auto* j = jetObject.get()) j->SetActive(false);
        });
    }
    Trigger(anim.get(), "shoot");
    HeavyPulse();
    shooting = false;
    // Counted from the start of the squirt. As the flight takes 0.6 s of the 2 s, the earlier
    // tween has hidden the jet well before the next squirt shows it again.
    co_await engine::WaitForSeconds(2.f);
    IsShootAllowed = true;
}

void ShootingToyGun::PlayParticles() {
    timer = 0;
    Play(water.get());
    if (auto* gm = Manager()) Restart(gm->waterSpray.get());
}

void ShootingToyGun::RestartAnimation() { shooting = true; }

void ShootingToyGun::OnCamAnimation() { CamAnimShake(); }

bool ShootingToyGun::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent&) {
    if (fn == "PlayParticles") return PlayParticles(), true;
    if (fn == "RestartAnimation") return RestartAnimation(), true;
    if (fn == "OnCamAnimation") return OnCamAnimation(), true;
    return false;
}

// ---- the taser

void ShootingTaser::Start() {
    // A source set on the weapon wins; the manager's is only the fallback. With neither, Update
    // runs the arc without sound.
    if (!electricSound)
        if (auto* gm = Manager()) electricSound = gm->electric;
}

void ShootingTaser::Update() {
    if (Held() && Inside()) {
        Log::Info("shoot lazer on");
        if (Lazer) Lazer->SetActive(true);
        // Update comes here in each frame of a hold, so the hum is started only when silent;
        // otherwise it would begin anew every frame.
        if (electricSound && !electricSound->isPlaying()) electricSound->Play();
        HeavyPulse();
    }
    // Only the release switches the arc and the hum off, wherever the pointer is by then. Moving
    // off the weapon with the button down leaves both on until that moment.
    if (Released()) {
        Log::Info("shoot lazer off");
        if (Lazer) Lazer->SetActive(false);
        if (electricSound && electricSound->isPlaying()) electricSound->Stop();
    }
}

// ---- the shaker

engine::Ref<CameraShake_new> CameraShake_new::instance;

void CameraShake_new::Awake() {
    instance = this;
    if (!camTransform) camTransform = transform();
}

void CameraShake_new::OnEnable() {
    if (camTransform) restPosition_ = camTransform->localPosition();
    // Update counts shakeDuration down to zero, so the full value is kept here to refill it
    // afterwards.
    restDuration_ = shakeDuration;
}

void CameraShake_new::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void CameraShake_new::Update() {
    if (!shaketrue) return;
    if (engine::Transform* cam = camTransform.get()) {
        while (shakeDuration > 0) {
            const Vector3 to = restPosition_ + engine::Random::insideUnitSphere() * shakeAmount;
            // The step covers 3 * deltaTime of the way to the random point, 0.05 at 60 frames a
            // second. The cap matters for frames longer than a third of a second, which would
            // otherwise overshoot it.
            cam->SetLocalPosition(Vector3::Lerp(cam->localPosition(), to, std::min(1.f, 3.f * Time::deltaTime())));
            shakeDuration -= Time::deltaTime() * decreaseFactor;
            if (Time::deltaTime() * decreaseFactor <= 0) break;  // a stopped clock must not hang the frame
        }
        cam->SetLocalPosition(restPosition_);
    }
    // Refilled because the loop above has used it up; without this the next request through
    // shaketrue would find nothing left to run.
    shakeDuration = restDuration_;
    shaketrue = false;
}

void CameraShake_new::shakecamera() { Shake(duration, magnitide); }
void CameraShake_new::shakecamera_ShotGun() { Shake(duration, magnitide_ShotGun); }

void CameraShake_new::Shake(float seconds, float magnitude) { StartCoroutine(ShakeStep(seconds, magnitude)); }

// Puts the camera at a random offset each frame, at most 0.3 * magnitude per axis: a magnitude of
// 0.5 gives 0.15 at the most. Several of these can run together. Each writes the whole position,
// so offsets replace one another and do not add up, and a strong burst cannot carry the camera
// away.
engine::Routine CameraShake_new::ShakeStep(float seconds, float magnitude) {
    ++running_;
    float elapsed = 0;
    while (elapsed < seconds) {
        const float r1 = engine::Random::Range(-0.3f, 0.3f), r2 = engine::Random::Range(-0.3f, 0.3f);
        transform()->SetLocalPosition({r1 * magnitude, r2 * magnitude, kRestZ});
        elapsed += Time::deltaTime();
        co_await engine::NextFrame();
    }
    // Written as a fixed position and not as one remembered at the start, since a shake that began
    // during another would remember a displaced camera. If others are still running, they move it
    // again at their next step.
    transform()->SetLocalPosition({0, 0, kRestZ});
    --running_;
}

// ---- casings

engine::Ref<bulletShooting> bulletShooting::ins;

void bulletShooting::Awake() { ins = this; }

// Empties only the list; the casings themselves are not destroyed here and end on their own.
void bulletShooting::OnEnable() { AllBullets.clear(); }

void bulletShooting::OnDestroy() {
    // Clears ins only while it still points here, for the case that another weapon's Awake has
    // replaced it already.
    if (ins.get() == this) ins = nullptr;
}

// Gives an active copy of the template as a child of this object, or null with a warning if there
// is no template. The copy is not in AllBullets yet; the caller adds it.
engine::GameObject* bulletShooting::NewCasing() {
    if (!Bullet) {
        Log::Warning("[bulletShooting] no casing template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(Bullet.get(), transform());
    copy->SetActive(true);
    // Casings that are gone leave the list, so it holds only those in flight.
    std::erase_if(AllBullets, [](const engine::Ref<engine::GameObject>& b) { return !b; });
    return copy;
}

void bulletShooting::PrefabInstantiate() {
    engine::GameObject* copy = NewCasing();
    if (!copy) return;
    instantiatedPrefab = copy;
    // Two ways for a casing to leave: with IsSnipper set, code throws it along an arc and adds the
    // shake and the shot sound here; otherwise its own animator carries it, and shake and sound
    // are left to the weapon.
    if (IsSnipper) {
        if (BulletTransformPosition) copy->transform()->SetLocalPosition(BulletTransformPosition->localPosition());
        Throw(copy);
        GunBehaviour::Shake();
        if (auto* gm = Manager()) PlayOnce(gm->shotOnce.get());
    } else if (auto* a = copy->GetComponent<engine::Animator>()) {
        // Enabled before the trigger is set, so a template whose animator is switched off still
        // yields a casing that moves.
        a->SetEnabled(true);
        a->SetTrigger("bullet-shoot");
    }
    copy->name = std::to_string(i);
    ++i;
    AllBullets.push_back(copy);
}

void bulletShooting::Throw(engine::GameObject* casing) {
    auto* mover = casing->GetComponent<ProjectileMover_GunSim>();
    if (!mover) return;
    const Vector3 at = transform()->localPosition();
    // The smaller and the larger bound are sorted out first, so a range may be entered either way
    // round: (2, -1) gives offsets from -1 to 2. They are added to this object's own local
    // position.
    const float x = at.x + engine::Random::Range(std::min(Range_X.x, Range_X.y), std::max(Range_X.x, Range_X.y));
    const float y = at.y + engine::Random::Range(std::min(Range_Y.x, Range_Y.y), std::max(Range_Y.x, Range_Y.y));
    mover->MoveTo(x, y);
}

// Throws one casing and books its own next call after burstSeconds, so the burst goes on until
// StopBurst. The booking does not depend on the casing: the chain continues even when NewCasing
// returned null.
void bulletShooting::PrefabInstantiateBurst() {
    if (engine::GameObject* copy = NewCasing()) {
        instantiatedPrefab = copy;
        // Its animation carries it off and removes it at the end, as for a single casing.
        if (auto* a = copy->GetComponent<engine::Animator>()) {
            a->SetEnabled(true);
            a->SetTrigger("bullet-shoot");
        }
        AllBullets.push_back(copy);
    }
    bursting_ = true;
    // One chain at a time: a second start takes the place of the first.
    CancelInvoke("PrefabInstantiateBurst");
    Invoke("PrefabInstantiateBurst", burstSeconds, [this] { PrefabInstantiateBurst(); });
}

// Only the booked throw is cancelled; casings already in the air finish their flight and remove
// themselves.
void bulletShooting::StopBurst() {
    CancelInvoke("PrefabInstantiateBurst");
    bursting_ = false;
}

bool bulletShooting::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent&) {
    if (fn == "PrefabInstantiate") return PrefabInstantiate(), true;
    if (fn == "PrefabInstantiateBurst") return PrefabInstantiateBurst(), true;
    return false;
}

// ---- a casing's arc

void ProjectileMover_GunSim::Start() {
    // MoveTo can be called right after the copy is made, before Start has run. By then it has set
    // startPoint, and reading the position again could take a point on the arc for its beginning.
    if (!moving_) {
        const Vector3 p = transform()->localPosition();
        startPoint = {p.x, p.y};
    }
}

// The target is in the parent's space, like the start, which is read from the casing's position at
// this moment; a starting place therefore has to be set before the call.
void ProjectileMover_GunSim::MoveTo(float x, float y) {
    const Vector3 p = transform()->localPosition();
    startPoint = {p.x, p.y};
    endPoint = {x, y};
    elapsedTime = 0;
    moving_ = true;
    StartCoroutine(Arc());
}

// Moves along the straight line from start to end and lifts the casing by a half sine. From (0, 0)
// to (2, -1), half way gives x = 1 and y = -0.5 + height, with the turn at 122 degrees on its way
// from 22 to 222. With a duration of 0 the loop is skipped, so nothing is divided by it.
engine::Routine ProjectileMover_GunSim::Arc() {
    engine::Transform* t = transform();
    const float z = t->localPosition().z;
    while (elapsedTime < duration) {
        elapsedTime += Time::deltaTime();
        // The last step usually passes the end, giving for example u = 1.02. The clamp keeps line
        // and turn from running on, while the sine takes the raw value and dips slightly below
        // zero.
        const float u = elapsedTime / duration, c = std::clamp(u, 0.f, 1.f);
        t->SetLocalPosition(
            {startPoint.x + (endPoint.x - startPoint.x) * c,
             startPoint.y + (endPoint.y - startPoint.y) * c + height * std::sin(std::numbers::pi_v<float> * u), z});
        t->SetLocalEulerAngles({0, 0, 200 * c + 22});
        co_await engine::NextFrame();
    }
    // Sets the exact end, removing that small dip of the last step.
    t->SetLocalPosition({endPoint.x, endPoint.y, z});
    IsOn = true;
    moving_ = false;
    // A spent casing is gone once it lands, so a long burst leaves nothing behind.
    engine::Destroy(gameObject());
}

// ---- the casing's own end

void BulletHandler::DestroyBullet() {
    // This casing goes, not the shooter's newest one, which is still in the air.
    engine::Destroy(gameObject());
    Log::Info("Bullet destroyed");
}

bool BulletHandler::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent&) {
    if (fn == "DestroyBullet") return DestroyBullet(), true;
    return false;
}

// ---- the scale-in

void EnablerGunNew::OnEnable() {
    // The full size is read only the first time. If the weapon were hidden while still growing, a
    // second reading would take the half-grown scale for the full one, and it would stay small
    // from then on.
    if (!remembered_) {
        scale_ = transform()->localScale();
        remembered_ = true;
    }
    transform()->SetLocalScale(Vector3::zero);
    grow_ = engine::DO::Scale(transform(), scale_, seconds);
}

// ---- the taser's arc

void ArcFlicker::Update() {
    if (!arc || frames.empty()) return;
    // The upper bound is exclusive for whole numbers: with 3 frames the index is 0, 1 or 2. The
    // same picture can come twice in a row, and the random flip below then still varies it half
    // the time.
    arc->SetSprite(frames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(frames.size())))]);
    arc->flipY = engine::Random::Range(0, 2) == 1;
}

}  // namespace games::gunsimulator
