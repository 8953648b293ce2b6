#pragma once
// The ice-cream game's finger: held on the background it runs the machine, dragged over the ice cream
// it lets the chosen sprinkles fall, tapped on it it places the chosen fruit, and with the remover
// chosen a drag erases sprinkles and fruits under it. The sprinkles fall under physics and stick to
// the first piece they touch.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace games::icecream {

class ITouchable {
public:
    virtual ~ITouchable() = default;
    virtual void OnTouchDown(const engine::Vector3& screenPosition) = 0;
    virtual void OnTouchUp() = 0;
    virtual void OnSwipe(const engine::Vector2& direction, float velocity) = 0;
    virtual void OnSwipeHover(const engine::Vector3& worldPos) = 0;
    virtual void OnSwipeStart(const engine::Vector2& startPos) = 0;
    virtual void OnSwipeUpdate(const engine::Vector2& currentPos, const engine::Vector2& delta) = 0;
    virtual void OnSwipeEnd(const engine::Vector2& endPos, const engine::Vector2& finalDirection, float velocity) = 0;
};

class TouchReceiver;

class TouchDetector : public engine::Behaviour {
public:
    enum class TouchObject { IceCreamCone = 0, Bg = 1, IceCream = 2, Sprinkles = 3, Fruits = 4 };
    static constexpr int kEraserHits = 64;
    static constexpr int kHistory = 10;

    // Designer-set.
    float minSwipeDistance = 50.f;  // pixels
    float maxSwipeTime = 0.5f;
    float deadZone = 10.f;
    float eraserRadius = 0.5f;

    // Run time.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Component> currentTouchable;  // the receiver hit when the touch began
    engine::Vector2 swipeStartPos;
    float swipeStartTime = 0.f;

    TouchDetector() = default;
    // A copy keeps the settings only.
    TouchDetector(const TouchDetector& o);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static bool IsItemRemoverSelected();
    float CalculateSwipeVelocity() const;
    // Erases the sprinkles and fruits a sphere meets along the ray when the remover is chosen.
    bool EraseItemsAlongRay(const engine::Ray& ray);
    int historyCount() const { return historyCount_; }

private:
    struct Sample {
        engine::Vector2 position;
        float time = 0.f;
    };
    void FindCamera();
    engine::Camera* Camera();
    ITouchable* Current() const;
    void Began(const engine::Vector2& position);
    void Moved(const engine::Vector2& position);
    void Ended(const engine::Vector2& position);
    void HitTest(const engine::Vector2& position);
    void HoverTest(const engine::Vector2& position);
    void Queue(const engine::Vector2& position, float time);
    const Sample& Oldest() const { return history_[(historyHead_ + kHistory + 1 - historyCount_) % (kHistory + 1)]; }
    const Sample& Newest() const { return history_[(historyHead_ + kHistory) % (kHistory + 1)]; }

    std::array<Sample, kHistory + 1> history_{};
    int historyHead_ = 0;  // where the next sample goes
    int historyCount_ = 0;
    bool tracking_ = false;
    std::array<engine::RaycastHit, kEraserHits> eraserHitBuffer_{};
    std::vector<const TouchReceiver*> erasedReceivers_;
};

class TouchReceiver : public engine::Behaviour, public ITouchable {
public:
    TouchDetector::TouchObject touchObject = TouchDetector::TouchObject::Bg;

    void OnTouchDown(const engine::Vector3& screenPosition) override;
    void OnTouchUp() override;
    void OnSwipe(const engine::Vector2&, float) override {}
    void OnSwipeHover(const engine::Vector3& worldPos) override;
    void OnSwipeStart(const engine::Vector2&) override {}
    void OnSwipeUpdate(const engine::Vector2& currentPos, const engine::Vector2& delta) override;
    void OnSwipeEnd(const engine::Vector2&, const engine::Vector2&, float) override {}
    void Vibration();
};

class Sprinkle : public engine::Behaviour {
public:
    static constexpr const char* kPieceTag = "IceCreamPiece";
    static constexpr float kLostBelow = -2.f;  // world height below the bottom of the view

    std::vector<std::shared_ptr<engine::Material>> possibleMaterials;
    float lifeTime = 5.f;

    bool isStuck = false;
    engine::Ref<engine::GameObject> poolPrefabReference;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void SetPoolReference(engine::GameObject* prefab) { poolPrefabReference = prefab; }
    // Off the piece it stuck to, back into the pool (a reset returns the pieces).
    void Unstick();

private:
    engine::Routine Life();
    engine::Ref<engine::Renderer> renderer_;
    engine::Ref<engine::Rigidbody> body_;
};

class SprinkleShower : public engine::Behaviour {
public:
    static engine::Ref<SprinkleShower> Instance;

    engine::Ref<engine::BoxCollider> spawnAreaCollider;
    float sprinkleRate = 0.05f;
    bool isShowering = false;

    SprinkleShower() = default;
    SprinkleShower(const SprinkleShower& o)
        : Behaviour(o), spawnAreaCollider(o.spawnAreaCollider), sprinkleRate(o.sprinkleRate) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StartSprinkleShower();
    engine::GameObject* SpawnSprinkleInCone();
    engine::Vector3 GetRandomPointInBox(const engine::BoxCollider* box) const;

    void Update() override;

private:
    float showerEnds_ = 0.f;
};

}  // namespace games::icecream
