/*
 * Runs a puzzle in which a stroke from point to point has to fill the edges of a figure. Awake
 * picks the stored level and SpawnLevel builds its points and edges; Update then turns the pointer
 * into a start and an end point and fills the edge between them. On release CheckWin either wipes
 * the attempt or starts the timed win sequence that leads to NextLevel. currentId holds the point
 * the stroke has reached, with -1 for nothing drawn yet. A finished game and a running hint both
 * hold off drawing, and built_ lets a waiting sequence notice that its level was replaced.
 */
#include "games/puzzles/onelinedraw/onelinedraw.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/event_system.h"
#include "shell/game_api.h"

namespace games::onelinedraw {

using engine::Ref;
using engine::Vector3;

engine::Ref<OneLineDrawGameManager> OneLineDrawGameManager::instance;

namespace {

constexpr float kEffectSeconds = 4.f;
constexpr float kHintStep = 0.15f;

}  // namespace

// ---- Point and Edge

void Point::Init(Vector3 position, int id) {
    Position = position;
    Id = id;
    transform()->SetPosition(position);
}

namespace OneLineDraw {

void Edge::Init(Vector3 start, Vector3 end) {
    if (auto* line = _line.get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, start);
        line->SetPosition(1, end);
        line->colorGradient = _startColor;
    }
    Filled = false;
}

void Edge::Add() {
    // Filled is set even when there is no line to colour, because the rules read this flag and
    // never the colour.
    Filled = true;
    if (auto* line = _line.get()) line->colorGradient = _activeColor;
}

void Edge::Remove() {
    Filled = false;
    if (auto* line = _line.get()) line->colorGradient = _startColor;
}

void Edge::FinishedColor() {
    if (auto* line = _line.get()) line->colorGradient = _endColor;
}

// Changes the colour alone. Filled stays as it was, so an edge shown by the hint does not count as
// drawn.
void Edge::HintColor() {
    if (auto* line = _line.get()) line->colorGradient = _hintcolor;
}

}  // namespace OneLineDraw

// ---- the manager

void OneLineDrawGameManager::Awake() {
    // A second manager removes itself and leaves the first in place. OnDestroy checks for the same
    // reason: the one that goes must not clear the other's instance.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = Self<OneLineDrawGameManager>();
    currentLevelIndex = engine::PlayerPrefs::GetInt(kLevelKey, 0);
    // A list that shrank since the index was stored keeps the player on its last level.
    const int last = static_cast<int>(levels.size()) - 1;
    if (currentLevelIndex < 0 || currentLevelIndex > last) {
        // With five levels a stored 7 becomes 4 and a stored -2 becomes 0. For an empty list last
        // is -1, and the max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow.
        const int clamped = std::clamp(currentLevelIndex, 0, std::max(last, 0));
        engine::Log::Warning("[OneLineDrawGameManager] The stored level " + std::to_string(currentLevelIndex) +
                             " is not in the list of " + std::to_string(levels.size()) + " levels; level " +
                             std::to_string(clamped) + " is played.");
        currentLevelIndex = clamped;
    }
    hasGameFinished = false;
    points.clear();
    edges.clear();
    edgeKeys.clear();
    if (auto* band = _highlight.get()) band->SetEnabled(false);
    currentId = -1;
    SpawnLevel();
}

void OneLineDrawGameManager::OnDisable() { isHintRewarded = false; }

void OneLineDrawGameManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void OneLineDrawGameManager::SpawnLevel() {
    // Counted on every build, so WinSequence can compare the number before and after its waits.
    ++built_;
    if (levels.empty()) {
        engine::Log::Error("[OneLineDrawGameManager] No levels to play.");
        return;
    }
    _level = levels[static_cast<size_t>(currentLevelIndex)];
    auto* holder = engine::GameObject::Create(_level.name, transform());
    CurrentlevelObject = holder;
    if (auto* label = levelLabel.get()) label->text = "Level " + std::to_string(currentLevelIndex + 1);
    if (Point* prefab = _pointPrefab.get()) {
        for (const engine::Vector4& p : _level.Points) {
            auto* copy = engine::Instantiate(prefab, holder->transform());
            copy->gameObject()->SetActive(true);
            // A level packs a point into four numbers: x, y and z are the place, w is the id that
            // edges refer to.
            const int id = static_cast<int>(p.w);
            points[id] = copy;
            copy->Init({p.x, p.y, p.z}, id);
        }
    }
    if (OneLineDraw::Edge* prefab = _edgePrefab.get()) {
        for (const engine::Vector2Int& e : _level.Edges) {
            // count comes first because operator[] would add an empty entry for an id that does
            // not exist.
            Point* a = points.count(e.x) ? points[e.x].get() : nullptr;
            Point* b = points.count(e.y) ? points[e.y].get() : nullptr;
            if (!a || !b) {
                engine::Log::Error("[OneLineDrawGameManager] " + _level.name + ": an edge names a missing point.");
                continue;
            }
            auto* copy = engine::Instantiate(prefab, holder->transform());
            copy->gameObject()->SetActive(true);
            // An edge is stored under both directions: 1-2 gives the keys {1, 2} and {2, 1}, both
            // naming the same copy, so it can be drawn from either end. A key already present gets
            // no second place in edgeKeys.
            for (const auto& key : {std::pair{e.x, e.y}, std::pair{e.y, e.x}}) {
                if (!edges.count(key)) edgeKeys.push_back(key);
                edges[key] = copy;
            }
            copy->Init(a->Position, b->Position);
        }
    }
}

engine::Vector3 OneLineDrawGameManager::PointerWorld() const {
    const Vector3 screen = engine::Input::mousePosition();
    const engine::Camera* camera = mainCamera.get();
    if (!camera) return screen;
    // The third number is the distance from the camera at which the screen point is taken. Without
    // a camera the raw screen position is returned.
    return camera->ScreenToWorldPoint({screen.x, screen.y, 10.f});
}

Point* OneLineDrawGameManager::PointAt(engine::Vector2 world) const {
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world);
    return hit ? hit->gameObject()->GetComponent<Point>() : nullptr;
}

bool OneLineDrawGameManager::PointerOverUI() const {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject();
}

void OneLineDrawGameManager::Update() {
    const bool ready = shell::IsRewardedLoaded();
    // The buttons follow the ad's readiness even during a hint or a win, since this runs before
    // the early returns. SetActive is called only when the state changes.
    if (auto* hint = hintButton.get(); hint && hint->activeSelf() != ready) hint->SetActive(ready);
    if (auto* skip = SkipButton.get(); skip && skip->activeSelf() != ready) skip->SetActive(ready);
    if (hasGameFinished || ishintActive) return;
    if (PointerOverUI()) return;

    auto* band = _highlight.get();
    if (engine::Input::GetMouseButtonDown(0)) {
        const Vector3 w = PointerWorld();
        Point* hit = PointAt({w.x, w.y});
        if (!hit) return;
        startPoint = hit;
        if (band) {
            band->SetEnabled(true);
            band->SetPosition(0, hit->Position);
            band->SetPosition(1, hit->Position);
        }
    } else if (engine::Input::GetMouseButton(0) && startPoint) {
        const Vector3 w = PointerWorld();
        // endPoint keeps the last point touched while the pointer crosses empty space, and the
        // band's free end follows the pointer.
        if (Point* hit = PointAt({w.x, w.y})) endPoint = hit;
        if (band) band->SetPosition(1, {w.x, w.y, 0});
        if (!endPoint || endPoint == startPoint) return;
        // For a figure 1-2-3, dragging from 1 to 2 passes IsStartAdd and sets currentId to 2.
        // Going on to 3 passes IsEndAdd, as the stroke now starts where it last ended.
        if (IsStartAdd())
            engine::Log::Info("Start Add");
        else if (IsEndAdd())
            engine::Log::Info("End Add");
        else
            return;
        currentId = endPoint->Id;
        if (auto* edge = edges[{startPoint->Id, endPoint->Id}].get()) edge->Add();
        if (auto* sfx = connectSFX.get(); sfx && sfx->clip) sfx->PlayOneShot(sfx->clip);
        // The reached point becomes the next start, so the drag goes on without lifting. Until
        // another point is touched, both are equal and the check above returns early.
        startPoint = endPoint;
        if (band) {
            band->SetPosition(0, startPoint->Position);
            band->SetPosition(1, startPoint->Position);
        }
    } else if (engine::Input::GetMouseButtonUp(0)) {
        startPoint = nullptr;
        endPoint = nullptr;
        CheckWin();
    }
}

bool OneLineDrawGameManager::IsStartAdd() const {
    // Filled needs no check here: currentId is -1 only while nothing has been drawn, as Reset
    // clears both together.
    return currentId == -1 && startPoint && endPoint && edges.count({startPoint->Id, endPoint->Id});
}

bool OneLineDrawGameManager::IsEndAdd() const {
    if (!startPoint || !endPoint || currentId != startPoint->Id) return false;
    // find adds no entry for two points without an edge, and the swapped order works because both
    // directions are stored.
    const auto it = edges.find({endPoint->Id, currentId});
    return it != edges.end() && it->second && !it->second->Filled;
}

void OneLineDrawGameManager::CheckWin() {
    // One unfilled edge is enough to wipe the whole attempt. An edge appears under two keys, so it
    // is looked at twice, which changes nothing.
    for (const auto& [key, edge] : edges) {
        if (edge && !edge->Filled) {
            Reset();
            return;
        }
    }
    // With no edges the loop finds nothing unfilled, and without this line an empty figure would
    // count as won.
    if (edges.empty()) return;
    hasGameFinished = true;
    StartCoroutine(WinSequence());
}

void OneLineDrawGameManager::PlayCamera(const char* state, float speed) {
    engine::Camera* camera = mainCamera.get();
    auto* anim = camera ? camera->gameObject()->GetComponent<engine::Animation>() : nullptr;
    if (!anim) return;
    if (!anim->enabled()) anim->SetEnabled(true);
    if (auto* s = anim->GetState(state)) {
        s->speed = speed;
        anim->Rewind(state);
        anim->Play(state);
    }
}

void OneLineDrawGameManager::Reset() {
    auto* band = _highlight.get();
    // The camera moves only if the band was showing, that is, if an attempt had begun. This must
    // be read before the band is switched off below; after a win it is already off, so NextLevel
    // resets without the movement.
    if (band && band->enabled()) PlayCamera("CameraAnim", 1.5f);
    hasGameFinished = false;
    currentId = -1;
    startPoint = nullptr;
    endPoint = nullptr;
    for (const auto& [key, edge] : edges)
        if (edge) edge->Remove();
    if (band) band->SetEnabled(false);
}

engine::Routine OneLineDrawGameManager::WinSequence() {
    const int level = built_;
    if (auto* band = _highlight.get()) band->SetEnabled(false);
    for (const auto& [key, edge] : edges)
        if (edge) edge->FinishedColor();
    PlayCamera("CameraRotation", 1.f);
    ShowEffect();
    co_await engine::WaitForSeconds(1.5f);
    // True at indices 2, 5 and 8, which are shown as levels 3, 6 and 9.
    if ((currentLevelIndex + 1) % 3 == 0) engine::Log::Info("Show ad");
    co_await engine::WaitForSeconds(0.5f);
    // A skip granted meanwhile has moved on already; the player is not carried past a level unseen.
    if (built_ != level) co_return;
    NextLevel();
}

void OneLineDrawGameManager::ShowEffect() {
    engine::GameObject* effect = particle.get();
    if (!effect) return;
    // The copy hangs on the manager, not on the level's holder. The win sequence moves on after 2
    // seconds, and the effect can play out its 4 seconds over the next figure.
    auto* copy = engine::Instantiate(effect, transform());
    copy->SetActive(true);
    engine::Destroy(copy, kEffectSeconds);
}

void OneLineDrawGameManager::NextLevel() {
    const int count = static_cast<int>(levels.size());
    // With five levels, index 3 goes on to 4, and 4 wraps round to 0.
    if (currentLevelIndex < count - 1) {
        ++currentLevelIndex;
    } else {
        currentLevelIndex = 0;
        engine::Log::Info("All levels completed, restarting from the first level.");
    }
    engine::PlayerPrefs::SetInt(kLevelKey, currentLevelIndex);
    engine::PlayerPrefs::Save();
    // The hint ends before its edges are destroyed and the lists emptied.
    EndHint();
    hasGameFinished = false;
    if (auto* old = CurrentlevelObject.get()) engine::Destroy(old);
    points.clear();
    edges.clear();
    edgeKeys.clear();
    SpawnLevel();
    // Runs after the build, so it clears the stroke left from the old figure and puts the new
    // edges in their starting state.
    Reset();
}

void OneLineDrawGameManager::ShowRewardedAd(const std::string& adType) {
    engine::Log::Info("Showing rewarded ad of type: " + adType);
    if (adType == "Hint" && !ishintActive)
        shell::RequestRewarded("ActivateHint");
    else if (adType == "Skip")
        shell::RequestRewarded("SkipLevel");
    else
        engine::Log::Warning("Unknown ad type: " + adType);
}

// Only notes that the reward was granted; HintReward is what starts the walk.
void OneLineDrawGameManager::ActivateHint() { isHintRewarded = true; }

// The handle is kept so that EndHint can stop the walk part way.
void OneLineDrawGameManager::HintReward() { hint_ = StartCoroutine(HintSequence()); }

engine::Routine OneLineDrawGameManager::HintSequence() {
    engine::Log::Info("Hint Started");
    // From here until the walk ends, Update ignores the pointer for drawing.
    ishintActive = true;
    co_await engine::WaitForSeconds(0.5f);
    // The walk keeps its own list: a level rebuilt meanwhile ends the hint (see EndHint).
    std::vector<Ref<OneLineDraw::Edge>> walk;
    for (const auto& key : edgeKeys) walk.push_back(edges[key]);
    // The walk takes one step per key, and an edge has two. A figure of five edges makes ten steps
    // of 0.15 seconds, 1.5 in all, with half a second before and after.
    for (const auto& edge : walk) {
        if (edge) edge->HintColor();
        co_await engine::WaitForSeconds(kHintStep);
    }
    co_await engine::WaitForSeconds(0.5f);
    for (const auto& [key, edge] : edges)
        if (edge) edge->Remove();
    engine::Log::Info("Hint Finished");
    ishintActive = false;
}

void OneLineDrawGameManager::EndHint() {
    if (!ishintActive) return;
    StopCoroutine(hint_);
    hint_ = {};
    // A stopped coroutine never reaches its own last lines, so the flag is cleared here; otherwise
    // Update would go on refusing to draw.
    ishintActive = false;
    engine::Log::Info("Hint Finished");
}

}  // namespace games::onelinedraw
