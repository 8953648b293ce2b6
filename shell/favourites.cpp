/*
 * Turns a long press on a game tile into a saved favourite and a copy of the tile in the
 * favourites list. ButtonLongPress times the hold and calls fun, which saves a preference and asks
 * FavouriteManager for the copy; a hold on the copy shows a close mark instead, and ClosePressed
 * undoes both. Tile, copy and preference are tied together by the tile's object name alone, so a
 * copy must keep that name. The rest sets up category and featured tiles and builds the marks and
 * the favourites screen, which starts hidden.
 */
#include "shell/favourites.h"

#include <algorithm>

#include "engine/assets/shapes.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "shell/catalogue.h"
#include "shell/game_item_ui.h"
#include "shell/home_icons.h"
#include "shell/home_panels.h"
#include "shell/localization_manager.h"
#include "shell/ui_manager.h"

namespace shell {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Vector3;

namespace {

// The object name is the whole identity of a favourite: renaming a tile would lose its saved
// state.
std::string FavouriteKey(const std::string& gameName) { return gameName + ButtonLongPress::kFavouriteSuffix; }

void PopIn(GameObject* go, float scale, float seconds) {
    if (!go) return;
    engine::Transform* t = go->transform();
    // Starting from zero width and height replays the whole pop each time, even if an earlier one
    // left the object at full size. The depth scale is kept.
    t->SetLocalScale(Vector3(0, 0, t->localScale().z));
    go->SetActive(true);
    engine::DO::Scale(t, Vector3(scale, scale, t->localScale().z), seconds).SetEase(engine::Ease::OutElastic);
}

void Hide(const Ref<GameObject>& go) {
    if (go) go->SetActive(false);
}

// The box is filed under the tile's name through UIManager when there is one, otherwise directly
// in the shared map, where a tile without a box is skipped.
void RegisterGiftBox(const std::string& name, GameItemUI* copy) {
    if (UIManager* ui = UIManager::ins.get())
        ui->RegisterGameObject(name, copy->RewardGiftBox.get());
    else if (copy->RewardGiftBox)
        GameItemUI::gameObjectsByName[name].push_back(copy->RewardGiftBox);
}

}  // namespace

// ---------------------------------------------------------------- press handling

GameItemUI* ButtonLongPress::tileItem() const { return GetComponentInParent<GameItemUI>(true); }

void ButtonLongPress::Awake() {
    // The listeners below hold references and test them before use, because they can be called
    // after this component or its tile has been destroyed.
    Ref<ButtonLongPress> self = this;
    if (GameItemUI* item = tileItem()) {
        // Entries made in code (no press at all) are not taps to filter.
        item->longPressReady = [self] { return !self || self->isReady || !self->longPressFired_; };
        // Clearing first leaves exactly one listener here, so one hold calls fun once.
        onLongPress.RemoveAllListeners();
        Ref<GameObject> tile = item->gameObject();
        onLongPress.AddListener([self, tile] {
            if (self && tile) self->fun(tile.get());
        });
    }
    if (close)
        if (auto* button = close->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self] {
                if (self) self->ClosePressed();
            });
        }
}

// The marks are hidden with the tile, so it does not come back still showing a heart or a close
// button.
void ButtonLongPress::OnDisable() {
    Hide(heart);
    Hide(close);
}

// Starts the hold timer and resets the state of the previous press. Until the timer fires, isReady
// is true and longPressFired_ is false, so a short press passes the tile's longPressReady filter
// as a tap.
void ButtonLongPress::OnPointerDown(engine::PointerEventData&) {
    clickedObj = gameObject();
    Invoke("OnLongPress", holdTime, [this] { OnLongPress(); });
    held = false;
    isReady = true;
    longPressFired_ = false;
}

void ButtonLongPress::OnPointerUp(engine::PointerEventData&) {
    CancelInvoke("OnLongPress");
    // OnLongPress has set held if the timer fired before the release, and the release then does
    // not count as a click.
    if (!held) onClick.Invoke();
}

// Sliding off the tile abandons the hold, so a drag does not turn into a long press.
void ButtonLongPress::OnPointerExit(engine::PointerEventData&) { CancelInvoke("OnLongPress"); }

void ButtonLongPress::OnLongPress() {
    isReady = false;
    longPressFired_ = true;
    // OnPointerDown has reset held, so this yields true: !(flag && false). Without that reset a
    // second long press would find both true and turn them false, and its release would count as a
    // click.
    flag = held = !(flag && held);
    onLongPress.Invoke();
}

void ButtonLongPress::fun(GameObject* tile) {
    if (!engine::IsAlive(tile)) return;
    const std::string name = tile->name;
    // An existing favourite stops here, which prevents a second copy and a second heart.
    if (engine::PlayerPrefs::GetInt(FavouriteKey(name)) == 1) return;
    // Saved before the copy is attempted, so the favourite is kept even when there is no list to
    // show it in.
    engine::PlayerPrefs::SetInt(FavouriteKey(name), 1);
    engine::PlayerPrefs::Save();
    // The heart becomes active before the tile is cloned, so the copy starts with a visible heart
    // of its own. That is why the copy's heart is handled separately below.
    PopIn(heart.get(), 1.f, kPopSeconds);

    FavouriteManager* manager = FavouriteManager::ins.get();
    GameItemUI* item = tile->GetComponent<GameItemUI>();
    GameObject* copy = manager && item ? manager->MakeCopy(item) : nullptr;
    if (!copy) Log::Warning("[Favourites] no favourites list; " + name + " is saved but gets no copy now");
    Ref<ButtonLongPress> copyPress = copy ? copy->GetComponentInChildren<ButtonLongPress>(true) : nullptr;
    if (copyPress && copyPress->heart) engine::TweenManager::Kill(copyPress->heart->transform());

    Ref<ButtonLongPress> self = this;
    // Both hearts go once the pop has had its time. The copy may have been closed or this tile
    // destroyed in the meantime, hence the test on each reference.
    Invoke("HideHeart", kPopSeconds, [self, copyPress] {
        if (copyPress) Hide(copyPress->heart);
        if (self && self->heart) {
            engine::TweenManager::Kill(self->heart->transform());
            self->heart->SetActive(false);
        }
    });
}

// The copy's answer to a long press: its close mark pops in after a short delay. Nothing is
// removed until that mark is pressed.
void ButtonLongPress::UnFavOnLongPress() {
    Ref<ButtonLongPress> self = this;
    Invoke("ShowClose", kCloseDelaySeconds, [self] {
        if (self) PopIn(self->close.get(), kCloseScale, kPopSeconds);
    });
}

void ButtonLongPress::ClosePressed() {
    // On a copy this finds the copy's own root, whose name gives the preference key. Without a
    // tile above it, the component's own object is used.
    GameItemUI* item = tileItem();
    GameObject* copy = item ? item->gameObject() : gameObject();
    engine::PlayerPrefs::SetInt(FavouriteKey(copy->name), 0);
    engine::PlayerPrefs::Save();
    if (FavouriteManager* manager = FavouriteManager::ins.get()) {
        auto& list = manager->listOfFavouriteGames;
        // The entry is taken out by hand because the copy is still alive here and Prune would keep
        // it. Removing the last favourite thus leaves an empty list, and UpdateBackground shows
        // the hint at once.
        list.erase(
            std::remove_if(list.begin(), list.end(), [copy](const Ref<GameObject>& c) { return c.get() == copy; }),
            list.end());
        manager->UpdateBackground();
    }
    // Comes last, since the name and the pointer are used above. The original tile is untouched
    // and can be made a favourite again, its preference now being 0.
    engine::Destroy(copy);
}

// ---------------------------------------------------------------- the list

Ref<FavouriteManager> FavouriteManager::ins;

void FavouriteManager::Awake() { ins = this; }

void FavouriteManager::OnDestroy() {
    // If another manager has taken over ins since, it must stay registered.
    if (ins.get() != this) return;
    ins = nullptr;
}

void FavouriteManager::Prune() {
    // A reference tests false once its object is destroyed, so this drops copies that were removed
    // by other means than ClosePressed.
    std::erase_if(listOfFavouriteGames, [](const Ref<GameObject>& c) { return !c; });
}

void FavouriteManager::UpdateBackground() {
    Prune();
    if (NoGameInFavouriteBg) NoGameInFavouriteBg->SetActive(listOfFavouriteGames.empty());
}

bool FavouriteManager::Contains(const std::string& gameName) const {
    // Dead references can remain between prunes, so each one is tested before its name is read.
    return std::any_of(listOfFavouriteGames.begin(), listOfFavouriteGames.end(),
                       [&](const Ref<GameObject>& c) { return c && c->name == gameName; });
}

GameObject* FavouriteManager::Container() const {
    // The scroll list's content takes precedence over the manager's own. If neither is set the
    // result is null and MakeCopy gives up.
    if (ScrollListController* list = ScrollListController::ins.get(); list && list->FavouriteListContent)
        return list->FavouriteListContent.get();
    return content.get();
}

// Clones the tile into the favourites container and rewires the clone to act for itself. It
// neither looks for an earlier copy nor touches the preference; fun checks and saves that before
// calling. A clone without a GameItemUI is returned but does not enter the list.
GameObject* FavouriteManager::MakeCopy(GameItemUI* tile) {
    GameObject* container = Container();
    if (!tile || !container) return nullptr;
    GameObject* copyGo = engine::Instantiate(tile->gameObject(), container->transform());
    if (!copyGo) return nullptr;
    // The name must match exactly, as the preference key, Contains and the gift box registration
    // all go by it.
    copyGo->name = tile->gameObject()->name;
    auto* copy = copyGo->GetComponent<GameItemUI>();
    if (!copy) return copyGo;
    RegisterGiftBox(copyGo->name, copy);
    // Copied listeners still call the original tile: the copy answers for itself.
    Ref<GameItemUI> self = copy;
    if (auto* press = copyGo->GetComponentInChildren<ButtonLongPress>(true)) {
        // Replaces the listener that would make a favourite with the one that offers removal.
        press->onLongPress.RemoveAllListeners();
        Ref<ButtonLongPress> pressRef = press;
        press->onLongPress.AddListener([pressRef] {
            if (pressRef) pressRef->UnFavOnLongPress();
        });
    }
    // The hint for an empty list is not refreshed here; FavouriteScreenShown does that when the
    // screen is next enabled.
    listOfFavouriteGames.push_back(copyGo);
    if (copy->actionButton) {
        copy->actionButton->onClick.RemoveAllListeners();
        copy->actionButton->onClick.AddListener([self] {
            if (self) self->ActivatePrefab();
        });
    }
    if (copy->giftBoxButton) {
        copy->giftBoxButton->onClick.RemoveAllListeners();
        copy->giftBoxButton->onClick.AddListener([self] {
            if (self) self->ShowMisteryPanel();
        });
    }
    return copyGo;
}

GameObject* FavouriteManager::DuplicateObjectInFavourite(GameItemUI* tile, bool isPackage) {
    GameObject* copyGo = MakeCopy(tile);
    auto* copy = copyGo ? copyGo->GetComponent<GameItemUI>() : nullptr;
    if (!copy) {
        if (tile) Log::Warning("[Favourites] no favourites container; " + tile->gameObject()->name + " gets no copy");
        return copyGo;
    }
    copy->url = tile->url;
    // For a packaged game the copy joins the tiles filed under the same url in the bundle cache.
    // Using find means that a url not yet in the cache gets no new entry, and MysteryIndex is then
    // not copied.
    if (isPackage)
        if (auto it = GameItemUI::assetBundleCache.find(tile->url); it != GameItemUI::assetBundleCache.end()) {
            it->second.emplace_back(copy);
            copy->MysteryIndex = tile->MysteryIndex;
        }
    if (copy->nameText) copy->nameText->text = Localizationmanager::LocalizeText(copyGo->name);
    return copyGo;
}

// Copies may have been added or destroyed while the screen was hidden, so the list is pruned and
// the hint set each time it is shown.
void FavouriteScreenShown::OnEnable() {
    if (FavouriteManager* m = FavouriteManager::ins.get()) m->UpdateBackground();
}

// ---------------------------------------------------------------- category and featured tiles

void CategoryItemUi::Setup(const CategoryData& data, GameObject* list, std::vector<Ref<GameObject>> toHide) {
    if (icon) icon->sprite = data.icon;
    LocaliseText(nameText.get(), data.categoryName);
    if (count) count->text = data.count;
    // The listener is added without clearing earlier ones, so Setup is meant to run once per tile.
    if (actionButton) {
        Ref<CategoryItemUi> self = this;
        Ref<GameObject> listRef = list;
        actionButton->onClick.AddListener([self, listRef, toHide = std::move(toHide)] {
            if (self) self->HideAllLists(listRef.get(), toHide);
        });
    }
}

void CategoryItemUi::HideAllLists(GameObject* list, const std::vector<Ref<GameObject>>& toHide) {
    UIManager::LogEvent((nameText ? nameText->text : gameObject()->name) + "_clicked");
    // Hiding comes before showing, so a list that is itself among those to hide still ends up
    // visible.
    for (const auto& go : toHide) Hide(go);
    if (engine::IsAlive(list)) list->SetActive(true);
}

void FeatureItemUi::Setup(const FeatureGameData& data) {
    if (icon) icon->sprite = data.icon;
    if (logo) logo->sprite = data.logo;
    itemPrefab = data.prefab;
    if (actionButton) {
        Ref<FeatureItemUi> self = this;
        actionButton->onClick.AddListener([self] {
            if (self) self->ActivatePrefab();
        });
    }
}

void FeatureItemUi::ActivatePrefab() {
    // The game is created at the origin without a parent; a tile with no prefab does nothing.
    if (itemPrefab) engine::Instantiate(itemPrefab.get(), Vector3::zero, engine::Quaternion::identity);
}

// ---------------------------------------------------------------- scene building

namespace {}  // namespace

// Adds the heart at the top left and the close mark at the top right, both inactive until PopIn
// shows them, then the press component that refers to them.
ButtonLongPress* BuildFavouriteMarks(engine::TemplateBuilder& b, GameObject* button) {
    GameObject* heart = b.Child(button, "Heart");
    engine::ui::PlaceRect(heart, {{0, 1}, {0, 1}, {44, -44}, {72, 72}});
    heart->AddComponent<engine::Image>()->sprite = engine::Shapes::Circle(128, engine::Color(0.95f, 0.25f, 0.4f));
    heart->SetActive(false);

    GameObject* close = b.Child(button, "Close");
    // The rectangle is larger than the mark appears, because PopIn scales it to kCloseScale.
    engine::ui::PlaceRect(close, {{1, 1}, {1, 1}, {-44, -44}, {300, 300}});
    auto* closeImage = close->AddComponent<engine::Image>();
    closeImage->sprite = engine::Shapes::Circle(128, engine::Color(0.3f, 0.3f, 0.35f));
    close->AddComponent<engine::Button>()->targetGraphic = closeImage;
    GameObject* cross = b.Child(close, "X");
    engine::ui::PlaceRect(cross, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    auto* text = cross->AddComponent<engine::Text>();
    text->text = "x";
    text->fontSize = 200;
    text->color = engine::Color::white;
    text->alignment = engine::TextAnchor::MiddleCenter;
    close->SetActive(false);

    auto* press = button->AddComponent<ButtonLongPress>();
    press->heart = heart;
    press->close = close;
    return press;
}

GameObject* BuildFavouritesScreen(engine::RectTransform* parent, ScrollListController* list, UIManager* ui) {
    // The manager is a sibling of the screen, not a child, so hiding the screen leaves the manager
    // active and tiles can still add copies.
    GameObject* managerGo = GameObject::Create("FavouriteManager", parent ? parent->transform() : nullptr);
    auto* manager = managerGo->AddComponent<FavouriteManager>();

    GameObject* screen = GameObject::Create("FavouriteScreen", parent ? parent->transform() : nullptr);
    engine::ui::PlaceRect(screen, {{0, 0}, {1, 1}, {0, -110}, {0, -220}});
    screen->AddComponent<engine::Image>()->color = engine::Color(0.97f, 0.95f, 1.f, 1.f);
    // Its title, and the way back to the list, above the favourites.
    GameObject* bar = GameObject::Create("TitleBar", screen->transform());
    engine::ui::PlaceRect(bar, {{0, 1}, {1, 1}, {0, 0}, {0, kFavouritesTitleHeight}, {0.5f, 1}});
    engine::ui::AddImage(bar, nullptr, engine::Color(0.9f, 0.86f, 0.99f, 1.f));
    GameObject* titleGo = GameObject::Create("Title", bar->transform());
    engine::ui::PlaceRect(titleGo, {{0, 0}, {1, 1}, {0, 0}, {-360, 0}, {0.5f, 0.5f}});
    engine::Text* title = engine::ui::AddLabel(titleGo, "", 64, {.color = engine::Color(0.22f, 0.16f, 0.35f, 1.f)});
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 36;
    title->resizeTextMaxSize = 64;
    LocaliseText(title, "Favourites");
    GameObject* backGo = GameObject::Create("Back", bar->transform());
    engine::ui::PlaceRect(backGo, {{0, 0.5f}, {0, 0.5f}, {30, 0}, {120, 120}, {0, 0.5f}});
    engine::Image* backCard =
        engine::ui::AddImage(backGo, engine::Shapes::Circle(128), engine::Color(0.55f, 0.4f, 0.9f, 1.f));
    auto* back = backGo->AddComponent<engine::Button>();
    back->targetGraphic = backCard;
    engine::Ref<GameObject> screenRef = screen;
    back->onClick.AddListener([screenRef] {
        if (screenRef) screenRef->SetActive(false);
    });
    GameObject* chevron = GameObject::Create("Icon", backGo->transform());
    engine::ui::PlaceRect(chevron, engine::ui::Fill(18));
    engine::ui::AddImage(chevron, home_icons::Back(engine::Color::white), engine::Color::white);

    GameObject* content = GameObject::Create("FavouriteContent", screen->transform());
    auto* rt = engine::ui::PlaceRect(content, {{0, 1}, {1, 1}, {0, -kFavouritesTitleHeight}, {0, 0}});
    // With the pivot on the top edge, extra height extends the content downwards, away from the
    // title bar.
    rt->SetPivot({0.5f, 1});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    content->AddComponent<RightToLeftGrid>();
    grid->cellSize = engine::Vector2(300, 360);
    grid->spacing = engine::Vector2(36, 40);
    grid->padding = engine::RectOffset(54, 54, 40, 80);
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three columns take 3 * 300 for the cells, 2 * 36 for the gaps and 2 * 54 for the padding,
    // 1080 units in all. Changing one of these numbers changes the width the grid needs.
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;

    GameObject* empty = GameObject::Create("NoGameInFavouriteBg", screen->transform());
    engine::ui::PlaceRect(empty, {{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 200}});
    auto* text = empty->AddComponent<engine::Text>();
    text->text = "Hold a game for a second to add it here.";
    text->fontSize = 48;
    text->color = engine::Color(0.22f, 0.16f, 0.35f, 1.f);
    text->alignment = engine::TextAnchor::MiddleCenter;
    screen->AddComponent<FavouriteScreenShown>();

    manager->content = content;
    manager->NoGameInFavouriteBg = empty;
    // The list and the manager share this one object, so Container returns the same parent
    // whichever of them it asks.
    if (list) list->FavouriteListContent = content;
    if (ui) ui->FavouriteScreen = screen;
    // Hidden once everything is wired up; enabling the screen later triggers FavouriteScreenShown,
    // which brings the empty-list hint up to date.
    screen->SetActive(false);
    return screen;
}

}  // namespace shell
