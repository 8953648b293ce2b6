/*
 * Drives the mouse callbacks and the physics raycasters with simulated touches in front of an
 * orthographic camera. The tests place colliders in world units, turn world positions into pixels
 * with Screen, step frames, then compare MouseLog entries or raycast results. Log entries carry
 * their frame number, so the checks cover both the order within a frame and the frame itself.
 */
#include "engine/pointer/pointer.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Logs the mouse callbacks it gets and the frame's Update, in order.
class MouseLog : public Behaviour {
public:
    MouseLog() = default;
    MouseLog(const MouseLog&) = default;
    void OnMouseDown() override { Add("down"); }
    void OnMouseDrag() override { Add("drag"); }
    void OnMouseUp() override { Add("up"); }
    void OnMouseUpAsButton() override { Add("click"); }
    void OnMouseEnter() override { Add("enter"); }
    void OnMouseExit() override { Add("exit"); }
    void OnMouseOver() override { Add("over"); }
    void Update() override { Add("update"); }
    std::vector<std::string> log;
    // Each entry is followed by a space, the last one too, so expected strings must also end in a
    // space.
    std::string Frames() const {
        std::string out;
        for (auto& e : log) out += e + " ";
        return out;
    }

private:
    // An entry reads like "12:down", the frame count and then the callback.
    void Add(const char* e) { log.push_back(std::to_string(Time::frameCount()) + ":" + e); }
};

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        auto* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition(Vector3(0, 0, -10));
        cam = camObj->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;  // 192 pixels per unit
        world.System<MouseEventSystem>();
    }
    // World x and y to pixels, with the world origin at the screen centre: (2, 1) becomes (924,
    // 1152). The view reaches 540 / 192 = 2.8125 units to each side and 5 up and down.
    static Vector2 Screen(float x, float y) { return Vector2(540 + x * 192, 960 + y * 192); }
    testing::World world;
    Camera* cam = nullptr;
};

// Follows one box through three gestures: a press that starts off it, a press dragged away from
// it, and a tap on it. Hover carries over from one gesture to the next, which decides where
// "enter" shows up in the expected logs.
TEST_F(PointerTest, DownDragUpOnA3DColliderArriveBeforeUpdate) {
    auto* box = GameObject::Create("box");
    box->AddComponent<BoxCollider>();
    auto* log = box->AddComponent<MouseLog>();
    world.input().PointerDown(0, Screen(3, 3));  // lands beside the box: nothing
    world.Frame();
    world.input().PointerMove(0, Screen(0.2f, 0.1f));  // drag onto it: enter, no press
    world.Frame();
    world.input().PointerUp(0, Screen(0.2f, 0.1f));
    world.Frame();
    // Only the log is emptied. The system still has the box as hovered, so the next press logs
    // "down" and "over" without an "enter".
    log->log.clear();

    world.input().PointerDown(0, Screen(0, 0));
    world.Frame();
    // Read after the frame has run, and still the number its callbacks were logged with.
    int f = Time::frameCount();
    // The box reaches 0.5 from its centre, so x = 2 misses it. Press handling runs before hover
    // handling, which puts "drag" ahead of "exit" in frame f + 1.
    world.input().PointerMove(0, Screen(2, 0));  // dragged off the box: exit, drag goes on
    world.Frame();
    world.input().PointerUp(0, Screen(2, 0));  // released elsewhere: up, no click
    world.Frame();
    auto at = [&](int frame, const char* e) { return std::to_string(frame) + ":" + e; };
    std::vector<std::string> expected = {at(f, "down"),     at(f, "over"),       at(f, "update"), at(f + 1, "drag"),
                                         at(f + 1, "exit"), at(f + 1, "update"), at(f + 2, "up"), at(f + 2, "update")};
    EXPECT_EQ(log->log, expected) << log->Frames();

    log->log.clear();
    // The tap spans two frames, f + 3 for the press and f + 4 for the release. The pointer had
    // left the box, so "enter" is back, after "down".
    world.Tap(Screen(0.3f, -0.3f));  // a tap on it: down, then click and up
    EXPECT_EQ(log->Frames(), at(f + 3, "down") + " " + at(f + 3, "enter") + " " + at(f + 3, "over") + " " +
                                 at(f + 3, "update") + " " + at(f + 4, "click") + " " + at(f + 4, "up") + " " +
                                 at(f + 4, "over") + " " + at(f + 4, "update") + " ");
}

// The collider sits on a child while the body is on the parent, so the callbacks must reach the
// parent's log and not the child's.
TEST_F(PointerTest, ColliderOfABodyReportsTheBodyObjectAnd2DWorksAlike) {
    // Without this the body would fall during the frames and move away from the tapped point.
    Physics2D::SetGravity(Vector2::zero);
    auto* body = GameObject::Create("body");
    body->transform()->SetPosition(Vector3(1, 1, 0));
    body->AddComponent<Rigidbody2D>();
    auto* bodyLog = body->AddComponent<MouseLog>();
    auto* part = GameObject::Create("part", body->transform());
    // Body at (1, 1) plus the local offset (1, 0) puts the circle's centre at (2, 1), the point
    // tapped below.
    part->transform()->SetLocalPosition(Vector3(1, 0, 0));
    part->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* partLog = part->AddComponent<MouseLog>();
    world.Tap(Screen(2, 1));
    int downs = 0;
    for (auto& e : bodyLog->log) downs += e.ends_with(":down");
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(partLog->Frames().find("down"), std::string::npos);
    // Channel 1 is the 2D one. Hover follows the pointer and not the button, so it outlasts the
    // release.
    EXPECT_EQ(world.System<MouseEventSystem>().hovered(1), body);
    // Touch-to-mouse simulation off: the finger no longer drives mouse events.
    Input::SetSimulateMouseWithTouches(false);
    bodyLog->log.clear();
    world.Tap(Screen(2, 1));
    EXPECT_EQ(bodyLog->Frames().find("down"), std::string::npos);
    // Switched back on because SetUp doesn't set it.
    Input::SetSimulateMouseWithTouches(true);
}

TEST_F(PointerTest, RaycastersReportNearestFirstWithTheirModule) {
    auto* near = GameObject::Create("near");
    near->transform()->SetPosition(Vector3(0, 0, 0));
    near->AddComponent<BoxCollider>();
    auto* far = GameObject::Create("far");
    far->transform()->SetPosition(Vector3(0, 0, 5));
    // Three units wide against one for the near box, so at x = 1.2 a ray passes the near box (half
    // width 0.5) and still meets this one (half width 1.5).
    far->AddComponent<BoxCollider>()->SetSize(Vector3(3, 3, 1));
    auto* hidden = GameObject::Create("hidden");
    hidden->transform()->SetPosition(Vector3(0, 0, 8));
    hidden->AddComponent<BoxCollider>()->SetSize(Vector3(3, 3, 1));
    hidden->SetLayer(2);  // Ignore Raycast
    auto* flat = GameObject::Create("flat");
    flat->transform()->SetPosition(Vector3(0, 0, 2));
    flat->AddComponent<BoxCollider2D>();

    auto* raycaster = cam->gameObject()->AddComponent<PhysicsRaycaster>();
    auto* raycaster2 = cam->gameObject()->AddComponent<Physics2DRaycaster>();
    EXPECT_EQ(raycaster->eventCamera(), cam);
    PointerEventData data;
    data.position = Screen(0, 0);
    std::vector<RaycastResult> results;
    raycaster->Raycast(data, results);
    // The ray also runs through the hidden box, but its layer is masked out, which leaves two.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject.get(), near);
    // Distance counts from the near plane: the camera is at z = -10 and the box's front face at
    // -0.5, 9.5 apart.
    EXPECT_NEAR(results[0].distance, 9.5f - cam->nearClipPlane, 1e-3f);
    EXPECT_NEAR(results[0].worldPosition.z, -0.5f, 1e-3f);
    EXPECT_EQ(results[1].gameObject.get(), far);
    EXPECT_EQ(results[1].module.get(), raycaster);
    raycaster2->Raycast(data, results);
    // Raycast appends, so the 2D hit comes third although it is nearer than the far box: 12 from
    // the camera against 14.5.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].gameObject.get(), flat);
    EXPECT_NEAR(results[2].distance, 12.f - cam->nearClipPlane, 1e-3f);
    // The event mask narrows it.
    raycaster->eventMask = 1 << 5;
    // Needed because Raycast would otherwise leave the three earlier results in the list.
    results.clear();
    raycaster->Raycast(data, results);
    EXPECT_TRUE(results.empty());
    // Called directly, so the raycaster's narrowed eventMask plays no part and the default mask
    // applies.
    auto hits = RaycastColliders3D(*cam, Screen(1.2f, 0));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), far);
}

}  // namespace
}  // namespace engine
