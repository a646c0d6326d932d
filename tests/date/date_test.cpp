/*
 * Tests Date from the date module. Parsing takes exact YYYY-MM-DD text and tells malformed shapes
 * apart from dates that do not exist. Dates order by year, then month, then day. civil_from_days
 * counts days from 1970-01-01, and Date::today reads the clock installed with set_clock.
 */
#include "date/date.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using trelvane::date::civil_from_days;
using trelvane::date::Date;
using trelvane::date::DateError;

TEST(DateParse, ReadsValidDates) {
    struct Case {
        const char* text;
        Date date;
    };
    // These cover the leap-year rules, the year bounds 0 and 9999, and the last day of 30- and
    // 31-day months.
    const Case cases[] = {
        {"2024-02-29", {2024, 2, 29}},  // divisible by 4, not by 100
        {"2000-02-29", {2000, 2, 29}},  // divisible by 400
        {"0000-01-01", {0, 1, 1}},      // year 0 is a leap year too
        {"0000-02-29", {0, 2, 29}},    {"9999-12-31", {9999, 12, 31}},
        {"2023-04-30", {2023, 4, 30}}, {"2023-01-31", {2023, 1, 31}},
    };
    for (const auto& c : cases) {
        const auto parsed = Date::parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.date) << c.text;
    }
}

TEST(DateParse, RejectsBadTexts) {
    struct Case {
        const char* text;
        DateError error;
    };
    // Malformed means the shape is wrong: short fields, other separators, trailing space, a sign,
    // letters or full-width digits. Invalid means the shape is right but the month or day does not
    // exist.
    const Case cases[] = {
        {"2024-1-05", DateError::Malformed},      {"2024/01/05", DateError::Malformed},
        {"2024-01-05 ", DateError::Malformed},    {"", DateError::Malformed},
        {"+024-01-05", DateError::Malformed},     {"2024-0a-05", DateError::Malformed},
        {"２０２４-01-05", DateError::Malformed}, {"2024-00-05", DateError::Invalid},
        {"2024-13-05", DateError::Invalid},       {"2024-01-00", DateError::Invalid},
        {"2024-04-31", DateError::Invalid},       {"1900-02-29", DateError::Invalid},
        {"2023-02-29", DateError::Invalid},       {"2024-01-32", DateError::Invalid},
    };
    for (const auto& c : cases) {
        const auto parsed = Date::parse(c.text);
        ASSERT_FALSE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed.error(), c.error) << c.text;
    }
}

TEST(DateOrder, ComparesYearThenMonthThenDay) {
    EXPECT_LT((Date{2023, 12, 31}), (Date{2024, 1, 1}));
    EXPECT_LT((Date{2024, 1, 31}), (Date{2024, 2, 1}));
    EXPECT_LT((Date{2024, 2, 1}), (Date{2024, 2, 2}));
    EXPECT_EQ((Date{2024, 2, 2}), (Date{2024, 2, 2}));
}

// 59 = 31 January days + 28 February days, so day 59 of 1970 is 1 March. 10957 is 2000-01-01, and
// adding 59 gives 29 February, since 2000 is a leap year. Year 0 through 9999 maps, and 2^62 days
// is out of range and gives no value.
TEST(CivilFromDays, ConvertsDayCounts) {
    EXPECT_EQ(civil_from_days(0), (Date{1970, 1, 1}));
    EXPECT_EQ(civil_from_days(-1), (Date{1969, 12, 31}));
    EXPECT_EQ(civil_from_days(59), (Date{1970, 3, 1}));
    EXPECT_EQ(civil_from_days(10957), (Date{2000, 1, 1}));
    EXPECT_EQ(civil_from_days(11016), (Date{2000, 2, 29}));
    EXPECT_EQ(civil_from_days(19782), (Date{2024, 2, 29}));
    EXPECT_EQ(civil_from_days(-719468), (Date{0, 3, 1}));
    EXPECT_EQ(civil_from_days(2932896), (Date{9999, 12, 31}));
    EXPECT_FALSE(civil_from_days(std::int64_t{1} << 62).has_value());
}

// set_clock takes a plain function pointer, so the time it returns is passed through this global.
std::chrono::system_clock::time_point fixed_time;
std::chrono::system_clock::time_point read_fixed() { return fixed_time; }

// Installs the fixed clock for one scope and calls set_clock(nullptr) on exit, so the fixed time
// does not stay installed after the test.
struct ClockGuard {
    ClockGuard() { trelvane::date::set_clock(&read_fixed); }
    ~ClockGuard() { trelvane::date::set_clock(nullptr); }
};

// Days break at multiples of 86,400 seconds UTC. 1709251199 / 86400 is 19782.99..., which is day
// 19782, 2024-02-29, matching CivilFromDays. A time even one nanosecond before the epoch gives no
// value.
TEST(DateToday, ReadsUtcDaysFromTheClock) {
    using namespace std::chrono;
    const ClockGuard guard;
    fixed_time = system_clock::time_point{};
    EXPECT_EQ(Date::today(), (Date{1970, 1, 1}));
    fixed_time = system_clock::time_point{seconds{86399}};
    EXPECT_EQ(Date::today(), (Date{1970, 1, 1}));
    fixed_time = system_clock::time_point{seconds{86400}};
    EXPECT_EQ(Date::today(), (Date{1970, 1, 2}));
    fixed_time = system_clock::time_point{seconds{1709251199}};  // 2024-02-29 23:59:59
    EXPECT_EQ(Date::today(), (Date{2024, 2, 29}));
    fixed_time = system_clock::time_point{} - nanoseconds{1};
    EXPECT_FALSE(Date::today().has_value());
}

// Without the guard, today comes from the real clock. The lower bound only checks that the result
// is plausible.
TEST(DateToday, SystemClockGivesADate) {
    const auto today = Date::today();
    ASSERT_TRUE(today.has_value());
    EXPECT_GE(*today, (Date{2024, 1, 1}));
}

}  // namespace
