// A deformed mesh on the headless EGL context: its moved vertices and recomputed normals reach the screen.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/assets/meshes.h"
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/softbody/deformable_mesh.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

constexpr int kSize = 64;

TEST(SoftBodyGpuTest, DeformedVerticesAndNormalsAreDrawnEveryFrame) {
    std::string why;
    // A machine without a usable OpenGL context skips the test instead of failing it.
    if (!GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    Screen::SetResolution(kSize, kSize);
    RenderSettings::Reset();
    testing::World world;
    // The flat ambient colour supplies the 0.1 in the expected brightness.
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientSkyColor = Color(0.1f, 0.1f, 0.1f, 1.f);

    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition(Vector3(0, 0, -3));
    Camera* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60.f;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black;
    GameObject::Create("Sun")->AddComponent<Light>()->type = LightType::Directional;  // travels along +z

    GameObject* go = GameObject::Create("Slime");
    // The camera is 3 away with a 60 degree field of view, so it sees 3 * tan(30) = 1.73 to each
    // side. Pixel 6 looks at x = -1.38, inside the disc's radius of 2.
    go->AddComponent<MeshFilter>()->SetSharedMesh(Meshes::Disc(2.f, 12));
    auto mat = Material::Create("Standard");
    mat->SetColor(Color(0.5f, 0.5f, 0.5f, 1.f));
    mat->SetFloat("_Glossiness", 0.f);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    auto mesh = go->GetComponent<MeshFilter>()->mesh();
    DeformableMesh surface;
    ASSERT_TRUE(surface.Bind(mesh));

    auto pixel = [](int x, int y) {
        std::vector<Color32> px;
        EXPECT_TRUE(Graphics::ReadPixels(nullptr, x, y, 1, 1, px));
        // A failed read counts as black rather than indexing an empty vector.
        return px.empty() ? 0 : static_cast<int>(px[0].r);
    };
    // The plane z = x * 1.73 has a normal 60 degrees from the light, whose cosine is 0.5: 255 *
    // 0.5 * (0.1 + 0.5) is about 76.
    const float tilt = std::tan(60.f * Mathf::Deg2Rad);
    struct Step {
        const char* name;
        std::function<Vector3(Vector3)> shape;
        int centre, edge;  // red at the centre and at pixel (6, 32): 255 * 0.5 * (0.1 + cos)
    } steps[] = {
        {"flat, facing the sun", [](Vector3 p) { return p; }, 140, 140},
        {"tilted by 60 degrees", [&](Vector3 p) { return Vector3(p.x, p.y, p.x * tilt); }, 76, 76},
        {"shrunk to a dot", [](Vector3 p) { return p * 0.05f; }, 140, 0},
        {"back at rest", [](Vector3 p) { return p; }, 140, 140},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        auto v = surface.vertices();
        // Each shape starts from the rest vertices, so the steps do not build on one another.
        // Scaled by 0.05, the disc has a radius of 0.1, under two pixels: it covers the centre but
        // leaves pixel 6 black.
        for (size_t i = 0; i < v.size(); ++i) v[i] = s.shape(surface.restVertices()[i]);
        // No array is passed, so the writes through v must have landed in the surface's own
        // vertices.
        surface.Commit();
        world.Frame();
        EXPECT_NEAR(pixel(32, 32), s.centre, 5);
        EXPECT_NEAR(pixel(6, 32), s.edge, 5);
    }
    // Each frame re-sent the vertices; the indices went up once.
    EXPECT_EQ(mesh->gpu().version, mesh->version());
    EXPECT_EQ(mesh->gpu().indexVersion, mesh->indexVersion());
}

}  // namespace
}  // namespace engine
