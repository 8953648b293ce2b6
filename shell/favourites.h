#pragma once
// Favourites: holding a home tile for a second makes its game a favourite (a heart pops up, a copy of
// the tile joins the favourites list and the choice is saved as gameName + "favourite"); holding a copy
// shows its close button, which removes the favourite. Beside them the category and featured tiles
// that designers may place on a screen.
//
//   BuildFavouriteMarks(b, card);                          // in the tile template, on the button object
//   BuildFavouritesScreen(canvasRect, list, uiManager);    // in the home scene
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace shell {

class GameItemUI;
class ScrollListController;
class UIManager;

// On a tile's button: turns presses into taps and long presses.
class ButtonLongPress : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
public:
    static constexpr const char* kFavouriteSuffix = "favourite";
    static constexpr float kPopSeconds = 1.f;
    static constexpr float kCloseDelaySeconds = 0.1f;
    static constexpr float kCloseScale = 0.32807f;

    engine::Ref<engine::GameObject> clickedObj;
    engine::Ref<engine::GameObject> heart;
    engine::Ref<engine::GameObject> close;
    bool flag = true;
    bool isReady = false;
    float holdTime = 1.f;
    bool held = true;
    engine::UIEvent<> onClick;
    engine::UIEvent<> onLongPress;

    // Hooks the tile's tap to isReady, binds a home tile's long press to fun and the close button to
    // ClosePressed (a clone rebinds to itself here, since copied listeners point at the original).
    void Awake() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    void OnLongPress();
    // Makes the tile's game a favourite.
    void fun(engine::GameObject* tile);
    // On a favourites copy: shows the close button.
    void UnFavOnLongPress();
    // On a favourites copy: removes the favourite.
    void ClosePressed();

    // The tile (the object with the GameItemUI) this handler belongs to.
    GameItemUI* tileItem() const;

private:
    bool longPressFired_ = false;
};

// The favourites list and its empty-list background.
class FavouriteManager : public engine::Behaviour {
public:
    static engine::Ref<FavouriteManager> ins;

    std::vector<engine::Ref<engine::GameObject>> listOfFavouriteGames;
    engine::Ref<engine::GameObject> NoGameInFavouriteBg;
    // Where copies go when the home list names no favourites container.
    engine::Ref<engine::GameObject> content;

    void Awake() override;
    void OnDestroy() override;

    void UpdateBackground();
    bool Contains(const std::string& gameName) const;
    // The copy made at launch for a saved favourite.
    engine::GameObject* DuplicateObjectInFavourite(GameItemUI* tile, bool isPackage);
    // A copy of the tile in its current state, wired as a favourite; null without a container.
    engine::GameObject* MakeCopy(GameItemUI* tile);

private:
    engine::GameObject* Container() const;
    void Prune();
};

// On the favourites screen: each time it is shown the empty-list background follows the list.
class FavouriteScreenShown : public engine::Behaviour {
public:
    void OnEnable() override;
};

struct CategoryData {
    std::string categoryName;  // also the localisation key
    std::string count;
    std::shared_ptr<engine::Sprite> icon;
};

class CategoryItemUi : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::GameObject> myList;
    std::string Listname;

    void Setup(const CategoryData& data, engine::GameObject* list, std::vector<engine::Ref<engine::GameObject>> toHide);
    void HideAllLists(engine::GameObject* list, const std::vector<engine::Ref<engine::GameObject>>& toHide);
};

struct FeatureGameData {
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> logo;
    engine::Ref<engine::GameObject> prefab;
};

class FeatureItemUi : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::GameObject> itemPrefab;

    void Setup(const FeatureGameData& data);
    // Not through the game loop: a plain instance at the origin.
    void ActivatePrefab();
};

// Adds the heart, the close button and the press handler to a tile template's button object.
ButtonLongPress* BuildFavouriteMarks(engine::TemplateBuilder& b, engine::GameObject* button);
// A hidden favourites screen with its title bar (the title and a back control), its grid and
// empty-list background, the manager, and the list's favourites container; becomes the manager's
// FavouriteScreen. Returns the screen.
inline constexpr float kFavouritesTitleHeight = 160.f;
engine::GameObject* BuildFavouritesScreen(engine::RectTransform* parent, ScrollListController* list, UIManager* ui);

}  // namespace shell
