// Rendering cost at phone resolution (1080x1920), headless on the EGL context: 2,000 sprites over 200
// lit meshes of 1,000 triangles. Reports the whole frame (CPU and GPU, waited for) and the CPU-side
// submission alone (culling, sorting, batching). On Mesa's software rasterizer the frame figure is
// pessimistic; submission is what the engine controls.
#include <benchmark/benchmark.h>

#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/device.h"
#include "engine/render/lighting.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace {

using namespace engine;

// Non-owning pointers to the two cameras, usable only while the World they were built in lives.
struct Scene {
    Camera* world3d = nullptr;
    Camera* sprites2d = nullptr;
};

// Fills the current world, so a World must be constructed first. Layers divide the objects:
// sprites move to layer 5 for the 2D camera, meshes stay on the default layer for the 3D one.
Scene Build() {
    Scene s;
    // A fixed seed gives both benchmarks the same random sequence; adding or reordering a Random
    // call below shifts everything placed after it.
    Random::InitState(7);
    GameObject* c3 = GameObject::Create("Camera3D");
    c3->transform()->SetPosition(Vector3(0, 0, -30));
    s.world3d = c3->AddComponent<Camera>();
    s.world3d->cullingMask = 1 << 0;
    s.world3d->clearFlags = CameraClearFlags::SolidColor;
    GameObject* c2 = GameObject::Create("Camera2D");
    c2->transform()->SetPosition(Vector3(0, 0, -10));
    s.sprites2d = c2->AddComponent<Camera>();
    s.sprites2d->orthographic = true;
    // Half the view height. At 1080x1920 half the width is 9.6 * 1080 / 1920 = 5.4, and the sprite
    // positions below use the same limits, so sprite centres fall inside the view.
    s.sprites2d->orthographicSize = 9.6f;
    // Drawn after the 3D camera and clearing depth only, so the sprites land over the meshes
    // instead of wiping them.
    s.sprites2d->depth = 1;
    s.sprites2d->clearFlags = CameraClearFlags::Depth;
    s.sprites2d->cullingMask = 1 << 5;
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(Quaternion::Euler(40, 30, 0));

    auto torus = Meshes::Torus(0.5f, 0.2f, 25, 20);  // 25 x 20 quads: 1,000 triangles
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 4; ++i) {
        auto m = Material::Create("Standard");
        // Float division spreads the hues to 0, 0.25, 0.5 and 0.75; integer division would give 0
        // for all four.
        m->SetColor(Color::HSVToRGB(i / 4.f, 0.6f, 0.9f));
        mats.push_back(m);
    }
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Mesh");
        go->transform()->SetPosition(
            Vector3(Random::Range(-8.f, 8.f), Random::Range(-14.f, 14.f), Random::Range(0.f, 20.f)));
        go->transform()->SetRotation(Quaternion::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), 0));
        go->AddComponent<MeshFilter>()->SetSharedMesh(torus);
        // One shared torus and four materials in turn: 50 meshes to each material, 200,000
        // triangles before culling.
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mats[i % 4]);
    }
    std::shared_ptr<Sprite> sprites[4] = {Shapes::Circle(64), Shapes::Star(64), Shapes::Ring(64),
                                          Shapes::RoundedRect(64, 64, 12)};
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->SetLayer(5);
        go->transform()->SetPosition(Vector3(Random::Range(-5.4f, 5.4f), Random::Range(-9.6f, 9.6f), 0));
        auto* sr = go->AddComponent<SpriteRenderer>();
        // One number sets both picture and sorting order, so sprites of equal order share a
        // picture; orders 1 and 5 both take the star.
        int order = Random::Range(0, 8);
        sr->SetSprite(sprites[order % 4]);
        sr->sortingOrder = order;
        sr->color = Color::HSVToRGB(Random::value(), 0.5f, 1.f);
    }
    return s;
}

void BM_RenderFrame_2000Sprites_200Meshes_1080x1920(benchmark::State& state) {
    Log::SetConsole(false);
    std::string why;
    if (!GraphicsContext::CreateHeadless(&why)) {
        state.SkipWithError(("no headless GL context: " + why).c_str());
        return;
    }
    Screen::SetResolution(1080, 1920);
    World world;
    Build();
    auto& rs = world.System<RenderSystem>();
    // This untimed step and its Finish keep first-frame work out of the first measured iteration.
    world.Step(1.f / 60.f);
    render::CurrentDevice().Finish();
    double submit = 0;
    for (auto _ : state) {
        world.Step(1.f / 60.f);
        // Without this wait an iteration could end while the GPU is still drawing.
        render::CurrentDevice().Finish();
        submit += rs.stats().submitMs;
    }
    state.counters["submit_ms"] = submit / static_cast<double>(state.iterations());
    // This and the next two counters come from the last frame only, while submit_ms is an average
    // over the iterations.
    state.counters["draw_calls"] = rs.stats().drawCalls;
    state.counters["batches"] = rs.stats().batches;
    state.counters["visible"] = rs.stats().renderersVisible;
}
BENCHMARK(BM_RenderFrame_2000Sprites_200Meshes_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Culling, sorting and batching for both cameras, without any GL work.
void BM_Submission_2000Sprites_200Meshes(benchmark::State& state) {
    Log::SetConsole(false);
    Screen::SetResolution(1080, 1920);
    World world;
    Scene s = Build();
    auto& rs = world.System<RenderSystem>();
    DrawList list3d, list2d;
    for (auto _ : state) {
        // Collecting is called directly and the world is never stepped, which is why no graphics
        // context is created here.
        rs.CollectCamera(*s.world3d, list3d);
        rs.CollectCamera(*s.sprites2d, list2d);
        benchmark::DoNotOptimize(list2d.size());
    }
    state.counters["items"] = static_cast<double>(list3d.size() + list2d.size());
}
BENCHMARK(BM_Submission_2000Sprites_200Meshes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
