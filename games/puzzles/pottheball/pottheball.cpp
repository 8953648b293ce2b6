/*
 * Runs a tilt-driven pool puzzle where each ball belongs in the pocket of its own colour, with a
 * camera fitter, a page-snapping scroll view and a fade cover beside it. Balls reach the manager
 * through poolGameFunctionalities::instance, passing it gravity and pocket hits, while the manager
 * owns the rack and the dialogs. A matching pocket removes the ball and, once the table has no
 * active child, shows the win; a wrong one freezes the rack and opens the oops dialog.
 * TapToContinueBtn then destroys the rack, and NextRack builds another after a delay. The chosen
 * mode travels as a toggle's object name in toggleName.
 */
#include "games/puzzles/pottheball/pottheball.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"

namespace games::pottheball {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// The row index is the colour number shared by the tag lookups and by _pocketColliders, so
// reordering rows renumbers both. Offsets lay the triggers out in two columns (x of -70 and 70)
// and three rows (y of -70, 0 and 70).
const PoolColour kPoolColours[kColourCount] = {
    {"purplePocket", "purplePoolPocket", "purplePoolBall", {-70, -70}},
    {"bluePocket", "bluePoolPocket", "bluePoolBall", {70, -70}},
    {"blackPocket", "blackPoolPocket", "blackPoolBall", {-70, 0}},
    {"yellowPocket", "yellowPoolPocket", "yellowPoolBall", {70, 0}},
    {"redPocket", "redPoolPocket", "redPoolBall", {-70, 70}},
    {"greenPocket", "greenPoolPocket", "greenPoolBall", {70, 70}},
};

int ColourOfBallTag(const std::string& tag) {
    for (int i = 0; i < kColourCount; ++i)
        if (tag == kPoolColours[i].ballTag) return i;
    // -1 doubles as the "not a ball" answer: OnCollisionEnter2D relies on it to ignore whatever
    // else a ball bumps into.
    return -1;
}

int ColourOfPocketTag(const std::string& tag) {
    for (int i = 0; i < kColourCount; ++i)
        if (tag == kPoolColours[i].pocketTag) return i;
    return -1;
}

// The names must match the toggles' object names in the scene, because playBtnFun copies them from
// there. Any other name plays with one ball. customCount passes through unchecked; SwitchOnBalls
// clamps it to the rack.
int BallsFor(const std::string& toggleName, int customCount) {
    if (toggleName == "easyToggle") return 1;
    if (toggleName == "mediumToggle") return 3;
    if (toggleName == "hardToggle") return 6;
    if (toggleName == "CustomToggle") return customCount;
    return 1;
}

std::string CustomCountLabel(int count) {
    return "Play with " + std::to_string(count) + (count == 1 ? " ball" : " balls");
}

// The C++ remainder keeps the sign of the stored value, so negatives need count added back: with 5
// backgrounds, 7 gives 2, while -1 gives -1 and then 4. An empty list gives 0, which avoids
// dividing by zero.
int WrapBackground(int stored, int count) {
    if (count <= 0) return 0;
    const int wrapped = stored % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

// ---- the screen-fitting camera

void ResolutionBasedCameraHandler::AdjustCameraZ() {
    if (!mainCamera) {
        engine::Log::Error("Camera reference is missing!");
        return;
    }
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // A zero height falls back to the reference aspect, so the ratio used below becomes 1 and both
    // defaults apply.
    const float a = h > 0 ? w / h : kReferenceAspect;
    // A screen wider than the reference widens the view up to maxFOV, while a narrower one stays
    // at defaultFOV and is handled by distance alone: at half the reference aspect the camera
    // moves back to twice defaultCameraDistance. std::clamp requires defaultFOV to be no greater
    // than maxFOV.
    mainCamera->fieldOfView = std::clamp(a / kReferenceAspect * defaultFOV, defaultFOV, maxFOV);
    mainCamera->transform()->SetLocalPosition({0, 0, -(kReferenceAspect / a) * defaultCameraDistance});
    if (onComplete) onComplete();
}

// ---- the page-snapping scroll view

void ScrollSnapRect_PoolGame::Start() {
    _scrollRectComponent = GetComponent<engine::ScrollRect>();
    if (!_scrollRectComponent || !_scrollRectComponent->content) {
        engine::Log::Warning("[ScrollSnapRect_PoolGame] No scroll view with a content: nothing to page.");
        return;
    }
    _container = _scrollRectComponent->content;
    _pageCount = _container->transform()->childCount();
    const bool h = _scrollRectComponent->horizontal, v = _scrollRectComponent->vertical;
    // Both axes on and both axes off are equally ambiguous, so either case ends up horizontal.
    if (h == v) {
        engine::Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    } else {
        _horizontal = h;
    }
    _lerp = false;
    // The order matters: SetPage does nothing until the page positions exist, and SetPageSelection
    // needs the icon list that InitPageSelection fills.
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(startingPage);
    // The listeners hold a Ref and test it on each click rather than capturing a raw this, so a
    // button that outlives the scroll view does nothing.
    Ref<ScrollSnapRect_PoolGame> self = Self<ScrollSnapRect_PoolGame>();
    if (nextButton)
        nextButton->onClick.AddListener([self] {
            if (auto* s = self.get()) s->NextScreen();
        });
    if (prevButton)
        prevButton->onClick.AddListener([self] {
            if (auto* s = self.get()) s->PreviousScreen();
        });
    started_ = true;
}

void ScrollSnapRect_PoolGame::SetPagePositions() {
    auto* view = engine::RectTransform::Of(gameObject());
    const engine::Rect r = view ? view->rect() : engine::Rect(0, 0, 0, 0);
    const int w = static_cast<int>(_horizontal ? r.width : r.height);
    const int n = _pageCount;
    // A drag as long as a whole page or longer is not treated as a flick; OnEndDrag snaps it to
    // the nearest page instead.
    _fastSwipeThresholdMaxLimit = w;
    _pagePositions.clear();
    if (_horizontal) {
        _container->SetSizeDelta({static_cast<float>(w * n), 0});
        _container->SetAnchoredPosition({static_cast<float>(w * n / 2), 0});
    } else {
        _container->SetSizeDelta({0, static_cast<float>(w * n)});
        _container->SetAnchoredPosition({0, static_cast<float>(w * n / 2)});
    }
    // Pages are centred on the container, and the container position that shows a page is the
    // negative of that page's own position. With a width of 100 and 3 pages, the pages sit at
    // -100, 0 and 100, and the stored positions are 100, 0 and -100. Vertical pages run from the
    // top down, so their signs are reversed.
    for (int i = 0; i < n; ++i) {
        auto* page = engine::RectTransform::Of(_container->transform()->GetChild(i)->gameObject());
        const Vector2 at = _horizontal ? Vector2(static_cast<float>(w / 2 - w * n / 2 + i * w), 0)
                                       : Vector2(0, static_cast<float>(w * n / 2 - w / 2 - i * w));
        if (page) page->SetAnchoredPosition(at);
        _pagePositions.push_back(-at);
    }
}

void ScrollSnapRect_PoolGame::SetPage(int page) {
    if (_pagePositions.empty()) return;
    page = std::clamp(page, 0, _pageCount - 1);
    _container->SetAnchoredPosition(_pagePositions[static_cast<size_t>(page)]);
    _currentPage = page;
}

// _currentPage changes at once, not on arrival, so two quick presses of next from page 0 head for
// page 2. Out-of-range pages are clamped, which lets NextScreen and PreviousScreen add or subtract
// one without checking for the ends.
void ScrollSnapRect_PoolGame::LerpToPage(int page) {
    if (_pagePositions.empty()) return;
    page = std::clamp(page, 0, _pageCount - 1);
    _lerpTo = _pagePositions[static_cast<size_t>(page)];
    _lerp = true;
    _currentPage = page;
}

// Compares squared distances, which order the same way as real ones without a square root. On a
// tie the lower page wins, and with no positions the current page is returned.
int ScrollSnapRect_PoolGame::GetNearestPage() const {
    if (_pagePositions.empty() || !_container) return _currentPage;
    const Vector2 at = _container->anchoredPosition();
    int nearest = _currentPage;
    float best = engine::Mathf::Infinity;
    for (size_t i = 0; i < _pagePositions.size(); ++i) {
        const float d = (_pagePositions[i] - at).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnapRect_PoolGame::Update() {
    if (!_lerp || !_container) return;
    const Vector2 p = _container->anchoredPosition();
    // The clamp stops a long frame from overshooting: a rate of 10 with a 0.2 second frame gives
    // 2, which becomes 1 and lands exactly on the target.
    const float t = std::clamp(decelerationRate * engine::Time::deltaTime(), 0.f, 1.f);
    _container->SetAnchoredPosition(p + (_lerpTo - p) * t);
    // The distance is squared, so 0.25 means within half a unit. Easing by a fraction only creeps
    // towards the target, hence the final snap; clearing the scroll view's velocity keeps leftover
    // inertia from carrying the content off the page.
    if ((_container->anchoredPosition() - _lerpTo).sqrMagnitude() < 0.25f) {
        _container->SetAnchoredPosition(_lerpTo);
        _lerp = false;
        if (_scrollRectComponent) _scrollRectComponent->velocity = Vector2::zero;
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// Stopping the glide lets the content follow the finger. Clearing _dragging makes the first OnDrag
// record the start time and position that OnEndDrag measures from.
void ScrollSnapRect_PoolGame::OnBeginDrag(engine::PointerEventData&) {
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect_PoolGame::OnDrag(engine::PointerEventData&) {
    if (!_container) return;
    if (!_dragging) {
        _dragging = true;
        _timeStamp = engine::Time::unscaledTime();
        _startPosition = _container->anchoredPosition();
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect_PoolGame::OnEndDrag(engine::PointerEventData&) {
    if (!_container) return;
    const Vector2 at = _container->anchoredPosition();
    // The sign is chosen so that a positive d means forward on both axes: content moved left, or
    // moved up. Dragging horizontally from x = 100 to x = 40 gives d = 60 and goes to the next
    // page.
    const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    const float held = engine::Time::unscaledTime() - _timeStamp;
    // A flick has to be quick, longer than the minimum distance and shorter than one page.
    // Unscaled time keeps the game's time scale out of the measurement.
    if (held < fastSwipeThresholdTime && std::fabs(d) > static_cast<float>(fastSwipeThresholdDistance) &&
        std::fabs(d) < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
        if (d > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

void ScrollSnapRect_PoolGame::NextScreen() {
    // Must come before ShowDots, which lights the dot of the _currentPage that this call updates.
    LerpToPage(_currentPage + 1);
    ShowDots();
}

void ScrollSnapRect_PoolGame::PreviousScreen() {
    LerpToPage(_currentPage - 1);
    ShowDots();
}

// The first child of each dot is its lit mark. All marks go off before the current one goes on, so
// no record of the previous dot is needed; dots without children are skipped.
void ScrollSnapRect_PoolGame::ShowDots() {
    if (circleDots.empty()) return;
    for (const Ref<GameObject>& dot : circleDots)
        if (dot && dot->transform()->childCount() > 0) dot->transform()->GetChild(0)->gameObject()->SetActive(false);
    if (_currentPage >= 0 && _currentPage < static_cast<int>(circleDots.size()))
        if (GameObject* dot = circleDots[static_cast<size_t>(_currentPage)].get();
            dot && dot->transform()->childCount() > 0)
            dot->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void ScrollSnapRect_PoolGame::InitPageSelection() {
    _showPageSelection = unselectedPage && selectedPage;
    if (!_showPageSelection) return;
    // Icons are matched to pages by index, so a differing count turns the whole display off
    // instead of lighting the wrong icon.
    if (!pageSelectionIcons || pageSelectionIcons->childCount() != _pageCount) {
        engine::Log::Warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    // -1 means no icon is lit yet, so the first SetPageSelection call has nothing to restore and
    // is not dropped as a repeat.
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (int i = 0; i < pageSelectionIcons->childCount(); ++i) {
        auto* image = pageSelectionIcons->GetChild(i)->gameObject()->GetComponent<engine::Image>();
        if (!image)
            engine::Log::Warning("Page selection icon at position " + std::to_string(i) +
                                 " is missing Image component");
        // A missing image is still stored, as an empty entry, so that later icons keep the index
        // of their page.
        _pageSelectionImages.emplace_back(image);
    }
}

// With no icons in use there is nothing to light: a scene without them simply starts on its page.
void ScrollSnapRect_PoolGame::SetPageSelection(int page) {
    // Drags and glides call this repeatedly with the same page, so repeats leave before any sprite
    // is touched.
    if (_previousPageSelectionIndex == page) return;
    if (!_showPageSelection || page < 0 || page >= static_cast<int>(_pageSelectionImages.size())) return;
    if (_previousPageSelectionIndex >= 0 && _previousPageSelectionIndex < static_cast<int>(_pageSelectionImages.size()))
        if (engine::Image* old = _pageSelectionImages[static_cast<size_t>(_previousPageSelectionIndex)].get()) {
            old->sprite = unselectedPage;
            old->SetNativeSize();
        }
    if (engine::Image* now = _pageSelectionImages[static_cast<size_t>(page)].get()) {
        now->sprite = selectedPage;
        now->SetNativeSize();
    }
    _previousPageSelectionIndex = page;
}

// ---- the fade

void FadeInScreen::OnEnable() { Restart(); }

void FadeInScreen::Restart() {
    engine::Image* image = cover.get();
    if (!image) return;
    // A fade still running on this image would compete for the alpha, and its completion would
    // switch the object off during the new fade. The SetTarget call below is what lets this Kill
    // find it.
    engine::TweenManager::Kill(image);
    engine::Color c = image->color;
    c.a = 1.f;
    image->color = c;
    Ref<GameObject> self(gameObject());
    Ref<engine::Image> ref(image);
    engine::DO::Fade([ref] { return ref ? ref->color : engine::Color::clear; },
                     [ref](engine::Color c) {
                         if (ref) ref->color = c;
                     },
                     0.f, seconds)
        .SetTarget(image)
        .OnComplete([self] {
            // Switching the object off when the fade ends means that activating it again runs
            // OnEnable, and so another fade.
            if (GameObject* go = self.get()) go->SetActive(false);
        });
}

// ---- a ball

int poolGameScript::colour() const { return ColourOfBallTag(gameObject()->tag()); }

// Each active ball sends the same tilt to the manager every frame, so gravity keeps following the
// device while at least one ball is active. The z component is dropped because the table is
// two-dimensional.
void poolGameScript::Update() {
    auto* gm = poolGameFunctionalities::instance.get();
    if (!gm) return;
    const Vector3 a = engine::Tilt::Acceleration(
        !engine::Application::isMobilePlatform(),
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    gm->Tilt({a.x * kTiltGravity, a.y * kTiltGravity});
}

void poolGameScript::OnCollisionEnter2D(engine::Collision2D& collision) {
    GameObject* other = collision.collider ? collision.collider->gameObject() : nullptr;
    if (!other || other == gameObject() || ColourOfBallTag(other->tag()) < 0) return;
    // The sound comes from the ball that was struck, not from this one; a ball without a clack
    // source stays silent.
    if (auto* ball = other->GetComponent<poolGameScript>(); ball && ball->clack) ball->clack->Play();
}

void poolGameScript::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    const int c = colour();
    // Every trigger entry that fails this test counts as a wrong pocket, including a trigger that
    // is not a pocket at all.
    if (c >= 0 && other->gameObject()->CompareTag(kPoolColours[c].pocketTag) && shouldCheckCollission) {
        shouldCheckCollission = false;
        StartCoroutine(Potted());
    } else {
        StartCoroutine(WrongPocket());
    }
    if (auto* drop = other->gameObject()->GetComponent<engine::AudioSource>()) drop->Play();
}

engine::Routine poolGameScript::Potted() {
    co_await engine::WaitForSeconds(kPotDelay);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
    Ref<poolGameFunctionalities> gm = poolGameFunctionalities::instance;
    // The ball must be inactive before BallPotted runs, because the manager looks for active
    // children of the table; reversed, the last ball would still count and the win would not show.
    gameObject()->SetActive(false);
    if (auto* m = gm.get()) m->BallPotted();
}

// Reports a miss and then removes the ball. It does not call BallPotted, so losing the last ball
// this way does not itself start the win.
engine::Routine poolGameScript::WrongPocket() {
    co_await engine::WaitForSeconds(kPotDelay);
    Ref<poolGameFunctionalities> gm = poolGameFunctionalities::instance;
    if (auto* m = gm.get()) m->WrongPot();
    gameObject()->SetActive(false);
}

// ---- the manager

namespace {

// An object of the game's own tree by name: the home around it may hold objects of the same name.
GameObject* FindInTree(const engine::Component* inTree, std::string_view name) {
    // Tries the root's own name, then the transform's Find, then a walk of the whole tree. Returns
    // null when nothing matches, which the callers check.
    engine::Transform* root = inTree->transform()->root();
    if (root->gameObject()->name == name) return root->gameObject();
    engine::Transform* found = root->Find(name);
    if (found) return found->gameObject();
    // An explicit stack replaces recursion. A node's children are all compared before any is
    // descended into, and the last child is descended into first, so names should be unique for a
    // predictable result.
    std::vector<engine::Transform*> stack{root};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        for (int i = 0; i < t->childCount(); ++i) {
            engine::Transform* c = t->GetChild(i);
            if (c->gameObject()->name == name) return c->gameObject();
            stack.push_back(c);
        }
    }
    return nullptr;
}

}  // namespace

Ref<poolGameFunctionalities> poolGameFunctionalities::instance;

void poolGameFunctionalities::Awake() { instance = Self<poolGameFunctionalities>(); }

void poolGameFunctionalities::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying an old manager
    // cannot wipe out a newer one whose Awake has already run.
    if (instance.get() == this) instance.reset();
}

void poolGameFunctionalities::FindPockets() {
    _pocketColliders.clear();
    for (const PoolColour& c : kPoolColours) {
        GameObject* pocket = FindInTree(this, c.pocket);
        auto* trigger = pocket ? pocket->GetComponent<engine::CircleCollider2D>() : nullptr;
        if (!trigger) {
            engine::Log::Error(std::string("[poolGameFunctionalities] No pocket ") + c.pocket);
            // The empty entry keeps the list aligned with kPoolColours, so an index still means
            // the same colour.
            _pocketColliders.emplace_back();
            continue;
        }
        // Radius and offset come from code and overwrite whatever the scene sets on the colliders.
        trigger->SetRadius(kPocketRadius);
        trigger->SetOffset(c.offset);
        _pocketColliders.emplace_back(trigger);
    }
}

// Moves the play button under the dialog with its local layout kept, then fixes its position and
// scale, so repeating the call gives the same result. The button's active state is left alone;
// gameModeToggle decides that.
void poolGameFunctionalities::ShowPlayButtonUnderDialog() {
    if (startingGameDialog) startingGameDialog->SetActive(true);
    GameObject* dialog = FindInTree(this, "Dialog");
    if (!_playBtn || !dialog) return;
    _playBtn->transform()->SetParent(dialog->transform(), false);
    if (auto* rt = engine::RectTransform::Of(_playBtn.get())) rt->SetAnchoredPosition({0, -763});
    _playBtn->transform()->SetLocalScale(Vector3::one);
}

void poolGameFunctionalities::Start() {
    FindPockets();
    // The button is cloned before the tutorial check below, since ShowPlayButtonUnderDialog can
    // only move a button that exists. It starts hidden.
    if (playBtnTemplate) {
        _playBtn = engine::Instantiate(playBtnTemplate.get(), transform());
        _playBtn->name = "playBtnCustomPotBall";
        _playBtn->SetActive(false);
        if (auto* button = _playBtn->GetComponent<engine::Button>()) {
            Ref<poolGameFunctionalities> self = Self<poolGameFunctionalities>();
            button->onClick.AddListener([self] {
                if (auto* m = self.get()) m->playBtnFun();
            });
        }
    }
    if (customSlider && customSlider->transform()->childCount() > 4)
        customSlider->transform()->GetChild(4)->gameObject()->SetActive(false);
    // On the first run the tutorial opens and is marked as shown straight away, so leaving halfway
    // does not bring it back. The starting dialog then waits for setActiveFalseTutorial2.
    if (engine::PlayerPrefs::GetInt(kTutorialShownKey, 0) != 0) {
        ShowPlayButtonUnderDialog();
    } else {
        if (tutorialDialog) tutorialDialog->SetActive(true);
        engine::PlayerPrefs::SetInt(kTutorialShownKey, 1);
    }
    if (oopsDialog) oopsDialog->SetActive(false);
    if (levelCompleteParticles) levelCompleteParticles->SetActive(false);
    if (settingsBtn) settingsBtn->SetActive(true);
    BackgroundStep();
    // The resting scale has to be saved before the first pulse, because PulseTapText resets the
    // text to it on each call.
    if (tapToNextText) tapTextScale_ = tapToNextText->transform()->localScale();
    PulseTapText();
    CreateBalls();
    SwitchOnBalls(BallsFor(toggleName, customSliderValue ? static_cast<int>(customSliderValue->value()) : 1));
    if (GameObject* back = FindInTree(this, "backBtn")) {
        if (auto* rt = engine::RectTransform::Of(back))
            rt->SetAnchoredPosition(rt->anchoredPosition() - Vector2(0, 30));
        else
            back->transform()->Translate({0, -30, 0});
    }
}

// The stored index can be anything a earlier build or a hand wrote: it is wrapped into the backgrounds.
void poolGameFunctionalities::BackgroundStep() {
    const int count = static_cast<int>(BGs.size());
    const int stored = engine::PlayerPrefs::GetInt(kBackgroundKey, 0);
    const int index = WrapBackground(stored, count);
    if (stored != index && count > 0)
        engine::Log::Warning("[poolGameFunctionalities] Stored background " + std::to_string(stored) +
                             " is not one of the " + std::to_string(count) + "; showing " + std::to_string(index));
    backgroundShown = index;
    if (background && count > 0) background->SetSprite(BGs[static_cast<size_t>(index)]);
    // Shows the stored background and saves the one after it, so each rack and each launch moves
    // on by one. With 3 backgrounds, a stored 2 shows index 2 and saves 0.
    engine::PlayerPrefs::SetInt(kBackgroundKey, count > 0 ? (index + 1) % count : 0);
}

void poolGameFunctionalities::PulseTapText() {
    if (!tapToNextText) return;
    engine::Transform* t = tapToNextText->transform();
    // The old pulse is stopped and the scale restored first; otherwise the new yoyo would take a
    // half-shrunk size as its starting point. A loop count of -1 repeats without end.
    engine::TweenManager::Kill(t);
    t->SetLocalScale(tapTextScale_);
    engine::DO::Scale(t, Vector3(0.22f, 0.22f, tapTextScale_.z), 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(t);
}

// Builds a rack of up to kRackSize inactive balls. Templates are drawn independently, so colours
// can repeat, and an empty template slot leaves the rack one ball short. Balls beyond the listed
// positions are placed at the table's origin.
void poolGameFunctionalities::CreateBalls() {
    if (myBalls.empty() || !ballParent) {
        engine::Log::Error("[poolGameFunctionalities] No ball templates or no table to put them on.");
        return;
    }
    for (int i = 0; i < kRackSize; ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(myBalls.size()));
        GameObject* proto = myBalls[static_cast<size_t>(pick)].get();
        if (!proto) continue;
        GameObject* ball = engine::Instantiate(proto, ballParent->transform());
        const Vector2 at =
            i < static_cast<int>(ballPositions.size()) ? ballPositions[static_cast<size_t>(i)] : Vector2::zero;
        ball->transform()->SetLocalPosition({at.x, at.y, 0});
        ball->transform()->SetLocalScale(Vector3::one * 0.6f);
        ball->SetActive(false);
        instantiatedBalls.emplace_back(ball);
    }
}

void poolGameFunctionalities::DestroyBalls() {
    for (const Ref<GameObject>& ball : instantiatedBalls)
        if (ball) engine::Destroy(ball.get());
    instantiatedBalls.clear();
}

// Turns on the first count balls and turns none off, so lowering the number needs the others
// switched off beforehand. The clamp means that asking for 6 from a rack of 4 turns on 4, and a
// negative count turns on none.
void poolGameFunctionalities::SwitchOnBalls(int count) {
    count = std::clamp(count, 0, static_cast<int>(instantiatedBalls.size()));
    for (int i = 0; i < count; ++i)
        if (GameObject* ball = instantiatedBalls[static_cast<size_t>(i)].get()) ball->SetActive(true);
}

void poolGameFunctionalities::SwitchOffBalls() {
    for (const Ref<GameObject>& ball : instantiatedBalls)
        if (ball) ball->SetActive(false);
}

void poolGameFunctionalities::SetSimulated(bool on) {
    for (const Ref<GameObject>& ball : instantiatedBalls)
        if (ball)
            if (auto* body = ball->GetComponent<engine::Rigidbody2D>()) body->SetSimulated(on);
}

int poolGameFunctionalities::ballsInPlay() const {
    int n = 0;
    for (const Ref<GameObject>& ball : instantiatedBalls)
        if (ball && ball->activeSelf()) ++n;
    return n;
}

// True when the table has no active child, or when there is no table. It looks at whatever sits
// under ballParent, not just at the rack list, so another active object placed there would hold
// back the win.
bool poolGameFunctionalities::getChildState() const {
    if (!ballParent) return true;
    engine::Transform* t = ballParent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf()) return false;
    return true;
}

void poolGameFunctionalities::FixedMode(engine::Toggle* toggle, int count) {
    // Set without notifying, so the slider's own handler does not run and switch on a count of its
    // own in the middle of this change.
    if (customSliderValue) customSliderValue->SetValueWithoutNotify(1);
    if (sliderTextValue) sliderTextValue->text = CustomCountLabel(1);
    SwitchOffBalls();
    // The rack is rebuilt only if the given toggle reads off; with it on, or null, the existing
    // balls are reused.
    if (toggle && !toggle->isOn()) {
        DestroyBalls();
        CreateBalls();
    }
    SwitchOnBalls(count);
}

void poolGameFunctionalities::customMode(engine::Toggle* toggle) {
    SwitchOffBalls();
    if (toggle && !toggle->isOn()) {
        DestroyBalls();
        CreateBalls();
    }
    SwitchOnBalls(1);
}

// Decides by the toggle's object name, not by whether it is on, and treats null as a fixed mode.
// The two play buttons swap, so custom mode uses the cloned one.
void poolGameFunctionalities::gameModeToggle(engine::Toggle* toggle) {
    const bool custom = toggle && toggle->gameObject()->name == "CustomToggle";
    if (customSlider) customSlider->SetActive(custom);
    if (_playBtn) _playBtn->SetActive(custom);
    if (gamePlayBtn) gamePlayBtn->SetActive(!custom);
}

// Puts each ball back in its slot and switches it off before turning on the new count, since
// SwitchOnBalls alone could not go from 5 balls down to 2.
void poolGameFunctionalities::getCunstomSliderValue(engine::Slider* slider) {
    for (size_t i = 0; i < instantiatedBalls.size(); ++i) {
        GameObject* ball = instantiatedBalls[i].get();
        if (!ball) continue;
        const Vector2 at = i < ballPositions.size() ? ballPositions[i] : Vector2::zero;
        ball->transform()->SetLocalPosition({at.x, at.y, 0});
        // A failure while switching off one ball is logged, and the loop carries on with the rest.
        try {
            ball->SetActive(false);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
    // Rounds to the nearest whole number, so 2.6 becomes 3; a plain cast would give 2.
    const int count = slider ? static_cast<int>(std::lround(slider->value())) : 1;
    SwitchOnBalls(count);
    if (sliderTextValue) sliderTextValue->text = CustomCountLabel(count);
}

void poolGameFunctionalities::playBtnFun() {
    // Undoes the zero time scale set by settingBtnFun; without this, a game resumed from the
    // settings would stay paused.
    kit::Settings(this).TimeScale(1.f);
    // The first toggle that is on wins. If none is on, toggleName keeps its value, and NextRack
    // uses it to size later racks.
    for (const Ref<engine::Toggle>& toggle : myToggles)
        if (toggle && toggle->isOn()) {
            toggleName = toggle->gameObject()->name;
            break;
        }
    SetSimulated(true);
    if (startingGameDialog) startingGameDialog->SetActive(false);
}

void poolGameFunctionalities::settingBtnFun() {
    if (startingGameDialog) startingGameDialog->SetActive(true);
    kit::Settings(this).TimeScale(0.f);
}

void poolGameFunctionalities::dissbalePanel(GameObject* panel) {
    kit::Settings(this).TimeScale(1.f);
    if (panel) panel->SetActive(false);
}

void poolGameFunctionalities::setActiveFalseTutorial2(GameObject* page) {
    if (page) page->SetActive(false);
    ShowPlayButtonUnderDialog();
}

void poolGameFunctionalities::Tilt(Vector2 gravity) { kit::Settings(this).Gravity2D(gravity); }

void poolGameFunctionalities::BallPotted() {
    // The particles object doubles as the "already won" flag: while it is active further calls do
    // nothing, and NextRack switches it off to allow the next win. With no particles object
    // assigned, no win is shown.
    if (!getChildState() || !levelCompleteParticles || levelCompleteParticles->activeSelf()) return;
    levelCompleteParticles->SetActive(true);
    if (tapToContinoueBtn) tapToContinoueBtn->SetActive(true);
    if (settingsBtn) settingsBtn->SetActive(false);
    if (winSound) winSound->Play();
}

void poolGameFunctionalities::WrongPot() {
    kit::BuzzFor(400);
    if (settingsBtn) settingsBtn->SetActive(false);
    if (oopsDialog) oopsDialog->SetActive(true);
    // Freezes the remaining balls while the dialog is up; NextRack turns simulation on again for
    // the new rack.
    SetSimulated(false);
}

void poolGameFunctionalities::TapToContinueBtn() {
    if (tapToContinoueBtn) tapToContinoueBtn->SetActive(false);
    if (fadeInScreen) {
        // Switching off and on forces FadeInScreen::OnEnable to run even if the cover was already
        // active, which restarts the fade.
        fadeInScreen->gameObject()->SetActive(false);
        fadeInScreen->gameObject()->SetActive(true);
    }
    // The old rack goes at once, while the new one is built only after the delay in NextRack.
    DestroyBalls();
    StartCoroutine(NextRack());
}

engine::Routine poolGameFunctionalities::NextRack() {
    co_await engine::WaitForSeconds(kNextRackDelay);
    if (oopsDialog) oopsDialog->SetActive(false);
    if (levelCompleteParticles) levelCompleteParticles->SetActive(false);
    if (settingsBtn) settingsBtn->SetActive(true);
    BackgroundStep();
    PulseTapText();
    CreateBalls();
    // The count is worked out afresh from toggleName and the slider, so a mode chosen since the
    // last rack takes effect here.
    SwitchOnBalls(
        BallsFor(toggleName, customSliderValue ? static_cast<int>(std::lround(customSliderValue->value())) : 1));
    // Must follow CreateBalls, because SetSimulated walks the rack list; it covers the inactive
    // balls as well.
    SetSimulated(true);
}

}  // namespace games::pottheball
