#pragma once
// The ice-cream game's manager and bottom bar: the cones, the chosen fruit and sprinkle and the reset
// of the whole ice cream; a row of six category buttons (colours, sprinkles, fruits, cones,
// backgrounds, remover) whose panels pop up with pooled item cards, a moving highlight behind the
// chosen button, and the panels' scroll view and height tween.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "games/food/icecream/icecream.h"

namespace games::icecream {

enum class BottomButtonType {
    IceCreamColors = 0,
    Sprinkles = 1,
    Fruits = 2,
    Cones = 3,
    Backgrounds = 4,
    ItemRemover = 5
};
inline constexpr int kNoButton = -1;

// ---- item data: designer assets, one object each under the tree's data branch

class BottomBarItemData : public engine::Component {
public:
    std::string itemName;
    std::shared_ptr<engine::Sprite> icon;
};

class IceCreamColorItem : public BottomBarItemData {
public:
    engine::Color iceCreamColor = engine::Color::white;
};

class SprinkleItem : public BottomBarItemData {
public:
    engine::Ref<engine::GameObject> sprinklePrefab;
};

class FruitItem : public BottomBarItemData {
public:
    engine::Ref<engine::GameObject> fruitPrefab;
};

class ConeItem : public BottomBarItemData {
public:
    engine::Ref<engine::GameObject> conePrefab;  // unused: a cone is chosen by itemName
};

class BackgroundItem : public BottomBarItemData {
public:
    std::shared_ptr<engine::Sprite> backgroundImage;
    engine::Color bgImageColor = engine::Color::white;  // tints the card's icon only
};

class BottomBarCategory : public engine::Component {
public:
    std::string categoryName;
    std::vector<engine::Ref<BottomBarItemData>> items;
};

// ---- the manager

class Cone : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> sprinkleShowerPivot;
    engine::Ref<engine::Transform> sourceTransform;
    engine::Vector3 targetPosition;
    engine::Vector3 targetRotation;  // Euler degrees
    engine::Vector3 targetScale{1, 1, 1};
};

class GM_IceCream : public engine::Behaviour {
public:
    static constexpr const char* kResetButtonKey = "ResetUIButtonTime";
    // A pressed reset button comes back after this long.
    static constexpr float kResetButtonReturnSeconds = 10.f;

    static engine::Ref<GM_IceCream> Instance;

    // Designer-set.
    engine::Ref<IceCreamMachine> iceCreamMachine;
    engine::Ref<engine::GameObject> iceCreamPrefab;
    engine::Ref<engine::GameObject> iceCreamMeshHolder;
    std::vector<engine::Ref<Cone>> AllCones;
    engine::Ref<engine::GameObject> resetUIButton;

    // Run time.
    engine::Ref<engine::GameObject> currentCone;
    engine::Ref<engine::GameObject> currentFruitItem;
    engine::Ref<engine::GameObject> currentSprinkleItem;
    engine::Ref<engine::Transform> currentSprinkleShowerPivot;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartIceCream();
    void SetCurrentCone(Cone* cone);
    void SetCurrentConeByName(const std::string& name);
    void ValidateSelectionState();
    void ResetUIButtonFn();
    void ResetGameState();
    void ActiveButton();
    void WaitToActivate(float seconds);
};

// ---- the bar

class BottomBarItemUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<BottomBarItemData> currentData;
    std::function<void(BottomBarItemData*)> onItemClicked;

    BottomBarItemUI() = default;
    // A copy is a fresh card: no data, no callback, no binding.
    BottomBarItemUI(const BottomBarItemUI& o) : Behaviour(o), iconImage(o.iconImage) {}

    void OnEnable() override;
    void OnDisable() override;
    void Setup(BottomBarItemData* data);
    void AssignClickCallback(std::function<void(BottomBarItemData*)> callback) { onItemClicked = std::move(callback); }
    void OnClick();

private:
    int binding_ = 0;
};

class UIButtonHighlighter;

class BottomBarManager : public engine::Behaviour {
public:
    static engine::Ref<BottomBarManager> Instance;
    using BottomBarEvent = engine::Event<int, engine::GameObject*>;

    // Designer-set.
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<std::shared_ptr<engine::Sprite>> normalButtonSprites, highlightedButtonSprites;
    std::vector<engine::Ref<BottomBarCategory>> categories;
    engine::Ref<BottomBarItemUI> itemPrefabs;
    engine::Ref<engine::SpriteRenderer> mainBackgroundImage, fadeOverlayImage;
    int sortingOrderActive = -2;
    int sortingOrderInactive = -15;
    engine::Ref<UIButtonHighlighter> buttonHighlighter;

    // Built at start, per button.
    std::vector<engine::Ref<engine::ScrollRect>> scrollRects;
    std::vector<engine::Ref<engine::RectTransform>> contentAreas;
    std::vector<engine::Ref<engine::Canvas>> contentCanvases;
    std::vector<engine::Ref<engine::CanvasGroup>> contentGroups;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> pooledItemsPerCategory;
    std::unordered_map<const engine::GameObject*, int> contentToIndexMap;
    engine::Ref<engine::GameObject> poolContainer;

    // Run time.
    engine::Ref<engine::RectTransform> currentActiveContent;
    int currentSelectedButton = kNoButton;
    bool isClickLocked = false;

    BottomBarEvent OnCategoryPopUp, OnCategoryPopDown;

    BottomBarManager() = default;
    BottomBarManager(const BottomBarManager& o);

    // The selected category, or kNoButton.
    int CurrentSelectedButton() const { return currentSelectedButton; }
    bool Selected(BottomButtonType type) const { return currentSelectedButton == static_cast<int>(type); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnButtonClicked(int index);
    void OnButtonWithoutContentClicked(int index);
    void OpenCategory(int index);
    void CloseActivePopUp();
    void OnItemClicked(BottomBarItemData* item);
    void ChangeIceCreamColor(const engine::Color& colour);
    void ChangeBackground(BackgroundItem* item);
    void UpdateButtonSprites(int index);
    void UpdateButtonSpriteWithCustomIcon(int index, std::shared_ptr<engine::Sprite> sprite);
    void PopUp(engine::RectTransform* content);
    void PopDown(engine::RectTransform* content);
    // The cards of a category now in its panel.
    int CardsShown(int index) const;

private:
    engine::Routine ClickLock(int index);
    engine::Routine ReturnCards(int index);
    void FadeButtonSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite, float duration);
    void PopulateItems(int index);
    engine::GameObject* MakeCard(int index, int serial, engine::Transform* parent);
    float FadeSeconds(int index) const;
    std::vector<engine::Coroutine> returning_;
};

class UIButtonHighlighter : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Vector2> customHighlightSizes, positionOffsets;
    engine::Ref<engine::RectTransform> highlightImage;
    engine::Ref<engine::Image> highlightColorImage;
    float moveDuration = 0.3f;
    float fadeDuration = 0.2f;
    engine::Ease moveEase = engine::Ease::OutQuad;
    engine::Color targetColor{0, 1, 0, 1};

    int lastSelectedIndex = -1;
    bool isHighlightVisible = false;
    double lastClickTime = -1e9;
    float clickCooldown = 0.1f;
    engine::Sequence moveTween;

    UIButtonHighlighter() = default;
    UIButtonHighlighter(const UIButtonHighlighter& o);

    void Start() override;
    void ToggleHighlight(int index);
    void ToggleCurrentHighlight();
    void MoveHighlightToButton(int index);
    void HideHighlight();

private:
    std::vector<engine::Ref<engine::RectTransform>> buttonRects_;
    engine::Ref<engine::RectTransform> parentRect_;
};

// A scroll view whose content grows up from its bottom edge, with a background that follows the
// content's size.
class CustomScrollRect : public engine::ScrollRect {
public:
    CustomScrollRect() = default;
    CustomScrollRect(const CustomScrollRect&) = default;

    engine::Ref<engine::RectTransform> StaticBackground() const { return staticBackground; }
    void SetStaticBackground(engine::RectTransform* background);
    engine::Vector2 lastContentSize{-1, -1};

    void OnEnable() override;
    void Update() override;
    void UpdateStaticBGSize(bool force);
    void ApplyDefaultSettings();

    engine::Ref<engine::RectTransform> staticBackground;
};

// Tweens its rectangle's height to the height its layout prefers, after each frame's updates.
class TweenedContentSizeFitter : public engine::Behaviour {
public:
    float tweenDuration = 0.02f;
    engine::Ease ease = engine::Ease::OutCubic;
    float previousHeight = -1.f;
    void LateUpdate() override;
};

// Puts a mesh renderer on a sorting layer and order, and its material in the matching queue.
class MeshRendererOrder_Debug : public engine::Behaviour {
public:
    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
    void Awake() override { ApplySettings(); }
    void ApplySettings();
};

}  // namespace games::icecream
