#pragma once
// Copy The Lines: a demo board draws a figure by joining dots, a hand tracing each line; then the play
// board slides in with the same dots and the player draws the same connections with a finger, a stroke
// going on from every dot it joins. When every connection is drawn, confetti and praise, and the next
// figure's demo follows. A pencil follows the finger while drawing.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "games/common/confetti.h"
#include "games/puzzles/copythelines/copythelines_rules.h"

namespace games::copythelines {

class ConnectTheDotsManager;

// The game's figures, in play order.
std::vector<ConnectTheDotsLevelData> Levels();

// One dot of the play board: a press starts a stroke there, the drag and the release go to the game.
class DotController : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
public:
    int dotIndex = 0;
    engine::Ref<ConnectTheDotsManager> manager;
    engine::Ref<engine::RectTransform> rectTransform;

    void Init(int index, ConnectTheDotsManager* manager);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

class ConnectTheDotsManager : public engine::Behaviour {
public:
    static engine::Ref<ConnectTheDotsManager> instance;

    // Designer-set.
    std::vector<ConnectTheDotsLevelData> levels;
    engine::Ref<engine::RectTransform> playArea, dotsParent, linesParent;
    engine::Ref<engine::RectTransform> tutorialArea, tutorialDotsParent, tutorialLinesParent;
    engine::Ref<DotController> dotPrefab;
    engine::Ref<engine::Image> linePrefab;
    float dotSize = 20;
    float lineThickness = 10;
    int initialDotPoolSize = 20, initialLinePoolSize = 30;
    float tutorialLineDrawSpeed = 0.5f;
    engine::Ref<engine::RectTransform> handImage;
    engine::Ref<engine::CanvasGroup> handCanvasGroup;
    bool enableHandTutorialOnlyForFirstThreeLevels = false;
    engine::Ref<engine::CanvasGroup> tutorialGroup, playAreaGroup, pencilGroup;
    engine::Ref<engine::RectTransform> pencil;
    float pencilFollowSmooth = 0.15f;
    float pencilMoveSpeed = 0.25f;
    engine::Vector2 pencilNibOffset{5, -5};
    bool enablePencilRotation = true;
    std::shared_ptr<engine::AudioClip> startLevelClip, areaSlideClip, lineDrawnClip;
    std::vector<std::shared_ptr<engine::AudioClip>> completionClips, correctClips, wrongClips;
    engine::Ref<kit::Confetti> confettiBurst;
    float wrongSoundCooldown = 0.5f;

    // State.
    const ConnectTheDotsLevelData* currentLevel = nullptr;
    int currentLevelIndex = 0;
    std::deque<engine::Ref<engine::GameObject>> dotPool, linePool, tutorialDotPool, tutorialLinePool;
    std::vector<engine::Ref<engine::GameObject>> spawnedDots, drawnLines, spawnedTutorialDots, drawnTutorialLines;
    std::map<const engine::GameObject*, engine::Ref<engine::Button>> dotButtonCache;
    std::map<const engine::GameObject*, engine::Ref<engine::Image>> dotImageCache;
    std::map<const engine::GameObject*, engine::Ref<engine::RectTransform>> dotRectCache;
    std::map<const engine::GameObject*, engine::Ref<engine::RectTransform>> lineRectCache;
    std::set<std::string> completedConnections;
    int lastSelectedDot = -1;
    engine::Ref<engine::RectTransform> currentStartDot;
    engine::Ref<engine::Image> currentLine;
    bool isDrawing = false;
    float lastWrongSoundTime = 0;
    engine::Vector2 pencilStartPos;
    engine::Vector3 pencilStartWorldPos;
    bool isPencilActive = false;
    engine::TweenHandle pencilTween, pencilTurnTween, handImageTween;
    engine::Vector2 tutorialDefaultAnchoredPos, playAreaDefaultAnchoredPos;

    void Start() override;
    void OnDestroy() override;

    // Drawing.
    void StartDrawing(int dotIndex, engine::RectTransform* dot);
    void UpdateDrawing(engine::PointerEventData& eventData);
    void EndDrawing(engine::PointerEventData* eventData);
    bool IsValidConnection(int a, int b) const;
    void DrawLine(engine::RectTransform* start, engine::RectTransform* end);
    engine::Vector2 PlayAreaLocalToDotsLocal(engine::Vector2 point) const;
    engine::Vector2 ClampLocalPointToContainer(engine::Vector2 point) const;

    // Pools.
    void InitializePools();
    engine::GameObject* CreatePooledDot(engine::Transform* parent, std::deque<engine::Ref<engine::GameObject>>& pool);
    engine::GameObject* CreatePooledLine(engine::Transform* parent, std::deque<engine::Ref<engine::GameObject>>& pool);
    engine::GameObject* GetPooledDot(std::deque<engine::Ref<engine::GameObject>>& pool, engine::Transform* parent);
    engine::GameObject* GetPooledLine(std::deque<engine::Ref<engine::GameObject>>& pool, engine::Transform* parent);
    void ReturnDotToPool(engine::GameObject* dot, std::deque<engine::Ref<engine::GameObject>>& pool);
    void ReturnLineToPool(engine::GameObject* line, std::deque<engine::Ref<engine::GameObject>>& pool);

    // Flow.
    void LoadLevel(int levelIndex);
    void ClearLevel();
    void StartTutorial();
    void SpawnTutorialDots();
    engine::Routine PlayTutorialSequence();
    void EndTutorial();
    void ShowPlayArea();
    void SpawnPlayDotsWithAnimation();
    void OnLevelComplete();

    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayRandomSoundFromList(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

    // Whether the demo's hand is shown on the current level.
    bool HandShown() const;
    // Levels completed since the game began.
    int levelsCompleted() const { return completed_; }

private:
    void PlaceDot(engine::RectTransform* rect, engine::Vector2 levelPosition) const;
    void ReturnAll(std::vector<engine::Ref<engine::GameObject>>& used,
                   std::deque<engine::Ref<engine::GameObject>>& pool, bool dots);
    void ReturnLinesUnder(engine::Transform* parent, std::deque<engine::Ref<engine::GameObject>>& pool);
    engine::Image* TakeLine(engine::RectTransform* at);
    // A dot of the play board under the pointer, front-most first, other than the stroke's start.
    std::vector<DotController*> DotsUnder(const engine::PointerEventData& eventData) const;
    void SendPencilHome(bool byWorld);
    void GoToNextLevel();

    int completed_ = 0;
    int required_ = 0;  // connections that complete the current level
    engine::Coroutine demo_;
};

}  // namespace games::copythelines
