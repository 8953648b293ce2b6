/*
 * Checks the mesh's CPU side without a graphics device: derived normals, bounds and tangents,
 * submesh bookkeeping, change counters and blend shapes. Most tests start from the small Quad
 * helper, whose results are easy to work out by hand, and compare the counters before and after an
 * edit.
 */
#include "engine/render/mesh.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Two triangles of a unit quad in the z = 0 plane, wound to face -z (towards a default camera).
Mesh Quad() {
    Mesh m;
    // The vertices go in first, because SetTriangles checks its indices against them.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m.SetTriangles({0, 3, 2, 0, 2, 1});
    return m;
}

TEST(MeshTest, NormalsFaceTheViewerOfClockwiseTrianglesAndAverageSharedVertices) {
    Mesh quad = Quad();
    quad.RecalculateNormals();
    for (const Vector3& n : quad.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));

    // A roof: two faces sharing the ridge; ridge normals are the normalized average.
    Mesh roof;
    // Vertex 1 lies on the ridge and belongs to one triangle of each slope. Their cross products
    // (-1,1,0) and (1,1,0) add up to (0,2,0), which normalizes to straight up.
    roof.SetVertices({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 1}, {0, 1, 1}, {1, 0, 1}});
    roof.SetTriangles({0, 4, 1, 0, 3, 4, 1, 4, 2, 2, 4, 5});
    roof.RecalculateNormals();
    EXPECT_EQ(roof.normals()[0], Vector3(-1, 1, 0).normalized());
    EXPECT_EQ(roof.normals()[1], Vector3(0, 1, 0));
    EXPECT_EQ(roof.normals()[2], Vector3(1, 1, 0).normalized());
}

TEST(MeshTest, BoundsSubmeshesAndBadIndices) {
    Mesh m;
    m.SetVertices({{-1, -2, 0}, {3, 0, 1}, {0, 4, -5}, {1, 1, 1}});
    m.SetSubMeshCount(2);
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({1, 2, 3}, 1);
    EXPECT_EQ(m.bounds().min(), Vector3(-1, -2, -5));
    EXPECT_EQ(m.bounds().max(), Vector3(3, 4, 1));
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{1, 2, 3}));
    // Growing submesh 0 keeps submesh 1 intact.
    m.SetTriangles({0, 1, 2, 2, 1, 0}, 0);
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{1, 2, 3}));
    // Six indices in submesh 0 plus three in submesh 1.
    EXPECT_EQ(m.triangles().size(), 9u);

    LogCapture log;
    uint64_t v = m.version();
    // Index 7 does not exist among four vertices, so the whole list is dropped. The version must
    // still rise, or users of the mesh would keep the old triangles.
    m.SetTriangles({0, 1, 7}, 1);
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_TRUE(m.GetTriangles(1).empty());
    EXPECT_GT(m.version(), v);
}

TEST(MeshTest, RewritingVerticesLeavesTheIndexVersionAlone) {
    Mesh m = Quad();
    uint64_t indices = m.indexVersion(), version = m.version();
    m.verticesMutable()[0] = Vector3(0, 0, 1);
    m.MarkModified();
    m.SetNormals(std::vector<Vector3>(4, Vector3::back));
    m.tangentsMutable().assign(4, Vector4(1, 0, 0, 1));
    EXPECT_GT(m.version(), version);
    EXPECT_EQ(m.indexVersion(), indices);
    // Every change of the index lists is seen.
    struct Case {
        const char* name;
        std::function<void(Mesh&)> change;
    } cases[] = {
        {"triangles",
         [](Mesh& x) {
             x.SetTriangles({0, 2, 1});
         }},
        {"submesh count", [](Mesh& x) { x.SetSubMeshCount(2); }},
        {"clear", [](Mesh& x) { x.Clear(); }},
        {"assignment", [](Mesh& x) { x = Quad(); }},
    };
    // The cases run one after another on the same mesh, so each takes its own starting value.
    // Assignment is the telling one: a fresh Quad has a lower counter than m has by then, so
    // copying it would make the value fall.
    for (auto& c : cases) {
        uint64_t before = m.indexVersion();
        c.change(m);
        EXPECT_GT(m.indexVersion(), before) << c.name;
    }
}

TEST(MeshTest, TangentsFollowTheUAxis) {
    Mesh m = Quad();
    m.SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.RecalculateNormals();
    m.RecalculateTangents();
    ASSERT_EQ(m.tangents().size(), 4u);
    for (const Vector4& t : m.tangents()) {
        EXPECT_EQ(Vector3(t), Vector3(1, 0, 0));
        // Only the size of w is checked here, not its sign.
        EXPECT_EQ(std::fabs(t.w), 1.f);
    }
}

TEST(MeshTest, BlendShapeFramesInterpolateAndCopiesKeepData) {
    Mesh m = Quad();
    std::vector<Vector3> up(4, Vector3(0, 0, 0)), more(4, Vector3(0, 0, 0));
    up[2] = Vector3(0, 1, 0);
    more[2] = Vector3(0, 3, 0);
    m.AddBlendShapeFrame("Lift", 50.f, up);
    m.AddBlendShapeFrame("Lift", 100.f, more);
    EXPECT_EQ(m.GetBlendShapeIndex("Lift"), 0);
    std::vector<Vector3> dp, dn;
    struct Case {
        // Up to 50 the shape blends from the base mesh, so 25 gives half of 1. Between the frames,
        // 75 gives 1 + (3 - 1) * 0.5 = 2.
        float weight, expected;
    } cases[] = {{0, 0}, {25, 0.5f}, {50, 1}, {75, 2}, {100, 3}};
    for (auto c : cases) {
        m.EvaluateBlendShape(0, c.weight, dp, dn);
        EXPECT_NEAR(dp[2].y, c.expected, 1e-5f) << "weight " << c.weight;
    }
    Mesh copy(m);
    EXPECT_EQ(copy.vertices(), m.vertices());
    EXPECT_EQ(copy.blendShapeCount(), 1);
    EXPECT_EQ(copy.gpu().vao, 0u);
}

}  // namespace
}  // namespace engine
