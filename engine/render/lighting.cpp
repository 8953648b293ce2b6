/*
 * Holds the default scene and quality settings and finds lights. Lights register with the world's
 * render system when enabled and leave it when disabled; the lookups filter that list by type and
 * active state. The quality and buffer setters bring out-of-range input into range instead of
 * rejecting it.
 */
#include "engine/render/lighting.h"

#include <algorithm>
#include <cmath>

#include "engine/render/quality.h"
#include "engine/render/render_system.h"

namespace engine {

void RenderSettings::Reset() {
    ambientMode = AmbientMode::Skybox;
    ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1.f);
    ambientEquatorColor = Color(0.114f, 0.125f, 0.133f, 1.f);
    ambientGroundColor = Color(0.047f, 0.043f, 0.035f, 1.f);
    ambientIntensity = 1.f;
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    fogDensity = 0.01f;
    fogStartDistance = 0.f;
    fogEndDistance = 300.f;
    skyboxColor = Color(0.19f, 0.30f, 0.47f, 1.f);
    skybox.reset();
    // With no sun set, MainDirectional picks the brightest directional light.
    sun = nullptr;
    reflectionIntensity = 1.f;
    defaultReflectionMode = DefaultReflectionMode::Skybox;
    subtractiveShadowColor = Color(0.42f, 0.478f, 0.627f, 1.f);
    defaultReflectionResolution = 128;
    reflectionBounces = 1;
    haloStrength = 0.5f;
    flareStrength = 1.f;
    flareFadeSpeed = 3.f;
}

std::vector<Light*> Light::GetLights(LightType type) {
    std::vector<Light*> out;
    World* w = World::Current();
    RenderSystem* rs = w ? w->FindSystem<RenderSystem>() : nullptr;
    // Without a world or a render system the result is empty, not an error.
    if (!rs) return out;
    for (Light* l : rs->lights())
        if (l->type == type && l->isActiveAndEnabled()) out.push_back(l);
    return out;
}

Light* Light::MainDirectional() {
    // An assigned sun wins whatever its brightness, but only while it is active and still
    // directional.
    if (Light* s = RenderSettings::sun.get(); s && s->isActiveAndEnabled() && s->type == LightType::Directional)
        return s;
    Light* best = nullptr;
    // Brightness is intensity times grey value: intensity 2 at grey 0.4 gives 0.8 and loses to a
    // white light of intensity 1. On a tie the light found first stays.
    for (Light* l : GetLights(LightType::Directional))
        if (!best || l->intensity * l->color.grayscale() > best->intensity * best->color.grayscale()) best = l;
    return best;
}

void Light::OnEnable() {
    if (gameObject() && gameObject()->world()) gameObject()->world()->System<RenderSystem>().Register(this);
}

void Light::OnDisable() {
    // Uses the lookup that may find nothing, so disabling a light copes with a world that has no
    // render system.
    if (gameObject() && gameObject()->world())
        if (RenderSystem* rs = gameObject()->world()->FindSystem<RenderSystem>()) rs->Unregister(this);
}

void QualitySettings::SetQualityLevel(int level, bool) {
    int count = static_cast<int>(names().size());
    // With six names, level 9 becomes 5 and -3 becomes 0. Only the index changes; the other
    // settings keep their values.
    level_ = level < 0 ? 0 : (level >= count ? count - 1 : level);
}

int QualitySettings::effectiveAntiAliasing() {
    // Rounds down to a supported count: 6 gives 4, and 1 gives 0.
    if (antiAliasing >= 8) return 8;
    if (antiAliasing >= 4) return 4;
    if (antiAliasing >= 2) return 2;
    return 0;
}

void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
    // NaN would pass through std::clamp unchanged, so non-finite scales become 1 first. Otherwise
    // 0 gives 0.1 and 2 gives 1.
    auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.1f, 1.f) : 1.f; };
    width_ = clamp(widthScale);
    height_ = clamp(heightScale);
}

void QualitySettings::Reset() {
    antiAliasing = 0;
    vSyncCount = 1;
    shadows = ShadowQuality::All;
    shadowResolution = ShadowResolution::Medium;
    shadowDistance = 40.f;
    pixelLightCount = 4;
    lodBias = 1.f;
    masterTextureLimit = 0;
    softParticles = false;
    realtimeReflectionProbes = false;
    level_ = 2;
    // The buffer scale is reset along with the quality values, back to full size.
    ScalableBufferManager::ResizeBuffers(1.f, 1.f);
}

}  // namespace engine
