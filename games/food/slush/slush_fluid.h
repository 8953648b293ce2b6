#pragma once
// The slush that flows and fills: each machine's pour is a short burst of small 2D physics blobs from
// the spout (drawn from one pool per tree), and the glass and the machines show their slush through
// a controller that pushes a fill level, six layer colours and a few look values into our slush
// shader every frame.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace games::slush {

class SlushMachine;

// The slush shader: a layered fill cut by the sprite's alpha, with a waving top, frost and drips.
inline constexpr const char* kSlushShader = "Plenivo/Slush";
void RegisterSlushShader();

class SlushFillShaderController : public engine::Behaviour {
public:
    static constexpr int kLayers = 6;

    std::shared_ptr<engine::Material> slushMaterial;
    float fillLevel = 0.5f;
    int fillStep = 3;
    float topWave = 0.05f;
    float dripSpeed = 1.f;
    float dripIntensity = 0.5f;
    float frostIntensity = 0.5f;
    float normalStrength = 1.f;
    float noiseSpeed = 0.5f;
    float rotationSpeed = 2.f;
    // Where each layer ends, as a share of the sprite's height (the glass's levels after each pour).
    std::vector<float> layerTops{1 / 6.f, 2 / 6.f, 3 / 6.f, 4 / 6.f, 5 / 6.f, 1.f};

    void Awake() override;
    void Update() override { ApplyShaderProperties(); }

    void SetFillAmountSmooth(float target, float duration);
    void SetFillAmountInstant(float level) { fillLevel = level; }
    void IncreaseFill(float level) { fillLevel = level; }
    float GetFillAmount() const { return fillLevel; }
    void ResetFill() { fillLevel = 0; }
    void SetLayerColors(const std::vector<engine::Color>& colors);
    void SetSlushColor(const std::string& property, engine::Color c);
    void ApplyShaderProperties();
    void ApplyMaterialValuesToScript();

private:
    void TakeMaterial();
};

class FluidSource : public engine::Behaviour {
public:
    using PouringCompleteHandler = std::function<void(FluidSource*)>;

    int ParticlesPerPour = 10;
    float Interval = 0.025f;
    engine::Vector2 ParticleForce{0, -120};
    engine::Ref<engine::Transform> ParticleParent;
    engine::Color SlushColor{1, 0, 0, 1};
    engine::Ref<SlushMachine> slushMachine;

    std::vector<engine::Ref<engine::GameObject>> activeParticles;

    void Awake() override;

    void StartPouring();
    void StopPouring();
    bool IsPouring() const { return _isPouring; }
    void OnParticleDestroyed(engine::GameObject* particle);
    engine::Routine SpawnFixedParticles();

    // Subscribe returns a token for Unsubscribe.
    int AddOnPouringComplete(PouringCompleteHandler handler);
    void RemoveOnPouringComplete(int token);

private:
    void RaisePouringComplete();

    bool _isPouring = false;
    std::vector<std::pair<int, PouringCompleteHandler>> onPouringComplete_;
    int nextToken_ = 1;
};

class FluidParticle : public engine::Behaviour {
public:
    static constexpr const char* kCupBottom = "SlushCup-Bottom Collider";

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::GameObject> CurrentImage;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float ParticleLifeTime = 2.f;
    float _startTime = 0;
    engine::Ref<FluidSource> fluidSource;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    void SetFluidSource(FluidSource* source) { fluidSource = source; }
    void SetSlushColor(engine::Color c);
    void DestroySelf();
};

class FluidParticlePool : public engine::Behaviour {
public:
    static engine::Ref<FluidParticlePool> Instance;

    engine::Ref<engine::GameObject> particlePrefab;
    int poolSize = 100;
    std::deque<engine::Ref<FluidParticle>> pool;  // first in, first out

    void Awake() override;
    void OnDestroy() override;

    FluidParticle* GetParticle();
    void ReturnParticle(FluidParticle* particle);
    void InitializePool();

private:
    FluidParticle* Make();
};

}  // namespace games::slush
