/*
 * Declares the pieces of a drag-and-match puzzle: two plain data records and six engine
 * behaviours. A half takes the pointer events itself and knows its partner, so a drop can be
 * judged on the half without searching the rows. The game manager holds handles to the pool,
 * tutorial, audio and level managers, and its match and wrong-drop entry points have counterparts
 * in those helpers. A vehicle is followed across the classes by an integer id, carried by both of
 * its halves. The pool and game managers reach the level and tutorial managers through their
 * Initialize calls, so those must run before work that needs them.
 */
#pragma once
// Match The Halves: a row of vehicle tops above a row of vehicle bottoms, each row shuffled; the player
// drags a half onto its other half, the pair merges into the whole vehicle, which joins a row of
// finished pictures while its name is spoken. A finished level throws confetti, flies out, and the
// next one slides in, round and round. A hand shows the first levels' matches, and later ones after
// a few wrong drops.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/confetti.h"

namespace games::matchthehalves {

// The sprites and the clip are shared pointers that start out null, so a record that was only
// partly filled in still exists as a valid object with null members.
struct VehicleData {
    std::string vehicleName;
    std::shared_ptr<engine::Sprite> topSprite, bottomSprite, fullSprite;
    std::shared_ptr<engine::AudioClip> vehicleNameClip;
};

struct VehicleLevelData {
    std::vector<VehicleData> vehicles;
};

// Names alone suffice here because the classes below refer to one another only through pointers
// and Refs. The tutorial manager, for instance, mentions the level manager before that class is
// defined.
class MatchTheHalvesObjectPoolManager;
class MatchTheHalvesTutorialManager;
class MatchHalvesAudioManager;
class MatchTheHalvesLevelManager;

// There is no end-drag interface in this list, so the release of a half is seen through
// OnPointerUp. That handler therefore has to cope with a press that never turned into a drag as
// well as with a real drop.
class DraggablePart : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
public:
    int VehicleID = 0;
    // The field shares its name with the engine type, so inside this class the type has to be
    // written with its engine:: prefix.
    engine::Ref<engine::RectTransform> RectTransform;
    engine::Ref<engine::GameObject> DummyParent;
    // Kept on the half so that a match can hand over the finished picture without going back to
    // the level data.
    std::shared_ptr<engine::Sprite> fullSprite;
    // The partner is held twice, as a rectangle and as a script. HasMatchingPart and
    // IsMatchingPart look only at the rectangle, so filling in just the script leaves the half
    // reporting that it has no partner.
    engine::Ref<engine::RectTransform> matchingPart;
    engine::Ref<DraggablePart> matchingPartScript;
    engine::Ref<engine::Canvas> canvas;
    engine::Vector2 originalPosition;
    engine::Vector2 dragOffset;
    // The three flags of a half are independent. SetMatched(true) changes this one only, so
    // IsDraggingEnabled still answers true until draggingEnabled is cleared as well.
    bool matched = false;
    bool isDragging = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool draggingEnabled = true;

    void Awake() override;
    void Initialize(int vehicleID, std::shared_ptr<engine::Sprite> full, engine::GameObject* dummyParent);
    void SetMatchingPart(engine::RectTransform* rect);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    bool CheckOverlap();
    void HandleSuccessfulMatch();
    void HandleFailedMatch();
    void ResetToOriginalPosition(bool animate);
    void EnableDragging();
    void DisableDragging();

    bool IsDraggingEnabled() const { return draggingEnabled; }
    bool IsMatched() const { return matched; }
    bool IsBeingDragged() const { return isDragging; }
    bool HasMatchingPart() const { return static_cast<bool>(matchingPart); }
    // The null test comes first so that a null rectangle is never taken for the partner, even when
    // matchingPart is itself empty.
    bool IsMatchingPart(const engine::RectTransform* rect) const { return rect && matchingPart.get() == rect; }
    void SetMatched(bool on) { matched = on; }
    // Only records the place and does not move the half, so it can be called while the half is
    // elsewhere.
    void SetOriginalPosition(engine::Vector2 p) { originalPosition = p; }

    // A rectangle's corners as points of the canvas: x, y of its lower left, and its size.
    engine::Rect CanvasRect(const engine::RectTransform* rect) const;

private:
    // The point comes back through out, and the bool tells whether there is one, so check the
    // result before using it.
    bool CanvasPoint(engine::Vector2 screen, engine::Vector2& out) const;
    void FadeAndHide(DraggablePart* part);
};

class MatchTheHalvesObjectPoolManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> topPartPrefab, bottomPartPrefab, completeImagePrefab;
    engine::Ref<engine::Transform> canvasTransform;
    engine::Ref<engine::RectTransform> completedImagesParent;
    int partPoolSize = 6;
    int completePoolSize = 6;
    std::deque<engine::Ref<engine::GameObject>> topPool, bottomPool, completePool;
    // Holder and image sizes are kept separately for each side, the same pair that
    // ResetPartTransform takes, because a reused half has two nested rectangles to restore.
    engine::Vector2 defaultTopDummySizeDelta, defaultTopImageSizeDelta;
    engine::Vector2 defaultBottomDummySizeDelta, defaultBottomImageSizeDelta;
    // The keys are bare addresses that keep nothing alive, so an entry means something only while
    // its object exists.
    std::map<const engine::GameObject*, engine::Ref<engine::Transform>> topImageChildren, bottomImageChildren;

    void CalculateDefaultSizes();
    void WarmupPools();
    engine::GameObject* GetTopPart(engine::Transform* parent);
    engine::GameObject* GetBottomPart(engine::Transform* parent);
    engine::GameObject* GetCompleteImage();
    // The holder's type does not tell its side, so the caller has to pass the right one. Finished
    // pictures have a separate return method and do not belong here.
    void ReturnToPool(engine::GameObject* holder, bool isTop);
    void ReturnCompleteImage(engine::GameObject* picture);

private:
    engine::GameObject* CreatePooledObject(engine::GameObject* prefab, const char* name, bool isTop);
    engine::GameObject* GetPartFromPool(bool isTop, engine::Transform* parent);
    void ResetPartTransform(engine::GameObject* holder, engine::Transform* child, engine::Transform* parent,
                            engine::Vector2 holderSize, engine::Vector2 imageSize, engine::Vector2 anchor);
};

class MatchHalvesAudioManager : public engine::Behaviour {
public:
    // Being static, this outlives any single manager object and is shared by all of them. It is
    // only declared here and needs its definition in one source file.
    static engine::Ref<MatchHalvesAudioManager> Instance;
    // These lists start empty, so PlayExclusiveRandom can be handed a list with nothing to choose
    // from.
    std::vector<std::shared_ptr<engine::AudioClip>> levelStartClips, wrongMatchClips, completeClips;

    void Awake() override;
    void OnDestroy() override;
    void PlayExclusiveRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    void PlayVehicleNameClip(const VehicleData* vehicle);
};

class MatchTheHalvesTutorialManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> tutorialHandPrefab;
    int tutorialLevelCount = 3;
    int tutorialShowEveryNthFail = 3;
    int continuousTutorialLevelCount = 4;
    float tutorialStartDelay = 0.5f;
    std::deque<int> pendingTutorialVehicleIDs;
    // An empty optional means no vehicle is being shown. A plain int could not say that with 0,
    // which is also the default VehicleID.
    std::optional<int> currentTutorialVehicle;
    // A running demonstration is spread over this coroutine, the hand object and the tween
    // sequence, so ending it means dealing with all three.
    engine::Coroutine currentTutorialCoroutine;
    engine::Ref<engine::GameObject> currentHandInstance;
    engine::Sequence currentTutorialSequence;
    int wrongAttemptCounter = 0;
    bool tutorialActive = false;
    // Loading a level and finishing its entrance are reported by separate calls, since the halves
    // are still moving in between and a hand aimed at them then would miss.
    bool levelAnimationsComplete = false;

    void Initialize(class MatchHalvesGameManager* gm, MatchTheHalvesLevelManager* lm, engine::Canvas* c);
    void OnLevelLoaded(int levelIndex, const std::vector<engine::Ref<DraggablePart>>& topParts);
    void OnLevelAnimationsComplete();
    void OnVehicleMatched(int vehicleID);
    void OnWrongMatch();
    void StopCurrentTutorial();
    void Reset();
    void OnDestroy() override;

    std::vector<int> GetUnmatchedVehicleIDs() const;
    // The double pointers let one call answer the question and also hand both halves to the
    // caller.
    bool IsPairReadyForTutorial(int vehicleID, bool loose, DraggablePart** top, DraggablePart** bottom) const;

private:
    void ShowNextTutorialMatch();
    // The halves are taken as Refs by value, so the routine keeps its own handles while it waits
    // instead of relying on the caller's variables.
    engine::Routine ShowSingleTutorialMatch(engine::Ref<DraggablePart> top, engine::Ref<DraggablePart> bottom);
    engine::Routine DelayedStartTutorial();
    engine::Routine DelayedShowNextTutorial();
    void CleanupTutorial();
    bool IsTutorialValid(DraggablePart* top, DraggablePart* bottom) const;
    int Level() const;

    engine::Ref<class MatchHalvesGameManager> gameManager;
    engine::Ref<MatchTheHalvesLevelManager> levelManager;
    engine::Ref<engine::Canvas> canvas;
};

class MatchTheHalvesLevelManager : public engine::Behaviour {
public:
    std::vector<VehicleLevelData> levels;
    engine::Ref<engine::RectTransform> topParent, bottomParent, draggableLayer, completedImagesParent;
    float xSpacing = 350.f;
    float partYOffset = 100.f;
    float startDelay = 1.f;
    float parentAnimationDuration = 0.8f;
    float partPopInDelay = 0.3f;
    float partPopInDuration = 0.5f;
    float confettiDuration = 2.f;

    std::vector<engine::Ref<DraggablePart>> topParts, bottomParts;
    std::vector<engine::Ref<engine::GameObject>> completedImages;
    // The resting places of the two rows, needed because the rows themselves are moved when a
    // level enters or leaves.
    engine::Vector2 originalTopPos, originalBottomPos;
    int matchedCount = 0;

    void Initialize(MatchTheHalvesObjectPoolManager* pool, class MatchHalvesGameManager* gm);
    void LoadLevel(int levelIndex);
    void RemoveMatchedParts(int vehicleID);
    // The sprite pointer is taken by value, so the call shares ownership and the picture survives
    // even if the half lets go of it.
    void ShowCompletedImage(int vehicleID, engine::Vector3 worldPos, std::shared_ptr<engine::Sprite> completeSprite);
    void ClearLevel();
    // The pitch of the halves on this canvas.
    float Pitch() const;
    // Works on its own copy, so the caller's list keeps its order and the result has to be taken
    // from the return value.
    static std::vector<int> ShuffleList(std::vector<int> list);

private:
    void SpawnLevelParts(const VehicleLevelData& data);
    DraggablePart* CreatePart(bool isTop, int vehicleID, const VehicleData& vehicle, engine::RectTransform* parent,
                              float x, float y);
    void SetupMatchingRelationships(const std::vector<int>& topOrder, const std::vector<int>& bottomOrder);
    void AnimatePartsPopIn();
    void MoveToDraggableLayer(DraggablePart* part);
    void AnimateCompletedImages();
    void AnimatePartsExit();
    void AnimateCompletedImagesExit();
    engine::Routine LevelCompleteChain();
    // The callback is taken by value and so does not depend on the caller's object, but whatever
    // it captures by reference must still outlive the wait.
    engine::Routine AfterRealSeconds(float seconds, std::function<void()> then);

    engine::Ref<MatchTheHalvesObjectPoolManager> poolManager;
    engine::Ref<class MatchHalvesGameManager> gameManager;
};

class MatchHalvesGameManager : public engine::Behaviour {
public:
    static engine::Ref<MatchHalvesGameManager> Instance;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<kit::Confetti> confettiPrefab;
    int CurrentLevel = 0;
    engine::Ref<MatchTheHalvesObjectPoolManager> poolManager;
    engine::Ref<MatchTheHalvesTutorialManager> tutorialManager;
    engine::Ref<MatchHalvesAudioManager> audioManager;
    engine::Ref<MatchTheHalvesLevelManager> levelManager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadLevel(int levelIndex);
    void NextLevel();
    void OnLevelComplete();
    void PlayEffects();
    // The arguments match those of the level manager's ShowCompletedImage, while the id alone is
    // what RemoveMatchedParts and the tutorial manager's OnVehicleMatched take.
    void OnVehicleMatched(int vehicleID, engine::Vector3 worldPos, std::shared_ptr<engine::Sprite> completeSprite);
    void OnWrongMatch();

    MatchHalvesAudioManager* AudioManager() const { return audioManager.get(); }
    MatchTheHalvesTutorialManager* TutorialManager() const { return tutorialManager.get(); }
    engine::Canvas* Canvas() const { return canvas.get(); }
    // Both getters return a reference to a list, not a copy, so do not add or remove halves while
    // looping over the result.
    const std::vector<engine::Ref<DraggablePart>>& GetTopParts() const;
    const std::vector<engine::Ref<DraggablePart>>& GetBottomParts() const;

private:
    bool guardDestroyed_ = false;  // this copy lost to a live manager and destroys itself
};

}  // namespace games::matchthehalves
