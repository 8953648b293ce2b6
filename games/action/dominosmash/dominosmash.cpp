/*
 * Turns a finger drag into one launch of the character and follows that shot until the layout is
 * swapped or rebuilt. TouchAxes gives the drag direction that PlayerController turns to, while
 * AimManager measures the same finger for the force and pushes the body in the physics step.
 * Contacts between tiles strike them off the manager's gameTiles list, and an empty list at
 * judging time means a win. PlayerController::Reset hands the shot's ending to Judge, which leads
 * through a delay and a fade to the rebuild. The parts find each other through static references
 * set in Awake, and the place reached is kept in PlayerPrefs.
 */
#include "games/action/dominosmash/dominosmash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"

namespace games::dominosmash {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;

namespace {
engine::Ref<TouchAxes> gAxes;

constexpr const char* kTileTag = "dominoSmashTile";

// Accepts a null object or one without the component. The enabled check makes repeated contacts
// harmless: a second hit does not switch on what already runs.
template <class T>
void Enable(GameObject* go) {
    if (auto* c = go ? go->GetComponent<T>() : nullptr; c && !c->enabled()) c->SetEnabled(true);
}
}  // namespace

// With a count of 7, a stored 9 gives 6 and a stored -2 gives 0. The early return for an empty
// list also keeps std::clamp from getting an upper bound below its lower one, which is undefined.
int ClampIndex(const char* key, int stored, int count) {
    if (count <= 0) return 0;
    if (stored >= 0 && stored < count) return stored;
    const int clamped = std::clamp(stored, 0, count - 1);
    engine::Log::Warning("[GameManager_DominoSmash] stored " + std::string(key) + " " + std::to_string(stored) +
                         " is outside 0.." + std::to_string(count - 1) + "; using " + std::to_string(clamped));
    return clamped;
}

// The corrected value replaces the stored one, so the warning is not repeated on the next read.
// With a count of 0, a nonzero stored value is overwritten with 0 as well.
int StoredIndex(const char* key, int count) {
    const int stored = PlayerPrefs::GetInt(key, 0);
    const int safe = ClampIndex(key, stored, count);
    if (safe != stored) PlayerPrefs::SetInt(key, safe);
    return safe;
}

// DestroyCharacters matches children against exactly this text, so a character prefab with another
// name would not be cleared away at a rebuild.
std::string CharacterCopyName(int i) { return "PlayerNew" + std::to_string(i + 1) + "(Clone)"; }

// ---------------------------------------------------------------- the touch-control pad

TouchAxes* TouchAxes::instance() { return gAxes.get(); }

void TouchAxes::Awake() { gAxes = this; }

void TouchAxes::OnDestroy() {
    // Clears the reference only while it still points here, so a pad that registered later keeps
    // its place.
    if (gAxes.get() == this) gAxes = nullptr;
}

// Each axis is the travel since touch-down divided by reach. With the defaults, 116 pixels read
// 0.5, 3 pixels read 0 and 300 pixels are capped at 1. The dead zone is not subtracted, so 4
// pixels already read about 0.017.
void TouchAxes::Update() {
    if (engine::Input::touchCount() == 0) {
        down_ = false;
        axes_ = {};
        return;
    }
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        from_ = touch.position;
        down_ = true;
    }
    // A finger whose touch-down was not seen has no starting point to measure from, so it is
    // ignored until the next touch begins.
    if (!down_) return;
    const Vector2 d = touch.position - from_;
    auto axis = [this](float travel) {
        return std::fabs(travel) < deadZone ? 0.f : std::clamp(travel / reach, -1.f, 1.f);
    };
    axes_ = {axis(d.x), axis(d.y)};
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        down_ = false;
        axes_ = {};
    }
}

float TouchAxes::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return axes_.x;
    if (name == "Vertical") return axes_.y;
    return 0;
}

// ---------------------------------------------------------------- the manager

engine::Ref<GameManager_DominoSmash> GameManager_DominoSmash::instance;

void GameManager_DominoSmash::Awake() {
    instance = this;
    // Runs once per stored profile: the flag is set right after the shown level number gets its
    // starting value of 1.
    if (PlayerPrefs::GetInt(kFirstTimeKey, 0) == 0) {
        PlayerPrefs::SetInt(kLevelNumberKey, 1);
        PlayerPrefs::SetInt(kFirstTimeKey, 1);
    }
    kit::Settings(this).Gravity3D({0, -40, 0});
    // The toggle shows the stored preference, whichever game last wrote it.
    if (auto* toggle = _vibrate.get()) {
        // The toggle means "vibration off" when it is on. Setting it without notifying shows the
        // preference without any listener writing it back.
        toggle->SetIsOnWithoutNotify(kit::VibrationSwitchedOff());
        // The listener holds references rather than raw pointers and tests both when it is called,
        // as the manager or the toggle may be gone by then.
        engine::Ref<GameManager_DominoSmash> self = this;
        engine::Ref<engine::Toggle> ref = toggle;
        toggle->onValueChanged.AddListener([self, ref](bool) {
            if (self && ref) self->toggleBtnFun(ref.get());
        });
    }
}

void GameManager_DominoSmash::Start() { SetUpLevel(); }

void GameManager_DominoSmash::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// The shortest list sets the count, so an index below it is valid in all four lists. Sizes 7, 7, 6
// and 7 give 6; one empty list gives 0.
int GameManager_DominoSmash::bgCount() const {
    return static_cast<int>(std::min({BGs.size(), fog.size(), bottomCube.size(), bucas.size()}));
}

void GameManager_DominoSmash::toggleBtnFun(engine::Toggle* toggle) {
    if (toggle) kit::SetVibrationSwitchedOff(toggle->isOn());
}

// Takes one of two paths. The first run builds the stored level at once, without a fade. After a
// win JudgeLater has set isNextLevel, and this only starts the fade and leaves the building to
// NextLevelTransition.
void GameManager_DominoSmash::SetUpLevel() {
    kit::Settings(this)
        .AmbientMode(engine::AmbientMode::Trilight)
        .AmbientSky(engine::Color(1, 1, 1, 1))
        .AmbientEquator(engine::Color(1, 1, 1, 1))
        .AmbientGround(engine::Color(0, 0, 0, 1))
        .Sun(sun.get());
    if (levelText) levelText->text = "Level " + std::to_string(PlayerPrefs::GetInt(kLevelNumberKey, 1));
    if (isNextLevel) {
        PlayFade();
        StartCoroutine(NextLevelTransition());
        return;
    }
    index = StoredIndex(kLevelKey, static_cast<int>(gameLevels.size()));
    BuildLevelCopy(index);
    ShowBackgroundAndCharacter();
    const int bgs = bgCount();
    // Advances after showing, because ShowBackgroundAndCharacter reads the index back from
    // PlayerPrefs. The stored value is therefore the background for the next set-up: with 7 of
    // them, showing 6 stores 0.
    BG_index = bgs > 0 ? (BG_index + 1) % bgs : 0;
    PlayerPrefs::SetInt(kBackgroundKey, BG_index);
}

void GameManager_DominoSmash::BuildLevelCopy(int level) {
    // The replaced copy goes; only the level in play stays in the tree.
    if (currentLevel) engine::Destroy(currentLevel.get());
    // Cleared before the checks below, so a bad index, an empty slot or a missing parent leaves no
    // level rather than a reference to the old one.
    currentLevel = nullptr;
    if (level < 0 || level >= static_cast<int>(gameLevels.size()) || !gameLevels[static_cast<size_t>(level)] ||
        !parentObj)
        return;
    GameObject* copy = engine::Instantiate(gameLevels[static_cast<size_t>(level)].get(), parentObj->transform());
    copy->transform()->SetLocalPosition(Vector3::zero);
    copy->SetActive(true);
    currentLevel = copy;
}

void GameManager_DominoSmash::ShowBackgroundAndCharacter() {
    // Entries are switched on below only at indexes under bgCount(), which cannot exceed
    // BGs.size(), so this range covers them. The inner size test is needed because the other lists
    // may be shorter.
    for (size_t i = 0; i < BGs.size(); ++i)
        for (auto* list : {&BGs, &bottomCube, &fog})
            if (i < list->size() && (*list)[i]) (*list)[i]->SetActive(false);
    gameTiles.clear();
    // Every direct child of the level counts as a tile to be struck. A child without the tile tag
    // would keep the list from emptying, and the level could not be won.
    if (currentLevel) {
        engine::Transform* level = currentLevel->transform();
        for (int i = 0; i < level->childCount(); ++i) gameTiles.push_back(level->GetChild(i)->gameObject());
    }
    BG_index = StoredIndex(kBackgroundKey, bgCount());
    if (bgCount() > 0) {
        const auto i = static_cast<size_t>(BG_index);
        for (auto* list : {&fog, &BGs, &bottomCube})
            if ((*list)[i]) (*list)[i]->SetActive(true);
        PlayerPrefab = bucas[i];
    }
    // These are reset before the early return below, so a new shot can be judged even if no
    // character could be made.
    _gameplay = true;
    judged_ = false;
    t = 0;
    if (!PlayerPrefab || !PlayerStartPoint) return;
    // DestroyCharacters picks the parent by the same rule. Change both together, or old characters
    // will not be found.
    engine::Transform* parent = playerParent ? playerParent.get() : transform()->root();
    GameObject* player = engine::Instantiate(PlayerPrefab.get(), parent);
    player->transform()->SetLocalRotation(PlayerPrefab->transform()->localRotation());
    player->transform()->SetPosition(PlayerStartPoint->transform()->position());
    player->SetActive(true);
}

// Other children of the same parent are kept, since only the kCharacters names match. The loop
// moves up the child list and reads the name again after Destroy, so it counts on the child and
// the list staying intact until it ends.
void GameManager_DominoSmash::DestroyCharacters() {
    engine::Transform* parent = playerParent ? playerParent.get() : transform()->root();
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* child = parent->GetChild(i)->gameObject();
        for (int k = 0; k < kCharacters; ++k)
            if (child->name == CharacterCopyName(k)) engine::Destroy(child);
    }
}

void GameManager_DominoSmash::PlayFade() {
    if (!blackLayer) return;
    blackLayer->SetActive(true);
    // OnEnable restarts the fade only when the layer was off; this call covers a layer that is
    // still fading.
    if (auto* fade = blackLayer->GetComponent<FadeLayer>()) fade->Restart();
}

engine::Routine GameManager_DominoSmash::NextLevelTransition() {
    busy_ = true;
    gameTiles.clear();
    // Half of the default one-second fade, so the swap happens when the layer is fully black.
    // Changing FadeLayer::seconds means changing this wait too, here and in Restart.
    co_await engine::WaitForSeconds(0.5f);
    // The shown number keeps growing while the layout index wraps. With 10 layouts, winning index
    // 9 goes back to index 0, but the number still rises by one.
    const int number = PlayerPrefs::GetInt(kLevelNumberKey, 1) + 1;
    PlayerPrefs::SetInt(kLevelNumberKey, number);
    if (levelText) levelText->text = "Level " + std::to_string(number);
    const int levels = static_cast<int>(gameLevels.size());
    index = StoredIndex(kLevelKey, levels);
    index = levels > 0 ? (index + 1) % levels : 0;
    BuildLevelCopy(index);
    PlayerPrefs::SetInt(kLevelKey, index);
    // Must come before ShowBackgroundAndCharacter, which adds the new character under the same
    // parent, where its name would match too.
    DestroyCharacters();
    ShowBackgroundAndCharacter();
    const int bgs = bgCount();
    BG_index = bgs > 0 ? (BG_index + 1) % bgs : 0;
    PlayerPrefs::SetInt(kBackgroundKey, BG_index);
    ++levelsWon;
    busy_ = false;
}

void GameManager_DominoSmash::restartMyLevel() {
    if (busy_) return;
    PlayFade();
    StartCoroutine(Restart());
}

// Rebuilds the same stored index; the level number and levelsWon stay as they are. Clearing the
// tiles early cannot pass for a win, because Judge returns while busy_ is set.
engine::Routine GameManager_DominoSmash::Restart() {
    busy_ = true;
    gameTiles.clear();
    co_await engine::WaitForSeconds(0.5f);
    index = StoredIndex(kLevelKey, static_cast<int>(gameLevels.size()));
    BuildLevelCopy(index);
    DestroyCharacters();
    ShowBackgroundAndCharacter();
    busy_ = false;
}

void GameManager_DominoSmash::Judge() {
    // A shot is judged once, however many of its endings come in (a strike, leaving the play area).
    if (judged_ || busy_) return;
    judged_ = true;
    // The result is fixed here, before the two-second wait in JudgeLater, so a tile struck during
    // that wait no longer counts.
    const bool won = gameTiles.empty();
    if (won) {
        if (levelCompleteParticels) levelCompleteParticels->Play();
        if (levelCompleteSound) levelCompleteSound->Play();
    }
    StartCoroutine(JudgeLater(won));
}

// The delay applies to a loss as well as a win. A loss goes through restartMyLevel, which does
// nothing if a rebuild is already under way.
engine::Routine GameManager_DominoSmash::JudgeLater(bool won) {
    co_await engine::WaitForSeconds(2.f);
    if (won) {
        isNextLevel = true;
        SetUpLevel();
    } else {
        restartMyLevel();
    }
}

// Also drops references to destroyed tiles. Calling it again for a tile already struck off changes
// nothing, which matters because tiles can touch more than once.
void GameManager_DominoSmash::RemoveTile(GameObject* tile) {
    std::erase_if(gameTiles, [tile](const engine::Ref<GameObject>& t) { return !t || t.get() == tile; });
}

// Gives the chain timeToReload seconds after the character's first tile contact, then ends the
// shot. The wait is counted here because the character disables its own controller on that
// contact. Clearing isHitted makes this fire once per hit.
void GameManager_DominoSmash::Update() {
    PlayerController* player = PlayerController::instance.get();
    if (!player || !player->isHitted) return;
    t += engine::Time::deltaTime();
    if (t >= timeToReload) {
        t = 0;
        player->isHitted = false;
        player->Reset();
    }
}

// ---------------------------------------------------------------- aiming and launch

void AimManager::Start() {
    _pulling = false;
    _canPull = true;
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    checkstoptimer = 1.5f;
    if (auto* gm = GameManager_DominoSmash::instance.get()) mainCamera = gm->PlayerCamera;
}

// Touches are read every frame (a physics step may fall between frames); the launch itself is given
// at the next physics step.
void AimManager::Update() {
    auto* gm = GameManager_DominoSmash::instance.get();
    if (!gm || !gm->_gameplay || engine::Input::touchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    auto stretch = [this](float z) {
        if (AimObj) AimObj->SetLocalScale({0.42f, 1, z});
    };
    if (touch.phase == engine::TouchPhase::Began && _canPull) {
        startpos = touch.position;
        _pulling = true;
        _force = 0;
    }
    if (_pulling) {
        currentpos = touch.position;
        // 80 pixels make one unit of dist. With the defaults, a 160-pixel drag gives dist 2 and
        // force 640, which power later turns into 1920. Beyond 2.89, about 231 pixels, the arrow
        // stays at 2.9 and the force is fixed at 999.9.
        dist = Vector2::Distance(startpos, currentpos) / 80.f;
        stretch(dist);
        _force = dist * _forceMultiplier;
        if (dist > 2.89f) {
            stretch(2.9f);
            _force = 999.9f;
        }
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        // More than 12 pixels of drag counts as a shot, and anything shorter cancels the pull.
        // dist keeps its last value after a launch, so a tap while _canPull is false lands in this
        // branch and does nothing.
        if (dist > 0.15f) {
            if (_canPull) {
                launchPending_ = true;
                stretch(0);
                _pulling = false;
                _canPull = false;
            }
        } else {
            stretch(0);
            startpos = touch.position;
            _pulling = false;
            _canPull = true;
            _force = 0;
        }
    }
}

void AimManager::FixedUpdate() {
    if (!rb) return;
    if (launchPending_) {
        launchPending_ = false;
        rb->WakeUp();
        // PlayerController turns the character's forward axis along the drag, and this pushes
        // along local -z, so the shot leaves opposite to the pull.
        rb->AddRelativeForce({0, 0, -_force * power}, engine::ForceMode::Force);
        ++launches;
        if (launchSound) launchSound->Play();
        // Returning here keeps the step that gives the push from also testing whether the body
        // stands still.
        return;
    }
    // The limit is on squared speed, so it corresponds to 0.01 units per second. Past this line
    // the body is at rest: after a launch the timer must first run out, otherwise pulling is
    // allowed at once.
    if (rb->velocity().sqrMagnitude() >= 1e-4f && !rb->IsSleeping()) return;
    if (!_canPull && dist > 0.05f) {
        checkstoptimer -= engine::Time::fixedDeltaTime();
        if (checkstoptimer <= 0) _canPull = true;
    } else {
        _canPull = true;
    }
}

// ---------------------------------------------------------------- the character

engine::Ref<PlayerController> PlayerController::instance;

void PlayerController::Awake() { instance = this; }

void PlayerController::OnDestroy() {
    // A rebuild destroys the old character and makes a new one in the same pass. The test keeps a
    // late OnDestroy of the old one from clearing the new one's registration.
    if (instance.get() == this) instance = nullptr;
}

void PlayerController::Start() { ChangeBuca(); }

// Hides all looks before showing one, so two never overlap. It uses ClampIndex, not StoredIndex,
// so an out-of-range choice is corrected for display but left as stored.
void PlayerController::ChangeBuca() {
    for (auto& look : Bucas)
        if (look) look->SetActive(false);
    if (Bucas.empty()) return;
    const int id = ClampIndex(kLookKey, PlayerPrefs::GetInt(kLookKey, 0), static_cast<int>(Bucas.size()));
    if (auto& look = Bucas[static_cast<size_t>(id)]) look->SetActive(true);
}

void PlayerController::Update() {
    auto* pad = TouchAxes::instance();
    if (!pad) return;
    const float h = pad->GetAxis("Horizontal"), v = pad->GetAxis("Vertical");
    // Both axes must be outside the dead zone to turn. Otherwise the last heading is kept, also
    // when the finger lifts and the pad falls back to 0.
    if (h == 0 || v == 0) return;
    // The heading lies in the parent's XY plane with -z as up, so the direction on the board
    // depends on how the parent is turned.
    const engine::Quaternion target = engine::Quaternion::LookRotation({h, v, 0}, {0, 0, -1});
    engine::Transform* tr = transform();
    // The factor reaches 1 at 300 frames per second or fewer (at 60 it would be 5, capped to 1),
    // so the turn is immediate there and eased only at higher rates.
    tr->SetLocalRotation(
        engine::Quaternion::Slerp(tr->localRotation(), target, std::min(1.f, engine::Time::deltaTime() * 300)));
}

void PlayerController::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other) return;
    if (other->CompareTag(kTileTag) && gameObject()->CompareTag("Player")) {
        isHitted = true;
        // Dropping the tag makes this branch run for the first tile only. That tile is not struck
        // off the list here; this takes a contact with another tile.
        gameObject()->SetTag("Untagged");
        Enable<vibrateNowScript>(other);
        Enable<engine::AudioSource>(other);
        auto* fall = other->GetComponent<TileTopple>();
        engine::Transform* model = transform()->childCount() > 1 ? transform()->GetChild(1) : nullptr;
        // Skipped when the tile is already toppling. The count test covers the highest child index
        // used below, 3.
        if ((!fall || !fall->enabled()) && model && model->childCount() > 3) {
            model->GetChild(1)->gameObject()->SetActive(true);
            model->GetChild(3)->gameObject()->SetActive(false);
            model->GetChild(0)->gameObject()->SetActive(false);
        }
        if (bumpSound) bumpSound->Play();
        if (auto* aim = GetComponent<AimManager>()) aim->SetEnabled(false);
        SetEnabled(false);
    } else if (other->CompareTag("WhiteWall")) {
        if (auto* wall = other->GetComponent<WallBounce>()) {
            wall->SetEnabled(true);
            wall->Restart();
        }
    }
}

void PlayerController::OnTriggerEnter(engine::Collider* other) {
    // left_ lets this run once per character, even if it enters the trigger again.
    if (!other || other->gameObject()->name != "Good" || left_) return;
    left_ = true;
    engine::Log::Info("Good");
    if (transform()->childCount() > 1) {
        engine::Transform* model = transform()->GetChild(1);
        for (int i : {0, 2, 4})
            if (i < model->childCount()) model->GetChild(i)->gameObject()->SetActive(false);
    }
    // The body's settings change before its collider goes: the physics world rebuilds the body's shape
    // only at its next step.
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezePositionZ);
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
    engine::DO::Scale(transform(), 0.f, 0.25f).SetEase(engine::Ease::Linear);
}

void PlayerController::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("tryAgainBoundary")) return;
    // The character may be destroyed by a rebuild within the second, so the callback tests the
    // reference first.
    engine::Ref<PlayerController> self = this;
    Invoke("Reset", 1.f, [self] {
        if (self) self->Reset();
    });
}

// Can be reached twice for one shot. If the character hits a tile at 0 s and leaves the boundary
// at 1 s, this runs at 2 s and again from the manager at 3.5 s, where judged_ makes Judge ignore
// it.
void PlayerController::Reset() {
    if (auto* gm = GameManager_DominoSmash::instance.get()) gm->Judge();
}

// ---------------------------------------------------------------- the aim line

void RayCastReflection::Update() {
    const int reflections = std::max(1, nReflections);
    float remaining = maxLength;
    points.clear();
    Vector3 origin = transform()->position();
    Vector3 direction = transform()->forward().normalized();
    points.push_back(origin);
    for (int i = 0; i < reflections; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, direction, hit, remaining, engine::Physics::DefaultRaycastLayers,
                                      engine::QueryTriggerInteraction::Ignore)) {
            points.push_back(origin + direction * remaining);
            break;
        }
        points.push_back(hit.point);
        // Mirrors the direction at the surface: (0.6, 0, -0.8) against normal (0, 0, 1) becomes
        // (0.6, 0, 0.8).
        direction = (direction - hit.normal * (2 * Vector3::Dot(direction, hit.normal))).normalized();
        // A small step off the surface keeps the next ray from hitting the same wall at its start.
        origin = hit.point + direction * 1e-3f;
        if (!hit.collider || !hit.collider->gameObject()->CompareTag("WhiteWall")) break;
        remaining -= hit.distance;
        if (remaining <= 0) break;
    }
    if (line) line->SetPositions(points);
}

// ---------------------------------------------------------------- tiles, walls and the back boundary

void DominoSmashColliderScript::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !gameObject()->CompareTag(kTileTag) || !other->CompareTag(kTileTag)) return;
    Enable<engine::AudioSource>(other);
    Enable<vibrateNowScript>(other);
    if (auto* fall = other->GetComponent<TileTopple>(); fall && !fall->enabled()) {
        // Must be set before enabling, because OnEnable reads it to choose the direction. A tile
        // already switched on keeps the direction of its first striker.
        fall->awayFrom = transform()->position();
        fall->SetEnabled(true);
    }
    if (other->transform()->childCount() > 0) {
        GameObject* mark = other->transform()->GetChild(0)->gameObject();
        if (!mark->activeSelf()) mark->SetActive(true);
    }
    if (auto* gm = GameManager_DominoSmash::instance.get()) gm->RemoveTile(other);
}

namespace {
// Expects the AimManager on the arrow's grandparent; if there is none, only the mesh changes.
void ShowArrow(engine::Collider* arrow, bool show) {
    if (auto* mesh = arrow->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(show);
    engine::Transform* parent = arrow->transform()->parent();
    engine::Transform* character = parent ? parent->parent() : nullptr;
    if (auto* aim = character ? character->gameObject()->GetComponent<AimManager>() : nullptr) aim->SetEnabled(show);
}
}  // namespace

void DominoSmashColliderScript::OnTriggerEnter(engine::Collider* other) {
    if (other && gameObject()->CompareTag("backBoundary") && other->gameObject()->CompareTag("bucaArrow"))
        ShowArrow(other, false);
}

void DominoSmashColliderScript::OnTriggerExit(engine::Collider* other) {
    if (other && gameObject()->CompareTag("backBoundary") && other->gameObject()->CompareTag("bucaArrow"))
        ShowArrow(other, true);
}

void vibrateNowScript::Start() {
    auto* gm = GameManager_DominoSmash::instance.get();
    // On means vibration is switched off. A missing manager or toggle counts as not on.
    const bool toggleOn = gm && gm->_vibrate && gm->_vibrate->isOn();
    kit::BuzzMoment(toggleOn, [] { kit::BuzzFor(10); });
}

void TileTopple::OnEnable() {
    // Only a tile still standing is tipped; one already lying on its neighbour is left as it lies.
    auto* body = GetComponent<engine::Rigidbody>();
    // An up component of 0.95 allows a lean of about 18 degrees.
    if (!body || Vector3::Dot(transform()->up(), Vector3::up) < 0.95f) return;
    Vector3 away = transform()->position() - awayFrom;
    // Flattened so that a height difference does not push the tile up or down. If the striker is
    // straight above or below, no direction is left and the tile is not pushed.
    away.y = 0;
    if (away.sqrMagnitude() < 1e-6f) return;
    // Pushing above the tile's position adds a turning force, so the tile tips instead of just
    // sliding.
    const Vector3 top = transform()->position() + transform()->up() * 0.6f;
    body->AddForceAtPosition(away.normalized() * nudge, top, engine::ForceMode::Impulse);
}

void WallBounce::Restart() {
    // The rest scale is taken on the first hit only. A hit during a squash would otherwise store
    // the distorted scale as normal.
    if (!haveRest_) {
        rest_ = transform()->localScale();
        haveRest_ = true;
    }
    t_ = 0;
    if (sound) sound->Play();
}

// Runs three half waves that die out over 0.35 seconds. At t_ = 1/6 the wobble is about 0.29, so x
// is 1.29 and y 0.85 times the rest scale; at t_ = 1 it is 0 and the wall is back in shape.
void WallBounce::Update() {
    if (!haveRest_ || t_ >= 1) return;
    t_ = std::min(1.f, t_ + engine::Time::deltaTime() / 0.35f);
    const float wobble = std::sin(t_ * 3.14159265f * 3) * (1 - t_) * 0.35f;
    transform()->SetLocalScale({rest_.x * (1 + wobble), rest_.y * (1 - wobble * 0.5f), rest_.z});
}

void FadeLayer::Update() {
    t_ += engine::Time::deltaTime();
    const float half = seconds / 2;
    // With seconds at 1, the alpha is 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s. The max
    // keeps a long last frame from giving a negative alpha.
    const float a = t_ < half ? t_ / half : std::max(0.f, 1 - (t_ - half) / half);
    if (auto* image = GetComponent<engine::Image>()) image->color.a = a;
    if (t_ >= seconds) gameObject()->SetActive(false);
}

}  // namespace games::dominosmash
