/*
 * Parses and validates YYYY-MM-DD dates, converts counts of days since 1970-01-01 to calendar
 * dates, and derives today's UTC date from a clock that tests can replace.
 */
#include "date/date.hpp"

#include <limits>

namespace trelvane::date {

namespace {

// nullptr selects the system clock; set_clock changes it for every later call to Date::today.
Clock active_clock = nullptr;

// 1900 is not a leap year (divisible by 100), while 2000 is (divisible by 400).
bool is_leap(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::uint32_t month_length(std::int32_t year, std::uint32_t month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11: return 30;
        case 2: return is_leap(year) ? 29 : 28;
        default: return 31;
    }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Callers pass only checked digits; four digits at most, so the value cannot overflow.
std::uint32_t digits(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

}  // namespace

std::expected<Date, DateError> Date::parse(std::string_view text) {
    // The shape is checked first, so digits below only ever sees ASCII digits.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::unexpected(DateError::Malformed);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && !is_digit(text[i])) {
            return std::unexpected(DateError::Malformed);
        }
    }
    const auto year = static_cast<std::int32_t>(digits(text.substr(0, 4)));
    const std::uint32_t month = digits(text.substr(5, 2));
    const std::uint32_t day = digits(text.substr(8, 2));
    // "2023-02-29" is Invalid because 2023 is not a leap year; "2024-2-011" has the right length
    // but is Malformed.
    if (month < 1 || month > 12 || day < 1 || day > month_length(year, month)) {
        return std::unexpected(DateError::Invalid);
    }
    return Date{year, month, day};
}

// Days are shifted to count from 0000-03-01 and split into 400-year eras of 146097 days, so that
// the leap day falls at the end of each computed year.
std::optional<Date> civil_from_days(std::int64_t days) {
    // Far beyond any 32-bit year; keeps the arithmetic below from overflowing.
    constexpr std::int64_t bound = 1'000'000'000'000'000;
    if (days > bound || days < -bound) {
        return std::nullopt;
    }
    // Example days = 0: z = 719468, era = 4, day_of_era = 135080, year_of_era = 369, day_of_year =
    // 306, shifted_month = 10, day = 1, month = 1, year = 369 + 1600 + 1 = 1970, giving
    // 1970-01-01.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t day_of_era = z - era * 146097;
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    const std::int64_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    const std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    if (year < std::numeric_limits<std::int32_t>::min() || year > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return Date{static_cast<std::int32_t>(year), static_cast<std::uint32_t>(month), static_cast<std::uint32_t>(day)};
}

std::optional<Date> Date::today() {
    const auto now = active_clock != nullptr ? active_clock() : std::chrono::system_clock::now();
    const auto since_epoch = now.time_since_epoch();
    // The division below truncates toward zero, so it gives the right day only for counts that are
    // not negative.
    if (since_epoch < std::chrono::system_clock::duration::zero()) {
        return std::nullopt;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
    // 86399 seconds is day 0 and gives 1970-01-01; 86400 seconds gives 1970-01-02.
    return civil_from_days(seconds / 86400);
}

void set_clock(Clock clock) { active_clock = clock; }

}  // namespace trelvane::date
