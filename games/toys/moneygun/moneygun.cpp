/*
 * Fires bills while a press on the gun is held, turns the gun with the drag and removes bills that
 * leave the view. ThrowObject_MoneyGame::Update casts a ray at the gun and starts the Fire
 * coroutine, which calls ThrowOne at intervals until the press ends. Rotate_MoneyGame reads the
 * same touch on its own, without asking whether it hit the gun. GameManager_MoneyGame prepares
 * buttons and locks in Start, so its button lists must be filled before then.
 */
#include "games/toys/moneygun/moneygun.h"

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::moneygun {

engine::Ref<GameManager_MoneyGame> GameManager_MoneyGame::Instance;
const kit::LockTable GameManager_MoneyGame::kLocks{"money", "MoneyUnlock", 2, 2, 2, 0};

void GameManager_MoneyGame::Awake() { Instance = this; }

void GameManager_MoneyGame::OnDestroy() {
    // Another manager may already have taken Instance, so only the current holder clears it.
    if (Instance.get() == this) Instance = nullptr;
}

void GameManager_MoneyGame::Start() {
    Instance = this;
    // Matches valMoney's start at 0: the bill already chosen can't be pressed.
    if (!btns.empty() && btns[0]) btns[0]->SetInteractable(false);
    kit::Settings(this).FrameRate(60);
    kit::EntrySequence(kLocks, popModelsButtons);
    // The template hangs the camera and scenery under this object, so they move along and the view
    // stays the same.
    transform()->SetPosition(rootPosition);
}

void GameManager_MoneyGame::disableButton(int i) {
    for (int k = 0; k < static_cast<int>(btns.size()); ++k)
        if (auto* b = btns[k].get()) b->SetInteractable(k != i);
}

namespace {
// Pointer over a UI element: touches by finger, the mouse otherwise.
bool OverUI(const engine::Touch& touch) {
    auto* es = engine::EventSystem::current();
    return es && es->IsPointerOverGameObject(touch.fingerId);
}
bool PrimaryHeld() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }
}  // namespace

void ThrowObject_MoneyGame::Update() {
    if (engine::Input::touchCount() == 0) return;
    const auto& touch = engine::Input::GetTouch(0);
    if (OverUI(touch)) return;
    if (touch.phase != engine::TouchPhase::Began && touch.phase != engine::TouchPhase::Moved) return;
    auto* cam = engine::Camera::main();
    if (!cam) return;
    engine::Ray ray = cam->ScreenPointToRay(touch.position);
    if (!engine::Physics::Raycast(ray, engine::Physics::Infinity, gunLayer)) return;
    // isThrowing stays set until Fire next wakes, up to throwInterval after the release, so quick
    // taps can't start a second loop.
    if (isThrowing) return;
    isThrowing = true;
    StartCoroutine(Fire());
}

engine::Routine ThrowObject_MoneyGame::Fire() {
    while (true) {
        // Tested before each bill. A press that is back by the time the wait ends simply carries
        // on the same loop.
        if (!PrimaryHeld()) {
            isThrowing = false;
            co_return;
        }
        ThrowOne();
        co_await engine::WaitForSeconds(throwInterval);
    }
}

engine::GameObject* ThrowObject_MoneyGame::ThrowOne() {
    auto* muzzle = parentTransform.get();
    // valMoney is read at each shot, so a new choice applies from the next bill. A bad index or
    // missing template returns before any sound or buzz.
    if (!muzzle || valMoney < 0 || valMoney >= static_cast<int>(objectToThrow.size()) || !objectToThrow[valMoney])
        return nullptr;
    engine::Transform* holder = muzzle;
    // From the template's Muzzle, three steps lead past Visual and Gun to GunMount, which doesn't
    // turn with the aim, so flying bills don't swing with the gun.
    for (int i = 0; i < 3 && holder->parent(); ++i) holder = holder->parent();
    auto* bill = engine::Instantiate(objectToThrow[valMoney].get(), muzzle->position(), muzzle->rotation(), holder);
    bill->SetActive(true);
    engine::Log::Info(engine::fmt::Float(muzzle->eulerAngles().y));
    if (auto* rb = bill->GetComponent<engine::Rigidbody>()) {
        engine::Vector3 r{engine::Random::Range(-0.1f, 0.1f), engine::Random::Range(-0.2f, 0.1f),
                          engine::Random::Range(0.f, 0.5f)};
        engine::Vector3 direction;
        // At rest the muzzle's x is 0, so the push is along +z; an x of 330 would choose +y. The
        // random part is added before normalising, so it alters direction but not strength.
        if (muzzle->eulerAngles().x < 300) {
            direction = (r + engine::Vector3(0, 0, 1)).normalized();
            engine::Log::Info("Down throw");
        } else {
            direction = (r + engine::Vector3(0, 1, 0)).normalized();
            engine::Log::Info("up throw");
        }
        // Acceleration for one physics step: the same push whatever the bill weighs.
        rb->AddForce(direction * throwForce, engine::ForceMode::Acceleration);
        engine::Vector3 spin{engine::Random::Range(-100.f, 100.f), engine::Random::Range(-100.f, 100.f),
                             engine::Random::Range(-100.f, 100.f)};
        rb->AddTorque(spin, engine::ForceMode::Acceleration);
    }
    if (shot) shot->Play();
    kit::Buzz(kit::Burst::Light);
    return bill;
}

void Rotate_MoneyGame::Update() {
    const bool held = engine::Input::touchCount() > 0;
    if (held && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        rotationY = 180;
        rotationX = -90;
        if (sound) sound->Play();
    }
    if (held) {
        const auto& touch = engine::Input::GetTouch(0);
        // A resting finger gives a zero delta, which falls to the y branch and leaves the angle as
        // it was.
        engine::Vector2 d = touch.phase == engine::TouchPhase::Moved ? touch.deltaPosition : engine::Vector2{};
        if (std::abs(d.x) > std::abs(d.y)) {
            engine::Log::Info("Move on x axis");
            rotationY = engine::Mathf::Clamp(rotationY + d.x * rotationSpeed, minY, maxY);
        } else {
            engine::Log::Info("Move on y axis");
            rotationX = engine::Mathf::Clamp(rotationX - d.y * rotationSpeed, minX, maxX);
        }
        transform()->SetRotation(engine::Quaternion::Euler(rotationX, rotationY, 90));
    } else if (wasHeld_ && sound) {
        sound->Stop();
    }
    // Remembering the last frame lets the sound stop once, on the frame of release.
    wasHeld_ = held;
}

void ObjectDestroyer_MoneyGame::Update() {
    auto* cam = engine::Camera::main();
    if (!cam) return;
    auto v = cam->WorldToViewportPoint(transform()->position());
    // Viewport x and y run from 0 to 1 across the screen, and a negative z is behind the camera.
    // The bill's centre is tested, not its edges.
    if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 || v.z < 0) {
        engine::Log::Info("Dollar Destoyed");
        engine::Destroy(gameObject());
    }
}

}  // namespace games::moneygun
