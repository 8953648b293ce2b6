// The triangle tree against brute force over every triangle, on a mesh of two submeshes.
#include "engine/paint/triangle_tree.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace engine {
namespace {

// A bumpy n x n grid in the xy plane (submesh 0) and a flat one at z = 1 (submesh 1).
std::shared_ptr<Mesh> TwoSheets(int n) {
    // Sheet 0 goes to `a` and sheet 1 to `b`, so the bumpy triangles take the lower numbers in the
    // mesh's full list.
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    std::vector<int> a, b;
    for (int sheet = 0; sheet < 2; ++sheet) {
        // The second sheet's indices start after the first sheet's vertices: with n = 4 the base
        // is 0, then 25.
        int base = static_cast<int>(v.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                float z = sheet == 0 ? 0.2f * std::sin(i * 0.7f) * std::cos(j * 0.5f) : 1.f;
                v.emplace_back(static_cast<float>(i), static_cast<float>(j), z);
            }
        auto& tris = sheet == 0 ? a : b;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // k is the cell's lowest corner and n + 1 the step to the next row. With n = 4, i
                // = 1, j = 2 and base 0, k is 11 and the cell splits into 11, 16, 12 and 12, 16,
                // 17.
                int k = base + j * (n + 1) + i;
                tris.insert(tris.end(), {k, k + n + 1, k + 1, k + 1, k + n + 1, k + n + 2});
            }
    }
    mesh->SetVertices(v);
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(a, 0);
    mesh->SetTriangles(b, 1);
    return mesh;
}

// Reference answer for Raycast: it copies the mesh's data and tests the triangles one by one, with
// no boxes to cull them.
struct Brute {
    std::vector<Vector3> v;
    std::vector<int> t;
    explicit Brute(const Mesh& m) : v(m.vertices()), t(m.triangles()) {}
    // Nearest crossing of the segment: triangle and distance, or -1.
    std::pair<int, float> Ray(Vector3 s, Vector3 e) const {
        Vector3 d = (e - s).normalized();
        // Starting best at the segment's length rejects crossings beyond its end without a
        // separate test.
        float len = (e - s).magnitude(), best = len;
        int hit = -1;
        for (size_t i = 0; i < t.size() / 3; ++i) {
            Vector3 a = v[t[3 * i]], e1 = v[t[3 * i + 1]] - a, e2 = v[t[3 * i + 2]] - a;
            Vector3 p = Vector3::Cross(d, e2);
            float det = Vector3::Dot(e1, p);
            // A determinant near zero means the ray runs along the triangle's plane, and dividing
            // by it would blow up. Comparing its absolute value keeps triangles seen from behind.
            if (std::fabs(det) < 1e-12f) continue;
            Vector3 q = s - a;
            float u = Vector3::Dot(q, p) / det;
            Vector3 c = Vector3::Cross(q, e1);
            float w = Vector3::Dot(d, c) / det, dist = Vector3::Dot(e2, c) / det;
            // u and w weigh the second and third corners, so u + w > 1 lies past the edge opposite
            // the first. Equal distances pass, so on a shared edge the later triangle wins; the
            // test therefore compares distances and not triangle numbers.
            if (u < 0 || w < 0 || u + w > 1 || dist < 0 || dist > best) continue;
            best = dist, hit = static_cast<int>(i);
        }
        return {hit, best};
    }
};

TEST(TriangleTree, NearestCrossingMatchesBruteForce) {
    auto mesh = TwoSheets(24);
    TriangleTree tree;
    tree.Build(*mesh);
    ASSERT_EQ(tree.triangleCount(), 2 * 24 * 24 * 2);
    Brute brute(*mesh);
    // A fixed seed repeats the same 400 segments on each run, so a failing index can be
    // reproduced.
    Random::InitState(3);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        Vector3 s(Random::Range(-2.f, 26.f), Random::Range(-2.f, 26.f), Random::Range(-3.f, 4.f));
        Vector3 e(Random::Range(-2.f, 26.f), Random::Range(-2.f, 26.f), Random::Range(-3.f, 4.f));
        auto [want, dist] = brute.Ray(s, e);
        TriangleTree::Hit hit;
        bool got = tree.Raycast(s, e, hit);
        ASSERT_EQ(got, want >= 0) << i;
        if (!got) continue;
        ++hits;
        EXPECT_NEAR(hit.distance, dist, 1e-4f) << i;
        EXPECT_NEAR(hit.fraction, dist / (e - s).magnitude(), 1e-5f) << i;
        EXPECT_NEAR(hit.barycentric.x + hit.barycentric.y + hit.barycentric.z, 1.f, 1e-5f);
        // The reported corners' blend is the reported point.
        const auto& v = mesh->vertices();
        auto tris = mesh->triangles();
        Vector3 p = v[tris[3 * hit.triangle]] * hit.barycentric.x + v[tris[3 * hit.triangle + 1]] * hit.barycentric.y +
                    v[tris[3 * hit.triangle + 2]] * hit.barycentric.z;
        EXPECT_LT((p - hit.point).magnitude(), 1e-3f) << i;
    }
    // Keeps the test from passing on segments that nearly all miss.
    EXPECT_GT(hits, 100);
}

TEST(TriangleTree, AllCrossingsSubmeshesAndMisses) {
    auto mesh = TwoSheets(4);
    TriangleTree tree;
    tree.Build(*mesh);
    std::vector<TriangleTree::Hit> all;
    // The point sits inside a cell, off its diagonal (0.3 + 0.6 < 1), so the segment meets one
    // triangle per sheet.
    tree.RaycastAll(Vector3(1.3f, 2.6f, -1), Vector3(1.3f, 2.6f, 3), all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].distance, all[1].distance);
    // 4 x 4 cells of two triangles make 32 per sheet, numbered 0..31 and 32..63.
    EXPECT_LT(all[0].triangle, 32);  // the bumpy sheet's triangles come first in the mesh
    EXPECT_GE(all[1].triangle, 32);
    EXPECT_NEAR(all[1].point.z, 1.f, 1e-5f);
    // Through a grid vertex six triangles of each sheet meet; each sheet is crossed once.
    tree.RaycastAll(Vector3(2, 2, -1), Vector3(2, 2, 3), all);
    // `all` still held two hits from the first call, so this also checks that RaycastAll replaces
    // the list and does not append.
    EXPECT_EQ(all.size(), 2u);
    TriangleTree::Hit hit;
    EXPECT_FALSE(tree.Raycast(Vector3(1.3f, 2.6f, -1), Vector3(1.3f, 2.6f, -0.5f), hit)) << "the segment stops short";
    // The bumps stay within 0.2 of z = 0 and the other sheet is at 1, so a level segment at 0.5
    // meets neither.
    EXPECT_FALSE(tree.Raycast(Vector3(-1, 2, 0.5f), Vector3(9, 2, 0.5f), hit)) << "between the sheets";
    EXPECT_FALSE(tree.Raycast(Vector3(1, 1, 1), Vector3(1, 1, 1), hit)) << "no length";
    // From the far side the flat sheet is nearer: both faces count.
    ASSERT_TRUE(tree.Raycast(Vector3(1.3f, 2.6f, 3), Vector3(1.3f, 2.6f, -1), hit));
    // From z = 3 down to the flat sheet at z = 1 is 2 units.
    EXPECT_NEAR(hit.distance, 2.f, 1e-5f);

    // One submesh only; triangle numbers stay those of the whole mesh.
    TriangleTree flat;
    flat.Build(*mesh, 1);
    ASSERT_EQ(flat.triangleCount(), 32);
    ASSERT_TRUE(flat.Raycast(Vector3(1.3f, 2.6f, -1), Vector3(1.3f, 2.6f, 3), hit));
    EXPECT_GE(hit.triangle, 32);
    EXPECT_EQ(flat.id(flat.SlotOf(hit.triangle)), hit.triangle);
    // Triangle 3 belongs to submesh 0, which this tree was not given.
    EXPECT_EQ(flat.SlotOf(3), -1);
}

TEST(TriangleTree, ClosestPointAndOverlapMatchBruteForce) {
    auto mesh = TwoSheets(10);
    TriangleTree tree;
    tree.Build(*mesh);
    const auto& v = mesh->vertices();
    auto tris = mesh->triangles();
    Random::InitState(5);
    for (int i = 0; i < 100; ++i) {
        Vector3 p(Random::Range(-3.f, 13.f), Random::Range(-3.f, 13.f), Random::Range(-2.f, 3.f));
        TriangleTree::Hit hit;
        // The points lie at most a few units from the 10 x 10 sheets, so a limit of 100 must find
        // something.
        ASSERT_TRUE(tree.ClosestPoint(p, 100.f, hit));
        // No vertex of any triangle is nearer than the closest point found.
        for (const Vector3& q : v) EXPECT_GE((q - p).magnitude() + 1e-4f, hit.distance);
        EXPECT_NEAR((hit.point - p).magnitude(), hit.distance, 1e-4f);
        TriangleTree::Hit none;
        // A limit just under the true distance must find nothing. The extra 1e-3 absorbs rounding
        // and can push the limit below zero when the point almost touches a sheet.
        EXPECT_FALSE(tree.ClosestPoint(p, hit.distance * 0.99f - 1e-3f, none));
    }
    // The z range 0.9..1.1 encloses the flat sheet and stays clear of the bumpy one.
    Vector3 lo(2.5f, 2.5f, 0.9f), hi(4.5f, 3.5f, 1.1f);
    std::vector<int> slots;
    tree.Overlap(lo, hi, slots);
    std::vector<int> got;
    // Slots follow the tree's own order, so they are turned into mesh numbers and sorted before
    // comparing with the ascending `want`.
    for (int s : slots) got.push_back(tree.id(s));
    std::sort(got.begin(), got.end());
    std::vector<int> want;
    for (size_t t = 0; t < tris.size() / 3; ++t) {
        Vector3 a = v[tris[3 * t]], b = v[tris[3 * t + 1]], c = v[tris[3 * t + 2]];
        Vector3 tl = Vector3::Min(Vector3::Min(a, b), c), th = Vector3::Max(Vector3::Max(a, b), c);
        // The comparisons are inclusive: boxes that merely touch count as meeting.
        if (tl.x <= hi.x && th.x >= lo.x && tl.y <= hi.y && th.y >= lo.y && tl.z <= hi.z && th.z >= lo.z)
            want.push_back(static_cast<int>(t));
    }
    EXPECT_EQ(got, want);
    EXPECT_FALSE(want.empty());
}

TEST(TriangleTree, IndicesPastTheVerticesAreLeftOut) {
    // Created before Build so that the message logged there is captured.
    LogCapture log;
    TriangleTree tree;
    // The second triangle names vertex 7 of only three, so it is dropped while the first stays
    // usable.
    tree.Build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 7});
    EXPECT_EQ(tree.triangleCount(), 1);
    EXPECT_TRUE(log.Contains("[TriangleTree] 1 triangles index past the vertices"));
    TriangleTree::Hit hit;
    EXPECT_TRUE(tree.Raycast(Vector3(0.2f, 0.2f, -1), Vector3(0.2f, 0.2f, 1), hit));
    TriangleTree empty;
    empty.Build(*std::make_shared<Mesh>());
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(empty.Raycast(Vector3(0, 0, -1), Vector3(0, 0, 1), hit));
}

}  // namespace
}  // namespace engine
