#include "games/action/inkball/inkball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "games/common/ink_ball.h"
#include "games/common/settings.h"

namespace games::inkball {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kTrailDepth = 5;
constexpr float kThrowDelay = 0.05f, kNextBallDelay = 1;
const Vector3 kThrowImpulse{0, 0, 40};

Vector3 PointerNow() {
    const Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y, 0};
}

bool OverButton() {
    auto* es = engine::EventSystem::current();
    return es && es->IsPointerOverGameObject();
}

// An object of the running game's tree by name; another game's or the home's of that name don't count.
GameObject* InGame(std::string_view name) {
    GameManager* gm = GameManager::instance();
    engine::Transform* game = gm ? gm->transform()->parent() : nullptr;
    engine::Transform* found = game ? game->Find(name) : nullptr;
    return found ? found->gameObject() : GameObject::Find(name);
}

}  // namespace

// ---- the manager

GameManager* GameManager::instance() { return dynamic_cast<GameManager*>(kit::InkBallService::instance()); }

void GameManager::Awake() {
    kit::InkBallService::Register(this, [this] { return ballMat; });
}

void GameManager::OnDestroy() { kit::InkBallService::Unregister(this); }

void GameManager::OnEnable() {
    engine::PlayerPrefs::SetInt(kLayerKey, kFirstLayer);
    kit::Settings(this).IgnoreLayerCollision3D(kBallLayer, kBallLayer);
    createAnotherBall();
}

void GameManager::OnDisable() {
    // The colour panel opened under the finger: the press's trail ends here.
    DropTrail();
    pressed_ = false;
}

void GameManager::DropTrail() {
    if (lineTmp) engine::Destroy(lineTmp.get());
    lineTmp = nullptr;
}

void GameManager::Update() {
    const Vector3 p = PointerNow();
    const bool normalTime = engine::Time::timeScale() == 1.f;
    if (engine::Input::GetMouseButtonDown(0)) {
        // Presses on the buttons are theirs: no trail, and their release throws nothing.
        pressed_ = !OverButton();
        if (pressed_) {
            mouseStart = p;
            DropTrail();
            if (lineInitial)
                lineTmp = engine::Instantiate(lineInitial.get(), Vector3{p.x, p.y, kTrailDepth},
                                              engine::Quaternion::identity, transform()->parent());
            if (lineTmp) lineTmp->SetActive(true);
        }
    }
    if (engine::Input::GetMouseButtonUp(0) && pressed_) {
        pressed_ = false;
        bool counted = false;
        if (normalTime) {
            mouseEnd = PointerNow();
            counted = (mouseEnd - mouseStart).magnitude() > kCountedSwipe;
        }
        // Every release ends its trail, the ones that throw nothing too.
        DropTrail();
        if (counted) {
            if (ball) {
                const float L = GetLength(), A = GetAngle();
                engine::Log::Info("GetLength()" + engine::fmt::Float(L));
                engine::Log::Info("GetAngle()" + engine::fmt::Float(A));
                ball->transform()->SetRotation(engine::Quaternion::Euler(-L / 2, 90 - A, 0));
                Invoke("NightMare", kThrowDelay, [this] { NightMare(); });
            }
            Invoke("createAnotherBall", kNextBallDelay, [this] { createAnotherBall(); });
        }
    }
    if (normalTime && engine::Input::GetMouseButton(0) && lineTmp)
        if (engine::Camera* cam = engine::Camera::main())
            lineTmp->transform()->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, kTrailDepth}));
}

float GameManager::GetLength() const { return (mouseEnd - mouseStart).magnitude() / 25.f; }

float GameManager::GetAngle() const {
    return std::atan2(mouseEnd.y - mouseStart.y, mouseEnd.x - mouseStart.x) * 57.29578f;
}

void GameManager::NightMare() {
    GameObject* b = ball.get();
    if (!b) return;
    if (auto* rb = b->GetComponent<engine::Rigidbody>())
        rb->AddRelativeForce(kThrowImpulse, engine::ForceMode::Impulse);
    if (auto* wind = b->GetComponent<engine::ConstantForce>()) wind->SetEnabled(true);
    if (auto* move = b->GetComponent<BallAutoMove>()) move->_shooted = true;
    if (auto* life = b->GetComponent<AutoDestroy>()) life->thrown = true;
    if (whoosh) whoosh->PlayOneShot(whoosh->clip);
    ball = nullptr;
}

void GameManager::createAnotherBall() {
    if (ball || !ballInitial) return;
    GameObject* copy = engine::Instantiate(ballInitial.get(), ballInitial->transform()->position(),
                                           engine::Quaternion::identity, transform()->parent());
    ball = copy;
    ballMat = nullptr;
    if (copy->transform()->childCount() > 0)
        if (auto* mr = copy->transform()->GetChild(0)->GetComponent<engine::MeshRenderer>()) ballMat = mr->material();
    copy->SetActive(true);
    if (auto* wind = copy->GetComponent<engine::ConstantForce>()) {
        wind->force = {hWindValue, 0, 0};
        wind->SetEnabled(false);
    }
}

void GameManager::_clean() {
    for (GameObject* splat : GameObject::FindGameObjectsWithTag("Fish")) engine::Destroy(splat);
}

void GameManager::btn_cheat() {
    ++i;
    if (i >= 20 && _cPic) _cPic->SetActive(true);
}

void GameManager::btnShowPic() {
    if (!WallMask) return;
    if (auto* mask = WallMask->GetComponent<engine::SpriteRenderer>()) mask->SetEnabled(!mask->enabled());
}

// ---- the ball

void BallAutoMove::Start() { _shooted = false; }

void BallAutoMove::OnCollisionEnter(engine::Collision&) { _shooted = false; }

void BallAutoMove::Update() {
    if (!_shooted) return;
    for (int k = 0; k < transform()->childCount(); ++k) {
        engine::Transform* child = transform()->GetChild(k);
        if (child->gameObject()->name == "Shadow") {
            engine::Destroy(child->gameObject(), 0.02f);
            break;
        }
    }
}

void AutoDestroy::Start() {
    timer = 5;
    if (_ballTex && !_color.empty())
        if (auto* mr = _ballTex->GetComponent<engine::MeshRenderer>())
            mr->material()->SetColor(_color[engine::Random::Range(0, static_cast<int>(_color.size()))]);
    if (gameObject()->CompareTag("ball"))
        if (auto* move = gameObject()->GetComponent<BallAutoMove>(); move && move->_shooted)
            engine::Destroy(gameObject(), 5.f);
    if (GameObject* cam = InGame("Main Camera")) sound = cam->GetComponent<engine::AudioSource>();
}

void AutoDestroy::Update() {
    // Its life runs from its throw: the waiting ball stays, a ball that meets no wall goes.
    if (!thrown) return;
    timer -= engine::Time::deltaTime();
    if (timer <= 0) engine::Destroy(gameObject());
}

void AutoDestroy::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Wall")) return;
    Splat();
}

void AutoDestroy::Splat() {
    if (sound && !splashSounds.empty())
        sound->PlayOneShot(splashSounds[engine::Random::Range(0, static_cast<int>(splashSounds.size()))]);
    GameManager* gm = GameManager::instance();
    GameObject* wall = InGame("Wall");
    if (gm && gm->ink) {
        GameObject* splat = engine::Instantiate(gm->ink.get());
        auto* sr = splat->GetComponent<engine::SpriteRenderer>();
        if (sr && !gm->inkImages.empty())
            sr->SetSprite(gm->inkImages[engine::Random::Range(0, static_cast<int>(gm->inkImages.size()))]);
        engine::Transform* t = splat->transform();
        t->SetPosition(transform()->position());
        t->SetRotation(engine::Quaternion::identity);
        t->SetLocalScale({0.4f, 0.4f, 1});
        // On the wall, so it goes with the game; without one it stays in the game's tree.
        t->SetParent(wall ? wall->transform() : gm->transform()->parent(), true);
        Vector3 s = t->localScale();
        t->SetLocalScale({s.x, s.y, 1.3f});
        t->Rotate(Vector3{0, 0, static_cast<float>(engine::Random::Range(15, 360))});
        if (sr) {
            if (_ballTex)
                if (auto* mr = _ballTex->GetComponent<engine::MeshRenderer>()) sr->color = mr->material()->color();
            sr->sortingOrder = engine::PlayerPrefs::GetInt(kLayerKey, kFirstLayer);
        }
        engine::PlayerPrefs::SetInt(kLayerKey, engine::PlayerPrefs::GetInt(kLayerKey, kFirstLayer) + 1);
        splat->SetActive(true);
    }
    engine::Destroy(gameObject());
}

// ---- the colour panel

engine::Ref<paintSplashGameScript> paintSplashGameScript::instance;

void paintSplashGameScript::Awake() { instance = this; }

void paintSplashGameScript::colorPickerFun() {
    if (scriptObj)
        if (auto* gm = scriptObj->GetComponent<GameManager>()) gm->SetEnabled(false);
    if (colorPicker) colorPicker->SetActive(true);
    if (mainCamera) {
        mainCamera->SetActive(false);
        mainCamera->SetActive(true);
    }
    if (selectBtn) selectBtn->SetActive(true);
    for (auto& b : gamePlayBtns)
        if (b) b->SetActive(false);
}

void paintSplashGameScript::okayBtnFun() {
    if (colorPicker) colorPicker->SetActive(false);
    if (scriptObj)
        if (auto* gm = scriptObj->GetComponent<GameManager>()) gm->SetEnabled(true);
    if (selectBtn) selectBtn->SetActive(false);
    for (auto& b : gamePlayBtns)
        if (b) b->SetActive(true);
}

void PanelPointer::Update() {
    if (!picker || !engine::Input::GetMouseButton(0) || OverButton()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Vector3 p = PointerNow();
    const float depth = picker->position().z - cam->transform()->position().z;
    const Vector3 at = cam->ScreenToWorldPoint({p.x, p.y, depth});
    if (at.x < min.x - 0.3f || at.x > max.x + 0.3f || at.y < min.y - 0.3f || at.y > max.y + 0.3f) return;
    picker->SetPosition({std::clamp(at.x, min.x, max.x), std::clamp(at.y, min.y, max.y), picker->position().z});
}

}  // namespace games::inkball
