#pragma once
// Match The Food: a cat thinks of a food; drag the matching one of the options onto the plate. A right
// choice flies onto the plate with confetti and praise and the next level follows; a wrong one is
// refused with a remark, snaps back, shakes and stays greyed for the rest of the level. The first three
// levels, and any level after two wrong drops, show a hand dragging the right food to the plate.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/common/confetti.h"

namespace games::matchthefood {

class MatchTheFoodManager;

// One level: the food the cat thinks of and the options, offered in this order.
struct FoodLevel {
    std::shared_ptr<engine::Sprite> targetFood;
    std::vector<std::shared_ptr<engine::Sprite>> foodOptions;
    int correctIndex = 0;
    std::shared_ptr<engine::AudioClip> correctFoodNameClip;  // may be missing
};

// The level list.
class FoodLevelData : public engine::Behaviour {
public:
    std::vector<FoodLevel> levels;
};

// Marks an option's picture.
class FoodItem : public engine::Behaviour {};

// One option of the row, dragged by the player.
class DraggableFood : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    engine::Ref<engine::Image> foodImage;  // designer-set
    engine::Ref<MatchTheFoodManager> manager;
    bool canDrag = true;
    bool droppedOnPlate = false;
    engine::Vector2 startAnchoredPos;
    engine::Vector3 startLocalPosition;
    engine::Ref<engine::Transform> originalParent;
    int originalSiblingIndex = 0;
    engine::Ref<engine::RectTransform> dragLayer;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    bool IsCorrect() const { return isCorrect_; }
    void Setup(std::shared_ptr<engine::Sprite> sprite, bool isCorrect, MatchTheFoodManager* manager,
               engine::RectTransform* dragLayer);
    void SnapBack(bool droppedOnPlate);
    void DisableDragging();
    void MarkDroppedOnPlate() { droppedOnPlate = true; }
    void ClearDroppedOnPlate() { droppedOnPlate = false; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    bool isCorrect_ = false;
};

// The plate: a drop on it hands the dragged option to the game.
class PlateArea : public engine::Behaviour, public engine::IDropHandler {
public:
    std::function<void(DraggableFood*)> OnFoodDropped;

    void OnDrop(engine::PointerEventData& eventData) override;
};

// The game's clips, played through its pooled sound player.
class MatchTheFoodSoundManager : public engine::Behaviour {
public:
    static engine::Ref<MatchTheFoodSoundManager> Instance;

    std::shared_ptr<engine::AudioClip> touchSound, dropSound;
    std::vector<std::shared_ptr<engine::AudioClip>> wrongMatchClips, completePhrasesClips, announcementClips;

    void Awake() override;
    void OnDestroy() override;

    void PlayTouch();
    void PlayDrop();
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool exclusive, float volume);
    void PlayWrongMatch();
    void PlayAnnouncement();
    void PlayCompletePhrase();

private:
    void PlayRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

// The cat's blink: open eyes, then the other pictures in turn, every blinkInterval.
class CatBlinkOptimized : public engine::Behaviour {
public:
    engine::Ref<engine::Image> catImage;
    std::vector<std::shared_ptr<engine::Sprite>> blinkSprites;  // 0: eyes open
    float blinkInterval = 2.f;
    float blinkFrameRate = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BlinkLoop();
    engine::Coroutine loop_;
};

class MatchTheFoodManager : public engine::Behaviour {
public:
    static engine::Ref<MatchTheFoodManager> ins;

    // Designer-set.
    engine::Ref<FoodLevelData> foodData;
    engine::Ref<engine::RectTransform> foodParent;
    engine::Ref<DraggableFood> foodPrefab;
    engine::Ref<PlateArea> plateArea;
    engine::Ref<engine::Image> thoughtBubbleImage;
    engine::Ref<engine::RectTransform> dragLayer;
    engine::Ref<kit::Confetti> confettiEffect;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Image> loadingCircle;
    engine::Ref<engine::Image> catImage;
    engine::Ref<engine::Image> startupThoughtBubble;
    engine::Ref<engine::Image> targetFoodImage;
    engine::Ref<engine::Image> plateImage;
    engine::Ref<engine::RectTransform> tutorialHand;
    float tutorialHandMoveDuration = 0.8f;

    bool firstLaunch = true;
    int wrongDropCount = 0;
    bool tutorialActive = false;
    engine::Sequence tutorialHandSequence;
    engine::TweenHandle tutorialDelayTween;
    std::vector<engine::Ref<DraggableFood>> currentFoods;
    int currentLevel = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayStartupSequence();
    void LoadLevel(int levelIndex);
    void OnFoodDropped(DraggableFood* food);
    void NextLevel();
    void PlayLevelTransition();
    void ShowTutorial();
    void ScheduleTutorial();
    void ResetTutorial();
    void ClearFoods();

    // Whether the current level's right drop has been taken (it is taken once).
    bool levelSolved() const { return levelSolved_; }
    // How many times a level was loaded since the game began.
    int levelsLoaded() const { return loaded_; }
    // True while the loading cover and the start-up animation run.
    bool inStartup() const { return startup_.IsActive(); }

private:
    int levelCount() const;
    engine::Vector2 CanvasPointOf(const engine::Transform* t) const;

    engine::Sequence startup_;
    bool levelSolved_ = false;
    int loaded_ = 0;
};

}  // namespace games::matchthefood
