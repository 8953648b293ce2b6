// The snow plough on the fixed clock: the field's shape, the pressing and its limits, the mission
// raised once, the vehicle's steering, and the field cleared by driving the plough over it.
#include "games/cleaning/snow/snow_field.h"

#include <cmath>

#include "engine/core/format.h"
#include "games/common/testing/game_test.h"

namespace games::snow {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Gtest builds a new fixture for each test, so the world, the pointers into the game and the count
// of completions start afresh.
class SnowPlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
        // pointers below without checking them again.
        ASSERT_NE(w.EnterFromTile("Snow Plow"), nullptr) << w.failure();
        field = w.game()->GetComponentInChildren<SnowSurfaceDeformer>();
        grid = w.game()->GetComponentInChildren<GridPlaneGenerator>();
        car = w.game()->GetComponentInChildren<CarMovementControls>();
        mission = w.game()->GetComponentInChildren<SnowMissionManager>();
        ASSERT_TRUE(field && grid && car && mission);
        field->OnMissionCompleted.Add([this] { ++completed; });
        w.Frame();
    }
    // The plough driven up and down the field in lanes, from one side to the other.
    void PloughEverything() {
        // Seventeen lanes half a unit apart, from x = -4 to x = 4. Odd lanes swap their ends, so
        // lane 0 finishes at (-4, 7.5) and lane 1 starts beside it at (-3.5, 7.5).
        for (int lane = 0; lane <= 16; ++lane) {
            float x = -4.f + lane * 0.5f;
            Vector3 a{x, 0, -7.5f}, b{x, 0, 7.5f};
            if (lane % 2) std::swap(a, b);
            w.DragWorld(a, b, 80);
        }
    }

    GameWorld w;
    SnowSurfaceDeformer* field = nullptr;
    GridPlaneGenerator* grid = nullptr;
    CarMovementControls* car = nullptr;
    SnowMissionManager* mission = nullptr;
    int completed = 0;
};

TEST(SnowFieldShape, TheGridIsBuiltFromItsSettingsAndSinksAtItsBordersAndCorners) {
    GameWorld w;
    auto* go = GameObject::Create("Field");
    go->AddComponent<engine::MeshFilter>();
    auto* g = go->AddComponent<GridPlaneGenerator>();
    // Settings out of range fall back to one segment and a unit size.
    g->xSegments = 0;
    g->zSegments = 0;
    g->width = -2;
    g->Generate();
    // One segment each way gives 2 x 2 vertices and a single cell of two triangles, hence 4
    // vertices and 6 indices. The negative width is written back to the field as 1.
    EXPECT_EQ(g->generatedMesh->vertexCount(), 4);
    EXPECT_EQ(g->width, 1.f);
    EXPECT_EQ(g->generatedMesh->name, "GridPlane");
    EXPECT_EQ(g->generatedMesh->GetTriangles(0).size(), 6u);
    // The defaults: 10 x 10 in 50 x 50 cells.
    g = go->AddComponent<GridPlaneGenerator>();
    // A second generator on the same object, with its settings left alone. The middle stays level,
    // and with a width of 10 the border lies 5 from the centre.
    EXPECT_FLOAT_EQ(g->Height(0, 0), 0.f);
    EXPECT_NEAR(g->Height(5, 0), -0.35f, 1e-5f);
    EXPECT_NEAR(g->Height(0, -5), -0.35f, 1e-5f);
    // The border's -0.35 counts once in a corner, although two borders meet there; the two corner
    // terms then bring it to -0.7.
    EXPECT_NEAR(g->Height(5, 5), -0.35f - 0.2f - 0.15f, 1e-5f) << "a corner is lowered by both corner terms";
    EXPECT_LT(g->Height(4.f, 4.f), g->Height(4.f, 0.f));
    engine::Object::Destroy(go);
}

TEST_F(SnowPlowTest, PressingOneSpotStopsAtTheDeepestAndTheProgressNeverPassesAHundred) {
    EXPECT_EQ(mission->progressText->text, "Snow Cleared: 0%");
    // The limit is counted from each vertex's own starting height because the grid is not flat: a
    // border vertex may end lower than one in the middle.
    const auto& start = field->originalVertices;
    for (int i = 0; i < 60; ++i) field->DeformAtWorldPoint({0.3f, 0, 0.2f});
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_GE(field->deformedVertices[i].y, start[i].y - field->maxDeformDepth - 1e-5f);
    EXPECT_GT(field->CurrentClearedPercent, 0.f);
    EXPECT_LE(field->CurrentClearedPercent, 100.f);
    EXPECT_EQ(mission->progressText->text, engine::fmt::Format("Snow Cleared: {0:0}%", field->CurrentClearedPercent));
    // The label shows whole percents but the slider takes a share, so 40 percent is 0.4 here.
    EXPECT_NEAR(mission->progressSlider->value(), field->CurrentClearedPercent / 100.f, 1e-5f);
    // Pressed everywhere to the bottom: exactly a hundred, and the mission raised once.
    for (float x = -4.5f; x <= 4.5f; x += 0.3f)
        for (float z = -6.5f; z <= 6.5f; z += 0.3f)
            for (int k = 0; k < 4; ++k) field->DeformAtWorldPoint({x, 0, z});
    EXPECT_NEAR(field->CurrentClearedPercent, 100.f, 0.01f);
    // The progress is refreshed over a great many presses, yet just one of them may raise the
    // event.
    EXPECT_EQ(completed, 1);
    GameObject* panel = w.Find("CompletePanel");
    EXPECT_FALSE(panel->activeSelf()) << "the completion shows two seconds later";
    // The direct presses run no frames, so the two seconds are still whole here: 1.9 falls just
    // short and another 0.2 makes 2.1. The margin on both sides keeps the check from resting on
    // one exact frame.
    w.RunFor(1.9f);
    EXPECT_FALSE(panel->activeSelf());
    w.RunFor(0.2f);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(SnowPlowTest, DrivingThePloughOverTheFieldClearsItAndTheMissionCompletesOnce) {
    PloughEverything();
    // Lanes half a unit apart may leave a little snow standing, so 95 is asked for here and not
    // the hundred of pressing everywhere.
    EXPECT_GE(field->CurrentClearedPercent, 95.f);
    EXPECT_TRUE(field->IsMissionCompleted());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(w.log().Contains("Snow removal mission completed!"));
    w.RunFor(2.1f);
    EXPECT_TRUE(w.Find("CompletePanel")->activeSelf());
    // Driving on after the mission changes the display but raises nothing more.
    w.DragWorld({0, 0, -3}, {1, 0, 3}, 40);
    // Longer than the panel's two-second wait, so the delayed part of a second completion would
    // have time to show as well.
    w.RunFor(2.5f);
    EXPECT_EQ(completed, 1);
    // The component's own count is checked beside the listener's, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(field->completions(), 1);
    EXPECT_FALSE(w.log().Contains("Vib")) << "the bottle game's toggle is not there to ask";
    // The completed panel's button asks the ad layer for the game-back interstitial.
    w.ClearLog();
    // The log was emptied first so that the match can only come from this tap. The search text
    // leaves out the word's first letter and so fits either case.
    w.TapRect(w.Find("AdButton")->GetComponent<engine::Button>());
    EXPECT_TRUE(w.log().Contains("nterstitial")) << "the ad layer was not asked";
}

TEST_F(SnowPlowTest, LiftingTheFingerStopsThePloughAtOnceAndTheEngineIdles) {
    Vector2 to = GameWorld::ScreenOf(Vector3{0, 0, 0});
    w.Press(to);
    // A second of holding lets the plough get going and the engine sound rise above 0.5 before the
    // finger is lifted.
    w.RunFor(1.f);
    EXPECT_TRUE(car->hasTarget);
    EXPECT_TRUE(car->_tyres[0]->enabled());
    EXPECT_GT(car->machinesound->volume, 0.5f);
    w.Release(to);
    // The release is handled in this frame, so the resting position is read after it. Gliding on
    // during the next 1.5 seconds would show as a distance, and the same wait lets volume and
    // pitch settle at their idle values.
    w.Frame();
    Vector3 stop = car->transform()->position();
    w.RunFor(1.5f);
    EXPECT_LT((car->transform()->position() - stop).magnitude(), 1e-4f);
    EXPECT_FALSE(car->_tyres[0]->enabled());
    EXPECT_NEAR(car->machinesound->volume, 0.2f, 0.01f);
    EXPECT_NEAR(car->machinesound->pitch, 0.9f, 0.01f);
}

TEST_F(SnowPlowTest, ATouchOnACanvasItemKeepsTheTargetAndAFastSettingReachesItInOneStep) {
    auto* sign = GameObject::Create("Sign", w.game()->transform());
    sign->SetTag("canvasitem");
    sign->transform()->SetPosition({2, 0.5f, 2});
    // The box is one unit high around y = 0.5, so the point (2, 1, 2) touched below is the middle
    // of its top.
    sign->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.f, 1.5f});
    w.Press(GameWorld::ScreenOf(Vector3{-2, 0, -2}));
    w.RunFrames(3);
    // Read after a touch on the open field, since there must be an earlier target for the sign to
    // leave unchanged.
    Vector3 target = car->currentTargetPosition;
    w.Move(GameWorld::ScreenOf(Vector3{2, 1.f, 2}));
    w.RunFrames(3);
    EXPECT_LT((car->currentTargetPosition - target).magnitude(), 1e-4f);
    // speed x lerp x step of one or more: the plough is at the target after one physics step.
    car->positionLerpSpeed = 100.f;
    // The finger has stayed down since the first press, so this move alone sets the new target.
    // Height is left out of the comparison; x and z decide whether the plough has arrived.
    w.Move(GameWorld::ScreenOf(Vector3{-1, 0, 1}));
    w.RunFrames(3);
    EXPECT_NEAR(car->transform()->position().x, car->currentTargetPosition.x, 1e-4f);
    EXPECT_NEAR(car->transform()->position().z, car->currentTargetPosition.z, 1e-4f);
    w.Release(GameWorld::ScreenOf(Vector3{-1, 0, 1}));
}

TEST(SnowPlowSetup, AFieldWithoutItsColliderIsReportedAndTheVehicleStillDrives) {
    GameWorld w;
    // The template is changed before the game is entered, because the missing collider has to be
    // noticed while the game starts up.
    ASSERT_TRUE(w.EditTemplate("Snow Plow", [](GameObject* root) {
        engine::Object::DestroyImmediate(root->GetComponentInChildren<engine::MeshCollider>(true));
    }));
    ASSERT_NE(w.EnterFromTile("Snow Plow"), nullptr) << w.failure();
    EXPECT_TRUE(w.log().Contains("[SnowSurfaceDeformer] Missing MeshCollider."));
    auto* car = w.game()->GetComponentInChildren<CarMovementControls>();
    Vector3 from = car->transform()->position();
    w.DragWorld({0, 0, -6}, {0, 0, 2}, 60);
    // The drag is eight units long; more than two units of travel is enough to show that the
    // vehicle does not depend on the field.
    EXPECT_GT((car->transform()->position() - from).magnitude(), 2.f);
    EXPECT_EQ(w.game()->GetComponentInChildren<SnowSurfaceDeformer>()->CurrentClearedPercent, 0.f);
}

TEST(SnowPlowLook, AHalfClearedField) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    GameWorld w({.drawOnlyScreenshots = true});
    ASSERT_NE(w.EnterFromTile("Snow Plow"), nullptr) << w.failure();
    auto* field = w.game()->GetComponentInChildren<SnowSurfaceDeformer>();
    // The left half pressed down, and the plough driven up the middle.
    for (float x = -4.5f; x <= -0.3f; x += 0.3f)
        for (float z = -6.5f; z <= 6.5f; z += 0.3f)
            for (int k = 0; k < 3; ++k) field->DeformAtWorldPoint({x, 0, z});
    // The lane ends at z = 1, so the patches compared at z = 3 lie beyond it and show just the
    // pressing and the fresh snow.
    w.DragWorld({0.3f, 0, -6.f}, {0.3f, 0, 1.f}, 40);
    w.RunFor(0.3f);
    // Wide bounds on purpose: the pressed half and the lane must count as partly cleared, whatever
    // exact share the width of a press gives along the middle.
    EXPECT_GT(field->CurrentClearedPercent, 35.f);
    EXPECT_LT(field->CurrentClearedPercent, 75.f);
    auto shot = w.Screenshot("snowplow.png");
    using namespace kit::testing;
    EXPECT_TRUE(NotBlank(*shot));
    // The patches mirror each other about x = 0 at the same z. The left one is aimed 0.3 lower,
    // where the pressed surface lies.
    EXPECT_TRUE(
        kit::testing::Differ(*shot, AroundWorld({-2.5f, -0.3f, 3.f}, 14), AroundWorld({2.5f, 0, 3.f}, 14), 0.06f))
        << "packed snow differs from fresh snow";
    EXPECT_TRUE(RegionIs(*shot, {"fresh snow on the right", AroundWorld({2.5f, 0, 3.f}, 14),
                                 engine::Color(0.9f, 0.93f, 0.98f), 0.14f, 0.6f}));
    // Looked up from the bed's present position, because the drag has moved the plough away from
    // its start.
    EXPECT_TRUE(RegionIs(
        *shot, {"the orange plough", AroundWorld(w.Find("Bed")->transform()->position() + Vector3(0, 0.28f, 0), 6),
                engine::Color(0.95f, 0.5f, 0.12f), 0.25f, 0.5f}));
}

// The bottom quarter of a small portrait screen, between the banner and the field's near edge: the
// scene's ground goes on there, not a plain white plane.
void ExpectGroundBelowTheField(GameWorld& w, const std::string& picture) {
    // The patch below is measured from the banner's top, so the picture has to wait until there is
    // one.
    ASSERT_TRUE(w.RunUntil([] { return GameWorld::BannerTop() > 0; }, 60 * 5)) << "no banner came";
    const float bannerTop = GameWorld::BannerTop();
    auto shot = w.Screenshot(picture);
    ASSERT_TRUE(shot);
    // The height shrinks as the banner grows, so the upper edge stays at 208: a banner top of 90
    // gives a patch from 98 to 208. Sixty pixels stay free on either side of a 540 wide screen.
    const engine::Rect below(60, bannerTop + 8, 420, 200 - bannerTop);
    EXPECT_LT(kit::testing::ShareOf(*shot, below, engine::Color(0.95f, 0.96f, 0.99f), 0.07f), 0.35f)
        << "the ground below the field is plain white";
    // A second measure beside the share: a pale tint just outside the white's tolerance would pass
    // the first check but keep the mean red high.
    const engine::Color mean = kit::testing::MeanColour(*shot, below);
    EXPECT_LT(mean.r, 0.8f) << mean.r << " " << mean.g << " " << mean.b;
}

TEST(SnowPlowLook, TheRoadGoesOnBelowTheField) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    // The helper's patch is given in fixed pixels that suit this screen size, so the two have to
    // change together.
    GameWorld w({.width = 540, .height = 960, .drawOnlyScreenshots = true});
    ASSERT_NE(w.EnterFromTile("Snow Plow"), nullptr) << w.failure();
    ExpectGroundBelowTheField(w, "snowplow_small.png");
}

}  // namespace
}  // namespace games::snow
