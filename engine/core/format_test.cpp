/*
 * Pins the exact text and values that the number formatter, parsers, rounding and string helpers
 * yield, mostly through tables of input and expected result that a loop runs. The number cases sit
 * on boundaries: exponent limits, ties, type limits and signed zero. Tables for the numeric
 * parsers preload the output with 99, so a rejected text is shown to leave it untouched. The
 * composite tests hold a log capture while they format, because a bad placeholder shows both in
 * the returned text and as a log entry.
 */
#include "engine/core/format.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine::fmt {
namespace {

// The cases bracket both switches to scientific form: 0.0001 has exponent -4 and stays plain while
// 1e-05 does not, and 1234567 has exponent 6 and stays plain while 1e7 does not. 12345678 needs
// eight digits, so it is rounded to the seven of 1.234568 and its exponent 7 makes it
// "1.234568E+07". Negative zero loses its sign.
TEST(FormatFloat, ShortestTextUpToSevenDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float v;
        const char* text;
    } cases[] = {
        {5.0f, "5"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.3333333"},
        {123.456f, "123.456"},
        {100.0f, "100"},
        {1.001791E-05f, "1.001791E-05"},
        {0.0001f, "0.0001"},
        {0.00015f, "0.00015"},
        {1e-05f, "1E-05"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {16777216.0f, "1.677722E+07"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},  // one digit already reads back
        {-0.5f, "-0.5"},
        {-1234.5f, "-1234.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::nanf(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(Float(c.v), c.text) << c.text;
}

// The sum 0.1 + 0.2 is stored as about 0.30000000000000004; the excess lies past the 15th digit,
// so the text is "0.3". The two large values bracket the upper switch: exponent 14 stays plain,
// exponent 15 turns scientific.
TEST(FormatFloat, DoubleUsesFifteenDigits) {
    EXPECT_EQ(Double(0.1), "0.1");
    EXPECT_EQ(Double(0.1 + 0.2), "0.3");
    EXPECT_EQ(Double(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(Double(123456789012345.0), "123456789012345");
    EXPECT_EQ(Double(1e15), "1E+15");
    EXPECT_EQ(Double(1e-5), "1E-05");
    EXPECT_EQ(Double(-2.5e-300), "-2.5E-300");
}

TEST(FormatFixed, RoundsHalfAwayAfterSignificantDigits) {
    EXPECT_EQ(Fixed(0.125f, 2), "0.13");
    EXPECT_EQ(Fixed(1.005f, 2), "1.01");  // 1.00499999523 as a float, 1.005000 to 7 digits
    // The stored double is slightly below 2.675, so rounding it directly would give 2.67. Taking
    // it to 15 digits first restores 2.67500000000000, a tie that goes away from zero.
    EXPECT_EQ(Fixed(2.675, 2), "2.68");
    // The carry runs through the nines and adds an integer digit, so the text grows from one digit
    // before the point to two.
    EXPECT_EQ(Fixed(9.995, 2), "10.00");
    EXPECT_EQ(Fixed(2.5, 0), "3");
    EXPECT_EQ(Fixed(-1.5, 0), "-2");
    EXPECT_EQ(Fixed(1234.5678, 1), "1234.6");
    EXPECT_EQ(Fixed(0.0004, 3), "0.000");
    EXPECT_EQ(Fixed(0.0005, 3), "0.001");
    EXPECT_EQ(Fixed(1e20, 1), "100000000000000000000.0");
    // The sign depends on the rounded digits, not on the input: -0.001 becomes 0.00 and drops it,
    // while -1.5 above becomes -2 and keeps it.
    EXPECT_EQ(Fixed(-0.001, 2), "0.00");
    EXPECT_EQ(Fixed(-0.0, 1), "0.0");
    // An int picks the integral template, which converts to double. With only the float and double
    // overloads this call would be ambiguous.
    EXPECT_EQ(Fixed(5, 2), "5.00");
    EXPECT_EQ(Fixed(std::nan(""), 2), "NaN");
}

TEST(FormatFixed, GroupedNumberAndPadding) {
    EXPECT_EQ(Number(1234567.891, 2), "1,234,567.89");
    // Rounding has to come before grouping: 999.999 has no thousands separator until it becomes
    // 1000.00.
    EXPECT_EQ(Number(999.999, 2), "1,000.00");
    EXPECT_EQ(Number(-1234.5, 0), "-1,235");
    EXPECT_EQ(Number(0.5, 2), "0.50");
    EXPECT_EQ(Number(1000000, 0), "1,000,000");
    EXPECT_EQ(Number(123, 0), "123");
    EXPECT_EQ(Pad(5, 2), "05");
    // The width counts digits only. The minus sign comes on top, so width 3 gives four characters
    // here.
    EXPECT_EQ(Pad(-5, 3), "-005");
    EXPECT_EQ(Pad(123, 2), "123");
    EXPECT_EQ(Pad(0, 3), "000");
    // The magnitude of LLONG_MIN does not fit in a long long, so a Pad that simply negated its
    // argument would overflow on this value.
    EXPECT_EQ(Pad(LLONG_MIN, 0), "-9223372036854775808");
    EXPECT_EQ(Int(-42), "-42");
}

// Besides plain syntax errors, the table rejects spellings that C library parsers commonly take,
// such as "0x10", "inf" and "nan(1)". The range ends differ: 1e-50 is below the smallest float and
// reads as zero, while 1e40 is above the largest and fails.
TEST(FormatParse, FloatsAcceptInvariantTextOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},  {" 2 ", true, 2},     {"\t7\n", true, 7}, {"+3", true, 3},   {"-4.25", true, -4.25},
        {"1e3", true, 1000}, {"1E-2", true, 0.01}, {".5", true, 0.5},  {"5.", true, 5},   {"-0", true, 0},
        {"1e-50", true, 0},  {"", false, 0},       {" ", false, 0},    {"abc", false, 0}, {"1,5", false, 0},
        {"1.5x", false, 0},  {"0x10", false, 0},   {"+-1", false, 0},  {"--1", false, 0}, {"1e", false, 0},
        {"1 5", false, 0},   {".", false, 0},      {"+", false, 0},    {"inf", false, 0}, {"nan(1)", false, 0},
        {"1e40", false, 0},
    };
    for (const Case& c : cases) {
        float f = 99.0f;
        EXPECT_EQ(TryParseFloat(c.text, f), c.ok) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(f, c.ok ? static_cast<float>(c.value) : 99.0f) << '"' << c.text << '"';
    }
    float f = 0;
    ASSERT_TRUE(TryParseFloat("-Infinity", f));
    EXPECT_EQ(f, -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(TryParseFloat("NaN", f));
    // NaN compares unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(f));
    double d = 0;
    // The text the float parser refuses above is well inside the double range, so the limit
    // belongs to the target type and not to the syntax.
    EXPECT_TRUE(TryParseDouble("1e40", d));
    EXPECT_EQ(d, 1e40);
    EXPECT_FALSE(TryParseDouble("1e400", d));
    EXPECT_EQ(ParseFloatOr("x", 2.5f), 2.5f);
    EXPECT_EQ(ParseDoubleOr(" 0.25 ", 1.0), 0.25);
}

// Exponents at and beyond the 64-bit limit must not wrap while they are read or combined with the
// position of the decimal point, as in "0.0001e9223372036854775807". A zero mantissa stays zero
// whatever the exponent. The largest double, 1.7976931348623157e308, becomes 1.79769313486232E+308
// at 15 digits, which is slightly above it; that text must still read as the maximum, while the
// next one, ending in 33, is an overflow.
TEST(FormatParse, HugeExponentsAndTheLargestValues) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1e9223372036854775807", false, 0},  // the exponent itself at the integer limit
        {"1e9223372036854775808", false, 0},  // past it
        {"-1e99999999999999999999", false, 0},
        {"0.0001e9223372036854775807", false, 0},
        {"1e-9223372036854775808", true, 0},  // underflow reads as zero
        {"0e9223372036854775807", true, 0},
        {"1.79769313486232E+308", true, std::numeric_limits<double>::max()},
        {"1.7976931348623157e308", true, std::numeric_limits<double>::max()},
        {"-1.79769313486232E+308", true, -std::numeric_limits<double>::max()},
        {"1.79769313486233E+308", false, 0},
        {"1.8e308", false, 0},
    };
    for (const Case& c : cases) {
        double d = 99;
        EXPECT_EQ(TryParseDouble(c.text, d), c.ok) << c.text;
        EXPECT_EQ(d, c.ok ? c.value : 99.0) << c.text;
    }
    // The shortest text of the largest double and float reads back to it.
    for (double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::lowest(), std::numeric_limits<double>::denorm_min()}) {
        double back = 0;
        ASSERT_TRUE(TryParseDouble(Double(v), back)) << Double(v);
        // For the smallest denormal only acceptance is checked, not the value read back; the
        // values near the type's limit must come back exactly.
        if (std::fabs(v) > 1) {
            EXPECT_EQ(back, v) << Double(v);
        }
    }
    float f = 0;
    ASSERT_TRUE(TryParseFloat(Float(std::numeric_limits<float>::max()), f));
    EXPECT_FALSE(TryParseFloat("3.5e38", f));
}

// Each limit is paired with the value one past it, so a parser that wraps or clamps fails. "1e3"
// and "1.0" are valid floats but not integers, and a sign must touch its digits, so "- 1" is
// rejected.
TEST(FormatParse, IntegersAndBools) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } ints[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"+0", true, 0},
        {"0007", true, 7},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1.0", false, 0},
        {"", false, 0},
        {"1e3", false, 0},
        {"12a", false, 0},
        {"- 1", false, 0},
        {"+-1", false, 0},
    };
    for (const Case& c : ints) {
        int v = 99;
        EXPECT_EQ(TryParseInt(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : 99) << '"' << c.text << '"';
    }
    long long l = 0;
    EXPECT_TRUE(TryParseLong("9223372036854775807", l));
    EXPECT_EQ(l, LLONG_MAX);
    EXPECT_TRUE(TryParseLong("-9223372036854775808", l));
    EXPECT_EQ(l, LLONG_MIN);
    // This magnitude is valid only with a minus sign, as two lines up; without one it is LLONG_MAX
    // + 1.
    EXPECT_FALSE(TryParseLong("9223372036854775808", l));
    EXPECT_EQ(ParseIntOr("abc", -1), -1);

    struct BoolCase {
        const char* text;
        bool ok;
        bool value;
    } bools[] = {{"true", true, true}, {"False", true, false}, {" TRUE ", true, true}, {"false\n", true, false},
                 {"1", false, false},  {"yes", false, false},  {"", false, false},     {"truex", false, false}};
    for (const BoolCase& c : bools) {
        bool v = false;
        EXPECT_EQ(TryParseBool(c.text, v), c.ok) << '"' << c.text << '"';
        // Both bool values are possible results, so none is left to mark an untouched output; the
        // value is compared only after a successful parse.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        }
    }
    EXPECT_TRUE(ParseBoolOr("nope", true));
}

// Ties go to the even neighbour, unlike the text formatters: 2.5 gives 2 here but Fixed prints
// "3". With decimals the tie is judged after scaling: 1.25 becomes 12.5, then 12, then 1.2, while
// 1.35 becomes 13.5, then 14, then 1.4.
TEST(FormatRound, HalfToEven) {
    struct Case {
        double v;
        int decimals;
        double expected;
    } cases[] = {
        {0.5, 0, 0}, {1.5, 0, 2},    {2.5, 0, 2},    {-0.5, 0, -0.0},  {-1.5, 0, -2},    {-2.5, 0, -2},   {2.4, 0, 2},
        {2.6, 0, 3}, {1.25, 1, 1.2}, {1.35, 1, 1.4}, {2.675, 2, 2.68}, {0.125, 2, 0.12}, {1e17, 2, 1e17},
    };
    // Values are scaled before rounding: 2.675 * 100 is the tie 267.5.
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.v, c.decimals), c.expected) << c.v << " to " << c.decimals;
    }
    // Equality treats -0.0 and 0.0 as the same, so the table cannot prove that the sign survives;
    // signbit can.
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.4)));
    EXPECT_EQ(RoundToLong(2.5), 2);
    EXPECT_EQ(RoundToLong(3.5), 4);
    EXPECT_EQ(RoundToLong(-2.5), -2);
    EXPECT_EQ(RoundToLong(std::nan("")), 0);
    EXPECT_EQ(RoundToLong(1e30), LLONG_MAX);
    EXPECT_EQ(RoundToLong(-1e30), LLONG_MIN);
}

// Stands in for vectors, colours and dates: a type that reaches FormatArg only through its
// ToString() constructor.
struct Named {
    std::string ToString() const { return "(1, 2)"; }
};

TEST(FormatComposite, Placeholders) {
    // The capture must exist before the first Format call, because the last line of the test
    // asserts that none of these valid patterns logged anything.
    LogCapture log;
    EXPECT_EQ(Format("{0}", 5), "5");
    EXPECT_EQ(Format("{0}", 1.5f), "1.5");
    EXPECT_EQ(Format("{0}", 12345678.0f), "1.234568E+07");
    EXPECT_EQ(Format("{0}", 0.1), "0.1");
    EXPECT_EQ(Format("{0} {1}", "a", std::string("b")), "a b");
    EXPECT_EQ(Format("{1}{0}{1}", 1, std::string_view("x")), "x1x");
    EXPECT_EQ(Format("{0}", true), "True");
    EXPECT_EQ(Format("{0}", 'x'), "x");
    // This value exceeds INT_MAX, so it proves that unsigned arguments take the unsigned path and
    // do not turn negative.
    EXPECT_EQ(Format("{0}", 4000000000u), "4000000000");
    EXPECT_EQ(Format("{0}", Named{}), "(1, 2)");
    EXPECT_EQ(Format("no args"), "no args");
    // 2.25 is exact in binary, so this is a true tie: half away from zero gives 2.3, where half to
    // even would give 2.2.
    EXPECT_EQ(Format("{0:F1}", 2.25f), "2.3");
    EXPECT_EQ(Format("{0:F2}", 3.14159), "3.14");
    EXPECT_EQ(Format("{0:F0}", -0.4), "0");
    // An unsigned char is formatted as a number, whereas the plain char above prints as a
    // character.
    EXPECT_EQ(Format("{0:F1}", static_cast<unsigned char>(5)), "5.0");
    EXPECT_EQ(Format("{0:0}", 2.5f), "3");
    EXPECT_EQ(Format("{0:0}", 7.4), "7");
    EXPECT_EQ(Format("{0:0}", 12), "12");
    EXPECT_EQ(Format("{0:D2}", 5), "05");
    EXPECT_EQ(Format("{0:D3}", -5), "-005");
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0:N1}", 1234.56f), "1,234.6");
    EXPECT_EQ(Format("{0:0.00}", 1.005f), "1.01");
    EXPECT_EQ(Format("{0:0.00}", 2.0), "2.00");
    EXPECT_EQ(Format("{0:0.##}", 2.5), "2.5");
    EXPECT_EQ(Format("{0:0.##}", 2.0), "2");
    // A # prints a digit only when there is one to show, so the integer part of 0.5 vanishes; the
    // 0 placeholder would keep it.
    EXPECT_EQ(Format("{0:#.#}", 0.5), ".5");
    EXPECT_EQ(Format("{0:#,##0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0:00}", 7), "07");
    EXPECT_EQ(Format("{0:00}:{1:00}", 3, 5.0f), "03:05");
    EXPECT_EQ(Format("{0:0%}", 0.25), "25%");
    EXPECT_EQ(Format("{0:0 'pts'}", 12), "12 pts");
    EXPECT_EQ(Format("{0:0.0}", -0.04), "0.0");
    EXPECT_EQ(Format("{0:X2}", 255), "FF");
    EXPECT_EQ(Format("{0:x}", 255), "ff");
    // A positive width pads on the left and a negative one on the right; both are minimum widths.
    EXPECT_EQ(Format("{0,5}", 42), "   42");
    EXPECT_EQ(Format("{0,-4}|", "ab"), "ab  |");
    // Read from the left, the doubled brace gives a literal one, then {0} gives 3, then the
    // doubled closing brace gives its literal, hence "{3}".
    EXPECT_EQ(Format("{{{0}}} {{}}", 3), "{3} {}");
    EXPECT_EQ(Format("Score: {0} / {1:F1}s", 10, 2.0f), "Score: 10 / 2.0s");
    EXPECT_TRUE(log.lines().empty());
}

// The argument is a double, so D2, an integer format, is refused as well. In "{0{0}" the first
// "{0" is kept as text and scanning resumes at the second brace, which formats normally and gives
// "{01.5".
TEST(FormatComposite, BadPatternsLogAndKeepPlaceholder) {
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"{1}", "{1}"},         {"{0", "{0"},         {"a}b", "a}b"},     {"{x}", "{x}"},   {"{}", "{}"},
        {"{0:D2}|", "{0:D2}|"}, {"{0:E2}", "{0:E2}"}, {"{0{0}", "{01.5"}, {"{0,}", "{0,}"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each pattern lets the check demand exactly one entry, so neither a
        // missing nor a repeated message passes.
        LogCapture log;
        EXPECT_EQ(Format(c.pattern, 1.5), c.text) << c.pattern;
        ASSERT_EQ(log.lines().size(), 1u) << c.pattern;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("[Format]"));
    }
    LogCapture log;
    // One bad index does not stop the rest: the placeholders before and after it are still filled
    // in.
    EXPECT_EQ(Format("{0} {5} {1}", 1, 2), "1 {5} 2");
    EXPECT_EQ(log.Count("[Format]"), 1);
}

TEST(FormatText, StringHelpers) {
    using V = std::vector<std::string>;
    // The extra parentheses around the vector are needed because the preprocessor does not treat
    // braces as grouping and would split the macro argument at the commas.
    EXPECT_EQ(Split("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(Split("", ','), (V{""}));
    EXPECT_EQ(Split(",", ','), (V{"", ""}));
    EXPECT_EQ(Split("abc", ','), (V{"abc"}));
    EXPECT_EQ(Join("-", {"a", "", "b"}), "a--b");
    // Matches do not overlap and are taken from the left: the first two letters become "b" and the
    // last one stays.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("a.b.c", ".", ""), "abc");
    EXPECT_EQ(Replace("x", "", "y"), "x");
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimStart("  a "), "a ");
    EXPECT_EQ(TrimEnd("  a "), "  a");
    // The literal is cut after \x9F because a hex escape takes as many hex digits as follow, and
    // the next letter, e, is one. The two bytes are not ASCII, so they pass through unchanged.
    EXPECT_EQ(ToUpperInvariant("stra\xC3\x9F"
                               "e i"),
              "STRA\xC3\x9F"
              "E I");
    EXPECT_EQ(ToLowerInvariant("PopIt(Clone)"), "popit(clone)");
    EXPECT_TRUE(Contains("PopIt(Clone)", "(Clone)"));
    EXPECT_TRUE(StartsWith("Level12", "Level"));
    EXPECT_FALSE(EndsWith("a", "ba"));
}

// The malformed entries are a stray byte, a truncated three-byte sequence, an encoded surrogate
// and an overlong form. None of their bytes starts a character, so each counts as one unit: the
// surrogate's three bytes give 3.
TEST(FormatText, Utf16UnitsAndCutting) {
    const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
    struct Case {
        std::string text;
        size_t units;
    } lengths[] = {
        {"abc", 3},  {"\xC3\xA9", 1}, {"\xE2\x82\xAC", 1}, {grin, 2},       {"a" + grin + "b", 4},
        {"\xFF", 1}, {"\xE2\x82", 2}, {"\xED\xA0\x80", 3}, {"\xC0\x80", 2}, {"", 0},
    };
    for (const Case& c : lengths) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
        // A text is valid UTF-8 exactly when each of its characters counts once per unit it is.
        bool valid = c.text != "\xFF" && c.text != "\xE2\x82" && c.text != "\xED\xA0\x80" && c.text != "\xC0\x80";
        EXPECT_EQ(IsValidUtf8(c.text), valid) << c.text;
    }
    char32_t cp = 0;
    EXPECT_EQ(DecodeUtf8(grin, 0, cp), 4u);
    EXPECT_EQ(cp, U'\U0001F600');
    EXPECT_EQ(DecodeUtf8("\xC3\xA9", 0, cp), 2u);
    EXPECT_EQ(cp, U'\u00E9');
    // These bytes would decode to U+110000, one above the highest code point.
    EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80", 0, cp), 0u);

    const std::string s = "a" + grin + "b";
    EXPECT_EQ(CutUtf16(s, 0), "");
    EXPECT_EQ(CutUtf16(s, 1), "a");
    EXPECT_EQ(CutUtf16(s, 2), "a");  // the pair would be split
    EXPECT_EQ(CutUtf16(s, 3), "a" + grin);
    EXPECT_EQ(CutUtf16(s, 4), s);
    EXPECT_EQ(CutUtf16(s, 100), s);
    // The limit counts units, not bytes: the first character takes two bytes but one unit, so it
    // fits whole.
    EXPECT_EQ(CutUtf16("\xC3\xA9\xE2\x82\xAC", 1), "\xC3\xA9");
    // An invalid byte uses up one unit and is copied as it is, which leaves room for just one of
    // the two letters.
    EXPECT_EQ(CutUtf16("\xFFxy", 2), "\xFFx");
}

}  // namespace
}  // namespace engine::fmt
