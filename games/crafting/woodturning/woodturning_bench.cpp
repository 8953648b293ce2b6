// Wood Turning's costs: a frame of carving in the game, and one chisel contact (cut, edge and turned
// mesh rebuilt) on a 512-point profile at 64 segments, beside the bare polygon difference.
#include <cmath>
#include <utility>

#include <benchmark/benchmark.h>

#include "games/common/testing/frame_bench.h"
#include "games/crafting/woodturning/turning_mesh.h"
#include "games/crafting/woodturning/turning_profile.h"
#include "games/crafting/woodturning/woodturning.h"
#include "games/crafting/woodturning/woodturning_flow.h"

namespace games::woodturning {
namespace {

using engine::Vector2;

// The chisel sweeping back and forth under the piece, cutting on every frame.
PLENIVO_FRAME_BENCH(
    "Wood Turning", "carving",
    [](kit::testing::GameWorld& w) {
        w.RunFrames(3);
        auto* gm = GameManager_WoodTunning::instance.get();
        auto* turning = gm ? gm->Turning() : nullptr;
        if (!turning || !turning->chiselGo) return;
        w.Press(kit::testing::GameWorld::ScreenOf(turning->chiselGo->transform()->position()));
        w.Frame();
    },
    [](kit::testing::GameWorld& w, int frame) {
        const float x = 2.6f * std::sin(static_cast<float>(frame) * 0.05f);
        const float y = -1.05f - 0.25f * std::sin(static_cast<float>(frame) * 0.013f);
        w.Move(kit::testing::GameWorld::ScreenOf({x, y, 0.f}));
    });

// A finger painting across the turned piece as it spins, a stamp on every frame. The restart that
// painting schedules is called off, so that the stage stays.
PLENIVO_FRAME_BENCH(
    "Wood Turning", "painting",
    [](kit::testing::GameWorld& w) {
        w.RunFrames(3);
        auto* app = WoodTunning_Manager::instance.get();
        if (!app) return;
        app->FinalizeTurning();
        app->CancelLevelRestart();
        w.RunFor(1.f);
        w.Press(kit::testing::GameWorld::ScreenOf({-2.f, -0.4f, -1.5f}));
        w.Frame();
    },
    [](kit::testing::GameWorld& w, int frame) {
        const float x = 2.6f * std::sin(static_cast<float>(frame) * 0.03f);
        w.Move(kit::testing::GameWorld::ScreenOf({x, -0.4f, -1.5f}));
    });

// A profile of 512 vertices: the rectangle's ends and a rippled outer surface between them.
Path RippledProfile() {
    Path p;
    p.push_back(MathExtension::ToVector2i(Vector2(-3.2f, 0.f)));
    for (int i = 0; i < 510; ++i) {
        const float x = -3.2f + 6.4f * static_cast<float>(i) / 509.f;
        p.push_back(MathExtension::ToVector2i(Vector2(x, -1.2f - 0.1f * std::sin(static_cast<float>(i) * 0.7f))));
    }
    p.push_back(MathExtension::ToVector2i(Vector2(3.2f, 0.f)));
    OrientProfile(p);
    return p;
}

const std::vector<Vector2>& GougeOutline() {
    static const std::vector<Vector2> outline = [] {
        std::vector<Vector2> o;
        for (int i = 0; i <= 8; ++i) {
            const float a = 3.14159265f * static_cast<float>(i) / 8.f;
            o.emplace_back(0.16f * std::cos(a), -0.16f + 0.16f * std::sin(a));
        }
        o.emplace_back(-0.16f, -0.6f);
        o.emplace_back(0.16f, -0.6f);
        return o;
    }();
    return outline;
}

// Two different contacts taken in turn, so that every rebuild meets a new outline.
void BM_ChiselContact(benchmark::State& state) {
    const Path profile = RippledProfile();
    ChiselSweep sweeps[2];
    BuildClipPolygon(GougeOutline(), {0.3f, -1.45f}, {0.38f, -1.2f}, sweeps[0]);
    BuildClipPolygon(GougeOutline(), {-1.f, -1.5f}, {-0.95f, -1.1f}, sweeps[1]);
    std::vector<Vector2> edge;
    std::vector<BoundingBox> bounds;
    engine::Mesh mesh;
    RevolveScratch scratch;
    int turn = 0;
    for (auto _ : state) {
        CutResult cut = CutProfile(profile, sweeps[turn ^= 1].clipPolygon, {0.f, 0.f});
        ExtractEdge(cut.hasPiece ? &cut.piece : nullptr, edge, bounds);
        BuildRevolvedMesh({&edge, {0.f, 0.f}, 6.4f, 1.4f, 64}, mesh, scratch);
        benchmark::DoNotOptimize(mesh.vertexCount());
    }
}
BENCHMARK(BM_ChiselContact)->Unit(benchmark::kMillisecond);

// The bare difference of the same polygons: as they are (0), and with x and y swapped (1), the way
// the lathe hands them over so that the clipper's scan line runs along the axis.
void BM_BareDifference(benchmark::State& state) {
    Path profile = RippledProfile();
    ChiselSweep sweep;
    BuildClipPolygon(GougeOutline(), {0.3f, -1.45f}, {0.38f, -1.2f}, sweep);
    Path clip = sweep.clipPolygon;
    if (state.range(0) == 1)
        for (Path* p : {&profile, &clip})
            for (IntPoint& q : *p) std::swap(q.X, q.Y);
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPath(profile, ClipperLib::ptSubject, true);
        clipper.AddPath(clip, ClipperLib::ptClip, true);
        ClipperLib::Paths result;
        clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(result.size());
    }
}
BENCHMARK(BM_BareDifference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The turned mesh alone, rebuilt from the same 512-point profile.
void BM_TurnedMeshRebuild(benchmark::State& state) {
    const Path profile = RippledProfile();
    std::vector<Vector2> edge;
    std::vector<BoundingBox> bounds;
    ExtractEdge(&profile, edge, bounds);
    engine::Mesh mesh;
    RevolveScratch scratch;
    for (auto _ : state) {
        BuildRevolvedMesh({&edge, {0.f, 0.f}, 6.4f, 1.4f, 64}, mesh, scratch);
        benchmark::DoNotOptimize(mesh.vertexCount());
    }
}
BENCHMARK(BM_TurnedMeshRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace games::woodturning
