/*
 * Checks generated sprites by sampling pixels, and generated meshes by properties that hold
 * whatever the vertex order: size, winding, normals and volume. The main mesh test runs one set of
 * checks over a table of cases, while a second pins exact vertex and index counts. Caching is
 * tested by comparing shared pointers, so equality there means the same instance, not equal
 * content.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "engine/assets/icons.h"
#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"

namespace engine {
namespace {

float Alpha(const std::shared_ptr<Sprite>& s, int x, int y) { return s->texture()->GetPixel(x, y).a; }

TEST(ShapesTest, CoverageOfDiscRingStarAndRoundedRect) {
    auto circle = Shapes::Circle(64);
    EXPECT_EQ(circle->texture()->width(), 64);
    EXPECT_FLOAT_EQ(Alpha(circle, 32, 32), 1.f);
    EXPECT_FLOAT_EQ(Alpha(circle, 0, 0), 0.f);
    float edge = Alpha(circle, 63, 32);  // the rim pixel is partly covered
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 1.f);
    EXPECT_EQ(Shapes::Circle(64), circle);  // cached
    // The colour must take part in the cache lookup, or a red circle would come back white.
    EXPECT_NE(Shapes::Circle(64, Color::red), circle);

    auto ring = Shapes::Ring(64, 0.25f);
    EXPECT_FLOAT_EQ(Alpha(ring, 32, 32), 0.f);
    // This pixel's centre is 28.5 pixels above the middle, within the band, while the previous
    // sample falls in the hole.
    EXPECT_FLOAT_EQ(Alpha(ring, 32, 60), 1.f);

    // An odd size puts the centre of column 50 exactly on the star's vertical axis, so both
    // samples lie on its line of symmetry.
    auto star = Shapes::Star(101, 5, 0.4f);
    EXPECT_FLOAT_EQ(Alpha(star, 50, 96), 1.f);  // the top tip
    EXPECT_FLOAT_EQ(Alpha(star, 50, 10), 0.f);  // between the two lower tips

    auto rr = Shapes::RoundedRect(80, 40, 12);
    EXPECT_FLOAT_EQ(Alpha(rr, 0, 0), 0.f);
    // The straight bottom edge fills row 0 completely: the shape touches the texture border with
    // no transparent margin.
    EXPECT_FLOAT_EQ(Alpha(rr, 40, 0), 1.f);
    // The border equals the corner radius, so nine-slice stretching leaves the corners
    // undistorted. The bounds below follow from 100 pixels per unit: 80 x 40 becomes 0.8 x 0.4.
    EXPECT_EQ(rr->border(), Vector4(12, 12, 12, 12));
    EXPECT_EQ(rr->bounds().size(), Vector3(0.8f, 0.4f, 0));
}

TEST(ShapesTest, GradientsAndBubble) {
    auto g = Shapes::Gradient(4, 16, Color::black, Color::white);
    EXPECT_EQ(Color32(g->texture()->GetPixel(0, 0)), Color32(0, 0, 0, 255));
    EXPECT_EQ(Color32(g->texture()->GetPixel(3, 15)), Color32(255, 255, 255, 255));
    auto radial = Shapes::RadialGradient(64, Color::white, Color::blue);
    // White and blue differ in red and green, so red shows how far the blend has gone: high near
    // the centre and low 30.5 pixels out.
    EXPECT_GT(radial->texture()->GetPixel(32, 32).r, 0.9f);
    EXPECT_LT(radial->texture()->GetPixel(32, 62).r, 0.2f);
    auto bubble = Shapes::Bubble(64);
    // Samples 8.5 and 30.5 pixels right of the middle. The body must be faint but present, and the
    // rim more opaque.
    float body = Alpha(bubble, 40, 32), rim = Alpha(bubble, 62, 32);
    EXPECT_GT(body, 0.f);
    EXPECT_LT(body, 0.5f);
    EXPECT_GT(rim, body);
}

// Volume by the divergence theorem: positive only when every triangle faces outward.
float SignedVolume(const Mesh& m) {
    // Each triangle forms a tetrahedron with the origin, whose signed volume is the triple product
    // over 6. On a closed mesh the parts outside cancel, so the origin's position does not matter.
    double vol = 0;
    auto tri = m.triangles();
    const auto& v = m.vertices();
    for (size_t i = 0; i < tri.size(); i += 3)
        vol += Vector3::Dot(v[tri[i]], Vector3::Cross(v[tri[i + 1]], v[tri[i + 2]]));
    return static_cast<float>(vol / 6.0);
}

TEST(MeshesTest, PrimitivesFaceOutwardWithUnitNormalsAndTheirSizes) {
    const float pi = Mathf::PI;
    // The profile starts and ends on the axis, so it already sweeps a closed cylinder of radius
    // 0.5 and height 1. Asking for end caps as well must add no zero-area triangles, which the
    // winding check would count as inward.
    std::vector<Vector2> vase = {{0.f, 0.f}, {0.5f, 0.f}, {0.5f, 1.f}, {0.f, 1.f}};
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vector3 size;
        // The ideal smooth volume. A capsule of height 2 and radius 0.5 is a cylinder 1 long,
        // 0.785, plus a full sphere, 0.524, so 1.309.
        float volume;  // < 0: open surface, not checked
    } cases[] = {
        {"box", [] { return Meshes::Box(Vector3(1, 2, 3)); }, {1, 2, 3}, 6.f},
        {"sphere", [] { return Meshes::Sphere(0.5f, 48, 32); }, {1, 1, 1}, 4.f / 3.f * pi * 0.125f},
        {"capsule", [] { return Meshes::Capsule(0.5f, 2.f, 48, 16); }, {1, 2, 1}, pi * 0.25f + 4.f / 3.f * pi * 0.125f},
        {"cylinder", [] { return Meshes::Cylinder(0.5f, 2.f, 64); }, {1, 2, 1}, pi * 0.25f * 2.f},
        {"cone", [] { return Meshes::Cone(0.5f, 1.f, 64); }, {1, 1, 1}, pi * 0.25f / 3.f},
        {"torus", [] { return Meshes::Torus(0.5f, 0.2f, 64, 32); }, {1.4f, 0.4f, 1.4f}, 2.f * pi * pi * 0.5f * 0.04f},
        {"revolve", [&] { return Meshes::Revolve(vase, 64, true); }, {1, 1, 1}, pi * 0.25f},
        {"plane", [] { return Meshes::Plane(); }, {10, 0, 10}, -1.f},
        {"quad", [] { return Meshes::Quad(2, 1); }, {2, 1, 0}, -1.f},
        {"grid", [] { return Meshes::Grid(4, 3, 0.5f); }, {2, 1.5f, 0}, -1.f},
        {"ico sphere", [] { return Meshes::IcoSphere(0.5f, 4); }, {1, 1, 1}, 4.f / 3.f * pi * 0.125f},
        // inner box 0.6 on a side, slabs, quarter cylinders along its 12 edges, eight sphere corners
        {"rounded box",
         [] { return Meshes::RoundedBox(Vector3::one, 0.2f, 16); },
         {1, 1, 1},
         0.216f + 0.4f * 3.f * 0.36f + pi * 0.04f * 1.8f + 4.f / 3.f * pi * 0.008f},
        {"disc", [] { return Meshes::Disc(0.5f, 8); }, {1, 1, 0}, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        ASSERT_GT(m->vertexCount(), 0);
        // These stop the test on a mismatch, because the loops below index normals by vertex
        // number.
        ASSERT_EQ(m->normals().size(), m->vertices().size());
        ASSERT_EQ(m->uv().size(), m->vertices().size());
        Vector3 size = m->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        auto tri = m->triangles();
        const auto& v = m->vertices();
        const auto& n = m->normals();
        int inward = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            // Left-handed axes with clockwise winding make this cross product point outward.
            // Comparing it with the sum of the three vertex normals suits smooth shading, where no
            // single normal matches the face. A zero-area triangle gives 0 and counts as inward.
            Vector3 face = Vector3::Cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]);
            if (Vector3::Dot(face, n[tri[i]] + n[tri[i + 1]] + n[tri[i + 2]]) <= 0.f) ++inward;
        }
        EXPECT_EQ(inward, 0);
        for (const Vector3& x : n) EXPECT_NEAR(x.magnitude(), 1.f, 1e-4f);
        for (const Vector2& t : m->uv()) {
            EXPECT_GE(t.x, -1e-5f);
            EXPECT_LE(t.y, 1.f + 1e-5f);
        }
        if (c.volume > 0.f) {
            // The 2% allows for flat facets cutting inside the curve: 64 segments around a
            // cylinder lose about 0.16%. An inside-out mesh fails outright, since its volume is
            // negative.
            EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * 0.02f);
        }
    }
    EXPECT_EQ(Meshes::Shared("Sphere"), Meshes::Shared("Sphere"));
    EXPECT_EQ(Meshes::Shared("Teapot"), nullptr);
}

TEST(MeshesTest, SoftBodyMeshesHaveTheirVertexCountsAndAreTheSameEveryTime) {
    for (int n = 0; n <= 3; ++n) {
        SCOPED_TRACE(n);
        auto a = Meshes::IcoSphere(0.5f, n), b = Meshes::IcoSphere(0.5f, n);
        EXPECT_EQ(a->vertices(), b->vertices());
        EXPECT_EQ(a->uv(), b->uv());
        EXPECT_EQ(a->indexBuffer(), b->indexBuffer());
        std::vector<Vector3> distinct;
        for (const Vector3& v : a->vertices()) {
            EXPECT_NEAR(v.magnitude(), 0.5f, 1e-5f);
            // Vertices along the uv seam share a position but not a uv, so only distinct positions
            // match the formula. The linear search is quadratic, which stays cheap at the 642
            // positions of n = 3.
            if (std::find(distinct.begin(), distinct.end(), v) == distinct.end()) distinct.push_back(v);
        }
        int positions = 10 * (1 << (2 * n)) + 2;
        EXPECT_EQ(static_cast<int>(distinct.size()), positions);
        // Each split turns a triangle into four, starting from the icosahedron's 20. At n = 3 that
        // is 1,280 triangles and 3,840 indices.
        EXPECT_EQ(a->indexBuffer().size(), 3u * 20u * (1u << (2 * n)));
    }
    EXPECT_EQ(Meshes::IcoSphere(0.5f, 5)->indexBuffer().size(), 3u * 20u * 1024u);
    // Seven cells need eight vertices per side, and the six faces do not share theirs, giving 384.
    EXPECT_EQ(Meshes::RoundedBox(Vector3::one, 0.1f, 7)->vertexCount(), 6 * 8 * 8);
    // Rings of 6, 12, 18, 24 and 30 vertices plus the centre make 91.
    EXPECT_EQ(Meshes::Disc(1.f, 5)->vertexCount(), 1 + 3 * 5 * 6);
    // Ring k adds 6 * (2k - 1) triangles, which sum to 6 * 25 = 150 over five rings.
    EXPECT_EQ(Meshes::Disc(1.f, 5)->indexBuffer().size(), 3u * 6u * 25u);  // 6 k^2 triangles
}

TEST(IconsTest, TilesAreStablePerNameAndVaryAcrossNames) {
    auto a = Icons::Tile("PopIt", Color::red, 64);
    // The same name, colour and size must return the same sprite instance.
    EXPECT_EQ(Icons::Tile("PopIt", Color::red, 64), a);
    EXPECT_EQ(a->texture()->GetPixel(0, 0).a, 0.f);   // rounded corner
    EXPECT_EQ(a->texture()->GetPixel(32, 2).a, 1.f);  // tile body
    std::set<int> motifs;
    for (const char* name : {"PopIt", "Slime", "Bubbles", "Knife", "Cake", "Snow", "Carpet", "Lathe", "Dots", "Tree"})
        motifs.insert(Icons::MotifOf(name));
    // Asks only for variety, at least four motifs among ten names, so the choice for a given name
    // may change without failing here.
    EXPECT_GE(motifs.size(), 4u);
    // The motif is drawn lighter than the tile behind it.
    auto b = Icons::Tile("Other", Color(0.2f, 0.3f, 0.8f, 1.f), 64);
    // Both samples share a row, so shading that varies only with height cannot affect the
    // comparison.
    EXPECT_GT(b->texture()->GetPixel(32, 32).grayscale(), b->texture()->GetPixel(4, 32).grayscale());
}

}  // namespace
}  // namespace engine
