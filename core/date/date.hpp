#pragma once

// Calendar dates of the proleptic Gregorian calendar, and today's UTC date.

#include <chrono>
#include <compare>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

namespace trelvane::date {

enum class DateError : std::uint8_t {
    // The text is not of the form YYYY-MM-DD.
    Malformed,
    // The form is right but the month or the day does not exist.
    Invalid,
};

// A valid calendar date, ordered by year, month, day.
struct Date {
    std::int32_t year = 1970;
    std::uint32_t month = 1;
    std::uint32_t day = 1;

    // Reads exactly "YYYY-MM-DD" with ASCII digits.
    static std::expected<Date, DateError> parse(std::string_view text);
    // Today's UTC date from the clock; none when the clock reads before 1970-01-01 or the year
    // does not fit.
    static std::optional<Date> today();

    friend auto operator<=>(const Date&, const Date&) = default;
    friend bool operator==(const Date&, const Date&) = default;
};

// The date `days` whole days after 1970-01-01 (negative counts go back); none when the year does
// not fit in 32 bits.
std::optional<Date> civil_from_days(std::int64_t days);

// The clock `Date::today` reads. Tests may replace it; nullptr restores the system clock.
using Clock = std::chrono::system_clock::time_point (*)();
void set_clock(Clock clock);

}  // namespace trelvane::date
