/*
 * Applies a tree's ambient light and sun each time its lighting component is enabled, and builds a
 * lit 3D stage around that component. SceneLighting only fills in the component's fields; OnEnable
 * later passes them to the settings keeper. MakeStage creates the camera, a backdrop that hangs
 * from it and the sun, then hands the sun and ambient colours to SceneLighting.
 */
#include "games/common/lighting.h"

#include <cmath>

#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "games/common/settings.h"

namespace games::kit {

void TreeLighting::OnEnable() {
    Settings(this)
        .AmbientMode(mode)
        .AmbientSky(sky)
        .AmbientEquator(equator)
        .AmbientGround(ground)
        .AmbientIntensity(ambientIntensity)
        .Sun(sun.get());
}

TreeLighting* SceneLighting(engine::GameObject* root, engine::Color sky, engine::Color equator, engine::Color ground,
                            engine::Light* sun) {
    auto* lighting = root->AddComponent<TreeLighting>();
    lighting->sky = sky;
    lighting->equator = equator;
    lighting->ground = ground;
    lighting->sun = sun;
    return lighting;
}

Stage MakeStage(engine::TemplateBuilder& b, engine::GameObject* root, const StageOptions& o) {
    Stage s;
    engine::GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 0, -o.distance});
    s.camera = camGo->AddComponent<engine::Camera>();
    s.camera->fieldOfView = o.fieldOfView;
    s.camera->nearClipPlane = 0.1f;
    // At the default distance of 8 the view reaches 32, well past the backdrop 16 units from the
    // camera.
    s.camera->farClipPlane = o.distance * 4.f;
    s.camera->clearFlags = engine::CameraClearFlags::SolidColor;
    s.camera->backgroundColor = o.bottom;

    // A gradient card behind the toy, filling the view at twice the toy's distance.
    engine::GameObject* back = b.Child(camGo, "Backdrop");
    const float z = o.distance * 2.f;
    // The view height at depth z, plus 15 percent to spare: with z 16 and 40 degrees it is about
    // 11.6, giving a card about 13.4 high. The width of 0.75 h fills views up to about 0.86 times
    // as wide as high.
    const float h = 2.f * z * std::tan(o.fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * 1.15f;
    back->transform()->SetLocalPosition({0, 0, z});
    back->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Meshes::Quad(h * 0.75f, h));
    auto backMat = engine::Material::Create("Unlit/Texture");
    backMat->SetMainTexture(engine::Shapes::Gradient(4, 128, o.bottom, o.top)->texture());
    back->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(backMat);

    engine::GameObject* sunGo = b.Child(root, "Sun");
    sunGo->transform()->SetLocalRotation(engine::Quaternion::Euler(o.sunEuler.x, o.sunEuler.y, o.sunEuler.z));
    s.sun = sunGo->AddComponent<engine::Light>();
    s.sun->type = engine::LightType::Directional;
    s.sun->color = o.sunColour;

    SceneLighting(root, o.sky, o.equator, o.ground, s.sun);
    return s;
}

}  // namespace games::kit
