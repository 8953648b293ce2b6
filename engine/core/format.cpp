/*
 * Turns numbers into text and text into numbers without using the locale, and adds the string,
 * UTF-8 and composite formatting helpers built around that. A number to be laid out is reduced to
 * decimal digits plus a scale, rounded in that form, and then written as fixed, general or custom
 * text. FormatArgs walks a pattern, parses each placeholder, picks a formatter by the argument's
 * type, pads the result and splices it in; a bad placeholder is logged and copied through
 * unchanged. The parsers check the whole text and write their output only on success, which the
 * fallback variants rely on.
 */
#include "engine/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace engine::fmt {
namespace {

// A decimal value as the formatter holds it: 0.dig × 10^scale, no trailing zeros in dig; an empty dig is
// zero.
struct Num {
    bool neg = false;
    std::string dig;
    // Number of digits before the decimal point, negative when zeros follow the point: 1234.5 is
    // "12345" with scale 4, and 0.05 is "5" with scale -1.
    int scale = 0;
};

void StripTrailingZeros(std::string& d) {
    while (!d.empty() && d.back() == '0') d.pop_back();
}

// Parses "d.ddde±XX" as written by to_chars in scientific form.
Num FromScientific(const char* first, const char* last, bool neg) {
    Num n;
    n.neg = neg;
    const char* e = first;
    while (e < last && *e != 'e') ++e;
    for (const char* p = first; p < e; ++p) {
        if (*p != '.') n.dig.push_back(*p);
    }
    int exp = 0;
    if (e < last) {
        const char* q = e + 1;
        // from_chars takes a minus but no plus, so the plus that to_chars writes has to be skipped
        // here.
        if (q < last && *q == '+') ++q;
        std::from_chars(q, last, exp);
    }
    // Scientific form has one digit before the point while Num has none, hence the extra one:
    // 1.5e+02 becomes "15" with scale 3.
    n.scale = exp + 1;
    size_t lead = 0;
    while (lead < n.dig.size() && n.dig[lead] == '0') ++lead;
    n.dig.erase(0, lead);
    StripTrailingZeros(n.dig);
    if (n.dig.empty()) n.scale = 0;
    return n;
}

// The value correctly rounded to `digits` significant digits.
template <typename T>
Num FromFloating(T v, int digits) {
    char buf[64];
    T mag = std::fabs(v);
    // Returning a plain Num drops the sign of negative zero, so -0.0 prints without a minus.
    if (mag == 0) return Num{};
    auto r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, digits - 1);
    return FromScientific(buf, r.ptr, std::signbit(v));
}

Num FromUnsigned(unsigned long long v, bool neg) {
    Num n;
    n.neg = neg;
    if (v == 0) return n;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    n.dig.assign(buf, r.ptr);
    // The scale must be taken before the zeros are stripped: 1200 has scale 4 and then shrinks to
    // "12".
    n.scale = static_cast<int>(n.dig.size());
    StripTrailingZeros(n.dig);
    return n;
}

// Negates in unsigned arithmetic, because the lowest long long has no positive counterpart and
// negating it as signed would overflow.
unsigned long long Magnitude(long long v) {
    return v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

Num FromInteger(long long v) { return FromUnsigned(Magnitude(v), v < 0); }

// Keeps the digits before decimal position `pos` (counted from the first digit), half away from zero.
void RoundNum(Num& n, int pos) {
    int len = static_cast<int>(n.dig.size());
    int i = 0;
    while (i < pos && i < len) ++i;
    // A negative pos never equals i, so such a value falls through to zero. With pos 0 the first
    // digit decides: 0.5 is "5" with scale 0 and rounds up to "1" with scale 1.
    if (i == pos && i < len && n.dig[i] >= '5') {
        while (i > 0 && n.dig[i - 1] == '9') --i;
        if (i > 0) {
            ++n.dig[i - 1];
        } else {
            // The carry ran past the first digit: 99.95 kept to one decimal is "9995" with pos 3,
            // which becomes "1" with scale 3, that is 100.0.
            ++n.scale;
            n.dig = "1";
            i = 1;
        }
    } else {
        while (i > 0 && n.dig[i - 1] == '0') --i;
    }
    // Cuts the rounded-off digits together with any nines the carry turned into zeros, which keeps
    // dig free of trailing zeros.
    n.dig.resize(static_cast<size_t>(std::max(i, 0)));
    if (n.dig.empty()) {
        n.scale = 0;
        // A value that rounds to nothing loses its minus, so -0.001 with two decimals prints
        // "0.00".
        n.neg = false;
    }
}

// Positions outside the stored digits read as zero on both sides. That supplies the zeros after
// the point in 0.05 as well as the stripped zeros at the end of 1200.
char DigitAt(const Num& n, int i) {
    return i >= 0 && i < static_cast<int>(n.dig.size()) ? n.dig[static_cast<size_t>(i)] : '0';
}

std::string Group(const std::string& intDigits) {
    std::string out;
    size_t len = intDigits.size();
    for (size_t i = 0; i < len; ++i) {
        // A comma goes in wherever a multiple of three digits remains: in "1234567" that is before
        // the 2 and before the 5.
        if (i > 0 && (len - i) % 3 == 0) out.push_back(',');
        out.push_back(intDigits[i]);
    }
    return out;
}

std::string IntegerDigits(const Num& n) {
    if (n.scale <= 0) return "0";
    std::string s;
    for (int i = 0; i < n.scale; ++i) s.push_back(DigitAt(n, i));
    return s;
}

// "F" and "N" layout of an unrounded value.
std::string FixedLayout(Num n, int decimals, bool grouped) {
    decimals = std::clamp(decimals, 0, 99);
    // RoundNum counts from the first digit, so the scale is added: 1234.567 with two decimals
    // keeps 6 digits. It may change both scale and sign, so it has to come before any output.
    RoundNum(n, n.scale + decimals);
    std::string out;
    if (n.neg) out.push_back('-');
    std::string intDigits = IntegerDigits(n);
    out += grouped ? Group(intDigits) : intDigits;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(n, n.scale + i));
    }
    return out;
}

// "G" layout of an already rounded value: fixed while the exponent is in -5 < e < precision.
std::string GeneralLayout(const Num& n, int precision) {
    if (n.dig.empty()) return "0";
    std::string out;
    if (n.neg) out.push_back('-');
    // The exponent of d.ddd form. 0.0001 has scale -3 and exponent -4 and stays fixed; 0.00001 has
    // exponent -5 and becomes "1E-05".
    int e = n.scale - 1;
    int len = static_cast<int>(n.dig.size());
    if (e > -5 && e < precision) {
        if (n.scale <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-n.scale), '0');
            out += n.dig;
        } else if (len <= n.scale) {
            out += n.dig;
            // Puts back the stripped zeros: 100 is held as "1" with scale 3 and needs two.
            out.append(static_cast<size_t>(n.scale - len), '0');
        } else {
            out.append(n.dig, 0, static_cast<size_t>(n.scale));
            out.push_back('.');
            out.append(n.dig, static_cast<size_t>(n.scale));
        }
    } else {
        out.push_back(n.dig[0]);
        if (len > 1) {
            out.push_back('.');
            out.append(n.dig, 1);
        }
        out.push_back('E');
        out.push_back(e < 0 ? '-' : '+');
        int a = e < 0 ? -e : e;
        // The exponent has at least two digits, as in "1E+15" or "1E-05".
        if (a < 10) out.push_back('0');
        out += std::to_string(a);
    }
    return out;
}

// Gives null for a finite value, so callers use it as a guard before the conversion to digits,
// which NaN and infinity do not have.
template <typename T>
const char* NonFinite(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    return nullptr;
}

// Shortest round-tripping text of at most maxDigits significant digits (maxDigits when none does).
template <typename T>
std::string Shortest(T v, int maxDigits) {
    if (const char* s = NonFinite(v)) return s;
    if (v == 0) return "0";
    T mag = std::fabs(v);
    char buf[64];
    std::to_chars_result r{};
    // Tries one digit more each time until the text reads back as the same value: 0.1f stops at
    // one digit. If no length works, the buffer holds the last try, so 16777216f prints as
    // "1.677722E+07".
    for (int p = 1; p <= maxDigits; ++p) {
        r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, p - 1);
        // Starts at zero because from_chars leaves it alone when the rounded text is out of range,
        // as happens near the largest double; zero never equals mag here, so the loop goes on.
        T back{};
        std::from_chars(buf, r.ptr, back);
        if (back == mag) break;
    }
    // maxDigits also sets where exponent form begins: from 1E+07 for floats and 1E+15 for doubles.
    return GeneralLayout(FromScientific(buf, r.ptr, v < 0), maxDigits);
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Splits off one optional sign; false when nothing follows it.
bool TakeSign(std::string_view& s, bool& neg) {
    neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    return !s.empty();
}

// A numeral as 0.digits x 10^exponent (digits without leading or trailing zeros; none for zero). The
// exponent is clamped far beyond any float's range, so no text can overflow the arithmetic.
struct Decimal {
    std::string digits;
    long long exponent = 0;
};

Decimal ToDecimal(std::string_view s) {
    constexpr long long kClamp = 1'000'000'000;
    size_t e = s.find_first_of("eE");
    std::string_view mant = s.substr(0, e);
    long long exp = 0;
    if (e != std::string_view::npos) {
        std::string_view es = s.substr(e + 1);
        bool eneg = false;
        TakeSign(es, eneg);
        // An exponent with too many digits for long long is still a valid numeral, so it counts as
        // the clamp value and keeps its sign below.
        if (std::from_chars(es.data(), es.data() + es.size(), exp).ec != std::errc{}) exp = kClamp;
        exp = std::min(exp, kClamp);
        if (eneg) exp = -exp;
    }
    Decimal d;
    size_t point = mant.find('.');
    if (point == std::string_view::npos) point = mant.size();
    // Starts as the count of characters before the point. "123.4" gives "1234" with exponent 3;
    // "0.05" starts at 1, loses one for each of its two zeros and ends as "5" with exponent -1.
    long long position = static_cast<long long>(std::min<size_t>(point, static_cast<size_t>(kClamp)));
    for (char c : mant) {
        if (c == '.') continue;
        if (d.digits.empty() && c == '0') {
            --position;  // each zero before the first digit moves it one place down
            continue;
        }
        d.digits.push_back(c);
    }
    StripTrailingZeros(d.digits);
    if (d.digits.empty()) return {};
    d.exponent = std::clamp(position + exp, -2 * kClamp, 2 * kClamp);
    return d;
}

// Whether an out-of-range numeral is too large (rather than too small) to represent.
bool IsOverflow(std::string_view s) {
    Decimal d = ToDecimal(s);
    // Numerals that miss a float's range lie far from 1 on either side, so the sign of the
    // exponent tells the two cases apart.
    return !d.digits.empty() && d.exponent > 0;
}

// a <= b, both positive numerals.
bool NotAbove(std::string_view a, std::string_view b) {
    Decimal x = ToDecimal(a), y = ToDecimal(b);
    if (x.digits.empty()) return true;
    if (y.digits.empty()) return false;
    if (x.exponent != y.exponent) return x.exponent < y.exponent;
    // With equal exponents and no leading or trailing zeros, text order is numeric order: "17"
    // sorts before "179", as 0.17 is below 0.179.
    return x.digits <= y.digits;
}

// Accepts surrounding white space, one sign, and then "infinity" or "nan" in any letter case or a
// decimal numeral with an optional exponent. On failure out keeps its old value.
template <typename T>
bool ParseFloating(std::string_view text, T& out) {
    std::string_view s = TrimView(text);
    bool neg = false;
    if (!TakeSign(s, neg)) return false;
    T v{};
    if (EqualsIgnoreCase(s, "infinity")) {
        v = std::numeric_limits<T>::infinity();
    } else if (EqualsIgnoreCase(s, "nan")) {
        v = std::numeric_limits<T>::quiet_NaN();
    } else {
        // from_chars would also take a minus or its own spellings such as "inf"; checking the
        // first character rejects those, and with them a second sign as in "+-1".
        if (!IsDigit(s[0]) && s[0] != '.') return false;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
        // The numeral must reach the end of the text, so "1.5x" fails instead of giving 1.5.
        if (r.ptr != s.data() + s.size() || r.ec == std::errc::invalid_argument) return false;
        if (r.ec == std::errc::result_out_of_range) {
            // The largest value prints rounded up past itself ("1.79769313486232E+308"); that text,
            // and anything up to it, still reads back as the largest value.
            static const std::string largest = std::is_same_v<T, float> ? Float(std::numeric_limits<float>::max())
                                                                        : Double(std::numeric_limits<double>::max());
            // Too small to represent is not an error: it becomes zero and still takes the sign
            // below, so "-1e-400" reads as negative zero.
            if (!IsOverflow(s))
                v = 0;
            else if (NotAbove(s, largest))
                v = std::numeric_limits<T>::max();
            else
                return false;
        }
    }
    out = neg ? -v : v;
    return true;
}

template <typename T>
bool ParseInteger(std::string_view text, T& out) {
    std::string_view s = TrimView(text);
    bool neg = false;
    if (!TakeSign(s, neg)) return false;
    // Digits only: no decimal point, group separator, exponent or inner space gets through.
    for (char c : s) {
        if (!IsDigit(c)) return false;
    }
    unsigned long long mag = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), mag).ec != std::errc{}) return false;
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further than the positive: for int the limit is 2147483648
    // with a minus and 2147483647 without.
    U limit = neg ? U(U(std::numeric_limits<T>::max()) + 1) : U(std::numeric_limits<T>::max());
    if (mag > limit) return false;
    // Negates as unsigned before converting, so the lowest value of T comes out without signed
    // overflow.
    out = neg ? static_cast<T>(0 - static_cast<U>(mag)) : static_cast<T>(mag);
    return true;
}

double RoundEven(double x) {
    double f = std::floor(x);
    double diff = x - f;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is
    // -3, gives -2.
    double r = diff > 0.5 ? f + 1 : diff < 0.5 ? f : std::fmod(f, 2.0) == 0 ? f : f + 1;
    // Keeps the sign of a zero result, so -0.3 rounds to -0.0.
    return r == 0 ? std::copysign(0.0, x) : r;
}

// ---- composite formatting ----

struct StandardCode {
    char letter = 0;  // upper case
    // -1 means that no precision was written, which keeps "F" (two decimals) apart from "F0"
    // (none).
    int precision = -1;
};

// A standard code is one letter and at most two digits ("F2", "D", "N0"); anything else is custom.
bool ParseStandard(std::string_view form, StandardCode& out) {
    // The length limit makes longer forms custom patterns, "F100" among them. Any single letter
    // passes here; whether it means something for the value is decided by the caller.
    if (form.empty() || form.size() > 3) return false;
    char c = form[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    int p = -1;
    if (form.size() > 1) {
        p = 0;
        for (char d : form.substr(1)) {
            if (!IsDigit(d)) return false;
            p = p * 10 + (d - '0');
        }
    }
    out.letter = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    out.precision = p;
    return true;
}

// Custom numeric pattern ("0", "0.00", "#,##0.#", "00", "0%", "0 'pts'"). Literals placed between
// digit placeholders are emitted after the number.
std::string CustomLayout(Num n, std::string_view pattern) {
    std::string prefix, suffix;
    bool seenDigit = false, seenPoint = false, grouping = false;
    int intCount = 0, intMinFrom = -1, fracCount = 0, fracMin = 0, pendingCommas = 0, scaleCommas = 0;
    int percent = 0;
    // Text ahead of the first placeholder or point goes before the number, everything later goes
    // after it.
    auto literal = [&](std::string_view text) { (seenDigit ? suffix : prefix) += text; };
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // The pattern ends at the first unquoted semicolon; the text behind it is ignored.
        if (c == ';') break;
        switch (c) {
            case '0':
            case '#':
                if (seenPoint) {
                    ++fracCount;
                    // The last '0' after the point fixes how many decimals must be shown: "0.0#"
                    // prints 1 as "1.0" and 1.25 as "1.25".
                    if (c == '0') fracMin = fracCount;
                } else {
                    // A comma followed by another integer placeholder asks for digit groups.
                    // Commas that no such placeholder follows stay pending and scale the number
                    // instead.
                    if (pendingCommas > 0) grouping = true;
                    pendingCommas = 0;
                    if (c == '0' && intMinFrom < 0) intMinFrom = intCount;
                    ++intCount;
                }
                seenDigit = true;
                break;
            case '.':
                if (!seenPoint) {
                    seenPoint = true;
                    scaleCommas = pendingCommas;
                    pendingCommas = 0;
                    seenDigit = true;
                }
                break;
            case ',':
                // Commas before the first integer placeholder or after the point have no effect.
                if (!seenPoint && intCount > 0) ++pendingCommas;
                break;
            case '%':
                ++percent;
                literal("%");
                break;
            case '\\':
                // The backslash takes the next byte literally; at the very end of the pattern it
                // is dropped.
                if (i + 1 < pattern.size()) literal(pattern.substr(++i, 1));
                break;
            case '\'':
            case '"': {
                size_t end = pattern.find(c, i + 1);
                // An unclosed quote makes the rest of the pattern literal.
                if (end == std::string_view::npos) end = pattern.size();
                literal(pattern.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            default:
                literal(pattern.substr(i, 1));
        }
    }
    if (!seenPoint) scaleCommas = pendingCommas;
    // Counts the integer placeholders from the first '0' on: "#,##0" requires one digit, "00" two.
    int intMin = intMinFrom < 0 ? 0 : intCount - intMinFrom;
    // Each percent sign multiplies by 100 and each scaling comma divides by 1000, just by moving
    // the scale: 0.25 with "0%" gives "25%", and 1234567 with "0,," gives "1". Rounding has to
    // follow, since it depends on the new scale.
    if (!n.dig.empty()) n.scale += 2 * percent - 3 * scaleCommas;
    RoundNum(n, n.scale + fracCount);

    std::string intDigits;
    // Unlike IntegerDigits this may stay empty, so "#.##" prints 0.5 as ".5".
    for (int i = 0; i < n.scale; ++i) intDigits.push_back(DigitAt(n, i));
    if (static_cast<int>(intDigits.size()) < intMin) {
        intDigits.insert(0, static_cast<size_t>(intMin) - intDigits.size(), '0');
    }
    std::string frac;
    for (int i = 0; i < fracCount; ++i) frac.push_back(DigitAt(n, n.scale + i));
    while (static_cast<int>(frac.size()) > fracMin && frac.back() == '0') frac.pop_back();

    std::string out;
    if (n.neg) out.push_back('-');
    out += prefix;
    out += grouping ? Group(intDigits) : intDigits;
    // The point goes away when no decimals remain, so "0.##" prints 2 as "2".
    if (!frac.empty()) {
        out.push_back('.');
        out += frac;
    }
    out += suffix;
    return out;
}

std::string Hex(unsigned long long v, int width, bool upper) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string s(buf, r.ptr);
    if (upper) s = ToUpperInvariant(s);
    // An absent precision arrives as -1 and adds no padding.
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

std::string PadDigits(const std::string& digits, bool neg, int width) {
    // The width counts digits and not the minus, so -5 at width 3 is "-005". The cap bounds the
    // memory a huge width could ask for.
    width = std::min(width, 1024);
    std::string out;
    if (neg) out.push_back('-');
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
    return out;
}

// Formats an integer (given as magnitude and sign); false when the format does not apply to integers.
bool FormatInteger(unsigned long long mag, bool neg, std::string_view form, std::string& out) {
    Num n = FromUnsigned(mag, neg);
    if (form.empty()) {
        out = PadDigits(std::to_string(mag), neg, 0);
        return true;
    }
    StandardCode st;
    if (!ParseStandard(form, st)) {
        out = CustomLayout(n, form);
        return true;
    }
    switch (st.letter) {
        case 'D':
            out = PadDigits(std::to_string(mag), neg, st.precision);
            return true;
        case 'F':
            out = FixedLayout(n, st.precision < 0 ? 2 : st.precision, false);
            return true;
        case 'N':
            out = FixedLayout(n, st.precision < 0 ? 2 : st.precision, true);
            return true;
        case 'G':
            // "G0" behaves like "G" and prints the integer in full.
            if (st.precision > 0) {
                RoundNum(n, st.precision);
                out = GeneralLayout(n, st.precision);
            } else {
                out = PadDigits(std::to_string(mag), neg, 0);
            }
            return true;
        case 'X':
            // Negative numbers appear in 64-bit two's complement whatever the caller's integer
            // type was: -1 gives sixteen F digits. The case of the letter sets the case of the
            // digits.
            out = Hex(neg ? 0ull - mag : mag, st.precision, form[0] == 'X');
            return true;
        default:
            return false;
    }
}

// Formats a float (digits = 7) or double (digits = 15); false when the format does not apply.
template <typename T>
bool FormatFloating(T v, int digits, std::string_view form, std::string& out) {
    if (form.empty()) {
        out = Shortest(v, digits);
        return true;
    }
    StandardCode st;
    bool standard = ParseStandard(form, st);
    // This test comes before the NaN and infinity check, so a code such as "D2" is refused for
    // those values too.
    if (standard && st.letter != 'F' && st.letter != 'N' && st.letter != 'G' && st.letter != 'R') return false;
    if (const char* s = NonFinite(v)) {
        out = s;
        return true;
    }
    Num n = FromFloating(v, digits);
    if (!standard) {
        out = CustomLayout(n, form);
    } else if (st.letter == 'F' || st.letter == 'N') {
        out = FixedLayout(n, st.precision < 0 ? 2 : st.precision, st.letter == 'N');
    } else if (st.letter == 'G' && st.precision > 0 && st.precision < digits) {
        RoundNum(n, st.precision);
        out = GeneralLayout(n, st.precision);
    } else {
        // Reached by "R", by "G" without a precision, and by "G" with one that asks for as many
        // digits as the type is held to, or more.
        out = Shortest(v, digits);
    }
    return true;
}

bool FormatOne(const FormatArg& arg, std::string_view form, std::string& out) {
    struct Visitor {
        std::string_view form;
        std::string& out;
        bool operator()(long long v) const { return FormatInteger(Magnitude(v), v < 0, form, out); }
        bool operator()(unsigned long long v) const { return FormatInteger(v, false, form, out); }
        // A type of its own keeps floats from being widened to double, which would print 0.1f with
        // 15 digits as 0.100000001490116.
        bool operator()(FormatArg::Float32 v) const { return FormatFloating(v.v, 7, form, out); }
        bool operator()(double v) const { return FormatFloating(v, 15, form, out); }
        // Booleans and strings ignore the form, so any format code is accepted for them.
        bool operator()(bool v) const {
            out = v ? "True" : "False";
            return true;
        }
        bool operator()(std::string_view v) const {
            out.assign(v);
            return true;
        }
        bool operator()(const std::string& v) const {
            out = v;
            return true;
        }
    };
    return std::visit(Visitor{form, out}, arg.value);
}

struct Item {
    size_t index = 0;
    int alignment = 0;
    // A view into the pattern, valid only as long as the pattern's text.
    std::string_view form;
};

// Parses the inside of "{index[,alignment][:form]}".
bool ParseItem(std::string_view body, Item& item) {
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < body.size() && body[i] == ' ') ++i;
    };
    size_t start = i;
    while (i < body.size() && IsDigit(body[i])) ++i;
    // At least one digit, and at most six so the number fits its type. The alignment below follows
    // the same rule.
    if (i == start || i - start > 6) return false;
    std::from_chars(body.data() + start, body.data() + i, item.index);
    skipSpaces();
    if (i < body.size() && body[i] == ',') {
        ++i;
        skipSpaces();
        bool neg = i < body.size() && body[i] == '-';
        if (neg) ++i;
        size_t a = i;
        while (i < body.size() && IsDigit(body[i])) ++i;
        if (i == a || i - a > 6) return false;
        std::from_chars(body.data() + a, body.data() + i, item.alignment);
        if (neg) item.alignment = -item.alignment;
        skipSpaces();
    }
    if (i < body.size()) {
        if (body[i] != ':') return false;
        // Everything after the colon belongs to the form, spaces included: "0,-8:F2" gives index
        // 0, alignment -8 and form "F2".
        item.form = body.substr(i + 1);
    }
    return true;
}

void Align(std::string& s, int alignment) {
    size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // Width is measured in UTF-16 units, so a character outside the basic plane fills two columns.
    size_t len = Utf16Length(s);
    // Text that is already wide enough is left whole; alignment never cuts.
    if (len >= width) return;
    if (alignment > 0) {
        s.insert(0, width - len, ' ');
    } else {
        s.append(width - len, ' ');
    }
}

void FormatError(std::string_view what, std::string_view pattern) {
    std::string line = "[Format] ";
    line += what;
    line += " in \"";
    line += pattern;
    line += "\"";
    Log::Error(line);
}

// Byte length and UTF-16 units of the character at i; an invalid byte is one byte, one unit.
std::pair<size_t, size_t> NextChar(std::string_view s, size_t i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {1, 1};
    // Bytes 0x80 to 0xC1 and those above 0xF4 cannot start a character and get length 0.
    size_t len = (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : (b >= 0xF0 && b <= 0xF4) ? 4 : 0;
    // A character cut off by the end of the text counts as invalid, which also keeps the reads
    // below in bounds.
    if (len == 0 || i + len > s.size()) return {1, 1};
    for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
    }
    unsigned char b1 = static_cast<unsigned char>(s[i + 1]);
    // Overlong forms, UTF-16 surrogates and code points above U+10FFFF are not characters.
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) ||
        (b == 0xF4 && b1 >= 0x90)) {
        return {1, 1};
    }
    return {len, len == 4 ? 2 : 1};
}

}  // namespace

std::string Float(float v) { return Shortest(v, 7); }
std::string Double(double v) { return Shortest(v, 15); }

std::string Fixed(double v, int decimals) {
    if (const char* s = NonFinite(v)) return s;
    // The value is first rounded to 15 digits and then to the decimals, so 2.675, stored slightly
    // below that, still becomes "2.68" with two decimals.
    return FixedLayout(FromFloating(v, 15), decimals, false);
}

std::string Fixed(float v, int decimals) {
    if (const char* s = NonFinite(v)) return s;
    return FixedLayout(FromFloating(v, 7), decimals, false);
}

std::string Number(double v, int decimals) {
    if (const char* s = NonFinite(v)) return s;
    return FixedLayout(FromFloating(v, 15), decimals, true);
}

std::string Number(float v, int decimals) {
    if (const char* s = NonFinite(v)) return s;
    return FixedLayout(FromFloating(v, 7), decimals, true);
}

// Works from the integer itself and not through double, so large values keep all their digits.
std::string Number(long long v, int decimals) { return FixedLayout(FromInteger(v), decimals, true); }

std::string Int(long long v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Pad(long long v, int width) { return PadDigits(std::to_string(Magnitude(v)), v < 0, width); }

bool TryParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }
bool TryParseInt(std::string_view text, int& out) { return ParseInteger(text, out); }
bool TryParseLong(std::string_view text, long long& out) { return ParseInteger(text, out); }

bool TryParseBool(std::string_view text, bool& out) {
    std::string_view s = TrimView(text);
    if (EqualsIgnoreCase(s, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(s, "false")) {
        out = false;
        return true;
    }
    return false;
}

float ParseFloatOr(std::string_view text, float fallback) {
    // The fallback doubles as the output: a failed parse does not write to it, so it is returned
    // as it came in. The other fallback variants work the same way.
    TryParseFloat(text, fallback);
    return fallback;
}
double ParseDoubleOr(std::string_view text, double fallback) {
    TryParseDouble(text, fallback);
    return fallback;
}
int ParseIntOr(std::string_view text, int fallback) {
    TryParseInt(text, fallback);
    return fallback;
}
long long ParseLongOr(std::string_view text, long long fallback) {
    TryParseLong(text, fallback);
    return fallback;
}
bool ParseBoolOr(std::string_view text, bool fallback) {
    TryParseBool(text, fallback);
    return fallback;
}

double RoundHalfEven(double v, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    // Doubles of this size have no fractional part left to round; NaN and infinity pass through as
    // well.
    if (!std::isfinite(v) || std::fabs(v) >= 1e16) return v;
    if (decimals == 0) return RoundEven(v);
    double p = std::pow(10.0, decimals);
    // 0.125 with two decimals becomes 12.5, rounds to the even 12 and returns 0.12.
    return RoundEven(v * p) / p;
}

long long RoundToLong(double v) {
    if (std::isnan(v)) return 0;
    double r = RoundEven(v);
    // The literal is 2^63, one above the largest long long, which double cannot hold exactly;
    // hence >= here. -2^63 itself fits, hence the strict < below. Values outside are pinned to the
    // nearest limit, since the cast would be undefined.
    if (r >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
    if (r < -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(r);
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through intact.
std::string ToUpperInvariant(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string ToLowerInvariant(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string TrimStart(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsSpace(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string TrimEnd(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsSpace(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
    // An empty search text would match at every position without moving forward, and the loop
    // would never end.
    if (from.empty()) return std::string(s);
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(s, pos, hit - pos);
        out += to;
        // Continues behind the match in the source, so inserted text is not searched again:
        // replacing "aa" with "a" in "aaa" gives "aa".
        pos = hit + from.size();
    }
    out.append(s, pos);
    return out;
}

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
bool StartsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
bool EndsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

std::vector<std::string> Split(std::string_view s, char separator) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(separator, pos);
        if (hit == std::string_view::npos) break;
        parts.emplace_back(s.substr(pos, hit - pos));
        pos = hit + 1;
    }
    // The piece after the last separator is added even when empty, so the result has one part more
    // than there are separators: "a,,b" gives "a", "" and "b", and an empty text gives one empty
    // part.
    parts.emplace_back(s.substr(pos));
    return parts;
}

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

size_t DecodeUtf8(std::string_view s, size_t i, char32_t& codePoint) {
    if (i >= s.size()) return 0;
    auto [bytes, units] = NextChar(s, i);
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (bytes == 1) {
        // NextChar reports an invalid byte as length 1, and a valid single byte is below 0x80, so
        // this test tells them apart. Zero then means end of text or bad input, and codePoint is
        // left as it was.
        if (b >= 0x80) return 0;
        codePoint = b;
        return 1;
    }
    // Indexed by byte length: a lead byte carries 5, 4 or 3 bits of the code point.
    static constexpr unsigned char kLeadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t cp = b & kLeadMask[bytes];
    // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    for (size_t k = 1; k < bytes; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    codePoint = cp;
    return bytes;
}

bool IsValidUtf8(std::string_view s) {
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = DecodeUtf8(s, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        auto [bytes, n] = NextChar(utf8, i);
        i += bytes;
        units += n;
    }
    return units;
}

std::string CutUtf16(std::string_view utf8, size_t maxUnits) {
    size_t units = 0, i = 0;
    while (i < utf8.size()) {
        auto [bytes, n] = NextChar(utf8, i);
        // Stops before a character that would not fit whole, so a pair of units is never split:
        // one ASCII letter and a four-byte character cut to 2 units leave just the letter.
        if (units + n > maxUnits) break;
        units += n;
        i += bytes;
    }
    return std::string(utf8.substr(0, i));
}

std::string FormatArgs(std::string_view pattern, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    size_t i = 0;
    while (i < pattern.size()) {
        size_t brace = pattern.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(pattern, i);
            break;
        }
        out.append(pattern, i, brace - i);
        i = brace;
        char c = pattern[i];
        // Doubled braces are tested first, so "{{" and "}}" print one brace and never open or
        // close a placeholder.
        if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '}') {
            FormatError("stray '}'", pattern);
            out.push_back('}');
            ++i;
            continue;
        }
        size_t close = pattern.find('}', i + 1);
        size_t nested = pattern.find('{', i + 1);
        // A second '{' ahead of the '}' means the first was never closed. In "{0 {1}" the text "{0
        // " is copied as it stands and parsing resumes at "{1}". When there is no second brace,
        // nested is npos and the comparison is false.
        if (close == std::string_view::npos || nested < close) {
            FormatError("unclosed '{'", pattern);
            size_t stop = close == std::string_view::npos ? pattern.size() : nested;
            out.append(pattern, i, stop - i);
            i = stop;
            continue;
        }
        std::string_view raw = pattern.substr(i, close + 1 - i);
        i = close + 1;
        Item item;
        if (!ParseItem(raw.substr(1, raw.size() - 2), item)) {
            FormatError("malformed placeholder " + std::string(raw), pattern);
            out += raw;
            continue;
        }
        // args is read only below count, so a pattern that names too many arguments is logged and
        // keeps its placeholder.
        if (item.index >= count) {
            FormatError(
                "index " + std::to_string(item.index) + " out of range (" + std::to_string(count) + " arguments)",
                pattern);
            out += raw;
            continue;
        }
        std::string text;
        if (!FormatOne(args[item.index], item.form, text)) {
            FormatError("unsupported format " + std::string(raw), pattern);
            out += raw;
            continue;
        }
        // Padding comes last because it needs the length of the finished text, sign and literals
        // included.
        Align(text, item.alignment);
        out += text;
    }
    return out;
}

}  // namespace engine::fmt
