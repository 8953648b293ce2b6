// Brush painting played on the fixed clock: the parts the brush passes coloured in the chosen colour
// and no others, the resting brush that draws nothing more, the paint maps gone when the game is left
// and fresh on the next visit, colour picks outside the palette, the rain's blue dots up to the
// page's last pixel, the pointer's quad, and the page before and after.
#include "games/cleaning/brushpainting/brushpainting.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "games/cleaning/brushpainting/brushpainting_art.h"
#include "games/common/testing/game_test.h"

namespace games::brushpainting {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// A name that matches no region falls back to the first one, so a misspelt part is measured
// against the wrong outline instead of failing here.
const art::Region& RegionNamed(const std::string& name) {
    for (const art::Region& r : art::Regions())
        if (name == r.name) return r;
    return art::Regions().front();
}

// A world point's place on a part's paint map.
Vector2 UVOn(const std::string& name, Vector2 p) {
    const art::Region& r = RegionNamed(name);
    Vector2 lo = r.outline[0], hi = r.outline[0];
    // Both halves of the comma expression run for each outline point, growing lo and hi into the
    // part's bounding box. The returned UV is the point's share of that box: with x from -2 to 2,
    // a point at x = 1 gets u = 0.75. The outline therefore needs some width and height, or the
    // division has nothing to divide by.
    for (Vector2 q : r.outline) lo = Vector2::Min(lo, q), hi = Vector2::Max(hi, q);
    return {(p.x - lo.x) / (hi.x - lo.x), (p.y - lo.y) / (hi.y - lo.y)};
}

// googletest builds a new fixture for each test, so each starts with its own world. tree and
// painter stay null until Enter, and a second Enter points them at the new visit's objects.
class BrushPaintingTest : public ::testing::Test {
protected:
    GameObject* Enter() {
        tree = w.EnterFromTile("Brush Painting");
        // EXPECT is used because the fatal ASSERT macros need a void function. Callers put
        // ASSERT_NE around the returned tree to stop there.
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(2);
        painter = tree ? tree->GetComponentInChildren<PaintBasic>() : nullptr;
        return tree;
    }
    // Null means either that no object has this name or that the brush has not yet given the part
    // a map. The tests rely on the second case to show that a part was never touched.
    engine::PaintTexture* Map(const std::string& part) const {
        GameObject* go = w.Find(part);
        return go ? PaintBasic::PaintTextureOf(go->GetComponent<engine::Collider>()) : nullptr;
    }
    // The map is used without a null check, so the part must already be painted. The UV is scaled
    // to the map and cut to whole texels: 0.5 on a width of 256 reads column 128. Points should
    // lie inside the outline, since a UV of exactly 1 would give an index one past the last.
    Color At(const std::string& part, Vector2 world) const {
        engine::PaintTexture* map = Map(part);
        Vector2 uv = UVOn(part, world);
        return map->GetTexel(static_cast<int>(uv.x * map->width()), static_cast<int>(uv.y * map->height()));
    }
    // The finger drawn through the points, a few frames between each.
    void Brush(const std::vector<Vector2>& points) {
        w.Press(GameWorld::ScreenOf(Vector3(points[0].x, points[0].y, 0)));
        // Twelve moves per leg, the last landing exactly on the next point because 12 / 12.f is 1.
        // The first leg of WallStroke is 3.7 units long, so its moves are about 0.31 apart. points
        // must hold at least one entry for the press and the release.
        for (size_t k = 1; k < points.size(); ++k)
            for (int i = 1; i <= 12; ++i) {
                Vector2 p = Vector2::Lerp(points[k - 1], points[k], i / 12.f);
                w.Move(GameWorld::ScreenOf(Vector3(p.x, p.y, 0)));
            }
        w.Release(GameWorld::ScreenOf(Vector3(points.back().x, points.back().y, 0)));
        w.RunFrames(1);
    }
    // Compares channel by channel with a strict limit and leaves alpha out. At the default
    // tolerance 0.95 matches 1, while 0.9 does not.
    static bool Near(Color a, Color b, float tolerance = 0.08f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    // Goes right along y = 0.95, then down at x = 1.7. That bend takes the brush over the wall and
    // around the door, which the tests count on staying unpainted.
    void WallStroke() { Brush({{-2.f, 0.95f}, {1.7f, 0.95f}, {1.7f, -2.f}}); }

    GameWorld w;
    GameObject* tree = nullptr;
    PaintBasic* painter = nullptr;
};

TEST_F(BrushPaintingTest, ThePartsTheBrushPassesTakeTheChosenColourAndNoOthers) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(PaintBasic::PaintTextureCount(), 0u) << "the tap that opened the game paints nothing";
    const std::vector<Color>& palette = PaintBasic::Palette();
    painter->slider->SetValue(12.f);
    // Moving the slider is enough to change the brush colour; the test makes no call to
    // ChangeColor here.
    EXPECT_TRUE(Near(painter->brush.color, palette[12]));
    WallStroke();
    ASSERT_NE(Map("Wall"), nullptr);
    EXPECT_EQ(Map("Wall")->width(), painter->resolution);
    // The first two samples lie on the two legs of the stroke. The third is 2.75 below the
    // horizontal leg and 3.2 left of the vertical one, well out of the brush's reach.
    EXPECT_TRUE(Near(At("Wall", {0.f, 0.95f}), palette[12]));
    EXPECT_TRUE(Near(At("Wall", {1.7f, -1.f}), palette[12]));
    EXPECT_TRUE(Near(At("Wall", {-1.5f, -1.8f}), Color::white)) << "a map starts white where the brush has not been";
    painter->slider->SetValue(9.f);
    Brush({{-1.6f, 1.5f}, {1.2f, 1.5f}, {-0.2f, 3.f}});
    // This sample is not on the path but 0.5 above its first leg, so it also depends on the width
    // of the brush.
    EXPECT_TRUE(Near(At("Roof", {-0.2f, 2.f}), palette[9]));
    EXPECT_TRUE(Near(At("Wall", {0.f, 0.95f}), palette[12])) << "the new colour leaves the wall as it was";
    EXPECT_EQ(Map("Sun"), nullptr);
    EXPECT_EQ(Map("Door"), nullptr) << "the brush went round the door";

    // A brush at rest over a part draws nothing more.
    uint64_t version = Map("Roof")->version();
    w.RunFrames(5);
    EXPECT_EQ(Map("Roof")->version(), version);
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(BrushPaintingTest, LeavingReleasesThePaintMapsAndTheFrameRateAndTheNextVisitStartsClean) {
    // The map count and the frame rate are static and outlive one visit, so both are read before
    // entering and compared with these values later instead of with fixed numbers.
    size_t before = PaintBasic::PaintTextureCount();
    int rateBefore = engine::Application::targetFrameRate();
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(engine::Application::targetFrameRate(), 90);
    painter->slider->SetValue(5.f);
    WallStroke();
    Brush({{-3.f, 5.f}, {-2.8f, 5.2f}});
    EXPECT_EQ(PaintBasic::PaintTextureCount(), before + 2) << "the wall and the sun";
    ASSERT_TRUE(w.PressHome());
    w.RunFrames(2);
    EXPECT_EQ(PaintBasic::PaintTextureCount(), before);
    EXPECT_EQ(engine::Application::targetFrameRate(), rateBefore);
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(Map("Wall"), nullptr) << "the new wall has no map until the brush passes it";
    Brush({{-2.f, 0.95f}, {-1.2f, 0.95f}});
    ASSERT_NE(Map("Wall"), nullptr);
    // The first visit painted this spot with the downward leg of WallStroke. The new stroke stops
    // at x = -1.2, 2.9 units away, so any colour here could only be left over.
    EXPECT_TRUE(Near(At("Wall", {1.7f, -1.f}), Color::white)) << "no paint of the last visit";
}

TEST_F(BrushPaintingTest, AColourOutsideThePaletteIsTheNearestOne) {
    ASSERT_NE(Enter(), nullptr);
    const std::vector<Color>& palette = PaintBasic::Palette();
    struct Case {
        int index, uses;
    };
    // The palette's last index is 24, so 25 tests the first value past the end and 1000 one far
    // beyond it. -1 tests the lower end.
    for (Case c : {Case{-1, 0}, Case{25, 24}, Case{1000, 24}}) {
        // Emptied for each case, so the message found below belongs to this index and not to an
        // earlier one.
        w.ClearLog();
        painter->ChangeColor(c.index);
        EXPECT_EQ(painter->selectedColorValue, c.uses) << c.index;
        EXPECT_TRUE(Near(painter->brush.color, palette[static_cast<size_t>(c.uses)], 0.01f)) << c.index;
        EXPECT_TRUE(w.log().Contains("[PaintBasic]")) << c.index;
    }
}

TEST(BrushPaintingDrops, ATextureCoordinateOfOneIsTheLastPixelNeverPastIt) {
    struct Case {
        Vector2 uv;
        engine::Vector2Int pixel;
    };
    // On a 64 by 32 texture, 0.5 and 0.25 give 32 and 8, and 0.999 gives 63.9, cut to 63. A
    // coordinate of 1 would give 64 and 32, so it is held to 63 and 31; -0.2 and 1.5 are held to 0
    // and 31.
    for (Case c : {Case{{0.f, 0.f}, {0, 0}}, Case{{1.f, 1.f}, {63, 31}}, Case{{0.5f, 0.25f}, {32, 8}},
                   Case{{0.999f, 0.f}, {63, 0}}, Case{{-0.2f, 1.5f}, {0, 31}}}) {
        engine::Vector2Int p = ParticlePaintScript::PixelOf(c.uv, 64, 32);
        EXPECT_EQ(p.x, c.pixel.x) << c.uv.x << "," << c.uv.y;
        EXPECT_EQ(p.y, c.pixel.y) << c.uv.x << "," << c.uv.y;
    }
}

TEST_F(BrushPaintingTest, RainDotsTheSkysOwnCopyBlueAndThePointerQuadFollowsTheFinger) {
    ASSERT_NE(Enter(), nullptr);
    auto* sky = w.Find("Sky")->GetComponent<ParticlePaintScript>();
    ASSERT_NE(sky->workingTexture, nullptr);
    ASSERT_NE(sky->texture, nullptr);
    EXPECT_NE(sky->workingTexture, sky->texture);
    // Counts almost pure blue pixels, adding each true comparison as 1. The zero count before the
    // rain shows that the picture has none of its own, so later hits come from the drops.
    auto blue = [](const engine::Texture2D& t) {
        int n = 0;
        for (Color c : t.GetPixels()) n += c.r < 0.01f && c.g < 0.01f && c.b > 0.99f;
        return n;
    };
    EXPECT_EQ(blue(*sky->workingTexture), 0);
    w.TapRect(w.Find("RainButton")->GetComponent<engine::RectTransform>());
    w.RunFor(1.f);
    EXPECT_GT(blue(*sky->workingTexture), 10);
    EXPECT_EQ(blue(*sky->texture), 0) << "the page's own picture is untouched";

    GameObject* brush = w.Find("Brush");
    auto* filter = brush->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter->mesh(), nullptr);
    EXPECT_EQ(filter->mesh()->vertices().size(), 4u);
    // Two triangles that share the edge between corners 1 and 3 cover the quad.
    EXPECT_EQ(filter->mesh()->triangles(), (std::vector<int>{0, 3, 1, 1, 3, 2}));
    w.Press(GameWorld::ScreenOf(Vector3(2.f, -3.f, 0)));
    // Checked while the finger is still down, so the quad must already be there from the press,
    // without any move.
    EXPECT_NEAR(brush->transform()->position().x, 2.f, 0.02f);
    EXPECT_NEAR(brush->transform()->position().y, -3.f, 0.02f);
    EXPECT_FLOAT_EQ(brush->transform()->position().z, 0.f);
    w.Release(GameWorld::ScreenOf(Vector3(2.f, -3.f, 0)));
}

TEST_F(BrushPaintingTest, AWhitePageBeforeAndAPaintedHouseAfter) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    ASSERT_NE(Enter(), nullptr);
    auto before = w.Screenshot("brush_painting_before.png");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(NotBlank(*before));
    // The same spot, on the first leg of WallStroke, is looked at before and after painting. The
    // door is later compared with this same off-white, which shows it kept its unpainted look.
    EXPECT_TRUE(RegionIs(
        *before, {"the white wall", AroundWorld(Vector3(-1.f, 0.95f, 0), 6), Color(0.97f, 0.96f, 0.93f), 0.1f, 0.7f}));
    painter->slider->SetValue(12.f);
    WallStroke();
    painter->slider->SetValue(16.f);
    Brush({{-3.f, 5.f}, {-2.6f, 5.3f}, {-3.3f, 4.7f}});
    w.RunFrames(2);
    auto after = w.Screenshot("brush_painting_after.png");
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(RegionIs(
        *after, {"the red wall", AroundWorld(Vector3(-1.f, 0.95f, 0), 6), Color(0.95f, 0.05f, 0.05f), 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(
        *after, {"the yellow sun", AroundWorld(Vector3(-3.f, 5.f, 0), 6), Color(0.97f, 0.9f, 0.05f), 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(*after, {"the untouched door", AroundWorld(Vector3(-0.1f, -1.6f, 0), 5),
                                  Color(0.97f, 0.96f, 0.93f), 0.1f, 0.7f}));
}

}  // namespace
}  // namespace games::brushpainting
