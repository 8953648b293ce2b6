// The camera shake: a set duration shakes the camera within its amount, runs down by itself and puts
// the camera back exactly; the anti-aliasing it asks for is the tree's and goes back with it.
#include "games/common/camera_shake.h"

#include <gtest/gtest.h>

#include "engine/render/quality.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

TEST(CameraShake, ShakesWithinItsAmountSettlesBackAndGivesTheAntiAliasingBack) {
    engine::testing::World world;
    engine::QualitySettings::antiAliasing = 0;
    auto* root = engine::GameObject::Create("Game");
    auto* cam = engine::GameObject::Create("Main Camera", root->transform());
    cam->transform()->SetLocalPosition({0, 2, -10});
    auto* shake = cam->AddComponent<CameraShake>();
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 4);
    world.Frame();
    EXPECT_EQ(cam->transform()->localPosition(), engine::Vector3(0, 2, -10)) << "no shake until asked";

    shake->shakeDuration = 1.f;
    shake->decreaseFactor = 2.f;  // runs down twice as fast: half a second
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        world.Frame();
        engine::Vector3 off = cam->transform()->localPosition() - engine::Vector3(0, 2, -10);
        EXPECT_LE(off.magnitude(), shake->shakeAmount + 1e-4f);
        moved = moved || off.magnitude() > 1e-3f;
    }
    EXPECT_TRUE(moved);
    world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.f);
    EXPECT_EQ(cam->transform()->localPosition(), engine::Vector3(0, 2, -10));

    engine::Destroy(root);
    world.Frame();
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 0);
}

}  // namespace
}  // namespace games::kit
