/*
 * Pins down the colour types: float-to-byte conversion, HTML text in both directions, HSV
 * conversion and arithmetic. Most tests loop over a table, with SCOPED_TRACE naming the input that
 * failed. Color equality goes through the tolerance of Vector4, while Color32 equality is exact,
 * so the conversion and parsing tests compare as Color32 to catch a channel that is off by one.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace engine {
namespace {

TEST(Color, FloatToByteClampsThenTruncates) {
    struct Case {
        float in;
        uint8_t out;
    };
    // Truncation decides the middle cases: 0.999 * 255 is 254.7 and becomes 254, 0.003 * 255 is
    // 0.77 and becomes 0, 0.004 * 255 is 1.02 and becomes 1.
    const Case cases[] = {
        {0.f, 0},   {1.f, 255},  {0.5f, 127}, {0.999f, 254}, {1.5f, 255},
        {-0.2f, 0}, {0.003f, 0}, {0.004f, 1}, {0.2f, 51},    {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The same value goes into all four channels, alpha included, so one comparison covers
        // each of them.
        Color32 b = Color(c.in, c.in, c.in, c.in);
        EXPECT_EQ(b, Color32(c.out, c.out, c.out, c.out));
    }
    Color back = Color32(255, 128, 0, 51);
    EXPECT_FLOAT_EQ(back.r, 1.f);
    EXPECT_FLOAT_EQ(back.g, 128.f / 255.f);
    EXPECT_FLOAT_EQ(back.a, 0.2f);
    // A byte survives the round trip through float.
    for (int v = 0; v < 256; ++v) {
        // With truncation, a product v / 255 * 255 that landed just below v would come back as v -
        // 1, so every byte value is tried.
        Color32 c(static_cast<uint8_t>(v), 0, 0, 255);
        ASSERT_EQ(Color32(Color(c)).r, v);
    }
}

TEST(Color, ParsesHtmlStrings) {
    struct Case {
        const char* text;
        bool ok;
        Color32 color;
    };
    // Short forms double each digit, so the final 8 of #F008 gives alpha 0x88, and forms without
    // alpha get 255. Digit counts other than 3, 4, 6 and 8 fail. Names must match whole: a
    // trailing space is rejected, and grey is accepted while gray is not.
    const Case cases[] = {
        {"#FF0000", true, {255, 0, 0, 255}},
        {"#ff8000", true, {255, 128, 0, 255}},
        {"#f00", true, {255, 0, 0, 255}},
        {"#1A2b3C", true, {0x1A, 0x2B, 0x3C, 255}},
        {"#F008", true, {255, 0, 0, 0x88}},
        {"#12345678", true, {0x12, 0x34, 0x56, 0x78}},
        {"red", true, {255, 0, 0, 255}},
        {"Teal", true, {0, 128, 128, 255}},
        {"darkblue", true, {0, 0, 139, 255}},
        {"lightblue", true, {173, 216, 230, 255}},
        {"grey", true, {128, 128, 128, 255}},
        {"orange", true, {255, 165, 0, 255}},
        {"brown", true, {165, 42, 42, 255}},
        {"aqua", true, {0, 255, 255, 255}},
        {"", false, {0, 0, 0, 0}},
        {"#", false, {0, 0, 0, 0}},
        {"#12", false, {0, 0, 0, 0}},
        {"#12345", false, {0, 0, 0, 0}},
        {"#1234567", false, {0, 0, 0, 0}},
        {"#123456789", false, {0, 0, 0, 0}},
        {"#GGG", false, {0, 0, 0, 0}},
        {"#12345G", false, {0, 0, 0, 0}},
        {"FF0000", false, {0, 0, 0, 0}},
        {"gray", false, {0, 0, 0, 0}},
        {"red ", false, {0, 0, 0, 0}},
        {" #FF0000", false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from white shows that a failed parse really overwrites the output with clear;
        // an untouched colour would read 255 in each channel.
        Color color = Color::white;
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, color), c.ok);
        EXPECT_EQ(Color32(color), c.color);
    }
}

TEST(Color, WritesUpperCaseHex) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.f, 0.5f, 0.f)), "FF7F00");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.f, 0.2f, 1.f, 0.5f)), "0033FF7F");
    // Out-of-range channels clamp to FF and 00. The last input is slightly above 10 / 255, so
    // truncation gives 10 (0A) and not 9.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2.f, -1.f, 0.0392157f)), "FF000A");
    Color parsed;
    // Goes from bytes to floats to hex and back. The writer leaves out the '#', which the parser
    // needs to tell hex from a name.
    ASSERT_TRUE(
        ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color32(18, 52, 86, 120)), parsed));
    EXPECT_EQ(Color32(parsed), Color32(18, 52, 86, 120));
}

TEST(Color, HsvConversions) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // In the last row hue 0.75 is 4.5 sixths of the way round: blue holds the value 0.8, green the
    // floor 0.8 * (1 - 0.5) = 0.4, and red lies halfway between at 0.6.
    const Case cases[] = {
        {0.f, 1.f, 1.f, Color::red},
        {1.f / 3.f, 1.f, 1.f, Color::green},
        {2.f / 3.f, 1.f, 1.f, Color::blue},
        {0.5f, 0.5f, 1.f, {0.5f, 1.f, 1.f}},
        {1.f / 6.f, 1.f, 0.5f, {0.5f, 0.5f, 0.f}},
        {0.f, 0.f, 0.25f, {0.25f, 0.25f, 0.25f}},
        {5.f / 6.f, 1.f, 1.f, Color::magenta},
        {0.75f, 0.5f, 0.8f, {0.6f, 0.4f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.s << ", " << c.v);
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
        // These start outside 0..1, so an output that is never written fails the checks below.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        // A grey has no hue, and the conversion must report 0 for it.
        EXPECT_NEAR(h, c.s > 0 ? c.h : 0.f, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    EXPECT_EQ(Color::HSVToRGB(1.f, 1.f, 1.f), Color::red);  // hue wraps
    // With hdr left at its default a value above 1 passes through; the next line turns it off and
    // the same input clamps to white.
    EXPECT_EQ(Color::HSVToRGB(0.f, 0.5f, 2.f), Color(2.f, 1.f, 1.f));
    EXPECT_EQ(Color::HSVToRGB(0.f, 0.5f, 2.f, false), Color(1.f, 1.f, 1.f));
}

TEST(Color, ArithmeticAndHelpers) {
    EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.2f, 0.5f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Addition includes alpha and does not clamp, so two opaque colours sum to alpha 2.
    EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 0.25f), Color(0.25f, 0.25f, 0.25f, 1.f));
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.f);
    EXPECT_FLOAT_EQ(Color(0, 1, 0).grayscale(), 0.587f);
    EXPECT_EQ(Color::red.WithAlpha(0.3f), Color(1, 0, 0, 0.3f));
    EXPECT_EQ(Color(), Color::clear);
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.f);
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    Vector4 asVector = Color(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(asVector, Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    // 255 * 0.5 is 127.5 and truncates to 127, the same rule as the float-to-byte conversion.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(127, 50, 5, 127));
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.214041f, 1e-5f);
    EXPECT_EQ(Color(0.3f, 0.6f, 0.9f).linear().gamma(), Color(0.3f, 0.6f, 0.9f));
}

}  // namespace
}  // namespace engine
