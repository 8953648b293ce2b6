#pragma once
// Dot Connect: drag a path over same-colour dots to clear them; breakables break, water spreads over
// cleared cells joined to it, the dots above fall and new ones drop in. Each level sets goals (dots of
// a colour, broken breakables, watered cells) to reach within its moves or on the clock; four
// power-ups clear a colour, a row and a column, the whole grid, or shuffle the dots.
//
// The game's tree is the host: menu, level selection, sounds, power-ups and the level spawner live
// there for the whole visit. Each level is a tree of its own (board, selector, loader, missions, level
// manager, its panels) that the spawner builds and rebuilds.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/event.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/levels/dotconnect/dotconnect_rules.h"
#include "games/levels/dotconnect/dotconnect_store.h"

namespace games::Pipweave {

class DotBoard;

// The display colour of each dot colour (blue is drawn cyan); white for a colour without one.
engine::Color DisplayColor(DotColor c);

// ---------------------------------------------------------------- the board

class Dot : public engine::Behaviour {
public:
    int Column = 0, Row = 0;
    DotColor Color = DotColor::Red;
    bool IsFalling = false;
    int id = -1;  // the board rules' id of this dot

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float selectScale = 1.2f;
    float moveDuration = 0.3f;
    float destroyDuration = 0.2f;
    engine::Vector3 originalScale{1, 1, 1};
    bool isBeingDestroyed = false;
    bool spawning = true;
    std::vector<std::shared_ptr<engine::AudioClip>> removeSound;
    engine::Ref<engine::AudioSource> audioSource;
    static inline int removeSoundCount = 0;

    void Awake() override;
    void FixedUpdate() override;
    void OnMouseDown() override;

    void Initialize(int column, int row, DotColor color);
    void MoveToPosition(int newColumn, int newRow, bool animate);
    void RegisterWithBoard();
    void Select();
    void Deselect();
    void RemoveFromBoard();

private:
    void ScaleTo(engine::Vector3 to);
    float idle_ = 0.f;  // the wobble's clock while a power-up is armed
};

class Tile : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> background;
    engine::Ref<engine::GameObject> breakableOverlay;
    engine::Ref<engine::GameObject> waterOverlay;
    engine::Ref<engine::GameObject> notPlaceableIcon;
    // Water shapes, by the water at the four neighbours.
    std::shared_ptr<engine::Sprite> singleSprite, centerSprite, topEdgeSprite, downEdgeSprite, leftEdgeSprite,
        rightEdgeSprite;
    std::shared_ptr<engine::Sprite> twoSideTopLeft, twoSideTopRight, twoSideDownLeft, twoSideDownRight;
    TileType tileType = TileType::Normal;
    int breakCount = 1;

    bool isBroken() const { return tileType != TileType::Breakable || breakCount <= 0; }
    bool IsAvailableForDot() const { return tileType != TileType::Empty && isBroken(); }
    bool IsWaterFiller() const { return tileType == TileType::WaterFiller; }

    void Setup(TileType type);
    void ApplyBreak();
    // Picks the water shape from the water around and grows it in; plays a water sound on every call.
    void UpdateWaterVisual(Cell pos);
    // The shape alone, at once and silently (a level's first water).
    void ShapeWater(Cell pos);
    // The shards of a breakable that just broke.
    engine::Ref<engine::GameObject> shards;
};

class DotBoard : public engine::Behaviour {
public:
    static inline engine::Ref<DotBoard> Instance;

    int rows = 0, columns = 0;
    float spacing = 1.1f;
    engine::Ref<engine::Transform> boardParent;
    engine::Ref<engine::GameObject> tilePrefab;
    std::vector<engine::Ref<engine::GameObject>> dotPrefabs;  // one per colour, in colour order
    std::vector<DotColor> allowedColors;
    std::vector<std::shared_ptr<engine::AudioClip>> waterAudioClip;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<DotColor> connectedDotsColours;
    std::vector<engine::Ref<Dot>> connectedDots;
    bool IsAnimating = false;

    void Awake() override;
    void OnDestroy() override;

    void InitializeGrid(int r, int c, float offsetX, float offsetY);
    void RegisterTile(int x, int y, Tile* tile);
    Tile* GetTile(int x, int y) const;
    Dot* GetDot(int x, int y) const;
    bool IsInBounds(int x, int y) const { return x >= 0 && x < columns && y >= 0 && y < rows; }
    engine::Vector2 BoardOffset() const { return boardOffset_; }
    engine::Vector3 CalculateWorldPosition(int x, int y) const;
    void RegisterDot(Dot* dot);
    void RemoveDot(Dot* dot);
    // The rules' board, once the level is built; the behaviours follow it step by step.
    void Adopt(BoardModel model);
    const BoardModel& model() const { return model_; }

    void AddConnectedDot(Dot* dot);
    std::vector<Dot*> GetAllDotsOfColor(DotColor color) const;
    void OnUserRelease();
    void ResetConnectedDots();

    // The board-wide clears; false (and nothing started) when there is nothing to clear.
    bool ClearAllDotsOfColor(DotColor color);
    void ClearRowAndColumn(Dot* clickedDot);
    void ShuffleAllDots();
    void Shuffle();
    void PlayWaterSound();

    // Dots created, registered or removed by id; the rules name them that way.
    std::map<int, engine::Ref<Dot>> byId;

private:
    void Play(std::vector<BoardStep> steps);
    engine::Routine PlaySteps(std::vector<BoardStep> steps);
    void Apply(const BoardStep& step);
    void SpawnDot(const BoardStep& step);
    void RefreshWater(Cell c);

    std::vector<engine::Ref<Dot>> grid_;
    std::vector<engine::Ref<Tile>> tiles_;
    engine::Vector2 boardOffset_;
    BoardModel model_;
    int sequences_ = 0;
};

// ---------------------------------------------------------------- path selection

class DotSelector : public engine::Behaviour {
public:
    static inline engine::Ref<DotSelector> Instance;
    static inline bool canSelect = true;

    engine::Ref<engine::LineRenderer> lineRenderer;
    float lineWidth = 0.1f;
    float selectionRadius = 0.5f;
    std::vector<engine::Ref<Dot>> selectedDots;
    engine::Ref<engine::Camera> mainCamera;
    bool isSelecting = false;
    bool loopCompleted = false;
    int loopStartIndex = 0;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> dotAudioClips;
    std::vector<std::shared_ptr<engine::AudioClip>> dotCollectedClips;
    bool debugMode = false;
    bool canSelectBool = true;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void ResetDots();
    void StartSelecting();

private:
    void Pick(engine::Vector3 world);
    void TryAddDotToSelection(Dot* dot);
    void PlaySelection(int index);
    void DrawLine(engine::Vector3 pointer);
    void EndSelection();
    PathBuilder path_;
};

// ---------------------------------------------------------------- levels and missions

class MissionManager : public engine::Behaviour {
public:
    static inline engine::Ref<MissionManager> Instance;
    MissionCounter counter;

    void Awake() override;
    void OnDestroy() override;
    void ResetMissions() { counter.ResetMissions(); }
    void AddColor(DotColor color);
    void AddBreakable() { counter.AddBreakable(); }
    void FillWaterTile(int x, int y) { counter.FillWaterTile({x, y}); }
    bool AreAllMissionsCompleted() const { return counter.AreAllMissionsCompleted(); }
    void CheckCompletion();
    void SkipLevel();
};

class LevelLoader : public engine::Behaviour {
public:
    static inline engine::Ref<LevelLoader> Instance;
    // The level being played, a copy of the catalogue's record; none while no level is up.
    static inline std::shared_ptr<LevelData> CurrentLevelData;

    const LevelCatalog* levelCatalog = nullptr;
    std::shared_ptr<LevelData> legacySceneLevelData;
    std::shared_ptr<LevelData> levelData;
    engine::Ref<DotBoard> boardParent;
    engine::Ref<engine::GameObject> tilePrefab;
    std::vector<engine::Ref<engine::GameObject>> dotPrefabs;
    float spacing = 1.1f;
    bool IsInitialized = false;
    bool IsLevelLoaded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LoadLevel();
    // The camera's half-height that shows the whole board of w by h units.
    static float FitHalfHeight(float spacing, float w, float h, float aspect);
};

// One goal display template per goal kind and colour.
struct MissionUIEntry {
    MissionType missionType = MissionType::CollectColor;
    DotColor color = DotColor::Red;
    engine::Ref<engine::GameObject> prefab;
};

class MissionUIManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> missionUIParent, missionInfoUIParent;
    std::vector<MissionUIEntry> uiPrefabs;
    std::vector<std::pair<int, engine::Ref<engine::Text>>> goalToTextMap, goalToTextMap2;  // goal index, text

    void Start() override;
    void Update() override;
    void Build();
};

}  // namespace games::Pipweave
