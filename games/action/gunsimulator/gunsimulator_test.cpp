// The gun simulator on the fixed clock, entered from its tile: every weapon fires with its sound,
// flash, casings and shake; the magazines, the pump and the water pistol's pause; the locks that a
// rewarded ad lifts; a minute of the fastest weapon; and what is given back on leaving.
#include "games/action/gunsimulator/gunsimulator.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/action/gunsimulator/gunsimulator_art.h"
#include "games/action/gunsimulator/weapons.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"

namespace games::gunsimulator {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Enter has to run first in each test, since gm stays null until then. The weapon on show belongs
// to the manager, so the tests fetch its components again after each Choose and do not keep a
// pointer across it.
class GunSimulatorTest : public ::testing::Test {
protected:
    // The flag goes into the reward setting before the tile is entered, so the game starts with it
    // already in place; "false" is what the test of the locks passes. The ASSERT lines return from
    // this function on failure, which is why it must stay void.
    void Enter(const std::string& flag = "true") {
        if (auto* m = DynamicControl::DynamicGames::ins.get()) m->isGamerewardtoshow = flag;
        // Taken before entry, because the game changes settings such as the frame rate while it
        // runs; the first test compares this snapshot with one taken after leaving.
        before = kit::SettingsSnapshot::Capture();
        ASSERT_NE(w.EnterFromTile("Gun Simulator"), nullptr) << w.failure();
        gm = GameManager_GunGame::Instance.get();
        ASSERT_NE(gm, nullptr);
        w.Frame();
    }
    GameObject* Weapon() { return gm->instantiatedPrefab.get(); }
    // Gives null both when no weapon is on show and when the weapon lacks the component, so Shots
    // can try one type after another.
    template <class T>
    T* Gun() {
        return Weapon() ? Weapon()->GetComponent<T>() : nullptr;
    }
    // The middle of the weapon's firing area on the screen.
    Vector2 OnWeapon() {
        // Projects the same local hitCentre that GunBehaviour::Inside builds its box around. It is
        // worked out anew at each call, so the point follows the weapon when it is replaced,
        // scaled or tilted by recoil.
        auto* g = Weapon()->GetComponent<GunBehaviour>();
        return GameWorld::ScreenOf(g->transform()->TransformPoint({g->hitCentre.x, g->hitCentre.y, 0}));
    }
    // Lifts the locks through the preference and the manager's own pass first, so that a tap on
    // any button can select. The wait matters for OnWeapon too: a weapon still near zero scale has
    // almost no area to hit.
    void Choose(int i) {
        PlayerPrefs::SetInt("GunUnlock", 1);
        gm->UnlockAllShapes();
        w.TapRect(gm->popModelsButtons[i].get());
        w.RunFor(0.35f);  // the weapon has grown in
        ASSERT_EQ(gm->selected(), i);
    }
    // Casings are made as children of the weapon and each carries a BulletHandler. Only active
    // ones are counted, so an inactive template below the weapon would not pass for a casing in
    // flight.
    int Casings() {
        int n = 0;
        for (auto* c : Weapon()->GetComponentsInChildren<BulletHandler>())
            if (c->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
    // Held guns count rounds in bullterCount and the pistol in count. Both fall back to 0 with a
    // reload, so the number is that of the current magazine, not a total; other weapons give 0.
    int Shots() {
        if (auto* h = Gun<HeldGun>()) return h->bullterCount;
        if (auto* p = Gun<ShootPistol>()) return p->count;
        return 0;
    }
    CameraShake_new* Shaker() { return CameraShake_new::instance.get(); }

    GameWorld w;
    GameManager_GunGame* gm = nullptr;
    kit::SettingsSnapshot before;
};

// Per weapon: how it is fired and what the shot routes its clip to.
struct Case {
    int weapon;
    bool held;     // fires while held; otherwise a press
    bool casings;  // throws spent casings
};
const Case kCases[] = {
    {art::kAk47, true, true}, {art::kMachineGun, true, true}, {art::kMk416, true, true},    {art::kPistol, false, true},
    {art::kP90, true, true},  {art::kRiffle, true, true},     {art::kShotGun, false, true}, {art::kTaser, true, false},
    {art::kTec9, true, true}, {art::kToyGun, false, false},   {art::kUzi, true, true},
};

TEST_F(GunSimulatorTest, EveryWeaponFiresWithItsOwnSoundFlashCasingsAndShake) {
    Enter();
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    EXPECT_EQ(gm->selected(), 0) << "the first weapon is shown at entry";
    EXPECT_TRUE(gm->selectedBtns[0]->activeSelf());
    for (const Case& c : kCases) {
        SCOPED_TRACE(art::Shape(c.weapon).name);
        Choose(c.weapon);
        for (size_t k = 0; k < gm->selectedBtns.size(); ++k)
            EXPECT_EQ(gm->selectedBtns[k]->activeSelf(), static_cast<int>(k) == c.weapon);
        // The baseline for this weapon. It holds only because the previous pass of the loop waited
        // until the camera had settled.
        const Vector3 rest = Shaker()->transform()->localPosition();
        const int camShakesBefore = Shaker()->runningShakes();
        engine::LogCapture log;
        w.Press(OnWeapon());
        // At 60 frames a second twelve frames are 0.2 s, enough for the timed rifle, whose first
        // round leaves 0.15 s after the press. The weapons fired by a press act on the press
        // itself.
        w.RunFrames(c.held ? 12 : 1);
        // Weapons shake the camera in different ways: some start a coroutine on the shaker, others
        // trigger the camera's animator. Any one of the three signs therefore counts as a shake.
        const bool shaking = Shaker()->runningShakes() > camShakesBefore ||
                             gm->camAnim->GetCurrentAnimatorStateInfo(0).IsName("Jolt") ||
                             Shaker()->transform()->localPosition() != rest;
        EXPECT_EQ(shaking, c.weapon != art::kTaser) << "the camera shakes with every shot; the taser only hums";
        const auto clip = gm->weaponShotClips.GetClip(c.weapon);
        switch (c.weapon) {
            case art::kTaser: {
                auto* tz = Gun<ShootingTaser>();
                EXPECT_TRUE(tz->Lazer->activeSelf());
                EXPECT_TRUE(tz->electricSound->isPlaying());
                EXPECT_EQ(tz->electricSound->clip, clip);
                break;
            }
            case art::kShotGun: {
                auto* sg = Gun<Shooting_SG>();
                EXPECT_FALSE(sg->IsShootAvailable);
                EXPECT_TRUE(sg->fire1->isPlaying());
                EXPECT_EQ(sg->shotGunFire->clip, clip);
                // Shoot delays the animator's trigger by 0.12 s, and the blast is played by that
                // animation's FireSound event. Checked right after the press, the source would
                // still be silent.
                w.RunFor(0.2f);
                EXPECT_TRUE(sg->shotGunFire->isPlaying()) << "the blast";
                w.RunFor(0.3f);  // the pump throws the spent shell
                break;
            }
            case art::kToyGun: {
                auto* tg = Gun<ShootingToyGun>();
                EXPECT_TRUE(tg->Fire->gameObject()->activeSelf()) << "the jet flies";
                EXPECT_EQ(gm->waterSpray->clip, clip);
                // The spray and its sound start from the animation's PlayParticles event, not from
                // the press, so they need another frame; the jet itself is switched on at once.
                w.Frame();
                EXPECT_TRUE(gm->waterSpray->isPlaying());
                EXPECT_TRUE(tg->water->isPlaying());
                break;
            }
            default:
                // The remaining weapons share the manager's one shotOnce source, so its clip has
                // to be the one listed for the weapon just chosen.
                EXPECT_EQ(gm->shotOnce->clip, clip) << "the weapon's own shot";
                EXPECT_TRUE(gm->shotOnce->isPlaying());
                EXPECT_GT(Shots(), 0) << "a shot was fired";
                break;
        }
        if (c.casings) {
            EXPECT_GT(Casings(), 0) << "spent casings fly";
        }
        w.Release(OnWeapon());
        // Casings have to land and shakes have to end here, as the next weapon's baseline is read
        // from the same camera.
        w.RunFor(2.2f);
        if (c.casings) {
            EXPECT_EQ(Casings(), 0) << "every casing is gone once it has landed";
        }
        EXPECT_EQ(Shaker()->runningShakes(), 0);
        // ShakeStep ends by writing exactly this vector, so the comparison needs no tolerance.
        EXPECT_EQ(Shaker()->transform()->localPosition(), Vector3(0, 0, CameraShake_new::kRestZ))
            << "the camera settles";
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(GameManager_GunGame::Instance.get(), nullptr);
    // An empty list means that each captured setting is back at its value from before entry.
    EXPECT_EQ(before.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{})
        << "the frame rate of 120 is given back";
}

TEST_F(GunSimulatorTest, MagazinesReloadAfterTheirShotsAndPressesWaitOutTheirPauses) {
    Enter();
    // The machine gun: 222 shots held, then a reload of 1 s.
    Choose(art::kMachineGun);
    auto* mg = Gun<ShootMg>();
    w.Press(OnWeapon());  // a frame: the first shot
    // The press has already fired once in its own frame, and the gun fires once a frame while
    // held: 1 + 221 = 222, the full magazine.
    w.RunFrames(221);
    EXPECT_EQ(mg->bullterCount, 222);
    EXPECT_FALSE(mg->isReloading);
    // The next frame finds the magazine used up and starts the reload in place of a shot. The
    // counter stays at 222 during the reload, as it is zeroed only when the reload ends.
    w.Frame();
    EXPECT_TRUE(mg->isReloading);
    EXPECT_EQ(mg->bullterCount, 222);
    w.RunFor(1.05f);
    EXPECT_FALSE(mg->isReloading);
    EXPECT_GT(mg->bullterCount, 0) << "still held: firing again";
    w.Release(OnWeapon());
    w.Frame();

    // The timed rifle: a shot every 0.15 s and a frame; 55 to its magazine.
    Choose(art::kMk416);
    auto* rifle = Gun<Shooting>();
    w.Press(OnWeapon());
    // At 60 frames a second the 0.15 s wait is 9 frames and the restart takes one more, so a
    // second holds 6 shots, or 5 if the wait rounds up by a frame.
    w.RunFor(1.0f);
    EXPECT_GE(rifle->bullterCount, 5);
    EXPECT_LE(rifle->bullterCount, 6);
    w.Release(OnWeapon());
    // A TimedShot that is already waiting does not look at the button again, so one more round may
    // follow the release.
    const int fired = rifle->bullterCount;
    w.RunFor(0.2f);
    EXPECT_LE(rifle->bullterCount, fired + 1) << "a pending timed shot still fires, no more";

    // The pistol: eleven presses fire, the twelfth reloads for 2 s and presses meanwhile do nothing.
    Choose(art::kPistol);
    auto* pistol = Gun<ShootPistol>();
    for (int k = 0; k < 11; ++k) {
        w.Tap(OnWeapon());
        w.RunFrames(2);
    }
    EXPECT_EQ(pistol->count, 11);
    // The pistol zeroes its count as the reload starts, unlike the held guns, so 0 is expected
    // while isReloading is still true.
    w.Tap(OnWeapon());
    w.Frame();
    EXPECT_TRUE(pistol->isReloading);
    EXPECT_EQ(pistol->count, 0);
    w.RunFor(1.f);
    w.Tap(OnWeapon());
    w.Frame();
    EXPECT_EQ(pistol->count, 0);
    // With the 1 s before it this passes the 2 s reload, so the next press is the first of a new
    // magazine.
    w.RunFor(1.1f);
    w.Tap(OnWeapon());
    w.Frame();
    EXPECT_EQ(pistol->count, 1);

    // The shotgun fires once until its pump has racked; the shells are back on the stock after.
    Choose(art::kShotGun);
    auto* sg = Gun<Shooting_SG>();
    w.Tap(OnWeapon());
    w.Frame();
    EXPECT_FALSE(sg->IsShootAvailable);
    w.RunFor(0.3f);
    w.Tap(OnWeapon());
    w.Frame();
    EXPECT_FALSE(sg->IsShootAvailable);
    // About 0.9 s after the shot the animation has sent __IsShootAvailable, which is what raises
    // the flag again. The second tap at 0.3 s must not have started the cycle over.
    w.RunFor(0.6f);
    EXPECT_TRUE(sg->IsShootAvailable);
    // Spent shells are hidden by a zero scale and not by deactivation, so a scale of one shows
    // that they are back.
    EXPECT_EQ(sg->_Bullets[0]->localScale(), Vector3::one);

    // The water pistol waits 2 s after a squirt.
    Choose(art::kToyGun);
    auto* toy = Gun<ShootingToyGun>();
    w.Tap(OnWeapon());
    w.Frame();
    EXPECT_FALSE(toy->IsShootAllowed);
    // The jet flies for 0.6 s and the pause lasts 2 s, so at 1.5 s the jet has gone while a new
    // squirt is still refused.
    w.RunFor(1.5f);
    EXPECT_FALSE(toy->IsShootAllowed);
    EXPECT_FALSE(toy->Fire->gameObject()->activeSelf()) << "the jet is gone at the end of its flight";
    w.RunFor(0.6f);
    EXPECT_TRUE(toy->IsShootAllowed);
}

TEST_F(GunSimulatorTest, APointerOutsideTheWeaponFiresNothingAndTheRifleKeepsItsFlameOnARelease) {
    Enter();
    Choose(art::kAk47);
    auto* rifle = Gun<Shooting_Riffle>();
    const Vector2 outside{540, 1500};
    w.Press(outside);
    w.RunFrames(20);
    EXPECT_EQ(rifle->bullterCount, 0);
    EXPECT_EQ(Casings(), 0);
    w.Release(outside);
    w.Frame();
    EXPECT_EQ(rifle->count, 0) << "a release outside is not counted";
    w.Press(OnWeapon());
    // One shot in the frame of the press and four more make the 5 expected below.
    w.RunFrames(4);
    EXPECT_EQ(rifle->bullterCount, 5);
    EXPECT_TRUE(rifle->fire->isPlaying());
    // This rifle calls StopShooting only for a release inside its area. Dragging off first
    // therefore leaves the flame playing and count at 0.
    w.Move(outside);
    w.Frame();
    w.Release(outside);
    w.Frame();
    EXPECT_TRUE(rifle->fire->isPlaying()) << "a release outside stops nothing";
    EXPECT_EQ(rifle->count, 0);
}

TEST_F(GunSimulatorTest, ARewardUnlocksItsWeaponAndOneAfterLeavingOnlyKeepsItsKey) {
    // Cleared before entry, since a 1 left in this preference would lift the locks that the test
    // is about.
    PlayerPrefs::SetInt("GunUnlock", 0);
    Enter("false");
    for (int i = 2; i < art::kWeaponCount; ++i)
        EXPECT_TRUE(kit::IsLocked(GameManager_GunGame::kLocks, gm->popModelsButtons[i].get()));
    EXPECT_FALSE(kit::IsLocked(GameManager_GunGame::kLocks, gm->popModelsButtons[1].get()));
    // The reward handler writes the weapon's key and calls the manager's unlock pass.
    engine::LogCapture log;
    shell::RewardHooks::WriteUnlockKey("gungame6");
    ASSERT_TRUE(shell::RewardHooks::Run("gungame6"));
    EXPECT_FALSE(kit::IsLocked(GameManager_GunGame::kLocks, gm->popModelsButtons[6].get()));
    EXPECT_TRUE(gm->popModelsButtons[6]->interactable());
    // The number in the key is the button's index, so "gungame6" must free button 6 and leave its
    // neighbour locked.
    EXPECT_TRUE(kit::IsLocked(GameManager_GunGame::kLocks, gm->popModelsButtons[7].get()));
    EXPECT_TRUE(log.Contains("UnlockShapes gun"));
    w.TapRect(gm->popModelsButtons[6].get());
    w.Frame();
    EXPECT_EQ(gm->selected(), 6);

    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(GameManager_GunGame::Instance.get(), nullptr);
    // The manager is gone by now, so nothing can refresh the buttons. Run still has to report
    // success, and the key has to stay stored.
    shell::RewardHooks::WriteUnlockKey("gungame8");
    EXPECT_TRUE(shell::RewardHooks::Run("gungame8")) << "a late reward finds no manager and only keeps its key";
    EXPECT_EQ(PlayerPrefs::GetInt("gungame8"), 1);
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(GunSimulatorTest, AMinuteOfTheMachineGunStaysBoundedInObjects) {
    Enter();
    Choose(art::kMachineGun);
    w.Press(OnWeapon());
    // The gun runs through a magazine and a reload every 4.7 s; compare the peaks of the first and
    // the last ten seconds.
    auto peak = [&](float seconds) {
        long most = 0;
        // Samples the object count four times a second, 40 times in 10 s. A window of 10 s covers
        // two full cycles of 4.7 s, so each peak includes a whole magazine. Steps of 0.25 add up
        // exactly in a float.
        for (float t = 0; t < seconds; t += 0.25f) {
            w.RunFor(0.25f);
            most = std::max(most, GameWorld::Count().objects);
        }
        return most;
    };
    const long early = peak(10.f);
    w.RunFor(40.f);
    const long late = peak(10.f);
    // The two windows may start at different points of the firing cycle, so their peaks can differ
    // a little; the margin of 20 allows for that while steady growth over a minute would exceed
    // it.
    EXPECT_LE(late, early + 20) << "casings and shakes end as fast as they start";
    auto* casings = Weapon()->GetComponent<bulletShooting>();
    // The list drops casings that are gone whenever a new one is made. Without that it would grow
    // by an entry for each casing thrown during the minute.
    EXPECT_LE(static_cast<int>(casings->AllBullets.size()), 80);
    w.Release(OnWeapon());
    w.RunFor(1.5f);
    EXPECT_EQ(Casings(), 0);
}

TEST_F(GunSimulatorTest, ABurstOfCasingsStopsWithItsWeaponAndACasingThrownByCodeIsGoneAtTheEndOfItsArc) {
    Enter();
    Choose(art::kUzi);
    auto* casings = Weapon()->GetComponent<bulletShooting>();
    casings->PrefabInstantiateBurst();
    casings->PrefabInstantiateBurst();  // a second start does not double the chain
    w.RunFor(2.05f);
    EXPECT_TRUE(casings->bursting());
    // StopShooting reaches the casing component on the same object through StopBurst, which
    // cancels the next booked throw.
    Gun<ShootingUzi>()->StopShooting();
    EXPECT_FALSE(casings->bursting()) << "the weapon stopped, and its burst with it";
    w.RunFor(3.f);
    EXPECT_EQ(Casings(), 0) << "no casing comes after the stop";

    // This switch makes PrefabInstantiate throw the casing by code, through
    // ProjectileMover_GunSim, in place of letting its animator carry it.
    casings->IsSnipper = true;
    casings->PrefabInstantiate();
    auto* mover = casings->instantiatedPrefab->GetComponent<ProjectileMover_GunSim>();
    ASSERT_NE(mover, nullptr);
    const Vector3 from = mover->transform()->localPosition();
    w.RunFor(0.5f);
    // The mover adds height * sin(pi * u) to the straight line between its ends, so near half way
    // the casing has to be well above the midpoint of the two.
    EXPECT_GT(mover->transform()->localPosition().y, (from.y + mover->endPoint.y) / 2 + 1.5f) << "it flies in an arc";
    w.RunFor(0.6f);
    // The reference reads as empty once the object it points to has been destroyed.
    EXPECT_FALSE(casings->instantiatedPrefab) << "gone once it landed";
}

TEST_F(GunSimulatorTest, TheWeaponOnTheRangeWithItsFlashAndTheWeaponRow) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter();
    Choose(art::kAk47);
    w.Press(OnWeapon());
    w.RunFrames(3);
    auto shot = w.Screenshot("gunsimulator_firing.png");
    auto* g = Weapon()->GetComponent<GunBehaviour>();
    const Vector3 muzzle = Weapon()->transform()->Find("Flash")->position();
    // Each check compares a small patch around a projected world point with an expected colour
    // within a tolerance, so slight differences in shading do not fail it.
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the muzzle flash", kit::testing::AroundWorld(muzzle + Vector3{-0.4f, 0, 0}, 10),
                                       engine::Color(1, 0.9f, 0.6f), 0.25f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot,
        {"the receiver's dark steel", kit::testing::AroundWorld(g->transform()->TransformPoint({-0.4f, 0.5f, 0}), 8),
         engine::Color(0.17f, 0.18f, 0.2f), 0.15f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the range's block wall", kit::testing::AroundWorld({-4, -2, 0}, 12),
                                               engine::Color(0.38f, 0.4f, 0.42f), 0.15f}));
    w.Release(OnWeapon());
    Choose(art::kToyGun);
    w.Tap(OnWeapon());
    // Half of the jet's 0.6 s flight, so the picture shows it on its way.
    w.RunFor(0.3f);
    w.Screenshot("gunsimulator_toygun.png");
}

}  // namespace
}  // namespace games::gunsimulator
