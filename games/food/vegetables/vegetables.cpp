/*
 * Runs a cutting game: each press knocks the last slice off the vegetable on the board, then the
 * board slides to the next cutting position. Two counters start level at the last child's index:
 * one picks the slice, the other the board position, and the second decides when the vegetable is
 * done. A coroutine then swaps in the next kind, clears the fallen slices and brings the board
 * back to its start. The check flag gates presses and is off during the swap.
 */
#include "games/food/vegetables/vegetables.h"

#include <exception>

#include "engine/core/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::vegetables {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

engine::Ref<gravityscale> gravityscale::instance;

void gravityscale::Awake() {
    instance = Self<gravityscale>();
    IsVibration = true;
    // Without templates or a board, check stays false, so startCuttingFun ignores every press.
    if (carrotprefab.empty() || !plane) {
        engine::Log::Error("[gravityscale] No vegetable templates or board set.");
        check = false;
        return;
    }
    vegetableIndex = engine::Random::Range(0, static_cast<int>(carrotprefab.size()));
    GameObject* veg = Spawn(vegetableIndex);
    if (slicesCount) slicesCount->text = "0";
    ApplyKind(veg, true);
}

void gravityscale::Start() {
    // The slices fall under the game's own gravity, which goes back when the game is left.
    kit::Settings(this).Gravity2D({0, gravityValue});
    // Picked by child order: with two children already on the board, the vegetable spawned in
    // Awake is child 2. Reordering the board's children would make the cuts act on another object.
    if (plane && plane->transform()->childCount() > 2) carr = plane->transform()->GetChild(2)->gameObject();
    if (knife) knifeRest_ = knife->localPosition();
}

void gravityscale::OnDestroy() {
    // Cleared only while it still points here, so a newer instance keeps its place.
    if (instance.get() == this) instance.reset();
}

GameObject* gravityscale::Spawn(int index) {
    GameObject* t = carrotprefab[index].get();
    if (!t) return nullptr;
    GameObject* veg = engine::Instantiate(t, plane->transform());
    veg->SetActive(true);
    veg->transform()->SetLocalScale(Vector3::one * 0.5f);
    // Cutting runs from the last child down. With 8 children both counters start at 7; a null
    // template leaves them unchanged.
    no = indexno = veg->transform()->childCount() - 1;
    return veg;
}

void gravityscale::ApplyKind(GameObject* vegetable, bool placeBoard) {
    if (!vegetable) return;
    auto it = kinds.find(vegetable->tag());
    // An unknown tag keeps the previous kind's positions and leaves the vegetable where it
    // spawned.
    if (it == kinds.end()) return;
    vegetable->transform()->SetLocalPosition(it->second.instantiatedPosition);
    positionsForKnife = it->second.positions;
    if (placeBoard && !positionsForKnife.empty()) plane->transform()->SetPosition(positionsForKnife[0]);
}

void gravityscale::StrokeKnife() {
    if (!knife) return;
    // A fast second press ends the running stroke; every offset is taken from knifeRest_, so
    // repeated presses cannot make the knife drift.
    engine::TweenManager::Kill(knife.get());
    // The stroke starts half-way down, so the blade meets the vegetable as the press lands.
    knife->SetLocalPosition(knifeRest_ + Vector3(0, -0.9f, 0));
    DO::NewSequence()
        .Append(DO::LocalMove(knife.get(), knifeRest_ + Vector3(0, -1.55f, 0), 0.06f).SetEase(engine::Ease::InQuad))
        .Append(DO::LocalMove(knife.get(), knifeRest_, 0.16f).SetEase(engine::Ease::OutQuad))
        .SetTarget(knife.get())
        .SetLink(knife->gameObject());
}

void gravityscale::startCuttingFun() {
    if (!check) return;
    StrokeKnife();
    kit::BuzzMoment(_vibrate && _vibrate->isOn(), [] {
        engine::Log::Info("Vib");
        kit::Buzz(kit::Burst::Light);
    });
    if (asource && clip) asource->PlayOneShot(clip);
    try {
        GameObject* veg = carr.get();
        if (!veg) throw std::runtime_error("no vegetable on the board");
        if (no < 0 || no >= veg->transform()->childCount()) throw std::runtime_error("no slice " + std::to_string(no));
        GameObject* slice = veg->transform()->GetChild(no)->gameObject();
        // Leaving the vegetable lowers its child count, so the next lower index is again the last
        // child. The slice keeps its world position.
        slice->transform()->SetParent(fallenParent ? fallenParent.get() : transform(), true);
        fallen_.emplace_back(slice);
        auto* body = slice->GetComponent<engine::Rigidbody2D>();
        if (!body) body = slice->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // Three pushes: up, up and away from the knife, straight away.
        randomno = engine::Random::Range(0, 3);
        const Vector2 pushes[] = {{0, thrust}, {thrust, thrust}, {thrust, 0}};
        body->AddForce(pushes[randomno], engine::ForceMode2D::Impulse);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[gravityscale] ") + e.what());
    }
    // Counts down even after an error, so one bad slice cannot block the rest.
    --no;
    Invoke("plane_pos", 0.00002f, [this] { plane_pos(); });
}

void gravityscale::plane_pos() {
    // Children 0 and 1 are never cut: 8 children give six cuts, using positions 7 down to 2.
    // Position 0 is the starting place, so such a kind needs 8 entries.
    if (indexno <= 1) return;
    try {
        if (indexno >= static_cast<int>(positionsForKnife.size()))
            throw std::runtime_error("no board position " + std::to_string(indexno));
        engine::TweenManager::Kill(plane->transform());
        DO::Move(plane->transform(), positionsForKnife[indexno], time).SetEase(engine::Ease::OutExpo);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[gravityscale] ") + e.what());
    }
    --indexno;
    if (indexno == 1) {
        check = false;
        StartCoroutine(delay());
    }
}

engine::Routine gravityscale::delay() {
    ++finished_;
    if (slicesCount) {
        slicesCount->text = std::to_string(finished_);
        // A punch cut short could leave the text at an odd size, so the scale returns to one
        // before the next punch.
        engine::TweenManager::Kill(slicesCount->transform());
        slicesCount->transform()->SetLocalScale(Vector3::one);
        DO::PunchScale(slicesCount->transform(), Vector3::one * 0.4f, 0.4f, 6, 0.6f);
    }
    // Kinds come in list order and wrap: with three templates, 2 is followed by 0.
    vegetableIndex = (vegetableIndex + 1) % static_cast<int>(carrotprefab.size());
    GameObject* old = carr.get();
    GameObject* veg = Spawn(vegetableIndex);
    // The old vegetable goes with every slice that fell from it.
    if (old) engine::Object::Destroy(old);
    // Fallen slices were moved out of the vegetable, so destroying it does not take them along.
    for (auto& s : fallen_)
        if (GameObject* go = s.get()) engine::Object::Destroy(go);
    fallen_.clear();
    engine::Log::Info(std::to_string(no) + "..........no");
    // The board is not snapped here; it glides to position 0 after the short wait below.
    ApplyKind(veg, false);
    carr = veg;
    co_await engine::WaitForSeconds(0.2f);
    if (!positionsForKnife.empty()) {
        engine::TweenManager::Kill(plane->transform());
        DO::Move(plane->transform(), positionsForKnife[0], 2.f).SetEase(engine::Ease::OutExpo);
    }
    // Comes 1.36 s after the swap began, while the board's 2 s glide is still running.
    Invoke("checktrue", 1.16f, [this] { checktrue(); });
}

void gravityscale::vibrationBtnFun() {
    if (vibrationBtn && vibrationBtn->transform()->childCount() > 0)
        vibrationBtn->transform()->GetChild(0)->gameObject()->SetActive(IsVibration);
    IsVibration = !IsVibration;
}

}  // namespace games::vegetables
