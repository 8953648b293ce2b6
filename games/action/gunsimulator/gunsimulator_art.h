#pragma once
// The gun simulator's pictures and sounds, drawn and synthesized by code: eleven weapons that differ at
// a glance, their magazines apart so a reload can drop them, muzzle flashes, casings, the taser's arc,
// the water jet, the range behind them, and a shot of its own for every weapon.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace games::gunsimulator::art {

// Weapon indices, in the order of the weapon row.
enum Weapon {
    kAk47,
    kMachineGun,
    kMk416,
    kPistol,
    kP90,
    kRiffle,
    kShotGun,
    kTaser,
    kTec9,
    kToyGun,
    kUzi,
    kWeaponCount
};

// Where a weapon's parts sit on its picture, in picture pixels (1024 x 512, y up).
struct WeaponShape {
    const char* name;
    engine::Vector2 muzzle;          // the end of the barrel (flash, jet, arc)
    engine::Vector2 port;            // where casings leave it
    engine::Vector2 magazine;        // the centre of its magazine's picture (none: x < 0)
    engine::Vector2 hitMin, hitMax;  // the part a finger fires
};
const WeaponShape& Shape(int weapon);
inline constexpr float kPictureWidth = 1024, kPictureHeight = 512, kMagazineSize = 320;

std::shared_ptr<engine::Sprite> Body(int weapon);
std::shared_ptr<engine::Sprite> Magazine(int weapon);  // null for a weapon without one
std::shared_ptr<engine::Sprite> ShotgunPump();
std::shared_ptr<engine::Sprite> MuzzleFlash(int frame);  // three frames
std::shared_ptr<engine::Sprite> Casing();
std::shared_ptr<engine::Sprite> Shell();         // a shotgun shell, upright
std::shared_ptr<engine::Sprite> Arc(int frame);  // the taser's crackle, three frames
std::shared_ptr<engine::Sprite> WaterJet();
std::shared_ptr<engine::Sprite> Droplet();
std::shared_ptr<engine::Sprite> Spark();
std::shared_ptr<engine::Sprite> Smoke();
std::shared_ptr<engine::Sprite> Range();  // the indoor range behind the weapon
std::shared_ptr<engine::Sprite> Target();

std::shared_ptr<engine::AudioClip> Shot(int weapon);
std::shared_ptr<engine::AudioClip> Reload();
std::shared_ptr<engine::AudioClip> Rattle();  // a run of shots, for the continuous-fire source
std::shared_ptr<engine::AudioClip> Pump();
std::shared_ptr<engine::AudioClip> ButtonClick();

// The home tile: a rifle over a target.
void DrawIcon(engine::Painter& p);

}  // namespace games::gunsimulator::art
