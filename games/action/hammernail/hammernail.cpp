/*
 * Turns a tap into a hammer swing and a swing into blows on nails or wall, and changes levels once
 * the nails are in. Tap moves and starts the hammer; the hammer's trigger contact then decides
 * what was struck, and a struck nail keeps its own blow count. A sunk nail raises the hammer's
 * nailPunchCount, which the level's counter compares with its total after a delay before asking
 * the manager for the next level. The classes find each other through static instance references
 * set in Awake, so a missing partner is tested for at each use.
 */
#include "games/action/hammernail/hammernail.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"

namespace games::hammernail {

using engine::GameObject;
using engine::Log;
using engine::Vector2;
using engine::Vector3;

engine::Ref<GameManager_Vessik> GameManager_Vessik::instance;
// Each nail's Awake overwrites this, so it names the nail that awoke last. A blow finds its nail
// through the collider it touched, not through here.
engine::Ref<NailController> NailController::instance;
engine::Ref<NailCounter> NailCounter::instance;
engine::Ref<HammerController> HammerController::instance;

// ---- the manager

void GameManager_Vessik::Awake() { instance = this; }

void GameManager_Vessik::OnDestroy() {
    // A manager that awoke later has already taken the reference, and destroying the older one
    // must not clear it.
    if (instance.get() == this) instance = nullptr;
}

void GameManager_Vessik::Start() {
    // LoadNextLevel indexes the list without a range test of its own and relies on this one. With
    // 5 levels, a start value of 5 or -1 becomes 0.
    if (currentLevel < 0 || currentLevel >= static_cast<int>(Levels.size())) {
        Log::Warning("[GameManager_Vessik] no level " + std::to_string(currentLevel) + "; the first is shown");
        currentLevel = 0;
    }
    if (!Levels.empty() && Levels[static_cast<size_t>(currentLevel)])
        Levels[static_cast<size_t>(currentLevel)]->SetActive(true);
    score = 0;
    if (scoreText) scoreText->text = std::to_string(score);
}

void GameManager_Vessik::AddScore() {
    ++score;
    if (scoreText) scoreText->text = std::to_string(score);
    // Written at every sunk nail, so the stored value follows the running score; Start begins from
    // 0 without reading it.
    engine::PlayerPrefs::SetInt("score", score);
}

void GameManager_Vessik::LoadNextLevel() {
    HammerController* hammer = HammerController::instance.get();
    // The collider stays off while levels are exchanged; the next Tap switches it on again.
    if (hammer && hammer->hammerCol) hammer->hammerCol->SetEnabled(false);
    if (mainCam) mainCam->SetActive(true);
    if (bgCam) bgCam->SetActive(false);
    Log::Info("currentLevel =" + std::to_string(currentLevel));
    Log::Info("Length =" + std::to_string(Levels.size()));
    if (Levels.empty()) return;
    const size_t at = static_cast<size_t>(currentLevel);
    GameObject* shown = Levels[at].get();
    // On the last slot currentLevel no longer advances: a random copy replaces the slot's level,
    // so every later call comes back to this branch. With 5 levels, last is 3 and the draw is
    // Range(0, 4); with two levels or fewer the index is 0.
    if (currentLevel == static_cast<int>(Levels.size()) - 1) {
        const int last = static_cast<int>(Levels.size()) - 2;
        randomLevelIndex = last > 0 ? engine::Random::Range(0, last + 1) : 0;
        GameObject* from = randomLevelIndex < static_cast<int>(randomLevels.size())
                               ? randomLevels[static_cast<size_t>(randomLevelIndex)].get()
                               : nullptr;
        if (!from) {
            Log::Warning("[GameManager_Vessik] no random level " + std::to_string(randomLevelIndex));
            if (shown) shown->SetActive(true);
            if (hammer) hammer->nailPunchCount = 0;
            return;
        }
        // The parent is read before the old level is destroyed, so that the copy takes the same
        // place in the hierarchy.
        engine::Transform* parent = shown ? shown->transform()->parent() : transform();
        GameObject* copy = engine::Instantiate(from, parent);
        // The replaced level goes: a long visit keeps one level in play, not all it has seen.
        if (shown) engine::Destroy(shown);
        Levels[at] = copy;
    } else {
        if (shown) shown->SetActive(false);
        ++currentLevel;
    }
    // Serves both branches: the next designed level, or the copy, whose template is kept inactive.
    if (GameObject* next = Levels[static_cast<size_t>(currentLevel)].get()) next->SetActive(true);
    // The count belongs to one level and is compared for equality with that level's total, so it
    // must start again from 0.
    if (hammer) hammer->nailPunchCount = 0;
}

// ---- a nail

void NailController::Awake() {
    instance = this;
    if (!nail && transform()->childCount() > 0) nail = transform()->GetChild(0);
}

void NailController::OnEnable() {
    isPunched = false;
    doPunchNail = false;
    collider = gameObject()->GetComponent<engine::Collider>();
}

// Sinks the nail one step, with the pitch falling from 1 to 0.95 to 0.9 over three blows. The
// third blow has moved it by -0.3 in y and 0.9 in z in total. isPunched must be set before
// returning, because the hammer reads it straight afterwards to count the nail.
void NailController::UpdateNailPosition() {
    const int n = ++hitCount;
    if (nail) nail->SetLocalPosition(nail->localPosition() + Vector3{0, -0.1f, 0.3f});
    GameManager_Vessik* gm = GameManager_Vessik::instance.get();
    engine::AudioSource* sound = gm ? gm->nailHit.get() : nullptr;
    const float pitch = n == 1 ? 1.f : n == 2 ? 0.95f : 0.9f;
    if (sound) {
        sound->pitch = pitch;
        sound->Play();
    }
    if (n < 3) {
        Log::Info(std::to_string(n));
        doPunchNail = true;
        return;
    }
    isPunched = true;
    if (nail && nailPuchMat)
        for (auto* r : nail->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            r->SetSharedMaterial(nailPuchMat);
    // A further blow would again pass the test for three and be counted as another sunk nail;
    // without its collider the nail is no longer struck.
    if (collider) collider->SetEnabled(false);
    SetEnabled(false);
}

void NailController::PunchNail() {
    Log::Info("Nail punched");
    isPunched = false;
}

// ---- a level

void NailCounter::Awake() { instance = this; }

// Called after each sunk nail, and goes on only when the count equals the total: with 3 nails,
// counts of 1 and 2 return here. The cameras swapped below are swapped back by LoadNextLevel.
void NailCounter::nailCounter() {
    HammerController* hammer = HammerController::instance.get();
    GameManager_Vessik* gm = GameManager_Vessik::instance.get();
    if (!hammer || !gm || hammer->nailPunchCount != totalNail) return;
    Log::Info("Load next lvl");
    if (gm->mainCam) gm->mainCam->SetActive(false);
    if (gm->bgCam) gm->bgCam->SetActive(true);
    Invoke("DelayLoad", 0.5f, [this] { DelayLoad(); });
}

void NailCounter::DelayLoad() {
    if (GameManager_Vessik* gm = GameManager_Vessik::instance.get()) gm->LoadNextLevel();
}

// ---- the hammer

void HammerRotator::Turn(Vector2 screen) {
    GameManager_Vessik* gm = GameManager_Vessik::instance.get();
    engine::Camera* cam = gm && gm->mainCam ? gm->mainCam->GetComponent<engine::Camera>() : nullptr;
    if (!cam) return;
    const float x = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).x;
    // Eight degrees of yaw per world unit, against the side tapped: x of 2 gives -16 degrees, x of
    // 0 none.
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, -8 * x, 0));
}

void HammerController::Awake() { instance = this; }

void HammerController::Start() {
    if (!hammerCol) hammerCol = gameObject()->GetComponent<engine::Collider>();
}

void HammerController::SetWallCollider(bool on) {
    if (wall)
        if (auto* c = wall->GetComponent<engine::Collider>()) c->SetEnabled(on);
}

void HammerController::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // A press on the interface must not swing the hammer as well.
    if (auto* es = engine::EventSystem::current(); es && es->IsPointerOverGameObject()) return;
    const Vector3 m = engine::Input::mousePosition();
    Tap({m.x, m.y});
}

// Switches back on what the last blow switched off, then aims and swings. The swing plays even
// when the ray hits nothing; only the move depends on a hit.
void HammerController::Tap(Vector2 screen) {
    if (hammerCol) hammerCol->SetEnabled(true);
    SetWallCollider(true);
    if (box) box->SetEnabled(true);
    engine::Physics::SyncTransforms();  // the ray sees the colliders just switched on
    GameManager_Vessik* gm = GameManager_Vessik::instance.get();
    engine::Camera* cam = gm && gm->mainCam ? gm->mainCam->GetComponent<engine::Camera>() : nullptr;
    if (cam &&
        engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit, engine::Mathf::Infinity,
                                 engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Collide)) {
        const std::string& name = hit.collider->gameObject()->name;
        Log::Info("Child hit ray= " + name);
        // The ray may strike the hammer itself, and moving the pivot to that point would make it
        // creep towards the camera side; it then swings where it stands.
        if (name.find("Hammer") == std::string::npos)
            if (engine::Transform* pivot = transform()->parent()) pivot->SetPosition(hit.point);
    }
    if (animator) {
        animator->SetEnabled(true);
        // Starting at time 0 restarts the swing when a tap comes during the previous one.
        animator->Play("hammerAnim", 0, 0);
    }
    if (auto* rotator = transform()->parent() ? transform()->parent()->GetComponent<HammerRotator>() : nullptr)
        rotator->Turn(screen);
}

void HammerController::OnTriggerEnter(engine::Collider* other) {
    nailPunched = false;
    GameObject* hitObject = other ? other->gameObject() : nullptr;
    if (!hitObject) return;
    GameManager_Vessik* gm = GameManager_Vessik::instance.get();
    const Vector3 strike = transform()->position() + Vector3{0, 2, 0};
    if (hitObject->CompareTag("Nail")) {
        // The box goes off at the contact and returns with WaitForAnim or the next tap. The wall's
        // collider goes off too, so that the swing that hit a nail does not also count as a blow
        // on the wall.
        if (box) box->SetEnabled(false);
        SetWallCollider(false);
        Log::Info("wall collider = False");
        if (nailSparks) nailSparks->Play();
        if (particles) {
            particles->transform()->SetPosition(strike);
            particles->SetActive(true);
        }
        auto* nail = hitObject->GetComponent<NailController>();
        if (!nail) return;
        nail->UpdateNailPosition();
        if (nail->IsPunched()) {
            nailPunched = true;
            ++nailPunchCount;
            Log::Info("Nail Punched = " + std::to_string(nailPunchCount));
            if (gm) gm->AddScore();
            // The level test waits 0.7 s and the change another 0.5 s, so the next level comes
            // about 1.2 s after the last nail.
            Invoke("NextLevel", 0.7f, [this] { NextLevel(); });
        }
    } else if (hitObject->CompareTag("wall")) {
        if (box) box->SetEnabled(false);
        if (crack) {
            crack->transform()->SetPosition(strike);
            crack->SetActive(true);
        }
        if (dust) dust->Play();
        Log::Info("hit wall");
        if (gm && gm->wallHit) gm->wallHit->Play();
    }
}

void HammerController::NextLevel() {
    if (NailCounter* counter = NailCounter::instance.get()) counter->nailCounter();
}

void HammerController::WaitForAnim() {
    if (box) box->SetEnabled(true);
}

// Hiding the object here lets the next nail blow show it afresh, since activating an active object
// changes nothing.
void HammerController::WaitForParticles() {
    if (particles) particles->SetActive(false);
}

// Maps the event names set in the animation clips to methods, so a renamed event must be changed
// here too; true means the event was handled.
bool HammerController::OnAnimationEvent(std::string_view fn, const engine::AnimationEvent&) {
    if (fn == "WaitForAnim") return WaitForAnim(), true;
    if (fn == "WaitForParticles") return WaitForParticles(), true;
    return false;
}

}  // namespace games::hammernail
