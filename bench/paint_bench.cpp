// Painting throughput on the CPU: one brush stamp of radius 32 into a 1024 x 1024 layer (budget 20 us),
// the coverage measure of a 1024 x 1024 layer (budget 0.5 ms), and whole frames of a drag that paints
// 60 stamps a second (budget 1 ms of CPU per frame). The frame benchmarks run on the headless EGL
// context when there is one (uploads included) and on the null device otherwise.
#include <benchmark/benchmark.h>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/paint/paint.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;

// Stamp centres spread over the layer so no stamp lands on finished paint.
Vector2 Spot(int i) {
    return Vector2(static_cast<float>(64 + (i * 97) % 896), static_cast<float>(64 + (i * 61) % 896));
}

void StampBench(benchmark::State& state, PaintFormat format, PaintBrush brush) {
    auto t = PaintTexture::Create(1024, 1024, format, format == PaintFormat::R8 ? Color::white : Color::clear);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->Stamp(brush, Spot(i++)));
        if ((i & 1023) == 0) t->Clear();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Stamp_Radius32_Hard_Rgba(benchmark::State& state) {
    PaintBrush b = PaintBrush::Round(64.f, Color(0.2f, 0.6f, 1.f, 1.f));
    b.opacity = 0.5f;
    StampBench(state, PaintFormat::RGBA32, b);
}
BENCHMARK(BM_Stamp_Radius32_Hard_Rgba)->Unit(benchmark::kMicrosecond);

// The same hard stamp over texels that all differ, where no run of equal texels can be reused.
void BM_Stamp_Radius32_Hard_OverNoise(benchmark::State& state) {
    auto t = PaintTexture::Create(1024, 1024);
    auto px = t->pixels();
    uint32_t seed = 12345;
    for (auto& b : px) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    t->KeepAsStartState();
    PaintBrush b = PaintBrush::Round(64.f, Color(0.2f, 0.6f, 1.f, 1.f));
    b.opacity = 0.5f;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->Stamp(b, Spot(i++)));
        if ((i & 255) == 0) {
            state.PauseTiming();
            t->Clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Stamp_Radius32_Hard_OverNoise)->Unit(benchmark::kMicrosecond);

void BM_Stamp_Radius32_Soft_Rgba(benchmark::State& state) {
    PaintBrush b = PaintBrush::Round(64.f, Color(0.2f, 0.6f, 1.f, 1.f));
    b.hardness = 0.3f;
    StampBench(state, PaintFormat::RGBA32, b);
}
BENCHMARK(BM_Stamp_Radius32_Soft_Rgba)->Unit(benchmark::kMicrosecond);

void BM_Stamp_Radius32_Soft_SubtractMask(benchmark::State& state) {
    PaintBrush b = PaintBrush::Round(64.f, Color::white);
    b.blend = PaintBlend::Subtract;
    b.hardness = 0.f;
    b.opacity = 0.2f;
    StampBench(state, PaintFormat::R8, b);
}
BENCHMARK(BM_Stamp_Radius32_Soft_SubtractMask)->Unit(benchmark::kMicrosecond);

void BM_Stamp_Radius32_Shaped_Turned(benchmark::State& state) {
    auto shape = Texture2D::Create(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) shape->SetPixel(x, y, Color(1, 1, 1, ((x ^ y) & 8) ? 1.f : 0.3f));
    PaintBrush b = PaintBrush::Textured(shape, Color::red, 2.f);
    b.angle = 30.f;
    StampBench(state, PaintFormat::RGBA32, b);
}
BENCHMARK(BM_Stamp_Radius32_Shaped_Turned)->Unit(benchmark::kMicrosecond);

std::shared_ptr<Mesh> Grid(int n) {
    // An n x n grid over -1..1 in the xy plane, uv 0..1.
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            v.emplace_back(-1.f + 2.f * i / n, -1.f + 2.f * j / n, 0.f);
            uv.emplace_back(static_cast<float>(i) / n, static_cast<float>(j) / n);
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int k = j * (n + 1) + i;
            tris.insert(tris.end(), {k, k + n + 1, k + 1, k + 1, k + n + 1, k + n + 2});
        }
    mesh->SetVertices(v);
    mesh->SetUV(uv);
    mesh->SetTriangles(tris);
    return mesh;
}

// A world sphere of radius 32 texels on a carpet mesh of 20 x 20 quads: the carpet machines' stamp.
void BM_Stamp_WorldSphere_Radius32Texels(benchmark::State& state) {
    testing::World world;
    GameObject* go = GameObject::Create("Carpet");
    go->AddComponent<MeshFilter>()->SetSharedMesh(Grid(20));
    auto* layer = go->AddComponent<PaintableTexture>();
    layer->width = layer->height = 1024;
    auto* mesh = go->AddComponent<PaintableMesh>();
    PaintBrush sphere = PaintBrush::Sphere(32.f * 2.f / 1024.f, Color::white);
    sphere.opacity = 0.5f;
    PaintTexture& tex = *layer->paintTexture();
    int i = 0;
    for (auto _ : state) {
        Vector2 s = Spot(i++);
        Vector3 p(-1.f + 2.f * s.x / 1024.f, -1.f + 2.f * s.y / 1024.f, 0.f);
        benchmark::DoNotOptimize(mesh->PaintTextureAtPoint(tex, sphere, p));
        if ((i & 1023) == 0) tex.Clear();
    }
}
BENCHMARK(BM_Stamp_WorldSphere_Radius32Texels)->Unit(benchmark::kMicrosecond);

void BM_Coverage_1024_Rgba_128Cells(benchmark::State& state) {
    auto t = PaintTexture::Create(1024, 1024);
    for (int i = 0; i < 200; ++i) t->Stamp(PaintBrush::Round(64.f, Color::white), Spot(i));
    for (auto _ : state) benchmark::DoNotOptimize(t->MeasureCoverage({.side = 128}).coverage);
}
BENCHMARK(BM_Coverage_1024_Rgba_128Cells)->Unit(benchmark::kMicrosecond);

void BM_Coverage_1024_Mask_128Cells(benchmark::State& state) {
    auto t = PaintTexture::Create(1024, 1024, PaintFormat::R8, Color::white);
    for (auto _ : state) benchmark::DoNotOptimize(t->MeasureCoverage({.side = 128}).coverage);
}
BENCHMARK(BM_Coverage_1024_Mask_128Cells)->Unit(benchmark::kMicrosecond);

// The main thread's share of a coverage request on the GPU: the downsample draw and the read-back start.
void BM_Coverage_1024_GpuRequest(benchmark::State& state) {
    std::string why;
    if (!GraphicsContext::CreateHeadless(&why)) {
        state.SkipWithError(("no headless OpenGL context: " + why).c_str());
        return;
    }
    testing::World world;
    auto t = PaintTexture::Create(1024, 1024);
    for (int i = 0; i < 200; ++i) t->Stamp(PaintBrush::Round(64.f, Color::white), Spot(i));
    t->Apply();
    int answers = 0;
    for (auto _ : state) {
        t->RequestCoverage({.side = 128}, [&](const CoverageResult&) { ++answers; });
        state.PauseTiming();
        AsyncGPUReadback::WaitAllRequests();
        state.ResumeTiming();
    }
    if (answers != static_cast<int>(state.iterations())) state.SkipWithError("answers went missing");
}
BENCHMARK(BM_Coverage_1024_GpuRequest)->Unit(benchmark::kMicrosecond);

// Moves a machine over the carpet and fires its brush once a frame: 60 stamps a second.
class Mover : public Behaviour {
public:
    Mover() = default;
    Mover(const Mover&) = default;
    Ref<BrushTrigger> trigger;
    int frame = 0;
    void Update() override {
        ++frame;
        float t = frame * 0.013f;
        transform()->SetPosition(Vector3(0.8f * std::sin(t * 1.7f), 0.8f * std::cos(t), 0.f));
        trigger->Fire();
    }
};

// No camera draws: the frame is the game's work, the painting and its uploads, not the rasterizer's.
struct DragScene {
    testing::World world;
    bool gpu = false;
    Camera* camera = nullptr;
    explicit DragScene() {
        Log::SetConsole(false);
        std::string why;
        gpu = GraphicsContext::CreateHeadless(&why);
        Screen::SetResolution(1080, 1920);
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1.8f;
        camera->SetEnabled(false);  // still maps touches
    }
    PaintableTexture* Carpet() {
        GameObject* go = GameObject::Create("Carpet");
        go->AddComponent<MeshFilter>()->SetSharedMesh(Grid(20));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit/Transparent"));
        auto* layer = go->AddComponent<PaintableTexture>();
        layer->width = layer->height = 1024;
        layer->paintTexture();
        go->AddComponent<PaintableMesh>();
        return layer;
    }
};

void BM_DragFrame_SphereTrigger_1024(benchmark::State& state) {
    DragScene scene;
    PaintableTexture* layer = scene.Carpet();
    GameObject* machine = GameObject::Create("Machine");
    auto* sphere = machine->AddComponent<SphereBrush>();
    sphere->radius = 32.f * 2.f / 1024.f;
    sphere->opacity = 0.3f;
    sphere->SetTarget(layer, layer->GetComponent<PaintableMesh>());
    auto* trigger = machine->AddComponent<BrushTrigger>();
    trigger->brush = sphere;
    machine->AddComponent<Mover>()->trigger = trigger;
    scene.world.RunFrames(10);
    for (auto _ : state) scene.world.Frame();
    state.SetLabel(scene.gpu ? "headless GPU" : "null device");
}
BENCHMARK(BM_DragFrame_SphereTrigger_1024)->Unit(benchmark::kMillisecond);

void BM_DragFrame_FingerSurface_1024(benchmark::State& state) {
    DragScene scene;
    PaintableTexture* layer = scene.Carpet();
    auto* finger = layer->gameObject()->AddComponent<FingerPaintSurface>();
    finger->brushSize = 64.f;
    finger->spacing = 1.f;  // one stamp for every brush width the finger moves
    finger->camera = scene.camera;
    // The finger moves one brush width (64 texels, 1/16 of the carpet) a frame: one stamp a frame.
    float carpetPixels = 1080.f / 1.8f * 2.f;  // the 2-unit carpet on screen
    float step = carpetPixels / 16.f;
    Vector2 centre(540, 960);
    int frame = 0;
    auto at = [&](int f) {
        int k = f % 28;
        float x = (k < 14 ? k : 28 - k) * step - 7 * step;
        return centre + Vector2(x, 0.25f * step * (f % 7));
    };
    scene.world.input().PointerDown(0, at(frame));
    scene.world.Frame();
    for (auto _ : state) {
        scene.world.input().PointerMove(0, at(++frame));
        scene.world.Frame();
    }
    state.SetLabel(scene.gpu ? "headless GPU" : "null device");
}
BENCHMARK(BM_DragFrame_FingerSurface_1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
