/*
 * Drives the 3D physics through its public calls and checks what a game would observe: positions,
 * velocities, callbacks and query results. A test first makes a testing::World, then sets gravity
 * where it matters, builds objects with the small helpers below, advances time by frames or
 * seconds, and reads the state back. Gravity, layer rules and back-face queries are set through
 * static Physics calls, so the order of those calls within a test matters. Expected numbers are
 * worked out from the geometry and a fixed step of 0.02 s, with tolerances that leave room for the
 * solver.
 */
#include "engine/physics3d/physics3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics3d/world3d.h"
#include "engine/render/mesh.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Turns physics callbacks into a list a test can read after the run. Attach it to the object whose
// point of view is wanted: the zone and the ball of one overlap each keep their own log.
class ContactLog : public Behaviour {
public:
    ContactLog() = default;
    ContactLog(const ContactLog&) = default;
    // The comma runs both halves: the event is logged, then the whole collision is kept. Stay and
    // exit leave lastEnter alone, so contact data in it comes from the latest enter.
    void OnCollisionEnter(Collision& c) override { Add("enter", c.gameObject()), lastEnter = c; }
    void OnCollisionStay(Collision& c) override { Add("stay", c.gameObject()); }
    void OnCollisionExit(Collision& c) override { Add("exit", c.gameObject()); }
    void OnTriggerEnter(Collider* o) override { Add("tenter", o->gameObject()); }
    void OnTriggerStay(Collider* o) override { Add("tstay", o->gameObject()); }
    void OnTriggerExit(Collider* o) override { Add("texit", o->gameObject()); }

    struct Event {
        std::string kind;
        int step;
        std::string other;
    };
    // Kept in arrival order, so front() is the first thing that happened. Check a count before
    // calling it, since the list is empty until a callback arrives.
    std::vector<Event> events;
    Collision lastEnter;
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind;
        return n;
    }

private:
    void Add(const char* kind, GameObject* other) {
        // Times are turned into step numbers so that tests can compare them exactly. Rounding is
        // needed because a float quotient such as 0.06 / 0.02 may fall just under 3, and
        // truncation would then give two neighbouring steps the same number.
        int step = static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime()));
        // A missing other object is logged with an empty name instead of being dereferenced.
        events.push_back({kind, step, other ? other->name : ""});
    }
};

// Makes a dynamic sphere. Tests that compute speeds from impulses count on its body having mass 1
// unless they set another.
GameObject* Ball(const char* name, Vector3 at, float radius) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    go->AddComponent<Rigidbody>();
    return go;
}

// Makes a box with a collider but no Rigidbody, so it stands still as scenery. Tests that need it
// to move add the body themselves.
GameObject* Block(const char* name, Vector3 at, Vector3 size) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

TEST(Physics3D, BallFallsAndRestsOnBoxAtEverySize) {
    // Lengths and gravity scale together, so the fall takes the same time at every size and one
    // set of limits, multiplied by unit, fits all three. The ball's underside drops 2.5 units,
    // which takes about 0.71 s and ends at about 7 units per second, above the 5 asked for below.
    for (float unit : {0.001f, 1.f, 300.f}) {
        SCOPED_TRACE(unit);
        testing::World world;
        Physics::SetGravity(Vector3(0, -9.81f * unit, 0));
        auto* ball = Ball("ball", Vector3(0, 3 * unit, 0), 0.5f * unit);
        auto* log = ball->AddComponent<ContactLog>();
        // The box is centred half its height below zero, which puts its top face at y = 0. A
        // resting ball's centre is therefore at exactly its radius.
        Block("ground", Vector3(0, -0.5f * unit, 0), Vector3(10, 1, 10) * unit);
        world.RunFor(4.f);
        EXPECT_NEAR(ball->transform()->position().y, 0.5f * unit, 0.02f * unit);
        EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().magnitude(), 0.f, 0.01f * unit);
        // ASSERT rather than EXPECT: the next line reads front(), which is undefined on an empty
        // list. The contact count guards GetContact(0) in the same way.
        ASSERT_GE(log->Count("enter"), 1);
        EXPECT_EQ(log->events.front().other, "ground");
        ASSERT_GE(log->lastEnter.contactCount(), 1);
        // The normal is seen from the ball, pointing from the ground up towards it. The positive
        // relative velocity on the next line has the same sense, though the ball itself was moving
        // down.
        EXPECT_NEAR(log->lastEnter.GetContact(0).normal.y, 1.f, 1e-2f);
        EXPECT_GT(log->lastEnter.relativeVelocity.y, 5.f * unit);
        EXPECT_GT(log->Count("stay"), 30);
    }
}

// The fault: a body whose only collider was switched off kept colliding with that collider's freed
// shape until the next step, so changing the body before it (its constraints, its kinematic flag)
// reached freed memory.
TEST(Physics3D, ABodyChangedAfterItsOnlyColliderWentIsSafeAndGetsItBack) {
    testing::World world;
    Physics::SetGravity(Vector3(0, -9.81f, 0));
    GameObject* ball = Ball("ball", Vector3(0, 2.f, 0), 0.5f);
    Block("ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    // A step has to run first so that the body has taken part in the simulation with its collider.
    // After 0.2 s the ball has dropped only about 0.2 and is still in the air.
    world.RunFor(0.2f);
    auto* body = ball->GetComponent<Rigidbody>();
    auto* collider = ball->GetComponent<SphereCollider>();
    collider->SetEnabled(false);
    // These three calls must follow the disabling with no step in between; a step here would
    // refresh the body and the case would no longer be exercised.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    body->SetIsKinematic(true);
    body->SetIsKinematic(false);
    // Steps the body while it has no collider at all. Even an unbroken fall of 0.4 s covers only
    // about 0.8, from 2 to 1.2, so the collider returns before the ball could pass the ground.
    world.RunFor(0.2f);
    collider->SetEnabled(true);
    world.RunFor(3.f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f) << "rests on the ground with its collider back";
}

TEST(Physics3D, TriggerSendsEnterStayEveryStepAndExit) {
    testing::World world;
    Physics::SetGravity(Vector3::zero);
    auto* zone = Block("zone", Vector3::zero, Vector3(2, 2, 2));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* ball = Ball("ball", Vector3(-3, 0, 0), 0.25f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    // At 2 units per second the ball touches the zone when its centre reaches -1.25, after about
    // 0.88 s, and leaves it at 1.25, after about 2.13 s. The 3.5 s run covers the whole crossing.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(2, 0, 0));
    world.RunFor(3.5f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 2.f, 1e-3f);  // a trigger does not push
    EXPECT_EQ(zoneLog->Count("tenter"), 1);
    EXPECT_EQ(zoneLog->Count("texit"), 1);
    EXPECT_EQ(ballLog->Count("tenter"), 1);
    // The -1 marks an event not seen. If no exit came, the ASSERT on exit below fails before the
    // stay count is compared.
    int enter = -1, exit = -1;
    std::vector<int> stays;
    for (auto& e : zoneLog->events) {
        if (e.kind == "tenter") enter = e.step;
        if (e.kind == "texit") exit = e.step;
        if (e.kind == "tstay") stays.push_back(e.step);
    }
    ASSERT_GT(exit, enter + 10);
    // One stay for each step strictly between the two events, none on the enter or exit step
    // itself. With enter at step 44 and exit at 107 there would be 62 stays, numbered 45 to 106.
    ASSERT_EQ(static_cast<int>(stays.size()), exit - enter - 1);
    for (size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], enter + 1 + static_cast<int>(i));

    // Resting inside a static trigger: stay keeps coming while the body sleeps; disabling sends no exit.
    ball->transform()->SetPosition(Vector3::zero);
    // Without this the ball would keep its 2 units per second, drift out of the zone and never
    // fall asleep.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    world.RunFor(4.f);
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    int before = zoneLog->Count("tstay");
    world.RunFor(0.2f);
    // 0.2 s holds ten fixed steps of 0.02 s, and a sleeping body must still get one stay in each.
    EXPECT_EQ(zoneLog->Count("tstay"), before + 10);
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    world.RunFor(0.2f);
    // The single exit is the one from the earlier crossing; the second overlap ended by disabling
    // the collider and adds none.
    EXPECT_EQ(zoneLog->Count("texit"), 1);
}

TEST(Physics3D, ForceModes) {
    testing::World world;
    Physics::SetGravity(Vector3::zero);
    struct Case {
        ForceMode mode;
        float atOnce, afterStep;  // velocity x for a push of 10 on a body of mass 2
    };
    const float dt = Time::fixedDeltaTime();
    // Mass 2 tells the modes apart. Impulse gives 10 / 2 = 5 and VelocityChange ignores mass and
    // gives 10, both at once. Force and Acceleration wait for a step: with dt = 0.02 they give 0.1
    // and 0.2.
    for (Case c : {Case{ForceMode::Impulse, 5, 5}, Case{ForceMode::VelocityChange, 10, 10},
                   Case{ForceMode::Force, 0, 10 * dt / 2}, Case{ForceMode::Acceleration, 0, 10 * dt}}) {
        SCOPED_TRACE(int(c.mode));
        // All four balls live in one world, so the mode's number is used to space them 10 apart
        // and keep them from touching.
        auto* ball = Ball("ball", Vector3(0, 10.f * int(c.mode), 0), 0.5f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetMass(2);
        rb->AddForce(Vector3(10, 0, 0), c.mode);
        EXPECT_NEAR(rb->velocity().x, c.atOnce, 1e-4f);
        // Runs 25 steps, not one, to show that a push lasts a single step. If Force stayed
        // applied, the velocity would reach 2.5 instead of 0.1.
        world.RunFor(0.5f);
        EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-4f);
    }
}

TEST(Physics3D, HingeMotorTurnsAFlipper) {
    testing::World world;
    Physics::SetGravity(Vector3::zero);
    auto* flipper = Block("flipper", Vector3(1, 0, 0), Vector3(2, 0.2f, 0.2f));
    auto* rb = flipper->AddComponent<Rigidbody>();
    auto* hinge = flipper->AddComponent<HingeJoint>();
    // The anchor is in the flipper's own space. The box is 2 long and centred at x = 1, so its
    // left end, and with it the pivot, lies at the world origin.
    hinge->SetAnchor(Vector3(-1, 0, 0));
    hinge->SetAxis(Vector3(0, 0, 1));
    hinge->SetMotor({90, 1000, false});
    hinge->SetUseMotor(true);
    world.RunFor(0.5f);
    // Half a second at 90 degrees per second about z, turning around the pinned end.
    float turned = Vector3::SignedAngle(Vector3::right, flipper->transform()->right(), Vector3::forward);
    // Magnitudes are compared because the test does not fix which way a positive motor speed
    // turns. The angular velocity check further down takes its sign from the turn actually
    // measured, so the two must still agree.
    EXPECT_NEAR(std::fabs(turned), 45.f, 3.f);
    EXPECT_NEAR(std::fabs(hinge->velocity()), 90.f, 2.f);
    EXPECT_NEAR(std::fabs(hinge->angle()), 45.f, 3.f);
    Vector3 pivot = flipper->transform()->TransformPoint(Vector3(-1, 0, 0));
    EXPECT_NEAR(pivot.magnitude(), 0.f, 0.01f);
    EXPECT_NEAR(rb->angularVelocity().z * Mathf::Rad2Deg, turned > 0 ? 90.f : -90.f, 2.f);
    // Limits stop it.
    hinge->SetLimits({-30, 30, 0});
    // The flipper already stands near 45 degrees, outside the new range, and the motor is still
    // on. The joint has to bring it back to 30 and hold it there against the motor.
    hinge->SetUseLimits(true);
    world.RunFor(1.f);
    EXPECT_NEAR(std::fabs(hinge->angle()), 30.f, 2.f);
}

TEST(Physics3D, ConstraintBitsFreezeTheNamedAxes) {
    // Bits 2, 4 and 8 freeze movement along x, y and z; 16, 32 and 64 freeze rotation about them.
    // 54 is 2 + 4 + 16 + 32, leaving only movement along z and spin about z; 48 freezes rotation
    // about x and y, and 126 freezes everything.
    for (int bits : {2, 4, 8, 16, 32, 64, 54, 48, 126}) {
        SCOPED_TRACE(bits);
        testing::World world;
        auto* box = Block("box", Vector3::zero, Vector3::one);
        auto* rb = box->AddComponent<Rigidbody>();
        // Constraints go on before any motion is given, so velocities and impulses aimed at a
        // frozen axis have to be held back too.
        rb->SetConstraints(RigidbodyConstraints(bits));
        rb->SetVelocity(Vector3(1, 2, 3));
        rb->SetAngularVelocity(Vector3(1, 2, 3));
        rb->AddForce(Vector3(5, 5, 5), ForceMode::Impulse);
        rb->AddTorque(Vector3(1, 1, 1), ForceMode::Impulse);
        world.RunFor(0.5f);
        Vector3 p = box->transform()->position();
        Vector3 w = rb->angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            // Comparing two truth values tests both directions: a frozen axis must stay at zero
            // and a free one must have left it. For axis 1 the masks are 2 << 1 = 4 and 16 << 1 =
            // 32.
            EXPECT_EQ(std::fabs(p[axis]) < 1e-4f, (bits & (2 << axis)) != 0) << "position axis " << axis;
            EXPECT_EQ(std::fabs(w[axis]) < 1e-4f, (bits & (16 << axis)) != 0) << "rotation axis " << axis;
        }
    }
}

std::shared_ptr<Mesh> Quad() {
    // A 2x2 quad in the xy plane facing -z, uv 0..1 across it.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles share the diagonal from lower left to upper right. Index 0 is the upper-left
    // half and index 1 the lower-right half, which the ray test relies on.
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(Physics3D, RayOnAMeshColliderReportsTriangleAndUV) {
    testing::World world;
    auto* go = GameObject::Create("panel");
    go->transform()->SetPosition(Vector3(0, 0, 5));
    go->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* mc = go->AddComponent<MeshCollider>();
    auto mesh = Quad();
    mc->SetSharedMesh(mesh);
    RaycastHit hit;
    // Hits at world (1, -1) on a quad 4 wide: uv (0.75, 0.25), lower-right triangle (index 1).
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(1, -1, 0), Vector3::forward), hit, 100));
    EXPECT_EQ(hit.collider.get(), mc);
    EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);
    // World (-1.5, 1) is (-0.75, 0.5) on the unscaled quad. Mapping -1..1 to 0..1 gives uv (0.125,
    // 0.75), and the point lies above the diagonal, in triangle 0.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-1.5f, 1, 0), Vector3::forward), hit, 100));
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.textureCoord.x, 0.125f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    // The back face is not hit unless asked for.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 10), Vector3::back), hit, 100));
    Physics::SetQueriesHitBackfaces(true);
    EXPECT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 10), Vector3::back), hit, 100));
    // Put back to off so that the casts below run under the same setting as those above.
    Physics::SetQueriesHitBackfaces(false);
    // Editing the mesh rebuilds the collider at the next step.
    auto& v = mesh->verticesMutable();
    for (auto& p : v) p.z = 1;
    // Writing through verticesMutable is followed by this call to announce the change; the frames
    // after it give physics a step in which to rebuild.
    mesh->MarkModified();
    world.Frame();
    world.Frame();
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.5f, 0.5f, 0), Vector3::forward), hit, 100));
    // The vertices moved to local z = 1, which the scale of 2 doubles: 5 + 2 = 7. The last cast,
    // limited to 6, must fall short of that.
    EXPECT_NEAR(hit.distance, 7.f, 1e-3f);
    EXPECT_TRUE(mc->Raycast(Ray(Vector3(0.5f, 0.5f, 0), Vector3::forward), hit, 100));
    EXPECT_FALSE(mc->Raycast(Ray(Vector3(0.5f, 0.5f, 0), Vector3::forward), hit, 6));
}

TEST(Physics3D, QueriesHonourMasksTriggersAndStartInside) {
    testing::World world;
    auto* near = Block("near", Vector3(0, 0, 3), Vector3::one);
    near->SetLayer(8);
    Block("far", Vector3(0, 0, 6), Vector3::one);
    auto* trig = Block("trigger", Vector3(0, 0, 1.5f), Vector3(0.5f, 0.5f, 0.5f));
    trig->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Ray ray(Vector3::zero, Vector3::forward);
    // Along the ray the trigger spans z 1.25 to 1.75, near 2.5 to 3.5 and far 5.5 to 6.5. With
    // default arguments triggers are included, and the results are expected nearest first.
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "trigger");
    EXPECT_EQ(all[1].collider->gameObject()->name, "near");
    EXPECT_NEAR(all[1].distance, 2.5f, 1e-3f);
    RaycastHit hit;
    // The mask leaves out layer 8, which is near, and Ignore leaves out the trigger, so only far
    // remains. The next cast allows layer 0 but ends at 4, short of far's front face at 5.5.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~(1 << 8), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "far");
    EXPECT_FALSE(Physics::Raycast(ray, hit, 4, 1 << 0, QueryTriggerInteraction::Ignore));
    // A ray starting inside a box does not see that box.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 3), Vector3::forward), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "far");
    // The point 4.5 is exactly 1 away from the faces of both near and far, so a radius of 1.1
    // reaches both and 0.9 reaches neither.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 4.5f), 1.1f).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 4.5f), 0.9f).size(), 0u);
    // The query box lies wholly inside near. Overlap queries count that as a hit, unlike a ray
    // that starts inside.
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0, 3), Vector3(0.1f, 0.1f, 0.1f)).size(), 1u);
    // The sphere is 0.3 off centre, still in front of the box's face. It touches when its centre
    // is one radius short of z = 5.5, so the distance is 5.0 and not 5.5.
    ASSERT_TRUE(Physics::SphereCast(Ray(Vector3(0.3f, 0, 0), Vector3::forward), 0.5f, hit, 100, ~(1 << 8),
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "far");
    EXPECT_NEAR(hit.distance, 5.f, 0.02f);
    // The caller's buffer takes the nearest hits and no more.
    RaycastHit buffer[2];
    EXPECT_EQ(Physics::SphereCastNonAlloc(ray, 0.2f, buffer, 100, Physics::AllLayers, QueryTriggerInteraction::Collide),
              2);
    EXPECT_EQ(buffer[0].collider->gameObject()->name, "trigger");
    EXPECT_EQ(buffer[1].collider->gameObject()->name, "near");
    EXPECT_EQ(Physics::SphereCastNonAlloc(ray, 0.2f, std::span<RaycastHit>(buffer, 2), 100, ~(1 << 8),
                                          QueryTriggerInteraction::Ignore),
              1);
    EXPECT_EQ(buffer[0].collider->gameObject()->name, "far");
    EXPECT_NEAR(near->GetComponent<Collider>()->ClosestPoint(Vector3(0, 2, 3)).y, 0.5f, 1e-4f);
    EXPECT_NEAR(near->GetComponent<Collider>()->bounds().size().x, 1.f, 0.02f);
}

TEST(Physics3D, AKinematicBodyOfManyCollidersGainsAndLosesThemAndRaysFindTheRightOne) {
    testing::World world;
    auto* body = GameObject::Create("turntable");
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 40; ++i) {
        // Parented to the turntable and given no Rigidbody of their own, the balls contribute
        // their colliders to the one kinematic body.
        auto* b = GameObject::Create("ball" + std::to_string(i), body->transform());
        b->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 0, 5));
        b->AddComponent<SphereCollider>()->SetRadius(0.3f);
        balls.push_back(b);
    }
    world.RunFrames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(17, 0, 0), Vector3::forward), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "ball17");
    // One more collider joins between steps, one leaves; the body turns and the rays follow.
    auto* late = GameObject::Create("late", body->transform());
    late->transform()->SetLocalPosition(Vector3(50, 0, 5));
    late->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // Both the joining and the leaving happen without a step before the next two rays, so queries
    // must see such changes at once. The pointer in balls[3] is dead from here on.
    DestroyImmediate(balls[3]);
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(50, 0, 0), Vector3::forward), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "late");
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(3, 0, 0), Vector3::forward), hit, 10.f));
    body->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    world.RunFrames(2);
    // Turned a quarter: ball i stands at (5, 0, -i).
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(5, 0, -29.6f), Vector3::forward), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "ball29");
    EXPECT_NEAR(hit.point.z, -29.3f, 1e-2f);
}

TEST(Physics3D, LayerMatrixAndIgnoredPairs) {
    testing::World world;
    auto* ball = Ball("ball", Vector3(0, 2, 0), 0.5f);
    ball->SetLayer(9);
    auto* ground = Block("ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    Physics::IgnoreLayerCollision(9, 0);
    // Asked with the layers swapped, to show that the setting belongs to the pair and not to an
    // order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
    world.RunFor(1.f);
    EXPECT_LT(ball->transform()->position().y, -1.f);
    // The layer rule is lifted before the pair is ignored, so the second fall through the ground
    // can only come from IgnoreCollision.
    Physics::IgnoreLayerCollision(9, 0, false);
    Physics::IgnoreCollision(ball->GetComponent<Collider>(), ground->GetComponent<Collider>());
    ball->transform()->SetPosition(Vector3(0, 2, 0));
    // The ball still carries the speed of its last fall; moving it does not stand in for clearing
    // that, and each drop should start from rest.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    world.RunFor(1.f);
    EXPECT_LT(ball->transform()->position().y, -1.f);
    Physics::IgnoreCollision(ball->GetComponent<Collider>(), ground->GetComponent<Collider>(), false);
    ball->transform()->SetPosition(Vector3(0, 2, 0));
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    world.RunFor(2.f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST(Physics3D, KinematicMovePositionPushesAndClonesOwnTheirBodies) {
    testing::World world;
    Physics::SetGravity(Vector3::zero);
    auto* pusher = Block("pusher", Vector3(4, 0, 0), Vector3::one);
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    auto* ball = Ball("ball", Vector3(2, 0, 0), 0.5f);
    world.Frame();
    for (int i = 0; i < 40; ++i) {
        // Each step moves the pusher 0.1, so 40 steps take it from 4 to 0 at 5 units per second.
        // The gap to the ball is 1, closed after ten steps. At the end the pusher's left face is
        // at -0.5, which puts the ball's centre near -1 or beyond.
        kin->MovePosition(kin->position() - Vector3(0.1f, 0, 0));
        Physics::Simulate(Time::fixedDeltaTime());
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.f, 0.01f);
    EXPECT_LT(ball->transform()->position().x, -0.9f);
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().x, -1.f);

    GameObject* clone = Instantiate(ball, Vector3(0, 5, 0), Quaternion::identity);
    // The original is moving along -x. The clone must follow only the velocity given here: y goes
    // from 5 to 6 in a second while x stays 0, which would fail if the two shared a body.
    clone->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 1, 0));
    world.RunFor(1.f);
    EXPECT_NEAR(clone->transform()->position().y, 6.f, 0.02f);
    EXPECT_NEAR(clone->transform()->position().x, 0.f, 1e-3f);
    EXPECT_EQ(world.System<PhysicsWorld>().bodyCount(), 3u);
}

TEST(Physics3D, ExplosionSpringAndConstantForce) {
    testing::World world;
    Physics::SetGravity(Vector3::zero);
    auto* a = Ball("a", Vector3(2, 0, 0), 0.25f);
    auto* b = Ball("b", Vector3(-2, 0, 0), 0.25f);
    auto* far = Ball("far", Vector3(20, 0, 0), 0.25f);
    for (auto* go : {a, b, far})
        go->GetComponent<Rigidbody>()->AddExplosionForce(10, Vector3::zero, 5, 0, ForceMode::Impulse);
    EXPECT_GT(a->GetComponent<Rigidbody>()->velocity().x, 0.f);
    EXPECT_LT(b->GetComponent<Rigidbody>()->velocity().x, 0.f);
    // The 2 is measured to the ball's centre; measured to its surface, 1.75 away, the result would
    // be 6.5. The far ball is outside the radius of 5 and must get exactly nothing.
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().x, 6.f, 1e-3f);  // 10 × (1 − 2/5) on mass 1
    EXPECT_FLOAT_EQ(far->GetComponent<Rigidbody>()->velocity().x, 0.f);

    auto* anchor = Ball("anchor", Vector3(0, 10, 0), 0.1f);
    anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* bob = Ball("bob", Vector3(3, 10, 0), 0.1f);
    auto* spring = bob->AddComponent<SpringJoint>();
    spring->SetConnectedBody(anchor->GetComponent<Rigidbody>());
    spring->SetConnectedAnchor(Vector3::zero);
    spring->spring = 50;
    spring->damper = 5;
    world.RunFor(4.f);
    // The spring draws the two centres together. Each ball has radius 0.1, so they would stop 0.2
    // apart if bodies joined by the spring still collided with each other.
    EXPECT_NEAR((bob->transform()->position() - anchor->transform()->position()).magnitude(), 0.f, 0.05f);

    auto* pushed = Ball("pushed", Vector3(0, -10, 0), 0.25f);
    pushed->AddComponent<ConstantForce>()->force = Vector3(0, 0, 2);
    world.RunFor(1.f);
    EXPECT_NEAR(pushed->GetComponent<Rigidbody>()->velocity().z, 2.f, 0.05f);
}

// A chain of springs held by kinematic links pushes nothing into them: a link released after a long
// hold starts from rest under the springs' pull, without the held forces in one kick.
TEST(Physics3D, SpringsOnKinematicLinksLeaveNoKickWhenOneIsReleased) {
    testing::World world;
    Physics::SetGravity(Vector3::zero);
    // 54 freezes x and y movement and rotation about x and y, so the links can slide along z
    // without tipping over.
    const auto alongZ = static_cast<RigidbodyConstraints>(54);
    std::vector<Rigidbody*> links;
    for (int i = 0; i < 3; ++i) {
        auto* go = Block(i == 0   ? "pulled"
                         : i == 1 ? "held"
                                  : "anchor",
                         Vector3(0, 0.22f * (2 - i), 0), Vector3(2.6f, 0.22f, 1.08f));
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(40);
        // Only the first link is free; the middle one and the anchor are held until the test
        // releases the middle one.
        rb->SetIsKinematic(i > 0);
        rb->SetConstraints(alongZ);
        links.push_back(rb);
    }
    for (int i = 0; i < 2; ++i) {
        auto* spring = links[i]->gameObject()->AddComponent<SpringJoint>();
        spring->SetConnectedBody(links[i + 1]);
        spring->spring = 2800;
        spring->damper = 200;
    }
    links[0]->gameObject()->AddComponent<ConstantForce>()->force = Vector3(0, 0, -1000);
    world.RunFor(2.f);
    // The pulled link settles where the spring balances the constant force: 1000 / 2800, about
    // 0.357 along -z. This also shows that the spring is loaded before the release.
    EXPECT_NEAR(links[0]->transform()->position().z, -1000.f / 2800.f, 0.01f);
    links[1]->SetIsKinematic(false);
    // The spring's 1000 on 40 is 25 units a second a second: a few frames make about a unit a second,
    // not the fifty of two held seconds.
    float fastest = 0;
    for (int frame = 0; frame < 5; ++frame) {
        world.Frame();
        fastest = std::max(fastest, links[1]->velocity().magnitude());
    }
    EXPECT_LT(fastest, 3.f);
}

TEST(Physics3D, BouncinessAndContinuousDetection) {
    struct Case {
        float bounciness;
        bool bounces;
    };
    for (Case c : {Case{0.f, false}, Case{1.f, true}}) {
        SCOPED_TRACE(c.bounciness);
        testing::World world;
        auto material = std::make_shared<PhysicMaterial>();
        material->bounciness = c.bounciness;
        // Maximum makes the ball's bounciness of 1 count in full, whatever the ground's own value
        // is.
        material->bounceCombine = PhysicMaterialCombine::Maximum;
        auto* ball = Ball("ball", Vector3(0, 3, 0), 0.5f);
        ball->GetComponent<Collider>()->SetSharedMaterial(material);
        Block("ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
        float highest = 0;
        bool landed = false;
        for (int i = 0; i < 180; ++i) {
            world.Frame();
            float y = ball->transform()->position().y;
            if (y < 0.6f) landed = true;
            // Heights count only after the first landing; otherwise the starting height of 3 would
            // pass for a bounce.
            if (landed) highest = std::max(highest, y);
        }
        EXPECT_TRUE(landed);
        EXPECT_EQ(highest > 2.f, c.bounces) << highest;
    }
    // A small fast ball goes through a thin wall in one step unless its body is continuous.
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(int(mode));
        testing::World world;
        Physics::SetGravity(Vector3::zero);
        Block("wall", Vector3(0, 0, 5), Vector3(4, 4, 0.2f));
        auto* bullet = Ball("bullet", Vector3::zero, 0.1f);
        auto* rb = bullet->GetComponent<Rigidbody>();
        rb->SetCollisionDetectionMode(mode);
        // At 150 units per second a 0.02 s step covers 3 units. The ball overlaps the wall only
        // while its centre is between 4.8 and 5.2, and the discrete positions 3 and 6 step right
        // over that range.
        rb->SetVelocity(Vector3(0, 0, 150));
        world.RunFor(0.2f);
        EXPECT_EQ(bullet->transform()->position().z < 5.f, mode == CollisionDetectionMode::Continuous)
            << bullet->transform()->position().z;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A body switched off for a while and on again falls from where it is put, as a fresh one does.
TEST(Physics3D, BodySwitchedOffAcrossStepsFallsAgainWhenSwitchedOn) {
    testing::World w;
    GameObject* ball = Ball("ball", {0, 5, 0}, 0.1f);
    w.RunFrames(2);
    ball->SetActive(false);
    w.RunFrames(3);
    ball->SetActive(true);
    // Placed after the switch-on, so the body must take up the new position and still be awake to
    // fall from it.
    ball->transform()->SetPosition({1, 5, 0});
    w.RunFor(0.5f);
    // Gravity is not set here, so the test relies on the world starting with a downward pull.
    // Dropping more than 1 unit in half a second from rest takes more than 8 units per second
    // squared.
    EXPECT_LT(ball->transform()->position().y, 4.f);
}

}  // namespace
}  // namespace engine
