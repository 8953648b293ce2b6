// The gun simulator's tree, its designer data, its icon and its registration.
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "games/action/gunsimulator/gunsimulator.h"
#include "games/action/gunsimulator/gunsimulator_art.h"
#include "games/action/gunsimulator/weapons.h"
#include "games/common/kit.h"

namespace games::gunsimulator {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Param = engine::AnimatorControllerParameterType;
namespace ui = engine::ui;

// Half of the 19.2-unit height of the Range backdrop in BuildWorld, so the backdrop's size has to
// change along with this value.
constexpr float kCameraSize = 9.6f;
// The 10.24-unit weapon picture shrinks to about 8.4 units, which fits inside the 10.8-unit width
// of the range.
constexpr float kWeaponScale = 0.82f;
const Vector3 kWeaponsAt{-0.3f, 2.2f, 0};

// A point of a weapon's picture (pixels) in the weapon's own units.
Vector3 Local(Vector2 px, float z = 0) {
    // Moves the origin from the picture's corner to its centre, at 100 pixels per unit. Pixel
    // (760, 292) becomes (2.48, 0.36). The divisor must match the one used for the Body size in
    // BuildWeapon, or muzzle, port and hit area drift off the drawing.
    return {(px.x - art::kPictureWidth / 2) / 100.f, (px.y - art::kPictureHeight / 2) / 100.f, z};
}

// ---- animations: the designer's clips and state machines, built once

std::shared_ptr<AnimationClip> FireClip(bool camShake) {
    // One short recoil shared by the controllers from HeldController. The flag adds the camera
    // event and changes the clip's name, nothing else.
    auto clip = AnimationClip::Create(camShake ? "FireShake" : "Fire");
    // The barrel points right, so a negative x is the kick backwards. The Body rests at x 0, and
    // the curve ends there, so repeated shots do not push it away.
    clip->SetCurve<engine::Transform>("Body", "localPosition.x", AnimationCurve{{0, -0.12f}, {0.06f, 0}});
    clip->SetCurve<engine::Transform>("Magazine", "localPosition.x", AnimationCurve{{0, -0.12f}, {0.06f, 0}});
    // BuildWeapon creates the Flash at scale 0, and this curve is what makes it visible. The last
    // key has to return to 0, or the flash would stay on the muzzle after the shot.
    for (const char* axis : {"localScale.x", "localScale.y"})
        clip->SetCurve<engine::Transform>("Flash", axis, AnimationCurve{{0, 1.1f}, {0.035f, 0.7f}, {0.06f, 0}});
    // The events are method names held in plain strings, so the compiler does not notice when a
    // method is renamed. Both sit at time 0, so particles and casing start with the kick.
    clip->AddEvent({0, "PlayParticles"});
    clip->AddEvent({0, "PrefabInstantiate"});
    if (camShake) clip->AddEvent({0, "OnCamAnimation"});
    // Equal to the last curve key. The Fire state leaves at exit time 1, so this length also sets
    // how long it takes to return to Idle.
    clip->SetLength(0.06f);
    return clip;
}

// The magazine drops out, a fresh one comes up; the body tips back and forth meanwhile.
std::shared_ptr<AnimationClip> ReloadClip(float seconds, Vector3 magazine) {
    // Key times are fractions of the requested length, so one shape serves several speeds. At 1
    // second the magazine is down at 0.3, waits until 0.55 and is back at 0.85; at half a second
    // these become 0.15, 0.275 and 0.425.
    auto clip = AnimationClip::Create("Reload");
    const float s = seconds;
    // The curve writes an absolute local position, hence the keys are built from the magazine's
    // resting y and end on it. The drop of 3.2 units equals the full height of a magazine picture.
    clip->SetCurve<engine::Transform>(
        "Magazine", "localPosition.y",
        AnimationCurve{
            {0, magazine.y}, {0.3f * s, magazine.y - 3.2f}, {0.55f * s, magazine.y - 3.2f}, {0.85f * s, magazine.y}});
    clip->SetCurve<engine::Transform>("Body", "localEulerAngles.z",
                                      AnimationCurve{{0, 0}, {0.25f * s, 8}, {0.8f * s, 8}, {s, 0}});
    // Magazine is a sibling of Body, not its child, so it does not inherit the tilt. It needs the
    // same keys as the Body curve to stay aligned; change both together.
    clip->SetCurve<engine::Transform>("Magazine", "localEulerAngles.z",
                                      AnimationCurve{{0, 0}, {0.25f * s, 8}, {0.8f * s, 8}, {s, 0}});
    clip->SetLength(s);
    return clip;
}

// Builds the state machine for the machine gun, the timed rifles, the Uzi kind and the rifles.
// They differ in the camera event, the name of the reload trigger and the reload time.
std::shared_ptr<AnimatorController> HeldController(const std::string& name, bool camShake, const char* reloadTrigger,
                                                   float reloadSeconds, Vector3 magazine) {
    auto c = AnimatorController::Create(name);
    // The caller's reloadTrigger has to be one of these names, because the Reload transition below
    // is keyed on it. The weapons pass "reload" or "reload_3".
    for (const char* t : {"gun", "magzine", "reload", "reload_3", "shoot"}) c->AddParameter(t, Param::Trigger);
    c->AddParameter("reload_2", Param::Bool);
    c->AddState("Idle");
    c->AddState("Fire", FireClip(camShake)).AddTransition("Idle").ExitTime(1);
    c->AddState("Reload", ReloadClip(reloadSeconds, magazine)).AddTransition("Idle").ExitTime(1);
    auto& layer = c->baseLayer();
    // Starting from any state lets a reload or a new shot cut in without waiting for the running
    // clip to go back to Idle.
    layer.AddAnyStateTransition("Reload").When(reloadTrigger);
    layer.AddAnyStateTransition("Fire").When("gun");
    return c;
}

// The pistol has its own trigger names, "shoot" and "reloader", so it cannot share HeldController.
// Its kick is about twice as deep and twice as long, and its reload takes 2 seconds.
std::shared_ptr<AnimatorController> PistolController(Vector3 magazine) {
    auto c = AnimatorController::Create("Pistol");
    c->AddParameter("shoot", Param::Trigger);
    c->AddParameter("reloader", Param::Trigger);
    auto shoot = AnimationClip::Create("PistolShoot");
    shoot->SetCurve<engine::Transform>("Body", "localPosition.x", AnimationCurve{{0, -0.25f}, {0.12f, 0}});
    shoot->SetCurve<engine::Transform>("Magazine", "localPosition.x", AnimationCurve{{0, -0.25f}, {0.12f, 0}});
    // The flash is gone at 0.08 seconds, before the body has settled at 0.12 and well before the
    // clip ends at 0.15.
    for (const char* axis : {"localScale.x", "localScale.y"})
        shoot->SetCurve<engine::Transform>("Flash", axis, AnimationCurve{{0, 0.9f}, {0.05f, 0.5f}, {0.08f, 0}});
    shoot->AddEvent({0, "OnCamAnimation"});
    // The casing leaves slightly after the kick begins, unlike in FireClip, where it leaves at
    // time 0.
    shoot->AddEvent({0.02f, "PrefabInstantiate"});
    shoot->SetLength(0.15f);
    c->AddState("Idle");
    c->AddState("Shoot", shoot).AddTransition("Idle").ExitTime(1);
    c->AddState("Reload", ReloadClip(2, magazine)).AddTransition("Idle").ExitTime(1);
    c->baseLayer().AddAnyStateTransition("Reload").When("reloader");
    c->baseLayer().AddAnyStateTransition("Shoot").When("shoot");
    return c;
}

// After the blast the fore-end racks back and forward, the shells on the side are shuffled, and the
// gun is armed again at the end.
std::shared_ptr<AnimatorController> ShotgunController(Vector3 pump) {
    // The whole cycle of one shot is a single 0.6-second clip, and its events drive the gun's
    // logic. Moving a key or an event therefore changes the rate of fire as well as the look.
    auto c = AnimatorController::Create("ShotGun");
    c->AddParameter("shoot", Param::Trigger);
    auto rack = AnimationClip::Create("ShotGunPump");
    // Absolute x keys built around the resting place of the fore-end. With the 2.48 passed by
    // BuildWeapon it stays there until 0.2, reaches 1.38 at 0.34 and is home again at 0.5.
    rack->SetCurve<engine::Transform>(
        "Pump", "localPosition.x", AnimationCurve{{0, pump.x}, {0.2f, pump.x}, {0.34f, pump.x - 1.1f}, {0.5f, pump.x}});
    rack->SetCurve<engine::Transform>("Body", "localEulerAngles.z", AnimationCurve{{0, 0}, {0.05f, 6}, {0.2f, 0}});
    // The events follow the movement: the blast at 0, the rack sound as the fore-end starts back
    // at 0.2, the side shells hidden and shown around the stroke, and readiness last.
    rack->AddEvent({0, "FireSound"});
    rack->AddEvent({0.2f, "ReloadSound"});
    rack->AddEvent({0.3f, "__TurnOffBullets"});
    rack->AddEvent({0.34f, "PrefabInstantiate"});  // the spent shell flies out as the pump comes back
    rack->AddEvent({0.5f, "__TurnONBullets"});
    // This event lies on the very last instant of the clip. If the length below is shortened
    // without moving it, the gun may not be armed again.
    rack->AddEvent({0.6f, "__IsShootAvailable"});
    rack->SetLength(0.6f);
    c->AddState("Idle");
    c->AddState("Pump", rack).AddTransition("Idle").ExitTime(1);
    c->baseLayer().AddAnyStateTransition("Pump").When("shoot");
    return c;
}

// The toy gun has neither a reload state nor a Flash curve; its visible effects are the jet and
// the droplets set up in BuildWeapon.
std::shared_ptr<AnimatorController> ToyGunController() {
    auto c = AnimatorController::Create("ToyGun");
    c->AddParameter("shoot", Param::Trigger);
    auto squirt = AnimationClip::Create("ToyGunSquirt");
    squirt->SetCurve<engine::Transform>("Body", "localPosition.x", AnimationCurve{{0, -0.1f}, {0.1f, 0}});
    squirt->SetCurve<engine::Transform>("Body", "localScale.y", AnimationCurve{{0, 0.96f}, {0.12f, 1}});
    squirt->AddEvent({0, "PlayParticles"});
    squirt->AddEvent({0, "OnCamAnimation"});
    // The body is at rest again by 0.12 seconds, but the clip runs on to 0.6 so that this event
    // closes the squirt. The gap sets the pace of repeated squirts.
    squirt->AddEvent({0.6f, "RestartAnimation"});
    squirt->SetLength(0.6f);
    c->AddState("Idle");
    c->AddState("Squirt", squirt).AddTransition("Idle").ExitTime(1);
    c->baseLayer().AddAnyStateTransition("Squirt").When("shoot");
    return c;
}

// A spent casing kicks up out of the port, tumbles and drops away below the weapon, then is gone.
std::shared_ptr<AnimatorController> CasingController() {
    // The curves move the child named "Shell" and leave the casing's root alone, so the
    // ProjectileMover_GunSim on the root and this tumble work on separate transforms.
    auto c = AnimatorController::Create("Casing");
    c->AddParameter("bullet-shoot", Param::Trigger);
    auto eject = AnimationClip::Create("CasingEject");
    eject->SetCurve<engine::Transform>("Shell", "localPosition.x", AnimationCurve{{0, 0}, {0.55f, -2.6f}});
    eject->SetCurve<engine::Transform>("Shell", "localPosition.y",
                                       AnimationCurve{{0, 0}, {0.15f, 1.3f}, {0.3f, 1.1f}, {0.55f, -4.5f}});
    // From 20 to 740 degrees is 720, exactly two full turns in the 0.55 seconds of flight.
    eject->SetCurve<engine::Transform>("Shell", "localEulerAngles.z", AnimationCurve::Linear(0, 20, 0.55f, 740));
    eject->AddEvent({0.55f, "DestroyBullet"});
    eject->SetLength(0.55f);
    c->AddState("Wait");
    // Eject has no transition back to Wait: a casing flies once, and the DestroyBullet event at
    // the end of the clip finishes it.
    c->AddState("Eject", eject);
    c->baseLayer().AddAnyStateTransition("Eject").When("bullet-shoot");
    return c;
}

// A jolt for the camera rig. The empty path means the object that carries the animator, which is
// the rig and not the camera below it.
std::shared_ptr<AnimatorController> CameraController() {
    auto c = AnimatorController::Create("GunCamera");
    c->AddParameter("shake", Param::Trigger);
    auto jolt = AnimationClip::Create("CameraJolt");
    // Both axes begin and end at 0, the rig's resting x and y, so a jolt leaves no offset behind.
    // The rig's z of -10 is not animated and stays as set.
    jolt->SetCurve<engine::Transform>(
        "", "localPosition.x", AnimationCurve{{0, 0}, {0.04f, 0.12f}, {0.09f, -0.08f}, {0.15f, 0.03f}, {0.2f, 0}});
    jolt->SetCurve<engine::Transform>("", "localPosition.y",
                                      AnimationCurve{{0, 0}, {0.05f, 0.1f}, {0.12f, -0.05f}, {0.2f, 0}});
    jolt->SetLength(0.2f);
    c->AddState("Still");
    c->AddState("Jolt", jolt).AddTransition("Still").ExitTime(1);
    c->baseLayer().AddAnyStateTransition("Jolt").When("shake");
    return c;
}

// ---- effects

std::shared_ptr<engine::Material> ParticleMaterial(std::shared_ptr<engine::Sprite> sprite) {
    // Makes a new material for each call and reads the sprite at once, so the sprite must not be
    // null.
    auto mat = engine::Material::Create("Particles/Alpha");
    mat->SetTexture("_MainTex", sprite->texture());
    return mat;
}

// Settings for AddSpray. With rate and burst both left at 0 nothing is emitted, so a caller sets
// one of them. Callers use designated initializers, which C++ accepts only in declaration order;
// reordering the fields breaks those calls.
struct Spray {
    float seconds = 0.1f, rate = 0, lifetime = 0.2f, speed = 6, size = 0.2f, gravity = 0, angle = 15;
    int burst = 0, max = 60;
    bool loop = false;
    Color colour = Color::white;
};

// Builds a particle child that fires along the barrel and returns it silent, so that the gun can
// keep the pointer and play it. The order argument decides whether it is drawn above or below the
// weapon's sprites.
engine::ParticleSystem* AddSpray(engine::Transform* parent, const char* name, Vector3 at,
                                 std::shared_ptr<engine::Sprite> sprite, const Spray& s, int order) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = s.seconds;
    ps->main.loop = s.loop;
    // Without this the spray would go off as soon as the weapon appears, before a shot.
    ps->main.playOnAwake = false;
    // Lifetime, speed and size vary between 60 and 100 percent of the given value, so particles do
    // not move in step. A lifetime of 0.9 gives 0.54 to 0.9 seconds.
    ps->main.startLifetime = engine::MinMaxCurve(s.lifetime * 0.6f, s.lifetime);
    ps->main.startSpeed = engine::MinMaxCurve(s.speed * 0.6f, s.speed);
    ps->main.startSize = engine::MinMaxCurve(s.size * 0.6f, s.size);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.startColor = s.colour;
    ps->main.gravityModifier = s.gravity;
    // In world space, particles already in the air stay on their course when the weapon recoils or
    // tilts.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // The cap has to exceed the number alive at once. Sparks at 240 per second living up to 0.12
    // seconds make at most about 29, well below the default of 60.
    ps->main.maxParticles = s.max;
    ps->emission.rateOverTime = s.rate;
    if (s.burst > 0) ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, static_cast<float>(s.burst))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = s.angle;
    ps->shape.radius = 0.05f;
    ps->shape.rotation = {0, 90, 0};  // along the barrel, to the right
    ps->colorOverLifetime.enabled = true;
    engine::Gradient fade;
    // The colour keys stay white and only alpha falls from 1 to 0, so a particle keeps its start
    // colour and fades out by the end of its life.
    fade.SetKeys({{Color::white, 0.f}, {Color::white, 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
    ps->colorOverLifetime.color = engine::MinMaxGradient(fade);
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSharedMaterial(ParticleMaterial(std::move(sprite)));
    r->sortingOrder = order;
    return ps;
}

// ---- the weapons

enum class Kind { MachineGun, TimedRifle, Uzi, Rifle, Pistol, ShotGun, Taser, ToyGun };
// What BuildWeapon has to know beyond the picture. The p90 flag matters to the Rifle kind alone:
// it halves the reload time and is passed on to the gun.
struct WeaponData {
    Kind kind;
    bool p90 = false;
};
// Indexed by art::Weapon, so the rows must keep the order of that enum. A missing last row would
// compile and silently become a MachineGun, the first value of Kind.
const WeaponData kWeapons[art::kWeaponCount] = {
    {Kind::Rifle},        // AK47
    {Kind::MachineGun},   // machine gun
    {Kind::TimedRifle},   // MK416: aimed single shots
    {Kind::Pistol},       // pistol
    {Kind::Rifle, true},  // P90
    {Kind::TimedRifle},   // the scoped rifle
    {Kind::ShotGun},      // shotgun
    {Kind::Taser},        // taser
    {Kind::Uzi},          // Tec9
    {Kind::ToyGun},       // toy gun
    {Kind::Uzi},          // Uzi
};

// The casing is a child of the weapon, so the port is given in the weapon's units and the casing
// shares its scale.
GameObject* CasingTemplate(engine::Transform* weapon, Vector3 port, bool shotgunShell) {
    auto* casing = GameObject::Create("Casing", weapon);
    casing->transform()->SetLocalPosition(port);
    // The shell is drawn upright, so it is turned by 90 degrees to lie along the barrel. The
    // ordinary casing is already wider than it is high.
    if (shotgunShell)
        kit::MakeSprite("Shell", casing->transform(), {0, 0, 0}, {0.3f, 0.75f}, art::Shell(), Color::white, 8)
            ->transform()
            ->SetLocalEulerAngles({0, 0, 90});
    else
        kit::MakeSprite("Shell", casing->transform(), {0, 0, 0}, {0.38f, 0.14f}, art::Casing(), Color::white, 8);
    auto* a = casing->AddComponent<engine::Animator>();
    a->SetRuntimeAnimatorController(CasingController());
    // Template state: the animator is off and so is the object. Switching a copy on is not enough
    // to make it fly; the animator must be enabled and "bullet-shoot" set.
    a->SetEnabled(false);
    casing->AddComponent<BulletHandler>();
    casing->AddComponent<ProjectileMover_GunSim>()->height = 2.f;
    casing->SetActive(false);
    return casing;
}

// Works for any gun class with anim, fire and smoke members. The pistol and the shotgun are wired
// by hand because their sprays differ.
template <class Gun>
Gun* AddHeldParts(GameObject* go, engine::Animator* anim, engine::ParticleSystem* fire, engine::ParticleSystem* smoke) {
    auto* gun = go->AddComponent<Gun>();
    gun->anim = anim;
    gun->fire = fire;
    gun->smoke = smoke;
    return gun;
}

// Assembles one complete weapon under the holder: pictures first, then the parts that depend on
// its kind, then the hit area and casings. The index is used unchecked and must lie between 0 and
// kWeaponCount - 1. Child names matter, since the animation curves find their targets by them.
GameObject* BuildWeapon(engine::Transform* holder, int w) {
    const art::WeaponShape& shape = art::Shape(w);
    const WeaponData& data = kWeapons[w];
    auto* go = GameObject::Create(std::string("Gun_") + shape.name, holder);
    auto* t = go->transform();
    t->SetLocalScale(Vector3::one * kWeaponScale);
    kit::MakeSprite("Body", t, {0, 0, 0}, {art::kPictureWidth / 100, art::kPictureHeight / 100}, art::Body(w),
                    Color::white, 4);
    const Vector3 magazine = Local(shape.magazine, -0.01f);
    // A weapon without a magazine picture still gets an empty object of that name, so the
    // "Magazine" curves have a target.
    if (auto mag = art::Magazine(w))
        kit::MakeSprite("Magazine", t, magazine, {art::kMagazineSize / 100, art::kMagazineSize / 100}, mag,
                        Color::white, 3);
    else
        GameObject::Create("Magazine", t)->transform()->SetLocalPosition(magazine);
    const Vector3 muzzle = Local(shape.muzzle, -0.02f);

    // Centred 1 unit ahead of the muzzle and 2.56 wide, the flash reaches 0.28 units back over the
    // barrel and leaves no gap.
    auto* flash =
        kit::MakeSprite("Flash", t, muzzle + Vector3{1.0f, 0, 0}, {2.56f, 2.56f}, art::MuzzleFlash(0), Color::white, 6);
    flash->transform()->SetLocalScale({0, 0, 1});
    auto* flicker = flash->gameObject()->AddComponent<ArcFlicker>();
    flicker->arc = flash;
    for (int f = 0; f < 3; ++f) flicker->frames.push_back(art::MuzzleFlash(f));

    // Stays null until the switch below assigns it, and is dereferenced right after. A new Kind
    // therefore needs a case that sets gun.
    auto* gun = static_cast<GunBehaviour*>(nullptr);
    // The taser has no state machine, so anim is null for it and its case must not use it.
    engine::Animator* anim = data.kind == Kind::Taser ? nullptr : go->AddComponent<engine::Animator>();
    const Vector3 port = Local(shape.port, -0.03f);
    // A lambda rather than a ready object, because calling it creates a child. Kinds that do not
    // call it get no such child.
    auto sparks = [&] {
        return AddSpray(t, "Fire", muzzle, art::Spark(),
                        {.seconds = 0.05f,
                         .rate = 240,
                         .lifetime = 0.12f,
                         .speed = 9,
                         .size = 0.18f,
                         .loop = true,
                         .colour = Color(1, 0.8f, 0.4f)},
                        7);
    };
    // The slightly negative gravity makes the smoke rise. A cap of 16 leaves room for two puffs of
    // 8 at once.
    auto smoke = [&] {
        return AddSpray(t, "Smoke", muzzle, art::Smoke(),
                        {.seconds = 0.3f,
                         .lifetime = 0.9f,
                         .speed = 1.2f,
                         .size = 0.9f,
                         .gravity = -0.05f,
                         .angle = 35,
                         .burst = 8,
                         .max = 16,
                         .colour = Color(1, 1, 1, 0.8f)},
                        5);
    };
    switch (data.kind) {
        case Kind::MachineGun: {
            anim->SetRuntimeAnimatorController(HeldController("MachineGun", false, "reload", 1, magazine));
            // C++ does not fix whether sparks() or smoke() runs first, so the order of the two
            // children may vary. Their explicit sorting orders, 7 and 5, keep the drawing the same
            // either way.
            auto* mg = AddHeldParts<ShootMg>(go, anim, sparks(), smoke());
            // The belt box has its own little state machine: it rattles while shooting and drops on a reload.
            auto* box = t->Find("Magazine");
            auto* ma = box->gameObject()->AddComponent<engine::Animator>();
            auto c = AnimatorController::Create("MachineGunBelt");
            c->AddParameter("IsShooting", Param::Bool);
            c->AddParameter("IsReload", Param::Trigger);
            auto rattle = AnimationClip::Create("BeltRattle");
            // The path is empty because this second animator sits on the box itself. The swing
            // ends at the angle where it starts, so the loop has no jump.
            rattle->SetCurve<engine::Transform>("", "localEulerAngles.z",
                                                AnimationCurve{{0, 0}, {0.03f, 1.5f}, {0.06f, -1.5f}, {0.09f, 0}});
            rattle->loop = true;
            c->AddState("Still");
            c->AddState("Rattle", rattle).AddTransition("Still").WhenNot("IsShooting");
            // Still is added before Rattle exists, so its way out is attached afterwards, by
            // index. It is states[0] because it was added first; a state inserted ahead of it
            // would receive this transition instead.
            c->baseLayer().states[0].AddTransition("Rattle").When("IsShooting");
            ma->SetRuntimeAnimatorController(c);
            mg->MagazineAnimation = ma;
            gun = mg;
            break;
        }
        case Kind::TimedRifle:
            anim->SetRuntimeAnimatorController(HeldController("TimedRifle", true, "reload", 0.5f, magazine));
            gun = AddHeldParts<Shooting>(go, anim, sparks(), smoke());
            break;
        case Kind::Uzi:
            anim->SetRuntimeAnimatorController(HeldController("Uzi", true, "reload_3", 0.5f, magazine));
            gun = AddHeldParts<ShootingUzi>(go, anim, sparks(), smoke());
            break;
        case Kind::Rifle: {
            anim->SetRuntimeAnimatorController(
                HeldController("Rifle", false, "reload", data.p90 ? 0.5f : 1.f, magazine));
            auto* r = AddHeldParts<Shooting_Riffle>(go, anim, sparks(), smoke());
            r->isGun_p90 = data.p90;
            gun = r;
            break;
        }
        case Kind::Pistol: {
            anim->SetRuntimeAnimatorController(PistolController(magazine));
            auto* p = go->AddComponent<ShootPistol>();
            p->anim = anim;
            // One burst of 12 sparks per play instead of the looping stream of the held weapons,
            // as the pistol fires single shots.
            p->fire = AddSpray(t, "Fire", muzzle, art::Spark(),
                               {.seconds = 0.05f,
                                .lifetime = 0.15f,
                                .speed = 8,
                                .size = 0.2f,
                                .burst = 12,
                                .max = 24,
                                .colour = Color(1, 0.8f, 0.4f)},
                               7);
            p->smoke = smoke();
            gun = p;
            break;
        }
        case Kind::ShotGun: {
            // Used both to place the sprite and to build the rack curve. Two separate values would
            // make the fore-end jump when the clip starts.
            const Vector3 pumpAt = Local({760, 292}, -0.02f);
            kit::MakeSprite("Pump", t, pumpAt, {2.0f, 0.64f}, art::ShotgunPump(), Color::white, 5);
            anim->SetRuntimeAnimatorController(ShotgunController(pumpAt));
            auto* sg = go->AddComponent<Shooting_SG>();
            sg->anim = anim;
            // A few large muzzle-flash pictures, up to 2.4 units wide and gone within 0.08
            // seconds, act as the blast itself.
            sg->fire1 = AddSpray(
                t, "Fire1", muzzle, art::MuzzleFlash(1),
                {.seconds = 0.05f, .lifetime = 0.08f, .speed = 4, .size = 2.4f, .angle = 5, .burst = 3, .max = 6}, 7);
            sg->fire2 = AddSpray(t, "Fire2", muzzle, art::Smoke(),
                                 {.seconds = 0.2f,
                                  .lifetime = 1.1f,
                                  .speed = 2.5f,
                                  .size = 1.3f,
                                  .gravity = -0.05f,
                                  .angle = 25,
                                  .burst = 14,
                                  .max = 28,
                                  .colour = Color(1, 1, 1, 0.85f)},
                                 5);
            // Four spare shells on a side saddle of the stock.
            for (int k = 0; k < 4; ++k)
                sg->_Bullets.push_back(kit::MakeSprite("Shell" + std::to_string(k), t,
                                                       Local({150.f + 34 * k, 276}, -0.02f), {0.3f, 0.75f},
                                                       art::Shell(), Color::white, 6)
                                           ->transform());
            sg->shotGunFire = kit::AddSound(go, art::Shot(art::kShotGun));
            gun = sg;
            break;
        }
        case Kind::Taser: {
            auto* tz = go->AddComponent<ShootingTaser>();
            auto* arc =
                kit::MakeSprite("Lazer", t, muzzle + Vector3{1.0f, 0, 0}, {2.2f, 1.1f}, art::Arc(0), Color::white, 7);
            auto* crackle = arc->gameObject()->AddComponent<ArcFlicker>();
            crackle->arc = arc;
            for (int f = 0; f < 3; ++f) crackle->frames.push_back(art::Arc(f));
            // The arc starts switched off, and the gun receives the object as Lazer to show it.
            arc->gameObject()->SetActive(false);
            tz->Lazer = arc->gameObject();
            // Looped, so the crackle lasts until it is stopped and not just for one length of the
            // clip.
            tz->electricSound = kit::AddSound(go, art::Shot(art::kTaser), {.volume = 0.8f, .loop = true});
            gun = tz;
            break;
        }
        case Kind::ToyGun: {
            anim->SetRuntimeAnimatorController(ToyGunController());
            auto* tg = go->AddComponent<ShootingToyGun>();
            tg->anim = anim;
            auto* jet = kit::MakeSprite("Jet", t, muzzle + Vector3{1.2f, 0, 0}, {2.56f, 0.5f}, art::WaterJet(),
                                        Color::white, 6);
            jet->gameObject()->SetActive(false);
            tg->Fire = jet->transform();
            // Measured in the weapon's own units, 6 beyond the muzzle; with the weapon's scale
            // that is about 4.9 units on screen.
            tg->jetReach = muzzle.x + 6.f;
            // Not looped: one play emits for 0.5 seconds at 90 per second, about 45 droplets, so
            // the cap of 90 holds two overlapping plays.
            tg->water = AddSpray(t, "Water", muzzle, art::Droplet(),
                                 {.seconds = 0.5f,
                                  .rate = 90,
                                  .lifetime = 0.9f,
                                  .speed = 9,
                                  .size = 0.2f,
                                  .gravity = 1.2f,
                                  .angle = 6,
                                  .max = 90},
                                 6);
            gun = tg;
            break;
        }
    }
    // Turns the two picture corners into a size and a centre. Corners (200, 100) and (800, 400)
    // give a size of 6 by 3 and a centre of (-0.12, -0.06). hitMin must be the lower left corner,
    // or the size turns negative.
    const Vector3 lo = Local(shape.hitMin), hi = Local(shape.hitMax);
    gun->hitSize = {hi.x - lo.x, hi.y - lo.y};
    gun->hitCentre = {(hi.x + lo.x) / 2, (hi.y + lo.y) / 2};
    // Neither the taser nor the toy gun uses cartridges, so they get no casing template.
    if (data.kind != Kind::Taser && data.kind != Kind::ToyGun) {
        auto* casings = go->AddComponent<bulletShooting>();
        casings->Bullet = CasingTemplate(t, port, data.kind == Kind::ShotGun);
        casings->Range_X = {-2.2f, -4.4f};
        casings->Range_Y = {-4.4f, -6.6f};
    }
    go->AddComponent<EnablerGunNew>();
    return go;
}

// ---- the scene

struct Built {
    GameManager_GunGame* gm;
    engine::Transform* world;
};

// Creates everything except the interface. The manager it returns must exist first, because
// BuildInterface fills the manager's button lists.
Built BuildWorld(GameObject* root) {
    // The camera hangs below a rig so that two movements can add up: the animator jolts the rig,
    // while CameraShake_new sits on the camera.
    auto* rig = GameObject::Create("CameraRig", root->transform());
    auto* cam = kit::MakeCamera(rig, kCameraSize, Color(0.3f, 0.31f, 0.33f));
    cam->gameObject()->name = "Main Camera";
    cam->transform()->SetLocalPosition({0, 0, CameraShake_new::kRestZ});
    rig->transform()->SetLocalPosition({0, 0, -10});
    auto* shaker = cam->gameObject()->AddComponent<CameraShake_new>();
    shaker->duration = 0.12f;
    shaker->magnitide = 0.5f;
    shaker->magnitide_ShotGun = 1.6f;
    auto* camAnim = rig->AddComponent<engine::Animator>();
    camAnim->SetRuntimeAnimatorController(CameraController());

    auto* world = root->transform();
    // Range and Target lie deeper than the weapons and use sorting orders -20 and -19, below the
    // weapon parts, which start at 3.
    kit::MakeSprite("Range", world, {0, 0, 5}, {10.8f, 19.2f}, art::Range(), Color::white, -20);
    kit::MakeSprite("Target", world, {0, 6.3f, 4}, {2.6f, 2.6f}, art::Target(), Color::white, -19);

    auto* managerGo = GameObject::Create("GunGameManager", world);
    auto* gm = managerGo->AddComponent<GameManager_GunGame>();
    gm->camAnim = camAnim;
    auto* weapons = GameObject::Create("Weapons", world);
    weapons->transform()->SetLocalPosition(kWeaponsAt);
    gm->parentTransform = weapons->transform();

    // The templates, kept switched off in the tree; the manager shows one copy at a time.
    auto* holder = GameObject::Create("WeaponTemplates", world);
    // Guns is filled in enum order, so a weapon index picks the same weapon here, in the button
    // lists and in kWeapons.
    for (int w = 0; w < art::kWeaponCount; ++w) gm->Guns.push_back(BuildWeapon(holder->transform(), w));
    holder->SetActive(false);

    auto& clips = gm->weaponShotClips;
    clips.ak47Clip = art::Shot(art::kAk47);
    clips.machineGunClip = art::Shot(art::kMachineGun);
    clips.mk416Clip = art::Shot(art::kMk416);
    clips.pistolClip = art::Shot(art::kPistol);
    clips.p90Clip = art::Shot(art::kP90);
    clips.riffleClip = art::Shot(art::kRiffle);
    clips.shotGunClip = art::Shot(art::kShotGun);
    clips.taserGunClip = art::Shot(art::kTaser);
    clips.tec9Clip = art::Shot(art::kTec9);
    clips.toyGunClip = art::Shot(art::kToyGun);
    clips.uziGunClip = art::Shot(art::kUzi);
    gm->reload = kit::AddSound(managerGo, art::Reload());
    gm->shooting = kit::AddSound(managerGo, art::Rattle());
    gm->shotOnce = kit::AddSound(managerGo, art::Shot(art::kAk47), {.volume = 0.85f});
    gm->electric = kit::AddSound(managerGo, art::Shot(art::kTaser), {.volume = 0.8f, .loop = true});
    gm->waterSpray = kit::AddSound(managerGo, art::Shot(art::kToyGun));
    gm->shotGun = kit::AddSound(managerGo, art::Shot(art::kShotGun));
    gm->btnClick = kit::AddSound(managerGo, art::ButtonClick());
    return {gm, world};
}

// The weapon row above the banner: two rows of buttons, each showing its weapon, locked ones under
// their padlock, the chosen one on its highlight.
void BuildInterface(GameObject* root, GameManager_GunGame* gm) {
    // Adds a highlight and a button per weapon and stores both in the manager, in index order.
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* bar = ui::MakeImage(canvas.rect, "WeaponRow", ui::At({0.5f, 0}, {0, 330}, {1040, 400}),
                              engine::Shapes::RoundedRect(128, 128, 40), Color(0.08f, 0.08f, 0.1f, 0.55f));
    // The panel is only a backdrop; as a raycast target it would swallow touches on its own area.
    bar->raycastTarget = false;
    kit::KeepAboveBanner(bar->rectTransform());
    // The callbacks hold this Ref and test it, so a click that arrives after the manager is gone
    // does nothing.
    engine::Ref<GameManager_GunGame> ref = gm;
    for (int i = 0; i < art::kWeaponCount; ++i) {
        const int row = i < 6 ? 0 : 1, col = i < 6 ? i : i - 6;
        const float perRow = row == 0 ? 6.f : 5.f;
        // Centres each row on the panel. With six buttons x runs from -420 to 420, with five from
        // -336 to 336. The outermost highlight reaches 506, just inside the panel's half width of
        // 520.
        const Vector2 at{(col - (perRow - 1) / 2) * 168.f, row == 0 ? 92.f : -92.f};
        // Slightly larger than the button, 172 against 156, so an 8-unit rim shows around the
        // chosen weapon.
        gm->selectedBtns.push_back(kit::MakeHighlight(bar->transform(), ui::Centre({172, 172}, at))->gameObject());
        gm->selectedBtns.back()->SetActive(false);
        auto* button = kit::MakeItemButton(
            std::string("Weapon_") + art::Shape(i).name, bar->transform(), ui::Centre({156, 156}, at), Color::white,
            art::Body(i), 1,
            [ref, i] {
                if (auto* m = ref.get()) m->OnClickGameBtns(i);
            },
            [ref, i] {
                if (auto* m = ref.get()) m->UnlockShape(kit::ItemKey(GameManager_GunGame::kLocks, i));
            });
        // The first two weapons are free; the template shows the others locked.
        if (i < GameManager_GunGame::kLocks.lockFrom)
            kit::Marker(GameManager_GunGame::kLocks, button)->SetActive(false);
        else
            button->SetInteractable(false);
        // Small weapons fill their button as the long ones do.
        const bool small = i == art::kPistol || i == art::kTaser || i == art::kTec9 || i == art::kUzi;
        // The result of Find is used unchecked, so the button must have a child named "Icon".
        button->transform()->Find("Icon")->SetLocalScale(Vector3::one * (small               ? 2.1f
                                                                         : i == art::kToyGun ? 1.6f
                                                                                             : 1.3f));
        gm->popModelsButtons.push_back(button);
    }
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("GunSimulator");
    Built built = BuildWorld(root);
    BuildInterface(root, built.gm);
    return root;
}

}  // namespace

// A reward of "gungame0" .. "gungame10" has written its key; the running manager re-reads the locks.
// After the game was left there is no manager, and the key alone stays.
PLENIVO_GAME({
    .name = "Gun Simulator",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
    .locks = {.table = GameManager_GunGame::kLocks,
              .rewards = {0, art::kWeaponCount - 1},
              .liveButtons = []() -> const kit::Buttons* {
                  // Points into the manager's own list, so the pointer is good only as long as
                  // that manager lives; ask again instead of storing it.
                  auto* m = GameManager_GunGame::Instance.get();
                  return m ? &m->popModelsButtons : nullptr;
              }},
    .onReward =
        [] {
            if (auto* m = GameManager_GunGame::Instance.get()) m->UnlockShapes();
        },
});

}  // namespace games::gunsimulator
