// Procedural meshes drawn headless with back-face culling: only outward winding shows a lit front.
#include <gtest/gtest.h>

#include "engine/assets/meshes.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

TEST(ProceduralGpuTest, PrimitivesShowTheirLitFrontThroughBackFaceCulling) {
    std::string why;
    if (!GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    Screen::SetResolution(64, 64);
    RenderSettings::Reset();
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientSkyColor = Color::black;
    World world;
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition(Vector3(0, 0, -4));
    Camera* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::blue;
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();  // shines along +z, straight at what the camera sees
    auto mat = Material::Create("Standard");
    mat->SetFloat("_Glossiness", 0.f);
    GameObject* shape = GameObject::Create("Shape");
    auto* filter = shape->AddComponent<MeshFilter>();
    shape->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    for (const char* name : {"Box", "Sphere", "Capsule", "Cylinder", "Torus", "Quad"}) {
        SCOPED_TRACE(name);
        filter->SetSharedMesh(Meshes::Shared(name));
        shape->transform()->SetRotation(std::string_view(name) == "Torus" ? Quaternion::Euler(-90, 0, 0)
                                                                          : Quaternion::identity);
        world.Step(1.f / 60.f);
        std::vector<Color32> px;
        // The torus has a hole in the middle: look at its ring instead.
        int x = std::string_view(name) == "Torus" ? 39 : 32;  // world x 0.5: the middle of the tube
        ASSERT_TRUE(Graphics::ReadPixels(nullptr, x, 32, 1, 1, px));
        EXPECT_GT(px[0].r, 150);  // lit white front, not the blue background or a dark back face
        EXPECT_NEAR(px[0].r, px[0].b, 2);
    }
}

}  // namespace
}  // namespace engine
