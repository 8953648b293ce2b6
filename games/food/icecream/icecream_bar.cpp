/*
 * Runs the parlour's bottom bar and the state its choices change. A click on a category button
 * fades in that category's panel and fills it with pooled cards; a click on a card hands its data
 * back to the bar, which passes the choice to the game manager, the ice-cream machine or the wall
 * picture, then closes the panel. Panels, cards, canvases and sprites are matched by button index,
 * so those lists must keep the same order. The game manager holds the current cone, fruit and
 * sprinkle, and asks the bar which button is selected to decide which of them to keep. A separate
 * highlighter slides a marker to the clicked button, and small layout and render helpers close the
 * file.
 */
#include "games/food/icecream/icecream_bar.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/layout.h"
#include "games/food/icecream/icecream_touch.h"

namespace games::icecream {

using engine::GameObject;
using engine::Log;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;
namespace fmt = engine::fmt;

namespace {

// Fades only through a checked reference, since the image can be destroyed while the tween still
// runs. The image is also set as the tween's target, which is what lets FadeButtonSprite stop an
// older fade with one Kill on the image.
engine::Tween FadeImage(engine::Image* image, float alpha, float seconds) {
    engine::Ref<engine::Image> ref(image);
    return DO::Fade([ref] { return ref ? ref->color : engine::Color::white; },
                    [ref](engine::Color c) {
                        if (ref) ref->color = c;
                    },
                    alpha, seconds)
        .SetTarget(image);
}

// ChangeBackground uses this for both halves of its cross-fade. The sprite is the target, so
// killing by sprite stops the fade.
engine::Tween FadeSprite(engine::SpriteRenderer* sprite, float alpha, float seconds) {
    engine::Ref<engine::SpriteRenderer> ref(sprite);
    return DO::Fade([ref] { return ref ? ref->color : engine::Color::white; },
                    [ref](engine::Color c) {
                        if (ref) ref->color = c;
                    },
                    alpha, seconds)
        .SetTarget(sprite);
}

// Unlike the colour fades this one goes through SetAlpha, and reads 0 once the group is gone.
// PopUp and PopDown kill by group before they call it, so two fades never pull one panel's alpha
// both ways.
engine::Tween FadeGroup(engine::CanvasGroup* group, float alpha, float seconds) {
    engine::Ref<engine::CanvasGroup> ref(group);
    return DO::To<float>([ref] { return ref ? ref->alpha() : 0.f; },
                         [ref](float a) {
                             if (ref) ref->SetAlpha(a);
                         },
                         alpha, seconds)
        .SetTarget(group);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The length test comes first because the loop indexes b with a's length.
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed: tolower has undefined behaviour for a negative char,
    // which a non-ASCII byte can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string ColourText(const engine::Color& c) {
    return "RGBA(" + fmt::Fixed(c.r, 3) + ", " + fmt::Fixed(c.g, 3) + ", " + fmt::Fixed(c.b, 3) + ", " +
           fmt::Fixed(c.a, 3) + ")";
}

}  // namespace

// ---------------------------------------------------------------- manager

engine::Ref<GM_IceCream> GM_IceCream::Instance;

void GM_IceCream::Awake() {
    // A second manager destroys its own object and leaves Instance with the first one.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = Self<GM_IceCream>();
}

void GM_IceCream::OnDestroy() {
    // The check matters for such a duplicate: its destruction must not clear the reference to the
    // manager that stays.
    if (Instance.get() == this) Instance.reset();
}

// Settles the reset button before the cones, so that an empty cone list, which returns early,
// still leaves the button working.
void GM_IceCream::Start() {
    if (resetUIButton) resetUIButton->SetActive(false);
    // A negative value means no wait is pending. It is also the default for a missing key, so a
    // first run shows the button at once.
    const float wait = engine::PlayerPrefs::GetFloat(kResetButtonKey, -1.f);
    if (wait < 0.f) {
        ActiveButton();
    } else {
        Log::Error(fmt::Format("{0}", wait));
        WaitToActivate(wait);
    }
    if (AllCones.empty()) {
        Log::Warning("No cones found in the list.");
        return;
    }
    SetCurrentCone(AllCones[0].get());
    if (AllCones[0]) Log::Info("Start cone set to: " + AllCones[0]->gameObject()->name);
}

void GM_IceCream::WaitToActivate(float seconds) {
    // Cancelling first keeps a single pending call, so an earlier, shorter wait cannot bring the
    // button back too soon.
    CancelInvoke("ActiveButton");
    Invoke("ActiveButton", seconds, [this] { ActiveButton(); });
}

void GM_IceCream::ActiveButton() {
    if (resetUIButton) resetUIButton->SetActive(true);
    engine::PlayerPrefs::SetFloat(kResetButtonKey, -1.f);
}

void GM_IceCream::StartIceCream() {
    if (iceCreamMachine) iceCreamMachine->StartIceCream(iceCreamPrefab.get());
}

void GM_IceCream::ResetUIButtonFn() {
    if (resetUIButton) resetUIButton->SetActive(false);
    engine::PlayerPrefs::SetFloat(kResetButtonKey, kResetButtonReturnSeconds);
    ResetGameState();
    // The button comes back for the next ice cream; a new visit shows it at once (the reset stored -1).
    WaitToActivate(kResetButtonReturnSeconds);
}

// Puts the round back without loading the scene: first cone, no chosen fruit or sprinkle, machine
// reset, and everything under the mesh holder removed.
void GM_IceCream::ResetGameState() {
    if (!AllCones.empty()) SetCurrentCone(AllCones[0].get());
    currentFruitItem = nullptr;
    currentSprinkleItem = nullptr;
    // The cast gives null both for a missing machine and for one that does not implement
    // IResettable, so either is simply passed over.
    if (auto* resettable = dynamic_cast<IResettable*>(iceCreamMachine.get())) resettable->ResetState();
    if (GameObject* holder = iceCreamMeshHolder.get()) {
        engine::Transform* t = holder->transform();
        // Counting down keeps the remaining indices right even if a child leaves the list during
        // the loop.
        for (int i = t->childCount() - 1; i >= 0; --i) {
            GameObject* child = t->GetChild(i)->gameObject();
            child->SetActive(false);  // gone from touches and physics at once
            engine::Destroy(child);
        }
    }
    engine::PlayerPrefs::SetFloat(kResetButtonKey, -1.f);
    Log::Info("Game state has been reset without reloading the scene.");
}

// Shows one cone and hides the others in the list, then takes over its sprinkle pivot and puts its
// source transform into the cone's target pose. A null cone changes nothing, which lets callers
// pass a list entry unchecked.
void GM_IceCream::SetCurrentCone(Cone* cone) {
    if (!cone) return;
    // Choosing the cone already in use ends here, so its transform is not posed a second time.
    if (currentCone.get() == cone->gameObject()) return;
    for (const auto& c : AllCones)
        if (c && c->gameObject() != cone->gameObject() && c->gameObject()->activeSelf())
            c->gameObject()->SetActive(false);
    cone->gameObject()->SetActive(true);
    currentCone = cone->gameObject();
    currentSprinkleShowerPivot = cone->sprinkleShowerPivot;
    if (engine::Transform* source = cone->sourceTransform.get()) {
        source->SetLocalPosition(cone->targetPosition);
        source->SetLocalEulerAngles(cone->targetRotation);
        source->SetLocalScale(cone->targetScale);
    } else {
        Log::Warning("Cone '" + cone->gameObject()->name + "' has no sourceTransform assigned.");
    }
}

// Matches the name of the cone's game object, not a field of Cone, so a ConeItem's itemName must
// equal that object name apart from case. If two cones share a name, the first in the list wins.
void GM_IceCream::SetCurrentConeByName(const std::string& name) {
    for (const auto& c : AllCones) {
        if (!c || !SameIgnoringCase(c->gameObject()->name, name)) continue;
        SetCurrentCone(c.get());
        Log::Info("Current cone set to: " + name);
        return;
    }
    Log::Warning("Cone with name '" + name + "' not found in the list.");
}

// Keeps fruit and sprinkle from being chosen together: the selected category's own item survives
// and the other is cleared. Any other category, or no bar at all, clears both. UpdateButtonSprites
// calls this whenever the selected button changes.
void GM_IceCream::ValidateSelectionState() {
    BottomBarManager* bar = BottomBarManager::Instance.get();
    const int selected = bar ? bar->CurrentSelectedButton() : kNoButton;
    if (selected == static_cast<int>(BottomButtonType::Sprinkles)) {
        currentFruitItem = nullptr;
    } else if (selected == static_cast<int>(BottomButtonType::Fruits)) {
        currentSprinkleItem = nullptr;
    } else {
        currentFruitItem = nullptr;
        currentSprinkleItem = nullptr;
    }
}

// ---------------------------------------------------------------- cards

void BottomBarItemUI::OnEnable() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // Cards are switched on and off as the pool reuses them, so an old binding is removed before a
    // new one is added; otherwise one click could fire twice.
    if (binding_) button->onClick.RemoveListener(binding_);
    engine::Ref<BottomBarItemUI> self = Self<BottomBarItemUI>();
    binding_ = button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void BottomBarItemUI::OnDisable() {
    if (auto* button = GetComponent<engine::Button>(); button && binding_) button->onClick.RemoveListener(binding_);
    // Zero stands for no binding, and both OnEnable and OnDisable test for it before removing.
    binding_ = 0;
}

void BottomBarItemUI::Setup(BottomBarItemData* data) {
    // Stored before the icon check, so a card without an icon image still reports the right item
    // when clicked.
    currentData = data;
    if (!iconImage) {
        Log::Warning("iconImage is not assigned in BottomBarItemUI on: " + gameObject()->name);
        return;
    }
    iconImage->sprite = data ? data->icon : nullptr;
    // Only a BackgroundItem tints the icon; for other data the image keeps the colour it already
    // has.
    if (auto* background = dynamic_cast<BackgroundItem*>(data)) iconImage->color = background->bgImageColor;
}

void BottomBarItemUI::OnClick() {
    if (currentData && onItemClicked) onItemClicked(currentData.get());
}

// ---------------------------------------------------------------- bar

engine::Ref<BottomBarManager> BottomBarManager::Instance;

// Copies the settings and leaves out the run-time state, such as the card pool, the panel lists
// and the returning routines. Start builds those for each bar, so a copy never works on another
// bar's cards.
BottomBarManager::BottomBarManager(const BottomBarManager& o)
    : Behaviour(o),
      buttons(o.buttons),
      normalButtonSprites(o.normalButtonSprites),
      highlightedButtonSprites(o.highlightedButtonSprites),
      categories(o.categories),
      itemPrefabs(o.itemPrefabs),
      mainBackgroundImage(o.mainBackgroundImage),
      fadeOverlayImage(o.fadeOverlayImage),
      sortingOrderActive(o.sortingOrderActive),
      sortingOrderInactive(o.sortingOrderInactive),
      buttonHighlighter(o.buttonHighlighter) {}

void BottomBarManager::Awake() {
    // The first bar keeps the role. A later one is not destroyed here, it just does not become
    // Instance.
    if (!Instance) Instance = Self<BottomBarManager>();
}

void BottomBarManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Builds the per-button lists, empties each panel of its children, prepares a card for each item
// and connects the clicks. The other methods index these lists without creating them, so they rely
// on this having run.
void BottomBarManager::Start() {
    if (!buttonHighlighter) {
        auto found = engine::FindObjectsOfType<UIButtonHighlighter>(true);
        if (!found.empty()) buttonHighlighter = found[0];
    }
    GameObject* container = GameObject::Create("UI_ItemPoolContainer", transform());
    container->AddComponent<engine::RectTransform>();
    // The container is inactive, so whatever is parked under it stays hidden whatever its own
    // state.
    container->SetActive(false);
    poolContainer = container;

    const size_t n = buttons.size();
    // All per-button lists get one slot per button, even for a button without a panel, whose slots
    // stay null. That keeps one index valid across them all.
    scrollRects.assign(n, {});
    contentAreas.assign(n, {});
    contentCanvases.assign(n, {});
    contentGroups.assign(n, {});
    pooledItemsPerCategory.assign(n, {});
    returning_.assign(n, {});
    engine::Ref<BottomBarManager> self = Self<BottomBarManager>();
    for (size_t i = 0; i < n; ++i) {
        engine::Button* button = buttons[i].get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        engine::ScrollRect* scroll = button->GetComponentInChildren<engine::ScrollRect>(false);
        if (!scroll || !scroll->content) {
            button->onClick.AddListener([self, index] {
                if (self) self->OnButtonWithoutContentClicked(index);
            });
            // The null left in contentAreas is what OpenCategory later uses to tell this kind of
            // button from one with a panel.
            continue;
        }
        scrollRects[i] = scroll;
        engine::RectTransform* content = scroll->content.get();
        contentAreas[i] = content;
        contentToIndexMap[content->gameObject()] = index;
        // Must run backwards: DestroyImmediate shortens the child list at once, and counting up
        // would skip every second child.
        for (int c = content->transform()->childCount() - 1; c >= 0; --c)
            engine::DestroyImmediate(content->transform()->GetChild(c)->gameObject());
        if (auto* canvas = scroll->GetComponent<engine::Canvas>()) {
            // The panel needs its own sorting order, because ClickLock raises it while open and
            // ReturnCards lowers it again.
            canvas->overrideSorting = true;
            canvas->sortingOrder = sortingOrderInactive;
            contentCanvases[i] = canvas;
        }
        auto* group = scroll->GetComponent<engine::CanvasGroup>();
        if (!group) group = scroll->gameObject()->AddComponent<engine::CanvasGroup>();
        // The panel starts transparent and deaf to input, the same state PopDown leaves it in, so
        // PopUp can treat first and later openings alike.
        group->SetAlpha(0.f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        contentGroups[i] = group;
        if (engine::Image* image = button->image()) image->color.a = 1.f;
        // The category list may be shorter than the button list or hold a null; both count as zero
        // cards.
        const int count = i < categories.size() && categories[i] ? static_cast<int>(categories[i]->items.size()) : 0;
        for (int k = 0; k < count; ++k) MakeCard(index, k, container->transform());
        button->onClick.AddListener([self, index] {
            if (self) self->OnButtonClicked(index);
        });
    }
}

// Makes one card, adds it to the category's pool and returns it switched off, or returns null when
// there is no prefab. The name joins category and serial: "Cones" with serial 2 gives
// "Cones_Item_2".
GameObject* BottomBarManager::MakeCard(int index, int serial, engine::Transform* parent) {
    if (!itemPrefabs) return nullptr;
    GameObject* card = engine::Instantiate(itemPrefabs->gameObject(), parent);
    const std::string category =
        index < static_cast<int>(categories.size()) && categories[index] ? categories[index]->categoryName : "";
    card->name = fmt::Format("{0}_Item_{1}", category, serial);
    // PopulateItems takes an inactive card to be a free one, so a new card must start inactive.
    card->SetActive(false);
    pooledItemsPerCategory[index].emplace_back(card);
    return card;
}

float BottomBarManager::FadeSeconds(int index) const {
    const int count = index < static_cast<int>(categories.size()) && categories[index]
                          ? static_cast<int>(categories[index]->items.size())
                          : 0;
    // Fuller panels fade more slowly, up to a limit: 8 items give 0.2 + 0.12 = 0.32 seconds, and
    // from 20 items on it stays at 0.5.
    return std::min(0.2f + 0.015f * count, 0.5f);
}

void BottomBarManager::OnButtonClicked(int index) {
    if (isClickLocked) return;
    StartCoroutine(ClickLock(index));
}

// Carries out one click and keeps the buttons disabled for 0.4 seconds, so that a fast second
// click cannot start another change while the panels are still moving.
engine::Routine BottomBarManager::ClickLock(int index) {
    isClickLocked = true;
    for (const auto& b : buttons)
        if (b) b->SetInteractable(false);
    engine::RectTransform* content = contentAreas[index].get();
    // A click on the open panel's own button closes it. The selection is left alone, so the chosen
    // fruit or sprinkle survives the closing.
    if (content && content == currentActiveContent.get()) {
        PopDown(content);
        currentActiveContent = nullptr;
    } else {
        if (currentActiveContent) PopDown(currentActiveContent.get());
        currentActiveContent = content;
        PopUp(content);
        // Raised after PopUp, which has stopped any return still running for this panel; such a
        // return would lower the order again at its end.
        if (contentCanvases[index]) contentCanvases[index]->sortingOrder = sortingOrderActive;
        UpdateButtonSprites(index);
    }
    co_await engine::WaitForSeconds(0.4f);
    for (const auto& b : buttons)
        if (b) b->SetInteractable(true);
    isClickLocked = false;
}

void BottomBarManager::OnButtonWithoutContentClicked(int index) {
    Log::Info(fmt::Format("Button {0} clicked \xE2\x80\x94 no content area (custom behavior can go here).", index));
    if (currentActiveContent) PopDown(currentActiveContent.get());
    currentActiveContent = nullptr;
    UpdateButtonSprites(index);
}

// Lets code open a category along the same path as a click, so a call made during the click lock
// is ignored and one for the open category closes it. An index outside the button list does
// nothing.
void BottomBarManager::OpenCategory(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return;
    if (contentAreas[index])
        OnButtonClicked(index);
    else
        OnButtonWithoutContentClicked(index);
}

// Unlike a click on the open button, this also forgets the selection, so the next click on that
// button passes the same-index check in UpdateButtonSprites. With no panel open it changes
// nothing.
void BottomBarManager::CloseActivePopUp() {
    if (!currentActiveContent) return;
    PopDown(currentActiveContent.get());
    currentActiveContent = nullptr;
    currentSelectedButton = kNoButton;
}

// Fills a panel from its category's pool: cards still out go back first, then each item takes the
// first free card in order.
void BottomBarManager::PopulateItems(int index) {
    auto& cards = pooledItemsPerCategory[index];
    for (const auto& card : cards)
        if (card && card->activeSelf()) {
            card->transform()->SetParent(poolContainer->transform(), false);
            card->SetActive(false);
        }
    BottomBarCategory* category = index < static_cast<int>(categories.size()) ? categories[index].get() : nullptr;
    if (!category) return;
    engine::RectTransform* content = contentAreas[index].get();
    engine::Ref<BottomBarManager> self = Self<BottomBarManager>();
    for (const auto& item : category->items) {
        GameObject* card = nullptr;
        for (const auto& c : cards)
            if (c && !c->activeSelf()) {
                card = c.get();
                break;
            }
        // The pool grows when items outnumber cards. MakeCard appends to the very list that cards
        // refers to, which is fine here because the search loop over it has already ended.
        if (!card) card = MakeCard(index, static_cast<int>(cards.size()), content->transform());
        // A null means there is no prefab, and the remaining items would fail the same way.
        if (!card) return;
        card->transform()->SetParent(content->transform(), false);
        card->SetActive(true);
        if (auto* ui = card->GetComponent<BottomBarItemUI>()) {
            ui->Setup(item.get());
            // Set on every refill, as a reused card may carry another item's data. The bar is held
            // by a checked reference, so a card that outlives it does nothing when clicked.
            ui->AssignClickCallback([self](BottomBarItemData* data) {
                if (self) self->OnItemClicked(data);
            });
        }
    }
}

void BottomBarManager::PopUp(engine::RectTransform* content) {
    if (!content) return;
    auto it = contentToIndexMap.find(content->gameObject());
    if (it == contentToIndexMap.end()) return;
    const int index = it->second;
    // A return still under way would take cards out of the refilled panel.
    if (returning_[index].running()) StopCoroutine(returning_[index]);
    returning_[index] = {};
    PopulateItems(index);
    OnCategoryPopUp.Invoke(index, content->gameObject());
    if (engine::CanvasGroup* group = contentGroups[index].get()) {
        // A closing fade may still be running from PopDown and would fight the opening one.
        engine::TweenManager::Kill(group);
        FadeGroup(group, 1.f, FadeSeconds(index));
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // Scrolled only after the cards are in, so the position applies to the filled panel.
    if (engine::ScrollRect* scroll = scrollRects[index].get()) scroll->SetVerticalNormalizedPosition(0.f);
}

void BottomBarManager::PopDown(engine::RectTransform* content) {
    if (!content) return;
    auto it = contentToIndexMap.find(content->gameObject());
    if (it == contentToIndexMap.end()) return;
    const int index = it->second;
    if (engine::CanvasGroup* group = contentGroups[index].get()) {
        // Input goes off before the fade starts: the cards are still there and visible for a
        // while, and must not take clicks on their way out.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        engine::TweenManager::Kill(group);
        FadeGroup(group, 0.f, FadeSeconds(index));
    }
    if (returning_[index].running()) StopCoroutine(returning_[index]);
    // The routine is kept so that PopUp can stop it when the panel is opened again before the last
    // card is back.
    returning_[index] = StartCoroutine(ReturnCards(index));
}

// Parks the shown cards one at a time from the last to the first, 0.02 seconds apart, so 10 cards
// take about 0.2 seconds.
engine::Routine BottomBarManager::ReturnCards(int index) {
    auto& cards = pooledItemsPerCategory[index];
    for (int k = static_cast<int>(cards.size()) - 1; k >= 0; --k) {
        GameObject* card = cards[k].get();
        if (!card || !card->activeInHierarchy()) continue;
        card->transform()->SetParent(poolContainer->transform(), false);
        card->SetActive(false);
        co_await engine::WaitForSeconds(0.02f);
    }
    // Reached only if no PopUp has stopped the routine. The order drops after the last card has
    // gone, so the panel stays in front while it empties, and listeners hear of the closing at the
    // same point.
    if (contentCanvases[index]) contentCanvases[index]->sortingOrder = sortingOrderInactive;
    OnCategoryPopDown.Invoke(index, contentAreas[index] ? contentAreas[index]->gameObject() : nullptr);
}

// Counts the active children of the panel itself. Cards already returned hang under the pool
// container and so are not counted; a bad index or a button without a panel gives 0.
int BottomBarManager::CardsShown(int index) const {
    if (index < 0 || index >= static_cast<int>(contentAreas.size()) || !contentAreas[index]) return 0;
    int n = 0;
    engine::Transform* t = contentAreas[index]->transform();
    for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

// Finds the item's kind by casting and applies it: colour to the machine, sprinkle, fruit or cone
// to the game manager, background to the wall. The manager may be missing; the button icon and the
// closing of the panel still follow.
void BottomBarManager::OnItemClicked(BottomBarItemData* item) {
    if (!item) return;
    Log::Info("Clicked on item: " + item->gameObject()->name);
    GM_IceCream* gm = GM_IceCream::Instance.get();
    if (auto* colour = dynamic_cast<IceCreamColorItem*>(item)) {
        ChangeIceCreamColor(colour->iceCreamColor);
        Log::Info("Clicked on ice cream color: " + ColourText(colour->iceCreamColor));
    } else if (auto* sprinkle = dynamic_cast<SprinkleItem*>(item)) {
        if (gm) gm->currentSprinkleItem = sprinkle->sprinklePrefab;
        UpdateButtonSpriteWithCustomIcon(static_cast<int>(BottomButtonType::Sprinkles), sprinkle->icon);
        Log::Info("Clicked on sprinkle item: " + sprinkle->itemName);
    } else if (auto* cone = dynamic_cast<ConeItem*>(item)) {
        if (gm) gm->SetCurrentConeByName(cone->itemName);
        Log::Info("Clicked on cone item: " + cone->itemName);
    } else if (auto* background = dynamic_cast<BackgroundItem*>(item)) {
        ChangeBackground(background);
    } else if (auto* fruit = dynamic_cast<FruitItem*>(item)) {
        if (gm) gm->currentFruitItem = fruit->fruitPrefab;
        UpdateButtonSpriteWithCustomIcon(static_cast<int>(BottomButtonType::Fruits), fruit->icon);
        Log::Info("Clicked on fruit item: " + fruit->itemName);
    }
    // Any choice closes the panel but keeps the button selected, so ValidateSelectionState does
    // not clear the fruit or sprinkle just picked.
    if (currentActiveContent) {
        PopDown(currentActiveContent.get());
        currentActiveContent = nullptr;
    }
}

void BottomBarManager::ChangeIceCreamColor(const engine::Color& colour) {
    if (GM_IceCream* gm = GM_IceCream::Instance.get())
        if (gm->iceCreamMachine) gm->iceCreamMachine->currentIceCreamColor = colour;
}

// Cross-fades two sprites over half a second: the cover takes the old picture at full alpha, the
// background takes the new one at alpha 0, and they swap. If either renderer or the new picture is
// missing, nothing changes.
void BottomBarManager::ChangeBackground(BackgroundItem* item) {
    engine::SpriteRenderer* background = mainBackgroundImage.get();
    engine::SpriteRenderer* cover = fadeOverlayImage.get();
    if (!background || !cover || !item || !item->backgroundImage) return;
    // Stops an earlier change first. Its fades would fight the new ones, and its completion would
    // switch the cover off in the middle of this one.
    engine::TweenManager::Kill(background);
    engine::TweenManager::Kill(cover);
    // The old sprite must be copied to the cover before the background gets its new one below.
    cover->SetSprite(background->sprite());
    cover->color = engine::Color::white;
    cover->gameObject()->SetActive(true);
    background->SetSprite(item->backgroundImage);
    background->color = engine::Color(1, 1, 1, 0);
    engine::Ref<engine::SpriteRenderer> coverRef(cover);
    DO::NewSequence()
        .Append(FadeSprite(background, 1.f, 0.5f))
        .Join(FadeSprite(cover, 0.f, 0.5f))
        .SetTarget(background)
        .OnComplete([coverRef] {
            if (coverRef) coverRef->gameObject()->SetActive(false);
        });
    const std::string name = item->backgroundImage->texture() ? item->backgroundImage->texture()->name : item->itemName;
    Log::Info("Background changed to: " + name);
}

void BottomBarManager::UpdateButtonSprites(int index) {
    if (currentSelectedButton == index) return;
    // Set before the call to ValidateSelectionState at the end, which asks the bar for the
    // selected button.
    currentSelectedButton = index;
    for (size_t j = 0; j < buttons.size(); ++j) {
        engine::Image* image = buttons[j] ? buttons[j]->image() : nullptr;
        if (!image) continue;
        const auto& list = static_cast<int>(j) == index ? highlightedButtonSprites : normalButtonSprites;
        // A short list or an empty entry leaves that button's picture as it is.
        if (j >= list.size() || !list[j]) continue;
        if (image->sprite != list[j]) FadeButtonSprite(image, list[j], 0.2f);
    }
    if (GM_IceCream* gm = GM_IceCream::Instance.get()) gm->ValidateSelectionState();
}

void BottomBarManager::UpdateButtonSpriteWithCustomIcon(int index, std::shared_ptr<engine::Sprite> sprite) {
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !sprite || !buttons[index]) return;
    if (engine::Image* image = buttons[index]->image()) FadeButtonSprite(image, sprite, 0.25f);
    // The icon replaces both the plain and the chosen sprite, otherwise the next
    // UpdateButtonSprites would put the old picture back.
    if (index < static_cast<int>(normalButtonSprites.size())) normalButtonSprites[index] = sprite;
    if (index < static_cast<int>(highlightedButtonSprites.size())) highlightedButtonSprites[index] = sprite;
}

void BottomBarManager::FadeButtonSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite, float duration) {
    if (!image || !sprite) return;
    engine::Ref<engine::Image> ref(image);
    // Must come before the new fades are made, since they carry the same target and would be
    // killed too.
    engine::TweenManager::Kill(image);
    // The sprite changes while the image is fully transparent, so no jump is seen. A duration of
    // 0.2 gives 0.1 seconds out, the swap, then 0.1 seconds in.
    DO::NewSequence()
        .Append(FadeImage(image, 0.f, duration * 0.5f))
        .AppendCallback([ref, sprite] {
            if (ref) ref->sprite = sprite;
        })
        .Append(FadeImage(image, 1.f, duration * 0.5f))
        .SetTarget(image);
}

// ---------------------------------------------------------------- highlight

UIButtonHighlighter::UIButtonHighlighter(const UIButtonHighlighter& o)
    : Behaviour(o),
      buttons(o.buttons),
      customHighlightSizes(o.customHighlightSizes),
      positionOffsets(o.positionOffsets),
      highlightImage(o.highlightImage),
      highlightColorImage(o.highlightColorImage),
      moveDuration(o.moveDuration),
      fadeDuration(o.fadeDuration),
      moveEase(o.moveEase),
      targetColor(o.targetColor),
      clickCooldown(o.clickCooldown) {}

void UIButtonHighlighter::Start() {
    if (highlightColorImage) highlightColorImage->color = engine::Color(1, 1, 1, 0);
    if (highlightImage && highlightImage->parent())
        parentRect_ = engine::RectTransform::Of(highlightImage->parent()->gameObject());
    buttonRects_.clear();
    engine::Ref<UIButtonHighlighter> self = Self<UIButtonHighlighter>();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A missing button still adds a null entry, so buttonRects_ keeps the same indices as
        // buttons.
        buttonRects_.emplace_back(buttons[i] ? engine::RectTransform::Of(buttons[i].get()) : nullptr);
        if (!buttons[i]) continue;
        const int index = static_cast<int>(i);
        buttons[i]->onClick.AddListener([self, index] {
            if (self) self->ToggleHighlight(index);
        });
    }
}

// Moves the highlight to a button; it never hides it. A click on the button already lit changes
// nothing.
void UIButtonHighlighter::ToggleHighlight(int index) {
    const double now = engine::Time::realtimeSinceStartup();
    if (now - lastClickTime < clickCooldown) return;
    // Stored before the same-button check, so a click without effect starts the cooldown as well.
    // Real time is used, so the cooldown does not depend on the game's time scale.
    lastClickTime = now;
    if (index == lastSelectedIndex && isHighlightVisible) return;
    MoveHighlightToButton(index);
    lastSelectedIndex = index;
    isHighlightVisible = true;
}

void UIButtonHighlighter::ToggleCurrentHighlight() {
    // Has an effect only once the highlight has been hidden, when it brings it back to the last
    // button. A negative index means no button has been chosen yet.
    if (lastSelectedIndex >= 0) ToggleHighlight(lastSelectedIndex);
}

// Turns the button's world position into an anchored position for the highlight, then slides and
// resizes it there in one sequence. A bad index, a missing button or no highlight image leaves
// everything as it is.
void UIButtonHighlighter::MoveHighlightToButton(int index) {
    if (index < 0 || index >= static_cast<int>(buttonRects_.size()) || !buttonRects_[index] || !highlightImage) return;
    // An unfinished slide has to end first, or two tweens would write the same position and size.
    if (moveTween.IsActive()) moveTween.Kill(true);
    if (engine::Image* colour = highlightColorImage.get()) {
        colour->color = engine::Color(1, 1, 1, 0);
        FadeImage(colour, 1.f, fadeDuration);
    }
    engine::RectTransform* highlight = highlightImage.get();
    const Vector3 world = buttonRects_[index]->position();
    Vector3 local = parentRect_ ? parentRect_->InverseTransformPoint(world) : world;
    Vector2 target(local.x, local.y);
    // The anchored position counts from the anchors' reference point in the parent, not its pivot.
    if (parentRect_) {
        const engine::Rect r = parentRect_->rect();
        const Vector2 anchor = highlight->anchorMin();
        // Example: a parent rect with x -400, y -60, width 800 and height 120, and an anchor of
        // (0.5, 0), has its reference point at (0, -60), so a local (100, -20) becomes (100, 40).
        // Only anchorMin is used, which assumes both anchors meet in one point.
        target -= Vector2(r.x + r.width * anchor.x, r.y + r.height * anchor.y);
    }
    if (index < static_cast<int>(positionOffsets.size())) target += positionOffsets[index];
    // Without a custom size for this button the highlight keeps its present one.
    const Vector2 size =
        index < static_cast<int>(customHighlightSizes.size()) ? customHighlightSizes[index] : highlight->sizeDelta();
    engine::Ref<engine::RectTransform> ref(highlight);
    engine::Ref<engine::Image> colourRef(highlightColorImage.get());
    const engine::Color to = targetColor;
    const float fade = fadeDuration;
    moveTween = DO::NewSequence()
                    .Append(DO::To<Vector2>([ref] { return ref ? ref->anchoredPosition() : Vector2(); },
                                            [ref](Vector2 v) {
                                                if (ref) ref->SetAnchoredPosition(v);
                                            },
                                            target, moveDuration)
                                .SetEase(moveEase))
                    .Join(DO::To<Vector2>([ref] { return ref ? ref->sizeDelta() : Vector2(); },
                                          [ref](Vector2 v) {
                                              if (ref) ref->SetSizeDelta(v);
                                          },
                                          size, moveDuration)
                              .SetEase(moveEase))
                    .SetTarget(highlight);
    // Appended rather than joined, so the tint towards the target colour starts only when the
    // slide and resize are over.
    if (colourRef)
        moveTween.Append(DO::Color([colourRef] { return colourRef ? colourRef->color : engine::Color::white; },
                                   [colourRef](engine::Color c) {
                                       if (colourRef) colourRef->color = c;
                                   },
                                   to, fade));
}

// Stops the slide and fades the colour image out. The highlight counts as visible until that fade
// is complete; with no colour image there is nothing to wait for and the flag drops at once.
void UIButtonHighlighter::HideHighlight() {
    moveTween.Kill();
    engine::Ref<UIButtonHighlighter> self = Self<UIButtonHighlighter>();
    if (engine::Image* colour = highlightColorImage.get()) {
        FadeImage(colour, 0.f, fadeDuration).OnComplete([self] {
            if (self) self->isHighlightVisible = false;
        });
    } else {
        isHighlightVisible = false;
    }
}

// ---------------------------------------------------------------- scroll view, height tween, render order

void CustomScrollRect::SetStaticBackground(engine::RectTransform* background) {
    staticBackground = background;
    UpdateStaticBGSize(true);
}

void CustomScrollRect::OnEnable() {
    ScrollRect::OnEnable();
    ApplyDefaultSettings();
    UpdateStaticBGSize(true);
}

// Pins the content to the bottom: vertical pivot and anchors go to 0, so it grows upwards as cards
// are added. The horizontal values are kept as they were set.
void CustomScrollRect::ApplyDefaultSettings() {
    engine::RectTransform* c = content.get();
    if (!c) return;
    c->SetPivot(Vector2(c->pivot().x, 0.f));
    c->SetAnchorMin(Vector2(c->anchorMin().x, 0.f));
    c->SetAnchorMax(Vector2(c->anchorMax().x, 0.f));
    c->SetAnchoredPosition(Vector2(0, 0));
    SetVerticalNormalizedPosition(0.f);
}

void CustomScrollRect::UpdateStaticBGSize(bool force) {
    // Pending layout has to be applied first, or the content's rect could still hold its old size.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* bg = staticBackground.get();
    engine::RectTransform* c = content.get();
    if (!bg || !c) return;
    const Vector2 size = c->rect().size();
    // Without force, a difference under 0.00001 on both axes counts as no change.
    if (!force && std::fabs(size.x - lastContentSize.x) < 1e-5f && std::fabs(size.y - lastContentSize.y) < 1e-5f)
        return;
    bg->SetSizeDelta(size);
    bg->SetAnchoredPosition(c->anchoredPosition());
    bg->SetPivot(c->pivot());
    lastContentSize = size;
}

void CustomScrollRect::Update() {
    engine::RectTransform* c = content.get();
    if (!c) return;
    const Vector2 size = c->rect().size();
    // Watches the size only, so scrolling does not move the background. The comparison is already
    // made here, hence the forced call.
    if (std::fabs(size.x - lastContentSize.x) >= 1e-5f || std::fabs(size.y - lastContentSize.y) >= 1e-5f)
        UpdateStaticBGSize(true);
}

// Measures the preferred height each frame and, when it changes, tweens the rect to it at
// unchanged width instead of jumping.
void TweenedContentSizeFitter::LateUpdate() {
    engine::RectTransform* rt = engine::RectTransform::Of(gameObject());
    if (!rt) return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    const float height = engine::LayoutUtility::GetPreferredHeight(rt);
    // Compares with the last target, not with the height on screen. If the target goes from 200 to
    // 260, one tween starts and the next frames find 260 equal to 260 and return; a test against
    // the moving height would restart it each frame.
    if (engine::Mathf::Approximately(height, previousHeight)) return;
    // A tween towards an older target is dropped, and the new one goes on from the height reached
    // so far.
    engine::TweenManager::Kill(rt);
    engine::Ref<engine::RectTransform> ref(rt);
    DO::To<Vector2>([ref] { return ref ? ref->sizeDelta() : Vector2(); },
                    [ref](Vector2 v) {
                        if (ref) ref->SetSizeDelta(v);
                    },
                    Vector2(rt->sizeDelta().x, height), tweenDuration)
        .SetEase(ease)
        .SetTarget(rt);
    previousHeight = height;
}

// Applies the order twice: as the renderer's sorting layer and order, and as an offset on the
// material's render queue, where an order of 5 gives Transparent + 5. Without a material the
// renderer's part still holds.
void MeshRendererOrder_Debug::ApplySettings() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        Log::Error("[MeshRendererOrder] MeshRenderer not found!");
        return;
    }
    renderer->SetSortingLayerName(sortingLayerName);
    renderer->sortingOrder = orderInLayer;
    std::shared_ptr<engine::Material> m = renderer->material();
    if (!m) {
        Log::Warning("[MeshRendererOrder] Material is null!");
        return;
    }
    m->SetRenderQueue(engine::RenderQueue::Transparent + orderInLayer);
}

}  // namespace games::icecream
