/*
 * Checks image meshes by what they cover instead of by exact vertex lists. Most tests build an
 * image on a canvas, set its fields and ask geometry() for the mesh, which also shows that edits
 * are picked up without a frame in between. Fills are judged by total area, one point inside and
 * one outside, and by UVs that match the positions. The sliced, tiled and aspect tests check
 * chosen vertices, relying on quads that start at the bottom-left corner and have the top-right
 * one at index 2.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

// Half the absolute cross product, so the winding of the triangle does not matter.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Overlapping triangles count twice, so a match with the expected area also speaks against
// overlaps in the fan.
float MeshArea(const VertexHelper& vh) {
    float area = 0;
    const auto& v = vh.vertices();
    const auto& i = vh.indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3)
        area += TriangleArea(v[i[k]].position, v[i[k + 1]].position, v[i[k + 2]].position);
    return area;
}

// A point lies in a triangle when the three triangles it forms with the sides add up to the whole;
// from outside, the sum is larger. The tolerance is relative to the triangle's size, and triangles
// without area are skipped as they would divide nothing.
bool Covers(const VertexHelper& vh, Vector2 p) {
    const auto& v = vh.vertices();
    const auto& i = vh.indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        Vector2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        float whole = TriangleArea(a, b, c);
        if (whole <= 0) continue;
        if (std::fabs(TriangleArea(p, b, c) + TriangleArea(a, p, c) + TriangleArea(a, b, p) - whole) < 1e-3f * whole)
            return true;
    }
    return false;
}

class ImageTest : public UITest {
protected:
    // The rect is centred on the origin, so a size of 200x100 spans -100..100 by -50..50 in mesh
    // coordinates. The sprite covers its whole texture, which makes UVs equal to fractions of the
    // rect.
    Image* MakeFilled(Vector2 size) {
        Canvas* canvas = MakeCanvas();
        Image* img = MakeImage("Fill", canvas->transform(), {0, 0}, size);
        img->sprite = Sprite::Create(Texture2D::Create(64, 64));
        img->type = Image::Type::Filled;
        return img;
    }
};

// Inside and outside points sit close to the fill's edge or in opposite halves, so a wrong origin
// or direction fails even when the area happens to be right.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;  // of the whole rect
    Vector2 inside;      // normalized points (0..1 over the rect)
    Vector2 outside;
};

class FillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillsTheExpectedPartOfTheRect) {
    const FillCase& c = GetParam();
    // A non-square rect: radial fills sweep angles as if each quadrant were square.
    Image* img = MakeFilled({200, 100});
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    const VertexHelper& vh = img->geometry();
    // Turns fractions of the rect into mesh coordinates: (0.25, 0.5) becomes (-50, 0).
    auto toLocal = [](Vector2 n) { return Vector2(-100 + 200 * n.x, -50 + 100 * n.y); };
    EXPECT_NEAR(MeshArea(vh), c.areaFraction * 200 * 100, 1.f);
    EXPECT_TRUE(Covers(vh, toLocal(c.inside)));
    EXPECT_FALSE(Covers(vh, toLocal(c.outside)));
    // Texture coordinates follow the positions (a 64x64 sprite of the whole texture).
    for (const UIVertex& v : vh.vertices()) {
        EXPECT_NEAR(v.uv0.x, (v.position.x + 100) / 200, 1e-4f);
        EXPECT_NEAR(v.uv0.y, (v.position.y + 50) / 100, 1e-4f);
    }
}

using FM = Image::FillMethod;
// Names come from the first field and label the test cases. In the nearly full case the gap is a
// right triangle in one unit quadrant, with legs 1 and tan(3.6 degrees). Its area is half that
// tangent, and a quadrant is a quarter of the rect, hence the division by 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FM::Horizontal, 0, true, 0.3f, 0.3f, {0.25f, 0.5f}, {0.35f, 0.5f}},
        FillCase{"HorizontalFromRight", FM::Horizontal, 1, true, 0.3f, 0.3f, {0.75f, 0.5f}, {0.65f, 0.5f}},
        FillCase{"VerticalFromTop", FM::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.8f}, {0.5f, 0.7f}},
        FillCase{"Radial90BottomLeftClockwiseHalf", FM::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        FillCase{
            "Radial90TopRightCounterClockwiseHalf", FM::Radial90, 2, false, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        FillCase{"Radial180BottomClockwiseHalf", FM::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        FillCase{"Radial360TopClockwiseQuarter", FM::Radial360, 2, true, 0.25f, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        FillCase{"Radial360TopCounterClockwiseQuarter",
                 FM::Radial360,
                 2,
                 false,
                 0.25f,
                 0.25f,
                 {0.25f, 0.75f},
                 {0.75f, 0.75f}},
        FillCase{"Radial360BottomClockwiseEighth", FM::Radial360, 0, true, 0.125f, 0.125f, {0.4f, 0.1f}, {0.6f, 0.1f}},
        FillCase{"Radial360RightClockwiseThreeQuarters",
                 FM::Radial360,
                 1,
                 true,
                 0.75f,
                 0.75f,
                 {0.25f, 0.75f},
                 {0.75f, 0.75f}},
        // The missing 3.6 degrees just below the left edge's middle: a thin triangle of the left quadrant.
        FillCase{"Radial360LeftNearlyFull",
                 FM::Radial360,
                 3,
                 true,
                 0.99f,
                 1.f - 0.5f * std::tan(3.6f * Mathf::Deg2Rad) / 4,
                 {0.02f, 0.51f},
                 {0.02f, 0.49f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the three paths at the ends of the range: no mesh at 0, a plain quad at 1, and the same
// quad for amounts above 1.
TEST_F(ImageTest, EmptyAndFullFills) {
    Image* img = MakeFilled({200, 100});
    img->fillAmount = 0;
    EXPECT_TRUE(img->geometry().vertices().empty());
    img->fillAmount = 1;
    EXPECT_NEAR(MeshArea(img->geometry()), 200 * 100, 0.5f);
    img->fillAmount = 1.7f;  // clamped
    EXPECT_NEAR(MeshArea(img->geometry()), 200 * 100, 0.5f);
}

TEST_F(ImageTest, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Panel", canvas->transform(), {0, 0}, {300, 200});
    auto tex = Texture2D::Create(64, 64);
    img->sprite = Sprite::Create(tex, Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100.f, Vector4(10, 20, 10, 20));
    img->type = Image::Type::Sliced;
    const VertexHelper& vh = img->geometry();
    ASSERT_EQ(vh.vertices().size(), 9u * 4u);
    EXPECT_NEAR(MeshArea(vh), 300 * 200, 0.5f);
    // The bottom-left patch is exactly the border, mapped to the border's texels.
    const UIVertex* v = vh.vertices().data();
    // The rect starts at (-150, -100), and borders of 10 and 20 put the patch's inner corner at
    // (-140, -80).
    EXPECT_EQ(Vector2(v[2].position), Vector2(-140, -80));
    EXPECT_EQ(v[2].uv0, Vector2(10.f / 64, 20.f / 64));

    img->fillCenter = false;
    EXPECT_EQ(img->geometry().vertices().size(), 8u * 4u);
    // The missing centre is 300 - 20 by 200 - 40, that is 280x160.
    EXPECT_NEAR(MeshArea(img->geometry()), 300 * 200 - 280 * 160, 0.5f);

    img->rectTransform()->SetSizeDelta({10, 20});  // smaller than both borders together
    img->fillCenter = true;
    const VertexHelper& small = img->geometry();
    // Borders of 20 and 40 in total must fit 10x20, so each is halved to 5 and 10. From the corner
    // at (-5, -10) the patch then ends at the origin.
    EXPECT_EQ(Vector2(small.vertices()[2].position), Vector2(0, 0));
    EXPECT_NEAR(MeshArea(small), 10 * 20, 0.01f);
    // Layout sizes come from the sprite's borders, not from the shrunken rect: 10 + 10 wide and 20
    // + 20 high.
    EXPECT_FLOAT_EQ(img->minWidth(), 20);
    EXPECT_FLOAT_EQ(img->preferredHeight(), 40);
}

TEST_F(ImageTest, PreserveAspectAndNativeSizeUseTheSpriteInCanvasUnits) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->referencePixelsPerUnit = 200;  // sprites at 100 ppu show at twice their pixel size
    // Applies the scaler at once, so the canvas has its new reference before the image is
    // measured.
    scaler->Handle();
    Image* img = MakeImage("Photo", canvas->transform(), {0, 0}, {400, 100});
    // With the pivot on the left edge the rect spans x from 0 to 400, and the slack has to fall on
    // the right.
    img->rectTransform()->SetPivot({0, 0.5f});
    img->sprite = Sprite::Create(Texture2D::Create(80, 40), 100.f);
    img->preserveAspect = true;
    const VertexHelper& vh = img->geometry();
    // 2:1 inside 4:1 keeps the full height and slides to the pivot's side.
    EXPECT_EQ(Vector2(vh.vertices()[0].position), Vector2(0, -50));
    EXPECT_EQ(Vector2(vh.vertices()[2].position), Vector2(200, 50));

    img->SetNativeSize();
    // 80x40 pixels at 100 / 200 = 0.5 pixels per unit make 160x80 units.
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(160, 80));
    EXPECT_FLOAT_EQ(img->preferredWidth(), 160);
}

TEST_F(ImageTest, TiledRepeatsTheSpriteAndCropsTheLastTile) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Floor", canvas->transform(), {0, 0}, {250, 100});
    img->sprite = Sprite::Create(Texture2D::Create(100, 100), 100.f);
    img->type = Image::Type::Tiled;
    const VertexHelper& vh = img->geometry();
    ASSERT_EQ(vh.vertices().size(), 3u * 4u);
    // The third tile's top-right vertex. That tile has 50 of its 100 units left, so it ends at the
    // rect's edge, x = 125, with u = 0.5.
    const UIVertex& lastTopRight = vh.vertices()[2 * 4 + 2];
    EXPECT_EQ(Vector2(lastTopRight.position), Vector2(125, 50));
    EXPECT_NEAR(lastTopRight.uv0.x, 0.5f, 1e-5f);
}

TEST_F(ImageTest, ChangedFieldsAreNoticedBeforeTheNextDraw) {
    Image* img = MakeFilled({100, 100});
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.5f;
    world.Frame();
    // Read after one frame has settled the new image, so the next frame shows whether an idle
    // image is rebuilt.
    uint64_t version = img->geometryVersion();
    world.Frame();
    EXPECT_EQ(img->geometryVersion(), version);  // nothing changed, nothing rebuilt
    img->fillAmount = 0.25f;
    world.Frame();
    EXPECT_GT(img->geometryVersion(), version);
    // A quarter of 100x100.
    EXPECT_NEAR(MeshArea(img->geometry()), 2500, 0.5f);
    img->color = Color::red;
    // No frame runs between the colour change and this call, so geometry() has to notice the
    // change itself.
    EXPECT_EQ(img->geometry().vertices()[0].color, Color32(255, 0, 0, 255));
}

}  // namespace
}  // namespace engine::uitest
