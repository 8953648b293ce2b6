/*
 * Checks text layout from the outside: a test builds settings with Box, lays text out through
 * TextLayout, then compares lines, character positions or glyph quads with expectations. Widths
 * are mostly derived from the default font's own measurements at size 20 instead of fixed numbers,
 * so box, text and measurement must share that size. Positions are compared by order or within a
 * tolerance, since rasterised glyphs don't land on exact values. Apart from the shared glyph
 * atlas, which the caching test empties, and the default font, the tests keep no common state, and
 * each makes its own layouts.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/text/rich_text.h"

namespace engine {
namespace {

// Puts the bottom-left corner at the origin, so with y up the top edge is at h. The remaining
// settings keep their defaults: wrapping, vertical truncation, upper-left alignment and rich text.
// The default size matches the 20 passed to MeasureWidth in the wrapping tests.
TextSettings Box(float w, float h, int size = 20) {
    TextSettings s;
    s.fontSize = size;
    s.rect = Rect(0, 0, w, h);
    return s;
}

// Keeps trailing spaces, because the line's range includes them, and gives an empty string for a
// blank line, whose start equals its end.
std::string LineText(const TextLayout& l, int i) {
    const TextLine& line = l.lines()[static_cast<size_t>(i)];
    return EncodeUtf8(
        std::u32string_view(l.plainText())
            .substr(static_cast<size_t>(line.startChar), static_cast<size_t>(line.endChar - line.startChar)));
}

// The index counts code points in logical order, not screen order, so comparing two results shows
// how a run was reordered.
float CharX(const TextLayout& l, int index) { return l.characters()[static_cast<size_t>(index)].x; }

TEST(Bidi, ArabicInsideLatinKeepsRunsInVisualOrder) {
    TextLayout l;
    // H e l l o _ [6..10 Arabic] _ W o r l d
    l.Rebuild("Hello مرحبا World", Box(1000, 100));
    ASSERT_EQ(l.lineCount(), 1);
    EXPECT_FALSE(l.lines()[0].rightToLeft);
    EXPECT_LT(CharX(l, 0), CharX(l, 6));
    // Inside the Arabic run the first letter is rightmost.
    EXPECT_GT(CharX(l, 6), CharX(l, 10));
    // Index 6 is the right edge of the Arabic run, so being to its right puts the second Latin
    // word past the whole run.
    EXPECT_GT(CharX(l, 12), CharX(l, 6));
}

TEST(Bidi, ArabicParagraphPutsItsFirstWordOnTheRight) {
    TextLayout l;
    // [0..4] first word, [6..7] digits, [9..12] last word.
    l.Rebuild("مرحبا 42 عالم", Box(1000, 100));
    ASSERT_EQ(l.lineCount(), 1);
    EXPECT_TRUE(l.lines()[0].rightToLeft);
    EXPECT_GT(CharX(l, 0), CharX(l, 6));
    EXPECT_GT(CharX(l, 6), CharX(l, 9));
    EXPECT_LT(CharX(l, 6), CharX(l, 7));  // digits keep their order
    // Rebuild replaces the previous result, so the indices now refer to the new text, where the
    // Latin word starts at 6. It sits left of the Arabic word, yet its own letters still run left
    // to right.
    l.Rebuild("مرحبا Hello", Box(1000, 100));
    EXPECT_GT(CharX(l, 0), CharX(l, 6));
    EXPECT_LT(CharX(l, 6), CharX(l, 7));
    // Alignment stays the caller's: upper left starts at the box edge.
    EXPECT_NEAR(l.lines()[0].x, 0.f, 0.5f);
}

struct WrapCase {
    const char* text;
    float widthInWords;  // box width as a multiple of the measured "one two" width
    // Expected text of the lines, with trailing spaces kept and the '\n' left out because it
    // belongs to no line.
    std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksAtSpacesWithinTheWidth) {
    const WrapCase& c = GetParam();
    // The unit is the width of "one two". At 1.05 units those words fit with 5 percent to spare
    // but "three" does not, while 10 units leave '\n' as the only reason to break.
    float unit = Font::Default()->MeasureWidth("one two", 20);
    TextLayout l;
    l.Rebuild(c.text, Box(unit * c.widthInWords, 1000));
    // Must stop the test on a mismatch, since the loop below indexes c.lines by the layout's line
    // number.
    ASSERT_EQ(l.lineCount(), static_cast<int>(c.lines.size()));
    for (int i = 0; i < l.lineCount(); ++i) {
        EXPECT_EQ(LineText(l, i), c.lines[static_cast<size_t>(i)]) << "line " << i;
        // The visible width excludes trailing spaces, so the three spaces in "one two   " may hang
        // past the box without breaking the limit.
        EXPECT_LE(l.lines()[static_cast<size_t>(i)].width, unit * c.widthInWords + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Wrapping,
                         ::testing::Values(WrapCase{"one two three", 1.05f, {"one two ", "three"}},
                                           WrapCase{"one two three", 10.f, {"one two three"}},
                                           WrapCase{"one two   three", 1.05f, {"one two   ", "three"}},
                                           WrapCase{"one\ntwo three", 10.f, {"one", "two three"}},
                                           WrapCase{"one\n\ntwo", 10.f, {"one", "", "two"}}));

TEST(Wrapping, OverflowKeepsOneLine) {
    TextSettings s = Box(50, 1000);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayout l;
    l.Rebuild("one two three four", s);
    EXPECT_EQ(l.lineCount(), 1);
    EXPECT_GT(l.lines()[0].width, 50.f);
    // Without wrapping, the single line is also the widest paragraph, so both widths must agree.
    EXPECT_NEAR(l.preferredWidth(), l.lines()[0].width, 0.01f);
}

struct ScriptWrapCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
    const char* name;
    const char* text;
};

class ScriptWrapping : public ::testing::TestWithParam<ScriptWrapCase> {};

// Scripts without spaces (and words longer than a line) still wrap, never stranding a mark at a line start.
TEST_P(ScriptWrapping, BreaksAtClusterBoundaries) {
    std::string text = std::string(GetParam().text) + GetParam().text + GetParam().text;
    // With a box of full / 2.5, a line holds at most 0.4 of the text. Two lines cover no more than
    // 0.8, which is why at least three are required.
    float full = Font::Default()->MeasureWidth(text, 20);
    TextLayout l;
    l.Rebuild(text, Box(full / 2.5f, 1000));
    EXPECT_GE(l.lineCount(), 3);
    for (const TextLine& line : l.lines()) {
        EXPECT_LT(line.startChar, line.endChar);
        EXPECT_LE(line.width, full / 2.5f + 0.5f);
        char32_t first = l.plainText()[static_cast<size_t>(line.startChar)];
        // These ranges are Thai vowel signs and tone marks that attach to the preceding consonant.
        // For the other scripts the check passes trivially.
        EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E))
            << "line starts with a Thai mark";
    }
    // Reaching the end of the text shows that no tail was lost while breaking; the box is tall
    // enough to rule out truncation.
    EXPECT_EQ(l.lines().back().endChar, static_cast<int>(l.plainText().size()));
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptWrapping,
                         ::testing::Values(ScriptWrapCase{"Thai", "สวัสดีชาวโลก"},
                                           ScriptWrapCase{"Chinese", "你好世界我们"},
                                           ScriptWrapCase{"Japanese", "こんにちは世界"},
                                           ScriptWrapCase{"LongWord", "abcdefghij"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Japanese and Chinese line breaking at every width: no line begins with a small kana, a
// prolonged-sound mark or closing punctuation, and none ends with opening punctuation.
TEST(ScriptWrapping, JapaneseAndChineseKeepTheirLineBreakingRules) {
    const std::u32string neverFirst = U"ぁぃぅぇぉっゃゅょァィゥェォッャュョヶー々ゝ、。，．：；？！）」』】》〕";
    const std::u32string neverLast = U"（「『【《〔";
    const char* texts[] = {
        "ちょっとキャッシュを消してから、「ジョッキ」の写真をファイルに保存してください。ありがとう！",
        "ショートケーキとチョコレートパフェ、どっちにしようかな？　人々は「さあ、行こう」と言った。",
        "你好，世界！我们今天（星期一）去公园散步吧。你觉得怎么样？《春天》真美丽：花开了、鸟叫了。",
    };
    for (const char* text : texts) {
        // One full-width character serves as the unit, so the box below holds a given number of
        // them. The extra 0.5 keeps rounding from pushing the last one out.
        const float em = Font::Default()->MeasureWidth("世", 20);
        for (int chars = 4; chars <= 12; ++chars) {
            TextLayout l;
            l.Rebuild(text, Box(em * static_cast<float>(chars) + 0.5f, 10000));
            ASSERT_GE(l.lineCount(), 2) << chars;
            for (size_t i = 0; i < l.lines().size(); ++i) {
                const TextLine& line = l.lines()[i];
                // A line must hold at least one code point before endChar - 1 can be read as its
                // last.
                ASSERT_LT(line.startChar, line.endChar);
                char32_t first = l.plainText()[static_cast<size_t>(line.startChar)];
                char32_t last = l.plainText()[static_cast<size_t>(line.endChar - 1)];
                // The first line's start and the last line's end are the ends of the text, not
                // chosen breaks, so the rules don't apply to them.
                if (i > 0) {
                    EXPECT_EQ(neverFirst.find(first), std::u32string::npos)
                        << LineText(l, static_cast<int>(i)) << " at " << chars;
                }
                if (i + 1 < l.lines().size()) {
                    EXPECT_EQ(neverLast.find(last), std::u32string::npos)
                        << LineText(l, static_cast<int>(i)) << " at " << chars;
                }
            }
        }
    }
}

// Japanese names in a tile: no character left alone on the last line, and a word that follows a space
// moves whole to the next line rather than breaking inside.
TEST(ScriptWrapping, JapaneseLeavesNoCharacterAloneAndBreaksAtTheSpaceBeforeAWord) {
    const float em = Font::Default()->MeasureWidth("ル", 20);
    TextLayout orphan;
    // The word has nine characters and the box holds eight, so filling the first line completely
    // would leave one character alone on the second.
    orphan.Rebuild("ルービックキューブ", Box(em * 8.f + 0.5f, 10000));
    ASSERT_EQ(orphan.lineCount(), 2);
    EXPECT_GE(orphan.lines()[1].endChar - orphan.lines()[1].startChar, 2) << LineText(orphan, 1);

    TextLayout spaced;
    // Four characters and a space leave room for about two more in a box of seven, yet the break
    // must fall at the space. The next word has nine characters, so it may still split later,
    // hence at least two lines rather than exactly two.
    spaced.Rebuild("お絵かき ルービックキューブ", Box(em * 7.f + 0.5f, 10000));
    ASSERT_GE(spaced.lineCount(), 2);
    EXPECT_EQ(LineText(spaced, 0), "お絵かき ");
    // The first three bytes are one character, as this kana takes three bytes in UTF-8.
    EXPECT_EQ(LineText(spaced, 1).substr(0, 3), std::string("ル"));
}

TEST(RichTextLayout, ColourAndSizeTagsApplyToTheirGlyphsOnly) {
    TextSettings s = Box(1000, 200, 20);
    // Half alpha shows that a colour tag replaces red, green and blue but still takes the alpha of
    // the settings: 0.5 * 255 = 127.5, expected as 127.
    s.color = Color(0.f, 0.f, 0.f, 0.5f);
    TextLayout l;
    l.Rebuild("aa<color=#FF0000>bb</color><size=40>cc</size><color=lime>d</color>", s);
    ASSERT_EQ(l.plainText(), U"aabbccd");
    ASSERT_EQ(l.quads().size(), 7u);
    for (const GlyphQuad& q : l.quads()) {
        Color32 c = q.color;
        if (q.charIndex == 2 || q.charIndex == 3)
            EXPECT_EQ(c, Color32(255, 0, 0, 127)) << q.charIndex;
        else if (q.charIndex == 6)
            EXPECT_EQ(c, Color32(0, 255, 0, 127));
        else
            EXPECT_EQ(c, Color32(0, 0, 0, 127)) << q.charIndex;
    }
    // Compares 'c' at size 40 with 'a' at size 20, two letters without ascenders, so the ratio is
    // near 2. The 0.25 tolerance absorbs pixel rounding.
    auto heightOf = [&](int index) {
        for (const GlyphQuad& q : l.quads())
            if (q.charIndex == index) return q.rect.height;
        return 0.f;
    };
    EXPECT_NEAR(heightOf(4) / heightOf(0), 2.f, 0.25f);
    // The tallest run sets the line height, even though most of the line is at size 20.
    EXPECT_GT(l.lines()[0].height, Font::Default()->LineHeight(40) - 0.5f);
}

TEST(RichTextLayout, MalformedTagsAreDrawnAsText) {
    TextLayout l;
    // Covers an unreadable colour value, the closing tag left without a valid opener, and a tag
    // that is never closed.
    l.Rebuild("<color=#nothex>x</color> <b>y", Box(1000, 100));
    EXPECT_EQ(EncodeUtf8(l.plainText()), "<color=#nothex>x</color> <b>y");
    EXPECT_EQ(l.quads().size(), l.plainText().size() - 1);  // every character but the space
}

TEST(RichTextLayout, BoldAndItalicAreWiderOrSlanted) {
    auto font = Font::Default();
    float plain = font->MeasureWidth("Bold text", 20);
    EXPECT_GT(font->MeasureWidth("Bold text", 20, FontStyle::Bold), plain);
    // Thai has no bold face here: the emboldening is synthesised and still widens the run.
    EXPECT_GT(font->MeasureWidth("สวัสดี", 20, FontStyle::Bold), font->MeasureWidth("สวัสดี", 20));
    TextLayout l;
    l.Rebuild("<i>I</i>I", Box(1000, 100, 40));
    ASSERT_EQ(l.quads().size(), 2u);
    // The same letter at the same size needs a separate atlas image when slanted, so the two
    // widths on the page differ.
    EXPECT_NE(l.quads()[0].uv.width, l.quads()[1].uv.width);
}

struct AlignCase {
    TextAnchor anchor;
    float expectX;  // line left edge for a line of width w in a 200 x 100 box: 0, (200 - w) / 2, 200 - w
    // 0 left, 1 centre, 2 right; the test derives the expected left edge from this and the
    // measured line width.
    int column;
    int row;  // 0 upper, 1 middle, 2 lower
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PlacesTheBlockInTheBox) {
    TextSettings s = Box(200, 100, 20);
    // An offset origin catches placement that ignores the box position. The top is at 120, the
    // middle at 70 and the bottom at 20.
    s.rect = Rect(10, 20, 200, 100);
    s.alignment = GetParam().anchor;
    TextLayout l;
    l.Rebuild("Hi\nthere", s);
    ASSERT_EQ(l.lineCount(), 2);
    const TextLine& first = l.lines()[0];
    float w = first.width;
    float expectX = 10.f + (GetParam().column == 0 ? 0.f : GetParam().column == 1 ? (200.f - w) / 2.f : 200.f - w);
    EXPECT_NEAR(first.x, expectX, 1.f);
    float block = l.preferredHeight();
    // For a block 54 high, the top is expected at 120 for upper, 70 + 27 = 97 for middle and 20 +
    // 54 = 74 for lower.
    float expectTop = GetParam().row == 0 ? 120.f : GetParam().row == 1 ? 70.f + block / 2.f : 20.f + block;
    EXPECT_NEAR(first.top, expectTop, 1.f);
    float lowest = 1e9f;
    for (const GlyphQuad& q : l.quads()) lowest = std::min(lowest, q.rect.y);
    EXPECT_GE(lowest, expectTop - block - 1.f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, Alignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 0, 1, 1},
                                           AlignCase{TextAnchor::LowerRight, 0, 2, 2},
                                           AlignCase{TextAnchor::UpperRight, 0, 2, 0}));

TEST(Metrics, TruncateDropsLinesBelowTheBoxAndOverflowKeepsThem) {
    TextSettings s = Box(1000, 50, 20);  // room for two lines of about 27 px
    TextLayout l;
    l.Rebuild("a\nb\nc\nd", s);
    // Two lines of 27 need 54, more than the 50 available, but truncation goes by the baseline, so
    // the second line stays.
    EXPECT_EQ(l.lineCount(), 2);
    EXPECT_TRUE(l.truncated());
    // Index 6 is 'd', as the line breaks count too; it lies on a dropped line.
    EXPECT_EQ(l.characters()[6].line, -1);
    // The preferred height still counts all four lines, so a caller can learn how much room the
    // text wants.
    EXPECT_NEAR(l.preferredHeight(), Font::Default()->LineHeight(20) * 4, 0.5f);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    l.Rebuild("a\nb\nc\nd", s);
    EXPECT_EQ(l.lineCount(), 4);
    EXPECT_FALSE(l.truncated());
}

TEST(Metrics, PreferredSizesMatchTheStaticOnes) {
    TextSettings s = Box(120, 1000, 20);
    const char* text = "The quick brown fox jumps over the lazy dog";
    TextLayout l;
    l.Rebuild(text, s);
    EXPECT_GT(l.lineCount(), 2);
    EXPECT_FLOAT_EQ(l.preferredWidth(), TextLayout::PreferredWidth(text, s));
    EXPECT_FLOAT_EQ(l.preferredHeight(), TextLayout::PreferredHeight(text, s));
    EXPECT_NEAR(l.preferredWidth(), Font::Default()->MeasureWidth(text, 20), 0.01f);
    EXPECT_NEAR(l.preferredHeight(), Font::Default()->LineHeight(20) * static_cast<float>(l.lineCount()), 0.5f);
}

TEST(Metrics, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s = Box(200, 60);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 8;
    s.resizeTextMaxSize = 60;
    const char* text = "Fit this text in the box";
    TextLayout l;
    l.Rebuild(text, s);
    int size = l.appliedFontSize();
    // A result strictly between the limits means the box decided the size, not the clamp, which
    // the size + 1 check below relies on.
    EXPECT_GT(size, 8);
    EXPECT_LT(size, 60);
    EXPECT_FALSE(l.truncated());
    EXPECT_LE(l.preferredHeight(), 60.5f);
    TextSettings bigger = s;
    bigger.resizeTextForBestFit = false;
    bigger.fontSize = size + 1;
    // One size larger must overflow, proving that the chosen size is the largest that fits and not
    // merely one that does.
    EXPECT_GT(TextLayout::PreferredHeight(text, bigger), 60.5f);
}

// A one-word label in a narrow box shrinks until the word fits whole, rather than breaking it; only
// a word too wide even at the smallest size is split.
TEST(Metrics, BestFitShrinksAWordRatherThanBreakingIt) {
    auto chip = [](float width) {
        TextSettings s = Box(width, 100, 34);
        s.resizeTextForBestFit = true;
        s.resizeTextMinSize = 20;
        s.resizeTextMaxSize = 34;
        return s;
    };
    for (const char* text : {"Cleaning", "Crafting"}) {
        SCOPED_TRACE(text);
        TextLayout l;
        l.Rebuild(text, chip(120));
        EXPECT_LT(l.appliedFontSize(), 34);
        EXPECT_FALSE(l.truncated());
        // Every line after the first starts a word.
        for (int i = 1; i < l.lineCount(); ++i) {
            const int start = l.lines()[static_cast<size_t>(i)].startChar;
            // Trailing spaces belong to the line before, so a break between words leaves a space
            // just ahead of the next start. These labels have no spaces, so a second line would
            // fail here.
            EXPECT_EQ(l.plainText()[static_cast<size_t>(start - 1)], U' ') << LineText(l, i);
        }
    }
    TextLayout one;
    one.Rebuild("Cleaning", chip(120));
    EXPECT_EQ(one.lineCount(), 1);
    // A word too wide even at the smallest size is still split to stay in the box.
    TextLayout split;
    split.Rebuild("Cleaning", chip(40));
    EXPECT_GE(split.lineCount(), 2);
}

TEST(Metrics, ScaleFactorRastersSharperAtTheSameLayoutSize) {
    TextSettings s = Box(1000, 100, 20);
    TextLayout one, two;
    one.Rebuild("Scale", s);
    s.scaleFactor = 2.f;
    two.Rebuild("Scale", s);
    // Glyphs are rasterised at 40 pixels and placed back at 20 units, so the width may differ only
    // slightly.
    EXPECT_NEAR(two.preferredWidth(), one.preferredWidth(), one.preferredWidth() * 0.05f);
    ASSERT_EQ(one.quads().size(), two.quads().size());
    // Twice the pixels take twice the share of an atlas page, give or take two texels.
    EXPECT_NEAR(two.quads()[0].uv.width, one.quads()[0].uv.width * 2.f, 2.f / GlyphAtlas::kPageSize);
}

TEST(Caching, UpdateSkipsWorkUntilSomethingChanges) {
    TextSettings s = Box(300, 100);
    TextLayout l;
    // The order of these calls matters, because each Update is compared with the state left by the
    // one before it.
    EXPECT_TRUE(l.Update("same", s));
    EXPECT_FALSE(l.Update("same", s));
    s.color = Color::red;
    EXPECT_TRUE(l.Update("same", s));
    EXPECT_TRUE(l.Update("other", s));
    // Text and settings stay the same here, so only the atlas generation can trigger the next
    // layout. Without it, the old quads would keep pointing at places in the emptied atlas.
    GlyphAtlas::Shared().Clear();  // the atlas was emptied: glyphs must be placed again
    EXPECT_TRUE(l.Update("other", s));
    EXPECT_FALSE(l.quads().empty());
}

}  // namespace
}  // namespace engine
