#pragma once
// One Line Draw: trace every edge of a figure exactly once in one drag. Lifting the finger with an edge
// undrawn wipes the attempt; lifting it with all drawn wins, celebrates and moves on. Hint and Skip
// offer a rewarded ad while one is ready: the hint draws the figure once, the skip moves on.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "games/puzzles/onelinedraw/onelinedraw_rules.h"

namespace games::onelinedraw {

// The stored level index.
inline constexpr const char* kLevelKey = "OneLineDrawCurrentLevel";

// The game's figures, in play order.
const std::vector<Figure>& Figures();

class Point : public engine::Behaviour {
public:
    int Id = 0;
    engine::Vector3 Position{};

    void Init(engine::Vector3 position, int id);
};

namespace OneLineDraw {

class Edge : public engine::Behaviour {
public:
    bool Filled = false;
    engine::Ref<engine::LineRenderer> _line;
    engine::Gradient _startColor, _activeColor, _endColor, _hintcolor;

    void Init(engine::Vector3 start, engine::Vector3 end);
    void Add();
    void Remove();
    void FinishedColor();
    void HintColor();
};

}  // namespace OneLineDraw

class OneLineDrawGameManager : public engine::Behaviour {
public:
    static engine::Ref<OneLineDrawGameManager> instance;

    // Designer-set.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<OneLineDraw::Edge> _edgePrefab;
    engine::Ref<Point> _pointPrefab;
    engine::Ref<engine::LineRenderer> _highlight;
    std::vector<OneLineDraw::Level> levels;
    engine::Ref<engine::GameObject> hintButton, SkipButton;
    engine::Ref<engine::AudioSource> connectSFX;
    engine::Ref<engine::GameObject> particle;
    engine::Ref<engine::Text> levelLabel;  // "Level N" over the figure

    OneLineDraw::Level _level;
    std::map<int, engine::Ref<Point>> points;
    std::map<std::pair<int, int>, engine::Ref<OneLineDraw::Edge>> edges;
    std::vector<std::pair<int, int>> edgeKeys;  // the keys of edges in the order they were stored
    engine::Ref<Point> startPoint, endPoint;
    int currentId = -1;
    bool hasGameFinished = false;
    int currentLevelIndex = 0;
    engine::Ref<engine::GameObject> CurrentlevelObject;
    bool isHintRewarded = false;
    bool ishintActive = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowRewardedAd(const std::string& adType);
    void ActivateHint();
    void HintReward();
    void NextLevel();

    void SpawnLevel();
    void Reset();
    void CheckWin();
    bool IsStartAdd() const;
    bool IsEndAdd() const;
    void ShowEffect();

    // Counts the levels built: a timed step that began on one level knows when another replaced it.
    int levelsBuilt() const { return built_; }

private:
    engine::Routine WinSequence();
    engine::Routine HintSequence();
    Point* PointAt(engine::Vector2 world) const;
    engine::Vector3 PointerWorld() const;
    bool PointerOverUI() const;
    void PlayCamera(const char* state, float speed);
    void EndHint();

    int built_ = 0;
    engine::Coroutine hint_;
};

}  // namespace games::onelinedraw
