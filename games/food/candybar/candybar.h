#pragma once
// Candy bar cutting: while a finger is held the spatula strokes down and up, and each down stroke
// cuts one piece off the bar, which is flung onto the tray; a fill bar counts pieces up to twenty,
// fast chopping earns praise, and a row of buttons chooses the kind of bar (some open by an ad).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {
class Canvas;
class Camera;
}  // namespace engine

namespace games::candybar {

// One bar: its pieces in cutting order, released one per cut.
class CandyBarInfo : public engine::Behaviour {
public:
    float pieceSpacing = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> candyPieces;
    std::vector<engine::Ref<engine::Rigidbody2D>> candyRigidbodies;
    bool isChopped = false;
    // Which of the game's bar templates this bar was made from, recorded when it is made.
    int kind = -1;
    int currentPieceIndex = 0;
    engine::Ref<engine::GameObject> lastReleasedPiece;
    // Where released pieces go: inside the game's tree, so leaving the game takes them along.
    engine::Ref<engine::Transform> releaseParent;

    int ChoppedCount() const { return currentPieceIndex; }
    float CurrentOffset() const { return pieceSpacing * static_cast<float>(currentPieceIndex); }
    // Releases the next piece with an impulse; true while this call had a piece to release.
    bool ReleaseNextPiece(float forceAmount, engine::Vector2 forceDirection);
    engine::GameObject* GetLastReleasedPiece() const { return lastReleasedPiece.get(); }
};

// Touch input and the spatula's stroke: a held finger cuts once per full stroke, a new touch at once.
class SpatulaController : public engine::Behaviour {
public:
    static inline engine::Event<> OnSpatulaCut;

    engine::Ref<engine::Transform> spatula;
    float downDistance = 1.f;
    float moveSpeed = 10.f;
    engine::Vector3 upOffset;

    engine::Vector3 startPos, downPos, targetPos;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void StartCutLoop();
    void StopCutLoop();
    void TriggerVibration();
    void HandleTouchInput();
    void HandleMouseInput();
    bool cutting() const { return cutRoutine.running(); }

private:
    engine::Routine CutLoop();
    bool Near(const engine::Vector3& p) const;
    engine::Coroutine cutRoutine;
    bool positionsFixed_ = false;
};

// The bar's journey to the tray: the newest pieces stay, the oldest go.
class TrayManager : public engine::Behaviour {
public:
    int trayCapacity = 10;
    engine::Ref<engine::Transform> trayParent;
    std::deque<engine::Ref<engine::GameObject>> trayPieces;

    void AddPiece(engine::GameObject* piece);
    void ClearTray();
};

// Pooled floating texts: "+1" beside every cut piece and a praise phrase for fast chopping.
class PopupTextManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> popupTextPrefab;
    engine::Ref<engine::Canvas> mainCanvas;
    int poolSize = 12;
    std::vector<std::string> randomPhrases{"Awesome!", "Wow!", "Cool!", "Nice!"};
    engine::Ref<engine::RectTransform> randomArea;
    float popDuration = 0.25f, holdDuration = 0.45f, floatDistance = 50.f, fadeDuration = 0.45f;
    engine::Ease popEase = engine::Ease::OutBack;
    float minCooldown = 1.f, maxCooldown = 2.5f;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> plusOneSfx, randomPhraseSfx;
    float nextPhraseTime = 0;
    engine::Ref<engine::RectTransform> poolContainer;
    std::deque<engine::Ref<engine::Text>> pool;

    void Awake() override;

    void ShowPiecePopup(engine::Vector3 worldPosition, bool fast);
    void ShowPlusOne(engine::Vector3 worldPosition);
    void ShowRandomPhrase();
    void PlayPopupTween(engine::Text* text);
    engine::Text* GetFromPool();
    void ReturnToPool(engine::Text* text);
    void InitializePool();
    engine::Camera* GetCanvasCamera() const;
    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);
    // Texts showing now (for tests and the layout).
    std::vector<engine::Text*> Showing() const;
};

class StickCutterGameManager : public engine::Behaviour {
public:
    static engine::Ref<StickCutterGameManager> instance;
    static constexpr const char* kUnlockKeyPrefix = "StickCutter_CandyBar_Unlocked_";

    // Kinds, indexed alike.
    std::vector<engine::Ref<engine::GameObject>> candyBarPrefabs;
    std::vector<engine::Ref<engine::Button>> candyBarButtons;
    std::vector<engine::Ref<engine::GameObject>> candyBarAdIcons;
    std::vector<bool> candyBarStartsLocked;
    bool useRewardedLocks = true;
    std::string rewardedUnlockAdType = "CandyBarUnlock";

    // Scene.
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<TrayManager> trayManager;
    engine::Ref<PopupTextManager> popupTextManager;
    engine::Ref<engine::Image> fillBar;
    int fillBarMaxPieces = 20;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::RectTransform> bottomBar;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> cutSfx, barCompleteSfx, fillBarCompleteSfx;

    // Pool.
    int poolSizePerPrefab = 1;
    std::vector<engine::Ref<engine::GameObject>> candyBarPool;
    std::vector<engine::Ref<CandyBarInfo>> candyBarInfos;

    // Run state.
    engine::Ref<engine::GameObject> currentCandyBar;
    engine::Ref<CandyBarInfo> currentCandyBarInfo;
    int currentFillProgress = 0;
    float lastCutTime = -1.f;
    bool rewardUnlockInProgress = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HandleSpatulaCut();
    void OnCandyBarButtonClicked(int kind);
    void SelectCandyBarByPrefab(int kind);
    void SelectCandyBar(int index);
    void SelectFirstAvailableUnlockedBar();
    void SelectFirstAvailableBar() { SelectFirstAvailableUnlockedBar(); }
    // Copies of every kind, or (kind >= 0) of that kind only, so refilling one kind does not pile up the others.
    void AddMoreCandyBars(int kind = -1);
    void InitializePool();
    void PoolCurrentCandyBar();
    void ReleaseAllToPool();
    void IncrementFillBar();
    void ResetFillBar();
    bool IsFastTap();
    int GetPrefabIndexFromBar(const engine::GameObject* bar) const;
    bool IsValidPrefabIndex(int index) const;
    bool IsCandyBarLockedByDefault(int index) const;
    bool IsCandyBarUnlocked(int index) const;
    static std::string GetCandyBarUnlockKey(int index);
    void UnlockCandyBar(int index);
    void UpdateCandyBarAdIcon(int index);
    void UpdateAllCandyBarAdIcons();
    void ShowRewardedVideoToUnlockCandyBar(int index);
    void UpdateBottomBarPosition();
    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);

private:
    engine::GameObject* MakeBar(int kind, const std::string& name);
    // A bar cut through leaves the pool and is destroyed, so the pool stays small however long one chops.
    void DropChoppedBars();
    bool HasSpawnableKind() const;
    int cutListener_ = 0;
    int nextExtra_ = 0;
};

}  // namespace games::candybar
