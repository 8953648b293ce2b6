// Soft-body frame cost on one core: a mesh of about 10,000 vertices deformed vertex by vertex and its
// smooth normals recomputed in place, as the squishy toys, the slime and the stress ball do every frame.
// Budget: 0.3 ms a frame for deform + normals. The GPU upload is not part of it (no context here).
#include <benchmark/benchmark.h>

#include "engine/assets/meshes.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/softbody/deformable_mesh.h"
#include "engine/softbody/deformation.h"
#include "engine/softbody/soft_bodies.h"

namespace {

using namespace engine;

std::shared_ptr<Mesh> TenThousand(int kind) {
    // 0: geodesic sphere (10,242 positions, a few seam copies); 1: rounded cube, 6 x 41 x 41 vertices.
    return kind == 0 ? Meshes::IcoSphere(0.5f, 5) : Meshes::RoundedBox(Vector3::one, 0.2f, 40);
}

// A press and a spring step over every vertex, then normals and bounds.
void BM_DeformAndNormals(benchmark::State& state) {
    Log::SetConsole(false);
    auto mesh = TenThousand(static_cast<int>(state.range(0)));
    DeformableMesh surface;
    surface.Bind(mesh);
    std::vector<Vector3> current = surface.restVertices(), velocity(current.size());
    const float dt = 1.f / 60.f;
    for (auto _ : state) {
        PushFromPoint(current, velocity, Vector3(0, 0.55f, 0), 30.f, dt);
        StepVertexSprings(surface.restVertices(), current, velocity, 60.f, 15.f, dt);
        surface.Commit(current);
        benchmark::DoNotOptimize(mesh->normals().data());
    }
    state.counters["vertices"] = mesh->vertexCount();
    state.counters["triangles"] = static_cast<double>(mesh->indexBuffer().size() / 3);
}
BENCHMARK(BM_DeformAndNormals)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The normal pass alone.
void BM_SmoothNormals(benchmark::State& state) {
    auto mesh = TenThousand(0);
    DeformableMesh surface;
    surface.Bind(mesh);
    for (auto _ : state) {
        surface.Commit(kUpdateNormals);
        benchmark::DoNotOptimize(mesh->normals().data());
    }
    state.counters["vertices"] = mesh->vertexCount();
}
BENCHMARK(BM_SmoothNormals)->Unit(benchmark::kMicrosecond);

// The two behaviours' whole frame, pressed every frame: range(0) 0 is the spring/damper body, 1 the
// pressure body (with tangents), 2 the pressure body keeping its volume, 3 the pressure body without
// tangents.
void BM_SoftBodyFrame(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    GameObject* go = GameObject::Create("Toy");
    go->AddComponent<MeshFilter>()->SetSharedMesh(TenThousand(0));
    const int kind = static_cast<int>(state.range(0));
    MeshDeformerScript* spring = nullptr;
    MeshPolygonDeformer* pressure = nullptr;
    if (kind == 0) {
        spring = go->AddComponent<MeshDeformerScript>();
    } else {
        pressure = go->AddComponent<MeshPolygonDeformer>();
        pressure->preserveVolume = kind == 2;
        pressure->recalculateTangents = kind != 3;
    }
    world.Step(1.f / 60.f);
    for (auto _ : state) {
        if (spring) {
            spring->AddDeformingForce(Vector3(0, 0.55f, 0), 10.f);
            spring->Step(1.f / 60.f);
        } else {
            pressure->ApplyPressureToPoint(Vector3(0, 0.55f, 0), 10.f);
            pressure->Step(1.f / 60.f);
        }
    }
    state.counters["vertices"] =
        static_cast<double>(spring ? spring->originalVertices.size() : pressure->initialVertices.size());
}
BENCHMARK(BM_SoftBodyFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
