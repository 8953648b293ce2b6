/*
 * Checks tag parsing and UTF-8 conversion against a table of inputs, comparing both the remaining
 * text and a string with one style letter per character.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Case {
    const char* input;
    const char* plain;
    // One letter per plain character: '.' plain, 'b' bold, 'i' italic, 'B' bold italic, 's' sized,
    // 'r' red, 'c' the other colour (any non-red colour).
    const char* styles;
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, StripsMatchedTagsAndKeepsTheRest) {
    const Case& c = GetParam();
    RichText rt = ParseRichText(c.input);
    EXPECT_EQ(EncodeUtf8(rt.plain), c.plain);
    // A character that no span covers keeps its question mark, so the comparison also checks that
    // the spans cover the whole text.
    std::string got(rt.plain.size(), '?');
    for (const RichSpan& sp : rt.spans) {
        // Bold and italic hide a size, and a size hides a colour, so a case that combines them
        // shows just the first of these.
        char ch = '.';
        if (sp.bold && sp.italic)
            ch = 'B';
        else if (sp.bold)
            ch = 'b';
        else if (sp.italic)
            ch = 'i';
        else if (sp.size > 0)
            ch = 's';
        else if (sp.hasColor)
            ch = Color32(sp.color) == Color32(255, 0, 0, 255) ? 'r' : 'c';
        for (int i = sp.start; i < sp.end; ++i) got[static_cast<size_t>(i)] = ch;
    }
    EXPECT_EQ(got, c.styles);
}

// In the crossed case the b tags stay as text: the opening one is plain, while x and the closing
// one lie inside the i tags and come out italic. Red with alpha 80 differs from opaque red, hence
// the c.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(Case{"plain", "plain", "....."}, Case{"a<b>b</b>c", "abc", ".b."},
                      Case{"<i>x</i><b><i>y</i></b>", "xy", "iB"}, Case{"<size=30>B</size>a", "Ba", "s."},
                      Case{"<color=#FF0000>r</color><color=#009DFF>c</color>", "rc", "rc"},
                      Case{"<color=\"red\">r</color><COLOR=Blue>c</COLOR>", "rc", "rc"},
                      Case{"<color=#FF000080>r</color>", "r", "c"},
                      // Malformed or unmatched: left as written.
                      Case{"<b>x", "<b>x", "...."}, Case{"x</b>", "x</b>", "....."},
                      Case{"<color=#GG0000>x</color>", "<color=#GG0000>x</color>", "........................"},
                      Case{"<size=abc>x</size>", "<size=abc>x</size>", ".................."},
                      Case{"<b><i>x</b></i>", "<b>x</b>", "...iiiii"}, Case{"a < b > c", "a < b > c", "........."},
                      Case{"<u>x</u>", "<u>x</u>", "........"}));

TEST(RichTextParse, OffSwitchKeepsTagsAsText) {
    RichText rt = ParseRichText("<b>x</b>", false);
    EXPECT_EQ(EncodeUtf8(rt.plain), "<b>x</b>");
}

TEST(Utf8, RoundTripsAndReplacesBadBytes) {
    std::string s = "aé中😀";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(s)), s);
    // A lead byte at the very end has no continuation byte and becomes one U+FFFD.
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xE0\x80\x80z"), U"\uFFFD\uFFFD\uFFFDz");  // overlong
    EXPECT_EQ(DecodeUtf8("\xFF"), U"\uFFFD");
}

}  // namespace
}  // namespace engine
