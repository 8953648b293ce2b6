#pragma once
// The watering can of the Water pass: it heads for the point under the finger, stays in the carpet's
// plane within slightly widened bounds, tilts forward and pours while dragged (painting every frame),
// and glides back to its rest position, tilting up while the water fades, when the finger lifts.
#include "engine/particles/particle_system.h"
#include "games/cleaning/carpet/carpet_machines.h"

namespace games::carpet {

class WaterCanController : public CarpetMachine {
public:
    WaterCanController() = default;
    WaterCanController(const WaterCanController&) = default;

    engine::Ref<engine::ParticleSystem> waterParticle;
    float tiltDownAngle = 340.f;  // local x angle while pouring
    float tiltDownSpeed = 7.f;
    float tiltUpSpeed = 4.f;
    float speedToEmission = 80.f;
    float minEmissionRate = 3000.f, maxEmissionRate = 4000.f;
    float xBoundaryOffset = 0.1f, zBoundaryOffset = 0.1f;
    float followSmoothness = 8.f;
    float maxHeightFromCarpet = 0.5f;
    float maxVolume = 1.f;
    float volumeFadeSpeed = 5.f;

    bool isReturning = false;
    bool tiltCompleted = false;
    bool particleShouldBePlaying = false;
    float currentEmissionRate = 0.f;
    engine::Quaternion initialLocalRotation;
    engine::Vector3 initialLocalEuler;
    float targetMachineVolume = 0.f;
    float currentMachineVolume = 0.f;

    void StopInteraction() override;
    void ResetMachine() override;

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    const char* ClassName() const override { return "WaterCanController"; }
    bool KeepsFrameWhenNone() const override { return false; }
    void Grab(engine::Vector2 screen) override;
    void DragStep(engine::Vector2 screen) override;
    void Release() override;

private:
    void ComputeTarget(engine::Vector2 screen);
    void FollowStep();
    void ParticleStep();
    void TiltStep();
    void SoundStep();
    bool WaterPlays() const { return waterParticle && waterParticle->isPlaying(); }
};

}  // namespace games::carpet
