#pragma once
// Tree Decoration: drag baubles, stars, lights, candy canes and presents from the palette onto the
// tree, move them about, drop them on the bin to throw them away; snow or rain, music, a clear
// button and a greeting-card picture of the tree handed to the share sheet.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace games::treedecoration {

// Tags of the areas a dragged decoration can touch.
inline constexpr const char* kTreeTag = "treedecorationcollider";
inline constexpr const char* kTrashTag = "trashitem";
inline constexpr int kPageSize = 4;

// One page of the palette: items [start, end) of count.
struct Page {
    int start = 0;
    int end = 0;
};
// The page after (step 1) or before (step -1) the one starting at start; a shorter last page ends at
// the list's end, and a step past either end keeps the page it was on.
Page PageAt(int start, int count, int step);
bool IsLastPage(const Page& page, int count);
bool IsFirstPage(const Page& page);

// Whether two rects overlap on the screen.
bool RectsTouch(const engine::RectTransform* a, const engine::RectTransform* b);

// Touch tracking of a dragged picture against the tagged areas the screen registers: begin, stay and
// end as a 2D contact reports them.
class AreaContacts {
public:
    struct Changes {
        bool treeBegan = false, treeEnded = false, trashBegan = false;
        bool onTree = false;
    };
    Changes Update(const engine::RectTransform* self);
    void Reset() { tree_ = trash_ = false; }

private:
    bool tree_ = false, trash_ = false;
};

class TreeDecorationHandler;

enum class DragStatus : int32_t { Dragible = 0, Undragible = 1 };

// A palette item: dragged onto the tree it places a copy of its decoration and slides back in.
class ItemDragHandler : public engine::Behaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    static engine::Ref<engine::GameObject> itemBeingDragged;
    DragStatus dragStatueEnum = DragStatus::Undragible;
    engine::Ref<engine::Canvas> parentCanvas;
    std::string itemTag;
    engine::Vector2 startPosition;
    std::shared_ptr<engine::Sprite> _onScreenImage;
    bool shouldReplaceImage = false;
    bool shouldScaleout = false;
    bool isItemCollided = false;
    engine::Ref<engine::GameObject> itemApearenceParticle;
    // The slot the item slides in and out of (its anchored home is (0, 0)).
    float slideOffset = 260;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

    void SlideIn();
    void SlideOut();
    void ItemAppeared();
    void ItemDisappeared();

private:
    bool dragging_ = false;
    AreaContacts contacts_;
};

// A decoration on the tree: dragged about, back to where it was when dropped off the tree, thrown
// away at the first touch of the bin.
class MoveItemHandler : public engine::Behaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    static engine::Ref<engine::GameObject> itemBeingDragged;
    DragStatus dragStatueEnum = DragStatus::Undragible;
    engine::Ref<engine::Canvas> parentCanvas;
    std::shared_ptr<engine::Sprite> _onScreenImage;
    std::shared_ptr<engine::Sprite> _dragImage;
    bool shouldReplaceImage = false;
    bool shouldScaleout = false;
    engine::Vector3 startPosition;
    bool isItemCollided = false;
    bool deleted = false;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Update() override;
    void ItemDeleted();

private:
    void ShowImage(const std::shared_ptr<engine::Sprite>& sprite);
    bool dragging_ = false;
    AreaContacts contacts_;
};

// Falling snowflakes or raindrops over the screen: its flakes are its children.
class Weather : public engine::Behaviour {
public:
    float speed = 300;  // canvas units a second
    float sway = 0;     // sideways swing, canvas units
    float height = 1920, width = 1080;
    void Update() override;
};

class TreeDecorationHandler : public engine::Behaviour {
public:
    static engine::Ref<TreeDecorationHandler> instance;

    // Designer-set, filled by the template.
    std::vector<engine::Ref<engine::Transform>> scrollItemsOnScreen;
    std::vector<engine::Ref<engine::Transform>> scrollItemsOffScreen;
    std::vector<engine::Ref<engine::GameObject>> moveableItems;
    engine::Ref<engine::Transform> _moveableItemParent;
    engine::Ref<engine::Transform> _moveableItemParentAfterTutorial;
    engine::Ref<engine::GameObject> _rainParticles;
    engine::Ref<engine::GameObject> _snowParticles;
    std::vector<engine::Ref<engine::GameObject>> MoveableItems;
    engine::Ref<engine::Canvas> parentCanvas;
    engine::Ref<engine::RectTransform> _instantiatePos;
    engine::Ref<engine::Button> snowBtn, rainBtn;
    engine::Ref<engine::GameObject> _GamePlayAfterTutorial;
    engine::Ref<engine::GameObject> _trash;
    engine::Ref<engine::AudioSource> _backgroundSound;
    engine::Ref<engine::AudioSource> rainSound;
    engine::Ref<engine::AudioSource> trashSound, tapSound;
    std::vector<engine::Ref<engine::GameObject>> draggableItems;
    int startIndex = 0, endIndex = kPageSize;
    engine::Ref<engine::GameObject> nextBtn, backBtn, musicBtn;
    // The areas a dragged item can touch, found by their tags.
    engine::Ref<engine::RectTransform> treeArea, trashArea;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowNextItems();
    void ShowBackItems();
    void EnableSnow();
    void EnableRain();
    void MusicBtnClicked();
    void EnableSettingsMenu(engine::GameObject* container);
    void ClearScreen();
    void CreateMoveableItem(const std::string& itemTag);

    engine::GameObject* TemplateOf(const std::string& itemTag) const;
    // Adds a placed copy to the list.
    void Placed(engine::GameObject* copy) { MoveableItems.emplace_back(copy); }
    void TrashTouched();
    bool Raining() const { return _rainParticles && _rainParticles->activeSelf(); }
    bool Snowing() const { return _snowParticles && _snowParticles->activeSelf(); }
    bool MusicPlaying() const { return _backgroundSound && _backgroundSound->isPlaying(); }
    void ShowRain(bool show);

private:
    void Turn(int step);
    void Tint(engine::Button* button, engine::Color c);
    void LockWeatherButtons();
};

// The greeting card: hides the controls, shows the card frame, writes the screen to "shared img.png"
// in the temporary cache folder and hands it to the share sheet; the controls come back on the
// sheet's answer, or after shareTimeoutSeconds when it never answers.
class ShareSSHandler : public engine::Behaviour {
public:
    static engine::Ref<ShareSSHandler> instance;

    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::GameObject> _Card;
    engine::Ref<engine::GameObject> sharebtn;
    std::vector<engine::Ref<engine::GameObject>> notsharelements;
    engine::Ref<engine::Image> _ScrollBg;
    std::string ssInitialText =
        "Wishing You a Merry Christmas and a Happy New Year\nSent from Plenivo:\nDownload on Android: ";
    std::string playStoreLink = "https://play.google.com/store/apps/details?id=com.plenivo.antistress";
    std::string appStoreLink = "https://apps.apple.com/app/plenivo-antistress/id6400000000";
    std::string ssTextextension = "\nDownload on iOS: ";
    std::string finalText;
    std::string filepath;
    bool enableRain = false;
    bool hideShareButtonAtStart = false;
    float shareTimeoutSeconds = 20;

    bool capturing = false;  // from the capture until the controls come back
    int shares = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ShareSS();
    void EnableSSElements(bool status);

    static std::filesystem::path TemporaryCacheFolder();

private:
    engine::Routine Capture();
    int shareId_ = 0;
};

}  // namespace games::treedecoration
