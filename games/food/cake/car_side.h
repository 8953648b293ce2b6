#pragma once
// The car side of the car wash: the stored car on its turning ramp, the progress bar, the water-gun
// button and the gun change from soap to water; and the spray ray from the nozzle that counts the
// car's hidden check colliders. The controller (controller.h) decides when a pass is done.
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace games::cake {

class CakeControllerCore;
class Daubry_ClickToPaint;

// What both revisions of the car side do; each names its own controller.
class CarPaintingCore : public engine::Behaviour {
public:
    static constexpr float kColliderWorth = 0.058f;
    static constexpr float kCarScale = 210.f;

    engine::Ref<engine::GameObject> fillingBarObject;
    engine::Ref<engine::Image> fillAmountImage;
    float updatedBarAmount = 0.f;
    bool isBarUpdated = false;
    engine::Ref<engine::GameObject> waterBtn;
    std::vector<engine::Ref<engine::GameObject>> myCars;
    std::vector<engine::Ref<engine::MeshRenderer>> carComponents;
    std::vector<engine::Ref<engine::GameObject>> carPaintColliders;
    std::vector<std::shared_ptr<engine::Material>> carShinyTexture;
    int selectedCarIndex = 0;
    float carRotatingSpeed = 0.2f;  // turns per second
    engine::Ref<engine::GameObject> carRamp;
    std::vector<engine::Ease> type{engine::Ease::Linear, engine::Ease::InOutQuad, engine::Ease::OutBack};
    float time = 1.f;
    engine::Ref<engine::Toggle> _vibrate;
    std::vector<engine::Ref<engine::Renderer>> yellowPartsIceGun, greenPartsIceGun;
    std::shared_ptr<engine::Material> blueGunMaterial, whiteGunMaterial;
    engine::Ref<engine::ParticleSystem> endingParticles;
    engine::Ref<Daubry_ClickToPaint> paintingVarSoap;
    std::vector<engine::Vector2> brushSizes;
    engine::Ref<engine::GameObject> carParentObj;
    std::vector<engine::Vector3> carPositions;

    engine::Ref<engine::GameObject> car;  // the car in play

    void Start() override;
    void Update() override;

    void showWaterBtn();
    void changeMyGun(engine::GameObject* button);
    // The check-collider bar animation, started by the spray ray.
    void StartBarUpdate();
    // The car index the preference names, clamped to the cars that exist.
    int CarIndexInRange(int stored) const;

    virtual CakeControllerCore* controller() const = 0;

protected:
    virtual bool stopsSpraySoundAtGunChange() const = 0;
    void SetFill(float v);
    float fill() const;
    engine::Routine BarToFull();
    engine::Routine BarToTarget();
    engine::Routine GunChange();
};

namespace newGames {

class carPaintingScript : public CarPaintingCore {
public:
    static engine::Ref<carPaintingScript> instance;
    void Awake() override;
    void OnDestroy() override;
    CakeControllerCore* controller() const override;

protected:
    bool stopsSpraySoundAtGunChange() const override { return true; }
};

// On the spray nozzle: a ray along the nozzle's downward direction moves the spray particles onto
// the car and counts the check colliders it reaches.
class carPaintingRayCast : public engine::Behaviour {
public:
    static engine::Ref<carPaintingRayCast> instance;
    engine::RaycastHit hit;
    engine::Vector3 fwd;
    float rayHittingDistance = 60.f;
    float limit = 1.f;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
};

}  // namespace newGames

class carPaintingScript : public CarPaintingCore {
public:
    static engine::Ref<carPaintingScript> instance;
    void Awake() override;
    void OnDestroy() override;
    CakeControllerCore* controller() const override;

protected:
    bool stopsSpraySoundAtGunChange() const override { return false; }
};

}  // namespace games::cake
