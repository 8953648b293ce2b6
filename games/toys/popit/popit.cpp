/*
 * Turns finger touches into popped bubbles and flips the toy between its two sides. Update casts a
 * ray for each touch that has begun or moved, HitBubble resolves the struck bubble to an index,
 * and PopStep swaps it for its same-index partner on the other side. Rotate sets isrotating, which
 * stops Update from popping until EnableCollider runs and arms the side now in view. isFront
 * follows the current model's statefront, so ChangePopModel reloads it when the model changes.
 */
#include "games/toys/popit/popit.h"

#include <charconv>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "games/common/haptics.h"

namespace games::popit {

using engine::GameObject;
using engine::Log;
using engine::PlayerPrefs;
using engine::Vector3;

engine::Ref<PopItManager> PopItManager::ins;
const kit::LockTable PopItManager::kLocks{"popItdeluxe", "PopDeluxeUnlock", 2, 2, 1, /*markerChild*/ 0};
int PopItManager::colorIndex = 0;

namespace {
// Rows match popModels by index and repeat the scales the template gives the bubbles. Rotate
// writes the chosen row back onto the bubbles, so a change on one side alone would resize them at
// the first flip.
const Vector3 kModelScales[] = {{5.29f, 5.29f, 6.68f},
                                {5.29149f, 5.291492f, 6.070231f},
                                {5.29149f, 5.291492f, 6.677254f},
                                {5.29149f, 5.291492f, 4.451503f}};

void Replay(GameObject* go, const char* clip) {
    if (!go) return;
    if (auto* a = go->GetComponent<engine::Animation>()) {
        // Stopping first makes a clip that is still running start again from its beginning.
        a->Stop(clip);
        a->Play(clip);
    }
}
}  // namespace

void PopItManager::Awake() { ins = engine::Ref<PopItManager>(this); }

void PopItManager::OnDestroy() {
    // Another manager may have put itself in ins by now, so the pointer is cleared only while it
    // still names this one.
    if (ins.get() == this) ins.reset();
}

void PopItManager::Start() {
    ins = engine::Ref<PopItManager>(this);
    isFront = true;
    if (kit::FlagLocks()) {
        PlayerPrefs::SetInt(kLocks.allUnlockKey, 0);
        lockAllShapes();
    }
    ChangeColor();
    int saved = PlayerPrefs::GetInt("selectedmodel", 0);
    if (saved < 0 || saved >= static_cast<int>(popModels.size())) {
        Log::Warning("[PopItManager] saved model " + std::to_string(saved) + " is not in the list; showing model 0");
        saved = 0;
    }
    ChangePopModel(saved);
    UnlockShapes();
    if (PlayerPrefs::GetInt(kLocks.allUnlockKey) == 1) UnlockAllShapes();
    if (engine::Transform* parent = transform()->parent())
        parent->SetPosition(rootPosition);
    else
        transform()->SetPosition(rootPosition);
}

void PopItManager::ChangePopModel(int j) {
    if (j < 0 || j >= static_cast<int>(popModels.size())) {
        Log::Warning("[PopItManager] no model " + std::to_string(j));
        return;
    }
    PlayerPrefs::SetInt("selectedmodel", j);
    // The table has four rows; a model past index 3 keeps the scale set before it.
    if (j <= 3) modelscale = kModelScales[j];
    for (auto& m : popModels)
        if (m) m->SetActive(false);
    for (auto& b : popModelsButtons) {
        if (!b) continue;
        b->SetInteractable(true);
        if (auto* img = b->GetComponent<engine::Image>())
            img->color = engine::Color(100 / 255.f, 100 / 255.f, 100 / 255.f, 1.f);
    }
    popModels[j]->SetActive(true);
    if (j < static_cast<int>(popModelsButtons.size()) && popModelsButtons[j]) {
        popModelsButtons[j]->SetInteractable(false);
        if (auto* img = popModelsButtons[j]->GetComponent<engine::Image>()) img->color = engine::Color::white;
    }
    currentpopModel = popModels[j];
    // A model left with its back showing comes back that way, so isFront is read from it instead
    // of being reset.
    if (Pops* p = CurrentPops()) isFront = p->statefront;
}

void PopItManager::ChangeColor() {
    if (ColorsList.empty()) return;
    const int palette = isTesting ? testingColor : colorIndex;
    if (palette < 0 || palette >= static_cast<int>(ColorsList.size())) return;
    const auto& colours = ColorsList[palette].Colors;
    for (size_t i = 0; i < materials.size() && i < colours.size(); ++i)
        if (materials[i]) materials[i]->SetColor(colours[i]);
    // With four palettes the index runs 0, 1, 2, 3 and back to 0. Being static, it carries on from
    // there at the next entry; a testing palette leaves it alone.
    if (!isTesting) colorIndex = (colorIndex + 1) % static_cast<int>(ColorsList.size());
}

Pops* PopItManager::CurrentPops() const { return currentpopModel ? currentpopModel->GetComponent<Pops>() : nullptr; }

void PopItManager::Update() {
    if (engine::Input::touchCount() == 0 || isrotating) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase != engine::TouchPhase::Began && t.phase != engine::TouchPhase::Moved) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(cam->ScreenPointToRay(t.position), hit) || !hit.collider) continue;
        GameObject* go = hit.collider->gameObject();
        if (!go->CompareTag("pop")) continue;
        HitBubble(go, t);
    }
}

void PopItManager::HitBubble(GameObject* bubble, const engine::Touch& touch) {
    const float moved = touch.deltaPosition.magnitude();
    // Seconds per unit of travel, so a smaller number is a quicker swipe: 0.016 s over 8 units
    // gives 0.002 and shows as 0.0020. A tap that has not moved gives infinity, which skips the
    // readout and the buzz.
    const float speed = moved > 0.f ? touch.deltaTime / moved : std::numeric_limits<float>::infinity();
    if (speed < 0.2f) {
        if (deltaTime) deltaTime->text = engine::fmt::Fixed(speed, 4);
        if (deltaTimeBadge && !deltaTimeBadge->activeSelf()) deltaTimeBadge->SetActive(true);
        kit::Buzz(kit::Haptic::LightImpact);
    }
    // Off at once, or the next Moved touch could strike the same bubble again before PopStep hides
    // it. It stays off until a flip brings this side round with the bubble out.
    if (auto* c = bubble->GetComponent<engine::Collider>()) c->SetEnabled(false);
    if (pop && pop->clip) pop->PlayOneShot(pop->clip);
    int index = 0;
    auto [end, error] = std::from_chars(bubble->name.data(), bubble->name.data() + bubble->name.size(), index);
    Pops* pops = CurrentPops();
    if (error != std::errc() || !pops || index < 0 || index >= static_cast<int>(pops->frontpops.size()) ||
        index >= static_cast<int>(pops->backpops.size())) {
        Log::Warning("[PopItManager] bubble '" + bubble->name + "' is not one of the model's");
        return;
    }
    GameObject* other = isFront ? pops->backpops[index].get() : pops->frontpops[index].get();
    if (other) other->SetActive(true);
    StartCoroutine(PopStep(index, isFront));
}

engine::Routine PopItManager::PopStep(int index, bool frontFacing) {
    Pops* pops = CurrentPops();
    if (!pops) co_return;
    // Both are picked up before the wait, so a flip or model change during it cannot redirect the
    // second half to other bubbles.
    engine::Ref<GameObject> facing = frontFacing ? pops->frontpops[index] : pops->backpops[index];
    engine::Ref<GameObject> other = frontFacing ? pops->backpops[index] : pops->frontpops[index];
    Replay(facing.get(), "1");
    co_await engine::WaitForSeconds(0.025f);
    Replay(other.get(), "2");
    // This comes 0.025 s into a press clip that the template makes 0.08 s long, so the bubble can
    // be left part-squashed; Rotate puts the scale back.
    if (facing) facing->SetActive(false);
}

void PopItManager::Rotate() {
    Pops* pops = CurrentPops();
    if (!pops || !currentpopModel) return;
    isrotating = true;
    if (woosh) woosh->Play();
    for (auto& b : isFront ? pops->frontpops : pops->backpops)
        if (b) b->transform()->SetLocalScale(modelscale);
    isFront = !isFront;
    pops->statefront = isFront;
    Vector3 e = currentpopModel->transform()->eulerAngles();
    engine::DO::Rotate(currentpopModel->transform(), {e.x, e.y + 180.f, 0.f}, 0.35f, engine::RotateMode::FastBeyond360);
    // The delay equals the tween's length; a shorter one would let bubbles be popped mid-turn.
    Invoke("EnableCollider", 0.35f, [this] { EnableCollider(); });
}

// Arms just the bubbles that are out on the visible side. If front bubble 7 was pushed before a
// flip, back bubble 7 is active and becomes hittable, while backs that are still hidden keep their
// colliders off.
void PopItManager::EnableCollider() {
    isrotating = false;
    Pops* pops = CurrentPops();
    if (!pops) return;
    for (size_t i = 0; i < pops->backpops.size() && i < pops->frontpops.size(); ++i) {
        GameObject* front = pops->frontpops[i].get();
        GameObject* back = pops->backpops[i].get();
        auto* fc = front ? front->GetComponent<engine::Collider>() : nullptr;
        auto* bc = back ? back->GetComponent<engine::Collider>() : nullptr;
        if (isFront) {
            if (bc) bc->SetEnabled(false);
            if (fc && front->activeSelf()) fc->SetEnabled(true);
        } else {
            if (bc && back->activeSelf()) bc->SetEnabled(true);
            if (fc) fc->SetEnabled(false);
        }
    }
}

void PopItManager::rotate() {
    for (auto& b : popModelsButtons)
        if (b) b->SetInteractable(false);
    if (currentpopModel)
        if (auto* a = currentpopModel->GetComponent<engine::Animation>()) a->Play();
}

void PopItManager::rotateComplete() {
    for (auto& b : popModelsButtons)
        if (b) b->SetInteractable(true);
}

void PopItManager::Vibration() { kit::Buzz(kit::Haptic::MediumImpact); }

void PopItManager::UnlockShape(const std::string& shape) { kit::RequestUnlock(shape); }
void PopItManager::lockAllShapes() { kit::LockAll(kLocks, popModelsButtons); }
void PopItManager::UnlockShapes() { kit::UnlockByKey(kLocks, popModelsButtons); }
void PopItManager::UnlockAllShapes() { kit::UnlockAll(kLocks, popModelsButtons); }

}  // namespace games::popit
