/*
 * Checks labels from the outside: their fitted size, the mesh they produce, the glyph coverage
 * uploaded to the atlas texture, and their measures under a scaled canvas. The tests set fields on
 * a label and mostly step the world by one frame, since layout and geometry settle in that frame,
 * then read the rect or the vertices back.
 */
#include "engine/ui/text.h"

#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

class TextTest : public UITest {
protected:
    Text* MakeText(const std::string& s, Transform* parent, Vector2 size = {400, 100}) {
        RectTransform* rt = MakeRect("Label", parent, {0, 0}, size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = 32;
        return t;
    }
    // Starts from inverted extremes so that the first vertex replaces all four. A mesh without
    // vertices would return those start values, which is why the fitter test asserts vertices
    // first.
    static Rect Bounds(const VertexHelper& vh) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : vh.vertices())
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y), x1 = std::max(x1, v.position.x),
            y1 = std::max(y1, v.position.y);
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
};

TEST_F(TextTest, AFitterSizesALabelToItsTextInEveryScript) {
    Canvas* canvas = MakeCanvas();
    for (const char* sample : {"Play again", "العب مرة أخرى", "เล่นอีกครั้ง", "再玩一次"}) {
        SCOPED_TRACE(sample);
        Text* t = MakeText(sample, canvas->transform());
        auto* fitter = t->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        world.Frame();
        Rect r = t->rectTransform()->rect();
        EXPECT_GT(r.width, 40);
        // The label starts 400 wide, so a smaller width shows that the fitter replaced the start
        // size.
        EXPECT_LT(r.width, 400);
        EXPECT_NEAR(r.height, t->preferredHeight(), 0.01f);
        EXPECT_GT(r.height, 30);
        const VertexHelper& vh = t->geometry();
        ASSERT_FALSE(vh.vertices().empty());
        // The glyphs sit inside the fitted rect.
        Rect b = Bounds(vh);
        EXPECT_GE(b.xMin(), r.xMin() - 2);
        EXPECT_LE(b.xMax(), r.xMax() + 2);

        // A longer text grows the label at the end of the frame.
        float before = r.width;
        // Only the field is written; the change is noticed in the next frame. Doubling the text
        // should nearly double the width, and 1.5 leaves room for shaping.
        t->text += t->text;
        world.Frame();
        EXPECT_GT(t->rectTransform()->rect().width, before * 1.5f);
        // Earlier labels stay under the canvas, so this one is switched off before the next script
        // is tried.
        t->gameObject()->SetActive(false);
    }
}

TEST_F(TextTest, RichTextColoursAndTheGlyphAtlasReachTheTexture) {
    Canvas* canvas = MakeCanvas();
    Text* t = MakeText("<color=#FF0000>red</color> white", canvas->transform());
    t->alignment = TextAnchor::MiddleCenter;
    world.Frame();
    const VertexHelper& vh = t->geometry();
    int red = 0, white = 0;
    for (const auto& v : vh.vertices()) {
        if (v.color == Color32(255, 0, 0, 255)) ++red;
        if (v.color == Color32(255, 255, 255, 255)) ++white;
    }
    // Four vertices per glyph: "red" gives 12 and "white" gives 20. The space adds none, and the
    // tags must not show up as glyphs.
    EXPECT_EQ(red, 3 * 4);
    EXPECT_EQ(white, 5 * 4);
    // Centred in the rect.
    Rect b = Bounds(vh);
    EXPECT_NEAR(b.center().x, 0, 4);
    EXPECT_NEAR(b.center().y, 0, 8);

    // Coverage was uploaded where the first glyph's uvs point.
    auto tex = world.System<UISystem>().GlyphTexture(0);
    // Vertices 0 and 2 are opposite corners of the first quad, so their uvs span the glyph's
    // texels once multiplied by the texture size.
    Vector2 uvMin = vh.vertices()[0].uv0, uvMax = vh.vertices()[2].uv0;
    int covered = 0;
    for (int y = static_cast<int>(uvMin.y * tex->height()); y < static_cast<int>(uvMax.y * tex->height()); ++y)
        for (int x = static_cast<int>(uvMin.x * tex->width()); x < static_cast<int>(uvMax.x * tex->width()); ++x)
            if (tex->GetPixel(x, y).a > 0.5f) ++covered;
    EXPECT_GT(covered, 10);
}

TEST_F(TextTest, ScaledCanvasesRasteriseAtScreenResolution) {
    Canvas* canvas = MakeCanvas();
    canvas->SetScaleFactor(2);
    Text* t = MakeText("Hi", canvas->transform());
    EXPECT_FLOAT_EQ(t->settings().scaleFactor, 2);
    float w = t->preferredWidth();
    canvas->SetScaleFactor(1);
    // Layout units do not depend on the scale.
    EXPECT_NEAR(t->preferredWidth(), w, 2);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 200;
    // The rect is 400 by 100, so two letters fit at more than the 32 set by MakeText; a larger
    // size shows that best fit chose it.
    EXPECT_GT(t->layout().appliedFontSize(), 32);
}

}  // namespace
}  // namespace engine::uitest
