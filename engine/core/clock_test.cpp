/*
 * Pins down the calendar arithmetic, text forms and Unix conversions of the date types, then the
 * clock that supplies "now". Most tests walk a table of literal cases and name the failing row in
 * the message. Where an operation has an inverse, such as ticks, text or the local offset, the
 * result is also taken back and compared with the start. Error paths are checked through a log
 * capture that looks for the "[DateTime]" tag. The clock tests share a fixture, because the source
 * they replace is static state that outlives a single test.
 */
#include "engine/core/clock.h"

#include <ctime>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(DateTime, CalendarFields) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        DayOfWeek dow;
        // Counts from 1. The rows around February show the leap rule: 1 March 1900 is day 31 + 28
        // + 1 = 60, while 29 February 2000 is also day 31 + 29 = 60.
        int dayOfYear;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1900, 3, 1, 12, 0, 0, 0, DayOfWeek::Thursday, 60},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 23, 59, 59, 999, DayOfWeek::Tuesday, 60},
        {2024, 3, 5, 7, 8, 9, 123, DayOfWeek::Tuesday, 65},
        {2024, 12, 31, 1, 2, 3, 4, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        SCOPED_TRACE(t.ToString("o"));
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
        EXPECT_EQ(t.DayOfWeek(), c.dow);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.Date(), DateTime(c.y, c.mo, c.d));
        EXPECT_EQ(DateTime::FromBinary(t.ToBinary()), t);
    }
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 730119 days lie between 0001-01-01 and this date, times 864,000,000,000 ticks a day.
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // The constructor stops at milliseconds, so the last one it can express is 9999 ticks short of
    // the end of the calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
}

TEST(DateTime, InvalidDatesLogAndGiveMinValue) {
    // One row per rule: 29 February in a common year, month 13, year 0, hour 24 and a 31st in a
    // 30-day month.
    struct Case {
        int y, mo, d, h;
    } cases[] = {{2023, 2, 29, 0}, {2020, 13, 1, 0}, {0, 1, 1, 0}, {2020, 1, 1, 24}, {2020, 4, 31, 0}};
    for (const Case& c : cases) {
        // A fresh capture for each row, so an error logged by an earlier row cannot satisfy this
        // one's check.
        LogCapture log;
        EXPECT_EQ(DateTime(c.y, c.mo, c.d, c.h), DateTime::MinValue());
        EXPECT_TRUE(log.Contains("[DateTime]"));
    }
}

TEST(DateTime, Arithmetic) {
    const DateTime t(2024, 2, 28, 23, 30, 0);
    EXPECT_EQ(t.AddDays(1), DateTime(2024, 2, 29, 23, 30, 0));
    EXPECT_EQ(t.AddDays(2), DateTime(2024, 3, 1, 23, 30, 0));
    // 23:30 plus half an hour crosses midnight into the leap day.
    EXPECT_EQ(t.AddHours(0.5), DateTime(2024, 2, 29));
    EXPECT_EQ(t.AddMinutes(-90), DateTime(2024, 2, 28, 22, 0, 0));
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1));
    // Fractions are rounded to whole milliseconds.
    EXPECT_EQ(t.AddSeconds(0.0004), t);
    // 0.0005 s is half a millisecond and rounds up to a whole one; the 0.4 ms above rounds down to
    // nothing.
    EXPECT_EQ(t.AddSeconds(0.0005), t.AddMilliseconds(1));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Going back 14 months borrows from the year: March 2024 less 12 is March 2023, less 2 more is
    // January.
    EXPECT_EQ(DateTime(2024, 3, 15, 6, 0, 0).AddMonths(-14), DateTime(2023, 1, 15, 6, 0, 0));

    // Two days from 28 February 18:30:15 reach 1 March, as 2024 has a 29th; 11:29:45 then remains.
    // In all that is 59 h 29 min 45 s, or 214185 s.
    const TimeSpan span = DateTime(2024, 3, 2, 6, 0, 0) - DateTime(2024, 2, 28, 18, 30, 15);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 11);
    EXPECT_EQ(span.Minutes(), 29);
    EXPECT_EQ(span.Seconds(), 45);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 59.4958333333333333);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 214185);
    EXPECT_EQ(DateTime(2024, 2, 28, 18, 30, 15) + span, DateTime(2024, 3, 2, 6, 0, 0));

    const TimeSpan back = TimeSpan::FromSeconds(-90);
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -30);
    EXPECT_DOUBLE_EQ(back.TotalMinutes(), -1.5);
    EXPECT_EQ(back.ToString(), "-00:01:30");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_LT(back, TimeSpan::Zero());
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));

    // Capturing starts only here, so the count covers just the two clamped additions, one error
    // for each end of the calendar.
    LogCapture log;
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(log.Count("[DateTime]"), 2);
}

TEST(DateTime, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(1700000000), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime(2023, 11, 14, 22, 13, 20, 999).ToUnixSeconds(), 1700000000);
    // Half a second before the epoch is -0.5 s, which floors to -1; truncation would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-500).ToUnixMilliseconds(), -500);
}

TEST(DateTime, Formatting) {
    const DateTime t(2024, 3, 5, 7, 8, 9, 123);
    EXPECT_EQ(t.ToString(), "03/05/2024 07:08:09");
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 07:08:09.123"},
        {"d/M/yy", "5/3/24"},
        {"dddd, MMMM d", "Tuesday, March 5"},
        {"ddd MMM", "Tue Mar"},
        {"h:mm tt", "7:08 AM"},
        {"HH'h'mm", "07h08"},
        {"\\d\\a\\y d", "day 5"},
        {"yyyyMMdd", "20240305"},
        {"ss.FFF", "09.123"},
        {"ss.FFFFFFF", "09.123"},
        {"fffffff", "1230000"},
        {"%d", "5"},
        {"d", "03/05/2024"},
        {"T", "07:08:09"},
        {"s", "2024-03-05T07:08:09"},
        {"o", "2024-03-05T07:08:09.1230000"},
        {"u", "2024-03-05 07:08:09Z"},
    };
    // A lone letter is a standard form, so "d" gives the whole date, while "%d" forces the custom
    // reading and gives only the day.
    for (const Case& c : cases) EXPECT_EQ(t.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(DateTime(2024, 3, 5, 19, 30, 0).ToString("h tt"), "7 PM");
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 5, 0).ToString("hh:mm"), "12:05");
    // With no fraction to show, F drops its digits and the point before them too.
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 5, 9).ToString("ss.FFF"), "09");
}

TEST(DateTime, ParsingAcceptsInvariantAndIsoForms) {
    // A zone suffix is subtracted to reach UTC: 01:08:09+02:00 becomes 23:08:09 on the day before,
    // and 07:08:09-0130 becomes 08:38:09. The last row also shows that the colon in the offset may
    // be left out.
    struct Case {
        const char* text;
        DateTime expected;
    } good[] = {
        {"03/05/2024 07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
        {" 3/5/2024 7:08:09 PM ", DateTime(2024, 3, 5, 19, 8, 9)},
        {"12/31/2024 12:00 AM", DateTime(2024, 12, 31)},
        {"3/5/2024", DateTime(2024, 3, 5)},
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"2024-03-05T07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05 07:08", DateTime(2024, 3, 5, 7, 8, 0)},
        {"2024-03-05T07:08:09.123Z", DateTime(2024, 3, 5, 7, 8, 9, 123)},
        {"2024-03-05T01:08:09+02:00", DateTime(2024, 3, 4, 23, 8, 9)},
        {"2024-03-05T07:08:09-0130", DateTime(2024, 3, 5, 8, 38, 9)},
    };
    for (const Case& c : good) {
        DateTime t;
        EXPECT_TRUE(DateTime::TryParse(c.text, t)) << c.text;
        EXPECT_EQ(t, c.expected) << c.text << " -> " << t.ToString("o");
    }
    DateTime precise;
    // Seven fraction digits are single ticks, finer than the constructor can express, so the
    // remainder is checked directly.
    ASSERT_TRUE(DateTime::TryParse("2024-03-05T07:08:09.1234567", precise));
    EXPECT_EQ(precise.Ticks() % TimeSpan::TicksPerSecond, 1234567);

    const char* bad[] = {"",
                         "yesterday",
                         "2024-02-30",
                         "13/01/2024",
                         "2024-3-5",
                         "12/31/99",
                         "2024-03-05T25:00:00",
                         "03/05/2024 07:08:09 x",
                         "2024-03-05T",
                         "03/05/2024 13:00 PM",
                         "2024-03-05T07:60"};
    for (const char* text : bad) {
        // Starts from a recognisable date to prove that a failed parse leaves the output
        // untouched.
        DateTime t = DateTime(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, t)) << text;
        EXPECT_EQ(t, DateTime(2000, 1, 1)) << text;
    }

    // These values have whole seconds because the general form writes no fraction and could not
    // restore one.
    for (const DateTime& t : {DateTime(1, 1, 1), DateTime(2024, 2, 29, 23, 59, 59), DateTime(9999, 12, 31, 1, 2, 3)}) {
        DateTime back;
        ASSERT_TRUE(DateTime::TryParse(t.ToString(), back)) << t.ToString();
        EXPECT_EQ(back, t);
        ASSERT_TRUE(DateTime::TryParse(t.ToString("o"), back)) << t.ToString("o");
        EXPECT_EQ(back, t);
    }
}

class ClockTest : public ::testing::Test {
protected:
    // Runs even when an assertion fails, so neither a fixed time nor a lambda referring to a
    // finished test's locals stays installed.
    void TearDown() override { Clock::ResetSource(); }
};

TEST_F(ClockTest, InjectedSourceAndOffset) {
    DateTime now(2024, 6, 30, 23, 0, 0);
    // The lambda captures by reference, so changing the local variable later moves the clock
    // without installing a new source. The offset is in minutes: 120 turns 23:00 on 30 June into
    // 01:00 on 1 July, which moves Today as well.
    Clock::SetSource([&] { return now; }, 120);
    EXPECT_EQ(Clock::UtcNow(), now);
    EXPECT_EQ(Clock::Now(), DateTime(2024, 7, 1, 1, 0, 0));
    EXPECT_EQ(Clock::Today(), DateTime(2024, 7, 1));
    EXPECT_EQ(Clock::ToUtc(Clock::Now()), now);
    now = now.AddMinutes(30);
    EXPECT_EQ(Clock::Now(), DateTime(2024, 7, 1, 1, 30, 0));

    Clock::SetSource([&] { return now; }, -300);
    EXPECT_EQ(Clock::Now(), DateTime(2024, 6, 30, 18, 30, 0));
}

TEST_F(ClockTest, DefaultSourceFollowsTheSystemClock) {
    // Installs a date far from the present first, so the check below passes only if the reset
    // really removed it.
    Clock::SetSource([] { return DateTime(2000, 1, 1); }, 0);
    Clock::ResetSource();
    const int64_t unixNow = static_cast<int64_t>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(Clock::UtcNow().ToUnixSeconds()), static_cast<double>(unixNow), 5.0);
    // Read once and reused, since two separate readings of a running clock could differ.
    const DateTime utc = Clock::UtcNow();
    EXPECT_EQ(Clock::ToLocal(utc) - utc, Clock::UtcOffset(utc));
    EXPECT_EQ(Clock::ToUtc(Clock::ToLocal(utc)), utc);
}

}  // namespace
}  // namespace engine
