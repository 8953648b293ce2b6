// The carpet's plane frame: axes and extents from its mesh, the fallbacks, and the cache that a move of
// the carpet invalidates.
#include "games/cleaning/carpet/carpet_frame.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/testing/world.h"
#include "games/cleaning/carpet/carpet_art.h"

namespace games::carpet {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

CarpetMeshVisualizer* Frame(std::shared_ptr<engine::Mesh> mesh, Vector3 at = Vector3::zero,
                            engine::Quaternion turn = engine::Quaternion::identity) {
    GameObject* go = GameObject::Create("Carpet");
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(turn);
    GameObject* sheet = GameObject::Create("Sheet", go->transform());
    sheet->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    return go->AddComponent<CarpetMeshVisualizer>();
}

TEST(CarpetMeshVisualizer, FrameOfAFlatCarpetWherePlacedAndTilted) {
    engine::testing::World world;
    // 3 x 5 sheet, moved and turned a quarter turn about the vertical: forward becomes world +x.
    CarpetMeshVisualizer* f =
        Frame(art::Sheet(3.f, 5.f, 3, 5, "Sheet"), Vector3(1, 2, 3), engine::Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(f->validData);
    EXPECT_EQ(f->worldCenter, Vector3(1, 2, 3));
    EXPECT_EQ(f->worldPlaneNormal, Vector3::up);
    EXPECT_EQ(f->worldForward, Vector3(1, 0, 0));
    EXPECT_EQ(f->worldRight, Vector3(0, 0, -1));
    EXPECT_NEAR(f->extentMinMaxX.x, -1.52f, 1e-5f);
    EXPECT_NEAR(f->extentMinMaxX.y, 1.52f, 1e-5f);
    EXPECT_NEAR(f->extentMinMaxZ.x, -2.52f, 1e-5f);
    EXPECT_NEAR(f->extentMinMaxZ.y, 2.52f, 1e-5f);
    EXPECT_EQ(f->worldVerts.size(), 24u);
    // Carpet coordinates and back.
    Vector2 c = f->ToCarpet(Vector3(1.5f, 7, 3.25f));
    EXPECT_NEAR(c.x, -0.25f, 1e-5f);
    EXPECT_NEAR(c.y, 0.5f, 1e-5f);
    EXPECT_EQ(f->FromCarpet(c), Vector3(1.5f, 2, 3.25f));

    // A carpet standing up to face the camera (normal -z): its forward is the object's, now world up.
    CarpetMeshVisualizer* wall =
        Frame(art::Sheet(2.f, 2.f, 1, 1, "Sheet"), Vector3::zero, engine::Quaternion::Euler(-90, 0, 0));
    ASSERT_TRUE(wall->validData);
    EXPECT_EQ(wall->worldPlaneNormal, Vector3(0, 0, -1));
    EXPECT_EQ(wall->worldForward, Vector3(0, 1, 0));
    EXPECT_EQ(wall->worldRight, Vector3::Cross(wall->worldPlaneNormal, wall->worldForward));
}

TEST(CarpetMeshVisualizer, FallbacksForMissingNormalsStridesAndASingleVertex) {
    engine::testing::World world;
    engine::LogCapture log;
    auto bare = std::make_shared<engine::Mesh>();
    bare->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
    bare->SetTriangles(std::vector<int>{0, 3, 2, 0, 2, 1});
    CarpetMeshVisualizer* f = Frame(bare, Vector3::zero, engine::Quaternion::Euler(0, 0, 30));
    f->enableDebugs = true;
    f->RefreshMeshData();
    ASSERT_TRUE(f->validData);
    EXPECT_EQ(f->worldPlaneNormal, f->transform()->up());
    EXPECT_TRUE(log.Contains("[CarpetMeshVisualizer] Mesh normals missing or zero; using transform.up fallback."));

    struct Case {
        int stride;
        size_t sampled;
    };
    for (Case c : {Case{0, 36u}, Case{-3, 36u}, Case{1, 36u}, Case{2, 18u}, Case{5, 8u}}) {
        CarpetMeshVisualizer* g = Frame(art::Sheet(2.f, 2.f, 5, 5, "Sheet"));
        g->vertexSampleStride = c.stride;
        g->RefreshMeshData();
        EXPECT_EQ(g->worldVerts.size(), c.sampled) << c.stride;
        EXPECT_EQ(g->worldNormals.size(), c.sampled) << c.stride;
    }

    auto one = std::make_shared<engine::Mesh>();
    one->SetVertices({{0.5f, 0.25f, -2}});
    CarpetMeshVisualizer* dot = Frame(one);
    ASSERT_TRUE(dot->validData);
    EXPECT_EQ(dot->worldCenter, Vector3(0.5f, 0.25f, -2));
    EXPECT_NEAR(dot->extentMinMaxX.x, -0.02f, 1e-6f);
    EXPECT_NEAR(dot->extentMinMaxX.y, 0.02f, 1e-6f);
    EXPECT_NEAR(dot->extentMinMaxZ.x, -0.02f, 1e-6f);
    EXPECT_NEAR(dot->extentMinMaxZ.y, 0.02f, 1e-6f);

    // No filter at all, or an empty mesh: no frame.
    GameObject* nothing = GameObject::Create("Nothing");
    auto* none = nothing->AddComponent<CarpetMeshVisualizer>();
    EXPECT_FALSE(none->validData);
    EXPECT_FALSE(none->IsCacheValid());
    CarpetMeshVisualizer* empty = Frame(std::make_shared<engine::Mesh>());
    EXPECT_FALSE(empty->validData);
}

TEST(CarpetMeshVisualizer, AMoveInvalidatesTheCacheButKeepsTheFrameUntilTheNextRefresh) {
    engine::testing::World world;
    engine::LogCapture log;
    CarpetMeshVisualizer* f = Frame(art::Sheet(2.f, 4.f, 2, 4, "Sheet"));
    f->enableDebugs = true;
    world.Frame();
    EXPECT_TRUE(f->IsCacheValid());
    f->RefreshMeshDataIfNeeded();
    EXPECT_TRUE(log.Contains("[CarpetMeshVisualizer] Using cached mesh data"));

    f->transform()->SetPosition(Vector3(3, 0, 0));
    EXPECT_FALSE(f->IsCacheValid());  // the comparison sees the move at once
    world.Frame();
    EXPECT_FALSE(f->isCacheValid);  // the watch notes it on the next frame
    EXPECT_TRUE(log.Contains("[CarpetMeshVisualizer] Transform changed, invalidating cache"));
    EXPECT_EQ(f->worldCenter, Vector3::zero);
    f->RefreshMeshDataIfNeeded();
    EXPECT_EQ(f->worldCenter, Vector3(3, 0, 0));
    EXPECT_TRUE(f->IsCacheValid());

    // The cache compares with the mesh it last used: new vertices in the same mesh are not seen until
    // the cache goes, and with caching off every call recomputes.
    auto mesh = f->mesh;
    auto v = mesh->vertices();
    for (auto& p : v) p.z += 1.f;
    mesh->SetVertices(v);
    f->RefreshMeshDataIfNeeded();
    EXPECT_EQ(f->worldCenter, Vector3(3, 0, 0));
    f->enableCaching = false;
    f->RefreshMeshDataIfNeeded();
    EXPECT_EQ(f->worldCenter, Vector3(3, 0, 1));
    for (auto& p : v) p.z += 1.f;
    mesh->SetVertices(v);
    f->RefreshMeshDataIfNeeded();
    EXPECT_EQ(f->worldCenter, Vector3(3, 0, 2));

    f->enableCaching = true;
    f->RefreshMeshData();
    f->InvalidateCache();
    EXPECT_FALSE(f->IsCacheValid());
    f->ClearCache();
    EXPECT_EQ(f->cachedVertexCount, -1);
    EXPECT_EQ(f->cachedSampleStride, -1);
    EXPECT_TRUE(f->worldVerts.empty());
    EXPECT_TRUE(log.Contains("[CarpetMeshVisualizer] Cache completely cleared"));
}

}  // namespace
}  // namespace games::carpet
