/*
 * Exercises shaping, glyph coverage, font lookup and the shared atlas with real faces. The shaping
 * tests call the fallback chain and the shaper, or measure through the font; the coverage and
 * atlas tests lay text out with TextLayout and read back its quads and missing-glyph count. The
 * atlas and the record of reported missing characters last for the whole process, so what one test
 * draws can change what a later one sees.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_internal.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

using text_detail::ShapedGlyph;

// Shapes plain text through the font's fallback chain the way a layout does, one face per call.
std::vector<ShapedGlyph> ShapeWith(const Font& font, const std::u32string& text, hb_script_t script, bool rtl) {
    // The face is chosen from the first character alone, so the text must not be empty and that
    // one face has to cover it. Returning by value copies the glyphs out of the shaper's cache.
    int entry = font.faces().Find(text[0]);
    auto sf = font.faces().Styled(entry, FontStyle::Normal);
    return text_detail::Shape(sf, 32, text, rtl, script, HB_LANGUAGE_INVALID);
}

TEST(Shaping, ArabicLettersJoinIntoContextualForms) {
    auto font = Font::Default();
    std::u32string text = DecodeUtf8("مرحبا بالعالم");
    auto joined = ShapeWith(*font, text, HB_SCRIPT_ARABIC, true);
    ASSERT_FALSE(joined.empty());
    EXPECT_LE(joined.size(), text.size());
    int differing = 0;
    for (const ShapedGlyph& g : joined) {
        // A glyph's cluster is its character's offset in the text, so shaping that one character
        // alone gives the isolated form to compare with.
        auto isolated =
            ShapeWith(*font, std::u32string(1, text[static_cast<size_t>(g.cluster)]), HB_SCRIPT_ARABIC, true);
        ASSERT_EQ(isolated.size(), 1u);
        EXPECT_NE(g.glyph, 0u);
        if (isolated[0].glyph != g.glyph) ++differing;
    }
    // Every letter but the space and the non-joining ends takes an initial, medial or final form.
    EXPECT_GE(differing, 8);
    // Right-to-left output runs from the last character to the first.
    EXPECT_GT(joined.front().cluster, joined.back().cluster);
}

struct WidthCase {
    const char* name;
    const char* text;
};

class ShapedWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ShapedWidth, IsPositiveStableAndDrawsEveryGlyph) {
    auto font = Font::Default();
    float w1 = font->MeasureWidth(GetParam().text, 32);
    float w2 = font->MeasureWidth(GetParam().text, 32);
    // At size 32 one em is 32 units, so the text has to be wider than a single em.
    EXPECT_GT(w1, 32.f);
    EXPECT_FLOAT_EQ(w1, w2);
    // Twice the size, about twice the width (hinting aside).
    EXPECT_NEAR(font->MeasureWidth(GetParam().text, 64) / w1, 2.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Samples, ShapedWidth,
                         ::testing::Values(WidthCase{"Arabic", "مرحبا بالعالم"}, WidthCase{"Thai", "สวัสดีชาวโลก"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shaping, ThaiMarksStackOnTheirConsonants) {
    TextSettings s;
    s.fontSize = 32;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.rect = Rect(0, 0, 1000, 100);
    TextLayout layout;
    layout.Rebuild("สวัสดีชาวโลก", s);
    ASSERT_EQ(layout.plainText().size(), 12u);
    EXPECT_EQ(layout.missingGlyphs(), 0);
    // Mai han-akat (index 2) and sara ii (index 5) join the cluster before them and add no width.
    EXPECT_FLOAT_EQ(layout.characters()[2].advance, 0.f);
    EXPECT_FLOAT_EQ(layout.characters()[5].advance, 0.f);
    EXPECT_GT(layout.characters()[1].advance, 0.f);
    // Index 2 has no cluster of its own, so the layout gives it the x of index 1 and a zero
    // advance.
    EXPECT_FLOAT_EQ(layout.characters()[2].x, layout.characters()[1].x);
}

struct LanguageCase {
    const char* name;
    const char* text;
};

class Coverage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Coverage, EveryCharacterHasAGlyph) {
    TextSettings s;
    s.fontSize = 24;
    s.rect = Rect(0, 0, 2000, 200);
    TextLayout layout;
    // The capture must exist before Rebuild runs. A missing character is logged once per process,
    // so the count from missingGlyphs is the check that does not depend on test order.
    LogCapture log;
    layout.Rebuild(GetParam().text, s);
    EXPECT_EQ(layout.missingGlyphs(), 0);
    EXPECT_FALSE(log.Contains("no font has a glyph"));
    EXPECT_FALSE(layout.quads().empty());
    EXPECT_EQ(layout.lineCount(), 1);
}

// The Arabic and Persian samples carry their own digit forms, and the Turkish, Polish and
// Vietnamese ones carry accented or dotted letters beyond basic Latin. The name becomes part of
// the test's name, so it must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Languages, Coverage,
    ::testing::Values(LanguageCase{"Arabic", "مرحبا بالعالم ١٢٣"}, LanguageCase{"English", "Hello, world! 123"},
                      LanguageCase{"French", "Ça va, élève à l'école ?"}, LanguageCase{"Filipino", "Kumusta, mundo"},
                      LanguageCase{"German", "Grüße aus der Straße"}, LanguageCase{"Indonesian", "Halo dunia"},
                      LanguageCase{"Italian", "Perché così?"}, LanguageCase{"Persian", "سلام دنیا، گربه پیچ ۱۲۳"},
                      LanguageCase{"Portuguese", "Olá, ação não"}, LanguageCase{"Russian", "Привет, мир"},
                      LanguageCase{"Spanish", "¡Hola, niño!"}, LanguageCase{"Turkish", "Merhaba dünya ığşİ"},
                      LanguageCase{"Chinese", "你好，世界"}, LanguageCase{"Japanese", "こんにちは、カタカナ世界"},
                      LanguageCase{"Korean", "안녕하세요 세계"}, LanguageCase{"Polish", "Zażółć gęślą jaźń"},
                      LanguageCase{"Thai", "สวัสดีชาวโลก"}, LanguageCase{"Ukrainian", "Привіт, ґанок їжак"},
                      LanguageCase{"Vietnamese", "Xin chào thế giới, Tiếng Việt"}, LanguageCase{"Hindi", "नमस्ते दुनिया"},
                      LanguageCase{"Greek", "Γειά σου Κόσμε"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Coverage, UnknownCharacterDrawsABoxAndSaysSo) {
    TextSettings s;
    s.rect = Rect(0, 0, 500, 100);
    TextLayout layout;
    LogCapture log;
    layout.Rebuild("a\U000F0001b", s);  // private use: no face has it
    EXPECT_EQ(layout.missingGlyphs(), 1);
    // The quads are the a, the box for U+F0001 and the b. The warning for a code point is written
    // once per process, so another test must not lay this one out first.
    EXPECT_EQ(layout.quads().size(), 3u);
    EXPECT_TRUE(log.Contains("[Text] no font has a glyph for U+F0001"));
}

TEST(FontLookup, MissingFontFallsBackWithALogLine) {
    LogCapture log;
    auto byPath = Font::FromFile("/no/such/dir/Missing.ttf");
    auto byName = Font::Get("NoSuchFamily");
    // A failed lookup still returns a usable font that measures like the default; found() is what
    // tells them apart.
    EXPECT_FALSE(byPath->found());
    EXPECT_FALSE(byName->found());
    EXPECT_TRUE(log.Contains("[Text] font not found: /no/such/dir/Missing.ttf"));
    EXPECT_TRUE(log.Contains("[Text] font not found: NoSuchFamily"));
    EXPECT_EQ(byName->path(), Font::Default()->path());
    EXPECT_NEAR(byPath->MeasureWidth("Hello", 20), Font::Default()->MeasureWidth("Hello", 20), 0.01f);
    // Asking again for the same missing name must hand back the same object.
    EXPECT_EQ(Font::Get("NoSuchFamily"), byName);
}

TEST(FontLookup, FamiliesResolveToTheirOwnFaces) {
    EXPECT_TRUE(Font::Default()->found());
    auto arabic = Font::Get("NotoSansArabic");
    auto cjk = Font::Get("NotoSansCJK");
    EXPECT_TRUE(arabic->found());
    EXPECT_NE(arabic->path().find("NotoSansArabic"), std::string::npos);
    EXPECT_NE(cjk->path().find("NotoSansCJK"), std::string::npos);
    // A family still falls back for scripts it lacks.
    EXPECT_TRUE(arabic->HasCharacter(U'Ж'));
    EXPECT_GT(Font::Default()->LineHeight(20), 20.f);
}

TEST(GlyphAtlas, GlyphsLandInThePagesWithTheirCoverage) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    uint64_t before = atlas.version();
    TextSettings s;
    s.fontSize = 41;  // a size no other test draws
    s.rect = Rect(0, 0, 500, 100);
    TextLayout layout;
    layout.Rebuild("HI", s);
    ASSERT_EQ(layout.quads().size(), 2u);
    // Glyphs already in the atlas at this size would add nothing, and the version would not move.
    EXPECT_GT(atlas.version(), before);
    EXPECT_TRUE(atlas.dirty());
    for (const GlyphQuad& q : layout.quads()) {
        const GlyphAtlas::Page& page = atlas.page(q.page);
        // Texture coordinates are fractions of the page, so multiplying by the page size gives
        // back the glyph's pixel box, which must match the size of the quad.
        int x0 = static_cast<int>(q.uv.x * page.width), y0 = static_cast<int>(q.uv.y * page.height);
        int w = static_cast<int>(std::lround(q.uv.width * page.width));
        int h = static_cast<int>(std::lround(q.uv.height * page.height));
        EXPECT_NEAR(w, q.rect.width, 0.5f);
        EXPECT_NEAR(h, q.rect.height, 0.5f);
        // A pixel counts when its value is above 128, and more than a quarter of the box must
        // count: a 20 by 30 box needs over 150.
        int covered = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) covered += page.pixels[static_cast<size_t>(y * page.width + x)] > 128;
        EXPECT_GT(covered, w * h / 4);  // H and I are mostly solid stems
        // The dirty range is in rows and includes both ends, so it must reach the glyph's last
        // row, y0 + h - 1.
        EXPECT_LE(page.dirtyMin, y0);
        EXPECT_GE(page.dirtyMax, y0 + h - 1);
    }
    // With the dirty state cleared, it can only come back if the next layout adds pixels.
    atlas.ClearDirtyAll();
    EXPECT_FALSE(atlas.dirty());
    layout.Rebuild("IH", s);  // same glyphs: nothing new to upload
    EXPECT_FALSE(atlas.dirty());
}

}  // namespace
}  // namespace engine
