/*
 * Runs a box-packing game in which items from a sliding tray are dragged into a box, and a picture
 * of the screen can be shared. Pressing an item gives the manager a stencil that follows the
 * pointer in grid steps, and the item glides after it to the last free cell. An item's parent
 * records whether it lies in the box, and its tag whether it blocks others: the held item wears
 * another tag so that it can't block itself. Tray slides, finalising and box changes are
 * coroutines, each behind a flag that turns away input which would disturb it.
 */
#include "games/food/foodbox/foodbox.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/quality.h"
#include "engine/render/screen_capture.h"
#include "engine/tween/tween.h"
#include "games/common/phone.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::foodbox {

using engine::GameObject;
using engine::Log;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

// The edges count as inside and the third coordinate is ignored, so depth never decides whether an
// item is in the box.
bool IsPositionInBoxBounds(float x, float y, float) {
    return x >= kBoxMinX && x <= kBoxMaxX && y >= kBoxMinY && y <= kBoxMaxY;
}

float RoundHalfEven(float v) { return std::nearbyint(v); }  // the default rounding mode rounds halves to even

// ---------------------------------------------------------------- box

void BoxLid::SetTrigger(const std::string& trigger) {
    const bool open = trigger == "up";
    // The closing trigger is spelled exactly as CloseBox passes it. Any other name is only logged
    // and leaves the lid and isOpen as they were.
    if (!open && trigger != "uo_reverse") {
        Log::Warning("[FoodBox] the lid has no trigger '" + trigger + "'");
        return;
    }
    isOpen = open;
    // A move still running is stopped first, or an opening and a closing in quick succession would
    // both drive the lid's position. Both targets are fixed positions, so a lid interrupted
    // halfway still ends in the right place.
    engine::TweenManager::Kill(transform());
    DO::LocalMove(transform(), open ? openPosition : closedPosition, seconds)
        .SetEase(open ? engine::Ease::OutBack : engine::Ease::InQuad);
}

void Box::HideAll() {
    for (auto& v : BoxVarients)
        if (v) v->SetActive(false);
}

// Hides nothing itself, so callers run HideAll first. The index is stored even when its slot is
// empty, which lets the next switch step past that slot.
void Box::Show(int index) {
    currBoxVarient = index;
    if (index >= 0 && index < static_cast<int>(BoxVarients.size()) && BoxVarients[index])
        BoxVarients[index]->SetActive(true);
}

void Box::OpenBox() {
    if (cover) cover->SetTrigger("up");
}

void Box::CloseBox() {
    if (cover) cover->SetTrigger("uo_reverse");
}

// Shows variant 0 each time, so a generated box starts with the first look.
void Box::ActivateBoxVarient_RandomBased() {
    HideAll();
    Show(0);
}

void Box::Right_SwitchToNextBox() {
    // An empty list would make the modulo below divide by zero. With four variants, index 3 goes
    // to (3 + 1) % 4 = 0.
    if (BoxVarients.empty()) return;
    HideAll();
    Show((currBoxVarient + 1) % static_cast<int>(BoxVarients.size()));
}

void Box::Left_SwitchToPrevioisBox() {
    if (BoxVarients.empty()) return;
    HideAll();
    int i = currBoxVarient - 1;
    // Stepping back from 0 gives -1, which a C++ remainder would leave negative, so the wrap to
    // the last variant is written out.
    if (i < 0) i = static_cast<int>(BoxVarients.size()) - 1;
    Show(i);
}

// ---------------------------------------------------------------- stencils and tray regions

namespace {
// The held item carries kSelectedTag and not kItemTag, so a stencil lying over its own item does
// not count as blocked.
bool AnyItem(const std::vector<engine::Collider2D*>& colliders) {
    for (engine::Collider2D* c : colliders)
        if (c && c->gameObject()->CompareTag(kItemTag)) return true;
    return false;
}
}  // namespace

bool ObjectsStencils_Collider::CheckIsBoxOverlap() {
    const Vector3 c = transform()->position() + BoxCollider_Offset;
    return AnyItem(
        engine::Physics2D::OverlapBoxAll({c.x, c.y}, {BoxColliderSize.x * 2.f, BoxColliderSize.y * 2.f}, 0.f));
}

bool ObjectsStencils_Collider::CheckIsSphereOverlap() {
    const Vector3 c = transform()->position();
    return AnyItem(engine::Physics2D::OverlapCircleAll({c.x, c.y}, SphereRadius));
}

bool ObjectsStencils_Collider::Check_IsTriggeredWithAnything() {
    // The box flag wins if both are set. With neither, the error is logged and the result of the
    // previous check is returned.
    if (IsBoxCollider)
        IsTriggeredWithAnything = CheckIsBoxOverlap();
    else if (IsSphere)
        IsTriggeredWithAnything = CheckIsSphereOverlap();
    else
        Log::Error("not defied : Check_IsTriggeredWithAnything");
    return IsTriggeredWithAnything;
}

// Only deactivates the items; HideLooseTrayItems then uses that state to find sets with nothing
// left to show.
void TrayCollider::HideAllItemsToPlace() {
    const Vector3 c = transform()->position();
    for (engine::Collider2D* hit :
         engine::Physics2D::OverlapBoxAll({c.x, c.y}, {BoxColliderSize.x * 2.f, BoxColliderSize.y * 2.f}, 0.f))
        if (hit && hit->gameObject()->CompareTag(kItemTag)) hit->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- items

void ItemSelectorFromTray::OnMouseDown() {
    GameMan_FoodPlate* gm = GameMan_FoodPlate::instance.get();
    if (!gm) return;
    // The click sounds before SetStencil decides, so a press that is refused is still heard.
    if (engine::AudioSource* click = gm->ObjectClick.get()) click->Play();
    // The item passes its own grid steps, so the snapping can be finer for one item than for
    // another.
    gm->SetStencil(iD, transform(), GridPartsInMovement_X, GridPartsInMovement_Y);
}

void ItemSelectorFromTray::Update() {
    if (!IsCheck) return;
    const Vector3 p = transform()->position();
    Log::Info("[FoodBox] " + gameObject()->name + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
}

// ---------------------------------------------------------------- layout

void iPadSetter::Start() {
    // The shell's rule (the screen's diagonal from its pixels and density), not the model's name:
    // every phone whose name lacks "iphone" would otherwise get the tablet layout.
    if (!shell::IsTabletScreen()) return;
    applied = true;
    for (auto& t : TopButtons)
        if (t) t->SetLocalScale(Vector3(0.7f, 0.7f, 0.7f));
    // At most the first two buttons are lowered, by 50 units from where the layout put them;
    // further entries stay in place.
    for (size_t i = 0; i < BoxFinalButtons.size() && i < 2; ++i)
        if (engine::RectTransform* r = BoxFinalButtons[i].get())
            r->SetAnchoredPosition(r->anchoredPosition() - Vector2(0, 50));
}

// ---------------------------------------------------------------- manager

engine::Ref<GameMan_FoodPlate> GameMan_FoodPlate::instance;

// Copies the references and settings but leaves the current selection, the list of moved items and
// the running flags at their defaults, so a copy never starts in the middle of a drag or slide. A
// new member that must survive copying has to be added here by hand.
GameMan_FoodPlate::GameMan_FoodPlate(const GameMan_FoodPlate& o)
    : Behaviour(o),
      MainCam(o.MainCam),
      GroundLayer(o.GroundLayer),
      ObjectClick(o.ObjectClick),
      GridPartsInMovement_X(o.GridPartsInMovement_X),
      GridPartsInMovement_Y(o.GridPartsInMovement_Y),
      AllObjectStensils(o.AllObjectStensils),
      ItemsToPlace(o.ItemsToPlace),
      Tray(o.Tray),
      TrayColliders(o.TrayColliders),
      indexToUseForObject(o.indexToUseForObject),
      ParentItemsIntendiated(o.ParentItemsIntendiated),
      Box_Main(o.Box_Main),
      ParentObjectsInBox(o.ParentObjectsInBox),
      ParentObjectsExtra(o.ParentObjectsExtra),
      WoodBackground(o.WoodBackground),
      TopButtons_ChangeBox(o.TopButtons_ChangeBox),
      BoxFinalizeBtn(o.BoxFinalizeBtn),
      BottomBar(o.BottomBar),
      CamBtn(o.CamBtn),
      DoneBtn(o.DoneBtn) {}

void GameMan_FoodPlate::OnEnable() {
    // The frame rate and vsync are the app's: given back as the box is left.
    kit::Settings(this).FrameRate(60).VSync(1);
    instance = Self<GameMan_FoodPlate>();
}

void GameMan_FoodPlate::OnDestroy() {
    // Another manager may have enabled itself and taken the slot before this one is destroyed, so
    // only its own entry is cleared.
    if (instance.get() == this) instance.reset();
}

void GameMan_FoodPlate::Start() {
    All_CurrentObjectTomMove.clear();
    GenerateBox();
    // The first set arrives through the ordinary slide, which steps the index before it builds. It
    // is therefore the set after the starting index.
    Tray_Right();
}

void GameMan_FoodPlate::GenerateBox() {
    if (!Box_Main) return;
    Box_Main->gameObject()->SetActive(true);
    Box_Main->ActivateBoxVarient_RandomBased();
    Box_Main->OpenBox();
}

int GameMan_FoodPlate::GetNextRandomNumber(int last, int max) {
    // The loop redraws until the number differs from the last one, which needs at least two
    // choices. With fewer it returns 0 at once, even if the last number was 0.
    if (max < 2) return 0;
    int n = last;
    while (n == last) n = engine::Random::Range(0, max);
    return n;
}

// ---- sets

void GameMan_FoodPlate::Tray_Right() {
    // A tap during a slide is dropped, not queued, so two movers never drive the tray together.
    if (IsTrayMoverRunning) return;
    StartCoroutine(TrayMover(Vector3(-9, -1, 0), true));
}

void GameMan_FoodPlate::Tray_Left() {
    if (IsTrayMoverRunning) return;
    StartCoroutine(TrayMover(Vector3(9, -1, 0), false));
}

// Hides what still lies in the tray, then destroys each set that has nothing visible left. Items
// the player took out are safe from this because SetStencil has already moved them to another
// parent.
void GameMan_FoodPlate::HideLooseTrayItems() {
    for (auto& t : TrayColliders)
        if (t) t->HideAllItemsToPlace();
    // A set whose items are all hidden or taken out has left the screen for good.
    if (!ParentItemsIntendiated) return;
    // Counting down keeps the remaining indices valid if a child leaves the list. Only names
    // starting with "Set", as MakeSet gives them, are considered.
    for (int i = ParentItemsIntendiated->childCount() - 1; i >= 0; --i) {
        Transform* set = ParentItemsIntendiated->GetChild(i);
        if (!set->gameObject()->name.starts_with("Set")) continue;
        bool anyShown = false;
        for (int k = 0; k < set->childCount() && !anyShown; ++k)
            anyShown = set->GetChild(k)->gameObject()->activeSelf();
        if (!anyShown) engine::Destroy(set->gameObject());
    }
}

engine::Routine GameMan_FoodPlate::TrayMover(Vector3 end, bool right) {
    IsTrayMoverRunning = true;
    HideLooseTrayItems();
    const Vector3 start(0, -1, 0);
    for (float t = 0.f; t < 1.f;) {
        if (Tray) Tray->SetLocalPosition(Vector3::Lerp(start, end, t));
        co_await engine::NextFrame();
        // Progress grows by 2 a second, so the slide takes half a second at any frame rate; at 60
        // frames a second that is about 30 steps of 0.033.
        t += 2.f * engine::Time::deltaTime();
    }
    // The tray jumps back to its starting place before the new set is built there, and the flag
    // drops last so that no other slide can begin in between.
    if (Tray) Tray->SetLocalPosition(start);
    GenerateNewPlacementSet(right);
    IsTrayMoverRunning = false;
}

void GameMan_FoodPlate::MakeSet(int index) {
    if (ItemsToPlace.empty() || !ParentItemsIntendiated) return;
    const int count = static_cast<int>(ItemsToPlace.size());
    // The second remainder makes negative indices usable. With four sets, -1 gives -1, then 3,
    // then 3, and 5 gives 1.
    GameObject* source = ItemsToPlace[((index % count) + count) % count].get();
    if (!source) return;
    GameObject* set = engine::Instantiate(source, ParentItemsIntendiated.get());
    // The copy takes the world pose of its source, so the place of the new parent does not shift
    // the set.
    set->transform()->SetPositionAndRotation(source->transform()->position(), source->transform()->rotation());
    set->name = "Set" + std::to_string(((index % count) + count) % count);
    set->SetActive(true);
    CurrentSetForPlacement = set;
}

void GameMan_FoodPlate::GenerateNewPlacementSet(bool right) {
    if (ItemsToPlace.empty()) return;
    if (right)
        ++indexToUseForObject;
    else if (--indexToUseForObject < 0)
        indexToUseForObject = static_cast<int>(ItemsToPlace.size()) - 1;
    // Going right lets the index grow past the end and leaves the wrap to MakeSet. With four sets,
    // right from 3 stores 4 and shows set 0, and left from there stores 3 again.
    MakeSet(indexToUseForObject);
}

void GameMan_FoodPlate::ReInstentiateObjectsInTray() { MakeSet(indexToUseForObject); }

// ---- selecting and dragging

void GameMan_FoodPlate::SetStencil(int stencilIndex, Transform* item, float cellsX, float cellsY) {
    // Presses are refused during finalising and box changes, since those steps destroy items and a
    // new selection could be among them.
    if (!item || finalising_ || changingBox_) return;
    if (stencilIndex < 0 || stencilIndex >= static_cast<int>(AllObjectStensils.size()) ||
        !AllObjectStensils[stencilIndex]) {
        Log::Warning("[FoodBox] item '" + item->gameObject()->name + "' has no stencil " +
                     std::to_string(stencilIndex));
        return;
    }
    // A stencil still held by another item lets that one go first.
    if (CurrentObjectTomMove && CurrentObjectTomMove.get() != item) {
        CurrentObjectTomMove->gameObject()->SetTag(kItemTag);
        // The earlier item jumps to its last free cell instead of gliding on, because its target
        // is about to be overwritten by the new item's.
        CurrentObjectTomMove->SetPosition(PositionForCurrentSelectedObject);
        if (CurrentStencilToMove) CurrentStencilToMove->gameObject()->SetActive(false);
    }
    CurrentObjectTomMove = item;
    GridPartsInMovement_X = cellsX;
    GridPartsInMovement_Y = cellsY;
    item->gameObject()->SetTag(kSelectedTag);
    CurrentStencilToMove = AllObjectStensils[stencilIndex];
    // The target starts as the item's own place, so it stays put until a drag finds a free cell.
    PositionForCurrentSelectedObject = item->position();
    CurrentStencilToMove->transform()->SetPosition(item->position());
    CurrentStencilToMove->gameObject()->SetActive(true);
    IsCurrentStencilSelected = true;
    // Leaving the set keeps the item alive when that set is cleared, and the world position is
    // kept so nothing jumps.
    if (ParentObjectsExtra) item->SetParent(ParentObjectsExtra.get(), true);
    // An item can be picked up many times but is listed once, as finalising goes through this
    // list.
    bool known = false;
    for (auto& t : All_CurrentObjectTomMove) known = known || t.get() == item;
    if (!known) All_CurrentObjectTomMove.emplace_back(item);
}

// Judges by where the item is now, while Drag judges by the target cell. The parent is changed
// only when it differs, and the item keeps its place on screen.
void GameMan_FoodPlate::ParentByBox(Transform* item) {
    const Vector3 p = item->position();
    Transform* parent = IsPositionInBoxBounds(p.x, p.y, p.z) ? ParentObjectsInBox.get() : ParentObjectsExtra.get();
    if (parent && item->parent() != parent) item->SetParent(parent, true);
}

void GameMan_FoodPlate::CheckIfAnyObjectIsInBox() {
    if (TopButtons_ChangeBox && ParentObjectsInBox)
        TopButtons_ChangeBox->SetActive(ParentObjectsInBox->childCount() == 0);
}

void GameMan_FoodPlate::Drag() {
    engine::Camera* cam = MainCam.get();
    ObjectsStencils_Collider* stencil = CurrentStencilToMove.get();
    Transform* item = CurrentObjectTomMove.get();
    if (!cam || !stencil || !item) return;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    // Only the ground layer is hit, so items under the pointer do not disturb the drag. On a miss
    // the stencil stays at its last cell.
    const engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(ray, 100.f, GroundLayer);
    if (!hit) return;
    // The grid values are cells per unit and must not be 0. With 2 cells, a hit at 1.3 becomes
    // 2.6, rounds to 3 and lands at 1.5; a hit at 1.25 becomes 2.5, rounds to the even 2 and lands
    // at 1.
    const float nx = RoundHalfEven(hit.point.x * GridPartsInMovement_X),
                ny = RoundHalfEven(hit.point.y * GridPartsInMovement_Y);
    stencil->transform()->SetPosition(Vector3(nx / GridPartsInMovement_X, ny / GridPartsInMovement_Y, 0.f));
    // Over a blocked cell the stencil is still shown, but the target keeps the last free cell, so
    // the item never settles on another.
    if (stencil->Check_IsTriggeredWithAnything()) return;
    PositionForCurrentSelectedObject = stencil->transform()->position();
    const Vector3& p = PositionForCurrentSelectedObject;
    Transform* parent = IsPositionInBoxBounds(p.x, p.y, p.z) ? ParentObjectsInBox.get() : ParentObjectsExtra.get();
    if (parent && item->parent() != parent) item->SetParent(parent, true);
    CheckIfAnyObjectIsInBox();
}

void GameMan_FoodPlate::MoveCurrentObjectIfPossible() {
    Transform* item = CurrentObjectTomMove.get();
    if (!item) return;
    const Vector3 to(PositionForCurrentSelectedObject.x, PositionForCurrentSelectedObject.y, item->position().z);
    // The step is scaled by frame time and never overshoots, and the item keeps its own depth.
    item->SetPosition(Vector3::MoveTowards(item->position(), to, kGlideSpeed * engine::Time::deltaTime()));
}

void GameMan_FoodPlate::Update() {
    if (engine::Input::GetMouseButtonUp(0)) {
        IsCurrentStencilSelected = false;
        if (CurrentStencilToMove) {
            CurrentStencilToMove->gameObject()->SetActive(false);
            // Wearing the item tag again, the released item blocks the cells it covers for the
            // next drag.
            if (CurrentObjectTomMove) CurrentObjectTomMove->gameObject()->SetTag(kItemTag);
        }
        return;
    }
    if (IsCurrentStencilSelected) Drag();
    // The stencil reference outlives the release on purpose: with it set, the item goes on gliding
    // to its target over the following frames.
    if (CurrentStencilToMove) MoveCurrentObjectIfPossible();
}

// ---- finalising, a new box, sharing

void GameMan_FoodPlate::MoveTrayOutOfSpace() {
    if (finalising_ || changingBox_) return;
    if (BoxFinalizeBtn) BoxFinalizeBtn->SetActive(false);
    if (TopButtons_ChangeBox) TopButtons_ChangeBox->SetActive(false);
    if (BottomBar) BottomBar->SetActive(false);
    // The tag has to be restored before the reference is dropped, or the item would keep the
    // selected tag and be invisible to overlap tests. Clearing both references also stops the
    // glide in Update.
    if (CurrentObjectTomMove) CurrentObjectTomMove->gameObject()->SetTag(kItemTag);
    if (CurrentStencilToMove) CurrentStencilToMove->gameObject()->SetActive(false);
    CurrentObjectTomMove = nullptr;
    CurrentStencilToMove = nullptr;
    IsCurrentStencilSelected = false;
    StartCoroutine(MoveTrayAwayFromView(true));
}

engine::Routine GameMan_FoodPlate::MoveTrayAwayFromView(bool away) {
    finalising_ = away;
    Transform* tray = ParentItemsIntendiated.get();
    const Vector3 end = away ? Vector3(0, -6, 0.05f) : Vector3(0, -1, 0.05f);
    // The slide starts from the current place, so it has no jump at the beginning. Without a tray
    // the loop only lets the same time pass.
    const Vector3 start = tray ? tray->localPosition() : end;
    for (float t = 0.f; t < 1.f;) {
        if (tray) tray->SetLocalPosition(Vector3::Lerp(start, end, t));
        co_await engine::NextFrame();
        t += 2.f * engine::Time::deltaTime();
    }
    if (tray) tray->SetLocalPosition(end);
    if (!away) co_return;
    co_await engine::WaitForEndOfFrame();
    // Items are judged by where they are now, a gliding one too.
    for (auto& item : All_CurrentObjectTomMove)
        if (item) ParentByBox(item.get());
    // Everything still under this parent lies outside the box once the items above have been
    // sorted, so it goes and only the packed ones remain.
    if (ParentObjectsExtra)
        for (int i = ParentObjectsExtra->childCount() - 1; i >= 0; --i)
            engine::Destroy(ParentObjectsExtra->GetChild(i)->gameObject());
    if (CamBtn) CamBtn->SetActive(true);
    if (DoneBtn) DoneBtn->SetActive(true);
    finalising_ = false;
}

void GameMan_FoodPlate::_ChangeBox() {
    if (changingBox_ || finalising_) return;
    if (CamBtn) CamBtn->SetActive(false);
    if (DoneBtn) DoneBtn->SetActive(false);
    StartCoroutine(ChangeBoxSteps());
}

engine::Routine GameMan_FoodPlate::MoveBG() {
    Transform* bg = WoodBackground.get();
    const Vector3 from(5, 0, 0), to(-5, 0, 0);
    for (float t = 0.f; t < 1.f;) {
        if (bg) bg->SetLocalPosition(Vector3::Lerp(from, to, t));
        co_await engine::NextFrame();
        t += 2.f * engine::Time::deltaTime();
    }
    // The background returns to its starting side at once after the sweep, ready for the next box.
    if (bg) bg->SetLocalPosition(from);
}

engine::Routine GameMan_FoodPlate::ChangeBoxSteps() {
    changingBox_ = true;
    if (Box_Main) Box_Main->CloseBox();
    // Gives the lid time to close before the background sweeps past. The sweep is awaited too, so
    // the tray comes back only after it.
    co_await engine::WaitForSeconds(1.f);
    co_await MoveBG();
    HideLooseTrayItems();
    Transform* tray = ParentItemsIntendiated.get();
    const Vector3 from(0, -6, 0.05f), to(0, -1, 0.05f);
    for (float t = 0.f; t < 1.f;) {
        if (tray) tray->SetLocalPosition(Vector3::Lerp(from, to, t));
        co_await engine::NextFrame();
        t += 2.f * engine::Time::deltaTime();
    }
    if (tray) tray->SetLocalPosition(to);
    // Both parents are emptied, packed items included, so the new box starts with nothing in it.
    for (Transform* parent : {ParentObjectsExtra.get(), ParentObjectsInBox.get()})
        if (parent)
            for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
    if (TopButtons_ChangeBox) TopButtons_ChangeBox->SetActive(true);
    if (BoxFinalizeBtn) BoxFinalizeBtn->SetActive(true);
    if (BottomBar) BottomBar->SetActive(true);
    // The index is unchanged, so the player gets a fresh copy of the set that was last in the
    // tray.
    ReInstentiateObjectsInTray();
    // The listed items have just been destroyed, so the list must not carry over into the next
    // box.
    All_CurrentObjectTomMove.clear();
    co_await engine::WaitForSeconds(0.1f);
    if (Box_Main) Box_Main->OpenBox();
    changingBox_ = false;
}

void GameMan_FoodPlate::ClickShare() { StartCoroutine(TakeScreenshotAndShare()); }

engine::Routine GameMan_FoodPlate::TakeScreenshotAndShare() {
    // The screen is read only after the frame has been drawn.
    co_await engine::WaitForEndOfFrame();
    std::shared_ptr<engine::Texture2D> shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    std::vector<uint8_t> png = shot ? shot->EncodeToPNG() : std::vector<uint8_t>{};
    // The texture is let go before the file is written, since only the encoded bytes are needed
    // from here on.
    shot.reset();
    if (png.empty()) {
        Log::Warning("[FoodBox] no picture of the screen to share");
        co_return;
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(engine::Application::persistentDataPath()) / "cache";
    // With an error code the call does not throw. A folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kShareFile;
    {
        // The inner block closes the file before it is handed on, so the receiver finds all the
        // bytes written out.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            Log::Warning("[FoodBox] could not write " + file.string());
            co_return;
        }
    }
    // Counts pictures handed over for sharing, whatever the player then does with them.
    ++shares_;
    kit::ShareRequest request;
    request.imageFile = file;
    request.subject = "My Game";
    request.text = "This is my food platter!!";
    // The callback captures nothing, so it can run even after this manager is gone.
    kit::Share(std::move(request), [](kit::ShareResult result, const std::string& target) {
        Log::Info(std::string("Share result: ") + kit::ShareResultName(result) + ", selected app: " + target);
    });
}

}  // namespace games::foodbox
