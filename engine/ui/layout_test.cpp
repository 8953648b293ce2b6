/*
 * Builds small canvases, lets the layout run and compares where the children end up. The
 * parametrised tests set up a parent and its children from a case table, run a frame, and check
 * the children through FromTopLeft and ExpectRect. Rects are read after world.Frame() or a forced
 * rebuild, because changes to groups and elements take effect there. Expected values count from
 * the parent's top-left corner, so padding and spacing simply add up.
 */
#include "engine/ui/layout.h"

#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

// A child's rect relative to the parent's top-left corner, y downward: (x, y, width, height).
Rect FromTopLeft(const RectTransform* parent, const RectTransform* child) {
    // GetWorldCorners fills bottom-left, top-left, top-right, bottom-right, so indices 1 and 3 are
    // the diagonal needed. Going through world space makes the result independent of the child's
    // anchors and pivot.
    Vector3 c[4];
    child->GetWorldCorners(c);
    Vector3 tl = parent->InverseTransformPoint(c[1]);
    Vector3 br = parent->InverseTransformPoint(c[3]);
    Rect pr = parent->rect();
    // Local y grows upward, so a distance from the top is the parent's yMax minus the corner's y.
    // In a parent 100 high with a centred pivot, yMax is 50 and a corner at y 45 gives 5.
    return {tl.x - pr.xMin(), pr.yMax() - tl.y, br.x - tl.x, tl.y - br.y};
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    SCOPED_TRACE(what);
    // The tolerance covers the thirds and sevenths that the case tables round to three decimals,
    // such as 173.333.
    EXPECT_NEAR(actual.x, expected.x, 0.02f);
    EXPECT_NEAR(actual.y, expected.y, 0.02f);
    EXPECT_NEAR(actual.width, expected.width, 0.02f);
    EXPECT_NEAR(actual.height, expected.height, 0.02f);
}

// One stack layout: the group's settings, the children's widths and where they should land. The
// test reads expected[i] for each entry of minPreferredWidth, so both lists need the same length.
struct StackCase {
    const char* name;
    Vector2 parentSize;
    TextAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    // Per child: min width, preferred width (LayoutElement), and the size delta used when not controlled.
    std::vector<Vector2> minPreferredWidth;
    std::vector<Rect> expected;  // from the parent's top-left corner
};

class HorizontalLayoutTest : public UITest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(HorizontalLayoutTest, PlacesChildrenWithPaddingSpacingAndChildControl) {
    const StackCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Row", canvas->transform(), {0, 0}, c.parentSize);
    auto* group = parent->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. A 500 by 100 parent keeps an inner area of 470 by 80
    // that starts at (10, 5).
    group->padding = RectOffset(10, 20, 5, 15);
    group->spacing = 10;
    group->childAlignment = c.alignment;
    group->childControlWidth = c.controlWidth;
    group->childControlHeight = c.controlHeight;
    group->childForceExpandWidth = c.expandWidth;
    group->childForceExpandHeight = c.expandHeight;
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.minPreferredWidth.size(); ++i) {
        RectTransform* child = MakeRect("Child" + std::to_string(i), parent, {0, 0}, {c.minPreferredWidth[i].y, 30});
        auto* le = child->gameObject()->AddComponent<LayoutElement>();
        le->SetMinWidth(c.minPreferredWidth[i].x);
        le->SetPreferredWidth(c.minPreferredWidth[i].y);
        le->SetPreferredHeight(30);
        children.push_back(child);
    }
    world.Frame();
    for (size_t i = 0; i < children.size(); ++i)
        ExpectRect(FromTopLeft(parent, children[i]), c.expected[i], children[i]->name());
}

// Preferred widths 100, 50 and 80 with two gaps of 10 need 250 of the inner 470. Centring halves
// the spare 220, so the first child starts at 10 + 110 = 120. Force expand splits the 220 into
// 73.333 each, which turns 100 into 173.333. The 200 wide parent leaves 150 for widths, between
// the minimum total 90 and the preferred total 230: the blend is (150 - 90) / (230 - 90) = 0.4286,
// and the first child gets 40 + 60 * 0.4286 = 65.714.
INSTANTIATE_TEST_SUITE_P(
    Cases, HorizontalLayoutTest,
    ::testing::Values(StackCase{"PreferredWidthsFromTheLeft",
                                {500, 100},
                                TextAnchor::UpperLeft,
                                true,
                                true,
                                false,
                                true,
                                {{0, 100}, {0, 50}, {0, 80}},
                                {{10, 5, 100, 80}, {120, 5, 50, 80}, {180, 5, 80, 80}}},
                      StackCase{"UncontrolledSizesCentred",
                                {500, 100},
                                TextAnchor::MiddleCenter,
                                false,
                                false,
                                false,
                                true,
                                {{0, 100}, {0, 50}, {0, 80}},
                                {{120, 30, 100, 30}, {230, 30, 50, 30}, {290, 30, 80, 30}}},
                      StackCase{"ForceExpandSharesTheSurplus",
                                {500, 100},
                                TextAnchor::UpperLeft,
                                true,
                                true,
                                true,
                                false,
                                {{0, 100}, {0, 50}, {0, 80}},
                                {{10, 5, 173.333f, 30}, {193.333f, 5, 123.333f, 30}, {326.667f, 5, 153.333f, 30}}},
                      StackCase{"TooNarrowBlendsMinAndPreferred",
                                {200, 100},
                                TextAnchor::UpperLeft,
                                true,
                                true,
                                false,
                                false,
                                {{40, 100}, {20, 50}, {30, 80}},
                                {{10, 5, 65.714f, 30}, {85.714f, 5, 32.857f, 30}, {128.571f, 5, 51.429f, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutTest : public UITest {};

TEST_F(LayoutTest, VerticalGroupSkipsInactiveAndIgnoredChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Column", canvas->transform(), {0, 0}, {500, 800});
    auto* group = parent->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset(10, 10, 10, 10);
    group->spacing = 5;
    group->childForceExpandHeight = false;
    auto add = [&](const std::string& name, float h) {
        RectTransform* child = MakeRect(name, parent, {0, 0}, {10, 10});
        child->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
        return child;
    };
    RectTransform* a = add("A", 40);
    RectTransform* hidden = add("Hidden", 500);
    hidden->gameObject()->SetActive(false);
    RectTransform* ignored = add("Ignored", 500);
    ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // Set before the frame, so the check below shows that the group left an ignored child where it
    // was.
    ignored->SetAnchoredPosition({123, 45});
    RectTransform* b = add("B", 60);
    world.Frame();
    // The width 480 is 500 less 10 of padding on both sides. B starts at 10 + 40 + 5 = 55, so
    // Hidden and Ignored take neither height nor spacing.
    ExpectRect(FromTopLeft(parent, a), {10, 10, 480, 40}, "A");
    ExpectRect(FromTopLeft(parent, b), {10, 55, 480, 60}, "B");
    EXPECT_EQ(ignored->anchoredPosition(), Vector2(123, 45));

    // Showing the hidden child re-lays the column out at the end of the frame.
    hidden->gameObject()->SetActive(true);
    world.Frame();
    // Hidden comes between A and B in child order, so it takes B's old place at 55 and pushes B to
    // 55 + 500 + 5 = 560.
    ExpectRect(FromTopLeft(parent, hidden), {10, 55, 480, 500}, "Hidden");
    ExpectRect(FromTopLeft(parent, b), {10, 560, 480, 60}, "B after");
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int constraintCount;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    std::vector<Vector2> expectedTopLeft;  // per child
};

class GridLayoutTest : public UITest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesCellsByCornerAxisAndConstraint) {
    const GridCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    // Padding of 5 leaves 320 by 220. Three columns fill that width exactly (3 * 100 + 2 * 10),
    // and three rows need 170 while a fourth would need 230.
    RectTransform* parent = MakeRect("Grid", canvas->transform(), {0, 0}, {330, 230});
    auto* grid = parent->gameObject()->AddComponent<GridLayoutGroup>();
    grid->padding = RectOffset(5, 5, 5, 5);
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    std::vector<RectTransform*> cells;
    for (size_t i = 0; i < c.expectedTopLeft.size(); ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), parent));
    world.Frame();
    for (size_t i = 0; i < cells.size(); ++i)
        ExpectRect(FromTopLeft(parent, cells[i]), {c.expectedTopLeft[i].x, c.expectedTopLeft[i].y, 100, 50},
                   cells[i]->name());
}

using GC = GridLayoutGroup::Constraint;
using GCorner = GridLayoutGroup::Corner;
using GAxis = GridLayoutGroup::Axis;
// The first case fills rows of three, so the count 2 has no effect while the constraint is
// Flexible. With two fixed columns, five cells make three rows; counting from the lower right, the
// first lands at (115, 125) and the fifth at (115, 5). Filling columns first gives a block of 210
// by 170; half of the spare 110 by 50 plus the padding puts its corner at (60, 30).
INSTANTIATE_TEST_SUITE_P(Cases, GridLayoutTest,
                         ::testing::Values(GridCase{"FlexibleRowsFromUpperLeft",
                                                    GC::Flexible,
                                                    2,
                                                    GCorner::UpperLeft,
                                                    GAxis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {{5, 5}, {115, 5}, {225, 5}, {5, 65}, {115, 65}}},
                                           GridCase{"TwoColumnsFromLowerRight",
                                                    GC::FixedColumnCount,
                                                    2,
                                                    GCorner::LowerRight,
                                                    GAxis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {{115, 125}, {5, 125}, {115, 65}, {5, 65}, {115, 5}}},
                                           GridCase{"ColumnsFirstCentred",
                                                    GC::Flexible,
                                                    2,
                                                    GCorner::UpperLeft,
                                                    GAxis::Vertical,
                                                    TextAnchor::MiddleCenter,
                                                    {{60, 30}, {60, 90}, {60, 150}, {170, 30}, {170, 90}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ContentSizeFitterFollowsTheChildrenItLaysOut) {
    Canvas* canvas = MakeCanvas();
    RectTransform* content = MakeRect("Content", canvas->transform(), {0, 0}, {300, 10});
    // With pivot y at 1 the rect's yMax is 0 at any height, so the point compared below is the
    // pivot itself and growth goes downward.
    content->SetPivot({0.5f, 1});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset(0, 0, 5, 5);
    group->spacing = 10;
    group->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(MakeRect("Row" + std::to_string(i), content));
        rows.back()->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    }
    world.Frame();
    // Three rows of 40, two gaps of 10 and padding of 5 at both ends give 150. A fourth row adds
    // 40 + 10, and its top is at 5 + 3 * 50 = 155.
    EXPECT_FLOAT_EQ(content->rect().height, 150);
    Vector3 topBefore = content->TransformPoint({0, content->rect().yMax(), 0});

    RectTransform* extra = MakeRect("Extra", content);
    extra->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    world.Frame();
    EXPECT_FLOAT_EQ(content->rect().height, 200);
    ExpectRect(FromTopLeft(content, extra), {0, 155, 300, 40}, "Extra");
    // The top edge stays put because the pivot is at the top.
    EXPECT_EQ(content->TransformPoint({0, content->rect().yMax(), 0}), topBefore);

    rows[0]->gameObject()->SetActive(false);
    world.Frame();
    EXPECT_FLOAT_EQ(content->rect().height, 150);
    ExpectRect(FromTopLeft(content, rows[1]), {0, 5, 300, 40}, "Row1 moved up");
}

TEST_F(LayoutTest, ALaidOutChildStaysWhereCodePutsItUntilTheLayoutChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Grid", canvas->transform(), {0, 0}, {330, 230});
    auto* grid = parent->gameObject()->AddComponent<GridLayoutGroup>();
    RectTransform* a = MakeRect("A", parent);
    MakeRect("B", parent);
    world.Frame();
    Vector2 laidOut = a->anchoredPosition();
    a->SetAnchoredPosition(laidOut + Vector2(40, -40));  // dragged by a game
    // Several frames pass without a change to the layout, which shows that moving a laid-out child
    // does not by itself cause a rebuild.
    world.RunFrames(3);
    EXPECT_EQ(a->anchoredPosition(), laidOut + Vector2(40, -40));
    // New spacing does cause a rebuild. A is the first cell and spacing counts from the second one
    // on, so A returns to its earlier position.
    grid->spacing = {5, 5};
    world.Frame();
    EXPECT_EQ(a->anchoredPosition(), laidOut);
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnceAndHighestPriorityElementWins) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Row", canvas->transform(), {0, 0}, {500, 100});
    auto* group = parent->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Otherwise the 500 wide row would share its surplus among the children, and their widths
    // would exceed the preferred ones checked below.
    group->childForceExpandWidth = false;
    auto tex = Texture2D::Create(64, 32);
    Image* icon = MakeImage("Icon", parent);
    icon->sprite = Sprite::Create(tex, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100.f);
    Image* wide = MakeImage("Wide", parent);
    wide->sprite = icon->sprite;
    // The object now has two sources for a preferred width, the image with 64 from its sprite and
    // this element with 150.
    wide->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(150);
    // No frame has run yet, so the sizes below come from this call.
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    EXPECT_FLOAT_EQ(icon->rectTransform()->rect().width, 64);
    EXPECT_FLOAT_EQ(wide->rectTransform()->rect().width, 150);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(parent), 64 + 150);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(icon->rectTransform()), 32);
}

}  // namespace
}  // namespace engine::uitest
