/*
 * Gives plain scalar texts a meaning: null words, booleans, signed integers in decimal,
 * hexadecimal, octal or binary, and decimals with a fraction or exponent plus infinity and
 * not-a-number words. `describe_plain` tries these in a fixed order: null, boolean, integer,
 * floating point, then string. A text that fits an earlier class is therefore described only as
 * that class, so "" and "~" are unit values and "12" is an integer rather than a float. Integers
 * are parsed with an explicit overflow check, and floating forms are filtered by a grammar check
 * before they reach `strtod`.
 */
#include "config/scalars.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/escape.hpp"

namespace trelvane::config::scalars {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit_value(char c) {
    if (is_digit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // 99 is at least every base used here (2, 8, 10, 16), so any character that is not a digit
    // fails the check in `digits`.
    return 99;
}

// Digits of one base, at least one; none on any other character or beyond 64 bits.
std::optional<std::uint64_t> digits(std::string_view text, unsigned base) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = digit_value(c);
        if (digit >= static_cast<int>(base)) {
            return std::nullopt;
        }
        // This keeps value * base + digit within 64 bits: "18446744073709551615" passes, but
        // "18446744073709551616" fails on its last digit, since 1844674407370955161 > (max - 6) /
        // 10.
        if (value > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(digit)) / base) {
            return std::nullopt;
        }
        value = value * base + static_cast<unsigned>(digit);
    }
    return value;
}

std::optional<std::uint64_t> unsigned_form(std::string_view text) {
    // The prefixes are lowercase only; "0X1F" falls to the leading-zero check below and gives
    // none.
    if (text.starts_with("0x")) {
        return digits(text.substr(2), 16);
    }
    if (text.starts_with("0o")) {
        return digits(text.substr(2), 8);
    }
    if (text.starts_with("0b")) {
        return digits(text.substr(2), 2);
    }
    // A decimal with a leading zero is rejected, so "007" gives none while "0" alone reads as
    // zero.
    if (text.size() > 1 && text.front() == '0') {
        return std::nullopt;
    }
    return digits(text, 10);
}

std::size_t digit_run(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && is_digit(text[end])) {
        ++end;
    }
    return end - at;
}

// Accepts an optional sign, digits, an optional "." with digits on at least one side, and an
// optional exponent with at least one digit. For example "1.", ".5" and "-2e3" pass, while "12",
// "." and "1e" fail.
bool is_decimal_with_fraction_or_exponent(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    std::size_t whole = digit_run(text, at);
    at += whole;
    bool fraction = false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t part = digit_run(text, at);
        at += part;
        if (whole == 0 && part == 0) {
            return false;
        }
        fraction = true;
    } else if (whole == 0) {
        return false;
    }
    bool exponent = false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        std::size_t part = digit_run(text, at);
        if (part == 0) {
            return false;
        }
        at += part;
        exponent = true;
    }
    // A bare integer is refused so that it stays an integer in `describe_plain`.
    return at == text.size() && (fraction || exponent);
}

}  // namespace

bool is_null_word(std::string_view text) {
    return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

std::optional<bool> boolean(std::string_view text) {
    if (text == "true" || text == "True" || text == "TRUE") {
        return true;
    }
    if (text == "false" || text == "False" || text == "FALSE") {
        return false;
    }
    return std::nullopt;
}

// A leading "+" is always allowed and "-" only with `allow_minus`. After one sign, a second sign
// hits `digit_value`'s 99 and fails. "-0" gives negative with magnitude 0.
std::optional<Integer> integer(std::string_view text, bool allow_minus) {
    Integer result;
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    } else if (allow_minus && text.starts_with('-')) {
        text.remove_prefix(1);
        result.negative = true;
    }
    std::optional<std::uint64_t> magnitude = unsigned_form(text);
    if (!magnitude) {
        return std::nullopt;
    }
    constexpr std::uint64_t most_negative = std::uint64_t{1} << 63;
    // A negative magnitude may reach 2^63, the size of the lowest signed 64-bit value; positive
    // ones may reach 2^64 - 1.
    if (result.negative && *magnitude > most_negative) {
        return std::nullopt;
    }
    result.magnitude = *magnitude;
    return result;
}

std::optional<double> floating(std::string_view text) {
    std::string_view body = text;
    bool negative = false;
    if (body.starts_with('+') || body.starts_with('-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == ".inf" || body == ".Inf" || body == ".INF") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // The not-a-number words are compared against the whole text, so a signed form such as "-.nan"
    // goes on to the decimal check and gives none.
    if (text == ".nan" || text == ".NaN" || text == ".NAN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!is_decimal_with_fraction_or_exponent(text)) {
        return std::nullopt;
    }
    // `strtod` needs a NUL-terminated string, which a string_view does not promise.
    std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

std::string format_floating(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Fixed notation of the largest doubles needs over 300 digits, which fits in 400 characters.
    std::array<char, 400> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string out(buffer.data(), error == std::errc{} ? end : buffer.data());
    // Fixed output of an integral value has no point: 2.0 prints "2" and becomes "2.0" here.
    if (out.find('.') == std::string::npos) {
        out += ".0";
    }
    return out;
}

std::string describe_string(std::string_view text) { return "string \"" + text::escape(text, {.quotes = true}) + '"'; }

std::string describe_plain(std::string_view text) {
    if (is_null_word(text)) {
        return "unit value";
    }
    if (std::optional<bool> value = boolean(text)) {
        return *value ? "boolean `true`" : "boolean `false`";
    }
    // The minus is dropped for magnitude 0, so "-0" is described as "integer `0`"; "0x10" is
    // described as "integer `16`".
    if (std::optional<Integer> value = integer(text, true)) {
        return std::string("integer `") + (value->negative && value->magnitude != 0 ? "-" : "") +
               std::to_string(value->magnitude) + "`";
    }
    if (std::optional<double> value = floating(text)) {
        return "floating point `" + format_floating(*value) + "`";
    }
    return describe_string(text);
}

}  // namespace trelvane::config::scalars
