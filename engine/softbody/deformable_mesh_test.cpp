#include "engine/softbody/deformable_mesh.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>

#include <gtest/gtest.h>

#include "engine/assets/meshes.h"
#include "engine/core/log.h"
#include "engine/softbody/deformation.h"

// Counts heap allocations on this thread while a test asks, to hold the per-frame path to none.
namespace {
thread_local long g_allocations = 0;
}
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

bool FiniteUnit(const Vector3& n) {
    return std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) && std::fabs(n.magnitude() - 1.f) < 1e-4f;
}

// Worst angle (as 1 - cos) between each vertex normal and the expected one.
template <class F>
float WorstDeviation(const Mesh& m, F expected) {
    float worst = 0.f;
    for (int i = 0; i < m.vertexCount(); ++i)
        worst = std::max(worst, 1.f - Vector3::Dot(m.normals()[i], expected(m.vertices()[i])));
    return worst;
}

TEST(DeformableMeshTest, NormalsOfKnownShapes) {
    auto radial = [](Vector3 p) { return p.normalized(); };
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        std::function<Vector3(Vector3)> expected;
        float tolerance;  // 1 - cos of the worst angle
    } cases[] = {
        {"ico sphere", Meshes::IcoSphere(0.5f, 3), radial, 2e-4f},
        {"uv sphere, seam and poles", Meshes::Sphere(0.5f, 24, 16), radial, 2e-3f},
        {"cube blob", Meshes::RoundedBox(Vector3::one, 0.5f, 12), radial, 2e-3f},
        {"disc", Meshes::Disc(0.5f, 6), [](Vector3) { return Vector3::back; }, 1e-6f},
        {"plane", Meshes::Plane(2.f, 2.f, 8), [](Vector3) { return Vector3::up; }, 1e-6f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scramble the stored normals: only the recomputed ones count.
        std::vector<Vector3> wrong(c.mesh->vertexCount(), Vector3(0.3f, 0.3f, 0.3f).normalized());
        c.mesh->SetNormals(wrong);
        DeformableMesh surface;
        ASSERT_TRUE(surface.Bind(c.mesh));
        surface.Commit();
        EXPECT_LT(WorstDeviation(*c.mesh, c.expected), c.tolerance);
        for (const Vector3& n : c.mesh->normals()) ASSERT_TRUE(FiniteUnit(n));
    }

    // A roof: two faces sharing the ridge; ridge normals are the exact average.
    auto roof = std::make_shared<Mesh>();
    roof->SetVertices({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 1}, {0, 1, 1}, {1, 0, 1}});
    roof->SetTriangles({0, 4, 1, 0, 3, 4, 1, 4, 2, 2, 4, 5});
    DeformableMesh surface;
    ASSERT_TRUE(surface.Bind(roof));
    surface.Commit();
    EXPECT_EQ(roof->normals()[0], Vector3(-1, 1, 0).normalized());
    EXPECT_EQ(roof->normals()[1], Vector3(0, 1, 0));
    EXPECT_EQ(roof->normals()[2], Vector3(1, 1, 0).normalized());
}

TEST(DeformableMeshTest, TangentsFollowTheSurfaceAsItTurns) {
    auto disc = Meshes::Disc(1.f, 5);
    DeformableMesh surface;
    ASSERT_TRUE(surface.Bind(disc));
    struct Case {
        float degrees;  // the disc's positions turned about z; its uv stays
        Vector3 tangent;
    } cases[] = {{0.f, Vector3(1, 0, 0)}, {90.f, Vector3(0, 1, 0)}, {180.f, Vector3(-1, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Quaternion turn = Quaternion::Euler(0.f, 0.f, c.degrees);
        auto v = surface.vertices();
        for (size_t i = 0; i < v.size(); ++i) v[i] = turn * surface.restVertices()[i];
        surface.Commit(kUpdateNormals | kUpdateTangents);
        for (const Vector4& t : disc->tangents()) {
            ASSERT_EQ(Vector3(t.x, t.y, t.z), c.tangent);
            ASSERT_EQ(std::fabs(t.w), 1.f);
        }
    }
}

TEST(DeformableMeshTest, DeformedSphereGetsTheEllipsoidsNormals) {
    auto mesh = Meshes::IcoSphere(1.f, 4);
    DeformableMesh surface;
    ASSERT_TRUE(surface.Bind(mesh));
    const Vector3 axes(1.f, 2.f, 0.5f);
    auto v = surface.vertices();
    for (size_t i = 0; i < v.size(); ++i) v[i] = Vector3::Scale(surface.restVertices()[i], axes);
    surface.Commit(kUpdateDefault | kUpdateMeasures);
    // The gradient of x²/a² + y²/b² + z²/c².
    auto gradient = [&](Vector3 p) {
        return Vector3(p.x / (axes.x * axes.x), p.y / (axes.y * axes.y), p.z / (axes.z * axes.z)).normalized();
    };
    EXPECT_LT(WorstDeviation(*mesh, gradient), 2e-3f);
    EXPECT_NEAR(surface.volume(), 4.f / 3.f * Mathf::PI * axes.x * axes.y * axes.z, 0.01f);
    EXPECT_NEAR(mesh->bounds().size().y, 4.f, 1e-4f);
}

TEST(DeformableMeshTest, WeldingSmoothsSeamsAndClosesTheSurface) {
    // The uv sphere repeats its first column at u = 1 and its poles per column.
    auto welded = Meshes::Sphere(0.5f, 12, 8);
    auto split = std::make_shared<Mesh>(*welded);
    DeformableMesh a, b;
    ASSERT_TRUE(a.Bind(welded));
    ASSERT_TRUE(b.Bind(split, 0.f));
    EXPECT_TRUE(a.closed());
    EXPECT_FALSE(b.closed());
    EXPECT_LT(a.topology().groupCount(), welded->vertexCount());
    a.Commit();
    b.Commit();
    float worstWelded = 0.f, worstSplit = 0.f;
    for (int i = 0; i < welded->vertexCount(); ++i)
        for (int j = i + 1; j < welded->vertexCount(); ++j) {
            if (!(welded->vertices()[i] == welded->vertices()[j])) continue;
            worstWelded = std::max(worstWelded, (welded->normals()[i] - welded->normals()[j]).magnitude());
            worstSplit = std::max(worstSplit, (split->normals()[i] - split->normals()[j]).magnitude());
        }
    EXPECT_LT(worstWelded, 1e-6f);
    EXPECT_GT(worstSplit, 0.05f);  // a visible crease without the weld

    struct Volume {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        bool closed;
        float volume, area;
    } cases[] = {
        {"box", Meshes::Box(Vector3(1, 2, 3)), true, 6.f, 22.f},
        {"ico sphere", Meshes::IcoSphere(0.5f, 4), true, 4.f / 3.f * Mathf::PI * 0.125f, Mathf::PI},
        {"disc", Meshes::Disc(0.5f, 4), false, 0.f, Mathf::PI * 0.25f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeformableMesh s;
        ASSERT_TRUE(s.Bind(c.mesh));
        EXPECT_EQ(s.closed(), c.closed);
        if (c.closed) {
            EXPECT_NEAR(s.restVolume(), c.volume, c.volume * 0.01f);
        }
        EXPECT_NEAR(s.restArea(), c.area, c.area * 0.02f);
    }
}

TEST(DeformableMeshTest, DegenerateAndNonFiniteShapesKeepFiniteNormals) {
    auto mesh = Meshes::IcoSphere(0.5f, 2);
    DeformableMesh surface;
    ASSERT_TRUE(surface.Bind(mesh));
    const std::vector<Vector3> before = mesh->normals();

    // Everything collapsed into one point: every face has zero area, so every normal stays.
    std::vector<Vector3> collapsed(mesh->vertexCount(), Vector3(0.1f, 0.2f, 0.3f));
    surface.Commit(collapsed, kUpdateDefault | kUpdateTangents | kUpdateMeasures);
    EXPECT_EQ(mesh->normals(), before);
    EXPECT_EQ(surface.volume(), 0.f);

    // One vertex thrown to NaN, one to infinity: its neighbours keep theirs, the rest are recomputed.
    std::vector<Vector3> broken = surface.restVertices();
    broken[0] = Vector3(NAN, 0, 0);
    broken[5] = Vector3(INFINITY, 0, 0);
    surface.Commit(broken);
    for (const Vector3& n : mesh->normals()) ASSERT_TRUE(FiniteUnit(n));

    // A mesh with a zero-area triangle among good ones, and a vertex no triangle uses.
    auto sliver = std::make_shared<Mesh>();
    sliver->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 5}});
    sliver->SetTriangles({0, 1, 2, 1, 2, 3});  // 1, 2, 3 lie on one line
    DeformableMesh s2;
    ASSERT_TRUE(s2.Bind(sliver));
    s2.Commit();
    EXPECT_EQ(sliver->normals()[0], Vector3(0, 0, -1));
    for (const Vector3& n : sliver->normals()) ASSERT_TRUE(FiniteUnit(n));
}

TEST(DeformableMeshTest, CommitAllocatesNothingAndLeavesTheIndicesAlone) {
    auto mesh = Meshes::IcoSphere(0.5f, 4);
    DeformableMesh surface;
    ASSERT_TRUE(surface.Bind(mesh));
    std::vector<Vector3> positions = surface.restVertices();
    std::vector<Vector3> velocity(positions.size());
    surface.RestoreVolume(positions, surface.restVolume());  // sizes its scratch once
    const uint64_t indices = mesh->indexVersion();
    const uint64_t version = mesh->version();

    g_allocations = 0;
    for (int frame = 0; frame < 10; ++frame) {
        PushFromPoint(positions, velocity, Vector3(0, 0.7f, 0), 5.f, 1.f / 60.f);
        StepVertexSprings(surface.restVertices(), positions, velocity, 40.f, 5.f, 1.f / 60.f);
        surface.RestoreVolume(positions, surface.restVolume());
        surface.Commit(positions, kUpdateNormals | kUpdateBounds | kUpdateTangents | kUpdateMeasures);
    }
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(mesh->version(), version);
    EXPECT_EQ(mesh->indexVersion(), indices);
    EXPECT_TRUE(mesh->isDynamic());
}

TEST(DeformableMeshTest, BadInputIsLoggedAndSurvived) {
    LogCapture log;
    DeformableMesh surface;
    EXPECT_FALSE(surface.Bind(nullptr));
    EXPECT_FALSE(surface.Bind(std::make_shared<Mesh>()));
    EXPECT_TRUE(log.Contains("[DeformableMesh]"));
    surface.Commit();  // unbound: nothing happens

    auto mesh = Meshes::Disc(0.5f, 3);
    ASSERT_TRUE(surface.Bind(mesh));
    std::vector<Vector3> few(3);
    log.Clear();
    surface.Commit(few);
    surface.Commit(few);
    EXPECT_EQ(log.Count("3 positions"), 1);  // said once, not every frame
    EXPECT_EQ(mesh->vertices(), surface.restVertices());

    // The mesh rebuilt under the deformer: its new shape becomes the rest shape.
    auto other = Meshes::Disc(1.f, 5);
    *mesh = *other;
    surface.Commit();
    EXPECT_TRUE(log.Contains("bound again"));
    EXPECT_EQ(surface.vertexCount(), other->vertexCount());
    EXPECT_EQ(surface.restVertices(), other->vertices());

    // Copies are unbound, so two deformers never write one mesh.
    DeformableMesh copy = surface;
    EXPECT_FALSE(copy.bound());
    EXPECT_TRUE(surface.bound());
}

}  // namespace
}  // namespace engine
