/*
 * Runs a drag-and-match puzzle from loading cover to solved level. Start plays a start-up sequence
 * that ends in LoadLevel, which spawns the options and points the plate's callback at the manager.
 * A drag moves an option to the drag layer, the plate marks it and passes it on, and the manager
 * either refuses it through SnapBack or flies it to the plate and schedules NextLevel, which leads
 * back through the transition and start-up. currentLevel, currentFoods, levelSolved_ and the
 * stored tween handles are the state these steps share. Delayed callbacks hold references and test
 * them, since objects may be destroyed before they fire.
 */
#include "games/puzzles/matchthefood/matchthefood.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/layout.h"
#include "games/common/haptics.h"
#include "games/common/pooled_sounds.h"

namespace games::matchthefood {

using engine::Color;
using engine::Ease;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

engine::Ref<MatchTheFoodManager> MatchTheFoodManager::ins;
engine::Ref<MatchTheFoodSoundManager> MatchTheFoodSoundManager::Instance;

namespace {

engine::RectTransform* RectOf(const engine::Component* c) { return c ? engine::RectTransform::Of(c) : nullptr; }

// Tweens of interface values, bound to the element so they die with it.
engine::TweenHandle Alpha(engine::Graphic* g, float to, float seconds) {
    // The getter and setter run later, while the tween plays, so both test the reference instead
    // of using the raw pointer. The helpers below follow the same pattern.
    Ref<engine::Graphic> ref(g);
    return DO::To<float>([ref] { return ref ? ref->color.a : 0.f; },
                         [ref](float a) {
                             if (ref) ref->color.a = a;
                         },
                         to, seconds)
        .SetTarget(g);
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
engine::TweenHandle Fill(engine::Image* image, float to, float seconds) {
    Ref<engine::Image> ref(image);
    return DO::To<float>([ref] { return ref ? ref->fillAmount : 0.f; },
                         [ref](float f) {
                             if (ref) ref->fillAmount = f;
                         },
                         to, seconds)
        .SetTarget(image);
}
engine::TweenHandle Anchored(engine::RectTransform* rect, Vector2 to, float seconds) {
    Ref<engine::RectTransform> ref(rect);
    return DO::To<Vector2>([ref] { return ref ? ref->anchoredPosition() : Vector2::zero; },
                           [ref](Vector2 v) {
                               if (ref) ref->SetAnchoredPosition(v);
                           },
                           to, seconds)
        .SetTarget(rect);
}
void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = a;
}
engine::CanvasGroup* GroupOf(engine::GameObject* go) {
    // Reuses a group already on the object and adds one only if it is missing, so repeated calls
    // do not stack components. The object itself must not be null.
    auto* group = go->GetComponent<engine::CanvasGroup>();
    return group ? group : go->AddComponent<engine::CanvasGroup>();
}
// A full clockwise turn over the given time.
engine::TweenHandle Spin(engine::Transform* t, float seconds) {
    // The beyond-360 mode matters: in the plain mode a turn of -360 degrees ends at the same
    // orientation and would show no movement. Linear easing keeps the speed even.
    return DO::LocalRotate(t, {0, 0, -360}, seconds, engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
}

}  // namespace

// ---- DraggableFood

void DraggableFood::Setup(std::shared_ptr<engine::Sprite> sprite, bool isCorrect, MatchTheFoodManager* m,
                          engine::RectTransform* layer) {
    if (foodImage) foodImage->sprite = std::move(sprite);
    isCorrect_ = isCorrect;
    manager = m;
    dragLayer = layer;
    rectTransform = engine::RectTransform::Of(this);
    canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (rectTransform) {
        // These places are provisional. The layout may still move the option, so LoadLevel's timer
        // writes them again once the row has settled, and OnBeginDrag does so at each grab.
        startAnchoredPos = rectTransform->anchoredPosition();
        startLocalPosition = rectTransform->localPosition();
    }
    // The option must already sit under its row when Setup runs, because SnapBack returns it to
    // this parent and this place in the order.
    originalParent = transform()->parent();
    originalSiblingIndex = transform()->GetSiblingIndex();
}

void DraggableFood::OnBeginDrag(engine::PointerEventData&) {
    if (!canDrag) return;
    droppedOnPlate = false;
    if (auto* sounds = MatchTheFoodSoundManager::Instance.get()) sounds->PlayTouch();
    SetAlpha(foodImage.get(), 1);
    if (rectTransform) {
        // Read before the change of parent below, since both values are relative to the row. Taken
        // afterwards, they would describe a place on the drag layer and SnapBack would put the
        // option in the wrong spot.
        startAnchoredPos = rectTransform->anchoredPosition();
        startLocalPosition = rectTransform->localPosition();
    }
    if (dragLayer) {
        // Keeping the world position stops the option from jumping as it changes parent. Being
        // last among the siblings draws it over whatever else is on the layer.
        transform()->SetParent(dragLayer.get(), true);
        transform()->SetAsLastSibling();
    }
    // While dragged, the option lies under the pointer and would catch the raycast itself. With
    // blocking off, the plate beneath can receive the drop. OnEndDrag turns it on again.
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
    DO::Scale(transform(), 1.1f, 0.1f);
    kit::Buzz(kit::Burst::Light);
}

void DraggableFood::OnDrag(engine::PointerEventData& eventData) {
    if (!canDrag || !rectTransform) return;
    // The pointer delta is in screen pixels while the anchored position is in canvas units. At a
    // scale factor of 2, a move of 30 pixels becomes 15 units. The lower bound prevents a division
    // by zero.
    const float scale = canvas ? std::max(0.0001f, canvas->scaleFactor()) : 1.f;
    rectTransform->SetAnchoredPosition(rectTransform->anchoredPosition() + eventData.delta / scale);
}

void DraggableFood::OnEndDrag(engine::PointerEventData&) {
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(true);
    DO::Scale(transform(), 1.f, 0.1f);
    // Snaps back only an option still on the drag layer that the plate has not marked. A marked
    // one is left to the manager, which has its own answer for right and wrong drops.
    if (dragLayer && transform()->parent() == dragLayer.get() && !droppedOnPlate) SnapBack(false);
}

void DraggableFood::SnapBack(bool onPlate) {
    // A right option on the plate is not sent back, and one with dragging off is left alone. The
    // second test also ignores a repeated call while the shake below is running, as canDrag goes
    // false on the next line.
    if ((onPlate && isCorrect_) || !canDrag) return;
    canDrag = false;
    if (originalParent) {
        // The world position is not kept here, because the remembered row position is written back
        // just below.
        transform()->SetParent(originalParent.get(), false);
        transform()->SetSiblingIndex(originalSiblingIndex);
    }
    if (rectTransform) {
        rectTransform->SetAnchoredPosition(startAnchoredPos);
        rectTransform->SetLocalPosition(startLocalPosition);
    }
    // Scale tweens from the pop-in or the drag may still be running and would fight the new ones.
    // A killed tween leaves its value halfway, so scale and rotation are then set outright before
    // the shake starts.
    engine::TweenManager::Kill(transform());
    transform()->SetLocalScale(Vector3::one);
    transform()->SetLocalRotation(engine::Quaternion::identity);
    DO::Scale(transform(), 1.f, 0.3f).SetEase(Ease::OutBack);
    Ref<DraggableFood> self = Self<DraggableFood>();
    const bool refused = onPlate && !isCorrect_;
    // The option stays locked for the 0.4 seconds of the shake. After a miss it becomes draggable
    // again; after a refusal on the plate canDrag stays false and the picture goes to half
    // opacity.
    DO::PunchRotation(transform(), {0, 0, 10}, 0.4f, 6, 1).OnComplete([self, refused] {
        DraggableFood* food = self.get();
        if (!food) return;
        if (refused) {
            SetAlpha(food->foodImage.get(), 0.5f);
        } else {
            food->canDrag = true;
        }
        food->droppedOnPlate = false;
    });
}

void DraggableFood::DisableDragging() {
    canDrag = false;
    // OnEndDrag switches raycast blocking on again for every drag, the accepted one included, so
    // it is switched off here once the option has landed.
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
    SetAlpha(foodImage.get(), 1);
}

// ---- PlateArea

void PlateArea::OnDrop(engine::PointerEventData& eventData) {
    engine::GameObject* dragged = eventData.pointerDrag.get();
    if (!dragged) return;
    auto* food = dragged->GetComponent<DraggableFood>();
    if (!food) return;
    // Marked before the callback runs, so that an end-of-drag event arriving after the drop does
    // not start a second snap back. SnapBack clears the mark when its shake completes.
    food->MarkDroppedOnPlate();
    if (OnFoodDropped) OnFoodDropped(food);
}

// ---- MatchTheFoodSoundManager

void MatchTheFoodSoundManager::Awake() {
    // The first instance wins. A later one destroys its own object and returns before touching
    // Instance.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = Self<MatchTheFoodSoundManager>();
}

void MatchTheFoodSoundManager::OnDestroy() {
    // The comparison matters for a duplicate: when it is destroyed, the reference to the surviving
    // first instance must stay.
    if (Instance.get() == this) Instance = nullptr;
}

void MatchTheFoodSoundManager::PlayTouch() {
    if (touchSound)
        if (auto* pool = kit::AudioPoolManager::Instance()) pool->PlayParallel(touchSound, 1);
}

void MatchTheFoodSoundManager::PlayDrop() {
    if (dropSound)
        if (auto* pool = kit::AudioPoolManager::Instance()) pool->PlayParallel(dropSound, 1);
}

void MatchTheFoodSoundManager::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool exclusive, float volume) {
    if (!clip) return;
    auto* pool = kit::AudioPoolManager::Instance();
    if (!pool) return;
    if (exclusive)
        pool->PlayExclusive(clip, volume);
    else
        pool->PlayParallel(clip, volume);
}

void MatchTheFoodSoundManager::PlayRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (clips.empty()) return;
    // The index relies on the upper bound being exclusive: three clips give 0, 1 or 2. The empty
    // list is turned away above, since it has no valid index. Remarks picked here go through the
    // exclusive call, unlike the touch and drop sounds.
    PlayClip(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))], true, 1);
}

void MatchTheFoodSoundManager::PlayWrongMatch() { PlayRandom(wrongMatchClips); }
void MatchTheFoodSoundManager::PlayAnnouncement() { PlayRandom(announcementClips); }
void MatchTheFoodSoundManager::PlayCompletePhrase() { PlayRandom(completePhrasesClips); }

// ---- CatBlinkOptimized

void CatBlinkOptimized::Awake() {
    if (!catImage) catImage = GetComponent<engine::Image>();
    if (!catImage || blinkSprites.empty()) {
        engine::Log::Warning("CatBlinkOptimized: Assign Image and Sprites!");
        // With no image or no pictures there is nothing to animate, and BlinkLoop reads
        // blinkSprites[0] without a check of its own. OnEnable repeats the test for the same
        // reason.
        SetEnabled(false);
        return;
    }
    catImage->sprite = blinkSprites[0];
}

void CatBlinkOptimized::OnEnable() {
    if (!catImage || blinkSprites.empty()) return;
    loop_ = StartCoroutine(BlinkLoop());
}

void CatBlinkOptimized::OnDisable() {
    // Stopping the loop here keeps a later OnEnable from running a second one beside it.
    if (loop_) StopCoroutine(loop_);
    loop_ = {};
}

engine::Routine CatBlinkOptimized::BlinkLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(blinkInterval);
        // Starts at 1 because picture 0 is the resting one, shown again after the loop. With three
        // pictures and the default times, a cycle is 2 s at rest plus two steps of 0.1 s, 2.2 s in
        // all. With a single picture the loop body never runs.
        for (size_t i = 1; i < blinkSprites.size(); ++i) {
            if (catImage) catImage->sprite = blinkSprites[i];
            co_await engine::WaitForSeconds(blinkFrameRate);
        }
        if (catImage) catImage->sprite = blinkSprites[0];
    }
}

// ---- MatchTheFoodManager

void MatchTheFoodManager::Awake() {
    ins = Self<MatchTheFoodManager>();
    kit::AudioPoolManager::ManagedBy<MatchTheFoodManager>();
    if (loadingPanel) {
        loadingPanel->SetActive(true);
        loadingPanel->transform()->SetLocalScale(Vector3::one);
        engine::Log::Info("[Awake] loadingPanel set active and scale set to Vector3.one");
    }
    if (loadingText) {
        SetAlpha(loadingText.get(), 0);
        engine::Log::Info("[Awake] loadingText alpha set to 0");
    }
    // Hidden by zero scale, not by deactivating, so the start-up sequence can simply scale or
    // place them. An unassigned element is skipped, without a log line.
    const std::pair<engine::Component*, const char*> hidden[] = {
        {loadingCircle.get(), "[Awake] loadingCircle scale set to Vector3.zero"},
        {catImage.get(), "[Awake] catImage scale set to Vector3.zero"},
        {startupThoughtBubble.get(), "[Awake] startupThoughtBubble scale set to Vector3.zero"},
        {targetFoodImage.get(), "[Awake] targetFoodImage scale set to Vector3.zero"},
        {plateImage.get(), "[Awake] plateImage scale set to Vector3.zero"},
    };
    for (auto [element, line] : hidden) {
        if (!element) continue;
        element->transform()->SetLocalScale(Vector3::zero);
        engine::Log::Info(line);
    }
    if (tutorialHand) {
        tutorialHand->gameObject()->SetActive(false);
        tutorialHand->SetLocalScale(Vector3::one);
        if (auto* group = tutorialHand->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
        engine::Log::Info("[Awake] tutorialHand set inactive, scale one, and alpha 0");
    }
    currentFoods.clear();
    engine::Log::Info("[Awake] currentFoods cleared");
}

void MatchTheFoodManager::Start() {
    if (dragLayer) {
        // Anchors at the parent's opposite corners with zero offsets stretch the drag layer over
        // its whole parent.
        dragLayer->SetAnchors({0, 0}, {1, 1});
        dragLayer->SetOffsetMin({0, 0});
        dragLayer->SetOffsetMax({0, 0});
    }
    PlayStartupSequence();
}

void MatchTheFoodManager::OnDestroy() {
    tutorialHandSequence.Kill();
    tutorialDelayTween.Kill();
    startup_.Kill();
    kit::AudioPoolManager::Dismiss();
    if (confettiEffect) confettiEffect->Stop();
    ClearFoods();
    // Cleared only if it still points here, so a newer manager that has taken over the reference
    // in its Awake keeps it.
    if (ins.get() == this) ins = nullptr;
}

int MatchTheFoodManager::levelCount() const { return foodData ? static_cast<int>(foodData->levels.size()) : 0; }

void MatchTheFoodManager::PlayStartupSequence() {
    // The animation needs all seven elements. If one is missing it is skipped whole and the level
    // loads at once, so the game stays playable without the cover.
    if (!loadingPanel || !loadingText || !loadingCircle || !catImage || !startupThoughtBubble || !targetFoodImage ||
        !plateImage) {
        LoadLevel(currentLevel);
        return;
    }
    // The states set in Awake are set again because this also runs between levels, when the
    // previous pass has left the elements shown, filled or faded out.
    loadingPanel->SetActive(true);
    loadingPanel->transform()->SetLocalScale(Vector3::one);
    SetAlpha(loadingText.get(), 0);
    auto* circle = loadingCircle->transform();
    circle->SetLocalScale(Vector3::zero);
    loadingCircle->fillAmount = 0;
    circle->SetLocalRotation(engine::Quaternion::identity);
    SetAlpha(loadingCircle.get(), 1);
    catImage->transform()->SetLocalScale(Vector3::one);
    startupThoughtBubble->transform()->SetLocalScale(Vector3::zero);
    targetFoodImage->transform()->SetLocalScale(Vector3::zero);
    plateImage->transform()->SetLocalScale(Vector3::zero);
    // The picture is set now, ahead of LoadLevel, because the food appears in the sequence before
    // the level is loaded. The range test covers an empty or missing level list.
    if (levelCount() > 0 && currentLevel >= 0 && currentLevel < levelCount())
        targetFoodImage->sprite = foodData->levels[static_cast<size_t>(currentLevel)].targetFood;
    engine::CanvasGroup* panelGroup = GroupOf(loadingPanel.get());
    if (!firstLaunch) panelGroup->SetAlpha(0);

    startup_.Kill();
    engine::Sequence s = DO::NewSequence();
    // Later runs begin with a half-second fade-in of the cover, so all other steps move by t0. The
    // level loads 5.9 s after the first launch and 6.4 s after the start of any later run.
    const float t0 = firstLaunch ? 0.f : 0.5f;
    if (!firstLaunch) s.Insert(0, GroupAlpha(panelGroup, 1, 0.5f));
    s.Insert(t0, Alpha(loadingText.get(), 1, 0.6f).SetEase(Ease::OutQuad));
    s.Insert(t0 + 0.6f, DO::Scale(loadingText->transform(), 1.1f, 0.5f).SetEase(Ease::OutBack));
    s.Insert(t0 + 1.1f, DO::Scale(circle, 1.f, 0.6f).SetEase(Ease::OutBack));
    s.Insert(t0 + 1.1f, Fill(loadingCircle.get(), 1, 1.2f).SetEase(Ease::Linear));
    s.Insert(t0 + 1.1f, Spin(circle, 1.2f));
    s.Insert(t0 + 2.3f, Alpha(loadingText.get(), 0, 0.5f));
    s.Insert(t0 + 2.3f, Alpha(loadingCircle.get(), 0, 0.5f));
    Ref<engine::GameObject> panel = loadingPanel;
    // The cover goes off exactly when its text and circle finish fading, 2.3 + 0.5 = 2.8 s after
    // t0, and the cat starts to slide in at the same moment.
    s.InsertCallback(t0 + 2.8f, [panel] {
        if (panel) panel->SetActive(false);
    });
    auto* cat = RectOf(catImage.get());
    // The resting place is read from the image itself, so the cat must be at rest when this runs.
    // With a home x of 120 it is moved to -380 and slides back to 120. The plate below works the
    // same way, from 200 units lower.
    const Vector2 catHome = cat->anchoredPosition();
    cat->SetAnchoredPosition(catHome - Vector2(500, 0));
    s.Insert(t0 + 2.8f, Anchored(cat, catHome, 1.f).SetEase(Ease::OutCubic));
    s.Insert(t0 + 3.8f, DO::Scale(startupThoughtBubble->transform(), 1.f, 0.7f).SetEase(Ease::OutBack));
    Ref<engine::Image> food = targetFoodImage;
    s.InsertCallback(t0 + 4.5f, [food] {
        if (!food) return;
        food->transform()->SetLocalScale(Vector3::zero);
        DO::Scale(food->transform(), 1.f, 0.5f).SetEase(Ease::OutBack);
    });
    auto* plate = RectOf(plateImage.get());
    const Vector2 plateHome = plate->anchoredPosition();
    plate->SetAnchoredPosition(plateHome - Vector2(0, 200));
    s.Insert(t0 + 4.8f, DO::Scale(plate, 1.f, 0.7f).SetEase(Ease::OutBack));
    s.Insert(t0 + 4.8f, Anchored(plate, plateHome, 0.7f).SetEase(Ease::OutBounce));
    Ref<MatchTheFoodManager> self = Self<MatchTheFoodManager>();
    s.InsertCallback(t0 + 5.9f, [self] {
        if (auto* m = self.get()) m->LoadLevel(m->currentLevel);
    });
    s.SetLink(gameObject());
    // Keeping the handle lets OnDestroy or a new run stop the sequence, and inStartup reads it.
    startup_ = s;
    firstLaunch = false;
}

void MatchTheFoodManager::LoadLevel(int levelIndex) {
    Ref<MatchTheFoodManager> self = Self<MatchTheFoodManager>();
    DO::DelayedCall(0.3f, [self] {
        if (self && MatchTheFoodSoundManager::Instance) MatchTheFoodSoundManager::Instance->PlayAnnouncement();
    }).SetLink(gameObject());
    // The old level's hints and options go first, even when the index turns out to be invalid.
    // This also switches tutorialActive off, so it has to come before the line further down that
    // switches it on.
    ResetTutorial();
    ClearFoods();
    if (levelIndex < 0 || levelIndex >= levelCount()) {
        engine::Log::Error("[MatchTheFoodManager] No level " + std::to_string(levelIndex) + " in the level list.");
        return;
    }
    auto* layout = foodParent ? foodParent->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    // The layout group was switched off after the previous level settled and must be on again to
    // place the new options.
    if (layout) layout->SetEnabled(true);
    const FoodLevel& level = foodData->levels[static_cast<size_t>(levelIndex)];
    if (thoughtBubbleImage) thoughtBubbleImage->sprite = level.targetFood;
    levelSolved_ = false;
    ++loaded_;
    const int n = static_cast<int>(level.foodOptions.size());
    // Stops at once if the prefab or the row is missing. A correctIndex outside the list marks no
    // option as correct, so every drop is then refused and ShowTutorial finds nothing to point at.
    for (int i = 0; i < n && foodPrefab && foodParent; ++i) {
        auto* copy = engine::Instantiate(foodPrefab->gameObject(), foodParent.get(), false);
        copy->SetActive(true);
        auto* food = copy->GetComponent<DraggableFood>();
        food->Setup(level.foodOptions[static_cast<size_t>(i)], i == level.correctIndex, this, dragLayer.get());
        currentFoods.push_back(food);
        copy->transform()->SetLocalScale(Vector3::zero);
        // Options pop in one after another: the third, with i = 2, starts at 0.6 s and is full
        // size at 1.3 s.
        DO::Scale(copy->transform(), 1.f, 0.7f).SetEase(Ease::OutBack).SetDelay(i * 0.3f);
    }
    if (layout) {
        Ref<engine::HorizontalLayoutGroup> group(layout);
        Ref<engine::RectTransform> row = foodParent;
        // Waits until the last option has finished growing: with four options, 3 * 0.3 + 0.7 = 1.6
        // s. The max keeps the delay at 0.7 s for an empty list instead of letting it shrink to
        // 0.4 s.
        DO::DelayedCall(std::max(0, n - 1) * 0.3f + 0.7f, [group, row, self] {
            if (!group || !self) return;
            group->SetEnabled(false);
            // The options keep the places the layout gave them; a drag remembers them from here.
            for (auto& f : self->currentFoods)
                if (auto* food = f.get();
                    food && food->canDrag && food->rectTransform && food->transform()->parent() == row.get()) {
                    // Options on the drag layer or in the middle of a snap back fail the test
                    // above and keep the place remembered when they were grabbed.
                    food->startAnchoredPos = food->rectTransform->anchoredPosition();
                    food->startLocalPosition = food->rectTransform->localPosition();
                }
        }).SetLink(gameObject());
    }
    tutorialActive = true;
    wrongDropCount = 0;
    // Only levels 0 to 2 offer the hint unasked. Later ones still have tutorialActive set, so that
    // two wrong drops can call ShowTutorial.
    if (currentLevel >= 0 && currentLevel <= 2) ScheduleTutorial();
    if (plateArea)
        plateArea->OnFoodDropped = [self](DraggableFood* food) {
            if (auto* m = self.get()) m->OnFoodDropped(food);
        };
}

void MatchTheFoodManager::OnFoodDropped(DraggableFood* food) {
    if (!food) return;
    auto* sounds = MatchTheFoodSoundManager::Instance.get();
    if (!food->IsCorrect()) {
        if (sounds) sounds->PlayDrop();
        ++wrongDropCount;
        if (sounds) sounds->PlayWrongMatch();
        kit::Buzz(kit::Burst::Medium);
        // The count starts over after a hint, so the hint comes on the second wrong drop, then on
        // the fourth.
        if (wrongDropCount >= 2) {
            ShowTutorial();
            wrongDropCount = 0;
        }
        food->SnapBack(true);
        return;
    }
    // A level takes its right drop once: the food is the player's no more from here, so a grab during
    // its flight or a second drop cannot schedule a second next level.
    if (levelSolved_) return;
    levelSolved_ = true;
    if (sounds) sounds->PlayDrop();
    food->canDrag = false;
    ResetTutorial();
    // With no levels, the inner max gives an upper bound of 0 instead of -1, which keeps the clamp
    // range valid. The test on levelCount below then prevents the read.
    const int level = std::clamp(currentLevel, 0, std::max(0, levelCount() - 1));
    std::shared_ptr<engine::AudioClip> nameClip =
        levelCount() > 0 ? foodData->levels[static_cast<size_t>(level)].correctFoodNameClip : nullptr;
    if (sounds) sounds->PlayClip(nameClip, false, 1);
    const Vector3 plate = plateArea ? plateArea->transform()->position() : food->transform()->position();
    Ref<DraggableFood> dropped(food);
    Ref<MatchTheFoodManager> self = Self<MatchTheFoodManager>();
    DO::Move(food->transform(), plate, 0.25f).OnComplete([dropped, self, nameClip] {
        DraggableFood* f = dropped.get();
        MatchTheFoodManager* m = self.get();
        if (!f || !m) return;
        f->DisableDragging();
        if (m->confettiEffect) m->confettiEffect->Play();
        kit::Buzz(kit::Burst::Heavy);
        // The delays count from the landing, 0.25 s after the drop. With a name clip of 1.2 s, the
        // praise comes 1.2 s after landing and the next level 3.2 s after. Without a clip these
        // are 0.5 s and 2.5 s.
        const float d = nameClip ? nameClip->length() : 0.5f;
        DO::DelayedCall(d, [self] {
            if (self && MatchTheFoodSoundManager::Instance) MatchTheFoodSoundManager::Instance->PlayCompletePhrase();
        }).SetLink(m->gameObject());
        // Two yoyo loops are one swell to 1.2 and one return, 0.6 s together, so the option ends
        // at the size it started from.
        DO::Scale(f->transform(), 1.2f, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
        DO::DelayedCall(d + 2.f, [self] {
            if (auto* mm = self.get()) mm->NextLevel();
        }).SetLink(m->gameObject());
    });
}

void MatchTheFoodManager::NextLevel() {
    ResetTutorial();
    currentLevel += 1;
    // Wraps to the first level after the last: with five levels, index 4 is followed by 0. An
    // empty list also gives 0.
    if (currentLevel >= levelCount()) currentLevel = 0;
    PlayLevelTransition();
}

void MatchTheFoodManager::PlayLevelTransition() {
    if (!loadingPanel) {
        LoadLevel(currentLevel);
        return;
    }
    engine::CanvasGroup* group = GroupOf(loadingPanel.get());
    loadingPanel->SetActive(true);
    group->SetAlpha(0);
    if (loadingCircle) {
        loadingCircle->transform()->SetLocalScale(Vector3::zero);
        loadingCircle->fillAmount = 0;
        loadingCircle->transform()->SetLocalRotation(engine::Quaternion::identity);
        SetAlpha(loadingCircle.get(), 1);
    }
    // The text fades in, then the circle grows, fills and turns, then a short pause: 1.2 s in all.
    engine::Sequence s = DO::NewSequence();
    if (loadingText) s.Insert(0, Alpha(loadingText.get(), 1, 0.4f).SetEase(Ease::OutQuad));
    if (loadingCircle) {
        s.Insert(0.4f, DO::Scale(loadingCircle->transform(), 1.f, 0.5f).SetEase(Ease::OutBack));
        s.Insert(0.4f, Fill(loadingCircle.get(), 1, 0.5f).SetEase(Ease::Linear));
        s.Insert(0.4f, Spin(loadingCircle->transform(), 0.5f));
    }
    Ref<MatchTheFoodManager> self = Self<MatchTheFoodManager>();
    s.InsertCallback(1.2f, [self] {
        if (auto* m = self.get()) {
            // The old options are removed now because the cover goes away about three seconds
            // before LoadLevel would clear them, and they would show under the cat's entrance.
            m->ClearFoods();
            m->PlayStartupSequence();
        }
    });
    s.SetLink(gameObject());
    // Stored in the same handle as the start-up sequence, so inStartup covers the transition too
    // and OnDestroy stops whichever is running.
    startup_ = s;
}

engine::Vector2 MatchTheFoodManager::CanvasPointOf(const engine::Transform* t) const {
    // Goes from world to screen to the local space of the hand's parent, so that an option and the
    // plate, which may have different parents, can be compared in one space. tutorialHand must be
    // set; ShowTutorial checks it first. Without a parent rectangle the default vector is
    // returned.
    auto* parent = RectOf(tutorialHand->transform()->parent());
    auto* canvas = tutorialHand->gameObject()->GetComponentInParent<engine::Canvas>(true);
    engine::Camera* camera = canvas ? canvas->eventCameraForCanvas() : nullptr;
    const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, t->position());
    Vector2 local;
    if (parent) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local);
    return local;
}

void MatchTheFoodManager::ShowTutorial() {
    if (!tutorialHand || !tutorialActive) {
        engine::Log::Info("Tutorial hand is null or tutorial is not active.");
        return;
    }
    DraggableFood* right = nullptr;
    for (auto& f : currentFoods)
        if (f && f->IsCorrect()) {
            right = f.get();
            break;
        }
    if (!right) return;
    tutorialHand->gameObject()->SetActive(true);
    if (!tutorialHand->gameObject()->GetComponentInParent<engine::Canvas>(true)) return;
    tutorialHand->SetAnchoredPosition(CanvasPointOf(right->transform()));
    tutorialHand->SetLocalRotation(engine::Quaternion::Euler(0, 0, 25));
    tutorialHand->SetLocalScale(Vector3::one);
    engine::CanvasGroup* group = GroupOf(tutorialHand->gameObject());
    group->SetAlpha(0);
    // Without a plate the target is the hand's own starting point, so it fades in and out over the
    // option without travelling.
    const Vector2 target = plateArea ? CanvasPointOf(plateArea->transform()) : tutorialHand->anchoredPosition();

    tutorialHandSequence.Kill();
    Ref<engine::RectTransform> hand = tutorialHand;
    // Used for both completion and kill, so the hand ends up hidden however the sequence stops. It
    // holds a reference because the hand itself may be gone by then.
    auto hide = [hand] {
        if (!hand) return;
        if (auto* g = hand->GetComponent<engine::CanvasGroup>()) g->SetAlpha(0);
        hand->SetLocalScale(Vector3::one);
        hand->gameObject()->SetActive(false);
    };
    tutorialHandSequence =
        DO::NewSequence()
            .Append(GroupAlpha(group, 1, 0.4f).SetEase(Ease::OutQuad))
            .Append(Anchored(tutorialHand.get(), target, tutorialHandMoveDuration).SetEase(Ease::InOutQuad))
            .AppendInterval(0.3f)
            .Append(DO::Scale(tutorialHand.get(), 1.1f, 0.2f).SetEase(Ease::OutBack))
            .Append(DO::Scale(tutorialHand.get(), 1.f, 0.2f).SetEase(Ease::OutBack))
            .AppendInterval(0.4f)
            .Append(GroupAlpha(group, 0, 0.4f).SetEase(Ease::InQuad))
            .SetLink(gameObject())
            .OnComplete(hide)
            .OnKill(hide);
}

void MatchTheFoodManager::ScheduleTutorial() {
    // Drops a pending hint first, so that only one chain of delays runs at a time.
    tutorialDelayTween.Kill();
    Ref<MatchTheFoodManager> self = Self<MatchTheFoodManager>();
    tutorialDelayTween = DO::DelayedCall(1.5f, [self] {
                             auto* m = self.get();
                             if (!m || !m->tutorialActive) return;
                             m->ShowTutorial();
                             // The chain repeats: a hint at 1.5 s, then 3 s plus another 1.5 s, so
                             // the next at 6 s. At the default move time the hand's animation
                             // takes 2.7 s and ends well before that. The new delay goes into the
                             // same handle so that ResetTutorial can stop it.
                             m->tutorialDelayTween = DO::DelayedCall(3.f, [self] {
                                                         auto* mm = self.get();
                                                         if (mm && mm->tutorialActive) mm->ScheduleTutorial();
                                                     }).SetLink(m->gameObject());
                         }).SetLink(gameObject());
}

void MatchTheFoodManager::ResetTutorial() {
    tutorialHandSequence.Kill();
    tutorialDelayTween.Kill();
    if (tutorialHand) {
        tutorialHand->gameObject()->SetActive(false);
        if (auto* g = tutorialHand->GetComponent<engine::CanvasGroup>()) g->SetAlpha(0);
        tutorialHand->SetLocalScale(Vector3::one);
    }
    // Delayed hints test this flag before they act, and ShowTutorial refuses to run until
    // LoadLevel sets it again.
    tutorialActive = false;
    wrongDropCount = 0;
}

void MatchTheFoodManager::ClearFoods() {
    // Goes by the list and not by the row's children, so an option still on the drag layer is
    // destroyed too. Entries already gone are skipped.
    for (auto& f : currentFoods)
        if (f) engine::Destroy(f->gameObject());
    currentFoods.clear();
}

}  // namespace games::matchthefood
