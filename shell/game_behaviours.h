#pragma once
// The shell's behaviours that games place in their own trees: the home button, the pause panel,
// the restart helpers and the per-game scene lighting. Their code lives with the game loop.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/lighting.h"

namespace engine {
class Material;
class Light;
}  // namespace engine

namespace shell {

// The home button of every game.
class btnHome : public engine::Behaviour {
public:
    void btnHomePress();
};

// Placed in a game's tree (on its menu, say), the back key belongs to the game while the object is
// shown: the game answers it itself (its exit panel, its back paths) and the shell's back key leaves
// nothing.
class GameBackKey : public engine::Behaviour {};

// The pause panel of a game: pauses game time while shown (the spinner scene pauses its toy instead).
class OptionsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> OptionsScreen;
    // Raised in the spinner scene instead of pausing time: true switches the spinning parts on.
    static inline engine::Event<bool> fidgetSpinnerSpinning;

    void Start() override;
    void btnOptions();

private:
    engine::Routine setOff();
};

// Recreates the cake or car-wash game from its template at the scene root.
class RestartGameManager : public engine::Behaviour {
public:
    static engine::Ref<RestartGameManager> Instance;
    engine::Ref<engine::GameObject> cakeMakergamePrefab;
    engine::Ref<engine::GameObject> carwashGamePrefab;
    void Start() override { Instance = this; }
    engine::GameObject* LoadCakeMakerGame();
    engine::GameObject* LoadCarWashGame();
};

// Holds a game's working tree as its own child so the game can restart by replacing it.
class instantiateGame : public engine::Behaviour {
public:
    static engine::Ref<instantiateGame> instance;
    engine::Ref<engine::GameObject> gamePrefab;
    engine::Ref<engine::GameObject> previousObj;
    engine::Ref<engine::GameObject> obj;
    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;
};

class GameButtons : public engine::Behaviour {
public:
    void RestartGame();
};

// Gives a game tree its own scene lighting while it is active.
class MiniGameLightingApplier : public engine::Behaviour {
public:
    // The scene's global lighting, in the order it is captured and restored.
    struct LightingSnapshot {
        std::shared_ptr<engine::Material> skybox;
        engine::Ref<engine::Light> sun;
        engine::Color realtimeShadowColor;
        engine::AmbientMode ambientMode;
        engine::Color ambientSky, ambientEquator, ambientGround, ambientLight;
        float ambientIntensity;
        engine::DefaultReflectionMode reflectionMode;
        int reflectionResolution;
        float reflectionIntensity;
        int reflectionBounces;
        bool fog;
        engine::Color fogColor;
        engine::FogMode fogMode;
        float fogDensity, fogStart, fogEnd;
        float haloStrength, flareStrength, flareFadeSpeed;
        static LightingSnapshot Capture();
        void Restore() const;
    };

    bool applyOnEnable = true;
    bool restorePreviousOnDisable = false;
    bool updateGI = true;
    bool changeSkybox = true;
    std::shared_ptr<engine::Material> skyboxMaterial;
    engine::Ref<engine::Light> sunSource;
    engine::Color realtimeShadowColor{126 / 255.f, 139 / 255.f, 177 / 255.f, 1.f};
    engine::AmbientMode ambientSource = engine::AmbientMode::Trilight;
    engine::Color skyColor = engine::Color::white;
    engine::Color equatorColor{190 / 255.f, 190 / 255.f, 190 / 255.f, 1.f};
    engine::Color groundColor = engine::Color::black;
    float ambientIntensity = 1.f;
    engine::DefaultReflectionMode reflectionSource = engine::DefaultReflectionMode::Skybox;
    int reflectionResolution = 128;
    float reflectionIntensity = 1.f;
    int reflectionBounces = 1;
    bool fog = false;
    float haloStrength = 0.5f;
    float flareFadeSpeed = 3.f;
    float flareStrength = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    void ApplyLighting();
    void RestorePreviousLighting();
    void CaptureCurrentLightingIntoInspector();

private:
    std::optional<LightingSnapshot> previousSnapshot;
    bool hasSnapshot = false;
};

}  // namespace shell
