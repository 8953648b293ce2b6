/*
 * Drives both soft bodies through a testing::World, frame by frame or by calling Step directly,
 * and checks the vertex arrays as well as the mesh they are committed to. Most tests build their
 * toy with Toy, press it near the top, and compare current with rest positions through MaxOffset.
 * The cases cover denting and recovery, scale, volume, collisions, extreme numbers, late set-up
 * and cloning.
 */
#include "engine/softbody/soft_bodies.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/softbody/deformation.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Largest distance between vertices of the same index, or 0 for empty arrays. The second array
// must be at least as long as the first, as only the first one's size is checked.
float MaxOffset(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    float worst = 0.f;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, (a[i] - b[i]).magnitude());
    return worst;
}

bool AllFinite(const Mesh& m) {
    for (int i = 0; i < m.vertexCount(); ++i) {
        const Vector3 &p = m.vertices()[i], &n = m.normals()[i];
        // One sum tests three components, since a NaN or an infinity in one of them leaves the sum
        // non-finite; opposite infinities add up to NaN.
        if (!std::isfinite(p.x + p.y + p.z) || !std::isfinite(n.x + n.y + n.z)) return false;
        // A finite but collapsed normal, such as the zero vector, fails here.
        if (std::fabs(n.magnitude() - 1.f) > 1e-3f) return false;
    }
    return true;
}

// The vertex nearest to a local point.
int Nearest(const std::vector<Vector3>& v, Vector3 p) {
    // The array must not be empty, because index 0 is the starting answer. On a tie the lowest
    // index wins.
    int best = 0;
    for (int i = 1; i < static_cast<int>(v.size()); ++i)
        if ((v[i] - p).sqrMagnitude() < (v[best] - p).sqrMagnitude()) best = i;
    return best;
}

// Builds a sphere of radius 0.5 and adds the body last, so that its Awake already finds a filter
// with a mesh. Callers use the toy's arrays straight after this returns.
template <class Body>
Body* Toy(const char* name, Vector3 at = Vector3::zero, float scale = 1.f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(Vector3::one * scale);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Meshes::IcoSphere(0.5f, 3));
    go->AddComponent<MeshRenderer>();
    return go->AddComponent<Body>();
}

class SoftBodyTest : public ::testing::Test {
protected:
    testing::World world;
};

TEST_F(SoftBodyTest, SpringBodyDentsUnderAPressAndIsBackAtRestWithinTwoSeconds) {
    auto asset = Meshes::IcoSphere(0.5f, 3);
    // A copy, not a reference, so that the comparison at the end would notice a write to the
    // shared asset.
    const std::vector<Vector3> assetVertices = asset->vertices();
    GameObject* go = GameObject::Create("Squishy");
    go->AddComponent<MeshFilter>()->SetSharedMesh(asset);
    auto* toy = go->AddComponent<MeshDeformerScript>();
    ASSERT_TRUE(toy->ready());
    EXPECT_NE(toy->deformingMesh, asset);
    const int top = Nearest(toy->originalVertices, Vector3(0, 0.5f, 0));
    for (int i = 0; i < 10; ++i) {
        toy->AddDeformingForce(Vector3(0, 0.6f, 0), 10.f);  // just above the top, as the input presses
        world.Frame();
    }
    // Positive when the vertex has moved down, toward the centre. A press from below the surface
    // would give a negative value.
    const float dent = toy->originalVertices[top].y - toy->displacedVertices[top].y;
    EXPECT_GT(dent, 0.05f);
    EXPECT_LT(toy->deformingMesh->vertices()[top].y, 0.46f);  // the mesh itself shows it
    EXPECT_TRUE(AllFinite(*toy->deformingMesh));

    // The 120 frames are the two seconds of the test's name at 60 frames a second.
    EXPECT_TRUE(world.RunUntil([&] { return MaxOffset(toy->displacedVertices, toy->originalVertices) < 1e-3f; }, 120));
    EXPECT_NEAR(toy->deformingMesh->normals()[top].y, 1.f, 1e-2f);
    EXPECT_EQ(asset->vertices(), assetVertices);  // the shared asset never moved
}

TEST_F(SoftBodyTest, SpringBodyScaledUpKeepsItsSpringPeriod) {
    auto* small = Toy<MeshDeformerScript>("Small", Vector3(-2, 0, 0), 1.f);
    auto* large = Toy<MeshDeformerScript>("Large", Vector3(2, 0, 0), 2.f);
    // Both toys start stretched to 1.2 times their rest shape, which puts a top vertex at 0.6
    // instead of 0.5. The offsets are equal in local space, so the two must stay together on each
    // frame, not just end alike.
    for (auto* toy : {small, large}) {
        for (size_t i = 0; i < toy->displacedVertices.size(); ++i)
            toy->displacedVertices[i] = toy->originalVertices[i] * 1.2f;
    }
    for (int frame = 0; frame < 40; ++frame) {
        world.Frame();
        ASSERT_NEAR(MaxOffset(small->displacedVertices, large->displacedVertices), 0.f, 1e-5f) << frame;
    }
    EXPECT_FLOAT_EQ(large->uniformScale, 2.f);
}

TEST_F(SoftBodyTest, SpringBodyVertexAtThePressPointIsNotPushed) {
    auto* toy = Toy<MeshDeformerScript>("Squishy");
    world.Frame();  // a press reads the frame time
    const int top = Nearest(toy->originalVertices, Vector3(0, 0.5f, 0));
    const Vector3 at = toy->transform()->TransformPoint(toy->originalVertices[top]);
    toy->AddDeformingForce(at, 50.f);
    // A vertex at the press point has no direction to be pushed in, so its velocity must be
    // exactly zero. The vertex at the side is about 0.71 away and gets 50 * 3 / (1 + 0.5) = 100
    // times the frame time.
    EXPECT_EQ(toy->vertexVelocities[top], Vector3::zero);
    EXPECT_GT(toy->vertexVelocities[Nearest(toy->originalVertices, Vector3(0.5f, 0, 0))].magnitude(), 0.f);
}

TEST_F(SoftBodyTest, PressureBodyKeepsItsVolumeUnderAPressWhenAsked) {
    struct Case {
        bool preserveVolume;
        // The bound of 10 for the plain body allows a change of 1000 percent, so it hardly tests
        // anything; the check after the loop is the one that matters for that case.
        float within;  // worst relative volume change during the press
    } cases[] = {{true, 0.005f}, {false, 10.f}};
    float plainWorst = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preserveVolume);
        auto* toy = Toy<MeshPolygonDeformer>(c.preserveVolume ? "Kept" : "Plain");
        // Set after the body's set-up has run, which is early enough because Step reads the flag
        // each frame.
        toy->preserveVolume = c.preserveVolume;
        const float rest = toy->restVolume();
        // The volume of a sphere of radius 0.5 is about 0.524. The mesh has flat faces, hence the
        // tolerance.
        EXPECT_NEAR(rest, 4.f / 3.f * Mathf::PI * 0.125f, 0.01f);
        const auto triangles = toy->mesh->indexBuffer();
        float worst = 0.f;
        const int top = Nearest(toy->initialVertices, Vector3(0, 0.5f, 0));
        for (int i = 0; i < 60; ++i) {
            toy->ApplyPressureToPoint(Vector3(0, 0.55f, 0), 5.f);
            world.Frame();
            // Measured on the committed mesh after the frame, so it includes the volume
            // correction.
            float v = EnclosedVolume(toy->mesh->vertices(), triangles);
            worst = std::max(worst, std::fabs(v - rest) / rest);
        }
        EXPECT_GT(toy->initialVertices[top].y - toy->currentVertices[top].y, 0.05f);  // dented all the same
        EXPECT_LT(worst, c.within);
        if (!c.preserveVolume) plainWorst = worst;
        EXPECT_TRUE(AllFinite(*toy->mesh));
        // Released, it springs back to its rest shape.
        ASSERT_TRUE(world.RunUntil([&] { return MaxOffset(toy->currentVertices, toy->initialVertices) < 1e-3f; }, 180));
        // Both cases place their toy at the origin, so the finished one is switched off before the
        // next is made.
        toy->gameObject()->SetActive(false);
    }
    EXPECT_GT(plainWorst, 0.1f);  // the plain law swells the sides, so keeping the volume is doing something
}

TEST_F(SoftBodyTest, PressureBodyIsDentedByABodyFallingOnIt) {
    auto* toy = Toy<MeshPolygonDeformer>("Squishy");
    toy->fallForce = 40.f;
    // The collision callback needs a collider on the toy itself. This one keeps its radius of 0.5
    // while the mesh dents.
    toy->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* ball = GameObject::Create("Ball");
    // The ball's lowest point starts at 1.5 - 0.2 = 1.3, leaving a fall of 0.8 to the toy's top at
    // 0.5.
    ball->transform()->SetPosition(Vector3(0, 1.5f, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<Rigidbody>();
    ASSERT_TRUE(world.RunUntil([&] { return MaxOffset(toy->currentVertices, toy->initialVertices) > 0.01f; }, 120));
    EXPECT_TRUE(AllFinite(*toy->mesh));
}

TEST_F(SoftBodyTest, ExtremeInputLeavesEverythingFinite) {
    auto* spring = Toy<MeshDeformerScript>("Spring");
    auto* pressure = Toy<MeshPolygonDeformer>("Pressure", Vector3(3, 0, 0));
    pressure->preserveVolume = true;
    // With the factor 3 in Step this is a stiffness of 3e6, or about 1700 radians a second. A
    // single step of 1/60 s would cover some 29 radians and diverge, and with no damping nothing
    // would calm it.
    spring->springForce = 1e6f;
    spring->damping = 0.f;
    LogCapture log;
    // State carries over from one value to the next, so each later step starts from what the
    // earlier ones left. The presses take their time from Time::deltaTime, not from this dt.
    for (float dt : {1.f / 60.f, 1e6f, 1e30f, INFINITY, NAN, -1.f, 0.f}) {
        SCOPED_TRACE(dt);
        spring->AddDeformingForce(Vector3(0, 0.6f, 0), 1e9f);
        pressure->ApplyPressureToPoint(Vector3(3, 0.55f, 0), 1e9f);
        spring->Step(dt);
        pressure->Step(dt);
        ASSERT_TRUE(AllFinite(*spring->deformingMesh));
        ASSERT_TRUE(AllFinite(*pressure->mesh));
    }
    spring->AddDeformingForce(Vector3(NAN, 0, 0), 1.f);
    pressure->ApplyPressureToPoint(Vector3(0, 0, 0), INFINITY);
    // One warning from each body: the first press has a NaN point, the second an infinite size.
    EXPECT_EQ(log.Count("non-finite"), 2);
    // A toy squashed flat on x stops integrating rather than divide by its zero scale.
    spring->transform()->SetLocalScale(Vector3(0, 1, 1));
    world.RunFrames(3);
    EXPECT_TRUE(AllFinite(*spring->deformingMesh));
    // Arrays resized from outside are noticed and the shape starts again from rest.
    pressure->currentVertices.resize(3);
    // The frame's Step finds 3 current vertices against the full rest count, logs the error and
    // copies the rest shape back, which restores the length.
    world.Frame();
    EXPECT_TRUE(log.Contains("were resized"));
    EXPECT_EQ(pressure->currentVertices.size(), pressure->initialVertices.size());
}

TEST_F(SoftBodyTest, PressesBeforeSetUpAreLoggedAndACloneDeformsItsOwnMesh) {
    LogCapture log;
    GameObject* bare = GameObject::Create("Bare");
    auto* orphan = bare->AddComponent<MeshDeformerScript>();
    // Awake has already failed here for want of a filter, and Start has not run yet, so the press
    // must be refused.
    orphan->AddDeformingForce(Vector3::zero, 1.f);
    EXPECT_TRUE(log.Contains("[MeshDeformerScript] AddDeformingForce on 'Bare' before its mesh was set up"));
    world.Frame();  // Start finds no mesh either
    EXPECT_TRUE(log.Contains("has no mesh to deform"));
    EXPECT_FALSE(orphan->ready());

    // A filter given its mesh after the body was added: Start picks it up.
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<MeshFilter>();
    // Awake finds a filter without a mesh and gives up. The mesh arrives on the next line, before
    // the first frame runs Start.
    auto* lateBody = late->AddComponent<MeshPolygonDeformer>();
    late->GetComponent<MeshFilter>()->SetSharedMesh(Meshes::Disc(0.5f, 4));
    world.Frame();
    EXPECT_TRUE(lateBody->ready());

    auto* toy = Toy<MeshDeformerScript>("Squishy");
    GameObject* copy = Instantiate(toy->gameObject());
    auto* twin = copy->GetComponent<MeshDeformerScript>();
    ASSERT_TRUE(twin->ready());
    // The component's copy constructor copies the mesh pointer, so the clone has to run its own
    // set-up to get a different mesh.
    EXPECT_NE(twin->deformingMesh, toy->deformingMesh);
    for (int i = 0; i < 5; ++i) {
        twin->AddDeformingForce(Vector3(0, 0.6f, 0), 10.f);
        world.Frame();
    }
    EXPECT_GT(MaxOffset(twin->displacedVertices, twin->originalVertices), 0.01f);
    // The original was stepped in the same frames. Exact equality holds because a spring with no
    // offset and no velocity adds nothing.
    EXPECT_EQ(toy->deformingMesh->vertices(), toy->originalVertices);
}

}  // namespace
}  // namespace engine
