/*
 * Runs a puzzle in which a child drags the upper and lower halves of vehicles onto each other. The
 * game manager loads a level through the level manager, which takes halves from the object pool,
 * shuffles both rows, slides them in, pops the halves up and hands them to a common drag layer. A
 * half judges its own release and reports a match or a miss to the game manager, which passes it
 * on to level, tutorial and audio. Pool, level and tutorial share the halves' flags and the level
 * manager's two part lists, so a match must update those before the tutorial reads them. Most
 * delays are coroutines or tween callbacks that hold a Ref and check it, since the object may be
 * gone when they fire.
 */
#include "games/puzzles/matchthehalves/matchthehalves.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "games/common/pooled_sounds.h"

namespace games::matchthehalves {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;
using Pool = kit::MatchTheHalvesAudioPoolManager;

// Canvas width at which xSpacing applies unscaled; Pitch stretches or shrinks the spacing in
// proportion to it.
constexpr float kReferenceWidth = 1080.f;
// Distance in anchored units by which a row is parked beyond its resting place, upwards for the
// top row and downwards for the bottom row, before it slides in and after it leaves.
constexpr float kRowAway = 1000.f;
// Largest world distance between two halves that the strict test in IsPairReadyForTutorial
// accepts; exactly 7.5 still passes.
constexpr float kStrictDistance = 7.5f;

// The getter and setter both go through a Ref, so a step of the tween that runs after the image is
// gone reads a clear colour and writes nothing. The image itself must not be null here, because
// the link is taken from it directly.
engine::TweenHandle ImageAlpha(engine::Image* image, float alpha, float seconds) {
    engine::Ref<engine::Image> ref = image;
    return DO::ToAlpha([ref] { return ref ? ref->color : engine::Color::clear; },
                       [ref](engine::Color c) {
                           if (auto* i = ref.get()) i->color = c;
                       },
                       alpha, seconds)
        .SetLink(image->gameObject());
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color = engine::Color(image->color.r, image->color.g, image->color.b, alpha);
}

// Overlay canvases are drawn straight in screen space, so the conversions between screen and
// rectangle take a null camera for them. A missing canvas gives null as well.
engine::Camera* CameraOf(const engine::Canvas* canvas) {
    if (!canvas || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->worldCamera.get();
}

// A uniform key per entry, drawn once, then the entries in the order of their keys.
template <class T>
std::vector<T> InRandomOrder(std::vector<T> items) {
    // The keys are drawn before the sort because a comparison that drew random numbers would
    // contradict itself and break the sort's ordering rule. Keys 0.7, 0.2, 0.5 for items A, B, C
    // give the order B, C, A; equal keys keep their incoming order.
    std::vector<std::pair<float, size_t>> keys;
    for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(engine::Random::Range(0.f, 1.f), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    for (const auto& k : keys) out.push_back(items[k.second]);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- DraggablePart

void DraggablePart::Awake() {
    // Finds or adds the canvas group that EnableDragging and DisableDragging later use to switch
    // pointer input on and off.
    RectTransform = engine::RectTransform::Of(gameObject());
    canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup->SetAlpha(1.f);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
}

// Readies a new or reused half for a level. The holder must already stand under its row, since the
// canvas is looked up through the parents. It ends with dragging enabled, so CreatePart has to
// disable it again until the half has popped up.
void DraggablePart::Initialize(int vehicleID, std::shared_ptr<engine::Sprite> full, GameObject* dummyParent) {
    VehicleID = vehicleID;
    fullSprite = std::move(full);
    DummyParent = dummyParent;
    canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // A provisional home: MoveToDraggableLayer replaces it once the half has its final parent,
    // because an anchored position means nothing under another parent.
    if (auto* rt = RectTransform.get()) originalPosition = rt->anchoredPosition();
    SetAlpha(gameObject()->GetComponent<engine::Image>(), 1.f);
    if (auto* g = canvasGroup.get()) {
        g->SetAlpha(1.f);
        g->SetInteractable(true);
        g->SetBlocksRaycasts(true);
    }
    matched = false;
    isDragging = false;
    draggingEnabled = true;
}

// Keeps the partner twice: its rectangle for the overlap test and its script for the shared
// matched state. Passing null clears both, after which CheckOverlap answers false.
void DraggablePart::SetMatchingPart(engine::RectTransform* rect) {
    matchingPart = rect;
    if (!rect) {
        matchingPartScript.reset();
        engine::Log::Warning("SetMatchingPart - VehicleID: " + std::to_string(VehicleID) + ", No matching part set!");
        return;
    }
    matchingPartScript = rect->GetComponent<DraggablePart>();
    const std::string partnerId = matchingPartScript ? std::to_string(matchingPartScript->VehicleID) : "";
    engine::Log::Info("SetMatchingPart - VehicleID: " + std::to_string(VehicleID) +
                      ", Matching Part: True, Matching VehicleID: " + partnerId);
}

// Converts a screen point into the canvas's local space. It returns false when there is no canvas
// or rectangle, or the conversion fails, and callers must then not rely on out.
bool DraggablePart::CanvasPoint(Vector2 screen, Vector2& out) const {
    const engine::Canvas* c = canvas.get();
    const auto* rect = c ? engine::RectTransform::Of(c->gameObject()) : nullptr;
    if (!rect) return false;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, CameraOf(c), out);
}

void DraggablePart::OnPointerDown(engine::PointerEventData& eventData) {
    if (matched || !draggingEnabled) return;
    // As last sibling the half is drawn over the others under the same parent, so it does not slip
    // beneath them while it is dragged.
    transform()->SetAsLastSibling();
    Vector2 point;
    // The offset keeps the half from jumping its centre to the finger. With the half at (100, 50)
    // and the touch at (90, 40) the offset is (10, 10); dragging to (200, 0) then puts the half at
    // (210, 10). Without a usable point the offset is zero.
    dragOffset = CanvasPoint(eventData.position, point) && RectTransform ? RectTransform->anchoredPosition() - point
                                                                         : Vector2(0, 0);
}

// Nothing is needed here: the offset is taken on pointer down, and the first OnDrag sets
// isDragging.
void DraggablePart::OnBeginDrag(engine::PointerEventData&) {}

void DraggablePart::OnDrag(engine::PointerEventData& eventData) {
    if (matched || !draggingEnabled) return;
    // While this is set, IsPairReadyForTutorial passes the half over, and DisableDragging knows
    // that it has to send it home.
    isDragging = true;
    Vector2 point;
    if (CanvasPoint(eventData.position, point) && RectTransform) RectTransform->SetAnchoredPosition(point + dragOffset);
}

// Decides the outcome of a drop. A matched or locked half returns at once, so a release that comes
// after its partner has closed the pair cannot count as a second match or a miss. A release
// without movement is judged in the same way as a drop.
void DraggablePart::OnPointerUp(engine::PointerEventData&) {
    if (matched || !draggingEnabled) return;
    isDragging = false;
    if (matchingPart && CheckOverlap()) {
        HandleSuccessfulMatch();
    } else {
        HandleFailedMatch();
        dragOffset = {0, 0};
        ResetToOriginalPosition(true);
    }
}

// Brings a rectangle into canvas space by way of the screen, so that two halves can be compared
// whatever parents they have. Corners 0 and 2 are diagonal and span the result. A corner that
// cannot be converted falls back to its world x and y.
engine::Rect DraggablePart::CanvasRect(const engine::RectTransform* rect) const {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Camera* cam = CameraOf(canvas.get());
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[i]);
        if (!CanvasPoint(screen, p[i])) p[i] = Vector2(corners[i].x, corners[i].y);
    }
    return engine::Rect(p[0].x, p[0].y, p[2].x - p[0].x, p[2].y - p[0].y);
}

bool DraggablePart::CheckOverlap() {
    const std::string id = std::to_string(VehicleID);
    engine::RectTransform* partner = matchingPart.get();
    if (!partner) {
        engine::Log::Warning("CheckOverlap - VehicleID: " + id + ", No matching part set!");
        return false;
    }
    engine::Log::Info("CheckOverlap - VehicleID: " + id + ", Matching VehicleID: " +
                      (matchingPartScript ? std::to_string(matchingPartScript->VehicleID) : ""));
    const engine::Rect a = CanvasRect(RectTransform.get()), b = CanvasRect(partner);
    // The comparisons are strict, so rectangles that merely touch do not overlap: one spanning x
    // from 0 to 100 and another from 100 to 200 fail on 100 > 100. Any real overlap of the two
    // boxes is enough; their alignment plays no part.
    const bool overlap = a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMax() > b.yMin() && a.yMin() < b.yMax();
    engine::Log::Info(std::string("Rect overlap: ") + (overlap ? "True" : "False"));
    if (!overlap) return false;
    // The last condition asks that both halves carry an Image component; neither alpha nor sprite
    // is looked at.
    const bool visible = gameObject()->GetComponent<engine::Image>() && partner->GetComponent<engine::Image>();
    engine::Log::Info(std::string("Visible overlap: ") + (visible ? "True" : "False"));
    return visible;
}

// Fades a matched half out in 0.15 s and then switches off both the half and its holder. Dropping
// the sprite and the raycast target is undone on reuse: CreatePart assigns a new sprite, and the
// pool's reset turns the raycast target and the child on again. A part without an Image is left as
// it is.
void DraggablePart::FadeAndHide(DraggablePart* part) {
    auto* image = part->GetComponent<engine::Image>();
    if (!image) return;
    engine::Ref<DraggablePart> ref = part;
    ImageAlpha(image, 0.f, 0.15f).OnComplete([ref] {
        DraggablePart* p = ref.get();
        if (!p) return;
        if (auto* img = p->GetComponent<engine::Image>()) {
            img->raycastTarget = false;
            img->sprite = nullptr;
        }
        p->gameObject()->SetActive(false);
        if (auto* holder = p->DummyParent.get()) holder->SetActive(false);
    });
}

// Closes the pair from the half that was released. Its caller has checked that matchingPart
// exists, which the midpoint below depends on.
void DraggablePart::HandleSuccessfulMatch() {
    matched = true;
    draggingEnabled = false;
    DraggablePart* partner = matchingPartScript.get();
    if (partner) {
        // The partner is locked in the same step, so a second finger holding it can no longer move
        // it or report the pair again.
        partner->matched = true;
        partner->draggingEnabled = false;
    }
    // The finished picture appears halfway between the halves: positions (2, 4) and (6, 0) give
    // (4, 2). It is taken before any animation starts to change them.
    const Vector3 meet = (transform()->position() + matchingPart->transform()->position()) * 0.5f;
    const int id = VehicleID;
    const std::shared_ptr<engine::Sprite> full = fullSprite;
    FadeAndHide(this);
    if (partner) FadeAndHide(partner);
    if (auto* gm = MatchHalvesGameManager::Instance.get()) gm->OnVehicleMatched(id, meet, full);
}

void DraggablePart::HandleFailedMatch() {
    engine::Log::Info("=== DRAGGABLE PART FAILED MATCH ===");
    const Vector2 at = RectTransform ? RectTransform->anchoredPosition() : Vector2();
    engine::Log::Info("VehicleID: " + std::to_string(VehicleID) + ", Current Position: (" + engine::fmt::Float(at.x) +
                      ", " + engine::fmt::Float(at.y) + "), Original Position: (" +
                      engine::fmt::Float(originalPosition.x) + ", " + engine::fmt::Float(originalPosition.y) + ")");
    // The stored anchored position is used as a local one here. The two agree when the anchor
    // point coincides with the parent's pivot, which is why MoveToDraggableLayer gives the half
    // central anchors.
    DO::LocalMove(transform(), Vector3(originalPosition.x, originalPosition.y, 0), 0.3f).SetEase(engine::Ease::OutQuad);
    engine::Log::Info("Started return animation to original position");
    if (auto* gm = MatchHalvesGameManager::Instance.get()) gm->OnWrongMatch();
    engine::Log::Info("=== FAILED MATCH PROCESSING COMPLETE ===\n");
}

// Computes the home position in world space through the current parent, so the target is right
// even if that parent is moved or scaled. Without a parent the local point already is the world
// point.
void DraggablePart::ResetToOriginalPosition(bool animate) {
    const Vector3 local(originalPosition.x, originalPosition.y, 0);
    engine::Transform* parent = transform()->parent();
    const Vector3 target = parent ? parent->TransformPoint(local) : local;
    if (animate)
        DO::Move(transform(), target, 0.3f).SetEase(engine::Ease::OutQuad);
    else
        transform()->SetPosition(target);
}

// Makes the half reachable by the pointer again and settles it at full size. MoveToDraggableLayer
// calls it once the pop-in has ended, so until then a half ignores touches.
void DraggablePart::EnableDragging() {
    draggingEnabled = true;
    if (auto* g = canvasGroup.get()) {
        g->SetBlocksRaycasts(true);
        g->SetInteractable(true);
    }
    DO::Scale(transform(), 1.f, 0.2f).SetEase(engine::Ease::OutBack);
    engine::Log::Info("Dragging enabled for VehicleID: " + std::to_string(VehicleID));
}

void DraggablePart::DisableDragging() {
    draggingEnabled = false;
    if (auto* g = canvasGroup.get()) {
        g->SetBlocksRaycasts(false);
        g->SetInteractable(false);
    }
    // A half locked in mid-drag must be sent home from here, because OnPointerUp returns early
    // once dragging is disabled and would neither clear the flag nor move it back.
    if (isDragging) {
        isDragging = false;
        DO::LocalMove(transform(), Vector3(originalPosition.x, originalPosition.y, 0), 0.3f)
            .SetEase(engine::Ease::OutQuad);
    }
    engine::Log::Info("Dragging disabled for VehicleID: " + std::to_string(VehicleID));
}

// ---------------------------------------------------------------- pool

void MatchTheHalvesObjectPoolManager::CalculateDefaultSizes() {
    // Measures the prefabs on throwaway copies, so every half taken from the pool can be given its
    // designed size again after MoveToDraggableLayer has rewritten it. This has to run before the
    // first part is handed out. A missing prefab leaves the sizes at their previous values.
    auto measure = [](GameObject* prefab, Vector2& holder, Vector2& image) {
        if (!prefab) return;
        GameObject* copy = engine::Instantiate(prefab);
        if (auto* rt = engine::RectTransform::Of(copy)) holder = rt->sizeDelta();
        if (copy->transform()->childCount() > 0)
            if (auto* rt = engine::RectTransform::Of(copy->transform()->GetChild(0)->gameObject()))
                image = rt->sizeDelta();
        engine::DestroyImmediate(copy);
    };
    measure(topPartPrefab.get(), defaultTopDummySizeDelta, defaultTopImageSizeDelta);
    measure(bottomPartPrefab.get(), defaultBottomDummySizeDelta, defaultBottomImageSizeDelta);
}

GameObject* MatchTheHalvesObjectPoolManager::CreatePooledObject(GameObject* prefab, const char* name, bool isTop) {
    if (!prefab) return nullptr;
    // The holder is the slot in the row, and its first child is the half that the player drags.
    // The map from holder to child is needed because the child leaves the holder during play,
    // after which GetChild(0) would no longer find it.
    GameObject* holder = engine::Instantiate(prefab, canvasTransform.get(), false);
    holder->name = name;
    if (holder->transform()->childCount() > 0) {
        engine::Transform* child = holder->transform()->GetChild(0);
        child->gameObject()->SetActive(true);
        (isTop ? topImageChildren : bottomImageChildren)[holder] = child;
    }
    // Just the holder is switched off; the child stays active beneath it and shows as soon as the
    // holder is switched on.
    holder->SetActive(false);
    return holder;
}

// Fills the three pools ahead of play, so a level normally switches existing objects on instead of
// creating them. Missing prefabs add nothing, and the getters cope with the empty queues that
// result.
void MatchTheHalvesObjectPoolManager::WarmupPools() {
    for (int i = 0; i < partPoolSize; ++i)
        if (GameObject* h = CreatePooledObject(topPartPrefab.get(), "PooledTop", true)) topPool.emplace_back(h);
    for (int i = 0; i < partPoolSize; ++i)
        if (GameObject* h = CreatePooledObject(bottomPartPrefab.get(), "PooledBottom", false))
            bottomPool.emplace_back(h);
    for (int i = 0; i < completePoolSize && completeImagePrefab; ++i) {
        GameObject* pic = engine::Instantiate(
            completeImagePrefab.get(), completedImagesParent ? completedImagesParent->transform() : nullptr, false);
        pic->SetActive(false);
        completePool.emplace_back(pic);
    }
}

// Puts a holder and its child back into their starting layout, whatever the last level did to
// them. The anchor argument also serves as the pivot: (0.5, 1) hangs a top holder from its upper
// edge, and (0.5, 0) stands a bottom holder on its lower edge.
void MatchTheHalvesObjectPoolManager::ResetPartTransform(GameObject* holder, engine::Transform* child,
                                                         engine::Transform* parent, Vector2 holderSize,
                                                         Vector2 imageSize, Vector2 anchor) {
    // The parent comes first, because the position, scale and anchors set below are relative to
    // it.
    holder->transform()->SetParent(parent, false);
    holder->transform()->SetLocalPosition(Vector3::zero);
    holder->transform()->SetLocalScale(Vector3::one);
    holder->transform()->SetLocalRotation(engine::Quaternion::identity);
    if (auto* rt = engine::RectTransform::Of(holder)) {
        rt->SetSizeDelta(holderSize);
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetPivot(anchor);
        rt->SetAnchoredPosition({0, 0});
    }
    if (!child) return;
    // The child is centred in its holder again, since its stay in the draggable layer changed its
    // size, anchors and position.
    if (auto* rt = engine::RectTransform::Of(child->gameObject())) {
        rt->SetSizeDelta(imageSize);
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
    }
    child->SetLocalScale(Vector3::one);
    child->SetLocalRotation(engine::Quaternion::identity);
    if (auto* image = child->GetComponent<engine::Image>()) {
        SetAlpha(image, 1.f);
        image->raycastTarget = true;
    }
    if (auto* part = child->GetComponent<DraggablePart>())
        part->matched = false;
    else
        child->gameObject()->AddComponent<DraggablePart>();
    // ReturnToPool switches the child itself off, so turning on the holder alone would show
    // nothing.
    child->gameObject()->SetActive(true);
}

// Takes the first usable holder from the queue and otherwise builds a new one. Entries whose
// object has been destroyed are skipped and thereby leave the queue. The result is active and
// fully reset, or null when there is no prefab to build from.
GameObject* MatchTheHalvesObjectPoolManager::GetPartFromPool(bool isTop, engine::Transform* parent) {
    auto& queue = isTop ? topPool : bottomPool;
    auto& children = isTop ? topImageChildren : bottomImageChildren;
    const Vector2 holderSize = isTop ? defaultTopDummySizeDelta : defaultBottomDummySizeDelta;
    const Vector2 imageSize = isTop ? defaultTopImageSizeDelta : defaultBottomImageSizeDelta;
    const Vector2 anchor = isTop ? Vector2(0.5f, 1.f) : Vector2(0.5f, 0.f);
    while (!queue.empty()) {
        GameObject* holder = queue.front().get();
        queue.pop_front();
        if (!holder) continue;
        auto it = children.find(holder);
        engine::Transform* child = it != children.end() ? it->second.get() : nullptr;
        if (child) {
            // A child that still sits in the draggable layer is brought home first, or the
            // centring in ResetPartTransform would place it relative to the wrong parent.
            if (child->parent() != holder->transform()) child->SetParent(holder->transform(), false);
            ResetPartTransform(holder, child, parent, holderSize, imageSize, anchor);
            holder->SetActive(true);
            return holder;
        }
        engine::Log::Warning("Image child missing from pooled object. Creating new object.");
        // The map is keyed by the raw holder pointer, so the entry has to go before the holder is
        // destroyed and its address can be used again.
        children.erase(holder);
        engine::Destroy(holder);
        break;
    }
    if (queue.empty()) engine::Log::Warning("Pool is empty! Creating new object.");
    GameObject* prefab = (isTop ? topPartPrefab : bottomPartPrefab).get();
    if (!prefab) return nullptr;
    GameObject* holder = engine::Instantiate(prefab, canvasTransform.get(), false);
    holder->name = isTop ? "PooledTop" : "PooledBottom";
    engine::Transform* child = nullptr;
    if (holder->transform()->childCount() > 0) {
        child = holder->transform()->GetChild(0);
        child->gameObject()->SetActive(true);
        // Registering the new holder lets it go through ReturnToPool and be reused like one made
        // at warm-up.
        children[holder] = child;
    }
    ResetPartTransform(holder, child, parent, holderSize, imageSize, anchor);
    holder->SetActive(true);
    return holder;
}

GameObject* MatchTheHalvesObjectPoolManager::GetTopPart(engine::Transform* parent) {
    return GetPartFromPool(true, parent);
}
GameObject* MatchTheHalvesObjectPoolManager::GetBottomPart(engine::Transform* parent) {
    return GetPartFromPool(false, parent);
}

// Discards dead entries until it finds a live picture, then falls back to creating one. With an
// empty pool and no prefab it returns null, which ShowCompletedImage accepts.
GameObject* MatchTheHalvesObjectPoolManager::GetCompleteImage() {
    GameObject* pic = nullptr;
    while (!pic && !completePool.empty()) {
        pic = completePool.front().get();
        completePool.pop_front();
    }
    if (!pic && completeImagePrefab)
        pic = engine::Instantiate(completeImagePrefab.get(),
                                  completedImagesParent ? completedImagesParent->transform() : nullptr, false);
    if (pic) pic->SetActive(true);
    return pic;
}

// Takes a holder back together with the child that may have been moved to the draggable layer. A
// holder must be returned once per use, or the queue would hold it twice and hand the same object
// to two vehicles.
void MatchTheHalvesObjectPoolManager::ReturnToPool(GameObject* holder, bool isTop) {
    if (!holder) return;
    holder->transform()->SetParent(canvasTransform.get(), false);
    holder->transform()->SetLocalPosition(Vector3::zero);
    holder->transform()->SetLocalScale(Vector3::one);
    auto& children = isTop ? topImageChildren : bottomImageChildren;
    auto it = children.find(holder);
    if (it != children.end())
        if (engine::Transform* child = it->second.get()) {
            // Tweens are stopped before the values are reset; one still running would go on
            // changing the position or scale of a half that already belongs to the next level.
            engine::TweenManager::Kill(child);
            if (child->parent() != holder->transform()) child->SetParent(holder->transform(), false);
            if (auto* rt = engine::RectTransform::Of(child->gameObject())) rt->SetAnchoredPosition({0, 0});
            child->SetLocalScale(Vector3::one);
            if (auto* image = child->GetComponent<engine::Image>()) {
                SetAlpha(image, 1.f);
                image->raycastTarget = true;
            }
            if (auto* part = child->GetComponent<DraggablePart>()) part->matched = false;
            child->gameObject()->SetActive(false);
        }
    holder->SetActive(false);
    (isTop ? topPool : bottomPool).emplace_back(holder);
}

void MatchTheHalvesObjectPoolManager::ReturnCompleteImage(GameObject* picture) {
    if (!picture) return;
    engine::TweenManager::Kill(picture->transform());
    picture->SetActive(false);
    completePool.emplace_back(picture);
}

// ---------------------------------------------------------------- audio

engine::Ref<MatchHalvesAudioManager> MatchHalvesAudioManager::Instance;

void MatchHalvesAudioManager::Awake() {
    // The first live instance wins, and a later one removes its whole game object.
    if (MatchHalvesAudioManager* live = Instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void MatchHalvesAudioManager::OnDestroy() {
    // The check keeps a refused duplicate from clearing the reference to the instance in use.
    if (Instance.get() == this) Instance.reset();
}

void MatchHalvesAudioManager::PlayExclusiveRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    // With no clips there is no valid index to draw, so an empty list simply stays silent.
    if (clips.empty()) return;
    const auto& clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    if (auto* pool = Pool::Instance()) pool->PlayExclusive(clip, 1.f);
}

// Speaks the vehicle's name and then, once that clip has had time to end, one of the praise clips.
// A 1.2 s name waits 1.2 s; a clip reporting no length waits 0.5 s.
void MatchHalvesAudioManager::PlayVehicleNameClip(const VehicleData* vehicle) {
    if (!vehicle || !vehicle->vehicleNameClip) return;
    if (auto* pool = Pool::Instance()) pool->PlayExclusive(vehicle->vehicleNameClip, 1.f);
    const float length = vehicle->vehicleNameClip->length();
    engine::Ref<MatchHalvesAudioManager> ref = this;
    // The lambda captures nothing on purpose: captures live in the lambda object, which is gone
    // when the coroutine resumes, whereas parameters are copied into the coroutine's own frame.
    // The Ref then tells whether the manager still exists.
    auto after = [](engine::Ref<MatchHalvesAudioManager> self, float seconds) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(seconds);
        if (auto* m = self.get()) m->PlayExclusiveRandom(m->completeClips);
    };
    StartCoroutine(after(ref, length > 0.f ? length : 0.5f));
}

// ---------------------------------------------------------------- tutorial

void MatchTheHalvesTutorialManager::Initialize(MatchHalvesGameManager* gm, MatchTheHalvesLevelManager* lm,
                                               engine::Canvas* c) {
    gameManager = gm;
    levelManager = lm;
    canvas = c;
}

// Without a game manager the level counts as 0.
int MatchTheHalvesTutorialManager::Level() const { return gameManager ? gameManager->CurrentLevel : 0; }

void MatchTheHalvesTutorialManager::OnDestroy() { StopCurrentTutorial(); }

// Lists the vehicles with both halves still open, in the order of the top row. The break keeps an
// id from being entered twice.
std::vector<int> MatchTheHalvesTutorialManager::GetUnmatchedVehicleIDs() const {
    std::vector<int> ids;
    if (!gameManager) return ids;
    for (auto& t : gameManager->GetTopParts()) {
        DraggablePart* top = t.get();
        if (!top || top->matched) continue;
        for (auto& b : gameManager->GetBottomParts())
            if (DraggablePart* bottom = b.get(); bottom && !bottom->matched && bottom->VehicleID == top->VehicleID) {
                ids.push_back(top->VehicleID);
                break;
            }
    }
    return ids;
}

// Finds the two halves the hand should connect. The loose test wants both to be unmatched and not
// being dragged; the strict one also wants them to name each other as partners and to lie within
// kStrictDistance. The output pointers may be set even when the answer is false, so callers must
// go by the return value.
bool MatchTheHalvesTutorialManager::IsPairReadyForTutorial(int vehicleID, bool loose, DraggablePart** top,
                                                           DraggablePart** bottom) const {
    *top = *bottom = nullptr;
    if (!gameManager) return false;
    auto find = [vehicleID](const std::vector<engine::Ref<DraggablePart>>& list) -> DraggablePart* {
        for (auto& r : list)
            if (DraggablePart* p = r.get(); p && p->VehicleID == vehicleID && !p->matched && !p->isDragging) return p;
        return nullptr;
    };
    *top = find(gameManager->GetTopParts());
    *bottom = find(gameManager->GetBottomParts());
    if (!*top || !*bottom) return false;
    if (loose) return true;
    const bool partners = (*top)->IsMatchingPart((*bottom)->RectTransform.get()) &&
                          (*bottom)->IsMatchingPart((*top)->RectTransform.get());
    return partners &&
           Vector3::Distance((*top)->transform()->position(), (*bottom)->transform()->position()) <= kStrictDistance;
}

bool MatchTheHalvesTutorialManager::IsTutorialValid(DraggablePart* top, DraggablePart* bottom) const {
    return top && bottom && !top->matched && !bottom->matched && currentHandInstance;
}

// Chooses which vehicles the hand will show. The earliest levels queue every unmatched vehicle,
// the following tutorial levels queue ids 0 and 1, and later levels queue none and leave hints to
// OnWrongMatch. It needs the finished top list, and the hand itself waits for
// OnLevelAnimationsComplete.
void MatchTheHalvesTutorialManager::OnLevelLoaded(int levelIndex,
                                                  const std::vector<engine::Ref<DraggablePart>>& topParts) {
    pendingTutorialVehicleIDs.clear();
    currentTutorialVehicle.reset();
    tutorialActive = false;
    levelAnimationsComplete = false;
    StopCurrentTutorial();
    if (levelIndex < continuousTutorialLevelCount) {
        for (auto& t : topParts)
            if (DraggablePart* p = t.get(); p && !p->matched) pendingTutorialVehicleIDs.push_back(p->VehicleID);
    } else if (levelIndex < tutorialLevelCount && topParts.size() >= 2) {
        pendingTutorialVehicleIDs = {0, 1};
    }
}

void MatchTheHalvesTutorialManager::OnLevelAnimationsComplete() {
    // Set before the coroutine starts, because ShowNextTutorialMatch refuses to run on the
    // continuous levels without it.
    levelAnimationsComplete = true;
    if (!pendingTutorialVehicleIDs.empty()) StartCoroutine(DelayedStartTutorial());
}

engine::Routine MatchTheHalvesTutorialManager::DelayedStartTutorial() {
    co_await engine::WaitForSeconds(tutorialStartDelay);
    ShowNextTutorialMatch();
}

engine::Routine MatchTheHalvesTutorialManager::DelayedShowNextTutorial() {
    // Waiting for the end of the frame lets the match or miss that asked for the next hand finish
    // its own updates first.
    co_await engine::WaitForEndOfFrame();
    ShowNextTutorialMatch();
}

// Works through the queue until a pair is ready. Ids that are not ready are dropped: with {2, 0,
// 1} and a half of 2 being dragged, 2 is discarded, 0 is shown and {1} remains. On continuous
// levels OnVehicleMatched puts dropped ids back once the shown pair is matched.
void MatchTheHalvesTutorialManager::ShowNextTutorialMatch() {
    // This returns before anything is popped, so the queue is intact for the later call.
    if (Level() < continuousTutorialLevelCount && !levelAnimationsComplete) return;
    while (!pendingTutorialVehicleIDs.empty()) {
        const int id = pendingTutorialVehicleIDs.front();
        pendingTutorialVehicleIDs.pop_front();
        DraggablePart *top = nullptr, *bottom = nullptr;
        if (!IsPairReadyForTutorial(id, Level() < tutorialLevelCount, &top, &bottom)) continue;
        currentTutorialVehicle = id;
        currentTutorialCoroutine = StartCoroutine(ShowSingleTutorialMatch(top, bottom));
        return;
    }
}

// Moves a hand from the top half to the bottom half, over and over on the continuous levels and
// three times elsewhere. The halves come in as Refs because they may disappear while the coroutine
// waits.
engine::Routine MatchTheHalvesTutorialManager::ShowSingleTutorialMatch(engine::Ref<DraggablePart> top,
                                                                       engine::Ref<DraggablePart> bottom) {
    if (auto* old = currentHandInstance.get()) engine::Destroy(old);
    if (!tutorialHandPrefab || !canvas) co_return;
    GameObject* hand = engine::Instantiate(tutorialHandPrefab.get(), canvas->transform(), false);
    hand->SetActive(true);
    currentHandInstance = hand;
    engine::Ref<engine::CanvasGroup> group = hand->GetComponent<engine::CanvasGroup>();
    if (!group) group = hand->AddComponent<engine::CanvasGroup>();
    tutorialActive = true;
    const bool unlimited = Level() < continuousTutorialLevelCount;
    int repeats = 0;
    // The path is fixed at the start, so the hand keeps showing the original way even if the
    // player picks up one of the halves.
    const Vector3 from = top->transform()->position(), to = bottom->transform()->position();
    // Checked between rounds; a faster stop comes from StopCurrentTutorial. One round takes 0.3 +
    // 1.2 + 0.3 = 1.8 s plus the 0.5 s pause, so three rounds last about 6.9 s. The validity test
    // also guarantees that the hand used in the next line exists.
    while ((unlimited || repeats < 3) && tutorialActive && IsTutorialValid(top.get(), bottom.get())) {
        GameObject* h = currentHandInstance.get();
        h->transform()->SetPosition(from);
        group->SetAlpha(0.f);
        engine::Ref<engine::CanvasGroup> g = group;
        auto fade = [g](float a, float s) {
            return DO::Float(g ? g->alpha() : 0.f, a, s, [g](float v) {
                if (auto* c = g.get()) c->SetAlpha(v);
            });
        };
        currentTutorialSequence = DO::NewSequence();
        currentTutorialSequence.Append(fade(1.f, 0.3f).SetLink(h))
            .Append(DO::Move(h->transform(), to, 1.2f).SetEase(engine::Ease::InOutSine))
            .Append(DO::Float(1.f, 0.f, 0.3f,
                              [g](float v) {
                                  if (auto* c = g.get()) c->SetAlpha(v);
                              })
                        .SetLink(h))
            .SetLink(h);
        // Resumes when the sequence is gone, whether it ran out or was killed, after which the
        // loop tests its conditions again.
        co_await currentTutorialSequence.WaitForKill();
        if (!unlimited) ++repeats;
        co_await engine::WaitForSeconds(0.5f);
    }
    CleanupTutorial();
}

// Removes the hand and forgets which vehicle it showed, but leaves the queue alone so that the
// next pair can follow. The sequence is killed before its hand is destroyed.
void MatchTheHalvesTutorialManager::CleanupTutorial() {
    if (currentTutorialSequence) currentTutorialSequence.Kill();
    currentTutorialSequence = {};
    if (auto* hand = currentHandInstance.get()) engine::Destroy(hand);
    currentHandInstance.reset();
    tutorialActive = false;
    currentTutorialVehicle.reset();
}

void MatchTheHalvesTutorialManager::StopCurrentTutorial() {
    // The coroutine is stopped first: it waits for the kill of the sequence, which CleanupTutorial
    // is about to cause, and must not resume into another round.
    if (currentTutorialCoroutine) StopCoroutine(currentTutorialCoroutine);
    currentTutorialCoroutine = {};
    CleanupTutorial();
}

// Returns the tutorial to its state before a level. ClearLevel calls it, so wrong attempts are
// counted per level and do not carry over.
void MatchTheHalvesTutorialManager::Reset() {
    StopCurrentTutorial();
    pendingTutorialVehicleIDs.clear();
    currentTutorialVehicle.reset();
    wrongAttemptCounter = 0;
    tutorialActive = false;
    levelAnimationsComplete = false;
}

// If the vehicle on show was matched, the hand stops and goes on to the next. On continuous levels
// the queue is first topped up with open vehicles it lacks: {0, 1} with 0, 1 and 3 still open
// becomes {0, 1, 3}. If another vehicle was matched while a hand is up, the hand moves on too, on
// continuous levels alone.
void MatchTheHalvesTutorialManager::OnVehicleMatched(int vehicleID) {
    const bool continuous = Level() < continuousTutorialLevelCount;
    if (currentTutorialVehicle && *currentTutorialVehicle == vehicleID) {
        StopCurrentTutorial();
        if (continuous)
            for (int id : GetUnmatchedVehicleIDs())
                if (std::find(pendingTutorialVehicleIDs.begin(), pendingTutorialVehicleIDs.end(), id) ==
                    pendingTutorialVehicleIDs.end())
                    pendingTutorialVehicleIDs.push_back(id);
        if (!pendingTutorialVehicleIDs.empty()) StartCoroutine(DelayedShowNextTutorial());
    } else if (tutorialActive && !pendingTutorialVehicleIDs.empty() && continuous) {
        // The hand moves on to the next pair; the one it showed is stopped first, so only one hand runs.
        StopCurrentTutorial();
        StartCoroutine(DelayedShowNextTutorial());
    }
}

// Brings the hand back for a struggling player after the tutorial levels. Misses are counted on
// earlier levels as well, but there the queue decides what is shown.
void MatchTheHalvesTutorialManager::OnWrongMatch() {
    ++wrongAttemptCounter;
    if (Level() < tutorialLevelCount) return;
    // With an interval of 3 the hand is asked for at the 3rd, 6th and 9th miss. Zero or less turns
    // this off and also keeps the remainder from dividing by zero.
    if (tutorialShowEveryNthFail <= 0 || wrongAttemptCounter % tutorialShowEveryNthFail != 0) return;
    std::vector<int> candidates;
    const std::vector<int> unmatched = GetUnmatchedVehicleIDs();
    for (int id : unmatched) {
        DraggablePart *t = nullptr, *b = nullptr;
        if (IsPairReadyForTutorial(id, false, &t, &b)) candidates.push_back(id);
    }
    if (candidates.empty()) candidates = unmatched;
    if (candidates.empty()) return;
    const int pick = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    StopCurrentTutorial();
    // The hint replaces whatever was queued, so the chosen vehicle is the one tried next.
    pendingTutorialVehicleIDs = {pick};
    StartCoroutine(DelayedShowNextTutorial());
}

// ---------------------------------------------------------------- level manager

void MatchTheHalvesLevelManager::Initialize(MatchTheHalvesObjectPoolManager* pool, MatchHalvesGameManager* gm) {
    poolManager = pool;
    gameManager = gm;
    // The resting places must be read before the first LoadLevel pushes the rows away. The game
    // manager does this in Awake and loads in Start.
    if (topParent) originalTopPos = topParent->anchoredPosition();
    if (bottomParent) originalBottomPos = bottomParent->anchoredPosition();
}

// Distance between neighbouring halves, scaled with the canvas: an xSpacing of 300 gives 400 on a
// canvas 1440 wide. If the canvas is missing or not laid out yet, the reference width leaves the
// spacing unscaled.
float MatchTheHalvesLevelManager::Pitch() const {
    const engine::Canvas* c = gameManager ? gameManager->Canvas() : nullptr;
    const auto* rt = c ? engine::RectTransform::Of(c->gameObject()) : nullptr;
    const float width = rt && rt->rect().width > 0 ? rt->rect().width : kReferenceWidth;
    return xSpacing * (width / kReferenceWidth);
}

// A Fisher-Yates shuffle: the last open place is swapped with a random place up to and including
// itself, then the range shrinks by one. Lists of zero or one entry pass through unchanged. The
// seed comes from the engine's generator, so the order follows from that generator's state.
std::vector<int> MatchTheHalvesLevelManager::ShuffleList(std::vector<int> list) {
    std::mt19937 rng(engine::Random::NextU32());
    for (size_t m = list.size(); m >= 2; --m) {
        const size_t j = std::uniform_int_distribution<size_t>(0, m - 1)(rng);
        std::swap(list[j], list[m - 1]);
    }
    return list;
}

engine::Routine MatchTheHalvesLevelManager::AfterRealSeconds(float seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime(seconds);
    then();
}

// The old level is cleared before the index is checked, so an index out of range leaves an empty
// board. The rows are parked off their places first and filled there, then slide in after
// startDelay.
void MatchTheHalvesLevelManager::LoadLevel(int levelIndex) {
    ClearLevel();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return;
    matchedCount = 0;
    if (topParent) topParent->SetAnchoredPosition(originalTopPos + Vector2(0, kRowAway));
    if (bottomParent) bottomParent->SetAnchoredPosition(originalBottomPos + Vector2(0, -kRowAway));
    SpawnLevelParts(levels[static_cast<size_t>(levelIndex)]);
    StartCoroutine(AfterRealSeconds(startDelay, [this] {
        // Moves a row by blending from its present position to the target. The blend is not
        // clamped, so the OutBack ease can carry the row a little past its place before it
        // settles.
        auto slide = [](engine::RectTransform* rt, Vector2 to, float s) {
            engine::Ref<engine::RectTransform> ref = rt;
            const Vector2 from = rt->anchoredPosition();
            return DO::Float(0.f, 1.f, s,
                             [ref, from, to](float t) {
                                 if (auto* r = ref.get()) r->SetAnchoredPosition(from + (to - from) * t);
                             })
                .SetEase(engine::Ease::OutBack)
                .SetLink(rt->gameObject());
        };
        engine::Sequence seq = DO::NewSequence();
        if (topParent) seq.Append(slide(topParent.get(), originalTopPos, parentAnimationDuration));
        // Joined rather than appended, so both rows arrive together and the pop-in starts after
        // the pair of them.
        if (bottomParent) seq.Join(slide(bottomParent.get(), originalBottomPos, parentAnimationDuration));
        engine::Ref<MatchTheHalvesLevelManager> self = this;
        seq.SetLink(gameObject()).OnComplete([self] {
            if (auto* m = self.get()) m->AnimatePartsPopIn();
        });
    }));
}

// Creates both rows in independent random orders. A vehicle's id is its index in the level data,
// and that shared id is what ties its two halves together.
void MatchTheHalvesLevelManager::SpawnLevelParts(const VehicleLevelData& data) {
    const int n = static_cast<int>(data.vehicles.size());
    std::vector<int> ids(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ids[static_cast<size_t>(i)] = i;
    const std::vector<int> topOrder = ShuffleList(ids), bottomOrder = ShuffleList(ids);
    // Centres the row around zero: three vehicles at a pitch of 300 stand at -300, 0 and 300, four
    // at -450, -150, 150 and 450.
    const float p = Pitch(), first = -p * (n - 1) * 0.5f;
    for (int k = 0; k < n; ++k) {
        const int id = topOrder[static_cast<size_t>(k)];
        if (DraggablePart* part = CreatePart(true, id, data.vehicles[static_cast<size_t>(id)], topParent.get(),
                                             first + p * k, -partYOffset)) {
            // The halves begin without size and fully transparent; AnimatePartsPopIn brings them
            // up once the rows have arrived.
            part->transform()->SetLocalScale({0, 0, 1});
            SetAlpha(part->GetComponent<engine::Image>(), 0.f);
            topParts.emplace_back(part);
        }
    }
    for (int k = 0; k < n; ++k) {
        const int id = bottomOrder[static_cast<size_t>(k)];
        if (DraggablePart* part = CreatePart(false, id, data.vehicles[static_cast<size_t>(id)], bottomParent.get(),
                                             first + p * k, partYOffset)) {
            part->transform()->SetLocalScale({0, 0, 1});
            SetAlpha(part->GetComponent<engine::Image>(), 0.f);
            bottomParts.emplace_back(part);
        }
    }
    // Pairing needs both rows complete, since a top half looks for its partner in the bottom list
    // and the other way round.
    SetupMatchingRelationships(topOrder, bottomOrder);
    if (auto* audio = gameManager ? gameManager->AudioManager() : nullptr)
        audio->PlayExclusiveRandom(audio->levelStartClips);
    // Comes after the top list is filled, because the tutorial builds its queue from it.
    // CurrentLevel was set by the game manager before loading began.
    if (auto* tutorial = gameManager ? gameManager->TutorialManager() : nullptr)
        tutorial->OnLevelLoaded(gameManager->CurrentLevel, topParts);
}

// Takes a holder from the pool and dresses its child as one half of a vehicle. It returns null
// when there is no pool, row or child, and the caller then leaves that place empty.
DraggablePart* MatchTheHalvesLevelManager::CreatePart(bool isTop, int vehicleID, const VehicleData& vehicle,
                                                      engine::RectTransform* parent, float x, float y) {
    MatchTheHalvesObjectPoolManager* pool = poolManager.get();
    if (!pool || !parent) return nullptr;
    GameObject* holder = isTop ? pool->GetTopPart(parent->transform()) : pool->GetBottomPart(parent->transform());
    if (!holder || holder->transform()->childCount() == 0) return nullptr;
    if (auto* rt = engine::RectTransform::Of(holder)) rt->SetAnchoredPosition({x, y});
    GameObject* child = holder->transform()->GetChild(0)->gameObject();
    if (auto* image = child->GetComponent<engine::Image>())
        image->sprite = isTop ? vehicle.topSprite : vehicle.bottomSprite;
    DraggablePart* part = child->GetComponent<DraggablePart>();
    if (part) part->DisableDragging();
    if (!part) part = child->AddComponent<DraggablePart>();
    part->Initialize(vehicleID, vehicle.fullSprite, holder);
    // Repeated because Initialize has just enabled dragging. The half stays locked until it has
    // popped up and moved to the draggable layer.
    part->DisableDragging();
    return part;
}

// Gives each half the rectangle of the half with the same id in the other row. Ids occur once per
// row, so the first hit is the partner and the links run both ways. An id without a counterpart
// gets null.
void MatchTheHalvesLevelManager::SetupMatchingRelationships(const std::vector<int>& topOrder,
                                                            const std::vector<int>& bottomOrder) {
    auto firstWith = [](const std::vector<engine::Ref<DraggablePart>>& list, int id) -> engine::RectTransform* {
        for (auto& r : list)
            if (DraggablePart* p = r.get(); p && p->VehicleID == id) return p->RectTransform.get();
        return nullptr;
    };
    for (size_t k = 0; k < topParts.size() && k < topOrder.size(); ++k)
        if (DraggablePart* p = topParts[k].get()) p->SetMatchingPart(firstWith(bottomParts, topOrder[k]));
    for (size_t k = 0; k < bottomParts.size() && k < bottomOrder.size(); ++k)
        if (DraggablePart* p = bottomParts[k].get()) p->SetMatchingPart(firstWith(topParts, bottomOrder[k]));
}

// Pops the halves up at slightly different times and speeds. Each one becomes draggable when its
// own sequence ends, so the first can be used while others are still appearing.
void MatchTheHalvesLevelManager::AnimatePartsPopIn() {
    std::vector<engine::Ref<DraggablePart>> all = topParts;
    all.insert(all.end(), bottomParts.begin(), bottomParts.end());
    engine::Ref<MatchTheHalvesLevelManager> self = this;
    for (auto& ref : InRandomOrder(all)) {
        DraggablePart* part = ref.get();
        if (!part) continue;
        const float r = engine::Random::Range(0.8f, 1.2f);
        engine::Sequence seq = DO::NewSequence();
        seq.Append(DO::Scale(part->transform(), 1.f, partPopInDuration * r).SetEase(engine::Ease::OutBack));
        if (auto* image = part->GetComponent<engine::Image>())
            seq.Join(ImageAlpha(image, 1.f, partPopInDuration * r * 0.8f));
        seq.SetDelay(partPopInDelay + engine::Random::Range(0.f, 0.2f)).SetLink(part->gameObject());
        engine::Ref<DraggablePart> target = part;
        seq.OnComplete([self, target] {
            if (auto* m = self.get())
                if (auto* p = target.get()) m->MoveToDraggableLayer(p);
        });
    }
    // The wait covers the slowest half: the base delay, the largest extra delay of 0.2 and the
    // longest duration at factor 1.2. With a delay of 0.1 and a duration of 0.4 that is 0.1 + 0.2
    // + 0.48 = 0.78 s. Changing the random ranges above means changing this sum too.
    StartCoroutine(AfterRealSeconds(partPopInDelay + 0.2f + partPopInDuration * 1.2f, [self] {
        if (auto* m = self.get())
            if (auto* tutorial = m->gameManager ? m->gameManager->TutorialManager() : nullptr)
                tutorial->OnLevelAnimationsComplete();
    }));
}

// Moves a half from its holder into the layer shared by both rows, without any visible jump. Under
// one parent, raising a half to last sibling puts it above the halves of either row.
void MatchTheHalvesLevelManager::MoveToDraggableLayer(DraggablePart* part) {
    auto* rt = part ? part->RectTransform.get() : nullptr;
    if (!rt || !draggableLayer) return;
    // World position, size and scale are noted before the parent and anchors change, since those
    // changes can alter all three. With both anchors on one point the size delta equals the size,
    // so the noted size can be written straight back.
    const Vector3 world = rt->position();
    const Vector2 size = rt->rect().size();
    const Vector3 scale = rt->localScale();
    rt->SetParent(draggableLayer->transform(), true);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetPosition(world);
    rt->SetLocalScale(scale);
    // The new home has to be recorded after the final placement and before dragging opens, or a
    // failed drop would send the half to its old row coordinates.
    part->SetOriginalPosition(rt->anchoredPosition());
    part->EnableDragging();
}

// Shrinks both halves of a matched vehicle and returns their holders to the pool 0.35 s later,
// after steps of 0.1 and 0.25 s.
void MatchTheHalvesLevelManager::RemoveMatchedParts(int vehicleID) {
    engine::Ref<MatchTheHalvesLevelManager> self = this;
    auto remove = [&](std::vector<engine::Ref<DraggablePart>>& list, bool isTop) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            DraggablePart* part = it->get();
            if (!part || part->VehicleID != vehicleID) continue;
            engine::Sequence seq = DO::NewSequence();
            seq.Append(DO::Scale(part->transform(), 0.9f, 0.1f).SetEase(engine::Ease::OutQuad));
            seq.Append(DO::Scale(part->transform(), 0.f, 0.25f).SetEase(engine::Ease::InQuad));
            if (auto* image = part->GetComponent<engine::Image>())
                seq.Join(ImageAlpha(image, 0.f, 0.25f).SetEase(engine::Ease::InQuad));
            engine::Ref<GameObject> holder = part->DummyParent;
            // The sequence is linked to the level manager, not to the half, and carries the holder
            // instead of the part, as the holder is what the pool takes back.
            seq.SetLink(gameObject()).OnComplete([self, holder, isTop] {
                if (auto* m = self.get())
                    if (auto* pool = m->poolManager.get(); pool && holder) pool->ReturnToPool(holder.get(), isTop);
            });
            // The half leaves the list at once, though its animation still runs. From here
            // ClearLevel cannot return the same holder a second time, and the tutorial no longer
            // finds the half. The iterator is invalid after this, so the function returns.
            list.erase(it);
            return;
        }
    };
    remove(topParts, true);
    remove(bottomParts, false);
}

// Pops the whole vehicle up where the halves met, speaks its name and counts the match. The count
// goes on even when no picture is available, so a level can still be finished.
void MatchTheHalvesLevelManager::ShowCompletedImage(int vehicleID, Vector3 worldPos,
                                                    std::shared_ptr<engine::Sprite> completeSprite) {
    MatchTheHalvesObjectPoolManager* pool = poolManager.get();
    GameObject* pic = pool ? pool->GetCompleteImage() : nullptr;
    if (pic) {
        pic->transform()->SetPosition(worldPos);
        // Keeping the world position here leaves the picture at the meeting point whichever parent
        // it gets.
        if (completedImagesParent) pic->transform()->SetParent(completedImagesParent->transform(), true);
        if (auto* image = pic->GetComponent<engine::Image>()) {
            image->sprite = std::move(completeSprite);
            image->color = engine::Color(1, 1, 1, 0);
        }
        pic->transform()->SetLocalScale({0, 0, 1});
        engine::Sequence seq = DO::NewSequence();
        seq.Append(DO::Scale(pic->transform(), 1.1f, 0.2f).SetEase(engine::Ease::OutQuad));
        seq.Append(DO::Scale(pic->transform(), 1.f, 0.15f).SetEase(engine::Ease::InQuad));
        if (auto* image = pic->GetComponent<engine::Image>()) seq.Join(ImageAlpha(image, 1.f, 0.2f));
        engine::Ref<MatchTheHalvesLevelManager> self = this;
        engine::Ref<GameObject> picture = pic;
        seq.SetLink(pic).OnComplete([self, picture] {
            if (auto* m = self.get()) {
                // A picture joins the list when its pop-up is over, so the line-up does not pull
                // at it while it is still growing.
                m->completedImages.push_back(picture);
                m->AnimateCompletedImages();
            }
        });
    }
    const int level = gameManager ? gameManager->CurrentLevel : -1;
    const bool validLevel = level >= 0 && level < static_cast<int>(levels.size());
    if (validLevel) {
        const auto& vehicles = levels[static_cast<size_t>(level)].vehicles;
        if (vehicleID >= 0 && vehicleID < static_cast<int>(vehicles.size()))
            if (auto* audio = gameManager->AudioManager())
                audio->PlayVehicleNameClip(&vehicles[static_cast<size_t>(vehicleID)]);
    }
    ++matchedCount;
    // With three vehicles the third match starts the ending. The same bounds check covers a level
    // index outside the list, for which no ending is started.
    if (validLevel && matchedCount >= static_cast<int>(levels[static_cast<size_t>(level)].vehicles.size()))
        StartCoroutine(LevelCompleteChain());
}

// Lets the last picture settle, then starts the effects and sends rows and pictures away together.
// OnLevelComplete follows 1.3 s later and adds another second before the next level, which leaves
// the exits time to play before ClearLevel collects the pictures.
engine::Routine MatchTheHalvesLevelManager::LevelCompleteChain() {
    co_await engine::WaitForSecondsRealtime(0.4f);
    co_await engine::WaitForSecondsRealtime(confettiDuration);
    if (gameManager) gameManager->PlayEffects();
    AnimatePartsExit();
    AnimateCompletedImagesExit();
    co_await engine::WaitForSecondsRealtime(0.3f);
    co_await engine::WaitForSecondsRealtime(1.f);
    if (gameManager) gameManager->OnLevelComplete();
}

void MatchTheHalvesLevelManager::AnimateCompletedImages() {
    const float p = Pitch();
    for (size_t i = 0; i < completedImages.size(); ++i) {
        GameObject* pic = completedImages[i].get();
        auto* rt = pic ? engine::RectTransform::Of(pic) : nullptr;
        if (!rt) continue;
        // Spreads the pictures around the centre for the number of matches so far. At a pitch of
        // 300 and three matches they go to -300, 0 and 300. matchedCount rises before a new
        // picture enters the list, so the others may already make room for it.
        const Vector2 to(p * static_cast<float>(i) - p * (matchedCount - 1) * 0.5f, 0.f);
        engine::Ref<engine::RectTransform> ref = rt;
        const Vector2 from = rt->anchoredPosition();
        DO::Float(0.f, 1.f, 0.5f,
                  [ref, from, to](float t) {
                      if (auto* r = ref.get()) r->SetAnchoredPosition(from + (to - from) * t);
                  })
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(0.08f * static_cast<float>(i) + engine::Random::Range(0.f, 0.1f))
            .SetLink(pic);
    }
}

void MatchTheHalvesLevelManager::AnimatePartsExit() {
    engine::Sequence seq = DO::NewSequence();
    auto slide = [](engine::RectTransform* rt, Vector2 to) {
        engine::Ref<engine::RectTransform> ref = rt;
        const Vector2 from = rt->anchoredPosition();
        return DO::Float(0.f, 1.f, 0.8f,
                         [ref, from, to](float t) {
                             if (auto* r = ref.get()) r->SetAnchoredPosition(from + (to - from) * t);
                         })
            .SetEase(engine::Ease::InBack)
            .SetLink(rt->gameObject());
    };
    if (topParent) seq.Append(slide(topParent.get(), originalTopPos + Vector2(0, kRowAway)));
    if (bottomParent) seq.Join(slide(bottomParent.get(), originalBottomPos + Vector2(0, -kRowAway)));
    seq.SetLink(gameObject());
    std::vector<engine::Ref<DraggablePart>> all = topParts;
    all.insert(all.end(), bottomParts.begin(), bottomParts.end());
    int i = 0;
    for (auto& ref : InRandomOrder(all))
        if (DraggablePart* part = ref.get())
            DO::Scale(part->transform(), 0.f, 0.5f)
                .SetEase(engine::Ease::InBack)
                .SetDelay(0.05f * static_cast<float>(i++) + engine::Random::Range(0.f, 0.1f));
}

void MatchTheHalvesLevelManager::AnimateCompletedImagesExit() {
    int i = 0;
    for (auto& ref : InRandomOrder(completedImages)) {
        GameObject* pic = ref.get();
        auto* rt = pic ? engine::RectTransform::Of(pic) : nullptr;
        if (!rt) continue;
        engine::Ref<engine::RectTransform> r = rt;
        const float fromY = rt->anchoredPosition().y;
        engine::Ref<GameObject> target = pic;
        DO::Float(fromY, fromY + 1200.f, 1.f,
                  [r](float y) {
                      // The x value is read afresh at each step, so this tween drives the height
                      // alone.
                      if (auto* t = r.get()) t->SetAnchoredPosition({t->anchoredPosition().x, y});
                  })
            .SetEase(engine::Ease::InCubic)
            .SetDelay(0.08f * static_cast<float>(i++) + engine::Random::Range(0.f, 0.1f))
            .SetLink(pic)
            .OnComplete([target] {
                // The picture is merely hidden here; it stays in completedImages until ClearLevel
                // gives it back to the pool.
                if (auto* t = target.get()) t->SetActive(false);
            });
    }
}

// Gives back everything the level still holds: unmatched halves, then finished pictures. Halves of
// matched vehicles are no longer listed and return through RemoveMatchedParts. Resetting the
// tutorial also ends a hand whose halves have just gone.
void MatchTheHalvesLevelManager::ClearLevel() {
    MatchTheHalvesObjectPoolManager* pool = poolManager.get();
    for (auto* list : {&topParts, &bottomParts})
        for (auto& r : *list)
            if (DraggablePart* part = r.get(); part && part->DummyParent && pool)
                pool->ReturnToPool(part->DummyParent.get(), list == &topParts);
    topParts.clear();
    bottomParts.clear();
    for (auto& pic : completedImages)
        if (pool && pic) pool->ReturnCompleteImage(pic.get());
    completedImages.clear();
    matchedCount = 0;
    if (auto* tutorial = gameManager ? gameManager->TutorialManager() : nullptr) tutorial->Reset();
}

// ---------------------------------------------------------------- game manager

engine::Ref<MatchHalvesGameManager> MatchHalvesGameManager::Instance;

void MatchHalvesGameManager::Awake() {
    if (MatchHalvesGameManager* live = Instance.get(); live && live != this) {
        // Marks a refused duplicate so that its Start loads no level and its OnDestroy leaves the
        // shared state alone.
        guardDestroyed_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    Pool::ManagedBy<MatchHalvesGameManager>();
    poolManager = GetComponent<MatchTheHalvesObjectPoolManager>();
    tutorialManager = GetComponent<MatchTheHalvesTutorialManager>();
    audioManager = GetComponent<MatchHalvesAudioManager>();
    levelManager = GetComponent<MatchTheHalvesLevelManager>();
    if (auto* pool = poolManager.get()) {
        // Sizes are measured before the pools are filled, and both happen before Start asks for
        // the first halves.
        pool->CalculateDefaultSizes();
        pool->WarmupPools();
    }
    if (auto* t = tutorialManager.get()) t->Initialize(this, levelManager.get(), canvas.get());
    if (auto* l = levelManager.get()) l->Initialize(poolManager.get(), this);
}

void MatchHalvesGameManager::Start() {
    if (!guardDestroyed_) LoadLevel(CurrentLevel);
}

void MatchHalvesGameManager::OnDestroy() {
    // A duplicate must not dismiss the audio pool, which the live manager is still using.
    if (guardDestroyed_) return;
    Pool::Dismiss();
    if (Instance.get() == this) Instance.reset();
}

void MatchHalvesGameManager::LoadLevel(int levelIndex) {
    // Set before loading, because the level manager and the tutorial read CurrentLevel while the
    // parts are being spawned.
    CurrentLevel = levelIndex;
    if (auto* l = levelManager.get()) l->LoadLevel(levelIndex);
}

void MatchHalvesGameManager::NextLevel() {
    const int count = levelManager ? static_cast<int>(levelManager->levels.size()) : 0;
    if (count <= 0) return;
    // After the last level the first follows: with five levels, index 4 leads to (4 + 1) % 5 = 0.
    // The check above keeps an empty list from dividing by zero.
    LoadLevel((CurrentLevel + 1) % count);
}

void MatchHalvesGameManager::OnLevelComplete() {
    engine::Log::Info("Level Complete!");
    engine::Ref<MatchHalvesGameManager> self = this;
    // Captures nothing and takes the manager as a parameter, for the same lifetime reason as in
    // PlayVehicleNameClip.
    auto next = [](engine::Ref<MatchHalvesGameManager> gm) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(1.f);
        if (auto* m = gm.get()) m->NextLevel();
    };
    StartCoroutine(next(self));
}

void MatchHalvesGameManager::PlayEffects() {
    if (auto* c = confettiPrefab.get()) c->Play();
    if (auto* audio = audioManager.get()) audio->PlayExclusiveRandom(audio->completeClips);
}

// The order matters: the halves leave the lists, then the picture appears and the match is
// counted, and last the tutorial picks its next pair from what remains.
void MatchHalvesGameManager::OnVehicleMatched(int vehicleID, Vector3 worldPos,
                                              std::shared_ptr<engine::Sprite> completeSprite) {
    if (auto* l = levelManager.get()) {
        l->RemoveMatchedParts(vehicleID);
        l->ShowCompletedImage(vehicleID, worldPos, std::move(completeSprite));
    }
    if (auto* t = tutorialManager.get()) t->OnVehicleMatched(vehicleID);
}

void MatchHalvesGameManager::OnWrongMatch() {
    if (auto* audio = audioManager.get()) audio->PlayExclusiveRandom(audio->wrongMatchClips);
    if (auto* t = tutorialManager.get()) t->OnWrongMatch();
}

// Returns the level manager's own list, not a copy, so callers see matches at once. The static
// empty list gives the reference something to refer to when there is no level manager.
const std::vector<engine::Ref<DraggablePart>>& MatchHalvesGameManager::GetTopParts() const {
    static const std::vector<engine::Ref<DraggablePart>> none;
    return levelManager ? levelManager->topParts : none;
}

const std::vector<engine::Ref<DraggablePart>>& MatchHalvesGameManager::GetBottomParts() const {
    static const std::vector<engine::Ref<DraggablePart>> none;
    return levelManager ? levelManager->bottomParts : none;
}

}  // namespace games::matchthehalves
