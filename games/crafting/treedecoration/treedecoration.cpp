/*
 * Runs a tree decorating screen with a paged palette, placed decorations, snow and rain, and a
 * picture to share. A palette item dropped on the tree leaves a copy of its tagged template there
 * and slides back into its slot; the copy can then be moved on its own or thrown in the trash.
 * Palette items and copies find the areas, sounds and templates through the shared screen
 * instance, which Awake sets. Drag and drop rests on AreaContacts, which turns overlap tests into
 * began and ended changes. Sharing hides the controls, captures the screen, and restores them on
 * an answer, a failed write or a timeout.
 */
#include "games/crafting/treedecoration/treedecoration.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen_capture.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"
#include "games/common/phone.h"

namespace games::treedecoration {

using engine::Color;
using engine::GameObject;
using engine::Log;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

namespace {

constexpr float kSlideSeconds = 0.25f;
const Color kWhite(1, 1, 1, 1);
// Tint of a weather button that is switched on; kWhite marks it as off.
const Color kPressedGrey(0.8f, 0.8f, 0.8f, 1);

// Accepts null and may return null, so callers test the result before they use it.
RectTransform* RectOf(engine::Component* c) { return c ? c->GetComponent<RectTransform>() : nullptr; }

// The pointer's point on the canvas's plane, as a world position at z 0.
bool PointerOnCanvas(engine::Canvas* canvas, Vector2 screen, Vector3& world) {
    if (!canvas) return false;
    // An overlay canvas is drawn without a camera, so the conversion gets null for it; the other
    // render modes pass the canvas's own camera.
    const engine::Camera* camera =
        canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.get();
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(RectOf(canvas), screen, camera, world))
        return false;
    // Flattened so that dragged items stay in one plane whatever depth the hit point had. When the
    // function returns false, callers leave the item where it is.
    world.z = 0;
    return true;
}

// Screen box of a rect: min and max corners.
void ScreenBox(const RectTransform* r, Vector2& lo, Vector2& hi) {
    Vector3 c[4];
    r->GetWorldCorners(c);
    // Seeding both corners from the first point lets the loop grow the box from there. A rotated
    // rect therefore gets the upright box that encloses it.
    lo = hi = Vector2(c[0].x, c[0].y);
    for (const Vector3& p : c) {
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
}

}  // namespace

// ---- pages and contacts

Page PageAt(int start, int count, int step) {
    // A step that leaves the list falls back to the page holding start, which is how Turn notices
    // that there is nowhere to go. If the page size were 4 with 10 items, start 4 and step 1 would
    // give {8, 10}, while start 8 and step 1 would reach 12, fall back to 8 and give {8, 10}
    // again. An empty list gives {0, 0}.
    count = std::max(0, count);
    int s = start + step * kPageSize;
    if (s < 0 || s >= count) s = std::clamp(start, 0, std::max(0, count - 1));
    // Rounds down to a page boundary, so a start in the middle of a page still yields the whole
    // page.
    s -= s % kPageSize;
    return {s, std::min(s + kPageSize, count)};
}

// True for an empty list as well, since 0 >= 0, which keeps the next button hidden there.
bool IsLastPage(const Page& page, int count) { return page.end >= count; }
bool IsFirstPage(const Page& page) { return page.start <= 0; }

// Compares upright bounding boxes, so rotated pictures can touch before their visible shapes do.
// The comparisons are strict: boxes that merely share an edge do not touch. A missing or inactive
// rect touches nothing, so hiding an area ends contact with it.
bool RectsTouch(const RectTransform* a, const RectTransform* b) {
    if (!a || !b || !a->gameObject()->activeInHierarchy() || !b->gameObject()->activeInHierarchy()) return false;
    Vector2 alo, ahi, blo, bhi;
    ScreenBox(a, alo, ahi);
    ScreenBox(b, blo, bhi);
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
}

// Compares this moment's overlap with the one remembered from the last call, so a began or ended
// flag is set for a single call, while onTree holds for as long as the contact lasts. With
// overlaps of no, yes, yes, no, treeBegan is set on the second call and treeEnded on the fourth.
// Without a screen instance both areas count as not touched.
AreaContacts::Changes AreaContacts::Update(const RectTransform* self) {
    Changes c;
    auto* screen = TreeDecorationHandler::instance.get();
    const bool tree = screen && RectsTouch(self, screen->treeArea.get());
    const bool trash = screen && RectsTouch(self, screen->trashArea.get());
    c.treeBegan = tree && !tree_;
    c.treeEnded = !tree && tree_;
    c.trashBegan = trash && !trash_;
    c.onTree = tree;
    tree_ = tree;
    trash_ = trash;
    return c;
}

// ---- palette items

Ref<GameObject> ItemDragHandler::itemBeingDragged;

// Remembers the slot position for the return trip and clears the contact state, so a touch left
// from an earlier drag cannot count as a drop on the tree.
void ItemDragHandler::OnBeginDrag(engine::PointerEventData&) {
    if (dragStatueEnum == DragStatus::Undragible) return;
    dragging_ = true;
    itemBeingDragged = gameObject();
    if (auto* r = RectOf(this)) startPosition = r->anchoredPosition();
    // Last sibling is drawn on top, so the dragged item covers its neighbours.
    transform()->SetAsLastSibling();
    contacts_.Reset();
    isItemCollided = false;
}

void ItemDragHandler::OnDrag(engine::PointerEventData& e) {
    if (!dragging_ || dragStatueEnum == DragStatus::Undragible) return;
    Vector3 world;
    if (PointerOnCanvas(parentCanvas.get(), e.position, world)) transform()->SetPosition(world);
    // Tests contact right after the move, so a release that follows before the next frame is
    // judged at the item's newest position.
    Update();
}

void ItemDragHandler::Update() {
    if (!dragging_) return;
    const AreaContacts::Changes c = contacts_.Update(RectOf(this));
    if (c.onTree) isItemCollided = true;
    if (c.treeEnded) isItemCollided = false;
}

// A drop on the tree copies the template and sends the palette item home with a slide; a drop
// elsewhere just puts it back. If no template carries the tag, nothing is placed, but the item
// still returns and slides in.
void ItemDragHandler::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    auto* screen = TreeDecorationHandler::instance.get();
    if (isItemCollided && screen) {
        // Read before the palette item goes back to its slot, because the copy must appear where
        // the finger let go.
        const Vector3 dropPoint = transform()->position();
        if (GameObject* source = screen->TemplateOf(itemTag)) {
            GameObject* copy = engine::Instantiate(source, screen->_moveableItemParentAfterTutorial.get());
            copy->SetActive(true);
            copy->transform()->SetLocalPosition(Vector3::zero);
            copy->transform()->SetPosition(dropPoint);
            copy->transform()->SetLocalScale(Vector3::one);
            // The copy needs the canvas to follow the pointer: PointerOnCanvas fails without one
            // and the copy would not move.
            if (auto* move = copy->GetComponent<MoveItemHandler>()) move->parentCanvas = parentCanvas;
            if (shouldReplaceImage && _onScreenImage)
                if (auto* image = copy->GetComponent<engine::Image>()) {
                    image->sprite = _onScreenImage;
                    if (shouldScaleout) image->SetNativeSize();
                }
            screen->Placed(copy);
            kit::Buzz(kit::Haptic::LightImpact);
        }
        if (screen->tapSound) screen->tapSound->Play();
        // Must come before SlideIn, which takes the item's current height as its home; otherwise
        // the item would slide in at the height of the drop.
        if (auto* r = RectOf(this)) r->SetAnchoredPosition(startPosition);
        SlideIn();
    } else if (auto* r = RectOf(this)) {
        r->SetAnchoredPosition(startPosition);
    }
    isItemCollided = false;
    contacts_.Reset();
    itemBeingDragged = nullptr;
}

// Ends the drag when the item is switched off, so a later OnEndDrag returns at once and places
// nothing.
void ItemDragHandler::OnDisable() {
    if (itemBeingDragged.get() == gameObject()) itemBeingDragged = nullptr;
    dragging_ = false;
}

// The item slides in from the right of its slot and becomes draggable at the end.
void ItemDragHandler::SlideIn() {
    // Blocks new drags until ItemAppeared, so the tween and the finger do not both move the item.
    dragStatueEnum = DragStatus::Undragible;
    RectTransform* r = RectOf(this);
    if (!r) return;
    // A slide still running on this rect would write the same position as the new one.
    engine::TweenManager::Kill(r);
    const float homeY = r->anchoredPosition().y;
    r->SetAnchoredPosition({slideOffset, homeY});
    // The tween may outlive the item, so its callbacks hold Refs and check them before use.
    Ref<ItemDragHandler> self = Self<ItemDragHandler>();
    Ref<RectTransform> rect = r;
    DO::Float(slideOffset, 0, kSlideSeconds,
              [rect, homeY](float x) {
                  if (auto* rt = rect.get()) rt->SetAnchoredPosition({x, homeY});
              })
        .SetEase(engine::Ease::OutBack)
        .SetTarget(r)
        .OnComplete([self] {
            if (auto* s = self.get()) s->ItemAppeared();
        });
}

// Starts from the current x rather than from 0, so turning the page during a slide in does not
// make the item jump. Dragging stays blocked afterwards, until the item appears again.
void ItemDragHandler::SlideOut() {
    dragStatueEnum = DragStatus::Undragible;
    RectTransform* r = RectOf(this);
    if (!r) return;
    engine::TweenManager::Kill(r);
    const float homeY = r->anchoredPosition().y;
    Ref<ItemDragHandler> self = Self<ItemDragHandler>();
    Ref<RectTransform> rect = r;
    DO::Float(r->anchoredPosition().x, slideOffset, kSlideSeconds,
              [rect, homeY](float x) {
                  if (auto* rt = rect.get()) rt->SetAnchoredPosition({x, homeY});
              })
        .SetEase(engine::Ease::InQuad)
        .SetTarget(r)
        .OnComplete([self] {
            if (auto* s = self.get()) s->ItemDisappeared();
        });
}

void ItemDragHandler::ItemAppeared() {
    dragStatueEnum = DragStatus::Dragible;
    // Start calls this without a slide, so the item has to be put at x 0 here too.
    if (auto* r = RectOf(this)) r->SetAnchoredPosition({0, r->anchoredPosition().y});
    if (auto* image = GetComponent<engine::Image>()) image->color = kWhite;
}

void ItemDragHandler::ItemDisappeared() {
    gameObject()->SetActive(false);
    if (itemApearenceParticle) itemApearenceParticle->SetActive(false);
}

// ---- placed decorations

Ref<GameObject> MoveItemHandler::itemBeingDragged;

// With replacement switched off or no sprite set, the current picture stays.
void MoveItemHandler::ShowImage(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!shouldReplaceImage || !sprite) return;
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = sprite;
        if (shouldScaleout) image->SetNativeSize();
    }
}

// Keeps the starting point so that OnEndDrag can undo a drop outside the tree, and shows the drag
// picture until the release.
void MoveItemHandler::OnBeginDrag(engine::PointerEventData&) {
    if (dragStatueEnum == DragStatus::Undragible) return;
    dragging_ = true;
    itemBeingDragged = gameObject();
    if (auto* r = RectOf(this)) {
        const Vector2 a = r->anchoredPosition();
        startPosition = Vector3(a.x, a.y, 0);
    }
    transform()->SetAsLastSibling();
    ShowImage(_dragImage);
}

void MoveItemHandler::OnDrag(engine::PointerEventData& e) {
    if (!dragging_ || dragStatueEnum == DragStatus::Undragible) return;
    Vector3 world;
    if (PointerOnCanvas(parentCanvas.get(), e.position, world)) transform()->SetPosition(world);
    ShowImage(_dragImage);
    Update();
}

// Tracks tree contact between drags too, so a copy just placed on the tree already counts as
// touching it when it is next picked up.
void MoveItemHandler::Update() {
    // Stops further contact tests while the item shrinks away, so one item is thrown away once.
    if (deleted) return;
    const AreaContacts::Changes c = contacts_.Update(RectOf(this));
    if (c.onTree) isItemCollided = true;
    if (c.treeEnded) isItemCollided = false;
    // trashBegan is set for the one update in which contact starts, and dragging_ must hold in
    // that same update. A decoration that is merely lying still is therefore not thrown away.
    if (c.trashBegan && dragging_) {
        // Thrown away at the first touch, even while the finger keeps dragging.
        dragStatueEnum = DragStatus::Undragible;
        deleted = true;
        // With this cleared, the release that follows makes OnEndDrag return early: no jump back
        // to the start and no tap sound over the trash sound.
        dragging_ = false;
        itemBeingDragged = nullptr;
        auto* screen = TreeDecorationHandler::instance.get();
        if (screen && screen->trashSound) screen->trashSound->Play();
        kit::Buzz(kit::Haptic::MediumImpact);
        Ref<MoveItemHandler> self = Self<MoveItemHandler>();
        DO::Scale(transform(), 0.f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([self] {
            if (auto* s = self.get()) s->ItemDeleted();
        });
    }
}

void MoveItemHandler::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    itemBeingDragged = nullptr;
    if (!isItemCollided)
        if (auto* r = RectOf(this)) r->SetAnchoredPosition({startPosition.x, startPosition.y});
    ShowImage(_onScreenImage);
    auto* screen = TreeDecorationHandler::instance.get();
    if (screen && screen->tapSound) screen->tapSound->Play();
}

// Runs when the shrink ends. The object is switched off, not destroyed, and the trash can then
// reacts.
void MoveItemHandler::ItemDeleted() {
    gameObject()->SetActive(false);
    if (auto* screen = TreeDecorationHandler::instance.get()) screen->TrashTouched();
}

// ---- weather

void Weather::Update() {
    const float dt = engine::Time::deltaTime();
    const float t = engine::Time::time();
    auto* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        // The cast is unchecked, so each child of this object must have a RectTransform.
        auto* flake = static_cast<RectTransform*>(self->GetChild(i));
        Vector2 p = flake->anchoredPosition();
        // Gives each flake a fixed speed factor from 0.75 up to just under 1.25, spread by the
        // fractional part of i * 0.618. Flakes 0 to 3 get 0.75, about 1.06, 0.87 and 1.18, so
        // neighbours do not fall in step.
        const float k = 0.75f + 0.5f * std::fmod(static_cast<float>(i) * 0.618f, 1.f);
        p.y -= speed * k * dt;
        // The index shifts the phase, so flakes do not all swing the same way at once.
        p.x += sway * std::sin(t * 1.3f + static_cast<float>(i)) * dt;
        // Wraps with a margin of 40 on each side, so flakes jump while outside the area, which is
        // centred on 0. With a height of 1000, a flake at -541 moves by 1080 to 539.
        if (p.y < -height * 0.5f - 40) p.y += height + 80;
        if (p.x < -width * 0.5f - 40) p.x += width + 80;
        if (p.x > width * 0.5f + 40) p.x -= width + 80;
        flake->SetAnchoredPosition(p);
    }
}

// ---- the screen

Ref<TreeDecorationHandler> TreeDecorationHandler::instance;

void TreeDecorationHandler::Awake() {
    instance = Self<TreeDecorationHandler>();
    engine::PlayerPrefs::SetInt("TreeDecorationTutorial", 1);
    startIndex = 0;
    endIndex = kPageSize;
    draggableItems.clear();
    // Visible items go first and the others after them; this order decides what each page holds.
    // Null entries are skipped, so they leave no gaps in the pages.
    for (const auto& t : scrollItemsOnScreen)
        if (t) draggableItems.emplace_back(t->gameObject());
    for (const auto& t : scrollItemsOffScreen)
        if (t) draggableItems.emplace_back(t->gameObject());
    const treedecoration::Page first = PageAt(0, static_cast<int>(draggableItems.size()), 0);
    endIndex = first.end;
    if (_GamePlayAfterTutorial) _GamePlayAfterTutorial->SetActive(true);
    if (_trash) _trash->SetActive(true);
    if (backBtn) backBtn->SetActive(false);
    if (nextBtn) nextBtn->SetActive(!IsLastPage(first, static_cast<int>(draggableItems.size())));
}

void TreeDecorationHandler::Start() {
    for (size_t i = 0; i < draggableItems.size(); ++i) {
        GameObject* item = draggableItems[i].get();
        if (!item) continue;
        const bool onPage = static_cast<int>(i) >= startIndex && static_cast<int>(i) < endIndex;
        item->SetActive(onPage);
        // The first page becomes draggable at once, without a slide; other items wait for Turn.
        if (auto* drag = item->GetComponent<ItemDragHandler>(); drag && onPage) drag->ItemAppeared();
    }
    if (_backgroundSound) _backgroundSound->Play();
}

void TreeDecorationHandler::OnDestroy() {
    // Cleared only if it still points here, so a newer screen that has already registered itself
    // is kept.
    if (instance.get() == this) instance = nullptr;
}

// Slides the old page out and the new one in at the same time. The old range must be walked before
// the indexes change, and the outgoing items switch themselves off when their slide ends.
void TreeDecorationHandler::Turn(int step) {
    const int count = static_cast<int>(draggableItems.size());
    const treedecoration::Page next = PageAt(startIndex, count, step);
    // PageAt gives the current page back at either end of the list, so a press there changes
    // nothing.
    if (next.start == startIndex) return;
    for (int i = startIndex; i < std::min(endIndex, count); ++i)
        if (GameObject* item = draggableItems[static_cast<size_t>(i)].get())
            if (auto* drag = item->GetComponent<ItemDragHandler>()) drag->SlideOut();
    startIndex = next.start;
    endIndex = next.end;
    for (int i = startIndex; i < endIndex; ++i)
        if (GameObject* item = draggableItems[static_cast<size_t>(i)].get()) {
            // Items off the page are inactive, so they are switched on before their slide starts.
            item->SetActive(true);
            if (auto* drag = item->GetComponent<ItemDragHandler>()) {
                if (drag->itemApearenceParticle) drag->itemApearenceParticle->SetActive(true);
                drag->SlideIn();
            }
        }
    if (nextBtn) nextBtn->SetActive(!IsLastPage(next, count));
    if (backBtn) backBtn->SetActive(!IsFirstPage(next));
}

void TreeDecorationHandler::ShowNextItems() { Turn(1); }
void TreeDecorationHandler::ShowBackItems() { Turn(-1); }

void TreeDecorationHandler::Tint(engine::Button* button, Color c) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = c;
}

// Holds both buttons for half a second after a press, so quick taps cannot flip the weather back
// and forth.
void TreeDecorationHandler::LockWeatherButtons() {
    for (auto* b : {snowBtn.get(), rainBtn.get()})
        if (b) b->SetInteractable(false);
    Invoke("EnableWeatherButtons", 0.5f, [this] {
        for (auto* b : {snowBtn.get(), rainBtn.get()})
            if (b) b->SetInteractable(true);
    });
}

void TreeDecorationHandler::ShowRain(bool show) {
    if (_rainParticles) _rainParticles->SetActive(show);
    if (!rainSound) return;
    // Rain sound follows the music switch: with the music off, rain falls silently and any rain
    // sound is stopped.
    if (show && MusicPlaying()) {
        if (!rainSound->isPlaying()) rainSound->Play();
    } else {
        rainSound->Stop();
    }
}

void TreeDecorationHandler::EnableSnow() {
    LockWeatherButtons();
    // Read before anything is switched, since the press toggles the present state. Snow and rain
    // exclude each other, so turning either one on or off also clears the other.
    const bool on = !Snowing();
    if (_snowParticles) _snowParticles->SetActive(on);
    Tint(snowBtn.get(), on ? kPressedGrey : kWhite);
    ShowRain(false);
    Tint(rainBtn.get(), kWhite);
}

void TreeDecorationHandler::EnableRain() {
    LockWeatherButtons();
    const bool on = !Raining();
    ShowRain(on);
    Tint(rainBtn.get(), on ? kPressedGrey : kWhite);
    if (_snowParticles) _snowParticles->SetActive(false);
    Tint(snowBtn.get(), kWhite);
}

void TreeDecorationHandler::MusicBtnClicked() {
    // The button's first child serves as the mark shown while the music is off; a button without
    // children just has no mark.
    GameObject* offMark = musicBtn && musicBtn->transform()->childCount() > 0
                              ? musicBtn->transform()->GetChild(0)->gameObject()
                              : nullptr;
    if (MusicPlaying()) {
        _backgroundSound->Stop();
        if (rainSound) rainSound->Stop();
        if (offMark) offMark->SetActive(true);
    } else {
        if (_backgroundSound) _backgroundSound->Play();
        if (offMark) offMark->SetActive(false);
        // Rain that was switched on while the music was off gets its sound now.
        if (Raining() && rainSound) rainSound->Play();
    }
}

void TreeDecorationHandler::EnableSettingsMenu(GameObject* container) {
    if (container) container->SetActive(!container->activeSelf());
}

void TreeDecorationHandler::ClearScreen() {
    for (auto& item : MoveableItems)
        if (item) engine::Destroy(item.get());
    MoveableItems.clear();
    ShowRain(false);
    if (_snowParticles) _snowParticles->SetActive(false);
}

// Returns the first template with the tag, or null, in which case callers create nothing.
GameObject* TreeDecorationHandler::TemplateOf(const std::string& itemTag) const {
    for (const auto& t : moveableItems)
        if (t && t->CompareTag(itemTag)) return t.get();
    return nullptr;
}

// Places a decoration without a drag: the copy starts at _instantiatePos when that is set, or else
// at its parent's origin. The tap sound plays even if no template matches.
void TreeDecorationHandler::CreateMoveableItem(const std::string& itemTag) {
    if (tapSound) tapSound->Play();
    GameObject* source = TemplateOf(itemTag);
    if (!source || !_moveableItemParent) return;
    GameObject* copy = engine::Instantiate(source, _moveableItemParent.get());
    copy->SetActive(true);
    copy->transform()->SetLocalPosition(Vector3::zero);
    if (auto* r = RectOf(copy->transform()); r && _instantiatePos)
        r->SetAnchoredPosition(_instantiatePos->anchoredPosition());
    copy->transform()->SetLocalScale(Vector3::one);
    if (auto* move = copy->GetComponent<MoveItemHandler>()) move->parentCanvas = parentCanvas;
    Placed(copy);
}

void TreeDecorationHandler::TrashTouched() {
    if (!_trash) return;
    // Switching off and on restarts whatever the object begins on activation.
    _trash->SetActive(false);
    _trash->SetActive(true);
    engine::TweenManager::Kill(_trash->transform());
    // An interrupted punch leaves the scale part way, and the next one would take that as its
    // resting size, so it is reset to one first.
    _trash->transform()->SetLocalScale(Vector3::one);
    DO::PunchScale(_trash->transform(), Vector3(0.18f, -0.12f, 0), 0.25f);
}

// ---- the greeting card

Ref<ShareSSHandler> ShareSSHandler::instance;

void ShareSSHandler::Awake() { instance = Self<ShareSSHandler>(); }

void ShareSSHandler::Start() {
    if (sharebtn && hideShareButtonAtStart) sharebtn->SetActive(false);
    if (_Card) _Card->SetActive(false);
}

void ShareSSHandler::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Only builds the path; Capture creates the folder before writing.
std::filesystem::path ShareSSHandler::TemporaryCacheFolder() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / "cache";
}

void ShareSSHandler::ShareSS() {
    // One share at a time: capturing stays set until EnableSSElements(true) releases it.
    if (capturing) return;
    capturing = true;
    StartCoroutine(Capture());
}

// Hides the controls, shows the card, waits for a drawn frame, then saves and shares it. The
// controls stay hidden until the sheet answers, the timer runs out or the write fails.
engine::Routine ShareSSHandler::Capture() {
    co_await engine::WaitForEndOfFrame();
    for (auto& o : notsharelements)
        if (o) o->SetActive(false);
    if (Bg) Bg->SetEnabled(false);
    if (_ScrollBg) _ScrollBg->SetEnabled(false);
    if (_Card) _Card->SetActive(true);
    auto* screen = TreeDecorationHandler::instance.get();
    if (screen && screen->Raining()) {
        // Remembered so that EnableSSElements can bring the rain back after the picture.
        enableRain = true;
        screen->ShowRain(false);
    }
    // The changes above show up in the next drawn frame, so the capture waits for that frame to
    // end; otherwise the controls would still be in the picture.
    co_await engine::NextFrame();
    co_await engine::WaitForEndOfFrame();

    std::shared_ptr<engine::Texture2D> shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    std::vector<uint8_t> png = shot ? shot->EncodeToPNG() : std::vector<uint8_t>{};
    shot.reset();
    std::error_code ec;
    // An error here is not handled on its own: without the folder the file cannot be opened, and
    // the check on the stream catches that.
    std::filesystem::create_directories(TemporaryCacheFolder(), ec);
    filepath = (TemporaryCacheFolder() / "shared img.png").string();
    bool written = !png.empty();
    if (written) {
        std::ofstream out(filepath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        written = static_cast<bool>(out);
    }
    if (!written) {
        Log::Warning("[ShareSSHandler] Could not write the picture to " + filepath);
        EnableSSElements(true);
        co_return;
    }
    finalText = ssInitialText + playStoreLink + ssTextextension + appStoreLink;
    ++shares;
    // Numbers each request so that late replies can be told apart. If share 1 times out and share
    // 2 is then sent, a late answer to 1 no longer matches shareId_ and does not bring the
    // controls back during share 2.
    const int id = ++shareId_;
    kit::ShareRequest request;
    request.imageFile = filepath;
    request.subject = "Play Plenivo";
    request.text = finalText;
    Ref<ShareSSHandler> self = Self<ShareSSHandler>();
    // A sheet that never answers would keep the card look for good: the controls come back anyway.
    Invoke("ShareTimedOut", shareTimeoutSeconds, [this, id] {
        if (capturing && id == shareId_) {
            Log::Warning("[ShareSSHandler] The share sheet did not answer; the controls come back.");
            EnableSSElements(true);
        }
    });
    // The answer may come after this component is gone, so the callback goes through a Ref.
    kit::Share(std::move(request), [self, id](kit::ShareResult result, const std::string& target) {
        Log::Info(std::string("[ShareSSHandler] Share result: ") + kit::ShareResultName(result) + " " + target);
        auto* s = self.get();
        if (s && s->capturing && id == s->shareId_) s->EnableSSElements(true);
    });
}

// The card is hidden and remembered rain returns with either value; true also ends the capture and
// cancels the timeout.
void ShareSSHandler::EnableSSElements(bool status) {
    for (auto& o : notsharelements)
        if (o) o->SetActive(status);
    if (Bg) Bg->SetEnabled(status);
    if (_ScrollBg) _ScrollBg->SetEnabled(status);
    if (_Card) _Card->SetActive(false);
    if (enableRain) {
        // Cleared first, so the rain is restored once per capture.
        enableRain = false;
        if (auto* screen = TreeDecorationHandler::instance.get()) screen->ShowRain(true);
    }
    if (status) {
        capturing = false;
        CancelInvoke("ShareTimedOut");
    }
}

}  // namespace games::treedecoration
