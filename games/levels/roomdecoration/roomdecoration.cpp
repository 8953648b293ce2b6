/*
 * Keeps, shows and sells the decorations of a room, one selected item per category. A tap on a
 * clickable point is checked by raycast and opens the shop panel for its category; the panel
 * spawns cards, and a card's buttons call back into the manager. The manager stores unlocks and
 * selections in PlayerPrefs, switches the scene objects and placeholders, and raises
 * OnDecorationChanged, on which an enabled panel redraws its cards. Everything is matched by
 * cleaned ids, so ResolveReferences has to run on the category list before keys are built or items
 * looked up.
 */
#include "games/levels/roomdecoration/roomdecoration.h"

#include <algorithm>
#include <cctype>

#include "engine/core/format.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"

namespace games::roomdecoration {

using engine::GameObject;
using engine::Log;
using engine::PlayerPrefs;
using engine::Vector3;

engine::Ref<RoomDecorationManager> RoomDecorationManager::ins;

namespace {

// An empty string counts as blank too, since all_of is true for an empty range. The unsigned char
// matters: isspace is undefined for negative values.
bool Blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Spaced(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

}  // namespace

// Reduces a name to lowercase ASCII letters, digits and single underscores. " Red Sofa--2! " is
// trimmed and lowered, becomes "red_sofa__2" and ends as "red_sofa_2". A cleaned id passes through
// unchanged, so callers may clean twice. The result is part of the save keys, so a change to these
// rules would cut players off from stored unlocks.
std::string SanitizeId(std::string_view value) {
    if (Blank(value)) return "id";
    std::string out;
    for (unsigned char c : engine::fmt::ToLowerInvariant(engine::fmt::Trim(value))) {
        // Only ASCII is kept, whatever the locale says is a letter. Other bytes are dropped, so a
        // name made up of nothing else ends as "id".
        if (std::isalnum(c) && c < 0x80)
            out += static_cast<char>(c);
        else if (c == '-' || c == '_' || std::isspace(c))
            out += '_';
    }
    // Each pass removes one underscore of a pair until no pair is left: "a___b", "a__b", "a_b".
    std::string::size_type at;
    while ((at = out.find("__")) != std::string::npos) out.erase(at, 1);
    // Underscores at the ends are cut off; if nothing else was there, the fallback "id" is used.
    const auto first = out.find_first_not_of('_');
    if (first == std::string::npos) return "id";
    out = out.substr(first, out.find_last_not_of('_') - first + 1);
    return out.empty() ? "id" : out;
}

// ---------------------------------------------------------------- manager

void RoomDecorationManager::Awake() {
    // The manager that wakes last becomes the shared one.
    ins = this;
    ResolveReferences();
}

void RoomDecorationManager::OnDestroy() {
    // Another manager may have replaced this one, so the slot is cleared only by its holder.
    if (ins.get() == this) ins.reset();
}

// Writes the default unlocks and selections first and refreshes the scene after that, because the
// refresh reads the same keys.
void RoomDecorationManager::Start() {
    // Runs once more after Awake to fill references that could not be found then, such as a bridge
    // whose instance was not set yet.
    ResolveReferences();
    for (RoomDecorationCategory& category : categories)
        for (RoomDecorationItem& item : category.items) {
            if (IsPlaceholderObject(category, item.targetObject.get())) continue;
            if (item.defaultUnlocked || item.defaultSelected) PlayerPrefs::SetInt(UnlockKey(category, item), 1);
            // A default-selected item is the selection again at every start.
            if (item.defaultSelected) PlayerPrefs::SetString(SelectedKey(category), item.itemId);
        }
    PlayerPrefs::Save();
    if (refreshSceneOnStart) RefreshSceneObjects();
    OnDecorationChanged.Invoke();
}

// Fills gaps and normalises ids, names and category indexes. It may run many times: references
// already set stay, and cleaned ids do not change. It has to run after the category list is
// changed, or the items' runtimeCategory would point at the wrong place.
void RoomDecorationManager::ResolveReferences() {
    if (!currencyProvider) {
        auto found = engine::FindObjectsOfType<kit::RoomDecorationCurrencyProvider>();
        if (!found.empty()) currencyProvider = found.front();
    }
    if (!rewardedVideoBridge) rewardedVideoBridge = kit::RewardedVideoBridge::Instance;
    for (size_t c = 0; c < categories.size(); ++c) {
        RoomDecorationCategory& category = categories[c];
        const std::string rootName = category.categoryRoot ? category.categoryRoot->gameObject()->name : "";
        // The id comes from the first of these that is set: its own value, the root object's name,
        // the display name. With no id and a root called "Wall Art" it becomes "wall_art".
        category.categoryId = SanitizeId(!Blank(category.categoryId) ? category.categoryId
                                         : !rootName.empty()         ? rootName
                                                                     : category.displayName);
        // Comes after the id, because the id is the last fallback for the name.
        if (Blank(category.displayName)) category.displayName = !rootName.empty() ? rootName : category.categoryId;
        if (autoFindPlaceholderObjects && !category.placeholderObject && category.categoryRoot) {
            engine::Transform* root = category.categoryRoot.get();
            // Looks at direct children only and takes the first match.
            for (int i = 0; i < root->childCount(); ++i)
                if (IsPlaceholderChild(root->GetChild(i))) {
                    category.placeholderObject = root->GetChild(i)->gameObject();
                    break;
                }
        }
        for (size_t k = 0; k < category.items.size(); ++k) {
            RoomDecorationItem& item = category.items[k];
            // Stores an index, so the item can find its category again without a pointer that a
            // changed list would break.
            item.runtimeCategory = static_cast<int>(c);
            GameObject* go = item.targetObject.get();
            // With no id and no object the position is used, so the first item becomes "item_1".
            // Moving such an item in the list changes its id, and with it its save key.
            item.itemId = SanitizeId(!Blank(item.itemId) ? item.itemId
                                     : go                ? go->name
                                                         : "item_" + std::to_string(k + 1));
            if (Blank(item.displayName)) item.displayName = go ? Spaced(go->name) : item.itemId;
            bool recorded = false;
            RecordedScale(go, recorded);
            // The scale is recorded only the first time an object is seen. Recording it again
            // during a pop animation would store a shrunken size as the normal one.
            if (go && !recorded && !IsPlaceholderObject(category, go))
                originalScales.emplace_back(go, go->transform()->localScale());
        }
    }
}

// A child is a placeholder if it carries a clickable point or if its name contains one of the
// keywords, in any letter case.
bool RoomDecorationManager::IsPlaceholderChild(const engine::Transform* t) const {
    if (!t) return false;
    if (t->GetComponent<RoomDecorationClickablePoint>()) return true;
    const std::string name = engine::fmt::ToLowerInvariant(t->gameObject()->name);
    // Blank keywords are skipped, since an empty one would be found in every name and turn all
    // children into placeholders.
    for (const std::string& keyword : placeholderNameKeywords)
        if (!Blank(keyword) && name.find(engine::fmt::ToLowerInvariant(keyword)) != std::string::npos) return true;
    return false;
}

// Compares object identity within this category only. An item without an object is not a
// placeholder, so it can still be listed.
bool RoomDecorationManager::IsPlaceholderObject(const RoomDecorationCategory& category, const GameObject* go) const {
    if (!go) return false;
    if (category.placeholderObject.get() == go) return true;
    return std::any_of(category.extraPlaceholderObjects.begin(), category.extraPlaceholderObjects.end(),
                       [go](const engine::Ref<GameObject>& p) { return p.get() == go; });
}

// The key holds both ids, so equal item ids in different categories stay apart. With prefix "P",
// category "sofa" and item "red" it is "P_UNLOCKED_sofa_red".
std::string RoomDecorationManager::UnlockKey(const RoomDecorationCategory& category,
                                             const RoomDecorationItem& item) const {
    return savePrefix + "_UNLOCKED_" + category.categoryId + "_" + item.itemId;
}

std::string RoomDecorationManager::SelectedKey(const RoomDecorationCategory& category) const {
    return savePrefix + "_SELECTED_" + category.categoryId;
}

std::string RoomDecorationManager::CurrencyName() const {
    return currencyProvider ? currencyProvider->CurrencyName() : "Points";
}

int RoomDecorationManager::CurrentPoints() const { return currencyProvider ? currencyProvider->CurrentPoints() : 0; }

// The default flags count by themselves, so the answer is right even before Start has written the
// keys.
bool RoomDecorationManager::IsUnlocked(const RoomDecorationCategory& category, const RoomDecorationItem& item) const {
    return item.defaultUnlocked || item.defaultSelected || PlayerPrefs::GetInt(UnlockKey(category, item), 0) == 1;
}

// An index outside the list, as on an item that was not resolved, reads as locked.
bool RoomDecorationManager::IsUnlocked(const RoomDecorationItem& item) const {
    if (item.runtimeCategory < 0 || item.runtimeCategory >= static_cast<int>(categories.size())) return false;
    return IsUnlocked(categories[static_cast<size_t>(item.runtimeCategory)], item);
}

// Compares the stored id only; whether the item is unlocked is a separate question.
bool RoomDecorationManager::IsSelected(const RoomDecorationCategory& category, const RoomDecorationItem& item) const {
    return PlayerPrefs::GetString(SelectedKey(category), "") == item.itemId;
}

bool RoomDecorationManager::IsSelected(const RoomDecorationItem& item) const {
    if (item.runtimeCategory < 0 || item.runtimeCategory >= static_cast<int>(categories.size())) return false;
    return IsSelected(categories[static_cast<size_t>(item.runtimeCategory)], item);
}

// A stored selection is not enough: it must name an item that still exists here, is unlocked and
// has a real object. A saved id whose item was removed therefore brings the placeholder back.
bool RoomDecorationManager::IsCategoryPlaced(const RoomDecorationCategory& category) const {
    const std::string selected = PlayerPrefs::GetString(SelectedKey(category), "");
    if (Blank(selected)) return false;
    for (const RoomDecorationItem& item : category.items)
        if (item.itemId == selected && IsUnlocked(category, item) && item.targetObject &&
            !IsPlaceholderObject(category, item.targetObject.get()))
            return true;
    return false;
}

bool RoomDecorationManager::IsCategoryPlaced(std::string_view categoryId) {
    RoomDecorationCategory* category = TryFindCategory(categoryId);
    return category && IsCategoryPlaced(*category);
}

bool RoomDecorationManager::ShouldShowPlaceholder(const RoomDecorationCategory& category) const {
    if (isDecorationShopOpen && hidePlaceholdersWhenShopOpen) return false;
    return !IsCategoryPlaced(category);
}

// The pointer leads into the categories vector, so it must not be kept across a refill such as
// AutoFillFromSceneRoot. If two categories share an id, the first is returned, so ids should be
// unique.
RoomDecorationCategory* RoomDecorationManager::TryFindCategory(std::string_view categoryId) {
    const std::string id = SanitizeId(categoryId);
    for (RoomDecorationCategory& category : categories)
        if (category.categoryId == id) return &category;
    return nullptr;
}

RoomDecorationItem* RoomDecorationManager::TryFindItem(std::string_view categoryId, std::string_view itemId) {
    const std::string c = SanitizeId(categoryId), i = SanitizeId(itemId);
    for (RoomDecorationCategory& category : categories) {
        if (category.categoryId != c) continue;
        for (RoomDecorationItem& item : category.items)
            if (item.itemId == i) return &item;
    }
    return nullptr;
}

// An unknown category gives an empty list. Placeholders are left out so that the shop does not
// offer them.
std::vector<RoomDecorationItem*> RoomDecorationManager::GetItemsInCategory(std::string_view categoryId) {
    std::vector<RoomDecorationItem*> out;
    if (RoomDecorationCategory* category = TryFindCategory(categoryId))
        for (RoomDecorationItem& item : category->items)
            if (!IsPlaceholderObject(*category, item.targetObject.get())) out.push_back(&item);
    return out;
}

RoomDecorationCategory* RoomDecorationManager::GetCategoryForItem(const RoomDecorationItem& item) {
    if (item.runtimeCategory < 0 || item.runtimeCategory >= static_cast<int>(categories.size())) return nullptr;
    return &categories[static_cast<size_t>(item.runtimeCategory)];
}

// When nothing was recorded, found is false and the object's current scale is returned, or one for
// a null object.
Vector3 RoomDecorationManager::RecordedScale(const GameObject* go, bool& found) const {
    for (const auto& [object, scale] : originalScales)
        if (object.get() == go && go) {
            found = true;
            return scale;
        }
    found = false;
    return go ? go->transform()->localScale() : Vector3::one;
}

void RoomDecorationManager::RefreshSceneObjects() {
    for (RoomDecorationCategory& category : categories) {
        const std::string selected = PlayerPrefs::GetString(SelectedKey(category), "");
        for (RoomDecorationItem& item : category.items) {
            GameObject* go = item.targetObject.get();
            if (!go || IsPlaceholderObject(category, go)) continue;
            // An item shows only if it is both selected and unlocked, so a stored selection alone
            // does not reveal a locked object.
            const bool shown = IsUnlocked(category, item) && item.itemId == selected;
            go->SetActive(shown);
            bool found = false;
            const Vector3 scale = RecordedScale(go, found);
            if (shown && found) go->transform()->SetLocalScale(scale);
        }
    }
    RefreshPlaceholders();
}

// All placeholders of a category follow one decision, so the main one and the extras appear and
// vanish together.
void RoomDecorationManager::RefreshPlaceholders() {
    for (RoomDecorationCategory& category : categories) {
        const bool show = ShouldShowPlaceholder(category);
        if (category.placeholderObject) category.placeholderObject->SetActive(show);
        for (auto& extra : category.extraPlaceholderObjects)
            if (extra) extra->SetActive(show);
    }
}

void RoomDecorationManager::HideAllPlaceholders() {
    for (RoomDecorationCategory& category : categories) {
        if (category.placeholderObject) category.placeholderObject->SetActive(false);
        for (auto& extra : category.extraPlaceholderObjects)
            if (extra) extra->SetActive(false);
    }
}

void RoomDecorationManager::SetDecorationShopOpen(bool open) {
    // Set before the refresh, because ShouldShowPlaceholder reads this flag.
    isDecorationShopOpen = open;
    if (open && hidePlaceholdersWhenShopOpen)
        HideAllPlaceholders();
    else
        RefreshPlaceholders();
}

// The single place where a selection is made, used by the buy, video and select paths. The checks
// come before the first write, so a refusal leaves the stored choice and the scene as they were.
bool RoomDecorationManager::Select(RoomDecorationCategory& category, RoomDecorationItem& item) {
    if (IsPlaceholderObject(category, item.targetObject.get())) return false;
    if (!IsUnlocked(category, item)) {
        Message("Item is locked.");
        return false;
    }
    GameObject* go = item.targetObject.get();
    if (!go) {
        Message("Item object is missing.");
        return false;
    }
    PlayerPrefs::SetString(SelectedKey(category), item.itemId);
    PlayerPrefs::Save();
    for (RoomDecorationItem& other : category.items) {
        GameObject* o = other.targetObject.get();
        // Compares objects, not items, so two items sharing one object do not hide the one being
        // selected.
        if (o && o != go && !IsPlaceholderObject(category, o)) o->SetActive(false);
    }
    go->SetActive(true);
    Pop(go);
    RefreshPlaceholders();
    // Raised last, so listeners read the new selection and see the scene already switched.
    OnDecorationChanged.Invoke();
    return true;
}

void RoomDecorationManager::Pop(GameObject* go) {
    bool found = false;
    const Vector3 base = RecordedScale(go, found);
    go->transform()->SetLocalScale(base);
    // The running tween is killed before the start scale is set, or it would overwrite that scale
    // in its next step.
    engine::TweenManager::Kill(go->transform());
    go->transform()->SetLocalScale(base * placeStartScale);
    engine::DO::Scale(go->transform(), base, placeDuration).SetEase(placeEase);
}

// The id overloads resolve references first, so they also work on items whose ids were not cleaned
// yet. An unknown id returns false.
bool RoomDecorationManager::SelectItem(std::string_view categoryId, std::string_view itemId) {
    ResolveReferences();
    RoomDecorationItem* item = TryFindItem(categoryId, itemId);
    return item && SelectItem(*item);
}

bool RoomDecorationManager::SelectItem(RoomDecorationItem& item) {
    RoomDecorationCategory* category = GetCategoryForItem(item);
    return category && Select(*category, item);
}

bool RoomDecorationManager::TryBuyWithPointsAndSelect(std::string_view categoryId, std::string_view itemId) {
    ResolveReferences();
    RoomDecorationItem* item = TryFindItem(categoryId, itemId);
    return item && TryBuyWithPointsAndSelect(*item);
}

// Returns true when the item is unlocked by this call, or when it was already owned and could be
// selected.
bool RoomDecorationManager::TryBuyWithPointsAndSelect(RoomDecorationItem& item) {
    RoomDecorationCategory* category = GetCategoryForItem(item);
    if (!category) return false;
    // An owned item is only selected, so pressing buy again costs nothing.
    if (IsUnlocked(*category, item)) return Select(*category, item);
    if (!currencyProvider) ResolveReferences();
    if (!currencyProvider) {
        Message("Currency provider is missing.");
        Log::Error("[RoomDecorationManager] Currency provider is missing.");
        return false;
    }
    // Points are taken inside TrySpend. The unlock is stored and saved straight afterwards, before
    // the selection, so a refused selection does not lose what was paid for.
    if (currencyProvider->TrySpend(item.pointCost)) {
        PlayerPrefs::SetInt(UnlockKey(*category, item), 1);
        PlayerPrefs::Save();
        Select(*category, item);
        Message(item.displayName + " unlocked.");
        return true;
    }
    Message("Not enough " + CurrencyName() + ".");
    Notice("Not enough " + CurrencyName() + ". Earn more by playing the game!");
    return false;
}

bool RoomDecorationManager::TryUnlockWithRewardedAndSelect(std::string_view categoryId, std::string_view itemId) {
    ResolveReferences();
    RoomDecorationItem* item = TryFindItem(categoryId, itemId);
    return item && TryUnlockWithRewardedAndSelect(*item);
}

// For a locked item, true means only that the request was accepted. The unlock and the selection
// happen later, in the callback.
bool RoomDecorationManager::TryUnlockWithRewardedAndSelect(RoomDecorationItem& item) {
    RoomDecorationCategory* category = GetCategoryForItem(item);
    if (!category) return false;
    if (IsUnlocked(*category, item)) return Select(*category, item);
    if (!item.unlockByRewardedVideo) {
        Message("This item cannot be unlocked with rewarded video.");
        return false;
    }
    if (!rewardedVideoBridge) ResolveReferences();
    if (!rewardedVideoBridge) {
        Notice("Rewarded video is not available.");
        Message("Rewarded video is not ready.");
        return false;
    }
    // The reward finds the item again by its ids: the lists may have changed meanwhile.
    engine::Ref<RoomDecorationManager> self = this;
    // The ids are copied because the references to category and item may be dead by the time the
    // reward arrives.
    const std::string categoryId = category->categoryId, itemId = item.itemId;
    const bool accepted = rewardedVideoBridge->RequestRewarded([self, categoryId, itemId] {
        RoomDecorationManager* m = self.get();
        if (!m) return;
        // If the manager, the item or its category has gone, the callback ends without writing
        // anything.
        RoomDecorationItem* again = m->TryFindItem(categoryId, itemId);
        RoomDecorationCategory* owner = again ? m->GetCategoryForItem(*again) : nullptr;
        if (!again || !owner) return;
        PlayerPrefs::SetInt(m->UnlockKey(*owner, *again), 1);
        PlayerPrefs::Save();
        m->Select(*owner, *again);
        m->Message(again->displayName + " unlocked by rewarded video.");
    });
    if (!accepted) {
        Notice("Rewarded video is not ready.");
        Message("Rewarded video is already running.");
        return false;
    }
    return true;
}

// Removes the selection but keeps the unlocks, so the items can be chosen again for free. A
// default-selected item comes back at the next Start, which writes its key again.
void RoomDecorationManager::ClearSelectedItemInCategory(std::string_view categoryId) {
    RoomDecorationCategory* category = TryFindCategory(categoryId);
    if (!category) return;
    PlayerPrefs::DeleteKey(SelectedKey(*category));
    PlayerPrefs::Save();
    for (RoomDecorationItem& item : category->items)
        if (item.targetObject && !IsPlaceholderObject(*category, item.targetObject.get()))
            item.targetObject->SetActive(false);
    RefreshPlaceholders();
    OnDecorationChanged.Invoke();
}

void RoomDecorationManager::Notice(const std::string& text) {
    if (notEnoughCashText) notEnoughCashText->text = text;
    // Restarts the 3 s wait. A second notice at 2 s stays until 5 s; without the cancel, the first
    // timer would wipe it at 3 s.
    CancelInvoke("ResetText");
    engine::Ref<RoomDecorationManager> self = this;
    Invoke("ResetText", 3.f, [self] {
        if (self) self->ResetText();
    });
}

void RoomDecorationManager::ResetText() {
    if (notEnoughCashText) notEnoughCashText->text = "";
}

// Builds the category list from the hierarchy: a child of the root becomes a category, and that
// child's own children become items or its placeholder. Ids, names and prices set by hand are
// replaced.
void RoomDecorationManager::AutoFillFromSceneRoot() {
    if (!sceneItemsRoot) {
        Log::Error("[RoomDecorationManager] Scene Items Root is missing.");
        Message("Scene Items Root is missing.");
        return;
    }
    // Cleared only after the root check, so a missing root leaves the existing list alone.
    // Pointers to old categories and items end here.
    categories.clear();
    engine::Transform* root = sceneItemsRoot.get();
    for (int c = 0; c < root->childCount(); ++c) {
        engine::Transform* child = root->GetChild(c);
        RoomDecorationCategory category;
        category.categoryRoot = child;
        category.displayName = child->gameObject()->name;
        category.categoryId = SanitizeId(child->gameObject()->name);
        int made = 0;
        for (int i = 0; i < child->childCount(); ++i) {
            engine::Transform* t = child->GetChild(i);
            // Only the first placeholder is stored, but further ones are still kept out of the
            // items.
            if (IsPlaceholderChild(t)) {
                if (autoFindPlaceholderObjects && !category.placeholderObject)
                    category.placeholderObject = t->gameObject();
                continue;
            }
            RoomDecorationItem item;
            item.targetObject = t->gameObject();
            item.displayName = Spaced(t->gameObject()->name);
            item.itemId = SanitizeId(t->gameObject()->name);
            // The counter moves only for real items, so placeholders between them do not raise the
            // price. With a base of 100 and a step of 50 the items cost 100, 150, 200.
            item.pointCost = defaultPointCost + costIncreasePerItem * made++;
            category.items.push_back(std::move(item));
        }
        // A child with neither items nor a placeholder makes no category, so indexes count the
        // kept ones only.
        if (!category.items.empty() || category.placeholderObject) categories.push_back(std::move(category));
    }
    // Gives the new items their category index and records their scales; without it, lookups from
    // an item to its category would fail.
    ResolveReferences();
    Log::Info("[RoomDecorationManager] Auto fill completed.");
}

// ---------------------------------------------------------------- clickable point

void RoomDecorationClickablePoint::Awake() { cachedCollider = GetComponent<engine::Collider>(); }

// Acts on release, not on press. Once a touch is present the mouse branch is skipped, so one tap
// is not handled twice, and only the first touch counts.
void RoomDecorationClickablePoint::Update() {
    // Unscaled time keeps the cooldown running while the game is paused through the time scale.
    if (engine::Time::unscaledTime() - lastOpenTime < openCooldown) return;
    auto overUI = [this](int pointerId) {
        // A negative pointer id stands for the mouse; a touch is checked by its own finger id.
        if (!ignoreClickWhenPointerOverUI) return false;
        engine::EventSystem* events = engine::EventSystem::current();
        return events &&
               (pointerId < 0 ? events->IsPointerOverGameObject() : events->IsPointerOverGameObject(pointerId));
    };
    if (engine::Input::touchCount() == 0) {
        if (engine::Input::GetMouseButtonUp(0) && !overUI(-1)) {
            const Vector3 m = engine::Input::mousePosition();
            TryOpenAt({m.x, m.y});
        }
        return;
    }
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Ended && !overUI(touch.fingerId)) TryOpenAt(touch.position);
}

bool RoomDecorationClickablePoint::TryOpenAt(engine::Vector2 screen) {
    engine::Camera* camera = raycastCamera ? raycastCamera.get() : engine::Camera::main();
    if (!camera) return false;
    engine::RaycastHit hit;
    // Collide lets the ray hit trigger colliders too, so a point may use one.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, maxRayDistance, clickableLayers,
                                  engine::QueryTriggerInteraction::Collide))
        return false;
    engine::Transform* hitTransform = hit.collider ? hit.collider->transform() : nullptr;
    // The hit must be this object's own collider or lie below it in the hierarchy, so a tap on
    // another point does not open this category.
    const bool own = cachedCollider && hit.collider.get() == cachedCollider.get();
    const bool below = hitTransform && (hitTransform == transform() || hitTransform->IsChildOf(transform()));
    if (!own && !below) return false;
    Open();
    return true;
}

void RoomDecorationClickablePoint::Open() {
    // Checked here as well as in Update, so direct calls to Open keep the cooldown. The time is
    // taken before the shop is looked up, so a failed attempt also has to wait.
    if (engine::Time::unscaledTime() - lastOpenTime < openCooldown) return;
    lastOpenTime = engine::Time::unscaledTime();
    if (!decorationManager) decorationManager = RoomDecorationManager::ins;
    if (!shopUI) {
        // Passing true includes inactive objects, which matters because a closed panel is switched
        // off.
        auto shops = engine::FindObjectsOfType<RoomDecorationCategoryShopUI>(true);
        if (!shops.empty()) shopUI = shops.front();
    }
    if (!shopUI) {
        Log::Error("[RoomDecorationClickablePoint] Shop UI is missing.");
        return;
    }
    // The root's name may stand in for an id as it is, since ShowCategory cleans it: "Wall Art"
    // finds "wall_art".
    std::string id = categoryId;
    if (Blank(id) && categoryRoot) id = categoryRoot->gameObject()->name;
    if (Blank(id)) {
        Log::Error("[RoomDecorationClickablePoint] Category Id or Category Root is missing.");
        return;
    }
    if (hideAllPlaceholdersBeforeOpeningShop && decorationManager) decorationManager->HideAllPlaceholders();
    kit::Buzz(kit::Haptic::Selection);
    shopUI->ShowCategory(id);
}

// ---------------------------------------------------------------- shop panel

void RoomDecorationCategoryShopUI::Awake() {
    if (!decorationManager) decorationManager = RoomDecorationManager::ins;
    if (!currencyProvider && decorationManager) {
        // The manager may not have looked for its currency provider yet, so it is asked to before
        // the provider is copied.
        decorationManager->ResolveReferences();
        currencyProvider = decorationManager->currencyProvider;
    }
    if (!panelRoot) panelRoot = engine::RectTransform::Of(gameObject());
    if (!panelCanvasGroup && panelRoot) panelCanvasGroup = panelRoot->GetComponent<engine::CanvasGroup>();
    if (closeButton) {
        engine::Ref<RoomDecorationCategoryShopUI> self = this;
        closeButton->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    }
}

void RoomDecorationCategoryShopUI::OnEnable() {
    engine::Ref<RoomDecorationCategoryShopUI> self = this;
    if (decorationManager) {
        // Remembers which object was subscribed to. decorationManager can be filled in or replaced
        // later, and the listener must be removed from the same object it was added to.
        listenedManager_ = decorationManager;
        decorationListener_ = decorationManager->OnDecorationChanged.Add([self] {
            if (self) self->RefreshAllCards();
        });
    }
    if (currencyProvider) {
        listenedProvider_ = currencyProvider;
        currencyListener_ = currencyProvider->OnCurrencyChanged.Add([self](int) {
            if (self) self->RefreshPointsText();
        });
    }
    RefreshPointsText();
}

// Also covers a panel that is switched off without Hide: isShowing is still true then, and the
// placeholders would stay hidden if the shop were not reported as closed.
void RoomDecorationCategoryShopUI::OnDisable() {
    if (auto* m = listenedManager_.get()) m->OnDecorationChanged.Remove(decorationListener_);
    if (auto* p = listenedProvider_.get()) p->OnCurrencyChanged.Remove(currencyListener_);
    listenedManager_.reset();
    listenedProvider_.reset();
    if (isShowing) {
        isShowing = false;
        if (decorationManager) {
            decorationManager->SetDecorationShopOpen(false);
            decorationManager->RefreshPlaceholders();
        }
    }
}

// Opens the panel for one category, or switches it to another while it is already open. The
// manager learns about the open shop first, so placeholders are settled before the cards appear.
void RoomDecorationCategoryShopUI::ShowCategory(std::string_view categoryId) {
    if (!decorationManager) decorationManager = RoomDecorationManager::ins;
    if (!decorationManager) {
        Log::Error("[RoomDecorationCategoryShopUI] Decoration Manager is missing.");
        return;
    }
    isShowing = true;
    decorationManager->SetDecorationShopOpen(true);
    currentCategoryId = SanitizeId(categoryId);
    if (panelRoot) panelRoot->gameObject()->SetActive(true);
    Rebuild();
    if (panelCanvasGroup) {
        engine::CanvasGroup* group = panelCanvasGroup.get();
        // Stops a fade-out left from Hide. The kill finds that tween through SetTarget, so fades
        // on this group must keep setting it.
        engine::TweenManager::Kill(group);
        // Hide turned both off, so they must come back or a reopened panel could not be clicked.
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
        group->SetAlpha(0.f);
        engine::Ref<engine::CanvasGroup> g = group;
        engine::DO::To<float>([g] { return g ? g->alpha() : 1.f; },
                              [g](float a) {
                                  if (g) g->SetAlpha(a);
                              },
                              1.f, panelAnimDuration)
            .SetTarget(group);
    }
    if (panelRoot) {
        // Besides stopping the scaling, this drops the completion step of a running Hide, which
        // would otherwise close the panel that was just reopened.
        engine::TweenManager::Kill(panelRoot.get());
        panelRoot->SetLocalScale(Vector3::one * 0.92f);
        engine::DO::Scale(panelRoot.get(), 1.f, panelAnimDuration).SetEase(engine::Ease::OutBack);
    }
}

void RoomDecorationCategoryShopUI::Rebuild() {
    for (auto it = spawnedCards.rbegin(); it != spawnedCards.rend(); ++it)
        if (*it) engine::Destroy((*it)->gameObject());
    spawnedCards.clear();
    if (!decorationManager || !cardsParent || !cardPrefab) return;
    RoomDecorationCategory* category = decorationManager->TryFindCategory(currentCategoryId);
    // An unknown id still opens a usable panel, with a general title and the empty state.
    if (!category) {
        if (titleText) titleText->text = "Items";
        if (emptyState) emptyState->SetActive(true);
        RefreshPointsText();
        return;
    }
    if (titleText) titleText->text = category->displayName;
    const std::vector<RoomDecorationItem*> items = decorationManager->GetItemsInCategory(category->categoryId);
    for (size_t i = 0; i < items.size(); ++i) {
        GameObject* go = engine::Instantiate(cardPrefab.get(), cardsParent->transform(), false);
        go->SetActive(true);
        // Lays the cards out in a row centred on 0. Three cards at a spacing of 300 sit at -300, 0
        // and 300, and two at -150 and 150. The unsigned size() - 1 does not wrap, because the
        // loop runs only when there are items.
        if (auto* rect = engine::RectTransform::Of(go))
            rect->SetAnchoredPosition(
                {(static_cast<float>(i) - 0.5f * static_cast<float>(items.size() - 1)) * cardSpacing, 0});
        auto* card = go->GetComponent<RoomDecorationCategoryItemCard>();
        if (!card) continue;
        card->Setup(decorationManager.get(), *category, *items[i]);
        spawnedCards.push_back(card);
    }
    if (emptyState) emptyState->SetActive(spawnedCards.empty());
    RefreshPointsText();
}

// The panel's own provider comes first, then the manager's figures, then 0 "Points".
void RoomDecorationCategoryShopUI::RefreshPointsText() {
    if (!pointsText) return;
    const int points = currencyProvider    ? currencyProvider->CurrentPoints()
                       : decorationManager ? decorationManager->CurrentPoints()
                                           : 0;
    const std::string name = currencyProvider    ? currencyProvider->CurrencyName()
                             : decorationManager ? decorationManager->CurrencyName()
                                                 : "Points";
    pointsText->text = engine::fmt::Int(points) + " " + name;
}

void RoomDecorationCategoryShopUI::RefreshAllCards() {
    for (auto& card : spawnedCards)
        if (card) card->Refresh();
    RefreshPointsText();
}

// Shared by both ways out of Hide. Clearing isShowing first keeps OnDisable from doing the same
// work again.
void RoomDecorationCategoryShopUI::Closed() {
    isShowing = false;
    if (decorationManager) {
        decorationManager->SetDecorationShopOpen(false);
        decorationManager->RefreshPlaceholders();
    }
}

void RoomDecorationCategoryShopUI::Hide() {
    if (!decorationManager) decorationManager = RoomDecorationManager::ins;
    // With no panel to animate, the shop closes at once and switches off its own object.
    if (!panelRoot) {
        Closed();
        gameObject()->SetActive(false);
        return;
    }
    engine::TweenManager::Kill(panelRoot.get());
    if (panelCanvasGroup) {
        engine::CanvasGroup* group = panelCanvasGroup.get();
        engine::TweenManager::Kill(group);
        // Input is cut at the start of the fade, so no card can be pressed on a panel that is
        // going away.
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
        engine::Ref<engine::CanvasGroup> g = group;
        engine::DO::To<float>([g] { return g ? g->alpha() : 0.f; },
                              [g](float a) {
                                  if (g) g->SetAlpha(a);
                              },
                              0.f, panelAnimDuration)
            .SetTarget(group);
    }
    engine::Ref<RoomDecorationCategoryShopUI> self = this;
    // The shop counts as open until the shrink ends. Only then do the placeholders return, and the
    // panel is switched off last, since that can trigger OnDisable.
    engine::DO::Scale(panelRoot.get(), 0.92f, panelAnimDuration).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (!self) return;
        self->Closed();
        if (self->panelRoot) self->panelRoot->gameObject()->SetActive(false);
    });
}

// ---------------------------------------------------------------- item card

void RoomDecorationCategoryItemCard::Setup(RoomDecorationManager* m, const RoomDecorationCategory& category,
                                           const RoomDecorationItem& item) {
    // The card keeps ids, not pointers, so it stays valid when the manager's list is rebuilt.
    manager = m;
    categoryId = category.categoryId;
    itemId = item.itemId;
    engine::Ref<RoomDecorationCategoryItemCard> self = this;
    // Old listeners are removed first, so setting up the same card again does not run an action
    // twice per click.
    auto bind = [&self](engine::Ref<engine::Button>& button, void (RoomDecorationCategoryItemCard::*action)()) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, action] {
            if (auto* card = self.get()) (card->*action)();
        });
    };
    bind(buyWithPointsButton, &RoomDecorationCategoryItemCard::Buy);
    bind(watchAdButton, &RoomDecorationCategoryItemCard::Watch);
    bind(selectButton, &RoomDecorationCategoryItemCard::Select);
    Refresh();
    if (canvasGroup) {
        engine::CanvasGroup* group = canvasGroup.get();
        engine::TweenManager::Kill(group);
        group->SetAlpha(0.f);
        engine::Ref<engine::CanvasGroup> g = group;
        engine::DO::To<float>([g] { return g ? g->alpha() : 1.f; },
                              [g](float a) {
                                  if (g) g->SetAlpha(a);
                              },
                              1.f, showDuration)
            .SetTarget(group);
    }
    engine::TweenManager::Kill(transform());
    transform()->SetLocalScale(Vector3::one * 0.94f);
    engine::DO::Scale(transform(), 1.f, showDuration).SetEase(engine::Ease::OutBack);
}

// Looks the item up anew on every use. A result that is not null also proves that the manager is
// set, which the callers rely on.
RoomDecorationItem* RoomDecorationCategoryItemCard::Item() const {
    return manager ? manager->TryFindItem(categoryId, itemId) : nullptr;
}

void RoomDecorationCategoryItemCard::Refresh() {
    RoomDecorationItem* item = Item();
    if (!item) return;
    // The two flags give three states: locked, unlocked and selected. Selected wins over unlocked
    // in the text and the badges.
    const bool u = manager->IsUnlocked(*item), s = manager->IsSelected(*item);
    if (iconImage) {
        iconImage->sprite = item->icon;
        iconImage->gameObject()->SetActive(item->icon != nullptr);
    }
    if (itemNameText) itemNameText->text = item->displayName;
    // A cost of 0 or less reads as "Free", and its button as "Unlock", though it still goes
    // through the normal purchase.
    if (priceText)
        priceText->text =
            item->pointCost <= 0 ? "Free" : engine::fmt::Int(item->pointCost) + " " + manager->CurrencyName();
    if (statusText) statusText->text = s ? "Selected" : u ? "Unlocked" : "Locked";
    if (lockedBadge) lockedBadge->SetActive(!u);
    if (unlockedBadge) unlockedBadge->SetActive(u && !s);
    if (selectedBadge) selectedBadge->SetActive(s);
    if (buyWithPointsButton) buyWithPointsButton->gameObject()->SetActive(!u);
    if (buyWithPointsButtonText)
        buyWithPointsButtonText->text = item->pointCost <= 0 ? "Unlock" : "Buy\n" + engine::fmt::Int(item->pointCost);
    if (watchAdButton) watchAdButton->gameObject()->SetActive(!u && item->unlockByRewardedVideo);
    if (watchAdButtonText) watchAdButtonText->text = "Watch Ad";
    if (selectButton) {
        // The select button replaces the buy button once the item is unlocked, and stays visible
        // but disabled while the item is selected.
        selectButton->gameObject()->SetActive(u);
        selectButton->SetInteractable(!s);
    }
    if (selectButtonText) selectButtonText->text = s ? "Selected" : "Select";
}

// Shakes when the purchase is refused or the item is gone, and redraws in both cases.
void RoomDecorationCategoryItemCard::Buy() {
    RoomDecorationItem* item = Item();
    if (!item || !manager->TryBuyWithPointsAndSelect(*item))
        Shake();
    else
        kit::Buzz(kit::Haptic::Success);
    Refresh();
}

void RoomDecorationCategoryItemCard::Watch() {
    RoomDecorationItem* item = Item();
    // Success here only means that the video was requested, so nothing is redrawn yet. When the
    // reward selects the item, OnDecorationChanged makes the panel refresh its cards.
    if (!item || !manager->TryUnlockWithRewardedAndSelect(*item)) Shake();
}

void RoomDecorationCategoryItemCard::Select() {
    RoomDecorationItem* item = Item();
    if (!item || !manager->SelectItem(*item)) Shake();
    Refresh();
}

void RoomDecorationCategoryItemCard::Shake() {
    // The true finishes running tweens at their end values instead of stopping them halfway. A
    // card still growing from Setup reaches full size, and a second shake starts from the resting
    // position instead of an offset one.
    engine::TweenManager::Kill(transform(), true);
    engine::DO::ShakePosition(transform(), 0.2f, 10.f, 12, 90.f, true);
    kit::Buzz(kit::Haptic::Warning);
}

}  // namespace games::roomdecoration
