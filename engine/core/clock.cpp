/*
 * Dates and time spans are held as 64-bit counts of 100-nanosecond ticks, with dates counted from
 * 0001-01-01, and calendar fields are worked out from the day number when asked for. Arithmetic
 * checks its range before it multiplies or adds; results out of range are logged and clamped,
 * while parsing just returns false. Text goes through a small scanner on the way in and a
 * run-based format interpreter on the way out. The current time comes from the system clock unless
 * a replacement source is installed, which is shared between threads as an immutable object behind
 * a mutex.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

// An exclusive bound: a millisecond count below it can be multiplied back into ticks without
// passing MaxTicks.
constexpr int64_t MaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first because ToString indexes this table with the DayOfWeek value.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end.
    y -= m <= 2;
    // Rounds down for negative years too; the calendar repeats every 400 years, which is 146097
    // days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year: 1 March gives 0, and 29 February gives (153 * 11 + 2) / 5 +
    // 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The sum counts from 0000-03-01; the two constants move it to 1970-01-01 and then to
    // 0001-01-01. For 0001-01-01 itself doe is 306, and 306 - 719468 + 719162 = 0.
    return era * 146097 + doe - 719468 + 719162;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras. Day 0 gives z
// = 306, yoe = 0, doy = 306 and mp = 10, which comes out as 1 January of year 1.
Civil CivilFromDays(int64_t days) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days gathered so far, so that dividing by 365 does not run into the next
    // year early.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp 0 is March, so 10 and 11 are January and February, which the next line puts back into the
    // following calendar year.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Hour 24 and second 60 are refused. A bad month is caught before DaysInMonth is asked.
bool ValidDateTime(int year, int month, int day, int hour, int minute, int second, int ms) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && ms >= 0 && ms < 1000;
}

// Does no checking of its own; both callers run ValidDateTime first.
int64_t ComposeTicks(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// Rounds value × scale to whole milliseconds, half away from zero.
bool ScaledMillis(double value, double scale, int64_t& millis) {
    // The cast below truncates toward zero, so half is added away from zero first: 2.5 becomes 3
    // and -2.5 becomes -3.
    double m = value * scale + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well. millis is left untouched then.
    if (!(m > -static_cast<double>(MaxMillis) && m < static_cast<double>(MaxMillis))) return false;
    millis = static_cast<int64_t>(m);
    return true;
}

// Out-of-range input is logged and clamped to the limit on its own side. NaN is not below zero, so
// it ends at the positive limit.
TimeSpan SpanFrom(double value, double scale, const char* what) {
    int64_t millis = 0;
    if (!ScaledMillis(value, scale, millis)) {
        Log::Error(std::string("[TimeSpan] ") + what + " out of range");
        return TimeSpan(value < 0 ? -DateTime::MaxTicks : DateTime::MaxTicks);
    }
    return TimeSpan(millis * TimeSpan::TicksPerMillisecond);
}

// width is a minimum and leaves out the sign: 7 at width 2 gives "07", -5 gives "-05", and 2024
// stays whole.
void AppendPadded(std::string& out, int64_t v, int width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (v < 0) out.push_back('-');
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// ---- parsing ----

struct Scanner {
    // Only a view, so the text must outlive the scanner. i never passes the end, which TakeWord's
    // subtraction relies on.
    std::string_view s;
    size_t i = 0;

    bool Done() const { return i >= s.size(); }
    bool Peek(char c) const { return i < s.size() && s[i] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++i;
        return true;
    }
    // Reads minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& v, int* count = nullptr) {
        int n = 0;
        // Digits already read stay consumed when too few are found, so callers give up on false.
        // Reading stops at maxDigits: two digits from "123" give 12 and leave the 3. The callers
        // ask for at most 7, which fits an int.
        v = 0;
        while (n < maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (count) *count = n;
        return n >= minDigits;
    }
    void SkipSpaces() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    // Ignores the case of the input only, so w must be given in capitals. Nothing is consumed
    // unless the whole word matches.
    bool TakeWord(std::string_view w) {
        if (s.size() - i < w.size()) return false;
        for (size_t k = 0; k < w.size(); ++k) {
            char c = s[i + k];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != w[k]) return false;
        }
        i += w.size();
        return true;
    }
};

struct TimeParts {
    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks
};

// Reads h:mm with optional seconds, a fraction of up to seven digits and AM or PM. Without AM or
// PM the fields are not range-checked here; TryParse does that through ValidDateTime.
bool ParseTime(Scanner& sc, TimeParts& t) {
    if (!sc.Number(1, 2, t.hour) || !sc.Take(':') || !sc.Number(2, 2, t.minute)) return false;
    if (sc.Take(':')) {
        if (!sc.Number(2, 2, t.second)) return false;
        if (sc.Take('.')) {
            int digits = 0, v = 0;
            if (!sc.Number(1, 7, v, &digits)) return false;
            t.fraction = v;
            // Scales the digits read up to ticks: ".25" reads 25 with two digits, and five steps
            // make it 2,500,000, a quarter of a second.
            for (int k = digits; k < 7; ++k) t.fraction *= 10;
        }
    }
    // Remembered so that spaces skipped in search of AM or PM are given back when neither follows.
    size_t before = sc.i;
    sc.SkipSpaces();
    bool pm = sc.TakeWord("PM");
    if (pm || sc.TakeWord("AM")) {
        if (t.hour < 1 || t.hour > 12) return false;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        t.hour = t.hour % 12 + (pm ? 12 : 0);
    } else {
        sc.i = before;
    }
    return true;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromMilliseconds(double v) { return SpanFrom(v, 1, "milliseconds"); }
TimeSpan TimeSpan::FromSeconds(double v) { return SpanFrom(v, 1000, "seconds"); }
TimeSpan TimeSpan::FromMinutes(double v) { return SpanFrom(v, 60'000, "minutes"); }
TimeSpan TimeSpan::FromHours(double v) { return SpanFrom(v, 3'600'000, "hours"); }
TimeSpan TimeSpan::FromDays(double v) { return SpanFrom(v, 86'400'000, "days"); }

std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude so the minimum span does not overflow.
    uint64_t t = ticks_ < 0 ? 0ull - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out.push_back('-');
    // Days appear only when there are some, and the fraction only when it is not zero, then with
    // all seven digits: a day, two hours and 3.5 seconds print as "1.02:00:03.5000000".
    uint64_t days = t / TicksPerDay;
    if (days > 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    AppendPadded(out, static_cast<int64_t>(t / TicksPerHour % 24), 2);
    out.push_back(':');
    AppendPadded(out, static_cast<int64_t>(t / TicksPerMinute % 60), 2);
    out.push_back(':');
    AppendPadded(out, static_cast<int64_t>(t / TicksPerSecond % 60), 2);
    if (uint64_t frac = t % TicksPerSecond) {
        out.push_back('.');
        AppendPadded(out, static_cast<int64_t>(frac), 7);
    }
    return out;
}

// ---- DateTime ----

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // An invalid date is logged and leaves ticks_ at its initial value; callers get no other sign
    // of the failure.
    if (!ValidDateTime(year, month, day, hour, minute, second, millisecond)) {
        Log::Error("[DateTime] invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + "." + std::to_string(millisecond));
        return;
    }
    ticks_ = ComposeTicks(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

// Clamps silently into 0..MaxTicks, which keeps the range that the arithmetic below depends on.
DateTime DateTime::FromTicks(int64_t ticks) { return DateTime(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks, 0); }

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The limits are checked in seconds, before the multiplication, so that a huge input cannot
    // overflow it.
    constexpr int64_t lo = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t hi = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < lo || seconds > hi) {
        Log::Error("[DateTime] unix time out of range: " + std::to_string(seconds));
        return FromTicks(seconds < lo ? 0 : MaxTicks);
    }
    return FromTicks(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t lo = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t hi = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < lo || milliseconds > hi) {
        Log::Error("[DateTime] unix time out of range: " + std::to_string(milliseconds) + " ms");
        return FromTicks(milliseconds < lo ? 0 : MaxTicks);
    }
    return FromTicks(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for an unknown month, so that no day can be valid in it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t d = ticks_ - UnixEpochTicks;
    int64_t s = d / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so instants before 1970 are corrected downward: half a
    // second before the epoch divides to 0 with a negative remainder and gives -1.
    return d % TimeSpan::TicksPerSecond < 0 ? s - 1 : s;
}

int64_t DateTime::ToUnixMilliseconds() const {
    int64_t d = ticks_ - UnixEpochTicks;
    int64_t ms = d / TimeSpan::TicksPerMillisecond;
    return d % TimeSpan::TicksPerMillisecond < 0 ? ms - 1 : ms;
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

// Day 0 gives (0 + 1) % 7 = 1, so Sunday is 0, the order kDayNames uses.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int64_t days = ticks_ / TimeSpan::TicksPerDay;
    // One-based: the distance from 1 January of the same year, plus 1.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1) + 1);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares with the room left on each side rather than forming the sum, which could overflow.
    // This needs ticks_ to be within 0..MaxTicks.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) {
        Log::Error("[DateTime] result out of range");
        return FromTicks(ticks > 0 ? MaxTicks : 0);
    }
    return DateTime(ticks_ + ticks, 0);
}

namespace {
// Fractions are kept to the millisecond: AddDays(1.5) adds 129,600,000 ms, or 36 hours. A value
// too large to convert clamps by its sign without reaching AddTicks, and NaN ends at 0.
DateTime AddScaled(const DateTime& t, double value, double scale) {
    int64_t millis = 0;
    if (!ScaledMillis(value, scale, millis)) {
        Log::Error("[DateTime] added value out of range");
        return DateTime::FromTicks(value > 0 ? DateTime::MaxTicks : 0);
    }
    return t.AddTicks(millis * TimeSpan::TicksPerMillisecond);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double v) const { return AddScaled(*this, v, 1); }
DateTime DateTime::AddSeconds(double v) const { return AddScaled(*this, v, 1000); }
DateTime DateTime::AddMinutes(double v) const { return AddScaled(*this, v, 60'000); }
DateTime DateTime::AddHours(double v) const { return AddScaled(*this, v, 3'600'000); }
DateTime DateTime::AddDays(double v) const { return AddScaled(*this, v, 86'400'000); }

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    // Counts months from year 0, so January of year 1 is 12 and December 9999 is 119999. It is
    // 64-bit so that any int can be added.
    int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    if (index < 12 || index >= 10000 * 12) {
        Log::Error("[DateTime] result out of range");
        return FromTicks(months > 0 ? MaxTicks : 0);
    }
    int year = static_cast<int>(index / 12);
    int month = static_cast<int>(index % 12) + 1;
    // The day is cut to the length of the target month: 31 January 2024 plus one month has index
    // 24289, which is February 2024, and becomes the 29th. Going back a month then gives 29
    // January, not the 31st.
    int day = std::min(c.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, 0);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
    // A single character names a standard format, which is replaced here by its custom pattern. To
    // use one custom letter alone, put % before it: "%d" prints the bare day number.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'd':
                format = "MM/dd/yyyy";
                break;
            case 'D':
                format = "dddd, dd MMMM yyyy";
                break;
            case 'f':
                format = "dddd, dd MMMM yyyy HH:mm";
                break;
            case 'F':
                format = "dddd, dd MMMM yyyy HH:mm:ss";
                break;
            case 'g':
                format = "MM/dd/yyyy HH:mm";
                break;
            case 'G':
                format = "MM/dd/yyyy HH:mm:ss";
                break;
            case 'm':
            case 'M':
                format = "MMMM dd";
                break;
            case 'o':
            case 'O':
                format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
                break;
            case 'r':
            case 'R':
                // The quotes around GMT matter: its M would otherwise print the month.
                format = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
                break;
            case 's':
                format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
                break;
            case 't':
                format = "HH:mm";
                break;
            case 'T':
                format = "HH:mm:ss";
                break;
            case 'u':
                format = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
                break;
            case 'y':
            case 'Y':
                format = "yyyy MMMM";
                break;
            default:
                Log::Error("[DateTime] unknown format \"" + std::string(format) + "\"");
                format = "MM/dd/yyyy HH:mm:ss";
        }
    } else if (format.empty()) {
        format = "MM/dd/yyyy HH:mm:ss";
    }
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        char ch = format[i];
        // Repeated letters are taken as one run, whose length chooses the form: "d" and "dd" are
        // numbers, "ddd" a short name, longer runs the full name.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        const int n = static_cast<int>(run);
        switch (ch) {
            case 'y':
                if (n <= 2) {
                    // The century is dropped here: 2005 gives "5" for y and "05" for yy.
                    AppendPadded(out, c.year % 100, n);
                } else {
                    AppendPadded(out, c.year, n);
                }
                break;
            case 'M':
                if (n <= 2) {
                    AppendPadded(out, c.month, n);
                } else {
                    std::string_view name = kMonthNames[c.month - 1];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (n <= 2) {
                    AppendPadded(out, c.day, n);
                } else {
                    std::string_view name = kDayNames[static_cast<int>(DayOfWeek())];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'H':
                AppendPadded(out, Hour(), std::min(n, 2));
                break;
            case 'h':
                // Midnight and noon both show as 12, and 13 shows as 1.
                AppendPadded(out, Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2));
                break;
            case 'm':
                AppendPadded(out, Minute(), std::min(n, 2));
                break;
            case 's':
                AppendPadded(out, Second(), std::min(n, 2));
                break;
            case 't':
                out += Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
                break;
            case 'f':
            case 'F': {
                int digits = std::min(n, 7);
                int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
                // Cuts digits off rather than rounding: 1239876 ticks under "fff" print as 123.
                // Runs longer than seven print seven digits.
                for (int k = digits; k < 7; ++k) frac /= 10;
                std::string text;
                AppendPadded(text, frac, digits);
                // F also drops trailing zeros, so 0.12 seconds under "FFF" prints 12, where "fff"
                // prints 120.
                if (ch == 'F') {
                    while (!text.empty() && text.back() == '0') text.pop_back();
                    // An empty trimmed fraction takes its separating point with it.
                    if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += text;
                break;
            }
            case '\'':
            case '"': {
                // Copies up to the next quote of the same kind, or to the end of the format if
                // none follows.
                size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) end = format.size();
                out.append(format, i + 1, end - i - 1);
                // Moves past the closing quote and skips the usual step by run, which would count
                // adjacent quotes as one token.
                i = end + 1;
                continue;
            }
            case '\\':
                // The next character is copied as it stands, even a format letter; a backslash at
                // the very end prints nothing.
                if (i + 1 < format.size()) out.push_back(format[i + 1]);
                i += 2;
                continue;
            case '%':
                i += 1;
                continue;
            default:
                out.append(run, ch);
        }
        i += run;
    }
    return out;
}

// Takes year-month-day with an optional time and zone, or month/day/year with an optional time.
// Failure is not logged, and out is written only on success.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
    size_t b = 0, e = text.size();
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    Scanner sc{text.substr(b, e - b)};

    int year = 0, month = 0, day = 0;
    TimeParts t;
    int64_t offsetTicks = 0;
    int first = 0, firstDigits = 0;
    if (!sc.Number(1, 4, first, &firstDigits)) return false;
    // The first number decides the form: four digits followed by a dash start a year, and anything
    // else has to be a month of one or two digits.
    if (firstDigits == 4 && sc.Take('-')) {
        year = first;
        if (!sc.Number(2, 2, month) || !sc.Take('-') || !sc.Number(2, 2, day)) return false;
        if (!sc.Done()) {
            if (!sc.Take('T') && !sc.Take(' ')) return false;
            if (!ParseTime(sc, t)) return false;
            // The zone is optional. Z means no offset, and with no zone at all the time is also
            // taken as written.
            if (!sc.Take('Z') && (sc.Peek('+') || sc.Peek('-'))) {
                // Peek has just matched a sign here, so the index is in range.
                bool neg = sc.s[sc.i++] == '-';
                int oh = 0, om = 0;
                if (!sc.Number(2, 2, oh)) return false;
                // The colon may be left out, so +0200 and +02:00 read the same.
                sc.Take(':');
                if (!sc.Number(2, 2, om) || oh > 14 || om > 59) return false;
                offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (neg ? -1 : 1);
            }
        }
    } else {
        month = first;
        if (firstDigits > 2 || !sc.Take('/') || !sc.Number(1, 2, day) || !sc.Take('/') || !sc.Number(4, 4, year)) {
            return false;
        }
        if (!sc.Done()) {
            sc.SkipSpaces();
            if (!ParseTime(sc, t)) return false;
        }
    }
    // Leftover text fails the parse. The fields must pass here before ComposeTicks, which trusts
    // them.
    if (!sc.Done() || !ValidDateTime(year, month, day, t.hour, t.minute, t.second, 0)) return false;
    // The offset is subtracted to reach UTC: 12:00+02:00 becomes 10:00.
    int64_t ticks = ComposeTicks(year, month, day, t.hour, t.minute, t.second) + t.fraction - offsetTicks;
    // A valid date can still leave the range through its offset: 0001-01-01T00:00+01:00 falls an
    // hour before tick 0.
    if (ticks < 0 || ticks > MaxTicks) return false;
    out = FromTicks(ticks);
    return true;
}

// ---- Clock ----

namespace {

// Not changed once published; a new source replaces the whole object, so the function and its
// offset stay paired.
struct Source {
    std::function<DateTime()> utc;
    int offsetMinutes;
};

std::mutex gMutex;
std::shared_ptr<const Source> gSource;

// Hands out a shared reference, so callers run the source's function without holding the lock. It
// may then install another source without deadlock, and the old one lives until the call returns.
std::shared_ptr<const Source> CurrentSource() {
    std::lock_guard lock(gMutex);
    return gSource;
}

}  // namespace

DateTime Clock::UtcNow() {
    if (auto s = CurrentSource()) return s->utc();
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // Rounded down to whole ticks, then moved from the Unix epoch to year 1.
    auto since = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::FromTicks(DateTime::UnixEpochTicks + since.count());
}

DateTime Clock::Now() { return ToLocal(UtcNow()); }

TimeSpan Clock::UtcOffset(DateTime utc) {
    // An installed source has one fixed offset for every instant. Otherwise the system's time zone
    // answers for the given moment, daylight saving included, or zero if the conversion fails.
    if (auto s = CurrentSource()) return TimeSpan(s->offsetMinutes * TimeSpan::TicksPerMinute);
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    if (!localtime_r(&t, &local)) return TimeSpan();
    // tm_gmtoff is in seconds, positive east of UTC.
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

DateTime Clock::ToLocal(DateTime utc) { return DateTime::FromTicks(utc.Ticks() + UtcOffset(utc).Ticks()); }

// Take a zone that goes from +1 to +2 at 01:00 UTC. Local 01:30 that day, read as UTC, gives +2
// and a guess of 23:30 the day before; the offset there is +1, so the result is 00:30 UTC.
DateTime Clock::ToUtc(DateTime local) {
    // The offset depends on the UTC instant we are looking for; one refinement settles it outside DST gaps.
    DateTime guess = DateTime::FromTicks(local.Ticks() - UtcOffset(local).Ticks());
    return DateTime::FromTicks(local.Ticks() - UtcOffset(guess).Ticks());
}

void Clock::SetSource(std::function<DateTime()> utc, int localOffsetMinutes) {
    // An empty function means going back to the system clock, since UtcNow calls the stored one
    // unchecked.
    if (!utc) {
        ResetSource();
        return;
    }
    // Built before the lock is taken, so other threads wait only for the pointer swap.
    auto s = std::make_shared<const Source>(Source{std::move(utc), localOffsetMinutes});
    std::lock_guard lock(gMutex);
    gSource = std::move(s);
}

void Clock::ResetSource() {
    std::lock_guard lock(gMutex);
    gSource.reset();
}

}  // namespace engine
