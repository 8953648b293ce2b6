/*
 * Runs a game of cutting out shapes with a needle. The manager keeps one shape active, the needle
 * follows the pointer and draws its trail, and the tip's trigger decides the outcome: a wall sends
 * the needle back to its start, the goal calls LevelUp, which soon moves on through GenerateShape.
 * That step shows a shape and may put up an offer to unlock the next one by an ad. A reward comes
 * back through UnlockShapes and an ad without one through AdEndedWithoutReward, with adRequest_
 * telling which request still waits. Unlocks are kept in PlayerPrefs under the keys of kLocks.
 */
#include "games/crafting/squiddalgona/squiddalgona.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "games/common/confetti.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "games/crafting/squiddalgona/squiddalgona_rules.h"
#include "shell/game_api.h"

namespace games::squiddalgona {

using engine::GameObject;
using engine::Log;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

Ref<SquidGameManager> SquidGameManager::ins;
// Shapes 0 and 1 are free; a reward opens one shape; the all-unlock key opens them all.
const kit::LockTable SquidGameManager::kLocks{"squid",
                                              "SquidUnlock",
                                              1,
                                              0,
                                              0,
                                              /*markerChild*/ 3,
                                              /*changesInteractable*/ false};

// Each shape can have its own needle. A needle clears these two only while they still point at
// itself, so it can't wipe out another's claim.
Ref<SquidDragAndDrop> SquidDragAndDrop::DraggedInstance;
Ref<SquidDragAndDrop> SquidDragAndDrop::ins;

namespace {

std::string Key(int i) { return kit::ItemKey(SquidGameManager::kLocks, i); }

// Does nothing when the reference is empty, so optional scene parts can be left unset.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- the manager

void SquidGameManager::Awake() {
    // One background sound of the set plays.
    for (auto& s : _sounds)
        if (s) s->SetEnabled(false);
    if (!_sounds.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(_sounds.size()));
        if (auto* s = _sounds[static_cast<size_t>(pick)].get()) {
            s->SetEnabled(true);
            s->Play();
        }
    }
    // With -1 as the current shape, GenerateShape looks at shape 0 as the next one. This runs in
    // Awake, before Start has set ins or made the buttons.
    currentShape = -1;
    GenerateShape();
}

void SquidGameManager::Start() {
    ins = Self<SquidGameManager>();
    if (kit::FlagLocks()) {
        // Cleared before the check at the end of Start, which would otherwise open all the shapes
        // again.
        PlayerPrefs::SetInt(kLocks.allUnlockKey, 0);
        lockAllShapes();  // no buttons yet: earlier unlocks keep their keys
    }
    if (squidIcons.size() != Shapes.size())
        Log::Error("[SquidGameManager] The icon list and the shape list differ in length.");
    if (!squidButtonPrefab || !squidContentParent) {
        Log::Warning("[SquidGameManager] No shape button template or list to put the buttons in.");
    } else {
        // The listeners hold a Ref and test it when they run, as a tap may come after the manager
        // is gone.
        Ref<SquidGameManager> self = Self<SquidGameManager>();
        for (int i = 0; i < shapeCount(); ++i) {
            GameObject* go = engine::Instantiate(squidButtonPrefab.get(), squidContentParent->transform());
            go->name = "SquidButton" + std::to_string(i);
            go->SetActive(true);
            // Centres are 210 apart from 120 on: button 2 sits at 540.
            if (auto* rt = engine::RectTransform::Of(go)) rt->SetAnchoredPosition({120.f + 210.f * i, 0});
            auto* button = go->GetComponent<engine::Button>();
            // Added even when null, so that an index in squidButtons stays the index of the shape.
            squidButtons.emplace_back(button);
            if (go->transform()->childCount() > 0)
                if (auto* image = go->transform()->GetChild(0)->GetComponent<engine::Image>())
                    image->sprite = squidIcons[static_cast<size_t>(i)];
            if (auto* sb = go->GetComponent<SquidButton>()) sb->index = i;
            if (button)
                button->onClick.AddListener([self, i] {
                    if (auto* m = self.get()) m->GenerateCustomShape(i);
                });
            // The lock overlay has a button of its own: a tap on it asks for the reward instead of
            // showing the shape.
            GameObject* overlay = kit::Marker(kLocks, button);
            if (!overlay) continue;
            if (auto* b = overlay->GetComponent<engine::Button>())
                b->onClick.AddListener([self, i] {
                    if (auto* m = self.get()) m->ShowRewardedAd(Key(i));
                });
            if (i < 2)
                overlay->SetActive(false);
            else if (PlayerPrefs::GetInt(Key(i), 0) == 0)
                overlay->SetActive(true);
        }
        if (auto* content = engine::RectTransform::Of(squidContentParent.get()))
            content->SetSizeDelta({30.f + 210.f * shapeCount(), content->sizeDelta().y});
    }
    // Comes last because it works on squidButtons, which the loop above fills.
    if (PlayerPrefs::GetInt(kLocks.allUnlockKey, 0) == 1) UnlockAllShapes();
}

void SquidGameManager::OnDestroy() {
    // A newer manager may already have taken ins; only the current holder clears it.
    if (ins.get() == this) ins = nullptr;
}

// The needle is the shape's second child. Callers must expect null: for an index out of range, an
// empty slot, or a shape without that child or component.
SquidDragAndDrop* SquidGameManager::Needle(int shape) const {
    if (shape < 0 || shape >= static_cast<int>(Shapes.size()) || !Shapes[static_cast<size_t>(shape)]) return nullptr;
    engine::Transform* t = Shapes[static_cast<size_t>(shape)]->transform();
    return t->childCount() > 1 ? t->GetChild(1)->GetComponent<SquidDragAndDrop>() : nullptr;
}

// This switches off the manager's own object too, which is why delayed work is started on timers
// when that is set.
void SquidGameManager::ShowGame(bool shown) {
    gameObject()->SetActive(shown);
    SetActive(shapeList, shown);
}

void SquidGameManager::HideAllShapes() {
    for (auto& s : Shapes) SetActive(s, false);
}

void SquidGameManager::ShowShape(int index) {
    if (index >= 0 && index < static_cast<int>(Shapes.size())) SetActive(Shapes[static_cast<size_t>(index)], true);
}

void SquidGameManager::showbg() {
    // Zero means that no ad is awaited, so a late end of the ad can't bring the offer back over
    // the game.
    adRequest_ = 0;
    SetActive(levelCompleteBg, false);
    ShowGame(true);
}

void SquidGameManager::UnlockShapes(const std::string& shapeIndex) {
    // The shape's number is read out of the unlock key itself; a key without digits gives 0.
    int n = ExtractIntFromString(shapeIndex);
    if (n >= static_cast<int>(Shapes.size())) {
        Log::Warning("[SquidGameManager] No shape " + std::to_string(n) + " for " + shapeIndex + "; shape 0 shows.");
        n = 0;
    }
    HideAllShapes();
    ShowShape(n);
    // The next GenerateShape counts on from the shape unlocked here.
    currentShape = n;
    adRequest_ = 0;
    SetActive(levelCompleteBg, false);
    ShowGame(true);
    kit::UnlockByKey(kLocks, squidButtons);
}

void SquidGameManager::UnlockAllShapes() { kit::UnlockAll(kLocks, squidButtons); }

void SquidGameManager::lockAllShapes() { kit::LockAll(kLocks, squidButtons); }

void SquidGameManager::ShowRewardedAd(const std::string& squidShape) { kit::RequestUnlock(squidShape); }

int SquidGameManager::ExtractIntFromString(const std::string& str) {
    const int n = FirstNumber(str);
    // FirstNumber answers below zero when it finds no digits.
    if (n >= 0) return n;
    Log::Warning("No digits found in the string.");
    return 0;
}

void SquidGameManager::GenerateShape() {
    HideAllShapes();
    const int n = static_cast<int>(Shapes.size());
    if (n == 0) return;
    // With shape 1 current, this reads the unlock key of shape 2. ShapeAfter then picks the shape
    // to show and says whether to make the offer.
    const NextShape next = ShapeAfter(currentShape, n, PlayerPrefs::GetInt(Key(currentShape + 1), 0) == 1);
    if (next.offer) {
        if (auto* picture = offerShape.get(); picture && currentShape + 1 < static_cast<int>(squidIcons.size()))
            picture->sprite = squidIcons[static_cast<size_t>(currentShape + 1)];
        SetActive(levelCompleteBg, true);
        ShowGame(false);
    }
    // The shape is made active even while the offer is up, so showbg only has to bring the game
    // back. UnlockShapeFromPopup asks for currentShape + 1, counted from the value set here.
    currentShape = next.shape;
    ShowShape(currentShape);
}

// A number out of range leaves the present shape as it is. Choosing the shape already shown starts
// it afresh, since it is reset, hidden and shown again.
void SquidGameManager::GenerateCustomShape(int no) {
    if (no < 0 || no >= static_cast<int>(Shapes.size())) {
        Log::Warning("[SquidGameManager] No shape " + std::to_string(no));
        return;
    }
    for (int i = 0; i < static_cast<int>(Shapes.size()); ++i) {
        GameObject* s = Shapes[static_cast<size_t>(i)].get();
        if (!s) continue;
        // Only a shape in play can have a drag or trail to end. The strokes may hang under
        // strokeParent and not under the shape, so hiding the shape alone could leave them on
        // screen.
        if (s->activeSelf())
            if (SquidDragAndDrop* needle = Needle(i)) {
                needle->EndLines();
                needle->ResetNeedle();
            }
        s->SetActive(false);
    }
    currentShape = no;
    ShowShape(no);
}

void SquidGameManager::LevelUp() {
    if (GameObject* w = wineffect.get()) {
        // Off and on again, so that an effect still active from the last win starts anew.
        w->SetActive(false);
        w->SetActive(true);
        if (auto* confetti = w->GetComponent<kit::Confetti>()) confetti->Play();
    }
    SetActive(_levelUpScreen, true);
    isLevelCompleted = false;
    engine::Behaviour* host = timers ? timers.get() : this;
    // The manager goes in as a parameter and not as a capture: a coroutine keeps its parameters
    // across waits, while the captures would die with the temporary lambda. It is tested after
    // each wait, as it may be gone by then.
    host->StartCoroutine([](Ref<SquidGameManager> self) -> engine::Routine {
        co_await engine::WaitForSeconds(0.05f);
        if (!self) co_return;
        // The shape changes under the level-up screen, which goes away 0.05 + 0.95 = 1 second
        // after the win.
        self->GenerateShape();
        co_await engine::WaitForSeconds(0.95f);
        if (self) SetActive(self->_levelUpScreen, false);
    }(Self<SquidGameManager>()));
}

void SquidGameManager::UnlockShapeFromPopup() {
    SetActive(levelCompleteBg, false);
    ShowGame(false);
    // Each request has its own number, so an answer to an earlier ad can't be taken for this
    // one's.
    const int request = nextAdRequest_++;
    adRequest_ = request;
    Ref<SquidGameManager> self = Self<SquidGameManager>();
    // Shared by the ad's two endings and the timeout; the first to arrive sets adRequest_ to 0 and
    // the rest do nothing. If request 5 is closed, the timer later compares 5 with 0 and returns.
    auto ended = [self, request] {
        if (auto* m = self.get()) m->AdEndedWithoutReward(request);
    };
    // The reward itself arrives through the reward hook (UnlockShapes); a failed or closed ad, or
    // one that never answers, brings the offer back.
    shell::RequestRewarded(
        Key(currentShape + 1),
        [self, request] {
            if (auto* m = self.get(); m && m->adRequest_ == request) m->adRequest_ = 0;
        },
        ended, ended);
    // The ad may have answered within the call above, and adRequest_ is then 0 and no timer is
    // needed. For the same reason the number is stored before the request is made.
    if (adRequest_ == request) {
        engine::Behaviour* host = timers ? timers.get() : this;
        host->Invoke("SquidAdTimeout", adTimeoutSeconds, ended);
    }
}

void SquidGameManager::AdEndedWithoutReward(int request) {
    if (request != adRequest_) return;
    adRequest_ = 0;
    Log::Info("[SquidGameManager] The unlock ad ended without a reward; the offer shows again.");
    SetActive(levelCompleteBg, true);
    ShowGame(false);
}

// ---------------------------------------------------------------- the needle

void SquidDragAndDrop::Awake() { ins = Self<SquidDragAndDrop>(); }

void SquidDragAndDrop::Start() {
    // The needle is followed a thousand times a second, so that a slip is seen where it happens.
    kit::Settings(this).FixedStep(0.001f);
    // Stays empty until Start has run, so FixedUpdate and ResetNeedle test it first.
    rb2D = GetComponent<engine::Rigidbody2D>();
}

void SquidDragAndDrop::OnEnable() {
    // A shape shown again must not go on with an old drag, or its needle would run to the pointer
    // untouched.
    canDrag = false;
    if (DraggedInstance.get() == this) DraggedInstance = nullptr;
    _offsetToMouse = Vector3::zero;
    SetActive(dustparticles, false);
}

void SquidDragAndDrop::OnDestroy() {
    // Strokes are separate objects outside the needle, so they have to be destroyed by hand.
    EndLines();
    if (DraggedInstance.get() == this) DraggedInstance = nullptr;
    if (ins.get() == this) ins = nullptr;
}

engine::Transform* SquidDragAndDrop::tip() const {
    // The first child is the tip; a needle without children serves as its own.
    return transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
}

Vector3 SquidDragAndDrop::PointerWorld(Vector2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return transform()->position();
    // Uses the depth stored when the drag began, so the pointer's point stays on the needle's
    // plane.
    return cam->ScreenToWorldPoint({screen.x, screen.y, _zDistanceToCamera});
}

void SquidDragAndDrop::OnBeginDrag(engine::PointerEventData& e) {
    CreateBrush();
    DraggedInstance = Self<SquidDragAndDrop>();
    _startPosition = transform()->position();
    engine::Camera* cam = engine::Camera::main();
    _zDistanceToCamera = cam ? std::abs(_startPosition.z - cam->transform()->position().z) : 10.f;
    // Needs _zDistanceToCamera, set just above. The offset keeps the needle from jumping to the
    // finger: needle at x = 1 and finger at 3 give -2, so a finger moved to 3.5 sets the goal at
    // 1.5.
    _offsetToMouse = _startPosition - PointerWorld(e.position);
    canDrag = true;
}

void SquidDragAndDrop::OnDrag(engine::PointerEventData&) { SetActive(dustparticles, true); }

void SquidDragAndDrop::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

// The needle and its strokes stay where they are; the next drag goes on from there with a new
// stroke.
void SquidDragAndDrop::EndDrag() {
    SetActive(dustparticles, false);
    canDrag = false;
    if (DraggedInstance.get() == this) DraggedInstance = nullptr;
    _offsetToMouse = Vector3::zero;
}

void SquidDragAndDrop::FixedUpdate() {
    // A second finger holds the needle still without ending the drag.
    if (!canDrag || engine::Input::touchCount() >= 2 || !rb2D) return;
    PointToMousePos();
    const Vector2 screen = engine::Input::touchCount() > 0
                               ? engine::Input::GetTouch(0).position
                               : Vector2(engine::Input::mousePosition().x, engine::Input::mousePosition().y);
    const Vector3 w = PointerWorld(screen);
    const Vector2 p = rb2D->position();
    const Vector2 goal(w.x + _offsetToMouse.x, w.y + _offsetToMouse.y);
    // Each step covers a tenth of the gap left, so about 35% remains after ten steps, a hundredth
    // of a second at the step set in Start. A different fixed step would change how fast the
    // needle follows.
    rb2D->MovePosition(p + (goal - p) * 0.1f);
}

void SquidDragAndDrop::ResetNeedle() {
    SetActive(dustparticles, false);
    EndLines();
    // With the finger still down, the needle stays at its start until a new drag begins.
    canDrag = false;
    if (DraggedInstance.get() == this) DraggedInstance = nullptr;
    _offsetToMouse = Vector3::zero;
    if (!startPos) return;
    const Vector3 home = startPos->position();
    transform()->SetPosition(home);
    // FixedUpdate works from the body's position, so the body is moved along with the transform.
    if (rb2D) rb2D->SetPosition({home.x, home.y});
}

void SquidDragAndDrop::EndLines() {
    for (auto& l : lines)
        if (auto* go = l.get()) engine::Object::Destroy(go);
    lines.clear();
    // AddAPoint then draws nothing until CreateBrush starts another stroke.
    currentLineRenderer = nullptr;
}

void SquidDragAndDrop::CreateBrush() {
    // Without a stroke template the needle still moves but leaves no trail.
    if (!points) return;
    GameObject* stroke = engine::Instantiate(points.get(), strokeParent ? strokeParent.get() : transform()->parent());
    stroke->SetActive(true);
    lines.emplace_back(stroke);
    currentLineRenderer = stroke->GetComponent<engine::LineRenderer>();
    if (auto* lr = currentLineRenderer.get()) {
        const Vector3 at = tip()->position();
        // Two points on the same spot: the first is the fixed start, the second the loose end that
        // AddAPoint moves.
        lr->SetPositionCount(2);
        lr->SetPosition(0, {at.x, at.y, 0});
        lr->SetPosition(1, {at.x, at.y, 0});
    }
}

void SquidDragAndDrop::AddAPoint(Vector2 at) {
    auto* lr = currentLineRenderer.get();
    if (!lr) return;
    const int n = lr->positionCount();
    // A thousand steps a second add points far closer than a pixel: the stroke's end follows the tip
    // at every step, and a new point begins once the tip is a pixel from the one before, so a long
    // cut stays a stroke of thousands of points, not tens of thousands.
    if (n >= 2) {
        lr->SetPosition(n - 1, {at.x, at.y, 0});
        const Vector3 before = lr->GetPosition(n - 2);
        if ((Vector2(before.x, before.y) - at).magnitude() < kTrailPointSpacing) return;
    }
    // The old end stays as a fixed point and a new one starts on top of it: 2 points become 3, and
    // the next step moves point 2 and measures from point 1.
    lr->SetPositionCount(n + 1);
    lr->SetPosition(n, {at.x, at.y, 0});
}

void SquidDragAndDrop::PointToMousePos() {
    const Vector3 at = tip()->position();
    AddAPoint({at.x, at.y});
}

// ---------------------------------------------------------------- the tip

void SquidCollisionHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    // Only an object tagged "Finish" reacts; its needle is looked for on its direct parent.
    if (!other || !gameObject()->CompareTag("Finish")) return;
    engine::Transform* parent = transform()->parent();
    SquidDragAndDrop* needle = parent ? parent->GetComponent<SquidDragAndDrop>() : nullptr;
    if (other->gameObject()->CompareTag("squidwall")) {
        kit::Buzz(kit::Haptic::LightImpact);
        if (needle) needle->ResetNeedle();
    } else if (other->gameObject()->CompareTag("completed")) {
        // The drag and trail end before LevelUp moves on, so neither carries over to the next
        // shape.
        if (needle) needle->ResetNeedle();
        if (auto* m = squidGameManager.get()) m->LevelUp();
    }
}

}  // namespace games::squiddalgona
