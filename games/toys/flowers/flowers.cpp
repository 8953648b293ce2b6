/*
 * Grows one flower at a time from a list of prefabs and lets the player pop its petals. A touch on
 * a petal raises its flower's count and starts the petal falling. A petal that finishes its fall
 * compares that count with the flower's total: below it, only the petal is destroyed, otherwise
 * the game manager replaces the whole flower with a new one of the selected kind.
 */
#include "games/toys/flowers/flowers.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::flowers {

engine::Ref<GameManager_Flower> GameManager_Flower::Instance;
engine::Ref<FlowerManager> FlowerManager::Instance;
const kit::LockTable GameManager_Flower::kLocks{"flower", "flowerUnlock", 0, 0, 0, 0};

void GameManager_Flower::Awake() { Instance = this; }

void GameManager_Flower::OnDestroy() {
    // A newer instance may already have taken the slot, and it must not be cleared by the old one
    // going away.
    if (Instance.get() == this) Instance = nullptr;
}

void GameManager_Flower::Start() {
    Grow(0);
    kit::EntrySequence(kLocks, flowerbuttons);
}

void GameManager_Flower::Grow(int val) {
    // An index outside the list or an empty slot grows nothing.
    if (val < 0 || val >= static_cast<int>(Flowers.size()) || !Flowers[val]) return;
    auto* flower = engine::Instantiate(Flowers[val].get(), parentTransform.get());
    flower->SetActive(true);
    instantiatedPrefab = flower;
    if (auto* fm = flower->GetComponent<FlowerManager>()) fm->PlayGrow();
}

void GameManager_Flower::OnClickGameBtns(int val) {
    flowerSelected = val;
    if (auto* current = instantiatedPrefab.get()) {
        if (auto* fm = current->GetComponent<FlowerManager>()) fm->count = 0;
        engine::Destroy(current);
    }
    Grow(val);
    engine::Log::Info("Game is activated");
}

void FlowerManager::Awake() {
    Instance = this;
    kit::Settings(this).FrameRate(60);
}

void FlowerManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void FlowerManager::PlayGrow() {
    transform()->SetLocalScale(engine::Vector3::one * 0.2f);
    // OutBack swells slightly past full size before settling at 1.
    engine::DO::Scale(transform(), 1.f, growSeconds).SetEase(engine::Ease::OutBack);
}

FlowerManager* PetalsManager::Flower() const { return transform()->GetComponentInParent<FlowerManager>(); }

// Replaces any value set before Start; at 4 units a second the 10 unit fall takes 2.5 s.
void PetalsManager::Start() { fallSpeed = 4; }

void PetalsManager::Update() {
    if (!falling_) {
        if (engine::Input::touchCount() == 0) return;
        const auto& touch = engine::Input::GetTouch(0);
        if (touch.phase != engine::TouchPhase::Began) return;
        auto* cam = engine::Camera::main();
        if (!cam) return;
        // The depth is the camera's distance to the z = 0 plane: a camera at z = -10 gives 10.
        engine::Vector3 world =
            cam->ScreenToWorldPoint({touch.position.x, touch.position.y, -cam->transform()->position().z});
        auto* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
        if (!hit || hit->gameObject() != gameObject()) return;
        falling_ = true;
        startY_ = transform()->position().y;
        auto* flower = Flower();
        if (flower && flower->petalPopSound) flower->petalPopSound->Play();
        // Counted at the touch, not the landing, so petals still in the air are included.
        if (flower) flower->count++;
        kit::Buzz(kit::Burst::Light);
        return;
    }
    auto p = transform()->position();
    p.y -= fallSpeed * engine::Time::deltaTime();
    transform()->SetPosition(p);
    if (startY_ - p.y <= 10) return;
    auto* gm = GameManager_Flower::Instance.get();
    flowerNum = gm ? gm->flowerSelected : 0;
    auto* flower = Flower();
    if (flower && flower->count < flower->petalTotalNumber) {
        engine::Destroy(gameObject());
        return;
    }
    // Other petals still falling from this flower then find the count below the total and do not
    // trigger another regrow.
    if (flower) flower->count = 0;
    falling_ = false;
    if (gm) gm->OnClickGameBtns(flowerNum);
}

}  // namespace games::flowers
