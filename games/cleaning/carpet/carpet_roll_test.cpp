// The carpet's roll: thickening, the roll frame, the bend for a progress, the swipe that unrolls it,
// the dust puff, the roll-up and the reset.
#include "games/cleaning/carpet/carpet_roll.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/testing/world.h"
#include "games/cleaning/carpet/carpet_art.h"

namespace games::carpet {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// A carpet of the given size lying in the xz plane, facing up.
struct Rig {
    GameObject* go = nullptr;
    CarpetRollOptimized* roll = nullptr;
};

// Builds the carpet inactive, so that Awake meets a finished set-up: Initialize reads the mesh,
// the thickness and rollFromMax once, and setting those later would not change the built mesh or
// frame. Set overrides the rig's own radius and thickness because it runs after them.
Rig MakeRoll(float width, float length, int cellsX, int cellsZ,
             const std::function<void(CarpetRollOptimized&)>& set = {}) {
    Rig r;
    r.go = GameObject::Create("Carpet");
    r.go->SetActive(false);
    r.go->AddComponent<engine::MeshFilter>()->SetSharedMesh(art::Sheet(width, length, cellsX, cellsZ, "Sheet"));
    r.go->AddComponent<engine::MeshRenderer>();
    r.roll = r.go->AddComponent<CarpetRollOptimized>();
    r.roll->rollRadius = 0.5f;
    r.roll->thickness = 0.02f;
    if (set) set(*r.roll);
    // Activation runs Awake, so the roll is initialized on return. Start needs a world frame.
    r.go->SetActive(true);
    return r;
}

TEST(CarpetRollOptimized, ThickeningAddsABackLayerAndWallsOnlyAlongOpenEdges) {
    // A 2 x 2 cell sheet: 9 vertices, 8 triangles, 8 open edges round its rim.
    auto sheet = art::Sheet(2.f, 2.f, 2, 2, "Sheet");
    // One recognisable value on all vertices shows that the back layer takes over the front's
    // coordinates and not the zeros used when the counts differ.
    sheet->SetUV(std::vector<Vector2>(9, Vector2(0.25f, 0.75f)));
    Mesh thick(*sheet);
    CarpetRollOptimized::CreateThickMesh(thick, 0.1f);
    ASSERT_EQ(thick.vertexCount(), 18);
    // Each layer has 8 triangles and each of the 8 rim edges adds 2, which makes 32.
    EXPECT_EQ(thick.triangles().size() / 3, 2u * 8u + 2u * 8u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(thick.vertices()[static_cast<size_t>(9 + i)],
                  sheet->vertices()[static_cast<size_t>(i)] - Vector3(0, 0.1f, 0));
        EXPECT_EQ(thick.uv()[static_cast<size_t>(9 + i)], Vector2(0.25f, 0.75f));
    }
    // The back layer's first triangle is the front's, reversed and moved to the back vertices.
    auto t = thick.triangles();
    auto front = sheet->triangles();
    // The front's 8 triangles fill indices 0 to 23, so the back layer starts at 24.
    EXPECT_EQ(t[24], front[0] + 9);
    EXPECT_EQ(t[25], front[2] + 9);
    EXPECT_EQ(t[26], front[1] + 9);

    // A closed tetrahedron gets its back layer and no walls.
    Mesh closed;
    closed.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    // Each of the six edges belongs to two faces, so none counts as open, and the 4 faces simply
    // double to 8.
    closed.SetTriangles(std::vector<int>{0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
    engine::LogCapture log;
    // The warning is logged only when the debug flag is passed.
    CarpetRollOptimized::CreateThickMesh(closed, 0.05f, true);
    EXPECT_EQ(closed.vertexCount(), 8);
    EXPECT_EQ(closed.triangles().size() / 3, 8u);
    EXPECT_TRUE(log.Contains("[CarpetRollOptimized] Mesh has no open edges. Forcing backface extrusion only."));
    // Without matching coordinates both layers get zeros.
    for (const Vector2& uv : closed.uv()) EXPECT_EQ(uv, Vector2::zero);

    // Both orders of the indices must give the same key, or an inner edge would be counted as two
    // open ones and get walls.
    EXPECT_EQ(Edge(7, 3), Edge(3, 7));
    EXPECT_EQ(Edge::Hash{}(Edge(3, 7)), static_cast<size_t>(7u ^ (3u << 16)));
}

TEST(CarpetRollOptimized, RollFrameFollowsTheLongAxisWithTheFrontNormal) {
    engine::testing::World world;
    struct Case {
        const char* what;
        float width, length;
        bool fromMax;
        Vector3 rollDir;
    };
    // The square covers the tie between x and z, and the last case covers the flipped direction,
    // which flips the width axis as well.
    const Case cases[] = {{"long along z", 2.f, 4.f, false, {0, 0, 1}},
                          {"long along x", 4.f, 2.f, false, {1, 0, 0}},
                          {"square rolls along x", 3.f, 3.f, false, {1, 0, 0}},
                          {"from the other end", 2.f, 4.f, true, {0, 0, -1}}};
    for (const Case& c : cases) {
        Rig r = MakeRoll(c.width, c.length, 4, 8, [&](CarpetRollOptimized& roll) { roll.rollFromMax = c.fromMax; });
        ASSERT_TRUE(r.roll->initialized) << c.what;
        EXPECT_EQ(r.roll->rollDir, c.rollDir) << c.what;
        // The thickened mesh's normals cancel front against back; the frame's normal is the front's.
        EXPECT_EQ(r.roll->normalDir, Vector3::up) << c.what;
        EXPECT_EQ(r.roll->axisAlongWidth, Vector3::Cross(Vector3::up, c.rollDir).normalized()) << c.what;
        EXPECT_EQ(r.roll->mesh->name, "Sheet_RuntimeCopy") << c.what;
        // The expected extent is the side that the carpet rolls along: the length for the z cases,
        // including the flipped one, and the width for the x cases.
        EXPECT_NEAR(r.roll->boundLength, c.fromMax || c.rollDir.z != 0 ? c.length : c.width, 1e-5f) << c.what;
    }
}

TEST(CarpetRollOptimized, ProgressIsClampedAndAFlatCarpetIsTheThickMeshButForTheFlare) {
    engine::testing::World world;
    // Forty cells over a length of 4 put the rows 0.1 apart, so one row falls in the middle of the
    // 0.2 flare zone and gets the full lift of 0.02.
    Rig r = MakeRoll(2.f, 4.f, 4, 40);
    world.Frame();
    r.roll->ApplyRoll(-0.5f);
    EXPECT_EQ(r.roll->progress, 0.f);
    // The pose for -0.5 is kept and compared with the pose for 0, so the clamp is checked on the
    // geometry as well as on the stored progress.
    std::vector<Vector3> rolled = r.roll->mesh->vertices();
    r.roll->ApplyRoll(0.f);
    EXPECT_EQ(r.roll->mesh->vertices(), rolled);
    r.roll->ApplyRoll(1.7f);
    EXPECT_EQ(r.roll->progress, 1.f);
    // The carpet's length times the default edgeFlareZoneRatio.
    const float zone = 4.f * 0.05f;
    for (int i = 0; i < r.roll->vertCount; ++i) {
        const Vector3& base = r.roll->baseVerts[static_cast<size_t>(i)];
        const Vector3& now = r.roll->mesh->vertices()[static_cast<size_t>(i)];
        float t = base.z - 2.f;  // distance past the roll front, which is at the far end
        // The zone's two ends are left to the other branch, since the sine is zero there and the
        // vertices rest in place.
        if (t > -zone && t < 0.f) {
            float lift = 0.02f * std::sin((zone + t) / zone * engine::Mathf::PI);
            EXPECT_NEAR(now.y - base.y, lift, 1e-5f) << i;
        } else {
            EXPECT_EQ(now, base) << i;
        }
    }
    // Rolled up the carpet winds round its near end with the outer turn at the roll radius.
    r.roll->ApplyRoll(0.f);
    // The highest point lies half a turn in, at about -0.01 + 0.5 * 0.973 = 0.477.
    float maxHeight = -1e9f, maxZ = -1e9f;
    for (const Vector3& v : r.roll->mesh->vertices()) maxHeight = std::max(maxHeight, v.y), maxZ = std::max(maxZ, v.z);
    // Half a turn in, the radius has shrunk toward 96 % of 0.5 (the roll's centre is the mesh's, 0.01 down).
    EXPECT_NEAR(maxHeight, -0.01f + 0.5f * (1.f - 0.04f * engine::Mathf::PI / 4.712389f), 5e-3f);
    // The coil sits at the near end, z = -2, and reaches at most about one radius beyond it.
    EXPECT_LT(maxZ, -2.f + 0.5f + 0.02f);
}

// Checks the rotation written out in ApplyRoll against the engine's quaternion, turned by the same
// angle about the same axis.
TEST(CarpetRollOptimized, RolledNormalsTurnWithTheSurface) {
    engine::testing::World world;
    Rig r = MakeRoll(2.f, 4.f, 2, 40);
    r.roll->ApplyRoll(0.3f);
    const auto& normals = r.roll->mesh->normals();
    float front = -2.f + 0.3f * 4.f;
    int checked = 0;
    for (int i = 0; i < r.roll->vertCount; ++i) {
        const Vector3& base = r.roll->baseVerts[static_cast<size_t>(i)];
        float t = base.z - front;
        if (t <= 0.f) continue;
        // The 2 is the default rollSmoothness, at which the angle is simply the distance over the
        // radius of 0.5.
        float theta = CarpetRollOptimized::SmoothRollTransition(t / 0.5f, 2.f);
        // -57.29578 turns radians into degrees and reverses the direction, matching the -θ in
        // ApplyRoll.
        engine::Quaternion q = engine::Quaternion::AngleAxis(theta * -57.29578f, r.roll->axisAlongWidth);
        Vector3 want = q * r.roll->baseNormals[static_cast<size_t>(i)];
        EXPECT_LT((normals[static_cast<size_t>(i)] - want).magnitude(), 1e-4f) << i;
        ++checked;
    }
    // Makes sure that the loop didn't skip its way to a pass: about 28 of the 41 rows lie past the
    // front, with 3 vertices each on two layers, so some 168 are compared.
    EXPECT_GT(checked, 100);
}

TEST(CarpetRollOptimized, SmoothTransitionBlendsOnlyBelowThreeRadians) {
    struct Case {
        float theta, s, want;
    };
    // With s = 0 the curve meets the plain angle at 0, 1.5 and 3, and from 3 on the angle passes
    // through. In the last case s = -1 is clamped to a full blend: u = 2/3 gives 20/27, times 3 is
    // 2.222.
    const Case cases[] = {{0.f, 0.f, 0.f},
                          {1.5f, 0.f, 1.5f},
                          {3.f, 0.f, 3.f},
                          {4.f, 0.f, 4.f},
                          {1.f, 1.f, 1.f},
                          {1.f, 2.f, 1.f},
                          {1.f, 0.5f, 1.f + 0.5f * (3.f * (7.f / 27.f) - 1.f)},
                          {2.f, -1.f, 3.f * (20.f / 27.f)}};
    for (const Case& c : cases)
        EXPECT_NEAR(CarpetRollOptimized::SmoothRollTransition(c.theta, c.s), c.want, 1e-5f) << c.theta << " " << c.s;
}

class CarpetSwipe : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        rig = MakeRoll(2.f, 4.f, 4, 40, [](CarpetRollOptimized& roll) { roll.enableDebugLogs = true; });
        // The dust has to be a child before the first frame, because Start looks for it there when
        // none was assigned.
        GameObject* dust = GameObject::Create("Dust", rig.go->transform());
        // Without this the system could play by itself, and the puff would not be the roll's
        // doing.
        dust->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
        world.Frame();
    }
    // Press, move and release each get a frame of their own, so Update sees the touch begin in one
    // frame and end in a later one.
    void Swipe(Vector2 from, Vector2 to) {
        world.input().PointerDown(0, from);
        world.Frame();
        world.input().PointerMove(0, (from + to) * 0.5f);
        world.Frame();
        world.input().PointerUp(0, to);
        world.Frame();
    }

    engine::testing::World world;
    engine::LogCapture log;
    Rig rig;
};

TEST_F(CarpetSwipe, OnlyAnUpwardSwipeLongerThanItIsWideUnrolls) {
    ASSERT_TRUE(rig.roll->dustParticle);
    EXPECT_NEAR(rig.roll->progress, 0.05f, 1e-6f);
    struct Case {
        const char* what;
        Vector2 delta;
        bool unrolls;
    };
    // The one swipe that unrolls comes last, because once an unroll is running the others would be
    // ignored for that reason alone. The first case sits exactly on the threshold, which is not
    // enough.
    const Case cases[] = {{"80 up is not enough", {0, 80}, false},
                          {"downward", {0, -300}, false},
                          {"200 up but 250 sideways", {250, 200}, false},
                          {"81 up and 10 sideways", {10, 81}, true}};
    for (const Case& c : cases) {
        Swipe({500, 600}, Vector2(500, 600) + c.delta);
        EXPECT_EQ(rig.roll->isUnrolling, c.unrolls) << c.what;
    }
    // A second swipe during the unroll, and after it, changes nothing.
    world.RunFor(0.5f);
    float during = rig.roll->progress;
    Swipe({500, 600}, {500, 1200});
    EXPECT_GT(rig.roll->progress, during);
    // Together with the 0.5 s above this passes the 1.5 s unroll.
    world.RunFor(1.2f);
    EXPECT_FALSE(rig.roll->isUnrolling);
    EXPECT_TRUE(rig.roll->hasRolledUp);
    EXPECT_EQ(rig.roll->progress, 1.f);
    Swipe({500, 600}, {500, 1200});
    EXPECT_FALSE(rig.roll->isUnrolling);
    // A single puff also shows that neither extra swipe started the unroll again.
    EXPECT_EQ(log.Count("[CarpetRollOptimized] Dust particle played at progress 0.85."), 1);
}

TEST_F(CarpetSwipe, RollingUpEndsRolledAndOnlyAResetReArmsTheSwipe) {
    // A reset before any unroll has finished changes nothing but the log.
    rig.roll->ResetRollState();
    EXPECT_TRUE(log.Contains("[CarpetRollOptimized] Reset skipped: carpet already rolled."));
    EXPECT_NEAR(rig.roll->progress, 0.05f, 1e-6f);

    rig.roll->StartUnrollAndDust();
    world.RunFor(1.6f);
    ASSERT_TRUE(rig.roll->hasRolledUp);
    int done = 0, started = 0;
    rig.roll->RollToComplete([&] { ++done; }, [&] { ++started; });
    // Checked before a frame has run: onStartRoll is called inside RollToComplete itself.
    EXPECT_EQ(started, 1);
    world.RunFor(0.5f);
    EXPECT_EQ(done, 0);
    EXPECT_GT(rig.roll->progress, 0.f);
    // The total is now 1.1 s, just past the one second that the roll-up takes.
    world.RunFor(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rig.roll->progress, 0.f);
    // Still rolled up as far as swipes go.
    Swipe({500, 600}, {500, 1200});
    EXPECT_FALSE(rig.roll->isUnrolling);
    rig.roll->ResetRollState();
    EXPECT_TRUE(log.Contains("[CarpetRollOptimized] Carpet reset to rolled state."));
    EXPECT_FALSE(rig.roll->hasRolledUp);
    Swipe({500, 600}, {500, 1200});
    EXPECT_TRUE(rig.roll->isUnrolling);
    world.RunFor(2.f);
    // The second unroll must not call the earlier roll-up's callback again.
    EXPECT_EQ(done, 1);
}

TEST(CarpetRollOptimized, WithoutAMeshTheComponentSwitchesItselfOff) {
    engine::testing::World world;
    engine::LogCapture log;
    GameObject* go = GameObject::Create("NoMesh");
    // Kept inactive until logging is on; Awake runs on activation, and its message would otherwise
    // be dropped.
    go->SetActive(false);
    auto* roll = go->AddComponent<CarpetRollOptimized>();
    roll->enableDebugLogs = true;
    go->SetActive(true);
    EXPECT_FALSE(roll->enabled());
    EXPECT_TRUE(log.Contains("[CarpetRollOptimized] Missing MeshFilter."));
    GameObject* empty = GameObject::Create("EmptyFilter");
    empty->SetActive(false);
    // Here the filter exists but has no mesh, which takes Initialize's second way out.
    empty->AddComponent<engine::MeshFilter>();
    auto* roll2 = empty->AddComponent<CarpetRollOptimized>();
    roll2->enableDebugLogs = true;
    empty->SetActive(true);
    EXPECT_FALSE(roll2->enabled());
    EXPECT_TRUE(log.Contains("[CarpetRollOptimized] MeshFilter.sharedMesh is null."));
    // Runs on for a few frames with both components switched off.
    world.RunFrames(3);
}

TEST(CarpetRollOptimized, FrameSteppedRollsEaseToTheirEnd) {
    engine::testing::World world;
    Rig r = MakeRoll(2.f, 4.f, 4, 20);
    world.Frame();
    r.roll->PlayUnroll(0.5f);
    world.RunFor(0.25f);
    // Half the time from 0.05 to 1 eases to about 0.525; the wide limits leave room for the frame
    // steps.
    EXPECT_GT(r.roll->progress, 0.3f);
    EXPECT_LT(r.roll->progress, 0.8f);
    world.RunFor(0.4f);
    EXPECT_EQ(r.roll->progress, 1.f);
    // Set by hand, because PlayUnroll doesn't touch the flag and the clearing by PlayRoll would
    // otherwise not show.
    r.roll->hasRolledUp = true;
    r.roll->PlayRoll(0.f);
    // No frame is needed in between: with a duration of 0 the routine reaches its end within the
    // call.
    EXPECT_EQ(r.roll->progress, 0.f);
    EXPECT_FALSE(r.roll->hasRolledUp);
}

}  // namespace
}  // namespace games::carpet
