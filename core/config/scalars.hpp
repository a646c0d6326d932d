#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The meaning of plain scalar texts: null words, booleans, integer and floating-point forms, and the
// description of a scalar that a reader did not expect.
namespace trelvane::config::scalars {

// "", "~", "null", "Null", "NULL".
bool is_null_word(std::string_view text);

// "true", "True", "TRUE", "false", "False", "FALSE".
std::optional<bool> boolean(std::string_view text);

struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// An integer form (decimal without leading zeros, "0x", "0o" or "0b" digits) after at most one "+",
// or also "-" when `allow_minus`; none for any other text and for values beyond 64 bits.
std::optional<Integer> integer(std::string_view text, bool allow_minus);

// A decimal number with a fraction or an exponent, or an infinity or not-a-number word.
std::optional<double> floating(std::string_view text);

// "1.5", "1.0", "inf", "-inf", "NaN".
std::string format_floating(double value);

// string "..." with quotes, backslashes, control characters and line-reordering characters escaped.
std::string describe_string(std::string_view text);

// What a plain scalar is: "unit value", "boolean `true`", "integer `-1`", "floating point `1.5`"
// or a string description.
std::string describe_plain(std::string_view text);

}  // namespace trelvane::config::scalars
