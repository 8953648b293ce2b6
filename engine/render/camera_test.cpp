/*
 * Checks the camera's conversions between screen, viewport and world space, its size in pixels,
 * and which camera is picked as the main one. The fixture sets the screen to 1080 by 1920 so that
 * expected values can be worked out by hand, and Make puts a camera at a given position on a new
 * game object. The tests then change the camera's fields and compare results exactly or with a
 * small tolerance. googletest builds a new fixture for each test, so a test gets its own world
 * object.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    Camera* Make(Vector3 pos, bool ortho) {
        GameObject* go = GameObject::Create("Cam");
        go->transform()->SetPosition(pos);
        Camera* c = go->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
    testing::World world;
};

TEST_F(CameraTest, OrthographicScreenAndWorldPointsRoundTrip) {
    Camera* cam = Make(Vector3(1, 2, -10), true);
    cam->orthographicSize = 5.f;
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.f / 1920.f);
    // The screen centre at distance 10 is the camera's axis at z = 0.
    EXPECT_EQ(cam->ScreenToWorldPoint(Vector3(540, 960, 10)), Vector3(1, 2, 0));
    // The top-right corner is orthographicSize up and size * aspect right.
    EXPECT_EQ(cam->ScreenToWorldPoint(Vector3(1080, 1920, 10)), Vector3(1 + 5.f * 1080.f / 1920.f, 7, 0));
    for (Vector3 w : {Vector3(0, 0, 0), Vector3(-2.5f, 4, 3), Vector3(3, -6, 20)}) {
        Vector3 s = cam->WorldToScreenPoint(w);
        // Screen z is the distance along the view axis, not a normalised depth: the camera sits at
        // z = -10, so a point at z = 3 must give 13.
        EXPECT_NEAR(s.z, w.z + 10.f, 1e-4f);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, w.x, 1e-3f);
        EXPECT_NEAR(back.y, w.y, 1e-3f);
        EXPECT_NEAR(back.z, w.z, 1e-3f);
    }
    Ray r = cam->ScreenPointToRay(Vector2(0, 0));
    EXPECT_EQ(r.direction, Vector3::forward);
    // Screen y = 0 is the bottom edge, so the ray starts orthographicSize below the camera, at 2 -
    // 5 = -3.
    EXPECT_NEAR(r.origin.y, 2.f - 5.f, 1e-4f);
}

TEST_F(CameraTest, PerspectiveRaysAndViewportFollowTheTransform) {
    Camera* cam = Make(Vector3(0, 0, 0), false);
    cam->fieldOfView = 90.f;
    Ray centre = cam->ScreenPointToRay(Vector2(540, 960));
    EXPECT_EQ(centre.direction, Vector3::forward);
    EXPECT_NEAR(centre.origin.z, cam->nearClipPlane, 1e-4f);
    // 90 degrees vertical: the top edge at distance d is d up.
    EXPECT_EQ(cam->ViewportToWorldPoint(Vector3(0.5f, 1.f, 4.f)), Vector3(0, 4, 4));
    Vector3 v = cam->WorldToViewportPoint(Vector3(0, 4, 4));
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 1.f, 1e-4f);
    EXPECT_NEAR(v.z, 4.f, 1e-4f);

    cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // now looking along +x
    EXPECT_EQ(cam->ScreenPointToRay(Vector2(540, 960)).direction, Vector3::right);
    EXPECT_GT(cam->WorldToViewportPoint(Vector3(5, 0, 0)).z, 0.f);
    // The sign of z tells front from back, so a point behind the camera must give a negative
    // value.
    EXPECT_LT(cam->WorldToViewportPoint(Vector3(-5, 0, 0)).z, 0.f);
}

TEST_F(CameraTest, ViewportRectAndTargetTextureDefineThePixels) {
    Camera* cam = Make(Vector3::zero, true);
    cam->rect = Rect(0.5f, 0.f, 0.5f, 0.5f);
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    EXPECT_EQ(cam->ViewportToScreenPoint(Vector3(0, 0, 1)), Vector3(540, 0, 1));
    // Pixel 810 lies 270 into a rect 540 wide, and 480 is half of 960, so both give 0.5.
    EXPECT_EQ(cam->ScreenToViewportPoint(Vector3(810, 480, 2)), Vector3(0.5f, 0.5f, 2));
    cam->rect = Rect(0, 0, 1, 1);
    cam->targetTexture = RenderTexture::Create(128, 64, 0);
    EXPECT_EQ(cam->pixelWidth(), 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = Make(Vector3::zero, true);
    Camera* a = Make(Vector3::zero, true);
    Camera* b = Make(Vector3::zero, true);
    a->gameObject()->SetTag("MainCamera");
    b->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    untagged->depth = 5;
    a->SetEnabled(true);
    // The untagged camera was made first but is expected last once its depth is 5: the order
    // follows depth, not creation.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, untagged}));
    // A clone keeps the settings and is a camera of its own.
    a->orthographicSize = 3;
    GameObject* clone = Instantiate(a->gameObject());
    Camera* c = clone->GetComponent<Camera>();
    EXPECT_EQ(c->orthographicSize, 3);
    // Counts a, the untagged camera and the clone; b still sits on an inactive object.
    EXPECT_EQ(Camera::allCamerasCount(), 3);
}

}  // namespace
}  // namespace engine
