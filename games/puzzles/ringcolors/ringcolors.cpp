/*
 * Turns pointer drags into ring turns and watches for the four rings to agree. A press on a
 * RingRotator starts play and lets that handle follow the pointer, while its visible ring glides
 * toward the listed angle nearest the handle's. ColorManager compares the visible rings only while
 * no handle is held, then latches _completed. SoundPlayer reaches the manager through Instance,
 * which Awake sets, and takes the completion back when an edge passes a peg.
 */
#include "games/puzzles/ringcolors/ringcolors.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "games/common/settings.h"

namespace games::RingColorMatch {

using engine::Quaternion;
using engine::Vector3;

engine::Ref<ColorManager> ColorManager::Instance;

namespace {

float AngleOf(float x, float y) { return std::atan2(y, x) * engine::Mathf::Rad2Deg; }

}  // namespace

void ColorManager::Awake() { Instance = this; }

void ColorManager::Start() {
    // The frame rate goes back to what it was when the game is left.
    kit::Settings(this).FrameRate(frameRate);
    ChooseTheme();
}

void ColorManager::OnDestroy() {
    // Another manager may have claimed Instance in its own Awake by now; that claim must stay.
    if (Instance.get() == this) Instance = nullptr;
}

std::vector<RingRotator*> ColorManager::Controllers() const {
    return {Circle1Controller.get(), Circle2Controller.get(), Circle3Controller.get(), Circle4Controller.get()};
}

std::vector<engine::GameObject*> ColorManager::Rings() const {
    return {Circle1.get(), Circle2.get(), Circle3.get(), Circle4.get()};
}

void ColorManager::ChooseTheme() {
    if (_theme.empty()) {
        engine::Log::Warning("[ColorManager] no colour themes; the rings keep their colours");
        return;
    }
    themeID = engine::Random::Range(0, static_cast<int>(_theme.size()));
    const std::vector<engine::Color>& colours = _theme[static_cast<size_t>(themeID)].Color;
    for (engine::GameObject* ring : Rings()) {
        if (!ring) continue;
        engine::Transform* t = ring->transform();
        // Child i takes colour i. The Col edges are children too, but have no SpriteRenderer and
        // are passed over.
        for (int i = 0; i < t->childCount(); ++i) {
            auto* sprite = t->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>();
            if (!sprite) continue;
            if (static_cast<size_t>(i) < colours.size()) sprite->color = colours[static_cast<size_t>(i)];
            sprite->sortingOrder = i + 1;
        }
    }
}

void ColorManager::Update() {
    if (!isPlaying || _completed) return;
    for (RingRotator* c : Controllers())
        if (c && c->canRotate) return;
    const std::vector<engine::GameObject*> rings = Rings();
    for (engine::GameObject* ring : rings) {
        if (!ring) return;
        // A turn that reads back as this tiny remainder of a full turn is none.
        if (engine::fmt::Format("{0}", ring->transform()->eulerAngles().z) == "1.001791E-05")
            ring->transform()->SetEulerAngles(Vector3::zero);
    }
    // Rings on the same listed angle compare equal because RingRotator::Update ends each glide on
    // the exact target rotation.
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        if (!(rings[i]->transform()->eulerAngles() == rings[i + 1]->transform()->eulerAngles())) return;
    if (CompleteFX && themeID < CompleteFX->transform()->childCount())
        CompleteFX->transform()->GetChild(themeID)->gameObject()->SetActive(true);
    if (NextButton) NextButton->SetActive(true);
    _completed = true;
}

void ColorManager::WithdrawCompletion() {
    if (CompleteFX)
        for (int i = 0; i < CompleteFX->transform()->childCount(); ++i)
            CompleteFX->transform()->GetChild(i)->gameObject()->SetActive(false);
    if (NextButton) NextButton->SetActive(false);
    _completed = false;
}

// Play stops first, so the rings swinging to their new turns neither click nor count as solved;
// the next press on a handle starts it again.
void ColorManager::btnNext() {
    isPlaying = false;
    if (CompleteFX)
        for (int i = 0; i < CompleteFX->transform()->childCount(); ++i)
            CompleteFX->transform()->GetChild(i)->gameObject()->SetActive(false);
    ChooseTheme();
    for (RingRotator* c : Controllers())
        if (c) c->RandomTurn();
    Invoke("resetGame", kResetDelay, [this] {
        if (NextButton) NextButton->SetActive(false);
        _completed = false;
    });
}

// ---------------------------------------------------------------- rings

engine::Camera* RingRotator::Cam() {
    if (!_cam) _cam = engine::Camera::main();
    return _cam.get();
}

void RingRotator::Start() { RandomTurn(); }

// Turns the handle at once; the visible ring follows at rotSpeed in Update.
void RingRotator::RandomTurn() {
    if (listAngles.empty()) return;
    const float angle = listAngles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listAngles.size())))];
    transform()->SetRotation(Quaternion::Euler(0, 0, angle));
}

// With 0, 60 and so on to 300 allowed, 95 gives 120 (a gap of 25 against 35), 30 gives 0 because
// the strict comparison keeps the first of two equal gaps, and 350 gives 300. An empty list
// returns degrees unchanged.
float RingRotator::SnapAngle(const std::vector<float>& allowed, float degrees) {
    float best = degrees, bestGap = engine::Mathf::Infinity;
    for (float a : allowed) {
        const float gap = std::fabs(a - degrees);
        if (gap < bestGap) {
            bestGap = gap;
            best = a;
        }
    }
    return best;
}

void RingRotator::Update() {
    engine::Camera* cam = Cam();
    const Vector3 pointer = engine::Input::mousePosition();
    // Every rotator records its offset on a press, held or not, so the offset is ready whichever
    // of Update and OnMouseDown runs first.
    if (cam && engine::Input::GetMouseButtonDown(0)) {
        screenPos = cam->WorldToScreenPoint(transform()->position());
        const Vector3 right = transform()->right();
        // Keeps the handle from jumping to the finger: at 60 degrees and pressed at 100 the offset
        // is -40, so a pointer moved to 135 gives 95 and the ring heads for 120.
        angleOffset = AngleOf(right.x, right.y) - AngleOf(pointer.x - screenPos.x, pointer.y - screenPos.y);
    }
    if (engine::Input::GetMouseButton(0) && canRotate)
        transform()->SetEulerAngles(
            Vector3(0, 0, angleOffset + AngleOf(pointer.x - screenPos.x, pointer.y - screenPos.y)));
    if (engine::Input::GetMouseButtonUp(0)) canRotate = false;
    if (!OtherCircle || listAngles.empty()) return;
    const Quaternion target = Quaternion::Euler(0, 0, SnapAngle(listAngles, transform()->eulerAngles().z));
    engine::Transform* ring = OtherCircle->transform();
    Quaternion turned = Quaternion::RotateTowards(ring->rotation(), target, rotSpeed * engine::Time::deltaTime());
    // The dot product is the cosine of half the angle between the two, its sign ignored since q
    // and -q are the same turn. Above 0.999999 they are within about 0.16 degrees.
    if (std::fabs(Quaternion::Dot(turned, target)) > 0.999999f) turned = target;
    ring->SetRotation(turned);
}

void RingRotator::OnMouseDown() {
    if (CM) CM->isPlaying = true;
    canRotate = true;
}

// ---------------------------------------------------------------- pegs

void SoundPlayer::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->name != "Col") return;
    ColorManager* cm = ColorManager::Instance.get();
    if (!cm) return;
    // Outside play the edges pass silently, as when the rings swing to their first turns.
    if (cm->isPlaying) {
        ++clicks;
        if (source) source->Play();
    }
    if (cm->_completed) cm->WithdrawCompletion();
}

}  // namespace games::RingColorMatch
