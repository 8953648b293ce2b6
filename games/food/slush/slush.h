#pragma once
// Slush machine: each turn an order of six pours from three flavours shows in the order book; the
// player closes the book, pours one layer per handle tap from the three machines into the glass
// (which moves under the tapped machine or follows a sideways swipe), and when the sixth layer has
// risen the glass is judged against the order. A right glass is drunk in six sips and a new order
// starts; a wrong one stays until the reset button is pressed.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "games/food/slush/slush_fluid.h"

namespace games::slush {

enum class SlushFlavor { Avocado, Blueberry, Banana, Strawberry, Orange, ConcordGrape };
inline constexpr int kFlavorCount = 6;
const char* FlavorName(SlushFlavor flavor);

// Designer data of one flavour.
struct SlushFlavorData {
    SlushFlavor flavor = SlushFlavor::Avocado;
    engine::Color color;
    std::shared_ptr<engine::Sprite> icon;
};

struct SlushOrder {
    std::vector<SlushFlavor> usedFlavors;  // the three of the turn, in the order drawn
    std::vector<SlushFlavor> finalOrder;   // the six pours asked for
    std::vector<engine::Color> finalOrderColors;
};

class SlushMachine;
class OrderBookController;

class GM_SlushGame : public engine::Behaviour {
public:
    static engine::Ref<GM_SlushGame> Instance;
    static constexpr int kPours = 6;

    // ---- designer settings
    std::vector<SlushFlavorData> allFlavors;
    std::vector<engine::Ref<SlushMachine>> slushMachines;
    std::vector<engine::Ref<engine::SpriteRenderer>> flavorIconsUI;  // the book's six icons
    std::vector<engine::Ref<engine::SpriteRenderer>> glassLayersUI;  // the book's pictured glass
    engine::Ref<engine::GameObject> CompleteSprite, FailedSprite;
    engine::Ref<engine::Renderer> slushRenderer;
    engine::Ref<SlushFillShaderController> slushFillShader;
    engine::Ref<engine::Transform> glassTransform;
    engine::Ref<engine::Collider> glassCollider;
    engine::Ref<engine::Transform> glassFluidCollider;
    std::vector<engine::Ref<engine::Transform>> glassPositions;
    engine::Ref<engine::GameObject> Straw;
    engine::Ref<engine::AudioSource> sipSoundAudioSource, orderBookClickAudioSource;
    engine::Ref<OrderBookController> orderBookController;
    engine::Ref<engine::GameObject> resetUIButton;

    float lerpSpeed = 3.f;
    std::vector<float> fillAmounts{0.197f, 0.347f, 0.52f, 0.701f, 0.839f, 0.98f};
    float glassLerpSpeed = 10.f;
    std::vector<float> fluidColliderYPositions{-1.77f, -1.23f, -0.72f, -0.17f, 0.53f, 0.86f};
    float lerpDuration = 0.5f;
    float scalePunch = 0.2f;
    float punchDuration = 0.3f;
    float minPitch = 0.7f, maxPitch = 1.3f;
    // How far a touch on the glass travels sideways before the glass moves one place, in pixels.
    float swipePixels = 50.f;

    // ---- state
    SlushOrder currentOrder;
    float currentFillAmount = 0, targetFillAmount = 0;
    int currentFillIndex = 0;
    std::vector<engine::Color> pouringSlushColors;
    std::vector<engine::Color> slushColors;
    int currentGlassIndex = 1;
    engine::Vector3 currentTargetGlassPos;
    engine::Vector2 swipeStartPos;
    bool isSwiping = false;
    bool isGlassLerping = false;
    bool IsGameStart = false;
    bool IsGameComplete = false;
    bool once = false;
    bool isLerping = false;
    bool isAnimating = false;
    engine::Vector3 defaultCameraPosition;
    float defaultCameraFOV = 50.f;
    engine::Vector3 originalScaleGlass{1, 1, 1};
    engine::Ref<SlushMachine> currentActiveMachine, lastTouchedMachine;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const SlushFlavorData* GetFlavorData(SlushFlavor flavor) const;
    void AddPouringColor(engine::Color c) { pouringSlushColors.push_back(c); }
    void IncreaseFillAmount();
    void IncrementFillIndex();
    bool IsAnySlushMachinePouring() const;
    void GenerateRandomOrder();
    void ShowOrderToPlayer();
    void ResetGame();
    void ResetUIButtonFn();
    void ActiveButton();
    void GameComplete();
    void SetGameComplete();
    bool ComparePouringSequence() const;
    void MoveGlassRight();
    void MoveGlassLeft();
    void DecreaseToPreviousFillAmount();

    bool IsGlassLerping() const { return isGlassLerping; }
    float GetCurrentFillAmount() const { return currentFillAmount; }
    bool IsFillEmpty() const { return currentFillIndex == 0; }
    bool completing() const { return completing_; }

private:
    void DrinkingInput();
    void MoveGlass();
    void FillStep(bool testCompletion);
    bool BookOpen() const;
    engine::Routine FadeSprite(engine::Ref<engine::GameObject> object);
    engine::Routine StartLerp();
    engine::Routine GlassHome();
    // Ends every timed step of the turn: completion, results, the drinking view, the scheduled reset.
    void CancelTurnSteps();

    bool completing_ = false;  // GameComplete ran this turn
    std::vector<engine::Coroutine> turnRoutines_;
    engine::Sequence sipTween_;
};

class SlushMachine : public engine::Behaviour {
public:
    // A full machine holds four pours: each lowers its level by a quarter.
    static constexpr float kPourShare = 0.25f;
    static constexpr int kPoursPerFill = 4;

    engine::Ref<engine::SpriteRenderer> flavorIcon;
    engine::Ref<engine::Renderer> slushStreamRenderer;
    engine::Ref<engine::AudioSource> machineAudioSource;
    engine::Ref<engine::Collider> handleCollider;
    engine::Ref<FluidSource> fluidSource;
    engine::Ref<engine::Transform> machineVisualTransform;
    float maxFillAmount = 1.f;
    int remainingPours = kPoursPerFill;

    const SlushFlavorData* flavorData = nullptr;
    SlushFlavor currentFlavor = SlushFlavor::Avocado;
    bool isHandleDown = false;
    engine::Vector3 originalPosition, originalScale{1, 1, 1};
    engine::Sequence shakeSequence;
    engine::Ref<SlushFillShaderController> slushFillShaderController;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetFlavor(const SlushFlavorData* data);
    void SetFlavorColors(engine::Color c);
    void OnTouchDown();
    void OnTouchUp();
    void StartPouring();
    void StopPouring();
    void PourSlushFill();
    void ResetFill();
    void StartShake();
    void StopShake();
    void HandlePouringComplete(FluidSource* source);
    void Vibration();

    bool IsPouring() const { return fluidSource && fluidSource->IsPouring(); }
    bool IsHandlePressed() const { return isHandleDown; }
    SlushFlavor GetFlavor() const { return flavorData ? flavorData->flavor : currentFlavor; }
    float Level() const;
    bool IsSlushMachineEmpty() const { return Level() <= 0.01f; }
    bool IsSlushMachineFull() const { return Level() >= maxFillAmount - 0.01f; }

private:
    int listener_ = 0;
};

class OrderBookController : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> OrderBookBg;

    engine::Ref<engine::Animator> orderBookAnimator;
    engine::Ref<engine::BoxCollider> orderBookCollider, BgCollider;
    engine::Color initialBgColor;
    std::vector<engine::Ref<engine::Renderer>> spriteRenderers;
    std::vector<int> defaultSortingOrders;

    float fadeDuration = 0.5f;
    float animationDuration = 0.6f;
    engine::Vector3 openPosition{0.09f, 1.67f, 18.08f};
    engine::Vector3 openRotation{0, 0, 0};
    engine::Vector3 openScale{2.9711f, 2.9711f, 2.9711f};
    engine::Vector3 closedRotation{50, -12.6f, 20.71f};
    engine::Vector3 closedScale{1, 1, 1};
    engine::Vector3 closedPosition{-2.65f, -7.67f, 18.08f};

    bool isOrderBookOpen = false;
    engine::Sequence movementTween;
    engine::TweenHandle fadeTween;

    void Start() override;
    void Update() override;

    void ToggleOrderBookState();
    void ResetOrderBook();
    void OpenOrderBook();
    void CloseOrderBook();
    void CollectSpriteRenderers();
    void SetSortingOrders(int amount);
    void DetectTouchOrClick();
    void HandleInput(engine::Vector2 screen);

private:
    engine::TweenHandle FadeBg(float alpha);
    engine::TweenHandle closeCall_;  // the end of a closing, in real time
};

}  // namespace games::slush
