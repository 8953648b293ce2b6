/*
 * Plays a connect-the-dots puzzle in two acts: a demo draws every connection of the level in a
 * tutorial area, then the play area slides in and the player drags from dot to dot. Start drops
 * undrawable levels, fills the pools and begins the first demo; delayed calls and a coroutine
 * carry control from there to ShowPlayArea. Pointer events reach the manager through the dots, and
 * UpdateDrawing or EndDrawing records links until the required number is met. OnLevelComplete then
 * schedules GoToNextLevel, which starts the next demo. Dots and lines come from separate play and
 * tutorial pools and must go back to the one they came from.
 */
#include "games/puzzles/copythelines/copythelines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/common/pooled_sounds.h"

namespace games::copythelines {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;
using Pool = std::deque<Ref<GameObject>>;

// Set in Start and cleared in OnDestroy, but there only if it still points at the manager being
// destroyed.
engine::Ref<ConnectTheDotsManager> ConnectTheDotsManager::instance;

namespace {

// Where the pencil rests, in the play area's coordinates.
constexpr Vector2 kPencilStart{-66.998f, 371.586f};

// The tween holds a Ref, not the raw pointer, so a rect destroyed midway reads as zero and its
// writes are skipped. SetTarget ties the tween to the rect, which is what lets a later kill by
// that object find it.
engine::TweenHandle Anchored(engine::RectTransform* rect, Vector2 to, float seconds) {
    Ref<engine::RectTransform> ref(rect);
    return DO::To<Vector2>([ref] { return ref ? ref->anchoredPosition() : Vector2::zero; },
                           [ref](Vector2 v) {
                               if (ref) ref->SetAnchoredPosition(v);
                           },
                           to, seconds)
        .SetTarget(rect);
}
// Grows the demo lines. The target is the line's rect, so ReturnLineToPool can stop a line that is
// still growing before it resets the length.
engine::TweenHandle Size(engine::RectTransform* rect, Vector2 to, float seconds) {
    Ref<engine::RectTransform> ref(rect);
    return DO::To<Vector2>([ref] { return ref ? ref->sizeDelta() : Vector2::zero; },
                           [ref](Vector2 v) {
                               if (ref) ref->SetSizeDelta(v);
                           },
                           to, seconds)
        .SetTarget(rect);
}
engine::TweenHandle GroupAlpha(engine::CanvasGroup* g, float to, float seconds) {
    Ref<engine::CanvasGroup> ref(g);
    return DO::To<float>([ref] { return ref ? ref->alpha() : 0.f; },
                         [ref](float a) {
                             if (ref) ref->SetAlpha(a);
                         },
                         to, seconds)
        .SetTarget(g);
}
// Changes only the alpha and leaves red, green and blue alone. ReturnDotToPool kills by image, so
// the image has to be the target here.
engine::TweenHandle ImageAlpha(engine::Image* image, float to, float seconds) {
    Ref<engine::Image> ref(image);
    return DO::To<float>([ref] { return ref ? ref->color.a : 0.f; },
                         [ref](float a) {
                             if (ref) ref->color.a = a;
                         },
                         to, seconds)
        .SetTarget(image);
}
// Adds the group when it is missing, so a null result can only come from a null component.
// StartTutorial relies on this when it sets alpha without checking the group.
engine::CanvasGroup* GroupOf(engine::Component* c) {
    if (!c) return nullptr;
    auto* group = c->GetComponent<engine::CanvasGroup>();
    return group ? group : c->gameObject()->AddComponent<engine::CanvasGroup>();
}
// Degrees counterclockwise from the positive x axis: (1, 0) gives 0, (0, 1) gives 90 and (-1, 0)
// gives 180.
float AngleOf(Vector2 v) { return engine::Mathf::Atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }

}  // namespace

// ---- DotController

void DotController::Init(int index, ConnectTheDotsManager* m) {
    // Runs again at each spawn, because a pooled dot may have stood for a different index in the
    // level before.
    dotIndex = index;
    manager = m;
    rectTransform = engine::RectTransform::Of(this);
}

// The dot keeps no stroke state of its own. It passes its index and rect on, and does nothing once
// its manager is gone.
void DotController::OnPointerDown(engine::PointerEventData&) {
    if (auto* m = manager.get()) m->StartDrawing(dotIndex, rectTransform.get());
}

void DotController::OnDrag(engine::PointerEventData& eventData) {
    if (auto* m = manager.get()) m->UpdateDrawing(eventData);
}

void DotController::OnPointerUp(engine::PointerEventData& eventData) {
    if (auto* m = manager.get()) m->EndDrawing(&eventData);
}

// ---- start and end

void ConnectTheDotsManager::Start() {
    instance = Self<ConnectTheDotsManager>();
    kit::ConnectTheDotsAudioPoolManager::ManagedBy<ConnectTheDotsManager>();
    // A figure that could never be finished is left out; the rest play on.
    std::erase_if(levels, [](const ConnectTheDotsLevelData& level) {
        // Problems are logged for a level even when it stays in the list; only a level with no
        // drawable connection is removed.
        for (const std::string& problem : LevelProblems(level))
            engine::Log::Error("[ConnectTheDotsManager] " + problem);
        if (DrawableConnectionCount(level) > 0) return false;
        engine::Log::Error("[ConnectTheDotsManager] " + level.name + " has nothing to draw and is left out.");
        return true;
    });
    // Leaving here keeps currentLevel unset and the pools empty, which is why OnDestroy checks
    // currentLevel before clearing.
    if (levels.empty()) {
        engine::Log::Error("No levels assigned!");
        return;
    }
    InitializePools();
    currentLevelIndex = 0;
    LoadLevel(0);
    if (pencil) {
        pencilStartPos = kPencilStart;
        pencil->SetAnchoredPosition(pencilStartPos);
        // Read after the pencil has been placed, so the anchored and the world rest positions
        // describe the same spot. SendPencilHome uses one or the other.
        pencilStartWorldPos = pencil->position();
        pencil->gameObject()->SetActive(true);
    }
    // Both rest positions must be taken before StartTutorial, which moves the two areas 2000 units
    // off to the sides; taken later, the slides would end out there.
    if (tutorialArea) tutorialDefaultAnchoredPos = tutorialArea->anchoredPosition();
    if (playArea) playAreaDefaultAnchoredPos = playArea->anchoredPosition();
    StartTutorial();
}

void ConnectTheDotsManager::OnDestroy() {
    tutorialGroup = nullptr;
    playAreaGroup = nullptr;
    handImageTween.Kill();
    pencilTween.Kill();
    pencilTurnTween.Kill();
    if (confettiBurst) confettiBurst->Stop();
    if (pencil) pencil->gameObject()->SetActive(false);
    if (handImage) handImage->gameObject()->SetActive(false);
    if (currentLevel) ClearLevel();
    kit::ConnectTheDotsAudioPoolManager::Dismiss();
    // Another manager may have taken over the instance by now, and its entry must survive.
    if (instance.get() == this) instance = nullptr;
}

// ---- pools

void ConnectTheDotsManager::InitializePools() {
    // The demo has its own pools because its objects are altered in ways that returning them does
    // not undo: its lines get a left-hand pivot and its dots stop taking raycasts.
    for (int i = 0; i < initialDotPoolSize; ++i) CreatePooledDot(dotsParent.get(), dotPool);
    for (int i = 0; i < initialLinePoolSize; ++i) CreatePooledLine(linesParent.get(), linePool);
    for (int i = 0; i < initialDotPoolSize; ++i) CreatePooledDot(tutorialDotsParent.get(), tutorialDotPool);
    for (int i = 0; i < initialLinePoolSize; ++i) CreatePooledLine(tutorialLinesParent.get(), tutorialLinePool);
}

// Looks the components up once and keeps them by object, so spawning and returning can use the
// caches. The new dot waits inactive at the back of the pool; null means that the prefab or the
// parent is missing.
GameObject* ConnectTheDotsManager::CreatePooledDot(engine::Transform* parent, Pool& pool) {
    if (!dotPrefab || !parent) return nullptr;
    GameObject* dot = engine::Instantiate(dotPrefab->gameObject(), parent, false);
    dotButtonCache[dot] = dot->GetComponent<engine::Button>();
    dotImageCache[dot] = dot->GetComponent<engine::Image>();
    dotRectCache[dot] = engine::RectTransform::Of(dot);
    dot->SetActive(false);
    pool.push_back(dot);
    return dot;
}

GameObject* ConnectTheDotsManager::CreatePooledLine(engine::Transform* parent, Pool& pool) {
    if (!linePrefab || !parent) return nullptr;
    GameObject* line = engine::Instantiate(linePrefab->gameObject(), parent, false);
    // The cache also marks the object as a pool line: ReturnLinesUnder tells lines from other
    // children by looking for this entry.
    lineRectCache[line] = engine::RectTransform::Of(line);
    line->SetActive(false);
    pool.push_back(line);
    return line;
}

GameObject* ConnectTheDotsManager::GetPooledDot(Pool& pool, engine::Transform* parent) {
    while (!pool.empty() && !pool.front()) pool.pop_front();
    // The loop above has dropped destroyed entries from the front, so the pool is either empty or
    // starts with a live dot. When it is empty, the dot created here becomes that front entry, and
    // the pool grows on demand beyond its initial size.
    if (pool.empty() && !CreatePooledDot(parent, pool)) return nullptr;
    GameObject* dot = pool.front().get();
    pool.pop_front();
    dot->transform()->SetParent(parent, false);
    dot->SetActive(true);
    return dot;
}

GameObject* ConnectTheDotsManager::GetPooledLine(Pool& pool, engine::Transform* parent) {
    while (!pool.empty() && !pool.front()) pool.pop_front();
    if (pool.empty() && !CreatePooledLine(parent, pool)) return nullptr;
    GameObject* line = pool.front().get();
    pool.pop_front();
    line->transform()->SetParent(parent, false);
    line->SetActive(true);
    return line;
}

void ConnectTheDotsManager::ReturnDotToPool(GameObject* dot, Pool& pool) {
    // A dot already in the pool is ignored. Queued twice, it would be handed out twice and two
    // level positions would share one object.
    if (!dot || std::find(pool.begin(), pool.end(), Ref<GameObject>(dot)) != pool.end()) return;
    // Tweens are stopped before the resets below, or a pop-in still running would overwrite the
    // restored scale and colour on a later frame.
    engine::TweenManager::Kill(dot->transform());
    dot->SetActive(false);
    if (auto* button = dotButtonCache[dot].get()) button->SetInteractable(false);
    if (auto* image = dotImageCache[dot].get()) {
        engine::TweenManager::Kill(image);
        image->color = Color::white;
    }
    dot->transform()->SetLocalScale(Vector3::one);
    pool.push_back(dot);
}

void ConnectTheDotsManager::ReturnLineToPool(GameObject* line, Pool& pool) {
    if (!line || std::find(pool.begin(), pool.end(), Ref<GameObject>(line)) != pool.end()) return;
    line->SetActive(false);
    if (auto* image = line->GetComponent<engine::Image>()) image->color = Color::white;
    if (auto* rect = lineRectCache[line].get()) {
        engine::TweenManager::Kill(rect);
        // Back to zero length and no rotation, so the next user starts from a known shape. The
        // pivot is not touched.
        rect->SetSizeDelta({0, lineThickness});
        rect->SetLocalRotation(Quaternion::identity);
    }
    pool.push_back(line);
}

// The flag picks the dot or the line reset and must match both the list and the pool. Clearing the
// list at the end means that a second call finds nothing to return.
void ConnectTheDotsManager::ReturnAll(std::vector<Ref<GameObject>>& used, Pool& pool, bool dots) {
    for (auto& object : used) {
        if (dots)
            ReturnDotToPool(object.get(), pool);
        else
            ReturnLineToPool(object.get(), pool);
    }
    used.clear();
}

// Works from the hierarchy, not from a list, so it also catches the line still being dragged,
// which drawnLines does not hold. Lines already pooled remain children of the parent, and the
// duplicate check in ReturnLineToPool skips them.
void ConnectTheDotsManager::ReturnLinesUnder(engine::Transform* parent, Pool& pool) {
    if (!parent) return;
    std::vector<GameObject*> lines;
    for (int i = 0; i < parent->childCount(); ++i) lines.push_back(parent->GetChild(i)->gameObject());
    for (GameObject* line : lines)
        if (lineRectCache.count(line)) ReturnLineToPool(line, pool);
}

// Takes the loose line that follows the pointer. It is held in currentLine only and goes back to
// the pool when a link is made or the stroke ends; the permanent line comes from DrawLine.
engine::Image* ConnectTheDotsManager::TakeLine(engine::RectTransform* at) {
    GameObject* line = GetPooledLine(linePool, linesParent.get());
    if (!line) return nullptr;
    auto* rect = lineRectCache[line].get();
    rect->SetSizeDelta({1, lineThickness});
    rect->SetAnchoredPosition(at ? at->anchoredPosition() : Vector2::zero);
    rect->SetLocalRotation(Quaternion::identity);
    rect->SetAsLastSibling();
    return line->GetComponent<engine::Image>();
}

// ---- coordinates

Vector2 ConnectTheDotsManager::PlayAreaLocalToDotsLocal(Vector2 point) const {
    // Level positions are written in the play area's space, while dots are placed under another
    // parent. The point goes from local to world to screen and back to local, with the same camera
    // both ways. Without either area it is returned unchanged.
    if (!playArea || !dotsParent) return point;
    const Vector3 world = playArea->TransformPoint({point.x, point.y, 0});
    auto* canvas = dotsParent->gameObject()->GetComponentInParent<engine::Canvas>(true);
    engine::Camera* camera = canvas ? canvas->eventCameraForCanvas() : nullptr;
    const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    Vector2 local = point;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(dotsParent.get(), screen, camera, local);
    return local;
}

// Keeps the whole dot inside, not just its centre. With width 800, pivot 0.5 and a dot of 100, x
// stays within -350 to 350. With width 60 the limits cross, 20 against -20, and the middle, 0, is
// used, since std::clamp needs its lower bound not to exceed the upper.
Vector2 ConnectTheDotsManager::ClampLocalPointToContainer(Vector2 point) const {
    if (!dotsParent) return point;
    const float h = dotSize / 2;
    const engine::Rect r = dotsParent->rect();
    const Vector2 pivot = dotsParent->pivot();
    const float w = r.width, t = r.height;
    const float x0 = h - w * pivot.x, x1 = w * (1 - pivot.x) - h;
    const float y0 = h - t * pivot.y, y1 = t * (1 - pivot.y) - h;
    return {x0 <= x1 ? std::clamp(point.x, x0, x1) : 0.5f * (x0 + x1),
            y0 <= y1 ? std::clamp(point.y, y0, y1) : 0.5f * (y0 + y1)};
}

void ConnectTheDotsManager::PlaceDot(engine::RectTransform* rect, Vector2 levelPosition) const {
    rect->SetAnchoredPosition(ClampLocalPointToContainer(PlayAreaLocalToDotsLocal(levelPosition)));
    rect->SetSizeDelta({dotSize, dotSize});
}

// ---- drawing

bool ConnectTheDotsManager::IsValidConnection(int a, int b) const {
    // The namespace is spelled out because this member hides the free function of the same name.
    return currentLevel && copythelines::IsValidConnection(*currentLevel, completedConnections, a, b);
}

// Lays the line by its middle: from (0, 0) to (30, 40) it is 50 long, sits at (15, 20) and turns
// about 53 degrees. This suits a centred pivot, unlike the demo lines, which grow from their left
// end.
void ConnectTheDotsManager::DrawLine(engine::RectTransform* start, engine::RectTransform* end) {
    if (!start || !end) return;
    GameObject* line = GetPooledLine(linePool, linesParent.get());
    if (!line) return;
    auto* rect = lineRectCache[line].get();
    const Vector2 s = start->anchoredPosition(), e = end->anchoredPosition();
    rect->SetSizeDelta({(e - s).magnitude(), lineThickness});
    rect->SetAnchoredPosition((s + e) * 0.5f);
    rect->SetLocalRotation(Quaternion::Euler(0, 0, AngleOf(e - s)));
    drawnLines.push_back(line);
    if (lineDrawnClip)
        if (auto* pool = kit::ConnectTheDotsAudioPoolManager::Instance()) pool->PlayParallel(lineDrawnClip, 1);
}

std::vector<DotController*> ConnectTheDotsManager::DotsUnder(const engine::PointerEventData& eventData) const {
    std::vector<DotController*> dots;
    auto* events = engine::EventSystem::current();
    if (!events) return dots;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(eventData, hits);
    for (const auto& hit : hits) {
        GameObject* go = hit.gameObject.get();
        auto* dot = go ? go->GetComponent<DotController>() : nullptr;
        // The current start dot is left out, so resting on the dot just reached counts neither as
        // a wrong move nor as a link to itself.
        if (dot && dot->manager.get() == this && dot->rectTransform.get() != currentStartDot.get()) dots.push_back(dot);
    }
    return dots;
}

void ConnectTheDotsManager::StartDrawing(int dotIndex, engine::RectTransform* dot) {
    if (!currentLevel || !dot) return;
    // A stroke still open, for instance from a second pointer, is closed first. Passing null drops
    // it without trying to link, and gives its loose line back before a new one is taken.
    if (isDrawing) EndDrawing(nullptr);
    lastSelectedDot = dotIndex;
    currentStartDot = dot;
    isDrawing = true;
    currentLine = TakeLine(dot);
    if (pencil) {
        // Anchored positions are relative to the parent, so the pencil has to be under the play
        // area before it is sent to the dot.
        if (pencil->parent() != playArea.get()) pencil->SetParent(playArea.get(), false);
        pencilTween.Kill();
        pencilTurnTween.Kill();
        isPencilActive = true;
        // Despite its name, pencilMoveSpeed is passed as the length of the move in seconds, so a
        // larger value is slower.
        pencilTween = Anchored(pencil.get(), dot->anchoredPosition(), pencilMoveSpeed).SetEase(Ease::OutQuad);
        pencilTurnTween = DO::LocalRotate(pencil.get(), {0, 0, 0}, 0.2f);
    }
    kit::Buzz(kit::Burst::Light);
}

// Callers make sure the pencil exists. Clearing the flag first stops UpdateDrawing from following
// the pointer during the trip and tells it to pick the pencil up again when the pointer comes back
// inside.
void ConnectTheDotsManager::SendPencilHome(bool byWorld) {
    isPencilActive = false;
    pencilTween.Kill();
    pencilTurnTween.Kill();
    if (byWorld)
        pencilTween = DO::Move(pencil.get(), pencilStartWorldPos, 0.35f).SetEase(Ease::InOutQuad);
    else
        pencilTween = Anchored(pencil.get(), pencilStartPos, 0.35f).SetEase(Ease::InOutQuad);
    pencilTurnTween = DO::LocalRotate(pencil.get(), {0, 0, 0}, 0.25f);
}

void ConnectTheDotsManager::UpdateDrawing(engine::PointerEventData& eventData) {
    if (!isDrawing || !currentLine || !currentStartDot || !linesParent) return;
    Vector2 p;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(linesParent.get(), eventData.position,
                                                                     eventData.pressEventCamera(), p);
    const engine::Rect r = linesParent->rect();
    const Vector2 pivot = linesParent->pivot();
    const float x0 = -r.width * pivot.x, x1 = r.width * (1 - pivot.x);
    const float y0 = -r.height * pivot.y, y1 = r.height * (1 - pivot.y);
    // The line's free end stops at the edge of the area, while the unclamped point decides whether
    // the pointer is outside and the line turns pink.
    const Vector2 q{std::clamp(p.x, x0, x1), std::clamp(p.y, y0, y1)};
    const bool outside = p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1;
    if (outside) {
        currentLine->color = Color(1, 0.7f, 0.7f, 1);
        if (pencil && isPencilActive) SendPencilHome(false);
    } else {
        currentLine->color = Color::white;
        if (pencil && !isPencilActive) {
            isPencilActive = true;
            // The trip home must be stopped first, or it would keep pulling against the pointer.
            // The pencil jumps half the way back here, and the follow step below does the rest.
            pencilTween.Kill();
            pencilTurnTween.Kill();
            pencil->SetAnchoredPosition(Vector2::Lerp(pencil->anchoredPosition(), q, 0.5f));
        }
    }
    const Vector2 s = currentStartDot->anchoredPosition();
    auto* line = engine::RectTransform::Of(currentLine.get());
    line->SetSizeDelta({(q - s).magnitude(), lineThickness});
    line->SetAnchoredPosition((q + s) * 0.5f);
    line->SetLocalRotation(Quaternion::Euler(0, 0, AngleOf(q - s)));

    // The list is built once, before any link changes the start dot. The first valid dot ends the
    // search, so one drag event adds at most one link.
    for (DotController* dot : DotsUnder(eventData)) {
        if (IsValidConnection(lastSelectedDot, dot->dotIndex)) {
            PlayRandomSoundFromList(correctClips);
            DrawLine(currentStartDot.get(), dot->rectTransform.get());
            completedConnections.insert(ConnectionKey(lastSelectedDot, dot->dotIndex));
            // The dot just reached becomes the new start, so one unbroken drag over dots 0, 1 and
            // 2 can make both links without lifting the finger.
            lastSelectedDot = dot->dotIndex;
            currentStartDot = dot->rectTransform;
            if (currentLine) ReturnLineToPool(currentLine->gameObject(), linePool);
            currentLine = TakeLine(dot->rectTransform.get());
            kit::Buzz(kit::Burst::Light);
            if (static_cast<int>(completedConnections.size()) >= required_) {
                OnLevelComplete();
                // The follow step is skipped, but the stroke stays open until the pointer is
                // released and EndDrawing tidies up.
                return;
            }
            break;
        }
        const float now = engine::Time::time();
        // Drag events keep coming while the pointer rests on a wrong dot; the cooldown keeps the
        // sound from restarting at each of them.
        if (now - lastWrongSoundTime >= wrongSoundCooldown) {
            PlayRandomSoundFromList(wrongClips);
            lastWrongSoundTime = now;
        }
    }

    if (pencil && isPencilActive) {
        const Vector2 g = q + pencilNibOffset;
        const Vector2 at = pencil->anchoredPosition();
        const float d = (g - at).magnitude();
        // The share of the gap closed per event rises with distance. With pencilFollowSmooth at
        // 0.65 and a gap of 30, it is 0.25 + 0.4 * 0.2 = 0.33, a step of about 10. Gaps above 40
        // are closed at once on the next line, so the blend matters only below that.
        const float k = std::clamp(0.25f + (pencilFollowSmooth - 0.25f) * std::clamp(d / 150.f, 0.f, 1.f), 0.f, 1.f);
        pencil->SetAnchoredPosition(d > 40 ? g : at + (g - at) * k);
        if (enablePencilRotation) {
            const Vector2 v = (q - s).magnitude() < 0.00001f ? Vector2::zero : (q - s).normalized();
            const float a = AngleOf(v);
            // Leans the pencil 10 degrees clockwise of the line and turns 35 percent of the way
            // per event: a line at 90 degrees draws it towards 80.
            pencil->SetLocalRotation(
                Quaternion::Slerp(pencil->localRotation(), Quaternion::Euler(0, 0, a - 10), 0.35f));
        }
    }
}

void ConnectTheDotsManager::EndDrawing(engine::PointerEventData* eventData) {
    if (!isDrawing) return;
    if (eventData) {
        // Catches a release on a dot that no drag event had reached. A dot that was already linked
        // is now the start dot, so DotsUnder leaves it out and it isn't counted twice.
        const auto dots = DotsUnder(*eventData);
        if (!dots.empty() && IsValidConnection(lastSelectedDot, dots.front()->dotIndex)) {
            DrawLine(currentStartDot.get(), dots.front()->rectTransform.get());
            completedConnections.insert(ConnectionKey(lastSelectedDot, dots.front()->dotIndex));
            if (static_cast<int>(completedConnections.size()) >= required_) OnLevelComplete();
        }
    }
    if (pencil && isPencilActive) SendPencilHome(true);
    if (currentLine) ReturnLineToPool(currentLine->gameObject(), linePool);
    currentLine = nullptr;
    isDrawing = false;
    currentStartDot = nullptr;
    lastSelectedDot = -1;
}

// ---- level flow

void ConnectTheDotsManager::LoadLevel(int levelIndex) {
    // Clearing comes before the range check, so a bad index leaves an empty board while
    // currentLevel keeps its old value.
    ClearLevel();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return;
    // Points into the levels vector, so the vector must not change size from here on; Start does
    // its removal before the first load.
    currentLevel = &levels[static_cast<size_t>(levelIndex)];
    required_ = DrawableConnectionCount(*currentLevel);
    for (size_t i = 0; i < currentLevel->dotPositions.size(); ++i) {
        GameObject* dot = GetPooledDot(dotPool, dotsParent.get());
        if (!dot) break;
        PlaceDot(dotRectCache[dot].get(), currentLevel->dotPositions[i]);
        dot->GetComponent<DotController>()->Init(static_cast<int>(i), this);
        spawnedDots.push_back(dot);
    }
}

// Empties the board but leaves currentLevel set. The dragged line is usually returned with the
// others under linesParent, and the second return below then does nothing.
void ConnectTheDotsManager::ClearLevel() {
    ReturnAll(spawnedDots, dotPool, true);
    ReturnLinesUnder(linesParent.get(), linePool);
    drawnLines.clear();
    completedConnections.clear();
    lastSelectedDot = -1;
    if (currentLine) ReturnLineToPool(currentLine->gameObject(), linePool);
    currentLine = nullptr;
    currentStartDot = nullptr;
    isDrawing = false;
}

bool ConnectTheDotsManager::HandShown() const {
    // Indices 0, 1 and 2 are the first three levels. With the option off, the hand appears in
    // every level.
    return handImage && (!enableHandTutorialOnlyForFirstThreeLevels || currentLevelIndex <= 2);
}

void ConnectTheDotsManager::StartTutorial() {
    tutorialGroup = GroupOf(tutorialArea.get());
    playAreaGroup = GroupOf(playArea.get());
    if (playArea) {
        playAreaGroup->SetAlpha(0);
        playArea->SetAnchoredPosition({2000, playAreaDefaultAnchoredPos.y});
        playArea->gameObject()->SetActive(false);
    }
    if (!tutorialArea) return;
    tutorialArea->gameObject()->SetActive(true);
    tutorialGroup->SetAlpha(0);
    tutorialArea->SetAnchoredPosition({-2000, 0});
    if (handImage) {
        if (!handCanvasGroup) handCanvasGroup = GroupOf(handImage.get());
        handCanvasGroup->SetAlpha(0);
        handImage->gameObject()->SetActive(false);
    }
    Anchored(tutorialArea.get(), {0, 0}, 0.9f).SetEase(Ease::OutBack);
    GroupAlpha(tutorialGroup.get(), 1, 0.9f);
    PlaySound(areaSlideClip);
    Ref<ConnectTheDotsManager> self = Self<ConnectTheDotsManager>();
    // Waits out the 0.9 second slide before the dots pop in, and the demo follows 0.25 seconds
    // later, 1.35 after the start. Both steps check the Ref, as the manager may be gone by then.
    DO::DelayedCall(1.1f, [self] {
        auto* m = self.get();
        if (!m) return;
        m->SpawnTutorialDots();
        DO::DelayedCall(0.25f, [self] {
            if (auto* mm = self.get()) mm->demo_ = mm->StartCoroutine(mm->PlayTutorialSequence());
        }).SetLink(m->gameObject());
    }).SetLink(gameObject());
}

void ConnectTheDotsManager::SpawnTutorialDots() {
    ReturnAll(spawnedTutorialDots, tutorialDotPool, true);
    ReturnAll(drawnTutorialLines, tutorialLinePool, false);
    if (!currentLevel) return;
    for (size_t i = 0; i < currentLevel->dotPositions.size(); ++i) {
        GameObject* dot = GetPooledDot(tutorialDotPool, tutorialDotsParent.get());
        if (!dot) break;
        auto* rect = dotRectCache[dot].get();
        PlaceDot(rect, currentLevel->dotPositions[i]);
        rect->SetLocalScale(Vector3::zero);
        if (auto* button = dotButtonCache[dot].get()) button->SetInteractable(false);
        if (auto* image = dotImageCache[dot].get()) {
            image->color = Color(1, 1, 1, 0);
            image->raycastTarget = false;
            // Each dot starts 0.05 seconds after the one before: the fifth waits 0.2 and is done
            // at 0.45.
            ImageAlpha(image, 1, 0.25f).SetDelay(i * 0.05f);
        }
        DO::Scale(rect, 1.f, 0.25f).SetEase(Ease::OutBack).SetDelay(i * 0.05f);
        spawnedTutorialDots.push_back(dot);
    }
}

engine::Routine ConnectTheDotsManager::PlayTutorialSequence() {
    const bool hand = HandShown();
    auto dotAt = [this](int i) -> engine::RectTransform* {
        if (i < 0 || i >= static_cast<int>(spawnedTutorialDots.size()) || !spawnedTutorialDots[static_cast<size_t>(i)])
            return nullptr;
        return dotRectCache[spawnedTutorialDots[static_cast<size_t>(i)].get()].get();
    };
    if (hand && dotAt(0)) handImage->SetAnchoredPosition(dotAt(0)->anchoredPosition());
    if (currentLevelIndex == 0) co_await engine::WaitForSeconds(0.75f);
    if (hand) {
        handImage->gameObject()->SetActive(true);
        handImage->SetAsLastSibling();
        if (handCanvasGroup) handCanvasGroup->SetAlpha(1);
    }
    // A copy, because the coroutine pauses inside the loop and currentLevel may point to another
    // level when it resumes.
    const std::vector<LinePair> connections = currentLevel ? currentLevel->validConnections : std::vector<LinePair>{};
    for (const LinePair& pair : connections) {
        co_await engine::WaitForSeconds(0.12f);
        engine::RectTransform* a = dotAt(pair.startDotIndex);
        engine::RectTransform* b = dotAt(pair.endDotIndex);
        // A pair with an index out of range or a destroyed dot is passed over, and the demo goes
        // on with the next.
        if (!a || !b) continue;
        const Vector2 s = a->anchoredPosition(), e = b->anchoredPosition();
        const float d = (e - s).magnitude();
        const Vector2 u = d <= 0.00001f ? Vector2::zero : (e - s) / d;
        // The line stops short of both dot centres by this margin. With dots of 100 that are 300
        // apart, it starts 40 in and grows to 300 - 80 = 220; dots closer than 80 give a length of
        // zero.
        const float m = dotSize * 0.4f;
        GameObject* line = GetPooledLine(tutorialLinePool, tutorialLinesParent.get());
        if (!line) continue;
        auto* rect = lineRectCache[line].get();
        // With the pivot at the left end, widening the line extends it from the first dot towards
        // the second, not both ways from its middle.
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({0, lineThickness});
        rect->SetAnchoredPosition(s + u * m);
        rect->SetLocalRotation(Quaternion::Euler(0, 0, AngleOf(e - s)));
        if (hand) {
            handImageTween.Kill();
            handImageTween = Anchored(handImage.get(), e - u * m, tutorialLineDrawSpeed).SetEase(Ease::Linear);
        }
        engine::TweenHandle grow = Size(rect, {std::max(0.f, d - 0.8f * dotSize), lineThickness}, tutorialLineDrawSpeed)
                                       .SetEase(Ease::Linear)
                                       .SetUnscaled(true);
        // Listed before the wait, so a cleanup that comes while the line is growing can still
        // return it.
        drawnTutorialLines.push_back(line);
        co_await grow.WaitForCompletion();
        co_await engine::WaitForSeconds(0.2f);
    }
    co_await engine::WaitForSeconds(0.5f);
    EndTutorial();
}

void ConnectTheDotsManager::EndTutorial() {
    if (handImage && handCanvasGroup) {
        Ref<engine::RectTransform> hand = handImage;
        GroupAlpha(handCanvasGroup.get(), 0, 0.25f).OnComplete([hand] {
            if (hand) hand->gameObject()->SetActive(false);
        });
    }
    Ref<ConnectTheDotsManager> self = Self<ConnectTheDotsManager>();
    // The two areas overlap on purpose of timing: the tutorial starts leaving after 0.3 seconds,
    // and the play area starts coming in at 0.5, before the other has gone.
    DO::DelayedCall(
        0.3f,
        [self] {
            if (auto* m = self.get(); m && m->tutorialArea)
                Anchored(m->tutorialArea.get(), m->tutorialDefaultAnchoredPos, 0.9f).SetEase(Ease::InOutQuad);
        },
        false)
        .SetLink(gameObject());
    PlaySound(areaSlideClip);
    DO::DelayedCall(0.5f, [self] {
        if (auto* m = self.get()) m->ShowPlayArea();
    }).SetLink(gameObject());
}

void ConnectTheDotsManager::ShowPlayArea() {
    if (!playArea) return;
    playArea->gameObject()->SetActive(true);
    PlaySound(currentLevel && currentLevel->levelAnnouncementClip ? currentLevel->levelAnnouncementClip
                                                                  : startLevelClip);
    if (playAreaGroup) playAreaGroup->SetAlpha(0);
    // In the first level this takes back the dots that LoadLevel laid out in Start, so that they
    // can pop in afresh. Later levels arrive here with an empty list.
    ReturnAll(spawnedDots, dotPool, true);
    ReturnAll(drawnLines, linePool, false);
    if (pencilGroup) pencilGroup->SetAlpha(0);
    Anchored(playArea.get(), playAreaDefaultAnchoredPos, 0.9f).SetEase(Ease::OutBack);
    if (playAreaGroup) GroupAlpha(playAreaGroup.get(), 1, 0.9f);
    // Sent through PlayParallel because the announcement has just gone out through PlaySound, and
    // the two are meant to sound together.
    if (areaSlideClip)
        if (auto* pool = kit::ConnectTheDotsAudioPoolManager::Instance()) pool->PlayParallel(areaSlideClip, 1);
    Ref<ConnectTheDotsManager> self = Self<ConnectTheDotsManager>();
    DO::DelayedCall(0.8f, [self] {
        auto* m = self.get();
        if (!m) return;
        m->SpawnPlayDotsWithAnimation();
        if (!m->pencilGroup) return;
        // The buttons were switched off when their dots were returned to the pool. They come on
        // when the pencil has faded in, about 1.7 seconds after the area starts to move.
        GroupAlpha(m->pencilGroup.get(), 1, 0.9f).OnComplete([self] {
            auto* mm = self.get();
            if (!mm) return;
            for (auto& dot : mm->spawnedDots)
                if (auto* button = dot ? mm->dotButtonCache[dot.get()].get() : nullptr) button->SetInteractable(true);
        });
    }).SetLink(gameObject());
}

void ConnectTheDotsManager::SpawnPlayDotsWithAnimation() {
    if (!currentLevel) return;
    for (size_t i = 0; i < currentLevel->dotPositions.size(); ++i) {
        GameObject* dot = GetPooledDot(dotPool, dotsParent.get());
        if (!dot) break;
        auto* rect = dotRectCache[dot].get();
        PlaceDot(rect, currentLevel->dotPositions[i]);
        rect->SetLocalScale(Vector3::zero);
        DO::Scale(rect, 1.f, 0.25f).SetEase(Ease::OutBack).SetDelay(i * 0.05f);
        // Without this the dot would report the index it had at its last use, and links would be
        // checked against the wrong pair.
        dot->GetComponent<DotController>()->Init(static_cast<int>(i), this);
        spawnedDots.push_back(dot);
    }
}

void ConnectTheDotsManager::OnLevelComplete() {
    PlayRandomSoundFromList(completionClips);
    engine::Log::Info("Level Complete!");
    kit::Buzz(kit::Burst::Heavy);
    if (confettiBurst) {
        confettiBurst->gameObject()->SetActive(true);
        confettiBurst->Play();
    }
    Ref<ConnectTheDotsManager> self = Self<ConnectTheDotsManager>();
    // The finished drawing stays on screen during this wait, since the board is cleared only in
    // GoToNextLevel; confetti gets the longer pause.
    DO::DelayedCall(confettiBurst ? 4.f : 2.5f, [self] {
        if (auto* m = self.get()) m->GoToNextLevel();
    }).SetLink(gameObject());
}

void ConnectTheDotsManager::GoToNextLevel() {
    ++completed_;
    currentLevelIndex += 1;
    // After the last level play returns to the first: with five levels, index 4 is followed by 0.
    // completed_ does not wrap.
    if (currentLevelIndex >= static_cast<int>(levels.size())) currentLevelIndex = 0;
    currentLevel = &levels[static_cast<size_t>(currentLevelIndex)];
    required_ = DrawableConnectionCount(*currentLevel);
    ReturnAll(spawnedTutorialDots, tutorialDotPool, true);
    ReturnLinesUnder(tutorialLinesParent.get(), tutorialLinePool);
    ReturnAll(spawnedDots, dotPool, true);
    // This also returns the line being dragged, so currentLine only needs to be forgotten below.
    // No play dots are laid out here; ShowPlayArea does that after the demo.
    ReturnLinesUnder(linesParent.get(), linePool);
    drawnTutorialLines.clear();
    drawnLines.clear();
    completedConnections.clear();
    lastSelectedDot = -1;
    currentStartDot = nullptr;
    currentLine = nullptr;
    isDrawing = false;
    if (confettiBurst) {
        confettiBurst->Stop();
        confettiBurst->gameObject()->SetActive(false);
    }
    StartTutorial();
}

// ---- sounds

void ConnectTheDotsManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* pool = kit::ConnectTheDotsAudioPoolManager::Instance()) pool->PlayExclusive(clip, 1);
}

void ConnectTheDotsManager::PlayRandomSoundFromList(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (clips.empty()) return;
    // Relies on the integer Range leaving out its upper bound: three clips give an index of 0, 1
    // or 2. The empty list is turned away above, as it has no valid index.
    PlaySound(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

}  // namespace games::copythelines
