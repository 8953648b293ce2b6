#pragma once
// Wood Turning's two stages on one work-piece (turning, then painting), the level manager that loads
// each level's target shape, the app-level manager with the target pictures, the finalize button and
// the level-complete sounds, the chisel and colour buttons, and the painting of the turned piece.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/paint/paint.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "games/crafting/woodturning/turning_mesh.h"
#include "games/crafting/woodturning/woodturning.h"

namespace games::woodturning {

class GameManager_WoodTunning;

// ---- painting

// The piece's paint: one layer in the revolved mesh's texture layout, unpainted texels (1, 1, 1, 0).
class PaintingController : public engine::Behaviour {
public:
    static constexpr int textureSize = 1024;
    engine::Ref<engine::PaintableTexture> layer;
    engine::Ref<engine::PaintableMesh> surface;

    void ResetState();
    std::shared_ptr<engine::PaintTexture> mainTexture() const;
};

class Painter : public engine::Behaviour {
public:
    float brushSize = 50.f;  // screen pixels across
    engine::Color color = engine::Color::white;
    engine::Ref<PaintingController> subject;
    std::shared_ptr<engine::Texture2D> brushTexture;
    engine::Ref<engine::Camera> mainCamera;

    void Start() override;
    // Stamps once at the pointer; true when the piece was under it.
    bool Paint();
    bool PaintAt(engine::Vector2 screen);
};

struct ColorInfo {
    std::string name;
    engine::Color color = engine::Color::white;
};
struct ColorTable {
    std::vector<ColorInfo> colorInfoList;
    int Count() const { return static_cast<int>(colorInfoList.size()); }
    const ColorInfo* GetColorInfo(int index) const;
    const ColorInfo* FindColorWithName(const std::string& name) const;
};

class ColorPaintButtonGroup : public engine::Behaviour {
public:
    struct ColorButtonData {
        engine::Ref<engine::Image> layoutImage;
        engine::Color color;
    };
    ColorTable colorTable;
    std::vector<ColorButtonData> colorButtonDatas;

    void Awake() override;
    void OnEnable() override;
    void SelectButton(int idx);
    void SetColor(engine::Color color);
};

// ---- chisels

struct ChiselInfo {
    std::string name;
    std::shared_ptr<engine::Texture2D> buttonTexture;
    engine::Ref<engine::GameObject> prefab;
};
struct ChiselTable {
    std::vector<ChiselInfo> chiselInfos;
    int Count() const { return static_cast<int>(chiselInfos.size()); }
    const ChiselInfo* GetChiselInfoAtIndex(int index) const;
    const ChiselInfo* FindChiselInfoWithName(const std::string& name) const;
};

class ChiselButtonGroup : public engine::Behaviour {
public:
    struct ChiselButtonData {
        engine::Ref<engine::Image> layoutImage;
        engine::Ref<engine::GameObject> chiselPrefab;
    };
    ChiselTable chiselTabel;
    std::vector<std::shared_ptr<engine::Sprite>> UnSelectedSprited, SelectedSprited;
    std::vector<ChiselButtonData> chiselButtonDatas;
    int selected = -1;

    void Awake() override;
    void OnEnable() override;
    void SelectButton(int idx);
    void SetChisel(engine::GameObject* prefab);
};

// ---- stages

class PlayState {
public:
    explicit PlayState(GameManager_WoodTunning* system);
    virtual ~PlayState() = default;
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}
    virtual void Reset() {}

    engine::Ref<GameManager_WoodTunning> system;
};

class TurningState : public PlayState {
public:
    TurningState(GameManager_WoodTunning* system, engine::GameObject* target, engine::Transform* chiselSpawn,
                 engine::GameObject* targetProj, engine::GameObject* patternProj1, engine::GameObject* patternProj2);
    void Enter() override;
    void Exit() override;
    void Update() override;
    void Reset() override;
    void ReplaceChisel(engine::GameObject* prefab);
    void ResetChiselPosition_Custom(engine::Vector3 position, float duration);

    engine::Ref<engine::GameObject> targetGo, chiselGo, targetProjGo, patternProjGo_1, patternProjGo_2;
    engine::Ref<engine::Transform> targetTransform, chiselSpawnTransform;
};

class ColorPaintingState : public PlayState {
public:
    ColorPaintingState(GameManager_WoodTunning* system, PaintingController* target, Painter* painter);
    void Enter() override;
    void Exit() override;
    void Update() override;
    void Reset() override;
    void ChangePainterColor(engine::Color color);

    engine::Ref<PaintingController> target;
    engine::Ref<Painter> painter;
    engine::Ref<engine::Transform> targetTransform;
    engine::Coroutine transition;
};

// Where the piece and the first chisel are put at each level start.
struct LevelStartValueCache {
    engine::Ref<engine::Transform> targetSpawnTransform;
    engine::Ref<engine::Transform> chiselSpawnTransform;
};

class GameManager_WoodTunning : public engine::Behaviour {
public:
    static engine::Ref<GameManager_WoodTunning> instance;
    static GameManager_WoodTunning* Instance();

    LevelStartValueCache startValueCache;
    ChiselTable chiselTable;
    engine::Ref<engine::GameObject> patternProjGo_1, patternProjGo_2, targetProjGo, targetGo, painterGo;
    std::shared_ptr<PlayState> currentState;
    std::string TwitterLink, PolicyLink;
    // Turns per second of the piece: cutting, free-running, painting.
    float cuttingSpeed = 220.f, turningSpeed = 300.f, paintingSpeed = 80.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetState(std::shared_ptr<PlayState> state);
    PlayState* GetState() const { return currentState.get(); }
    TurningState* Turning() const { return dynamic_cast<TurningState*>(currentState.get()); }
    ColorPaintingState* Painting() const { return dynamic_cast<ColorPaintingState*>(currentState.get()); }
    void CreateOrChangeToNextState();
    void ResetState();

    static int CurrentLevelIndex();
    static void SetCurrentLevelIndex(int level);
    static int Money();
    static void SetMoney(int money);

    void ToggleVibrate();
    void OpenTwitter();
    void OpenPolicy();

    engine::Routine PaintingTransition(std::weak_ptr<PlayState> state);
};

class LevelManager_WoodTunning : public engine::Behaviour {
public:
    static engine::Ref<LevelManager_WoodTunning> instance;
    static LevelManager_WoodTunning* Instance();

    int maxLevelIndex = 10;
    bool needToReload = true;
    // The level assets "Patterns/1" to "Patterns/10", by name.
    std::vector<PatternShape> patterns;
    // The target of the running level; empty when its asset is missing.
    std::shared_ptr<const PatternShape> current;

    void Awake() override;
    void OnDestroy() override;
    void Load(bool force);
    bool NeedToReload() const { return needToReload; }
    void SetNeedToReload(bool on) { needToReload = on; }
    static const PatternShape* Current();
};

class WoodTunning_Manager : public engine::Behaviour {
public:
    static engine::Ref<WoodTunning_Manager> instance;
    static constexpr float kRestartDelay = 5.f;
    static constexpr int kFinalizeVertexCount = 15;

    engine::Ref<engine::GameObject> FinalizeTunningButton;
    std::vector<engine::Ref<engine::GameObject>> Shapes;
    engine::Ref<GameManager_WoodTunning> m_GameManager;
    bool isCutting = false;
    engine::Ref<engine::Transform> ChaselStartPosition;
    bool isMoveChasel = true;
    engine::Ref<engine::AudioSource> LevelCompleteSound, CuttingSound, FinalizeSound;
    // The lathe motor is quiet after finalizing until the next piece is on.
    bool cuttingSoundMuted = false;

    void Awake() override;
    void OnDestroy() override;

    void UpdatePolygonCountOnTunning(int count);
    void TurnoffFinalizeButton();
    void WoodForTunningResetted();
    void StopShapeDisplay();
    void ResetLevel_Custom();
    void CancelLevelRestart();
    void ResetLevelAfterDelay();
    void ChangeIsMoveChasel(bool on) { isMoveChasel = on; }
    void PloyLevelCompleteSound_Delayed();
    void PlayLevelCompleteSound();
    engine::Vector3 GetChasselStartPosition() const;
    // The finalize button's action: the piece is done, on to painting.
    void FinalizeTurning();
    // The picture index "__LevelNum", within the pictures.
    int PictureIndex() const;
    // Follows the sound switch and the motor's own muting.
    void ApplyMute();
};

// The stored level numbers, clamped into what the game has.
int StoredLevel(int maxLevel);
int StoredPicture(int pictures);

// Plays the transition into painting on the piece.
class AnimationControllerProxy : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    void Awake() override;
    // Plays the state; returns the length of the state now current on the base layer.
    float Play(const std::string& stateName);
    void SetEnabled(bool on);
};

}  // namespace games::woodturning
