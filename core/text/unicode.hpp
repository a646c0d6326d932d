#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace trelvane::text {

// One decoded UTF-8 sequence: its code point and its length in bytes.
struct Decoded {
    char32_t code_point;
    std::size_t length;
};

// Decodes the well-formed UTF-8 sequence starting at `offset`; none when the bytes there are not one.
std::optional<Decoded> decode(std::string_view text, std::size_t offset);

// Decodes the well-formed UTF-8 sequence that ends just before `offset`; none when the bytes there
// are not one, and at offset 0.
std::optional<Decoded> decode_before(std::string_view text, std::size_t offset);

// Whether the whole text is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The bytes as text, every maximal ill-formed subsequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// Number of code points in a well-formed UTF-8 text (counts lead bytes).
std::size_t count_code_points(std::string_view text);

// Whether a byte offset is 0, the length, or points at a byte that is not a continuation byte.
bool is_char_boundary(std::string_view text, std::size_t offset);

// The Unicode White_Space property.
bool is_white_space(char32_t c);

// Alphabetic in the Unicode sense (the Alphabetic property).
bool is_alphabetic(char32_t c);

// Numeric in the Unicode sense (general categories Nd, Nl and No).
bool is_numeric(char32_t c);

// The text without Unicode white space at either end. Expects well-formed UTF-8.
std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);

// Empty after trimming Unicode white space.
bool is_blank(std::string_view text);

}  // namespace trelvane::text
