/*
 * Runs a puzzle of turning pieces in which a level is solved once none of its pieces is flagged as
 * overlapping a neighbour. A tap turns a piece by 90 degrees, the fixed-step detection refreshes
 * the overlap flags, and a delayed check gathers the unflagged pieces and compares their number
 * with the level's. Solving lights the glows and, after a pause, lets a press start the change to
 * the next level, which ends in the same setup routine that showed the first. The solved, changing
 * and completed flags keep these delayed steps from running twice or out of turn.
 */
#include "games/puzzles/looper/looper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace games::looper {

using engine::Color;
using engine::Ref;
using engine::Vector3;

engine::Ref<LooperGameScript> LooperGameScript::instance;

namespace {

constexpr float kGrowSeconds = 0.5f;
// Must outlast kGrowSeconds, because the old pieces shrink for 0.5 s and are reset and hidden
// after 0.8 s.
constexpr float kChangeSeconds = 0.8f;
// Longer than a quarter turn, which takes 90 / 1000 = 0.09 s, and it gives FixedUpdate time to
// refresh the overlap flags before they are read.
constexpr float kRelockSeconds = 0.15f;
constexpr float kTurnDegreesPerSecond = 1000.f;
// A full fade is about 40 steps of 0.025, so at least 0.4 s at one step per 0.01 s.
constexpr float kFadeStep = 0.025f;
constexpr float kFadeEvery = 0.01f;
constexpr float kSignScale = 0.35f;

// The nearest quarter turn, 0..270.
float QuarterTurn(float degrees) { return engine::Mathf::Repeat(std::round(degrees / 90.f) * 90.f, 360.f); }

engine::Transform* ChildOf(const engine::GameObject* go) {
    return go && go->transform()->childCount() > 0 ? go->transform()->GetChild(0) : nullptr;
}

}  // namespace

engine::Image* PieceDrawing(const engine::GameObject* piece) {
    engine::Transform* t = ChildOf(piece);
    return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// The glow is the first child of the drawing, which is itself the first child of the piece; null
// when either level is absent.
engine::Image* PieceGlow(const engine::GameObject* piece) {
    engine::Transform* t = ChildOf(piece);
    engine::Transform* glow = t ? ChildOf(t->gameObject()) : nullptr;
    return glow ? glow->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// ---- loopDetectionScript

engine::Vector2 loopDetectionScript::centre() const {
    // An anchored position is relative to the parent, so two centres compare directly only between
    // pieces anchored alike.
    auto* rect = engine::RectTransform::Of(this);
    return rect ? rect->anchoredPosition() : engine::Vector2{0, 0};
}

void loopDetectionScript::FixedUpdate() { Detect(); }

// Judges pieces by restingDegrees, the angle they will stop at, so one still turning already
// counts as turned. Only this piece's flag is set: for both pieces of a pair to be flagged, each
// must list the other. Without active neighbours the flag is false.
void loopDetectionScript::Detect() {
    bool hit = false;
    for (const auto& n : neighbours) {
        const loopDetectionScript* other = n.get();
        if (!other || !other->gameObject()->activeInHierarchy()) continue;
        if (Overlap(shape, centre(), restingDegrees, other->shape, other->centre(), other->restingDegrees)) {
            hit = true;
            break;
        }
    }
    isCollided = hit;
}

// ---- LooperGameScript

void LooperGameScript::Awake() {
    instance = Self<LooperGameScript>();
    index = myLevels.empty() ? 0 : engine::Random::Range(0, static_cast<int>(myLevels.size()));
    BGindex = BGs.empty() ? 0 : engine::Random::Range(0, static_cast<int>(BGs.size()));
    occupiedItems.clear();
    itemsRotationValue.clear();
}

void LooperGameScript::Start() {
    if (myLevels.empty()) {
        engine::Log::Error("[LooperGameScript] No levels to show.");
        return;
    }
    ShowLevel();
}

void LooperGameScript::OnDestroy() {
    // Clears the shared pointer only if it still points here, so a newer instance is not lost.
    if (instance.get() == this) instance = nullptr;
}

// Needs a valid index and an empty itemsRotationValue, since it appends one angle per piece.
void LooperGameScript::ShowLevel() {
    Levels& level = myLevels[static_cast<size_t>(index)];
    solved_ = false;
    changing_ = false;
    if (auto* sign = tapToNext.get()) {
        // The sign is active but has no size, so it stays unseen until enableFlag grows it.
        sign->transform()->SetLocalScale(Vector3::zero);
        sign->SetActive(true);
    }
    if (auto* board = level.board.get()) board->SetActive(true);
    if (auto* label = level.levelNumber.get()) label->SetActive(true);
    if (auto* s = nextLevelSound.get()) s->Play();

    // The tint follows the background, wrapping when there are fewer colours: background 5 with 4
    // colours takes colour 1.
    const Color tint = tileColors.empty() ? Color::white : tileColors[static_cast<size_t>(BGindex) % tileColors.size()];
    for (const auto& p : level.colliders) {
        loopDetectionScript* piece = p.get();
        if (!piece) continue;
        engine::GameObject* go = piece->gameObject();
        if (auto* button = go->GetComponent<engine::Button>()) {
            button->SetEnabled(true);
            button->SetInteractable(true);
        }
        engine::DO::Scale(go->transform(), 1.f, kGrowSeconds).SetEase(engine::Ease::Linear);
        const float z = go->transform()->localEulerAngles().z;
        itemsRotationValue.push_back(z);
        // Snaps small float errors away: 89.6 becomes 90, and 359.8 becomes 0.
        piece->restingDegrees = QuarterTurn(z);
        if (auto* drawing = PieceDrawing(go)) drawing->color = tint;
        if (auto* glow = PieceGlow(go)) glow->color = tint;
    }
    StartCoroutine(openBG());
}

engine::Routine LooperGameScript::openBG() {
    if (BGs.empty()) co_return;
    Ref<engine::Image> background = BGs[static_cast<size_t>(BGindex) % BGs.size()];
    if (!background) co_return;
    background->gameObject()->SetActive(true);
    float alpha = 0;
    background->color = Color(1, 1, 1, alpha);
    while (alpha <= 1.f) {
        alpha += kFadeStep;
        // The image may be destroyed while the routine waits, so the Ref is tested again after
        // each pause.
        if (!background) co_return;
        background->color = Color(1, 1, 1, std::min(alpha, 1.f));
        co_await engine::WaitForSeconds(kFadeEvery);
    }
    // The hint appears after the fade, and the stored key keeps it from showing on later runs.
    if (engine::PlayerPrefs::GetInt(kInitialKey, 0) == 0) {
        if (auto* hint = tutorialText.get()) hint->SetActive(true);
        engine::PlayerPrefs::SetInt(kInitialKey, 1);
    }
}

// Takes the image as its own copy, because generateNext moves BGindex on and the fade must stay
// with the old background.
engine::Routine LooperGameScript::closeBG(Ref<engine::Image> background) {
    if (!background) co_return;
    float alpha = 1;
    while (alpha >= 0) {
        alpha -= kFadeStep;
        if (!background) co_return;
        background->color = Color(1, 1, 1, std::max(alpha, 0.f));
        co_await engine::WaitForSeconds(kFadeEvery);
    }
    if (background) background->gameObject()->SetActive(false);
}

void LooperGameScript::rotatorBtn(engine::Button* button) {
    if (!button) return;
    if (auto* hint = tutorialText.get()) hint->SetActive(false);
    if (!clickSounds.empty()) {
        const auto& s =
            clickSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clickSounds.size())))];
        if (s) s->Play();
    }
    engine::Transform* tapped = button->transform();
    // A piece whose parent has a Button locks that button in place of its own.
    engine::Button* lock = button;
    if (engine::Transform* parent = tapped->parent())
        if (auto* parentButton = parent->gameObject()->GetComponent<engine::Button>()) lock = parentButton;
    lock->SetInteractable(false);

    // From 270 the target is 360, which FastBeyond360 turns forward to instead of unwinding; the
    // resting angle is stored as 0.
    const float target = tapped->eulerAngles().z + 90.f;
    if (auto* piece = tapped->gameObject()->GetComponent<loopDetectionScript>())
        piece->restingDegrees = QuarterTurn(target);
    // Being speed-based, the third argument is degrees per second, not a duration.
    engine::DO::Rotate(tapped, {0, 0, target}, kTurnDegreesPerSecond, engine::RotateMode::FastBeyond360)
        .SetSpeedBased(true)
        .SetEase(engine::Ease::Linear);

    // Held as a Ref so that a button destroyed during the delay reaches fun as null.
    Ref<engine::Button> locked = lock;
    Invoke("fun", kRelockSeconds, [this, locked] { fun(locked.get()); });
    Invoke("refreshObjects", kRelockSeconds, [this] { refreshObjects(); });
}

void LooperGameScript::fun(engine::Button* button) {
    if (button) button->SetInteractable(true);
}

// occupiedItems holds the pieces that are not flagged. The search before adding prevents
// duplicates, which would inflate the count: with 3 pieces and one flagged it holds 2, so the
// level stays open.
void LooperGameScript::refreshObjects() {
    if (myLevels.empty()) return;
    Levels& level = myLevels[static_cast<size_t>(index)];
    for (const auto& p : level.colliders) {
        loopDetectionScript* piece = p.get();
        if (!piece) continue;
        const auto at = std::find(occupiedItems.begin(), occupiedItems.end(), p);
        if (piece->isCollided) {
            if (at != occupiedItems.end()) occupiedItems.erase(at);
        } else if (at == occupiedItems.end()) {
            occupiedItems.push_back(p);
        }
    }
    if (occupiedItems.size() == level.colliders.size()) Solve();
}

void LooperGameScript::Solve() {
    // Checks of taps close together may all find the level free; the first one solves it.
    if (solved_ || changing_) return;
    solved_ = true;
    Levels& level = myLevels[static_cast<size_t>(index)];
    for (const auto& p : level.colliders) {
        loopDetectionScript* piece = p.get();
        if (!piece) continue;
        // Disabled rather than made non-interactable, because a pending fun call would set
        // interactable back to true. ShowLevel restores both.
        if (auto* button = piece->gameObject()->GetComponent<engine::Button>()) button->SetEnabled(false);
        if (auto* glow = PieceGlow(piece->gameObject()))
            engine::DO::Scale(glow->transform(), 1.f, kGrowSeconds).SetEase(engine::Ease::Linear);
    }
    if (auto* s = completeSound.get()) s->Play();
    engine::Log::Info("[LooperGameScript] Level " + std::to_string(index + 1) + " solved.");
    StartCoroutine(enableFlag());
}

engine::Routine LooperGameScript::enableFlag() {
    co_await engine::WaitForSeconds(kGrowSeconds);
    // Tested again because the state can change during the wait.
    if (!solved_ || changing_) co_return;
    isLevelCompleted = true;
    if (auto* sign = tapToNext.get())
        engine::DO::Scale(sign->transform(), Vector3(kSignScale, kSignScale, 1.f), kGrowSeconds)
            .SetEase(engine::Ease::Linear);
}

void LooperGameScript::Update() {
    if (!isLevelCompleted || !engine::Input::GetMouseButtonDown(0)) return;
    if (auto* sign = tapToNext.get()) sign->SetActive(false);
    StartCoroutine(generateNext());
}

engine::Routine LooperGameScript::generateNext() {
    // Cleared at once so that another press cannot start a second change, while changing_ turns
    // away late solve checks.
    isLevelCompleted = false;
    changing_ = true;
    // This reference is used again after the wait, so myLevels must not be resized meanwhile.
    Levels& level = myLevels[static_cast<size_t>(index)];
    for (const auto& p : level.colliders)
        if (loopDetectionScript* piece = p.get())
            engine::DO::Scale(piece->transform(), 0.f, kGrowSeconds).SetEase(engine::Ease::Linear);
    if (!BGs.empty()) StartCoroutine(closeBG(BGs[static_cast<size_t>(BGindex) % BGs.size()]));

    co_await engine::WaitForSeconds(kChangeSeconds);

    for (size_t i = 0; i < level.colliders.size(); ++i) {
        loopDetectionScript* piece = level.colliders[i].get();
        if (!piece) continue;
        // Undoes the glow from Solve, because the level list wraps and this board can come round
        // again.
        if (auto* glow = PieceGlow(piece->gameObject())) glow->transform()->SetLocalScale(Vector3::zero);
        const float z = i < itemsRotationValue.size() ? itemsRotationValue[i] : 0.f;
        piece->transform()->SetLocalEulerAngles({0, 0, z});
        piece->restingDegrees = QuarterTurn(z);
    }
    if (auto* label = level.levelNumber.get()) label->SetActive(false);
    if (auto* board = level.board.get()) board->SetActive(false);

    // Levels and backgrounds wrap separately, so with differing counts a level can return on
    // another background.
    index = (index + 1) % static_cast<int>(myLevels.size());
    if (!BGs.empty()) BGindex = (BGindex + 1) % static_cast<int>(BGs.size());
    // Leftover entries would count towards the next level's total.
    occupiedItems.clear();
    itemsRotationValue.clear();
    ShowLevel();
}

}  // namespace games::looper
