/*
 * Pins the rect transform and its screen-point helpers to hand-computed numbers. One parameterized
 * test lays a panel out under a scaled canvas for several screen sizes and compares its world
 * corners with pixels. The fixture tests below it build small hierarchies under one canvas and
 * check sizes, edge insets, parent resizes, pose edits, cloning, rotation and a camera canvas.
 * Positions are compared after going through world or parent space, so anchors, pivot and scale
 * have to agree with each other and not just read back. Screen resolution is global state, and the
 * literal coordinates depend on it.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

// Compares x and y only. World corners and local positions passed in are narrowed to two
// components, so a test that cares about depth must check z itself. Failures are reported at these
// two lines, not at the caller's, so the printed values are the clue to which expectation broke.
void ExpectNear(Vector2 a, Vector2 b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// One row of the layout table: the screen and scaler settings, the panel's rect settings, then the
// expected results. Rows are filled by position, so a field that is inserted or moved here shifts
// the meaning of the values in each row. Rect settings are in canvas units, while the expected
// corners are in pixels from the screen's lower-left corner.
struct ScreenCase {
    const char* name;
    int width, height;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float expectedScale;
    Vector2 expectedMin, expectedMax;  // screen pixels
};

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    // Each case changes the global resolution, so it is put back here even when an assertion has
    // failed. Tests further down take 1080 x 1920 for granted, for example with a screen centre of
    // (540, 960).
    ~ScreenLayoutTest() override { Screen::SetResolution(1080, 1920); }
};

// Builds a canvas with a scaler, places one panel, runs a frame and reads the panel's corners
// back. The reference resolution is 1080 x 1920 in every case, so a case's scale comes from its
// screen size, scale mode and match settings.
TEST_P(ScreenLayoutTest, AnchorsPivotAndScalerPlaceTheRectOnScreen) {
    const ScreenCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    engine::testing::World world;
    GameObject* go = GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = c.mode;
    scaler->referenceResolution = {1080, 1920};
    scaler->screenMatchMode = c.match;
    scaler->matchWidthOrHeight = c.matchWidthOrHeight;
    // The scaler is configured by plain field writes, so this call comes after the last of them.
    scaler->Handle();

    RectTransform* rt = GameObject::Create("Panel", go->transform())->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    world.Frame();

    EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f);
    auto* canvasRect = RectTransform::Of(go);
    // The canvas rect is measured in canvas units and must cover the whole screen once scaled. At
    // 1080 x 2400 with scale 1.25 the rect has to be 864 x 1920 units.
    ExpectNear(canvasRect->rect().size() * c.expectedScale, {static_cast<float>(c.width), static_cast<float>(c.height)},
               0.05f);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corner 0 is the bottom-left and corner 2 the top-right. World units on this canvas are
    // screen pixels, so the corners compare directly with the table.
    ExpectNear(corners[0], c.expectedMin, 0.05f);
    ExpectNear(corners[2], c.expectedMax, 0.05f);
    // The settings read back as they were written, whatever the scale.
    ExpectNear(rt->anchoredPosition(), c.anchoredPosition, 1e-3f);
    // The size delta must stay in canvas units: the scale belongs to the canvas and must not leak
    // into the panel's own settings.
    ExpectNear(rt->sizeDelta(), c.sizeDelta, 1e-3f);
}

using SM = CanvasScaler::ScaleMode;
using MM = CanvasScaler::ScreenMatchMode;
// To derive a row, scale the settings and add them to the anchor point in pixels.
// TopLeftAtHalfResolution has scale 540/1080 = 0.5 and its anchor at (0, 960). The position (20,
// -30) becomes (10, -15), putting the top-left pivot at (10, 945), and the 200 x 100 size becomes
// 100 x 50, so the lower-left corner is (10, 895). WideScreenBlendsInLogSpace has ratios 4/3 and
// 1, and an even blend of their logarithms gives sqrt(4/3) = 1.1547, where a plain average would
// give 1.1667. The row names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Values(ScreenCase{"StretchedWithMargins",
                                                      1080,
                                                      1920,
                                                      SM::ConstantPixelSize,
                                                      MM::MatchWidthOrHeight,
                                                      0,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-100, -200},
                                                      1.f,
                                                      {50, 100},
                                                      {1030, 1820}},
                                           ScreenCase{"TopLeftAtHalfResolution",
                                                      540,
                                                      960,
                                                      SM::ScaleWithScreenSize,
                                                      MM::MatchWidthOrHeight,
                                                      0,
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {20, -30},
                                                      {200, 100},
                                                      0.5f,
                                                      {10, 895},
                                                      {110, 945}},
                                           ScreenCase{"BottomRightOnTallScreenMatchWidth",
                                                      1080,
                                                      2400,
                                                      SM::ScaleWithScreenSize,
                                                      MM::MatchWidthOrHeight,
                                                      0,
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {-10, 10},
                                                      {100, 50},
                                                      1.f,
                                                      {970, 10},
                                                      {1070, 60}},
                                           ScreenCase{"CentreOnTallScreenMatchHeight",
                                                      1080,
                                                      2400,
                                                      SM::ScaleWithScreenSize,
                                                      MM::MatchWidthOrHeight,
                                                      1,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 100},
                                                      1.25f,
                                                      {477.5f, 1137.5f},
                                                      {602.5f, 1262.5f}},
                                           ScreenCase{"HorizontalStretchDoubleResolution",
                                                      2160,
                                                      3840,
                                                      SM::ScaleWithScreenSize,
                                                      MM::MatchWidthOrHeight,
                                                      0.5f,
                                                      {0, 0.5f},
                                                      {1, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 100},
                                                      {-40, 100},
                                                      2.f,
                                                      {40, 2020},
                                                      {2120, 2220}},
                                           ScreenCase{"WideScreenBlendsInLogSpace",
                                                      1440,
                                                      1920,
                                                      SM::ScaleWithScreenSize,
                                                      MM::MatchWidthOrHeight,
                                                      0.5f,
                                                      {0.5f, 0},
                                                      {0.5f, 0},
                                                      {0.5f, 0},
                                                      {0, 50},
                                                      {300, 80},
                                                      1.1547005f,
                                                      {546.795f, 57.735f},
                                                      {893.205f, 150.111f}},
                                           ScreenCase{"ExpandTakesTheSmallerRatio",
                                                      1080,
                                                      2400,
                                                      SM::ScaleWithScreenSize,
                                                      MM::Expand,
                                                      0,
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {-10, 10},
                                                      {100, 50},
                                                      1.f,
                                                      {970, 10},
                                                      {1070, 60}},
                                           ScreenCase{"ShrinkTakesTheLargerRatio",
                                                      1080,
                                                      2400,
                                                      SM::ScaleWithScreenSize,
                                                      MM::Shrink,
                                                      0,
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 0},
                                                      {0, 200},
                                                      1.25f,
                                                      {0, 2150},
                                                      {1080, 2400}}),
                         [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public UITest {};

// Offsets, size delta, sizing along an axis and edge insets are different ways of writing the same
// placement, so each is set through one form and read through another.
TEST_F(RectTransformTest, OffsetsInsetsAndSizesAgreeWithAnchoredPositionAndSizeDelta) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 300});
    RectTransform* rt = MakeRect("Child", parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The margins take 10 + 30 from the parent's width of 400 and 20 + 40 from its height of 300.
    // The size delta is the upper offset minus the lower one: -30 - 10 = -40 and -40 - 20 = -60.
    EXPECT_EQ(rt->rect().size(), Vector2(360, 240));
    ExpectNear(rt->offsetMin(), {10, 20});
    ExpectNear(rt->offsetMax(), {-30, -40});
    ExpectNear(rt->sizeDelta(), {-40, -60});

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    // The anchors still span the parent's full 400 units, so a width of 100 needs a size delta of
    // 100 - 400 = -300.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);

    struct EdgeCase {
        RectTransform::Edge edge;
        // For the left edge, x starts at -200 + 10 = -190 and ends 50 further on at -140, while y
        // keeps the full stretch. Right and top measure inwards from the far side, so the right
        // edge gives 200 - 10 = 190 as its upper bound.
        Rect expected;  // in the parent's rect space (parent rect is -200..200 x -150..150)
    } cases[] = {
        {RectTransform::Edge::Left, Rect::MinMaxRect(-190, -150, -140, 150)},
        {RectTransform::Edge::Right, Rect::MinMaxRect(140, -150, 190, 150)},
        {RectTransform::Edge::Top, Rect::MinMaxRect(-200, 90, 200, 140)},
        {RectTransform::Edge::Bottom, Rect::MinMaxRect(-200, -140, 200, -90)},
    };
    for (const auto& c : cases) {
        // Each inset call changes the anchors along its axis, so the rect is stretched over the
        // parent again first. Otherwise a top or bottom case would inherit the horizontal
        // placement of the left or right case before it.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        rt->SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
        Vector3 corners[4];
        rt->GetLocalCorners(corners);
        // Going through world space into the parent's space includes the child's real local
        // position, and the canvas's own placement cancels out.
        Vector3 lo = parent->InverseTransformPoint(rt->TransformPoint(corners[0]));
        Vector3 hi = parent->InverseTransformPoint(rt->TransformPoint(corners[2]));
        ExpectNear(lo, c.expected.min());
        ExpectNear(hi, c.expected.max());
    }
}

// Covers three ways a child can depend on its parent's rect: pinned to a corner, stretched along
// an edge, and nested inside a stretched child.
TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 300});
    RectTransform* corner = MakeRect("Corner", parent, {0, 0}, {50, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-5, -5});
    RectTransform* band = MakeRect("Band", parent);
    band->SetAnchors({0, 0}, {1, 0});
    band->SetPivot({0.5f, 0});
    band->SetSizeDelta({-20, 40});
    band->SetAnchoredPosition({0, 10});
    RectTransform* inBand = MakeRect("InBand", band, {0, 0}, {10, 10});
    inBand->SetAnchors({1, 0.5f}, {1, 0.5f});

    // No frame runs between this resize and the checks, so the children, including the grandchild,
    // must be placed again within the setter call.
    parent->SetSizeDelta({600, 500});

    ExpectNear(corner->anchoredPosition(), {-5, -5});
    // The parent's top-right corner moves from (200, 150) to (300, 250), and the child stays 5
    // units inside it on both axes.
    ExpectNear(corner->localPosition(), {295, 245});
    // The band's width follows the parent, 600 - 20 = 580, while its height comes from the size
    // delta alone because both its y anchors are 0.
    EXPECT_EQ(band->rect().size(), Vector2(580, 40));
    // The grandchild rides the stretched band's right edge.
    ExpectNear(parent->InverseTransformPoint(inBand->position()), {290, -250 + 10 + 20});
}

// The anchored position is relative to the anchor point and the local position to the parent's
// pivot, so moving either one must show up in the other.
TEST_F(RectTransformTest, TransformEditsMoveTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 300});
    RectTransform* rt = MakeRect("Child", parent, {0, 0}, {40, 40});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({30, 40});
    // The anchors sit at the parent's lower-left corner, (-200, -150) from its central pivot, so
    // (30, 40) lands at (-170, -110). Conversely, a local position of zero reads back as (200,
    // 150).
    ExpectNear(rt->localPosition(), {-170, -110});
    rt->SetLocalPosition({0, 0, 0});
    ExpectNear(rt->anchoredPosition(), {200, 150});
    rt->Translate({10, 0, 0});
    ExpectNear(rt->anchoredPosition(), {210, 150});
}

TEST_F(RectTransformTest, ACloneUnderAParentKeepsTheTemplatesAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {400, 600});
    list->SetPivot({0, 1});
    GameObject* row = GameObject::Create("Row");
    auto* rt = row->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({100, 20});
    // The row has no parent at this point. What has to survive cloning is the offset from the
    // anchors, which gains a parent rectangle to refer to only once the clone is placed in the
    // list.
    rt->SetAnchoredPosition({10, -15});

    GameObject* clone = Instantiate(row, list);
    auto* crt = RectTransform::Of(clone);
    ExpectNear(crt->anchoredPosition(), {10, -15});
    // Its top-left corner sits 10 right of and 15 below the list's top-left corner.
    Vector3 corners[4], listCorners[4];
    crt->GetWorldCorners(corners);
    list->GetWorldCorners(listCorners);
    // Corner 1 is the top-left. The expected offset is added in world units without a scale, so
    // this relies on the test canvas having a scale of 1.
    ExpectNear(corners[1], Vector2(listCorners[1]) + Vector2(10, -15));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoRotatedAndScaledRects) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Rotated", canvas->transform(), {0, 0}, {200, 100});
    rt->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    rt->SetLocalScale({2, 2, 1});
    // The middle of the 1080 x 1920 screen, which is where a rect at position (0, 0) on the canvas
    // sits.
    Vector2 centre{540, 960};
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, centre + Vector2(0, 100), nullptr, local));
    // After a 90 degree turn the rect's local x axis points up the screen, so 100 pixels up is +x,
    // and the scale of 2 halves it to 50.
    ExpectNear(local, {50, 0});
    // Rotated, the 200-wide rect is 400 pixels tall and 200 wide on screen.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, centre + Vector2(0, 190)));
    // The rect reaches 200 pixels above its centre and 100 to the side. Each pair of points lies
    // 10 pixels either side of an edge, so a test that ignored the rotation would fail on the
    // vertical pair.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, centre + Vector2(0, 210)));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, centre + Vector2(90, 0)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, centre + Vector2(110, 0)));
}

// In camera mode world units are no longer pixels, so the conversion between screen and world has
// to go through the camera in both directions.
TEST_F(RectTransformTest, ACameraCanvasSpansItsCamerasView) {
    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    Canvas* canvas = MakeCanvas();
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    // The camera and plane distance are set before the mode switch, and the root rect is then read
    // without running a frame.
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    auto* root = RectTransform::Of(canvas);
    ExpectNear(root->rect().size(), {1080, 1920});
    ExpectNear(root->position(), {0, 0});
    EXPECT_NEAR(root->position().z, 10, 1e-4f);
    // An orthographic size of 5 is half the view's height, so 1920 canvas units have to fit into
    // 10 world units.
    EXPECT_NEAR(root->lossyScale().y, 10.f / 1920.f, 1e-6f);

    RectTransform* rt = MakeRect("Box", canvas->transform(), {270, 0}, {100, 100});
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, rt->position());
    // 270 canvas units right of the centre is 540 + 270 = 810 pixels. The point tested next, (830,
    // 940), is therefore 20 right of and 20 below the box's pivot.
    ExpectNear(screen, {810, 960}, 0.05f);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {830, 940}, cam, local));
    ExpectNear(local, {20, -20}, 0.05f);
}

}  // namespace
}  // namespace engine::uitest
