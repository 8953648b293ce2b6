#pragma once
// Room Decoration: a living room to furnish. Each category (television, carpet, coffee table, couch,
// plant, lamp) offers items that stand in the room already, at most one shown at a time; an item is
// unlocked with the coins the level games fill, or with a rewarded video, and an unlocked item can be
// chosen at any time. A category with nothing chosen shows its tap-to-decorate marker. Tapping a
// category's spot opens its shop panel of item cards.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/event.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/common/families/level_rewards.h"

namespace games::roomdecoration {

// Lower-case letters, digits and single underscores; "id" when nothing is left.
std::string SanitizeId(std::string_view value);

struct RoomDecorationItem {
    std::string itemId;
    std::string displayName;
    engine::Ref<engine::GameObject> targetObject;
    int pointCost = 100;
    bool unlockByRewardedVideo = true;
    bool defaultUnlocked = false;
    bool defaultSelected = false;
    std::shared_ptr<engine::Sprite> icon;
    int runtimeCategory = -1;  // the owning category's place in the manager's list, set at start
};

struct RoomDecorationCategory {
    std::string categoryId;
    std::string displayName;
    engine::Ref<engine::Transform> categoryRoot;
    std::shared_ptr<engine::Sprite> categoryIcon;
    engine::Ref<engine::GameObject> placeholderObject;
    std::vector<engine::Ref<engine::GameObject>> extraPlaceholderObjects;
    std::vector<RoomDecorationItem> items;
};

class RoomDecorationManager : public engine::Behaviour {
public:
    static engine::Ref<RoomDecorationManager> ins;

    engine::Ref<kit::RoomDecorationCurrencyProvider> currencyProvider;
    engine::Ref<kit::RewardedVideoBridge> rewardedVideoBridge;
    engine::Ref<engine::Transform> sceneItemsRoot;
    int defaultPointCost = 100;
    int costIncreasePerItem = 25;
    bool refreshSceneOnStart = true;
    bool autoFindPlaceholderObjects = true;
    bool hidePlaceholdersWhenShopOpen = true;
    std::vector<std::string> placeholderNameKeywords = {"placeholder", "place_holder", "place holder",
                                                        "click_point", "click point",  "tap_to_decorate"};
    float placeDuration = 0.35f;
    float placeStartScale = 0.82f;
    engine::Ease placeEase = engine::Ease::OutBack;
    std::string savePrefix = "ROOM_DECORATION";
    std::vector<RoomDecorationCategory> categories;

    engine::Event<> OnDecorationChanged;
    engine::Event<std::string> OnMessage;

    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vector3>> originalScales;
    bool isDecorationShopOpen = false;
    engine::Ref<engine::Text> notEnoughCashText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- queries
    const std::vector<RoomDecorationCategory>& Categories() const { return categories; }
    kit::RoomDecorationCurrencyProvider* CurrencyProvider() const { return currencyProvider.get(); }
    std::string CurrencyName() const;
    int CurrentPoints() const;
    bool IsUnlocked(const RoomDecorationCategory& category, const RoomDecorationItem& item) const;
    bool IsUnlocked(const RoomDecorationItem& item) const;
    bool IsSelected(const RoomDecorationCategory& category, const RoomDecorationItem& item) const;
    bool IsSelected(const RoomDecorationItem& item) const;
    bool IsCategoryPlaced(const RoomDecorationCategory& category) const;
    bool IsCategoryPlaced(std::string_view categoryId);
    bool ShouldShowPlaceholder(const RoomDecorationCategory& category) const;
    RoomDecorationCategory* TryFindCategory(std::string_view categoryId);
    RoomDecorationItem* TryFindItem(std::string_view categoryId, std::string_view itemId);
    std::vector<RoomDecorationItem*> GetItemsInCategory(std::string_view categoryId);
    RoomDecorationCategory* GetCategoryForItem(const RoomDecorationItem& item);

    // ---- commands (true on success)
    bool SelectItem(std::string_view categoryId, std::string_view itemId);
    bool SelectItem(RoomDecorationItem& item);
    bool TryBuyWithPointsAndSelect(std::string_view categoryId, std::string_view itemId);
    bool TryBuyWithPointsAndSelect(RoomDecorationItem& item);
    bool TryUnlockWithRewardedAndSelect(std::string_view categoryId, std::string_view itemId);
    bool TryUnlockWithRewardedAndSelect(RoomDecorationItem& item);
    void ClearSelectedItemInCategory(std::string_view categoryId);
    void SetDecorationShopOpen(bool open);
    void HideAllPlaceholders();
    void RefreshPlaceholders();
    void RefreshSceneObjects();
    void ResetText();
    // The designer's fill: a category per child of sceneItemsRoot, an item per child of those.
    void AutoFillFromSceneRoot();

    // ---- keys
    std::string UnlockKey(const RoomDecorationCategory& category, const RoomDecorationItem& item) const;
    std::string SelectedKey(const RoomDecorationCategory& category) const;

    void ResolveReferences();
    bool IsPlaceholderObject(const RoomDecorationCategory& category, const engine::GameObject* go) const;
    bool IsPlaceholderChild(const engine::Transform* t) const;

private:
    bool Select(RoomDecorationCategory& category, RoomDecorationItem& item);
    void Pop(engine::GameObject* go);
    engine::Vector3 RecordedScale(const engine::GameObject* go, bool& found) const;
    void Notice(const std::string& text);
    void Message(const std::string& text) { OnMessage.Invoke(text); }
};

class RoomDecorationCategoryShopUI;

// On a category's spot in the room: a tap that ends on it (or on an object under it) opens the shop.
class RoomDecorationClickablePoint : public engine::Behaviour {
public:
    engine::Ref<RoomDecorationManager> decorationManager;
    engine::Ref<RoomDecorationCategoryShopUI> shopUI;
    engine::Ref<engine::Transform> categoryRoot;
    std::string categoryId;
    bool hideAllPlaceholdersBeforeOpeningShop = true;
    engine::Ref<engine::Camera> raycastCamera;
    int clickableLayers = ~0;
    float maxRayDistance = 500.f;
    bool ignoreClickWhenPointerOverUI = true;
    float openCooldown = 0.25f;
    engine::Ref<engine::Collider> cachedCollider;
    float lastOpenTime = -1000.f;

    void Awake() override;
    void Update() override;
    bool TryOpenAt(engine::Vector2 screen);
    void Open();
};

class RoomDecorationCategoryItemCard;

class RoomDecorationCategoryShopUI : public engine::Behaviour {
public:
    engine::Ref<RoomDecorationManager> decorationManager;
    engine::Ref<kit::RoomDecorationCurrencyProvider> currencyProvider;
    engine::Ref<engine::RectTransform> panelRoot;
    engine::Ref<engine::CanvasGroup> panelCanvasGroup;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::RectTransform> cardsParent;
    engine::Ref<engine::GameObject> cardPrefab;
    engine::Ref<engine::GameObject> emptyState;
    float panelAnimDuration = 0.25f;
    float cardSpacing = 330.f;  // the cards stand in one row, this far apart
    std::vector<engine::Ref<RoomDecorationCategoryItemCard>> spawnedCards;
    std::string currentCategoryId;
    bool isShowing = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowCategory(std::string_view categoryId);
    void Hide();
    void RefreshAllCards();
    void RefreshPointsText();

private:
    void Rebuild();
    void Closed();
    int decorationListener_ = 0, currencyListener_ = 0;
    engine::Ref<RoomDecorationManager> listenedManager_;
    engine::Ref<kit::RoomDecorationCurrencyProvider> listenedProvider_;
};

class RoomDecorationCategoryItemCard : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> itemNameText, priceText, statusText;
    engine::Ref<engine::Button> buyWithPointsButton;
    engine::Ref<engine::Text> buyWithPointsButtonText;
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Text> watchAdButtonText;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Text> selectButtonText;
    engine::Ref<engine::GameObject> lockedBadge, unlockedBadge, selectedBadge;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float showDuration = 0.2f;
    engine::Ref<RoomDecorationManager> manager;
    std::string categoryId, itemId;  // the card's item, found again on each use

    void Setup(RoomDecorationManager* m, const RoomDecorationCategory& category, const RoomDecorationItem& item);
    void Refresh();
    void Buy();
    void Watch();
    void Select();
    void Shake();
    RoomDecorationItem* Item() const;
};

}  // namespace games::roomdecoration
