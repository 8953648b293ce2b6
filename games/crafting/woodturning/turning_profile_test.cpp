// The lathe's geometry without a world: cuts, chips, edges, sweeps and the turned meshes.
#include "games/crafting/woodturning/turning_profile.h"

#include <cmath>

#include <gtest/gtest.h>

#include "games/crafting/woodturning/turning_mesh.h"

namespace games::woodturning {
namespace {

using engine::Vector2;

constexpr float kW = 6.4f, kH = 1.4f;
// Both outlines run counter-clockwise, as BuildClipPolygon needs, with the cutting edge or tip at
// y = 0 and the body below. A chisel placed at y = -1.2 therefore leaves a radius of 1.2 under an
// axis at 0.
const std::vector<Vector2> kParting = {{0.045f, 0.f}, {-0.045f, 0.f}, {-0.045f, -0.6f}, {0.045f, -0.6f}};
const std::vector<Vector2> kSpear = {{0.f, 0.f}, {-0.2f, -0.24f}, {-0.2f, -0.6f}, {0.2f, -0.6f}, {0.2f, -0.24f}};

Vector2 At(const IntPoint& p) { return MathExtension::ToVector2(p); }

// The depth of the outline below the axis at x, read off the edge (the deepest crossing).
float DepthAt(const std::vector<Vector2>& edge, float x) {
    // Stays 0 when no segment covers x.
    float depth = 0.f;
    for (size_t k = 1; k < edge.size(); ++k) {
        Vector2 a = edge[k - 1], b = edge[k];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // On an upright segment t would divide by zero, so its first point is taken; its second
        // point is read as the start of the next segment.
        float t = std::abs(b.x - a.x) > 1e-6f ? (x - a.x) / (b.x - a.x) : 0.f;
        depth = std::max(depth, a.y + (b.y - a.y) * t);
    }
    return depth;
}

TEST(TurningProfile, TheInitialRectangleHangsBelowItsAxisInProfileForm) {
    Path p = MakeRectangle({0.f, 0.f}, kW, kH);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p.front().Y, 0);
    EXPECT_EQ(p.back().Y, 0);
    EXPECT_LT(p.front().X, p.back().X);
    EXPECT_GT(ClipperLib::Area(p), 0.0);
    std::vector<Vector2> edge;
    std::vector<BoundingBox> bounds;
    ExtractEdge(&p, edge, bounds);
    ASSERT_EQ(edge.size(), 2u);
    EXPECT_NEAR(edge[0].x, -kW / 2, 1e-3f);
    EXPECT_NEAR(edge[0].y, kH, 1e-3f);  // depth, y negated
    EXPECT_EQ(bounds.size(), 1u);
    // Turned any way round, a result polygon is put back into this form.
    Path turned = {p[2], p[1], p[0], p[3]};
    // The copy runs clockwise from the bottom right corner, so both steps are exercised: the
    // reversal, and then the rotation back to the left axis corner.
    OrientProfile(turned);
    EXPECT_EQ(turned, p);
}

// One row of the table: a chisel moved once, in a straight line, through a fresh rectangle whose
// axis is y = 0.
struct Pass {
    const char* what;
    const std::vector<Vector2>* chisel;
    Vector2 from, to;
    float x;              // where the depth is read
    float depth;          // what is left of the radius there
    size_t vertices = 0;  // of the piece, 0: not checked
};

class ChiselPass : public ::testing::TestWithParam<Pass> {};

TEST_P(ChiselPass, CutsThePieceToTheDepthTheChiselReachedAndKeepsItsAxisEnds) {
    const Pass& c = GetParam();
    ChiselSweep sweep;
    BuildClipPolygon(*c.chisel, c.from, c.to, sweep);
    CutResult cut = CutProfile(MakeRectangle({0, 0}, kW, kH), sweep.clipPolygon, {0, 0});
    ASSERT_TRUE(cut.hasPiece) << c.what;
    // No pass in the table reaches the axis, so the rectangle must stay in one part.
    EXPECT_TRUE(cut.chips.empty()) << c.what;
    // The axis vertices on both sides: the piece still starts and ends on its axis, at its two ends.
    EXPECT_EQ(cut.piece.front().Y, 0) << c.what;
    EXPECT_EQ(cut.piece.back().Y, 0) << c.what;
    EXPECT_NEAR(At(cut.piece.front()).x, -kW / 2, 1e-3f) << c.what;
    EXPECT_NEAR(At(cut.piece.back()).x, kW / 2, 1e-3f) << c.what;
    if (c.vertices) {
        EXPECT_EQ(cut.piece.size(), c.vertices) << c.what;
    }
    std::vector<Vector2> edge;
    std::vector<BoundingBox> bounds;
    ExtractEdge(&cut.piece, edge, bounds);
    // Boxes lie between consecutive points, hence one fewer than the points.
    EXPECT_EQ(bounds.size() + 1, edge.size());
    EXPECT_NEAR(DepthAt(edge, c.x), c.depth, 0.01f) << c.what;
    // The passes reach no further left than -2.2 (the pointed chisel at x = -2 with a half width
    // of 0.2), so x = -3 must keep the full radius.
    EXPECT_NEAR(DepthAt(edge, -3.f), kH, 1e-3f) << c.what << ": the far end is untouched";
}

// The vertex counts are the rectangle's 4 corners plus the notch. A flat chisel adds 4: two where
// it enters the surface and two at the floor. The pointed plunge adds 5, for a total of 9: two at
// the surface, two shoulders at depth 0.94 and the tip at 0.7.
INSTANTIATE_TEST_SUITE_P(
    Table, ChiselPass,
    ::testing::Values(
        Pass{"a shallow flat pass along the surface", &kParting, {-1.f, -1.2f}, {1.f, -1.2f}, 0.f, 1.2f, 8},
        Pass{"a pointed plunge", &kSpear, {-1.5f, -2.f}, {-1.5f, -0.7f}, -1.5f, 0.7f, 9},
        Pass{"a plunge straight in", &kParting, {1.5f, -2.f}, {1.5f, -0.6f}, 1.5f, 0.6f, 8},
        Pass{"a slanting pass, deeper to the right", &kParting, {-1.f, -1.3f}, {1.f, -0.9f}, 1.f, 0.9f},
        Pass{"a pointed chisel drawn across", &kSpear, {-2.f, -1.f}, {2.f, -1.f}, 0.f, 1.f}),
    [](const ::testing::TestParamInfo<Pass>& i) { return "Pass" + std::to_string(i.index); });

TEST(TurningProfile, ACutThroughBesideTheMiddleThrowsTheOuterPartOffAsAChip) {
    ChiselSweep sweep;
    // Ending at 0.001 puts the cutting edge 4 grid steps above the axis (0.001 * 4096, truncated),
    // so the wood is really parted and no thin bridge is left along the axis.
    BuildClipPolygon(kParting, {1.5f, -2.f}, {1.5f, 0.001f}, sweep);
    CutResult cut = CutProfile(MakeRectangle({0, 0}, kW, kH), sweep.clipPolygon, {0, 0});
    ASSERT_TRUE(cut.hasPiece);
    ASSERT_EQ(cut.chips.size(), 1u);
    EXPECT_GT(cut.chips[0].front().X, 0) << "the chip lies right of the middle and flies right";
    // The cut takes half the chisel's width, 0.045, off each side of x = 1.5.
    EXPECT_NEAR(At(cut.piece.back()).x, 1.5f - 0.045f, 1e-3f) << "the piece now ends at the cut";
    EXPECT_NEAR(At(cut.piece.front()).x, -kW / 2, 1e-3f);
}

TEST(TurningProfile, ACutThroughTheMiddleLeavesNoPieceOnTheLathe) {
    ChiselSweep sweep;
    // The parts run from -3.2 to -0.045 and from 0.045 to 3.2. Neither spans the middle, so both
    // count as chips.
    BuildClipPolygon(kParting, {0.f, -2.f}, {0.f, 0.001f}, sweep);
    CutResult cut = CutProfile(MakeRectangle({0, 0}, kW, kH), sweep.clipPolygon, {0, 0});
    EXPECT_FALSE(cut.hasPiece);
    EXPECT_EQ(cut.chips.size(), 2u);
    EXPECT_FALSE(CutProfile(Path{}, sweep.clipPolygon, {0, 0}).hasPiece) << "nothing is cut from no piece";
}

TEST(TurningProfile, TheSweepCoversBothPlacesAndAStillChiselSweepsNothing) {
    ChiselSweep sweep;
    BuildClipPolygon(kParting, {0.f, -1.f}, {0.f, -1.f}, sweep);
    // Only the two fixed vertices remain, both at the same grid point, because the walks are
    // skipped.
    EXPECT_EQ(sweep.clipPolygon.size(), 2u);
    Path rectangle = MakeRectangle({0, 0}, kW, kH);
    std::vector<Vector2> edge;
    std::vector<BoundingBox> bounds;
    ExtractEdge(&rectangle, edge, bounds);
    EXPECT_FALSE(OverlapsAny(bounds, sweep.bound)) << "an empty box overlaps nothing";

    BuildClipPolygon(kParting, {-1.f, -2.f}, {1.f, -2.f}, sweep);
    // Moving right, lo is the bottom left corner and hi the top right one: one fixed vertex, two
    // walked at the end position, another fixed one and two walked at the start position.
    EXPECT_EQ(sweep.clipPolygon.size(), 6u) << "the hull of a box moved sideways";
    EXPECT_GT(std::abs(ClipperLib::Area(sweep.clipPolygon)), 0.0);
    EXPECT_LE(sweep.bound.pointA.x, -1.04f);
    EXPECT_GE(sweep.bound.pointB.x, 1.04f);

    // Beside an end face, away from the outer surface: only outer-surface segments are tested.
    BoundingBox besideTheEnd = BoundingBox::Of({-3.6f, -1.f}, {-3.25f, -0.4f});
    EXPECT_FALSE(OverlapsAny(bounds, besideTheEnd));
    EXPECT_TRUE(OverlapsAny(bounds, BoundingBox::Of({-0.1f, -1.5f}, {0.1f, -1.399f}))) << "touching counts";
}

TEST(TurningProfile, TheLengthLimitAndTheGridRoundTrip) {
    EXPECT_NEAR(MathExtension::LimitLength({3.f, 4.f}, 1.f).magnitude(), 1.f, 1e-5f);
    // A vector within the limit comes back unscaled, so exact equality holds.
    EXPECT_EQ(MathExtension::LimitLength({0.03f, 0.04f}, 1.f), Vector2(0.03f, 0.04f));
    EXPECT_EQ(MathExtension::CrossWithNormalization({0.f, 0.f}), Vector2(0.f, 0.f));
    // -1.0001 * 4096 is about -4096.4; rounding down would give -4097 instead.
    IntPoint p = MathExtension::ToVector2i(Vector2(-1.0001f, 0.5f));
    EXPECT_EQ(p.X, -4096) << "truncated toward zero";
    EXPECT_EQ(p.Y, 2048);
}

// ---- the turned meshes

TEST(TurningMesh, TheRectangleTurnsIntoACylinderWithTwoCaps) {
    constexpr int N = 16;
    Path p = MakeRectangle({0, 0}, kW, kH);
    std::vector<Vector2> edge;
    std::vector<BoundingBox> bounds;
    ExtractEdge(&p, edge, bounds);
    engine::Mesh mesh;
    RevolveScratch scratch;
    BuildRevolvedMesh({&edge, {0, 0}, kW, kH, N}, mesh, scratch);
    // For N = 16 that is two rings of 17 vertices plus 36 for the two end faces, 70 in all.
    EXPECT_EQ(mesh.vertexCount(), 2 * (N + 1) + 2 * N + 4);
    // One band of N quads needs 6 * N indices, and the two end faces of N triangles each need
    // another 6 * N.
    EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(6 * N * 2));
    for (int j = 0; j <= N; ++j) {
        const engine::Vector3 v = mesh.vertices()[static_cast<size_t>(j)];
        EXPECT_NEAR(std::sqrt(v.y * v.y + v.z * v.z), kH, 1e-4f);
    }
    EXPECT_NEAR(mesh.uv()[0].x, 0.1f, 1e-5f);
    EXPECT_NEAR(mesh.uv()[static_cast<size_t>(N + 1)].x, 0.9f, 1e-3f);
    EXPECT_NEAR(mesh.uv2()[0].y, 1.f, 1e-3f);
}

TEST(TurningMesh, ACutProfileGivesRingsAtItsRadiiAndHardCreasesOnlyAtLongCorners) {
    constexpr int N = 12;
    ChiselSweep sweep;
    BuildClipPolygon(kParting, {-1.f, -0.9f}, {1.f, -0.9f}, sweep);
    CutResult cut = CutProfile(MakeRectangle({0, 0}, kW, kH), sweep.clipPolygon, {0, 0});
    std::vector<Vector2> edge;
    std::vector<BoundingBox> bounds;
    ExtractEdge(&cut.piece, edge, bounds);
    // The two outer ends and the groove's four corners, at x = -1.045 and 1.045.
    ASSERT_EQ(edge.size(), 6u);
    engine::Mesh mesh;
    RevolveScratch scratch;
    BuildRevolvedMesh({&edge, {0, 0}, kW, kH, N}, mesh, scratch);
    // Each inner point is a 90 degree turn between segments long enough for a crease: two rings each.
    const int rings = 2 + 2 * 4;
    EXPECT_EQ(mesh.vertexCount(), rings * (N + 1) + 2 * N + 4);
    // Five bands between the six edge points, with the two end faces together counting as a sixth.
    EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(6 * N * 6));
    // The rings on the groove's floor turn at the radius the chisel left.
    float floor = 10.f;
    // Ring vertices come first; the bound keeps the end faces out of the search.
    for (int v = 0; v < rings * (N + 1); ++v) {
        const engine::Vector3 p = mesh.vertices()[static_cast<size_t>(v)];
        if (std::abs(p.x) < 1.1f) floor = std::min(floor, std::sqrt(p.y * p.y + p.z * p.z));
    }
    EXPECT_NEAR(floor, 0.9f, 1e-3f);

    // A right-angled corner between short segments (0.2 + 0.2) is smooth: one ring.
    std::vector<Vector2> shortCorner = {{0.f, 1.f}, {0.2f, 1.f}, {0.2f, 0.8f}};
    // The same mesh and scratch are used on purpose: the ring count changes from build to build,
    // so a triangle list kept from the previous one would not fit.
    BuildRevolvedMesh({&shortCorner, {0, 0}, kW, kH, N}, mesh, scratch);
    EXPECT_EQ(mesh.vertexCount(), 3 * (N + 1) + 2 * N + 4);
    std::vector<Vector2> longCorner = {{0.f, 1.f}, {0.3f, 1.f}, {0.3f, 0.7f}};
    BuildRevolvedMesh({&longCorner, {0, 0}, kW, kH, N}, mesh, scratch);
    // The corner's second ring makes four rings from three points, 80 vertices instead of 67.
    EXPECT_EQ(mesh.vertexCount(), 4 * (N + 1) + 2 * N + 4);

    std::vector<Vector2> single = {{0.f, 1.f}};
    BuildRevolvedMesh({&single, {0, 0}, kW, kH, N}, mesh, scratch);
    EXPECT_EQ(mesh.vertexCount(), 0) << "a piece cut down to nothing shows nothing";
}

TEST(TurningMesh, APieceWithMoreSegmentsThanTheFirstGetsATableOfItsOwnSize) {
    SinCosTable::Calculate(8);
    // The second call must replace the smaller table, since the indices read below lie beyond 8
    // segments.
    SinCosTable::Calculate(64);
    EXPECT_EQ(SinCosTable::Segments(), 64);
    // Index 16 of 64 is a quarter turn, where the sine is 1; index 64 is the full turn, where the
    // cosine is 1 again.
    EXPECT_NEAR(SinCosTable::GetSinValue(16), 1.f, 1e-5f);
    EXPECT_NEAR(SinCosTable::GetCosValue(64), 1.f, 1e-5f);
}

TEST(TurningMesh, SilhouettesMirrorTheirOutlineAboutTheAxis) {
    PatternShape shape;
    shape.points = {{-1.f, 0.5f}, {0.f, 1.f}, {1.f, 0.5f}};
    shape.scale = {2.f, 1.f};
    engine::Mesh mesh;
    shape.BuildMeshFromShape(mesh);
    // Each outline point gives an upper and a lower vertex, stored as a pair, and the two quads
    // between three pairs take 12 indices.
    ASSERT_EQ(mesh.vertexCount(), 6);
    EXPECT_EQ(mesh.triangles().size(), 12u);
    EXPECT_EQ(mesh.vertices()[2], engine::Vector3(0.f, 1.f, 0.f));
    EXPECT_EQ(mesh.vertices()[3], engine::Vector3(0.f, -1.f, 0.f));
    EXPECT_EQ(mesh.vertices()[4], engine::Vector3(2.f, 0.5f, 0.f));
    // Scaled by 2, the last two points are (0, 1) and (2, 0.5), so x = 1 falls halfway between
    // them.
    EXPECT_NEAR(shape.RadiusAt(1.f), 0.75f, 1e-5f);
    std::vector<Vector2> point = {{0.f, 1.f}};
    BuildSilhouetteMesh(point, {0, 0}, mesh);
    EXPECT_EQ(mesh.vertexCount(), 0);
}

}  // namespace
}  // namespace games::woodturning
