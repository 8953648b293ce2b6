#pragma once
// Culture-invariant number text: the formats the games display and store, parsing, rounding and the
// composite "{0:F2}" formatter. Nothing here reads the C locale.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::fmt {

// Default text of a float: the shortest form of at most 7 significant digits that reads back to the same
// float ("5", "12.5", "1.001791E-05"); scientific when the decimal exponent is below -4 or above 6.
std::string Float(float v);
// The same for doubles with at most 15 significant digits; scientific when the exponent is above 14.
std::string Double(double v);

// Fixed point ("F2"). The value is first taken to 7 (float) or 15 (double) significant digits, then
// rounded half away from zero: Fixed(0.125f, 2) == "0.13", Fixed(2.675, 2) ==
// "2.68". A value that rounds to zero prints without a sign.
std::string Fixed(double v, int decimals);
std::string Fixed(float v, int decimals);
template <std::integral T>
std::string Fixed(T v, int decimals) {
    return Fixed(static_cast<double>(v), decimals);
}

// Grouped fixed point ("N2"): Number(1234567.891, 2) == "1,234,567.89". Rounds as Fixed.
std::string Number(double v, int decimals);
std::string Number(float v, int decimals);
std::string Number(long long v, int decimals);
template <std::integral T>
std::string Number(T v, int decimals) {
    return Number(static_cast<long long>(v), decimals);
}

std::string Int(long long v);
// Zero-padded integer ("D2"): Pad(5, 2) == "05", Pad(-5, 3) == "-005".
std::string Pad(long long v, int width);

// Parsing accepts surrounding whitespace and one leading sign; floats also take a fraction, an exponent,
// "Infinity" and "NaN". Anything else ("1,5", "", "1.5x", "0x10") is rejected and leaves `out` as it was.
// Float overflow is rejected; underflow reads as zero.
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseInt(std::string_view text, int& out);
bool TryParseLong(std::string_view text, long long& out);
// Case-insensitive "true" / "false" with surrounding whitespace.
bool TryParseBool(std::string_view text, bool& out);

float ParseFloatOr(std::string_view text, float fallback);
double ParseDoubleOr(std::string_view text, double fallback);
int ParseIntOr(std::string_view text, int fallback);
long long ParseLongOr(std::string_view text, long long fallback);
bool ParseBoolOr(std::string_view text, bool fallback);

// Banker's rounding to `decimals` places (0..15): the value is scaled by 10^decimals, rounded half to
// even and scaled back, so RoundHalfEven(2.675, 2) == 2.68 (the scaled double is exactly 267.5).
double RoundHalfEven(double v, int decimals = 0);
// Half-to-even to the nearest integer; NaN gives 0, out-of-range values clamp.
long long RoundToLong(double v);

// ASCII-only case mapping; other bytes (UTF-8 sequences) pass through.
std::string ToUpperInvariant(std::string_view s);
std::string ToLowerInvariant(std::string_view s);
std::string Trim(std::string_view s);
std::string TrimStart(std::string_view s);
std::string TrimEnd(std::string_view s);
// Replaces every occurrence, left to right; an empty `from` leaves the text unchanged.
std::string Replace(std::string_view s, std::string_view from, std::string_view to);
bool Contains(std::string_view s, std::string_view part);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
// Keeps empty entries: Split("a,,b", ',') == {"a", "", "b"}, Split("", ',') == {""}.
std::vector<std::string> Split(std::string_view s, char separator);
std::string Join(std::string_view separator, const std::vector<std::string>& parts);

// Decodes the character at byte i strictly (no overlong forms, surrogates or values above U+10FFFF):
// its length in bytes, or 0 when the byte starts no character.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& codePoint);
bool IsValidUtf8(std::string_view s);
// Length in UTF-16 code units of a UTF-8 text (4-byte sequences count 2); invalid bytes count 1 each.
size_t Utf16Length(std::string_view utf8);
// The longest prefix of at most maxUnits UTF-16 units that does not split a character.
std::string CutUtf16(std::string_view utf8, size_t maxUnits);

// One argument of Format, converted once; strings are viewed, not copied.
struct FormatArg {
    struct Float32 {
        float v;
    };
    std::variant<long long, unsigned long long, Float32, double, bool, std::string_view, std::string> value;

    FormatArg(bool v) : value(v) {}
    FormatArg(char c) : value(std::string(1, c)) {}
    FormatArg(float v) : value(Float32{v}) {}
    FormatArg(double v) : value(v) {}
    FormatArg(const char* s) : value(std::string_view(s ? s : "")) {}
    FormatArg(std::string_view s) : value(s) {}
    FormatArg(const std::string& s) : value(std::string_view(s)) {}
    template <typename T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        FormatArg(T v)
        : value(static_cast<long long>(v)) {}
    template <typename T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
        : value(static_cast<unsigned long long>(v)) {}
    template <typename T>
    requires std::is_enum_v<T> FormatArg(T v) : value(static_cast<long long>(v)) {}
    // Anything with a ToString() member (vectors, colours, dates) prints through it.
    template <typename T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& v) : value(std::string(v.ToString())) {}
};

std::string FormatArgs(std::string_view pattern, const FormatArg* args, size_t count);

// Composite formatting: "{0}", "{1,-6}", "{0:F1}", "{0:D2}", "{0:N0}", "{0:0}", "{0:0.00}", "{{", "}}".
// A bad index or pattern logs "[Format] ..." and leaves that placeholder's text as it is.
template <typename... Args>
std::string Format(std::string_view pattern, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(pattern, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(std::forward<Args>(args))...};
        return FormatArgs(pattern, list, sizeof...(Args));
    }
}

}  // namespace engine::fmt
