#pragma once
// Scene lighting the games change at run time: ambient, fog, sky colour and the sun, plus lights.
// The lit shader ("Standard") uses one directional light (the sun, else the brightest enabled
// directional light), the ambient colours and fog. Settings stay as a game leaves them.
#include <memory>

#include "engine/core/core.h"
#include "engine/math/math.h"

namespace engine {

class Light;
class Material;

enum class AmbientMode { Skybox, Trilight, Flat, Custom };
enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class DefaultReflectionMode { Skybox, Custom };

struct RenderSettings {
    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    // Skybox and Trilight modes use sky, equator and ground; Flat uses ambientLight (the sky colour).
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.f};
    static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.f};
    static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.f};
    static inline float ambientIntensity = 1.f;
    static Color ambientLight() { return ambientSkyColor; }
    static void SetAmbientLight(const Color& c) { ambientSkyColor = c; }

    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.f;
    static inline float fogEndDistance = 300.f;

    // Cameras that clear to the skybox clear to this colour, or draw the skybox material when set.
    static inline Color skyboxColor{0.19f, 0.30f, 0.47f, 1.f};
    static inline std::shared_ptr<Material> skybox;
    static inline Ref<Light> sun;
    static inline float reflectionIntensity = 1.f;
    static inline DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    static inline Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1.f};
    // Kept for the games that set them; the renderer draws no reflections, halos or flares.
    static inline int defaultReflectionResolution = 128;
    static inline int reflectionBounces = 1;
    static inline float haloStrength = 0.5f;
    static inline float flareStrength = 1.f;
    static inline float flareFadeSpeed = 3.f;

    // Back to the start values (tests).
    static void Reset();
};

// Environment lighting is evaluated per frame, so a recompute has nothing to do.
struct DynamicGI {
    static void UpdateEnvironment() {}
};

enum class LightType { Directional, Point, Spot, Area };
enum class LightShadows { None, Hard, Soft };
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

class Light : public Behaviour {
public:
    Light() = default;
    Light(const Light&) = default;

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.f;
    int cullingMask = -1;
    LightRenderMode renderMode = LightRenderMode::Auto;
    float bounceIntensity = 1.f;

    // Enabled lights of the current world, in creation order.
    static std::vector<Light*> GetLights(LightType type);
    // The light the lit shader uses: the sun when set and enabled, else the brightest directional light.
    static Light* MainDirectional();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
