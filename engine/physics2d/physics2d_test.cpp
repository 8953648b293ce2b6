/*
 * Exercises the 2D physics module end to end: falling and resting, triggers, forces, joints,
 * constraints, queries, layer filtering, shape changes and the sync between transforms and bodies.
 * Each test creates its own testing::World first, then builds objects in it with two small
 * helpers, advances time by frames or fixed steps, and compares poses, velocities or recorded
 * contacts with values worked out by hand. Contacts are observed through a behaviour that logs
 * callbacks against the fixed-step clock, so tests can check on which steps they arrived as well
 * as how many there were. Settings such as gravity and query switches are changed through static
 * calls, after the world exists.
 */
#include "engine/physics2d/physics2d.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics2d/world2d.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Records every contact callback it receives, by kind, with the fixed step it arrived in.
class ContactLog : public Behaviour {
public:
    // Has to be spelled out: declaring the copy constructor below stops the language from
    // supplying a default one.
    ContactLog() = default;
    ContactLog(const ContactLog&) = default;
    void OnCollisionEnter2D(Collision2D& c) override { Add("enter", c); }
    void OnCollisionStay2D(Collision2D& c) override { Add("stay", c); }
    void OnCollisionExit2D(Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(Collider2D* o) override {
        // A null collider is logged with an empty name, so the event still counts.
        events.push_back({"tenter", Step(), o ? o->gameObject()->name : ""});
    }
    void OnTriggerStay2D(Collider2D* o) override {
        events.push_back({"tstay", Step(), o ? o->gameObject()->name : ""});
    }
    void OnTriggerExit2D(Collider2D* o) override {
        events.push_back({"texit", Step(), o ? o->gameObject()->name : ""});
    }

    struct Event {
        std::string kind;
        int step;
        std::string other;
    };
    // In order of arrival, so front() is the first contact of the run and the steps never need
    // sorting.
    std::vector<Event> events;
    // Copy of the most recent enter only. It stays default-constructed until one arrives, so check
    // Count("enter") before reading it.
    Collision2D lastEnter;
    int Count(const std::string& kind) const {
        int n = 0;
        // The comparison binds tighter than +=, so each matching event adds 1 and the others add
        // 0.
        for (auto& e : events) n += e.kind == kind;
        return n;
    }

private:
    // Turns the fixed clock into a step index. Rounding matters: a quotient that comes out as
    // 2.9999 must give step 3, where truncation would give 2 and make two steps look like one.
    static int Step() { return static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime())); }
    void Add(const char* kind, Collision2D& c) {
        events.push_back({kind, Step(), c.gameObject() ? c.gameObject()->name : ""});
        // Wrapped in std::string because comparing two const char* values would compare addresses,
        // not text.
        if (std::string(kind) == "enter") lastEnter = c;
    }
};

// Builds a body with a circle collider. The body type is left at its default, which the falling
// tests rely on being moved by gravity.
GameObject* Ball(const char* name, Vector2 at, float radius) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(Vector3(at.x, at.y, 0));
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return go;
}

// Adds a collider but no Rigidbody2D, so the block stays put unless the caller adds one. The size
// is the full width and height: a block centred at y = -0.5 with height 1 has its top face at y =
// 0.
GameObject* Block(const char* name, Vector2 at, Vector2 size) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(Vector3(at.x, at.y, 0));
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
}

// A ball dropped on a box comes to rest on its top face at every size the games use.
TEST(Physics2D, BallFallsAndRestsOnBoxAtEverySize) {
    // Gravity, sizes and tolerances all scale with the unit, so the motion is the same at each
    // size: a drop of 2.5 units takes about 0.71 s and lands at about 7 units per second.
    for (float unit : {0.001f, 0.05f, 1.f, 300.f}) {
        SCOPED_TRACE(unit);
        testing::World world;
        Physics2D::SetGravity(Vector2(0, -9.81f * unit));
        auto* ball = Ball("ball", Vector2(0, 3 * unit), 0.5f * unit);
        auto* log = ball->AddComponent<ContactLog>();
        Block("ground", Vector2(0, -0.5f * unit), Vector2(10 * unit, 1 * unit));
        world.RunFor(4.f);
        auto* rb = ball->GetComponent<Rigidbody2D>();
        EXPECT_NEAR(ball->transform()->position().y, 0.5f * unit, 0.02f * unit);
        EXPECT_NEAR(rb->velocity().magnitude(), 0.f, 0.01f * unit);
        // Stops here when nothing was hit, since front() on an empty vector is undefined.
        ASSERT_GE(log->Count("enter"), 1);
        EXPECT_EQ(log->events.front().other, "ground");
        // Landing contact: normal points from the ground into the ball, impact speed reported.
        ASSERT_GE(log->lastEnter.contactCount(), 1);
        EXPECT_NEAR(log->lastEnter.GetContact(0).normal.y, 1.f, 1e-3f);
        // The sign shows the direction of the difference: the ground's velocity minus the ball's,
        // 0 - (-7), is about +7 units per second, well above the bound of 5.
        EXPECT_GT(log->lastEnter.relativeVelocity.y, 5.f * unit);
        EXPECT_GT(log->Count("stay"), 30);
    }
}

TEST(Physics2D, TriggerSendsEnterStayEveryStepAndExit) {
    testing::World world;
    Physics2D::SetGravity(Vector2::zero);
    auto* zone = Block("zone", Vector2(0, 0), Vector2(2, 2));
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // The zone spans x from -1 to 1, so with radius 0.25 the ball touches it at x = -1.25, after
    // 0.875 s at speed 2, and leaves at x = 1.25, after 2.125 s.
    auto* ball = Ball("ball", Vector2(-3, 0), 0.25f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    rb->SetVelocity(Vector2(2, 0));
    world.RunFor(3.5f);  // crosses the 2-unit zone (plus the ball) in about 1.25 s, then leaves
    EXPECT_EQ(zoneLog->Count("tenter"), 1);
    EXPECT_EQ(zoneLog->Count("texit"), 1);
    EXPECT_EQ(ballLog->Count("tenter"), 1);
    EXPECT_EQ(zoneLog->Count("enter"), 0);
    // Stay on every step between enter and exit, none outside.
    int enter = -1, exit = -1;
    std::vector<int> stays;
    for (auto& e : zoneLog->events) {
        if (e.kind == "tenter") enter = e.step;
        if (e.kind == "texit") exit = e.step;
        if (e.kind == "tstay") stays.push_back(e.step);
    }
    // Also fails when no exit was logged, because exit would still be -1.
    ASSERT_GT(exit, enter + 10);
    // The enter and exit steps carry no stay of their own. Entering on step 44 and leaving on step
    // 107 would need 62 stays, on steps 45 to 106.
    ASSERT_EQ(static_cast<int>(stays.size()), exit - enter - 1);
    // With the count already right, matching each index rules out a skipped step hidden by a
    // doubled one.
    for (size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], enter + 1 + static_cast<int>(i));
}

TEST(Physics2D, RestingOverlapOfKinematicTriggersStaysEveryStep) {
    testing::World world;
    auto* a = Block("a", Vector2(0, 0), Vector2(1, 1));
    a->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    a->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* log = a->AddComponent<ContactLog>();
    // Block a ends at x = 0.5 and this one starts at x = 0, so they overlap by half a unit without
    // either moving.
    auto* b = Block("b", Vector2(0.5f, 0), Vector2(1, 1));
    b->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    b->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    world.RunFor(1.f);
    EXPECT_EQ(log->Count("tenter"), 1);
    EXPECT_EQ(log->Count("tstay"), 49);  // 50 steps in a second, stay from the second one on
    // Moving the other piece away by its transform ends the overlap.
    b->transform()->SetPosition(Vector3(5, 0, 0));
    // Frames and fixed steps run on separate clocks, so two frames are given for the step that
    // notices the move.
    world.Frame();
    world.Frame();
    EXPECT_EQ(log->Count("texit"), 1);
}

TEST(Physics2D, DisablingAColliderSendsNoExit) {
    testing::World world;
    Physics2D::SetGravity(Vector2::zero);
    auto* zone = Block("zone", Vector2(0, 0), Vector2(2, 2));
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<ContactLog>();
    auto* ball = Ball("ball", Vector2(0, 0), 0.25f);
    world.RunFor(0.2f);
    ASSERT_EQ(log->Count("tenter"), 1);
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    world.RunFor(0.2f);
    EXPECT_EQ(log->Count("texit"), 0);
    // Taken after the collider has been off for 0.2 s; an unchanged count after another 0.2 s
    // shows that stays have stopped as well.
    int stays = log->Count("tstay");
    world.RunFor(0.2f);
    EXPECT_EQ(log->Count("tstay"), stays);
    // Enabled again: a fresh enter.
    ball->GetComponent<CircleCollider2D>()->SetEnabled(true);
    world.RunFor(0.1f);
    // Counts over the whole test: one enter from the start and one from enabling the collider
    // again.
    EXPECT_EQ(log->Count("tenter"), 2);
}

// Force mode adds F·dt of momentum over one step; impulse mode adds J at once.
TEST(Physics2D, ImpulseVersusForceAppliedOnce) {
    testing::World world;
    Physics2D::SetGravity(Vector2::zero);
    auto* a = Ball("a", Vector2(0, 0), 0.5f);
    // Five units above the other ball, which moves only along x, so the two never touch and
    // disturb the speeds.
    auto* b = Ball("b", Vector2(0, 5), 0.5f);
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rb = b->GetComponent<Rigidbody2D>();
    ra->SetMass(2);
    rb->SetMass(2);
    ra->AddForce(Vector2(10, 0), ForceMode2D::Impulse);
    EXPECT_NEAR(ra->velocity().x, 5.f, 1e-4f);  // at once, before any step
    rb->AddForce(Vector2(10, 0), ForceMode2D::Force);
    // A force is held until the next step, so the velocity has not changed yet.
    EXPECT_NEAR(rb->velocity().x, 0.f, 1e-6f);
    world.RunFor(1.f);
    EXPECT_NEAR(ra->velocity().x, 5.f, 1e-3f);
    // 10 · 0.02 / 2 = 0.1 with a 0.02 s step. Were the force kept for the whole second, the speed
    // would reach 5 instead, so this also shows it is used up after one step.
    EXPECT_NEAR(rb->velocity().x, 10.f * Time::fixedDeltaTime() / 2.f, 1e-4f);
}

TEST(Physics2D, AngularVelocityIsInDegreesPerSecond) {
    testing::World world;
    Physics2D::SetGravity(Vector2::zero);
    auto* wheel = Ball("wheel", Vector2(0, 0), 0.5f);
    auto* rb = wheel->GetComponent<Rigidbody2D>();
    // Any angular drag would slow the wheel, and both the speed and the angle would fall short of
    // 90.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    world.RunFor(1.f);
    EXPECT_NEAR(rb->angularVelocity(), 90.f, 1e-3f);
    // One 0.02 s step turns the wheel by 1.8 degrees, so a tolerance of 0.5 catches a single step
    // too many or too few.
    EXPECT_NEAR(rb->rotation(), 90.f, 0.5f);
    EXPECT_NEAR(wheel->transform()->eulerAngles().z, 90.f, 0.5f);
}

TEST(Physics2D, HingeMotorTurnsAFlipperWithinItsLimits) {
    testing::World world;
    auto* flipper = Block("flipper", Vector2(1, 0), Vector2(2, 0.2f));
    flipper->AddComponent<Rigidbody2D>();
    auto* hinge = flipper->AddComponent<HingeJoint2D>();
    // The block is centred at x = 1 and is 2 wide, so local (-1, 0) lies on the world origin. The
    // pivot checks below depend on that.
    hinge->SetAnchor(Vector2(-1, 0));  // pivot at the flipper's left end, fixed in the world
    hinge->SetMotor({-360, 10000});
    hinge->SetUseMotor(true);
    hinge->SetLimits({-45, 45});
    hinge->SetUseLimits(true);
    // At 360 degrees per second the 45 degree limit is reached in about an eighth of a second; the
    // rest of the run shows that the motor cannot push past it.
    world.RunFor(1.f);
    // A negative joint speed turns the flipper anticlockwise until the limit.
    EXPECT_NEAR(flipper->GetComponent<Rigidbody2D>()->rotation(), 45.f, 1.5f);
    // The joint angle has the opposite sign to the body's rotation: +45 on the body reads as -45
    // here.
    EXPECT_NEAR(hinge->jointAngle(), -45.f, 1.5f);
    Vector3 pivot = flipper->transform()->TransformPoint(Vector3(-1, 0, 0));
    EXPECT_NEAR(pivot.x, 0.f, 0.01f);
    EXPECT_NEAR(pivot.y, 0.f, 0.01f);
    // Reversed, it swings down to the other limit.
    hinge->SetMotor({360, 10000});
    world.RunFor(1.f);
    EXPECT_NEAR(flipper->GetComponent<Rigidbody2D>()->rotation(), -45.f, 1.5f);
}

TEST(Physics2D, ConstraintsFreezeTheNamedAxes) {
    struct Case {
        RigidbodyConstraints2D constraints;
        bool x, y, rot;
    };
    for (Case c : {Case{RigidbodyConstraints2D::FreezePositionX, true, false, false},
                   Case{RigidbodyConstraints2D::FreezePositionY, false, true, false},
                   Case{RigidbodyConstraints2D::FreezeRotation, false, false, true},
                   Case{RigidbodyConstraints2D::FreezeAll, true, true, true}}) {
        SCOPED_TRACE(int(c.constraints));
        testing::World world;
        auto* box = Block("box", Vector2(0, 0), Vector2(1, 1));
        auto* rb = box->AddComponent<Rigidbody2D>();
        rb->SetConstraints(c.constraints);
        // Gravity stays on. At 9.81 the free y axis rises 1.5 in half a second and loses about 1.2
        // of it, ending clearly off zero. A run of about 0.6 s would bring it back to its start
        // and make it look frozen.
        rb->SetVelocity(Vector2(3, 3));
        rb->AddTorque(5, ForceMode2D::Impulse);
        world.RunFor(0.5f);
        Vector3 p = box->transform()->position();
        // Comparing two booleans tests both directions: a frozen axis must stay at zero and a free
        // one must have moved.
        EXPECT_EQ(std::fabs(p.x) < 1e-4f, c.x);
        EXPECT_EQ(std::fabs(p.y) < 1e-4f, c.y);
        EXPECT_EQ(std::fabs(rb->rotation()) < 1e-3f, c.rot);
    }
}

TEST(Physics2D, BoxCastStartingInsideAColliderFollowsTheSwitch) {
    testing::World world;
    Block("inner", Vector2(0, 0), Vector2(2, 2));
    Block("outer", Vector2(0, 6), Vector2(2, 2));
    EXPECT_TRUE(Physics2D::queriesStartInColliders());
    // No step has run since the blocks were made, so queries must find new colliders without
    // waiting for the simulation.
    RaycastHit2D hit = Physics2D::BoxCast(Vector2(0, 0), Vector2(0.5f, 0.5f), 0, Vector2(0, 1), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "inner");
    EXPECT_FLOAT_EQ(hit.distance, 0);

    Physics2D::SetQueriesStartInColliders(false);
    hit = Physics2D::BoxCast(Vector2(0, 0), Vector2(0.5f, 0.5f), 0, Vector2(0, 1), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "outer");
    // The outer block's lower face is at 6 - 1 = 5, and the cast box's leading face is 0.25 ahead
    // of its centre, so the centre travels 4.75.
    EXPECT_NEAR(hit.distance, 6 - 1 - 0.25f, 0.02f);
    EXPECT_NEAR(hit.point.y, 5.f, 0.02f);
    EXPECT_NEAR(hit.normal.y, -1.f, 1e-3f);
    // The centroid is the centre of the cast box at the hit. The cast starts at y = 0 and goes
    // straight up, so its y equals the distance.
    EXPECT_NEAR(hit.centroid.y, hit.distance, 1e-4f);
    // Rays follow the same switch.
    EXPECT_EQ(Physics2D::Raycast(Vector2(0, 0), Vector2(0, 1)).collider->gameObject()->name, "outer");
    Physics2D::SetQueriesStartInColliders(true);
    EXPECT_EQ(Physics2D::Raycast(Vector2(0, 0), Vector2(0, 1)).collider->gameObject()->name, "inner");
}

TEST(Physics2D, QueriesHonourLayerMasksTriggersAndOrder) {
    testing::World world;
    // Along the x axis the trigger covers 1.25 to 1.75, this block 2.5 to 3.5 and the far one 5.5
    // to 6.5. The trigger is created last but must come first in the results, which are ordered by
    // distance.
    auto* near = Block("near", Vector2(3, 0), Vector2(1, 1));
    near->SetLayer(8);
    Block("far", Vector2(6, 0), Vector2(1, 1));
    auto* trig = Block("trigger", Vector2(1.5f, 0), Vector2(0.5f, 0.5f));
    trig->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto all = Physics2D::RaycastAll(Vector2(0, 0), Vector2(1, 0));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "trigger");
    EXPECT_EQ(all[1].collider->gameObject()->name, "near");
    EXPECT_NEAR(all[1].distance, 2.5f, 1e-3f);
    // The mask clears bit 8 only, which hides the near block and keeps the default layer 0.
    EXPECT_EQ(Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 100, ~(1 << 8)).collider->gameObject()->name, "trigger");
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 100, ~(1 << 8)).collider->gameObject()->name, "far");
    // Nothing is left to hit: triggers are off, the near block is not on layer 0, and the far one
    // begins at 5.5, beyond the length of 4.
    EXPECT_FALSE(Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 4, 1 << 0));
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(3.2f, 0.2f)), near->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(3.2f, 0.2f), 1 << 0), nullptr);
    // The circle reaches from 3.4 to 5.6, just past the facing sides at 3.5 and 5.5.
    EXPECT_EQ(Physics2D::OverlapCircleAll(Vector2(4.5f, 0), 1.1f).size(), 2u);
    // Turned by 45 degrees, the unit box reaches 0.707 each way, from about 3.79 to 5.21, and
    // misses both blocks.
    EXPECT_EQ(Physics2D::OverlapBox(Vector2(4.5f, 0), Vector2(1, 1), 45), nullptr);
    RaycastHit2D c = Physics2D::CircleCast(Vector2(3, 5), 0.5f, Vector2(0, -1), 10);
    ASSERT_TRUE(c);
    // From y = 5 down to the block's top at 0.5, less the circle's radius of 0.5, leaves 4.
    EXPECT_NEAR(c.distance, 4.f, 0.02f);
}

TEST(Physics2D, LayerCollisionMatrixLetsBodiesPass) {
    testing::World world;
    auto* ball = Ball("ball", Vector2(0, 2), 0.5f);
    ball->SetLayer(9);
    Block("ground", Vector2(0, -0.5f), Vector2(10, 1));
    Physics2D::IgnoreLayerCollision(9, 0);
    // Set as (9, 0) and read as (0, 9): the order of the two layers must not matter.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 9));
    world.RunFor(1.f);
    EXPECT_LT(ball->transform()->position().y, -1.f);
    // Back on: collides again from the next step on.
    Physics2D::IgnoreLayerCollision(9, 0, false);
    ball->transform()->SetPosition(Vector3(0, 2, 0));
    // Setting the position leaves the speed gained in the fall, so it is cleared to make this a
    // fresh drop.
    ball->GetComponent<Rigidbody2D>()->SetVelocity(Vector2::zero);
    world.RunFor(2.f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST(Physics2D, ColliderChangesAtRunTimeRebuildTheShape) {
    testing::World world;
    auto* ball = Ball("ball", Vector2(0, 2), 0.5f);
    Block("ground", Vector2(0, -0.5f), Vector2(10, 1));
    world.RunFor(2.f);
    ASSERT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    auto* circle = ball->GetComponent<CircleCollider2D>();
    circle->SetRadius(1);
    world.RunFor(1.f);
    // The larger circle starts half a unit deep in the ground and must be pushed out until its
    // centre is one radius above it.
    EXPECT_NEAR(ball->transform()->position().y, 1.f, 0.03f);
    circle->SetOffset(Vector2(0, -1));
    world.RunFor(1.f);
    // The circle's centre rests at y = 1 and lies one unit below the object, which puts the object
    // at 2.
    EXPECT_NEAR(ball->transform()->position().y, 2.f, 0.05f);
    ball->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    world.RunFor(2.f);
    // Scale applies to the offset as well as the radius: 0.5 + 0.5 = 1.
    EXPECT_NEAR(ball->transform()->position().y, 1.f, 0.05f);
    EXPECT_NEAR(circle->bounds().size().x, 1.f, 0.03f);
}

TEST(Physics2D, MovedTransformTeleportsAndMovePositionSweeps) {
    testing::World world;
    Physics2D::SetGravity(Vector2::zero);
    auto* pusher = Block("pusher", Vector2(0, 0), Vector2(1, 1));
    auto* kin = pusher->AddComponent<Rigidbody2D>();
    kin->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = Ball("box", Vector2(2, 0), 0.5f);
    // A teleport straight through the ball does not push it; the body reads the new pose at once.
    pusher->transform()->SetPosition(Vector3(4, 0, 0));
    EXPECT_NEAR(kin->position().x, 4.f, 1e-4f);
    world.RunFor(0.2f);
    EXPECT_NEAR(box->transform()->position().x, 2.f, 1e-3f);
    EXPECT_NEAR(kin->position().x, 4.f, 1e-4f);
    // Sweeping back through it, one step at a time, pushes it along.
    pusher->transform()->SetPosition(Vector3(5, 0, 0));
    // Fifty moves of 0.1 carry the pusher from x = 5 to 0. Calling Simulate directly gives exactly
    // one step per move, and each target is built from the position the previous step reached.
    for (int i = 0; i < 50; ++i) {
        kin->MovePosition(kin->position() - Vector2(0.1f, 0));
        Physics2D::Simulate(Time::fixedDeltaTime());
    }
    EXPECT_NEAR(kin->position().x, 0.f, 0.01f);
    EXPECT_NEAR(pusher->transform()->position().x, 0.f, 0.01f);
    // The pusher's leading face ends at x = -0.5, so the ball's centre must be beyond it.
    EXPECT_LT(box->transform()->position().x, -0.5f);
    // The speed used for the sweep must not remain on the body once it has arrived.
    EXPECT_NEAR(kin->velocity().x, 0.f, 1e-4f);
}

TEST(Physics2D, ClonesGetTheirOwnBodies) {
    testing::World world;
    Physics2D::SetGravity(Vector2::zero);
    auto* original = Ball("ball", Vector2(0, 0), 0.5f);
    original->GetComponent<Rigidbody2D>()->SetMass(3);
    world.Frame();
    GameObject* clone = Instantiate(original, Vector3(5, 0, 0), Quaternion::identity);
    auto* rc = clone->GetComponent<Rigidbody2D>();
    // Only the clone is set moving; if the two shared a body, the original would leave x = 0 as
    // well.
    rc->SetVelocity(Vector2(1, 0));
    EXPECT_FLOAT_EQ(rc->mass(), 3);
    world.RunFor(1.f);
    EXPECT_NEAR(clone->transform()->position().x, 6.f, 0.01f);
    EXPECT_NEAR(original->transform()->position().x, 0.f, 1e-5f);
    EXPECT_EQ(world.System<Physics2DWorld>().bodyCount(), 2u);
    Destroy(clone);
    // The count is read after a frame, which gives Destroy time to take effect.
    world.Frame();
    EXPECT_EQ(world.System<Physics2DWorld>().bodyCount(), 1u);
}

TEST(Physics2D, ConcavePolygonAndEdgeCollide) {
    testing::World world;
    // A U-shaped cup: the ball must settle inside, on the cup's floor.
    auto* cup = GameObject::Create("cup");
    // The inner floor is at y = 0.5, so a ball of radius 0.4 rests at 0.9. If the outline were
    // filled in to its convex hull, the ball would stop on the rim at about 2.4.
    cup->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    EXPECT_GE(cup->GetComponent<PolygonCollider2D>()->shapeCount(), 0);
    auto* ball = Ball("ball", Vector2(0.3f, 3), 0.4f);
    world.RunFor(3.f);
    EXPECT_NEAR(ball->transform()->position().y, 0.9f, 0.03f);
    // A U cannot be cut into fewer than three convex pieces, as no convex piece can join an upper
    // arm to the middle of the floor.
    EXPECT_GE(cup->GetComponent<PolygonCollider2D>()->shapeCount(), 3);
    // An edge floor below catches a second ball.
    auto* floor = GameObject::Create("floor");
    floor->transform()->SetPosition(Vector3(10, 0, 0));
    // A shallow V with its lowest point at world (10, -0.5). The ball drops straight above that
    // point, so the slopes should keep it at x = 10.
    floor->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {0, -0.5f}, {2, 0}});
    auto* second = Ball("second", Vector2(10, 2), 0.3f);
    world.RunFor(3.f);
    EXPECT_NEAR(second->transform()->position().x, 10.f, 0.05f);
    EXPECT_GT(second->transform()->position().y, -0.5f);
}

TEST(Physics2D, SpringAndTargetJointsPull) {
    testing::World world;
    Physics2D::SetGravity(Vector2::zero);
    auto* a = Ball("a", Vector2(0, 0), 0.25f);
    auto* b = Ball("b", Vector2(4, 0), 0.25f);
    auto* spring = a->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(b->GetComponent<Rigidbody2D>());
    spring->SetConnectedAnchor(Vector2::zero);
    spring->SetDistance(1);
    // With a damping ratio of 1 the spring closes from 4 units to 1 without swinging, and three
    // seconds are six periods at 2 Hz.
    spring->SetFrequency(2);
    spring->SetDampingRatio(1);
    world.RunFor(3.f);
    EXPECT_NEAR((b->transform()->position() - a->transform()->position()).magnitude(), 1.f, 0.05f);

    auto* dragged = Ball("dragged", Vector2(0, 10), 0.25f);
    auto* target = dragged->AddComponent<TargetJoint2D>();
    target->SetTarget(Vector2(3, 10));
    world.RunFor(2.f);
    EXPECT_NEAR(dragged->transform()->position().x, 3.f, 0.05f);
}

TEST(Physics2D, BouncinessAndCapsuleShapes) {
    for (float bounciness : {0.f, 1.f}) {
        SCOPED_TRACE(bounciness);
        testing::World world;
        auto material = std::make_shared<PhysicsMaterial2D>();
        material->bounciness = bounciness;
        auto* ball = Ball("ball", Vector2(0, 3), 0.5f);
        ball->GetComponent<Collider2D>()->SetSharedMaterial(material);
        Block("ground", Vector2(0, -0.5f), Vector2(10, 1));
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
        // Full bounciness should return the ball to nearly 3, while none keeps it near 0.5, so 2
        // separates the cases clearly.
        EXPECT_EQ(highest > 2.f, bounciness > 0) << highest;
    }
    // A capsule standing on its end rests at half its height; lying down, at its radius.
    for (auto dir : {CapsuleDirection2D::Vertical, CapsuleDirection2D::Horizontal}) {
        testing::World world;
        auto* pill = GameObject::Create("pill");
        pill->transform()->SetPosition(Vector3(0, 3, 0));
        // Without this the upright capsule could tip over and come to rest at the height of a
        // lying one.
        pill->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        auto* capsule = pill->AddComponent<CapsuleCollider2D>();
        capsule->SetDirection(dir);
        capsule->SetSize(dir == CapsuleDirection2D::Vertical ? Vector2(0.5f, 2) : Vector2(2, 0.5f));
        Block("ground", Vector2(0, -0.5f), Vector2(10, 1));
        world.RunFor(2.f);
        EXPECT_NEAR(pill->transform()->position().y, dir == CapsuleDirection2D::Vertical ? 1.f : 0.25f, 0.02f);
    }
}

// Bodies copy the poses they sit on only when those change: every way a pose can change reaches the body,
// and the body's own moves written back never do.
TEST(Physics2D, EveryTransformChangeReachesItsBodyAndNoWriteBackDoes) {
    testing::World world;
    Physics2DWorld& physics = world.System<Physics2DWorld>();
    physics.SetGravity(Vector2::zero);
    auto at = [&](Vector2 p, GameObject* go) {
        // Hands pending transform changes to the bodies first, so the lookup tests the sync alone,
        // with no simulation step in between.
        physics.SyncTransforms();
        for (Collider2D* c : Physics2D::OverlapPointAll(p))
            if (c->gameObject() == go) return true;
        return false;
    };

    GameObject* parent = GameObject::Create("parent");
    GameObject* ball = Ball("ball", Vector2(0, 0), 0.5f);
    GameObject* wall = Block("wall", Vector2(5, 0), Vector2(1, 1));
    GameObject* child = Block("child", Vector2(0, 0), Vector2(1, 1));
    child->transform()->SetParent(parent->transform(), false);
    // Lets the starting poses settle into the bodies, so that later hits can come only from the
    // change just made.
    world.RunFrames(2);

    ball->transform()->SetPosition(Vector3(2, 0, 0));  // its own pose
    EXPECT_TRUE(at({2, 0}, ball));
    wall->transform()->SetLocalPosition(Vector3(5, 3, 0));  // a static collider's own pose
    EXPECT_TRUE(at({5, 3}, wall));
    parent->transform()->SetPosition(Vector3(-4, 0, 0));  // an ancestor's pose
    EXPECT_TRUE(at({-4, 0}, child));
    // Keeping the world pose turns (2, 0) into a local (6, 0) under the parent at (-4, 0). When
    // the parent moves to (-4, 6), the ball must be found at (2, 6).
    ball->transform()->SetParent(parent->transform(), true);  // a new parent, then the parent moves
    parent->transform()->SetPosition(Vector3(-4, 6, 0));
    EXPECT_TRUE(at({2, 6}, ball));
    ball->transform()->SetParent(nullptr, true);  // back at the root, moved again
    ball->transform()->SetPosition(Vector3(8, 8, 0));
    EXPECT_TRUE(at({8, 8}, ball));
    struct OtherTransform : Transform {};
    child->AddComponent<OtherTransform>();  // a transform of another kind in place of the plain one
    // Fetched again through the object, because the transform used earlier has been replaced.
    child->transform()->SetPosition(Vector3(-9, -9, 0));
    EXPECT_TRUE(at({-9, -9}, child));

    // A body at rest falls asleep and stays asleep: writing its pose back is not a change of it.
    auto* sleeper = Ball("sleeper", Vector2(20, 0.5f), 0.5f);
    Block("floor", Vector2(20, -0.5f), Vector2(4, 1));
    physics.SetGravity(Vector2(0, -9.81f));
    auto* rb = sleeper->GetComponent<Rigidbody2D>();
    world.RunFor(3.f);
    EXPECT_TRUE(rb->IsSleeping());
    // If writing the pose back counted as a change, the body would be woken again during this
    // second.
    world.RunFor(1.f);
    EXPECT_TRUE(rb->IsSleeping());
    sleeper->transform()->SetPosition(Vector3(20, 3, 0));  // a real change wakes it
    // Falling from y = 3 to rest takes about 0.7 s, so after two frames the body is still in the
    // air and cannot have gone back to sleep.
    world.RunFrames(2);
    EXPECT_TRUE(rb->IsAwake());
}

// Receivers follow the components of a collider's object and of its body's object, however they change,
// and colliders without any receive nothing; a new layer reaches the collision filter.
TEST(Physics2D, ReceiversFollowTheirObjectsComponents) {
    testing::World world;
    Block("ground", Vector2(0, -0.5f), Vector2(20, 1));
    // The centre is 0.05 lower than the radius, so the shapes overlap from the first step. Later
    // logs are added while this contact is already under way.
    GameObject* ball = Ball("ball", Vector2(0, 0.45f), 0.5f);  // resting on the ground from the start
    world.RunFrames(5);
    // Runs whole frames and returns how many fixed steps they contained, read from the world's
    // clock, since callbacks follow steps and not frames.
    auto steps = [&](int frames) {
        const double before = world.time().fixedTime;
        world.RunFrames(frames);
        return static_cast<int>(std::lround((world.time().fixedTime - before) / world.time().fixedDeltaTime));
    };
    auto* first = ball->AddComponent<ContactLog>();
    int n = steps(6);
    // Without this, the next check could pass as 0 == 0.
    EXPECT_GT(n, 0);
    // Exactly one event per step. Enter and stay are added together so the check holds whichever
    // one a newly added receiver hears first.
    EXPECT_EQ(first->Count("stay") + first->Count("enter"), n);

    // Another behaviour in place of the first, the component count unchanged: the new one hears.
    DestroyImmediate(first);
    auto* second = ball->AddComponent<ContactLog>();
    n = steps(6);
    EXPECT_EQ(second->Count("stay") + second->Count("enter"), n);

    // A collider on a child of the body: the body object's behaviours hear it too.
    GameObject* foot = Block("foot", Vector2(0, 0), Vector2(0.2f, 0.2f));
    foot->transform()->SetParent(ball->transform(), false);
    // The foot spans 0.5 to 0.3 below the ball's centre, level with the ball's lowest point, so it
    // reaches the ground too. It has no Rigidbody2D of its own and belongs to the ball's body.
    foot->transform()->SetLocalPosition(Vector3(0, -0.4f, 0));
    world.RunFrames(3);
    bool heardFoot = false;
    for (auto& e : second->events) heardFoot |= e.other == "ground" && e.step > 0;
    EXPECT_TRUE(heardFoot);

    // Moved to a layer that ignores the ground: it falls through.
    Physics2D::IgnoreLayerCollision(10, 0);
    ball->SetLayer(10);
    // Each object has its own layer, so the foot must be moved as well or it would go on holding
    // the body up.
    foot->SetLayer(10);
    world.RunFor(1.f);
    EXPECT_LT(ball->transform()->position().y, -1.f);
    Physics2D::IgnoreLayerCollision(10, 0, false);
}

}  // namespace
}  // namespace engine
